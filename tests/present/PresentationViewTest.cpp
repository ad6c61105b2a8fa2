/*
 * Drives the presentation window the way a user does, through its actions, key presses, sliders
 * and stored settings, and reads back what its panes show. The tests share one pattern: put
 * questions in the shared document, write values to the Isolate settings group, open the window,
 * act on it, then compare panes, actions and settings. The order matters, because the window takes
 * its settings as it opens and writes them back as it closes. Printing is checked on real PDF
 * files, read with the Poppler tools and searched as text or as pixels. A main window exists
 * beside the view, so that commands and document changes can also come from there.
 */
#include "app/services/DialogSeams.h"
#include "app/state/ColorSchemePalette.h"
#include "app/views/MScreenAssignment.h"
#include "app/widgets/LazyFileIconEngine.h"
#include "app/window/MainWindow.h"
#include "app/window/MainWindowForm.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/util/MGlobalObject.h"
#include "core/util/ZQtColorScheme.h"
#include "custom/MCustomQuestionGenerator.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/MStandardGenerator.h"
#include "core/model/RuntimeClassRegistry.h"
#include "core/util/RandomHelpers.h"
#include "document/assignment/MDocument.h"
#include "present/MPresentationView.h"
#include "present/MPresentationViewForm.h"
#include "present/MPresentationViewWidget.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/app/window/WindowTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtGui/QAction>
#include <QtGui/QGuiApplication>
#include <QtGui/QPageSize>
#include <QtGui/QScreen>
#include <QtGui/QPdfWriter>
#include <QtGui/QWheelEvent>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolBar>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

using namespace zvtest;

namespace presentation_view_test {

// The lookup goes by the current numbering, so the same number can give another question after a
// renumbering or a deletion. Tests rely on null for a number past the end.
MExpQuestion* numbered(int number)
{
    return doc().findQuestionByNumber(number);
}

// A key that was not stored gives an invalid QVariant, whose toInt() is 0. Where 0 is also a real
// value, as with the print orientation, test isValid() instead.
QVariant isolateValue(const char* key)
{
    return QSettings().value(QStringLiteral("Isolate/") + QLatin1String(key));
}

// Must run before the window opens to have an effect on it, and closing a window can overwrite the
// value again.
void setIsolateValue(const char* key, int value)
{
    QSettings().setValue(QStringLiteral("Isolate/") + QLatin1String(key), value);
}

// The one presentation window open, or null.
MPresentationView* openPresentation()
{
    // The visibility test matters because a closed window can remain among the top-level widgets
    // until its deferred deletion runs.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* view = qobject_cast<MPresentationView*>(widget); view && view->isVisible())
            return view;
    return nullptr;
}

// The key is sent to the widget given, not to whichever widget has the focus, so a test can show
// that a key works from a toolbar button or from the slider.
void press(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(widget, static_cast<Qt::Key>(key), modifiers);
}

// Icons have no useful equality of their own, so they are drawn at one fixed size and compared
// pixel by pixel.
QImage iconImage(const QIcon& icon)
{
    return icon.pixmap(QSize(16, 16)).toImage();
}

// Whether the text holds "a + b =" of a test question, as the printout spells it.
bool holdsSum(const QString& text, const MQuestion* question)
{
    // The group in front keeps a longer first number from matching: for 2 and 3, "12 + 3 =" is
    // refused because a digit precedes the 2. The equals sign does the same at the other end, so
    // "2 + 34 =" is refused too.
    const QRegularExpression sum(
        QStringLiteral("(^|\\D)%1 \\+ %2 =").arg(question->signature()[1]).arg(question->signature()[2]));
    return sum.match(text).hasMatch();
}

// Returns an empty string when pdfinfo prints no such field. The field name goes into the pattern
// unescaped, so it must hold no characters special to regular expressions.
QString pdfPageInfo(const QString& pdf, const char* field)
{
    // The dot does not match a line break, so the capture ends with the field's own line.
    const QRegularExpression line(QLatin1String(field) + QStringLiteral(":\\s*(.*)"));
    return line.match(runPoppler(QStringLiteral("pdfinfo"), { pdf })).captured(1).trimmed();
}

// Gives each test a fresh document state, an empty Isolate group and a main window. The helpers
// work on the one view held here and must not be called before present() or after closeView(),
// apart from those that touch only the document.
class PresentationViewTest : public testing::Test
{
protected:
    // The settings group is emptied so that the view opens with its defaults unless a test stores
    // something. The main window comes last, built on a document that is already prepared. Letter
    // paper is set because the print test expects it.
    void SetUp() override
    {
        freshWindowState();
        doc().setPageSizeCode(QPageSize::Letter);
        doc().markChanged(false);
        QSettings().remove(QStringLiteral("Isolate"));
        window = std::make_unique<MainWindow>();
    }
    // The view goes before the main window, and the settings are cleared after both, so that
    // anything stored while they close is removed too. The light scheme is restored here because a
    // test that stops at a failed assertion may leave the dark one set.
    void TearDown() override
    {
        view.reset();
        window.reset();
        ZQt::setColorScheme(ZQt::ColorScheme::Light);
        QCoreApplication::processEvents();
        QSettings().remove(QStringLiteral("Isolate"));
        endWindowState();
    }
    // A window of our own, shown as the command shows it, on the first number given.
    MPresentationView& present(int firstNumber)
    {
        // The new view is built before the assignment destroys one still held. Tests that check
        // what a window stored, or open several in a row, therefore call closeView() first.
        view = std::make_unique<MPresentationView>(nullptr, firstNumber);
        view->show();
        return *view;
    }
    // Closes before destroying, so that the settings are written and can be checked right after
    // this call.
    void closeView()
    {
        view->close();
        view.reset();
    }
    // The reference belongs to the current view and dangles once that view is closed by
    // closeView() or replaced by present().
    MPresentationViewForm& form() const { return *view->form(); }
    // widgetForAction() returns null for an action that is not on the toolbar.
    QWidget* button(QAction* action) const { return form().toolBar->widgetForAction(action); }
    // Which question each pane in use shows.
    QList<MQuestion*> shown() const
    {
        // Panes count from 1. An empty pane adds a null entry, so a position in the list still
        // tells the pane.
        QList<MQuestion*> questions;
        for (int k = 1; k <= view->paneCount(); ++k)
            questions << view->pane(k)->question();
        return questions;
    }
    // The expected counterpart of shown(): numbers past the end give null, just as empty panes do.
    // With six questions, a run of 4 from 6 is question 6 followed by three nulls.
    QList<MQuestion*> documentRun(int first, int count) const
    {
        QList<MQuestion*> questions;
        for (int n = first; n < first + count; ++n)
            questions << numbered(n);
        return questions;
    }

