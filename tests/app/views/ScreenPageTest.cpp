#include "app/state/ColorSchemePalette.h"
#include "app/views/MScreenAssignment.h"
#include "app/views/MScreenPage.h"
#include "app/window/MainWindow.h"
#include "app/window/MainWindowForm.h"
#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/assignment/MDocument.h"
#include "document/assignment/MHeading.h"
#include "tests/app/options/TallyTopic.h"
#include "tests/app/window/WindowTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtGui/QPageSize>
#include <QtTest/QTest>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <gtest/gtest.h>
#include <vector>

using namespace zvtest;

namespace {

class ScreenPageTest : public testing::Test
{
protected:
    void SetUp() override
    {
        freshWindowState();
        setPaper(QPageSize::Letter, 0);
    }
    void TearDown() override
    {
        ZQt::setColorScheme(ZQt::ColorScheme::Light);
        QCoreApplication::processEvents();
        endWindowState();
    }
    static MDocument& doc() { return theGlobalObject.document(); }
    static void setPaper(int id, int orientation)
    {
        doc().setPageSizeCode(id);
        doc().setOrientation(orientation);
        // No heading, so that nothing but the holes stands near the paper's edges.
        doc().setHeading(MHeading());
        doc().markChanged(false);
    }
};

bool isPaper(QRgb p) { return qRed(p) >= 235 && qGreen(p) >= 235 && qBlue(p) >= 235; }

// Runs of non-paper pixels along a line of the page's picture: the holes the line crosses.
int holesAlong(const QImage& image, bool vertical, int at)
{
    int runs = 0;
    bool inside = false;
    const int length = vertical ? image.height() : image.width();
    for (int i = 14; i < length - 14; ++i) {
        const QRgb p = vertical ? image.pixel(at, i) : image.pixel(i, at);
        const bool hole = qAlpha(p) == 255 && !isPaper(p);
        if (hole && !inside)
            ++runs;
        inside = hole;
    }
    return runs;
}

TEST_F(ScreenPageTest, LetterAtFullZoomIsItsPaperPlusTheMarginAndFollowsThePixelRatio)
{
    MScreenAssignment view;
    MScreenPage* page = view.pageWidget(1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->sizeHint(), QSize(840, 1080));
    EXPECT_EQ(page->pagePixmap().size(), QSize(840, 1080));
    page->onDevicePixelRatioChanged(2.0);
    EXPECT_EQ(page->pagePixmap().size(), QSize(1680, 2160));

    // The page's twips and its pixels map onto each other; the paper's corner is 12 pixels in.
    page->onDevicePixelRatioChanged(1.0);
    EXPECT_EQ(page->twipsToWidget(MIntPoint(0, 0)), QPoint(12, 12));
    const MIntPoint inch = page->widgetToTwips(12 + 96, 12 + 96);
    EXPECT_EQ(inch.x, 1440);
    EXPECT_EQ(inch.y, -1440);
}

// The window builds its view, then settles zoom, screen and palette while it opens: the
// page waits for its first paint and renders once, at the size it is shown at.
TEST_F(ScreenPageTest, APageRendersOnceAtItsFirstPaint)
{
    MainWindow window;
    MScreenAssignment* view = window.form()->scrollAreaWidgetContents;
    MScreenPage* page = view->pageWidget(1);
    ASSERT_NE(page, nullptr);
    QCoreApplication::processEvents(); // the window's settings, zoom included
    view->setZoom(150);
    EXPECT_EQ(page->renderCount(), 0) << "nothing is rendered before the window shows";

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    EXPECT_EQ(page->renderCount(), 1);
    const QImage first = page->pagePixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(page->renderCount(), 1) << "the shown picture is current";
    EXPECT_EQ(first.size(), QSize(816 * 3 / 2 + 24, 1056 * 3 / 2 + 24));
    EXPECT_EQ(first.pixel(first.width() / 2, first.height() * 3 / 4), qRgb(255, 255, 255)) << "paper";
    EXPECT_EQ(qAlpha(first.pixel(2, 2)), 0) << "the margin stays clear";
    EXPECT_TRUE(saveSheet(window.grab().toImage(), QStringLiteral("main-window-first-paint.png")));

    // Rendering again reuses the page's picture and draws paper and shadow into it anew: the same
    // pixels, the shadow's transparency included.
    page->setOutlineRect(QRect(1000, -1000, 3000, -800));
    page->clearOutlineRect();
    EXPECT_EQ(page->renderCount(), 3);
    EXPECT_EQ(page->pagePixmap().toImage().convertToFormat(QImage::Format_ARGB32), first);
}

TEST_F(ScreenPageTest, MarksRenderOnlyWhenTheyChange)
{
    MScreenAssignment view;
    MScreenPage* page = view.pageWidget(1);
    const int start = page->renderCount();
    const QRect outline(1000, -1000, 3000, -800);
    page->setOutlineRect(outline);
    page->setOutlineRect(outline);
    EXPECT_EQ(page->renderCount(), start + 1);
    page->setDragDropIndicator(outline, 2, 5);
    page->setDragDropIndicator(outline, 3, 1);
    EXPECT_EQ(page->renderCount(), start + 2) << "the same rectangle with other numbers changes nothing";
    page->clearOutlineRect();
    page->clearOutlineRect();
    page->clearDragDropIndicatorRect(false);
    EXPECT_EQ(page->renderCount(), start + 3);
    EXPECT_TRUE(page->outlineRect().isNull());
    EXPECT_TRUE(page->dragDropRect().isNull());

    page->setOutlineRect(outline);
    view.setZoom(150);
    EXPECT_TRUE(page->outlineRect().isNull()) << "a zoom change drops the hover outline";
    EXPECT_EQ(page->sizeHint(), QSize(816 * 3 / 2 + 24, 1056 * 3 / 2 + 24));
}

TEST_F(ScreenPageTest, PunchHolesFollowThePaper)
{
    theGlobalObject.preferences.ShowPunchHoles = 1;
    struct Case
    {
        int paper;
        int orientation;
        int holes;
    };
    // A hole's centre is 720 twips (Letter) or 680 twips (ISO) in from the edge: 48 or 45
    // pixels at full zoom, plus the 12-pixel margin.
    for (const Case& c : { Case { QPageSize::Letter, 0, 3 }, Case { QPageSize::A4, 0, 4 }, Case { QPageSize::A3, 0, 2 },
                           Case { QPageSize::A5, 0, 2 }, Case { QPageSize::Legal, 0, 0 }, Case { QPageSize::Letter, 1, 3 },
                           Case { QPageSize::A5, 1, 2 } }) {
        SCOPED_TRACE(testing::Message() << "paper " << c.paper << " orientation " << c.orientation);
        setPaper(c.paper, c.orientation);
        MScreenAssignment view;
        const QImage image = view.pageWidget(1)->pagePixmap().toImage();
        const int in = 12 + (c.paper == QPageSize::Letter || c.paper == QPageSize::Legal ? 48 : 45);
        if (c.orientation == 0) {
            EXPECT_EQ(holesAlong(image, true, in), c.holes);
        } else {
            EXPECT_EQ(holesAlong(image, false, in), c.holes) << "along the top edge";
            EXPECT_EQ(holesAlong(image, true, 12 + 48), 0) << "none along the left edge";
        }
    }
    theGlobalObject.preferences.ShowPunchHoles = 0;
    setPaper(QPageSize::A4, 0);
    MScreenAssignment view;
    EXPECT_EQ(holesAlong(view.pageWidget(1)->pagePixmap().toImage(), true, 12 + 45), 0) << "switched off";
}

// On A5 the four-hole pattern of A4 would put two holes beyond the paper: every hole drawn
// must lie wholly on the page.
TEST_F(ScreenPageTest, PunchHolesStayOnSmallPaper)
{
    theGlobalObject.preferences.ShowPunchHoles = 1;
    setPaper(QPageSize::A5, 0);
    MScreenAssignment view;
    const QImage image = view.pageWidget(1)->pagePixmap().toImage();
    const int column = 12 + 45;
    // The strip just above and below the paper holds only shadow, never a hole's grey.
    for (int y : { 2, 5, 8, image.height() - 9, image.height() - 6, image.height() - 3 }) {
        const QRgb p = image.pixel(column, y);
        EXPECT_LT(qAlpha(p), 255) << "row " << y;
    }
    // The middle pair sits 40 mm (151 pixels) either side of the middle.
    EXPECT_FALSE(isPaper(image.pixel(column, image.height() / 2 - 151))) << "the upper hole";
    EXPECT_FALSE(isPaper(image.pixel(column, image.height() / 2 + 151))) << "the lower hole";
    EXPECT_EQ(holesAlong(image, true, column), 2);
    EXPECT_TRUE(saveSheet(image, QStringLiteral("screen-page-a5-punch-holes.png")));
}

TEST_F(ScreenPageTest, DarkSchemeKeepsLightPaperWithANearBlackShadow)
{
    // One view through both switches: its pages follow the palette, not only new pages.
    MScreenAssignment view;
    for (bool dark : { false, true, false }) {
        ZQt::setColorScheme(dark ? ZQt::ColorScheme::Dark : ZQt::ColorScheme::Light);
        QCoreApplication::processEvents();
        const QImage image = view.pageWidget(1)->pagePixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        const QRgb paper = image.pixel(420, 800);
        EXPECT_EQ(qRed(paper), dark ? 240 : 255);
        const QRgb shadow = image.pixel(11, 540);
        EXPECT_NEAR(qAlpha(shadow), 150, 2);
        EXPECT_NEAR(qRed(shadow), dark ? 10 : 150, 3);
    }
}

TEST_F(ScreenPageTest, SelectionIsHighlightedOnlyOnItsOwnPage)
{
    MGenerator* set = addTallySet(60, 7);
    MScreenAssignment view;
    ASSERT_GE(view.pageWidgetCount(), 2);
    MExpQuestion* first = set->questionAt(0);
    ASSERT_EQ(first->placement().page, 1);
    auto yellowPixels = [&](int page) {
        const QImage image = view.pageWidget(page)->pagePixmap().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                count += image.pixel(x, y) == qRgb(255, 242, 0);
        return count;
    };
    EXPECT_EQ(yellowPixels(1), 0);
    view.selectQuestionExclusive(first);
    EXPECT_GT(yellowPixels(1), 50);
    EXPECT_EQ(yellowPixels(2), 0) << "a question placed on page 1 leaves page 2 alone";
}

} // namespace

