/*
 * Keeps an open widget's link labels and tool-button accents current: a scheme notice sets the
 * labels' text again, and on the Windows 11 style a palette notice from an MSystemWatcher applies
 * the accent again.
 */
#include "app/services/ColorSchemeWatch.h"

#include "app/services/AppServices.h"
#include "app/services/MSystemWatcher.h"
#include "core/util/MGlobalObject.h"
#include <QtWidgets/QLabel>

void refreshLabelText(QLabel* label)
{
    if (!label)
        return;
    const QString text = label->text();
    // QLabel::setText returns early when the text is unchanged, so the label is emptied first to
    // force a new layout.
    label->clear();
    label->setText(text);
}

void refreshLinkLabels(QWidget* widget)
{
    if (!widget)
        return;
    for (QLabel* label : widget->findChildren<QLabel*>())
        if (label->text().contains(QLatin1String("<a")))
            refreshLabelText(label);
}

void watchColorScheme(QWidget* widget)
{
    if (!widget)
        return;
    if (ZQt::ColorSchemeNotifier* notifier = ZQt::ColorSchemeNotifier::instance())
        QObject::connect(notifier, &ZQt::ColorSchemeNotifier::colorSchemeChanged, widget,
            [widget] { refreshLinkLabels(widget); });
    if (!theGlobalObject.isWindows11Style())
        return;
    applyToolButtonAccent(widget);
    // The widget is also the parent, so the watcher is deleted with it.
    auto* watcher = new MSystemWatcher(widget, widget);
    QObject::connect(watcher, &MSystemWatcher::paletteChanged, widget, [widget] { applyToolButtonAccent(widget); });
}
