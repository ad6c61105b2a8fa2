// A sheet of every kit diagram of this folder, question figures in black with their answer
// overlays in red, saved beside the test program for a person to look at.

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "kit/diagrams/MDiagramMaker.h"
#include "kit/diagrams/MGroupedTapeDiagram.h"
#include "kit/diagrams/MPercentGrid.h"
#include "kit/diagrams/MTapeDiagram.h"
#include "kit/diagrams/MVerticalCalculation.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include "tests/kit/diagrams/KitDiagramTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <gtest/gtest.h>

using namespace kittest;

namespace {

// Gathers captioned figures, each a stack of one or more layers, and paints them three to a row
// into one image. The figures come from the diagram makers as raw or unique pointers and end up
// shared by the cells. When painting, the first layer of a cell decides scale and offset, and the
// other layers reuse both, so an answer lands on its question. The test ends by counting red
// pixels and saving the image.
struct SheetCell
{
    const char* caption;
    // Shared pointers, because a vector filled from a braced list copies its elements and unique
    // pointers can't be copied. The list must not be empty: painting reads layer 0 without a
    // check.
    std::vector<std::shared_ptr<MShape>> layers;
};

// Takes over a raw pointer from a maker. Pass each pointer just once, since a second owner made
// from it would delete the shape twice.
std::shared_ptr<MShape> own(MShape* shape)
{
    return std::shared_ptr<MShape>(shape);
}

MVerticalCalculation subtraction(const char* top, const char* bottom)
{
    MVerticalCalculation calc;
    calc.setOperands(CString(top), CString(bottom));
    return calc;
}

} // namespace

