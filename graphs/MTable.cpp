/*
 * Keeps a grid of cells as a list of rows and turns it into one figure of fills, labels and ruled
 * lines. Rows own their cells; copies of a row and columns taken from the table point to the same
 * cells, so changes made through either reach the table. Column widths come from the widest padded
 * cell and row heights from the joined boxes of a row, and cells, lines and the final anchor shift
 * are placed from those numbers, with y falling from row to row. figureWidth walks the same layout
 * without building a figure.
 */
#include "graphs/MTable.h"

#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolygon.h"
#include "math/tree/MExpression.h"
#include "math/objects/MMathObject.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The text colour that marks an answer: rgb(200, 0, 0) packed as 0xBBGGRR.
constexpr int kAnswerTextColor = 200;

const MElementStyle& sharedNoLine()
{
    static const MElementStyle none = MTableEntryBorder::noLine();
    return none;
}

} // namespace

// --- Border ------------------------------------------------------------------------------

MElementStyle MTableEntryBorder::noLine()
{
    return MElementStyle(0, 0, 0);
}

// Every cell of a table starts with four undrawn sides: copies of one such style share its pen
// and brush rather than each making its own.
MTableEntryBorder::MTableEntryBorder()
    : left(sharedNoLine())
    , right(sharedNoLine())
    , top(sharedNoLine())
    , bottom(sharedNoLine())
{
}

// --- Cell --------------------------------------------------------------------------------

MTableEntry::MTableEntry() = default;

void MTableEntry::setContent(const MMathList& list)
{
    // The box is measured once here and reused by the layout steps, so content changed without
    // this method keeps the old measurements.
    content = list;
    contentBox = content.measure();
}

MLayoutBox MTableEntry::paddedBox() const
{
    MLayoutBox box(contentBox);
    // contentBox itself stays unpadded, because contentOffset and toShape add the paddings
    // themselves.
    box.grow(leftPadding + rightPadding, topPadding + bottomPadding, bottomPadding);
    return box;
}

void MTableEntry::reset()
{
    *this = MTableEntry();
}

bool MTableEntry::holdsAnswerText() const
{
    for (int i = 0; i < content.count(); ++i)
        if (content.itemAt(i)->textColor() == kAnswerTextColor)
            return true;
    return false;
}

int MTableEntry::contentOffset(int width) const
{
    // With width 1000, paddings 100 left and 60 right, and content 240 wide, the offset is 700 at
    // the right, 400 centred and 100 at the left.
    if (horizontalAlignment == AlignRight)
        return width - rightPadding - contentBox.width();
    if (horizontalAlignment == AlignCentre)
        return leftPadding + (width - rightPadding - leftPadding - contentBox.width()) / 2;
    return leftPadding;
}

// x and y are the cell's upper left corner, and y grows upward. The box of the whole row is needed
// since a cell fills the row's height and may line up on its baseline. The caller owns the result.
MShape* MTableEntry::toShape(int x, int y, int width, const MLayoutBox& rowBox) const
{
    auto shape = std::make_unique<MShape>(name);
    const int rowHeight = rowBox.height();
    if (backgroundColor != kNoFill) {
        auto fill = std::make_unique<MSimplePolygon>(1);
        fill->addPoint(x, y);
        fill->addPoint(x + width, y);
        fill->addPoint(x + width, y - rowHeight);
        fill->addPoint(x, y - rowHeight);
        fill->style.setColor(backgroundColor, 255).setWidth(0);
        shape->addElement(fill.release());
    }

    const int dx = contentOffset(width);
    const int contentHeight = contentBox.height();
    int top = 0;
    switch (verticalAlignment) {
    case AlignTop:
        top = y - topPadding;
        break;
    // Half the height left over goes above: row 600, content 200, paddings 40 at the top and 60 at
    // the bottom leave 300, so the content starts 190 below y.
    case AlignMiddle:
        top = y - (topPadding + (rowHeight - bottomPadding - contentHeight - topPadding) / 2);
        break;
    case AlignBottom:
        top = y + contentHeight + bottomPadding - rowHeight;
        break;
    default:
        // The content's baseline on the row's baseline.
        top = y + contentBox.ascent() - rowBox.ascent();
        break;
    }
    shape->addElement(new MLabel(content, MPoint(x + dx, top), MLabel::AnchorLeft | MLabel::AnchorBelow, CString()));
    return shape.release();
}

// --- Rows and columns --------------------------------------------------------------------

MTableEntryList::MTableEntryList(int owns)
    : ownsEntries(owns)
{
}

