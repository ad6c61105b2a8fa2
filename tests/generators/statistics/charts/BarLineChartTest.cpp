/*
 * Builds bar graphs, histograms and line graphs from short fixed lists and checks the finished
 * figures by measuring their parts. Parts are looked up by name, such as Bar 1, Category 1 or Line
 * Plot Curve 1, so those names belong to what the tests pin down. Geometry is compared through the
 * plane's unit lengths in figure coordinates, so each test that uses them asserts build() first.
 * The spoken description is compared word for word, mostly with text put together by valueWords
 * from the same values and names that dataSet gave the chart. Crowding is checked on both sides of
 * its limits, before and after building.
 */
#include "generators/statistics/charts/MBarGraph.h"
#include "generators/statistics/charts/MHistogram.h"
#include "generators/statistics/charts/MLineGraphChart.h"

#include "core/drawing/MIntRect.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MPointElement.h"
#include "figures/MSimplePolyLine.h"
#include "figures/MSimplePolygon.h"
#include "generators/statistics/data/MRealWorldData.h"
#include "graphs/MGeometryGraph.h"
#include "tests/core/RecordingPaintSink.h"
#include "tests/generators/statistics/charts/ChartReading.h"
#include "tests/support/TestSupport.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace bar_line_chart_test {

using chartread::boxOf;
using chartread::labelNamed;
using chartread::labelText;
using chartread::polygonNamed;

// Names may be fewer than the values, or none at all. Nothing is padded here, so a test can hand a
// chart an incomplete list of names and see how it copes.
MRealWorldData dataSet(const std::vector<double>& values, const QStringList& names, const char* title = "",
    const char* itemLabel = "", const char* valueLabel = "")
{
    MRealWorldData data;
    for (double v : values)
        data.m_data.append(v);
    data.m_itemNames = names;
    data.m_strTitle = title;
    data.m_strItemLabel = itemLabel;
    data.m_strValueLabel = valueLabel;
    return data;
}

// Joins the values with "; " and puts a name before each value that has one. A value without a
// name gets its bar number if barWords is set and stands bare otherwise: -3 and 5 without names
// give "bar 1: -3; bar 2: 5" for a bar graph and "-3; 5" for a line graph.
CString valueWords(const std::vector<double>& values, const QStringList& names, bool barWords)
{
    CString words;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            words += "; ";
        // The index is checked against the names on every turn, so a list with too few names
        // changes wording part way instead of reading past its end.
        if (static_cast<qsizetype>(i) < names.size())
            words += CString(names.at(static_cast<qsizetype>(i))) + ": ";
        else if (barWords)
            words += CString(QStringLiteral("bar %1: ").arg(i + 1));
        // The numbers go through the charts' own formatter, so a comparison with this text tests
        // names, order and punctuation rather than the number format.
        words += MChart::formatValue(values[i]);
    }
    return words;
}

// The vertical axis of a two-axis chart, at any depth, or null.
const MLineSegment* verticalAxisOf(const MShape& shape)
{
    // Walks depth first and stops at the null that elementAt returns past the last element. The
    // first matching segment wins.
    for (int i = 0; const MGeometryElement* e = shape.elementAt(i); ++i) {
        const auto* segment = dynamic_cast<const MLineSegment*>(e);
        // The line and the group that holds it with its arrowhead both carry the name.
        if (segment && e->name.Find("Y-Axis") >= 0)
            return segment;
        // A group that carries the axis name fails the segment cast above and is searched from
        // here, which is how the line inside it is reached.
        if (const MShape* inner = e->asShape())
            if (const MLineSegment* found = verticalAxisOf(*inner))
                return found;
    }
    return nullptr;
}

