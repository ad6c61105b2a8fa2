/*
 * Works the preferences dialog as a user would: it finds child widgets by object name, clicks,
 * selects or types, then accepts or rejects. The effects are checked in the global preferences,
 * the open assignment, QSettings and the online client. Edits stay inside the dialog until
 * accept(), so the tests compare the state before and after that call. All tests share
 * theGlobalObject, which is why the fixture resets its preferences, its document and the colour
 * scheme around each of them.
 */
#include "app/online/classroom/MNimbraInterface.h"
#include "app/preferences/MPreferencePage.h"
#include "app/preferences/MPreferencesDlg.h"
#include "app/services/DialogSeams.h"
#include "app/state/ColorSchemePalette.h"
#include "app/state/MSecretStore.h"
#include "core/util/MGlobalObject.h"
#include "document/assignment/MDocument.h"
#include "document/assignment/MHeading.h"
#include "tests/app/preferences/PreferencesTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QApplication>
#include <gtest/gtest.h>

using zvtest::widget;
using prefstest::typeInto;

namespace {

int g_changeNotices = 0; // counted by an observer that outlives every test

class PreferencesDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ZQt::setColorScheme(ZQt::ColorScheme::Light);
        theGlobalObject.preferences.setDefaults();
        // Starting from the value the page writes back keeps an untouched OK from changing this
        // field.
        theGlobalObject.preferences.ColorScheme = 1; // what the page makes of it on this style
        theGlobalObject.document().reset();
        // The static's initializer runs once per process, so the observer is added by the first
        // SetUp alone. Adding one per test would count a single change several times.
        static const bool observed = [] {
            theGlobalObject.document().changedObservers.add([] { ++g_changeNotices; });
            return true;
        }();
        (void)observed;
        // Zeroed last, so that notices raised by the resets above are not charged to the test.
        g_changeNotices = 0;
    }
    void TearDown() override
    {
        // The preferences and the document are global, so edits left here would still be there for
        // tests outside this fixture.
        theGlobalObject.preferences.setDefaults();
        theGlobalObject.document().reset();
        ZQt::setColorScheme(ZQt::ColorScheme::Light);
    }

    // Finds a page by its objectName(), so the tests do not depend on the order of the pages.
    // ADD_FAILURE records a miss without leaving the function, hence the null returned after it.
    static QWidget* pageNamed(MPreferencesDlg& dialog, const char* className)
    {
        for (int i = 0; i < dialog.pageCount(); ++i)
            if (dialog.page(i)->objectName() == QLatin1String(className))
                return dialog.page(i);
        ADD_FAILURE() << "no page " << className;
        return nullptr;
    }
};

TEST_F(PreferencesDialogTest, ListsItsPagesAndOpensOnGeneralWithNoRowSelected)
{
    MPreferencesDlg dialog(nullptr);
    auto* list = widget<QListWidget>(&dialog, "listWidget");
    QStringList titles;
    for (int i = 0; i < list->count(); ++i)
        titles << list->item(i)->text();
    EXPECT_EQ(titles,
        QStringList({ "General", "Default Heading", "Multiple Choice", "Default Page Settings", "Question Layout",
            "Notation", "Units and Variables", "Zavo Works" }));
    EXPECT_EQ(dialog.pageCount(), 8);
    EXPECT_EQ(dialog.currentPageIndex(), 0);
    // Page 0 is shown while no row is current, so the shown page and the selected row are separate
    // states. Selecting a row moves the stack to the same index.
    EXPECT_EQ(list->currentRow(), -1);
    list->setCurrentRow(5);
    EXPECT_EQ(widget<QStackedWidget>(&dialog, "stackedWidget")->currentIndex(), 5);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Preferences"));
}

