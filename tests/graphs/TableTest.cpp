/*
 * Exercises MTable from cell storage through padding, alignment and borders to the figure that
 * toShape() builds. The tests fill cells from short lists, work out expected places from
 * paddedBox() and rowBox(), and compare them with the labels and segments found in the figure.
 * Those lookups depend on element order: cell figures row by row, then horizontal segments, then
 * vertical ones. In the figure y grows upwards, so with a vertical anchor of 0 the rows lie at
 * negative y. Borders are set after the cells, since a border's count is cut to the cells there
 * are.
 */
#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/TextMeasure.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolygon.h"
#include "graphs/MMathList.h"
#include "graphs/MTable.h"
#include "math/objects/MBinaryRelation.h"
#include "math/tree/MExpression.h"
#include "math/objects/MMathObject.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace table_test {

namespace {

MMathList textList(const char* text)
{
    MMathList list;
    list = CString(text);
    return list;
}

MMathList expressionList(const char* text)
{
    return MMathList(MMathObject(MExpression(text)));
}

// The length is passed explicitly, so the result does not depend on where a terminating null
// stands.
std::string str(const CString& s)
{
    return std::string(s.data(), size_t(s.GetLength()));
}

// Returns only direct elements of the shape, in list order; segments nested inside a cell figure
// are not found. The tests index the result, so that order matters.
std::vector<const MSimpleLineSegment*> segmentsOf(const MShape& shape)
{
    std::vector<const MSimpleLineSegment*> out;
    for (ListPosition pos = shape.elements.GetHeadPosition(); pos; pos = pos->next)
        if (auto* s = dynamic_cast<const MSimpleLineSegment*>(static_cast<MGeometryElement*>(pos->data)))
            out.push_back(s);
    return out;
}

// Cells come row by row, so the index is row * columns + column: in a two-column table, 2 is cell
// (1, 0). The result is null when the element there is not a shape.
const MShape* cellFigure(const MShape& table, int index)
{
    return dynamic_cast<const MShape*>(table.elementAt(index));
}

// The label of a cell figure: its last element.
const MLabel* cellLabel(const MShape& table, int index)
{
    const MShape* cell = cellFigure(table, index);
    // A background fill stands ahead of the label, so counting from the end finds the label in
    // filled and unfilled cells alike.
    return cell ? dynamic_cast<const MLabel*>(cell->elementAt(int(cell->elements.GetCount()) - 1)) : nullptr;
}

// A 2 x 2 table of single letters.
void fillLetters(MTable& table)
{
    table.setCell(0, 0, textList("a"));
    table.setCell(0, 1, textList("b"));
    table.setCell(1, 0, textList("c"));
    table.setCell(1, 1, textList("d"));
}

} // namespace

TEST(Table, EmptyTableConvertsToPlaceholderText)
{
    MTable table;
    // A table without cells has no figure, which is why toMathList() has to fall back on a text
    // item.
    EXPECT_EQ(table.toShape(), nullptr);
    const MMathList list = table.toMathList();
    ASSERT_EQ(list.count(), 1);
    ASSERT_EQ(list.itemAt(0)->type(), MMathObject::Text);
    EXPECT_EQ(str(*list.itemAt(0)->text()), "<Table Empty>");
}

