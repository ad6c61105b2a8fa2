#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "generators/percents/MPercentsFractionsDecimalsGenerator.h"
#include "graphs/MMathList.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>

namespace percents_fractions_decimals_print_test {

using namespace zvtest;

using PercentsFractionsDecimalsPrint = FileWindowTest;

void appendRelatingSet(const PercentsFractionsDecimalsFields& fields, bool multipleChoice, int count)
{
    auto* set = new MPercentsFractionsDecimalsGenerator;
    set->fields = fields;
    set->setAnswerType(multipleChoice ? 1 : 0);
    appendGeneratedSet(set, count);
}

// Percents, decimals and grids in free response and fractions in multiple choice, printed
// with the key after the worksheet: the directions stand on the sheet and each percent and
// decimal of the free-response answers in the key (poppler reads a fraction's terms on lines
// of their own, so fractions are left to the sweep); pictures of the pages are left beside
// the test program for a person to look at.
TEST_F(PercentsFractionsDecimalsPrint, DirectionsOnTheSheetPercentsAndDecimalsInTheKey)
{
    MainWindow window;
    MDocument& doc = theGlobalObject.document();
    doc.setColumnCount(1);
    zvSrand(709);
    appendRelatingSet({ 1, 0, 1, 0, 0, 1, 1 }, false, 6);
    appendRelatingSet({ 0, 1, 1, 1, 1, 0, 1 }, false, 6);
    appendRelatingSet({ 1, 0, 0, 2, 1, 1, 0 }, true, 4);
    appendRelatingSet({ 1, 0, 1, 3, 1, 1, 1 }, false, 4);

    const QString text = printedText(window, 0, 0, QStringLiteral("generators-percents-fractions-decimals-page")).simplified();
    for (const char* directions : { "Write each percent as a decimal and a fraction.",
             "Write each decimal as a percent and a fraction.", "Write each fraction as a percent and a decimal.",
             "Find the shaded region and write it as a percent, a decimal, and a fraction." })
        EXPECT_TRUE(text.contains(QLatin1String(directions))) << directions;
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0);
    QStringList answers;
    for (int s = 0; s < doc.questionSetCount(); ++s) {
        if (s == 2)
            continue; // multiple choice: the key names the letter
        for (int k = 0; k < doc.questionSetAt(s)->questionCount(); ++k) {
            MExpQuestion* q = doc.questionSetAt(s)->questionAt(k);
            for (const QString& piece : q->choice(q->answerIndex()).toInputText().ToQString().split(QLatin1Char(','))) {
                if (!piece.contains(QLatin1Char('/')))
                    answers << piece;
            }
        }
    }
    EXPECT_GE(answers.size(), 20);
    expectAnswersInKey(text.mid(key), answers);
}

} // namespace percents_fractions_decimals_print_test
