#include "core/CString.h"
#include "core/MDrawContext.h"
#include "core/MLayoutBox.h"
#include "core/MPoint.h"
#include "core/TextMeasure.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "graphs/MMathList.h"
#include "graphs/MPiecewiseFunction.h"
#include "graphs/MVerticalList.h"
#include "math/MBinaryRelation.h"
#include "math/MExpression.h"
#include "math/MMathObject.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

const char* const kJump = "piecewise [1] if [x < 0], [2] if [x >= 0]";
const char* const kJoint = "piecewise [x] if [x < 0], [x^2] if [x >= 0]";

MPiecewiseFunction* parsed(MPiecewiseFunction& f, const char* text)
{
    EXPECT_TRUE(f.parse(CString(text))) << text;
    return &f;
}

std::string str(const CString& s)
{
    return std::string(s.data(), size_t(s.GetLength()));
}

} // namespace

TEST(PiecewiseFunction, ReadsEachInputForm)
{
    struct Case
    {
        const char* text;
        // Input texts of the pieces and the kind of each condition's only item.
        std::vector<const char*> pieces;
        std::vector<int> conditionKinds;
    };
    const Case cases[] = {
        { kJoint, { "x", "x^2" }, { 308, 308 } },
        { "piecewise function [x] if [x < 0]", { "x" }, { 308 } },
        // Outer brackets, long prefix, blanks inside the expression brackets.
        { "[piecewise function [ x ] if [x < 0]]", { "x" }, { 308 } },
        { "  PiEcEwIsE   [x+1]   if   [x = 3]  ", { "x+1" }, { 208 } },
        // The trailing group without "if" is ignored.
        { "piecewise [1] if [x < 0], [2] if [x > 0], [0] otherwise", { "1", "2" }, { 308, 308 } },
        // No group before "if": the expression is the group after the condition.
        { "piecewise if [x < 0] [x - 1]", { "x-1" }, { 308 } },
        // A piece that follows the previous condition directly is stepped over.
        { "piecewise [x] if [x < 0][x^2] if [x > 0]", { "x" }, { 308 } },
    };
    for (const Case& c : cases) {
        MPiecewiseFunction f;
        ASSERT_TRUE(f.parse(CString(c.text))) << c.text;
        ASSERT_EQ(f.pieceCount(), int(c.pieces.size())) << c.text;
        for (int i = 0; i < f.pieceCount(); ++i) {
            EXPECT_TRUE(MExpression::isEqual(f.pieceAt(i), MExpression(c.pieces[i]))) << c.text << " piece " << i;
            ASSERT_EQ(f.conditionAt(i).count(), 1) << c.text;
            EXPECT_EQ(f.conditionAt(i).itemAt(0)->type(), c.conditionKinds[i]) << c.text << " piece " << i;
        }
    }
}

TEST(PiecewiseFunction, RefusesTextWithoutAPiece)
{
    for (const char* text : { "", "piecewise", "piecewise [x]", "piecewise if [x < 0]", "piecewise [x], [x < 0]",
             "function [x] if [x < 0]", "[x] if [x < 0]", "piecewise [x] if x < 0" }) {
        MPiecewiseFunction f;
        ASSERT_TRUE(f.parse(CString(kJoint)));
        EXPECT_FALSE(f.parse(CString(text))) << text;
        // A failed read leaves nothing of what was there before.
        EXPECT_EQ(f.pieceCount(), 0) << text;
    }
}

TEST(PiecewiseFunction, DescriptionTextReadsBack)
{
    MPiecewiseFunction f;
    parsed(f, "piecewise [x] if [x < 0]");
    CString description;
    f.toDescriptionText(description);
    EXPECT_EQ(str(description), "[piecewise function [ x ] if [x < 0]]");

    MPiecewiseFunction two;
    parsed(two, "piecewise [x^2 - 1] if [x <= -1], [3] if [x <> 2], [x/2] if [x = 2]");
    two.toDescriptionText(description);
    MPiecewiseFunction back;
    ASSERT_TRUE(back.parse(description)) << str(description);
    ASSERT_EQ(back.pieceCount(), 3);
    CString again;
    back.toDescriptionText(again);
    EXPECT_EQ(str(again), str(description));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(MExpression::isEqual(back.pieceAt(i), two.pieceAt(i))) << i;
}

