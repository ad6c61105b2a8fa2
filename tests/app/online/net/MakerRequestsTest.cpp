/*
 * Checks which URLs may be requested at all and which count as pages of the maker's own site, then
 * sends requests to a local server to see the rules applied. The answers depend on global state:
 * the host name in productInfo, the preferences, the shared network manager and the httpsOnly
 * switch. The fixture sets the first three before each test and puts all four back afterwards, so
 * a test may change them freely.
 */
#include "app/online/net/MNetworkRequestHelper.h"
#include "app/online/net/NetworkReplies.h"
#include "app/online/net/MakerRequests.h"
#include "app/services/DialogSeams.h"
#include "core/util/MGlobalObject.h"
#include "tests/app/support/LocalHttpServer.h"
#include "tests/support/TestSupport.h"
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QNetworkReply>
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {

class MakerRequestsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before the host name is replaced below; TearDown hands the whole structure back.
        savedProduct = theGlobalObject.productInfo;
        theGlobalObject.preferences.setDefaults();
        theGlobalObject.productInfo.webSiteHost = QStringLiteral("www.maker.test");
        // Without this a proxy configured on the machine could take the requests meant for the
        // local server.
        manager.setProxy(QNetworkProxy::NoProxy);
        theGlobalObject.networkManager = &manager;
    }
    void TearDown() override
    {
        // The switch is static and two tests turn it off. Resetting it here also covers a test
        // that an ASSERT ended early.
        MakerRequests::httpsOnly = true;
        theGlobalObject.networkManager = nullptr;
        theGlobalObject.productInfo = savedProduct;
        theGlobalObject.preferences.setDefaults();
    }

    LocalHttpServer server;
    QNetworkAccessManager manager;
    MProductInfo savedProduct;
};

TEST_F(MakerRequestsTest, OnlyHttpsPagesOfTheMakersHostMayBeOpened)
{
    const std::tuple<const char*, bool, bool> cases[] = {
        // URL, may be fetched, is a page of the maker's site
        { "https://www.maker.test/news/1.html", true, true },
        { "https://WWW.Maker.Test/news", true, true },
        { "http://www.maker.test/news", false, false },
        { "https://www.maker.test.evil.example/news", true, false },
        { "https://evil.example/?www.maker.test", true, false },
        { "https://www.maker.test:8443/news", true, false },
        { "ftp://www.maker.test/file", false, false },
        { "file:///etc/passwd", false, false },
        { "javascript:alert(1)", false, false },
        { "", false, false },
    };
    // Fetching asks only for https, while a maker's page also needs the exact host and the default
    // port. So the address with port 8443 may be fetched but is no page of the maker, and neither
    // is a host that merely begins with the maker's name. Case doesn't matter, as QUrl lowercases
    // host names.
    for (const auto& [text, fetch, page] : cases) {
        const QUrl url(QString::fromLatin1(text), QUrl::TolerantMode);
        EXPECT_EQ(MakerRequests::mayFetch(url), fetch) << text;
        EXPECT_EQ(MakerRequests::isMakersPage(url), page) << text;
    }
    // The https demand is part of the page rule too: with the switch off, the http address that
    // failed in the table passes.
    MakerRequests::httpsOnly = false;
    EXPECT_TRUE(MakerRequests::isMakersPage(QUrl(QStringLiteral("http://www.maker.test/news"))));
}

TEST_F(MakerRequestsTest, PlainHttpIsNeverRequestedWhileHttpsIsRequired)
{
    theGlobalObject.preferences.UseHttps = 2; // the address stays http
    const QUrl url(server.url(QStringLiteral("/a.png")));
    EXPECT_EQ(MakerRequests::get(url, QStringLiteral("Notification getting image"), nullptr, 100), nullptr);
    // The local server works through the event loop. Without this turn its list would be empty
    // even if a request had been sent.
    QCoreApplication::processEvents();
    EXPECT_TRUE(server.requests.isEmpty());

    // Allowed, the request carries the purpose and the cap: a body past it fails the reply.
    MakerRequests::httpsOnly = false;
    // 5000 bytes against the cap of 100 given to get(), so the reply must end as failed although
    // the server answers normally.
    server.body = QByteArray(5000, 'x');
    std::unique_ptr<QNetworkReply> reply(MakerRequests::get(url, QStringLiteral("Notification getting image"), nullptr, 100));
    ASSERT_NE(reply, nullptr);
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    ASSERT_TRUE(finished.count() == 1 || finished.wait(5000));
    // The timeout comes from the request helper, so these requests follow its setting.
    EXPECT_EQ(reply->request().transferTimeout(), MNetworkRequestHelper::transferTimeoutMs);
    EXPECT_FALSE(replySucceeded(reply.get()));
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(server.requests[0].contains("User-Agent: Notification getting image for "));
}

// Over https (the local server with a certificate of the test run) the same request goes
// through.
TEST_F(MakerRequestsTest, HttpsRequestsGoThrough)
{
    if (!server.enableTls())
        GTEST_SKIP() << "no TLS on this machine";
    // Seven bytes, well under the cap of 100. The https demand is still on here, which makes this
    // the case where a request passes under the strict rule.
    server.body = "picture";
    std::unique_ptr<QNetworkReply> reply(
        MakerRequests::get(QUrl(server.url(QStringLiteral("/a.png"))), QStringLiteral("Updater"), nullptr, 100));
    ASSERT_NE(reply, nullptr);
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    ASSERT_TRUE(finished.count() == 1 || finished.wait(10000));
    EXPECT_TRUE(replySucceeded(reply.get())) << reply->errorString().toStdString();
    EXPECT_EQ(reply->readAll(), QByteArray("picture"));
}

} // namespace
