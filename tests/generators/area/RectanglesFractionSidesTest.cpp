#include "core/model/CString.h"
#include "core/util/RandomHelpers.h"
#include "generators/area/FractionSideSteps.h"
#include "generators/area/MRectanglesFractionSidesGenerator.h"
#include "graphs/MMathList.h"
#include "math/tree/MExpression.h"
#include "tests/generators/ExactRational.h"
#include "tests/generators/TopicTestSupport.h"
#include <QtCore/QSet>
#include <QtCore/QString>
#include <gtest/gtest.h>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace rectangles_fraction_sides_test {

using namespace zvtest;

namespace {

using RFS = MRectanglesFractionSidesGenerator;

class RectanglesFractionSides : public TopicTest
{
};

ExactRational rfsExact(const MExpression& value)
{
    qint64 n = 0;
    qint64 d = 1;
    EXPECT_TRUE(fractionSideParts(value, n, d));
    return ExactRational(n, d);
}

TEST_F(RectanglesFractionSides, LargestDenominatorOfEachSizeAndOfStoredOddities)
{
    for (int position = 0; position <= 6; ++position)
        EXPECT_EQ(RFS::maxDenominator(position), position + 3) << position;
    for (int odd : { -1, 7, 100 })
        EXPECT_EQ(RFS::maxDenominator(odd), 5) << odd;
}

// Every side length is a whole part of 1..M with a proper fraction of denominator 2..M, in
// lowest terms; at the smallest size exactly nine values can come, and all of them do.
TEST_F(RectanglesFractionSides, RandomSideLengthsStayInTheirRange)
{
    zvSrand(5);
    for (int position : { 0, 3, 6, 9 }) {
        const qint64 largest = RFS::maxDenominator(position);
        QSet<QString> seen;
        for (int i = 0; i < 600; ++i) {
            const ExactRational side = rfsExact(RFS::randomSideLength(position));
            ASSERT_FALSE(side.whole()) << side.text().toStdString();
            ASSERT_GT(side, ExactRational(1));
            ASSERT_LT(side, ExactRational(largest + 1));
            ASSERT_LE(side.den, largest);
            seen.insert(side.text());
        }
        if (position == 0) {
            EXPECT_EQ(seen, (QSet<QString> { "3/2", "4/3", "5/3", "5/2", "7/3", "8/3", "7/2", "10/3", "11/3" }));
        }
    }
}

TEST_F(RectanglesFractionSides, MeasureAnswersFollowTheFractionsSetting)
{
    const MExpression value = fractionSideValue(7, 2);
    const QString mixed = RFS::measureAnswer(value, CString("cm"), 0).toInputText().ToQString();
    const QString improper = RFS::measureAnswer(value, CString("cm"), 1).toInputText().ToQString();
    const QString area = RFS::measureAreaAnswer(fractionSideValue(6, 1), CString("ft"), 0).toInputText().ToQString();
    EXPECT_EQ(mixed.simplified(), QStringLiteral("3 1 / 2 cm")) << mixed.toStdString();
    EXPECT_EQ(improper.simplified(), QStringLiteral("7 / 2 cm")) << improper.toStdString();
    EXPECT_EQ(area.simplified(), QStringLiteral("6 ft²")) << area.toStdString();
}

} // namespace

} // namespace rectangles_fraction_sides_test
