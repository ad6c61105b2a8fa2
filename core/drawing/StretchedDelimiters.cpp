/*
 * Draws delimiters and radical signs sized to the content they enclose, by three methods: a text
 * glyph stretched through a transform, an angle bracket stroked as a polyline, and a radical
 * filled as a ten-corner outline. The two bracket layouts work out their box first, return it when
 * only measuring, and move the pen position only on the drawing path. Parentheses are a fixed
 * setting of the stretched glyph. The radical returns no box and leaves advancing to its caller.
 */
#include "core/drawing/StretchedDelimiters.h"

#include "core/util/GeometryUtils.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/util/NumericUtils.h"
#include "core/drawing/TextMeasure.h"
#include <QtGui/QPainterPath>
#include <climits>
#include <cmath>

MLayoutBox layoutStretchedText(MDrawContext& context, const QFont& font, const QString& text, MIntPoint& position,
    const MLayoutBox& box, bool heightFix, bool measureOnly, int widenPercent, double angle)
{
    MIntPoint origin(0, 0);
    // Measured from a local origin, so the caller's position is untouched until something is
    // drawn.
    const MLayoutBox natural = layoutText(context, font, text, origin, true);
    const int w = natural.width();
    const int h = natural.height();
    const int H = box.height();
    // Nothing to stretch (no face to measure, or a font without a size): the scale factors
    // below would divide by zero.
    if (w <= 0 || h <= 0)
        return MLayoutBox(0, H, box.descent());

    const bool symbol = isSymbolFont(font);
    // The widening follows the ratio H / h itself, so it applies even when the target is no taller
    // than the glyph. With w = 80, h = 240, H = 480 and 15 percent, 24 is added to make 104, and
    // 82 percent of that is about 85.
    const qint64 widened = qint64(w) + (qint64(H) * w * widenPercent / h) / 100;
    // A width outside the int range becomes -1, which the test below treats as nothing to draw.
    const int o = widened < INT_MIN || widened > INT_MAX ? -1 : mulDiv(int(widened), symbol ? 46 : 82, 100);

    if (measureOnly || o <= 0)
        return MLayoutBox(o, H, box.descent());

    const double X = position.x;
    // With y up, the top edge of the target box is the baseline plus the ascent.
    double Y = double(position.y) + box.ascent();
    int c = H;
    if (heightFix) {
        const int s = font.pixelSize();
        const int v = symbol ? mulDiv(s, 300, 240) : mulDiv(s, 285, 240);
        const int u = symbol ? s / 4 : mulDiv(s, 45, 225);
        // For a Symbol font of size 240, v is 300 and u is 60, so H = 480 grows to 600. The top
        // then rises by about 600 - 487 = 113, which puts nearly all the extra height above the
        // box and only about 1.5 percent of H below it.
        c = mulDiv(H, v, v - u);
        Y += roundToInt(c - H * 1.015);
    }
    // A box with no height (or one too tall to scale) leaves nothing to draw, but the glyph's
    // width is still taken, as the box says.
    if (c <= 0) {
        position.x += o;
        return MLayoutBox(o, H, box.descent());
    }
    const double sx = double(o) / w;
    const double sy = double(c) / h;
    const double a = -angle * M_PI / 180.0;
    // The offset (tx, ty) is applied twice, by the last translate and by the rectangle's corner,
    // and the first translate takes one share back. With angle 0, X = 100, Y = 200, sx = 2 and sy
    // = 4 it is (50, -50); doubled and scaled that is (200, 400), and less (100, 200) it lands on
    // (X, Y). Turning by the opposite angle first keeps this true for a rotated glyph.
    const double ux = X / sx;
    const double uy = -Y / sy;
    const double tx = ux * std::cos(a) - uy * std::sin(a);
    const double ty = ux * std::sin(a) + uy * std::cos(a);

    context.save();
    context.translate(-X, -Y);
    // The negative y scale cancels the context's upward y axis, so the text is not drawn upside
    // down.
    context.scale(sx, -sy);
    context.rotate(angle);
    context.translate(tx, ty);
    const QRectF rect(toInt32(tx), toInt32(ty), toInt32(o / sx), toInt32(c / sy));
    const QFont previous = context.font();
    context.setFont(font);
    context.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    context.setFont(previous);
    context.restore();
    position.x += o;
    return MLayoutBox(o, H, box.descent());
}

MLayoutBox layoutParenthesis(MDrawContext& context, MIntPoint& position, const QFont& font, const MLayoutBox& box,
    bool opening, bool measureOnly)
{
    return layoutStretchedText(
        context, font, opening ? QStringLiteral("(") : QStringLiteral(")"), position, box, true, measureOnly, 15, 0.0);
}

