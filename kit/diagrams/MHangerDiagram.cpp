/*
 * Draws a balance hanger as two chains of weights joined at the top by a bar with a short line
 * rising from its middle. A chain is stacked upward from y = 0, so index 0 is the lowest weight
 * and the last one sits next to the bar. Building converts the stored sizes to drawing lengths,
 * makes both chains, levels their tops, applies the tilt, and then draws the bar between the end
 * points it has tracked. One classification of a weight decides its shape, its height and its
 * wording, which keeps picture and description in step.
 */
#include "kit/diagrams/MHangerDiagram.h"

#include "core/drawing/MPoint.h"
#include "core/model/CString.h"
#include "figures/MLabel.h"
#include "figures/MPolygon.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MShape.h"
#include "figures/MSimpleCircle.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MTriangle.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"

#include <algorithm>

namespace {

enum HangerWeightKind
{
    HangerBox,
    HangerCircle,
    HangerTriangle,
    HangerPentagon
};

// Weights are centred on x = 250, half this width. Connectors, labels and chain ends use that 250
// directly, so a new width means changing them too.
constexpr double kHangerWeightWidth = 500;
constexpr double kHangerConnector = 150;
constexpr int kHangerSmallLabel = 160;

// Just the bare variables x, y and z have their own shapes; other expressions, numbers included,
// become boxes.
HangerWeightKind hangerWeightKind(const MExpression& weight)
{
    if (MExpression::isEqual(weight, MExpression("x")))
        return HangerCircle;
    if (MExpression::isEqual(weight, MExpression("y")))
        return HangerTriangle;
    if (MExpression::isEqual(weight, MExpression("z")))
        return HangerPentagon;
    return HangerBox;
}

// t is the lower edge of the weight. The triangle and the pentagon ignore height and the circle
// has a fixed radius of 250, so those kinds rely on being given a height of 500.
void addHangerWeight(MShape& part, HangerWeightKind kind, double t, double height, int color)
{
    switch (kind) {
    case HangerCircle: {
        auto* circle = new MSimpleCircle(250, t + height / 2, 250, CString());
        circle->style.setColor(color, 255);
        part.addElement(circle);
        return;
    }
    case HangerTriangle: {
        auto* triangle = new MTriangle(0, t, 250, t + 500, 500, t, CString());
        MShape::setColorRecursive(triangle, color, nullptr, 1);
        part.addElement(triangle);
        return;
    }
    case HangerPentagon: {
        auto* pentagon = new MPolygon(5, 324.9, CString());
        pentagon->translate(89, t);
        MShape::setColorRecursive(pentagon, color, nullptr, 1);
        part.addElement(pentagon);
        return;
    }
    case HangerBox:
        break;
    }
    auto* box = new MRectangle(0, kHangerWeightWidth, t + height, t, CString());
    MShape::setColorRecursive(box, color, nullptr, 1);
    part.addElement(box);
}

// Builds one chain into its part and returns the height of the upper end of its last
// connector, where the bar meets it.
double buildHangerChain(
    MShape& part, int count, const double sizes[], const MExpression weights[], int color, bool smallLabels)
{
    double t = 0;
    double chainTop = 0;
    for (int i = 0; i < count; ++i) {
        // The top is cut to a whole unit. Sizes 500 and 750 give a weight from 0 to 500, a
        // connector to 650, a weight from 650 to 1400 and a connector to 1550, which is returned.
        const double top = double(qint64(t + sizes[i]));
        addHangerWeight(part, hangerWeightKind(weights[i]), t, sizes[i], color);
        part.addElement(new MSimpleLineSegment(250, top, 250, top + kHangerConnector, CString()));
        chainTop = top + kHangerConnector;
        t = chainTop;
    }
    double below = 0;
    for (int i = 0; i < count; ++i) {
        MMathList text;
        text.append(MMathObject(weights[i]));
        if (smallLabels)
            text.setTextSize(kHangerSmallLabel);
        const HangerWeightKind kind = hangerWeightKind(weights[i]);
        // Centre of the weight: half its size, plus the sizes below it, plus one connector for
        // each of them. For the second of 500 and 750 that is 375 + 500 + 150 = 1025, midway
        // between 650 and 1400.
        auto* label = new MLabel(text, MPoint(250, sizes[i] / 2 + below + kHangerConnector * i),
            MLabel::AnchorCentreX | MLabel::AnchorCentreY, kind == HangerBox ? CString() : CString("AVariable"));
        label->setTextColor(color);
        part.addElement(label);
        below += sizes[i];
    }
    return chainTop;
}

CString hangerSideDescription(int count, const MExpression weights[])
{
    CString text;
    // Counts down because the last weight hangs highest, so the list reads from top to bottom.
    for (int i = count - 1; i >= 0; --i) {
        if (i != count - 1)
            text += ", ";
        text += hangerWeightDescription(weights[i]);
    }
    return text;
}

} // namespace

