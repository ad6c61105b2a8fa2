/*
 * Defines the stored settings, the dialog and the presets of the greatest common factor topic.
 * From easy to hard numberSize goes 2, 3, 4, and only hard allows an answer of 1.
 */
#include "generators/factors-and-expressions/MGCFSixthOptions.h"

const MOptionTable<GCFLCMFields> kGCFSixthTable {
    { "numRange", &GCFLCMFields::numberSize, 2, 0, 7 },
    boolOption("checkBoxAllowGCFOne", &GCFLCMFields::allowGCFOne, false),
    { "IDC_TWO", &GCFLCMFields::complexity, 0, 0, 1 },
};

MGCFSixthOptions::MGCFSixthOptions(QWidget* parent) : MGCFLCMOptions(kGCFSixthTable, parent)
{
    buildTopic(QStringLiteral("MGCFSixthOptions"), tr("Greatest Common Factor"), QSize(838, 372),
        { sizeOfNumbersRow("MGCFSixthOptions", QStringLiteral("label_6")),
            zvform::check(QStringLiteral("checkBoxAllowGCFOne"), tr("Allow GCF of 1")) },
        { numberCountGroup("MGCFSixthOptions", QStringLiteral("buttonGroup15")) }, QStringLiteral("groupBox_Options"));
}

void MGCFSixthOptions::setEasyOptions()
{
    fields.numberSize = 2;
    fields.allowGCFOne = 0;
    fields.complexity = 0;
}

void MGCFSixthOptions::setMediumOptions()
{
    // Easy resets allowGCFOne and complexity, so earlier choices there do not carry over into this
    // preset; numberSize must be raised after it.
    setEasyOptions();
    fields.numberSize = 3;
}

void MGCFSixthOptions::setHardOptions()
{
    setEasyOptions();
    fields.numberSize = 4;
    fields.allowGCFOne = 1;
}
