/*
 * Checks vector values and named vectors from typed text through rendering, arithmetic, storage
 * and drawing. Most checks parse an expression, read the vector object it owns, and compare its
 * texts, sizes or values with literals. Storage checks build the expected bytes by hand with small
 * chained writers, then compare them with a saved tree or load them back, so a change in the
 * stored layout shows up as a byte difference. Named vectors are rendered according to a global
 * style preference, so tests that depend on it set it through a scoped guard before rendering or
 * measuring.
 */
#include "math/objects/MExpVector.h"
#include "math/objects/MVectorVar.h"

#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/drawing/MLayoutBox.h"
#include "core/util/MGlobalObject.h"
#include "core/drawing/MathFonts.h"
#include "core/drawing/MPoint.h"
#include "core/drawing/TextMeasure.h"
#include "figures/MLineSegment.h"
#include "figures/MSimpleLineSegment.h"
#include "math/tree/MExpression.h"
#include "tests/math/ArchiveHelpers.h"
#include "tests/support/TestSupport.h"

#include <QtGui/QImage>
#include <gtest/gtest.h>

#include <memory>
#include <string>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace mvector_objects_test {

using zvtest::Bytes;

namespace {

// Holds the global style for one scope. The destructor also runs when a failed ASSERT returns
// early, so a style set here does not leak into later tests.
struct VectorStyleGuard
{
    // The member initializer runs before the constructor body, so this captures the old style
    // before the new one overwrites it.
    int saved = theGlobalObject.preferences.VectorStyle.load();
    explicit VectorStyleGuard(int style) { theGlobalObject.preferences.VectorStyle = style; }
    ~VectorStyleGuard() { theGlobalObject.preferences.VectorStyle = saved; }
};

CString inputText(const MExpression& e)
{
    CString out;
    e.toInputText(out);
    return out;
}

// Appends the common start of a stored node and returns the same buffer, so callers can chain what
// follows. Kind and state are the two values that vary here; the order of the numbers is part of
// the format under test.
Bytes& nodeHeader(Bytes& b, int kind, int state)
{
    return b.i32(50).i32(3).i32(101).i32(201).i32(302).i32(402).i32(90).i32(kind).i32(state);
}

// A stored leaf is a node header followed by its term, and the integer itself is the fourth number
// after the header. The state is fixed at 851, so these leaves match trees that have been
// transformed, as in the golden bytes test.
Bytes& integerLeaf(Bytes& b, int value)
{
    nodeHeader(b, MExpression::Leaf, 851);
    return b.i32(1003).i32(2).i32(0).i32(value).i32(-100).i32(2).i32(0).i32(40);
}

// A stored component table: schema 2, the size, the cells, the keyed list.
Bytes& components(Bytes& b, int rows, int columns, std::initializer_list<int> cells)
{
    // The caller must pass rows times columns cells, since nothing here checks it; a 0 by 0 table
    // takes an empty list.
    b.i32(2).i32(rows).i32(columns).i32(0);
    for (int c : cells)
        integerLeaf(b, c);
    // The byte 22 is the length of the key text that follows it, so the two must change together.
    return b.i32(1).i32(1).i32(1).i32(12001).u8(22).raw("printAsAugmentedMatrix").i32(0);
}

// Lays the item out with a context that has no image, which is enough to get its size. The style
// preference in force during the call decides the result.
MLayoutBox measured(MPrintable& p)
{
    MDrawContext context;
    MLayoutBox box;
    MIntPoint pen(0, 0);
    p.layout(&box, &context, &pen, 1);
    return box;
}

} // namespace

