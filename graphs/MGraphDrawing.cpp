#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/util/MGlobalObject.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MPoint.h"
#include "core/drawing/MathFonts.h"
#include "core/util/NumericUtils.h"
#include "core/drawing/TextMeasure.h"
#include "figures/MGraphFeature.h"
#include "figures/MLineSegment.h"
#include "graphs/MGraph.h"
#include "graphs/MGraphFrame.h"
#include "graphs/MGraphRegion.h"

#include <QtGui/QPainterPath>
#include <QtGui/QPen>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kSamplesPerInch = 96;
constexpr int kAxisWidth = 14;
constexpr double kArrowFactor = 1.4;
constexpr int kAnswerAxisColor = 0x0A0AF0;
// Points sit one twip off the curves' margin, as they always have.
constexpr int kPointMargin = 251;
constexpr int kPointRadius = 50;

bool isStrict(int code)
{
    return code == MGraph::Less || code == MGraph::Greater;
}

template <class T> const T& featureRefAt(ListPosition pos)
{
    return *static_cast<const T*>(static_cast<CObject*>(pos->data));
}

// The multiples of step from the window's low to its high end, as integer division finds
// them (toward zero), visited in order.
template <class Visit> void forEachMultiple(qint64 low, qint64 high, qint64 step, Visit visit)
{
    for (qint64 v = (low / step) * step, last = (high / step) * step; v <= last; v += step)
        visit(v);
}

MLayoutBox measureNumber(MDrawContext& context, const QFont& font, const QString& text)
{
    MIntPoint origin(0, 0);
    return layoutText(context, font, text, origin, true);
}

void drawTextAt(MDrawContext& context, const QFont& font, const QString& text, qint64 left, qint64 baseline)
{
    MIntPoint pen { int(left), int(baseline) };
    layoutText(context, font, text, pen, false);
}

// How many steps apart labels must stand so that each has room: the factor doubles while the
// labels' spacing is below room, and stops once one step spans the whole range (so a window
// drawn too small for any label still ends the search).
qint64 thinning(qint64 spacing, qint64 room, qint64 step, qint64 range)
{
    qint64 factor = 1;
    while (factor * spacing < room && factor * step <= range)
        factor *= 2;
    return factor;
}

} // namespace

// ---------------------------------------------------------------- sampling

qint64 MGraphFrame::curveX(double u) const
{
    return left() + toInt32((u - double(xMin)) * double(w) / double(xRange()));
}

qint64 MGraphFrame::curveY(double v) const
{
    return top() - toInt32((double(yMax) - v) * double(h) / double(yRange()));
}

int MGraphFrame::sampleCount() const
{
    // Sizes are bounded before anything is drawn, so the count fits.
    return int(std::floor(widthInches * kSamplesPerInch + 1e-9)) + 1;
}

void MGraphFrame::sampleAt(const MGraphFunction& function, int i, Sample& out) const
{
    const double u = std::min(double(xMin) + i * double(xRange()) / (widthInches * kSamplesPerInch), double(xMax));
    out.px = curveX(u);
    double v = 0;
    if (!function.evaluate(u, v) || !std::isfinite(v)) {
        out.kind = SampleKind::Failed;
        out.py = 0;
        return;
    }
    if (v > double(yMax)) {
        out.kind = SampleKind::AboveTop;
        out.py = top();
    } else if (v < double(yMin)) {
        out.kind = SampleKind::BelowBottom;
        out.py = bottom();
    } else {
        out.kind = SampleKind::Inside;
        out.py = curveY(v);
    }
}

// ---------------------------------------------------------------- grid, axes, numbers

QPen MGraph::gridPen() const
{
    const double k = theGlobalObject.preferences.LineThickness.load();
    QPen pen;
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setWidth(roundToInt(8 * k));
    if (answerMode) {
        pen.setColor(QColor(std::clamp(roundToInt(180 / k), 0, 255), 4, 4));
    } else {
        const int g = std::clamp(roundToInt(130 / k), 0, 255);
        pen.setColor(QColor(g, g, g));
    }
    return pen;
}

