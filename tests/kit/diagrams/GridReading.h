#pragma once

// Reads a column-arithmetic grid back as text, so layout tests state whole rows the way a
// reader sees them instead of probing labels one by one.

#include "core/model/CString.h"
#include "figures/MFixedCharacterGrid.h"
#include "figures/MLabel.h"
#include "graphs/MMathList.h"
#include "math/objects/MFancyText.h"
#include "math/objects/MMathObject.h"

#include <QtCore/QString>

#include <cmath>
#include <limits>
#include <map>
#include <string>

namespace kitgrid {

struct GridCell
{
    char ch = ' ';
    bool pointBefore = false;
};

inline char readableChar(const MLabel& label)
{
    const MFancyText* fancy = label.content().itemAt(0) ? label.content().itemAt(0)->fancyText() : nullptr;
    if (!fancy)
        return '?';
    const QString text = fancy->getText().ToQString();
    if (text.isEmpty())
        return '?';
    const QChar c = text.at(0);
    // The minus sign is the Symbol font's '-' or, with Unicode output, U+2212.
    if (c == QChar(0x2212))
        return '-';
    return c.toLatin1() ? c.toLatin1() : '?';
}

// Where a label stands, with columns counted as if a point took no room: a point in a
// cell of its own (a "." centred in its column) or one written between cells marks the
// column after it, and the columns right of a point's own column close up behind it.
struct GridPlace
{
    int row = 0;
    int column = 0;
    bool point = false;
};

// Only the grid's own point ("Point at row, col") takes a column that the reading closes up:
// a "." written as a character of a row (vertical addition, subtraction) keeps its column.
inline bool isOwnColumnPoint(const MFixedCharacterGrid& grid, const MLabel& label)
{
    const double cellX = label.position.x - grid.charWidth / 2 - grid.margins.left;
    return readableChar(label) == '.' && label.name.Find("Point at") == 0
        && std::fabs(std::remainder(cellX, grid.columnPitch)) < 0.5;
}

// The column a point has to itself, or a column past every label when none has one.
inline int ownPointColumn(const MFixedCharacterGrid& grid, const QList<MLabel*>& labels)
{
    for (const MLabel* label : labels)
        if (isOwnColumnPoint(grid, *label))
            return int(std::lround((label->position.x - grid.charWidth / 2 - grid.margins.left) / grid.columnPitch));
    return std::numeric_limits<int>::max();
}

inline GridPlace gridPlace(const MFixedCharacterGrid& grid, const MLabel& label, int pointColumn)
{
    GridPlace place;
    place.row = int(std::lround((label.position.y - grid.margins.bottom) / grid.rowPitch));
    const double x = label.position.x;
    const double cellX = x - grid.charWidth / 2 - grid.margins.left;
    if (std::fabs(std::remainder(cellX, grid.columnPitch)) < 0.5) {
        place.column = int(std::lround(cellX / grid.columnPitch));
        place.point = isOwnColumnPoint(grid, label);
    } else {
        place.column = int(std::lround(x / grid.columnPitch));
        place.point = true;
    }
    if (place.column > pointColumn)
        --place.column;
    return place;
}

// Every label of the grid by row and column, as gridPlace counts them.
inline std::map<int, std::map<int, GridCell>> gridCells(const MFixedCharacterGrid& grid)
{
    std::map<int, std::map<int, GridCell>> cells;
    const QList<MLabel*> labels = grid.labelList();
    const int pointColumn = ownPointColumn(grid, labels);
    for (MLabel* label : labels) {
        const GridPlace place = gridPlace(grid, *label, pointColumn);
        if (place.point)
            cells[place.row][place.column].pointBefore = true;
        else
            cells[place.row][place.column].ch = readableChar(*label);
    }
    return cells;
}

// Columns 0 up to the last used one of the row, blanks for empty cells, "." before a column
// that has a point written before it.
inline std::string gridRow(const MFixedCharacterGrid& grid, int row)
{
    const auto cells = gridCells(grid);
    const auto found = cells.find(row);
    if (found == cells.end())
        return std::string();
    std::string text;
    const int last = found->second.rbegin()->first;
    for (int col = 0; col <= last; ++col) {
        const auto cell = found->second.find(col);
        if (cell == found->second.end()) {
            text += ' ';
            continue;
        }
        if (cell->second.pointBefore)
            text += '.';
        text += cell->second.ch;
    }
    return text;
}

inline MLabel* namedLabel(MFixedCharacterGrid& grid, const char* name)
{
    return dynamic_cast<MLabel*>(MShape::findElement(&grid, CString(name), 0));
}

} // namespace kitgrid
