/*
 * Wraps the MExpression builders, which fill an output node, as functions that return their
 * result, so that calls can be nested. Each wrapper builds into a local node and returns a copy of
 * it. The result owns its whole tree and shares nothing with the arguments, at the price of
 * copying the operands again at each level of nesting.
 */
#pragma once

#include "math/tree/MExpression.h"

// The builders as values, for rules that compose many small trees in one expression
// (derivative rules, exact-value tables). Each returns a new, unsimplified node; the
// simple* forms drop factors 1 and terms 0 as they build.
namespace exprval {

inline MExpression sum(const MExpression& a, const MExpression& b)
{
    MExpression out;
    // Returning by value copies out before it is destroyed; a reference return type would leave
    // the caller with a dead node.
    return MExpression::makeSum(a, out, b);
}

// Subtraction has no node of its own here: the result is the sum a + (-1)·b.
inline MExpression difference(const MExpression& a, const MExpression& b)
{
    MExpression out;
    return a.difference(out, b);
}

inline MExpression product(const MExpression& a, const MExpression& b)
{
    MExpression out;
    return MExpression::makeProduct(a, out, b);
}

inline MExpression quotient(const MExpression& a, const MExpression& b)
{
    MExpression out;
    return MExpression::makeQuotient(a, out, b);
}

inline MExpression power(const MExpression& a, const MExpression& b)
{
    MExpression out;
    return MExpression::makePower(a, out, b);
}

inline MExpression square(const MExpression& a)
{
    return power(a, MExpression::two());
}

// The factor -1 is put in front without folding, so negating 3 gives the product (-1)·3.
inline MExpression negation(const MExpression& a)
{
    MExpression out;
    return MExpression::makeNegation(a, out);
}

inline MExpression squareRoot(const MExpression& radicand)
{
    MExpression out;
    return MExpression::makeSquareRoot(out, radicand);
}

// kind is a node kind of MExpression, stored unchecked in the new node, and not the 0 to 5 of the
// trigonometric tables.
inline MExpression function(int kind, const MExpression& argument)
{
    MExpression out;
    return MExpression::makeFunction(out, kind, argument);
}

inline MExpression ln(const MExpression& argument)
{
    MExpression out;
    return MExpression::makeLn(out, argument);
}

inline MExpression simpleSum(const MExpression& a, const MExpression& b)
{
    MExpression out;
    return MExpression::makeSimpleSum(out, a, b);
}

inline MExpression simpleDifference(const MExpression& a, const MExpression& b)
{
    MExpression out;
    return MExpression::makeSimpleDifference(out, a, b);
}

inline MExpression simpleProduct(const MExpression& a, const MExpression& b)
{
    MExpression out;
    return MExpression::makeSimpleProduct(out, a, b);
}

inline MExpression simpleQuotient(const MExpression& a, const MExpression& b)
{
    MExpression out;
    return MExpression::makeSimpleQuotient(out, a, b);
}

inline MExpression simplePower(const MExpression& a, const MExpression& b)
{
    MExpression out;
    return MExpression::makeSimplePower(out, a, b);
}

} // namespace exprval
