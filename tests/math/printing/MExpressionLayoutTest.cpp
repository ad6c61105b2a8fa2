#include "math/tree/MExpression.h"

#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MLayoutBox.h"
#include "core/util/MGlobalObject.h"
#include "core/drawing/MathFonts.h"
#include "core/drawing/TextMeasure.h"
#include "core/drawing/MIntRect.h"
#include "core/export/PrintableExport.h"
#include "math/numbers/MTerm.h"
#include "math/objects/MMathObject.h"
#include "math/objects/MOrderedPair.h"
#include "tests/core/SamplePrintables.h"
#include "tests/math/ExpressionSheet.h"
#include "tests/support/TestSupport.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <functional>
#include <algorithm>
#include <vector>
#include <gtest/gtest.h>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace mexpression_layout_test {

namespace {

struct PreferenceGuard
{
    int great = theGlobalObject.preferences.GreatIntStyle.load();
    int comb = theGlobalObject.preferences.CombinatoricsStyle.load();
    ~PreferenceGuard()
    {
        theGlobalObject.preferences.GreatIntStyle = great;
        theGlobalObject.preferences.CombinatoricsStyle = comb;
    }
};

MLayoutBox measure(MExpression& e, MDrawContext& context)
{
    MIntPoint p(0, 0);
    MLayoutBox box;
    e.draw(box, context, p, defaultMathFont(), false, false, false, true, false);
    EXPECT_EQ(p, MIntPoint(0, 0)) << "measuring moved the pen";
    return box;
}

int drawnAdvance(MExpression& e, MDrawContext& context, MLayoutBox* box = nullptr)
{
    MIntPoint p(300, -1000);
    MLayoutBox b;
    e.draw(b, context, p, defaultMathFont(), false, false, false, false, false);
    EXPECT_EQ(p.y, -1000);
    if (box)
        *box = b;
    return p.x - 300;
}

int textWidth(MDrawContext& context, const QFont& font, const QString& text)
{
    MIntPoint p(0, 0);
    return layoutText(context, font, text, p, true).width();
}

MExpression parsed(const char* text)
{
    return MExpression(text);
}

struct KindCase
{
    const char* name;
    std::function<MExpression()> make;
    int greatInt = MPreferences::GreatIntFloor;
    int combinatorics = MPreferences::CombinatoricsSubscript;
};

std::vector<KindCase> kindCases()
{
    auto styled = [](const char* text, int style) {
        return [=] {
            MExpression e(text);
            e.setTreePrintStyle(style);
            return e;
        };
    };
    auto text = [](const char* t) { return [=] { return parsed(t); }; };
    MExpression x("x");
    return {
        { "leaf", text("-3x^0y") },
        { "leaf with subscript-free special symbols", [] { return MExpression(MTerm(char(1), 2, 2)); } },
        { "negative leaf in parentheses", styled("-3", MExpression::NegativeInParentheses) },
        { "fraction leaf", [] { return MExpression(MNumber(3, 4, 0, 0)); } },
        { "mixed number leaf", [] { return MExpression(MNumber(7, 3, 1, 0)); } },
        { "sum", text("x+3-y") },
        { "product dot", text("2x*(x+1)") },
        { "product cross", styled("2*(x+1)*y", MExpression::ProductCross) },
        { "product no sign", styled("-1*(x+1)", MExpression::ProductNoSign) },
        { "stacked quotient", text("(x+1)/(x-1)") },
        { "stacked quotient pulled sign", text("-x/2") },
        { "inline quotient", styled("(x+1)/(x-1)", MExpression::QuotientInline) },
        { "power", text("(x+1)^2") },
        { "square root", text("sqrt(x+1)") },
        { "cube root", text("root(3,x)") },
        { "log base 2", text("log(2,x+1)") },
        { "natural log", text("ln(x)") },
        { "sine", text("sin(x+1)") },
        { "arcsine", text("arcsin(x)") },
        { "sine squared", text("sin(x)^2") },
        { "absolute value", text("abs(x-1)") },
        { "floor strokes", text("floor(x)"), MPreferences::GreatIntFloor },
        { "single bracket", text("floor(x)"), MPreferences::GreatIntSingleBracket },
        { "hollow bracket", text("floor(x)"), MPreferences::GreatIntHollowBracket },
        { "factorial", text("factorial(n+1)") },
        { "permutation subscript", text("perm(5,2)") },
        { "combination function", text("comb(n,2)"), MPreferences::GreatIntFloor, MPreferences::CombinatoricsFunction },
        { "limit", text("lim(x,0,sin(x)/x)") },
        { "one-sided limit", text("lim(as [ x ] approaches [ 0 ] from the right of [ 1/x ])") },
        { "composition", text("compose(f,g)") },
        { "prime derivative",
            [x] {
                MExpression out;
                return MExpression::makeLagrangeDerivativeOfOrder(out, MExpression("f"), x, 2);
            } },
        { "Leibniz derivative",
            [x] {
                MExpression out;
                return MExpression::makeLeibnizDerivativeOfOrder(out, MExpression("sin(x)"), x, 2);
            } },
        { "illegal", [] {
             MExpression e;
             e.kind = MExpression::Illegal;
             return e;
         } },
    };
}

class ExpressionLayout : public ::testing::Test
{
protected:
    PreferenceGuard guard;
};

} // namespace

