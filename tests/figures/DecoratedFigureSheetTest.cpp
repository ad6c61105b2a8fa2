// A sheet of decorated figures drawn through the drawing context into a PNG beside the test
// program, so that a person can look at it; the checks make sure each figure lands inked in
// its own cell and its marks keep their colours.

#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "figures/MAngleRecord.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MShape.h"
#include "figures/MSimpleArc.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <functional>
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace decorated_figure_sheet_test {

namespace {

constexpr int kCell = 2600; // twips
constexpr int kColumns = 4;
constexpr int kRows = 2;
constexpr double kScale = 2.0; // of the 96-dpi twips mapping
// One inch is 1440 twips and maps to 96 × 2 = 192 pixels, so a pixel covers 7.5 twips. The same
// kScale goes to setTwipsMapping below; if the two differed, the checks would look at the wrong
// pixels.
constexpr double kTwipsPerPixel = 1440.0 / (96 * kScale);

MLabel text(const char* content)
{
    // The label is made at the origin; where it ends up on the figure comes from the arguments of
    // the add call that takes it.
    return MLabel(content, MPoint(0, 0), 68, CString());
}

std::unique_ptr<MShape> arrowsTicksAndEndLabels()
{
    auto shape = std::make_unique<MShape>(CString("sheet 1"));
    auto* s = new MLineSegment(0, 0, 1800, 600, CString("AB"));
    s->addArrows(1.0, 1);
    s->addTicks(2, 0.5, 1.0, 0, MVector());
    s->addStartLabel(text("A"), 0, '-', CString("AB Label Point 1"));
    s->addEndLabel(text("B"), '2', CString("AB Label Point 2"));
    s->addSideLabel(text("5 cm"), 1, 0.5, 60, 40, CString(), 1);
    shape->addElement(s);
    return shape;
}

std::unique_ptr<MShape> perpendicular()
{
    auto shape = std::make_unique<MShape>(CString("sheet 2"));
    auto* s = new MLineSegment(0, 0, 1800, 0, CString("base"));
    s->addPerpendicularAt(1200, 400, 0.4, 1, CString("perp"));
    s->addSideLabel(text("right side"), 0, 0.75, 40, '2', CString(), 0);
    shape->addElement(s);
    return shape;
}

// A triangle drawn clockwise, so that the apex lies to the right of the directed base.
std::unique_ptr<MShape> triangleWithAltitude(MPoint apex)
{
    // The base runs along the x axis from 0 to 1600, so the apex's x decides the case: 600 puts
    // the foot of the altitude within the base, 2000 puts it beyond b.
    auto shape = std::make_unique<MShape>(CString("sheet triangle"));
    const MPoint a(0, 0), b(1600, 0);
    auto* base = new MLineSegment(a, b, CString("T Side 1"));
    base->addAltitudeFrom(apex, 1, CString("height"), 1.0);
    shape->addElement(base);
    shape->addElement(new MLineSegment(b, apex, CString("T Side 2")));
    shape->addElement(new MLineSegment(apex, a, CString("T Side 3")));
    // Reflect so that the apex sits above the base on the page, as drawn in books.
    shape->reflectInXAxis();
    // The labels are added after the reflection and so need the reflected corners. a and b lie on
    // the axis and stay put; only the apex moves, for example from (600, -1300) to (600, 1300).
    const MPoint top(apex.x, -apex.y);
    // The labelled corner is the middle one of the three points: a for P, b for Q and the apex for
    // R.
    shape->addBisectorLabel(text("P"), b, a, top, 20, '-', CString("T Label Point 1"), 0);
    shape->addBisectorLabel(text("Q"), a, b, top, 20, '-', CString("T Label Point 2"), 0);
    shape->addBisectorLabel(text("R"), a, top, b, 20, '-', CString("T Label Point 3"), 0);
    return shape;
}

std::unique_ptr<MShape> dimensionLine()
{
    auto shape = std::make_unique<MShape>(CString("sheet 5"));
    auto* s = new MLineSegment(0, 600, 1800, 600, CString("top"));
    s->style.setWidth(20);
    s->propagateStyle();
    s->addDimensionLine(text("12 in."), 0, 1, 0, 0.5, 100, 30, '-');
    shape->addElement(s);
    // A chain of a short stretch and a long one: the short one's heads stand outside its bars.
    auto* chained = new MLineSegment(0, 1400, 1800, 1400, CString("chain"));
    // The two stretches share the bar at 0.1 of the segment: 180 twips for the first and the
    // remaining 1620 for the second.
    chained->addDimensionLine(text("1 yd"), 0, 0.1, 0, 0.5, 100, 30, '-');
    chained->addDimensionLine(text("9 yd"), 0.1, 1, 0, 0.5, 100, 30, '-');
    shape->addElement(chained);
    return shape;
}

std::unique_ptr<MShape> anglesAndCaption()
{
    auto shape = std::make_unique<MShape>(CString("sheet 6"));
    const MPoint v(200, 200), first(1700, 200), third(1100, 1300);
    shape->addElement(new MLineSegment(v, first, CString("ray 1")));
    shape->addElement(new MLineSegment(v, third, CString("ray 2")));
    // The vertex stands between a point on each arm. The first ray runs level to the right, so the
    // arc below starts at 0; the second goes 900 across and 1100 up, about 50.7 degrees, which the
    // text gives as 50.
    const MAngleRecord angle(first, v, third, 0);
    auto* arc = new MSimpleArc(v, 300, 0, MVector(v, third).angle(), CString("Angle 1 Arc"), 1);
    shape->addElement(arc);
    shape->addAngleRecordLabel(text("50\xC2\xB0"), angle, 40, '<', CString("Label Angle 1"), 0);
    // The corner is the middle point, with one arm going up and the other left. The 255 is packed
    // red, the colour this cell is later searched for.
    shape->addRightAngleBracket(MPoint(1700, 1300), MPoint(1700, 200), MPoint(1000, 200), 1.0, 255, CString("mark"));
    MMathList caption;
    caption.append(MMathObject("Figure 6"));
    shape->addCaption(caption, 0, 80, CString("caption"));
    return shape;
}

std::unique_ptr<MShape> turnedLabels()
{
    auto shape = std::make_unique<MShape>(CString("sheet 7"));
    auto* s = new MLineSegment(0, 0, 1400, 1400, CString("diag"));
    MLabel along = text("along the line");
    // The segment rises as much as it runs, so 45 degrees lays the text parallel to it. The turn
    // is set before the label is passed on.
    along.rotation = 45;
    s->addSideLabel(along, 1, 0.5, 80, '-', CString(), 0);
    shape->addElement(s);
    shape->addLabelAt(text("end"), MPoint(1400, 1400), MVector(1, 1), 0, '2', CString("end"));
    return shape;
}

std::unique_ptr<MShape> valueLabels()
{
    auto shape = std::make_unique<MShape>(CString("sheet 8"));
    const MPoint v(0, 0), a(1800, 0), b(700, 1200);
    auto* base = new MLineSegment(v, a, CString("base"));
    base->addLengthLabel(0, 0, 0.1, 144);
    shape->addElement(base);
    shape->addElement(new MLineSegment(v, b, CString("slant")));
    shape->addAngleLabel(MAngleRecord(a, v, b, 0), 0, 1, 1);
    // This angle is exactly 90 degrees, between the level base and the upright. The record is
    // built from points, so the upright itself can be added afterwards.
    shape->addAngleLabel(MAngleRecord(v, a, MPoint(1800, 800), 0), 0, 1, 1);
    shape->addElement(new MLineSegment(a, MPoint(1800, 800), CString("upright")));
    return shape;
}

struct Cell
{
    const char* title;
    // A function rather than a finished shape, so that a figure is built only when its cell is
    // drawn. The triangle needs an apex and is therefore wrapped in a lambda.
    std::function<std::unique_ptr<MShape>()> build;
    int markColor; // a colour that must show in the cell, or -1
};

QRect cellPixels(int index)
{
    const int col = index % kColumns;
    const int row = index / kColumns;
    // 2600 / 7.5 is 346.67, cut to 346, while the figures are drawn at the uncut pitch. By column
    // 3 the rectangle starts at 1038 instead of 1040, a drift the 200-twip margin around the
    // figures absorbs.
    const int side = int(kCell / kTwipsPerPixel);
    return QRect(col * side, row * side, side, side);
}

// One matching pixel is enough. A negative packed value asks for any dark pixel; otherwise the
// match is exact, with red in the low byte, so 0xFF0000 means pure blue.
bool hasInk(const QImage& image, const QRect& cell, int packed)
{
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (packed < 0 ? c.lightness() < 128
                           : c == QColor(packed & 0xFF, (packed >> 8) & 0xFF, (packed >> 16) & 0xFF))
                return true;
        }
    }
    return false;
}

} // namespace

