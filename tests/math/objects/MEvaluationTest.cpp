/*
 * Exercises MEvaluation, an expression paired with a value to take it at (kind 1) or with a lower
 * and an optional upper limit (kind 2). Objects are built from keyword text or directly from
 * expressions, then followed through text output, numeric evaluation, comparison, layout and the
 * stored record. Text that can't be read gives an incomplete object instead of an error, and since
 * an incomplete object equals anything, completeness has to be checked before an equality result
 * means something. Layout tests draw into a recording sink and compare the measured box with the
 * painted calls.
 */
#include "math/objects/MEvaluation.h"

#include "core/model/CArchive.h"
#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/drawing/MathFonts.h"
#include "core/drawing/TextMeasure.h"
#include "graphs/MMathList.h"
#include "math/objects/MBinaryRelation.h"
#include "math/tree/MExpression.h"
#include "math/objects/MFancyText.h"
#include "math/objects/MMathObject.h"
#include "tests/core/RecordingPaintSink.h"
#include "tests/math/ArchiveHelpers.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace mevaluation_test {

namespace {

MExpression e(const char* text)
{
    return MExpression(text);
}

// Goes through the text constructor, so text that can't be read gives an incomplete object for the
// caller to test, not an exception.
MEvaluation keyword(const char* text)
{
    return MEvaluation(CString(text));
}

struct Context
{
    Context()
    {
        context.setTwipsMapping(0, 1.0);
        context.setPaintSink(&sink);
    }
    MDrawContext context;
    RecordingPaintSink sink;
};

} // namespace

TEST(MEvaluation, IncompleteObjectsGiveTheEmptyAnswers)
{
    MEvaluation empty;
    EXPECT_FALSE(empty.isComplete());
    EXPECT_STREQ(empty.toInputText().data(), "Invalid Evaluation");
    EXPECT_STREQ(empty.toDescriptionText().data(), "[Invalid Evaluation]");
    EXPECT_EQ(empty.hash(), 0u);
    EXPECT_TRUE(empty.subItems().isEmpty());
    EXPECT_FALSE(empty.canWriteText(0));
    EXPECT_STREQ(empty.text(0).data(), "");
    EXPECT_FALSE(empty.canEvaluate());
    // Incomplete objects compare equal to anything.
    EXPECT_TRUE(empty == MEvaluation(e("x"), e("2"), 1));

    Context c;
    QFont font = defaultMathFont();
    // MFancyText keeps a size as pixels divided by 20, so 300 becomes a whole 15 points and the
    // expected run measures in the same size as the font passed to draw.
    font.setPixelSize(300);
    MIntPoint pen(0, 0);
    const MLayoutBox box = empty.draw(c.context, pen, font, false);
    MFancyText expected(CString("Invalid Evaluation"), font);
    EXPECT_EQ(box, expected.measure());
    EXPECT_EQ(pen.x, box.width());
    ASSERT_FALSE(c.sink.calls.empty());
    EXPECT_EQ(c.sink.calls.back().text, QStringLiteral("Invalid Evaluation"));
    EXPECT_EQ(c.sink.calls.back().pen.color(), QColor(255, 0, 0));

    // An unknown kind is incomplete too.
    MEvaluation odd(e("x"), e("1"), 3);
    EXPECT_FALSE(odd.isComplete());
    EXPECT_STREQ(odd.toInputText().data(), "Invalid Evaluation");
}

