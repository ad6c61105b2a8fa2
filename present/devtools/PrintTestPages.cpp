/*
 * Draws numbered test pages that put sample texts, formulas and figures next to their measured
 * sizes, each inside an outline of its measured box. draw writes the title and then sends pages 1
 * to 3 to plain text samples, 4 to 18 to a list of printables built here, and the rest to
 * drawFigurePage. Each sample is laid out twice, once to measure and once to draw, so a gap
 * between outline and drawing shows a layout error. The pen carries the position from sample to
 * sample, with y falling down the page. The font is the shared math font, which the style strategy
 * sampler changes between pages.
 */
#include "present/devtools/PrintTestPages.h"

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MPrintable.h"
#include "core/drawing/MathFonts.h"
#include "core/drawing/TextMeasure.h"
#include "core/util/MProductInfo.h"
#include "core/util/TextPredicates.h"
#include "math/numbers/MNumber.h"
#include "math/numbers/MTerm.h"
#include "math/objects/MBinaryRelation.h"
#include "math/objects/MFancyText.h"
#include "math/objects/MMathObject.h"
#include "math/objects/MOrderedPair.h"
#include "math/objects/MSolutionSet.h"
#include "math/tree/MExpression.h"
#include "present/devtools/PrintTestPageItems.h"
#include <QtGui/QPagedPaintDevice>

