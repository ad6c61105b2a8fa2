/*
 * Checks how stored proxy settings become the network manager's proxy, what the log says about it,
 * and where the password is kept. The fixture lends its own manager and log file to the global
 * object, so a test stores settings, calls applyProxySettings and reads both back. Passwords take
 * a separate path through the secret store, which the tests compare with the raw bytes of the
 * settings file and the log. The last tests check plain rule functions with tables of inputs and
 * need no fixture.
 */
#include "app/state/MGlobalObjectRules.h"
#include "app/state/MSecretStore.h"
#include "app/state/ProxySettings.h"
#include "core/util/MGlobalObject.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxy>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

using zvtest::fileBytes;

namespace {

// A network manager of the test's own and the log in the test's folder; the system's
// proxy comes only from the variables the test sets.
class ProxySelectionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        MSecretStore::setKeyringEnabled(false);
        for (const char* name : proxyVariables) {
            // A variable that is not set is saved as a null array, and TearDown uses that to tell
            // it from one with a value to put back.
            saved.emplace_back(name, qgetenv(name));
            qunsetenv(name);
        }
        manager = std::make_unique<QNetworkAccessManager>();
        // A marker proxy: if this host name is still there after a call, the call applied nothing.
        manager->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("untouched.invalid"), 1));
        // The global object gets a plain pointer while the fixture keeps ownership. TearDown
        // clears the pointer before the fixture's members are destroyed, so it does not dangle.
        theGlobalObject.networkManager = manager.get();
        logPath = zvtest::testTempDir() + QStringLiteral("/debug.log");
        theGlobalObject.log.setPath(CString(logPath));
    }
    void TearDown() override
    {
        theGlobalObject.log.setPath(CString());
        theGlobalObject.networkManager = nullptr;
        for (const auto& [name, value] : saved)
            if (!value.isNull())
                qputenv(name, value);
    }

    // Reads the file anew at each call, so it holds all lines written since the log began or was
    // last removed.
    QByteArray logText() const { return fileBytes(logPath); }
    QNetworkProxy applied() const { return manager->proxy(); }

    static constexpr const char* proxyVariables[] = { "http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
        "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY" };
    std::vector<std::pair<const char*, QByteArray>> saved;
    std::unique_ptr<QNetworkAccessManager> manager;
    QString logPath;
};

TEST_F(ProxySelectionTest, ChoiceNoneSetsAnEmptyNoProxy)
{
    ProxySettings none;
    none.choice = 0;
    none.store();
    theGlobalObject.applyProxySettings();
    // The manager began with an HTTP proxy, so this type shows that choosing none replaces the
    // proxy and does not merely skip the step.
    EXPECT_EQ(applied().type(), QNetworkProxy::NoProxy);
    EXPECT_TRUE(applied().hostName().isEmpty());
    EXPECT_TRUE(logText().contains("Proxy selection: None"));
}

