// The values are built from integers and square roots and then simplified, so that they
// print the way a textbook writes them and compare equal to the forms other rules make.
#include "math/rewrite/TrigExactValues.h"

#include "core/util/NumericUtils.h"
#include "math/tree/ExpressionValues.h"
#include "math/tree/MExpression.h"
#include "math/numbers/MNumber.h"
#include "math/numbers/MTerm.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {

using namespace exprval;

// Absolute, in degrees. It serves both the quadrant angles and the 30°, 45° and 60° reference
// angles.
constexpr double kQuadrantTolerance = 1e-12;
constexpr unsigned char kPiSymbol = 1;

// The order is fixed by the code below: the values index the rows of every table here, and kind -
// Csc turns a reciprocal function into the one it inverts (Csc to Sin, Sec to Cos, Cot to Tan).
enum Fn
{
    Sin = 0,
    Cos,
    Tan,
    Csc,
    Sec,
    Cot
};

// Used as it stands, without going through finish, so the quotient by 0 reaches the caller as a
// value and not as a failure.
MExpression undefinedValue()
{
    return MExpression("1/0");
}

MExpression num(int n)
{
    return MExpression(n);
}

MExpression sqrtOf(int n)
{
    return squareRoot(num(n));
}

// Takes the value by copy, so transform rewrites the copy and out is assigned only once the
// simplified form is ready.
void finish(MExpression& out, MExpression value)
{
    value.transform(600, nullptr);
    out = value;
}

// The building blocks of the 15° and 22.5° tables.
MExpression sqrt6PlusSqrt2()
{
    return sum(sqrtOf(6), sqrtOf(2));
}
MExpression sqrt6MinusSqrt2()
{
    return difference(sqrtOf(6), sqrtOf(2));
}
MExpression sqrt2MinusSqrt6()
{
    return difference(sqrtOf(2), sqrtOf(6));
}
MExpression minusSqrt6MinusSqrt2()
{
    return difference(negation(sqrtOf(6)), sqrtOf(2));
}
// The same number as minusSqrt6MinusSqrt2 with the terms in the other order. The csc and sec rows
// use this one, the sin and cos rows the other.
MExpression minusSqrt2MinusSqrt6()
{
    return difference(negation(sqrtOf(2)), sqrtOf(6));
}
MExpression twoPlusSqrt3()
{
    return sum(num(2), sqrtOf(3));
}
MExpression twoMinusSqrt3()
{
    return difference(num(2), sqrtOf(3));
}
MExpression sqrt3MinusTwo()
{
    return difference(sqrtOf(3), num(2));
}
MExpression minusTwoMinusSqrt3()
{
    return difference(num(-2), sqrtOf(3));
}
// Equal in value to sqrt3MinusTwo, again with the terms swapped: the cot row uses this form and
// the tan row the other.
MExpression minusTwoPlusSqrt3()
{
    return sum(num(-2), sqrtOf(3));
}
MExpression over4(const MExpression& a)
{
    return quotient(a, num(4));
}
// √(a ± b√2)
MExpression nestedRoot(int a, int sign, int b)
{
    // A factor of 1 is left out so that the root does not start with a product 1·√2. With a = 3,
    // sign = -1, b = 2 the result is √(3 - 2√2), which is tan 22.5°.
    MExpression inner = b == 1 ? sqrtOf(2) : product(num(b), sqrtOf(2));
    return squareRoot(sign > 0 ? sum(num(a), inner) : difference(num(a), inner));
}
// ±√(2 ± √2)/2
MExpression halfNested(int outerSign, int innerSign)
{
    MExpression root = nestedRoot(2, innerSign, 1);
    return quotient(outerSign > 0 ? root : negation(root), num(2));
}
MExpression withSign(int sign, const MExpression& a)
{
    return sign > 0 ? a : negation(a);
}

} // namespace

