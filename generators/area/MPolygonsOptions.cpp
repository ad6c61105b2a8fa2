#include "generators/area/MPolygonsOptions.h"

#include "generators/area/MPolygonsGenerator.h"

// Every field is stored as a 32-bit int, the check boxes too.
const MOptionTable<PolygonsFields> kPolygonsTable {
    { "numRange", &PolygonsFields::sizeIndex, 1, 0, 6 },
    { "checkBoxIndicateRightAngles", &PolygonsFields::indicateRightAngles, 1, 0, 1 },
    { "checkBoxIntegersOnly", &PolygonsFields::integersOnly, 1, 0, 1 },
    { "radioButtonFindAreaOfPolygon", &PolygonsFields::find, 0, 0, 1 },
    // The group's index counts from "Fewer", whichever of its buttons names it.
    { "radioButtonHarder", &PolygonsFields::numberOfShapes, 0, 0, 2 },
};

MPolygonsOptions::MPolygonsOptions(QWidget* parent)
    : MTopicOptions(kPolygonsTable, parent)
{
    using namespace zvform;
    buildTopic(QStringLiteral("MPolygonsOptions"), tr("Area of Polygons"), QSize(984, 487),
        { row({ label(QStringLiteral("label_3"), tr("Size of numbers:")), label(QStringLiteral("rangeLabel"), tr("1 to 200")),
              slider(QStringLiteral("numRange")) }),
            check(QStringLiteral("checkBoxIndicateRightAngles"), tr("Indicate right angles")),
            check(QStringLiteral("checkBoxIntegersOnly"), tr("Integers only")) },
        { group(QStringLiteral("groupBox_Complexity"), tr("Complexity"),
            { row({ column({ group(QStringLiteral("groupBox_2"), tr("Find"),
                                 { radio(QStringLiteral("radioButtonFindAreaOfPolygon"), tr("Area of polygon")),
                                     radio(QStringLiteral("radioButtonFindShadedRegion"), tr("Area of shaded region")) }),
                          stretch() }),
                group(QStringLiteral("groupBox_3"), tr("Number of shapes"),
                    { radio(QStringLiteral("radioButtonEasier"), tr("Fewer")),
                        radio(QStringLiteral("radioButtonHarder"), tr("More")),
                        radio(QStringLiteral("radioButtonEither"), tr("Either")) }) }) }) },
        QStringLiteral("groupBox_Options"));
}

void MPolygonsOptions::optionsChanged()
{
    MTopicOptions::optionsChanged();
    if (ZvWidget* limit = node(QStringLiteral("rangeLabel")))
        limit->setText(QString::number(MPolygonsGenerator::largestNumber(fields.sizeIndex)));
}

// The presets keep the numbers small and whole with marked right angles; they differ in what
// is found and how many shapes make a figure.
void MPolygonsOptions::setEasyOptions()
{
    fields.sizeIndex = 1;
    fields.indicateRightAngles = 1;
    fields.integersOnly = 1;
    fields.find = 0;
    fields.numberOfShapes = 0;
}

void MPolygonsOptions::setMediumOptions()
{
    setEasyOptions();
    fields.find = 1;
}

void MPolygonsOptions::setHardOptions()
{
    setMediumOptions();
    fields.numberOfShapes = 1;
}
