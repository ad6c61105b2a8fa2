/*
 * Checks MCompoundInequality, two inequalities tied by a join code, from typed text through
 * written forms, evaluation, hashing, drawing and storage. The tests mostly build their objects
 * with parsed(), so a parsing fault can surface in a test about something else. A join of 0 means
 * the text held no compound inequality, and the tests follow that state through: no text, no
 * solution, nothing drawn. The storage tests go through stored() and load() and compare against
 * bytes put together by hand.
 */
#include "core/model/CArchive.h"
#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MPoint.h"
#include "core/drawing/MathFonts.h"
#include "graphs/MCompoundInequality.h"
#include "math/objects/MBinaryRelation.h"
#include "math/tree/MExpression.h"
#include "tests/graphs/GraphsTestSupport.h"

#include <gtest/gtest.h>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace compound_inequality_test {

using graphtest::load;
using graphtest::stored;

namespace {

std::string str(const CString& s)
{
    return std::string(s.data());
}

// Text that is no compound inequality is not an error here: the object comes back with join 0,
// which several tests use on purpose.
MCompoundInequality parsed(const char* text)
{
    return MCompoundInequality(CString(text));
}

// A side as the inequality reader keeps it: parsed and lightly tidied.
QByteArray expressionBytes(const char* text)
{
    MExpression side(text);
    side.transform(605, nullptr);
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    ar << side;
    // The archive works on a pointer to the local array, so it is closed before the bytes are
    // handed back.
    ar.Close();
    return bytes;
}

} // namespace

TEST(CompoundInequality, ParsesTypedText)
{
    struct Row
    {
        const char* text;
        // 56 joins by "or", 55 by "and", and 0 says the text was not understood as a compound
        // inequality. A chain such as 1 < x <= 5 counts as "and".
        qint32 join;
        const char* first; // input text of the first inequality ("" when no join)
        const char* second;
    };
    // A chain is split at its middle, which goes to both parts: "3<x<5" becomes "3 < x" and "x <
    // 5". The expected parts are in toInputText() spacing, not in the spacing typed.
    const Row rows[] = {
        { "x < -2 or x > 3", 56, "x < -2", "x > 3" },
        { "x < -2 OR x > 3", 56, "x < -2", "x > 3" },
        { "x > 1 and x < 4", 55, "x > 1", "x < 4" },
        { "x > 1 And x < 4", 55, "x > 1", "x < 4" },
        { "1 < x <= 5", 55, "1 < x", "x <= 5" },
        { "1 <= x < 5", 55, "1 <= x", "x < 5" },
        { "5 > x >= -1", 55, "5 > x", "x >= -1" },
        { "3<x<5", 55, "3 < x", "x < 5" },
        // "or" is looked for before "and"; the parts need not be single inequalities.
        { "x < 1 and x > 0 or x > 3", 0, "", "" },
        { "x < 5", 0, "", "" },
        { "< x < 5", 0, "", "" },
        { "no relation here", 0, "", "" },
        { "x < 2 or", 0, "", "" },
    };
    for (const Row& row : rows) {
        const MCompoundInequality c = parsed(row.text);
        EXPECT_EQ(c.join(), row.join) << row.text;
        EXPECT_EQ(c.isValid(), row.join != 0) << row.text;
        // The parts of an unread text are left out here; the check after the loop looks at them
        // once.
        if (row.join == 0)
            continue;
        EXPECT_EQ(str(c.first().toInputText()), row.first) << row.text;
        EXPECT_EQ(str(c.second().toInputText()), row.second) << row.text;
    }
    // Without a join the parts keep the reading's defaults, 0 <= 0.
    const MCompoundInequality none = parsed("x");
    EXPECT_EQ(str(none.first().toInputText()), "0 <= 0");
}

