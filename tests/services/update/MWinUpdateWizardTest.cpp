/*
 * Drives the update wizard from the check through the download to its final pages, against a local
 * server that plays both the web host and the download host. A wizard given no task makes its own
 * check first, while one given a finished check goes straight to the download. The tests steer the
 * outcome through the update file, the installer's answer, the server's silence and the globals
 * for host, version, https rule and network manager. These globals are read while a wizard runs,
 * so they have to be set before the step they are meant to affect. Waiting is done by running the
 * event loop until the wizard reaches a page.
 */
#include "app/online/update/MWinUpdateCheckTask.h"
#include "app/online/net/MakerRequests.h"
#include "app/services/AppServices.h"
#include "app/services/DialogSeams.h"
#include "app/state/ColorSchemePalette.h"
#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "services/update/MWinUpdateWizard.h"
#include "services/update/MWinUpdateWizardPages.h"
#include "tests/app/support/LocalHttpServer.h"
#include "tests/app/window/WindowTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QTcpServer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <gtest/gtest.h>
#include <memory>

namespace {

LocalHttpServer::Answer wizardAnswer(int status, const QByteArray& body)
{
    LocalHttpServer::Answer answer;
    answer.status = status;
    answer.body = body;
    return answer;
}

// 35 characters of text and 4000 of filling make 4035 bytes, enough to be sent in several pieces
// by the slow download test.
const QByteArray kInstaller = QByteArray("MSI installer bytes of version 3.8 ") + QByteArray(4000, 'x');

QByteArray sha256Hex(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }

// Looks for the label inside the named page, so that equal label names on other pages do not get
// in the way. Both names have to exist, since the results are used without a test for null.
QString wizardLabel(QWizard& wizard, const char* page, const char* label)
{
    QWidget* owner = wizard.findChild<QWidget*>(QLatin1String(page));
    return owner->findChild<QLabel*>(QLatin1String(label))->text();
}

// Asks whether the label would show if its page did. The answer therefore depends on the label
// having been hidden, not on which page the wizard has open.
bool wizardLabelShown(QWizard& wizard, const char* page, const char* label)
{
    QWidget* owner = wizard.findChild<QWidget*>(QLatin1String(page));
    return owner->findChild<QLabel*>(QLatin1String(label))->isVisibleTo(owner);
}

// The maker's web and download hosts are one local server; it serves the update file and
// the installer.
class UpdateWizardTest : public testing::Test
{
protected:
    void SetUp() override
    {
        zvtest::freshWindowState();
        savedProduct = theGlobalObject.productInfo;
        theGlobalObject.preferences.UseHttps = 2;
        // A static switch that outlives the fixture, so TearDown turns it on again.
        MakerRequests::httpsOnly = false; // the local server speaks plain http
        theGlobalObject.productInfo.webSiteHost = server.hostAndPort();
        theGlobalObject.productInfo.downloadHost = server.hostAndPort();
        theGlobalObject.productInfo.updateFile = QStringLiteral("/updates/QG6-X.txt");
        theGlobalObject.productInfo.updatePage = QStringLiteral("https://www.maker.test/update/qg6singleupdates.html");
        theGlobalObject.productInfo.version = MVersion { 3, 7, 0, 0 };
        manager.setProxy(QNetworkProxy::NoProxy);
        theGlobalObject.networkManager = &manager;
        // 3.8 is newer than the 3.7 set above, so a test that changes nothing finds an update
        // whose digest matches the installer.
        serveUpdate("3.8", sha256Hex(kInstaller));
        server.routes.insert("/dl/setup-3.8.msi", wizardAnswer(200, kInstaller));
    }
    void TearDown() override
    {
        MakerRequests::httpsOnly = true;
        theGlobalObject.networkManager = nullptr;
        theGlobalObject.productInfo = savedProduct;
        zvtest::endWindowState();
    }
    // The update file names the installer on the download host and, after the ARM64 line,
    // its digest.
    void serveUpdate(const QByteArray& version, const QByteArray& digest)
    {
        // For 3.8 the lines are the version, /x/setup.msi, /dl/setup-3.8.msi, an empty line and
        // the digest twice. The tests expect the download from the second path; the first has no
        // route here. An empty digest leaves the last two lines blank. Calling this again replaces
        // the earlier file.
        server.routes.insert("/updates/QG6-X.txt",
            wizardAnswer(200, version + "\n/x/setup.msi\n/dl/setup-3.8.msi\n\n" + digest + "\n" + digest + "\n"));
    }
    // A finished start-up check.
    std::unique_ptr<MWinUpdateCheckTask> finishedCheck()
    {
        // The caller owns the task and hands the wizard a bare pointer, so the task has to be
        // declared before the wizard in order to outlive it.
        auto task = std::make_unique<MWinUpdateCheckTask>(nullptr);
        QSignalSpy finished(task.get(), &MWinUpdateCheckTask::finished);
        task->begin();
        // EXPECT and not ASSERT, because ASSERT cannot leave a function that returns a value.
        // Callers that need a certain result test outcome() themselves.
        EXPECT_TRUE(finished.wait(5000));
        return task;
    }
    // Runs the event loop until the page is current, and gives false after five seconds. It looks
    // only from time to time, so it suits pages where the wizard rests, not those it may pass
    // through quickly.
    static bool reaches(QWizard& wizard, int id) { return QTest::qWaitFor([&] { return wizard.currentId() == id; }, 5000); }
    // Counts the requests the server has recorded, whether or not it answered them. The space
    // after the path ends the match, so a longer path that begins the same way is not counted.
    int requestsFor(const QByteArray& path) const
    {
        int count = 0;
        for (const QByteArray& request : server.requests)
            count += request.startsWith("GET " + path + " ") ? 1 : 0;
        return count;
    }

