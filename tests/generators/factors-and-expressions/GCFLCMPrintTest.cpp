#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "generators/factors-and-expressions/MGCFSixthGenerator.h"
#include "generators/factors-and-expressions/MLCMSixthGenerator.h"
#include "math/tree/MExpression.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>

using namespace zvtest;

namespace {

using GcfLcmPrint = FileWindowTest;

// A set of eight with the given settings, added to the document as an accepted dialog adds
// it; gives the "number)answer" entries the key must show.
template <class Generator> QStringList appendGcfLcmSet(const GCFLCMFields& fields, bool multipleChoice)
{
    auto* set = new Generator;
    set->fields = fields;
    set->setAnswerType(multipleChoice ? 1 : 0);
    appendGeneratedSet(set, 8);
    QStringList answers;
    for (int k = 0; k < set->questionCount(); ++k) {
        MExpQuestion* q = set->questionAt(k);
        int value = 0;
        if (!multipleChoice && q->choice(q->answerIndex()).singleExpression()->asInteger(value))
            answers << QStringLiteral("%1)%2").arg(q->number()).arg(value);
    }
    return answers;
}

// A set of each topic, one free response and one multiple choice, printed with the answer key
// after the worksheet, to a PDF and to pictures beside the test program for a person to look
// at: the numbers of each question on one line, the choices below, the key in red.
TEST_F(GcfLcmPrint, SetsPrintWithTheirAnswerKey)
{
    MainWindow window;
    MDocument& doc = theGlobalObject.document();
    doc.setColumnCount(2);
    zvSrand(730);
    QStringList answers = appendGcfLcmSet<MGCFSixthGenerator>({ 2, 1, 0 }, false);
    appendGcfLcmSet<MGCFSixthGenerator>({ 5, 0, 1 }, true);
    answers += appendGcfLcmSet<MLCMSixthGenerator>({ 2, 0, 0 }, false);
    appendGcfLcmSet<MLCMSixthGenerator>({ 4, 0, 1 }, true);

    const QString text = printedText(window, 0, 0, QStringLiteral("generators-gcf-lcm-page"));
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0);
    EXPECT_TRUE(text.left(key).contains(QStringLiteral("Find the GCF of each.")));
    EXPECT_TRUE(text.left(key).contains(QStringLiteral("Find the LCM of each.")));
    QString keyText = text.mid(key);
    keyText.remove(QLatin1Char(' '));
    ASSERT_EQ(answers.size(), 16);
    for (const QString& a : answers)
        EXPECT_TRUE(keyText.contains(a)) << a.toStdString() << " in the key";

    // The answers in context as well: the right choice starred and each free answer in red.
    printedText(window, 0, 2, QStringLiteral("generators-gcf-lcm-in-context-page"));
}

} // namespace
