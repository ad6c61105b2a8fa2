#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MathFonts.h"
#include "core/drawing/TextMeasure.h"
#include "core/util/TextPredicates.h"
#include "math/tree/MExpression.h"
#include "math/objects/MMathObject.h"
#include "math/numbers/MTerm.h"
#include "math/objects/MVectorVar.h"
#include "tests/core/RecordingPaintSink.h"
#include "tests/math/ArchiveHelpers.h"
#include "tests/math/ExpressionShape.h"
#include "tests/math/TermDump.h"
#include "tests/math/ExpressionSheet.h"
#include "tests/support/TestSupport.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <gtest/gtest.h>

#include <string>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace variable_subscripts_test {

namespace {

constexpr int kLatex = 0;
constexpr int kAsciiMath = 1;

std::string str(const CString& s)
{
    return s.data() ? s.data() : "";
}

// A factor whose subscript is the parsed expression.
MVariableFactor subscripted(int symbol, const char* subscript, int exponent = 1)
{
    return MVariableFactor(symbol, exponent, new MMathObject(MExpression(subscript)));
}

MTerm termOf(std::initializer_list<MVariableFactor> factors)
{
    MTerm t;
    t.setCoefficient(MNumber(1));
    for (const MVariableFactor& f : factors)
        t *= MTerm(f);
    return t;
}

std::string description(const MExpression& e)
{
    MExpression copy(e);
    CString out;
    copy.toDescriptionText(out, false, 0);
    return str(out);
}

} // namespace

TEST(VariableSubscripts, TermParserReadsEveryForm)
{
    struct Case
    {
        const char* text;
        const char* raw; // null: refused
        qint32 type = MMathObject::Expression; // of the first factor's subscript
    };
    const Case cases[] = {
        { "x2", "1 x_2" },
        { "3x12y", "3 x_12 y" },
        { "x_[n+1]", "1 x_n + 1" },
        { "x_[n+1]y", "1 x_n + 1 y" },
        { "x_1y", "1 x_1 y" }, // a number after the mark ends at the letter, as x1y does
        { "x_nm", "1 x_nm" }, // other subscripts run to the end of the text
        { "x_(n-1)", "1 x_n - 1" },
        { "PI2", "1 #1_2" },
        { "2pi_[k]", "2 #1_k" },
        { "Theta12", "1 #2_12" },
        { "xpi2", "1 x p i_2" },
        { "P_\"max\"", "1 P_max", MMathObject::Text },
        { "x_", nullptr },
        { "x_[", nullptr },
        { "x_[n+1", nullptr },
        { "x_[1,2]", nullptr },
        { "PI2x", nullptr }, // text after a keyword's subscript is refused, never dropped
        { "pi_[k]x", nullptr },
    };
    for (const Case& c : cases) {
        MTerm t;
        const int ok = MTerm::parse(t, c.text);
        if (!c.raw) {
            EXPECT_EQ(ok, 0) << c.text;
            continue;
        }
        ASSERT_EQ(ok, 1) << c.text;
        EXPECT_EQ(zvtest::dump(t), c.raw) << c.text;
        const MMathObject* sub = nullptr;
        for (int i = 0; i < t.variables().count() && !sub; ++i)
            sub = t.variables()[i].attached;
        ASSERT_NE(sub, nullptr) << c.text;
        EXPECT_EQ(sub->type(), c.type) << c.text;
    }
}

TEST(VariableSubscripts, SubscriptDecidesTheVariable)
{
    // x₁ and x₂ are different variables, x₁·x₁ is one variable squared, and x₁ is not x.
    EXPECT_NE(MTerm("x1"), MTerm("x2"));
    EXPECT_NE(MTerm("x1"), MTerm("x"));
    EXPECT_EQ(MTerm("x_[1]"), MTerm("x1"));
    EXPECT_EQ(zvtest::dump(zvtest::normalized(MTerm("x1x1x2"))), "1 x_1^2 x_2");
    EXPECT_FALSE(MExpression::isEqual(MExpression("x1+x2"), MExpression("2x1")));
    EXPECT_TRUE(MExpression::isEqual(MExpression("x1+x1"), MExpression("2x1")));
}

