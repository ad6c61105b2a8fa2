/*
 * Drives the proxy dialog as a user would, finding widgets by object name, typing and clicking OK.
 * The outcome is then read from three places: the Proxy/ keys in QSettings, the proxy set on the
 * shared network manager, and the fields of a newly built dialog. The fixture publishes a manager
 * of its own through theGlobalObject and clears the proxy variables first, so the machine's own
 * setup can't decide a result. Stored settings and variables have to be in place before a dialog
 * is constructed, because the tests expect it to open on them.
 */
#include "app/online/net/MConfigureProxy.h"
#include "app/preferences/MPreferencePageGeneral.h"
#include "app/services/DialogSeams.h"
#include "app/state/ColorSchemePalette.h"
#include "app/state/MSecretStore.h"
#include "core/util/MGlobalObject.h"
#include "tests/app/support/LocalHttpServer.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QNetworkReply>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The lookup covers nested children too. ADD_FAILURE records the missing name but doesn't stop the
// test, and callers use the pointer straight away, so the name given must exist in the dialog with
// exactly this widget type.
template <class T> T* widget(QWidget* dialog, const char* name)
{
    T* found = dialog->findChild<T*>(QLatin1String(name));
    if (!found)
        ADD_FAILURE() << "no widget " << name;
    return found;
}

// Presses the real button, so the dialog's own checks decide whether it closes. click() works on a
// dialog that was never shown, which is why several tests skip show().
void clickOk(QDialog& dialog)
{
    widget<QDialogButtonBox>(&dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
}

// Sends one key event per character, unlike setText(), so the edit handles the text as typed
// input. A disabled edit ignores key events, so the manual choice must be selected before anything
// is typed into the usr fields.
void type(QDialog& dialog, const char* name, const QString& text)
{
    QLineEdit* edit = widget<QLineEdit>(&dialog, name);
    edit->clear();
    QTest::keyClicks(edit, text);
}

// QSettings objects of one application share their values in memory, so a new one sees what the
// dialog just wrote without a sync. A missing key gives an invalid QVariant whose toInt() is 0, so
// use contains() where absence itself matters.
QVariant stored(const char* key) { return QSettings().value(QStringLiteral("Proxy/") + QLatin1String(key)); }

// The system's proxy comes only from the variables a test sets; requests go through a
// manager of the test's own, so the applied choice can be read back.
class ConfigureProxyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Keeps the tests away from the user's keyring. The test of a failing password store
        // depends on this, since it blocks the fallback file instead.
        MSecretStore::setKeyringEnabled(false);
        for (const char* name : { "http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY",
                 "no_proxy", "NO_PROXY" }) {
            // The value is kept before the variable is cleared. A null value means it was not set,
            // an empty one that it was set to nothing, and TearDown tells the two apart with
            // isNull().
            saved.emplace_back(name, qgetenv(name));
            qunsetenv(name);
        }
        manager = std::make_unique<QNetworkAccessManager>();
        theGlobalObject.networkManager = manager.get();
        // The log goes to a file the test can read back, which lets the password test search it.
        logPath = zvtest::testTempDir() + QStringLiteral("/debug.log");
        theGlobalObject.log.setPath(CString(logPath));
        ZQt::setColorScheme(ZQt::ColorScheme::Light);
    }
    void TearDown() override
    {
        // The scheme is global, and the picture test ends on the dark one, so it is put back here
        // for whichever test runs next.
        ZQt::setColorScheme(ZQt::ColorScheme::Light);
        theGlobalObject.log.setPath(CString());
        // The global holds a plain pointer while the fixture owns the manager. It has to be
        // cleared before the fixture's members are destroyed, or it would point to a deleted
        // object.
        theGlobalObject.networkManager = nullptr;
        for (const auto& [name, value] : saved)
            if (!value.isNull())
                qputenv(name, value);
    }

    // The names point to string literals, so keeping bare pointers past the loop in SetUp is fine.
    std::vector<std::pair<const char*, QByteArray>> saved;
    std::unique_ptr<QNetworkAccessManager> manager;
    QString logPath;
};