// Handles the odd multiples of 15° that are not multiples of 45°. False means that the kind or
// angle is not in the table, and out is then left as it was.
bool exactTrigValue15(int kind, double degrees, MExpression& out)
{
    if (kind < Sin || kind > Cot || !isNearlyInteger(degrees, 400))
        return false;
    // Rounding before and after normalising gives an exact int to compare with the angle list,
    // whatever small error the double carried.
    const int c = roundToInt(normalizeDegrees(double(roundToInt(degrees))));
    static const int angles[] = { 15, 75, 105, 165, 195, 255, 285, 345 };
    int column = -1;
    for (int i = 0; i < 8; ++i) {
        if (angles[i] == c)
            column = i;
    }
    if (column < 0)
        return false;
    using Builder = MExpression (*)();
    // One row per function, one column per angle.
    static const Builder sinRow[] = { sqrt6MinusSqrt2, sqrt6PlusSqrt2, sqrt6PlusSqrt2, sqrt6MinusSqrt2, sqrt2MinusSqrt6,
        minusSqrt6MinusSqrt2, minusSqrt6MinusSqrt2, sqrt2MinusSqrt6 };
    static const Builder cosRow[] = { sqrt6PlusSqrt2, sqrt6MinusSqrt2, sqrt2MinusSqrt6, minusSqrt6MinusSqrt2,
        minusSqrt6MinusSqrt2, sqrt2MinusSqrt6, sqrt6MinusSqrt2, sqrt6PlusSqrt2 };
    static const Builder tanRow[] = { twoMinusSqrt3, twoPlusSqrt3, minusTwoMinusSqrt3, sqrt3MinusTwo, twoMinusSqrt3,
        twoPlusSqrt3, minusTwoMinusSqrt3, sqrt3MinusTwo };
    // These rows need no denominator, as 4/(√6 - √2) = √6 + √2. That is why csc 15° uses the
    // builder that sin 75° uses.
    static const Builder cscRow[] = { sqrt6PlusSqrt2, sqrt6MinusSqrt2, sqrt6MinusSqrt2, sqrt6PlusSqrt2,
        minusSqrt2MinusSqrt6, sqrt2MinusSqrt6, sqrt2MinusSqrt6, minusSqrt2MinusSqrt6 };
    static const Builder secRow[] = { sqrt6MinusSqrt2, sqrt6PlusSqrt2, minusSqrt2MinusSqrt6, sqrt2MinusSqrt6,
        sqrt2MinusSqrt6, minusSqrt2MinusSqrt6, sqrt6PlusSqrt2, sqrt6MinusSqrt2 };
    static const Builder cotRow[] = { twoPlusSqrt3, twoMinusSqrt3, minusTwoPlusSqrt3, minusTwoMinusSqrt3, twoPlusSqrt3,
        twoMinusSqrt3, minusTwoPlusSqrt3, minusTwoMinusSqrt3 };
    static const Builder* const rows[] = { sinRow, cosRow, tanRow, cscRow, secRow, cotRow };
    // Only the chosen builder runs. The check on kind at the top and the one on column keep both
    // indices inside the tables. For sin 105° the column is 2, which builds √6 + √2 and, after the
    // division below, (√6 + √2)/4.
    MExpression value = rows[kind][column]();
    if (kind == Sin || kind == Cos)
        value = over4(value);
    finish(out, value);
    return true;
}

