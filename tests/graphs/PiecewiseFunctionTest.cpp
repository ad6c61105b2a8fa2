/*
 * Exercises a piecewise function from its text form to its picture. A text such as "piecewise [x]
 * if [x < 0]" is parsed into pairs of expression and condition, which are then written back as
 * description, LaTeX and AsciiMath, evaluated at points, tested for continuity and laid out as a
 * brace before a table. Later tests reach the same function through list markup and through a
 * figure's manual edit text, where the description text must be enough to rebuild it. Each test
 * builds its own objects, so the order of the tests does not matter.
 */
#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MPoint.h"
#include "core/drawing/TextMeasure.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "graphs/MMathList.h"
#include "graphs/MPiecewiseFunction.h"
#include "graphs/MVerticalList.h"
#include "math/objects/MBinaryRelation.h"
#include "math/tree/MExpression.h"
#include "math/objects/MMathObject.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace piecewise_function_test {

namespace {

// Around x = 0 the pieces give 1 and 2, so this function jumps there. In kJoint both x and x^2
// give 0 at that point, so its pieces meet.
const char* const kJump = "piecewise [1] if [x < 0], [2] if [x >= 0]";
const char* const kJoint = "piecewise [x] if [x < 0], [x^2] if [x >= 0]";

// Reads into the caller's object and returns its address, so nothing is allocated. A failed read
// is reported with its text and the test goes on, because gtest's ASSERT macros cannot be used in
// a function that returns a value.
MPiecewiseFunction* parsed(MPiecewiseFunction& f, const char* text)
{
    EXPECT_TRUE(f.parse(CString(text))) << text;
    return &f;
}

// Copies by length into a std::string, so that EXPECT_EQ compares characters and prints both texts
// when they differ.
std::string str(const CString& s)
{
    return std::string(s.data(), size_t(s.GetLength()));
}

} // namespace

TEST(PiecewiseFunction, ReadsEachInputForm)
{
    struct Case
    {
        const char* text;
        // Input texts of the pieces and the kind of each condition's only item.
        std::vector<const char*> pieces;
        // Runs parallel to pieces and must have the same length, since both are indexed by the
        // piece number. The cases expect 308 for a single inequality, 208 for x = 3 and 808 for a
        // double inequality or two joined by "or".
        std::vector<int> conditionKinds;
    };
    const Case cases[] = {
        { kJoint, { "x", "x^2" }, { 308, 308 } },
        { "piecewise function [x] if [x < 0]", { "x" }, { 308 } },
        // Outer brackets, long prefix, blanks inside the expression brackets.
        { "[piecewise function [ x ] if [x < 0]]", { "x" }, { 308 } },
        { "  PiEcEwIsE   [x+1]   if   [x = 3]  ", { "x+1" }, { 208 } },
        // The trailing group without "if" is ignored.
        { "piecewise [1] if [x < 0], [2] if [x > 0], [0] otherwise", { "1", "2" }, { 308, 308 } },
        // No group before "if": the expression is the group after the condition.
        { "piecewise if [x < 0] [x - 1]", { "x-1" }, { 308 } },
        { "piecewise [x] if [-2 < x <= 3], [0] if [x < -2 or x > 3]", { "x", "0" }, { 808, 808 } },
        // A piece that follows the previous condition directly is stepped over.
        { "piecewise [x] if [x < 0][x^2] if [x > 0]", { "x" }, { 308 } },
    };
    for (const Case& c : cases) {
        MPiecewiseFunction f;
        ASSERT_TRUE(f.parse(CString(c.text))) << c.text;
        // Has to stop the test on a mismatch: the loop below runs to pieceCount() and would index
        // past the end of the expected vectors.
        ASSERT_EQ(f.pieceCount(), int(c.pieces.size())) << c.text;
        for (int i = 0; i < f.pieceCount(); ++i) {
            // Compares expressions rather than texts, so blanks typed inside the brackets, as in
            // "[ x ]", make no difference.
            EXPECT_TRUE(MExpression::isEqual(f.pieceAt(i), MExpression(c.pieces[i]))) << c.text << " piece " << i;
            ASSERT_EQ(f.conditionAt(i).count(), 1) << c.text;
            EXPECT_EQ(f.conditionAt(i).itemAt(0)->type(), c.conditionKinds[i]) << c.text << " piece " << i;
        }
    }
}

