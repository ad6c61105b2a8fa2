#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the topics in which the student draws a chart of a data set (box plots,
// histograms, dot plots). Each topic's table lists the fields it has, in its stored order;
// a field a topic's table leaves out stays 0 and means nothing to that topic.
struct RepresentingDataFields
{
    qint32 dataSetSize;  // 0 small (9 to 11 values), 1 medium (15 to 17), 2 large (21 to 23)
    qint32 sortValues;   // the data are shown ascending, else in shuffled order
    qint32 integersOnly; // the values are rounded to whole numbers
    qint32 presentation; // 0 a list of numbers, 1 a table of named items, 2 either
    qint32 complexity;   // 0 complete the chart on a given frame, 1 draw it from nothing
};

// The table entries the drawing topics share, each under its control's object name.
namespace representing_data {
constexpr MOptionField<RepresentingDataFields> sizeField(qint32 defaultSize)
{
    return { "smallSize", &RepresentingDataFields::dataSetSize, defaultSize, 0, 2 };
}
constexpr MOptionField<RepresentingDataFields> sortField()
{
    return boolOption("sortValues", &RepresentingDataFields::sortValues, true);
}
constexpr MOptionField<RepresentingDataFields> integersOnlyField()
{
    return boolOption("checkBoxIntegersOnly", &RepresentingDataFields::integersOnly, true);
}
constexpr MOptionField<RepresentingDataFields> presentationField()
{
    return { "justNumbers", &RepresentingDataFields::presentation, 0, 0, 2 };
}
constexpr MOptionField<RepresentingDataFields> complexityField()
{
    return { "radioButtonComplexityComplete", &RepresentingDataFields::complexity, 0, 0, 1 };
}
} // namespace representing_data

// The dialog the drawing topics share: the size of the data set, its presentation and the
// check boxes side by side in "Options", and the two ways of answering in "Complexity". A
// topic gives its names, the texts of its two complexity buttons, whether it offers
// "Integers only", and its presets. Its texts are translated in the topic's own context.
class MRepresentingDataOptions : public MTopicOptions<RepresentingDataFields>
{
    Q_OBJECT
public:
    // Sets the fields a preset names; the question type and the quantity stay as they are.
    void setPreset(int size, bool sort, bool integersOnly, int presentation, int complexity);

protected:
    struct Texts
    {
        const char* className;
        const char* title;
        const char* complete;
        const char* draw;
    };
    MRepresentingDataOptions(
        const MOptionTable<RepresentingDataFields>& table, const Texts& texts, bool offersIntegersOnly, QWidget* parent);
};
