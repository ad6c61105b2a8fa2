/*
 * Runs a MainWindow and its update notice through the start-up checks, the help and update
 * commands and the hand-over to an installer. The fixture points the shared product addresses, log
 * and program arguments at test values, and scoped seams stand in for dialogs, the browser, the
 * wizard and the installer starter. Tests then read the outcome from the window's task, from what
 * the seams captured and from the log text. Settings, preferences, the document and the log are
 * shared between tests, so a test writes what it needs before it builds the window or notice that
 * depends on it. Seams are declared before the windows they serve, so they are still in place
 * while those windows are destroyed.
 */
#include "app/online/update/MWinUpdateAvailableDlg.h"
#include "app/online/update/MWinUpdateCheckTask.h"
#include "app/services/AppServices.h"
#include "app/services/DialogSeams.h"
#include "app/state/ColorSchemePalette.h"
#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "document/assignment/MDocument.h"
#include "tests/app/support/LocalHttpServer.h"
#include "tests/app/support/MakerHostTest.h"
#include "tests/app/window/WindowTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtGui/QAction>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace {

// Gives empty bytes when the file cannot be opened, so a search in a log that was never written
// simply finds nothing.
QByteArray logText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Start-up's update and notifications checks against a local stand-in for the maker's
// web host.
class StartupChecksTest : public MakerHostTest
{
protected:
    // The base set-up runs first and the product values are assigned after it, so the tests see
    // the addresses given here.
    void SetUp() override
    {
        MakerHostTest::SetUp();
        theGlobalObject.productInfo.updateFile = QStringLiteral("/updates/QG6-X.txt");
        theGlobalObject.productInfo.updatePage = QStringLiteral("https://www.maker.test/update/qg6singleupdates.html");
        // The document is global and outlives a test. Resetting it and clearing its changed flag
        // keeps an earlier test's questions out of the next window.
        theGlobalObject.document().reset();
        theGlobalObject.document().markChanged(false);
        logPath = QDir(zvtest::testTempDir()).filePath(QStringLiteral("debug.log"));
        theGlobalObject.log.setPath(CString(logPath));
        // The arguments hook is static, so the previous one is kept for TearDown. The replacement
        // reports a bare program name, which keeps the test runner's own command line away from
        // the window.
        savedArguments = MainWindow::arguments;
        MainWindow::arguments = [] { return QStringList({ "program" }); };
    }
    void TearDown() override
    {
        // Puts the shared hook and log path back before the base tear-down, and empties the
        // document last so that nothing is carried into the next test.
        MainWindow::arguments = savedArguments;
        theGlobalObject.log.setPath(CString());
        MakerHostTest::TearDown();
        theGlobalObject.document().reset();
    }
    // Stores the date in the "Defaults" group, the one the table test clears as a whole between
    // cases.
    static void storeDate(const char* key, const QDate& date)
    {
        QSettings().setValue(QStringLiteral("Defaults/") + QLatin1String(key), date);
    }

    QString logPath;
    std::function<QStringList()> savedArguments;
};

