/*
 * Drives the preference pages as a user would, by typing, clicking and choosing, and checks what
 * reaches the MPreferences object they edit. A page takes its controls from that object when it is
 * built and writes edits back at once, so the tests set fields first, build a page, act on its
 * widgets and then read the fields. Where a field is changed behind an open page, the point is to
 * see what restoreDefaults touches or what a newly built page shows. Some choices also outlive the
 * page through QSettings, and the colour scheme and the default locale are shared by the whole
 * process, so they are put back.
 */
#include "app/preferences/MPreferencePageChoices.h"
#include "app/preferences/MPreferencePageFunctions.h"
#include "app/preferences/MPreferencePageGeneral.h"
#include "app/preferences/MPreferencePageHeading.h"
#include "app/preferences/MPreferencePageLayout.h"
#include "app/preferences/MPreferencePageMargins.h"
#include "app/preferences/MPreferencePageNimbra.h"
#include "app/preferences/MPreferencePageProblems.h"
#include "app/preferences/PreferencePictures.h"
#include "app/services/DialogSeams.h"
#include "app/widgets/MPrintableWidget.h"
#include "app/state/ColorSchemePalette.h"
#include "core/util/MGlobalObject.h"
#include "core/util/MPreferences.h"
#include "tests/app/preferences/PreferencesTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QCoreApplication>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtCore/QLocale>
#include <QtCore/QSettings>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>

using zvtest::widget;
using prefstest::typeInto;

namespace {

// Gives each test a fresh working copy holding the defaults. The scheme is set to light both
// before and after, since it is global and a test that ends in the dark scheme would otherwise
// change the pictures and colours the next one sees.
class PreferencePagesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ZQt::setColorScheme(ZQt::ColorScheme::Light);
        copy.setDefaults();
    }
    void TearDown() override { ZQt::setColorScheme(ZQt::ColorScheme::Light); }

    MPreferences copy;
};

// ---- Zavo Works ---------------------------------------------------------------------------------

TEST_F(PreferencePagesTest, SignInPageEditsItsTwoOptionsAndRestoresOnlyThem)
{
    MPreferencePageNimbra page(&copy, nullptr);
    EXPECT_EQ(page.windowTitle(), QStringLiteral("Zavo Works"));
    auto* remember = widget<QCheckBox>(&page, "rememberEmail");
    auto* signOut = widget<QCheckBox>(&page, "autoSignOut");
    EXPECT_EQ(remember->text(), QStringLiteral("Remember last email used to sign in"));
    EXPECT_EQ(signOut->text(), QStringLiteral("Automatically sign out when program closes"));
    EXPECT_TRUE(remember->isChecked());
    EXPECT_FALSE(signOut->isChecked());

    // Both boxes are moved away from their defaults, remember from 1 to 0 and sign out from 0 to
    // 1, so that the restore below has something to undo in each.
    remember->click();
    signOut->click();
    EXPECT_EQ(copy.NimbraRememberEmail, 0);
    EXPECT_EQ(copy.NimbraAutoSignOut, 1);
    copy.NumChoices = 5; // another page's field
    page.restoreDefaults();
    EXPECT_EQ(copy.NimbraRememberEmail, 1);
    EXPECT_EQ(copy.NimbraAutoSignOut, 0);
    EXPECT_TRUE(remember->isChecked());
    EXPECT_FALSE(signOut->isChecked());
    EXPECT_EQ(copy.NumChoices, 5);
    EXPECT_TRUE(page.okToAccept());

    copy.NimbraRememberEmail = 0;
    copy.NimbraAutoSignOut = 7; // any nonzero value is on
    // A second page is needed because the controls are filled from the copy when a page is built.
    MPreferencePageNimbra shown(&copy, nullptr);
    EXPECT_FALSE(widget<QCheckBox>(&shown, "rememberEmail")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(&shown, "autoSignOut")->isChecked());
}

// ---- Default Heading ------------------------------------------------------------------------

