// Exact angles come from the exact-value tables, so special values give π/6 rather than
// 0.5235...; any other value falls back to the numeric inverse.
#include "math/rewrite/TrigGeneralSolutions.h"

#include "core/util/NumericUtils.h"
#include "math/tree/MExpression.h"
#include "math/numbers/MNumber.h"
#include "math/objects/MSolutionSet.h"
#include "math/numbers/MTerm.h"
#include "math/rewrite/TrigExactValues.h"

#include <utility>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr unsigned char kPiSymbol = 1;

// A whole angle in radians goes through radiansExpression and stays exact, so 30 gives pi/6; an
// angle that is not whole becomes a decimal number of radians. In degrees the number itself is the
// leaf.
MExpression angleExpression(double degrees, bool inDegrees)
{
    if (inDegrees)
        return MExpression(MNumber(degrees, 0));
    if (isNearlyInteger(degrees, 400))
        return radiansExpression(degrees);
    return MExpression(MNumber(degrees * kPi / 180.0, 0));
}

// A zero angle is dropped, so sin x = 0 gives 180·n and not 0 + 180·n.
MExpression withPeriod(const MExpression& angle, const MExpression& period, bool angleIsZero)
{
    if (angleIsZero)
        return period;
    MExpression out;
    return MExpression::makeSum(angle, out, period);
}

} // namespace

bool trigGeneralSolutionFamilies(
    int kind, MExpression value, std::vector<MExpression>& families, bool degrees, char parameter, bool* error)
{
    if (error)
        *error = false;
    double alpha = 0;
    bool lookupError = false;
    // The exact tables are asked first; the numeric inverse runs only when they have no entry. A
    // lookup error ends here, without a numeric attempt.
    if (!exactInverseTrigAngle(kind, alpha, value, &lookupError)) {
        if (lookupError) {
            if (error)
                *error = true;
            return false;
        }
        int evalError = 0;
        if (!inverseTrigDegrees(kind, alpha, MExpression(value), &evalError)) {
            if (evalError && error)
                *error = true;
            return false;
        }
    }
    families.clear();
    // The second solution within a turn: sine and cosecant repeat at 180 - alpha, cosine and
    // secant at -alpha. For sin x = 1/2, alpha 30 gives beta 150. Tangent and cotangent keep beta
    // equal to alpha.
    double beta = alpha;
    if (kind == 0 || kind == 3)
        beta = 180.0 - alpha;
    else if (kind == 1 || kind == 4)
        beta = -alpha;
    double o = normalizeDegrees(alpha);
    double r = normalizeDegrees(beta);
    if (o > r)
        std::swap(o, r);

    const MExpression oExpr = angleExpression(o, degrees);
    const MExpression rExpr = angleExpression(r, degrees);
    MExpression half = degrees ? MExpression(180) : MExpression(MTerm(kPiSymbol, 1, 1));
    // full has to copy half while that is still the bare period; after the loop below it would
    // carry the parameter letter as well.
    MExpression full;
    if (degrees)
        full = MExpression(360);
    else
        MExpression::makeProduct(MExpression(2), full, half);
    const MExpression n(MTerm(parameter, 1));
    for (MExpression* period : { &half, &full }) {
        period->appendFactor(n);
        period->transform(600, nullptr);
    }

    const bool oZero = nearlyEqual(o, 0, 4);
    const bool rZero = nearlyEqual(r, 0, 4);
    switch (kind) {
    case 2:
    case 5:
        families.push_back(withPeriod(oExpr, half, oZero));
        break;
    case 0:
    case 1:
    case 3:
    case 4:
        // Coinciding angles would list one family twice: sin x = 1 gives 90 for both.
        if (nearlyEqual(o, r, 4)) {
            families.push_back(withPeriod(oExpr, full, oZero));
        } else if (nearlyEqual(r - o, 180, 4)) {
            // Angles half a turn apart merge: cos x = 0 has 90 and -90, both covered by 90 +
            // 180·n.
            families.push_back(withPeriod(oExpr, half, oZero));
        } else {
            families.push_back(withPeriod(oExpr, full, oZero));
            families.push_back(withPeriod(rExpr, full, rZero));
        }
        break;
    default:
        break;
    }
    return true;
}

bool trigGeneralSolutions(
    int kind, const MExpression& value, MSolutionSet& set, bool degrees, char parameter, bool* error)
{
    // Collected aside first, so a failure returns before set is cleared.
    std::vector<MExpression> families;
    if (!trigGeneralSolutionFamilies(kind, value, families, degrees, parameter, error))
        return false;
    set.clear();
    for (const MExpression& family : families)
        set.add(family, 1);
    return true;
}
