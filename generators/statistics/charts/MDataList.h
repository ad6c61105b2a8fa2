#pragma once

#include "core/drawing/MIntRect.h"
#include "generators/statistics/charts/MChart.h"
#include "graphs/MMathList.h"

#include <vector>

class MTable;

// The raw values of a data set: a plain grid, or, when every value has an item name, name and
// value pairs in groups side by side (or one under the other), in the most columns that fit
// a width.
class MDataList : public MChart
{
public:
    explicit MDataList(const MRealWorldData& data);

    // Lays the list out in the most columns that stay narrower than the width; false, drawing
    // nothing, without values.
    bool build(double maxWidthInches);
    // Lays the list out within the narrow width or, when that makes it taller than the
    // tallest height (twips), within the wide one; the cells are measured once for both.
    bool buildNarrowOrWide(double narrowInches, double wideInches, int tallestNarrow);
    // The table for a column (or group) count; null without values, for a count below 1, or
    // for more labelled groups than values. The caller owns it.
    MShape* tableShape(int columns) const;
    MShape* labelledTableShape(int groups) const;
    void describe();

    // MTable codes: 2 centre, 3 right, others left.
    qint32 valueAlignment = 3;
    qint32 nameAlignment = 1;
    qint32 textSize = 10;
    bool numbersAsText = true;
    // 1: groups are column pairs side by side; 0: row pairs one under the other.
    qint32 groupsSideBySide = 1;
    MIntRect cellPaddings { 36, 36, 36, 36 };

private:
    // Every cell's content, measured once and copied (with its measured box) into each
    // candidate layout.
    struct MeasuredCells
    {
        std::vector<MMathList> values;
        std::vector<MMathList> names;
        MMathList nameHeader;
        MMathList valueHeader;
    };

    bool hasNamePerValue() const;
    MMathList valueCell(double value) const;
    MMathList textCell(const CString& text, int points) const;
    MeasuredCells measuredCells() const;
    bool build(double maxWidthInches, const MeasuredCells& cells);
    MShape* tableShape(int columns, const MeasuredCells& cells) const;
    // Fills the empty table with the layout for the column (or group) count, paddings
    // included; false, leaving it empty, where tableShape gives null.
    bool fillTable(int columns, const MeasuredCells& cells, MTable& table) const;
    void fillPlainGrid(int columns, const MeasuredCells& cells, MTable& table) const;
    bool fillLabelledTable(int groups, const MeasuredCells& cells, MTable& table) const;
    // The sum of the layout's column widths, taken from the measured boxes with the widest
    // paddings any cell of a column may get: never below the laid-out table's width.
    int widthBound(int columns, const MeasuredCells& cells) const;
    // Cell paddings when they differ from the defaults.
    void setPaddings(MTable& table) const;
    // The figure without the table's own words: the list describes itself.
    static MShape* figureOf(MTable& table);
};
