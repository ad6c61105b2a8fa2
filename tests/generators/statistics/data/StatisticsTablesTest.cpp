/*
 * Holds the stored statistics tables to a list of expected facts, then checks relations between
 * tables and what the parser accepts and refuses. The first test walks kTables: each row names a
 * table, whose parsed form gives size, extremes, median, decimals and row names, while its
 * resource file is opened only for the first line. The second test compares tables with each other
 * and rebuilds one data set repeatedly to bound its random shift. The third passes text straight
 * to parseStatisticsTable, so it needs no stored table.
 */
#include "generators/statistics/data/MRealWorldData.h"
#include "generators/statistics/data/RealWorldDataCatalogue.h"
#include "generators/statistics/data/StatisticsTables.h"

#include "core/util/RandomHelpers.h"

#include <QtCore/QFile>
#include <QtCore/QLocale>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace statistics_tables_test {

// Selects how expectedLabels rebuilds a table's row names. Names yields an empty list, which the
// test takes as nothing to compare.
enum class Labels
{
    Names, // real names of things; only their presence is checked
    Years, // consecutive years from first to last, less the skipped ones, every `every` years
    Months,
    Incomes,
};

// NaN marks a table with no stated median. It is unequal even to itself, so it has to be
// recognised with std::isnan and not with ==.
constexpr double kNoMedian = std::numeric_limits<double>::quiet_NaN();

// Rows are filled by position, so the order of these fields matters. Those from labels on have
// defaults, which lets a table of names stop after decimals.
struct TableFacts
{
    const char* name;
    int rows;
    double minimum;
    double maximum;
    double median;
    // An upper bound on decimal places: a table of whole numbers would also pass with 2 here.
    int decimals;
    Labels labels = Labels::Names;
    int firstYear = 0;
    int lastYear = 0;
    // Must be positive, or the loop over the years would not end.
    int every = 1;
    // An initializer_list only refers to its numbers. They last as long as kTables because each
    // row is brace-initialised inside it; a list assigned later from a temporary would dangle.
    std::initializer_list<int> skipped = {};
};

// The stated facts of every stored table.
const TableFacts kTables[] = {
    {"set-2", 192, 0.8, 6.89, 2.18, 2},
    {"set-3", 190, 47.5, 84.2, kNoMedian, 2},
    {"set-4", 189, 604, 142564, 11092, 0},
    {"set-5", 51, 74.1, 83.8, kNoMedian, 1},
    {"set-6", 45, 3, 104, 11, 0},
    {"set-7", 84, 3039439, 24150000, kNoMedian, 0},
    {"set-8-metric", 56, 158, 1477953, kNoMedian, 0},
    {"set-8-imperial", 56, 61, 570640, kNoMedian, 0},
    {"set-9", 51, 17.3, 48.5, kNoMedian, 1},
    {"set-10", 101, 204214, 8175133, kNoMedian, 0},
    {"set-11", 150, 1.5, 193, 19.5, 1},
    {"set-12", 68, 22, 730, 75, 0},
    {"set-13", 44, 42, 69, kNoMedian, 0},
    {"set-14", 100, 34, 68, kNoMedian, 0},
    {"set-15", 85, 1, 11, 5, 0},
    {"set-16-metric", 109, 7200, 8848, kNoMedian, 0},
    {"set-16-imperial", 109, 23622, 29029, kNoMedian, 0},
    {"set-17", 90, 10, 459565, 9733, 0},
    {"set-18", 51, 0, 7.5, kNoMedian, 3},
    {"set-19", 298, 17, 88, 58, 0},
    {"set-20", 33, 61.2, 4827, kNoMedian, 1},
    {"set-21", 28, 0, 3550, kNoMedian, 1},
    {"set-22", 314, 1, 54, 6, 0},
    {"set-23", 35, 1, 11, 1, 0},
    {"set-201", 146, 2, 49, kNoMedian, 0, Labels::Years, 1870, 2015},
    {"set-202", 25, 7.6, 9.1, kNoMedian, 1, Labels::Years, 1990, 2014},
    {"set-203", 43, 6, 24, kNoMedian, 0, Labels::Years, 1970, 2012},
    {"set-204", 65, 2.9, 9.7, kNoMedian, 1, Labels::Years, 1950, 2014},
    {"set-205", 154, 0, 15, kNoMedian, 0, Labels::Years, 1860, 2013},
    {"set-206", 66, 2, 21.5, kNoMedian, 2, Labels::Years, 1950, 2015},
    {"set-207", 40, 10, 25, kNoMedian, 0, Labels::Incomes},
    {"set-208", 35, 20, 54, kNoMedian, 0, Labels::Years, 1980, 2014},
    {"set-209", 35, 5, 13, kNoMedian, 0, Labels::Years, 1980, 2014},
    {"set-210", 12, 7, 22, kNoMedian, 0, Labels::Months},
    {"set-211", 105, 0, 15, kNoMedian, 0, Labels::Years, 1910, 2014},
    {"set-212", 35, 492, 520, kNoMedian, 0, Labels::Years, 1980, 2014},
    {"set-213", 35, 496, 509, kNoMedian, 0, Labels::Years, 1980, 2014},
    {"set-214", 24, 2, 37, kNoMedian, 0, Labels::Years, 1908, 2012, 4, {1916, 1940, 1944}},
    {"set-215", 55, 10, 116, kNoMedian, 0, Labels::Years, 1960, 2014},
    {"set-216", 45, 2, 17, kNoMedian, 0, Labels::Years, 1970, 2014},
    {"set-217", 114, 0, 2.0, kNoMedian, 1, Labels::Years, 1900, 2013},
    {"set-218-pennies", 115, 7, 16726, kNoMedian, 0, Labels::Years, 1900, 2014},
    {"set-218-dimes", 115, 0, 3661, kNoMedian, 0, Labels::Years, 1900, 2014},
};