TEST(PiecewiseFunction, RefusesTextWithoutAPiece)
{
    // Each text lacks something a piece needs: the leading word, the "if", a bracketed condition
    // or the expression. "piecewise if [x < 0]" fails because no group stands on either side of
    // the condition, while the same text followed by "[x - 1]" is accepted above.
    for (const char* text : { "", "piecewise", "piecewise [x]", "piecewise if [x < 0]", "piecewise [x], [x < 0]",
             "function [x] if [x < 0]", "[x] if [x < 0]", "piecewise [x] if x < 0" }) {
        MPiecewiseFunction f;
        // Gives the object two pieces first. On a fresh object the count of 0 checked below would
        // hold even if a failed read cleared nothing.
        ASSERT_TRUE(f.parse(CString(kJoint)));
        EXPECT_FALSE(f.parse(CString(text))) << text;
        // A failed read leaves nothing of what was there before.
        EXPECT_EQ(f.pieceCount(), 0) << text;
    }
}

TEST(PiecewiseFunction, DescriptionTextReadsBack)
{
    MPiecewiseFunction f;
    parsed(f, "piecewise [x] if [x < 0]");
    CString description;
    f.toDescriptionText(description);
    // The short input comes back in one fixed spelling, with outer brackets, the long prefix and
    // blanks around the expression, whatever form was typed.
    EXPECT_EQ(str(description), "[piecewise function [ x ] if [x < 0]]");

    MPiecewiseFunction two;
    // Covers <=, <>, = and an "or" of two conditions, so that a relation lost or changed in
    // writing shows up in the second description.
    parsed(two, "piecewise [x^2 - 1] if [x <= -1], [3] if [x <> 2], [x/2] if [x = 2], [0] if [5 < x <= 7 or x > 9]");
    two.toDescriptionText(description);
    MPiecewiseFunction back;
    ASSERT_TRUE(back.parse(description)) << str(description);
    ASSERT_EQ(back.pieceCount(), 4);
    CString again;
    back.toDescriptionText(again);
    // Writing, reading and writing again must settle on the same text. The conditions are compared
    // only through this text; the pieces are also compared as expressions below.
    EXPECT_EQ(str(again), str(description));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(MExpression::isEqual(back.pieceAt(i), two.pieceAt(i))) << i;
}

TEST(PiecewiseFunction, WritesLatexAndAsciiMath)
{
    MPiecewiseFunction f;
    parsed(f, kJoint);
    CString latex, ascii, other;
    EXPECT_TRUE(f.canWriteText(0));
    EXPECT_TRUE(f.canWriteText(1));
    EXPECT_TRUE(f.canWriteText(2));
    f.toText(latex, 0);
    f.toText(ascii, 1);
    EXPECT_EQ(str(latex), "\\begin{cases}x,&x\\lt0\\\\x^2,&x\\ge0\\end{cases}");
    // A bare comma would start a new cell in an AsciiMath matrix, so the visible comma after a
    // piece is written as text(,). The first row is therefore (xtext(,),xlt0), with two cells.
    EXPECT_EQ(str(ascii), "{(xtext(,),xlt0),(x^2text(,),x>=0):}");

    MPiecewiseFunction compound;
    parsed(compound, "piecewise [x] if [-2 < x <= 3], [0] if [x < -2 or x > 3]");
    compound.toText(latex, 0);
    // The blank in "\lt x" is needed, since "\ltx" would be read as another command; before a
    // digit, as in "\le3", the command ends by itself. The blanks around "or" sit inside \text
    // because math mode drops them.
    EXPECT_EQ(str(latex), "\\begin{cases}x,&-2\\lt x\\le3\\\\0,&x\\lt-2\\text{ or }x>3\\end{cases}");

    // A condition that is not math writes its words as text, so nothing typed is lost; an
    // empty function writes.
    MPiecewiseFunction unreadable;
    parsed(unreadable, "piecewise [7] if [x < 0], [8] if [[x < 0] or]");
    EXPECT_TRUE(unreadable.canWriteText(0));
    EXPECT_TRUE(unreadable.canWriteText(1));
    unreadable.toText(latex, 0);
    // The < splits the words into two \text runs with \lt between them, so the searched string
    // spans both runs and the sign.
    EXPECT_NE(str(latex).find("\\text{[[x }\\lt\\text{ 0] or]}"), std::string::npos) << str(latex);
    MPiecewiseFunction empty;
    EXPECT_TRUE(empty.canWriteText(0));
}

