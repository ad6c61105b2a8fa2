/*
 * Exercises a term, a numeric coefficient times a list of variable factors, through construction,
 * arithmetic, queries, text and stored bytes. Short strings are parsed by term(), which keeps the
 * factors as written; normalized() merges them where a merged form is wanted, and dump() turns the
 * result into text to compare. Parsed "xx" dumps as "1 x x" and only becomes x^2 after normalising
 * or arithmetic, so several tests check the normal-form state beside the value. Operations that
 * can refuse are also checked for leaving their target as it was. The archive tests fix the byte
 * layout, read it back and feed in a damaged variable list.
 */
#include "math/numbers/MTerm.h"
#include "core/util/IntegerUtils.h"
#include "core/model/MException.h"
#include "tests/math/ArchiveHelpers.h"
#include "tests/math/TermDump.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace mterm_test {

using zvtest::dump;
using zvtest::normalized;

namespace {

// The result is not normalised: term("xx") holds two x factors of exponent 1. A failed parse is
// only recorded, because an ASSERT macro cannot be used in a function that returns a value, so the
// test goes on with whatever t then holds.
MTerm term(const char* text)
{
    MTerm t;
    EXPECT_EQ(MTerm::parse(t, text), 1) << text;
    return t;
}

// Symbol code of pi in a variable factor. Its unsigned char type matters, since it selects the
// MTerm constructor that takes a special-symbol code, an exponent and a coefficient.
constexpr unsigned char kPiCode = 1;

} // namespace

// Powers of i fold into the sign and at most one remaining i: in 3iiix the three factors make -i,
// giving -3i x, and iiii disappears. A zero coefficient drops the variables as well, and 6/4 is
// reduced to 3/2.
TEST(MTerm, NormalizeFoldsImaginaryUnitAndClearsZero)
{
    struct Case
    {
        MTerm input;
        const char* expected;
    };
    const Case cases[] = {
        { term("3iiix"), "-3i x" },
        { term("2iiii"), "2" },
        { term("0xxy"), "0" },
        { term("ix"), "i x" },
        { term("-ii"), "1" },
        { MTerm(MNumber(6, 4, 0, 0)), "3/2" },
    };
    for (const Case& c : cases) {
        const MTerm n = normalized(c.input);
        EXPECT_EQ(dump(n), c.expected) << dump(c.input);
        EXPECT_EQ(n.normalFormState(), MTerm::Normalized);
    }
}

TEST(MTerm, ConstructorsRefuseWhatIsNotTheirKindOfSymbol)
{
    // The unsigned char constructor accepts special-symbol codes only, so 'x' (120) and 32 give
    // the zero term while code 1 is kept. The char constructor likewise turns i and the digit 3
    // into zero.
    EXPECT_EQ(dump(MTerm(static_cast<unsigned char>('x'), 1, 2)), "0");
    EXPECT_EQ(dump(MTerm(kPiCode, 1, 2)), "2 #1");
    EXPECT_EQ(dump(MTerm(static_cast<unsigned char>(32), 1, 2)), "0");
    EXPECT_EQ(dump(MTerm('i', 1)), "0");
    EXPECT_EQ(dump(MTerm('3', 1)), "0");
    // Exponent 0 is kept: the term counts as normal as it stands.
    const MTerm x0('x', 0);
    EXPECT_EQ(dump(x0), "1 x^0");
    EXPECT_EQ(x0.normalFormState(), MTerm::Normalized);

    // The state is decided at construction. A whole coefficient with a plain variable already
    // counts as normal, while a factor i or a decimal coefficient such as 0.5 leaves the term
    // marked as still to be normalised.
    EXPECT_EQ(MTerm(MNumber(2), MVariableFactor('x', 1, nullptr)).normalFormState(), MTerm::Normalized);
    EXPECT_EQ(MTerm(MNumber(2), MVariableFactor('i', 1, nullptr)).normalFormState(), MTerm::NotNormalized);
    EXPECT_EQ(MTerm(MNumber(0.5), MVariableFactor('x', 1, nullptr)).normalFormState(), MTerm::NotNormalized);
    EXPECT_EQ(MTerm(MNumber(2.5)).normalFormState(), MTerm::NotNormalized);
}

