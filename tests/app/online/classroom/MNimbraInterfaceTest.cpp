#include "app/online/classroom/MNimbraInterface.h"
#include "app/services/DialogSeams.h"
#include "app/state/MSecretStore.h"
#include "core/util/MGlobalObject.h"
#include "document/online/NimbraSigning.h"
#include "tests/app/support/NimbraServiceDouble.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSettings>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <limits>

using nimbratest::jsonAnswer;
using nimbratest::tokenExpiringIn;
using nimbratest::tokenWith;
using zvtest::fileBytes;

namespace {

class NimbraInterfaceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        logPath = zvtest::testTempDir() + QStringLiteral("/debug.log");
        theGlobalObject.log.setPath(CString(logPath));
    }
    void TearDown() override { theGlobalObject.log.setPath(CString()); }

    // Asks the secret store and not the client, so a test can tell what is kept for the next start
    // from what is merely in memory.
    QString storedToken() const { return MSecretStore::read(QStringLiteral("Nimbra/token")); }

    // Belongs to the fixture object, which is made anew for each test, so routes and received
    // requests do not carry over.
    nimbratest::ServiceDouble service;
    QString logPath;
};

TEST_F(NimbraInterfaceTest, SignInSendsScrambledCredentialsAndKeepsTheToken)
{
    const QString token = tokenExpiringIn(3600);
    // The answer has no LastName, and that field has to come out empty in the client while the
    // others are taken over.
    service.server.routes["/authentication_/signin"] = jsonAnswer(200,
        QJsonDocument(
            QJsonObject { { QStringLiteral("Token"), token }, { QStringLiteral("FirstName"), QStringLiteral("Ada") },
                { QStringLiteral("Phone"), QStringLiteral("555") } })
            .toJson(QJsonDocument::Compact));
    MNimbraInterface client;
    // The store is read before the sign-in, as at start-up, because saveSignIn leaves the store
    // alone in a client that has read nothing.
    client.restoreSignIn();
    // One list for three signals records their order, which separate spies would not show.
    QStringList order;
    QObject::connect(&client, &MNimbraInterface::signedIn, [&] { order << "signedIn"; });
    QObject::connect(&client, &MNimbraInterface::signedOut, [&] { order << "signedOut"; });
    QObject::connect(&client, &MNimbraInterface::doneSignIn, [&] { order << "doneSignIn"; });
    QSignalSpy done(&client, &MNimbraInterface::doneSignIn);
    client.signIn(QStringLiteral("ada@school.invalid"), QStringLiteral("pässword"));
    ASSERT_TRUE(done.wait(5000));
    // The signal carries the outcome first and the next step second; a success comes with the step
    // None.
    EXPECT_TRUE(done[0][0].toBool());
    EXPECT_EQ(done[0][1].value<MNimbraInterface::SignInNextStep>(), MNimbraInterface::None);
    // The slots were connected after restoreSignIn, so this signedOut comes from signIn, which
    // drops the old state first. As signedIn precedes doneSignIn, whoever receives the latter
    // already finds the client signed in.
    EXPECT_EQ(order, (QStringList { "signedOut", "signedIn", "doneSignIn" }));
    EXPECT_TRUE(client.isSignedIn());
    EXPECT_EQ(client.firstName, QStringLiteral("Ada"));
    EXPECT_EQ(client.phone, QStringLiteral("555"));
    EXPECT_TRUE(client.lastName.isEmpty());
    EXPECT_EQ(client.email, QStringLiteral("ada@school.invalid")) << "remembered by default";
    EXPECT_TRUE(client.refreshTimer.isActive());

    ASSERT_EQ(service.server.received.size(), 1);
    const LocalHttpServer::Request& request = service.server.received[0];
    EXPECT_EQ(request.method, QByteArray("POST"));
    EXPECT_EQ(request.path, QByteArray("/authentication_/signin"));
    // There is no token to present until the sign-in has succeeded.
    EXPECT_FALSE(request.headers.contains("authorization"));
    EXPECT_EQ(request.headers.value("content-type"), QByteArray("application/json"));
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    EXPECT_EQ(body.value(QStringLiteral("AppInfo")).toObject(),
        MNimbraInterface::baseJson().value(QStringLiteral("AppInfo")).toObject());
    EXPECT_EQ(body.value(QStringLiteral("userType")).toString(), QStringLiteral("faculty"));
    // The service undoes the scramble with the inverse of the shared matrix.
    const QString sentPassword = body.value(QStringLiteral("password")).toString();
    // The bytes c3 a4 are the UTF-8 form of 'ä', so this searches the body for the password as it
    // would stand there unscrambled.
    EXPECT_FALSE(request.body.contains("p\xc3\xa4ssword"));
    // The digits are random from call to call, so the text is compared with its own lower-case
    // form and not with a fixed one.
    EXPECT_EQ(sentPassword, sentPassword.toLower());
    EXPECT_EQ(QString::fromUtf8(nimbratest::unscramble(QByteArray::fromHex(sentPassword.toLatin1()))),
        QStringLiteral("pässword"));
    EXPECT_EQ(nimbratest::unscramble(QByteArray::fromHex(body.value(QStringLiteral("email")).toString().toLatin1())),
        QByteArray("ada@school.invalid"));

    // Kept in the secret store at close, never in the settings or the log.
    client.saveSignIn();
    QSettings().sync();
    EXPECT_EQ(storedToken(), token);
    EXPECT_FALSE(fileBytes(QSettings().fileName()).contains(token.toUtf8()));
    const QByteArray log = fileBytes(logPath);
    EXPECT_TRUE(log.contains("Web token valid until")) << log.constData();
    // Section 1 is the middle part of the token, which holds the claims. The log may say how long
    // the token is valid but must not show this part.
    EXPECT_FALSE(log.contains(token.section('.', 1, 1).toUtf8()));
    EXPECT_FALSE(log.contains("teacher-secret-subject"));
}

