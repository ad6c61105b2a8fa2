#include "app/online/MNimbraInterface.h"
#include "app/state/MSecretStore.h"
#include "core/util/MGlobalObject.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSettings>
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

namespace {

// A token of three parts whose middle part holds the claims.
QString tokenWith(const QByteArray& claims)
{
    return QStringLiteral("eyJhbGciOiJIUzI1NiJ9.")
        + QString::fromLatin1(claims.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals))
        + QStringLiteral(".c2lnbmF0dXJl");
}

QString tokenExpiringIn(qint64 seconds)
{
    QJsonObject claims;
    claims.insert(QStringLiteral("exp"), static_cast<double>(QDateTime::currentSecsSinceEpoch() + seconds));
    return tokenWith(QJsonDocument(claims).toJson(QJsonDocument::Compact));
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class NimbraInterfaceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        MSecretStore::setKeyringEnabled(false);
        theGlobalObject.preferences.setDefaults();
        logPath = zvtest::testTempDir() + QStringLiteral("/debug.log");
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
    QSignalSpy in(&client, &MNimbraInterface::signedIn);
    client.restoreSignIn();
    EXPECT_TRUE(client.isSignedIn());
    EXPECT_EQ(in.count(), 1);
    EXPECT_EQ(client.email, QStringLiteral("teacher@school.invalid"));

    MSecretStore::write(QStringLiteral("Nimbra/token"), tokenExpiringIn(-60));
    MNimbraInterface expired;
    QSignalSpy out(&expired, &MNimbraInterface::signedOut);
    expired.restoreSignIn();
    EXPECT_FALSE(expired.isSignedIn());
    EXPECT_EQ(out.count(), 1);
    EXPECT_TRUE(expired.token.isEmpty());
    EXPECT_TRUE(MSecretStore::read(QStringLiteral("Nimbra/token")).isEmpty());
}

TEST_F(NimbraInterfaceTest, MalformedTokensAreLoggedAndReadAsSignedOut)
{
    const std::pair<QString, const char*> cases[] = {
        { QStringLiteral("one.two"), "Token has unexpected format, 2 part(s)" },
        { tokenWith("not json"), "Failed to decode part[1] of token: not json" },
        { tokenWith("{\"sub\":1}"), "Failed to find exp in part[1] of token: {\"sub\":1}" },
        { tokenWith("{\"exp\":\"soon\"}"), "Didn't understand exp value 'soon'" },
        { tokenWith("{\"exp\":-5}"), "Didn't understand exp value ''" },
    };
    for (const auto& [token, message] : cases) {
        MNimbraInterface client;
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
    EXPECT_FALSE(QSettings().contains(QStringLiteral("Nimbra/token")));
    EXPECT_EQ(MSecretStore::read(QStringLiteral("Nimbra/token")), token);

    client.email = QStringLiteral("me@school.invalid");
    client.saveSignIn();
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
    client.applyPreferences();
    EXPECT_TRUE(client.email.isEmpty());
    EXPECT_FALSE(QSettings().contains(QStringLiteral("Nimbra/email")));
    EXPECT_TRUE(MSecretStore::read(QStringLiteral("Nimbra/token")).isEmpty());
    EXPECT_TRUE(client.isSignedIn()); // the current sign-in continues

    client.saveSignIn(); // automatic sign-out: nothing stored at close
    EXPECT_TRUE(MSecretStore::read(QStringLiteral("Nimbra/token")).isEmpty());
    EXPECT_FALSE(QSettings().contains(QStringLiteral("Nimbra/email")));
}

} // namespace
