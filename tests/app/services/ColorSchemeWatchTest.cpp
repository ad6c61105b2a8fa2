/*
 * Checks how widgets follow a change of the application's colour scheme while they exist. The
 * tests switch with ZQt::setColorScheme() and then look at signals, at palettes or at pixels
 * counted in grabbed images. Pixels are needed for link labels, because laid out rich text can
 * keep an old colour although the palette has moved on. The scheme belongs to the whole
 * application, so the fixture sets it to light before and after each test.
 */
#include "app/services/AppServices.h"
#include "app/services/ColorSchemeWatch.h"
#include "app/services/MSystemWatcher.h"
#include "app/state/ColorSchemePalette.h"
#include "core/util/MGlobalObject.h"
#include "tests/support/TestSupport.h"
#include <QtGui/QImage>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Pixels of the picture within a small distance of the colour.
int pixelsNear(const QImage& image, const QColor& color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The distance is the sum of the three channel differences, so slightly blended text
            // edges count as well. A pixel off by 10, 10 and 10 is near (30); one off by 20, 10
            // and 10 is not (40).
            if (qAbs(c.red() - color.red()) + qAbs(c.green() - color.green()) + qAbs(c.blue() - color.blue()) < 40)
                ++count;
        }
    return count;
}

// Every test starts and ends in the light scheme.
class ColorSchemeWatchTest : public testing::Test
{
protected:
    void SetUp() override { ZQt::setColorScheme(ZQt::ColorScheme::Light); }
    void TearDown() override { ZQt::setColorScheme(ZQt::ColorScheme::Light); }
};

TEST_F(ColorSchemeWatchTest, TheNotifierFollowsThePalette)
{
    ZQt::ColorSchemeNotifier* notifier = ZQt::ColorSchemeNotifier::instance();
    ASSERT_NE(notifier, nullptr);
    // Connected while the scheme is still light, so the switch to dark below is a real change and
    // gives exactly one signal.
    QSignalSpy spy(notifier, &ZQt::ColorSchemeNotifier::colorSchemeChanged);
    EXPECT_FALSE(theGlobalObject.isDarkScheme());

    ZQt::setColorScheme(ZQt::ColorScheme::Dark);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<ZQt::ColorScheme>(), ZQt::ColorScheme::Dark);
    EXPECT_TRUE(theGlobalObject.isDarkScheme());
    EXPECT_EQ(theGlobalObject.colorScheme(), ZQt::ColorScheme::Dark);

    ZQt::setColorScheme(ZQt::ColorScheme::Dark); // no change, no signal
    EXPECT_EQ(spy.count(), 1);

    // On any style but "windows11" every choice gives the light scheme.
    for (int choice : { 0, 1, 2 }) {
        // Dark is set again in each pass. The pass before ended in light, and the check would
        // otherwise hold even if applyColorScheme() did nothing.
        ZQt::setColorScheme(ZQt::ColorScheme::Dark);
        theGlobalObject.applyColorScheme(choice);
        EXPECT_FALSE(theGlobalObject.isDarkScheme()) << choice;
    }
}

TEST_F(ColorSchemeWatchTest, LinkLabelsTakeTheNewLinkColour)
{
    // The label is placed in an inner widget, so the refresh has to search deeper than the
    // window's direct children.
    const auto makeWindow = [](QWidget& window) {
        auto* layout = new QVBoxLayout(&window);
        auto* inner = new QWidget(&window);
        auto* innerLayout = new QVBoxLayout(inner);
        auto* link = new QLabel(QStringLiteral("<a href=\"#/home\">Help pages and more help pages</a>"), inner);
        link->setObjectName(QStringLiteral("link"));
        innerLayout->addWidget(link);
        layout->addWidget(inner);
        window.resize(320, 60);
        window.show();
        return link;
    };
    QWidget watched;
    QLabel* watchedLink = makeWindow(watched);
    watchColorScheme(&watched);
    QWidget unwatched;
    QLabel* unwatchedLink = makeWindow(unwatched);
    // Read while light is in force, because the palette no longer gives this colour after the
    // switch.
    const QColor lightLink = QApplication::palette().color(QPalette::Link);
    // Asserted first: if the label had drawn no light link pixels, finding none of them in the
    // dark scheme would prove nothing.
    ASSERT_GT(pixelsNear(watchedLink->grab().toImage(), lightLink), 0);
    EXPECT_TRUE(zvtest::saveSheet(watched.grab().toImage(), QStringLiteral("link-label-light.png")));

    ZQt::setColorScheme(ZQt::ColorScheme::Dark);
    // Lets the pending palette and repaint events run before the labels are grabbed.
    QApplication::processEvents();
    const QColor darkLink = QApplication::palette().color(QPalette::Link);
    const QImage watchedImage = watchedLink->grab().toImage();
    const QImage unwatchedImage = unwatchedLink->grab().toImage();
    EXPECT_TRUE(zvtest::saveSheet(watched.grab().toImage(), QStringLiteral("link-label-dark.png")));
    EXPECT_GT(pixelsNear(watchedImage, darkLink), 0);
    EXPECT_EQ(pixelsNear(watchedImage, lightLink), 0);
    // Without the watch the label keeps the colour it was laid out with.
    EXPECT_EQ(pixelsNear(unwatchedImage, darkLink), 0);

    // Back to light: the watched label follows again.
    ZQt::setColorScheme(ZQt::ColorScheme::Light);
    QApplication::processEvents();
    EXPECT_GT(pixelsNear(watchedLink->grab().toImage(), lightLink), 0);
}

