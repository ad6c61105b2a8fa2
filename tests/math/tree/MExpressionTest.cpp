/*
 * Checks how expression trees are constructed, copied, moved, combined, compared, written as text
 * and stored in an archive. The tree tests build small operands, run one operation and compare the
 * dump from shape, with much attention to operands that overlap the target. The archive tests
 * assemble records integer by integer, then compare them with stored output or load them back. A
 * failed load has to throw and leave the target illegal rather than half filled.
 */
#include "math/tree/MExpression.h"
#include "core/model/MException.h"
#include "tests/math/ArchiveHelpers.h"
#include "tests/math/ExpressionShape.h"
#include "tests/support/TestSupport.h"

#include <QtCore/QDebug>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace mexpression_test {

using zvtest::Bytes;
using zvtest::shape;

namespace {

MExpression leaf(const char* text)
{
    return MExpression(MTerm(text));
}

// The archive record of a bare integer leaf term: number, empty variable list, term state.
Bytes& integerTerm(Bytes& b, int value)
{
    // The last integer is the term's state, which the test for oversized codes replaces with 40 +
    // 256.
    return b.i32(1003).i32(2).i32(0).i32(value).i32(-100).i32(2).i32(0).i32(40);
}

Bytes& nodeHeader(Bytes& b, int kind, int state)
{
    // Field order: marker 50, version 3, the quotient, product sign, negative and imaginary
    // styles, the angle unit, then kind and state. A default node stores these same style values,
    // so the golden bytes depend on them.
    return b.i32(50).i32(3).i32(101).i32(201).i32(302).i32(402).i32(90).i32(kind).i32(state);
}

Bytes headerOnly(int kind, int state)
{
    // Ends right after the state, so a caller can append a child count of its choice.
    Bytes b;
    nodeHeader(b, kind, state);
    return b;
}

// The default 851 is the expanded state, which integer leaves have from construction. Inner nodes
// in these tests use 850.
Bytes integerLeafRecord(int value, int state = 851)
{
    Bytes b;
    nodeHeader(b, MExpression::Leaf, state);
    return integerTerm(b, value);
}

// The target is taken by value: it supplies the fields an older record does not contain, and the
// caller's object stays unchanged.
MExpression load(const QByteArray& bytes, MExpression target = MExpression())
{
    zvtest::loadBytes(bytes, target);
    return target;
}

} // namespace

TEST(MExpression, ConstructorsSetKindAndState)
{
    // Empty text means zero, not an illegal expression.
    const MExpression empty("");
    EXPECT_EQ(shape(empty), "0");
    EXPECT_EQ(empty.normalFormState, MExpression::Expanded);

    for (double bad : { std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
             std::numeric_limits<double>::quiet_NaN() }) {
        const MExpression e(bad);
        EXPECT_EQ(e.kind, MExpression::Illegal);
        EXPECT_EQ(e.normalFormState, MExpression::NotNormalized);
    }
    const MExpression whole(4.0);
    // A whole double is stored as an integer and counts as expanded at once, while terms and
    // parsed text start out not normalised.
    EXPECT_EQ(whole.term.coefficient().kind, MNumber::Integer);
    EXPECT_EQ(whole.normalFormState, MExpression::Expanded);
    EXPECT_EQ(MExpression(7).normalFormState, MExpression::Expanded);
    EXPECT_EQ(MExpression(MTerm("x")).normalFormState, MExpression::NotNormalized);
    EXPECT_EQ(MExpression("x+1").normalFormState, MExpression::NotNormalized);

    const MExpression illegalText("x$2");
    EXPECT_EQ(illegalText.kind, MExpression::Illegal);
    // A rejected text leaves no partly parsed children behind, and the styles keep their defaults.
    EXPECT_EQ(illegalText.childCount(), 0);
    EXPECT_EQ(illegalText.quotientStyle, MExpression::QuotientStacked);

    EXPECT_EQ(shape(MExpression::eulerE()), "1 e");
    EXPECT_EQ(MExpression::eulerE().normalFormState, MExpression::NotNormalized);
    EXPECT_TRUE(MExpression::imaginaryUnit().term.isImaginary());
    EXPECT_EQ(MExpression::minusOne().normalFormState, MExpression::Expanded);
}

