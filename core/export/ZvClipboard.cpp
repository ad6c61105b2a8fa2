/*
 * Turns a picture into clipboard formats and hands them to whichever clipboard is current.
 * copyImageToClipboard paints the picture over white, encodes that one result as a bitmap block
 * and as PNG, and gathers what succeeded in a QMimeData. The data goes through
 * ZvClipboard::current(), which returns the installed object or else a desktop one that forwards
 * to Qt. The installed pointer is the only changeable state shared between calls, and it has no
 * lock.
 */
#include "core/export/ZvClipboard.h"

#include "core/util/NumericUtils.h"
#include <QtCore/QBuffer>
#include <QtCore/QMimeData>
#include <QtCore/QSysInfo>
#include <QtCore/QtEndian>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <cstring>
#include <limits>
#include <memory>

namespace {

class DesktopClipboard : public ZvClipboard
{
public:
    bool setMimeData(QMimeData* data) override
    {
        // Held here so that the data is freed on the early return; release() later passes it to
        // QClipboard, which takes ownership.
        std::unique_ptr<QMimeData> owned(data);
        // The cast gives null when there is no application object or only a non-GUI one, and
        // QGuiApplication::clipboard() is then not called.
        QClipboard* clipboard
            = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
        if (!clipboard)
            return false;
        clipboard->setMimeData(owned.release());
        return true;
    }
};

ZvClipboard* g_installed = nullptr;

// Writes the low byte first on any host, so 124 becomes 7C 00 00 00.
void appendLe32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void appendLe16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

// Serves as the header's own size field and as the offset of the first pixel, so it must equal the
// bytes bitmapV5Header appends.
constexpr qint64 kBitmapHeaderBytes = 124;

QByteArray bitmapV5Header(int width, int height, quint32 imageBytes, int pixelsPerMetre)
{
    constexpr quint32 bitFields = 3;
    constexpr quint32 srgbSpace = 0x73524742; // 'sRGB'
    constexpr quint32 imagesIntent = 4;

    // The fields have no names in the output, so their order and widths are the format: 40 bytes
    // up to the colour counts, 16 of masks, 4 of colour space, 48 of zeros and 16 at the end make
    // 124.
    QByteArray out;
    out.reserve(kBitmapHeaderBytes);
    appendLe32(out, kBitmapHeaderBytes);
    appendLe32(out, static_cast<quint32>(width));
    // Negative: the rows follow each other from the top, as the image stores them.
    appendLe32(out, static_cast<quint32>(-height));
    appendLe16(out, 1); // planes
    appendLe16(out, 32); // bits per pixel
    appendLe32(out, bitFields);
    appendLe32(out, imageBytes);
    appendLe32(out, static_cast<quint32>(pixelsPerMetre));
    appendLe32(out, static_cast<quint32>(pixelsPerMetre));
    appendLe32(out, 0); // colours used
    appendLe32(out, 0); // important colours
    // Masks for red, green, blue and alpha in a little-endian word: pixel 0xFF112233 is stored as
    // 33 22 11 FF.
    appendLe32(out, 0x00FF0000);
    appendLe32(out, 0x0000FF00);
    appendLe32(out, 0x000000FF);
    appendLe32(out, 0xFF000000);
    appendLe32(out, srgbSpace);
    out.append(36 + 12, '\0'); // end points and gamma: unused for sRGB
    appendLe32(out, imagesIntent);
    appendLe32(out, 0); // profile data
    appendLe32(out, 0); // profile size
    appendLe32(out, 0); // reserved
    return out;
}

QImage pictureOverWhite(const QImage& picture)
{
    // Whatever is transparent ends up blended over white: most formats a paste may ask for
    // have no transparency, and would show the ground black.
    QImage white(picture.size(), QImage::Format_RGB32);
    // A failed allocation gives a null image, which the callers test for.
    if (white.isNull())
        return white;
    white.fill(Qt::white);
    {
        // The inner block ends the painter before the image is returned.
        QPainter painter(&white);
        painter.drawImage(0, 0, picture, 0, 0, -1, -1, Qt::DiffuseAlphaDither);
    }
    return white;
}

QByteArray pngBytes(const QImage& image, int pixelsPerMetre)
{
    // Setting the resolution on this copy leaves the caller's image as it was.
    QImage picture = image;
    picture.setDotsPerMeterX(pixelsPerMetre);
    picture.setDotsPerMeterY(pixelsPerMetre);
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "png", -1))
        return QByteArray();
    return png;
}

} // namespace

