/*
 * Converts integer points, sizes and rectangles to Qt's types, and tests and centres rectangles
 * whose edges may run either way.
 */
#include "core/drawing/MIntRect.h"

#include <QtCore/QPointF>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <algorithm>
#include <cmath>

QPointF MIntPoint::toQPointF() const { return QPointF(x, y); }
QSize MIntSize::toQSize() const { return QSize(cx, cy); }
// Edges 10 and 30 give width 20, so QRect::right() answers 29; reversed edges give a negative
// width.
QRect MIntRect::toQRect() const { return QRect(left, top, right - left, bottom - top); }
QRectF MIntRect::toQRectF() const { return QRectF(left, top, right - left, bottom - top); }

bool MIntRect::contains(const MIntPoint& p) const
{
    // Ordering the edges first admits flipped rectangles; equal edges contain nothing.
    return std::min(left, right) <= p.x && p.x < std::max(left, right)
        && std::min(top, bottom) <= p.y && p.y < std::max(top, bottom);
}

// Halves round away from zero; the sum is formed in 64 bits so extreme edges cannot overflow.
static int halfAwayFromZero(long long sum) { return static_cast<int>(std::lround(sum * 0.5)); }

// Edges 1 and 2 give 2, -1 and -2 give -2.
int MIntRect::centerX() const { return halfAwayFromZero(static_cast<long long>(left) + right); }
int MIntRect::centerY() const { return halfAwayFromZero(static_cast<long long>(top) + bottom); }