MLayoutBox layoutAngleBracket(const MLayoutBox& contentBox, bool opening, MDrawContext& context, MIntPoint& position,
    const QFont& font, bool measureOnly)
{
    MIntPoint origin(0, 0);
    const int w = layoutText(context, font, QStringLiteral(" "), origin, true).width();
    const int p = w / 5;
    // The bracket is shorter than its content: for a space 60 wide, the height loses 10 + 30 and
    // the descent loses 10.
    const MLayoutBox box(w, contentBox.height() - w / 6 - w / 2, contentBox.descent() - w / 6);
    if (!measureOnly) {
        const int x = position.x;
        const int bottom = position.y - box.descent();
        const int top = position.y + box.ascent();
        const int middle = bottom + box.height() / 2;
        // The tip is drawn in by p / 2, which leaves part of the width for the miter join's point.
        QPolygonF points;
        if (opening)
            points << QPointF(x + w, bottom) << QPointF(x + p / 2, middle) << QPointF(x + w, top);
        else
            points << QPointF(x, bottom) << QPointF(x + w - p / 2, middle) << QPointF(x, top);
        const QPen previous = context.pen();
        // Only the colour of the current pen is kept. Flat caps end the stroke at its end points
        // instead of running past them.
        context.setPen(QPen(QBrush(previous.color()), p, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        context.drawPolyline(points);
        context.setPen(previous);
        position.x += w;
    }
    return box;
}

void MDrawContext::drawRadicalSign(const QFont& font, const MIntPoint& origin, int emWidth, const MLayoutBox& box)
{
    const double E = emWidth;
    const double W = box.width();
    const double H = box.height();
    // m is the thickness of the bar and the long stroke, B that of the short downstroke: a line
    // height of 275 gives 11 and 16.5.
    const double m = fontLineHeight(font) / 25;
    const double B = 1.5 * m;
    MIntPoint at(0, 0);
    const double e = layoutText(*this, font, QStringLiteral("x"), at, true).descent();

    MPoint pt[10];
    // Corners are relative to the origin and numbered in path order, but computed as their
    // dependencies allow. Points 0, 4, 6 and 7 are fixed first, and the rest follow from them and
    // the two stroke angles.
    pt[0].set(0.22 * E, 0.4 * H + e);
    pt[4].set(0.62 * E, 0.75 * e);
    pt[6].set(E + W, H - m);
    pt[7].set(E + W, H);

    auto direction = [](const MPoint& from, const MPoint& to) { return MVector(from, to).angle(); };
    auto sinD = [](double d) { return std::sin(degreesToRadians(d)); };
    auto cosD = [](double d) { return std::cos(degreesToRadians(d)); };
    auto tanD = [](double d) { return std::tan(degreesToRadians(d)); };

    // The slope of the long stroke, and of the short upstroke less the angle its width takes.
    const double wAng
        = angleDifference(direction(pt[4], MPoint(E + m / 2, H)), direction(pt[4], MPoint(pt[4].x + 1000, pt[4].y)));
    // Measured along the horizontal, a slanted stroke of thickness m is m / sin(wAng) wide, and
    // cos(90 - wAng) is that sine.
    pt[8].set(E + m / 2 - m / cosD(90 - wAng), H);
    pt[5].set(E + m / 2 - m / tanD(wAng), H - m);
    // If the downstroke is thicker than the distance between its end points, the arcsine is NaN;
    // it spreads to later corners and the finite check below stops the drawing.
    const double alpha = std::asin(B / pt[0].distanceTo(pt[4])) * 180.0 / M_PI;
    const double eAng
        = angleDifference(direction(pt[4], pt[0]), direction(pt[4], MPoint(pt[4].x - 1000, pt[4].y))) - alpha;
    pt[1].set(-m / 2, pt[0].y - (pt[0].x + m / 2) / tanD(eAng));
    pt[2] = pt[1] + MVector(360 - eAng) * m;
    pt[3] = pt[2] + MVector(pt[1], pt[0]).unit() * (pt[0].distanceTo(pt[1]) - B);
    const double s = sinD(180 - wAng - eAng);
    // The inner corner is where the strokes' inner edges cross, B in from the downstroke's outer
    // edge and m in from the long stroke's. Dividing by the sine of the angle between the strokes
    // turns those thicknesses into distances along them.
    pt[9] = pt[4] + MVector(wAng) * (B / s) + MVector(180 - eAng) * (m / s);

    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const QPointF q(pt[i].x + origin.x, pt[i].y + origin.y);
        // A sign too small for its stroke widths has no shape; draw nothing rather than garbage.
        if (!std::isfinite(q.x()) || !std::isfinite(q.y()))
            return;
        if (i == 0)
            path.moveTo(q);
        else
            path.lineTo(q);
    }
    // Filling waits until all ten corners have passed the check, so a rejected sign leaves no
    // partial shape.
    fillPath(path, QBrush(pen().color(), Qt::SolidPattern));
}
