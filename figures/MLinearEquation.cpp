#include "figures/MLinearEquation.h"

#include "core/CArchive.h"
#include "core/IntegerUtils.h"
#include "core/MException.h"

ZV_IMPLEMENT_SERIAL(MLinearEquation, "CObject", 1)

namespace {

constexpr int kLinearEquationSchema = 1;

// -2^31 has no positive counterpart; it stays as it is, as two's complement gives it.
qint32 negated(qint32 v)
{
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

MLinearEquation::~MLinearEquation() = default;

void MLinearEquation::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kLinearEquationSchema << a << b << c;
        return;
    }
    int schema = 0;
    ar >> schema;
    if (schema > kLinearEquationSchema)
        throwLoadingFutureVersion();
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
    if (a < 0) {
        a = negated(a);
        b = negated(b);
        c = negated(c);
    }
}
