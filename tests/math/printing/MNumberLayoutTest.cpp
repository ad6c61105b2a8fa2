/*
 * Checks that an MNumber occupies the same box when it is measured and when it is drawn, and that
 * this box agrees with widths summed from separate text runs. One table of numbers passes through
 * one checking function twice: with a context that has no image, and with one that paints on a
 * QImage. Measuring must leave the pen point alone, while drawing must advance it by the measured
 * width. The last test switches a global output flag and resets it before checking the result.
 */
#include "math/numbers/MNumber.h"

#include "core/drawing/MDrawContext.h"
#include "core/util/MGlobalObject.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MathFonts.h"
#include "core/drawing/TextMeasure.h"

#include <QtGui/QImage>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The width is a function of the context because it has to be measured with the same context the
// number is drawn on. Height and descent are fixed numbers.
struct Expected
{
    const char* what;
    MNumber n;
    bool omitOne;
    // The runs the number is made of, given as (font, text) pairs through this function.
    std::function<int(MDrawContext&)> width;
    int height;
    int descent;
};

// The point is local and thrown away, since only the width of the run matters to the caller.
int runWidth(MDrawContext& context, const QFont& font, const QString& text)
{
    MIntPoint p(0, 0);
    return layoutText(context, font, text, p, true).width();
}

// The height is the largest ascent plus the largest descent. For "-12" this is 240 + 53 = 293, and
// for "3i" the digits give 240 and the italic letter 58, so 298. A lone "i" is also 298: it keeps
// the ascent of digits it does not show. The error text is a text run only, 216 + 58 = 274.
std::vector<Expected> expectations()
{
    const QFont font = defaultMathFont();
    const QFont digits = symbolFont(font, QFont::StyleNormal);
    const QFont italic = italicFont(font);
    const QString minus = symbolToUnicode(12);
    // Symbol runs are 240 above and 53 below the baseline at 240 twips; text runs 216 and 58.
    return {
        { "-12", MNumber(-12), false,
            [=](MDrawContext& c) { return runWidth(c, digits, minus) + runWidth(c, digits, "12"); }, 293, 53 },
        { "-2.5", MNumber(-2.5), false,
            [=](MDrawContext& c) { return runWidth(c, digits, minus) + runWidth(c, digits, "2.5"); }, 293, 53 },
        { "3i", MNumber(3, 1), false,
            [=](MDrawContext& c) { return runWidth(c, digits, "3") + runWidth(c, italic, "i"); }, 298, 58 },
        { "i", MNumber(1, 1), false, [=](MDrawContext& c) { return runWidth(c, italic, "i"); }, 298, 58 },
        { "-i", MNumber(-1, 1), false,
            [=](MDrawContext& c) { return runWidth(c, digits, minus) + runWidth(c, italic, "i"); }, 298, 58 },
        // With the one omitted nothing is drawn, but the number keeps the height of its digits.
        { "1 without one", MNumber(1), true, [](MDrawContext&) { return 0; }, 293, 53 },
        { "undefined", MNumber(1, 0, 0, 0), false, [=](MDrawContext& c) { return runWidth(c, font, "ERROR 011.4"); },
            274, 58 },
    };
}

// y grows upwards from the top edge of the page, so a baseline on the page is negative.
void checkNumbers(MDrawContext& context)
{
    const MIntPoint start(100, -600);
    for (const Expected& e : expectations()) {
        SCOPED_TRACE(e.what);
        MLayoutBox measured;
        MIntPoint p = start;
        // With the last argument true the number is only measured, so the point must come back
        // unchanged. The drawing call below starts from that same point.
        e.n.draw(measured, context, p, defaultMathFont(), false, e.omitOne, true);
        EXPECT_EQ(p, start);
        EXPECT_EQ(measured.width(), e.width(context));
        EXPECT_EQ(measured.height(), e.height);
        EXPECT_EQ(measured.descent(), e.descent);

        MLayoutBox drawn;
        e.n.draw(drawn, context, p, defaultMathFont(), false, e.omitOne, false);
        // The box must not depend on whether anything was painted, and the pen moves along the
        // baseline only: x grows by the width and y stays.
        EXPECT_EQ(drawn, measured);
        EXPECT_EQ(p, MIntPoint(start.x + measured.width(), start.y));
    }
}

} // namespace

TEST(MNumberLayout, MeasuredWithBuiltInMetrics)
{
    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    checkNumbers(context);

    MNumber n(-12);
    MLayoutBox viaLayout;
    MIntPoint origin(0, 0);
    // The layout call must hand back the very box it was given, filled with the same result as
    // measure().
    MLayoutBox* returned = n.layout(&viaLayout, &context, &origin, 1);
    EXPECT_EQ(returned, &viaLayout);
    EXPECT_EQ(viaLayout, n.measure());
}

TEST(MNumberLayout, DrawnOnAnImageAdvancesByTheMeasuredWidth)
{
    // Starts all white, so any pixel of another colour found afterwards was painted by the
    // numbers.
    QImage image(800, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        MDrawContext context(&image);
        context.setTwipsMapping(0, 1.0);
        checkNumbers(context);
    }
    // Boxes and pen positions could all agree with nothing painted, so the image itself is
    // searched too. Both loops end at the first pixel that is not white.
    bool inked = false;
    for (int y = 0; y < image.height() && !inked; ++y)
        for (int x = 0; x < image.width() && !inked; ++x)
            inked = image.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(inked);
}

TEST(MNumberLayout, UnicodeOutputDrawsDigitsInTheSerifFamily)
{
    // The flag is global and is switched off again straight after the measuring call, before the
    // checks, so that other tests see it off.
    theGlobalObject.unicodeSymbolOutput = true;
    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    MLayoutBox box;
    MIntPoint p(0, 0);
    MNumber(42).draw(box, context, p, defaultMathFont(), false, false, true);
    theGlobalObject.unicodeSymbolOutput = false;
    // This is the height of a text run, 216 + 58, and not the 293 that the same digits have in the
    // symbol font.
    EXPECT_EQ(box.height(), 274);
    EXPECT_EQ(box.width(), runWidth(context, defaultMathFont(), "42"));
}
