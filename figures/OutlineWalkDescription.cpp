#include "figures/OutlineWalkDescription.h"

#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/model/CObList.h"
#include "core/util/TextUtils.h"
#include "figures/MElementStyle.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MPolygon.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolygon.h"
#include "figures/SegmentMeasures.h"

#include <QtGui/QColor>
#include <QtGui/QPen>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

// Named, so that its helpers meet no others' in the batched build.
namespace outline_walk_description {
namespace {

// Ends this close (in twips) meet; the pieces are placed by arithmetic, not by hand.
constexpr double kMeet = 3.0;
// A side steeper or flatter than this (dy / dx) is said as vertical or horizontal.
constexpr double kLevel = 0.02;

enum class Fill
{
    Plain,
    Shaded,
    Hole
};

struct Edge
{
    MPoint a, b;
    bool dashed = false;
    CString measure;
    Fill fill = Fill::Plain;
    bool said = false;
};

double distance(const MPoint& p, const MPoint& q)
{
    return std::hypot(p.x - q.x, p.y - q.y);
}

double distanceToSegment(const MPoint& p, const MPoint& a, const MPoint& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double squared = dx * dx + dy * dy;
    const double t = squared > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / squared, 0.0, 1.0) : 0.0;
    return distance(p, MPoint(a.x + t * dx, a.y + t * dy));
}

// The point stands beside the segment, not beyond either end.
bool beside(const MPoint& p, const MPoint& a, const MPoint& b)
{
    constexpr double kEndShare = 0.02;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double squared = dx * dx + dy * dy;
    const double t = squared > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / squared : -1;
    return t > kEndShare && t < 1 - kEndShare;
}

bool isDashed(const MGeometryElement& e)
{
    const Qt::PenStyle pen = e.style.pen().style();
    return pen != Qt::SolidLine && pen != Qt::NoPen;
}

bool isWhite(const QColor& c)
{
    return c.alpha() == 255 && c.red() == 255 && c.green() == 255 && c.blue() == 255;
}

// A line painted white only covers what lies below it.
bool drawsLine(const MLineSegment& side)
{
    return side.segment() && !isWhite(side.segment()->style.color) && distance(side.startPoint(), side.endPoint()) > kMeet;
}

// A piece is shaded, or a white hole over what lies below, by the filled outline it holds.
Fill fillOf(const MPolygon& piece)
{
    Fill fill = Fill::Plain;
    for (ListPosition pos = piece.elements.GetHeadPosition(); pos; pos = pos->next) {
        const auto* p = dynamic_cast<const MSimplePolygon*>(static_cast<const MGeometryElement*>(pos->data));
        if (!p || !p->filled)
            continue;
        fill = isWhite(p->style.color) ? Fill::Hole : Fill::Shaded;
    }
    return fill;
}

void addMeasure(CString& to, const CString& measure)
{
    if (measure.IsEmpty())
        return;
    to += to.IsEmpty() ? measure : " and " + measure;
}

// Whether a right-angle mark is drawn anywhere in the shape.
bool marksRightAngles(const MShape& shape)
{
    for (ListPosition pos = shape.elements.GetHeadPosition(); pos; pos = pos->next) {
        const auto* e = static_cast<const MGeometryElement*>(pos->data);
        if (e->name.Find("Right Angle Bracket", 0) >= 0)
            return true;
        if (const MShape* inner = e->asShape(); inner && marksRightAngles(*inner))
            return true;
    }
    return false;
}

// One piece as it was made: its corners in order, and for each side from corner i to i + 1 the
// index of its drawn edge (-1 when the side is hidden).
struct Piece
{
    std::vector<MPoint> corners;
    std::vector<int> edges;
    Fill fill = Fill::Plain;
    // Every corner known from a drawn side.
    bool whole = true;
};

// The drawn sides of the figure's pieces, each with what its labels measure; false when the
// figure is not two or more pieces.
bool collectEdges(const MShape& figure, int showAnswers, std::vector<Edge>& edges, std::vector<Piece>& pieces)
{
    if (std::strcmp(figure.GetRuntimeClass()->className(), "MShape") != 0 || !figure.descriptionText.IsEmpty())
        return false;
    std::vector<const MLabel*> loose;
    for (ListPosition pos = figure.elements.GetHeadPosition(); pos; pos = pos->next) {
        const auto* e = static_cast<const MGeometryElement*>(pos->data);
        if (const auto* label = dynamic_cast<const MLabel*>(e)) {
            loose.push_back(label);
            continue;
        }
        // A side drawn over everything else (a height over a hole's seam) is no piece's.
        if (const auto* line = dynamic_cast<const MLineSegment*>(e)) {
            if (drawsLine(*line))
                edges.push_back({ line->startPoint(), line->endPoint(), isDashed(*line->segment()),
                    SegmentMeasures::of(*line, showAnswers).text(), Fill::Plain });
            continue;
        }
        const auto* polygon = dynamic_cast<const MPolygon*>(e);
        if (!polygon || polygon->count < 3)
            continue;
        Piece piece;
        piece.fill = fillOf(*polygon);
        for (int i = 1; i <= polygon->count; ++i) {
            // A hidden side draws nothing and keeps no corner: the sides beside it give them.
            const MLineSegment* side = polygon->side(i);
            const MLineSegment* before = polygon->side(i == 1 ? polygon->count : i - 1);
            if (side && side->segment())
                piece.corners.push_back(side->startPoint());
            else if (before && before->segment())
                piece.corners.push_back(before->endPoint());
            else
                piece.whole = false;
            piece.edges.push_back(-1);
            // A hidden side divides pieces the figure does not show.
            if (!side || !drawsLine(*side))
                continue;
            piece.edges.back() = int(edges.size());
            edges.push_back({ side->startPoint(), side->endPoint(), isDashed(*side->segment()),
                SegmentMeasures::of(*side, showAnswers).text(), piece.fill });
        }
        pieces.push_back(piece);
    }
    if (pieces.size() < 2 || edges.empty())
        return false;
    // A label set over everything still measures the side it stands beside. It is lifted
    // only when a piece drawn later would cover it, so between sides about as near, it goes
    // to the one drawn last.
    constexpr double kAboutAsNear = 60;
    for (const MLabel* label : loose) {
        const CString d = label->description(showAnswers);
        if (d.IsEmpty())
            continue;
        const MIntRect box = label->boundingRect(MIntPoint(0, 0));
        const MPoint centre((box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0);
        // A side it stands beside, else any.
        const bool besideAny = std::any_of(edges.begin(), edges.end(), [&](const Edge& e) { return beside(centre, e.a, e.b); });
        const auto candidate = [&](const Edge& e) { return !besideAny || beside(centre, e.a, e.b); };
        double nearest = 1e300;
        for (const Edge& edge : edges)
            if (candidate(edge))
                nearest = std::min(nearest, distanceToSegment(centre, edge.a, edge.b));
        for (size_t i = edges.size(); i-- > 0;) {
            if (candidate(edges[i]) && distanceToSegment(centre, edges[i].a, edges[i].b) <= nearest + kAboutAsNear) {
                addMeasure(edges[i].measure, d);
                break;
            }
        }
    }
    return true;
}

int vertexOf(std::vector<MPoint>& vertices, const MPoint& p)
{
    for (size_t i = 0; i < vertices.size(); ++i)
        if (distance(vertices[i], p) <= kMeet)
            return int(i);
    vertices.push_back(p);
    return int(vertices.size()) - 1;
}

// One side as walked: from one corner to the next, perhaps over several drawn sides in line.
struct Step
{
    int from = 0;
    int to = 0;
    CString measure;
};

// A solid side drawn within another in line with it (a piece's side over its neighbour's)
// adds no side to the outline, and is set aside as a dashed line already said; a measure it
// carries goes to the side that covers it only when the two are the same side drawn twice.
void dropCoveredSides(std::vector<Edge>& edges)
{
    for (size_t i = 0; i < edges.size(); ++i) {
        if (edges[i].dashed || edges[i].said)
            continue;
        for (size_t j = 0; j < edges.size(); ++j) {
            if (i == j || edges[j].dashed || edges[j].said)
                continue;
            const bool within = distanceToSegment(edges[i].a, edges[j].a, edges[j].b) <= kMeet
                && distanceToSegment(edges[i].b, edges[j].a, edges[j].b) <= kMeet;
            // A measure on a part of a longer side measures that part only.
            const bool same = std::abs(distance(edges[i].a, edges[i].b) - distance(edges[j].a, edges[j].b)) <= 2 * kMeet;
            if (!within || (!edges[i].measure.IsEmpty() && !(same && edges[j].measure.IsEmpty())))
                continue;
            if (edges[j].measure.IsEmpty())
                edges[j].measure = edges[i].measure;
            edges[i].dashed = true;
            edges[i].said = true;
            break;
        }
    }
}

// The solid sides joined into closed outlines, each a list of edge indices in order; false
// when a corner does not join exactly two solid sides.
bool traceOutlines(std::vector<Edge>& edges, std::vector<MPoint>& vertices, std::vector<std::vector<int>>& outlines)
{
    dropCoveredSides(edges);
    std::vector<std::vector<int>> at;
    std::vector<std::pair<int, int>> ends(edges.size(), { -1, -1 });
    for (size_t i = 0; i < edges.size(); ++i) {
        if (edges[i].dashed)
            continue;
        ends[i] = { vertexOf(vertices, edges[i].a), vertexOf(vertices, edges[i].b) };
        at.resize(vertices.size());
        at[size_t(ends[i].first)].push_back(int(i));
        at[size_t(ends[i].second)].push_back(int(i));
    }
    at.resize(vertices.size());
    for (const std::vector<int>& meeting : at)
        if (!meeting.empty() && meeting.size() != 2)
            return false;
    std::vector<bool> taken(edges.size(), false);
    for (size_t first = 0; first < edges.size(); ++first) {
        if (edges[first].dashed || taken[first])
            continue;
        std::vector<int> outline;
        int edge = int(first);
        int corner = ends[first].second;
        while (!taken[size_t(edge)]) {
            taken[size_t(edge)] = true;
            outline.push_back(edge);
            const std::vector<int>& meeting = at[size_t(corner)];
            edge = meeting[0] == edge ? meeting[1] : meeting[0];
            corner = ends[size_t(edge)].first == corner ? ends[size_t(edge)].second : ends[size_t(edge)].first;
        }
        outlines.push_back(outline);
    }
    return !outlines.empty();
}

CString directionWord(const MPoint& from, const MPoint& to)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    if (std::abs(dy) <= kLevel * std::abs(dx))
        return dx > 0 ? "right" : "left";
    if (std::abs(dx) <= kLevel * std::abs(dy))
        return dy > 0 ? "up" : "down";
    return CString("slanting ") + (dy > 0 ? "up" : "down") + (dx > 0 ? " to the right" : " to the left");
}

bool inLine(const MPoint& a, const MPoint& b, const MPoint& c)
{
    const double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    return std::abs(cross) <= kMeet * std::max(distance(a, b), distance(b, c))
        && (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y) > 0;
}

// The outline's corners in clockwise order from its lowest left corner, and the steps between
// them; drawn sides in line make one step unless a measure is labelled on one of them.
std::vector<Step> walkOutline(const std::vector<Edge>& edges, const std::vector<int>& outline, std::vector<MPoint>& vertices)
{
    // The corners in the order traced, each edge's end that meets the next.
    std::vector<int> corners;
    std::vector<CString> measures;
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        const Edge& e = edges[size_t(outline[i])];
        const Edge& next = edges[size_t(outline[(i + 1) % n])];
        const int a = vertexOf(vertices, e.a);
        const int b = vertexOf(vertices, e.b);
        const bool bMeetsNext = vertexOf(vertices, next.a) == b || vertexOf(vertices, next.b) == b;
        corners.push_back(bMeetsNext ? a : b);
        measures.push_back(e.measure);
    }
    // Clockwise, as a reader goes round a figure: the traced area is negative with y up.
    double area = 0;
    for (size_t i = 0; i < n; ++i) {
        const MPoint& p = vertices[size_t(corners[i])];
        const MPoint& q = vertices[size_t(corners[(i + 1) % n])];
        area += p.x * q.y - q.x * p.y;
    }
    if (area > 0) {
        std::reverse(corners.begin(), corners.end());
        std::reverse(measures.begin(), measures.end());
        // Reversed, the side from corner i to corner i + 1 is the one traced from i + 1 to i.
        std::rotate(measures.begin(), measures.begin() + 1, measures.end());
    }
    std::vector<Step> steps;
    for (size_t i = 0; i < n; ++i)
        steps.push_back({ corners[i], corners[(i + 1) % n], measures[i] });
    // Unmeasured sides in line are one side to whoever sees them, unless a piece of the same
    // straight side carries a measure: then each piece is said, so that the listener knows
    // which of them the measure gives.
    const auto inLineAt = [&](size_t i) {
        const size_t j = (i + 1) % steps.size();
        return inLine(vertices[size_t(steps[i].from)], vertices[size_t(steps[i].to)], vertices[size_t(steps[j].to)]);
    };
    const auto sideMeasured = [&](size_t i) {
        const size_t count = steps.size();
        bool measured = false;
        for (size_t k = i, seen = 0; seen < count && !measured; k = (k + count - 1) % count, ++seen) {
            measured = !steps[k].measure.IsEmpty();
            if (!inLineAt((k + count - 1) % count))
                break;
        }
        for (size_t k = (i + 1) % count, seen = 0; seen < count && !measured && inLineAt((k + count - 1) % count); k = (k + 1) % count, ++seen)
            measured = !steps[k].measure.IsEmpty();
        return measured;
    };
    for (bool merged = true; merged && steps.size() > 3;) {
        merged = false;
        for (size_t i = 0; i < steps.size() && !merged; ++i) {
            const size_t j = (i + 1) % steps.size();
            if (steps[i].measure.IsEmpty() && steps[j].measure.IsEmpty() && inLineAt(i) && !sideMeasured(i)) {
                steps[i].to = steps[j].to;
                steps.erase(steps.begin() + std::ptrdiff_t(j));
                merged = true;
            }
        }
    }
    // Begin at the lowest corner, the leftmost of those.
    size_t start = 0;
    for (size_t i = 1; i < steps.size(); ++i) {
        const MPoint& p = vertices[size_t(steps[i].from)];
        const MPoint& best = vertices[size_t(steps[start].from)];
        if (p.y < best.y - kMeet || (std::abs(p.y - best.y) <= kMeet && p.x < best.x))
            start = i;
    }
    std::rotate(steps.begin(), steps.begin() + std::ptrdiff_t(start), steps.end());
    return steps;
}