TEST(MTerm, EqualityAndLikeTerms)
{
    // Equality looks through factor order and the way a number is written: 2xxy equals 2yxx, and
    // the fraction 1/2 equals the decimal 0.5.
    EXPECT_EQ(term("2xxy"), term("2yxx"));
    EXPECT_EQ(MTerm(MNumber(1, 2, 0, 0)), term("0.5"));
    EXPECT_NE(term("2x"), term("2y"));
    EXPECT_NE(term("2"), term("2i"));
    // Like terms may differ in coefficient, sign and factor order, but not in the imaginary unit:
    // 3xy and -yx match, 3ix and x do not.
    EXPECT_TRUE(term("3xy").isLikeTerm(term("-yx")));
    EXPECT_FALSE(term("3ix").isLikeTerm(term("x")));
    EXPECT_EQ(MTerm::imaginaryUnit(), normalized(term("i")));
}

TEST(MTerm, AdditionAndMultiplication)
{
    MTerm sum = term("3x");
    EXPECT_EQ(sum.addLikeTerm(term("2x")), 1);
    EXPECT_EQ(dump(sum), "5 x");

    // A real and an imaginary term cannot be combined into one. addLikeTerm reports that with 0
    // and must leave the left side at 3.
    MTerm real = term("3");
    EXPECT_EQ(real.addLikeTerm(term("2i")), 0);
    EXPECT_EQ(dump(real), "3");

    // Neither operand is normalised beforehand, so the product has to merge factors itself: 2x
    // times 3xy gives 6 x^2 y, and ix times i gives -x because i times i is -1.
    MTerm product = term("2x");
    product *= term("3xy");
    EXPECT_EQ(dump(product), "6 x^2 y");
    EXPECT_EQ(dump(term("ix") * term("i")), "-1 x");

    MTerm zero = term("5x");
    // Multiplying by zero must drop the x too and leave the term in normal form, not as 0 x.
    zero *= MTerm::zero();
    EXPECT_EQ(dump(zero), "0");
    EXPECT_EQ(zero.normalFormState(), MTerm::Normalized);
}

TEST(MTerm, DivisibilityAndDivision)
{
    // Whole coefficients must divide evenly, so 3xx by 2x is refused, but a decimal dividend may
    // give a decimal: 1.5 / 2 = 0.75. Each variable of the divisor must also be present with a
    // high enough exponent, which rules out 4x by 2y and x by xx.
    struct Case
    {
        const char* dividend;
        const char* divisor;
        const char* quotient; // null: not divisible
    };
    const Case cases[] = {
        { "6xxy", "2xy", "3 x" },
        { "3xx", "2x", nullptr },
        { "1.5xx", "2x", "0.75 x" },
        { "4x", "-2x", "-2" },
        { "4x", "2y", nullptr },
        { "x", "xx", nullptr },
    };
    for (const Case& c : cases) {
        const MTerm dividend = term(c.dividend);
        // Starting from one makes an untouched result visible: after a refused division the dump
        // must still read "1".
        MTerm result = MTerm::one();
        const bool ok = dividend.divideBy(term(c.divisor), result);
        EXPECT_EQ(ok, c.quotient != nullptr) << c.dividend << " / " << c.divisor;
        EXPECT_EQ(dump(result), c.quotient ? c.quotient : "1") << c.dividend << " / " << c.divisor;
    }
    // Variables alone may divide while the coefficients leave a fraction.
    MTerm q;
    EXPECT_TRUE(term("3xx").divideVariablesBy(term("2x"), q));
    EXPECT_EQ(dump(q), "3/2 x");
    EXPECT_FALSE(term("3x").variablesDivisibleBy(term("xy")));
}

TEST(MTerm, GreatestCommonFactor)
{
    // The two-term constructor builds the common factor: 6 from 12 and 18, then the lower exponent
    // of each shared variable, x^2 from x^3 and x^2, y from y and y^2. The sign is dropped, so
    // even two negative terms give a positive factor.
    EXPECT_EQ(dump(MTerm(term("-12xxxy"), term("18xxyy"))), "6 x^2 y");
    EXPECT_EQ(dump(MTerm(term("-4x"), term("-6x"))), "2 x");
    EXPECT_EQ(dump(MTerm(term("5x"), term("7y"))), "1");
}

