#include "core/util/RandomHelpers.h"
#include "generators/statistics/topics/InterpretingChartSteps.h"
#include "graphs/MMathList.h"
#include "tests/generators/statistics/topics/InterpretingTestSupport.h"
#include <QtCore/QSet>
#include <gtest/gtest.h>

namespace interpreting_chart_steps_test {

using namespace zvtest;

// A percent is the count of all values to the nearest tenth, halves up, and prints with "%".
TEST(InterpretingChartSteps, PercentAnswersRoundToTenths)
{
    struct Row
    {
        int count, total;
        const char* shown;
    };
    for (const Row& r : { Row { 1, 9, "11.1%" }, Row { 1, 16, "6.3%" }, Row { 2, 3, "66.7%" }, Row { 0, 10, "0%" },
             Row { 5, 10, "50%" }, Row { 22, 23, "95.7%" } }) {
        const InterpretingAnswer answer(true, r.count, r.total);
        EXPECT_EQ(answer.list().toInputText().ToQString().remove(QLatin1Char(' ')), QLatin1String(r.shown))
            << r.count << " of " << r.total;
    }
    EXPECT_EQ(InterpretingAnswer(false, 7, 9).list().toInputText().ToQString(), QStringLiteral("7"));
}

// Wrong percents are whole steps from the answer and stay strictly between 3 and 97; wrong
// counts are never 0.
TEST(InterpretingChartSteps, WrongAnswersStayInTheirBand)
{
    zvSrand(91);
    struct Row
    {
        bool percent;
        int count, total, largestStep;
        QSet<qint64> expected;
    };
    // 1 of 23 is 4.3%: only 3.3 lies below it; 0 of 9 leaves 4 to 8; a count of 0 moves to 1..5.
    for (const Row& r : { Row { true, 1, 23, 6, { 33, 53, 63, 73, 83, 93, 103 } },
             Row { true, 0, 9, 8, { 40, 50, 60, 70, 80 } }, Row { false, 0, 9, 6, { 1, 2, 3, 4, 5 } },
             Row { false, 1, 9, 6, { 1, 2, 3, 4, 5, 6 } } }) {
        const InterpretingAnswer answer(r.percent, r.count, r.total);
        QSet<qint64> seen;
        for (int i = 0; i < 600; ++i) {
            const MMathList wrong = answer.wrongAnswer(r.largestStep);
            const auto value = readInterpretingChoice(wrong.toInputText().ToQString());
            ASSERT_TRUE(value);
            EXPECT_EQ(value->percent, r.percent);
            seen.insert(value->units);
        }
        EXPECT_EQ(seen, r.expected) << r.count << " of " << r.total;
    }
}

} // namespace interpreting_chart_steps_test
