/*
 * Drives the main window's list of question sets and checks that the list, the document and the
 * window's modified flag stay in step. A test appends sets to the shared document, announces them
 * with markChanged, which brings the list up to date, and then works on the current line through
 * actions, keys, row moves or clicks. The results are read back from the document and compared
 * with the lines shown. Because the modified flag lasts from one step to the next, it is cleared
 * with markChanged(false) before a step whose effect on it matters.
 */
#include "app/services/DialogSeams.h"
#include "app/views/MScreenAssignment.h"
#include "app/window/MainWindow.h"
#include "app/window/MainWindowForm.h"
#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/MReadOnlyGenerator.h"
#include "document/assignment/MDocument.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/app/window/WindowTestSupport.h"
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

using namespace zvtest;

namespace {

QListWidget* setList(MainWindow& window) { return window.form()->currentGenerators; }

QStringList lines(MainWindow& window)
{
    QStringList all;
    for (int i = 0; i < setList(window)->count(); ++i)
        all << setList(window)->item(i)->text();
    return all;
}

// The directions serve as the sets' names here: tests that check order give each set its own
// letter, so this list shows the document's order independently of the list widget.
QStringList directionsInOrder()
{
    QStringList all;
    for (int i = 0; i < doc().questionSetCount(); ++i)
        all << doc().questionSetAt(i)->directions().ToQString();
    return all;
}

// Folds two signature entries of each question into one number, so entries 12 and 7 give 12007.
// Pairs stay distinct while the second entry is between 0 and 999. Comparing two such lists
// notices a changed order as well as changed questions.
QList<int> numbersOf(const MGenerator* set)
{
    QList<int> numbers;
    for (int i = 0; i < set->questionCount(); ++i)
        numbers << set->questionAt(i)->signature()[1] * 1000 + set->questionAt(i)->signature()[2];
    return numbers;
}

class QuestionSetList : public FileWindowTest
{
protected:
    // Sets with the directions given, announced as one change; the first line is current.
    void fill(MainWindow& window, const QStringList& directions, int count = 3)
    {
        // The description ends with the directions, so the text of a line tells which set it
        // stands for; the dragging test cuts the letter back out of it.
        for (const QString& d : directions)
            appendTallySet(count, d)->setDescription(CString(QStringLiteral("Sums ") + d));
        // Announced once, after the last set is in, and before a row is chosen: the list needs its
        // lines before row 0 can become current.
        doc().markChanged(true);
        setList(window)->setCurrentRow(0);
    }
    // The states the context menu shows for the line at row, in action order.
    QList<bool> menuStates(MainWindow& window, int row)
    {
        QList<bool> states;
        // The replaced runner keeps a real menu from opening and waiting for input. The states
        // must be read inside it, because they hold only while the menu is up; afterwards the
        // actions are enabled again.
        ScopedSeam run(MainWindow::setMenuRunner, std::function<void(QMenu*, const QPoint&)>([&](QMenu*, const QPoint&) {
            // Filled in the order of the enum values, so a caller can index the result with a
            // SetAction.
            for (int i = 0; i < MainWindow::SetActionCount; ++i)
                states << window.setAction(MainWindow::SetAction(i))->isEnabled();
        }));
        QListWidget* list = setList(window);
        // visualItemRect answers in viewport coordinates. The row must exist, or the point would
        // not lie on a line.
        window.questionSetContextMenu(list->visualItemRect(list->item(row)).center());
        return states;
    }
};

TEST_F(QuestionSetList, LinesShowCountAndDescriptionAndKeepTheirItems)
{
    MainWindow window;
    EXPECT_EQ(window.setAction(MainWindow::SetRegenerate)->shortcut(), QKeySequence(Qt::ALT | Qt::Key_8));
    // Plus often shares a key with the equals sign and needs Shift there; with both bound, the key
    // works with or without it.
    EXPECT_EQ(window.setAction(MainWindow::SetIncreaseSpace)->shortcuts(),
        QList<QKeySequence>({ QKeySequence(Qt::ALT | Qt::Key_Plus), QKeySequence(Qt::ALT | Qt::Key_Equal) }));
    // Qt shows the text after the tab in the menu's shortcut column. It binds no key.
    EXPECT_EQ(window.setAction(MainWindow::SetHighlight)->text(), QStringLiteral("Highlight these questions\tShift-Click"));
    QStringList menu;
    // Separators are written as a dash, so the one joined string checks the grouping of the
    // entries along with their order.
    for (QAction* a : window.setMenu()->actions())
        menu << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(menu.join('|'), QStringLiteral("Change options for this set|Regenerate this set|Delete this set|Change the "
                                             "directions|-|Change to free response|Change to multiple choice|Scramble "
                                             "questions|Scramble choices|-|Increase space|Decrease space|-|Move up|Move "
                                             "down|-|Highlight these questions\tShift-Click"));

    appendTallySet(12, QStringLiteral("A"))->setDescription(CString("Tally sums"));
    appendTallySet(1, QStringLiteral("B"))->setDescription(CString("One sum"));
    doc().markChanged(true);
    EXPECT_EQ(lines(window), QStringList({ QString::fromUtf8("12 \u00D7 Tally sums"), QString::fromUtf8("1 \u00D7 One sum") }));
    EXPECT_EQ(setList(window)->item(0)->toolTip(), setList(window)->item(0)->text());
    // The line carries a pointer to the document's own set, not to a copy.
    EXPECT_EQ(setList(window)->item(0)->data(Qt::UserRole).value<MGenerator*>(), doc().questionSetAt(0));

    setList(window)->setCurrentRow(0);
    // Comparing the item's address tells a line left in place from a list cleared and refilled
    // with the same text.
    QListWidgetItem* before = setList(window)->item(0);
    const QList<int> order = numbersOf(doc().questionSetAt(0));
    window.show();
    // Shortcuts are matched against the active window, so the key press has to wait for
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_Q, Qt::AltModifier);
    EXPECT_NE(numbersOf(doc().questionSetAt(0)), order) << "Alt+Q scrambles the current line's set";
    EXPECT_EQ(setList(window)->item(0), before) << "an unchanged line keeps its item";
    EXPECT_EQ(setList(window)->currentRow(), 0);