TEST_F(NimbraInterfaceTest, FailedSignInsNameTheirNextStep)
{
    // One answer of the service and the next step that the client must report for it.
    struct Case
    {
        int status;
        QByteArray body;
        MNimbraInterface::SignInNextStep step;
    };
    // An expiry five seconds into 1970 is long past, so this answer shows that status 200 is not
    // enough without a valid token.
    const QByteArray unusable = QJsonDocument(QJsonObject { { QStringLiteral("Token"), tokenWith("{\"exp\":5}") } })
                                    .toJson(QJsonDocument::Compact);
    // The nextStep text counts only with status 400, inside a JSON object and in its exact
    // spelling; the same text with 401 gives None. With 500 and 503 the result is NotAnswered,
    // even if the body names a step.
    const Case cases[] = {
        { 400, R"({"nextStep":"update-app"})", MNimbraInterface::UpdateApp },
        { 400, R"({"nextStep":"sign-in-on-web"})", MNimbraInterface::SignInOnWeb },
        { 400, R"({"nextStep":"Update-App"})", MNimbraInterface::None },
        { 401, R"({"nextStep":"update-app"})", MNimbraInterface::None },
        { 400, R"(["update-app"])", MNimbraInterface::None },
        { 200, unusable, MNimbraInterface::None },
        // No refusal of the credentials: the service never judged them.
        { 503, R"({"nextStep":"update-app"})", MNimbraInterface::NotAnswered },
        { 500, "", MNimbraInterface::NotAnswered },
    };
    for (const Case& c : cases) {
        service.server.routes["/authentication_/signin"] = jsonAnswer(c.status, c.body);
        // A new client for each case, so that no token or signal of the case before can affect the
        // result.
        MNimbraInterface client;
        QSignalSpy done(&client, &MNimbraInterface::doneSignIn);
        QSignalSpy in(&client, &MNimbraInterface::signedIn);
        client.signIn(QStringLiteral("a@b.invalid"), QStringLiteral("pw"));
        ASSERT_TRUE(done.wait(5000)) << c.body.constData();
        EXPECT_FALSE(done[0][0].toBool()) << c.body.constData();
        EXPECT_EQ(done[0][1].value<MNimbraInterface::SignInNextStep>(), c.step) << c.body.constData();
        EXPECT_EQ(in.count(), 0);
        EXPECT_FALSE(client.isSignedIn());
        EXPECT_TRUE(client.token.isEmpty()) << "an unusable token is not kept";
    }
}

