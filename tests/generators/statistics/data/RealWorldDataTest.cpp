/*
 * Checks how the real-world data sets are chosen, cut to a count, redrawn, sorted and labelled. A
 * test sets the units preference where it matters, asks an MRealWorldData object for a set by
 * count and id (-1 for a random one), and compares what the object then holds with the stored
 * table or with the values the set's rule allows. Random choices are seeded first, so a failure
 * can be repeated. The units preference is global state shared by the tests, which is why a scope
 * object changes it and puts it back.
 */
#include "generators/statistics/data/MRealWorldData.h"
#include "generators/statistics/data/RealWorldDataCatalogue.h"
#include "generators/statistics/data/StatisticsTables.h"

#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace real_world_data_test {

// Sets the units preference for one test and puts the old value back.
class UnitsScope
{
public:
    // The old value is read in the initializer list, before the body overwrites it.
    explicit UnitsScope(int units)
        : m_old(theGlobalObject.preferences.Units.load())
    {
        theGlobalObject.preferences.Units = units;
    }
    // A failed ASSERT returns from the test early, and the destructor still runs then, so the next
    // test never inherits this one's units.
    ~UnitsScope() { theGlobalObject.preferences.Units = m_old; }

private:
    int m_old;
};

// Gives "set-23" for 23. Tables kept per variant have longer names, such as "set-8-metric", and
// are looked up by those names instead.
QString tableOf(int id)
{
    return QStringLiteral("set-%1").arg(id);
}

// The positions of the data set's row names in the stored table, which must rise.
void expectRowsInTableOrder(const MRealWorldData& data, const StatisticsTable& table)
{
    ASSERT_EQ(data.m_itemNames.size(), data.m_data.count());
    // First row at which the next name may be found. It moves past each match, so a repeated name
    // has to match a later row and cannot count the same row twice.
    qsizetype from = 0;
    for (int i = 0; i < data.m_data.count(); ++i) {
        const qsizetype at = table.names.indexOf(data.m_itemNames[i], from);
        // A missing name gives -1, which must not reach the index below. The ASSERT leaves just
        // this helper; the calling test goes on.
        ASSERT_GE(at, 0) << data.m_itemNames[i].toStdString() << " out of order in set " << data.m_nSetId;
        EXPECT_EQ(table.values[at], data.m_data.at(i));
        from = at + 1;
    }
}

// Says whether the plain name from tableOf can be looked up for an item set. Sets 8 and 218, for
// example, have one table per unit system or coin, so their rows are checked in tests that know
// the variant.
bool hasStoredTable(int id)
{
    return id != 8 && id != 16 && id != 17 && id != 218;
}

// Random choices are repeated until the groups have shown their ids. With id -1, a second argument
// of 100 gives item sets and 0 gives sample sets.
TEST(RealWorldData, ChoosingASetCutsItInTableOrder)
{
    zvSrand(3);
    UnitsScope units(0);
    std::set<int> itemIds, sampleIds;
    for (int trial = 0; trial < 300; ++trial) {
        MRealWorldData data;
        ASSERT_TRUE(data.chooseSet(10, 100, -1));
        ASSERT_EQ(data.m_data.count(), 10);
        ASSERT_GE(data.m_nSetId, kFirstItemSet);
        ASSERT_LE(data.m_nSetId, kLastItemSet);
        itemIds.insert(data.m_nSetId);
        if (hasStoredTable(data.m_nSetId)) {
            const StatisticsTable* table = statisticsTable(tableOf(data.m_nSetId));
            ASSERT_NE(table, nullptr);
            expectRowsInTableOrder(data, *table);
        }

        // The same object is used again on purpose: names left from the item set above would show
        // up here, since a sample set has none.
        ASSERT_TRUE(data.chooseSet(10, 0, -1));
        ASSERT_EQ(data.m_data.count(), 10);
        EXPECT_TRUE(data.m_itemNames.isEmpty());
        ASSERT_GE(data.m_nSetId, kFirstSampleSet);
        ASSERT_LE(data.m_nSetId, kLastSampleSet);
        sampleIds.insert(data.m_nSetId);
    }
    // The std::set ignores repeats, so these are numbers of different ids. An id that the random
    // choice could no longer reach would lower them.
    EXPECT_EQ(itemIds.size(), 22u);
    EXPECT_EQ(sampleIds.size(), 16u);

    // As many values as the table holds: nothing is removed.
    const StatisticsTable* champions = statisticsTable(tableOf(23));
    ASSERT_NE(champions, nullptr);
    MRealWorldData all;
    // Set 23 has 35 rows, so a cut to 35 must return the table itself, values and names in their
    // stored order.
    ASSERT_TRUE(all.chooseSet(35, 100, 23));
    EXPECT_EQ(all.m_data.values(), champions->values);
    EXPECT_EQ(all.m_itemNames, champions->names);
}

