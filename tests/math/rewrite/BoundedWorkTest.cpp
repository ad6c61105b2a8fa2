// Everything a caller does with an expression must cost work in proportion to the
// expression: the rewrites draw on their budget, and every other step (copying, printing,
// reading back, evaluating) is bounded by the tree it is given. Work is counted: rewrite
// entries and charges plus nodes copied. Short lines that once took minutes are also held to
// the time any line of their length is allowed.
#include "core/model/CString.h"
#include "core/util/RandomHelpers.h"
#include "math/numbers/MVariableList.h"
#include "math/objects/MBinaryRelation.h"
#include "math/objects/MSolutionSet.h"
#include "math/rewrite/RewriteBudget.h"
#include "math/tree/MExpression.h"
#include "tests/math/ExpressionRound.h"
#include "tests/math/ExpressionShape.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>


#include <functional>
#include <iterator>
#include <string>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace bounded_work_test {

namespace {

long workSoFar()
{
    return RewriteBudget::drawn() + MExpression::nodesCopied();
}

template <typename F>
long workOf(F&& f)
{
    const long before = workSoFar();
    f();
    return workSoFar() - before;
}

std::string randomMonomial()
{
    static const char kLetters[] = "xyab";
    std::string s = std::to_string(randomInt(1, 9));
    if (randomChance(80))
        s += kLetters[randomInt(0, 3)];
    if (randomChance(50))
        s += "^" + std::to_string(randomInt(2, 5));
    return s;
}

// Families of texts that grow with n: wide sums, deep nestings, long products of equal
// factors, chains of quotients and of powers of sums.
struct Family
{
    const char* name;
    std::function<std::string(int)> make;
};

const Family kFamilies[] = {
    { "wide sum",
        [](int n) {
            std::string s = randomMonomial();
            for (int i = 1; i < n; ++i)
                s += (randomChance(50) ? "+" : "-") + randomMonomial();
            return s;
        } },
    { "deep nesting",
        [](int n) {
            std::string s = "x";
            for (int i = 0; i < n; ++i)
                s = "(" + s + (randomChance(50) ? "+" : "*") + randomMonomial() + ")";
            return s;
        } },
    { "equal factors",
        [](int n) {
            std::string s = "(x+2)";
            for (int i = 1; i < n; ++i)
                s += "*(x+2)";
            return s;
        } },
    { "quotient chain",
        [](int n) {
            std::string s = randomMonomial();
            for (int i = 1; i < n; ++i)
                s += "/(" + randomMonomial() + "+1)";
            return s;
        } },
};

} // namespace

// Each form of the round copies no more nodes than the rewrite budget allows a tree of the
// text's size: a step that copies or rebuilds the tree per node, or per pair of nodes, shows
// as copies past that.
TEST(BoundedWork, WholeRoundCopiesWithinTheBudgetOfItsSize)
{
    constexpr long kForms = 1 + long(std::size(zvtest::kEveryTransformMode));
    for (const Family& family : kFamilies) {
        for (int seed = 1; seed <= 2; ++seed) {
            zvSrand(unsigned(seed));
            const std::string text = family.make(12);
            const long nodes = MExpression(text.c_str()).nodeCount();
            const long before = MExpression::nodesCopied();
            zvtest::expressionRound(text);
            const long copies = MExpression::nodesCopied() - before;
            EXPECT_LE(copies, kForms * RewriteBudget::allowanceFor(nodes)) << family.name << ": " << text;
        }
    }
}

