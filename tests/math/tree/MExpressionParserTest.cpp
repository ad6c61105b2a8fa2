/*
 * Checks the way from text to tree. preprocessText first rewrites the text into a regular form,
 * then the parser splits it into nodes, and shape prints the tree for comparison with an expected
 * string. A part that cannot be read usually becomes an illegal node in its place, whereas a text
 * nested past kMaxTextNesting is refused as a whole and gives one illegal node without children.
 * The list readers rest on the same parser and report failures as messages. The last tests push
 * width and depth far beyond ordinary input.
 */
#include "core/model/CString.h"
#include "math/numbers/MVariableFactor.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include "math/tree/TextNesting.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using zvtest::shape;

namespace {

std::string preprocessed(const char* text)
{
    // preprocessText rewrites its argument in place, so it works on a copy.
    std::string t(text);
    MExpression::preprocessText(t);
    return t;
}

} // namespace

TEST(MExpressionParser, PreprocessingPasses)
{
    // Implied products gain a star, a minus between terms becomes +-, and runs of signs collapse:
    // a---b ends as a+-b and a--b as a+b. The base of a power is put in brackets unless it is a
    // single symbol with nothing in front, so x^2 stays while ab^2 becomes a*(b)^2. A minus at the
    // start of a bracket or an exponent gets no plus.
    struct Case
    {
        const char* input;
        const char* output;
    } cases[] = {
        { "2x^2-3x+1", "2*(x)^2+-3x+1" },
        { "2 x", "2x" },
        { "[1 2] + x", "[1 2]+x" },
        { "\"a b\" x", "\"a b\"x" },
        { "a---b", "a+-b" },
        { "a--b", "a+b" },
        { "a+++b", "a+b" },
        { "+a*+b/+c^+d", "a*b/(c)^d" },
        { "x12.5^2", "x*(12.5)^2" },
        { "ab^2", "a*(b)^2" },
        // The base is the last symbol as the term reader reads it.
        { "x_1^2-x_2^2", "(x_1)^2+-(x_2)^2" },
        { "x1^2", "(x1)^2" },
        { "3xy_[n]^2", "3x*(y_[n])^2" },
        { "pi^2", "(pi)^2" },
        { "cost^2", "cos(t)^2" },
        { "x^2", "x^2" },
        { "2^x", "2^x" },
        { "2sin(x)", "2*sin(x)" },
        { "2SIN(x)", "2*SIN(x)" },
        { "(a)(b)", "(a)*(b)" },
        { "2(x+1)", "2*(x+1)" },
        { "x(y)", "x*(y)" },
        { "sin(x)", "sin(x)" },
        { "xsin(x)", "xsin(x)" },
        { "(x+1)2", "(x+1)*2" },
        { "a-b", "a+-b" },
        { "[1,-2]", "[1,+-2]" },
        { "2^-x", "2^-x" },
        { "(-x)", "(-x)" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(preprocessed(c.input), c.output) << c.input;

    // The CString overload must give the same text as the std::string one.
    CString asCString("2x^2-3x+1");
    MExpression::preprocessText(asCString);
    EXPECT_STREQ(asCString.data(), "2*(x)^2+-3x+1");
}

TEST(MExpressionParser, QuotedTextPassesThroughUntouched)
{
    // Every pass, and the unit factor put after a minus sign while parsing, stops at quotes.
    const struct
    {
        const char* input;
        const char* preprocessed;
        // The words between the quotes, exactly as they should hang on the variable.
        const char* subscript;
    } cases[] = {
        { "P_\"a-b\"", "P_\"a-b\"", "a-b" },
        { "P_\"x--y\"", "P_\"x--y\"", "x--y" },
        { "P_\"a++b\"", "P_\"a++b\"", "a++b" },
        { "P_\"a(b)c\"", "P_\"a(b)c\"", "a(b)c" },
        { "P_\"2^x\"", "P_\"2^x\"", "2^x" },
        { "P_\"3sin(x)\"", "P_\"3sin(x)\"", "3sin(x)" },
        { "P_\"-(a)\"", "P_\"-(a)\"", "-(a)" },
        { "P_\"x y\"-2x^2", "P_\"x y\"+-2*(x)^2", "x y" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(preprocessed(c.input), c.preprocessed) << c.input;
        const MExpression e(c.input);
        const MExpression* leaf = &e;
        // Most inputs are a leaf at once, but the last one parses to a sum, so this follows the
        // first children down to the leaf that holds P.
        while (leaf->kind != MExpression::Leaf && leaf->childCount() > 0)
            leaf = leaf->childAt(0);
        ASSERT_EQ(leaf->kind, MExpression::Leaf) << c.input;
        ASSERT_GT(leaf->term.variables().count(), 0) << c.input;
        // A variable with nothing attached gives null here and fails the assertion below instead
        // of being read.
        const CString* words
            = leaf->term.variables()[0].attached ? leaf->term.variables()[0].attached->text() : nullptr;
        ASSERT_TRUE(words) << c.input;
        EXPECT_STREQ(words->data(), c.subscript) << c.input;
    }
}

TEST(MExpressionParser, WorkingTextGrowsWithTheInsertions)
{
    // Every "x^2" gains "(", ")" and every "-" a "+": far more than a fixed margin of 64.
    std::string text;
    // The 751 characters of input grow to 1351: each of the 150 powers gains a star and two
    // brackets, and each minus gains a plus.
    for (int i = 0; i < 150; ++i)
        text += "2x^2-";
    text += "1";
    std::string expected;
    // The first term has no sign; each later one starts with the minus that ended the term before
    // it in the input.
    for (int i = 0; i < 150; ++i)
        expected += (i ? "+-2*(x)^2" : "2*(x)^2");
    expected += "+-1";
    EXPECT_EQ(preprocessed(text.c_str()), expected);

    const MExpression e(text.c_str());
    ASSERT_EQ(e.kind, MExpression::Sum);
    // The 150 power terms and the closing 1 all sit side by side in one sum.
    EXPECT_EQ(e.childCount(), 151);
    double v = 0;
    ASSERT_TRUE(e.evaluate(v, 'x', 1.0));
    // At x = 1 the first term adds 2, the other 149 take away 2 each and the last takes away 1,
    // which gives -297.
    EXPECT_DOUBLE_EQ(v, 2.0 - 149 * 2 - 1);
}

TEST(MExpressionParser, TreesFromText)
{
    // Sums and products are flattened, so a*(b*c) is one product of three. Quotients group to the
    // left and powers to the right: a/b/c is (a/b)/c, while a^b^c is a^(b^c). A missing operand
    // leaves an ILLEGAL node in its place and the rest is still read, as in x+, but a text such as
    // x)( gives a lone ILLEGAL node.
    struct Case
    {
        const char* input;
        // In these strings a leaf prints as its coefficient and letters, and a function as k with
        // the number of its kind, such as k20 for sin.
        const char* tree;
    } cases[] = {
        { "2x^2-3x+1", "sum(product(2, power(1 x, 2)), -3 x, 1)" },
        { "-(x+1)", "product(-1, sum(1 x, 1))" },
        { "-x^2", "product(-1, power(1 x, 2))" },
        { "2^-x", "power(2, -1 x)" },
        { "a/b/c", "quotient(quotient(1 a, 1 b), 1 c)" },
        { "a^b^c", "power(1 a, power(1 b, 1 c))" },
        { "a/b*c", "product(quotient(1 a, 1 b), 1 c)" },
        { "((x))", "1 x" },
        { "(a)(b)", "product(1 a, 1 b)" },
        { "a+b+c", "sum(1 a, 1 b, 1 c)" },
        { "a*(b*c)", "product(1 a, 1 b, 1 c)" },
        { "(a+b)+(c+d)", "sum(1 a, 1 b, 1 c, 1 d)" },
        { "x^-(a*b)", "power(1 x, product(-1, 1 a, 1 b))" },
        { "sin((a+b)+c)", "k20(sum(1 a, 1 b, 1 c))" },
        { "x+", "sum(1 x, ILLEGAL)" },
        { "2//3", "quotient(quotient(2, ILLEGAL), 3)" },
        { "4**/2", "product(4, ILLEGAL, quotient(ILLEGAL, 2))" },
        { "3+/5", "sum(3, quotient(ILLEGAL, 5))" },
        { "x^", "power(1 x, ILLEGAL)" },
        { "", "0" },
        { "2 x", "2 x" },
        { "3(x-2)^2+1/(2x)", "sum(product(3, power(sum(1 x, -2), 2)), quotient(1, 2 x))" },
        { "-sin(x)", "product(-1, k20(1 x))" },
        { "sqrt(9)", "k16(2, 9)" },
        { "ln(x)", "k17(1 e, 1 x)" },
        { "[foo]", "ILLEGAL" },
        { "det([1,2])", "k18()" },
        { "vector(1,2)", "k43()" },
        { "f(x", "ILLEGAL" },
        { "x)(", "ILLEGAL" },
        { "x&y", "ILLEGAL" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shape(c.input), c.tree) << c.input;
    }
}

// A part read as a stretch of the whole text reads as it would as a text of its own: an
// argument loses its leading plus sign, a minus that starts an exponent becomes the factor -1,
// and texts whose brackets or quotes do not nest are read as before.
TEST(MExpressionParser, PartsReadAsTextsOfTheirOwn)
{
    // The minus in x^-(y)^2 covers the whole power, so the exponent is -1 times y^2. In a^-(b)/c
    // it ends with the exponent, and the quotient stays outside. A plus sign in plain brackets
    // leaves a sum with one child, unlike the argument of sin(+x), which is the bare leaf.
    struct Case
    {
        const char* input;
        const char* tree;
    } cases[] = {
        { "sin(+x)", "k20(1 x)" },
        { "comb(+5,+2)", "k41(5, 2)" },
        { "(+x)", "sum(1 x)" },
        { "log(2,-x)", "k17(2, -1 x)" },
        { "x^-(y)^2", "power(1 x, product(-1, power(1 y, 2)))" },
        { "2^-sin(x)", "power(2, product(-1, k20(1 x)))" },
        { "a^-(b)/c", "quotient(power(1 a, product(-1, 1 b)), 1 c)" },
        { "P_\"(a\"+x", "ILLEGAL" },
        { "sin(a)[b](c)", "ILLEGAL" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shape(c.input), c.tree) << c.input;
    }
}

namespace {

// The deepest bracket nesting of a text, counted as the parser counts it.
int nestingOf(const std::string& text)
{
    // The depth falls again at each closing bracket, so the highest value seen has to be kept;
    // after a balanced text the last value would be 0.
    TextNesting n;
    int deepest = 0;
    for (const char c : text) {
        n.step(c);
        deepest = std::max(deepest, n.depth());
    }
    return deepest;
}

// The form wrapped round itself until the text is nested exactly depth brackets deep, with
// plain parentheses round the innermost x to make up what whole wraps cannot.
std::string nestedText(const char* open, const char* close, int depth)
{
    // One wrap can add several levels: a matrix form opens two and det([[ opens three, so the
    // levels are counted, not assumed to be one.
    const int perWrap = nestingOf(std::string(open) + close);
    const int wraps = depth / perWrap;
    // With three levels per wrap and a depth of 10, three wraps give 9 and one pair of parentheses
    // round x supplies the tenth.
    const int padding = depth - wraps * perWrap;
    std::string text = std::string(size_t(padding), '(') + "x" + std::string(size_t(padding), ')');
    for (int i = 0; i < wraps; ++i)
        text = open + text + close;
    return text;
}

} // namespace

// Every bracket kind and function form reads up to the nesting cap; one level more and the
// whole text is refused, as any other unreadable text is, with no half-read tree left.
TEST(MExpressionParser, NestingCapHoldsForEveryForm)
{
    // The forms put the nested part in different places: as a first, middle or last argument, as
    // base, exponent or dividend, in a matrix cell and in a subscript. Each place has its own way
    // into the parser, and all of them must allow the same depth.
    const struct
    {
        const char* open;
        const char* close;
    } forms[] = {
        { "(", ")" },
        { "1+(", ")" },
        { "(", "+1)*2" },
        { "-(", ")" },
        { "2(", ")" },
        { "x^(", ")" },
        { "(", ")^2" },
        { "(", ")/2" },
        { "sin(", ")" },
        { "abs(", ")" },
        { "sqrt(", ")" },
        { "ln(", ")" },
        { "root(3,", ")" },
        { "log(2,", ")" },
        { "floor(", ")" },
        { "factorial(", ")" },
        { "comb(9,", ")" },
        { "lim(x,0,", ")" },
        { "leibniz(1,", ",x)" },
        { "eval(", ",0,1)" },
        { "integral(", ")" },
        { "vector(1,", ")" },
        { "[[", ",1],[2,3]]" },
        { "det([[", ",1],[2,3]])" },
        { "[sum from [i=1] to [n] of [", "]]" },
        { "x_[", "]" },
    };
    for (const auto& form : forms) {
        // One below the cap, the cap itself and one above it, so that a limit off by one in either
        // direction shows up.
        for (const int depth : { kMaxTextNesting - 1, kMaxTextNesting, kMaxTextNesting + 1 }) {
            const std::string text = nestedText(form.open, form.close, depth);
            // Confirms that the built text really has the depth under test; otherwise the checks
            // below would prove nothing about the cap.
            ASSERT_EQ(nestingOf(text), depth) << form.open;
            const MExpression e(text.c_str());
            if (depth <= kMaxTextNesting) {
                EXPECT_NE(e.kind, MExpression::Illegal) << form.open << " at " << depth;
                // The kind of the top node alone would miss a part refused further down, so the
                // whole tree is searched.
                EXPECT_FALSE(e.containsKind(MExpression::Illegal)) << form.open << " at " << depth;
            } else {
                EXPECT_EQ(e.kind, MExpression::Illegal) << form.open << " at " << depth;
                EXPECT_EQ(e.childCount(), 0) << form.open << " at " << depth;
            }
        }
    }

    // Brackets inside quoted text are letters, not nesting.
    const size_t many = size_t(kMaxTextNesting) + 5;
    // The quoted run opens five brackets more than the cap allows, so the text would be refused if
    // they counted.
    const std::string quoted = "x_\"" + std::string(many, '(') + std::string(many, ')') + "\"";
    EXPECT_NE(MExpression(quoted.c_str()).kind, MExpression::Illegal);

    // A list reader names the refused argument as it names any other unreadable one.
    const std::string deep = nestedText("sin(", ")", kMaxTextNesting + 1);
    int count = 7;
    CString error;
    // The call wraps the argument in one more bracket, but the message still quotes just that
    // argument. It keeps the space after the comma, because the text is repeated as it stood.
    EXPECT_FALSE(parseExpressionList(("f(1, " + deep + ")").c_str(), count, error, MExpression::Radians));
    EXPECT_EQ(std::string(error.data()), "Invalid expression ' " + deep + "'");
}

// A pass that builds a text and reads it calls the parser directly: the same cap holds there,
// and a text past it, in brackets or in chains of operators, is refused as a whole.
TEST(MExpressionParser, ReadingAPreprocessedTextHoldsTheCap)
{
    // The text is taken by value because preprocessing rewrites it, and parse reads the rewritten
    // form. The result is 1 for a text that was read and 0 for one that was refused.
    const auto read = [](std::string text, MExpression& out) {
        MExpression::preprocessText(text);
        return MExpression::parse(text, out);
    };
    const std::string atCap = nestedText("sin(", ")", kMaxTextNesting);
    MExpression e;
    EXPECT_EQ(read(atCap, e), 1);
    EXPECT_FALSE(e.containsKind(MExpression::Illegal));

    // The tower contains no bracket of its own, so a count of brackets alone would let it through;
    // its depth comes from 200 powers, each in the exponent of the one before.
    std::string tower = "x";
    for (int i = 0; i < 200; ++i)
        tower += "^-x";
    for (const std::string& deep : { nestedText("sin(", ")", kMaxTextNesting + 1),
             nestedText("1+(", ")", 200), tower }) {
        // The tree starts out as y, so the checks show that a refused text replaces the earlier
        // content and does not leave it standing.
        MExpression out("y");
        EXPECT_EQ(read(deep, out), 0) << deep;
        EXPECT_EQ(out.kind, MExpression::Illegal) << deep;
        EXPECT_EQ(out.childCount(), 0) << deep;
        // Construction refuses it the same way.
        const MExpression built(deep.c_str());
        EXPECT_EQ(built.kind, MExpression::Illegal) << deep;
        EXPECT_EQ(built.childCount(), 0) << deep;
    }
}

TEST(MExpressionParser, EveryFunctionKeyword)
{
    // sqrt and ln take one argument but give two children, as the index 2 and the base e are
    // filled in. The optional last argument of lim and lagrange adds a child. Keywords in upper or
    // mixed case give the same kinds.
    struct Case
    {
        const char* input;
        int kind;
        int children;
    } cases[] = {
        { "abs(x)", MExpression::Abs, 1 },
        { "root(3,x)", MExpression::Root, 2 },
        { "sqrt(x)", MExpression::Root, 2 },
        { "log(2,x)", MExpression::Log, 2 },
        { "ln(x)", MExpression::Log, 2 },
        { "sin(x)", MExpression::Sin, 1 },
        { "cos(x)", MExpression::Cos, 1 },
        { "tan(x)", MExpression::Tan, 1 },
        { "sec(x)", MExpression::Sec, 1 },
        { "csc(x)", MExpression::Csc, 1 },
        { "cot(x)", MExpression::Cot, 1 },
        { "asin(x)", MExpression::Asin, 1 },
        { "arcsin(x)", MExpression::Asin, 1 },
        { "acos(x)", MExpression::Acos, 1 },
        { "arccos(x)", MExpression::Acos, 1 },
        { "atan(x)", MExpression::Atan, 1 },
        { "arctan(x)", MExpression::Atan, 1 },
        { "asec(x)", MExpression::Asec, 1 },
        { "arcsec(x)", MExpression::Asec, 1 },
        { "acsc(x)", MExpression::Acsc, 1 },
        { "arccsc(x)", MExpression::Acsc, 1 },
        { "acot(x)", MExpression::Acot, 1 },
        { "arccot(x)", MExpression::Acot, 1 },
        { "lim(x,0,1/x)", MExpression::Limit, 3 },
        { "lim(x,0,1/x,-1)", MExpression::Limit, 4 },
        { "compose(f,g)", MExpression::Compose, 2 },
        { "lagrange(1,f)", MExpression::Lagrange, 2 },
        { "lagrange(1,f,x)", MExpression::Lagrange, 3 },
        { "leibniz(1,f,x)", MExpression::Leibniz, 3 },
        { "int(x)", MExpression::Floor, 1 },
        { "floor(x)", MExpression::Floor, 1 },
        { "factorial(5)", MExpression::Factorial, 1 },
        { "perm(5,2)", MExpression::Perm, 2 },
        { "comb(5,2)", MExpression::Comb, 2 },
        { "norm(v)", MExpression::Norm, 1 },
        { "magnitude(v)", MExpression::Norm, 1 },
        { "SIN(x)", MExpression::Sin, 1 },
        { "Sqrt(2)", MExpression::Root, 2 },
    };
    for (const Case& c : cases) {
        const MExpression e(c.input);
        EXPECT_EQ(e.kind, c.kind) << c.input;
        EXPECT_EQ(e.childCount(), c.children) << c.input;
        EXPECT_TRUE(e.isWellFormed()) << c.input;
    }

    // Wrong argument counts, empty arguments and illegal arguments.
    for (const char* bad : { "sqrt(x,y)", "sin(x,y)", "sin()", "root(2)", "compose(f)", "perm(1,2,3)", "lim(x,0)",
             "lagrange(1)", "abs(x,,y)", "log(2,x&)", "ln()", "sqrt()" }) {
        // The function node itself must be illegal, even where just one argument cannot be read,
        // as in log(2,x&).
        EXPECT_EQ(MExpression(bad).kind, MExpression::Illegal) << bad;
    }

    // The call is left open so that it can be closed as it is, with 1000 arguments, or after one
    // more. The first is accepted and the 1001st argument makes the whole call illegal.
    std::string many = "compose(";
    for (int i = 0; i < 1000; ++i)
        many += i ? ",f" : "f";
    EXPECT_EQ(MExpression((many + ")").c_str()).childCount(), 1000);
    EXPECT_EQ(MExpression((many + ",g)").c_str()).kind, MExpression::Illegal);

    // A failing argument does not stop the split above it; the tree is not well formed.
    const MExpression partly("x+sin(x,y)");
    // The top node still looks like an ordinary sum, so its kind alone does not tell whether a
    // text was read; isWellFormed also looks at the parts.
    EXPECT_EQ(partly.kind, MExpression::Sum);
    EXPECT_FALSE(partly.isWellFormed());
}

TEST(MExpressionParser, LimitTextForm)
{
    // The worded form gives the same kind of node as the form with commas. The side is stored as a
    // fourth child, 1 for the right and -1 for the left; a two-sided limit has three children
    // only.
    const MExpression right("lim(as [ x ] approaches [ 0 ] from the right of [ 1/x ])");
    EXPECT_EQ(shape(right), "k29(1 x, 0, quotient(1, 1 x), 1)");
    const MExpression left("lim(as [ t ] approaches [ -1 ] from the left of [ t^2 ])");
    EXPECT_EQ(shape(left), "k29(1 t, -1, power(1 t, 2), -1)");
    const MExpression twoSided("lim(as [ x ] approaches [ 2 ] of [ x+1 ])");
    EXPECT_EQ(shape(twoSided), "k29(1 x, 2, sum(1 x, 1))");
    // The words are part of the form: with another verb in place of approaches nothing is read.
    EXPECT_EQ(MExpression("lim(as [ x ] nears [ 2 ] of [ x+1 ])").kind, MExpression::Illegal);
    EXPECT_EQ(shape("lim(x,0,1/x)"), "k29(1 x, 0, quotient(1, 1 x))");
}

TEST(MExpressionParser, KeywordTests)
{
    // A keyword has to match as a whole word, in whatever case: ab is too short and absolute too
    // long, though both share letters with abs.
    for (const char* word : { "abs", "SIN", "Magnitude", "arccot", "int", "vector", "det", "eval", "integral" })
        EXPECT_TRUE(isFunctionKeyword(word)) << word;
    for (const char* word : { "ab", "sinh", "absolute", "", "x" })
        EXPECT_FALSE(isFunctionKeyword(word)) << word;

    for (const char* text : { "SIN(x)", "Sqrt(2)", "Magnitude(v)", "arcsin(x)+1" })
        EXPECT_TRUE(startsWithFunctionCall(text)) << text;
    // The keyword must stand at the very start and be followed by its bracket: sin x has no
    // bracket, and in xsin(x) another letter comes first.
    for (const char* text : { "sin x", "absolute(x)", "xsin(x)" })
        EXPECT_FALSE(startsWithFunctionCall(text)) << text;
    // A null pointer is answered with false and not read.
    EXPECT_FALSE(startsWithFunctionCall(nullptr));

    // A leading minus before a bracket or a function becomes the factor -1. The text -x stays,
    // since a leaf carries its own sign, and so does 2^-(x), where the minus is not at the start.
    // Brackets round the whole text are peeled off first, which turns ((-[1])) into -1*[1].
    struct Case
    {
        const char* input;
        const char* output;
    } units[] = {
        { "-(x+1)", "-1*(x+1)" },
        { "-sin(x)", "-1*sin(x)" },
        { "2^-(x)", "2^-(x)" },
        { "((-[1]))", "-1*[1]" },
        { "-x", "-x" },
        { "-", "-" },
    };
    for (const Case& c : units) {
        std::string t(c.input);
        insertUnitFactorAfterMinus(t);
        EXPECT_EQ(t, c.output) << c.input;
    }
}

TEST(MExpressionParser, ListReaders)
{
    int count = -1;
    CString error;
    // The name f is no function keyword; the reader takes what stands between the brackets and
    // evaluates each argument, so 2/4 comes back as 0.5.
    auto numbers = parseNumberList("f(1, 2/4)", count, error, MExpression::Degrees);
    // A failed read gives an empty result, so it is tested before anything is indexed.
    ASSERT_TRUE(numbers);
    ASSERT_EQ(count, 2);
    EXPECT_DOUBLE_EQ(numbers[0], 1.0);
    EXPECT_DOUBLE_EQ(numbers[1], 0.5);

    numbers = parseNumberList("f(sin(30), asin(1))", count, error, MExpression::Degrees);
    ASSERT_TRUE(numbers);
    EXPECT_NEAR(numbers[0], 0.5, 1e-12);
    EXPECT_NEAR(numbers[1], 90.0, 1e-12);
    numbers = parseNumberList("f(2*sin(30))", count, error, MExpression::Radians);
    ASSERT_TRUE(numbers);
    // The same 30 now counts as radians. The sine sits inside a product, so the unit has to reach
    // nodes below the top one.
    EXPECT_NEAR(numbers[0], 2 * std::sin(30.0), 1e-12);

    // Three failures are told apart: an argument that is missing, one that cannot be read, and one
    // that reads well but has no finite value. The second message repeats the raw text with its
    // leading space, while the third prints the tree again, so 1/0 appears as 1 / 0.
    struct Case
    {
        const char* text;
        const char* message;
    } failures[] = {
        { "f(1,,2)", "Function parameter required" },
        { "f()", "Function parameter required" },
        { "f", "Function parameter required" },
        { "f(1, x&)", "Invalid expression ' x&'" },
        { "f(1, sin(1,2))", "Invalid expression ' sin(1,2)'" },
        { "f(1, 1/0)", "Could not approximate 1 / 0" },
        { "f(x-2)", "Could not approximate x - 2" },
        { "f(10^400)", "Could not approximate 10 ^ 400" }, // no finite value
    };
    for (const Case& c : failures) {
        // Set to 7 before each call, so a reader that failed without resetting the count would be
        // noticed.
        count = 7;
        EXPECT_FALSE(parseNumberList(c.text, count, error, MExpression::Degrees)) << c.text;
        EXPECT_EQ(count, 0) << c.text;
        EXPECT_STREQ(error.data(), c.message) << c.text;
    }

    auto expressions = parseExpressionList("g(x+1, sin(x))", count, error, MExpression::Radians);
    ASSERT_TRUE(expressions);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(shape(expressions[0]), "sum(1 x, 1)");
    EXPECT_EQ(expressions[1].angleUnit, MExpression::Radians);
    // The unit is set on the child as well as on the top node of the expression.
    EXPECT_EQ(expressions[1].childAt(0)->angleUnit, MExpression::Radians);
}

TEST(MExpressionParser, DeepTextsAreRefusedLongOnesRead)
{
    std::string sum = "1";
    for (int i = 0; i < 2000; ++i)
        sum += "+x";
    const MExpression longSum(sum.c_str());
    // Length is no obstacle: 2000 plus signs make one flat sum of 2001 children, just one level
    // deep.
    EXPECT_EQ(longSum.childCount(), 2001);
    EXPECT_TRUE(longSum.isWellFormed());

    // Right-nested powers recurse once per operator: far past any real question text.
    std::string tower = "2";
    for (int i = 0; i < 1000; ++i)
        tower += "^2";
    const MExpression deep(tower.c_str());
    EXPECT_EQ(deep.kind, MExpression::Illegal);
    EXPECT_EQ(deep.childCount(), 0);
    // Twenty operators are well within the cap, so an ordinary tower is still read in full.
    std::string shortTower = "2";
    for (int i = 0; i < 20; ++i)
        shortTower += "^x";
    EXPECT_TRUE(MExpression(shortTower.c_str()).isWellFormed());

    std::string nested;
    for (int i = 0; i < 1000; ++i)
        nested += "1/(";
    nested += "x" + std::string(1000, ')');
    // Only well-formedness is asked for, which fails both for a text refused as a whole and for an
    // illegal part deep inside a tree.
    EXPECT_FALSE(MExpression(nested.c_str()).isWellFormed());

    // The cap belongs to one text: a fresh text parses normally afterwards.
    EXPECT_EQ(shape("a^b^c"), "power(1 a, power(1 b, 1 c))");
}

TEST(MExpressionParser, LongTextsStayLinear)
{
    // Tens of thousands of insertions in one text; every pass walks it once.
    std::string text;
    // Each of the 20000 pieces needs a star before its bracket, and a plus where its minus follows
    // another term.
    for (int i = 0; i < 20000; ++i)
        text += "-2(x)";
    const MExpression e(text.c_str());
    ASSERT_EQ(e.kind, MExpression::Sum);
    EXPECT_EQ(e.childCount(), 20000);
    double v = 0;
    ASSERT_TRUE(e.evaluate(v, 'x', 1.0));
    // Each term is -2 at x = 1, which adds up to -40000. Whole numbers of this size are exact in a
    // double, so the comparison can be exact too.
    EXPECT_EQ(v, -40000.0);
}
