/*
 * Checks the list of variable factors that carries the symbolic part of a term, each factor being
 * a symbol, an exponent and an optional subscript object. Lists are built by appending, which
 * keeps repeats, so a test chooses when normalisation happens and compares the factors in order
 * through dump(). Multiplying, cancelling and merging combine exponents per variable, and a
 * subscript makes a variable distinct. Further tests cover ownership of the subscripts when lists
 * are copied or moved, and the stored form with its older layout and its refusal of damaged input.
 */
#include "math/numbers/MVariableList.h"
#include "core/model/MException.h"
#include "math/objects/MMathObject.h"
#include "tests/math/ArchiveHelpers.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace mvariable_list_test {

namespace {

// The subscript object is created with new and handed to the factor; nothing here deletes it, so
// it belongs to the factor from then on. Without a text the pointer stays null, which means a bare
// variable.
MVariableFactor var(char symbol, int exponent = 1, const char* textSubscript = nullptr)
{
    return MVariableFactor(symbol, exponent, textSubscript ? new MMathObject(textSubscript) : nullptr);
}

// Factors go in as given, repeats included, so the result may still need normalising: two x
// factors stay two entries.
MVariableList list(std::initializer_list<MVariableFactor> factors)
{
    MVariableList l;
    for (const MVariableFactor& f : factors)
        l.append(f);
    return l;
}

// "x^2 y" style dump of the factors as they stand.
std::string dump(const MVariableList& l)
{
    std::string out;
    for (int i = 0; i < l.count(); ++i) {
        if (i)
            out += ' ';
        // Codes below 32 stand for special symbols and have no printable character, so they are
        // shown as their number, for instance #1.
        out += l[i].symbol >= 32 ? std::string(1, l[i].symbol) : "#" + std::to_string(l[i].symbol);
        if (l[i].attached)
            out += "_" + std::string(l[i].attached->toInputText().data());
        if (l[i].exponent != 1)
            out += "^" + std::to_string(l[i].exponent);
    }
    return out;
}

} // namespace

TEST(MVariableList, NormalizeMergesRepeatsInFirstOccurrenceOrder)
{
    // Merging adds the exponents at the place where the variable first occurs. The list is not
    // sorted, which the second case shows: y stays ahead of x^2.
    MVariableList l = list({ var('x'), var('x'), var('y') });
    EXPECT_FALSE(l.isNormalized());
    l.normalize(MVariableList::kShortestForm);
    EXPECT_TRUE(l.isNormalized());
    EXPECT_EQ(dump(l), "x^2 y");

    MVariableList yFirst = list({ var('y'), var('x', 2) });
    yFirst.normalize(MVariableList::kShortestForm);
    EXPECT_EQ(dump(yFirst), "y x^2");

    // Different subscripts are different variables; cancelling exponents disappear.
    MVariableList mixed = list({ var('x', 1, "a"), var('x'), var('x', 2, "a"), var('y', 3), var('y', -3) });
    mixed.normalize(MVariableList::kShortestForm);
    EXPECT_EQ(dump(mixed), "x_a^3 x");
}

TEST(MVariableList, MultiplicationAppendsNewVariablesAfterOwn)
{
    MVariableList a = list({ var('x') });
    // The exponents 1 and -1 add up to 0, and a variable with exponent 0 is removed, so the
    // product is an empty list that counts as normalised.
    a *= list({ var('x', -1) });
    EXPECT_EQ(a.count(), 0);
    EXPECT_TRUE(a.isNormalized());

    MVariableList b = list({ var('y'), var('x') });
    // Variables already in the list keep their places and new ones follow: x grows to x^3 where it
    // stands, and z^2 goes to the end although it came first in the right-hand list.
    b *= list({ var('z', 2), var('x', 2) });
    EXPECT_EQ(dump(b), "y x^3 z^2");

    MVariableList self = list({ var('x'), var('y') });
    // Here the right-hand side is the very list being changed. Every exponent must still be
    // doubled exactly once, so the operation may not read factors it has already altered.
    self *= self;
    EXPECT_EQ(dump(self), "x^2 y^2");
}

