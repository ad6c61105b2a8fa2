/*
 * Ties the triangle-area settings to their controls, lays out the form and supplies three presets.
 * The size of numbers is kept as a slider position, and the data exchange translates it into the
 * number shown beside the slider. The presets share one helper and differ only in where the apex
 * may lie, whether figures turn, and what is asked for.
 */
#include "generators/area/MTrianglesOptions.h"

#include "generators/area/AreaFigureSteps.h"

namespace {

using TF = TrianglesFields;

// Every preset asks for a figure of the middle size with whole numbers and no extra side.
void trianglesPreset(TF& f, int allowOppositeNotOverBase, int allowRotation, int find)
{
    // This is a position on the slider's 0 to 8 scale, not a largest number; largestNumberForSize
    // does the conversion.
    f.numRange = 3;
    f.provide = 0;
    f.integersOnly = 1;
    f.allowOppositeNotOverBase = allowOppositeNotOverBase;
    f.allowRotation = allowRotation;
    f.labelExtraSide = 0;
    f.find = find;
}

} // namespace

// The check boxes are plain integer rows because this topic stores them as 32-bit ints, unlike the
// one-byte boolOption fields of the grid topic. No rule function follows the rows, so a sentence
// combined with allowRotation is left as it is.
const MOptionTable<TrianglesFields> kTrianglesTable {
    { "numRange", &TF::numRange, 3, 0, 8 },
    { "radioButtonProvideDiagram", &TF::provide, 0, 0, 1 },
    { "checkBoxIntegersOnly", &TF::integersOnly, 1, 0, 1 },
    { "checkBoxAllowOppositeNotOverBase", &TF::allowOppositeNotOverBase, 0, 0, 1 },
    { "checkBoxAllowRotation", &TF::allowRotation, 0, 0, 1 },
    { "checkBoxLabelExtraSide", &TF::labelExtraSide, 0, 0, 1 },
    { "radioButtonFindArea", &TF::find, 0, 0, 1 },
};

MTrianglesOptions::MTrianglesOptions(QWidget* parent)
    : MTopicOptions(kTrianglesTable, parent)
{
    using namespace zvform;
    const auto c = [](const char* name, const QString& text) { return check(QLatin1String(name), text); };
    // The range text given here is only a starting value, which doDataExchange replaces.
    buildTopic(QStringLiteral("MTrianglesOptions"), tr("Area of Triangles"), QSize(897, 486),
        { row({ label(QStringLiteral("label_3"), tr("Size of numbers:")),
              label(QStringLiteral("rangeLabel"), tr("1 to 200")), slider(QStringLiteral("numRange")) }),
            row({ group(QStringLiteral("groupBox"), tr("Provide"),
                      { radio(QStringLiteral("radioButtonProvideDiagram"), tr("Diagram")),
                          radio(QStringLiteral("radioButtonProvideWording"), tr("Wording")) }),
                column({ c("checkBoxIntegersOnly", tr("Integers only")),
                    c("checkBoxAllowOppositeNotOverBase", tr("Allow triangles where opposite vertex is not over base")),
                    c("checkBoxAllowRotation", tr("Rotate some triangles")),
                    c("checkBoxLabelExtraSide", tr("Include extra side length")) }) }) },
        { group(QStringLiteral("groupBox_Complexity"), tr("Complexity"),
            { radio(QStringLiteral("radioButtonFindArea"), tr("Find the area"), QStringLiteral("buttonGroup13")),
                radio(QStringLiteral("radioButtonFindMissingValue"), tr("Find the missing base or height"),
                    QStringLiteral("buttonGroup13")) }) },
        QStringLiteral("groupBox_Options"));
}

void MTrianglesOptions::doDataExchange(ZvDataExchange* dx)
{
    // The base exchange comes first so that the label is computed from the numRange left by this
    // exchange rather than from an earlier one.
    MTopicOptions::doDataExchange(dx);
    if (ZvWidget* range = node(QStringLiteral("rangeLabel")))
        range->setText(QString::number(largestNumberForSize(fields.numRange)));
}

void MTrianglesOptions::setEasyOptions() { trianglesPreset(fields, 0, 0, 0); }

void MTrianglesOptions::setMediumOptions() { trianglesPreset(fields, 1, 1, 0); }

// The difficulty comes from working back from the area to a base or height, with the apex allowed
// beyond the base; figures stay unturned.
void MTrianglesOptions::setHardOptions() { trianglesPreset(fields, 1, 0, 1); }

void MTrianglesOptions::updateEnabling()
{
    // A sentence draws no figure to turn; the box keeps its state for later.
    enableNodes({ QStringLiteral("checkBoxAllowRotation") }, fields.provide != 1);
}