TEST(Table, SetCellGrowsEveryRowAndRefusesNegativeIndexes)
{
    MTable table;
    // Setting (2, 3) in an empty table makes rows 0 to 2 with four cells each, so the new cell is
    // the last of a 3 x 4 grid.
    MTableEntry* cell = table.setCell(2, 3, textList("z"));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(table.cellAt(2, 3), cell);
    ASSERT_EQ(table.rowCount(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(table.rowAt(r)->count(), 4) << r;
    // setCell() fills in the content box itself; no layout call is needed before reading it.
    EXPECT_EQ(cell->contentBox, cell->content.measure());

    EXPECT_EQ(table.setCell(-1, 0, textList("q")), nullptr);
    EXPECT_EQ(table.setCell(0, -1, textList("q")), nullptr);
    EXPECT_EQ(table.rowCount(), 3);
    EXPECT_EQ(table.columnCount(), 4);
    EXPECT_EQ(table.cellAt(3, 0), nullptr);
    EXPECT_EQ(table.cellAt(0, 4), nullptr);
    EXPECT_EQ(table.cellAt(-1, 0), nullptr);
}

TEST(Table, RowAndColumnCopiesAreViews)
{
    MTable table;
    table.setCell(0, 0, textList("a"));
    table.setCell(1, 2, textList("b"));
    {
        // The block ends the lives of all the views before the table's cells are read again. If a
        // view deleted its entries, the checks after the block would read freed memory.
        MTableColumn column = table.columnCopy(1);
        EXPECT_EQ(column.ownsEntries, 0);
        ASSERT_EQ(column.count(), 2);
        column.setBackgroundColor(0x00FF00);
        MTableRow row = table.rowCopy(1);
        EXPECT_EQ(row.ownsEntries, 0);
        row.setLeftPadding(5);
        // A copy of a view is a view too; assigning over it deletes nothing.
        MTableRow again(row);
        again = table.rowCopy(0);
        EXPECT_EQ(again.cellAt(0), table.cellAt(0, 0));
    }
    EXPECT_EQ(table.cellAt(0, 1)->backgroundColor, 0x00FF00);
    EXPECT_EQ(table.cellAt(1, 1)->backgroundColor, 0x00FF00);
    EXPECT_EQ(table.cellAt(1, 2)->leftPadding, 5);
    // Cell (0, 0) is in neither the coloured column 1 nor the padded row 1, so it keeps the
    // default padding.
    EXPECT_EQ(table.cellAt(0, 0)->leftPadding, 36);
    // A row index past the end gives a view with no cells.
    EXPECT_EQ(table.rowCopy(7).count(), 0);
}

TEST(Table, DefaultPaddingsAddSeventyTwoTwips)
{
    MTable table;
    MTableEntry* cell = table.setCell(0, 0, expressionList("7"));
    const MLayoutBox content = cell->contentBox;
    const MLayoutBox padded = cell->paddedBox();
    // The default padding is 36 on each side, so content 100 wide becomes 172. Only the bottom
    // padding adds to the descent; the top one goes to the ascent.
    EXPECT_EQ(padded.width(), content.width() + 72);
    EXPECT_EQ(padded.height(), content.height() + 72);
    EXPECT_EQ(padded.descent(), content.descent() + 36);
    EXPECT_EQ(table.rowCopy(0).columnWidth(), content.width() + 72);

    cell->leftPadding = 100;
    cell->reset();
    EXPECT_EQ(cell->leftPadding, 36);
    EXPECT_TRUE(cell->content.isEmpty());
}

TEST(Table, TallMiddleCellStretchesTheRowBelowTheBaseline)
{
    MTable table;
    table.setCell(0, 0, textList("a"));
    table.setCell(0, 1, expressionList("b"));
    MTableEntry* tall = table.setCell(0, 2, expressionList("1/(2/(3/4))"));
    tall->verticalAlignment = MTableEntry::AlignMiddle;

    const MLayoutBox joined = table.cellAt(0, 0)->paddedBox() + table.cellAt(0, 1)->paddedBox();
    const int h = tall->paddedBox().height();
    // The middle cell must be taller than its neighbours together, or there would be no surplus
    // height to share out.
    ASSERT_GT(h, joined.height());
    const MLayoutBox row = table.rowCopy(0).rowBox();
    EXPECT_EQ(row.width(), 0);
    EXPECT_EQ(row.height(), h);
    // Half of the surplus goes below the baseline. With a joined height of 300, a joined descent
    // of 80 and h of 500, the row's descent is 80 + 200 / 2 = 180.
    EXPECT_EQ(row.descent(), joined.descent() + (h - joined.height()) / 2);
}

TEST(Table, CellAlignmentsPlaceTheContent)
{
    // One wide cell fixes the column width; the narrow cell below it is aligned in it.
    struct Case
    {
        int horizontal;
        int vertical;
    };
    // Horizontal 2 centres and 3 aligns right; 9 shows that another value falls back to the left.
    // Vertical 3 is top, 2 middle and 4 bottom, while 1 puts the content on the row's baseline.
    const Case cases[] = { { 1, 3 }, { 2, 2 }, { 3, 4 }, { 9, 1 } };
    for (const Case& c : cases) {
        MTable table;
        table.verticalAnchor = 0;
        table.setCell(0, 0, textList("a much wider cell"));
        MTableEntry* narrow = table.setCell(1, 0, textList("a"));
        // A tall neighbour gives the second row room to align in.
        MTableEntry* tall = table.setCell(1, 1, expressionList("1/(2/(3/4))"));
        tall->verticalAlignment = MTableEntry::AlignTop;
        narrow->horizontalAlignment = c.horizontal;
        narrow->verticalAlignment = c.vertical;
        // With 36 on the left and 50 on the right, content centred between the paddings lands
        // elsewhere than content centred in the whole column.
        narrow->rightPadding = 50;

        const int width = table.cellAt(0, 0)->paddedBox().width();
        const MLayoutBox rowBox = table.rowCopy(1).rowBox();
        // The anchor of 0 puts the table's top edge at y = 0, so the second row starts at minus
        // the first row's height.
        const int rowTop = -table.rowCopy(0).rowBox().height();
        const MLayoutBox content = narrow->contentBox;
        std::unique_ptr<MShape> shape(table.toShape());
        ASSERT_TRUE(shape);
        const MLabel* label = cellLabel(*shape, 2);
        ASSERT_NE(label, nullptr);
        // This anchor makes the label's position its top left corner, which the expected x and y
        // below are worked out for.
        EXPECT_EQ(label->anchor, MLabel::AnchorLeft | MLabel::AnchorBelow);

        // For a column 1000 wide and content 200 wide: right gives 1000 - 50 - 200 = 750, centre
        // gives 36 + 714 / 2 = 393, and left gives 36.
        const int x = c.horizontal == 3 ? width - 50 - content.width()
            : c.horizontal == 2         ? 36 + (width - 50 - 36 - content.width()) / 2
                                        : 36;
        EXPECT_EQ(label->position.x, x) << c.horizontal;
        int y = 0;
        switch (c.vertical) {
        case 3:
            y = rowTop - 36;
            break;
        case 2:
            // The content is centred in the room between the paddings. In a row 500 high, content
            // 200 high starts 36 + (500 - 36 - 200 - 36) / 2 = 150 below the row's top.
            y = rowTop - (36 + (rowBox.height() - 36 - content.height() - 36) / 2);
            break;
        case 4:
            // The row's bottom edge is at rowTop minus the row height; the label's top lies one
            // content height plus the bottom padding above it.
            y = rowTop + content.height() + 36 - rowBox.height();
            break;
        default:
            // The row's baseline is at rowTop minus the row's ascent, and the label's top is one
            // content ascent above that.
            y = rowTop + content.ascent() - rowBox.ascent();
        }
        EXPECT_EQ(label->position.y, y) << c.vertical;
    }
}

TEST(Table, AllBordersDrawEachEdgeOnceAndDescribeTheGrid)
{
    MTable table;
    table.verticalAnchor = 0;
    fillLetters(table);
    table.setAllBorders(MElementStyle(0, 12, 0));
    EXPECT_EQ(table.hasBorders, 1);
    // The shared edge takes the wider of the two sides.
    table.setVerticalBorder(1, 0, 1, MElementStyle(0xFF0000, 30, 0));

    const int w0 = table.cellAt(0, 0)->paddedBox().width();
    const int w1 = table.cellAt(0, 1)->paddedBox().width();
    const int h0 = table.rowCopy(0).rowBox().height();
    const int h1 = table.rowCopy(1).rowBox().height();

    std::unique_ptr<MShape> shape(table.toShape());
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->verticalAlignment, 3);
    const auto segments = segmentsOf(*shape);
    // Three boundaries over two columns plus three boundaries over two rows. Drawing each cell's
    // four sides separately would give 16, with the shared edges doubled.
    ASSERT_EQ(segments.size(), 12u);
    // Cell figures first, then six horizontal and six vertical segments.
    EXPECT_EQ(shape->elements.GetCount(), 16);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(segments[i]->startPoint.y, segments[i]->endPoint.y) << i;
    for (int i = 6; i < 12; ++i)
        EXPECT_EQ(segments[i]->startPoint.x, segments[i]->endPoint.x) << i;

    // Horizontal: row boundary 0, 1, 2, each over columns 0 and 1.
    EXPECT_EQ(segments[0]->startPoint, MPoint(0, 0));
    EXPECT_EQ(segments[1]->endPoint, MPoint(w0 + w1, 0));
    // A horizontal segment's index is boundary * 2 + column, so 5 is the bottom boundary over
    // column 1. A vertical one's is 6 + row * 3 + boundary, so 10 is the middle boundary of row 1.
    EXPECT_EQ(segments[5]->startPoint, MPoint(w0, -(h0 + h1)));

    // Vertical, row 0: the outer ends reach half a line over the crossing border.
    EXPECT_EQ(segments[6]->startPoint, MPoint(0, 6));
    // The lower end stops at the row boundary without an overlap, because the segment of row 1
    // carries on from there.
    EXPECT_EQ(segments[6]->endPoint, MPoint(0, -h0));
    EXPECT_EQ(segments[7]->style.width, 30);
    EXPECT_EQ(segments[7]->startPoint, MPoint(w0, 6));
    // The middle boundary of row 1 stays 12 wide; its lower end reaches over the bottom.
    EXPECT_EQ(segments[10]->style.width, 12);
    EXPECT_EQ(segments[10]->startPoint, MPoint(w0, -h0));
    EXPECT_EQ(segments[10]->endPoint, MPoint(w0, -(h0 + h1) - 6));
    EXPECT_EQ(segments[11]->startPoint.x, w0 + w1);

    EXPECT_EQ(str(shape->descriptionText), "A table with 2 rows and 2 columns.  Row 1: a, b.  Row 2: c, d.");
}

TEST(Table, BorderSettersWithBadIndexesOnlyMarkTheTable)
{
    MTable table;
    fillLetters(table);
    const MElementStyle wide(0, 20, 0);
    // The horizontal setter takes first column, boundary and count; the vertical one takes
    // boundary, first row and count. These calls fail on a negative column, a count of zero and a
    // negative row. hasBorders still becomes 1, so that flag does not prove that some cell has a
    // visible border.
    table.setHorizontalBorder(-1, 0, 2, wide);
    table.setHorizontalBorder(0, 0, 0, wide);
    table.setVerticalBorder(0, -1, 2, wide);
    EXPECT_EQ(table.hasBorders, 1);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            const MTableEntryBorder& b = table.cellAt(r, c)->border;
            EXPECT_EQ(b.left.width + b.right.width + b.top.width + b.bottom.width, 0) << r << c;
        }

    // The count is cut to the cells there are; the bottom boundary styles the last row.
    table.setHorizontalBorder(1, 2, 99, wide);
    EXPECT_EQ(table.cellAt(1, 1)->border.bottom.width, 20);
    EXPECT_EQ(table.cellAt(1, 0)->border.bottom.width, 0);
    // The readers take their indexes in the other order from the setters: here boundary 2 comes
    // before column 1, and verticalBoundaryStyle() below takes row 1 before boundary 2.
    EXPECT_EQ(table.horizontalBoundaryStyle(2, 1).width, 20);
    table.setVerticalBorder(2, 1, 99, wide);
    EXPECT_EQ(table.cellAt(1, 1)->border.right.width, 20);
    EXPECT_EQ(table.cellAt(0, 1)->border.right.width, 0);
    EXPECT_EQ(table.verticalBoundaryStyle(1, 2).width, 20);
    EXPECT_EQ(table.verticalBoundaryStyle(5, 5).width, 0);
}

