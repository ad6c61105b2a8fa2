/*
 * Checks which addresses may be fetched or count as pages of the maker's site, and how get and
 * readCappedBody behave against a local HTTP server. The fixture lends its own network manager to
 * the global object and sets a host name for the tests, then takes both back. The static httpsOnly
 * switch decides what passes in both tests; TearDown sets it to true again, because a test that
 * turns it off would otherwise change the result of the next.
 */
#include "app/online/MakerRequests.h"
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
        savedProduct = theGlobalObject.productInfo;
        theGlobalObject.preferences.setDefaults();
        theGlobalObject.productInfo.webSiteHost = QStringLiteral("www.maker.test");
        // Keeps a proxy of the system from coming between the manager and the local server.
        manager.setProxy(QNetworkProxy::NoProxy);
        theGlobalObject.networkManager = &manager;
    }
    void TearDown() override
    {
        MakerRequests::httpsOnly = true;
        // The manager is a member of the fixture and ends with it, so the global pointer must not
        // outlast the test.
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
    // Fetching asks for https alone. A page of the maker must also match the whole host name, in
    // either case of letters, and port 8443 rules it out. The host's name at the start of a longer
    // host or inside a query does not count.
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
    for (const auto& [text, fetch, page] : cases) {
        const QUrl url(QString::fromLatin1(text), QUrl::TolerantMode);
        EXPECT_EQ(MakerRequests::mayFetch(url), fetch) << text;
        EXPECT_EQ(MakerRequests::isMakersPage(url), page) << text;
    }
    // The switch is read at the time of the call: the same address was refused in the table above.
    MakerRequests::httpsOnly = false;
    EXPECT_TRUE(MakerRequests::isMakersPage(QUrl(QStringLiteral("http://www.maker.test/news"))));
}

TEST_F(MakerRequestsTest, PlainHttpIsNeverRequestedWhileHttpsIsRequired)
{
    theGlobalObject.preferences.UseHttps = 2; // the address stays http
    const QUrl url(QStringLiteral("http://") + server.hostAndPort() + QStringLiteral("/a.png"));
    EXPECT_EQ(MakerRequests::get(url, QStringLiteral("Notification getting image"), nullptr), nullptr);
    // Gives a request sent in spite of the null result a chance to reach the server.
    QCoreApplication::processEvents();
    EXPECT_TRUE(server.requests.isEmpty());

    MakerRequests::httpsOnly = false;
    server.body = "12345";
    std::unique_ptr<QNetworkReply> reply(MakerRequests::get(url, QStringLiteral("Notification getting image"), nullptr));
    ASSERT_NE(reply, nullptr);
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(reply->request().transferTimeout(), MakerRequests::transferTimeoutMs);
    QByteArray body;
    // A body over the cap is refused as a whole and not cut to four bytes. The refused call leaves
    // the data in the reply, so the second one, with a cap of exactly five, still gets all of it.
    EXPECT_FALSE(MakerRequests::readCappedBody(reply.get(), 4, body)) << "five bytes are over a cap of four";
    EXPECT_TRUE(body.isEmpty());
    EXPECT_TRUE(MakerRequests::readCappedBody(reply.get(), 5, body));
    EXPECT_EQ(body, QByteArray("12345"));
}

} // namespace
