/*
 * Defines the settings of the ratio comparison topic: the option table with its defaults and
 * limits, the rules that repair impossible combinations, the dialog and the three presets. The
 * table ties each field to a control by name, so the names in the constructor must match it. One
 * restriction is kept in two places: ratiosCompareRules corrects the stored fields, while
 * updateEnabling greys out the buttons that would break it.
 */
#include "generators/ratios/MRatiosCompareOptions.h"

#include "app/forms/ZvFormDecl.h"
#include "generators/ratios/RatioTopicSteps.h"
#include "kit/ratios/RatioComparisons.h"

#include <QtWidgets/QWidget>

namespace {

// True for the three representations that show multiples of a ratio; the common denominator, LCM
// and decimal methods work on the numbers and have no such size limit.
bool compareDrawnOnLinesOrPlane(qint32 representation)
{
    return representation == CompareDoubleNumberLines || representation == CompareTables
        || representation == CompareGraph;
}

// Some scenario is always drawn. Prime terms multiplied by each other outgrow what lines,
// tables and a plane can show, so those fall back to no representation.
void ratiosCompareRules(RatiosCompareFields& f)
{
    // The generator draws its scenario from these four flags and relies on one being set.
    if (!f.scenarioPlain && !f.scenarioCollections && !f.scenarioPaint && !f.scenarioRecipes)
        f.scenarioPlain = 1;
    // A graph chosen together with multiplied consequents becomes no representation, while the LCM
    // method in the same place is kept.
    if (f.complexity == RatioMultiplyConsequents && compareDrawnOnLinesOrPlane(f.representation))
        f.representation = CompareNoRepresentation;
}

// Every preset offers the three stories and no equivalent pairs, and sets how much work the
// shared term takes; what is drawn and how much of it is provided stay.
void ratiosComparePreset(RatiosCompareFields& f, qint32 complexity)
{
    f.scenarioPlain = 0;
    f.scenarioCollections = 1;
    f.scenarioPaint = 1;
    f.scenarioRecipes = 1;
    // The callers pass multiply one, divide one, or divide then multiply. None of these is
    // RatioMultiplyConsequents, so a preset does not cost the user a chosen graph or table.
    f.complexity = complexity;
    f.allowEquivalent = 0;
}

} // namespace

// For the two radio sets the numbers are the default, the lowest and the highest value: the work
// to a shared term starts at RatioMultiplyOne, although RatioNoWork is the lowest. Only the first
// button of each set is named.
const MOptionTable<RatiosCompareFields> kRatiosCompareTable {
    {
        ratioProvideOption(&RatiosCompareFields::provide, 1),
        boolOption("checkBoxScenarioPlainRatioLanguage", &RatiosCompareFields::scenarioPlain, false),
        boolOption("checkBoxScenarioCollections", &RatiosCompareFields::scenarioCollections, true),
        boolOption("checkBoxScenarioPaint", &RatiosCompareFields::scenarioPaint, true),
        boolOption("checkBoxScenarioRecipes", &RatiosCompareFields::scenarioRecipes, true),
        { "radioButtonUseAny", &RatiosCompareFields::representation, CompareNoRepresentation, CompareNoRepresentation,
            CompareDecimalDivision },
        { "radioButtonComplexityNoWork", &RatiosCompareFields::complexity, RatioMultiplyOne, RatioNoWork,
            RatioMultiplyConsequents },
        boolOption("checkBoxAllowEquivalent", &RatiosCompareFields::allowEquivalent, false),
    },
    ratiosCompareRules,
};