    LocalHttpServer server;
    QNetworkAccessManager manager;
    MProductInfo savedProduct;
};

TEST_F(UpdateWizardTest, FromTheMenuThroughTheDownloadToTheCheckedInstaller)
{
    // Without a task the wizard begins on its check page and runs the check itself.
    MWinUpdateWizard wizard(nullptr, nullptr);
    wizard.show();
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Software Update"));
    EXPECT_EQ(wizard.currentId(), MWinUpdateWizard::CheckPage);
    ASSERT_TRUE(reaches(wizard, MWinUpdateWizard::UpdateAvailablePage));
    // The minor number is shown with two digits: 3.8 becomes 3.08 and the running 3.7 becomes
    // 3.07.
    EXPECT_EQ(wizardLabel(wizard, "MWinUpdateWizardPageUpdateAvailable", "newVersion"),
        QStringLiteral("Version 3.08 is now available."));
    EXPECT_EQ(wizardLabel(wizard, "MWinUpdateWizardPageUpdateAvailable", "currentVersion"),
        QStringLiteral("You are using version 3.07."));
    EXPECT_EQ(wizard.button(QWizard::NextButton)->text(), QStringLiteral("Download"));
    // Pending events run first, so that the button is seen in its settled state.
    QApplication::processEvents();
    EXPECT_FALSE(wizard.button(QWizard::BackButton)->isEnabled());

    // This one step starts the download. The wizard moves on to the success page by itself once
    // the file has been checked.
    wizard.next();
    ASSERT_TRUE(reaches(wizard, MWinUpdateWizard::SuccessPage));
    // The doubled ampersand is Qt's way to show a single one; alone it would mark a shortcut key.
    EXPECT_EQ(wizard.button(QWizard::FinishButton)->text(), QStringLiteral("Quit && Install Update"));
    QApplication::processEvents();
    EXPECT_FALSE(wizard.button(QWizard::BackButton)->isEnabled());
    // The server's name for the file, setup-3.8.msi, does not carry over to the disk.
    const QFileInfo saved(wizard.installerPath());
    // Saved under the program's own name in a folder only the user may enter.
    EXPECT_EQ(saved.fileName(), QStringLiteral("update-installer.msi"));
    EXPECT_EQ(saved.absolutePath(), MWinUpdateWizard::downloadFolder());
    EXPECT_EQ(QFileInfo(saved.absolutePath()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther), 0);
    QFile file(saved.absoluteFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), kInstaller);
    EXPECT_EQ(requestsFor("/dl/setup-3.8.msi"), 1);
    // The installer was the last thing asked for, so the last request is the one that carries the
    // download's user agent.
    EXPECT_TRUE(server.requests.last().contains("User-Agent: Updater downloading for "));

