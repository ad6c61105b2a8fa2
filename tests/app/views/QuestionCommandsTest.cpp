/*
 * Triggers the question commands of the assignment view, by action, shortcut or key event, and
 * checks the document, the selection and the menu they leave behind. Each test fills the shared
 * global document with sets, selects questions by number and triggers the same QAction objects the
 * context menu shows. Which actions are enabled is refreshed by updateContextMenu and not by
 * selecting, so tests that depend on it call that first. Changes made directly to the document are
 * followed by renumber where numbers shift and by markChanged, which tells the window.
 */
#include "app/services/DialogSeams.h"
#include "app/state/ColorSchemePalette.h"
#include "app/views/MScreenAssignment.h"
#include "app/window/MainWindow.h"
#include "app/window/MainWindowForm.h"
#include "core/drawing/TextMeasure.h"
#include "core/export/ZvClipboard.h"
#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/MReadOnlyGenerator.h"
#include "document/assignment/MDocument.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/app/window/WindowTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QMimeData>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QPageSize>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <gtest/gtest.h>

using namespace zvtest;

namespace {

using QA = MScreenAssignment::QuestionAction;

// The main window on an empty Letter document, with short ways to the view's actions, its
// selection and its menu texts.
class QuestionCommands : public testing::Test
{
protected:
    void SetUp() override
    {
        // The global document outlives each test, so it is reset and prepared before a window is
        // built on it.
        freshWindowState();
        doc().setPageSizeCode(QPageSize::Letter);
        doc().markChanged(false);
        window = std::make_unique<MainWindow>();
        window->resize(1200, 900);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        // The window is destroyed first, while the global state it uses still stands.
        window.reset();
        endWindowState();
    }
    static MDocument& doc() { return theGlobalObject.document(); }
    MScreenAssignment* view() const { return window->form()->scrollAreaWidgetContents; }
    static MExpQuestion* q(int number) { return doc().findQuestionByNumber(number); }
    QAction* command(QA which) const { return view()->questionAction(which); }
    // Replaces the selection and keeps the given order. The numbers must exist at the time of the
    // call, since a number without a question would put a null pointer in the list.
    void select(const QList<int>& numbers)
    {
        QList<MExpQuestion*> chosen;
        for (int n : numbers)
            chosen << q(n);
        view()->selectQuestionsExclusive(chosen);
    }
    // Read from the live selection, so after a command it shows the numbers the selected questions
    // have now, not those they were chosen by.
    QList<int> selectedNumbers() const
    {
        QList<int> numbers;
        for (const MExpQuestion* question : view()->selectedQuestions())
            numbers << question->number();
        return numbers;
    }
    // The menu's entries as their texts, "-" for a separator.
    QStringList menuEntries() const
    {
        QStringList texts;
        // Lists what the last updateContextMenu put into the menu; a test that changes the
        // selection has to call that before reading.
        for (const QAction* a : view()->contextMenu()->actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return texts;
    }

    std::unique_ptr<MainWindow> window;
    int menusRun = 0;
    // Stands in for running the menu, so a test can count requests without a popup waiting for
    // input.
    ScopedSeam<std::function<void(QMenu*, const QPoint&)>> menuSeam { MScreenAssignment::contextMenuRunner,
        [this](QMenu*, const QPoint&) { ++menusRun; } };
};

// Every command that changes the assignment does so in one undo step, and undoing it gives
// the assignment back byte for byte.
TEST_F(QuestionCommands, EachCommandChangesTheAssignmentAndUndoesToTheSameBytes)
{
    struct Case
    {
        QA which;
        QList<int> selected;
        int formatBefore; // set on every question first, 0 for none
    };
    // Each selection is one its command can act on: 3 has neighbours on both sides in its set of
    // four, and 2 with 6 reaches into both sets. The format commands need the opposite format
    // first: 8 is what the multiple-choice command produces, 9 is a format it has to convert.
    const Case cases[] = {
        { MScreenAssignment::QuestionMoveUp, { 3 }, 0 },
        { MScreenAssignment::QuestionMoveDown, { 3 }, 0 },
        { MScreenAssignment::QuestionRegenerate, { 2, 6 }, 0 },
        { MScreenAssignment::QuestionDelete, { 2, 6 }, 0 },
        { MScreenAssignment::QuestionToFreeResponse, { 1, 5 }, 8 },
        { MScreenAssignment::QuestionToMultipleChoice, { 1, 5 }, 9 },
        { MScreenAssignment::QuestionScrambleChoices, { 1, 2, 3, 4 }, 8 },
        { MScreenAssignment::QuestionIncreaseSpace, { 4 }, 0 },
        { MScreenAssignment::QuestionDecreaseSpace, { 4 }, 0 },
        { MScreenAssignment::QuestionChangeDirections, { 2 }, 0 },
    };
    // Replaces the directions dialog: it writes the new text through the reference and returns
    // true, as if the user had accepted it.
    ScopedSeam<std::function<bool(QWidget*, QString&)>> directionsSeam { MainWindow::directionsEditor,
        [](QWidget*, QString& directions) {
            directions = QStringLiteral("Add the two numbers.");
            return true;
        } };
    addTallySet(4, 21);
    addTallySet(3, 22);
    // The cases share one document. Undo takes back each command but not the format set ahead of
    // it, so the cases after the scramble still run with format 8.
    for (const Case& c : cases) {
        SCOPED_TRACE(command(c.which)->text().toStdString());
        // Set before the bytes and the undo count are read, so that the preparation is not counted
        // as part of the command's single step.
        if (c.formatBefore != 0) {
            doc().setAnswerFormat(c.formatBefore);
            doc().markChanged(true);
        }
        const QByteArray before = doc().exportBytes();
        const int steps = window->undoCount();
        // Selected anew for each case, because the undo of the previous one emptied the selection.
        select(c.selected);
        command(c.which)->trigger();
        // Triggering a disabled action does nothing, so this also catches a command that was not
        // available for its selection.
        EXPECT_NE(doc().exportBytes(), before);
        EXPECT_EQ(window->undoCount(), steps + 1);
        window->form()->action(QStringLiteral("actionUndo"))->trigger();
        EXPECT_EQ(doc().exportBytes(), before);
        EXPECT_TRUE(view()->selectedQuestions().isEmpty()) << "undo lets go of the selection";
    }
}

TEST_F(QuestionCommands, MovingRegeneratingAndDeletingKeepTheSelectionTrue)
{
    // Questions 1 to 4 are in the first set and 5 alone in the second, which gives both a border
    // to run into and a set that one deletion empties.
    MGenerator* first = addTallySet(4, 31);
    MGenerator* second = addTallySet(1, 32);

    select({ 2 });
    // The pointer follows the question through the move, while q(2) would afterwards name the one
    // that took its place.
    MExpQuestion* moved = q(2);
    command(MScreenAssignment::QuestionMoveDown)->trigger();
    EXPECT_EQ(moved->number(), 3);
    EXPECT_EQ(view()->selectedQuestions(), QList<MExpQuestion*>({ moved })) << "the moved question stays selected";
    // Question 4 is the last of its set. Moving stays inside a set, so the command must leave the
    // bytes as they are even though a question 5 follows.
    select({ 4 });
    const QByteArray atEnd = doc().exportBytes();
    command(MScreenAssignment::QuestionMoveDown)->trigger();
    EXPECT_EQ(doc().exportBytes(), atEnd) << "question 5 is in another set";

    select({ 1, 3 });
    // Used only as an address to compare with. Regenerating puts a new object in the old one's
    // place, so this pointer must not be read through afterwards.
    const MExpQuestion* old1 = q(1);
    command(MScreenAssignment::QuestionRegenerate)->trigger();
    EXPECT_EQ(selectedNumbers(), QList<int>({ 1, 3 })) << "the new questions are selected in their places";
    EXPECT_NE(view()->selectedQuestions().first(), old1);

    // Taking 5 empties the second set, which goes with it, and taking 2 leaves three of four in
    // the first. The numbers close up, so the old question 4 is now 3.
    select({ 5, 2 });
    command(MScreenAssignment::QuestionDelete)->trigger();
    EXPECT_TRUE(view()->selectedQuestions().isEmpty());
    EXPECT_EQ(doc().questionSetCount(), 1) << "the set that lost its last question is gone";
    EXPECT_EQ(doc().questionSetAt(0), first);
    EXPECT_EQ(first->questionCount(), 3);
    EXPECT_EQ(q(3), first->questionAt(2)) << "renumbered";
    Q_UNUSED(second)
}

TEST_F(QuestionCommands, FormatChangesReachTheSetOnlyWhenTheWholeSetIsChosen)
{
    MGenerator* set = addTallySet(3, 41);
    // The whole set starts in format 9, so any 8 seen later comes from the command.
    set->setAnswerFormat(9);
    doc().markChanged(true);
    ASSERT_EQ(set->getAnswerFormat(), 9);

    // Two of three questions are a part of the set: they change for themselves, 3 keeps 9, and the
    // set, whose questions no longer agree, reports MixedFormat.
    select({ 1, 2 });
    command(MScreenAssignment::QuestionToMultipleChoice)->trigger();
    EXPECT_EQ(q(1)->answerFormat(), 8);
    EXPECT_EQ(q(3)->answerFormat(), 9);
    EXPECT_EQ(set->getAnswerFormat(), MGenerator::MixedFormat);

    // Questions 1 and 2 already have format 8, so all three go to free response first; the second
    // command then has something to change in each. The selection is made again between the two,
    // so nothing rests on what the first leaves selected.
    select({ 1, 2, 3 });
    command(MScreenAssignment::QuestionToFreeResponse)->trigger();
    select({ 1, 2, 3 });
    command(MScreenAssignment::QuestionToMultipleChoice)->trigger();
    for (int n : { 1, 2, 3 })
        EXPECT_EQ(q(n)->answerFormat(), 8) << n;
}

TEST_F(QuestionCommands, SpaceNeverGoesBelowZero)
{
    addTallySet(2, 51);
    // The 100 is less than the 144 the increase adds below. Had the decrease gone under zero and
    // been kept, say at -44, the increase would end at 100 instead of 144.
    q(1)->setSpaceAfter(100);
    select({ 1 });
    command(MScreenAssignment::QuestionDecreaseSpace)->trigger();
    EXPECT_EQ(q(1)->spaceAfter(), 0);
    command(MScreenAssignment::QuestionIncreaseSpace)->trigger();
    EXPECT_EQ(q(1)->spaceAfter(), 144);
}

TEST_F(QuestionCommands, MenuFollowsTheSelection)
{
    addTallySet(3, 61);
    addTallySet(2, 62);
    doc().setAnswerFormat(8);
    doc().markChanged(true);

    // Three questions from two sets, all in format 8: more than one question and more than one
    // set, which is what turns off the commands meant for a single one.
    select({ 1, 2, 4 });
    view()->updateContextMenu();
    const QStringList several = { "Change options for set", "Change directions for set", "Edit", "Move up",
        "Move down", "Regenerate", "Delete", "-", "Change to free response", "Change to multiple-choice",
        "Scramble choices", "-", "Increase space", "Decrease space" };
    EXPECT_EQ(menuEntries(), several);
    for (QA off : { MScreenAssignment::QuestionChangeOptions, MScreenAssignment::QuestionMoveUp,
                    MScreenAssignment::QuestionMoveDown, MScreenAssignment::QuestionEdit })
        EXPECT_FALSE(command(off)->isEnabled()) << command(off)->text().toStdString();
    EXPECT_TRUE(command(MScreenAssignment::QuestionRegenerate)->isEnabled());
    EXPECT_TRUE(command(MScreenAssignment::QuestionToFreeResponse)->isEnabled());
    EXPECT_FALSE(command(MScreenAssignment::QuestionToMultipleChoice)->isEnabled()) << "all are multiple choice";

    // Question 2 is the middle one of its set of three, so it can move both ways; 1 or 3 would
    // leave one of the two moves without a place to go.
    select({ 2 });
    view()->updateContextMenu();
    QStringList single = several;
    // The tab in the text sets off the key name, which a menu shows in its shortcut column; the
    // comparison needs it exactly so. These entries appear for a single question only.
    single << "-" << "Show in presentation mode\tF11" << "Export to clipboard as bitmap";
    EXPECT_EQ(menuEntries(), single);
    EXPECT_TRUE(command(MScreenAssignment::QuestionChangeOptions)->isEnabled());
    EXPECT_TRUE(command(MScreenAssignment::QuestionMoveUp)->isEnabled());
    EXPECT_TRUE(command(MScreenAssignment::QuestionMoveDown)->isEnabled());
    // The command follows whether an opener is installed, so the test compares the two and holds
    // in either case.
    EXPECT_EQ(command(MScreenAssignment::QuestionPresentationMode)->isEnabled(),
        static_cast<bool>(MainWindow::presentationOpener()));
    EXPECT_TRUE(command(MScreenAssignment::QuestionChangeDirections)->isEnabled()) << "the directions dialog is installed";
    EXPECT_EQ(command(MScreenAssignment::QuestionRegenerate)->shortcut(), QKeySequence(Qt::Key_Space));
    // The list is compared in order, and Qt takes the first sequence as the primary shortcut.
    EXPECT_EQ(command(MScreenAssignment::QuestionChangeOptions)->shortcuts(),
        QList<QKeySequence>({ QKeySequence(Qt::KeypadModifier | Qt::Key_Enter), QKeySequence(Qt::Key_Return) }));

    // The signal is emitted by hand because no menu was really opened. The format is still 8, so
    // it is the closing and not a change of the questions that brings the command back.
    view()->contextMenu()->aboutToHide();
    EXPECT_TRUE(command(MScreenAssignment::QuestionToMultipleChoice)->isEnabled()) << "re-enabled on closing";

    // Shift+F10 runs the menu for a single question only.
    command(MScreenAssignment::QuestionContext)->trigger();
    EXPECT_EQ(menusRun, 1);
    select({ 1, 2 });
    command(MScreenAssignment::QuestionContext)->trigger();
    EXPECT_EQ(menusRun, 1);

    // The Menu key's request opens the question's menu, never the window's own popup.
    select({ 2 });
    view()->setFocus();
    // QMainWindow makes its popup of toolbars and docks as its own child, so a request that
    // slipped through to the window would show up as one more direct child menu.
    const qsizetype windowMenus = window->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly).size();
    // Built with the Keyboard reason, as the Menu key does, and sent straight to the view. If the
    // view did not accept it, Qt would pass it on to the parent widgets and so to the window.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, view()->rect().center(),
        view()->mapToGlobal(view()->rect().center()));
    QApplication::sendEvent(view(), &menuKey);
    EXPECT_TRUE(menuKey.isAccepted());
    EXPECT_EQ(menusRun, 2);
    EXPECT_EQ(window->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly).size(), windowMenus)
        << "no popup of the window's bars";
}

