#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "generators/ratios/MRatiosCompareGenerator.h"
#include "generators/ratios/MRatiosGenerator.h"
#include "figures/MShape.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/generators/TopicTestSupport.h"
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

// Two ratios compared on double number lines to complete, in tables provided or to complete
// (one below the other when side by side they would pass the page's edge), on a graph to
// plot, by the least common multiple and by decimal division, printed with the key after the
// worksheet: the directions and questions stand on the sheet and every written answer in the
// key, and pictures of the pages and of the answers in context are left for a person to look at.
TEST_F(RatiosPrint, ComparedRatiosStandOnTheSheetAndTheirAnswersInTheKey)
{
    MainWindow window;
    theGlobalObject.document().setColumnCount(1);
    zvSrand(704);
    // provide, plain, collections, paint, recipes, representation, complexity, equivalent
    const std::pair<RatiosCompareFields, bool> kinds[] = { { { 1, 0, 1, 1, 1, 1, 1, 0 }, false },
        { { 2, 0, 1, 1, 1, 2, 3, 1 }, false }, { { 1, 0, 0, 0, 1, 2, 4, 0 }, false }, { { 0, 1, 0, 0, 0, 3, 2, 0 }, true },
        { { 1, 1, 1, 0, 0, 5, 6, 1 }, false }, { { 2, 0, 0, 1, 1, 6, 4, 0 }, false } };
    QStringList answers;
    for (const auto& [fields, multipleChoice] : kinds) {
        auto* set = new MRatiosCompareGenerator;
        set->fields = fields;
        set->setAnswerType(multipleChoice ? 1 : 0);
        appendGeneratedSet(set, 2);
        ASSERT_EQ(set->questionCount(), 2);
        for (int i = 0; i < set->questionCount(); ++i) {
            MExpQuestion* q = set->questionAt(i);
            if (!multipleChoice)
                answers << QStringLiteral("%1)").arg(q->number()) + q->choice(q->answerIndex()).toInputText().ToQString();
            // Every figure fits the page beside the question's number, the tables' long titles too.
            QList<const MShape*> figures { q->workShape(), q->answerShape() };
            MMathList shown = q->getQuestion();
            for (int l = 0; l < shown.lineCount(); ++l)
                for (int k = 0; k < shown.line(l)->count(); ++k)
                    figures << shown.line(l)->itemAt(k)->shape();
            for (const MShape* figure : figures) {
                if (figure)
                    EXPECT_LE(figure->size().cx + 360, theGlobalObject.document().pageDrawingWidth()) << q->number();
            }
        }
    }

    const QString text = printedText(window, 0, 0, QStringLiteral("generators-ratios-compare-page")).simplified();
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0) << "an answer key follows the worksheet";
    const QString sheet = text.left(key);
    for (const char* directions :
        { "For each problem, complete the double number lines to represent the two ratios and then solve the ratio problem.",
            "Solve each ratio problem. Two tables representing the two ratios are provided.",
            "For each problem, plot points on a graph to represent the two ratios and then solve the ratio problem." })
        EXPECT_TRUE(sheet.contains(QLatin1String(directions))) << directions;
    // Sets in a row with the same directions print them once.
    EXPECT_GE(sheet.count(QStringLiteral("Solve each ratio problem.")), 2);
    EXPECT_GE(sheet.count(QStringLiteral("If not, ")), 4);
    EXPECT_GE(sheet.count(QStringLiteral("ratio is")), 2);
    expectAnswersInKey(text.mid(key), answers);
    expectAnsweredSheet(firstQuestionOfEachSet(), QStringLiteral("generators-ratios-compare-context.png"));
}

} // namespace ratios_print_test
