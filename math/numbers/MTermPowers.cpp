// Power relations between terms, used by the root derivative and by logarithms in a base.
#include "core/util/NumericUtils.h"
#include "math/numbers/MTerm.h"
#include "math/numbers/MVariableFactor.h"

#include <cmath>

bool MTerm::takeExponent(int& exponent)
{
    MTerm scratch;
    const MTerm& t = normalizedView(scratch);
    if (!(t.m_number == MNumber::one()) || t.m_variables.count() != 1)
        return false;
    const MVariableFactor& factor = t.m_variables[0];
    if (factor.exponent == 1)
        return false;
    exponent = factor.exponent;
    const char symbol = factor.symbol;
    *this = t;
    m_variables.setExponent(symbol, 1);
    changed(NotNormalized);
    return true;
}

bool MTerm::powerRelation(const MTerm& base, MNumber& k) const
{
    MTerm sa;
    MTerm sb;
    const MTerm& a = normalizedView(sa);
    const MTerm& b = base.normalizedView(sb);
    if (a.m_number.isImaginary() || b.m_number.isImaginary() || a.m_variables.count() != b.m_variables.count())
        return false;
    MNumber ratio(1);
    for (int i = 0; i < b.m_variables.count(); ++i) {
        const MVariableFactor& factor = b.m_variables[i];
        const int mine = a.exponentOf(factor.symbol);
        if (mine == 0 || factor.exponent == 0)
            return false;
        const MNumber r(mine, factor.exponent, 0, 0);
        if (i == 0)
            ratio = r;
        else if (!(r == ratio))
            return false;
    }
    const bool aUnit = a.m_number == MNumber::one();
    const bool bUnit = b.m_number == MNumber::one();
    if (aUnit != bUnit)
        return false;
    if (!aUnit) {
        const double logs = std::log(a.m_number.toDouble()) / std::log(b.m_number.toDouble());
        if (!nearlyEqual(logs, ratio.toDouble()))
            return false;
    }
    k = ratio;
    return true;
}