TEST_F(NimbraInterfaceTest, SignInIsRefusedWithoutHttpsOrWithoutTheMatrix)
{
    // The route would answer with a usable token, so any failure below comes from the client
    // itself.
    service.server.routes["/authentication_/signin"]
        = jsonAnswer(200, QJsonDocument(QJsonObject { { QStringLiteral("Token"), tokenExpiringIn(3600) } }).toJson());
    {
        // The block limits this override to the first attempt, so that the second one fails for
        // the missing matrix alone. Even a refusal before sending has to be reported through
        // doneSignIn, as a caller waits for that signal.
        ScopedSeam<std::function<bool()>> noPlainHttp(MNimbraInterface::plainHttpAllowed, [] { return false; });
        MNimbraInterface client;
        QSignalSpy done(&client, &MNimbraInterface::doneSignIn);
        client.signIn(QStringLiteral("a@b.invalid"), QStringLiteral("pw"));
        ASSERT_TRUE(done.wait(5000));
        EXPECT_FALSE(done[0][0].toBool());
    }
    // Without the matrix the transform gives an empty text and not the plain credential, and
    // signIn reports failure.
    QSettings().remove(QStringLiteral("NimbraService/CredentialMatrix"));
    EXPECT_TRUE(transformCredential(QStringLiteral("pw")).isEmpty());
    MNimbraInterface client;
    QSignalSpy done(&client, &MNimbraInterface::doneSignIn);
    client.signIn(QStringLiteral("a@b.invalid"), QStringLiteral("pw"));
    ASSERT_TRUE(done.wait(5000));
    EXPECT_FALSE(done[0][0].toBool());
    // Looked at once for both attempts, so neither of them may have reached the server.
    EXPECT_TRUE(service.server.requests.isEmpty()) << "no credentials left the program";
}

TEST_F(NimbraInterfaceTest, CredentialTransformHasTheServiceLengths)
{
    // (characters, hexadecimal digits): five bytes for each started group of four.
    const std::pair<int, int> cases[] = { { 0, 10 }, { 3, 10 }, { 4, 20 }, { 9, 30 } };
    // The number of groups is characters / 4 + 1, so the empty text still fills one group and a
    // text of exactly four starts a second: 4 gives 2 groups, 10 bytes, 20 digits, and 9 gives 3
    // groups, 30 digits. Each 'x' is one byte in UTF-8, so characters and bytes agree here.
    for (const auto& [characters, digits] : cases) {
        const QString text(characters, QLatin1Char('x'));
        const QString sent = transformCredential(text);
        EXPECT_EQ(sent.size(), digits) << characters;
        // The filler must not come back with the text: undoing the transform gives exactly the
        // input, also for the empty one.
        EXPECT_EQ(nimbratest::unscramble(QByteArray::fromHex(sent.toLatin1())), text.toUtf8()) << characters;
    }
    EXPECT_NE(transformCredential(QStringLiteral("same")), transformCredential(QStringLiteral("same")))
        << "random filler makes every call differ";
}