TEST_F(ProxySelectionTest, AbsentGroupAsksTheSystem)
{
    theGlobalObject.applyProxySettings();
    EXPECT_EQ(applied().type(), QNetworkProxy::NoProxy);
    EXPECT_TRUE(logText().contains("No system proxy detected.  Not using a proxy"));

    // The second call must notice a variable set after the first one, so the answer of the first
    // call may not be remembered.
    qputenv("http_proxy", "http://127.0.0.1:3128");
    theGlobalObject.applyProxySettings();
    EXPECT_EQ(applied().type(), QNetworkProxy::HttpProxy);
    EXPECT_EQ(applied().hostName(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(applied().port(), 3128);
    EXPECT_TRUE(logText().contains("Using the system proxy"));
    EXPECT_TRUE(logText().contains("Host: '127.0.0.1'  /  Port: 3128  /  Type: HTTP  /  User Name: ''  /  Password: ''"));
}

TEST_F(ProxySelectionTest, CustomProxyKeepsItsPasswordOutOfSettingsAndLog)
{
    // The accented letter takes two bytes in UTF-8, so a store that kept one byte per character
    // would not give back the same password.
    const QString password = QStringLiteral("s3cr\u00E9t-Pa55");
    ProxySettings custom { 2, QStringLiteral("proxy.school.invalid"), 8080, 5, QStringLiteral("teacher"), password };
    ASSERT_TRUE(custom.store());
    theGlobalObject.applyProxySettings();

    EXPECT_EQ(applied().type(), QNetworkProxy::HttpProxy); // any type but 0 is HTTP
    EXPECT_EQ(applied().hostName(), QStringLiteral("proxy.school.invalid"));
    EXPECT_EQ(applied().port(), 8080);
    EXPECT_EQ(applied().user(), QStringLiteral("teacher"));
    EXPECT_EQ(applied().password(), password);
    EXPECT_TRUE(logText().contains("Using a custom proxy"));
    EXPECT_TRUE(logText().contains("User Name: 'teacher'  /  Password: '***'"));

    // Writes pending values to disk first; otherwise the byte search below could pass just because
    // the file is out of date.
    QSettings().sync();
    const QString settingsFile = QSettings().fileName();
    ASSERT_TRUE(QFileInfo::exists(settingsFile));
    // A settings file may escape the accented letter, and a search for the whole UTF-8 password
    // would then miss it. The plain pieces on either side of that letter are found in both cases.
    for (const QByteArray& form : { password.toUtf8(), QByteArray("s3cr"), QByteArray("Pa55") }) {
        EXPECT_FALSE(fileBytes(settingsFile).contains(form)) << form.constData();
        EXPECT_FALSE(logText().contains(form)) << form.constData();
    }
    EXPECT_FALSE(QSettings().contains(QStringLiteral("Proxy/Design")));

    // Without a keyring the secret sits in a file only its owner can read or write.
    const QFileInfo secrets(MSecretStore::fallbackFilePath());
    ASSERT_TRUE(secrets.exists());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(secrets.absoluteFilePath()).constData(), &info), 0);
    // The mask drops the file type and keeps the permission bits with setuid, setgid and sticky: a
    // regular file's mode 0100600 becomes 0600.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(MSecretStore::read(MSecretStore::proxyPasswordKey()), password);
}

TEST_F(ProxySelectionTest, CustomTypeAndOtherChoices)
{
    QSettings settings;
    // The keys are written directly, not through ProxySettings, so that the type can be left out.
    // A missing type gives SOCKS5.
    settings.setValue(QStringLiteral("Proxy/ProxyChoice"), 2);
    settings.setValue(QStringLiteral("Proxy/HostName"), QStringLiteral("socks.invalid"));
    settings.sync();
    theGlobalObject.applyProxySettings();
    EXPECT_EQ(applied().type(), QNetworkProxy::Socks5Proxy); // "Type" absent
    EXPECT_TRUE(logText().contains("Type: SOCKS5  /  User Name: ''  /  Password: ''"));

    // An unknown choice leaves the manager's proxy and writes no proxy line.
    manager->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("untouched.invalid"), 1));
    // Drops the lines of the call above, so that an empty log speaks for the next call alone.
    QFile::remove(logPath);
    settings.setValue(QStringLiteral("Proxy/ProxyChoice"), 7);
    settings.sync();
    theGlobalObject.applyProxySettings();
    EXPECT_EQ(applied().hostName(), QStringLiteral("untouched.invalid"));
    EXPECT_TRUE(logText().isEmpty());
}

// The scramble an older store used, written here independently of the reader.
QByteArray legacyScramble(const QString& password)
{
    QByteArray bytes = password.toUtf8();
    // Each byte is combined with a key that starts at 0x5A, grows by 7 per position and is cut to
    // eight bits. For "ol" the keys are 0x5A and 0x61, so 0x6F becomes 0x35 and 0x6C becomes 0x0D.
    // Position 24 gives 258, which wraps to 0x02. XOR undoes itself, so a reader applies the same
    // keys. The index counts UTF-8 bytes, not characters.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(static_cast<uchar>(bytes[i]) ^ static_cast<uchar>(0x5A + 7 * i));
    return bytes;
}

TEST_F(ProxySelectionTest, AnOlderScrambledPasswordMovesOnceAndGoes)
{
    QSettings settings;
    settings.setValue(QStringLiteral("Proxy/ProxyChoice"), 2);
    settings.setValue(QStringLiteral("Proxy/Type"), 0);
    settings.setValue(QStringLiteral("Proxy/Design"), legacyScramble(QStringLiteral("old-p\u00E4ss")));
    settings.sync();

    // Reading is what moves the password: this call unscrambles the old value, writes it to the
    // secret store and removes the old key.
    const QNetworkProxy proxy = theGlobalObject.readCustomProxy();
    EXPECT_EQ(proxy.password(), QStringLiteral("old-p\u00E4ss"));
    EXPECT_FALSE(QSettings().contains(QStringLiteral("Proxy/Design")));
    EXPECT_EQ(MSecretStore::read(MSecretStore::proxyPasswordKey()), QStringLiteral("old-p\u00E4ss"));
    // The old key is gone by now, so this second read has to get the password from the secret
    // store.
    EXPECT_EQ(theGlobalObject.readCustomProxy().password(), QStringLiteral("old-p\u00E4ss"));

    // Storing no password removes the kept one.
    ProxySettings { 2, QStringLiteral("h.invalid"), 1, 0, QString(), QString() }.store();
    EXPECT_TRUE(theGlobalObject.readCustomProxy().password().isEmpty());
}

