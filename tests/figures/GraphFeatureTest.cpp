// Graph features and linear equations: pens, brushes, relations, reduction and stored forms.

#include "core/model/CArchive.h"
#include "core/model/MException.h"
#include "figures/MGraphFeature.h"
#include "figures/MLinearEquation.h"
#include "tests/figures/FigureTestSupport.h"

#include <QtGui/QBrush>
#include <QtGui/QPen>
#include <climits>
#include <gtest/gtest.h>

using zvtest::Bytes;

// The default feature draws its outline and its fill in the same colour. The flat caps and mitred
// joins are part of what the pen must carry.
TEST(GraphFeature, DefaultIsASolidBlueLine)
{
    const MGraphFeature feature;
    const QPen pen = feature.pen();
    EXPECT_EQ(pen.color(), QColor(0, 0, 255));
    EXPECT_EQ(pen.width(), 18);
    EXPECT_EQ(pen.style(), Qt::SolidLine);
    EXPECT_EQ(pen.capStyle(), Qt::FlatCap);
    EXPECT_EQ(pen.joinStyle(), Qt::MiterJoin);
    EXPECT_EQ(feature.brush(), QBrush(QColor(0, 0, 255), Qt::SolidPattern));
}

// The lowest byte is red, then green, then blue, so 0x0A0AFF reads as (255, 10, 10). Style 10
// gives a solid pen and brush; the other values tried here, 0 and 11 among them, fall back to
// dashes and a cross pattern.
TEST(GraphFeature, ColourIsPackedAndOtherStylesAreDashedAndHatched)
{
    const MGraphFeature answer(0x0A0AFF, 25, 10);
    EXPECT_EQ(answer.pen().color(), QColor(255, 10, 10));
    EXPECT_EQ(answer.brush().color(), QColor(255, 10, 10));

    for (int style : { 20, 0, 11 }) {
        const MGraphFeature dashed(0, 5, style);
        EXPECT_EQ(dashed.pen().style(), Qt::DashLine) << style;
        EXPECT_EQ(dashed.brush().style(), Qt::CrossPattern) << style;
    }
}

// The constructor is passed style 10 in each case. Kinds 40 and 50 replace it with 20, the dashed
// one, while 60, 70 and 90 keep it. The kind itself is stored unchanged.
TEST(VerticalLine, StrictRelationsAreAlwaysDashed)
{
    const std::pair<int, int> cases[] = { { 40, 20 }, { 50, 20 }, { 60, 10 }, { 70, 10 }, { 90, 10 } };
    for (const auto& [kind, style] : cases) {
        const MVerticalLine line(2.5, 0xD20000, 25, 10, kind);
        EXPECT_EQ(line.lineStyle, style) << kind;
        EXPECT_EQ(line.kind, kind);
    }
    const MVerticalLine made;
    EXPECT_EQ(made.x, -1.0);
    EXPECT_EQ(made.kind, 90);
}

TEST(VerticalLine, EqualOnlyForExactlyTheSameX)
{
    const MVerticalLine a(1, 0, 18, 10, 90);
    // Colour, width, style and kind all differ here, and the lines are still equal.
    EXPECT_TRUE(a == MVerticalLine(1, 0xFF, 3, 20, 40));
    // Doubles just above 1 are about 2.2e-16 apart, so 1 + 1e-15 is a different number, and the
    // comparison allows no tolerance.
    EXPECT_FALSE(a == MVerticalLine(1 + 1e-15, 0, 18, 10, 90));
}

TEST(VerticalLine, StoredFormsMatchGoldenBytes)
{
    MGraphFeature feature(0x123456, 7, 20);
    // The feature part is a leading 1, then colour, width and line style.
    const Bytes featureBytes = Bytes().i32(1).i32(0x123456).i32(7).i32(20);
    EXPECT_EQ(zvtest::toHex(figtest::stored(feature)), zvtest::toHex(featureBytes));

    MVerticalLine line(-3.5, 0xD20000, 25, 10, 70);
    // A vertical line puts its own part behind the feature part: a second leading 1, x as a
    // double, and the kind.
    const Bytes lineBytes = Bytes().i32(1).i32(0xD20000).i32(25).i32(10).i32(1).f64(-3.5).i32(70);
    EXPECT_EQ(zvtest::toHex(figtest::stored(line)), zvtest::toHex(lineBytes));

    MVerticalLine loaded;
    figtest::load(loaded, lineBytes);
    // This equality looks at x alone, so the other fields need checks of their own.
    EXPECT_TRUE(loaded == line);
    EXPECT_EQ(loaded.kind, 70);
    EXPECT_EQ(loaded.width, 25);
    EXPECT_EQ(loaded.color, 0xD20000);

    EXPECT_THROW(figtest::load(loaded, Bytes().i32(2).i32(0).i32(1).i32(10).i32(1).f64(0).i32(90)),
        MLoadingFutureVersionException);
    // The feature part is accepted here; the 2 that is refused leads the line's own part. Each
    // part is versioned separately.
    EXPECT_THROW(figtest::load(loaded, Bytes().i32(1).i32(0).i32(1).i32(10).i32(2).f64(0).i32(90)),
        MLoadingFutureVersionException);
}