// Each case stores its dates and preferences, starts a new window and compares two results:
// whether an update task exists and whether the expected sentence is in the log.
TEST_F(StartupChecksTest, DatesAndPreferencesDecideWhichCheckRuns)
{
    struct Case
    {
        bool autoCheck;
        int daysSinceCheck; // -1: never checked
        bool notifications;
        // A value of -1 would be a real offset here, meaning yesterday, so the marker for "no
        // date" has to be a different number from the one above.
        int daysToNextNotice; // -100: never
        bool updateStarted;
        // Looked for anywhere in the log, so a case can pick out one sentence among several.
        const char* logged;
    };
    // The limit is a week: 7 days starts a check and 6 does not. The second and fifth rows have
    // the same settings but expect different sentences, because a running update check also rules
    // out the notifications check. The last two rows use 2 days, which keeps the update check from
    // running so that the decision about notifications is reached on its own terms: first the
    // option, then a next date of tomorrow.
    const Case cases[] = {
        { false, -1, false, -100, false, "Not checking for updates.  Option is off." },
        { true, -1, true, -100, true, "Never checked for updates.  Checking now..." },
        { true, 7, true, -100, true, "Last checked for updates 7 days ago.  Checking..." },
        { true, 6, true, -100, false, "Last checked for updates 6 days ago.  Not checking." },
        { true, -1, true, -100, true, "Not checking for notifications because we're checking for updates." },
        { true, 2, false, -100, false, "Not checking for notifications.  The option is off." },
        { true, 2, true, 1, false, "Not checking for notifications.  It hasn't been long enough." },
    };
    server.silent = true; // the check stays running; only the start matters here
    for (const Case& c : cases) {
        // Without this a sentence logged by an earlier case could satisfy the search in a later
        // one.
        QFile::remove(logPath);
        // Clears both dates together, so a row marked as never checked does not inherit the date
        // stored by the row before it.
        QSettings().remove(QStringLiteral("Defaults"));
        theGlobalObject.preferences.AutoCheckForUpdates = c.autoCheck ? 1 : 0;
        theGlobalObject.preferences.ShowNotifications = c.notifications ? 1 : 0;
        // A count of 7 stores today's date minus seven days. For -1 nothing is stored, which is
        // how "never" is expressed.
        if (c.daysSinceCheck >= 0)
            storeDate("LastUpdateCheck", QDate::currentDate().addDays(-c.daysSinceCheck));
        if (c.daysToNextNotice != -100)
            storeDate("NextNotificationCheck", QDate::currentDate().addDays(c.daysToNextNotice));
        // Built after the settings are in place and destroyed at the end of the pass, so no two
        // cases share a window.
        MainWindow window;
        window.completeStartup();
        EXPECT_EQ(window.updateCheckTask() != nullptr, c.updateStarted) << c.logged;
        // The window has to be the parent: the silent server leaves the check unfinished, and Qt
        // then deletes the task together with the window.
        if (window.updateCheckTask())
            EXPECT_EQ(window.updateCheckTask()->parent(), &window);
        EXPECT_TRUE(logText(logPath).contains(c.logged)) << c.logged << "\n" << logText(logPath).constData();
    }
}

// Goes through start-up twice with a newer version on the server, first answering the notice with
// 1 and then with 0. The wizard may run only after the 1, and the window must stay open both
// times.
TEST_F(StartupChecksTest, NewerVersionShowsTheNoticeAndUpdateNowRunsTheWizard)
{
    // The first line of the reply is the version and the second a path. The version sent as 3.8 is
    // expected back as 3.08 in both the notice and the log, so the minor part is padded to two
    // digits.
    server.body = "3.8\n/x/setup-3.8.msi\n";
    QString newVersion;
    QString currentVersion;
    int wizardRuns = 0;
    // Captured by reference in the seam below, so the loop can change the answer without
    // installing the seam again.
    int noticeAnswer = 1;
    // Replaces the modal loop, which would otherwise block the test. The label texts are copied
    // out here because the dialog need not exist any more when they are compared.
    ScopedSeam<std::function<int(QDialog*)>> exec(DialogSeams::exec, [&](QDialog* dialog) {
        newVersion = dialog->findChild<QLabel*>(QStringLiteral("newVersion"))->text();
        currentVersion = dialog->findChild<QLabel*>(QStringLiteral("currentVersion"))->text();
        EXPECT_EQ(dialog->objectName(), QStringLiteral("MWinUpdateAvailableDlg"));
        return noticeAnswer;
    });
    ScopedSeam<std::function<QString(QWidget*, MWinUpdateCheckTask*)>> wizard(
        MainWindow::runUpdateWizard(), [&](QWidget*, MWinUpdateCheckTask* task) {
            ++wizardRuns;
            EXPECT_EQ(task->outcome(), MWinUpdateCheckTask::UpdateAvailable);
            return QString(); // cancelled: the program goes on
        });
    for (const int answer : { 1, 0 }) {
        noticeAnswer = answer;
        // With no stored date the check starts in both passes, whatever the first pass left in the
        // settings.
        QSettings().remove(QStringLiteral("Defaults/LastUpdateCheck"));
        wizardRuns = 0;
        MainWindow window;
        window.show();
        window.completeStartup();
        ASSERT_NE(window.updateCheckTask(), nullptr);
        // The spy is attached before the event loop runs again, so a finish reported from that
        // loop is not missed. The wait runs the loop for at most five seconds.
        QSignalSpy finished(window.updateCheckTask(), &MWinUpdateCheckTask::finished);
        ASSERT_TRUE(finished.wait(5000));
        EXPECT_EQ(newVersion, QStringLiteral("Version 3.08 is now available."));
        EXPECT_EQ(currentVersion, QStringLiteral("You are using version 3.07."));
        // The answer doubles as the expected count: 1 gives one wizard run and 0 gives none.
        EXPECT_EQ(wizardRuns, answer);
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(logText(logPath).contains("New version available: 3.08"));
    }
}