TEST_F(PreferencePagesTest, HeadingShowsTheDefaultsAndLinesFollowTheirLabelsUntilClicked)
{
    MPreferencePageHeading page(&copy, nullptr);
    auto* name = widget<QLineEdit>(&page, "nameLineEdit");
    auto* showName = widget<QCheckBox>(&page, "showNameLine");
    EXPECT_TRUE(showName->isChecked());
    EXPECT_EQ(name->text(), QString::fromUtf8(copy.NameLineLabel.data()));
    EXPECT_FALSE(widget<QCheckBox>(&page, "showAdditionalLine")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(&page, "showVersionNumber")->isChecked());

    // Nobody has clicked the box yet, so it still follows its label: an empty text clears it and
    // any other text sets it.
    typeInto(name, QString());
    EXPECT_FALSE(showName->isChecked());
    EXPECT_EQ(copy.NameLine, 0);
    typeInto(name, QStringLiteral("  ")); // blanks are a label
    EXPECT_TRUE(showName->isChecked());
    EXPECT_EQ(copy.NameLine, 1);

    typeInto(widget<QLineEdit>(&page, "additionalLineEdit"), QStringLiteral("Teacher"));
    EXPECT_EQ(copy.AdditionalLine, 1);
    EXPECT_STREQ(copy.AdditionalLineLabel.data(), "Teacher");

    // One click ends the coupling for the life of the page, Restore Defaults included.
    auto* showDate = widget<QCheckBox>(&page, "showDateLine");
    showDate->click();
    EXPECT_EQ(copy.DateLine, 0);
    page.restoreDefaults();
    EXPECT_EQ(copy.DateLine, 1);
    // On a line whose box was never clicked, this empty text would have cleared the box, as it did
    // for the name above. Here only the label changes.
    typeInto(widget<QLineEdit>(&page, "dateLineEdit"), QString());
    EXPECT_EQ(copy.DateLine, 1);
    EXPECT_STREQ(copy.DateLineLabel.data(), "");
    EXPECT_TRUE(showDate->isChecked());
}

// ---- Multiple Choice ------------------------------------------------------------------------

TEST_F(PreferencePagesTest, TwoChoicesLeaveNoRoomForNoneOfThese)
{
    copy.NoneOfThese = 2;
    MPreferencePageChoices page(&copy, nullptr);
    auto* count = widget<QComboBox>(&page, "numChoices");
    auto* none = widget<QComboBox>(&page, "noneOfThese");
    EXPECT_EQ(none->currentIndex(), 2);
    // The list starts at two choices, so index 0 stores 2. With so few, the other list is reset to
    // 0 and disabled.
    count->setCurrentIndex(0);
    EXPECT_EQ(copy.NumChoices, 2);
    EXPECT_FALSE(none->isEnabled());
    EXPECT_EQ(none->currentIndex(), 0);
    EXPECT_EQ(copy.NoneOfThese, 0);
    // Three choices enable the list again, but the earlier value 2 does not come back.
    count->setCurrentIndex(1);
    EXPECT_TRUE(none->isEnabled());
    EXPECT_EQ(copy.NoneOfThese, 0);
}

