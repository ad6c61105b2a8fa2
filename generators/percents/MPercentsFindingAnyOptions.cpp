#include "generators/percents/MPercentsFindingAnyOptions.h"

#include "generators/percents/PercentTopicSteps.h"

namespace {

using AnyPercentFields = PercentsFindingAnyFields;

// The stories speak of whole counts and prices no larger than their wholes, so they are
// offered only for whole-number percents from 1% to 100%. No part below 1% of a whole of 9
// or more is a whole-number percent, so that range takes short decimals.
void percentsFindingAnyRules(AnyPercentFields& f)
{
    const bool wordProblems = f.percentRange == PercentOneToHundred && f.numberKind == PercentIntegersOnly;
    if (f.percentRange == PercentBelowOne && f.numberKind == PercentIntegersOnly)
        f.numberKind = PercentSomeDecimals;
    settlePercentScenarios(f, wordProblems);
}

QList<MOptionField<AnyPercentFields>> percentsFindingAnyEntries()
{
    QList<MOptionField<AnyPercentFields>> entries { percentProvideEquationOption(&AnyPercentFields::provideEquation) };
    entries += percentScenarioOptions<AnyPercentFields>(false, true, true, true);
    entries << percentRangeOption(&AnyPercentFields::percentRange)
            << MOptionField<AnyPercentFields> { "radioButtonNumbersIntegers", &AnyPercentFields::numberKind,
                   PercentIntegersOnly, PercentIntegersOnly, PercentDecimalsRounded }
            << MOptionField<AnyPercentFields> { "radioButtonComplexityFindPercentDivision",
                   &AnyPercentFields::complexity, PercentAskedPercent, PercentAskedPercent, PercentAskedWhole };
    return entries;
}

} // namespace

const MOptionTable<PercentsFindingAnyFields> kPercentsFindingAnyTable { percentsFindingAnyEntries(),
    percentsFindingAnyRules };

MPercentsFindingAnyOptions::MPercentsFindingAnyOptions(QWidget* parent)
    : MTopicOptions(kPercentsFindingAnyTable, parent)
{
    using namespace zvform;
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    buildTopic(QStringLiteral("MPercentsFindingAnyOptions"), tr("Solving Percent Problems with Formulas"),
        QSize(972, 588),
        { row({ column({ percentProvideEquationGroup(), percentRangeGroup() }),
            column({ percentScenariosGroup(),
                group(QStringLiteral("groupBox_4"), tr("Percents and numbers"),
                    { r("radioButtonNumbersIntegers", tr("Integers only")),
                        r("radioButtonNumbersDecimals", tr("Some decimals")),
                        r("radioButtonNumbersDecimalsRounding", tr("Decimals, require rounding")) }) }) }) },
        { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
            { r("radioButtonComplexityFindPercentDivision", tr("Find the percent")),
                r("radioButtonComplexityFindPart", tr("Find the part")),
                r("radioButtonComplecityFindWhole", tr("Find the whole")) }) });
}

// The presets choose the stories, 1% to 100% and what is asked; the equation and the kind of
// numbers stay as the teacher set them (the rules then clear stories the numbers rule out).
void MPercentsFindingAnyOptions::setEasyOptions()
{
    fields.scenarioJustNumbers = 0;
    fields.scenarioMoney = 1;
    fields.scenarioSurveys = 1;
    fields.scenarioAttempts = 1;
    fields.percentRange = PercentOneToHundred;
    fields.complexity = PercentAskedPercent;
}

void MPercentsFindingAnyOptions::setMediumOptions()
{
    setEasyOptions();
    fields.complexity = PercentAskedPart;
}

void MPercentsFindingAnyOptions::setHardOptions()
{
    setEasyOptions();
    fields.complexity = PercentAskedWhole;
}

void MPercentsFindingAnyOptions::updateEnabling()
{
    enableNodes(percentWordProblemBoxes(),
        fields.percentRange == PercentOneToHundred && fields.numberKind == PercentIntegersOnly);
    enableNodes({ QStringLiteral("radioButtonNumbersIntegers") }, fields.percentRange != PercentBelowOne);
}
