/*
 * Holds the settings table, the rule and the presets of a topic on structures of unit cubes, and
 * builds the form that edits them. The table carries cubeStructuresRules beside the defaults and
 * ranges, so whoever receives the table receives the rule too. The constructor passes it to the
 * base class and lays out controls under the names it lists. cubeStructuresGridDots turns the size
 * setting into a dot count for the drawings.
 */
#include "generators/solids/MCubeStructuresOptions.h"

#include <algorithm>

namespace {

using CubeFields = CubeStructuresFields;

// Some kind of structure is always drawn: with every group unchecked, stacks and rows come
// back, in the dialog and in a loaded set alike.
void cubeStructuresRules(CubeFields& f)
{
    // Acts only when all four flags are 0, so that a draw among the groups has at least one to
    // choose from.
    if (!f.rowsStacks && !f.rectangularPrisms && !f.irregularStructures && !f.irregularStructuresHard)
        f.rowsStacks = 1;
}

// Every preset draws on medium dot paper and asks for both measures; only the groups differ.
void cubeStructuresPreset(CubeFields& f, bool rowsStacks, bool prisms, bool irregular, bool hard)
{
    // Each of the three presets below turns on at least one group, so the rule above has nothing
    // to change after them.
    f.rowsStacks = rowsStacks;
    f.rectangularPrisms = prisms;
    f.irregularStructures = irregular;
    f.irregularStructuresHard = hard;
    f.gridSize = 1;
    f.showGrid = 1;
    f.complexity = CubeStructuresBoth;
}

} // namespace

// The complexity row names only the first radio button; the others follow by their position in the
// group, which is why the third can be called radioButton_2.
const MOptionTable<CubeStructuresFields> kCubeStructuresTable {
    {
        boolOption("checkBoxRowsStacks", &CubeFields::rowsStacks, true),
        boolOption("checkBoxRectangularPrisms", &CubeFields::rectangularPrisms, false),
        boolOption("checkBoxIrregularStructures", &CubeFields::irregularStructures, false),
        boolOption("checkBoxIrregularStructuresHard", &CubeFields::irregularStructuresHard, false),
        { "radioButtonGridSmall", &CubeFields::gridSize, 1, 0, 2 },
        boolOption("checkBoxShowGrid", &CubeFields::showGrid, true),
        { "radioButtonComplexityVolume", &CubeFields::complexity, CubeStructuresBoth, CubeStructuresVolume,
            CubeStructuresBoth },
    },
    cubeStructuresRules
};

// The clamp keeps a setting outside the range on a real paper size: 0, 1 and 2 give 5, 7 and 9
// dots, and 6 would give 9 as well.
int cubeStructuresGridDots(qint32 gridSize)
{
    return 5 + 2 * std::clamp(gridSize, 0, 2);
}

MCubeStructuresOptions::MCubeStructuresOptions(QWidget* parent)
    : MTopicOptions(kCubeStructuresTable, parent)
{
    using namespace zvform;
    const auto c = [](const char* name, const QString& text) { return check(QLatin1String(name), text); };
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    buildTopic(QStringLiteral("MCubeStructuresOptions"), tr("Volume and Surface Area Using Isometric Drawings"),
        QSize(984, 492),
        { row({ group(QStringLiteral("groupBox"), tr("Structures"),
                    { c("checkBoxRowsStacks", tr("Rows/stacks")),
                        c("checkBoxRectangularPrisms", tr("Rectangular prisms")),
                        c("checkBoxIrregularStructures", tr("Irregular structures")),
                        c("checkBoxIrregularStructuresHard", tr("Irregular structures, hard")) }),
            column({ group(QStringLiteral("groupBox_3"), tr("Size"),
                         { r("radioButtonGridSmall", tr("Small")), r("radioButtonGridMedium", tr("Medium")),
                             r("radioButtonGridLarge", tr("Large")) }),
                c("checkBoxShowGrid", tr("Show dots")), fixedSpace(20, 10) }),
            stretch() }) },
        { group(QStringLiteral("groupBox_Complexity"), tr("Complexity"),
            { r("radioButtonComplexityVolume", tr("Find the volume")),
                r("radioButtonComplexitySurfaceArea", tr("Find the surface area")),
                r("radioButton_2", tr("Find the volume and surface area")) }) },
        QStringLiteral("groupBox_Options"));
}

void MCubeStructuresOptions::setEasyOptions() { cubeStructuresPreset(fields, true, false, false, false); }

void MCubeStructuresOptions::setMediumOptions() { cubeStructuresPreset(fields, false, true, true, false); }

void MCubeStructuresOptions::setHardOptions() { cubeStructuresPreset(fields, false, false, false, true); }