TEST(MEvaluation, KeywordForm)
{
    // The rejected rows show the grammar: the keyword has to come first, "at" and "from" exclude
    // each other, and "to" needs a "from". Their kind and upper columns are fillers, as the loop
    // moves on before reading them.
    const struct
    {
        const char* text;
        bool complete;
        int kind;
        bool upper;
    } cases[] = {
        { "eval [ x^2+1 ] at [x = 2]", true, 1, false },
        { "eval [ x^2+1 ] at [[x = 2]]", true, 1, false },
        { "[eval [ x^2 ] from [0] to [3]]", true, 2, true },
        { "  Evaluate [x] at [x=1] ", true, 1, false },
        { "eval [x^3] from [1]", true, 2, false },
        { "find eval [x] at [1]", false, 1, false },
        { "eval [x] at [1] from [0]", false, 1, false },
        { "eval [x] to [3]", false, 1, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const MEvaluation bar = keyword(c.text);
        ASSERT_EQ(bar.isComplete(), c.complete);
        if (!c.complete)
            continue;
        EXPECT_EQ(bar.kind(), c.kind);
        EXPECT_EQ(bar.toList() != nullptr, c.upper);
        // The input text reads back to the same object.
        const MEvaluation again(bar.toInputText());
        // Has to stop the test here: an incomplete object equals anything, so the equality check
        // below would pass for text that didn't read back.
        ASSERT_TRUE(again.isComplete()) << bar.toInputText().data();
        EXPECT_TRUE(again == bar);
        EXPECT_EQ(again.hash(), bar.hash());
    }
    // The limits are math lists read from markup: plain text unless bracketed.
    EXPECT_EQ(keyword("eval [ x^2+1 ] at [x = 2]").fromList()->singleEquation(), nullptr);
    // The outer brackets delimit the limit and the inner pair marks its content as math, so [[x =
    // 2]] holds an equation where [x = 2] holds plain words.
    const MEvaluation atTwo = keyword("eval [ x^2+1 ] at [[x = 2]]");
    EXPECT_TRUE(MExpression::isEqual(*atTwo.expression(), e("x^2+1")));
    ASSERT_NE(atTwo.fromList()->singleEquation(), nullptr);
}

TEST(MEvaluation, TextForms)
{
    // Notation 0 writes LaTeX and notation 1 a plain one-line form. A flat value such as x = 2 can
    // be written in both.
    const MEvaluation atTwo = keyword("eval [ x^2+1 ] at [[x = 2]]");
    ASSERT_TRUE(atTwo.isValueFlat());
    EXPECT_TRUE(atTwo.canWriteText(0));
    EXPECT_TRUE(atTwo.canWriteText(1));
    // The sum is bracketed (stretched in LaTeX, as it is taller than a line); the flat value
    // keeps plain parentheses.
    EXPECT_STREQ(atTwo.text(0).data(), "\\left(x^2+1\\right)(x=2)");
    EXPECT_STREQ(atTwo.text(1).data(), "(x^2+1)(x=2)");
    EXPECT_STREQ(atTwo.toInputText().data(), "[eval [((x) ^ 2) + 1] at [[x = 2]]]");

    const MEvaluation power(e("x^2"), e("1/2"), 1);
    EXPECT_FALSE(power.isValueFlat());
    EXPECT_STREQ(power.text(0).data(), "x^2\\left(\\frac12\\right)");
    EXPECT_STREQ(power.toDescriptionText().data(), "eval((x) ^ 2, 1 / 2)");

    // Two limits need the evaluation bar with stacked limits, which notation 1 can't write:
    // canWriteText is false and the text is empty rather than partial.
    const MEvaluation between(e("x^2"), e("0"), e("3"));
    EXPECT_FALSE(between.canWriteText(1));
    EXPECT_STREQ(between.text(1).data(), "");
    EXPECT_TRUE(between.canWriteText(0));
    EXPECT_STREQ(between.text(0).data(), "\\left.x^2\\right|_0^3");
    // A sum gets parentheses in front of the bar. Limits of more than one character are braced, as
    // in _{-1}^{10}, where the single digits above stand bare as _0^3.
    EXPECT_STREQ(MEvaluation(e("x+1"), e("-1"), e("10")).text(0).data(), "\\left.(x+1)\\right|_{-1}^{10}");
    EXPECT_STREQ(between.toDescriptionText().data(), "eval((x) ^ 2, 0, 3)");
    EXPECT_EQ(between.subItems().size(), 3);
}

TEST(MEvaluation, EvaluatesBetweenLimits)
{
    MExpression out;
    ASSERT_TRUE(MEvaluation(e("5"), e("0"), e("3")).evaluateInto(out));
    EXPECT_TRUE(MExpression::isIdentical(out, MExpression(0)));

    double value = 0;
    // Upper minus lower: 3^2 - 1^2 = 9 - 1 = 8. The next case uses t, so the variable is taken
    // from the expression: 2^3 - 0^3 = 8.
    ASSERT_TRUE(MEvaluation(e("x^2"), e("1"), e("3")).evaluate(value, 0, 0));
    EXPECT_DOUBLE_EQ(value, 8);
    ASSERT_TRUE(MEvaluation(e("t^3"), e("0"), e("2")).evaluate(value, 0, 0));
    EXPECT_DOUBLE_EQ(value, 8);

    // Limits written as equations supply the variable along with its bounds: 2^2 - 1^2 = 3.
    const MEvaluation bounds = keyword("eval [x^2] from [[x = 1]] to [[x = 2]]");
    ASSERT_TRUE(bounds.canEvaluate());
    ASSERT_TRUE(bounds.evaluate(value, 0, 0));
    EXPECT_DOUBLE_EQ(value, 3);

    // Bounds must be single variables; an upper limit is needed; kind 1 never evaluates.
    EXPECT_FALSE(keyword("eval [x^2] from [[2x = 1]] to [[x = 2]]").canEvaluate());
    EXPECT_FALSE(keyword("eval [x^2] from [[x = 1]]").canEvaluate());
    EXPECT_FALSE(MEvaluation(e("x^2"), e("1"), 1).evaluateInto(out));

    MExpression variable, bound;
    MMathList equation(MMathObject(MEquation(e("y"), e("4"))));
    ASSERT_TRUE(MEvaluation::extractBound(&equation, variable, bound));
    EXPECT_TRUE(MExpression::isEqual(variable, e("y")));
    EXPECT_TRUE(MExpression::isEqual(bound, e("4")));
    EXPECT_FALSE(MEvaluation::extractBound(nullptr, variable, bound));
}

TEST(MEvaluation, EqualityAndHash)
{
    const MEvaluation a(e("x^2"), e("0"), e("3"));
    // x*x and x^2 differ as written, so equality has to compare what the expressions mean, not
    // their trees.
    const MEvaluation b(e("x*x"), e("0"), e("3"));
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == MEvaluation(e("x^2"), e("0"), e("4")));
    EXPECT_FALSE(a == MEvaluation(e("x^2"), e("0"), 2));
    // Pins the weights: expression hash plus 30000 times the lower list's and 200 times the upper
    // list's. The unsigned factors let the sum wrap instead of overflowing, and an absent upper
    // list adds nothing, as the next check shows.
    EXPECT_EQ(a.hash(), MExpression::hash(e("x^2")) + a.fromList()->hash() * 30000u + a.toList()->hash() * 200u);
    const MEvaluation one(e("x^2"), e("0"), 1);
    EXPECT_EQ(one.hash(), MExpression::hash(e("x^2")) + one.fromList()->hash() * 30000u);

    MEvaluation copy;
    copy = a;
    EXPECT_TRUE(copy == a);
    // The equality above would also hold for an incomplete copy; the matching hash shows that the
    // contents came across.
    EXPECT_EQ(copy.hash(), a.hash());
    copy = MEvaluation();
    EXPECT_FALSE(copy.isComplete());

    double m = 0;
    EXPECT_TRUE(MEvaluation(e("x^2"), e("-7"), e("3")).largestMagnitude(m));
    EXPECT_DOUBLE_EQ(m, 7);
    EXPECT_TRUE(a.containsKind(MExpression::Power));
    EXPECT_FALSE(a.containsKind(MExpression::Root));
}

