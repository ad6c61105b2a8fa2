#include "generators/ratios/MRatiosEquivalentOptions.h"

#include "generators/ratios/RatioTopicSteps.h"

namespace {

bool equivalentDrawnInGroups(const RatiosEquivalentFields& f)
{
    return f.representation == EquivalentBatchDiagram || f.representation == EquivalentTapeDiagram;
}

// Some scenario is always drawn. Batches and tapes count whole copies of the base ratio, so
// they cannot show a fraction of the given ratio. Simplifying divides the given ratio down to
// its base, so its multiplier is always 1 / whole number; that rule comes last, since a
// simplified ratio with a whole multiplier would ask for the base ratio and answer a multiple.
void ratiosEquivalentRules(RatiosEquivalentFields& f)
{
    if (!f.usePlainLanguage && !f.usePaint && !f.useRecipes)
        f.usePlainLanguage = 1;
    if (equivalentDrawnInGroups(f) && f.multiplierKind == EquivalentFractionMultiplier)
        f.multiplierKind = EquivalentWholeMultiplier;
    if (f.complexity == EquivalentSimplify)
        f.multiplierKind = EquivalentUnitFractionMultiplier;
}

} // namespace

const MOptionTable<RatiosEquivalentFields> kRatiosEquivalentTable {
    {
        ratioProvideOption(&RatiosEquivalentFields::provideMode, 1),
        boolOption("checkBoxScenarioPlainRatioLanguage", &RatiosEquivalentFields::usePlainLanguage, false),
        boolOption("checkBoxScenarioPaint", &RatiosEquivalentFields::usePaint, true),
        boolOption("checkBoxScenarioRecipes", &RatiosEquivalentFields::useRecipes, true),
        ratioRepresentationOption(&RatiosEquivalentFields::representation, 0),
        { "radioButtonFindRatio", &RatiosEquivalentFields::complexity, 0, 0, 3 },
        { "radioButtonMultiplication", &RatiosEquivalentFields::multiplierKind, 0, 0, 2 },
    },
    ratiosEquivalentRules
};

MRatiosEquivalentOptions::MRatiosEquivalentOptions(QWidget* parent)
    : MTopicOptions(kRatiosEquivalentTable, parent)
{
    using namespace zvform;
    const auto r = [](const char* name, const QString& text, const char* group = nullptr) {
        return radio(QLatin1String(name), text, group ? QLatin1String(group) : QString());
    };
    const char* find = "buttonGroupFind";
    buildTopic(QStringLiteral("MRatiosEquivalentOptions"), tr("Equivalent Ratios"), QSize(1083, 664),
        { row({ column({ ratioRepresentationsGroup(),
                    group(QStringLiteral("groupBox_4"), tr("Multiplier"),
                        { r("radioButtonMultiplication", tr("Whole number")),
                            r("radioButtonDivision", tr("1 / whole number")),
                            r("radioButtonDivisionThenMultiplication", tr("Whole number / whole number")) }) }),
            column({ ratioProvideGroup(QStringLiteral("groupBox_5")),
                group(QStringLiteral("groupBox_2"), tr("Scenarios"),
                    { check(QStringLiteral("checkBoxScenarioPlainRatioLanguage"), tr("Plain ratio language")),
                        check(QStringLiteral("checkBoxScenarioPaint"), tr("Paint")),
                        check(QStringLiteral("checkBoxScenarioRecipes"), tr("Recipes")) }),
                stretch() }) }) },
        { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
            { r("radioButtonFindRatio", tr("Find the equivalent ratio"), find),
                r("radioButtonFindMultiplier", tr("Find the multiplier"), find),
                r("radioButtonFindMissingTerm", tr("Find the missing term"), find),
                r("radioButtonFindSimplifiedRatio", tr("Simplify a ratio"), find) }) });
}

// The presets choose the scenarios, the question and a whole multiplier; what is drawn and
// how much of it is provided stay as the teacher set them.
void MRatiosEquivalentOptions::setEasyOptions()
{
    fields.usePlainLanguage = 0;
    fields.usePaint = 1;
    fields.useRecipes = 1;
    fields.complexity = EquivalentFindRatio;
    fields.multiplierKind = EquivalentWholeMultiplier;
}

void MRatiosEquivalentOptions::setMediumOptions()
{
    setEasyOptions();
    fields.complexity = EquivalentFindMultiplier;
}

void MRatiosEquivalentOptions::setHardOptions()
{
    setEasyOptions();
    fields.complexity = EquivalentFindMissingTerm;
}

void MRatiosEquivalentOptions::updateEnabling()
{
    // Without a representation there is nothing to provide; the choice is kept for its return.
    enableNodes({ QStringLiteral("radioButtonProvideBlank"), QStringLiteral("radioButtonProvideWorkArea"),
                    QStringLiteral("radioButtonProvideFullRepresentation") },
        fields.representation != 0);
    const bool simplify = fields.complexity == EquivalentSimplify;
    enableNodes({ QStringLiteral("radioButtonMultiplication"), QStringLiteral("radioButtonDivision") }, !simplify);
    enableNodes({ QStringLiteral("radioButtonDivisionThenMultiplication") },
        !simplify && !equivalentDrawnInGroups(fields));
}
