/*
 * Defines the settings dialog for dividing a decimal by a decimal: which settings may stand
 * together, how controls map to fields, and the layout of the controls. The table carries the
 * rules function, and both this dialog and its generator are constructed with that table, so they
 * work from the same limits. Two small predicates decide which quotient kinds are impossible for a
 * one-digit dividend. The rules use them to replace a value and updateEnabling uses them to switch
 * off the matching button, so a change to a predicate reaches both.
 */
#include "generators/decimal-division/MDivisionDecimalByDecimalOptions.h"

namespace {

// The quotient kinds a one-digit dividend leaves out for the divisor form.
bool decimalByDecimalWholeOut(const DecimalDivisorFields& f)
{
    // A field value of 0 means one dividend digit. 12 times 5 is 60, the digit 6 and one zero
    // more, and a whole quotient allows no such extra zero.
    return f.numDigitsDividend == 0 && decimalDivisorHasTwoDigits(f.digitsDivisorOption);
}

bool decimalByDecimalEasyOut(const DecimalDivisorFields& f)
{
    // Without extra zeros a one-digit dividend gets at most two places, and "0.0X" uses up both:
    // 0.06 ÷ 0.03 is 2. With "0.X" one place can remain, as in 0.06 ÷ 0.3 = 0.2.
    return f.numDigitsDividend == 0 && f.digitsDivisorOption != 0;
}

} // namespace

void decimalByDecimalRules(DecimalDivisorFields& f)
{
    decimalDivisionLayoutRules(f);
    const bool easyOut = decimalByDecimalEasyOut(f);
    // "0.0X" loses easy and any but keeps whole, since its divisor has a single digit. Hard is
    // left as it is, because its two extra zeros make room for the longer product.
    if ((decimalByDecimalWholeOut(f) && f.quotients == 0) || (easyOut && (f.quotients == 1 || f.quotients == 4)))
        f.quotients = 2;
}

const MOptionTable<DecimalDivisorFields> kDivisionDecimalByDecimalTable {
    {
        { "sliderNumDigitsDividend", &DecimalDivisorFields::numDigitsDividend, 2, 0, 7 },
        { "radioButtonDigitsDivisorOption1", &DecimalDivisorFields::digitsDivisorOption, 0, 0, 3 },
        { "radioButtonQuotientsWhole", &DecimalDivisorFields::quotients, 0, 0, 4 },
        { "radioButtonStrategy1", &DecimalDivisorFields::strategy, 2, 0, 3 },
        boolOption("checkBoxAllowZeros", &DecimalDivisorFields::allowZeros, false),
        boolOption("checkBoxDashLine", &DecimalDivisorFields::dashLine, true),
        boolOption("checkBoxShowRightZeros", &DecimalDivisorFields::showRightZeros, false),
        { "radioButtonComplexityComplete", &DecimalDivisorFields::complexity, 0, 0, 1 },
    },
    decimalByDecimalRules
};

MDivisionDecimalByDecimalOptions::MDivisionDecimalByDecimalOptions(QWidget* parent)
    : MDecimalDivisionOptions(kDivisionDecimalByDecimalTable, parent)
{
    using namespace zvform;
    using namespace decimaldivision;
    // Has to equal the class name, because tr() uses that as its context and the shared captions
    // are looked up under this string.
    const char* context = "MDivisionDecimalByDecimalOptions";
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    QList<ZvNodeDecl> controls { sliderRow(context),
        row({ group(QStringLiteral("groupBox_3"), tr("Divisor"),
                  { r("radioButtonDigitsDivisorOption1", tr("0.X")), r("radioButtonDigitsDivisorOption2", tr("0.0X")),
                      r("radioButtonDigitsDivisorOption3", tr("X.Y")), r("radioButtonDigitsDivisorOption4", tr("0.XY")),
                      stretch() }),
            group(QStringLiteral("groupBox_6"), tr("Quotients"),
                { r("radioButtonQuotientsWhole", tr("Whole number")),
                    r("radioButtonQuotientsDecimalEasy", tr("Decimal, easy")),
                    r("radioButtonQuotientsDecimalMedium", tr("Decimal, medium")),
                    r("radioButtonQuotientsDecimalHard", tr("Decimal, hard")), r("radioButtonQuotientsAny", tr("Any")) }) }),
        strategyGroup(context, QStringLiteral("auto:groupBox_2#0")),
        checkIn(context, "checkBoxAllowZeros", "Allow 0 digits in middle of quotient") };
    // Must come before buildTopic, which takes the list by move and leaves nothing dependable in
    // it.
    controls += layoutChecks(context);
    buildTopic(QLatin1String(context), tr("Dividing Decimals by Decimals"), QSize(992, 672), std::move(controls),
        { complexityGroup(context) });
}

// Leaves strategy, dashLine and showRightZeros as the user set them. With three dividend digits
// neither predicate applies, so the quotient kind passed in survives the rules.
void MDivisionDecimalByDecimalOptions::setPreset(qint32 quotients, qint32 complexity)
{
    fields.numDigitsDividend = 2;
    fields.digitsDivisorOption = 0;
    fields.quotients = quotients;
    fields.allowZeros = 0;
    fields.complexity = complexity;
}

// Easy and medium draw the same kind of numbers and differ in whether the calculation is completed
// or just the quotient found; hard also moves to medium decimal quotients.
void MDivisionDecimalByDecimalOptions::setEasyOptions() { setPreset(0, 0); }
void MDivisionDecimalByDecimalOptions::setMediumOptions() { setPreset(0, 1); }
void MDivisionDecimalByDecimalOptions::setHardOptions() { setPreset(2, 1); }

void MDivisionDecimalByDecimalOptions::updateEnabling()
{
    MDecimalDivisionOptions::updateEnabling();
    const bool easyOut = decimalByDecimalEasyOut(fields);
    enableNodes({ QStringLiteral("radioButtonQuotientsWhole") }, !decimalByDecimalWholeOut(fields));
    enableNodes({ QStringLiteral("radioButtonQuotientsDecimalEasy"), QStringLiteral("radioButtonQuotientsAny") }, !easyOut);
}