// Works the row names out from the facts alone, in table order. For set-214, 1908 to 2012 in steps
// of 4 gives 27 years, and the three skipped ones leave the stated 24 rows.
QStringList expectedLabels(const TableFacts& facts)
{
    QStringList labels;
    switch (facts.labels) {
    case Labels::Names:
        break;
    case Labels::Years:
        // Both ends are included: 1870 to 2015 gives 146 labels, as set-201 states.
        for (int year = facts.firstYear; year <= facts.lastYear; year += facts.every) {
            if (std::find(facts.skipped.begin(), facts.skipped.end(), year) == facts.skipped.end())
                labels << QString::number(year);
        }
        break;
    case Labels::Months:
        labels = QStringList{"January", "February", "March", "April", "May", "June", "July", "August", "September",
            "October", "November", "December"};
        break;
    case Labels::Incomes:
        // Gives 40 labels, from $5,000 to $200,000. The English locale is named so that the
        // thousands comma does not depend on the machine's settings.
        for (int income = 5000; income <= 200000; income += 5000)
            labels << QLatin1Char('$') + QLocale(QLocale::English).toString(income);
        break;
    }
    return labels;
}

// Takes a copy because it sorts, and the table's own order is still needed for the names. The list
// must not be empty; the caller skips empty tables first.
double medianOf(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Scales the value and asks whether the result is whole: with 2 decimals 2.18 gives about 218 and
// passes, while 2.185 gives 218.5 and fails. The tolerance is there because most decimal fractions
// have no exact binary form.
bool hasAtMostDecimals(double v, int decimals)
{
    const double scaled = v * std::pow(10.0, decimals);
    return std::fabs(scaled - std::round(scaled)) < 1e-6;
}

TEST(StatisticsTables, EveryStoredTableHoldsItsStatedFacts)
{
    EXPECT_TRUE(statisticsTableProblems().isEmpty()) << statisticsTableProblems().join('\n').toStdString();
    int allRows = 0;
    QStringList expectedNames;
    for (const TableFacts& facts : kTables) {
        SCOPED_TRACE(facts.name);
        allRows += facts.rows;
        expectedNames << QString::fromLatin1(facts.name);
        const StatisticsTable* table = statisticsTable(QString::fromLatin1(facts.name));
        // The pointer is used from here on, so a missing table has to end the test and not merely
        // be reported.
        ASSERT_NE(table, nullptr) << "missing or malformed";

        // Where the values come from opens the file.
        QFile file(QStringLiteral(":/statistics/%1.csv").arg(QLatin1String(facts.name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray first = file.readLine();
        EXPECT_TRUE(first.startsWith("# source:") || first.startsWith("# constructed:")
            || first.startsWith("# transcribed:"))
            << first.toStdString();

        const QList<double>& v = table->values;
        // The decimals check indexes names with positions from values, so unequal lengths must
        // stop the test here.
        ASSERT_EQ(table->names.size(), v.size());
        EXPECT_EQ(v.size(), facts.rows);
        // The extremes of an empty range cannot be dereferenced; the row count above has already
        // reported the mismatch.
        if (v.isEmpty())
            continue;
        // Compared exactly, so a limit in kTables has to be written as the number stands in the
        // table.
        EXPECT_EQ(*std::min_element(v.begin(), v.end()), facts.minimum);
        EXPECT_EQ(*std::max_element(v.begin(), v.end()), facts.maximum);
        if (!std::isnan(facts.median))
            EXPECT_DOUBLE_EQ(medianOf(v), facts.median);
        for (qsizetype i = 0; i < v.size(); ++i)
            EXPECT_TRUE(hasAtMostDecimals(v[i], facts.decimals)) << table->names[i].toStdString() << " " << v[i];
        for (const QString& name : table->names)
            EXPECT_EQ(name, name.trimmed()) << name.toStdString();

        const QStringList labels = expectedLabels(facts);
        if (!labels.isEmpty())
            EXPECT_EQ(table->names, labels);
    }
    // The sum is of the rows stated in kTables, so it guards the list itself: a changed row count
    // there must be matched here.
    EXPECT_EQ(allRows, 3793);
    QStringList stored = statisticsTableNames();
    stored.sort();
    expectedNames.sort();
    // Comparing the whole sorted lists works both ways: a stored table without a row in kTables
    // fails just as a missing table does.
    EXPECT_EQ(stored, expectedNames);
}

TEST(StatisticsTables, RulesBetweenAndWithinTables)
{
    // Paired tables hold the same rows under the other unit or coin.
    const char* pairs[][2] = {{"set-8-metric", "set-8-imperial"}, {"set-16-metric", "set-16-imperial"},
        {"set-218-pennies", "set-218-dimes"}};
    for (const auto& pair : pairs) {
        const StatisticsTable* a = statisticsTable(QString::fromLatin1(pair[0]));
        const StatisticsTable* b = statisticsTable(QString::fromLatin1(pair[1]));
        ASSERT_TRUE(a && b) << pair[0];
        // List equality covers order too, so row i means the same thing in both tables of a pair.
        EXPECT_EQ(a->names, b->names) << pair[0];
    }

    const StatisticsTable* tax = statisticsTable(QStringLiteral("set-207"));
    ASSERT_NE(tax, nullptr);
    // Values may stay level from one income to the next but must not fall.
    for (qsizetype i = 1; i < tax->values.size(); ++i)
        EXPECT_GE(tax->values[i], tax->values[i - 1]) << tax->names[i].toStdString();

    const StatisticsTable* revenue = statisticsTable(QStringLiteral("set-210"));
    ASSERT_NE(revenue, nullptr);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(revenue->values, (QList<double>{10, 7, 16, 22, 21, 22, 11, 15, 17, 16, 17, 15}));

    const StatisticsTable* stamps = statisticsTable(QStringLiteral("set-201"));
    ASSERT_NE(stamps, nullptr);
    EXPECT_EQ(stamps->values.first(), 6);
    EXPECT_EQ(stamps->values.last(), 49);

    // Campers move by at most 5 % of the stored count on each build, then to a whole number.
    const StatisticsTable* campers = statisticsTable(QStringLiteral("set-17"));
    ASSERT_NE(campers, nullptr);
    // A fixed seed makes the twenty builds repeat from run to run.
    zvSrand(17);
    for (int build = 0; build < 20; ++build) {
        MRealWorldData data;
        ASSERT_TRUE(buildRealWorldSet(data, 17, 0));
        ASSERT_EQ(data.m_data.count(), campers->values.size());
        for (int i = 0; i < data.m_data.count(); ++i) {
            const double stored = campers->values[i];
            const double built = data.m_data.at(i);
            EXPECT_EQ(built, std::round(built));
            // The bound is the 5 % share cut to thousandths, plus 0.5 for rounding to a whole
            // number. A stored 10 may move by 0.5 + 0.5 = 1, a stored 9733 by about 487.
            EXPECT_LE(std::fabs(built - stored), std::floor(0.05 * stored * 1000) / 1000 + 0.5)
                << campers->names[i].toStdString();
        }
    }
}

TEST(StatisticsTables, MalformedTextIsRefused)
{
    StatisticsTable table;
    QString problem;
    // Accepted here: several comment lines before the header, a comma inside a quoted name, and a
    // number in quotes.
    EXPECT_TRUE(parseStatisticsTable("# source: here\n# more\nname,value\n\"Korea, Rep.\",1.24\nChad,\"6\"\n", table,
        problem))
        << problem.toStdString();
    EXPECT_EQ(table.names, (QStringList{"Korea, Rep.", "Chad"}));
    EXPECT_EQ(table.values, (QList<double>{1.24, 6}));
    EXPECT_TRUE(parseStatisticsTable("name,value\r\n\"Say \"\"Hi\"\"\",2\r\n", table, problem));
    // The table still held two rows from the parse above, so a single name also shows that parsing
    // replaces the old content.
    EXPECT_EQ(table.names, QStringList{"Say \"Hi\""});

    // Covers empty text, a missing or swapped header, no rows, too few or too many fields, an
    // empty name, an open quote, and values that are no finite number. An unquoted 1,234 counts as
    // two fields.
    const char* bad[] = {
        "",
        "# source: nothing else\n",
        "name,value\n",
        "value,name\nChad,6\n",
        "name,value\nChad\n",
        "name,value\nChad,6,7\n",
        "name,value\nChad,six\n",
        "name,value\n,6\n",
        "name,value\n\"Chad,6\n",
        "name,value\nChad,1,234\n",
        "name,value\nChad,inf\n",
    };
    for (const char* text : bad) {
        EXPECT_FALSE(parseStatisticsTable(text, table, problem)) << text;
        EXPECT_FALSE(problem.isEmpty()) << text;
    }
}

} // namespace statistics_tables_test