// Handles the odd multiples of 22.5°. It selects two signs from a table and puts them into one of
// three nested root shapes, depending on the function. As with the 15° table, out is written only
// on success.
bool exactTrigValue22_5(int kind, double degrees, MExpression& out)
{
    if (kind < Sin || kind > Cot)
        return false;
    const double e = normalizeDegrees(degrees);
    // Counts 45° steps from 22.5°: 112.5° gives 2, while 30° gives a fraction and is turned away.
    const double steps = (e - 22.5) / 45.0;
    if (!isNearlyInteger(e - 22.5, 400) || !isNearlyInteger(steps, 400))
        return false;
    int column = -1;
    // Finds the column by comparing with each angle again, so a value that passed the looser
    // integer checks must still agree closely with a listed angle.
    for (int i = 0; i < 8; ++i) {
        if (nearlyEqual(e, 22.5 + 45.0 * i, 4))
            column = i;
    }
    if (column < 0)
        return false;
    // Signs and inner signs per angle: sin and cos are ±√(2 ± √2)/2; tan and cot are
    // ±√(3 ± 2√2); csc and sec are ±√(4 ± 2√2).
    struct Entry
    {
        int outer;
        int inner;
    };
    static const Entry table[6][8] = {
        { { 1, -1 }, { 1, 1 }, { 1, 1 }, { 1, -1 }, { -1, -1 }, { -1, 1 }, { -1, 1 }, { -1, -1 } },
        { { 1, 1 }, { 1, -1 }, { -1, -1 }, { -1, 1 }, { -1, 1 }, { -1, -1 }, { 1, -1 }, { 1, 1 } },
        { { 1, -1 }, { 1, 1 }, { -1, 1 }, { -1, -1 }, { 1, -1 }, { 1, 1 }, { -1, 1 }, { -1, -1 } },
        { { 1, 1 }, { 1, -1 }, { 1, -1 }, { 1, 1 }, { -1, 1 }, { -1, -1 }, { -1, -1 }, { -1, 1 } },
        { { 1, -1 }, { 1, 1 }, { -1, 1 }, { -1, -1 }, { -1, -1 }, { -1, 1 }, { 1, 1 }, { 1, -1 } },
        { { 1, 1 }, { 1, -1 }, { -1, -1 }, { -1, 1 }, { 1, 1 }, { 1, -1 }, { -1, -1 }, { -1, 1 } },
    };
    // For example cos 112.5° has the entry { -1, -1 }, giving -√(2 - √2)/2, and tan 112.5° has {
    // -1, 1 }, giving -√(3 + 2√2).
    const Entry entry = table[kind][column];
    MExpression value;
    if (kind == Sin || kind == Cos)
        value = halfNested(entry.outer, entry.inner);
    else if (kind == Tan || kind == Cot)
        value = withSign(entry.outer, nestedRoot(3, entry.inner, 2));
    else
        value = withSign(entry.outer, nestedRoot(4, entry.inner, 2));
    finish(out, value);
    return true;
}

