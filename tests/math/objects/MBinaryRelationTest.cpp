/*
 * Checks equations, approximations and inequalities: two expressions joined by a sign, built from
 * text, from ready sides or from archive bytes. Parsing is judged by writing both sides back as
 * input text. The inequality tests then follow the integer relation code through mirroring,
 * hashing, truth and text output. The last tests compare drawing with measuring and pin the stored
 * bytes, including what a target still holds after a refused load. Each test builds its own
 * objects, so the tests can run in any order.
 */
#include "math/objects/MBinaryRelation.h"
#include "core/model/CArchive.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MathFonts.h"
#include "core/drawing/TextMeasure.h"
#include "tests/core/RecordingPaintSink.h"
#include "tests/math/ArchiveHelpers.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace mbinary_relation_test {

namespace {

std::string str(const CString& s)
{
    return s.data();
}

// Joins both sides in one string, so a single comparison covers their content and their order; "0
// | 0" is what a failed parse shows.
std::string sides(const MBinaryRelation& r)
{
    CString a, b;
    r.left.toInputText(a);
    r.right.toInputText(b);
    return str(a) + " | " + str(b);
}

} // namespace

TEST(MEquation, ParsingSplitsAtTheOneTopLevelEquals)
{
    // An equals sign inside parentheses, square brackets or quotes belongs to the side it stands
    // in, so "f(a=b) = 3" splits at the second sign. Two signs at the top level, or none, leave 0
    // on both sides. The expected halves keep the blanks next to the sign because the text is cut
    // exactly there.
    struct Case
    {
        const char* text;
        const char* left;
        const char* right;
    } cases[] = {
        { "x = y = 3", "0", "0" },
        { "f(a=b) = 3", "f(a=b) ", " 3" },
        { "[a=b] = 2x", "[a=b] ", " 2x" },
        { "\"a=b\" = 1", "\"a=b\" ", " 1" },
        { "2x+1", "0", "0" },
        { "x = 2", "x ", " 2" },
    };
    for (const Case& c : cases) {
        MExpression left(c.left), right(c.right);
        // The expected halves go through mode 605 before they are written, so both texts are
        // compared in that form and not as typed.
        left.transform(605, nullptr);
        right.transform(605, nullptr);
        const MEquation e(c.text);
        CString l, r;
        left.toInputText(l);
        right.toInputText(r);
        EXPECT_EQ(sides(e), str(l) + " | " + str(r)) << c.text;
    }
}

TEST(MInequality, ParsingFindsTheSignPastTheFirstCharacter)
{
    // A sign at the very start does not count: "<5" ends like "x", with zero sides and relation
    // 60. Two-character signs win over their first character, so "3 <> x" gives 100 and not 40,
    // and a blank inside the sign, as in "a < = b", still gives 60.
    struct Case
    {
        const char* text;
        int relation;
        const char* sides;
    } cases[] = {
        { "<5", 60, "0 | 0" },
        { "x", 60, "0 | 0" },
        { "3 <> x", 100, "3 | x" },
        { "a < = b", 60, "a | b" },
        { "x >= 2", 70, "x | 2" },
        { "x>2y", 50, "x | 2y" },
        { "1 < x", 40, "1 | x" },
    };
    for (const Case& c : cases) {
        const MInequality q(c.text);
        EXPECT_EQ(q.relation(), c.relation) << c.text;
        EXPECT_EQ(sides(q), c.sides) << c.text;
    }
}

TEST(MApproximation, ParsingNeedsTheSignPastTheStart)
{
    // Both spellings of the sign are read, but input text is written with "~=" only.
    EXPECT_EQ(sides(MApproximation("~=5")), "0 | 0");
    EXPECT_EQ(sides(MApproximation("x =~ 2")), "x | 2");
    EXPECT_EQ(sides(MApproximation("x ~= 2")), "x | 2");
    const MApproximation a("x ~= 2.5");
    EXPECT_EQ(str(a.toInputText()), "x ~= 2.5");
    EXPECT_EQ(str(a.toDescriptionText()), "[x ~= 2.5]");
    EXPECT_EQ(str(a.text(0)), "x\\approx2.5");
    EXPECT_EQ(str(a.text(1)), "x~~2.5");
}

