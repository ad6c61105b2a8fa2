#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the two column topics (decimal addition and decimal subtraction), in the
// order they are stored. The two records hold the same fields; only their rules differ.
struct DecimalColumnFields
{
    qint32 digitsIndex;  // slider 0..12: each number has digitsIndex + 4 digits
    qint32 regroupLevel; // regrouping wanted: 0 none, 1 one, 2 some, 3 lots, 4 max
    qint32 pvThousandths; // where the (first) number may begin, one flag per place
    qint32 pvHundredths;
    qint32 pvTenths;
    qint32 pvOnes;
    qint32 pvTens;
    qint32 pvHundredsUp;
    qint32 highPlaceMode; // how the highest places of the two numbers relate (3 any)
    qint32 lowPlaceMode;  // how their lowest places relate (3 any)
    qint32 complexity;    // 0 complete the calculation, 1 solve given vertical, 2 solve given horizontal
};

// Digits per number for a slider position: 4 to 16; a position outside the slider gives 5.
int decimalColumnDigitCount(const DecimalColumnFields& f);

// At least one place value: none ticked means tenths.
void decimalColumnPlaceRule(DecimalColumnFields& f);

// The table entries both topics store, in stored order, with the rules of one topic.
QList<MOptionField<DecimalColumnFields>> decimalColumnEntries();

// How a topic's dialog names and captions what differs between the two column topics.
struct DecimalColumnTexts
{
    const char* className;
    const char* title;
    QSize firstSize;
    const char* placeValueTitle; // groupBox_3
    const char* highTitle;       // groupBox_4
    const char* highRadios[4][2]; // object name, text
    const char* lowTitle;        // groupBox_2
    const char* lowRadios[4][2];
};

// The options dialog both column topics share: the digit and regrouping sliders with their
// value labels, the place values where the numbers begin, how the two numbers' highest and
// lowest places relate, and the three question forms. The presets are the same for both.
class MDecimalColumnOptions : public MTopicOptions<DecimalColumnFields>
{
    Q_OBJECT
public:
    // Besides the fields, shows the digit count and the regrouping word beside the sliders
    // whichever way data goes.
    void doDataExchange(ZvDataExchange* dx) override;

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    MDecimalColumnOptions(const MOptionTable<DecimalColumnFields>& table, const DecimalColumnTexts& texts, QWidget* parent);

    // A text of the topic's own, translated in the context of its class name.
    QString topicText(const char* text) const;

private:
    const char* m_className;
};
