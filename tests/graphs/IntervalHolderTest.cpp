/*
 * Checks a math object that holds a compound inequality or a number line as its payload. Compound
 * inequalities come from parsed text and number lines are loaded from hand-built bytes, since the
 * bytes wrap a line graph's own stored form. The tests then compare what the holder reports,
 * measures and stores with what the payload gives for itself, so a mismatch points at the
 * wrapping. Copies, truncated input and a list that reads its own description back are covered
 * too.
 */
#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MathFonts.h"
#include "graphs/MCompoundInequality.h"
#include "graphs/MInterval.h"
#include "graphs/MLineGraph.h"
#include "graphs/MMathList.h"
#include "math/tree/MExpression.h"
#include "math/objects/MMathObject.h"
#include "tests/core/RecordingPaintSink.h"
#include "tests/graphs/GraphsTestSupport.h"

#include <gtest/gtest.h>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace interval_holder_test {

using graphtest::load;
using graphtest::stored;

namespace {

// Reads up to the first zero byte, so text after an embedded zero would not be compared.
std::string str(const CString& s)
{
    return std::string(s.data());
}

MMathObject parsed(const char* text)
{
    MMathObject o;
    o.parse(CString(text));
    return o;
}

// Appends the five style fields that end a holder's record, the same values textItem writes after
// its text. Returns the buffer it was given, so calls can be chained.
zvtest::Bytes& defaultStyle(zvtest::Bytes& b)
{
    return b.i32(0).i32(0).i32(400).i32(0).i32(0);
}

// The 3.0 is the width in inches: the layout test expects 3 * 1440 twips plus 500 from it, so
// changing it here breaks the numbers there.
MLineGraph sampleLine()
{
    MLineGraph line(-5, 5, 3.0);
    line.addInterval(MInterval(1, -2, 1, 0));
    return line;
}

// The record is the schema number 3, the type, the line graph's own bytes and then the style. The
// middle part comes from storing the payload, so these bytes pin the wrapper and not the line
// graph's format.
QByteArray lineHolderBytes()
{
    MLineGraph line = sampleLine();
    zvtest::Bytes b;
    b.i32(3).i32(MMathObject::NumberLine).raw(stored(line));
    return defaultStyle(b);
}

} // namespace

TEST(CompoundInequalityHolder, TypedTextBecomesOneAnswer)
{
    const MMathObject chain = parsed("3 < x < 5");
    ASSERT_EQ(chain.type(), MMathObject::CompoundInequality);
    ASSERT_NE(chain.compoundInequality(), nullptr);
    // The general and the typed accessor must give the same object, not merely equal ones.
    EXPECT_EQ(chain.payload(), chain.compoundInequality());
    EXPECT_EQ(str(chain.toInputText()), "3 < x < 5");
    EXPECT_EQ(str(chain.toDescriptionText()), "[3 < x < 5]");
    EXPECT_EQ(str(chain.text(0)), str(chain.compoundInequality()->text(0)));
    EXPECT_EQ(str(chain.delimitedText(1)), "`3ltxlt5`");
    EXPECT_TRUE(chain.canWriteText(0));
    EXPECT_TRUE(chain.hasMathContent());
    EXPECT_TRUE(chain.hasDescriptionText());
    EXPECT_FALSE(chain.isInvalid());
    EXPECT_EQ(chain.hash(), chain.compoundInequality()->hash());
    EXPECT_EQ(chain.subItems().size(), 4);
    // Of the bounds 3 and 5 the larger one is expected.
    double largest = 0;
    ASSERT_TRUE(chain.largestMagnitude(largest));
    EXPECT_EQ(largest, 5);

    // The order of an "or" does not matter; the join does.
    EXPECT_EQ(parsed("x > 3 or x < -2"), parsed("[x < -2 or x > 3]"));
    // Both sides hold the same two inequalities in swapped order, which alone would leave them
    // equal, so only "and" against "or" can make them differ.
    EXPECT_NE(parsed("x > 3 and x < -2"), parsed("x < -2 or x > 3"));
    // The search has to go through the payload into its expressions: the quotient is the bound
    // 1/2.
    EXPECT_TRUE(parsed("x < 1/2 or x > 3").containsKind(MExpression::Quotient));

    // "<>" is "not equal", never the two signs of a chain.
    EXPECT_EQ(parsed("x <> x + 1").type(), MMathObject::Inequality);
    EXPECT_EQ(parsed("x < 5").type(), MMathObject::Inequality);

    // A list holding only the compound answer hands it out.
    MMathList list;
    list.append(chain);
    ASSERT_NE(list.singleCompoundInequality(), nullptr);
    EXPECT_TRUE(*list.singleCompoundInequality() == *chain.compoundInequality());

    MMathObject copy(chain);
    EXPECT_EQ(copy, chain);
    // Equal but at another address: the copy has a payload of its own.
    EXPECT_NE(copy.compoundInequality(), chain.compoundInequality());
}

TEST(CompoundInequalityHolder, LaysOutAsThePayload)
{
    MMathObject holder = parsed("1 < x <= 5");
    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    MIntPoint pen(0, 0);
    // The payload is drawn directly in the default font, and the holder must measure to the same
    // box, adding no space of its own.
    MLayoutBox own = holder.compoundInequality()->draw(context, pen, defaultMathFont(), true);
    MLayoutBox held;
    holder.measure(&held, &context);
    EXPECT_EQ(held, own);
    // Without this, two empty boxes would pass as equal.
    EXPECT_GT(held.width(), 0);
}