TEST(MExpression, CopyMoveAndRestructure)
{
    MExpression original("x+2y+3");
    original.quotientStyle = MExpression::QuotientInline;
    MExpression copy(original);
    ASSERT_EQ(copy.childCount(), 3);
    // Copies are deep: the children are separate objects, so changing one to z does not reach the
    // original.
    EXPECT_NE(copy.childAt(0), original.childAt(0));
    EXPECT_EQ(copy.quotientStyle, MExpression::QuotientInline);
    copy.childAt(0)->term = MTerm("z");
    EXPECT_EQ(shape(original), "sum(1 x, 2 y, 3)");

    MExpression moved(std::move(copy));
    EXPECT_EQ(shape(moved), "sum(1 z, 2 y, 3)");
    EXPECT_EQ(copy.childCount(), 0);

    // Moving a node onto itself must not empty it.
    moved.moveFrom(moved);
    EXPECT_EQ(shape(moved), "sum(1 z, 2 y, 3)");

    MExpression target("a*b");
    target.moveFrom(moved);
    EXPECT_EQ(shape(target), "sum(1 z, 2 y, 3)");
    EXPECT_EQ(moved.childCount(), 0);

    target.replaceByChild(1);
    EXPECT_EQ(shape(target), "2 y");
    // An index past the last child leaves the node unchanged.
    target.replaceByChild(5);
    EXPECT_EQ(shape(target), "2 y");

    MExpression withChildren("a+b");
    // copyTo does not remove the children the target already has: the node takes the kind of the
    // source, and c and d are added after a and b. Use copyFrom where the old content should go.
    MExpression("c*d").copyTo(withChildren);
    EXPECT_EQ(shape(withChildren), "product(1 a, 1 b, 1 c, 1 d)");

    // A node may be given one of its own descendants.
    MExpression outer("2*(x+sin(y))");
    // The source belongs to the target's own subtree. If the old children were released first, the
    // source would be destroyed before it could be read. The cases below repeat this for moving,
    // for a grandchild and for assignment.
    MExpression::copyFrom(outer, *outer.childAt(1));
    EXPECT_EQ(shape(outer), "sum(1 x, k20(1 y))");
    outer.moveFrom(*outer.childAt(1));
    EXPECT_EQ(shape(outer), "k20(1 y)");
    MExpression grand("a*(b+c*d)");
    grand.takeOver(*grand.childAt(1)->childAt(1));
    EXPECT_EQ(shape(grand), "product(1 c, 1 d)");
    MExpression assigned("x+y");
    assigned = *assigned.childAt(0);
    EXPECT_EQ(shape(assigned), "1 x");

    MExpression cleared("a+b");
    EXPECT_TRUE(cleared.clear());
    EXPECT_EQ(cleared.kind, MExpression::Illegal);
    EXPECT_EQ(cleared.childCount(), 0);
}

