/*
 * Edits the general preferences and shows a small sample graph drawn with the chosen line
 * thickness. Handlers write to the working copy, and updateWidgets shows that copy again after
 * construction and after a return to the defaults. The colour scheme goes further than the others:
 * choosing one also applies it to the running program at once. The sample is built anew whenever
 * the thickness is picked or the scheme changes, since its widths and colours are fixed while it
 * is being made.
 */
#include "app/preferences/MPreferencePageGeneral.h"

#include "app/forms/OptionsForm.h"
#include "app/online/net/MConfigureProxy.h"
#include "app/services/DialogSeams.h"
#include "app/forms/ZvFormDecl.h"
#include "app/services/ColorSchemeWatch.h"
#include "app/widgets/MPrintableWidget.h"
#include "graphs/MGeometryGraph.h"
#include "math/tree/MExpression.h"
#include "core/util/MGlobalObject.h"
#include "core/util/MPreferences.h"
#include "core/util/NumericUtils.h"
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>

using namespace zvform;

namespace {

// The factors the three "lineBoldness" items stand for.
constexpr double kLineFactors[] = { 1.0, 1.4, 2.0 };

// The item orders are tied to stored values: the scheme and merge combos store their index, and a
// lineBoldness index selects an entry of kLineFactors.
ZvNodeDecl generalPageDecl()
{
    ZvNodeDecl hline = node(ZvWidget::Line, QStringLiteral("line"));
    ZvNodeDecl hline4 = node(ZvWidget::Line, QStringLiteral("line_4"));
    ZvNodeDecl hline3 = node(ZvWidget::Line, QStringLiteral("line_3"));
    // The row around lineBoldness must keep its order of column, fixed space and stretch, because
    // placePreview counts positions in it.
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
    // No widget is bound when widgets are suppressed, so the link can be adjusted only if it
    // exists.
    if (QWidget* link = m_form->node(QStringLiteral("proxySettings"))->boundWidget()) {
        // A label does not normally take the focus; this lets the keyboard reach the link.
        link->setFocusPolicy(Qt::StrongFocus);
        link->setProperty("wordWrap", false);
    }
    if (QWidget* label = m_form->node(QStringLiteral("lineBoldnessLabel"))->boundWidget())
        label->setProperty("wordWrap", true);
    // The preview has to be in place before updateWidgets, which ends by drawing it.
    placePreview();
    updateWidgets();
    if (ZQt::ColorSchemeNotifier* notifier = ZQt::ColorSchemeNotifier::instance())
        connect(notifier, &ZQt::ColorSchemeNotifier::colorSchemeChanged, this, &MPreferencePageGeneral::updateColors);
}

void MPreferencePageGeneral::updateColors(ZQt::ColorScheme)
{
    // Without a bound widget the cast gives null, which is what refreshLabelText then receives.
    refreshLabelText(qobject_cast<QLabel*>(m_form->node(QStringLiteral("proxySettings"))->boundWidget()));
    // The graph's colours are chosen while it is built, so a new scheme needs a new graph.
    updatePreview();
}

// The preview stands in the line-boldness row, after the gap left for it, and takes the
// row's stretch away from the spacer that follows.
void MPreferencePageGeneral::placePreview()
{
    // An existing child of this name is used again, so a repeated call does not add a second
    // preview.
    m_preview = findChild<MPrintableWidget*>(QStringLiteral("diagramPreview"));
    if (!m_preview) {
        m_preview = new MPrintableWidget(this);
        m_preview->setObjectName(QStringLiteral("diagramPreview"));
        m_preview->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        QWidget* combo = m_form->node(QStringLiteral("lineBoldness"))->boundWidget();
        const QList<QBoxLayout*> layouts = findChildren<QBoxLayout*>();
        // Looks for the layout that holds the combo directly and whose parent is itself a box
        // layout, which is the row. When none fits, the preview stays a child of the page without
        // a place in a layout.
        for (QBoxLayout* column : layouts) {
            auto* row = qobject_cast<QBoxLayout*>(column->parent());
            if (!combo || column->indexOf(combo) < 0 || !row)
                continue;
            // In the row the column is item 0, the gap 1 and the stretch 2, so the preview goes in
            // at 0 + 2, between the gap and the stretch.
            row->insertWidget(row->indexOf(column) + 2, m_preview);
            break;
        }
    }
    m_preview->setMargin(10);
    m_preview->setLightMode(0);
}

void MPreferencePageGeneral::updatePreview()
{
    if (!m_preview)
        return;
    const double global = theGlobalObject.preferences.LineThickness;
    // The scale is relative to the thickness in the global preferences, not the chosen factor
    // itself. With 1.4 there and 2.0 chosen, the widths grow by 2.0 / 1.4, about 1.43; equal
    // values give 1. A global value of 0 or less also gives 1, which avoids dividing by zero.
    const double ratio = global > 0 ? m_prefs->LineThickness / global : 1.0;
    auto graph = std::make_unique<MGeometryGraph>(-8, 8, 0, 8, 5760, 2880, 0, 1, 1, 0, CString(), 1, 1, 0);
    graph->plotFunction(MExpression("e^(2/(1+xx))"), 43520, 16711680, 1, 1, 1, 1, 0.01, nullptr);
    graph->alignCorner(4);
    graph->scaleLineWidths(ratio);
    if (theGlobalObject.isDarkScheme()) {
        // The grey goes over the whole graph, axes and curve included, so it must come first; the
        // axes and the curve are given their own colours afterwards.
        MShape::setColorRecursive(graph.get(), 0x9B9B9B, nullptr, 1);
        // The axes are looked for only in the first two places, x then y. The name check keeps
        // some other element there from turning white.
        for (int i = 0; i < 2; ++i) {
            MGeometryElement* axis = graph->elementAt(i);
            if (axis && axis->name.Find(i == 0 ? "X-Axis" : "Y-Axis") >= 0)
                MShape::setColorRecursive(axis, 0xFFFFFF, nullptr, 1);
        }
        if (MGeometryElement* curve = MShape::findElement(graph.get(), CString("Curve"), 1))
            MShape::setColorRecursive(curve, 43520, nullptr, 1);
    }
    // release() gives up the page's ownership, leaving the graph to the preview widget.
    m_preview->setGeometryElement(graph.release());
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
        // Any stored value but 1 or 2 is shown as "Auto (system)".
        scheme->setCurrentIndex(choice == 1 || choice == 2 ? choice : 0);
    }
    m_form->node(QStringLiteral("printPageNumbers"))->setChecked(m_prefs->PageNum != 0);
    m_form->node(QStringLiteral("checkForUpdates"))->setChecked(m_prefs->AutoCheckForUpdates != 0);
    m_form->node(QStringLiteral("showNotifications"))->setChecked(m_prefs->ShowNotifications != 0);
    const double factor = m_prefs->LineThickness;
    // Compared with a tolerance because the factors are doubles. A thickness that matches none of
    // the three leaves the combo on its present item and is itself kept.
    for (int i = 0; i < 3; ++i)
        if (nearlyEqual(factor, kLineFactors[i], 4))
            m_form->node(QStringLiteral("lineBoldness"))->setCurrentIndex(i);
    const int merge = m_prefs->MergeMethod;
    // A value outside the list is not shown, and the combo keeps its item.
    if (merge >= 0 && merge <= 2)
        m_form->node(QStringLiteral("mergeMethodCombo"))->setCurrentIndex(merge);
    // Drawn explicitly, because a combo whose index stays the same does not report a change.
    updatePreview();
}

