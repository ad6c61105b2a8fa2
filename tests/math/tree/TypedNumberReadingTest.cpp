// How the term reader reads the numbers a teacher types: each row is the tree and the value a
// text reads as. The rows that held before mixed numbers could be typed stay here unchanged, so
// a new reading rule that moves a neighbour shows up as a changed row.
#include "core/model/CString.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace typed_number_reading_test {

namespace {

struct Reading
{
    const char* typed;
    const char* tree;
    double value; // NAN where the text has no value of its own (letters, no reading)
};

void expectReadings(const Reading* begin, const Reading* end)
{
    for (const Reading* r = begin; r != end; ++r) {
        const MExpression e(r->typed);
        EXPECT_EQ(zvtest::shape(e), r->tree) << '"' << r->typed << '"';
        if (std::isnan(r->value))
            continue;
        double value = 0;
        EXPECT_TRUE(e.evaluate(value, 0, 0)) << '"' << r->typed << '"';
        EXPECT_NEAR(value, r->value, 1e-12) << '"' << r->typed << '"';
    }
}

} // namespace

// Readings that were right before the mixed number: the blank joins digits, a product sign or
// a group keeps the factors apart, and a fraction followed by a letter divides by the product.
TEST(TypedNumberReading, ReadingsThatHeldBefore)
{
    const Reading cases[] = {
        { "21/2", "quotient(21, 2)", 10.5 },
        { "2*1/2", "product(2, quotient(1, 2))", 1.0 },
        { "2 (1/2)", "product(2, quotient(1, 2))", 1.0 },
        { "1 2", "12", 12.0 },
        { "1/2x", "quotient(1, 2 x)", NAN },
        { "3/4", "quotient(3, 4)", 0.75 },
        { "-3/4", "quotient(-3, 4)", -0.75 },
        { "2 x", "2 x", NAN },
        { "2.5", "2.5", 2.5 },
        { "1/2+1/3", "sum(quotient(1, 2), quotient(1, 3))", 5.0 / 6.0 },
        { "3 - 1/2", "sum(3, quotient(-1, 2))", 2.5 },
        // A blank between digits, or digits and a fraction, joins them wherever a mixed number
        // would not be the only reading: after a letter, a point, a division or a power, and
        // before a letter, a point, a group or a power.
        { "x 1/2", "quotient(1 x_1, 2)", NAN },
        { "2 1/2x", "quotient(21, 2 x)", NAN },
        { "2 1/2 x", "quotient(21, 2 x)", NAN },
        { "2 1/2^2", "quotient(21, power(2, 2))", 5.25 },
        { "2 1/2(3)", "product(quotient(21, 2), 3)", 31.5 },
        { "1.5 1/2", "quotient(1.51, 2)", 0.755 },
        { "6/2 1/2", "quotient(quotient(6, 21), 2)", 6.0 / 42.0 },
        { "1 2 1/2", "quotient(121, 2)", 60.5 },
        { "2 1/2.5", "quotient(21, 2.5)", 8.4 },
        // An improper fraction after the blank is no mixed number.
        { "2 3/2", "quotient(23, 2)", 11.5 },
        { "2 0/3", "quotient(20, 3)", 20.0 / 3.0 },
    };
    expectReadings(std::begin(cases), std::end(cases));
}

// An integer, a blank and a proper fraction of integers is the mixed number, one leaf that
// keeps its form and is valued as such, wherever a number may stand.
TEST(TypedNumberReading, MixedNumbers)
{
    const Reading cases[] = {
        { "2 1/2", "2 1/2", 2.5 },
        { "-2 1/2", "-2 1/2", -2.5 },
        { "10 1/5", "10 1/5", 10.2 },
        { "3 1/4", "3 1/4", 3.25 },
        { "2   1/2", "2 1/2", 2.5 },
        { "2 2/4", "2 2/4", 2.5 },
        { "2 1/2*4", "product(2 1/2, 4)", 10.0 },
        { "2 1/2 * 4", "product(2 1/2, 4)", 10.0 },
        { "3 - 2 1/2", "sum(3, -2 1/2)", 0.5 },
        { "1 1/4 + 2 1/2", "sum(1 1/4, 2 1/2)", 3.75 },
        { "(2 1/2)", "2 1/2", 2.5 },
        { "abs(-2 1/2)", "k15(-2 1/2)", 2.5 },
        { "4*(1 1/2)", "product(4, 1 1/2)", 6.0 },
    };
    expectReadings(std::begin(cases), std::end(cases));
}

