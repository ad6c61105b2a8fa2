/*
 * Defines the settings dialog for dividing a decimal by a whole number, together with the rules
 * and the option table that its generator is also constructed with. The rules correct combinations
 * that cannot be drawn, while updateEnabling switches off the controls for those same
 * combinations. The two state their conditions separately, so a change to one has to be repeated
 * in the other. The constructor joins the shared decimal-division controls with the topic's own
 * and passes them to buildTopic.
 */
#include "generators/decimal-division/MDivisionDecimalByWholeOptions.h"

void divisionDecimalByWholeRules(DivisionDecimalByWholeFields& f)
{
    decimalDivisionLayoutRules(f);
    // With one digit and at least one decimal place the dividend is below 1, as 0.6 is, so the
    // setting is forced on. For a two-digit divisor, 12 times 5 is 60, the digit 6 and one zero:
    // 0.6 ÷ 12 = 0.05 ends one place further right.
    if (f.numDigitsDividend == 0) {
        f.allowDividendsLessThanOne = 1;
        // No one-digit product of a two-digit divisor ends where the dividend does.
        if (f.digitsDivisor == 1 && f.quotientPlace == 0)
            f.quotientPlace = 1;
    }
}

// The rows follow the field order of the struct. A radio group has one row, under its first
// button, and the last number is its highest value: quotientPlace runs to 2, which covers both two
// and three places.
const MOptionTable<DivisionDecimalByWholeFields> kDivisionDecimalByWholeTable {
    {
        { "sliderNumDigitsDividend", &DivisionDecimalByWholeFields::numDigitsDividend, 2, 0, 7 },
        { "radioButtonDigitsDivisorOne", &DivisionDecimalByWholeFields::digitsDivisor, 0, 0, 1 },
        { "radioButtonQuotientSame", &DivisionDecimalByWholeFields::quotientPlace, 0, 0, 2 },
        { "radioButtonStrategy1", &DivisionDecimalByWholeFields::strategy, 2, 0, 3 },
        boolOption("checkBoxDashLine", &DivisionDecimalByWholeFields::dashLine, true),
        boolOption("checkBoxShowRightZeros", &DivisionDecimalByWholeFields::showRightZeros, false),
        boolOption("checkBoxAllowDividendsLessThanOne", &DivisionDecimalByWholeFields::allowDividendsLessThanOne, false),
        boolOption("checkBoxAllowZeros", &DivisionDecimalByWholeFields::allowZeros, false),
        { "radioButtonComplexityComplete", &DivisionDecimalByWholeFields::complexity, 0, 0, 1 },
    },
    divisionDecimalByWholeRules
};

MDivisionDecimalByWholeOptions::MDivisionDecimalByWholeOptions(QWidget* parent)
    : MDecimalDivisionOptions(kDivisionDecimalByWholeTable, parent)
{
    using namespace zvform;
    using namespace decimaldivision;
    const char* context = "MDivisionDecimalByWholeOptions";
    // Differs from the "buttonGroup" handed to strategyGroup, so that choosing a divisor size does
    // not clear the chosen strategy.
    const QString divisorGroup = QStringLiteral("buttonGroup_2");
    QList<ZvNodeDecl> controls { sliderRow(context),
        row({ group(QStringLiteral("groupBox_3"), tr("Number of digits in divisor"),
                  { radio(QStringLiteral("radioButtonDigitsDivisorOne"), tr("One"), divisorGroup),
                      radio(QStringLiteral("radioButtonDigitsDivisor2"), tr("Two"), divisorGroup) }),
            group(QStringLiteral("groupBox"), tr("Quotient least significant digit"),
                { radio(QStringLiteral("radioButtonQuotientSame"), tr("Same as dividend")),
                    radio(QStringLiteral("radioButtonQuotientOneRight"), tr("One right")),
                    radio(QStringLiteral("radioButtonQuotientTwoOrThreeRight"), tr("Two or three right")) }) }),
        row({ strategyGroup(context, QStringLiteral("buttonGroup")) }),
        check(QStringLiteral("checkBoxAllowDividendsLessThanOne"), tr("Allow dividends less than 1")),
        check(QStringLiteral("checkBoxAllowZeros"), tr("Allow 0 digits in middle of quotient")) };
    controls += layoutChecks(context);
    buildTopic(QString::fromLatin1(context), tr("Dividing Decimals by Whole Numbers"), QSize(992, 646),
        std::move(controls), { complexityGroup(context) });
}

// Strategy, dashLine and showRightZeros keep their values. The three-digit dividend matters for
// allowDividendsLessThanOne: with one digit the rules would turn it straight back on.
void MDivisionDecimalByWholeOptions::setPreset(qint32 quotientPlace, qint32 complexity)
{
    fields.numDigitsDividend = 2;
    fields.digitsDivisor = 0;
    fields.quotientPlace = quotientPlace;
    fields.allowDividendsLessThanOne = 0;
    fields.allowZeros = 0;
    fields.complexity = complexity;
}

// Easy and medium differ in complexity alone. Hard lets the quotient end one place right of the
// dividend, as in 14.1 ÷ 6 = 2.35.
void MDivisionDecimalByWholeOptions::setEasyOptions() { setPreset(0, 0); }
void MDivisionDecimalByWholeOptions::setMediumOptions() { setPreset(0, 1); }
void MDivisionDecimalByWholeOptions::setHardOptions() { setPreset(1, 1); }

void MDivisionDecimalByWholeOptions::updateEnabling()
{
    MDecimalDivisionOptions::updateEnabling();
    // The same one-digit test as in divisionDecimalByWholeRules. The check box is switched off
    // because its value is then fixed at 1, and "Same as dividend" because the rules would move it
    // to "One right".
    const bool oneDigit = fields.numDigitsDividend == 0;
    enableNodes({ QStringLiteral("radioButtonQuotientSame") }, !(oneDigit && fields.digitsDivisor == 1));
    enableNodes({ QStringLiteral("checkBoxAllowDividendsLessThanOne") }, !oneDigit);
}
