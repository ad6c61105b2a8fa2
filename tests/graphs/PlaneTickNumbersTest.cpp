#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/model/CString.h"
#include "figures/MLabel.h"
#include "figures/MPointElement.h"
#include "figures/MSimplePolyLine.h"
#include "figures/MSimplePolygon.h"
#include "graphs/MGeometryGraph.h"
#include "tests/support/TestSupport.h"

#include <QtGui/QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace plane_tick_numbers_test {

namespace {

constexpr int kBlue = 0xFF0000;
constexpr int kRed = 0x0000FF;
constexpr double kScale = 4;
// The margin a number's place is cleared by, in twips.
constexpr double kClearance = 20;

MSimplePolyLine* path(std::initializer_list<MPoint> points, int color)
{
    auto* line = new MSimplePolyLine;
    for (const MPoint& p : points)
        line->addPoint(p);
    line->style.setWidth(20).setColor(color, 255);
    return line;
}

// A pixel of a line or a shading rather than of paper or of a (grey) number.
bool coloured(QRgb pixel)
{
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    return std::max({ r, g, b }) - std::min({ r, g, b }) > 24;
}

} // namespace

// A worksheet's plane as a question with answers shown draws it: the plane with a shaded
// polygon, a path and an open circle, and over it the answer figure with a red path and a
// dot. Every tick number stands on a place of paper colour: nothing but its own ink lies in
// its box, and a margin around it (except the side that faces its axis) is pure paper. The
// dot and the open circle stay whole over the numbers they cover.
TEST(PlaneTickNumbers, NumbersStandOnPaperOverGridPathsAndShading)
{
    auto plane = std::make_unique<MGeometryGraph>(CString("Work Graph"));
    plane->setWindow(-5, 5, -5, 5, 2880, 2880);
    plane->addAxesAndGrid(1, 1, 1, 1, 1, 1, 0);
    auto* shading = new MSimplePolygon(1, CString());
    for (const MPoint& p : { MPoint(-1.5, -4.5), MPoint(4.5, -4.5), MPoint(4.5, 2.5), MPoint(-1.5, 2.5) })
        shading->addPoint(p);
    shading->style.setWidth(0).setColor(kBlue, 64);
    plane->addPlanePolygon(shading);
    // Along the x numbers and down through the y numbers.
    plane->addPlanePolygon(path({ MPoint(-5, -0.35), MPoint(5, -0.35) }, kBlue));
    plane->addPlanePolygon(path({ MPoint(-0.3, 5), MPoint(-0.3, -5) }, kBlue));
    // On the axis over the number -2: a paper dot under a ring.
    ASSERT_TRUE(plane->plotOpenCircle(MPoint(-2, 0), kRed));

    const double unit = plane->xScale();
    auto answer = std::make_unique<MShape>(CString("Answer Shape"));
    answer->addElement(path({ MPoint(-5 * unit, -60), MPoint(5 * unit, -130) }, kRed));
    auto* dot = new MPointElement(MPoint(3 * unit, -80), CString());
    dot->style.setWidth(90).setColor(kRed, 255);
    answer->addElement(dot);

    MShape shown;
    auto* drawnPlane = static_cast<MGeometryGraph*>(shown.addShapeCopy(*plane));
    shown.addShapeCopy(*answer);

    const MIntPoint offset(2200, -2200);
    QImage image(int(4400 * kScale / 15), int(4400 * kScale / 15), QImage::Format_RGB32);
    image.fill(Qt::white);
    MDrawContext context(&image);
    context.setTwipsMapping(0, kScale);
    MIntSize size;
    shown.draw(&size, &context, &offset, 0);
    context.end();
    ASSERT_TRUE(zvtest::saveSheet(image, QStringLiteral("plane-tick-numbers.png")));

    const auto toPixels = [&](double x, double y) {
        MIntPoint p(int(std::lround(x)), int(std::lround(y)));
        context.logicalToDevice(p);
        return QPoint(p.x, p.y);
    };
    int numbers = 0;
    int dotted = 0;
    for (MLabel* label : drawnPlane->labelList()) {
        if (!drawnPlane->liesOnTop(*label))
            continue;
        ++numbers;
        int l = 0, r = 0, b = 0, t = 0;
        ASSERT_TRUE(label->getBounds(offset, l, r, b, t, 0));
        const QString name = QString::fromUtf8(label->name.data());
        if (name.contains(QLatin1String("x = 3 "))) {
            // The answer's dot lies over this number and keeps its colour.
            const QPoint centre = toPixels(dot->position.x + offset.x, dot->position.y + offset.y);
            EXPECT_EQ(image.pixel(centre) & 0xFFFFFF, 0xFF0000u) << "the dot is covered";
            ++dotted;
            continue;
        }
        if (name.contains(QLatin1String("x = -2 "))) {
            // The open circle stays whole over this one: its ring round a paper hole.
            const double x = -2 * unit + offset.x;
            EXPECT_TRUE(coloured(image.pixel(toPixels(x, offset.y - 40)))) << "the ring is cut";
            const QRgb hole = image.pixel(toPixels(x, offset.y - 14));
            EXPECT_TRUE(!coloured(hole) && qGray(hole) > 240) << "the hole is filled";
            ++dotted;
            continue;
        }
        const QPoint low = toPixels(l, b), high = toPixels(r, t);
        for (int y = high.y() + 1; y < low.y(); ++y) {
            for (int x = low.x() + 1; x < high.x(); ++x)
                ASSERT_FALSE(coloured(image.pixel(x, y))) << name.toStdString() << " crossed at " << x << "," << y;
        }
        // One pixel row or column well inside the margin on each side that is cleared, along the
        // middle half of the box (its ends may touch the axis).
        const std::pair<int, int> rows(high.y() + (low.y() - high.y()) / 4, low.y() - (low.y() - high.y()) / 4);
        const std::pair<int, int> columns(low.x() + (high.x() - low.x()) / 4, high.x() - (high.x() - low.x()) / 4);
        const bool xNumber = name.contains(QLatin1String(" x = "));
        const double inside = kClearance / 2;
        const QPoint leftEdge = toPixels(l - inside, (b + t) / 2.0);
        const QPoint bottomEdge = toPixels((l + r) / 2.0, b - inside);
        for (int y = rows.first; y <= rows.second; ++y)
            EXPECT_EQ(image.pixel(leftEdge.x(), y) & 0xFFFFFF, 0xFFFFFFu) << name.toStdString() << " left margin";
        for (int x = columns.first; x <= columns.second; ++x)
            EXPECT_EQ(image.pixel(x, bottomEdge.y()) & 0xFFFFFF, 0xFFFFFFu) << name.toStdString() << " lower margin";
        if (xNumber) {
            const QPoint rightEdge = toPixels(r + inside, (b + t) / 2.0);
            for (int y = rows.first; y <= rows.second; ++y)
                EXPECT_EQ(image.pixel(rightEdge.x(), y) & 0xFFFFFF, 0xFFFFFFu) << name.toStdString() << " right margin";
        } else {
            const QPoint topEdge = toPixels((l + r) / 2.0, t + inside);
            for (int x = columns.first; x <= columns.second; ++x)
                EXPECT_EQ(image.pixel(x, topEdge.y()) & 0xFFFFFF, 0xFFFFFFu) << name.toStdString() << " upper margin";
        }
    }
    EXPECT_EQ(numbers, 20) << "ten numbers on each axis, 0 left out";
    EXPECT_EQ(dotted, 2);

    // The paths and the shading are there, away from the numbers.
    EXPECT_TRUE(coloured(image.pixel(toPixels(offset.x + 1.5 * unit, offset.y + 1.5 * unit))));
    EXPECT_TRUE(coloured(image.pixel(toPixels(offset.x - 0.3 * unit, offset.y + 3.5 * unit))));
}

} // namespace plane_tick_numbers_test