// A redraw's cut keeps every row of the table equally often, the first and last rows too,
// and each kept set is distinct rows in the table's order.
TEST(RealWorldData, RedrawsKeepEveryRowEquallyOftenInTableOrder)
{
    zvSrand(5);
    UnitsScope units(0);
    const StatisticsTable* table = statisticsTable(tableOf(23));
    ASSERT_NE(table, nullptr);
    const int rows = int(table->values.size());
    constexpr int kCount = 10;
    constexpr int kTrials = 4000;
    std::map<QString, int> kept;
    MRealWorldData data;
    // The set is chosen once and then only redrawn, so the counts below measure the cut made by
    // redraw and not the first choice.
    ASSERT_TRUE(data.chooseSet(kCount, 100, 23));
    for (int trial = 0; trial < kTrials; ++trial) {
        data.redraw();
        ASSERT_EQ(data.m_itemNames.size(), kCount);
        expectRowsInTableOrder(data, *table);
        for (const QString& name : data.m_itemNames)
            ++kept[name];
    }
    // Counting by name works because the names in this table differ; two equal names would share
    // one entry and leave fewer entries than rows.
    ASSERT_EQ(int(kept.size()), rows);
    // 4000 redraws of 10 out of 35 rows give about 1143 per row. The 15 % margin is about 171,
    // some six standard deviations of such a count, so chance alone hardly fails it while a
    // neglected end row would.
    const double expected = double(kTrials) * kCount / rows;
    for (const auto& [name, times] : kept)
        EXPECT_NEAR(times, expected, expected * 0.15) << name.toStdString();
}

// With the preference at 2, a random choice must pass over sets 20 and 21, yet a caller who names
// one still gets it with its Celsius label.
TEST(RealWorldData, ImperialPreferenceSkipsCelsiusSetsUnlessNamed)
{
    zvSrand(21);
    UnitsScope units(2);
    MRealWorldData data;
    for (int trial = 0; trial < 400; ++trial) {
        ASSERT_TRUE(data.chooseSet(9, 100, -1));
        EXPECT_NE(data.m_nSetId, 20);
        EXPECT_NE(data.m_nSetId, 21);
    }
    ASSERT_TRUE(data.chooseSet(9, 100, 20));
    EXPECT_EQ(data.m_nSetId, 20);
    EXPECT_EQ(data.m_strValueLabel, "°C");
}

// A refused choice must return false and also empty the object, so that a caller who ignores the
// result does not show stale data.
TEST(RealWorldData, ImpossibleChoicesGiveUpEmpty)
{
    zvSrand(4);
    MRealWorldData data;
    // Fills the object first; without this, the checks for emptiness below would hold even if a
    // failure cleared nothing.
    ASSERT_TRUE(data.chooseSet(10, 100, 2));
    // A named table smaller than the count, ids of no set of the group, a series of one.
    EXPECT_FALSE(data.chooseSet(40, 100, 23));
    // Id 0 marks an object that holds no set.
    EXPECT_EQ(data.m_nSetId, 0);
    EXPECT_TRUE(data.m_data.isEmpty());
    EXPECT_FALSE(data.chooseSet(10, 100, 1));
    EXPECT_FALSE(data.chooseSet(10, 100, 201));
    // Set 101 stores 64 values, so 65 is one too many.
    EXPECT_FALSE(data.chooseSet(65, 0, 101));
    EXPECT_FALSE(data.chooseSeries(1, 201));
    EXPECT_FALSE(data.chooseSeries(0, -1));
    // Series 210 has the twelve months, so 13 cannot be met. The next two calls ask for more than
    // any set can give, with the id left open.
    EXPECT_FALSE(data.chooseSeries(13, 210));
    EXPECT_FALSE(data.chooseSeries(500, -1));
    EXPECT_FALSE(data.chooseSet(400, 100, -1));
    EXPECT_FALSE(data.chooseCountSet(10, 116));
    // Checked after the whole run of refusals, so none of them may leave values, names or a title
    // behind.
    EXPECT_TRUE(data.m_data.isEmpty());
    EXPECT_TRUE(data.m_itemNames.isEmpty());
    EXPECT_TRUE(data.m_strTitle.IsEmpty());
    // Set 101 up to its 64 stored games.
    EXPECT_TRUE(data.chooseSet(64, 0, 101));
    EXPECT_EQ(data.m_data.count(), 64);
}