// Set A goes left unless the sides are swapped. The tilt is not swapped with them: it refers to
// the sides as drawn.
MHangerDiagram::MHangerDiagram(bool swapSides, int countA, const double sizesA[kMaxWeights],
    const MExpression weightsA[kMaxWeights], int countB, const double sizesB[kMaxWeights],
    const MExpression weightsB[kMaxWeights], bool proportional, int tilt)
    : proportional(proportional)
    , tilt(tilt)
{
    const int countLeft = swapSides ? countB : countA;
    const int countRight = swapSides ? countA : countB;
    leftCount = std::clamp(countLeft, 0, kMaxWeights);
    rightCount = std::clamp(countRight, 0, kMaxWeights);
    // Copies kMaxWeights entries whatever the counts say, so the four arrays must have full length
    // even for short chains.
    for (int i = 0; i < kMaxWeights; ++i) {
        leftSizes[i] = swapSides ? sizesB[i] : sizesA[i];
        leftWeights[i] = swapSides ? weightsB[i] : weightsA[i];
        rightSizes[i] = swapSides ? sizesA[i] : sizesB[i];
        rightWeights[i] = swapSides ? weightsA[i] : weightsB[i];
    }
}

MShape* MHangerDiagram::build(bool red, bool smallLabels)
{
    // Both sides need a weight; otherwise the result is null and the caller has to check for it.
    if (leftCount < 1 || rightCount < 1)
        return nullptr;
    double k = 500;
    // Scales so that the smallest size on either side comes out near 500: sizes 2 and 3 give k =
    // 250 and boxes of 500 and 750. k is cut to a whole number, so a smallest size of 3 gives 166
    // and a box of 498.
    if (proportional) {
        double smallest = 9999;
        for (int i = 0; i < leftCount; ++i)
            smallest = std::min(smallest, leftSizes[i]);
        for (int i = 0; i < rightCount; ++i)
            smallest = std::min(smallest, rightSizes[i]);
        // Sizes are positive by contract; a non-positive one would divide by zero or flip
        // the boxes, so it leaves the plain scale.
        if (smallest > 0)
            k = double(qint64(500 / smallest));
    }
    // Overwrites the member sizes with drawing lengths, so the sizes given to the constructor are
    // gone after this. Variables get a fixed 500, which tells nothing about their value.
    auto rescale = [k](int count, double sizes[], const MExpression weights[]) {
        for (int i = 0; i < count; ++i)
            sizes[i] = hangerWeightKind(weights[i]) == HangerBox ? k * sizes[i] : 500;
    };
    rescale(leftCount, leftSizes, leftWeights);
    rescale(rightCount, rightSizes, rightWeights);

    // Colours the weights and their labels; connectors and bar keep the default.
    const int color = red ? 255 : 0;
    auto* diagram = new MShape(CString("Hanger Diagram"));
    auto* left = new MShape(CString("Left Weight Part"));
    auto* right = new MShape(CString("Right Weight Part"));
    MPoint leftEnd(250, buildHangerChain(*left, leftCount, leftSizes, leftWeights, color, smallLabels));
    MPoint rightEnd(250, buildHangerChain(*right, rightCount, rightSizes, rightWeights, color, smallLabels));

    // The end points are separate from the parts, so a move of a part must be repeated on its
    // point or the bar would miss the chain.
    right->translate(1500, 0);
    rightEnd.x += 1500;
    const int leftHeight = left->size().cy;
    const int rightHeight = right->size().cy;
    // Raises the shorter chain until the tops are level: a part 650 high next to one 1550 high
    // moves up 900.
    if (leftHeight < rightHeight) {
        left->translate(0, rightHeight - leftHeight);
        leftEnd.y += rightHeight - leftHeight;
    } else if (rightHeight < leftHeight) {
        right->translate(0, leftHeight - rightHeight);
        rightEnd.y += leftHeight - rightHeight;
    }
    // Comes after levelling, so the lowered side ends exactly 250 below the other. Values other
    // than -1 and 1 leave the bar level.
    if (tilt == -1) {
        left->translate(0, -250);
        leftEnd.y -= 250;
    } else if (tilt == 1) {
        right->translate(0, -250);
        rightEnd.y -= 250;
    }

    diagram->addElement(left);
    diagram->addElement(right);
    diagram->addElement(new MSimpleLineSegment(leftEnd, rightEnd, CString()));
    // The line starts at the bar's midpoint, so it still meets a sloping bar: ends at 1550 and
    // 1300 put it at 1425.
    const MPoint middle((leftEnd.x + rightEnd.x) / 2, (leftEnd.y + rightEnd.y) / 2);
    diagram->addElement(new MSimpleLineSegment(middle, MPoint(middle.x, middle.y + 300), CString()));

    CString text = CString("A hanger balance diagram: the left side holds ")
        + hangerSideDescription(leftCount, leftWeights) + "; the right side holds "
        + hangerSideDescription(rightCount, rightWeights);
    if (tilt == -1)
        text += "; the left side hangs lower";
    else if (tilt == 1)
        text += "; the right side hangs lower";
    diagram->descriptionText = text + ".";
    return diagram;
}

// Uses the same classification as the drawing. The variable shapes have fixed wording; for a box
// the expression supplies its own description text.
CString hangerWeightDescription(MExpression weight)
{
    switch (hangerWeightKind(weight)) {
    case HangerCircle:
        return CString("a circle labeled x");
    case HangerTriangle:
        return CString("a triangle labeled y");
    case HangerPentagon:
        return CString("a pentagon labeled z");
    case HangerBox:
        break;
    }
    CString text;
    weight.toDescriptionText(text, false, 0);
    return CString("a box labeled ") + text;
}
