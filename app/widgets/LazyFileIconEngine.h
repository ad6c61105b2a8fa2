#pragma once

#include <QtGui/QIcon>
#include <QtGui/QIconEngine>

// An icon read from a file the first time it is drawn, measured or asked about. Building a
// QIcon from an SVG path parses the file at once to check it; a window with dozens of tool
// bar and menu icons, most of them not on screen at its first paint, would parse them all
// before it shows. The file's own icon engine does all the work once loaded.
class LazyFileIconEngine : public QIconEngine
{
public:
    explicit LazyFileIconEngine(const QString& path);

    // The icon of the file at path, not yet read.
    static QIcon icon(const QString& path);

    bool isLoaded() const { return m_loaded; }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine* clone() const override;
    bool isNull() override;

private:
    const QIcon& loaded();

    QString m_path;
    QIcon m_icon; // empty until first used
    bool m_loaded = false;
};