// Reads the stride back from the row names, which are years in set 201, and then checks how often
// each stride and each starting point turned up.
TEST(RealWorldData, SeriesAreThinnedEvenlyAndKeptInTimeOrder)
{
    zvSrand(201);
    std::map<int, int> strides;
    std::map<int, int> starts;
    for (int trial = 0; trial < 600; ++trial) {
        MRealWorldData data;
        ASSERT_TRUE(data.chooseSeries(10, 201));
        ASSERT_EQ(data.m_data.count(), 10);
        ASSERT_EQ(data.m_itemNames.size(), 10);
        // The first two years fix the stride, and the loop below holds the other gaps to it. Years
        // 1920 and 1930 give a stride of 10.
        const int first = data.m_itemNames[0].toInt();
        const int stride = data.m_itemNames[1].toInt() - first;
        for (int i = 1; i < 10; ++i)
            ASSERT_EQ(data.m_itemNames[i].toInt() - data.m_itemNames[i - 1].toInt(), stride);
        // Thinning counts from 1870, the first year of the series: with stride 5 a cut may start
        // in 1875 but not in 1873.
        ASSERT_EQ((first - 1870) % stride, 0) << "a thinned series starts on the stride";
        ++strides[stride];
        if (stride == 10)
            ++starts[(first - 1870) / 10];
    }
    // Half the time consecutive years; otherwise a stride of 2, 5 or 10 (step 16).
    EXPECT_EQ(strides.size(), 4u);
    // Half of 600 trials is 300, and the other half is shared by three strides, 100 each. The
    // number of strides is checked before these lookups because operator[] would add a missing
    // stride with a count of 0.
    EXPECT_NEAR(strides[1], 300, 60);
    for (int stride : {2, 5, 10})
        EXPECT_NEAR(strides[stride], 100, 40) << stride;
    // With stride 10 the window of 10 starts at 0 … 5, later starts likelier.
    EXPECT_EQ(starts.rbegin()->first, 5);
    // Start 5 with stride 10 is 1920, so its ten values run to 2010. Start 0 covers 1870 to 1960.
    EXPECT_GT(starts[5], starts[0]);

    // A series of exactly the count is whole; a random choice never gives a too short one.
    MRealWorldData months;
    ASSERT_TRUE(months.chooseSeries(12, 210));
    EXPECT_EQ(months.m_itemNames.first(), "January");
    EXPECT_EQ(months.m_itemNames.last(), "December");
    for (int trial = 0; trial < 200; ++trial) {
        // Asking for one more than twelve makes set 210 unusable, so a random choice has to leave
        // it out instead of failing.
        ASSERT_TRUE(months.chooseSeries(13, -1));
        EXPECT_NE(months.m_nSetId, 210);
        EXPECT_EQ(months.m_data.count(), 13);
    }
}

// Remembers which value belongs to which name, disturbs the order twice and looks each pair up
// again. The lookup relies on set 6 having distinct names.
TEST(RealWorldData, ShuffleAndSortKeepNamesBesideValues)
{
    zvSrand(8);
    MRealWorldData data;
    ASSERT_TRUE(data.chooseSet(20, 100, 6));
    std::map<QString, double> pairs;
    for (int i = 0; i < 20; ++i)
        pairs[data.m_itemNames[i]] = data.m_data.at(i);
    // Shuffling first gives the sort real work, and a mismatch made by either step is still
    // visible after both.
    data.shuffle();
    data.sortByValue();
    for (int i = 0; i < 20; ++i) {
        // std::map::at throws for an unknown name, so a lost or altered name also fails the test.
        EXPECT_EQ(pairs.at(data.m_itemNames[i]), data.m_data.at(i));
        if (i > 0)
            EXPECT_LE(data.m_data.at(i - 1), data.m_data.at(i));
    }

    // A stable sort: equal values keep their order.
    data.clear();
    // Values and names are set by hand as two parallel lists. The ones belong to b and d and the
    // threes to a and c, so a stable sort gives b, d, a, c.
    data.m_data = MStatisticsData({3, 1, 3, 1});
    data.m_itemNames = QStringList{"a", "b", "c", "d"};
    data.sortByValue();
    EXPECT_EQ(data.m_itemNames, (QStringList{"b", "d", "a", "c"}));

    MRealWorldData one;
    // This object has a value but no names, so shuffling and sorting must also work when the name
    // list is empty.
    one.m_data = MStatisticsData({5});
    one.shuffle();
    one.sortByValue();
    EXPECT_EQ(one.m_data.values(), QList<double>{5});
}

