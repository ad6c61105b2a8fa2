/*
 * Checks that secrets survive in the fallback file and that an unreachable keyring delays an
 * answer without losing it. The keyring fixture first writes a secret to the file, then points the
 * session bus at a socket that does not exist and switches the keyring on. Reads then have to
 * answer later, from the event loop, with the value in the file. The last test follows the same
 * path through the online client's stored sign-in.
 */
#include "app/online/classroom/MNimbraInterface.h"
#include "app/state/MSecretStore.h"
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtTest/QTest>
#include "tests/app/support/NimbraServiceDouble.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>
#include <memory>

using zvtest::fileBytes;

namespace {

TEST(SecretStoreTest, FallbackFileKeepsReplacesAndForgets)
{
    MSecretStore::setKeyringEnabled(false);
    EXPECT_TRUE(MSecretStore::read(QStringLiteral("Nimbra/token")).isEmpty());
    ASSERT_TRUE(MSecretStore::write(QStringLiteral("Nimbra/token"), QStringLiteral("first-token")));
    ASSERT_TRUE(MSecretStore::write(QStringLiteral("Nimbra/token"), QStringLiteral("second-token")));
    EXPECT_EQ(MSecretStore::read(QStringLiteral("Nimbra/token")), QStringLiteral("second-token"));
    // The word is part of the key and of both values, so one search covers all three.
    EXPECT_FALSE(fileBytes(QSettings().fileName()).contains("token"));

    MSecretStore::remove(QStringLiteral("Nimbra/token"));
    EXPECT_TRUE(MSecretStore::read(QStringLiteral("Nimbra/token")).isEmpty());
    EXPECT_FALSE(fileBytes(MSecretStore::fallbackFilePath()).contains("second-token"));
    MSecretStore::remove(QStringLiteral("never-stored")); // nothing to do, no failure
}

// The keyring asked over a session bus that is not there: the job fails from the event
// loop, as a keyring that answers late would answer.
class SecretStoreKeyringTest : public testing::Test
{
protected:
    void SetUp() override
    {
        savedBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        MSecretStore::setKeyringEnabled(false);
        // Written while the keyring is off, so that the secret goes to the file; the later answers
        // depend on it.
        ASSERT_TRUE(MSecretStore::write(key, QStringLiteral("kept-in-the-file")));
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(zvtest::testTempDir()) + "/no-bus");
        // Short enough that the tests' waits of 400 ms outlast it.
        MSecretStore::setKeyringTimeoutMs(300);
        MSecretStore::setKeyringEnabled(true);
    }
    void TearDown() override
    {
        // Switched off first, so that the removal below works on the file without asking the
        // missing bus.
        MSecretStore::setKeyringEnabled(false);
        MSecretStore::setKeyringTimeoutMs(5000);
        MSecretStore::remove(key);
        qputenv("DBUS_SESSION_BUS_ADDRESS", savedBus);
    }
    const QString key = QStringLiteral("Nimbra/token");
    QByteArray savedBus;
};

TEST_F(SecretStoreKeyringTest, ReadLaterReturnsAtOnceAndAnswersOnceFromTheEventLoop)
{
    QObject context;
    QStringList answers;
    MSecretStore::readLater(key, &context, [&](const QString& secret) { answers << secret; });
    EXPECT_TRUE(answers.isEmpty()); // no event loop ran inside the call
    EXPECT_TRUE(QTest::qWaitFor([&] { return !answers.isEmpty(); }, 3000));
    QTest::qWait(400); // past the timeout, which must not answer a second time
    EXPECT_EQ(answers, QStringList { QStringLiteral("kept-in-the-file") });

    // A context that goes before the answer hears nothing.
    bool heard = false;
    auto gone = std::make_unique<QObject>();
    MSecretStore::readLater(key, gone.get(), [&](const QString&) { heard = true; });
    // The context goes before the event loop has run, so the answer is still outstanding at this
    // point.
    gone.reset();
    QTest::qWait(400);
    EXPECT_FALSE(heard);
}

TEST_F(SecretStoreKeyringTest, StoredSignInArrivesAfterRestoreReturns)
{
    MSecretStore::setKeyringEnabled(false);
    // Replaces the fixture's plain text with a token the client can accept as a sign-in. The
    // keyring is off around the write for the same reason as in SetUp.
    ASSERT_TRUE(MSecretStore::write(key, nimbratest::tokenExpiringIn(3600)));
    MSecretStore::setKeyringEnabled(true);
    MNimbraInterface client;
    client.restoreSignIn();
    // Both states are checked before the event loop runs: the client reports a restore under way
    // and does not yet claim to be signed in.
    EXPECT_TRUE(client.isRestoringSignIn());
    EXPECT_FALSE(client.isSignedIn());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !client.isRestoringSignIn(); }, 3000));
    EXPECT_TRUE(client.isSignedIn());
}

} // namespace
