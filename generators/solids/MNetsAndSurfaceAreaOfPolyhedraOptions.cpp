/*
 * Holds the settings behind the nets-and-surface-area topic and builds the form that edits them. A
 * table ties form controls to the fields of one plain struct and carries a rule that settles
 * combinations which cannot stand together. The form's constructor hands that table to its base
 * class and then lays out the controls under the names the table uses. Presets overwrite the whole
 * struct, and the enabling step reads the shape from it.
 */
#include "generators/solids/MNetsAndSurfaceAreaOfPolyhedraOptions.h"

void netsAndSurfaceAreaRules(NetsAndSurfaceAreaFields& f)
{
    // A triangular pyramid (3) turns integersOnly from 1 to 0; the other shapes keep whatever was
    // chosen, and picking another shape later does not restore the 1 here.
    if (f.shapeChoice == MNetsAndSurfaceAreaOfPolyhedraOptions::TriangularPyramid)
        f.integersOnly = 0;
}

// Each radio set has one row, keyed by its first button. The shape row's bounds 0 and 4 are the
// ends of ShapeChoice, so a new shape needs the upper bound, the enum and the radios changed
// together.
const MOptionTable<NetsAndSurfaceAreaFields> kNetsAndSurfaceAreaTable {
    {
        boolOption("checkBoxIntegersOnly", &NetsAndSurfaceAreaFields::integersOnly, true),
        boolOption("checkBoxSmallNumbers", &NetsAndSurfaceAreaFields::smallNumbers, true),
        { "radioButtonPolyhedraTriangularPrism", &NetsAndSurfaceAreaFields::shapeChoice,
            MNetsAndSurfaceAreaOfPolyhedraOptions::RectangularPrism, 0, 4 },
        { "radioButtonComplexityGivenSolidAndNetIndicate", &NetsAndSurfaceAreaFields::complexity, 2, 0, 2 },
    },
    netsAndSurfaceAreaRules
};

MNetsAndSurfaceAreaOfPolyhedraOptions::MNetsAndSurfaceAreaOfPolyhedraOptions(QWidget* parent)
    : MTopicOptions(kNetsAndSurfaceAreaTable, parent)
{
    using namespace zvform;
    const auto shape = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    // The complexity radios share this named group; the shape radios are made without one.
    const QString complexityGroup = QStringLiteral("buttonGroup59");
    const auto complexity
        = [&](const char* name, const QString& text) { return radio(QLatin1String(name), text, complexityGroup); };
    // Control names must match the table's strings exactly. The shape radios stand in ShapeChoice
    // order, 0 to 4, and the complexity radios in the order of their stored values, 0 to 2.
    buildTopic(QStringLiteral("MNetsAndSurfaceAreaOfPolyhedraOptions"), tr("Nets and Surface Area of Polyhedra"),
        QSize(1029, 574),
        { check(QStringLiteral("checkBoxIntegersOnly"), tr("Integers only")),
            check(QStringLiteral("checkBoxSmallNumbers"), tr("Dimensions less than 10")),
            group(QStringLiteral("groupBox_3"), tr("Shape"),
                { shape("radioButtonPolyhedraTriangularPrism", tr("Triangular prism")),
                    shape("radioButtonPolyhedraSquarePrism", tr("Square prism")),
                    shape("radioButtonPolyhedraRectangularPrism", tr("Rectangular prism")),
                    shape("radioButtonPolyhedraTriangularPrism4Identical",
                        tr("Triangular pyramid with identical equilateral triangle faces")),
                    shape("radioButtonPolyhedraSquarePyramid", tr("Square pyramid")) }) },
        { group(QStringLiteral("groupBox_Complexity"), tr("Complexity"),
            { complexity("radioButtonComplexityGivenSolidAndNetIndicate",
                  tr("Given a figure and net, indicate measurements on the net")),
                complexity("radionButtonGivenSolidWithMSketchNetAndFindSurfaceArea",
                    tr("Given a figure, sketch a net and find the surface area")),
                complexity(
                    "radionButtonGivenSolidWithMFindSurfaceArea", tr("Given a figure, find the surface area")) }) },
        QStringLiteral("groupBox_Options"));
}

// Every preset keeps to whole numbers below 10 and asks for the surface area; the presets
// differ only in the solid.
void MNetsAndSurfaceAreaOfPolyhedraOptions::setEasyOptions()
{
    // Values are positional, in the struct's order: integersOnly, smallNumbers, shapeChoice,
    // complexity. Reordering the struct would silently change all three presets.
    fields = { 1, 1, RectangularPrism, 2 };
}

void MNetsAndSurfaceAreaOfPolyhedraOptions::setMediumOptions()
{
    fields = { 1, 1, TriangularPrism, 2 };
}

void MNetsAndSurfaceAreaOfPolyhedraOptions::setHardOptions()
{
    // Whole numbers can stay on here, since the rule clears them just for the triangular pyramid.
    fields = { 1, 1, SquarePyramid, 2 };
}

void MNetsAndSurfaceAreaOfPolyhedraOptions::updateEnabling()
{
    // The rules have already cleared the box for the triangular pyramid.
    enableNodes({ QStringLiteral("checkBoxIntegersOnly") }, fields.shapeChoice != TriangularPyramid);
}
