/*
 * Ties the topic's stored settings to its dialog. The option table links each field to a control
 * name with a default and a range, and the constructor builds controls under those same names, so
 * a renamed control has to change in both places. One rule function travels with the table and
 * keeps at least one scenario checked. The presets write straight into the fields, and the
 * enabling step reads the representation back from them.
 */
#include "generators/ratios/MRatiosPartPartWholeOptions.h"

#include "app/forms/ZvFormDecl.h"
#include "generators/ratios/RatioTopicSteps.h"

namespace {

using PartPartWholeFields = RatiosPartPartWholeFields;

// A mixture needs a scenario: with every box cleared, paint comes back.
void partPartWholeKeepOneScenario(PartPartWholeFields& f)
{
    if (!f.usePaint && !f.useFruitPunch && !f.useSnackMix)
        f.usePaint = 1;
}

// Every preset offers all three scenarios and sets only the complexity.
void partPartWholePreset(PartPartWholeFields& f, int complexity)
{
    f.usePaint = 1;
    f.useFruitPunch = 1;
    f.useSnackMix = 1;
    f.complexity = complexity;
}

} // namespace

// A radio group is bound through its first radio, so the number stored is the position of the
// chosen radio within its group. For complexity, 0 is the first radio built below and 2 the third;
// putting those radios in another order would change what saved settings mean.
const MOptionTable<RatiosPartPartWholeFields> kRatiosPartPartWholeTable {
    {
        ratioProvideOption(&PartPartWholeFields::provide, 1),
        boolOption("checkBoxScenarioPaint", &PartPartWholeFields::usePaint, true),
        boolOption("checkBoxScenarioRecipes", &PartPartWholeFields::useFruitPunch, true),
        boolOption("checkBoxScenarioSnack", &PartPartWholeFields::useSnackMix, true),
        ratioRepresentationOption(&PartPartWholeFields::representation, 0),
        { "radioButtonFindEquivalentRatio", &PartPartWholeFields::complexity, 0, 0, 2 },
    },
    partPartWholeKeepOneScenario,
};

MRatiosPartPartWholeOptions::MRatiosPartPartWholeOptions(QWidget* parent)
    : MTopicOptions(kRatiosPartPartWholeTable, parent)
{
    using namespace zvform;
    // The three complexity radios share this group name, which makes them one choice with one
    // stored number.
    const QString find = QStringLiteral("buttonGroupFind");
    const auto r = [&find](const char* name, const QString& text) { return radio(QLatin1String(name), text, find); };
    const auto c = [](const char* name, const QString& text) { return check(QLatin1String(name), text); };
    buildTopic(QStringLiteral("MRatiosPartPartWholeOptions"), tr("Part-Part-Whole Ratios"), QSize(1083, 520),
        { row({ column({ ratioRepresentationsGroup() }),
            column({ ratioProvideGroup(QStringLiteral("groupBox_5")),
                group(QStringLiteral("groupBox_2"), tr("Scenarios"),
                    { c("checkBoxScenarioPaint", tr("Paint")), c("checkBoxScenarioRecipes", tr("Fruit punch")),
                        c("checkBoxScenarioSnack", tr("Snack mix")) }) }) }) },
        { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
            { r("radioButtonFindEquivalentRatio", tr("Find the two parts")),
                r("radioButtonFindTotal1", tr("Find the total")),
                r("radioButtonFindTotal2", tr("Find the total and any leftover ingredients")) }) });
}

// The presets climb through the three requests: 0 asks for the two parts, 1 for the total, 2 for
// the total with any leftover.
void MRatiosPartPartWholeOptions::setEasyOptions() { partPartWholePreset(fields, 0); }

void MRatiosPartPartWholeOptions::setMediumOptions() { partPartWholePreset(fields, 1); }

void MRatiosPartPartWholeOptions::setHardOptions() { partPartWholePreset(fields, 2); }

void MRatiosPartPartWholeOptions::updateEnabling()
{
    // With nothing drawn there is nothing to provide; the choice keeps its value for later.
    enableNodes({ QStringLiteral("radioButtonProvideBlank"), QStringLiteral("radioButtonProvideWorkArea"),
                    QStringLiteral("radioButtonProvideFullRepresentation") },
        fields.representation != 0);
}