    // A set of the topic in multiple-choice form with up to count questions drawn from the
    // seed, added to the document; how many it holds.
    int addMultipleChoiceSet(const char* topicName, int count, unsigned seed)
    {
        // An unknown topic name, or a class that is not an MStandardGenerator, ends in the return
        // of 0, which callers catch by asserting the count.
        const CRuntimeClass* topic = findRuntimeClass(CString(topicName));
        auto* set = topic ? dynamic_cast<MStandardGenerator*>(topic->CreateObject()) : nullptr;
        if (!set)
            return 0;
        // The answer form is chosen before any question is generated, since the questions are made
        // under it.
        set->setAnswerFormat(MQuestion::MultipleChoice);
        set->setAnswerType(1);
        // Seeding right before generating makes the run of questions repeatable, which matters to
        // tests that need a question of a certain size.
        zvSrand(seed);
        // An attempt can yield null or a question the set refuses, so the loop counts accepted
        // questions and gives up after 50 attempts. The set may then hold fewer than asked for.
        for (int guard = 0; set->questionCount() < count && guard < 50; ++guard) {
            MExpQuestion* q = set->generateQuestion();
            // An accepted question stays with the set; a refused one is still ours and is deleted
            // here.
            if (q && !set->acceptQuestion(q))
                delete q;
        }
        // The set is handed to the document, and renumbering then makes its questions findable by
        // number.
        doc().questionSets.AddTail(set);
        doc().renumber();
        return set->questionCount();
    }

    // Declared before the view, so that by C++ member order the view is destroyed first even
    // without TearDown().
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<MPresentationView> view;
};

// Both commands create their own window, which deletes itself once closed, unlike the one the
// fixture owns. The first command opens at the start of the numbering, the second at the selected
// question.
TEST_F(PresentationViewTest, OpensFromTheMainWindowAndTheQuestionsContextCommand)
{
    addTallySet(6, 11);
    // Six questions from 3 on carry the numbers 3 to 8, so opening at 3 shows that the command
    // follows the document's numbering rather than assuming 1.
    doc().setStartNumber(3);
    doc().renumber();
    doc().markChanged(false);

    QAction* command = window->form()->action(QStringLiteral("actionPresentation_View"));
    ASSERT_TRUE(command->isEnabled());
    command->trigger();
    // A QPointer turns null when its object is destroyed, which is what makes the deletion visible
    // to the check below.
    QPointer<MPresentationView> opened = openPresentation();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->firstNumber(), 3);
    EXPECT_EQ(opened->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(opened->windowState().testFlag(Qt::WindowMaximized));
    EXPECT_EQ(opened->pane(1)->question(), numbered(3));
    opened->close();
    // Qt holds back deferred deletions until control returns to an event loop of the right level.
    // Sending them explicitly makes the deletion happen here, inside the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(opened) << "deleted once closed";

    MScreenAssignment* assignment = window->form()->scrollAreaWidgetContents;
    // The context command takes its starting number from the selection, so the question is
    // selected before the command is fetched and triggered.
    assignment->selectQuestionExclusive(numbered(6));
    QAction* context = assignment->questionAction(MScreenAssignment::QuestionPresentationMode);
    ASSERT_TRUE(context->isEnabled());
    context->trigger();
    opened = openPresentation();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->firstNumber(), 6);
    EXPECT_EQ(opened->pane(1)->question(), numbered(6));
    opened->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(present(0).firstNumber(), 1) << "0 means the first question";
}

// Which question each pane shows, in every layout, from the start and at the end.
TEST_F(PresentationViewTest, PanesFollowTheLayout)
{
    addTallySet(6, 12);
    // One stored layout and what it must lead to: the number of panes in use, whether the top
    // right, bottom left and bottom right frames show, and whether the right-hand splitter shows.
    // The top left frame shows in every layout.
    struct Case
    {
        int layout;
        int panes;
        bool tr, bl, br, rightColumn;
    };
    const Case cases[] = {
        { 0, 1, false, false, false, false }, { 1, 2, true, false, false, true }, { 2, 2, false, true, false, false },
        { 3, 3, true, true, false, true }, { 4, 4, true, true, true, true },
        { 7, 4, true, true, true, true }, // only a stored value can be out of range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        setIsolateValue("N-up", c.layout);
        present(1);
        MPresentationViewForm& f = form();
        EXPECT_EQ(view->paneCount(), c.panes);
        EXPECT_TRUE(f.frameTL->isVisible());
        EXPECT_EQ(f.frameTR->isVisible(), c.tr);
        EXPECT_EQ(f.frameBL->isVisible(), c.bl);
        EXPECT_EQ(f.frameBR->isVisible(), c.br);
        EXPECT_EQ(f.splitter_2->isVisible(), c.rightColumn);
        QAction* const layouts[] = { f.actionShowOneQuestion, f.actionShowTwoQuestionsLeftRight,
    f.actionShowTwoQuestionsTopBottom, f.actionShowThreeQuestions, f.actionShowFourQuestions };
        // For the stored value 7 the comparison is true for no action, so none of the five may be
        // checked even though four panes show.
        for (int i = 0; i < 5; ++i)
    EXPECT_EQ(layouts[i]->isChecked(), i == c.layout) << i;
        // Pane 2 is the bottom left widget only in the top-bottom layout. Elsewhere it is the top
        // right one, also in the one-pane layout, where it is not in use.
        EXPECT_EQ(view->pane(2), c.layout == 2 ? f.questionWidgetBL : f.questionWidgetTR);
        EXPECT_EQ(shown(), documentRun(1, c.panes));
        for (int k = 1; k <= c.panes; ++k)
    EXPECT_TRUE(view->pane(k)->isVisible()) << k;

        // At the end of the assignment the later panes stay empty.
        view->setFocus();
        // Relies on Next being disabled at the last question; were it to stay enabled, this loop
        // would not end.
        while (form().actionNext->isEnabled())
    form().actionNext->trigger();
        EXPECT_EQ(view->firstNumber(), 6);
        EXPECT_EQ(shown(), documentRun(6, c.panes));
        closeView();
        EXPECT_EQ(isolateValue("N-up").toInt(), c.layout) << "written back as read";
    }

    // Choosing a layout checks its action alone and fills its panes.
    present(2);
    // The last pass of the loop left 7 stored, so this window opened with four panes and the
    // choice of three has to empty one of them.
    form().actionShowThreeQuestions->trigger();
    EXPECT_EQ(view->problemSetup(), 3);
    EXPECT_FALSE(form().actionShowFourQuestions->isChecked());
    EXPECT_TRUE(form().actionShowThreeQuestions->isChecked());
    EXPECT_EQ(shown(), documentRun(2, 3));
}