ZvClipboard::~ZvClipboard() = default;

ZvClipboard& ZvClipboard::current()
{
    static DesktopClipboard desktop;
    return g_installed ? *g_installed : desktop;
}

void ZvClipboard::install(ZvClipboard* clipboard)
{
    g_installed = clipboard;
}

QString bitmapV5MimeType()
{
    return QStringLiteral("application/x-qt-windows-mime;value=\"DibV5\"");
}

QString pngMimeType()
{
    return QStringLiteral("image/png");
}

int clipboardPixelsPerMetre(int dotsPerInch)
{
    // The factor 39.3700787 is written as a ratio of integers. At 96 the product is
    // 37,795,275,552, beyond 32 bits, so a plain int multiplication would overflow.
    return mulDiv(dotsPerInch, 393700787, 10000000);
}

QByteArray bitmapV5Block(const QImage& picture, int dotsPerInch)
{
    if (picture.isNull())
        return QByteArray();
    const int width = picture.width();
    const int height = picture.height();
    // Widened before multiplying: 30000 × 20000 pixels need 2,400,000,000 bytes, which overflows
    // an int and is refused below before a second picture is allocated.
    const qint64 rowBytes = qint64(width) * 4;
    const qint64 imageBytes = rowBytes * height;
    if (imageBytes > qint64(std::numeric_limits<qint32>::max()) - kBitmapHeaderBytes)
        return QByteArray();

    // Also fixes the pixel format at 32 bits, which the quint32 row pointer below relies on.
    const QImage white = pictureOverWhite(picture);
    if (white.isNull())
        return QByteArray();

    QByteArray block
        = bitmapV5Header(width, height, static_cast<quint32>(imageBytes), clipboardPixelsPerMetre(dotsPerInch));
    block.resize(kBitmapHeaderBytes + imageBytes);
    char* out = block.data() + kBitmapHeaderBytes;
    for (int y = 0; y < height; ++y, out += rowBytes) {
        const auto* row = reinterpret_cast<const quint32*>(white.constScanLine(y));
        // A little-endian host already holds each pixel as B, G, R, 255, so whole rows are copied;
        // other hosts swap pixel by pixel.
        if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian)
            std::memcpy(out, row, static_cast<size_t>(rowBytes));
        else
            for (int x = 0; x < width; ++x)
                qToLittleEndian(row[x], out + 4 * x);
    }
    return block;
}

bool copyImageToClipboard(const QImage& image, int dotsPerInch)
{
    if (image.isNull() || dotsPerInch <= 0)
        return false;
    const int pixelsPerMetre = clipboardPixelsPerMetre(dotsPerInch);
    // Every format offered is the same opaque picture, so that a paste reads alike whichever
    // format the receiving program takes.
    const QImage opaque = pictureOverWhite(image);
    // Each format stands on its own: one that cannot be made is left out.
    const QByteArray bitmap = bitmapV5Block(opaque, dotsPerInch);
    // A null opaque picture leaves both arrays empty, which ends in the false return below.
    const QByteArray png = opaque.isNull() ? QByteArray() : pngBytes(opaque, pixelsPerMetre);
    if (bitmap.isEmpty() && png.isEmpty())
        return false;

    auto data = std::make_unique<QMimeData>();
    if (!bitmap.isEmpty())
        data->setData(bitmapV5MimeType(), bitmap);
    // The Qt image goes along only with a PNG, so a bitmap block alone is offered without it.
    if (!png.isEmpty()) {
        data->setData(pngMimeType(), png);
        QImage picture = opaque;
        picture.setDotsPerMeterX(pixelsPerMetre);
        picture.setDotsPerMeterY(pixelsPerMetre);
        data->setImageData(picture);
    }
    // Ownership passes with the call even if it returns false, so nothing is freed here.
    return ZvClipboard::current().setMimeData(data.release());
}