TEST(Table, DescriptionsOnlyForBorderedTablesAndAnswersOnlyWhenShown)
{
    MTable plain;
    fillLetters(plain);
    std::unique_ptr<MShape> plainShape(plain.toShape());
    EXPECT_TRUE(plainShape->descriptionText.IsEmpty());

    MTable table;
    fillLetters(table);
    MMathList answer = expressionList("42");
    // Text colour 200 makes this cell count as an answer. The table's description then says
    // "blank" in its place, and the real content goes into the cell figure's own description.
    answer.setTextColor(200);
    table.setCell(0, 1, answer);
    table.setAllBorders(MElementStyle(0, 10, 0));
    std::unique_ptr<MShape> shape(table.toShape());
    EXPECT_EQ(str(shape->descriptionText), "A table with 2 rows and 2 columns.  Row 1: a, blank.  Row 2: c, d.");

    const MShape* answerCell = cellFigure(*shape, 1);
    ASSERT_NE(answerCell, nullptr);
    EXPECT_EQ(answerCell->style.packedColor(), 200);
    EXPECT_EQ(str(answerCell->descriptionText), "Row 1, column 2: " + str(answer.accessibleText(1)) + ".");
    // The argument says whether answers are shown. With 0 the answer cell returns nothing,
    // although its descriptionText is filled.
    EXPECT_TRUE(answerCell->description(0).IsEmpty());
    EXPECT_FALSE(answerCell->description(1).IsEmpty());
    EXPECT_TRUE(cellFigure(*shape, 0)->descriptionText.IsEmpty());
    // The table's own description carries the answer cell only when answers are shown.
    EXPECT_EQ(str(shape->description(0)).find("Row 1, column 2"), std::string::npos);
    EXPECT_NE(str(shape->description(1)).find("Row 1, column 2: "), std::string::npos);

    // Asked without descriptions, the figure looks the same and says nothing.
    std::unique_ptr<MShape> silent(table.toShape(false));
    EXPECT_EQ(silent->size(), shape->size());
    EXPECT_EQ(silent->elements.GetCount(), shape->elements.GetCount());
    EXPECT_TRUE(silent->descriptionText.IsEmpty());
    EXPECT_TRUE(cellFigure(*silent, 1)->descriptionText.IsEmpty());
    EXPECT_EQ(cellFigure(*silent, 1)->style.packedColor(), 200);
}