TEST(MExpression, BuildersCopyTheirOperands)
{
    const MExpression a = leaf("x");
    const MExpression b = leaf("2");
    // Starts with content so that the first builder shows it replaces the old tree instead of
    // adding to it.
    MExpression out("old+tree");
    MExpression::makeSum(a, out, b);
    EXPECT_EQ(shape(out), "sum(1 x, 2)");
    EXPECT_EQ(out.normalFormState, MExpression::NotNormalized);
    EXPECT_EQ(shape(MExpression::makeProduct(a, out, b)), "product(1 x, 2)");
    EXPECT_EQ(shape(MExpression::makeQuotient(a, out, b)), "quotient(1 x, 2)");
    EXPECT_EQ(shape(MExpression::makePower(a, out, b)), "power(1 x, 2)");
    // Builders do not simplify. A negation is a product with -1, and a difference is a sum whose
    // second part is such a product.
    EXPECT_EQ(shape(MExpression::makeNegation(a, out)), "product(-1, 1 x)");
    EXPECT_EQ(shape(a.difference(out, b)), "sum(1 x, product(-1, 2))");
    EXPECT_EQ(MExpression::makeAbs(out, a).kind, MExpression::Abs);
    EXPECT_EQ(MExpression::makeArcsin(out, a).kind, MExpression::Asin);
    EXPECT_EQ(MExpression::makeCos(out, a).kind, MExpression::Cos);
    EXPECT_EQ(MExpression::makeCompose(out, a, b).childCount(), 2);

    // A zero in the third place adds no child, so the result has two children where the next call
    // gives three. The order of the derivative is child 0.
    MExpression::makeLagrangeDerivative(out, a, MExpression::zero(), MExpression(1));
    EXPECT_EQ(shape(out), "k32(1, 1 x)");
    MExpression::makeLagrangeDerivativeOfOrder(out, a, leaf("x"), 2);
    EXPECT_EQ(shape(out), "k32(2, 1 x, 1 x)");
    MExpression::makeLeibnizDerivativeOfOrder(out, a, leaf("x"), 1);
    EXPECT_EQ(shape(out), "k33(1, 1 x, 1 x)");

    // The out object may be an operand.
    MExpression self = leaf("y");
    // The target is also both operands, so they must be copied before it is overwritten; otherwise
    // the sum would contain itself or lose y.
    MExpression::makeSum(self, self, self);
    EXPECT_EQ(shape(self), "sum(1 y, 1 y)");
}

TEST(MExpression, InPlaceOperators)
{
    MExpression e = leaf("x");
    e.addInPlace(leaf("1"));
    EXPECT_EQ(shape(e), "sum(1 x, 1)");
    // The existing sum becomes one operand of the new sum and is not flattened.
    e.subtractInPlace(leaf("y"));
    EXPECT_EQ(shape(e), "sum(sum(1 x, 1), product(-1, 1 y))");
    e.divideInPlace(leaf("2"));
    EXPECT_EQ(e.kind, MExpression::Quotient);

    MExpression product("a*b");
    product.appendFactor(leaf("c"));
    EXPECT_EQ(shape(product), "product(1 a, 1 b, 1 c)");
    MExpression sum("a+b");
    // Only a product is extended in place. Another kind is wrapped first, so the sum as a whole
    // becomes the first factor.
    sum.appendFactor(leaf("c"));
    EXPECT_EQ(shape(sum), "product(sum(1 a, 1 b), 1 c)");
    EXPECT_EQ(sum.normalFormState, MExpression::NotNormalized);
}

TEST(MExpression, Equality)
{
    // Order does not matter in sums and products, but repetition does: x+x+y differs from x+y+y.
    // Constants are compared by value, so comb(5,2) and comb(5,3) are both 10. Side values 5 and 7
    // of a limit are equal, yet differ from a missing side. A missing derivative variable matches
    // x.
    struct Case
    {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        { "x+y", "y+x", true },
        { "2^3", "8^1", true },
        { "2^3", "9^1", false },
        { "comb(5,2)", "comb(5,3)", true },
        { "comb(5,2)", "comb(5,1)", false },
        { "x*y*z", "z*x*y", true },
        { "x+x+y", "x+y+y", false },
        { "x/y", "y/x", false },
        { "abs(x)", "abs(x)", true },
        { "sin(x)", "cos(x)", false },
        { "lim(x,0,1/x,-1)", "lim(x,0,1/x)", false },
        { "lim(x,0,1/x,1)", "lim(x,0,1/x,1)", true },
        { "lim(x,0,1/x,5)", "lim(x,0,1/x,7)", true },
        { "lim(x,0,1/x)", "lim(x,0,1/x,5)", false },
        { "lagrange(1,f)", "lagrange(1,f,x)", true },
        { "0^0", "0^0", true }, // identical before the numeric path is tried
        { "x+y", "x*y", false },
    };
    for (const Case& c : cases) {
        const MExpression a(c.a), b(c.b);
        EXPECT_EQ(MExpression::isEqual(a, b), c.equal) << c.a << " vs " << c.b;
        EXPECT_EQ(MExpression::isNotEqual(a, b), !c.equal) << c.a << " vs " << c.b;
    }
    // Neither operand is changed by the normalising comparison.
    const MExpression a("x+y");
    MExpression::isEqual(a, MExpression("y+x"));
    EXPECT_EQ(a.normalFormState, MExpression::NotNormalized);
    // Illegal expressions do not equal each other, even when they come from the same text.
    EXPECT_FALSE(MExpression::isEqual(MExpression("x$"), MExpression("x$")));
}

