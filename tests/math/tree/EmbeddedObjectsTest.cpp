/*
 * Checks the sums, integrals, evaluations, matrices and vectors that an expression node can hold.
 * Text is parsed into an object, alone or inside a node, and its parts, written forms, hash and
 * equality are compared with fixed results. The storage tests build the expected bytes by hand
 * from a shared node header plus the separately stored parts, then load data back, including data
 * with too high a version or cut short. The remaining tests draw the objects and fold negative
 * factors inside them. Parts held by pointer are asserted or checked for completeness before use,
 * because an incomplete object may lack them.
 */
#include "math/objects/MIntegral.h"
#include "math/objects/MMatrix.h"
#include "math/objects/MSummation.h"

#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MathFonts.h"
#include "core/drawing/TextMeasure.h"
#include "graphs/MMathList.h"
#include "math/objects/MBinaryRelation.h"
#include "math/objects/MEvaluation.h"
#include "math/objects/MMathObject.h"
#include "core/model/CArchive.h"
#include "math/objects/MExpVector.h"
#include "math/tree/MExpression.h"
#include "tests/math/ArchiveHelpers.h"
#include "tests/support/TestSupport.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <gtest/gtest.h>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace embedded_objects_test {

using zvtest::Bytes;

namespace {

// Appends the nine 32-bit values, 36 bytes in all, that open a stored node; just the last two,
// kind and state, vary between the tests. It returns the same buffer, so a caller can chain the
// object's own fields straight on.
Bytes& nodeHeader(Bytes& b, int kind, int state)
{
    return b.i32(50).i32(3).i32(101).i32(201).i32(302).i32(402).i32(90).i32(kind).i32(state);
}

} // namespace

