/*
 * Exercises MMathObject, a holder for one item of content, such as text, an expression, a
 * relation, a tuple, a figure, a vertical list or a graph, together with size, colour, weight,
 * italic and underline. The type code selects the payload that the methods work on, so the tests
 * build items by constructor, parse or loading and check text output, layout, comparison and
 * storage. Comparing expressions can leave an expanded form in the holder, which is then copied
 * and stored with it; some tests compare first just to bring that about. Golden records are
 * assembled field by field.
 */
#include "math/objects/MMathObject.h"

#include "core/model/CArchive.h"
#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MLayoutBox.h"
#include "core/model/MException.h"
#include "core/drawing/MathFonts.h"
#include "core/drawing/TextMeasure.h"
#include "core/util/TextPredicates.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MGraphFeature.h"
#include "graphs/MGraph.h"
#include "graphs/MMathList.h"
#include "graphs/MVerticalList.h"
#include "math/objects/MBinaryRelation.h"
#include "math/tree/MExpression.h"
#include "math/objects/MFancyText.h"
#include "math/objects/MOrderedPair.h"
#include "math/printing/MathText.h"
#include "tests/core/RecordingPaintSink.h"
#include "tests/math/ArchiveHelpers.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <utility>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace mmath_object_test {

namespace {

MMathObject parsed(const char* text)
{
    MMathObject o;
    o.parse(CString(text));
    return o;
}

MExpression e(const char* text)
{
    return MExpression(text);
}

template <class T> QByteArray bytesOf(const T& value)
{
    return zvtest::storeBytes(value);
}

// Calls Serialize directly, which gives the body alone with no class record in front, as it lies
// inside a holder's record. The bytes are read after Close, once the archive has handed over what
// it holds.
QByteArray objectBytes(CObject& object)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    object.Serialize(ar);
    ar.Close();
    return bytes;
}

// The style fields of the newest record: size, colour, weight, italic, underline.
zvtest::Bytes& defaultStyle(zvtest::Bytes& b)
{
    // Appends to the record it is given and returns that same object, so after
    // defaultStyle(withForm) the variable itself is complete and can be loaded from.
    return b.i32(0).i32(0).i32(400).i32(0).i32(0);
}

} // namespace

TEST(MMathObject, EqualityCopiesAndTexts)
{
    EXPECT_FALSE(MMathObject() == MMathObject());
    EXPECT_TRUE(MMathObject("ab") == MMathObject(CString("ab")));
    EXPECT_FALSE(MMathObject("ab") == MMathObject("aB"));
    EXPECT_FALSE(MMathObject("1") == MMathObject(e("1")));

    MMathObject a("x[1]");
    // The setter drops the sign, so -300 reads back as 300. Loading keeps it, as
    // StoredSizesPastTheLargestAreHeldThere shows.
    a.setTextSize(-300);
    EXPECT_EQ(a.textSize(), 300);
    MMathObject b;
    b = a;
    EXPECT_EQ(b, a);
    EXPECT_EQ(b.textSize(), 300);
    EXPECT_STREQ(b.toDescriptionText().data(), "x\\[1]");
    EXPECT_STREQ(b.toInputText().data(), "x[1]");
    // An empty holder answers with fixed messages instead of empty strings, and hashes to the
    // fixed value 99.
    EXPECT_STREQ(MMathObject().toInputText().data(), "ILLEGAL MMATHOBJECT (55.3)");
    EXPECT_STREQ(MMathObject().toDescriptionText().data(), "Internal error 76.");
    EXPECT_STREQ(MMathObject().delimitedText(0).data(), "Internal error 76.");
    EXPECT_EQ(MMathObject().hash(), 99u);
    b.clear();
    EXPECT_EQ(b.type(), MMathObject::Empty);
    EXPECT_EQ(b.textSize(), 0);
    EXPECT_EQ(b.payload(), nullptr);
}

TEST(MMathObject, ExpressionsCompareInCanonicalFormKeptWithTheHolder)
{
    // The trees differ, so the comparison has to work on an expanded form, in which 2(x+1) becomes
    // 2x+2. The form stays in the holder even though that is const, which is why comparisonForm is
    // null before the first comparison and set after it.
    const MMathObject a(e("2(x+1)"));
    const MMathObject b(e("2x+2"));
    EXPECT_EQ(a.comparisonForm(), nullptr);
    EXPECT_EQ(a, b);
    ASSERT_NE(a.comparisonForm(), nullptr);
    EXPECT_NE(a, MMathObject(e("2x+1")));

    // The form travels with copies.
    const MMathObject copy(a);
    ASSERT_NE(copy.comparisonForm(), nullptr);
    EXPECT_TRUE(MExpression::isIdentical(*copy.comparisonForm(), *a.comparisonForm()));
    EXPECT_EQ(a.hash(), MExpression::hash(*a.expression()));

    // Identical trees are equal without either form: the items of two figures of one line
    // neither expand nor carry a form into the file.
    MMathObject tick(e("-3"));
    MMathObject sameTick(e("-3"));
    const QByteArray before = zvtest::serializedBytes(tick);
    EXPECT_EQ(tick, sameTick);
    EXPECT_EQ(tick.comparisonForm(), nullptr);
    EXPECT_EQ(sameTick.comparisonForm(), nullptr);
    EXPECT_EQ(zvtest::serializedBytes(tick), before);
    EXPECT_NE(tick, MMathObject(e("3")));
}

