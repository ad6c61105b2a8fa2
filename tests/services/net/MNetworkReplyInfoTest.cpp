/*
 * Checks the object that follows a network reply: the phases it reports, the speed it computes,
 * the file it writes and what it logs. The first tests give it no reply and call its slots or
 * static functions directly, so the order and the numbers are fixed. The others run real transfers
 * against a local server, where a signal spy waits for the reply to finish before the results are
 * read. One test goes over TLS and reads a description of the session while it is open.
 */
#include "services/net/MNetworkReplyInfo.h"
#include "core/util/MGlobalObject.h"
#include "tests/app/support/LocalHttpServer.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QNetworkRequest>
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

namespace replyinfotest {

// Takes the new state from the first argument of each recorded signal, in the order sent, so a
// whole run compares against one list.
QList<int> statesOf(const QSignalSpy& spy)
{
    QList<int> states;
    for (const QList<QVariant>& arguments : spy)
        states.append(arguments.at(0).value<MNetworkReplyInfo::State>());
    return states;
}

TEST(MNetworkReplyInfo, PhasesOnlyGrow)
{
    MNetworkReplyInfo info(nullptr, nullptr, false);
    QSignalSpy changes(&info, &MNetworkReplyInfo::stateChanged);
    EXPECT_EQ(info.stateText(), QStringLiteral("Connecting"));
    // The first report gives Uploading, the one at 50 changes nothing and the one at 100 gives
    // Waiting. Headers then give Downloading and the end gives Finished; the repeated and late
    // calls after that must add no signal.
    info.replyUploadProgress(0, 100);
    info.replyUploadProgress(50, 100);
    info.replyUploadProgress(100, 100);
    EXPECT_EQ(info.stateText(), QStringLiteral("Waiting"));
    EXPECT_TRUE(info.speedText().isEmpty());
    info.replyMetaDataChanged();
    info.replyMetaDataChanged();
    info.replyFinished();
    info.replyUploadProgress(100, 100);
    info.replyMetaDataChanged();
    info.replyFinished();
    EXPECT_EQ(statesOf(changes),
        (QList<int> { MNetworkReplyInfo::Uploading, MNetworkReplyInfo::Waiting, MNetworkReplyInfo::Downloading,
            MNetworkReplyInfo::Finished }));
    EXPECT_EQ(MNetworkReplyInfo::stateText(9), QStringLiteral("Unknown"));

    // A first report that already covers the whole body.
    MNetworkReplyInfo whole(nullptr, nullptr, false);
    QSignalSpy wholeChanges(&whole, &MNetworkReplyInfo::stateChanged);
    // One call has to send both states, so a listener still sees Uploading for a body that goes
    // out at once.
    whole.replyUploadProgress(10, 10);
    EXPECT_EQ(statesOf(wholeChanges), (QList<int> { MNetworkReplyInfo::Uploading, MNetworkReplyInfo::Waiting }));
}

TEST(MNetworkReplyInfo, SpeedOverTheLastSecondAndAHalf)
{
    using Samples = QList<MNetworkReplyInfo::Sample>;
    struct Case
    {
        Samples samples;
        qint64 now;
        qint64 speed;
    };
    // A sample is bytes, then milliseconds. At 2500 ms the sample taken at 1000 ms is just 1500 ms
    // old and becomes the base: (3000 - 1000) * 1000 / 1500 is 1333. At 2400 ms it is too recent,
    // so the one at 0 serves: 3000 * 1000 / 2400 is 1250. A single sample, no sample or no elapsed
    // time gives -1.
    const Case cases[] = {
        { { { 0, 0 }, { 1000, 1000 }, { 3000, 2000 } }, 2500, 1333 }, // base: the sample at 1000 ms
        { { { 0, 0 }, { 1000, 1000 }, { 3000, 2000 } }, 2400, 1250 }, // none old enough: the oldest
        { { { 500, 10 } }, 5000, -1 },
        { { { 0, 40 }, { 800, 40 } }, 40, -1 },
        { {}, 100, -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(MNetworkReplyInfo::speedOfSamples(c.samples, c.now), c.speed) << c.now;
}

// Fixture for real transfers: a local server, and a manager that goes to it directly without a
// proxy.
class ReplyInfoTransferTest : public testing::Test
{
protected:
    void SetUp() override { manager.setProxy(QNetworkProxy::NoProxy); }

    LocalHttpServer server;
    QNetworkAccessManager manager;
};

TEST_F(ReplyInfoTransferTest, AGetReportsDownloadingFinishedAndItsSpeed)
{
    // Twelve chunks of 1000 bytes, 25 ms apart, take about 300 ms, which leaves room for several
    // progress reports.
    LocalHttpServer::Answer slow { 200, QByteArray(12000, 'd') };
    slow.chunkBytes = 1000;
    slow.chunkIntervalMs = 25;
    server.routes.insert("/slow", slow);
    QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(server.url(QStringLiteral("/slow")))));
    MNetworkReplyInfo info(reply, nullptr, false);
    QSignalSpy changes(&info, &MNetworkReplyInfo::stateChanged);
    QStringList speeds;
    // Qt calls slots in the order they were connected. This one is connected after info is built,
    // so it reads the speed after anything info connected in its constructor has run.
    QObject::connect(reply, &QNetworkReply::downloadProgress, &info, [&] { speeds.append(info.speedText()); });
    // The spy exists before the event loop runs for the first time, so the finished signal cannot
    // slip past it.
    QSignalSpy finished(reply, &QNetworkReply::finished);
    ASSERT_TRUE(finished.wait(5000));
    // A GET has no body to send, so neither Uploading nor Waiting appears.
    EXPECT_EQ(statesOf(changes), (QList<int> { MNetworkReplyInfo::Downloading, MNetworkReplyInfo::Finished }));
    EXPECT_TRUE(info.speedText().isEmpty());
    // Qt throttles its progress reports; once two readings exist a report sees a speed like
    // "39.1 KB/s", and the first one never does.
    const QRegularExpression speedForm(QStringLiteral("^\\d+(\\.\\d)? (B|KB|MB)/s$"));
    ASSERT_GE(speeds.size(), 2);
    EXPECT_TRUE(speeds.first().isEmpty());
    EXPECT_TRUE(speedForm.match(speeds.last()).hasMatch()) << speeds.join(QLatin1Char('|')).toStdString();

    const QString path = QDir(zvtest::testTempDir()).filePath(QStringLiteral("body.bin"));
    EXPECT_TRUE(info.writeToFile(path));
    EXPECT_EQ(zvtest::fileBytes(path), slow.body);
    // Everything has been read: nothing is left to write, and no file appears.
    const QString second = QDir(zvtest::testTempDir()).filePath(QStringLiteral("again.bin"));
    EXPECT_FALSE(info.writeToFile(second));
    EXPECT_FALSE(QFile::exists(second));
    delete reply;
}

TEST_F(ReplyInfoTransferTest, WritingNeedsAWritablePath)
{
    server.body = "content";
    QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(server.url(QStringLiteral("/x")))));
    MNetworkReplyInfo info(reply, nullptr, false);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    ASSERT_TRUE(finished.wait(5000));
    // The folders in this path do not exist, so the file cannot be opened. The next line covers an
    // info without a reply, which has nothing to write and also returns false.
    EXPECT_FALSE(info.writeToFile(QDir(zvtest::testTempDir()).filePath(QStringLiteral("no/such/folder/f"))));
    EXPECT_FALSE(MNetworkReplyInfo(nullptr, nullptr, false).writeToFile(zvtest::testTempDir() + "/none"));
    delete reply;
}

