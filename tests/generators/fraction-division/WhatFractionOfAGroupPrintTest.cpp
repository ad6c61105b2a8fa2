#include "app/dialogs/MPrintOptionsDlg.h"
#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "generators/fraction-division/MFractionDivisionWhatFractionOfAGroupGenerator.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QPdfWriter>
#include <QtWidgets/QComboBox>
#include <gtest/gtest.h>

namespace {

using WhatFractionOfAGroupPrint = zvtest::FileWindowTest;

// A set of three with the given settings, added to the document as an accepted dialog adds it.
void appendWhatFractionSet(const WhatFractionOfAGroupFields& fields, bool multipleChoice)
{
    MDocument& doc = theGlobalObject.document();
    auto* set = new MFractionDivisionWhatFractionOfAGroupGenerator;
    set->fields = fields;
    set->setAnswerType(multipleChoice ? 1 : 0);
    doc.questionSets.AddTail(set);
    for (int guard = 0; set->questionCount() < 3 && guard < 300; ++guard) {
        MExpQuestion* q = set->generateQuestion();
        if (q && !set->acceptQuestion(q))
            delete q;
    }
    EXPECT_EQ(set->questionCount(), 3);
    set->setDirections();
    set->setAnswersRevealed(doc.answersRevealed());
    doc.renumber();
}

// Sets with each diagram under each provide, the equations and each wording, printed with
// the answers in context to a PDF and to pictures beside the test program for a person to
// look at: diagrams under their questions, answer parts and equations red, nothing cut off.
TEST_F(WhatFractionOfAGroupPrint, SetsPrintWithTheirDiagramsAndAnswers)
{
    MainWindow window;
    MDocument& doc = theGlobalObject.document();
    zvSrand(714);
    appendWhatFractionSet({ 1, 1, 0, 2, 1, 0, 0, 0, 0 }, false); // tape, work area, word problems
    appendWhatFractionSet({ 0, 0, 0, 0, 1, 0, 0, 0, 1 }, false); // tape, nothing, up to 20 boxes
    appendWhatFractionSet({ 0, 0, 1, 0, 1, 0, 0, 1, 1 }, false); // tape, nothing, two fractions
    appendWhatFractionSet({ 2, 1, 1, 2, 1, 1, 0, 1, 0 }, false); // tape, full, improper whole
    appendWhatFractionSet({ 1, 0, 0, 0, 2, 0, 0, 0, 1 }, false); // double line, work area
    appendWhatFractionSet({ 2, 0, 0, 2, 2, 0, 1, 1, 1 }, true);  // double line, full, multiple choice
    appendWhatFractionSet({ 1, 1, 1, 1, 0, 0, 0, 0, 0 }, false); // equations only
    appendWhatFractionSet({ 1, 0, 0, 3, 0, 0, 0, 1, 1 }, false); // bare quotients

    MPrintOptionsDlg options(&window);
    options.findChild<QComboBox*>(QStringLiteral("toPrint"))->setCurrentIndex(0);
    options.findChild<QComboBox*>(QStringLiteral("ansFormat"))->setCurrentIndex(2);
    options.accept();
    const QString pdf = QDir(zvtest::testTempDir()).filePath(QStringLiteral("what-fraction-of-a-whole.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::PageSizeId(doc.pageSizeId())));
        ASSERT_TRUE(window.printDocument(&writer, options, 1, 0));
    }
    EXPECT_TRUE(zvtest::pdfReadsCleanly(pdf));
    const QString text
        = zvtest::runPoppler(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
    EXPECT_TRUE(text.contains(QStringLiteral("complete the tape diagram, and then solve.")));
    EXPECT_TRUE(text.contains(QStringLiteral("A double number line is provided.")));
    EXPECT_TRUE(text.contains(QStringLiteral("What fraction of")));
    const QString pictures = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
    zvtest::runPoppler(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-png"), pdf,
            pictures + QStringLiteral("/generators-what-fraction-of-a-whole-page") });
}

} // namespace
