/*
 * Defines the stored settings, the form and the three presets of the topic that writes or graphs
 * inequalities. The table ties each field to a named control with its default and limits, and
 * carries the rule that reconciles fields which do not fit together. The form creates controls
 * under those same names, and updateEnabling shows the rule on screen by disabling the choices it
 * would reset.
 */
#include "generators/equations-inequalities/MInequalitiesNumberLineOptions.h"

#include "generators/equations-inequalities/InequalityLineOptions.h"

namespace {

using NumberLineFields = InequalitiesNumberLineFields;

// A graph to read is drawn with whole-number boundaries only: a fraction or a decimal
// between two ticks could not be read off the line.
void inequalitiesNumberLineRules(NumberLineFields& f)
{
    // For example, range 7 with complexity 0 falls back to range 0, not to the table's default of
    // 1; ranges 0 to 3 are kept.
    if (f.complexity == 0 && f.numbersRange >= 4)
        f.numbersRange = 0;
}

// Complexity and range are set together because the rule above links them: range 7 survives only
// with complexity 1.
void inequalitiesNumberLinePreset(NumberLineFields& f, int numbersRange, int complexity)
{
    f.allowZero = 0;
    f.positiveNumbersOnly = 1;
    f.numbersRange = numbersRange;
    f.complexity = complexity;
}

} // namespace

// The rows follow the struct's field order, which is the stored order, so a new field must take
// the same place in both.
const MOptionTable<InequalitiesNumberLineFields> kInequalitiesNumberLineTable {
    {
        { "radioButtonSmallHorizontal", &NumberLineFields::numberLineSize, 0, 0, 1 },
        boolOption("checkBoxAllowZero", &NumberLineFields::allowZero, false),
        boolOption("checkBoxPositiveNumbersOnly", &NumberLineFields::positiveNumbersOnly, true),
        { "radioButtonNumbersInteger1", &NumberLineFields::numbersRange, 1, 0, 7 },
        { "radioButtonComplexityFindNumber", &NumberLineFields::complexity, 0, 0, 1 },
    },
    inequalitiesNumberLineRules,
};

MInequalitiesNumberLineOptions::MInequalitiesNumberLineOptions(QWidget* parent)
    : MTopicOptions(kInequalitiesNumberLineTable, parent)
{
    using namespace zvform;
    buildTopic(QStringLiteral("MInequalitiesNumberLineOptions"), tr("Writing and Graphing Inequalities"),
        QSize(972, 536),
        { row({ numberLineSizeGroup(),
              column({ fixedSpace(20, 10), check(QStringLiteral("checkBoxAllowZero"), tr("Allow zero")),
                  check(QStringLiteral("checkBoxPositiveNumbersOnly"), tr("Positive numbers only")),
                  fixedSpace(20, 10) }) }),
            inequalityNumbersRangeGroup() },
        { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
            { radio(QStringLiteral("radioButtonComplexityFindNumber"), tr("Given a graph, write an inequality")),
                radio(QStringLiteral("radioButtonComplexityPlotOnNumberLine"), tr("Graph a given inequality")) }) });
}

// The number-line size is the teacher's page layout; no preset changes it.
void MInequalitiesNumberLineOptions::setEasyOptions() { inequalitiesNumberLinePreset(fields, 1, 0); }

void MInequalitiesNumberLineOptions::setMediumOptions() { inequalitiesNumberLinePreset(fields, 1, 1); }

void MInequalitiesNumberLineOptions::setHardOptions() { inequalitiesNumberLinePreset(fields, 7, 1); }

void MInequalitiesNumberLineOptions::updateEnabling()
{
    // Must match the condition in inequalitiesNumberLineRules.
    enableNodes(inequalityFractionAndDecimalRadios(), fields.complexity != 0);
}
