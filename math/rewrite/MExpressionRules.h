#pragma once

#include "math/numbers/MNumber.h"
#include "math/tree/MExpression.h"
#include "math/tree/MTransformOptions.h"

#include <memory>
#include <vector>

// Small shared tests of the rewrite passes; only their implementation files include this.
namespace exprrules {

// A compound base is written out as at most this many copies; beyond it the power stays.
constexpr int kMaxRepeatedFactors = 64;

// Like terms of normal form share this key: the symbols and exponents of the variable part,
// whatever their order, and the imaginary flag. Subscripts do not enter, so terms that differ
// only there share it too; isLikeTerm tells them apart.
quint64 likeTermKey(const MTerm& t);

// The term raised to a non-negative integer power, normalised.
MTerm termToPower(const MTerm& base, int n);

// Multiplies the sum factors of a product into one sum, in place of the first of them. False
// (nothing changed) when the product has fewer than two sum factors.
bool multiplySumFactors(MExpression& product, MTransformOptions* options);

// The most products of terms, each simplified in full, that multiplying out one product of
// sums may take: far more than a worksheet's expansion needs ((2^x+1)^64 takes about 4200),
// and few enough that a power of a sum of power terms with thousands of terms is refused
// in a bounded time. PlainPolynomial counts the products it stands in for alike.
constexpr long kMaxSimplifiedTermProducts = 8000;

// The terms of the product of the sums, multiplied out one sum at a time: each product of two
// terms is a tree simplified on its own, and like terms join after every sum. False when a
// coefficient cannot be held or the rewrite budget is spent. multiplySumFactors takes this
// road only where PlainPolynomial cannot, which gives the same terms faster.
bool multiplySumsTermByTerm(
    const std::vector<const MExpression*>& sums, MTransformOptions* options, std::vector<std::unique_ptr<MExpression>>& out);

// One term of the multinomial expansion of a power of the sum base: the coefficient times each
// term of base raised to its part, as the product node the expansion simplifies.
std::unique_ptr<MExpression> multinomialTerm(const MExpression& base, const std::vector<int>& parts, qint64 coefficient);
// Whether every term of base is a monomial whose multinomial terms multinomialLeaf gives.
bool multipliesAsLeaves(const MExpression& base);
// The powers of each term of base from 0 to n, raised as multinomialLeaf raises them.
std::vector<std::vector<MTerm>> termPowers(const MExpression& base, int n);
// The leaf that multinomialTerm's product node simplifies to, made without the node; powers,
// when given, holds termPowers of base up to the largest part, so no power is raised twice.
std::unique_ptr<MExpression> multinomialLeaf(const MExpression& base, const std::vector<int>& parts, qint64 coefficient,
    const std::vector<std::vector<MTerm>>* powers = nullptr);

// A leaf whose number is undefined: a zero divisor, or an exact part that overflowed.
bool holdsUndefinedNumber(const MExpression& e);

// A leaf whose number is a decimal: typed as one, or an exact result past the number's parts
// standing as its decimal.
bool holdsDecimal(const MExpression& e);
// Whether a decimal stands in the tree that remembers no exact value: a decimal typed, or an
// exact result past what a decimal remembers, whose double is all that is left of it.
bool holdsInexactDecimal(const MExpression& e);

// The radicand as base^power with a whole power from 2 to index - 1: as it stands, or, for a
// sum the simplifier wrote out, as its factored form shows it. False for any other radicand.
bool radicandAsPower(const MExpression& radicand, int index, MExpression& base, int& power);

// Pass codes of a rule that re-normalises the node it changed.
constexpr int kFactoredPass = 800;
constexpr int kSimplifyPass = 801;

inline bool isLeafInteger(const MExpression& e, int n)
{
    return e.kind == MExpression::Leaf && e.term.equalsInteger(n);
}
inline bool isUnitLeaf(const MExpression& e)
{
    return isLeafInteger(e, 1);
}
inline bool isZeroLeaf(const MExpression& e)
{
    return isLeafInteger(e, 0);
}
// A leaf without variables (e and pi count as variables here) that is not imaginary.
inline bool isRealConstantLeaf(const MExpression& e)
{
    return e.kind == MExpression::Leaf && e.term.isConstant(false, false) && !e.term.isImaginary();
}

// A constant that is exactly 0 in canonical form: the leaf 0, or cot(90), whose floating
// value is not quite 0.
inline bool isExactZero(const MExpression& e)
{
    if (e.kind == MExpression::Leaf)
        return isZeroLeaf(e);
    if (e.hasVariables(true))
        return false;
    MExpression copy(e);
    copy.simplify(nullptr);
    return isZeroLeaf(copy);
}

// 0 raised to an exponent whose value is 0 or below: undefined (0^-1 is 1/0), so the rules
// make such a power illegal instead of folding it to 0 or 1. A symbolic exponent is left to
// the caller.
inline bool isUndefinedPowerOfZero(const MExpression& base, const MExpression& exponent)
{
    if (!isExactZero(base))
        return false;
    double value = 0;
    return isExactZero(exponent) || (exponent.evaluate(value, 0, 0) && value < 0);
}

// A part without variables built only from arithmetic and the real functions that has no
// value: a pole such as csc(0), a logarithm of 0, asin(2). Roots are left out (the root of a
// negative number is imaginary here, not undefined), and so are the objects that the
// numeric evaluation does not read.
inline bool isUndefinedConstant(const MExpression& e)
{
    struct Elementary
    {
        static bool holds(const MExpression& n)
        {
            const int k = n.kind;
            const bool plain = k == MExpression::Sum || k == MExpression::Product || k == MExpression::Quotient
                || k == MExpression::Power || k == MExpression::Leaf || k == MExpression::Abs
                || k == MExpression::Log || (k >= MExpression::Sin && k <= MExpression::Atan)
                || (k >= MExpression::Asec && k <= MExpression::Acot);
            if (!plain || (k == MExpression::Leaf && (n.term.hasBigOperator() || n.term.isImaginary())))
                return false;
            for (const MExpression* c : n.children) {
                if (!holds(*c))
                    return false;
            }
            return true;
        }
    };
    double value = 0;
    return !e.hasVariables(true) && e.containsFunction() && Elementary::holds(e) && !e.evaluate(value, 0, 0);
}

// A leaf carrying i, or any node holding such a leaf.
inline bool hasImaginaryPart(const MExpression& e)
{
    if (e.kind == MExpression::Leaf)
        return e.term.isImaginary();
    for (const MExpression* c : e.children) {
        if (hasImaginaryPart(*c))
            return true;
    }
    return false;
}

// The factors of a node as the rules see them: a product's children, else the node.
inline void factorsOf(const MExpression& e, MExpressionList& out)
{
    if (e.kind == MExpression::Product) {
        out.appendAll(e.children);
    } else {
        out.push(const_cast<MExpression*>(&e));
    }
}

// Splits the common factor of b and d off both: bRest = b/g and dRest = d/g, where g
// collects the shared leaf part and the factors that occur in both.
void divideByCommonFactor(const MExpression& b, const MExpression& d, MExpression& bRest, MExpression& dRest);

// Lowers the depth budget of a simplify or factor call and restores it however the call ends.
class BudgetGuard
{
public:
    explicit BudgetGuard(MTransformOptions* options)
        : m_options(options && options->depthBudget > 0 ? options : nullptr)
    {
        if (m_options)
            --m_options->depthBudget;
    }
    ~BudgetGuard()
    {
        if (m_options)
            ++m_options->depthBudget;
    }
    BudgetGuard(const BudgetGuard&) = delete;
    BudgetGuard& operator=(const BudgetGuard&) = delete;

private:
    MTransformOptions* m_options;
};

// The exponents of powers of one base being joined into one power. Exact numbers whose sum
// passes the number's 64-bit parts would stand as the decimal of that sum, and an exact
// input must never turn into a decimal: such a power is left out of the run and starts one
// of its own, so x^(1/2)·x^(1/3)·…·x^(1/59) keeps a few powers with exact exponents.
class ExponentRun
{
public:
    explicit ExponentRun(const MExpression& first);
    // True, with the exponent counted, where it may join the run.
    bool join(const MExpression& exponent);

private:
    // Whether every exponent joined so far is an exact number, then summed in m_total.
    bool m_exact = false;
    MNumber m_total;
};

} // namespace exprrules
