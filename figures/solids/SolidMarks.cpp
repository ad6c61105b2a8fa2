#include "figures/solids/SolidMarks.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/model/CString.h"
#include "core/model/MException.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "figures/MLabel.h"
#include "figures/MLabelClearance.h"
#include "figures/MLineSegment.h"
#include "figures/MPointElement.h"
#include "figures/MPolygon.h"
#include "figures/MShape.h"
#include "figures/MSimpleBezierFigure.h"
#include "figures/MSimpleEllipse.h"
#include "figures/MSimpleLineSegment.h"
#include "graphs/MMathList.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kHiddenGrey = 0x646464;
constexpr int kMeasureRed = 0x0000FF;
constexpr unsigned kDashes = 1;
constexpr double kMarkScale = 0.7;
constexpr double kLeaderArrow = 0.75;
constexpr double kLeaderLabelGap = 30;
constexpr int kOrdinaryPlacement = 40;
constexpr double kStraightLeaderArrow = 0.7;
// Out from the line first, then turned either way, further each time (degrees): among the
// narrow faces of a net the way out can be a slant between two other measures.
constexpr double kLeaderTurns[] = { 0, 20, -20, 35, -35, 50, -50, 65, -65, 80, -80 };
// Short before long (twips); a leader that must cross a face to get out of the net reaches
// further.
constexpr std::array<double, 7> kLeaderLengths = { 180, 270, 360, 480, 600, 750, 900 };
constexpr std::array<double, 7> kCrossingLeaderLengths = { 360, 480, 600, 750, 900, 1050, 1200 };
// How near a leader, its arrowhead included, may come to another: an arrow that lands beside
// another leader reads as pointing along it.
constexpr double kLeaderSpacing = 60;
// Where along its line a leader starts: at the measure's place first, then a little either way,
// never nearer an end than the least, where the lines that meet there would crowd its arrow.
constexpr double kLeaderFootShifts[] = { 0, 0.2, -0.2 };
constexpr double kLeaderFootEnds = 0.15;
// A curved leader that runs through another measure is turned about its arrow's point, either
// way and further each time (degrees), then made to reach further.
constexpr double kCurveTurns[] = { 0, 15, -15, 30, -30, 45, -45, 60, -60 };
constexpr double kCurveReaches[] = { 1, 1.3, 1.6 };
// Other places along a height tried before a leader.
constexpr double kHeightShifts[] = { 0, 0.15, -0.15 };

// The room a measure inside a face keeps from the face's lines, besides the least clearance,
// as a part of its height.
constexpr double kRoomInsideFace = 0.3;

MPoint boxCentre(const MIntRect& box)
{
    return MPoint((double(box.left) + box.right) / 2, (double(box.top) + box.bottom) / 2);
}

// What a leader may cross of the drawing past its foot.
enum class LeaderCrossing
{
    // Nothing: a side's measure.
    None,
    // One side of the face it starts in, away from the side's corners, and then nothing: a
    // height inside its face has no other way out.
    OutOfItsFace,
    // Anything: a solid's curved leader comes out of a face across its sides by design.
    Any,
};

