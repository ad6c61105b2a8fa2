// The two texts of a figure: the sentence read to those who cannot see it, and the geometry
// notation of a figure that stands for a named object.

#include "figures/MShape.h"

#include "core/util/TextPredicates.h"
#include "core/util/TextUtils.h"
#include "figures/DrawnLabelNames.h"
#include "figures/GridDrawingDescription.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MPolygon.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MSimpleArc.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/OutlineWalkDescription.h"
#include "figures/SegmentMeasures.h"
#include "figures/solids/MPrism.h"
#include "figures/solids/MPyramid.h"
#include "graphs/MPiecewiseFunction.h"
#include "math/printing/MathText.h"

#include <QtCore/QtGlobal>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int kNumberedAngles = 12;
const char* const kManualEditPrefix = "ManualEdit=";
const char* const kBlankNumberLine = "A blank number line";
const char* const kBlankLead = "A blank ";

struct ClassPhrase
{
    const char* className;
    const char* phrase;
};

const ClassPhrase kClassPhrases[] = {
    { "MTriangle", "a triangle" },
    { "MRectangle", "a rectangle" },
    { "MSquare", "a square" },
    { "MParallelogram", "a parallelogram" },
    { "MRhombus", "a rhombus" },
    { "MTrapezoid", "a trapezoid" },
    { "MKite", "a kite" },
    { "MQuadrilateral", "a quadrilateral" },
    { "MPolygon", "a polygon" },
    { "MCircle", "a circle" },
    { "MArc", "an arc" },
    { "MLineSegment", "a line segment" },
    { "MPolyLine", "a curve" },
    { "MBezierFigure", "a figure" },
    { "MSpiral", "a spiral" },
    { "MCone", "a cone" },
    { "MCylinder", "a cylinder" },
    { "MSphere", "a sphere" },
    { "MPrism", "a prism" },
    { "MRectangularPrism", "a rectangular prism" },
    { "MPyramid", "a pyramid" },
    { "MRectangularPyramid", "a pyramid" },
    { "MParallelAndTransversal", "parallel lines cut by a transversal" },
    { "MBarGraph", "a bar graph" },
    { "MHistogram", "a histogram" },
    { "MCumulativeHistogram", "a cumulative histogram" },
    { "MScatterPlot", "a scatter plot" },
    { "MBoxWhiskersPlot", "a box-and-whisker plot" },
    { "MDotPlot", "a dot plot" },
    { "MStemAndLeafPlot", "a stem-and-leaf plot" },
    { "MFrequencyTable", "a frequency table" },
    { "MGeometryGraph", "a coordinate plane" },
    { "MPolarGraph", "a polar graph" },
    { "M3DGraph", "a three-dimensional graph" },
};

bool contains(const CString& text, const char* part)
{
    return text.Find(part, 0) >= 0;
}

void joinInto(CString& list, const CString& piece, const char* separator)
{
    if (piece.IsEmpty())
        return;
    if (!list.IsEmpty())
        list += separator;
    list += piece;
}

CString plural(int count)
{
    return count == 1 ? CString() : CString("s");
}

// The number after the first "Angle " when digits follow it; 0 when none.
long angleNumber(const CString& name)
{
    const int at = name.Find("Angle ", 0);
    if (at < 0)
        return 0;
    long n = 0;
    int digits = 0;
    for (int i = at + 6; i < name.GetLength() && isAsciiDigit(name.GetAt(i)) && digits < 9; ++i, ++digits)
        n = n * 10 + (name.GetAt(i) - '0');
    return digits ? n : 0;
}

CString sideText(const SegmentMeasures& m)
{
    CString text = m.text();
    if (m.ticks > 0) {
        const CString phrase = formatString("%i tick mark%s", m.ticks, plural(m.ticks).data());
        text = text.IsEmpty() ? "an unlabeled side with " + phrase : text + " with " + phrase;
    }
    return text;
}