// Compares the title of the chart with the title of the quantity on its axis. Set 201 adds its
// unit to the second; for sets 13 and 103 both calls give the same text.
TEST(RealWorldData, TitlesFallBackInTurn)
{
    struct Case
    {
        int id;
        const char* chart;
        const char* quantity;
    } cases[] = {
        {201, "Cost of a Stamp", "Cost of a Stamp (¢)"},
        {13, "Age of Presidents at Inauguration", "Age of Presidents at Inauguration"},
        {103, "Shoe Size", "Shoe Size"},
    };
    for (const Case& c : cases) {
        MRealWorldData data;
        ASSERT_TRUE(buildRealWorldSet(data, c.id, 10));
        EXPECT_EQ(data.chartTitle(), c.chart);
        EXPECT_EQ(data.quantityTitle(), c.quantity);
    }
    MRealWorldData none;
    // Ids 24 and 0 belong to no set, and building one must report that by returning false.
    EXPECT_FALSE(buildRealWorldSet(none, 24, 10));
    EXPECT_FALSE(buildRealWorldSet(none, 0, 10));
}

TEST(RealWorldData, UnitVariantsAndCoins)
{
    zvSrand(104);
    {
        // Each preference has a block of its own, so the old value is back before the next scope
        // saves it.
        UnitsScope metric(1);
        MRealWorldData data;
        ASSERT_TRUE(data.chooseSet(200, 0, 104));
        EXPECT_EQ(data.m_strValueLabel, "Centimeters");
        EXPECT_EQ(data.m_strQuantityTitle, "Men's Heights (Centimeters)");
        EXPECT_TRUE(data.m_data.allIntegers());
        // The mean ties the values to the label: heights in inches under a centimetre label would
        // average near 70, not 176.
        EXPECT_NEAR(data.m_data.mean(), 176, 1.5);
        ASSERT_TRUE(data.chooseSet(20, 0, 108));
        EXPECT_EQ(data.m_strTitle, "Time to Run 5km");
        ASSERT_TRUE(data.chooseSet(20, 0, 114));
        EXPECT_EQ(data.m_strTitle, "Car Masses");
    }
    {
        UnitsScope imperial(2);
        MRealWorldData data;
        ASSERT_TRUE(data.chooseSet(200, 0, 104));
        EXPECT_EQ(data.m_strValueLabel, "Inches");
        EXPECT_EQ(data.m_strQuantityTitle, "Men's Heights (Inches)");
        EXPECT_NEAR(data.m_data.mean(), 70, 1.5);
        ASSERT_TRUE(data.chooseSet(20, 0, 108));
        EXPECT_EQ(data.m_strTitle, "Time to Run 3 miles");
        EXPECT_EQ(data.m_strQuantityTitle, "Minutes to Run 3 miles");
        ASSERT_TRUE(data.chooseSet(20, 0, 111));
        EXPECT_EQ(data.m_strValueLabel, "Inches");
        ASSERT_TRUE(data.chooseSet(20, 100, 16));
        EXPECT_EQ(data.m_strValueLabel, "Feet");
        // 23622 feet are about 7200 metres. The bound checks that the values themselves are in
        // feet, beside the label.
        EXPECT_GE(data.m_data.minimum(), 23622);
    }
    // With "Either", set 8 gives both units over the same places; 218 both coins.
    UnitsScope either(0);
    std::set<std::string> labels, coins;
    const StatisticsTable* places = statisticsTable(QStringLiteral("set-8-metric"));
    ASSERT_NE(places, nullptr);
    // Forty builds give both variants ample chance to appear; with even odds, seeing just one
    // would be next to impossible.
    for (int trial = 0; trial < 40; ++trial) {
        MRealWorldData data;
        // A count of 0 builds the whole table, which is why the names can be compared with the
        // full stored list. The metric list serves for both units because the places and their
        // order are the same.
        ASSERT_TRUE(buildRealWorldSet(data, 8, 0));
        labels.insert(data.m_strValueLabel.data());
        EXPECT_EQ(data.m_itemNames, places->names);
        ASSERT_TRUE(buildRealWorldSet(data, 218, 0));
        EXPECT_EQ(data.m_nSetId, 218);
        coins.insert(data.m_strTitle.data());
    }
    EXPECT_EQ(labels, (std::set<std::string>{"Area (km²)", "Area (mi²)"}));
    EXPECT_EQ(coins, (std::set<std::string>{"Pennies Minted", "Dimes Minted"}));
}