TEST(MVectorObjects, ParserReadsEveryVectorForm)
{
    const MExpression v("vector(v)");
    ASSERT_EQ(v.kind, MExpression::VectorVar);
    EXPECT_EQ(v.vectorVar()->factor.symbol, 'v');
    EXPECT_TRUE(v.vectorVar()->name.IsEmpty());

    const MExpression ab("vector(AB)");
    ASSERT_EQ(ab.kind, MExpression::VectorVar);
    EXPECT_EQ(ab.vectorVar()->name, "AB");

    const MExpression theta("vector(THETA)");
    ASSERT_EQ(theta.kind, MExpression::VectorVar);
    // A Greek letter's name becomes one symbol code and leaves the name empty, whereas AB above is
    // kept as a name.
    EXPECT_EQ(theta.vectorVar()->factor.symbol, 2);
    EXPECT_TRUE(theta.vectorVar()->name.IsEmpty());

    const MExpression two("vector(1, 2)");
    ASSERT_EQ(two.kind, MExpression::Vector2D);
    EXPECT_EQ(two.vector2D()->dimension(), 2);
    const MExpression three("vector(1, 2, x+1)");
    ASSERT_EQ(three.kind, MExpression::Vector3D);
    // Components count from 1, so 3 is the last one, and its text comes back with spaces around
    // the plus.
    EXPECT_EQ(inputText(*three.vector3D()->component(3)), "x + 1");

    for (const char* refused : { "vector(1)", "vector(2x)", "vector(1,2,3,4)" }) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(MExpression(refused).kind, MExpression::Illegal);
    }
    // A refused parse returns false and must leave the object as it was, so the symbol is still q
    // after both attempts.
    MVectorVar unchanged('q', nullptr);
    EXPECT_FALSE(unchanged.parse(""));
    EXPECT_FALSE(unchanged.parse("3"));
    EXPECT_EQ(unchanged.factor.symbol, 'q');
}

TEST(MVectorObjects, VariableTextsFollowTheStylePreference)
{
    struct Case
    {
        // Style 0 gives bold and style 1 an arrow for a single symbol. A name of several letters
        // is written with an arrow even under style 0, as the AB row shows.
        const char* input;
        int style;
        const char* latex;
        const char* ascii;
    } cases[] = {
        // AsciiMath joins the word to a one-unit symbol without a space unless a keyword
        // would straddle the seam ("bbb").
        { "vector(v)", 0, "{\\bf v}", "bbv" },
        { "vector(b)", 0, "{\\bf b}", "bb b" },
        { "vector(v)", 1, "\\vec v", "vecv" },
        { "vector(AB)", 0, "\\vec{AB}", "vec(AB)" },
        { "vector(ABC)", 1, "\\overrightarrow{ABC}", "vec(ABC)" },
        { "vector(THETA)", 0, "\\boldsymbol{\\theta}", "bbtheta" },
        { "vector(THETA)", 1, "\\vec{\\theta}", "vectheta" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.input) + " style " + std::to_string(c.style));
        VectorStyleGuard guard(c.style);
        const MExpression e(c.input);
        EXPECT_EQ(e.text(0), c.latex);
        EXPECT_EQ(e.text(1), c.ascii);
    }
    VectorStyleGuard bold(0);
    EXPECT_TRUE(MExpression("vector(v)").isFlat());
    EXPECT_FALSE(MExpression("vector(AB)").isFlat());
    CString description;
    MExpression("vector(AB)").toDescriptionText(description, false, 0);
    EXPECT_EQ(description, "vector(AB)");
    // The description still holds the text of AB here, so this also checks that the call replaces
    // the string instead of appending to it.
    MExpression("vector(v)").toDescriptionText(description, false, 0);
    EXPECT_EQ(description, "vector(v)");
    EXPECT_EQ(inputText(MExpression("vector(v)")), "vector(v)");
}

TEST(MVectorObjects, BoldDrawingHasNoArrowRoomButArrowsWiden)
{
    MVectorVar v('v', nullptr);
    MLayoutBox bold, arrow;
    {
        VectorStyleGuard guard(0);
        bold = measured(v);
    }
    {
        VectorStyleGuard guard(1);
        arrow = measured(v);
    }
    EXPECT_GT(bold.width(), 0);
    EXPECT_GT(arrow.width(), 0);
    // Both claim the height of a plus sign in the symbol face.
    EXPECT_EQ(bold.height(), arrow.height());

    MVectorVar named;
    ASSERT_TRUE(named.parse("AB"));
    VectorStyleGuard guard(0);
    EXPECT_GT(measured(named).width(), measured(v).width());
}

TEST(MVectorObjects, ExpressionVectorTexts)
{
    const MExpression v("vector(1, 2)");
    EXPECT_EQ(v.text(0), "\\langle1,2\\rangle");
    EXPECT_EQ(v.text(1), "(:1,2:)");
    EXPECT_EQ(inputText(v), "vector(1, 2)");

    // The fraction makes the content tall, so the brackets switch to the stretching left and right
    // forms that the plain vector above does without.
    const MExpression tall("vector(1/2, x)");
    EXPECT_EQ(tall.text(0), "\\left\\langle\\frac12,x\\right\\rangle");

    CString description;
    MExpression(v).toDescriptionText(description, false, 0);
    EXPECT_EQ(description, "vector(1, 2)");
    EXPECT_TRUE(MExpression::isEqual(MExpression(description), v));
    EXPECT_FALSE(MExpression::isEqual(MExpression("vector(1, 3)"), v));
    EXPECT_FALSE(MExpression::isEqual(MExpression("vector(AB)"), MExpression("vector(CD)")));
    EXPECT_TRUE(MExpression::isEqual(MExpression("vector(AB)"), MExpression("vector(AB)")));
}

