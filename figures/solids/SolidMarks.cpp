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
#include "figures/MShape.h"
#include "figures/MSimpleBezierFigure.h"
#include "figures/MSimpleLineSegment.h"
#include "graphs/MMathList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace {

constexpr int kHiddenGrey = 0x646464;
constexpr int kMeasureRed = 0x0000FF;
constexpr unsigned kDashes = 1;
constexpr double kMarkScale = 0.7;
constexpr double kLeaderArrow = 0.75;
constexpr double kLeaderLabelGap = 30;
constexpr int kOrdinaryPlacement = 40;
constexpr double kStraightLeaderArrow = 0.7;
// Out from the line first, then turned either way (degrees).
constexpr double kLeaderTurns[] = { 0, 35, -35, 65, -65 };
// Short before long (twips); a leader that must cross a face to get out of the net reaches
// further.
constexpr std::array<double, 4> kLeaderLengths = { 180, 360, 600, 900 };
constexpr std::array<double, 4> kCrossingLeaderLengths = { 360, 600, 900, 1200 };
// The start of a leader touches the line it measures and the lines that meet there.
constexpr double kLeaderFoot = 15;
// Other places along a height tried before a leader.
constexpr double kHeightShifts[] = { 0, 0.15, -0.15 };

// Whether a label placed into a drawing, and the leader it came with when one did (not yet part
// of the drawing), keep clear of the drawing as MLabelClearance judges the finished figure: the
// label of every line and text, the leader and its arrowhead of every text, and the leader of
// every other leader. A leader may be asked besides to cross no line of the drawing.
bool keepsClear(const MLabelClearance& around, const MLabel& placed, MLineSegment* leader, bool leaderMayCross)
{
    MIntRect box;
    const bool hasBox = MLabelClearance::labelBox(placed, box);
    if (hasBox && (around.boxMeetsInk(box) || around.boxMeetsText(box)))
        return false;
    if (!leader)
        return true;
    const MLabelClearance own(*leader);
    if (hasBox && own.boxMeetsInk(box))
        return false;
    for (const MLabelClearance::Piece& piece : own.inkPieces())
        if (around.pieceMeetsText(piece) || around.pieceCrossesLeader(piece))
            return false;
    // A label at the end of a leader stands outside the net, not in another face.
    if (hasBox && around.insideFace(MPoint((double(box.left) + box.right) / 2, (double(box.top) + box.bottom) / 2)))
        return false;
    if (leaderMayCross)
        return true;
    for (const MSimpleLineSegment* line : leader->simpleSegmentList()) {
        MSimpleLineSegment beyondFoot(*line);
        beyondFoot.extendStart(-kLeaderFoot);
        for (const MLabelClearance::Piece& piece : around.inkPieces()) {
            MPoint meeting;
            if (beyondFoot.intersect(MSimpleLineSegment(piece.first, piece.second, CString()), meeting))
                return false;
        }
    }
    return true;
}

// The label at the end of a straight leader from the foot, on the outward side of the line:
// the first direction and length that keeps clear, those that cross no line first when asked.
// Null, adding nothing, when none does.
MLabel* addClearLeader(const MLabelClearance& around, MLineSegment& line, const MPoint& foot, const MVector& outward,
    const MLabel& label, bool crossingFirst)
{
    // Last, across the line and out beyond the face on its other side.
    for (int pass = crossingFirst ? 1 : 0; pass < 3; ++pass) {
        const bool mayCross = pass > 0;
        const MVector way = pass == 2 ? -outward : outward;
        for (double length : mayCross ? kCrossingLeaderLengths : kLeaderLengths) {
            for (double turn : kLeaderTurns) {
                auto leader = std::make_unique<MLineSegment>(foot, foot + way.rotated(turn) * length, CString());
                MLabel* placed = leader->addLabelAt(label, leader->endPoint(), leader->direction(), kLeaderLabelGap,
                    kOrdinaryPlacement, CString());
                // Judged with its arrowhead: a head that lands on another measure hides it.
                leader->addStartArrow(kStraightLeaderArrow, 0);
                if (!keepsClear(around, *placed, leader.get(), mayCross))
                    continue;
                line.addElement(leader.release());
                return placed;
            }
        }
    }
    return nullptr;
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
    auto* leader = new MShape(CString());
    auto* curve = new MSimpleBezierFigure(CString());
    curve->addCurve(p0, p1, p2, p3);
    leader->addElement(curve);
    // The arrow points back at what is measured, along the curve's first tangent.
    const MVector back = p1 == p0 ? MVector(p3, p0) : MVector(p1, p0);
    leader->addArrowHead(p0, back, kLeaderArrow, CString());
    const MVector onward = p2 == p3 ? MVector(p0, p3) : MVector(p2, p3);
    MLabel* placed = leader->addLabelAt(label, p3, onward, kLeaderLabelGap, kOrdinaryPlacement, CString());
    target.addElement(leader);
    return placed;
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
    if (keepsClear(around, *beside, nullptr, false))
        return beside;
    side->deleteElement(beside);
    const MVector outward = side->direction().unit().rotated(90);
    if (MLabel* placed = addClearLeader(around, *side, side->pointAt(t), outward, label, false))
        return placed;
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
            if (keepsClear(around, *placed, nullptr, false))
                return placed;
            height->deleteElement(placed);
        }
    }
    // Inside its face the height has no way out but across a side.
    const MVector across = height->direction().unit().rotated(leftSide ? 90 : -90);
    if (MLabel* placed = addClearLeader(around, *height, height->pointAt(t), across, label, true))
        return placed;
    return labelBeside(height, label, leftSide, t);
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
