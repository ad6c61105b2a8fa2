/*
 * Builds the default-heading page from a declared form and keeps its controls in step with the
 * working copy of the preferences. A changed control arrives at formWidgetChanged, which picks a
 * handler by the control's object name, and the handler writes straight into the working copy.
 * updateWidgets carries values the other way, once at construction and again after a restore. The
 * name, date, period and additional lines each tie a check box to a label field until that box is
 * clicked. Object names in the declaration, the lookups and the dispatch tables therefore have to
 * agree.
 */
#include "app/preferences/MPreferencePageHeading.h"

#include "app/forms/OptionsForm.h"
#include "app/forms/ZvFormDecl.h"
#include "core/util/MPreferences.h"

using namespace zvform;

namespace {

ZvNodeDecl grid(QList<ZvNodeDecl> cells) { return node(ZvWidget::GridLayout, {}, {}, std::move(cells)); }

// The field named subtitleLineEdit is shown first, as title 1, and titleLineEdit second, as title
// 2. In the check box texts a doubled ampersand is Qt's way of writing one literal ampersand; a
// single one would mark a keyboard shortcut.
ZvNodeDecl headingPageDecl()
{
    return column({
        grid({ label(QStringLiteral("label"), QStringLiteral("Default title 1:")),
            lineEdit(QStringLiteral("subtitleLineEdit")), label(QStringLiteral("label_2"), QStringLiteral("Default title 2:")),
            lineEdit(QStringLiteral("titleLineEdit")) }),
        fixedSpace(20, 12),
        grid({ check(QStringLiteral("showNameLine"), QStringLiteral("Show name line && label it")),
            lineEdit(QStringLiteral("nameLineEdit")),
            check(QStringLiteral("showDateLine"), QStringLiteral("Show date line && label it")),
            lineEdit(QStringLiteral("dateLineEdit")),
            check(QStringLiteral("showPeriodLine"), QStringLiteral("Show period line && label it")),
            lineEdit(QStringLiteral("periodLineEdit")),
            check(QStringLiteral("showAdditionalLine"), QStringLiteral("Show additional field && label it")),
            lineEdit(QStringLiteral("additionalLineEdit")),
            check(QStringLiteral("showVersionNumber"), QStringLiteral("Print the version number")) }),
        stretch(),
    });
}

// Reverses the toUtf8 conversion done by the edit handlers, so text outside ASCII survives being
// kept in a CString.
QString fromUtf8(const CString& text) { return QString::fromUtf8(text.data()); }

} // namespace

MPreferencePageHeading::MPreferencePageHeading(MPreferences* workingCopy, QWidget* parent)
    : MPreferencePage(workingCopy, parent), m_form(std::make_unique<OptionsForm>())
{
    // Has to come before any lookup by name, because the nodes that m_form hands out are declared
    // here.
    buildPageForm(
        *m_form, QStringLiteral("MPreferencePageHeading"), QStringLiteral("Default Heading"), headingPageDecl());
    // The last four fields sit beside a check box and have no label node of their own, so
    // assistive tools get a name for them from this table.
    const std::pair<const char*, const char*> accessible[] = {
        { "subtitleLineEdit", "Default title 1" },
        { "titleLineEdit", "Default title 2" },
        { "nameLineEdit", "Name line label" },
        { "dateLineEdit", "Date line label" },
        { "periodLineEdit", "Period line label" },
        { "additionalLineEdit", "Additional field label" },
    };
    for (const auto& [name, text] : accessible)
        m_form->node(QLatin1String(name))->setAccessibleName(QLatin1String(text));
    updateWidgets();
}

MPreferencePageHeading::~MPreferencePageHeading() = default;

