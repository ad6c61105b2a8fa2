#include "app/state/MSecretStore.h"
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>

using zvtest::fileBytes;

namespace {

TEST(SecretStoreTest, FallbackFileKeepsReplacesAndForgets)
{
    MSecretStore::setKeyringEnabled(false);
    EXPECT_TRUE(MSecretStore::read(QStringLiteral("Nimbra/token")).isEmpty());
    ASSERT_TRUE(MSecretStore::write(QStringLiteral("Nimbra/token"), QStringLiteral("first-token")));
    ASSERT_TRUE(MSecretStore::write(QStringLiteral("Nimbra/token"), QStringLiteral("second-token")));
    EXPECT_EQ(MSecretStore::read(QStringLiteral("Nimbra/token")), QStringLiteral("second-token"));
    EXPECT_FALSE(fileBytes(QSettings().fileName()).contains("token"));

    MSecretStore::remove(QStringLiteral("Nimbra/token"));
    EXPECT_TRUE(MSecretStore::read(QStringLiteral("Nimbra/token")).isEmpty());
    EXPECT_FALSE(fileBytes(MSecretStore::fallbackFilePath()).contains("second-token"));
    MSecretStore::remove(QStringLiteral("never-stored")); // nothing to do, no failure
}

} // namespace