// All three coefficients are divided by their common factor, then all change sign if a is
// negative: -2, 4, 6 becomes -1, 2, 3 and then 1, -2, -3. The sign follows a alone, so 0, -5, 0
// keeps its negative b.
TEST(LinearEquation, NormalisingDividesByTheCommonFactorAndMakesAPositive)
{
    struct Case
    {
        int a, b, c;
        // The wanted values after normalising, in the order a, b, c.
        int wa, wb, wc;
    };
    const Case cases[] = {
        { 4, 6, 10, 2, 3, 5 },
        { -2, 4, 6, 1, -2, -3 },
        { 0, 5, 0, 0, 1, 0 },
        { 0, -5, 0, 0, -5, 0 },
        { -4, 0, 0, 4, 0, 0 },
        { 0, 0, 0, 0, 0, 0 },
        { 0, 0, 7, 0, 0, 7 },
        { 0, 6, -9, 0, 2, -3 },
        { 6, 0, 9, 2, 0, 3 },
        { -6, 4, 0, 3, -2, 0 },
        { -2, 1, 1, 2, -1, -1 },
        // -2^31 has no positive counterpart: it stays, without overflowing.
        { INT_MIN, 3, 5, INT_MIN, -3, -5 },
    };
    for (const Case& c : cases) {
        // The fields are set directly because normalize() works in place; getCoefficients() then
        // only reads the result.
        MLinearEquation e;
        e.a = c.a;
        e.b = c.b;
        e.c = c.c;
        e.normalize();
        int a, b, k;
        e.getCoefficients(a, b, k);
        EXPECT_EQ(a, c.wa) << c.a << " " << c.b << " " << c.c;
        EXPECT_EQ(b, c.wb) << c.a << " " << c.b << " " << c.c;
        EXPECT_EQ(k, c.wc) << c.a << " " << c.b << " " << c.c;
    }
}

// The stored form is a leading 1 and the three coefficients in order, with no other part before
// them.
TEST(LinearEquation, StoredFormRoundTripsBitForBit)
{
    MLinearEquation e;
    e.a = 2;
    e.b = -3;
    e.c = -3;
    const Bytes expected = Bytes().i32(1).i32(2).i32(-3).i32(-3);
    EXPECT_EQ(zvtest::toHex(figtest::stored(e)), zvtest::toHex(expected));
    MLinearEquation loaded;
    figtest::load(loaded, expected);
    EXPECT_EQ(loaded.a, 2);
    EXPECT_EQ(loaded.b, -3);
    EXPECT_EQ(loaded.c, -3);
    loaded.clear();
    // The bitwise or is 0 only when all three coefficients are 0.
    EXPECT_EQ(loaded.a | loaded.b | loaded.c, 0);
    EXPECT_THROW(figtest::load(loaded, Bytes().i32(2).i32(1).i32(1).i32(1)), MLoadingFutureVersionException);
}

namespace {

// Writes an expression as it appears inside a larger record. The tests below splice these bytes
// into their expected forms, so they check where an expression stands in the record, not how it is
// encoded.
QByteArray expressionBytes(const MExpression& e)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    ar << e;
    ar.Close();
    return bytes;
}

} // namespace

// A function has at most one variable. With two, the expression is replaced by 1 and the variable
// is 0, while the mode is kept. A constant such as 3 also has variable 0 but keeps its expression,
// and evaluates to 3 at any x tried.
TEST(GraphFunction, KeepsOneVariableAndTurnsSeveralIntoTheConstantOne)
{
    const MGraphFunction two(MExpression("x + y"), 0xFF0000, 18, 10, 60);
    EXPECT_TRUE(MExpression::isIdentical(two.expression, MExpression(1)));
    EXPECT_EQ(two.variable, 0);
    EXPECT_EQ(two.mode, 60);

    const MGraphFunction constant(MExpression("3"), 0xFF0000, 18, 10, 90);
    EXPECT_EQ(constant.variable, 0);
    for (double x : { -5.0, 0.0, 2.5 }) {
        double y = 0;
        ASSERT_TRUE(constant.evaluate(x, y));
        EXPECT_EQ(y, 3);
    }

    // e and pi are constants, not variables.
    const MGraphFunction withE(MExpression("e*t"), 0xFF0000, 18, 10, 90);
    EXPECT_EQ(withE.variable, 't');
}

