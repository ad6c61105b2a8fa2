/*
 * Runs the whole program once inside the test process and judges it by its log, its window and its
 * global objects. An event filter and two timers are set up before runProgram enters the event
 * loop: the filter records the state at the first paint, the polling timer records the later state
 * and closes the window, and the single-shot timer ends the loop if that did not. Most checks come
 * after the loop, when the window is gone and only the copied values, the settings and the log
 * file are left to look at.
 */
#include "app/main/ProgramEntry.h"
#include "app/online/net/MNetworkRequestHelper.h"
#include "app/online/classroom/MNimbraInterface.h"
#include "app/state/MSecretStore.h"
#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "document/assignment/MDocument.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtWidgets/QApplication>
#include <gtest/gtest.h>

namespace {

// The whole start-up and end of the program over the test's application object, in a
// home folder of the test's own; what start-up installed is taken back afterwards.
class ProgramEntryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Turned off before any secret is read or written, so the test does not depend on a
        // keyring being present.
        MSecretStore::setKeyringEnabled(false);
        savedHome = qgetenv("HOME");
        qputenv("HOME", zvtest::testTempDir().toLocal8Bit());
        savedOrganisation = QCoreApplication::organizationName();
        savedApplication = QCoreApplication::applicationName();
        savedArguments = MainWindow::arguments;
        // Start-up sees a bare program name here and none of the arguments given to the test
        // runner.
        MainWindow::arguments = [] { return QStringList({ "program" }); };
        // The maker's hosts are not asked from tests: both checks are off in the store the
        // program's start-up opens.
        QSettings settings(QStringLiteral("Zavo Software"), QStringLiteral("Quintara Grade 6 Math"));
        // The store is opened by explicit names because the application object's own names have
        // not been changed yet. The values are written out at the latest when the settings object
        // ends with this method, before the program starts.
        settings.setValue(QStringLiteral("Defaults/Auto check for updates"), 0);
        settings.setValue(QStringLiteral("Defaults/ShowNotifications"), 0);
    }
    void TearDown() override
    {
        MainWindow::arguments = savedArguments;
        // A null handler brings back Qt's default one, so messages of later tests do not go
        // through a handler that start-up installed.
        qInstallMessageHandler(nullptr);
        theGlobalObject.log.setPath(CString());
        // Start-up leaves these objects behind as raw global pointers. Each is deleted and then
        // set to null, so that a later test in the same process does not meet a dangling pointer.
        delete theGlobalObject.networkManager;
        theGlobalObject.networkManager = nullptr;
        delete theGlobalObject.onlineClient;
        theGlobalObject.onlineClient = nullptr;
        theGlobalObject.preferences.setDefaults();
        QCoreApplication::setOrganizationName(savedOrganisation);
        QCoreApplication::setApplicationName(savedApplication);
        qputenv("HOME", savedHome);
    }
    QByteArray savedHome;
    QString savedOrganisation;
    QString savedApplication;
    std::function<QStringList()> savedArguments;
};

// Reads the log when the main window's first paint arrives.
class FirstPaintLogReader : public QObject
{
public:
    QByteArray logAtFirstPaint;
    bool painted = false;
    bool networkAtFirstPaint = false;
    bool signedInAtFirstPaint = false;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A filter on the application object sees the events of other objects too, so the main
        // window is picked out by its pointer. The painted flag keeps later paints from
        // overwriting the first record.
        if (!painted && event->type() == QEvent::Paint && watched == theGlobalObject.mainWindow) {
            painted = true;
            networkAtFirstPaint = theGlobalObject.networkManager != nullptr;
            // A client that does not exist yet counts as not signed in.
            signedInAtFirstPaint = theGlobalObject.onlineClient && theGlobalObject.onlineClient->isSignedIn();
            QFile log(theGlobalObject.log.path().ToQString());
            if (log.open(QIODevice::ReadOnly))
                logAtFirstPaint = log.readAll();
        }
        // False passes the event on, so the window still gets painted.
        return false;
    }
};

