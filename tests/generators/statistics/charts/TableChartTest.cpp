/*
 * Checks frequency tables and data lists by reading the text of their cells back row by row. For
 * frequency tables the expected rows, description and quality mark are worked out again from the
 * raw values, for fixed cases and for sampled ones. For data lists the tests compare tables of a
 * given column count with written-out rows, then check that a build picks the same count as a
 * plain search over the candidates. Widths and heights are compared in twips, 1440 to the inch.
 */
#include "generators/statistics/charts/MDataList.h"
#include "generators/statistics/charts/MFrequencyTable.h"

#include "core/util/RandomHelpers.h"
#include "figures/MLabel.h"
#include "generators/statistics/data/MRealWorldData.h"
#include "tests/generators/statistics/charts/ChartReading.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace table_chart_test {

using chartread::readNumber;
using chartread::textRows;

// Without names and labels this gives bare numbers, which is what makes a data list a plain grid;
// with names it becomes pairs of columns.
MRealWorldData tableData(const std::vector<double>& values, const QStringList& names, const char* valueLabel = "",
    const char* itemLabel = "")
{
    MRealWorldData data;
    for (double v : values)
        data.m_data.append(v);
    data.m_itemNames = names;
    data.m_strValueLabel = valueLabel;
    data.m_strItemLabel = itemLabel;
    return data;
}

// Uses the chart's own number format, so the rows compared through it test counts and order rather
// than the format itself.
QString number(double v)
{
    return MChart::formatValue(v).ToQString();
}

// --- Frequency tables -----------------------------------------------------------------------

// Every row of a built frequency table against the test's own count of the data.
void expectRowsOfTheData(const std::vector<double>& values, const QStringList& names)
{
    // A frequency table names whole numbers, not values: the caller gives it the names.
    MRealWorldData data = tableData(values, {}, "Goals");
    MFrequencyTable chart(data);
    chart.itemNames = names;
    ASSERT_TRUE(chart.build());
    // The test's own rows: each distinct value with its count, or each whole number from the
    // minimum to the maximum under its name.
    std::map<double, int> counts;
    for (double v : values)
        ++counts[v];
    // The header row comes first, and these charts have no title, so nothing stands above it.
    QList<QStringList> want { { QStringLiteral("Goals"), QStringLiteral("Frequency") } };
    CString words("A frequency table, horizontal axis Goals: ");
    if (names.isEmpty()) {
        for (const auto& [v, n] : counts)
            want.append({ number(v), QString::number(n) });
    } else {
        // Names belong to the whole numbers from the minimum upward, so there must be one for each
        // up to the maximum. In the named case below, 4 never occurs and the row "four" must show
        // 0.
        const int lo = static_cast<int>(counts.begin()->first);
        for (int r = 0; r < names.size(); ++r) {
            const auto found = counts.find(lo + r);
            want.append({ names.at(r), QString::number(found == counts.end() ? 0 : found->second) });
        }
    }
    // Starts at 1 because the description leaves out the header row.
    for (qsizetype i = 1; i < want.size(); ++i)
        words += CString((i > 1 ? QStringLiteral("; ") : QString()) + want.at(i).at(0) + QStringLiteral(": ") + want.at(i).at(1));
    EXPECT_EQ(textRows(chart), want);
    EXPECT_EQ(chart.description(1).ToQString(), (words + ".").ToQString());

    // Poor: counts that barely vary or mostly 1.
    std::vector<double> countList;
    int ones = 0;
    // Only values that occur are counted here; a named row showing 0 does not enter the spread or
    // the number of ones.
    for (const auto& [v, n] : counts) {
        countList.push_back(n);
        ones += n == 1;
    }
    double mean = 0;
    for (double n : countList)
        mean += n / countList.size();
    double square = 0;
    for (double n : countList)
        square += (n - mean) * (n - mean);
    const double sd = std::sqrt(square / countList.size()); // population: 1, 1, 3 gives 0.94
    // Counts 1, 1, 3 have a spread of 0.94, which passes the first test, but two of the three are
    // 1 and 4 > 3, so the table is poor. The check goes one way only: a table outside this rule is
    // not required to be uncrowded.
    if (sd < 0.8 || ones * 2 > static_cast<int>(countList.size())) {
        EXPECT_TRUE(chart.crowded);
    }
    // The answer of isPoor must match the mark the build left, whichever way it fell.
    EXPECT_EQ(chart.isPoor(), chart.crowded);
}

