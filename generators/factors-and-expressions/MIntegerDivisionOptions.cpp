/*
 * Holds the settings of long division with remainders: the digit counts derived from them, the
 * table, the dialog and the presets. The two count functions are the one place where the codes
 * become lengths, and the generator uses them too, so a change there alters the questions drawn.
 * The presets all pass through setPreset.
 */
#include "generators/factors-and-expressions/MIntegerDivisionOptions.h"

int integerDivisorDigitCount(const IntegerDivisionFields& f)
{
    // Codes 0 and 1 become one and two digits; anything above counts as three.
    return f.divisorDigits <= 1 ? f.divisorDigits + 1 : 3;
}

int dividendDigitCount(const IntegerDivisionFields& f)
{
    // The slider runs from 0 to 7, so lengths go from 0 + 1 + 1 = 2 to 7 + 3 + 1 = 11 digits, more
    // than 32 bits can hold. A longer divisor lengthens the dividend at the same slider position.
    return f.dividendDigitsOffset + integerDivisorDigitCount(f) + 1;
}

// The entries follow the order of the struct, which is the order of storage, so both have to
// change together.
const MOptionTable<IntegerDivisionFields> kIntegerDivisionTable {
    {
        { "sliderNumDigitsDividend", &IntegerDivisionFields::dividendDigitsOffset, 2, 0, 7 },
        { "radioButtonDigitsDivisorOne", &IntegerDivisionFields::divisorDigits, 0, 0, 2 },
        { "radioButtonRemaindersNo", &IntegerDivisionFields::remainders, 0, 0, 2 },
        { "radioButtonStrategy1", &IntegerDivisionFields::strategy, 2, 0, 3 },
        boolOption("checkBoxShowRightZeros", &IntegerDivisionFields::showRightZeros, false),
        boolOption("checkBoxAllowZeros", &IntegerDivisionFields::allowZeros, false),
        { "radioButtonComplexityComplete", &IntegerDivisionFields::complexity, 0, 0, 1 },
    },
    decimalDivisionLayoutRules<IntegerDivisionFields>
};

MIntegerDivisionOptions::MIntegerDivisionOptions(QWidget* parent)
    : MDecimalDivisionOptions(kIntegerDivisionTable, parent)
{
    using namespace zvform;
    using namespace decimaldivision;
    const char* context = "MIntegerDivisionOptions";
    const QString divisorGroup = QStringLiteral("buttonGroup");
    buildTopic(QString::fromLatin1(context), tr("Long Division with Remainders"), QSize(992, 592),
        { sliderRow(context),
            row({ group(QStringLiteral("groupBox"), tr("Number of digits in divisor"),
                      { radio(QStringLiteral("radioButtonDigitsDivisorOne"), tr("One"), divisorGroup),
                          radio(QStringLiteral("radioButtonDigitsDivisor2"), tr("Two"), divisorGroup),
                          radio(QStringLiteral("radioButtonDigitsDivisor3"), tr("Three"), divisorGroup) }),
                group(QStringLiteral("groupBox_3"), tr("Remainders"),
                    { radio(QStringLiteral("radioButtonRemaindersNo"), tr("No")),
                        radio(QStringLiteral("radioButtonRemaindersYes"), tr("Yes")),
                        radio(QStringLiteral("radioButtonRemaindersEither"), tr("Either")) }) }),
            strategyGroup(context, QStringLiteral("buttonGroup_2")),
            checkIn(context, "checkBoxAllowZeros", "Allow 0 digits in middle of quotient"),
            checkIn(context, "checkBoxShowRightZeros", "Show right-trailing 0s") },
        { complexityGroup(context) });
}

// Every preset asks for four-digit dividends by one-digit divisors; they differ in the
// remainders and in how much of the work the student writes.
void MIntegerDivisionOptions::setPreset(qint32 remainders, qint32 complexity)
{
    // An offset of 2 with a one-digit divisor gives 2 + 1 + 1 = 4 digits. strategy and
    // showRightZeros are not written, so the teacher's choice of layout outlasts a preset.
    fields.dividendDigitsOffset = 2;
    fields.divisorDigits = 0;
    fields.remainders = remainders;
    fields.allowZeros = 0;
    fields.complexity = complexity;
}

void MIntegerDivisionOptions::setEasyOptions()
{
    setPreset(0, 0);
}
void MIntegerDivisionOptions::setMediumOptions()
{
    setPreset(0, 1);
}
void MIntegerDivisionOptions::setHardOptions()
{
    // Remainders code 1 puts a remainder in every division; code 2 would let some come out even.
    setPreset(1, 1);
}
