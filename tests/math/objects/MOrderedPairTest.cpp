/*
 * Checks pairs and n-tuples of math expressions by building them from short texts and comparing
 * their written forms, hashes, layout boxes and archive bytes with fixed expectations. The small
 * builders parse each coordinate, so a case can be read as plain math. Expected archive bytes are
 * put together from the expression's own stored form, and loading them back must give an equal
 * object. Tests that use random changes set the seed first and then check bounds that hold on
 * every round, not exact outcomes. The layout tests compare a measuring pass with a drawing pass
 * and with boxes built separately.
 */
#include "math/objects/MOrderedPair.h"

#include "core/model/CArchive.h"
#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/drawing/MPoint.h"
#include "core/drawing/MathFonts.h"
#include "core/util/RandomHelpers.h"
#include "core/drawing/StretchedDelimiters.h"
#include "core/drawing/TextMeasure.h"
#include "tests/math/ArchiveHelpers.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace mordered_pair_test {

namespace {

MExpression e(const char* text)
{
    return MExpression(text);
}

MOrderedPair pair(const char* x, const char* y)
{
    return MOrderedPair(e(x), e(y));
}

MOrderedNTuple triple(const char* a, const char* b, const char* c)
{
    return MOrderedNTuple(e(a), e(b), e(c));
}

// Takes the bytes from the expression's own store routine, so the expected records below pin down
// only what surrounds the expressions: version, count and order. A change in how expressions are
// stored does not break them.
QByteArray exprBytes(const char* text)
{
    return zvtest::storeBytes(e(text));
}

} // namespace

