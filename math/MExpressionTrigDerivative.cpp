// Chain rule for the trigonometric and inverse trigonometric functions, with the wrong
// derivatives students typically write (a neighbouring function, a lost sign, a missing
// inner derivative or square root) as error modes 301-305.
#include "core/RandomHelpers.h"
#include "math/MExpression.h"
#include "math/MExpressionKinds.h"

namespace {

using E = MExpression;

// The helpers from here down to plus() turn MExpression's builders, which write into an output
// argument, into calls that return a value, so the tables below can nest them. Mind the place of
// that argument: makeFunction, makeSquareRoot and difference take it first, the others second.
E fn(int kind, const E& u)
{
    E out;
    E::makeFunction(out, kind, u);
    return out;
}

E mul(const E& a, const E& b)
{
    E out;
    E::makeProduct(a, out, b);
    return out;
}

E div(const E& a, const E& b)
{
    E out;
    E::makeQuotient(a, out, b);
    return out;
}

E neg(const E& a)
{
    E out;
    E::makeNegation(a, out);
    return out;
}

E pow2(const E& a)
{
    E out;
    E::makePower(a, out, E::two());
    return out;
}

E sqrtOf(const E& a)
{
    E out;
    E::makeSquareRoot(out, a);
    return out;
}

E minus(const E& a, const E& b)
{
    E out;
    a.difference(out, b);
    return out;
}

E plus(const E& a, const E& b)
{
    E out;
    E::makeSum(a, out, b);
    return out;
}

// The outer factor of the derivative (without ·u'); mode 304 uses it without the inner
// derivative for the plain functions. False for a random result.
bool outerFactor(const E& node, int mode, E& out)
{
    // The first child is read unchecked; differentiateTrig lets only nodes with exactly one child
    // get here.
    const E& u = *node.childAt(0);
    const E one = E::one();
    // The rule's "-1" is the negated constant 1, not the leaf -1.
    const E minusOne = neg(one);
    const E u2 = pow2(u);
    const E absU = fn(E::Abs, u);
    // Each call of these lambdas builds a new node over u, and a table below builds all its
    // entries before one is picked.
    auto sin = [&] { return fn(E::Sin, u); };
    auto cos = [&] { return fn(E::Cos, u); };
    auto tan = [&] { return fn(E::Tan, u); };
    auto sec = [&] { return fn(E::Sec, u); };
    auto csc = [&] { return fn(E::Csc, u); };
    auto cot = [&] { return fn(E::Cot, u); };
    // A mode outside 301 to 399 asks for the right derivative, entry 0; 301 to 305 pick entry mode
    // - 300. Modes 306 to 399 have no entry, nor has 305 for an inverse function, whose tables end
    // at index 4, so both must leave before the lookup.
    const bool truth = mode < 301 || mode > 399;
    if (!truth && (mode > 305 || (mode == 305 && exprkind::isInverseTrig(node.kind))))
        return false;
    switch (node.kind) {
    case E::Sin: {
        // Entries 3 and 4 are equal because the caller tells the modes apart: for sin(3x), 303
        // gives -cos(3x)·3 and 304 drops the inner derivative, giving -cos(3x).
        const E rows[] = { cos(), sec(), tan(), neg(cos()), neg(cos()), cot() };
        out = rows[truth ? 0 : mode - 300];
        return true;
    }
    case E::Cos: {
        const E rows[] = { neg(sin()), neg(csc()), neg(cot()), sin(), sin(), neg(sec()) };
        out = rows[truth ? 0 : mode - 300];
        return true;
    }
    case E::Tan: {
        const E rows[] = { pow2(sec()), pow2(cos()), pow2(sin()), neg(pow2(sec())), neg(pow2(sec())), pow2(tan()) };
        out = rows[truth ? 0 : mode - 300];
        return true;
    }
    case E::Cot: {
        const E rows[]
            = { neg(pow2(csc())), neg(pow2(sin())), neg(pow2(cos())), pow2(csc()), pow2(csc()), neg(pow2(cot())) };
        out = rows[truth ? 0 : mode - 300];
        return true;
    }
    case E::Sec: {
        // The node itself is sec(u), so it serves directly as that factor.
        const E rows[] = { mul(node, tan()), mul(node, cot()), mul(node, node), mul(neg(node), tan()),
            mul(neg(node), tan()), mul(node, sin()) };
        out = rows[truth ? 0 : mode - 300];
        return true;
    }
    case E::Csc: {
        const E rows[] = { mul(neg(node), cot()), mul(neg(node), tan()), mul(neg(node), node), mul(node, cot()),
            mul(node, cot()), mul(neg(node), cos()) };
        out = rows[truth ? 0 : mode - 300];
        return true;
    }
    case E::Asin:
    case E::Acos: {
        const E& top = node.kind == E::Asin ? one : minusOne;
        // Entry 1 is the derivative of the direct function, entry 2 loses the root, entry 3 the
        // square on u, and entry 4 the 1 under the root.
        const E rows[] = { div(top, sqrtOf(minus(one, u2))), node.kind == E::Asin ? cos() : neg(sin()),
            div(top, minus(one, u2)), div(top, sqrtOf(minus(one, u))), div(top, sqrtOf(u2)) };
        out = rows[truth ? 0 : mode - 300];
        return true;
    }
    case E::Atan:
    case E::Acot: {
        const E& top = node.kind == E::Atan ? one : minusOne;
        const E rows[] = { div(top, plus(u2, one)), node.kind == E::Atan ? pow2(sec()) : neg(pow2(sin())),
            div(top, sqrtOf(plus(u2, one))), div(top, plus(u, one)), div(top, u2) };
        out = rows[truth ? 0 : mode - 300];
        return true;
    }
    case E::Asec:
    case E::Acsc: {
        const E& top = node.kind == E::Asec ? one : minusOne;
        // The absolute value keeps the slope's sign independent of u: at u = -2 the right entry
        // for asec is 1/(2·√3), where a plain u would make it negative.
        const E rows[] = { div(top, mul(absU, sqrtOf(minus(u2, one)))),
            node.kind == E::Asec ? mul(node, cot()) : mul(neg(node), tan()), div(top, mul(absU, minus(u2, one))),
            div(top, mul(absU, sqrtOf(minus(u, one)))), div(top, mul(absU, sqrtOf(u2))) };
        out = rows[truth ? 0 : mode - 300];
        return true;
    }
    default:
        return false;
    }
}

} // namespace

void MExpression::differentiateTrig(char variable, int errorMode)
{
    if ((!exprkind::isTrig(kind) && !exprkind::isInverseTrig(kind)) || childCount() != 1)
        return;
    // The inner derivative is taken with mode 0, so an error mode spoils only this node's own
    // rule. It works on a copy because outerFactor still needs the original argument.
    E du(*childAt(0));
    du.differentiate(variable, 0);
    E outer;
    E result;
    if (!outerFactor(*this, errorMode, outer))
        result = E(randomInt(-10, 10));
    else if (errorMode == 304 && exprkind::isTrig(kind))
        result = outer;
    else
        result = mul(outer, du);
    // The node is replaced only now, since outerFactor reads both it and its child.
    takeOver(result);
    markChanged();
}
