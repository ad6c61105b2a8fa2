/*
 * Makes long division questions backwards: quotient, divisor and remainder are drawn first, and
 * the dividend is computed from them. buildQuestion relies on buildLongDivision, which redraws
 * until the dividend has the wanted length, refuses a repeated question, then writes question,
 * answer and worked layout. A failure on the way ends in a restart request. The digits of a
 * finished question stay in members, because makeWrongAnswer works from them and so has to run
 * after a successful build.
 */
#include "generators/factors-and-expressions/MIntegerDivisionGenerator.h"

#include "core/util/RandomHelpers.h"
#include "generators/decimal-division/DecimalDivisionSteps.h"
#include "kit/diagrams/MDiagramMaker.h"
#include "kit/values/DrawLimit.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

ZV_IMPLEMENT_SERIAL(MIntegerDivisionGenerator, "CObject", 1)

namespace {

// The remainder as a fraction of the divisor, in lowest terms; both have at most three digits.
MMathObject integerDivisionRemainderFraction(int remainder, int divisor)
{
    MExpression fraction;
    MExpression::makeQuotient(MExpression(remainder), fraction, MExpression(divisor));
    fraction.transform(601, nullptr);
    return MMathObject(fraction);
}

int integerDivisionSmallValue(const CString& digits)
{
    // Divisors and remainders have at most three digits, so they fit an int. Quotients and
    // dividends can be much longer and stay strings.
    return digits.ToQString().toInt();
}

} // namespace

MIntegerDivisionGenerator::MIntegerDivisionGenerator()
    : MTopicGenerator(kIntegerDivisionTable, kKindCode, MRestartGenerator::WrongAnswersFromBuilder)
{
}

bool MIntegerDivisionGenerator::drawDigitStrings(CString& quotient, CString& divisor, CString& remainder) const
{
    const IntegerDivisionFields& f = fields;
    const int d = integerDivisorDigitCount(f);
    // A quotient of this length or one shorter can give the dividend its length.
    const int length = randomChance(50) ? f.dividendDigitsOffset + 2 : f.dividendDigitsOffset + 1;
    // With offset 2 and a one-digit divisor the dividend needs four digits: 1234 x 7 = 8638 and
    // 125 x 8 = 1000 both fit, while 1234 x 9 = 11106 is too long and the caller draws again.
    quotient = digitStringOf(drawDivisionDigits(length, 1, f.allowZeros ? 0 : 1));
    const quint64 divisorValue = d == 1 ? drawDivisionDigits(1, 2, 2) : drawDivisionDigits(d, 1, 0);
    divisor = digitStringOf(divisorValue);
    remainder = CString("0");
    if (!(f.remainders == 1 || (f.remainders == 2 && randomChance(80))))
        return true;
    // Short remainders are rare by longer divisors; a draw not below the divisor is drawn
    // again from its length on.
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        // A one-digit divisor keeps this length of 1, the only one that can lie below it.
        int r = d;
        if (d == 2)
            r = randomChance(10) ? 1 : 2;
        else if (d == 3)
            r = randomChance(1) ? 1 : randomChance(10) ? 2 : 3;
        const quint64 value = drawDivisionDigits(r, 1, 0);
        // Strictly below, since a remainder equal to the divisor would raise the quotient by one.
        // For divisor 12 only 10 and 11 pass among two-digit values, so small divisors get short
        // remainders more often than the chances above suggest.
        if (value < divisorValue) {
            remainder = digitStringOf(value);
            return true;
        }
    }
    return false;
}

bool MIntegerDivisionGenerator::buildLongDivision()
{
    const IntegerDivisionFields& f = fields;
    const int wanted = dividendDigits();
    MDiagramMaker maker;
    DecimalDivision division;
    CString dividend;
    bool drawn = false;
    for (int draw = 0; draw < kMaxKitDraws && !drawn; ++draw) {
        if (!drawDigitStrings(division.quotientDigits, division.divisorDigits, division.remainderDigits))
            return false;
        maker.multiplyAdd(division.quotientDigits, division.divisorDigits, division.remainderDigits, dividend);
        // The length depends on all three numbers, so a miss throws the whole set away, not just
        // one of them.
        drawn = dividend.GetLength() == wanted;
    }
    if (!drawn)
        return false;
    // The dividend and divisor alone tell questions apart.
    m_signatureInts = { qint32(MExpression::hash(MExpression(dividend.data()))),
        qint32(MExpression::hash(MExpression(division.divisorDigits.data()))), 0, 0, 0, 0 };
    // Compares by the signature, which therefore has to be filled in first.
    if (repeatsHeldQuestion())
        return false;

    CString text;
    // The two escaped bytes are the division sign in UTF-8. The space after them also ends the hex
    // escape.
    text.Format("%s \xC3\xB7 %s ", dividend.data(), division.divisorDigits.data());
    m_questionContent = MMathList(MMathObject(text));
    m_answerContent = MMathList(MMathObject(division.quotientDigits));
    // "0" marks a division without remainder. Otherwise the answer reads as a mixed number: 1238
    // by 8 is 154 remainder 6, shown as 154 and 3/4.
    if (division.remainderDigits != "0") {
        m_answerContent.append(MMathObject(" "));
        m_answerContent.append(integerDivisionRemainderFraction(
            integerDivisionSmallValue(division.remainderDigits), integerDivisionSmallValue(division.divisorDigits)));
    }
    addDivisionShapes(*m_current, division, f.strategy, f.showRightZeros != 0, f.complexity);
    quotientDigits = division.quotientDigits;
    remainderDigits = division.remainderDigits;
    divisorDigits = division.divisorDigits;
    return true;
}

void MIntegerDivisionGenerator::buildQuestion(bool answerOnly)
{
    if (!buildLongDivision()) {
        requestRestart();
        return;
    }
    // The layout stands beside the answer and takes no room below it.
    if (!answerOnly)
        setSpaceAfter(standardSpaceAfter(answerType() != 0, nullptr, m_answerContent));
}

void MIntegerDivisionGenerator::setDirections()
{
    CString directions(fields.complexity == 0 ? "Complete the work to find the quotient." : "Find each quotient.");
    // Setting 2 also yields divisions that come out even, so the sentence is worded as a
    // condition.
    if (fields.remainders == 1 || fields.remainders == 2)
        directions
            += "  If the division results in a remainder, show the remainder as a fraction in your final answer.";
    setGeneratedDirections(directions);
    setDescription(CString("Long Division with Remainders"));
}

MMathList MIntegerDivisionGenerator::makeWrongAnswer()
{
    MMathList wrong = lastDigitSlip(quotientDigits);
    if (remainderDigits != "0") {
        // The remainder is not 0 and lies below the divisor, so the divisor is at least 2 and the
        // range 1 to divisor - 1 is never empty. The wrong fraction stays proper, like the right
        // one.
        const int divisor = integerDivisionSmallValue(divisorDigits);
        wrong.append(MMathObject(" "));
        wrong.append(integerDivisionRemainderFraction(randomInt(1, divisor - 1), divisor));
    }
    return wrong;
}
