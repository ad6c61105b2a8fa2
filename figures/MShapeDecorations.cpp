// The marks builders add to figures: arrow heads, right-angle marks, ticks, captions,
// measuring lines and placed labels.

#include "figures/MShape.h"

#include "core/util/GeometryUtils.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MPoint.h"
#include "core/util/NumericUtils.h"
#include "figures/MAngleRecord.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolygon.h"
#include "graphs/GeometryNotation.h"
#include "graphs/MMathList.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kRightAngleLeg = 140;
constexpr double kTickHalfLength = 65;

// A measuring line stops this far inside its end bars. An arrow head of size 1 reaches 88
// twips back from its tip; two of them, with a little shaft between, need the stretch below.
constexpr double kMeasureInset = 40;
constexpr double kArrowHeadReach = 88;
constexpr double kLeastInsideMeasure = 2 * kMeasureInset + 2 * kArrowHeadReach + 40;
constexpr double kOutsideTail = kArrowHeadReach + 60;

// Puts a copy on its place by the mode: '-' centres the box at the reach, '2' keeps or picks
// the anchor from the direction, any other mode centres the box along the direction.
void placeByMode(
    MLabel& copy, const MPoint& from, const MVector& unitDirection, double centredReach, double directedReach, int mode)
{
    if (mode == '-') {
        copy.setAnchor(MLabel::AnchorCentreX | MLabel::AnchorCentreY);
        copy.position = from + unitDirection * centredReach;
        return;
    }
    if (mode != '2')
        copy.anchor = MLabel::AnchorRotatedCentre;
    copy.position = from + unitDirection * directedReach;
    copy.setDirection(unitDirection);
    // The layout box now stands at the reach, but an italic letter's ink overhangs its box
    // (the foot of an A, the top of an H) and would reach back over the dot and the sides
    // at the point: the ink is moved out along the direction until it stands there too.
    // The ink's nearest point shifts as it moves, so a few steps close the shortfall. The
    // label moves whole, so its ink is found once and moved with it.
    int left = 0, right = 0, bottom = 0, top = 0;
    if (!copy.getBounds(MIntPoint(0, 0), left, right, bottom, top, 1))
        return;
    MVector moved(0, 0);
    for (int step = 0; step < 4; ++step) {
        const double dx = std::max({ left + moved.x - from.x, 0.0, from.x - right - moved.x });
        const double dy = std::max({ bottom + moved.y - from.y, 0.0, from.y - top - moved.y });
        const double shortfall = directedReach - std::hypot(dx, dy);
        if (shortfall < 0.5)
            break;
        moved = moved + unitDirection * shortfall;
    }
    // The point a label is attached to stays where it is.
    copy.position += moved;
    copy.rotationCentre += moved;
}

} // namespace

MSimplePolygon* MShape::addArrowHead(const MPoint& tip, const MVector& direction, double s, const CString& headName)
{
    const MVector u = direction.unit();
    const MPoint a = tip + u.rotated(164) * (55 * s);
    const MPoint b = a + MVector(tip, a).unit().rotated(-8) * (38 * s);
    const MPoint notch = tip + u * (-64 * s);
    const MPoint d = tip + u.rotated(-164) * (55 * s);
    const MPoint e = d + MVector(tip, d).unit().rotated(8) * (38 * s);

    auto* head = new MSimplePolygon(1, headName);
    for (const MPoint& p : { tip, d, e, notch, b, a })
        head->addPoint(p);
    head->style.setWidth(10);
    head->style.setLineStyle(0x2100);
    elements.AddTail(head);
    return head;
}

MShape* MShape::addRightAngleBracket(
    const MPoint& first, const MPoint& vertex, const MPoint& third, double scale, int color, const CString& markName)
{
    const MVector u = MVector(vertex, first).unit() * (kRightAngleLeg * scale);
    const MVector w = MVector(vertex, third).unit() * (kRightAngleLeg * scale);
    const MPoint corner = vertex + u + w;
    auto* mark = new MShape(markName);
    mark->addElement(new MSimpleLineSegment(vertex + u, corner, markName + " Part 1"));
    mark->addElement(new MSimpleLineSegment(vertex + w, corner, markName + " Part 2"));
    mark->style.setColor(color, 255);
    mark->propagateStyle();
    elements.AddTail(mark);
    return mark;
}

MSimpleLineSegment* MShape::addPerpendicularTick(
    const MPoint& centre, const MVector& direction, double scale, const CString& tickName)
{
    const MVector n = direction.unit().rotated(90) * (kTickHalfLength * scale);
    auto* tick = new MSimpleLineSegment(centre + n, centre + -n, tickName);
    elements.AddTail(tick);
    return tick;
}

MLabel* MShape::addCaption(const MMathList& content, int dx, int dy, const CString& captionName)
{
    int left, right, bottom, top;
    if (!getBounds(MIntPoint(0, 0), left, right, bottom, top, 1))
        return nullptr;
    auto* caption = new MLabel(
        content, MPoint(double(left) + dx, double(bottom) - dy), MLabel::AnchorLeft | MLabel::AnchorBelow, captionName);
    elements.AddTail(caption);
    return caption;
}

