#include "app/widgets/LazyFileIconEngine.h"

#include <QtCore/QFile>

LazyFileIconEngine::LazyFileIconEngine(const QString& path)
    : m_path(path)
{
}

QIcon LazyFileIconEngine::icon(const QString& path) { return QIcon(new LazyFileIconEngine(path)); }

const QIcon& LazyFileIconEngine::loaded()
{
    if (!m_loaded) {
        m_icon = QIcon(m_path);
        m_loaded = true;
    }
    return m_icon;
}

void LazyFileIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize LazyFileIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return loaded().actualSize(size, mode, state);
}

// Asked for in device pixels (a scaled request arrives here with its full size), as the
// file's own engine would be.
QPixmap LazyFileIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return loaded().pixmap(size, 1.0, mode, state);
}

QList<QSize> LazyFileIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return loaded().availableSizes(mode, state);
}

QString LazyFileIconEngine::key() const { return QStringLiteral("LazyFileIconEngine"); }

QIconEngine* LazyFileIconEngine::clone() const
{
    auto* copy = new LazyFileIconEngine(m_path);
    copy->m_icon = m_icon;
    copy->m_loaded = m_loaded;
    return copy;
}

// Buttons ask while they lay themselves out, long before they draw: until the icon is
// needed, the file's existence answers.
bool LazyFileIconEngine::isNull() { return m_loaded ? m_icon.isNull() : !QFile::exists(m_path); }