// Which side of the outline a step is, as a listener placed it: the top, the bottom, the left or
// the right where it lies along the figure's edge, else the measure it carries.
CString sideName(const Step& step, const std::vector<Step>& steps, const std::vector<MPoint>& vertices)
{
    double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
    for (const Step& s : steps) {
        const MPoint& p = vertices[size_t(s.from)];
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    const MPoint& a = vertices[size_t(step.from)];
    const MPoint& b = vertices[size_t(step.to)];
    const auto along = [](double u, double v, double edge) { return std::abs(u - edge) <= kMeet && std::abs(v - edge) <= kMeet; };
    if (along(a.y, b.y, top))
        return "the top";
    if (along(a.y, b.y, bottom))
        return "the bottom";
    if (along(a.x, b.x, left))
        return "the left side";
    if (along(a.x, b.x, right))
        return "the right side";
    return step.measure.IsEmpty() ? CString("the opposite side") : "the " + step.measure + " side";
}

// Where a dashed line that leaves the outline at one corner ends.
CString endText(const MPoint& end, const std::vector<Step>& steps, const std::vector<MPoint>& vertices)
{
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        if (distance(vertices[size_t(s.from)], end) > kMeet)
            continue;
        // Where a measured part of a side meets the rest, the line goes on straight: no corner.
        const Step& before = steps[(i + steps.size() - 1) % steps.size()];
        if (inLine(vertices[size_t(before.from)], vertices[size_t(s.from)], vertices[size_t(s.to)]))
            return " to " + sideName(s, steps, vertices);
        return " to another corner";
    }
    for (const Step& s : steps)
        if (distanceToSegment(end, vertices[size_t(s.from)], vertices[size_t(s.to)]) <= kMeet)
            return " to " + sideName(s, steps, vertices);
    return CString();
}

