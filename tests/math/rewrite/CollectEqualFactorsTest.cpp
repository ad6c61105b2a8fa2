// Collecting equal factors counts the times an integer leaf divides by an integer base in
// integers and tidies the ones it adds to the exponent without a leaf per one. Both must
// leave what dividing term by term and tidying the sum of the ones left: the same tree to
// its stored bytes and node states, drawing the same units from the rewrite budget. The
// reference below is that term-by-term collection, for products, written out here.
#include "core/util/RandomHelpers.h"
#include "math/rewrite/MExpressionRules.h"
#include "math/rewrite/RewriteBudget.h"
#include "math/tree/MExpression.h"
#include "math/tree/MTransformOptions.h"
#include "tests/math/ArchiveHelpers.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace collect_equal_factors_test {

namespace {

// Adds to the exponent as the collection does: the first addend makes it a sum, the later
// ones join that sum.
void addToExponent(MExpression& exponent, bool& sumOpen, const MExpression& addend)
{
    if (!sumOpen) {
        exponent.addInPlace(addend);
        sumOpen = true;
        return;
    }
    exponent.children.push(new MExpression(addend));
    exponent.markChanged();
}

// The collection, children first, one division and one added 1 at a time.
void referenceCollect(MExpression& e, MTransformOptions* options)
{
    for (MExpression* c : e.children)
        referenceCollect(*c, options);
    if (e.kind != MExpression::Product)
        return;
    for (int j = 0; j < e.childCount(); ++j) {
        MExpression* fj = e.childAt(j);
        const bool isPower = fj->kind == MExpression::Power && fj->childCount() == 2;
        MExpression base(isPower ? *fj->childAt(0) : *fj);
        MExpression exponent(isPower ? *fj->childAt(1) : MExpression::one());
        int m = 0;
        bool sumOpen = false;
        const bool leafBase = base.kind == MExpression::Leaf && !(base.term == MTerm::one())
            && (base.term.countVariables(true, true) > 0 || !(base.term.coefficient() < MNumber::one()));
        for (int k = 0; k < e.childCount();) {
            if (k == j) {
                ++k;
                continue;
            }
            MExpression* fk = e.childAt(k);
            bool removed = false;
            if (fk->kind == MExpression::Power && fk->childCount() == 2 && MExpression::isEqual(*fk->childAt(0), base)) {
                addToExponent(exponent, sumOpen, *fk->childAt(1));
                removed = true;
                ++m;
            } else if (MExpression::isEqual(*fk, base)) {
                addToExponent(exponent, sumOpen, MExpression::one());
                removed = true;
                ++m;
            } else if (leafBase && fk->kind == MExpression::Leaf && !base.isDecimalConstant()
                && !fk->isDecimalConstant()) {
                MTerm rest;
                while (fk->term.isDivisibleBy(base.term) && fk->term.divideBy(base.term, rest)
                    && !(fk->term == MTerm::zero())) {
                    fk->term = rest;
                    fk->markChanged();
                    addToExponent(exponent, sumOpen, MExpression::one());
                    ++m;
                    if (fk->term == MTerm::one() || m > exprrules::kMaxRepeatedFactors)
                        break;
                }
            }
            if (removed) {
                e.children.removeAt(k);
                delete fk;
                if (k < j)
                    --j;
            } else {
                ++k;
            }
        }
        if (m == 0)
            continue;
        if (options && options->exponentMode != 0)
            exponent.applyTransform(options->exponentMode, options);
        else
            exponent.basicTidy();
        MExpression power;
        MExpression::makePower(base, power, exponent);
        e.childAt(j)->moveFrom(power);
        e.markChanged();
    }
    e.dropUnitFactors();
    e.collapseSingleChild();
}

// The node states of the tree, which the stored form leaves out but the rewrites read.
std::string states(const MExpression& e)
{
    std::string out = std::to_string(e.normalFormState);
    if (e.kind == MExpression::Leaf)
        return out + "/" + std::to_string(int(e.term.normalFormState()));
    out += "(";
    for (const MExpression* c : e.children)
        out += states(*c) + " ";
    return out + ")";
}

struct Outcome
{
    QByteArray bytes;
    std::string states;
    long drawn;
};

template <class Collect> Outcome collected(const MExpression& input, bool exponentTransform, Collect collect)
{
    MExpression e(input);
    MTransformOptions options;
    options.exponentMode = exponentTransform ? 600 : 0;
    const RewriteBudget budget = RewriteBudget::forOperation(e);
    const long before = RewriteBudget::drawn();
    collect(e, &options);
    return { zvtest::storeBytes(e), states(e), RewriteBudget::drawn() - before };
}

// Integers rich in small prime factors, so that a base divides them many times.
qint64 randomCoefficient()
{
    static const qint64 kFixed[] = { 0, 1, -1, 2, -2, 4611686018427387904LL, -4611686018427387904LL,
        3LL * 1099511627776LL, 4096, 6561, 7, 1000000 };
    if (randomInt(0, 3) == 0)
        return kFixed[randomInt(0, int(std::size(kFixed)) - 1)];
    qint64 value = randomInt(0, 1) ? 1 : -1;
    for (int k = randomInt(0, 12); k > 0; --k)
        value *= qint64(randomInt(2, 7));
    return value;
}

} // namespace

TEST(CollectEqualFactors, IntegerLeavesDivideAsTermByTerm)
{
    const char* const kBases[] = { "2", "3", "4", "6", "9", "10" };
    const char* const kExponents[] = { "x", "2x", "xy", "3x^2", "-x", "x+1", "2" };
    const char* const kOthers[] = { "", "*x", "*5^y", "*2^y", "*(x+1)", "*0.5" };
    zvSrand(4177);
    for (int round = 0; round < 1500; ++round) {
        const std::string coefficient = std::to_string(randomCoefficient());
        const std::string base = kBases[randomInt(0, int(std::size(kBases)) - 1)];
        const std::string exponent = kExponents[randomInt(0, int(std::size(kExponents)) - 1)];
        const std::string other = kOthers[randomInt(0, int(std::size(kOthers)) - 1)];
        const std::string power = base + "^(" + exponent + ")";
        const std::string text = randomInt(0, 1) ? "(" + coefficient + ")*" + power + other
                                                  : power + "*(" + coefficient + ")" + other;
        // The product as the expansion leaves it: factors simplified, not yet collected.
        MExpression input(text.c_str());
        input.simplify(nullptr);
        for (bool exponentTransform : { false, true }) {
            const Outcome expected = collected(input, exponentTransform, referenceCollect);
            const Outcome actual = collected(
                input, exponentTransform, [](MExpression& e, MTransformOptions* o) { e.collectEqualFactors(o); });
            EXPECT_EQ(actual.bytes, expected.bytes) << text << " -> " << zvtest::shape(input);
            EXPECT_EQ(actual.states, expected.states) << text;
            EXPECT_EQ(actual.drawn, expected.drawn) << text;
        }
    }
}

} // namespace collect_equal_factors_test
