/*
 * Ties the two settings, the solid and the way an invalid net goes wrong, to radio groups and lays
 * out the dialog that edits them. The same table serves the dialog here and the generator, which
 * clamps its settings by it, so a changed range affects both.
 */
#include "generators/solids/MNetsGridCompareOptions.h"

namespace {

using NGCF = NetsGridCompareFields;

} // namespace

// Each row names the first button of its group, then gives the default, lowest and highest code:
// the solid starts at 3 within 0 to 3. The buttons below must stay in the order of these codes.
const MOptionTable<NetsGridCompareFields> kNetsGridCompareTable {
    { "radioButtonNetCubes", &NGCF::solid, 3, 0, 3 },
    { "radioButtonComplexityCanFormThePolyhedra", &NGCF::complexity, 0, 0, 1 },
};

MNetsGridCompareOptions::MNetsGridCompareOptions(QWidget* parent)
    : MTopicOptions(kNetsGridCompareTable, parent)
{
    using namespace zvform;
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    buildTopic(QStringLiteral("MNetsGridCompareOptions"), tr("Identifying Invalid Nets"), QSize(984, 487),
        { row({ group(QStringLiteral("groupBox"), tr("Polyhedra"),
                    { r("radioButtonNetCubes", tr("Cubes")), r("radioButtonNetSquarePrisms", tr("Square prisms")),
                        r("radioButtonNetRectangularPrisms", tr("Rectangular prisms")),
                        r("radioButtonNetTriangularPrisms", tr("Triangular prisms")) }),
            stretch() }) },
        { group(QStringLiteral("groupBox_Complexity"), tr("Complexity"),
            { r("radioButtonComplexityCanFormThePolyhedra", tr("Invalid nets have wrong number of faces")),
                r("radioButton", tr("Invalid nets have the correct number of faces")) }) },
        QStringLiteral("groupBox_Options"));
}

// Declared here so that the dialog's own meta-object lists it first among its slots, before
// the three presets.
void MNetsGridCompareOptions::optionsChanged()
{
    MTopicOptions::optionsChanged();
}

void MNetsGridCompareOptions::setEasyOptions()
{
    fields.solid = 3;
    fields.complexity = 0;
}

void MNetsGridCompareOptions::setMediumOptions()
{
    fields.solid = 2;
    fields.complexity = 0;
}

void MNetsGridCompareOptions::setHardOptions()
{
    // The same solid as the easy preset; only the complexity makes it harder, since counting faces
    // no longer exposes an invalid net.
    fields.solid = 3;
    fields.complexity = 1;
}