CString dashedText(const Edge& e, const MPoint& from, const MPoint& to, const std::vector<Step>& steps,
    const std::vector<MPoint>& vertices)
{
    CString text = "a dashed line runs " + directionWord(from, to);
    if (!e.measure.IsEmpty())
        text += " " + e.measure;
    return text + endText(to, steps, vertices);
}

// The dashed lines that leave the outline at the corner, each said once.
CString dashedFrom(const MPoint& corner, std::vector<Edge>& edges, const std::vector<Step>& steps,
    const std::vector<MPoint>& vertices)
{
    CString text;
    for (Edge& e : edges) {
        if (!e.dashed || e.said)
            continue;
        const bool fromA = distance(e.a, corner) <= kMeet;
        if (!fromA && distance(e.b, corner) > kMeet)
            continue;
        e.said = true;
        text += (text.IsEmpty() ? "" : " and ") + dashedText(e, fromA ? e.a : e.b, fromA ? e.b : e.a, steps, vertices);
    }
    return text;
}

CString cornerName(const std::vector<Step>& steps, const std::vector<MPoint>& vertices)
{
    const MPoint& start = vertices[size_t(steps.front().from)];
    const bool levelBottom = std::any_of(steps.begin() + 1, steps.end(), [&](const Step& s) {
        return std::abs(vertices[size_t(s.from)].y - start.y) <= kMeet;
    });
    return levelBottom ? CString("the left end of its bottom side") : CString("its lowest corner");
}