// The pages' pictures stay within the view's budget however many pages were shown: the
// least recently drawn give theirs back and draw again when next asked.
TEST_F(ScreenPageTest, PagePicturesStayWithinTheBudget)
{
    for (int s = 0; s < 12; ++s)
        addTallySet(20, s + 1);
    MScreenAssignment view;
    view.syncPageWidgets();
    ASSERT_GE(view.pageWidgetCount(), 6);
    const qint64 pageBytes = qint64(840) * 1080 * 4;
    view.pictureBudget().setBudget(3 * pageBytes);
    for (int n = 1; n <= view.pageWidgetCount(); ++n) {
        EXPECT_EQ(view.pageWidget(n)->pagePixmap().size(), QSize(840, 1080));
        EXPECT_LE(view.pictureBudget().bytesHeld(), view.pictureBudget().budget()) << "page " << n;
    }
    EXPECT_EQ(view.pictureBudget().picturesHeld(), 3);
    EXPECT_FALSE(view.pageWidget(1)->hasCurrentPicture()) << "the oldest picture went";
    EXPECT_TRUE(view.pageWidget(view.pageWidgetCount())->hasCurrentPicture());
    const int renders = view.pageWidget(1)->renderCount();
    EXPECT_EQ(view.pageWidget(1)->pagePixmap().size(), QSize(840, 1080));
    EXPECT_EQ(view.pageWidget(1)->renderCount(), renders + 1) << "drawn again when asked";
}