TEST_F(QuestionCommands, ReadOnlySetsAreNotRegeneratedEvenByTheShortcut)
{
    addTallySet(2, 71);
    MGenerator* source = doc().questionSetAt(0);
    // The copy holds the same two questions, which become 3 and 4 once the set is appended and the
    // document renumbered; before that, selecting them by number would find nothing.
    MReadOnlyGenerator* readOnly = source->makeReadOnlyCopy();
    doc().questionSets.AddTail(readOnly);
    doc().renumber();
    doc().markChanged(true);

    select({ 3, 4 });
    view()->updateContextMenu();
    EXPECT_FALSE(command(MScreenAssignment::QuestionRegenerate)->isEnabled());
    EXPECT_FALSE(command(MScreenAssignment::QuestionChangeOptions)->isEnabled());
    // Shortcuts are matched against the active window and the focus, so both are set before the
    // key is sent; otherwise unchanged bytes might only mean that the key went nowhere.
    QApplication::setActiveWindow(window.get());
    view()->setFocus();
    const QByteArray before = doc().exportBytes();
    QTest::keyClick(view(), Qt::Key_Space);
    EXPECT_EQ(doc().exportBytes(), before);

    // Question 1 could be regenerated, but selecting does not refresh the actions. The command is
    // still off from the earlier update for 3 and 4, and the trigger does nothing.
    select({ 1, 3 });
    command(MScreenAssignment::QuestionRegenerate)->trigger();
    EXPECT_EQ(doc().exportBytes(), before) << "disabled until the menu opens again";
    // One regenerable question among the selected is enough to enable the command. It then
    // replaces 1, leaves 3 alone and drops it from the selection.
    view()->updateContextMenu();
    const MExpQuestion* old1 = q(1);
    QTest::keyClick(view(), Qt::Key_Space);
    EXPECT_NE(q(1), old1) << "Space regenerates once the menu allows it";
    EXPECT_EQ(selectedNumbers(), QList<int>({ 1 })) << "questions of read-only sets leave the selection";
}