TEST(CompoundInequality, WritesItsTexts)
{
    struct Row
    {
        MCompoundInequality value;
        const char* input;
        const char* latex;
        const char* ascii;
    };
    // The input column need not repeat what was parsed: "1 < x and x <= 5" comes back as "1 < x <=
    // 5", because the right side of the first part equals the left side of the second and both
    // relations point the same way.
    const Row rows[] = {
        // Chained: the shared middle is written once.
        { parsed("1 < x and x <= 5"), "1 < x <= 5", "1\\lt x\\le5", "1ltxlt=5" },
        { parsed("5 > x > -1"), "5 > x > -1", "5>x>-1", "5>x> -1" },
        // A different middle, or a change of direction, is no chain.
        { parsed("1 < x and 2 < x"), "1 < x and 2 < x", "1\\lt x\\text{ and }2\\lt x", "1ltxand2ltx" },
        { parsed("1 < x and x > 5"), "1 < x and x > 5", "1\\lt x\\text{ and }x>5", "1ltxand x>5" },
        { parsed("x < -2 or x > 3"), "x < -2 or x > 3", "x\\lt-2\\text{ or }x>3", "xlt-2orx>3" },
        // Equal parts are written once.
        { parsed("x < 2 and x < 2"), "x < 2", "x\\lt2", "xlt2" },
        { parsed("x < 2 or x < 2"), "x < 2", "x\\lt2", "xlt2" },
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(row.value.isValid()) << row.input;
        EXPECT_EQ(str(row.value.toInputText()), row.input);
        EXPECT_EQ(str(row.value.toDescriptionText()), std::string("[") + row.input + "]");
        EXPECT_TRUE(row.value.canWriteText(0)) << row.input;
        EXPECT_EQ(str(row.value.text(0)), row.latex) << row.input;
        EXPECT_EQ(str(row.value.text(1)), row.ascii) << row.input;
    }

    // Without a join there is no text at all, even when the parts are equal.
    const MCompoundInequality none = parsed("x < 5");
    EXPECT_EQ(str(none.toInputText()), "ERROR 197.7");
    EXPECT_EQ(str(none.text(0)), "");
    EXPECT_FALSE(none.canWriteText(0));
    // The constructor turns the unknown code 57 into 0. Loading does not: EqualityAndHash reads a
    // 60 and finds it kept.
    const MCompoundInequality badJoin(MInequality("x<1"), 57, MInequality("x<1"));
    EXPECT_EQ(badJoin.join(), 0);
    EXPECT_EQ(str(badJoin.toInputText()), "ERROR 197.7");
}

// The five-argument constructor, the parser and copying must agree on what a chain is, so objects
// made each way are compared.
TEST(CompoundInequality, ChainsAndConstructors)
{
    const MCompoundInequality chain(
        MExpression("1"), MInequality::Less, MExpression("x"), MInequality::LessOrEqual, MExpression("5"));
    EXPECT_EQ(chain.join(), 55);
    EXPECT_TRUE(chain.isChained());
    EXPECT_TRUE(chain == parsed("1 < x <= 5"));

    // A default object is valid although it can never hold: it is an "and" whose first part, 1 <
    // 1, is false.
    const MCompoundInequality byDefault;
    EXPECT_TRUE(byDefault.isValid());
    EXPECT_EQ(str(byDefault.toInputText()), "1 < 1 and 1 > 1");
    EXPECT_FALSE(byDefault.holdsAt(MExpression("x"), MExpression("1")));

    MCompoundInequality copy(chain);
    EXPECT_TRUE(copy == chain);
    copy = parsed("x < -2 or x > 3");
    EXPECT_EQ(copy.join(), 56);
    EXPECT_FALSE(copy.isChained());
    // Equal parts are not a chain: the first ends in 1 and the second starts with x, so there is
    // no shared middle.
    EXPECT_FALSE(parsed("x < 1 and x < 1").isChained());
}

TEST(CompoundInequality, HoldsAt)
{
    struct Row
    {
        const char* text;
        const char* value;
        bool holds;
    };
    // The values sit on and around the bounds. In 1 < x <= 5 the strict end refuses 1 and the
    // other end accepts 5; for the "or" rows one true part is enough, so -3 holds and 0, between
    // the bounds, does not.
    const Row rows[] = {
        { "1 < x <= 5", "1", false },
        { "1 < x <= 5", "3/2", true },
        { "1 < x <= 5", "5", true },
        { "1 < x <= 5", "6", false },
        { "x < -2 or x > 3", "-3", true },
        { "x < -2 or x > 3", "0", false },
        { "x < -2 or x > 3", "7/2", true },
        { "x > 1 and x < 4", "4", false },
        { "x > 1 and x < 4", "2", true },
    };
    for (const Row& row : rows)
        EXPECT_EQ(parsed(row.text).holdsAt(MExpression("x"), MExpression(row.value)), row.holds)
            << row.text << " at " << row.value;
    // Another variable leaves the sides unevaluable; without a join nothing holds.
    EXPECT_FALSE(parsed("1 < x <= 5").holdsAt(MExpression("y"), MExpression("3")));
    EXPECT_FALSE(parsed("x < 5").holdsAt(MExpression("x"), MExpression("0")));
}

