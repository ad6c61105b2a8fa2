#include "generators/factors-and-expressions/OrderOfOperationsBuilder.h"

#include "core/model/CString.h"
#include <QtCore/QByteArray>
#include <QtCore/QList>
#include "core/util/IntegerUtils.h"
#include "core/util/RandomHelpers.h"
#include "math/tree/MExpression.h"
#include <algorithm>

namespace {

// The expanded normal form: one number, whole or a fraction in lowest terms.
constexpr int kOrderOpsExpandMode = 600;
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

__int128 orderOpsGcd(__int128 a, __int128 b)
{
    a = a < 0 ? -a : a;
    b = b < 0 ? -b : b;
    while (b != 0) {
        const __int128 r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// The fraction in lowest terms with a positive denominator; false for a zero denominator.
bool orderOpsReduce(OrderOpsFraction& f)
{
    if (f.den == 0)
        return false;
    if (f.den < 0) {
        f.num = -f.num;
        f.den = -f.den;
    }
    const __int128 g = orderOpsGcd(f.num, f.den);
    if (g > 1) {
        f.num /= g;
        f.den /= g;
    }
    return true;
}

OrderOpsFraction orderOpsWhole(int n) { return { n, 1 }; }

// a op b for the four operations (a square ignores b); false when there is no value.
bool orderOpsApply(int kind, bool sum, const OrderOpsFraction& a, const OrderOpsFraction& b, OrderOpsFraction& out)
{
    switch (kind) {
    case OrderOfOperationsBuilder::Square: out = { a.num * a.num, a.den * a.den }; break;
    case OrderOfOperationsBuilder::Multiply: out = { a.num * b.num, a.den * b.den }; break;
    case OrderOfOperationsBuilder::Divide: out = { a.num * b.den, a.den * b.num }; break;
    default: out = { a.num * b.den + (sum ? 1 : -1) * b.num * a.den, a.den * b.den }; break;
    }
    return orderOpsReduce(out);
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

MExpression OrderOfOperationsBuilder::buildFlatExpression(
    int operations, bool exponents, bool moreDivision, bool integer, OrderOpsFraction& value)
{
    const Step first = drawFirstOperation(exponents, integer);
    QByteArray text = QByteArray::number(first.left) + orderOpsOperator(first.kind, first.sum)
        + QByteArray::number(first.right);
    // The value by the usual precedence, as the parser reads the text: a square applies to the
    // operand before it, products and quotients make terms, terms are added or taken away.
    OrderOpsFraction sum;
    bool termAdded = true;
    OrderOpsFraction term = orderOpsWhole(first.left);
    bool ok = true;
    const auto place = [&](int kind, bool plus, int operand) {
        const OrderOpsFraction n = orderOpsWhole(operand);
        // A square follows an operand that ends the term so far as a factor (never a divisor:
        // no square follows a division), so it multiplies the term by that operand again.
        if (kind == Square || kind == Multiply || kind == Divide) {
            ok = ok && orderOpsApply(kind == Square ? Multiply : kind, true, term, n, term);
            return;
        }
        ok = ok && orderOpsApply(AddOrSubtract, termAdded, sum, term, sum);
        termAdded = plus;
        term = n;
    };
    int lastOperand = first.right;
    place(first.kind, first.sum, first.kind == Square ? first.left : first.right);
    bool divisionAllowed = moreDivision || first.kind != Divide;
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
        const bool plus = kind != AddOrSubtract || randomChance(50);
        text += orderOpsOperator(kind, plus);
        text += QByteArray::number(operand);
        place(kind, plus, kind == Square ? lastOperand : operand);
        lastOperand = operand;
        lastKind = kind;
        if (!moreDivision && kind == Divide)
            divisionAllowed = false;
    }
    ok = ok && orderOpsApply(AddOrSubtract, termAdded, sum, term, sum);
    value = ok ? sum : OrderOpsFraction { 0, 0 };
    return MExpression(text.constData());
}

bool OrderOfOperationsBuilder::combineWithOperand(
    bool first, int operand, int kind, MExpression& expression, OrderOpsFraction& value)
{
    const MExpression number(operand);
    const OrderOpsFraction n = orderOpsWhole(operand);
    const OrderOpsFraction was = value;
    MExpression joined;
    bool ok = true;
    switch (kind) {
    case Square:
        MExpression::makePower(expression, joined, number);
        ok = orderOpsApply(Square, true, was, n, value);
        break;
    case Divide:
    case Multiply:
        if (first || randomChance(50)) {
            if (kind == Divide)
                MExpression::makeQuotient(number, joined, expression);
            else
                MExpression::makeProduct(number, joined, expression);
            ok = orderOpsApply(kind, true, n, was, value);
        } else {
            if (kind == Divide)
                MExpression::makeQuotient(expression, joined, number);
            else
                MExpression::makeProduct(expression, joined, number);
            ok = orderOpsApply(kind, true, was, n, value);
        }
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
        ok = orderOpsApply(AddOrSubtract, sum, operandFirst ? n : was, operandFirst ? was : n, value);
        break;
    }
    }
    expression = std::move(joined);
    return ok;
}

MExpression OrderOfOperationsBuilder::buildNestedExpression(
    int operations, bool exponents, bool moreDivision, bool integer, OrderOpsFraction& value)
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
    orderOpsApply(first.kind, first.sum, orderOpsWhole(first.left), orderOpsWhole(first.right), value);
    bool divisionAllowed = moreDivision || first.kind != Divide;
    int lastOperand = first.right;
    int lastKind = first.kind;
    int failures = 0;
    for (int step = 2; step <= operations;) {
        // Squares only of a base above 0.
        const bool squareAllowed = exponents && value.num > 0;
        const int kind = drawKind(lastKind, divisionAllowed, squareAllowed);
        const int operand = kind == Square ? 2 : randomOperandOtherThan(lastOperand);
        MExpression candidate(current);
        OrderOpsFraction candidateValue = value;
        const bool valued = combineWithOperand(step == 2, operand, kind, candidate, candidateValue);
        if (!valued || isValueRejected(integer, false, candidateValue)) {
            if (++failures > kOrderOpsNestedFailures) {
                m_restart = true;
                return current;
            }
            continue;
        }
        current = std::move(candidate);
        value = candidateValue;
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
    MExpression number(expression);
    number.transform(kOrderOpsExpandMode, nullptr);
    // One number: whole, or a quotient of two whole numbers; anything else is no answer.
    OrderOpsFraction value { 0, 0 };
    qint64 whole = 0;
    MExpression top;
    MExpression bottom;
    qint64 n = 0;
    qint64 d = 0;
    if (number.isValid() && number.isInteger() && number.asInteger(whole))
        value = { whole, 1 };
    else if (number.isValid() && number.isFractionOfConstants() && number.numerator(top) && number.denominator(bottom)
        && top.asInteger(n) && bottom.asInteger(d))
        value = { n, d };
    return !orderOpsReduce(value) || isValueRejected(integer, positive, value);
}

bool OrderOfOperationsBuilder::isValueRejected(bool integer, bool positive, const OrderOpsFraction& value) const
{
    if (value.den <= 0 || value.num == 0)
        return true;
    if (positive && value.num < 0)
        return true;
    if (integer && value.den != 1)
        return true;
    const __int128 size = value.num < 0 ? -value.num : value.num;
    if (size >= m_answerLimit * value.den)
        return true;
    // Fractions: halves and thirds with a numerator below the limit of the size of numbers.
    return value.den != 1 && (value.den >= 4 || size >= m_numeratorLimit);
}