TEST(MExpression, DebugStreamWritesTidyInputText)
{
    QString text;
    QDebug(&text) << MExpression("2(x-1)");
    // QDebug adds a space after the value, hence the trimming.
    EXPECT_EQ(text.trimmed().toStdString(), "2 (x - 1)");
}

TEST(MExpression, InputTextRawAndTidy)
{
    // Raw text brackets sums and products and writes x-2 as x + -2. Tidy text drops the outer
    // brackets, uses a minus and leaves out the product sign. Brackets inside a function call
    // remain in both, as in abs((x - 1)), and sqrt comes out as root(2, x).
    struct Case
    {
        const char* input;
        const char* raw;
        const char* tidy;
    } cases[] = {
        { "3x+2", "(3x + 2)", "3x + 2" },
        { "x-2", "(x + -2)", "x - 2" },
        { "2(x+1)", "(2 * (x + 1))", "2 (x + 1)" },
        { "(x+1)(x-1)", "((x + 1) * (x + -1))", "(x + 1) (x - 1)" },
        { "x^2", "((x) ^ 2)", "(x) ^ 2" },
        { "2^x", "(2 ^ x)", "2 ^ x" },
        { "lim(x,0,f,-1)", "lim(x, 0, f, -1)", "lim(x, 0, f, -1)" },
        { "abs(x-1)", "abs((x + -1))", "abs((x - 1))" },
        { "sqrt(x)+asin(y)", "(root(2, x) + asin(y))", "root(2, x) + asin(y)" },
    };
    for (const Case& c : cases) {
        CString raw, tidy;
        const MExpression e(c.input);
        e.writeInputText(raw);
        e.toInputText(tidy);
        EXPECT_STREQ(raw.data(), c.raw) << c.input;
        EXPECT_STREQ(tidy.data(), c.tidy) << c.input;
    }
    MExpression withIllegal("x+1");
    withIllegal.childAt(1)->clear();
    CString raw;
    withIllegal.writeInputText(raw);
    // An illegal child is written as its message in the place of the operand, and the rest of the
    // sum is still written.
    EXPECT_STREQ(raw.data(), "(x + Illegal expression 62.7)");
}

// ---------------------------------------------------------------- archive form

TEST(MExpressionArchive, GoldenBytes)
{
    EXPECT_EQ(zvtest::storeBytes(MExpression()), integerLeafRecord(0).bytes());

    MExpression sum(MExpression::Sum, new MExpression(1), new MExpression(2));
    sum.appendChild(new MExpression(3));
    Bytes expectedSum;
    // A sum stores its child count after the header, since the number varies. Complete records of
    // the children follow, each with its own header.
    nodeHeader(expectedSum, MExpression::Sum, 850).i32(3);
    expectedSum.raw(integerLeafRecord(1)).raw(integerLeafRecord(2)).raw(integerLeafRecord(3));
    EXPECT_EQ(zvtest::toHex(zvtest::storeBytes(sum)), zvtest::toHex(expectedSum));

    const MExpression quotient(MExpression::Quotient, new MExpression(1), new MExpression(2));
    Bytes expectedQuotient;
    // A quotient has two children by definition, so no count is stored.
    nodeHeader(expectedQuotient, MExpression::Quotient, 850);
    expectedQuotient.raw(integerLeafRecord(1)).raw(integerLeafRecord(2));
    EXPECT_EQ(zvtest::toHex(zvtest::storeBytes(quotient)), zvtest::toHex(expectedQuotient));
}

