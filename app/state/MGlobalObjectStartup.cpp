// The operations of the application state object that need the widget and network
// modules: start-up, the colour scheme and the proxy.
#include "core/util/MGlobalObject.h"

#include "app/dialogs/DocumentPromptBoxes.h"
#include "app/dialogs/MGenerateProgress.h"
#include "app/dialogs/MQueryMergeBehaviorDlg.h"
#include "app/online/classroom/MNimbraInterface.h"
#include "app/services/DialogSeams.h"
#include "app/state/ColorSchemePalette.h"
#include "app/state/MGlobalObjectRules.h"
#include "app/state/MSecretStore.h"
#include "core/util/ByteUtils.h"
#include "core/util/TextPredicates.h"
#include "document/assignment/MDocument.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QSysInfo>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkInformation>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QSslSocket>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

namespace {

QByteArray joined(const QStringList& names) { return names.join(QStringLiteral(", ")).toUtf8(); }

// The type is spelt out because a default-constructed QNetworkProxy has the type DefaultProxy,
// which follows the application-wide proxy instead of using none.
QNetworkProxy emptyNoProxy() { return QNetworkProxy(QNetworkProxy::NoProxy, QString(), 0, QString(), QString()); }

} // namespace

// The order matters: the preferences are loaded before the colour scheme is taken from them, and
// the log has its path before it becomes the message handler and receives the build lines.
void MGlobalObject::initialize()
{
    productInfo.setUp();
    preferences.setDefaults();
    preferences.load();
    // Both hooks capture this, not the window, so mainWindow is read when a question or notice
    // comes up and may still be unset here.
    MPreferences::mergeMethodQuery = [this] { return MQueryMergeBehaviorDlg::ask(mainWindow); };
    MPreferences::setSaveFailureNotice([this] {
        DialogSeams::message(mainWindow, 2, productInfo.translatedFullName,
            QCoreApplication::translate("MGlobalObject",
                "Your preferences could not be saved, so changes to them will be lost when the program "
                "closes.\n\nThe settings file cannot be written:\n%1")
                .arg(QSettings().fileName()));
    });
    installDocumentPromptBoxes();
    MGenerateProgress::install();
    applyColorScheme(preferences.ColorScheme);
    document().reset();
    // The stored sign-in is read from the keyring once the main window has painted
    // (finishProgramStartup): the keyring may take seconds to answer.
    if (!onlineClient)
        onlineClient = new MNimbraInterface(this);
    // Runs after the reset and the online client's creation, so the fresh document starts out
    // unmodified whatever those steps did to its mark.
    document().markChanged(false);

    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // The file name is appended directly to the folder, so the separator must be there exactly
    // once.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    log.setPath(CString(folder + QStringLiteral("debug.log")));
    installLogMessageHandler(&log);
    logBuildInfo();
    // The network lines of the log and the image writers' warm-up follow once the main
    // window has painted (finishProgramStartup): the first loads the TLS back-end, the
    // second the image plug-ins, and the window needs neither to show. So do the network
    // manager with its proxy and the stored sign-in.
}

bool MGlobalObject::isWindows11Style() const
{
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    // The cast fails under a plain QCoreApplication, which has no widget style to ask; the answer
    // is then false.
    return application && isWindows11StyleName(QApplication::style()->name());
}

void MGlobalObject::applyColorScheme(int choice)
{
    const auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!application)
        return;
    // The style name is read at each call, so the same choice can give another scheme after the
    // style has changed; on a style other than "windows11" the result is light whatever the
    // choice.
    ZQt::setColorScheme(colorSchemeForChoice(QApplication::style()->name(), choice));
}

ZQt::ColorScheme MGlobalObject::colorScheme() const
{
    if (ZQt::ColorSchemeNotifier* notifier = ZQt::ColorSchemeNotifier::instance())
        return notifier->colorScheme();
    // Without a notifier there is nothing to tell the current scheme, and light is assumed.
    return ZQt::ColorScheme::Light;
}

// Reads the stored choice (1, the system's proxy, when none is stored), logs it and hands the
// proxy to the network manager. Without a manager the choice is still worked out and logged but
// applied to nothing, so this has to run again once one exists.
void MGlobalObject::applyProxySettings()
{
    QSettings settings;
    const int choice = settings.value(QStringLiteral("Proxy/ProxyChoice"), 1).toInt();
    QNetworkProxy proxy;
    switch (choice) {
    case 0:
        log.log(MLogFile::Information, "Proxy selection: None");
        proxy = emptyNoProxy();
        break;
    case 1:
        proxy = findSystemProxy();
        if (proxy.type() == QNetworkProxy::NoProxy) {
            proxy = emptyNoProxy();
            log.log(MLogFile::Information, "No system proxy detected.  Not using a proxy");
        } else {
            log.log(MLogFile::Information, "Using the system proxy");
            logProxy(proxy);
        }
        break;
    case 2:
        proxy = readCustomProxy();
        log.log(MLogFile::Information, "Using a custom proxy");
        logProxy(proxy);
        break;
    // An unknown choice returns before setProxy, so the manager keeps the proxy it had.
    default:
        return;
    }
    if (networkManager)
        networkManager->setProxy(proxy);
}

