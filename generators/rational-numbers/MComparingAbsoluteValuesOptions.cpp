/*
 * Defines the settings of the questions comparing absolute values, the form that edits them and
 * its presets. The table joins the shared number-kind rows with this topic's own rows and carries
 * a rule that keeps at least one kind switched on. Control names in the table must match those
 * given to the form.
 */
#include "generators/rational-numbers/MComparingAbsoluteValuesOptions.h"

#include "generators/rational-numbers/NumberKindOptions.h"

// The generator picks a kind among the enabled ones for each number, so a state with none enabled
// must not reach it.
void comparingAbsoluteValuesRules(ComparingAbsoluteValuesFields& f)
{
    atLeastOneNumberKind(f);
}

const MOptionTable<ComparingAbsoluteValuesFields> kComparingAbsoluteValuesTable {
    withNumberKinds<ComparingAbsoluteValuesFields>({},
        {
            boolOption("checkBoxAllowZero", &ComparingAbsoluteValuesFields::allowZero, true),
            boolOption("checkBoxAllowTwoAbsolute", &ComparingAbsoluteValuesFields::allowTwoAbsolute, true),
            boolOption("checkBoxAllowEqual", &ComparingAbsoluteValuesFields::allowEqual, true),
            { "radioButtonComplexity1", &ComparingAbsoluteValuesFields::complexity, 0, 0, 2 },
        }),
    comparingAbsoluteValuesRules
};

MComparingAbsoluteValuesOptions::MComparingAbsoluteValuesOptions(QWidget* parent)
    : MTopicOptions(kComparingAbsoluteValuesTable, parent)
{
    using namespace zvform;
    const auto c = [](const char* name, const QString& text) { return check(QLatin1String(name), text); };
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    buildTopic(QStringLiteral("MComparingAbsoluteValuesOptions"), tr("Comparing with Absolute Values"), QSize(972, 472),
        { row({ numberKindsGroup(),
            column({ fixedSpace(20, 20), c("checkBoxAllowZero", tr("Allow zero")),
                c("checkBoxAllowTwoAbsolute", tr("Allow both numbers to have absolute value")),
                c("checkBoxAllowEqual", tr("Allow both numbers to be equal")), fixedSpace(20, 20) }) }) },
        { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
            { r("radioButtonComplexity1", tr("Is the statement true or false?")),
                r("radioButtonComplexity2", tr("Complete the statement with <, >, or =")),
                r("radioButtonComplexity3", tr("Write a statement comparing the expressions")) }) });
}

// Sets every field, so a preset does not depend on earlier choices. With integers as the only kind
// the generator draws sizes up to 10 instead of 5.
void MComparingAbsoluteValuesOptions::setPreset(int complexity)
{
    fields.numbersIntegers = 1;
    fields.numbersMixedFractions = 0;
    fields.numbersImproperFractions = 0;
    fields.numbersDecimals = 0;
    fields.allowZero = 1;
    fields.allowTwoAbsolute = 1;
    fields.allowEqual = 1;
    fields.complexity = complexity;
}

// The presets differ in the question form alone: judging a statement, filling in the box, then
// writing the comparison.
void MComparingAbsoluteValuesOptions::setEasyOptions() { setPreset(0); }
void MComparingAbsoluteValuesOptions::setMediumOptions() { setPreset(1); }
void MComparingAbsoluteValuesOptions::setHardOptions() { setPreset(2); }
