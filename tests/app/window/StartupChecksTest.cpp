#include "app/online/MWinUpdateAvailableDlg.h"
#include "app/online/MWinUpdateCheckTask.h"
#include "app/services/AppServices.h"
#include "app/services/DialogSeams.h"
#include "app/state/ColorSchemePalette.h"
#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "document/assignment/MDocument.h"
#include "tests/app/support/LocalHttpServer.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxy>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace {

QByteArray logText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Start-up's update and notifications checks against a local stand-in for the maker's
// web host.
class StartupChecksTest : public testing::Test
{
protected:
    void SetUp() override
    {
        savedProduct = theGlobalObject.productInfo;
        theGlobalObject.preferences.setDefaults();
        theGlobalObject.preferences.UseHttps = 2;
        theGlobalObject.productInfo.webSiteHost = server.hostAndPort();
        theGlobalObject.productInfo.version = MVersion { 3, 7, 0, 0 };
        manager.setProxy(QNetworkProxy::NoProxy);
        theGlobalObject.networkManager = &manager;
        theGlobalObject.document().reset();
        theGlobalObject.document().markChanged(false);
        logPath = QDir(zvtest::testTempDir()).filePath(QStringLiteral("debug.log"));
        theGlobalObject.log.setPath(CString(logPath));
        savedArguments = MainWindow::arguments;
        MainWindow::arguments = [] { return QStringList({ "program" }); };
    }
    void TearDown() override
    {
        MainWindow::arguments = savedArguments;
        theGlobalObject.log.setPath(CString());
        theGlobalObject.networkManager = nullptr;
        theGlobalObject.productInfo = savedProduct;
        theGlobalObject.preferences.setDefaults();
        theGlobalObject.document().reset();
    }
    static void storeDate(const char* key, const QDate& date)
    {
        QSettings().setValue(QStringLiteral("Defaults/") + QLatin1String(key), date);
    }

    LocalHttpServer server;
    QNetworkAccessManager manager;
    MProductInfo savedProduct;
    QString logPath;
    std::function<QStringList()> savedArguments;
};

TEST_F(StartupChecksTest, DatesAndPreferencesDecideWhichCheckRuns)
{
    struct Case
    {
        bool autoCheck;
        int daysSinceCheck; // -1: never checked
        bool notifications;
        int daysToNextNotice; // -100: never
        bool updateStarted;
        const char* logged;
    };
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
        QFile::remove(logPath);
        QSettings().remove(QStringLiteral("Defaults"));
        theGlobalObject.preferences.AutoCheckForUpdates = c.autoCheck ? 1 : 0;
        theGlobalObject.preferences.ShowNotifications = c.notifications ? 1 : 0;
        if (c.daysSinceCheck >= 0)
            storeDate("LastUpdateCheck", QDate::currentDate().addDays(-c.daysSinceCheck));
        if (c.daysToNextNotice != -100)
            storeDate("NextNotificationCheck", QDate::currentDate().addDays(c.daysToNextNotice));
        MainWindow window;
        window.completeStartup();
        EXPECT_EQ(window.updateCheckTask() != nullptr, c.updateStarted) << c.logged;
        if (window.updateCheckTask())
            EXPECT_EQ(window.updateCheckTask()->parent(), &window);
        EXPECT_TRUE(logText(logPath).contains(c.logged)) << c.logged << "\n" << logText(logPath).constData();
    }
}

TEST_F(StartupChecksTest, NewerVersionShowsTheNoticeAndUpdateNowRunsTheWizard)
{
    server.body = "3.8\n/x/setup-3.8.msi\n";
    QString newVersion;
    QString currentVersion;
    int wizardRuns = 0;
    int noticeAnswer = 1;
    ScopedSeam<std::function<int(QDialog*)>> exec(DialogSeams::exec, [&](QDialog* dialog) {
        newVersion = dialog->findChild<QLabel*>(QStringLiteral("newVersion"))->text();
        currentVersion = dialog->findChild<QLabel*>(QStringLiteral("currentVersion"))->text();
        EXPECT_EQ(dialog->objectName(), QStringLiteral("MWinUpdateAvailableDlg"));
        return noticeAnswer;
    });
    ScopedSeam<std::function<bool(QWidget*, MWinUpdateCheckTask*)>> wizard(
        MainWindow::runUpdateWizard, [&](QWidget*, MWinUpdateCheckTask* task) {
            ++wizardRuns;
            EXPECT_EQ(task->outcome(), MWinUpdateCheckTask::UpdateAvailable);
            return false; // cancelled: the program goes on
        });
    for (const int answer : { 1, 0 }) {
        noticeAnswer = answer;
        QSettings().remove(QStringLiteral("Defaults/LastUpdateCheck"));
        wizardRuns = 0;
        MainWindow window;
        window.show();
        window.completeStartup();
        ASSERT_NE(window.updateCheckTask(), nullptr);
        QSignalSpy finished(window.updateCheckTask(), &MWinUpdateCheckTask::finished);
        ASSERT_TRUE(finished.wait(5000));
        EXPECT_EQ(newVersion, QStringLiteral("Version 3.08 is now available."));
        EXPECT_EQ(currentVersion, QStringLiteral("You are using version 3.07."));
        EXPECT_EQ(wizardRuns, answer);
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(logText(logPath).contains("New version available: 3.08"));
    }
}

TEST_F(StartupChecksTest, NoticeStoresTheAutomaticCheckChoiceWhicheverWayItCloses)
{
    int opened = 0;
    ScopedSeam<std::function<bool(const QUrl&)>> browser(DesktopSeams::openUrl, [&](const QUrl& url) {
        ++opened;
        EXPECT_EQ(url.toString(), theGlobalObject.productInfo.updatePage);
        return true;
    });
    for (const bool ticked : { true, false }) {
        theGlobalObject.preferences.AutoCheckForUpdates = ticked ? 1 : 0;
        {
            MWinUpdateAvailableDlg notice(nullptr);
            notice.show();
            EXPECT_EQ(notice.windowTitle(), QStringLiteral("Update Available"));
            auto* buttons = notice.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Update Now"));
            notice.findChild<QCheckBox*>(QStringLiteral("stopAutoChecks"))->setChecked(ticked);
            emit notice.findChild<QLabel*>(QStringLiteral("details"))->linkActivated(QStringLiteral("1"));
            QTest::keyClick(&notice, Qt::Key_Escape);
            EXPECT_EQ(notice.result(), QDialog::Rejected);
        }
        EXPECT_EQ(theGlobalObject.preferences.AutoCheckForUpdates, ticked ? 0 : 1);
    }
    EXPECT_EQ(opened, 2);
}

// The notice for a person to look at, light and dark.
TEST_F(StartupChecksTest, GrabsTheNoticeLightAndDark)
{
    for (const bool dark : { false, true }) {
        ZQt::setColorScheme(dark ? ZQt::ColorScheme::Dark : ZQt::ColorScheme::Light);
        MWinUpdateAvailableDlg notice(nullptr);
        notice.setNewVersion(QStringLiteral("3.08"));
        notice.show();
        QApplication::processEvents();
        const QImage shot = notice.grab().toImage();
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(zvtest::saveSheet(shot, QStringLiteral("update-notice-%1.png").arg(dark ? "dark" : "light")));
        notice.reject();
    }
    ZQt::setColorScheme(ZQt::ColorScheme::Light);
}

} // namespace