// Every number of a chart, under the bars and beside the vertical axis, is drawn in one
// face and size; the value numbers keep clear of the axis; every bar has its outline, so
// neighbouring bars of one height stay apart.
TEST(ChartLabelsTest, BothAxesShareOneLabelStyleAndEveryBarItsOutline)
{
    // The two equal bars at the start are neighbours of one height, the case in which only an
    // outline keeps them apart.
    const MRealWorldData sales = dataSet({ 4, 4, 7, 2 }, { "Mon", "Tue", "Wed", "Thu" }, "Sales", "Day", "Cups");
    // Enough waits in the first bins for the vertical axis to carry several numbers.
    const MStatisticsData waits({ 11, 12, 12, 13, 13, 14, 15, 14, 16, 18, 17, 22, 21, 24, 27, 31, 33 });
    MBarGraph bars(sales, QColor(Qt::blue));
    MHistogram histogram(&waits, QColor(Qt::blue));
    histogram.title = "Wait times";
    histogram.verticalAxisLabel = "Customers";
    ASSERT_TRUE(bars.build());
    ASSERT_TRUE(histogram.build());
    // Both charts are handled through their common base, so exactly the same checks run on the bar
    // graph and on the histogram.
    MTwoAxisChart* charts[] = { &bars, &histogram };
    for (MTwoAxisChart* chart : charts) {
        SCOPED_TRACE(chart->name.data());
        int barCount = 0;
        // Bars are numbered from 1 without gaps, so the first missing number ends the loop. The
        // count checked afterwards keeps the loop from passing without having seen a bar.
        for (int k = 1; polygonNamed(*chart, QStringLiteral("Bar %1").arg(k)); ++k) {
            ++barCount;
            EXPECT_NE(MShape::findElement(chart, CString(QStringLiteral("Bar Outline %1").arg(k)), 0), nullptr)
                << "bar " << k;
        }
        EXPECT_GE(barCount, 4);

        // The value numbers stand left of the vertical axis, wherever the layout has put it.
        const MLineSegment* axis = verticalAxisOf(*chart);
        ASSERT_NE(axis, nullptr);
        // The axis is vertical, so the x of its start point holds for its whole length.
        const double axisX = axis->startPoint().x;
        int values = 0;
        for (MLabel* label : chart->labelList()) {
            if (label->name.Find("y = ") < 0)
                continue;
            ++values;
            // The right edge of the label is what comes nearest to the axis, so that edge has to
            // stay at least 40 units to its left. Measuring the label's centre would let a wide
            // number run into the line.
            EXPECT_LE(label->boundingRect(MIntPoint(0, 0)).right, axisX - 40)
                << label->name.data() << " touches the axis";
        }
        EXPECT_GE(values, 3);

        // The whole chart on the sheet, at three times its size, with a margin.
        constexpr int kMargin = 40;
        const MIntRect bounds = chart->boundingRect(MIntPoint(0, 0));
        // At 96 dots an inch a pixel is 1440 / 96 = 15 twips, and at three times the size it is 5,
        // hence the division. The height needs std::abs because y grows upwards in a figure, which
        // leaves bottom smaller than top.
        QImage sheet((bounds.right - bounds.left) / 5 + 2 * kMargin, std::abs(bounds.bottom - bounds.top) / 5 + 2 * kMargin,
            QImage::Format_RGB32);
        sheet.fill(Qt::white);
        RecordingPaintSink sink;
        MDrawContext dc(&sheet);
        dc.setTwipsMapping(0, 3.0);
        dc.setPaintSink(&sink);
        // The margin is counted in pixels, while drawing takes logical units, so the point is
        // converted after the mapping has been set.
        MIntPoint at(kMargin, kMargin);
        dc.deviceToLogical(at);
        MIntSize size;
        chart->drawAtTopLeft(&size, &dc, &at, 0);
        // Painting has to be finished before the image is written out.
        dc.end();
        zvtest::saveSheet(sheet, QStringLiteral("chart-labels-%1.png").arg(chart->name.ToQString().replace(' ', '-')));
        QStringList styles;
        for (const RecordingPaintSink::Call& call : sink.calls) {
            bool number = false;
            // Text that parses as a number counts as a chart number. Day names and titles fail the
            // parse and are skipped, so they may use another font without upsetting the check.
            call.text.trimmed().toDouble(&number);
            if (call.kind != RecordingPaintSink::Call::TextAt || !number)
                continue;
            // A QFont sized in points reports a pixel size of -1, so the point size stands in for
            // it then.
            const QString style = QStringLiteral("%1 %2").arg(call.font.family()).arg(call.font.pixelSize() > 0
                    ? call.font.pixelSize() : call.font.pointSizeF());
            if (!styles.contains(style))
                styles << style;
        }
        // Exactly one style is demanded, so a chart that drew no number at all would fail here
        // too.
        EXPECT_EQ(styles.size(), 1) << styles.join(QStringLiteral(" | ")).toStdString();
    }
}