TEST_F(PreferencesDialogTest, CancelChangesNothingAndOkSavesAndUpdatesTheAssignment)
{
    // Taken as a copy, since a reference would only compare the heading with itself after the
    // cancel.
    const MHeading before = theGlobalObject.document().heading();
    {
        MPreferencesDlg dialog(nullptr);
        typeInto(widget<QLineEdit>(pageNamed(dialog, "MPreferencePageHeading"), "titleLineEdit"), "Quiz");
        // Index 3 means five choices, so an edit that slipped through the cancel would show as 5
        // instead of the 4 checked below.
        widget<QComboBox>(pageNamed(dialog, "MPreferencePageChoices"), "numChoices")->setCurrentIndex(3);
        dialog.reject();
    }
    EXPECT_STREQ(theGlobalObject.preferences.Title.data(), "Assignment");
    EXPECT_EQ(theGlobalObject.preferences.NumChoices, 4);
    EXPECT_TRUE(theGlobalObject.document().heading() == before);
    // Cancel must leave the stored settings alone too; it is the accept below that creates this
    // key.
    EXPECT_FALSE(QSettings().contains(QStringLiteral("Defaults/Title")));

    MPreferencesDlg dialog(nullptr);
    typeInto(widget<QLineEdit>(pageNamed(dialog, "MPreferencePageHeading"), "titleLineEdit"), "Quiz");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_STREQ(theGlobalObject.preferences.Title.data(), "Quiz");
    // The assignment's heading was still the old default, so it follows the new one.
    EXPECT_STREQ(theGlobalObject.document().heading().title.data(), "Quiz");
    // A new default heading alone does not mark the assignment modified.
    EXPECT_FALSE(theGlobalObject.document().isModified());
    EXPECT_EQ(QSettings().value(QStringLiteral("Defaults/Title")).toString(), QStringLiteral("Quiz"));
}

// Settings that cannot be written are told once, not lost without a word; a stored value
// that reads as garbage falls back to its default instead of becoming 0.
TEST_F(PreferencesDialogTest, UnwritableSettingsAreToldOnceAndGarbageFallsBackToDefaults)
{
    {
        QSettings settings;
        // Two of the three texts cannot be read as numbers, while the length with its unit can, so
        // a single load() covers both outcomes.
        settings.setValue(QStringLiteral("Defaults/Left"), QStringLiteral("garbage"));
        settings.setValue(QStringLiteral("Defaults/Top"), QStringLiteral("0.75in"));
        settings.setValue(QStringLiteral("Defaults/LineThickness"), QStringLiteral("thick"));
    }
    theGlobalObject.preferences.load();
    // Left and LineThickness fall back to their defaults. Top is converted: 0.75 inch gives 576,
    // which is 768 units to the inch.
    EXPECT_EQ(theGlobalObject.preferences.Left, 972);
    EXPECT_EQ(theGlobalObject.preferences.Top, 576);
    EXPECT_EQ(theGlobalObject.preferences.LineThickness, 1.0);

    // A folder where the settings file should be: no user, not even the superuser, writes it.
    const QString file = QSettings().fileName();
    // The file has to go first, since mkpath() cannot make a folder where a regular file stands.
    QFile::remove(file);
    // Asserted, because without the folder the saves would succeed and the checks below would
    // prove nothing.
    ASSERT_TRUE(QDir().mkpath(file));
    int told = 0;
    MPreferences::setSaveFailureNotice([&] { ++told; });
    // Two accepted dialogs mean two failed saves, yet the notice may come only once.
    for (const char* title : { "Quiz", "Test" }) {
        MPreferencesDlg dialog(nullptr);
        typeInto(widget<QLineEdit>(pageNamed(dialog, "MPreferencePageHeading"), "titleLineEdit"), title);
        dialog.accept();
    }
    EXPECT_EQ(told, 1) << "told at the first failed save only";
    // Later failures are still returned to the caller; only the notice is held back.
    EXPECT_FALSE(theGlobalObject.preferences.save());
    EXPECT_EQ(told, 1);
    // The notice refers to the local counter, so it must be removed before the test returns.
    MPreferences::setSaveFailureNotice(nullptr);
    // With the folder gone, settings can be written at this path again.
    QDir(file).removeRecursively();
}