// A leader that carries a height's label (a height drawn inside a solid's face, a slant
// height): the label's name says which height it is.
bool leaderHeights(const MGeometryElement& e, int showAnswers, CString& heights)
{
    // A leader is a plain unnamed figure: its curve, its arrow and its label.
    const auto* leader = dynamic_cast<const MShape*>(&e);
    if (!leader || !leader->name.IsEmpty() || std::strcmp(leader->GetRuntimeClass()->className(), "MShape") != 0)
        return false;
    bool any = false;
    for (ListPosition pos = leader->elements.GetHeadPosition(); pos; pos = pos->next) {
        const auto* label = dynamic_cast<const MLabel*>(static_cast<const MGeometryElement*>(pos->data));
        if (!label)
            continue;
        const CString d = contains(label->name, "Height Label") ? label->description(showAnswers) : CString();
        if (d.IsEmpty())
            continue;
        joinInto(heights, (contains(label->name, "Slant") ? "a slant height of " : "a height of ") + d, "; ");
        any = true;
    }
    return any;
}

// The number after the last "Side " of a side's name; 0 when none.
long sideNumber(const CString& name)
{
    int at = -1;
    for (int from = 0; (from = name.Find("Side ", from)) >= 0; from += 5)
        at = from;
    if (at < 0)
        return 0;
    long n = 0;
    for (int i = at + 5, digits = 0; i < name.GetLength() && isAsciiDigit(name.GetAt(i)) && digits < 9; ++i, ++digits)
        n = n * 10 + (name.GetAt(i) - '0');
    return n;
}

} // namespace

