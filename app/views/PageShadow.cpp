/*
 * Both routes rest on strokeRings, which fills the paper and strokes the shadow outward from it.
 * drawRings runs it over the whole picture after clearing it, while draw runs it on a small
 * transparent tile and copies the tile out as four corners, four stretched edges and a plain
 * middle. A change to the rings' reach must keep the corner size in draw large enough, or the two
 * routes stop matching.
 */
#include "app/views/PageShadow.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <cmath>

namespace {

// The rings' corner radius grows to this many device-independent pixels.
constexpr double kShadowRadius = 20.0;

QColor paperColor(bool dark) { return dark ? QColor(240, 240, 240) : QColor(255, 255, 255); }

// Leaves the painter's pen, brush and antialiasing changed, so callers save the state or pass a
// painter of their own. A margin of 0 skips the loop, and with it the divisions by n.
void strokeRings(QPainter& painter, const QRect& paper, int margin, double ratio, bool dark)
{
    painter.fillRect(paper, paperColor(dark));
    QColor shadow = dark ? QColor(10, 10, 10) : QColor(150, 150, 150);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    // The half pixel centres the pen on pixels: the first ring covers the pixels just outside the
    // paper, and the last one the picture's outermost pixels.
    QRectF ring = QRectF(paper).adjusted(0.5, 0.5, -0.5, -0.5);
    const int n = margin;
    for (int i = 0; i < n; ++i) {
        ring.adjust(-1, -1, 1, 1);
        // Multiplying before dividing keeps the integer steps: with n = 24, alpha is 150 at i = 0,
        // 37 at i = 12 and 0 at i = 23.
        shadow.setAlpha((i - n) * (i - n) * 150 / (n * n));
        painter.setPen(shadow);
        const double radius = kShadowRadius * ratio * i / n;
        painter.drawRoundedRect(ring, radius, radius);
    }
}

} // namespace

void PageShadow::drawRings(QPainter& painter, const QSize& size, int margin, double ratio, bool dark)
{
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    strokeRings(painter, QRect(margin, margin, size.width() - 2 * margin, size.height() - 2 * margin), margin,
        ratio, dark);
    painter.restore();
}

void PageShadow::draw(QPainter& painter, const QSize& size, int margin, double ratio, bool dark)
{
    // Each corner of the tile holds the margin and every ring's rounding; one row and one
    // column between the corners are the straight edges.
    const int corner = margin + static_cast<int>(std::ceil(kShadowRadius * ratio)) + 2;
    const int tileSide = 2 * corner + 1;
    // At least one pixel must remain between the corners, or midW or midH would fall below 1. With
    // margin 24 and ratio 1, corner is 46 and tileSide 93.
    if (size.width() < tileSide || size.height() < tileSide) {
        drawRings(painter, size, margin, ratio, dark);
        return;
    }

    QImage tile(tileSide, tileSide, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    {
        QPainter tilePainter(&tile);
        strokeRings(tilePainter, QRect(margin, margin, tileSide - 2 * margin, tileSide - 2 * margin), margin, ratio,
            dark);
    }

    // Whole pixels only: a one-pixel row stretched without smoothing repeats it exactly.
    painter.save();
    // Source copies the translucent shadow pixels as they are; blending would let the old content
    // show through.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const int w = size.width();
    const int h = size.height();
    const int far = corner + 1; // where the tile's far corners begin
    const int midW = w - 2 * corner;
    const int midH = h - 2 * corner;
    painter.drawImage(QRect(0, 0, corner, corner), tile, QRect(0, 0, corner, corner));
    painter.drawImage(QRect(w - corner, 0, corner, corner), tile, QRect(far, 0, corner, corner));
    painter.drawImage(QRect(0, h - corner, corner, corner), tile, QRect(0, far, corner, corner));
    painter.drawImage(QRect(w - corner, h - corner, corner, corner), tile, QRect(far, far, corner, corner));
    painter.drawImage(QRect(corner, 0, midW, corner), tile, QRect(corner, 0, 1, corner));
    painter.drawImage(QRect(corner, h - corner, midW, corner), tile, QRect(corner, far, 1, corner));
    painter.drawImage(QRect(0, corner, corner, midH), tile, QRect(0, corner, corner, 1));
    painter.drawImage(QRect(w - corner, corner, corner, midH), tile, QRect(far, corner, corner, 1));
    // Corner exceeds margin, so this middle area holds paper alone.
    painter.fillRect(QRect(corner, corner, midW, midH), paperColor(dark));
    painter.restore();
}
