/*
 * Tests the shared steps behind the data-drawing topics one at a time, without a generator. The
 * random steps, which draw the number of values and disturb them, run many times from a fixed seed
 * and are held to their allowed ranges. The others are compared with results worked out here: the
 * signature's summary, the size of the data list, the answer's colour and the space left after a
 * question.
 */
#include "generators/statistics/topics/RepresentingDataSteps.h"

#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "generators/statistics/data/MRealWorldData.h"
#include "generators/statistics/data/MStatisticsData.h"
#include "graphs/MMathList.h"
#include "tests/generators/ExactRational.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace representing_data_steps_test {

using namespace representing_data;
using zvtest::ExactRational;

TEST(RepresentingDataSteps, CountsCoverEachSizeRangeAndNothingElse)
{
    zvSrand(11);
    struct Case
    {
        int size, low, high;
    };
    // A size no dialog offers counts as small.
    for (const Case c : { Case { 0, 9, 11 }, Case { 1, 15, 17 }, Case { 2, 21, 23 }, Case { 7, 9, 11 } }) {
        // Comparing sets checks both directions: a count outside the range fails, and so does one
        // that 300 draws never produce. Size 7 must give 9, 10 and 11, just like size 0.
        std::set<int> seen;
        for (int i = 0; i < 300; ++i)
            seen.insert(drawValueCount(c.size));
        std::set<int> expected;
        for (int n = c.low; n <= c.high; ++n)
            expected.insert(n);
        EXPECT_EQ(seen, expected) << "size " << c.size;
    }
    EXPECT_EQ(itemPercent(0), 0);
    EXPECT_EQ(itemPercent(1), 100);
    EXPECT_EQ(itemPercent(2), 50);
}

// The signature's summary, worked out here from exact hundredths.
TEST(RepresentingDataSteps, SignatureIsVariantThenSummaryInHundredths)
{
    const std::vector<qint64> values { 12, 3, 7, 7, 20, 15, 9, 4, 11, 6 };
    MStatisticsData data;
    for (qint64 v : values)
        data.append(double(v));
    ExactRational sum;
    for (qint64 v : values)
        sum = sum + ExactRational(v);
    // The sum is 94 over 10 values, so the mean is 9.4, kept as a fraction.
    const ExactRational mean = sum / ExactRational(qint64(values.size()));
    ExactRational squares;
    for (qint64 v : values)
        squares = squares + (ExactRational(v) - mean) * (ExactRational(v) - mean);
    // Divides by the number of values, not by one less: 246.4 / 10 is 24.64, whose root is about
    // 4.96. Dividing by 9 would give about 5.23 and a different signature.
    const ExactRational variance = squares / ExactRational(qint64(values.size()));
    const double deviation = std::sqrt(double(variance.num) / double(variance.den));
    // Sorted: 3 4 6 7 7 9 11 12 15 20; median (7 + 9) / 2.
    const auto s = dataSignature(3, data);
    EXPECT_EQ(s[0], 3);
    // Count and minimum share one number: 10 values times 10000, plus the minimum 3 as 300
    // hundredths, make 100300. The maximum 20 and the median 8 follow as 2000 and 800.
    EXPECT_EQ(s[1], 10 * 10000 + 300);
    EXPECT_EQ(s[2], 2000);
    EXPECT_EQ(s[3], 800);
    // Stays exact until the final rounding, which gives 940; the deviation below gives 496.
    const ExactRational meanHundredths = mean * ExactRational(100);
    EXPECT_EQ(s[4], std::llround(double(meanHundredths.num) / double(meanHundredths.den)));
    EXPECT_EQ(s[5], std::llround(deviation * 100));
}

