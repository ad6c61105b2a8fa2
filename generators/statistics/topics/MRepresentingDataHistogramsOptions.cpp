/*
 * Supplies the histogram topic's settings table, dialog texts and presets to the shared dialog.
 * Unlike a topic of whole numbers only, it lists integersOnly in the table and passes true so that
 * the check box appears; the two must agree.
 */
#include "generators/statistics/topics/MRepresentingDataHistogramsOptions.h"

using namespace representing_data;

const MOptionTable<RepresentingDataFields> kRepresentingDataHistogramsTable {
    sizeField(0), sortField(), integersOnlyField(), presentationField(), complexityField()
};

MRepresentingDataHistogramsOptions::MRepresentingDataHistogramsOptions(QWidget* parent)
    : MRepresentingDataOptions(kRepresentingDataHistogramsTable,
        { "MRepresentingDataHistogramsOptions",
            QT_TRANSLATE_NOOP("MRepresentingDataHistogramsOptions", "Drawing Histograms"),
            QT_TRANSLATE_NOOP("MRepresentingDataHistogramsOptions", "Complete the histogram"),
            QT_TRANSLATE_NOOP("MRepresentingDataHistogramsOptions", "Draw a histogram") },
        true, parent)
{
}

// The presets grow the data set and keep the student completing given axes.
void MRepresentingDataHistogramsOptions::setEasyOptions() { setPreset(0, true, true, 0, 0); }
void MRepresentingDataHistogramsOptions::setMediumOptions() { setPreset(1, true, true, 0, 0); }
// Hard alone drops sorting and rounding: 21 to 23 shuffled values, with an even chance of a table
// of named items.
void MRepresentingDataHistogramsOptions::setHardOptions() { setPreset(2, false, false, 2, 0); }