void MPreferencePageGeneral::restoreDefaults()
{
    // Only this page's fields are copied from the defaults; the refresh at the end also redraws
    // the sample with the default thickness.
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
    // An index of -1, meaning no selection, becomes 0, the automatic scheme.
    m_prefs->ColorScheme = (index == 1 || index == 2) ? index : 0;
    // Takes effect before the dialog is accepted, so the user sees the scheme while choosing.
    theGlobalObject.applyColorScheme(m_prefs->ColorScheme);
}

void MPreferencePageGeneral::on_printPageNumbers_clicked(bool checked) { m_prefs->PageNum = checked ? 1 : 0; }

void MPreferencePageGeneral::on_checkForUpdates_clicked(bool checked)
{
    m_prefs->AutoCheckForUpdates = checked ? 1 : 0;
}

void MPreferencePageGeneral::on_lineBoldness_currentIndexChanged(int index)
{
    // An index outside the list keeps the old thickness, and the check also protects the array
    // access.
    if (index >= 0 && index <= 2)
        m_prefs->LineThickness = kLineFactors[index];
    updatePreview();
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
    // The link's target is only a placeholder that makes the text clickable, so it is ignored. The
    // proxy dialog is not handed the working copy; it gets the page as its parent.
    MConfigureProxy dialog(this);
    DialogSeams::exec(&dialog);
}

void MPreferencePageGeneral::formWidgetChanged(ZvWidget* node, int)
{
    // Each branch passes on the node's new state, not the index argument. The proxy link has no
    // branch, as it opens its dialog only through the linkActivated slot.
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