void MGraph::drawGrid(MDrawContext& context, const MGraphFrame& f) const
{
    qint64 xStep = 1, yStep = 1;
    tickSteps(xStep, yStep);
    const QPen previous = context.pen();
    context.setPen(gridPen());
    forEachMultiple(f.xMin, f.xMax, xStep, [&](qint64 v) {
        if (v != 0)
            context.drawLine(QPointF(f.gridX(v), f.bottom()), QPointF(f.gridX(v), f.top()));
    });
    forEachMultiple(f.yMin, f.yMax, yStep, [&](qint64 v) {
        if (v != 0)
            context.drawLine(QPointF(f.left(), f.gridY(v)), QPointF(f.right(), f.gridY(v)));
    });
    context.setPen(previous);
}

void MGraph::drawAxes(MDrawContext& context, const MGraphFrame& f) const
{
    const qint64 ya = f.y - (f.h * f.yMax) / f.yRange() - MGraphFrame::kMargin;
    const qint64 xa = f.left() + (std::abs(f.xMin) * f.w) / f.xRange();
    const qint64 span = 2 * MGraphFrame::kMargin;
    MLineSegment xAxis(MPoint(double(f.x), double(ya)), MPoint(double(f.x + f.w + span), double(ya)), CString());
    MLineSegment yAxis(MPoint(double(xa), double(f.y)), MPoint(double(xa), double(f.y - f.h - span)), CString());
    for (MLineSegment* axis : { &xAxis, &yAxis }) {
        axis->style.setWidth(kAxisWidth);
        axis->propagateStyle();
        axis->addArrows(kArrowFactor, 0);
        MShape::setColorRecursive(axis, answerMode ? kAnswerAxisColor : 0, nullptr, 0);
        MIntSize size;
        const MIntPoint offset(0, 0);
        axis->draw(&size, &context, &offset, 0);
    }
}

