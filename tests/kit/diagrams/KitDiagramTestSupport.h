#pragma once

// Readers the kit diagram tests share: elements at any depth, label text, and the cells of
// a column-arithmetic grid read back by position.

#include "core/model/CString.h"
#include "figures/MFixedCharacterGrid.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "graphs/MMathList.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kittest {

using Built = std::unique_ptr<MShape>;

// Every element at any depth, outer before inner.
inline void walk(const MShape& shape, const std::function<void(const MGeometryElement&)>& visit)
{
    for (int i = 0; i < shape.elements.GetCount(); ++i) {
        const MGeometryElement* e = shape.elementAt(i);
        visit(*e);
        if (auto* sub = dynamic_cast<const MShape*>(e))
            walk(*sub, visit);
    }
}

template <class T> std::vector<const T*> all(const MShape& shape)
{
    std::vector<const T*> found;
    walk(shape, [&](const MGeometryElement& e) {
        if (auto* t = dynamic_cast<const T*>(&e))
            found.push_back(t);
    });
    return found;
}

template <class T> std::vector<const T*> named(const MShape& shape, const char* name)
{
    std::vector<const T*> found;
    for (const T* e : all<T>(shape))
        if (e->name == name)
            found.push_back(e);
    return found;
}

inline std::string text(const MLabel& label)
{
    return label.content().toInputText().data();
}

// Grid cells by (row, column) for the labels whose name contains the text; a point cell
// placed on a column's left edge reads as column - 0.5.
struct GridCell
{
    double column;
    std::string text;
};

inline std::map<int, std::vector<GridCell>> gridCells(const MFixedCharacterGrid& grid, const char* nameContains)
{
    std::map<int, std::vector<GridCell>> rows;
    for (const MLabel* label : all<MLabel>(grid)) {
        if (label->name.Find(nameContains) < 0)
            continue;
        const int row = int(std::lround((label->position.y - grid.margins.bottom) / grid.rowPitch));
        const bool onEdge = text(*label) == "." && std::fmod(label->position.x, grid.columnPitch) == 0;
        const double centre = onEdge
            ? label->position.x / grid.columnPitch - 0.5
            : (label->position.x - grid.charWidth / 2.0 - grid.margins.left) / grid.columnPitch;
        rows[row].push_back({ centre, text(*label) });
    }
    return rows;
}

// The cells of one row, left to right, as one text ("0.34"; a column without a cell is " ").
inline std::string rowText(std::vector<GridCell> cells)
{
    std::sort(cells.begin(), cells.end(), [](const GridCell& a, const GridCell& b) { return a.column < b.column; });
    std::string out;
    for (size_t i = 0; i < cells.size(); ++i) {
        // One blank for every column without a cell.
        if (i > 0)
            out += std::string(
                size_t(std::max(0.0, std::ceil(cells[i].column) - std::floor(cells[i - 1].column) - 1)), ' ');
        out += cells[i].text;
    }
    return out;
}

} // namespace kittest
