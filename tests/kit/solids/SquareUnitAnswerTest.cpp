/*
 * Passes a whole number, one above a thousand and an improper fraction to squareUnitAnswer and
 * compares the resulting list's description text.
 */
#include "kit/solids/SquareUnitAnswer.h"

#include "core/model/CString.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct SquareUnitCase
{
    const char* number;
    const char* unit;
    // Math items keep their brackets in the description.
    const char* description;
};

TEST(SquareUnitAnswer, WritesTheNumberAsWordProblemsDoThenTheSquaredUnit)
{
    const SquareUnitCase cases[] = {
        { "94", "units", "[ 94 ] units²" },
        { "1250", "units", "1,250 units²" },
        { "7/2", "cm", "[ 3 ] [ 1 / 2 ] cm²" },
    };
    for (const SquareUnitCase& c : cases) {
        // The list starts out holding 5, which must be gone afterwards: the call replaces old
        // contents instead of appending.
        MMathList out(MMathObject(MExpression("5")));
        MMathList& returned = squareUnitAnswer(out, MExpression(c.number), c.unit);
        // Comparing addresses shows that the caller's own list comes back, not a copy.
        EXPECT_EQ(&returned, &out);
        EXPECT_EQ(std::string(out.toDescriptionText().data()), c.description) << c.number;
    }
}

} // namespace