// Every bar's outline stands out from its fill in any colour the chart is drawn in, so that
// neighbouring bars of one height stay two bars: also in the pure red of an answer, which no
// lightening turns into a paler fill.
TEST(ChartLabelsTest, EveryBarsOutlineStandsOutFromItsFillInAnyColour)
{
    const MRealWorldData sales = dataSet({ 4, 4, 7, 2 }, { "Mon", "Tue", "Wed", "Thu" }, "Sales", "Day", "Cups");
    const MStatisticsData waits({ 11, 12, 12, 13, 13, 14, 15, 14, 16, 18, 17, 22, 21, 24, 27, 31, 33 });
    // The colours include channels already at 255 or at 0, where a shade derived by lightening or
    // darkening has the least room to move.
    for (const QColor& colour : { QColor(Qt::red), QColor(Qt::blue), QColor(Qt::green), QColor(200, 0, 0),
             QColor(90, 90, 255) }) {
        MBarGraph bars(sales, colour);
        MHistogram histogram(&waits, colour);
        ASSERT_TRUE(bars.build());
        ASSERT_TRUE(histogram.build());
        MTwoAxisChart* charts[] = { &bars, &histogram };
        for (MTwoAxisChart* chart : charts) {
            for (int k = 1; const MSimplePolygon* bar = polygonNamed(*chart, QStringLiteral("Bar %1").arg(k)); ++k) {
                const MGeometryElement* outline
                    = MShape::findElement(chart, CString(QStringLiteral("Bar Outline %1").arg(k)), 0);
                ASSERT_NE(outline, nullptr);
                const QColor fill = bar->style.color;
                const QColor edge = outline->style.color;
                // The largest difference in any one channel counts, not the sum. A fill of 255, 0,
                // 0 against an edge of 190, 0, 0 gives 65 and passes, although green and blue do
                // not differ at all.
                const int step = std::max({ std::abs(fill.red() - edge.red()), std::abs(fill.green() - edge.green()),
                    std::abs(fill.blue() - edge.blue()) });
                EXPECT_GE(step, 60) << chart->name.data() << " in " << colour.name().toStdString() << ", bar " << k;
            }
        }
    }
}

