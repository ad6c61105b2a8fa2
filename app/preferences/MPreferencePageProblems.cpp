/*
 * Shows two groups of radio buttons and keeps them in step with the Units and VariablePreference
 * fields of the working copy. The constructor builds the form and then checks the buttons that
 * match the record; afterwards formWidgetChanged matches the object name of the node it is given
 * and calls the slot that writes the number back. The object names tie together the declaration,
 * the display and the dispatch, so a renamed button must be renamed in all three.
 */
#include "app/preferences/MPreferencePageProblems.h"

#include "app/forms/OptionsForm.h"
#include "app/forms/ZvFormDecl.h"
#include "core/util/MPreferences.h"

using namespace zvform;

namespace {

ZvNodeDecl problemsPageDecl()
{
    return column({
        group(QStringLiteral("groupBoxUnits"), QStringLiteral("Units"),
            { row({ row({ radio(QStringLiteral("radioButtonUnitsEither"), QStringLiteral("Either")),
                radio(QStringLiteral("radioButtonUnitsMetric"), QStringLiteral("Metric")),
                radio(QStringLiteral("radioButtonUnitsImperial"), QStringLiteral("Imperial")), stretch() }) }) }),
        group(QStringLiteral("groupBoxVariables"), QStringLiteral("Variables"),
            { row({ radio(QStringLiteral("radioButtonDefaultVar"), QStringLiteral("Topic default")),
                radio(QStringLiteral("radioButtonPreferX"), QStringLiteral("Prefer x")), stretch() }) }),
        stretch(),
    });
}

} // namespace

MPreferencePageProblems::MPreferencePageProblems(MPreferences* workingCopy, QWidget* parent)
    : MPreferencePage(workingCopy, parent), m_form(std::make_unique<OptionsForm>())
{
    // The form has to be built first: showWorkingCopy looks its buttons up by name.
    buildPageForm(*m_form, QStringLiteral("MPreferencePageProblems"), QStringLiteral("Form"), problemsPageDecl());
    showWorkingCopy();
}

MPreferencePageProblems::~MPreferencePageProblems() = default;

void MPreferencePageProblems::showWorkingCopy()
{
    // Any value other than 0 or 1 shows as Imperial, so 2 and an unexpected 5 look the same.
    const int units = m_prefs->Units;
    m_form->node(QLatin1String(units == 0   ? "radioButtonUnitsEither"
                                : units == 1 ? "radioButtonUnitsMetric"
                                             : "radioButtonUnitsImperial"))
        ->setChecked(true);
    // Any nonzero value counts as "Prefer x".
    m_form->node(QLatin1String(m_prefs->VariablePreference != 0 ? "radioButtonPreferX" : "radioButtonDefaultVar"))
        ->setChecked(true);
}

void MPreferencePageProblems::restoreDefaults()
{
    // A scratch record supplies the defaults. Only this page's two fields are taken from it,
    // because the working copy also holds the edits of the other pages.
    MPreferences defaults;
    defaults.setDefaults();
    m_prefs->Units = defaults.Units.load();
    m_prefs->VariablePreference = defaults.VariablePreference.load();
    showWorkingCopy();
}

// The numbers written here must agree with those showWorkingCopy reads.
void MPreferencePageProblems::on_radioButtonUnitsEither_clicked() { m_prefs->Units = 0; }
void MPreferencePageProblems::on_radioButtonUnitsMetric_clicked() { m_prefs->Units = 1; }
void MPreferencePageProblems::on_radioButtonUnitsImperial_clicked() { m_prefs->Units = 2; }
void MPreferencePageProblems::on_radioButtonDefaultVar_clicked() { m_prefs->VariablePreference = 0; }
void MPreferencePageProblems::on_radioButtonPreferX_clicked() { m_prefs->VariablePreference = 1; }

void MPreferencePageProblems::formWidgetChanged(ZvWidget* node, int)
{
    // A name that matches none of the buttons changes nothing.
    const QString& name = node->objectName();
    if (name == QLatin1String("radioButtonUnitsEither"))
        on_radioButtonUnitsEither_clicked();
    else if (name == QLatin1String("radioButtonUnitsMetric"))
        on_radioButtonUnitsMetric_clicked();
    else if (name == QLatin1String("radioButtonUnitsImperial"))
        on_radioButtonUnitsImperial_clicked();
    else if (name == QLatin1String("radioButtonDefaultVar"))
        on_radioButtonDefaultVar_clicked();
    else if (name == QLatin1String("radioButtonPreferX"))
        on_radioButtonPreferX_clicked();
}
