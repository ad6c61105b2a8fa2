/*
 * Defines the settings of whole-number divisions with decimal quotients: their table, the rule
 * that reconciles them, and the dialog that edits them. The table ties each stored field to a
 * named control, and the dialog builds controls under those same names, so a name has to change in
 * both places. One shared test on dividend and divisor length drives both the rule, which corrects
 * the fields, and updateEnabling, which greys out the matching choice.
 */
#include "generators/decimal-division/MDivisionWholeNumberToDecimalOptions.h"

namespace {

bool wholeToDecimalThousandthsImpossible(const DivisionWholeNumberToDecimalFields& f)
{
    // A quotient of at most two digits times a two-digit divisor is never a one-digit number
    // followed by three zeros.
    return f.numDigitsDividend == 0 && f.digitsDivisor == 1;
}

} // namespace

void divisionWholeNumberToDecimalRules(DivisionWholeNumberToDecimalFields& f)
{
    decimalDivisionLayoutRules(f);
    // Thousandths fall back to hundredths here, so a stored or preset combination is corrected
    // even when the dialog's radio button was not involved.
    if (wholeToDecimalThousandthsImpossible(f) && f.quotientPlace == 2)
        f.quotientPlace = 1;
}

// Each numeric row holds the control name, the field, the default, the lowest and the highest
// value. The dividend default of 2 therefore means three digits. A radio row names the button for
// value 0.
const MOptionTable<DivisionWholeNumberToDecimalFields> kDivisionWholeNumberToDecimalTable {
    {
        { "sliderNumDigitsDividend", &DivisionWholeNumberToDecimalFields::numDigitsDividend, 2, 0, 7 },
        { "radioButtonDigitsDivisorOne", &DivisionWholeNumberToDecimalFields::digitsDivisor, 0, 0, 1 },
        { "radioButtonQuotientTenth", &DivisionWholeNumberToDecimalFields::quotientPlace, 0, 0, 2 },
        { "radioButtonStrategy1", &DivisionWholeNumberToDecimalFields::strategy, 2, 0, 3 },
        boolOption("checkBoxDashLine", &DivisionWholeNumberToDecimalFields::dashLine, true),
        boolOption("checkBoxShowRightZeros", &DivisionWholeNumberToDecimalFields::showRightZeros, false),
        boolOption("checkBoxAllowZeros", &DivisionWholeNumberToDecimalFields::allowZeros, false),
        { "radioButtonComplexityComplete", &DivisionWholeNumberToDecimalFields::complexity, 0, 0, 1 },
    },
    divisionWholeNumberToDecimalRules
};

MDivisionWholeNumberToDecimalOptions::MDivisionWholeNumberToDecimalOptions(QWidget* parent)
    : MDecimalDivisionOptions(kDivisionWholeNumberToDecimalTable, parent)
{
    using namespace zvform;
    using namespace decimaldivision;
    const char* context = "MDivisionWholeNumberToDecimalOptions";
    const QString divisorGroup = QStringLiteral("buttonGroup");
    // Radio buttons stand in the order of their field values, so Tenth, Hundredth and Thousandth
    // match quotientPlace 0, 1 and 2.
    QList<ZvNodeDecl> controls { sliderRow(context),
        row({ group(QStringLiteral("groupBox"), tr("Number of digits in divisor"),
                  { radio(QStringLiteral("radioButtonDigitsDivisorOne"), tr("One"), divisorGroup),
                      radio(QStringLiteral("radioButtonDigitsDivisor2"), tr("Two"), divisorGroup), fixedSpace(20, 10) }),
            group(QStringLiteral("groupBox_3"), tr("Quotient least significant digit"),
                { radio(QStringLiteral("radioButtonQuotientTenth"), tr("Tenth")),
                    radio(QStringLiteral("radioButtonQuotientHundredth"), tr("Hundredth")),
                    radio(QStringLiteral("radioButtonQuotientThousandth"), tr("Thousandth")) }) }),
        strategyGroup(context, QStringLiteral("buttonGroup_2")),
        check(QStringLiteral("checkBoxAllowZeros"), tr("Allow 0 digits in middle of quotient")) };
    controls += layoutChecks(context);
    buildTopic(QString::fromLatin1(context), tr("Dividing Whole Numbers that Result in Decimals"), QSize(992, 618),
        std::move(controls), { complexityGroup(context) });
}

// Strategy, dash line and right zeros are not touched, so the user's layout choices survive a
// preset. All presets use a three-digit dividend and a one-digit divisor.
void MDivisionWholeNumberToDecimalOptions::setPreset(qint32 quotientPlace, qint32 complexity)
{
    fields.numDigitsDividend = 2;
    fields.digitsDivisor = 0;
    fields.quotientPlace = quotientPlace;
    fields.allowZeros = 0;
    fields.complexity = complexity;
}

void MDivisionWholeNumberToDecimalOptions::setEasyOptions() { setPreset(0, 0); }
void MDivisionWholeNumberToDecimalOptions::setMediumOptions() { setPreset(0, 1); }
void MDivisionWholeNumberToDecimalOptions::setHardOptions() { setPreset(1, 1); }

void MDivisionWholeNumberToDecimalOptions::updateEnabling()
{
    // The base class sets its own enabling first, then the thousandths button is decided from the
    // current fields.
    MDecimalDivisionOptions::updateEnabling();
    enableNodes({ QStringLiteral("radioButtonQuotientThousandth") }, !wholeToDecimalThousandthsImpossible(fields));
}