// Checks the bars against each other and against the plane's units, not against fixed coordinates,
// so the test holds for whatever place the layout gives the chart.
TEST(BarGraphTest, EachBarStandsOnTheAxisAsTallAsItsValue)
{
    struct Case
    {
        std::vector<double> values;
        QStringList names;
    };
    // The lists cover whole numbers, a negative first value without names, fractions, and values
    // in the hundreds.
    const std::vector<Case> cases = {
        { { 4, 9, 2, 7 }, { "Ann", "Ben", "Cy", "Dee" } },
        { { -3, 5, -1.5, 8, 2 }, {} },
        { { 0.25, 1.75, 3.5 }, { "Low", "Mid", "High" } },
        { { 120, 340, 95, 410, 260, 300 }, { "a", "b", "c", "d", "e", "f" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values.front());
        MRealWorldData data = dataSet(c.values, c.names, "Scores", "Player", "Points");
        MBarGraph chart(data, QColor(Qt::blue));
        // The width has to be set before build(), which lays the bars out within it.
        chart.widthInches = chart.naturalWidthInches();
        ASSERT_TRUE(chart.build());
        const double xUnit = chart.plane->xLengthToFigure(1);
        const double yUnit = chart.plane->yLengthToFigure(1);
        const chartread::Box first = boxOf(*polygonNamed(chart, QStringLiteral("Bar 1")));
        // The zero line is read off the first bar: its bottom edge if the value is positive, its
        // top edge if the bar hangs down. For the list starting with -3 it is the top.
        const double base = c.values.front() >= 0 ? first.bottom : first.top;
        for (size_t i = 0; i < c.values.size(); ++i) {
            MSimplePolygon* bar = polygonNamed(chart, QStringLiteral("Bar %1").arg(i + 1));
            ASSERT_NE(bar, nullptr);
            const chartread::Box box = boxOf(*bar);
            // A bar fills three quarters of its unit, which leaves a quarter unit between
            // neighbours whose centres are one unit apart.
            EXPECT_NEAR(box.right - box.left, 0.75 * xUnit, 1e-6);
            EXPECT_NEAR((box.left + box.right) / 2 - (first.left + first.right) / 2, static_cast<double>(i) * xUnit, 1e-6);
            const double v = c.values[i];
            EXPECT_NEAR(v >= 0 ? box.bottom : box.top, base, 1e-6);
            // The height has no sign, so -1.5 must give a bar 1.5 units tall. That it hangs below
            // the axis is settled by the check before.
            EXPECT_NEAR((box.top - box.bottom) / yUnit, std::fabs(v), 1e-6);
            if (!c.names.isEmpty()) {
                MLabel* name = labelNamed(chart, QStringLiteral("Category %1").arg(i + 1));
                ASSERT_NE(name, nullptr);
                EXPECT_EQ(labelText(*name), c.names.at(static_cast<qsizetype>(i)));
                EXPECT_NEAR(name->position.x, (box.left + box.right) / 2, 1e-6);
            }
        }
        // One number past the last value must find nothing, which rules out surplus bars.
        EXPECT_EQ(polygonNamed(chart, QStringLiteral("Bar %1").arg(c.values.size() + 1)), nullptr);
        const CString opening("A bar graph titled Scores, horizontal axis Player, vertical axis Points: ");
        // For the first case the list part reads "Ann: 4; Ben: 9; Cy: 2; Dee: 7". The unnamed case
        // has "bar 1: -3" and so on.
        EXPECT_EQ(chart.description(1).ToQString(), (opening + valueWords(c.values, c.names, true) + ".").ToQString());
        EXPECT_EQ(chart.isCrowded(), chart.crowded);
    }
}

TEST(BarGraphTest, CrowdingAndNaturalSizes)
{
    MRealWorldData alike = dataSet({ 5, 5, 5, 6 }, {});
    MBarGraph flat(alike, QColor(Qt::blue));
    // Width alone does not cure crowding: 5, 5, 5, 6 stays crowded even at 7 inches.
    flat.widthInches = 7;
    ASSERT_TRUE(flat.build());
    EXPECT_TRUE(flat.crowded);
    EXPECT_EQ(flat.horizontalAxisLabel.ToQString(), QStringLiteral("Sample"));

    MRealWorldData three = dataSet({ 1, 5, 9 }, {});
    // Three bars get 0.4 * 1440 / 3 = 192 twips each at the first width and 96 at the second, so
    // the limit lies between them. isCrowded() is asked before build() and has to agree with the
    // flag that build() leaves.
    for (double width : { 0.4, 0.2 }) {
        MBarGraph chart(three, QColor(Qt::blue));
        chart.widthInches = width;
        EXPECT_EQ(chart.isCrowded(), width < 0.3) << width;
        ASSERT_TRUE(chart.build());
        EXPECT_EQ(chart.crowded, width < 0.3) << width;
    }

    MBarGraph sized(three, QColor(Qt::blue));
    // Three bars of 226.67 twips make 680 twips. The tolerance of 1e-3 absorbs the cut-off
    // decimals of the factor.
    EXPECT_NEAR(sized.naturalWidthInches() * 1440, 3 * 226.6666666, 1e-3);
    // Whole values are read on steps of 2: ceil(9) / 2 = 4 steps of 171 twips.
    EXPECT_NEAR(sized.naturalHeightInches() * 1440, 4 * 171, 1e-9);
    MRealWorldData halves = dataSet({ 1.5, 2.5, 4 }, {});
    // With fractions among the values the steps are finer: the top value 4 on steps of 0.5 gives 8
    // steps of 171 twips.
    EXPECT_NEAR(MBarGraph(halves, QColor(Qt::blue)).naturalHeightInches() * 1440, 8 * 171, 1e-9);

    MRealWorldData zeros = dataSet({ 0, 0, 0 }, {});
    MBarGraph nothing(zeros, QColor(Qt::blue));
    // Bars that would all have no height are refused, and a refused build leaves no elements
    // behind. A single value is refused as well.
    EXPECT_FALSE(nothing.build());
    EXPECT_TRUE(nothing.elements.IsEmpty());
    MRealWorldData single = dataSet({ 3 }, {});
    EXPECT_FALSE(MBarGraph(single, QColor(Qt::blue)).build());
}

// The turn is decided for the row as a whole: the one long name makes even "Oak" and "Fir" stand
// at 90 degrees, so a row never mixes directions.
TEST(BarGraphTest, OneWideNameTurnsEveryCategoryLabel)
{
    MRealWorldData data = dataSet({ 3, 8, 5, 9, 1 },
        { "Oak", "Elm", "Mountain ash of the northern slopes", "Fir", "Yew" });
    MBarGraph chart(data, QColor(Qt::blue));
    chart.widthInches = chart.naturalWidthInches();
    ASSERT_TRUE(chart.build());
    for (int e = 1; e <= 5; ++e) {
        MLabel* label = labelNamed(chart, QStringLiteral("Category %1").arg(e));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->rotation, 90) << e;
    }
}

