// Element styles: pens and brushes, style words, names and the stored form.

#include "core/model/CString.h"
#include "core/model/MException.h"
#include "core/util/MGlobalObject.h"
#include "figures/MElementStyle.h"
#include "tests/figures/FigureTestSupport.h"

#include <gtest/gtest.h>

using zvtest::Bytes;

namespace {

// Sets the preferences' line-thickness factor for one test and puts 1.0 back.
class ThicknessFactor
{
public:
    // The factor is global and read when a pen is made, so the guard must be a named local that
    // outlives the pen() call under test.
    explicit ThicknessFactor(double f) { theGlobalObject.preferences.LineThickness = f; }
    // Writes a fixed 1.0 rather than the earlier value, so an inner guard would also end the
    // effect of an outer one.
    ~ThicknessFactor() { theGlobalObject.preferences.LineThickness = 1.0; }
};

} // namespace

TEST(ElementStyle, DefaultPenIsSolidRoundCappedMiterJoined)
{
    // The default word is not what setLineStyle(0) stores: that gives 0x2200, with a flat cap,
    // while the default has a round one.
    const MElementStyle style;
    const QPen pen = style.pen();
    EXPECT_EQ(pen.width(), 10);
    EXPECT_EQ(pen.style(), Qt::SolidLine);
    EXPECT_EQ(pen.capStyle(), Qt::RoundCap);
    EXPECT_EQ(pen.joinStyle(), Qt::MiterJoin);
    EXPECT_EQ(pen.color(), QColor(0, 0, 0));
    EXPECT_EQ(style.brush().color(), QColor(0, 0, 0));
    EXPECT_EQ(style.brush().style(), Qt::SolidPattern);
}

TEST(ElementStyle, PenWidthFollowsTheThicknessFactorTruncated)
{
    // asked is the argument of pen(): a positive value replaces the style's own width, while 0 or
    // a negative one falls back to it. The factor applies either way, and the product is cut, not
    // rounded: 18 × 1.4 = 25.2 gives 25, and 25 asked at 1.4 gives 35.
    struct Case
    {
        double factor;
        int styleWidth;
        int asked;
        int expected;
    };
    const Case cases[] = {
        { 1.4, 10, 0, 14 },
        { 1.4, 15, 0, 21 },
        { 1.4, 18, 0, 25 },
        // 90 × 1.4 is just below 126 in doubles.
        { 1.4, 90, 0, 125 },
        { 2.0, 15, 0, 30 },
        { 1.0, 15, 25, 25 },
        { 1.4, 15, 25, 35 },
        { 1.0, 15, -3, 15 },
    };
    for (const Case& c : cases) {
        // Made anew on each pass, so every case runs under its own factor and 1.0 is back before
        // the next.
        ThicknessFactor factor(c.factor);
        MElementStyle style;
        style.setWidth(c.styleWidth);
        EXPECT_EQ(style.pen(c.asked).width(), c.expected) << c.factor << " " << c.styleWidth << " " << c.asked;
    }
}

TEST(ElementStyle, StyleWordSelectsPatternCapAndJoin)
{
    // The word is read by hex digits: the lowest is the pattern, the third the cap and the fourth
    // the join. So 0x1100 is a solid line (0) with a square cap (1) and a bevel join (1).
    struct Case
    {
        unsigned bits;
        Qt::PenStyle pattern;
        Qt::PenCapStyle cap;
        Qt::PenJoinStyle join;
    };
    const Case cases[] = {
        // A square cap on short dashes becomes flat; dash-dot keeps it.
        { 0x0101, Qt::DashLine, Qt::FlatCap, Qt::RoundJoin },
        { 0x0102, Qt::DotLine, Qt::FlatCap, Qt::RoundJoin },
        { 0x0104, Qt::DashDotDotLine, Qt::FlatCap, Qt::RoundJoin },
        { 0x0103, Qt::DashDotLine, Qt::SquareCap, Qt::RoundJoin },
        { 0x1100, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin },
        { 0x2201, Qt::DashLine, Qt::FlatCap, Qt::MiterJoin },
    };
    for (const Case& c : cases) {
        MElementStyle style;
        // Written straight to the field, so that the pen sees exactly this word and setLineStyle
        // has no chance to complete it.
        style.styleBits = c.bits;
        const QPen pen = style.pen();
        EXPECT_EQ(pen.style(), c.pattern) << std::hex << c.bits;
        EXPECT_EQ(pen.capStyle(), c.cap) << std::hex << c.bits;
        EXPECT_EQ(pen.joinStyle(), c.join) << std::hex << c.bits;
    }
}