TEST(MInequality, RelationCodesAndMirrors)
{
    // 45 is no known relation, so the constructor stores 80, the code for an invalid one.
    EXPECT_EQ(MInequality(MExpression(1), 45, MExpression(2)).relation(), 80);
    MInequality q("x < 3");
    // The setter leaves 40 in place when given 100, although the constructor accepts 100.
    q.setRelation(100);
    EXPECT_EQ(q.relation(), 40);
    // Swapping exchanges the sides and mirrors the sign, so x < 3 becomes 3 > x and keeps its
    // meaning. Reversing, below, turns only the sign: x < 3 becomes x > 3, a different statement.
    q.swapSides();
    EXPECT_EQ(sides(q), "3 | x");
    EXPECT_EQ(q.relation(), 50);
    MInequality r("x < 3");
    r.reverseRelation();
    EXPECT_EQ(sides(r), "x | 3");
    EXPECT_EQ(r.relation(), 50);
    // 80 and 100 have no mirrored counterpart, so neither operation changes them.
    for (int fixed : { 80, 100 }) {
        MInequality f(MExpression(1), fixed, MExpression(2));
        f.reverseRelation();
        f.swapSides();
        EXPECT_EQ(f.relation(), fixed);
    }

    struct Row
    {
        int code;
        const char* input;
        const char* description;
        const char* latex;
        const char* ascii;
        bool valid;
    } rows[] = {
        { 40, "a < b", "[a < b]", "a\\lt b", "altb", true },
        { 50, "a > b", "[a > b]", "a>b", "a>b", true },
        { 60, "a <= b", "[a <= b]", "a\\le b", "alt=b", true },
        { 70, "a >= b", "[a >= b]", "a\\ge b", "a>=b", true },
        { 100, "a <> b", "[a <> b]", "a\\ne b", "a!=b", true },
        { 80, "Error with type.", "[a ? b]", "ab", "ab", false },
    };
    for (const Row& row : rows) {
        MInequality q(MExpression("a"), row.code, MExpression("b"));
        EXPECT_EQ(str(q.toInputText()), row.input);
        EXPECT_EQ(str(q.toDescriptionText()), row.description);
        EXPECT_EQ(q.isValid(), row.valid);
        EXPECT_EQ(q.canWriteText(0), row.valid);
        // Math text is compared for valid relations only; the last two texts in the row for 80 are
        // not used.
        if (row.valid) {
            EXPECT_EQ(str(q.text(0)), row.latex) << row.code;
            EXPECT_EQ(str(q.text(1)), row.ascii) << row.code;
        }
    }
    // 7 is a marker: for "<>" the call returns 0 and must leave the output argument untouched,
    // while for ">=" it returns 1 and writes 0.
    int direction = 7;
    EXPECT_EQ(MInequality(MExpression(1), 100, MExpression(2)).isLessDirection(direction), 0);
    EXPECT_EQ(direction, 7);
    EXPECT_EQ(MInequality("x >= 1").isLessDirection(direction), 1);
    EXPECT_EQ(direction, 0);
}

TEST(MBinaryRelation, HashesIgnoreMirroring)
{
    // Mirrored relations share a hash even though == tells "x = y" from "y = x". Equal hashes
    // therefore don't prove equality.
    EXPECT_EQ(MEquation("a = b").hash(), MEquation("b = a").hash());
    EXPECT_NE(MEquation("a = 2").hash(), MEquation("a = 3").hash());
    EXPECT_EQ(MApproximation("a ~= b").hash(), MApproximation("b ~= a").hash());
    EXPECT_NE(MApproximation("a ~= b").hash(), MEquation("a = b").hash());
    EXPECT_EQ(MInequality("a < b").hash(), MInequality("b > a").hash());
    EXPECT_NE(MInequality("a < 2").hash(), MInequality("a > 2").hash());
    EXPECT_EQ(MInequality("a <= b").hash(), MInequality("b >= a").hash());
    EXPECT_EQ(MInequality("a <> b").hash(), MInequality("b <> a").hash());
    EXPECT_EQ(MInequality(MExpression(1), 80, MExpression(2)).hash(), 0xFFFFFFFFu);
}

