#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

class QImage;
class QMimeData;

// The clipboard as one seam, so that tests can watch what would be copied without ever
// touching the desktop's clipboard. Used on the GUI thread only.
class ZvClipboard
{
public:
    virtual ~ZvClipboard();
    // Takes ownership of data in every case; false when nothing could be put there.
    virtual bool setMimeData(QMimeData* data) = 0;

    // The desktop clipboard unless a test installed another.
    static ZvClipboard& current();
    // Not owned; it must outlive its installation. Null goes back to the desktop clipboard.
    static void install(ZvClipboard* clipboard);
};

// The clipboard formats of a copied picture: the version 5 device-independent bitmap under
// the name Qt gives a Windows clipboard format, and the PNG file.
QString bitmapV5MimeType();
QString pngMimeType();

// dotsPerInch × 39.3700787, rounded: the resolution both formats carry (96 gives 3780).
int clipboardPixelsPerMetre(int dotsPerInch);

// The device-independent bitmap block of a picture: the 124-byte version 5 header
// (little-endian; 32 bits per pixel in bit fields, sRGB, a negative height so that the rows
// run top to bottom) followed by the picture's rows painted over white, top row first, each
// pixel the bytes B, G, R, 255. Empty when the picture is null or too large for the header's
// 32-bit size field.
QByteArray bitmapV5Block(const QImage& picture, int dotsPerInch);

// Puts the picture, painted over white, on the clipboard at once as the bitmap block and as
// PNG, both carrying the resolution; on this platform the same opaque picture is also offered
// as Qt image data, which the desktop's own formats (BMP, JPEG and the like) come from.
// True when at least one of the two formats was offered; false, with the clipboard left as it
// was, when neither could be made (a null picture, a resolution that is not positive, or the
// clipboard refused them).
bool copyImageToClipboard(const QImage& image, int dotsPerInch);
