#include "graphs/MGraphRegion.h"

#include <QtGui/QPainterPath>

#include <algorithm>

void MGraphRegion::add(int x1, int y1, int x2, int y2)
{
    if (x1 == x2 || y1 == y2)
        return;
    m_rects.append(MIntRect(std::min(x1, x2), std::max(y1, y2), std::max(x1, x2), std::min(y1, y2)));
}

MGraphRegion MGraphRegion::intersect(const MGraphRegion& other) const
{
    MGraphRegion out;
    if (isEmpty() || other.isEmpty())
        return out;

    // Sampled strips are narrow columns side by side: sorted by their left edges, only the few
    // that start within the widest one's reach of a rectangle can overlap it, which keeps the
    // pairing near linear instead of quadratic in the number of samples.
    QList<MIntRect> sorted = other.m_rects;
    std::sort(sorted.begin(), sorted.end(), [](const MIntRect& a, const MIntRect& b) { return a.left < b.left; });
    qint64 widest = 0;
    for (const MIntRect& r : sorted)
        widest = std::max<qint64>(widest, qint64(r.right) - r.left);

    for (const MIntRect& a : m_rects) {
        const qint64 reach = qint64(a.left) - widest;
        auto it = std::lower_bound(sorted.cbegin(), sorted.cend(), reach,
            [](const MIntRect& r, qint64 value) { return qint64(r.left) < value; });
        for (; it != sorted.cend() && it->left < a.right; ++it) {
            const int left = std::max(a.left, it->left);
            const int right = std::min(a.right, it->right);
            const int bottom = std::max(a.bottom, it->bottom);
            const int top = std::min(a.top, it->top);
            if (left < right && bottom < top)
                out.m_rects.append(MIntRect(left, top, right, bottom));
        }
    }
    return out;
}

QPainterPath MGraphRegion::toPath() const
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const MIntRect& r : m_rects)
        path.addRect(QRectF(r.left, r.bottom, qreal(r.right) - r.left, qreal(r.top) - r.bottom));
    return path;
}