MRatiosCompareOptions::MRatiosCompareOptions(QWidget* parent)
    : MTopicOptions(kRatiosCompareTable, parent)
{
    using namespace zvform;
    const auto r = [](const char* name, const QString& text, const char* group) {
        return radio(QLatin1String(name), text, QLatin1String(group));
    };
    const auto c = [](const char* name, const QString& text) { return check(QLatin1String(name), text); };
    // Despite its name, this button group holds the representations; the amount of work uses
    // buttonGroupToDo. Separate groups keep a choice in one set from clearing the other.
    const char* representations = "buttonGroupComplexity";
    const char* toDo = "buttonGroupToDo";
    // Each radio set is listed from the table's lowest value to its highest, None to Decimal
    // division and No work to Multiply consequents, so a new button belongs at the place of its
    // value.
    buildTopic(QStringLiteral("MRatiosCompareOptions"), tr("Comparing Ratios"), QSize(1083, 620),
        { row({ column({ group(QStringLiteral("groupBox"), tr("Representations"),
                             { r("radioButtonUseAny", tr("None"), representations),
                                 r("radioButtonUseDoubleNumberLine", tr("Double number line"), representations),
                                 r("radioButtonUseTable", tr("Table"), representations),
                                 r("radioButtonUseGraph", tr("Graph"), representations),
                                 r("radioButtonUseCrossMultiply", tr("Common denominator method"), representations),
                                 r("radioButtonUseLCM", tr("LCM method"), representations),
                                 r("radioButtonUseDecimalDivision", tr("Decimal division"), representations) }),
                    c("checkBoxAllowEquivalent", tr("Allow equivalent ratios")), stretch() }),
            column({ ratioProvideGroup(QStringLiteral("groupBox_3")),
                group(QStringLiteral("groupBox_2"), tr("Scenarios"),
                    { c("checkBoxScenarioPlainRatioLanguage", tr("Plain ratio language")),
                        c("checkBoxScenarioCollections", tr("Collections")), c("checkBoxScenarioPaint", tr("Paint")),
                        c("checkBoxScenarioRecipes", tr("Recipes")) }),
                stretch() }) }) },
        { group(QStringLiteral("groupBoxComplexity"), tr("To find identical term"),
            { r("radioButtonComplexityNoWork", tr("No work (ratios share identical term)"), toDo),
                r("radioButtonComplexityMultiplyOne", tr("Multiply one ratio"), toDo),
                r("radioButtonComplexityMuliplyBoth", tr("Multiply both ratios"), toDo),
                r("radioButtonComplexityDivideOne", tr("Divide one ratio"), toDo),
                r("radioButtonComplexityDivideBoth", tr("Divide both ratios"), toDo),
                r("radioButtonComplexityDivideThenMultiply", tr("Divide and then multiply both ratios"), toDo),
                r("radioButtonComplexityMultiplyConsequents", tr("Multiply consequents by each other"), toDo) }) });
    // The check box sits below the representations but is reached after the scenarios, just
    // before the work to a shared term.
    const ZvWidget* lastScenario = node(QStringLiteral("checkBoxScenarioRecipes"));
    // Either lookup may find no node, or a node without a widget, and then the tab order is left
    // as it was.
    const ZvWidget* allowEquivalent = node(QStringLiteral("checkBoxAllowEquivalent"));
    if (lastScenario && allowEquivalent && lastScenario->boundWidget() && allowEquivalent->boundWidget())
        QWidget::setTabOrder(lastScenario->boundWidget(), allowEquivalent->boundWidget());
}

void MRatiosCompareOptions::setEasyOptions() { ratiosComparePreset(fields, RatioMultiplyOne); }

void MRatiosCompareOptions::setMediumOptions() { ratiosComparePreset(fields, RatioDivideOne); }

void MRatiosCompareOptions::setHardOptions() { ratiosComparePreset(fields, RatioDivideThenMultiply); }

// Depends on the current representation and complexity, and changes only which buttons can be
// used, not the fields.
void MRatiosCompareOptions::updateEnabling()
{
    // Without a representation there is nothing to provide; the choice is kept for its return.
    enableNodes({ QStringLiteral("radioButtonProvideBlank"), QStringLiteral("radioButtonProvideWorkArea"),
                    QStringLiteral("radioButtonProvideFullRepresentation") },
        fields.representation != CompareNoRepresentation);
    // The same condition as in ratiosCompareRules, so the two must change together. None and the
    // three worked methods stay available.
    enableNodes({ QStringLiteral("radioButtonUseDoubleNumberLine"), QStringLiteral("radioButtonUseTable"),
                    QStringLiteral("radioButtonUseGraph") },
        fields.complexity != RatioMultiplyConsequents);
}