    // A one-question set: nothing to scramble, nothing announced.
    setList(window)->setCurrentRow(1);
    doc().markChanged(false);
    QTest::keyClick(&window, Qt::Key_Q, Qt::AltModifier);
    EXPECT_FALSE(window.isWindowModified());
}

TEST_F(QuestionSetList, DeletingAndMovingSets)
{
    MainWindow window;
    fill(window, { "A", "B", "C", "D" });
    EXPECT_EQ(menuStates(window, 0)[MainWindow::SetMoveUp], false);
    EXPECT_EQ(menuStates(window, 3)[MainWindow::SetMoveDown], false);
    // Triggering a disabled action does nothing in Qt, so states left over from the menu would
    // block the shortcuts too. The first two steps below therefore reach the command itself, which
    // has to leave the end lines where they are.
    EXPECT_TRUE(window.setAction(MainWindow::SetMoveUp)->isEnabled()) << "enabled again after the menu";

    struct Step
    {
        int row;
        MainWindow::SetAction action;
        QStringList order;
        int currentAfter;
        bool announced;
    };
    // The steps build on each other, each starting from the order the one before it left. Moving
    // row 1 down turns A B C D into A C B D with B still current at row 2, and the next step moves
    // it back. Deleting the last line makes the new last line current; deleting the first keeps
    // row 0, which now shows B.
    const Step steps[] = {
        { 0, MainWindow::SetMoveUp, { "A", "B", "C", "D" }, 0, false },
        { 3, MainWindow::SetMoveDown, { "A", "B", "C", "D" }, 3, false },
        { 1, MainWindow::SetMoveDown, { "A", "C", "B", "D" }, 2, true },
        { 2, MainWindow::SetMoveUp, { "A", "B", "C", "D" }, 1, true },
        { 3, MainWindow::SetDelete, { "A", "B", "C" }, 2, true },
        { 0, MainWindow::SetDelete, { "B", "C" }, 0, true },
    };
    for (const Step& s : steps) {
        doc().markChanged(false);
        setList(window)->setCurrentRow(s.row);
        // Hides the table of the same name within the loop body. The loop bound its range before
        // this, so the iteration is unaffected.
        const int steps = window.undoCount();
        window.setAction(s.action)->trigger();
        EXPECT_EQ(window.undoCount(), steps + (s.announced ? 1 : 0)) << "one undo step per change, none without";
        EXPECT_EQ(directionsInOrder(), s.order) << s.row << " " << s.action;
        EXPECT_EQ(setList(window)->currentRow(), s.currentAfter) << s.row << " " << s.action;
        EXPECT_EQ(window.isWindowModified(), s.announced) << s.row << " " << s.action;
        EXPECT_EQ(doc().questionSetAt(0)->questionAt(0)->number(), 1) << "renumbered";
    }
    // The steps leave B and C, so two deletions empty the list.
    setList(window)->setCurrentRow(0);
    window.setAction(MainWindow::SetDelete)->trigger();
    setList(window)->setCurrentRow(0);
    window.setAction(MainWindow::SetDelete)->trigger();
    EXPECT_EQ(setList(window)->count(), 0) << "the only set deleted leaves the list empty";
    EXPECT_EQ(doc().questionSetCount(), 0);
}

