// Every reader of typed text refuses an operator with an operand left out: the expression is
// not well formed, the equation is not solved, the derivative fails and no graph line is made.
// Beside them, texts that read right before keep their readings.
#include "core/model/CString.h"
#include "math/objects/MBinaryRelation.h"
#include "math/objects/MMathObject.h"
#include "math/objects/MSolutionSet.h"
#include "math/tree/MExpression.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <string>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace operand_left_out_test {

TEST(OperandLeftOut, EveryReaderRefusesIt)
{
    for (const char* typed : { "2//3", "3+/5", "2/", "2-/3", "x-*2", "-", "x^-", "2x+", "x+/2", "5*-" }) {
        SCOPED_TRACE(typed);
        const MExpression e(typed);
        EXPECT_FALSE(e.isWellFormed());
        MExpression derivative(e);
        EXPECT_EQ(derivative.differentiate('x', 0), 0);
        double value = 0;
        EXPECT_FALSE(e.evaluate(value, 'x', 1.0));
    }
    for (const char* typed : { "x+/2=3", "x=3+/5", "2x+=4", "x=2-/3", "x-*2=4", "-=x", "2x-/1=4" }) {
        SCOPED_TRACE(typed);
        MSolutionSet solutions;
        EXPECT_EQ(MEquation(typed).solve(solutions, nullptr, 0), 0);
        MMathObject line;
        line.parse(CString(typed));
        MExpression function;
        int kind = -1;
        EXPECT_FALSE(line.toGraphableFunction(function, kind, nullptr));
    }
    MInequality solved;
    EXPECT_FALSE(MInequality("x-*2<4").solveLinear(solved));
}

// Signs next to operands, and groups, read as they did.
TEST(OperandLeftOut, ReadingsThatHeldBefore)
{
    const struct
    {
        const char* typed;
        const char* tree;
        const char* derivative;
    } cases[] = {
        { "2x+1", "sum(2 x, 1)", "2" },
        { "-x", "-1 x", "-1" },
        { "--x", "1 x", "1" },
        { "-(x+1)", "product(-1, sum(1 x, 1))", "-1" },
        { "x-(-2)", "sum(1 x, product(-1, -2))", "1" },
        { "3*-x", "product(3, -1 x)", "-3" },
        { "x^-2", "power(1 x, -2)", "-2 / xxx" },
        { "2-1/3", "sum(2, quotient(-1, 3))", "0" },
        { "x-2", "sum(1 x, -2)", "1" },
        { "-3/4", "quotient(-3, 4)", "0" },
        { "5", "5", "0" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const MExpression e(c.typed);
        EXPECT_EQ(zvtest::shape(e), c.tree);
        MExpression derivative(e);
        EXPECT_EQ(derivative.differentiate('x', 0), 1);
        derivative.transform(600, nullptr);
        EXPECT_EQ(zvtest::text(derivative), c.derivative);
    }
    MSolutionSet solutions;
    ASSERT_EQ(MEquation("2x-1=4").solve(solutions, nullptr, 0), 1);
    EXPECT_EQ(std::string(solutions.toInputText().data()), "{5 / 2}");
}

} // namespace operand_left_out_test