TEST(PiecewiseFunction, ValueAtTakesTheFirstPieceThatHolds)
{
    struct Case
    {
        const char* function;
        double at;
        // Empty when no condition holds at the point. For kJoint at 3, the test 3 < 0 fails and 3
        // >= 0 holds, giving 3^2 = 9. For (x^2 - 1)/(x - 1) at 3 the result is 8/2 = 4, while at 1
        // the condition x <> 1 already rules the piece out.
        std::optional<double> value;
    };
    const Case cases[] = {
        { kJoint, -2, -2 },
        { kJoint, 3, 9 },
        { kJoint, 0, 0 },
        { kJump, 0, 2 },
        { kJump, -0.5, 1 },
        { "piecewise [x^2] if [x = 2]", 2, 4 },
        { "piecewise [x^2] if [x = 2]", 3, std::nullopt },
        { "piecewise [(x^2 - 1)/(x - 1)] if [x <> 1]", 3, 4 },
        { "piecewise [(x^2 - 1)/(x - 1)] if [x <> 1]", 1, std::nullopt },
        // The value on the left of the relation.
        { "piecewise [x + 1] if [2 < x]", 5, 6 },
        { "piecewise [x + 1] if [2 < x]", 1, std::nullopt },
        { "piecewise [x] if [-2 < x <= 3]", 3, 3 },
        { "piecewise [x] if [-2 < x <= 3]", -2, std::nullopt },
        { "piecewise [x] if [x < -1 or x > 1]", 4, 4 },
        { "piecewise [x] if [x < -1 or x > 1]", 0, std::nullopt },
        // Overlapping conditions: the first piece wins.
        { "piecewise [10] if [x > 0], [20] if [x > 1]", 5, 10 },
        // Conditions of other kinds (an expression, unreadable math) are kept but never hold.
        { "piecewise [7] if [x]", -1, std::nullopt },
        { "piecewise [7] if [[x < 0] or]", -1, std::nullopt },
    };
    const MExpression x("x");
    for (const Case& c : cases) {
        MPiecewiseFunction f;
        parsed(f, c.function);
        MExpression out;
        const bool found = f.valueAt(MExpression(c.at), x, out);
        // Stops here on a mismatch because the expected value is dereferenced below, which is only
        // valid when it is present.
        ASSERT_EQ(found, c.value.has_value()) << c.function << " at " << c.at;
        if (!found)
            continue;
        double v = 0;
        // The result is an expression, so it is reduced to a number before comparing within the
        // tolerance.
        ASSERT_TRUE(out.evaluate(v, 0, 0)) << c.function;
        EXPECT_NEAR(v, *c.value, 1e-9) << c.function << " at " << c.at;
    }
}

TEST(PiecewiseFunction, ContinuityAtJointsAndJumps)
{
    struct Case
    {
        const char* function;
        double at;
        bool continuous;
    };
    // Continuity needs a value at the point and agreement on both sides. At 3 the piece x reaches
    // 3 and the constant 3 carries on from there. At -2 the strict bound leaves no value, and (x^2
    // - 1)/(x - 1) tends to 2 at x = 1 but has no value there.
    const Case cases[] = {
        { kJoint, 0, true },
        { kJoint, 2, true },
        { kJump, 0, false },
        { kJump, 3, true },
        { "piecewise [x] if [-2 < x <= 3], [3] if [x > 3]", 3, true },
        { "piecewise [x] if [-2 < x <= 3], [3] if [x > 3]", -2, false },
        // A single point: no value beside it.
        { "piecewise [x^2] if [x = 2]", 2, false },
        { "piecewise [(x^2 - 1)/(x - 1)] if [x <> 1]", 1, false },
    };
    const MExpression x("x");
    for (const Case& c : cases) {
        MPiecewiseFunction f;
        parsed(f, c.function);
        EXPECT_EQ(f.isContinuousAt(MExpression(c.at), x), c.continuous) << c.function << " at " << c.at;
    }
}