namespace {

// A prism or a pyramid is said by its faces, not by its name: a question may ask which solid
// it is, and a listener counts the faces as a reader sees them.
CString solidPhrase(const MPolygon* base, bool prism)
{
    static const char* const kBaseWords[] = { "triangular", "rectangular", "pentagonal", "hexagonal", "heptagonal",
        "octagonal" };
    // A solid not built yet has no faces to say.
    if (!base || base->count < 3)
        return CString(prism ? "a prism" : "a pyramid");
    const bool named = base->count <= 8;
    const CString baseWord = named ? CString(kBaseWords[base->count - 3]) : CString("polygon");
    const CString sides = named ? formatString("%d ", base->count) : CString();
    if (prism)
        return CString("a solid with two ") + baseWord + " bases joined by " + sides + "rectangular faces";
    return CString("a solid with a ") + baseWord + " base and " + sides + "triangular faces that meet at a point";
}

enum class SideRole
{
    Side,
    Base,
    Height
};

struct SideEntry
{
    long number = 0;
    CString text;
    SideRole role = SideRole::Side;
    const MLineSegment* segment = nullptr;
    // A length is labelled: a side with tick marks only is no base and no height.
    bool measured = false;
};

// The two sides that meet at a right-angle mark stand on each other: where one is a base (a
// trapezoid's parallel side), the other is the height; in a right triangle the leg that lies
// nearer the level is the base and the other leg the height, as a reader takes them.
void sidesAtRightAngles(std::vector<SideEntry>& sides, const std::array<int, kNumberedAngles + 1>& rightMarks, bool trapezoid)
{
    long corners = 0;
    for (const SideEntry& s : sides)
        corners = std::max(corners, s.number);
    if (corners != long(sides.size()) || (!trapezoid && corners != 3))
        return;
    const auto byNumber = [&sides](long number) -> SideEntry* {
        for (SideEntry& s : sides)
            if (s.number == number)
                return &s;
        return nullptr;
    };
    const auto steepness = [](const SideEntry& s) {
        const MPoint a = s.segment->startPoint();
        const MPoint b = s.segment->endPoint();
        return std::abs(b.y - a.y) / std::max(std::abs(b.x - a.x) + std::abs(b.y - a.y), 1e-9);
    };
    for (long k = 1; k <= std::min<long>(corners, kNumberedAngles); ++k) {
        if (!rightMarks[size_t(k)])
            continue;
        SideEntry* before = byNumber(k == 1 ? corners : k - 1);
        SideEntry* after = byNumber(k);
        if (!before || !after)
            continue;
        if (trapezoid) {
            if (before->role == SideRole::Base && after->role == SideRole::Side && after->measured)
                after->role = SideRole::Height;
            else if (after->role == SideRole::Base && before->role == SideRole::Side && before->measured)
                before->role = SideRole::Height;
            continue;
        }
        SideEntry* level = steepness(*before) <= steepness(*after) ? before : after;
        SideEntry* upright = level == before ? after : before;
        if (level->measured)
            level->role = SideRole::Base;
        if (upright->measured)
            upright->role = SideRole::Height;
        return;
    }
}

bool isSolid(const MShape& shape)
{
    return dynamic_cast<const MPrism*>(&shape) || dynamic_cast<const MPyramid*>(&shape);
}

bool namedFace(const CString& name, const char* face)
{
    return name == face || name.EndsWith((CString(" ") + face).data());
}

// A solid's parts by their names, which a copy placed in a question keeps though it loses the
// solid's class: its base face, a prism's top face, and the edges from the base up.
struct SolidParts
{
    const MPolygon* base = nullptr;
    const MPolygon* top = nullptr;
    std::vector<const MLineSegment*> edges;
};

bool solidParts(const MShape& shape, SolidParts& parts)
{
    for (ListPosition pos = shape.elements.GetHeadPosition(); pos; pos = pos->next) {
        const auto* e = static_cast<const MGeometryElement*>(pos->data);
        if (const auto* face = dynamic_cast<const MPolygon*>(e)) {
            if (namedFace(face->name, "Base"))
                parts.base = face;
            else if (namedFace(face->name, "Top"))
                parts.top = face;
        } else if (const auto* edge = dynamic_cast<const MLineSegment*>(e); edge && contains(edge->name, "Edge ")) {
            parts.edges.push_back(edge);
        }
    }
    return parts.base && !parts.edges.empty();
}

// Tick marks on a solid's edges tell which are equal: "all 4 base edges marked with 1 tick
// mark", or each edge's count in order ("base edges marked with 1, 2, 1 and 2 tick marks").
CString tickText(const std::vector<int>& ticks, const char* edges)
{
    std::vector<CString> counts;
    bool same = true;
    for (int t : ticks) {
        if (t <= 0)
            continue;
        same = same && (counts.empty() || formatString("%i", t) == counts.front());
        counts.push_back(formatString("%i", t));
    }
    if (counts.empty())
        return CString();
    const int last = ticks.empty() ? 0 : *std::max_element(ticks.begin(), ticks.end());
    if (same && counts.size() == ticks.size() && counts.size() > 1)
        return formatString("all %i %s marked with %s tick mark%s", int(counts.size()), edges, counts.front().data(),
            plural(last).data());
    return CString(edges) + " marked with " + listedText(counts, ", ", " and ") + " tick mark" + plural(last)
        + (counts.size() < ticks.size() ? formatString(" (%i of %i)", int(counts.size()), int(ticks.size())) : CString());
}

// The measures a solid's drawing marks, each said as what it measures: a prism's length and
// width (or its base edges) and its height along a lateral edge; a pyramid's base edges, its
// lateral edges and its slant height; a height drawn in a base as the base's height.
CString solidMeasures(const SolidParts& parts, int showAnswers)
{
    const bool prism = parts.top != nullptr;
    const int corners = parts.base->count;
    // A side labelled on the top face measures the base side below it.
    std::vector<CString> sides(size_t(std::max(corners, 0)) + 1);
    std::vector<int> sideTicks(size_t(std::max(corners, 0)), 0);
    std::vector<int> rightCorners;
    CString heights, others;
    for (const MPolygon* face : { parts.base, parts.top }) {
        if (!face)
            continue;
        for (ListPosition pos = face->elements.GetHeadPosition(); pos; pos = pos->next) {
            const auto* e = static_cast<const MGeometryElement*>(pos->data);
            const auto* side = dynamic_cast<const MLineSegment*>(e);
            const long number = side ? sideNumber(side->name) : 0;
            if (side && number >= 1 && number <= corners) {
                const SegmentMeasures m = SegmentMeasures::of(*side, showAnswers);
                if (sides[size_t(number)].IsEmpty())
                    sides[size_t(number)] = m.text();
                sideTicks[size_t(number - 1)] = std::max(sideTicks[size_t(number - 1)], m.ticks);
                continue;
            }
            if (contains(e->name, "Right Angle Bracket")) {
                const long k = angleNumber(e->name);
                if (k >= 1 && k <= corners && std::find(rightCorners.begin(), rightCorners.end(), k) == rightCorners.end())
                    rightCorners.push_back(int(k));
                continue;
            }
            CString inFace;
            if (leaderHeights(*e, showAnswers, inFace)) {
                // A prism's own height is along its edges: a height inside its base is the base's.
                if (prism)
                    inFace.Replace("a height of ", "a height of the base of ");
                joinInto(heights, inFace, "; ");
            }
        }
    }
    CString result;
    std::vector<CString> edgeTexts;
    for (int i = 1; i <= corners; ++i)
        if (!sides[size_t(i)].IsEmpty())
            edgeTexts.push_back(sides[size_t(i)]);
    const bool rectangle = corners == 4 && prism;
    if (rectangle) {
        // Opposite sides of the base are equal: sides 1 and 3 give the length, 2 and 4 the width.
        const CString length = sides[1].IsEmpty() ? sides[3] : sides[1];
        const CString width = sides[2].IsEmpty() ? sides[4] : sides[2];
        if (!length.IsEmpty())
            joinInto(result, "a length of " + length, ", ");
        if (!width.IsEmpty())
            result += (result.IsEmpty() ? "a width of " : ", a width of ") + width;
    } else if (!edgeTexts.empty()) {
        joinInto(result, CString(edgeTexts.size() == 1 ? "a base edge of " : "base edges of ") + listedText(edgeTexts, ", ", " and "),
            "; ");
    }
    int unplaced = 0;
    for (int k : rightCorners) {
        const CString& before = sides[size_t(k == 1 ? corners : k - 1)];
        const CString& after = sides[size_t(k)];
        if (before.IsEmpty() || after.IsEmpty())
            ++unplaced;
        else
            joinInto(result, "a right angle between the base edges of " + before + " and " + after, "; ");
    }
    if (unplaced > 0)
        joinInto(result,
            unplaced == 1 ? CString("a right angle marked in the base")
                          : formatString("right angles marked at %i corners of the base", unplaced),
            "; ");
    joinInto(result, tickText(sideTicks, "base edges"), "; ");
    std::vector<int> edgeTicks;
    for (const MLineSegment* edge : parts.edges)
        edgeTicks.push_back(SegmentMeasures::of(*edge, showAnswers).ticks);
    joinInto(result, tickText(edgeTicks, prism ? "edges joining the bases" : "lateral edges"), "; ");
    for (const MLineSegment* edge : parts.edges) {
        const CString text = SegmentMeasures::of(*edge, showAnswers).text();
        if (text.IsEmpty())
            continue;
        if (rectangle && !result.IsEmpty())
            result += " and a height of " + text;
        else
            joinInto(result, (prism ? "a height of " : "a lateral edge of ") + text, "; ");
    }
    joinInto(result, heights, "; ");
    return result;
}

} // namespace

