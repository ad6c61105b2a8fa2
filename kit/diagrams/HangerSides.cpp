/*
 * Collects the weights of a hanger's two sides and hands them to MHangerDiagram to draw. The sum
 * and copies builders each fill two sides and pass through one common step, which replaces
 * unusable box sizes before drawing.
 */
#include "kit/diagrams/HangerSides.h"

#include "figures/MShape.h"

void MHangerSide::add(const MExpression& weight, double size)
{
    if (count >= MHangerDiagram::kMaxWeights)
        return;
    weights[count] = weight;
    sizes[count] = size;
    ++count;
}

void MHangerSide::addCopies(const MExpression& weight, int copies, double size)
{
    for (int i = 0; i < copies; ++i)
        add(weight, size);
}

// The sides come by value, so the sizes replaced here never reach the caller's copies.
MShape* buildHangerOfSides(
    MHangerSide variableSide, MHangerSide otherSide, bool variableOnLeft, bool proportional, int tilt, bool smallLabels)
{
    if (proportional) {
        // The lightest positive size is sought over both sides before any is replaced. Sizes 0 and
        // 3 against 5 become 3 and 3 against 5; if no size is positive, they all become 1.
        double lightest = 0;
        for (const MHangerSide* side : { &variableSide, &otherSide }) {
            for (int i = 0; i < side->count; ++i) {
                if (side->sizes[i] > 0 && (lightest <= 0 || side->sizes[i] < lightest))
                    lightest = side->sizes[i];
            }
        }
        for (MHangerSide* side : { &variableSide, &otherSide }) {
            for (int i = 0; i < side->count; ++i) {
                if (side->sizes[i] <= 0)
                    side->sizes[i] = lightest > 0 ? lightest : 1;
            }
        }
    }
    MHangerDiagram hanger(!variableOnLeft, variableSide.count, variableSide.sizes, variableSide.weights,
        otherSide.count, otherSide.sizes, otherSide.weights, proportional, tilt);
    return hanger.build(false, smallLabels);
}

MShape* buildSumHanger(const MExpression& x, const MExpression& a, double xValue, const MExpression& other,
    double otherValue, bool variableOnLeft, int tilt, bool smallLabels)
{
    MHangerSide variableSide;
    MHangerSide otherSide;
    if (!MExpression::isEqual(a, MExpression::zero())) {
        double value = 0;
        // An a that does not evaluate, such as another variable, gets size 0 and is later drawn as
        // large as the lightest box.
        variableSide.add(a, a.evaluate(value, 'x', 0) ? value : 0);
    }
    variableSide.add(x, xValue);
    otherSide.add(other, otherValue);
    return buildHangerOfSides(variableSide, otherSide, variableOnLeft, true, tilt, smallLabels);
}

MShape* buildCopiesHanger(
    const MExpression& x, int copies, double k, const MExpression& other, bool variableOnLeft, int tilt, bool smallLabels)
{
    MHangerSide variableSide;
    MHangerSide otherSide;
    variableSide.addCopies(x, copies, k);
    // Three copies valued 2 hang against one box of 6, so the sizes agree with a level bar.
    otherSide.add(other, k * copies);
    return buildHangerOfSides(variableSide, otherSide, variableOnLeft, true, tilt, smallLabels);
}
