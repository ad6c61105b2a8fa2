// The joins of a spoken text's parts: one pause where two meet, the longer one only where a
// sentence ends or a sentence of its own begins, and none at either end.

#include "core/util/SpokenParts.h"

#include <gtest/gtest.h>

namespace {

TEST(SpokenParts, PartsMeetAtOnePause)
{
    struct Case
    {
        const char* text;
        const char* part;
        const char* expected;
    };
    const Case cases[] = {
        { "", "  a triangle  ", "a triangle" },
        { "Find the area of ", "a triangle  ", "Find the area of a triangle" },
        { "Find the area.  ", "  A blank grid.", "Find the area.  A blank grid." },
        { "`12` units²", "On the grid: a square.", "`12` units²  On the grid: a square." },
        { "Answer:", "`6`", "Answer:  `6`" },
        { "A number line.", "", "A number line." },
        { "rectangle area = `12`", "   ", "rectangle area = `12`" },
        { "Subtract.", "A vertical subtraction layout: 12.5 minus  3.1.", "Subtract.  A vertical subtraction layout: 12.5 minus 3.1." },
    };
    for (const Case& c : cases) {
        CString text(c.text);
        appendSpokenPart(text, CString(c.part));
        EXPECT_EQ(text, CString(c.expected)) << c.text << " + " << c.part;
    }
}

TEST(SpokenParts, WideGapsInsideALineAreOneBlank)
{
    EXPECT_EQ(spokenGaps(CString("`2a`  and  `7a`")), CString("`2a` and `7a`"));
    EXPECT_EQ(spokenGaps(CString("`8=z+4`,  `z=6`")), CString("`8=z+4`, `z=6`"));
    EXPECT_EQ(spokenGaps(CString("She has $11.  How much?")), CString("She has $11.  How much?"));
    // The ends are the join's to judge.
    EXPECT_EQ(spokenGaps(CString("  and  ")), CString("  and  "));
    EXPECT_EQ(spokenTrimmed(CString(" \tsaid \n")), CString("said"));
}

TEST(SpokenParts, AQuestionMarkForAnUnknownIsSaidInWords)
{
    struct Case
    {
        const char* text;
        const char* said;
    };
    const Case cases[] = {
        { "?", "an unknown value" },
        { "? ft", "an unknown number of ft" },
        { "`?` square feet", "an unknown number of square feet" },
        { "`4` ft, ? ft", "`4` ft, an unknown number of ft" },
        { "? cm²", "an unknown number of cm²" },
        // In an equation the words after the mark are no unit of it.
        { "? × `4` = `12`", "an unknown value × `4` = `12`" },
        { "`3` × ? = `15`", "`3` × an unknown value = `15`" },
        { "area = ?", "area = an unknown value" },
        // A question's own question mark ends a sentence and stays.
        { "How many boxes?  Answer: `4`", "How many boxes?  Answer: `4`" },
        { "Is `3 < 5`?", "Is `3 < 5`?" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(spokenUnknowns(CString(c.text)), CString(c.said)) << c.text;
}

TEST(SpokenParts, NumberSignBeforeAWordIsSaidAsNumberOf)
{
    struct Case
    {
        const char* text;
        const char* said;
    };
    const Case cases[] = {
        { "horizontal axis # Words", "horizontal axis number of Words" },
        { "#Hurricanes Each Year", "number of Hurricanes Each Year" },
        // Not a sign inside a word, before a numeral or in an entity.
        { "C# notes", "C# notes" },
        { "room #4", "room #4" },
        { "&#38;", "&#38;" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(spokenNumberSigns(CString(c.text)), CString(c.said)) << c.text;
}

} // namespace
