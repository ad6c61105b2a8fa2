#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/assignment/MDocument.h"
#include "generators/decimal-division/MDivisionDecimalByDecimalGenerator.h"
#include "generators/decimal-division/MDivisionWholeNumberByDecimalGenerator.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>

using namespace zvtest;

namespace {

using DecimalDivisorPrint = FileWindowTest;

// A set of six of the topic with the given settings, added to the document as a teacher's
// accepted dialog adds it.
template <class Generator> void appendDecimalDivisorSet(const DecimalDivisorFields& fields, bool multipleChoice)
{
    auto* set = new Generator;
    set->fields = fields;
    set->setAnswerType(multipleChoice ? 1 : 0);
    appendGeneratedSet(set, 6);
}

// One set of each strategy and complexity of both topics, printed with the answers in
// context to a PDF and to pictures beside the test program for a person to look at: the
// layouts with their last step or the whole work in red, nothing cut off or overlapping.
TEST_F(DecimalDivisorPrint, SetsPrintWithTheirAnswersInContext)
{
    MainWindow window;
    MDocument& doc = theGlobalObject.document();
    doc.setColumnCount(2);
    zvSrand(1205);
    appendDecimalDivisorSet<MDivisionWholeNumberByDecimalGenerator>({ 2, 0, 2, 0, 0, 1, 1, 0 }, false);
    appendDecimalDivisorSet<MDivisionWholeNumberByDecimalGenerator>({ 3, 3, 0, 1, 1, 1, 1, 1 }, true);
    appendDecimalDivisorSet<MDivisionDecimalByDecimalGenerator>({ 2, 2, 2, 2, 0, 1, 0, 0 }, false);
    appendDecimalDivisorSet<MDivisionDecimalByDecimalGenerator>({ 1, 1, 3, 2, 1, 0, 1, 1 }, false);

    const QString text = printedText(window, 0, 2, QStringLiteral("generators-decimal-divisors-page"));
    EXPECT_TRUE(text.contains(QStringLiteral("Complete the work to find the quotient.")));
    EXPECT_TRUE(text.contains(QStringLiteral("Find each quotient.")));
}

} // namespace