TEST_F(ColorSchemeWatchTest, RefreshKeepsEveryLabelsText)
{
    QWidget window;
    auto* plain = new QLabel(QStringLiteral("<b>no link</b>"), &window);
    auto* link = new QLabel(QStringLiteral("see <a href=\"x\">this</a>"), &window);
    refreshLinkLabels(&window);
    EXPECT_EQ(plain->text(), QStringLiteral("<b>no link</b>"));
    EXPECT_EQ(link->text(), QStringLiteral("see <a href=\"x\">this</a>"));
    // Null must be accepted by both functions and do nothing.
    refreshLabelText(nullptr);
    refreshLinkLabels(nullptr);
}

TEST_F(ColorSchemeWatchTest, ToolButtonAccentFollowsTheScheme)
{
    QWidget window;
    auto* inner = new QWidget(&window);
    auto* first = new QToolButton(&window);
    auto* nested = new QToolButton(inner);
    const QColor button = QApplication::palette("QPushButton").color(QPalette::Button);

    applyToolButtonAccent(&window);
    for (QToolButton* b : { first, nested }) {
        // In light the accent is a shade darker than the button colour: darker(114) takes an HSV
        // value of 228 to about 200. The nested button shows that the search goes below direct
        // children.
        EXPECT_EQ(b->palette().color(QPalette::Active, QPalette::Highlight), button.darker(114));
        EXPECT_EQ(b->palette().color(QPalette::Disabled, QPalette::Highlight), button.darker(114));
    }

    ZQt::setColorScheme(ZQt::ColorScheme::Dark);
    const QColor darkButton = QApplication::palette("QPushButton").color(QPalette::Button);
    // This window is not watched, so the accent is applied again by hand after the switch. In dark
    // it is lighter than the button, not darker.
    applyToolButtonAccent(&window);
    EXPECT_EQ(nested->palette().color(QPalette::Inactive, QPalette::Highlight), darkButton.lighter(150));
    // If both accents were the same colour, the check above could not tell a new one from the old.
    EXPECT_NE(darkButton.lighter(150), button.darker(114));

    // No tool buttons: nothing is touched.
    QWidget empty;
    auto* label = new QLabel(&empty);
    applyToolButtonAccent(&empty);
    // Qt sets WA_SetPalette on a widget that is given a palette of its own, so the unset attribute
    // shows that setPalette() was not called.
    EXPECT_FALSE(label->testAttribute(Qt::WA_SetPalette));
    EXPECT_FALSE(empty.testAttribute(Qt::WA_SetPalette));
}

// An unchecked check box or radio button shows its outline against the window in both
// schemes, and going back to light gives the buttons the light palette again.
TEST_F(ColorSchemeWatchTest, UncheckedIndicatorsStandOutFromTheWindow)
{
    const auto outlinePixels = [](QWidget& button) {
        QWidget window;
        button.setParent(&window);
        button.move(4, 4);
        // setParent() hides a widget, so it must be shown again to appear in the grab.
        button.show();
        window.resize(button.sizeHint() + QSize(8, 8));
        const QImage image = window.grab().toImage();
        const int background = qGray(window.palette().color(QPalette::Window).rgb());
        int strong = 0;
        // The indicator stands at the button's left, before its text.
        const bool radio = qobject_cast<QRadioButton*>(&button) != nullptr;
        const int indicator = button.style()->pixelMetric(
            radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, &button);
        // Counts pixels whose gray differs from the background by more than 50. The columns end at
        // the button's offset of 4 plus the indicator width, so the text is left out: an indicator
        // 13 wide gives columns 0 to 16.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < std::min(image.width(), 4 + indicator); ++x)
                strong += qAbs(qGray(image.pixel(x, y)) - background) > 50 ? 1 : 0;
        // Detached before the window is destroyed, since a parent deletes its children and this
        // button is a local variable of the caller.
        button.setParent(nullptr);
        return strong;
    };
    // Dark comes first, so the light pass also shows that the buttons recover from it.
    for (const ZQt::ColorScheme scheme : { ZQt::ColorScheme::Dark, ZQt::ColorScheme::Light }) {
        ZQt::setColorScheme(scheme);
        QCheckBox check(QStringLiteral("Check"));
        QRadioButton radio(QStringLiteral("Radio"));
        EXPECT_GE(outlinePixels(check), 20) << "check box, dark " << (scheme == ZQt::ColorScheme::Dark);
        EXPECT_GE(outlinePixels(radio), 20) << "radio button, dark " << (scheme == ZQt::ColorScheme::Dark);
    }
    // Qt can hold a separate palette for a widget class, so the one for radio buttons is compared
    // with the general one after the return to light.
    EXPECT_EQ(QApplication::palette("QRadioButton").color(QPalette::Window), QApplication::palette().color(QPalette::Window));
}

TEST_F(ColorSchemeWatchTest, OtherStylesGetNoPaletteWatcher)
{
    QWidget window;
    auto* tool = new QToolButton(&window);
    // Under the style used here the call adds no MSystemWatcher to the window, and the later
    // scheme change gives the tool button no palette of its own.
    watchColorScheme(&window);
    EXPECT_TRUE(window.findChildren<MSystemWatcher*>().isEmpty());
    ZQt::setColorScheme(ZQt::ColorScheme::Dark);
    EXPECT_FALSE(tool->testAttribute(Qt::WA_SetPalette));
}

TEST_F(ColorSchemeWatchTest, SystemWatcherReportsPaletteChanges)
{
    QWidget window;
    MSystemWatcher watcher(&window, nullptr);
    QSignalSpy spy(&watcher, &MSystemWatcher::paletteChanged);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::red);
    window.setPalette(palette);
    // setPalette() sends the window a palette change event, which the watcher passes on as its
    // signal. At least one is required; the exact number is left open.
    EXPECT_GE(spy.count(), 1);
}

} // namespace