TEST_F(QuestionSetList, DraggingASetMovesItInTheDocument)
{
    struct Case
    {
        int from;
        int to; // destination row before the move, as the list reports it
        QStringList order;
    };
    // The destination counts rows before the moved one is taken out: 0 to 2 puts A in front of C,
    // so it ends at row 1, and 0 to 4 puts it past the end. Upward moves end at the destination
    // row itself.
    const Case cases[] = {
        { 0, 4, { "B", "C", "D", "A" } },
        { 0, 2, { "B", "A", "C", "D" } },
        { 3, 0, { "D", "A", "B", "C" } },
        { 2, 1, { "A", "C", "B", "D" } },
    };
    for (const Case& c : cases) {
        // The document outlives each window, so the sets of the previous case have to go first.
        doc().reset();
        MainWindow window;
        fill(window, { "A", "B", "C", "D" });
        setList(window)->setCurrentRow(c.from);
        // Moves the row through the model, which reports it with its rowsMoved signal, so no mouse
        // drag has to be simulated.
        ASSERT_TRUE(setList(window)->model()->moveRow(QModelIndex(), c.from, QModelIndex(), c.to));
        EXPECT_EQ(directionsInOrder(), c.order) << c.from << "->" << c.to;
        QStringList shown;
        // Takes what follows "Sums ": the line "3 × Sums A" gives "A".
        for (const QString& line : lines(window))
            shown << line.section(QStringLiteral("Sums "), 1);
        EXPECT_EQ(shown, c.order) << "the list follows the document";
        EXPECT_TRUE(window.isWindowModified());
    }
}

TEST_F(QuestionSetList, FormatSpaceAndMenuStates)
{
    MainWindow window;
    fill(window, { "A" });
    MGenerator* set = doc().questionSetAt(0);
    const QList<bool> fresh = menuStates(window, 0);
    EXPECT_TRUE(fresh[MainWindow::SetToMultipleChoice]);
    EXPECT_FALSE(fresh[MainWindow::SetToFreeResponse]) << "already free response";

    window.setAction(MainWindow::SetToMultipleChoice)->trigger();
    // 8 is the format the multiple-choice action gives the questions, and 9, checked below, is the
    // one for free response.
    EXPECT_TRUE(set->allHaveAnswerFormat(8));
    const QList<bool> choice = menuStates(window, 0);
    EXPECT_FALSE(choice[MainWindow::SetToMultipleChoice]);
    EXPECT_TRUE(choice[MainWindow::SetToFreeResponse]);
    EXPECT_TRUE(choice[MainWindow::SetScrambleChoices]);
    window.setAction(MainWindow::SetToFreeResponse)->trigger();
    EXPECT_TRUE(set->allHaveAnswerFormat(9));

    const int space = set->questionAt(0)->spaceAfter();
    window.setAction(MainWindow::SetIncreaseSpace)->trigger();
    EXPECT_EQ(set->questionAt(0)->spaceAfter(), space + 144);
    // Many more decreases than the single increase, so the space runs into its lower limit and has
    // to stay there.
    for (int i = 0; i < 10; ++i)
        window.setAction(MainWindow::SetDecreaseSpace)->trigger();
    EXPECT_EQ(set->questionAt(0)->spaceAfter(), 0) << "space never goes below 0";
    EXPECT_EQ(setList(window)->currentRow(), 0);
}