// A copy is a view: it points to the same cells and does not delete them, so it must not outlive
// the list that owns them.
MTableEntryList::MTableEntryList(const MTableEntryList& other)
    : CObject()
    , ownsEntries(0)
{
    for (ListPosition pos = other.entries.GetHeadPosition(); pos; pos = pos->next)
        entries.AddTail(static_cast<CObject*>(pos->data));
}

MTableEntryList& MTableEntryList::operator=(const MTableEntryList& other)
{
    if (this == &other)
        return *this;
    // The cells of a view may belong to the other list, so collect them before letting go.
    std::vector<CObject*> cells;
    for (ListPosition pos = other.entries.GetHeadPosition(); pos; pos = pos->next)
        cells.push_back(static_cast<CObject*>(pos->data));
    // Whatever this list owned is deleted and it becomes a view, so no cell ends up with two
    // owners.
    deleteOwned();
    ownsEntries = 0;
    for (CObject* cell : cells)
        entries.AddTail(cell);
    return *this;
}

MTableEntryList::~MTableEntryList()
{
    deleteOwned();
}

void MTableEntryList::deleteOwned()
{
    if (ownsEntries) {
        for (ListPosition pos = entries.GetHeadPosition(); pos; pos = pos->next)
            delete static_cast<MTableEntry*>(pos->data);
    }
    entries.RemoveAll();
}

template <class F> void MTableEntryList::forEachCell(F&& f) const
{
    for (ListPosition pos = entries.GetHeadPosition(); pos; pos = pos->next)
        f(*static_cast<MTableEntry*>(pos->data));
}

// Boundary lookups ask for the index one before the first cell and one past the last, and depend
// on null for both.
MTableEntry* MTableEntryList::cellAt(int index) const
{
    const ListPosition pos = entries.FindIndex(index);
    return pos ? static_cast<MTableEntry*>(pos->data) : nullptr;
}

void MTableEntryList::resize(int n)
{
    // Only grows: a smaller n removes nothing. The new cells are freed by deleteOwned, so this is
    // for lists that own their cells.
    while (entries.GetCount() < n)
        entries.AddTail(new MTableEntry);
}

void MTableEntryList::clear()
{
    deleteOwned();
}

MLayoutBox MTableEntryList::rowBox() const
{
    MLayoutBox joined;
    int tallest = 0;
    forEachCell([&](const MTableEntry& cell) {
        const MLayoutBox padded = cell.paddedBox();
        // Cells on the baseline are joined so that their baselines coincide; the others are not
        // tied to it and ask just for enough height.
        if (cell.verticalAlignment == MTableEntry::AlignBaseline)
            joined += padded;
        else
            tallest = std::max(tallest, padded.height());
    });
    if (joined.height() < tallest) {
        // The lacking height is split around the baseline: a joined box 300 high with descent 80
        // and a tallest cell of 500 has 200 extra, giving descent 180 and height 500.
        const int extra = tallest - joined.height();
        joined.setDescent(joined.descent() + extra / 2);
        joined.setHeight(tallest);
    }
    // Row boxes serve for vertical placing only; widths are taken column by column.
    joined.setWidth(0);
    return joined;
}

int MTableEntryList::columnWidth() const
{
    int widest = 0;
    forEachCell([&](const MTableEntry& cell) { widest = std::max(widest, cell.paddedBox().width()); });
    return widest;
}

void MTableEntryList::setBackgroundColor(int color)
{
    forEachCell([&](MTableEntry& cell) { cell.backgroundColor = color; });
}

void MTableEntryList::setHorizontalAlignment(int alignment)
{
    forEachCell([&](MTableEntry& cell) { cell.horizontalAlignment = alignment; });
}

void MTableEntryList::setPaddings(const MIntRect& paddings)
{
    // No new measuring is needed: paddings are added to the stored content box whenever a padded
    // box is asked for.
    forEachCell([&](MTableEntry& cell) {
        cell.leftPadding = paddings.left;
        cell.topPadding = paddings.top;
        cell.rightPadding = paddings.right;
        cell.bottomPadding = paddings.bottom;
    });
}

void MTableEntryList::setLeftPadding(int twips)
{
    forEachCell([&](MTableEntry& cell) { cell.leftPadding = twips; });
}

void MTableEntryList::setTopPadding(int twips)
{
    forEachCell([&](MTableEntry& cell) { cell.topPadding = twips; });
}

void MTableEntryList::setRightPadding(int twips)
{
    forEachCell([&](MTableEntry& cell) { cell.rightPadding = twips; });
}

