/*
 * Tests the sign-in client without a network: requests are caught at the static sendGet function
 * and answered by a reply held in memory. Tokens are built with a chosen expiry and reach the
 * client either through the secret store and restoreSignIn or by being set on it before
 * parseWebToken. From there the tests follow the signals, the refresh timer and what saveSignIn
 * leaves behind. Preferences and the log path are shared by the whole process, so the fixture
 * resets them before and after each test.
 */
#include "app/online/MNimbraInterface.h"
#include "app/services/DialogSeams.h"
#include "app/state/MSecretStore.h"
#include "core/util/MGlobalObject.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSettings>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <cstring>
#include <limits>

using zvtest::fileBytes;

namespace {

// A token of three parts whose middle part holds the claims.
QString tokenWith(const QByteArray& claims)
{
    return QStringLiteral("eyJhbGciOiJIUzI1NiJ9.")
        + QString::fromLatin1(claims.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals))
        + QStringLiteral(".c2lnbmF0dXJl");
}

// The expiry counts from the whole second of the call, so by the time the token is read slightly
// less is left. A negative number gives a token that has already ended.
QString tokenExpiringIn(qint64 seconds)
{
    QJsonObject claims;
    claims.insert(QStringLiteral("exp"), static_cast<double>(QDateTime::currentSecsSinceEpoch() + seconds));
    return tokenWith(QJsonDocument(claims).toJson(QJsonDocument::Compact));
}

// A finished reply of the service, delivered on the next turn of the event loop.
class StandInReply : public QNetworkReply
{
public:
    // Body, status and headers are complete from the start; only the finished signal is held back.
    StandInReply(const QNetworkRequest& request, int status, const QByteArray& body)
        : m_body(body)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(QNetworkAccessManager::GetOperation);
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
        setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json; charset=utf-8"));
        // Every status from 400 up gets the same Qt error code, so the real number, such as 500,
        // has to be read from the status attribute.
        if (status >= 400)
            setError(QNetworkReply::ContentNotFoundError, QStringLiteral("refused"));
        // A QIODevice gives out no data until it is opened.
        open(QIODevice::ReadOnly);
        // Queued because the caller can connect to finished only after it has been handed the
        // reply; sent from the constructor, the signal would reach nobody. With the reply as
        // context object, the call is dropped if the reply is deleted first.
        QMetaObject::invokeMethod(this, [this] { setFinished(true); emit finished(); }, Qt::QueuedConnection);
    }
    // The base class demands this method, and there is no transfer to stop.
    void abort() override {}
    // The base class counts what QIODevice has already buffered, so the unread rest of the body
    // has to be added to it.
    qint64 bytesAvailable() const override { return m_body.size() - m_read + QNetworkReply::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // Limited to what is left: with 10 bytes of body, 8 of them read and 16 asked for, it
        // gives 2. The offset then moves on, so the next call continues from there.
        const qint64 n = std::min<qint64>(maxSize, m_body.size() - m_read);
        std::memcpy(data, m_body.constData() + m_read, static_cast<size_t>(n));
        m_read += n;
        return n;
    }

private:
    QByteArray m_body;
    qint64 m_read = 0;
};

class NimbraInterfaceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        MSecretStore::setKeyringEnabled(false);
        theGlobalObject.preferences.setDefaults();
        logPath = zvtest::testTempDir() + QStringLiteral("/debug.log");
        // The log goes to a file of the test's own, which is read back to look for messages.
        theGlobalObject.log.setPath(CString(logPath));
    }
    void TearDown() override
    {
        theGlobalObject.log.setPath(CString());
        theGlobalObject.preferences.setDefaults();
    }
    QString logPath;
};

TEST_F(NimbraInterfaceTest, RestoresAValidSignInAndDropsAnExpiredOne)
{
    MSecretStore::write(QStringLiteral("Nimbra/token"), tokenExpiringIn(3600));
    QSettings().setValue(QStringLiteral("Nimbra/email"), QStringLiteral("teacher@school.invalid"));
    MNimbraInterface client;
    // Connected before the restore because the signal is sent during that call; its count is
    // checked without the event loop running.
    QSignalSpy in(&client, &MNimbraInterface::signedIn);
    client.restoreSignIn();
    EXPECT_TRUE(client.isSignedIn());
    EXPECT_EQ(in.count(), 1);
    EXPECT_EQ(client.email, QStringLiteral("teacher@school.invalid"));

    // Replaces the valid token in the store. An expired one is not just refused: it is cleared
    // from the client and removed from the store, and signedOut is sent once.
    MSecretStore::write(QStringLiteral("Nimbra/token"), tokenExpiringIn(-60));
    MNimbraInterface expired;
    QSignalSpy out(&expired, &MNimbraInterface::signedOut);
    expired.restoreSignIn();
    EXPECT_FALSE(expired.isSignedIn());
    EXPECT_EQ(out.count(), 1);
    EXPECT_TRUE(expired.token.isEmpty());
    EXPECT_TRUE(MSecretStore::read(QStringLiteral("Nimbra/token")).isEmpty());
}