// The box says "stop", so its tick is the inverse of the stored preference. The notice is closed
// with Escape, which rejects it, to show that the choice is kept without pressing Update Now.
TEST_F(StartupChecksTest, NoticeStoresTheAutomaticCheckChoiceWhicheverWayItCloses)
{
    int opened = 0;
    ScopedSeam<std::function<bool(const QUrl&)>> browser(DesktopSeams::openUrl, [&](const QUrl& url) {
        ++opened;
        EXPECT_EQ(url.toString(), theGlobalObject.productInfo.updatePage);
        return true;
    });
    for (const bool ticked : { true, false }) {
        // Starts from the opposite of the expected result, so a notice that stores nothing fails:
        // ticked goes from 1 to 0, unticked from 0 to 1.
        theGlobalObject.preferences.AutoCheckForUpdates = ticked ? 1 : 0;
        {
            MWinUpdateAvailableDlg notice(nullptr);
            notice.show();
            EXPECT_EQ(notice.windowTitle(), QStringLiteral("Update Available"));
            auto* buttons = notice.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Update Now"));
            notice.findChild<QCheckBox*>(QStringLiteral("stopAutoChecks"))->setChecked(ticked);
            // Emitting the label's signal stands in for a click on its link. It happens once per
            // pass, which gives the count of 2 checked after the loop.
            emit notice.findChild<QLabel*>(QStringLiteral("details"))->linkActivated(QStringLiteral("1"));
            QTest::keyClick(&notice, Qt::Key_Escape);
            EXPECT_EQ(notice.result(), QDialog::Rejected);
        }
        EXPECT_EQ(theGlobalObject.preferences.AutoCheckForUpdates, ticked ? 0 : 1);
    }
    EXPECT_EQ(opened, 2);
}

TEST_F(StartupChecksTest, NoticeDetailsLinkWorksFromTheKeyboard)
{
    int opened = 0;
    ScopedSeam<std::function<bool(const QUrl&)>> browser(DesktopSeams::openUrl, [&](const QUrl&) {
        ++opened;
        return true;
    });
    MWinUpdateAvailableDlg notice(nullptr);
    notice.show();
    // A widget reports keyboard focus only while its window is the active one, so the notice is
    // activated before the focus is set and checked.
    QApplication::setActiveWindow(&notice);
    auto* details = notice.findChild<QLabel*>(QStringLiteral("details"));
    // The label takes the focus, Tab selects its link, Enter follows it.
    EXPECT_NE(details->focusPolicy() & Qt::TabFocus, 0);
    details->setFocus(Qt::TabFocusReason);
    // Stops the test here if the focus was not taken, since the key presses below would then prove
    // nothing about the link.
    ASSERT_TRUE(details->hasFocus());
    QTest::keyClick(details, Qt::Key_Tab);
    QTest::keyClick(details, Qt::Key_Return);
    EXPECT_EQ(opened, 1);
    notice.reject();
}

// The notice for a person to look at, light and dark.
TEST_F(StartupChecksTest, GrabsTheNoticeLightAndDark)
{
    for (const bool dark : { false, true }) {
        // Set before the notice is built, so the notice is created and shown under the scheme
        // being pictured.
        ZQt::setColorScheme(dark ? ZQt::ColorScheme::Dark : ZQt::ColorScheme::Light);
        MWinUpdateAvailableDlg notice(nullptr);
        notice.setNewVersion(QStringLiteral("3.08"));
        notice.show();
        // Lets pending layout and paint events run before the picture is taken.
        QApplication::processEvents();
        const QImage shot = notice.grab().toImage();
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(zvtest::saveSheet(shot, QStringLiteral("update-notice-%1.png").arg(dark ? "dark" : "light")));
        notice.reject();
    }
    // The scheme is not tied to the notice and the loop ends on dark, so it is set back to light
    // for the tests that follow.
    ZQt::setColorScheme(ZQt::ColorScheme::Light);
}

} // namespace

