/*
 * Checks how a JSON request is signed and posted to a configured service. The fixture writes the
 * key and the address of a local test server into QSettings and puts its own network manager into
 * theGlobalObject, because signRequest and postSignedRequest take none of these as arguments. The
 * tests then compute the signature again, over the body handed back or over the bytes the server
 * received, and compare. Failures, such as a server without TLS or a null manager, have to arrive
 * through the reply's finished signal.
 */
#include "services/net/SignedRequest.h"
#include "app/online/net/NetworkReplies.h"
#include "core/util/MGlobalObject.h"
#include "tests/app/support/LocalHttpServer.h"
#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMessageAuthenticationCode>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QNetworkReply>
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace signedrequesttest {

// 31 characters twice plus two make 64 bytes. That is the block size of SHA-256, so HMAC takes the
// key as it stands, neither hashed down nor padded.
const QByteArray kKey = QByteArray("shared-key-of-the-test-service-").repeated(2) + "!!";

QString fixture(const char* name)
{
    return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/../fixtures/")
        + QLatin1String(name);
}

// What the service does with a request: the signature over the raw body under the key.
QByteArray expectedAuthorization(const QByteArray& body)
{
    return "HMAC-SHA256 id=QG6;Signature="
        + QMessageAuthenticationCode::hash(body, kKey, QCryptographicHash::Sha256).toBase64();
}

class SignedRequestTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The setting holds the key as Base64 text, while expectedAuthorization works with the raw
        // bytes.
        QSettings().setValue(QStringLiteral("SignedRequestService/SigningKey"), QString::fromLatin1(kKey.toBase64()));
        QSettings().setValue(QStringLiteral("SignedRequestService/Host"), server.hostAndPort());
        manager.setProxy(QNetworkProxy::NoProxy);
        theGlobalObject.networkManager = &manager;
    }
    void TearDown() override
    {
        // The global points at a member of this fixture, so it is cleared before the manager is
        // destroyed.
        theGlobalObject.networkManager = nullptr;
        QSettings().remove(QStringLiteral("SignedRequestService"));
    }

    LocalHttpServer server;
    QNetworkAccessManager manager;
};

TEST_F(SignedRequestTest, SigningAddsAFreshIdAndTimeAndSignsTheExactBody)
{
    QJsonObject object { { QStringLiteral("action"), QStringLiteral("Feedback") },
        { QStringLiteral("requestId"), QStringLiteral("from the caller") } };
    QByteArray authorization;
    QByteArray body;
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    // The object is changed in place and the caller's requestId is overwritten, so the body can be
    // rebuilt from the object below.
    signRequest(&object, authorization, body);
    const QString firstId = object.value(QStringLiteral("requestId")).toString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                    .match(firstId)
                    .hasMatch())
        << firstId.toStdString();
    const qint64 stamp = object.value(QStringLiteral("timestamp")).toInteger();
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, QDateTime::currentSecsSinceEpoch());
    EXPECT_EQ(body, QJsonDocument(object).toJson(QJsonDocument::Compact));
    // QJsonObject keeps its keys sorted, which puts action before requestId and makes this prefix
    // predictable.
    EXPECT_TRUE(body.startsWith("{\"action\":\"Feedback\",\"requestId\":\"")) << body.constData();
    EXPECT_EQ(authorization, expectedAuthorization(body));
    // A SHA-256 digest has 32 bytes, which Base64 turns into 44 characters, padding included.
    EXPECT_EQ(authorization.size(), qsizetype(strlen("HMAC-SHA256 id=QG6;Signature=")) + 44);

    QByteArray secondAuthorization;
    // The same object is signed again. Even within the same second, the new id alone changes the
    // body and with it the signature.
    signRequest(&object, secondAuthorization, body);
    EXPECT_NE(object.value(QStringLiteral("requestId")).toString(), firstId);
    EXPECT_NE(secondAuthorization, authorization);
    EXPECT_EQ(secondAuthorization, expectedAuthorization(body));
}

TEST_F(SignedRequestTest, PostGoesOverHttpsWithTheSignatureTheServiceRecomputes)
{
    if (!server.enableTls())
        GTEST_SKIP() << "no TLS support or openssl on this machine";
    server.routes.insert("/desktop", LocalHttpServer::Answer::fromFile(fixture("signed-request-accepted.http")));
    QJsonObject object { { QStringLiteral("action"), QStringLiteral("Feedback") } };
    std::unique_ptr<QNetworkReply> reply(postSignedRequest(&object, QStringLiteral("Feedback Agent for Tests")));
    // The reply finishes from the event loop, so a spy made right after the call still catches the
    // signal.
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_TRUE(replySucceeded(reply.get())) << reply->errorString().toStdString();
    EXPECT_EQ(reply->rawHeader("X-Request-Outcome"), QByteArray("stored"));
    ASSERT_EQ(server.received.size(), 1);
    const LocalHttpServer::Request& request = server.received.first();
    EXPECT_EQ(request.method, QByteArray("POST"));
    EXPECT_EQ(request.path, QByteArray("/desktop"));
    EXPECT_EQ(request.headers.value("content-type"), QByteArray("application/json"));
    EXPECT_EQ(request.headers.value("user-agent"), QByteArray("Feedback Agent for Tests"));
    EXPECT_EQ(request.headers.value("authorization"), expectedAuthorization(request.body));
    // Qt offers gzip by itself unless the request sets this header.
    EXPECT_FALSE(request.headers.value("accept-encoding").contains("gzip"));
    EXPECT_EQ(request.body, QJsonDocument(object).toJson(QJsonDocument::Compact));
}

TEST_F(SignedRequestTest, TheServiceIsReachedOnlyOverHttps)
{
    // The test server speaks plain http here: the request fails and is never read as sent.
    QJsonObject object { { QStringLiteral("action"), QStringLiteral("Feedback") } };
    std::unique_ptr<QNetworkReply> reply(postSignedRequest(&object, QStringLiteral("Agent")));
    EXPECT_EQ(reply->url().scheme(), QStringLiteral("https"));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_FALSE(replySucceeded(reply.get()));
    EXPECT_TRUE(server.received.isEmpty());

    theGlobalObject.networkManager = nullptr;
    std::unique_ptr<QNetworkReply> none(postSignedRequest(&object, QStringLiteral("Agent")));
    QSignalSpy ended(none.get(), &QNetworkReply::finished);
    // The wait needs a signal that comes after it starts, so the error reply has to finish later,
    // not inside postSignedRequest.
    ASSERT_TRUE(ended.wait(2000));
    EXPECT_NE(none->error(), QNetworkReply::NoError);
}

} // namespace signedrequesttest
