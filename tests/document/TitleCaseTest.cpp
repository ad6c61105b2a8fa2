/*
 * Runs a table of descriptions through titleCaseDescription and compares each result exactly,
 * naming the input on failure.
 */
#include "core/model/CString.h"
#include "document/TitleCase.h"

#include <gtest/gtest.h>

TEST(TitleCase, SmallWordsPhrasesAndSeparators)
{
    // Position matters: "a" stays small in "of a Point" but is raised when it opens "A Place to
    // Start"; empty input stays empty.
    const std::pair<const char*, const char*> cases[] = {
        { "introduction to ratios", "Introduction to Ratios" },
        { "the x-coordinate of a point", "The x-coordinate of a Point" },
        { "finding the gcf", "Finding the GCF" },
        { "area and volume - sa + v", "Area and Volume - SA + V" },
        { "a PLACE to start", "A Place to Start" },
        { "THE PYTHAGOREAN THEOREM", "The Pythagorean Theorem" },
        { "x-intercepts of f(x)", "X-Intercepts of f(x)" },
        { "ratios (part-part-whole)", "Ratios (Part-Part-Whole)" },
        { "", "" },
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(titleCaseDescription(CString(in)), CString(out)) << in;
}