TEST_F(PreferencesDialogTest, AHeadingEditedInTheAssignmentIsKept)
{
    // This title differs from the default heading, so accept() treats the heading as the user's
    // own: the new default reaches the preferences but not the assignment.
    theGlobalObject.document().heading().title = CString("Chapter 4 test");
    MPreferencesDlg dialog(nullptr);
    typeInto(widget<QLineEdit>(pageNamed(dialog, "MPreferencePageHeading"), "titleLineEdit"), "Quiz");
    dialog.accept();
    EXPECT_STREQ(theGlobalObject.document().heading().title.data(), "Chapter 4 test");
    EXPECT_STREQ(theGlobalObject.preferences.Title.data(), "Quiz");
}

// An accepted dialog has three possible outcomes here: saved only, observers told without a
// modified mark, or assignment marked modified. Each block opens a new dialog, so its changes are
// measured against what the block before it left in the preferences.
TEST_F(PreferencesDialogTest, WhatChangedDecidesWhatTheAssignmentIsTold)
{
    { // nothing changed: saved all the same, nothing marked
        MPreferencesDlg dialog(nullptr);
        dialog.accept();
        EXPECT_FALSE(theGlobalObject.document().isModified());
        EXPECT_EQ(g_changeNotices, 0);
        EXPECT_TRUE(QSettings().contains(QStringLiteral("Defaults/NumChoices")));
    }
    { // the layout: laid out again, not modified
        MPreferencesDlg dialog(nullptr);
        widget<QRadioButton>(pageNamed(dialog, "MPreferencePageLayout"), "tight")->click();
        dialog.accept();
        EXPECT_EQ(theGlobalObject.document().tightLayout(), 1);
        // The first block raised no notice, so this count belongs to the layout change alone.
        EXPECT_EQ(g_changeNotices, 1);
        EXPECT_FALSE(theGlobalObject.document().isModified());
    }
    { // the number of choices: modified
        MPreferencesDlg dialog(nullptr);
        widget<QComboBox>(pageNamed(dialog, "MPreferencePageChoices"), "numChoices")->setCurrentIndex(3);
        dialog.accept();
        EXPECT_EQ(theGlobalObject.preferences.NumChoices, 5);
        EXPECT_TRUE(theGlobalObject.document().isModified());
    }
    // The block above left the assignment modified. Clearing the mark lets the last check see one
    // set by the letters alone.
    theGlobalObject.document().markChanged(false);
    { // the letters: modified
        MPreferencesDlg dialog(nullptr);
        widget<QComboBox>(pageNamed(dialog, "MPreferencePageChoices"), "letterChoices")->setCurrentIndex(1);
        dialog.accept();
        EXPECT_STREQ(theGlobalObject.preferences.Letters.data(), "ABCDE - FGHIJ");
        EXPECT_TRUE(theGlobalObject.document().isModified());
    }
}

TEST_F(PreferencesDialogTest, ARefusingPageIsShownAndTheDialogStaysOpen)
{
    int warnings = 0;
    // Messages are counted instead of shown, so accept() does not wait on a modal box that nobody
    // would close.
    ScopedSeam messages(DialogSeams::message,
        std::function<void(QWidget*, int, const QString&, const QString&)>(
            [&](QWidget*, int, const QString&, const QString&) { ++warnings; }));
    MPreferencesDlg dialog(nullptr);
    QWidget* choices = pageNamed(dialog, "MPreferencePageChoices");
    typeInto(widget<QLineEdit>(choices, "customLetters"), "ABCDEF");
    auto* list = widget<QListWidget>(&dialog, "listWidget");
    // Another page is brought to the front, so the index 2 found later can only come from accept()
    // switching to the page that refused.
    list->setCurrentRow(6);
    dialog.accept();
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(dialog.currentPageIndex(), 2);
    // The switch goes to the shown page alone; the selected row stays where the user left it.
    EXPECT_EQ(list->currentRow(), 6);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_STREQ(theGlobalObject.preferences.Letters.data(), "ABCDE");
}