QNetworkProxy MGlobalObject::findSystemProxy() const
{
    // The system may answer differently for each host, so the query names the product's own web
    // site; the port -1 leaves the port unspecified.
    const QNetworkProxyQuery query(productInfo.webSiteHost, -1, QStringLiteral("http"));
    return chooseSystemProxy(QNetworkProxyFactory::systemProxyForQuery(query));
}

// Builds the proxy from the "Proxy" group and the secret store. Although const, it can change
// stored data, because it first moves a password left under "Design".
QNetworkProxy MGlobalObject::readCustomProxy() const
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Proxy"));
    // An older store kept the password scrambled in the clear settings; it moves to the
    // secret store once and the old value goes.
    if (settings.contains(QStringLiteral("Design"))) {
        QByteArray stored = settings.value(QStringLiteral("Design")).toByteArray();
        QString password = unscrambleLegacyProxyPassword(stored);
        // The old value goes only when there is nothing to move or the secret store has taken the
        // password. After a failed write it stays, and the next call tries again.
        if (password.isEmpty() || MSecretStore::write(MSecretStore::proxyPasswordKey(), password)) {
            settings.setValue(QStringLiteral("Design"), QByteArray(stored.size(), '*'));
            settings.sync();
            settings.remove(QStringLiteral("Design"));
            settings.sync();
        }
        wipeBytes(stored);
        wipeString(password);
    }
    const QString host = settings.value(QStringLiteral("HostName")).toString();
    const uint port = settings.value(QStringLiteral("Port"), 0u).toUInt();
    const int type = settings.value(QStringLiteral("Type"), 0).toInt();
    const QString user = settings.value(QStringLiteral("UserName")).toString();
    // With the keyring enabled this waits in a local event loop, by default for up to 5000 ms, so
    // other events can be handled before it returns.
    QString password = MSecretStore::read(MSecretStore::proxyPasswordKey());
    // Type 0 is SOCKS5 and any other value HTTP. A port beyond 65535 becomes 0, since the bare
    // cast would wrap it: 70000 would turn into 4464.
    QNetworkProxy proxy(type != 0 ? QNetworkProxy::HttpProxy : QNetworkProxy::Socks5Proxy, host,
        static_cast<quint16>(port <= 0xFFFFu ? port : 0u), user, password);
    wipeString(password);
    return proxy;
}

void MGlobalObject::logProxy(const QNetworkProxy& proxy)
{
    const QString line = proxyDescription(proxy);
    // The text goes in as an argument, not as the format, because a host or user name may contain
    // a percent sign.
    log.log(MLogFile::Information, "%s", line.toUtf8().constData());
}

// Two near-empty lines and a rule of 75 dashes set this start apart from what the log already
// holds.
void MGlobalObject::logBuildInfo()
{
    log.log(MLogFile::Information, " ");
    log.log(MLogFile::Information, " ");
    log.log(MLogFile::Information, "%s", QByteArray(75, '-').constData());
    log.log(MLogFile::Information, "%s - %s - v%s", productInfo.fullName.data(), productInfo.bannerWord.data(),
        productInfo.version.print(2).data());
    log.log(MLogFile::Information, "%s", operatingSystemDescription().data());
    // QT_VERSION_STR is fixed at compile time while qVersion() asks the library loaded now; the
    // two can differ when Qt is linked dynamically.
    log.log(MLogFile::Information, "Built with Qt %s (%s)", QT_VERSION_STR, QSysInfo::buildAbi().toUtf8().constData());
    log.log(MLogFile::Information, "Running on Qt %s", qVersion());
    log.log(MLogFile::Information, "Build architecture: %s", QSysInfo::buildCpuArchitecture().toUtf8().constData());
    log.log(MLogFile::Information, "Current CPU architecture: %s",
        QSysInfo::currentCpuArchitecture().toUtf8().constData());
}

// Writes which network and TLS back-ends Qt finds. Without TLS support it stops after a warning,
// as there is no library version to report.
void MGlobalObject::logNetworkBackends()
{
    log.log(MLogFile::Information, "Available network backends: %s",
        joined(QNetworkInformation::availableBackends()).constData());
    if (!QSslSocket::supportsSsl()) {
        log.log(MLogFile::Warning, "SSL is not supported");
        return;
    }
    // The version number is a signed long, and the cast gives %lX the unsigned type it expects.
    // This pair describes the library in use, the next one the library Qt was built against.
    log.log(MLogFile::Information, "Using SSL library = %s (%08lX)",
        QSslSocket::sslLibraryVersionString().toUtf8().constData(),
        static_cast<unsigned long>(QSslSocket::sslLibraryVersionNumber()));
    log.log(MLogFile::Information, "Qt SSL built with = %s (%08lX)",
        QSslSocket::sslLibraryBuildVersionString().toUtf8().constData(),
        static_cast<unsigned long>(QSslSocket::sslLibraryBuildVersionNumber()));
    log.log(MLogFile::Information, "SSL available backends: %s", joined(QSslSocket::availableBackends()).constData());
}
