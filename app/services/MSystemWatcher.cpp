#include "app/services/MSystemWatcher.h"

#include <QtCore/QEvent>
#include <QtWidgets/QWidget>

MSystemWatcher::MSystemWatcher(QWidget* watched, QObject* parent)
    : QObject(parent)
    , m_watched(watched)
{
    if (m_watched)
        m_watched->installEventFilter(this);
}

bool MSystemWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watched && event->type() == QEvent::PaletteChange)
        emit paletteChanged();
    return QObject::eventFilter(watched, event);
}
