#include "app/services/AfterFirstPaint.h"
#include <QtCore/QEvent>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>
#include <gtest/gtest.h>

namespace {

class CountingWidget : public QWidget
{
public:
    int paints = 0;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return QWidget::event(e);
    }
};

TEST(AfterFirstPaintTest, WorkRunsOnceInOrderAfterTheWindowsFirstPaint)
{
    CountingWidget window;
    window.resize(200, 100);
    std::vector<std::pair<char, int>> ran; // which work, and the paints seen when it ran
    AfterFirstPaint::run(&window, [&] { ran.emplace_back('a', window.paints); });
    AfterFirstPaint::run(&window, [&] { ran.emplace_back('b', window.paints); });
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran.empty()) << "nothing runs while the window is hidden";

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran.size() >= 2; }, 5000));
    ASSERT_EQ(ran.size(), std::size_t(2));
    EXPECT_EQ(ran[0].first, 'a');
    EXPECT_EQ(ran[1].first, 'b');
    EXPECT_GE(ran[0].second, 1) << "the first paint came before the work";

    // Later paints and work asked for after the first paint: the new work waits for the next.
    AfterFirstPaint::run(&window, [&] { ran.emplace_back('c', window.paints); });
    window.repaint();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran.size() >= 3; }, 5000));
    EXPECT_EQ(ran[2].first, 'c');
    QTest::qWait(20);
    EXPECT_EQ(ran.size(), std::size_t(3)) << "each piece of work runs once";
}

TEST(AfterFirstPaintTest, AWindowClosedBeforeItPaintedStartsNothing)
{
    bool ran = false;
    {
        QWidget window;
        AfterFirstPaint::run(&window, [&] { ran = true; });
        window.show();
        window.hide();
        // Past the wait after which work runs for a window that never painted.
        QTest::qWait(2300);
        EXPECT_FALSE(ran);
    }
    auto* gone = new QWidget;
    AfterFirstPaint::run(gone, [&] { ran = true; });
    gone->show();
    delete gone;
    QTest::qWait(20);
    EXPECT_FALSE(ran) << "the work of a deleted window went with it";
}

} // namespace
