/*
 * Holds the settings table, form and presets that both ordering topics use. The table ties fields
 * to node names, the constructor builds nodes under those names, and each data exchange then
 * refreshes the count label from the fields. The subclass passes in only the form name and title.
 */
#include "generators/number-lines/MOrderingOptions.h"

#include "generators/rational-numbers/NumberKindOptions.h"

void orderingRules(OrderingFields& f) { atLeastOneNumberKind(f); }

// The dialog's label and the generator both take the count from here, so they cannot disagree:
// index 0 gives 4 and index 6 gives 10.
int orderingNumberCount(const OrderingFields& f) { return f.numberCountIndex + 4; }

// The two lists hold the fields that stand before and after the four number kinds in
// OrderingFields, so the stored order depends on this split.
const MOptionTable<OrderingFields> kOrderingTable {
    withNumberKinds<OrderingFields>({ { "horizontalSliderNumberCount", &OrderingFields::numberCountIndex, 2, 0, 6 } },
        {
            { "radioButtonSignPositive", &OrderingFields::sign, 2, 0, 2 },
            boolOption("checkBoxAllowZero", &OrderingFields::allowZero, true),
            boolOption("checkBoxAscendingDescendingTerminology", &OrderingFields::ascendingDescendingTerminology, false),
            { "radioButtonComplexity1", &OrderingFields::complexity, 0, 0, 3 },
        }),
    orderingRules
};

MOrderingOptions::MOrderingOptions(const QString& className, const QString& title, QWidget* parent)
    : MTopicOptions(kOrderingTable, parent)
{
    using namespace zvform;
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    buildTopic(className, title, QSize(972, 580),
        { row({ label(QStringLiteral("label_2"), tr("Number count")), label(QStringLiteral("labelNumberCount"), tr("x")),
              slider(QStringLiteral("horizontalSliderNumberCount")) }),
            row({ numberKindsGroup(),
                group(QStringLiteral("groupBox_2"), tr("Sign"),
                    { r("radioButtonSignPositive", tr("Positive")), r("radioButtonSignNegative", tr("Negative")),
                        r("radioButtonSignEither", tr("Either")), fixedSpace(20, 10) }) }),
            check(QStringLiteral("checkBoxAllowZero"), tr("Allow zero")),
            check(QStringLiteral("checkBoxAscendingDescendingTerminology"), tr("Use \"ascending/descending\" terminology")) },
        { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
            { r("radioButtonComplexity1", tr("Order from least to greatest with commas")),
                r("radioButtonComplexity2", tr("Order from least to greatest with <")),
                r("radioButtonComplexity3", tr("Order from greatest to least with commas")),
                r("radioButtonComplexity4", tr("Order from greatest to least with >")) }) });
}

void MOrderingOptions::doDataExchange(ZvDataExchange* dx)
{
    // The base exchange has to come first: when data flows from the form, the label would
    // otherwise show the count of the previous slider position.
    MTopicOptions::doDataExchange(dx);
    if (ZvWidget* count = node(QStringLiteral("labelNumberCount")))
        count->setText(tr("%1").arg(orderingNumberCount(fields)));
}

// One fractions flag switches mixed and improper fractions together, though the form lets the user
// choose them separately.
void MOrderingOptions::setPreset(bool integers, bool fractions, bool decimals)
{
    // Index 2 stands for 2 + 4 = 6 numbers.
    fields.numberCountIndex = 2;
    fields.numbersIntegers = integers;
    fields.numbersMixedFractions = fractions;
    fields.numbersImproperFractions = fractions;
    fields.numbersDecimals = decimals;
    fields.sign = 2;
    fields.allowZero = 1;
    fields.complexity = 0;
}

// Each preset turns on exactly one of the three flags, so the fallback to integers in
// orderingRules does not come into play.
void MOrderingOptions::setEasyOptions() { setPreset(true, false, false); }
void MOrderingOptions::setMediumOptions() { setPreset(false, false, true); }
void MOrderingOptions::setHardOptions() { setPreset(false, true, false); }
