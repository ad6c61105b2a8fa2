#include "generators/solids/MNetsGridOptions.h"

namespace {

using NetsFields = NetsGridFields;

// Some solid is always offered: with every box unchecked, rectangular prisms come back, in the
// dialog and in a loaded set alike.
void netsGridRules(NetsFields& f)
{
    if (!f.cube && !f.squarePrism && !f.rectangularPrism && !f.triangularPrism && !f.squarePyramid)
        f.rectangularPrism = 1;
}

// Every preset offers rectangular and triangular prisms and square pyramids, never cubes or
// square prisms; they differ in the harder nets and in what is asked.
void netsGridPreset(NetsFields& f, bool creativeNets, NetsGridAsk complexity)
{
    f.creativeNets = creativeNets;
    f.cube = 0;
    f.squarePrism = 0;
    f.rectangularPrism = 1;
    f.triangularPrism = 1;
    f.squarePyramid = 1;
    f.complexity = complexity;
}

} // namespace

const MOptionTable<NetsGridFields> kNetsGridTable {
    {
        boolOption("checkBoxCreativeNets", &NetsFields::creativeNets, false),
        boolOption("checkBoxCube", &NetsFields::cube, false),
        boolOption("checkBoxSquarePrism", &NetsFields::squarePrism, false),
        boolOption("checkBoxRectangularPrism", &NetsFields::rectangularPrism, true),
        boolOption("checkBoxTriangularPrism", &NetsFields::triangularPrism, true),
        boolOption("checkBoxSquarePyramid", &NetsFields::squarePyramid, true),
        { "radioButtonComplexityNamePolyhedron", &NetsFields::complexity, NetsGridNameThePolyhedron,
            NetsGridNameThePolyhedron, NetsGridSurfaceArea },
    },
    netsGridRules
};

MNetsGridOptions::MNetsGridOptions(QWidget* parent)
    : MTopicOptions(kNetsGridTable, parent)
{
    using namespace zvform;
    const auto c = [](const char* name, const QString& text) { return check(QLatin1String(name), text); };
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    buildTopic(QStringLiteral("MNetsGridOptions"), tr("Nets and Surface Area of Polyhedra on a Grid"), QSize(984, 487),
        { row({ group(QStringLiteral("groupBox"), tr("Polyhedra"),
                    { c("checkBoxCube", tr("Cubes")), c("checkBoxSquarePrism", tr("Square prisms")),
                        c("checkBoxRectangularPrism", tr("Rectangular prisms")),
                        c("checkBoxTriangularPrism", tr("Triangular prisms")),
                        c("checkBoxSquarePyramid", tr("Square pyramids")) }),
            column({ fixedSpace(20, 10), c("checkBoxCreativeNets", tr("Include harder nets")), stretch() }) }) },
        { group(QStringLiteral("groupBox_Complexity"), tr("Complexity"),
            { r("radioButtonComplexityNamePolyhedron", tr("Name the polyhedron formed")),
                r("radioButtonComplexityFindSurfaceArea", tr("Find the surface area of the polyhedron formed")) }) },
        QStringLiteral("groupBox_Options"));
}

void MNetsGridOptions::setEasyOptions()
{
    netsGridPreset(fields, false, NetsGridNameThePolyhedron);
}

void MNetsGridOptions::setMediumOptions()
{
    netsGridPreset(fields, true, NetsGridNameThePolyhedron);
}

void MNetsGridOptions::setHardOptions()
{
    netsGridPreset(fields, true, NetsGridSurfaceArea);
}

void MNetsGridOptions::updateEnabling()
{
    // Square pyramids have one net only; the check mark stays for the other solids.
    const bool onlyPyramids = fields.squarePyramid && !fields.cube && !fields.squarePrism && !fields.rectangularPrism
        && !fields.triangularPrism;
    enableNodes({ QStringLiteral("checkBoxCreativeNets") }, !onlyPyramids);
}