TEST(KitDiagramSheet, EveryKindDrawn)
{
    MDiagramMaker maker;
    std::vector<SheetCell> cells;
    {
        std::unique_ptr<MShape> question, answer;
        makePercentGridDiagrams(1, 37.9, false, false, question, answer);
        cells.push_back({ "percent grid 37.9, work area + answer", { std::move(question), std::move(answer) } });
    }
    {
        std::shared_ptr<MShape> grid = own(maker.shapeGrid(8));
        // Enlarged here because the later fit is capped at 1 and can't make a small figure bigger.
        grid->scale(300);
        cells.push_back({ "blank shape grid 8", { grid } });
    }
    cells.push_back({ "place value area model 3.4 x 2.1",
        { own(maker.placeValueAreaModel(CString("3.4"), CString("2.1"), nullptr)) } });
    cells.push_back({ "place value area model 0.34 x 0.21",
        { own(maker.placeValueAreaModel(CString("0.34"), CString("0.21"), nullptr)) } });
    // Cells too narrow or too short for their products: these stand outside with leaders.
    cells.push_back({ "place value area model 5.7 x 4",
        { own(maker.placeValueAreaModel(CString("5.7"), CString("4"), nullptr)) } });
    cells.push_back({ "place value area model 5.8 x 3.6",
        { own(maker.placeValueAreaModel(CString("5.8"), CString("3.6"), nullptr)) } });
    cells.push_back({ "place value area model 0.16 x 0.11",
        { own(maker.placeValueAreaModel(CString("0.16"), CString("0.11"), nullptr)) } });
    cells.push_back({ "distributive area model 3(x + 2 + 5), x as 4",
        { own(maker.distributiveAreaModel(
            MExpression("3"), MExpression("x"), MExpression("2"), MExpression("5"), 4)) } });
    {
        CString product;
        cells.push_back({ "condensed multiplication 3.4 x 2.05",
            { own(maker.condensedMultiplicationLayout(CString("3.4"), CString("2.05"), product)) } });
        // Emptied so the second layout doesn't start with the product text of the first.
        product = CString();
        cells.push_back({ "expanded multiplication 3.4 x 2.1",
            { own(maker.expandedMultiplicationLayout(CString("3.4"), CString("2.1"), product)) } });
    }
    cells.push_back({ "subtraction 5.03 - 2.18", { own(subtraction("5.03", "2.18").subtractionLayout()) } });
    // The leading blank pads 3.1 to the four characters of 12.5, which puts both points at the
    // same index.
    cells.push_back({ "subtraction 12.5 - 3.1", { own(subtraction("12.5", " 3.1").subtractionLayout()) } });
    cells.push_back({ "blocks 5.3 - 2.8, layout 0", { own(subtraction("5.3", "2.8").subtractionBlockDiagram(0)) } });
    cells.push_back({ "blocks 5.3 - 2.8, layout 1", { own(subtraction("5.3", "2.8").subtractionBlockDiagram(1)) } });
    cells.push_back(
        { "blocks 5.03 - 2.18, layout 4", { own(subtraction("5.03", "2.18").subtractionBlockDiagram(4)) } });
    {
        const int sizes[MTapeDiagram::kMaxBoxes] = { 3, 1 };
        MExpression labels[MTapeDiagram::kMaxBoxes] = { MExpression("3x"), MExpression("5") };
        const MTapeDiagram two(2, sizes, labels, MExpression("20"));
        cells.push_back({ "tape diagram 3 and 1", { own(two.build(7, false)) } });
    }
    {
        const MMathList quarter(MMathObject(MExpression("1/4")));
        std::unique_ptr<MShape> question, answer;
        makeFractionTapeDiagrams(false, false, false, 0, 1, quarter, MExpression(3), MExpression(8), CString("cup"),
            CString("cups"), CString("serving"), CString("on"), question, answer);
        cells.push_back(
            { "grouped tape 8 x 1/4, groups of 3 (question + answer)", { std::move(question), std::move(answer) } });
        // Moving question and answer into the cell above left both null, so they can be filled
        // again.
        makeFractionTapeDiagrams(false, true, true, 1, 1, MMathList(MMathObject(MExpression("5/4"))), MExpression(2),
            MExpression(5), CString("mile"), CString("miles"), CString("lap"), CString("on"), question, answer);
        cells.push_back(
            { "grouped tape 5 x 5/4, shaded part (question + answer)", { std::move(question), std::move(answer) } });
    }

    constexpr int kColumns = 3;
    constexpr int kCellWidth = 7200;
    constexpr int kCellHeight = 5600;
    constexpr int kMargin = 300;
    constexpr double kScale = 1.2;
    const int rows = int(cells.size() + kColumns - 1) / kColumns;
    // At scale 1.2 a pixel covers 15 / 1.2 = 12.5 twips; 18 cells make 6 rows and an image of 1728
    // by 2688 pixels.
    QImage image(
        int(kColumns * kCellWidth / (15 / kScale)), int(rows * kCellHeight / (15 / kScale)), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        MDrawContext context(&image);
        context.setTwipsMapping(0, kScale);
        for (size_t i = 0; i < cells.size(); ++i) {
            const int x = int(i % kColumns) * kCellWidth + kMargin;
            const int y = -int(i / kColumns) * kCellHeight - kMargin;
            MLabel caption(cells[i].caption, MPoint(x, y), MLabel::AnchorLeft | MLabel::AnchorBelow, CString());
            MIntSize size;
            const MIntPoint origin(0, 0);
            caption.draw(&size, &context, &origin, 0);
            // Every layer keeps its place relative to the first, which is fitted to the cell.
            const MIntRect first = cells[i].layers[0]->boundingRect(MIntPoint(0, 0));
            // At least 1, so a first layer with an empty box can't cause a division by zero below.
            const double width = std::max(1, first.right - first.left);
            const double height = std::max(1, first.top - first.bottom);
            // The room is 7200 - 600 = 6600 wide and 5600 - 1200 = 4400 high. A figure 13200 by
            // 4400 gets min(1, 0.5, 1) = 0.5, while a small one keeps its size.
            const double fit
                = std::min({ 1.0, (kCellWidth - 2 * kMargin) / width, (kCellHeight - 4 * kMargin) / height });
            for (const auto& layer : cells[i].layers) {
                layer->scale(fit);
                // Subtracting the scaled left and top of the first layer brings its corner to the
                // cell's margin, 900 below the caption's anchor. With left -200 and fit 0.5, x
                // moves by +100. Using each layer's own box instead would pull answers off their
                // questions.
                const MIntPoint at(x - int(first.left * fit), y - 3 * kMargin - int(first.top * fit));
                layer->draw(&size, &context, &at, 0);
            }
        }
    }
    // Counts exact red only, so blended edge pixels don't add to it. More than 100 shows that
    // answer overlays really reached the sheet.
    int red = 0;
    for (int py = 0; py < image.height(); ++py)
        for (int px = 0; px < image.width(); ++px)
            red += QColor(image.pixel(px, py)) == QColor(255, 0, 0);
    EXPECT_GT(red, 100);
    EXPECT_TRUE(zvtest::saveSheet(image, QStringLiteral("kit-diagrams.png")));
}