// Nested powers of a sum come out of the factored form as a long product of equal factors,
// which are collected again into one power: the exponent sums them one at a time, and that
// must not copy the sum so far at every step.
TEST(BoundedWork, CollectingEqualFactorsIsLinearInTheirCount)
{
    const auto collected = [](int inner, int outer, long& work) {
        const std::string text = "((x+2)^" + std::to_string(inner) + ")^" + std::to_string(outer);
        MExpression e(text.c_str());
        work = workOf([&] { e.transform(601, nullptr); });
        return e;
    };
    long smallWork = 0, largeWork = 0;
    const MExpression small = collected(20, 20, smallWork);
    const MExpression large = collected(40, 40, largeWork);
    EXPECT_EQ(zvtest::text(small), "(x + 2) ^ 400");
    EXPECT_EQ(zvtest::text(large), "(x + 2) ^ 1600");
    // Four times the factors: no more than about four times the work.
    EXPECT_LE(largeWork, 5 * smallWork) << smallWork << " then " << largeWork;

    // The same holds for a running sum built directly.
    const auto summed = [](int terms) {
        MExpression e("y");
        return workOf([&] {
            for (int i = 0; i < terms; ++i)
                e.addInPlace(MExpression::one());
        });
    };
    EXPECT_LE(summed(2000), 5 * summed(500));
}

// A subscript after "_" runs to the end of the term, so x_1x_1x_1 reads as subscripts within
// subscripts. Bringing the term to its normal form, and writing it, must not redo each level
// for every pass over the one around it: that grew threefold with each level.
TEST(BoundedWork, WorkOnNestedSubscriptsDoesNotTripleWithEachLevel)
{
    const auto nestedWork = [](int levels) {
        std::string text;
        for (int i = 0; i < levels; ++i)
            text += "x_1";
        return workOf([&] {
            MExpression e(text.c_str());
            e.transform(MVariableList::kShortestForm, nullptr);
            CString written;
            e.toInputText(written);
        });
    };
    const long shallow = nestedWork(6);
    const long deep = nestedWork(12);
    // Twice the levels: within about the square of that (writing checks each level's text
    // against the levels inside it). It was about 700 times, until the budget ran out.
    EXPECT_LE(deep, 8 * shallow) << shallow << " then " << deep;
}

// Short lines whose round once took seconds to minutes: a product of many factors packed
// into one variable and tried subset by subset, a polynomial of high degree searched for
// divisors, large powers of sums, nested subscripts and continued fractions. Every operation
// of the round (reading, each transform, solving, and the derivative, values and printers of
// each form) ends within the bound that any line of this length is held to; where a result
// would be too large it is refused.
TEST(BoundedWork, ShortLinesEndEveryOperationInTime)
{
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    constexpr qint64 kOperationMs = 1000;
#else
    constexpr qint64 kOperationMs = 10000;
#endif
    // Each level of a continued fraction makes every rewrite spend its whole budget sooner;
    // the deepest ones run in the long sweep only.
    const int levels = zvtest::sampleRuns(8, 32);
    std::string continued = "x";
    for (int level = 0; level < levels; ++level)
        continued = "1/(x-" + continued + ")";
    const std::string lines[] = {
        "2x^7311-x-x",
        "(701(701^A-/3)^43)^40",
        "(701(701(701^A-/3)^43)^4(701^A-/3)^43)^40",
        "(2x111111111111111111111111111111111111111+1)^27",
        "1/(4c-1m9J-q^i9-2m9-3^A)^40",
        "1/(x-y^A-3^B+2)^30+1/(2x+y)^31",
        "((2^x+1)^2+y)^27",
        "x_1x_1x_1x_1x_1x_1x_1x_1x_1x_1x_1x_1",
        continued,
    };
    for (const std::string& text : lines) {
        const auto timed = [&](const char* operation, const auto& work) {
            const qint64 start = zvtest::threadCpuMs();
            work();
            EXPECT_LT(zvtest::threadCpuMs() - start, kOperationMs) << operation << ": " << text;
        };
        MExpression parsed;
        timed("parse", [&] { parsed = MExpression(text.c_str()); });
        timed("print", [&] { zvtest::printAndReadBack(parsed); });
        timed("solve", [&] {
            MSolutionSet solutions;
            MEquation(parsed, MExpression::zero()).solve(solutions, nullptr, 1);
        });
        for (const int mode : zvtest::kEveryTransformMode) {
            MExpression e(parsed);
            timed("transform", [&] { e.transform(mode, nullptr); });
            timed("print", [&] { zvtest::printAndReadBack(e); });
        }
    }
}

} // namespace bounded_work_test
