/*
 * Drives the printable widget with hand-made wheel and mouse events and checks its zoom, drag
 * offset, signals and shown element, then its SVG export and the frame that keeps a light
 * background. Zooming, dragging and toggling the box each have to be enabled first, and the tests
 * try the wheel and a left press before that as well. The export test replaces the file and
 * message dialogs with callbacks, so nothing waits for a user. The fixture puts the light scheme
 * on around each test.
 */
#include "app/services/DialogSeams.h"
#include "app/widgets/MLightBackgroundFrame.h"
#include "app/widgets/MPrintableWidget.h"
#include "core/util/MGlobalObject.h"
#include "app/state/ColorSchemePalette.h"
#include "core/util/ZQtColorScheme.h"
#include "figures/MLineSegment.h"
#include "graphs/MMathList.h"
#include "tests/support/TestSupport.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <gtest/gtest.h>

namespace {

MMathList mathList(const char* markup)
{
    MMathList list;
    list.parseMarkup(CString(markup));
    return list;
}

class PrintableWidgetTest : public testing::Test
{
protected:
    void SetUp() override { ZQt::setColorScheme(ZQt::ColorScheme::Light); }
    // The frame test ends in the dark scheme, and a failed ASSERT leaves a test early; resetting
    // here covers both.
    void TearDown() override { ZQt::setColorScheme(ZQt::ColorScheme::Light); }
};

void wheel(QWidget& w, int notches, Qt::KeyboardModifiers modifiers)
{
    // Qt counts a wheel turn in eighths of a degree, so 120 is one notch of 15 degrees. Negative
    // notches turn the wheel towards the user.
    QWheelEvent event(QPointF(10, 10), w.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, notches * 120), Qt::NoButton,
        modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &event);
}

bool sendMouse(QWidget& w, QEvent::Type type, Qt::MouseButton button, const QPointF& at)
{
    // A press lists its button among those held, while a release no longer does, as in a real
    // event.
    QMouseEvent event(type, at, w.mapToGlobal(at), button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
        Qt::NoModifier);
    // Accepted beforehand, so a false answer means that the event was ignored on its way.
    event.setAccepted(true);
    QApplication::sendEvent(&w, &event);
    return event.isAccepted();
}

TEST_F(PrintableWidgetTest, WheelZoomsInStepsAndClampsOnlyThere)
{
    MPrintableWidget w;
    QSignalSpy zoomed(&w, &MPrintableWidget::zoomChanged);
    wheel(w, 1, Qt::NoModifier);
    EXPECT_EQ(w.zoom(), 100) << "the owner has not allowed zooming";
    w.enableUserZoom();
    wheel(w, 1, Qt::ControlModifier);
    EXPECT_EQ(w.zoom(), 200);
    w.setZoom();
    wheel(w, 1, Qt::NoModifier);
    EXPECT_EQ(w.zoom(), 125);
    w.setZoom(100);
    // A plain notch is worth 25, as the step to 125 showed. Ten of them down from 100 would give
    // -150, so the wheel stops at its lowest zoom, 25.
    wheel(w, -10, Qt::NoModifier);
    EXPECT_EQ(w.zoom(), 25);
    w.setZoom(2000);
    EXPECT_EQ(w.zoom(), 2000) << "only the wheel clamps";
    // The six are 200, 100, 125, 100, 25 and 2000; the wheel turned before zooming was allowed
    // sent none.
    EXPECT_EQ(zoomed.count(), 6);
}

TEST_F(PrintableWidgetTest, MouseDragsTogglesTheBoxOrPassesEventsOn)
{
    MPrintableWidget w;
    w.resize(300, 200);
    w.setMathList(mathList("Solve [x^2 + 1 = 5]."));
    w.grab(); // a paint reads the device's resolution
    EXPECT_FALSE(sendMouse(w, QEvent::MouseButtonPress, Qt::LeftButton, QPointF(10, 10)))
        << "dragging not allowed: the parent gets the click";

    w.enableUserDrag();
    w.enableUserBoundingBox();
    QSignalSpy box(&w, &MPrintableWidget::drawBoundingBoxChanged);
    sendMouse(w, QEvent::MouseButtonPress, Qt::RightButton, QPointF(10, 10));
    EXPECT_TRUE(w.drawsBoundingBox());
    EXPECT_EQ(box.count(), 1);
    sendMouse(w, QEvent::MouseMove, Qt::NoButton, QPointF(60, 60));
    EXPECT_EQ(w.dragOffset(), MIntPoint(0, 0)) << "a right click never starts a drag";

    const int dpi = w.logicalDpiX();
    ASSERT_GT(dpi, 0);
    sendMouse(w, QEvent::MouseButtonPress, Qt::LeftButton, QPointF(10, 10));
    // As many pixels as an inch of the screen holds: at 96 dpi, 96 pixels across give 1440 units,
    // and the 48 down at the release give 720.
    sendMouse(w, QEvent::MouseMove, Qt::LeftButton, QPointF(10 + dpi, 10));
    EXPECT_EQ(w.dragOffset().x, 1440) << "one inch at 100 %";
    // No move went to this height before, so the release itself has to bring the offset up to
    // date.
    sendMouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, QPointF(10 + dpi, 10 + dpi / 2));
    EXPECT_EQ(w.dragOffset().x, 1440);
    EXPECT_EQ(w.dragOffset().y, -720) << "dragging down lowers the item";
    sendMouse(w, QEvent::MouseMove, Qt::NoButton, QPointF(200, 200));
    EXPECT_EQ(w.dragOffset().y, -720) << "the drag ended with the release";
}

