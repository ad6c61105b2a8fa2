#include "app/state/MSecretStore.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <qt6keychain/keychain.h>
#include <memory>
#include <optional>

namespace {

// Without a session bus the keyring cannot answer; asking would only wait for a timeout.
bool g_keyringEnabled = !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");

int g_keyringTimeoutMs = 5000;

QString serviceName()
{
    return QCoreApplication::organizationName() + QLatin1Char('/') + QCoreApplication::applicationName();
}

// Runs a keyring job to its end; false when the keyring gave an error or no answer.
bool runJob(QKeychain::Job& job)
{
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(g_keyringTimeoutMs, &loop, &QEventLoop::quit);
    job.start();
    if (!finished)
        loop.exec();
    return finished && job.error() == QKeychain::NoError;
}

std::optional<QString> keyringRead(const QString& key)
{
    QKeychain::ReadPasswordJob job(serviceName());
    job.setKey(key);
    if (!runJob(job))
        return std::nullopt;
    return job.textData();
}

bool keyringWrite(const QString& key, const QString& secret)
{
    QKeychain::WritePasswordJob job(serviceName());
    job.setKey(key);
    job.setTextData(secret);
    return runJob(job);
}

// Nobody waits for a removal: the job deletes itself when the keyring has answered.
void keyringRemove(const QString& key)
{
    auto* job = new QKeychain::DeletePasswordJob(serviceName());
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->start();
}

constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The file is made private before the first secret goes in, and again after every write
// (QSettings replaces the file when it syncs).
bool fileWrite(const QString& key, const QString& secret)
{
    const QString path = MSecretStore::fallbackFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        QFile file(path);
        if (!file.exists() && !file.open(QIODevice::WriteOnly))
            return false;
        file.close();
        if (!file.setPermissions(ownerOnly))
            return false;
    }
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(key, secret);
    settings.sync();
    return settings.status() == QSettings::NoError && QFile::setPermissions(path, ownerOnly);
}

QString fileRead(const QString& key)
{
    const QString path = MSecretStore::fallbackFilePath();
    if (!QFile::exists(path))
        return QString();
    return QSettings(path, QSettings::IniFormat).value(key).toString();
}

void fileRemove(const QString& key)
{
    const QString path = MSecretStore::fallbackFilePath();
    if (!QFile::exists(path))
        return;
    QSettings settings(path, QSettings::IniFormat);
    if (!settings.contains(key))
        return;
    // Overwrite before removing, so the old text does not linger in the file's blocks.
    settings.setValue(key, QString(64, QLatin1Char('*')));
    settings.sync();
    settings.remove(key);
    settings.sync();
    QFile::setPermissions(path, ownerOnly);
}

} // namespace

QString MSecretStore::read(const QString& key)
{
    if (g_keyringEnabled) {
        if (std::optional<QString> secret = keyringRead(key))
            return *secret;
    }
    return fileRead(key);
}

void MSecretStore::readLater(const QString& key, QObject* context, std::function<void(const QString&)> done)
{
    if (!g_keyringEnabled) {
        done(fileRead(key));
        return;
    }
    // The job and the timeout race and the first to arrive answers. Both are tied to a guard,
    // a child of the context, so a context that goes takes them along.
    auto* guard = new QObject(context);
    auto* job = new QKeychain::ReadPasswordJob(serviceName());
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    auto answered = std::make_shared<bool>(false);
    auto answer = [guard, key, answered, done = std::move(done)](const std::optional<QString>& fromKeyring) {
        if (*answered)
            return;
        *answered = true;
        guard->deleteLater();
        done(fromKeyring ? *fromKeyring : fileRead(key));
    };
    QObject::connect(job, &QKeychain::Job::finished, guard, [answer, job] {
        answer(job->error() == QKeychain::NoError ? std::optional<QString>(job->textData()) : std::nullopt);
    });
    QTimer::singleShot(g_keyringTimeoutMs, guard, [answer] { answer(std::nullopt); });
    job->start();
}

bool MSecretStore::write(const QString& key, const QString& secret)
{
    if (g_keyringEnabled && keyringWrite(key, secret)) {
        fileRemove(key);
        return true;
    }
    return fileWrite(key, secret);
}

void MSecretStore::remove(const QString& key)
{
    if (g_keyringEnabled)
        keyringRemove(key);
    fileRemove(key);
}

void MSecretStore::setKeyringEnabled(bool enabled) { g_keyringEnabled = enabled; }

bool MSecretStore::keyringEnabled() { return g_keyringEnabled; }

void MSecretStore::setKeyringTimeoutMs(int milliseconds) { g_keyringTimeoutMs = milliseconds; }

QString MSecretStore::fallbackFilePath()
{
    // The settings store's own folder, which follows the test isolation too.
    const QFileInfo store(QSettings().fileName());
    return store.absolutePath() + QLatin1Char('/') + QCoreApplication::applicationName() + QStringLiteral(".secrets");
}
