/*
 * Draws a box plot and a dot plot for a range of data sets, from a few counts to 300 values, and
 * saves them all on one picture for viewing. Before a pair is placed, its labels are checked for
 * overlaps and its axis numbers for round, even spacing; the box plot's marks must also lie over
 * its axis. Copies of the finished charts go onto a common sheet row by row, downwards from y = 0,
 * and the sheet is rendered once at the end.
 */
#include "generators/statistics/charts/MBoxWhiskersPlot.h"
#include "generators/statistics/charts/MDotPlot.h"
#include "generators/statistics/data/MRealWorldData.h"
#include "generators/statistics/data/RealWorldDataCatalogue.h"

#include "core/drawing/MIntRect.h"
#include "core/export/PrintableExport.h"
#include "figures/MLabel.h"
#include "figures/MPointElement.h"
#include "tests/support/TestSupport.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace chart_pictures_test {

// The text in what labels failures for this data set. Leaving out tickNames gives an empty list,
// so the dot plot is built without names.
struct Sample
{
    const char* what;
    MRealWorldData data;
    // Names under the dot plot's whole numbers, one per number of its line.
    QStringList tickNames = {};
};

MRealWorldData made(const char* title, const char* valueLabel, const QList<double>& values)
{
    MRealWorldData data;
    data.m_strTitle = title;
    data.m_strValueLabel = valueLabel;
    data.m_data = MStatisticsData(values);
    return data;
}

// EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
// function that returns data. After a failure the set is returned as the builder left it.
MRealWorldData catalogueSet(int id, int count)
{
    MRealWorldData data;
    EXPECT_TRUE(buildRealWorldSet(data, id, count)) << id;
    return data;
}

std::vector<Sample> samples()
{
    std::vector<Sample> list;
    list.push_back({ "small count", made("Pets per Pupil", "Pets", { 3, 5, 5, 8, 1 }) });
    list.push_back({ "names under the ticks", made("Lunch Ratings", "Rating", { 1, 2, 2, 3, 3, 3, 4, 4, 5, 3 }),
        { "awful", "poor", "fair", "good", "great" } });
    list.push_back({ "negative values", made("Morning Temperatures", "Degrees Celsius",
        { -12, -7, -7, -5, -4, -4, -4, -1, 0, 2, 3, 3, 9 }) });
    list.push_back({ "decimals", made("Rainfall", "Centimetres", { 1.2, 2.35, 0.75, 3.5, 2.05, 2.5, 1.2, 4.75 }) });
    list.push_back({ "one value repeated", made("Team Size", "Players", { 7, 7, 7, 7, 7, 7 }) });
    // The fixed seed repeats the same numbers from run to run. The normal distribution's method is
    // left to the standard library, so another library may give other values.
    std::mt19937 random(300);
    std::normal_distribution<double> normal(52, 9);
    QList<double> many;
    // Rounding to whole numbers makes many values equal, which gives the dot plot tall stacks.
    for (int i = 0; i < 300; ++i)
        many.append(std::round(normal(random)));
    list.push_back({ "large count", made("Reaction Times", "Hundredths of a second", many) });
    list.push_back({ "life expectancy (decimals, 51 values)", catalogueSet(5, 0) });
    list.push_back({ "large cities (millions)", catalogueSet(7, 0) });
    list.push_back({ "world series games (repeats)", catalogueSet(101, 0) });
    return list;
}

// The tick numbers under a number line: every one a multiple of the same round spacing.
void expectRoundTickNumbers(const MShape& chart)
{
    QList<qint64> numbers;
    // The number is read from the label's name, not its text: adding 4 skips the characters "x =
    // ".
    for (MLabel* label : chart.labelList())
        if (label->name.Find("x = ", 0) == 0)
            numbers.append(std::atoll(label->name.data() + 4));
    // One number alone has no spacing to compare, so the check passes.
    if (numbers.size() < 2)
        return;
    // Sorting makes the check independent of the order of the labels in the chart.
    std::sort(numbers.begin(), numbers.end());
    const qint64 spacing = numbers[1] - numbers[0];
    for (int i = 1; i < numbers.size(); ++i)
        EXPECT_EQ(numbers[i] - numbers[i - 1], spacing);
    EXPECT_EQ(numbers[0] % spacing, 0) << "numbers at multiples of their spacing";
    // Trailing zeros are dropped to leave the leading figure: 200 becomes 2 and passes, while 250
    // becomes 25 and fails.
    qint64 lead = spacing;
    while (lead % 10 == 0)
        lead /= 10;
    EXPECT_TRUE(lead == 1 || lead == 2 || lead == 4 || lead == 5 || lead == 8) << spacing;
}