// Typing stores the text at once, even a text that okToAccept will refuse; the verdict comes only
// when the page is asked to close. Five or ten different letters pass, while six do not.
TEST_F(PreferencePagesTest, TypedCustomLettersAreStoredAndJudged)
{
    struct Case
    {
        const char* typed;
        // What the copy holds after typing, whether or not the page then accepts it.
        const char* stored;
        bool accepted;
    };
    const Case cases[] = {
        { "ABCDE - ", "ABCDE", true }, // 8 characters lose the blanks and the dash
        { "ABCDE - FGHIJ", "ABCDE - FGHIJ", true },
        { "ABCDEFGHIJ", "ABCDEFGHIJ", true },
        { "ABCDEF", "ABCDEF", false },
        { "ABCDA", "ABCDA", false }, // a letter twice would label two choices alike
        { "ABCDE-abcde", "ABCDE-abcde", false },
    };
    int warnings = 0;
    // Takes the place of the message box for the length of the test, so that a refusal is counted
    // instead of waiting for someone to close a window.
    ScopedSeam messages(DialogSeams::message, std::function<void(QWidget*, int, const QString&, const QString&)>(
        [&](QWidget*, int icon, const QString& title, const QString&) {
            EXPECT_EQ(icon, 2);
            EXPECT_EQ(title, QStringLiteral("Multiple Choice Custom Letters"));
            ++warnings;
        }));
    for (const Case& c : cases) {
        MPreferencePageChoices page(&copy, nullptr);
        typeInto(widget<QLineEdit>(&page, "customLetters"), QLatin1String(c.typed));
        // Typing into the field selects the custom choice by itself, without a click on the
        // button.
        EXPECT_TRUE(widget<QRadioButton>(&page, "customLettersRadio")->isChecked()) << c.typed;
        EXPECT_STREQ(copy.Letters.data(), c.stored) << c.typed;
        // The counter runs on over all cases, so each case is judged by its own increase: one
        // warning for a refusal, none for an acceptance.
        const int before = warnings;
        const bool accepted = page.okToAccept();
        EXPECT_EQ(accepted, c.accepted) << c.typed;
        EXPECT_EQ(warnings - before, accepted ? 0 : 1) << c.typed;
    }
    // An empty text is a problem as well, so the check returns a message for it.
    EXPECT_FALSE(MPreferencePageChoices::customLettersProblem(QString()).isEmpty());
}

TEST_F(PreferencePagesTest, TheCustomChoiceStoresItsLettersAndIsRememberedAfterTheDialog)
{
    {
        // The page lives in its own block, so that it is gone before the setting is read and the
        // second page opens.
        MPreferencePageChoices page(&copy, nullptr);
        // Set by the program and not typed, so the letters are expected in the copy only after the
        // click on the custom button.
        widget<QLineEdit>(&page, "customLetters")->setText(QStringLiteral("VWXYZ"));
        widget<QRadioButton>(&page, "customLettersRadio")->click();
        EXPECT_STREQ(copy.Letters.data(), "VWXYZ");
        widget<QRadioButton>(&page, "presetLettersRadio")->click();
        EXPECT_STREQ(copy.Letters.data(), "ABCDE");
        // Ends on the custom choice, which is the state that must be remembered.
        widget<QRadioButton>(&page, "customLettersRadio")->click();
    }
    EXPECT_TRUE(QSettings().value(QStringLiteral("Defaults/CustomLetters")).toBool());
    // Letters that differ from those the first page stored show that the reopened page reads the
    // copy, not a remembered text.
    copy.Letters = CString("QRSTU");
    MPreferencePageChoices reopened(&copy, nullptr);
    EXPECT_EQ(widget<QLineEdit>(&reopened, "customLetters")->text(), QStringLiteral("QRSTU"));
    EXPECT_EQ(widget<QComboBox>(&reopened, "letterChoices")->currentIndex(), 0);

    // Both fields are moved off their defaults, 4 and 1, so that the restore can be seen to act on
    // them along with the letters.
    copy.NumChoices = 5;
    copy.Scramble = 0;
    reopened.restoreDefaults();
    EXPECT_TRUE(widget<QRadioButton>(&reopened, "presetLettersRadio")->isChecked());
    EXPECT_TRUE(widget<QLineEdit>(&reopened, "customLetters")->text().isEmpty());
    EXPECT_STREQ(copy.Letters.data(), "ABCDE");
    EXPECT_EQ(copy.NumChoices, 4);
    EXPECT_EQ(copy.Scramble, 1);
}

// ---- Default Page Settings --------------------------------------------------------------------

