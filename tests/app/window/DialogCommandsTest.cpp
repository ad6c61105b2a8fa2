/*
 * Drives the main window's heading, scale, page setup and graph commands, and the double clicks on
 * the page that open dialogs. Where a dialog would block, a seam in DialogSeams takes its place:
 * it receives the real dialog or printer, fills it in and returns the outcome, so it must be
 * installed before the action is triggered. The tests then look at the shared document, comparing
 * its exported bytes and the window's undo count with values taken beforehand. Widgets and actions
 * are looked up by object name, so renaming one breaks the tests that use it.
 */
#include "app/dialogs/MChangeDirectionsDlg.h"
#include "app/dialogs/MHeadingOptions.h"
#include "app/dialogs/MQueryNumQuestionsDlg.h"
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
#include <QtGui/QAction>
#include <QtGui/QPageLayout>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPlainTextEdit>
#include <gtest/gtest.h>

using namespace zvtest;

namespace {

using ExecSeam = std::function<int(QDialog*)>;
using PageSetupSeam = std::function<bool(QWidget*, QPrinter*)>;

// The real main window, shown, over an assignment of two tally sets.
class DialogCommandsTest : public testing::Test
{
protected:
    // The document is shared by the whole program, so its page is set to known values before the
    // window is built on it: Letter, upright, with margins of 1440 twips, one inch each. Tests
    // that need questions add their own sets.
    void SetUp() override
    {
        freshWindowState();
        doc().setPageSizeCode(QPageSize::Letter);
        doc().setOrientation(0);
        doc().setDesiredMargins(MIntRect(1440, 1440, 1440, 1440));
        // Comes after the page settings, so that a test finding the document modified knows its
        // own command did it.
        doc().markChanged(false);
        window = std::make_unique<MainWindow>();
        window->resize(1200, 900);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        // The window goes first, while the document and the state it works on are still there.
        window.reset();
        endWindowState();
    }
    static MDocument& doc() { return theGlobalObject.document(); }
    QAction* action(const char* name) const { return window->form()->action(QLatin1String(name)); }
    MScreenAssignment* view() const { return window->form()->scrollAreaWidgetContents; }
    static QByteArray bytes() { return doc().exportBytes(); }

    // A view point on page 1 where the hit test holds.
    template <class Hit> QPoint findOnFirstPage(Hit hit)
    {
        // Page coordinates are twips with y falling below zero down the page. The scan covers the
        // upper half, row by row from the top left, in steps of 60 down and 120 across. A Letter
        // page is 12240 by 15840 twips, so y runs from -100 to just above -7920. The first hit is
        // returned, and a target smaller than a step could be missed.
        const MIntSize page = doc().pageSizeTwips();
        for (int y = -100; y > -page.cy / 2; y -= 60)
            for (int x = 100; x < page.cx; x += 120)
                if (hit(MIntPoint(x, y)))
                    return view()->pageToViewPoint(1, MIntPoint(x, y));
        // The test goes on after this failure with the point (0, 0), so clicks that follow may
        // land anywhere.
        ADD_FAILURE() << "nothing found on page 1";
        return {};
    }

