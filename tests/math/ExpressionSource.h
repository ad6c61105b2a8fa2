/*
 * Writes random input texts by recursion from one seeded generator, so a seed and the same
 * sequence of calls give the same texts again in a given build. Two grammars share that generator:
 * expression() keeps to numeric forms in x, while anyKind(int) also writes limits, matrices, sums
 * and other nodes that need not have a number as their value. In both the depth falls by one per
 * level and a leaf ends the branch, so the recursion stops. Adding, removing or moving a draw
 * changes the texts that follow it.
 */
#pragma once

// Random expressions in the input language, for the checks of the texts written from them.

#include <iterator>
#include <random>
#include <string>

namespace zvtest {

class ExpressionSource
{
public:
    explicit ExpressionSource(unsigned seed)
        : m_random(seed)
    {
    }

    // Numeric expressions of x that a reader can evaluate from their LaTeX and AsciiMath.
    std::string next() { return expression(3); }

    // Expressions over every kind of node the input language writes: derivatives with and
    // without their variable, limits, compositions, greatest integers, combinatorics, bars,
    // matrices, determinants, summations, evaluation bars, integrals, vectors, and leaves
    // with Greek letters, decimals, imaginary units and subscripts of math or quoted text.
    std::string anyKind() { return anyKind(3); }

    // Gives 0 to n - 1. n must be positive, since 0 would divide by zero. Taking the remainder of
    // the raw output gives the same number with every standard library, which
    // std::uniform_int_distribution does not promise.
    int pick(int n) { return int(m_random() % unsigned(n)); }

private:
    std::mt19937 m_random;

    // The inner draw picks the range: 1 to 15 one time in four, otherwise 1 to 6. Zero cannot come
    // up, so the fraction in leaf() has a nonzero denominator.
    std::string number() { return std::to_string(1 + pick(pick(4) == 0 ? 15 : 6)); }

    std::string leaf()
    {
        switch (pick(6)) {
        case 0:
        case 1:
            return number();
        case 2:
            return "x";
        case 3:
            return number() + "x";
        case 4:
            return "x^" + std::to_string(2 + pick(2));
        default:
            return "(" + number() + "/" + number() + ")";
        }
    }

    std::string expression(int depth)
    {
        // At depth 0 the test stops before pick(4), so no draw is spent there. Above it, one
        // branch in four ends early.
        if (depth == 0 || pick(4) == 0)
            return leaf();
        // Drawn before the form is chosen, so its draws are spent even where the text is dropped,
        // as for factorial, comb and perm.
        const std::string a = expression(depth - 1);
        switch (pick(16)) {
        case 0:
            return "(" + a + "+" + expression(depth - 1) + ")";
        case 1:
            return "(" + a + "-" + expression(depth - 1) + ")";
        case 2:
        case 3:
            return "(" + a + ")*(" + expression(depth - 1) + ")";
        case 4:
            return "(" + a + ")/(" + expression(depth - 1) + ")";
        case 5:
            return "(" + a + ")^(" + std::to_string(2 + pick(2)) + ")";
        case 6:
            return "-(" + a + ")";
        case 7:
            return "sqrt(" + a + ")";
        case 8:
            // The index is 3 or 11: both are odd, so a negative radicand still has a real root.
            return "root(" + std::to_string(3 + pick(2) * 8) + "," + a + ")";
        case 9:
            return "sin(" + a + ")";
        case 10:
            return "cos(" + a + ")";
        case 11:
            return "ln(" + a + ")";
        case 12:
            return "abs(" + a + ")";
        case 13:
            return "x^(" + a + ")";
        case 14:
            return "factorial(" + std::to_string(pick(6)) + ")";
        default:
            // The first argument is 5 to 12 and the second 0 to 3, so the second never exceeds the
            // first.
            return std::string(pick(2) ? "comb(" : "perm(") + std::to_string(5 + pick(8)) + ","
                + std::to_string(pick(4)) + ")";
        }
    }