CString MShape::altText() const
{
    if (const auto* prism = dynamic_cast<const MPrism*>(this))
        return solidPhrase(prism->baseFace(), true);
    if (const auto* pyramid = dynamic_cast<const MPyramid*>(this))
        return solidPhrase(pyramid->baseFace(), false);
    const char* className = GetRuntimeClass()->className();
    for (const ClassPhrase& entry : kClassPhrases) {
        if (std::strcmp(entry.className, className) != 0)
            continue;
        // A four-sided figure is named as it is drawn: one built as a parallelogram or a
        // rhombus with right angles is a rectangle or a square to whoever sees it.
        const auto* polygon = dynamic_cast<const MPolygon*>(this);
        const bool slanted = std::strcmp(className, "MParallelogram") == 0 || std::strcmp(className, "MRhombus") == 0;
        if (polygon && slanted && polygon->count == 4) {
            constexpr double kAngleTolerance = 0.5;
            bool right = true;
            for (int i = 1; i <= 4 && right; ++i)
                right = std::abs(polygon->angleAt(i) - 90.0) < kAngleTolerance;
            const MLineSegment* first = polygon->side(1);
            const MLineSegment* second = polygon->side(2);
            if (right && first && second) {
                const double a = first->length();
                const double b = second->length();
                return CString(std::abs(a - b) <= 1e-6 * std::max(a, b) ? "a square" : "a rectangle");
            }
        }
        return CString(entry.phrase);
    }
    return CString();
}

