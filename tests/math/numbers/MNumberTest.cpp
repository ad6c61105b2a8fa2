/*
 * Pins down the arithmetic, comparison, text, root, hash and archive behaviour of MNumber, a value
 * of integer, decimal, fraction, mixed or undefined kind with a separate imaginary flag. Many
 * tests walk a table: small makers build the operands, thin wrappers turn operations with an
 * output parameter into return values, and the loop compares kind and text. Mixing real and
 * imaginary parts is refused through a false return, while division by zero travels on inside the
 * result as the undefined kind. The archive tests send values through store and load and compare
 * the bytes with hand-built records, which fixes the stored layout.
 */
#include "math/numbers/MNumber.h"

#include "core/model/CArchive.h"
#include "core/model/CString.h"
#include "core/model/MException.h"
#include "math/numbers/MTerm.h"
#include "tests/support/TestSupport.h"

#include <QtCore/QBuffer>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <functional>
#include <string>
#include <gtest/gtest.h>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace mnumber_test {

namespace {

// The parts are kept as given, so frac(6, 4) stays 6/4 until an operation reduces it. A zero
// denominator gives the undefined kind.
MNumber frac(int n, int d)
{
    return MNumber(n, d, 0, 0);
}
// The parts are still numerator and denominator; the third argument asks for the mixed form. 7 and
// 3 give 2 1/3, but 2 and 3 have no whole part and come out as an ordinary fraction.
MNumber mixed(int n, int d)
{
    return MNumber(n, d, 1, 0);
}
// With two arguments the second is the imaginary flag, not a denominator: imag(3) is 3i.
MNumber imag(int v)
{
    return MNumber(v, 1);
}
MNumber undefinedNumber()
{
    return frac(1, 0);
}

// Returning std::string makes EXPECT_EQ compare characters; two char pointers would be compared by
// address.
std::string plain(const MNumber& n)
{
    return n.toPlainText().data();
}

// Kind and plain text together pin down every field that matters for the kind.
void expectNumber(const MNumber& n, int kind, const char* text)
{
    EXPECT_EQ(n.kind, kind) << plain(n);
    EXPECT_EQ(plain(n), text);
}

// add returns false when one operand is real and the other imaginary, so this helper suits pairs
// that can be combined. A refusal is recorded as a failure but does not stop the test; the caller
// then gets r as it was default-built, which is 1.
MNumber sum(const MNumber& a, const MNumber& b)
{
    MNumber r;
    EXPECT_TRUE(a.add(b, r));
    return r;
}
MNumber difference(const MNumber& a, const MNumber& b)
{
    MNumber r;
    EXPECT_TRUE(a.subtract(b, r));
    return r;
}
// No status is checked here: an undefined operand shows in the kind of the result, not in a return
// value.
MNumber product(const MNumber& a, const MNumber& b)
{
    MNumber r;
    a.multiply(b, r);
    return r;
}
MNumber quotient(const MNumber& a, const MNumber& b)
{
    MNumber r;
    a.divide(b, r);
    return r;
}

} // namespace

TEST(MNumber, ConstructionKeepsFormsAndNormalisesDecimals)
{
    // Whole doubles become integers when 64 bits can hold them; 1e20 is past that limit of about
    // 9.2e18 and stays a decimal. The double just beyond -2 is taken as the integer -2, whereas
    // 2.9999999999999996 keeps the decimal kind and merely prints as 3 after rounding. An
    // imaginary zero built directly keeps its flag and prints 0i.
    struct Case
    {
        MNumber n;
        int kind;
        const char* text;
    } cases[] = {
        { MNumber(), MNumber::Integer, "1" },
        { MNumber(2.0), MNumber::Integer, "2" },
        { MNumber(2.5), MNumber::Decimal, "2.5" },
        { MNumber(2.9999999999999996), MNumber::Decimal, "3" },
        { MNumber(-2.0000000000000004), MNumber::Integer, "-2" },
        { MNumber(1e20), MNumber::Decimal, "100000000000000000000" },
        { frac(6, 4), MNumber::Fraction, "6/4" },
        { mixed(7, 3), MNumber::Mixed, "2 1/3" },
        { mixed(2, 3), MNumber::Fraction, "2/3" },
        { frac(5, 0), MNumber::Undefined, "ERROR 011.4" },
        { MNumber(0, 1), MNumber::Integer, "0i" },
    };
    for (const Case& c : cases)
        expectNumber(c.n, c.kind, c.text);
}

