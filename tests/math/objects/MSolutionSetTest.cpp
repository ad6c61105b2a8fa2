/*
 * Exercises a set of solutions that can hold a list of values, all reals, or all reals except a
 * list. Cases build small sets, run an operation and compare the state together with the listed
 * values, since the same list means opposite things in the two list states. Values are read back
 * in list order, so the expected strings fix the order of results too, while equality and hashing
 * ignore it. Drawn output is checked through a recording sink, and archive tests use hand-built
 * bytes for both record versions as well as damaged records.
 */
#include "math/objects/MSolutionSet.h"
#include "core/model/CArchive.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/drawing/MIntRect.h"
#include "math/tree/MExpression.h"
#include "tests/core/RecordingPaintSink.h"
#include "tests/math/ArchiveHelpers.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <string>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace msolution_set_test {

namespace {

// The multiplicity flag has to be set first, because the set refuses to change it once something
// is listed. The state comes last, so the values are appended before it changes what the list
// means.
MSolutionSet setOf(std::initializer_list<int> values, int state = MSolutionSet::List, bool multiplicities = false)
{
    MSolutionSet s;
    s.setCountMultiplicity(multiplicities);
    for (int v : values)
        s.append(MExpression(v), 1);
    s.setState(state);
    return s;
}

std::string str(const CString& s)
{
    return s.data();
}

// The listed values as input text, in list order.
std::string listed(MSolutionSet& s)
{
    std::string out;
    for (int i = 0; i < s.count(); ++i) {
        MExpression e;
        s.solutionAt(i, e);
        CString t;
        e.toInputText(t);
        out += (i ? "," : "") + str(t);
    }
    return out;
}

// Runs a real drawing pass into a sink that records the calls, then keeps just the text calls in
// the order they were made. Lines and other shapes are dropped.
std::vector<QString> drawnTexts(MSolutionSet& s)
{
    MDrawContext context;
    RecordingPaintSink sink;
    context.setPaintSink(&sink);
    MIntPoint pen(0, 0);
    MLayoutBox box;
    s.layout(&box, &context, &pen, 0);
    std::vector<QString> texts;
    for (const auto& call : sink.calls) {
        if (call.kind == RecordingPaintSink::Call::TextAt)
            texts.push_back(call.text);
    }
    return texts;
}

// Matches a whole text call, not part of one. A phrase split over two calls, or one missing its
// leading space, is not found.
bool drew(const std::vector<QString>& texts, const char* text)
{
    return std::find(texts.begin(), texts.end(), QString::fromUtf8(text)) != texts.end();
}

} // namespace

TEST(MSolutionSet, EmptySetTextsAndHash)
{
    MSolutionSet s;
    EXPECT_TRUE(drew(drawnTexts(s), "No solution."));
    EXPECT_EQ(str(s.delimitedText(0)), "No solution.");
    EXPECT_EQ(str(s.toDescriptionText()), "No solution.");
    EXPECT_EQ(str(s.toInputText()), "NO SOLUTIONS");
    // The bare text of an empty set is empty; the "No solution." sentence appears in the
    // delimited, description and drawn forms.
    EXPECT_EQ(str(s.text(0)), "");
    EXPECT_EQ(s.hash(), 99u);
    EXPECT_TRUE(s.setState(MSolutionSet::ExceptList));
    // Switching the empty set to ExceptList multiplies its hash by -3: 99 becomes -297. The cast
    // is needed because the hash is unsigned.
    EXPECT_EQ(qint32(s.hash()), -297);

    MSolutionSet all;
    all.setState(MSolutionSet::AllReals);
    EXPECT_EQ(all.hash(), 314159u);
    EXPECT_EQ(str(all.toInputText()), "{ All real numbers. }");
    EXPECT_TRUE(drew(drawnTexts(all), "{ All real numbers. }"));
    // An unknown state is refused and the old one stays in force.
    EXPECT_FALSE(all.setState(7));
    EXPECT_EQ(all.state(), MSolutionSet::AllReals);
}