// The width a table's figure will have, found without making it, is the made figure's.
TEST(Table, FigureWidthIsTheFigureSize)
{
    const MElementStyle rule(0, 16, 0);
    // Each case pairs a name for failure messages with a function that fills a fresh table. One
    // lambda captures rule by reference, so rule has to outlive the loop.
    const std::vector<std::pair<const char*, std::function<void(MTable&)>>> cases {
        { "letters", [](MTable& t) { fillLetters(t); } },
        { "right aligned, narrow last column, wide gap", [](MTable& t) {
             t.setCell(0, 0, expressionList("123456"));
             t.setCell(1, 0, expressionList("7"));
             t.setCell(0, 1, expressionList("8"));
             t.setHorizontalAlignment(MTableEntry::AlignRight);
             // The column copy is a view, so padding set through this temporary stays in the
             // table.
             t.columnCopy(0).setRightPadding(360);
         } },
        { "centred, short row, filled header", [](MTable& t) {
             t.setCell(0, 0, textList("heading"))->backgroundColor = 0x00FFFF;
             t.setCell(0, 1, textList("x"));
             t.setCell(1, 1, expressionList("1/2"));
             // Cells (1, 0) and (2, 1) are never set; they exist, empty, because the table grew
             // around them.
             t.setCell(2, 0, textList("q"));
             t.setHorizontalAlignment(MTableEntry::AlignCentre);
         } },
        { "rules on part of the table only", [&](MTable& t) {
             fillLetters(t);
             // The empty list adds a third column, which gives vertical boundary 3 below a place
             // at the table's right edge.
             t.setCell(0, 2, MMathList());
             t.setHorizontalBorder(1, 1, 1, rule);
             t.setVerticalBorder(3, 0, 2, rule);
         } },
        { "empty cells only", [](MTable& t) { t.resize(2, 3); } },
    };
    for (const auto& [name, fill] : cases) {
        MTable table;
        fill(table);
        // Asked before toShape(), so the prediction cannot lean on anything that building the
        // figure might leave in the table.
        const int predicted = table.figureWidth();
        std::unique_ptr<MShape> shape(table.toShape());
        ASSERT_TRUE(shape) << name;
        EXPECT_EQ(predicted, shape->size().cx) << name;
    }
    EXPECT_EQ(MTable().figureWidth(), 0);
}

