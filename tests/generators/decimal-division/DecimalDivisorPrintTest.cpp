#include "app/dialogs/MPrintOptionsDlg.h"
#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "generators/decimal-division/MDivisionDecimalByDecimalGenerator.h"
#include "generators/decimal-division/MDivisionWholeNumberByDecimalGenerator.h"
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

using DecimalDivisorPrint = FileWindowTest;

// A set of six of the topic with the given settings, added to the document as a teacher's
// accepted dialog adds it.
template <class Generator> void appendDecimalDivisorSet(const DecimalDivisorFields& fields, bool multipleChoice)
{
    MDocument& doc = theGlobalObject.document();
    auto* set = new Generator;
    set->fields = fields;
    set->setAnswerType(multipleChoice ? 1 : 0);
    doc.questionSets.AddTail(set);
    for (int guard = 0; set->questionCount() < 6 && guard < 300; ++guard) {
        MExpQuestion* q = set->generateQuestion();
        if (q && !set->acceptQuestion(q))
            delete q;
    }
    EXPECT_EQ(set->questionCount(), 6);
    set->setDirections();
    set->setAnswersRevealed(doc.answersRevealed());
    doc.renumber();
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

    MPrintOptionsDlg options(&window);
    options.findChild<QComboBox*>(QStringLiteral("toPrint"))->setCurrentIndex(0);
    options.findChild<QComboBox*>(QStringLiteral("ansFormat"))->setCurrentIndex(2);
    options.accept();
    const QString pdf = QDir(testTempDir()).filePath(QStringLiteral("decimal-divisors.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::PageSizeId(doc.pageSizeId())));
        ASSERT_TRUE(window.printDocument(&writer, options, 1, 0));
    }
    EXPECT_TRUE(pdfReadsCleanly(pdf));
    const QString text = runPoppler(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
    EXPECT_TRUE(text.contains(QStringLiteral("Complete the work to find the quotient.")));
    EXPECT_TRUE(text.contains(QStringLiteral("Find each quotient.")));
    const QString pictures = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
    runPoppler(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-png"), pdf,
            pictures + QStringLiteral("/generators-decimal-divisors-page") });
}

} // namespace
