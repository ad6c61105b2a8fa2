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

// Every label of the grid by row and column; a "." written between cells marks the column
// after it.
inline std::map<int, std::map<int, GridCell>> gridCells(const MFixedCharacterGrid& grid)
{
    std::map<int, std::map<int, GridCell>> cells;
    for (MLabel* label : grid.labelList()) {
        const double y = label->position.y - grid.margins.bottom;
        const int row = int(std::lround(y / grid.rowPitch));
        const double x = label->position.x;
        const double cellX = x - grid.charWidth / 2 - grid.margins.left;
        if (std::fabs(std::remainder(cellX, grid.columnPitch)) < 0.5) {
            cells[row][int(std::lround(cellX / grid.columnPitch))].ch = readableChar(*label);
        } else {
            cells[row][int(std::lround(x / grid.columnPitch))].pointBefore = true;
        }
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
