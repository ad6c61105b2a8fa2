// A minus typed before a group is read as the factor -1 and products are flattened, so
// -(-(3)) is stored as the product of -1, -1 and 3. Every printer writes such negations as
// they were typed, never with a literal 1, and the values and stored trees stay as they were.
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MathFonts.h"
#include "core/model/CString.h"
#include "math/tree/MExpression.h"
#include "tests/math/ExpressionShape.h"
#include "tests/math/ExpressionSheet.h"
#include "tests/support/TestSupport.h"

#include <QtGui/QImage>
#include <gtest/gtest.h>

#include <string>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace negation_runs_test {

namespace {

std::string description(const MExpression& e)
{
    MExpression copy(e);
    CString out;
    copy.toDescriptionText(out, false, 0);
    return out.data() ? out.data() : "";
}

MLayoutBox measured(const char* text)
{
    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    MExpression e(text);
    MIntPoint pen(0, 0);
    MLayoutBox box;
    e.draw(box, context, pen, defaultMathFont(), false, false, false, true, false);
    return box;
}

} // namespace

TEST(NegationRuns, EveryPrinterWritesTheSignsThatWereTyped)
{
    const struct
    {
        const char* typed;
        const char* shape;
        const char* latex;
        const char* ascii;
        const char* input;
    } cases[] = {
        { "-(-(3))", "product(-1, -1, 3)", "-(-3)", "-(-3)", "-(-(3))" },
        { "-(-(x))", "product(-1, -1, 1 x)", "-(-x)", "-(-x)", "-(-(x))" },
        { "-(-3)", "product(-1, -3)", "-(-3)", "-(-3)", "-(-3)" },
        { "-(-x)", "product(-1, -1 x)", "-(-x)", "-(-x)", "-(-x)" },
        { "-(-(-(x)))", "product(-1, -1, -1, 1 x)", "-(-(-x))", "-(-(-x))", "-(-(-(x)))" },
        { "-(-(x+1))", "product(-1, -1, sum(1 x, 1))", "-(-(x+1))", "-(-(x+1))", "-(-(x + 1))" },
        { "-(-(1/2))", "product(-1, -1, quotient(1, 2))", "-\\left(-\\frac12\\right)", "-(-1/2)", "-(-(1 / 2))" },
        // After another factor, or inside a sum.
        { "2*(-(x))", "product(2, -1, 1 x)", "2\\cdot-x", "2*-x", "2 * -(x)" },
        { "2*(-(-(3)))", "product(2, -1, -1, 3)", "2\\cdot-(-3)", "2*-(-3)", "2 * -(-(3))" },
        { "x-(-(3))", "sum(1 x, product(-1, -1, 3))", "x-(-3)", "x-(-3)", "x + (-(-(3)))" },
        { "(-(-(3)))^2", "power(product(-1, -1, 3), 2)", "(-(-3))^2", "(-(-3))^2", "((-(-(3)))) ^ 2" },
        // A single minus before a group keeps its form.
        { "-(x+1)", "product(-1, sum(1 x, 1))", "-(x+1)", "-(x+1)", "-1 (x + 1)" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const MExpression e(c.typed);
        ASSERT_EQ(zvtest::shape(e), c.shape);
        EXPECT_EQ(std::string(e.text(0).data()), c.latex);
        EXPECT_EQ(std::string(e.text(1).data()), c.ascii);
        EXPECT_EQ(std::string(e.delimitedText(2).data()), "`" + std::string(c.ascii) + "`");
        EXPECT_EQ(zvtest::text(e), c.input);
        // Descriptions write the same signs, fully parenthesised like the input text.
        EXPECT_EQ(description(e), c.input);
        const MExpression back(zvtest::text(e).c_str());
        EXPECT_TRUE(MExpression::isIdentical(back, e)) << zvtest::shape(back);
    }
}

// Trees the engine builds without flattening are written the same way.
TEST(NegationRuns, NestedProductsOfMinusOneReadLikeTyping)
{
    MExpression inner(MExpression::Product, new MExpression(-1), new MExpression(3));
    const MExpression nested(MExpression::Product, new MExpression(-1), new MExpression(inner));
    EXPECT_EQ(std::string(nested.text(0).data()), "-(-3)");
    EXPECT_EQ(zvtest::text(nested), "-(-(3))");
    double value = 0;
    ASSERT_TRUE(nested.evaluate(value, 0, 0));
    EXPECT_EQ(value, 3);
}

// The drawn form shows the same signs: a double negation takes the room of -(-3), with no
// literal 1.
TEST(NegationRuns, DrawnFormsMatchTheTypedSigns)
{
    const struct
    {
        const char* flattened;
        const char* sameGlyphs;
    } cases[] = {
        { "-(-(3))", "-(-3)" },
        { "-(-(x))", "-(-x)" },
        { "-(-(-(x)))", "-(-(-x))" },
        { "2*(-(-(3)))", "2*(-(-3))" },
        // A negative number keeps the parentheses its place asks for: (-2)^2 is not -2^2.
        { "(-2)^2", "(-(2))^2" },
        { "(2x)^2", "(2*x)^2" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flattened);
        const MLayoutBox a = measured(c.flattened);
        const MLayoutBox b = measured(c.sameGlyphs);
        EXPECT_EQ(a.width(), b.width());
        EXPECT_EQ(a.height(), b.height());
        EXPECT_EQ(a.descent(), b.descent());
    }
    const QImage image = zvtest::drawExpressionRows({ "-(-(3))", "-(-(x))", "-(-3)", "-(-(-(x)))", "2*(-(-(3)))",
                                                        "x-(-(x+1))", "-(-(1/2))", "(-(-(3)))^2", "(-2)^2", "(2x)^2" },
        700);
    EXPECT_TRUE(zvtest::saveSheet(image, QStringLiteral("double-negation-sheet.png")));
}

} // namespace negation_runs_test
