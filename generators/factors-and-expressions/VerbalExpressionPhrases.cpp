#include "generators/factors-and-expressions/VerbalExpressionPhrases.h"

#include "core/util/RandomHelpers.h"
#include "math/objects/MMathObject.h"

namespace {

// The operation draws of the picker end long before this; it only keeps the loop finite.
constexpr int kVerbalOtherPhraseDraws = 1000;

// One draw of the picker: any code up to 15 or, rarely, the power of Y.
int verbalAnyPhraseDraw()
{
    return randomChance(98) ? randomInt(0, 15) : 17;
}

VerbalPhrase verbalPhrase(const CString& text, MExpression&& expression)
{
    VerbalPhrase p;
    p.text = text;
    p.expression = std::move(expression);
    return p;
}

} // namespace

VerbalOperand VerbalOperand::number(int n)
{
    VerbalOperand o;
    o.text.Format("%i", n);
    o.expression = MExpression(n);
    o.value = n;
    return o;
}

namespace VerbalPhrases {

int groupOf(int code)
{
    if (code <= 3)
        return 0;
    if (code <= 6)
        return 1;
    if (code <= 10)
        return 2;
    if (code <= 13)
        return 3;
    return 4;
}

void drawNumbers(int code, VerbalOperand& x, VerbalOperand& y)
{
    switch (groupOf(code)) {
    case 0:
    case 1: {
        const int a = randomInt(2, 12);
        x = VerbalOperand::number(a);
        y = VerbalOperand::number(code == 6 ? 2 : randomInt(5, 12));
        break;
    }
    case 2: {
        const int a = randomInt(10, 30);
        x = VerbalOperand::number(a);
        y = VerbalOperand::number(randomInt(3, a - 1));
        break;
    }
    case 3: {
        // The divisor first, so that the dividend is a multiple of it.
        const int b = code == 13 ? 2 : randomInt(2, 8);
        x = VerbalOperand::number(b * randomInt(2, 12));
        y = VerbalOperand::number(b);
        break;
    }
    default:
        x = VerbalOperand::number(code == 14 ? randomInt(2, 10) : randomInt(2, 5));
        y = VerbalOperand::number(code == 14 ? 2 : 3);
        break;
    }
}

QList<int> enabledPhrases(const VerbalPhraseFields& f)
{
    const std::pair<int, qint32> switches[] = { { 0, f.m_bIncreasedBy }, { 1, f.m_bMoreThan }, { 2, f.m_bPlus },
        { 3, f.m_bSum }, { 4, f.m_bProduct }, { 5, f.m_bTimes }, { 6, f.m_bTwice }, { 7, f.m_bDecreasedBy },
        { 8, f.m_bDifference }, { 9, f.m_bLessThan }, { 10, f.m_bMinus }, { 11, f.m_bQuotient },
        { 12, f.m_bDividedBy }, { 13, f.m_bHalf }, { 14, f.m_bSquared }, { 15, f.m_bCubed }, { 17, f.m_bToTheNth } };
    QList<int> codes;
    for (const auto& [code, on] : switches) {
        if (on)
            codes << code;
    }
    return codes;
}

VerbalPhrase buildPhrase(int code, const VerbalOperand& x, const VerbalOperand& y)
{
    const MExpression& a = x.expression;
    const MExpression& b = y.expression;
    MExpression e;
    switch (code) {
    case 0: return verbalPhrase(x.text + " increased by " + y.text, std::move(MExpression::makeSum(a, e, b)));
    case 1: return verbalPhrase(y.text + " more than " + x.text, std::move(MExpression::makeSum(a, e, b)));
    case 2: return verbalPhrase(x.text + " plus " + y.text, std::move(MExpression::makeSum(a, e, b)));
    case 3:
        return verbalPhrase(CString("the sum of ") + x.text + " and " + y.text, std::move(MExpression::makeSum(a, e, b)));
    case 4:
        return verbalPhrase(
            CString("the product of ") + x.text + " and " + y.text, std::move(MExpression::makeProduct(a, e, b)));
    case 5: return verbalPhrase(x.text + " times " + y.text, std::move(MExpression::makeProduct(a, e, b)));
    case 6: return verbalPhrase(CString("twice ") + x.text, std::move(MExpression::makeProduct(MExpression(2), e, a)));
    case 7: return verbalPhrase(x.text + " decreased by " + y.text, std::move(a.difference(e, b)));
    case 8: return verbalPhrase(CString("the difference of ") + x.text + " and " + y.text, std::move(a.difference(e, b)));
    case 9: return verbalPhrase(y.text + " less than " + x.text, std::move(a.difference(e, b)));
    case 10: return verbalPhrase(x.text + " minus " + y.text, std::move(a.difference(e, b)));
    case 11:
        return verbalPhrase(
            CString("the quotient of ") + x.text + " and " + y.text, std::move(MExpression::makeQuotient(a, e, b)));
    case 12: return verbalPhrase(x.text + " divided by " + y.text, std::move(MExpression::makeQuotient(a, e, b)));
    case 13: return verbalPhrase(CString("half of ") + x.text, std::move(MExpression::makeQuotient(a, e, MExpression(2))));
    case 14: return verbalPhrase(x.text + " squared", std::move(MExpression::makePower(a, e, MExpression(2))));
    case 15: return verbalPhrase(x.text + " cubed", std::move(MExpression::makePower(a, e, MExpression(3))));
    case 17:
        return verbalPhrase(x.text + " raised to the power of " + y.text, std::move(MExpression::makePower(a, e, b)));
    default: return verbalPhrase(CString("UNDEFINED PHRASE (ERROR 59)"), MExpression(a));
    }
}

int pickOtherPhrase(int code)
{
    if (code <= 3)
        return randomChance(98) ? randomInt(4, 15) : 17;
    if (code >= 14)
        return randomInt(0, 13);
    const int own = groupOf(code);
    for (int draw = 0; draw < kVerbalOtherPhraseDraws; ++draw) {
        const int other = verbalAnyPhraseDraw();
        if (groupOf(other) != own)
            return other;
    }
    return -1;
}

bool makeWrongChoice(int code, const VerbalOperand& x, const VerbalOperand& y, int multiplicationStyle, bool reversed,
    QList<int>& takenGroups, MMathObject& out)
{
    VerbalPhrase built;
    if (reversed) {
        // A phrase of one operand reverses it with the phrase's own number (half of b as 2/b,
        // b squared as 2^b), not with the other operand drawn for it: that would give a number
        // alone (2/2), a choice no phrase of b reads as.
        const MExpression& a = x.expression;
        MExpression e;
        switch (code) {
        case 13:
            built = verbalPhrase(CString("2 divided by ") + x.text, std::move(MExpression::makeQuotient(MExpression(2), e, a)));
            break;
        case 14:
            built = verbalPhrase(CString("2 raised to the power of ") + x.text, std::move(MExpression::makePower(MExpression(2), e, a)));
            break;
        case 15:
            built = verbalPhrase(CString("3 raised to the power of ") + x.text, std::move(MExpression::makePower(MExpression(3), e, a)));
            break;
        default:
            built = buildPhrase(code, y, x);
            break;
        }
        takenGroups << groupOf(code);
    } else {
        // Each other wrong choice takes an operation no earlier choice took, so that no two
        // share one the key lacks; once every group is taken, any other group does.
        int other = -1;
        for (int draw = 0; draw < kVerbalOtherPhraseDraws; ++draw) {
            other = pickOtherPhrase(code);
            if (other < 0 || !takenGroups.contains(groupOf(other)))
                break;
        }
        if (other < 0)
            return false;
        takenGroups << groupOf(other);
        const bool swapped = randomChance(50);
        // A phrase of one operand (twice, half of, squared, cubed) takes the letter where there
        // is one: of the number alone it would be a number (9/2 beside 9 + q), no reading of
        // the phrase's letter.
        const bool oneOperand = other == 6 || (other >= 13 && other <= 15);
        const bool letterFirst = x.expression.hasVariables(false);
        if (oneOperand && (letterFirst || y.expression.hasVariables(false))) {
            built = letterFirst ? buildPhrase(other, x, y) : buildPhrase(other, y, x);
        } else {
            // Of two numbers the operation joins both, as its phrase of two operands does:
            // "twice 11" or "9 squared" for "the sum of 9 and 11" would bring in a 2 the
            // phrase never says and leave the key the one choice of both its numbers.
            if (oneOperand)
                other = groupOf(other) == 1 ? 4 : groupOf(other) == 3 ? 11 : 17;
            built = swapped ? buildPhrase(other, x, y) : buildPhrase(other, y, x);
        }
    }
    if (multiplicationStyle != 0)
        built.expression.setPrintStyle(multiplicationStyle, false);
    out = MMathObject(built.expression);
    return true;
}

} // namespace VerbalPhrases