// What is drawn must take exactly the room that measuring promised, or rows overlap.
TEST_F(ExpressionLayout, DrawnAdvanceEqualsMeasuredWidthForEveryKind)
{
    QImage image(2000, 800, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    MDrawContext painted(&image);
    painted.setTwipsMapping(0, 1.0);
    MDrawContext measuring;
    measuring.setTwipsMapping(0, 1.0);
    for (const KindCase& c : kindCases()) {
        SCOPED_TRACE(c.name);
        theGlobalObject.preferences.GreatIntStyle = c.greatInt;
        theGlobalObject.preferences.CombinatoricsStyle = c.combinatorics;
        MExpression measuredFirst = c.make();
        const MLayoutBox box = measure(measuredFirst, painted);
        EXPECT_GT(box.width(), 0);
        EXPECT_GT(box.height(), 0);
        EXPECT_EQ(drawnAdvance(measuredFirst, painted), box.width());

        // Drawn without a measure before it: the draw fills the cache itself.
        MExpression drawnFirst = c.make();
        MLayoutBox drawnBox;
        EXPECT_EQ(drawnAdvance(drawnFirst, painted, &drawnBox), box.width());
        EXPECT_EQ(drawnBox, box);

        // The built-in metrics agree with the painter's within a few twips per glyph.
        MExpression builtIn = c.make();
        const MLayoutBox offPage = measure(builtIn, measuring);
        EXPECT_NEAR(offPage.width(), box.width(), 10 + box.width() / 20);
        EXPECT_EQ(offPage.height(), box.height());
    }
}

TEST_F(ExpressionLayout, BoxesOfTypicalTreesInTwips)
{
    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    const QFont sym = symbolFont(defaultMathFont(), QFont::StyleNormal);
    const int digit = textWidth(context, sym, "1");

    // A symbol-font line is 240 above and 53 below the baseline at 240 twips.
    MExpression x("x");
    const MLayoutBox xb = measure(x, context);
    EXPECT_EQ(xb.height(), 293);
    EXPECT_EQ(xb.descent(), 53);

    // 1/2: the bar overhangs the wider part by 20 twips on each side; two lines stacked.
    MExpression half(MNumber(1, 2, 0, 0));
    const MLayoutBox hb = measure(half, context);
    EXPECT_EQ(hb.width(), digit + 40);
    EXPECT_NEAR(hb.height(), 2 * 293 + 40, 120);
    EXPECT_NEAR(hb.descent(), 293 + 20, 120);

    // x²: the exponent rises above the base but keeps its depth.
    MExpression square("x^2");
    const MLayoutBox sb = measure(square, context);
    EXPECT_EQ(sb.descent(), xb.descent());
    EXPECT_GT(sb.ascent(), xb.ascent());
    EXPECT_LT(sb.ascent(), xb.ascent() + 160);
    EXPECT_NEAR(sb.width(), xb.width() + digit * 2 / 3, 40);

    // √x: the sign is about an em wide and the box is taller than the radicand.
    MExpression root("sqrt(x)");
    const MLayoutBox rb = measure(root, context);
    const int em = measureEmWidth(context, defaultMathFont());
    EXPECT_NEAR(rb.width(), xb.width() + em + em / 6 + em / 5, 30);
    EXPECT_EQ(rb.descent(), xb.descent());
    EXPECT_GT(rb.height(), xb.height());

    // (x+1)/(x-1) stacked is as wide as its wider part plus the overhangs.
    MExpression sum("x+1");
    MExpression quotient("(x+1)/(x-1)");
    EXPECT_NEAR(measure(quotient, context).width(), measure(sum, context).width() + 40, 20);
}

TEST_F(ExpressionLayout, SignsOfSumsAndNegativeStyles)
{
    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    const QFont sym = symbolFont(defaultMathFont(), QFont::StyleNormal);
    const int space = textWidth(context, sym, " ");

    // x + (-3) is drawn x − 3: the leaf gives its sign to the operator.
    MExpression x("x");
    MExpression three("3");
    MExpression sum;
    MExpression::makeSum(x, sum, MExpression(-3));
    EXPECT_EQ(measure(sum, context).width(),
        measure(x, context).width() + 2 * space + textWidth(context, sym, symbolToUnicode(12))
            + measure(three, context).width());

    // Under the parenthesised negative style -3 alone is wrapped, but not as a numerator.
    MExpression plain(-3);
    MExpression wrapped(-3);
    wrapped.setTreePrintStyle(MExpression::NegativeInParentheses);
    EXPECT_GT(measure(wrapped, context).width(), measure(plain, context).width());
    MExpression over;
    MExpression::makeQuotient(MExpression(-3), over, MExpression(4));
    over.setTreePrintStyle(MExpression::NegativeInParentheses);
    over.quotientStyle = MExpression::QuotientStacked;
    MExpression overPlain;
    MExpression::makeQuotient(MExpression(-3), overPlain, MExpression(4));
    EXPECT_EQ(measure(over, context).width(), measure(overPlain, context).width());

    // Without signs 1·x is x and 2·x is 2x.
    MExpression one_x;
    MExpression::makeProduct(MExpression(1), one_x, x);
    one_x.setTreePrintStyle(MExpression::ProductNoSign);
    EXPECT_EQ(measure(one_x, context).width(), measure(x, context).width());
    MExpression two_x;
    MExpression::makeProduct(MExpression(2), two_x, x);
    two_x.setTreePrintStyle(MExpression::ProductNoSign);
    MExpression two(2);
    EXPECT_EQ(measure(two_x, context).width(), measure(two, context).width() + measure(x, context).width());
}

// A quotient written with the division sign stands in a sum like any other term: one space
// on each side of the sum's sign, where a stacked fraction keeps half a space more between
// its bar and the sign.
TEST_F(ExpressionLayout, DivisionSignQuotientsTakeThePlainSpaceInASum)
{
    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    const QFont sym = symbolFont(defaultMathFont(), QFont::StyleNormal);
    const int space = textWidth(context, sym, " ");
    const int plus = textWidth(context, sym, symbolToUnicode(11));
    const int minus = textWidth(context, sym, symbolToUnicode(12));
    struct Case
    {
        const char* sum;
        const char* left;
        const char* right;
        int sign;
    };
    const Case cases[] = {
        { "x/2+2", "x/2", "2", plus },
        { "4/2-5", "4/2", "5", minus },
        { "2-x/4", "2", "x/4", minus },
    };
    MExpression two_("2");
    for (const Case& c : cases) {
        MExpression sum(c.sum);
        MExpression left(c.left);
        MExpression right(c.right);
        sum.setTreePrintStyle(MExpression::QuotientInline);
        left.setTreePrintStyle(MExpression::QuotientInline);
        right.setTreePrintStyle(MExpression::QuotientInline);
        EXPECT_EQ(measure(sum, context).width(),
            measure(left, context).width() + 2 * space + c.sign + measure(right, context).width())
            << c.sum;
    }
    // 2 − x ÷ 4 built as 2 + (−1)(x ÷ 4), as generators negate a term: the sum's minus and
    // one space before the quotient.
    MExpression quarter("x/4");
    quarter.setTreePrintStyle(MExpression::QuotientInline);
    MExpression negated;
    MExpression::makeProduct(MExpression(-1), negated, quarter);
    MExpression difference;
    MExpression::makeSum(MExpression(2), difference, negated);
    difference.setTreePrintStyle(MExpression::QuotientInline);
    EXPECT_EQ(measure(difference, context).width(),
        measure(two_, context).width() + 2 * space + minus + measure(quarter, context).width())
        << "2 - (x/4) as a product with -1";

    MExpression stacked("x/2+2");
    MExpression half("x/2");
    MExpression two("2");
    EXPECT_EQ(measure(stacked, context).width(),
        measure(half, context).width() + 2 * space + space / 2 + plus + measure(two, context).width());
}

namespace {

// Which columns of a picture hold ink (alpha above half), left to right.
std::vector<bool> inkedColumns(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    std::vector<bool> inked(size_t(image.width()), false);
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            inked[size_t(x)] = inked[size_t(x)] || qAlpha(row[x]) > 128;
    }
    return inked;
}

} // namespace