TEST_F(ConfigureProxyTest, OpensOnTheSystemChoiceAndHidesTheSystemRowsWhenNoneIsDetected)
{
    MConfigureProxy dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Proxy Configuration"));
    auto* useSystem = widget<QRadioButton>(&dialog, "useSystem");
    EXPECT_TRUE(useSystem->isChecked());
    EXPECT_EQ(useSystem->text(), QStringLiteral("Use system proxy (None detected)"));
    // The dialog is never shown, so isVisible() would be false for every widget. isHidden()
    // reports only whether this row was hidden explicitly.
    EXPECT_TRUE(widget<QLineEdit>(&dialog, "sysHost")->isHidden());
    EXPECT_FALSE(widget<QLineEdit>(&dialog, "usrHost")->isEnabled());
    // With the maximum equal to the size hint, the dialog can't be stretched beyond the height its
    // rows need.
    EXPECT_EQ(dialog.maximumHeight(), dialog.sizeHint().height());

    qputenv("http_proxy", "http://127.0.0.1:3128");
    MConfigureProxy detected(nullptr);
    EXPECT_EQ(widget<QRadioButton>(&detected, "useSystem")->text(), QStringLiteral("Use system proxy"));
    EXPECT_FALSE(widget<QLineEdit>(&detected, "sysHost")->isHidden());
    EXPECT_EQ(widget<QLineEdit>(&detected, "sysHost")->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(widget<QLineEdit>(&detected, "sysPort")->text(), QStringLiteral("3128"));
    EXPECT_EQ(widget<QLineEdit>(&detected, "sysType")->text(), QStringLiteral("HTTP"));
    EXPECT_TRUE(widget<QLineEdit>(&detected, "sysHost")->isEnabled());
    // Read-only instead of disabled: the detected values can't be edited, but their text can still
    // be selected and copied.
    EXPECT_TRUE(widget<QLineEdit>(&detected, "sysHost")->isReadOnly());
}

TEST_F(ConfigureProxyTest, StoredChoiceSelectsItsButton)
{
    // Choice 0 is no proxy, 1 the system's and 2 the manual one. Numbers outside that range, such
    // as 7 and -1, fall to the manual button, and its edits are enabled along with it.
    const std::pair<int, const char*> cases[] = { { 0, "noProxy" }, { 1, "useSystem" }, { 2, "useCustom" },
        { 7, "useCustom" }, { -1, "useCustom" } };
    for (const auto& [choice, button] : cases) {
        QSettings().setValue(QStringLiteral("Proxy/ProxyChoice"), choice);
        MConfigureProxy dialog(nullptr);
        EXPECT_TRUE(widget<QRadioButton>(&dialog, button)->isChecked()) << choice;
        EXPECT_EQ(widget<QLineEdit>(&dialog, "usrHost")->isEnabled(), std::string(button) == "useCustom") << choice;
    }
}

TEST_F(ConfigureProxyTest, MissingHostOrPortGetsARedBorderAndKeepsTheDialogOpen)
{
    // Starts from a choice other than the manual one, so that a write of 2 by a refused OK would
    // show in the check of the stored value below.
    QSettings().setValue(QStringLiteral("Proxy/ProxyChoice"), 0);
    MConfigureProxy dialog(nullptr);
    dialog.show();
    widget<QRadioButton>(&dialog, "useCustom")->click();
    ASSERT_TRUE(widget<QRadioButton>(&dialog, "useCustom")->isChecked());
    type(dialog, "usrHost", QStringLiteral("proxy.school.invalid"));
    clickOk(dialog);
    const QString red = QStringLiteral("QLineEdit {border:1px solid red}");
    // Only the port is missing here, so only the port is marked. Each edit is judged by itself.
    EXPECT_TRUE(widget<QLineEdit>(&dialog, "usrHost")->styleSheet().isEmpty());
    EXPECT_EQ(widget<QLineEdit>(&dialog, "usrPort")->styleSheet(), red);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(stored("ProxyChoice").toInt(), 0); // nothing stored

    type(dialog, "usrHost", QStringLiteral(" ")); // a blank is text
    // With the port empty, OK is refused again and the dialog stays open, while the host's border
    // shows how the single blank was judged: the text is not trimmed before the test for
    // emptiness.
    widget<QLineEdit>(&dialog, "usrPort")->clear();
    clickOk(dialog);
    EXPECT_TRUE(widget<QLineEdit>(&dialog, "usrHost")->styleSheet().isEmpty());
    widget<QLineEdit>(&dialog, "usrHost")->clear();
    clickOk(dialog);
    EXPECT_EQ(widget<QLineEdit>(&dialog, "usrHost")->styleSheet(), red);

    // Leaving the manual choice takes the borders away.
    widget<QRadioButton>(&dialog, "noProxy")->click();
    EXPECT_TRUE(widget<QLineEdit>(&dialog, "usrHost")->styleSheet().isEmpty());
    EXPECT_TRUE(widget<QLineEdit>(&dialog, "usrPort")->styleSheet().isEmpty());

    widget<QRadioButton>(&dialog, "useCustom")->click();
    type(dialog, "usrHost", QStringLiteral("proxy.school.invalid"));
    type(dialog, "usrPort", QStringLiteral("8080"));
    clickOk(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(widget<QLineEdit>(&dialog, "usrPort")->styleSheet().isEmpty());
}

TEST_F(ConfigureProxyTest, ManualProxyIsStoredAppliedAndReadBackWithoutThePasswordInTheSettings)
{
    // Characters outside ASCII check that the password survives its trip through the store
    // unchanged.
    const QString password = QStringLiteral("Pässwörd-ß€");
    {
        MConfigureProxy dialog(nullptr);
        dialog.show();
        widget<QRadioButton>(&dialog, "useCustom")->click();
        type(dialog, "usrHost", QStringLiteral("proxy.school.invalid"));
        type(dialog, "usrPort", QStringLiteral("3128"));
        // Index 1 is the HTTP entry: it is stored as Type 1 and ends up as HttpProxy on the
        // manager.
        widget<QComboBox>(&dialog, "usrType")->setCurrentIndex(1);
        type(dialog, "usrUserName", QStringLiteral("teacher"));
        // keyClicks() works with Latin-1 characters and could not type the euro sign, so the text
        // is set directly.
        widget<QLineEdit>(&dialog, "usrPassword")->setText(password);
        EXPECT_EQ(widget<QLineEdit>(&dialog, "usrPassword")->echoMode(), QLineEdit::Password);
        clickOk(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(stored("ProxyChoice").toInt(), 2);
    EXPECT_EQ(stored("HostName").toString(), QStringLiteral("proxy.school.invalid"));
    EXPECT_EQ(stored("Port").toInt(), 3128);
    EXPECT_EQ(stored("Type").toInt(), 1);
    EXPECT_EQ(stored("UserName").toString(), QStringLiteral("teacher"));
    EXPECT_FALSE(QSettings().contains(QStringLiteral("Proxy/Design")));
    // QSettings may hold changes back in memory. Without the sync the file could predate the
    // dialog's write, and finding no password in it would prove nothing.
    QSettings().sync();
    QFile settingsFile(QSettings().fileName());
    ASSERT_TRUE(settingsFile.open(QIODevice::ReadOnly));
    EXPECT_FALSE(settingsFile.readAll().contains(password.toUtf8()));
    QFile log(logPath);
    // The log has to open for the next check to count, because reading a file that failed to open
    // yields no bytes and so no password either.
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_FALSE(log.readAll().contains(password.toUtf8()));

    // Applied to the shared manager at once.
    EXPECT_EQ(manager->proxy().type(), QNetworkProxy::HttpProxy);
    EXPECT_EQ(manager->proxy().hostName(), QStringLiteral("proxy.school.invalid"));
    EXPECT_EQ(manager->proxy().port(), 3128);
    EXPECT_EQ(manager->proxy().password(), password);

    // Choosing another proxy keeps the manual values for next time; Cancel stores nothing.
    {
        MConfigureProxy dialog(nullptr);
        EXPECT_TRUE(widget<QRadioButton>(&dialog, "useCustom")->isChecked());
        // The settings don't hold the password, so the new dialog must have fetched it from the
        // secret store.
        EXPECT_EQ(widget<QLineEdit>(&dialog, "usrPassword")->text(), password);
        EXPECT_EQ(widget<QComboBox>(&dialog, "usrType")->currentIndex(), 1);
        widget<QRadioButton>(&dialog, "noProxy")->setChecked(true);
        dialog.reject();
    }
    EXPECT_EQ(stored("ProxyChoice").toInt(), 2);
    {
        MConfigureProxy dialog(nullptr);
        widget<QRadioButton>(&dialog, "noProxy")->setChecked(true);
        clickOk(dialog);
    }
    // Only the choice has moved from 2 to 0. The dialog built below still finds the host and
    // password of the manual proxy.
    EXPECT_EQ(stored("ProxyChoice").toInt(), 0);
    EXPECT_EQ(manager->proxy().type(), QNetworkProxy::NoProxy);
    MConfigureProxy again(nullptr);
    EXPECT_EQ(widget<QLineEdit>(&again, "usrHost")->text(), QStringLiteral("proxy.school.invalid"));
    EXPECT_EQ(widget<QLineEdit>(&again, "usrPassword")->text(), password);
}

// The local server stands for an HTTP proxy: after the dialog is accepted, the shared
// manager's next request goes to it with the full address of the real target.
TEST_F(ConfigureProxyTest, TheNextRequestGoesThroughTheChosenProxy)
{
    // Lives through both halves of the test, because its request count at the end shows whether
    // the second request went past it.
    LocalHttpServer proxy;
    proxy.body = "through the proxy";
    {
        MConfigureProxy dialog(nullptr);
        widget<QRadioButton>(&dialog, "useCustom")->setChecked(true);
        type(dialog, "usrHost", QStringLiteral("127.0.0.1"));
        // The server's port is known only at run time, so it is typed in as the user would enter
        // it.
        type(dialog, "usrPort", QString::number(proxy.serverPort()));
        widget<QComboBox>(&dialog, "usrType")->setCurrentIndex(1);
        clickOk(dialog);
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
    }
    // Issued only after the dialog was accepted, since a request uses the proxy its manager has at
    // that moment. The target name is never looked up here: the proxy receives it as part of the
    // request line.
    std::unique_ptr<QNetworkReply> reply(
        manager->get(QNetworkRequest(QUrl(QStringLiteral("http://updates.school.invalid/file.txt")))));
    // No event loop runs between get() and this line, so the spy is in place before the reply can
    // finish over the network.
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(reply->readAll(), QByteArray("through the proxy"));
    ASSERT_EQ(proxy.received.size(), 1);
    EXPECT_EQ(proxy.received.first().path, QByteArray("http://updates.school.invalid/file.txt"));

    // "No proxy" from the next request on: the request goes straight to its host (a second
    // local server; a made-up name would be asked of the resolver, which no test does).
    {
        MConfigureProxy dialog(nullptr);
        widget<QRadioButton>(&dialog, "noProxy")->setChecked(true);
        clickOk(dialog);
    }
    LocalHttpServer direct;
    direct.body = "straight";
    reply.reset(manager->get(QNetworkRequest(QUrl(direct.url(QStringLiteral("/file.txt"))))));
    QSignalSpy again(reply.get(), &QNetworkReply::finished);
    ASSERT_TRUE(again.wait(10000));
    EXPECT_EQ(reply->readAll(), QByteArray("straight"));
    // One request each: the direct server got the second one, and the proxy's count has not moved
    // from the first.
    EXPECT_EQ(direct.received.size(), 1);
    EXPECT_EQ(proxy.received.size(), 1);
}

TEST_F(ConfigureProxyTest, APasswordThatCannotBeKeptChangesNothing)
{
    // A known starting choice, so that "changes nothing" can be checked as a value that is still
    // 0.
    QSettings().setValue(QStringLiteral("Proxy/ProxyChoice"), 0);
    // A folder where the private secrets file belongs: the secret cannot be written.
    ASSERT_TRUE(QDir().mkpath(MSecretStore::fallbackFilePath()));
    QString warned;
    // Takes the place of the message box, which would otherwise wait for somebody to close it, and
    // keeps the text so the test can tell that a warning came.
    ScopedSeam<std::function<void(QWidget*, int, const QString&, const QString&)>> message(
        DialogSeams::message, [&](QWidget*, int icon, const QString&, const QString& text) {
            EXPECT_EQ(icon, 2);
            warned = text;
        });
    MConfigureProxy dialog(nullptr);
    dialog.show();
    widget<QRadioButton>(&dialog, "useCustom")->setChecked(true);
    type(dialog, "usrHost", QStringLiteral("proxy.school.invalid"));
    type(dialog, "usrPort", QStringLiteral("3128"));
    widget<QLineEdit>(&dialog, "usrPassword")->setText(QStringLiteral("pw"));
    clickOk(dialog);
    EXPECT_FALSE(warned.isEmpty());
    EXPECT_TRUE(dialog.isVisible());
    // Neither the choice nor the host was written. The failed password stops the whole save, so no
    // settings are left behind that lack their password.
    EXPECT_EQ(stored("ProxyChoice").toInt(), 0);
    EXPECT_FALSE(QSettings().contains(QStringLiteral("Proxy/HostName")));
    dialog.reject();
    // The folder would keep later tests from storing a password, so it is removed again.
    QDir(MSecretStore::fallbackFilePath()).removeRecursively();
}

TEST_F(ConfigureProxyTest, PortThatIsNotANumberIsStoredAsZero)
{
    // One text that is no number, one below the range and one above the highest port, 65535. All
    // three pass the check for a missing port, because that only asks whether the edit is empty.
    for (const QString& port : { QStringLiteral("80a"), QStringLiteral("-5"), QStringLiteral("70000") }) {
        MConfigureProxy dialog(nullptr);
        widget<QRadioButton>(&dialog, "useCustom")->setChecked(true);
        widget<QLineEdit>(&dialog, "usrHost")->setText(QStringLiteral("h.invalid"));
        // setText() bypasses the keyboard, so the text reaches the handling of OK whatever the
        // edit would let a user type.
        widget<QLineEdit>(&dialog, "usrPort")->setText(port);
        clickOk(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << port.toStdString();
        EXPECT_EQ(stored("Port").toInt(), 0) << port.toStdString();
    }
}

TEST_F(ConfigureProxyTest, GeneralPageLinkRunsTheDialog)
{
    MPreferences copy;
    copy.setDefaults();
    MPreferencePageGeneral page(&copy, nullptr);
    QString shown;
    // Replaces the modal run of the dialog, which would block the test. The name is copied inside
    // the call, because the dialog need not outlive it, and the returned 0 equals
    // QDialog::Rejected.
    ScopedSeam<std::function<int(QDialog*)>> seam(DialogSeams::exec, [&](QDialog* dialog) {
        shown = dialog->objectName();
        EXPECT_EQ(dialog->parentWidget(), &page);
        return 0;
    });
    auto* link = page.findChild<QLabel*>(QStringLiteral("proxySettings"));
    ASSERT_NE(link, nullptr);
    // Emitting the signal directly avoids having to find the link's position inside the label for
    // a mouse click.
    emit link->linkActivated(QStringLiteral("1"));
    EXPECT_EQ(shown, QStringLiteral("MConfigureProxy"));
}

// Pictures of the dialog for a person to look at, with a red border on the port.
TEST_F(ConfigureProxyTest, GrabsTheDialogLightAndDark)
{
    // Makes the rows of the system proxy appear in the picture as well.
    qputenv("http_proxy", "http://127.0.0.1:3128");
    for (const bool dark : { false, true }) {
        // The scheme is set before the dialog is built, so that the dialog starts out with the
        // matching colours.
        ZQt::setColorScheme(dark ? ZQt::ColorScheme::Dark : ZQt::ColorScheme::Light);
        MConfigureProxy dialog(nullptr);
        dialog.show();
        widget<QRadioButton>(&dialog, "useCustom")->setChecked(true);
        widget<QLineEdit>(&dialog, "usrHost")->setText(QStringLiteral("proxy.school.invalid"));
        widget<QLineEdit>(&dialog, "usrPassword")->setText(QStringLiteral("secret"));
        // The port was left empty, so OK is refused. That draws the red border and keeps the
        // dialog open for the picture.
        clickOk(dialog);
        QApplication::processEvents();
        const QImage shot = dialog.grab().toImage();
        ASSERT_FALSE(shot.isNull());
        // Samples the background near the top edge, halfway across. A grey value under 128 counts
        // as dark, and this must agree with the scheme: a pixel of grey 40 passes in the dark
        // round and fails in the light one.
        EXPECT_EQ(qGray(shot.pixel(shot.width() / 2, 2)) < 128, dark);
        EXPECT_TRUE(zvtest::saveSheet(shot, QStringLiteral("proxy-dialog-%1.png").arg(dark ? "dark" : "light")));
        dialog.reject();
    }
}

} // namespace
