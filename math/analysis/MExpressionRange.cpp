// Values of a general solution (an angle plus a multiple of the period, with one integer
// parameter) inside a range, found by trying the parameter values the range allows.
#include "core/util/NumericUtils.h"
#include "math/tree/MExpression.h"
#include "math/objects/MSolutionSet.h"

#include <algorithm>
#include <cmath>

namespace {

// A range needs far fewer parameter values than this; a slope too small for the range
// would otherwise make the search run for ages.
constexpr double kMaxParameterValues = 10000;

} // namespace

bool MExpression::integerValuesInRange(
    double low, bool lowClosed, double high, bool highClosed, MSolutionSet& out) const
{
    const int variables = countVariables(true, true);
    if (variables >= 2)
        return false;
    out.clear();
    if (variables == 0) {
        double v = 0;
        if (!evaluate(v, 0, 0) || !inInterval(v, low, lowClosed, high, highClosed))
            return false;
        out.add(*this, 1);
        return true;
    }

    // The value at parameter 0 is the constant part of the family.
    double c0 = 0, atOne = 0;
    if (!evaluateAt(0.0, c0, 0) || !evaluateAt(1.0, atOne, 0))
        return false;
    const double m = atOne - c0;
    if (nearlyEqual(m, 0.0, 4))
        return false;
    const double t1 = (low - c0) / m;
    const double t2 = (high - c0) / m;
    const double first = std::floor(std::min(t1, t2));
    const double last = std::ceil(std::max(t1, t2));
    if (!std::isfinite(first) || !std::isfinite(last) || last - first > kMaxParameterValues || first < -2147483648.0
        || last > 2147483647.0)
        return false;

    for (int i = floorToInt(first), end = ceilToInt(last); i <= end; ++i) {
        MExpression v;
        substituteSingleVariable(v, MExpression(i));
        // The family's member written as a number, not as the sum it was substituted into.
        v.transform(600, nullptr);
        double value = 0;
        if (v.evaluate(value, 0, 0) && inInterval(value, low, lowClosed, high, highClosed))
            out.add(v, 1);
        if (i == end)
            break;
    }
    return true;
}
