/*
 * Drives the real main window with synthetic mouse input and actions and checks what the
 * assignment view selects, drags, outlines, scrolls and pages. The window and the tests share the
 * one global document, which the fixture resets before the window is made. Tests name questions by
 * number, look them up again whenever numbers may have shifted, and turn a question's placement on
 * its page into view pixels before sending a mouse event. Exported bytes and the undo count, taken
 * before and after a gesture, show whether the document changed and in how many steps.
 */
#include "app/services/DialogSeams.h"
#include "app/state/ColorSchemePalette.h"
#include "app/views/MScreenAssignment.h"
#include "app/views/MScreenPage.h"
#include "app/window/MainWindow.h"
#include "app/window/MainWindowForm.h"
#include "core/drawing/MIntRect.h"
#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/assignment/MDocument.h"
#include "tests/app/window/WindowTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QDir>
#include <QtCore/QSet>
#include <QtGui/QAction>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPageSize>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <gtest/gtest.h>
#include <algorithm>

using namespace zvtest;

namespace {

// The real main window, shown, with its assignment view.
class AssignmentViewTest : public testing::Test
{
protected:
    // The document gets its page size and its unmodified state before the window exists, so the
    // window starts from both. Mouse events need a window on screen; if it is not exposed in time,
    // the fatal assertion keeps the test body from running, while TearDown still does.
    void SetUp() override
    {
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
        // The window goes while the document it shows is still in place; endWindowState comes
        // after it.
        window.reset();
        // Override cursors form a stack. A test that stops in the middle of a drag leaves its
        // cursor pushed, and without this loop the next test would find it there.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        endWindowState();
    }
    static MDocument& doc() { return theGlobalObject.document(); }
    MScreenAssignment* view() const { return window->form()->scrollAreaWidgetContents; }
    // The number is resolved at each call, so after a move q(2) may be a different object. Keep
    // the pointer to follow one question, and call again to follow one place.
    static MExpQuestion* q(int number) { return doc().findQuestionByNumber(number); }

    // The centre of a question in the view's pixels, scrolled into sight first.
    QPoint centreOf(MExpQuestion* question)
    {
        // Scrolling and pending layout come first, because the placement read below must be the
        // one the view finally uses. This runs events, so callers should expect the view to have
        // moved when it returns.
        view()->ensureVisible(question);
        QCoreApplication::processEvents();
        const MPlacement& placed = question->placement();
        const MIntRect box = placed.rect();
        // Page coordinates take y as negative going down from the top edge, so the midpoint is a
        // plain average of the two edges: edges at -300 and -400 give -350.
        return view()->pageToViewPoint(placed.page, MIntPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2));
    }
    void click(MExpQuestion* question, Qt::KeyboardModifiers mods = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        // The point is worked out before the event is sent, since finding it may scroll the view.
        const QPoint at = centreOf(question);
        QTest::mouseClick(view(), button, mods, at);
    }
    // Numbers come in the order of the selection, not sorted, and the tests compare that order:
    // the question clicked last stands at the end.
    QList<int> selectedNumbers() const
    {
        QList<int> numbers;
        for (const MExpQuestion* question : view()->selectedQuestions())
            numbers << question->number();
        return numbers;
    }
    // Presses on one question and moves onto another without letting go.
    void dragOnto(MExpQuestion* dragged, MExpQuestion* target)
    {
        // The target is brought into sight only after the press, so the view may scroll while the
        // button is down. The button stays down on return; each caller must send the release
        // itself, which lets it look at the state in mid-drag.
        const QPoint from = centreOf(dragged);
        QTest::mousePress(view(), Qt::LeftButton, {}, from);
        const QPoint to = centreOf(target);
        QTest::mouseMove(view(), to);
    }
    QByteArray bytes() const { return doc().exportBytes(); }
    QAction* action(const char* name) const { return window->form()->action(QLatin1String(name)); }

    std::unique_ptr<MainWindow> window;
    // A right click opens the question menu; here it only records that it would.
    int menusRun = 0;
    // Declared after the counter it increments. The window is destroyed in TearDown, before the
    // fixture's members, so the replacement is in place for the window's whole life.
    ScopedSeam<std::function<void(QMenu*, const QPoint&)>> menuSeam { MScreenAssignment::contextMenuRunner,
        [this](QMenu*, const QPoint&) { ++menusRun; } };
};