TEST(VariableSubscripts, LeafConstructorCopiesTheSubscript)
{
    MExpression sub("n+1");
    const MExpression leaf('a', &sub, 2);
    sub = MExpression("k");
    EXPECT_EQ(leaf.kind, MExpression::Leaf);
    EXPECT_EQ(leaf.normalFormState, MExpression::NotNormalized);
    EXPECT_EQ(zvtest::dump(leaf.term), "1 a_n + 1^2");
    EXPECT_TRUE(MExpression::isEqual(leaf, MExpression("a_[n+1]a_[n+1]")));

    const MExpression plain('x', nullptr, 3);
    EXPECT_EQ(zvtest::dump(plain.term), "1 x^3");
}

TEST(VariableSubscripts, MathTextOfSubscriptedFactors)
{
    struct Case
    {
        const char* text;
        const char* latex;
        const char* asciiMath;
    };
    const Case cases[] = {
        { "y1", "y_1", "y_1" },
        { "x12", "x_{12}", "x_12" },
        { "x_[n+1]", "x_{n+1}", "x_(n+1)" },
        { "PI2", "\\pi_2", "pi_2" },
        { "x_[1/2]", "x_{\\frac12}", "x_(1/2)" },
        { "P_\"max\"", "P_{\\text{max}}", "P_text(max)" },
    };
    for (const Case& c : cases) {
        const MVariableFactor f = MTerm(c.text).variables()[0];
        EXPECT_EQ(str(f.toMathText(kLatex)), c.latex) << c.text;
        EXPECT_EQ(str(f.toMathText(kAsciiMath)), c.asciiMath) << c.text;
    }

    // x²y₁: the squared x joined with the subscripted y, as a whole expression too.
    EXPECT_EQ(str(zvtest::normalized(MTerm("xxy1")).text(kLatex)), "x^2y_1");
    const MExpression sum("x_1^2 + x_2");
    EXPECT_EQ(str(sum.text(kLatex)), "x_1^2+x_2");
    EXPECT_EQ(str(sum.text(kAsciiMath)), "x_1^2+x_2");
    // The spoken form of a math list item reads the same notation.
    const MMathObject item(sum);
    ASSERT_TRUE(item.canWriteText(2));
    EXPECT_NE(str(item.delimitedText(2)).find("x_1^2+x_2"), std::string::npos) << str(item.delimitedText(2));

    // A subscript holding an integral has no AsciiMath form: the writer asks first, and the
    // text it would get marks the fault.
    const MVariableFactor big = MTerm("x_[integral(t)]").variables()[0];
    ASSERT_NE(big.attached, nullptr);
    EXPECT_FALSE(big.canWriteText(kAsciiMath));
    EXPECT_EQ(str(big.subscriptText(kAsciiMath)), "ERROR");
    EXPECT_TRUE(big.canWriteText(kLatex));
    EXPECT_FALSE(MExpression("x_[integral(t)]").canWriteText(kAsciiMath));
}

TEST(VariableSubscripts, LayoutGivesTheSubscriptRoom)
{
    const QFont font = defaultMathFont();
    auto measure = [&](const char* text) {
        MTerm t(text);
        MDrawContext context;
        MIntPoint pen(0, 0);
        MLayoutBox box;
        t.draw(box, context, pen, font, false, false, true);
        return box;
    };
    // The subscript object measured as layout sizes it: the term widens by exactly its width.
    for (const char* sub : { "12", "n+1", "1/2" }) {
        MMathObject object { MExpression(sub) };
        object.setTextSize(fontPixelSize7of12(font));
        MLayoutBox subBox;
        object.measure(&subBox, nullptr);
        ASSERT_GT(subBox.width(), 0) << sub;
        const std::string text = std::string("x_[") + sub + "]";
        const MLayoutBox withSub = measure(text.c_str());
        const MLayoutBox plain = measure("x");
        EXPECT_EQ(withSub.width(), plain.width() + subBox.width()) << sub;
        EXPECT_GE(withSub.descent(), plain.descent()) << sub;
    }

    // Drawn, the pen advances by the measured width and the subscript's text is drawn at
    // the subscript size.
    MDrawContext context;
    RecordingPaintSink sink;
    context.setPaintSink(&sink);
    MTerm t("x_[n+1]");
    MIntPoint at(0, 0);
    MLayoutBox drawn;
    t.draw(drawn, context, at, font, false, false, false);
    EXPECT_EQ(at.x, measure("x_[n+1]").width());
    bool subscriptDrawn = false;
    for (const auto& call : sink.calls)
        subscriptDrawn
            = subscriptDrawn || (call.text == QLatin1String("n") && call.font.pixelSize() < font.pixelSize());
    EXPECT_TRUE(subscriptDrawn);

    // Layout sets the subscript's text size, which must not hide its text from the writers.
    MExpression e("x_[n+1]");
    MDrawContext measurer;
    MIntPoint pen(0, 0);
    MLayoutBox box;
    e.draw(box, measurer, pen, font, false, false, false, true, false);
    EXPECT_EQ(str(e.text(kLatex)), "x_{n+1}");
}

