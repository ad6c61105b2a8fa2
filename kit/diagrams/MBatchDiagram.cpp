/*
 * Draws a ratio as repeated groups of boxes with a label for each row. The constructor bounds the
 * box counts, and build works out sizes and offsets, places labels and groups, then takes out the
 * parts that were not asked for. The description is chosen last, to match what remains.
 */
#include "kit/diagrams/MBatchDiagram.h"

#include "core/util/CountedNoun.h"
#include "core/util/TextUtils.h"
#include "figures/MLabel.h"
#include "figures/MRoundedRect.h"
#include "figures/MShape.h"
#include "kit/diagrams/DiagramPieces.h"
#include "math/tree/MExpression.h"

#include <algorithm>

namespace {

constexpr int kBatchLargeBox = 220;
constexpr int kBatchSmallBox = 140;

// Matches the unit anywhere in the label; "tbsp" does not contain "tsp", so the two units are told
// apart.
bool batchLabelNamesUnit(const CString& label, const char* unit)
{
    return label.Find(unit) >= 0;
}

// Spoon units get the smaller boxes, so that a teaspoon beside a cup looks smaller.
void batchBoxSizes(const CString& itemA, const CString& itemB, int& sizeA, int& sizeB)
{
    sizeA = sizeB = kBatchLargeBox;
    // The first unit found in just one label decides. For "tsp salt" and "tbsp oil" that is "tsp",
    // giving A 140 and B 220; when both labels name the same unit, both stay at 220.
    for (const char* unit : { "tsp", "tbsp" }) {
        const bool inA = batchLabelNamesUnit(itemA, unit);
        const bool inB = batchLabelNamesUnit(itemB, unit);
        if (inA != inB) {
            sizeA = inA ? kBatchSmallBox : kBatchLargeBox;
            sizeB = inB ? kBatchSmallBox : kBatchLargeBox;
            return;
        }
    }
}

MRoundedRect* batchBox(double left, double top, double side)
{
    return new MRoundedRect(left, left + side, top, top - side, 0, CString());
}

} // namespace

MBatchDiagram::MBatchDiagram(
    const CString& a, const CString& b, int top, int bottom, const MExpression& groupCount)
    : itemA(a)
    , itemB(b)
    , topCount(std::clamp(top, 0, kMaxBoxes))
    , bottomCount(std::clamp(bottom, 0, kMaxBoxes))
    , groups(std::make_unique<MExpression>(groupCount))
{
}

// Defined here because the header only declares MExpression, and unique_ptr needs the complete
// type to delete it.
MBatchDiagram::~MBatchDiagram() = default;

MShape* MBatchDiagram::build(int parts) const
{
    int sizeA = 0, sizeB = 0;
    batchBoxSizes(itemA, itemB, sizeA, sizeB);
    const int pitchA = sizeA + 40;
    const int pitchB = sizeB + 40;
    // rowA is the centre of the top boxes, used for their label, while rowBTop is the upper edge
    // of the bottom boxes. With sizes 220 and 140 the rows fill -100 to -320 and -520 to -660, and
    // the outline ends at -760.
    const int rowA = -(100 + sizeA / 2);
    const int rowBTop = -(300 + sizeA);

    auto* labelA = makeDiagramTitleLabel(itemA, CString("Item A Title"));
    auto* labelB = makeDiagramTitleLabel(itemB, CString("Item B Title"));

    auto* shape = new MShape(CString("Batch Diagram"));
    int g = 0;
    // A group count that is no integer, or is negative, leaves a figure with labels alone.
    if (!groups->asInteger(g) || g < 0)
        g = 0;
    g = std::min(g, int(kMaxGroups));

    const int spanA = pitchA * topCount;
    const int spanB = pitchB * bottomCount;
    const int width = std::max(spanA, spanB);
    // Centres the shorter row under or over the longer one: 2 boxes of A and 5 of B, all 220 wide,
    // span 520 and 1300, so row A starts 390 further right.
    int offsetA = 0, offsetB = 0;
    if (sizeB * bottomCount < sizeA * topCount)
        offsetB = (spanA - spanB) / 2;
    else
        offsetA = (spanB - spanA) / 2;

    const int widthA = labelA->size().cx;
    const int widthB = labelB->size().cx;
    const int labelWidth = std::max(widthA, widthB);
    // Shifts the narrower label so that both end at the same right edge, next to the groups.
    if (widthA < widthB)
        labelA->translate(widthB - widthA, 0);
    else if (widthB < widthA)
        labelB->translate(widthA - widthB, 0);
    labelA->translate(0, rowA);
    labelB->translate(0, rowBTop - sizeB / 2);
    shape->addElement(labelA);
    shape->addElement(labelB);

    QList<MGeometryElement*> outlines;
    for (int j = 0; j < g; ++j) {
        // Each span includes a gap of 40 after its last box, so the outline's 60 on the right
        // leaves 100, the same as on the left. Neighbouring outlines stand 80 apart.
        const int x = labelWidth + 200 + j * (width + 240);
        outlines.append(shape->addElement(new MRoundedRect(x - 100, x + width + 60, 0, -(400 + sizeA + sizeB), 200, CString())));
        for (int k = 0; k < topCount; ++k)
            outlines.append(shape->addElement(batchBox(x + offsetA + k * pitchA, -100, sizeA)));
        for (int k = 0; k < bottomCount; ++k)
            outlines.append(shape->addElement(batchBox(x + offsetB + k * pitchB, rowBTop, sizeB)));
    }

    // Parts are removed only after the full layout, so a figure of boxes alone keeps the positions
    // it has beside the labels, and the two can be laid over each other.
    if (!(parts & kLabels)) {
        delete shape->removeElement(labelA);
        delete shape->removeElement(labelB);
    }
    if (!(parts & kBoxes)) {
        for (MGeometryElement* outline : outlines)
            shape->deleteElement(outline);
    }

    // With neither flag set, no description is written.
    if ((parts & kBoxes) && (parts & kLabels))
        shape->descriptionText = "A diagram of " + countedNoun(g, "circled group", "circled groups") + ", each containing "
            + countedNoun(long(topCount), "box", "boxes") + " of " + itemA + " in the top row and "
            + countedNoun(long(bottomCount), "box", "boxes") + " of " + itemB + " in the bottom row.";
    else if (parts & kBoxes)
        shape->descriptionText = "A diagram of " + countedNoun(g, "circled group", "circled groups") + ", each containing "
            + countedNoun(long(topCount), "box", "boxes") + " in the top row and "
            + countedNoun(long(bottomCount), "box", "boxes") + " in the bottom row.";
    else if (parts & kLabels)
        shape->descriptionText
            = formatString("A diagram with row labels %s and %s.", static_cast<const char*>(itemA), static_cast<const char*>(itemB));
    return shape;
}