CString outlineText(
    const std::vector<Step>& steps, std::vector<Edge>& edges, const std::vector<MPoint>& vertices, Fill fill, bool piece)
{
    // Steps in line with the one before (a measured side and its unmeasured rest) are one side.
    const auto further = [&](size_t i) {
        const Step& before = steps[(i + steps.size() - 1) % steps.size()];
        return inLine(vertices[size_t(before.from)], vertices[size_t(steps[i].from)], vertices[size_t(steps[i].to)]);
    };
    int corners = 0;
    for (size_t i = 0; i < steps.size(); ++i)
        corners += further(i) ? 0 : 1;
    const char* kind = fill == Fill::Hole ? "a white hole"
        : fill == Fill::Shaded            ? (piece ? "a shaded piece" : "a shaded figure")
                                          : (piece ? "a piece" : "a figure");
    CString text = formatString("%s with %i sides; going clockwise from ", kind, corners) + cornerName(steps, vertices)
        + ": ";
    const CString first = dashedFrom(vertices[size_t(steps.front().from)], edges, steps, vertices);
    if (!first.IsEmpty())
        text += "from there " + first + "; then ";
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        const MPoint& from = vertices[size_t(s.from)];
        const MPoint& to = vertices[size_t(s.to)];
        if (i > 0)
            text += ", ";
        const bool last = i + 1 == steps.size();
        if (last)
            text += "and ";
        if (i > 0 && further(i))
            text += "further ";
        text += directionWord(from, to);
        if (!s.measure.IsEmpty())
            text += " " + s.measure;
        if (last) {
            text += " back to the start";
            break;
        }
        const CString dashed = dashedFrom(to, edges, steps, vertices);
        if (!dashed.IsEmpty())
            text += ", where " + dashed;
    }
    return text;
}