namespace {

// A tally set that counts how often the flow lays it out.
class CountingTally : public TallyGenerator
{
public:
    static inline int laidOut = 0;
    MIntSize printQuestions(
        MDrawContext& dc, MPageCursor& cursor, bool sameDirections, int pageFilter, MGenerator* next) override
    {
        ++laidOut;
        return TallyGenerator::printQuestions(dc, cursor, sameDirections, pageFilter, next);
    }
};

} // namespace

// A page drawn after others continues the layout from the set that reaches it, in any order
// (a scroll up, a jump to the key): it lays out the sets on it, not every set above it, and
// shows what a page laid out from the top shows. A change starts the layout afresh.
TEST_F(ScreenPageTest, APageContinuesTheLayoutFromTheSetThatReachesIt)
{
    for (int s = 0; s < 40; ++s)
        addTallySet(10, s + 1, 1, 99, new CountingTally);
    MScreenAssignment view;
    const auto fromTheTop = [&] {
        std::vector<QImage> pictures;
        for (int n = 1; n <= view.pageWidgetCount(); ++n) {
            view.redrawAllPages();
            view.pageWidget(n)->renderPage();
            pictures.push_back(view.pageWidget(n)->pagePixmap().toImage());
        }
        return pictures;
    };
    const auto lastToFirst = [&] {
        view.redrawAllPages();
        std::vector<QImage> pictures(std::size_t(view.pageWidgetCount()));
        for (int n = view.pageWidgetCount(); n >= 1; --n) {
            view.pageWidget(n)->renderPage();
            pictures[std::size_t(n - 1)] = view.pageWidget(n)->pagePixmap().toImage();
        }
        return pictures;
    };
    for (const int columns : { 1, 2 }) {
        doc().setColumnCount(columns);
        doc().markChanged(true);
        view.syncPageWidgets();
        const int pages = view.pageWidgetCount();
        ASSERT_GE(pages, 6) << columns << " columns";
        const std::vector<QImage> expected = fromTheTop();
        const std::vector<QImage> continued = lastToFirst();
        for (int n = 1; n <= pages; ++n)
            EXPECT_TRUE(continued[std::size_t(n - 1)] == expected[std::size_t(n - 1)]) << "page " << n << ", " << columns << " columns";

        // Every page drawn: a page halfway down lays out only the few sets that reach it.
        CountingTally::laidOut = 0;
        view.pageWidget(pages / 2)->renderPage();
        EXPECT_LE(CountingTally::laidOut, 8) << columns << " columns";
    }
}

