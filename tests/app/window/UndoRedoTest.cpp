/*
 * Tests the main window's undo history by comparing exported document bytes before and after each
 * kind of step. Tests edit the global document directly and then announce the edit with
 * markChanged(true), which an open window records as a step. The window therefore has to exist
 * before a change that is meant to be undone, while content made earlier is only its starting
 * point. Further tests cover the link between history and the modified state, snapshots that
 * cannot be read, the wait cursor, and the reuse of question sets when stepping straight back.
 */
#include "app/services/AppServices.h"
#include "app/services/DialogSeams.h"
#include "app/window/MainWindow.h"
#include "app/window/MainWindowForm.h"
#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/assignment/MDocument.h"
#include "tests/app/options/TallyTopic.h"
#include "tests/app/window/WindowTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QDir>
#include <QtCore/QThreadPool>
#include <QtGui/QAction>
#include <QtGui/QCursor>
#include <QtTest/QTest>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

using namespace zvtest;

namespace {

class UndoRedoTest : public testing::Test
{
protected:
    void SetUp() override { freshWindowState(); }
    void TearDown() override { endWindowState(); }
    // Returns the one global document by reference, so an edit made through it is an edit to what
    // the open window shows.
    static MDocument& doc() { return theGlobalObject.document(); }
    static QAction* action(MainWindow& w, const char* name) { return w.form()->action(QLatin1String(name)); }
};

// Walks through three known states, with no set, one set and two sets, and checks the bytes and
// both commands at the ends of the history.
TEST_F(UndoRedoTest, AddingSetsUndoRedoAndANewChangeDropsRedo)
{
    MainWindow window;
    EXPECT_FALSE(action(window, "actionUndo")->isEnabled()) << "nothing to undo in a fresh window";
    EXPECT_EQ(action(window, "actionUndo")->shortcut(), QKeySequence(QKeySequence::Undo));
    EXPECT_EQ(action(window, "actionRedo")->shortcut(), QKeySequence(QKeySequence::Redo));

    // The three exports taken here are the reference states for the steps below. Adding a set
    // counts as one step, hence an undo count of 2.
    const QByteArray empty = doc().exportBytes();
    addTallySet(4, 11);
    const QByteArray one = doc().exportBytes();
    addTallySet(3, 12);
    const QByteArray two = doc().exportBytes();
    EXPECT_EQ(window.undoCount(), 2);

    action(window, "actionUndo")->trigger();
    action(window, "actionUndo")->trigger();
    EXPECT_EQ(doc().exportBytes(), empty);
    EXPECT_EQ(doc().questionSetCount(), 0);
    EXPECT_FALSE(window.isWindowModified()) << "back where the fresh window began";
    EXPECT_TRUE(action(window, "actionRedo")->isEnabled());
    EXPECT_FALSE(action(window, "actionUndo")->isEnabled());

    action(window, "actionRedo")->trigger();
    EXPECT_EQ(doc().exportBytes(), one);
    action(window, "actionRedo")->trigger();
    EXPECT_EQ(doc().exportBytes(), two);
    EXPECT_FALSE(action(window, "actionRedo")->isEnabled());

    action(window, "actionUndo")->trigger();
    EXPECT_EQ(doc().exportBytes(), one);
    // The history now has one step behind it and one ahead. The announcement comes last, so the
    // recorded state already has the new numbering, and it takes the redo count from 1 to 0.
    doc().setStartNumber(5);
    doc().renumber();
    doc().markChanged(true);
    EXPECT_FALSE(action(window, "actionRedo")->isEnabled()) << "a change after an undo clears redo";
    EXPECT_EQ(window.redoCount(), 0);
}

// Every kind of change the document announces comes back byte for byte, both ways.
TEST_F(UndoRedoTest, EachChangeKindUndoesAndRedoesToIdenticalBytes)
{
    struct Case
    {
        const char* name;
        // Makes the edit without announcing it. The loop announces it afterwards, so a case that
        // calls several setters still counts as one step.
        std::function<void()> change;
    };
    // RemoveHead takes a set out of the list and hands it to the caller. The "set deleted" case
    // therefore deletes it, and the "set moved" case appends it at the tail, which swaps the two
    // sets.
    const Case cases[] = {
        { "columns", [] { doc().setColumnCount(1); } },
        { "heading", [] {
              // Edits a copy of the heading and sets it back. Flipping includeName makes a
              // difference whatever its value was.
              MHeading heading = doc().heading();
              heading.title = CString("Fractions review");
              heading.includeName = !heading.includeName;
              doc().setHeading(heading);
          } },
        { "start number", [] { doc().setStartNumber(12); doc().renumber(); } },
        { "paper and orientation", [] { doc().setPageSizeCode(7); doc().setOrientation(1); } },
        { "margins", [] { doc().setDesiredMargins(MIntRect(1000, 1100, 1200, 1300)); } },
        { "question moved", [] {
              // The first set is built with four questions, so the indices 0 and 2 both exist.
              MGenerator* set = doc().questionSetAt(0);
              set->moveQuestion(set->questionAt(0), set->questionAt(2));
              doc().renumber();
          } },
        { "set deleted", [] { delete doc().questionSets.RemoveHead(); doc().renumber(); } },
        { "set moved", [] { doc().questionSets.AddTail(doc().questionSets.RemoveHead()); doc().renumber(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The document still holds the previous case's content. It is emptied before the window is
        // built, so this window's history begins at an empty document.
        doc().reset();
        doc().markChanged(false);
        MainWindow window;
        addTallySet(4, 21);
        addTallySet(2, 22);
        const QByteArray before = doc().exportBytes();
        c.change();
        doc().markChanged(true);
        const QByteArray after = doc().exportBytes();
        // An edit that changed nothing would let the undo and redo checks pass without proving
        // anything, so the case stops here.
        ASSERT_NE(after, before);

        // A single undo must bring back all the earlier bytes, and a single redo all the later
        // ones.
        action(window, "actionUndo")->trigger();
        EXPECT_EQ(doc().exportBytes(), before);
        action(window, "actionRedo")->trigger();
        EXPECT_EQ(doc().exportBytes(), after);
    }
}

TEST_F(UndoRedoTest, AnswersShownStayShownAndSavingIsNoStep)
{
    MainWindow window;
    addTallySet(3, 31);
    addTallySet(3, 32);
    doc().setAnswersRevealed(false);
    // Announcing the hidden answers makes them a step, the third after the two added sets.
    doc().markChanged(true);
    const QString path = QDir(testTempDir()).filePath(QStringLiteral("kept.zv-qg6"));
    window.setCurrentFile(path);
    // Read after the file name is set, so that only the save lies between the two counts.
    const int steps = window.undoCount();
    ASSERT_TRUE(window.on_actionSave_triggered());
    EXPECT_EQ(window.undoCount(), steps) << "saving adds no step";

    doc().setAnswersRevealed(true); // shown by the toggle, which is no step of its own here
    // Of the three steps the first undo takes back the answers change and leaves both sets. The
    // second takes back the second set and leaves one, with the answers still shown.
    action(window, "actionUndo")->trigger();
    EXPECT_EQ(doc().questionSetCount(), 2) << "the step before the save is the answers change";
    action(window, "actionUndo")->trigger();
    EXPECT_EQ(doc().questionSetCount(), 1);
    EXPECT_EQ(doc().answersRevealed(), 1) << "showing answers is not undone";
    EXPECT_TRUE(window.isWindowModified());
}

TEST_F(UndoRedoTest, OpeningAFileStartsTheHistoryAgain)
{
    addTallySet(2, 41);
    const QString path = QDir(testTempDir()).filePath(QStringLiteral("open.zv-qg6"));
    // Writes the file from the shared document, which is then emptied, so that what the window has
    // later can only come from loading it.
    ASSERT_TRUE(doc().saveToFile(path));
    doc().reset();
    doc().markChanged(false);
    MainWindow window;
    addTallySet(2, 42);
    // Confirms there was a step to lose. Otherwise the checks after loading would hold even if the
    // history were not cleared.
    ASSERT_TRUE(window.canUndo());
    ASSERT_TRUE(window.loadAssignment(path));
    EXPECT_FALSE(window.canUndo());
    EXPECT_FALSE(action(window, "actionUndo")->isEnabled());
}

// The assignment is unmodified exactly while the history stands where the file was opened
// or last saved; a change after undoing past the save point loses that point.
TEST_F(UndoRedoTest, StepsBackToTheSavedStateLeaveTheAssignmentUnmodified)
{
    // Made before the window exists, so this set becomes the content of the opened file and not a
    // step in the history.
    addTallySet(2, 61);
    const QString path = QDir(testTempDir()).filePath(QStringLiteral("clean.zv-qg6"));
    ASSERT_TRUE(doc().saveToFile(path));
    doc().reset();
    doc().markChanged(false);
    MainWindow window;
    ASSERT_TRUE(window.loadAssignment(path));
    int asked = 0;
    // The answer 1 lets maybeSave return true. The steps below also rely on it leaving the save
    // point alone: after the first question, one undo must still reach the unmodified opened file.
    ScopedSeam ask(MainWindow::askYesNoCancel, std::function<int(QWidget*, const QString&, const QString&)>(
        [&](QWidget*, const QString&, const QString&) { ++asked; return 1; }));
    // Checks that four views agree: the window's flag, the document's flag, the Save command and
    // the question on quitting. The counter runs through the whole test, so the difference around
    // one call is compared, not the total.
    const auto expectModified = [&](bool modified, const char* where) {
        SCOPED_TRACE(where);
        EXPECT_EQ(window.isWindowModified(), modified);
        EXPECT_EQ(doc().isModified(), modified);
        EXPECT_EQ(action(window, "actionSave")->isEnabled(), modified);
        const int before = asked;
        EXPECT_TRUE(window.maybeSave());
        EXPECT_EQ(asked - before, modified ? 1 : 0) << "quitting asks to save only when modified";
    };

    addTallySet(3, 62);
    expectModified(true, "a set added");
    action(window, "actionUndo")->trigger();
    expectModified(false, "undone to the opened file");
    action(window, "actionRedo")->trigger();
    expectModified(true, "redone");

    // Saving moves the unmodified point to the state with two sets. Undoing from there counts as
    // modified, even though it returns to the content the file had when it was opened.
    ASSERT_TRUE(window.on_actionSave_triggered());
    expectModified(false, "saved");
    action(window, "actionUndo")->trigger();
    expectModified(true, "undone past the save");
    action(window, "actionRedo")->trigger();
    expectModified(false, "redone to the save");

    action(window, "actionUndo")->trigger();
    addTallySet(1, 63); // drops the saved state from the history
    // Returns to the single set from the opened file, while the last save held two. With the saved
    // state dropped, no step can lead back to it.
    action(window, "actionUndo")->trigger();
    expectModified(true, "the saved state is gone");
}

// A snapshot that does not read must not cost the teacher the assignment on screen.
TEST_F(UndoRedoTest, ASnapshotThatDoesNotReadLeavesTheAssignmentAndSaysSo)
{
    MainWindow window;
    addTallySet(3, 51);
    const QByteArray kept = doc().exportBytes();
    int changes = 0;
    // Counts the announcements made during the restores. The id is kept so that the observer can
    // be removed at the end.
    const auto id = doc().changedObservers.add([&] { ++changes; });
    QStringList told;
    ScopedSeam seam(DialogSeams::message, std::function<void(QWidget*, int, const QString&, const QString&)>(
                                              [&](QWidget*, int, const QString&, const QString& text) { told << text; }));
    // A readable payload, cut in half below to give input that starts correctly but ends too
    // early. The other two inputs are plain text and no bytes at all.
    const QByteArray good = doc().compressedPayload();
    for (const QByteArray& bad : { QByteArray("not a payload"), good.left(good.size() / 2), QByteArray() }) {
        EXPECT_FALSE(restoreDocumentSnapshot(&window, bad));
        EXPECT_EQ(doc().exportBytes(), kept);
    }
    EXPECT_EQ(told.size(), 3);
    EXPECT_EQ(changes, 0) << "a restore announces nothing";
    // Observers left blocked after a failed restore would miss later changes, so both lists must
    // be open again.
    EXPECT_FALSE(doc().changedObservers.isBlocked());
    EXPECT_FALSE(doc().pageSetupObservers.isBlocked());
    // The observer refers to a local counter and the document outlives this test, so it has to be
    // removed before the test returns.
    doc().changedObservers.remove(id);
}

} // namespace

// Each step a teacher may wait seconds for on a large assignment holds the wait cursor while
// it works and gives it back when done.
TEST_F(UndoRedoTest, StepsTheTeacherWaitsForShowTheBusyCursor)
{
    MainWindow window;
    addTallySet(3, 51);
    // Gives the save case below a file to write to.
    window.setCurrentFile(QDir(testTempDir()).filePath(QStringLiteral("busy.zv-qg6")));
    // One counter tracks the balance of cursor set and restore calls, the other how often the
    // cursor was set. Back at 0, the first shows that each set was matched by a restore.
    int depth = 0;
    int shown = 0;
    ScopedSeam<std::function<void(const QCursor&)>> set(DesktopSeams::setOverrideCursor, [&](const QCursor& cursor) {
        EXPECT_EQ(cursor.shape(), Qt::WaitCursor);
        ++depth;
        ++shown;
    });
    ScopedSeam<std::function<void()>> restore(DesktopSeams::restoreOverrideCursor, [&] { --depth; });
    struct Case
    {
        const char* name;
        std::function<void()> step;
    };
    // The order matters: the first two cases make the steps that undo and redo then work on. Undo
    // takes back the regeneration and redo brings it in again.
    const Case cases[] = {
        { "a change", [&] { action(window, "actionScrambleQuestionsBySet")->trigger(); } },
        { "regenerate", [&] { action(window, "actionRegenerateAll")->trigger(); } },
        { "undo", [&] { action(window, "actionUndo")->trigger(); } },
        { "redo", [&] { action(window, "actionRedo")->trigger(); } },
        { "save", [&] { ASSERT_TRUE(window.on_actionSave_triggered()); } },
    };
    for (const Case& c : cases) {
        shown = 0;
        c.step();
        // Asks for at least one and not exactly one, since a step may set the cursor more than
        // once as long as it gives it back as often.
        EXPECT_GT(shown, 0) << c.name;
        EXPECT_EQ(depth, 0) << c.name << ": the cursor is given back";
    }
}

// Stepping straight back over the last undo or redo moves back in the very sets that step
// replaced: none is read again, however many the assignment holds, and the bytes are those
// of the state stepped to.
TEST_F(UndoRedoTest, SteppingStraightBackRebuildsNoSet)
{
    MainWindow window;
    for (int i = 0; i < 40; ++i)
        addTallySet(3, 60 + i);
    // Collects the addresses of the sets in list order. Comparing two such lists tells whether the
    // very same objects are in place, which equal bytes alone could not show.
    const auto setsNow = [] {
        std::vector<const CObject*> sets;
        for (ListPosition pos = doc().questionSets.GetHeadPosition(); pos;)
            sets.push_back(doc().questionSets.GetNext(pos));
        return sets;
    };
    const QByteArray beforeBytes = doc().exportBytes();
    action(window, "actionScrambleQuestionsBySet")->trigger();
    const QByteArray afterBytes = doc().exportBytes();
    const std::vector<const CObject*> after = setsNow();
    ASSERT_NE(afterBytes, beforeBytes) << "the scramble moved no question";

    action(window, "actionUndo")->trigger();
    EXPECT_EQ(doc().exportBytes(), beforeBytes);
    const std::vector<const CObject*> undone = setsNow();
    // The undo directly after a change has no earlier sets to move back in, so it builds new ones
    // and the addresses differ.
    EXPECT_NE(undone, after) << "an undo after a change reads its snapshot";

    action(window, "actionRedo")->trigger();
    EXPECT_EQ(doc().exportBytes(), afterBytes);
    // From here the two groups of objects trade places: redo brings back those from after the
    // scramble, and the next undo those the first undo built.
    EXPECT_EQ(setsNow(), after) << "the redo builds no set again";
    action(window, "actionUndo")->trigger();
    EXPECT_EQ(doc().exportBytes(), beforeBytes);
    EXPECT_EQ(setsNow(), undone) << "nor does the undo straight after it";

    // A change lets the kept sets go: its undo reads the snapshot and still comes back right.
    doc().setStartNumber(7);
    doc().renumber();
    doc().markChanged(true);
    action(window, "actionUndo")->trigger();
    EXPECT_EQ(doc().exportBytes(), beforeBytes);
    action(window, "actionRedo")->trigger();
    // Shows that redo still works after an undo that had to read its snapshot, with the start
    // number back at 7.
    EXPECT_EQ(doc().startNumber(), 7);
}
