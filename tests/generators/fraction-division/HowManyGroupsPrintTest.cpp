#include "app/dialogs/MPrintOptionsDlg.h"
#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "generators/fraction-division/MFractionDivisionHowManyGroupsGenerator.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QPdfWriter>
#include <QtWidgets/QComboBox>
#include <gtest/gtest.h>

using namespace zvtest;

namespace {

using HowManyGroupsPrint = FileWindowTest;

// A set of four with the given settings, added as a teacher's accepted dialog adds it.
void appendHowManyGroupsSet(const FractionDivisionWordFields& fields, bool multipleChoice)
{
    MDocument& doc = theGlobalObject.document();
    auto* set = new MFractionDivisionHowManyGroupsGenerator;
    set->fields = fields;
    set->setAnswerType(multipleChoice ? 1 : 0);
    doc.questionSets.AddTail(set);
    for (int guard = 0; set->questionCount() < 4 && guard < 300; ++guard) {
        MExpQuestion* q = set->generateQuestion();
        if (q && !set->acceptQuestion(q))
            delete q;
    }
    EXPECT_EQ(set->questionCount(), 4);
    set->setDirections();
    set->setAnswersRevealed(doc.answersRevealed());
    doc.renumber();
}

// Sets of each diagram and provide setting, printed with the answers in context to a PDF and
// to pictures beside the test program for a person to look at: diagrams under their
// questions, the answer parts and the equations in red under the figures, nothing cut off.
TEST_F(HowManyGroupsPrint, SetsPrintWithTheirDiagramsAndAnswers)
{
    MainWindow window;
    MDocument& doc = theGlobalObject.document();
    zvSrand(713);
    // provide, equations (multiplication, division), wording, representation, fraction form,
    // common denominators, number of groups, amount in each group, total amount
    appendHowManyGroupsSet({ 1, 1, 1, 3, 1, 0, 0, 0, 1, 1 }, false);
    appendHowManyGroupsSet({ 1, 0, 0, 0, 3, 0, 0, 1, 2, 1 }, false);
    appendHowManyGroupsSet({ 0, 1, 0, 3, 2, 1, 0, 0, 0, 0 }, false);
    appendHowManyGroupsSet({ 2, 0, 1, 3, 1, 0, 0, 1, 1, 1 }, true);
    appendHowManyGroupsSet({ 1, 0, 0, 4, 0, 0, 0, 0, 1, 0 }, true);

    MPrintOptionsDlg options(&window);
    options.findChild<QComboBox*>(QStringLiteral("toPrint"))->setCurrentIndex(0);
    options.findChild<QComboBox*>(QStringLiteral("ansFormat"))->setCurrentIndex(2);
    options.accept();
    const QString pdf = QDir(testTempDir()).filePath(QStringLiteral("how-many-groups.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::PageSizeId(doc.pageSizeId())));
        ASSERT_TRUE(window.printDocument(&writer, options, 1, 0));
    }
    EXPECT_TRUE(pdfReadsCleanly(pdf));
    // Words only, one blank between them: the directions wrap across lines.
    const QString text
        = runPoppler(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") }).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("complete the tape diagram, and then solve.")));
    EXPECT_TRUE(text.contains(QStringLiteral("A tape diagram is provided.")));
    EXPECT_TRUE(text.contains(QStringLiteral("Express your answer as a mixed fraction.")));
    EXPECT_TRUE(text.contains(QStringLiteral("pitchers can")) || text.contains(QStringLiteral("laps did")))
        << "word problems print";
    const QString pictures = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
    runPoppler(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-png"), pdf,
            pictures + QStringLiteral("/generators-how-many-groups-page") });

    // The dialog as a teacher meets it, with its samples.
    MFractionDivisionHowManyGroupsGenerator set;
    ASSERT_NE(set.dialog(), nullptr);
    set.fields.representation = 1;
    set.fields.totalAmount = 1;
    set.fields.amountInEachGroup = 2;
    set.optionsToDialog();
    showAndExpose(set.dialog());
    EXPECT_TRUE(waitForSamplesOf(set.dialog()));
    QCoreApplication::processEvents();
    set.dialog()->grab().save(pictures + QStringLiteral("/generators-how-many-groups-dialog.png"));
}

} // namespace
