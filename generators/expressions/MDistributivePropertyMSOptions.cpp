/*
 * Lays out the algebraic dialog and defines how its four settings map to buttons and limit each
 * other. The table carries both the button rows and the rule function, so the rule travels with
 * the settings rather than with the form. The generator reads the same fields by number, which
 * makes the order of buttons within a group part of the contract.
 */
#include "generators/expressions/MDistributivePropertyMSOptions.h"

// Overwrites the coefficient choice without remembering it. wrongFactored() in the generator gives
// up on any coefficient that is not whole, so factoring depends on this rule.
void distributivePropertyMSRules(DistributivePropertyMSFields& f)
{
    if (f.complexity == 2)
        f.coefficients = 0;
}

// The last number in each row is the highest index of its group, 3 for the groups with four
// buttons and 2 for those with three.
const MOptionTable<DistributivePropertyMSFields> kDistributivePropertyMSTable {
    {
        { "radioButtonWholeNumber", &DistributivePropertyMSFields::coefficients, 0, 0, 3 },
        { "radioButtonOperationAdditionOnly", &DistributivePropertyMSFields::operations, 0, 0, 2 },
        { "radioButtonTwoTerms", &DistributivePropertyMSFields::numTerms, 0, 0, 3 },
        { "radioButtonComplexityDetermineIfEquivalent", &DistributivePropertyMSFields::complexity, 0, 0, 2 },
    },
    distributivePropertyMSRules
};

MDistributivePropertyMSOptions::MDistributivePropertyMSOptions(QWidget* parent)
    : MTopicOptions(kDistributivePropertyMSTable, parent)
{
    using namespace zvform;
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    buildTopic(QStringLiteral("MDistributivePropertyMSOptions"), tr("Distributive Property"), QSize(972, 472),
        { row({ group(QStringLiteral("groupBox_3"), tr("Coefficients"),
                    { r("radioButtonWholeNumber", tr("All integer")),
                        r("radioButtonMixedFraction", tr("Some fraction (answers mixed)")),
                        r("radioButtonImproperFraction", tr("Some fraction (answers improper)")),
                        r("radioButtonDecimal", tr("Some decimal")) }),
            group(QStringLiteral("groupBox"), tr("Operations"),
                { r("radioButtonOperationAdditionOnly", tr("Addition only")),
                    r("radioButtonOperationSubtraction", tr("Has subtraction")),
                    r("radioButtonOperationAny", tr("Either")), fixedSpace(20, 10) }),
            group(QStringLiteral("groupBox_2"), tr("Number of terms"),
                { r("radioButtonTwoTerms", tr("Two")), r("radioButtonThreeTerms", tr("Three")),
                    r("radioButtonFourTerms", tr("Four")), r("radioButtonAnyTerms", tr("Any")) }) }) },
        { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
            { r("radioButtonComplexityDetermineIfEquivalent", tr("Determine if two expressions are equivalent")),
                r("radioButtonFindEquivalent", tr("Distribute to find equivalent expression")),
                r("radioButtonFindEquivalentReverse", tr("Factor out GCF to find equivalent expression")) }) });
}

void MDistributivePropertyMSOptions::setEasyOptions()
{
    fields.coefficients = 0;
    fields.operations = 0;
    fields.numTerms = 0;
    fields.complexity = 0;
}

void MDistributivePropertyMSOptions::setMediumOptions()
{
    // Easy must run first, because it sets complexity back to 0; the line after it then picks the
    // kind of question.
    setEasyOptions();
    fields.complexity = 1;
}

void MDistributivePropertyMSOptions::setHardOptions()
{
    // Easy leaves whole coefficients, so this preset already agrees with the rule for factoring.
    setEasyOptions();
    fields.complexity = 2;
}

// All four coefficient buttons follow the one condition, including "All integer", which is the
// value in force while they are disabled.
void MDistributivePropertyMSOptions::updateEnabling()
{
    // The rules keep "All integer" for factoring; the other kinds would only be overruled.
    enableNodes({ QStringLiteral("radioButtonWholeNumber"), QStringLiteral("radioButtonMixedFraction"),
                    QStringLiteral("radioButtonImproperFraction"), QStringLiteral("radioButtonDecimal") },
        fields.complexity != 2);
}