TEST(MEvaluation, LayoutAtAValue)
{
    Context c;
    MEvaluation bar = keyword("eval [ x^2+1 ] at [[x = 2]]");
    MIntPoint pen(200, 100);
    const MLayoutBox measured = bar.draw(c.context, pen, defaultMathFont(), true);
    EXPECT_EQ(pen, MIntPoint(200, 100));
    EXPECT_TRUE(c.sink.calls.empty());
    const MLayoutBox drawn = bar.draw(c.context, pen, defaultMathFont(), false);
    EXPECT_EQ(drawn, measured);
    EXPECT_EQ(pen.x, 200 + measured.width());

    // The expression in parentheses, then the value in parentheses.
    MExpression sum = e("x^2+1");
    MLayoutBox expressionBox;
    MIntPoint origin(0, 0);
    sum.draw(expressionBox, c.context, origin, defaultMathFont(), true, false, false, true, false);
    EXPECT_GT(measured.width(), expressionBox.width());
}

TEST(MEvaluation, LayoutFromToPlacesLimitsAndBar)
{
    Context c;
    MEvaluation bar(e("x^2"), e("0"), e("3"));
    // Kind 2 without an upper limit, to separate what the upper limit adds: more height above the
    // baseline but no change in descent.
    MEvaluation lowerOnly(e("x^2"), e("0"), 2);
    const QFont& font = defaultMathFont();

    MIntPoint pen(0, 0);
    const MLayoutBox box = bar.draw(c.context, pen, font, true);
    const MLayoutBox lowerBox = lowerOnly.draw(c.context, pen, font, true);
    EXPECT_EQ(pen, MIntPoint(0, 0));
    EXPECT_GT(box.height(), lowerBox.height());
    EXPECT_EQ(box.descent(), lowerBox.descent());

    // The limits are set at 13/20 of the font size.
    MMathList smallZero(MMathObject(e("0")));
    // 240 * 13 / 20 runs left to right and gives 156; with 13 / 20 grouped first, integer division
    // would give 0.
    smallZero.setTextSize(240 * 13 / 20);
    MLayoutBox lower;
    MIntPoint scratch(0, 0);
    smallZero.layout(&lower, &c.context, &scratch, 1);

    MExpression square = e("x^2");
    MLayoutBox expressionBox;
    square.draw(expressionBox, c.context, scratch, font, false, false, false, true, false);
    const int space = measureSpaceWidth(c.context, font);
    const int line = thinLineWidth(font);
    MIntPoint xPen(0, 0);
    const int a = layoutText(c.context, font, QStringLiteral("x"), xPen, true).ascent() / 20;
    // Left to right: expression, space, bar, space, limit. Below, the limit's height less a is
    // added to the expression's descent; above, the box loses a from the expression's ascent.
    EXPECT_EQ(lowerBox.width(), expressionBox.width() + 2 * space + line + lower.width());
    EXPECT_EQ(lowerBox.descent(), expressionBox.descent() + lower.height() - a);
    EXPECT_EQ(lowerBox.height(), lowerBox.descent() + expressionBox.ascent() - a);

    // Without an upper limit the bar stops half a space below the expression's top less a.
    MIntPoint at(500, 1000);
    lowerOnly.draw(c.context, at, font, false);
    EXPECT_EQ(at.x, 500 + lowerBox.width());
    const auto barCall = std::find_if(c.sink.calls.begin(), c.sink.calls.end(),
        [](const RecordingPaintSink::Call& call) { return call.kind == RecordingPaintSink::Call::Line; });
    ASSERT_NE(barCall, c.sink.calls.end());
    // y grows upward here, so the top is the end point with the larger y. The test relies on the
    // bar being the first line call recorded.
    const QPointF top = barCall->points[0].y() > barCall->points[1].y() ? barCall->points[0] : barCall->points[1];
    EXPECT_EQ(top.x(), 500 + expressionBox.width() + space + line / 2);
    EXPECT_EQ(top.y(), 1000 + expressionBox.ascent() - a - space / 2);
    EXPECT_EQ(barCall->pen.widthF(), penForFont(c.context, font).widthF());
}