// Keywords match in any letter case, and text in front of "sum" is tolerated, even when joined to
// it as in "thesum". A summand without brackets or another leading word leaves the object
// incomplete. The word "total" is read as a product of the letters t, o, t, a, l and written
// "ttoal": the second t moves up beside the first while the others keep their order.
TEST(MSummation, ParsesKeywordFormsOnly)
{
    struct Case
    {
        const char* text;
        bool complete;
        const char* upper;
        const char* summand;
    } cases[] = {
        { "sum from [i = 1] to [n] of [i^2]", true, "n", "(i) ^ 2" },
        { "[sum from [k = 0] to [10] of [2k + 1]]", true, "10", "2k + 1" },
        { "SUM FROM [i=1] TO [n] OF [i]", true, "n", "i" },
        { "the sum from [i=1] to [n] of [i]", true, "n", "i" },
        { "thesum from [i=1] to [n] of [i]", true, "n", "i" },
        { "sum from [i = 1] to [n] of [total]", true, "n", "ttoal" },
        { "sum from [i = 1] to [n] of total", false, "", "" },
        { "add from [i = 1] to [n] of [i]", false, "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const MSummation s(c.text);
        EXPECT_EQ(s.isComplete(), c.complete);
        // Incomplete rows stop here, before the bound and summand pointers are followed; their
        // empty expected strings are never compared.
        if (!c.complete)
            continue;
        CString text;
        s.upperBound->toInputText(text);
        EXPECT_EQ(text, c.upper);
        // The same string is used again, so this check also needs toInputText to replace the old
        // content: appending would give "ni" instead of "i" in the third row.
        s.summand->toInputText(text);
        EXPECT_EQ(text, c.summand);
    }
}

// Form 0 groups with braces and form 1 with parentheses, and in both a bound of one character
// stays bare: n gives ^n, but n + 1 gives ^{n+1} or ^(n+1). A summand that is itself a sum is put
// in parentheses, since i+1 without them would read as the sum of i, plus 1; the product 2k needs
// none.
TEST(MSummation, TextsHashAndRoundTrip)
{
    const MSummation s("sum from [i = 1] to [n] of [i + 1]");
    EXPECT_EQ(s.text(0), "\\sum_{i=1}^n(i+1)");
    EXPECT_EQ(s.text(1), "sum_(i=1)^n(i+1)");
    const MSummation s2("sum from [k = 0] to [n + 1] of [2k]");
    EXPECT_EQ(s2.text(0), "\\sum_{k=0}^{n+1}2k");
    EXPECT_EQ(s2.text(1), "sum_(k=0)^(n+1)2k");

    // The input text is one bracket group, as the expression reader takes it; the
    // description brackets the described parts.
    const CString input = s.toInputText();
    EXPECT_EQ(input, "[sum from [i = 1] to [n] of [i + 1]]");
    // The outer brackets of the written form must be accepted by the object's own constructor too,
    // not just by the expression reader.
    EXPECT_TRUE(MSummation(input.data()) == s);
    EXPECT_EQ(s.toDescriptionText(), "[sum from [i = 1] to [ n ] of [ i + 1 ]]");
    EXPECT_EQ(MSummation().toInputText(), "Invalid Summation");
    EXPECT_EQ(MSummation().hash(), 0u);
    // The nested formula multiplies out to 30000 times the index equation's hash, plus 200 times
    // the bound's, plus the summand's. The unequal weights make the hash depend on which part
    // stands where. An empty sum has no parts to combine and gives 0.
    EXPECT_EQ(s.hash(),
        (s.indexEquation->hash() * 150u + MExpression::hash(*s.upperBound)) * 200u + MExpression::hash(*s.summand));

    const MExpression node("[sum from [i = 1] to [n] of [i]]");
    ASSERT_EQ(node.kind, MExpression::Summation);
    EXPECT_TRUE(node.isWellFormed());
    CString nodeInput;
    node.toInputText(nodeInput);
    EXPECT_TRUE(MExpression::isEqual(MExpression(nodeInput), node));
}

// Pins the byte layout, so a change in the order or width of a field fails here even if storing
// and loading still agree with one another.
TEST(MSummation, StoredFormGoldenBytes)
{
    MExpression node("[sum from [i = 1] to [n] of [i]]");
    const QByteArray stored = zvtest::storeBytes(node);
    Bytes expected;
    // After the header, the first 1 is the version, which the last case raises to 2, and the
    // second says that the sum is complete. The parts follow in a fixed order: index variable,
    // start value, upper bound, summand. They are stored by the same code on their own, so this
    // test pins their order and not their inner layout.
    nodeHeader(expected, MExpression::Summation, 850).i32(1).i32(1).i32(1);
    expected.raw(zvtest::storeBytes(node.summation()->indexEquation->left));
    expected.raw(zvtest::storeBytes(node.summation()->indexEquation->right));
    expected.raw(zvtest::storeBytes(*node.summation()->upperBound));
    expected.raw(zvtest::storeBytes(*node.summation()->summand));
    EXPECT_EQ(zvtest::toHex(stored), zvtest::toHex(expected));
    MExpression back;
    zvtest::loadBytes(stored, back);
    ASSERT_EQ(back.kind, MExpression::Summation);
    EXPECT_TRUE(back.summation()->isComplete());

    Bytes empty;
    // For an incomplete sum the second value is 0 and the data ends there, with no part written.
    nodeHeader(empty, MExpression::Summation, 850).i32(1).i32(0);
    MExpression incomplete;
    incomplete.setSummation(new MSummation());
    EXPECT_EQ(zvtest::toHex(zvtest::storeBytes(incomplete)), zvtest::toHex(empty));

    // The data stops right after version 2, so the version has to be rejected before any further
    // field is read; otherwise the load would run out of bytes instead of reporting a future
    // version.
    Bytes future;
    nodeHeader(future, MExpression::Summation, 850).i32(2);
    MExpression target;
    EXPECT_THROW(zvtest::loadBytes(future, target), MLoadingFutureVersionException);
}

// Covers both spellings of an integral. The keyword form needs "of" and takes "integrate" or
// "integral" in any letter case; the call form tells its parts by their number.
TEST(MIntegral, ParsesKeywordAndFunctionForms)
{
    const MIntegral indefinite("INTEGRATE OF [x]");
    ASSERT_TRUE(indefinite.isComplete());
    EXPECT_FALSE(indefinite.lowerLimit);
    CString text;
    indefinite.variable->toInputText(text);
    EXPECT_EQ(text, "x");

    // No variable is named here, so it is taken from the integrand: t^2 gives t.
    const MIntegral t("integral of [t^2] from [0] to [1]");
    ASSERT_TRUE(t.isComplete());
    t.variable->toInputText(text);
    EXPECT_EQ(text, "t");
    EXPECT_TRUE(t.lowerLimit && t.upperLimit);

    // An upper limit may stand without a lower one, so code that uses the limits must test the two
    // pointers separately.
    const MIntegral upperOnly("integral of [x] with respect to [x] to [5]");
    ASSERT_TRUE(upperOnly.isComplete());
    EXPECT_FALSE(upperOnly.lowerLimit);
    ASSERT_TRUE(upperOnly.upperLimit);
    EXPECT_EQ(upperOnly.upperLimit->toDescriptionText(), "5");

    EXPECT_FALSE(MIntegral("integral [x]").isComplete());
    EXPECT_FALSE(MIntegral("derivative of [x]").isComplete());

    // Two arguments are integrand and variable, three are integrand and both limits, and four put
    // the variable between the integrand and the limits.
    for (const char* call : { "integral(x^2)", "integral(x^2, t)", "integral(x^2, 0, 1)", "integral(x^2, t, 0, 1)" }) {
        SCOPED_TRACE(call);
        const MExpression e(call);
        ASSERT_EQ(e.kind, MExpression::Integral);
        EXPECT_TRUE(e.isWellFormed());
    }
    CString description;
    MExpression("integral(x^2, 0, 1)").toDescriptionText(description, false, 0);
    EXPECT_EQ(description, "integral((x) ^ 2, 0, 1)");
    MExpression("integral(x^2, t, 0, 1)").toDescriptionText(description, false, 0);
    EXPECT_EQ(description, "integral((x) ^ 2, t, 0, 1)");
    EXPECT_TRUE(MExpression::isEqual(MExpression(description), MExpression("integral(x^2, t, 0, 1)")));
}

// The variable is left out of the written text where the integrand already yields it, as for t in
// the upper-limit case, and kept where it does not: integral(y, x, 0, 2) would otherwise be read
// back with y as its variable.
TEST(MIntegral, TextsAndInputForms)
{
    const MExpression definite("integral(x+1, 0, 1)");
    ASSERT_TRUE(definite.integral());
    EXPECT_EQ(definite.text(0), "\\int_0^1(x+1)\\,dx");
    const MExpression other("integral(y, x, 0, 2)");
    // The call form where the limits allow it; one limit alone only the keyword form has.
    EXPECT_EQ(other.integral()->toInputText(), "integral(y, x, 0, 2)");
    EXPECT_EQ(MExpression("integral(x)").integral()->toInputText(), "integral(x)");
    const MExpression upperOnly("[integral of [t] with respect to [t] to [[5]]]");
    ASSERT_TRUE(upperOnly.integral());
    EXPECT_EQ(upperOnly.integral()->toInputText(), "[integral of [t] to [[5]]]");
    EXPECT_EQ(upperOnly.integral()->toDescriptionText(), "[Integral of [ t ] to [[ 5 ]]]");
    EXPECT_EQ(MIntegral().toInputText(), "Invalid integral (AM77)");
    // Two empty integrals compare unequal, so equality cannot serve as a test for emptiness.
    EXPECT_FALSE(MIntegral() == MIntegral());
    EXPECT_TRUE(*other.integral() == *MExpression("integral(y, x, 0, 2)").integral());

    MExpression back;
    zvtest::loadBytes(zvtest::storeBytes(other), back);
    ASSERT_EQ(back.kind, MExpression::Integral);
    EXPECT_TRUE(*back.integral() == *other.integral());

    Bytes expected;
    // A 1 precedes the stored variable, and a 0 stands in the place of each limit that is not set,
    // so the reader can tell which optional parts follow.
    nodeHeader(expected, MExpression::Integral, 850).i32(1).i32(1);
    expected.raw(zvtest::storeBytes(*other.integral()->integrand)).i32(1);
    expected.raw(zvtest::storeBytes(*other.integral()->variable)).i32(0).i32(0);
    MExpression noLimits;
    noLimits.setIntegral(new MIntegral());
    // Copies are handed over because the other integral keeps its own integrand and variable, from
    // which the expected bytes above were made.
    noLimits.integral()->setIntegrand(
        new MExpression(*other.integral()->integrand), new MExpression(*other.integral()->variable));
    // The state is part of the stored header, so it is set outright and the comparison does not
    // depend on what the setters left there.
    noLimits.normalFormState = MExpression::NotNormalized;
    EXPECT_EQ(zvtest::toHex(zvtest::storeBytes(noLimits)), zvtest::toHex(expected));
}

// One of each embedded object drawn for a person to look at.
TEST(EmbeddedObjects, SampleSheetRendersToPng)
{
    const char* rows[] = {
        "[[1, 2, 3], [4, x^2, 6]]",
        "det([[a, b], [c, d]])",
        "[[1, 2, 5], [0, 1, 3]]",
        "[sum from [i = 1] to [n] of [i^2]]",
        "integral(x^2+1, 0, 1)",
        "vector(v)+vector(AB)",
        "vector(1, 2)+vector(x, y, 1/2)",
    };
    const int rowHeight = 1300;
    const int count = int(std::size(rows));
    const double scale = 150.0 / 96.0;
    // Heights are in twips, 1440 to the inch, drawn at 150 dots per inch: seven rows give (7 *
    // 1300 + 600) * 150 / 1440, or 1010 pixels after rounding down.
    QImage image(1100, int((count * rowHeight + 600) * 150 / 1440), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The enclosing braces end the drawing context before the pixels are examined and the
        // image is saved.
        MDrawContext context(&image);
        context.setTwipsMapping(0, scale);
        // The vertical axis points up, so rows go down the page by subtracting. The last of the
        // seven starts at -900 - 6 * 1300 = -8700, inside the sheet's 9700 twips. Adding a row
        // needs no other change, as the image height follows the row count.
        int y = -900;
        int index = 0;
        for (const char* text : rows) {
            SCOPED_TRACE(text);
            MExpression e(text);
            EXPECT_TRUE(e.isWellFormed());
            // The third row alone is printed as an augmented matrix. Its position in the list
            // selects it, so inserting a row above it moves the setting to another expression; the
            // pointer test covers a text that did not parse as a matrix.
            if (index == 2 && e.matrix())
                e.matrix()->setPrintAsAugmentedMatrix(true);
            MIntPoint pen(300, y);
            MLayoutBox box;
            e.draw(box, context, pen, defaultMathFont(), false, false, false, false, false);
            // Drawing must move the pen right by exactly the width it reports, or whatever is
            // drawn next would overlap or leave a gap.
            EXPECT_EQ(pen.x - 300, box.width());
            y -= rowHeight;
            ++index;
        }
    }
    int top = 0, bottom = 0, left = 0, right = 0;
    // Ink is whatever differs from the white fill, so a top margin smaller than the image height
    // shows that something was drawn.
    imageInkMargins(image, top, bottom, left, right, qRgb(255, 255, 255));
    EXPECT_LT(top, image.height());
    EXPECT_TRUE(zvtest::saveSheet(image, QStringLiteral("embedded-objects.png")));
}

// A fold joins -1 with a factor that is itself negative: -1*(-3x) becomes 3x, while -1*(3x) is
// left alone. The result tells whether anything changed at any depth, so a second call returns
// false even though the matrix still holds -1 * 3x. Empty objects return false as well.
TEST(EmbeddedObjects, NegativeFactorFoldReachesCellsAndIntegralParts)
{
    auto input = [](const MExpression& e) {
        CString out;
        e.toInputText(out);
        return std::string(out.data() ? out.data() : "");
    };

    MMatrix table(2, 1);
    *table.cell(1, 1) = MExpression("-1*(-3x)");
    *table.cell(2, 1) = MExpression("-1*(3x)");
    MExpression matrixNode;
    // The node is given a heap copy, since the table itself is a local variable. The checks
    // therefore read the cells through the node and not through the table.
    matrixNode.setMatrix(new MMatrix(table));
    EXPECT_TRUE(matrixNode.foldNegativeFactors());
    EXPECT_EQ(input(*matrixNode.matrix()->cell(1, 1)), "3x");
    EXPECT_EQ(input(*matrixNode.matrix()->cell(2, 1)), "-1 * 3x");
    EXPECT_FALSE(matrixNode.foldNegativeFactors());
    EXPECT_FALSE(MMatrix().foldNegativeFactors());

    MExpression vectorNode("vector(-1*(-2y), 4)");
    ASSERT_EQ(vectorNode.kind, MExpression::Vector2D);
    EXPECT_TRUE(vectorNode.foldNegativeFactors());
    EXPECT_EQ(input(*vectorNode.vectorObject()->component(1)), "2y");

    // Integrand and both single-expression limits are reached; the variable too.
    MExpression integralNode;
    // The arguments are integrand, variable, lower limit and upper limit. Three of them can be
    // folded, and each is checked by itself below, because the single true result would not show
    // that one had been missed.
    integralNode.setIntegral(new MIntegral(
        MExpression("-1*(-x)"), MExpression("x"), MExpression("-1*(-2a)"), MExpression("-1*(-5)")));
    EXPECT_TRUE(integralNode.foldNegativeFactors());
    EXPECT_EQ(input(*integralNode.integral()->integrand), "x");
    EXPECT_EQ(input(*integralNode.integral()->lowerLimit->singleExpression()), "2a");
    EXPECT_EQ(input(*integralNode.integral()->upperLimit->singleExpression()), "5");
    EXPECT_FALSE(integralNode.foldNegativeFactors());
    EXPECT_FALSE(MIntegral().foldNegativeFactors());
}

// Two arguments evaluate at one value and three evaluate between two; the keyword form with "from"
// and "to" gives the second kind. One argument, four arguments, or "to" without "from" must not
// produce an evaluation node at all.
TEST(EvaluationNode, ParsesFunctionAndKeywordForms)
{
    const MExpression atValue("eval(x^2+1, 2)");
    ASSERT_EQ(atValue.kind, MExpression::Evaluation);
    ASSERT_TRUE(atValue.evaluation() && atValue.evaluation()->isComplete());
    EXPECT_EQ(atValue.evaluation()->kind(), MEvaluation::AtValue);
    EXPECT_TRUE(atValue.isWellFormed());

    MExpression between("eval(x^2, 0, 3)");
    ASSERT_TRUE(between.evaluation());
    EXPECT_EQ(between.evaluation()->kind(), MEvaluation::FromTo);
    ASSERT_TRUE(between.evaluation()->toList());

    const MExpression keyword("[eval [ x^2 ] from [0] to [3]]");
    ASSERT_EQ(keyword.kind, MExpression::Evaluation);
    ASSERT_TRUE(keyword.evaluation() && keyword.evaluation()->isComplete());
    EXPECT_EQ(keyword.evaluation()->kind(), MEvaluation::FromTo);
    // The expressions differ just in the upper value, 3 against 4, so this fails if the hash
    // leaves that value out.
    EXPECT_NE(MExpression::hash(keyword), MExpression::hash(MExpression("eval(x^2, 0, 4)")));

    // The node's writers are the object's, and both written forms read back to equal objects.
    CString input;
    between.toInputText(input);
    EXPECT_EQ(input, between.evaluation()->toInputText());
    const MExpression reread(input);
    ASSERT_TRUE(reread.evaluation() && reread.evaluation()->isComplete());
    EXPECT_TRUE(*reread.evaluation() == *between.evaluation());
    CString description;
    between.toDescriptionText(description, false, 0);
    EXPECT_EQ(description, between.evaluation()->toDescriptionText());
    EXPECT_TRUE(MExpression::isEqual(MExpression(description), between));
    EXPECT_EQ(between.text(0), between.evaluation()->text(0));

    // A copy owns its own object.
    MExpression copy(between);
    ASSERT_TRUE(copy.evaluation());
    EXPECT_NE(copy.evaluation(), between.evaluation());
    EXPECT_TRUE(MExpression::isEqual(copy, between));

    for (const char* bad : { "eval(x^2)", "eval(x, 1, 2, 3)", "[eval [x] to [3]]" }) {
        SCOPED_TRACE(bad);
        EXPECT_NE(MExpression(bad).kind, MExpression::Evaluation);
    }
}

// Draws the same evaluation through its node and directly, and expects equal box sizes. A node
// that added its own spacing would fail.
TEST(EvaluationNode, LayoutIsTheObjects)
{
    MExpression node("eval(x^2, 0, 3)");
    ASSERT_TRUE(node.evaluation());
    MDrawContext context;
    MIntPoint pen(0, 0);
    MLayoutBox nodeBox;
    // With the fourth flag set the pen stays at 0, unlike in the sample sheet, where all flags are
    // false and the pen advances. The object gets the same flag and a pen of its own, so neither
    // call can affect the other.
    node.draw(nodeBox, context, pen, defaultMathFont(), false, false, false, true, false);
    MIntPoint objectPen(0, 0);
    const MLayoutBox objectBox = node.evaluation()->draw(context, objectPen, defaultMathFont(), true);
    EXPECT_GT(nodeBox.width(), 0);
    EXPECT_EQ(nodeBox.width(), objectBox.width());
    EXPECT_EQ(nodeBox.height(), objectBox.height());
    EXPECT_EQ(pen.x, 0);
}

TEST(EvaluationNode, StoredFormGoldenBytes)
{
    MExpression node("eval(x^2, 2)");
    ASSERT_TRUE(node.evaluation());
    const QByteArray stored = zvtest::storeBytes(node);
    Bytes expected;
    nodeHeader(expected, MExpression::Evaluation, 850).i32(1).i32(1).i32(1);
    expected.raw(zvtest::storeBytes(*node.evaluation()->expression()));
    {
        // The list in an archive of its own, so its class record is the first one too.
        QByteArray list;
        CArchive ar(&list, CArchive::store);
        node.evaluation()->fromList()->Serialize(ar);
        ar.Close();
        expected.raw(list);
    }
    // For this one-value form a single 0 closes the data after the list.
    expected.i32(0);
    EXPECT_EQ(zvtest::toHex(stored), zvtest::toHex(expected));
    ASSERT_EQ(node.evaluation()->fromList()->count(), 1);

    MExpression back;
    zvtest::loadBytes(stored, back);
    ASSERT_EQ(back.kind, MExpression::Evaluation);
    ASSERT_TRUE(back.evaluation() && back.evaluation()->isComplete());
    EXPECT_TRUE(MExpression::isEqual(back, node));
    EXPECT_EQ(MExpression::hash(back), MExpression::hash(node));

    Bytes empty;
    nodeHeader(empty, MExpression::Evaluation, 850).i32(1).i32(0);
    MExpression incomplete;
    incomplete.setEvaluation(new MEvaluation());
    EXPECT_EQ(zvtest::toHex(zvtest::storeBytes(incomplete)), zvtest::toHex(empty));

    Bytes future;
    nodeHeader(future, MExpression::Evaluation, 850).i32(2);
    MExpression target;
    EXPECT_THROW(zvtest::loadBytes(future, target), MLoadingFutureVersionException);
    // The cut falls 10 bytes into the stored x^2, past the 36-byte header and the three 4-byte
    // values. Version and completeness are thus read normally, and it is the nested expression
    // that runs out of data and must throw.
    EXPECT_THROW(zvtest::loadBytes(stored.left(36 + 12 + 10), target), MArchiveException);
}

} // namespace embedded_objects_test