void MTableEntryList::setBottomPadding(int twips)
{
    forEachCell([&](MTableEntry& cell) { cell.bottomPadding = twips; });
}

// --- Table -------------------------------------------------------------------------------

MTable::MTable() = default;

MTable::~MTable()
{
    forEachRow([](MTableRow& row) { delete &row; });
    m_rows.RemoveAll();
}

template <class F> void MTable::forEachRow(F&& f) const
{
    for (ListPosition pos = m_rows.GetHeadPosition(); pos;) {
        auto* row = static_cast<MTableRow*>(pos->data);
        // The position moves on before the call, which lets the callback delete the row, as the
        // destructor does.
        pos = pos->next;
        f(*row);
    }
}

int MTable::columnCount() const
{
    int columns = 0;
    forEachRow([&](const MTableRow& row) { columns = std::max(columns, row.count()); });
    return columns;
}

MTableRow* MTable::rowAt(int row) const
{
    const ListPosition pos = m_rows.FindIndex(row);
    return pos ? static_cast<MTableRow*>(pos->data) : nullptr;
}

MTableEntry* MTable::cellAt(int row, int column) const
{
    const MTableRow* r = rowAt(row);
    return r ? r->cellAt(column) : nullptr;
}

void MTable::resize(int rows, int columns)
{
    // Rows and cells are added but not removed. Rows may still differ in length: after a cell in
    // row 0, column 3, setting row 1, column 0 leaves row 1 with one cell.
    while (m_rows.GetCount() < rows)
        m_rows.AddTail(new MTableRow);
    forEachRow([&](MTableRow& row) { row.resize(columns); });
}

MTableEntry* MTable::setCell(int row, int column, const MMathList& content)
{
    if (row < 0 || column < 0)
        return nullptr;
    resize(row + 1, column + 1);
    MTableEntry* cell = cellAt(row, column);
    cell->setContent(content);
    return cell;
}

MTableRow MTable::rowCopy(int n) const
{
    MTableRow view;
    view.ownsEntries = 0;
    if (const MTableRow* row = rowAt(n))
        view = *row;
    return view;
}

MTableColumn MTable::columnCopy(int n)
{
    MTableColumn column;
    if (n < 0)
        return column;
    forEachRow([&](MTableRow& row) {
        // A short row is filled up first, so entry r of the column is the cell in row r; this is
        // why asking for a column can change the table. The entries are the table's own cells.
        row.resize(n + 1);
        column.entries.AddTail(row.cellAt(n));
    });
    return column;
}

void MTable::setHorizontalAlignment(int alignment)
{
    forEachRow([&](MTableRow& row) { row.setHorizontalAlignment(alignment); });
}

void MTable::setCellPaddings(const MIntRect& paddings)
{
    forEachRow([&](MTableRow& row) { row.setPaddings(paddings); });
}

void MTable::setLeftPadding(int twips)
{
    forEachRow([&](MTableRow& row) { row.setLeftPadding(twips); });
}

void MTable::setRightPadding(int twips)
{
    forEachRow([&](MTableRow& row) { row.setRightPadding(twips); });
}

void MTable::setHorizontalBorder(int column, int rowBoundary, int count, const MElementStyle& style)
{
    // Set before the range is checked. The flag makes toShape mark answer cells and, when asked,
    // write descriptions.
    hasBorders = 1;
    if (column < 0 || rowBoundary < 0 || count <= 0)
        return;
    const int rows = rowCount();
    count = std::min(count, columnCount() - column);
    // Boundary r is the top side of row r. The one below the last row has no such row, so in a
    // table of three rows boundary 3 is kept as the bottom side of row 2.
    const bool bottomEdge = rowBoundary == rows;
    const MTableRow* row = rowAt(bottomEdge ? rows - 1 : rowBoundary);
    if (!row)
        return;
    for (int c = column; c < column + count; ++c) {
        MTableEntry* cell = row->cellAt(c);
        if (!cell)
            continue;
        (bottomEdge ? cell->border.bottom : cell->border.top) = style;
    }
}

void MTable::setVerticalBorder(int columnBoundary, int row, int count, const MElementStyle& style)
{
    hasBorders = 1;
    if (columnBoundary < 0 || row < 0 || count <= 0)
        return;
    const int columns = columnCount();
    count = std::min(count, rowCount() - row);
    // The same scheme sideways: a boundary is the left side of the column after it, and the last
    // one the right side of the last column.
    if (columnBoundary == columns) {
        for (int r = row; r < row + count; ++r) {
            if (MTableEntry* cell = cellAt(r, columns - 1))
                cell->border.right = style;
        }
        return;
    }
    const MTableColumn column = columnCopy(columnBoundary);
    for (int r = row; r < row + count; ++r) {
        if (MTableEntry* cell = column.cellAt(r))
            cell->border.left = style;
    }
}