TEST(MVectorObjects, ArithmeticMagnitudeAndHash)
{
    struct Case
    {
        // Results are compared as input text after the transform. Vectors of different dimensions
        // stay an unevaluated sum, and a norm that is no whole number stays a root: 1 + 4 = 5
        // gives root(2, 5).
        const char* text;
        const char* result;
    } cases[] = {
        { "2*vector(1, 3)", "vector(2, 6)" },
        { "vector(1, 3)*x", "vector(x, 3x)" },
        { "vector(1, 2)+vector(x, 1)", "vector(1 + x, 3)" },
        { "vector(1, 2, 3)+vector(1, 1, 1)", "vector(2, 3, 4)" },
        { "vector(1, 2)+vector(1, 2, 3)", "vector(1, 2) + vector(1, 2, 3)" },
        { "norm(vector(3, 4))", "5" },
        { "norm(vector(1, 2, 2))", "3" },
        { "norm(vector(1, 2))", "root(2, 5)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MExpression e(c.text);
        e.transform(600, nullptr);
        EXPECT_EQ(inputText(e), c.result);
    }

    const MExpVector2D v(MExpression(3), MExpression(4));
    double length = 0;
    // The magnitude is itself an expression and has to be evaluated to give a number: 9 + 16 = 25,
    // whose root is 5.
    ASSERT_TRUE(v.magnitude().evaluate(length, 0, 0));
    EXPECT_DOUBLE_EQ(length, 5.0);

    quint32 a = 0, b = 0, c = 0;
    v.components().hashParts(a, b, c);
    // The sum is in unsigned 32-bit arithmetic, so the subtraction may wrap around; the same
    // formula wraps to the same value.
    EXPECT_EQ(v.hash(), c * 37u + a * 2u - b * 17u);
    EXPECT_EQ(MExpression::hash(MExpression("vector(3, 4)")), MExpression::hash(MExpression("vector(3, 4)")));
    EXPECT_NE(MExpression::hash(MExpression("vector(3, 4)")), MExpression::hash(MExpression("vector(4, 3)")));
}

TEST(MVectorObjects, StoredFormsGoldenBytes)
{
    MExpression v("vector(1, 2, 3)");
    // The expected header and leaves carry state 851, which goes with a transformed tree. The
    // named vector further down is stored without a transform and carries 850.
    v.transform(600, nullptr);
    Bytes expected;
    nodeHeader(expected, MExpression::Vector3D, 851).i32(1);
    components(expected, 3, 1, { 1, 2, 3 });
    EXPECT_EQ(zvtest::toHex(zvtest::storeBytes(v)), zvtest::toHex(expected));

    MExpression back;
    zvtest::loadBytes(expected, back);
    ASSERT_EQ(back.kind, MExpression::Vector3D);
    EXPECT_EQ(back.vector3D()->dimension(), 3);
    EXPECT_TRUE(MExpression::isEqual(back, v));

    const MExpression named("vector(AB)");
    Bytes namedBytes;
    nodeHeader(namedBytes, MExpression::VectorVar, 850).i32(1);
    // A named vector still stores a factor, with the placeholder symbol X and power 1, ahead of
    // the length byte and the letters. Saving such a factor separately keeps its own layout out of
    // this test.
    const QByteArray factor = zvtest::storeBytes(MVariableFactor('X', 1, nullptr));
    namedBytes.raw(factor).u8(2).raw("AB");
    EXPECT_EQ(zvtest::toHex(zvtest::storeBytes(named)), zvtest::toHex(namedBytes));
    MExpression namedBack;
    zvtest::loadBytes(namedBytes, namedBack);
    ASSERT_EQ(namedBack.kind, MExpression::VectorVar);
    EXPECT_EQ(namedBack.vectorVar()->name, "AB");
}

TEST(MVectorObjects, RefusesFutureSchemasAndMisshapedComponents)
{
    Bytes future;
    // The number after the header is the object's schema, 1 in the golden bytes. Nothing follows
    // the 2, so the refusal must come from the schema number before any component is read.
    nodeHeader(future, MExpression::Vector2D, 851).i32(2);
    MExpression e;
    EXPECT_THROW(zvtest::loadBytes(future, e), MLoadingFutureVersionException);

    Bytes futureVar;
    nodeHeader(futureVar, MExpression::VectorVar, 851).i32(2);
    EXPECT_THROW(zvtest::loadBytes(futureVar, e), MLoadingFutureVersionException);

    // A component table must have one row per dimension and one column.
    struct Case
    {
        // Each row supplies exactly rows times columns cells, so the table itself is complete and
        // its shape is the one reason to refuse it.
        const char* what;
        int kind;
        int rows;
        int columns;
        std::initializer_list<int> cells;
    } cases[] = {
        { "2-D vector with three rows", MExpression::Vector2D, 3, 1, { 1, 2, 3 } },
        { "3-D vector with two rows", MExpression::Vector3D, 2, 1, { 1, 2 } },
        { "2-D vector with two columns", MExpression::Vector2D, 2, 2, { 1, 2, 3, 4 } },
        { "2-D vector without components", MExpression::Vector2D, 0, 0, {} },
    };
    for (const Case& c : cases) {
        Bytes b;
        nodeHeader(b, c.kind, 851).i32(1);
        components(b, c.rows, c.columns, c.cells);
        MExpression target;
        EXPECT_THROW(zvtest::loadBytes(b, target), MArchiveCorruptData) << c.what;
        // A refused load must leave the target Illegal, not holding a vector of the wrong shape.
        EXPECT_EQ(target.kind, MExpression::Illegal) << c.what;
    }
}

TEST(MVectorObjects, ArrowStyleDrawsAnArrowAboveTheLetter)
{
    // Ink rows from the top of the image: the arrow adds ink above the letter's own.
    auto inkTop = [](int style) {
        VectorStyleGuard guard(style);
        MVectorVar v('v', nullptr);
        QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            // The inner block destroys the context before the pixels are scanned, so drawing on
            // the image has ended by then.
            MDrawContext context(&image);
            context.setTwipsMapping(0, 1.0);
            MIntPoint pen(300, -1800);
            MLayoutBox box;
            v.draw(&box, &context, &pen, defaultMathFont(), 0);
        }
        int top = 0, bottom = 0, left = 0, right = 0;
        imageInkMargins(image, top, bottom, left, right, qRgb(255, 255, 255));
        return top;
    };
    const int bold = inkTop(0);
    const int arrow = inkTop(1);
    // The image is 200 rows high, so a smaller top margin means that some ink was found. The arrow
    // must then start at least three rows higher: with the bold top at 100, it must be 97 or less.
    EXPECT_LT(bold, 200);
    EXPECT_LT(arrow, bold - 2);
}