// The outlines said one after the other, the widest first (the others stand inside it); empty
// when one cannot be walked.
CString outlinesText(std::vector<Edge>& edges, std::vector<std::vector<int>> outlines, std::vector<MPoint>& vertices, bool pieces)
{
    struct Box
    {
        double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
    };
    const auto boxOf = [&](const std::vector<int>& outline) {
        Box box;
        for (int e : outline)
            for (const MPoint& p : { edges[size_t(e)].a, edges[size_t(e)].b }) {
                box.left = std::min(box.left, p.x);
                box.right = std::max(box.right, p.x);
                box.bottom = std::min(box.bottom, p.y);
                box.top = std::max(box.top, p.y);
            }
        return box;
    };
    std::stable_sort(outlines.begin(), outlines.end(), [&](const auto& a, const auto& b) {
        const Box boxA = boxOf(a), boxB = boxOf(b);
        return boxA.right - boxA.left > boxB.right - boxB.left;
    });
    CString text;
    std::vector<Step> widest;
    const Box outer = boxOf(outlines.front());
    for (const std::vector<int>& outline : outlines) {
        const std::vector<Step> steps = walkOutline(edges, outline, vertices);
        if (steps.size() < 3)
            return CString();
        const CString said = outlineText(steps, edges, vertices, edges[size_t(outline.front())].fill, pieces);
        const Box box = boxOf(outline);
        const bool inside = box.left >= outer.left - kMeet && box.right <= outer.right + kMeet
            && box.bottom >= outer.bottom - kMeet && box.top <= outer.top + kMeet;
        if (!text.IsEmpty())
            text += pieces ? "; then " : inside ? "; inside it, " : "; beside it, ";
        text += said;
        if (widest.empty())
            widest = steps;
    }
    // A dashed line that meets no corner is said by itself.
    for (Edge& e : edges) {
        if (!e.dashed || e.said)
            continue;
        e.said = true;
        text += "; inside, " + dashedText(e, e.a, e.b, widest, vertices);
    }
    return text;
}

} // namespace
} // namespace outline_walk_description