TEST(PiecewiseFunction, WritesLatexAndAsciiMath)
{
    MPiecewiseFunction f;
    parsed(f, kJoint);
    CString latex, ascii, other;
    EXPECT_TRUE(f.canWriteText(0));
    EXPECT_TRUE(f.canWriteText(1));
    EXPECT_TRUE(f.canWriteText(2));
    f.toText(latex, 0);
    f.toText(ascii, 1);
    EXPECT_EQ(str(latex), "\\begin{cases}x,&x\\lt0\\\\x^2,&x\\ge0\\end{cases}");
    EXPECT_EQ(str(ascii), "{(xtext(,),xlt0),(x^2text(,),x>=0):}");

    // A condition with no math text blocks both notations; an empty function writes.
    MPiecewiseFunction unreadable;
    parsed(unreadable, "piecewise [7] if [x < 0], [8] if [[x < 0] or]");
    EXPECT_FALSE(unreadable.canWriteText(0));
    EXPECT_FALSE(unreadable.canWriteText(1));
    MPiecewiseFunction empty;
    EXPECT_TRUE(empty.canWriteText(0));
}

TEST(PiecewiseFunction, ValueAtTakesTheFirstPieceThatHolds)
{
    struct Case
    {
        const char* function;
        double at;
        std::optional<double> value;
    };
    const Case cases[] = {
        { kJoint, -2, -2 },
        { kJoint, 3, 9 },
        { kJoint, 0, 0 },
        { kJump, 0, 2 },
        { kJump, -0.5, 1 },
        { "piecewise [x^2] if [x = 2]", 2, 4 },
        { "piecewise [x^2] if [x = 2]", 3, std::nullopt },
        { "piecewise [(x^2 - 1)/(x - 1)] if [x <> 1]", 3, 4 },
        { "piecewise [(x^2 - 1)/(x - 1)] if [x <> 1]", 1, std::nullopt },
        // The value on the left of the relation.
        { "piecewise [x + 1] if [2 < x]", 5, 6 },
        { "piecewise [x + 1] if [2 < x]", 1, std::nullopt },
        // Overlapping conditions: the first piece wins.
        { "piecewise [10] if [x > 0], [20] if [x > 1]", 5, 10 },
        // Conditions of other kinds (an expression, unreadable math) are kept but never hold.
        { "piecewise [7] if [x]", -1, std::nullopt },
        { "piecewise [7] if [[x < 0] or]", -1, std::nullopt },
    };
    const MExpression x("x");
    for (const Case& c : cases) {
        MPiecewiseFunction f;
        parsed(f, c.function);
        MExpression out;
        const bool found = f.valueAt(MExpression(c.at), x, out);
        ASSERT_EQ(found, c.value.has_value()) << c.function << " at " << c.at;
        if (!found)
            continue;
        double v = 0;
        ASSERT_TRUE(out.evaluate(v, 0, 0)) << c.function;
        EXPECT_NEAR(v, *c.value, 1e-9) << c.function << " at " << c.at;
    }
}

TEST(PiecewiseFunction, ContinuityAtJointsAndJumps)
{
    struct Case
    {
        const char* function;
        double at;
        bool continuous;
    };
    const Case cases[] = {
        { kJoint, 0, true },
        { kJoint, 2, true },
        { kJump, 0, false },
        { kJump, 3, true },
        // A single point: no value beside it.
        { "piecewise [x^2] if [x = 2]", 2, false },
        { "piecewise [(x^2 - 1)/(x - 1)] if [x <> 1]", 1, false },
    };
    const MExpression x("x");
    for (const Case& c : cases) {
        MPiecewiseFunction f;
        parsed(f, c.function);
        EXPECT_EQ(f.isContinuousAt(MExpression(c.at), x), c.continuous) << c.function << " at " << c.at;
    }
}
