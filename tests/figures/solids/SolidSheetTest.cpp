// Every solid and every net with its labels, drawn into one PNG beside the test program for a
// person to look at: hidden edges dashed grey, measuring lines red, labels beside the faces.

#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/util/RandomHelpers.h"
#include "figures/MLabel.h"
#include "figures/MTriangle.h"
#include "figures/solids/MPrismEx.h"
#include "figures/solids/MPyramidEx.h"
#include "figures/solids/MRoundSolids.h"
#include "tests/support/TestSupport.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace solid_sheet_test {

namespace {

// A drawing is fitted to 2700 twips and starts 450 twips in from the cell's left and top edges,
// which leaves room between neighbours.
constexpr int kSheetCell = 3600; // twips
constexpr int kSheetColumns = 5;
constexpr double kSheetScale = 2.0;
// An inch has 1440 twips and 96 * 2 = 192 pixels here, so one pixel is 7.5 twips and a cell is 480
// pixels wide. The draw context must be given the same kSheetScale, or drawings and cells no
// longer agree in size.
constexpr double kSheetTwipsPerPixel = 1440.0 / (96 * kSheetScale);

// The origin is only a starting position, since the solid that takes the label moves it beside the
// part it measures. The text is free: nothing in this test compares it with the figure.
MLabel tag(const char* content)
{
    return MLabel(content, MPoint(0, 0), 68, CString());
}

using Builder = std::function<std::unique_ptr<MShape>()>;

// The order here is the order on the sheet, left to right and then down. The list holds functions
// because a vector cannot be filled from a braced list of unique_ptr, which cannot be copied, and
// because building must wait until the test has set the seed.
std::vector<Builder> sheetCells()
{
    return {
        [] {
            auto p = std::make_unique<MTriangularPrismEx>(1300, 1500, 1700, 2000, CString("T"));
            p->labelHeightEdge(tag("20 cm"));
            p->labelTriangleHeight(tag("9 cm"));
            return p;
        },
        [] {
            auto p = std::make_unique<MPolygonPrismEx>(6, 700, 1600, CString("H"));
            p->labelHeightEdge(tag("16 in"));
            p->labelSide(1, tag("7 in"));
            return p;
        },
        [] {
            auto p = std::make_unique<MRectangularPrismEx>(1500, 1000, 1200, CString("R"));
            p->labelLateralEdge(tag("12 m"));
            p->labelBaseSide1(tag("15 m"));
            p->labelBaseSide4(tag("10 m"));
            return p;
        },
        [] {
            // The cube of the volume topics: its three measures on base sides 1 and 4 and on
            // the base edge that carries the height.
            auto p = std::make_unique<MRectangularPrismEx>(1440, 1440, 1440, CString());
            p->labelBaseSide1(tag("5 cm"));
            p->labelBaseSide4(tag("5 cm"));
            p->labelBaseEdge(tag("5 cm"));
            return p;
        },
        [] {
            // The cell that shows right-angle marks and ticks on the base instead of measures.
            auto p = std::make_unique<MRectangularPrism>(CString("Box"), 1000, 1500, 900);
            p->markBaseRightAngles(0.7, 255);
            p->addBaseTicks(1, 2, 1.0, 0);
            return p;
        },
        [] {
            auto p = std::make_unique<MPolygonPyramidEx>(5, 1100, 1800, CString("P"));
            return p;
        },
        [] {
            auto p = std::make_unique<MRectangularPyramidEx>(1400, 1100, 1800, CString("Q"));
            p->labelSlantHeight(tag("20 ft"));
            p->labelBaseSide1(tag("14 ft"), 1);
            p->labelBaseSide4(tag("11 ft"), 0);
            return p;
        },
        [] {
            auto p = std::make_unique<MTriangularPyramidEx>(1500, 1600, 1700, 1800, CString("U"));
            p->labelSlantHeight(1, tag("17 cm"), 0);
            p->labelBaseSide(2, tag("16 cm"), 1);
            return p;
        },
        [] {
            // The tilt is given as 65 for the round solids, so their view does not depend on the
            // seed.
            auto c = std::make_unique<MCylinder>(1800, 800, 65, CString("Cylinder"));
            return c;
        },
        [] {
            auto c = std::make_unique<MCone>(2000, 900, 65, CString("Cone"));
            c->labelRadius(tag("9 cm"));
            c->labelSlantSide(tag("22 cm"));
            return c;
        },
        [] { return std::make_unique<MSphere>(1200, 70, CString("Sphere")); },
        [] {
            // The solid is a local that dies when the lambda returns. The net must therefore stand
            // on its own, and the unique_ptr takes ownership of it.
            MPolygonPrismEx p(5, 700, 1000, CString());
            return std::unique_ptr<MShape>(p.makeNet(tag("7 cm"), tag("10 cm"), tag("5 cm"), 2, nullptr));
        },
        [] {
            MTriangularPrismEx p(900, 1200, 1500, 1400, CString());
            return std::unique_ptr<MShape>(
                p.makeNet(tag("9 m"), tag("12 m"), tag("15 m"), tag("14 m"), tag("7 m"), 2, nullptr));
        },
        [] {
            MRectangularPrismEx p(1000, 700, 500, CString());
            return std::unique_ptr<MShape>(p.makeNet(tag("10 in"), tag("7 in"), tag("5 in"), 0, nullptr));
        },
        [] {
            // The texts follow the geometry at 100 twips to the centimetre: a pentagon of side 900
            // has an apothem of about 619, and with height 1300 the slant height is about 1440,
            // hence 9, 6 and 14 cm.
            MPolygonPyramidEx p(5, 900, 1300, CString());
            return std::unique_ptr<MShape>(p.makeNet(tag("9 cm"), tag("6 cm"), tag("14 cm"), 0, nullptr));
        },
        [] {
            MPolygonPyramidEx p(6, 700, 1500, CString());
            return std::unique_ptr<MShape>(p.makeNet(tag("7 cm"), tag("6 cm"), tag("16 cm"), 1, nullptr));
        },
        [] {
            MRectangularPyramidEx p(1200, 900, 1000, CString());
            return std::unique_ptr<MShape>(
                p.makeNet(tag("12 ft"), tag("9 ft"), tag("11 ft"), tag("12 ft"), 0, nullptr, 0));
        },
        [] {
            // The same pyramid and labels as in the cell before, with 1 in place of 0 as the fifth
            // argument, so the two nets can be compared side by side.
            MRectangularPyramidEx p(1200, 900, 1000, CString());
            return std::unique_ptr<MShape>(
                p.makeNet(tag("12 ft"), tag("9 ft"), tag("11 ft"), tag("12 ft"), 1, nullptr, 0));
        },
        [] {
            MTriangularPyramidEx p(1300, 1400, 1500, 1200, CString());
            return std::unique_ptr<MShape>(p.makeNet(
                tag("13 m"), tag("14 m"), tag("15 m"), tag("12 m"), MLabel(), MLabel(), tag("11 m"), 0, nullptr));
        },
    };
}

} // namespace

