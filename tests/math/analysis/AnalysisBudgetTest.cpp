// The search for excluded values and discontinuities solves parts of the expression, and the
// solvers search the excluded values of the equations they make: on towers of powers that
// multiplied level by level. One budget, sized by the expression, bounds all of it, and an
// analysis that runs out says so instead of answering with what it found so far.
#include "math/analysis/AnalysisBudget.h"
#include "math/objects/MBinaryRelation.h"
#include "math/objects/MSolutionSet.h"
#include "math/rewrite/RewriteBudget.h"
#include "math/tree/MExpression.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string repeated(const std::string& piece, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += piece;
    return s;
}

struct Work
{
    long analysis = 0;
    long rewrites = 0;
};

Work discontinuityWork(const MExpression& e, bool& answered)
{
    const long analysisBefore = AnalysisBudget::drawn();
    const long rewritesBefore = RewriteBudget::drawn();
    MSolutionSet holes, asymptotes;
    answered = MExpression::findDiscontinuities(e, holes, asymptotes, nullptr);
    return { AnalysisBudget::drawn() - analysisBefore, RewriteBudget::drawn() - rewritesBefore };
}

} // namespace

// Towers of powers and quotients of large powers, as typed: the work of the search stays
// within what the expression's size allows, however tall the tower.
TEST(AnalysisBudget, DiscontinuitySearchWorkIsBoundedByTheExpression)
{
    const std::string lines[] = {
        "x^-x ^x^-66 ^x^-^- ^x^x ^-x ",
        "y - *y --x-x^5x^403 - - x^- ",
        "x^6/x^26-x^1x^^11x^2^11",
        "x^6/x^26-x^1x^^11x^2^13",
        repeated("x^", 8) + "x",
        repeated("x^-", 16) + "x",
        repeated("x^x/", 12) + "x",
        repeated("(x-1)^", 6) + "x",
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        const MExpression e(line.c_str());
        bool answered = false;
        const Work work = discontinuityWork(e, answered);
        const long nodes = e.nodeCount();
        EXPECT_LE(work.analysis, AnalysisBudget::allowanceFor(nodes));
        // The rewrites of the search share one allowance; testing whether the expression is a
        // plain number, before the search, may draw as much again.
        EXPECT_LE(work.rewrites, 2 * RewriteBudget::allowanceFor(nodes));
    }
}

// Cut short, every entry reports that it cannot say: no partial list of excluded values, no
// solved equation, no discontinuities.
TEST(AnalysisBudget, AnAnalysisThatRunsOutAnswersNothing)
{
    const MExpression tower((repeated("x^-", 24) + "x").c_str());
    MSolutionSet excluded;
    tower.excludedValues(excluded, nullptr);
    EXPECT_NE(excluded.state(), MSolutionSet::List);

    MSolutionSet solutions;
    EXPECT_EQ(MEquation(tower, MExpression::zero()).solve(solutions, nullptr, 1), 0);

    bool answered = true;
    discontinuityWork(tower, answered);
    EXPECT_FALSE(answered);
    EXPECT_FALSE(AnalysisBudget::spent()) << "the next analysis starts afresh";

    // The budget ends with the analysis that opened it: the next one answers in full.
    MSolutionSet holes, asymptotes;
    ASSERT_TRUE(MExpression::findDiscontinuities(MExpression("(x^2-1)/((x-1)(x+3))"), holes, asymptotes, nullptr));
    EXPECT_EQ(holes.count(), 1);
    EXPECT_EQ(asymptotes.count(), 1);
}

// Ordinary functions of a plane stay far inside their allowance, so the budget never changes
// what they show.
TEST(AnalysisBudget, OrdinaryFunctionsStayFarInside)
{
    const char* const functions[] = { "(x^2-1)/(x-1)", "1/(x^2-4)", "x^(x-2)", "(x-2)^(x-2)", "1/(x-1)+2/(x+5)",
        "e^(2/(1+xx))", "(x^3-2x^2-x+2)/((x-1)(x+3)(x^2-4))", "abs(x-1)/(x-1)", "ln(x)/(x-3)", "sqrt(x)/(x^2-x)",
        "1/((x^2-x)/x)" };
    for (const char* f : functions) {
        SCOPED_TRACE(f);
        const MExpression e(f);
        bool answered = false;
        const Work work = discontinuityWork(e, answered);
        EXPECT_TRUE(answered);
        EXPECT_LT(work.analysis * 4, AnalysisBudget::allowanceFor(e.nodeCount()));
    }
}