namespace {

// Lets the window go idle long enough for every step drawn ahead to run.
void runUntilIdle()
{
    for (int round = 0; round < 4 * MScreenAssignment::kPagesAhead + 4; ++round)
        QCoreApplication::processEvents();
}

// Whether page n is on screen or within the pages drawn ahead beside the screen.
bool nearScreen(const MScreenAssignment& view, int n)
{
    const auto [first, last] = view.pagesOnScreen();
    return n >= first - MScreenAssignment::kPagesAhead && n <= last + MScreenAssignment::kPagesAhead;
}

// A long assignment in a window of a laptop screen's size, its view scrolled to a page.
struct ScrolledView
{
    QScrollArea scroll;
    MScreenAssignment* view = new MScreenAssignment; // owned by the scroll area

    explicit ScrolledView(int page)
    {
        scroll.setWidget(view);
        scroll.resize(900, 700);
        view->syncPageWidgets();
        scroll.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&scroll));
        scroll.ensureWidgetVisible(view->pageWidget(page));
        scroll.viewport()->repaint();
        runUntilIdle();
    }
};

} // namespace

// While the window is idle the pages just above and below the screen are drawn ahead, one a
// step, and no others: the next step of a scroll shows a page already drawn. Which pages are
// on screen is what each page says of itself.
TEST_F(ScreenPageTest, PagesBesideTheScreenAreDrawnAheadAtIdle)
{
    for (int s = 0; s < 16; ++s)
        addTallySet(20, s + 1);
    ScrolledView window(4);
    MScreenAssignment* view = window.view;
    const int pages = view->pageWidgetCount();
    const auto [first, last] = view->pagesOnScreen();
    ASSERT_LE(first, last);
    ASSERT_GT(first - MScreenAssignment::kPagesAhead, 0);
    ASSERT_LE(last + MScreenAssignment::kPagesAhead + 2, pages);
    for (int n = 1; n <= pages; ++n) {
        MScreenPage* page = view->pageWidget(n);
        EXPECT_EQ(page->isOnScreen(), n >= first && n <= last) << "page " << n;
        if (nearScreen(*view, n))
            EXPECT_TRUE(page->hasCurrentPicture()) << "page " << n << " is drawn ahead";
        else if (n > last + MScreenAssignment::kPagesAhead)
            EXPECT_EQ(page->renderCount(), 0) << "page " << n << " is far from every window shown";
    }
    EXPECT_LE(view->pictureBudget().bytesHeld(), view->pictureBudget().budget());

    // A budget with room for one page beside those on screen draws only the nearest ahead,
    // and one with none draws nothing ahead.
    const qint64 pageBytes = view->pageWidget(last)->pictureBytes();
    for (const int room : { 1, 0 }) {
        for (int n = 1; n <= pages; ++n)
            view->pageWidget(n)->dropPicture();
        view->pictureBudget().setBudget((last - first + 1 + room) * pageBytes);
        // The pages on screen show again what they show, as after the window was covered.
        for (int n = first; n <= last; ++n)
            view->pageWidget(n)->update();
        runUntilIdle();
        for (int n = first; n <= last; ++n)
            EXPECT_TRUE(view->pageWidget(n)->hasCurrentPicture()) << "page " << n << " on screen";
        EXPECT_EQ(view->pageWidget(last + 1)->hasCurrentPicture(), room == 1) << "room for " << room;
        EXPECT_EQ(view->pictureBudget().picturesHeld(), last - first + 1 + room);
        EXPECT_LE(view->pictureBudget().bytesHeld(), view->pictureBudget().budget());
    }
}

