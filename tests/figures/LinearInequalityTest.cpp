/*
 * Checks lines held as whole-number coefficients of a*x + b*y = c, the inequality derived from
 * them, and a mantissa-and-exponent number. The equation tests go from slope and intercept, or
 * from three constant expressions, to coefficients, and then back to slope, intercept and a
 * written equation. The storage tests compare saved bytes with a hand-built record, load that
 * record, and expect exceptions for newer schema numbers and shortened data. The inequality and
 * the number are also looked up by class name at run time.
 */
#include "core/model/CArchive.h"
#include "core/model/CString.h"
#include "core/model/MException.h"
#include "core/model/RuntimeClassRegistry.h"
#include "figures/MLinearEquation.h"
#include "figures/MLinearInequality.h"
#include "math/objects/MBinaryRelation.h"
#include "math/tree/MExpression.h"
#include "math/numbers/MSciNumber.h"
#include "tests/figures/FigureTestSupport.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace linear_inequality_test {

using zvtest::Bytes;

namespace {

// The text is copied into a std::string because the local CString is gone once the function
// returns.
std::string inputText(const MExpression& e)
{
    CString t;
    e.toInputText(t);
    return t.data();
}

std::string equationText(const MEquation& e)
{
    return e.toInputText().data();
}

// Assigns the coefficients as given, without the derivation the slope constructor performs, so a
// case can hold unreduced values such as 2x + 0y = 3.
MLinearEquation line(int a, int b, int c)
{
    MLinearEquation e;
    e.a = a;
    e.b = b;
    e.c = c;
    return e;
}

} // namespace

TEST(LinearEquation, FromSlopeAndIntercept)
{
    const MLinearEquation e(MExpression(2), MExpression(1));
    EXPECT_EQ(e.a, 2);
    EXPECT_EQ(e.b, -1);
    EXPECT_EQ(e.c, -1);
    // y = x/2 - 1/3 multiplied by 6 and rearranged is 3x - 6y = 2, so denominators are cleared
    // into whole coefficients.
    const MLinearEquation half(MExpression("1/2"), MExpression("-1/3"));
    EXPECT_EQ(half.a, 3);
    EXPECT_EQ(half.b, -6);
    EXPECT_EQ(half.c, 2);
    // A slope of 1/0 selects the vertical line x = 0; the intercept 4 leaves no trace in the
    // coefficients.
    const MLinearEquation vertical(MExpression("1/0"), MExpression(4));
    EXPECT_EQ(vertical.a, 1);
    EXPECT_EQ(vertical.b, 0);
    EXPECT_EQ(vertical.c, 0);
}

TEST(LinearEquation, SetFromExpressions)
{
    MLinearEquation e;
    // x/2 + y/3 = 1 is scaled by the common denominator 6, giving 3x + 2y = 6.
    e.setFromExpressions(MExpression("1/2"), MExpression("1/3"), MExpression(1));
    EXPECT_EQ(e.a, 3);
    EXPECT_EQ(e.b, 2);
    EXPECT_EQ(e.c, 6);
    // Anything that is not a rational constant leaves the line as it was.
    for (const char* bad : { "x", "sqrt(2)", "0.3333" }) {
        MLinearEquation kept = line(4, 5, 6);
        kept.setFromExpressions(MExpression(bad), MExpression(1), MExpression(2));
        // Packs the three single-digit coefficients into one number, so 4, 5, 6 must still read
        // 456.
        EXPECT_EQ(kept.a * 100 + kept.b * 10 + kept.c, 456) << bad;
    }
}

TEST(LinearEquation, SlopeInterceptAndEquation)
{
    struct Case
    {
        MLinearEquation e;
        const char* slope;
        const char* intercept;
        const char* equation;
    } cases[] = {
        { line(1, 2, 0), "-1/2", "0", "y = -x/2" },
        { line(0, 1, 4), "0", "4", "y = 4" },
        { line(2, -1, -1), "2", "1", "y = 2x + 1" },
        { line(3, 2, 6), "-3/2", "3", "y = -3x/2 + 3" },
    };
    for (const Case& c : cases) {
        MExpression slope(c.slope), intercept(c.intercept);
        // The expected texts are transformed before the comparison, while slope() and yIntercept()
        // are compared just as they are returned.
        slope.transform(600, nullptr);
        intercept.transform(600, nullptr);
        EXPECT_TRUE(MExpression::isEqual(c.e.slope(), slope)) << inputText(c.e.slope());
        EXPECT_TRUE(MExpression::isEqual(c.e.yIntercept(), intercept)) << inputText(c.e.yIntercept());
        const MEquation eq = c.e.toEquation(nullptr);
        EXPECT_EQ(inputText(eq.left), "y");
        // The sides are built, not simplified; compared in expanded form.
        MExpression built(eq.right), parsed(MEquation(c.equation).right);
        built.transform(600, nullptr);
        parsed.transform(600, nullptr);
        EXPECT_TRUE(MExpression::isEqual(built, parsed)) << equationText(eq) << " vs " << c.equation;
    }
    const MExpression t("t");
    // A non-null argument takes the place of x on the right side; nullptr keeps x.
    const MEquation replaced = line(2, -1, -1).toEquation(&t);
    EXPECT_TRUE(replaced.right.hasVariable('t'));
    EXPECT_FALSE(replaced.right.hasVariable('x'));
    // With b = 0 there is no slope, so the result is an invalid expression. toEquation then writes
    // the line as x against a constant, leaving 2x = 3 undivided and dropping a coefficient of 1.
    EXPECT_FALSE(line(2, 0, 3).slope().isValid());
    EXPECT_EQ(equationText(line(2, 0, 3).toEquation(nullptr)), "2 * x = 3");
    EXPECT_EQ(equationText(line(1, 0, 3).toEquation(nullptr)), "x = 3");
}

