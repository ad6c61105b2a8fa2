/*
 * Holds the option table, the clash rule and the form for decimal multiplication exercises. The
 * table ties each setting to a widget name, a default and a range, and the constructor creates
 * widgets with those same names, so the two must change together. The rule function travels with
 * the table because a strategy and a complexity can each be in range and still not fit each other.
 * Presets write the fields directly, and the enabling step switches off strategies that do not
 * apply to the chosen complexity.
 */
#include "generators/decimals/MDecimalMultiplicationOptions.h"

namespace {

constexpr qint32 kDecimalMultiplicationAnyStrategy = 4;
constexpr qint32 kDecimalMultiplicationComplete = 1;

} // namespace

void decimalMultiplicationRules(DecimalMultiplicationFields& f)
{
    // Both codes count from zero: strategy 4 is "Any" and 1 is the second button, integers with
    // expanded partial products. Complexity 1 with strategy 4 therefore becomes strategy 1, while
    // complexities 0 and 2 keep a 4.
    if (f.complexity == kDecimalMultiplicationComplete && f.strategy == kDecimalMultiplicationAnyStrategy)
        f.strategy = 1;
}

int decimalMultiplicationTotalDigits(int numDigits)
{
    // Slider 0 gives 3 digits, 2 gives 5 and 7 gives 10. A value outside 0 to 7 falls back to 5,
    // the count that the default slider value 2 also gives.
    return numDigits >= 0 && numDigits <= 7 ? numDigits + 3 : 5;
}

const MOptionTable<DecimalMultiplicationFields> kDecimalMultiplicationTable {
    {
        { "sliderNumDigits", &DecimalMultiplicationFields::numDigits, 2, 0, 7 },
        { "radioButtonStrategy1", &DecimalMultiplicationFields::strategy, 1, 0, 4 },
        boolOption("checkBoxAllowZeroDigits", &DecimalMultiplicationFields::allowZeroDigits, false),
        boolOption("checkBoxAllowIntegerMultiplicands", &DecimalMultiplicationFields::allowIntegerMultiplicands, false),
        boolOption("checkBoxAllowMultiplicandsLessThanOne", &DecimalMultiplicationFields::allowMultiplicandsLessThanOne,
            false),
        { "radioButtonMultiplicationSignX", &DecimalMultiplicationFields::multiplicationSign, 0, 0, 1 },
        { "radioButtonComplexityPlaceDecimal", &DecimalMultiplicationFields::complexity, 0, 0, 2 },
    },
    decimalMultiplicationRules
};

MDecimalMultiplicationOptions::MDecimalMultiplicationOptions(QWidget* parent)
    : MTopicOptions(kDecimalMultiplicationTable, parent)
{
    using namespace zvform;
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    const auto c = [](const char* name, const QString& text) { return check(QLatin1String(name), text); };
    // The radio buttons of a group stand in the order of their stored codes, so reordering them
    // would change what a saved number means. The "-1" in the range label is a filler that
    // doDataExchange replaces with the digit count.
    buildTopic(QStringLiteral("MDecimalMultiplicationOptions"), tr("Decimal Multiplication"), QSize(992, 642),
        { row({ label(QStringLiteral("label"), tr("Number of total digits:")), label(QStringLiteral("rangeLabel"), tr("-1")),
              slider(QStringLiteral("sliderNumDigits")) }),
            group(QStringLiteral("groupBox_2"), tr("Strategy"),
                { r("radioButtonStrategy1", tr("Keep as decimals; expanded partial products")),
                    r("radioButtonStrategy2", tr("Convert to integers; expanded partial products")),
                    r("radioButtonStrategy3", tr("Keep as decimals; condensed partial products")),
                    r("radioButtonStrategy4", tr("Convert to integers; condensed partial products")),
                    r("radioButtonStrategyAny", tr("Any")) }),
            row({ group(QStringLiteral("groupBox_3"), tr("Multiplicands"),
                      { c("checkBoxAllowZeroDigits", tr("Allow digits with value 0")),
                          c("checkBoxAllowIntegerMultiplicands", tr("Allow integer multiplicands")),
                          c("checkBoxAllowMultiplicandsLessThanOne", tr("Allow multiplicands < 1")) }),
                column({ group(QStringLiteral("groupBox"), tr("Symbol"),
                             { r("radioButtonMultiplicationSignX", tr("×")),
                                 r("radioButtonMultiplicationSignDot", tr("dot")) }),
                    stretch() }) }) },
        { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
            { r("radioButtonComplexityPlaceDecimal", tr("Place the decimal point")),
                r("radioButtonComplexityComplete", tr("Complete the calculation")),
                r("radioButtonComplexityFindProduct", tr("Find the product")) }) });
}

void MDecimalMultiplicationOptions::doDataExchange(ZvDataExchange* dx)
{
    // The base exchange runs first so that the label is computed from the fields as they stand
    // afterwards; a slider value of 4 then shows 7.
    MTopicOptions::doDataExchange(dx);
    if (ZvWidget* range = node(QStringLiteral("rangeLabel")))
        range->setText(tr("%1").arg(decimalMultiplicationTotalDigits(fields.numDigits)));
}

// Strategy is the one field left as it was, so a preset that needs a certain layout must set it as
// well.
void MDecimalMultiplicationOptions::setPresetBase(int complexity)
{
    fields.numDigits = 2;
    fields.allowZeroDigits = 0;
    fields.allowIntegerMultiplicands = 0;
    fields.allowMultiplicandsLessThanOne = 0;
    fields.multiplicationSign = 0;
    fields.complexity = complexity;
}

void MDecimalMultiplicationOptions::setEasyOptions() { setPresetBase(0); }

void MDecimalMultiplicationOptions::setMediumOptions()
{
    setPresetBase(1);
    fields.strategy = 1;
}

void MDecimalMultiplicationOptions::setHardOptions()
{
    setPresetBase(2);
    fields.strategy = 1;
}

void MDecimalMultiplicationOptions::updateEnabling()
{
    // Placing the point needs no layout, so no strategy; completing one needs a layout.
    const QStringList layouts { QStringLiteral("radioButtonStrategy1"), QStringLiteral("radioButtonStrategy2"),
        QStringLiteral("radioButtonStrategy3"), QStringLiteral("radioButtonStrategy4") };
    enableNodes(layouts, fields.complexity != 0);
    // With complexity 1 this blocks the pair that decimalMultiplicationRules would change; with
    // complexity 0 all five buttons are off.
    enableNodes({ QStringLiteral("radioButtonStrategyAny") }, fields.complexity == 2);
}
