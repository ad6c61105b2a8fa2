/*
 * Holds the table of converting-units settings, the rules that keep them consistent, and the form
 * that edits them. The table ties control names to fields with their defaults and bounds, and the
 * constructor hands it to the base class before laying out controls under those same names. The
 * presets write straight into the shared fields. The enabling step only reads them, and blocks the
 * choices that the rules would override, so a change to a rule needs a matching change there.
 */
#include "generators/percents/MConvertingUnitsOptions.h"

namespace {

using UnitFields = ConvertingUnitsFields;

// At least one quantity is asked about; two steps have no single pair of units for a double
// number line or a table; facts between the systems are always stated, since nobody is
// expected to know them.
void convertingUnitsRules(UnitFields& f)
{
    // Runs only when all three flags are zero: 0, 0, 0 becomes 1, 0, 0, while a lone volume choice
    // stays as it is.
    if (!f.scenarioLength && !f.scenarioWeightMass && !f.scenarioVolume)
        f.scenarioLength = 1;
    // Dimensional analysis is left alone because it can chain two factors. A table (2) with two
    // steps (2) falls back to no representation (0), and the number of steps is kept.
    if (f.complexity == ConversionTwoSteps
        && (f.representation == ConversionDoubleNumberLine || f.representation == ConversionTable))
        f.representation = ConversionNoRepresentation;
    // Overrides an unchecked box, so a stored 0 does not survive with either of the
    // between-systems codes.
    if (f.unitSystem == UnitsBetweenSystems || f.unitSystem == UnitsBetweenSystemsDecimal)
        f.provideConversion = 1;
}

} // namespace

// An older file's representation 4 meant dimensional analysis as well; the clamp reads it so.
const MOptionTable<ConvertingUnitsFields> kConvertingUnitsTable {
    {
        { "radioButtonProvideBlank", &UnitFields::provide, 1, 0, 2 },
        { "radioButtonSystemCustomary", &UnitFields::unitSystem, UnitsCustomary, UnitsCustomary,
            UnitsBetweenSystemsDecimal },
        { "radioButtonLanguageWordProblems", &UnitFields::language, ConversionWordProblems, ConversionWordProblems,
            ConversionBare },
        boolOption("checkBoxProvideConversion", &UnitFields::provideConversion, true),
        boolOption("checkBoxAbbreviations", &UnitFields::useAbbreviations, false),
        boolOption("checkBoxScenarioLength", &UnitFields::scenarioLength, true),
        boolOption("checkBoxScenarioWeightMass", &UnitFields::scenarioWeightMass, true),
        boolOption("checkBoxScenarioVolume", &UnitFields::scenarioVolume, true),
        { "radioButtonRepresentAny", &UnitFields::representation, ConversionNoRepresentation,
            ConversionNoRepresentation, ConversionDimensionalAnalysis },
        { "radioButtonComplexityLargerEquivalentRatio", &UnitFields::complexity, ConversionOneStepLarger,
            ConversionOneStepLarger, ConversionTwoSteps },
    },
    convertingUnitsRules
};

