/*
 * Checks, by the pixels it paints, a widget that shows one question of the global document. The
 * fixture builds a main window over a fresh document, so questions are deleted, regenerated and
 * undone through the window's own actions while the widget under test stands outside it. Pictures
 * taken before and after a change are compared by where their ink lies, by colour or pixel by
 * pixel. The last test fills the document straight from the topic catalogue.
 */
#include "app/catalogue/TopicCatalogue.h"
#include "app/state/ColorSchemePalette.h"
#include "app/views/MScreenAssignment.h"
#include "app/widgets/MLightBackgroundFrame.h"
#include "present/MPresentationViewWidget.h"
#include "app/window/MainWindow.h"
#include "app/window/MainWindowForm.h"
#include "core/drawing/TextMeasure.h"
#include "core/model/RuntimeClassRegistry.h"
#include "core/util/RandomHelpers.h"
#include "core/util/MGlobalObject.h"
#include "core/util/ZQtColorScheme.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/MReadOnlyGenerator.h"
#include "document/MTopicIndex.h"
#include "document/assignment/MDocument.h"
#include "tests/app/window/WindowTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtGui/QAction>
#include <QtGui/QPageSize>
#include <QtTest/QTest>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QListWidget>
#include <gtest/gtest.h>

using namespace zvtest;

namespace {

// Looks the question up anew at each call. Commands free and renumber questions, so a pointer from
// before a command must not be used after it.
MExpQuestion* q(int number) { return doc().findQuestionByNumber(number); }

// The widget's picture on white, and where its ink lies.
struct Shot
{
    QImage image;
    QRect ink;
    int blue = 0; // pixels of the work lines' colour
};

Shot shoot(MPresentationViewWidget& widget)
{
    Shot shot;
    shot.image = QImage(widget.size(), QImage::Format_ARGB32);
    shot.image.fill(Qt::white);
    // Without DrawWindowBackground the white fill stays as the background, so whatever is not
    // white counts as ink.
    widget.render(&shot.image, QPoint(), QRegion(), QWidget::DrawChildren);
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    imageInkMargins(shot.image, top, bottom, left, right, qRgb(255, 255, 255));
    // The four values are blank margins: in a picture 600 wide, left 20 and right 380 leave ink
    // 200 wide.
    shot.ink = QRect(left, top, shot.image.width() - left - right, shot.image.height() - top - bottom);
    for (int y = 0; y < shot.image.height(); ++y)
        for (int x = 0; x < shot.image.width(); ++x) {
            const QRgb p = shot.image.pixel(x, y);
            // Adds one where blue exceeds both red and green by more than 40: (150, 150, 255)
            // counts, while black text and its grey edges, with equal channels, do not.
            shot.blue += qBlue(p) > qRed(p) + 40 && qBlue(p) > qGreen(p) + 40;
        }
    return shot;
}

class PresentationViewWidgetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The state is reset and the page size set before the window exists, so its form is built
        // on the finished starting document.
        freshWindowState();
        doc().setPageSizeCode(QPageSize::Letter);
        doc().markChanged(false);
        window = std::make_unique<MainWindow>();
    }
    void TearDown() override
    {
        // The window goes first, while the state it was built on is still there.
        window.reset();
        endWindowState();
    }
    MScreenAssignment* view() const { return window->form()->scrollAreaWidgetContents; }
    QAction* command(MScreenAssignment::QuestionAction which) const { return view()->questionAction(which); }

    std::unique_ptr<MainWindow> window;
};