TEST_F(NimbraInterfaceTest, RestoresAValidSignInAndDropsAnExpiredOne)
{
    MSecretStore::write(QStringLiteral("Nimbra/token"), tokenExpiringIn(3600));
    QSettings().setValue(QStringLiteral("Nimbra/email"), QStringLiteral("teacher@school.invalid"));
    MNimbraInterface client;
    QSignalSpy in(&client, &MNimbraInterface::signedIn);
    client.restoreSignIn();
    EXPECT_TRUE(client.isSignedIn());
    EXPECT_EQ(in.count(), 1);
    EXPECT_EQ(client.email, QStringLiteral("teacher@school.invalid"));

    // Overwrites the token of the first client in the shared store, so the second client is the
    // one that meets an expired sign-in.
    MSecretStore::write(QStringLiteral("Nimbra/token"), tokenExpiringIn(-60));
    MNimbraInterface expired;
    QSignalSpy out(&expired, &MNimbraInterface::signedOut);
    expired.restoreSignIn();
    EXPECT_FALSE(expired.isSignedIn());
    EXPECT_EQ(out.count(), 1);
    EXPECT_TRUE(expired.token.isEmpty());
    EXPECT_TRUE(storedToken().isEmpty());
}

// Start-up reads the sign-in only after the window's first paint; a client that closes before
// that has read nothing, and must leave the stored sign-in for the next start.
TEST_F(NimbraInterfaceTest, ClosingBeforeTheSignInWasReadKeepsWhatIsStored)
{
    const QString token = tokenExpiringIn(3600);
    MSecretStore::write(QStringLiteral("Nimbra/token"), token);
    QSettings().setValue(QStringLiteral("Nimbra/email"), QStringLiteral("teacher@school.invalid"));
    {
        MNimbraInterface early;
        // At this point the client's own fields are empty, and writing them out would erase the
        // sign-in stored above.
        early.saveSignIn();
    }
    EXPECT_EQ(storedToken(), token);
    EXPECT_EQ(QSettings().value(QStringLiteral("Nimbra/email")).toString(), QStringLiteral("teacher@school.invalid"));
    MNimbraInterface later;
    later.restoreSignIn();
    EXPECT_TRUE(later.isSignedIn());
    // Once the store has been read, saving keeps the restored token in place.
    later.saveSignIn();
    EXPECT_EQ(storedToken(), token);
}

TEST_F(NimbraInterfaceTest, MalformedTokensAreLoggedWithoutTheirClaims)
{
    // A case without a message checks only the failure: 1.5e9 is a moment in 2017, so that token
    // is well-formed but over. The last one lies in 2033 and is refused for its fraction alone.
    // The value of exp may be quoted when it is a text, the other claims may not.
    const std::pair<QString, const char*> cases[] = {
        { QStringLiteral("one.two"), "Token has unexpected format, 2 part(s)" },
        { tokenWith("not json secret"), "Failed to decode part[1] of token: " },
        { tokenWith("{\"sub\":\"secret\"}"), "Failed to find exp in part[1] of token" },
        { tokenWith("{\"exp\":\"soon\"}"), "Didn't understand exp value 'soon'" },
        { tokenWith("{\"exp\":-5}"), "Didn't understand exp value ''" },
        { tokenWith("{\"exp\":1.5e9,\"x\":0.5}"), nullptr },
        { tokenWith("{\"exp\":2000000000.5}"), "Didn't understand exp value ''" },
    };
    for (const auto& [token, message] : cases) {
        MNimbraInterface client;
        client.token = token;
        EXPECT_FALSE(client.parseWebToken()) << token.toStdString();
        EXPECT_FALSE(client.isSignedIn());
        if (message)
            EXPECT_TRUE(fileBytes(logPath).contains(QByteArray("MNimbraInterface::parseWebToken -- ") + message))
                << message;
    }
    // The word stands in two of the tokens above, so finding it after all cases would mean that
    // token contents had been logged.
    EXPECT_FALSE(fileBytes(logPath).contains("secret"));
}

