/*
 * Lays the values out as a table and makes the layout with the most columns that fit into the
 * chart's elements. A build measures the cells once, then tries growing column counts: a cheap sum
 * of cell widths settles the counts that clearly fit, and real tables are filled only near the
 * limit. widthBound repeats the arrangement of the fill methods in its own arithmetic, so a change
 * to lanes, gaps or paddings in one has to be made in the other as well.
 */
#include "generators/statistics/charts/MDataList.h"

#include "core/util/CountedNoun.h"
#include "core/util/NumericUtils.h"
#include "core/util/SpokenParts.h"
#include "core/util/TextUtils.h"
#include "generators/statistics/data/MRealWorldData.h"
#include "graphs/MTable.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <algorithm>
#include <memory>

namespace {

// Math list text sizes are given in twips.
constexpr int kTwipsPerPoint = 20;
constexpr int kListGridColumnGap = 360;
constexpr int kListGridRowGap = 72;
constexpr int kListGroupGap = 300;
constexpr int kListHeaderBackground = 0xFAE6E6;
const MElementStyle kListEntryRule(0xC8C8C8, 16, 0);
const MElementStyle kListHeaderRule(0x000000, 24, 0);
const MElementStyle kListNameValueRule(0x000000, 16, 0);

} // namespace

// The item names are stored before hasNamePerValue is asked, because it reads them. Without a name
// for each value the column headings stay empty and the title comes from the quantity alone. The
// heading size is copied from textSize once, so a later change of textSize leaves the headings as
// they were.
MDataList::MDataList(const MRealWorldData& data)
    : MChart(data, CString("Data List"))
{
    titleGap = 140;
    categoryLabelSize = textSize;
    itemNames = data.m_itemNames;
    if (hasNamePerValue()) {
        title = data.m_strTitle;
        horizontalAxisLabel = data.m_strItemLabel;
        verticalAxisLabel = data.m_strValueLabel;
    } else {
        title = data.quantityTitle();
    }
}

// The names must match the values one for one; a list that is too short or too long is ignored and
// the values become a plain grid.
bool MDataList::hasNamePerValue() const
{
    return values && !itemNames.isEmpty() && itemNames.size() == values->count();
}

MMathList MDataList::textCell(const CString& text, int points) const
{
    MMathList list { MMathObject(text) };
    list.setTextSize(points * kTwipsPerPoint);
    return list;
}

MMathList MDataList::valueCell(double value) const
{
    MMathList list = numbersAsText ? MMathList(MMathObject(formatNumberGrouped(value)))
                                   : MMathList(MMathObject(MExpression(value)));
    list.setTextSize(textSize * kTwipsPerPoint);
    return list;
}

void MDataList::setPaddings(MTable& table) const
{
    if (cellPaddings != MIntRect(36, 36, 36, 36))
        table.setCellPaddings(cellPaddings);
}

MShape* MDataList::figureOf(MTable& table)
{
    return table.toShape(false);
}

MDataList::MeasuredCells MDataList::measuredCells() const
{
    MeasuredCells cells;
    const int n = values ? values->count() : 0;
    cells.values.reserve(n);
    for (int i = 0; i < n; ++i) {
        cells.values.push_back(valueCell(values->at(i)));
        cells.values.back().measure();
    }
    // Names and headings stay empty for a plain grid, whose layout does not read them. widthBound
    // takes its widths from the boxes measured here, so a new kind of cell needs its own measure
    // call.
    if (hasNamePerValue()) {
        cells.names.reserve(n);
        for (int i = 0; i < n; ++i) {
            cells.names.push_back(textCell(CString(itemNames.at(i)), textSize));
            cells.names.back().measure();
        }
        cells.nameHeader = textCell(horizontalAxisLabel, categoryLabelSize);
        cells.nameHeader.measure();
        cells.valueHeader = textCell(verticalAxisLabel, categoryLabelSize);
        cells.valueHeader.measure();
    }
    return cells;
}

