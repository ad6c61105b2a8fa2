/*
 * Checks how the discontinuities of an expression are sorted into removable holes and vertical
 * asymptotes, and which values its parts exclude. The solver fills solution sets, which a helper
 * turns into sorted numbers for comparison with the expected lists. The remaining tests fix the
 * text of empty sets, the treatment of constants, a denominator in two variables, and the reuse of
 * one set across calls.
 */
#include "core/model/CString.h"
#include "math/tree/MExpression.h"
#include "math/objects/MSolutionSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The set's values as sorted numbers, so a row does not depend on the solver's order.
std::vector<double> values(MSolutionSet& set)
{
    std::vector<double> out;
    for (int i = 0; i < set.count(); ++i) {
        MExpression v;
        double d = 0;
        // Solutions without a numeric value are skipped, so the list can be shorter than the set's
        // count.
        if (set.solutionAt(i, v) && v.evaluate(d, 0, 0))
            out.push_back(d);
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

// A zero of the denominator that cancels is a hole, and one that remains is an asymptote.
// (x^2+x-2)/(x^2-4) is (x+2)(x-1) over (x+2)(x-2), so -2 is a hole and 2 an asymptote.
TEST(Discontinuities, HolesAndAsymptotesOfRationalFunctions)
{
    struct Case
    {
        const char* input;
        std::vector<double> holes;
        std::vector<double> asymptotes;
    } cases[] = {
        { "(x^2-1)/(x-1)", { 1 }, {} },
        { "1/(x-2)", {}, { 2 } },
        { "(x+3)/((x+3)(x-4))", { -3 }, { 4 } },
        { "x/(x^2-9)", {}, { -3, 3 } },
        { "(x^2+x-2)/(x^2-4)", { -2 }, { 2 } },
        { "x^2+1", {}, {} },
    };
    for (const Case& c : cases) {
        MSolutionSet holes;
        MSolutionSet asymptotes;
        ASSERT_TRUE(MExpression::findDiscontinuities(MExpression(c.input), holes, asymptotes, nullptr)) << c.input;
        EXPECT_EQ(values(holes), c.holes) << c.input;
        EXPECT_EQ(values(asymptotes), c.asymptotes) << c.input;
    }
}

TEST(Discontinuities, EmptyResultsReadNoneAndConstantsStayUntouched)
{
    MSolutionSet holes;
    MSolutionSet asymptotes;
    ASSERT_TRUE(MExpression::findDiscontinuities(MExpression("1/(x-2)"), holes, asymptotes, nullptr));
    EXPECT_EQ(holes.count(), 0);
    EXPECT_STREQ(holes.emptyText().data(), "None");
    EXPECT_STREQ(asymptotes.emptyText().data(), "None");

    MSolutionSet untouchedHoles;
    MSolutionSet untouchedAsymptotes;
    // The 7 is a marker: a constant input must succeed without clearing or filling the sets, so it
    // is still there afterwards and the other set does not read "None".
    untouchedHoles.add(MExpression(7), 1);
    ASSERT_TRUE(MExpression::findDiscontinuities(MExpression("3/4"), untouchedHoles, untouchedAsymptotes, nullptr));
    EXPECT_EQ(values(untouchedHoles), std::vector<double> { 7 });
    EXPECT_NE(
        std::string(untouchedAsymptotes.emptyText().data() ? untouchedAsymptotes.emptyText().data() : ""), "None");
}

TEST(Discontinuities, TwoVariableDenominatorsListOnlyExcludedValues)
{
    // The denominator's zeros are not solved, so the excluded values of the parts are holes.
    MSolutionSet holes;
    MSolutionSet asymptotes;
    ASSERT_TRUE(MExpression::findDiscontinuities(MExpression("1/(x-1)+1/(x y)"), holes, asymptotes, nullptr));
    EXPECT_EQ(asymptotes.count(), 0);
}

TEST(Discontinuities, ExcludedValuesOfParts)
{
    MSolutionSet out;
    MExpression("1/(x-1)+2/(x+5)").excludedValues(out, nullptr);
    EXPECT_EQ(out.state(), MSolutionSet::List);
    EXPECT_EQ(values(out), (std::vector<double> { -5, 1 }));
    // The same set is passed again while it still holds -5 and 1, so a count of 0 shows that each
    // call replaces the old contents.
    MExpression("x^(x-2)").excludedValues(out, nullptr);
    EXPECT_EQ(out.count(), 0);
    // At x = 2 base and exponent are both zero, and 2 is excluded; in x^(x-2) they do not vanish
    // together.
    MExpression("(x-2)^(x-2)").excludedValues(out, nullptr);
    EXPECT_EQ(values(out), std::vector<double> { 2 });
}