// The answer box is where a student writes a number by hand: wider than a printed number of
// two digits by half again, and apart from the bracket that follows it (40 + 24 = box(5 + 3)).
TEST_F(ExpressionLayout, AnswerBoxHoldsAHandwrittenNumberAndStandsClearOfABracket)
{
    constexpr double kZoom = 400;
    MExpression product;
    MExpression::makeProduct(MExpression(MTerm(char(31), 1, 1)), product, MExpression("5+3"));
    product.setTreePrintStyle(MExpression::ProductNoSign);
    MMathObject boxed(product);
    MMathObject digits(MExpression(88));
    MIntRect margins(20, 20, 20, 20);
    const QImage boxedPicture = renderPrintableToImage(boxed, kZoom, margins, 4, 0);
    margins = MIntRect(20, 20, 20, 20);
    const QImage digitsPicture = renderPrintableToImage(digits, kZoom, margins, 4, 0);
    ASSERT_FALSE(boxedPicture.isNull());
    ASSERT_FALSE(digitsPicture.isNull());
    zvtest::saveSheet(boxedPicture, QStringLiteral("answer-box-before-bracket.png"));

    // The box is the first run of inked columns; the bracket begins after the blank run.
    const std::vector<bool> columns = inkedColumns(boxedPicture);
    size_t x = 0;
    while (x < columns.size() && !columns[x])
        ++x;
    const size_t boxLeft = x;
    while (x < columns.size() && columns[x])
        ++x;
    const size_t boxRight = x;
    while (x < columns.size() && !columns[x])
        ++x;
    const int boxWidth = int(boxRight - boxLeft);
    const int gap = int(x - boxRight);
    const int em = qRound(defaultMathFont().pixelSize() / 15.0 * kZoom / 100); // pixels
    EXPECT_GE(boxWidth * 2, digitsPicture.width() * 3) << "the box is " << boxWidth << " pixels wide";
    EXPECT_GE(gap, em / 10) << "the bracket is " << gap << " pixels from the box";
}

