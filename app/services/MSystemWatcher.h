#pragma once

#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

class QScreen;
class QWidget;
class QWindow;

// Watches one widget and announces when its palette changes (at once, before the widget
// handles the change) or its device pixel ratio really changes (once the event loop runs
// again, so a burst of screen notices gives one announcement). Qt 6.4 sends no event for the
// ratio: the watcher follows the widget's window to its screen (QWindow::screenChanged) and
// that screen's DPI signals, and compares the ratio each time. It never owns the widget and
// does nothing once the widget is gone.
class MSystemWatcher : public QObject
{
    Q_OBJECT
public:
    MSystemWatcher(QWidget* watched, QObject* parent);

    // Compares the widget's ratio with the last one announced; a real difference announces
    // the ratio current when the event loop next runs.
    void checkDevicePixelRatio();
    // Whether two ratios differ beyond rounding.
    static bool ratiosDiffer(double a, double b);

signals:
    void paletteChanged();
    void devicePixelRatioChanged(double ratio);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followWindow();
    void followScreen(QScreen* screen);
    void announceRatio();

    QPointer<QWidget> m_watched;
    QTimer m_timer;
    QPointer<QWindow> m_window;
    QMetaObject::Connection m_screenChanged;
    QMetaObject::Connection m_logicalDpi;
    QMetaObject::Connection m_physicalDpi;
    double m_ratio = 1.0;
};