    std::unique_ptr<MainWindow> window;
};

TEST_F(DialogCommandsTest, HeadingCommandRoundTripsAndUndoes)
{
    addTallySet(4, 7);
    const QByteArray before = bytes();
    const int steps = window->undoCount();
    ASSERT_TRUE(action("actionModifyHeading")->isEnabled());

    // Cancelled: nothing changes.
    {
        // Text is typed before cancelling, so the check is that the command drops it, not merely
        // that an untouched dialog changes nothing.
        ScopedSeam<ExecSeam> cancel(DialogSeams::exec, [](QDialog* shown) {
            shown->findChild<QLineEdit*>(QStringLiteral("title2"))->setText(QStringLiteral("Typed"));
            return 0;
        });
        action("actionModifyHeading")->trigger();
    }
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(window->undoCount(), steps);

    // The field names cross over: title1 feeds the heading's subtitle and title2 its title, as the
    // expectations below show.
    ScopedSeam<ExecSeam> edit(DialogSeams::exec, [](QDialog* shown) {
        EXPECT_NE(qobject_cast<MHeadingOptions*>(shown), nullptr);
        shown->findChild<QLineEdit*>(QStringLiteral("title1"))->setText(QStringLiteral("Geometry"));
        shown->findChild<QLineEdit*>(QStringLiteral("title2"))->setText(QStringLiteral("Angles Quiz"));
        shown->findChild<QLineEdit*>(QStringLiteral("periodLabel"))->setText(QStringLiteral("Block"));
        shown->findChild<QAbstractButton*>(QStringLiteral("showPeriod"))->setChecked(true);
        return 1;
    });
    action("actionModifyHeading")->trigger();
    EXPECT_EQ(doc().heading().subtitle, CString("Geometry"));
    EXPECT_EQ(doc().heading().title, CString("Angles Quiz"));
    EXPECT_EQ(doc().heading().periodLabel, CString("Block"));
    EXPECT_TRUE(doc().heading().includePeriod);
    EXPECT_TRUE(doc().isModified());
    EXPECT_EQ(window->undoCount(), steps + 1);
    // Kept for the redo, which must bring back exactly this state.
    const QByteArray after = bytes();

    // The dialog opened again shows what was stored.
    MHeadingOptions reopened(&doc(), nullptr);
    // A heading that goes through the dialog's fields and comes back equal shows that no setting
    // is lost on the way.
    EXPECT_EQ(reopened.heading(), doc().heading());

    action("actionUndo")->trigger();
    EXPECT_EQ(bytes(), before);
    action("actionRedo")->trigger();
    EXPECT_EQ(bytes(), after);
}

TEST_F(DialogCommandsTest, ScaleReachesTheExactCountAndUndoes)
{
    addTallySet(6, 21);
    addTallySet(4, 22);
    ASSERT_TRUE(action("actionScale")->isEnabled());
    // One pass grows the assignment and the other shrinks it. The sets hold 6 + 4 = 10 questions,
    // so the first pass goes from 10 to 17; its redo leaves 17 in place, and the second goes from
    // 17 down to 3.
    for (int wanted : { 17, 3 }) {
        const QByteArray before = bytes();
        const int counted = doc().questionCount();
        // The seam lives for one pass of the loop, and wanted is captured by value, so each pass
        // answers with its own number.
        ScopedSeam<ExecSeam> answer(DialogSeams::exec, [wanted](QDialog* shown) {
            auto* dialog = qobject_cast<MQueryNumQuestionsDlg*>(shown);
            EXPECT_NE(dialog, nullptr);
            auto* field = shown->findChild<QLineEdit*>(QStringLiteral("numQuestions"));
            EXPECT_EQ(field->text().toInt(), theGlobalObject.document().questionCount()) << "opens on the current count";
            field->setText(QString::number(wanted));
            return 1;
        });
        action("actionScale")->trigger();
        EXPECT_EQ(doc().questionCount(), wanted);
        // Looking up every number from 1 to wanted, together with the exact count above, rules out
        // gaps and repeated numbers.
        for (int n = 1; n <= wanted; ++n)
            EXPECT_NE(doc().findQuestionByNumber(n), nullptr) << "renumbered without gaps: " << n;
        action("actionUndo")->trigger();
        EXPECT_EQ(doc().questionCount(), counted);
        EXPECT_EQ(bytes(), before);
        // Needed for more than the check: the next pass starts from this count.
        action("actionRedo")->trigger();
        EXPECT_EQ(doc().questionCount(), wanted);
    }
}

TEST_F(DialogCommandsTest, ScaleIsOffWithoutQuestions)
{
    // Nothing has been added, so the actions are brought up to date by hand. Scaling needs
    // questions; the heading and the page exist without them.
    window->updateActions();
    EXPECT_FALSE(action("actionScale")->isEnabled());
    EXPECT_TRUE(action("actionModifyHeading")->isEnabled());
    EXPECT_TRUE(action("actionPageSetup")->isEnabled());
}

TEST_F(DialogCommandsTest, DoubleClicksOpenTheHeadingAndDirectionsDialogs)
{
    addTallySet(3, 41);
    addTallySet(3, 42); // same directions: shares the first block
    // Lets the window handle its pending events before the page is searched for places to click.
    QCoreApplication::processEvents();
    MGenerator* first = doc().questionSetAt(0);
    MGenerator* second = doc().questionSetAt(1);
    // A copy, not a reference: it is compared after the directions have been changed and undone.
    const CString oldDirections = first->effectiveDirections();
    ASSERT_EQ(second->effectiveDirections(), oldDirections);

    QStringList shown;
    // One seam answers for all three kinds of dialog. It notes the object name first, so a
    // cancelled dialog is recorded too, and the list gives the order in which they opened.
    ScopedSeam<ExecSeam> answer(DialogSeams::exec, [&shown](QDialog* dialog) {
        shown << dialog->objectName();
        if (dialog->objectName() == QStringLiteral("MCustomQuestionOptions"))
            return 0; // the teacher looks and cancels
        if (auto* heading = qobject_cast<MHeadingOptions*>(dialog))
            heading->findChild<QLineEdit*>(QStringLiteral("title2"))->setText(QStringLiteral("Clicked Title"));
        if (auto* directions = qobject_cast<MChangeDirectionsDlg*>(dialog)) {
            directions->findChild<QPlainTextEdit*>(QStringLiteral("plainTextEdit"))->setPlainText(QStringLiteral("Add."));
            // Runs the dialog's own acceptance before the seam reports success.
            directions->accept();
        }
        return 1;
    });
    const int steps = window->undoCount();
    const QPoint onHeading = findOnFirstPage([](const MIntPoint& p) {
        MIntRect rect;
        return doc().hitTestHeading(1, p, rect);
    });
    secondClickOfDoubleClick(view(), onHeading);
    EXPECT_EQ(doc().heading().title, CString("Clicked Title"));

    // Searched for only now, because the new title may have moved what stands below it.
    const QPoint onDirections = findOnFirstPage([](const MIntPoint& p) {
        MIntRect rect;
        MGenerator* set = nullptr;
        return doc().hitTestDirections(1, p, rect, set);
    });
    secondClickOfDoubleClick(view(), onDirections);
    EXPECT_EQ(shown, (QStringList { QStringLiteral("MHeadingOptions"), QStringLiteral("MChangeDirectionsDlg") }));
    EXPECT_EQ(first->effectiveDirections(), CString("Add."));
    EXPECT_EQ(second->effectiveDirections(), CString("Add.")) << "the run that shared the text follows, unasked";
    // One step for the heading and one for the directions, although the directions changed in two
    // sets.
    EXPECT_EQ(window->undoCount(), steps + 2);

    // On a question the first press selects it and the double click runs Edit, which opens
    // a plain-text question in the custom question editor; cancelled, nothing changes. The
    // test's double click brings no press of its own, so the first click is sent apart.
    const QPoint onQuestion = findOnFirstPage([](const MIntPoint& p) {
        MIntRect rect;
        MExpQuestion* question = nullptr;
        // A hit without a question does not count, since the click below has to select one.
        return doc().hitTestQuestion(1, p, rect, question) && question;
    });
    // Drops the two earlier names, so the list can be compared with the custom editor alone.
    shown.clear();
    QTest::mouseClick(view(), Qt::LeftButton, {}, onQuestion);
    ASSERT_EQ(view()->selectedQuestions().size(), 1);
    secondClickOfDoubleClick(view(), onQuestion);
    EXPECT_EQ(view()->selectedQuestions().size(), 1);
    EXPECT_EQ(shown, QStringList { QStringLiteral("MCustomQuestionOptions") });
    EXPECT_EQ(window->undoCount(), steps + 2);

    // Takes back the directions, the last step, and leaves the heading's. The set is fetched from
    // the document again instead of through first, which may not outlive an undo.
    action("actionUndo")->trigger();
    EXPECT_EQ(doc().questionSetAt(0)->effectiveDirections(), oldDirections);
    EXPECT_EQ(doc().heading().title, CString("Clicked Title"));
}

// What the page setup seam saw and what it chooses.
struct PageChoice
{
    QPageSize size;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsInches;
};

// The choice is copied into the function because callers pass a temporary that is gone before the
// command runs. What seen points to is not copied and has to outlive the seam. The layout is read
// before it is replaced, so seen gets what the command put into the printer.
PageSetupSeam choosePage(const PageChoice& choice, QPageLayout* seen = nullptr)
{
    return [choice, seen](QWidget*, QPrinter* printer) {
        if (seen)
            *seen = printer->pageLayout();
        printer->setPageLayout(QPageLayout(choice.size, choice.orientation, choice.marginsInches, QPageLayout::Inch));
        return true;
    };
}

TEST_F(DialogCommandsTest, PageSetupStoresPaperOrientationAndMargins)
{
    // The first fields are what the teacher picks; id, orientationValue and twips are what the
    // document must hold afterwards.
    struct Case
    {
        const char* name;
        QPageSize size;
        QPageLayout::Orientation orientation;
        QMarginsF margins;
        // The number of the QPageSize id: 7 for A4 and 0 for Letter.
        int id;
        int orientationValue;
        // Inches times 1440, in the order left, top, right, bottom. For A4, 0.75 gives 1080 and
        // 0.25 gives 360. For 2 cm, 0.787402 gives 1133.86, which must be rounded to 1134 and not
        // cut off.
        MIntRect twips;
    } cases[] = {
        { "A4 landscape", QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0.75, 1, 0.5, 0.25), 7, 1,
            MIntRect(1080, 1440, 720, 360) },
        { "2 cm margins", QPageSize(QPageSize::Letter), QPageLayout::Portrait,
            QMarginsF(0.787402, 0.787402, 0.787402, 0.787402), 0, 0, MIntRect(1134, 1134, 1134, 1134) },
        { "custom landscape that is Letter turned", QPageSize(QSizeF(11, 8.5), QPageSize::Inch), QPageLayout::Landscape,
            QMarginsF(1, 1, 1, 1), 0, 1, MIntRect(1440, 1440, 1440, 1440) },
    };
    // The cases run on one document without a reset, so each starts from the paper the one before
    // left. The last asks for a sheet of 11 by 8.5 inches and must come back as Letter with
    // orientation 1, not as custom paper.
    for (const Case& c : cases) {
        ScopedSeam<PageSetupSeam> seam(DialogSeams::pageSetupDialog, choosePage({ c.size, c.orientation, c.margins }));
        action("actionPageSetup")->trigger();
        EXPECT_EQ(doc().pageSizeId(), c.id) << c.name;
        EXPECT_EQ(doc().orientation(), c.orientationValue) << c.name;
        EXPECT_EQ(doc().desiredMargins(), c.twips) << c.name;
    }
}