namespace {

// The columns a drawing inks on a transparent canvas at eight times 96 dpi, the pen starting
// 20 pixels from the left on the middle row.
std::vector<bool> inkedColumnsOf(const std::function<void(MDrawContext&, MIntPoint&)>& draw)
{
    QImage canvas(1600, 400, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        MDrawContext context(&canvas);
        context.setTwipsMapping(0, 8.0);
        MIntPoint pen(20, 200);
        context.deviceToLogical(pen);
        draw(context, pen);
        context.end();
    }
    return inkedColumns(canvas);
}

} // namespace

// A point's name before its coordinates, G(1, 5): the italic capital and the bracket do not
// touch, whichever letter names the point.
TEST_F(ExpressionLayout, PointNamesStandClearOfTheirCoordinates)
{
    const int em = defaultMathFont().pixelSize() * 8 / 15; // pixels
    for (const char* letter : { "A", "B", "E", "G", "P", "R" }) {
        MMathObject name { MExpression(CString(letter)) };
        MMathObject coordinates { MOrderedPair(MExpression(1), MExpression(5)) };
        const std::vector<bool> letterInk = inkedColumnsOf([&](MDrawContext& context, MIntPoint& pen) {
            MLayoutBox box;
            name.layout(&box, &context, &pen, 0);
        });
        const std::vector<bool> pairInk = inkedColumnsOf([&](MDrawContext& context, MIntPoint& pen) {
            MLayoutBox box;
            name.layout(&box, &context, &pen, 1);
            pen.x += box.width();
            coordinates.layout(&box, &context, &pen, 0);
        });
        const auto letterRight = std::find(letterInk.rbegin(), letterInk.rend(), true) - letterInk.rbegin();
        const auto pairLeft = std::find(pairInk.begin(), pairInk.end(), true) - pairInk.begin();
        const int gap = int(pairLeft) - int(letterInk.size() - letterRight);
        EXPECT_GE(gap, em / 10) << letter << "(1, 5): the bracket is " << gap << " pixels from the letter";
    }
    MMathObject name { MExpression(CString("G")) };
    MMathObject coordinates { MOrderedPair(MExpression(1), MExpression(5)) };
    zvtest::DrawnPrintable point(MLayoutBox(1600, 300, 60), [&](MDrawContext& context, const MIntPoint& origin) {
        MIntPoint pen = origin;
        MLayoutBox box;
        name.layout(&box, &context, &pen, 0);
        coordinates.layout(&box, &context, &pen, 0);
    });
    MIntRect margins(20, 20, 20, 20);
    zvtest::saveSheet(renderPrintableToImage(point, 800, margins, 4, 2), QStringLiteral("point-name-and-coordinates.png"));
}

