/*
 * Renders a printable to a transparent image, to the clipboard and to SVG. The bitmap routes first
 * lay the printable out on a measuring context to size the canvas, then lay it out again to draw.
 * Where the extent of the ink matters, the canvas is scanned for blank edge bands and redrawn with
 * wider margins until each band is wide enough or a limit is reached. SVG output joins a vector
 * drawing with such a scan, which supplies the view box.
 */
#include "core/export/PrintableExport.h"

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MPrintable.h"
#include "core/export/MSvgOptimizer.h"
#include "core/util/NumericUtils.h"
#include "core/drawing/TextMeasure.h"
#include "core/export/ZvClipboard.h"
#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtSvg/QSvgGenerator>
#include <algorithm>
#include <cmath>

namespace {

// Growing margins double, so ink that lies far outside the layout box (or a printable that
// draws without bounds) would otherwise make canvases without limit.
constexpr int MaxGrowthPasses = 24;
// Both limits apply: a canvas 16384 wide may be at most 4096 high, which at 4 bytes a pixel is 256
// MiB.
constexpr qint64 MaxCanvasSide = 16384;
constexpr qint64 MaxCanvasPixels = 64LL * 1024 * 1024;

bool canvasSizeAllowed(qint64 width, qint64 height)
{
    // The sides are tested before they are multiplied, so the product cannot overflow. Callers
    // pass 64-bit sums for the same reason.
    return width > 0 && height > 0 && width <= MaxCanvasSide && height <= MaxCanvasSide
        && width * height <= MaxCanvasPixels;
}

QImage transparentCanvas(int width, int height)
{
    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    return canvas;
}

// Result of one drawing pass, meaningful only after renderAndScan has returned true. The box is in
// logical units (twips), while the four blank bands are in canvas pixels.
struct InkScan
{
    QImage canvas;
    MLayoutBox box;
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    int dpiX = 96;
};

// Draws the printable with its top-left on the margins and counts the blank bands at the
// edges. False when the canvas would be too large.
bool renderAndScan(MPrintable& printable, double scale, const MIntRect& margins, InkScan& scan)
{
    MDrawContext measuring;
    measuring.setTwipsMapping(0, scale);
    MIntPoint origin(0, 0);
    printable.layout(&scan.box, &measuring, &origin, 1);
    MIntSize size(scan.box.width(), scan.box.height());
    measuring.logicalToDevice(size);
    MIntRect logicalMargins = margins;
    measuring.deviceToLogical(logicalMargins);
    measuring.end();

    const qint64 width = qint64(margins.left) + margins.right + size.cx;
    const qint64 height = qint64(margins.top) + margins.bottom + size.cy;
    if (!canvasSizeAllowed(width, height))
        return false;
    scan.canvas = transparentCanvas(static_cast<int>(width), static_cast<int>(height));
    {
        // The inner scope closes the drawing context before the scan below reads the pixels.
        MDrawContext drawing(&scan.canvas);
        drawing.setTwipsMapping(0, scale);
        scan.dpiX = drawing.logicalDpiX();
        const int ascent = scan.box.height() - scan.box.descent();
        // The position is the left end of the baseline, and y is negative because logical y points
        // up: a top margin of 300 and an ascent of 200 give -500. The abs takes the margin as a
        // plain distance, whichever sign the conversion gave it.
        MIntPoint position(logicalMargins.left, -(std::abs(logicalMargins.top) + ascent));
        MLayoutBox drawn;
        printable.layout(&drawn, &drawing, &position, 0);
    }
    imageInkMargins(scan.canvas, scan.top, scan.bottom, scan.left, scan.right, 0);
    return true;
}

// Every side whose blank band is short gets its margin widened by at least minBlank.
bool growShortSides(MIntRect& margins, const InkScan& scan, int minBlank)
{
    bool grew = false;
    auto grow = [&](int& margin, int blank) {
        // A margin of 20 with a minBlank of 18 grows to 40, then 80; one of 0 starts with 18, then
        // 36. A minBlank of 0 never grows anything, so the first pass is accepted.
        if (blank < minBlank) {
            margin += std::max(margin, minBlank);
            grew = true;
        }
    };
    grow(margins.top, scan.top);
    grow(margins.bottom, scan.bottom);
    grow(margins.left, scan.left);
    grow(margins.right, scan.right);
    return grew;
}

// Runs renderAndScan until every band reaches minBlank; false when the limits are hit first.
bool scanWithGrowingMargins(MPrintable& printable, double scale, MIntRect& margins, int minBlank, InkScan& scan)
{
    for (int pass = 0; pass < MaxGrowthPasses; ++pass) {
        if (!renderAndScan(printable, scale, margins, scan))
            return false;
        if (!growShortSides(margins, scan, minBlank))
            return true;
        // Frees the old canvas before the next pass allocates a larger one.
        scan.canvas = QImage();
    }
    return false;
}

} // namespace

