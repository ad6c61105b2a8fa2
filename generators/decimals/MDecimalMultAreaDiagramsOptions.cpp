/*
 * Ties the dialog's controls to the settings fields of area-diagram decimal products. The table
 * pairs control names with fields and carries the repair rule as its last entry, and the form
 * below creates controls under the same names. The generator passes this table to its own base
 * class too, then reads the factor flags, symbol and complexity when it builds a question.
 */
#include "generators/decimals/MDecimalMultAreaDiagramsOptions.h"

void decimalMultAreaDiagramsRules(DecimalMultAreaDiagramsFields& f)
{
    // Flags 0 0 0 0 become 1 0 0 0; with even one set, all four stay as they are. The generator
    // draws its factor type among these flags.
    if (!f.factorType1 && !f.factorType2 && !f.factorType3 && !f.factorType4)
        f.factorType1 = 1;
}

// A radio row names just the first button of its group and ends with the highest value: 1 for two
// symbols, 3 for four ways of working.
const MOptionTable<DecimalMultAreaDiagramsFields> kDecimalMultAreaDiagramsTable {
    {
        boolOption("checkBoxFactorType1", &DecimalMultAreaDiagramsFields::factorType1, true),
        boolOption("checkBoxFactorType2", &DecimalMultAreaDiagramsFields::factorType2, true),
        boolOption("checkBoxFactorType3", &DecimalMultAreaDiagramsFields::factorType3, true),
        boolOption("checkBoxFactorType4", &DecimalMultAreaDiagramsFields::factorType4, true),
        { "radioButtonSymbolX", &DecimalMultAreaDiagramsFields::symbol, 0, 0, 1 },
        { "radioButtonComplexity1", &DecimalMultAreaDiagramsFields::complexity, 0, 0, 3 },
    },
    decimalMultAreaDiagramsRules
};

MDecimalMultAreaDiagramsOptions::MDecimalMultAreaDiagramsOptions(QWidget* parent)
    : MTopicOptions(kDecimalMultAreaDiagramsTable, parent)
{
    using namespace zvform;
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    const auto c = [](const char* name, const QString& text) { return check(QLatin1String(name), text); };
    // The complexity buttons stand in the order of the values 0 to 3, so moving one would part its
    // text from what the generator does.
    buildTopic(QStringLiteral("MDecimalMultAreaDiagramsOptions"), tr("Decimal Multiplication with Area Diagrams"),
        QSize(972, 531),
        { row({ group(QStringLiteral("groupBox"), tr("Factors"),
                    { c("checkBoxFactorType1", tr("One digit times two digits (highest is integer)")),
                        c("checkBoxFactorType2", tr("Two digits times two digits (highest is integer)")),
                        c("checkBoxFactorType3", tr("One digit times two digits (highest is tenth)")),
                        c("checkBoxFactorType4", tr("Two digits times two digits (highest is tenth)")) }),
            group(QStringLiteral("groupBox_3"), tr("Symbol"),
                { r("radioButtonSymbolX", tr("×")), r("radioButtonSymbolDot", tr("dot")), stretch() }),
            stretch() }) },
        { group(QStringLiteral("groupBoxComplexity"), tr("Find the product by"),
            { r("radioButtonComplexity1", tr("Completing an area diagram")),
                r("radioButtonComplexity2", tr("Using an area diagram")),
                r("radioButtonComplexity3", tr("Using an area diagram and vertical calculation (full partial products)")),
                r("radioButtonComplexity4",
                    tr("Using an area diagram and vertical calculation (condensed partial products)")) }) });
}

void MDecimalMultAreaDiagramsOptions::setAreaPreset(int complexity)
{
    fields.factorType1 = 1;
    fields.factorType2 = 1;
    fields.factorType3 = 1;
    fields.factorType4 = 1;
    // The symbol is not touched, so a preset keeps the chosen notation.
    fields.complexity = complexity;
}

void MDecimalMultAreaDiagramsOptions::setEasyOptions() { setAreaPreset(0); }
void MDecimalMultAreaDiagramsOptions::setMediumOptions() { setAreaPreset(1); }
// Value 2 is the full vertical calculation; no preset picks the condensed one, 3.
void MDecimalMultAreaDiagramsOptions::setHardOptions() { setAreaPreset(2); }