// Whether a label placed into a drawing, and the leader it came with when one did (not yet part
// of the drawing), keep clear of the drawing as MLabelClearance judges the finished figure: the
// label of every line and text, the leader and its arrowhead of every text, the leader of
// every other leader, and the leader of the lines it may not cross.
bool keepsClear(const MLabelClearance& around, const MLabel& placed, const MShape* leader, LeaderCrossing crossing)
{
    MIntRect box;
    const bool hasBox = MLabelClearance::labelBox(placed, box);
    if (hasBox && (around.boxMeetsInk(box) || around.boxMeetsText(box)))
        return false;
    if (!leader) {
        // Inside a face a measure that only just clears the lines reads as filling the face:
        // it needs room about it, or it goes out on a leader.
        if (!hasBox || !around.insideFace(boxCentre(box)))
            return true;
        const int room = int(std::lround(std::abs(double(box.top) - box.bottom) * kRoomInsideFace));
        const MIntRect roomy(std::min(box.left, box.right) - room, std::max(box.top, box.bottom) + room,
            std::max(box.left, box.right) + room, std::min(box.top, box.bottom) - room);
        return !around.boxMeetsInk(roomy);
    }
    const MLabelClearance own(*leader);
    if (hasBox && own.boxMeetsInk(box))
        return false;
    for (const MLabelClearance::Piece& piece : own.inkPieces())
        if (around.pieceMeetsText(piece) || around.pieceNearLeader(piece, kLeaderSpacing))
            return false;
    // A label at the end of a leader stands outside the net, not in another face.
    if (hasBox && around.insideFace(boxCentre(box)))
        return false;
    if (crossing == LeaderCrossing::Any)
        return true;
    QList<MLabelClearance::Piece> lines;
    for (const MSimpleLineSegment* line : leader->simpleSegmentList())
        lines.append({ line->startPoint, line->endPoint });
    if (!lines.isEmpty())
        lines.append(MLabelClearance::gapToText(lines.last().second, placed));
    return lines.isEmpty()
        || !around.leaderMeetsLines(lines, lines.first().first, crossing == LeaderCrossing::OutOfItsFace,
            MLabelClearance::kLeaderCornerRoom);
}

// The label at the end of a straight leader from a point t along the line, on the outward
// side of it: the first direction and length that keeps clear, from t first and then from a
// little either way along the line, those that cross no line first when asked. Null, adding
// nothing, when none does.
MLabel* addClearLeader(const MLabelClearance& around, MLineSegment& line, double t, const MVector& outward,
    const MLabel& label, LeaderCrossing crossing)
{
    // Last, across the line and out beyond the face on its other side.
    for (int pass = crossing == LeaderCrossing::None ? 0 : 1; pass < (crossing == LeaderCrossing::None ? 1 : 3);
         ++pass) {
        const bool mayCross = pass > 0;
        const MVector way = pass == 2 ? -outward : outward;
        for (double shift : kLeaderFootShifts) {
            const MPoint foot = line.pointAt(std::clamp(t + shift, kLeaderFootEnds, 1 - kLeaderFootEnds));
            for (double length : mayCross ? kCrossingLeaderLengths : kLeaderLengths) {
                for (double turn : kLeaderTurns) {
                    auto leader = std::make_unique<MLineSegment>(foot, foot + way.rotated(turn) * length, CString());
                    MLabel* placed = leader->addLabelAt(label, leader->endPoint(), leader->direction(),
                        kLeaderLabelGap, kOrdinaryPlacement, CString());
                    // Judged with its arrowhead: a head that lands on another measure hides it.
                    leader->addStartArrow(kStraightLeaderArrow, 0);
                    if (!keepsClear(around, *placed, leader.get(), crossing))
                        continue;
                    line.addElement(leader.release());
                    return placed;
                }
            }
        }
    }
    return nullptr;
}

// A measure of the measures' drawing to place again: on a side that lent its line to the bare
// net (the net's side gives where it runs), or on a height drawn only with the measures.
struct PlacedMeasure
{
    const MLineSegment* netSide;
    MLineSegment* line;
    std::unique_ptr<MLabel> label;
    // Where it stood: on the left of the line as it runs (outside a face's side), and how far
    // along.
    bool left;
    double t;
};

const MLabel* firstLabelIn(const MShape& shape)
{
    const QList<MLabel*> labels = shape.labelList();
    return labels.isEmpty() ? nullptr : labels.first();
}