namespace {

// Searches the window's children by object name, at any depth. An unknown name gives null, and
// callers use the result directly, so the name must match an existing action.
QAction* startupAction(MainWindow& window, const char* name)
{
    return window.findChild<QAction*>(QLatin1String(name));
}

// Follows the two site addresses from the settings through productInfo to the address the browser
// receives.
TEST_F(StartupChecksTest, HelpCommandsOpenTheirPagesFromTheSettings)
{
    QList<QUrl> opened;
    ScopedSeam<std::function<bool(const QUrl&)>> browser(DesktopSeams::openUrl, [&](const QUrl& url) {
        opened << url;
        return true;
    });
    QSettings().setValue(QStringLiteral("Services/HelpSiteAddress"), QStringLiteral("https://help.local.test/"));
    QSettings().setValue(QStringLiteral("Services/ClassroomSiteAddress"), QStringLiteral("https://class.local.test/"));
    // The commands work from the addresses held in productInfo, so the settings just written have
    // to be read into it first.
    theGlobalObject.productInfo.readServiceAddresses();
    MainWindow window;
    for (const char* name : { "actionHelp", "actionAboutZavoWorks" }) {
        // Triggering a disabled action does nothing, so the enabled state is asserted first. A
        // failure then names the action instead of showing up later as a missing page.
        ASSERT_TRUE(startupAction(window, name)->isEnabled()) << name;
        startupAction(window, name)->trigger();
    }
    // The help address gets "#/home" added after its slash, while the classroom address is opened
    // as it was stored.
    EXPECT_EQ(opened, QList<QUrl>({ QUrl(QStringLiteral("https://help.local.test/#/home")),
                          QUrl(QStringLiteral("https://class.local.test/")) }));

    // An address that would leave https is not handed to the browser.
    theGlobalObject.productInfo.classroomSiteAddress = QStringLiteral("http://class.local.test/");
    startupAction(window, "actionAboutZavoWorks")->trigger();
    // The loop above opened two pages, so a count still at 2 means the http address added none.
    EXPECT_EQ(opened.size(), 2);
    // Stored settings outlast the test, so the whole group is removed again.
    QSettings().remove(QStringLiteral("Services"));
}

// Help from the keyboard where no browser starts: the teacher reads why and where the page
// is, rather than nothing happening.
TEST_F(StartupChecksTest, HelpWithoutABrowserSaysSoAndGivesTheAddress)
{
    int tried = 0;
    ScopedSeam<std::function<bool(const QUrl&)>> browser(DesktopSeams::openUrl, [&](const QUrl&) {
        ++tried;
        // The false result reports that no browser was started, which is what leads to the
        // message.
        return false;
    });
    QStringList shown;
    ScopedSeam<std::function<void(QWidget*, int, const QString&, const QString&)>> message(DialogSeams::message,
        [&](QWidget*, int icon, const QString& title, const QString& text) {
            // Joins icon, title and text with bars so that one comparison covers all three.
            // Neither title nor text may contain a bar, because the string is split at them again
            // below.
            shown << QString::number(icon) + QLatin1Char('|') + title + QLatin1Char('|') + text;
        });
    QSettings().setValue(QStringLiteral("Services/HelpSiteAddress"), QStringLiteral("https://help.local.test/"));
    theGlobalObject.productInfo.readServiceAddresses();
    MainWindow window;
    window.show();
    QApplication::setActiveWindow(&window);
    // The F1 shortcut reaches the window only while it is active, so the test waits for that
    // before pressing the key.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F1);
    EXPECT_EQ(tried, 1);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0],
        QStringLiteral("2|%1|No web browser could be started to show this page.  You can open it in a browser "
                       "yourself:\n\nhttps://help.local.test/#/home")
            .arg(theGlobalObject.productInfo.translatedFullName));
    // Splitting gives the icon number at index 0, the title at 1 and the text at 2. The picture is
    // made from these, so it shows the words the window produced.
    const QStringList parts = shown[0].split(QLatin1Char('|'));
    EXPECT_TRUE(zvtest::saveMessageBoxPicture(2, parts.value(1), parts.value(2), QStringLiteral("help-without-browser.png")));
    QSettings().remove(QStringLiteral("Services"));
}

