#pragma once

#include "core/drawing/MIntRect.h"
#include <array>
#include <memory>

class CString;
class MChart;
class MExpQuestion;
class MMathList;
class MRealWorldData;
class MShape;
class MStatisticsData;

// The steps the topics in which the student draws a chart of a data set share: how many
// values a size asks for, how the data are shown, the red answer overlay, the signature and
// the space after a question.
namespace representing_data {

// The red of the parts the student adds.
constexpr int kAnswerRed = 255;

// A count drawn for the data-set size: 9 to 11, 15 to 17 or 21 to 23 (size 0, 1, 2).
int drawValueCount(int dataSetSize);
// The percent chance of a set of named items (shown as a table) for a presentation: 0 for a
// list of numbers, 100 for a table, 50 for either.
int itemPercent(int presentation);

// Shuffles the set and, when asked, sorts it ascending; names travel with their values.
void arrangeValues(MRealWorldData& set, bool sortValues);

// The set's values as a data list of 10-point text, laid out in the most columns that stay
// narrower than 2.75 inches, or 7 inches when that list would stand taller than 3600 twips.
// The caller owns the figure; size (when given) receives its laid-out size.
MShape* dataListFigure(const MRealWorldData& set, MIntSize* size = nullptr);

// A plain shape that takes over the chart's elements and its own properties, leaving the
// chart empty: a chart class only builds, and copying a built chart costs as much as building.
std::unique_ptr<MShape> takeChart(MShape& chart);
// The same for a chart whose frame alone a student draws on; blank (when given) gets what the
// frame alone says.
std::unique_ptr<MShape> takeChart(MChart& chart, CString* blank);
// A list of the one chart, or an empty list when there is none.
MMathList chartList(std::unique_ptr<MShape> chart);

// Gives the question the work figure the student completes and the answer figure that
// completes it, recoloured red (each element keeping its alpha).
void setWorkAndAnswer(MExpQuestion& question, std::unique_ptr<MShape> work, std::unique_ptr<MShape> answer);

// The signature ints of a data set's question: the variant, then the values' summary
// (count × 10000 + minimum × 100, maximum, median, mean and standard deviation × 100).
std::array<int, 6> dataSignature(int variant, const MStatisticsData& values);

// The space after a question: 360 twips in multiple choice; in free response 250 when the
// student completes a given figure, else the answer's laid-out height plus 540.
int spaceAfterDrawing(bool multipleChoice, int complexity, MMathList& answer);

// The values a wrong chart is made from, changed in place: with even chance first reset to
// the question's values, then each value moved, with 75 percent chance, by normal noise of
// half the question's standard deviation, never below the question's minimum, and rounded
// to whole numbers when asked.
void disturbValues(MStatisticsData& working, const MStatisticsData& original, double deviation, double minimum,
    bool wholeNumbers);

} // namespace representing_data
