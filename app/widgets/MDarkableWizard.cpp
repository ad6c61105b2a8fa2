#include "app/widgets/MDarkableWizard.h"

#include "app/services/ColorSchemeWatch.h"
#include "core/util/MGlobalObject.h"

MDarkableWizard::MDarkableWizard(QWidget* parent)
    : QWizard(parent, Qt::WindowFlags())
    , m_watcher(this, this)
{
    connect(&m_watcher, &MSystemWatcher::paletteChanged, this, qOverload<>(&MDarkableWizard::setColors));
}

void MDarkableWizard::setColors(bool force)
{
    const bool dark = theGlobalObject.isDarkScheme();
    if (!force && dark == m_lastDark)
        return;
    m_lastDark = dark;
    // The window caption keeps the system's theme on this platform, so only the pages change.
    if (dark) {
        setWizardStyle(QWizard::ModernStyle);
        setStyleSheet(QStringLiteral("\n    QWizard > * {\n        background: palette(Window);\n    }\n"));
    } else {
        setWizardStyle(QWizard::AeroStyle);
        setStyleSheet(QString());
    }
    refreshLinkLabels(this);
}
