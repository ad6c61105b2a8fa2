// Everything a caller does with an expression (every transform, the derivative, evaluation at
// points, the printers, reading the printed text back, comparing) draws on one rewrite budget
// sized by what it works on, so no operation's work outgrows its input. Work is counted in
// the units the budget draws, not in time, so the checks hold on any machine.
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MathFonts.h"
#include "core/model/CString.h"
#include "math/rewrite/RewriteBudget.h"
#include "math/tree/MExpression.h"
#include "tests/math/ExpressionShape.h"
#include "tests/math/ExpressionSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace operation_work_test {

using zvtest::text;

namespace {

constexpr int kEveryMode[] = { 600, 601, 603, 604, 605, 606, 607, 610, 630, 631, 632, 641, 642, 643, 644, 646,
    647, 660, 670, 671, 672, 700, 710 };

// The units one operation drew from the budgets it ran under.
long drawnBy(const std::function<void()>& operation)
{
    const long before = RewriteBudget::drawn();
    operation();
    return RewriteBudget::drawn() - before;
}

class WorkCheck
{
public:
    explicit WorkCheck(std::string input)
        : m_input(std::move(input))
    {
    }

    void bounded(const char* operation, long size, const std::function<void()>& run) const
    {
        const long drawn = drawnBy(run);
        EXPECT_LE(drawn, RewriteBudget::allowanceFor(size)) << operation << " on " << m_input;
    }

    // What a caller does with one expression it holds, and with its derivative.
    void everyUse(const MExpression& e, bool withDerivative) const
    {
        const long nodes = e.nodeCount();
        const std::string written = text(e);
        bounded("reading back", long(written.size()), [&] { MExpression back(written.c_str()); });
        const MExpression back(written.c_str());
        bounded("comparing", nodes + back.nodeCount(), [&] { MExpression::isEqual(e, back); });
        bounded("rationality", nodes, [&] { e.isRational(false); });
        bounded("printing", nodes, [&] {
            CString latex, ascii, description;
            e.toMathText(latex, 0, 0, 0, 0, 0, 0);
            e.toMathText(ascii, 1, 0, 0, 0, 0, 0);
            MExpression described(e);
            described.toDescriptionText(description, false, 0);
        });
        bounded("layout", nodes, [&] {
            MExpression laid(e);
            MDrawContext context;
            MIntPoint pen(0, 0);
            MLayoutBox box;
            laid.draw(box, context, pen, defaultMathFont(), false, false, false, true, false);
        });
        bounded("evaluation", nodes, [&] {
            double value = 0;
            for (int i = -3; i <= 3; ++i)
                e.evaluate(value, 'x', i * 0.7);
        });
        if (!withDerivative)
            return;
        MExpression derivative(e);
        bounded("derivative", nodes, [&] { derivative.differentiate('x', 0); });
        everyUse(derivative, false);
    }

    void everyMode() const
    {
        const MExpression parsed(m_input.c_str());
        bounded("parsing", long(m_input.size()), [&] { MExpression again(m_input.c_str()); });
        everyUse(parsed, true);
        for (int mode : kEveryMode) {
            MExpression e(parsed);
            bounded("transform", parsed.nodeCount(), [&] { e.transform(mode, nullptr); });
            everyUse(e, mode == 600 || mode == 601);
        }
    }

private:
    std::string m_input;
};

} // namespace

TEST(OperationWork, GeneratedExpressionsStayWithinTheirBudget)
{
    zvtest::ExpressionSource source(20261214);
    for (int i = 0; i < 8; ++i) {
        WorkCheck(source.next()).everyMode();
        WorkCheck(source.anyKind()).everyMode();
    }
}

// An operation's rewrites draw on the one budget it opens: once that is spent, each of them
// is refused, and the operation reports the failure as its own; the next operation has a
// budget of its own again.
TEST(OperationWork, RewritesInsideAnOperationShareItsBudget)
{
    const MExpression power("(x+1)^3");
    {
        const RewriteBudget operation = RewriteBudget::forOperation(power);
        ASSERT_TRUE(RewriteBudget::charge(RewriteBudget::allowanceFor(power.nodeCount()) - 1));
        MExpression inside(power);
        inside.transform(600, nullptr);
        EXPECT_EQ(inside.kind, MExpression::Illegal);
        MExpression derivative(power);
        EXPECT_EQ(derivative.differentiate('x', 0), 0);
        EXPECT_EQ(derivative.kind, MExpression::Illegal);
    }
    MExpression after(power);
    after.transform(600, nullptr);
    EXPECT_EQ(text(after), "xxx + 3xx + 3x + 1");
    MExpression derivative(power);
    EXPECT_EQ(derivative.differentiate('x', 0), 1);
    EXPECT_TRUE(MExpression::isEqual(derivative, MExpression("3(x+1)^2")));
}

} // namespace operation_work_test
