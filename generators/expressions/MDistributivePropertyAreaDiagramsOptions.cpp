/*
 * Builds the dialog that both area-diagram topics show and ties its three button groups to the
 * stored settings through one table. The public constructor here and the numeric dialog's both end
 * in the protected constructor, which lays out the form. The presets write to the fields and touch
 * no button themselves.
 */
#include "generators/expressions/MDistributivePropertyAreaDiagramsOptions.h"

// Each row names the first button of its group, and the last number is the index of the group's
// last button.
const MOptionTable<AreaDiagramFields> kAreaDiagramTable {
    { "radioButtonTwoInside", &AreaDiagramFields::rectanglesIndex, 0, 0, 1 },
    { "radioButtonMultCross", &AreaDiagramFields::symbolIndex, 0, 0, 1 },
    { "radioButtonComplexityDetermineIf", &AreaDiagramFields::complexityIndex, 0, 0, 1 },
};

MDistributivePropertyAreaDiagramsOptions::MDistributivePropertyAreaDiagramsOptions(QWidget* parent)
    : MDistributivePropertyAreaDiagramsOptions(QStringLiteral("MDistributivePropertyAreaDiagramsOptions"),
          tr("Distributive Property with Area Diagrams, Algebraic"), parent)
{
}

// While this constructor runs, the object is not yet of the derived class, so a virtual call could
// not reach the numeric dialog; its name and title come in as arguments.
MDistributivePropertyAreaDiagramsOptions::MDistributivePropertyAreaDiagramsOptions(
    const QString& className, const QString& title, QWidget* parent)
    : MTopicOptions(kAreaDiagramTable, parent)
{
    using namespace zvform;
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    buildTopic(className, title, QSize(972, 472),
        { row({ group(QStringLiteral("groupBox"), tr("Number of rectangles"),
                    { r("radioButtonTwoInside", tr("Two")), r("radioButtonThreeInside", tr("Three")) }),
            group(QStringLiteral("groupBox_2"), tr("Symbol"),
                { r("radioButtonMultCross", tr("×")), r("radioButtonMultDot", tr("dot")) }) }) },
        { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
            { r("radioButtonComplexityDetermineIf",
                  tr("Determine if another expression also represents the area of the rectangle")),
                r("radioButtonComplexityFind", tr("Find another expression that represents the area of the rectangle")) }) });
}

// The presets choose the size and the kind of question; the sign is the teacher's own choice.
void MDistributivePropertyAreaDiagramsOptions::setEasyOptions()
{
    fields.rectanglesIndex = 0;
    fields.complexityIndex = 0;
}

void MDistributivePropertyAreaDiagramsOptions::setMediumOptions()
{
    fields.rectanglesIndex = 0;
    fields.complexityIndex = 1;
}

void MDistributivePropertyAreaDiagramsOptions::setHardOptions()
{
    fields.rectanglesIndex = 1;
    fields.complexityIndex = 1;
}
