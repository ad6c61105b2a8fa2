#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "generators/ratios/MRatiosGenerator.h"
#include "graphs/MMathList.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QRegularExpression>
#include <gtest/gtest.h>

namespace ratios_print_test {

using namespace zvtest;

using RatiosPrint = FileWindowTest;

void appendRatioSet(const RatiosFields& fields, bool multipleChoice, int count)
{
    auto* set = new MRatiosGenerator;
    set->fields = fields;
    set->setAnswerType(multipleChoice ? 1 : 0);
    appendGeneratedSet(set, count);
}

// Pictured counts with a number to fill in, worded scenarios named in three notations and in
// multiple choice, and tapes to draw, printed with the key after the worksheet: the
// directions, the statements and the key's ratios stand in the text, and pictures of the
// pages are left beside the test program for a person to look at.
TEST_F(RatiosPrint, StatementsAndRatiosStandOnTheSheetAndInTheKey)
{
    MainWindow window;
    MDocument& doc = theGlobalObject.document();
    doc.setColumnCount(1);
    zvSrand(701);
    appendRatioSet({ 1, 0, 0, 0, 2 }, false, 4);
    appendRatioSet({ 0, 0, 1, 0, 9 }, false, 4);
    appendRatioSet({ 2, 1, 0, 1, 0 }, true, 4);
    appendRatioSet({ 0, 0, 0, 0, 10 }, false, 3);

    // Directions wrap where the page needs; words count, not line breaks.
    const QString text = printedText(window, 0, 0, QStringLiteral("generators-ratios-page")).simplified();
    for (const char* directions :
        { "For each problem, an illustration represents a scenario with two types of items.",
            "Complete each statement by determining the missing number.", "Determine each ratio.",
            "For each problem, a diagram represents a scenario with two types of items.",
            "Complete each statement by determining the missing numbers.",
            "Draw a diagram to represent each ratio." })
        EXPECT_TRUE(text.contains(QLatin1String(directions))) << directions;
    EXPECT_GE(text.count(QStringLiteral("The ratio of")), 4);
    EXPECT_GE(text.count(QStringLiteral("Write the ratio in three ways.")), 4);
    EXPECT_GE(text.count(QStringLiteral("For every")), 4);
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0);
    QString answers = text.mid(key);
    answers.remove(QLatin1Char(' '));
    // Each "all three" answer: "a:b, a to b" and the fraction, whose terms poppler reads on
    // lines of their own.
    ASSERT_NE(doc.questionSetAt(1), nullptr);
    for (int k = 0; k < 4; ++k) {
        MExpQuestion* q = doc.questionSetAt(1)->questionAt(k);
        const QString ratio = q->choice(q->answerIndex()).toInputText().ToQString();
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^(\\d+):(\\d+)")).match(ratio.simplified().remove(QLatin1Char(' ')));
        ASSERT_TRUE(m.hasMatch()) << ratio.toStdString();
        EXPECT_TRUE(answers.contains(m.captured(1) + QLatin1Char(':') + m.captured(2) + QLatin1Char(',') + m.captured(1)
            + QStringLiteral("to") + m.captured(2)))
            << ratio.toStdString();
    }
}

} // namespace ratios_print_test
