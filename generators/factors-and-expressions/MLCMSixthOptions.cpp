/*
 * Defines the stored settings, the dialog and the presets of the least common multiple topic. The
 * table has no entry for allowGCFOne, though the shared struct carries that field.
 */
#include "generators/factors-and-expressions/MLCMSixthOptions.h"

const MOptionTable<GCFLCMFields> kLCMSixthTable {
    { "numRange", &GCFLCMFields::numberSize, 2, 0, 7 },
    { "IDC_TWO", &GCFLCMFields::complexity, 0, 0, 1 },
};

MLCMSixthOptions::MLCMSixthOptions(QWidget* parent) : MGCFLCMOptions(kLCMSixthTable, parent)
{
    buildTopic(QStringLiteral("MLCMSixthOptions"), tr("Least Common Multiple"), QSize(838, 372),
        { sizeOfNumbersRow("MLCMSixthOptions", QStringLiteral("label_7")) },
        { numberCountGroup("MLCMSixthOptions", QStringLiteral("buttonGroup17")) }, QStringLiteral("groupBox_Options"));
}

void MLCMSixthOptions::setEasyOptions()
{
    fields.numberSize = 2;
    fields.complexity = 0;
}

void MLCMSixthOptions::setMediumOptions()
{
    // Same size as hard, which differs only in complexity. Each preset here writes both settings
    // itself, so none depends on easy.
    fields.numberSize = 4;
    fields.complexity = 0;
}

void MLCMSixthOptions::setHardOptions()
{
    fields.numberSize = 4;
    fields.complexity = 1;
}
