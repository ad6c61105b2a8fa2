/*
 * Checks how window helpers react to a change of colour scheme, palette or pixel ratio. The tests
 * drive the real objects and then look at signal counts, at the wizard's style, or at the calls
 * noted by a function put in the caption hook's place. The hook and the colour scheme are shared
 * by the whole process, so both are put back for the next test. Each scheme change gets a turn of
 * the event loop before the wizard is examined.
 */
#include "app/services/MSystemWatcher.h"
#include "app/services/WindowCaptionTheme.h"
#include "app/state/ColorSchemePalette.h"
#include "app/widgets/MDarkableWizard.h"
#include "core/util/MGlobalObject.h"
#include "core/util/ZQtColorScheme.h"
#include <QtCore/QCoreApplication>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWizardPage>
#include <gtest/gtest.h>
#include <memory>

namespace scheme_following_bases_test {

class SchemeFollowingBasesTest : public testing::Test
{
protected:
    void SetUp() override { ZQt::setColorScheme(ZQt::ColorScheme::Light); }
    void TearDown() override
    {
        ZQt::setColorScheme(ZQt::ColorScheme::Light);
        // Delivers what the return to light has queued, so that it does not reach the next test's
        // objects.
        QCoreApplication::processEvents();
    }
};

// A wizard as the update wizard is built: colours forced first, then its pages.
class ProbeWizard : public MDarkableWizard
{
public:
    ProbeWizard()
        : MDarkableWizard(nullptr)
    {
        setColors(true);
        addPage(new QWizardPage);
    }
};

TEST_F(SchemeFollowingBasesTest, RatiosDifferOnlyBeyondRounding)
{
    struct Case
    {
        double a, b;
        bool differ;
    };
    // The second row's values are unequal as doubles, so a plain comparison would fail it. The
    // last row shows that a gap of 1e-9 already counts: the tolerance lies between the two.
    const Case cases[] = {
        { 1.0, 1.0, false },
        { 1.0, 1.0 + 1e-14, false },
        { 1.0, 1.25, true },
        { 2.0, 1.0, true },
        { 1.5, 1.5 + 1e-9, true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(MSystemWatcher::ratiosDiffer(c.a, c.b), c.differ) << c.a << " " << c.b;
}

TEST_F(SchemeFollowingBasesTest, WatcherIsQuietForAnUnchangedRatioAndOutlivesItsWidget)
{
    auto widget = std::make_unique<QWidget>();
    MSystemWatcher watcher(widget.get(), nullptr);
    QSignalSpy ratio(&watcher, &MSystemWatcher::devicePixelRatioChanged);
    QSignalSpy palette(&watcher, &MSystemWatcher::paletteChanged);
    watcher.checkDevicePixelRatio();
    QCoreApplication::processEvents();
    EXPECT_EQ(ratio.count(), 0);

    QPalette red = widget->palette();
    red.setColor(QPalette::Window, Qt::red);
    widget->setPalette(red);
    EXPECT_EQ(palette.count(), 1) << "once per palette event, at once";

    // The watcher is a local of its own, not a child of the widget, so it can still be called
    // after this.
    widget.reset();
    watcher.checkDevicePixelRatio(); // the sanitizer fails any touch of the freed widget
    QCoreApplication::processEvents();
    EXPECT_EQ(ratio.count(), 0);
}

TEST_F(SchemeFollowingBasesTest, WizardFollowsTheSchemeAndOnlyAChangeTouchesTheCaption)
{
    QList<bool> captions;
    // The recording function refers to the local list, so the saved one must return before that
    // list goes out of scope.
    const auto saved = WindowCaptionTheme::apply;
    WindowCaptionTheme::apply = [&](WId, bool show) { captions << show; };

    ZQt::setColorScheme(ZQt::ColorScheme::Dark);
    QCoreApplication::processEvents();
    {
        ProbeWizard wizard;
        auto* link = new QLabel(QStringLiteral("<a href=\"x\">link</a>"), wizard.page(wizard.pageIds().first()));
        EXPECT_EQ(wizard.wizardStyle(), QWizard::ModernStyle);
        EXPECT_TRUE(wizard.styleSheet().contains(QStringLiteral("QWizard > *")));
        EXPECT_TRUE(wizard.styleSheet().contains(QStringLiteral("background: palette(Window);")));
        EXPECT_TRUE(captions.isEmpty()) << "a forced call leaves the caption alone";

        ZQt::setColorScheme(ZQt::ColorScheme::Light);
        QCoreApplication::processEvents();
        EXPECT_FALSE(wizard.lastDark());
        EXPECT_TRUE(wizard.styleSheet().isEmpty());
        EXPECT_NE(wizard.wizardStyle(), QWizard::ModernStyle);
        EXPECT_TRUE(captions.isEmpty()) << "the light scheme makes no caption call";

        ZQt::setColorScheme(ZQt::ColorScheme::Dark);
        QCoreApplication::processEvents();
        EXPECT_TRUE(wizard.lastDark());
        EXPECT_EQ(wizard.wizardStyle(), QWizard::ModernStyle);
        // Creation in dark and the move to light added nothing; the move from light back to dark
        // added this one entry.
        EXPECT_EQ(captions, QList<bool>({ true }));
        EXPECT_EQ(link->text(), QStringLiteral("<a href=\"x\">link</a>"));
    }
    WindowCaptionTheme::apply = saved;
}

TEST_F(SchemeFollowingBasesTest, ANullWindowGetsNoCaptionCall)
{
    int calls = 0;
    const auto saved = WindowCaptionTheme::apply;
    WindowCaptionTheme::apply = [&](WId, bool) { ++calls; };
    // Window id 0 is dropped and 42 goes through, even with false, so the count is 1.
    applyWindowCaptionTheme(0, true);
    applyWindowCaptionTheme(WId(42), false);
    WindowCaptionTheme::apply = saved;
    EXPECT_EQ(calls, 1);
}

} // namespace scheme_following_bases_test
