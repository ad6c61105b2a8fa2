/*
 * Tests the helpers beneath the program's requests: first the pure functions that turn error
 * codes, sizes and credentials into text, then the request helper and the reply readers against a
 * local server. In the second part a test describes an answer as a route, fetch() issues the GET
 * and waits until it ends, and the test judges the finished reply. The helper's time limits are
 * static, so the fixture saves and restores them around tests that shorten them.
 */
#include "app/online/net/MNetworkRequestHelper.h"
#include "app/online/net/NetworkReplies.h"
#include "core/util/MGlobalObject.h"
#include "tests/app/support/LocalHttpServer.h"
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QUrlQuery>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QNetworkReply>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>

namespace networkhelperstest {

TEST(NetworkErrorText, FixedTextsAndUnknownCodes)
{
    // The codes are values of QNetworkReply::NetworkError. Those without an assigned meaning, such
    // as 12 and -3, get a text that carries the number, so an odd code can still be reported.
    const std::pair<int, const char*> cases[] = {
        { 0, "No error" },
        { 2, "Remote host closed" },
        { 4, "Timeout" },
        { 5, "Operation canceled" },
        { 11, "Insecure redirect (from https to http)" },
        { 105, "Proxy authentication required" },
        { 203, "Content not found" },
        { 401, "Internal server error" },
        { 499, "Unknown server error" },
        { 12, "Unknown error code (12)" },
        { -3, "Unknown error code (-3)" },
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(networkErrorText(code), QString::fromLatin1(text)) << code;
}

TEST(FormatByteSize, PowersOf1024WithOneDecimal)
{
    // The unit is picked before rounding: 1048575 is one byte short of a megabyte, so it stays in
    // KB, and 1023.999 rounds to "1024.0 KB". For 19.9 MB, the extra 943718 bytes are just under
    // 0.9 of 1048576. Negative numbers stay in bytes.
    const std::pair<qint64, const char*> cases[] = {
        { -5, "-5 B" },
        { 0, "0 B" },
        { 1023, "1023 B" },
        { 1024, "1.0 KB" },
        { 1536, "1.5 KB" },
        { 1048575, "1024.0 KB" },
        { 1048576, "1.0 MB" },
        { qint64(19) * 1048576 + 943718, "19.9 MB" },
        { qint64(1) << 30, "1.0 GB" },
        { qint64(3) << 40, "3.0 TB" },
        { qint64(1) << 50, "1.0 PB" },
        { qint64(1) << 62, "4.0 EB" },
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(formatByteSize(bytes), QString::fromLatin1(text)) << bytes;
}

TEST(BasicAuthorization, JoinsNameAndPasswordInBase64)
{
    // The encoded text is "user:pass", with a colon between the two parts.
    EXPECT_EQ(MNetworkRequestHelper::basicAuthorization(QStringLiteral("user"), QStringLiteral("pass")),
        QByteArray("Basic dXNlcjpwYXNz"));
}

// The requests go to a local server through a manager of the test's own.
class NetworkRequestTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Keeps a proxy of the machine from coming between the tests and the local server.
        manager.setProxy(QNetworkProxy::NoProxy);
        savedTimeout = MNetworkRequestHelper::transferTimeoutMs;
    }
    void TearDown() override
    {
        // Both limits are shared by the whole process. Left at a few hundred milliseconds, they
        // could end requests of later tests.
        MNetworkRequestHelper::transferTimeoutMs = savedTimeout;
        MNetworkRequestHelper::requestDeadlineMs = savedDeadline;
    }

    // Issues the GET of the helper and waits for its end; the reply lives as long as the test.
    QNetworkReply* fetch(MNetworkRequestHelper& helper)
    {
        QNetworkReply* reply = helper.get();
        if (!reply)
            return nullptr;
        // The manager takes ownership, so a test can hold several replies without deleting them;
        // they go when the fixture does.
        reply->setParent(&manager);
        // A reply that has already ended won't signal again, and waiting for it would use up the
        // full five seconds and fail.
        if (!reply->isFinished()) {
            QSignalSpy finished(reply, &QNetworkReply::finished);
            EXPECT_TRUE(finished.wait(5000));
        }
        return reply;
    }
    QNetworkReply* fetch(const QString& path)
    {
        // This helper is gone when the function returns, while the reply stays with the manager
        // and can still be read.
        MNetworkRequestHelper helper(&manager);
        helper.url = QUrl(server.url(path));
        return fetch(helper);
    }

    LocalHttpServer server;
    QNetworkAccessManager manager;
    int savedTimeout = 0;
    // Read when the fixture object is built, which happens anew for each test and before its body
    // can change the limit.
    int savedDeadline = MNetworkRequestHelper::requestDeadlineMs;
};

TEST_F(NetworkRequestTest, OnlyA200WithoutErrorSucceeds)
{
    server.routes.insert("/ok", { 200, "fine" });
    server.routes.insert("/empty", { 204, {} });
    server.routes.insert("/broken", { 500, "oops" });
    LocalHttpServer::Answer moved { 302, {} };
    moved.headers.append({ QByteArray("Location"), QByteArray("/ok") });
    server.routes.insert("/moved", moved);
    LocalHttpServer::Answer cut { 200, "only part" };
    // Announces 5000 bytes but sends only the 9 of the text, as when a connection breaks off
    // midway.
    cut.contentLength = 5000;
    server.routes.insert("/cut", cut);

    // Success needs status 200 exactly: the 204 is no network error, yet it fails. The path
    // without a route succeeds because the local server gives it an ordinary answer.
    const std::pair<const char*, bool> cases[] = {
        { "/ok", true },
        { "/empty", false },
        { "/broken", false },
        { "/cut", false },
        { "/missing-route", true },
    };
    for (const auto& [path, success] : cases) {
        QNetworkReply* reply = fetch(QString::fromLatin1(path));
        ASSERT_NE(reply, nullptr);
        EXPECT_EQ(replySucceeded(reply), success) << path;
    }
    EXPECT_EQ(fetch(QStringLiteral("/broken"))->error(), QNetworkReply::InternalServerError);
    // Redirects within the same host are followed.
    EXPECT_TRUE(replySucceeded(fetch(QStringLiteral("/moved"))));
    // A null reply counts as a failure, so callers can pass on the result of a get() that returned
    // nothing.
    EXPECT_FALSE(replySucceeded(nullptr));
}

TEST_F(NetworkRequestTest, NoRedirectLeadsToAnotherHost)
{
    // Both servers run on this machine and differ in their port, which is already enough for the
    // redirect to be refused.
    LocalHttpServer other;
    for (const int status : { 301, 302, 303, 307, 308 }) {
        LocalHttpServer::Answer away(status);
        away.headers.append({ QByteArray("Location"), other.url(QStringLiteral("/elsewhere")).toLatin1() });
        server.routes.insert("/away", away);
        // Whatever manager issues it: the policy travels with the request.
        QNetworkReply* reply = fetch(QStringLiteral("/away"));
        ASSERT_NE(reply, nullptr);
        EXPECT_FALSE(replySucceeded(reply)) << status;
        EXPECT_EQ(replyFailureText(reply), QStringLiteral("Redirect to another host refused")) << status;
    }
    // Checked after all five status codes: the second server was never contacted, so the refusal
    // comes before a request is sent.
    EXPECT_TRUE(other.received.isEmpty());
}

TEST_F(NetworkRequestTest, ATricklingReplyEndsAtItsDeadline)
{
    // The silence timeout is long on purpose, so that only the deadline of 300 ms can end the
    // reply. At one byte every 50 ms, the 200 bytes would take about 10 seconds.
    MNetworkRequestHelper::transferTimeoutMs = 5000;
    MNetworkRequestHelper::requestDeadlineMs = 300;
    LocalHttpServer::Answer trickle { 200, QByteArray(200, 't') };
    trickle.chunkBytes = 1; // a byte every 50 ms: never silent for long
    trickle.chunkIntervalMs = 50;
    server.routes.insert("/trickle", trickle);
    QElapsedTimer clock;
    clock.start();
    QNetworkReply* reply = fetch(QStringLiteral("/trickle"));
    ASSERT_NE(reply, nullptr);
    EXPECT_TRUE(reply->isFinished());
    // A loose bound that leaves a slow machine room, yet lies well below both the silence timeout
    // and the full length of the answer.
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_FALSE(replySucceeded(reply));
    EXPECT_EQ(replyFailureText(reply), QStringLiteral("No complete answer in time"));

    // A reply that is done in time is not touched by its deadline.
    server.routes.insert("/quick", { 200, "fine" });
    reply = fetch(QStringLiteral("/quick"));
    // Waits beyond the 300 ms deadline, so that it has passed by the time the finished reply is
    // checked again.
    QTest::qWait(400);
    EXPECT_TRUE(replySucceeded(reply));
    EXPECT_TRUE(replyFailureText(reply).isEmpty());
}

TEST_F(NetworkRequestTest, RecordedRepliesReplayWithTheirHeaders)
{
    // Built from the path of this source file, so the recordings are found whatever the working
    // directory is.
    const QString fixtures
        = QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/../../../services/fixtures/");
    server.routes.insert(
        "/portal", LocalHttpServer::Answer::fromFile(fixtures + QStringLiteral("captive-portal-page.http")));
    server.routes.insert(
        "/failed", LocalHttpServer::Answer::fromFile(fixtures + QStringLiteral("signed-request-failed.http")));
    // A network's sign-in page answers 200 in place of the service: only the caller's own
    // reading of the body can tell, so the helper passes it on as it came.
    QNetworkReply* portal = fetch(QStringLiteral("/portal"));
    EXPECT_TRUE(replySucceeded(portal));
    EXPECT_EQ(
        portal->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("text/html; charset=utf-8"));
    // value(0) gives an empty string when there are no lines, so a failure shows up as a mismatch
    // and not as a crash.
    EXPECT_EQ(readReplyLines(portal, 4096).value(0), QStringLiteral("<!DOCTYPE html>"));
    QNetworkReply* failed = fetch(QStringLiteral("/failed"));
    EXPECT_EQ(failed->error(), QNetworkReply::InternalServerError);
    EXPECT_EQ(networkErrorText(failed->error()), QStringLiteral("Internal server error"));
    // The body of a failed reply can still be read, which lets a caller use the server's own
    // explanation.
    EXPECT_EQ(failed->readAll(), QByteArray("{\"error\":\"storage unavailable\"}"));
}

TEST_F(NetworkRequestTest, LinesKeepEmptyOnesAndSplitLongOnes)
{
    // Line ends are removed whether \r\n or \n, the empty middle line is kept, and the last x
    // counts without a line end.
    server.routes.insert("/lines", { 200, "1.2.3\r\n\r\nx" });
    server.routes.insert("/long", { 200, QByteArray(3000, 'a') + "\nb\n" });
    EXPECT_EQ(readReplyLines(fetch(QStringLiteral("/lines")), 1000),
        (QStringList { QStringLiteral("1.2.3"), QString(), QStringLiteral("x") }));
    // A line is cut into pieces of at most 2047 characters: 3000 gives 2047 and 953. The final
    // line end adds no empty line.
    EXPECT_EQ(readReplyLines(fetch(QStringLiteral("/long")), 10000),
        (QStringList { QString(2047, QLatin1Char('a')), QString(953, QLatin1Char('a')), QStringLiteral("b") }));
}

TEST_F(NetworkRequestTest, BodiesOverTheCapAreRefusedNotCut)
{
    server.routes.insert("/big", { 200, QByteArray(5000, 'z') });
    QNetworkReply* reply = fetch(QStringLiteral("/big"));
    EXPECT_TRUE(readReplyLines(reply, 4999).isEmpty());
    EXPECT_FALSE(readReplyBody(reply, 4999).has_value());
    // A cap equal to the size is enough. The two refused reads before left the body in place, or
    // this one would come up short.
    EXPECT_EQ(readReplyBody(reply, 5000).value_or(QByteArray()).size(), 5000);

    // While the body arrives: a reply past the helper's limit is aborted.
    MNetworkRequestHelper helper(&manager);
    helper.url = QUrl(server.url(QStringLiteral("/big")));
    helper.maxReplyBytes = 1000;
    EXPECT_FALSE(replySucceeded(fetch(helper)));
    // Also when the server announces no length and the body only grows.
    LocalHttpServer::Answer growing { 200, QByteArray(5000, 'g') };
    // With no length announced, the limit can only be noticed while data comes in: in steps of 500
    // bytes, the third chunk takes the total to 1500, past the 1000 allowed.
    growing.contentLength = LocalHttpServer::Answer::kNoLength;
    growing.chunkBytes = 500;
    growing.chunkIntervalMs = 5;
    server.routes.insert("/growing", growing);
    helper.url = QUrl(server.url(QStringLiteral("/growing")));
    EXPECT_FALSE(replySucceeded(fetch(helper)));
}

TEST_F(NetworkRequestTest, AnUnansweredRequestTimesOut)
{
    // Far shorter than the five seconds fetch() waits, so the request has to end through its own
    // timeout.
    MNetworkRequestHelper::transferTimeoutMs = 200;
    server.silent = true;
    QNetworkReply* reply = fetch(QStringLiteral("/never"));
    ASSERT_NE(reply, nullptr);
    EXPECT_TRUE(reply->isFinished());
    EXPECT_NE(reply->error(), QNetworkReply::NoError);
    EXPECT_FALSE(replySucceeded(reply));
    EXPECT_TRUE(readReplyLines(reply, 100).isEmpty());
}

TEST_F(NetworkRequestTest, HeadersQueryAndCredentials)
{
    MNetworkRequestHelper helper(&manager);
    helper.url = QUrl(server.url(QStringLiteral("/feed?old=1")));
    helper.userAgent = QStringLiteral("Tester for Grade 6");
    // The query object replaces the one in the address: old=1 is gone from the path the server
    // sees, and the helper's url is changed to match.
    helper.query = std::make_unique<QUrlQuery>(QStringLiteral("a=1&b=two"));
    helper.userName = QStringLiteral("teacher"); // no password: no Authorization header
    ASSERT_NE(fetch(helper), nullptr);
    ASSERT_EQ(server.received.size(), 1);
    EXPECT_EQ(server.received.last().method, QByteArray("GET"));
    EXPECT_EQ(server.received.last().path, QByteArray("/feed?a=1&b=two"));
    EXPECT_EQ(helper.url.query(), QStringLiteral("a=1&b=two"));
    EXPECT_EQ(server.received.last().headers.value("user-agent"), QByteArray("Tester for Grade 6"));
    EXPECT_FALSE(server.received.last().headers.contains("authorization"));

    // A user name and a password over plain http: refused, nothing reaches the server.
    MNetworkRequestHelper secret(&manager);
    secret.url = QUrl(server.url(QStringLiteral("/private")));
    secret.userName = QStringLiteral("teacher");
    secret.password = QStringLiteral("pw");
    // The refusal is not a null pointer but a reply that fails, and its finished signal comes
    // after get() has returned, so a caller handles it like any other error.
    QNetworkReply* refused = secret.get();
    ASSERT_NE(refused, nullptr);
    refused->setParent(&manager);
    QSignalSpy finished(refused, &QNetworkReply::finished);
    EXPECT_TRUE(finished.wait(2000));
    EXPECT_EQ(refused->error(), QNetworkReply::ProtocolInvalidOperationError);
    EXPECT_FALSE(replySucceeded(refused));
    // Gives a request that was sent after all time to arrive before the count is checked.
    QTest::qWait(50);
    EXPECT_EQ(server.received.size(), 1);

    MNetworkRequestHelper empty(&manager);
    // Null is the answer to a missing or invalid address, here a host with a space and a port
    // above 65535. Callers must check for it before using the reply.
    EXPECT_EQ(empty.get(), nullptr);
    empty.url = QUrl(QStringLiteral("http://exa mple.com:99999/"));
    EXPECT_EQ(empty.get(), nullptr);
}

TEST_F(NetworkRequestTest, CredentialsTravelOverHttpsAndNeverComeBackToHttp)
{
    if (!server.enableTls())
        GTEST_SKIP() << "no TLS support or openssl on this machine";
    MNetworkRequestHelper helper(&manager);
    // The address is taken after TLS was enabled, so that it is an https one, the condition for
    // sending the credentials.
    helper.url = QUrl(server.url(QStringLiteral("/private")));
    helper.userName = QStringLiteral("teacher");
    helper.password = QStringLiteral("pw");
    QNetworkReply* reply = fetch(helper);
    ASSERT_NE(reply, nullptr);
    EXPECT_TRUE(replySucceeded(reply)) << reply->errorString().toStdString();
    ASSERT_EQ(server.received.size(), 1);
    EXPECT_EQ(server.received.last().headers.value("authorization"), QByteArray("Basic dGVhY2hlcjpwdw=="));

    // A redirect from the https server to a plain one is not followed.
    LocalHttpServer plain;
    LocalHttpServer::Answer down { 302, {} };
    down.headers.append({ QByteArray("Location"), plain.url(QStringLiteral("/clear")).toUtf8() });
    server.routes.insert("/down", down);
    reply = fetch(QStringLiteral("/down"));
    EXPECT_EQ(reply->error(), QNetworkReply::InsecureRedirectError);
    // The plain server saw no request, so the redirect was stopped before anything went out
    // unencrypted.
    EXPECT_TRUE(plain.received.isEmpty());
}

} // namespace networkhelperstest
