/*
 * Builds small charts and reads their labels back to check the frame that charts share: title,
 * axis labels, gaps and category names. Labels are found by name, then compared by position,
 * anchor, rotation or text with numbers worked out from a known rectangle or a plane of known
 * scale. Heights grow upwards, so a rectangle's top is its larger y. In the two-axis tests the
 * plane is set before category names or layout are asked for, and layout leaves that plane empty
 * but still usable for scale.
 */
#include "generators/statistics/charts/MChart.h"
#include "generators/statistics/charts/MDotPlot.h"
#include "generators/statistics/charts/MOneAxisChart.h"
#include "generators/statistics/charts/MTwoAxisChart.h"
#include "generators/statistics/data/MRealWorldData.h"
#include "graphs/MMathList.h"

#include "core/drawing/MIntRect.h"
#include "figures/MLabel.h"
#include "figures/MSimpleLineSegment.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/MLineGraph.h"

#include <gtest/gtest.h>

#include <cfloat>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace chart_frame_test {

// The tests compare the whole combined value, so a label with the right side but the wrong
// centring fails too.
constexpr int kAnchorAbove = MLabel::AnchorCentreX | MLabel::AnchorAbove;   // 36
constexpr int kAnchorBelow = MLabel::AnchorCentreX | MLabel::AnchorBelow;   // 12
constexpr int kAnchorLeftOf = MLabel::AnchorRight | MLabel::AnchorCentreY;  // 66

// Returns the first label with exactly this name, or null if there is none, so callers assert the
// result before using it. A second label of the same name in one shape would go unnoticed.
MLabel* labelNamed(const MShape& shape, const char* name)
{
    for (MLabel* label : shape.labelList())
        if (label->name == CString(name))
            return label;
    return nullptr;
}

CString labelText(const MLabel& label)
{
    return label.content().toDescriptionText();
}

// A chart that can be drawn on by hand: the frame operations on a known rectangle.
struct FrameChart : MChart
{
    // The cast gives the null the pointer type of the data-set constructor, so the chart can be
    // made without any data.
    FrameChart() : MChart(static_cast<const MStatisticsData*>(nullptr), CString("Frame")) { }
    using MChart::finishBuild;
};

// The set title and the chart title differ on purpose of comparison: a test can tell from the text
// which of the two a chart took. There is one name for each of the four values.
MRealWorldData sampleData()
{
    MRealWorldData data;
    data.m_data = MStatisticsData({ 3, 5, 5, 8 });
    data.m_strTitle = "Pets at Home";
    data.m_strItemLabel = "Pupil";
    data.m_strValueLabel = "Number of pets";
    data.m_strChartTitle = "Pets per Pupil";
    data.m_itemNames = QStringList { "Ann", "Ben", "Cal", "Dee" };
    return data;
}

TEST(ChartFrame, FormatValueWritesWholeNumbersPlainAndOthersShort)
{
    const struct
    {
        double value;
        const char* text;
    } cases[] = {
        { 3, "3" }, { -4, "-4" }, { 1234567, "1234567" }, { 2.5, "2.5" }, { 1.0 / 3, "0.333333" },
        { 0.1 + 0.2, "0.3" }, { 0.0000001, "1e-07" }, { 24150000, "24150000" }, { -0.5, "-0.5" },
        { DBL_MAX, "1.79769e+308" },
    };
    for (const auto& c : cases)
        EXPECT_STREQ(MChart::formatValue(c.value).data(), c.text) << c.value;
}

// The texts come out in the order title, horizontal axis, vertical axis, whatever order they were
// set in: the vertical label is set first here and named last. A text that is still empty must
// leave no comma or word behind.
TEST(ChartFrame, DescribeFrameNamesOnlyTheTextsThatAreSet)
{
    FrameChart chart;
    EXPECT_STREQ(chart.describeFrame("A dot plot").data(), "A dot plot");
    chart.verticalAxisLabel = "Count";
    EXPECT_STREQ(chart.describeFrame("A bar graph").data(), "A bar graph, vertical axis Count");
    chart.title = "Rain";
    chart.horizontalAxisLabel = "Month";
    EXPECT_STREQ(chart.describeFrame("A bar graph").data(),
        "A bar graph titled Rain, horizontal axis Month, vertical axis Count");
}

