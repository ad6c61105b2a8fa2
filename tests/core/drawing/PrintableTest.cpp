/*
 * Tests what MPrintable builds on top of its virtual methods: delimited text, digit counts
 * gathered from sub-items, and measuring. FakePrintable supplies settable answers and records the
 * context and position that layout received. The last test nests one measurement inside another to
 * show that neither leaves a trace in the other.
 */
#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MPrintable.h"
#include <QtGui/QTransform>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A printable whose text forms, digit counts and items are set by the test; its layout is a
// fixed box that records how it was called.
class FakePrintable : public MPrintable
{
public:
    // The context and position are recorded before the position moves. The pen advances by the box
    // width when drawing, and stays put when measuring.
    MLayoutBox* layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly) override
    {
        lastContextHadPainter = context->painter() != nullptr;
        lastPosition = *position;
        *result = box;
        if (!measureOnly)
            position->x += box.width();
        return result;
    }
    bool canWriteText(int notation) const override { return notation == 0 ? canLatex : notation == 1 && canAscii; }
    // The "?" is a tripwire: a caller that asked for text in a notation other than 0 or 1 would
    // carry it into its result.
    CString text(int notation) const override { return notation == 0 ? latex : notation == 1 ? ascii : CString("?"); }
    QList<MPrintable*> subItems() const override { return items; }
    // Without items the fake reports its own digits; with items it hands over to the base class,
    // which is the code under test for a container.
    int maxDigits() const override { return items.isEmpty() ? digits : MPrintable::maxDigits(); }

    bool canLatex = false;
    bool canAscii = false;
    CString latex;
    CString ascii;
    int digits = 0;
    QList<MPrintable*> items;
    MLayoutBox box { 300, 200, 50 };
    // This and lastPosition start with values that the measuring test does not expect, so a layout
    // that never ran cannot pass.
    bool lastContextHadPainter = true;
    MIntPoint lastPosition { -1, -1 };
};

struct DelimitCase
{
    bool canLatex;
    const char* latex;
    bool canAscii;
    const char* ascii;
    int notation;
    const char* expected;
};

} // namespace

TEST(Printable, DelimitedText)
{
    // Notation 0 asks for LaTeX and 1 for ASCII, while 2 takes the shorter of the two with
    // delimiters counted: 4 characters for LaTeX, 2 for ASCII. A tie goes to LaTeX; one character
    // less, 11 + 2 = 13 against 14, goes to ASCII. A text that is empty or not permitted drops out
    // of the choice.
    const DelimitCase cases[] = {
        { true, "x^{2}", true, "x^2", 0, "\\(x^{2}\\)" },
        { true, "x^{2}", true, "x^2", 1, "`x^2`" },
        { false, "x^{2}", false, "x^2", 0, "" },
        { false, "x^{2}", false, "x^2", 1, "" },
        { false, "x^{2}", false, "x^2", 2, "" },
        { true, "", true, "", 0, "" }, // never bare delimiters
        { true, "", true, "", 2, "" },
        { true, "0123456789", true, "0123456789AB", 2, "\\(0123456789\\)" }, // 12 + 2 >= 10 + 4
        { true, "0123456789", true, "0123456789A", 2, "`0123456789A`" },
        { false, "", true, "a", 2, "`a`" },
        { true, "a", false, "", 2, "\\(a\\)" },
        { true, "a", true, "", 2, "\\(a\\)" },
        { true, "a", true, "a", 3, "" },
        { true, "a", true, "a", -1, "" },
    };
    for (const DelimitCase& c : cases) {
        FakePrintable p;
        p.canLatex = c.canLatex;
        p.latex = c.latex;
        p.canAscii = c.canAscii;
        p.ascii = c.ascii;
        EXPECT_STREQ(p.delimitedText(c.notation).data(), c.expected)
            << c.latex << " / " << c.ascii << " @" << c.notation;
    }
}

TEST(Printable, Defaults)
{
    // Overrides layout alone, so the other answers are the base class's own.
    struct Bare : MPrintable
    {
        MLayoutBox* layout(MLayoutBox* r, MDrawContext*, MIntPoint*, int) override { return r; }
    } bare;
    EXPECT_FALSE(bare.canWriteText(0));
    EXPECT_TRUE(bare.text(1).IsEmpty());
    EXPECT_TRUE(bare.subItems().isEmpty());
    EXPECT_EQ(bare.maxDigits(), 0);
    EXPECT_EQ(bare.maxDecimalPlaces(), 0);
    EXPECT_TRUE(bare.delimitedText(2).IsEmpty());
}

TEST(Printable, DigitCountsComeFromTheItems)
{
    FakePrintable a, b, container;
    a.digits = 3;
    b.digits = -4;
    // The items are plain pointers to locals, which outlive their use here.
    container.items = { &a, &b };
    EXPECT_EQ(container.maxDigits(), 3);
    b.digits = 7;
    EXPECT_EQ(container.maxDigits(), 7);
    a.digits = b.digits = -2; // the running maximum starts at 0
    EXPECT_EQ(container.maxDigits(), 0);
    // The fake does not override maxDecimalPlaces, so its digits must not leak into this count.
    EXPECT_EQ(container.maxDecimalPlaces(), 0);
}

TEST(Printable, MeasureUsesAFreshMeasuringContext)
{
    FakePrintable p;
    EXPECT_EQ(p.measure(), MLayoutBox(300, 200, 50));
    EXPECT_FALSE(p.lastContextHadPainter);
    EXPECT_EQ(p.lastPosition, MIntPoint(0, 0));
    EXPECT_EQ(p.measure(), MLayoutBox(300, 200, 50));
}

// Measuring contexts are lent again and again on a thread: a layout that moves its context
// and leaves it moved, or that measures something else on the way, changes nothing another
// measurement starts from.
TEST(Printable, EveryMeasurementStartsFromAFreshContextState)
{
    class Moving : public MPrintable
    {
    public:
        MLayoutBox* layout(MLayoutBox* result, MDrawContext* context, MIntPoint*, int) override
        {
            // Recorded before the translation below, so it shows the state as it was handed over.
            seen.push_back(context->transform());
            context->translate(700, -300);
            // Runs while the outer context is in use and already moved, so the inner measurement
            // must not start from that state.
            if (inner)
                inner->measure();
            *result = MLayoutBox(10, 5, 1);
            return result;
        }
        std::vector<QTransform> seen;
        MPrintable* inner = nullptr; // not owned
    };
    // The reference state that a measuring context is expected to start in.
    MDrawContext fresh;
    fresh.setTwipsMapping(0, 1.0);
    Moving inner;
    Moving outer;
    outer.inner = &inner;
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(outer.measure(), MLayoutBox(10, 5, 1));
        EXPECT_EQ(inner.measure(), MLayoutBox(10, 5, 1));
    }
    ASSERT_EQ(outer.seen.size(), 3u);
    // In each of the three rounds inner is measured twice, once from within outer and once
    // directly.
    ASSERT_EQ(inner.seen.size(), 6u);
    for (const QTransform& t : outer.seen)
        EXPECT_EQ(t, fresh.transform());
    for (const QTransform& t : inner.seen)
        EXPECT_EQ(t, fresh.transform());
}
