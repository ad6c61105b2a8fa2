#include "app/online/update/MWinUpdateCheckTask.h"
#include "app/online/net/MNetworkRequestHelper.h"
#include "app/online/net/MakerRequests.h"
#include "app/services/DialogSeams.h"
#include "core/util/MGlobalObject.h"
#include "tests/app/support/LocalHttpServer.h"
#include "tests/app/support/MakerHostTest.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QDate>
#include <QtCore/QSettings>
#include <QtNetwork/QSslSocket>
#include <QtTest/QTest>
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The maker's web host is a local server; its update file is whatever the test serves.
class UpdateCheckTest : public MakerHostTest
{
protected:
    void SetUp() override
    {
        MakerHostTest::SetUp();
        theGlobalObject.productInfo.downloadHost = QStringLiteral("downloads.test.invalid");
        theGlobalObject.productInfo.updateFile = QStringLiteral("/updates/QG6-X.txt");
    }

    // Runs one check against the file and gives the finished task.
    std::unique_ptr<MWinUpdateCheckTask> check(const QByteArray& file, int status = 200)
    {
        server.body = file;
        server.status = status;
        auto task = std::make_unique<MWinUpdateCheckTask>(nullptr);
        QSignalSpy finished(task.get(), &MWinUpdateCheckTask::finished);
        task->begin();
        EXPECT_TRUE(finished.count() == 1 || finished.wait(5000));
        EXPECT_EQ(finished.count(), 1);
        return task;
    }
};

TEST_F(UpdateCheckTest, OutcomeFollowsTheFile)
{
    struct Case
    {
        QByteArray file;
        MWinUpdateCheckTask::Outcome outcome;
    };
    const Case cases[] = {
        { "3.7", MWinUpdateCheckTask::Failed },                              // no installer line
        { "3.7.0.0\n/x/setup.msi\n", MWinUpdateCheckTask::UpToDate },
        { "3.7.0.1\r\n/x/setup.msi\r\n", MWinUpdateCheckTask::UpdateAvailable },
        { "3.6.9\n/x/setup.msi", MWinUpdateCheckTask::UpToDate },
        { "letters\n/x/setup.msi\n", MWinUpdateCheckTask::Failed },
        { "3.8\n/x/s\n\n", MWinUpdateCheckTask::Failed },                    // four characters
        { "3.8\n\n/y/setup.msi\n", MWinUpdateCheckTask::UpdateAvailable },
        { "", MWinUpdateCheckTask::Failed },
    };
    for (const Case& c : cases) {
        QSettings().remove(QStringLiteral("Defaults/LastUpdateCheck"));
        std::unique_ptr<MWinUpdateCheckTask> task = check(c.file);
        EXPECT_EQ(task->outcome(), c.outcome) << c.file.constData();
        const bool usable = c.outcome != MWinUpdateCheckTask::Failed;
        EXPECT_EQ(QSettings().value(QStringLiteral("Defaults/LastUpdateCheck")).toDate() == QDate::currentDate(),
            usable)
            << c.file.constData();
    }
    ASSERT_FALSE(server.requests.isEmpty());
    EXPECT_TRUE(server.requests.last().startsWith("GET /updates/QG6-X.txt HTTP/1.1"));
    EXPECT_TRUE(server.requests.last().contains("User-Agent: Updater for ")) << server.requests.last().constData();
}