TEST(VariableSubscripts, LinearTextReadsBackIntoTheSameTerm)
{
    struct Case
    {
        MTerm term;
        const char* text;
    };
    const Case cases[] = {
        { termOf({ subscripted('x', "1", 2) }), "x1x1" },
        { termOf({ subscripted('x', "1"), MVariableFactor('y', 1, nullptr) }), "x1*y" },
        { termOf({ subscripted(1, "2"), MVariableFactor('r', 1, nullptr) }), "PI2*r" },
        { termOf({ subscripted('x', "n") }), "x_n" },
        // An open subscript would swallow what follows, so repetitions stay apart.
        { termOf({ subscripted('x', "n", 2) }), "x_n*x_n" },
        { termOf({ subscripted('a', "n+1") }), "a_[ n + 1 ]" },
        { termOf({ subscripted('a', "-1") }), "a_[ -1 ]" },
        { termOf({ MVariableFactor('P', 1, new MMathObject("max")) }), "P_\"max\"" },
        // Past the repetition cap the power form keeps the subscript inside the bracket.
        { termOf({ subscripted('a', "n+1", 1001) }), "(a_[ n + 1 ])^1001" },
    };
    for (const Case& c : cases) {
        const MExpression leaf(c.term);
        const std::string text = str(c.term.toDescriptionText());
        EXPECT_EQ(text, c.text);
        const MExpression back(text.c_str());
        EXPECT_TRUE(MExpression::isEqual(back, leaf)) << text << " -> " << zvtest::shape(back);
    }
}

TEST(VariableSubscripts, ExpressionsRoundTripThroughEveryLinearText)
{
    struct Case
    {
        const char* text;
        // A factor after a subscript is written as a separate factor, so a one-term
        // product may come back as a product node of equal value.
        bool identical;
    };
    const Case cases[] = {
        { "x_1^2 + x_2", true },
        { "a_[n+1] - a_n", true },
        { "PI2 r^2", true },
        { "sin(theta1) + x_[2k]", true },
        { "y_[x_1]", true },
        { "P_\"max\" + 1", true },
        { "3x1y2", false },
    };
    for (const Case& c : cases) {
        const MExpression original(c.text);
        ASSERT_TRUE(original.isWellFormed()) << c.text;
        CString raw, tidy;
        original.writeInputText(raw);
        original.toInputText(tidy);
        const std::string described = description(original);
        for (const std::string& written : { str(raw), str(tidy), described }) {
            const MExpression back(written.c_str());
            const bool same
                = c.identical ? MExpression::isIdentical(back, original) : MExpression::isEqual(back, original);
            EXPECT_TRUE(same) << c.text << " -> " << written << " -> " << zvtest::shape(back) << " instead of "
                              << zvtest::shape(original);
        }
    }
}

// A subscript with a part that cannot be read (x->0 is x plus an unreadable term) has no
// linear text that reads back, so the term is refused as for a wholly unreadable subscript:
// what the engine keeps, it writes in a form that reads back to the same tree.
TEST(VariableSubscripts, SubscriptWithAnUnreadablePartIsRefused)
{
    for (const char* text : { "m_(x->0)", "lim_(x->0)1/x", "a_[x+>1] + 2" }) {
        const MExpression original(text);
        CString input;
        original.toInputText(input);
        EXPECT_EQ(input.Find("Error 86"), -1) << text << " -> " << input.data();
        const MExpression back(input.data());
        EXPECT_EQ(back.kind, original.kind) << text << " -> " << input.data();
        if (!original.containsKind(MExpression::Illegal)) {
            EXPECT_TRUE(MExpression::isIdentical(back, original)) << text << " -> " << input.data();
        }
    }
}