TEST_F(PreferencePagesTest, MarginsShowInEitherUnitAndTurnWithThePage)
{
    // The copy holds margins in twips, 1440 to the inch: 972 / 1440 = 0.675 inches, and 432 / 1440
    // = 0.3 inches, which is 0.762 centimetres. The spin boxes show three places.
    MPreferencePageMargins page(&copy, nullptr);
    const char* fields[] = { "leftMargin", "topMargin", "rightMargin", "bottomMargin" };
    auto shown = [&](int i) { return widget<QDoubleSpinBox>(&page, fields[i])->value(); };
    const double inches[] = { 0.675, 0.4, 0.5, 0.3 };
    const double centimetres[] = { 1.714, 1.016, 1.27, 0.762 };
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(shown(i), inches[i]) << fields[i];
    widget<QComboBox>(&page, "unitsCombo")->setCurrentIndex(1);
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(shown(i), centimetres[i]) << fields[i];
    EXPECT_EQ(copy.Left, 972); // showing converts nothing back

    auto* orientation = widget<QComboBox>(&page, "pageOrientation");
    orientation->setCurrentIndex(1);
    EXPECT_EQ(copy.DefaultPageOrientation, 1);
    // Turning the page moves each margin to the next side clockwise: the left 972 becomes the top,
    // the top 576 the right, the right 720 the bottom and the bottom 432 the left. Turning back
    // moves them the other way and restores all four.
    EXPECT_EQ((std::array<int, 4> { copy.Left, copy.Top, copy.Right, copy.Bottom }),
        (std::array<int, 4> { 432, 972, 576, 720 }));
    orientation->setCurrentIndex(0);
    EXPECT_EQ((std::array<int, 4> { copy.Left, copy.Top, copy.Right, copy.Bottom }),
        (std::array<int, 4> { 972, 576, 720, 432 }));

    // A typed value is converted once, to the nearest twip.
    widget<QDoubleSpinBox>(&page, "leftMargin")->setValue(1.714);
    // 1.714 / 2.54 * 1440 is about 971.72, which rounds to 972. Cutting off the fraction would
    // give 971.
    EXPECT_EQ(copy.Left, 972);
    widget<QComboBox>(&page, "unitsCombo")->setCurrentIndex(0);
    widget<QDoubleSpinBox>(&page, "topMargin")->setValue(0.675);
    EXPECT_EQ(copy.Top, 972);

    auto* paper = widget<QComboBox>(&page, "paperSize");
    // The position in the list is not the stored code: index 2 stores 1 and index 1 stores 7.
    paper->setCurrentIndex(2);
    EXPECT_EQ(copy.DefaultPageSize, 1);
    paper->setCurrentIndex(1);
    EXPECT_EQ(copy.DefaultPageSize, 7);

    // The restore starts from a turned page, so it must bring back the orientation and the
    // unturned margins together: a top of 576, not 972.
    orientation->setCurrentIndex(1);
    page.restoreDefaults();
    EXPECT_EQ(orientation->currentIndex(), 0);
    EXPECT_EQ(copy.Top, 576);
    EXPECT_EQ(widget<QComboBox>(&page, "unitsCombo")->currentIndex(), 0);
}

// Under a decimal-comma locale a margin typed with either mark reads as typed.
TEST_F(PreferencePagesTest, MarginsReadEitherDecimalMarkUnderACommaLocale)
{
    // A default-built QLocale is a copy of the current default, kept here to be put back at the
    // end. The default is process-wide, so leaving German in place would change how later tests
    // read and show numbers.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    {
        MPreferencePageMargins page(&copy, nullptr);
        auto* left = widget<QDoubleSpinBox>(&page, "leftMargin");
        for (const char* typed : { "0.75", "0,75" }) {
            SCOPED_TRACE(typed);
            // Starts each pass from another value, so that the second text cannot pass on the 0.75
            // left by the first. Selecting all then makes the typed text replace this one.
            left->setValue(2.0);
            left->selectAll();
            QTest::keyClicks(left, QString::fromLatin1(typed));
            // Makes the spin box read its text now, as it would when the user leaves the field.
            // 0.75 inches is 1080 twips.
            left->interpretText();
            EXPECT_DOUBLE_EQ(left->value(), 0.75);
            EXPECT_EQ(copy.Left, 1080);
        }
    }
    QLocale::setDefault(previous);
}

