#include "app/widgets/MDarkableWizard.h"

#include "app/services/ColorSchemeWatch.h"
#include "app/services/WindowCaptionTheme.h"
#include "core/util/MGlobalObject.h"
#include "core/util/ZQtColorScheme.h"

namespace {

// The light scheme's wizard style: the system look where the platform has it. Elsewhere Qt
// has no such style, and the classic one stands in.
#ifdef Q_OS_WIN
constexpr QWizard::WizardStyle kLightWizardStyle = QWizard::AeroStyle;
#else
constexpr QWizard::WizardStyle kLightWizardStyle = QWizard::ClassicStyle;
#endif

} // namespace

MDarkableWizard::MDarkableWizard(QWidget* parent)
    : QWizard(parent)
    , m_watcher(this, this)
{
    // Both run after the event that announced them: a style sheet changed inside a palette
    // event leaves the style sheet style polishing widgets with rules it has dropped. The
    // scheme notice also comes when the wizard's own style sheet keeps its palette fixed.
    const auto unforced = static_cast<void (MDarkableWizard::*)()>(&MDarkableWizard::setColors);
    connect(&m_watcher, &MSystemWatcher::paletteChanged, this, unforced, Qt::QueuedConnection);
    if (ZQt::ColorSchemeNotifier* notifier = ZQt::ColorSchemeNotifier::instance())
        connect(notifier, &ZQt::ColorSchemeNotifier::colorSchemeChanged, this, unforced, Qt::QueuedConnection);
}

MDarkableWizard::~MDarkableWizard() = default;

void MDarkableWizard::setColors(bool force)
{
    const bool dark = theGlobalObject.isDarkScheme();
    if (!force && dark == m_lastDark)
        return;
    m_lastDark = dark;
    if (dark) {
        setWizardStyle(QWizard::ModernStyle);
        setStyleSheet(QStringLiteral("\n    QWizard > * {\n        background: palette(Window);\n    }\n"));
        if (!force)
            applyWindowCaptionTheme(winId(), true);
    } else {
        setWizardStyle(kLightWizardStyle);
        setStyleSheet(QString());
    }
    // Link labels keep the colour they were laid out with until their text is set again.
    refreshLinkLabels(this);
}
