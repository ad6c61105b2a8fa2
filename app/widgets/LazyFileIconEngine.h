#pragma once

#include <QtGui/QIcon>
#include <QtGui/QIconEngine>
#include <QtGui/QPixmap>
#include <memory>
#include <vector>

class QSvgRenderer;

// An SVG icon read from its file the first time it is drawn, measured or asked about, and
// parsed once. A QIcon built from an SVG path parses the file at once to check it, and again
// for every size and mode it draws; a window with dozens of tool bar and menu icons, most of
// them disabled at first, would parse each several times before it shows. The pixmaps are
// the ones the SVG icon plug-in draws: the picture scaled into the size asked for, other
// modes made from it by the style.
class LazyFileIconEngine : public QIconEngine
{
public:
    explicit LazyFileIconEngine(const QString& path);
    ~LazyFileIconEngine() override;

    // The icon of the file at path, not yet read.
    static QIcon icon(const QString& path);
    // The tool bar icon of that name, drawn for the dark scheme when dark (light ink).
    static QIcon toolbarIcon(const char* name, bool dark);

    bool isLoaded() const { return m_loaded; }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine* clone() const override;
    bool isNull() override;

private:
    struct Drawn
    {
        QSize size;
        QIcon::Mode mode;
        qint64 palette; // the application palette a mode other than Normal was made with
        QPixmap pixmap;
    };

    const QSvgRenderer* loaded();

    QString m_path;
    std::shared_ptr<QSvgRenderer> m_renderer; // shared with copies; empty until first used
    std::vector<Drawn> m_drawn;               // the pixmaps asked for so far
    bool m_loaded = false;
};