TEST(Table, BackgroundFillComesFirstInTheCell)
{
    MTable table;
    table.verticalAnchor = 0;
    table.setCell(0, 0, textList("a"))->backgroundColor = 0x00FFFF;
    std::unique_ptr<MShape> shape(table.toShape());
    const MShape* cell = cellFigure(*shape, 0);
    ASSERT_EQ(cell->elements.GetCount(), 2);
    auto* fill = dynamic_cast<const MSimplePolygon*>(cell->elementAt(0));
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->filled, 1);
    EXPECT_EQ(fill->style.packedColor(), 0x00FFFF);
    EXPECT_EQ(fill->style.width, 0);
    const MLayoutBox padded = table.cellAt(0, 0)->paddedBox();
    MPoint corner;
    // Point 2 is the corner opposite the origin: the cell's bottom right, at negative y because
    // the cell hangs down from y = 0.
    ASSERT_TRUE(fill->getPoint(2, corner));
    EXPECT_EQ(corner, MPoint(padded.width(), -padded.height()));
}

TEST(Table, VerticalAnchorPlacesTheFigure)
{
    MTable probe;
    fillLetters(probe);
    const MLayoutBox first = probe.rowCopy(0).rowBox();
    const int total = first.height() + probe.rowCopy(1).rowBox().height();
    const int letterAscent = MMathList(MMathObject(MExpression("x"))).measure().ascent();

    struct Case
    {
        int anchor;
        int lift;
    };
    // The lift is how far the figure moves up from its place at anchor 0. It brings to y = 0 the
    // middle for -20, the bottom edge for -30 and the first row's baseline for -40. For -50 the
    // middle ends 11/30 of a letter's ascent higher: an ascent of 150 and a total of 600 give 55 +
    // 300 = 355.
    const Case cases[] = {
        { 0, 0 },
        { -20, total / 2 },
        { -30, total },
        { -40, first.ascent() },
        { -50, (11 * letterAscent) / 30 + total / 2 },
    };
    for (const Case& c : cases) {
        MTable table;
        fillLetters(table);
        table.verticalAnchor = c.anchor;
        std::unique_ptr<MShape> shape(table.toShape());
        // The first cell's label sits one padding below the top edge.
        EXPECT_EQ(cellLabel(*shape, 0)->position.y, -36 + c.lift) << c.anchor;
    }
}