TEST(ChartFrame, FrameLabelsStandAtTheirGapsFromTheRectangle)
{
    FrameChart chart;
    // The middle of this rectangle is (900, 500), from (-100 + 1900) / 2 and (900 + 100) / 2. The
    // title belongs at y = 900 + 100 = 1000, the horizontal label at y = 100 - 90 = 10 and the
    // vertical label at x = -100 - 90 = -190, so the default gaps are checked together with the
    // centring.
    const MIntRect r(-100, 900, 1900, 100); // left, top, right, bottom
    // These calls run while the texts are still empty. A label added now would stay in the chart
    // and could be the one labelNamed finds further down.
    chart.addTitle(&r);
    chart.addHorizontalAxisLabel(&r);
    chart.addVerticalAxisLabel(&r, false);
    EXPECT_EQ(chart.labelList().size(), 0) << "empty texts add no labels";

    chart.title = "Title";
    chart.horizontalAxisLabel = "Across";
    chart.verticalAxisLabel = "Up";
    chart.addTitle(&r);
    chart.addHorizontalAxisLabel(&r);
    chart.addVerticalAxisLabel(&r, false);
    const MLabel* title = labelNamed(chart, "Chart Title Label");
    const MLabel* across = labelNamed(chart, "Horizontal Axis Label");
    const MLabel* up = labelNamed(chart, "Vertical Axis Label");
    // The test has to stop here if a label is absent, because the lines below dereference all
    // three pointers.
    ASSERT_TRUE(title && across && up);
    EXPECT_EQ(title->position, MPoint(900, 1000));
    EXPECT_EQ(title->anchor, kAnchorAbove);
    EXPECT_EQ(across->position, MPoint(900, 10));
    EXPECT_EQ(across->anchor, kAnchorBelow);
    EXPECT_EQ(up->position, MPoint(-190, 500));
    EXPECT_EQ(up->anchor, kAnchorLeftOf);
    EXPECT_EQ(up->rotation, 0);
    EXPECT_STREQ(labelText(*title).data(), "Title");

    // Sizes in points: a 12-point title stands taller than the 10-point axis label.
    EXPECT_GT(title->size().cy, across->size().cy);

    // A fresh chart is needed: labelNamed returns the first match, which in the chart above would
    // be the level label.
    FrameChart turned;
    turned.verticalAxisLabel = "Up";
    turned.addVerticalAxisLabel(&r, true);
    const MLabel* upright = labelNamed(turned, "Vertical Axis Label");
    ASSERT_TRUE(upright);
    // Turning changes the anchor as well as the rotation, from left-of to above.
    EXPECT_EQ(upright->anchor, kAnchorAbove);
    EXPECT_EQ(upright->rotation, 90);
    EXPECT_GT(upright->size().cy, upright->size().cx) << "turned text reads upwards";
}

TEST(ChartFrame, NullRectangleMeansTheChartsOwnBoundsNow)
{
    FrameChart chart;
    // The segment is the only element, so the chart's own bounds run from 0 to 2000 and from 0 to
    // 1000. That puts the title at x = 1000, one gap above y = 1000. The segment must go in before
    // addTitle, since the bounds are taken at the moment of the call.
    chart.addElement(new MSimpleLineSegment(0, 0, 2000, 1000, CString("Diagonal")));
    chart.title = "T";
    chart.addTitle(nullptr);
    const MLabel* title = labelNamed(chart, "Chart Title Label");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->position, MPoint(1000, 1000 + chart.titleGap));
}