TEST(LinearEquation, StoredFormRefusesRecordsCutShort)
{
    const QByteArray whole = Bytes().i32(1).i32(2).i32(-3).i32(-3);
    // The record is four 32-bit integers, so each length from 0 to 15 bytes is tried, including
    // cuts inside a field.
    for (int cut = 0; cut < whole.size(); ++cut) {
        MLinearEquation e;
        EXPECT_THROW(figtest::load(e, whole.left(cut)), MArchiveException) << cut;
    }
}

TEST(LinearInequality, StoredForm)
{
    MLinearInequality q;
    q.a = 2;
    q.b = -3;
    q.c = 7;
    q.relation = 100;
    // The base part comes first, schema 1 and then a, b, c, followed by the derived part with its
    // own schema 1 and the relation.
    const Bytes expected = Bytes().i32(1).i32(2).i32(-3).i32(7).i32(1).i32(100);
    EXPECT_EQ(zvtest::toHex(figtest::stored(q)), zvtest::toHex(expected));
    MLinearInequality back;
    EXPECT_EQ(back.relation, 40);
    // The fresh object starts with relation 40, so finding 100 afterwards proves the value came
    // from the record.
    figtest::load(back, expected);
    // 2 * 100 - 3 * 10 + 7 = 177.
    EXPECT_EQ(back.a * 100 + back.b * 10 + back.c, 177);
    EXPECT_EQ(back.relation, 100);

    EXPECT_THROW(
        figtest::load(back, Bytes().i32(1).i32(2).i32(-3).i32(7).i32(2).i32(40)), MLoadingFutureVersionException);
    // Here the base schema is the newer one; above it was the derived schema. Each part must
    // refuse independently.
    EXPECT_THROW(
        figtest::load(back, Bytes().i32(2).i32(2).i32(-3).i32(7).i32(1).i32(40)), MLoadingFutureVersionException);
    for (int cut = 0; cut < QByteArray(expected).size(); ++cut)
        EXPECT_THROW(figtest::load(back, QByteArray(expected).left(cut)), MArchiveException) << cut;

    const CRuntimeClass* record = findRuntimeClass("MLinearInequality");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(std::string(record->GetBaseClassName().data()), "MLinearEquation");
    std::unique_ptr<CObject> made(record->CreateObject());
    // This assertion ends the test on a wrong type, which the static_cast below relies on.
    ASSERT_NE(dynamic_cast<MLinearInequality*>(made.get()), nullptr);
    EXPECT_EQ(static_cast<MLinearInequality*>(made.get())->relation, 40);
}

TEST(SciNumber, StoredFormBitForBit)
{
    MSciNumber n;
    n.mantissa = 6.02;
    n.exponent = 23;
    const Bytes expected = Bytes().i32(1).f64(6.02).i32(23);
    EXPECT_EQ(zvtest::toHex(figtest::stored(n)), zvtest::toHex(expected));
    MSciNumber back;
    figtest::load(back, expected);
    // Compares the bytes of the double, since == would also accept 0.0 for -0.0.
    EXPECT_EQ(std::memcmp(&back.mantissa, &n.mantissa, sizeof(double)), 0);
    EXPECT_EQ(back.exponent, 23);
    EXPECT_THROW(figtest::load(back, Bytes().i32(2).f64(1.0).i32(1)), MLoadingFutureVersionException);
    for (int cut = 0; cut < QByteArray(expected).size(); ++cut)
        EXPECT_THROW(figtest::load(back, QByteArray(expected).left(cut)), MArchiveException) << cut;

    const CRuntimeClass* record = findRuntimeClass("MSciNumber");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(std::string(record->GetBaseClassName().data()), "CObject");
}

} // namespace linear_inequality_test