TEST(MNumber, ArithmeticStaysExact)
{
    // Results come back reduced and in the simplest kind that fits: 6/4 + 0 gives 3/2, and 0.5 * 2
    // gives the integer 1. Mixed form is not carried through a sum, so 2 1/3 + 1 is 10/3. A
    // decimal operand makes the result decimal unless it is whole, as in 1/2 / 0.25 = 2. In the
    // row with 2^31-1, both products are 4294967294 before they cancel to 1.
    struct Case
    {
        const char* what;
        MNumber result;
        int kind;
        const char* text;
    } cases[] = {
        { "6/4 + 0", sum(frac(6, 4), MNumber(0)), MNumber::Fraction, "3/2" },
        { "1/2 + 1/2", sum(frac(1, 2), frac(1, 2)), MNumber::Integer, "1" },
        { "1/2 + 0.25", sum(frac(1, 2), MNumber(0.25)), MNumber::Decimal, "0.75" },
        { "2 1/3 + 1", sum(mixed(7, 3), MNumber(1)), MNumber::Fraction, "10/3" },
        { "2/3 - 1/6", difference(frac(2, 3), frac(1, 6)), MNumber::Fraction, "1/2" },
        { "1/3 * 3", product(frac(1, 3), MNumber(3)), MNumber::Integer, "1" },
        { "0.5 * 2", product(MNumber(0.5), MNumber(2)), MNumber::Integer, "1" },
        { "1/2 * 0.5", product(frac(1, 2), MNumber(0.5)), MNumber::Decimal, "0.25" },
        { "-2/3 * 3/-4", product(frac(-2, 3), frac(3, -4)), MNumber::Fraction, "1/2" },
        { "3 / 6", quotient(MNumber(3), MNumber(6)), MNumber::Fraction, "1/2" },
        { "6 / 3", quotient(MNumber(6), MNumber(3)), MNumber::Integer, "2" },
        { "3 / -4", quotient(MNumber(3), MNumber(-4)), MNumber::Fraction, "-3/4" },
        { "1/2 / 0.25", quotient(frac(1, 2), MNumber(0.25)), MNumber::Integer, "2" },
        { "i * i", product(imag(1), imag(1)), MNumber::Integer, "-1" },
        { "i / i", quotient(imag(1), imag(1)), MNumber::Integer, "1" },
        { "1 / i", quotient(MNumber(1), imag(1)), MNumber::Integer, "-i" },
        { "2i / 3", quotient(imag(2), MNumber(3)), MNumber::Fraction, "2/3i" },
        { "0 + 2i", sum(MNumber(0), imag(2)), MNumber::Integer, "2i" },
        { "0 * i", product(MNumber(0), imag(1)), MNumber::Integer, "0" },
        // Parts that pass 32 bits on the way but not in the reduced result stay exact.
        { "(2^31-1)/2 * 2/(2^31-1)", product(frac(INT_MAX, 2), frac(2, INT_MAX)), MNumber::Integer, "1" },
        { "-2^31 / 2", quotient(MNumber(INT_MIN), MNumber(2)), MNumber::Integer, "-1073741824" },
    };
    for (const Case& c : cases) {
        // The operations already ran while the table was being built, so this label covers the
        // checks on their results, not the expectations inside sum and difference.
        SCOPED_TRACE(c.what);
        expectNumber(c.result, c.kind, c.text);
        // Read this as an implication: an integer result of 0 must be real. 0 * i therefore has to
        // drop the imaginary flag, or it would print as 0i and differ from plain 0.
        EXPECT_TRUE(c.result.kind != MNumber::Integer || c.result.integer != 0 || c.result.isReal());
    }
}

TEST(MNumber, AddingRealToImaginaryIsRefusedAndLeavesTheResult)
{
    // Starting from 42 makes a stray write visible: a refused operation must leave the output
    // exactly as it was.
    MNumber result(42);
    EXPECT_FALSE(MNumber(3).add(imag(2), result));
    EXPECT_FALSE(imag(2).subtract(frac(1, 2), result));
    expectNumber(result, MNumber::Integer, "42");

    // The compound form follows the same rule. Its target is also its left operand, so a refusal
    // must not disturb the 3 that the next addition builds on.
    MNumber value(3);
    EXPECT_FALSE(value += imag(1));
    expectNumber(value, MNumber::Integer, "3");
    EXPECT_TRUE(value += MNumber(4));
    expectNumber(value, MNumber::Integer, "7");
}

