/*
 * Checks box plots and dot plots by working out the expected figure independently and reading the
 * drawn one back. Input lists are kept as whole hundredths, from which both the chart's doubles
 * and the exact expected numbers are derived. checkBoxPlot and checkDotPlot build a chart, compare
 * its description, then use readAxis to turn drawn x positions back into values. Fixed cases and
 * seeded random lists go through the same two functions. The last test stores a built box plot in
 * an archive, loads it and compares the two.
 */
#include "generators/statistics/charts/MBoxWhiskersPlot.h"
#include "generators/statistics/charts/MDotPlot.h"
#include "graphs/MMathList.h"

#include "core/drawing/MIntRect.h"
#include "core/model/CArchive.h"
#include "core/util/RandomHelpers.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MPointElement.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MSimpleLineSegment.h"
#include "tests/figures/FigureTestSupport.h"
#include "tests/generators/ExactRational.h"
#include "tests/generators/statistics/charts/ChartReading.h"
#include "tests/support/TestSupport.h"

#include <QtCore/QCryptographicHash>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace box_dot_plot_test {

using zvtest::ExactRational;

// Both parts are converted before dividing, so 5/2 gives 2.5 and not a whole quotient.
double toDouble(const ExactRational& r)
{
    return double(r.num) / double(r.den);
}

// How a description writes a number: whole numbers plain, others as %g.
std::string written(const ExactRational& r)
{
    char text[64];
    if (r.whole())
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(r.num));
    else
        std::snprintf(text, sizeof text, "%g", toDouble(r));
    return text;
}

// The test's own five numbers and outliers of a list of hundredths, in exact fractions,
// quartiles by the halves method and fences at 1.5 IQR.
struct BoxOracle
{
    std::vector<ExactRational> list;
    ExactRational minimum, q1, median, q3, maximum, low, high;
    std::vector<ExactRational> outliers; // distinct, in list order

    // Median of count values starting at first, in a list already sorted. An even count takes the
    // mean of the middle two, and a count of 0 is not allowed because the index would run below
    // first.
    static ExactRational middleOf(const std::vector<ExactRational>& sorted, size_t first, size_t count)
    {
        if (count % 2 == 1)
            return sorted[first + count / 2];
        return (sorted[first + count / 2 - 1] + sorted[first + count / 2]) / ExactRational(2);
    }