TEST_F(NimbraInterfaceTest, ExpiryIsReadInSixtyFourBitsAndOneSecondEarly)
{
    MNimbraInterface client;
    client.token = tokenWith("{\"exp\":4102444800}"); // 2100-01-01, past the 32-bit range
    ASSERT_TRUE(client.parseWebToken());
    // One second is 1000 of the milliseconds compared here, which gives 4102444799000. The LL
    // suffix has the product worked out in 64 bits.
    EXPECT_EQ(client.tokenExpiry.toMSecsSinceEpoch(), 4102444800LL * 1000 - 1000);
    client.scheduleRefresh();
    EXPECT_EQ(client.refreshTimer.interval(), std::numeric_limits<int>::max()) << "held to what the timer can count";

    // An expiry less than a second ahead (the next whole second) is already past once taken a
    // second early; nothing logged. Rounded up from the milliseconds, it never lands on the
    // very millisecond of the check.
    const QByteArray before = fileBytes(logPath);
    MNimbraInterface soon;
    // At 5200 ms this gives second 6, which counts as 5000 once taken early and so is past. At
    // exactly 5000 ms it gives second 5, which counts as 4000.
    const qint64 nextSecond = (QDateTime::currentMSecsSinceEpoch() + 999) / 1000;
    soon.token = tokenWith(QByteArray("{\"exp\":") + QByteArray::number(nextSecond) + "}");
    EXPECT_FALSE(soon.parseWebToken());
    // An expired token is an ordinary event and not a malformed one, so the log has to stay the
    // same byte for byte.
    EXPECT_EQ(fileBytes(logPath), before);
}

TEST_F(NimbraInterfaceTest, PreferencesForgetEmailAndToken)
{
    MSecretStore::write(QStringLiteral("Nimbra/token"), tokenExpiringIn(3600));
    QSettings().setValue(QStringLiteral("Nimbra/email"), QStringLiteral("a@b.invalid"));
    MNimbraInterface client;
    client.restoreSignIn();

    theGlobalObject.preferences.NimbraRememberEmail = 0;
    theGlobalObject.preferences.NimbraAutoSignOut = 1;
    // Cleans the stored data straight away: the email goes from client and settings, but the token
    // only from the secret store.
    client.applyPreferences();
    EXPECT_TRUE(client.email.isEmpty());
    EXPECT_FALSE(QSettings().contains(QStringLiteral("Nimbra/email")));
    EXPECT_TRUE(storedToken().isEmpty());
    EXPECT_TRUE(client.isSignedIn()); // the current sign-in continues

    client.saveSignIn(); // automatic sign-out: nothing stored at close
    EXPECT_TRUE(storedToken().isEmpty());
    EXPECT_FALSE(QSettings().contains(QStringLiteral("Nimbra/email")));
}

TEST_F(NimbraInterfaceTest, RefreshIsScheduledBeforeTheExpiry)
{
    // (claimed seconds ahead, lowest and highest timer interval in seconds)
    const std::tuple<int, int, int> cases[] = { { 3600, 2398, 2399 }, { 1201, 0, 0 }, { 600, 0, 0 } };
    // The wait is the time left, less the second taken off in parsing and a lead of 1200 seconds:
    // 3600 leaves just under 2399. The other two cases would fall below zero and are held at 0.
    for (const auto& [ahead, low, high] : cases) {
        MNimbraInterface client;
        client.token = tokenExpiringIn(ahead);
        ASSERT_TRUE(client.parseWebToken());
        client.scheduleRefresh();
        EXPECT_TRUE(client.refreshTimer.isActive()) << ahead;
        EXPECT_GE(client.refreshTimer.interval(), low * 1000) << ahead;
        EXPECT_LE(client.refreshTimer.interval(), high * 1000) << ahead;
    }
}