TEST(PiecewiseFunction, LaysOutABraceBeforeATableOfPieces)
{
    MPiecewiseFunction f;
    parsed(f, kJoint);
    MMathList out;
    // Old content shows that toMathList() replaces the list; if it appended, the count below would
    // not be 1.
    out = CString("replaced");
    f.toMathList(out);
    ASSERT_EQ(out.count(), 1);
    const MShape* shape = out.itemAt(0)->shape();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->verticalAlignment, 3);
    CString description;
    f.toDescriptionText(description);
    // The shape keeps the description as its manual edit text, the same kind of text from which a
    // figure rebuilds its LaTeX and AsciiMath.
    EXPECT_EQ(str(shape->manualEditText()), str(description));

    // From here the test walks inwards: shape, label, vertical list with the brace, its single
    // line, table shape, cell, cell label. Each ASSERT guards the pointer or index used by the
    // next step.
    ASSERT_EQ(shape->elements.GetCount(), 1);
    const auto* label = dynamic_cast<const MLabel*>(shape->elementAt(0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->anchor, MLabel::AnchorLeft | MLabel::AnchorBaseline);
    EXPECT_EQ(label->position, MPoint(0, 0));
    ASSERT_EQ(label->content().count(), 1);
    const MVerticalList* cases = label->content().itemAt(0)->verticalList();
    ASSERT_NE(cases, nullptr);
    EXPECT_EQ(cases->delimiterKind(), MVerticalList::BRACE_LEFT);
    ASSERT_EQ(cases->lineCount(), 1);
    ASSERT_EQ(cases->lineAt(0)->count(), 1);
    const MShape* table = cases->lineAt(0)->itemAt(0)->shape();
    ASSERT_NE(table, nullptr);
    // Two rows of two cells, no borders and so no description.
    EXPECT_EQ(table->elements.GetCount(), 4);
    EXPECT_TRUE(table->descriptionText.IsEmpty());
    const auto* firstCell = dynamic_cast<const MShape*>(table->elementAt(0));
    ASSERT_NE(firstCell, nullptr);
    const auto* firstLabel = dynamic_cast<const MLabel*>(firstCell->elementAt(0));
    ASSERT_NE(firstLabel, nullptr);
    // The comma is a text item of its own after the expression, so it shows in the cell without
    // becoming part of the math.
    ASSERT_EQ(firstLabel->content().count(), 2);
    EXPECT_EQ(firstLabel->content().itemAt(0)->type(), MMathObject::Expression);
    EXPECT_EQ(str(*firstLabel->content().itemAt(1)->text()), ",");
}

TEST(PiecewiseFunction, MarkupGroupBecomesTheLaidOutFunction)
{
    MMathList list;
    list.setText(CString("Let [piecewise [x] if [x < 0], [x^2] if [x >= 0]] be given."), 8640, nullptr);
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.itemAt(0)->type(), MMathObject::Text);
    ASSERT_EQ(list.itemAt(1)->type(), MMathObject::Shape);
    EXPECT_EQ(list.itemAt(2)->type(), MMathObject::Text);

    MPiecewiseFunction f;
    parsed(f, kJoint);
    CString latex;
    f.toText(latex, 0);
    // The shape made from markup must write the same LaTeX as a function parsed directly from the
    // same pieces.
    EXPECT_EQ(str(list.itemAt(1)->shape()->text(0)), str(latex));

    // The list reads back through its description text.
    ASSERT_TRUE(list.canEditAsText(1));
    const CString description = list.toDescriptionText();
    // The typed x^2 is described as "(x) ^ 2", so the description differs from the input. What
    // must hold is that reading it gives the same description again, which is checked next.
    EXPECT_EQ(str(description), "Let [piecewise function [ x ] if [x < 0], [ (x) ^ 2 ] if [x >= 0]] be given.");
    MMathList back;
    back.setText(description, 8640, nullptr);
    EXPECT_EQ(str(back.toDescriptionText()), str(description));

    // A group that only begins with the word goes on to the other readers.
    for (const char* markup : { "[Piecewise]", "[piecewise [x]]" }) {
        // Neither markup has an "if", so no function can be read from it. The group must still
        // give one item, just not a shape.
        MMathList other;
        other.setText(CString(markup), 8640, nullptr);
        ASSERT_EQ(other.count(), 1) << markup;
        EXPECT_NE(other.itemAt(0)->type(), MMathObject::Shape) << markup;
    }
}

