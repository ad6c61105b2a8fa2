#include "generators/equations-inequalities/MInequalitiesWordProblemsOptions.h"

// Every combination is allowed: a written inequality has no number line, but its size keeps
// its choice for when a line is asked for again.
const MOptionTable<InequalitiesWordProblemsFields> kInequalitiesWordProblemsTable {
    { "radioButtonSmallHorizontal", &InequalitiesWordProblemsFields::numberLineSize, 0, 0, 1 },
    { "radioButtonComplexityShow", &InequalitiesWordProblemsFields::complexity, 0, 0, 2 },
};

MInequalitiesWordProblemsOptions::MInequalitiesWordProblemsOptions(QWidget* parent)
    : MTopicOptions(kInequalitiesWordProblemsTable, parent)
{
    using namespace zvform;
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    buildTopic(QStringLiteral("MInequalitiesWordProblemsOptions"), tr("Inequalities Word Problems"), QSize(969, 478),
        { row({ group(QStringLiteral("groupBox_3"), tr("Number line size"),
                    { r("radioButtonSmallHorizontal", tr("Small")), r("radioButtonLargeHorizontal", tr("Large")) }),
            stretch() }) },
        { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
            { r("radioButtonComplexityShow", tr("Show on a number line")),
                r("radioButtonComplexityWrite", tr("Write an inequality")), r("radioButtonComplexityBoth", tr("Both")) }) });
}

// The presets choose what is asked; the line size and the question type stay.
void MInequalitiesWordProblemsOptions::setEasyOptions() { fields.complexity = 0; }

void MInequalitiesWordProblemsOptions::setMediumOptions() { fields.complexity = 1; }

void MInequalitiesWordProblemsOptions::setHardOptions() { fields.complexity = 2; }

void MInequalitiesWordProblemsOptions::updateEnabling()
{
    enableNodes({ QStringLiteral("radioButtonSmallHorizontal"), QStringLiteral("radioButtonLargeHorizontal") },
        fields.complexity != 1);
}