QImage renderPrintableToImage(MPrintable& printable, double zoomPercent, MIntRect& margins, int minBlank, int border)
{
    // The negated comparison also turns away NaN, which a plain "<= 0" would let through.
    if (!(zoomPercent > 0) || !std::isfinite(zoomPercent))
        return QImage();
    margins.set(
        std::max(0, margins.left), std::max(0, margins.top), std::max(0, margins.right), std::max(0, margins.bottom));
    minBlank = std::max(0, minBlank);
    border = std::max(0, border);

    InkScan scan;
    if (!scanWithGrowingMargins(printable, zoomPercent / 100.0, margins, minBlank, scan))
        return QImage();

    // The bands are cut off here, so the margins only give overhanging ink room to show. On a
    // blank canvas 40 wide both bands are 40, the width comes to -40 and is raised to 1, and x is
    // held at 39, inside the canvas.
    const int cropWidth = std::max(1, scan.canvas.width() - scan.left - scan.right);
    const int cropHeight = std::max(1, scan.canvas.height() - scan.top - scan.bottom);
    const int x = std::min(scan.left, scan.canvas.width() - 1);
    const int y = std::min(scan.top, scan.canvas.height() - 1);
    if (border == 0)
        return scan.canvas.copy(x, y, cropWidth, cropHeight);
    if (!canvasSizeAllowed(qint64(cropWidth) + 2LL * border, qint64(cropHeight) + 2LL * border))
        return QImage();
    QImage result = transparentCanvas(cropWidth + 2 * border, cropHeight + 2 * border);
    MDrawContext framing(&result);
    framing.drawImage(border, border, scan.canvas, x, y, cropWidth, cropHeight);
    framing.end();
    return result;
}

bool copyImageToClipboardScaled(const QImage& image, double factor)
{
    return copyImageToClipboard(image, roundToInt(factor * 96.0));
}

bool MPrintable::copyToClipboard(int zoomPercent, double marginInches)
{
    // Beyond these the canvas limit refuses the picture anyway; checked first so that the
    // twips arithmetic below cannot overflow.
    if (zoomPercent <= 0 || !(marginInches >= 0 && marginInches <= 100))
        return false;
    const double scale = zoomPercent / 100.0;
    MDrawContext measuring;
    measuring.setTwipsMapping(0, scale);
    MLayoutBox box;
    MIntPoint origin(0, 0);
    layout(&box, &measuring, &origin, 1);
    // An inch is 1440 twips, so half an inch adds 720 on each side of the box.
    const int m = roundToInt(marginInches * 1440.0);
    MIntSize size(box.width() + 2 * m, box.height() + 2 * m);
    measuring.logicalToDevice(size);
    measuring.end();
    if (!canvasSizeAllowed(size.cx, size.cy))
        return false;

    QImage canvas = transparentCanvas(size.cx, size.cy);
    {
        MDrawContext drawing(&canvas);
        drawing.setTwipsMapping(0, scale);
        MIntPoint position(m, -m - (box.height() - box.descent()));
        MLayoutBox drawn;
        layout(&drawn, &drawing, &position, 0);
    }
    // The resolution follows the zoom: 200 percent passes 192 instead of 96.
    return copyImageToClipboard(canvas, roundToInt(scale * 96.0));
}

std::optional<MIntRect> printableInkRect(MPrintable& printable, MIntRect& margins)
{
    constexpr int minBlank = 18;
    InkScan scan;
    if (!scanWithGrowingMargins(printable, 1.0, margins, minBlank, scan))
        return std::nullopt;
    // Without ink the bands cover the whole canvas and the rectangle would turn inside out.
    if (scan.top >= scan.canvas.height())
        return std::nullopt;
    const double toPixels = 96.0 / std::max(1, scan.dpiX);
    const int ascent = scan.box.height() - scan.box.descent();
    // The rectangle is in 96 dpi pixels, measured from the left end of the baseline, with y
    // pointing down; 15 twips make one pixel. At 96 dpi a left margin of 20 with 18 blank puts the
    // ink 2 pixels outside the box, so left is -2. A right margin of 20 with 25 blank and a box
    // 1500 twips wide gives 20 - 25 + 100 = 95.
    return MIntRect(-roundToInt((margins.left - scan.left) * toPixels),
        -roundToInt((margins.top - scan.top) * toPixels) - ascent / 15,
        roundToInt((margins.right - scan.right) * toPixels) + scan.box.width() / 15,
        roundToInt((margins.bottom - scan.bottom) * toPixels) + scan.box.descent() / 15);
}

QByteArray printableToGeneratorSvg(MPrintable& printable)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setResolution(96);
    MDrawContext drawing(&generator);
    drawing.setTwipsMapping(0, 1.0);
    MLayoutBox box;
    MIntPoint origin(0, 0);
    printable.layout(&box, &drawing, &origin, 0);
    // The generator completes its output when painting ends, so this must come before bytes is
    // returned.
    drawing.end();
    return bytes;
}

namespace {
// Written only by static initialisers, before any thread renders.
PrintableLayoutReset theLayoutReset = nullptr;
} // namespace

void setPrintableLayoutReset(PrintableLayoutReset reset)
{
    theLayoutReset = reset;
}

QByteArray printableToSvg(MPrintable& printable)
{
    if (theLayoutReset)
        theLayoutReset(printable);
    const QByteArray bytes = printableToGeneratorSvg(printable);

    MIntRect margins(20, 20, 20, 20);
    std::optional<MIntRect> ink = printableInkRect(printable, margins);
    if (!ink) {
        // Nothing inked, or too large to scan: the layout box stands in for the ink.
        MLayoutBox box = printable.measure();
        ink = MIntRect(0, -(box.height() - box.descent()) / 15, box.width() / 15, box.descent() / 15);
    }
    // Leaves 2 pixels free at the left, top and bottom and 4 at the right: ink from -2 to 95 gives
    // x = -4 and a width of 103, which ends at 99.
    const QRect viewBox(ink->left - 2, ink->top - 2, ink->right - ink->left + 6, ink->bottom - ink->top + 4);

    MSvgOptimizer optimizer(bytes);
    optimizer.prepare();
    optimizer.optimize();
    // Size and view box get the same numbers, so the drawing is not scaled.
    optimizer.setSize(viewBox.size());
    optimizer.setViewBox(viewBox);
    return optimizer.write(-1);
}

QByteArray MPrintable::toSvg()
{
    return printableToSvg(*this);
}
