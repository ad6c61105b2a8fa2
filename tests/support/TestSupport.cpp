#include "tests/support/TestSupport.h"

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MPrintable.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <cstring>

namespace zvtest {

Bytes& Bytes::u8(unsigned v)
{
    m_bytes.append(static_cast<char>(v & 0xFF));
    return *this;
}

Bytes& Bytes::u16(unsigned v) { return u8(v).u8(v >> 8); }
Bytes& Bytes::u32(quint32 v) { return u16(v & 0xFFFF).u16(v >> 16); }
Bytes& Bytes::u64(quint64 v) { return u32(static_cast<quint32>(v)).u32(static_cast<quint32>(v >> 32)); }

Bytes& Bytes::f64(double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    return u64(bits);
}

Bytes& Bytes::raw(const char* text)
{
    m_bytes.append(text, static_cast<qsizetype>(std::strlen(text)));
    return *this;
}

Bytes& Bytes::raw(const QByteArray& bytes)
{
    m_bytes.append(bytes);
    return *this;
}

Bytes& Bytes::hex(const char* spacedHex)
{
    m_bytes.append(QByteArray::fromHex(QByteArray(spacedHex).replace(' ', "")));
    return *this;
}

Bytes& Bytes::fill(int n, char ch)
{
    m_bytes.append(QByteArray(n, ch));
    return *this;
}

std::string toHex(const QByteArray& bytes) { return bytes.toHex(' ').toUpper().toStdString(); }

QImage drawOnSheet(MPrintable& item, const MLayoutBox& box, int margin, double scale)
{
    QImage image(int((box.width() + 2 * margin) * scale / 15), int((box.height() + 2 * margin) * scale / 15),
        QImage::Format_RGB32);
    image.fill(Qt::white);
    MDrawContext context(&image);
    context.setTwipsMapping(0, scale);
    MIntPoint pen(margin, -(box.ascent() + margin));
    MLayoutBox drawn;
    item.layout(&drawn, &context, &pen, 0);
    context.end();
    return image;
}

bool saveSheet(const QImage& image, const QString& name)
{
    return image.save(QDir(QCoreApplication::applicationDirPath()).filePath(name));
}

} // namespace zvtest
