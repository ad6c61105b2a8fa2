#pragma once

#include "core/drawing/MIntRect.h"

#include <QtCore/QList>

class QPainterPath;

// A shaded area of a function graph as a list of rectangles in twips (y up), each kept with
// left < right and bottom < top. Copies share the list until one of them changes it, so the
// intermediate regions of a system of inequalities cost nothing to pass around.
class MGraphRegion
{
public:
    MGraphRegion() = default;

    // Rectangles without area are dropped; the corners may come in any order.
    void add(int x1, int y1, int x2, int y2);
    // The positive-area overlaps of every rectangle here with every rectangle of the other:
    // the points that lie in both regions.
    MGraphRegion intersect(const MGraphRegion& other) const;

    bool isEmpty() const { return m_rects.isEmpty(); }
    const QList<MIntRect>& rects() const { return m_rects; }
    // Every rectangle as a subpath, filled with the winding rule.
    QPainterPath toPath() const;

private:
    QList<MIntRect> m_rects;
};
