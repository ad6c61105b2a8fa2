/*
 * Draws the printable as SVG, compresses that text and signs the compressed bytes, each step
 * feeding the next.
 */
#include "document/online/MNimbraImage.h"

#include "core/export/PrintableExport.h"
#include "core/util/GzipBytes.h"
#include "document/online/NimbraSigning.h"

MNimbraImage::MNimbraImage(MPrintable& printable)
    : svg(printableToSvg(printable))
{
    gzippedSvg = gzipBytes(svg, 9);
    hash = nimbraSignature(gzippedSvg);
}

MNimbraImage::~MNimbraImage() = default;