TEST(MExpressionArchive, RoundTripKeepsTreeStylesAndState)
{
    for (const char* text : { "3(x-2)^2+1/(2x)", "lim(x,0,sin(x)/x,1)", "compose(f,g,h)", "lagrange(2,f)",
             "leibniz(1,f,x)", "comb(5,2)*perm(4,2)+factorial(3)", "log(2,8)-ln(x)" }) {
        MExpression e(text);
        // The value passed decides which field is set, so the second call leaves the angle unit
        // alone. An inline quotient is not the default, so a reader that lost this style would be
        // noticed.
        e.setTreePrintStyle(MExpression::Radians);
        e.setTreePrintStyle(MExpression::QuotientInline);
        const QByteArray bytes = zvtest::storeBytes(e);
        const MExpression back = load(bytes);
        EXPECT_TRUE(MExpression::isIdentical(e, back)) << text;
        EXPECT_EQ(back.angleUnit, MExpression::Radians) << text;
        EXPECT_EQ(back.quotientStyle, MExpression::QuotientInline) << text;
        EXPECT_EQ(back.normalFormState, e.normalFormState) << text;
        // Storing the loaded tree again must reproduce the same bytes.
        EXPECT_EQ(zvtest::storeBytes(back), bytes) << text;
    }
}

TEST(MExpressionArchive, ReadsOlderRecordsWithoutMarker)
{
    MExpression target;
    // Values set beforehand show which fields the old records leave untouched.
    target.angleUnit = MExpression::Radians;
    target.imaginaryStyle = MExpression::ImaginaryInParentheses;

    Bytes combined;
    // The first integer is not the marker 50, so it is read as the quotient style. The third packs
    // two styles: 301402 divided by 1000 gives 301, with remainder 402. No angle unit is stored,
    // and the target keeps its own.
    combined.i32(102).i32(203).i32(301 * 1000 + 402).i32(MExpression::Leaf).i32(851);
    integerTerm(combined, 5);
    const MExpression a = load(combined, target);
    EXPECT_EQ(a.quotientStyle, 102);
    EXPECT_EQ(a.productSignStyle, 203);
    EXPECT_EQ(a.negativeStyle, 301);
    EXPECT_EQ(a.imaginaryStyle, 402);
    EXPECT_EQ(a.angleUnit, MExpression::Radians);
    EXPECT_EQ(shape(a), "5");

    Bytes plain;
    // Here the third integer, 302, is too small to be a packed pair. It is the negative style
    // alone, and the imaginary style stays as the target had it.
    plain.i32(101).i32(201).i32(302).i32(MExpression::Sum).i32(850).i32(2);
    plain.raw(integerLeafRecord(1)).raw(integerLeafRecord(2));
    const MExpression b = load(plain, target);
    EXPECT_EQ(b.negativeStyle, 302);
    EXPECT_EQ(b.imaginaryStyle, MExpression::ImaginaryInParentheses);
    EXPECT_EQ(shape(b), "sum(1, 2)");

    // Versions 0 to 2 after the marker read like version 3.
    Bytes v1;
    v1.i32(50).i32(1).i32(101).i32(201).i32(302).i32(402).i32(91).i32(MExpression::Leaf).i32(851);
    integerTerm(v1, 7);
    EXPECT_EQ(load(v1).angleUnit, 91);
}

// Nodes and terms hold their codes in fewer bits than the stored form keeps: a stored code
// past them must not wrap onto a real one (851 + 65536 is not "expanded", 40 + 256 is not
// "normalised").
TEST(MExpressionArchive, CodesPastTheHeldWidthReadAsNoneOfTheCodes)
{
    Bytes b;
    b.i32(50).i32(3).i32(101 + 65536).i32(201).i32(302).i32(402).i32(90).i32(MExpression::Leaf).i32(851 + 65536);
    b.i32(1003).i32(2).i32(0).i32(5).i32(-100).i32(2).i32(0).i32(40 + 256);
    // Oversized codes do not cause a refusal: the value 5 still loads, and just the affected codes
    // lose their meaning.
    const MExpression e = load(b);
    EXPECT_EQ(e.normalFormState, MExpression::NotNormalized);
    EXPECT_NE(e.quotientStyle, MExpression::QuotientStacked);
    EXPECT_EQ(e.term.normalFormState(), MTerm::NotNormalized);
    EXPECT_EQ(shape(e), "5");
}