CString MShape::markingsDescription(int showAnswers, int& structured) const
{
    structured = 0;
    SolidParts solidFaces;
    if (solidParts(*this, solidFaces)) {
        // The faces and edges are the solid itself: only what marks them is said.
        CString result = solidMeasures(solidFaces, showAnswers);
        CString heights, others;
        for (ListPosition pos = elements.GetHeadPosition(); pos; pos = pos->next) {
            const auto* e = static_cast<const MGeometryElement*>(pos->data);
            if (e == solidFaces.base || e == solidFaces.top
                || std::find(solidFaces.edges.begin(), solidFaces.edges.end(), e) != solidFaces.edges.end()
                || leaderHeights(*e, showAnswers, heights))
                continue;
            const CString d = e->description(showAnswers);
            if (d != "a line segment")
                joinInto(others, d, ", ");
        }
        joinInto(result, heights, "; ");
        joinInto(result, others, "; ");
        structured = 1;
        return result;
    }
    CString vertices, bases, sides, heights, diagonals, angles, others;
    // The faces of a solid are the solid itself: only what marks them is said.
    const bool solid = isSolid(*this);
    // A copy placed in a question keeps the trapezoid's phrase, not its class.
    const bool trapezoid = dynamic_cast<const MTrapezoid*>(this) != nullptr || descriptionText == "a trapezoid";
    std::array<int, kNumberedAngles + 1> arcMarks {};
    std::array<int, kNumberedAngles + 1> rightMarks {};
    int looseArcs = 0;
    int looseRights = 0;
    bool found = false;

    std::vector<SideEntry> sideList;
    auto countMark = [](std::array<int, kNumberedAngles + 1>& numbered, int& loose, const CString& n) {
        const long k = angleNumber(n);
        if (k >= 1 && k <= kNumberedAngles)
            ++numbered[k];
        else
            ++loose;
    };

    for (ListPosition pos = elements.GetHeadPosition(); pos; pos = pos->next) {
        const auto* e = static_cast<const MGeometryElement*>(pos->data);
        const CString& n = e->name;
        const auto* side = dynamic_cast<const MLineSegment*>(e);
        if (side && (contains(n, " Side ") || n.StartsWith("Side ")) && !contains(n, "Bisector")) {
            const SegmentMeasures m = SegmentMeasures::of(*side, showAnswers);
            const CString text = sideText(m);
            // A height is measured from a base; a trapezoid's parallel sides are its bases.
            const long number = sideNumber(n);
            const bool base = !m.height.IsEmpty() || (trapezoid && (number == 2 || number == 4));
            if (!m.height.IsEmpty()) {
                joinInto(heights, "a height of " + m.height, "; ");
                found = true;
            }
            if (text.IsEmpty())
                structured = 1;
            else
                found = true;
            sideList.push_back({ number, text, base ? SideRole::Base : SideRole::Side, side, !m.text().IsEmpty() });
            continue;
        }
        if (side && contains(n, " Diagonal")) {
            const CString text = SegmentMeasures::of(*side, showAnswers).text();
            if (!text.IsEmpty()) {
                joinInto(diagonals, "a diagonal of " + text, "; ");
                found = true;
            }
            continue;
        }
        const auto* label = dynamic_cast<const MLabel*>(e);
        if (label && contains(n, "Label") && contains(n, "Point")) {
            const CString d = label->description(showAnswers);
            if (!d.IsEmpty()) {
                joinInto(vertices, d, ", ");
                found = true;
            }
            continue;
        }
        if (label && contains(n, "Label") && contains(n, "Angle")) {
            const CString d = label->description(showAnswers);
            if (!d.IsEmpty()) {
                joinInto(angles, d, ", ");
                found = true;
            }
            continue;
        }
        if (leaderHeights(*e, showAnswers, heights)) {
            found = true;
            continue;
        }
        if (dynamic_cast<const MSimpleArc*>(e) && contains(n, "Arc")) {
            countMark(arcMarks, looseArcs, n);
            found = true;
            continue;
        }
        if (!contains(n, "Right Angle Bracket") || contains(n, " Part ")) {
            const CString d = e->description(showAnswers);
            const auto* face = dynamic_cast<const MShape*>(e);
            if (d != "a line segment" && !(solid && face && d == face->altText()))
                joinInto(others, d, ", ");
            continue;
        }
        countMark(rightMarks, looseRights, n);
        found = true;
    }

    if (!found && !structured)
        return CString();
    structured = 1;
    // Without an altitude drawn, a side at a right-angle mark may be the height itself.
    if (heights.IsEmpty())
        sidesAtRightAngles(sideList, rightMarks, trapezoid);
    for (const SideEntry& entry : sideList) {
        if (entry.text.IsEmpty())
            continue;
        if (entry.role == SideRole::Base)
            joinInto(bases, "a base of " + entry.text, "; ");
        else if (entry.role == SideRole::Height)
            joinInto(heights, "a height of " + entry.text, "; ");
        else
            joinInto(sides, entry.text, ", ");
    }
    CString result;
    if (!vertices.IsEmpty())
        joinInto(result, "vertices labeled " + vertices, "; ");
    joinInto(result, bases, "; ");
    if (!sides.IsEmpty())
        joinInto(result, "sides: " + sides, "; ");
    joinInto(result, heights, "; ");
    joinInto(result, diagonals, "; ");
    if (!angles.IsEmpty())
        joinInto(result, "angles labeled " + angles, "; ");
    // A listener hears no angle numbers defined, so a right angle is not placed by one: the
    // arc marks' numbers only tell which angles are marked alike.
    int rights = looseRights;
    for (int k = 1; k <= kNumberedAngles; ++k) {
        if (arcMarks[k])
            joinInto(
                result, formatString("%i arc mark%s on angle %i", arcMarks[k], plural(arcMarks[k]).data(), k), "; ");
        rights += rightMarks[k] ? 1 : 0;
    }
    if (looseArcs)
        joinInto(result, formatString("%i angle arc mark%s", looseArcs, plural(looseArcs).data()), "; ");
    if (rights == 1)
        joinInto(result, CString("a right-angle mark"), "; ");
    else if (rights > 1)
        joinInto(result, formatString("%i right-angle marks", rights), "; ");
    joinInto(result, others, "; ");
    return result;
}