TEST(CompoundInequality, EqualityAndHash)
{
    const MCompoundInequality orForm = parsed("x < -2 or x > 3");
    const MCompoundInequality swapped = parsed("x > 3 or x < -2");
    const MCompoundInequality andForm = parsed("x < -2 and x > 3");

    // The order of the parts does not count for equality, so the hash must not depend on it
    // either.
    EXPECT_TRUE(orForm == swapped);
    EXPECT_EQ(orForm.hash(), swapped.hash());
    // The join tells an empty set from a union.
    EXPECT_FALSE(orForm == andForm);
    EXPECT_NE(orForm.hash(), andForm.hash());

    const quint32 h1 = orForm.first().hash(), h2 = orForm.second().hash();
    EXPECT_EQ(andForm.hash(), h1 + h2);
    // Which hash is the bigger is decided as signed numbers, while the subtraction wraps as
    // unsigned. With hashes 5 and 0xFFFFFFFF, the latter is -1, so big is 5 and the result is 6 *
    // 7 = 42; an unsigned comparison would swap the two and give another value.
    const quint32 big = qint32(h1) >= qint32(h2) ? h1 : h2, small = big == h1 ? h2 : h1;
    EXPECT_EQ(orForm.hash(), (big - small) * 7u);
    EXPECT_EQ(parsed("x < 5").hash(), 0xFFFFFFFFu);

    // A join code read from a file outside the two known ones.
    QByteArray bytes = stored(const_cast<MCompoundInequality&>(andForm));
    // The join is the last 32-bit number of the record, lowest byte first, so this one byte turns
    // 55 into 60.
    bytes[bytes.size() - 4] = char(60);
    MCompoundInequality odd;
    load(odd, bytes);
    EXPECT_EQ(odd.join(), 60);
    EXPECT_EQ(odd.hash(), 99u);
    // A join other than 0 is thus not enough for isValid(); the code has to be a known one.
    EXPECT_FALSE(odd.isValid());
}

TEST(CompoundInequality, Queries)
{
    const MCompoundInequality c = parsed("-7 < x <= 3.5");
    double largest = 0;
    ASSERT_TRUE(c.largestMagnitude(largest));
    // The sign is dropped before comparing: of -7 and 3.5 the answer is 7.
    EXPECT_DOUBLE_EQ(largest, 7);
    EXPECT_TRUE(c.isFlat());
    EXPECT_FALSE(c.hasInvalidSide());
    // Four items for three written sides: the middle x belongs to both parts.
    EXPECT_EQ(c.subItems().size(), 4);

    const MCompoundInequality fraction = parsed("x < 1/2 or x > 3");
    EXPECT_TRUE(fraction.containsKind(MExpression::Quotient));
    EXPECT_FALSE(fraction.isFlat());
    EXPECT_FALSE(c.containsKind(MExpression::Quotient));
}

TEST(CompoundInequality, DrawsTheChainOnce)
{
    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    // Each item is drawn with a new pen at the origin, so no width depends on what was drawn
    // before.
    auto widthOf = [&](auto&& item) {
        MIntPoint pen(0, 0);
        return item.draw(context, pen, defaultMathFont(), true).width();
    };
    MInequality first("1<x");
    MInequality lessTwo("x<2");
    const int chained = widthOf(parsed("1 < x and x <= 5"));
    const int spelledOut = widthOf(parsed("1 < x and x > 5"));
    EXPECT_GT(chained, widthOf(first));
    // The shared middle is not drawn twice, and no joining word is drawn.
    EXPECT_LT(chained, spelledOut);
    EXPECT_EQ(widthOf(parsed("x < 2 and x < 2")), widthOf(lessTwo));
    MCompoundInequality none = parsed("x < 5");
    // The pen starts away from 0, so that a draw which reset it would be noticed as well as one
    // which moved it.
    MIntPoint pen(100, 0);
    EXPECT_EQ(none.draw(context, pen, defaultMathFont(), false), MLayoutBox());
    EXPECT_EQ(pen.x, 100);
}

TEST(CompoundInequality, StoredForm)
{
    const MCompoundInequality c = parsed("x < -2 or x > 3");
    // The record is a version, the two parts and the join. Each part is its own version, its left
    // and right side, and a relation code: 40 for the <, 50 for the >.
    const QByteArray golden = zvtest::Bytes()
                                  .i32(1)
                                  .i32(1)
                                  .raw(expressionBytes("x"))
                                  .raw(expressionBytes("-2"))
                                  .i32(40)
                                  .i32(1)
                                  .raw(expressionBytes("x"))
                                  .raw(expressionBytes("3"))
                                  .i32(50)
                                  .i32(56);
    MCompoundInequality copy(c);
    EXPECT_EQ(zvtest::toHex(stored(copy)), zvtest::toHex(golden));

    MCompoundInequality back;
    load(back, golden);
    EXPECT_TRUE(back == c);
    EXPECT_EQ(back.join(), 56);

    // A newer record, and one cut anywhere, are refused and leave the object as it was.
    QByteArray future = golden;
    future[0] = 2;
    MCompoundInequality kept;
    EXPECT_THROW(load(kept, future), MLoadingFutureVersionException);
    // The cuts fall inside the record's version, inside the first part's version, halfway, and
    // inside the closing join code. The last one shows that nothing may be assigned until the
    // whole record has been read.
    for (int cut : { 2, 6, int(golden.size()) / 2, int(golden.size()) - 2 }) {
        EXPECT_THROW(load(kept, golden.left(cut)), MArchiveException) << "cut at " << cut;
        EXPECT_TRUE(kept == MCompoundInequality()) << "cut at " << cut;
    }
}

} // namespace compound_inequality_test
