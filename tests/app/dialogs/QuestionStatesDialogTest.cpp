// A question's states preview as the teacher sees it: the real dialog, run through the
// dialog seam, with its grid of headings, pictures, separators and options.

#include "app/dialogs/DocumentPromptBoxes.h"
#include "app/dialogs/MQuestionStatesDialog.h"
#include "app/services/DialogSeams.h"
#include "app/state/ColorSchemePalette.h"
#include "document/DocumentPrompts.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "figures/MTriangle.h"
#include "math/objects/MMathObject.h"
#include "tests/support/TestSupport.h"
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace {

// A triangle to find the area of, drawn in every form, with the answer written into it in
// red where answers show; four number choices, the first right.
std::unique_ptr<MExpQuestion> triangleAreaQuestion()
{
    auto q = std::make_unique<MExpQuestion>();
    // The wording, choices and shapes set here are fixed data for both tests below; no part of
    // them is random, so each run draws the same pictures.
    q->setQuestion(MMathList(MMathObject("Find the area of the triangle.")));
    q->setChoicesShown(4);
    int i = 0;
    // The index advances with the loop, and i == 0 holds only on the first pass, so "54 cm²" alone
    // is marked right. A refused choice fails the test here, before a dialog is opened.
    for (const char* choice : { "54 cm²", "108 cm²", "27 cm²", "36 cm²" }) {
        EXPECT_TRUE(q->setChoice(i, MMathList(MMathObject(choice)), i == 0));
        ++i;
    }
    q->setNumber(4);
    auto* work = new MShape(CString());
    work->addShapeCopy(MTriangle(MPoint(0, 0), MPoint(500, 1000), MPoint(1400, 0), CString()));
    q->setWorkShape(work);
    auto* answer = new MShape(CString());
    answer->addLabelCopy(MLabel(MMathList(MMathObject("A = 54 cm²")), MPoint(650, 350), 68, CString()));
    MShape::setColorRecursive(answer, 255, nullptr, 1);
    q->setAnswerShape(answer);
    // The work shape, the answer shape and this flag match the option rows expected at grid rows
    // 6, 7 and 8. Setting one more or one fewer here means changing that table too.
    q->setAlwaysShowWorkShape(1);
    return q;
}

// Where a widget stands in the grid: row, column, rows and columns spanned.
using Cell = std::tuple<int, int, int, int>;

// A widget that is not in the grid gives { -1, -1, 0, 0 }, since indexOf returns -1 for it. No
// expected cell has such values, so a misplaced widget shows up as a plain mismatch.
Cell cellOf(QGridLayout* grid, QWidget* widget)
{
    const int index = grid->indexOf(widget);
    int row = -1;
    int column = -1;
    int rows = 0;
    int columns = 0;
    if (index >= 0)
        grid->getItemPosition(index, &row, &column, &rows, &columns);
    return { row, column, rows, columns };
}

class QuestionStatesDialogTest : public testing::Test
{
protected:
    // The prompts must be in place before a test calls showStatesDialog(), which is expected to
    // arrive at DialogSeams::exec with the application's own dialog.
    void SetUp() override { installDocumentPromptBoxes(); }
    void TearDown() override
    {
        // These hooks are static and outlast the fixture, so they are emptied to keep a later test
        // in the same process from opening dialogs through them.
        DocumentPrompts::message = nullptr;
        DocumentPrompts::askYesNo = nullptr;
        DocumentPrompts::readOnlyNotice = nullptr;
        DocumentPrompts::statesPreview = nullptr;
        MDocument::lengthQuery = nullptr;
        // PicturesLightAndDark ends in the dark scheme. Light is put back, and the pending events
        // are run so the change is delivered before the next test starts.
        ZQt::setColorScheme(ZQt::ColorScheme::Light);
        QCoreApplication::processEvents();
    }
};

TEST_F(QuestionStatesDialogTest, GridOfFormsHeadingsAndOptions)
{
    auto q = triangleAreaQuestion();
    int runs = 0;
    // The dialog is only at hand while it is being run, so the checks sit inside the replacement
    // for exec. They are EXPECTs with explicit null guards because ASSERT returns without a value,
    // which a function returning int cannot do.
    ScopedSeam exec(DialogSeams::exec, std::function<int(QDialog*)>([&](QDialog* dialog) {
        ++runs;
        auto* preview = qobject_cast<MQuestionStatesDialog*>(dialog);
        EXPECT_NE(preview, nullptr);
        if (!preview)
            return int(QDialog::Rejected);
        EXPECT_TRUE(preview->isModal());
        EXPECT_FALSE(preview->windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
        QGridLayout* grid = preview->grid();

        // Object name, then text and cell. Columns 0, 2 and 4 hold the headings and the pictures,
        // leaving 1 and 3 for separators; the options lie below and span all five columns.
        const std::map<QString, std::pair<QString, Cell>> texts = {
            { "ansHidden", { "Ans Hidden", { 0, 2, 1, 1 } } },
            { "ansRevealed", { "Ans Revealed", { 0, 4, 1, 1 } } },
            { "freeResponse", { "Free Response", { 2, 0, 1, 1 } } },
            { "multipleChoice", { "Multiple Choice", { 4, 0, 1, 1 } } },
            { "option0", { "Work shape", { 6, 0, 1, 5 } } },
            { "option1", { "Answer shape", { 7, 0, 1, 5 } } },
            { "option2", { "Always show work shape", { 8, 0, 1, 5 } } },
        };
        for (const auto& [name, expected] : texts) {
            auto* label = preview->findChild<QLabel*>(name);
            EXPECT_NE(label, nullptr) << name.toStdString();
            if (!label)
                continue;
            EXPECT_EQ(label->text(), expected.first);
            EXPECT_EQ(cellOf(grid, label), expected.second) << name.toStdString();
        }
        // The option labels are numbered from 0, so a missing option3 shows that the list ends
        // after the three this question calls for.
        EXPECT_EQ(preview->findChild<QLabel*>(QStringLiteral("option3")), nullptr);
        EXPECT_TRUE(preview->findChild<QLabel*>(QStringLiteral("ansHidden"))->alignment() & Qt::AlignHCenter);

        // Each picture stands where its headings cross: free response in row 2, multiple choice in
        // row 4, hidden answers in column 2, revealed in column 4.
        const std::map<QString, Cell> pictures = {
            { "freeResponseHidden", { 2, 2, 1, 1 } },
            { "freeResponseRevealed", { 2, 4, 1, 1 } },
            { "multipleChoiceHidden", { 4, 2, 1, 1 } },
            { "multipleChoiceRevealed", { 4, 4, 1, 1 } },
        };
        for (const auto& [name, cell] : pictures) {
            auto* paper = preview->findChild<QWidget*>(name);
            EXPECT_NE(paper, nullptr) << name.toStdString();
            if (!paper)
                continue;
            EXPECT_EQ(cellOf(grid, paper), cell) << name.toStdString();
            auto* picture = paper->findChild<QLabel*>();
            EXPECT_TRUE(picture && !picture->pixmap().isNull()) << name.toStdString();
        }

        // Separators: across all five columns in rows 1, 3 and 5; down all six rows in
        // columns 1 and 3.
        std::vector<Cell> across;
        std::vector<Cell> down;
        // QLabel is itself a QFrame, so the shape decides what counts as a separator. Looking at
        // direct children only leaves out frames nested inside the picture papers.
        for (QFrame* frame : preview->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (frame->frameShape() == QFrame::HLine)
                across.push_back(cellOf(grid, frame));
            else if (frame->frameShape() == QFrame::VLine)
                down.push_back(cellOf(grid, frame));
        }
        // The vectors compare in order, so the separators must also be created top to bottom and
        // left to right. A row span of 6 from row 0 ends at row 5, just above the first option.
        EXPECT_EQ(across, (std::vector<Cell> { { 1, 0, 1, 5 }, { 3, 0, 1, 5 }, { 5, 0, 1, 5 } }));
        EXPECT_EQ(down, (std::vector<Cell> { { 0, 1, 6, 1 }, { 0, 3, 6, 1 } }));
        return int(QDialog::Accepted);
    }));
    q->showStatesDialog();
    // Had the seam not been called, none of the checks inside it would have run and the test would
    // pass empty; the count rules that out, and a second opening as well.
    EXPECT_EQ(runs, 1);
}

TEST_F(QuestionStatesDialogTest, PicturesLightAndDark)
{
    auto q = triangleAreaQuestion();
    for (bool dark : { false, true }) {
        // The scheme is set before the question opens its dialog, so each pass looks at a dialog
        // that was run entirely under one scheme.
        ZQt::setColorScheme(dark ? ZQt::ColorScheme::Dark : ZQt::ColorScheme::Light);
        QCoreApplication::processEvents();
        QImage shot;
        std::vector<QPoint> paperCorners;
        ScopedSeam exec(DialogSeams::exec, std::function<int(QDialog*)>([&](QDialog* dialog) {
            // The seam stands in for exec, so nothing else shows the dialog. Waiting for exposure
            // lets the layout settle before the grab and before positions are mapped.
            dialog->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
            shot = dialog->grab().toImage();
            for (const char* name :
                { "freeResponseHidden", "freeResponseRevealed", "multipleChoiceHidden", "multipleChoiceRevealed" }) {
                // The point lies two pixels inside the paper. mapTo answers in logical pixels
                // while QImage::pixel wants device pixels: at a ratio of 2, (30, 40) is read at
                // (60, 80).
                if (auto* paper = dialog->findChild<QWidget*>(QString::fromLatin1(name)))
                    paperCorners.push_back(paper->mapTo(dialog, QPoint(2, 2)) * shot.devicePixelRatio());
            }
            dialog->hide();
            return int(QDialog::Accepted);
        }));
        q->showStatesDialog();
        ASSERT_FALSE(shot.isNull());
        // Without this count a paper that was not found would just shorten the loop below, and the
        // test would pass on fewer pictures.
        ASSERT_EQ(paperCorners.size(), 4u);
        // The pictures keep a light page behind them in both schemes; the dialog follows the
        // scheme.
        for (const QPoint& corner : paperCorners)
            EXPECT_GE(qGray(shot.pixel(corner)), 230) << dark;
        EXPECT_EQ(qGray(shot.pixel(1, 1)) < 128, dark);
        EXPECT_TRUE(zvtest::saveSheet(
            shot, dark ? QStringLiteral("question-states-dark.png") : QStringLiteral("question-states-light.png")));
    }
}

} // namespace
