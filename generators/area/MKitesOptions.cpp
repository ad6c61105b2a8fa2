/*
 * Lays out the kite-area settings form and keeps it in step with the stored fields. The table ties
 * each named control to a field and its bounds, and the constructor creates controls under those
 * same names. Presets write only to the fields, and optionsChanged refreshes the number beside the
 * slider.
 */
#include "generators/area/MKitesOptions.h"

#include "generators/area/MKitesGenerator.h"

const MOptionTable<KitesFields> kKitesTable {
    { "numRange", &KitesFields::sizeIndex, 2, 0, 7 },
    { "checkBoxIntegersOnly", &KitesFields::integersOnly, 1, 0, 1 },
    { "checkBoxAllowRhombuses", &KitesFields::allowRhombuses, 0, 0, 1 },
    { "radioButtonAreaAllSegments", &KitesFields::findAreaGiven, 0, 0, 2 },
};

MKitesOptions::MKitesOptions(QWidget* parent)
    : MTopicOptions(kKitesTable, parent)
{
    using namespace zvform;
    // The three radio buttons stand in the order of the findAreaGiven values 0, 1 and 2, so
    // reordering them means changing those values too.
    buildTopic(QStringLiteral("MKitesOptions"), tr("Area of Kites"), QSize(838, 414),
        { row({ label(QStringLiteral("label_3"), tr("Size of numbers:")), label(QStringLiteral("rangeLabel"), tr("1 to 200")),
              slider(QStringLiteral("numRange")) }),
            check(QStringLiteral("checkBoxIntegersOnly"), tr("Integers only")),
            check(QStringLiteral("checkBoxAllowRhombuses"), tr("Allow some rhombuses")) },
        { group(QStringLiteral("groupBox_Complexity"), tr("Find area given"),
            { radio(QStringLiteral("radioButtonAreaAllSegments"), tr("A kite with all segments of diagonals labeled")),
                radio(QStringLiteral("radioButtonAreaDiagonals"), tr("A kite with diagonals labeled")),
                radio(QStringLiteral("radioButtonAreasDescription"), tr("A description of kite with diagonals")) }) },
        QStringLiteral("groupBox_Options"));
}

void MKitesOptions::optionsChanged()
{
    MTopicOptions::optionsChanged();
    // Replaces the label's starting text with the bare limit; sizeIndex 2, for example, shows 12.
    if (ZvWidget* limit = node(QStringLiteral("rangeLabel")))
        limit->setText(QString::number(MKitesGenerator::largestNumber(fields.sizeIndex)));
}

// The presets keep the numbers small and whole and differ only in what the question gives.
void MKitesOptions::setEasyOptions()
{
    fields.sizeIndex = 2;
    fields.integersOnly = 1;
    fields.allowRhombuses = 0;
    fields.findAreaGiven = 0;
}

void MKitesOptions::setMediumOptions()
{
    setEasyOptions();
    // Set after the easy preset, which would otherwise put this field back to 0.
    fields.findAreaGiven = 1;
}

void MKitesOptions::setHardOptions()
{
    setEasyOptions();
    fields.findAreaGiven = 2;
}