// A wrong answer's values come from redrawing the shown set: with "Either", they stay in the
// unit system or coin the build drew, from that variant's table with its own row names.
TEST(RealWorldData, RedrawKeepsTheVariantOfTheBuild)
{
    UnitsScope either(0);
    zvSrand(8);
    // Wraps the lookup so that a missing table ends the check before the pointer is used.
    const auto expectFromTable = [](const MRealWorldData& data, const char* table) {
        const StatisticsTable* stored = statisticsTable(QString::fromLatin1(table));
        ASSERT_NE(stored, nullptr);
        expectRowsInTableOrder(data, *stored);
    };
    for (int trial = 0; trial < 6; ++trial) {
        MRealWorldData places;
        ASSERT_TRUE(places.chooseSet(12, 0, 8));
        // Copied before the first redraw, because redraw writes to the same object.
        const CString label = places.m_strValueLabel;
        MRealWorldData heights;
        ASSERT_TRUE(heights.chooseSet(15, 0, 104));
        // The expected mean follows the unit system the build picked. The two means are 106 apart,
        // so the tolerance of 12 below cannot let the wrong unit pass.
        const double height = heights.m_customaryUnits ? 70 : 176;
        MRealWorldData coins;
        ASSERT_TRUE(coins.chooseSeries(10, 218));
        const CString title = coins.m_strTitle;
        // If a redraw picked the variant afresh at even odds, all eight would agree with the build
        // just once in 256 times.
        for (int redraw = 0; redraw < 8; ++redraw) {
            places.redraw();
            ASSERT_EQ(places.m_data.count(), 12);
            EXPECT_EQ(places.m_strValueLabel, label);
            expectFromTable(places, places.m_customaryUnits ? "set-8-imperial" : "set-8-metric");
            heights.redraw();
            ASSERT_EQ(heights.m_data.count(), 15);
            EXPECT_NEAR(heights.m_data.mean(), height, 12) << heights.m_customaryUnits;
            coins.redraw();
            ASSERT_EQ(coins.m_data.count(), 10);
            EXPECT_EQ(coins.m_strTitle, title);
            // The table is picked by the title of the first build, not the current one, so a coin
            // that changed would be searched for in the wrong table. A thinned series still
            // passes, as the helper allows skipped rows.
            expectFromTable(coins, title == "Dimes Minted" ? "set-218-dimes" : "set-218-pennies");
        }
    }
}