// The measure on the line running from start to end, with the side and the place it stood at;
// false for a line of no length or a label of no box.
bool measureOn(const MPoint& start, const MPoint& end, const MLabel& label, PlacedMeasure& measure)
{
    MIntRect box;
    const MVector along(end.x - start.x, end.y - start.y);
    const double length2 = along.x * along.x + along.y * along.y;
    if (length2 <= 0 || !MLabelClearance::labelBox(label, box))
        return false;
    const MPoint centre = boxCentre(box);
    const MVector toCentre(centre.x - start.x, centre.y - start.y);
    measure.label = std::make_unique<MLabel>(label);
    measure.left = along.x * toCentre.y - along.y * toCentre.x > 0;
    measure.t = std::clamp((along.x * toCentre.x + along.y * toCentre.y) / length2, 0.2, 0.8);
    return true;
}

// The heights: lines of the measures' own, drawn whole, that carry a measure. Not into a line:
// what it holds (a leader) belongs to its measure.
void collectHeights(MShape& shape, std::vector<PlacedMeasure>& measures)
{
    for (ListPosition pos = shape.elements.GetHeadPosition(); pos; pos = pos->next) {
        auto* element = static_cast<MGeometryElement*>(pos->data);
        if (auto* line = dynamic_cast<MLineSegment*>(element)) {
            const MLabel* label = firstLabelIn(*line);
            PlacedMeasure measure { nullptr, line, nullptr, false, 0.5 };
            if (line->segment() && label && measureOn(line->startPoint(), line->endPoint(), *label, measure))
                measures.push_back(std::move(measure));
        } else if (MShape* inner = element->asShape()) {
            collectHeights(*inner, measures);
        }
    }
}

// The sides, face by face, where the measures' drawing mirrors the net: the same figures in
// the same order, as far as the net goes (what is drawn only with the measures follows). False
// where the two part ways, so that no other drawing is taken for a net's measures.
bool collectLentSides(const MShape& net, MShape& measures, std::vector<PlacedMeasure>& found)
{
    if (measures.elements.GetCount() < net.elements.GetCount())
        return false;
    for (int i = 0; i < int(net.elements.GetCount()); ++i) {
        const MGeometryElement* n = net.elementAt(i);
        MGeometryElement* m = measures.elementAt(i);
        if (!n || !m || n->GetRuntimeClass() != m->GetRuntimeClass())
            return false;
        const auto* netFace = dynamic_cast<const MPolygon*>(n);
        auto* face = dynamic_cast<MPolygon*>(m);
        if (netFace && face) {
            if (netFace->count != face->count)
                return false;
            for (int k = 1; k <= face->count; ++k) {
                const MLineSegment* netSide = netFace->side(k);
                MLineSegment* side = face->side(k);
                if (!netSide || !side || !netSide->segment() || side->segment())
                    return false;
                const MLabel* label = firstLabelIn(*side);
                if (!label)
                    continue;
                PlacedMeasure measure { netSide, side, nullptr, true, 0.5 };
                if (!measureOn(netSide->startPoint(), netSide->endPoint(), *label, measure))
                    return false;
                found.push_back(std::move(measure));
            }
        } else if (n->asShape() && m->asShape()) {
            if (!collectLentSides(*n->asShape(), *m->asShape(), found))
                return false;
        }
    }
    return true;
}

// Takes the measure off its line: its label and the leader holding it, not the line's own
// marks (a right angle stays).
void takeMeasureOff(MLineSegment& line)
{
    for (int i = int(line.elements.GetCount()) - 1; i >= 0; --i) {
        MGeometryElement* part = line.elementAt(i);
        const MShape* inner = part->asShape();
        if (dynamic_cast<MLabel*>(part) || (inner && firstLabelIn(*inner)))
            line.deleteElement(part);
    }
}

// The parts from the first on, in the colour given, texts too.
void colorParts(MShape& shape, int first, int color)
{
    for (int i = first; i < int(shape.elements.GetCount()); ++i) {
        MGeometryElement* part = shape.elementAt(i);
        MShape::setColorRecursive(part, color, nullptr, 1);
        if (auto* text = dynamic_cast<MLabel*>(part))
            text->setTextColor(color);
    }
}

// The net with the measures over it, as the two are drawn.
MShape netWithMeasures(const MShape& net, const MShape& measures)
{
    MShape both;
    both.addShapeCopy(net);
    both.addShapeCopy(measures);
    return both;
}

