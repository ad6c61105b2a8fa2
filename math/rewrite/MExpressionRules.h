#pragma once

#include "math/tree/MExpression.h"
#include "math/tree/MTransformOptions.h"

// Small shared tests of the rewrite passes; only their implementation files include this.
namespace exprrules {

// A compound base is written out as at most this many copies; beyond it the power stays.
constexpr int kMaxRepeatedFactors = 64;

// The term raised to a non-negative integer power, normalised.
MTerm termToPower(const MTerm& base, int n);

// Multiplies the sum factors of a product into one sum, in place of the first of them. False
// (nothing changed) when the product has fewer than two sum factors.
bool multiplySumFactors(MExpression& product, MTransformOptions* options);

// A leaf whose number is undefined: a zero divisor, or an exact part that overflowed.
bool holdsUndefinedNumber(const MExpression& e);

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

} // namespace exprrules