void MGraph::drawNumbers(MDrawContext& context, const MGraphFrame& f) const
{
    qint64 xStep = 1, yStep = 1;
    tickSteps(xStep, yStep);
    const QFont font = symbolFontAt140();
    context.save();
    context.setBackgroundMode(Qt::TransparentMode);
    QPen pen = context.pen();
    pen.setColor(answerMode ? QColor(200, 10, 10) : QColor(60, 60, 60));
    context.setPen(pen);

    // Each number lies on a place cleared of the grid lines and curves drawn before it, so
    // that none crosses its ink; the shading stays under it.
    struct Placed
    {
        QString text;
        qint64 left;
        qint64 baseline;
        MLayoutBox box;
        Qt::Edges kept;
    };
    std::vector<Placed> numbers;

    const qint64 ya = f.y - (f.h * f.yMax) / f.yRange() - MGraphFrame::kMargin;
    const qint64 xa = f.left() + (std::abs(f.xMin) * f.w) / f.xRange();

    const qint64 sx = f.w * xStep / f.xRange();
    const qint64 widest = std::max(measureNumber(context, font, QString::number(f.xMax)).width(),
        measureNumber(context, font, QString::number(f.xMin)).width());
    const qint64 c = thinning(sx, (8 * widest) / 6, xStep, f.xRange());
    forEachMultiple(f.xMin, f.xMax, xStep, [&](qint64 v) {
        if (v % (c * xStep) != 0)
            return;
        const QString text = QString::number(v);
        const MLayoutBox box = measureNumber(context, font, text);
        // Centred on its grid line; 0 stands left of the y axis instead.
        qint64 left = f.gridX(v) - box.width() / 2;
        if (v == 0)
            left -= box.width() / 2 + 35;
        numbers.push_back({ text, left, ya - 20 - box.ascent(), box, Qt::TopEdge });
    });

    const qint64 sy = f.h * yStep / f.yRange();
    const qint64 tall = measureNumber(context, font, QString::number(f.yMax)).height();
    const qint64 g = thinning(sy, (8 * tall) / 6, yStep, f.yRange());
    forEachMultiple(f.yMin, f.yMax, yStep, [&](qint64 v) {
        if (v == 0 || v % (g * yStep) != 0)
            return;
        // The first number below the origin would run into the x axis's numbers.
        if (v + yStep == 0 && 1.5 * double(tall) >= double(g * sy))
            return;
        const QString text = QString::number(v);
        const MLayoutBox box = measureNumber(context, font, text);
        numbers.push_back({ text, xa - 50 - box.width(), f.gridY(v) - (box.ascent() - box.descent()) / 2, box,
            Qt::RightEdge });
    });

    // A point of room around each number, but on the side facing its axis, which stays put.
    constexpr int kRoom = 20;
    const auto grown = [](const Placed& n, Qt::Edge edge) { return n.kept.testFlag(edge) ? 0 : kRoom; };
    QPainterPath places;
    for (const Placed& n : numbers) {
        const int left = int(n.left) - grown(n, Qt::LeftEdge);
        const int right = int(n.left + n.box.width()) + grown(n, Qt::RightEdge);
        const int top = int(n.baseline + n.box.ascent()) + grown(n, Qt::TopEdge);
        const int bottom = int(n.baseline - n.box.descent()) - grown(n, Qt::BottomEdge);
        context.clearPlaceFor(MIntRect(left, top, right, bottom), Qt::Edges(Qt::LeftEdge | Qt::RightEdge | Qt::TopEdge
                                                                     | Qt::BottomEdge));
        places.addRect(QRectF(QPointF(left, bottom), QPointF(right, top)));
    }
    // Only lines are cleared: the shading comes back under the numbers.
    const MGraphRegion region = inequalityRegion(int(f.x), int(f.y));
    if (!region.isEmpty() && !places.isEmpty()) {
        const QColor shade((shadeColor >> 16) & 0xFF, (shadeColor >> 8) & 0xFF, shadeColor & 0xFF);
        context.fillPath(region.toPath().intersected(places), QBrush(shade, Qt::SolidPattern));
    }
    for (const Placed& n : numbers)
        drawTextAt(context, font, n.text, n.left, n.baseline);
    context.restore();
}

// ---------------------------------------------------------------- features

void MGraph::traceFunctions(MDrawContext& context, const MGraphFrame& f) const
{
    using Kind = MGraphFrame::SampleKind;
    for (ListPosition pos = functions.GetHeadPosition(); pos; pos = pos->next) {
        const MGraphFunction& function = featureRefAt<MGraphFunction>(pos);
        QPainterPath path;
        bool inRun = false;
        f.sample(function, [&](const MGraphFrame::Sample& s) {
            const QPointF at(double(s.px), double(s.py));
            switch (s.kind) {
            case Kind::Inside:
                if (inRun)
                    path.lineTo(at);
                else
                    path.moveTo(at);
                inRun = true;
                break;
            case Kind::AboveTop:
            case Kind::BelowBottom:
                // A curve leaving the window reaches its edge.
                if (inRun)
                    path.lineTo(at);
                else
                    path.moveTo(at);
                inRun = false;
                break;
            case Kind::Failed:
                // No value here (a pole, a root of a negative): the curve breaks instead of
                // joining the values on either side.
                inRun = false;
                break;
            }
        });
        QPen pen = function.pen();
        if (isStrict(function.mode))
            pen.setStyle(Qt::DashLine);
        context.strokePath(path, pen);
    }
}