TEST_F(ProgramEntryTest, StartsInOrderShowsTheWindowAndEndsNormally)
{
    // A stored sign-in, in the secret store of the program's own settings.
    QCoreApplication::setOrganizationName(QStringLiteral("Zavo Software"));
    QCoreApplication::setApplicationName(QStringLiteral("Quintara Grade 6 Math"));
    QJsonObject claims;
    // An hour ahead is far more than the test takes, so the sign-in is still valid when start-up
    // reads it. A double holds this count of seconds exactly.
    claims.insert(QStringLiteral("exp"), static_cast<double>(QDateTime::currentSecsSinceEpoch() + 3600));
    // Web tokens use the URL alphabet of base64 without padding, which keeps '+', '/' and '=' out
    // of the text.
    const QByteArray middle = QJsonDocument(claims).toJson(QJsonDocument::Compact).toBase64(
        QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    ASSERT_TRUE(MSecretStore::write(QStringLiteral("Nimbra/token"),
        QStringLiteral("eyJhbGciOiJIUzI1NiJ9.") + QString::fromLatin1(middle) + QStringLiteral(".c2lnbmF0dXJl")));

    FirstPaintLogReader reader;
    qApp->installEventFilter(&reader);
    bool shown = false;
    bool network = false;
    bool signedIn = false;
    bool bannerFirst = false;
    bool light = false;
    QString title;
    QString logPath;
    // Looks once the start-up steps after the first paint have run (or after a long wait).
    QTimer check;
    QElapsedTimer waited;
    waited.start();
    // The lambda changes locals by reference, which works because runProgram returns before they
    // go out of scope. A failed ASSERT in here leaves only this call of the lambda, not the test.
    QObject::connect(&check, &QTimer::timeout, [&] {
        QWidget* window = theGlobalObject.mainWindow;
        ASSERT_NE(window, nullptr);
        QFile soFar(theGlobalObject.log.path().ToQString());
        // After ten seconds the values are taken even if the line never came, so a missing line
        // ends in failed expectations and not in a hang.
        if (waited.elapsed() < 10000 && !(soFar.open(QIODevice::ReadOnly) && soFar.readAll().contains("Not checking for updates.")))
            return;
        check.stop();
        shown = window->isVisible();
        network = theGlobalObject.networkManager != nullptr
            && theGlobalObject.networkManager->transferTimeout() == MNetworkRequestHelper::transferTimeoutMs;
        signedIn = theGlobalObject.onlineClient && theGlobalObject.onlineClient->isSignedIn();
        title = window->windowTitle();
        light = !theGlobalObject.isDarkScheme();
        logPath = theGlobalObject.log.path().ToQString();
        QFile log(logPath);
        bannerFirst = log.open(QIODevice::ReadOnly) && log.readAll().contains("Quintara Grade 6 Math - Worksheets - v3.07");
        // Closing the window is what normally ends the loop, so everything to be checked later has
        // to be copied before this call.
        window->close();
    });
    check.start(50);
    QTimer stop; // only if closing the window did not end the loop
    stop.setSingleShot(true);
    // The exit code differs from the 0 expected of runProgram, so an end forced by this timer can
    // be told from a normal one.
    QObject::connect(&stop, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    stop.start(20000);

    EXPECT_EQ(runProgram(*qApp), 0);
    EXPECT_EQ(theGlobalObject.mainWindow, nullptr);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(light);
    EXPECT_TRUE(bannerFirst) << "the log's start banner is written before the window shows";
    EXPECT_EQ(title, QStringLiteral("Assignment[*] - Quintara Grade 6 Math"));
    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Without trimming, the final line break would leave an empty last entry in the list.
    const QList<QByteArray> lines = log.readAll().trimmed().split('\n');
    EXPECT_TRUE(lines.last().endsWith("(I) Program ending normally.")) << lines.last().toStdString();
    // QSettings without arguments goes by the application's current names, which are still the
    // program's because TearDown has not run.
    EXPECT_TRUE(QSettings().contains(QStringLiteral("mwGeometry"))) << "the window's settings were saved";

    // The network lines of the log and the update check wait for the window's first paint,
    // then run in the start-up order.
    qApp->removeEventFilter(&reader);
    // Without a recorded paint the flags below would still hold their initial false and prove
    // nothing, so the test stops here.
    ASSERT_TRUE(reader.painted);
    // The network manager and the stored sign-in (the keyring may take seconds) come after it.
    EXPECT_FALSE(reader.networkAtFirstPaint);
    EXPECT_FALSE(reader.signedInAtFirstPaint);
    EXPECT_TRUE(network);
    EXPECT_TRUE(signedIn);
    MSecretStore::remove(QStringLiteral("Nimbra/token"));
    EXPECT_TRUE(reader.logAtFirstPaint.contains("Quintara Grade 6 Math - Worksheets - v3.07"));
    EXPECT_FALSE(reader.logAtFirstPaint.contains("Available network backends: "));
    EXPECT_FALSE(reader.logAtFirstPaint.contains("Not checking for updates.  Option is off."));
    // Gives the index of the first line that contains the text, or -1 if there is none.
    const auto lineWith = [&](const char* text) {
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].contains(text))
                return i;
        return qsizetype(-1);
    };
    const qsizetype backends = lineWith("Available network backends: ");
    // Needs its own check: were this line missing, its index of -1 would let the comparison after
    // it pass for a line found anywhere.
    EXPECT_GE(backends, 0);
    EXPECT_GT(lineWith("Not checking for updates.  Option is off."), backends);
    EXPECT_GT(lineWith("Program ending normally."), lineWith("Not checking for updates.  Option is off."));
}

} // namespace