// Each drawn set keeps to the values its rule can give.
TEST(RealWorldData, DrawnSetsKeepToTheirRules)
{
    zvSrand(107);
    UnitsScope either(0);
    // Tells whether set id can hold the value v. The label matters for sets 111 and 114, whose
    // ranges and steps depend on the unit.
    const auto allowed = [](int id, double v, const CString& valueLabel) {
        const bool whole = v == std::round(v);
        switch (id) {
        case 101:
            return v >= 4 && v <= 7 && whole;
        case 102:
            // Quarters are exact in binary, so a plain comparison will do: 6.25 * 4 is exactly 25.
            return std::fmod(v * 4, 1) == 0;
        case 103:
            // Half steps end at 12.5; above that just 13 and 14 are allowed, so 13.5 is refused.
            return (v >= 4 && v <= 12.5 && std::fmod(v * 2, 1) == 0) || v == 13 || v == 14;
        case 105:
        case 300:
        case 301:
            return whole && v >= 0 && v <= 24;
        case 302:
            return whole && v >= 5 && v <= 29;
        case 107:
            return whole && v >= 1 && v <= 12;
        case 108:
            // Tenths are not exact in binary, so v * 10 is compared with its nearest whole number
            // within a small tolerance.
            return v >= 15 && v <= 49 && std::fabs(v * 10 - std::round(v * 10)) < 1e-9;
        case 109:
            return whole && v >= 11 && v <= 23;
        case 110:
            return v >= 5000 && v <= 48950 && std::fmod(v, 50) == 0;
        case 111:
            // Whole centimetres, or else steps of 0.2: 12.4 * 5 is 62, while 12.5 * 5 is 62.5 and
            // fails.
            return valueLabel == "cm" ? whole && v >= 40 && v <= 160
                                      : v >= 5 && v <= 70 && std::fabs(v * 5 - std::round(v * 5)) < 1e-9;
        case 112:
            return std::fabs(v / 10 - std::round(v / 10)) < 1e-9;
        case 113:
            return std::fmod(v, 100) == 0;
        case 114:
            return valueLabel == "Mass (kg)" ? v >= 800 && v <= 1995 && std::fmod(v, 5) == 0
                                             : v >= 1800 && v <= 4195 && std::fmod(v, 5) == 0;
        case 116:
            return whole && v >= 1 && v <= 6;
        default:
            // An id without a case of its own must still give whole numbers.
            return whole;
        }
    };
    for (int id = kFirstSampleSet; id <= kLastSampleSet; ++id) {
        for (int trial = 0; trial < 20; ++trial) {
            MRealWorldData data;
            ASSERT_TRUE(data.chooseSet(23, 0, id)) << id;
            ASSERT_EQ(data.m_data.count(), 23);
            EXPECT_EQ(data.m_nSetId, id);
            for (double v : data.m_data.values())
                ASSERT_TRUE(allowed(id, v, data.m_strValueLabel)) << id << ": " << v;
            if (id == 112) {
                // One revenue level per build.
                EXPECT_LT(data.m_data.range(), 200000);
            }
        }
    }
    for (int id = kFirstCountSet; id <= kLastCountSet; ++id) {
        MRealWorldData data;
        ASSERT_TRUE(data.chooseCountSet(22, id));
        ASSERT_EQ(data.m_data.count(), 22);
        for (double v : data.m_data.values())
            ASSERT_TRUE(allowed(id, v, data.m_strValueLabel)) << id << ": " << v;
        // Unlike the sample sets, a count set must come through a redraw with the same values in
        // the same order.
        const QList<double> before = data.m_data.values();
        data.redraw();
        EXPECT_EQ(data.m_data.values(), before);
    }

    // Set 101 is its stored list: 13 fours, 11 fives, 14 sixes, 26 sevens.
    MRealWorldData games;
    // The four counts add up to 64, so no other value can be in the list. Asking for all 64 also
    // keeps the stored order, which the first and last values confirm.
    ASSERT_TRUE(games.chooseSet(64, 0, 101));
    EXPECT_EQ(games.m_data.countOf(4), 13);
    EXPECT_EQ(games.m_data.countOf(5), 11);
    EXPECT_EQ(games.m_data.countOf(6), 14);
    EXPECT_EQ(games.m_data.countOf(7), 26);
    EXPECT_EQ(games.m_data.at(0), 7);
    EXPECT_EQ(games.m_data.at(63), 4);

    // Redrawing draws a new price level for set 113 and keeps the id and the count.
    MRealWorldData homes;
    ASSERT_TRUE(homes.chooseSet(15, 0, 113));
    std::set<double> levels;
    for (int trial = 0; trial < 10; ++trial) {
        homes.redraw();
        EXPECT_EQ(homes.m_nSetId, 113);
        EXPECT_EQ(homes.m_data.count(), 15);
        // Rounds the median to the nearest 100000, so small differences between draws mostly fall
        // together and a change of level stands out: 349000 gives 3 and 460000 gives 5.
        levels.insert(std::round(homes.m_data.median() / 100000));
    }
    EXPECT_GT(levels.size(), 1u);
    MRealWorldData empty;
    // With no set chosen there is nothing to draw again, and the object must stay empty with id 0.
    empty.redraw();
    EXPECT_EQ(empty.m_nSetId, 0);
}

} // namespace real_world_data_test
