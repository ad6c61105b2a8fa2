/*
 * Holds the settings table, the form and the three presets for decimal products worked through
 * equivalent fractions. The flags form two groups of five, one for each factor, and the generator
 * draws one kind from each group. Table, form and presets all write the groups in the same order,
 * which is also the order in which the generator numbers the kinds. A rule stored with the table
 * keeps both groups from being empty, while the presets fill the flags through a shared helper.
 */
#include "generators/decimals/MDecimalMultEquivalentFractionsOptions.h"

namespace {

using EquivalentFractionsFields = DecimalMultEquivalentFractionsFields;

// A factor group with every box cleared could draw nothing: its first kind is drawn then,
// and the dialog shows that box checked again.
void settleEquivalentFractionsFactors(EquivalentFractionsFields& f)
{
    // The two groups are settled separately. With all five multipliers cleared and just 0.01 set
    // on the other side, the one-digit integer comes on and 0.01 stays the only multiplicand.
    if (!f.multiplierOneDigitInteger && !f.multiplierTwoDigitInteger && !f.multiplierThreeDigitInteger
        && !f.multiplierOneDigitDecimal && !f.multiplierTwoDigitDecimal)
        f.multiplierOneDigitInteger = 1;
    if (!f.multiplicandTenth && !f.multiplicandHundredth && !f.multiplicandThousandth
        && !f.multiplicandTenThousandths && !f.multiplicandOneDigitDecimal)
        f.multiplicandTenth = 1;
}

// Sets the ten factor flags, multipliers first, in table order.
void setEquivalentFractionsFactors(EquivalentFractionsFields& f, std::initializer_list<qint32> multipliers,
    std::initializer_list<qint32> multiplicands)
{
    // Pointers to members let a position in a list select a field. The order here decides which
    // flag each preset number reaches, so it has to follow the table.
    qint32 EquivalentFractionsFields::*const multiplierFlags[] = { &EquivalentFractionsFields::multiplierOneDigitInteger,
        &EquivalentFractionsFields::multiplierTwoDigitInteger, &EquivalentFractionsFields::multiplierThreeDigitInteger,
        &EquivalentFractionsFields::multiplierOneDigitDecimal, &EquivalentFractionsFields::multiplierTwoDigitDecimal };
    qint32 EquivalentFractionsFields::*const multiplicandFlags[] = { &EquivalentFractionsFields::multiplicandTenth,
        &EquivalentFractionsFields::multiplicandHundredth, &EquivalentFractionsFields::multiplicandThousandth,
        &EquivalentFractionsFields::multiplicandTenThousandths,
        &EquivalentFractionsFields::multiplicandOneDigitDecimal };
    int i = 0;
    // Each list must hold exactly five values: a sixth would index past the array, and a shorter
    // list would leave the later flags as they were.
    for (qint32 on : multipliers)
        f.*multiplierFlags[i++] = on;
    // The count starts again because the second list has its own array.
    i = 0;
    for (qint32 on : multiplicands)
        f.*multiplicandFlags[i++] = on;
}

} // namespace

// The true and false values of the ten flags form the same pattern as the Easy preset: five
// multipliers on, then 0.1, 0.01 and 0.001 on and the last two off.
const MOptionTable<DecimalMultEquivalentFractionsFields> kDecimalMultEquivalentFractionsTable {
    {
        boolOption("checkBoxMultiplierOneDigitInteger", &EquivalentFractionsFields::multiplierOneDigitInteger, true),
        boolOption("checkBoxMultiplierTwoDigitInteger", &EquivalentFractionsFields::multiplierTwoDigitInteger, true),
        boolOption("checkBoxMultiplierThreeDigitInteger", &EquivalentFractionsFields::multiplierThreeDigitInteger, true),
        boolOption("checkBoxMultiplierOneDigitDecimal", &EquivalentFractionsFields::multiplierOneDigitDecimal, true),
        boolOption("checkBoxMultiplierTwoDigitDecimal", &EquivalentFractionsFields::multiplierTwoDigitDecimal, true),
        boolOption("checkBoxMultiplicandTenth", &EquivalentFractionsFields::multiplicandTenth, true),
        boolOption("checkBoxMultiplicandHundredth", &EquivalentFractionsFields::multiplicandHundredth, true),
        boolOption("checkBoxMultiplicandThousandth", &EquivalentFractionsFields::multiplicandThousandth, true),
        boolOption("checkBoxMultiplicandTenThousandths", &EquivalentFractionsFields::multiplicandTenThousandths, false),
        boolOption("checkBoxMultiplicandOneDigitDecimal", &EquivalentFractionsFields::multiplicandOneDigitDecimal, false),
        { "radioButtonSymbolX", &EquivalentFractionsFields::symbol, 0, 0, 1 },
        { "radioButtonCompleteTheCalculation", &EquivalentFractionsFields::complexity, 0, 0, 2 },
    },
    settleEquivalentFractionsFactors
};