TEST(CompoundInequalityHolder, StoredForm)
{
    MMathObject holder = parsed("x < -2 or x > 3");
    MCompoundInequality payload(*holder.compoundInequality());
    zvtest::Bytes golden;
    golden.i32(3).i32(MMathObject::CompoundInequality).raw(stored(payload));
    defaultStyle(golden);
    EXPECT_EQ(zvtest::toHex(stored(holder)), zvtest::toHex(golden));

    MMathObject back;
    load(back, golden);
    ASSERT_EQ(back.type(), MMathObject::CompoundInequality);
    EXPECT_EQ(back, holder);

    // Cut inside the payload: refused, and nothing half-read stays behind.
    MMathObject cut("kept");
    // Half the record still includes the schema and type, so the load fails after it has learned
    // which payload to expect.
    EXPECT_THROW(load(cut, golden.bytes().left(golden.bytes().size() / 2)), MArchiveException);
    EXPECT_EQ(cut.payload(), nullptr);
}

// The number line is put into the holder by loading, and storing it again must give the same
// bytes.
TEST(NumberLineHolder, StoredFormTextsAndEmphasis)
{
    const QByteArray golden = lineHolderBytes();
    MMathObject holder;
    load(holder, golden);
    ASSERT_EQ(holder.type(), MMathObject::NumberLine);
    ASSERT_NE(holder.numberLine(), nullptr);
    EXPECT_EQ(holder.payload(), holder.numberLine());
    EXPECT_EQ(zvtest::toHex(stored(holder)), zvtest::toHex(golden));

    EXPECT_EQ(holder.hash(), 708u);
    EXPECT_EQ(str(holder.toInputText()), "(LINE GRAPH)");
    EXPECT_EQ(str(holder.toDescriptionText()), "Internal error 76.");
    EXPECT_EQ(str(holder.delimitedText(0)), "Internal error 76.");
    EXPECT_EQ(str(holder.accessibleText(1)), "a number line");
    EXPECT_FALSE(holder.canWriteText(0));
    EXPECT_FALSE(holder.hasMathContent());
    EXPECT_FALSE(holder.hasDescriptionText());
    EXPECT_TRUE(holder.subItems().isEmpty());

    MMathObject copy(holder);
    EXPECT_EQ(copy, holder);
    EXPECT_NE(copy.numberLine(), holder.numberLine());
    // Changing the copy's line must leave the original alone; with a shared payload the two would
    // still compare equal.
    copy.numberLine()->addInterval(MInterval(1, 4, 4, 1));
    EXPECT_NE(copy, holder);

    // Colouring goes through the holder and must reach the payload's own colour mode.
    copy.colorRed();
    EXPECT_EQ(copy.numberLine()->colorMode(), MLineGraph::AllRed);

    MMathObject cut("kept");
    // The style takes 5 * 4 = 20 bytes, so cutting 30 also removes the last 10 of the payload. A
    // shorter cut could go unnoticed, because the archive reads missing trailing bytes of a field
    // as zero.
    EXPECT_THROW(load(cut, golden.left(golden.size() - 30)), MArchiveException);
    EXPECT_EQ(cut.payload(), nullptr);
}

TEST(NumberLineHolder, HangsTheLineFromTheTextTop)
{
    MMathObject holder;
    load(holder, lineHolderBytes());
    RecordingPaintSink sink;
    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    context.setPaintSink(&sink);

    MLayoutBox measured;
    holder.measure(&measured, &context);
    MLayoutBox own;
    // A separate pen keeps this direct layout from moving the one used for drawing below.
    MIntPoint scratch(0, 0);
    holder.numberLine()->layout(&own, &context, &scratch, 1);
    EXPECT_EQ(measured, own);
    // 3 inches at 1440 twips are 4320, and with the extra 500 the width is 4820.
    EXPECT_EQ(measured.width(), 3 * 1440 + 500);

    MIntPoint pen(100, 2000);
    MLayoutBox drawn;
    holder.layout(&drawn, &context, &pen, 0);
    EXPECT_EQ(drawn, measured);
    // The holder advances the pen by its width, from 100 to 4920, and leaves the height at 2000.
    EXPECT_EQ(pen, MIntPoint(100 + 3 * 1440 + 500, 2000));
    // The axis is 72 twips below the top of the box, which stands its ascent above the pen.
    bool axisFound = false;
    for (const auto& call : sink.calls) {
        // The axis is recognised among the recorded lines by its pen width of 24 alone.
        if (call.kind == RecordingPaintSink::Call::Line && call.pen.width() == 24) {
            // Heights grow upwards here: with an ascent of 600 the top would be at 2600 and the
            // axis at 2528.
            EXPECT_EQ(call.points[0], QPointF(100, 2000 + measured.ascent() - 72));
            axisFound = true;
        }
    }
    // Fails when no line matched, as the check inside the loop would then never have run.
    EXPECT_TRUE(axisFound);
}

TEST(CompoundInequalityHolder, MarkupReadsItsDescriptionBack)
{
    MMathList list;
    list.setText(CString("Solve: [1 < x <= 5]"), 8640, nullptr);
    const MMathObject* answer = nullptr;
    // Looks the answer up by type, so the test does not depend on how many items the text before
    // it becomes.
    for (int i = 0; i < list.count(); ++i) {
        if (list.itemAt(i)->type() == MMathObject::CompoundInequality)
            answer = list.itemAt(i);
    }
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(str(answer->toDescriptionText()), "[1 < x <= 5]");
    EXPECT_TRUE(list.canEditAsText(1));

    MMathList again;
    // The description must work as markup again: reading it has to give an equal list, brackets
    // and surrounding text included.
    again.setText(list.toDescriptionText(), 8640, nullptr);
    EXPECT_TRUE(again.isEqual(list));
}

} // namespace interval_holder_test
