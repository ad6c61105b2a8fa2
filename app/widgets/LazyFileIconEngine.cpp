#include "app/widgets/LazyFileIconEngine.h"

#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPalette>
#include <QtSvg/QSvgRenderer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

LazyFileIconEngine::LazyFileIconEngine(const QString& path)
    : m_path(path)
{
}

LazyFileIconEngine::~LazyFileIconEngine() = default;

QIcon LazyFileIconEngine::icon(const QString& path) { return QIcon(new LazyFileIconEngine(path)); }

QIcon LazyFileIconEngine::toolbarIcon(const char* name, bool dark)
{
    return icon(
        QStringLiteral(":/res/Toolbar/%1%2.svg").arg(QLatin1String(name), dark ? QStringLiteral(" Dark") : QString()));
}

const QSvgRenderer* LazyFileIconEngine::loaded()
{
    if (!m_loaded) {
        // A missing file is an empty icon, as it is for QIcon, without the renderer's warning.
        m_renderer = QFile::exists(m_path) ? std::make_shared<QSvgRenderer>(m_path) : std::make_shared<QSvgRenderer>();
        m_loaded = true;
    }
    return m_renderer->isValid() ? m_renderer.get() : nullptr;
}

void LazyFileIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    QSize size = rect.size();
    if (painter->device())
        size *= painter->device()->devicePixelRatio();
    painter->drawPixmap(rect, pixmap(size, mode, state));
}

QSize LazyFileIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State)
{
    const QSvgRenderer* renderer = loaded();
    if (!renderer)
        return QSize();
    QSize actual = renderer->defaultSize();
    if (!actual.isNull())
        actual.scale(size, Qt::KeepAspectRatio);
    return actual;
}

// Asked for in device pixels (a scaled request arrives here with its full size), as the
// plug-in's engine is.
QPixmap LazyFileIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    // Disabled and selected pictures are made from the palette: a new colour scheme makes
    // them anew.
    const qint64 palette = mode == QIcon::Normal ? 0 : QGuiApplication::palette().cacheKey();
    for (const Drawn& drawn : m_drawn)
        if (drawn.size == size && drawn.mode == mode && drawn.palette == palette)
            return drawn.pixmap;
    const QSize actual = actualSize(size, mode, state);
    if (actual.isEmpty())
        return QPixmap();
    QImage image(actual, QImage::Format_ARGB32_Premultiplied);
    image.fill(0x00000000);
    {
        QPainter painter(&image);
        m_renderer->render(&painter);
    }
    QPixmap result = QPixmap::fromImage(image);
    if (mode != QIcon::Normal && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QStyleOption option(0);
        option.palette = QGuiApplication::palette();
        const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, result, &option);
        if (!generated.isNull())
            result = generated;
    }
    std::erase_if(m_drawn, [&](const Drawn& drawn) { return drawn.size == size && drawn.mode == mode; });
    m_drawn.push_back({ size, mode, palette, result });
    return result;
}

QString LazyFileIconEngine::key() const { return QStringLiteral("LazyFileIconEngine"); }

QIconEngine* LazyFileIconEngine::clone() const
{
    auto* copy = new LazyFileIconEngine(m_path);
    copy->m_renderer = m_renderer;
    copy->m_loaded = m_loaded;
    return copy;
}

// Buttons ask while they lay themselves out, long before they draw: until the icon is
// needed, the file's existence answers.
bool LazyFileIconEngine::isNull() { return m_loaded ? !m_renderer->isValid() : !QFile::exists(m_path); }