// A list of answer choices that has been compared holds its items' expanded forms when it is
// stored: the file must open again, the items keep the forms, and storing the reopened list
// gives the same bytes.
TEST(MMathObject, ComparedListStoresItsFormsAndReadsBack)
{
    const char* items[] = { "2(x+1)", "-3/4", "x_1", "1/(x+sqrt(2))", "eval(x^2, 0, 4)" };
    for (const char* item : items) {
        SCOPED_TRACE(item);
        MMathList choices;
        // The same first item goes into both lists, so that the comparison gets past it and
        // reaches the expressions.
        choices.append(MMathObject("d = "));
        choices.append(MMathObject(e(item)));
        MMathList other;
        other.append(MMathObject("d = "));
        other.append(MMathObject(e("y+7")));
        // Done for its side effect: comparing is what fills in the form that the record below then
        // contains.
        EXPECT_FALSE(choices.isEqual(other));
        ASSERT_NE(choices.itemAt(1)->comparisonForm(), nullptr);

        const QByteArray bytes = zvtest::serializedBytes(choices);
        MMathList back;
        ASSERT_NO_THROW(zvtest::loadSerialized(bytes, back));
        ASSERT_EQ(back.count(), 2);
        ASSERT_NE(back.itemAt(1)->comparisonForm(), nullptr);
        EXPECT_TRUE(MExpression::isIdentical(*back.itemAt(1)->comparisonForm(), *choices.itemAt(1)->comparisonForm()));
        // Stored before the reopened list is compared with anything, so the bytes depend on what
        // loading restored and not on a form computed afresh.
        EXPECT_EQ(zvtest::serializedBytes(back), bytes);
        EXPECT_TRUE(back.isEqual(choices));
        EXPECT_FALSE(back.isEqual(other));
    }
}

TEST(MMathObject, ParseClassifiesTypedText)
{
    // Outer square brackets are optional around a relation. Two entries make a pair, with or
    // without parentheses, and three a longer tuple. A tuple within a tuple isn't read and falls
    // back to formatted text, like ordinary words, while an empty string and a lone bracket stay
    // plain Text.
    const struct
    {
        const char* text;
        qint32 type;
    } cases[] = {
        { "", MMathObject::Text },
        { "[", MMathObject::Text },
        { "[x+1]", MMathObject::Expression },
        { "y ~= 6.2", MMathObject::Approximation },
        { "6.2 =~ y", MMathObject::Approximation },
        { "x <> x + 1", MMathObject::Inequality },
        { "2x <= 5", MMathObject::Inequality },
        { "[2x = 4]", MMathObject::Equation },
        { "(1, 2)", MMathObject::OrderedPair },
        { "1, x+2", MMathObject::OrderedPair },
        { "(1, 2, 3)", MMathObject::OrderedNTuple },
        { "(1, (2, 3))", MMathObject::FancyText },
        { "What is the area?", MMathObject::FancyText },
        { "3 < x < 5", MMathObject::CompoundInequality },
        { "[x < -2 or x > 3]", MMathObject::CompoundInequality },
    };
    for (const auto& c : cases)
        EXPECT_EQ(parsed(c.text).type(), c.type) << '"' << c.text << '"';

    EXPECT_STREQ(parsed("").text()->data(), "");
    EXPECT_STREQ(parsed("[").text()->data(), "[");
    EXPECT_TRUE(MExpression::isEqual(*parsed("[x+1]").expression(), e("x+1")));

    const MMathObject approx = parsed("y ~= 6.2");
    EXPECT_TRUE(MExpression::isEqual(approx.approximation()->left, e("y")));
    EXPECT_TRUE(MExpression::isEqual(approx.approximation()->right, e("6.2")));

    const MMathObject notEqual = parsed("x <> x + 1");
    EXPECT_EQ(notEqual.inequality()->relation(), MInequality::NotEqual);
    EXPECT_TRUE(MExpression::isEqual(notEqual.inequality()->right, e("x+1")));

    EXPECT_EQ(*parsed("(1, 2)").orderedPair(), MOrderedPair(e("1"), e("2")));
    EXPECT_EQ(*parsed("(1, 2, 3)").orderedNTuple(), MOrderedNTuple(e("1"), e("2"), e("3")));

    // Unreadable text keeps every byte, brackets included, in the unparsed style.
    for (const char* text : { "What is the area?", "[What is the area?]" }) {
        const MMathObject words = parsed(text);
        ASSERT_EQ(words.type(), MMathObject::FancyText) << text;
        EXPECT_STREQ(words.fancyText()->text.data(), text);
        EXPECT_TRUE(words.fancyText()->isUnparsedStyle());
        EXPECT_TRUE(words.hasDescriptionText());
        EXPECT_TRUE(words.hasText(CString(text), 1));
    }

    // Parsing replaces the payload and the style.
    MMathObject reused("old");
    // Sets a weight that parse has to reset: the default is 400, and a 700 left over would make
    // the new expression bold.
    reused.setWeight(700);
    reused.parse(CString("x+1"));
    EXPECT_EQ(reused.type(), MMathObject::Expression);
    EXPECT_EQ(reused.text(), nullptr);
    EXPECT_EQ(reused.weight(), 400);
}