TEST_F(DialogCommandsTest, PageSetupCancelledOrUnchanged)
{
    const int steps = window->undoCount();
    {
        // The printer is changed and the dialog then refused, so the document must go by the
        // returned value and not by what the printer holds.
        ScopedSeam<PageSetupSeam> cancel(DialogSeams::pageSetupDialog, [](QWidget*, QPrinter* printer) {
            printer->setPageSize(QPageSize(QPageSize::A5));
            return false;
        });
        action("actionPageSetup")->trigger();
    }
    EXPECT_FALSE(doc().isModified());
    EXPECT_EQ(doc().pageSizeId(), int(QPageSize::Letter));

    // Accepted as it came: the document's settings went in, and nothing changed.
    QPageLayout seen;
    ScopedSeam<PageSetupSeam> accept(DialogSeams::pageSetupDialog, [&seen](QWidget*, QPrinter* printer) {
        seen = printer->pageLayout();
        return true;
    });
    action("actionPageSetup")->trigger();
    // The printer arrives with the document's own paper and margins: 1440 twips are read as 1
    // inch.
    EXPECT_EQ(seen.pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(seen.margins(QPageLayout::Inch), QMarginsF(1, 1, 1, 1));
    EXPECT_FALSE(doc().isModified());
    EXPECT_EQ(window->undoCount(), steps);
    // The margins went to inches and back; they must return to the same twips, or opening the
    // dialog would count as a change.
    EXPECT_EQ(doc().desiredMargins(), MIntRect(1440, 1440, 1440, 1440));
}

TEST_F(DialogCommandsTest, CustomPaperSurvivesTheDialogAndTheHistory)
{
    addTallySet(5, 51);
    const QSizeF custom(150, 250); // millimetres, no standard paper
    ScopedSeam<PageSetupSeam> choose(DialogSeams::pageSetupDialog,
        choosePage({ QPageSize(custom, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF(0.5, 0.5, 0.5, 0.5) }));
    action("actionPageSetup")->trigger();
    ASSERT_EQ(doc().pageSizeId(), int(QPageSize::Custom));
    // The document's own size is held to a hundredth of a millimetre, while the size read from the
    // printer further down may differ by half a millimetre.
    EXPECT_NEAR(doc().pageSizeMm().width(), 150, 0.01);
    EXPECT_NEAR(doc().pageSizeMm().height(), 250, 0.01);
    EXPECT_GT(doc().pageSizeTwips().cx, 0) << "the pages have a size to lay out on";
    const QByteArray withCustom = bytes();

    // Opened again, the dialog starts from the custom paper, and accepting keeps it.
    QPageLayout seen;
    {
        ScopedSeam<PageSetupSeam> look(DialogSeams::pageSetupDialog, [&seen](QWidget*, QPrinter* printer) {
            seen = printer->pageLayout();
            return true;
        });
        action("actionPageSetup")->trigger();
    }
    EXPECT_NEAR(seen.pageSize().size(QPageSize::Millimeter).width(), 150, 0.5);
    EXPECT_NEAR(seen.pageSize().size(QPageSize::Millimeter).height(), 250, 0.5);
    EXPECT_EQ(doc().pageSizeId(), int(QPageSize::Custom));
    // Despite that looser reading, accepting the dialog untouched must leave the stored bytes
    // exactly as they were.
    EXPECT_EQ(bytes(), withCustom);

    // Undo to before the change (accepting it untouched took no step) and redo: the stored
    // form brings the custom paper back.
    action("actionUndo")->trigger();
    EXPECT_EQ(doc().pageSizeId(), int(QPageSize::Letter));
    action("actionRedo")->trigger();
    EXPECT_EQ(doc().pageSizeId(), int(QPageSize::Custom));
    EXPECT_NEAR(doc().pageSizeMm().width(), 150, 0.01);
    EXPECT_EQ(bytes(), withCustom);

    // A saved file keeps it too.
    MDocument reread;
    // A second document with no link to the window shows that the bytes alone carry the custom
    // size.
    ASSERT_TRUE(reread.loadFromBytes(withCustom));
    EXPECT_EQ(reread.pageSizeId(), int(QPageSize::Custom));
    EXPECT_NEAR(reread.pageSizeMm().height(), 250, 0.01);
}

} // namespace

TEST_F(DialogCommandsTest, GraphCommandOpensANewFreeStandingWindowEachTime)
{
    // The graphing window lives in the custom layer, which every full program links.
    QAction* graph = action("actionGraphAndGraphPaper");
    ASSERT_TRUE(graph->isEnabled());
    // Triggered twice in a row, which works because the command returns at once instead of waiting
    // for its window to close. The second call must open another window, not raise the first.
    graph->trigger();
    graph->trigger();
    // The windows are children of the main window, which is how they are found, and yet windows of
    // their own, as isWindow confirms.
    const QList<QMainWindow*> opened = window->findChildren<QMainWindow*>(QStringLiteral("MGraphDialog"));
    ASSERT_EQ(opened.size(), 2);
    for (QMainWindow* w : opened) {
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->isWindow());
        EXPECT_FALSE(w->isModal());
        EXPECT_TRUE(w->testAttribute(Qt::WA_DeleteOnClose));
    }
    // The main window stays usable while they are open.
    EXPECT_TRUE(window->isEnabled());
    // With WA_DeleteOnClose, closing only schedules the deletion.
    opened.first()->close();
    // No event loop runs here, so the scheduled deletion is delivered by hand. The first pointer
    // in opened dangles from then on, and the remaining windows are therefore looked up anew.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->findChildren<QMainWindow*>(QStringLiteral("MGraphDialog")).size(), 1);
}
