/*
 * Defines the settings form for parallelograms on a grid, along with the rule that keeps its
 * choices compatible. The table binds controls to fields and carries parallelogramsGridRules,
 * which corrects the stored values, while updateEnabling greys out the matching button on the
 * form. The three presets share one helper and differ in parallelogram type and base position.
 */
#include "generators/area/MParallelogramsGridOptions.h"

namespace {

using PGF = ParallelogramsGridFields;

// Only a parallelogram that a vertical from a top corner cuts into a triangle and a
// trapezoid can show the triangle moved across; any other figure shows no work instead.
void parallelogramsGridRules(PGF& f)
{
    // Type 2 is caught as well as type 1, because an either-type question may turn out to be the
    // kind that leans past its base. Type 2 with showWork 1 therefore becomes showWork 0.
    if (f.parallelogramType != 0 && f.showWork == 1)
        f.showWork = 0;
}

// Leaves showWork as the user set it.
void parallelogramsGridPreset(PGF& f, bool baseOnBottom, int parallelogramType)
{
    f.baseOnBottom = baseOnBottom ? 1 : 0;
    f.parallelogramType = parallelogramType;
}

} // namespace

const MOptionTable<ParallelogramsGridFields> kParallelogramsGridTable {
    {
        boolOption("checkBoxBaseOnBottom", &PGF::baseOnBottom, true),
        { "radioButtonWorkAreaNone", &PGF::showWork, 0, 0, 3 },
        { "radioButtonComplexityDecompose", &PGF::parallelogramType, 0, 0, 2 },
    },
    parallelogramsGridRules,
};

MParallelogramsGridOptions::MParallelogramsGridOptions(QWidget* parent)
    : MTopicOptions(kParallelogramsGridTable, parent)
{
    using namespace zvform;
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    buildTopic(QStringLiteral("MParallelogramsGridOptions"), tr("Parallelograms, Understanding Area Formula"),
        QSize(972, 588),
        { group(QStringLiteral("groupBox"), tr("Show work"),
              { r("radioButtonWorkAreaNone", tr("Instructions do not state \"show your work\"")),
                  r("radioButtonWorkAreaDecompose", tr("Decompose parallelogram and move a triangle")),
                  r("radioButtonWorkAreaEnclose",
                      tr("Enclose parallelogram in rectangle, find smaller rectangle, and subtract")),
                  r("radioButtonWorkAreaAny", tr("Any strategy")) }),
            check(QStringLiteral("checkBoxBaseOnBottom"), tr("Base always on bottom")) },
        { group(QStringLiteral("groupBox_Complexity"), tr("Parallelogram type"),
            { r("radioButtonComplexityDecompose", tr("Decomposing and moving one triangle forms rectangle")),
                r("radioButtonComplexityEnclose", tr("Not easily decomposed")), r("radioButton_5", tr("Either")) }) },
        QStringLiteral("groupBox_Options"));
}

void MParallelogramsGridOptions::setEasyOptions()
{
    parallelogramsGridPreset(fields, true, 0);
}

void MParallelogramsGridOptions::setMediumOptions()
{
    parallelogramsGridPreset(fields, true, 1);
}

void MParallelogramsGridOptions::setHardOptions()
{
    // With baseOnBottom off, the generator mirrors about half of the figures in the diagonal,
    // which stands the base upright.
    parallelogramsGridPreset(fields, false, 2);
}

void MParallelogramsGridOptions::updateEnabling()
{
    // Uses the same condition as parallelogramsGridRules; change both together, or the form could
    // offer a choice that the rule then removes.
    enableNodes({ QStringLiteral("radioButtonWorkAreaDecompose") }, fields.parallelogramType == 0);
}
