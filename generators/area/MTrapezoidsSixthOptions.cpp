/*
 * Holds the settings of the trapezoid area topic: a table of four fields, three presets and the
 * dialog that edits them. The presets write straight into the fields, and the generator later
 * reads those fields to choose the measures and how much of the figure is cut up. The range label
 * and the rotation box are kept in step with the fields.
 */
#include "generators/area/MTrapezoidsSixthOptions.h"

#include "generators/area/AreaFigureSteps.h"

namespace {

using TrapF = TrapezoidsFields;

// Every preset keeps the middle size and whole areas; they differ in how much of the cutting
// the figure shows and whether some figures are turned.
void trapezoidsPreset(TrapF& f, int allowRotation, int complexity)
{
    // All four fields are assigned, so nothing chosen before a preset survives it.
    f.numRange = 3;
    // Makes the generator lengthen the bottom base by 1 when the bases differ in parity: 5 and 10
    // with height 7 would give 52.5, but 5 and 11 give 56.
    f.integersOnly = 1;
    f.allowRotation = allowRotation;
    f.complexity = complexity;
}

} // namespace

// The complexity row names just the first radio button. The generator reads the numbers in the
// order the constructor lists the buttons, 0 being the right trapezoid, so that order must hold.
const MOptionTable<TrapezoidsFields> kTrapezoidsTable {
    { "numRange", &TrapF::numRange, 3, 0, 8 },
    { "checkBoxIntegersOnly", &TrapF::integersOnly, 1, 0, 1 },
    { "checkBoxAllowRotation", &TrapF::allowRotation, 0, 0, 1 },
    { "radioButtonAreaDecomposedRightTrapezoid", &TrapF::complexity, 0, 0, MTrapezoidsSixthOptions::kDescription },
};

MTrapezoidsSixthOptions::MTrapezoidsSixthOptions(QWidget* parent)
    : MTopicOptions(kTrapezoidsTable, parent)
{
    using namespace zvform;
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    buildTopic(QStringLiteral("MTrapezoidsSixthOptions"), tr("Area of Trapezoids"), QSize(932, 499),
        { row({ label(QStringLiteral("label_3"), tr("Size of numbers:")), label(QStringLiteral("rangeLabel"), tr("1 to 200")),
              slider(QStringLiteral("numRange")) }),
            row({ check(QStringLiteral("checkBoxIntegersOnly"), tr("Answer always an integer")),
                check(QStringLiteral("checkBoxAllowRotation"), tr("Rotate some trapezoids")) }) },
        { group(QStringLiteral("groupBox_Complexity"), tr("Find area given"),
            { r("radioButtonAreaDecomposedRightTrapezoid", tr("A right trapezoid decomposed into a rectangle and right triangle")),
                r("radioButtonAreaDecomposedAcuteTrapezoid",
                    tr("An acute trapezoid decomposed into a rectangle and two right triangles")),
                r("radioButtonFindAreaPartiallyDecomposed", tr("An acute trapezoid with only one right triangle decomposed")),
                r("radioButtonFindAreaNotDecomposed", tr("A trapezoid with the bases and height")),
                r("radioButtonFindAreaDescription", tr("A description of a trapezoid, with bases and height")) }) },
        QStringLiteral("groupBox_Options"));
}

void MTrapezoidsSixthOptions::doDataExchange(ZvDataExchange* dx)
{
    // Must precede the label update, which reads fields.numRange and replaces the text set in the
    // constructor.
    MTopicOptions::doDataExchange(dx);
    if (ZvWidget* range = node(QStringLiteral("rangeLabel")))
        range->setText(QString::number(largestNumberForSize(fields.numRange)));
}

void MTrapezoidsSixthOptions::setEasyOptions() { trapezoidsPreset(fields, 0, 0); }

void MTrapezoidsSixthOptions::setMediumOptions() { trapezoidsPreset(fields, 0, 1); }

void MTrapezoidsSixthOptions::setHardOptions() { trapezoidsPreset(fields, 1, 2); }

// The generator reads allowRotation only while building a figure, so a set box does no harm to a
// sentence.
void MTrapezoidsSixthOptions::updateEnabling()
{
    // A sentence draws no figure to turn; the box keeps its state for later.
    enableNodes({ QStringLiteral("checkBoxAllowRotation") }, fields.complexity != kDescription);
}
