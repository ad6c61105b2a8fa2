/*
 * Drives the main window's assignment commands through their real actions and buttons and checks
 * the shared document afterwards. Each test fills that document with tally sets, calls markChanged
 * so the window learns of it, triggers a command, then compares exported bytes, undo counts,
 * modified flags, question numbers or enabled states. Questions that would open a dialog or a
 * presentation are answered by scoped seams. Because the document and the preferences are global,
 * a test has to reset or restore whatever it relies on.
 */
#include "app/services/DialogSeams.h"
#include "app/views/MScreenAssignment.h"
#include "app/window/MainWindow.h"
#include "app/window/MainWindowForm.h"
#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/assignment/MDocument.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/app/window/WindowTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtGui/QAction>
#include <QtGui/QPageSize>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

using namespace zvtest;

namespace {

// Looks the action up by its object name on the form. Callers use the result at once, so the name
// has to be spelled exactly as the form has it.
QAction* action(MainWindow& window, const char* name) { return window.form()->action(QLatin1String(name)); }

// Two sets under one directions text and one under another, in the order A B A, so that
// regrouping, consolidating and scrambling by directions each have work to do.
void fillMixed()
{
    appendTallySet(4, QStringLiteral("Add these."));
    appendTallySet(3, QStringLiteral("Find each sum."));
    appendTallySet(4, QStringLiteral("Add these."));
    // The sets go straight into the document, not through a command, so the change is reported
    // here. A test that needs an unmodified start clears the flag again after this call.
    doc().markChanged(true);
}

// Flattens the spacing of every question into one list, set by set, so a single comparison covers
// the whole assignment.
QList<int> spacesAfter()
{
    QList<int> spaces;
    for (int i = 0; i < doc().questionSetCount(); ++i)
        for (int k = 0; k < doc().questionSetAt(i)->questionCount(); ++k)
            spaces << doc().questionSetAt(i)->questionAt(k)->spaceAfter();
    return spaces;
}

using AssignmentCommands = FileWindowTest;

// Each command that changes the assignment is one undo step, and undoing it gives back the
// assignment byte for byte.
TEST_F(AssignmentCommands, EachCommandIsOneUndoStepThatRestoresTheAssignment)
{
    // Stands in for the starting number dialog: the answer is 5 and accepted, which differs from
    // the usual first number, so the command has something to change.
    ScopedSeam startAt(MainWindow::askStartingNumber, std::function<bool(QWidget*, int&)>([](QWidget*, int& value) {
        value = 5;
        return true;
    }));
    struct Case
    {
        const char* name;
        std::function<void(MainWindow&)> run;
        int formatBefore = 0; // the answer format every set has first, when not 0
    };
    const Case cases[] = {
        { "starting number", [](MainWindow& w) { action(w, "actionStartingNumber")->trigger(); } },
        { "all multiple choice", [](MainWindow& w) { action(w, "actionAllMultipleChoice")->trigger(); }, 9 },
        { "all free response", [](MainWindow& w) { action(w, "actionAllFreeResponse")->trigger(); }, 8 },
        { "scramble choices", [](MainWindow& w) { action(w, "actionScrambleChoices")->trigger(); }, 8 },
        { "scramble within sets", [](MainWindow& w) { action(w, "actionScrambleQuestionsBySet")->trigger(); } },
        { "scramble all", [](MainWindow& w) { action(w, "actionScrambleQuestionsAll")->trigger(); } },
        { "scramble by directions",
          [](MainWindow& w) { action(w, "actionScrambleQuestionsByDirections")->trigger(); } },
        { "consolidate", [](MainWindow& w) { action(w, "actionConsolidateQuestionSets")->trigger(); } },
        { "regroup", [](MainWindow& w) { action(w, "actionRegroupByDirections")->trigger(); } },
        { "regenerate all", [](MainWindow& w) { action(w, "actionRegenerateAll")->trigger(); } },
        { "respace", [](MainWindow& w) { action(w, "actionRespace")->trigger(); } },
        { "respace button", [](MainWindow& w) { w.form()->respaceWithinEachPage->click(); } },
        { "one page longer", [](MainWindow& w) { w.form()->onePageLonger->click(); } },
        { "one page shorter", [](MainWindow& w) { w.form()->onePageShorter->click(); } },
        { "desired length", [](MainWindow& w) {
              w.desiredLengthButton()->menu()->actions().at(2)->trigger(); // 3 pages
          } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The document outlives each window, so it is emptied before the next case builds its own.
        doc().reset();
        MainWindow window;
        fillMixed();
        // Some commands change nothing unless the sets start in a suitable answer format. Setting
        // it before the snapshot keeps it out of the step being measured.
        if (c.formatBefore != 0) {
            doc().setAnswerFormat(c.formatBefore);
            doc().markChanged(true);
        }
        // Both the bytes and the undo count are taken after the filling and the format change. The
        // checks below are therefore relative: whatever steps the setup made, the command may add
        // just one.
        const QByteArray before = doc().exportBytes();
        const int steps = window.undoCount();
        c.run(window);
        EXPECT_NE(doc().exportBytes(), before) << "the command did nothing";
        EXPECT_EQ(window.undoCount(), steps + 1) << "one step per command";
        EXPECT_TRUE(window.isWindowModified());
        // Undoes through the window's own action until the count is back where it stood, so the
        // byte comparison still says something useful when a command wrongly left several steps.
        while (window.undoCount() > steps)
            action(window, "actionUndo")->trigger();
        EXPECT_EQ(doc().exportBytes(), before);
    }
}

// Answers shown and punch holes are ways of viewing the sheet, so toggling them must add no undo
// step and mark nothing modified. Each is toggled twice, which also checks that the second toggle
// returns the first value.
TEST_F(AssignmentCommands, ShowingAnswersAndPunchHolesAreNoChangeOfTheAssignment)
{
    MainWindow window;
    fillMixed();
    // Filling left the assignment marked as changed. The document and the window each keep a flag,
    // so both are cleared for the closing checks to mean anything.
    doc().markChanged(false);
    window.setWindowModified(false);
    const int steps = window.undoCount();
    const int revealed = doc().answersRevealed();
    action(window, "actionToggleAnswers")->trigger();
    EXPECT_NE(doc().answersRevealed(), revealed);
    EXPECT_EQ(doc().questionSetAt(0)->answersRevealed(), doc().answersRevealed()) << "every set follows";
    action(window, "actionToggleAnswers")->trigger();
    EXPECT_EQ(doc().answersRevealed(), revealed);

    // The preference is global, so the second trigger also leaves it as it was for whatever test
    // runs next.
    const int holes = theGlobalObject.preferences.ShowPunchHoles;
    action(window, "actionPunchHoles")->trigger();
    EXPECT_NE(int(theGlobalObject.preferences.ShowPunchHoles), holes);
    action(window, "actionPunchHoles")->trigger();
    EXPECT_EQ(int(theGlobalObject.preferences.ShowPunchHoles), holes);

    EXPECT_EQ(window.undoCount(), steps);
    EXPECT_FALSE(doc().isModified());
    EXPECT_FALSE(window.isWindowModified());
}

TEST_F(AssignmentCommands, StartingNumberIsAskedWithinItsRangeAndAnUnchangedValueStillCounts)
{
    MainWindow window;
    appendTallySet(3);
    doc().markChanged(false);
    // The seam below captures these by reference, so one seam serves the whole test: changing
    // answer or accept alters what the next trigger receives.
    int offered = 0;
    int answer = 1;
    bool accept = false;
    ScopedSeam ask(MainWindow::askStartingNumber, std::function<bool(QWidget*, int&)>([&](QWidget*, int& value) {
        offered = value;
        value = answer;
        return accept;
    }));
    action(window, "actionStartingNumber")->trigger();
    EXPECT_EQ(offered, 1);
    EXPECT_FALSE(doc().isModified()) << "cancelled";

    accept = true;
    // The seam accepts both numbers, so it is the command itself that turns them down here, not
    // the dialog. They lie just outside the range of 1 to 999.
    for (int refused : { 0, 1000 }) {
        answer = refused;
        action(window, "actionStartingNumber")->trigger();
        EXPECT_EQ(doc().startNumber(), 1) << refused;
    }
    answer = 1;
    action(window, "actionStartingNumber")->trigger();
    EXPECT_TRUE(doc().isModified()) << "the same number accepted still marks the assignment";
    // Accepting 7 renumbers the questions at once: three questions become 7, 8 and 9.
    answer = 7;
    action(window, "actionStartingNumber")->trigger();
    EXPECT_EQ(doc().questionSetAt(0)->questionAt(0)->number(), 7);
    EXPECT_EQ(doc().questionSetAt(0)->questionAt(2)->number(), 9);
}

// Runs the real dialog code with only its modal loop replaced. The seam shows the dialog, types
// into its field, presses Enter and reports the result that the loop would have returned.
TEST_F(AssignmentCommands, StartingNumberDialogRefusesWhatIsPastItsRangeRatherThanCuttingIt)
{
    struct Case
    {
        const char* typed;
        bool accepted;
        int value;
    };
    // A spin box would have kept "100" of "1000" and Enter would have taken it.
    const Case cases[] = { { "1000", false, 5 }, { "0", false, 5 }, { "999", true, 999 }, { "12", true, 12 } };
    for (const Case& c : cases) {
        ScopedSeam run(DialogSeams::exec, std::function<int(QDialog*)>([&](QDialog* dialog) {
            dialog->show();
            auto* field = dialog->findChild<QLineEdit*>();
            EXPECT_NE(field, nullptr);
            if (!field)
                return int(QDialog::Rejected);
            // The selection matters: typing replaces it, so "12" gives 12 and not 512.
            EXPECT_EQ(field->selectedText(), QStringLiteral("5")) << "the offered number, ready to type over";
            QTest::keyClicks(field, QLatin1String(c.typed));
            EXPECT_EQ(field->text(), QLatin1String(c.typed)) << "every digit typed stays";
            if (!c.accepted && c.value == 5 && QLatin1String(c.typed) == QLatin1String("1000"))
                EXPECT_TRUE(saveSheet(dialog->grab().toImage(), QStringLiteral("starting-number-refused.png")));
            QTest::keyClick(field, Qt::Key_Return);
            // A dialog still visible after Enter has refused the number. "1000" leaves it open, so
            // Rejected is returned and the value stays 5; "999" closes it, and its own result is
            // passed on.
            const int result = dialog->isVisible() ? int(QDialog::Rejected) : dialog->result();
            dialog->hide();
            return result;
        }));
        // Serves as the offered number and as the value that must survive a refusal.
        int value = 5;
        EXPECT_EQ(MainWindow::askStartingNumber(nullptr, value), c.accepted) << c.typed;
        EXPECT_EQ(value, c.value) << c.typed;
    }
}

// The enabled commands follow the assignment: counts of questions and sets, shared spacing,
// the paper.
TEST_F(AssignmentCommands, EnabledStatesFollowTheAssignment)
{
    // The window is built on an empty assignment and kept throughout, so each stage tests that the
    // states update after markChanged, not just that they start out right.
    MainWindow window;
    auto enabled = [&](const char* name) { return action(window, name)->isEnabled(); };
    EXPECT_FALSE(enabled("actionToggleAnswers"));
    EXPECT_FALSE(enabled("actionRegenerateAll"));
    EXPECT_FALSE(window.form()->onePageLonger->isEnabled());
    EXPECT_FALSE(window.desiredLengthButton()->isEnabled());

    // One question is enough to scramble its choices or regenerate it, but reordering questions
    // needs two, and joining or regrouping sets needs more than one set.
    appendTallySet(1);
    doc().markChanged(true);
    EXPECT_TRUE(enabled("actionScrambleChoices"));
    EXPECT_TRUE(enabled("actionToggleAnswers"));
    EXPECT_TRUE(enabled("actionRegenerateAll"));
    EXPECT_TRUE(window.desiredLengthButton()->isEnabled());
    for (const char* name : { "actionScrambleQuestions", "actionScrambleQuestionsBySet", "actionScrambleQuestionsAll",
                              "actionScrambleQuestionsByDirections" })
        EXPECT_FALSE(enabled(name)) << name << " with one question";
    EXPECT_FALSE(window.scrambleButton()->isEnabled());
    EXPECT_FALSE(enabled("actionConsolidateQuestionSets"));
    EXPECT_FALSE(enabled("actionRegroupByDirections"));

    // Now three questions stand in two sets with different directions, so there is an order to
    // scramble and directions to regroup by.
    appendTallySet(2, QStringLiteral("Find each sum."));
    doc().markChanged(true);
    EXPECT_TRUE(enabled("actionScrambleQuestionsAll"));
    EXPECT_TRUE(window.scrambleButton()->isEnabled());
    EXPECT_TRUE(enabled("actionRegroupByDirections"));
    EXPECT_TRUE(window.form()->onePageShorter->isEnabled());

    doc().setSpaceAfter(0);
    doc().markChanged(true);
    EXPECT_FALSE(window.form()->onePageShorter->isEnabled()) << "nothing left to take away";

    // The same window goes through the papers in turn, so the punch holes action must switch off
    // for Legal after being on for Letter and A4.
    for (const auto& [paper, holes] : { std::pair { QPageSize::Letter, true }, std::pair { QPageSize::A4, true },
                                        std::pair { QPageSize::Legal, false } }) {
        doc().setPageSizeCode(paper);
        doc().markChanged(true);
        EXPECT_EQ(enabled("actionPunchHoles"), holes) << paper;
    }
    EXPECT_TRUE(enabled("actionPresentation_View")) << "questions to present";
}

TEST_F(AssignmentCommands, OnePageShorterOnLessThanAPageTakesAwayAllSpace)
{
    MainWindow window;
    appendTallySet(3);
    doc().markChanged(true);
    // The premise of the test: the questions fill no more than one page, so a whole page cannot be
    // taken away. The spacing must then stop at zero and not go below it.
    ASSERT_LE(doc().layoutPages(false, false), 1.0);
    window.form()->onePageShorter->click();
    EXPECT_EQ(spacesAfter(), QList<int>({ 0, 0, 0 }));
}

TEST_F(AssignmentCommands, PresentationOpensOnTheFirstSelectedOrTheStartNumber)
{
    QList<int> opened;
    // Records the number each presentation would open on, in order, without opening one.
    ScopedSeam open(MainWindow::presentationOpener(),
        std::function<void(QWidget*, int)>([&](QWidget*, int number) { opened << number; }));
    MainWindow window;
    appendTallySet(4);
    doc().setStartNumber(5);
    // Setting the start number directly needs this call to bring the questions into line. The four
    // become 5 to 8, which lets the lookup of 7 below find the third.
    doc().renumber();
    doc().markChanged(true);
    EXPECT_TRUE(action(window, "actionPresentation_View")->isEnabled());
    // Nothing is selected yet, so this opens on the start number, 5. With question 7 selected, the
    // second trigger opens on 7.
    action(window, "actionPresentation_View")->trigger();
    window.form()->scrollAreaWidgetContents->selectQuestionExclusive(doc().findQuestionByNumber(7));
    action(window, "actionPresentation_View")->trigger();
    EXPECT_EQ(opened, QList<int>({ 5, 7 }));
}

} // namespace