// The two kinds of chart use the same data set differently. A one-axis chart takes the chart
// title, writes the value label across and leaves the vertical label and the names empty. A
// two-axis chart takes the set's title, writes the item label across and the value label upwards,
// and takes over the names.
TEST(ChartFrame, ConstructorsTakeTheDataSetsTextsAndGaps)
{
    const MRealWorldData data = sampleData();
    const MOneAxisChart one(data, CString("One"));
    EXPECT_EQ(one.titleGap, 160);
    EXPECT_EQ(one.horizontalLabelGap, 72);
    EXPECT_EQ(one.verticalLabelGap, 72);
    EXPECT_STREQ(one.title.data(), "Pets per Pupil");
    EXPECT_STREQ(one.horizontalAxisLabel.data(), "Number of pets");
    EXPECT_TRUE(one.verticalAxisLabel.IsEmpty());
    EXPECT_TRUE(one.itemNames.isEmpty());

    const MTwoAxisChart two(data, CString("Two"));
    EXPECT_EQ(two.titleGap, 100);
    EXPECT_STREQ(two.title.data(), "Pets at Home");
    EXPECT_STREQ(two.horizontalAxisLabel.data(), "Pupil");
    EXPECT_STREQ(two.verticalAxisLabel.data(), "Number of pets");
    EXPECT_EQ(two.itemNames, data.m_itemNames);
    EXPECT_EQ(two.plane, nullptr);
    EXPECT_EQ(two.heightInches, 2.0);
    EXPECT_STREQ(two.name.data(), "Two");

    // A null data pointer is accepted and leaves values unset, which is not the same as an empty
    // list.
    const MOneAxisChart none(static_cast<const MStatisticsData*>(nullptr), CString("None"));
    EXPECT_FALSE(none.values.has_value());
    EXPECT_EQ(none.widthInches, 2.0);
}

// A chart built on a data set keeps its values when the set is drawn again afterwards.
TEST(ChartFrame, ChartKeepsItsOwnCopyOfTheValues)
{
    // Both ways in are tried: a whole data set, and a pointer to a bare list of values. The
    // sources change after construction but before build, so a chart that only referred to them
    // would show 100 or 7.
    MRealWorldData data = sampleData();
    MDotPlot plot(data);
    MStatisticsData list({ 1, 2 });
    MDotPlot onList(&list);
    data.m_data.clear();
    data.m_data.append(100);
    list.append(7);
    ASSERT_TRUE(plot.values.has_value());
    EXPECT_EQ(plot.values->values(), QList<double>({ 3, 5, 5, 8 }));
    EXPECT_EQ(onList.values->values(), QList<double>({ 1, 2 }));
    // Building now must still draw 3, 5, 5, 8, which gives the two dots above 5; the changed
    // source has no 5 left.
    ASSERT_TRUE(plot.build());
    EXPECT_NE(plot.descriptionText.Find("2 dots above 5", 0), -1);
}

TEST(ChartFrame, FinishBuildLeavesOneDescriptionAndStandsOnTheTextLine)
{
    FrameChart chart;
    // The pointer is kept so that the segment's own description can be read after finishBuild,
    // which must clear it and leave the chart's sentence as the only one.
    auto* segment = new MSimpleLineSegment(100, 300, 900, 700, CString("S"));
    segment->descriptionText = "inner";
    chart.addElement(segment);
    chart.finishBuild(CString("A chart."));
    EXPECT_STREQ(chart.description(1).data(), "A chart.");
    EXPECT_TRUE(segment->descriptionText.IsEmpty());
    EXPECT_EQ(chart.verticalAlignment, 3);
    // The segment began at x = 100, so a left edge of 0 shows that finishBuild moved the drawing.
    const MIntRect r = chart.boundingRect(MIntPoint(0, 0));
    EXPECT_EQ(r.left, 0);
    EXPECT_GT(r.top, 0) << "raised by the text ascent above the line";
}