// Every mark of the data stands within the ends of the drawn axis.
void expectMarksOverTheAxis(const MShape& chart)
{
    // findElement takes a non-const shape, hence the cast; the chart is only read here.
    const MGeometryElement* axis = MShape::findElement(const_cast<MShape*>(&chart), CString("Axis"), 0);
    ASSERT_NE(axis, nullptr);
    const MIntRect line = axis->boundingRect(MIntPoint(0, 0));
    for (const char* name : { "Box", "Min Value", "Max Value", "Outlier 1" }) {
        const MGeometryElement* e = MShape::findElement(const_cast<MShape*>(&chart), CString(name), 0);
        // A mark that is absent is skipped, since a data set may have no outlier, for example.
        if (!e)
            continue;
        const MIntRect r = e->boundingRect(MIntPoint(0, 0));
        EXPECT_GE(r.left, line.left) << name;
        EXPECT_LE(r.right, line.right) << name;
        EXPECT_GT(r.bottom, line.top) << name;
    }
}

TEST(ChartPictures, EveryChartKindOverSeveralDataSets)
{
    MShape sheet(CString("Sheet"));
    double y = 0;
    for (Sample& sample : samples()) {
        SCOPED_TRACE(sample.what);
        // Made from the bare values, the box plot knows no texts, so title and axis label are set
        // by hand before build. The dot plot below gets them from the data set.
        MBoxWhiskersPlot box(&sample.data.m_data);
        box.title = sample.data.chartTitle();
        box.horizontalAxisLabel = sample.data.m_strValueLabel;
        box.widthInches = 5;
        ASSERT_TRUE(box.build());
        EXPECT_FALSE(box.labelsOverlap(0, 0));
        expectRoundTickNumbers(box);
        expectMarksOverTheAxis(box);

        MDotPlot dots(sample.data);
        // The natural width is kept between 2 and 6.5 inches: 1.5 becomes 2, and 9 becomes 6.5.
        dots.widthInches = std::clamp(dots.naturalWidthInches(), 2.0, 6.5);
        dots.itemNames = sample.tickNames;
        ASSERT_TRUE(dots.build());
        EXPECT_FALSE(dots.labelsOverlap(0, 0));
        expectRoundTickNumbers(dots);

        const MIntRect boxBounds = box.boundingRect(MIntPoint(0, 0));
        const MIntRect dotBounds = dots.boundingRect(MIntPoint(0, 0));
        const double rowTop = y;
        MShape* placedBox = sheet.addShapeCopy(box);
        // Moves the copy so that its left edge is at 0 and its top at rowTop: with a top of 3000
        // and a rowTop of -500 it shifts by -3500. The dot plot goes to the same height in a
        // second column.
        placedBox->translate(-boxBounds.left, rowTop - boxBounds.top);
        MShape* placedDots = sheet.addShapeCopy(dots);
        placedDots->translate(8000 - dotBounds.left, rowTop - dotBounds.top);
        // The taller chart sets the row's height. From rowTop 0 with heights 3000 and 2200, the
        // next row starts at -3500.
        y = rowTop - std::max(boxBounds.top - boxBounds.bottom, dotBounds.top - dotBounds.bottom) - 500;
    }
    MIntRect margins(20, 20, 20, 20);
    const QImage picture = renderPrintableToImage(sheet, 60, margins, 4, 4);
    ASSERT_FALSE(picture.isNull());
    zvtest::saveSheet(picture, QStringLiteral("statistics-box-and-dot-plots.png"));
}

} // namespace chart_pictures_test
