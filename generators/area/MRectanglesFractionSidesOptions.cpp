/*
 * Sets up the settings side of the rectangle topic: the option table, the rule that ties two
 * fields together, and the dialog over them. The table hands the shared fraction-side rows and the
 * rule to the options base, and the constructor assembles its controls from helpers of the same
 * family. The range label and the enabling of the fraction-area button both follow from the
 * current fields.
 */
#include "generators/area/MRectanglesFractionSidesOptions.h"

#include "generators/area/FractionSideOptions.h"
#include "generators/area/MRectanglesFractionSidesGenerator.h"

namespace {

using RF = RectanglesFractionSidesFields;

} // namespace

void rectanglesFractionSidesRules(RectanglesFractionSidesFields& f)
{
    // Works one way only: with a fraction side a whole area stays possible, as 2 1/2 by 4 gives
    // 10.
    if (f.lengthWidth == 0)
        f.area = 0;
}

const MOptionTable<RectanglesFractionSidesFields> kRectanglesFractionSidesTable {
    fractionSideOptionRows<RF>(&RF::lengthWidth, "radioButtonLengthWidthBothIntegers", 1), rectanglesFractionSidesRules
};

MRectanglesFractionSidesOptions::MRectanglesFractionSidesOptions(QWidget* parent)
    : MTopicOptions(kRectanglesFractionSidesTable, parent)
{
    const char* context = "MRectanglesFractionSidesOptions";
    buildTopic(QStringLiteral("MRectanglesFractionSidesOptions"), tr("Rectangles with Fraction Side Lengths"),
        QSize(984, 566),
        fractionSideOptionControls(context, QStringLiteral("labelSizeOfDenominators"),
            { tr("Length and width"),
                { QStringLiteral("radioButtonLengthWidthBothIntegers"), QStringLiteral("radioButtonLengthWidthOneFraction"),
                    QStringLiteral("radioButtonLengthWidthTwoFractions") } }),
        { fractionSideComplexityGroup(context, tr("Find the missing measure")) }, QStringLiteral("groupBox_Options"));
}

void MRectanglesFractionSidesOptions::doDataExchange(ZvDataExchange* dx)
{
    // The base exchange goes first because the label is computed from fields.numRange; position 3
    // shows 6.
    MTopicOptions::doDataExchange(dx);
    if (ZvWidget* range = node(QStringLiteral("rangeLabel")))
        range->setText(tr("%1").arg(MRectanglesFractionSidesGenerator::maxDenominator(fields.numRange)));
}

void MRectanglesFractionSidesOptions::setEasyOptions() { fractionSidePreset(fields, &RF::lengthWidth, 1, 1, 0); }

void MRectanglesFractionSidesOptions::setMediumOptions() { fractionSidePreset(fields, &RF::lengthWidth, 2, 0, 1); }

void MRectanglesFractionSidesOptions::setHardOptions() { fractionSidePreset(fields, &RF::lengthWidth, 2, 1, 1); }

// Tests the same condition as rectanglesFractionSidesRules, so the two must change together.
void MRectanglesFractionSidesOptions::updateEnabling()
{
    // The rules have already made the area whole; the other choice comes back without being chosen.
    enableNodes({ QStringLiteral("radioButtonAreaFraction") }, fields.lengthWidth != 0);
}