TEST(SolidSheet, EverySolidAndNetIsDrawnInItsCell)
{
    // Prisms choose their view at random, so a fixed seed keeps the sheet repeatable. The builders
    // share one random sequence: a cell added in the middle can change the views of those after
    // it.
    zvSrand(2024);
    const std::vector<Builder> cells = sheetCells();
    // Rounds up so that a part-filled last row still gets space: 19 cells give (19 + 4) / 5 = 4
    // rows.
    const int rows = int(cells.size() + kSheetColumns - 1) / kSheetColumns;
    const int side = int(kSheetCell / kSheetTwipsPerPixel);
    QImage image(kSheetColumns * side, rows * side, QImage::Format_RGB32);
    image.fill(Qt::white);
    std::vector<std::unique_ptr<MShape>> shapes;
    {
        // The inner scope ends the context's life before the image is saved, while the shapes,
        // declared outside it, live on until the test returns.
        MDrawContext context(&image);
        context.setTwipsMapping(0, kSheetScale);
        for (size_t i = 0; i < cells.size(); ++i) {
            SCOPED_TRACE(i);
            shapes.push_back(cells[i]());
            MShape& shape = *shapes.back();
            // Refused measures leave a solid without elements. This stops the whole test, so no
            // sheet is saved, whereas a failed size check below lets the drawing go on.
            ASSERT_GT(shape.elements.GetCount(), 0);
            shape.fitWithin(0, kSheetCell - 900, kSheetCell - 900);
            // Logical y grows upwards, so lower rows have more negative y. Cell 7 is in column 2
            // of row 1 and starts at (7650, -4050). The casts to int come first because unsigned
            // arithmetic would wrap below zero.
            const MIntPoint topLeft(
                450 + int(i % kSheetColumns) * kSheetCell, -450 - int(i / kSheetColumns) * kSheetCell);
            MIntSize size;
            shape.drawAtTopLeft(&size, &context, &topLeft, 0);
            // The drawn size may exceed the 2700 twips asked for, but not the full cell of 3600.
            EXPECT_GT(size.cx, 0);
            EXPECT_LE(size.cx, kSheetCell);
            EXPECT_LE(size.cy, kSheetCell);
        }
    }
    EXPECT_TRUE(zvtest::saveSheet(image, QStringLiteral("solids-sheet.png")));
}

} // namespace solid_sheet_test