TEST_F(PreferencesDialogTest, OkAppliesOnlyWhatThePagesEdit)
{
    // Created before the two outside writes below, so its working copy holds the older values.
    // Copying all of it back on OK would undo those writes.
    MPreferencesDlg dialog(nullptr);
    typeInto(widget<QLineEdit>(pageNamed(dialog, "MPreferencePageHeading"), "subtitleLineEdit"), "Algebra");
    // Written elsewhere while the dialog is open.
    theGlobalObject.preferences.setLastUpdateCheck(QDate(2026, 12, 1));
    theGlobalObject.preferences.ShowPunchHoles = 1;
    dialog.accept();
    EXPECT_EQ(theGlobalObject.preferences.LastUpdateCheck, QDate(2026, 12, 1));
    EXPECT_EQ(theGlobalObject.preferences.ShowPunchHoles, 1);
    EXPECT_STREQ(theGlobalObject.preferences.Subtitle.data(), "Algebra");
}

TEST_F(PreferencesDialogTest, RestoreDefaultsResetsOnlyThePageShown)
{
    MPreferencesDlg dialog(nullptr);
    QWidget* problems = pageNamed(dialog, "MPreferencePageProblems");
    widget<QRadioButton>(problems, "radioButtonUnitsMetric")->click();
    typeInto(widget<QLineEdit>(pageNamed(dialog, "MPreferencePageHeading"), "titleLineEdit"), "Quiz");
    // Two pages have been edited, but row 6 shows the one with the units, so only Units goes back
    // to its default and the title keeps its edit.
    widget<QListWidget>(&dialog, "listWidget")->setCurrentRow(6);
    dialog.onRestoreDefaults_clicked();
    // The working copy is checked because restoring defaults is itself an edit, not applied to the
    // global preferences before OK.
    EXPECT_EQ(dialog.workingCopy().Units, 0);
    EXPECT_STREQ(dialog.workingCopy().Title.data(), "Quiz");
}

TEST_F(PreferencesDialogTest, MarginsInCentimetresDoNotDriftOverRepeatedOk)
{
    // Neither margin is a round number of centimetres. At 768 units to the inch, 971 is about
    // 3.211 cm; rounded to 3.21 cm it would come back as 970.6 and could be cut to 970, losing
    // more with each OK.
    theGlobalObject.preferences.Left = 971;
    theGlobalObject.preferences.Top = 1001;
    QSettings().setValue(QStringLiteral("Defaults/MarginUnits"), 1);
    // Each pass flips the orientation, so every OK has a real change to apply. Four passes go 0,
    // 1, 0, 1, 0, which gives the 0 expected below.
    for (int i = 0; i < 4; ++i) {
        MPreferencesDlg dialog(nullptr);
        QWidget* margins = pageNamed(dialog, "MPreferencePageMargins");
        auto* orientation = widget<QComboBox>(margins, "pageOrientation");
        orientation->setCurrentIndex(1 - orientation->currentIndex());
        dialog.accept();
    }
    EXPECT_EQ(theGlobalObject.preferences.DefaultPageOrientation, 0);
    EXPECT_EQ(theGlobalObject.preferences.Left, 971);
    EXPECT_EQ(theGlobalObject.preferences.Top, 1001);
}

