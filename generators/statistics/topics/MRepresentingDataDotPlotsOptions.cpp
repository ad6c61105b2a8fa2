/*
 * Supplies the dot-plot topic's settings table, dialog texts and three presets; the shared base
 * class builds the dialog and applies the presets. The table has no integersOnly entry, so both
 * the constructor and the presets pass false for it.
 */
#include "generators/statistics/topics/MRepresentingDataDotPlotsOptions.h"

#include <QtCore/QtGlobal>

// The order of entries is the stored order, so moving one changes how saved settings line up. Size
// starts at 1, medium.
const MOptionTable<RepresentingDataFields> kRepresentingDataDotPlotsTable {
    representing_data::sortField(),
    representing_data::sizeField(1),
    representing_data::presentationField(),
    representing_data::complexityField(),
};

MRepresentingDataDotPlotsOptions::MRepresentingDataDotPlotsOptions(QWidget* parent)
    : MRepresentingDataOptions(kRepresentingDataDotPlotsTable,
          { "MRepresentingDataDotPlotsOptions", QT_TRANSLATE_NOOP("MRepresentingDataDotPlotsOptions", "Drawing Dot Plots"),
              QT_TRANSLATE_NOOP("MRepresentingDataDotPlotsOptions", "Complete the dot plot"),
              QT_TRANSLATE_NOOP("MRepresentingDataDotPlotsOptions", "Draw a dot plot") },
          false, parent)
{
}

// No preset asks for drawing the whole plot: only the teacher's own choice does.
void MRepresentingDataDotPlotsOptions::setEasyOptions() { setPreset(0, false, false, 0, 0); }

void MRepresentingDataDotPlotsOptions::setMediumOptions() { setPreset(1, true, false, 0, 0); }

// Presentation 2 gives each set an even chance of being a table or a plain list.
void MRepresentingDataDotPlotsOptions::setHardOptions() { setPreset(2, false, false, 2, 0); }