TEST(MExpressionArchive, RefusesFutureCorruptAndTruncatedRecords)
{
    // The target has children beforehand, so the checks below prove that a refused load clears it.
    MExpression target("a+b");
    Bytes future;
    // Version 4 is one above the version written here, and it gets an exception type of its own.
    future.i32(50).i32(4).i32(101).i32(201).i32(302).i32(402).i32(90).i32(14).i32(851);
    EXPECT_THROW(zvtest::loadBytes(future, target), MLoadingFutureVersionException);
    EXPECT_EQ(target.kind, MExpression::Illegal);
    EXPECT_EQ(target.childCount(), 0);

    // Writes as many valid children as the count announces, so the count itself is the one thing
    // wrong for the kind.
    auto withCount = [](int kind, int count) {
        Bytes b;
        nodeHeader(b, kind, 850).i32(count);
        for (int i = 0; i < count; ++i)
            b.raw(integerLeafRecord(i));
        return b;
    };
    // A limit needs three or four children, so 2 and 5 are both refused. The large count has no
    // data behind it and must be rejected, not trusted as a size.
    struct Case
    {
        const char* what;
        QByteArray bytes;
    } corrupt[] = {
        { "limit without its function", withCount(MExpression::Limit, 2) },
        { "limit with five children", withCount(MExpression::Limit, 5) },
        { "derivative without children", withCount(MExpression::Lagrange, 0) },
        { "composition of one function", withCount(MExpression::Compose, 1) },
        { "negative count", headerOnly(MExpression::Sum, 850).i32(-1) },
        { "count beyond the data", headerOnly(MExpression::Sum, 850).i32(1000000) },
        { "matrix payload cut short", headerOnly(MExpression::Matrix, 850).i32(0) },
    };
    for (const Case& c : corrupt) {
        MExpression e;
        EXPECT_THROW(zvtest::loadBytes(c.bytes, e), MArchiveCorruptData) << c.what;
        EXPECT_EQ(e.kind, MExpression::Illegal) << c.what;
    }

    // Nesting deeper than any real tree: each sum holds one sum.
    Bytes deep;
    // The record is well formed at each level; its depth alone must lead to an exception before
    // recursion uses up the stack.
    for (int i = 0; i < 5000; ++i)
        nodeHeader(deep, MExpression::Sum, 850).i32(1);
    nodeHeader(deep, MExpression::Sum, 850).i32(0);
    MExpression e;
    EXPECT_THROW(zvtest::loadBytes(deep, e), MArchiveCorruptData);

    // Cut anywhere before the last leaf's term, a record never loads as the tree it was cut
    // from (the term's own trailing fields follow the archive's read-as-zero rule).
    const MExpression original("lim(x,0,sin(x)/x)+2^x");
    const QByteArray whole = zvtest::storeBytes(original);
    for (int n = 0; n < whole.size() - 40; ++n) {
        MExpression partial("q");
        // Either outcome is accepted: a cut record may still load, but then as a different tree,
        // or it throws an archive exception.
        try {
            zvtest::loadBytes(whole.left(n), partial);
            EXPECT_FALSE(MExpression::isIdentical(partial, original)) << n;
        } catch (const MArchiveException&) {
            EXPECT_NE(partial.kind, MExpression::Limit) << n;
        }
    }
    // The header has nine integers, 36 bytes, so 30 bytes end in the middle of the kind field.
    EXPECT_THROW(zvtest::loadBytes(whole.left(30), target), MArchiveCorruptData);
}

} // namespace mexpression_test
