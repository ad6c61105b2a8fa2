#pragma once

#include <QtCore/QObject>

class QWidget;

// Watches one widget and announces at once when its palette changes.
class MSystemWatcher : public QObject
{
    Q_OBJECT
public:
    MSystemWatcher(QWidget* watched, QObject* parent);

signals:
    void paletteChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_watched; // not owned
};