TEST(FrequencyTableTest, EveryRowRecountedFromTheData)
{
    struct Case
    {
        std::vector<double> values;
        QStringList names;
    };
    // The cases include gaps between values, fractions, negative numbers, a name for a number that
    // does not occur, and a single row from one repeated value.
    const std::vector<Case> cases = {
        { { 3, 1, 3, 2, 3 }, {} },
        { { 0.5, 0.5, 1.25 }, {} },
        { { 1, 2, 5, 3, 2, 1, 5, 5 }, { "one", "two", "three", "four", "five" } },
        { { -2, -2, 0, 4, -2, 0, 7 }, {} },
        { { 6, 6, 6, 6 }, {} },
        { { 12.5, 13, 12.5, 14.25, 13, 13, 12.5, 13 }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values.front());
        expectRowsOfTheData(c.values, c.names);
    }
}

// Sampled data: whole numbers (with a name per whole number or none), quarters, one value
// repeated, few and many values.
TEST(FrequencyTableTest, SampledDataSetsRecountedRowByRow)
{
    zvSrand(205);
    const int runs = zvtest::sampleRuns(40, 2000);
    for (int run = 0; run < runs; ++run) {
        const int n = randomInt(1, 60);
        const int low = randomInt(-20, 40);
        const int span = randomInt(0, 12);
        const bool quarters = run % 3 == 1;
        std::vector<double> values;
        // Quarters come from drawing four times as many steps and dividing by 4: with low 3 and
        // span 2 the values run from 3 to 5 in steps of 0.25. Every ninth run repeats one value.
        for (int i = 0; i < n; ++i)
            values.push_back(run % 9 == 0 ? low : low + randomInt(0, span * (quarters ? 4 : 1)) / (quarters ? 4.0 : 1.0));
        QStringList names;
        // Names are given only for whole numbers, one for each from the smallest to the largest
        // value drawn, as the row check needs. Numbers that were not drawn get a name too and must
        // show a count of 0.
        if (!quarters && run % 2 == 0) {
            const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
            for (int v = static_cast<int>(*lo); v <= static_cast<int>(*hi); ++v)
                names << QStringLiteral("Item %1").arg(v);
        }
        SCOPED_TRACE(testing::Message() << "run " << run);
        expectRowsOfTheData(values, names);
        if (HasFailure())
            break;
    }
}

// The counts are 1, 1 and 3, poor because most of them are 1. The title stands as a row of its own
// above the header and opens the description, and a table without values is refused.
TEST(FrequencyTableTest, ThreeOneThreeTwoThreeIsPoorAndTitled)
{
    MRealWorldData data = tableData({ 3, 1, 3, 2, 3 }, {}, "Pets");
    data.m_strTitle = "Pets per home";
    MFrequencyTable chart(data);
    ASSERT_TRUE(chart.build());
    EXPECT_TRUE(chart.crowded);
    EXPECT_EQ(chart.description(1).ToQString(),
        QStringLiteral("A frequency table titled Pets per home, horizontal axis Pets: 1: 1; 2: 1; 3: 3."));
    EXPECT_EQ(textRows(chart).first(), QStringList { QStringLiteral("Pets per home") });
    MRealWorldData empty;
    EXPECT_FALSE(MFrequencyTable(empty).build());
}

// --- Data lists -----------------------------------------------------------------------------

TEST(DataListTest, PlainGridFillsRowByRow)
{
    MRealWorldData data = tableData({ 11, 22, 33, 44, 55, 66, 7777 }, {});
    data.m_strTitle = "Heights";
    MDataList list(data);
    // The caller owns the returned table, hence the smart pointer. The number passed is the count
    // of columns.
    std::unique_ptr<MShape> grid(list.tableShape(2));
    ASSERT_TRUE(grid);
    // The seventh value stands alone in the last row, and its comma shows the format written out
    // rather than taken from the chart.
    const QList<QStringList> want { { "11", "22" }, { "33", "44" }, { "55", "66" }, { "7,777" } };
    EXPECT_EQ(textRows(*grid), want);
    // Values stand at the list's text size of 10 points: a line about 200 to 300 twips high.
    for (MLabel* label : grid->labelList()) {
        if (!chartread::labelText(*label).isEmpty()) {
            EXPECT_GT(label->size().cy, 150);
            EXPECT_LT(label->size().cy, 400);
        }
    }
    // Zero columns give null instead of an empty table.
    EXPECT_EQ(list.tableShape(0), nullptr);
    EXPECT_EQ(list.title.ToQString(), QStringLiteral("Heights"));
    // The data was made without a value label, so the axis label stays empty too.
    EXPECT_TRUE(list.horizontalAxisLabel.IsEmpty());
}

