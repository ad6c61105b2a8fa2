// The marks of a polygon: dots, letters and right-angle marks at the vertices, angle
// labels inside them, labels and ticks on the sides, and the vertex coordinates as text.

#include "figures/MPolygon.h"

#include "core/drawing/MPoint.h"
#include "core/util/NumericUtils.h"
#include "core/util/TextUtils.h"
#include "figures/MAngleRecord.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MPointElement.h"
#include "graphs/MMathList.h"
#include "math/tree/MExpression.h"
#include "math/objects/MFancyText.h"
#include "math/objects/MMathObject.h"
#include "math/objects/MOrderedPair.h"

#include <cstring>

namespace {

constexpr int kItalic = 2;
constexpr int kCoordinateLetterSize = 12;
// A letter at a concave vertex sits inside the notch unless it is pushed further out.
constexpr double kConcaveExtraGap = 60;
const CString kLetterFamily("Times New Roman");

// i counts from 1 and must not exceed the length of letters, a limit the callers take from
// namedVertices. "ABC", 2 and the suffix "1" give "B1".
CString vertexName(const char* letters, int i, const CString& suffix)
{
    return formatString("%c%s", letters[i - 1], suffix.data());
}

// How many vertices the letters can name: the text may be shorter than the polygon.
int namedVertices(const char* letters, int count)
{
    if (!letters)
        return 0;
    // A negative count is raised to 0 first, since as a size_t it would turn huge and the text
    // length would win. Five vertices with "ABC" give 3.
    return int(std::min<size_t>(size_t(std::max(count, 0)), std::strlen(letters)));
}

} // namespace

// The dots are elements of the polygon, but count stays the number of sides: the first count
// elements have to remain the sides.
void MPolygon::addVertexDots(int width)
{
    for (int i = 1; i <= count; ++i) {
        auto* dot = new MPointElement(vertex(i), formatString("%s Point %i", name.data(), i));
        if (width != 0)
            dot->style.setWidth(width);
        addElement(dot);
    }
}

MShape* MPolygon::addRightAngleBracket(int i, double scale, int color)
{
    // With fewer than three sides both neighbours of a vertex are the same point, so there is no
    // corner to mark.
    if (i < 1 || i > count || count < 3)
        return nullptr;
    return MShape::addRightAngleBracket(vertex(previousIndex(i)), vertex(i), vertex(nextIndex(i)), scale, color,
        formatString("%s Angle %i Right Angle Bracket", name.data(), i));
}

// angleAt measures on a 0..180 scale, so a notch of 270 degrees counts as 90 here and is marked as
// well.
void MPolygon::addRightAngleBrackets(double scale, int color, double tolerance)
{
    for (int i = 1; i <= count; ++i)
        if (equalWithin(angleAt(i), 90, tolerance))
            addRightAngleBracket(i, scale, color);
}

void MPolygon::addAngleLabels(double precision, int bracketFlag)
{
    MAngleRecord record;
    for (int i = 1; i <= count; ++i)
        if (angleRecordAt(i, record))
            addAngleLabel(record, 0, precision, bracketFlag);
}

void MPolygon::addVertexLabels(const char* letters, const CString& suffix, int pointSize, int gap)
{
    const int named = namedVertices(letters, count);
    if (named == 0)
        return;
    auto letterItem = [&](int i) {
        return MMathObject(MFancyText(vertexName(letters, i, suffix), kItalic, pointSize, kLetterFamily, 0));
    };
    // addVertexLabel does nothing below three sides, so a lone vertex is labelled here, outward
    // along the ray from the origin: for (30, 40) the direction is (0.6, 0.8). Two vertices get no
    // labels.
    if (count == 1) {
        const MPoint v = vertex(1);
        const MVector out = MVector(MPoint(0, 0), v).unit();
        addElement(new MLabel(letterItem(1), v + out * (gap + kLabelClearance), out, name + " Single Point Label"));
        return;
    }
    for (int i = 1; i <= named; ++i)
        addVertexLabel(i, MLabel(letterItem(i), MPoint(0, 0), 68, CString()), gap, 40, 0);
}

MLabel* MPolygon::addVertexLabel(int i, const MLabel& label, double gap, int mode, int attach)
{
    if (i < 1 || i > count || count < 3)
        return nullptr;
    // Needed before the label is placed, because it decides both the gap (40 becomes 100 at a
    // notch) and the last argument of addBisectorLabel.
    const bool concave = isConcaveAt(i);
    if (concave)
        gap += kConcaveExtraGap;
    // Convex: along the bisector of the outer angle; concave: into the notch, which is outside.
    MLabel* placed = addBisectorLabel(label, vertex(previousIndex(i)), vertex(i), vertex(nextIndex(i)), gap, mode,
        formatString("%s Point %i Label", name.data(), i), concave ? 1 : 0);
    if (attach)
        placed->attachTo(vertex(i));
    return placed;
}

// The label belongs to the side's own figure, so clearSides removes it together with the side,
// while vertex labels stay on the polygon.
MLabel* MPolygon::addSideLabel(int i, const MLabel& label, double gap, int mode, int attach)
{
    MLineSegment* s = side(i);
    if (!s)
        return nullptr;
    MLabel* placed = s->addSideLabel(label, 1, 0.5, gap, mode, CString(), 0);
    if (attach)
        placed->attachTo(s->midpoint());
    return placed;
}

void MPolygon::addSideLengthLabels(double precision, double scale)
{
    for (int i = 1; i <= count; ++i)
        side(i)->addLengthLabel(1, 0, precision, scale);
}

// With the names used in the declaration, count and side, the parameters would hide the members,
// and the call to side() below would not compile.
void MPolygon::addSideTicks(int ticks, int sideIndex, double scale, int color)
{
    MLineSegment* s = side(sideIndex);
    if (ticks <= 0 || !s)
        return;
    s->addTicks(ticks, 0.5, scale, color, MVector());
}

MMathList MPolygon::vertexCoordinateList(const char* letters, const CString& suffix, int rounded) const
{
    MMathList list;
    const int named = namedVertices(letters, count);
    for (int i = 1; i <= named; ++i) {
        // The separator goes before an item, not after it, so a list cut short by the letters does
        // not end in a comma.
        if (i > 1)
            list.append(MMathObject(", "));
        list.append(
            MMathObject(MFancyText(vertexName(letters, i, suffix), kItalic, kCoordinateLetterSize, kLetterFamily, 0)));
        const MPoint v = vertex(i);
        // Rounding affects the text only: 2.6 is listed as 3 and the vertex keeps its value.
        if (rounded)
            list.append(MMathObject(MOrderedPair(MExpression(roundToInt(v.x)), MExpression(roundToInt(v.y)))));
        else
            list.append(MMathObject(MOrderedPair(v)));
    }
    return list;
}
