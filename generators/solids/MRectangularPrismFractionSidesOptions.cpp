/*
 * Supplies the option table, the dialog and the three presets for questions on the volume of right
 * rectangular prisms with fractional edges. The dialog is put together from helpers for
 * fraction-side topics, and this code adds the edge count, the volume kind and their button names.
 * One dependency ties the settings together: the table's rule corrects the stored volume kind when
 * no edge is a fraction, and updateEnabling mirrors that on the buttons.
 */
#include "generators/solids/MRectangularPrismFractionSidesOptions.h"

#include "generators/area/FractionSideOptions.h"
#include "generators/area/MRectanglesFractionSidesGenerator.h"

namespace {

using PFF = RectangularPrismFractionSidesFields;

} // namespace

void rectangularPrismFractionSidesRules(RectangularPrismFractionSidesFields& f)
{
    // The rule works one way: edges 2, 3 and 4 can only give 24, but with a fraction among them
    // both kinds of volume stay possible, as 1/2 × 4 × 3 = 6 and 1/2 × 3 × 5 = 7 1/2 show.
    if (f.lengthWidthHeight == 0)
        f.volumeType = 0;
}

const MOptionTable<RectangularPrismFractionSidesFields> kRectangularPrismFractionSidesTable {
    fractionSideOptionRows<PFF>(&PFF::lengthWidthHeight, "radioButtonLengthWidthHeightAllIntegers", 2, 3,
        &PFF::volumeType, "radioButtonVolumeInteger", "radioButtonFindVolume"),
    rectangularPrismFractionSidesRules
};

MRectangularPrismFractionSidesOptions::MRectangularPrismFractionSidesOptions(QWidget* parent)
    : MTopicOptions(kRectangularPrismFractionSidesTable, parent)
{
    const char* context = "MRectangularPrismFractionSidesOptions";
    buildTopic(QStringLiteral("MRectangularPrismFractionSidesOptions"),
        tr("Rectangular Prisms with Fraction Side Lengths"), QSize(984, 592),
        fractionSideOptionControls(context, QStringLiteral("labelSizeOfDenominators"),
            { QStringLiteral("groupBox_3"), tr("Length, width, and height"),
                { { QStringLiteral("radioButtonLengthWidthHeightAllIntegers"), tr("All integers") },
                    { QStringLiteral("radioButtonLengthWidthHeightOneFraction"), tr("One fraction and two integers") },
                    { QStringLiteral("radioButtonLengthWidthHeightTwoFractions"), tr("Two fractions and one integer") },
                    { QStringLiteral("radioButtonLengthWidthHeightThreeFractions"), tr("All fractions") } } },
            { QStringLiteral("groupBox_4"), tr("Volume"),
                { { QStringLiteral("radioButtonVolumeInteger"), tr("Integer") },
                    { QStringLiteral("radioButtonVolumeFraction"), tr("Fraction") } } }),
        { fractionSideComplexityGroup(
            context, QStringLiteral("radioButtonFindVolume"), tr("Find the volume"), tr("Find the missing measure")) },
        QStringLiteral("groupBox_Options"));
}

void MRectangularPrismFractionSidesOptions::doDataExchange(ZvDataExchange* dx)
{
    // The base exchange has to come first, because the label is worked out from the numRange it
    // leaves in fields. Without a rangeLabel node the label step is skipped.
    MTopicOptions::doDataExchange(dx);
    if (ZvWidget* range = node(QStringLiteral("rangeLabel")))
        range->setText(tr("%1").arg(MRectanglesFractionSidesGenerator::maxDenominator(fields.numRange)));
}

// Declared here so that the dialog's own meta-object lists it first among its slots, before
// the three presets.
void MRectangularPrismFractionSidesOptions::optionsChanged()
{
    MTopicOptions::optionsChanged();
}

void MRectangularPrismFractionSidesOptions::setEasyOptions()
{
    fractionSidePreset(fields, &PFF::lengthWidthHeight, 2, &PFF::volumeType, 1, 0);
}

void MRectangularPrismFractionSidesOptions::setMediumOptions()
{
    // Two fractional edges with a whole volume need factors that cancel, such as 3/2 × 4/3 × 5 =
    // 10.
    fractionSidePreset(fields, &PFF::lengthWidthHeight, 2, &PFF::volumeType, 0, 1);
}

void MRectangularPrismFractionSidesOptions::setHardOptions()
{
    fractionSidePreset(fields, &PFF::lengthWidthHeight, 3, &PFF::volumeType, 1, 1);
}

void MRectangularPrismFractionSidesOptions::updateEnabling()
{
    // The rules have already made the volume whole; the other choice comes back without being chosen.
    enableNodes({ QStringLiteral("radioButtonVolumeFraction") }, fields.lengthWidthHeight != 0);
}