TEST(LineGraphTest, PointsStandUnderTheirNamesOrOverThePlaneNumbers)
{
    struct Case
    {
        std::vector<double> values;
        QStringList names;
        int firstX; // where the first point stands
    };
    // The second case has four names for five values. An incomplete list counts as no names, so
    // its points start over 1 just as in the case without names.
    const std::vector<Case> cases = {
        { { 12, 15, 11, 18, 20 }, { "Mon", "Tue", "Wed", "Thu", "Fri" }, 0 },
        { { 12, 15, 11, 18, 20 }, { "Mon", "Tue", "Wed", "Thu" }, 1 },
        { { -4, 2.5, -1, 6, 3.5, 0 }, {}, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.size());
        MRealWorldData data = dataSet(c.values, c.names);
        MLineGraphChart chart(data, QColor(Qt::darkRed));
        chart.widthInches = std::max(2.0, chart.naturalWidthInches());
        ASSERT_TRUE(chart.build());
        auto* curve = dynamic_cast<MSimplePolyLine*>(MShape::findElement(&chart, CString("Line Plot Curve 1"), 0));
        ASSERT_NE(curve, nullptr);
        ASSERT_EQ(curve->points.count(), static_cast<int>(c.values.size()));
        const double xUnit = chart.plane->xLengthToFigure(1);
        const double yUnit = chart.plane->yLengthToFigure(1);
        MPoint origin;
        curve->points.first(origin);
        // Names are used only when there is one for every point.
        const bool named = c.names.size() >= static_cast<qsizetype>(c.values.size());
        // Five named points run from 0 to 4, so xmax is 4. Five unnamed points run from 1 to 5, so
        // xmax is 5.
        EXPECT_EQ(chart.plane->xmax, static_cast<int>(c.values.size()) - (named ? 1 : 0));
        for (int i = 0; i < curve->points.count(); ++i) {
            MPoint p;
            curve->points.get(i, p);
            EXPECT_NEAR(p.x - origin.x, i * xUnit, 1e-6);
            // Heights are compared as differences from the first point, so the position of the
            // axis does not matter. In the first case the second point must lie 15 - 12 = 3 units
            // above the first.
            EXPECT_NEAR((p.y - origin.y) / yUnit, c.values[static_cast<size_t>(i)] - c.values.front(), 1e-6);
            auto* dot = dynamic_cast<MPointElement*>(MShape::findElement(&chart, CString(QStringLiteral("Dot %1").arg(i + 1)), 0));
            ASSERT_NE(dot, nullptr);
            EXPECT_NEAR(dot->position.x, p.x, 1e-6);
            EXPECT_EQ(dot->style.width, 80);
            MLabel* name = labelNamed(chart, QStringLiteral("Category %1").arg(i + 1));
            // Category labels come for all points or for none, which the incomplete list in the
            // second case puts to the test.
            EXPECT_EQ(name != nullptr, named);
            if (name) {
                EXPECT_NEAR(name->position.x, p.x, 1e-6);
            }
        }
        EXPECT_EQ(curve->style.width, 16);
        // Without a name per point the plane's own numbers stay: the first point stands over 1.
        const double axisX = origin.x - c.firstX * xUnit;
        int numbers = 0;
        for (MLabel* label : chart.labelList()) {
            double x = 0;
            // Labels of other kinds, and those whose text is not a number, say nothing about the
            // horizontal scale.
            if (label->name.Find("x = ") < 0 || !chartread::readNumber(labelText(*label), x))
                continue;
            ++numbers;
            EXPECT_NEAR(label->position.x, axisX + x * xUnit, 1e-6) << label->name.data();
        }
        EXPECT_EQ(numbers > 0, !named);
        // Names that are too few are dropped from the wording too, so the second case reads as
        // bare values.
        const CString words = valueWords(c.values, named ? c.names : QStringList(), false);
        // The words "horizontal axis Sample" appear only if there are no names at all. Four names
        // for five values already suppress them, although the names themselves go unused.
        EXPECT_EQ(chart.description(1).ToQString(),
            (CString(c.names.isEmpty() ? "A line graph, horizontal axis Sample: connected points " : "A line graph: connected points ") + words + ".")
                .ToQString());
        EXPECT_EQ(chart.isCrowded(), chart.crowded);
    }
}