TEST(MTerm, ExtractPower)
{
    // extractPower returns how often the base was taken out and leaves the rest in the term. For
    // 12x^4 by 2x the answer is 2: 12 / 4 = 3 and x^4 / x^2 = x^2, and the 3 left over holds no
    // further 2. A base of 1 must give 0, as it could be taken out without end. The imaginary base
    // works because (2i)^4 = 16.
    struct Case
    {
        const char* term;
        const char* base;
        int power;
        const char* rest;
    };
    const Case cases[] = {
        { "8xxxxxx", "2xx", 3, "1" },
        { "12xxxx", "2x", 2, "3 x^2" },
        { "7x", "2x", 0, "7 x" },
        { "8", "2", 3, "1" },
        { "x", "y", 0, "1 x" },
        { "5", "1", 0, "5" },
        { "16", "2i", 4, "1" },
        { "8i", "2i", 1, "4" },
        { "0.25", "0.5", 2, "1" },
    };
    for (const Case& c : cases) {
        MTerm t = term(c.term);
        EXPECT_EQ(t.extractPower(term(c.base)), c.power) << c.term << " by " << c.base;
        EXPECT_EQ(dump(t), c.rest) << c.term << " by " << c.base;
    }
}

TEST(MTerm, Derivatives)
{
    // Mode 0 is the true derivative, 3 * 5 = 15 with x^2. The other modes return expressions that
    // differ from it in one respect: 301 keeps the exponent 3, 302 lowers it by two, 303 keeps the
    // coefficient 5, and 304 gives 10, which is 5 times the lowered exponent 2.
    struct Case
    {
        int mode;
        const char* expected;
    };
    const Case cases[] = {
        { 0, "15 x^2" },
        { 301, "15 x^3" },
        { 302, "15 x" },
        { 303, "5 x^2" },
        { 304, "10 x^2" },
    };
    for (const Case& c : cases) {
        MTerm t = term("5xxx");
        // Parsing leaves three separate x factors; merging them first gives differentiate a single
        // exponent of 3 to work on.
        t.normalize(MTerm::kShortestForm);
        t.differentiate('x', c.mode);
        EXPECT_EQ(dump(normalized(t)), c.expected) << c.mode;
    }

    MTerm linear = normalized(term("4x"));
    linear.differentiate('x', 0);
    EXPECT_EQ(dump(normalized(linear)), "4");

    // With respect to x, 4y is a constant, so the whole term becomes zero and y goes with it.
    MTerm other = normalized(term("4y"));
    other.differentiate('x', 0);
    EXPECT_EQ(dump(other), "0");

    // Modes 320 and 350 promise only a nonzero whole coefficient between -10 and 10, not a
    // particular one, so the check is repeated 50 times.
    for (int i = 0; i < 50; ++i) {
        MTerm constant = term("7");
        constant.differentiate('x', 320);
        int v = 0;
        // Stops the test here if the result is no integer, since the range check on v would then
        // say nothing.
        ASSERT_TRUE(constant.asInteger(v));
        EXPECT_TRUE(v != 0 && v >= -10 && v <= 10) << v;

        MTerm wrong = normalized(term("5xxx"));
        wrong.differentiate('x', 350);
        const MNumber c = wrong.coefficient();
        EXPECT_TRUE(c.kind == MNumber::Integer && c.integer != 0 && c.integer >= -10 && c.integer <= 10);
        // Mode 350 replaces the coefficient but leaves x^3 as it was.
        EXPECT_EQ(wrong.exponentOf('x'), 3);
    }
}

TEST(MTerm, Evaluate)
{
    double v = 0;
    // A variable of 0 binds nothing. e and pi need no binding, so 2PI still has a value.
    EXPECT_TRUE(term("2PI").evaluate(v, 0, 0));
    EXPECT_NEAR(v, 6.283185307179586, 1e-12);

    // The pi factor joins the existing ones, so at x = 3 the value is 2 * 9 * pi, about 56.5487.
    MTerm piX2 = term("2xx");
    piX2.setFactor(MVariableFactor(kPiCode, 1, nullptr));
    EXPECT_TRUE(piX2.evaluate(v, 'x', 3));
    EXPECT_NEAR(v, 56.5487, 1e-4);

    // A single variable other than the bound one is accepted but contributes nothing: 3y with x =
    // 2 gives 3, not 6. evaluateLeaf refuses the same term.
    EXPECT_TRUE(term("3y").evaluate(v, 'x', 2));
    EXPECT_EQ(v, 3);
    EXPECT_TRUE(term("ee").evaluate(v, 0, 0));
    EXPECT_NEAR(v, 7.38905609893065, 1e-12);

    // The marker value -1 shows that a refused evaluation writes nothing. Refused are an imaginary
    // term, a second variable beside the bound one, and a variable when none is bound.
    v = -1;
    EXPECT_FALSE(term("3i").evaluate(v, 0, 0));
    EXPECT_FALSE(term("xy").evaluate(v, 'x', 1));
    EXPECT_FALSE(term("x").evaluate(v, 0, 0));
    EXPECT_EQ(v, -1);
}