// With names, the number passed counts groups, each a column of names beside a column of values.
// Entries run down a group before the next begins, and the one left over from 7 in 3 groups goes
// to the first.
TEST(DataListTest, NamedValuesFormGroupsOfNearlyEqualSize)
{
    const QStringList names { "A", "B", "C", "D", "E", "F", "G" };
    MRealWorldData data = tableData({ 1, 2, 3, 4, 5, 6, 7 }, names, "Votes", "Class");
    data.m_strTitle = "Votes per class";
    MDataList list(data);
    std::unique_ptr<MShape> groups(list.tableShape(3));
    ASSERT_TRUE(groups);
    // Groups of 3, 2 and 2 entries under a header row each.
    const QList<QStringList> want { { "Class", "Votes", "Class", "Votes", "Class", "Votes" },
        { "A", "1", "D", "4", "F", "6" }, { "B", "2", "E", "5", "G", "7" }, { "C", "3" } };
    EXPECT_EQ(textRows(*groups), want);
    // Eight groups cannot be filled from seven entries, so there is no table.
    EXPECT_EQ(list.tableShape(8), nullptr);

    // The flag is read when a table is laid out, so the same list gives the other layout on the
    // next call. Names then run across one row with their values in the row below, each headed at
    // the left.
    list.groupsSideBySide = 0;
    std::unique_ptr<MShape> stacked(list.tableShape(3));
    ASSERT_TRUE(stacked);
    const QList<QStringList> wantStacked { { "Class", "A", "B", "C" }, { "Votes", "1", "2", "3" },
        { "Class", "D", "E" }, { "Votes", "4", "5" }, { "Class", "F", "G" }, { "Votes", "6", "7" } };
    EXPECT_EQ(textRows(*stacked), wantStacked);
}

TEST(DataListTest, BuildTakesTheMostColumnsThatFit)
{
    std::vector<double> values;
    // The values run from 100 to 951, all of three digits, so the columns come out much alike.
    for (int i = 0; i < 24; ++i)
        values.push_back(100 + 37 * i);
    MRealWorldData data = tableData(values, {});
    for (double inches : { 2.75, 4.0, 7.0 }) {
        MDataList list(data);
        ASSERT_TRUE(list.build(inches));
        // The width in whole twips, rounded: 2.75 inches are 3960.
        const int limit = static_cast<int>(inches * 1440 + 0.5);
        // The chosen table is narrower than the width and one more column would not be.
        const int columns = static_cast<int>(textRows(list).value(0).size());
        ASSERT_GE(columns, 2) << inches;
        std::unique_ptr<MShape> chosen(list.tableShape(columns));
        EXPECT_LT(chosen->size().cx, limit);
        EXPECT_EQ(list.size().cx, chosen->size().cx);
        // With all 24 values in one row there is no wider table to compare with.
        if (columns < 24) {
            std::unique_ptr<MShape> wider(list.tableShape(columns + 1));
            EXPECT_GE(wider->size().cx, limit) << inches;
        }
        EXPECT_TRUE(list.description(1).ToQString().startsWith(QStringLiteral("A data list of 24 values: 100, 137, 174")));
    }
    MDataList narrow(data);
    // A tenth of an inch is too narrow for any choice, yet the list is still built, as one column
    // of 24 rows.
    ASSERT_TRUE(narrow.build(0.1));
    EXPECT_EQ(textRows(narrow).size(), 24);
}