    // Taking the array by reference keeps its length N, so the draw follows the table when entries
    // are added.
    template <size_t N> const char* oneOf(const char* const (&choices)[N]) { return choices[pick(int(N))]; }

    std::string anyLeaf()
    {
        // The quoted subscripts hold hyphens, brackets, commas and spaces, characters that also
        // occur outside quotes as operators or separators.
        static const char* const kLeaves[] = { "x", "y", "t", "pi", "theta", "alpha", "INFINITY", "2.5", "0.125", "-7",
            "3i", "e", "f", "x_1", "x_[n+1]", "a_[2k]", "P_\"x--y\"", "P_\"a---b\"", "Q_\"-x- --y\"", "s_\"a_b\"",
            "w_\"-\"", "c_\"A\"", "k_\"a  b\"", "z_\"a(b)c\"", "d_\"x.y, z\"" };
        switch (pick(3)) {
        case 0:
            return number();
        case 1:
            // Plain joining: 3 before "x" gives 3x, but before "2.5" it gives 32.5 and before "-7"
            // the difference 3-7.
            return number() + oneOf(kLeaves);
        default:
            return oneOf(kLeaves);
        }
    }

    std::string anyKind(int depth)
    {
        if (depth <= 0 || pick(5) == 0)
            return anyLeaf();
        // Two statements fix the order of the draws, which the operands of one + would leave open.
        // Each form uses a and b at most once, so depth 3 gives at most 8 drawn leaves.
        const std::string a = anyKind(depth - 1);
        const std::string b = anyKind(depth - 1);
        static const char* const kFunctions[] = { "sin", "cos", "tan", "sec", "csc", "cot", "asin", "acos", "atan",
            "arcsec", "arccsc", "arccot", "abs", "norm", "ln", "sqrt", "floor", "int" };
        switch (pick(24)) {
        case 0:
            return "(" + a + ")+(" + b + ")";
        case 1:
            return "(" + a + ")-(" + b + ")";
        case 2:
            return "(" + a + ")*(" + b + ")";
        case 3:
            return "(" + a + ")/(" + b + ")";
        case 4:
            return "(" + a + ")^(" + b + ")";
        case 5:
            return "-(" + a + ")";
        case 6:
            return std::string(oneOf(kFunctions)) + "(" + a + ")";
        case 7:
            return "root(" + b + "," + a + ")";
        case 8:
            return "log(" + b + "," + a + ")";
        case 9:
            return "factorial(" + a + ")";
        case 10:
            return std::string(pick(2) ? "comb(" : "perm(") + a + "," + b + ")";
        case 11:
            return pick(2) ? "lim(x," + b + "," + a + ")" : "lim(x," + b + "," + a + "," + (pick(2) ? "1" : "-1") + ")";
        case 12:
            return "compose(f,g" + std::string(pick(2) ? ",h" : "") + ")";
        case 13: {
            static const char* const kOrders[] = { "1", "2", "3", "4", "n" };
            const std::string order = oneOf(kOrders);
            return pick(2) ? "lagrange(" + order + ",f)" : "lagrange(" + order + ",f,x)";
        }
        case 14: {
            static const char* const kOrders[] = { "1", "2", "n" };
            const std::string order = oneOf(kOrders);
            // Now and then without its variable, as a teacher may type it.
            return pick(3) ? "leibniz(" + order + "," + a + ",x)" : "leibniz(" + order + "," + a + ")";
        }
        case 15:
            return "eval(" + a + ",0," + b + ")";
        case 16:
            return pick(2) ? "integral(" + a + ",0,1)" : "integral(" + a + ")";
        case 17:
            return pick(2) ? "vector(" + a + "," + b + ")" : "vector(1," + a + ",3)";
        case 18:
            return "vector(AB)";
        case 19:
            return "[[" + a + ",1],[2," + b + "]]";
        case 20:
            return "det([[" + a + ",1],[2,3]])";
        case 21:
            return "[sum from [i=1] to [n] of [" + a + "]]";
        case 22:
            return "(" + a + ")*[[1,2]]";
        default:
            return "x^(" + a + ")";
        }
    }
};

} // namespace zvtest