TEST(MEvaluation, StoredForm)
{
    MEvaluation atTwo(e("x^2"), e("2"), 1);
    MMathList value(MMathObject(e("2")));
    // Version 1, a completeness flag, the kind, the expression, the lower list, then a flag for an
    // upper list: 0 when there is none, 1 when its record follows.
    const QByteArray golden
        = zvtest::Bytes().i32(1).i32(1).i32(1).raw(zvtest::storeBytes(e("x^2"))).raw(zvtest::serializedBytes(value)).i32(0);
    EXPECT_EQ(zvtest::toHex(zvtest::serializedBytes(atTwo)), zvtest::toHex(golden));

    MEvaluation back;
    zvtest::loadSerialized(golden, back);
    ASSERT_TRUE(back.isComplete());
    EXPECT_EQ(back.toList(), nullptr);
    EXPECT_TRUE(back == atTwo);
    EXPECT_EQ(back.hash(), atTwo.hash());
    EXPECT_STREQ(back.text(0).data(), atTwo.text(0).data());
    EXPECT_STREQ(back.toInputText().data(), atTwo.toInputText().data());

    MEvaluation between(e("x"), e("0"), e("1"));
    MMathList zero(MMathObject(e("0"))), one(MMathObject(e("1")));
    // The upper list's item refers back to the class record the lower list's item wrote.
    QByteArray upper = zvtest::serializedBytes(one);
    const QByteArray classRecord = zvtest::Bytes().hex("FF FF 01 00 0B 00").raw("MMathObject");
    // QByteArray::replace does nothing when the pattern isn't found, so its presence is asserted
    // before the bytes are rewritten.
    ASSERT_TRUE(upper.contains(classRecord));
    // Stored by itself, the list writes the class record in full. Within the evaluation both lists
    // share one archive, so the full record shrinks to a short reference.
    upper.replace(classRecord, zvtest::Bytes().hex("01 80").bytes());
    const QByteArray goldenBetween
        = zvtest::Bytes().i32(1).i32(1).i32(2).raw(zvtest::storeBytes(e("x"))).raw(zvtest::serializedBytes(zero)).i32(1).raw(upper);
    EXPECT_EQ(zvtest::toHex(zvtest::serializedBytes(between)), zvtest::toHex(goldenBetween));
    zvtest::loadSerialized(goldenBetween, back);
    ASSERT_NE(back.toList(), nullptr);
    EXPECT_TRUE(back == between);

    MEvaluation empty;
    EXPECT_EQ(zvtest::toHex(zvtest::serializedBytes(empty)), zvtest::toHex(zvtest::Bytes().i32(1).i32(0)));
    zvtest::loadSerialized(zvtest::Bytes().i32(1).i32(0), back);
    EXPECT_FALSE(back.isComplete());

    EXPECT_THROW(zvtest::loadSerialized(zvtest::Bytes().i32(2).i32(0), back), MLoadingFutureVersionException);
    // A record cut inside the expression leaves an empty object, never a half-read one.
    MEvaluation cut(atTwo);
    // 12 bytes cover the three leading 32-bit fields and 10 more end within the expression. The
    // target starts out complete, so the check also shows that its old contents are dropped.
    EXPECT_THROW(zvtest::loadSerialized(golden.left(12 + 10), cut), MArchiveException);
    EXPECT_FALSE(cut.isComplete());
}

} // namespace mevaluation_test
