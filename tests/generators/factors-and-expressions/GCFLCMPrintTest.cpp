#include "app/dialogs/MPrintOptionsDlg.h"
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
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QPdfWriter>
#include <QtWidgets/QComboBox>
#include <gtest/gtest.h>

using namespace zvtest;

namespace {

using GcfLcmPrint = FileWindowTest;

// A set of eight with the given settings, added to the document as an accepted dialog adds
// it; gives the "number)answer" entries the key must show.
template <class Generator> QStringList appendGcfLcmSet(const GCFLCMFields& fields, bool multipleChoice)
{
    MDocument& doc = theGlobalObject.document();
    auto* set = new Generator;
    set->fields = fields;
    set->setAnswerType(multipleChoice ? 1 : 0);
    doc.questionSets.AddTail(set);
    for (int guard = 0; set->questionCount() < 8 && guard < 300; ++guard) {
        MExpQuestion* q = set->generateQuestion();
        if (q && !set->acceptQuestion(q))
            delete q;
    }
    EXPECT_EQ(set->questionCount(), 8);
    set->setAnswersRevealed(doc.answersRevealed());
    doc.renumber();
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

    MPrintOptionsDlg options(&window);
    options.findChild<QComboBox*>(QStringLiteral("toPrint"))->setCurrentIndex(0);
    options.findChild<QComboBox*>(QStringLiteral("ansFormat"))->setCurrentIndex(0);
    options.accept();
    const QString pdf = QDir(testTempDir()).filePath(QStringLiteral("gcf-lcm.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::PageSizeId(doc.pageSizeId())));
        ASSERT_TRUE(window.printDocument(&writer, options, 1, 0));
    }
    EXPECT_TRUE(pdfReadsCleanly(pdf));
    const QString text = runPoppler(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0);
    EXPECT_TRUE(text.left(key).contains(QStringLiteral("Find the GCF of each.")));
    EXPECT_TRUE(text.left(key).contains(QStringLiteral("Find the LCM of each.")));
    QString keyText = text.mid(key);
    keyText.remove(QLatin1Char(' '));
    ASSERT_EQ(answers.size(), 16);
    for (const QString& a : answers)
        EXPECT_TRUE(keyText.contains(a)) << a.toStdString() << " in the key";
    const QString pictures = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
    runPoppler(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-png"), pdf,
            pictures + QStringLiteral("/generators-gcf-lcm-page") });

    // The answers in context as well: the right choice starred and each free answer in red.
    options.findChild<QComboBox*>(QStringLiteral("ansFormat"))->setCurrentIndex(2);
    options.accept();
    const QString inContext = QDir(testTempDir()).filePath(QStringLiteral("gcf-lcm-in-context.pdf"));
    {
        QPdfWriter writer(inContext);
        writer.setPageSize(QPageSize(QPageSize::PageSizeId(doc.pageSizeId())));
        ASSERT_TRUE(window.printDocument(&writer, options, 1, 0));
    }
    EXPECT_TRUE(pdfReadsCleanly(inContext));
    runPoppler(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-png"), inContext,
            pictures + QStringLiteral("/generators-gcf-lcm-in-context-page") });
}

} // namespace