// Changing the unit or turning the page must work from the stored twips, not from the rounded
// numbers on show, or small errors would add up over repeated openings.
TEST_F(PreferencePagesTest, MarginsSurviveUnitsAndTurnsWithoutDrift)
{
    // Twips that no three-place number of either unit gives back exactly.
    copy.Left = 5669;
    copy.Top = 1001;
    copy.Right = 3;
    copy.Bottom = 7001;
    // The first page opens in centimetres. Each of the three openings switches to the other unit,
    // which is remembered for the next: 1 to 0, 0 to 1, 1 to 0. That is why the setting ends at 0.
    QSettings().setValue(QStringLiteral("Defaults/MarginUnits"), 1);
    for (int opening = 0; opening < 3; ++opening) {
        MPreferencePageMargins page(&copy, nullptr);
        auto* orientation = widget<QComboBox>(&page, "pageOrientation");
        auto* units = widget<QComboBox>(&page, "unitsCombo");
        units->setCurrentIndex(1 - units->currentIndex());
        // Turned once and back, so each margin visits another side and has to return unchanged.
        orientation->setCurrentIndex(1);
        orientation->setCurrentIndex(0);
    }
    EXPECT_EQ(copy.Left, 5669);
    EXPECT_EQ(copy.Top, 1001);
    EXPECT_EQ(copy.Right, 3);
    EXPECT_EQ(copy.Bottom, 7001);
    EXPECT_EQ(QSettings().value(QStringLiteral("Defaults/MarginUnits")).toInt(), 0);

    // Above the 10-inch field: shown at the maximum and kept until edited.
    copy.Bottom = 20000;
    MPreferencePageMargins page(&copy, nullptr);
    EXPECT_DOUBLE_EQ(widget<QDoubleSpinBox>(&page, "bottomMargin")->value(), 10.0);
    widget<QComboBox>(&page, "unitsCombo")->setCurrentIndex(1);
    // Writing back the 10 inches on show would have stored 14400 in place of 20000.
    EXPECT_EQ(copy.Bottom, 20000);
}

// ---- Notation, Question Layout, Units and Variables ------------------------------------------

TEST_F(PreferencePagesTest, NotationButtonsWriteTheirValuesAndFollowTheScheme)
{
    // Not the default, which is 3, so the page must read the copy to show the hollow button as
    // chosen.
    copy.GreatIntStyle = 2;
    MPreferencePageFunctions page(&copy, nullptr);
    EXPECT_TRUE(widget<QRadioButton>(&page, "hollow")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(&page, "combSubscript")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(&page, "vectBold")->isChecked());
    // Begins with a button other than the one already chosen, so that each click is a real change.
    const std::pair<const char*, int> greatInt[] = { { "bracket", 1 }, { "hollow", 2 }, { "floor", 3 } };
    for (const auto& [name, value] : greatInt) {
        widget<QRadioButton>(&page, name)->click();
        EXPECT_EQ(copy.GreatIntStyle, value) << name;
    }
    widget<QRadioButton>(&page, "combFunction")->click();
    widget<QRadioButton>(&page, "vectArrow")->click();
    EXPECT_EQ(copy.CombinatoricsStyle, 1);
    EXPECT_EQ(copy.VectorStyle, 1);

    // The page stays open while the scheme changes: it must swap its pictures for those of the new
    // scheme without losing the chosen button.
    const QImage light = widget<QRadioButton>(&page, "floor")->icon().pixmap(19, 28).toImage();
    ZQt::setColorScheme(ZQt::ColorScheme::Dark);
    const QImage dark = widget<QRadioButton>(&page, "floor")->icon().pixmap(19, 28).toImage();
    EXPECT_NE(light, dark);
    EXPECT_TRUE(widget<QRadioButton>(&page, "floor")->isChecked());

    // Units belongs to another page, so this page's restore has to leave the 2 alone.
    copy.Units = 2;
    page.restoreDefaults();
    EXPECT_EQ(copy.GreatIntStyle, 3);
    EXPECT_EQ(copy.CombinatoricsStyle, 0);
    EXPECT_EQ(copy.VectorStyle, 0);
    EXPECT_EQ(copy.Units, 2);
}

