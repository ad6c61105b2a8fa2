#include "generators/factors-and-expressions/OrderOfOperationsBuilder.h"

#include "core/model/CString.h"
#include <QtCore/QByteArray>
#include <QtCore/QList>
#include "core/util/IntegerUtils.h"
#include "core/util/RandomHelpers.h"
#include "math/tree/ExpressionUtils.h"
#include "math/tree/MExpression.h"
#include <algorithm>

namespace {

// The expanded normal form: one number, whole or a fraction in lowest terms.
constexpr int kOrderOpsExpandMode = 600;
constexpr int kOrderOpsFactorMode = 601;
// Refused steps in a row after which a nested build gives up.
constexpr int kOrderOpsNestedFailures = 20;

constexpr int kOrderOpsLargestOperands[] = { 5, 6, 8, 10, 15, 20 };
constexpr int kOrderOpsNumeratorLimits[] = { 10, 12, 16, 20, 30, 40 };
constexpr int kOrderOpsAnswerLimits[] = { 5, 6, 8, 10, 25, 100 };

int orderOpsColumn(int setting) { return std::clamp(setting, 0, 5); }

const char* orderOpsOperator(int kind, bool sum)
{
    switch (kind) {
    case OrderOfOperationsBuilder::Multiply: return "*";
    case OrderOfOperationsBuilder::Divide: return "/";
    case OrderOfOperationsBuilder::Square: return "^";
    default: return sum ? "+" : "-";
    }
}

// The distinct primes of n (at most two for the operands here, which never pass 20).
QList<int> orderOpsDistinctPrimes(int n)
{
    QList<int> primes;
    for (int p = 2; p * p <= n; ++p) {
        if (n % p)
            continue;
        primes << p;
        while (n % p == 0)
            n /= p;
    }
    if (n > 1)
        primes << n;
    return primes;
}

} // namespace

OrderOfOperationsBuilder::OrderOfOperationsBuilder(const NumericExpressionsAndOOFields& settings)
    : m_largestOperand(largestOperandFor(settings.numRange))
    , m_numeratorLimit(numeratorLimitFor(settings.numRange))
    , m_answerLimit(answerLimitFor(settings.numRangeAnswers))
{
}

int OrderOfOperationsBuilder::largestOperandFor(int numRange) { return kOrderOpsLargestOperands[orderOpsColumn(numRange)]; }
int OrderOfOperationsBuilder::numeratorLimitFor(int numRange) { return kOrderOpsNumeratorLimits[orderOpsColumn(numRange)]; }
int OrderOfOperationsBuilder::answerLimitFor(int numRangeAnswers)
{
    return kOrderOpsAnswerLimits[orderOpsColumn(numRangeAnswers)];
}

void OrderOfOperationsBuilder::operandRange(int& minimum, int& maximum) const
{
    minimum = 1;
    maximum = m_largestOperand;
}

void OrderOfOperationsBuilder::answerLimit(int& maximum) const { maximum = m_answerLimit; }

// The draws below pick uniformly among the values a "draw again until" loop would accept,
// so they need no loop and no cap.
int OrderOfOperationsBuilder::randomOperand() const { return randomInt(2, m_largestOperand); }

int OrderOfOperationsBuilder::randomOperandOtherThan(int excluded) const
{
    if (excluded < 2 || excluded > m_largestOperand)
        return randomOperand();
    const int v = randomInt(2, m_largestOperand - 1);
    return v >= excluded ? v + 1 : v;
}

void OrderOfOperationsBuilder::randomOperandPair(int& left, int& right) const
{
    left = randomOperand();
    right = randomOperandOtherThan(left);
}

void OrderOfOperationsBuilder::randomDivisiblePair(int& left, int& right) const
{
    // Every divisor and multiplier (2 to 5) whose product fits, each pair equally likely.
    QList<std::pair<int, int>> pairs;
    for (int divisor = 2; divisor * 2 <= m_largestOperand; ++divisor) {
        for (int k = 2; k <= 5 && divisor * k <= m_largestOperand; ++k)
            pairs.append({ divisor, k });
    }
    const auto& [divisor, k] = pairs.at(randomInt(0, static_cast<int>(pairs.size()) - 1));
    right = divisor;
    left = divisor * k;
}

int OrderOfOperationsBuilder::drawKind(int lastKind, bool divisionAllowed, bool squareAllowed)
{
    // Never a division right after a division, nor a square after a division or a square.
    if (lastKind == Divide)
        return randomEnabledOption4(true, true, false, false);
    if (lastKind == Square)
        return randomEnabledOption4(true, true, divisionAllowed, false);
    return randomEnabledOption4(true, true, divisionAllowed, squareAllowed);
}

OrderOfOperationsBuilder::Step OrderOfOperationsBuilder::drawFirstOperation(bool exponents, bool integer) const
{
    Step s;
    s.kind = randomEnabledOption4(true, true, true, exponents);
    switch (s.kind) {
    case Square:
        s.left = randomOperand();
        s.right = 2;
        break;
    case Divide:
        if (integer)
            randomDivisiblePair(s.left, s.right);
        else
            randomOperandPair(s.left, s.right);
        break;
    case Multiply: randomOperandPair(s.left, s.right); break;
    default:
        randomOperandPair(s.left, s.right);
        s.sum = randomChance(50);
        // A difference always takes the smaller from the larger.
        if (!s.sum && s.right >= s.left)
            std::swap(s.left, s.right);
        break;
    }
    return s;
}

