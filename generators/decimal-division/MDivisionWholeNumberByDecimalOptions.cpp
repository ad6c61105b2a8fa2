/*
 * Defines the settings dialog for dividing a whole number by a decimal, with the rules and the
 * option table that its generator is also constructed with. The decisive setting is the form of
 * the divisor: its number of decimal places determines whether a decimal quotient can be asked
 * for. The rules reset the quotient kind when it cannot, and updateEnabling switches off the
 * buttons concerned.
 */
#include "generators/decimal-division/MDivisionWholeNumberByDecimalOptions.h"

void wholeNumberByDecimalRules(DecimalDivisorFields& f)
{
    decimalDivisionLayoutRules(f);
    // The generator accepts at most two trailing zeros in the product and the divisor's places use
    // them up first. For 12 ÷ 0.04 the digits 3 and 4 give 12; two zeros are appended to product
    // and quotient, making 1200 and 300, and no place is left for a decimal quotient.
    if (decimalDivisorPlaces(f.digitsDivisorOption) == 2)
        f.quotients = 0;
}

// The fields type is shared with the decimal-by-decimal topic, but quotients has its own meaning
// here: 2 is "Either", while there it is the medium decimal kind. Values must not be carried from
// one topic to the other.
const MOptionTable<DecimalDivisorFields> kDivisionWholeNumberByDecimalTable {
    {
        { "sliderNumDigitsDividend", &DecimalDivisorFields::numDigitsDividend, 2, 0, 7 },
        { "radioButtonDigitsDivisorOption1", &DecimalDivisorFields::digitsDivisorOption, 0, 0, 3 },
        { "radioButtonQuotientsWhole", &DecimalDivisorFields::quotients, 2, 0, 2 },
        { "radioButtonStrategy1", &DecimalDivisorFields::strategy, 2, 0, 3 },
        boolOption("checkBoxAllowZeros", &DecimalDivisorFields::allowZeros, false),
        boolOption("checkBoxDashLine", &DecimalDivisorFields::dashLine, true),
        boolOption("checkBoxShowRightZeros", &DecimalDivisorFields::showRightZeros, false),
        { "radioButtonComplexityComplete", &DecimalDivisorFields::complexity, 0, 0, 1 },
    },
    wholeNumberByDecimalRules
};

MDivisionWholeNumberByDecimalOptions::MDivisionWholeNumberByDecimalOptions(QWidget* parent)
    : MDecimalDivisionOptions(kDivisionWholeNumberByDecimalTable, parent)
{
    using namespace zvform;
    using namespace decimaldivision;
    const char* context = "MDivisionWholeNumberByDecimalOptions";
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    QList<ZvNodeDecl> controls { sliderRow(context),
        row({ group(QStringLiteral("groupBox_3"), tr("Divisor"),
                  { r("radioButtonDigitsDivisorOption1", tr("0.X")), r("radioButtonDigitsDivisorOption2", tr("0.0X")),
                      r("radioButtonDigitsDivisorOption3", tr("X.Y")), r("radioButtonDigitsDivisorOption4", tr("0.XY")) }),
            group(QStringLiteral("groupBox_6"), tr("Quotients"),
                { r("radioButtonQuotientsWhole", tr("Whole number")), r("radioButtonQuotientsDecimal", tr("Decimal")),
                    r("radioButtonQuotientsEither", tr("Either")) }) }),
        strategyGroup(context, QStringLiteral("auto:groupBox_2#0")),
        checkIn(context, "checkBoxAllowZeros", "Allow 0 digits in middle of quotient") };
    controls += layoutChecks(context);
    buildTopic(QLatin1String(context), tr("Dividing Whole Numbers by Decimals"), QSize(992, 646), std::move(controls),
        { complexityGroup(context) });
}

// Quotients is always set to "Either", which the rules keep just for a divisor with one decimal
// place. A preset with form 1 or 3 would end up with whole quotients.
void MDivisionWholeNumberByDecimalOptions::setPreset(qint32 divisorForm, qint32 complexity)
{
    fields.numDigitsDividend = 2;
    fields.digitsDivisorOption = divisorForm;
    fields.quotients = 2;
    fields.allowZeros = 0;
    fields.complexity = complexity;
}

// Hard changes the divisor from "0.X" to "X.Y", which still has one place, so decimal quotients
// remain possible.
void MDivisionWholeNumberByDecimalOptions::setEasyOptions() { setPreset(0, 0); }
void MDivisionWholeNumberByDecimalOptions::setMediumOptions() { setPreset(0, 1); }
void MDivisionWholeNumberByDecimalOptions::setHardOptions() { setPreset(2, 1); }

void MDivisionWholeNumberByDecimalOptions::updateEnabling()
{
    MDecimalDivisionOptions::updateEnabling();
    // The counterpart of the test in wholeNumberByDecimalRules. "Whole number" stays available,
    // being the value the rules fall back to.
    enableNodes({ QStringLiteral("radioButtonQuotientsDecimal"), QStringLiteral("radioButtonQuotientsEither") },
        decimalDivisorPlaces(fields.digitsDivisorOption) == 1);
}