    wizard.button(QWizard::FinishButton)->click();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
}

TEST_F(UpdateWizardTest, AFinishedCheckStartsAtTheDownloadWithoutCheckingAgain)
{
    std::unique_ptr<MWinUpdateCheckTask> task = finishedCheck();
    ASSERT_EQ(task->outcome(), MWinUpdateCheckTask::UpdateAvailable);
    MWinUpdateWizard wizard(nullptr, task.get());
    wizard.show();
    // Tested without waiting: the finished check puts the wizard on the download page from the
    // start.
    EXPECT_EQ(wizard.currentId(), MWinUpdateWizard::DownloadPage);
    QApplication::processEvents();
    EXPECT_FALSE(wizard.button(QWizard::BackButton)->isEnabled());
    ASSERT_TRUE(reaches(wizard, MWinUpdateWizard::SuccessPage));
    // The one request is the one finishedCheck made; the wizard added none.
    EXPECT_EQ(requestsFor("/updates/QG6-X.txt"), 1);
}

// The same road with the https rule in force, against the local server speaking TLS.
TEST_F(UpdateWizardTest, OverHttpsTheWholeRoadWorks)
{
    if (!server.enableTls())
        GTEST_SKIP() << "no TLS on this machine";
    // Set before the check, so that the rule covers the update file as well as the installer.
    MakerRequests::httpsOnly = true;
    theGlobalObject.preferences.UseHttps = 1;
    std::unique_ptr<MWinUpdateCheckTask> task = finishedCheck();
    ASSERT_EQ(task->outcome(), MWinUpdateCheckTask::UpdateAvailable);
    MWinUpdateWizard wizard(nullptr, task.get());
    wizard.show();
    ASSERT_TRUE(reaches(wizard, MWinUpdateWizard::SuccessPage));
    QFile file(wizard.installerPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), kInstaller);
}

// A slow transfer shows its phase, its progress and its speed while it runs.
TEST_F(UpdateWizardTest, DownloadShowsItsPhaseProgressAndSpeed)
{
    LocalHttpServer::Answer slow = wizardAnswer(200, kInstaller);
    // 4035 bytes in pieces of 400 make eleven pieces, and at 40 ms apart the transfer lasts about
    // 0.4 seconds. That leaves time to look at the page while it is still running.
    slow.chunkBytes = 400;
    slow.chunkIntervalMs = 40;
    server.routes.insert("/dl/setup-3.8.msi", slow);
    std::unique_ptr<MWinUpdateCheckTask> task = finishedCheck();
    // Both rounds use the same finished check; a wizard reads its result without using it up.
    for (const bool dark : { false, true }) {
        ZQt::setColorScheme(dark ? ZQt::ColorScheme::Dark : ZQt::ColorScheme::Light);
        MWinUpdateWizard wizard(nullptr, task.get());
        wizard.show();
        auto* page = wizard.findChild<QWidget*>(QStringLiteral("MWinUpdateWizardPageDownload"));
        auto* bar = page->findChild<QProgressBar*>(QStringLiteral("progressBar"));
        auto* speed = page->findChild<QLabel*>(QStringLiteral("speed"));
        // Waits for both signs together, because progress and speed need not appear at the same
        // moment.
        ASSERT_TRUE(QTest::qWaitFor([&] { return bar->value() > 0 && speed->text().endsWith(QStringLiteral("/s")); }, 5000));
        EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("state"))->text(), QStringLiteral("Downloading"));
        // The bar counts bytes, so its maximum is the installer's full size, 4035.
        EXPECT_EQ(bar->maximum(), kInstaller.size());
        EXPECT_FALSE(wizard.button(QWizard::NextButton)->isEnabled());
        EXPECT_FALSE(wizard.button(QWizard::BackButton)->isEnabled());
        QApplication::processEvents();
        EXPECT_TRUE(zvtest::saveSheet(
            wizard.grab().toImage(), QStringLiteral("update-wizard-downloading-%1.png").arg(dark ? "dark" : "light")));
        // Lets the transfer end before the wizard is destroyed and the next round starts its own.
        ASSERT_TRUE(reaches(wizard, MWinUpdateWizard::SuccessPage));
    }
    ZQt::setColorScheme(ZQt::ColorScheme::Light);
}