TEST_F(ExpressionLayout, LogarithmBaseAndRootIndexShowOnlyWhenNeeded)
{
    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    const QFont upright = uprightFont(defaultMathFont());
    MExpression log10("log(10,x)");
    MExpression log2("log(2,x)");
    MExpression ln("ln(x)");
    MExpression x("x");
    const int f = halfXWidth(context, twoThirdsFont(defaultMathFont()));
    EXPECT_EQ(measure(log10, context).width(), textWidth(context, upright, "log") + 2 * f + measure(x, context).width());
    EXPECT_GT(measure(log2, context).width(), measure(log10, context).width());
    EXPECT_EQ(measure(ln, context).width(), textWidth(context, upright, "ln") + 2 * f + measure(x, context).width());

    MExpression square("sqrt(x)");
    MExpression squareByIndex("root(2,x)");
    MExpression cube("root(3,x)");
    EXPECT_EQ(measure(squareByIndex, context), measure(square, context));
    EXPECT_GE(measure(cube, context).width(), measure(square, context).width());
    EXPECT_GE(measure(cube, context).height(), measure(square, context).height());
}

TEST_F(ExpressionLayout, IllegalNodeShowsItsText)
{
    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    MExpression e;
    e.kind = MExpression::Illegal;
    EXPECT_EQ(measure(e, context).width(), textWidth(context, defaultMathFont(), "Illegal Expression"));
    MExpression limit;
    limit.kind = MExpression::Limit;
    EXPECT_EQ(measure(limit, context).width(), textWidth(context, defaultMathFont(), "Invalid Limit"));
}

// A second measure comes from the cache; a change of state clears it.
TEST_F(ExpressionLayout, CacheIsUsedAndClearedByStateReset)
{
    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    MExpression e("(x+1)/2");
    EXPECT_FALSE(e.layoutValid());
    const MLayoutBox first = measure(e, context);
    EXPECT_TRUE(e.layoutValid());
    EXPECT_EQ(e.layoutBox(), first);

    // Change a child behind the cache's back: the parent still answers from its cache.
    MExpression* numerator = e.childAt(0);
    MExpression longer("x+1000000");
    numerator->copyFrom(*numerator, longer);
    EXPECT_EQ(measure(e, context), first);

    e.setNormalFormState(MExpression::NotNormalized);
    EXPECT_FALSE(e.layoutValid());
    const MLayoutBox after = measure(e, context);
    EXPECT_GT(after.width(), first.width());

    // Wrapping in parentheses neither reads nor fills the cache of the node.
    MExpression wrapped("x+1");
    MIntPoint p(0, 0);
    MLayoutBox box;
    wrapped.draw(box, context, p, defaultMathFont(), true, false, false, true, false);
    EXPECT_GT(box.width(), measure(wrapped, context).width());

    MExpression deep("sin(x)+1");
    measure(deep, context);
    EXPECT_TRUE(deep.childAt(0)->layoutValid());
    deep.clearLayoutCache();
    EXPECT_FALSE(deep.layoutValid());
    EXPECT_FALSE(deep.childAt(0)->layoutValid());
}