TEST(VariableSubscripts, QueriesLookIntoSubscripts)
{
    EXPECT_TRUE(MExpression("x_[integral(t)] + 1").hasBigOperator());
    EXPECT_TRUE(MExpression("2y_[lim(h,0,h)]").hasBigOperator());
    EXPECT_FALSE(MExpression("x_[n+1] + 1").hasBigOperator());

    EXPECT_EQ(MExpression("x_[12345]").maxDigits(), 5);
    EXPECT_EQ(MExpression("x_[0.125]").maxDecimalPlaces(), 3);
    EXPECT_EQ(MExpression("x2").maxDigits(), 1);

    struct Flat
    {
        const char* text;
        bool flat;
    };
    for (const Flat& c : { Flat { "x_[n+1]", true }, Flat { "x_[1/2]", false }, Flat { "x_[n^2]", false } }) {
        const MVariableFactor f = MTerm(c.text).variables()[0];
        EXPECT_EQ(f.isFlat(), c.flat) << c.text;
    }
}

TEST(VariableSubscripts, VectorVariableHashCountsTheSubscript)
{
    MVectorVar v1('v', new MMathObject(MExpression("1")));
    MVectorVar v2('v', new MMathObject(MExpression("2")));
    MVectorVar v1again('v', new MMathObject(MExpression("1")));
    MVectorVar plain('v', nullptr);
    EXPECT_FALSE(v1.factor.isSameVariable(v2.factor));
    EXPECT_NE(v1.hash(), v2.hash());
    EXPECT_EQ(v1.hash(), v1again.hash());

    MVectorVar text('v', new MMathObject("ab"));
    EXPECT_EQ(text.hash(), quint32('v') * 100013u - 9u * simpleStringHash(CString("ab")));
    EXPECT_EQ(plain.hash(), quint32('v') * 100013u);
}

TEST(VariableSubscripts, VectorVariableAnswersThroughItsSubscript)
{
    MVectorVar v('v', new MMathObject(MExpression("-25k")));
    double largest = 0;
    ASSERT_TRUE(v.largestMagnitude(largest));
    EXPECT_EQ(largest, 25.0);
    ASSERT_EQ(v.subItems().size(), 1);
    EXPECT_EQ(v.subItems()[0]->maxDigits(), 2);

    // Drawing fills the subscript's layout cache; clearing the vector's must clear it.
    MDrawContext context;
    MIntPoint pen(0, 0);
    MLayoutBox box;
    v.layout(&box, &context, &pen, 0);
    const MExpression* sub = v.factor.attached->expression();
    ASSERT_TRUE(sub->layoutValid());
    v.clearLayoutCache();
    EXPECT_FALSE(sub->layoutValid());

    MVectorVar bare('v', nullptr);
    ASSERT_TRUE(bare.largestMagnitude(largest));
    EXPECT_EQ(largest, 0.0);
    EXPECT_TRUE(bare.subItems().isEmpty());
}

TEST(VariableSubscripts, StoredNestingIsBounded)
{
    // x with a subscript x with a subscript ... : a file may nest them without end.
    auto nested = [](int levels) {
        MExpression e("n");
        for (int i = 0; i < levels; ++i)
            e = MExpression('x', &e, 1);
        return e;
    };
    const MExpression shallow = nested(5);
    MExpression back;
    zvtest::loadBytes(zvtest::storeBytes(shallow), back);
    EXPECT_TRUE(MExpression::isIdentical(back, shallow)) << zvtest::shape(back);

    MExpression deep;
    EXPECT_THROW(zvtest::loadBytes(zvtest::storeBytes(nested(100)), deep), MArchiveException);
    // The refusal leaves nothing behind: a later read of a sound form still works.
    zvtest::loadBytes(zvtest::storeBytes(shallow), back);
    EXPECT_TRUE(MExpression::isIdentical(back, shallow));
}

TEST(VariableSubscripts, SampleSheetDrawsSubscriptsTypeset)
{
    const std::initializer_list<const char*> rows = {
        "x_1^2 + x_2",
        "a_[n+1] - 2a_n + a_[n-1]",
        "PI2 r^2 + theta12",
        "x_[1/2] + y_[x_1]",
        "P_\"max\" + vector(v1)",
        "x_[1/0] + y_[2^40-n] - 9223372036854775807z_[2147483648]",
    };
    for (const char* text : rows)
        ASSERT_TRUE(MExpression(text).isWellFormed()) << text;
    const QImage image = zvtest::drawExpressionRows(rows, 900);
    int top = 0, bottom = 0, left = 0, right = 0;
    imageInkMargins(image, top, bottom, left, right, qRgb(255, 255, 255));
    EXPECT_LT(top, image.height());
    EXPECT_TRUE(zvtest::saveSheet(image, QStringLiteral("subscripts.png")));
}

} // namespace variable_subscripts_test
