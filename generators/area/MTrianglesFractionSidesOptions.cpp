/*
 * Ties the settings of the fraction-sided triangle topic to their dialog. One table describes the
 * stored fields and is handed to the base class, and the constructor then builds the controls with
 * helpers given this topic's own base-and-height choice. Each exchange refreshes the range label,
 * and the three presets write to the same fields.
 */
#include "generators/area/MTrianglesFractionSidesOptions.h"

#include "generators/area/FractionSideOptions.h"
#include "generators/area/MRectanglesFractionSidesGenerator.h"

namespace {

using TFF = TrianglesFractionSidesFields;

} // namespace

// Unlike the rectangles, no combination is ruled out: two whole measures with an odd product
// give an area that is not whole.
const MOptionTable<TrianglesFractionSidesFields> kTrianglesFractionSidesTable {
    fractionSideOptionRows<TFF>(&TFF::baseHeight, "radioButtonBaseHeightIntegers", 2), nullptr
};

MTrianglesFractionSidesOptions::MTrianglesFractionSidesOptions(QWidget* parent)
    : MTopicOptions(kTrianglesFractionSidesTable, parent)
{
    const char* context = "MTrianglesFractionSidesOptions";
    // The three buttons stand in the order of the baseHeight values 0, 1 and 2. The first one's
    // name also appears in the option table, so the two spellings must stay alike.
    buildTopic(QStringLiteral("MTrianglesFractionSidesOptions"), tr("Triangles with Fraction Side Lengths"),
        QSize(984, 522),
        fractionSideOptionControls(context, QStringLiteral("sizeOfDenominatorsLabel"),
            { tr("Base and height"),
                { QStringLiteral("radioButtonBaseHeightIntegers"), QStringLiteral("radioButtonBaseHeightOneFraction"),
                    QStringLiteral("radioButtonBaseHeightTwoFractions") } }),
        { fractionSideComplexityGroup(context, tr("Find the measure")) }, QStringLiteral("groupBox_Options"));
}

void MTrianglesFractionSidesOptions::doDataExchange(ZvDataExchange* dx)
{
    MTopicOptions::doDataExchange(dx);
    // Set after the base exchange, from numRange: slider 0 shows 3 and slider 6 shows 9.
    if (ZvWidget* range = node(QStringLiteral("rangeLabel")))
        range->setText(tr("%1").arg(MRectanglesFractionSidesGenerator::maxDenominator(fields.numRange)));
}

// Easy differs from the rectangles' Easy in asking for two fraction measures.
void MTrianglesFractionSidesOptions::setEasyOptions() { fractionSidePreset(fields, &TFF::baseHeight, 2, 1, 0); }

void MTrianglesFractionSidesOptions::setMediumOptions() { fractionSidePreset(fields, &TFF::baseHeight, 2, 0, 1); }

// All three presets pass 2 for baseHeight and differ only in the last two arguments.
void MTrianglesFractionSidesOptions::setHardOptions() { fractionSidePreset(fields, &TFF::baseHeight, 2, 1, 1); }