CString OutlineWalkDescription::describe(const MShape& figure, int showAnswers)
{
    namespace local = outline_walk_description;
    std::vector<local::Edge> edges;
    std::vector<local::Piece> pieces;
    if (!local::collectEdges(figure, showAnswers, edges, pieces))
        return CString();
    std::vector<MPoint> vertices;
    std::vector<std::vector<int>> outlines;
    // The marks say the square corners are square: a listener hears them with the walk.
    const CString marks = local::marksRightAngles(figure) ? CString("; right angles are marked") : CString();
    if (local::traceOutlines(edges, vertices, outlines)) {
        const CString walked = local::outlinesText(edges, outlines, vertices, false);
        if (!walked.IsEmpty())
            return walked + marks;
    }
    // Pieces that overlap or meet along their sides draw no outline of their own: each piece is
    // said by itself, with the measures of its drawn sides.
    std::vector<local::Edge> sides;
    std::vector<std::vector<int>> ofPieces;
    for (const local::Piece& piece : pieces) {
        if (!piece.whole)
            return CString();
        std::vector<int> outline;
        const size_t n = piece.corners.size();
        for (size_t i = 0; i < n; ++i) {
            const int drawn = piece.edges[i];
            outline.push_back(int(sides.size()));
            sides.push_back({ piece.corners[i], piece.corners[(i + 1) % n], false,
                drawn >= 0 ? edges[size_t(drawn)].measure : CString(), piece.fill });
        }
        ofPieces.push_back(outline);
    }
    std::vector<MPoint> corners;
    const CString said = local::outlinesText(sides, ofPieces, corners, true);
    return said.IsEmpty() ? CString() : formatString("a figure of %i pieces: ", int(pieces.size())) + said + marks;
}
