/*
 * Checks exact trigonometric values, their inverses and the general solutions of equations such as
 * sin = 1/2 against floating-point results and hand-written tables. Functions are chosen by a
 * number from 0 to 5, in the order sine, cosine, tangent, cosecant, secant, cotangent, and numbers
 * beyond that must be refused. Values and angles are tested first, then the solution families,
 * which are evaluated at several integers and cut to one turn before comparison. Refused calls are
 * also made on outputs holding a known value, to show that they leave it unchanged.
 */
#include "math/rewrite/TrigExactValues.h"
#include "core/model/CString.h"
#include "math/tree/MExpression.h"
#include "math/objects/MSolutionSet.h"
#include "math/rewrite/TrigGeneralSolutions.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace trig_exact_values_test {

using zvtest::text;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The reference value, computed in floating point from degrees. At a pole it does not fail but
// gives an infinity or a huge number: the tangent of 90 degrees comes out near 1.6e16 because the
// rounded angle misses the pole slightly.
double numericTrig(int kind, double degrees)
{
    const double a = degrees * kPi / 180.0;
    switch (kind) {
    case 0:
        return std::sin(a);
    case 1:
        return std::cos(a);
    case 2:
        return std::tan(a);
    case 3:
        return 1 / std::sin(a);
    case 4:
        return 1 / std::cos(a);
    default:
        return 1 / std::tan(a);
    }
}

// Recognises how an undefined value is represented: a quotient whose second child, the divisor, is
// the leaf 0.
bool isUndefinedValue(const MExpression& e)
{
    return e.kind == MExpression::Quotient && e.childAt(1)->isLeafEqualTo(0);
}

} // namespace

// Every angle of the tables, every function: the exact form has the numeric value, and an
// undefined value appears exactly where the function has a pole.
TEST(ExactTrigValues, SpecialAnglesMatchTheNumericFunctions)
{
    // The 24 multiples of 15 degrees and the 8 odd multiples of 22.5 degrees in one turn.
    std::vector<double> angles;
    for (int a = 0; a < 360; a += 15)
        angles.push_back(a);
    for (double a = 22.5; a < 360; a += 45)
        angles.push_back(a);
    for (int kind = 0; kind < 6; ++kind) {
        for (double angle : angles) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " angle " << angle);
            MExpression value;
            ASSERT_TRUE(exactTrigValue(kind, value, angle, true));
            const double expected = numericTrig(kind, angle);
            // Separates poles from ordinary values. The largest finite value at these angles is
            // below 4, at 15 degrees for the cosecant, while rounding leaves the poles above 1e15,
            // so the limit has wide room on both sides.
            if (std::fabs(expected) > 1e12) {
                EXPECT_TRUE(isUndefinedValue(value)) << text(value);
                continue;
            }
            double v = 0;
            ASSERT_TRUE(value.evaluate(v, 0, 0)) << text(value);
            EXPECT_NEAR(v, expected, 1e-9) << text(value);
            // A table entry must be a pure constant; evaluating with no variable bound would not
            // state that requirement by itself.
            EXPECT_FALSE(value.hasVariables(true));
        }
    }
}