CString MShape::description(int showAnswers) const
{
    if (showAnswers == 0 && style.color.red() == 200 && style.color.green() == 0 && style.color.blue() == 0)
        return CString();
    const CString& stored = descriptionText;
    // A figure of pieces or of several grids is said as a whole: its parts' own sentences
    // would leave a listener unable to place them.
    if (stored.IsEmpty()) {
        if (const CString walked = OutlineWalkDescription::describe(*this, showAnswers); !walked.IsEmpty())
            return walked;
        if (const CString grids = GridDrawingDescription::describeGrids(*this, showAnswers); !grids.IsEmpty())
            return grids;
    }
    if (!stored.EndsWith(".")) {
        int structured = 0;
        CString parts = markingsDescription(showAnswers, structured);
        if (!structured) {
            const bool solid = isSolid(*this);
            for (ListPosition pos = elements.GetHeadPosition(); pos; pos = pos->next) {
                const auto* e = static_cast<const MGeometryElement*>(pos->data);
                const CString d = e->description(showAnswers);
                if (d.IsEmpty() || d == "a line segment")
                    continue;
                const auto* face = dynamic_cast<const MShape*>(e);
                if (solid && face && d == face->altText())
                    continue;
                if (!parts.IsEmpty())
                    parts += parts.EndsWith(".") ? "  " : ", ";
                parts += d;
            }
        }
        if (contains(parts, kBlankNumberLine) && contains(parts, "On the number line:"))
            parts.Replace(kBlankNumberLine, "A number line");
        const CString lead = stored.IsEmpty() ? altText() : stored;
        if (lead.IsEmpty())
            return parts;
        if (parts.IsEmpty())
            return lead;
        // A figure that holds one of its own kind and what goes with it (a measure line around
        // its segment) is said once.
        if (parts.StartsWith(lead + " with "))
            return parts;
        return lead + " with " + parts;
    }
    CString sentences;
    for (ListPosition pos = elements.GetHeadPosition(); pos; pos = pos->next) {
        const auto* e = static_cast<const MGeometryElement*>(pos->data);
        if (e->descriptionText.IsEmpty() || !e->descriptionText.EndsWith("."))
            continue;
        joinInto(sentences, e->description(showAnswers), "  ");
    }
    CString result = stored;
    if (!sentences.IsEmpty()) {
        result.Replace(kBlankNumberLine, "A number line");
        result += "  " + sentences;
    }
    // A grid's own sentence is made with the grid, before anything is drawn on it.
    const CString onGrid = GridDrawingDescription::describe(*this, showAnswers);
    if (!onGrid.IsEmpty()) {
        if (result.StartsWith(kBlankLead))
            result = "A " + result.Mid(int(std::strlen(kBlankLead)));
        result += "  " + onGrid;
    }
    return DrawnLabelNames::withNames(*this, showAnswers, result, [](const MGeometryElement&) { return CString(); });
}

