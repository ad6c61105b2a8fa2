/*
 * Defines the settings of the like-terms topic: the table of stored fields, the rule tying the
 * letter count to the term count, the dialog layout and three difficulty presets. The table
 * carries the rule along, and the constructor hands the table to the base class. The rule corrects
 * the field values while updateEnabling greys out the matching buttons, so both express one
 * constraint and must change together.
 */
#include "generators/expressions/MCombiningLikeTermsOptions.h"

namespace {

// A letter has like terms only when it occurs twice, so two terms hold one letter and three
// terms at most two; the variable count follows the term count down.
void combiningLikeTermsRules(CombiningLikeTermsFields& f)
{
    // Codes run below the real counts: numTerms 0 is two terms, numVariables 0 is one letter.
    // Three terms with code 2 or 3 drop to code 1, two letters, because 2 + 1 terms leave no room
    // for a third. From four terms up nothing changes, since 2 + 1 + 1 holds three letters.
    if (f.numTerms == 0)
        f.numVariables = 0;
    else if (f.numTerms == 1 && f.numVariables >= 2)
        f.numVariables = 1;
}

} // namespace

// Each row names the first button of its group, and its last two numbers bound the codes the field
// takes, such as 0 to 7 for two to nine terms.
const MOptionTable<CombiningLikeTermsFields> kCombiningLikeTermsTable {
    {
        { "radioButtonWholeNumber", &CombiningLikeTermsFields::coefficients, 0, 0, 3 },
        { "radioButtonOperationAdditionOnly", &CombiningLikeTermsFields::operations, 0, 0, 3 },
        { "radioButtonTwoTerms", &CombiningLikeTermsFields::numTerms, 2, 0, 7 },
        { "radioButtonOneVariable", &CombiningLikeTermsFields::numVariables, 1, 0, 3 },
        { "radioButtonComplexityDetermineIfEquivalent", &CombiningLikeTermsFields::complexity, 0, 0, 1 },
    },
    combiningLikeTermsRules
};

MCombiningLikeTermsOptions::MCombiningLikeTermsOptions(QWidget* parent)
    : MTopicOptions(kCombiningLikeTermsTable, parent)
{
    using namespace zvform;
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    // Within each group the buttons stand in the order of the codes listed in the header, so a
    // reordering here has to keep step with them.
    buildTopic(QStringLiteral("MCombiningLikeTermsOptions"), tr("Combining Like Terms"), QSize(972, 590),
        { row({ group(QStringLiteral("groupBox_3"), tr("Coefficients"),
                    { r("radioButtonWholeNumber", tr("Integers")),
                        r("radioButtonMixedFraction", tr("Some mixed number")),
                        r("radioButtonImproperFraction", tr("Some improper fraction")),
                        r("radioButtonDecimal", tr("Some decimal")) }),
              group(QStringLiteral("groupBox"), tr("Operations"),
                  { r("radioButtonOperationAdditionOnly", tr("Addition only")),
                      r("radioButtonOperationSubtraction1", tr("Question has subtraction, answer doesn't")),
                      r("radioButtonOperationSubtraction2", tr("Question and answer have subtraction")),
                      r("radioButtonOperationAny", tr("Any")) }) }),
            row({ group(QStringLiteral("groupBox_4"), tr("Number of terms"),
                      { row({ column({ r("radioButtonTwoTerms", tr("Two")), r("radioButtonThreeTerms", tr("Three")),
                                  r("radioButtonFourTerms", tr("Four")), r("radioButtonFiveTerms", tr("Five")) }),
                          column({ r("radioButtonSixTerms", tr("Six")), r("radioButtonSevenTerms", tr("Seven")),
                              r("radioButtonEightTerms", tr("Eight")), r("radioButtonNineTerms", tr("Nine")) }) }) }),
                group(QStringLiteral("groupBox_2"), tr("Number of variables"),
                    { r("radioButtonOneVariable", tr("One")), r("radioButtonTwoVariables", tr("Two")),
                        r("radioButtonThreeVariables", tr("Three")), r("radioButtonAnyVariables", tr("Any")) }) }) },
        { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
            { r("radioButtonComplexityDetermineIfEquivalent", tr("Determine if two expressions are equivalent")),
                r("radioButtonComplexityCombineLineTerms", tr("Combine like terms to find an equivalent expression")) }) });
}

// Sets all five fields, so a preset built on top of it starts from a known state whatever was
// chosen before.
void MCombiningLikeTermsOptions::setEasyOptions()
{
    fields.coefficients = 0;
    fields.operations = 0;
    // Code 2 means four terms, and code 1 below means two letters.
    fields.numTerms = 2;
    fields.numVariables = 1;
    fields.complexity = 0;
}

void MCombiningLikeTermsOptions::setMediumOptions()
{
    setEasyOptions();
    fields.complexity = 1;
}

void MCombiningLikeTermsOptions::setHardOptions()
{
    fields.coefficients = 0;
    fields.operations = 1;
    // Seven terms in three letters, well above the four terms at which the rule stops limiting
    // letters.
    fields.numTerms = 5;
    fields.numVariables = 2;
    fields.complexity = 1;
}

void MCombiningLikeTermsOptions::updateEnabling()
{
    // The rules have already moved the variable count down where it had to go.
    enableNodes({ QStringLiteral("radioButtonTwoVariables") }, fields.numTerms >= 1);
    // Any can draw three letters, so it needs four terms just as Three does.
    enableNodes({ QStringLiteral("radioButtonThreeVariables"), QStringLiteral("radioButtonAnyVariables") },
        fields.numTerms >= 2);
}