// A leaf's value: only the bound variable may remain besides e and pi, where the term's own
// value lets one other variable pass for it.
TEST(MTerm, EvaluateLeafRefusesFreeVariables)
{
    // The bound value is 2 in every row, so xx gives 4. A subscripted x_1 is a different variable
    // from x and counts as free, even when x stands beside it.
    const struct
    {
        const char* text;
        char variable;
        bool ok;
        double value;
    } rows[] = {
        { "3y", 'x', false, 0 },
        { "3x", 'x', true, 6 },
        { "xx", 'x', true, 4 },
        { "xyx", 'x', false, 0 },
        { "2ee", 0, true, 14.7781121978613 },
        { "2PI", 'x', true, 6.283185307179586 },
        { "x_1", 'x', false, 0 },
        { "x_1x", 'x', false, 0 },
        { "x", 0, false, 0 },
        { "3i", 0, false, 0 },
    };
    for (const auto& row : rows) {
        // The answer must not depend on whether the factors are merged: xx as two factors and as
        // x^2 both have to give 4.
        for (const bool normal : { false, true }) {
            const MTerm t = normal ? normalized(term(row.text)) : term(row.text);
            double v = -1;
            EXPECT_EQ(t.evaluateLeaf(v, row.variable, 2), row.ok) << row.text << " normal " << normal;
            if (row.ok)
                EXPECT_NEAR(v, row.value, 1e-12) << row.text;
            else
                EXPECT_EQ(v, -1) << row.text;
        }
    }
}

// A freshly read term is read as it stands only where normalising would leave it so.
TEST(MTerm, NormalizesToItselfOnlyWhereNormalizingChangesNothing)
{
    // The false rows are those where normalising has something to do or the term does not start
    // out normal: repeated letters to merge, an i to fold, a zero that drops its x, and a decimal
    // coefficient.
    const struct
    {
        const char* text;
        bool itself;
    } rows[] = {
        { "3x", true }, { "-2xyz", true }, { "7", true }, { "x", true },
        { "xx", false }, { "xyx", false }, { "2i", false }, { "0x", false }, { "1.5x", false },
    };
    for (const auto& row : rows) {
        const MTerm t = term(row.text);
        EXPECT_EQ(t.normalizesToItself(), row.itself) << row.text;
        if (t.normalizesToItself()) {
            EXPECT_EQ(dump(normalized(t)), dump(t)) << row.text;
            EXPECT_EQ(t.exponentOf('x'), normalized(t).exponentOf('x')) << row.text;
        }
        // The two values are compared exactly, without a tolerance. That holds because 1.5 and its
        // small products, such as 2.25, are exact in binary, so merging the factors cannot change
        // the rounding.
        double read = 0, normal = 0;
        const bool readOk = t.evaluate(read, 'x', 1.5);
        EXPECT_EQ(readOk, normalized(t).evaluate(normal, 'x', 1.5)) << row.text;
        if (readOk) {
            EXPECT_EQ(read, normal) << row.text;
        }
    }
}