TEST(PiecewiseFunction, FigureTextFormRebuildsTheFunction)
{
    struct Case
    {
        const char* manualEdit;
        const char* latex;
        const char* ascii;
    };
    const Case cases[] = {
        { "[piecewise function [ x ] if [x < 0]]", "\\begin{cases}x,&x\\lt0\\end{cases}", "{(xtext(,),xlt0):}" },
        { "[Piecewise [1] if [x = 2], [0] if [x <> 2]]", "\\begin{cases}1,&x=2\\\\0,&x\\ne2\\end{cases}",
            "{(1text(,),x=2),(0text(,),x!=2):}" },
        // Not a function: no text form. A condition without math text: its words as text.
        { "[piecewise [x]]", "", "" },
        { "[piecewise [7] if [[x < 0] or]]", "\\begin{cases}7,&\\text{[[x }\\lt\\text{ 0] or]}\\end{cases}",
            "{(7text(,),text([[x &lt; 0] or])):}" },
    };
    for (const Case& c : cases) {
        MShape shape;
        // Only the text is set, with no elements laid out, so both written forms have to come from
        // parsing it again.
        shape.setManualEdit(CString(c.manualEdit));
        EXPECT_EQ(str(shape.text(0)), c.latex) << c.manualEdit;
        EXPECT_EQ(str(shape.text(1)), c.ascii) << c.manualEdit;
        // An empty expected LaTeX marks a text that is not a function, and then the figure must
        // also report that it cannot write notation 2.
        EXPECT_EQ(shape.canWriteText(2), *c.latex != '\0') << c.manualEdit;
    }
}

TEST(PiecewiseFunction, DeeplyNestedConditionsAreCapped)
{
    std::string text = "[x < 0]";
    // Each pass wraps the previous text as the condition of a new outer function, so the nesting
    // ends up 400 levels deep. Reading must return instead of using up the stack; the level at
    // which nested reading stops is not fixed by this test.
    for (int i = 0; i < 400; ++i)
        text = "[piecewise [x] if " + text + "]";
    MPiecewiseFunction f;
    ASSERT_TRUE(f.parse(CString(text.c_str())));
    ASSERT_EQ(f.pieceCount(), 1);
    // The outer levels still read as piecewise functions.
    EXPECT_EQ(f.conditionAt(0).itemAt(0)->type(), MMathObject::Shape);
}

// Draws words around a laid-out piecewise function into the build folder.
TEST(PiecewiseFunction, DrawsTheLaidOutFunctionInALine)
{
    MMathList list;
    list.setText(CString("The function [piecewise [x + 1] if [x < -1], [x^2/2] if [-1 <= x < 4], [3] if [x = 4]]"
                         " for every real [x]."),
        8640, nullptr);
    // The items are the opening words, the function, " for every real ", the expression x and the
    // final period.
    ASSERT_EQ(list.count(), 5);
    ASSERT_EQ(list.itemAt(1)->type(), MMathObject::Shape);

    const MLayoutBox box = list.measure();
    const int margin = 240;
    const double scale = 2;
    const QImage image = zvtest::drawOnSheet(list, box, margin, scale);
    // The margin comes to 240 * 2 / 15 = 32 pixels. With 4 pixels of slack, ink must stay at least
    // 28 pixels from the top and bottom edges, so a brace or fraction taller than the measured box
    // fails the check.
    int top = 0, bottom = 0, left = 0, right = 0;
    imageInkMargins(image, top, bottom, left, right, 0xFFFFFFFFu);
    // Nothing is drawn outside the measured box.
    EXPECT_GE(top, margin * scale / 15 - 4);
    EXPECT_GE(bottom, margin * scale / 15 - 4);
    EXPECT_TRUE(zvtest::saveSheet(image, QStringLiteral("piecewise-function.png")));
}

} // namespace piecewise_function_test
