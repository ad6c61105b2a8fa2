// Every kind of layout and diagram of the column-arithmetic, hanger, net and cube kits drawn
// on one sheet in the build folder (kit-calculations.png) for a person to look at.

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/util/RandomHelpers.h"
#include "figures/MFixedCharacterGrid.h"
#include "figures/MShape.h"
#include "kit/diagrams/MDiagramMaker.h"
#include "kit/diagrams/MHangerDiagram.h"
#include "kit/diagrams/MVerticalCalculation.h"
#include "kit/solids/MCubeStructure.h"
#include "kit/solids/MNetGrid.h"
#include "math/tree/MExpression.h"
#include "tests/support/TestSupport.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Collects drawings from the layout, long division, hanger, net and cube makers in one owning
// list, then paints them into a single image, five to a row. Building comes first because the item
// count sets the number of rows and so the image height. Grey cell borders go on before the
// figures. Each figure is then shrunk or placed into its cell by index, so the order of the list
// is the order on the sheet. The checks are light: a drawn size, a description text and a saved
// file.
constexpr int kCalcSheetCellWidth = 5200;
constexpr int kCalcSheetCellHeight = 5200;
constexpr int kCalcSheetColumns = 5;

std::unique_ptr<MShape> calcSheetHanger(std::vector<const char*> left, std::vector<const char*> right, int tilt)
{
    // The arrays have ten places and the loops index them by list length, so neither side may name
    // more than ten weights.
    double sizesA[10] = {}, sizesB[10] = {};
    MExpression weightsA[10], weightsB[10];
    for (size_t i = 0; i < left.size(); ++i) {
        weightsA[i] = MExpression(left[i]);
        double v = 1;
        // The size is the weight's value when evaluate succeeds and 3 when it returns false, so a
        // weight without a value still gets a size to draw with.
        sizesA[i] = weightsA[i].evaluate(v, 0, 0.0) ? v : 3;
    }
    for (size_t i = 0; i < right.size(); ++i) {
        weightsB[i] = MExpression(right[i]);
        double v = 1;
        sizesB[i] = weightsB[i].evaluate(v, 0, 0.0) ? v : 3;
    }
    MHangerDiagram diagram(false, int(left.size()), sizesA, weightsA, int(right.size()), sizesB, weightsB, true, tilt);
    return std::unique_ptr<MShape>(diagram.build(false, false));
}

} // namespace

TEST(KitCalculationSheet, EveryLayoutAndDiagramKind)
{
    // A fixed seed makes whatever draws on this generator repeat from run to run, so two sheets
    // can be compared.
    zvSrand(2026);
    std::vector<std::unique_ptr<MShape>> items;
    MVerticalCalculation calc;
    calc.setOperands(CString("4.75"), CString("3.68"));
    items.emplace_back(calc.additionLayout());
    bool fits = false;
    calc.setOperands(CString("0.65"), CString("0.48"));
    items.emplace_back(calc.additionBlockDiagram(2, fits));
    calc.setOperands(CString("1.35"), CString("0.48"));
    items.emplace_back(calc.additionBlockDiagram(0, fits));

    MDiagramMaker maker;
    CString dividend;
    items.emplace_back(maker.longDivision(2, false, false, CString("204"), CString("3"), CString("2"), dividend, 0));
    items.emplace_back(maker.longDivision(0, false, false, CString("23"), CString("4"), CString("1"), dividend, 0));
    items.emplace_back(maker.longDivision(1, false, true, CString("23"), CString("4"), CString("1"), dividend, 0));
    items.emplace_back(maker.longDivision(2, false, false, CString("5"), CString("2"), CString("0"), dividend, 2));
    items.emplace_back(maker.longDivision(2, true, false, CString("12"), CString("35"), CString("17"), dividend, 1));

    items.push_back(calcSheetHanger({ "x", "3" }, { "7" }, 0));
    items.push_back(calcSheetHanger({ "y", "z", "2" }, { "5", "4" }, -1));
    items.push_back(calcSheetHanger({ "2x" }, { "x", "x", "1" }, 1));

    // Spelling out the first pair fixes the element type of the list; the bare braces after it
    // convert to that type.
    for (auto [kind, variant] : { std::pair { 0, 0 }, { 0, 2 }, { 2, 1 }, { 3, 0 } }) {
        MNetGrid net(16);
        EXPECT_GT(net.addNet(kind, variant), 0);
        items.emplace_back(net.shape());
    }

    MCubeStructure structure(7);
    // Fatal on failure, since centring and drawing below need a generated structure.
    ASSERT_TRUE(structure.generate(10));
    structure.center();
    auto onGrid = std::make_unique<MShape>();
    structure.drawIsometric(2, false, false, onGrid.get());
    items.push_back(std::move(onGrid));
    MCubeStructure stairs(7);
    ASSERT_TRUE(stairs.generate(9));
    auto highlighted = std::make_unique<MShape>();
    stairs.drawIsometric(1, false, true, highlighted.get());
    items.push_back(std::move(highlighted));
    auto blank = std::make_unique<MShape>();
    stairs.drawIsometric(0, false, false, blank.get());
    items.push_back(std::move(blank));

    // Rounds up so that a partly filled last row counts: 18 items give 22 / 5 = 4 rows.
    const int rows = int(items.size() + kCalcSheetColumns - 1) / kCalcSheetColumns;
    constexpr double kScale = 1.0;
    // A twip is 1/1440 inch, so at 96 pixels an inch one pixel covers 15 twips and the image is
    // 1733 by 1386 pixels.
    constexpr double kTwipsPerPixel = 1440.0 / (96 * kScale);
    QImage image(
        int(kCalcSheetColumns * kCalcSheetCellWidth / kTwipsPerPixel), int(rows * kCalcSheetCellHeight / kTwipsPerPixel), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The block destroys this painter before the draw context takes the image, as Qt allows
        // one active painter per device.
        QPainter frame(&image);
        frame.setPen(QColor(220, 220, 220));
        for (int i = 1; i < kCalcSheetColumns; ++i)
            frame.drawLine(
                int(i * kCalcSheetCellWidth / kTwipsPerPixel), 0, int(i * kCalcSheetCellWidth / kTwipsPerPixel), image.height());
        for (int j = 1; j < rows; ++j)
            frame.drawLine(
                0, int(j * kCalcSheetCellHeight / kTwipsPerPixel), image.width(), int(j * kCalcSheetCellHeight / kTwipsPerPixel));
    }
    {
        MDrawContext context(&image);
        context.setTwipsMapping(0, kScale);
        for (size_t i = 0; i < items.size(); ++i) {
            MShape& item = *items[i];
            item.fitWithin(0, kCalcSheetCellHeight - 500, kCalcSheetCellWidth - 500);
            // Twips grow upward here, so lower rows have more negative y. Item 7 is in column 2,
            // row 1, and starts at (10650, -5450); the 250 is half of the 500 held back from the
            // fit.
            const MIntPoint topLeft(250 + int(i % kCalcSheetColumns) * kCalcSheetCellWidth, -(250 + int(i / kCalcSheetColumns) * kCalcSheetCellHeight));
            MIntSize size;
            item.drawAtTopLeft(&size, &context, &topLeft, 0);
            EXPECT_GT(size.cx, 0) << i;
            EXPECT_FALSE(item.descriptionText.IsEmpty()) << i;
        }
        context.end();
    }
    EXPECT_TRUE(zvtest::saveSheet(image, QStringLiteral("kit-calculations.png")));
}
