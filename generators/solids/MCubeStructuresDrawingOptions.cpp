/*
 * Builds the form for a topic that asks for a sketch of a cube or prism on dot paper, and holds
 * the table of its settings. The table ties each field to a named control with a default and a
 * range, and the constructor lays out controls under those same names. The three presets write the
 * fields through one helper, and updateEnabling reads the chosen complexity to decide whether the
 * square-prism box can be used.
 */
#include "generators/solids/MCubeStructuresDrawingOptions.h"

namespace {

using DrawingFields = CubeStructuresDrawingFields;

// Every preset sketches on medium dot paper without square prisms; only the description of
// the prism differs.
void cubeStructuresDrawingPreset(DrawingFields& f, CubeStructuresDrawingAsk complexity)
{
    f.gridSize = 1;
    f.allowSquarePrisms = 0;
    f.complexity = complexity;
}

} // namespace

// A row gives the control, the field, the default, then the lowest and highest value: the grid
// starts at 1 and runs from 0 to 2. For a radio group the row names the first button, so the
// buttons' order in the form has to match the codes.
const MOptionTable<CubeStructuresDrawingFields> kCubeStructuresDrawingTable {
    { "radioButtonGridSmall", &DrawingFields::gridSize, 1, 0, 2 },
    boolOption("checkBoxAllowSquarePrisms", &DrawingFields::allowSquarePrisms, false),
    { "radioButtonGivenSidesSketchRectangularPrism", &DrawingFields::complexity, SketchPrismFromSides,
        SketchPrismFromSides, SketchPrismFromVolumeAndSurfaceArea },
};

MCubeStructuresDrawingOptions::MCubeStructuresDrawingOptions(QWidget* parent)
    : MTopicOptions(kCubeStructuresDrawingTable, parent)
{
    using namespace zvform;
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    buildTopic(QStringLiteral("MCubeStructuresDrawingOptions"), tr("Isometric Sketching"), QSize(984, 506),
        { row({ group(QStringLiteral("groupBox_3"), tr("Size"),
                    { r("radioButtonGridSmall", tr("Small")), r("radioButtonGridMedium", tr("Medium")),
                        r("radioButtonGridLarge", tr("Large")) }),
            column({ fixedSpace(20, 10), check(QStringLiteral("checkBoxAllowSquarePrisms"), tr("Allow square prisms")),
                stretch() }),
            stretch() }) },
        { group(QStringLiteral("groupBox_Complexity"), tr("Complexity"),
            { r("radioButtonGivenSidesSketchRectangularPrism", tr("Given side lengths, sketch a rectangular prism")),
                r("radioButtonGivenVolumeSketchCube", tr("Given volume, sketch a cube")),
                r("radioButtonGivenSurfaceAreaSketchCube", tr("Given surface area, sketch a cube")),
                r("radioButtonGivenVolumeAndSurfaceAreaSketchRectangularPrism",
                    tr("Given volume and surface area, sketch a rectangular prism")) }) },
        QStringLiteral("groupBox_Options"));
}

void MCubeStructuresDrawingOptions::optionsChanged()
{
    MTopicOptions::optionsChanged();
}

void MCubeStructuresDrawingOptions::setEasyOptions()
{
    cubeStructuresDrawingPreset(fields, SketchPrismFromSides);
}

void MCubeStructuresDrawingOptions::setMediumOptions()
{
    cubeStructuresDrawingPreset(fields, SketchCubeFromVolume);
}

void MCubeStructuresDrawingOptions::setHardOptions()
{
    cubeStructuresDrawingPreset(fields, SketchCubeFromSurfaceArea);
}

// Codes 1 and 2 are the cube forms and switch the box off; codes 0 and 3 leave it usable.
void MCubeStructuresDrawingOptions::updateEnabling()
{
    // A cube has no square prism to allow; the box keeps its state for the prism forms.
    enableNodes({ QStringLiteral("checkBoxAllowSquarePrisms") },
        fields.complexity != SketchCubeFromVolume && fields.complexity != SketchCubeFromSurfaceArea);
}