// A unit or a word after a blank is what the number counts, so the mixed number stands; a
// single letter that names no unit, a keyword or a function name keeps the reading above.
TEST(TypedNumberReading, MixedNumbersBeforeAUnitOrAWord)
{
    const Reading cases[] = {
        { "2 1/2 m", "product(2 1/2, 1 m)", NAN },
        { "3 1/4 cups", "product(3 1/4, 1 c u p s)", NAN },
        { "2 1/2 cm^2", "product(2 1/2, 1 c, power(1 m, 2))", NAN },
        { "-1 1/2 kg", "product(-1 1/2, 1 k g)", NAN },
        { "2 1/2 x", "quotient(21, 2 x)", NAN },
        { "2 1/2 pi", "quotient(21, 2 #1)", NAN },
        { "2 1/2m", "quotient(21, 2 m)", NAN },
    };
    expectReadings(std::begin(cases), std::end(cases));
}

// A text cut at a relation, a comma or a bracket before its parts are read keeps a mixed
// number's blank, so each side reads as the text alone does; the rest of the text reads as
// it did with every blank dropped.
TEST(TypedNumberReading, MixedNumbersInRelationsPointsAndLists)
{
    const struct
    {
        const char* typed;
        const char* ascii; // the item as AsciiMath, as the sheet and the key write it
    } cases[] = {
        { "x = 2 1/2", "`x=2 1/2`" },
        { "y = -3 1/4", "`y=-3 1/4`" },
        { "x < 2 1/2", "`xlt2 1/2`" },
        { "2 1/2 < x < 3 1/4", "`2 1/2ltxlt3 1/4`" },
        { "x > 1 or x < -2 1/2", "`x>1orxlt-2 1/2`" },
        { "2 1/2 * 4 = 10", "`2 1/2*4=10`" },
        { "(2 1/2, 3)", "`(2 1/2,3)`" },
        { "2 1/2, 3 1/4, 5", "`(2 1/2,3 1/4,5)`" },
        { "x ~= 2 1/2", "`x~~2 1/2`" },
        { "y = x + 2 1/2", "`y=x+2 1/2`" },
        { "d = 2 1/2 m", "`d=2 1/2m`" },
        // As before: no mixed number, blanks dropped.
        { "x = 21/2", "`x=21/2`" },
        { "y = 2 x + 1", "`y=2x+1`" },
        { "1 2 1/2 = 3", "`121/2=3`" },
        { "x = 2 1/2 x", "`x=21/(2x)`" },
        { "x = 2 3/2", "`x=23/2`" },
        { "(1, 2)", "`(1,2)`" },
        { "x < 1 2", "`xlt12`" },
    };
    for (const auto& c : cases) {
        MMathObject item;
        item.parse(CString(c.typed));
        EXPECT_STREQ(item.delimitedText(2).data(), c.ascii) << c.typed;
    }
    // A graph line draws the mixed number's value.
    MMathObject line;
    line.parse(CString("y = x + 2 1/2"));
    MExpression function;
    int kind = -1;
    ASSERT_TRUE(line.toGraphableFunction(function, kind, nullptr));
    double value = 0;
    ASSERT_TRUE(function.evaluate(value, 'x', 1.0));
    EXPECT_DOUBLE_EQ(value, 3.5);
}

} // namespace typed_number_reading_test
