#pragma once

#include "core/drawing/MIntRect.h"

// Where an item was last placed on the pages: its top-left corner and size in twips, and
// the page (0 before it was placed).
struct MPlacement
{
    MIntPoint position;
    MIntSize size;
    int page = 0;

    // The rectangle covered, y up: top at the position, bottom below it.
    MIntRect rect() const
    {
        return MIntRect(position.x, position.y, position.x + size.cx, position.y - size.cy);
    }
    bool contains(int onPage, const MIntPoint& point) const
    {
        return page == onPage && rect().contains(point);
    }
    void clear() { *this = MPlacement(); }
};