// Twelve questions numbered from 5 give the range 5 to 16, so both ends differ from the plain
// count and from 1.
TEST_F(PresentationViewTest, MovesStopAtTheEndsAndJumpAsksWithinTheNumbers)
{
    addTallySet(12, 13);
    doc().setStartNumber(5);
    doc().renumber();
    doc().markChanged(false);
    setIsolateValue("N-up", 4);
    present(5);
    MPresentationViewForm& f = form();
    EXPECT_FALSE(f.actionPrevious->isEnabled());
    EXPECT_TRUE(f.actionNext->isEnabled());
    EXPECT_TRUE(f.actionJump->isEnabled());

    f.actionNext->trigger();
    EXPECT_EQ(shown(), documentRun(6, 4)) << "one question on, whatever the layout";
    // The arrow is sent to a toolbar button on purpose: moving must work even when a button, not
    // the window, receives the key.
    press(button(f.actionPrint), Qt::Key_Left);
    EXPECT_EQ(view->firstNumber(), 5);
    press(button(f.actionPrint), Qt::Key_Left);
    EXPECT_EQ(view->firstNumber(), 5) << "no question 4";
    press(button(f.actionPrint), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(view->firstNumber(), 6) << "Ctrl+Right moves like Right";

    QString label;
    int minimum = 0;
    int maximum = 0;
    // Read by the replaced question below at the time it is asked: a number of 0 or more is
    // returned as it is, and a negative one returns the value offered, as cancelling does.
    int answer = 16;
    // Replaces the prompt for the rest of the test, so that no dialog waits for input. It captures
    // the locals above by reference, both to record what was asked and to let the test change the
    // answer between jumps.
    ScopedSeam ask(MPresentationView::askJumpTarget,
        std::function<int(QWidget*, const QString&, int, int, int)>(
    [&](QWidget*, const QString& text, int value, int low, int high) {
        label = text;
        minimum = low;
        maximum = high;
        return answer < 0 ? value : answer;
    }));
    f.actionJump->trigger();
    EXPECT_EQ(label, QStringLiteral("Jump to problem # (5-16):"));
    EXPECT_EQ(minimum, 5);
    EXPECT_EQ(maximum, 16);
    EXPECT_EQ(view->firstNumber(), 16);
    // A jump puts the chosen question in the first pane. As 16 is the last number, the other three
    // panes are empty.
    EXPECT_EQ(shown(), QList<MQuestion*>({ numbered(16), nullptr, nullptr, nullptr }));
    EXPECT_FALSE(f.actionNext->isEnabled());
    press(button(f.actionPrint), Qt::Key_Right);
    EXPECT_EQ(view->firstNumber(), 16);

    // Cancelling gives back the number shown: the same questions, answers hidden by auto-hide.
    f.actionAutoHide->setChecked(true);
    f.actionShowAnswers->setChecked(true);
    answer = -1;
    f.actionJump->trigger();
    EXPECT_EQ(view->firstNumber(), 16);
    EXPECT_FALSE(f.actionShowAnswers->isChecked());
    EXPECT_FALSE(view->pane(1)->answersShown());
    // 0 lies below the offered minimum of 5. Such an answer must leave the view where it is.
    answer = 0;
    f.actionJump->trigger();
    EXPECT_EQ(view->firstNumber(), 16);
    closeView();

    // One question: nowhere to go.
    window.reset();
    // The state is made anew while no window exists, in the same order as in SetUp(), so that the
    // numbering starts afresh for the single question.
    freshWindowState();
    window = std::make_unique<MainWindow>();
    addTallySet(1, 14);
    present(1);
    EXPECT_FALSE(form().actionPrevious->isEnabled());
    EXPECT_FALSE(form().actionNext->isEnabled());
    EXPECT_FALSE(form().actionJump->isEnabled());
}

// Follows each switch from the action to the panes, to the questions and to the stored settings.
// The document's own answers setting must survive, although the panes change it on the questions
// they draw.
TEST_F(PresentationViewTest, SwitchesReachThePanesAndTheDocumentsAnswersComeBack)
{
    MGenerator* set = addTallySet(5, 15);
    // Fixes the document's own state as answers off, which is what the questions must return to
    // once the view closes.
    doc().setAnswersRevealed(false);
    doc().markChanged(false);
    // Two panes are in use, so that a switch reaching just the first one would be noticed.
    setIsolateValue("N-up", 1);
    present(2);
    MPresentationViewForm& f = form();
    // Defaults: numbers, directions and lines on, answers off, auto-hide on.
    EXPECT_TRUE(f.actionShowNumbers->isChecked());
    EXPECT_TRUE(f.actionShowLines->isChecked());
    EXPECT_TRUE(f.actionAutoHide->isChecked());
    EXPECT_FALSE(f.actionShowAnswers->isChecked());
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(view->pane(k)->directions(), set->effectiveDirections());
        EXPECT_TRUE(view->pane(k)->linesShown());
        EXPECT_EQ(view->pane(k)->printNumber(), 1);
    }

    f.actionShowNumbers->setChecked(false);
    f.actionShowDirections->setChecked(false);
    f.actionShowLines->setChecked(false);
    f.actionShowAnswers->setChecked(true);
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(view->pane(k)->printNumber(), 0);
        EXPECT_TRUE(view->pane(k)->directions().IsEmpty());
        EXPECT_FALSE(view->pane(k)->linesShown());
        EXPECT_TRUE(view->pane(k)->answersShown());
    }
    // The panes give the questions they show the answers switch when they draw.
    QImage sheet(view->pane(1)->size(), QImage::Format_ARGB32);
    // Setting the action alone does not touch the question. Rendering forces a paint, and the
    // answers switch is handed over there.
    view->pane(1)->render(&sheet);
    EXPECT_TRUE(numbered(2)->answersRevealed());

    // Layout and zoom leave the answers alone; a move hides them under auto-hide.
    f.actionShowOneQuestion->trigger();
    view->zoomSlider()->setValue(3);
    EXPECT_TRUE(f.actionShowAnswers->isChecked());
    // Auto-hide is still on, so this move turns off both the action and the panes' answers. The
    // same move with auto-hide off, further down, must leave them on.
    f.actionNext->trigger();
    EXPECT_FALSE(f.actionShowAnswers->isChecked());
    EXPECT_FALSE(view->pane(1)->answersShown());
    f.actionAutoHide->setChecked(false);
    f.actionShowAnswers->setChecked(true);
    f.actionPrevious->trigger();
    EXPECT_TRUE(view->pane(1)->answersShown()) << "auto-hide off";
    view->pane(1)->render(&sheet);
    EXPECT_TRUE(numbered(2)->answersRevealed());

    closeView();
    // Question 2 was drawn with its answers shown, so this fails if closing does not put the
    // earlier state back.
    for (int n = 1; n <= 5; ++n)
        EXPECT_FALSE(numbered(n)->answersRevealed()) << n;
    // The stored values are those at closing: answers on with auto-hide off, and the other three
    // switches off.
    EXPECT_EQ(isolateValue("PrintAnswer").toInt(), 1);
    EXPECT_EQ(isolateValue("AutoHideAnswer").toInt(), 0);
    EXPECT_EQ(isolateValue("PrintNumber").toInt(), 0);
    EXPECT_EQ(isolateValue("PrintDirections").toInt(), 0);
    EXPECT_EQ(isolateValue("DrawLines").toInt(), 0);

    // Read back: every switch stored off reaches the panes too.
    present(1);
    // The stored answers switch is honoured here because auto-hide was stored off. With auto-hide
    // on it is ignored, as the test of the stored settings shows.
    EXPECT_FALSE(form().actionShowNumbers->isChecked());
    EXPECT_TRUE(form().actionShowAnswers->isChecked());
    EXPECT_EQ(view->pane(1)->printNumber(), 0);
    EXPECT_TRUE(view->pane(1)->directions().IsEmpty());
    EXPECT_FALSE(view->pane(1)->linesShown());
    EXPECT_TRUE(view->pane(1)->answersShown());
}

