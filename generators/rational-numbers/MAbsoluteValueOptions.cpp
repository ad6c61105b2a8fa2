/*
 * Defines the stored settings of the absolute-value questions, the form that edits them and its
 * three presets. The table ties each field to a control by name, so the names in the table and in
 * the constructor have to agree. A radio group is tied through the name of one button.
 */
#include "generators/rational-numbers/MAbsoluteValueOptions.h"

#include "generators/rational-numbers/NumberKindOptions.h"

// The last two numbers of a radio row are the limits of its field, for example 0 to 7 for the
// number kind and 0 to 3 for the question form.
const MOptionTable<AbsoluteValueFields> kAbsoluteValueTable {
    { "radioButtonSmallHorizontal", &AbsoluteValueFields::sizeAndOrientation, 0, 0, 1 },
    boolOption("checkBoxAllowPositive", &AbsoluteValueFields::allowPositiveNumbers, true),
    boolOption("checkBoxAllowZero", &AbsoluteValueFields::allowZero, true),
    { "radioButtonNumbersInteger1", &AbsoluteValueFields::numbers, 1, 0, 7 },
    { "radioButtonComplexity1", &AbsoluteValueFields::complexity, 0, 0, 3 },
};

MAbsoluteValueOptions::MAbsoluteValueOptions(QWidget* parent) : MTopicOptions(kAbsoluteValueTable, parent)
{
    using namespace zvform;
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    buildTopic(QStringLiteral("MAbsoluteValueOptions"), tr("Absolute Values"), QSize(972, 588),
        { numberRangesGroup(),
            row({ group(QStringLiteral("groupBox_3"), tr("Number line size"),
                      { r("radioButtonSmallHorizontal", tr("Small")), r("radioButtonLargeHorizontal", tr("Large")) }),
                column({ check(QStringLiteral("checkBoxAllowPositive"), tr("Allow positive numbers")),
                    check(QStringLiteral("checkBoxAllowZero"), tr("Allow zero")) }) }) },
        { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
            { r("radioButtonComplexity1", tr("Given a point on a number line, determine how far from 0")),
                r("radioButtonComplexity2", tr("Given a point on a number line, find the absolute value")),
                r("radioButtonComplexity3", tr("Find the absolute value")),
                r("radioButtonComplexity4", tr("Find the absolute value using |-x| notation")) }) });
}

// The other presets start from this one and change only what differs. None of them touches the
// number line size.
void MAbsoluteValueOptions::setEasyOptions()
{
    fields.allowPositiveNumbers = 1;
    fields.allowZero = 1;
    fields.numbers = 1;
    fields.complexity = 0;
}

void MAbsoluteValueOptions::setMediumOptions()
{
    setEasyOptions();
    fields.complexity = 1;
}

// Range 3 is still a whole-number kind for makeNumber, so the harder part is the bar notation of
// complexity 3, not fractions.
void MAbsoluteValueOptions::setHardOptions()
{
    setEasyOptions();
    fields.numbers = 3;
    fields.complexity = 3;
}

// The limit must match buildQuestion, which draws a line for complexity 0 and 1 only.
void MAbsoluteValueOptions::updateEnabling()
{
    // Only the questions on a number line have a line whose size matters.
    enableNodes({ QStringLiteral("radioButtonSmallHorizontal"), QStringLiteral("radioButtonLargeHorizontal") },
        fields.complexity <= 1);
}