TEST(MVectorObjects, ArrowFigureFollowsComponentsOrEndpoints)
{
    struct Case
    {
        // When start and end coincide, the components set the direction and length at 200 units
        // each, so (3, 4) ends at (600, 800). When they differ, the given end is kept and the
        // components have no effect on it.
        const char* x;
        const char* y;
        MPoint start, end;
        MPoint expectedEnd;
    } cases[] = {
        { "3", "4", MPoint(0, 0), MPoint(0, 0), MPoint(600, 800) },
        { "a", "1", MPoint(0, 0), MPoint(0, 0), MPoint(0, 0) }, // no value: no direction
        { "3", "4", MPoint(10, 20), MPoint(-5, 7), MPoint(-5, 7) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.x) + ", " + c.y);
        const MExpVector2D vector { MExpression(c.x), MExpression(c.y) };
        // The caller owns the returned figure, so it goes straight into a unique_ptr.
        std::unique_ptr<MLineSegment> figure(vector.toArrowFigure(1.0, c.start, c.end, 2.5));
        ASSERT_TRUE(figure && figure->segment());
        EXPECT_NEAR(figure->startPoint().x, c.start.x, 1e-9);
        EXPECT_NEAR(figure->startPoint().y, c.start.y, 1e-9);
        EXPECT_NEAR(figure->endPoint().x, c.expectedEnd.x, 1e-6);
        EXPECT_NEAR(figure->endPoint().y, c.expectedEnd.y, 1e-6);
        // The 2.5 passed above is stored in tenths, as 25.
        EXPECT_EQ(figure->segment()->style.width, 25);
        EXPECT_EQ(figure->segment()->style.packedColor(), 0xFF0000);
        EXPECT_GT(figure->elementCount(), 1u); // the line and its arrow head
    }
}

} // namespace mvector_objects_test