// New questions can be made only for the shown questions of sets that make them.
TEST_F(PresentationViewTest, RegenerateNeedsAShownQuestionOfAMakingSet)
{
    // Two generated questions followed by a typed one, so question 3 is the one that cannot be
    // made anew.
    addTallySet(2, 24);
    auto* typed = new MCustomQuestionGenerator;
    typed->fields.questionText = "How many days are in a leap year?";
    typed->fields.answerText = "366 days";
    appendGeneratedSet(typed, 1);
    doc().renumber();
    doc().markChanged(false);
    // Makes sure that question 3 belongs to the typed set; otherwise the checks below would test
    // something else.
    ASSERT_EQ(doc().findQuestionSet(numbered(3)), typed);

    // With a single pane the action depends on one question alone: off at 3, on at 2.
    setIsolateValue("N-up", 0);
    present(3);
    EXPECT_FALSE(form().actionRegenerate->isEnabled()) << "a typed question";
    form().actionPrevious->trigger();
    EXPECT_TRUE(form().actionRegenerate->isEnabled());
    // This shows questions 2 and 3; the following move leaves 3 and an empty pane. The empty pane
    // must not count as a question that can be regenerated.
    form().actionShowTwoQuestionsLeftRight->trigger();
    form().actionNext->trigger();
    EXPECT_EQ(shown(), QList<MQuestion*>({ numbered(3), nullptr }));
    EXPECT_FALSE(form().actionRegenerate->isEnabled());
    form().actionShowTwoQuestionsTopBottom->trigger();
    form().actionPrevious->trigger();
    EXPECT_TRUE(form().actionRegenerate->isEnabled()) << "question 2 of the two shown";
}

