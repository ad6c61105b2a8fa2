#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/model/CString.h"
#include "figures/MLabel.h"
#include "figures/MPointElement.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolyLine.h"
#include "figures/MSimplePolygon.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/MMathList.h"
#include "tests/figures/FigureLegibility.h"
#include "tests/support/TestSupport.h"

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QStringList>
#include <QtGui/QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace plane_tick_numbers_test {

namespace {

constexpr int kBlue = 0xFF0000;
constexpr int kRed = 0x0000FF;
constexpr double kScale = 4;
// The margin a number's place is cleared by, in twips.
constexpr double kClearance = 20;

// A shape drawn at an offset into a white picture `span` twips square, and the pixel that
// shows a point of the picture given in twips.
class DrawnShape
{
public:
    DrawnShape(MShape& shape, int span, const MIntPoint& offset, double scale = kScale)
        : m_image(whitePicture(span, scale))
        , m_context(&m_image)
    {
        m_context.setTwipsMapping(0, scale);
        MIntSize size;
        shape.draw(&size, &m_context, &offset, 0);
        m_context.end();
    }

    const QImage& image() const { return m_image; }

    QPoint toPixels(double x, double y) const
    {
        MIntPoint p(int(std::lround(x)), int(std::lround(y)));
        m_context.logicalToDevice(p);
        return QPoint(p.x, p.y);
    }

private:
    static QImage whitePicture(int span, double scale)
    {
        QImage image(int(span * scale / 15), int(span * scale / 15), QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }

    QImage m_image;
    MDrawContext m_context; // paints on m_image
};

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

// Solid path ink (the blue or red of a drawn line), not the light tint of the shading.
bool pathInk(QRgb pixel)
{
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    return (b > 200 && r < 80 && g < 80) || (r > 200 && g < 80 && b < 80);
}

// The dark grey of a tick number's text.
bool numberInk(QRgb pixel)
{
    return !coloured(pixel) && qGray(pixel) < 90;
}

// A worksheet's plane as a question with answers shown draws it: the plane with a shaded
// polygon, paths along the x numbers and down through the y numbers, an open circle, and over
// it the answer figure with a red path and a dot. The numbers' places are cleared of the grid
// and the axes only: the shading keeps every pixel under them (no paper-white hole), and no
// path runs through a number's text (the number moves to the other side of its axis, or is
// left out when that side is no clearer). The dot and the open circle stay whole. The same
// holds for the plane copied into a plain figure, as a figure in text or a stored file holds
// it (custom questions, graph paper, the presentation view).
class PlaneTickNumbersCopied : public ::testing::TestWithParam<bool>
{};

TEST_P(PlaneTickNumbersCopied, NumbersClearTheGridButNeverTheShadingOrTheLines)
{
    const bool plainCopy = GetParam();
    auto plane = std::make_unique<MGeometryGraph>(CString("Work Graph"));
    plane->setWindow(-5, 5, -5, 5, 2880, 2880);
    plane->addAxesAndGrid(1, 1, 1, 1, 1, 1, 0);
    auto* shading = new MSimplePolygon(1, CString());
    for (const MPoint& p : { MPoint(-1.5, -4.5), MPoint(4.5, -4.5), MPoint(4.5, 2.5), MPoint(-1.5, 2.5) })
        shading->addPoint(p);
    shading->style.setWidth(0).setColor(kBlue, 64);
    plane->addPlanePolygon(shading);
    // Along the x numbers left of the origin and down through the y numbers above it.
    plane->addPlanePolygon(path({ MPoint(-5, -0.35), MPoint(-0.5, -0.35) }, kBlue));
    plane->addPlanePolygon(path({ MPoint(-0.3, 5), MPoint(-0.3, 0.5) }, kBlue));
    // On the axis over the number -2: a paper dot under a ring.
    ASSERT_TRUE(plane->plotOpenCircle(MPoint(-2, 0), kRed));

    const double unit = plane->xScale();
    auto answer = std::make_unique<MShape>(CString("Answer Shape"));
    auto* dot = new MPointElement(MPoint(3 * unit, -80), CString());
    dot->style.setWidth(90).setColor(kRed, 255);
    answer->addElement(dot);

    MShape shown;
    MShape* drawnPlane = nullptr; // owned by shown
    if (plainCopy)
        drawnPlane = static_cast<MShape*>(shown.addElement(new MShape(*plane)));
    else
        drawnPlane = shown.addShapeCopy(*plane);
    ASSERT_EQ(dynamic_cast<MGeometryGraph*>(drawnPlane) == nullptr, plainCopy);
    shown.addShapeCopy(*answer);

    const MIntPoint offset(2200, -2200);
    const DrawnShape picture(shown, 4400, offset);
    const QImage& image = picture.image();
    ASSERT_TRUE(zvtest::saveSheet(
        image, plainCopy ? QStringLiteral("plane-tick-numbers-plain.png") : QStringLiteral("plane-tick-numbers.png")));
    const auto toPixels = [&](double x, double y) { return picture.toPixels(x, y); };
    // The shading's inside, a little in from its edges: tinted everywhere, numbers or not.
    const QPoint shadeLow = toPixels(offset.x - 1.4 * unit, offset.y - 4.4 * unit);
    const QPoint shadeHigh = toPixels(offset.x + 4.4 * unit, offset.y + 2.4 * unit);
    for (int y = shadeHigh.y(); y <= shadeLow.y(); ++y)
        for (int x = shadeLow.x(); x <= shadeHigh.x(); ++x)
            ASSERT_LT(qGray(image.pixel(x, y)), 250) << "a paper hole in the shading at " << x << "," << y;

    int drawn = 0;
    for (MLabel* label : drawnPlane->labelList()) {
        if (!drawnPlane->liesOnTop(*label))
            continue;
        MLabel mirrored(*label);
        const bool canMove = drawnPlane->mirroredTopLabel(*label, mirrored);
        const std::string name = label->name.data();
        for (const MLabel* place : { static_cast<const MLabel*>(label), static_cast<const MLabel*>(&mirrored) }) {
            if (place == &mirrored && !canMove)
                continue;
            int l = 0, r = 0, b = 0, t = 0;
            ASSERT_TRUE(place->getBounds(offset, l, r, b, t, 1));
            const QPoint low = toPixels(l, b), high = toPixels(r, t);
            int ink = 0, lines = 0;
            for (int y = high.y() + 2; y < low.y() - 1; ++y)
                for (int x = low.x() + 2; x < high.x() - 1; ++x) {
                    ink += numberInk(image.pixel(x, y)) ? 1 : 0;
                    lines += pathInk(image.pixel(x, y)) ? 1 : 0;
                }
            if (ink < 4)
                continue;
            ++drawn;
            // The dot over the 3 and the ring over the -2 are marks, drawn over the numbers on
            // purpose.
            if (name.find("x = 3 ") == std::string::npos && name.find("x = -2 ") == std::string::npos)
                EXPECT_EQ(lines, 0) << name << (place == &mirrored ? " (moved)" : "") << " is crossed by a path";
        }
    }
    EXPECT_GE(drawn, 16) << "most numbers are drawn";
    EXPECT_LE(drawn, 20);

    // The dot and the ring stay whole over the numbers they cover.
    const QPoint centre = toPixels(dot->position.x + offset.x, dot->position.y + offset.y);
    EXPECT_EQ(image.pixel(centre) & 0xFFFFFF, 0xFF0000u) << "the dot is covered";
    const double x = -2 * unit + offset.x;
    EXPECT_TRUE(coloured(image.pixel(toPixels(x, offset.y - 40)))) << "the ring is cut";
    // The paths are there.
    EXPECT_TRUE(pathInk(image.pixel(toPixels(offset.x - 3.2 * unit, offset.y - 0.35 * unit))));
    EXPECT_TRUE(pathInk(image.pixel(toPixels(offset.x - 0.3 * unit, offset.y + 3.5 * unit))));
}

INSTANTIATE_TEST_SUITE_P(PlaneTickNumbers, PlaneTickNumbersCopied, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "PlainCopy" : "Plane"; });

// A number whose grid line a side or a path runs along moves across its axis when that side
// is free (a path down from the axis at x = 1, one left of it at y = 4), and is left out when
// the line runs on across the axis (a shape's sides through both sides of each axis): no
// paper is laid over a side to keep it. A line that only passes through a number takes the
// number away too, and a line that misses a number's digits leaves it where it is.
TEST(PlaneTickNumbers, ANumberOnASidesGridLineMovesAcrossOrIsLeftOut)
{
    auto plane = std::make_unique<MGeometryGraph>(CString("Work Graph"));
    plane->setWindow(-5, 5, -5, 5, 2880, 2880);
    plane->addAxesAndGrid(1, 1, 1, 1, 1, 1, 0);
    const double unit = plane->xScale();
    auto* rectangle = new MSimplePolygon(0, CString());
    for (const MPoint& p : { MPoint(-2, -3), MPoint(3, -3), MPoint(3, 2), MPoint(-2, 2) })
        rectangle->addPoint(p);
    rectangle->style.setWidth(20).setColor(kBlue, 255);
    plane->addPlanePolygon(rectangle);
    // Through the number 4 at the axis, with no corner above or below it.
    plane->addPlanePolygon(path({ MPoint(3.5, -5), MPoint(4.5, 5) }, kRed));
    // Along the grid lines of 1 below the x-axis and of 4 left of the y-axis.
    plane->addPlanePolygon(path({ MPoint(1, 0), MPoint(1, -2) }, kRed));
    plane->addPlanePolygon(path({ MPoint(0, 4), MPoint(-3, 4) }, kRed));
    // Along the foot of the x numbers left of the origin, just under their boxes: clear of
    // their digits by more than the path's own width.
    int l = 0, r = 0, b = 0, t = 0;
    const MLabel* minusFour = nullptr;
    for (MLabel* label : plane->labelList())
        if (label->name.EndsWith(" x = -4 Label"))
            minusFour = label;
    ASSERT_NE(minusFour, nullptr);
    ASSERT_TRUE(minusFour->getBounds(MIntPoint(0, 0), l, r, b, t, 0));
    int il = 0, ir = 0, ib = 0, it = 0;
    ASSERT_TRUE(minusFour->getBounds(MIntPoint(0, 0), il, ir, ib, it, 1));
    const double foot = b - 15;
    ASSERT_GE(ib - foot, 40) << "the path runs near the digits";
    const double under = foot / unit;
    plane->addPlanePolygon(path({ MPoint(-4.8, under), MPoint(-3.2, under) }, kRed));

    MShape shown;
    MShape* drawnPlane = shown.addShapeCopy(*plane);
    const MIntPoint offset(2200, -2200);
    const DrawnShape picture(shown, 4400, offset);
    const QImage& image = picture.image();
    ASSERT_TRUE(zvtest::saveSheet(image, QStringLiteral("plane-tick-numbers-corners.png")));
    const auto inkAt = [&](const MLabel& place) {
        int pl = 0, pr = 0, pb = 0, pt = 0;
        if (!place.getBounds(offset, pl, pr, pb, pt, 1))
            return 0;
        const QPoint low = picture.toPixels(pl, pb), high = picture.toPixels(pr, pt);
        int ink = 0;
        for (int y = high.y() + 1; y < low.y(); ++y)
            for (int x = low.x() + 1; x < high.x(); ++x)
                ink += numberInk(image.pixel(x, y)) ? 1 : 0;
        return ink;
    };
    enum Where { InPlace, Across, Nowhere };
    struct Expected
    {
        const char* name;
        Where where;
    };
    const Expected expected[] = {
        { " x = -2 Label", Nowhere },
        { " x = 3 Label", Nowhere },
        { " y = 2 Label", Nowhere },
        { " y = -3 Label", Nowhere },
        { " x = 1 Label", Across },
        { " y = 4 Label", Across },
        { " x = -4 Label", InPlace },
        { " x = 4 Label", Nowhere },
    };
    for (const Expected& e : expected) {
        const MLabel* number = nullptr;
        for (MLabel* label : drawnPlane->labelList())
            if (label->name.EndsWith(e.name))
                number = label;
        ASSERT_NE(number, nullptr) << e.name;
        MLabel mirrored(*number);
        ASSERT_TRUE(drawnPlane->mirroredTopLabel(*number, mirrored));
        const int here = inkAt(*number);
        const int across = inkAt(mirrored);
        if (e.where == InPlace)
            EXPECT_GE(here, 4) << e.name << " has moved or is left out";
        else if (e.where == Across)
            EXPECT_TRUE(across >= 4 && here < 4) << e.name << " has not moved across its axis";
        else
            EXPECT_LT(std::max(here, across), 4) << e.name << " is drawn where a line runs through it";
    }
    EXPECT_EQ(zvtest::figurelegibility::faults(shown).join(QStringLiteral("\n")).toStdString(), "");
}

// Number lines name their numbers as planes do ("x = 2 Label"); without a plane's axes those
// names mean nothing to a plain figure, whose numbers are drawn in their own order.
TEST(PlaneTickNumbers, OnlyAPlanesCopyPutsItsNumbersOnTop)
{
    MShape line;
    line.addElement(new MSimpleLineSegment(0, 0, 2000, 0, CString("Number Line")));
    auto* number = static_cast<MLabel*>(line.addElement(new MLabel("2", MPoint(1000, -100), 0, CString("x = 2 Label"))));
    EXPECT_FALSE(line.liesOnTop(*number));

    MGeometryGraph plane{CString("Work Graph")};
    plane.setWindow(-5, 5, -5, 5, 2880, 2880);
    plane.addAxesAndGrid(1, 1, 1, 1, 1, 1, 0);
    const MShape copy(plane);
    int onPlane = 0, onCopy = 0;
    for (MLabel* label : plane.labelList())
        onPlane += plane.liesOnTop(*label) ? 1 : 0;
    for (MLabel* label : copy.labelList())
        onCopy += copy.liesOnTop(*label) ? 1 : 0;
    EXPECT_GE(onPlane, 16);
    EXPECT_EQ(onCopy, onPlane);
}

// The axes stay whole under the numbers: a number's cleared place takes the grid from under
// it, never a piece of an axis (which would show as a dashed axis), and no number stands
// across an axis.
TEST(PlaneTickNumbers, TheAxesStayWholeUnderTheNumbers)
{
    MGeometryGraph plane(-5, 5, -5, 5, 2880, 2880, 1, 1, 1, 1, CString("Work Graph"), 1, 1, 1);
    const double unit = plane.xScale();
    const MIntPoint offset(1800, -1800);
    const DrawnShape picture(plane, 3600, offset);
    const QImage& image = picture.image();
    const auto toPixels = [&](double x, double y) { return picture.toPixels(x, y); };
    const QPoint origin = toPixels(offset.x, offset.y);
    const QPoint low = toPixels(offset.x - 4.9 * unit, offset.y - 4.9 * unit);
    const QPoint high = toPixels(offset.x + 4.9 * unit, offset.y + 4.9 * unit);
    int gaps = 0;
    for (int x = low.x(); x <= high.x(); ++x)
        gaps += qGray(image.pixel(x, origin.y())) < 90 ? 0 : 1;
    for (int y = high.y(); y <= low.y(); ++y)
        gaps += qGray(image.pixel(origin.x(), y)) < 90 ? 0 : 1;
    EXPECT_EQ(gaps, 0) << "pixels of paper along the axes";
    for (MLabel* label : plane.labelList()) {
        if (!plane.liesOnTop(*label))
            continue;
        int l = 0, r = 0, b = 0, t = 0;
        ASSERT_TRUE(label->getBounds(MIntPoint(0, 0), l, r, b, t, 1));
        EXPECT_FALSE(l < 0 && r > 0) << label->name.data() << " stands across the y axis";
        EXPECT_FALSE(b < 0 && t > 0) << label->name.data() << " stands across the x axis";
    }
}

// A name the figure puts beside a point near an axis never lies over a tick number: the
// number moves to the other side of its axis (or is left out), as under a line of the figure.
TEST(PlaneTickNumbers, APointsNameIsNeverDrawnOverANumber)
{
    MGeometryGraph plane(-5, 5, -5, 5, 2880, 2880, 1, 1, 1, 1, CString("Work Graph"), 1, 1, 1);
    const double unit = plane.xScale();
    // "F" beside the point (-1, -2), towards the y axis, where the number -2 stands.
    auto* name = new MLabel("F", MPoint(-0.3 * unit, -2 * unit), MLabel::AnchorCentreX | MLabel::AnchorCentreY,
        CString("Work Graph F"));
    name->setTextColor(kBlue);
    plane.addElement(name);
    int l = 0, r = 0, b = 0, t = 0;
    ASSERT_TRUE(name->getBounds(MIntPoint(0, 0), l, r, b, t, 0));

    const MIntPoint offset(1800, -1800);
    const DrawnShape picture(plane, 3600, offset);
    const QImage& image = picture.image();
    const auto toPixels = [&](double x, double y) { return picture.toPixels(x, y); };
    const QPoint low = toPixels(offset.x + l, offset.y + b);
    const QPoint high = toPixels(offset.x + r, offset.y + t);
    int numberPixels = 0;
    for (int y = high.y(); y <= low.y(); ++y)
        for (int x = low.x(); x <= high.x(); ++x)
            numberPixels += numberInk(image.pixel(x, y)) ? 1 : 0;
    EXPECT_EQ(numberPixels, 0) << "grey number ink under the point's name";
}

// An axis title keeps clear of the axis's tick numbers on every plane, however long it is and
// however it is padded, and of a point's name put beside its end later: between the ink of
// the title and that of the nearest number or name lies at least a space.
TEST(PlaneTickNumbers, AxisTitlesKeepClearOfTheTickNumbers)
{
    struct Case
    {
        const char* xTitle;
        int xmax;
        int ymax;
    };
    const Case cases[] = {
        { "                         bounce number (b)", 6, 200 },
        { "                 minutes (t)", 55, 45 },
        { "x", 10, 10 },
        { "          x (ft)", 20, 20 },
        { "cups of flour", 12, 30 },
    };
    for (const Case& c : cases) {
        MGeometryGraph plane(CString("G"));
        plane.setWindow(0, c.xmax, 0, c.ymax, 2880, 2880);
        plane.setXAxisLabel(CString(c.xTitle));
        plane.setYAxisLabel(CString("height (h)"));
        plane.addAxesAndGrid(1, 1, 0, 1, 1, 1, 1);
        // A point's name beside the top of the y axis, where its title stands.
        plane.addElement(new MLabel("U", MPoint(60, 2880 + 60), MLabel::AnchorLeft | MLabel::AnchorBelow, CString("G U")));
        const MLabel* xTitle = nullptr;
        const MLabel* yTitle = nullptr;
        QList<const MLabel*> xTicks, yTicks;
        for (const MLabel* label : plane.labelList()) {
            const std::string name = label->name.data();
            if (name == "G X-Axis Label")
                xTitle = label;
            else if (name == "G Y-Axis Label")
                yTitle = label;
            else if (name == "G U")
                yTicks << label;
            else if (plane.liesOnTop(*label))
                (name.find(" x = ") != std::string::npos ? xTicks : yTicks) << label;
        }
        ASSERT_TRUE(xTitle && yTitle) << c.xTitle;
        ASSERT_FALSE(xTicks.isEmpty()) << c.xTitle;
        for (const auto& [title, ticks] : { std::pair { xTitle, xTicks }, std::pair { yTitle, yTicks } }) {
            int l = 0, r = 0, b = 0, t = 0;
            ASSERT_TRUE(title->getBounds(MIntPoint(0, 0), l, r, b, t, 1));
            for (const MLabel* tick : ticks) {
                int tl = 0, tr = 0, tb = 0, tt = 0;
                ASSERT_TRUE(tick->getBounds(MIntPoint(0, 0), tl, tr, tb, tt, 1));
                const int apart = std::max({ l - tr, tl - r, b - tt, tb - t });
                EXPECT_GE(apart, 60) << c.xTitle << ": " << title->name.data() << " and " << tick->name.data();
            }
        }
    }
}

// A title that tick numbers push along its axis ends under the axis's arrowhead, where an
// italic letter's ink rises out of its box into the barbs; a wide last number reaches under
// the arrowhead too. Every title and number is read clear of every line at the size drawn,
// the arrowheads included.
TEST(PlaneTickNumbers, AxisTitlesKeepClearOfTheArrowheads)
{
    struct Case
    {
        const char* xTitle;
        const char* yTitle;
        int xmax;
        int ymax;
        double side;
    };
    const Case cases[] = {
        { "feet", "seconds", 51, 6, 2880 },
        { "feet", "feet", 51, 51, 2880 },
        { "ft", "hours", 91, 11, 2000 },
        { "fluid ounces", "days", 11, 101, 2880 },
        { "f", "f", 9, 9, 2000 },
        { "miles", "dollars", 451, 46, 2880 },
    };
    constexpr int kCell = 4800;
    QImage sheet(int(2 * kCell * kScale / 15 / 2), int(3 * kCell * kScale / 15 / 2), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    MDrawContext context(&sheet);
    context.setTwipsMapping(0, kScale / 2);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        MGeometryGraph plane(CString("G"));
        plane.setWindow(0, c.xmax, 0, c.ymax, c.side, c.side);
        plane.setXAxisLabel(CString(c.xTitle));
        plane.setYAxisLabel(CString(c.yTitle));
        plane.addAxesAndGrid(1, 1, 0, 1, 1, 1, 1);
        const zvtest::figurelegibility::Reading reading = zvtest::figurelegibility::read(plane);
        EXPECT_TRUE(reading.drawn.contains(QStringLiteral("G X-Axis Label"))) << c.xTitle;
        EXPECT_TRUE(reading.drawn.contains(QStringLiteral("G Y-Axis Label"))) << c.yTitle;
        EXPECT_EQ(reading.faults.join(QLatin1Char('\n')).toStdString(), "")
            << c.xTitle << " / " << c.yTitle << ", x to " << c.xmax << ", y to " << c.ymax;
        const MIntPoint corner(300 + int(i % 2) * kCell, -300 - int(i / 2) * kCell);
        MIntSize drawn;
        plane.drawAtTopLeft(&drawn, &context, &corner, 0);
    }
    context.end();
    EXPECT_TRUE(zvtest::saveSheet(sheet, QStringLiteral("plane-axis-titles-by-the-arrows.png")));
}

// Blanks a caller puts before an axis title's words never move the words: at a page's
// resolution each blank's width is rounded, and ten of them pushed a centred title well past
// the end of its axis. The padded and the bare title draw the same plane, and the plane's
// description names the title's words alone.
TEST(PlaneTickNumbers, BlanksAroundATitleLeaveItsWordsWhereTheyStand)
{
    QImage drawn[2];
    CString described[2];
    const char* titles[] = { "          x (blocks)", "x (blocks)" };
    for (int i = 0; i < 2; ++i) {
        MGeometryGraph plane(CString("G"));
        plane.setWindow(-5, 5, -5, 5, 2880, 2880);
        plane.setXAxisLabel(CString(titles[i]));
        plane.setYAxisLabel(CString("y (blocks)"));
        plane.addAxesAndGrid(1, 1, 1, 1, 1, 1, 1);
        drawn[i] = DrawnShape(plane, 4400, MIntPoint(2000, -2200), 1).image();
        described[i] = plane.description(0);
    }
    EXPECT_GE(described[1].Find("labeled x (blocks)."), 0) << described[1].data();
    EXPECT_STREQ(described[0].data(), described[1].data());
    ASSERT_TRUE(zvtest::saveSheet(drawn[0], QStringLiteral("plane-padded-axis-title.png")));
    EXPECT_TRUE(drawn[0] == drawn[1]) << "the blanks moved the title";
}

// Shapes whose sides run along grid lines, and points on the axes, as the plane topics draw
// them: no number is crossed by a side or covered by a point or its name at the size the
// plane is drawn, and no number's ground covers a side. A number whose grid line a side runs
// along on both sides of its axis is left out; the numbers of points and of other corners
// are drawn.
TEST(PlaneTickNumbers, NoSideOrPointCrossesANumber)
{
    struct Case
    {
        const char* name;
        int range;
        std::vector<std::vector<MPoint>> shapes; // closed when the last point is the first
        std::vector<MPoint> points;
        std::vector<const char*> numbers; // that must be drawn
        std::vector<const char*> leftOut;
    };
    const Case cases[] = {
        { "rectangle on grid lines", 5,
            { { MPoint(-1, -3), MPoint(2, -3), MPoint(2, 2), MPoint(-1, 2), MPoint(-1, -3) } }, {},
            {}, { " x = -1 Label", " x = 2 Label", " y = 2 Label", " y = -3 Label" } },
        { "right triangle and a path", 10,
            { { MPoint(-4, -6), MPoint(6, -6), MPoint(6, 4), MPoint(-4, -6) },
                { MPoint(-8, 8), MPoint(-8, -2), MPoint(2, -2) } },
            {}, { " x = -4 Label", " y = 4 Label" }, { " x = 6 Label", " y = -6 Label", " x = -8 Label", " y = -2 Label" } },
        { "points on the y axis", 5, {}, { MPoint(0, 4), MPoint(0, 2) }, { " y = 4 Label", " y = 2 Label" } },
        { "points on the x axis", 10, {}, { MPoint(-6, 0), MPoint(8, 0) }, { " x = -6 Label", " x = 8 Label" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto plane = std::make_unique<MGeometryGraph>(CString("Work Graph"));
        plane->setWindow(-c.range, c.range, -c.range, c.range, 2880, 2880);
        plane->setXAxisLabel("x");
        plane->setYAxisLabel("y");
        plane->addAxesAndGrid(1, 1, 1, 1, 1, 1, 0);
        for (const std::vector<MPoint>& points : c.shapes) {
            auto* line = new MSimplePolyLine;
            for (const MPoint& p : points)
                line->addPoint(p);
            line->style.setWidth(20).setColor(kBlue, 255);
            plane->addPlanePolygon(line);
        }
        char letter = 'A';
        for (const MPoint& p : c.points) {
            auto* dot = new MPointElement(p.x, p.y, CString());
            dot->style.setWidth(90).setColor(kBlue, 255);
            plane->addPoint(dot);
            const MVector away(p.x >= 0 ? 1 : -1, p.y >= 0 ? 1 : -1);
            const std::string text(1, letter++);
            auto* name = new MLabel(text.c_str(), p + away.unit() * 0.5, 0, CString(("Point Label " + text).c_str()));
            name->setDirection(away);
            plane->addLabel(name);
        }
        const zvtest::figurelegibility::Reading reading = zvtest::figurelegibility::read(*plane);
        EXPECT_TRUE(reading.faults.isEmpty()) << reading.faults.join(QStringLiteral("\n")).toStdString();
        for (const char* number : c.numbers)
            EXPECT_TRUE(std::any_of(reading.drawn.cbegin(), reading.drawn.cend(),
                [&](const QString& drawn) { return drawn.endsWith(QLatin1String(number)); }))
                << number << " is left out";
        for (const char* number : c.leftOut)
            EXPECT_FALSE(std::any_of(reading.drawn.cbegin(), reading.drawn.cend(),
                [&](const QString& drawn) { return drawn.endsWith(QLatin1String(number)); }))
                << number << " is drawn where a side runs along its grid line";
        const DrawnShape picture(*plane, 4400, MIntPoint(2200, -2200));
        ASSERT_TRUE(zvtest::saveSheet(picture.image(),
            QStringLiteral("plane-numbers-clear-%1.png").arg(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('-')))));
    }
}


// A row of numbers under the x axis and beside the y axis, in planes of small cells (half-unit
// grid lines) and of ordinary ones: the grid line beside each row is drawn whole, with no
// pixel of it lost under a number's ground and none darkened by a digit, and each number's
// ink box holds all the ink drawn round it. Where a row is wider than its cell (the y numbers
// "-4" in a square half-unit plane) it stands as before, and only the reading holds.
TEST(PlaneTickNumbers, TheGridLineBesideARowOfNumbersStaysWhole)
{
    struct Case
    {
        const char* name;
        int range;
        double width; // twips; the height is 2880
        bool yRowFits;
    };
    const Case cases[] = {
        { "half-unit grid", 4, 4320, true },
        { "half-unit grid, square cells", 4, 2880, false },
        { "whole-unit grid", 5, 2880, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MGeometryGraph plane(CString("Work Graph"));
        plane.setWindow(-c.range, c.range, -c.range, c.range, 2880, c.width);
        plane.addAxesAndGrid(1, 1, 0, 1, 1, 1, 0);
        const zvtest::figurelegibility::Reading reading = zvtest::figurelegibility::read(plane);
        EXPECT_TRUE(reading.faults.isEmpty()) << reading.faults.join(QStringLiteral("\n")).toStdString();

        const MIntPoint offset(2500, -1700);
        const DrawnShape picture(plane, 5000, offset);
        const QImage& image = picture.image();
        const QString file = QString::fromLatin1(c.name).replace(QLatin1String(", "), QLatin1String("-")).replace(QLatin1Char(' '), QLatin1Char('-'));
        ASSERT_TRUE(zvtest::saveSheet(image, QStringLiteral("plane-numbers-beside-%1.png").arg(file)));
        ASSERT_TRUE(zvtest::saveSheet(DrawnShape(plane, 5000, offset, 1).image(), QStringLiteral("plane-numbers-beside-%1-printed.png").arg(file)));
        const auto pixel = [&](double x, double y) { return image.pixel(picture.toPixels(x + offset.x, y + offset.y)); };

        // The grid's cells: the first line off each axis on the numbers' side.
        double cellX = 0, cellY = 0;
        for (int i = 0; const MGeometryElement* e = plane.elementAt(i); ++i)
            if (const auto* line = dynamic_cast<const MSimpleLineSegment*>(e); line && MShape::isPlaneGridLine(*line)) {
                if (line->startPoint.x == line->endPoint.x && line->startPoint.x < 0)
                    cellX = cellX == 0 ? -line->startPoint.x : std::min(cellX, -line->startPoint.x);
                if (line->startPoint.y == line->endPoint.y && line->startPoint.y < 0)
                    cellY = cellY == 0 ? -line->startPoint.y : std::min(cellY, -line->startPoint.y);
            }
        ASSERT_GT(cellX, 0);
        ASSERT_GT(cellY, 0);
        // Along the line, away from the corner cell at the origin: its darkest pixel across
        // its width is grid, never paper, never a digit.
        const auto lineFault = [&](double along, bool underX) -> std::string {
            int darkest = 255;
            for (double across = -6; across <= 6; across += 2) {
                const QRgb p = underX ? pixel(along, -cellY + across) : pixel(-cellX + across, along);
                darkest = std::min(darkest, qGray(p));
            }
            if (darkest >= 245)
                return "paper";
            if (darkest < 90)
                return "a digit";
            return {};
        };
        const double half = c.width / 2;
        for (double x = -half + 20; x <= half - 20; x += 3)
            if (std::abs(x) > cellX)
                if (const std::string fault = lineFault(x, true); !fault.empty()) {
                    ADD_FAILURE() << "the grid line under the x numbers shows " << fault << " at x = " << x;
                    break;
                }
        for (double y = -1420; c.yRowFits && y <= 1420; y += 3)
            if (std::abs(y) > cellY)
                if (const std::string fault = lineFault(y, false); !fault.empty()) {
                    ADD_FAILURE() << "the grid line beside the y numbers shows " << fault << " at y = " << y;
                    break;
                }

        int numbers = 0;
        for (const MLabel* number : plane.labelList()) {
            if (!plane.liesOnTop(*number))
                continue;
            ++numbers;
            int l = 0, r = 0, b = 0, t = 0;
            ASSERT_TRUE(number->getBounds(MIntPoint(0, 0), l, r, b, t, 1));
            // Drawn alone, clear of the axes' arrowheads beside the end numbers.
            MShape alone;
            alone.addElement(new MLabel(*number));
            const MIntPoint at(300 - (l + r) / 2, -300 - (b + t) / 2);
            const DrawnShape lone(alone, 600, at);
            int inside = 0, outside = 0;
            for (double y = b - 40; y <= t + 40; y += 2)
                for (double x = l - 40; x <= r + 40; x += 2) {
                    if (!numberInk(lone.image().pixel(lone.toPixels(x + at.x, y + at.y))))
                        continue;
                    const bool in = x >= l - 4 && x <= r + 4 && y >= b - 4 && y <= t + 4;
                    (in ? inside : outside) += 1;
                }
            EXPECT_GT(inside, 0) << number->name.data() << " shows no ink in its ink box";
            EXPECT_EQ(outside, 0) << number->name.data() << " has ink outside its ink box";
        }
        EXPECT_GE(numbers, 12);
    }
}

} // namespace plane_tick_numbers_test