MGraphRegion MGraph::traceFunctions(const MGraphFrame& f) const
{
    using Kind = MGraphFrame::SampleKind;
    MGraphRegion region;
    bool first = true;
    for (ListPosition pos = functions.GetHeadPosition(); pos; pos = pos->next) {
        const MGraphFunction& function = featureRefAt<MGraphFunction>(pos);
        const int code = function.mode;
        if (!MGraphFrame::isInequality(code))
            continue;
        MGraphRegion strips;
        bool hasPrevious = false;
        qint64 previousX = 0, previousY = 0;
        f.sample(function, [&](const MGraphFrame::Sample& s) {
            // A sample without a value adds nothing; the next strip starts from the last
            // sample that had one.
            if (s.kind == Kind::Failed)
                return;
            if (hasPrevious) {
                if (s.kind == Kind::Inside) {
                    const qint64 edge = MGraphFrame::shadesAbove(code) ? f.top() : f.bottom();
                    strips.add(int(previousX), int(previousY), int(s.px), int(edge));
                } else if ((s.kind == Kind::AboveTop && MGraphFrame::shadesBelow(code))
                    || (s.kind == Kind::BelowBottom && MGraphFrame::shadesAbove(code))) {
                    // The curve lies beyond the window on the shaded side: the whole column.
                    strips.add(int(previousX), int(f.top()), int(s.px), int(f.bottom()));
                }
            }
            hasPrevious = true;
            previousX = s.px;
            previousY = s.py;
        });
        // A system of inequalities shades where all of them hold.
        region = first ? strips : region.intersect(strips);
        first = false;
    }
    return region;
}

void MGraph::traceVerticalLines(MDrawContext& context, const MGraphFrame& f) const
{
    for (ListPosition pos = verticalLines.GetHeadPosition(); pos; pos = pos->next) {
        const MVerticalLine& line = featureRefAt<MVerticalLine>(pos);
        if (!std::isfinite(line.x))
            continue;
        const double at = double(f.curveX(line.x));
        context.save();
        context.setPen(line.pen());
        context.drawLine(QPointF(at, double(f.top())), QPointF(at, double(f.bottom())));
        context.restore();
    }
}

bool MGraph::traceVerticalLines(const MGraphFrame& f, MGraphRegion& region) const
{
    bool first = true;
    for (ListPosition pos = verticalLines.GetHeadPosition(); pos; pos = pos->next) {
        const MVerticalLine& line = featureRefAt<MVerticalLine>(pos);
        if (!MGraphFrame::isInequality(line.kind))
            continue;
        // A line beyond the window leaves either all of it or none of it on the shaded side;
        // held at the edge, the rectangle never reaches outside the window.
        const qint64 at = std::isfinite(line.x) ? std::clamp(f.curveX(line.x), f.left(), f.right())
                                                : (line.x > 0 ? f.right() : f.left());
        MGraphRegion side;
        if (MGraphFrame::shadesBelow(line.kind))
            side.add(int(f.left()), int(f.top()), int(at), int(f.bottom()));
        else
            side.add(int(at), int(f.top()), int(f.right()), int(f.bottom()));
        region = first ? side : region.intersect(side);
        first = false;
    }
    return !first;
}

void MGraph::drawPoints(MDrawContext& context, const MGraphFrame& f) const
{
    for (ListPosition pos = points.GetHeadPosition(); pos; pos = pos->next) {
        const MGraphPoint& point = featureRefAt<MGraphPoint>(pos);
        double px = 0, py = 0;
        if (!point.pair.x.evaluate(px, 0, 0) || !point.pair.y.evaluate(py, 0, 0) || !std::isfinite(px)
            || !std::isfinite(py))
            continue;
        const qint64 cx = f.x + kPointMargin + toInt32(double(f.w) * (px - double(f.xMin)) / double(f.xRange()));
        const qint64 cy = f.y - kPointMargin - toInt32(double(f.h) * (double(f.yMax) - py) / double(f.yRange()));
        context.save();
        context.setPen(point.pen());
        context.setBrush(point.brush());
        context.drawEllipse(QPointF(double(cx), double(cy)), kPointRadius, kPointRadius);
        context.restore();
    }
}
