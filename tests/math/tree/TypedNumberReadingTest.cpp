// How the term reader reads the numbers a teacher types: each row is the tree and the value a
// text reads as. The rows that held before mixed numbers could be typed stay here unchanged, so
// a new reading rule that moves a neighbour shows up as a changed row.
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

} // namespace typed_number_reading_test
