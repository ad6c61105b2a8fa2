#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the evaluating-expressions topic, in the order they are stored.
struct EvaluatingSimpleExpressionsFields
{
    qint32 allowExponents;  // powers with exponent 2 or 3 may occur
    qint32 positiveAnswers; // no answer and no wrong choice below 0
    qint32 integerAnswers;  // every answer a whole number
    qint32 numberSize;      // row of the size table, 0 to 5
    qint32 numberFormat;    // the first letter's value: 0 integer, 1 decimal, 2 mixed number, 3 fraction
    qint32 divisionStyle;   // 0 fraction line, 1 division sign
    qint32 steps;           // operations minus one
    qint32 variables;       // letters shown minus one
};

extern const MOptionTable<EvaluatingSimpleExpressionsFields> kEvaluatingSimpleExpressionsTable;

// The largest value given for a letter, and the bound of the answers, for a number size.
int evaluatingGivenValueBound(int numberSize);
int evaluatingAnswerBound(int numberSize);

class MEvaluatingSimpleExpressionsOptions : public MTopicOptions<EvaluatingSimpleExpressionsFields>
{
    Q_OBJECT
public:
    explicit MEvaluatingSimpleExpressionsOptions(QWidget* parent = nullptr);

    void doDataExchange(ZvDataExchange* dx) override;

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