// The column search lays out only the counts near the width; it must pick what laying out
// every count in turn, stopping at the first too wide, picks.
TEST(DataListTest, BuildPicksWhatLayingOutEveryCountPicks)
{
    zvSrand(68);
    std::vector<double> scores;
    for (int i = 0; i < 300; ++i)
        scores.push_back(randomInt(0, 100000) / 100.0);
    // Every seventh number is long and every fifth name is long, so the width of a column depends
    // on which entries fall in it, and that changes with the column count.
    std::vector<double> mixed;
    QStringList names;
    for (int i = 0; i < 40; ++i) {
        mixed.push_back(i % 7 == 0 ? 1234567 : i);
        names << QString(i % 5 == 0 ? "A rather long item name %1" : "N%1").arg(i);
    }
    struct Case
    {
        std::vector<double> values;
        QStringList names;
        int sideBySide;
    };
    // The last two cases use the same named data in both layouts.
    const std::vector<Case> cases { { scores, {}, 1 }, { mixed, {}, 1 }, { mixed, names, 1 }, { mixed, names, 0 } };
    for (size_t c = 0; c < cases.size(); ++c) {
        for (double inches : { 1.5, 3.0, 5.5, 7.0, 10.0 }) {
            MRealWorldData data = tableData(cases[c].values, cases[c].names, "Value", "Item");
            MDataList list(data);
            list.groupsSideBySide = cases[c].sideBySide;
            ASSERT_TRUE(list.build(inches));
            const int limit = static_cast<int>(inches * 1440 + 0.5);
            // Starts at 1 without measuring it, because one column is accepted even when it is too
            // wide.
            int want = 1;
            for (int k = 2; k <= static_cast<int>(cases[c].values.size()); ++k) {
                std::unique_ptr<MShape> shape(list.tableShape(k));
                // A count that gives no table ends the search just as one that is too wide does. A
                // width equal to the limit is already too wide.
                if (!shape || shape->size().cx >= limit)
                    break;
                want = k;
            }
            std::unique_ptr<MShape> reference(list.tableShape(want));
            const QList<QStringList> rows = textRows(list);
            const QList<QStringList> wantRows = textRows(*reference);
            ASSERT_GE(rows.size(), wantRows.size()) << c << " " << inches;
            // The built list may have heading rows above the table, so the rows are compared from
            // the bottom up to the height of the reference.
            EXPECT_EQ(rows.mid(rows.size() - wantRows.size()), wantRows) << c << " " << inches << " " << want;
            EXPECT_EQ(list.size().cx, reference->size().cx) << c << " " << inches;
        }
    }
}

// A list too tall beside the question goes wide, as building it wide alone does; a short one
// stays narrow.
TEST(DataListTest, NarrowOrWideByHeight)
{
    // With 23 named entries the list is too tall at 2.75 inches for the limit of 3600 twips, while
    // three plain values are far below it.
    QStringList names;
    std::vector<double> many;
    for (int i = 0; i < 23; ++i) {
        names << QString("Item %1").arg(i);
        many.push_back(10 + i);
    }
    const struct
    {
        MRealWorldData data;
        bool wide;
    } cases[] = { { tableData(many, names, "Count", "Item"), true }, { tableData({ 4, 8, 15 }, {}), false } };
    for (const auto& c : cases) {
        MDataList list(c.data);
        ASSERT_TRUE(list.buildNarrowOrWide(2.75, 7.0, 3600));
        // The reference is built directly at the width that should have been chosen, so both the
        // rows and the size must agree.
        MDataList alone(c.data);
        ASSERT_TRUE(alone.build(c.wide ? 7.0 : 2.75));
        EXPECT_EQ(textRows(list), textRows(alone)) << c.wide;
        EXPECT_EQ(list.size(), alone.size()) << c.wide;
        // A list that went wide shows it by being wider than 3960 twips, or by still being taller
        // than the limit; the short one must be neither.
        EXPECT_EQ(list.size().cy > 3600 || list.size().cx > 2.75 * 1440, c.wide);
    }
}

TEST(DataListTest, PaddingsOnlyWhenTheyDiffer)
{
    MRealWorldData data = tableData({ 5, 10, 15, 20 }, {});
    MDataList list(data);
    // Laid out before the paddings are set, so it keeps the standard ones; the second table
    // differs only in the paddings.
    std::unique_ptr<MShape> standard(list.tableShape(4));
    list.cellPaddings = MIntRect(40, 36, 36, 36);
    std::unique_ptr<MShape> padded(list.tableShape(4));
    // Every cell takes the four paddings, the grid's wide column gaps included: each of the
    // three gaps between the four columns loses 360 - 36 on its left side and gains 40 - 36
    // on its right (the outer paddings hold no ink and do not count in the size).
    EXPECT_EQ(padded->size().cx - standard->size().cx, 3 * ((36 - 360) + (40 - 36)));
    // A named and titled list is described by its title, both column heads, the number of values
    // and then each name with its value.
    MRealWorldData named = tableData({ 5, 10 }, { "x", "y" }, "Size", "Item");
    named.m_strTitle = "Sizes";
    MDataList described(named);
    ASSERT_TRUE(described.build(7));
    EXPECT_EQ(described.description(1).ToQString(),
        QStringLiteral("A data list titled Sizes, with columns headed Item and Size of 2 values: x 5, y 10."));
}

} // namespace table_chart_test