// evaluate() puts its first argument in place of the function's own letter, t or x alike. It
// reports failure by its return value, as at x = 2 where 1/(x-2) divides by zero, so y may be used
// only after a true result.
TEST(GraphFunction, EvaluatesInItsOwnVariable)
{
    const MGraphFunction square(MExpression("t^2"), 0xFF0000, 18, 10, 90);
    EXPECT_EQ(square.variable, 't');
    double y = 0;
    ASSERT_TRUE(square.evaluate(3, y));
    EXPECT_DOUBLE_EQ(y, 9);

    const MGraphFunction pole(MExpression("1/(x-2)"), 0xFF0000, 18, 10, 90);
    EXPECT_FALSE(pole.evaluate(2, y));
    ASSERT_TRUE(pole.evaluate(4, y));
    EXPECT_DOUBLE_EQ(y, 0.5);
}

// Colour, width and line style do not count either. The mode does: the same x^2 with mode 40
// instead of 90 is another function.
TEST(GraphFunction, SameFunctionWhateverTheLetter)
{
    const MGraphFunction inT(MExpression("t^2"), 0xFF0000, 18, 10, 90);
    const MGraphFunction inX(MExpression("x^2"), 0x0000FF, 30, 20, 90);
    EXPECT_TRUE(inT.isSameFunction(inX));
    EXPECT_FALSE(inT.isSameFunction(MGraphFunction(MExpression("x^2"), 0, 18, 10, 40)));
    EXPECT_FALSE(inT.isSameFunction(MGraphFunction(MExpression("x^3"), 0, 18, 10, 90)));
}

TEST(GraphFunction, StoredFormAndDefault)
{
    const MGraphFunction made;
    EXPECT_TRUE(MExpression::isIdentical(made.expression, MExpression(1)));
    EXPECT_EQ(made.variable, 0);
    EXPECT_EQ(made.mode, 90);
    EXPECT_EQ(made.color, 0xFF0000);

    MGraphFunction f(MExpression("t^2+1"), 0xD20000, 25, 10, 70);
    // After the feature part and a second leading 1 come the expression, the variable as a single
    // byte, and the mode.
    const Bytes expected
        = Bytes().i32(1).i32(0xD20000).i32(25).i32(10).i32(1).raw(expressionBytes(f.expression)).u8('t').i32(70);
    EXPECT_EQ(zvtest::toHex(figtest::stored(f)), zvtest::toHex(expected));

    MGraphFunction loaded;
    figtest::load(loaded, expected);
    // isSameFunction() passes over the letter and the pen, so those are compared on their own.
    EXPECT_TRUE(loaded.isSameFunction(f));
    EXPECT_EQ(loaded.variable, 't');
    EXPECT_EQ(loaded.width, 25);

    // The bytes stop right after the 2, so the function part must be refused before its expression
    // is read.
    const Bytes future = Bytes().i32(1).i32(0).i32(18).i32(10).i32(2);
    EXPECT_THROW(figtest::load(loaded, future), MLoadingFutureVersionException);
}

// Coordinates are compared by value, so 2/4 matches 1/2, and in order, so swapping x and y gives
// another point. Colour, width and style play no part.
TEST(GraphPoint, EqualByCoordinatesOnlyAndStoredForm)
{
    const MOrderedPair at(MExpression("1/2"), MExpression("-3"));
    const MGraphPoint red(at, 0x0000C8, 30, 20);
    EXPECT_EQ(red, MGraphPoint(MOrderedPair(MExpression("2/4"), MExpression("-3")), 0xFF0000, 18, 10));
    EXPECT_FALSE(red == MGraphPoint(MOrderedPair(MExpression("-3"), MExpression("1/2")), 0x0000C8, 30, 20));
    EXPECT_EQ(red.brush().style(), Qt::CrossPattern);

    const MGraphPoint made;
    EXPECT_EQ(made.pair, MOrderedPair());
    EXPECT_EQ(made.color, 0xFF0000);
    EXPECT_EQ(made.width, 18);

    // Serialize() also does the loading and so needs an object it may change; the const red cannot
    // be passed to stored().
    MGraphPoint point(red);
    // The last two ones lead the point's own part and the pair's record inside it. The expressions
    // for x and y follow.
    const Bytes expected = Bytes().i32(1).i32(0x0000C8).i32(30).i32(20).i32(1).i32(1)
        .raw(expressionBytes(at.x)).raw(expressionBytes(at.y));
    EXPECT_EQ(zvtest::toHex(figtest::stored(point)), zvtest::toHex(expected));

    MGraphPoint loaded;
    figtest::load(loaded, expected);
    EXPECT_EQ(loaded, red);
    EXPECT_EQ(loaded.color, 0x0000C8);
    EXPECT_EQ(loaded.lineStyle, 20);

    // Future schemas in the point part and in the pair's own record.
    EXPECT_THROW(figtest::load(loaded, Bytes().i32(1).i32(0).i32(18).i32(10).i32(2)), MLoadingFutureVersionException);
    // Here the feature and point parts are both accepted, and the 2 leads the pair's record.
    EXPECT_THROW(figtest::load(loaded, Bytes().i32(1).i32(0).i32(18).i32(10).i32(1).i32(2)),
        MLoadingFutureVersionException);
}