// Tries the two special tables first, then the quadrant angles, then builds the other functions
// from sin and cos, and last reads sin and cos off the reference angle. When no step knows the
// angle it returns false and leaves out unchanged. An undefined value such as tan 90° counts as
// known and returns true.
bool exactTrigValue(int kind, MExpression& out, double angle, bool inDegrees)
{
    if (kind < Sin || kind > Cot)
        return false;
    if (!inDegrees)
        angle = radiansToDegrees(angle);
    if (exactTrigValue15(kind, angle, out) || exactTrigValue22_5(kind, angle, out))
        return true;
    const double e = normalizeDegrees(angle);
    // Quadrant angles: rows 0°, 90°, 180°, 270°; 2 marks the undefined value.
    static const int quadrantTable[4][6] = {
        { 0, 1, 0, 2, 1, 2 },
        { 1, 0, 2, 1, 2, 0 },
        { 0, -1, 0, 2, -1, 2 },
        { -1, 0, 2, -1, 2, 0 },
    };
    for (int q = 0; q < 4; ++q) {
        // The values in the table are otherwise -1, 0 and 1, so 2 is free to act as the mark. This
        // step must come before the quotients below, since it takes out the angles where sin or
        // cos is 0 and a denominator would vanish.
        if (std::fabs(e - 90.0 * q) < kQuadrantTolerance) {
            const int v = quadrantTable[q][kind];
            out = v == 2 ? undefinedValue() : num(v);
            return true;
        }
    }
    // Tan is sin over cos, and the other three are 1 over their partner. The recursion ends
    // because cot goes to tan, and tan goes to sin and cos, which do not enter this branch. The
    // angle passed on is already in degrees, hence the true. For tan 30° the quotient is
    // (1/2)/(√3/2).
    if (kind != Sin && kind != Cos) {
        MExpression top, bottom;
        if (kind == Tan) {
            if (!exactTrigValue(Sin, top, e, true) || !exactTrigValue(Cos, bottom, e, true))
                return false;
        } else {
            top = num(1);
            if (!exactTrigValue(kind - Csc, bottom, e, true))
                return false;
        }
        finish(out, quotient(top, bottom));
        return true;
    }
    const double r = referenceAngle(e);
    const int q = angleQuadrant(e);
    MExpression value;
    // An angle that came from radians may miss 30 by a rounding step of about 4e-15, well inside
    // the tolerance, so an exact comparison would lose matches that this one keeps.
    auto near = [r](double a) { return std::fabs(r - a) < kQuadrantTolerance; };
    const MExpression half = quotient(num(1), num(2));
    const MExpression root2Half = quotient(sqrtOf(2), num(2));
    const MExpression root3Half = quotient(sqrtOf(3), num(2));
    if (near(30))
        value = kind == Sin ? half : root3Half;
    else if (near(45))
        value = root2Half;
    else if (near(60))
        value = kind == Sin ? root3Half : half;
    else
        return false;
    // The reference angle gives only the size of the value, so the quadrant supplies the sign: sin
    // is negative in the third and fourth, cos in the second and third. Thus cos 150° has
    // reference angle 30° and becomes -√3/2.
    const bool negative = kind == Sin ? (q == 3 || q == 4) : (q == 2 || q == 3);
    finish(out, negative ? negation(value) : value);
    return true;
}

namespace {

// Holds a builder instead of a finished expression, so each lookup makes a fresh value.
// std::function is needed because the lambdas stored here have different types and some carry
// captures.
struct InverseEntry
{
    std::function<MExpression()> value;
    double degrees;
};

const std::vector<InverseEntry>& inverseTable(int kind)
{
    // -v/d is the negation of v, divided by d, as the forward tables build it.
    auto q = [](MExpression a, int d) { return quotient(a, num(d)); };
    // The builders capture q by value. They are copied into the static table and called after this
    // function has returned, so a capture by reference would dangle.
    auto half = [q] { return q(num(1), 2); };
    auto minusHalf = [q] { return q(negation(num(1)), 2); };
    auto r2h = [q] { return q(sqrtOf(2), 2); };
    auto mr2h = [q] { return q(negation(sqrtOf(2)), 2); };
    auto r3h = [q] { return q(sqrtOf(3), 2); };
    auto mr3h = [q] { return q(negation(sqrtOf(3)), 2); };
    // √3/3 stands for 1/√3, and 2√3/3 further down for 2/√3, both with the root moved out of the
    // denominator.
    auto r3t = [q] { return q(sqrtOf(3), 3); };
    auto mr3t = [q] { return q(negation(sqrtOf(3)), 3); };
    auto tr3t = [q] { return q(product(num(2), sqrtOf(3)), 3); };
    auto mtr3t = [q] { return q(negation(product(num(2), sqrtOf(3))), 3); };
    auto n = [](int v) { return [v] { return num(v); }; };
    auto r2 = [] { return sqrtOf(2); };
    auto mr2 = [] { return negation(sqrtOf(2)); };
    auto r3 = [] { return sqrtOf(3); };
    auto mr3 = [] { return negation(sqrtOf(3)); };
    // Filled once, on the first call, with one row per function in the order of Fn. Negative
    // values of sin, tan and csc map to negative angles, and those of cos, sec and cot to angles
    // between 90° and 180°, so -1/2 gives -30 in the first row but 120 in the second.
    static const std::vector<InverseEntry> tables[6] = {
        { { n(0), 0 }, { half, 30 }, { r2h, 45 }, { r3h, 60 }, { n(1), 90 }, { minusHalf, -30 }, { mr2h, -45 },
            { mr3h, -60 }, { n(-1), -90 } },
        { { n(1), 0 }, { r3h, 30 }, { r2h, 45 }, { half, 60 }, { n(0), 90 }, { minusHalf, 120 }, { mr2h, 135 },
            { mr3h, 150 }, { n(-1), 180 } },
        { { mr3, -60 }, { n(-1), -45 }, { mr3t, -30 }, { n(0), 0 }, { r3t, 30 }, { n(1), 45 }, { r3, 60 } },
        { { n(2), 30 }, { r2, 45 }, { tr3t, 60 }, { n(1), 90 }, { n(-2), -30 }, { mr2, -45 }, { mtr3t, -60 },
            { n(-1), -90 } },
        { { n(1), 0 }, { tr3t, 30 }, { r2, 45 }, { n(2), 60 }, { n(-2), 120 }, { mr2, 135 }, { mtr3t, 150 },
            { n(-1), 180 } },
        { { r3, 30 }, { n(1), 45 }, { r3t, 60 }, { n(0), 90 }, { mr3t, 120 }, { n(-1), 135 }, { mr3, 150 } },
    };
    return tables[kind];
}

} // namespace