TEST_F(PreferencesDialogTest, SignInOptionsReachTheOnlineClientOnlyWhenChanged)
{
    // With the keyring off, the token written by this test stays out of the desktop's keyring.
    MSecretStore::setKeyringEnabled(false);
    MNimbraInterface client;
    // The global pointer is aimed at a local client, so the old one must be put back before that
    // client is destroyed.
    MNimbraInterface* const saved = theGlobalObject.onlineClient;
    theGlobalObject.onlineClient = &client;
    // Sets up the signed-in state in the three places the options act on: the client's email, the
    // stored email and the stored token. It runs again before the sign-out part, because by then
    // the email has been erased.
    auto storeSignIn = [&client] {
        client.email = QStringLiteral("teacher@school.invalid");
        QSettings().setValue(QStringLiteral("Nimbra/email"), client.email);
        MSecretStore::write(QStringLiteral("Nimbra/token"), QStringLiteral("a.b.c"));
    };
    storeSignIn();
    { // accepted without a change, and cancelled with one: the client is left alone
        MPreferencesDlg dialog(nullptr);
        dialog.accept();
    }
    {
        MPreferencesDlg dialog(nullptr);
        QWidget* page = pageNamed(dialog, "MPreferencePageNimbra");
        widget<QCheckBox>(page, "rememberEmail")->click();
        widget<QCheckBox>(page, "autoSignOut")->click();
        dialog.reject();
    }
    EXPECT_EQ(client.email, QStringLiteral("teacher@school.invalid"));
    EXPECT_TRUE(QSettings().contains(QStringLiteral("Nimbra/email")));
    EXPECT_FALSE(MSecretStore::read(QStringLiteral("Nimbra/token")).isEmpty());
    EXPECT_EQ(theGlobalObject.preferences.NimbraRememberEmail, 1);

    {
        MPreferencesDlg dialog(nullptr);
        // The option starts at 1, so one click turns it off. That erases the email from the client
        // and from the settings, but leaves the token, which the other option governs.
        widget<QCheckBox>(pageNamed(dialog, "MPreferencePageNimbra"), "rememberEmail")->click();
        dialog.accept();
    }
    EXPECT_EQ(theGlobalObject.preferences.NimbraRememberEmail, 0);
    EXPECT_TRUE(client.email.isEmpty());
    EXPECT_FALSE(QSettings().contains(QStringLiteral("Nimbra/email")));
    EXPECT_FALSE(MSecretStore::read(QStringLiteral("Nimbra/token")).isEmpty()); // sign-out still off

    storeSignIn();
    {
        MPreferencesDlg dialog(nullptr);
        // This option starts off, so the click turns it on, and accept() removes the stored token
        // right away.
        widget<QCheckBox>(pageNamed(dialog, "MPreferencePageNimbra"), "autoSignOut")->click();
        dialog.accept();
    }
    EXPECT_EQ(theGlobalObject.preferences.NimbraAutoSignOut, 1);
    EXPECT_TRUE(MSecretStore::read(QStringLiteral("Nimbra/token")).isEmpty());
    EXPECT_EQ(QSettings().value(QStringLiteral("Defaults/NimbraAutoSignOut")).toInt(), 1);
    theGlobalObject.onlineClient = saved;
}

// Grabs every page in the light and the dark scheme for a person to look at.
TEST_F(PreferencesDialogTest, GrabsEveryPageLightAndDark)
{
    MPreferencesDlg dialog(nullptr);
    dialog.show();
    for (const bool dark : { false, true }) {
        ZQt::setColorScheme(dark ? ZQt::ColorScheme::Dark : ZQt::ColorScheme::Light);
        // Lets the events caused by the scheme change run, so that the grabs below show the new
        // palette.
        QApplication::processEvents();
        for (int i = 0; i < dialog.pageCount(); ++i) {
            // Selecting the row is what brings page i to the front.
            widget<QListWidget>(&dialog, "listWidget")->setCurrentRow(i);
            const QImage shot = dialog.grab().toImage();
            ASSERT_FALSE(shot.isNull());
            const QString name = QStringLiteral("preferences-%1-%2.png")
                                     .arg(dialog.page(i)->objectName(), dark ? QStringLiteral("dark")
                                                                             : QStringLiteral("light"));
            EXPECT_TRUE(zvtest::saveSheet(shot, name)) << name.toStdString();
            // The page follows the scheme: its background is dark exactly in the dark scheme.
            EXPECT_EQ(qGray(shot.pixel(shot.width() / 2, 4)) < 128, dark) << name.toStdString();
        }
    }
    // Rejected, so that looking through the pages applies no preferences.
    dialog.reject();
}

} // namespace
