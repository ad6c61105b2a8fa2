#pragma once

#include <QtCore/QString>
#include <functional>

class QObject;

// Where the program keeps secrets (the proxy password, sign-in tokens): the platform
// keyring, or, where no keyring answers, a settings file that only the user may read.
// Secrets never go to the ordinary settings store. All calls run on the GUI thread; read
// and write wait for the keyring's answer, readLater and remove never wait for it.
class MSecretStore
{
public:
    // The secret under the key; empty when none is stored.
    static QString read(const QString& key);
    // The same secret handed to `done` once the keyring has answered (or not within the
    // timeout), from the event loop: the caller goes on at once and no event loop runs
    // inside this call. Without the keyring the private file answers before this returns.
    // Nothing is handed over once `context` is gone.
    static void readLater(const QString& key, QObject* context, std::function<void(const QString&)> done);
    // Stores the secret, replacing an older one; false when neither store took it.
    static bool write(const QString& key, const QString& secret);
    static void remove(const QString& key);

    // The keyring is asked only while enabled (tests and machines without a session bus
    // use the private file alone).
    static void setKeyringEnabled(bool enabled);
    static bool keyringEnabled();
    // How long a keyring that does not answer is waited for; settable for tests.
    static void setKeyringTimeoutMs(int milliseconds);

    // The private fallback file: beside the settings store, mode 0600.
    static QString fallbackFilePath();

    // The keys of the secrets the program keeps.
    static QString proxyPasswordKey() { return QStringLiteral("Proxy/Password"); }
};
