// Limits in canonical form. An absolute value whose sign is fixed near the approached point
// is resolved first, so that one-sided limits of |x|/x and the like become plain quotients;
// then the limit is evaluated by substitution into the canonical form, where common factors
// of a quotient are already cancelled. A value is taken only when the function agrees with
// it just beside the point, so a jump or a pole never passes for a limit.
#include "core/util/NumericUtils.h"
#include "math/tree/MExpression.h"
#include "math/rewrite/MExpressionRules.h"
#include "math/tree/MTransformOptions.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

using namespace exprrules;

namespace {

constexpr unsigned char kInfinitySymbol = 3;
// How far beside the point a one-sided limit looks; the second, closer step catches a sign
// change between the first step and the point.
constexpr double kSideStep = 0.000001;
constexpr double kCloserSideStep = 0.000000001;
// A function value next to the point may differ from the limit by its slope times the step.
constexpr double kAgreement = 0.001;

// The sign (-1 or 1) of the content near the point, 0 when it is not fixed there.
int signNear(const MExpression& content, char symbol, double point, int side)
{
    double atPoint = 0;
    if (content.evaluate(atPoint, symbol, point) && std::fabs(atPoint) > kCloserSideStep)
        return atPoint < 0 ? -1 : 1;
    if (side != -1 && side != 1)
        return 0;
    int sign = 0;
    for (double step : { kSideStep, kCloserSideStep }) {
        double value = 0;
        if (!content.evaluate(value, symbol, point + side * step) || value == 0)
            return 0;
        const int here = value < 0 ? -1 : 1;
        if (sign != 0 && here != sign)
            return 0;
        sign = here;
    }
    return sign;
}

} // namespace

bool MExpression::resolveAbsAt(char symbol, double point, int side)
{
    bool changed = false;
    for (MExpression* c : children)
        changed = c->resolveAbsAt(symbol, point, side) || changed;
    // Every node above a resolved one is simplified again.
    if (changed)
        markChanged();
    if (kind != Abs || childCount() != 1)
        return changed;
    const int sign = signNear(*childAt(0), symbol, point, side);
    if (sign == 0)
        return changed;
    if (sign > 0) {
        replaceByChild(0);
    } else {
        MExpression negated;
        makeNegation(*childAt(0), negated);
        moveFrom(negated);
    }
    markChanged();
    return true;
}

bool MExpression::evaluateLimit(
    const MExpression& expression, char symbol, const MExpression& approached, int side, MExpression& out)
{
    MExpression canonical(expression);
    canonical.transform(600, nullptr);
    if (!canonical.isWellFormed())
        return false;
    MExpression value(canonical);
    value.substitute(symbol, approached);
    value.transform(600, nullptr);
    if (!value.isWellFormed() || value.hasVariableSymbol(symbol))
        return false;
    double limit = 0;
    double point = 0;
    if (value.evaluate(limit, 0, 0) && approached.evaluate(point, 0, 0)) {
        // Elementary functions are continuous where they are defined; the look beside the
        // point guards the rest (a sign read wrongly, a function defined only at the point).
        int seen = 0;
        for (int direction : { -1, 1 }) {
            if (side != 0 && direction != side)
                continue;
            double beside = 0;
            if (!expression.evaluate(beside, symbol, point + direction * kSideStep))
                continue;
            if (std::fabs(beside - limit) > kAgreement * std::max(1.0, std::fabs(limit)))
                return false;
            ++seen;
        }
        if (seen == 0)
            return false;
    }
    out.moveFrom(value);
    return true;
}

void MExpression::simplifyLimit(MTransformOptions* options)
{
    simplifyChildren(options);
    if (kind != Limit || childCount() < 3)
        return;
    const MExpression& variable = *childAt(0);
    if (!variable.isSingleVariable(false, false))
        return;
    const char symbol = variable.singleVariable();
    int side = 0;
    if (childCount() == 4 && (childAt(3)->isLeafEqualTo(-1) || childAt(3)->isLeafEqualTo(1)))
        side = childAt(3)->isLeafEqualTo(-1) ? -1 : 1;
    double point = 0;
    if (childAt(1)->evaluate(point, 0, 0) && childAt(2)->resolveAbsAt(symbol, point, side)) {
        childAt(2)->markChanged();
        childAt(2)->simplify(options);
        if (childAt(2)->kind == Illegal) {
            clear();
            return;
        }
    }
    if (hasVariableSymbol(char(kInfinitySymbol)) || hasNodeOfKind(Floor, true))
        return;
    MExpression result;
    if (!evaluateLimit(*childAt(2), symbol, *childAt(1), side, result))
        return;
    moveFrom(result);
    markChanged();
    simplify(options);
}