TEST_F(ExpressionLayout, TermCacheAndUnitCoefficients)
{
    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    const QFont font = defaultMathFont();
    auto termWidth = [&](MTerm t, bool omitSign, bool omitOne) {
        MIntPoint p(0, 0);
        MLayoutBox box;
        t.draw(box, context, p, font, omitSign, omitOne, true);
        return box.width();
    };
    EXPECT_EQ(termWidth(MTerm("-x"), true, false), termWidth(MTerm("x"), false, false));
    EXPECT_EQ(termWidth(MTerm(1), false, false), textWidth(context, symbolFont(font, QFont::StyleNormal), "1"));
    EXPECT_EQ(termWidth(MTerm("1x"), false, false), termWidth(MTerm("x"), false, false));

    // x y: each glyph as tall as a plus sign; only y gets the trailing space.
    MTerm xy("xy");
    MIntPoint p(0, 0);
    MLayoutBox box;
    xy.draw(box, context, p, font, false, false, true);
    EXPECT_EQ(box.height(), 293);
    // A unit coefficient: leaving out the sign and the one changes nothing.
    const MLayoutBox first = box;
    xy.draw(box, context, p, font, true, true, true);
    EXPECT_EQ(box, first);
}

TEST_F(ExpressionLayout, CombinatoricsSubscriptGap)
{
    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    theGlobalObject.preferences.CombinatoricsStyle = MPreferences::CombinatoricsSubscript;
    const QFont italic = italicFont(defaultMathFont());
    MExpression p("perm(5,2)");
    MExpression c("comb(5,2)");
    const int descent = [&] {
        MIntPoint o(0, 0);
        return layoutText(context, italic, "C", o, true).descent();
    }();
    const int pWidth = measure(p, context).width() - textWidth(context, italic, "P");
    const int cWidth = measure(c, context).width() - textWidth(context, italic, "C");
    // Both have the gap after n; only C has one before r as well.
    EXPECT_EQ(cWidth - pWidth, descent / 4);
}

TEST(CombinatoricsText, SubscriptAndFunctionForms)
{
    struct Case
    {
        int notation, style;
        char letter;
        const char *n, *r;
        bool flat;
        const char* expected;
    } cases[] = {
        { 1, 0, 'C', "5", "2", true, "{::}_5C_2" },
        { 0, 0, 'C', "5", "2", true, "{_5C_2}" },
        { 1, 0, 'C', "10", "2", true, "{::}_10C_2" },
        { 1, 0, 'C', "n+1", "2", true, "{::}_(n+1)C_2" },
        { 0, 0, 'P', "n+1", "k", true, "{_{n+1}P_k}" },
        { 0, 1, 'P', "5", "2", true, "P(5,2)" },
        { 1, 1, 'P', "5", "2", false, "P(5,2)" },
        { 0, 1, 'P', "\\frac{1}{2}", "2", false, "P\\left(\\frac{1}{2},2\\right)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(combinatoricsText(c.notation, c.style, c.letter, c.n, c.r, c.flat).ToQString(),
            QString::fromLatin1(c.expected));
    }
}

// Renders a small sheet for a person to look at; the checks only make sure ink landed.
TEST_F(ExpressionLayout, SampleSheetRendersToPng)
{
    const QImage image = zvtest::drawExpressionRows({
        "(x^2-1)/(x+1)",
        "sqrt(x^2+y^2)+root(3,2x)",
        "(3x-2)^2-4x(x+1)",
        "sin(x)^2+cos(2x)",
        "log(2,x+1)-ln(x)",
        "abs(x-3)+floor(x/2)",
        "lim(x,0,sin(x)/x)",
        "perm(n,2)*comb(5,k)",
        "-3/4+7/3*x",
        "factorial(n+1)/factorial(n)",
    },
        1100);
    int top = 0, bottom = 0, left = 0, right = 0;
    imageInkMargins(image, top, bottom, left, right, qRgb(255, 255, 255));
    EXPECT_LT(top, image.height());
    EXPECT_TRUE(zvtest::saveSheet(image, QStringLiteral("expression-sheet.png")));
}

} // namespace mexpression_layout_test
