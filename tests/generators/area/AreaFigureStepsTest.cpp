#include "generators/area/AreaFigureSteps.h"

#include "core/drawing/MPoint.h"
#include "core/model/CString.h"
#include "figures/MLineSegment.h"
#include "figures/MQuadrilaterals.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include "core/util/RandomHelpers.h"
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace AreaFigureStepsTest {

TEST(AreaFigureSteps, LargestNumberFollowsTheSliderAndFallsBackTo13)
{
    const int expected[] = { 4, 5, 6, 7, 8, 10, 15, 25, 50 };
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(largestNumberForSize(i), expected[i]) << i;
    for (int stray : { -1, 9, 1000, -2147483647 - 1 })
        EXPECT_EQ(largestNumberForSize(stray), 13) << stray;
}

// Whatever its shape, a figure ends within 2448 by 2448 twips, touching one of the limits, and
// then shrinks to seven tenths; the factor is what side 1 grew by, so lengths in the problem's
// units times it are the twips on the page. Bounds are whole twips, so sizes agree to a twip.
TEST(AreaFigureSteps, ScalingGivesThePrintedSizeAndTwipsPerUnit)
{
    struct Case { double height, width, expectedWidth, expectedHeight; };
    const Case cases[] = {
        { 2, 8, 1713.6, 428.4 }, // wide: 2880 wide, fitted to 2448, then 0.7
        { 10, 5, 856.8, 1713.6 }, // tall: 2448 high after fitting, then 0.7
        { 6, 6, 1713.6, 1713.6 }, // square: 2880 is too high, 2448 fits
    };
    for (const Case& c : cases) {
        MRectangle r(c.height, c.width, CString());
        const double factor = scaleAreaFigure(r);
        const MPoint far = r.vertex(3);
        const MPoint origin = r.vertex(1);
        EXPECT_NEAR(far.x - origin.x, c.expectedWidth, 1.5) << c.width << "x" << c.height;
        EXPECT_NEAR(far.y - origin.y, c.expectedHeight, 1.5) << c.width << "x" << c.height;
        // Side 1 of a rectangle is its left side, c.height units long.
        EXPECT_NEAR(factor, (far.y - origin.y) / c.height, 1e-9);
        EXPECT_NEAR(r.side(1)->length(), c.height * factor, 1e-6);
    }
}

TEST(AreaFigureSteps, AFirstSideOfNoLengthStillScalesAndGivesFactorZero)
{
    MRectangle empty(0, 6, CString()); // side 1 (upwards) has no length
    EXPECT_EQ(scaleAreaFigure(empty), 0.0);
    EXPECT_NEAR(empty.vertex(4).x - empty.vertex(1).x, 1713.6, 1.5);
}

TEST(AreaFigureSteps, LengthAnswerIsAMathNumberFollowedByTheUnit)
{
    const MMathList withUnit = lengthAnswer(6.5, CString("cm"));
    ASSERT_EQ(withUnit.count(), 2);
    ASSERT_NE(withUnit.itemAt(0)->expression(), nullptr);
    double value = 0;
    ASSERT_TRUE(withUnit.itemAt(0)->expression()->evaluate(value, 0, 0));
    EXPECT_EQ(value, 6.5);
    ASSERT_NE(withUnit.itemAt(1)->text(), nullptr);
    EXPECT_STREQ(withUnit.itemAt(1)->text()->data(), " cm");
    EXPECT_EQ(withUnit.accessibleText(1).ToQString(), QStringLiteral("`6.5` cm"));

    const MMathList bare = lengthAnswer(12, CString());
    ASSERT_EQ(bare.count(), 1);
    ASSERT_NE(bare.itemAt(0)->expression(), nullptr);
}

TEST(AreaFigureSteps, AreaAnswerWritesTheValueWithASquareUnit)
{
    const struct { double value; const char* unit; const char* text; } cases[] = {
        { 24, "cm", "24 cm²" }, { 17.5, "in", "17.5 in²" }, { 1300.5, "mi", "1300.5 mi²" }, { 1, "km", "1 km²" },
    };
    for (const auto& c : cases) {
        const MMathList list = areaAnswer(c.value, CString(c.unit));
        ASSERT_EQ(list.count(), 1);
        ASSERT_NE(list.itemAt(0)->text(), nullptr);
        EXPECT_STREQ(list.itemAt(0)->text()->data(), c.text);
    }
}

// Guesses keep to the step they are rounded to, move by at most the larger of 5 and a tenth,
// and never read below a half: a small value left where it is becomes 1.
TEST(AreaFigureSteps, PerturbedGuessesStayNearPositiveAndOnTheirStep)
{
    zvSrand(12);
    const struct { double value; int fraction; } cases[] = { { 0.2, 10 }, { 6, 10 }, { 7.5, 10 }, { 240, 1 } };
    for (const auto& c : cases) {
        std::set<double> seen;
        for (int i = 0; i < 400; ++i) {
            const std::optional<double> guess = perturbedMeasureGuess(c.value, c.fraction);
            ASSERT_TRUE(guess.has_value());
            EXPECT_GE(*guess, 0.5) << c.value;
            EXPECT_LE(std::abs(*guess - c.value), std::max(5.0, c.value / 10) + 0.5) << c.value;
            EXPECT_NEAR(*guess * c.fraction, std::round(*guess * c.fraction), 1e-6) << c.value;
            seen.insert(*guess);
        }
        EXPECT_GT(seen.size(), 3u) << c.value;
        if (c.value < 0.5)
            EXPECT_TRUE(seen.count(1.0)) << "a small value left alone reads 1";
        else
            EXPECT_TRUE(seen.count(c.value)) << "most guesses keep the value";
    }
}

} // namespace AreaFigureStepsTest