// The slider holds a step, not a percentage. The zoom is 100 + 25 times the step, so 7 is 275 %, 8
// is 300 % and the top step 24 is 700 %.
TEST_F(PresentationViewTest, ZoomAndKeys)
{
    addTallySet(3, 16);
    present(1);
    QSlider* slider = view->zoomSlider();
    EXPECT_EQ(slider->value(), 7);
    EXPECT_EQ(view->zoomLabel()->text(), QStringLiteral(" 275%"));
    EXPECT_EQ(view->pane(1)->zoom(), 275);

    QWidget* target = button(form().actionShowLines);
    // Plus, Up and Alt+Right each add one step: 7 becomes 10.
    press(target, Qt::Key_Plus);
    press(target, Qt::Key_Up);
    press(target, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(slider->value(), 10);
    EXPECT_EQ(view->firstNumber(), 1) << "Alt+Right zooms, not moves";
    // Sent to the slider itself, which has key handling of its own. From 10, two keys must give
    // exactly 8, so a key acted on twice would show.
    press(slider, Qt::Key_Minus);
    press(slider, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(slider->value(), 8);
    EXPECT_EQ(view->pane(4)->zoom(), 300) << "every pane, used or not";

    // A widget gets the keyboard focus only in the active window, so the window is activated and
    // waited for before the button is focused.
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    button(form().actionNext)->setFocus();
    press(button(form().actionNext), Qt::Key_Return);
    EXPECT_EQ(view->firstNumber(), 2) << "Return runs the focused button's action";

    slider->setValue(24);
    // Equal zooms in like Plus, but the slider is already at its top step and must stay there.
    press(slider, Qt::Key_Equal);
    EXPECT_EQ(slider->value(), 24);
    EXPECT_EQ(view->zoomLabel()->text(), QStringLiteral(" 700%"));
    closeView();
    // What is stored is the step 24, not the 700 shown on the label.
    EXPECT_EQ(isolateValue("Size").toInt(), 24);

    // Escape closes from a button and from the slider.
    for (bool fromSlider : { false, true }) {
        present(1);
        QPointer<MPresentationView> open = view.get();
        press(fromSlider ? static_cast<QWidget*>(view->zoomSlider()) : button(form().actionNext), Qt::Key_Escape);
        // The window is hidden but still exists, because the fixture owns it; the reset that
        // follows destroys it.
        EXPECT_FALSE(view->isVisible());
        view.reset();
    }
}

// Stores values that conflict, are out of range or cannot be read, and checks what the window
// makes of them. Closing must then write back the corrected values, not the ones found.
TEST_F(PresentationViewTest, StoredSettingsAndTheirDefaults)
{
    addTallySet(4, 17);
    // Auto-hide wins over a stored answers switch.
    setIsolateValue("AutoHideAnswer", 1);
    setIsolateValue("PrintAnswer", 1);
    // 99 is past the slider's top step of 24.
    setIsolateValue("Size", 99);
    setIsolateValue("DefaultPrintOrientation", 5);
    // Text that is no number would turn into 0, meaning off, in a plain conversion. The lines must
    // be on afterwards, so the default has to win over that 0.
    QSettings().setValue(QStringLiteral("Isolate/DrawLines"), QStringLiteral("not a number"));
    // A size stored on a larger screen, or at a smaller scale, opens fitted to this one.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    {
        // This widget is never shown. It serves to produce a geometry record in Qt's own format,
        // half as wide and high again as the available screen and moved off its corner.
        QWidget larger;
        larger.resize(available.size() * 3 / 2);
        larger.move(available.topLeft() + QPoint(30, 20));
        QSettings().setValue(QStringLiteral("Isolate/Window/Geometry"), larger.saveGeometry());
    }
    present(1);
    // The frame around the window is known only once the window system has shown it, and the check
    // below includes that frame.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    EXPECT_TRUE(available.contains(view->frameGeometry()))
        << view->frameGeometry().width() << "x" << view->frameGeometry().height();
    EXPECT_FALSE(form().actionShowAnswers->isChecked());
    EXPECT_EQ(view->zoomSlider()->value(), 24) << "clamped by the slider";
    EXPECT_EQ(view->printOrientation(), 1) << "not landscape: portrait";
    EXPECT_TRUE(form().actionShowLines->isChecked()) << "unreadable: the default";
    EXPECT_TRUE(form().toolBar->isVisible());
    EXPECT_EQ(view->toolBarArea(form().toolBar), Qt::TopToolBarArea);
    // Qt offers this action in the window's context menu for hiding the toolbar; keeping it
    // invisible leaves the toolbar in place.
    EXPECT_FALSE(form().toolBar->toggleViewAction()->isVisible());
    closeView();
    // The conflicting values have been replaced: answers 1 by 0, size 99 by 24, the unreadable
    // text by 1 and the orientation 5 by 1.
    EXPECT_EQ(isolateValue("PrintAnswer").toInt(), 0);
    EXPECT_EQ(isolateValue("Size").toInt(), 24);
    EXPECT_EQ(isolateValue("DrawLines").toInt(), 1);
    EXPECT_EQ(isolateValue("DefaultPrintOrientation").toInt(), 1);
    EXPECT_FALSE(isolateValue("Window/Geometry").toByteArray().isEmpty());
    EXPECT_FALSE(isolateValue("Window/State").toByteArray().isEmpty());
}

// Each splitter divides one column into two rows. Moving either one must move the other, or the
// panes of a row would no longer line up.
TEST_F(PresentationViewTest, SplittersKeepTheRowsAligned)
{
    addTallySet(4, 18);
    setIsolateValue("N-up", 4);
    present(1);
    // Splitter sizes are meaningful only after a layout pass, so the new window size is processed
    // before they are read.
    view->resize(1000, 700);
    QCoreApplication::processEvents();
    for (QSplitter* moved : { form().splitter, form().splitter_2 }) {
        QSplitter* other = moved == form().splitter ? form().splitter_2 : form().splitter;
        const int total = moved->sizes().at(0) + moved->sizes().at(1);
        // The second part is the remainder rather than two thirds, so the sum stays exact despite
        // integer division: 601 gives 200 and 401.
        const QList<int> sizes = { total / 3, total - total / 3 };
        moved->setSizes(sizes);
        // setSizes() does not emit splitterMoved, which Qt sends for a move of the handle. It is
        // emitted by hand to act as the user's drag.
        emit moved->splitterMoved(sizes.at(0), 1);
        EXPECT_EQ(other->sizes(), moved->sizes());
    }
}

// The scheme is changed while the window is open, so the icons and frames must be replaced in
// place, in both directions.
TEST_F(PresentationViewTest, TheSchemeRestylesFramesAndIcons)
{
    addTallySet(2, 19);
    present(1);
    const QImage lightPrint = iconImage(LazyFileIconEngine::icon(QStringLiteral(":/res/Toolbar/Print.svg")));
    const QImage darkPrint = iconImage(LazyFileIconEngine::icon(QStringLiteral(":/res/Toolbar/Print Dark.svg")));
    const QImage darkNumbers
        = iconImage(LazyFileIconEngine::icon(QStringLiteral(":/res/Toolbar/Show Numbers Dark.svg")));
    // If both variants drew the same picture, the comparisons below would hold whichever icon was
    // set.
    ASSERT_NE(lightPrint, darkPrint);
    EXPECT_EQ(iconImage(form().actionPrint->icon()), lightPrint);
    EXPECT_EQ(form().frameTL->palette().color(QPalette::Window), QColor(255, 255, 255));

    ZQt::setColorScheme(ZQt::ColorScheme::Dark);
    // Lets events posted by the change of scheme reach the window before its icons and colours are
    // read.
    QCoreApplication::processEvents();
    EXPECT_EQ(iconImage(form().actionPrint->icon()), darkPrint);
    EXPECT_EQ(iconImage(form().actionShowNumbers->icon()), darkNumbers);
    for (QFrame* frame : { form().frameTL, form().frameTR, form().frameBL, form().frameBR })
        EXPECT_EQ(frame->palette().color(QPalette::Window), QColor(240, 240, 240));

    // Every action's icon, the moves and layouts too, is drawn in light ink (the red of
    // discarding excepted, which shows on both).
    for (QAction* action : view->findChildren<QAction*>()) {
        // Actions without an icon have no ink to measure, so they are skipped.
        if (action->icon().isNull())
    continue;
        const int gray = zvtest::iconInkGray(action->icon());
        EXPECT_TRUE(gray > 160 || action == form().actionDiscard) << action->objectName().toStdString() << " " << gray;
    }

    ZQt::setColorScheme(ZQt::ColorScheme::Light);
    QCoreApplication::processEvents();
    EXPECT_EQ(iconImage(form().actionPrint->icon()), lightPrint);
    EXPECT_EQ(form().frameBR->palette().color(QPalette::Window), QColor(255, 255, 255));
}

// The document changes under the window (here through the assignment view's own command):
// the panes must let go of the deleted question and show what now carries their numbers.
TEST_F(PresentationViewTest, AQuestionDeletedWhilePresented)
{
    addTallySet(4, 20);
    setIsolateValue("N-up", 4);
    present(1);
    // Kept as a pointer because the question's number changes: once question 2 is gone, this one
    // carries number 2.
    MExpQuestion* third = numbered(3);
    MScreenAssignment* assignment = window->form()->scrollAreaWidgetContents;
    assignment->selectQuestionExclusive(numbered(2));
    assignment->questionAction(MScreenAssignment::QuestionDelete)->trigger();
    ASSERT_EQ(doc().questionCount(), 3);
    // The former questions 1, 3 and 4 now fill the first three panes under the numbers 1 to 3, and
    // the fourth pane is empty.
    EXPECT_EQ(shown(), QList<MQuestion*>({ numbered(1), third, numbered(3), nullptr }));
    EXPECT_EQ(numbered(2), third);
    QImage sheet(view->size(), QImage::Format_ARGB32);
    view->render(&sheet); // the sanitizer fails any read of the freed question

    // From 1, two moves reach 3, now the last number, so Next must be disabled there even though
    // the window opened with four questions.
    form().actionNext->trigger();
    form().actionNext->trigger();
    EXPECT_EQ(view->firstNumber(), 3);
    EXPECT_FALSE(form().actionNext->isEnabled());
}

// Prints three times: cancelled, accepted, and accepted again in the dark scheme. The print dialog
// is replaced by a function that checks the printer it is given and redirects the output to a PDF
// file.
TEST_F(PresentationViewTest, PrintsWhatIsShownOnOnePageInTheRememberedOrientation)
{
    addTallySet(6, 21);
    setIsolateValue("N-up", 3);
    present(2);
    const QString pdf = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("presentation-print.pdf"));
    // A file left by an earlier run would spoil the check that cancelling prints nothing.
    QFile::remove(pdf);
    bool accept = false;
    QList<QPageLayout::Orientation> offered;
    // Records the orientation offered before switching to portrait. The switch happens even when
    // the dialog is then cancelled, so the test can tell that a cancelled choice is not
    // remembered. The accept flag is read anew at each call.
    ScopedSeam dialog(DialogSeams::printDialog,
        std::function<bool(QWidget*, QPrinter*, int)>([&](QWidget*, QPrinter* printer, int pages) {
    EXPECT_EQ(pages, 0) << "one page: no range";
    EXPECT_EQ(printer->pageLayout().pageSize().id(), QPageSize::Letter);
    EXPECT_NEAR(printer->pageLayout().margins(QPageLayout::Inch).left(), 0.675, 1e-6);
    offered << printer->pageLayout().orientation();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    printer->setPageOrientation(QPageLayout::Portrait);
    return accept;
        }));

    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    form().actionPrint->trigger();
    EXPECT_FALSE(QFile::exists(pdf)) << "cancelled";
    EXPECT_EQ(view->printOrientation(), 0);
    // A stored 0 would be read the same as a missing value through toInt(), hence the test for
    // validity.
    EXPECT_FALSE(isolateValue("DefaultPrintOrientation").isValid()) << "nothing remembered";

    accept = true;
    form().actionPrint->trigger();
    EXPECT_EQ(view->printOrientation(), 1) << "not landscape: portrait";
    EXPECT_EQ(isolateValue("DefaultPrintOrientation").toInt(), 1) << "at once, before closing";
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(pdfReadsCleanly(pdf));
    EXPECT_EQ(pdfPageInfo(pdf, "Pages"), QStringLiteral("1"));
    // PDF sizes are in points of 1/72 inch: 8.5 by 11 inches is 612 by 792, and landscape would
    // give the two numbers in the other order.
    EXPECT_TRUE(pdfPageInfo(pdf, "Page size").startsWith(QStringLiteral("612 x 792"))) << "portrait letter";
    const QString text = runPoppler(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
    // Three panes from question 2 hold 2, 3 and 4. Their neighbours 1 and 5 are checked next, to
    // show that nothing beyond the panes was printed.
    for (int n = 2; n <= 4; ++n)
        EXPECT_TRUE(holdsSum(text, numbered(n))) << n << text.toStdString();
    for (int n : { 1, 5 })
        EXPECT_FALSE(holdsSum(text, numbered(n))) << n;
    // Leaves a picture of the page next to the test program for viewing; nothing below depends on
    // it.
    runPoppler(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
    QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("presentation-print-light")) });

    // The next print starts in portrait. In the dark scheme the panes print on white and the
    // frames are grey again afterwards.
    ZQt::setColorScheme(ZQt::ColorScheme::Dark);
    QCoreApplication::processEvents();
    form().actionPrint->trigger();
    // The second entry is still landscape because the cancelled portrait was not kept; the third
    // is portrait because the accepted one was.
    EXPECT_EQ(offered,
        QList<QPageLayout::Orientation>({ QPageLayout::Landscape, QPageLayout::Landscape, QPageLayout::Portrait }));
    EXPECT_EQ(form().frameTL->palette().color(QPalette::Window), QColor(240, 240, 240));
    const QString stem = QDir(testTempDir()).filePath(QStringLiteral("presented-dark"));
    runPoppler(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
    stem });
    const QImage page(stem + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    int grey = 0;
    // Counts pixels of exactly the grey that the frames have on screen in the dark scheme.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
    grey += page.pixel(x, y) == qRgb(240, 240, 240);
    // A letter page at 30 dots per inch has 255 by 330 pixels, 84150 in total, so at most 840 may
    // have that grey. A pane printed with its screen background would go far beyond this.
    EXPECT_LT(grey, page.width() * page.height() / 100) << "pane backgrounds print white";
}