TEST(MTerm, Queries)
{
    const MTerm t = normalized(term("-3xxye"));
    EXPECT_EQ(t.exponentOf('x'), 2);
    EXPECT_EQ(t.leadingVariable(false), 'x');
    // Passing true leaves e out of the degree, so only x^2 and y count: 2 + 1 = 3.
    EXPECT_EQ(t.degree(true), 3);
    // The coefficient counts as a factor, giving -3, x^2, y and e. A coefficient of 1 counts only
    // when it stands alone, so both 1 and x have one factor.
    EXPECT_EQ(t.factorCount(), 4);
    EXPECT_EQ(MTerm::one().factorCount(), 1);
    EXPECT_EQ(normalized(term("x")).factorCount(), 1);
    EXPECT_EQ(t.largestMagnitude(), 3);
    EXPECT_FALSE(t.isNeverNegative());
    // Needs a coefficient that is not negative and even exponents throughout: 4x^2y^2 qualifies,
    // but in 4x^2y the sign follows y.
    EXPECT_TRUE(normalized(term("4xxyy")).isNeverNegative());
    EXPECT_FALSE(normalized(term("4xxy")).isNeverNegative());

    // Letters after a keyword are factors of their own.
    EXPECT_EQ(dump(term("3PIe")), "3 #1 e");
    MTerm piE(kPiCode, 1, 3);
    piE.setExponent('e', 1);
    EXPECT_TRUE(piE.isConstant(true, true));
    EXPECT_FALSE(piE.isConstant(true, false));
    EXPECT_TRUE(term("2i").hasVariables(true));
    EXPECT_FALSE(normalized(term("2i")).hasVariables(false));
    EXPECT_TRUE(term("2i").isImaginary());
    EXPECT_TRUE(term("2e").isRational(true));
    EXPECT_FALSE(term("2e").isRational(false));

    int n = 0;
    EXPECT_TRUE(term("-7").asInteger(n));
    EXPECT_EQ(n, -7);
    EXPECT_FALSE(term("7x").asInteger(n));
    EXPECT_TRUE(term("-7").equalsInteger(-7));

    EXPECT_EQ(dump(t.constantPart(false, false)), "-3 e");
    MTerm ePiX = normalized(term("2ex"));
    ePiX.setExponent(kPiCode, 2);
    // e and pi belong to the constant part by default. Setting the first flag takes pi out but
    // keeps e.
    EXPECT_EQ(dump(ePiX.constantPart(false, false)), "2 #1^2 e");
    EXPECT_EQ(dump(ePiX.constantPart(true, false)), "2 e");
    EXPECT_EQ(dump(normalized(t.variablePart(true, true))), "1 x^2 y");

    // With false each distinct variable is listed once with exponent 1, whatever its power; with
    // true the merged exponent 2 of x is kept.
    const std::vector<MVariableFactor> flat = term("xxy").factorArray(false);
    ASSERT_EQ(flat.size(), 2u);
    EXPECT_EQ(flat[0].exponent, 1);
    EXPECT_EQ(term("xxy").factorArray(true)[0].exponent, 2);

    MTerm root;
    // Only the variables are rooted. The 9 is ignored and the root has coefficient 1, so the
    // caller must deal with the coefficient separately.
    EXPECT_TRUE(normalized(term("9xxxxyy")).rootOfVariables(2, root));
    EXPECT_EQ(dump(normalized(root)), "1 x^2 y");
    // It is enough that some square can be taken out: 4 from 12, or x^2 from 10xx. 10x offers
    // neither.
    EXPECT_TRUE(term("12").hasRootFactor(2));
    EXPECT_FALSE(term("10x").hasRootFactor(2));
    EXPECT_TRUE(term("10xx").hasRootFactor(2));
}

TEST(MTerm, DigitCounts)
{
    // Digits are counted over coefficient and exponents, and the longest wins: 3x^12 gives 2
    // because of the 12. A coefficient of 1 or -1 beside a variable or i counts 0, as it is not
    // written, but a lone -1 counts 1. The zero before the point in 0.25 is not counted.
    struct Case
    {
        MTerm t;
        int digits;
        int places;
    };
    MTerm x12 = normalized(term("3x"));
    x12.setExponent('x', 12);
    const Case cases[] = {
        { x12, 2, 0 },
        { normalized(term("125xx")), 3, 0 },
        { normalized(term("-x")), 0, 0 },
        { normalized(term("i")), 0, 0 },
        { normalized(term("-1")), 1, 0 },
        { normalized(term("0.25x")), 2, 2 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.t.maxDigits(), c.digits) << dump(c.t);
        EXPECT_EQ(c.t.maxDecimalPlaces(), c.places) << dump(c.t);
    }
}

