#include "app/preferences/MPreferencePageGeneral.h"

#include "app/forms/OptionsForm.h"
#include "app/online/MConfigureProxy.h"
#include "app/services/DialogSeams.h"
#include "app/forms/ZvFormDecl.h"
#include "app/services/ColorSchemeWatch.h"
#include "core/util/MGlobalObject.h"
#include "core/util/MPreferences.h"
#include "core/util/NumericUtils.h"
#include <QtWidgets/QLabel>

using namespace zvform;

namespace {

// The factors the three "lineBoldness" items stand for.
constexpr double kLineFactors[] = { 1.0, 1.4, 2.0 };

ZvNodeDecl generalPageDecl()
{
    ZvNodeDecl hline = node(ZvWidget::Line, QStringLiteral("line"));
    ZvNodeDecl hline4 = node(ZvWidget::Line, QStringLiteral("line_4"));
    ZvNodeDecl hline3 = node(ZvWidget::Line, QStringLiteral("line_3"));
    return column({
        check(QStringLiteral("printPageNumbers"), QStringLiteral("Print page numbers")),
        check(QStringLiteral("checkForUpdates"), QStringLiteral("Automatically check for updates")),
        check(QStringLiteral("showNotifications"), QStringLiteral("Show notifications from Zavo Software")),
        row({ label(QStringLiteral("colorSchemeLabel"), QStringLiteral("Color scheme:")),
            combo(QStringLiteral("colorSchemeCombo"),
                { QStringLiteral("Auto (system)"), QStringLiteral("Light"), QStringLiteral("Dark") }),
            stretch() }),
        hline,
        column({ label(QStringLiteral("label"), QStringLiteral("When merging two assignments together")),
            row({ fixedSpace(15, 20),
                combo(QStringLiteral("mergeMethodCombo"),
                    { QStringLiteral("Put similar questions together"),
                        QStringLiteral("Just put one assignment after the other"),
                        QStringLiteral("Ask me what to do") }),
                stretch() }) }),
        hline4,
        label(QStringLiteral("lineBoldnessLabel"),
            QStringLiteral("Thickness and darkness of lines in diagrams and graphs:")),
        row({ column({ combo(QStringLiteral("lineBoldness"),
                           { QStringLiteral("Normal"), QStringLiteral("Bolder"), QStringLiteral("Boldest") }),
                  stretch() }),
            fixedSpace(13, 20), stretch() }),
        hline3,
        label(QStringLiteral("networkSettingsLabel"), QStringLiteral("Network settings:")),
        label(QStringLiteral("proxySettings"), QStringLiteral("<a href=\"1\">Configure proxy</a>")),
        stretch(),
    });
}

} // namespace

MPreferencePageGeneral::MPreferencePageGeneral(MPreferences* workingCopy, QWidget* parent)
    : MPreferencePage(workingCopy, parent), m_form(std::make_unique<OptionsForm>())
{
    buildPageForm(*m_form, QStringLiteral("MPreferencePageGeneral"), QStringLiteral("Form"), generalPageDecl());
    m_form->node(QStringLiteral("colorSchemeCombo"))->setAccessibleName(QStringLiteral("Color scheme"));
    const QString mergeName = QStringLiteral("When merging two assignments together");
    m_form->node(QStringLiteral("mergeMethodCombo"))->setAccessibleName(mergeName);
    const QString boldnessName = QStringLiteral("Thickness and darkness of lines in diagrams and graphs");
    m_form->node(QStringLiteral("lineBoldnessLabel"))->setAccessibleName(boldnessName);
    m_form->node(QStringLiteral("lineBoldness"))->setAccessibleName(boldnessName);
    // The check box still follows the working copy, but the user cannot change it here.
    m_form->node(QStringLiteral("showNotifications"))->setVisible(false);
    if (QWidget* link = m_form->node(QStringLiteral("proxySettings"))->boundWidget()) {
        link->setFocusPolicy(Qt::StrongFocus);
        link->setProperty("wordWrap", false);
    }
    if (QWidget* label = m_form->node(QStringLiteral("lineBoldnessLabel"))->boundWidget())
        label->setProperty("wordWrap", true);
    updateWidgets();
    if (ZQt::ColorSchemeNotifier* notifier = ZQt::ColorSchemeNotifier::instance())
        connect(notifier, &ZQt::ColorSchemeNotifier::colorSchemeChanged, this, &MPreferencePageGeneral::updateColors);
}