void MShape::setManualEdit(const CString& text)
{
    if (!text.IsEmpty())
        setName(kManualEditPrefix + text);
}

CString MShape::manualEditText() const
{
    const int prefixLength = int(std::strlen(kManualEditPrefix));
    if (name.GetLength() <= prefixLength || name.Left(prefixLength).CompareNoCase(kManualEditPrefix) != 0)
        return CString();
    return name.Mid(prefixLength);
}

bool MShape::isManualEdit() const
{
    return !manualEditText().IsEmpty();
}

CString MShape::text(int notation) const
{
    const CString manual = manualEditText();
    if (!isWhollyBracketed(manual.data()))
        return CString();
    const CString inner = manual.Mid(1, manual.GetLength() - 2);
    CString lower = inner;
    lower.MakeLower();
    const bool latex = notation == 0;
    const int n = latex ? 0 : 1;
    if (lower.StartsWith("piecewise")) {
        MPiecewiseFunction piecewise;
        if (!piecewise.parse(inner) || !piecewise.canWriteText(n))
            return CString();
        CString result;
        piecewise.toText(result, n);
        return result;
    }

    // The congruence sign names no points.
    if (lower == "congruent")
        return latex ? CString("\\cong") : CString("~=");

    struct Form
    {
        const char* prefix;
        const char* latexCommand; // null: the bare text
        bool latexBraced;
        const char* asciiCommand; // null: the bare text
        bool asciiGrouped;
    };
    // Longer prefixes that begin like shorter ones come first. Every command is one that web
    // math renderers know: an arc is a frown set over the name, a circle a dotted circle.
    static const Form kForms[] = {
        { "measure of segment ", nullptr, false, nullptr, false },
        { "measure of arc ", "m\\overset{\\frown}", true, "moversetfrown", true },
        { "length of arc ", "l\\overset{\\frown}", true, "loversetfrown", true },
        { "measure of angle ", "m\\angle", false, "m/_", false },
        { "line ", "\\overleftrightarrow", true, "oversetharr", true },
        { "ray ", "\\overrightarrow", true, "vec", true },
        { "segment ", "\\overline", true, "bar", true },
        { "arc ", "\\overset{\\frown}", true, "oversetfrown", true },
        { "triangle ", "\\triangle", false, "/_\\", false },
        { "angle ", "\\angle", false, "/_", false },
        { "circle ", "\\odot", false, "odot", false },
    };
    for (const Form& form : kForms) {
        if (!lower.StartsWith(form.prefix))
            continue;
        const CString rest = inner.Mid(int(std::strlen(form.prefix)));
        const CString x = italicMathText(n, rest);
        if (x.IsEmpty())
            return CString();
        const char* command = latex ? form.latexCommand : form.asciiCommand;
        if (!command)
            return x;
        CString argument = x;
        if (latex && form.latexBraced)
            argument = bracedLatex(x);
        else if (!latex && form.asciiGrouped && x.GetLength() != 1)
            argument = "(" + x + ")";
        return joinMathText(n, CString(command), argument);
    }
    return CString();
}

bool MShape::canWriteText(int notation) const
{
    return !text(notation == 2 ? 0 : notation).IsEmpty();
}