// Start-up reads the sign-in only after the window's first paint; a client that closes before
// that has read nothing, and must leave the stored sign-in for the next start.
TEST_F(NimbraInterfaceTest, ClosingBeforeTheSignInWasReadKeepsWhatIsStored)
{
    const QString token = tokenExpiringIn(3600);
    MSecretStore::write(QStringLiteral("Nimbra/token"), token);
    QSettings().setValue(QStringLiteral("Nimbra/email"), QStringLiteral("teacher@school.invalid"));
    // These two settings ask for both token and email to be kept, so preferences give no reason to
    // remove either.
    theGlobalObject.preferences.NimbraAutoSignOut = 0;
    theGlobalObject.preferences.NimbraRememberEmail = 1;
    {
        // This client never calls restoreSignIn, so its own token and email are empty, and a save
        // that wrote them out would wipe the stored ones.
        MNimbraInterface early;
        early.saveSignIn();
    }
    EXPECT_EQ(MSecretStore::read(QStringLiteral("Nimbra/token")), token);
    EXPECT_EQ(QSettings().value(QStringLiteral("Nimbra/email")).toString(), QStringLiteral("teacher@school.invalid"));
    MNimbraInterface later;
    later.restoreSignIn();
    EXPECT_TRUE(later.isSignedIn());
    later.saveSignIn();
    EXPECT_EQ(MSecretStore::read(QStringLiteral("Nimbra/token")), token);
}

TEST_F(NimbraInterfaceTest, MalformedTokensAreLoggedAndReadAsSignedOut)
{
    // Each case gets one step further than the one before: the number of parts, the JSON, the
    // presence of exp, its type and its value. A text is quoted in the message, while a negative
    // number is reported as an empty value.
    const std::pair<QString, const char*> cases[] = {
        { QStringLiteral("one.two"), "Token has unexpected format, 2 part(s)" },
        { tokenWith("not json"), "Failed to decode part[1] of token: not json" },
        { tokenWith("{\"sub\":1}"), "Failed to find exp in part[1] of token: {\"sub\":1}" },
        { tokenWith("{\"exp\":\"soon\"}"), "Didn't understand exp value 'soon'" },
        { tokenWith("{\"exp\":-5}"), "Didn't understand exp value ''" },
    };
    for (const auto& [token, message] : cases) {
        MNimbraInterface client;
        // Set directly, so that parseWebToken is tried alone, without the store and the signals of
        // a restore.
        client.token = token;
        EXPECT_FALSE(client.parseWebToken()) << message;
        EXPECT_FALSE(client.tokenExpiry.isValid());
        EXPECT_TRUE(fileBytes(logPath).contains(QByteArray("MNimbraInterface::parseWebToken -- ") + message)) << message;
    }
}

TEST_F(NimbraInterfaceTest, TokenStaysOutOfTheSettingsAndMovesFromAnOlderStore)
{
    const QString token = tokenExpiringIn(3600);
    QSettings().setValue(QStringLiteral("Nimbra/token"), token); // as an older store kept it
    MNimbraInterface client;
    client.restoreSignIn();
    EXPECT_TRUE(client.isSignedIn());
    // The token is moved and not copied: the settings entry is gone once the secret store holds
    // it.
    EXPECT_FALSE(QSettings().contains(QStringLiteral("Nimbra/token")));
    EXPECT_EQ(MSecretStore::read(QStringLiteral("Nimbra/token")), token);

    client.email = QStringLiteral("me@school.invalid");
    client.saveSignIn();
    // Writes pending changes to the file, as the next check searches the bytes on disk.
    QSettings().sync();
    EXPECT_FALSE(fileBytes(QSettings().fileName()).contains(token.toUtf8()));
    EXPECT_EQ(QSettings().value(QStringLiteral("Nimbra/email")).toString(), QStringLiteral("me@school.invalid"));
}

TEST_F(NimbraInterfaceTest, PreferencesForgetEmailAndToken)
{
    MSecretStore::write(QStringLiteral("Nimbra/token"), tokenExpiringIn(3600));
    QSettings().setValue(QStringLiteral("Nimbra/email"), QStringLiteral("a@b.invalid"));
    MNimbraInterface client;
    client.restoreSignIn();

    theGlobalObject.preferences.NimbraRememberEmail = 0;
    theGlobalObject.preferences.NimbraAutoSignOut = 1;
    // Takes effect on the stored data at once and does not wait for the close. The email goes from
    // client and settings, the token only from the secret store, so the sign-in in memory lives
    // on.
    client.applyPreferences();
    EXPECT_TRUE(client.email.isEmpty());
    EXPECT_FALSE(QSettings().contains(QStringLiteral("Nimbra/email")));
    EXPECT_TRUE(MSecretStore::read(QStringLiteral("Nimbra/token")).isEmpty());
    EXPECT_TRUE(client.isSignedIn()); // the current sign-in continues

    client.saveSignIn(); // automatic sign-out: nothing stored at close
    EXPECT_TRUE(MSecretStore::read(QStringLiteral("Nimbra/token")).isEmpty());
    EXPECT_FALSE(QSettings().contains(QStringLiteral("Nimbra/email")));
}