// A question whose set can make no other stays as it was, and the teacher is told which.
TEST_F(QuestionCommands, RegenerateSaysWhichQuestionsCouldNotChange)
{
    addTallySet(3, 81);
    // Two choices for each of two numbers make 2 x 2 = 4 questions, and the set already holds
    // four. No different one is left, so regenerating any of them has to fail.
    addTallySet(4, 82, 1, 2); // questions 4 to 7 are every sum of 1 or 2 and 1 or 2
    MessageRecorder messages;
    QApplication::setActiveWindow(window.get());
    view()->setFocus();
    const QString advice = QStringLiteral(
        "\n\nThe options of the question set may allow no other question.  To get new questions, relax the options.");

    // One question that can change and one that cannot. The pointers tell them apart afterwards: 2
    // is a new object, 5 is still the same one.
    select({ 2, 5 });
    const MExpQuestion* old2 = q(2);
    const MExpQuestion* old5 = q(5);
    QTest::keyClick(view(), Qt::Key_Space);
    EXPECT_NE(q(2), old2);
    EXPECT_EQ(q(5), old5);
    EXPECT_EQ(selectedNumbers(), QList<int>({ 2, 5 })) << "the unchanged question stays selected";
    // The recorder keeps each message as title and text joined by a bar, so both are checked at
    // once.
    EXPECT_EQ(messages.shown,
        QStringList({ QStringLiteral("Regenerate|No different question could be generated for question 5.") + advice }));

    messages.shown.clear();
    // Chosen as 7, 1, 4 but reported as 4, 7: the message lists the failures by number, not by
    // selection order, and leaves out 1, which did change. Two failures also switch the wording to
    // the plural.
    select({ 7, 1, 4 });
    QTest::keyClick(view(), Qt::Key_Space);
    EXPECT_EQ(messages.shown,
        QStringList(
            { QStringLiteral("Regenerate|No different questions could be generated for questions 4, 7.") + advice }));

    messages.shown.clear();
    select({ 1, 3 });
    QTest::keyClick(view(), Qt::Key_Space);
    EXPECT_TRUE(messages.shown.isEmpty()) << "every question changed";
}