TEST_F(UpdateCheckTest, NewerVersionAnnouncesItselfBeforeFinishing)
{
    server.body = "3.8\n/x/setup.msi\n/dl/setup-3.8.msi\n/dl/arm/s";
    MWinUpdateCheckTask task(nullptr);
    QStringList order;
    QObject::connect(&task, &MWinUpdateCheckTask::updateAvailable, [&] { order << "available"; });
    QObject::connect(&task, &MWinUpdateCheckTask::finished, [&](MWinUpdateCheckTask::Outcome outcome) {
        order << QStringLiteral("finished %1").arg(outcome);
    });
    QSignalSpy finished(&task, &MWinUpdateCheckTask::finished);
    task.begin();
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(order, QStringList({ "available", "finished 1" }));
    EXPECT_EQ(task.version(), (MVersion { 3, 8, 0, 0 }));
    // Line 4 is too short to count, so the download host's line 3 decides on any machine.
    EXPECT_EQ(task.downloadUrl(), QUrl(QStringLiteral("http://downloads.test.invalid/dl/setup-3.8.msi")));

    // ".9" reads as 0.9; without a line 3 the installer lies on the web host.
    std::unique_ptr<MWinUpdateCheckTask> old = check(".9\n/x/setup.msi\n");
    EXPECT_EQ(old->version(), (MVersion { 0, 9, 0, 0 }));
    EXPECT_EQ(old->outcome(), MWinUpdateCheckTask::UpToDate);
    EXPECT_EQ(old->downloadUrl(), QUrl(QStringLiteral("http://") + server.hostAndPort() + "/x/setup.msi"));
}

TEST_F(UpdateCheckTest, BadRepliesFailAndLeaveTheLastCheckDate)
{
    const QDate earlier = QDate::currentDate().addDays(-9);
    QByteArray oversized = "3.9\n/x/setup.msi\n";
    oversized += QByteArray(MWinUpdateCheckTask::kMaxFileBytes, '#');
    const std::pair<QByteArray, int> cases[] = {
        { "3.9\n/x/setup.msi\n", 404 },
        { "3.9\n/x/setup.msi\n", 500 },
        { "<!DOCTYPE html>\n<html><body>Welcome</body></html>\n", 200 },
        { oversized, 200 },
    };
    for (const auto& [body, status] : cases) {
        theGlobalObject.preferences.setLastUpdateCheck(earlier);
        std::unique_ptr<MWinUpdateCheckTask> task = check(body, status);
        EXPECT_EQ(task->outcome(), MWinUpdateCheckTask::Failed) << status << body.left(20).constData();
        EXPECT_TRUE(task->version().isNull() || status != 200);
        EXPECT_EQ(QSettings().value(QStringLiteral("Defaults/LastUpdateCheck")).toDate(), earlier);
    }

    // A body cut short: the connection closes before the announced length arrived.
    LocalHttpServer::Answer cut;
    cut.body = "3.9\n/x/setup.msi\n";
    cut.contentLength = 400;
    server.routes.insert("/updates/QG6-X.txt", cut);
    EXPECT_EQ(check("")->outcome(), MWinUpdateCheckTask::Failed);
    EXPECT_EQ(QSettings().value(QStringLiteral("Defaults/LastUpdateCheck")).toDate(), earlier);
    server.routes.clear();

    // A server that never answers runs into the transfer timeout: a failure, not a cancel.
    ScopedSeam<int> shortWait(MNetworkRequestHelper::transferTimeoutMs, 200);
    server.silent = true;
    EXPECT_EQ(check("3.9\n/x/setup.msi\n")->outcome(), MWinUpdateCheckTask::Failed);
    EXPECT_EQ(QSettings().value(QStringLiteral("Defaults/LastUpdateCheck")).toDate(), earlier);
}

