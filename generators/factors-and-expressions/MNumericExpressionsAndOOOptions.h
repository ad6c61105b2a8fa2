#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the numeric-expressions topic, in the order they are stored.
struct NumericExpressionsAndOOFields
{
    qint32 exponents;         // squares of a positive base may occur
    qint32 moreDivision;      // more than one division in one expression
    qint32 positiveAnswers;   // the answer must be above 0
    qint32 integerAnswer;     // the answer (and every step of a nested expression) is whole
    qint32 numRange;          // size of numbers: row of the size table, 0 to 5
    qint32 numRangeAnswers;   // size of answers: row of the size table, 0 to 5
    qint32 multiplication;    // 0 cross, 1 dot
    qint32 divisionNotation;  // 0 fraction line, 1 division sign
    qint32 steps;             // operations minus two, 0 to 7
    qint32 parens;            // parentheses: 0 never, 1 sometimes, 2 always
};

extern const MOptionTable<NumericExpressionsAndOOFields> kNumericExpressionsAndOOTable;

class MNumericExpressionsAndOOOptions : public MTopicOptions<NumericExpressionsAndOOFields>
{
    Q_OBJECT
public:
    explicit MNumericExpressionsAndOOOptions(QWidget* parent = nullptr);

    // Shows the largest operand and the answer limit beside their sliders.
    void doDataExchange(ZvDataExchange* dx) override;

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;
};