// A change to a long assignment draws again only the pages on screen; the others are marked
// stale and draw when they are scrolled to, or, beside the screen, when the window is idle.
TEST_F(ScreenPageTest, AChangeDrawsThePagesOnScreenThenThoseBesideAtIdle)
{
    for (int s = 0; s < 12; ++s)
        addTallySet(20, s + 1);
    ScrolledView window(1);
    QScrollArea& scroll = window.scroll;
    MScreenAssignment* view = window.view;
    const int pages = view->pageWidgetCount();
    ASSERT_GE(pages, 6);
    for (int n = 1; n <= pages; ++n) {
        scroll.ensureWidgetVisible(view->pageWidget(n));
        scroll.viewport()->repaint();
    }
    scroll.verticalScrollBar()->setValue(0);
    scroll.viewport()->repaint();
    runUntilIdle();
    std::vector<int> before;
    for (int n = 1; n <= pages; ++n)
        before.push_back(view->pageWidget(n)->renderCount());

    doc().setAnswersRevealed(true);
    doc().markChanged(true);
    const auto [first, last] = view->pagesOnScreen();
    for (int n = last + 1; n <= last + MScreenAssignment::kPagesAhead; ++n)
        EXPECT_FALSE(view->pageWidget(n)->hasCurrentPicture()) << "page " << n << " drawn ahead is stale";
    scroll.viewport()->repaint();
    int redrawn = 0;
    for (int n = 1; n <= pages; ++n) {
        const int renders = view->pageWidget(n)->renderCount() - before[n - 1];
        EXPECT_LE(renders, 1) << "page " << n;
        if (renders > 0) {
            ++redrawn;
            EXPECT_TRUE(view->pageWidget(n)->isOnScreen()) << "page " << n << " is off screen";
        }
    }
    EXPECT_GE(redrawn, 1) << "the page on screen shows the change";
    EXPECT_LE(redrawn, 2);

    runUntilIdle();
    for (int n = 1; n <= pages; ++n) {
        const int renders = view->pageWidget(n)->renderCount() - before[n - 1];
        EXPECT_EQ(renders, nearScreen(*view, n) ? 1 : 0) << "page " << n;
    }

    MScreenPage* lastPage = view->pageWidget(pages);
    const int lastBefore = lastPage->renderCount();
    scroll.ensureWidgetVisible(lastPage);
    scroll.viewport()->repaint();
    EXPECT_EQ(lastPage->renderCount(), lastBefore + 1) << "a stale page draws when it is shown";
    doc().setAnswersRevealed(false);
}