TEST(MSolutionSet, MultiplicitiesCountedOrNot)
{
    MSolutionSet counted;
    ASSERT_TRUE(counted.setCountMultiplicity(1));
    // The result of add tells what happened: 3 means a new value was listed, 0 that it was already
    // there. Here the second call raises the multiplicity from 1 to 2 without a second entry. The
    // codes 2 and 1 belong to sets based on all reals and appear in the next test.
    EXPECT_EQ(counted.add(MExpression(2), 1), 3);
    EXPECT_EQ(counted.add(MExpression(2), 1), 0);
    ASSERT_EQ(counted.count(), 1);
    EXPECT_EQ(counted.multiplicityAt(0), 2);
    EXPECT_EQ(str(counted.toInputText()), "{2 mult. 2}");
    EXPECT_EQ(str(counted.toDescriptionText()), "{[ 2 ] mult. 2}");
    EXPECT_EQ(str(counted.text(0)), "\\{2\\text{ mult. 2}\\}");
    EXPECT_EQ(str(counted.text(1)), "{2\\ text(mult. 2)}");
    EXPECT_TRUE(drew(drawnTexts(counted), " mult. 2"));
    // Once something is listed the flag can no longer change.
    EXPECT_FALSE(counted.setCountMultiplicity(0));

    MSolutionSet plain;
    plain.add(MExpression(2), 1);
    plain.add(MExpression(2), 1);
    ASSERT_EQ(plain.count(), 1);
    // Without counting, the repeated value is still merged into one entry, and -1 stands for "no
    // multiplicity".
    EXPECT_EQ(plain.multiplicityAt(0), -1);
    EXPECT_EQ(str(plain.toInputText()), "{2}");
}

TEST(MSolutionSet, AddRemovesExceptionsUntilAllReals)
{
    MSolutionSet all;
    all.setState(MSolutionSet::AllReals);
    MSolutionSet except;
    // Taking {1, 2} away from all reals lists the removed values as exceptions. From here on, a
    // listed value is one the set does not contain.
    all.differenceOf(setOf({ 1, 2 }), except);
    EXPECT_EQ(except.state(), MSolutionSet::ExceptList);
    EXPECT_EQ(listed(except), "1,2");
    EXPECT_EQ(str(except.toInputText()), "All reals except {1, 2}");
    EXPECT_EQ(str(except.delimitedText(1)), "All reals except `{1,2}`");
    EXPECT_FALSE(except.includes(MExpression(1)));
    EXPECT_TRUE(except.includes(MExpression(3)));
    // Adding an excepted value strikes it off the list, reported as 2. When the last exception
    // goes, the state must become AllReals instead of staying an exception list with nothing in
    // it. A further add then changes nothing and returns 1.
    EXPECT_EQ(except.add(MExpression(1), 1), 2);
    EXPECT_EQ(except.state(), MSolutionSet::ExceptList);
    EXPECT_EQ(except.add(MExpression(2), 1), 2);
    EXPECT_EQ(except.state(), MSolutionSet::AllReals);
    EXPECT_EQ(except.count(), 0);
    EXPECT_EQ(except.add(MExpression(5), 1), 1);
    EXPECT_EQ(except.count(), 0);
}