TEST(ExactTrigValues, ReductionRadiansAndRefusals)
{
    struct Case
    {
        int kind;
        double angle;
        bool inDegrees;
        // Angles outside one turn are reduced first: 390 is 30 and 495 is 135, where the cosine is
        // negative. The tangent of 22.5 degrees is sqrt(2) - 1, whose square is 3 - 2sqrt(2),
        // hence the nested root.
        const char* expected;
    } cases[] = {
        { 0, 390, true, "1/2" },
        { 0, -30, true, "-1/2" },
        { 1, 495, true, "-sqrt(2)/2" },
        { 0, kPi / 6, false, "1/2" },
        { 2, 225, true, "1" },
        { 1, 90, true, "0" },
        { 4, 180, true, "-1" },
        { 1, 15, true, "(sqrt(6)+sqrt(2))/4" },
        { 2, 22.5, true, "sqrt(3-2sqrt(2))" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " at " << c.angle);
        MExpression value;
        ASSERT_TRUE(exactTrigValue(c.kind, value, c.angle, c.inDegrees));
        EXPECT_TRUE(MExpression::isEqual(value, MExpression(c.expected))) << text(value);
    }
    // An angle without an entry, an unknown function and an angle merely close to 22.5 are all
    // refused, and the output must still hold its 7 afterwards.
    MExpression untouched(7);
    EXPECT_FALSE(exactTrigValue(0, untouched, 10, true));
    EXPECT_FALSE(exactTrigValue(6, untouched, 30, true));
    EXPECT_FALSE(exactTrigValue(0, untouched, 22.6, true));
    EXPECT_TRUE(untouched.isLeafEqualTo(7));
    // A pole counts as a known answer: the call succeeds and delivers the undefined quotient, so a
    // caller has to inspect the value as well as the result.
    MExpression pole;
    EXPECT_TRUE(exactTrigValue(2, pole, 90, true));
    EXPECT_TRUE(isUndefinedValue(pole));
}

TEST(ExactTrigValues, InverseAnglesExactAndNumeric)
{
    struct Case
    {
        int kind;
        const char* value;
        // The expected angles fix the branch of each inverse: sine and tangent give negative
        // angles for negative values, while cosine, secant and cotangent answer in the second
        // quadrant, such as 135 for a cotangent of -1.
        double degrees;
    } exact[] = {
        { 0, "1/2", 30 },
        { 0, "-sqrt(3)/2", -60 },
        { 1, "-1/2", 120 },
        { 1, "0", 90 },
        { 2, "-sqrt(3)/3", -30 },
        { 3, "2sqrt(3)/3", 60 },
        { 4, "-sqrt(2)", 135 },
        { 5, "-1", 135 },
    };
    for (const Case& c : exact) {
        SCOPED_TRACE(c.value);
        // Both outputs start with wrong values, so the checks below fail unless the call writes
        // them.
        double degrees = 1234;
        bool error = true;
        ASSERT_TRUE(exactInverseTrigAngle(c.kind, degrees, MExpression(c.value), &error));
        EXPECT_FALSE(error);
        EXPECT_DOUBLE_EQ(degrees, c.degrees);
    }
    // False has two meanings here, told apart by the flag: 0.3 is a valid sine without a table
    // angle and is no error, whereas function number 6 is one.
    double degrees = 0;
    bool error = false;
    EXPECT_FALSE(exactInverseTrigAngle(0, degrees, MExpression("0.3"), &error));
    EXPECT_FALSE(error);
    EXPECT_FALSE(exactInverseTrigAngle(6, degrees, MExpression("1/2"), &error));
    EXPECT_TRUE(error);

    // This inverse also handles values without a table entry and uses another branch for the
    // cotangent: -1 gives -45, not the 135 expected above. A value outside the function's range,
    // such as a sine of 2 or a cosecant of 1/2, is refused without an error, while the unbound x
    // sets the error to 1.
    int evalError = 0;
    EXPECT_FALSE(inverseTrigDegrees(5, degrees, MExpression("0"), &evalError));
    EXPECT_TRUE(inverseTrigDegrees(5, degrees, MExpression("-1"), &evalError));
    EXPECT_DOUBLE_EQ(degrees, -45);
    EXPECT_FALSE(inverseTrigDegrees(0, degrees, MExpression("2"), &evalError));
    EXPECT_EQ(evalError, 0);
    EXPECT_FALSE(inverseTrigDegrees(3, degrees, MExpression("1/2"), &evalError));
    EXPECT_TRUE(inverseTrigDegrees(4, degrees, MExpression("2"), &evalError));
    EXPECT_NEAR(degrees, 60, 1e-9);
    EXPECT_FALSE(inverseTrigDegrees(0, degrees, MExpression("x"), &evalError));
    EXPECT_EQ(evalError, 1);
    EXPECT_FALSE(inverseTrigDegrees(7, degrees, MExpression("1"), &evalError));
    EXPECT_EQ(evalError, 1);
}

