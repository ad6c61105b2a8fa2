/*
 * Runs the program's whole start-up once and checks what it leaves behind in the document, the
 * preferences, the global object and the log. The test fills the settings store first, because
 * initialize reads it, and watches the document through an observer. The log is then read back to
 * check which lines were written and in what order. As start-up changes state shared by the
 * process, the fixture saves or resets that state around the run.
 */
#include "app/online/classroom/MNimbraInterface.h"
#include "app/state/MSecretStore.h"
#include "core/util/MGlobalObject.h"
#include "document/assignment/MDocument.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxy>
#include <gtest/gtest.h>

namespace {

// Gives an empty list if the file cannot be opened, so searches in it then find nothing.
QList<QByteArray> logLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().split('\n');
}

// Start-up writes below the home folder; the test gives it one of its own and takes back
// what start-up installed.
class StartupTest : public testing::Test
{
protected:
    void SetUp() override
    {
        MSecretStore::setKeyringEnabled(false);
        savedHome = qgetenv("HOME");
        qputenv("HOME", zvtest::testTempDir().toLocal8Bit());
        savedOrganisation = QCoreApplication::organizationName();
        savedApplication = QCoreApplication::applicationName();
    }
    void TearDown() override
    {
        // Goes back to Qt's own message handler before the log loses its path, so that messages
        // raised during the clean-up are not sent to the log.
        qInstallMessageHandler(nullptr);
        theGlobalObject.log.setPath(CString());
        // Start-up leaves its objects in plain pointers, so they are deleted here. Deleting a null
        // pointer does nothing, which covers the manager that start-up has not made yet.
        delete theGlobalObject.networkManager;
        theGlobalObject.networkManager = nullptr;
        delete theGlobalObject.onlineClient;
        theGlobalObject.onlineClient = nullptr;
        theGlobalObject.preferences.setDefaults();
        MDocument::lengthQuery = nullptr;
        theGlobalObject.document().reset();
        QCoreApplication::setOrganizationName(savedOrganisation);
        QCoreApplication::setApplicationName(savedApplication);
        qputenv("HOME", savedHome);
    }
    QByteArray savedHome;
    QString savedOrganisation;
    QString savedApplication;
};

TEST_F(StartupTest, InitializeRunsInOrder)
{
    // The store the start-up will open once it has named the application.
    QCoreApplication::setOrganizationName(QStringLiteral("Zavo Software"));
    QCoreApplication::setApplicationName(QStringLiteral("Quintara Grade 6 Math"));
    {
        // The block ends the settings object's life, which writes its values out before initialize
        // opens the same store.
        QSettings settings;
        settings.setValue(QStringLiteral("Defaults/NumChoices"), 3);
        // A style of 9 is not taken over: the check below expects 1 after loading. The stored page
        // size 1003 likewise arrives in the document as id 7.
        settings.setValue(QStringLiteral("Defaults/GreatIntStyle"), 9);
        settings.setValue(QStringLiteral("Proxy/ProxyChoice"), 0);
        settings.setValue(QStringLiteral("Defaults/DefaultPageSize2"), 1003);
        settings.setValue(QStringLiteral("Defaults/Title"), QStringLiteral("Weekly Quiz"));
    }
    MDocument& doc = theGlobalObject.document();
    // The document starts out modified, so the later check proves that start-up clears the mark.
    // The observer is added after this call and therefore does not count it.
    doc.markChanged(true);
    int changes = 0;
    doc.changedObservers.add([&] { ++changes; });

    theGlobalObject.initialize();

    // The document is a new assignment with the loaded preferences, marked unchanged.
    EXPECT_EQ(doc.pageSizeId(), 7);
    EXPECT_EQ(doc.heading().title, CString("Weekly Quiz"));
    EXPECT_EQ(doc.questionSetCount(), 0);
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(changes, 1);
    // The observer refers to a local counter, and TearDown still resets the document after that
    // counter is gone.
    doc.changedObservers.clear();

    EXPECT_EQ(QCoreApplication::organizationName(), QStringLiteral("Zavo Software"));
    EXPECT_TRUE(theGlobalObject.productInfo.fullName == "Quintara Grade 6 Math");
    EXPECT_EQ(theGlobalObject.preferences.NumChoices, 3);
    EXPECT_EQ(theGlobalObject.preferences.GreatIntStyle, 1);
    // The network manager and the stored sign-in wait for the window's first paint.
    EXPECT_EQ(theGlobalObject.networkManager, nullptr);
    ASSERT_NE(theGlobalObject.onlineClient, nullptr);
    EXPECT_FALSE(theGlobalObject.onlineClient->isSignedIn());
    EXPECT_FALSE(theGlobalObject.isDarkScheme());

    const QString logPath = theGlobalObject.log.path().ToQString();
    EXPECT_TRUE(logPath.endsWith(QStringLiteral("/debug.log")));
    EXPECT_TRUE(logPath.startsWith(zvtest::testTempDir()));
    const QList<QByteArray> lines = logLines(logPath);
    // Gives the index of the first line holding the text, or -1. The cast keeps both return types
    // equal, which the lambda needs to deduce its own.
    const auto lineWith = [&](const QByteArray& text) {
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].contains(text))
                return i;
        return qsizetype(-1);
    };
    const qsizetype rule = lineWith(QByteArray(75, '-'));
    // Stops the test if the dashed line is missing: with -1 the checks below would compare against
    // the wrong lines.
    ASSERT_GE(rule, 0);
    EXPECT_TRUE(lines[rule + 1].endsWith("Quintara Grade 6 Math - Worksheets - v3.07")) << lines[rule + 1].constData();
    EXPECT_GT(lineWith("Built with Qt " QT_VERSION_STR), rule);
    EXPECT_GT(lineWith("Running on Qt "), rule);
    EXPECT_GT(lineWith("Current CPU architecture: "), rule);
    EXPECT_EQ(lineWith("Proxy selection: None"), -1) << "chosen once the main window has painted";
    EXPECT_EQ(lineWith("Available network backends: "), -1) << "written once the main window has painted";
    // Qt's own messages now reach the log.
    qWarning("a message from Qt");
    // The file is read again because the earlier list was taken before the warning.
    EXPECT_TRUE(logLines(logPath).join('\n').contains("a message from Qt"));
}

} // namespace
