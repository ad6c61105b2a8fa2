#pragma once

#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>

class QScreen;
class QWidget;
class QWindow;

// Watches one widget and announces at once when its palette or its device pixel ratio
// changes. Qt 6.4 sends no event for the ratio: the watcher follows the widget's window to
// its screen (QWindow::screenChanged) and that screen's DPI signals, and compares the ratio
// each time.
class MSystemWatcher : public QObject
{
    Q_OBJECT
public:
    MSystemWatcher(QWidget* watched, QObject* parent);

    // Compares the widget's ratio with the last one seen and announces a difference.
    void checkDevicePixelRatio();

signals:
    void paletteChanged();
    void devicePixelRatioChanged(double ratio);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followWindow();
    void followScreen(QScreen* screen);

    QWidget* m_watched; // not owned
    QPointer<QWindow> m_window;
    QMetaObject::Connection m_screenChanged;
    QMetaObject::Connection m_logicalDpi;
    QMetaObject::Connection m_physicalDpi;
    double m_ratio = 1.0;
};
