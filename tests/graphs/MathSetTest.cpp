// Small sets of math values: no duplicates, insertion order, union, difference and
// intersection in the order of the smaller set.

#include "core/model/CString.h"
#include "graphs/MMathSet.h"
#include "math/objects/MMathObject.h"
#include "math/objects/MOrderedPair.h"
#include "math/tree/MExpression.h"
#include "tests/graphs/GraphsTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

MMathObject value(const char* text)
{
    return MMathObject(MExpression(text));
}

void fill(MMathSet& set, const std::vector<const char*>& texts)
{
    for (const char* t : texts)
        set.add(value(t));
}

// Reads the set back through count() and at(), so each comparison below checks the order of the
// values as well as which ones are present.
std::vector<std::string> contents(const MMathSet& set)
{
    std::vector<std::string> out;
    for (int i = 0; i < set.count(); ++i) {
        CString text;
        set.at(i)->expression()->toInputText(text);
        out.emplace_back(text.data());
    }
    return out;
}

} // namespace

TEST(MathSet, AddsOnlyNewValuesAndCombinesSets)
{
    MMathSet pairs;
    const MMathObject p(MOrderedPair(MExpression("1"), MExpression("2")));
    EXPECT_TRUE(pairs.add(p));
    // Equality goes by value and not by spelling: 2/2 equals 1, so this pair counts as (1, 2)
    // again and is refused.
    EXPECT_FALSE(pairs.add(MMathObject(MOrderedPair(MExpression("2/2"), MExpression("2")))));
    EXPECT_EQ(pairs.count(), 1);
    // Index 1 is one past the single element; at() answers null there.
    EXPECT_EQ(pairs.at(1), nullptr);

    MMathSet abc, cd, bx;
    fill(abc, { "a", "b", "c" });
    fill(cd, { "c", "d" });
    fill(bx, { "b", "x" });
    abc.unionWith(cd);
    EXPECT_EQ(contents(abc), (std::vector<std::string> { "a", "b", "c", "d" }));
    // x is not in abc, and subtracting it changes nothing; only b goes.
    abc.subtract(bx);
    EXPECT_EQ(contents(abc), (std::vector<std::string> { "a", "c", "d" }));
    EXPECT_TRUE(abc.remove(value("c")));
    EXPECT_FALSE(abc.remove(value("c")));

    MMathSet abcd, db, ab, ba;
    fill(abcd, { "a", "b", "c", "d" });
    fill(db, { "d", "b" });
    fill(ab, { "a", "b" });
    fill(ba, { "b", "a" });
    // The smaller set, db, gives the order: d before b, although abcd holds them the other way
    // round.
    EXPECT_EQ(contents(MMathSet(abcd, db)), (std::vector<std::string> { "d", "b" }));
    // With two sets of equal size the first argument decides the order.
    EXPECT_EQ(contents(MMathSet(ab, ba)), (std::vector<std::string> { "a", "b" }));

    MMathSet empty;
    EXPECT_EQ(empty.at(0), nullptr);
    ab.unionWith(empty);
    EXPECT_EQ(ab.count(), 2);
    // The set is its own argument here and in the subtract below, so neither call may lose its
    // place while the list it walks is changing.
    ab.unionWith(ab);
    EXPECT_EQ(ab.count(), 2);
    ab.subtract(ab);
    EXPECT_EQ(ab.count(), 0);
}

TEST(MathSet, StoresNothingOfItsContents)
{
    MMathSet set;
    fill(set, { "a" });
    // The set holds one value at this point, yet its stored form has no bytes at all.
    EXPECT_TRUE(graphtest::stored(set).isEmpty());
    EXPECT_EQ(set.GetRuntimeClass()->GetClassName(), CString("MMathSet"));
    EXPECT_EQ(set.GetRuntimeClass()->GetBaseClassName(), CString("CObject"));
}
