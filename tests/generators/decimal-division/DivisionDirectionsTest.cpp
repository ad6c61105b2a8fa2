/*
 * Checks that four division topics give the same directions text for each complexity while each
 * keeps a title of its own. One template does the work for whichever generator it is given, so a
 * topic joins the check with a single call carrying its expected title.
 */
#include "generators/decimal-division/MDivisionDecimalByDecimalGenerator.h"
#include "generators/decimal-division/MDivisionDecimalByWholeGenerator.h"
#include "generators/decimal-division/MDivisionWholeNumberByDecimalGenerator.h"
#include "generators/decimal-division/MDivisionWholeNumberToDecimalGenerator.h"
#include "tests/generators/TopicTestSupport.h"
#include <QtCore/QString>
#include <gtest/gtest.h>

using namespace zvtest;

namespace {

class DivisionDirections : public TopicTest
{
};

// The shared division base writes the directions for each complexity; the title is each
// topic's own.
template <class Set> void expectDivisionDirections(const char* description)
{
    SCOPED_TRACE(description);
    Set set;
    for (const auto& [complexity, directions] :
        { std::pair { 0, "Complete the work to find the quotient." }, std::pair { 1, "Find each quotient." } }) {
        // One set goes through both complexities, so the second pass also proves that
        // setDirections replaces the text left by the first. It must run after the field is
        // written and before the directions are read.
        set.fields.complexity = complexity;
        set.setDirections();
        EXPECT_EQ(set.directions().ToQString(), QLatin1String(directions));
        EXPECT_EQ(set.getDescription().ToQString(), QLatin1String(description));
    }
}

TEST_F(DivisionDirections, FollowTheComplexityUnderEachTopicsTitle)
{
    expectDivisionDirections<MDivisionDecimalByWholeGenerator>("Dividing Decimals by Whole Numbers");
    expectDivisionDirections<MDivisionWholeNumberToDecimalGenerator>("Dividing Whole Numbers that Result in Decimals");
    expectDivisionDirections<MDivisionWholeNumberByDecimalGenerator>("Dividing Whole Numbers by Decimals");
    expectDivisionDirections<MDivisionDecimalByDecimalGenerator>("Dividing Decimals by Decimals");
}

} // namespace