namespace PrintTestPages {

namespace {

constexpr unsigned kOutlineColor = 0xFF9696FF;
// Samples start at 3500 and their size lines at 360, so the two stand side by side in one row.
constexpr int kItemX = 3500;
constexpr int kSizeX = 360;

// Indexed by page number less one, so the order must follow the page numbers: page 19 takes entry
// 18, "MGraph". The assertion below catches a wrong number of titles but not a wrong order.
constexpr const char* kTitles[] = {
    "Base Font (Times New Roman)",
    "Symbol Font",
    "Variable Font",
    "MNumber",
    "MTerm",
    "Basic MExpression",
    "Functions 1 MExpression",
    "Functions 2 MExpression",
    "Functions 3 MExpression",
    "Subscripts",
    "Matrices",
    "Summations",
    "Integrals",
    "Evaluations",
    "Equations",
    "Inequalities",
    "Fancy Text",
    "Simple MMathObjects",
    "MGraph",
    "Line Graph",
    "Shape",
    "Shape 2",
    "Vertical List",
    "Geo Graphs",
};
static_assert(std::size(kTitles) == kLastPage);

// The page font: the thread's shared math font, whatever strategy it has at the moment.
const QFont& pageFont()
{
    return defaultMathFont();
}

// The pen is a copy, so callers can pass a temporary, and whatever the layout does to it stays in
// here.
void drawSizeLine(MDrawContext& context, const MLayoutBox& box, MIntPoint pen)
{
    layoutText(context, pageFont(), QString::asprintf("W:%4i  H:%3i  D:%3i", box.width(), box.height(), box.descent()),
        pen, false);
}

// transform changes the expression in place, so the parsed text needs a local object first.
MExpression tidied(const char* text)
{
    MExpression e(text);
    e.transform(605, nullptr);
    return e;
}

// Makes a heap copy for the list, so the caller may pass a temporary or go on changing its own
// expression.
std::unique_ptr<MPrintable> expression(const MExpression& e)
{
    return std::make_unique<MExpression>(e);
}

void addTidied(Items& items, std::initializer_list<const char*> texts)
{
    for (const char* text : texts)
        items.push_back(expression(tidied(text)));
}

// Leaves out the transform, unlike addTidied, so these samples show the expression just as the
// parser built it.
void addParsed(Items& items, std::initializer_list<const char*> texts)
{
    for (const char* text : texts)
        items.push_back(expression(MExpression(text)));
}

void drawTexts(MDrawContext& context, const QFont& font, std::initializer_list<QString> texts, MIntPoint& pen)
{
    for (const QString& text : texts)
        drawTestText(context, font, text, pen);
}

void numberItems(Items& items)
{
    items.push_back(std::make_unique<MNumber>(21));
    items.push_back(std::make_unique<MNumber>(-170));
    items.push_back(std::make_unique<MNumber>(3.1415926, 1));
    items.push_back(std::make_unique<MNumber>(1, 1));
    items.push_back(std::make_unique<MNumber>(0, 1));
}

void termItems(Items& items)
{
    // The flag decides whether the term is normalised before it is wrapped, so the page shows
    // terms as parsed as well as terms after normalize.
    auto asParsed = [&items](const char* text, bool normalised) {
        MTerm term(text);
        if (normalised)
            term.normalize(604);
        items.push_back(expression(MExpression(term)));
    };
    asParsed("-5x", false);
    asParsed("f", false);
    asParsed("infinity", false);
    asParsed("fxxy", true);
    asParsed("MMFWWWWWZl", true);
    // The code goes in as an unsigned char, which marks it as a symbol code and not as a plain
    // number.
    items.push_back(expression(MExpression(MTerm(static_cast<unsigned char>(7), 100, -20)))); // delta
    items.push_back(expression(MExpression(MTerm(static_cast<unsigned char>(1), 1, 1)))); // pi
    for (const char* text :
        { "ffjjppyyggxxMMNNddllFFHHIIJJKKSSTTUUVVWWXXYYZZZ", "-5i", "1x", "1234567890ixxWWQQZZZZZZZZZZZZ" })
        asParsed(text, true);
}

void basicExpressionItems(Items& items)
{
    items.push_back(expression(MExpression(500)));
    addTidied(items, { "5xyyz", "2x+1", "8x-4", "2xy * -9xx" });
    // The same product already stands in the list in its default style, so the three forms appear
    // directly below one another.
    for (int style : { 202, 203 }) {
        MExpression product = tidied("2xy * -9xx");
        product.setPrintStyle(style, false);
        items.push_back(expression(product));
    }
    addTidied(items, { "(2x+1)/500" });
    // The print style has to be set between parsing and transform, which is why this expression
    // cannot come from tidied.
    MExpression divided("(x+1)/2");
    divided.setPrintStyle(102, false);
    divided.transform(605, nullptr);
    items.push_back(expression(divided));
    addTidied(items,
        { "x^n + y^(n-1)", "(x+1)^2zz", "(x+1)(x-1)", "((x+1)(x-1))^2", "(((((x+1)^n)^n)^n)^n)^n", "((x+1)/2)^n",
            "((x+1)/(2/x))^n" });
}

// A term made of one symbol by its code, with the remaining arguments as for pi in termItems; code
// 1 is that same pi.
MExpression symbol(int code)
{
    return MExpression(MTerm(static_cast<unsigned char>(code), 1, 1));
}

void functions3Items(Items& items)
{
    addTidied(items, { "int(4h-r)", "int(4h-r)", "int(int(4h-r))" });
    // One output object serves all the calls below. That works because expression copies each
    // result before the next call uses it again.
    MExpression out;
    items.push_back(expression(MExpression::makeLimit(out, MExpression("x"), MExpression(10), tidied("xx/(x-10)"), 0)));
    items.push_back(expression(MExpression::makeLimit(out, MExpression("r"), MExpression(0), tidied("r - 8"), -1)));
    items.push_back(expression(MExpression::makeLimit(out, symbol(2), symbol(1), tidied("theta^2"), 1)));
    const MExpression f("f");
    const MExpression x("x");
    items.push_back(expression(MExpression::makeCompose(out, f, MExpression("g"))));
    for (int order : { 1, 2 })
        items.push_back(expression(MExpression::makeLagrangeDerivativeOfOrder(out, f, x, order)));
    items.push_back(expression(MExpression::makeLagrangeDerivative(out, f, x, MExpression("n"))));
    items.push_back(expression(MExpression::makeLeibnizDerivativeOfOrder(out, tidied("6xx - 9x"), x, 1)));
    items.push_back(expression(MExpression::makeLeibnizDerivativeOfOrder(out, tidied("e^W"), MExpression("W"), 2)));
    items.push_back(
        expression(MExpression::makeLeibnizDerivative(out, tidied("2^(2m + 1)"), MExpression("m"), MExpression("n"))));
    for (int order : { 1, 3 })
        items.push_back(expression(MExpression::makeLeibnizDerivativeOfOrder(out, MExpression("y"), x, order)));
}

void mathObjectItems(Items& items)
{
    MSolutionSet small;
    small.add(MExpression(1), 1);
    small.add(MExpression(2), 1);
    items.push_back(std::make_unique<MSolutionSet>(small));
    MSolutionSet mixed;
    for (const char* value : { "-3/4", "pi", "sqrt(2)/2" })
        mixed.add(tidied(value), 1);
    items.push_back(std::make_unique<MSolutionSet>(mixed));
    items.push_back(std::make_unique<MApproximation>("y ~= 6.2"));
    items.push_back(std::make_unique<MApproximation>("(x+1)/2 ~= x/2 + 1"));
    items.push_back(std::make_unique<MOrderedPair>(MExpression(8), MExpression(-10)));
    items.push_back(std::make_unique<MOrderedPair>(tidied("1/2"), tidied("1/(2/3)")));
    auto triple = [&items](const char* a, const char* b, const char* c) {
        auto tuple = std::make_unique<MOrderedNTuple>();
        tuple->setTriple(tidied(a), tidied(b), tidied(c));
        items.push_back(std::move(tuple));
    };
    triple("2x", "3y", "4z");
    triple("1/2", "(1/2)/3", "4/(5/6)+1");
    items.push_back(std::make_unique<MMathObject>(
        MFancyText("Cocoa Harbour, a film (color = brown)", 0, 14, "Times New Roman", 0x13458B)));
    items.push_back(std::make_unique<MMathObject>("This is a CString"));
}

void fancyTextItems(Items& items)
{
    // flags is a sum of bits, as the sample texts show: 1 is bold, 2 italic, 4 underline and 8
    // overline, so 6 is italic and underlined. color holds red in the lowest byte: 0x0000FF is red
    // and 0xFF0000 is blue.
    struct Run
    {
        const char* text;
        int flags;
        int points;
        const char* family;
        int color;
    };
    // Each text names its own settings, so a change to a row must change both. The last three rows
    // keep size and overline and vary only the letters; the j and the tail of the Q reach below
    // the baseline.
    const Run runs[] = {
        { "Times New Roman, 12pt, black", 0, 12, "Times New Roman", 0 },
        { "Times New Roman, 12pt, black, bold-italic", 3, 12, "Times New Roman", 0 },
        { "Times New Roman, 14pt, red", 0, 14, "Times New Roman", 0x0000FF },
        { "Arial, 12pt, blue, bold", 1, 12, "Arial", 0xFF0000 },
        { "Arial, 16pt, green, italic-underline", 6, 16, "Arial", 0x00FF00 },
        { "Symbol, 6pt, black, bold-italic-underline", 7, 6, "Symbol", 0 },
        { "Times New Roman, 10pt, black, overline", 8, 10, "Times New Roman", 0 },
        { "Times New Roman, 24pt, black, overline", 8, 24, "Times New Roman", 0 },
        { "AB", 8, 12, "Times New Roman", 0 },
        { "PQ", 8, 12, "Times New Roman", 0 },
        { "Aj", 8, 12, "Times New Roman", 0 },
    };
    for (const Run& run : runs)
        items.push_back(std::make_unique<MFancyText>(run.text, run.flags, run.points, run.family, run.color));
}

// Page 15 gets equations and any other number gets inequalities; mathItems calls this for 15 and
// 16 only.
void relationItems(Items& items, int page)
{
    if (page == 15) {
        for (const char* text : { "5x = -20", "1-5/x = (1/(2x-5))^n", "x = (-b + sqrt(bb-4abc))/2a", "e^(pi*i) = -1",
                 "e = lim(n, INFINITY, (1+1/n)^n)", "leibniz(1, e^x, x) = e^x", "cc = aa + bb -2ab*cos(C)",
                 "a/sin(A) = b/sin(B)", "[sum from [x=0] to [n] of [x]] = (n(n+1))/2",
                 "[sum from [n=0] to [infinity] of [r^n]] = 1/(1-r)",
                 "e^x = 1 + x + x^2/2 + x^3/6 + x^4/24 + raisedellipsis" })
            items.push_back(std::make_unique<MEquation>(text));
    } else {
        for (const char* text : { "n > 0", "a >= 0", "m < 10", "b <= 10", "x <> x + 1", "x/2 < (1/2)/3" })
            items.push_back(std::make_unique<MInequality>(text));
    }
}

// Pages 4 to 18: a list of printables.
Items mathItems(int page)
{
    // A page without a case returns this list empty. Pages that need nothing but texts are listed
    // in the switch, and the others have their own functions.
    Items items;
    switch (page) {
    case 4:
        numberItems(items);
        break;
    case 5:
        termItems(items);
        break;
    case 6:
        basicExpressionItems(items);
        break;
    case 7:
        addTidied(items,
            { "sqrt(10a)", "sqrt(aa + bb/2)", "sqrt(sqrt(100 - zz))", "root(n, 10a)", "root(n, aa + bb/2)",
                "root(a, root(b, 100 - zz))", "7 + root(6 - n/2, 10a)", "abs(10a)", "abs(aa + bb/2)",
                "abs(abs(100 - zz))", "log(10, 55ixy)", "log(e, 5000)", "log(n, 10a)", "log(n, aa + bb/2)",
                "log(a, log(b, 100 - zz))", "7 + log(6 - n/2, 10a)" });
        break;
    case 8:
        addTidied(items,
            { "sin(x)", "cos(theta)", "tan(pi)", "sec(x/2)", "csc(180 - x)", "cot(y)", "asin(x)", "acos(theta)",
                "atan(pi)", "asec(x/2)", "acsc(180 - x)", "acot(y)" });
        break;
    case 9:
        functions3Items(items);
        break;
    case 10:
        // The subscript page is parsed without the transform, in contrast to the formula pages
        // around it.
        addParsed(items,
            { "x1 + x2 + x3 + x4", "a_a - b_b - f_W/(Z2 - Z1)", "m_\"Zedu\"/k_\"Okonkwo\"",
                "(1 + x_[n/2] + y_[n/(n/2)])/(x^(n+1))", "log((pi_[(2x+1)/(x1-1)])^(x/2+50), omega_9)" });
        break;
    case 11:
        addTidied(items,
            { "[[1, 2], [3, 4]]", "[[1, 2, 3, 4]]", "[[1], [2], [3], [4]]", "c+[[w, x], [y, z]]", "b+[[w, x, y, z]]",
                "c+[[w], [x], [y], [z]]", "[[1, x, 1/2], [-4, yy, 0.5], [sqrt(2), 3, z/4]]",
                "([[-7, 2], [0, 3]] * [[x, 9, 4g, p-1], [0, 1, 2/3, 1]])/2", "det([[80, -4], [1, 500]])" });
        break;
    case 12:
        addTidied(items,
            { "[sum from [x = 1] to [100] of [xx]]", "[sum from [x = -100000] to [100000] of [x]]",
                "[sum from [x = 10000-10000+1] to [10] of [2x]]", "[sum from [k = 1] to [50/2] of [k/2]]",
                "[sum from [x = 1/2] to [10] of [x]]", "[sum from [x = 1] to [n] of [1/x]]",
                "[sum from [x = 1] to [50] of [[sum from [y = 1] to [x] of [xy]]]]",
                "([sum from [x = 1] to [100] of [xx]])^2", "(1+[sum from [x = 1] to [100] of [xx]])^2",
                "2/(1+[sum from [x = 1] to [100] of [xx]]^2)" });
        break;
    case 13:
        addTidied(items,
            { "integral(2x+1)", "integral(2xy+1, y)", "integral((x/2)^2 + 1)", "integral((x/2)^2/2)",
                "integral((x/2)^2/2/2)", "integral((1/3)aa)", "integral(ln(z), -5, 5)",
                "integral(log(3, e^x), x, -PI, PI)", "integral(2sin(theta)-theta/2, 0, 2*PI)",
                "integral(integral(1/xx))", "integral(2/root(3, x)) / 20" });
        break;
    case 14:
        addTidied(items,
            { "eval(f, a)", "eval(f, a, a)", "eval(compose(f, g), a)", "eval(f + g, a)", "eval(f/g, a)",
                "eval(2aa-25, a, a)", "eval(f, x/2)", "eval(compose(f, g), xx)", "eval(f/g, xx/2)",
                "eval(2x-xx, -50, 50)" });
        break;
    case 15:
    case 16:
        relationItems(items, page);
        break;
    case 17:
        fancyTextItems(items);
        break;
    case 18:
        mathObjectItems(items);
        break;
    default:
        break;
    }
    return items;
}

void drawTextPage(MDrawContext& context, int page, MIntPoint& pen)
{
    const QFont& font = pageFont();
    switch (page) {
    case 1:
        // The last text is a single space, so its row shows just the outline and the size line:
        // the measured width of a blank.
        drawTexts(context, font,
            { QStringLiteral("abcdefg"), QStringLiteral("hijklmn"), QStringLiteral("opqrstu"), QStringLiteral("vwxyz"),
                QStringLiteral("ABCQWXYZ"), QStringLiteral("0123456789"), QStringLiteral("("), QStringLiteral(")"),
                QStringLiteral(" ") },
            pen);
        break;
    case 2: {
        const QFont symbols = symbolFont(font, QFont::StyleNormal);
        // Turns symbol codes into characters with a space between them, so that several symbols
        // share one row.
        auto joined = [](std::initializer_list<int> codes) {
            QStringList parts;
            for (int code : codes)
                parts << symbolToUnicode(code);
            return parts.join(QLatin1Char(' '));
        };
        drawTexts(context, symbols,
            { QStringLiteral("0123456789"), QStringLiteral("-5"), QStringLiteral("80 = 6 + 75 - 1.8"), joined({ 52 }),
                joined({ 80 }), joined({ 15, 3, 13, 4, 14 }), joined({ 78, 49 }), joined({ 74, 75 }), joined({ 79 }) },
            pen);
        break;
    }
    case 3:
        drawTexts(context, italicFont(font),
            { QStringLiteral("f"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("a"), QStringLiteral("xyz"),
                QStringLiteral("fix") },
            pen);
        break;
    default:
        break;
    }
}

} // namespace

// Gives an empty string outside the page range, which also keeps the index into kTitles valid.
// QT_VERSION_STR is the Qt version the program was compiled with. The arguments go in with one
// call, so a percent sign in one of them is not taken for a placeholder.
QString title(int page)
{
    if (page < kFirstPage || page > kLastPage)
        return QString();
    return QStringLiteral("Qt %1 (%2) - %3 Print Test")
        .arg(QLatin1String(QT_VERSION_STR), MProductInfo::platformName(), QLatin1String(kTitles[page - 1]));
}

// The pen marks the top of the item, not its baseline. With the pen at -1620 and a box 500 high
// with a descent of 120, the ascent is 380, the baseline lies at -2000 and the bottom at -2120;
// the next item starts at -2480, which is 360 lower.
void drawTestItem(MDrawContext& context, MPrintable& printable, MIntPoint& pen)
{
    const MIntPoint start = pen;
    MLayoutBox box;
    MIntPoint measuring = pen;
    // The final 1 asks for measuring only. It works on a copy of the pen, so the drawing position
    // does not depend on what this pass does to the point.
    printable.layout(&box, &context, &measuring, 1);
    const int ascent = box.height() - box.descent();

    MIntPoint baseline(kItemX, start.y - ascent);
    // The outline comes before the drawing pass, which gets a pointer to baseline and may move it.
    context.drawBoxOutline(baseline, box, kOutlineColor);
    MLayoutBox drawn;
    printable.layout(&drawn, &context, &baseline, 0);

    drawSizeLine(context, box, MIntPoint(kSizeX, start.y - ascent));
    pen = MIntPoint(start.x, start.y - box.height() - 360);
}

// Here the pen is the baseline itself, and the next row always starts 700 lower, whatever the
// height of the box. That suits short single lines, while drawTestItem goes by the measured
// height.
void drawTestText(MDrawContext& context, const QFont& font, const QString& text, MIntPoint& pen)
{
    const MIntPoint start = pen;
    MIntPoint at(kItemX, start.y);
    MIntPoint measuring = at;
    // true measures and false draws. The measuring call gets its own point, so that at still holds
    // the start for the outline and the drawing.
    const MLayoutBox box = layoutText(context, font, text, measuring, true);
    context.drawBoxOutline(at, box, kOutlineColor);
    layoutText(context, font, text, at, false);
    drawSizeLine(context, box, MIntPoint(kSizeX, start.y));
    pen = MIntPoint(start.x, start.y - 700);
}

void drawItems(MDrawContext& context, Items& items, MIntPoint& pen)
{
    for (const std::unique_ptr<MPrintable>& item : items)
        drawTestItem(context, *item, pen);
}

// A page outside the range draws nothing, not even a title.
void draw(MDrawContext& context, int page)
{
    if (page < kFirstPage || page > kLastPage)
        return;
    MIntPoint pen(0, -720);
    layoutText(context, pageFont(), title(page), pen, false);
    // The first sample starts 900 below the point where the title's layout left the pen, and x
    // goes back to the left edge.
    pen = MIntPoint(0, pen.y - 900);
    if (page <= 3) {
        drawTextPage(context, page, pen);
    } else if (page <= 18) {
        // The list owns its printables and must live until drawItems has finished; they are freed
        // at the end of this block.
        Items items = mathItems(page);
        drawItems(context, items, pen);
    } else {
        drawFigurePage(context, page, pen);
    }
}

// Draws page 6 once for each strategy. The strategy is set on the shared math font before draw
// runs, and this has an effect because pageFont asks for that font anew each time.
void drawStyleStrategySampler(MDrawContext& context, QPagedPaintDevice& device)
{
    constexpr QFont::StyleStrategy kStrategies[]
        = { QFont::PreferDefault, QFont::PreferBitmap, QFont::PreferDevice, QFont::PreferOutline, QFont::ForceOutline,
              QFont::NoAntialias, QFont::NoSubpixelAntialias, QFont::PreferAntialias, QFont::NoFontMerging,
              QFont::PreferNoShaping, QFont::PreferMatch, QFont::PreferQuality };
    bool first = true;
    for (QFont::StyleStrategy strategy : kStrategies) {
        // The device already stands on its first page, so twelve strategies need eleven page
        // breaks; a break before the first would leave an empty page.
        if (!first)
            device.newPage();
        first = false;
        setMathFontStyleStrategy(strategy);
        draw(context, 6);
        MIntPoint pen(6000, -720);
        // The label reads the strategy back from the font and so names the one in force. It stands
        // at the height of the title, further to the right.
        layoutText(context, defaultMathFont(),
            QStringLiteral("Font Style Strategy: ") + styleStrategyText(defaultMathFont().styleStrategy()).ToQString(),
            pen, false);
    }
}

} // namespace PrintTestPages
