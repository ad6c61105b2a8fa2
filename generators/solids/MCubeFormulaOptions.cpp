/*
 * Holds the settings of the cube topic: what is given, which measure is asked for and whether the
 * work is shown. The table binds these to the named controls that the constructor builds, and its
 * rule function keeps the request consistent with what is given. The enabling step applies the
 * same two restrictions to the complexity radios, so a change to one has to be matched in the
 * other.
 */
#include "generators/solids/MCubeFormulaOptions.h"

void cubeFormulaRules(CubeFormulaFields& f)
{
    // A measure that is already given must not be asked for. A given volume (5) leaves only the
    // surface area (1), and a given surface area (6) leaves only the volume (0).
    if (f.given == 5)
        f.complexity = 1;
    else if (f.given == 6)
        f.complexity = 0;
}

// The stored number is the radio's position in its group, so the order of the radios in the
// constructor must stay in step with the values tested in the rules and in the generator.
const MOptionTable<CubeFormulaFields> kCubeFormulaTable {
    {
        { "radioButtonGivenCubeStructure", &CubeFormulaFields::given, 0, 0, 6 },
        boolOption("checkBoxShowWork", &CubeFormulaFields::showWork, true),
        { "radioButtonComplexityVolume", &CubeFormulaFields::complexity, 2, 0, 2 },
    },
    cubeFormulaRules
};

MCubeFormulaOptions::MCubeFormulaOptions(QWidget* parent)
    : MTopicOptions(kCubeFormulaTable, parent)
{
    using namespace zvform;
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    buildTopic(QStringLiteral("MCubeFormulaOptions"), tr("Formulas for Volume and Surface Area of Cube"), QSize(984, 548),
        { row({ group(QStringLiteral("groupBoxGivenCubeStructureWithGrid"), tr("Given"),
                    { r("radioButtonGivenCubeStructure", tr("Isometric drawing")),
                        r("radioButton", tr("Isometric drawing with dots")), r("radioButtonGivenFigure", tr("Figure")),
                        r("radioButtonGivenNet", tr("Net")), r("radioButtonGivenSideLength", tr("Side length")),
                        r("radioButtonGivenVolume", tr("Volume")),
                        r("radioButtonGivenSurfaceArea", tr("Surface area")) }),
            column({ fixedSpace(20, 20), check(QStringLiteral("checkBoxShowWork"), tr("Show work")), stretch() }),
            stretch() }) },
        { group(QStringLiteral("groupBox_Complexity"), tr("Complexity"),
            { r("radioButtonComplexityVolume", tr("Find the volume")),
                r("radioButtonComplexitySurfaceArea", tr("Find the surface area")),
                r("radioButtonComplexityVolumeAndSurfaceArea", tr("Find the volume and surface area")) }) },
        QStringLiteral("groupBox_Options"));
}

// Every preset asks for both measures; the worked solution stays as the teacher set it.
void MCubeFormulaOptions::setEasyOptions()
{
    fields.given = 0;
    fields.complexity = 2;
}

void MCubeFormulaOptions::setMediumOptions()
{
    fields.given = 1;
    fields.complexity = 2;
}

void MCubeFormulaOptions::setHardOptions()
{
    // This preset takes the net. Like the other two it avoids 5 and 6, so the rules leave the
    // request for both measures unchanged.
    fields.given = 3;
    fields.complexity = 2;
}

void MCubeFormulaOptions::updateEnabling()
{
    // The rules have already checked the one request a given volume or surface area leaves.
    enableNodes({ QStringLiteral("radioButtonComplexityVolume") }, fields.given != 5);
    // With a given volume only this radio stays enabled, matching the 1 that the rules store.
    enableNodes({ QStringLiteral("radioButtonComplexitySurfaceArea") }, fields.given != 6);
    enableNodes({ QStringLiteral("radioButtonComplexityVolumeAndSurfaceArea") }, fields.given != 5 && fields.given != 6);
}