MShape* MDataList::tableShape(int columns) const
{
    if (!values || values->isEmpty() || columns < 1)
        return nullptr;
    return tableShape(columns, measuredCells());
}

MShape* MDataList::tableShape(int columns, const MeasuredCells& cells) const
{
    MTable table;
    return fillTable(columns, cells, table) ? figureOf(table) : nullptr;
}

bool MDataList::fillTable(int columns, const MeasuredCells& cells, MTable& table) const
{
    // Tested again although the public tableShape has done so, because build hands its cells over
    // without passing through that method.
    if (!values || values->isEmpty() || columns < 1)
        return false;
    if (hasNamePerValue()) {
        if (!fillLabelledTable(columns, cells, table))
            return false;
    } else {
        fillPlainGrid(columns, cells, table);
    }
    setPaddings(table);
    return true;
}

void MDataList::fillPlainGrid(int k, const MeasuredCells& cells, MTable& table) const
{
    const int n = values->count();
    // Rounds up so that a partly filled last row is counted: 10 values in 4 columns need (10 + 3)
    // / 4 = 3 rows, the last holding 2. The column count is capped at the number of values, so 3
    // values with k = 5 make one row of 3 columns.
    const int rows = (n + k - 1) / k;
    table.resize(rows, std::min(k, n));
    // The grid is filled row by row: with 4 columns, the value at index 6 goes to row 1, column 2.
    for (int i = 0; i < n; ++i)
        table.setCell(i / k, i % k, cells.values[i]);
    table.setHorizontalAlignment(valueAlignment);
    // Gaps lie only between columns and between rows; the last of each gets none, so the grid has
    // no extra space at its right or bottom edge.
    for (int c = 0; c + 1 < std::min(k, n); ++c)
        table.columnCopy(c).setRightPadding(kListGridColumnGap);
    for (int r = 0; r + 1 < rows; ++r)
        table.rowCopy(r).setBottomPadding(kListGridRowGap);
}

MShape* MDataList::labelledTableShape(int k) const
{
    const int n = values ? values->count() : 0;
    // With at least one value and equal counts, hasNamePerValue holds as well, so fillTable is
    // sure to take the labelled branch.
    if (k < 1 || n < k || itemNames.size() != n)
        return nullptr;
    MTable table;
    return fillTable(k, measuredCells(), table) ? figureOf(table) : nullptr;
}