void OrderOfOperationsBuilder::appendOperation(QByteArray& text, int operand, int kind)
{
    text += orderOpsOperator(kind, kind != AddOrSubtract || randomChance(50));
    text += QByteArray::number(operand);
}

MExpression OrderOfOperationsBuilder::buildFlatExpression(int operations, bool exponents, bool moreDivision, bool integer)
{
    const Step first = drawFirstOperation(exponents, integer);
    QByteArray text = QByteArray::number(first.left) + orderOpsOperator(first.kind, first.sum)
        + QByteArray::number(first.right);
    bool divisionAllowed = moreDivision || first.kind != Divide;
    int lastOperand = first.right;
    int lastKind = first.kind;
    for (int placed = 1; placed < operations; ++placed) {
        // A whole quotient divides the operand before it by one of its primes, so a prime
        // operand (the 2 of a square among them) is never divided.
        const bool canDivide = divisionAllowed && !(integer && isPrime(lastOperand));
        const int kind = drawKind(lastKind, canDivide, exponents);
        int operand = 0;
        if (kind == Divide && integer) {
            const QList<int> primes = orderOpsDistinctPrimes(lastOperand);
            operand = primes.at(randomInt(0, static_cast<int>(primes.size()) - 1));
        } else if (kind == Square) {
            operand = 2;
        } else {
            operand = randomOperandOtherThan(lastOperand);
        }
        appendOperation(text, operand, kind);
        lastOperand = operand;
        lastKind = kind;
        if (!moreDivision && kind == Divide)
            divisionAllowed = false;
    }
    return MExpression(text.constData());
}

void OrderOfOperationsBuilder::combineWithOperand(bool first, int operand, int kind, MExpression& expression)
{
    const MExpression number(operand);
    MExpression joined;
    switch (kind) {
    case Square: MExpression::makePower(expression, joined, number); break;
    case Divide:
        if (first || randomChance(50))
            MExpression::makeQuotient(number, joined, expression);
        else
            MExpression::makeQuotient(expression, joined, number);
        break;
    case Multiply:
        if (first || randomChance(50))
            MExpression::makeProduct(number, joined, expression);
        else
            MExpression::makeProduct(expression, joined, number);
        break;
    default: {
        const bool operandFirst = first || randomChance(50);
        const bool sum = randomChance(50);
        const MExpression& left = operandFirst ? number : expression;
        const MExpression& right = operandFirst ? expression : number;
        if (sum)
            MExpression::makeSum(left, joined, right);
        else
            left.difference(joined, right);
        break;
    }
    }
    expression = std::move(joined);
}

MExpression OrderOfOperationsBuilder::buildNestedExpression(int operations, bool exponents, bool moreDivision, bool integer)
{
    const Step first = drawFirstOperation(exponents, integer);
    const MExpression left(first.left);
    const MExpression right(first.right);
    MExpression current;
    switch (first.kind) {
    case Square: MExpression::makePower(left, current, right); break;
    case Divide: MExpression::makeQuotient(left, current, right); break;
    case Multiply: MExpression::makeProduct(left, current, right); break;
    default:
        if (first.sum)
            MExpression::makeSum(left, current, right);
        else
            left.difference(current, right);
        break;
    }
    bool divisionAllowed = moreDivision || first.kind != Divide;
    int lastOperand = first.right;
    int lastKind = first.kind;
    int failures = 0;
    for (int step = 2; step <= operations;) {
        // Squares only of a base above 0.
        MExpression value(current);
        value.transform(kOrderOpsExpandMode, nullptr);
        const bool squareAllowed = exponents && !expressionAtMost(value, MExpression::zero());
        const int kind = drawKind(lastKind, divisionAllowed, squareAllowed);
        const int operand = kind == Square ? 2 : randomOperandOtherThan(lastOperand);
        MExpression candidate(current);
        combineWithOperand(step == 2, operand, kind, candidate);
        if (isAnswerRejected(integer, false, candidate)) {
            if (++failures > kOrderOpsNestedFailures) {
                m_restart = true;
                return current;
            }
            continue;
        }
        current = std::move(candidate);
        ++step;
        lastOperand = operand;
        lastKind = kind;
        failures = 0;
        if (!moreDivision && kind == Divide)
            divisionAllowed = false;
    }
    CString shown;
    current.toMathText(shown, 1, 0, 0, 0, 0, 0);
    if (shown.Find("(", 0) < 0)
        m_restart = true;
    return current;
}

bool OrderOfOperationsBuilder::isAnswerRejected(bool integer, bool positive, const MExpression& expression) const
{
    MExpression value(expression);
    value.transform(kOrderOpsExpandMode, nullptr);
    if (!value.isValid() || MExpression::isEqual(value, MExpression::zero()))
        return true;
    if (positive && expressionAtMost(value, MExpression::zero()))
        return true;
    if (integer && !value.isInteger())
        return true;
    // The size of the value already found, rather than of the whole expression again.
    MExpression size;
    MExpression::makeAbs(size, value);
    size.transform(kOrderOpsExpandMode, nullptr);
    if (expressionAtLeast(size, MExpression(m_answerLimit)))
        return true;
    MExpression top;
    MExpression bottom;
    if (!integer && size.isFractionOfConstants() && size.numerator(top) && size.denominator(bottom)) {
        if (expressionAtLeast(bottom, MExpression(4)))
            return true;
        MExpression topSize;
        MExpression::makeAbs(topSize, top);
        topSize.transform(kOrderOpsFactorMode, nullptr);
        if (expressionAtLeast(topSize, MExpression(m_numeratorLimit)))
            return true;
    }
    return false;
}
