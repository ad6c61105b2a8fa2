#include "core/export/ZvClipboard.h"

#include "core/util/NumericUtils.h"
#include <QtCore/QBuffer>
#include <QtCore/QMimeData>
#include <QtCore/QtEndian>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <memory>

namespace {

class DesktopClipboard : public ZvClipboard
{
public:
    bool setMimeData(QMimeData* data) override
    {
        std::unique_ptr<QMimeData> owned(data);
        QClipboard* clipboard
            = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
        if (!clipboard)
            return false;
        clipboard->setMimeData(owned.release());
        return true;
    }
};

ZvClipboard* g_installed = nullptr;

int dotsPerMetre(int dotsPerInch)
{
    return roundToInt(dotsPerInch * 10000.0 / 254.0);
}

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

QByteArray bitmapV5Header(int width, int height, int dotsPerInch)
{
    constexpr quint32 headerSize = 124;
    constexpr quint32 bitFields = 3;
    constexpr quint32 srgbSpace = 0x73524742; // 'sRGB'
    constexpr quint32 imagesIntent = 4;

    const qint64 imageBytes = qint64(width) * qint64(height) * 4;
    QByteArray out;
    out.reserve(headerSize);
    appendLe32(out, headerSize);
    appendLe32(out, static_cast<quint32>(width));
    appendLe32(out, static_cast<quint32>(height));
    appendLe16(out, 1); // planes
    appendLe16(out, 32); // bits per pixel
    appendLe32(out, bitFields);
    // 0 stands for "work it out", which every reader does for a size that does not fit.
    appendLe32(out, imageBytes > 0 && imageBytes <= 0xFFFFFFFFLL ? static_cast<quint32>(imageBytes) : 0);
    appendLe32(out, static_cast<quint32>(dotsPerMetre(dotsPerInch)));
    appendLe32(out, static_cast<quint32>(dotsPerMetre(dotsPerInch)));
    appendLe32(out, 0); // colours used
    appendLe32(out, 0); // important colours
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

bool copyImageToClipboard(const QImage& image, int dotsPerInch)
{
    if (image.isNull() || dotsPerInch <= 0)
        return false;
    QImage picture = image;
    picture.setDotsPerMeterX(dotsPerMetre(dotsPerInch));
    picture.setDotsPerMeterY(dotsPerMetre(dotsPerInch));

    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG"))
        return false;
    auto data = std::make_unique<QMimeData>();
    data->setData(QStringLiteral("image/png"), png);
    data->setImageData(picture);
    return ZvClipboard::current().setMimeData(data.release());
}
