/*
 * Tests the assignment length question, the read-only notice's saving rule and the About box,
 * together with the places the application opens them from. Most tests build a dialog directly and
 * find its parts by object name, so those names are part of what is fixed here. Where the
 * application would run a dialog itself, a scoped seam receives it, answers it and passes the
 * result back. The product name, the preferences, the prompt hooks and the colour scheme are
 * global, so tests that change them put them back or clear them.
 */
#include "app/dialogs/DocumentPromptBoxes.h"
#include "app/dialogs/MAboutBox.h"
#include "app/dialogs/MQueryLengthDlg.h"
#include "app/dialogs/MReadOnlyGeneratorWarningDlg.h"
#include "app/services/DialogSeams.h"
#include "app/state/ColorSchemePalette.h"
#include "app/window/MainWindow.h"
#include "app/window/MainWindowForm.h"
#include "core/util/MGlobalObject.h"
#include "document/DocumentPrompts.h"
#include "document/MReadOnlyGenerator.h"
#include "document/assignment/MDocument.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QSettings>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <functional>
#include <gtest/gtest.h>

namespace SmallDialogsTest {

using namespace zvtest;

// Finds a button by its standard role, because setLengths rewrites the texts of Yes and No. The
// dialog must contain a buttonBox, as the lookup is used unchecked.
QPushButton* lengthButton(MQueryLengthDlg& dialog, QDialogButtonBox::StandardButton which)
{
    return dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(which);
}

// A missing label gives a text such as "<no label>" instead of a null pointer, so the failed
// comparison names the widget that was not found.
QString labelText(QWidget& dialog, const char* name)
{
    auto* label = dialog.findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// Saves the dialog in both schemes, so the stem "query-length" gives query-length-light.png and
// query-length-dark.png. Events are processed after each switch so the new palette reaches the
// dialog before it is grabbed. The dialog need not be shown, and the scheme is Light on return.
void saveDialogShots(QWidget& dialog, const QString& stem)
{
    for (ZQt::ColorScheme scheme : { ZQt::ColorScheme::Light, ZQt::ColorScheme::Dark }) {
        ZQt::setColorScheme(scheme);
        QCoreApplication::processEvents();
        const QString suffix = scheme == ZQt::ColorScheme::Dark ? QStringLiteral("-dark") : QStringLiteral("-light");
        EXPECT_TRUE(saveSheet(dialog.grab().toImage(), stem + suffix + QStringLiteral(".png")));
    }
    ZQt::setColorScheme(ZQt::ColorScheme::Light);
    QCoreApplication::processEvents();
}

TEST(QueryLengthDialog, TextsShowTwoDecimalsAndThePageCount)
{
    MQueryLengthDlg dialog(nullptr);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("MQueryLengthDlg"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Assignment Length"));
    // Until setLengths is called, the label still holds the form's placeholder text.
    EXPECT_EQ(labelText(dialog, "label"), QStringLiteral("TextLabel"));
    EXPECT_TRUE(dialog.windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
    // The first number is the exact length, offered by No with two decimals; the second is the
    // rounded page count, offered by Yes.
    dialog.setLengths(2.5, 3);
    EXPECT_EQ(labelText(dialog, "label"),
        QStringLiteral("The shortest the assignment can be is 2.50 pages.\n"
                       "Would you like to make it that length or round up to 3 page(s)?"));
    EXPECT_EQ(lengthButton(dialog, QDialogButtonBox::Yes)->text(), QStringLiteral("3 page(s)"));
    EXPECT_EQ(lengthButton(dialog, QDialogButtonBox::No)->text(), QStringLiteral("2.50 pages"));
    // 1.004 is printed as 1.00, so the exact length may look like a whole number while the two
    // buttons still differ in wording.
    dialog.setLengths(1.004, 1);
    EXPECT_EQ(lengthButton(dialog, QDialogButtonBox::No)->text(), QStringLiteral("1.00 pages"));
    EXPECT_EQ(lengthButton(dialog, QDialogButtonBox::Yes)->text(), QStringLiteral("1 page(s)"));
    dialog.setLengths(2.5, 3);
    saveDialogShots(dialog, QStringLiteral("query-length"));
}

TEST(QueryLengthDialog, EachButtonEndsWithItsCode)
{
    struct Case
    {
        const char* name;
        std::function<void(MQueryLengthDlg&)> answer;
        int code;
    };
    // Rounding up ends with 911 and the exact length with 910. Cancel, Escape and closing the
    // window all end with 0, so a caller need not tell them apart.
    const Case cases[] = {
        { "Yes", [](MQueryLengthDlg& d) { lengthButton(d, QDialogButtonBox::Yes)->click(); }, 911 },
        { "No", [](MQueryLengthDlg& d) { lengthButton(d, QDialogButtonBox::No)->click(); }, 910 },
        { "Cancel", [](MQueryLengthDlg& d) { lengthButton(d, QDialogButtonBox::Cancel)->click(); }, 0 },
        { "Escape", [](MQueryLengthDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }, 0 },
        { "close", [](MQueryLengthDlg& d) { d.close(); }, 0 },
    };
    for (const Case& c : cases) {
        MQueryLengthDlg dialog(nullptr);
        dialog.setLengths(2.5, 3);
        // A new QDialog already has the result 0. Starting from -1, which no case expects, proves
        // that the three cases ending in 0 really set it.
        dialog.setResult(-1);
        // The dialog must be visible first: QDialog turns close() into a rejection only while it
        // is shown, and the check that it is hidden afterwards would otherwise prove nothing.
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        c.answer(dialog);
        EXPECT_EQ(dialog.result(), c.code) << c.name;
        EXPECT_FALSE(dialog.isVisible()) << c.name;
    }
}

// The document asks through the installed dialog, over the main window, and gets its code.
TEST(QueryLengthDialog, StartUpInstallsItAsTheDocumentsQuestion)
{
    installDocumentPromptBoxes();
    QString asked;
    ScopedSeam seam(DialogSeams::exec, std::function<int(QDialog*)>([&asked](QDialog* d) {
        auto* length = qobject_cast<MQueryLengthDlg*>(d);
        if (!length)
            return 0;
        // The text is copied and the button clicked while the dialog is in hand; the test looks at
        // the copy after the hook has returned.
        asked = labelText(*length, "label");
        lengthButton(*length, QDialogButtonBox::Yes)->click();
        return length->result();
    }));
    ASSERT_TRUE(MDocument::lengthQuery);
    // Calls the hook directly with 1.25 and 2. Yes is clicked inside the seam, its 911 becomes the
    // dialog's result, and that must come back unchanged through the hook.
    EXPECT_EQ(MDocument::lengthQuery(1.25, 2), 911);
    EXPECT_TRUE(asked.startsWith(QStringLiteral("The shortest the assignment can be is 1.25 pages.")));
    // This test has no fixture, so it empties the installed hooks by hand.
    DocumentPrompts::message = nullptr;
    DocumentPrompts::askYesNo = nullptr;
    DocumentPrompts::readOnlyNotice = nullptr;
    DocumentPrompts::statesPreview = nullptr;
    MReadOnlyGenerator::makeNoticeDialog = nullptr;
    MDocument::lengthQuery = nullptr;
}

// Accepting with an unchanged value leaves the store alone: what is stored stays even when it
// differs from the record.
TEST(ReadOnlyNotice, AnUnchangedValueIsNotSaved)
{
    const MPreferences saved = theGlobalObject.preferences;
    theGlobalObject.preferences.ShowReadOnlyNotice = 1;
    // The store is given 7 while the record holds 1. Any save would write the record's 1 over it,
    // so finding 7 afterwards shows that nothing was saved.
    QSettings().setValue(QStringLiteral("Defaults/ShowReadOnlyNotice"), 7);
    {
        MReadOnlyGeneratorWarningDlg notice(nullptr);
        // An unticked box stands for 1, which the record already holds, so accepting changes
        // nothing.
        notice.findChild<QCheckBox*>(QStringLiteral("dontShowAgain"))->setChecked(false);
        notice.accept();
    }
    EXPECT_EQ(theGlobalObject.preferences.ShowReadOnlyNotice, 1);
    EXPECT_EQ(QSettings().value(QStringLiteral("Defaults/ShowReadOnlyNotice")).toInt(), 7);
    MReadOnlyGeneratorWarningDlg shown(nullptr);
    saveDialogShots(shown, QStringLiteral("read-only-notice"));
    theGlobalObject.preferences = saved;
}

// Keeps the product name across each test, since the tests assign their own, and returns to the
// light scheme after the one that switches it.
class AboutBoxTest : public testing::Test
{
protected:
    void SetUp() override { m_savedName = theGlobalObject.productInfo.translatedFullName; }
    void TearDown() override
    {
        theGlobalObject.productInfo.translatedFullName = m_savedName;
        ZQt::setColorScheme(ZQt::ColorScheme::Light);
        QCoreApplication::processEvents();
    }
    static QLabel* label(MAboutBox& box, const char* name) { return box.findChild<QLabel*>(QLatin1String(name)); }
    // A pixmap counts its size in device pixels, so it is divided by its ratio to be comparable
    // with widget sizes: 1070 by 230 at a ratio of 2 is 535 by 115.
    static QSize bannerSize(MAboutBox& box)
    {
        const QPixmap pixmap = label(box, "banner")->pixmap();
        return (QSizeF(pixmap.size()) / pixmap.devicePixelRatio()).toSize();
    }

private:
    QString m_savedName;
};

TEST_F(AboutBoxTest, NamesTheEditionAndItsVersion)
{
    // The name is set before the box is made, because the title and label are read straight after
    // construction.
    theGlobalObject.productInfo.translatedFullName = QStringLiteral("Quintara Grade 6 Math");
    MAboutBox box(nullptr);
    EXPECT_EQ(box.objectName(), QStringLiteral("MAboutBox"));
    EXPECT_EQ(box.windowTitle(), QStringLiteral("About Quintara Grade 6 Math"));
    EXPECT_EQ(label(box, "name")->text(), QStringLiteral("Quintara Grade 6 Math"));
    EXPECT_EQ(label(box, "label")->text(), QStringLiteral(" - "));
    // The expected text is put together from the running build's own version and architecture, so
    // a new version does not break the test. With no architecture the brackets are left out.
    const QString architecture = MProductInfo::buildArchitecture();
    const QString version = theGlobalObject.productInfo.version.print(2).ToQString();
    EXPECT_EQ(label(box, "version")->text(),
        architecture.isEmpty() ? QStringLiteral("Version ") + version
                               : QStringLiteral("Version %1 (%2)").arg(version, architecture));
    QLabel* note = label(box, "qtLabel");
    EXPECT_TRUE(note->text().contains(QStringLiteral("This software uses the ")));
    EXPECT_TRUE(note->text().contains(QStringLiteral("<a href=\"Qt\">")));
    EXPECT_TRUE(note->text().contains(QStringLiteral(" under the GNU LGPL version 3.")));
    // Strong focus lets the note be reached by Tab as well as by click, which its keyboard use
    // depends on.
    EXPECT_EQ(note->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(note->accessibleName(), QStringLiteral("About Qt"));
    EXPECT_EQ(box.findChild<QPushButton*>(QStringLiteral("pushButton"))->text(), QStringLiteral("OK"));
}

TEST_F(AboutBoxTest, BannerFillsTheWidthAndNeverShrinks)
{
    theGlobalObject.productInfo.translatedFullName = QStringLiteral("Quintara Grade 6 Math");
    {
        MAboutBox box(nullptr);
        // The banner is as wide as the box but at least 535, so in a narrower box it keeps its own
        // width.
        EXPECT_EQ(bannerSize(box).width(), std::max(535, box.width()));
        EXPECT_GE(bannerSize(box).height(), 115);
    }
    // A name long enough to make the box wider than the banner's own size.
    theGlobalObject.productInfo.translatedFullName = QString(40, QLatin1Char('W')) + QStringLiteral(" Edition");
    MAboutBox wide(nullptr);
    // If the long name did not widen the box past 535, the scaling checks below would prove
    // nothing, so the test stops here.
    ASSERT_GT(wide.width(), 535);
    const QSize banner = bannerSize(wide);
    EXPECT_EQ(banner.width(), wide.width());
    // The height grows in proportion to the width: a box 1070 wide calls for 230. One pixel is
    // allowed for rounding.
    EXPECT_NEAR(banner.height(), 115.0 * wide.width() / 535.0, 1.0);
}

TEST_F(AboutBoxTest, TheQtNoteOpensQtsAboutBoxByLinkOrKey)
{
    int opened = 0;
    ScopedSeam seam(
        MAboutBox::showAboutQt, std::function<void(QWidget*, const QString&)>([&](QWidget*, const QString& t) {
            EXPECT_EQ(t, QStringLiteral("About Qt"));
            ++opened;
        }));
    MAboutBox box(nullptr);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QLabel* note = label(box, "qtLabel");
    // The signal is emitted with an arbitrary target, which shows that the link's address plays no
    // part in opening the box.
    emit note->linkActivated(QStringLiteral("anything"));
    EXPECT_EQ(opened, 1);
    note->setFocus();
    // Each of the three keys opens it once more, taking the count from 1 to 4. The focus set just
    // before makes the note the natural receiver.
    for (Qt::Key key : { Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter })
        QTest::keyClick(note, key);
    EXPECT_EQ(opened, 4);
    QTest::keyClick(note, Qt::Key_A);
    EXPECT_EQ(opened, 4) << "other keys do not open it";
    // A Return left unhandled by the note would travel up to the dialog, where QDialog presses the
    // default button.
    EXPECT_TRUE(box.isVisible()) << "the consumed Return does not close the box";
}

TEST_F(AboutBoxTest, FollowsTheColourScheme)
{
    // One box lives through both schemes, so its colours and banner must be renewed when the
    // scheme changes.
    MAboutBox box(nullptr);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QImage banners[2];
    for (ZQt::ColorScheme scheme : { ZQt::ColorScheme::Light, ZQt::ColorScheme::Dark }) {
        ZQt::setColorScheme(scheme);
        QCoreApplication::processEvents();
        // Asks for the application's palette as it applies to this label, so the note's text can
        // be compared with the current placeholder colour and not a fixed value.
        const QPalette app = QApplication::palette(label(box, "qtLabel"));
        EXPECT_EQ(label(box, "qtLabel")->palette().color(QPalette::Active, QPalette::WindowText),
            app.color(QPalette::Active, QPalette::PlaceholderText));
        const bool dark = scheme == ZQt::ColorScheme::Dark;
        // The bool serves as the index: 0 holds the light banner, 1 the dark one.
        banners[dark] = label(box, "banner")->pixmap().toImage();
        EXPECT_EQ(qGray(banners[dark].pixel(2, 2)) < 128, dark) << "the banner's ground follows the scheme";
        EXPECT_TRUE(saveSheet(
            box.grab().toImage(), dark ? QStringLiteral("about-box-dark.png") : QStringLiteral("about-box-light.png")));
    }
    // The banner must be drawn at the box's own pixel ratio, or it would look blurred on a dense
    // screen.
    EXPECT_EQ(banners[0].devicePixelRatio(), box.devicePixelRatioF());
}

TEST(AboutCommand, TheMainWindowOpensTheAboutBox)
{
    MainWindow window;
    QAction* about = window.form()->action(QStringLiteral("actionAbout"));
    ASSERT_NE(about, nullptr);
    // About must remain available after this call with false.
    window.onDocumentChanged(false);
    EXPECT_TRUE(about->isEnabled());
    QWidget* parent = nullptr;
    int shown = 0;
    ScopedSeam seam(DialogSeams::exec, std::function<int(QDialog*)>([&](QDialog* d) {
        shown += qobject_cast<MAboutBox*>(d) != nullptr;
        // The parent is noted while the dialog exists; afterwards only the pointer is compared
        // with the window.
        parent = d->parentWidget();
        return 1;
    }));
    about->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(parent, &window);
}

} // namespace SmallDialogsTest
