/*
 * Assembles the box plot topic's options from the shared representing-data pieces, adding only its
 * own choice of fields, its labels and its presets.
 */
#include "generators/statistics/topics/MRepresentingDataBoxPlotsOptions.h"

using namespace representing_data;

const MOptionTable<RepresentingDataFields> kRepresentingDataBoxPlotsTable {
    sizeField(0), sortField(), integersOnlyField(), presentationField(), complexityField()
};

MRepresentingDataBoxPlotsOptions::MRepresentingDataBoxPlotsOptions(QWidget* parent)
    : MRepresentingDataOptions(kRepresentingDataBoxPlotsTable,
        { "MRepresentingDataBoxPlotsOptions", QT_TRANSLATE_NOOP("MRepresentingDataBoxPlotsOptions", "Drawing Box Plots"),
            QT_TRANSLATE_NOOP("MRepresentingDataBoxPlotsOptions", "Complete the box plot"),
            QT_TRANSLATE_NOOP("MRepresentingDataBoxPlotsOptions", "Draw a box plot") },
        true, parent)
{
}

// Every preset keeps the data set small, sorted and whole.
void MRepresentingDataBoxPlotsOptions::setEasyOptions() { setPreset(0, true, true, 0, 0); }
// Medium changes only the presentation, from 0 to 2; hard keeps that and moves complexity from 0,
// completing a plot, to 1, drawing one.
void MRepresentingDataBoxPlotsOptions::setMediumOptions() { setPreset(0, true, true, 2, 0); }
void MRepresentingDataBoxPlotsOptions::setHardOptions() { setPreset(0, true, true, 2, 1); }