TEST(MSolutionSet, SetAlgebra)
{
    const int L = MSolutionSet::List, X = MSolutionSet::ExceptList, A = MSolutionSet::AllReals;
    enum Op
    {
        Union,
        Minus,
        Meet
    };
    // For an ExceptList result, values holds the exceptions, not the members. For example, {1}
    // joined with all reals except {1, 2} leaves only 2 missing, so the row expects ExceptList
    // with "2". Two exception lists with nothing in common join to AllReals, while their
    // intersection lists the exceptions of both.
    struct Case
    {
        Op op;
        MSolutionSet a, b;
        int state;
        const char* values;
    } cases[] = {
        { Union, setOf({ 1 }), setOf({ 1, 2 }, X), X, "2" },
        { Union, setOf({ 1, 2 }, X), setOf({ 1 }), X, "2" },
        { Union, setOf({ 1, 2 }, X), setOf({ 1, 2 }), A, "" },
        { Union, setOf({ 1, 2, 3 }, X), setOf({ 3, 2 }, X), X, "2,3" },
        { Union, setOf({ 1 }, X), setOf({ 2 }, X), A, "" },
        { Union, setOf({ 1, 2 }), setOf({ 2, 3 }), L, "1,2,3" },
        { Union, setOf({ 1 }), setOf({}, A), A, "" },
        { Minus, setOf({ 1, 2, 3 }), setOf({}, A), L, "" },
        { Minus, setOf({ 1, 2 }, X), setOf({}, A), L, "" },
        { Minus, setOf({ 1, 2, 3 }), setOf({ 2 }), L, "1,3" },
        { Minus, setOf({ 1, 3 }), setOf({ 3, 4 }, X), L, "3" },
        { Minus, setOf({ 1 }, X), setOf({ 1, 2 }), X, "1,2" },
        { Minus, setOf({}, A), setOf({ 3, 4 }, X), L, "3,4" },
        { Meet, setOf({ 1, 3 }), setOf({ 3 }, X), L, "1" },
        { Meet, setOf({ 1, 3 }), setOf({ 3, 5 }), L, "3" },
        { Meet, setOf({ 1 }, X), setOf({ 2 }, X), X, "1,2" },
        { Meet, setOf({}, A), setOf({ 4 }), L, "4" },
    };
    int row = 0;
    for (Case& c : cases) {
        // Copies taken beforehand show that an operation writes only to the separate result. Both
        // operands must still equal their copies afterwards.
        const MSolutionSet aBefore = c.a, bBefore = c.b;
        MSolutionSet r;
        if (c.op == Union)
            c.a.unionOf(c.b, r);
        else if (c.op == Minus)
            c.a.differenceOf(c.b, r);
        else
            MSolutionSet::intersectionOf(r, c.a, c.b);
        EXPECT_EQ(r.state(), c.state) << "row " << row;
        EXPECT_EQ(listed(r), c.values) << "row " << row;
        EXPECT_TRUE(c.a == aBefore && c.b == bBefore) << "operands changed, row " << row;
        ++row;
    }
}

TEST(MSolutionSet, UnionAddsMultiplicitiesOnlyWhenBothCount)
{
    MSolutionSet a = setOf({ 1, 2 }, MSolutionSet::List, true);
    MSolutionSet b = setOf({ 2, 3 }, MSolutionSet::List, true);
    // The value 2 is in both sets, so its multiplicities add up to 1 + 1 = 2. The value 3 comes
    // from b alone and keeps its multiplicity of 1.
    a.unionWith(b);
    EXPECT_EQ(listed(a), "1,2,3");
    EXPECT_EQ(a.multiplicityAt(1), 2);
    EXPECT_EQ(a.multiplicityAt(2), 1);

    // A hostile multiplicity does not overflow when added to.
    MSolutionSet big;
    big.setCountMultiplicity(1);
    // This is the largest 32-bit int, so adding 5 must stop at the limit; a plain sum would
    // overflow.
    big.add(MExpression(1), 2147483647);
    big.add(MExpression(1), 5);
    EXPECT_EQ(big.multiplicityAt(0), 2147483647);
}

TEST(MSolutionSet, EqualityAndHashIgnoreOrder)
{
    EXPECT_TRUE(setOf({ 1, 2 }) == setOf({ 2, 1 }));
    EXPECT_EQ(setOf({ 1, 2 }).hash(), setOf({ 2, 1 }).hash());
    EXPECT_FALSE(setOf({ 1, 2 }) == setOf({ 1, 2 }, MSolutionSet::ExceptList));
    // Both lists have two entries, and each value on the left also occurs on the right. Checking
    // containment in one direction would call them equal, so repeats have to be matched one for
    // one.
    EXPECT_FALSE(setOf({ 1, 1 }) == setOf({ 1, 2 }));

    MSolutionSet twice, once;
    twice.setCountMultiplicity(1);
    once.setCountMultiplicity(1);
    twice.add(MExpression(1), 2);
    once.add(MExpression(1), 1);
    EXPECT_FALSE(twice == once);
    EXPECT_NE(twice.hash(), once.hash());
}

TEST(MSolutionSet, CursorWalks)
{
    MSolutionSet s = setOf({ 1, 2, 3 });
    // Nothing has been looked up yet, so there is no current entry and 0 is returned.
    EXPECT_EQ(s.removeCurrent(), 0);
    // The lookup has a side effect the next lines depend on: a hit leaves the cursor on the entry
    // found. The first removal takes 2 and the next takes 3, after which the cursor is past the
    // end and only 1 remains.
    ASSERT_TRUE(s.contains(MExpression(2)));
    EXPECT_EQ(s.removeCurrent(), 1);
    // The cursor moved on to the node after the removed one.
    EXPECT_EQ(s.removeCurrent(), 1);
    EXPECT_EQ(s.removeCurrent(), 0);
    EXPECT_EQ(listed(s), "1");
    EXPECT_FALSE(s.contains(MExpression(9)));

    MSolutionSet mixed = setOf({ 1 });
    // The imaginary value sits between two reals, so the walk has to carry on correctly after
    // removing an entry from the middle.
    mixed.append(MExpression("2i"), 1);
    mixed.append(MExpression(3), 1);
    mixed.removeImaginary();
    EXPECT_EQ(listed(mixed), "1,3");
}