// Draws a bordered table with an answer cell and a shaded header into the build folder.
TEST(Table, DrawsABorderedTable)
{
    MTable table;
    table.setCell(0, 0, expressionList("x"));
    table.setCell(0, 1, MMathList(MMathObject(MEquation("y = 2x + 1"))));
    // Row r holds r and 2r + 1, the values of the header's equation: 1 and 3, 2 and 5, 3 and 7.
    for (int r = 1; r <= 3; ++r) {
        table.setCell(r, 0, expressionList(std::to_string(r).c_str()));
        table.setCell(r, 1, expressionList(std::to_string(2 * r + 1).c_str()));
    }
    table.rowCopy(0).setBackgroundColor(0xE0E0E0);
    table.setHorizontalAlignment(MTableEntry::AlignCentre);
    table.setAllBorders(MElementStyle(0, 15, 0));
    MMathList list = table.toMathList();
    ASSERT_EQ(list.count(), 1);
    ASSERT_EQ(list.itemAt(0)->type(), MMathObject::Shape);

    const MLayoutBox box = list.measure();
    // At 15 twips to a pixel, 240 twips at scale 2 come to 32 pixels. The ink must start there,
    // give or take 4 pixels.
    const int margin = 240;
    const double scale = 2;
    const QImage image = zvtest::drawOnSheet(list, box, margin, scale);
    int top = 0, bottom = 0, left = 0, right = 0;
    imageInkMargins(image, top, bottom, left, right, 0xFFFFFFFFu);
    // The grid fills the picture up to the margins.
    EXPECT_NEAR(top, margin * scale / 15, 4);
    EXPECT_NEAR(left, margin * scale / 15, 4);
    EXPECT_TRUE(zvtest::saveSheet(image, QStringLiteral("table.png")));
}

} // namespace table_test