TEST(MTerm, HashCombinesCoefficientAndVariables)
{
    const MTerm five(5);
    // For a bare number the term hash is the coefficient hash raised to the power 2^27, modulo the
    // prime 4294967291.
    EXPECT_EQ(five.hash(), powMod(MNumber(5).hash(), 1u << 27, 4294967291u));
    // Letters do not enter the hash, only the exponents do, so 3x^2y and 3a^2b collide by design.
    // Equal hashes therefore never prove equal terms.
    EXPECT_EQ(normalized(term("3xxy")).hash(), normalized(term("3aab")).hash());
    EXPECT_NE(normalized(term("3xxy")).hash(), normalized(term("3xy")).hash());
}

TEST(MTerm, DescriptionText)
{
    // Powers are written by repeating the symbol, so x^3 becomes xxx. A star separates keywords
    // and quoted subscripts from what follows, as in PI*THETA, because their letters would
    // otherwise run together.
    struct Case
    {
        MTerm t;
        const char* text;
    };
    MTerm twoPiSquaredR = normalized(term("2PI"));
    twoPiSquaredR.setExponent(kPiCode, 2);
    twoPiSquaredR.setExponent('r', 1);
    MTerm piTheta = normalized(term("PI"));
    piTheta.setFactor(MVariableFactor(2, 1, nullptr));
    const Case cases[] = {
        { normalized(term("-xxx")), "-xxx" },
        { MTerm::one(), "1" },
        { MTerm::minusOne(), "-1" },
        { twoPiSquaredR, "2PI*PI*r" },
        { piTheta, "PI*THETA" },
        { MTerm(MNumber(3, 4, 0, 0), MVariableFactor('x', 1, nullptr)), "3/4x" },
        { normalized(term("P_\"max\"y")), "P_\"max\"*y" },
        { normalized(term("2.5ab")), "2.5ab" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(c.t.toDescriptionText().data()), c.text) << dump(c.t);

    // Repetition stays bounded whatever exponent a stored term carries.
    MTerm big = normalized(term("xy"));
    // An exponent of 1000 is still spelled out: 1000 letters x plus one y make 1001 characters.
    // The largest int switches to the caret form instead of building a text of two billion
    // letters.
    big.setExponent('x', 1000);
    EXPECT_EQ(big.toDescriptionText().GetLength(), 1001);
    big.setExponent('x', 2147483647);
    EXPECT_EQ(std::string(big.toDescriptionText().data()), "x^2147483647*y");
}

TEST(MTermArchive, GoldenBytesAndRoundTrip)
{
    // The coefficient -3 comes before the variable list, which opens with the marker -100, version
    // 2 and a count of 2. Each factor record holds its own version 1, the symbol byte, the
    // exponent and a 0 for no subscript. Saved documents depend on this order, so a change here
    // breaks reading them.
    const MTerm t = normalized(term("-3xxy"));
    zvtest::Bytes expected;
    expected.i32(1003).i32(2).i32(0).i32(-3);
    expected.i32(-100).i32(2).i32(2);
    expected.i32(1).u8('x').i32(2).i32(0);
    expected.i32(1).u8('y').i32(1).i32(0);
    expected.i32(40);
    EXPECT_EQ(zvtest::toHex(zvtest::storeBytes(t)), zvtest::toHex(expected));

    MTerm back;
    zvtest::loadBytes(expected, back);
    EXPECT_EQ(back, t);
    EXPECT_EQ(back.normalFormState(), MTerm::Normalized);

    // A stored "not yet normal" state comes back as stored.
    const MTerm raw = term("xx");
    MTerm rawBack;
    zvtest::loadBytes(zvtest::storeBytes(raw), rawBack);
    EXPECT_EQ(rawBack.normalFormState(), MTerm::NotNormalized);
    EXPECT_EQ(dump(rawBack), "1 x x");
}

TEST(MTermArchive, RefusesCorruptVariableList)
{
    zvtest::Bytes bytes;
    // The list claims 0x40000000 factors but only four bytes follow. The reader has to reject the
    // count rather than reserve room for it.
    bytes.i32(1003).i32(2).i32(0).i32(1).i32(-100).i32(2).i32(0x40000000).i32(40);
    MTerm back;
    EXPECT_THROW(zvtest::loadBytes(bytes, back), MArchiveCorruptData);
}

} // namespace mterm_test