// A curve from p0 to p3 with an arrow head at p0 and a copy of the label beyond p3 (placed).
std::unique_ptr<MShape> newCurvedLeader(
    const MPoint& p0, const MPoint& p1, const MPoint& p2, const MPoint& p3, const MLabel& label, MLabel*& placed)
{
    auto leader = std::make_unique<MShape>(CString());
    auto* curve = new MSimpleBezierFigure(CString());
    curve->addCurve(p0, p1, p2, p3);
    leader->addElement(curve);
    // The arrow points back at what is measured, along the curve's first tangent.
    const MVector back = p1 == p0 ? MVector(p3, p0) : MVector(p1, p0);
    leader->addArrowHead(p0, back, kLeaderArrow, CString());
    const MVector onward = p2 == p3 ? MVector(p0, p3) : MVector(p2, p3);
    placed = leader->addLabelAt(label, p3, onward, kLeaderLabelGap, kOrdinaryPlacement, CString());
    return leader;
}

} // namespace

namespace solidmarks {

void drawHidden(MGeometryElement& element)
{
    element.style.setLineStyle(kDashes);
    element.style.setColor(kHiddenGrey, 255);
    if (auto* shape = dynamic_cast<MShape*>(&element))
        shape->propagateStyle();
}

void hideFarRim(MShape& solid, MSimpleEllipse& base, const MPoint& rightTouch, const CString& name)
{
    // The rim as four cubic pieces, P0 leftmost, then top, rightmost and bottom, at the
    // parameter s in [0, 4): piece floor(s) at floor(s)'s fraction.
    const auto& q = base.points;
    auto lerp = [](const MPoint& a, const MPoint& b, double t) {
        return MPoint(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
    };
    // The part of piece k between fractions t0 < t1, as its four control points.
    auto subPiece = [&](int k, double t0, double t1) {
        std::array<MPoint, 4> c = { q[3 * k], q[3 * k + 1], q[3 * k + 2], q[3 * k + 3] };
        auto split = [&](double t, bool keepEnd) {
            const MPoint a = lerp(c[0], c[1], t), b = lerp(c[1], c[2], t), d = lerp(c[2], c[3], t);
            const MPoint ab = lerp(a, b, t), bd = lerp(b, d, t);
            const MPoint m = lerp(ab, bd, t);
            c = keepEnd ? std::array<MPoint, 4> { m, bd, d, c[3] } : std::array<MPoint, 4> { c[0], a, ab, m };
        };
        split(t1, false);
        if (t1 > 0)
            split(t0 / t1, true);
        return c;
    };
    auto at = [&](double s) {
        const int k = std::clamp(int(s), 0, 3);
        const double t = s - k;
        const double u = 1 - t;
        const MPoint &a = q[3 * k], &b = q[3 * k + 1], &c = q[3 * k + 2], &d = q[3 * k + 3];
        return MPoint(u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
            u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y);
    };
    auto nearest = [&](const MPoint& p) {
        constexpr int kSteps = 400;
        double best = 0;
        double bestDistance = at(0).distanceTo(p);
        for (int i = 1; i < kSteps; ++i) {
            const double s = 4.0 * i / kSteps;
            if (const double d = at(s).distanceTo(p); d < bestDistance) {
                bestDistance = d;
                best = s;
            }
        }
        // Narrowed to a small fraction of a step: the curve drawn over the dashes ends on them.
        double lo = best - 4.0 / kSteps, hi = best + 4.0 / kSteps;
        for (int i = 0; i < 40; ++i) {
            const double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
            const double s1 = std::fmod(m1 + 4, 4.0), s2 = std::fmod(m2 + 4, 4.0);
            if (at(s1).distanceTo(p) < at(s2).distanceTo(p))
                hi = m2;
            else
                lo = m1;
        }
        return std::fmod((lo + hi) / 2 + 4, 4.0);
    };
    // Round the front is with rising s: from the right touch by the bottom to the left one.
    const double from = nearest(rightTouch);
    double to = nearest(MPoint(-rightTouch.x, rightTouch.y));
    if (to <= from)
        to += 4;

    const MElementStyle seen = base.style;
    drawHidden(base);
    auto* rim = new MSimpleBezierFigure(name);
    for (double s = from; s < to - 1e-9;) {
        const double pieceEnd = std::floor(s) + 1;
        const double end = std::min(pieceEnd, to);
        const int k = int(std::floor(s)) % 4;
        const auto c = subPiece(k, s - std::floor(s), end - std::floor(s));
        rim->addCurve(c[0], c[1], c[2], c[3]);
        s = end;
    }
    rim->style = seen;
    solid.addElement(rim);
}

bool isEmptyLabel(const MLabel& label)
{
    return label.content().isEmpty();
}

MLineSegment* newHeightLine(const MPoint& from, const MPoint& to)
{
    auto* line = new MLineSegment(from, to, CString());
    line->style.setLineStyle(kDashes);
    line->style.setColor(kMeasureRed, 255);
    line->propagateStyle();
    return line;
}

void markRightAngle(MLineSegment& line, const MPoint& first, const MPoint& vertex, const MPoint& third)
{
    line.addRightAngleBracket(first, vertex, third, kMarkScale, kMeasureRed, CString());
}

MPointElement* newCentreDot(const MPoint& at)
{
    auto* dot = new MPointElement(at, CString());
    dot->style.setColor(kMeasureRed, 255);
    dot->style.scaleWidth(kMarkScale);
    return dot;
}

MLabel* addCurvedLeader(
    MShape& target, const MPoint& p0, const MPoint& p1, const MPoint& p2, const MPoint& p3, const MLabel& label)
{
    MLabel* placed = nullptr;
    target.addElement(newCurvedLeader(p0, p1, p2, p3, label, placed).release());
    return placed;
}

MLabel* addCurvedLeaderClear(const MShape& drawing, MShape& target, const MPoint& p0, const MPoint& p1,
    const MPoint& p2, const MPoint& p3, const MLabel& label)
{
    const MLabelClearance around(drawing);
    for (double reach : kCurveReaches) {
        for (double turn : kCurveTurns) {
            const auto moved = [&](const MPoint& p) { return p0 + MVector(p0, p).rotated(turn) * reach; };
            MLabel* placed = nullptr;
            std::unique_ptr<MShape> leader = newCurvedLeader(p0, moved(p1), moved(p2), moved(p3), label, placed);
            // A curved leader comes out of a face across its sides by design.
            if (!placed || !keepsClear(around, *placed, leader.get(), LeaderCrossing::Any))
                continue;
            target.addElement(leader.release());
            return placed;
        }
    }
    return addCurvedLeader(target, p0, p1, p2, p3, label);
}

MLabel* labelBeside(MLineSegment* side, const MLabel& label, bool outside, double t)
{
    if (!side || isEmptyLabel(label))
        return nullptr;
    return side->addSideLabel(label, outside ? 1 : 0, t, 0, kOrdinaryPlacement, CString(), 0);
}

MLabel* labelSideClear(const MShape& drawing, MLineSegment* side, const MLabel& label, bool outside, double t)
{
    if (!side || isEmptyLabel(label))
        return nullptr;
    const MLabelClearance around(drawing);
    MLabel* beside = labelBeside(side, label, outside, t);
    if (keepsClear(around, *beside, nullptr, LeaderCrossing::None))
        return beside;
    side->deleteElement(beside);
    const MVector outward = side->direction().unit().rotated(90);
    if (MLabel* placed = addClearLeader(around, *side, t, outward, label, LeaderCrossing::None))
        return placed;
    // A side inside the net (two faces share it, or a face narrower than the measure stands
    // out of it) has no way out that crosses no line: the measure stands beside it on the
    // other side, or a little along it either way.
    for (double shift : kHeightShifts) {
        for (bool onLeft : { !outside, outside }) {
            MLabel* placed = labelBeside(side, label, onLeft, std::clamp(t + shift, 0.2, 0.8));
            if (keepsClear(around, *placed, nullptr, LeaderCrossing::None))
                return placed;
            side->deleteElement(placed);
        }
    }
    return labelBeside(side, label, outside, t);
}

MLabel* labelBesideHeight(const MShape& drawing, MLineSegment* height, const MLabel& label, bool leftSide, double t)
{
    if (!height || isEmptyLabel(label))
        return nullptr;
    const MLabelClearance around(drawing);
    for (double shift : kHeightShifts) {
        for (bool left : { leftSide, !leftSide }) {
            MLabel* placed = labelBeside(height, label, left, std::clamp(t + shift, 0.1, 0.9));
            if (keepsClear(around, *placed, nullptr, LeaderCrossing::None))
                return placed;
            height->deleteElement(placed);
        }
    }
    // Inside its face the height has no way out but across a side.
    const MVector across = height->direction().unit().rotated(leftSide ? 90 : -90);
    if (MLabel* placed = addClearLeader(around, *height, t, across, label, LeaderCrossing::OutOfItsFace))
        return placed;
    return labelBeside(height, label, leftSide, t);
}

QList<QString> netMeasureFaults(const MShape& drawn)
{
    const MLabelClearance clearance(drawn);
    return clearance.faults() + clearance.leaderLineFaults();
}

std::unique_ptr<MShape> measuresPlacedClear(const MShape& net, const MShape& measures)
{
    const int faultsBefore = int(netMeasureFaults(netWithMeasures(net, measures)).size());
    if (faultsBefore == 0)
        return nullptr;
    std::unique_ptr<MShape> placed(MShape::copyOfShape(measures));
    std::vector<PlacedMeasure> found;
    // Only a drawing that carries measures for the net's own sides is its measures.
    if (!placed || !collectLentSides(net, *placed, found) || found.empty())
        return nullptr;
    collectHeights(*placed, found);
    // All come off first: each is placed again among the lines and the measures already placed,
    // as the net maker places them.
    for (PlacedMeasure& measure : found)
        takeMeasureOff(*measure.line);
    for (PlacedMeasure& measure : found) {
        const MShape around = netWithMeasures(net, *placed);
        const int color = measure.label->style.packedColor();
        if (!measure.netSide) {
            const int first = int(measure.line->elements.GetCount());
            if (!labelBesideHeight(around, measure.line, *measure.label, measure.left, measure.t))
                return nullptr;
            colorParts(*measure.line, first, color);
            continue;
        }
        MLineSegment side(measure.netSide->startPoint(), measure.netSide->endPoint(), CString());
        if (!labelSideClear(around, &side, *measure.label, measure.left, measure.t))
            return nullptr;
        colorParts(side, 1, color);
        // The line itself stays the net's: only the measure and its leader move over.
        while (side.elements.GetCount() > 1)
            measure.line->addElement(side.takeElementAt(1));
    }
    if (int(netMeasureFaults(netWithMeasures(net, *placed)).size()) >= faultsBefore)
        return nullptr;
    return placed;
}

CString netDescription(const CString& sentence, std::initializer_list<const MLabel*> labels)
{
    CString measured;
    for (const MLabel* label : labels) {
        const CString d = label->description(1);
        if (d.IsEmpty())
            continue;
        if (!measured.IsEmpty())
            measured += ", ";
        measured += d;
    }
    if (measured.IsEmpty())
        return sentence;
    return sentence + "  Labeled measurements: " + measured + ".";
}

bool isPositiveMeasure(double value)
{
    return std::isfinite(value) && value > 0;
}

double readFiniteDouble(CArchive& ar)
{
    requireArchiveBytes(ar, 8);
    double value = 0;
    ar >> value;
    if (!std::isfinite(value))
        MArchiveCorruptData().raise();
    return value;
}

} // namespace solidmarks