TEST_F(AssignmentViewTest, MouseSelectsSingleRangesAndToggles)
{
    // Numbering runs on across sets: the first holds 1 to 8 and the second 9 to 12, so the range
    // up to 10 further down crosses the border.
    addTallySet(8, 3);
    addTallySet(4, 4);
    // The layout reports a fraction of pages, so a length of 1.2 needs two page widgets; qMax
    // keeps one page even for a length of 0.
    ASSERT_EQ(view()->pageWidgetCount(), qMax(1, int(std::ceil(doc().layoutPages(true, false)))));

    click(q(3));
    EXPECT_EQ(selectedNumbers(), QList<int>({ 3 }));
    EXPECT_EQ(view()->accessibleDescription(), QStringLiteral("Question 3 selected"));
    click(q(7), Qt::ShiftModifier);
    EXPECT_EQ(selectedNumbers(), QList<int>({ 3, 4, 5, 6, 7 })) << "7 is the new anchor";
    // The range runs from anchor 7 back to 5 and replaces the old one, dropping 3 and 4. The
    // clicked question is put last and so becomes the next anchor.
    click(q(5), Qt::ShiftModifier);
    EXPECT_EQ(selectedNumbers(), QList<int>({ 6, 7, 5 }));
    // With Ctrl the range from anchor 5 to 10 is added to the selection: 6, 7 and 5 keep their
    // places and only 8, 9 and 10 are appended.
    click(q(10), Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(selectedNumbers(), QList<int>({ 6, 7, 5, 8, 9, 10 })) << "a range may cross sets; 10 comes last";
    // Ctrl alone toggles one question: 7 was selected, so it leaves and the others keep their
    // order.
    click(q(7), Qt::ControlModifier);
    EXPECT_EQ(selectedNumbers(), QList<int>({ 6, 5, 8, 9, 10 }));
    click(q(8), {}, Qt::RightButton);
    EXPECT_EQ(selectedNumbers(), QList<int>({ 6, 5, 8, 9, 10 })) << "a right click on a selected question keeps all";
    // Question 2 is not part of the selection, so the right click first makes it the only selected
    // one. The menu then acts on what was clicked.
    click(q(2), {}, Qt::RightButton);
    EXPECT_EQ(selectedNumbers(), QList<int>({ 2 }));
    EXPECT_EQ(menusRun, 2) << "each right click on a question runs the question menu";

    // Empty paper: near the top-left corner of page 1, inside the margin.
    const QPoint empty = view()->pageToViewPoint(1, MIntPoint(200, -200));
    view()->ensureVisible(QRect(empty, QSize(1, 1)));
    QCoreApplication::processEvents();
    // Mapped a second time because the view has scrolled and handled events since the first
    // mapping, which served only to bring the spot into sight.
    const QPoint corner = view()->pageToViewPoint(1, MIntPoint(200, -200));
    QTest::mouseClick(view(), Qt::LeftButton, Qt::ShiftModifier, corner);
    QList<MExpQuestion*> onPage;
    doc().questionsOnPage(1, onPage);
    EXPECT_EQ(view()->selectedQuestions(), onPage) << "Shift on empty paper selects the page";
    // The same spot without Shift clears the selection, so the modifier alone decides between the
    // whole page and nothing.
    QTest::mouseClick(view(), Qt::LeftButton, {}, corner);
    EXPECT_TRUE(view()->selectedQuestions().isEmpty());
}

TEST_F(AssignmentViewTest, DraggingAQuestionWithinItsSetMovesItAndUndoes)
{
    MGenerator* first = addTallySet(6, 11);
    addTallySet(3, 12);
    // Pointers are kept because the move changes the numbers. Comparing them later shows that the
    // same question objects were reordered, not replaced by equal ones.
    const MExpQuestion* original[6];
    for (int i = 0; i < 6; ++i)
        original[i] = first->questionAt(i);
    const QByteArray before = bytes();
    const int steps = window->undoCount();

    MExpQuestion* dragged = q(2);
    MExpQuestion* target = q(5);
    dragOnto(dragged, target);
    // The page is found while the target still has its old placement; the same widget is asked
    // again after the release to see that the mark is gone.
    MScreenPage* page = view()->pageWidget(target->placement().page);
    EXPECT_FALSE(page->dragDropRect().isNull()) << "the bracket shows on the target";
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::DragMoveCursor);
    // The release is what performs the move. Until then only the cursor and the bracket have
    // changed, so q(2) and q(5) still mean what they did at the press.
    QTest::mouseRelease(view(), Qt::LeftButton, {}, centreOf(target));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(page->dragDropRect().isNull());

    // Dragged downward it lands after the target.
    const MExpQuestion* expected[6] = { original[0], original[2], original[3], original[4], original[1], original[5] };
    // Question 2 dropped on 5 turns 1 2 3 4 5 6 into 1 3 4 5 2 6 by old numbers. Numbers belong to
    // places, so index i must again carry i + 1.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(first->questionAt(i), expected[i]) << i;
        EXPECT_EQ(first->questionAt(i)->number(), i + 1);
    }
    EXPECT_EQ(window->undoCount(), steps + 1) << "one drag, one step";
    const QByteArray after = bytes();

    // Undo and redo are compared by exported bytes, which cover the whole document and not only
    // the order of this set.
    action("actionUndo")->trigger();
    EXPECT_EQ(bytes(), before);
    EXPECT_TRUE(view()->selectedQuestions().isEmpty()) << "undo lets the selection go";
    action("actionRedo")->trigger();
    EXPECT_EQ(bytes(), after);

    // Upward it lands before the target.
    MGenerator* set = doc().questionSetAt(0);
    // The set and its questions are looked up again after undo and redo, because equal bytes do
    // not show that pointers taken earlier still refer to the document's objects.
    const MExpQuestion* fifth = q(5);
    const MExpQuestion* second = q(2);
    // Dropping 5 on 2 turns 1 2 3 4 5 6 into 1 5 2 3 4 6, so the dragged question takes index 1
    // and the target slides to index 2.
    dragOnto(q(5), q(2));
    QTest::mouseRelease(view(), Qt::LeftButton, {}, centreOf(q(2)));
    EXPECT_EQ(set->questionAt(1), fifth);
    EXPECT_EQ(set->questionAt(2), second);
}