TEST(MSolutionSet, LatexBracesFollowFlatness)
{
    MSolutionSet half;
    half.append(MExpression("1/2"), 1);
    EXPECT_EQ(str(half.delimitedText(0)), "\\(\\left\\{\\frac12\\right\\}\\)");
    EXPECT_EQ(str(setOf({ 1, 2 }).delimitedText(0)), "\\(\\{1,2\\}\\)");
    EXPECT_EQ(str(setOf({ 1, 2 }).delimitedText(1)), "`{1,2}`");
    // The shorter delimited form wins.
    EXPECT_EQ(str(half.delimitedText(2)), str(half.delimitedText(1)));
}

TEST(MSolutionSet, RestrictGeneralSolutionToRange)
{
    // The family 30 + 360k gives 30 and 390 within 0 to 720, as k = 2 would already reach 750. An
    // open lower end at 30 drops the first value, and -400 to -300 needs the negative parameter k
    // = -1. Reversed or single-point ranges are refused.
    struct Case
    {
        double low;
        bool lowClosed;
        double high;
        bool highClosed;
        bool ok;
        const char* values;
    } cases[] = {
        { 0, true, 720, true, true, "30,390" },
        { 30, false, 720, true, true, "390" },
        { 720, true, 0, true, false, "30 + 360k" },
        { 5, true, 5, true, false, "30 + 360k" },
        { -400, true, -300, true, true, "-330" },
    };
    for (const Case& c : cases) {
        MSolutionSet s;
        s.append(MExpression("30+360k"), 1);
        EXPECT_EQ(s.restrictToRange(c.low, c.lowClosed, c.high, c.highClosed), c.ok) << c.low;
        // Also checked after a refusal, when the general solution must still be listed unchanged.
        EXPECT_EQ(listed(s), c.values) << c.low;
    }

    // A falling family lists its values in parameter order; a constant is kept when inside.
    MSolutionSet falling;
    falling.append(MExpression("100-90n"), 1);
    falling.append(MExpression(7), 1);
    // With n = -1, 0, 1 the family gives 190, 100 and 10; n = -2 gives 280 and n = 2 gives -80,
    // both outside. The order follows n, so the values run downwards.
    ASSERT_TRUE(falling.restrictToRange(0, true, 200, true));
    EXPECT_EQ(listed(falling), "190,100,10,7");

    MSolutionSet all;
    all.setState(MSolutionSet::AllReals);
    // All reals has no general solution to expand, so the call succeeds and the range does not
    // narrow the state.
    EXPECT_TRUE(all.restrictToRange(0, true, 1, true));
    EXPECT_EQ(all.state(), MSolutionSet::AllReals);
}

TEST(MSolutionSet, IntegerSearchStaysBounded)
{
    MSolutionSet out;
    // A steady clock does not jump when the system time is changed. The generous limit of five
    // seconds is there to catch a search that walks through a huge parameter range.
    const auto start = std::chrono::steady_clock::now();
    // A slope of 1e-9 would ask for about 10^12 parameter values.
    EXPECT_FALSE(MExpression("0.000000001k").integerValuesInRange(0, true, 1000, true, out));
    // Parameters far beyond the int range must not reach the conversion.
    EXPECT_FALSE(MExpression("k").integerValuesInRange(1e12, true, 1e12 + 5, true, out));
    EXPECT_FALSE(MExpression("k").integerValuesInRange(-1e300, true, 1e300, true, out));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // Neither a second letter beside the parameter nor a constant without any parameter can be
    // listed this way, so both are refused.
    EXPECT_FALSE(MExpression("x+k").integerValuesInRange(0, true, 10, true, out));
    EXPECT_FALSE(MExpression("5").integerValuesInRange(0, true, 1, true, out));
    // The last parameter value of the int range is tried without stepping past it.
    ASSERT_TRUE(MExpression("k").integerValuesInRange(2147483646.5, true, 2147483647, true, out));
    // Only 2147483647 lies in the range, and increasing an int parameter beyond it would overflow.
    // The output set is shared with the refused calls above, so a count of 1 also means nothing
    // from them is left in it.
    EXPECT_EQ(out.count(), 1);
}

