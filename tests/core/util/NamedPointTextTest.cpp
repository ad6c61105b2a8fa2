/*
 * Tests the search for point names and coordinate groups in running text, and the spans that keep
 * a name and its coordinates together. Positions are byte offsets into UTF-8 text, and a returned
 * end is the index of the closing bracket itself. A result of -1 means nothing was found.
 */
#include "core/model/CString.h"
#include "core/util/NamedPointText.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

TEST(NamedPointText, TrailingPointNames)
{
    struct Case
    {
        const char* text;
        int start;
    };
    // A letter or digit right before the name rules it out, and blanks after it are skipped. The
    // literal for éB is split because the hex escape would otherwise take in the B.
    const Case cases[] = {
        { "B", 0 },
        { "Vertices: A", 10 },
        { "the point C  ", 10 },
        { "P1", 0 },
        { "(1, 2), Q12", 8 },
        { "A'", 0 },
        { "A\xE2\x80\xB2", 0 }, // A′
        { "P\xE2\x82\x81", 0 }, // P₁
        { "AB", -1 },
        { "xB", -1 },
        { "\xC3\xA9" "B", -1 }, // éB
        { "3B", -1 },
        { "the point", -1 },
        { "B)", -1 },
        { "'", -1 },
        { "", -1 },
    };
    for (const Case& c : cases) {
        const CString text(c.text);
        EXPECT_EQ(trailingPointNameStart(text, text.GetLength()), c.start) << c.text;
    }
    // Only the part before the end counts.
    EXPECT_EQ(trailingPointNameStart(CString("at B (3, 4)"), 5), 3);
}

TEST(NamedPointText, CoordinateGroups)
{
    struct Case
    {
        const char* text;
        int end;
    };
    // The typographic minus takes three bytes, so that group ends at 12, not 10. Words and a lone
    // sign are no coordinates, and one number is no group.
    const Case cases[] = {
        { "(3, -2)", 6 },
        { "( 3 , -2 ) and", 9 },
        { "(x, y, z)", 8 },
        { "(1/2, \xE2\x88\x92" "4.5)", 12 }, // (1/2, −4.5)
        { "(+1,2)", 5 },
        { "(3)", -1 },
        { "(3, )", -1 },
        { "(3, -2", -1 },
        { "(for example, this one)", -1 },
        { "(-, 2)", -1 },
        { "x(3, 2)", -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(coordinateGroupEnd(CString(c.text), 0), c.end) << c.text;
}

TEST(NamedPointText, UnbreakableSpans)
{
    using Spans = std::vector<std::pair<int, int>>;
    // The word "and" is no point name, so the third span starts at its bracket, at 23.
    EXPECT_EQ(namedPointSpans(CString("A(1, 2), B (3, -4) and (5, 6) (see X)")), (Spans { { 0, 6 }, { 9, 17 }, { 23, 28 } }));
    // Blanks that open the text belong to the point whose name ends what stands before it.
    EXPECT_EQ(namedPointSpans(CString("  (3, -2) next")), (Spans { { 0, 8 } }));
    EXPECT_EQ(namedPointSpans(CString("no points (here, or there)")), Spans {});
}