// The pictures beside the notation and layout choices come at the screen's pixels: on a
// screen scaled to 200 % (the suite runs again with QT_SCALE_FACTOR=2) the buttons' icons
// show the picture drawn at twice the pixels, not the plain one stretched.
TEST_F(PreferencePagesTest, PicturesAreSharpOnAScaledScreen)
{
    const qreal ratio = qApp->devicePixelRatio();
    // Without this check a scaled run that in fact ran at a ratio of 1 would compare only the
    // plain pictures and still pass.
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        ASSERT_GT(ratio, 1.0) << "the scaled run runs scaled";
    for (const char* name : { "Int Floor", "Combinatorics Function", "Vector Arrow", "Layout Tight" }) {
        for (const bool dark : { false, true }) {
            SCOPED_TRACE(std::string(name) + (dark ? " dark" : " light"));
            const QImage plain = PreferencePictures::draw(QLatin1String(name), dark);
            // Drawing at scale 2.0 gives twice the pixels each way and marks the image with that
            // ratio, so it covers the same area on screen: a 19 by 28 picture would have 38 by 56
            // pixels.
            const QImage sharp = PreferencePictures::draw(QLatin1String(name), dark, 2.0);
            EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
            EXPECT_EQ(sharp.size(), 2 * plain.size());
            const QIcon icon(PreferencePictures::path(QLatin1String(name), dark));
            // The icon is asked for the plain size at the screen's ratio, as a button would ask.
            // Both sides are brought to one pixel format because QImage treats images of different
            // formats as unequal.
            const QImage shown = icon.pixmap(plain.size(), ratio).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            const QImage expected = ratio > 1.0 ? sharp : plain;
            EXPECT_EQ(shown, expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
    }
}

// Two pages are open on the same copy at once, so a page that wrote more than its own fields would
// overwrite the other's.
TEST_F(PreferencePagesTest, LayoutAndUnitsPagesWriteOnlyTheirOwnFields)
{
    copy.Units = 2;
    copy.VariablePreference = 1;
    copy.TightLayout = 1;
    MPreferencePageLayout layout(&copy, nullptr);
    MPreferencePageProblems problems(&copy, nullptr);
    EXPECT_TRUE(widget<QRadioButton>(&layout, "tight")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(&problems, "radioButtonUnitsImperial")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(&problems, "radioButtonPreferX")->isChecked());

    widget<QRadioButton>(&layout, "spacious")->click();
    EXPECT_EQ(copy.TightLayout, 0);
    widget<QRadioButton>(&problems, "radioButtonUnitsMetric")->click();
    EXPECT_EQ(copy.Units, 1);
    // Changed behind the layout page's back: the problems page must leave this 1 alone when it
    // restores, and only the layout page's own restore returns it to 0.
    copy.TightLayout = 1;
    problems.restoreDefaults();
    EXPECT_EQ(copy.Units, 0);
    EXPECT_EQ(copy.VariablePreference, 0);
    EXPECT_TRUE(widget<QRadioButton>(&problems, "radioButtonUnitsEither")->isChecked());
    EXPECT_EQ(copy.TightLayout, 1);
    layout.restoreDefaults();
    EXPECT_EQ(copy.TightLayout, 0);
    EXPECT_TRUE(widget<QRadioButton>(&layout, "spacious")->isChecked());
}

// ---- General ------------------------------------------------------------------------------

TEST_F(PreferencePagesTest, GeneralEditsItsSixPreferences)
{
    copy.LineThickness = 1.7; // none of the three: the box stays at "Normal" and the factor stays
    copy.ColorScheme = 2;
    copy.Units = 1;
    MPreferencePageGeneral page(&copy, nullptr);
    auto* boldness = widget<QComboBox>(&page, "lineBoldness");
    EXPECT_EQ(boldness->currentIndex(), 0);
    EXPECT_DOUBLE_EQ(copy.LineThickness, 1.7);
    // Only the "windows11" style has a dark scheme: elsewhere the choice is locked at Light.
    auto* scheme = widget<QComboBox>(&page, "colorSchemeCombo");
    EXPECT_EQ(scheme->currentIndex(), 1);
    EXPECT_FALSE(scheme->isEnabled());
    // Opening the page is enough to change the copy here: the locked list writes its light choice,
    // 1, over the 2 set above.
    EXPECT_EQ(copy.ColorScheme, 1);
    EXPECT_TRUE(widget<QCheckBox>(&page, "showNotifications")->isHidden());

    boldness->setCurrentIndex(1);
    EXPECT_DOUBLE_EQ(copy.LineThickness, 1.4);
    widget<QComboBox>(&page, "mergeMethodCombo")->setCurrentIndex(0);
    EXPECT_EQ(copy.MergeMethod, 0);
    widget<QCheckBox>(&page, "printPageNumbers")->click();
    EXPECT_EQ(copy.PageNum, 0);
    // Set in the copy directly, since the box for it is hidden; the restore must reset the field
    // all the same.
    copy.ShowNotifications = 0;

    page.restoreDefaults();
    EXPECT_DOUBLE_EQ(copy.LineThickness, 1.0);
    EXPECT_EQ(copy.MergeMethod, 2);
    EXPECT_EQ(copy.PageNum, 1);
    EXPECT_EQ(copy.ShowNotifications, 1);
    // Units is not one of this page's fields and keeps the 1 given at the start.
    EXPECT_EQ(copy.Units, 1);
}

// The sample graph is drawn with the working copy's factor over the global one, and in the
// scheme's colours.
TEST_F(PreferencePagesTest, GeneralPreviewFollowsTheLineFactorAndTheScheme)
{
    MPreferencePageGeneral page(&copy, nullptr);
    page.resize(458, 416);
    MPrintableWidget* preview = page.previewWidget();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->objectName(), QStringLiteral("diagramPreview"));
    EXPECT_EQ(preview->parentWidget(), &page);
    EXPECT_EQ(preview->lightMode(), 0);
    // The widget is grabbed at its present size, so the size is settled before the first count;
    // the counts compared later are then taken over the same area.
    preview->resize(preview->sizeHint());
    // Draws the preview afresh at each call and counts the pixels that pass the test, so the same
    // lambda measures the widget before and after a change.
    const auto pixels = [&](auto test) {
        const QImage image = preview->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += test(image.pixelColor(x, y)) ? 1 : 0;
        return count;
    };
    // Lightness runs from 0 to 255, so this counts the darker half. Green must stand well above
    // red and blue, which keeps white and grey pixels out of the curve's count.
    const auto inked = [](const QColor& c) { return c.lightness() < 128; };
    const auto green = [](const QColor& c) { return c.green() > 120 && c.red() < 90 && c.blue() < 90; };
    const int normal = pixels(inked);
    EXPECT_GT(pixels(green), 20) << "the curve";
    EXPECT_TRUE(zvtest::saveSheet(page.grab().toImage(), QStringLiteral("preferences-general-preview-light.png")));
    widget<QComboBox>(&page, "lineBoldness")->setCurrentIndex(2);
    // Asks for over a quarter more dark pixels: a normal count of 1000 would have to rise above
    // 1250.
    EXPECT_GT(pixels(inked), normal * 5 / 4) << "boldest lines ink more";
    EXPECT_TRUE(zvtest::saveSheet(page.grab().toImage(), QStringLiteral("preferences-general-preview-boldest.png")));

    ZQt::setColorScheme(ZQt::ColorScheme::Dark);
    // Lets events queued by the change of scheme be handled before the preview is drawn again.
    QCoreApplication::processEvents();
    ASSERT_TRUE(theGlobalObject.isDarkScheme());
    // Of use only in the dark scheme, where the background is dark; on a light background nearly
    // every pixel would pass.
    const auto white = [](const QColor& c) { return c.lightness() > 240; };
    EXPECT_GT(pixels(white), 20) << "white axes";
    EXPECT_GT(pixels(green), 20) << "the curve stays green";
    EXPECT_TRUE(zvtest::saveSheet(page.grab().toImage(), QStringLiteral("preferences-general-preview-dark.png")));
}

} // namespace
