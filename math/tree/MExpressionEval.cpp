#include "core/util/IntegerUtils.h"
#include "core/util/NumericUtils.h"
#include "math/numbers/CountingNumbers.h"
#include "math/numbers/MNumber.h"
#include "math/numbers/MTerm.h"
#include "math/numbers/MVariableList.h"
#include "math/tree/MExpression.h"
#include "math/tree/RationalConstant.h"
#include "math/tree/MExpressionKinds.h"
#include "math/numbers/MVariableFactor.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

bool nearZero(double x)
{
    return nearlyEqual(x, 0.0, 4);
}

bool nearOne(double x)
{
    return nearlyEqual(x, 1.0, 4);
}

// The whole number a value stands for, when it is one within tolerance.
bool asWhole(double x, int& n)
{
    if (!isNearlyInteger(x, 400))
        return false;
    n = roundToInt(x);
    return true;
}

double power(double b, double e)
{
    if (nearOne(e))
        return b;
    if (e < 0) {
        b = 1.0 / b;
        e = -e;
    }
    int p = 0, q = 0;
    if (b < 0 && doubleToFraction(e, p, q) && q % 2 != 0 && q >= 3 && q <= 99) {
        const double c = std::pow(-b, 1.0 / q);
        return std::pow(-c, p);
    }
    return std::pow(b, e);
}

// Whether a whole number is odd, read from its exact leaf where it has one: a double past 2^53
// no longer tells.
bool isOddWhole(const MExpression& e, double value)
{
    if (e.kind == MExpression::Leaf && e.term.variables().count() == 0) {
        MNumber exact = e.term.coefficient();
        qint64 whole = 0;
        if (exact.toInteger(whole))
            return whole % 2 != 0;
    }
    return std::fmod(value, 2.0) != 0;
}

// Whether the exponent is an exact fraction of odd denominator that is no integer, or a sum
// of exact fractions of odd denominators; `odd` tells whether the numerator of the whole is.
bool oddDenominatorExponent(const MExpression& e, bool& odd)
{
    const auto part = [](const MExpression& term, bool& oddNumerator) {
        MNumber value;
        __int128 p = 0, q = 1;
        if (!rationalConstant(term, value) || !value.exactValue(p, q) || q % 2 == 0)
            return false;
        oddNumerator = p % 2 != 0;
        return q != 1;
    };
    if (e.kind != MExpression::Sum)
        return part(e, odd);
    odd = false;
    bool anyFraction = false;
    for (const MExpression* c : e.children) {
        bool oddPart = false;
        MNumber value;
        if (!rationalConstant(*c, value))
            return false;
        anyFraction = part(*c, oddPart) || anyFraction;
        __int128 p = 0, q = 1;
        if (!value.exactValue(p, q) || q % 2 == 0)
            return false;
        odd = odd != oddPart;
    }
    return anyFraction;
}

} // namespace

bool MExpression::evaluate(double& out, char variable, double value) const
{
    double result = 0;
    // A value that is not finite is no value: callers read success as "this number exists".
    if (!evaluateNode(result, variable, value) || !std::isfinite(result))
        return false;
    out = result;
    return true;
}