// Where the separators fall on the page: through the middle of the gap between the panes,
// whichever side limits the scale.
TEST_F(PresentationViewTest, SeparatorsRunThroughTheGaps)
{
    addTallySet(4, 23);
    // Switches off the lines in the panes, so that the pixel search below does not take one of
    // them for the separator.
    setIsolateValue("DrawLines", 0);
    struct Case
    {
        int layout;
        QPageLayout::Orientation orientation;
    };
    // Both two-pane layouts run in both orientations, to cover pages whose width and pages whose
    // height limit the scale.
    const Case cases[] = {
        { 1, QPageLayout::Landscape },
        { 1, QPageLayout::Portrait },
        { 2, QPageLayout::Landscape },
        { 2, QPageLayout::Portrait },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout << " " << c.orientation);
        setIsolateValue("N-up", c.layout);
        present(1);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        const QString pdf = QDir(testTempDir()).filePath(QStringLiteral("separators.pdf"));
        {
    // The writer lives in a block of its own because the PDF is complete only once the writer is
    // destroyed, and the file is read right after.
    QPdfWriter writer(pdf);
    // Writer and rasteriser both use 72 dots per inch, so one device unit becomes one pixel. With
    // zero margins the drawing area starts at the corner of the page, and positions compare
    // directly.
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), c.orientation, QMarginsF()));
    view->printPanes(&writer);
        }
        const QString stem = QDir(testTempDir()).filePath(QStringLiteral("separators"));
        runPoppler(QStringLiteral("pdftoppm"),
    { QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
        stem });
        const QImage page(stem + QStringLiteral(".png"));
        ASSERT_FALSE(page.isNull());
        const auto dark = [&](int x, int y) {
    const QRgb p = page.pixel(x, y);
    return qRed(p) < 128 && qGreen(p) < 128 && qBlue(p) < 128;
        };
        // The expected position is worked out from the panes' sizes on screen, so they are read
        // while the view is still open.
        const double w1 = view->pane(1)->width();
        const double h1 = view->pane(1)->height();
        const double w = c.layout == 1 ? w1 + view->pane(2)->width() : w1;
        const double h = c.layout == 2 ? h1 + view->pane(2)->height() : h1;
        const double pw = page.width();
        const double ph = page.height();
        if (c.layout == 1) {
    // The gap between the panes counts 100 units, and the tighter direction sets the scale. Panes
    // 500 wide each on a 792 wide page give 792 / 1100 = 0.72 if the width limits, and the line
    // then falls at (500 + 50) * 0.72 = 396, the middle of the page.
    const double scale = std::min(pw / (w + 100), ph / h);
    // Stays -1 if no column qualifies, which then fails the comparison with the expected position.
    int found = -1;
    for (int x = 0; x < page.width() && found < 0; ++x) {
        int run = 0;
        for (int y = 0; y < page.height(); ++y)
            run += dark(x, y);
        // A separator runs along nearly the whole page, whereas text darkens only parts of a
        // column. Nine tenths tells them apart and tolerates small breaks at the ends.
        if (run > page.height() * 9 / 10)
            found = x;
    }
    // The tolerance of a pixel and a half covers rounding to whole pixels and the thickness of the
    // line.
    EXPECT_NEAR(found, (w1 + 50) * scale, 1.5);
        } else {
    // The same search turned by a quarter: the gap is added to the height, and rows are scanned
    // instead of columns.
    const double scale = std::min(pw / w, ph / (h + 100));
    int found = -1;
    for (int y = 0; y < page.height() && found < 0; ++y) {
        int run = 0;
        for (int x = 0; x < page.width(); ++x)
            run += dark(x, y);
        if (run > page.width() * 9 / 10)
            found = y;
    }
    EXPECT_NEAR(found, (h1 + 50) * scale, 1.5);
        }
        closeView();
    }
}