void MTable::setAllBorders(const MElementStyle& style)
{
    const int rows = rowCount();
    const int columns = columnCount();
    // A table of 2 rows and 3 columns has 3 horizontal and 4 vertical boundaries, hence the
    // inclusive limits.
    for (int i = 0; i <= rows; ++i)
        setHorizontalBorder(0, i, columns, style);
    for (int i = 0; i <= columns; ++i)
        setVerticalBorder(i, 0, rows, style);
}

MElementStyle MTable::horizontalBoundaryStyle(int row, int column) const
{
    // Both neighbours may have a style for the boundary. The wider one wins, 20 above against 10
    // below giving 20, and the lower cell wins a tie. At the outer edges one neighbour is null and
    // the other decides.
    const MTableEntry* below = cellAt(row, column);
    const MTableEntry* above = cellAt(row - 1, column);
    if (above && (!below || below->border.top.width < above->border.bottom.width))
        return above->border.bottom;
    return below ? below->border.top : MTableEntryBorder::noLine();
}

MElementStyle MTable::verticalBoundaryStyle(int row, int column) const
{
    const MTableEntry* rightCell = cellAt(row, column);
    const MTableEntry* leftCell = cellAt(row, column - 1);
    // The right-hand cell wins a tie here.
    if (rightCell && (!leftCell || rightCell->border.left.width >= leftCell->border.right.width))
        return rightCell->border.left;
    return leftCell ? leftCell->border.right : MTableEntryBorder::noLine();
}

std::vector<int> MTable::columnWidths()
{
    std::vector<int> widths;
    for (int i = 0, columns = columnCount(); i < columns; ++i)
        widths.push_back(columnCopy(i).columnWidth());
    return widths;
}

int MTable::figureWidth()
{
    const int rows = rowCount();
    if (rows == 0)
        return 0;
    const int columns = columnCount();
    // Measuring the columns has to come before the cell lookups: it fills short rows up, and the
    // loops use each cell without a null test.
    const std::vector<int> widths = columnWidths();
    // What toShape's elements span across: fills and rules their cells' and boundaries'
    // extent, labels their content's box; a label without content has no extent.
    bool found = false;
    int left = 0;
    int right = 0;
    const auto span = [&](int from, int to) {
        // The first span replaces the starting zeros, so a figure beginning at 400 is not
        // stretched back to 0.
        left = found ? std::min(left, from) : from;
        right = found ? std::max(right, to) : to;
        found = true;
    };
    for (int r = 0; r < rows; ++r) {
        int x = 0;
        for (int c = 0; c < columns; ++c) {
            const MTableEntry* cell = cellAt(r, c);
            if (cell->backgroundColor != MTableEntry::kNoFill)
                span(x, x + widths[c]);
            if (!cell->content.isEmpty()) {
                const int at = x + cell->contentOffset(widths[c]);
                span(at, at + cell->contentBox.width());
            }
            x += widths[c];
        }
    }
    for (int r = 0; r <= rows; ++r) {
        int x = 0;
        for (int c = 0; c < columns; ++c) {
            if (horizontalBoundaryStyle(r, c).width >= 1)
                span(x, x + widths[c]);
            x += widths[c];
        }
    }
    for (int r = 0; r < rows; ++r) {
        int x = 0;
        for (int c = 0; c <= columns; ++c) {
            if (verticalBoundaryStyle(r, c).width != 0)
                span(x, x);
            if (c < columns)
                x += widths[c];
        }
    }
    // Both end points count: a fill from 0 to 1000 gives 1001.
    return found ? right - left + 1 : 0;
}

