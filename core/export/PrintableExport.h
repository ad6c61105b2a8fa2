#pragma once

#include <optional>

class MIntRect;
class MPrintable;
class QByteArray;
class QImage;

// Pictures of one printable, drawn through the drawing context with the twips mapping so
// that they show exactly what the page shows.

// A transparent picture trimmed to the ink, with border blank pixels around it. margins are
// device pixels (left, top, right, bottom) and grow while the ink comes closer than minBlank
// pixels to an edge. A null image when the zoom is not positive or the ink keeps running
// into the edges until the canvas reaches its size limit.
QImage renderPrintableToImage(MPrintable& printable, double zoomPercent, MIntRect& margins, int minBlank, int border);

// factor × 96 dots per inch.
bool copyImageToClipboardScaled(const QImage& image, double factor);

// The inked area at 96 dpi in pixels relative to the left end of the baseline, y down,
// found on a raster picture with the given margins (grown in place while the ink comes
// within 18 pixels of an edge). Empty when nothing is inked or the canvas would exceed its
// size limit.
std::optional<MIntRect> printableInkRect(MPrintable& printable, MIntRect& margins);

// Run on the printable before it is rendered as SVG, so that content whose boxes were cached
// on another device measures again on the SVG generator. The layer that owns such content
// installs it at start-up; core knows no content classes. Null until then.
using PrintableLayoutReset = void (*)(MPrintable&);
void setPrintableLayoutReset(PrintableLayoutReset reset);

// Compact SVG at 96 dpi, its view box the ink plus a thin border.
// What the vector paint device writes for the printable, before any optimising.
QByteArray printableToGeneratorSvg(MPrintable& printable);
QByteArray printableToSvg(MPrintable& printable);