// Copies from the working copy to the controls and leaves the SetByHand marks alone. The flags are
// integers, and any value but zero ticks the box. A label is filled in even when its line is
// switched off, so the text is still there when the line is switched on again.
void MPreferencePageHeading::updateWidgets()
{
    m_form->node(QStringLiteral("showNameLine"))->setChecked(m_prefs->NameLine != 0);
    m_form->node(QStringLiteral("showDateLine"))->setChecked(m_prefs->DateLine != 0);
    m_form->node(QStringLiteral("showPeriodLine"))->setChecked(m_prefs->PeriodLine != 0);
    m_form->node(QStringLiteral("showAdditionalLine"))->setChecked(m_prefs->AdditionalLine != 0);
    m_form->node(QStringLiteral("showVersionNumber"))->setChecked(m_prefs->Version != 0);
    m_form->node(QStringLiteral("subtitleLineEdit"))->setText(fromUtf8(m_prefs->Subtitle));
    m_form->node(QStringLiteral("titleLineEdit"))->setText(fromUtf8(m_prefs->Title));
    m_form->node(QStringLiteral("nameLineEdit"))->setText(fromUtf8(m_prefs->NameLineLabel));
    m_form->node(QStringLiteral("dateLineEdit"))->setText(fromUtf8(m_prefs->DateLineLabel));
    m_form->node(QStringLiteral("periodLineEdit"))->setText(fromUtf8(m_prefs->PeriodLineLabel));
    m_form->node(QStringLiteral("additionalLineEdit"))->setText(fromUtf8(m_prefs->AdditionalLineLabel));
}

// Takes the defaults from a temporary object and copies over just the fields this page edits, so
// settings that belong to other pages keep their working values. The SetByHand marks are not
// reset: a box clicked before the restore still does not follow later typing.
void MPreferencePageHeading::restoreDefaults()
{
    MPreferences defaults;
    defaults.setDefaults();
    // load() takes the plain number out of the atomic field, which is then stored in the working
    // copy's own atomic.
    m_prefs->NameLine = defaults.NameLine.load();
    m_prefs->DateLine = defaults.DateLine.load();
    m_prefs->PeriodLine = defaults.PeriodLine.load();
    m_prefs->AdditionalLine = defaults.AdditionalLine.load();
    m_prefs->Version = defaults.Version.load();
    m_prefs->Subtitle = defaults.Subtitle;
    m_prefs->Title = defaults.Title;
    m_prefs->NameLineLabel = defaults.NameLineLabel;
    m_prefs->DateLineLabel = defaults.DateLineLabel;
    m_prefs->PeriodLineLabel = defaults.PeriodLineLabel;
    m_prefs->AdditionalLineLabel = defaults.AdditionalLineLabel;
    updateWidgets();
}

// Serves all four labelled lines through references to their fields. Typing "N" into an empty
// label whose box was never clicked stores "N", sets the flag to 1 and ticks the box; deleting it
// again gives 0 and an empty box. Once the box has been clicked, both edits change the label
// alone.
void MPreferencePageHeading::labelEdited(
    const QString& text, CString& label, RelaxedAtomic<int>& shown, bool setByHand, const QString& boxName)
{
    // Stored ahead of the early return, because the label must be kept whether or not the box
    // still follows the typing.
    label = CString(text.toUtf8().constData());
    if (setByHand)
        return;
    // Only the length counts: a single space is not empty, so it switches the line on.
    shown = text.isEmpty() ? 0 : 1;
    m_form->node(boxName)->setChecked(!text.isEmpty());
}

// Ticking and clearing both count as a decision by hand. From then on labelEdited leaves this flag
// and box alone for as long as the page object lives, since nothing sets the mark back to false.
void MPreferencePageHeading::on_showNameLine_clicked(bool checked)
{
    m_prefs->NameLine = checked ? 1 : 0;
    nameLineSetByHand = true;
}

void MPreferencePageHeading::on_showDateLine_clicked(bool checked)
{
    m_prefs->DateLine = checked ? 1 : 0;
    dateLineSetByHand = true;
}

void MPreferencePageHeading::on_showPeriodLine_clicked(bool checked)
{
    m_prefs->PeriodLine = checked ? 1 : 0;
    periodLineSetByHand = true;
}

