// Finding where a typed function is undefined solves its parts, and solving a part searches
// the excluded values of new equations in turn: the whole search must cost work in proportion
// to the expression, whatever the line, and a search cut short answers that it cannot say.
#include "core/util/RandomHelpers.h"
#include "math/analysis/AnalysisBudget.h"
#include "math/objects/MSolutionSet.h"
#include "math/tree/MValueInterval.h"
#include "math/rewrite/RewriteBudget.h"
#include "math/tree/MExpression.h"

#include <gtest/gtest.h>

#include <string>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace discontinuity_work_test {

namespace {

long workSoFar()
{
    return AnalysisBudget::drawn() + RewriteBudget::drawn() + MExpression::nodesCopied();
}

// Lines of the kinds typed into a plane that once ran for seconds: towers of signed powers,
// and sums of quotients and products of powers.
std::string tower(int n)
{
    std::string s = "x";
    for (int i = 0; i < n; ++i)
        s += randomChance(50) ? "^-x" : "^x";
    return s;
}

std::string powersAndQuotients(int n)
{
    std::string s = "x^" + std::to_string(randomInt(2, 30));
    for (int i = 1; i < n; ++i) {
        const char* op = randomChance(40) ? "/" : (randomChance(50) ? "-" : "*");
        s += op + std::string("x^") + std::to_string(randomInt(1, 30));
    }
    return s;
}

long searchWork(const std::string& text)
{
    const MExpression e(text.c_str());
    const MValueInterval range { -11, 1, 11, 1 };
    const long before = workSoFar();
    MSolutionSet holes, asymptotes;
    MExpression::findDiscontinuities(e, holes, asymptotes, &range);
    return workSoFar() - before;
}

} // namespace

TEST(DiscontinuityWork, GrowsLinearlyWithTheLine)
{
    for (auto make : { &tower, &powersAndQuotients }) {
        for (int seed = 1; seed <= 4; ++seed) {
            zvSrand(unsigned(seed));
            const std::string small = make(6);
            zvSrand(unsigned(seed));
            const std::string large = make(12);
            const long smallWork = searchWork(small);
            const long largeWork = searchWork(large);
            EXPECT_LE(largeWork, 3 * smallWork + 5000) << small << " then " << large;
        }
    }
}

// The lines that once ran for many seconds under the sanitizers: the search stays within the
// rewrite allowance for the line's size, once for its rewrites and once for what it copies.
TEST(DiscontinuityWork, LinesThatOnceRanLongStayWithinTheirAllowance)
{
    const char* lines[] = { "x^-x^x^-66^x^-^-^x^x^-x", "y-*y+x-x^5x^403+x^-", "x^6/x^26-x^1x^^11x^2^11" };
    for (const char* line : lines) {
        const long work = searchWork(line);
        EXPECT_LE(work, 2 * RewriteBudget::allowanceFor(MExpression(line).nodeCount())) << line;
    }
}

} // namespace discontinuity_work_test
