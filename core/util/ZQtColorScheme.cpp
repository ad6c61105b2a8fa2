/*
 * Derives light or dark from the palette and signals changes: an event filter on the application
 * leads to update(), which compares the new scheme with the stored one.
 */
#include "core/util/ZQtColorScheme.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>

namespace ZQt {

// Lightness runs from 0 to 255; 128 already counts as light, and Unknown is never returned.
ColorScheme colorSchemeOf(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < 128 ? ColorScheme::Dark : ColorScheme::Light;
}

ColorSchemeNotifier* ColorSchemeNotifier::instance()
{
    // Guarded: the application object deletes its children when it goes, and a test
    // program may build another one.
    static QPointer<ColorSchemeNotifier> notifier;
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!notifier && application)
        notifier = new ColorSchemeNotifier(application);
    return notifier;
}

ColorSchemeNotifier::ColorSchemeNotifier(QObject* application)
    : QObject(application)
    , m_scheme(colorSchemeOf(QGuiApplication::palette()))
{
    application->installEventFilter(this);
}

bool ColorSchemeNotifier::eventFilter(QObject* watched, QEvent* event)
{
    // A filter on the application object sees the events of other objects too, hence the test of
    // watched.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange)
        update();
    return QObject::eventFilter(watched, event);
}

void ColorSchemeNotifier::update()
{
    const ColorScheme scheme = colorSchemeOf(QGuiApplication::palette());
    if (scheme == m_scheme)
        return;
    // Stored before the signal, so a slot that asks colorScheme() gets the new value.
    m_scheme = scheme;
    emit colorSchemeChanged(scheme);
}

} // namespace ZQt
