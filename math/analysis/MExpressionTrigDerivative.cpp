// Chain rule for the trigonometric and inverse trigonometric functions, with the wrong
// derivatives students typically write (a neighbouring function, a lost sign, a missing
// inner derivative or square root) as error modes 301-305.
#include "core/util/RandomHelpers.h"
#include "math/tree/ExpressionValues.h"
#include "math/tree/MExpression.h"
#include "math/tree/MExpressionKinds.h"

namespace {

using E = MExpression;
using namespace exprval;

// The outer factor of the derivative (without ·u'); mode 304 uses it without the inner
// derivative for the plain functions. False for a random result.
bool outerFactor(const E& node, int mode, E& out)
{
    // A reference into the node, not a copy, so the node must stay unchanged until the factor is
    // built.
    const E& u = *node.childAt(0);
    const E one = E::one();
    // The rule's "-1" is the negated constant 1, not the leaf -1.
    const E minusOne = negation(one);
    const E u2 = square(u);
    const E absU = function(E::Abs, u);
    // These build a fresh node for each call, so a table can use the same function several times.
    // Initialising a table still builds all of its rows, though only one is copied out.
    auto sin = [&] { return function(E::Sin, u); };
    auto cos = [&] { return function(E::Cos, u); };
    auto tan = [&] { return function(E::Tan, u); };
    auto sec = [&] { return function(E::Sec, u); };
    auto csc = [&] { return function(E::Csc, u); };
    auto cot = [&] { return function(E::Cot, u); };
    // A mode outside 301 to 399 selects row 0, the true derivative. An error mode selects row mode
    // - 300: for sin(u), mode 302 takes row 2, tan(u).
    const bool truth = mode < 301 || mode > 399;
    // Keeps the row index inside the tables: the plain functions have rows 0 to 5, the inverse
    // ones only 0 to 4, so 305 is refused for them.
    if (!truth && (mode > 305 || (mode == 305 && exprkind::isInverseTrig(node.kind))))
        return false;
    switch (node.kind) {
    case E::Sin: {
        // Rows 3 and 4 are equal here and in the other plain functions. Modes 303 and 304 differ
        // only in the caller, which leaves out the inner derivative for 304.
        const E rows[] = { cos(), sec(), tan(), negation(cos()), negation(cos()), cot() };
        out = rows[truth ? 0 : mode - 300];
        return true;
    }
    case E::Cos: {
        const E rows[] = { negation(sin()), negation(csc()), negation(cot()), sin(), sin(), negation(sec()) };
        out = rows[truth ? 0 : mode - 300];
        return true;
    }
    case E::Tan: {
        const E rows[] = { square(sec()), square(cos()), square(sin()), negation(square(sec())), negation(square(sec())), square(tan()) };
        out = rows[truth ? 0 : mode - 300];
        return true;
    }
    case E::Cot: {
        const E rows[]
            = { negation(square(csc())), negation(square(sin())), negation(square(cos())), square(csc()), square(csc()), negation(square(cot())) };
        out = rows[truth ? 0 : mode - 300];
        return true;
    }
    case E::Sec: {
        // The node is itself sec(u), so it serves as that factor of sec(u)·tan(u).
        const E rows[] = { product(node, tan()), product(node, cot()), product(node, node), product(negation(node), tan()),
            product(negation(node), tan()), product(node, sin()) };
        out = rows[truth ? 0 : mode - 300];
        return true;
    }
    case E::Csc: {
        const E rows[] = { product(negation(node), cot()), product(negation(node), tan()), product(negation(node), node), product(node, cot()),
            product(node, cot()), product(negation(node), cos()) };
        out = rows[truth ? 0 : mode - 300];
        return true;
    }
    case E::Asin:
    case E::Acos: {
        // The two true derivatives differ only in sign, which the numerator carries; row 1 depends
        // on the kind separately.
        const E& top = node.kind == E::Asin ? one : minusOne;
        const E rows[] = { quotient(top, squareRoot(difference(one, u2))), node.kind == E::Asin ? cos() : negation(sin()),
            quotient(top, difference(one, u2)), quotient(top, squareRoot(difference(one, u))), quotient(top, squareRoot(u2)) };
        out = rows[truth ? 0 : mode - 300];
        return true;
    }
    case E::Atan:
    case E::Acot: {
        const E& top = node.kind == E::Atan ? one : minusOne;
        const E rows[] = { quotient(top, sum(u2, one)), node.kind == E::Atan ? square(sec()) : negation(square(sin())),
            quotient(top, squareRoot(sum(u2, one))), quotient(top, sum(u, one)), quotient(top, u2) };
        out = rows[truth ? 0 : mode - 300];
        return true;
    }
    case E::Asec:
    case E::Acsc: {
        const E& top = node.kind == E::Asec ? one : minusOne;
        // The absolute value keeps the true row right for negative u: at u = -2 asec has slope
        // 1/(2·√3), not its negative.
        const E rows[] = { quotient(top, product(absU, squareRoot(difference(u2, one)))),
            node.kind == E::Asec ? product(node, cot()) : product(negation(node), tan()), quotient(top, product(absU, difference(u2, one))),
            quotient(top, product(absU, squareRoot(difference(u, one)))), quotient(top, product(absU, squareRoot(u2))) };
        out = rows[truth ? 0 : mode - 300];
        return true;
    }
    default:
        return false;
    }
}

} // namespace

// Rewrites the node in place as its derivative; a node of another kind, or without exactly one
// child, is left as it is and not marked changed.
void MExpression::differentiateTrig(char variable, int errorMode)
{
    if ((!exprkind::isTrig(kind) && !exprkind::isInverseTrig(kind)) || childCount() != 1)
        return;
    // Differentiated as a copy, because the outer factor still needs the original argument. Mode 0
    // keeps the requested error in this node's own rule.
    E du(*childAt(0));
    du.differentiate(variable, 0);
    E outer;
    E result;
    // With no row for the mode, a random integer replaces the whole derivative, inner factor
    // included.
    if (!outerFactor(*this, errorMode, outer))
        result = E(randomInt(-10, 10));
    else if (errorMode == 304 && exprkind::isTrig(kind))
        result = outer;
    else
        result = product(outer, du);
    // Comes last, since the outer factor is built from this node and its argument.
    takeOver(result);
    markChanged();
}