// Control names must match the table's entries exactly. For a radio group the table names just the
// button of code 0, and the buttons are listed here in the order of their codes, as with
// Customary, Metric and the two mixed choices for 0 to 3.
MConvertingUnitsOptions::MConvertingUnitsOptions(QWidget* parent)
    : MTopicOptions(kConvertingUnitsTable, parent)
{
    using namespace zvform;
    // Returns a maker of radio buttons bound to one button group. The inner lambda captures the
    // group name by value, since it is called after the outer one has returned and its parameter
    // is gone.
    const auto inGroup = [](const char* group) {
        return [group](const char* name, const QString& text) {
            return radio(QLatin1String(name), text, QLatin1String(group));
        };
    };
    const auto represent = inGroup("buttonGroupRepresent");
    const auto provide = inGroup("buttonGroupProvide");
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    const auto c = [](const char* name, const QString& text) { return check(QLatin1String(name), text); };
    buildTopic(QStringLiteral("MConvertingUnitsOptions"), tr("Converting Units"), QSize(972, 588),
        { row({ column({ group(QStringLiteral("groupBox"), tr("Representations"),
                             { represent("radioButtonRepresentAny", tr("None")),
                                 represent("radioButtonRepresentDoubleNumberLine", tr("Double number line")),
                                 represent("radioButtonRepresentTable", tr("Table")),
                                 represent("radioButtonRepresentDimensionalAnalysis", tr("Dimensional analysis")) }),
                    group(QStringLiteral("groupBox_4"), tr("Language"),
                        { r("radioButtonLanguageWordProblems", tr("Word problems")),
                            r("radioButtonLanguageConvert", tr("Non-word problems")),
                            c("checkBoxProvideConversion", tr("Provide conversion")) }),
                    group(QStringLiteral("groupBox_2"), tr("Physical quantities"),
                        { c("checkBoxScenarioLength", tr("Length")),
                            c("checkBoxScenarioWeightMass", tr("Weight/Mass")),
                            c("checkBoxScenarioVolume", tr("Capacity/Volume")) }) }),
            column({ group(QStringLiteral("groupBox_3"), tr("Provide"),
                         { provide("radioButtonProvideBlank", tr("Nothing")),
                             provide("radioButtonProvideWorkArea", tr("Work area to be completed")),
                             provide("radioButtonProvideFullRepresentation", tr("Full representation")) }),
                group(QStringLiteral("groupBox_5"), tr("Units"),
                    { r("radioButtonSystemCustomary", tr("Customary")), r("radioButtonSystemMetric", tr("Metric")),
                        r("radioButtonSystemBoth", tr("Customary <-> Metric")),
                        r("radioButtonSystemBothDecimal", tr("Customary <-> Metric (decimal)")),
                        c("checkBoxAbbreviations", tr("Use abbreviations")) }),
                stretch() }) }) },
        { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
            { r("radioButtonComplexityLargerEquivalentRatio", tr("Solve one step, larger than conversion factor")),
                r("radioButtonComplexitySmallerEquivalentRatio", tr("Solve one step, smaller than conversion factor")),
                r("radioButton_3", tr("Solve two step")) }) });
}

// The presets choose the units, the wording and the steps; the representation and what of
// it is provided stay as the teacher set them.
void MConvertingUnitsOptions::setEasyOptions()
{
    // Every field except the representation and the amount provided is written, so the result does
    // not depend on what was chosen before.
    fields.unitSystem = UnitsCustomary;
    fields.language = ConversionWordProblems;
    fields.provideConversion = 1;
    fields.useAbbreviations = 0;
    fields.scenarioLength = 1;
    fields.scenarioWeightMass = 1;
    fields.scenarioVolume = 1;
    fields.complexity = ConversionOneStepLarger;
}

void MConvertingUnitsOptions::setMediumOptions()
{
    // Starting from the easy values resets whatever another preset left behind. The call must come
    // first, because it also writes the complexity and would undo the line below.
    setEasyOptions();
    fields.complexity = ConversionOneStepSmaller;
}

void MConvertingUnitsOptions::setHardOptions()
{
    setEasyOptions();
    // The easy values already state the conversion, as the rules demand between systems. Two
    // steps, however, can make the rules drop a number line or table that the teacher had chosen.
    fields.unitSystem = UnitsBetweenSystems;
    fields.complexity = ConversionTwoSteps;
}

// Changes no field, just which controls can be used. For example, when the rules have turned a
// table with two steps into no representation, the first call disables the number line and table
// buttons, and the second disables the whole choice of what is provided.
void MConvertingUnitsOptions::updateEnabling()
{
    enableNodes({ QStringLiteral("radioButtonRepresentDoubleNumberLine"), QStringLiteral("radioButtonRepresentTable") },
        fields.complexity != ConversionTwoSteps);
    // The stored choice is kept while its buttons are disabled, so it applies again once a
    // representation is picked.
    enableNodes({ QStringLiteral("radioButtonProvideBlank"), QStringLiteral("radioButtonProvideWorkArea"),
                    QStringLiteral("radioButtonProvideFullRepresentation") },
        fields.representation != ConversionNoRepresentation);
    // Stating the fact is optional only within a single system; for the other two codes the rules
    // force it on.
    enableNodes({ QStringLiteral("checkBoxProvideConversion") },
        fields.unitSystem == UnitsCustomary || fields.unitSystem == UnitsMetric);
}
