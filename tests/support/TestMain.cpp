#include "tests/support/TestSupport.h"

#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#ifdef ZV_TEST_WIDGETS
#include <QtWidgets/QApplication>
#endif
#include <gtest/gtest.h>
#include <clocale>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> g_testDir;

// Every test gets its own settings store and scratch folder, so no test sees another's
// preferences and nothing touches the real user's files.
class PerTestIsolation : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override
    {
        g_testDir = std::make_unique<QTemporaryDir>();
        const QString settings = g_testDir->filePath(QStringLiteral("settings"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings);
    }
    void OnTestEnd(const testing::TestInfo&) override { g_testDir.reset(); }
};

} // namespace

QString zvtest::testTempDir() { return g_testDir ? g_testDir->path() : QString(); }

int main(int argc, char** argv)
{
    // Test discovery runs the binary without the test's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    testing::InitGoogleTest(&argc, argv);
#ifdef ZV_TEST_WIDGETS
    QApplication app(argc, argv);
#else
    QGuiApplication app(argc, argv);
#endif
    QCoreApplication::setOrganizationName(QStringLiteral("Zavo Software Tests"));
    std::setlocale(LC_NUMERIC, "C");
    testing::UnitTest::GetInstance()->listeners().Append(new PerTestIsolation);
    return RUN_ALL_TESTS();
}