TEST_F(QuestionSetList, ReadOnlySetsAreRefusedAndOthersRegenerate)
{
    MainWindow window;
    fill(window, { "A" });
    MGenerator* source = doc().questionSetAt(0);
    MReadOnlyGenerator* readOnly = source->makeReadOnlyCopy();
    // Appended directly to the document's list, so numbering and announcement have to follow by
    // hand. After markChanged(false) the list must already have a row 1, while the window counts
    // as unmodified.
    doc().questionSets.AddTail(readOnly);
    doc().renumber();
    doc().markChanged(false);

    EXPECT_FALSE(menuStates(window, 1)[MainWindow::SetRegenerate]);
    EXPECT_FALSE(menuStates(window, 1)[MainWindow::SetModify]);
    const QList<int> kept = numbersOf(readOnly);
    int dialogs = 0;
    // Counts the dialogs and answers 0, which is QDialog::Rejected, so an options dialog that does
    // open counts as cancelled.
    ScopedSeam exec(DialogSeams::exec, std::function<int(QDialog*)>([&](QDialog*) { return ++dialogs, 0; }));
    for (MainWindow::SetAction action : { MainWindow::SetRegenerate, MainWindow::SetModify }) {
        // A new recorder for each action, so each must show exactly one message, recorded as title
        // and text joined by a bar.
        MessageRecorder messages;
        setList(window)->setCurrentRow(1);
        // Outside the menu the action is enabled, so the refusal has to come from the command
        // itself.
        window.setAction(action)->trigger();
        EXPECT_EQ(messages.shown, QStringList({ "Read-Only Question Set|This question set was created in a different "
                                                "program.  The questions in it cannot be regenerated in this program." }));
        EXPECT_EQ(numbersOf(readOnly), kept);
        EXPECT_FALSE(window.isWindowModified()) << "nothing attempted";
    }
    EXPECT_EQ(dialogs, 0);

    const QList<int> before = numbersOf(source);
    setList(window)->setCurrentRow(0);
    window.setAction(MainWindow::SetRegenerate)->trigger();
    EXPECT_EQ(source->questionCount(), 3);
    EXPECT_NE(numbersOf(source), before);
    EXPECT_TRUE(window.isWindowModified());
    EXPECT_EQ(setList(window)->currentRow(), 0) << "the row is kept";

    // Change options: a cancelled dialog announces nothing.
    doc().markChanged(false);
    window.setAction(MainWindow::SetModify)->trigger();
    // The count has run since the top of the test: 1 also means that regenerating opened no
    // dialog.
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(window.isWindowModified());
}

TEST_F(QuestionSetList, ShiftClickSelectsTheSetsQuestionsInTheView)
{
    MainWindow window;
    fill(window, { "A", "B" }, 2);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    MScreenAssignment* view = window.form()->scrollAreaWidgetContents;
    QListWidget* list = setList(window);
    // Clicks go to the viewport, the widget that receives an item view's mouse events and whose
    // coordinates the item rectangles use.
    auto click = [&](int row, Qt::KeyboardModifiers held) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, held, list->visualItemRect(list->item(row)).center());
    };
    auto questionsOf = [](int set) {
        QList<MExpQuestion*> all;
        for (int i = 0; i < doc().questionSetAt(set)->questionCount(); ++i)
            all << doc().questionSetAt(set)->questionAt(i);
        return all;
    };
    click(1, Qt::NoModifier);
    EXPECT_TRUE(view->selectedQuestions().isEmpty()) << "a plain click only makes the line current";
    EXPECT_EQ(list->currentRow(), 1);
    click(0, Qt::ShiftModifier);
    EXPECT_EQ(view->selectedQuestions(), questionsOf(0));
    // Control with Shift adds the set to the selection; Shift alone, as in the next click,
    // replaces it.
    click(1, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(view->selectedQuestions(), questionsOf(0) + questionsOf(1));
    click(1, Qt::ShiftModifier);
    EXPECT_EQ(view->selectedQuestions(), questionsOf(1));
    // Cleared so that the selection checked next can only come from the action, which works on the
    // current line, still row 1 after the last click.
    view->clearSelectedQuestions();
    window.setAction(MainWindow::SetHighlight)->trigger();
    EXPECT_EQ(view->selectedQuestions(), questionsOf(1));

    // Deleting the set lets the view go of its questions first.
    window.setAction(MainWindow::SetDelete)->trigger();
    // A selection left behind would still refer to questions that are no longer in the document.
    EXPECT_TRUE(view->selectedQuestions().isEmpty());
}

} // namespace