bool MDataList::fillLabelledTable(int k, const MeasuredCells& cells, MTable& table) const
{
    const int n = values ? values->count() : 0;
    // Fewer values than groups would leave a group without entries, so that case is refused before
    // the table is resized.
    if (k < 1 || n < k || itemNames.size() != n)
        return false;
    // The first rem groups take one entry more than the others. For 11 values in 3 groups, a = 3
    // and rem = 2 give groups of 4, 4 and 3, and a header makes the depth 3 + 1 + 1 = 5. The lanes
    // are two per group plus a gap between groups, 3 * 3 - 1 = 8.
    const int a = n / k;
    const int rem = n % k;
    const bool header = !horizontalAxisLabel.IsEmpty() || !verticalAxisLabel.IsEmpty();
    const int h = header ? 1 : 0;
    const int depth = a + (rem > 0 ? 1 : 0) + h;
    const bool across = groupsSideBySide != 0;
    // Cell (entry line, lane) of the side-by-side layout, transposed when groups stack.
    if (across)
        table.resize(depth, 3 * k - 1);
    else
        table.resize(3 * k - 1, depth);
    auto put = [&](int line, int lane, const MMathList& content) {
        return across ? table.setCell(line, lane, content) : table.setCell(lane, line, content);
    };
    // Runs on from group to group, so a group is filled to its end before the next begins, unlike
    // the plain grid. In the example the groups start at indices 0, 4 and 8.
    int next = 0;
    for (int g = 0; g < k; ++g) {
        const int entries = a + (g < rem ? 1 : 0);
        if (header) {
            put(0, 3 * g, cells.nameHeader)->backgroundColor = kListHeaderBackground;
            put(0, 3 * g + 1, cells.valueHeader)->backgroundColor = kListHeaderBackground;
        }
        for (int e = 0; e < entries; ++e, ++next) {
            put(h + e, 3 * g, cells.names[next]);
            put(h + e, 3 * g + 1, cells.values[next]);
        }
        // Rules: under (after) every entry, under the header or before the first entry, and
        // between the names and the values of the group.
        for (int e = 0; e < entries; ++e) {
            // A length of 2 covers the name and value lanes and leaves the gap lane without a
            // rule. Boundary h + e + 1 is the one just after entry e.
            if (across)
                table.setHorizontalBorder(3 * g, h + e + 1, 2, kListEntryRule);
            else
                table.setVerticalBorder(h + e + 1, 3 * g, 2, kListEntryRule);
        }
        // Without a header h is 0, so this rule falls on the outer edge of the group and has the
        // lighter entry style.
        const MElementStyle& opening = header ? kListHeaderRule : kListEntryRule;
        if (across) {
            table.setHorizontalBorder(3 * g, h, 2, opening);
            // The length stops at the group's own last entry, so a shorter group has no rule
            // beside its empty line: the third group of the example gets 4 of the 5 lines.
            table.setVerticalBorder(3 * g + 1, 0, h + entries, kListNameValueRule);
        } else {
            table.setVerticalBorder(h, 3 * g, 2, opening);
            table.setHorizontalBorder(0, 3 * g + 1, h + entries, kListNameValueRule);
        }
        if (across) {
            table.columnCopy(3 * g).setHorizontalAlignment(nameAlignment);
            table.columnCopy(3 * g + 1).setHorizontalAlignment(valueAlignment);
            // The gap lane has no content and takes its width from this padding. The last group
            // has no such lane, so setting it there would address a column outside the table.
            if (g + 1 < k)
                table.columnCopy(3 * g + 2).setLeftPadding(kListGroupGap);
        } else {
            table.rowCopy(3 * g).setHorizontalAlignment(nameAlignment);
            table.rowCopy(3 * g + 1).setHorizontalAlignment(valueAlignment);
            if (g + 1 < k)
                table.rowCopy(3 * g + 2).setTopPadding(kListGroupGap);
        }
    }
    return true;
}

// Adds the widest cell of each column, with every cell given the largest paddings in use. At the
// default paddings that is 36 + 360 = 396 twips per cell, even in columns without a grid gap, so
// the sum errs towards too wide. The divisions need k to be at least 1; the search in build starts
// at 2.
int MDataList::widthBound(int k, const MeasuredCells& cells) const
{
    const int n = static_cast<int>(cells.values.size());
    const int left = std::max(36, cellPaddings.left);
    const int right = std::max({ 36, cellPaddings.right, kListGridColumnGap });
    const auto padded = [&](const MMathList& list) {
        MLayoutBox box;
        list.cachedMeasure(box);
        return box.width() + left + right;
    };
    std::vector<int> widths;
    if (!hasNamePerValue()) {
        widths.assign(std::min(k, n), 0);
        for (int i = 0; i < n; ++i)
            widths[i % k] = std::max(widths[i % k], padded(cells.values[i]));
    } else {
        // The same split and header test as in fillLabelledTable, so that each cell is charged to
        // the column it will stand in.
        const int a = n / k;
        const int rem = n % k;
        const int header = !horizontalAxisLabel.IsEmpty() || !verticalAxisLabel.IsEmpty() ? 1 : 0;
        const bool across = groupsSideBySide != 0;
        // Side by side a group is a name column, a value column and a gap column; stacked,
        // the columns are the entry lines across all groups.
        widths.assign(across ? 3 * k - 1 : a + (rem > 0 ? 1 : 0) + header, 0);
        const auto widen = [&](int line, int lane, int width) {
            int& column = widths[across ? lane : line];
            column = std::max(column, width);
        };
        int next = 0;
        for (int g = 0; g < k; ++g) {
            if (header) {
                widen(0, 3 * g, padded(cells.nameHeader));
                widen(0, 3 * g + 1, padded(cells.valueHeader));
            }
            const int entries = a + (g < rem ? 1 : 0);
            for (int e = 0; e < entries; ++e, ++next) {
                widen(header + e, 3 * g, padded(cells.names[next]));
                widen(header + e, 3 * g + 1, padded(cells.values[next]));
            }
            // Only the side-by-side layout has a gap column; in stacked groups the gap is a row
            // and adds no width.
            if (across && g + 1 < k)
                widen(0, 3 * g + 2, left + right + kListGroupGap);
        }
    }
    int total = 0;
    for (int width : widths)
        total += width;
    return total;
}