TEST(ExactTrigValues, RadiansExpressionIsAMultipleOfPi)
{
    // The numeric comparison covers zero, a negative angle and the half step 22.5; the written
    // form is pinned separately for 60 degrees.
    for (double degrees : { 60.0, 150.0, 22.5, 0.0, -45.0 }) {
        SCOPED_TRACE(degrees);
        const MExpression e = radiansExpression(degrees);
        double v = 0;
        ASSERT_TRUE(e.evaluate(v, 0, 0)) << text(e);
        EXPECT_NEAR(v, degrees * kPi / 180, 1e-12);
    }
    EXPECT_TRUE(MExpression::isEqual(radiansExpression(60), MExpression("PI/3"))) << text(radiansExpression(60));
}

namespace {

// The solutions in [0, 360) (degrees) that the families give for every integer n.
std::vector<double> solutionsInTurn(const std::vector<MExpression>& families, char parameter, double turn)
{
    std::vector<double> out;
    for (const MExpression& f : families) {
        for (int n = -3; n <= 3; ++n) {
            double v = 0;
            if (!f.evaluate(v, parameter, n))
                continue;
            // The small margin admits a zero that rounding made slightly negative and shuts out a
            // value just below the full turn, which would count the solution at 0 twice.
            if (v > -1e-9 && v < turn - 1e-9)
                out.push_back(v * 360 / turn);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

// The families restricted to one turn give exactly the solutions of the equation there.
TEST(TrigGeneralSolutions, FamiliesRestrictedToOneTurn)
{
    struct Case
    {
        int kind;
        const char* value;
        std::vector<double> expected;
        // Solutions half a turn apart share one family: a cosine of 0 is 90+180n, covering 90 and
        // 270. A sine of 1/2 needs two, because 30 and 150 are not evenly spaced around the turn.
        size_t familyCount;
    } cases[] = {
        { 0, "1/2", { 30, 150 }, 2 },
        { 0, "1", { 90 }, 1 },
        { 0, "0", { 0, 180 }, 1 },
        { 0, "-1", { 270 }, 1 },
        { 1, "1", { 0 }, 1 },
        { 1, "0", { 90, 270 }, 1 },
        { 1, "1/2", { 60, 300 }, 2 },
        { 2, "1", { 45, 225 }, 1 },
        { 2, "0", { 0, 180 }, 1 },
        { 3, "2", { 30, 150 }, 2 },
        { 4, "-2", { 120, 240 }, 2 },
        { 5, "-1", { 135, 315 }, 1 },
        { 0, "0.3", { 17.457603123722095, 162.5423968762779 }, 2 },
    };
    for (bool degrees : { true, false }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.kind << " = " << c.value << (degrees ? " deg" : " rad"));
            std::vector<MExpression> families;
            // Starts as true so that a successful call has to clear it.
            bool error = true;
            ASSERT_TRUE(trigGeneralSolutionFamilies(c.kind, MExpression(c.value), families, degrees, 'n', &error));
            EXPECT_FALSE(error);
            EXPECT_EQ(families.size(), c.familyCount);
            // The turn must match the unit the families were requested in; the helper then returns
            // degrees either way, so one expected list serves both.
            const std::vector<double> found = solutionsInTurn(families, 'n', degrees ? 360 : 2 * kPi);
            ASSERT_EQ(found.size(), c.expected.size());
            for (size_t i = 0; i < found.size(); ++i)
                EXPECT_NEAR(found[i], c.expected[i], 1e-9);
        }
    }
}

TEST(TrigGeneralSolutions, WrittenForms)
{
    std::vector<MExpression> families;
    ASSERT_TRUE(trigGeneralSolutionFamilies(0, MExpression("1/2"), families, true, 'n'));
    ASSERT_EQ(families.size(), 2u);
    EXPECT_TRUE(MExpression::isEqual(families[0], MExpression("30+360n"))) << text(families[0]);
    EXPECT_TRUE(MExpression::isEqual(families[1], MExpression("150+360n"))) << text(families[1]);
    // The vector still holds the two degree families, so a size of 2 also shows that a call
    // replaces the contents instead of appending.
    ASSERT_TRUE(trigGeneralSolutionFamilies(0, MExpression("1/2"), families, false, 'k'));
    ASSERT_EQ(families.size(), 2u);
    // Comparing text fixes the order as well: the base angle comes first, then the full turn times
    // the chosen parameter.
    EXPECT_EQ(text(families[0]), "(PI / 6) + 2PIk");
    EXPECT_EQ(text(families[1]), "(5PI / 6) + 2PIk");
    ASSERT_TRUE(trigGeneralSolutionFamilies(0, MExpression("0"), families, true, 'n'));
    ASSERT_EQ(families.size(), 1u);
    EXPECT_TRUE(MExpression::isEqual(families[0], MExpression("180n"))) << text(families[0]);
}

TEST(TrigGeneralSolutions, OutOfRangeAndErrorsLeaveTheFamilies)
{
    // The single 5 is a marker that has to survive all four failed calls. Values beyond the range
    // of sine or cosine simply have no solution and clear the error flag, while a value containing
    // a variable or an unknown function number sets it.
    std::vector<MExpression> families { MExpression(5) };
    bool error = true;
    EXPECT_FALSE(trigGeneralSolutionFamilies(0, MExpression("2"), families, true, 'n', &error));
    EXPECT_FALSE(error);
    EXPECT_FALSE(trigGeneralSolutionFamilies(1, MExpression("-3"), families, true, 'n', &error));
    EXPECT_FALSE(error);
    EXPECT_FALSE(trigGeneralSolutionFamilies(0, MExpression("x"), families, true, 'n', &error));
    EXPECT_TRUE(error);
    EXPECT_FALSE(trigGeneralSolutionFamilies(9, MExpression("1"), families, true, 'n', &error));
    EXPECT_TRUE(error);
    ASSERT_EQ(families.size(), 1u);
    EXPECT_TRUE(families[0].isLeafEqualTo(5));
}

// Through a solution set: the families restricted to one turn list each solution once.
TEST(TrigGeneralSolutions, SolutionSetRestrictedToATurn)
{
    struct Case
    {
        int kind;
        const char* value;
        std::vector<int> degrees;
    } cases[] = {
        { 0, "1/2", { 30, 150 } },
        { 1, "0", { 90, 270 } },
        { 2, "-1", { 135, 315 } },
        { 0, "-1", { 270 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        MSolutionSet set;
        ASSERT_TRUE(trigGeneralSolutions(c.kind, MExpression(c.value), set, true, 'n'));
        // Until this step the set stands for infinitely many solutions. Restriction turns the
        // single family 90+180n of a zero cosine into the two elements 90 and 270.
        ASSERT_TRUE(set.restrictToRange(0, true, 360, false));
        // The count together with the membership checks below rules out both missing and surplus
        // solutions.
        EXPECT_EQ(set.count(), int(c.degrees.size()));
        for (int d : c.degrees)
            EXPECT_TRUE(set.includes(MExpression(d))) << d;
    }
    // A failed call must not clear or extend the set, so the one element added beforehand is still
    // counted afterwards.
    MSolutionSet untouched;
    untouched.add(MExpression(5), 1);
    EXPECT_FALSE(trigGeneralSolutions(0, MExpression("2"), untouched, true, 'n'));
    EXPECT_EQ(untouched.count(), 1);
}

} // namespace trig_exact_values_test