// The document frees the shown question; the widget must notice without touching it (the
// address sanitizer fails the test on any read of the freed question).
TEST_F(PresentationViewWidgetTest, ADeletedQuestionLeavesTheWidgetEmpty)
{
    addTallySet(4, 5);
    MPresentationViewWidget widget;
    widget.resize(600, 400);
    widget.setQuestion(q(2));
    EXPECT_FALSE(shoot(widget).ink.isEmpty());

    // The command takes no argument; the selection tells it which question to delete.
    view()->selectQuestionExclusive(q(2));
    command(MScreenAssignment::QuestionDelete)->trigger();
    // A lookup by number alone would find the former question 3 here, so null proves that the
    // widget does not settle for whatever question now has its number.
    EXPECT_EQ(widget.question(), nullptr) << "question 3, now numbered 2, was there before";
    EXPECT_TRUE(shoot(widget).ink.isEmpty());

    // The whole set goes: no question carries the number any more.
    widget.setQuestion(q(1));
    window->form()->currentGenerators->setCurrentRow(0);
    window->setAction(MainWindow::SetDelete)->trigger();
    EXPECT_EQ(widget.question(), nullptr);
    EXPECT_TRUE(shoot(widget).ink.isEmpty());
}

TEST_F(PresentationViewWidgetTest, ARegeneratedQuestionIsFollowed)
{
    addTallySet(4, 6);
    MPresentationViewWidget widget;
    widget.resize(600, 400);
    widget.setQuestion(q(3));
    // Taken before the command, because the old question cannot be asked afterwards.
    const MQuestion::Signature oldSignature = q(3)->signature();

    view()->selectQuestionExclusive(q(3));
    command(MScreenAssignment::QuestionRegenerate)->trigger();
    MQuestion* shown = widget.question();
    ASSERT_NE(shown, nullptr);
    // Unlike a deletion, a regeneration leaves a successor under the same number, and the widget
    // must move on to it.
    EXPECT_EQ(shown, q(3)) << "the new question 3";
    EXPECT_NE(shown->signature(), oldSignature);
    EXPECT_FALSE(shoot(widget).ink.isEmpty());

    // Regenerating the whole set, then undoing it, replaces every question again.
    window->form()->currentGenerators->setCurrentRow(0);
    window->setAction(MainWindow::SetRegenerate)->trigger();
    EXPECT_EQ(widget.question(), q(3));
    window->form()->action(QStringLiteral("actionUndo"))->trigger();
    EXPECT_EQ(widget.question(), q(3)) << "found again when painted or asked, even without a notice";
    EXPECT_FALSE(shoot(widget).ink.isEmpty());
}

TEST_F(PresentationViewWidgetTest, AnswersDirectionsLinesAndZoom)
{
    addTallySet(2, 7);
    MPresentationViewWidget widget;
    widget.resize(900, 700);
    widget.setQuestion(q(1));
    // The pictures down to the zoom change share this scale, and each option is switched off again
    // before the next, so every difference from the plain picture has one cause.
    widget.setZoom(200);

    const Shot plain = shoot(widget);
    widget.showAnswers(true);
    const Shot answered = shoot(widget);
    EXPECT_EQ(answered.ink.top(), plain.ink.top()) << "the answer's room is kept either way";
    // Guards the check above, which a widget that ignored the call would also pass.
    EXPECT_NE(answered.image, plain.image);
    widget.showAnswers(false);

    widget.setDirections(CString("Find each sum."));
    const Shot directed = shoot(widget);
    EXPECT_EQ(directed.ink.top(), plain.ink.top()) << "the directions start at the top";
    EXPECT_GT(directed.ink.height(), plain.ink.height());
    widget.setDirections(CString());

    EXPECT_EQ(plain.blue, 0);
    widget.showLines(true);
    const Shot lined = shoot(widget);
    // One unbroken line across the 900 pixel widget already gives 900 blue pixels.
    EXPECT_GE(lined.blue, widget.width()) << "full-width lines below the question";
    widget.showLines(false);

    widget.setZoom(100);
    const Shot half = shoot(widget);
    // The tolerance accepts ratios from 1.75 to 2.25: if the ink is 150 wide at 100 %, it may be
    // 263 to 337 wide at 200 %.
    EXPECT_NEAR(double(plain.ink.width()) / half.ink.width(), 2.0, 0.25);
}