TEST_F(UpdateCheckTest, InstallerPathsNeverNameAHostOfTheirOwn)
{
    // A path is appended to the maker's host: one that does not begin with "/" could make the
    // joined text name another host ("http://host@evil.example/x.msi"), so it is no path.
    EXPECT_EQ(check("3.9\n@evil.example/x.msi\n")->outcome(), MWinUpdateCheckTask::Failed);
    EXPECT_EQ(check("3.9\nevil.example/x.msi\n:1@evil.example/y.msi\n")->outcome(), MWinUpdateCheckTask::Failed);

    std::unique_ptr<MWinUpdateCheckTask> task = check("3.9\n/x/setup.msi\n@evil.example/dl/setup.msi\n");
    ASSERT_EQ(task->outcome(), MWinUpdateCheckTask::UpdateAvailable);
    EXPECT_TRUE(task->alternatePath().isEmpty());
    EXPECT_EQ(task->downloadUrl().host(), QStringLiteral("127.0.0.1")) << "the web host's line 2 is used";
    EXPECT_EQ(task->downloadUrl().port(), int(server.serverPort()));

    // Whatever a good path holds, the host stays the download host.
    task = check("3.9\n/x/setup.msi\n/dl/@evil.example/a b?c#d.msi\n");
    ASSERT_EQ(task->outcome(), MWinUpdateCheckTask::UpdateAvailable);
    const QUrl url = task->downloadUrl();
    EXPECT_EQ(url.host(), QStringLiteral("downloads.test.invalid")) << url.toString().toStdString();
    EXPECT_EQ(url.path(), QStringLiteral("/dl/@evil.example/a b?c#d.msi"));
    EXPECT_TRUE(url.query().isEmpty());

    // A host setting that is not a plain host name gives no address at all.
    for (const char* host : { "downloads.test.invalid/x@evil.example", "a@evil.example", "evil.example:99999", "" }) {
        theGlobalObject.productInfo.downloadHost = QLatin1String(host);
        EXPECT_TRUE(task->downloadUrl().isEmpty()) << host;
    }
}

TEST_F(UpdateCheckTest, PlainHttpIsRefusedUnlessTheTestAllowsIt)
{
    MakerRequests::httpsOnly = true; // "UseHttps" 2 keeps the address plain http
    server.body = "3.9\n/x/setup.msi\n";
    EXPECT_EQ(check(server.body)->outcome(), MWinUpdateCheckTask::Failed);
    EXPECT_TRUE(server.requests.isEmpty()) << "no request may leave over http";
}

TEST_F(UpdateCheckTest, PublishedDigestsFollowTheInstallerChosen)
{
    const QByteArray digest(64, 'a');
    const QByteArray armDigest(64, 'b');
    std::unique_ptr<MWinUpdateCheckTask> task
        = check("3.9\n/x/setup.msi\n/dl/setup.msi\n/dl/arm/setup.msi\n" + digest.toUpper() + "\n" + armDigest + "\n");
    ASSERT_EQ(task->outcome(), MWinUpdateCheckTask::UpdateAvailable);
    const bool arm = MProductInfo::cpuArchitecture() == QLatin1String("ARM64");
    EXPECT_EQ(task->downloadDigest(), QString::fromLatin1(arm ? armDigest : digest));
    // Anything but 64 hexadecimal digits publishes nothing, and nothing will be accepted.
    EXPECT_TRUE(check("3.9\n/x/setup.msi\n\n\nnot-a-digest\n")->downloadDigest().isEmpty());
    EXPECT_TRUE(check("3.9\n/x/setup.msi\n")->downloadDigest().isEmpty());
}

TEST_F(UpdateCheckTest, FailuresAndCancelFinishOnce)
{
    theGlobalObject.networkManager = nullptr; // no request can be made
    EXPECT_EQ(check("3.9\n/x/setup.msi\n")->outcome(), MWinUpdateCheckTask::Failed);
    theGlobalObject.networkManager = &manager;

    server.silent = true;
    MWinUpdateCheckTask task(nullptr);
    QSignalSpy finished(&task, &MWinUpdateCheckTask::finished);
    task.begin();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests.size() == 1; }, 5000));
    task.cancel();
    EXPECT_TRUE(finished.count() == 1 || finished.wait(5000));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(task.outcome(), MWinUpdateCheckTask::Cancelled);
    task.cancel(); // after the end: nothing
    QCoreApplication::processEvents();
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(UpdateCheckTest, UpdateFileIsAskedForOverHttpsUnlessForbidden)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no SSL here";
    theGlobalObject.preferences.UseHttps = 1;
    server.body = "3.9\n/x/setup.msi\n";
    MWinUpdateCheckTask task(nullptr);
    QSignalSpy finished(&task, &MWinUpdateCheckTask::finished);
    task.begin();
    // The plain server cannot speak TLS: the check fails rather than falling back to http.
    ASSERT_TRUE(finished.count() == 1 || finished.wait(10000));
    EXPECT_EQ(task.outcome(), MWinUpdateCheckTask::Failed);
}

} // namespace
