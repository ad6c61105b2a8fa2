/*
 * Ties the settings of this topic to the widgets that show them, keeps them consistent and lays
 * out the form. The entries and the rule are bundled into one table, which the constructor hands
 * to its base class before it builds the groups of boxes and radio buttons. The presets and the
 * enabling code work on the same fields that the table describes, so a change to a field touches
 * the entry, the rule, the form and the presets.
 */
#include "generators/percents/MPercentsFindingEquivalentFractionOptions.h"

#include "generators/percents/PercentTopicSteps.h"

namespace {

using EquivalentPercentFields = PercentsFindingEquivalentFractionFields;

// The word problems speak of parts no larger than their wholes, so they are offered only for
// percents from 1% to 100%; bare numbers stand in when no scenario is left.
void percentsEquivalentFractionRules(EquivalentPercentFields& f)
{
    settlePercentScenarios(f, f.percentRange == PercentOneToHundred);
}

QList<MOptionField<EquivalentPercentFields>> percentsEquivalentFractionEntries()
{
    // The entries run in the order of the struct's members, which is the order of storage, so a
    // new setting belongs at the same place in both.
    QList<MOptionField<EquivalentPercentFields>> entries {
        percentProvideEquationOption(&EquivalentPercentFields::provideEquation),
    };
    entries += percentScenarioOptions<EquivalentPercentFields>(false, true, true, true);
    entries << percentRangeOption(&EquivalentPercentFields::percentRange)
            << MOptionField<EquivalentPercentFields> { "radioButtonComplexityOneStepMultiply",
                   &EquivalentPercentFields::complexity, PercentMultiplyWhole, PercentMultiplyWhole,
                   PercentDivideThenMultiplyWhole };
    return entries;
}

} // namespace

const MOptionTable<PercentsFindingEquivalentFractionFields> kPercentsFindingEquivalentFractionTable {
    percentsEquivalentFractionEntries(), percentsEquivalentFractionRules
};

MPercentsFindingEquivalentFractionOptions::MPercentsFindingEquivalentFractionOptions(QWidget* parent)
    : MTopicOptions(kPercentsFindingEquivalentFractionTable, parent)
{
    using namespace zvform;
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    buildTopic(QStringLiteral("MPercentsFindingEquivalentFractionOptions"),
        tr("Finding Percents with Equivalent Fractions"), QSize(972, 588),
        { row({ column({ percentProvideEquationGroup(), percentRangeGroup() }),
            column({ percentScenariosGroup(), stretch() }) }) },
        { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
            { r("radioButtonComplexityOneStepMultiply", tr("Multiply whole to get 100")),
                r("radioButtonComplexityOneStepDivide", tr("Divide whole to get 100")),
                r("radioButtonComplexityTwoStep", tr("Divide then multiply whole to get 100")) }) });
}

// The presets choose the word problems, the range and the steps to 100; what is provided
// stays as the teacher set it.
void MPercentsFindingEquivalentFractionOptions::setEasyOptions()
{
    fields.scenarioJustNumbers = 0;
    fields.scenarioMoney = 1;
    fields.scenarioSurveys = 1;
    fields.scenarioAttempts = 1;
    // The stories chosen above depend on this range; with either of the others the rule would be
    // told that they do not fit.
    fields.percentRange = PercentOneToHundred;
    fields.complexity = PercentMultiplyWhole;
}

void MPercentsFindingEquivalentFractionOptions::setMediumOptions()
{
    // The easy preset has to run first because it writes the complexity too; called afterwards it
    // would turn the division back into a multiplication.
    setEasyOptions();
    fields.complexity = PercentDivideWhole;
}

void MPercentsFindingEquivalentFractionOptions::setHardOptions()
{
    setEasyOptions();
    fields.complexity = PercentDivideThenMultiplyWhole;
}

void MPercentsFindingEquivalentFractionOptions::updateEnabling()
{
    // This is the same test as in percentsEquivalentFractionRules, so the form and the rule agree
    // on when a story may be chosen.
    enableNodes(percentWordProblemBoxes(), fields.percentRange == PercentOneToHundred);
}