TEST_F(PresentationViewWidgetTest, ScreenshotsLightAndDark)
{
    addTallySet(3, 8);
    doc().setAnswerFormat(8);
    doc().markChanged(true);
    for (bool dark : { false, true }) {
        ZQt::setColorScheme(dark ? ZQt::ColorScheme::Dark : ZQt::ColorScheme::Light);
        QCoreApplication::processEvents();
        // The frame owns the layout and the widget, so each round builds them new under its own
        // scheme and drops them at its end.
        MLightBackgroundFrame frame(nullptr, 1);
        auto* layout = new QVBoxLayout(&frame);
        auto* widget = new MPresentationViewWidget(&frame);
        layout->addWidget(widget);
        frame.resize(900, 600);
        widget->setQuestion(q(2));
        widget->setDirections(CString("Find each sum. Choose the right answer."));
        widget->setZoom(180);
        widget->showAnswers(true);
        widget->showLines(true);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        EXPECT_TRUE(saveSheet(frame.grab().toImage(),
            dark ? QStringLiteral("presentation-question-dark.png") : QStringLiteral("presentation-question-light.png")));
    }
    // The scheme belongs to the whole application, so later tests need the light one back.
    ZQt::setColorScheme(ZQt::ColorScheme::Light);
    QCoreApplication::processEvents();
}

// Where the answer sits below the question's laid-out height (a mixed number with its unit),
// the work lines still start below it: no line crosses anything the question draws.
TEST_F(PresentationViewWidgetTest, WorkLinesStayOffEveryTopicsShownAnswer)
{
    MPresentationViewWidget widget;
    widget.resize(600, 400);
    widget.showAnswers(true);
    for (const auto& group : TopicCatalogue::topicIndex()) {
        for (const auto& entry : group->entries()) {
            const CRuntimeClass* topicClass = findRuntimeClass(entry->className);
            auto* set = topicClass ? dynamic_cast<MGenerator*>(topicClass->CreateObject()) : nullptr;
            if (!set || dynamic_cast<MReadOnlyGenerator*>(set)) {
                delete set;
                continue;
            }
            SCOPED_TRACE(entry->className.ToQString().toStdString());
            // Emptying the document for each topic makes its first question number 1, which the
            // lookup below relies on.
            doc().reset();
            // The fixed seed gives a topic the same question on every run.
            zvSrand(11);
            set->setAnswersRevealed(1);
            // A try may yield no question or one that the set refuses, so the loop stops at the
            // first accepted one or after 50 tries.
            for (int guard = 0; set->questionCount() < 1 && guard < 50; ++guard) {
                MExpQuestion* made = set->generateQuestion();
                // A refused question still belongs to the caller; an accepted one stays with the
                // set.
                if (made && !set->acceptQuestion(made))
                    delete made;
            }
            doc().questionSets.AddTail(set);
            doc().renumber();
            doc().markChanged(true);
            // A topic without an accepted question has nothing to show and is passed over, not
            // failed.
            if (set->questionCount() == 0)
                continue;
            widget.setQuestion(q(1));
            // The previous topic left the lines on.
            widget.showLines(false);
            const Shot plainShot = shoot(widget);
            const QImage& plain = plainShot.image;
            const QRect ink = plainShot.ink;
            widget.showLines(true);
            QImage lined(widget.size(), QImage::Format_ARGB32);
            lined.fill(Qt::white);
            widget.render(&lined, QPoint(), QRegion(), QWidget::DrawChildren);
            int crossed = 0;
            // Only the ink rectangle of the picture without lines is compared, answer included;
            // below it the lines may change pixels freely. QRect's bottom and right are inclusive,
            // hence the <= in both loops.
            for (int y = ink.top(); y <= ink.bottom(); ++y) {
                // Both pictures are Format_ARGB32, so a scan line can be read as one QRgb per
                // pixel.
                const auto* before = reinterpret_cast<const QRgb*>(plain.constScanLine(y));
                const auto* after = reinterpret_cast<const QRgb*>(lined.constScanLine(y));
                for (int x = ink.left(); x <= ink.right(); ++x)
                    crossed += before[x] != after[x];
            }
            EXPECT_EQ(crossed, 0) << "work-line pixels inside the question's ink " << ink.top() << "-" << ink.bottom();
        }
    }
}

} // namespace