// A multiple-choice net question at the zoom the view opens with is taller than the pane: the
// pane scrolls to its last choice by the keyboard and the wheel, and a move starts at the top.
TEST_F(PresentationViewTest, AQuestionTallerThanItsPaneScrollsToItsLastChoice)
{
    // The number of questions is asserted because generation may stop short, and the move at the
    // end of the test needs a second question.
    ASSERT_EQ(addMultipleChoiceSet("MNetsPolyhedraGenerator", 2, 120), 2);

    present(1);
    view->resize(1280, 720);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    EXPECT_EQ(view->pane(1)->zoom(), 275);
    auto* area = view->findChild<QScrollArea*>(QStringLiteral("questionWidgetTLScroll"));
    ASSERT_NE(area, nullptr) << "the pane sits in a scroll area";
    QScrollBar* bar = area->verticalScrollBar();
    // The pane learns the question's size as it draws it, and the area follows.
    for (int i = 0;
         i < 50 && (bar->maximum() == 0 || view->pane(1)->height() < view->pane(1)->minimumSizeHint().height()); ++i)
        QTest::qWait(20);
    // The wait above ends after 50 rounds of 20 ms, about a second, so a pane that does not grow
    // leads to failed checks here rather than to a hang.
    const QSize content = view->pane(1)->minimumSizeHint();
    EXPECT_GT(content.height(), area->viewport()->height()) << "the case the view must answer: taller than the pane";
    EXPECT_GE(view->pane(1)->height(), content.height()) << "the pane holds the whole question";
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_TRUE(saveSheet(view->grab().toImage(), QStringLiteral("presentation-tall-question-top.png")));

    // The scrolling keys go to a toolbar button, not to the scroll area, so the window itself has
    // to pass them on to the pane.
    QWidget* target = button(form().actionShowLines);
    press(target, Qt::Key_PageDown);
    EXPECT_GT(bar->value(), 0) << "Page Down scrolls";
    press(target, Qt::Key_End);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_TRUE(saveSheet(view->grab().toImage(), QStringLiteral("presentation-tall-question-end.png")));
    press(target, Qt::Key_Home);
    EXPECT_EQ(bar->value(), 0);
    // An angle of -120 is one notch of the wheel towards the user, which scrolls down. Home has
    // just put the bar back to 0, so a value above 0 can come only from this event.
    QWheelEvent wheel(QPointF(50, 50), area->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(area->viewport(), &wheel);
    EXPECT_GT(bar->value(), 0) << "the wheel scrolls";
    // One zoom step is 25 %, from 275 to 250. Down must keep that meaning although the pane could
    // also scroll.
    press(target, Qt::Key_Down);
    EXPECT_EQ(view->pane(1)->zoom(), 250) << "Down still zooms";
    press(target, Qt::Key_Right);
    EXPECT_EQ(view->firstNumber(), 2);
    EXPECT_EQ(bar->value(), 0) << "the next question starts at its top";
    closeView();
}

// The view opens at a zoom where a row of choices, or even their two-column grid, is wider
// than a small window's pane. The choices flow within the width in view: the pane is never
// wider than its widest single part (the question's line, a figure, one choice) needs, so
// that at the zoom the view opens with every choice is in view by scrolling down alone, and
// at the largest zoom the sideways scroll is no longer than that part makes it.
TEST_F(PresentationViewTest, ChoicesFlowWithinTheWidthInViewOnASmallWindow)
{
    // One column, where the page spreads a question's choices widest.
    ASSERT_TRUE(doc().setColumnCount(1));
    ASSERT_EQ(addMultipleChoiceSet("MNetsPolyhedraGenerator", 1, 120), 1);
    ASSERT_EQ(addMultipleChoiceSet("MInequalitiesOneStepGenerator", 1, 121), 1);
    // Measures a question as the page lays it out, in a drawing context of its own, and returns
    // the size that printQuestion() fills in.
    auto pageSize = [](int number) {
        MDrawContext dc;
        dc.setTwipsMapping(0, 1.0);
        MIntSize size;
        numbered(number)->printQuestion(size, dc, MIntPoint(0, 0), true, true, false);
        return size;
    };
    // Taken before the view opens and compared again at the end, to show that the width used by
    // the panes does not leak into the page's layout.
    const MIntSize pageSizes[] = { pageSize(1), pageSize(2) };
    // As questions changed since the page last laid them out: what the page kept is stale.
    for (int number : { 1, 2 }) {
        // A size of 1 by 1 is plainly wrong, so a pane relying on the kept size rather than
        // measuring the question itself would fail the checks below.
        numbered(number)->clearLayoutCache();
        numbered(number)->placement().size = MIntSize(1, 1);
    }

    present(1);
    // The view opens maximised. It is returned to a normal window so that the sizes asked for
    // below can take effect.
    view->setWindowState(Qt::WindowNoState);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    auto* area = view->findChild<QScrollArea*>(QStringLiteral("questionWidgetTLScroll"));
    ASSERT_NE(area, nullptr);
    MPresentationViewWidget* pane = view->pane(1);
    // These two count how often each branch in the loop was taken. Without them, the test could
    // pass although no case had fitted its pane or been wider than it.
    int fitting = 0;
    int widerThanPane = 0;
    // One step of the run: the question to show, the size of the window and the zoom slider's
    // step. The steps share one open window, so each starts from what the previous one left.
    struct Case
    {
        int number;
        QSize window;
        int slider;
    };
    // The zoom the view opens with, then the largest; a move right after the largest.
    const Case cases[] = { { 1, { 1024, 600 }, 7 }, { 2, { 1024, 600 }, 7 }, { 1, { 1024, 600 }, 24 },
        { 2, { 1280, 720 }, 7 }, { 1, { 1280, 720 }, 7 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "question " << c.number << ", window " << c.window.width() << "x"
                                        << c.window.height() << ", zoom " << 100 + 25 * c.slider << " %");
        QScrollBar* sideways = area->horizontalScrollBar();
        // The cases alternate between questions 1 and 2, so a single key press is enough to change
        // question. The first case finds question 1 already shown.
        if (view->firstNumber() != c.number) {
            press(button(form().actionShowLines), c.number > view->firstNumber() ? Qt::Key_Right : Qt::Key_Left);
            ASSERT_EQ(view->firstNumber(), c.number);
            // Matters most after the case at the largest zoom, where the pane has just been
            // scrolled sideways.
            EXPECT_EQ(sideways->value(), 0) << "a move starts at the left";
        }
        view->resize(c.window);
        view->zoomSlider()->setValue(c.slider);
        // The pane learns the question's size as it draws it, and the area follows.
        QSize content;
        // The content size is the hint read before the last wait. Settled therefore means that the
        // hint did not change across a wait and that the pane has grown to at least that size.
        auto settled = [&] {
            return content == pane->minimumSizeHint() && pane->width() >= content.width()
                && pane->height() >= content.height();
        };
        // Ends after 100 rounds of 10 ms, about a second; the assertion that follows reports a
        // size that has not come to rest.
        for (int i = 0; i < 100 && !settled(); ++i) {
            content = pane->minimumSizeHint();
            QTest::qWait(10);
        }
        ASSERT_TRUE(settled());
        // An empty size would meet the upper limits below without showing anything.
        ASSERT_GT(content.width(), 0);
        const int inView = area->viewport()->width();
        EXPECT_LT(inView, c.window.width()) << "the window is the size asked for";

        // The narrowest the question lays out: every choice on a line of its own.
        MExpQuestion alone(*numbered(c.number));
        // Done on a copy, so that the question in the document keeps its own answers setting and
        // width.
        alone.setAnswersRevealed(1);
        // A width of 1 leaves no room for two choices side by side, which forces one choice to a
        // line.
        alone.widthInView = 1;
        const QRect narrowest = alone.renderToImage(pane->zoom(), false);
        // QRect::right() is the last pixel inside, so adding 1 gives the extent from x = 0. The
        // second term is a margin that grows with the zoom, and the 14 makes the division by 15
        // round up: at 275 % it is (137 + 14) / 15 = 10, at 700 % (350 + 14) / 15 = 24.
        const int widestPart = narrowest.right() + 1 + (2 * 25 * pane->zoom() / 100 + 14) / 15;
        // The pane may be as wide as the viewport, or as its widest part if that is wider; 2
        // pixels are allowed for rounding.
        EXPECT_LE(content.width(), std::max(inView, widestPart) + 2) << "choices are cut on the right";
        if (widestPart <= inView) {
            ++fitting;
            EXPECT_EQ(sideways->maximum(), 0) << "every part fits the pane";
        }
        // The pictures show the choices: the end of the question.
        press(button(form().actionShowLines), Qt::Key_End);
        EXPECT_TRUE(saveSheet(view->grab().toImage(),
            QStringLiteral("presentation-choices-q%1-%2x%3-%4.png")
                .arg(c.number)
                .arg(c.window.width())
                .arg(c.window.height())
                .arg(pane->zoom())));

        // What is still wider than the pane is reached by Shift and the wheel.
        if (sideways->maximum() > 0) {
            ++widerThanPane;
            const int down = area->verticalScrollBar()->value();
            // The wheel's turn is vertical, (0, -120), with Shift held. The sideways bar has to
            // move while the vertical one stays where End left it.
            QWheelEvent wheel(QPointF(50, 50), area->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                QPoint(0, -120), Qt::NoButton, Qt::ShiftModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(area->viewport(), &wheel);
            EXPECT_GT(sideways->value(), 0) << "Shift and the wheel scroll sideways";
            EXPECT_EQ(area->verticalScrollBar()->value(), down);
        }
    }
    EXPECT_GT(fitting, 0) << "at the zoom the view opens with, the questions fit the small window";
    EXPECT_GT(widerThanPane, 0) << "the net at the largest zoom is wider than the small window";
    // The page, laying the questions out while the view is open (new questions added from it),
    // measures them at its own width.
    EXPECT_EQ(pageSize(1), pageSizes[0]);
    EXPECT_EQ(pageSize(2), pageSizes[1]);
    closeView();
}

// Saves four pictures, one and four panes in both schemes, with the answers shown. The checks
// cover opening the window and saving; how it looks is left to whoever views the pictures.
TEST_F(PresentationViewTest, ScreenshotsOneAndFourPanesLightAndDark)
{
    MGenerator* set = addTallySet(6, 22);
    set->setAnswersRevealed(1);
    for (int layout : { 0, 4 })
        for (bool dark : { false, true }) {
            ZQt::setColorScheme(dark ? ZQt::ColorScheme::Dark : ZQt::ColorScheme::Light);
            QCoreApplication::processEvents();
            setIsolateValue("N-up", layout);
            // Auto-hide is stored off because it would otherwise win over the stored answers
            // switch, and the pictures would lack the answers.
            setIsolateValue("AutoHideAnswer", 0);
            setIsolateValue("PrintAnswer", 1);
            // Step 8 is 300 % for the single pane; step 3 is 175 %, so that a question has a
            // better chance of fitting a quarter of the window.
            setIsolateValue("Size", layout == 0 ? 8 : 3);
            present(2);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
            EXPECT_TRUE(saveSheet(view->grab().toImage(),
                QStringLiteral("presentation-%1-%2.png")
                    .arg(layout == 0 ? QStringLiteral("one") : QStringLiteral("four"),
                        dark ? QStringLiteral("dark") : QStringLiteral("light"))));
            // Closing writes the settings back, which is why each pass stores its own values again
            // before it opens the next window.
            closeView();
        }
}

} // namespace presentation_view_test
