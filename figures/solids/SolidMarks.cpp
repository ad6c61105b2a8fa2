#include "figures/solids/SolidMarks.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/model/CString.h"
#include "core/model/MException.h"
#include "core/drawing/MPoint.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MPointElement.h"
#include "figures/MShape.h"
#include "figures/MSimpleBezierFigure.h"
#include "graphs/MMathList.h"

#include <cmath>

namespace {

constexpr int kHiddenGrey = 0x646464;
constexpr int kMeasureRed = 0x0000FF;
constexpr unsigned kDashes = 1;
constexpr double kMarkScale = 0.7;
constexpr double kLeaderArrow = 0.75;
constexpr double kLeaderLabelGap = 30;
constexpr int kOrdinaryPlacement = 40;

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