TEST(MSolutionSet, ArchiveGoldenBytes)
{
    MSolutionSet s;
    s.setCountMultiplicity(1);
    s.add(MExpression(2), 3);
    s.add(MExpression(5), 1);
    const QByteArray two = zvtest::storeBytes(MExpression(2));
    const QByteArray five = zvtest::storeBytes(MExpression(5));
    // Version 2 stores the version, the state (-3 for a list), the multiplicity flag, the
    // empty-set text with its length in one byte (12 characters), and the entry count. Each
    // expression is followed directly by its multiplicity.
    const QByteArray expected
        = zvtest::Bytes().i32(2).i32(-3).i32(1).u8(12).raw("No solution.").i32(2).raw(two).i32(3).raw(five).i32(1);
    EXPECT_EQ(zvtest::toHex(zvtest::storeBytes(s)), zvtest::toHex(expected));

    MSolutionSet back;
    zvtest::loadBytes(expected, back);
    EXPECT_TRUE(back == s);
    EXPECT_TRUE(back.countsMultiplicity());
    EXPECT_EQ(back.multiplicityAt(0), 3);

    // The first form has neither the flag, the empty text nor multiplicities.
    MSolutionSet old;
    zvtest::loadBytes(zvtest::Bytes().i32(1).i32(-2).i32(1).raw(five), old);
    EXPECT_EQ(old.state(), MSolutionSet::ExceptList);
    EXPECT_FALSE(old.countsMultiplicity());
    // Fields absent from the older record take their defaults: counting is off, the multiplicity
    // reads -1 and the usual empty text is used.
    EXPECT_EQ(old.multiplicityAt(0), -1);
    EXPECT_EQ(str(old.emptyText()), "No solution.");
    EXPECT_EQ(listed(old), "5");

    // An unknown state is kept and shown as such.
    MSolutionSet odd;
    zvtest::loadBytes(zvtest::Bytes().i32(2).i32(4).i32(0).u8(0).i32(0), odd);
    // Loading is more lenient than setState, which refuses unknown values. Each text form then
    // reports its own error message, and the hash falls back to 0.
    EXPECT_EQ(odd.state(), 4);
    EXPECT_EQ(str(odd.toInputText()), "ERROR 33.112");
    EXPECT_EQ(str(odd.toDescriptionText()), "# Illegal meaning-Error 87 #");
    EXPECT_EQ(odd.hash(), 0u);
}

TEST(MSolutionSet, ArchiveRefusesFutureAndCorruptRecords)
{
    MSolutionSet s = setOf({ 4 });
    // Every load below targets the same set, so a single comparison at the end shows whether any
    // failed load left a partial result behind.
    const MSolutionSet before = s;
    // The bytes end right after the state, so the version must be rejected before the remaining
    // fields are needed.
    EXPECT_THROW(zvtest::loadBytes(zvtest::Bytes().i32(3).i32(-3), s), MLoadingFutureVersionException);

    // Tries every shorter prefix, from no bytes at all to one byte missing, so that a record cut
    // inside any field is refused.
    const QByteArray good = zvtest::storeBytes(setOf({ 1, 2 }));
    for (int cut = 0; cut < good.size(); ++cut)
        EXPECT_THROW(zvtest::loadBytes(good.left(cut), s), MArchiveException) << "cut at " << cut;
    // The counts are negative, far too large, and three with only one expression present. They
    // must be reported as corrupt data, in the old record form as well as the new one.
    const QByteArray badCounts[] = {
        zvtest::Bytes().i32(2).i32(-3).i32(0).u8(0).i32(-1),
        zvtest::Bytes().i32(2).i32(-3).i32(0).u8(0).i32(2000000000),
        zvtest::Bytes().i32(1).i32(-3).i32(3).raw(zvtest::storeBytes(MExpression(1))),
    };
    for (const QByteArray& bytes : badCounts)
        EXPECT_THROW(zvtest::loadBytes(bytes, s), MArchiveCorruptData);
    EXPECT_TRUE(s == before);
}

} // namespace msolution_set_test
