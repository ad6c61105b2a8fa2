/*
 * Builds the settings page for area-of-parallelogram questions and ties its controls to the stored
 * fields. The constructor lays out the controls, and the table pairs their names with members of
 * the settings struct. The preset slots write straight into those fields, the data exchange also
 * refreshes the label beside the slider, and two check boxes are enabled or disabled by the chosen
 * form of question.
 */
#include "generators/area/MParallelogramsOptions.h"

#include "generators/area/AreaFigureSteps.h"

namespace {

using PF = ParallelogramsFields;

// Every preset asks for a diagram of the middle size with whole numbers and no extra side.
void parallelogramsPreset(PF& f, int tickMarks, int hardDecompose, int rotation, int find)
{
    // All eight fields are written, so a preset leaves nothing over from earlier choices.
    f.sizeIndex = 3;
    f.provide = 0;
    f.tickMarks = tickMarks;
    f.hardDecompose = hardDecompose;
    f.integersOnly = 1;
    f.rotation = rotation;
    f.extraSide = 0;
    f.find = find;
}

} // namespace

// Rows stand in the order of the struct's fields, which is the order of storage. The names must
// match those given to the controls in the constructor. Of each radio pair only the first button
// has a row; it is the choice for value 0.
const MOptionTable<ParallelogramsFields> kParallelogramsTable {
    { "numRange", &PF::sizeIndex, 3, 0, 8 },
    { "radioButtonProvideDiagram", &PF::provide, 0, 0, 1 },
    { "checkBoxAllowSpecial", &PF::tickMarks, 0, 0, 1 },
    { "checkBoxAllowHardDecompose", &PF::hardDecompose, 0, 0, 1 },
    { "checkBoxIntegersOnly", &PF::integersOnly, 1, 0, 1 },
    { "checkBoxAllowRotation", &PF::rotation, 0, 0, 1 },
    { "checkBoxLabelExtraSide", &PF::extraSide, 0, 0, 1 },
    { "radioButtonFindArea", &PF::find, 0, 0, 1 },
};

MParallelogramsOptions::MParallelogramsOptions(QWidget* parent)
    : MTopicOptions(kParallelogramsTable, parent)
{
    using namespace zvform;
    const auto c = [](const char* name, const QString& text) { return check(QLatin1String(name), text); };
    buildTopic(QStringLiteral("MParallelogramsOptions"), tr("Area of Parallelograms"), QSize(972, 588),
        { row({ label(QStringLiteral("label_3"), tr("Size of numbers:")),
              label(QStringLiteral("rangeLabel"), tr("1 to 200")), slider(QStringLiteral("numRange")) }),
            group(QStringLiteral("groupBox"), tr("Provide"),
                { radio(QStringLiteral("radioButtonProvideDiagram"), tr("Diagram")),
                    radio(QStringLiteral("radioButtonProvideWording"), tr("Wording")) }),
            c("checkBoxAllowSpecial", tr("Tick marks indicate that it is a parallelogram")),
            c("checkBoxAllowHardDecompose", tr("Allow parallelograms that aren't easily decomposed")),
            c("checkBoxAllowRotation", tr("Rotate some parallelograms")),
            c("checkBoxIntegersOnly", tr("Integers only")),
            c("checkBoxLabelExtraSide", tr("Include extra side length")) },
        { group(QStringLiteral("groupBox_Complexity"), tr("Complexity"),
            { radio(QStringLiteral("radioButtonFindArea"), tr("Find the area"), QStringLiteral("buttonGroup13")),
                radio(QStringLiteral("radioButtonFindMissingValue"), tr("Find the missing information"),
                    QStringLiteral("buttonGroup13")) }) },
        QStringLiteral("groupBox_Options"));
}

// The base exchange runs first, so that the label is worked out from the current slider position.
void MParallelogramsOptions::doDataExchange(ZvDataExchange* dx)
{
    MTopicOptions::doDataExchange(dx);
    if (ZvWidget* range = node(QStringLiteral("rangeLabel")))
        range->setText(QString::number(largestNumberForSize(fields.sizeIndex)));
}

void MParallelogramsOptions::setEasyOptions() { parallelogramsPreset(fields, 0, 0, 0, 0); }

void MParallelogramsOptions::setMediumOptions() { parallelogramsPreset(fields, 1, 1, 1, 0); }

// Ticks, leaning tops and rotation go back off here; the difficulty lies in finding a missing base
// or height instead of the area.
void MParallelogramsOptions::setHardOptions() { parallelogramsPreset(fields, 0, 0, 0, 1); }

void MParallelogramsOptions::updateEnabling()
{
    // A word problem draws no figure to mark or turn; the boxes keep their states for later.
    enableNodes({ QStringLiteral("checkBoxAllowSpecial"), QStringLiteral("checkBoxAllowRotation") },
        fields.provide != 1);
}
