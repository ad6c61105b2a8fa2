#pragma once

#include <QtCore/QByteArray>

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

// The 124-byte version 5 bitmap header, little-endian, that describes a bottom-up 32-bit
// picture with an alpha channel in the sRGB space, at the given resolution. Kept for the
// platforms whose clipboard exchanges device-independent bitmaps.
QByteArray bitmapV5Header(int width, int height, int dotsPerInch);

// Offers the image as "image/png" (its resolution in the PNG's physical size) and as image
// data. False when the image is empty, the resolution is not positive or the clipboard
// refused it.
bool copyImageToClipboard(const QImage& image, int dotsPerInch);