TEST_F(StartupChecksTest, CheckForUpdatesRunsTheWizardWithoutATask)
{
    // Starts as a non-null value that is never dereferenced, so finding null at the end proves
    // that the wizard was called and was given no task.
    MWinUpdateCheckTask* given = reinterpret_cast<MWinUpdateCheckTask*>(1);
    {
        // With an empty function as the wizard the command must be disabled. The block ends this
        // seam and its window before a working wizard is installed.
        ScopedSeam<std::function<QString(QWidget*, MWinUpdateCheckTask*)>> none(MainWindow::runUpdateWizard(), {});
        MainWindow window;
        EXPECT_FALSE(startupAction(window, "actionCheckForUpdates")->isEnabled());
    }
    ScopedSeam<std::function<QString(QWidget*, MWinUpdateCheckTask*)>> wizard(
        MainWindow::runUpdateWizard(), [&](QWidget*, MWinUpdateCheckTask* task) {
            given = task;
            return QString(); // cancelled, or finished without a download
        });
    MainWindow window;
    window.show();
    ASSERT_TRUE(startupAction(window, "actionCheckForUpdates")->isEnabled());
    startupAction(window, "actionCheckForUpdates")->trigger();
    EXPECT_EQ(given, nullptr);
    EXPECT_TRUE(window.isVisible());
}

// No installer runs on this platform: the update page opens and the program goes on. Where
// a starter exists, it gets "msiexec /i" and the path with backslashes, after saving was
// offered.
TEST_F(StartupChecksTest, InstallerIsHandedOverOnlyWhereAStarterExists)
{
    QList<QUrl> opened;
    ScopedSeam<std::function<bool(const QUrl&)>> browser(DesktopSeams::openUrl, [&](const QUrl& url) {
        opened << url;
        return true;
    });
    // Has a space and forward slashes on purpose, to show that the path stays one argument and
    // that its separators are converted.
    const QString path = QStringLiteral("/tmp/zavo update/update-installer.msi");
    {
        // Runs before any starter is installed below, so this window takes the branch that opens
        // the update page.
        MainWindow window;
        window.show();
        window.closeAndRunInstaller(path);
        EXPECT_EQ(opened, QList<QUrl>({ QUrl(theGlobalObject.productInfo.updatePage) }));
        EXPECT_TRUE(window.isVisible());
    }

    QStringList started;
    // Captured by reference, so the same starter can first fail and later succeed.
    bool starts = true;
    ScopedSeam<std::function<bool(const QString&, const QStringList&)>> starter(
        MainWindow::startInstaller, [&](const QString& program, const QStringList& arguments) {
            // Puts the program in front of its arguments, so the whole command is compared as one
            // list.
            started = QStringList(program) + arguments;
            return starts;
        });
    int asked = 0;
    ScopedSeam<std::function<int(QWidget*, const QString&, const QString&)>> ask(
        MainWindow::askYesNoCancel, [&](QWidget*, const QString&, const QString&) {
            ++asked;
            return 2; // Cancel
        });
    QStringList warnings;
    ScopedSeam<std::function<void(QWidget*, int, const QString&, const QString&)>> message(
        DialogSeams::message, [&](QWidget*, int, const QString&, const QString& text) { warnings << text; });

    MainWindow window;
    window.show();
    // A modified window must ask about saving first. The Cancel answer ends the hand-over, so the
    // starter is never reached.
    window.setWindowModified(true);
    window.closeAndRunInstaller(path);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(started.isEmpty()) << "cancelled at the question to save";

    // With nothing to save the starter is reached. Its failure must give a warning and leave the
    // window open, so the user does not lose the program without getting an installer.
    window.setWindowModified(false);
    starts = false;
    window.closeAndRunInstaller(path);
    EXPECT_EQ(started, QStringList({ "msiexec", "/i", "\\tmp\\zavo update\\update-installer.msi" }));
    EXPECT_EQ(warnings,
        QStringList({ "Failed to start installer.  Please try downloading and installing the update manually." }));
    EXPECT_TRUE(window.isVisible());

    // Once the starter succeeds the window closes itself, and the log records the hand-over.
    starts = true;
    window.closeAndRunInstaller(path);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(logText(logPath).contains("Starting installer for new version and quitting"));
}

} // namespace