    BoxOracle(const std::vector<qint64>& hundredths, bool withOutliers)
    {
        for (qint64 h : hundredths)
            list.push_back(ExactRational(h, 100));
        std::vector<ExactRational> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        const size_t n = sorted.size();
        const size_t half = n / 2;
        minimum = sorted.front();
        maximum = sorted.back();
        median = middleOf(sorted, 0, n);
        q1 = middleOf(sorted, 0, half);
        // The upper half starts at n - half, so with an odd count the median belongs to neither
        // half. Nine values give the halves 0 to 3 and 5 to 8.
        q3 = middleOf(sorted, n - half, half);
        const ExactRational spread = (q3 - q1) * ExactRational(3, 2);
        const ExactRational lowFence = q1 - spread;
        const ExactRational highFence = q3 + spread;
        // Each whisker end starts at the opposite extreme, so that the first value kept replaces
        // it.
        low = maximum;
        high = minimum;
        // Runs over the list as given, not the sorted copy, because the outliers are numbered and
        // described in that order.
        for (const ExactRational& v : list) {
            // The comparison is strict, so a value exactly on a fence still belongs to the
            // whisker. Exact fractions make that borderline reliable.
            if (withOutliers && (v < lowFence || v > highFence)) {
                if (std::find(outliers.begin(), outliers.end(), v) == outliers.end())
                    outliers.push_back(v);
                // A repeated outlier is skipped here as well, so it neither gets a second point
                // nor stretches a whisker.
                continue;
            }
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }

    // The whole sentence for a plot without title and axis labels. The number line's ends are
    // passed in, since they are rounded outwards from the data and are not among the five numbers.
    std::string description(qint64 f, qint64 c) const
    {
        std::string text = "A box-and-whisker plot: a number line from " + std::to_string(f) + " to "
            + std::to_string(c) + "; the left whisker runs from " + written(low) + " to " + written(q1)
            + "; the box runs from " + written(q1) + " to " + written(q3) + " with the median line at "
            + written(median) + "; the right whisker runs to " + written(high);
        for (size_t i = 0; i < outliers.size(); ++i)
            text += (i == 0 ? "; separate outlier points at " : ", ") + written(outliers[i]);
        return text + ".";
    }
};

using chartread::AxisReading;
using chartread::readAxis;

// Finds a part by name and checks its type in one go: null means missing or of another kind. The
// const_cast is there because findElement takes a pointer to a shape that is not const.
template <class T> T* named(const MShape& chart, const char* name)
{
    return dynamic_cast<T*>(MShape::findElement(const_cast<MShape*>(&chart), CString(name), 0));
}

std::vector<qint64> hundredthsOf(std::initializer_list<double> values)
{
    std::vector<qint64> h;
    // Rounds instead of truncating, since a decimal times 100 can land just below the whole number
    // in binary and would lose a hundredth.
    for (double v : values)
        h.push_back(std::llround(v * 100));
    return h;
}

MStatisticsData listOf(const std::vector<qint64>& hundredths)
{
    MStatisticsData list;
    for (qint64 h : hundredths)
        list.append(double(h) / 100);
    return list;
}

// Builds the box plot and checks every drawn part against the oracle.
void checkBoxPlot(const std::vector<qint64>& hundredths, bool withOutliers, double widthInches)
{
    const BoxOracle oracle(hundredths, withOutliers);
    const MStatisticsData list = listOf(hundredths);
    MBoxWhiskersPlot plot(&list);
    plot.showOutliers = withOutliers;
    plot.widthInches = widthInches;
    ASSERT_TRUE(plot.build());

    // The line spans minimum to maximum, outliers included, not just the whiskers. Equal ends are
    // pushed one apart, so 4, 4, 4, 4 gets a line from 4 to 5 and no division by zero further
    // down.
    const qint64 f = qint64(std::floor(toDouble(oracle.minimum)));
    qint64 c = qint64(std::ceil(toDouble(oracle.maximum)));
    if (c == f)
        c = f + 1;
    EXPECT_EQ(plot.descriptionText.data(), oracle.description(f, c));

    const std::optional<AxisReading> axis = readAxis(plot);
    ASSERT_TRUE(axis);
    const double tol = axis->tolerance();
    auto* box = named<MRectangle>(plot, "Box");
    auto* median = named<MSimpleLineSegment>(plot, "Median");
    auto* left = named<MSimpleLineSegment>(plot, "Left Whisker");
    auto* right = named<MSimpleLineSegment>(plot, "Right Whisker");
    auto* minDot = named<MPointElement>(plot, "Min Value");
    auto* maxDot = named<MPointElement>(plot, "Max Value");
    ASSERT_TRUE(box && median && left && right && minDot && maxDot);
    // Vertices 1 and 3 are opposite corners. Taking the smaller and larger coordinate keeps the
    // check independent of the corner the rectangle starts from.
    const double boxLeft = std::min(box->vertex(1).x, box->vertex(3).x);
    const double boxRight = std::max(box->vertex(1).x, box->vertex(3).x);
    const double boxBottom = std::min(box->vertex(1).y, box->vertex(3).y);
    const double boxTop = std::max(box->vertex(1).y, box->vertex(3).y);
    EXPECT_NEAR(axis->valueAt(boxLeft), toDouble(oracle.q1), tol);
    EXPECT_NEAR(axis->valueAt(boxRight), toDouble(oracle.q3), tol);
    EXPECT_NEAR(axis->valueAt(median->startPoint.x), toDouble(oracle.median), tol);
    // The box is 360 twips, a quarter of an inch, tall whatever the data, and it lies wholly above
    // the axis.
    EXPECT_NEAR(boxTop - boxBottom, 360, 1e-9);
    EXPECT_GT(boxBottom, axis->axisY);
    // The outer end of each whisker is its end point, and the end dots must sit on the same
    // values.
    EXPECT_NEAR(axis->valueAt(left->endPoint.x), toDouble(oracle.low), tol);
    EXPECT_NEAR(axis->valueAt(right->endPoint.x), toDouble(oracle.high), tol);
    EXPECT_NEAR(axis->valueAt(minDot->position.x), toDouble(oracle.low), tol);
    EXPECT_NEAR(axis->valueAt(maxDot->position.x), toDouble(oracle.high), tol);
    EXPECT_NEAR(minDot->position.y, (boxTop + boxBottom) / 2, 1e-9);
    for (size_t i = 0; i < oracle.outliers.size(); ++i) {
        CString name;
        name.Format("Outlier %i", int(i + 1));
        auto* dot = named<MPointElement>(plot, name.data());
        ASSERT_TRUE(dot) << name.data();
        EXPECT_NEAR(axis->valueAt(dot->position.x), toDouble(oracle.outliers[i]), tol);
    }
    // The number after the last expected outlier must not exist. With 40 twice in the list there
    // is an Outlier 1 but no Outlier 2.
    CString extra;
    extra.Format("Outlier %i", int(oracle.outliers.size() + 1));
    EXPECT_EQ(named<MPointElement>(plot, extra.data()), nullptr);

    // Crowded by the test's own reckoning: whole units of each part of the box in twips.
    const double twipsPerUnit = widthInches * 1440 / double(c - f);
    // The division inside drops the fraction before scaling, so a part of 5/2 counts as 2 units
    // and one of 1/2 as none. The quartile parts of 1, 1.5, 2, 2.5 are half a unit each, so that
    // list is crowded at any width.
    auto twips = [&](const ExactRational& d) { return std::llround(double(d.num / d.den) * twipsPerUnit); };
    const bool crowded = plot.labelList().size() < 2 || twips(oracle.median - oracle.q1) < 144
        || twips(oracle.q3 - oracle.median) < 144 || twips(oracle.q3 - oracle.q1) < 360;
    EXPECT_EQ(plot.crowded, crowded);
}

TEST(BoxWhiskersPlot, DrawsTheFiveNumbersAndOutliersOfEachCase)
{
    // Besides plain lists there are a repeated outlier, a box without width, negative values, and
    // numbers large enough to show an unwanted exponent in the description.
    const struct
    {
        const char* what;
        std::vector<qint64> hundredths;
        bool outliers;
    } cases[] = {
        { "one high outlier", hundredthsOf({ 1, 2, 3, 4, 5, 6, 7, 8, 40 }), true },
        { "the same without outliers", hundredthsOf({ 1, 2, 3, 4, 5, 6, 7, 8, 40 }), false },
        { "an outlier twice", hundredthsOf({ 40, 1, 2, 3, 4, 5, 6, 7, 8, 40 }), true },
        { "a low outlier and negatives", hundredthsOf({ -50, -3, -2, -1, 0, 1, 2, 3, 4 }), true },
        { "decimals", hundredthsOf({ 2.35, 1.2, 4.75, 3.5, 2.05, 6.4, 5.15, 3.3 }), true },
        { "all equal", hundredthsOf({ 4, 4, 4, 4 }), true },
        { "halves", hundredthsOf({ 1, 1.5, 2, 2.5 }), true },
        { "outliers on both sides", hundredthsOf({ -90, 10, 11, 12, 13, 14, 15, 16, 120, 130 }), true },
        { "large values", hundredthsOf({ 24150000, 8400000, 3900000, 2700000, 2300000, 1600000 }), true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        checkBoxPlot(c.hundredths, c.outliers, 5);
    }
}

TEST(BoxWhiskersPlot, RandomListsAgreeWithTheOracle)
{
    // The seed is fixed, so a failing round number can be run again with the same list.
    std::mt19937 random(6813);
    const int rounds = zvtest::sampleRuns(60, 2000);
    for (int round = 0; round < rounds; ++round) {
        // Four is the smallest list a box plot accepts, since three values are refused.
        const int n = 4 + int(random() % 60);
        const bool decimals = round % 3 == 0;
        std::vector<qint64> hundredths;
        for (int i = 0; i < n; ++i) {
            // Most values fall between -40 and 159. About one in nine gets up to 399 on top, which
            // provides lists with outliers.
            const qint64 v = qint64(random() % 200) - 40 + (random() % 9 == 0 ? qint64(random() % 400) : 0);
            // Every third round uses steps of 0.05, the others whole numbers.
            hundredths.push_back(decimals ? v * 5 : v * 100);
        }
        SCOPED_TRACE(round);
        // One round in four draws without outliers, and the width goes through 3, 4 and 5 inches.
        checkBoxPlot(hundredths, round % 4 != 1, 3 + round % 3);
    }
}

TEST(BoxWhiskersPlot, SpecialCasesOfTheFigure)
{
    const MStatisticsData list({ 1, 2, 3, 4, 5, 6, 7, 8, 40 });
    MBoxWhiskersPlot plot(&list);
    plot.widthInches = 5;
    plot.verticalAxisLabel = "Never shown";
    plot.title = "Scores";
    plot.horizontalAxisLabel = "Points";
    ASSERT_TRUE(plot.build());
    // A box plot has no vertical scale, so a vertical label is left out even if one is set, while
    // the title and the horizontal label are drawn.
    EXPECT_EQ(MShape::findElement(&plot, CString("Vertical Axis Label"), 0), nullptr);
    EXPECT_NE(MShape::findElement(&plot, CString("Chart Title Label"), 0), nullptr);
    EXPECT_NE(MShape::findElement(&plot, CString("Horizontal Axis Label"), 0), nullptr);
    // Find returning 0 means that the description begins with these words.
    EXPECT_EQ(plot.descriptionText.Find("A box-and-whisker plot titled Scores, horizontal axis Points", 0), 0)
        << plot.descriptionText.data();
    EXPECT_FALSE(plot.crowded);
    EXPECT_FALSE(plot.labelsOverlap(0, 0));
    EXPECT_EQ(plot.verticalAlignment, 3);

    // Too few values, no list and no width all make build() return false. The charts looked into
    // afterwards hold no half-drawn elements.
    const MStatisticsData three({ 1, 2, 3 });
    MBoxWhiskersPlot tooFew(&three);
    EXPECT_FALSE(tooFew.build());
    EXPECT_EQ(tooFew.elements.GetCount(), 0);
    MBoxWhiskersPlot none(nullptr);
    EXPECT_FALSE(none.build());
    MBoxWhiskersPlot noWidth(&list);
    noWidth.widthInches = 0;
    EXPECT_FALSE(noWidth.build());
    EXPECT_EQ(noWidth.elements.GetCount(), 0);
}

// The test's own dot columns: how many values share each value.
void checkDotPlot(const std::vector<qint64>& hundredths, double widthInches)
{
    // The map counts equal values and keeps them in ascending order, which the description and the
    // later walk through the columns both rely on.
    std::map<qint64, int> counts;
    for (qint64 h : hundredths)
        ++counts[h];
    const MStatisticsData list = listOf(hundredths);
    MDotPlot plot(&list);
    plot.widthInches = widthInches;
    ASSERT_TRUE(plot.build());

    const qint64 f = qint64(std::floor(double(counts.begin()->first) / 100));
    // A list with one whole value, such as 3, still gets a line one unit long, from 3 to 4.
    const qint64 c = std::max(f + 1, qint64(std::ceil(double(counts.rbegin()->first) / 100)));
    std::string description = "A dot plot: a number line from " + std::to_string(f) + " to " + std::to_string(c)
        + " with ";
    bool first = true;
    for (const auto& [h, n] : counts) {
        // For 2, 2, 2, 5 this reads "3 dots above 2, 1 dot above 5". Singular and plural depend on
        // the count.
        description += (first ? "" : ", ") + std::to_string(n) + (n == 1 ? " dot above " : " dots above ")
            + written(ExactRational(h, 100));
        first = false;
    }
    EXPECT_EQ(plot.descriptionText.data(), description + ".");

    const std::optional<AxisReading> axis = readAxis(plot);
    ASSERT_TRUE(axis);
    std::map<qint64, std::vector<double>> columns; // by x in whole twips
    std::vector<MPointElement*> dots;
    // Dots may sit inside groups, so shapes are searched recursively. The lambda is held in a
    // std::function because it has to call itself by name.
    std::function<void(const MShape&)> collect = [&](const MShape& shape) {
        for (ListPosition pos = shape.elements.GetHeadPosition(); pos; pos = pos->next) {
            auto* e = static_cast<MGeometryElement*>(pos->data);
            if (auto* dot = dynamic_cast<MPointElement*>(e))
                dots.push_back(dot);
            else if (auto* sub = dynamic_cast<MShape*>(e))
                collect(*sub);
        }
    };
    collect(plot);
    ASSERT_EQ(dots.size(), hundredths.size());
    for (const MPointElement* dot : dots) {
        EXPECT_EQ(dot->style.width, 180);
        // Rounding x to whole twips brings the dots of one value under one key even if their
        // positions differ in the last digits.
        columns[std::llround(dot->position.x)].push_back(dot->position.y - axis->axisY);
    }
    // An equal number of columns is required before the walk below, which moves through both maps
    // in step and would otherwise run past the end of one.
    ASSERT_EQ(columns.size(), counts.size());
    auto column = columns.begin();
    for (const auto& [h, n] : counts) {
        SCOPED_TRACE(h);
        // The key is a rounded x, so the tolerance is widened by half to make up for the rounding.
        EXPECT_NEAR(axis->valueAt(double(column->first)), double(h) / 100, axis->tolerance() * 1.5);
        std::vector<double> heights = column->second;
        std::sort(heights.begin(), heights.end());
        ASSERT_EQ(int(heights.size()), n);
        // Dots start 162 above the axis and rise by 225, so three of them stand at 162, 387 and
        // 612. With dots 180 wide that leaves 45 between neighbours, and a double or missing dot
        // shows up at once.
        for (int k = 0; k < n; ++k)
            EXPECT_NEAR(heights[k], 162 + 225.0 * k, 1e-9);
        ++column;
    }
    // The span is taken here without the extra unit given to the line, so a repeated whole value
    // gives 0 and counts as crowded. Testing for 0 first also keeps the division from being
    // reached.
    const double units = std::ceil(double(counts.rbegin()->first) / 100) - double(f);
    const bool crowded = units == 0 || std::lround(widthInches * 1440 / units) < 195;
    EXPECT_EQ(plot.crowded, crowded);
}

TEST(DotPlot, StacksOneDotPerValueInEachCase)
{
    const struct
    {
        const char* what;
        std::vector<qint64> hundredths;
        double width;
    } cases[] = {
        { "three equal and one apart", hundredthsOf({ 2, 2, 2, 5 }), 2 },
        { "a single value", hundredthsOf({ 3 }), 2 },
        { "halves between whole ticks", hundredthsOf({ 0.5, 1.5 }), 2 },
        { "negatives", hundredthsOf({ -4, -4, -1, 0, 0, 0, 2, -4 }), 3 },
        { "decimals", hundredthsOf({ 1.25, 1.25, 2.5, 0.75 }), 2 },
        { "too narrow", hundredthsOf({ 0, 10, 10, 3 }), 1 },
        { "one value repeated", hundredthsOf({ 7, 7, 7, 7, 7, 7 }), 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        checkDotPlot(c.hundredths, c.width);
    }
    std::mt19937 random(2031);
    const int rounds = zvtest::sampleRuns(30, 2000);
    for (int round = 0; round < rounds; ++round) {
        std::vector<qint64> hundredths;
        const int n = 1 + int(random() % 80);
        // A spread of 1 makes all the values of a round equal, and larger spreads reach from -5 to
        // 19 before scaling. Odd rounds halve them to get steps of 0.5.
        const int spread = 1 + int(random() % 25);
        for (int i = 0; i < n; ++i)
            hundredths.push_back((qint64(random() % spread) - 5) * (round % 2 ? 50 : 100));
        SCOPED_TRACE(round);
        checkDotPlot(hundredths, 1 + round % 6);
    }
}

TEST(DotPlot, NaturalWidthAndCrowding)
{
    const MStatisticsData list({ 0.5, 3.2 });
    MDotPlot plot(&list);
    // 0.5 and 3.2 need a line from 0 to 4, that is 4 gaps of 25 and 5 dots of 180, 1000 twips in
    // all. This leaves 250 twips a unit, clear of the limit of 195.
    EXPECT_DOUBLE_EQ(plot.naturalWidthInches(), (4 * 25 + 5 * 180) / 1440.0);
    plot.widthInches = plot.naturalWidthInches();
    EXPECT_FALSE(plot.isCrowded());
    // 194 twips a unit is just one below the limit.
    plot.widthInches = 4 * 194 / 1440.0;
    EXPECT_TRUE(plot.isCrowded());
    // The cast gives the null a type, so that the constructor taking a list is chosen. Without a
    // list the chart counts as crowded, has no natural width and cannot be built.
    MDotPlot none(static_cast<const MStatisticsData*>(nullptr));
    EXPECT_TRUE(none.isCrowded());
    EXPECT_EQ(none.naturalWidthInches(), 0);
    EXPECT_FALSE(none.build());
    const MStatisticsData empty;
    MDotPlot onEmpty(&empty);
    EXPECT_FALSE(onEmpty.build());
    EXPECT_EQ(onEmpty.elements.GetCount(), 0);
}

TEST(DotPlot, NamesUnderTheTicksAndFrameTexts)
{
    const MStatisticsData list({ 1, 2, 2, 3, 3, 3 });
    MDotPlot plot(&list);
    plot.widthInches = 3;
    plot.itemNames = QStringList { "low", "mid", "high" };
    plot.title = "Ratings";
    plot.horizontalAxisLabel = "Rating";
    plot.verticalAxisLabel = "Votes";
    ASSERT_TRUE(plot.build());
    QStringList texts;
    for (MLabel* label : plot.labelList())
        if (label->name.IsEmpty())
            texts.append(label->content().toDescriptionText().ToQString());
    EXPECT_EQ(texts, QStringList({ "low", "mid", "high" }));
    for (MLabel* label : plot.labelList())
        EXPECT_EQ(label->name.Find("x = ", 0), -1) << "the numbers gave way to the names";
    const auto* across = named<MLabel>(plot, "Horizontal Axis Label");
    const auto* name = plot.labelList().front();
    ASSERT_TRUE(across);
    // y grows upwards, so a smaller y lies lower on the sheet. The axis label has to clear the
    // bottom edge of the names, which take more room than numbers.
    EXPECT_LT(across->position.y, name->boundingRect(MIntPoint(0, 0)).bottom) << "below the names";
    EXPECT_FALSE(plot.labelsOverlap(0, 0));
    EXPECT_EQ(plot.descriptionText.Find("A dot plot titled Ratings, horizontal axis Rating, vertical axis Votes: ", 0),
        0);
}

// A built chart is stored as the plain figure it reports being, and comes back as one.
TEST(ChartStoredForm, BoxPlotIsStoredAsAShapeAndComesBackTheSame)
{
    const MStatisticsData list({ 1, 2, 3, 4, 5, 6, 7, 8, 40 });
    MBoxWhiskersPlot plot(&list);
    plot.widthInches = 5;
    plot.title = "Scores";
    ASSERT_TRUE(plot.build());
    // The archive writes the class name reported here, so the file records a plain shape and can
    // be loaded without the plot's own class.
    EXPECT_STREQ(plot.GetRuntimeClass()->className(), "MShape");

    QByteArray bytes;
    {
        CArchive ar(&bytes, CArchive::store);
        ar.WriteObject(&plot);
        ar.Close();
    }
    zvtest::Bytes head;
    // As in MFC archives, a new class is announced by 0xFFFF, its schema number, and the length
    // and letters of its name, six for MShape.
    head.u16(0xFFFF).u16(1).u16(6).raw("MShape");
    head.raw(figtest::elementPart("Box and Whiskers Plot"));
    head.i32(2).u16(2);
    // Only the opening bytes are compared as hex, which makes a mismatch there readable. The
    // digest after it covers the whole stream but can only tell that something changed.
    EXPECT_EQ(zvtest::toHex(bytes.left(head.bytes().size())), zvtest::toHex(head.bytes()));
    // Any change to a stored coordinate, name, style or the order of elements alters this digest,
    // so a failure here means that the stored form has moved.
    EXPECT_EQ(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString(), "2ab317d2bd37e8c2977da4c0746192a98a5a54d61682a6447c7596ca6fa5cd45");

    // The loaded object is owned here, and the cast below only borrows it for the checks.
    std::unique_ptr<CObject> loaded;
    {
        CArchive ar(&bytes, CArchive::load);
        loaded.reset(ar.ReadObject());
        ar.Close();
    }
    auto* shape = dynamic_cast<MShape*>(loaded.get());
    ASSERT_NE(shape, nullptr);
    EXPECT_STREQ(shape->GetRuntimeClass()->className(), "MShape");
    EXPECT_TRUE(shape->isSameAs(plot));
    EXPECT_EQ(shape->elementCount(), plot.elementCount());
    EXPECT_EQ(shape->labelList().size(), plot.labelList().size());
    const MIntRect a = shape->boundingRect(MIntPoint(0, 0));
    const MIntRect b = plot.boundingRect(MIntPoint(0, 0));
    EXPECT_TRUE(a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom);
    // Finding the parts by type as well as by name shows that the children came back as their own
    // classes and not as generic elements.
    EXPECT_NE(named<MRectangle>(*shape, "Box"), nullptr);
    EXPECT_NE(named<MPointElement>(*shape, "Outlier 1"), nullptr);
    QByteArray again;
    {
        CArchive ar(&again, CArchive::store);
        ar.WriteObject(shape);
        ar.Close();
    }
    // Storing the loaded shape must give the same bytes again, which also covers stored details
    // that isSameAs might not compare.
    EXPECT_EQ(again, bytes);
}

} // namespace box_dot_plot_test
