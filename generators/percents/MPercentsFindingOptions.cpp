/*
 * Describes the settings of the diagram-based percent problems, repairs combinations that do not
 * fit together, and lays out the form. The list of entries and the rule form one table, which the
 * constructor passes to its base class before building the widgets. The presets write straight
 * into the fields, while updateEnabling only decides which widgets can be used for the current
 * values. The limit on word problems above 100% therefore appears twice, in the rule and in the
 * enabling code, and both must change together.
 */
#include "generators/percents/MPercentsFindingOptions.h"

#include "generators/ratios/RatioTopicSteps.h"
#include "kit/words/WordProblemTexts.h"

namespace {

using FindingFields = PercentsFindingFields;

// The coupon, survey and attempt boxes: their stories speak of parts no larger than their
// wholes, so they are offered only for percents below 100%.
QStringList percentsFindingWordProblemBoxes()
{
    // These are the boxes of the same four settings that percentsFindingRules clears; a new word
    // problem has to be added in both places.
    return { QStringLiteral("checkBoxScenarioSurveys"), QStringLiteral("checkBoxScenarioAttempts"),
        QStringLiteral("checkBoxScenarioMoney"), QStringLiteral("checkBoxScenarioMoneyDecimals") };
}

// Word problems are cleared above 100%; whole bare numbers stand in when no scenario is left.
void percentsFindingRules(FindingFields& f)
{
    // The clearing must come before the test for an empty choice. With surveys alone ticked and
    // percents above 100%, surveys is cleared first, and the next test then finds nothing left and
    // turns on whole bare numbers; in the other order no scenario would remain.
    if (f.percentKind == PercentsMultiplesAboveHundred)
        f.scenarioMoney = f.scenarioMoneyDecimals = f.scenarioSurveys = f.scenarioAttempts = 0;
    if (!f.scenarioJustNumbers && !f.scenarioJustNumbersDecimals && !f.scenarioMoney && !f.scenarioMoneyDecimals
        && !f.scenarioSurveys && !f.scenarioAttempts)
        f.scenarioJustNumbers = 1;
}

QList<MOptionField<FindingFields>> percentsFindingEntries()
{
    // The entries follow the order of the struct's members, which is the order of storage. Boxes
    // go by their own names and a radio group by its first button, and these strings must equal
    // the names used in the constructor, unusual spellings included.
    return { ratioProvideOption(&FindingFields::provideMode, 1),
        { "radioButtonPercentsBenchmark", &FindingFields::percentKind, PercentsBenchmark, PercentsBenchmark,
            PercentsMultiplesAboveHundred },
        boolOption("checkBoxScenarioJustNumbers", &FindingFields::scenarioJustNumbers, false),
        boolOption("checkBoxJScenarioustNumbersDecimals", &FindingFields::scenarioJustNumbersDecimals, false),
        boolOption("checkBoxScenarioMoney", &FindingFields::scenarioMoney, true),
        boolOption("checkBoxScenarioMoneyDecimals", &FindingFields::scenarioMoneyDecimals, false),
        boolOption("checkBoxScenarioSurveys", &FindingFields::scenarioSurveys, true),
        boolOption("checkBoxScenarioAttempts", &FindingFields::scenarioAttempts, true),
        { "radioButtonRepresentAny", &FindingFields::representation, PercentsNoDiagram, PercentsNoDiagram,
            PercentsTapeDiagram },
        { "radioButtonComplexityFindPercent", &FindingFields::complexity, AskForPercent, AskForPercent,
            AskForWhole } };
}

} // namespace

// A const object at namespace scope is normally private to its source file; the extern declaration
// in the header is what lets the generator use this table.
const MOptionTable<PercentsFindingFields> kPercentsFindingTable { percentsFindingEntries(), percentsFindingRules };