TEST(MMathObject, ParseTupleRefusesUnbalancedOrMalformedEntries)
{
    // Each text breaks a rule: parentheses that close before they open, a closing one too many
    // with or without an opening one, an unclosed square bracket, an entry that doesn't parse, and
    // no comma at all. On refusal the holder keeps its type, so a caller can go on to try another
    // reading.
    for (const char* text : { "1)(,2", "1,2)", "[1,2", "(1,2))", "1,x?", "12" }) {
        MMathObject o("kept");
        EXPECT_FALSE(o.parseTuple(CString(text))) << text;
        EXPECT_EQ(o.type(), MMathObject::Text) << text;
    }
    MMathObject o;
    ASSERT_TRUE(o.parseTuple(CString("(x,y,2,4)")));
    EXPECT_EQ(o.orderedNTuple()->count(), 4);
    // A parenthesis that is never closed still opens the tuple.
    ASSERT_TRUE(o.parseTuple(CString("(1,2")));
    EXPECT_EQ(*o.orderedPair(), MOrderedPair(e("1"), e("2")));
}

TEST(MMathObject, GraphableFunctions)
{
    // Kind 1 marks a function of x and kind 0 a function of y. A constant counts as kind 1, so 7
    // and Y = 3 both give it, and the letter's case doesn't matter. An equation needs x or y alone
    // on one side: y = y + x fails since y also occurs on the other. The last column is empty on
    // success.
    const struct
    {
        const char* text;
        bool ok;
        const char* function;
        int kind;
        const char* error;
    } cases[] = {
        { "2x+1", true, "2x+1", 1, "" },
        { "y^2+1", true, "y^2+1", 0, "" },
        { "7", true, "7", 1, "" },
        { "x+y", false, "", 0, "Too many variables" },
        { "y = 2x+1", true, "2x+1", 1, "" },
        { "x^2 = y", true, "x^2", 1, "" },
        { "Y = 3", true, "3", 1, "" },
        { "x = y^2", true, "y^2", 0, "" },
        { "y = y + x", false, "", 0, "Isolate x or y on one side" },
        { "x + y = 3", false, "", 0, "Isolate x or y on one side" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        MExpression out;
        // Starts at a value neither kind uses, so a successful call that leaves it unset is
        // caught.
        int kind = -1;
        CString error;
        ASSERT_EQ(parsed(c.text).toGraphableFunction(out, kind, &error), c.ok);
        EXPECT_STREQ(error.data(), c.error);
        if (c.ok) {
            EXPECT_TRUE(MExpression::isEqual(out, e(c.function)));
            EXPECT_EQ(kind, c.kind);
        }
    }
    MExpression out;
    int kind = 0;
    // Text that was never parsed isn't looked into, even though it spells an equation. A null
    // error pointer is accepted.
    EXPECT_FALSE(MMathObject("y = x").toGraphableFunction(out, kind, nullptr));
}

TEST(MMathObject, TextFormsFollowTheStyle)
{
    MMathObject pair(MOrderedPair(e("1"), e("2")));
    EXPECT_STREQ(pair.text(0).data(), "(1,2)");
    EXPECT_STREQ(pair.delimitedText(2).data(), "`(1,2)`");
    // An explicit 240 counts as the standard size, so the bare math text is still available.
    pair.setTextSize(240);
    EXPECT_STREQ(pair.text(1).data(), "(1,2)");
    // At 300 the bare math can't express the size and text() is empty. delimitedText puts the math
    // in a span instead, with the size in points: 300 / 20 = 15pt.
    pair.setTextSize(300);
    EXPECT_STREQ(pair.text(0).data(), "");
    EXPECT_STREQ(pair.delimitedText(0).data(), "<span style=\"font-size:15pt\">\\((1,2)\\)</span>");

    MMathObject bold(e("x+1"));
    // Weight on math closes notation 1, while notation 2 changes to LaTeX delimiters inside a bold
    // span. Adding italic leaves no form for math in notation 0. Words take colour and underline,
    // as the span around them can carry those.
    bold.setWeight(700);
    EXPECT_FALSE(bold.canWriteText(1));
    EXPECT_STREQ(bold.delimitedText(1).data(), "");
    EXPECT_STREQ(bold.delimitedText(2).data(), "<span style=\"font-weight:bold\">\\(x+1\\)</span>");
    bold.setItalic(1);
    EXPECT_STREQ(bold.delimitedText(0).data(), "");

    MMathObject words("a < b & c");
    words.setTextColor(255);
    words.setUnderline(1);
    EXPECT_TRUE(words.canWriteText(0));
    EXPECT_STREQ(words.delimitedText(0).data(),
        ("<span style=\"color:red;text-decoration:underline\">" + escapeMathHtml(CString("a < b & c")) + "</span>")
            .data());

    // Typed text that is no math, and plain words, are written as words: an export never
    // drops what a teacher typed.
    // A derivative typed without its variable draws as no expression: it is kept as typed.
    for (const char* typed : { "leibniz(1,f)", "x+leibniz(1,f)" }) {
        MMathObject read;
        read.parse(CString(typed));
        EXPECT_STREQ(read.text(0).data(), wrapMathText(0, CString(typed)).data()) << typed;
        EXPECT_STREQ(read.text(1).data(), wrapMathText(1, CString(typed)).data()) << typed;
        EXPECT_FALSE(read.delimitedText(2).IsEmpty()) << typed;
    }
    // Each text is taken both parsed and as plain Text, and both have to give the same wrapped
    // words. A reading that became an expression is skipped, since it isn't held as words.
    for (const char* typed : { "leibniz(1,f)", "x+leibniz(1,f)", "xcos(x)", "3.5%", "What is the area?" }) {
        MMathObject read;
        read.parse(CString(typed));
        MMathObject plain(typed);
        for (const MMathObject* item : { &read, &plain }) {
            if (item->type() == MMathObject::Expression)
                continue;
            EXPECT_TRUE(item->canWriteText(0) && item->canWriteText(1)) << typed;
            EXPECT_STREQ(item->text(0).data(), wrapMathText(0, CString(typed)).data()) << typed;
            EXPECT_STREQ(item->text(1).data(), wrapMathText(1, CString(typed)).data()) << typed;
            EXPECT_EQ(item->text(0).Left(5), CString("\\text")) << typed;
            EXPECT_EQ(item->text(1).Left(5), CString("text(")) << typed;
        }
    }
    EXPECT_EQ(parsed("What is the area?").type(), MMathObject::FancyText);

    MMathObject tuple(MOrderedNTuple(e("1"), e("x"), e("3")));
    EXPECT_STREQ(tuple.toInputText().data(), "(1, x, 3)");
    EXPECT_STREQ(tuple.toDescriptionText().data(), "[(1, x, 3)]");
    EXPECT_EQ(tuple.subItems().size(), 3);
    EXPECT_EQ(tuple.hash(), tuple.orderedNTuple()->hash());
    EXPECT_STREQ(MMathObject(e("x/2")).toDescriptionText().data(), "[ x / 2 ]");
    EXPECT_EQ(MMathObject("abc").hash(), simpleStringHash(CString("abc")));
}

TEST(MMathObject, LayoutAppliesTheStyleAndRestoresTheContext)
{
    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    RecordingPaintSink sink;
    context.setPaintSink(&sink);

    MMathObject plain("Area");
    MMathObject big("Area");
    big.setTextSize(480);
    MLayoutBox plainBox, bigBox;
    plain.measure(&plainBox, &context);
    // Measuring works with a null context, and the size still applies: 480 against the standard
    // 240 has to give a larger box.
    big.measure(&bigBox, nullptr);
    EXPECT_GT(bigBox.width(), plainBox.width());
    EXPECT_GT(bigBox.height(), plainBox.height());
    MIntPoint q(0, 0);
    EXPECT_EQ(plainBox, layoutText(context, defaultMathFont(), QStringLiteral("Area"), q, true));

    MMathObject red("Area");
    red.setTextColor(255);
    red.setWeight(700);
    // The pen starts away from zero, so its end position shows an advance by the width, not an
    // assignment of it.
    MIntPoint pen(100, 0);
    MLayoutBox drawn;
    red.layout(&drawn, &context, &pen, 0);
    EXPECT_EQ(pen.x, 100 + drawn.width());
    ASSERT_FALSE(sink.calls.empty());
    EXPECT_EQ(sink.calls.back().pen.color(), QColor(255, 0, 0));
    EXPECT_EQ(sink.calls.back().font.weight(), QFont::Bold);
    // The holder's colour applies while it draws; afterwards the context's own pen has to be back,
    // or the next item would be painted red.
    EXPECT_EQ(context.pen().color(), QColor(Qt::black));

    // A pair in the holder draws as the pair itself does.
    MMathObject pairItem(MOrderedPair(e("1/2"), e("3")));
    MOrderedPair pair(e("1/2"), e("3"));
    MLayoutBox itemBox;
    pairItem.measure(&itemBox, &context);
    EXPECT_EQ(itemBox, pair.measure());

    MLayoutBox empty(5, 5, 5);
    MMathObject().measure(&empty, nullptr);
    EXPECT_EQ(empty, MLayoutBox(0, 0, 0));
}

TEST(MMathObject, SplitToWidthBreaksTextAtWords)
{
    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    MIntPoint origin(0, 0);
    // Widths are given as multiples of a measured word, which keeps the test independent of the
    // installed font.
    const int longWord = layoutText(context, defaultMathFont(), QStringLiteral("Extraordinary"), origin, true).width();

    MMathObject* first = nullptr;
    MMathObject* rest = nullptr;
    const MMathObject words("Extraordinary words here");
    // Half a word's width holds nothing. With a last argument of 0 the split is refused and both
    // pointers stay null; with 1 the first word is taken although it is too wide, which lets a
    // caller that fills lines make progress.
    EXPECT_FALSE(words.splitToWidth(longWord / 2, first, rest, 0));
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(rest, nullptr);

    ASSERT_TRUE(words.splitToWidth(longWord / 2, first, rest, 1));
    // The pieces are heap objects that belong to the caller. A later call overwrites first and
    // rest, so the results are handed to the smart pointers before the next one.
    std::unique_ptr<MMathObject> a(first), b(rest);
    EXPECT_STREQ(a->text()->data(), "Extraordinary");
    ASSERT_TRUE(b);
    EXPECT_STREQ(b->text()->data(), "words here");

    // One and a half times the long word leaves room for the short second word but not for the
    // third. The blank at the break belongs to neither piece.
    ASSERT_TRUE(words.splitToWidth(longWord * 3 / 2, first, rest, 0));
    a.reset(first);
    b.reset(rest);
    EXPECT_STREQ(a->text()->data(), "Extraordinary words");
    EXPECT_STREQ(b->text()->data(), "here");

    ASSERT_TRUE(words.splitToWidth(longWord * 10, first, rest, 0));
    a.reset(first);
    EXPECT_EQ(rest, nullptr);
    EXPECT_EQ(*a, words);

    const MMathObject styled(MFancyText::makeUnparsed(CString("Extraordinary words")));
    // At 5/4 of the long word the second one no longer fits. Both pieces keep the type and style
    // of the run they came from.
    ASSERT_TRUE(styled.splitToWidth(longWord * 5 / 4, first, rest, 0));
    a.reset(first);
    b.reset(rest);
    ASSERT_EQ(a->type(), MMathObject::FancyText);
    EXPECT_STREQ(a->fancyText()->text.data(), "Extraordinary");
    EXPECT_TRUE(b->fancyText()->isUnparsedStyle());

    EXPECT_FALSE(MMathObject(e("x+1")).splitToWidth(10, first, rest, 1));
}

TEST(MMathObject, AddLinesCutsTextAtNewlines)
{
    MMathList list;
    // Each newline becomes an item of its own: a, newline, newline, b makes four, and the empty
    // line between the two newlines adds nothing.
    MMathObject("a\n\nb").addLinesToList(list);
    ASSERT_EQ(list.count(), 4);
    const char* expected[] = { "a", "\n", "\n", "b" };
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(list.itemAt(i)->text()->data(), expected[i]) << i;

    MMathList styled;
    // The pieces stay formatted text while the newlines become plain Text. The closing newline is
    // followed by no empty piece, so one, newline, two, newline makes four items.
    MMathObject(MFancyText::makeUnparsed(CString("one\ntwo\n"))).addLinesToList(styled);
    ASSERT_EQ(styled.count(), 4);
    EXPECT_EQ(styled.itemAt(0)->type(), MMathObject::FancyText);
    EXPECT_EQ(styled.itemAt(1)->type(), MMathObject::Text);
    EXPECT_STREQ(styled.itemAt(2)->fancyText()->text.data(), "two");
    EXPECT_TRUE(styled.itemAt(2)->fancyText()->isUnparsedStyle());
    EXPECT_STREQ(styled.itemAt(3)->text()->data(), "\n");

    MMathList whole;
    MMathObject(e("x")).addLinesToList(whole);
    ASSERT_EQ(whole.count(), 1);
    EXPECT_EQ(whole.itemAt(0)->type(), MMathObject::Expression);
}

TEST(MMathObject, QueriesDispatchOnThePayload)
{
    const MMathObject power(e("x^2"));
    EXPECT_TRUE(power.containsKind(MExpression::Power));
    EXPECT_TRUE(power.hasMathContent());
    EXPECT_FALSE(MMathObject("x^2").containsKind(MExpression::Power));
    EXPECT_FALSE(MMathObject("x^2").hasMathContent());

    MExpression broken(e("1"));
    broken.clear();
    EXPECT_TRUE(MMathObject(broken).isInvalid());
    EXPECT_TRUE(MMathObject(MOrderedPair(e("1"), broken)).isInvalid());
    EXPECT_FALSE(MMathObject(MOrderedPair(e("1"), e("2"))).isInvalid());

    double m = 0;
    EXPECT_TRUE(MMathObject(MEquation(e("x"), e("-12"))).largestMagnitude(m));
    EXPECT_DOUBLE_EQ(m, 12);
    EXPECT_FALSE(MMathObject("12").largestMagnitude(m));

    // With 0 the case is ignored, with 1 it has to match. An expression is not searched, so x
    // isn't found in it.
    EXPECT_TRUE(MMathObject("Area").hasText(CString("AREA"), 0));
    EXPECT_FALSE(MMathObject("Area").hasText(CString("AREA"), 1));
    EXPECT_FALSE(MMathObject(e("x")).hasText(CString("x"), 0));
    EXPECT_FALSE(MMathObject(MFancyText(CString("Hi"), 1, 12, CString("Arial"), 0)).hasDescriptionText());

    MMathObject styled(MFancyText(CString("Hi"), 1, 12, CString("Arial"), 0));
    styled.colorRed();
    EXPECT_EQ(styled.fancyText()->textColor, 255);
}

TEST(MMathObject, StoredForms)
{
    MMathObject text("hi");
    text.setTextSize(280);
    // Version 3, the type code 508 for Text, the text with its one-byte length, then size, colour,
    // weight, italic and underline.
    const QByteArray expected = zvtest::Bytes().i32(3).i32(508).u8(2).raw("hi").i32(280).i32(0).i32(400).i32(0).i32(0);
    EXPECT_EQ(zvtest::toHex(zvtest::serializedBytes(text)), zvtest::toHex(expected));

    MMathObject back;
    zvtest::loadSerialized(expected, back);
    EXPECT_EQ(back, text);
    EXPECT_EQ(back.textSize(), 280);

    // Each payload kind: its own record between the type and the style.
    MMathObject expression(e("x+1"));
    zvtest::Bytes exprRecord;
    // An expression is followed by a flag: 0 when no expanded form is held, 1 with the form's
    // record behind it.
    exprRecord.i32(3).i32(108).raw(bytesOf(e("x+1"))).i32(0);
    EXPECT_EQ(zvtest::toHex(zvtest::serializedBytes(expression)), zvtest::toHex(defaultStyle(exprRecord)));

    // 1+x is ordered differently from x+1, so this comparison leaves a form behind, and the same
    // holder now stores a longer record.
    EXPECT_EQ(expression, MMathObject(e("1+x")));
    ASSERT_NE(expression.comparisonForm(), nullptr);
    zvtest::Bytes withForm;
    withForm.i32(3).i32(108).raw(bytesOf(e("x+1"))).i32(1).raw(bytesOf(*expression.comparisonForm()));
    EXPECT_EQ(zvtest::toHex(zvtest::serializedBytes(expression)), zvtest::toHex(defaultStyle(withForm)));
    MMathObject loadedExpression;
    zvtest::loadSerialized(withForm, loadedExpression);
    ASSERT_NE(loadedExpression.comparisonForm(), nullptr);
    EXPECT_EQ(loadedExpression, expression);

    MOrderedPair pair(e("1"), e("-2"));
    MOrderedNTuple tuple(e("1"), e("2"), e("3"));
    MFancyText fancy(CString("Hi"), MFancyText::Bold, 14, CString("Arial"), 255);
    const MEquation equation(e("y"), e("2x"));
    const MApproximation approximation(e("y"), e("6.2"));
    const MInequality inequality(e("x"), MInequality::NotEqual, e("3"));
    struct Case
    {
        MMathObject object;
        qint32 type;
        QByteArray payload;
    };
    const Case cases[] = {
        { MMathObject(pair), 908, objectBytes(pair) },
        { MMathObject(tuple), 1308, objectBytes(tuple) },
        { MMathObject(fancy), 1108, objectBytes(fancy) },
        { MMathObject(equation), 208, bytesOf(equation) },
        { MMathObject(approximation), 1408, bytesOf(approximation) },
        { MMathObject(inequality), 308, bytesOf(inequality) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        zvtest::Bytes golden;
        golden.i32(3).i32(c.type).raw(c.payload).i32(300).i32(255).i32(700).i32(1).i32(0);
        MMathObject styled(c.object);
        styled.setTextSize(300);
        styled.setTextColor(255);
        styled.setWeight(700);
        styled.setItalic(1);
        EXPECT_EQ(zvtest::toHex(zvtest::serializedBytes(styled)), zvtest::toHex(golden));
        MMathObject loaded;
        zvtest::loadSerialized(golden, loaded);
        EXPECT_EQ(loaded.type(), c.type);
        // c.object has the default style, so the match shows that equality looks at the content
        // and leaves the style out.
        EXPECT_EQ(loaded, c.object);
        EXPECT_EQ(loaded.weight(), 700);
        EXPECT_EQ(loaded.italic(), 1);
    }

    // Older schemas end early and keep the defaults of what they lack.
    MMathObject old;
    // Set beforehand to show that loading a record with no size resets it to 0 rather than keeping
    // 500. Version 1 stops after the payload, version 2 adds size and colour, and version 3 adds
    // weight, italic and underline.
    old.setTextSize(500);
    zvtest::loadSerialized(zvtest::Bytes().i32(1).i32(508).u8(1).raw("a"), old);
    EXPECT_STREQ(old.text()->data(), "a");
    EXPECT_EQ(old.textSize(), 0);
    EXPECT_EQ(old.textColor(), 0);
    EXPECT_EQ(old.weight(), 400);
    MMathObject two;
    zvtest::loadSerialized(zvtest::Bytes().i32(2).i32(908).raw(objectBytes(pair)).i32(300).i32(255), two);
    EXPECT_EQ(*two.orderedPair(), pair);
    EXPECT_EQ(two.textSize(), 300);
    EXPECT_EQ(two.weight(), 400);
    EXPECT_EQ(two.underline(), 0);

    MMathObject future("kept");
    // The version is checked before the holder is touched, so a record that is too new leaves the
    // old contents in place. A record that breaks off later empties the holder instead, as the cut
    // cases below show.
    EXPECT_THROW(zvtest::loadSerialized(zvtest::Bytes().i32(4).i32(8), future), MLoadingFutureVersionException);
    EXPECT_EQ(future, MMathObject("kept"));

    // A code that names no payload kind reads none and shows nothing.
    MMathObject odd;
    zvtest::loadSerialized(defaultStyle(zvtest::Bytes().i32(3).i32(42)), odd);
    EXPECT_EQ(odd.type(), 42);
    EXPECT_EQ(odd.payload(), nullptr);
    EXPECT_EQ(odd.hash(), 99u);
    EXPECT_STREQ(odd.toInputText().data(), "ILLEGAL MMATHOBJECT (55.3)");

    // A record that names a payload kind but ends before the payload is refused.
    for (qint32 type : { 608, 708, 808 }) {
        MMathObject unreadable;
        EXPECT_THROW(zvtest::loadSerialized(zvtest::Bytes().i32(3).i32(type), unreadable), MArchiveException) << type;
        EXPECT_EQ(unreadable.type(), MMathObject::Empty) << type;
    }
    // A payload cut short leaves no half-read item behind.
    MMathObject cut("kept");
    // The tuple's record ends after its first entry. The text held before is gone as well, so a
    // caller can't count on the old contents after this exception.
    EXPECT_THROW(zvtest::loadSerialized(zvtest::Bytes().i32(3).i32(1308).i32(1).i32(5).raw(bytesOf(e("1"))), cut), MArchiveException);
    EXPECT_EQ(cut.type(), MMathObject::Empty);
}

// A file may store any size: one past the largest the program sets reads as that largest,
// and a long run at it still measures inside the integer range.
TEST(MMathObject, StoredSizesPastTheLargestAreHeldThere)
{
    constexpr qint32 kLargest = kLargestStoredTextPoints * 20;
    // A long product at the largest size brings the sum of widths nearest to the end of the
    // integer range; a total that wrapped could show up as a width or height that isn't positive.
    const MExpression longNumber(e("123456789123456789*987654321987654321*123456789123456789*987654321987654321"));
    // The limit applies to the magnitude and the sign survives: the lowest 32-bit value reads as
    // -kLargest. That value is written -2147483647 - 1 because 2147483648 doesn't fit an int, and
    // for the same reason negating it would overflow.
    const struct
    {
        qint32 stored, read;
    } cases[] = {
        { 300, 300 }, { kLargest, kLargest }, { kLargest + 1, kLargest }, { 2147483647, kLargest },
        { -300, -300 }, { -2147483647 - 1, -kLargest },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        zvtest::Bytes record;
        record.i32(3).i32(108).raw(bytesOf(longNumber)).i32(0).i32(c.stored).i32(0).i32(400).i32(0).i32(0);
        MMathObject loaded;
        zvtest::loadSerialized(record, loaded);
        EXPECT_EQ(loaded.textSize(), c.read);
        const MLayoutBox box = loaded.measure();
        EXPECT_GT(box.width(), 0);
        EXPECT_GT(box.height(), 0);
    }

    // A run of formatted text likewise, in points.
    for (const auto& [stored, read] : { std::pair { 14, 14 }, { kLargestStoredTextPoints + 1, kLargestStoredTextPoints },
             { 2147483647, kLargestStoredTextPoints } }) {
        SCOPED_TRACE(stored);
        MFancyText run(CString("Hi"), MFancyText::Bold, stored, CString("Arial"), 0);
        MMathObject loaded;
        zvtest::loadSerialized(defaultStyle(zvtest::Bytes().i32(3).i32(1108).raw(objectBytes(run))), loaded);
        ASSERT_NE(loaded.fancyText(), nullptr);
        EXPECT_EQ(loaded.fancyText()->pointSize, read);
        EXPECT_GT(loaded.measure().width(), 0);
    }
}

TEST(MMathObject, FigurePayload)
{
    // The holder takes this pointer over rather than copying the figure, so the test doesn't
    // delete it, and figure stays usable for as long as adopted holds it.
    auto* figure = new MShape(CString("Fig"));
    figure->addElement(new MSimpleLineSegment(0, 0, 1440, 720, CString("Fig Side 1")));
    figure->addElement(new MSimpleLineSegment(0, 0, 720, 0, CString("Fig Side 2")));
    MMathObject adopted(figure);
    ASSERT_EQ(adopted.type(), MMathObject::Shape);
    EXPECT_EQ(adopted.payload(), figure);
    EXPECT_STREQ(adopted.toInputText().data(), "(Shape)");
    EXPECT_EQ(adopted.hash(), 1208u);
    EXPECT_FALSE(adopted.hasMathContent());

    // The same primitives in another order are the same figure.
    MShape reordered(CString("Other"));
    // The names differ too, so equality rests on the lines' geometry and not on names or order.
    reordered.addElement(new MSimpleLineSegment(0, 0, 720, 0, CString("b")));
    reordered.addElement(new MSimpleLineSegment(0, 0, 1440, 720, CString("a")));
    EXPECT_EQ(adopted, MMathObject(reordered));

    MLayoutBox box, direct;
    // Measured with a null context, the holder has to match the figure laid out directly with the
    // mapping set here. A copy is laid out so that figure itself stays as it is.
    adopted.measure(&box, nullptr);
    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    MIntPoint origin(0, 0);
    MShape copy(*figure);
    copy.layoutInText(&direct, &context, &origin, 1);
    EXPECT_EQ(box, direct);
    EXPECT_GT(box.width(), 0);

    zvtest::Bytes golden;
    golden.i32(3).i32(1208).raw(objectBytes(*figure));
    EXPECT_EQ(zvtest::toHex(zvtest::serializedBytes(adopted)), zvtest::toHex(defaultStyle(golden)));
    MMathObject loaded;
    zvtest::loadSerialized(golden, loaded);
    ASSERT_NE(loaded.shape(), nullptr);
    EXPECT_EQ(loaded, adopted);

    adopted.colorRed();
    const auto* side = adopted.shape()->elementAt(0);
    EXPECT_EQ(side->style.color.red(), 240);
    EXPECT_EQ(side->style.color.green(), 0);
}

TEST(MMathObject, VerticalListPayload)
{
    // The holder adopts the list, so lines goes on pointing at the live payload: the change of
    // delimiter at the end reaches stack through it.
    auto* lines = new MVerticalList;
    lines->addLine(MMathObject("First line"));
    lines->addLine(MMathObject(e("x+1")));
    MMathObject stack(lines);
    EXPECT_EQ(stack.payload(), lines);
    EXPECT_STREQ(stack.toInputText().data(), "(VERTICAL LIST)");
    EXPECT_TRUE(stack.hasMathContent());
    EXPECT_TRUE(stack.hasDescriptionText());
    EXPECT_EQ(stack.hash(), lines->hash());
    const CString spoken = stack.accessibleText(0);
    const CString first = lines->lineAt(0)->accessibleText(0);
    const CString second = lines->lineAt(1)->accessibleText(0);
    // A line that is no sentence of its own runs on into the next with one blank.
    EXPECT_STREQ(spoken.data(), (first + " " + second).data());
    EXPECT_STREQ(spoken.data(), "First line `x+1`");

    MMathObject copy(stack);
    EXPECT_EQ(copy, stack);
    // The copy has a list of its own; with a shared one, a change to the original would show in
    // the copy, and two holders would own the same pointer.
    EXPECT_NE(copy.verticalList(), stack.verticalList());

    // Drawn delimiters have no description text.
    lines->setDelimiterKind(MVerticalList::BRACE_LEFT);
    EXPECT_FALSE(stack.hasDescriptionText());
}

TEST(MMathObject, GraphPayload)
{
    MGraph graph;
    graph.addPoint(MGraphPoint(MOrderedPair(e("1"), e("2")), 0xD20000, 18, 10));
    // Unlike the pointer form used for figures, this copies the graph, so the original stays free
    // for reuse further down.
    MMathObject item(graph);
    ASSERT_EQ(item.type(), MMathObject::Graph);
    ASSERT_NE(item.graph(), nullptr);
    EXPECT_EQ(item.payload(), item.graph());

    // Texts: a graph has no text form, only its fixed names.
    EXPECT_STREQ(item.toInputText().data(), "(GRAPH)");
    EXPECT_STREQ(item.accessibleText(0).data(), "a coordinate plane");
    EXPECT_STREQ(item.toDescriptionText().data(), "Internal error 76.");
    EXPECT_STREQ(item.delimitedText(0).data(), "Internal error 76.");
    EXPECT_FALSE(item.canWriteText(0));
    EXPECT_EQ(item.hash(), 608u);
    EXPECT_FALSE(item.hasMathContent());

    // Deep copies that compare by their features, not their windows.
    MMathObject copy(item);
    ASSERT_NE(copy.graph(), item.graph());
    copy.graph()->xMax = 9;
    EXPECT_EQ(copy, item);
    copy.graph()->addPoint(MGraphPoint(MOrderedPair(e("3"), e("3")), 0, 18, 10));
    EXPECT_NE(copy, item);

    // Hangs below the baseline; the holder advances the pen by the width.
    MDrawContext context;
    RecordingPaintSink sink;
    context.setPaintSink(&sink);
    MLayoutBox box;
    item.measure(&box, &context);
    // Width, height and descent are the same, so the box has no ascent: the whole graph lies below
    // the baseline.
    EXPECT_EQ(box, MLayoutBox(4820, 4820, 4820));
    EXPECT_TRUE(sink.calls.empty());
    MIntPoint pen(100, -50);
    item.layout(&box, &context, &pen, 0);
    EXPECT_EQ(box, MLayoutBox(4820, 4820, 4820));
    EXPECT_EQ(pen, MIntPoint(4920, -50));
    EXPECT_FALSE(sink.calls.empty());

    // Emphasis switches the graph's answer mode on.
    item.colorRed();
    EXPECT_EQ(item.graph()->answerMode, 1);
    EXPECT_EQ(item.graph()->shadeColor, 0xC8C8FF);

    // Stored as the graph's own record; answer mode is not part of it.
    zvtest::Bytes expected;
    expected.i32(3).i32(608);
    // Written while answer mode is 1, so the 0 read back at the end shows that the mode isn't in
    // the record.
    expected.raw(objectBytes(*item.graph()));
    defaultStyle(expected);
    EXPECT_EQ(zvtest::toHex(zvtest::serializedBytes(item)), zvtest::toHex(expected));
    MMathObject back("replaced");
    zvtest::loadSerialized(expected, back);
    ASSERT_EQ(back.type(), MMathObject::Graph);
    EXPECT_EQ(back, item);
    EXPECT_EQ(back.graph()->answerMode, 0);

    // A default graph record with no features, written out field by field.
    zvtest::Bytes plain;
    plain.i32(3).i32(608).i32(1).i32(-5).i32(5).i32(-5).i32(5).f64(3).f64(3).i32(1).i32(1).u16(0).u16(0).u16(0);
    defaultStyle(plain);
    MMathObject empty(graph);
    empty.graph()->clearFeatures();
    EXPECT_EQ(zvtest::serializedBytes(empty), plain.bytes());

    // A graph record cut short leaves no half-read item behind.
    MMathObject cut("kept");
    const QByteArray whole = expected;
    // The five style fields take 20 bytes, so cutting 30 removes them and the last 10 bytes of the
    // graph's own record, which makes the failure fall inside the payload.
    EXPECT_THROW(zvtest::loadSerialized(whole.left(whole.size() - 30), cut), MArchiveException);
    EXPECT_EQ(cut.type(), MMathObject::Empty);
}

} // namespace mmath_object_test
