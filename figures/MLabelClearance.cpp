/*
 * Collects what a figure draws and tells where its labels, lines and leaders come too close to one
 * another. The constructor walks the figure once through gather, breaking lines and curves into
 * straight pieces and noting label boxes, dots, whole faces and leaders; the queries then read
 * those lists. Leaders are kept as index ranges into the piece lists, so these may only grow while
 * gathering. Labels and faces are held by pointer and boxes as measured at the time, so the figure
 * has to outlive this object, and changes to it afterwards go unnoticed.
 */
#include "figures/MLabelClearance.h"

#include "figures/MElementStyle.h"
#include "figures/MGeometryElement.h"
#include "figures/MLineSegment.h"
#include "figures/MLabel.h"
#include "figures/MPointElement.h"
#include "figures/MPolygon.h"
#include "figures/MShape.h"
#include "core/model/CString.h"
#include "figures/MSimpleBezierFigure.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolyLine.h"
#include "figures/MSimplePolygon.h"
#include "graphs/MMathList.h"

#include <QtCore/QString>
#include <QtGui/QPen>
#include <algorithm>
#include <cmath>

namespace {

using Piece = MLabelClearance::Piece;

// Steps of a flattened curve piece: a leader's curve bends gently, so a chord a sixteenth long
// strays from it by far less than the clearance.
constexpr int kCurveSteps = 16;

// Sides in figure units with y pointing up; segmentMeetsBox relies on left <= right and bottom <=
// top.
struct Box
{
    double left, right, bottom, top;
};

// Sorts the sides first, since a rectangle here may carry its top as the larger number. Top 10 and
// bottom 0 grown by 2 give 12 and -2. Working in double keeps the growth from overflowing an int.
Box grown(const MIntRect& rect, double by)
{
    return { std::min<double>(rect.left, rect.right) - by, std::max<double>(rect.left, rect.right) + by,
        std::min<double>(rect.top, rect.bottom) - by, std::max<double>(rect.top, rect.bottom) + by };
}

// Whether some part of the segment lies in the box (Liang-Barsky clipping): a segment wholly
// inside meets it as surely as one that crosses an edge.
bool segmentMeetsBox(const MPoint& a, const MPoint& b, const Box& box)
{
    // t0 to t1 is the stretch of the segment still inside, cut down side by side. From (-10, 5) to
    // (30, 5) against a box 0 to 20 by 0 to 10, the left side raises t0 to 0.25 and the right
    // lowers t1 to 0.75, so they meet.
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = { -dx, dx, -dy, dy };
    const double q[4] = { a.x - box.left, box.right - a.x, a.y - box.bottom, box.top - a.y };
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            // Parallel to this side: the segment lies wholly beyond it or is not limited by it. A
            // segment of zero length takes this path four times and becomes a test of one point.
            if (q[i] < 0)
                return false;
            continue;
        }
        // A negative p means the segment is heading in across this side, so t is a lower limit; a
        // positive one means it is heading out. Mere contact counts as meeting, because t0 may
        // equal t1.
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

// Positive when b lies to the left of the line from o to a, negative to the right and zero on the
// line; the size is twice the area of the triangle.
double cross(const MPoint& o, const MPoint& a, const MPoint& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// A proper crossing or a touch: leaders that meet anywhere read as one path.
bool piecesCross(const Piece& u, const Piece& v)
{
    // Each end is placed on one side of the other piece's line. In a proper crossing both pieces
    // have their ends on opposite sides of the other; testing one piece alone would accept lines
    // that meet beyond the other's end.
    const double d1 = cross(v.first, v.second, u.first);
    const double d2 = cross(v.first, v.second, u.second);
    const double d3 = cross(u.first, u.second, v.first);
    const double d4 = cross(u.first, u.second, v.second);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    // With d at zero the point is on the line, so comparing coordinates is enough to tell whether
    // it lies between the ends. This also catches pieces that overlap along one line, where the
    // four values are all zero.
    const auto onSegment = [](const MPoint& a, const MPoint& b, const MPoint& p, double d) {
        return d == 0 && p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y)
            && p.y <= std::max(a.y, b.y);
    };
    return onSegment(v.first, v.second, u.first, d1) || onSegment(v.first, v.second, u.second, d2)
        || onSegment(u.first, u.second, v.first, d3) || onSegment(u.first, u.second, v.second, d4);
}

MPoint bezierPoint(const MPoint& p0, const MPoint& p1, const MPoint& p2, const MPoint& p3, double t)
{
    // The four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8. At t = 0 and t = 1
    // the result is exactly p0 and p3, so the chords of neighbouring curve pieces join without a
    // gap.
    const double s = 1 - t;
    const double a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, d = t * t * t;
    return MPoint(a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y);
}

void appendOutline(QList<Piece>& pieces, const MPointList& points, bool closed)
{
    const int n = points.count();
    for (int i = 0; i + 1 < n; ++i)
        pieces.append({ *points.at(i), *points.at(i + 1) });
    // With two points the closing piece would only repeat the first one backwards.
    if (closed && n > 2)
        pieces.append({ *points.at(n - 1), *points.at(0) });
}

void appendCurve(QList<Piece>& pieces, const MSimpleBezierFigure& curve)
{
    for (int k = 0; k < curve.pieceCount(); ++k) {
        // Neighbouring curve pieces share an end point, so piece k uses points 3k to 3k + 3: two
        // pieces need 7 points and give 32 chords.
        const MPoint p0 = curve.pointAt(3 * k), p1 = curve.pointAt(3 * k + 1);
        const MPoint p2 = curve.pointAt(3 * k + 2), p3 = curve.pointAt(3 * k + 3);
        MPoint last = p0;
        for (int step = 1; step <= kCurveSteps; ++step) {
            const MPoint next = bezierPoint(p0, p1, p2, p3, double(step) / kCurveSteps);
            pieces.append({ last, next });
            last = next;
        }
    }
}

double clearancePointToPiece(const MPoint& p, const Piece& q)
{
    const double dx = q.second.x - q.first.x, dy = q.second.y - q.first.y;
    const double length2 = dx * dx + dy * dy;
    // The nearest place on the piece as a share of its length, held to the ends. For the point (5,
    // 3) and the piece (0, 0) to (4, 0), 20 / 16 is cut to 1 and the distance is taken to (4, 0),
    // about 3.16. A piece of zero length counts as its start point.
    const double t
        = length2 > 0 ? std::clamp(((p.x - q.first.x) * dx + (p.y - q.first.y) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (q.first.x + t * dx), p.y - (q.first.y + t * dy));
}

// Where two pieces that cross meet; the start of the first where they run along one line.
MPoint clearanceMeetingPoint(const Piece& a, const Piece& b)
{
    const double dx = a.second.x - a.first.x, dy = a.second.y - a.first.y;
    const double ex = b.second.x - b.first.x, ey = b.second.y - b.first.y;
    const double denominator = dx * ey - dy * ex;
    if (denominator == 0)
        return a.first;
    // The share of the first piece at which the lines meet. It is not held to 0 to 1, so the
    // pieces must already be known to cross. For (0, 0) to (10, 0) and (4, -2) to (4, 2) it is 16
    // / 40 = 0.4, giving (4, 0).
    const double t = ((b.first.x - a.first.x) * ey - (b.first.y - a.first.y) * ex) / denominator;
    return MPoint(a.first.x + t * dx, a.first.y + t * dy);
}

QString labelText(const MLabel& label)
{
    return label.content().toDescriptionText().ToQString();
}

} // namespace

MLabelClearance::MLabelClearance(const MShape& figure)
{
    gather(figure, false);
}

// The layout box, blank rows included. It returns false for an empty label and leaves the box as
// it was.
bool MLabelClearance::labelBox(const MLabel& label, MIntRect& box)
{
    int left = 0, right = 0, bottom = 0, top = 0;
    if (!label.getBounds(MIntPoint(0, 0), left, right, bottom, top, 0))
        return false;
    box = MIntRect(left, top, right, bottom);
    return true;
}

bool MLabelClearance::inkBox(const MLabel& label, MIntRect& box)
{
    int left = 0, right = 0, bottom = 0, top = 0;
    if (!label.getBounds(MIntPoint(0, 0), left, right, bottom, top, 1))
        return false;
    // Sorted, so that left <= right and bottom <= top hold for the caller whatever order the
    // bounds came in.
    box = MIntRect(std::min(left, right), std::max(top, bottom), std::max(left, right), std::min(top, bottom));
    return true;
}

void MLabelClearance::gather(const MGeometryElement& element, bool inLeader)
{
    // The list sizes on entry. The pieces that the parts add during the recursion follow from here
    // without a break, so a start and an end are enough to describe a leader.
    const int leaderStart = int(m_leaders.size());
    const int inkStart = int(m_ink.size());
    auto addPieces = [&](const QList<Piece>& pieces) {
        m_ink.append(pieces);
        if (inLeader)
            m_leaders.append(pieces);
    };
    if (const auto* label = dynamic_cast<const MLabel*>(&element)) {
        MIntRect box;
        if (labelBox(*label, box))
            m_texts.append({ label, box });
    } else if (const auto* segment = dynamic_cast<const MSimpleLineSegment*>(&element)) {
        addPieces({ { segment->startPoint, segment->endPoint } });
        // Broken lines outside leaders are kept apart as heights; leaderLineFaults lets a leader
        // that starts on one leave its face.
        if (!inLeader && segment->style.pen().style() != Qt::SolidLine)
            m_dashed.append({ segment->startPoint, segment->endPoint });
    } else if (const auto* polygon = dynamic_cast<const MSimplePolygon*>(&element)) {
        QList<Piece> pieces;
        appendOutline(pieces, polygon->points, true);
        // An arrowhead is the tip of its leader, not a line it may cross.
        m_ink.append(pieces);
    } else if (const auto* line = dynamic_cast<const MSimplePolyLine*>(&element)) {
        QList<Piece> pieces;
        appendOutline(pieces, line->points, false);
        addPieces(pieces);
    } else if (const auto* curve = dynamic_cast<const MSimpleBezierFigure*>(&element)) {
        QList<Piece> pieces;
        appendCurve(pieces, *curve);
        addPieces(pieces);
    } else if (dynamic_cast<const MPointElement*>(&element)) {
        int left = 0, right = 0, bottom = 0, top = 0;
        if (element.getBounds(MIntPoint(0, 0), left, right, bottom, top, 1))
            m_dots.append(MIntRect(left, top, right, bottom));
    } else if (const MShape* shape = element.asShape()) {
        // Only a face drawn whole: the sides of a net's measures have lent their lines to the
        // faces under them, and a side without a line bounds nothing.
        if (const auto* face = dynamic_cast<const MPolygon*>(shape)) {
            // Sides are numbered from 1. The loop stops at the first side that is missing or has
            // no segment.
            bool whole = face->count > 2;
            for (int i = 1; whole && i <= face->count; ++i)
                whole = face->side(i) && face->side(i)->segment();
            if (whole)
                m_faces.append(face);
        }
        // A leader is a part that holds a text and the arrowhead pointing from it.
        bool holdsText = false, holdsArrow = false;
        // A pass of its own, because the text or the arrowhead may come after the lines in the
        // list, and gather has to be told beforehand whether those lines belong to a leader.
        for (ListPosition pos = shape->elements.GetHeadPosition(); pos; pos = pos->next) {
            const auto* part = static_cast<const MGeometryElement*>(pos->data);
            holdsText = holdsText || dynamic_cast<const MLabel*>(part);
            holdsArrow = holdsArrow || dynamic_cast<const MSimplePolygon*>(part);
        }
        const bool leader = holdsText && holdsArrow;
        const MLabel* text = nullptr;
        for (ListPosition pos = shape->elements.GetHeadPosition(); pos; pos = pos->next) {
            const auto* part = static_cast<const MGeometryElement*>(pos->data);
            if (!text)
                text = dynamic_cast<const MLabel*>(part);
            // Only the leader's own lines: a part nested in it is a figure of its own.
            gather(*part, leader && !part->asShape());
        }
        // A part with text and arrowhead but no line makes no run. Each run thus holds at least
        // one piece, which leaderLineFaults needs for its foot. The three lists are appended
        // together and share one index.
        if (leader && int(m_leaders.size()) > leaderStart) {
            m_leaderRuns.append({ leaderStart, int(m_leaders.size()) });
            // The ink range is wider than the leader's lines: it also takes in the arrowhead and
            // whatever nested parts drew.
            m_leaderInk.append({ inkStart, int(m_ink.size()) });
            m_leaderTexts.append(text);
        }
    }
}

bool MLabelClearance::boxMeetsInk(const MIntRect& box) const
{
    return boxMeetsInk(box, MShape::kLeastLabelClearance);
}

bool MLabelClearance::boxMeetsInk(const MIntRect& box, int clearance) const
{
    // Lines are tested against the grown box, while for dots the clearance is handed to boundsMeet
    // with the box as it is.
    const Box b = grown(box, clearance);
    for (const Piece& piece : m_ink)
        if (segmentMeetsBox(piece.first, piece.second, b))
            return true;
    for (const MIntRect& dot : m_dots)
        if (MGeometryElement::boundsMeet(box, dot, clearance))
            return true;
    return false;
}

bool MLabelClearance::boxMeetsText(const MIntRect& box, const MLabel* except) const
{
    // The excepted label lets a new place be tried for a label without it meeting its own old box;
    // null excepts none.
    for (const auto& [label, other] : m_texts)
        if (label != except && MGeometryElement::boundsMeet(box, other, MShape::kLeastLabelGap / 2))
            return true;
    return false;
}

bool MLabelClearance::pieceMeetsText(const Piece& piece) const
{
    for (const auto& text : m_texts)
        if (segmentMeetsBox(piece.first, piece.second, grown(text.second, MShape::kLeastLabelClearance)))
            return true;
    return false;
}

bool MLabelClearance::pieceNearLeader(const Piece& piece, double distance) const
{
    const auto pointToPiece = clearancePointToPiece;
    // Two pieces that do not cross are closest at an end of one of them, so the crossing test and
    // the four end distances cover every case.
    return std::any_of(m_leaders.begin(), m_leaders.end(), [&](const Piece& leader) {
        return piecesCross(piece, leader) || pointToPiece(piece.first, leader) < distance
            || pointToPiece(piece.second, leader) < distance || pointToPiece(leader.first, piece) < distance
            || pointToPiece(leader.second, piece) < distance;
    });
}

bool MLabelClearance::insideFace(const MPoint& point) const
{
    return std::any_of(
        m_faces.begin(), m_faces.end(), [&](const MPolygon* face) { return face->isRightOfAllSides(point); });
}

// Speaks for faults alone: a leader that runs across a line is reported by leaderLineFaults and
// does not count here.
bool MLabelClearance::allClear() const
{
    return faults().isEmpty();
}

QList<QString> MLabelClearance::faults() const
{
    QList<QString> found;
    for (const auto& [label, box] : m_texts) {
        // The ink includes the lines of the label's own leader, so these must keep the clearance
        // from the text as well.
        if (boxMeetsInk(box))
            found << QStringLiteral("'%1' meets a line").arg(labelText(*label));
        for (const auto& [other, otherBox] : m_texts)
            if (other != label && label < other
                && MGeometryElement::boundsMeet(box, otherBox, MShape::kLeastLabelGap / 2))
                found << QStringLiteral("'%1' meets '%2'").arg(labelText(*label), labelText(*other));
    }
    for (int i = 0; i < m_leaderRuns.size(); ++i)
        for (int j = i + 1; j < m_leaderRuns.size(); ++j)
            for (int a = m_leaderRuns[i].first; a < m_leaderRuns[i].second; ++a)
                for (int b = m_leaderRuns[j].first; b < m_leaderRuns[j].second; ++b)
                    if (piecesCross(m_leaders[a], m_leaders[b])) {
                        found << QStringLiteral("two leaders cross");
                        // Ends the outer loop over pieces too, so two leaders that cross in
                        // several places give one fault.
                        a = m_leaderRuns[i].second;
                        break;
                    }
    return found;
}

QList<QString> MLabelClearance::leaderLineFaults() const
{
    QList<QString> found;
    for (int r = 0; r < m_leaderRuns.size(); ++r) {
        const auto [first, last] = m_leaderRuns[r];
        // The foot: where the leader's first line starts, at its arrow's point on the line it
        // measures.
        const MPoint foot = m_leaders[first].first;
        // A leader that starts on a height starts inside the height's face.
        const bool onHeight = std::any_of(m_dashed.begin(), m_dashed.end(),
            [&](const Piece& height) { return clearancePointToPiece(foot, height) <= kLeaderFootReach; });
        QList<Piece> pieces = m_leaders.mid(first, last - first);
        // The blank stretch between line and text is tested as if it were drawn, so a line that
        // slips through between the two is found as well.
        if (m_leaderTexts[r])
            pieces.append(gapToText(pieces.last().second, *m_leaderTexts[r]));
        if (leaderMeetsLines(pieces, foot, onHeight, kLeaderCornerRoom, m_leaderInk[r]))
            found << QStringLiteral("the leader of '%1' meets a line")
                         .arg(m_leaderTexts[r] ? labelText(*m_leaderTexts[r]) : QString());
    }
    return found;
}

MLabelClearance::Piece MLabelClearance::gapToText(const MPoint& end, const MLabel& text)
{
    MIntRect box;
    if (!labelBox(text, box))
        return { end, end };
    // Clamping the end to the box gives the box's nearest point: for a box 10 to 50 by 0 to 10,
    // the end (4, 5) leads to (10, 5). An end already inside gives a piece of zero length.
    const double x = std::clamp<double>(end.x, std::min(box.left, box.right), std::max(box.left, box.right));
    const double y = std::clamp<double>(end.y, std::min(box.top, box.bottom), std::max(box.top, box.bottom));
    return { end, MPoint(x, y) };
}

bool MLabelClearance::leaderMeetsLines(const QList<Piece>& leader, const MPoint& foot, bool mayLeaveFace,
    double cornerRoom, std::pair<int, int> except) const
{
    // Meetings at one point are one crossing: a side two faces share is drawn by both.
    QList<MPoint> crossings;
    for (const Piece& piece : leader) {
        for (int i = 0; i < m_ink.size(); ++i) {
            // The range is half open and holds the leader's own ink. Without this step each line
            // would count as meeting itself, since a touch is a crossing.
            if (i >= except.first && i < except.second)
                continue;
            const Piece& other = m_ink[i];
            if (!piecesCross(piece, other))
                continue;
            const MPoint meeting = clearanceMeetingPoint(piece, other);
            // The foot rests on the line it measures, so a meeting within this reach of it is
            // expected and passed over.
            if (std::hypot(meeting.x - foot.x, meeting.y - foot.y) <= kLeaderFootReach)
                continue;
            // A leader that does not start on a height may meet nothing beyond its foot. One that
            // does may cross a single line on its way out, under the conditions below.
            if (!mayLeaveFace)
                return true;
            // Out through the middle of a side: near a corner the leader reads as running
            // across it, or along the other side that meets there.
            const double fromStart = std::hypot(meeting.x - other.first.x, meeting.y - other.first.y);
            const double fromEnd = std::hypot(meeting.x - other.second.x, meeting.y - other.second.y);
            // The two distances add up to the length of the side, so the room asked for grows with
            // the side but never falls below cornerRoom.
            if (std::min(fromStart, fromEnd) < std::max(cornerRoom, kLeaderCornerShare * (fromStart + fromEnd)))
                return true;
            // Meetings less than 2 units apart count as one. After one at (10, 10), another at
            // (11, 10) adds nothing, while one at (20, 10) is a second crossing and fails the
            // leader.
            const bool again = std::any_of(crossings.begin(), crossings.end(),
                [&](const MPoint& p) { return std::hypot(p.x - meeting.x, p.y - meeting.y) < 2; });
            if (!again)
                crossings << meeting;
            if (crossings.size() > 1)
                return true;
        }
    }
    return false;
}
