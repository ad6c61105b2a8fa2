#pragma once

class QPainter;
class QRect;
class QSize;

// The paper of a screen page and the soft shadow around it: rings of growing radius and
// fading grey, one pixel apart, in the margin around the paper.
//
// Stroking page-sized anti-aliased rings costs far more than a page's content, and the
// raster engine hands every long stroke to its thread pool. Away from the corners the shadow
// is the same along each edge, so `draw` strokes the rings once around a small paper and
// stretches that tile's edge rows to the page; the pixels are the ones the full-size rings
// give (tested).
class PageShadow
{
public:
    // Paper and shadow over the whole of a picture of `size` pixels, replacing what was
    // there; `margin` pixels of shadow on every side, `ratio` the device pixel ratio.
    static void draw(QPainter& painter, const QSize& size, int margin, double ratio, bool dark);

    // The same by stroking every ring at full size. Pictures too small for the tile are
    // drawn this way.
    static void drawRings(QPainter& painter, const QSize& size, int margin, double ratio, bool dark);
};