TEST_F(QuestionCommands, NextAndPreviousStepThroughTheNumbers)
{
    addTallySet(3, 81);
    // With three questions the numbers now run from 4 to 6, so stepping cannot simply begin at 1.
    doc().setStartNumber(4);
    doc().renumber();
    doc().markChanged(true);
    // With nothing selected, going back selects nothing, whereas going forward from the same state
    // takes the first question.
    command(MScreenAssignment::QuestionPrevious)->trigger();
    EXPECT_TRUE(view()->selectedQuestions().isEmpty());
    command(MScreenAssignment::QuestionNext)->trigger();
    EXPECT_EQ(selectedNumbers(), QList<int>({ 4 })) << "the start number";
    // From 4 the three steps give 5, 6 and again 6: at the last question the command keeps the
    // selection instead of clearing it or starting over.
    command(MScreenAssignment::QuestionNext)->trigger();
    command(MScreenAssignment::QuestionNext)->trigger();
    command(MScreenAssignment::QuestionNext)->trigger();
    EXPECT_EQ(selectedNumbers(), QList<int>({ 6 })) << "the last question stays";
    command(MScreenAssignment::QuestionPrevious)->trigger();
    EXPECT_EQ(selectedNumbers(), QList<int>({ 5 }));
}

TEST_F(QuestionCommands, ExportPutsAnOpaquePictureWithoutTheNumberOnTheClipboard)
{
    addTallySet(2, 91);
    select({ 2 });
    // A copy, not a reference, so that it keeps the values from before the export; they are
    // compared at the end to see that drawing the picture did not shift the question on its page.
    const MPlacement placed = q(2)->placement();
    // Emptied first, so that a picture left by something else cannot be taken for the export.
    QGuiApplication::clipboard()->clear();
    command(MScreenAssignment::QuestionExport)->trigger();
    const QImage picture = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(picture.isNull());
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    // qRgb has full alpha, so comparing in ARGB32 checks that the corners are opaque as well as
    // white.
    EXPECT_EQ(argb.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(argb.pixel(picture.width() - 1, picture.height() - 1), qRgb(255, 255, 255));
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    // Measures how far the first non-white pixel is from each edge. Exactly 10 pixels at the top,
    // left and right mean the picture is cut to the ink, with no room left where the number stood;
    // the bottom is measured but not checked.
    imageInkMargins(argb, top, bottom, left, right, 0xFFFFFFFFu);
    EXPECT_EQ(top, 10);
    EXPECT_EQ(left, 10);
    EXPECT_EQ(right, 10);
    EXPECT_EQ(q(2)->placement().position.x, placed.position.x) << "the page's placement is kept";
    EXPECT_EQ(q(2)->placement().position.y, placed.position.y);
    EXPECT_EQ(q(2)->placement().page, placed.page);
    // The bitmap over white and the PNG come together, both at four times the screen's 96 dpi.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // The 384 is 4 x 96 dpi. The expected block is built from the picture itself, so the bitmap
    // must match it byte for byte.
    EXPECT_EQ(data->data(bitmapV5MimeType()), bitmapV5Block(picture, 384));
    const QImage png = QImage::fromData(data->data(pngMimeType()), "PNG");
    EXPECT_EQ(png.size(), picture.size());
    // PNG stores its resolution per metre: 384 / 0.0254 = 15118.1, kept as the whole number 15118.
    EXPECT_EQ(png.dotsPerMeterX(), 15118);
    saveSheet(picture, QStringLiteral("question-export.png"));
}

TEST_F(QuestionCommands, ScreenshotsOfTheContextMenuLightAndDark)
{
    addTallySet(4, 95);
    doc().setAnswerFormat(8);
    doc().markChanged(true);
    select({ 2 });
    for (bool dark : { false, true }) {
        ZQt::setColorScheme(dark ? ZQt::ColorScheme::Dark : ZQt::ColorScheme::Light);
        QCoreApplication::processEvents();
        // Updated in each round, since popup is called on the menu directly here and shows
        // whatever the last update put into it.
        view()->updateContextMenu();
        QMenu* menu = view()->contextMenu();
        // popup returns at once, so the test can go on to take the picture; the events that follow
        // let the menu be laid out and painted first.
        menu->popup(window->mapToGlobal(QPoint(300, 300)));
        QCoreApplication::processEvents();
        EXPECT_TRUE(saveSheet(menu->grab().toImage(),
            dark ? QStringLiteral("question-menu-dark.png") : QStringLiteral("question-menu-light.png")));
        // Closed before the scheme changes, so the next round opens the menu afresh in the new
        // colours.
        menu->hide();
    }
    ZQt::setColorScheme(ZQt::ColorScheme::Light);
    QCoreApplication::processEvents();
}

} // namespace