TEST(MOrderedPair, TextForms)
{
    // The argument of text() picks the form: 0 gives LaTeX and 1 the plain form. Both omit the
    // space after the comma that the input and description texts have.
    struct Case
    {
        MOrderedPair pair;
        const char* latex;
        const char* ascii;
        const char* input;
        const char* description;
    };
    const Case cases[] = {
        { pair("1", "3"), "(1,3)", "(1,3)", "(1, 3)", "[(1, 3)]" },
        // A stacked fraction is taller than a line: LaTeX stretches the parentheses.
        { pair("1/2", "3"), "\\left(\\frac12,3\\right)", "(1/2,3)", "(1 / 2, 3)", "[(1 / 2, 3)]" },
        { pair("-x", "y+1"), "(-x,y+1)", "(-x,y+1)", "(-x, y + 1)", "[(-x, y + 1)]" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_TRUE(c.pair.canWriteText(0));
        EXPECT_STREQ(c.pair.text(0).data(), c.latex);
        EXPECT_STREQ(c.pair.text(1).data(), c.ascii);
        EXPECT_STREQ(c.pair.toInputText().data(), c.input);
        EXPECT_STREQ(c.pair.toDescriptionText().data(), c.description);
    }
    EXPECT_STREQ(pair("1", "3").delimitedText(0).data(), "\\((1,3)\\)");
    EXPECT_EQ(pair("1", "3").subItems().size(), 2);
}

TEST(MOrderedPair, EqualityHashAndQueries)
{
    EXPECT_EQ(pair("1", "2"), pair("1", "2"));
    // Equality looks past the written order of a sum, but the order of the two coordinates counts.
    EXPECT_EQ(pair("x+1", "2"), pair("1+x", "2"));
    EXPECT_NE(pair("1", "2"), pair("2", "1"));
    EXPECT_NE(pair("1", "2").hash(), pair("2", "1").hash());
    // The factor 5 on the first coordinate makes the hash depend on order. If the coordinate
    // hashes were 1 and 2, the pair would give 1 * 5 + 2 = 7 and the swapped pair 2 * 5 + 1 = 11.
    EXPECT_EQ(pair("1", "2").hash(), MExpression::hash(e("1")) * 5u + MExpression::hash(e("2")));

    double m = 0;
    // Magnitude ignores the sign, so -7 wins over 3 and m becomes 7.
    EXPECT_TRUE(pair("-7", "3").largestMagnitude(m));
    EXPECT_DOUBLE_EQ(m, 7);
    MOrderedPair bad(e("1"), MExpression());
    bad.y.clear(); // kind -99
    EXPECT_TRUE(bad.isInvalid());
    EXPECT_FALSE(pair("1", "2").isInvalid());
    EXPECT_TRUE(pair("1", "x^2").containsKind(MExpression::Power));
    EXPECT_FALSE(pair("1", "2").containsKind(MExpression::Power));

    const MOrderedPair distinct[] = { pair("1", "2"), pair("2", "1"), pair("3", "3") };
    // The last entry evaluates to (1, 2) and so repeats the first, which means duplicates are
    // found by value and not by spelling. The swapped pair (2, 1) does not count as a repeat.
    const MOrderedPair repeated[] = { pair("1", "2"), pair("2", "1"), pair("2/2", "4/2") };
    EXPECT_FALSE(MOrderedPair::hasDuplicates(distinct, 3));
    EXPECT_TRUE(MOrderedPair::hasDuplicates(repeated, 3));

    EXPECT_EQ(MOrderedPair(MPoint(2.5, -1)), MOrderedPair(e("2.5"), e("-1")));
}

TEST(MOrderedPair, LocationNames)
{
    // The axis is named after where the point lies, so a zero x gives the y-axis. The origin
    // satisfies both axis conditions and still gets its own name. A coordinate without a numeric
    // value, such as x, yields an empty name.
    const struct
    {
        const char* x;
        const char* y;
        const char* name;
    } cases[] = {
        { "0", "0", "origin" },
        { "0", "5", "y-axis" },
        { "5", "0", "x-axis" },
        { "1", "1", "I" },
        { "-1", "1", "II" },
        { "-1", "-1", "III" },
        { "1", "-2", "IV" },
        { "x", "1", "" },
    };
    for (const auto& c : cases)
        EXPECT_STREQ(pair(c.x, c.y).locationName().data(), c.name) << c.x << ", " << c.y;
}

TEST(MOrderedPair, RandomNearbyAlwaysMovesOnTheStepGrid)
{
    // A fixed seed repeats the same sequence on each run, so a failing round can be reproduced.
    zvSrand(7);
    const MOrderedPair p = pair("2", "-3");
    for (int round = 0; round < 50; ++round) {
        MOrderedPair q;
        // With step 1/2 around (2, -3), x may become 1.5, 2 or 2.5 and y may become -3.5, -3 or
        // -2.5. One coordinate may stay put, but not both, because the result has to differ from
        // p.
        p.randomNearby(q, 0, e("1/2"));
        ASSERT_NE(q, p);
        double qx = 0, qy = 0;
        ASSERT_TRUE(q.x.evaluate(qx, 0, 0) && q.y.evaluate(qy, 0, 0));
        // Distance 0 still gives n = 1: one half-step at most in each coordinate.
        EXPECT_LE(std::abs(qx - 2), 0.5);
        EXPECT_LE(std::abs(qy + 3), 0.5);
        EXPECT_TRUE(qx == 2 || qx == 1.5 || qx == 2.5);
    }
}

TEST(MOrderedPair, RandomVariantChangesThePair)
{
    zvSrand(11);
    for (int round = 0; round < 50; ++round) {
        MOrderedPair origin;
        // The argument 3 bounds the shift: starting from zero, each coordinate must end within -3
        // to 3.
        origin.randomVariant(3);
        // (0, 0) can be neither swapped nor negated; only a nonzero shift changes it.
        EXPECT_NE(origin, MOrderedPair());
        double vx = 0, vy = 0;
        ASSERT_TRUE(origin.x.evaluate(vx, 0, 0) && origin.y.evaluate(vy, 0, 0));
        EXPECT_LE(std::abs(vx), 3);
        EXPECT_LE(std::abs(vy), 3);
    }
}

TEST(MOrderedPair, LayoutStretchesParenthesesAroundTheInside)
{
    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    MOrderedPair flat = pair("1", "3");
    MOrderedPair tall = pair("1/2", "3");

    MIntPoint pen(100, 200);
    MLayoutBox measured;
    // A last argument of 1 only measures: the box is filled in and the pen stays where it was.
    flat.layout(&measured, &context, &pen, 1);
    EXPECT_EQ(pen, MIntPoint(100, 200));

    MLayoutBox drawn;
    // A last argument of 0 draws and moves the pen right by the box width. Both passes must report
    // the same box, or space reserved from a measurement would not fit what is drawn.
    flat.layout(&drawn, &context, &pen, 0);
    EXPECT_EQ(drawn, measured);
    EXPECT_EQ(pen.x, 100 + measured.width());

    MLayoutBox tallBox = tall.measure();
    EXPECT_GT(tallBox.height(), measured.height());
    EXPECT_GT(tallBox.descent(), measured.descent());

    // The box is the two parentheses around x, ", " and y.
    MIntPoint origin(0, 0);
    MLayoutBox inner;
    MExpression one = e("1"), three = e("3");
    one.draw(inner, context, origin, defaultMathFont(), false, false, false, true, false);
    MLayoutBox threeBox;
    three.draw(threeBox, context, origin, defaultMathFont(), false, false, false, true, false);
    const MLayoutBox open = layoutParenthesis(context, origin, defaultMathFont(), inner, true, true);
    // The comparison is strict because the sum on the right leaves out the ", " between the
    // coordinates, which also takes up width. The opening parenthesis is counted twice to stand
    // for the closing one.
    EXPECT_GT(measured.width(), inner.width() + threeBox.width() + 2 * open.width());
}

TEST(MOrderedPair, StoredForm)
{
    MOrderedPair p = pair("x+1", "-2");
    // The record is the version number 1 in four bytes, then x, then y. A record with version 2
    // must be refused as coming from a future version, and one cut after x must fail as an archive
    // error.
    const QByteArray golden = zvtest::Bytes().i32(1).raw(exprBytes("x+1")).raw(exprBytes("-2"));
    EXPECT_EQ(zvtest::toHex(zvtest::serializedBytes(p)), zvtest::toHex(golden));

    MOrderedPair back;
    zvtest::loadSerialized(golden, back);
    EXPECT_EQ(back, p);
    EXPECT_STREQ(back.toInputText().data(), "(x + 1, -2)");

    MOrderedPair future;
    EXPECT_THROW(
        zvtest::loadSerialized(zvtest::Bytes().i32(2).raw(exprBytes("1")).raw(exprBytes("1")), future), MLoadingFutureVersionException);
    // The second coordinate is missing.
    EXPECT_THROW(zvtest::loadSerialized(golden.left(4 + exprBytes("x+1").size()), back), MArchiveException);

    // Creates the object through its runtime class, as a caller without the static type would. The
    // new pair must start as (0, 0). The caller owns the result, hence the smart pointer.
    std::unique_ptr<CObject> made(MOrderedPair::classMOrderedPair.CreateObject());
    ASSERT_TRUE(dynamic_cast<MOrderedPair*>(made.get()));
    EXPECT_EQ(*static_cast<MOrderedPair*>(made.get()), pair("0", "0"));
}

TEST(MOrderedNTuple, EmptyTuple)
{
    MOrderedNTuple empty;
    EXPECT_EQ(empty.count(), 0);
    EXPECT_STREQ(empty.toInputText().data(), "(Empty n-tuple)");
    EXPECT_STREQ(empty.toDescriptionText().data(), "[(Empty n-tuple)]");
    EXPECT_EQ(empty.hash(), 0u);
    EXPECT_FALSE(empty.canWriteText(0));
    EXPECT_FALSE(empty.canWriteText(1));
    double m = 42;
    EXPECT_FALSE(empty.largestMagnitude(m));
    EXPECT_EQ(empty, MOrderedNTuple());

    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    // Two pens are used so that both boxes are measured from the same starting point. The drawn
    // placeholder is spelled with capitals, unlike the one in the input text.
    MIntPoint p(0, 0), q(0, 0);
    MLayoutBox box;
    empty.layout(&box, &context, &p, 1);
    EXPECT_EQ(box, layoutText(context, defaultMathFont(), QStringLiteral("(Empty N-Tuple)"), q, true));
}

TEST(MOrderedNTuple, EntriesTextsAndHash)
{
    MOrderedNTuple t = triple("1", "x/2", "3");
    EXPECT_STREQ(t.text(0).data(), "\\left(1,\\frac x2,3\\right)");
    EXPECT_STREQ(t.text(1).data(), "(1,x/2,3)");
    EXPECT_STREQ(t.toInputText().data(), "(1, x / 2, 3)");
    EXPECT_STREQ(t.toDescriptionText().data(), "[(1, x / 2, 3)]");
    EXPECT_EQ(t.subItems().size(), 3);
    EXPECT_STREQ(triple("1", "2", "3").text(0).data(), "(1,2,3)");

    EXPECT_EQ(t, triple("1", "x/2", "3"));
    EXPECT_NE(triple("1", "2", "3"), triple("3", "2", "1"));
    EXPECT_NE(triple("1", "2", "3").hash(), triple("3", "2", "1").hash());
    const quint32 h1 = MExpression::hash(e("1")), h2 = MExpression::hash(e("2")), h3 = MExpression::hash(e("3"));
    // Starts from the first entry's hash and then takes the next hash minus three times the
    // running value, wrapping as unsigned. With entry hashes 1, 2, 3 the steps are 1, -1, 6; in
    // reverse order they are 3, -7, 22, so order matters.
    quint32 expected = h1;
    expected = h2 - 3u * expected;
    expected = h3 - 3u * expected;
    EXPECT_EQ(triple("1", "2", "3").hash(), expected);

    double m = 0;
    EXPECT_TRUE(triple("1", "-9", "3").largestMagnitude(m));
    EXPECT_DOUBLE_EQ(m, 9);

    // Valid indexes run from 0 to count - 1. Anything outside returns 0 and does not grow the
    // tuple.
    EXPECT_EQ(t.setElement(3, e("7")), 0);
    EXPECT_EQ(t.setElement(-1, e("7")), 0);
    EXPECT_EQ(t.setElement(2, e("7")), 1);
    EXPECT_TRUE(MExpression::isEqual(*t.element(2), e("7")));

    MOrderedPair untouched = pair("5", "6");
    // Conversion needs exactly two entries. With three it returns 0 and leaves the target as it
    // was.
    EXPECT_EQ(t.toOrderedPair(untouched), 0);
    EXPECT_EQ(untouched, pair("5", "6"));
    MOrderedNTuple two;
    // Only entry 0 is filled in after the resize, so the converted pair (4, 0) also shows that a
    // new entry starts as zero.
    two.resize(2);
    two.setElement(0, e("4"));
    EXPECT_EQ(two.toOrderedPair(untouched), 1);
    EXPECT_EQ(untouched, pair("4", "0"));

    // Building a triple from its own entries keeps their values.
    t.setTriple(*t.element(2), *t.element(0), *t.element(1));
    // Before the call t was (1, x/2, 7), and the arguments refer to its own slots. Storing them
    // one at a time without copying first would overwrite slot 0 with 7 before it was read, giving
    // (7, 7, 7).
    EXPECT_EQ(t, triple("7", "1", "x/2"));
}

TEST(MOrderedNTuple, StoredForm)
{
    MOrderedNTuple t = triple("1", "x", "2");
    // Unlike a pair, a tuple stores its entry count after the version, so the entries begin at
    // byte 8.
    const QByteArray golden = zvtest::Bytes().i32(1).i32(3).raw(exprBytes("1")).raw(exprBytes("x")).raw(exprBytes("2"));
    EXPECT_EQ(zvtest::toHex(zvtest::serializedBytes(t)), zvtest::toHex(golden));

    MOrderedNTuple back;
    zvtest::loadSerialized(golden, back);
    EXPECT_EQ(back, t);

    MOrderedNTuple empty;
    EXPECT_EQ(zvtest::toHex(zvtest::serializedBytes(empty)), zvtest::toHex(zvtest::Bytes().i32(1).i32(0)));

    MOrderedNTuple future;
    EXPECT_THROW(zvtest::loadSerialized(zvtest::Bytes().i32(2).i32(0), future), MLoadingFutureVersionException);

    // Counts that cannot be right are refused before anything is allocated.
    for (qint32 count : { -1, 4, 1 << 30 }) {
        MOrderedNTuple corrupt;
        // The data holds three entries whatever the count says: -1 is negative, 4 is one more than
        // present, and 1 << 30 would ask for over a billion entries.
        QByteArray bytes
            = zvtest::Bytes().i32(1).i32(count).raw(exprBytes("1")).raw(exprBytes("x")).raw(exprBytes("2"));
        EXPECT_THROW(zvtest::loadSerialized(bytes, corrupt), MArchiveException) << count;
    }
    MOrderedNTuple cut;
    // Keeps the eight header bytes and one entry while the count still promises three, so reading
    // must stop with an archive error.
    EXPECT_THROW(zvtest::loadSerialized(golden.left(8 + exprBytes("1").size()), cut), MArchiveException);
}

} // namespace mordered_pair_test