TEST(MVariableList, EqualityIgnoresOrderButNotSubscriptsOrExponents)
{
    // Both sides are compared in merged form, so x x equals x^2 and x x^-1 equals the empty list.
    // A variable with subscript 1 matches neither subscript 2 nor the bare variable.
    struct Case
    {
        MVariableList a, b;
        bool equal;
    };
    const Case cases[] = {
        { list({ var('x'), var('y') }), list({ var('y'), var('x') }), true },
        { list({ var('x', 1, "1") }), list({ var('x', 1, "2") }), false },
        { list({ var('x', 1, "1") }), list({ var('x', 1, "1") }), true },
        { list({ var('x', 1, "1") }), list({ var('x') }), false },
        { list({ var('x', 2) }), list({ var('x', 3) }), false },
        { list({ var('x'), var('x') }), list({ var('x', 2) }), true },
        { list({}), list({ var('x'), var('x', -1) }), true },
        { list({ var('x'), var('y') }), list({ var('x') }), false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << dump(c.a) << " vs " << dump(c.b);
        // Checked in both directions, because a comparison that only looks up its own factors in
        // the other list would accept x against x y.
        EXPECT_EQ(c.b == c.a, c.equal) << dump(c.b) << " vs " << dump(c.a);
    }
    // Comparing normalises copies only.
    const MVariableList raw = list({ var('x'), var('x') });
    EXPECT_TRUE(raw == list({ var('x', 2) }));
    EXPECT_FALSE(raw.isNormalized());
    EXPECT_EQ(raw.count(), 2);
}

TEST(MVariableList, CancelCommonLeavesNoSharedVariable)
{
    MVariableList a = list({ var('x', 3), var('y') });
    MVariableList b = list({ var('x'), var('y', 2) });
    // Both lists change. The smaller exponent is taken from each side, so x^3 y and x y^2 become
    // x^2 and y, as when a fraction is reduced.
    a.cancelCommon(b);
    EXPECT_EQ(dump(a), "x^2");
    EXPECT_EQ(dump(b), "y");

    MVariableList c = list({ var('x', 2), var('z') });
    MVariableList d = list({ var('x', 2) });
    // Equal exponents vanish from both sides, which may leave one list empty.
    c.cancelCommon(d);
    EXPECT_EQ(dump(c), "z");
    EXPECT_EQ(d.count(), 0);
}

TEST(MVariableList, SetFactorReplacesRemovesOrAppends)
{
    MVariableList l = list({ var('x'), var('y'), var('z') });
    const MVariableList before = l;
    // The return value tells whether anything changed. Exponent 0 means removal, so for a variable
    // that is not in the list there is nothing to do and the result is 0.
    EXPECT_EQ(l.setFactor(var('w', 0)), 0);
    EXPECT_EQ(dump(l), dump(before));

    EXPECT_EQ(l.setFactor(var('y', 0)), 1);
    EXPECT_EQ(dump(l), "x z");
    // An existing variable keeps its place and takes the new exponent instead of adding to it; w,
    // which is new, is appended.
    EXPECT_EQ(l.setFactor(var('x', 5)), 1);
    EXPECT_EQ(l.setExponent('w', 2), 1);
    EXPECT_EQ(dump(l), "x^5 z w^2");

    // exponentOf both returns the exponent and writes it into the factor passed in, so the probe
    // goes from 1 to 5.
    MVariableFactor probe = var('x');
    EXPECT_EQ(l.exponentOf(probe), 5);
    EXPECT_EQ(probe.exponent, 5);
    // A bare-symbol lookup never finds a subscripted variable.
    MVariableList sub = list({ var('x', 2, "n") });
    EXPECT_EQ(sub.exponentOf(probe), 0);
    EXPECT_FALSE(sub.hasVariable('x'));
}

TEST(MVariableList, CountsDegreeAndLeadingFactor)
{
    const MVariableList l = list({ var('e'), var(1), var('x', 3) });
    // With both flags set, e and pi are treated as constants and only x is counted.
    EXPECT_EQ(l.countVariables(true, true), 1);
    EXPECT_EQ(l.countVariables(false, false), 3);
    // The flag of degree leaves out e but not pi: 1 + 3 = 4 with it, 5 without it.
    EXPECT_EQ(l.degree(true), 4);
    EXPECT_EQ(l.degree(false), 5);
    // e with a subscript is an ordinary variable.
    EXPECT_EQ(list({ var('e', 1, "1"), var('x') }).countVariables(true, true), 2);

    // e has the highest power here but is skipped when the flag is set. Of the equal exponents
    // left, the first one wins, so a is returned and not b.
    const MVariableList tie = list({ var('a', 2), var('b', 2), var('e', 3) });
    EXPECT_EQ(tie.highestPowerFactor(false).symbol, 'e');
    EXPECT_EQ(tie.highestPowerFactor(true).symbol, 'a');
    // Negative exponents do not qualify. Symbol 0 is the answer for "no such factor", as it is for
    // an index past the end.
    EXPECT_EQ(list({ var('a', -2) }).highestPowerFactor(false).symbol, 0);

    // An empty list has no odd exponent and so passes.
    EXPECT_TRUE(list({}).allExponentsEven());
    EXPECT_FALSE(list({ var('a', 2), var('b', -1) }).allExponentsEven());
    EXPECT_TRUE(list({ var('a', 2) }).isSingle('a', 2));
    EXPECT_EQ(l.factorAt(7).symbol, 0);
    EXPECT_EQ(l.factorArray(true, true, false).size(), 1u);
}

TEST(MVariableList, RootsAndComplements)
{
    MVariableList out;
    // Every exponent must be divisible by the root index: 4 and 2 halve to x^2 y, while x^3 has no
    // square root here. An index of 0 is refused.
    EXPECT_TRUE(list({ var('x', 4), var('y', 2) }).rootOf(2, out));
    EXPECT_EQ(dump(out), "x^2 y");
    EXPECT_FALSE(list({ var('x', 3) }).rootOf(2, out));
    EXPECT_FALSE(list({ var('x', 2) }).rootOf(0, out));

    // Each exponent is replaced by what it lacks to reach 3, so x becomes x^2 and y^2 becomes y.
    // With 0 the list stays as it is.
    EXPECT_EQ(dump(list({ var('x'), var('y', 2) }).complementExponents(3)), "x^2 y");
    EXPECT_EQ(dump(list({ var('x', 2) }).complementExponents(0)), "x^2");

    MVariableList lcm = list({ var('x', 2), var('y') });
    // The larger exponent of each variable is kept and missing variables are appended, which gives
    // the least common multiple: x^2 y with y^3 z becomes x^2 y^3 z.
    lcm.mergeMax(list({ var('y', 3), var('z') }));
    EXPECT_EQ(dump(lcm), "x^2 y^3 z");
}

TEST(MVariableList, ExponentSumsWrapInsteadOfOverflowing)
{
    MVariableList l = list({ var('x', 2147483647), var('x', 1) });
    l.normalize(MVariableList::kShortestForm);
    // 2147483647 + 1 wraps round to the smallest int. Signed overflow is undefined in C++, so the
    // sum cannot be a plain int addition. The expected value is written as a subtraction because
    // 2147483648 does not fit an int literal.
    EXPECT_EQ(l[0].exponent, -2147483647 - 1);
    EXPECT_EQ(list({ var('x', 2147483647), var('y', 2) }).degree(false), -2147483647);
}

TEST(MVariableList, HashIgnoresSymbols)
{
    // The hash is a product that starts at 1, with 55 for exponent 2 and 53 for exponent 1.
    // Symbols have no part in it, so x^2 y and a^2 b hash alike and equality must still be
    // checked.
    EXPECT_EQ(list({}).hash(), 1u);
    EXPECT_EQ(list({ var('x', 2), var('y') }).hash(), 55u * 53u);
    EXPECT_EQ(list({ var('x', 2), var('y') }).hash(), list({ var('a', 2), var('b') }).hash());
}

TEST(MVariableList, CopiesOwnTheirSubscripts)
{
    MVariableList a = list({ var('x', 1, "n"), var('y', 1, "m") });
    MVariableList b = a;
    // The target starts with more factors than the source, one of them with a subscript, so the
    // assignment has to release old subscripts and shrink from four factors to two.
    MVariableList c = list({ var('z'), var('z', 1, "k"), var('w'), var('v') });
    c = a;
    // Clearing the source shows that the copies hold subscripts of their own; a shared pointer
    // would now be dangling.
    a.clear();
    EXPECT_EQ(dump(b), "x_n y_m");
    EXPECT_EQ(dump(c), "x_n y_m");
    MVariableList moved = std::move(b);
    EXPECT_EQ(b.count(), 0);
    EXPECT_EQ(dump(moved), "x_n y_m");
}

// One factor sits inside the list, more go to a heap block: every copy and move between
// the two keeps the factors and their subscripts, and leaves the source usable.
TEST(MVariableList, CopiesAndMovesBetweenInlineAndHeapSlots)
{
    // Empty, one factor and three factors cover no storage, the inline slot and the heap block.
    // The nested loops below try all nine pairs of source and target.
    const std::vector<MVariableList> shapes = {
        MVariableList(),
        list({ var('x', 2, "n") }),
        list({ var('x', 1, "n"), var('y', 3), var('z', 1, "k") }),
    };
    for (const MVariableList& from : shapes) {
        const std::string expected = dump(from);
        for (const MVariableList& to : shapes) {
            SCOPED_TRACE(expected + " onto " + dump(to));
            MVariableList assigned = to;
            assigned = from;
            EXPECT_EQ(dump(assigned), expected);
            MVariableList source = from;
            MVariableList moved = to;
            moved = std::move(source);
            EXPECT_EQ(dump(moved), expected);
            // A list that was moved from has to be empty and able to take new factors, not merely
            // fit for destruction.
            EXPECT_EQ(source.count(), 0);
            source.append(var('w', 1, "j"));
            EXPECT_EQ(dump(source), "w_j");
            MVariableList constructed(std::move(moved));
            EXPECT_EQ(dump(constructed), expected);
            // Two appends take a list of one factor out of its inline slot, so the earlier factor
            // and its subscript must survive the change of storage.
            constructed.append(var('v'));
            constructed.append(var('u', 1, "i"));
            EXPECT_EQ(dump(constructed), expected + (expected.empty() ? "" : " ") + "v u_i");
        }
    }
}

// ---- stored form

namespace {

// Appends one factor without a subscript: record version 1, symbol byte, exponent, and 0 where an
// attached object would be announced. It returns the builder it was given, so calls can be
// chained.
zvtest::Bytes& factorRecord(zvtest::Bytes& b, char symbol, int exponent)
{
    return b.i32(1).u8(static_cast<unsigned char>(symbol)).i32(exponent).i32(0);
}

} // namespace

TEST(MVariableListArchive, WritesMarkedVersionTwoForm)
{
    zvtest::Bytes expected;
    // Marker -100, list version 2, then the number of factors.
    expected.i32(-100).i32(2).i32(2);
    factorRecord(expected, 'x', 2);
    factorRecord(expected, 1, -1);
    const MVariableList l = list({ var('x', 2), var(1, -1) });
    EXPECT_EQ(zvtest::toHex(zvtest::storeBytes(l)), zvtest::toHex(expected));

    MVariableList back;
    zvtest::loadBytes(expected, back);
    EXPECT_EQ(dump(back), "x^2 #1^-1");
    // The normalised state is not part of the list's stored form, so a loaded list counts as not
    // normalised even if its factors are already merged.
    EXPECT_FALSE(back.isNormalized());
}

TEST(MVariableListArchive, TextSubscriptTravelsAsOwnedHolder)
{
    const QByteArray holder = zvtest::Bytes().i32(3).i32(508).u8(3).raw("max").i32(0).i32(0).i32(400).i32(0).i32(0);
    zvtest::Bytes expected;
    // After the exponent comes a 1 instead of 0, which announces that the bytes of the subscript
    // object follow.
    expected.i32(-100).i32(2).i32(1).i32(1).u8('P').i32(1).i32(1).raw(holder);
    const MVariableList l = list({ var('P', 1, "max") });
    EXPECT_EQ(zvtest::toHex(zvtest::storeBytes(l)), zvtest::toHex(expected));

    MVariableList back;
    zvtest::loadBytes(expected, back);
    EXPECT_EQ(dump(back), "P_max");
    EXPECT_TRUE(back == l);
    // Loading must create a separate subscript object; equality compares content, not pointers.
    EXPECT_NE(back[0].attached, l[0].attached);
}

TEST(MVariableListArchive, ReadsOldestFormWithoutRecords)
{
    // The oldest layout starts directly with the count and has neither versions nor subscript
    // flags, just symbol and exponent. The marker -100 can be told from it because a count is
    // never negative.
    const QByteArray v1 = zvtest::Bytes().i32(2).u8('a').i32(3).u8('b').i32(1);
    MVariableList back;
    zvtest::loadBytes(v1, back);
    EXPECT_EQ(dump(back), "a^3 b");
    EXPECT_FALSE(back.hasAttachedObjects());
}

TEST(MVariableListArchive, RefusesNewerVersionsAndImpossibleCounts)
{
    // The exception type matters as much as the refusal: a version that is too new is reported as
    // a future format, and everything else as corrupt data.
    struct Case
    {
        const char* name;
        QByteArray bytes;
        bool future;
    };
    zvtest::Bytes futureFactor;
    // The list version is known here but the version of the factor record is not, so the records
    // need a check of their own.
    futureFactor.i32(-100).i32(2).i32(1).i32(2).u8('x').i32(1).i32(0);
    const Case cases[] = {
        { "list version 3", zvtest::Bytes().i32(-100).i32(3).i32(0), true },
        { "factor version 2", futureFactor, true },
        { "count beyond the bytes", zvtest::Bytes().i32(-100).i32(2).i32(1000000).fill(13, 0), false },
        { "negative count", zvtest::Bytes().i32(-100).i32(2).i32(-5), false },
        { "oldest form, huge count", zvtest::Bytes().i32(0x7FFFFFFF).u8('x').i32(1), false },
        { "truncated record", zvtest::Bytes().i32(-100).i32(2).i32(2).i32(1).u8('x').i32(1).i32(0), false },
    };
    for (const Case& c : cases) {
        // The target already holds a factor, so the reader is tried on a list in use rather than a
        // fresh one.
        MVariableList back = list({ var('q') });
        if (c.future)
            EXPECT_THROW(zvtest::loadBytes(c.bytes, back), MLoadingFutureVersionException) << c.name;
        else
            EXPECT_THROW(zvtest::loadBytes(c.bytes, back), MArchiveCorruptData) << c.name;
    }
}

TEST(MVariableListArchive, RefusesAnAttachedHolderCutShort)
{
    // A number-line holder (708) whose payload ends after its schema.
    zvtest::Bytes bytes;
    bytes.i32(-100).i32(2).i32(1).i32(1).u8('x').i32(1).i32(1).i32(3).i32(708).i32(1);
    MVariableList back;
    EXPECT_THROW(zvtest::loadBytes(bytes, back), MArchiveException);
}

} // namespace mvariable_list_test
