// Numbers as math lists: integers and decimals as they are, fractions with a whole part as
// mixed numbers.

#include "core/model/CString.h"
#include "graphs/MMathList.h"
#include "graphs/NumberValueList.h"
#include "math/tree/MExpression.h"

#include <gtest/gtest.h>

TEST(NumberValueList, MixedNumbersOnlyForFractionsWithAWholePart)
{
    struct Case
    {
        const char* value;
        const char* text;
    };
    for (const Case& c : { Case { "7", "`7`" }, Case { "2.5", "`2.5`" }, Case { "7/2", "`3 1/2`" },
             Case { "1/2", "`1/2`" }, Case { "12/4", "`3`" }, Case { "0", "`0`" } }) {
        SCOPED_TRACE(c.value);
        MExpression value(c.value);
        value.transform(601, nullptr);
        const MMathList list = numberValueList(value);
        EXPECT_EQ(list.count(), 1);
        EXPECT_EQ(list.accessibleText(1), CString(c.text));
    }
}
