/*
 * Binds the settings of a proportional-equation topic to its widgets and lays out the dialog that
 * shows them. The topic supplies its check box names and its texts, while the radio buttons,
 * groups and presets are common. Table and dialog name the same widgets, so renaming one means
 * changing both. The presets write the fields through one helper.
 */
#include "generators/rates/MProportionalEquationOptions.h"

namespace {

// Some scenario is always drawn: without one the first comes back, as the dialog shows it.
void proportionalEquationRules(ProportionalEquationFields& f)
{
    if (!f.scenarioFirst && !f.scenarioSecond)
        f.scenarioFirst = 1;
}

} // namespace

MOptionTable<ProportionalEquationFields> proportionalEquationTable(const char* firstBox, const char* secondBox)
{
    // Each radio group is named by one button, the one for the stored value 0. The dialog lists
    // the buttons in the order of the stored values, 0 to 2 for complexity and 0 to 1 for the
    // ratio.
    return MOptionTable<ProportionalEquationFields>(
        QList<MOptionField<ProportionalEquationFields>> {
            boolOption(firstBox, &ProportionalEquationFields::scenarioFirst, true),
            boolOption(secondBox, &ProportionalEquationFields::scenarioSecond, true),
            { "radioButtonSolveForOneValue", &ProportionalEquationFields::complexity, 0, 0, 2 },
            { "radioButtonSimplified", &ProportionalEquationFields::providedRatio, 0, 0, 1 },
        },
        proportionalEquationRules);
}

MProportionalEquationOptions::MProportionalEquationOptions(
    const MOptionTable<ProportionalEquationFields>& table, const ProportionalEquationTexts& t, QWidget* parent)
    : MTopicOptions(table, parent)
{
    using namespace zvform;
    // The texts belong to the topic's own dialog class, as its translators see them.
    const auto tx = [&t](const char* text) { return QCoreApplication::translate(t.className, text); };
    // Only the text goes through translation; the object name stays as written, because the table
    // refers to it.
    const auto r = [&tx](const char* name, const char* text) { return radio(QLatin1String(name), tx(text)); };
    buildTopic(QLatin1String(t.className), tx(t.title), QSize(1083, 488),
        { row({ group(QStringLiteral("groupBox_4"), tx("Provided ratio"),
                    { r("radioButtonSimplified", "Simplified"), r("radioButtonNotSimplified", "Not simplified") }),
            group(QStringLiteral("groupBox_2"), tx("Scenarios"),
                { check(QLatin1String(t.firstBox), tx(t.firstText)),
                    check(QLatin1String(t.secondBox), tx(t.secondText)) }) }) },
        { group(QStringLiteral("groupBoxComplexity"), tx("Complexity"),
            { r("radioButtonSolveForOneValue", "Find equation and solve for one value"),
                r("radioButtonCompleteTable", "Find equation and complete the table"),
                r("radioButtonCompleteTableAndPlot", t.plotText) }) });
}

void MProportionalEquationOptions::setPreset(qint32 complexity, qint32 providedRatio)
{
    // A preset writes all four fields, so nothing of an earlier choice survives it.
    fields.scenarioFirst = 1;
    fields.scenarioSecond = 1;
    fields.complexity = complexity;
    fields.providedRatio = providedRatio;
}

void MProportionalEquationOptions::setEasyOptions() { setPreset(ProportionalSolveForOneValue, 0); }

// From here up the given amounts are a multiple of the base pair, so the ratio has to be reduced
// first.
void MProportionalEquationOptions::setMediumOptions() { setPreset(ProportionalCompleteTable, 1); }

void MProportionalEquationOptions::setHardOptions() { setPreset(ProportionalCompleteTableAndPlot, 1); }