TEST_F(NimbraInterfaceTest, RefreshIsScheduledBeforeTheExpiry)
{
    // (claimed seconds ahead, lowest and highest timer interval in seconds)
    const std::tuple<int, int, int> cases[] = { { 3600, 2398, 2399 }, { 1201, 0, 0 }, { 600, 0, 0 } };
    // The refresh is due 20 minutes before an expiry that is read one second early: 3600 - 1 -
    // 1200 = 2399 seconds, less the fraction of a second already gone. For 1201 and 600 the result
    // would be below zero and is held at 0, so the timer fires on the next turn of the event loop.
    for (const auto& [ahead, low, high] : cases) {
        MNimbraInterface client;
        client.token = tokenExpiringIn(ahead);
        ASSERT_TRUE(client.parseWebToken());
        client.scheduleRefresh();
        EXPECT_TRUE(client.refreshTimer.isActive()) << ahead;
        EXPECT_GE(client.refreshTimer.interval(), low * 1000) << ahead;
        EXPECT_LE(client.refreshTimer.interval(), high * 1000) << ahead;
    }
    MNimbraInterface far;
    // The seconds still fit in 32 bits, but the wait in milliseconds does not: an int ends at
    // about 24.8 days.
    far.token = tokenWith("{\"exp\":2147483000}");
    ASSERT_TRUE(far.parseWebToken());
    far.scheduleRefresh();
    EXPECT_EQ(far.refreshTimer.interval(), std::numeric_limits<int>::max()) << "held to what the timer can count";
}

TEST_F(NimbraInterfaceTest, RefreshTakesANewTokenOrRetriesWhileTimeIsLeft)
{
    QList<QNetworkRequest> sent;
    int status = 200;
    QByteArray body;
    // The lambda holds status and body by reference, so changing either variable alters the next
    // answer.
    ScopedSeam<std::function<QNetworkReply*(const QNetworkRequest&)>> seam(
        MNimbraInterface::sendGet, [&](const QNetworkRequest& request) -> QNetworkReply* {
            sent.append(request);
            return new StandInReply(request, status, body);
        });

    const QString savedHost = theGlobalObject.productInfo.classroomApiHost;
    theGlobalObject.productInfo.classroomApiHost = QStringLiteral("api.classroom.test.invalid");
    MSecretStore::write(QStringLiteral("Nimbra/token"), tokenExpiringIn(600));
    MNimbraInterface client;
    client.restoreSignIn();
    ASSERT_TRUE(client.isSignedIn());
    // The refresh timer is already due, but it cannot fire until the event loop runs in the wait
    // below, so the answer can still be prepared here.
    const QString fresh = tokenExpiringIn(7200);
    body = QJsonDocument(QJsonObject { { QStringLiteral("Token"), fresh } }).toJson(QJsonDocument::Compact);
    // Connected after the restore, so the signal waited for is the one that follows the refresh.
    QSignalSpy in(&client, &MNimbraInterface::signedIn);
    ASSERT_TRUE(in.wait(5000)); // the timer fires at once: 600 s are under 20 minutes
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].url().toString(), QStringLiteral("https://api.classroom.test.invalid/account_/refreshtoken"));
    EXPECT_TRUE(sent[0].rawHeader("Authorization").startsWith("Bearer eyJ"));
    EXPECT_EQ(sent[0].rawHeader("Zavo-Client"), QByteArray("Win Desktop/1.1"));
    EXPECT_EQ(client.token, fresh);
    // The new token gives 7200 - 1 - 1200 = 5999 seconds, so a value above 5000 shows that the
    // timer was set afresh.
    EXPECT_GT(client.refreshTimer.interval(), 5000 * 1000);

    // A failed refresh with more than 130 s left tries again in two minutes.
    status = 500;
    // Called by hand because the timer now has more than an hour and a half to run.
    client.jwtRefreshTriggered();
    QSignalSpy out(&client, &MNimbraInterface::signedOut);
    QTest::qWait(50);
    EXPECT_EQ(client.refreshTimer.interval(), MNimbraInterface::kRefreshRetryMs);
    EXPECT_EQ(out.count(), 0);

    // With 100 s left the client says it is signed out, yet the token holds until it ends.
    client.token = tokenExpiringIn(101);
    // Parsing takes one second off, which turns the 101 seconds into the 100 meant here.
    ASSERT_TRUE(client.parseWebToken());
    // Stopped beforehand, so that the inactive timer at the end shows that the failed refresh did
    // not start it again.
    client.refreshTimer.stop();
    client.jwtRefreshTriggered();
    ASSERT_TRUE(out.wait(5000));
    EXPECT_TRUE(client.isSignedIn());
    EXPECT_FALSE(client.refreshTimer.isActive());
    theGlobalObject.productInfo.classroomApiHost = savedHost;
}

} // namespace