MPercentsFindingOptions::MPercentsFindingOptions(QWidget* parent)
    : MTopicOptions(kPercentsFindingTable, parent)
{
    using namespace zvform;
    // The representation buttons carry the name of a button group of their own; the other radio
    // buttons are made without one by the next helper.
    const auto represent = [](const char* name, const QString& text) {
        return radio(QLatin1String(name), text, QStringLiteral("buttonGroupRepresent"));
    };
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    const auto c = [](const char* name, const QString& text) { return check(QLatin1String(name), text); };
    // In the groups written out here the radio buttons stand in the order of their codes: none,
    // number line and tape are 0, 1 and 2, and the percents and the complexity run the same way.
    // Moving a button means checking its enum as well.
    buildTopic(QStringLiteral("MPercentsFindingOptions"), tr("Solving Percent Problems with Diagrams"),
        QSize(972, 588),
        { row({ column({ group(QStringLiteral("groupBox"), tr("Representations"),
                             { represent("radioButtonRepresentAny", tr("None")),
                                 represent("radioButtonRepresentDoubleNumberLine", tr("Double number line")),
                                 represent("radioButtonRepresentTapeDiagram", tr("Tape diagram")) }),
                    group(QStringLiteral("groupBox_5"), tr("Percents"),
                        { r("radioButtonPercentsBenchmark", tr("10%, 20%, 25%, or 50%")),
                            r("radioButtonPercentsMultiples", tr("Multiples less than 100%")),
                            r("radioButtonPercentsMultiplesGreaterThan100", tr("Multiples greater than 100%")) }),
                    stretch() }),
            column({ ratioProvideGroup(QStringLiteral("groupBox_3")),
                group(QStringLiteral("groupBox_2"), tr("Scenarios"),
                    { c("checkBoxScenarioJustNumbers", tr("Just numbers, integers")),
                        c("checkBoxJScenarioustNumbersDecimals", tr("Just numbers, decimals")),
                        c("checkBoxScenarioMoney", tr("Coupons, dollars only")),
                        c("checkBoxScenarioMoneyDecimals", tr("Coupons, dollars and cents")),
                        c("checkBoxScenarioSurveys", tr("Surveys")), c("checkBoxScenarioAttempts", tr("Attempts")) }) }) }) },
        { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
            { r("radioButtonComplexityFindPercent", tr("Find the percent")),
                r("radioButtonComplexityFindPart", tr("Find the part")),
                r("radioButtonComplecityFindWhole", tr("Find the whole")) }) });
}

// The presets choose the percents, the scenarios and what is asked; the diagram and what is
// provided of it stay as the teacher set them.
void MPercentsFindingOptions::setEasyOptions()
{
    // The medium preset sets each field that this one changes, so it has to run first; called last
    // it would undo all three changes below, including the coupons with cents.
    setMediumOptions();
    fields.percentKind = PercentsBenchmark;
    fields.scenarioMoneyDecimals = 1;
    fields.complexity = AskForPercent;
}

void MPercentsFindingOptions::setMediumOptions()
{
    // A kind below 100% is needed for the stories chosen here, because the rule would clear them
    // for multiples above 100% and leave bare numbers.
    fields.percentKind = PercentsMultiplesBelowHundred;
    fields.scenarioJustNumbers = 0;
    fields.scenarioJustNumbersDecimals = 0;
    fields.scenarioMoney = 1;
    fields.scenarioMoneyDecimals = 0;
    fields.scenarioSurveys = 1;
    fields.scenarioAttempts = 1;
    fields.complexity = AskForPart;
}

void MPercentsFindingOptions::setHardOptions()
{
    // Only the question asked differs from the medium preset, and it is set after the call because
    // that call writes it too.
    setMediumOptions();
    fields.complexity = AskForWhole;
}

void MPercentsFindingOptions::updateEnabling()
{
    // This changes which boxes can be used and not their values; clearing the values is left to
    // the rule.
    enableNodes(percentsFindingWordProblemBoxes(), fields.percentKind != PercentsMultiplesAboveHundred);
    // Without a diagram there is nothing to provide, and the generator looks at provideMode for
    // its figures and directions only when a representation is chosen.
    enableNodes({ QStringLiteral("radioButtonProvideBlank"), QStringLiteral("radioButtonProvideWorkArea"),
                    QStringLiteral("radioButtonProvideFullRepresentation") },
        fields.representation != PercentsNoDiagram);
}