MDecimalMultEquivalentFractionsOptions::MDecimalMultEquivalentFractionsOptions(QWidget* parent)
    : MTopicOptions(kDecimalMultEquivalentFractionsTable, parent)
{
    using namespace zvform;
    const auto c = [](const char* name, const QString& text) { return check(QLatin1String(name), text); };
    // Inside this lambda, group is the optional button group name and hides the layout function
    // group used below. The symbol buttons leave it out and pass an empty QString; the three
    // complexity buttons share one name.
    const auto r = [](const char* name, const QString& text, const char* group = nullptr) {
        return radio(QLatin1String(name), text, group ? QLatin1String(group) : QString());
    };
    buildTopic(QStringLiteral("MDecimalMultEquivalentFractionsOptions"),
        tr("Decimal Multiplication with Equivalent Fractions"), QSize(972, 498),
        { row({ group(QStringLiteral("groupBox"), tr("Factor"),
                    { c("checkBoxMultiplierOneDigitInteger", tr("One digit integer")),
                        c("checkBoxMultiplierTwoDigitInteger", tr("Two digit integer")),
                        c("checkBoxMultiplierThreeDigitInteger", tr("Three digit integer")),
                        c("checkBoxMultiplierOneDigitDecimal", tr("One digit decimal")),
                        c("checkBoxMultiplierTwoDigitDecimal", tr("Two digit decimal")) }),
            group(QStringLiteral("groupBox_3"), tr("Symbol"),
                { stretch(), r("radioButtonSymbolX", tr("\u00D7")), r("radioButtonSymbolDot", tr("dot")), stretch() }),
            group(QStringLiteral("groupBox_2"), tr("Factor"),
                { c("checkBoxMultiplicandTenth", tr("0.1")), c("checkBoxMultiplicandHundredth", tr("0.01")),
                    c("checkBoxMultiplicandThousandth", tr("0.001")),
                    c("checkBoxMultiplicandTenThousandths", tr("0.0001")),
                    c("checkBoxMultiplicandOneDigitDecimal", tr("One digit decimal")) }) }) },
        { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
            { r("radioButtonCompleteTheCalculation", tr("Complete the calculation to find the product"),
                  "buttonGroupProvide"),
                r("radioButtonFindProductEquivalentFractions", tr("Find the product using equivalent fractions"),
                    "buttonGroupProvide"),
                r("radioButtonFindProductAnyMethod", tr("Find the product, any strategy"), "buttonGroupProvide") }) });
}

void MDecimalMultEquivalentFractionsOptions::setEasyOptions()
{
    // Gives products such as 47 × 0.01, which the generator holds as 47/1 and 1/100 and answers
    // with 47/100 = 0.47.
    setEquivalentFractionsFactors(fields, { 1, 1, 1, 1, 1 }, { 1, 1, 1, 0, 0 });
    fields.complexity = 0;
}

void MDecimalMultEquivalentFractionsOptions::setMediumOptions()
{
    // Takes over the Easy factors. The call has to come first, since it sets complexity to 0 and
    // would undo the 1 below.
    setEasyOptions();
    fields.complexity = 1;
}

void MDecimalMultEquivalentFractionsOptions::setHardOptions()
{
    // Leaves one kind on each side, both 0.2 to 0.9, so both fractions are over 10: 0.7 × 0.4 is
    // 7/10 × 4/10 = 28/100 = 0.28.
    setEquivalentFractionsFactors(fields, { 0, 0, 0, 1, 0 }, { 0, 0, 0, 0, 1 });
    // Same way of working as Medium; the value 2, any strategy, for which the generator draws no
    // work figure, is set by no preset.
    fields.complexity = 1;
}