// A download that fails or does not match the published digest is never offered; the
// page then offers the update in a browser.
TEST_F(UpdateWizardTest, FailedOrUncheckedDownloadsEndOnCannotConnect)
{
    struct Case
    {
        int status;
        QByteArray body;
        QByteArray digest;
        const char* why;
    };
    // Each case breaks one thing. In the last one the digest does match the empty body, so the
    // refusal has to come from the missing content and not from the comparison.
    const Case cases[] = {
        { 404, "gone", sha256Hex(kInstaller), "status 404" },
        { 200, kInstaller + "tampered", sha256Hex(kInstaller), "wrong digest" },
        { 200, kInstaller, "", "no digest published" },
        { 200, "", sha256Hex(""), "empty body" },
    };
    for (const Case& c : cases) {
        // The digest reaches the wizard through the check, so the file has to be in place before
        // finishedCheck runs.
        serveUpdate("3.8", c.digest);
        server.routes.insert("/dl/setup-3.8.msi", wizardAnswer(c.status, c.body));
        std::unique_ptr<MWinUpdateCheckTask> task = finishedCheck();
        MWinUpdateWizard wizard(nullptr, task.get());
        wizard.show();
        ASSERT_TRUE(reaches(wizard, MWinUpdateWizard::CannotConnectPage)) << c.why;
        EXPECT_TRUE(wizard.installerPath().isEmpty()) << c.why;
        // The check succeeded, so the page still knows of the update. It shows that label and
        // hides the two meant for a check that learned nothing.
        EXPECT_TRUE(wizardLabelShown(wizard, "MWinUpdateWizardPageCannotConnect", "updateAvailable")) << c.why;
        EXPECT_FALSE(wizardLabelShown(wizard, "MWinUpdateWizardPageCannotConnect", "knowNothing")) << c.why;
        EXPECT_FALSE(wizardLabelShown(wizard, "MWinUpdateWizardPageCannotConnect", "version")) << c.why;
    }

    // Over plain http the installer is not even asked for.
    serveUpdate("3.8", sha256Hex(kInstaller));
    server.routes.insert("/dl/setup-3.8.msi", wizardAnswer(200, kInstaller));
    std::unique_ptr<MWinUpdateCheckTask> task = finishedCheck();
    // Turned on only after the check, which itself went over plain http and would otherwise have
    // failed first.
    MakerRequests::httpsOnly = true;
    // The cases above have already asked for this path, so the count is compared with its value
    // here and not with zero.
    const int before = requestsFor("/dl/setup-3.8.msi");
    MWinUpdateWizard wizard(nullptr, task.get());
    wizard.show();
    ASSERT_TRUE(reaches(wizard, MWinUpdateWizard::CannotConnectPage));
    EXPECT_EQ(requestsFor("/dl/setup-3.8.msi"), before);
}

