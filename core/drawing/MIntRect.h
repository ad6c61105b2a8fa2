#pragma once

class QRect;
class QRectF;
class QSize;
class QPointF;

class MIntPoint
{
public:
    MIntPoint() = default;
    MIntPoint(int x, int y) : x(x), y(y) {}
    void set(int nx, int ny) { x = nx; y = ny; }
    MIntPoint& operator+=(const MIntPoint& o) { x += o.x; y += o.y; return *this; }
    bool operator==(const MIntPoint& o) const = default;
    QPointF toQPointF() const;

    int x = 0;
    int y = 0;
};

class MIntSize
{
public:
    MIntSize() = default;
    MIntSize(int cx, int cy) : cx(cx), cy(cy) {}
    bool operator==(const MIntSize& o) const = default;
    QSize toQSize() const;

    int cx = 0;
    int cy = 0;
};

// Not kept normalised: right may be below left and bottom above top (y points up in twips).
class MIntRect
{
public:
    MIntRect() = default;
    MIntRect(int left, int top, int right, int bottom) : left(left), top(top), right(right), bottom(bottom) {}
    void set(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    bool operator==(const MIntRect& o) const = default;
    QRect toQRect() const;
    QRectF toQRectF() const;
    // Lower edges inside, upper edges outside, whatever the orientation.
    bool contains(const MIntPoint& p) const;
    int centerX() const;
    int centerY() const;

    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

inline MIntPoint& operator+=(MIntPoint& p, const MIntSize& s)
{
    p.x += s.cx;
    p.y += s.cy;
    return p;
}