bool MExpression::evaluateNode(double& out, char variable, double value) const
{
    double arg[2] = { 0, 0 };
    const bool degrees = angleUnit == Degrees;
    auto childValue = [&](int i, double& v) { return childAt(i) && childAt(i)->evaluate(v, variable, value); };
    auto unary = [&]() { return childCount() >= 1 && childValue(0, arg[0]); };
    auto binary = [&]() { return childCount() >= 2 && childValue(0, arg[0]) && childValue(1, arg[1]); };
    auto angleIn = [&](double a) { return degrees ? a * kPi / 180.0 : a; };
    auto angleOut = [&](double a) { return degrees ? radiansToDegrees(a) : a; };

    switch (kind) {
    case Sum: {
        double sum = 0, v = 0;
        for (int i = 0; i < childCount(); ++i) {
            if (!childValue(i, v))
                return false;
            sum += v;
        }
        out = sum;
        return true;
    }
    case Product: {
        double product = 1, v = 0;
        for (int i = 0; i < childCount(); ++i) {
            if (!childValue(i, v))
                return false;
            product *= v;
        }
        out = product;
        return true;
    }
    case Quotient:
        if (!binary() || nearZero(arg[1]))
            return false;
        out = arg[0] / arg[1];
        return true;
    case Power: {
        if (!binary())
            return false;
        if (nearZero(arg[0]) && (nearZero(arg[1]) || arg[1] < 0))
            return false;
        // An exact exponent p/q of odd q has a real value at a negative base, as the q-th root
        // of the p-th power has, however large q is: its double no longer tells q. A sum of
        // such fractions (kept apart where their sum passes the number's parts) has an odd
        // common denominator, and its numerator's parity is that of the sum of theirs.
        bool odd = false;
        if (arg[0] < 0 && oddDenominatorExponent(*childAt(1), odd)) {
            const double magnitude = std::pow(-arg[0], arg[1]);
            out = odd ? -magnitude : magnitude;
            return true;
        }
        out = power(arg[0], arg[1]);
        return true;
    }
    case Leaf:
        return term.evaluateLeaf(out, variable, value);
    case Abs:
        if (!unary())
            return false;
        out = std::fabs(arg[0]);
        return true;
    case Root: {
        if (childCount() < 2 || !childValue(0, arg[0]))
            return false;
        const double n = arg[0];
        if (nearZero(n) || n < 0)
            return false;
        int m = 0;
        if (!asWhole(n, m))
            m = 0;
        // A power under the root whose own value passes the range of a double is taken as one
        // power: x^2089 under the 2520th root is a moderate number though x^2089 is not.
        const MExpression& radicand = *childAt(1);
        const bool plainRadicand = childValue(1, arg[1]) && std::isnormal(arg[1]);
        // The exponent may pass the int range (x^(p/q) with p, q near 2^63 is written so).
        double b = 0, k = 0;
        bool onePower = false;
        if (radicand.kind == Power && radicand.childCount() == 2)
            onePower = radicand.childAt(0)->evaluate(b, variable, value)
                && radicand.childAt(1)->evaluate(k, variable, value) && std::isfinite(k) && std::floor(k) == k;
        else if (radicand.kind == Leaf && radicand.term.variables().count() == 1 && variable != 0) {
            const MVariableFactor& f = radicand.term.variables()[0];
            onePower = !f.attached && f.symbol == variable && radicand.term.coefficient() == MNumber::one()
                && !radicand.term.isImaginary();
            b = value;
            k = f.exponent;
        }
        if (!plainRadicand && onePower && !nearZero(b)) {
            const bool negative = b < 0
                && (radicand.kind == Power ? isOddWhole(*radicand.childAt(1), k) : std::fmod(k, 2.0) != 0);
            if (negative && !(std::floor(n) == n && isOddWhole(*childAt(0), n)))
                return false;
            const double magnitude = std::pow(std::fabs(b), k / n);
            out = negative ? -magnitude : magnitude;
            return std::isfinite(out);
        }
        if (!plainRadicand && !childValue(1, arg[1]))
            return false;
        const double r = arg[1];
        if (r < 0) {
            if (m % 2 == 0)
                return false;
            out = -std::pow(-r, 1.0 / n);
            return true;
        }
        out = std::pow(r, 1.0 / n);
        return true;
    }
    case Log:
        if (!binary() || arg[0] <= 0 || nearOne(arg[0]) || arg[1] <= 0)
            return false;
        out = std::log(arg[1]) / std::log(arg[0]);
        return true;
    case Sin:
    case Cos:
    case Tan:
    case Sec:
    case Csc:
    case Cot: {
        if (!unary())
            return false;
        const double a = angleIn(arg[0]);
        const double s = std::sin(a), c = std::cos(a);
        if ((kind == Tan || kind == Sec) && nearZero(c))
            return false;
        if ((kind == Csc || kind == Cot) && nearZero(s))
            return false;
        switch (kind) {
        case Sin:
            out = s;
            break;
        case Cos:
            out = c;
            break;
        case Tan:
            out = std::tan(a);
            break;
        case Sec:
            out = 1.0 / c;
            break;
        case Csc:
            out = 1.0 / s;
            break;
        default:
            out = c / s;
            break;
        }
        return true;
    }
    case Asin:
    case Acos:
        if (!unary() || arg[0] > 1 || arg[0] < -1)
            return false;
        out = angleOut(kind == Asin ? std::asin(arg[0]) : std::acos(arg[0]));
        return true;
    case Atan:
        if (!unary())
            return false;
        out = angleOut(std::atan(arg[0]));
        return true;
    case Asec:
    case Acsc:
        if (!unary() || (arg[0] > -1 && arg[0] < 1))
            return false;
        out = angleOut(kind == Asec ? std::acos(1.0 / arg[0]) : std::asin(1.0 / arg[0]));
        return true;
    case Acot:
        if (!unary())
            return false;
        out = degrees ? 90.0 - radiansToDegrees(std::atan(arg[0])) : kPi / 2 - std::atan(arg[0]);
        return true;
    case Floor: {
        if (!unary())
            return false;
        int n = 0;
        out = asWhole(arg[0], n) ? arg[0] : double(floorToInt(arg[0]));
        return true;
    }
    case Factorial: {
        int n = 0;
        if (!unary() || !asWhole(arg[0], n))
            return false;
        MNumber f;
        if (!factorialNumber(n, f))
            return false;
        out = f.toDouble();
        return true;
    }
    case Perm:
    case Comb: {
        int n = 0, k = 0;
        if (!binary() || !asWhole(arg[0], n) || !asWhole(arg[1], k))
            return false;
        MNumber r;
        if (!(kind == Perm ? permutationsNumber(n, k, r) : combinationsNumber(n, k, r)))
            return false;
        out = r.toDouble();
        return true;
    }
    default:
        // Limits, compositions, derivatives, embedded objects and illegal nodes have no value;
        // the magnitude of a vector needs the vector objects, which this build does not hold.
        return false;
    }
}

bool MExpression::evaluateAt(double value, double& out, char variable) const
{
    if (variable == 0) {
        const int n = countVariables(true, true);
        if (n >= 2)
            return false;
        if (n == 1) {
            variable = singleVariable();
            if (variable == 0)
                return false;
        }
    }
    return evaluate(out, variable, value);
}