TEST_F(ReplyInfoTransferTest, VerboseModeLogsErrorsAndPhases)
{
    const QString logPath = QDir(zvtest::testTempDir()).filePath(QStringLiteral("net.log"));
    theGlobalObject.log.setPath(CString(logPath));
    server.routes.insert("/gone", { 404, "no" });
    // Both rounds read the same log file, so the quiet one has to come first: lines left by the
    // verbose round would make its checks for missing text fail.
    for (const bool verbose : { false, true }) {
        QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(server.url(QStringLiteral("/gone")))));
        MNetworkReplyInfo info(reply, nullptr, verbose);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        ASSERT_TRUE(finished.wait(5000));
        delete reply;
        const QByteArray log = zvtest::fileBytes(logPath);
        // 203 is Qt's number for ContentNotFoundError, the error it sets for a 404 answer.
        EXPECT_EQ(log.contains("Network connection error (203): Content not found -- "), verbose);
        EXPECT_EQ(log.contains("Connection state changed to: Downloading"), verbose);
        EXPECT_EQ(log.contains("Connection state changed to: Finished"), verbose);
    }
    // The log is global, so its path is cleared before the next test.
    theGlobalObject.log.setPath(CString());
}

TEST_F(ReplyInfoTransferTest, SessionReportDescribesTheSelfSignedChain)
{
    if (!server.enableTls())
        GTEST_SKIP() << "no TLS support or openssl on this machine";
    server.body = "secure";
    QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(server.url(QStringLiteral("/s")))));
    MNetworkReplyInfo info(reply, nullptr, true);
    // The session is described while it is open, as the verbose log does.
    QString report;
    // The encrypted signal comes when the handshake is complete, before the reply finishes, so the
    // session details are copied into report at that moment.
    QObject::connect(
        reply, &QNetworkReply::encrypted, &info, [&] { report = sslSessionReport(reply->sslConfiguration()); });
    QSignalSpy finished(reply, &QNetworkReply::finished);
    ASSERT_TRUE(finished.wait(5000));
    // Checked before the report, so a failed connection shows its own error text rather than a
    // string of missing lines.
    ASSERT_EQ(reply->error(), QNetworkReply::NoError) << reply->errorString().toStdString();
    // The prefix ends before the minor version, so TLS 1.2 and 1.3 both match.
    EXPECT_TRUE(report.startsWith(QStringLiteral("Session protocol: TlsV1_"))) << report.toStdString();
    // The line break right after the word also checks the singular form, since "certificates"
    // would not match.
    EXPECT_TRUE(report.contains(QStringLiteral("Peer certificate chain has 1 certificate\n"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("       Issued to: 127.0.0.1\n")));
    EXPECT_TRUE(report.contains(QStringLiteral("     *** Certificate is self-signed ***\n")));
    delete reply;
}

} // namespace replyinfotest