void MPreferencePageGeneral::updateColors(ZQt::ColorScheme)
{
    refreshLabelText(qobject_cast<QLabel*>(m_form->node(QStringLiteral("proxySettings"))->boundWidget()));
}

MPreferencePageGeneral::~MPreferencePageGeneral() = default;

void MPreferencePageGeneral::updateWidgets()
{
    ZvWidget* scheme = m_form->node(QStringLiteral("colorSchemeCombo"));
    if (!theGlobalObject.isWindows11Style()) {
        // Only that style draws a dark scheme: the choice is shown as "Light" and locked.
        scheme->setCurrentIndex(1);
        scheme->setEnabled(false);
        m_form->node(QStringLiteral("colorSchemeLabel"))->setEnabled(false);
    } else {
        const int choice = m_prefs->ColorScheme;
        scheme->setCurrentIndex(choice == 1 || choice == 2 ? choice : 0);
    }
    m_form->node(QStringLiteral("printPageNumbers"))->setChecked(m_prefs->PageNum != 0);
    m_form->node(QStringLiteral("checkForUpdates"))->setChecked(m_prefs->AutoCheckForUpdates != 0);
    m_form->node(QStringLiteral("showNotifications"))->setChecked(m_prefs->ShowNotifications != 0);
    const double factor = m_prefs->LineThickness;
    for (int i = 0; i < 3; ++i)
        if (nearlyEqual(factor, kLineFactors[i], 4))
            m_form->node(QStringLiteral("lineBoldness"))->setCurrentIndex(i);
    const int merge = m_prefs->MergeMethod;
    if (merge >= 0 && merge <= 2)
        m_form->node(QStringLiteral("mergeMethodCombo"))->setCurrentIndex(merge);
}

void MPreferencePageGeneral::restoreDefaults()
{
    MPreferences defaults;
    defaults.setDefaults();
    m_prefs->ColorScheme = defaults.ColorScheme.load();
    m_prefs->PageNum = defaults.PageNum.load();
    m_prefs->AutoCheckForUpdates = defaults.AutoCheckForUpdates.load();
    m_prefs->ShowNotifications = defaults.ShowNotifications.load();
    m_prefs->LineThickness = defaults.LineThickness.load();
    m_prefs->MergeMethod = defaults.MergeMethod.load();
    updateWidgets();
}

void MPreferencePageGeneral::on_colorSchemeCombo_currentIndexChanged(int index)
{
    m_prefs->ColorScheme = (index == 1 || index == 2) ? index : 0;
    theGlobalObject.applyColorScheme(m_prefs->ColorScheme);
}

void MPreferencePageGeneral::on_printPageNumbers_clicked(bool checked) { m_prefs->PageNum = checked ? 1 : 0; }

void MPreferencePageGeneral::on_checkForUpdates_clicked(bool checked)
{
    m_prefs->AutoCheckForUpdates = checked ? 1 : 0;
}

void MPreferencePageGeneral::on_lineBoldness_currentIndexChanged(int index)
{
    if (index >= 0 && index <= 2)
        m_prefs->LineThickness = kLineFactors[index];
}

void MPreferencePageGeneral::on_mergeMethodCombo_currentIndexChanged(int index)
{
    if (index >= 0 && index <= 2)
        m_prefs->MergeMethod = index;
}

void MPreferencePageGeneral::on_showNotifications_clicked(bool checked)
{
    m_prefs->ShowNotifications = checked ? 1 : 0;
}

void MPreferencePageGeneral::on_proxySettings_linkActivated(const QString&)
{
    MConfigureProxy dialog(this);
    DialogSeams::exec(&dialog);
}

void MPreferencePageGeneral::formWidgetChanged(ZvWidget* node, int)
{
    const QString& name = node->objectName();
    if (name == QLatin1String("printPageNumbers"))
        on_printPageNumbers_clicked(node->isChecked());
    else if (name == QLatin1String("checkForUpdates"))
        on_checkForUpdates_clicked(node->isChecked());
    else if (name == QLatin1String("showNotifications"))
        on_showNotifications_clicked(node->isChecked());
    else if (name == QLatin1String("colorSchemeCombo"))
        on_colorSchemeCombo_currentIndexChanged(node->currentIndex());
    else if (name == QLatin1String("mergeMethodCombo"))
        on_mergeMethodCombo_currentIndexChanged(node->currentIndex());
    else if (name == QLatin1String("lineBoldness"))
        on_lineBoldness_currentIndexChanged(node->currentIndex());
}