TEST_F(UpdateWizardTest, UnreachableHostAndUpToDateAreFinalPages)
{
    QList<QUrl> opened;
    ScopedSeam<std::function<bool(const QUrl&)>> browser(DesktopSeams::openUrl, [&](const QUrl& url) {
        opened << url;
        return true;
    });
    {
        // Listening for a moment yields a free port. The server closes at the end of the block, so
        // a connection to that port is then refused.
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
        theGlobalObject.productInfo.webSiteHost = QStringLiteral("127.0.0.1:%1").arg(closed.serverPort());
    }
    MWinUpdateWizard offline(nullptr, nullptr);
    offline.show();
    ASSERT_TRUE(reaches(offline, MWinUpdateWizard::CannotConnectPage));
    // Without an answer from the host, the page can name only the running version.
    EXPECT_EQ(wizardLabel(offline, "MWinUpdateWizardPageCannotConnect", "version"), QStringLiteral("This is version 3.07."));
    EXPECT_TRUE(wizardLabelShown(offline, "MWinUpdateWizardPageCannotConnect", "knowNothing"));
    EXPECT_FALSE(wizardLabelShown(offline, "MWinUpdateWizardPageCannotConnect", "updateAvailable"));
    EXPECT_EQ(offline.button(QWizard::FinishButton)->text(), QStringLiteral("Close"));
    EXPECT_FALSE(offline.button(QWizard::CancelButton)->isVisible());
    EXPECT_FALSE(offline.button(QWizard::BackButton)->isVisible());
    auto* link = offline.findChild<QWidget*>(QStringLiteral("MWinUpdateWizardPageCannotConnect"))
                     ->findChild<QLabel*>(QStringLiteral("knowNothing"));
    // Emits the label's signal directly, which spares the test from finding the link's place on
    // the screen.
    emit link->linkActivated(QStringLiteral("1"));
    EXPECT_EQ(opened, QList<QUrl>({ QUrl(theGlobalObject.productInfo.updatePage) }));

    // The host is read when a wizard checks, so pointing it back at the live server is enough for
    // the next one.
    theGlobalObject.productInfo.webSiteHost = server.hostAndPort();
    // The published version equals the running 3.7, which counts as up to date.
    serveUpdate("3.7", sha256Hex(kInstaller));
    MWinUpdateWizard upToDate(nullptr, nullptr);
    upToDate.show();
    ASSERT_TRUE(reaches(upToDate, MWinUpdateWizard::UpToDatePage));
    upToDate.button(QWizard::FinishButton)->click();
    // Accepted is also the result after a successful download. Only the empty installer path tells
    // the two endings apart, so a caller has to look at it too.
    EXPECT_EQ(upToDate.result(), QDialog::Accepted);
    EXPECT_TRUE(upToDate.installerPath().isEmpty());
}

TEST_F(UpdateWizardTest, CancelStopsTheCheckOrTheDownload)
{
    std::unique_ptr<MWinUpdateCheckTask> task = finishedCheck();
    // From here on the server records requests but does not answer them, so it may go silent only
    // after the check above has finished.
    server.silent = true;
    MWinUpdateWizard downloading(nullptr, task.get());
    downloading.show();
    // Cancels only once the request has arrived, so that a running transfer is stopped and not one
    // that has yet to begin.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsFor("/dl/setup-3.8.msi") == 1; }, 5000));
    downloading.reject();
    QApplication::processEvents();
    EXPECT_EQ(downloading.result(), QDialog::Rejected);
    EXPECT_TRUE(downloading.installerPath().isEmpty());

    MWinUpdateWizard checking(nullptr, nullptr);
    checking.show();
    // The first of the two requests came from finishedCheck, the second from this wizard.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsFor("/updates/QG6-X.txt") == 2; }, 5000));
    checking.reject();
    auto* page = checking.findChild<MWinUpdateWizardPageCheck*>();
    // The wizard is closed but not destroyed, so its page and the task can still be asked how the
    // check ended. It has to be Cancelled, distinct from a failed connection.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->checkTask()->outcome() != MWinUpdateCheckTask::NotFinished; }, 5000));
    EXPECT_EQ(page->checkTask()->outcome(), MWinUpdateCheckTask::Cancelled);
}