TEST(ElementStyle, BigDashIsACustomPatternAndUnknownValuesKeepTheLastPen)
{
    // The bare 7 is stored as 0x2207, big dash with flat cap and miter join.
    MElementStyle style(0, 10, 7);
    QPen pen = style.pen();
    EXPECT_EQ(pen.style(), Qt::CustomDashLine);
    EXPECT_EQ(pen.dashPattern(), QList<qreal>({ 5, 4 }));

    style.setLineStyle(2);
    // This call matters beyond its check: it makes the dotted, flat, mitered pen the working pen.
    // Without it the unknown word below would fall back on the custom dash.
    EXPECT_EQ(style.pen().style(), Qt::DotLine);
    // Pattern 5, cap 0x300 and join 0x3000 are not known: the pen keeps what it had.
    style.styleBits = 0x3305;
    pen = style.pen();
    EXPECT_EQ(pen.style(), Qt::DotLine);
    EXPECT_EQ(pen.capStyle(), Qt::FlatCap);
    EXPECT_EQ(pen.joinStyle(), Qt::MiterJoin);
}

// The working pen is made by the first drawing: a copy carries on from the pen its source
// last had, one of a style never drawn starts from the plain pen, and a reset forgets it.
TEST(ElementStyle, CopiesKeepTheWorkingPenAndResetForgetsIt)
{
    MElementStyle drawn(0, 10, 0x2207);
    // Called for its effect only: it leaves the big dash in the working pen. The word is then made
    // unknown, so whatever pattern a copy shows can only have come from that pen.
    drawn.pen();
    drawn.styleBits = 0x3305;
    const MElementStyle copy(drawn);
    EXPECT_EQ(copy.pen().dashPattern(), QList<qreal>({ 5, 4 }));
    MElementStyle assigned;
    assigned = drawn;
    EXPECT_EQ(assigned.pen().style(), Qt::CustomDashLine);
    EXPECT_EQ(assigned.pen().joinStyle(), Qt::MiterJoin);

    // Never drawn, so its copy has no earlier pen to carry on from. The unknown word then leaves
    // Qt's own defaults of solid line, square cap and bevel join, while the colour still comes
    // from the style.
    MElementStyle fresh(0x0000FF, 10, 0x3305);
    const MElementStyle freshCopy(fresh);
    const QPen pen = freshCopy.pen();
    EXPECT_EQ(pen.style(), Qt::SolidLine);
    EXPECT_EQ(pen.capStyle(), Qt::SquareCap);
    EXPECT_EQ(pen.joinStyle(), Qt::BevelJoin);
    EXPECT_EQ(pen.color(), QColor(255, 0, 0));
    EXPECT_EQ(freshCopy.brush().color(), QColor(255, 0, 0));

    drawn.reset();
    // The unknown word is set again after the reset, so that a remembered pen would show itself as
    // a custom dash instead of the solid line.
    drawn.styleBits = 0x3305;
    EXPECT_EQ(drawn.pen().style(), Qt::SolidLine);
}

TEST(ElementStyle, StyleWordsAreNormalisedOnlyWhenBare)
{
    // Pairs of the word given and the word stored. A bare known pattern gains 0x2200, flat cap and
    // miter join, so 1 becomes 0x2201. Words that already carry cap or join digits, and the
    // unknown patterns 5, 6 and 8, stay as given. All ones becomes 0x2000.
    const std::pair<unsigned, unsigned> cases[] = {
        { 0, 0x2200 },
        { 1, 0x2201 },
        { 4, 0x2204 },
        { 7, 0x2207 },
        { 0xFFFFFFFFu, 0x2000 },
        { 0x2202, 0x2202 },
        { 0x101, 0x101 },
        { 8, 8 },
        { 5, 5 },
        { 6, 6 },
    };
    for (const auto& [given, stored] : cases) {
        MElementStyle style;
        style.setLineStyle(given);
        EXPECT_EQ(style.styleBits, stored) << std::hex << given;
        // The constructor must follow the same rule as the setter.
        EXPECT_EQ(MElementStyle(0, 10, given).styleBits, stored) << std::hex << given;
    }
}

TEST(ElementStyle, PackedColoursHaveRedInTheLowByte)
{
    const MElementStyle work = MElementStyle::workStyle();
    EXPECT_EQ(work.color, QColor(50, 50, 255));
    EXPECT_EQ(work.width, 10);
    EXPECT_EQ(work.styleBits, 0x2201u);
    EXPECT_EQ(MElementStyle::answerStyle().color, QColor(200, 0, 0));
    EXPECT_EQ(MElementStyle::auxiliaryStyle().color, QColor(45, 45, 250));
    EXPECT_EQ(MElementStyle::arcStyle().styleBits, 0x2200u);

    MElementStyle style;
    // The packed value holds no alpha; opacity is a separate argument.
    style.setColor(0x0000FF, 128);
    EXPECT_EQ(style.color, QColor(255, 0, 0, 128));
}