// Looks the value up by comparing it with each listed expression. The error flag is raised only
// for an unknown kind; a value that is simply not in the table returns false with the flag down,
// and degrees keeps its old content.
bool exactInverseTrigAngle(int kind, double& degrees, const MExpression& value, bool* error)
{
    if (error)
        *error = false;
    if (kind < Sin || kind > Cot) {
        if (error)
            *error = true;
        return false;
    }
    for (const InverseEntry& entry : inverseTable(kind)) {
        if (MExpression::isEqual(value, entry.value())) {
            degrees = entry.degrees;
            return true;
        }
    }
    return false;
}

// The numeric counterpart of the table lookup, for values that need no exact form. Error 1 means
// that the value could not be evaluated or the kind is unknown. A value outside the function's
// domain returns false with error 0, so callers must look at the result as well as at error.
bool inverseTrigDegrees(int kind, double& degrees, MExpression value, int* error)
{
    if (error)
        *error = 0;
    double v = 0;
    if (!value.evaluate(v, 0, 0)) {
        if (error)
            *error = 1;
        return false;
    }
    // A NaN fails every comparison, so both flags are then false and the four functions that check
    // them refuse it.
    const bool inUnit = v >= -1 && v <= 1;
    const bool outsideUnit = v <= -1 || v >= 1;
    double radians = 0;
    switch (kind) {
    case Sin:
        if (!inUnit)
            return false;
        radians = std::asin(v);
        break;
    case Cos:
        if (!inUnit)
            return false;
        radians = std::acos(v);
        break;
    case Tan:
        radians = std::atan(v);
        break;
    case Csc:
        // Besides keeping the argument of asin within -1 to 1, this check excludes 0 before the
        // division. For v = 2 the result is asin(0.5), which is 30°.
        if (!outsideUnit)
            return false;
        radians = std::asin(1 / v);
        break;
    case Sec:
        if (!outsideUnit)
            return false;
        radians = std::acos(1 / v);
        break;
    case Cot:
        if (nearlyEqual(v, 0, 4))
            return false;
        radians = std::atan(1 / v);
        break;
    default:
        if (error)
            *error = 1;
        return false;
    }
    degrees = radiansToDegrees(radians);
    return true;
}

MExpression radiansExpression(double degrees)
{
    // A nearly whole angle goes in as an integer, so rounding noise in the double does not reach
    // the fraction. For 60 the code builds π·60/180 and leaves the reduction to transform.
    const MExpression angle
        = isNearlyInteger(degrees, 400) ? MExpression(roundToInt(degrees)) : MExpression(MNumber(degrees));
    MExpression pi { MTerm(kPiSymbol, 1, 1) };
    MExpression result = quotient(product(pi, angle), num(180));
    result.transform(600, nullptr);
    return result;
}
