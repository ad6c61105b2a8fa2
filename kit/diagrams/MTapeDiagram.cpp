/*
 * Draws a row of boxes whose widths follow their sizes, with optional labels inside and a bracket
 * beneath. build first turns the sizes into box edges, and the boxes, labels and bracket all take
 * their positions from the same unit width. A figure of labels alone therefore fits over one of
 * boxes alone. The description is put together last, from the same count and labels that were
 * drawn.
 */
#include "kit/diagrams/MTapeDiagram.h"

#include "core/drawing/MPoint.h"
#include "core/model/CString.h"
#include "core/util/CountedNoun.h"
#include "figures/MLabel.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <algorithm>

namespace {

constexpr qint64 kTapeWidth = 4000;
constexpr int kTapeInkAnswer = 0x0000FF;
constexpr int kTapeBracketDrop = 600;
// Room between the bracket's line and the text under it, which would touch the line if hung
// straight from it.
constexpr int kTapeBracketTextGap = 50;
// Centred across, the text above the point (inside the box) or below it (under the bracket).
constexpr int kTapeTextAbove = MLabel::AnchorCentreX | MLabel::AnchorAbove;
// Used for the text under the bracket, which hangs down from its point.
constexpr int kTapeTextBelow = MLabel::AnchorCentreX | MLabel::AnchorBelow;

void addTapeLine(MShape& shape, double x1, double y1, double x2, double y2, int ink)
{
    auto* line = new MSimpleLineSegment(x1, y1, x2, y2, CString());
    line->style.setColor(ink, 255);
    shape.addElement(line);
}

// Works on a copy, so the diagram's own expression stays out of the conversion.
CString tapeDescriptionText(const MExpression& expression)
{
    MExpression copy(expression);
    CString text;
    copy.toDescriptionText(text, false, 0);
    return text;
}

} // namespace

MTapeDiagram::MTapeDiagram(
    int count, const int (&sizes)[kMaxBoxes], const MExpression (&labels)[kMaxBoxes], const MExpression& whole)
    : boxCount(count)
    , boxLabels(std::make_unique<MExpression[]>(kMaxBoxes))
    , wholeLabel(std::make_unique<MExpression>(whole))
{
    // boxLabels already holds kMaxBoxes default expressions, so each entry is assigned in place.
    for (int i = 0; i < kMaxBoxes; ++i) {
        boxSizes[size_t(i)] = sizes[i];
        boxLabels[size_t(i)] = labels[i];
    }
}

MTapeDiagram::~MTapeDiagram() = default;

MShape* MTapeDiagram::build(int parts, bool answerStyle) const
{
    const int ink = answerStyle ? kTapeInkAnswer : 0;
    // The count is stored as given and the field is public, so it is limited here before it
    // indexes the arrays.
    const int count = std::clamp(int(boxCount), 0, kMaxBoxes);
    qint64 sum = 0;
    for (int i = 0; i < count; ++i)
        sum += boxSizes[size_t(i)];
    // Sizes that add up to less than 1 leave nothing to share the width among.
    const qint64 unit = sum >= 1 ? kTapeWidth / sum : 0;
    // The whole-number division can leave the tape short of 4000: sizes 3 and 4 give unit 571 and
    // a width of 3997. The bracket uses this width, so it ends at the last box.
    const double whole = double(unit * sum);
    // Holds one edge more than there are boxes: box i runs from x[i] to x[i + 1]. Sizes 3 and 4
    // give the edges 0, 1713 and 3997.
    std::array<double, kMaxBoxes + 1> x {};
    for (int i = 0; i < count; ++i)
        x[size_t(i) + 1] = x[size_t(i)] + double(unit * boxSizes[size_t(i)]);

    auto* shape = new MShape(CString("Tape Diagram"));
    if (parts & 1)
        for (int i = 0; i < count; ++i) {
            auto* box = new MRectangle(x[size_t(i)], x[size_t(i) + 1], 0, -500, CString());
            MShape::setColorRecursive(box, ink, nullptr, 1);
            shape->addElement(box);
        }
    if (parts & 2)
        for (int i = 0; i < count; ++i) {
            const double centre = x[size_t(i)] + double(unit * boxSizes[size_t(i)]) / 2;
            auto* label
                = new MLabel(MMathObject(boxLabels[size_t(i)]), MPoint(centre, -400), kTapeTextAbove, CString());
            label->setTextColor(ink);
            shape->addElement(label);
        }
    // Without the boxes there is no bracket and no description, just the labels if they were asked
    // for.
    if (!(parts & 1))
        return shape;

    // The bracket line lies at -700, its end strokes run from -600 to -800, and the text hangs
    // from -750.
    const double drop = -kTapeBracketDrop;
    addTapeLine(*shape, 0, drop - 100, whole, drop - 100, ink);
    addTapeLine(*shape, 0, drop, 0, drop - 200, ink);
    addTapeLine(*shape, whole, drop, whole, drop - 200, ink);
    auto* label = new MLabel(
        MMathList(MMathObject(*wholeLabel)), MPoint(double(unit * sum / 2), drop - 100 - kTapeBracketTextGap), kTapeTextBelow, CString());
    label->setTextColor(ink);
    shape->addElement(label);

    CString description = "A tape diagram of " + countedNoun(count, "connected box", "connected boxes");
    if (parts & 2) {
        description += " labeled ";
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                description += ", ";
            description += tapeDescriptionText(boxLabels[size_t(i)]);
        }
    }
    shape->descriptionText
        = description + ", with a bracket labeling the whole tape as " + tapeDescriptionText(*wholeLabel) + ".";
    return shape;
}