MLabel* MShape::addMeasureLine(const MLabel& label, const MPoint& from, const MPoint& to, int color, int side,
    double parameter, double gap, int mode)
{
    const MVector u = MVector(from, to).unit();
    MLineSegment* line = nullptr; // owned by this shape once appended below
    if (from.distanceTo(to) >= kLeastInsideMeasure) {
        line = new MLineSegment(from + u * kMeasureInset, to + u * -kMeasureInset, CString());
        line->addArrows(1.0, 0);
    } else {
        // Too short for two heads between the bars: they would run into each other. As a
        // draughtsman does, the heads stand outside the bars, pointing in, on short tails.
        const double reach = kMeasureInset + kOutsideTail;
        line = new MLineSegment(from + u * -reach, to + u * reach, CString());
        line->addArrowHead(from + u * -kMeasureInset, u, 1.0, line->name + " Point 1 Arrow");
        line->addArrowHead(to + u * kMeasureInset, -u, 1.0, line->name + " Point 2 Arrow");
    }
    const MVector n = u.rotated(90) * 60;
    line->addElement(new MSimpleLineSegment(from + n, from + -n, CString()));
    line->addElement(new MSimpleLineSegment(to + n, to + -n, CString()));
    setColorRecursive(line, color, nullptr, 1);
    elements.AddTail(line);
    return line->addSideLabel(label, side, parameter, gap, mode, CString(), 0);
}

MLabel* MShape::addLabelAt(
    const MLabel& label, const MPoint& point, const MVector& direction, double gap, int mode, const CString& labelName)
{
    // Measured on the label given: one tried at place after place is measured once, and each
    // copy carries the box and the ink.
    label.measureContent();
    auto* copy = new MLabel(label);
    copy->setName(labelName);
    const double reach = halfDiagonal(copy->size()) + kLabelClearance + gap;
    placeByMode(*copy, point, direction.unit(), reach, mode == '2' ? reach : kLabelClearance + gap, mode);
    elements.AddTail(copy);
    return copy;
}

MLabel* MShape::addBisectorLabel(const MLabel& label, const MPoint& first, const MPoint& vertex, const MPoint& third,
    double gap, int mode, const CString& labelName, int inside)
{
    auto* copy = new MLabel(label);
    copy->setName(labelName);
    const MVector b = angleBisectorDirection(first, vertex, third, inside == 0).unit();
    placeByMode(*copy, vertex, b, halfDiagonal(copy->size()) + kLabelClearance + gap, kLabelClearance + gap, mode);
    elements.AddTail(copy);
    return copy;
}

MLabel* MShape::addLabelInAngle(const MLabel& label, const MPoint& first, const MPoint& vertex, const MPoint& third,
    double gap, int mode, const CString& labelName, int reflex, int useArcRadius)
{
    auto* copy = new MLabel(label);
    copy->setName(labelName);
    if (mode == 'A' || mode == '<') {
        copy->setAnchor(MLabel::AnchorCentreX | MLabel::AnchorCentreY);
        MIntSize box = copy->size();
        MLayoutBox layoutBox;
        MIntRect ink;
        const bool inkCentred = mode == 'A';
        if (inkCentred) {
            layoutBox = copy->content().measure();
            ink = copy->content().inkRect(0);
            box = MIntSize(ink.right - ink.left + 20, ink.top - ink.bottom + 20);
        }
        const MVector v(vertex, fitLabelInAngle(first, vertex, third, box, reflex != 0));
        copy->position = vertex + v.unit() * (v.length() + gap);
        if (inkCentred) {
            const int inkWidth = ink.right - ink.left;
            const int inkHeight = ink.top - ink.bottom;
            copy->position.x += layoutBox.width() / 2 - inkWidth / 2 - ink.left;
            copy->position.y += layoutBox.height() / 2 - inkHeight / 2 - ink.bottom - layoutBox.descent();
        }
    } else {
        const double r
            = (useArcRadius ? arcRadiusForAngle(angleAtVertex(first, vertex, third)) : 40) + kLabelClearance + gap;
        const MVector b = angleBisectorDirection(first, vertex, third, reflex != 0).unit();
        placeByMode(*copy, vertex, b, halfDiagonal(copy->size()) + r, r, mode);
    }
    elements.AddTail(copy);
    return copy;
}

MLabel* MShape::addAngleRecordLabel(
    const MLabel& label, const MAngleRecord& angle, double gap, int mode, const CString& labelName, int useArcRadius)
{
    return addLabelInAngle(
        label, angle.first, angle.vertex, angle.third, gap, mode, labelName, angle.reflex, useArcRadius);
}

MLabel* MShape::addAngleLabel(const MAngleRecord& angle, double value, double precision, int bracketForRightAngle)
{
    if (!(value > 0))
        value = angle.degrees();
    if (precision > 0)
        value = roundToMultiple(value, precision);
    if (bracketForRightAngle && nearlyEqual(value, 90, 4)) {
        addRightAngleBracket(angle.first, angle.vertex, angle.third, 1.0, 255, CString());
        return nullptr;
    }
    const MLabel label = makeValueLabel(value, CString("\xC2\xB0"), 9, 0);
    return addAngleRecordLabel(label, angle, 50, '<', CString(), 0);
}
