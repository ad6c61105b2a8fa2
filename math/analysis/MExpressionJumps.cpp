// Finite jumps of a plotted function and the classification of a plotted interval's ends,
// so that the plotter draws open and closed dots where a piece of the graph stops.
#include "core/util/NumericUtils.h"
#include "math/tree/MExpression.h"

#include <cmath>
#include <utility>

namespace {

constexpr double kNear = 0.001;
constexpr double kFar = 0.002;
constexpr double kMinimumJump = 0.05;
// A change above this over one step next to x is an asymptote, not a jump.
constexpr double kSteepChange = 25.0;

} // namespace

bool MExpression::jumpAt(double x, char symbol, int side) const
{
    double value = 0;
    if (evaluate(value, symbol, x))
        return false;
    double left = 0;
    double right = 0;
    if (!evaluate(left, symbol, x - kNear) || !evaluate(right, symbol, x + kNear)
        || std::fabs(right - left) < kMinimumJump)
        return false;
    if (side == 0 || side == 2) {
        double farLeft = 0;
        if (evaluate(farLeft, symbol, x - kFar) && std::fabs(left - farLeft) > kSteepChange)
            return false;
        if (side == 0)
            return true;
    }
    if (side == 1 || side == 2) {
        double farRight = 0;
        return evaluate(farRight, symbol, x + kFar) && std::fabs(farRight - right) <= kSteepChange;
    }
    return false;
}

bool MExpression::compareEnds(double a, double b, char symbol, int& lowCode, int& highCode) const
{
    if (a > b)
        std::swap(a, b);
    double value = 0;
    if (jumpAt(b, symbol, 0) && evaluate(value, symbol, a)) {
        lowCode = 0;
        highCode = 2;
        return true;
    }
    if (jumpAt(a, symbol, 1) && evaluate(value, symbol, b)) {
        lowCode = 2;
        highCode = 0;
        return true;
    }
    return compareEndsAtFloor(a, b, symbol, lowCode, highCode);
}

bool MExpression::compareEndsAtFloor(double a, double b, char symbol, int& lowCode, int& highCode) const
{
    if (a > b)
        std::swap(a, b);
    if (kind != Floor) {
        for (const MExpression* c : children) {
            if (c->compareEnds(a, b, symbol, lowCode, highCode))
                return true;
        }
        return false;
    }
    double fa = 0;
    double fb = 0;
    if (!evaluate(fa, symbol, a) || !evaluate(fb, symbol, b) || nearlyEqual(fa, fb))
        return false;
    lowCode = 2;
    highCode = 2;
    double ga = 0;
    double gb = 0;
    if (childCount() == 1 && childAt(0)->evaluate(ga, symbol, a) && childAt(0)->evaluate(gb, symbol, b)) {
        const bool upperFurther = std::fabs(fb - gb) > std::fabs(fa - ga);
        lowCode = upperFurther ? 1 : 0;
        highCode = upperFurther ? 0 : 1;
    }
    return true;
}