// The main window's hook runs the wizard and gives back the checked installer; on this
// platform that installer is not run: the update page opens and the program goes on.
TEST_F(UpdateWizardTest, CheckForUpdatesEndsOnTheUpdatePage)
{
    QList<QUrl> opened;
    ScopedSeam<std::function<bool(const QUrl&)>> browser(DesktopSeams::openUrl, [&](const QUrl& url) {
        opened << url;
        return true;
    });
    // Plays the user in place of a blocking exec: it waits for the offer, starts the download and
    // presses the finish button. Its return value is what the window receives as the dialog's
    // result.
    ScopedSeam<std::function<int(QDialog*)>> exec(DialogSeams::exec, [&](QDialog* dialog) {
        auto* wizard = qobject_cast<QWizard*>(dialog);
        EXPECT_NE(wizard, nullptr);
        wizard->show();
        EXPECT_TRUE(reaches(*wizard, MWinUpdateWizard::UpdateAvailablePage));
        wizard->next();
        EXPECT_TRUE(reaches(*wizard, MWinUpdateWizard::SuccessPage));
        wizard->button(QWizard::FinishButton)->click();
        return wizard->result();
    });
    ASSERT_TRUE(MainWindow::runUpdateWizard());
    MainWindow window;
    window.show();
    // The whole wizard runs inside this call, through the function above, so the result can be
    // tested right after it.
    window.findChild<QAction*>(QStringLiteral("actionCheckForUpdates"))->trigger();
    EXPECT_EQ(opened, QList<QUrl>({ QUrl(theGlobalObject.productInfo.updatePage) }));
    EXPECT_TRUE(window.isVisible());
}

// Every page for a person to look at, light and dark.
TEST_F(UpdateWizardTest, GrabsEveryPageLightAndDark)
{
    std::unique_ptr<MWinUpdateCheckTask> task = finishedCheck();
    for (const bool dark : { false, true }) {
        ZQt::setColorScheme(dark ? ZQt::ColorScheme::Dark : ZQt::ColorScheme::Light);
        // The ASSERT inside leaves only this lambda; the test itself goes on with the next page.
        auto grab = [&](QWizard& wizard, const char* name) {
            QApplication::processEvents();
            const QImage shot = wizard.grab().toImage();
            ASSERT_FALSE(shot.isNull());
            EXPECT_TRUE(zvtest::saveSheet(shot, QStringLiteral("update-wizard-%1-%2.png").arg(QLatin1String(name), dark ? "dark" : "light")));
        };
        // An unanswered request holds the check and the download page in place; otherwise the
        // wizard could move on before the picture is taken.
        server.silent = true;
        {
            MWinUpdateWizard checking(nullptr, nullptr);
            checking.show();
            grab(checking, "check");
        }
        {
            MWinUpdateWizard downloading(nullptr, task.get());
            downloading.show();
            grab(downloading, "download");
        }
        server.silent = false;
        {
            // Makes its own check, because a wizard given the finished task would skip the page
            // with the offer.
            MWinUpdateWizard wizard(nullptr, nullptr);
            wizard.show();
            ASSERT_TRUE(reaches(wizard, MWinUpdateWizard::UpdateAvailablePage));
            grab(wizard, "available");
            wizard.next();
            ASSERT_TRUE(reaches(wizard, MWinUpdateWizard::SuccessPage));
            grab(wizard, "success");
        }
        {
            // The earlier task still knows of the update, so only the download fails. The good
            // answer is put back afterwards for the dark round.
            server.routes.insert("/dl/setup-3.8.msi", wizardAnswer(404, "gone"));
            MWinUpdateWizard failed(nullptr, task.get());
            failed.show();
            ASSERT_TRUE(reaches(failed, MWinUpdateWizard::CannotConnectPage));
            grab(failed, "cannot-download");
            server.routes.insert("/dl/setup-3.8.msi", wizardAnswer(200, kInstaller));
        }
        {
            // Publishes the running version for this page only; the task made at the start keeps
            // its own result.
            serveUpdate("3.7", sha256Hex(kInstaller));
            MWinUpdateWizard upToDate(nullptr, nullptr);
            upToDate.show();
            ASSERT_TRUE(reaches(upToDate, MWinUpdateWizard::UpToDatePage));
            grab(upToDate, "up-to-date");
            serveUpdate("3.8", sha256Hex(kInstaller));
        }
        {
            // Without a manager the check cannot connect, whatever the server would answer. The
            // dark round needs the pointer again, so it is restored at the end of the block.
            theGlobalObject.networkManager = nullptr;
            MWinUpdateWizard offline(nullptr, nullptr);
            offline.show();
            ASSERT_TRUE(reaches(offline, MWinUpdateWizard::CannotConnectPage));
            grab(offline, "cannot-connect");
            theGlobalObject.networkManager = &manager;
        }
    }
    ZQt::setColorScheme(ZQt::ColorScheme::Light);
}

} // namespace