TEST(ChartFrame, OneAxisCategoryLabelsOnlyWhenThereIsOneNamePerWholeNumber)
{
    // The axis covers 1 to 4 and so needs four names. The count goes by the whole numbers on the
    // axis, not by the values present: the first case has no 3 and still needs a name for it.
    const MLineGraph line(1, 4, 3.0);
    const struct
    {
        const char* what;
        QList<double> values;
        QStringList names;
        bool named;
    } cases[] = {
        { "one name per whole number", { 1, 2, 2, 4 }, { "a", "b", "c", "d" }, true },
        { "too few names", { 1, 2, 2, 4 }, { "a", "b", "c" }, false },
        { "a value not whole", { 1, 2.5, 4 }, { "a", "b", "c", "d" }, false },
        { "no names", { 1, 2, 4 }, {}, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MStatisticsData values(c.values);
        MOneAxisChart chart(&values, CString("C"));
        chart.itemNames = c.names;
        chart.addElement(line.blankAxisShape(0, 255, 10, 0));
        // Counted after the axis is in and before the names are tried, so that refused names can
        // be shown to leave the labels as they were.
        const int numbers = chart.labelList().size();
        chart.addCategoryLabels(line);
        const QList<MLabel*> labels = chart.labelList();
        if (!c.named) {
            EXPECT_EQ(labels.size(), numbers);
            continue;
        }
        // Four labels in all, not four more than before: no axis number may remain beside the
        // names.
        ASSERT_EQ(labels.size(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_STREQ(labelText(*labels[i]).data(), c.names[i].toUtf8().constData());
            EXPECT_EQ(labels[i]->position, MPoint(line.valueToX(1 + i), -chart.categoryLabelDrop));
            EXPECT_EQ(labels[i]->anchor, kAnchorBelow);
        }
    }
}

// A 0..5 by 0..10 plane of 5 by 2 inches with its x numbers.
MGeometryGraph* makePlane()
{
    // With 7200 units for 5 on the x axis, one x unit is 1440 long; with 2880 for 10 on the y
    // axis, one y unit is 288. The caller passes the new plane to setPlane and does not delete it.
    return new MGeometryGraph(0, 5, 0, 10, 2880, 7200, 0, 1, 0, 1, CString("Plane"), 1, 1, 1);
}

int xNumberCount(const MShape& shape)
{
    int n = 0;
    // Find gives a position or a negative number, so the comparison adds 1 for a label whose name
    // contains the text and 0 otherwise.
    for (MLabel* label : shape.labelList())
        n += label->name.Find("x = ", 0) >= 0;
    return n;
}

TEST(ChartFrame, TwoAxisCategoryLabelsReplaceTheXNumbersAndTurnTogether)
{
    const MStatisticsData values({ 1, 2, 3, 4, 5 });
    const struct
    {
        const char* what;
        QStringList names;
        bool turned;
    } cases[] = {
        { "short names", { "A", "B", "C", "D", "E" }, false },
        { "one wide name", { "A", "B", "An extraordinarily long category", "D", "E" }, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MTwoAxisChart chart(&values, CString("Bars"));
        chart.itemNames = c.names;
        chart.setPlane(makePlane());
        // Without numbers at the start, the count of 0 after the call would prove nothing.
        ASSERT_GT(xNumberCount(*chart.plane), 0);
        chart.addCategoryLabels(0, 5, nullptr);
        EXPECT_EQ(xNumberCount(*chart.plane), 0);
        auto* group = dynamic_cast<MShape*>(MShape::findElement(chart.plane.get(), CString("Category Labels"), 0));
        ASSERT_NE(group, nullptr);
        const QList<MLabel*> labels = group->labelList();
        ASSERT_EQ(labels.size(), 5);
        // Names are counted from 1 but stand from the plane's left edge on: category 1 at x = 0,
        // category 3 at 2 * 1440 = 2880.
        for (int e = 1; e <= 5; ++e) {
            const MLabel& label = *labels[e - 1];
            CString name;
            name.Format("Category %i", e);
            EXPECT_STREQ(label.name.data(), name.data());
            EXPECT_NEAR(label.position.x, (e - 1) * 1440.0, 1e-9);
            EXPECT_NEAR(label.position.y, -120.0, 1e-9);
            // The one wide name turns all five labels, so even the single letters are expected at
            // 90 degrees.
            EXPECT_EQ(label.anchor, c.turned ? kAnchorLeftOf : kAnchorBelow);
            EXPECT_EQ(label.rotation, c.turned ? 90 : 0);
        }
    }

    // Two names cannot serve five categories, so the numbers must stay. The same chart then gets a
    // full list as an argument, which has to win over its own short one.
    MTwoAxisChart fewNames(&values, CString("Bars"));
    fewNames.itemNames = QStringList { "A", "B" };
    fewNames.setPlane(makePlane());
    const int numbers = xNumberCount(*fewNames.plane);
    fewNames.addCategoryLabels(0, 5, nullptr);
    EXPECT_EQ(xNumberCount(*fewNames.plane), numbers) << "too few names change nothing";
    const QStringList given { "p", "q", "r", "s", "t" };
    fewNames.addCategoryLabels(0, 5, &given);
    EXPECT_EQ(xNumberCount(*fewNames.plane), 0) << "names given replace the chart's own";
}

TEST(ChartFrame, FinishLayoutPutsTheLabelsAroundThePlotAndEmptiesThePlane)
{
    const MStatisticsData values({ 1, 2, 3, 4, 5 });
    MTwoAxisChart chart(&values, CString("Bars"));
    chart.itemNames = QStringList { "A", "B", "C", "D", "E" };
    chart.title = "Title";
    chart.horizontalAxisLabel = "Across";
    chart.verticalAxisLabel = "Up";
    chart.setPlane(makePlane());
    // Taken before finishLayout, because the emptied plane no longer has the plot's bounds to
    // give.
    const MIntRect plot = chart.plane->boundingRect(MIntPoint(0, 0));
    chart.finishLayout(0, 5, nullptr);
    EXPECT_EQ(chart.plane->elements.GetCount(), 0);
    EXPECT_EQ(chart.plane->xLengthToFigure(1), 1440.0) << "the emptied plane still answers scale queries";

    const MLabel* across = labelNamed(chart, "Horizontal Axis Label");
    const MLabel* up = labelNamed(chart, "Vertical Axis Label");
    const MLabel* title = labelNamed(chart, "Chart Title Label");
    ASSERT_TRUE(across && up && title);
    const MLabel* category = labelNamed(chart, "Category 1");
    ASSERT_TRUE(category);
    // The horizontal label has to clear the category names as well as the axis, so it is measured
    // against the lower edge of a name and not against a fixed gap.
    EXPECT_LT(across->position.y, category->boundingRect(MIntPoint(0, 0)).bottom) << "below the category names";
    EXPECT_EQ(across->position.x, (plot.left + plot.right) / 2.0);
    EXPECT_EQ(up->position, MPoint(plot.left - 90, (plot.top + plot.bottom) / 2.0));
    EXPECT_EQ(up->rotation, 90);
    EXPECT_FALSE(across->overlaps(*category, 0, 0));
    EXPECT_FALSE(title->overlaps(*up, 0, 0));
    EXPECT_FALSE(chart.labelsOverlap(0, 0));
}

// A value counts as on the grid if it is a multiple of the step, and whole values also pass on a
// step of 2, as 1, 3 and 5 do. On a step of 2.5 that allowance ends: 5 fits but 7 does not. A fine
// step is used when set, so 0.5 and 1.5 pass with 0.5. The tenths need a tolerance, since 0.3 /
// 0.1 is slightly below 3 in doubles. A step of -1 means there is none.
TEST(ChartFrame, ValuesOnPlaneGridFollowTheYStep)
{
    const struct
    {
        const char* what;
        QList<double> values;
        double step;
        double fineStep;
        bool onGrid;
    } cases[] = {
        { "multiples of the step", { 2, 4, 10 }, 2, -1, true },
        { "whole values on a step of 2", { 1, 3, 5 }, 2, -1, true },
        { "a half on a step of 1", { 1.5 }, 1, -1, false },
        { "the fine step counts first", { 0.5, 1.5 }, 1, 0.5, true },
        { "whole values on a step above 2", { 5, 7 }, 2.5, -1, false },
        { "tenths on a tenth step", { 0.1, 0.3, 0.7 }, 0.1, -1, true },
        { "no y step", { 2 }, -1, -1, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MGeometryGraph plane(0, 5, 0, 10, 2880, 2880, CString("Plane"));
        plane.yGridStep = c.step;
        plane.yFineStep = c.fineStep;
        EXPECT_EQ(valuesOnPlaneGrid(&plane, MStatisticsData(c.values)), c.onGrid);
    }
    EXPECT_FALSE(valuesOnPlaneGrid(nullptr, MStatisticsData({ 1 })));

    const MStatisticsData values({ 2, 4 });
    MTwoAxisChart chart(&values, CString("Bars"));
    EXPECT_FALSE(chart.valuesOnGrid()) << "no plane yet";
    chart.setPlane(new MGeometryGraph(0, 5, 0, 10, 2880, 2880, CString("Plane")));
    // The step is set after the plane was handed over, so valuesOnGrid must read it from the plane
    // when called.
    chart.plane->yGridStep = 2;
    EXPECT_TRUE(chart.valuesOnGrid());
}

} // namespace chart_frame_test