TEST_F(PrintableWidgetTest, FlagsSignalOnlyOnChangeAndElementsAreOwned)
{
    MPrintableWidget w;
    QSignalSpy grid(&w, &MPrintableWidget::drawGridChanged);
    w.setDrawGrid(true);
    w.setDrawGrid(true);
    EXPECT_EQ(grid.count(), 1);

    QSignalSpy sized(&w, &MPrintableWidget::sizeChanged);
    // The widget takes ownership, so the segment is made on the heap and not deleted here.
    auto* segment = new MLineSegment(0, 0, 2880, 1440, CString("seg"));
    w.setGeometryElement(segment);
    EXPECT_EQ(w.shownPrintable(), segment);
    ASSERT_GE(sized.count(), 1);
    EXPECT_TRUE(sized.last().at(0).toString().startsWith(QStringLiteral("H:"))) << sized.last().at(0).toString().toStdString();
    // Handing the shown element in again keeps it; a new one replaces (and frees) it.
    w.setGeometryElement(segment);
    EXPECT_EQ(w.shownPrintable(), segment);
    // From here on segment points to a freed element, so the checks below compare only with
    // nullptr.
    w.setGeometryElement(new MLineSegment(0, 0, 100, 100, CString("other")));
    EXPECT_NE(w.shownPrintable(), nullptr);
    w.setObject(nullptr);
    EXPECT_NE(w.shownPrintable(), nullptr) << "an empty list rather than nothing";
    w.grab();
}

TEST_F(PrintableWidgetTest, SavesSvgAndReportsAFailure)
{
    MPrintableWidget w;
    w.setMathList(mathList("[1/2]"));
    QTemporaryDir dir;
    QString answer;
    QStringList messages;
    // The callback holds answer by reference, so the path assigned before each saveSVG is the one
    // that call gets from the dialog.
    ScopedSeam save(DialogSeams::saveFileName,
        std::function<QString(QWidget*, const QString&, const QString&, const QString&)>(
            [&](QWidget*, const QString& caption, const QString& proposed, const QString& filter) {
                EXPECT_EQ(caption, QStringLiteral("Save SVG File"));
                EXPECT_EQ(proposed, QStringLiteral("Image.svg"));
                EXPECT_EQ(filter, QStringLiteral("SVG Files (*.svg);;All Files (*.*)"));
                return answer;
            }));
    ScopedSeam message(DialogSeams::message, std::function<void(QWidget*, int, const QString&, const QString&)>(
                                                 [&](QWidget*, int, const QString& title, const QString& text) {
                                                     messages << title + ": " + text;
                                                 }));
    w.saveSVG(); // cancelled
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    answer = dir.filePath(QStringLiteral("list.svg"));
    w.saveSVG();
    QFile written(answer);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("<svg"));
    EXPECT_TRUE(messages.isEmpty());

    // A bare name is given the picture's extension.
    answer = dir.filePath(QStringLiteral("bare"));
    w.saveSVG();
    EXPECT_FALSE(QFileInfo::exists(answer));
    EXPECT_TRUE(QFileInfo::exists(answer + QStringLiteral(".svg")));

    // The missing folder makes the write fail. The name already ends in .svg, so the message has
    // to show the path just as it was chosen.
    answer = dir.filePath(QStringLiteral("no-such-folder/list.svg"));
    w.saveSVG();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("Error: Could not write to file \"%1\".").arg(answer));
}

TEST_F(PrintableWidgetTest, LightFrameFollowsTheSchemeByMode)
{
    MLightBackgroundFrame paper(nullptr, 1);
    MLightBackgroundFrame follower(nullptr, 0);
    const auto background = [](const QWidget& w) { return w.palette().color(w.backgroundRole()); };
    EXPECT_EQ(paper.backgroundColorRole(), QPalette::Window);
    EXPECT_EQ(background(paper), QColor(255, 255, 255));
    EXPECT_EQ(background(follower), QColor(255, 255, 255));
    ZQt::setColorScheme(ZQt::ColorScheme::Dark);
    // Lets events posted by the scheme change arrive before the colours are read.
    QCoreApplication::processEvents();
    ASSERT_TRUE(theGlobalObject.isDarkScheme());
    EXPECT_EQ(background(paper), QColor(240, 240, 240));
    // The dark window colour comes from the application's palette, so it is looked up rather than
    // written as a number; the next check makes sure that it did change.
    EXPECT_EQ(background(follower), QApplication::palette(&follower).color(QPalette::Window));
    EXPECT_NE(background(follower), QColor(255, 255, 255));
    // Changing the mode recolours the frame at once, without another change of scheme.
    follower.setLightMode(1);
    EXPECT_EQ(background(follower), QColor(240, 240, 240));
}

TEST_F(PrintableWidgetTest, Screenshot)
{
    MPrintableWidget w;
    w.resize(420, 220);
    w.setMathList(mathList("Roots: [x = (-b + sqrt(b^2 - 4ac))/(2a)]"));
    w.setZoom(150);
    w.setDrawBoundingBox(true);
    w.setDrawGrid(true);
    // Saving the picture is the only thing checked; how it looks is left to whoever opens it.
    EXPECT_TRUE(zvtest::saveSheet(w.grab().toImage(), QStringLiteral("printable-widget.png")));
}

} // namespace