TEST_F(NimbraInterfaceTest, RefreshTakesANewTokenRetriesWhileTimeIsLeftThenSignsOut)
{
    MSecretStore::write(QStringLiteral("Nimbra/token"), tokenExpiringIn(600));
    const QString fresh = tokenExpiringIn(7200);
    service.server.routes["/account_/refreshtoken"]
        = jsonAnswer(200, QJsonDocument(QJsonObject { { QStringLiteral("Token"), fresh } }).toJson());
    MNimbraInterface client;
    // Connected before the restore, so the spy already holds that signal. The wait below returns
    // only on a further one, which is the signal sent after the refresh.
    QSignalSpy in(&client, &MNimbraInterface::signedIn);
    client.restoreSignIn();
    ASSERT_TRUE(client.isSignedIn());
    // Kept aside because the answer replaces client.token, while the request must have carried the
    // token in force when it was sent.
    const QString old = client.token;
    ASSERT_TRUE(in.wait(5000)); // the timer fires at once: 600 s are under 20 minutes
    ASSERT_EQ(service.server.received.size(), 1);
    EXPECT_EQ(service.server.received[0].method, QByteArray("GET"));
    EXPECT_EQ(service.server.received[0].path, QByteArray("/account_/refreshtoken"));
    EXPECT_EQ(service.server.received[0].headers.value("authorization"), "Bearer " + old.toLatin1());
    EXPECT_EQ(client.token, fresh);
    // A lifetime of 7200 seconds leads to a wait of 5999, which the old token with its 600 could
    // not give.
    EXPECT_GT(client.refreshTimer.interval(), 5000 * 1000);

    // A failed refresh with more than 130 s left tries again in two minutes.
    service.server.routes["/account_/refreshtoken"] = jsonAnswer(500, "{}");
    QSignalSpy out(&client, &MNimbraInterface::signedOut);
    client.jwtRefreshTriggered();
    // The server has the request before the client has dealt with the answer, so the timer's
    // interval is polled as well and not read at once.
    QTRY_COMPARE_WITH_TIMEOUT(service.server.received.size(), 2, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(client.refreshTimer.interval(), MNimbraInterface::kRefreshRetryMs, 5000);
    EXPECT_EQ(out.count(), 0);
    EXPECT_TRUE(client.isSignedIn());

    // With 100 s left a failed refresh ends the sign-in for good.
    client.saveSignIn();
    // The save just before leaves a token in the store, so the empty store checked below is the
    // work of this sign-out. Of the 101 seconds parsing takes one.
    client.token = tokenExpiringIn(101);
    ASSERT_TRUE(client.parseWebToken());
    // With the timer stopped here, finding it inactive at the end proves that no further try was
    // scheduled.
    client.refreshTimer.stop();
    client.jwtRefreshTriggered();
    ASSERT_TRUE(out.wait(5000));
    EXPECT_FALSE(client.isSignedIn());
    EXPECT_TRUE(client.token.isEmpty());
    EXPECT_TRUE(storedToken().isEmpty());
    EXPECT_FALSE(client.refreshTimer.isActive());
}

TEST_F(NimbraInterfaceTest, EverySignOutForgetsTheCourses)
{
    MSecretStore::write(QStringLiteral("Nimbra/token"), tokenExpiringIn(3600));
    MNimbraInterface client;
    client.restoreSignIn();
    client.firstName = QStringLiteral("Ada");
    client.courseList.replaceFromJson(QJsonDocument::fromJson(R"([{"courseId":"1"}])").array());
    client.signOut();
    EXPECT_TRUE(client.courseList.courses.empty()) << "every sign-out forgets the account's courses";
    EXPECT_TRUE(client.firstName.isEmpty());
    // Filled again, so that the second way of signing out has something of its own to clear.
    client.courseList.replaceFromJson(QJsonDocument::fromJson(R"([{"courseId":"1"}])").array());
    client.signOutAndClearCourses();
    EXPECT_TRUE(client.courseList.courses.empty());
    // A cleared list counts as long out of date, more than a million minutes or nearly two years,
    // although it was filled a moment ago.
    EXPECT_GT(client.courseList.minutesSinceUpdate(), 1e6);
}

} // namespace
