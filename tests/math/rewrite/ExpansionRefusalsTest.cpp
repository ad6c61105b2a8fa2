// A product of sums refused once (a coefficient that cannot be held, or a budget spent on
// the way) is refused again without the work. What a caller sees must not change: an
// operation run after the refusal is remembered gives the very result, and draws the very
// units, that it gives on a thread that has seen nothing yet.
#include "core/util/RandomHelpers.h"
#include "math/rewrite/RewriteBudget.h"
#include "math/tree/MExpression.h"
#include "tests/math/ArchiveHelpers.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Budgets of this many units keep the refused products cheap enough to work out again and
// again; a product spends them or overflows first. Each input is still worked out twice per
// operation (on a fresh thread and on this one), a few seconds under the sanitizers.
constexpr long kUnitsLeft = 12000;

// What one operation on a text gives: the stored result, its success and the units it drew.
struct Outcome
{
    QByteArray stored;
    int answer = 0;
    long drawn = 0;
    // A budget spent is spent, whatever its last charge; below that, the units are the same.
    bool operator==(const Outcome& o) const
    {
        return stored == o.stored && answer == o.answer && (drawn == o.drawn || std::min(drawn, o.drawn) > kUnitsLeft);
    }
};

using Operation = std::function<int(MExpression&)>;

Outcome run(const std::string& input, const Operation& operation)
{
    MExpression e(input.c_str());
    const RewriteBudget budget = RewriteBudget::forOperation(e);
    RewriteBudget::charge(RewriteBudget::remaining() - kUnitsLeft);
    const long before = RewriteBudget::drawn();
    Outcome out;
    out.answer = operation(e);
    out.drawn = RewriteBudget::drawn() - before;
    out.stored = zvtest::storeBytes(e);
    return out;
}

// The outcome on a fresh thread, whose memory of refusals is empty.
Outcome runFresh(const std::string& input, const Operation& operation)
{
    Outcome out;
    std::thread fresh([&] { out = run(input, operation); });
    fresh.join();
    return out;
}

std::vector<std::pair<const char*, Operation>> operations()
{
    return {
        { "canonical", [](MExpression& e) { e.transform(600, nullptr); return 0; } },
        { "factored", [](MExpression& e) { e.transform(601, nullptr); return 0; } },
        { "derivative", [](MExpression& e) { return e.differentiate('x', 0); } },
        { "rationality", [](MExpression& e) { return e.isRational(false) ? 1 : 0; } },
    };
}

// Powers of sums with terms that are no plain monomials, of the size where products start
// to be refused, beside ordinary ones.
std::string randomPowerOfSum()
{
    static const char* const kTerms[] = { "x", "2x", "3y", "y^A", "2^x", "3^B", "c", "4c", "m^9", "1", "2" };
    std::string sum;
    const int terms = randomInt(2, 4);
    for (int i = 0; i < terms; ++i) {
        if (i > 0)
            sum += randomChance(50) ? "+" : "-";
        sum += kTerms[randomInt(0, int(std::size(kTerms)) - 1)];
    }
    const int exponent = randomInt(13, 30);
    return randomChance(50) ? "(" + sum + ")^" + std::to_string(exponent)
                            : "1/(" + sum + ")^" + std::to_string(exponent);
}

} // namespace

TEST(ExpansionRefusals, RememberedRefusalsGiveWhatTheWorkGives)
{
    std::vector<std::string> inputs = { "1/(4c-1m9J-q^i9-2m9-3^A)^40", "((2^x+1)^2+y)^27",
        "1/(x-y^A-3^B+2)^30+1/(2x+y)^31", "(5c+3^A+1)^15", "(2x+3y+1)^40", "(x+y+z+w+v+1)^20", "(2^x+1)^16" };
    zvSrand(53);
    for (int i = 0; i < 2; ++i)
        inputs.push_back(randomPowerOfSum());
    for (const std::string& input : inputs) {
        for (const auto& [name, operation] : operations()) {
            const Outcome fresh = runFresh(input, operation);
            // Twice on this thread: the first may remember, the second meets what it remembered.
            const Outcome first = run(input, operation);
            const Outcome second = run(input, operation);
            EXPECT_TRUE(first == fresh) << name << " of " << input;
            EXPECT_TRUE(second == fresh) << name << " of " << input << " after a refusal was remembered";
        }
    }
}

// A product refused because the budget ran out is refused again only under a budget with no
// more left: the same power under an operation of its own is worked out.
TEST(ExpansionRefusals, ABudgetWithMoreLeftWorksTheProductOut)
{
    const MExpression power("(x+y+1)^16");
    for (int attempt = 0; attempt < 2; ++attempt) {
        const RewriteBudget operation = RewriteBudget::forOperation(power);
        ASSERT_TRUE(RewriteBudget::charge(RewriteBudget::remaining() - 2000));
        MExpression inside(power);
        inside.transform(600, nullptr);
        EXPECT_EQ(inside.kind, MExpression::Illegal) << "attempt " << attempt;
    }
    MExpression after(power);
    after.transform(600, nullptr);
    ASSERT_EQ(after.kind, MExpression::Sum);
    EXPECT_EQ(after.childCount(), 153);
}