TEST(DecoratedFigureSheet, EveryFigureIsDrawnInItsCellWithItsMarks)
{
    // The position in this list is the cell index, filled row by row. The image has room for
    // eight; a ninth entry would need kRows raised, since index 8 falls in a third row.
    const std::vector<Cell> cells = {
        { "arrows, ticks, end and side labels", arrowsTicksAndEndLabels, -1 },
        { "perpendicular with its mark", perpendicular, -1 },
        { "altitude inside", [] { return triangleWithAltitude(MPoint(600, -1300)); }, 255 },
        { "altitude outside", [] { return triangleWithAltitude(MPoint(2000, -1000)); }, 255 },
        { "dimension line", dimensionLine, 0xFF0000 },
        { "angle label, arc, right-angle mark, caption", anglesAndCaption, 255 },
        { "turned label", turnedLabels, -1 },
        { "length and angle labels", valueLabels, 255 },
    };

    QImage image(int(kColumns * kCell / kTwipsPerPixel), int(kRows * kCell / kTwipsPerPixel), QImage::Format_RGB32);
    image.fill(Qt::white);
    std::vector<std::unique_ptr<MShape>> shapes;
    {
        // The context lives only in this block, so drawing is over before the image is saved and
        // its pixels are read.
        MDrawContext context(&image);
        context.setTwipsMapping(0, kScale);
        // Blended edge pixels would not equal the mark colours that hasInk compares exactly.
        context.setRenderHint(QPainter::Antialiasing, false);
        for (size_t i = 0; i < cells.size(); ++i) {
            shapes.push_back(cells[i].build());
            MShape& shape = *shapes.back();
            // The figure gets 2200 of the cell's 2600 twips, leaving 200 on each side. The width
            // check further down allows 200 more than the fit.
            shape.fitWithin(0, kCell - 400, kCell - 400);
            // The y axis points up, so lower rows have more negative y. Index 5 is column 1, row
            // 1, and starts at (2800, -2800).
            const MIntPoint topLeft(200 + int(i % kColumns) * kCell, -200 - int(i / kColumns) * kCell);
            MIntSize size;
            shape.drawAtTopLeft(&size, &context, &topLeft, 0);
            EXPECT_GT(size.cx, 0) << cells[i].title;
            // Labels keep their text size while the figure scales, so a fitted figure may
            // stick out by a little of a label.
            EXPECT_LE(size.cx, kCell - 200) << cells[i].title;
        }
    }

    // Saved before the pixel checks, so the picture is there to look at when one of them fails.
    EXPECT_TRUE(zvtest::saveSheet(image, QStringLiteral("decorated-figures.png")));

    for (size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(cells[i].title);
        EXPECT_TRUE(hasInk(image, cellPixels(int(i)), -1));
        if (cells[i].markColor >= 0) {
            EXPECT_TRUE(hasInk(image, cellPixels(int(i)), cells[i].markColor));
        }
    }
}

} // namespace decorated_figure_sheet_test