TEST(LineGraphTest, ExtraLinesShareTheAxesAndTheDescription)
{
    MRealWorldData data = dataSet({ 3, 7, 4, 9 }, {});
    MLineGraphChart chart(data, QColor(Qt::blue));
    const MStatisticsData second({ 5, 1, 12, 6 });
    chart.extraSeries.append(MLineGraphChart::Series(second, QColor(Qt::red)));
    chart.widthInches = 3;
    ASSERT_TRUE(chart.build());
    // The main series ends at 9 and the second reaches 12, so the plane has to be scaled over all
    // the lines.
    EXPECT_EQ(chart.plane->ymax, 12);
    auto* line2 = dynamic_cast<MSimplePolyLine*>(MShape::findElement(&chart, CString("Line Plot Curve 2"), 0));
    ASSERT_NE(line2, nullptr);
    EXPECT_EQ(line2->style.color, QColor(Qt::red));
    EXPECT_NE(MShape::findElement(&chart, CString("Line Plot 2 Dots"), 0), nullptr);
    EXPECT_EQ(chart.description(1).ToQString(),
        QStringLiteral("A line graph, horizontal axis Sample: connected points 3; 7; 4; 9.  A second line connects 5; 1; 12; 6."));

    const MStatisticsData lone({ 4 });
    // One value makes no line. The whole chart is then refused rather than drawn without that
    // series, and it also reports itself crowded and off the grid.
    chart.extraSeries.append(MLineGraphChart::Series(lone, QColor(Qt::green)));
    // A fresh chart is used, so its empty element list shows what the failed build left and not
    // the remains of the successful one.
    MLineGraphChart failing(data, QColor(Qt::blue));
    failing.extraSeries = chart.extraSeries;
    EXPECT_FALSE(failing.build());
    EXPECT_TRUE(failing.elements.IsEmpty());
    EXPECT_FALSE(failing.valuesOnGrid());
    EXPECT_TRUE(failing.isCrowded());
}

TEST(LineGraphTest, CrowdingNeedsRoomForNames)
{
    // Seven points in 0.5 inches: 103 twips a point, enough without names but not with them.
    const std::vector<double> values { 2, 9, 4, 12, 6, 15, 3 };
    MRealWorldData plain = dataSet(values, {});
    MLineGraphChart bare(plain, QColor(Qt::blue));
    // Half an inch is 720 twips. That lies between the natural widths checked below, 7 * 100 = 700
    // without names and 7 * 200 = 1400 with them, so only the named chart is crowded.
    bare.widthInches = 0.5;
    EXPECT_FALSE(bare.isCrowded());
    MRealWorldData named = dataSet(values, { "a", "b", "c", "d", "e", "f", "g" });
    MLineGraphChart labelled(named, QColor(Qt::blue));
    labelled.widthInches = 0.5;
    EXPECT_TRUE(labelled.isCrowded());
    EXPECT_NEAR(labelled.naturalWidthInches() * 1440, 7 * 200, 1e-9);
    EXPECT_NEAR(bare.naturalWidthInches() * 1440, 7 * 100, 1e-9);
    // Neither chart is built in this test: crowding, natural width and the grid question have to
    // be answerable from the data and the width alone.
    EXPECT_TRUE(bare.valuesOnGrid());
}

} // namespace bar_line_chart_test