TEST(ElementStyle, EqualityIgnoresTheWorkingPen)
{
    MElementStyle a = MElementStyle::workStyle();
    MElementStyle b = MElementStyle::workStyle();
    // Changes only the working pen of a: the 40 asked for does not touch its stored width.
    a.pen(40);
    EXPECT_EQ(a, b);
    // Differs from the work colour in alpha alone, 254 against 255, which is enough to make the
    // styles unequal.
    b.setColor(QColor(50, 50, 255, 254));
    EXPECT_NE(a, b);
    EXPECT_NE(MElementStyle::workStyle(), MElementStyle::arcStyle());
}

TEST(ElementStyle, NamesAndDescription)
{
    MElementStyle style;
    EXPECT_EQ(style.describe(), CString("10 x Black x Solid-Miter-Round"));
    // A colour gets a name only when it matches in full, alpha included: half-transparent red is
    // spelled out as RGBA, opaque red is "Red".
    style.setColor(QColor(255, 0, 0, 128));
    EXPECT_EQ(style.colorName(), CString("RGBA(255, 0, 0, 128)"));
    style.setColor(QColor(255, 0, 0, 255));
    EXPECT_EQ(style.colorName(), CString("Red"));
    // The named yellow is this exact shade.
    style.setColor(QColor(253, 242, 3));
    EXPECT_EQ(style.colorName(), CString("Yellow"));
    style.setColor(QColor(1, 2, 3));
    EXPECT_EQ(style.colorName(), CString("RGBA(1, 2, 3, 255)"));

    // Names follow the word's own digits. Where the pen would keep its last setting for an unknown
    // digit, the name shows a question mark for that part.
    const std::pair<unsigned, const char*> words[] = {
        { 0x2201, "Dash-Miter-Flat" },
        { 0x1103, "DashDot-Bevel-Square" },
        { 0x0007, "BigDash-Round-Round" },
        { 0x3305, "Style?-Join?-Endcap?" },
        { 0x0004, "DashDotDot-Round-Round" },
        { 0x0002, "Dot-Round-Round" },
    };
    for (const auto& [bits, name] : words) {
        style.styleBits = bits;
        EXPECT_EQ(style.styleName(), CString(name)) << name;
    }
}

TEST(ElementStyle, ScaleWidthRoundsHalfAwayFromZero)
{
    MElementStyle style;
    // 15 × 0.5 is 7.5 and becomes 8; below, -7.5 becomes -8. scaleWidth changes the style itself,
    // so each line sets the width afresh.
    EXPECT_EQ(style.setWidth(15).scaleWidth(0.5).width, 8);
    EXPECT_EQ(style.setWidth(-15).scaleWidth(0.5).width, -8);
}

TEST(ElementStyle, StoredFormMatchesGoldenBytes)
{
    MElementStyle style(QColor(10, 20, 30, 40), 15, 0x1103);
    Bytes expected;
    // The colour 10, 20, 30 is packed with red lowest, as 0x1E140A, and the alpha of 40 is stored
    // as a field of its own.
    figtest::style(expected, 0x1E140A, 15, 0x1103, 40);
    // Compared as hex text, so that a failure shows the differing bytes.
    EXPECT_EQ(zvtest::toHex(figtest::stored(style)), zvtest::toHex(expected));

    MElementStyle loaded;
    figtest::load(loaded, expected);
    EXPECT_EQ(loaded, style);
    EXPECT_EQ(loaded.color.alpha(), 40);
}

TEST(ElementStyle, OlderFormIsOpaqueAndWordsLoadUnnormalised)
{
    MElementStyle loaded;
    // Schema 1 holds colour, width and word but no alpha, so the colour loads opaque. The bare 3
    // stays 3: loading bypasses the completion that setLineStyle does, and old data keeps its
    // word.
    figtest::load(loaded, Bytes().i32(1).u32(0x0000FF).i32(20).u32(3));
    EXPECT_EQ(loaded.color, QColor(255, 0, 0, 255));
    EXPECT_EQ(loaded.width, 20);
    EXPECT_EQ(loaded.styleBits, 3u);
}

TEST(ElementStyle, FutureSchemaIsRefused)
{
    MElementStyle loaded;
    // Every field is present and plausible, so the schema number 3 is the only reason to refuse.
    EXPECT_THROW(figtest::load(loaded, Bytes().i32(3).u32(0).i32(10).u32(0).i32(255)), MLoadingFutureVersionException);
}
