/*
 * Runs a table of values through indefiniteArticleFor and checks that each is given the article
 * that suits its spoken form.
 */
#include "core/util/IndefiniteArticle.h"

#include <gtest/gtest.h>

// The article goes by the first word the value is read with, whatever the markup around it.
TEST(IndefiniteArticle, FollowsTheValueAsReadAloud)
{
    // Only the leading spoken word counts: 11,000 is "eleven thousand" and takes "an", while 1100
    // is "one thousand one hundred", 0.8 starts with "zero" and -8 with "minus", so all three take
    // "a". An empty value takes "a" as well.
    const std::pair<const char*, const char*> cases[] = {
        { "8", "an" },
        { "[ 8 ]", "an" },
        { "80", "an" },
        { "800", "an" },
        { "8000", "an" },
        { "8,000", "an" },
        { "11", "an" },
        { "18", "an" },
        { "11,000", "an" },
        { "18500", "an" },
        { "8.5", "an" },
        { "[ 8/9 ]", "an" },
        { "$8", "an" },
        { "80%", "an" },
        { "7", "a" },
        { "1", "a" },
        { "110", "a" },
        { "118", "a" },
        { "1100", "a" },
        { "181,000", "a" },
        { "0.8", "a" },
        { "[ 1/8 ]", "a" },
        { "[ 1 ] [ 3/4 ]", "a" },
        { "-8", "a" },
        { "$2.50", "a" },
        { "eight", "an" },
        { "Eleven", "an" },
        { "one", "a" },
        { "seven", "a" },
        { "", "a" },
    };
    for (const auto& [value, article] : cases)
        EXPECT_STREQ(indefiniteArticleFor(CString(value)).data(), article) << value;
}