TEST(MInequality, ConstantTruthAndValues)
{
    struct Case
    {
        const char* text;
        // 2 means true, 1 false, and 0 undecided, as with a variable on one side.
        int truth;
    } cases[] = {
        { "3 < 5", 2 },
        { "5 < 3", 1 },
        { "x < 3", 0 },
        { "2 <> 2", 1 },
        { "2 <> 3", 2 },
        { "4 <= 4", 2 },
        { "1/2 >= 0.5", 2 },
        { "3 > 3", 1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(MInequality(c.text).constantTruth(), c.truth) << c.text;
    EXPECT_TRUE(MInequality("3 < 5").isTrue());
    EXPECT_EQ(MInequality(MExpression(1), 80, MExpression(2)).constantTruth(), 0);

    const MExpression two(2), x("x");
    // The first argument replaces the variable given second: at 2, "2x > 3" becomes 4 > 3 and
    // holds. "1/(x-2) > 0" would divide by zero there, which counts as not holding.
    EXPECT_TRUE(MInequality("x <= 2").holdsAt(two, x));
    EXPECT_FALSE(MInequality("x < 2").holdsAt(two, x));
    EXPECT_TRUE(MInequality("2x > 3").holdsAt(two, x));
    EXPECT_FALSE(MInequality("x <> 2").holdsAt(two, x));
    EXPECT_FALSE(MInequality("1/(x-2) > 0").holdsAt(two, x));
}

TEST(MBinaryRelation, TextFormsAndQueries)
{
    const MEquation e("2x = 1/2");
    EXPECT_EQ(str(e.toInputText()), "2x = 1 / 2");
    EXPECT_EQ(str(e.toDescriptionText()), "[2x = 1 / 2]");
    EXPECT_EQ(str(e.text(0)), "2x=\\frac12");
    EXPECT_EQ(str(e.text(1)), "2x=1/2");
    EXPECT_FALSE(e.isFlat());
    EXPECT_FALSE(e.isInvalid());
    EXPECT_EQ(e.countVariables(true, true), 1);
    EXPECT_EQ(e.subItems().size(), 2);
    EXPECT_TRUE(MEquation("x = y") == MEquation("x = y"));
    EXPECT_FALSE(MEquation("x = y") == MEquation("y = x"));
    double m = 0;
    ASSERT_TRUE(MEquation("3 = -7").largestMagnitude(m));

    // Code 40 is valid in itself, so here it is the left side that makes the relation invalid and
    // unwritable.
    const MInequality bad(MExpression("[a=b]"), 40, MExpression(1));
    EXPECT_TRUE(bad.isInvalid());
    EXPECT_FALSE(bad.isValid());
    EXPECT_FALSE(bad.canWriteText(0));
}

TEST(MBinaryRelation, LayoutSetsTheSignBetweenTheSides)
{
    MEquation e("x = 2");
    MApproximation a("x ~= 2");
    MInequality q("x >= 2");
    MInequality unknown(MExpression("x"), 80, MExpression(2));
    // The relations are reached through base pointers so that one loop covers all three types;
    // code 80 is drawn with "?" as its sign.
    for (auto [relation, sign] : { std::pair<MPrintable*, QString> { &e, symbolToUnicode(13) },
             { &a, symbolToUnicode(49) }, { &q, symbolToUnicode(4) }, { &unknown, QStringLiteral("?") } }) {
        MDrawContext context;
        RecordingPaintSink sink;
        context.setPaintSink(&sink);
        MIntPoint pen(0, 0);
        MLayoutBox drawn;
        relation->layout(&drawn, &context, &pen, 0);
        MLayoutBox measured;
        MIntPoint still(0, 0);
        // With 1 as the last argument the layout only measures: the box must equal the drawn one,
        // but the pen stays at 0.
        relation->layout(&measured, &context, &still, 1);
        EXPECT_EQ(drawn, measured);
        EXPECT_EQ(pen.x, drawn.width());
        EXPECT_EQ(still.x, 0);
        // The sign must arrive as one text call, with a blank on each side.
        bool found = false;
        for (const auto& call : sink.calls)
            found = found || call.text == QLatin1Char(' ') + sign + QLatin1Char(' ');
        EXPECT_TRUE(found) << sign.toStdString();
    }
}

TEST(MBinaryRelation, ArchiveGoldenBytes)
{
    const MExpression x("x"), three(3);
    const QByteArray xBytes = zvtest::storeBytes(x), threeBytes = zvtest::storeBytes(three);
    // Each record starts with version 1, followed by the left and right sides. An inequality adds
    // its relation at the end, and an approximation has a second version number in front of the
    // sides.
    const QByteArray equation = zvtest::Bytes().i32(1).raw(xBytes).raw(threeBytes);
    const QByteArray inequality = zvtest::Bytes().i32(1).raw(xBytes).raw(threeBytes).i32(70);
    const QByteArray approximation = zvtest::Bytes().i32(1).i32(1).raw(xBytes).raw(threeBytes);

    EXPECT_EQ(zvtest::storeBytes(MEquation(x, three)), equation);
    EXPECT_EQ(zvtest::storeBytes(MInequality(x, 70, three)), inequality);
    EXPECT_EQ(zvtest::storeBytes(MApproximation(x, three)), approximation);

    MEquation e;
    zvtest::loadBytes(equation, e);
    EXPECT_TRUE(e == MEquation(x, three));
    MInequality q;
    zvtest::loadBytes(inequality, q);
    EXPECT_TRUE(q == MInequality(x, 70, three));
    MApproximation a;
    zvtest::loadBytes(approximation, a);
    EXPECT_TRUE(a == MApproximation(x, three));

    // The stored relation is taken as it stands.
    zvtest::loadBytes(zvtest::Bytes().i32(1).raw(xBytes).raw(threeBytes).i32(77), q);
    // Unlike the constructor, which turns 45 into 80, loading keeps the unknown 77; it shows only
    // in the error text and in the hash.
    EXPECT_EQ(q.relation(), 77);
    EXPECT_EQ(str(q.toInputText()), "Error with type.");
    EXPECT_EQ(q.hash(), 99u);
}

TEST(MBinaryRelation, ArchiveRefusesFutureAndCorruptRecords)
{
    const QByteArray xBytes = zvtest::storeBytes(MExpression("x"));
    MEquation e("a = b");
    MInequality q("a < b");
    MApproximation a("a ~= b");
    // Version 2 is one above what is written, and the rest of the record has the usual shape, so
    // the number alone causes the refusal. For the approximation either of its two numbers is
    // enough.
    EXPECT_THROW(zvtest::loadBytes(zvtest::Bytes().i32(2).raw(xBytes).raw(xBytes), e), MLoadingFutureVersionException);
    EXPECT_THROW(
        zvtest::loadBytes(zvtest::Bytes().i32(2).raw(xBytes).raw(xBytes).i32(40), q), MLoadingFutureVersionException);
    EXPECT_THROW(
        zvtest::loadBytes(zvtest::Bytes().i32(2).i32(1).raw(xBytes).raw(xBytes), a), MLoadingFutureVersionException);
    EXPECT_THROW(
        zvtest::loadBytes(zvtest::Bytes().i32(1).i32(2).raw(xBytes).raw(xBytes), a), MLoadingFutureVersionException);

    // The record holds x < 3 while the target holds a < b, so a side overwritten before the
    // exception would show in the final comparison. Cuts within the last four bytes leave both
    // sides whole and damage only the relation.
    const QByteArray whole = zvtest::storeBytes(MInequality("x < 3"));
    for (int cut = 0; cut < whole.size(); ++cut)
        EXPECT_THROW(zvtest::loadBytes(whole.left(cut), q), MArchiveException) << "cut at " << cut;
    const QByteArray equation = zvtest::storeBytes(MEquation("x = 3"));
    for (int cut = 0; cut < equation.size(); ++cut)
        EXPECT_THROW(zvtest::loadBytes(equation.left(cut), e), MArchiveException) << "cut at " << cut;
    // A refused record leaves the relation as it was.
    EXPECT_TRUE(q == MInequality("a < b"));
    EXPECT_TRUE(e == MEquation("a = b"));
}

} // namespace mbinary_relation_test