bool MDataList::build(double maxWidthInches)
{
    return build(maxWidthInches, measuredCells());
}

bool MDataList::buildNarrowOrWide(double narrowInches, double wideInches, int tallestNarrow)
{
    const MeasuredCells cells = measuredCells();
    const bool built = build(narrowInches, cells);
    if (!built || size().cy <= tallestNarrow)
        return built;
    // build appends to the chart, so the narrow layout and its title have to go first or both
    // layouts would be drawn over each other.
    deleteAllElements();
    return build(wideInches, cells);
}

bool MDataList::build(double maxWidthInches, const MeasuredCells& cells)
{
    const int limit = roundToInt(maxWidthInches * 1440);
    // The figure of a layout spans no more than its columns (its size counts label boxes and
    // rule ends, not ink), so counts whose bound stays inside the limit fit without a table;
    // the counts near the limit are filled as tables and judged by their figure's width, and
    // only the one kept becomes a figure.
    std::unique_ptr<MTable> best;
    int bestColumns = 0;
    // More columns than values lay out no differently from one per value.
    const int most = values ? values->count() : 0;
    for (int k = 2; k <= most; ++k) {
        // The bound alone proves that this count fits. A table kept from a smaller count is
        // dropped, because bestColumns now names a layout with more columns, which is filled after
        // the loop.
        if (widthBound(k, cells) + 1 < limit) {
            bestColumns = k;
            best.reset();
            continue;
        }
        auto table = std::make_unique<MTable>();
        // The search ends at the first count whose real table reaches the limit; the best layout
        // found before it is kept.
        if (!fillTable(k, cells, *table) || table->figureWidth() >= limit)
            break;
        best = std::move(table);
        bestColumns = k;
    }
    std::unique_ptr<MShape> shape;
    // A table already filled is used as it is. Otherwise the chosen count is laid out now, and
    // when no count from 2 upwards fitted, one column is drawn whatever its width. Without values
    // the loop does not run and tableShape gives null, which makes the build fail.
    if (best)
        shape.reset(figureOf(*best));
    else
        shape.reset(tableShape(std::max(bestColumns, 1), cells));
    if (!shape)
        return false;
    moveElementsFrom(*shape);
    // The title is placed after the elements have moved in, because a null rectangle means the
    // bounds of what the chart holds now.
    addTitle(nullptr);
    describe();
    finishBuild(descriptionText);
    return true;
}

void MDataList::describe()
{
    const bool named = hasNamePerValue();
    const int n = values ? values->count() : 0;
    // A list has no axes: its value labels head its columns, and only when the values are
    // named one by one.
    CString text("A data list");
    if (!title.IsEmpty())
        text += " titled " + spokenNumberSigns(title);
    // The headings are spoken only when both are set, since the sentence names them as a pair.
    if (named && !horizontalAxisLabel.IsEmpty() && !verticalAxisLabel.IsEmpty())
        text += ", with columns headed " + spokenNumberSigns(horizontalAxisLabel) + " and "
            + spokenNumberSigns(verticalAxisLabel);
    text += " of " + countedNoun(n, "value", "values") + ": ";
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            text += ", ";
        if (named)
            text += CString(itemNames.at(i)) + " ";
        // Numbers are written by formatValue whatever numbersAsText says, so 12000 is described as
        // "12000" without grouping.
        text += formatValue(values->at(i));
    }
    descriptionText = text + ".";
}