// Every zero divisor is undefined, never a trap; and undefined spreads.
TEST(MNumber, ZeroDivisorsGiveUndefined)
{
    // A divisor need not be exactly zero: 1e-14 is treated as zero, and so is 0/5, whose
    // denominator is valid. The chained row carries one undefined quotient through a sum, a
    // product and another quotient.
    struct Case
    {
        const char* what;
        // Deferring the work to the loop puts it under SCOPED_TRACE, so a failure inside the
        // helpers is reported with the name of its row.
        std::function<MNumber()> compute;
    } cases[] = {
        { "1 / 0", [] { return quotient(MNumber(1), MNumber(0)); } },
        { "0.5 / 1e-14", [] { return quotient(MNumber(0.5), MNumber(1e-14)); } },
        { "1 / (0/5)", [] { return quotient(MNumber(1), frac(0, 5)); } },
        { "undefined + 2", [] { return sum(undefinedNumber(), MNumber(2)); } },
        { "2 * undefined", [] { return product(MNumber(2), undefinedNumber()); } },
        { "undefined / 2", [] { return quotient(undefinedNumber(), MNumber(2)); } },
        { "(1/0 + 1) * 2 / 3",
            [] {
                return quotient(product(sum(quotient(MNumber(1), MNumber(0)), MNumber(1)), MNumber(2)), MNumber(3));
            } },
        // A fraction whose denominator was set to 0 behind the constructor's back.
        { "tampered 1/0 + 1",
            [] {
                MNumber n = frac(1, 2);
                // The kind still says fraction, so the sum can find the problem only by looking at
                // the denominator itself.
                n.denominator = 0;
                return sum(n, MNumber(1));
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MNumber r = c.compute();
        EXPECT_EQ(r.kind, MNumber::Undefined);
        EXPECT_FALSE(r.isDefined());
        EXPECT_EQ(plain(r), "ERROR 011.4");
        // toPlainText spells the error out, whereas text gives an empty string in both of its
        // forms. Code that displays text must test isDefined if it wants to show something for
        // such a value.
        EXPECT_EQ(r.text(0), CString());
        EXPECT_EQ(r.text(1), CString());
    }
}

// Parts past 32 bits are held exactly; past 64 bits the value goes on as a decimal, never
// undefined and never wrapped.
TEST(MNumber, WidePartsAreHeldAndWiderValuesBecomeDecimals)
{
    // Being constexpr, this can be read inside the lambdas below without a capture.
    constexpr qint64 kMax64 = std::numeric_limits<qint64>::max();
    // The exact rows can be checked by hand: 1/(2^31-1) + 1/(2^31-2) has the numerator (2^31-2) +
    // (2^31-1) = 4294967293 over the product of the two denominators, which still fits 64 bits.
    // One step past 2^63-1 the kind turns to decimal. -(2^63-1) - 2 is -2^63 - 1, whose nearest
    // double is -2^63, hence the expected text.
    struct Case
    {
        const char* what;
        std::function<MNumber()> compute;
        int kind;
        const char* text;
    } cases[] = {
        { "INT_MAX + 1", [] { return sum(MNumber(INT_MAX), MNumber(1)); }, MNumber::Integer, "2147483648" },
        { "INT_MIN - 1", [] { return difference(MNumber(INT_MIN), MNumber(1)); }, MNumber::Integer, "-2147483649" },
        { "65536 * 65536", [] { return product(MNumber(65536), MNumber(65536)); }, MNumber::Integer, "4294967296" },
        { "INT_MIN / -1", [] { return quotient(MNumber(INT_MIN), MNumber(-1)); }, MNumber::Integer, "2147483648" },
        { "1/65536 * 1/65536", [] { return product(frac(1, 65536), frac(1, 65536)); }, MNumber::Fraction,
            "1/4294967296" },
        { "1/(2^31-1) + 1/(2^31-2)", [] { return sum(frac(1, INT_MAX), frac(1, INT_MAX - 1)); }, MNumber::Fraction,
            "4294967293/4611686011984936962" },
        { "-2^31i * i", [] { return product(imag(INT_MIN), imag(1)); }, MNumber::Integer, "2147483648" },
        { "reduce 1/INT_MIN",
            [] {
                // Reducing moves the sign to the numerator, which needs -INT_MIN = 2147483648, a
                // value that 32 bits cannot hold.
                MNumber n = frac(1, INT_MIN);
                n.reduce();
                return n;
            },
            MNumber::Fraction, "-1/2147483648" },
        { "(2^63-1) + 1", [] { return sum(MNumber::fromInteger(kMax64), MNumber(1)); }, MNumber::Decimal,
            "9223372036854775808" },
        { "-(2^63-1) - 2", [] { return difference(MNumber::fromInteger(-kMax64), MNumber(2)); }, MNumber::Decimal,
            "-9223372036854775808" },
        { "2^40 * 2^40", [] { return product(MNumber::fromInteger(qint64(1) << 40), MNumber::fromInteger(qint64(1) << 40)); },
            MNumber::Decimal, "1208925819614629174706176" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MNumber r = c.compute();
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_TRUE(r.isDefined());
        if (c.kind != MNumber::Decimal) {
            EXPECT_EQ(plain(r), c.text);
        } else {
            // Decimal text is rounded to twelve digits, so 2^80 would not match its full expansion
            // as text. Comparing the doubles exactly avoids that.
            EXPECT_EQ(r.decimal, std::strtod(c.text, nullptr));
        }
    }
    // Too small for the exact parts: the nearest double, which is not 0.
    const MNumber tiny = product(MNumber(1, qint64(1) << 40, 0, 0), MNumber(1, qint64(1) << 40, 0, 0));
    EXPECT_EQ(tiny.kind, MNumber::Decimal);
    EXPECT_EQ(tiny.decimal, std::ldexp(1.0, -80));
    // 2^-80 is far below the 1e-14 that the Predicates test expects to count as zero. A plain
    // threshold on the double would therefore break this line: a product of nonzero exact parts
    // has to stay nonzero.
    EXPECT_FALSE(tiny.isZero());
    // Wide parts are printed whole in every text form.
    const MNumber wide(-5000000000LL, 3, 1, 0);
    // 3 goes into 5000000000 1666666666 times and leaves 2; the sign is written once, in front of
    // the whole part.
    EXPECT_EQ(plain(wide), "-1666666666 2/3");
    EXPECT_EQ(std::string(MNumber(5000000001LL, 4000000000LL, 0, 0).text(0).data()), "\\frac{5000000001}{4000000000}");
    EXPECT_EQ(MNumber::fromInteger(3000000000LL).digitCount(), 10);
}

TEST(MNumber, NegationInPlaceRefusesWhatItCannotHold)
{
    // -(-2^31) is one more than INT_MAX, so this succeeds because the parts are 64 bits wide.
    MNumber n(INT_MIN);
    EXPECT_TRUE(n.negate());
    EXPECT_EQ(plain(n), "2147483648");

    MNumber f = frac(INT_MIN, 4);
    EXPECT_TRUE(f.negate());
    expectNumber(f, MNumber::Fraction, "2147483648/4");

    MNumber g = frac(6, 4);
    EXPECT_TRUE(g.negate());
    expectNumber(g, MNumber::Fraction, "-6/4"); // not reduced in place
    MNumber d(0.0);
    // A whole double such as 2.0 is turned into an integer by the constructor, so the kind is set
    // by hand to make negate work on the decimal field.
    d.kind = MNumber::Decimal;
    EXPECT_TRUE(d.negate());
    // -0.0 compares equal to 0.0, so the sign bit is what shows that the negation happened.
    EXPECT_TRUE(std::signbit(d.decimal));
}

TEST(MNumber, ConversionsNeverTrap)
{
    // toInt cuts towards zero: 3.5 becomes 3 and -3.5 becomes -3, where rounding down would give
    // -4.
    EXPECT_EQ(frac(7, 2).toInt(), 3);
    EXPECT_EQ(frac(-7, 2).toInt(), -3);
    EXPECT_EQ(MNumber(-2.9).toInt(), -2);
    // An undefined number converts as 1, not 0. Callers that care must ask isDefined first, since
    // the returned value looks like any other.
    EXPECT_EQ(undefinedNumber().toInt(), 1);
    EXPECT_EQ(undefinedNumber().toDouble(), 1.0);
    // Values outside the int range give INT_MIN. INT_MIN / -1 belongs here too: the quotient is
    // 2^31, and dividing the two as ints would overflow.
    EXPECT_EQ(MNumber(1e30).toInt(), INT_MIN);
    EXPECT_EQ(frac(INT_MIN, -1).toInt(), INT_MIN);
    EXPECT_DOUBLE_EQ(mixed(7, 3).toDouble(), 7.0 / 3.0);

    // toInteger succeeds when the value is real and whole, even if stored as the fraction 12/4.
    // 1/3 fails for not being whole, 3i for not being real.
    int v = 0;
    MNumber n = frac(12, 4);
    EXPECT_TRUE(n.toInteger(v));
    EXPECT_EQ(v, 3);
    MNumber third = frac(1, 3);
    EXPECT_FALSE(third.toInteger(v));
    MNumber i3 = imag(3);
    EXPECT_FALSE(i3.toInteger(v));

    expectNumber(frac(3, 4).numeratorPart(), MNumber::Integer, "3");
    expectNumber(mixed(7, 3).denominatorPart(), MNumber::Integer, "3");
    // A whole number has no fraction part, so its numerator part is 0 and not 5.
    expectNumber(MNumber(5).numeratorPart(), MNumber::Integer, "0");
}

TEST(MNumber, EqualityAndOrdering)
{
    // As doubles, 0.1 + 0.2 is 0.30000000000000004 and not the double 0.3, yet the two must
    // compare equal. Equality also crosses kinds and ignores reduction, but the imaginary flag
    // always counts: 2 differs from 2i.
    EXPECT_EQ(sum(MNumber(0.1), MNumber(0.2)), MNumber(0.3));
    EXPECT_NE(MNumber(2), imag(2));
    EXPECT_EQ(MNumber(0.5), frac(1, 2));
    EXPECT_EQ(frac(2, 4), frac(1, 2));
    EXPECT_NE(frac(1, 2), MNumber(0.5, 1));
    EXPECT_EQ(imag(3), imag(3));

    EXPECT_LT(frac(1, 3), MNumber(0.34));
    EXPECT_GT(MNumber(-1), frac(-3, 2));
    // Ordering has to agree with equality: values that compare equal must satisfy >= even where
    // the raw doubles differ in the last bit. 0.2999 is far enough from 0.3 to be really smaller.
    EXPECT_TRUE(MNumber(0.3) >= sum(MNumber(0.1), MNumber(0.2)));
    EXPECT_FALSE(MNumber(0.2999) >= MNumber(0.3));

    // In comparisons an undefined number stands where 1 would: neither below nor above 1, but
    // above 0. This matches its conversion to 1.0.
    const MNumber u = undefinedNumber();
    EXPECT_FALSE(u < MNumber(1));
    EXPECT_FALSE(u > MNumber(1));
    EXPECT_TRUE(u > MNumber(0));
}

TEST(MNumber, Predicates)
{
    // Near-zero decimals, a zero numerator and 0i all count as zero, but undefined does not.
    // Imaginary numbers are never negative here, so -2i answers false although its text has a
    // minus sign.
    EXPECT_TRUE(MNumber(1e-14).isZero());
    EXPECT_TRUE(frac(0, 7).isZero());
    EXPECT_TRUE(imag(0).isZero());
    EXPECT_FALSE(undefinedNumber().isZero());
    EXPECT_TRUE(frac(-1, 2).isNegative());
    EXPECT_FALSE(imag(-2).isNegative());
    EXPECT_FALSE(undefinedNumber().isNegative());
    EXPECT_TRUE(imag(1).isI());
    EXPECT_TRUE(imag(-1).isMinusI());
    EXPECT_FALSE(MNumber(1).isI());
    EXPECT_TRUE(MNumber(4).isInteger(4));
    EXPECT_FALSE(imag(4).isInteger(4));
    EXPECT_TRUE(MNumber::imaginaryUnit().isI());
    EXPECT_TRUE(MNumber::minusOne().isInteger(-1));
    EXPECT_TRUE(MNumber::zero().isInteger(0));
    EXPECT_TRUE(MNumber::one().isInteger(1));
}

TEST(MNumber, TextForms)
{
    struct Case
    {
        MNumber n;
        // omitSign drops the leading minus, for callers that write the sign themselves. omitOne
        // drops a 1, so 1 becomes empty text and -1 a lone minus, as a coefficient before a
        // variable needs.
        bool omitSign, omitOne;
        // TeX takes a single character as an argument without braces, so 3/4 is \frac34 while 13/4
        // needs \frac{13}4. The plain form puts a negative numerator in parentheses when the
        // denominator is negative too.
        const char* latex;
        const char* ascii;
    } cases[] = {
        { frac(-3, 4), false, false, "-\\frac34", "-3/4" },
        { frac(-3, 4), true, false, "\\frac34", "3/4" },
        { frac(13, 4), false, false, "\\frac{13}4", "13/4" },
        { frac(-3, -4), false, false, "\\frac{-3}{-4}", "(-3)/-4" },
        { mixed(7, 3), false, false, "2\\frac13", "2 1/3" },
        { mixed(29, 12), false, false, "2\\frac5{12}", "2 5/12" },
        { mixed(-7, 3), true, false, "2\\frac13", "2 1/3" },
        { MNumber(-1), false, true, "-", "-" },
        { MNumber(1), false, true, "", "" },
        { MNumber(-12), true, false, "12", "12" },
        { MNumber(INT_MIN), false, false, "-2147483648", "-2147483648" },
        { imag(1), false, false, "i", "i" },
        { imag(-1), false, false, "-i", "-i" },
        { imag(-1), true, false, "i", "i" },
        { imag(3), false, false, "3i", "3i" },
        { MNumber(-2.5), false, false, "-2.5", "-2.5" },
        { MNumber(-2.5), true, false, "2.5", "2.5" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(plain(c.n));
        EXPECT_EQ(std::string(c.n.writeText(0, c.omitSign, c.omitOne).data()), c.latex);
        EXPECT_EQ(std::string(c.n.writeText(1, c.omitSign, c.omitOne).data()), c.ascii);
    }
    EXPECT_EQ(std::string(frac(-3, 4).text(0).data()), "-\\frac34");
    EXPECT_TRUE(MNumber(2).canWriteText(0));
    // Read 1/2i as (1/2)i: the i is written after the number whatever its kind, and does not
    // belong to the denominator.
    EXPECT_EQ(plain(product(frac(1, 2), imag(1))), "1/2i");
    EXPECT_EQ(plain(mixed(-7, 3)), "-2 1/3");
    EXPECT_EQ(plain(MNumber(-0.5, 1)), "-0.5i");
}

// Answers show decimals in digits, never in exponent form, rounded to twelve digits.
TEST(MNumber, DecimalTextIsPlainDigits)
{
    // Twelve digits are counted across the point: 1234567.891234567 keeps seven before it and five
    // after it. The double for 1e23 is really 99999999999999991611392, which is why the digits are
    // rounded first and then filled with zeros. -7.25 gives 7.25, so the sign is left to the
    // caller.
    struct Case
    {
        double value;
        const char* text;
    } cases[] = {
        { 2.50, "2.5" },
        { 0.000012, "0.000012" },
        { 0.1 + 0.2, "0.3" },
        { 123456.125, "123456.125" },
        { 1e6, "1000000" },
        { 1.5e20, "150000000000000000000" },
        { 1e23, "100000000000000000000000" }, // the rounded digits, not the binary expansion
        { 2.5e-10, "0.00000000025" },
        { 1234567.891234567, "1234567.89123" },
        { 100.0, "100" },
        { -7.25, "7.25" },
    };
    for (const Case& c : cases) {
        // The fields are set directly because the constructor would turn whole values such as 1e6
        // and 100.0 into integers.
        MNumber n(1);
        n.kind = MNumber::Decimal;
        n.decimal = c.value;
        EXPECT_EQ(std::string(n.decimalText().data()), c.text) << c.value;
    }
}

TEST(MNumber, DigitCounts)
{
    // The zero before the point is not counted, so 0.25 has two digits while 12.5 has three.
    EXPECT_EQ(MNumber(0.25).digitCount(), 2);
    EXPECT_EQ(MNumber(0.25).decimalPlaces(), 2);
    EXPECT_EQ(MNumber(12.5).digitCount(), 3);
    EXPECT_EQ(MNumber(12.5).decimalPlaces(), 1);
    // A fraction counts its longest part, not the sum of its parts: 29/12 gives 2 and -1/100 gives
    // 3. Signs are left out.
    EXPECT_EQ(mixed(29, 12).digitCount(), 2);
    EXPECT_EQ(frac(-1, 100).digitCount(), 3);
    EXPECT_EQ(MNumber(-45).digitCount(), 2);
    EXPECT_EQ(MNumber(INT_MIN).digitCount(), 10);
    EXPECT_EQ(MNumber(7).decimalPlaces(), 0);
    EXPECT_EQ(undefinedNumber().digitCount(), 1);
}

TEST(MNumber, SimplestRadicalForm)
{
    // canSimplify is true when a factor can leave the root: 18 holds 9 = 3^2, while 15 and 10 hold
    // no square. 0 and 1 gain nothing and answer false. With index 1 the whole number comes out.
    // 2^30 is one factor of 2 short for index 31.
    struct Case
    {
        MNumber n;
        int index;
        bool canSimplify;
    } cases[] = {
        { MNumber(-4), 2, true },
        { MNumber(18), 2, true },
        { MNumber(15), 2, false },
        { MNumber(12), 2, true },
        { MNumber(10), 2, false },
        { MNumber(0), 2, false },
        { MNumber(1), 2, false },
        { imag(-4), 2, false },
        { frac(1, 4), 2, true },
        { MNumber(-8), 3, true },
        { MNumber(-16), 4, false },
        { MNumber(16), 4, true },
        { MNumber(INT_MAX), 1, true }, // a prime: must answer without trying every k
        { MNumber(INT_MAX), 2, false },
        { MNumber(1 << 30), 31, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.n.canSimplifyRoot(c.index), c.canSimplify) << plain(c.n) << " index " << c.index;
}

TEST(MNumber, ExtractRoot)
{
    // The rows keep n = outside^index * inside: 54 = 3^3 * 2, and 8/9 = (2/3)^2 * 2. When nothing
    // can be taken out, outside is 1 and inside is n itself, as for -12 and 0.
    struct Case
    {
        MNumber n;
        int index;
        const char* outside;
        const char* inside;
    } cases[] = {
        { MNumber(54), 3, "3", "2" },
        { MNumber(72), 2, "6", "2" },
        { frac(8, 9), 2, "2/3", "2" },
        { MNumber(-12), 2, "1", "-12" },
        { MNumber(0), 2, "1", "0" },
        { MNumber(6.25), 2, "2.5", "1" },
        { MNumber(8.0), 3, "2", "1" },
        { MNumber(1 << 30), 30, "2", "1" },
        // 3^20 wraps in 32 bits; the powers must stop at the value instead.
        { MNumber(INT_MAX), 20, "1", "2147483647" },
        { MNumber(INT_MAX), 1, "2147483647", "1" },
        { undefinedNumber(), 2, "ERROR 011.4", "ERROR 011.4" },
        // A root of index 0 would loop for ever dividing by 1.
        { MNumber(12), 0, "ERROR 011.4", "ERROR 011.4" },
    };
    for (const Case& c : cases) {
        MNumber outside, inside;
        c.n.extractRoot(c.index, outside, inside);
        EXPECT_EQ(plain(outside), c.outside) << plain(c.n) << " index " << c.index;
        EXPECT_EQ(plain(inside), c.inside) << plain(c.n) << " index " << c.index;
    }
}

TEST(MNumber, ClearRatio)
{
    // Both sides are scaled by the same factor until they are whole and share no divisor: 1/2 :
    // 3/4 times 4 is 2 : 3. The sign moves to the first number, so 6 : -4 is -3 : 2, and a shared
    // i cancels. 0.3 : 0.7 stays as it is, since neither number is a whole multiple of the other.
    struct Case
    {
        MNumber a, b;
        const char* ra;
        const char* rb;
    } cases[] = {
        { MNumber(1.5), MNumber(0.5), "3", "1" },
        { MNumber(0.5), MNumber(1.5), "1", "3" },
        { MNumber(2), MNumber(0.5), "4", "1" },
        { frac(1, 2), frac(3, 4), "2", "3" },
        { MNumber(6), MNumber(-4), "-3", "2" },
        { mixed(7, 3), MNumber(2), "7", "6" },
        { imag(2), imag(6), "1", "3" },
        { MNumber(0), MNumber(5), "0", "5" },
        { MNumber(0.3), MNumber(0.7), "0.3", "0.7" },
        // The quotient is whole but has no int form: the pair stays as it was.
        { MNumber(6e9), MNumber(1.5), "6000000000", "1.5" },
        // The common multiplier 65536 * 65537 passes 32 bits and is held.
        { frac(1, 65536), frac(1, 65537), "65537", "65536" },
    };
    for (const Case& c : cases) {
        // clearRatio rewrites both numbers in place, so it works on copies and the messages can
        // still show the original pair.
        MNumber a = c.a, b = c.b;
        a.clearRatio(b);
        EXPECT_EQ(plain(a), c.ra) << plain(c.a) << " : " << plain(c.b);
        EXPECT_EQ(plain(b), c.rb) << plain(c.a) << " : " << plain(c.b);
    }
}

TEST(MNumber, HashDependsOnValueAndImaginaryFlag)
{
    // These literals fix the hash function itself; changing the formula fails here even if the
    // hashes remain consistent with one another.
    EXPECT_EQ(MNumber(0).hash(), 1030304675u);
    EXPECT_EQ(MNumber(1).hash(), 890554240u);
    EXPECT_EQ(imag(1).hash(), 2055313762u);
    // Undefined hashes like 1, as it also converts to 1. A fraction and a decimal of equal value
    // must share a hash because they compare equal.
    EXPECT_EQ(undefinedNumber().hash(), MNumber(1).hash());
    EXPECT_EQ(frac(1, 2).hash(), MNumber(0.5).hash());
}

namespace {

QByteArray store(const MNumber& n)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    ar << n;
    // Closing comes before the return, so the archive has finished with the buffer when the bytes
    // are handed back.
    ar.Close();
    return bytes;
}

// bytes is taken by value because the archive wants a pointer to a buffer it may modify. The into
// parameter lets a test set fields beforehand and see which of them a record overwrites.
MNumber load(QByteArray bytes, MNumber into = MNumber())
{
    CArchive ar(&bytes, CArchive::load);
    ar >> into;
    return into;
}

} // namespace

TEST(MNumberArchive, GoldenBytesAndRoundTrip)
{
    using zvtest::Bytes;
    // A record is the kind code, the form version, the imaginary flag and then the parts. Version
    // 2 stores 32-bit parts and version 3 stores 64-bit ones; an undefined number has no parts at
    // all. A mixed number is stored as 7 and 3, not as 2, 1 and 3.
    struct Case
    {
        MNumber n;
        QByteArray bytes;
    } cases[] = {
        { MNumber(-7), Bytes().i32(1003).i32(2).i32(0).i32(-7) },
        { frac(3, 4), Bytes().i32(1002).i32(2).i32(0).i32(3).i32(4) },
        { mixed(7, 3), Bytes().i32(1004).i32(2).i32(0).i32(7).i32(3) },
        { MNumber(0.5), Bytes().i32(1001).i32(2).i32(0).f64(0.5) },
        { imag(2), Bytes().i32(1003).i32(2).i32(1).i32(2) },
        { undefinedNumber(), Bytes().i32(901).i32(2).i32(0) },
        { MNumber(INT_MIN), Bytes().i32(1003).i32(2).i32(0).i32(INT_MIN) },
        // Parts past 32 bits take the wide form, which readers of the 32-bit form refuse as
        // a newer one; parts that fit keep the 32-bit form above byte for byte.
        { MNumber::fromInteger(2147483648LL), Bytes().i32(1003).i32(3).i32(0).u64(2147483648ULL) },
        { MNumber::fromInteger(-2147483649LL, true),
            Bytes().i32(1003).i32(3).i32(1).u64(static_cast<quint64>(-2147483649LL)) },
        { MNumber(1, 4294967296LL, 0, 0), Bytes().i32(1002).i32(3).i32(0).u64(1).u64(4294967296ULL) },
        { MNumber(-9000000000LL, 7, 1, 0),
            Bytes().i32(1004).i32(3).i32(0).u64(static_cast<quint64>(-9000000000LL)).u64(7) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(plain(c.n));
        EXPECT_EQ(zvtest::toHex(store(c.n)), zvtest::toHex(c.bytes));
        const MNumber back = load(c.bytes);
        EXPECT_EQ(back.kind, c.n.kind);
        EXPECT_EQ(plain(back), plain(c.n));
        EXPECT_EQ(back.imaginary, c.n.imaginary);
    }
    // The same reader through a device, where the remaining bytes come from the device.
    QByteArray fraction = cases[1].bytes;
    // Index 1 is the 3/4 row, so reordering the table would break the checks below.
    QBuffer device(&fraction);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    CArchive ar(&device, CArchive::load);
    MNumber viaDevice;
    ar >> viaDevice;
    EXPECT_EQ(plain(viaDevice), "3/4");
    // The first read used up the whole record, so a second one finds the device at its end and
    // must throw.
    EXPECT_THROW(ar >> viaDevice, MArchiveCorruptData);

    // Loading keeps a stored form as it is: no reduction.
    EXPECT_EQ(plain(load(Bytes().i32(1002).i32(2).i32(0).i32(6).i32(4))), "6/4");
}

// A whole value past the 64-bit parts is a decimal: stored as its double in the form every
// reader knows, and read back as that double.
TEST(MNumberArchive, ValuesPast64BitsAreStoredAsTheirDoubles)
{
    using zvtest::Bytes;
    // Doubles just above 2^64 are 4096 apart, so this is the very next one after 2^64. It converts
    // exactly, and losing even the last bit on the way would show.
    const __int128 wide = (__int128(1) << 64) + 4096;
    const MNumber n = MNumber::fromExactInteger(wide);
    ASSERT_EQ(n.kind, MNumber::Decimal);
    EXPECT_EQ(zvtest::toHex(store(n)), zvtest::toHex(Bytes().i32(1001).i32(2).i32(0).f64(double(wide))));
    const MNumber back = load(store(n));
    EXPECT_EQ(back.kind, MNumber::Decimal);
    EXPECT_EQ(back.decimal, double(wide));
    // Within the 64-bit parts the same maker gives the integer kind.
    EXPECT_EQ(MNumber::fromExactInteger(-5).kind, MNumber::Integer);
}

TEST(MNumberArchive, OlderForms)
{
    using zvtest::Bytes;
    // The oldest form has no version and no flag: the number is real.
    const MNumber oldest = load(Bytes().i32(3).i32(5), imag(9));
    // The target began as 9i, so a plain 5 proves that loading cleared the flag as well as
    // replacing the value.
    expectNumber(oldest, MNumber::Integer, "5");
    // Version 1 has no flag: the target's own flag stays.
    expectNumber(load(Bytes().i32(1003).i32(1).i32(4), imag(9)), MNumber::Integer, "4i");
    expectNumber(load(Bytes().i32(1003).i32(1).i32(4), MNumber(9)), MNumber::Integer, "4");
}

TEST(MNumberArchive, RefusesFutureAndCorruptRecords)
{
    using zvtest::Bytes;
    // Version 3 is the newest form written, so 4 has to be refused before its parts are
    // interpreted.
    EXPECT_THROW(load(Bytes().i32(1003).i32(4).i32(0).i32(1)), MLoadingFutureVersionException);
    // The one 64-bit part no writer stores: its negation would not fit.
    EXPECT_THROW(load(Bytes().i32(1003).i32(3).i32(0).u64(quint64(1) << 63)), MArchiveCorruptData);
    // No writer produces these kinds.
    EXPECT_THROW(load(Bytes().i32(1007).i32(2).i32(0).i32(1)), MArchiveCorruptData);
    EXPECT_THROW(load(Bytes().i32(0).i32(1)), MArchiveCorruptData);
    EXPECT_THROW(load(Bytes().i32(500).i32(2).i32(0)), MArchiveCorruptData);

    // A stored zero denominator reads as undefined, so it never reaches a division.
    const MNumber zeroDen = load(Bytes().i32(1002).i32(2).i32(0).i32(3).i32(0));
    EXPECT_EQ(zeroDen.kind, MNumber::Undefined);
    EXPECT_EQ(sum(zeroDen, MNumber(1)).kind, MNumber::Undefined);

    // Every cut-off prefix of a valid record is refused rather than read as zeros.
    const QByteArray records[] = { store(frac(3, 4)), store(MNumber(0.5)), store(imag(2)), Bytes().i32(3).i32(5),
        store(MNumber(1, 4294967296LL, 0, 0)) };
    for (const QByteArray& full : records) {
        // n = 0 tests an empty buffer, and the loop stops one byte short of the full record. For
        // 3/4, five 32-bit values, that makes 20 prefixes of 0 to 19 bytes.
        for (int n = 0; n < full.size(); ++n)
            EXPECT_THROW(load(full.left(n)), MArchiveException) << zvtest::toHex(full.left(n));
    }
}

// A decimal is stored as its double alone; read back, it is the exact decimal of that double's
// fewest digits, so it goes on computing as the decimal that was stored.
TEST(MNumberArchive, DecimalsReadBackAsTheirExactDecimals)
{
    for (const char* text : { "9.1", "0.000000000000025", "-123456.789", "0.1" }) {
        // Parsing the text gives a coefficient that holds the typed decimal, which is the
        // behaviour the reloaded number has to match.
        MTerm term;
        ASSERT_EQ(MTerm::parse(term, text), 1) << text;
        const MNumber stored = term.coefficient();
        const MNumber back = load(store(stored));
        ASSERT_EQ(back.kind, MNumber::Decimal) << text;
        EXPECT_EQ(back.decimal, stored.decimal) << text;
        EXPECT_FALSE(back.isZero()) << text;
        // Multiplying brings out a difference that equal doubles would hide: both products must
        // have the same digits.
        MNumber times7, stored7;
        back.multiply(MNumber(7), times7);
        stored.multiply(MNumber(7), stored7);
        EXPECT_EQ(std::string(times7.readBackDigits().data()), std::string(stored7.readBackDigits().data())) << text;
    }
    // In plain doubles 9.1 * 7 lands one step below the double nearest to 63.7, so this text
    // appears only if the loaded number computes as a decimal. The local name hides the product
    // helper within this test.
    MNumber product;
    load(store(MNumber(9.1))).multiply(MNumber(7), product);
    EXPECT_EQ(std::string(product.readBackDigits().data()), "63.7");
}

} // namespace mnumber_test
