/*
 * Ties each stored setting of the grid topic to its control, lays out the form, and keeps the
 * answer-key strategy compatible with the triangle type. One predicate serves both the rule that
 * corrects the fields and the enabling of the button, so the two cannot disagree. The presets
 * write the fields directly.
 */
#include "generators/area/MTrianglesGridOptions.h"

namespace {

using TGF = TrianglesGridFields;

// Enclosing in rectangles splits the base at the foot of the altitude, which lies beside the
// base when the opposite vertex does (and may, when any type is drawn).
bool trianglesGridEncloseAllowed(const TGF& f) { return f.triangleType < 2; }

void trianglesGridRules(TGF& f)
{
    // With triangleType 3 and work 2 the test 3 < 2 fails, so work falls back to 0; a work of 1
    // suits every type and stays.
    if (f.work == 2 && !trianglesGridEncloseAllowed(f))
        f.work = 0;
}

// The presets leave the answer-key strategy as the teacher set it.
void trianglesGridPreset(TGF& f, int baseOnBottom, int triangleType)
{
    // Since work is not written here, a work of 2 can meet the hard preset's triangleType 3;
    // trianglesGridRules turns that pair into work 0.
    f.integerAnswers = 1;
    f.baseOnBottom = baseOnBottom;
    f.triangleType = triangleType;
}

} // namespace

// A radio row names the first button of its group and the field holds the chosen button's
// position, so the form must list the buttons in the order of the field's values.
const MOptionTable<TrianglesGridFields> kTrianglesGridTable {
    {
        boolOption("checkBoxIntegerAnswers", &TGF::integerAnswers, true),
        boolOption("checkBoxBaseOnBottom", &TGF::baseOnBottom, true),
        { "radioButtonWorkNone", &TGF::work, 0, 0, 2 },
        { "radioButtonTriangleTypeRight", &TGF::triangleType, 0, 0, 3 },
    },
    trianglesGridRules,
};

MTrianglesGridOptions::MTrianglesGridOptions(QWidget* parent)
    : MTopicOptions(kTrianglesGridTable, parent)
{
    using namespace zvform;
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    buildTopic(QStringLiteral("MTrianglesGridOptions"), tr("Triangles, Understanding Area Formula"), QSize(984, 504),
        { row({ group(QStringLiteral("groupBox"), tr("Answer key strategy"),
                    { r("radioButtonWorkNone", tr("Any strategy")),
                        r("radioButtonWorkCopy", tr("Copy, rotate, and attach the triangle")),
                        r("radioButtonWorkEnclose", tr("Enclose the triangle in rectangles")) }),
            column({ fixedSpace(20, 20),
                check(QStringLiteral("checkBoxIntegerAnswers"), tr("Integer answers only")),
                check(QStringLiteral("checkBoxBaseOnBottom"), tr("Base always on bottom")), stretch() }) }) },
        { group(QStringLiteral("groupBox_Complexity"), tr("Triangle type"),
            { r("radioButtonTriangleTypeRight", tr("Right triangle")),
                r("radioButtonTriangleTypeOppositeVertexOverBase", tr("Opposite vertex is over base")),
                r("radioButtonTriangleTypeOppositeVertexNotOverBase", tr("Opposite vertex is not over base")),
                r("radioButtonTriangleTypeAny", tr("Any")) }) },
        QStringLiteral("groupBox_Options"));
}

void MTrianglesGridOptions::setEasyOptions() { trianglesGridPreset(fields, 1, 0); }

void MTrianglesGridOptions::setMediumOptions() { trianglesGridPreset(fields, 1, 1); }

// With baseOnBottom at 0 the generator may turn the figure by 0 to 3 quarter turns.
void MTrianglesGridOptions::setHardOptions() { trianglesGridPreset(fields, 0, 3); }

void MTrianglesGridOptions::updateEnabling()
{
    // Types 2 and 3 disable the button, the same cases in which the rule would reset the strategy.
    enableNodes({ QStringLiteral("radioButtonWorkEnclose") }, trianglesGridEncloseAllowed(fields));
}