TEST(RepresentingDataSteps, DisturbedValuesStayWithinTheDataRangeAndWholeWhenAsked)
{
    zvSrand(5);
    MStatisticsData original(QList<double> { 10, 12, 13, 15, 18, 21, 22, 25, 30 });
    for (bool whole : { true, false }) {
        MStatisticsData working = original;
        bool changed = false;
        for (int i = 0; i < 200; ++i) {
            // Each pass disturbs the result of the one before, but the limits still come from the
            // original data, so values that drift a little further each time would leave 10 to 30
            // within the 200 passes.
            disturbValues(working, original, original.standardDeviation(), original.minimum(), whole);
            ASSERT_EQ(working.count(), original.count());
            changed = changed || working.values() != original.values();
            for (double v : working.values()) {
                EXPECT_GE(v, 10);
                EXPECT_LE(v, 30);
                if (whole)
                    EXPECT_EQ(v, std::round(v));
            }
        }
        // Guards against a step that does nothing, which would meet every other check here.
        EXPECT_TRUE(changed);
    }
}

TEST(RepresentingDataSteps, TallDataListIsLaidOutAgainInTheWideWidth)
{
    MRealWorldData set;
    // With 23 long names the list must come out wider than 2.75 inches (3960 twips) yet under 7
    // inches (10080), and at most 7200 twips high.
    for (int i = 0; i < 23; ++i) {
        set.m_data.append(100 + 7 * i);
        set.m_itemNames << QStringLiteral("A rather long item name %1").arg(i);
    }
    MIntSize size;
    std::unique_ptr<MShape> list(dataListFigure(set, &size));
    EXPECT_EQ(list->size(), size);
    EXPECT_LE(size.cy, 3600 * 2);
    EXPECT_GT(size.cx, 2.75 * 1440);
    EXPECT_LT(size.cx, 7 * 1440);

    // Nine short values without names fit the narrow width, so here the list must stay under 2.75
    // inches and within 3600 twips of height.
    MRealWorldData few;
    few.m_data = MStatisticsData(QList<double> { 1, 2, 3, 4, 5, 6, 7, 8, 9 });
    std::unique_ptr<MShape> narrow(dataListFigure(few, &size));
    EXPECT_LT(size.cx, 2.75 * 1440);
    EXPECT_LE(size.cy, 3600);
}

TEST(RepresentingDataSteps, AnswerOverlayIsRedAndSpaceAfterFollowsTheForm)
{
    MExpQuestion question;
    auto work = std::make_unique<MShape>(CString("Work"));
    work->addElement(new MSimpleLineSegment(0, 0, 1000, 0, CString("Axis")));
    auto answer = std::make_unique<MShape>(CString());
    auto* part = new MSimpleLineSegment(0, 100, 500, 100, CString("Part"));
    // Starts in another colour and half transparent, so the check for red below passes only if
    // setWorkAndAnswer recolours the part. The work figure's line must keep its packed colour 0.
    part->style.setColor(0xFF0000, 128);
    answer->addElement(part);
    setWorkAndAnswer(question, std::move(work), std::move(answer));
    ASSERT_NE(question.workShape(), nullptr);
    ASSERT_NE(question.answerShape(), nullptr);
    EXPECT_EQ(question.workShape()->elementAt(0)->style.packedColor(), 0);
    EXPECT_EQ(question.answerShape()->elementAt(0)->style.packedColor(), kAnswerRed);

    MMathList answerList;
    auto* figure = new MShape(CString("Figure"));
    figure->addElement(new MSimpleLineSegment(0, 0, 2000, 1500, CString("Line")));
    answerList.appendShape(figure);
    // Multiple choice gives 360 for either complexity; free response gives 250 for completing.
    EXPECT_EQ(spaceAfterDrawing(true, 1, answerList), 360);
    EXPECT_EQ(spaceAfterDrawing(true, 0, answerList), 360);
    EXPECT_EQ(spaceAfterDrawing(false, 0, answerList), 250);
    // A drawing gets the figure's height plus 540, here 1500 + 540 = 2040; the upper bound leaves
    // less than 200 for what the layout adds around the figure.
    const int drawn = spaceAfterDrawing(false, 1, answerList);
    EXPECT_GE(drawn, 1500 + 540);
    EXPECT_LT(drawn, 1500 + 540 + 200);
}

} // namespace representing_data_steps_test
