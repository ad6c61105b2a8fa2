#pragma once

#include <QtCore/QString>

// Where the program keeps secrets (the proxy password, sign-in tokens): the platform
// keyring, or, where no keyring answers, a settings file that only the user may read.
// Secrets never go to the ordinary settings store. All calls block until done and run on
// the GUI thread.
class MSecretStore
{
public:
    // The secret under the key; empty when none is stored.
    static QString read(const QString& key);
    // Stores the secret, replacing an older one; false when neither store took it.
    static bool write(const QString& key, const QString& secret);
    static void remove(const QString& key);

    // The keyring is asked only while enabled (tests and machines without a session bus
    // use the private file alone).
    static void setKeyringEnabled(bool enabled);
    static bool keyringEnabled();

    // The private fallback file: beside the settings store, mode 0600.
    static QString fallbackFilePath();

    // The keys of the secrets the program keeps.
    static QString proxyPasswordKey() { return QStringLiteral("Proxy/Password"); }
};