// Question 2 is in the first set (1 to 4) and 6 in the second (5 to 7). The refusal shows during
// the drag as a forbidden cursor and no bracket on any page, and the release must then leave the
// bytes and the undo count alone.
TEST_F(AssignmentViewTest, DraggingOntoAnotherSetIsRefused)
{
    addTallySet(4, 21);
    addTallySet(3, 22);
    const QByteArray before = bytes();
    const int steps = window->undoCount();
    dragOnto(q(2), q(6));
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
    for (int page = 1; page <= view()->pageWidgetCount(); ++page)
        EXPECT_TRUE(view()->pageWidget(page)->dragDropRect().isNull());
    QTest::mouseRelease(view(), Qt::LeftButton, {}, centreOf(q(6)));
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(window->undoCount(), steps);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(AssignmentViewTest, HoverOutlinesWhatIsUnderTheMouse)
{
    addTallySet(4, 31);
    const QPoint at = centreOf(q(3));
    movePointer(view(), at);
    MScreenPage* page = view()->pageWidget(q(3)->placement().page);
    const MIntRect box = q(3)->placement().rect();
    // The outline is kept in the same page units as the placement. QRect takes a width and a
    // height, so the edges are subtracted, and the sign of each difference is part of the
    // comparison.
    EXPECT_EQ(page->outlineRect(), QRect(box.left, box.top, box.right - box.left, box.bottom - box.top));
    movePointer(view(), QPoint(2, 2)); // the grey around the pages
    EXPECT_TRUE(page->outlineRect().isNull());
}

// The hover outline stands clear of what it marks: walked down the first page, the pointer
// outlines the heading, the directions and each question in turn, and no pixel of any outline
// touches the page's ink (a heading's box ends where its letters and rules do).
TEST_F(AssignmentViewTest, HoverOutlineKeepsClearOfWhatItMarks)
{
    addTallySet(6, 41);
    MScreenPage* page = view()->pageWidget(1);
    ASSERT_NE(page, nullptr);
    view()->ensureVisible(q(1));
    QCoreApplication::processEvents();
    // The pointer is parked off the page so that the reference picture holds no outline; every
    // later difference from it is then the outline itself.
    movePointer(view(), QPoint(2, 2));
    const QImage bare = page->pagePixmap().toImage().convertToFormat(QImage::Format_RGB32);
    // A pixel counts as ink when any channel is below 200, so coloured marks count while the
    // faintest edge smoothing does not. Coordinates are clamped because the neighbours of a border
    // pixel may lie outside the picture.
    auto isInk = [&bare](int x, int y) {
        const QRgb p = bare.pixel(std::clamp(x, 0, bare.width() - 1), std::clamp(y, 0, bare.height() - 1));
        return qRed(p) < 200 || qGreen(p) < 200 || qBlue(p) < 200;
    };
    // Rectangles already measured, keyed by their four numbers. Several pointer stops fall on the
    // same item, and the costly picture comparison should run once for each.
    QSet<QString> outlined;
    const QPoint origin = page->mapTo(view(), QPoint(0, 0));
    // Two vertical lines, at a quarter and three quarters of the width, reach both halves of the
    // page. Each is walked in steps of 6 pixels, so an item lower than that could be stepped over.
    for (const int x : { page->width() / 4, page->width() * 3 / 4 }) {
        for (int y = 0; y < std::min(page->height(), 500); y += 6) {
            movePointer(view(), origin + QPoint(x, y));
            const QRect rect = page->outlineRect();
            const QString key = QStringLiteral("%1,%2,%3,%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
            if (rect.isNull() || outlined.contains(key))
                continue;
            outlined.insert(key);
            const QImage marked = page->pagePixmap().toImage().convertToFormat(QImage::Format_RGB32);
            // The loops below read both pictures at the same coordinates, so their sizes must
            // agree before they start.
            ASSERT_EQ(marked.size(), bare.size());
            // Each pixel that differs from the bare page belongs to the outline, and its 3 by 3
            // surroundings are searched for ink. An outline pixel at x = 10 with ink at 11 fails,
            // with ink at 12 it passes. One ink pixel may be counted several times, so only zero
            // has a meaning.
            int touching = 0;
            for (int py = 0; py < marked.height(); ++py)
                for (int px = 0; px < marked.width(); ++px)
                    if (marked.pixel(px, py) != bare.pixel(px, py))
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dx = -1; dx <= 1; ++dx)
                                touching += isInk(px + dx, py + dy) ? 1 : 0;
            EXPECT_EQ(touching, 0) << "the outline of " << key.toStdString() << " touches the ink";
            if (touching > 0)
                saveSheet(marked, QStringLiteral("hover-outline-touching.png"));
        }
    }
    EXPECT_GE(outlined.size(), 5) << "heading, directions and questions outlined in turn";
}

TEST_F(AssignmentViewTest, HoverOutlineFollowsTheLayoutUnderAStillMouse)
{
    // Each change lays the pages out anew while the mouse stays where it is.
    const QString other = QDir(testTempDir()).filePath(QStringLiteral("other.zv-qg6"));
    addTallySet(2, 72);
    // The file is written from the two-question document before the reset, so opening it later
    // replaces twelve questions with two.
    ASSERT_TRUE(doc().saveToFile(other));
    doc().reset();
    addTallySet(12, 71);
    doc().markChanged(false);
    ScopedSeam open(DialogSeams::openFileName,
        std::function<QString(QWidget*, const QString&, const QString&, const QString&)>(
            [&](QWidget*, const QString&, const QString&, const QString&) { return other; }));
    // The column change and its undo come before the opening, which may therefore ask about
    // unsaved changes. The seam answers 1 at once, so no dialog waits for a user.
    ScopedSeam dontSave(MainWindow::askYesNoCancel,
        std::function<int(QWidget*, const QString&, const QString&)>([](QWidget*, const QString&, const QString&) { return 1; }));
    struct Change
    {
        const char* name;
        std::function<void()> run;
    };
    // The order matters: the undo takes back the column change just before it, and the opened file
    // comes last because it has no question 4 for a further round to hover over.
    const Change changes[] = {
        { "one column", [&] { window->columnsCombo()->setCurrentIndex(0); } },
        { "undone", [&] { action("actionUndo")->trigger(); } },
        { "another file opened", [&] { window->on_actionOpen_triggered(); } },
    };
    for (const Change& change : changes) {
        MExpQuestion* hovered = q(4);
        ASSERT_NE(hovered, nullptr) << change.name;
        const QPoint at = centreOf(hovered);
        movePointer(view(), at);
        // This widget is asked again at the end of the round, so it has to outlive the change.
        const MScreenPage* page = view()->pageWidget(hovered->placement().page);
        const QRect before = page->outlineRect();
        ASSERT_FALSE(before.isNull()) << change.name;
        if (std::string(change.name) == "another file opened")
            EXPECT_TRUE(saveSheet(window->grab().toImage(), QStringLiteral("assignment-view-hover-before-open.png")));

        // The mouse is not moved again after this; events are processed so that a pending layout
        // and the hover update that follows it are done before the checks.
        change.run();
        QCoreApplication::processEvents();
        // The outline marks what is under the mouse now, or nothing; never the old place.
        const MPagePoint p = view()->pageHitPoint(view()->mapFromGlobal(QCursor::pos()));
        MIntRect box;
        MExpQuestion* under = nullptr;
        // The expected outline is computed by the document's own hit test at the real cursor
        // position, so the check holds whichever question the new layout puts there.
        const bool onQuestion = doc().hitTestQuestion(p.page, MIntPoint(p.x, p.y), box, under) && under;
        for (int n = 1; n <= view()->pageWidgetCount(); ++n) {
            const QRect outline = view()->pageWidget(n)->outlineRect();
            if (onQuestion && n == p.page)
                EXPECT_EQ(outline, QRect(box.left, box.top, box.right - box.left, box.bottom - box.top)) << change.name;
            else
                EXPECT_TRUE(outline.isNull()) << change.name << " page " << n;
        }
        // Also guards the test itself: had the layout not moved the question, the checks above
        // would pass without showing anything.
        EXPECT_NE(page->outlineRect(), before) << change.name << ": the question under the mouse moved";
    }
    EXPECT_TRUE(saveSheet(window->grab().toImage(), QStringLiteral("assignment-view-hover-after-open.png")));
}

TEST_F(AssignmentViewTest, ANewOrOpenedAssignmentStartsAtItsTop)
{
    addTallySet(60, 61);
    const QString path = QDir(testTempDir()).filePath(QStringLiteral("tall.zv-qg6"));
    ASSERT_TRUE(doc().saveToFile(path));
    window->setCurrentFile(path); // offered among the recent files
    doc().markChanged(false);
    ScopedSeam open(DialogSeams::openFileName,
        std::function<QString(QWidget*, const QString&, const QString&, const QString&)>(
            [&](QWidget*, const QString&, const QString&, const QString&) { return path; }));
    // The menu entry is recognised by the path in its data, so it can be found only after
    // setCurrentFile has offered the file.
    QAction* recent = nullptr;
    for (QAction* a : window->form()->menuFile->actions())
        if (a->data().toString() == path)
            recent = a;
    ASSERT_NE(recent, nullptr);
    // At 200% the pages are wider and taller than the window: the view scrolls both ways.
    window->zoomCombo()->setCurrentIndex(window->zoomCombo()->findData(200));
    QScrollArea* area = window->form()->scrollArea;
    struct Way
    {
        const char* name;
        std::function<void()> run;
    };
    // Each way starts from the assignment the one before it left open, and the loop scrolls that
    // one to its far corner first.
    const Way ways[] = {
        { "File > Open", [&] { window->on_actionOpen_triggered(); } },
        { "a recent file", [&] { recent->trigger(); } },
        { "File > New", [&] { window->on_actionNew_triggered(); } },
    };
    for (const Way& way : ways) {
        // Pending layout is finished first, since the bars' maximum values are right only once the
        // pages have their new size.
        QCoreApplication::processEvents();
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
        window->saveAssignmentScrollPosition(); // as dragging the bar records it
        // A Letter page at 200% is 1632 by 2112 pixels in a window of 1200 by 900, so both bars
        // have room to move. Without these checks the zeros expected below could come from a view
        // that had not scrolled.
        ASSERT_GT(area->verticalScrollBar()->value(), 0) << way.name;
        ASSERT_GT(area->horizontalScrollBar()->value(), 0) << way.name;

        way.run();
        QCoreApplication::processEvents();
        EXPECT_EQ(area->verticalScrollBar()->value(), 0) << way.name;
        EXPECT_EQ(area->horizontalScrollBar()->value(), 0) << way.name;
        if (std::string(way.name) == "File > Open")
            EXPECT_TRUE(saveSheet(window->grab().toImage(), QStringLiteral("assignment-view-after-open.png")));
        // Tab leaving the view goes back to where this assignment was, not the last one.
        window->restoreAssignmentScrollPosition();
        QCoreApplication::processEvents();
        EXPECT_EQ(area->verticalScrollBar()->value(), 0) << way.name;
    }
}

TEST_F(AssignmentViewTest, ZoomKeepsItsRangeAndFollowsTheBox)
{
    MScreenPage* page = view()->pageWidget(1);
    // Values outside the range are ignored, not clamped: 1001 leaves 100 and does not become 1000,
    // which is itself accepted below.
    for (int ignored : { 0, 1001, -5 }) {
        view()->setZoom(ignored);
        EXPECT_EQ(view()->zoom(), 100);
    }
    view()->setZoom(1000);
    EXPECT_EQ(view()->zoom(), 1000);
    view()->setZoom(100);
    QComboBox* box = window->zoomCombo();
    box->setCurrentIndex(box->findData(50));
    EXPECT_EQ(view()->zoom(), 50);
    // Letter is 816 by 1056 pixels at 96 dpi, so 408 by 528 at 50%. The 24 added to each side is a
    // 12-pixel margin at both edges, which does not shrink with the zoom.
    EXPECT_EQ(page->sizeHint(), QSize(408 + 24, 528 + 24));
    EXPECT_TRUE(view()->isVisible());
}

TEST_F(AssignmentViewTest, RemovingASetDropsItsQuestionsAndSurplusPages)
{
    addTallySet(3, 41);
    MGenerator* big = addTallySet(60, 42);
    const int pages = view()->pageWidgetCount();
    ASSERT_GE(pages, 2);
    // The selection covers both sets, so that after the removal one part must stay and the other
    // must go.
    view()->selectQuestionAdditional(q(1));
    view()->selectSetAdditional(big);
    // The list gives up the set without destroying it, hence the delete. Until markChanged the
    // view may still hold pointers to the deleted questions, so nothing may ask it for its
    // selection in between. No events are run afterwards either: the view must be right as soon as
    // it is asked.
    doc().questionSets.RemoveTail();
    delete big;
    doc().renumber();
    doc().markChanged(true);
    EXPECT_EQ(selectedNumbers(), QList<int>({ 1 }));
    EXPECT_LT(view()->pageWidgetCount(), pages);
    // Pages count from 1, and asking for one past the last gives null rather than failing.
    EXPECT_EQ(view()->pageWidget(view()->pageWidgetCount() + 1), nullptr);
}

TEST_F(AssignmentViewTest, ScreenshotsWithSelectionOutlineAndDropMarkLightAndDark)
{
    addTallySet(8, 51);
    addTallySet(4, 52);
    for (bool dark : { false, true }) {
        // The scheme is shared by the whole application, which is why the test sets it back to
        // light at its end; the events let the widgets take up the new colours before the picture.
        ZQt::setColorScheme(dark ? ZQt::ColorScheme::Dark : ZQt::ColorScheme::Light);
        QCoreApplication::processEvents();
        // The pressed question is the selection; the target gets the hover outline and the bracket.
        dragOnto(q(2), q(5));
        QCoreApplication::processEvents();
        EXPECT_TRUE(saveSheet(window->grab().toImage(),
                              dark ? QStringLiteral("assignment-view-dark.png") : QStringLiteral("assignment-view-light.png")));
        // Let go outside every question, so nothing moves.
        QTest::mouseRelease(view(), Qt::LeftButton, {}, QPoint(2, 2));
        ASSERT_EQ(q(2)->number(), 2);
    }
    ZQt::setColorScheme(ZQt::ColorScheme::Light);
    QCoreApplication::processEvents();
}

} // namespace