void MPreferencePageHeading::on_showAdditionalLine_clicked(bool checked)
{
    m_prefs->AdditionalLine = checked ? 1 : 0;
    additionalLineSetByHand = true;
}

// The version number has no label to follow, so there is no mark to set here.
void MPreferencePageHeading::on_showVersionNumber_clicked(bool checked) { m_prefs->Version = checked ? 1 : 0; }

// The two titles have no check box; an emptied field is simply stored as an empty string.
void MPreferencePageHeading::on_subtitleLineEdit_textEdited(const QString& subtitle)
{
    m_prefs->Subtitle = CString(subtitle.toUtf8().constData());
}

void MPreferencePageHeading::on_titleLineEdit_textEdited(const QString& title)
{
    m_prefs->Title = CString(title.toUtf8().constData());
}

// The label, flag, mark and box name passed here must all belong to the same line, otherwise
// typing in one label would switch another line.
void MPreferencePageHeading::on_nameLineEdit_textEdited(const QString& name)
{
    labelEdited(name, m_prefs->NameLineLabel, m_prefs->NameLine, nameLineSetByHand, QStringLiteral("showNameLine"));
}

void MPreferencePageHeading::on_dateLineEdit_textEdited(const QString& date)
{
    labelEdited(date, m_prefs->DateLineLabel, m_prefs->DateLine, dateLineSetByHand, QStringLiteral("showDateLine"));
}

void MPreferencePageHeading::on_periodLineEdit_textEdited(const QString& period)
{
    labelEdited(period, m_prefs->PeriodLineLabel, m_prefs->PeriodLine, periodLineSetByHand,
        QStringLiteral("showPeriodLine"));
}

void MPreferencePageHeading::on_additionalLineEdit_textEdited(const QString& additional)
{
    labelEdited(additional, m_prefs->AdditionalLineLabel, m_prefs->AdditionalLine, additionalLineSetByHand,
        QStringLiteral("showAdditionalLine"));
}

// Finds the handler by object name and passes it the control's present state; the index argument
// is not needed. A control in neither table is ignored.
void MPreferencePageHeading::formWidgetChanged(ZvWidget* node, int)
{
    const QString& name = node->objectName();
    using Check = void (MPreferencePageHeading::*)(bool);
    using Edit = void (MPreferencePageHeading::*)(const QString&);
    // The tables hold pointers to member functions and no object, so one static copy can serve
    // every page instance. A control renamed in headingPageDecl but not here would still be shown,
    // but its changes would no longer reach the working copy.
    static const std::pair<const char*, Check> checks[] = {
        { "showNameLine", &MPreferencePageHeading::on_showNameLine_clicked },
        { "showDateLine", &MPreferencePageHeading::on_showDateLine_clicked },
        { "showPeriodLine", &MPreferencePageHeading::on_showPeriodLine_clicked },
        { "showAdditionalLine", &MPreferencePageHeading::on_showAdditionalLine_clicked },
        { "showVersionNumber", &MPreferencePageHeading::on_showVersionNumber_clicked },
    };
    static const std::pair<const char*, Edit> edits[] = {
        { "subtitleLineEdit", &MPreferencePageHeading::on_subtitleLineEdit_textEdited },
        { "titleLineEdit", &MPreferencePageHeading::on_titleLineEdit_textEdited },
        { "nameLineEdit", &MPreferencePageHeading::on_nameLineEdit_textEdited },
        { "dateLineEdit", &MPreferencePageHeading::on_dateLineEdit_textEdited },
        { "periodLineEdit", &MPreferencePageHeading::on_periodLineEdit_textEdited },
        { "additionalLineEdit", &MPreferencePageHeading::on_additionalLineEdit_textEdited },
    };
    // Returning the handler's void result ends the search at the first match, so a check box never
    // goes on to the text table.
    for (const auto& [control, slot] : checks)
        if (name == QLatin1String(control))
            return (this->*slot)(node->isChecked());
    for (const auto& [control, slot] : edits)
        if (name == QLatin1String(control))
            return (this->*slot)(node->text());
}