MShape* MTable::toShape(bool withDescriptions)
{
    const int rows = rowCount();
    if (rows == 0)
        return nullptr;
    const int columns = columnCount();
    const std::vector<int> widths = columnWidths();
    std::vector<MLayoutBox> rowBoxes;
    // The rows are measured after columnWidths has filled them up, so the added cells count too
    // and cellAt below finds every cell.
    forEachRow([&](const MTableRow& row) { rowBoxes.push_back(row.rowBox()); });

    auto shape = std::make_unique<MShape>();

    int y = 0;
    for (int r = 0; r < rows; ++r) {
        int x = 0;
        for (int c = 0; c < columns; ++c) {
            const MTableEntry* cell = cellAt(r, c);
            MShape* figure = cell->toShape(x, y, widths[c], rowBoxes[r]);
            // In a bordered table an answer cell is coloured, and its words go into its own
            // description instead of the table's.
            if (hasBorders && cell->holdsAnswerText()) {
                if (withDescriptions) {
                    figure->descriptionText.Format("Row %i, column %i: ", r + 1, c + 1);
                    figure->descriptionText += cell->content.accessibleText(1) + ".";
                }
                figure->style.setColor(kAnswerTextColor, 255);
            }
            shape->addElement(figure);
            x += widths[c];
        }
        y -= rowBoxes[r].height();
    }
    const int totalHeight = -y;

    auto addSegment = [&](int x1, int y1, int x2, int y2, const MElementStyle& style) {
        auto* segment = new MSimpleLineSegment(x1, y1, x2, y2, CString());
        segment->style = style;
        shape->addElement(segment);
    };

    // Horizontal boundaries, the one below the last row included.
    y = 0;
    for (int r = 0; r <= rows; ++r) {
        int x = 0;
        for (int c = 0; c < columns; ++c) {
            const MElementStyle style = horizontalBoundaryStyle(r, c);
            if (style.width >= 1)
                addSegment(x, y, x + widths[c], y, style);
            x += widths[c];
        }
        if (r < rows)
            y -= rowBoxes[r].height();
    }

    // Vertical boundaries; where one ends, it reaches over half the crossing line so that
    // the corner is closed.
    y = 0;
    for (int r = 0; r < rows; ++r) {
        const int height = rowBoxes[r].height();
        int x = 0;
        for (int c = 0; c <= columns; ++c) {
            const MElementStyle style = verticalBoundaryStyle(r, c);
            if (style.width != 0) {
                int top = y;
                int bottom = y - height;
                if (verticalBoundaryStyle(r - 1, c).width == 0)
                    top += std::max(horizontalBoundaryStyle(r, c).width, horizontalBoundaryStyle(r, c - 1).width) / 2;
                if (verticalBoundaryStyle(r + 1, c).width == 0)
                    bottom -= std::max(
                                  horizontalBoundaryStyle(r + 1, c).width, horizontalBoundaryStyle(r + 1, c - 1).width)
                        / 2;
                addSegment(x, top, x, bottom, style);
            }
            if (c < columns)
                x += widths[c];
        }
        y -= height;
    }

    // The figure was built with its top edge at 0, and lift moves the anchor there instead. For
    // height 900 the bottom edge needs 900 and half height 450; the math axis with a letter ascent
    // of 150 needs 55 + 450 = 505.
    int lift = 0;
    switch (verticalAnchor) {
    case AnchorBottomEdge:
        lift = totalHeight;
        break;
    case AnchorFirstBaseline:
        lift = rowBoxes.front().ascent();
        break;
    case AnchorHalfHeight:
        lift = totalHeight / 2;
        break;
    case AnchorMathAxis: {
        // The math axis lies 11/30 of a letter's ascent above the baseline.
        const int letterAscent = MMathList(MMathObject(MExpression("x"))).measure().ascent();
        lift = (11 * letterAscent) / 30 + totalHeight / 2;
        break;
    }
    default:
        break;
    }
    if (lift != 0)
        shape->translate(0, lift);
    shape->verticalAlignment = 3;

    if (hasBorders && withDescriptions) {
        CString text;
        text.Format("A table with %i rows and %i columns.", rows, columns);
        for (int r = 0; r < rows; ++r) {
            CString rowText;
            rowText.Format("  Row %i: ", r + 1);
            for (int c = 0; c < columns; ++c) {
                const MTableEntry* cell = cellAt(r, c);
                // An answer is not read out with the question: its words are not worked out.
                CString cellText = cell->holdsAnswerText() ? CString() : cell->content.accessibleText(1);
                // Empty cells and answers read alike: a first row with x and an answer becomes Row
                // 1: x, blank.
                if (cellText.IsEmpty())
                    cellText = "blank";
                if (c > 0)
                    rowText += ", ";
                rowText += cellText;
            }
            text += rowText + ".";
        }
        shape->descriptionText = text;
    }
    return shape.release();
}

MMathList MTable::toMathList()
{
    MMathList list;
    // Without rows there is no shape, and a text takes its place so that the list is not empty.
    if (MShape* shape = toShape())
        list.appendShape(shape);
    else
        list = CString("<Table Empty>");
    return list;
}
