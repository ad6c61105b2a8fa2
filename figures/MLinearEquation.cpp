/*
 * Holds a line as three whole numbers and converts it from and to expressions. A slope and
 * intercept, or three rational constants, are scaled to whole numbers by setFromExpressions and
 * reduced by normalize; slope, yIntercept and toEquation build expressions back from the stored
 * numbers. The make... helpers used here put their result in the second argument, between the
 * operands of a product, sum or quotient.
 */
#include "figures/MLinearEquation.h"

#include "core/model/CArchive.h"
#include "core/util/IntegerUtils.h"
#include "core/model/MException.h"
#include "core/model/ArchiveChecks.h"
#include "math/objects/MBinaryRelation.h"
#include "math/tree/MExpression.h"

ZV_IMPLEMENT_SERIAL(MLinearEquation, "CObject", 1)

namespace {

constexpr int kLinearEquationSchema = 1;

// -2^31 has no positive counterpart; it stays as it is, as two's complement gives it.
qint32 negated(qint32 v)
{
    // Done in unsigned arithmetic, which wraps by definition; negating the lowest signed value
    // directly would be undefined behaviour.
    return static_cast<qint32>(0u - static_cast<quint32>(v));
}

} // namespace

MLinearEquation::MLinearEquation() = default;

MLinearEquation::MLinearEquation(const MLinearEquation& other)
    : CObject()
    , a(other.a)
    , b(other.b)
    , c(other.c)
{
}

MLinearEquation::MLinearEquation(const MExpression& slope, const MExpression& intercept)
{
    MExpression m(slope);
    m.transform(600, nullptr);
    if (m.isValid()) {
        MExpression minusM;
        MExpression::makeNegation(m, minusM);
        // y = m x + k is rewritten as -m x + y = k. Slope 2/3 and intercept 4 are scaled by 3 to
        // -2, 3, 12, and the sign rule makes that 2, -3, -12. If the expressions are refused, the
        // coefficients keep their initial 0.
        setFromExpressions(minusM, MExpression::one(), intercept);
    } else {
        setFromExpressions(MExpression::one(), MExpression::zero(), MExpression::zero());
    }
}

MLinearEquation::~MLinearEquation() = default;

void MLinearEquation::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kLinearEquationSchema << a << b << c;
        return;
    }
    requireArchiveBytes(ar, 4);
    readSchema(ar, kLinearEquationSchema);
    // Twelve bytes are asked for before the first coefficient is read. The values are then taken
    // as stored, without a pass through normalize().
    requireArchiveBytes(ar, 3 * 4);
    ar >> a >> b >> c;
}

void MLinearEquation::getCoefficients(int& outA, int& outB, int& outC) const
{
    outA = a;
    outB = b;
    outC = c;
}

void MLinearEquation::clear()
{
    a = b = c = 0;
}

void MLinearEquation::normalize()
{
    int g;
    // The cases keep zeros out of gcd: 0, 4, 6 uses gcd(4, 6) = 2 and becomes 0, 2, 3. With all
    // three zero g is 0, and the test below prevents a division by it.
    if (a == 0 && c == 0)
        g = b;
    else if (b == 0 && c == 0)
        g = a;
    else if (a == 0)
        g = gcd(b, c);
    else if (b == 0)
        g = gcd(a, c);
    else if (c == 0)
        g = gcd(a, b);
    else
        g = gcd(a, gcd(b, c));
    if (g > 1) {
        a /= g;
        b /= g;
        c /= g;
    }
    // All three change sign together, so the equation still describes the same line.
    if (a < 0) {
        a = negated(a);
        b = negated(b);
        c = negated(c);
    }
}

void MLinearEquation::setFromExpressions(const MExpression& ea, const MExpression& eb, const MExpression& ec)
{
    MExpression e[3] = { ea, eb, ec };
    for (const MExpression& x : e) {
        if (x.countVariables(false, true) != 0 || !x.isRational(true))
            return;
    }
    // The product of the denominators, not their least common multiple; normalize() removes the
    // excess. For 1/2, 1/4 and 3 the multiplier is 8, giving 4, 2, 24 and finally 2, 1, 12.
    MExpression multiplier(1);
    for (MExpression& x : e) {
        x.transform(600, nullptr);
        MExpression denominator;
        if (x.denominator(denominator))
            multiplier.appendFactor(denominator);
    }
    multiplier.transform(600, nullptr);
    int values[3] = { 0, 0, 0 };
    for (int i = 0; i < 3; ++i) {
        MExpression scaled;
        MExpression::makeProduct(e[i], scaled, multiplier);
        scaled.transform(600, nullptr);
        // A coefficient that does not come out whole (a decimal that is no fraction) leaves
        // the line as it was rather than half changed.
        if (!scaled.asInteger(values[i]))
            return;
    }
    a = values[0];
    b = values[1];
    c = values[2];
    normalize();
}

MExpression MLinearEquation::slope() const
{
    MExpression minusA, quotient;
    MExpression::makeNegation(MExpression(int(a)), minusA);
    MExpression::makeQuotient(minusA, quotient, MExpression(int(b)));
    quotient.transform(600, nullptr);
    return quotient;
}

MExpression MLinearEquation::yIntercept() const
{
    MExpression quotient;
    MExpression::makeQuotient(MExpression(int(c)), quotient, MExpression(int(b)));
    quotient.transform(600, nullptr);
    return quotient;
}

MEquation MLinearEquation::toEquation(const MExpression* xReplacement) const
{
    const MExpression x = xReplacement ? *xReplacement : MExpression("x");
    if (b == 0) {
        // A vertical line has no slope; a x = c says the same without dividing by a.
        MExpression ax;
        if (a == 1)
            ax = x;
        else
            MExpression::makeProduct(MExpression(int(a)), ax, x);
        return MEquation(ax, MExpression(int(c)));
    }
    const MExpression m = slope();
    const MExpression k = yIntercept();
    const MExpression y("y");
    if (MExpression::isEqual(m, MExpression::zero()))
        return MEquation(y, k);
    MExpression mx;
    MExpression::makeProduct(m, mx, x);
    if (MExpression::isEqual(k, MExpression::zero()))
        return MEquation(y, mx);
    MExpression sum;
    MExpression::makeSum(mx, sum, k);
    return MEquation(y, sum);
}