TEST(ProxyRulesTest, SystemProxyPrefersSocksThenHttp)
{
    const QNetworkProxy http(QNetworkProxy::HttpProxy, QStringLiteral("h"), 1);
    const QNetworkProxy socks(QNetworkProxy::Socks5Proxy, QStringLiteral("s"), 2);
    const QNetworkProxy caching(QNetworkProxy::HttpCachingProxy, QStringLiteral("c"), 3);
    // HTTP stands before SOCKS in this list and still loses, so the type decides and not the
    // position. A list with nothing but a caching proxy counts as having no usable one.
    EXPECT_EQ(chooseSystemProxy({ caching, http, socks }).hostName(), QStringLiteral("s"));
    EXPECT_EQ(chooseSystemProxy({ caching, http }).hostName(), QStringLiteral("h"));
    const QNetworkProxy none = chooseSystemProxy({ caching });
    EXPECT_EQ(none.type(), QNetworkProxy::NoProxy);
    EXPECT_TRUE(none.hostName().isEmpty());
    EXPECT_EQ(none.port(), 0);
}

TEST(ProxyRulesTest, DescriptionNamesTheTypeAndHidesThePassword)
{
    struct Case
    {
        QNetworkProxy proxy;
        const char* expected;
    };
    // The row with "%1 %2" as host name guards the way the text is built: if values were filled in
    // one after another, a later one would replace these marks. The rows without a password show
    // empty quotes, so the stars also tell that a password is set.
    const Case cases[] = {
        { QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("a"), 1080, QStringLiteral("u"), QStringLiteral("pw")),
            "Host: 'a'  /  Port: 1080  /  Type: SOCKS5  /  User Name: 'u'  /  Password: '***'" },
        { QNetworkProxy(QNetworkProxy::NoProxy), "Host: ''  /  Port: 0  /  Type: None  /  User Name: ''  /  Password: ''" },
        { QNetworkProxy(QNetworkProxy::DefaultProxy), "Host: ''  /  Port: 0  /  Type: Default  /  User Name: ''  /  Password: ''" },
        { QNetworkProxy(QNetworkProxy::FtpCachingProxy, QStringLiteral("%1 %2")),
            "Host: '%1 %2'  /  Port: 0  /  Type: Ftp-caching  /  User Name: ''  /  Password: ''" },
        { QNetworkProxy(QNetworkProxy::HttpCachingProxy), "Host: ''  /  Port: 0  /  Type: Http-caching  /  User Name: ''  /  Password: ''" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(proxyDescription(c.proxy).toStdString(), c.expected);
}

TEST(ColorSchemeRuleTest, OnlyTheWindows11StyleFollowsTheChoice)
{
    struct Case
    {
        const char* style;
        int choice;
        ZQt::ColorScheme expected;
    };
    // The style name must match as a whole but in any letter case: "WINDOWS11" follows the choice,
    // "windows" does not. Under that style 2 gives dark and 1 light, while 0 and the unlisted 7
    // both give Unknown. Other styles get light whatever the choice.
    const Case cases[] = {
        { "Fusion", 2, ZQt::ColorScheme::Light },
        { "Fusion", 0, ZQt::ColorScheme::Light },
        { "windows11", 2, ZQt::ColorScheme::Dark },
        { "WINDOWS11", 2, ZQt::ColorScheme::Dark },
        { "Windows11", 1, ZQt::ColorScheme::Light },
        { "windows11", 0, ZQt::ColorScheme::Unknown },
        { "windows11", 7, ZQt::ColorScheme::Unknown },
        { "windows", 2, ZQt::ColorScheme::Light },
    };
    for (const Case& c : cases)
        EXPECT_EQ(colorSchemeForChoice(QString::fromLatin1(c.style), c.choice), c.expected) << c.style << " " << c.choice;
    // The test process does not run under the Windows 11 style, so the light scheme is forced
    // here.
    EXPECT_FALSE(theGlobalObject.isWindows11Style());
    EXPECT_TRUE(theGlobalObject.forcesLightScheme());
}

} // namespace
