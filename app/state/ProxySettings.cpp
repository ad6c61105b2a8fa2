#include "app/state/ProxySettings.h"

#include "app/state/MSecretStore.h"
#include <QtCore/QSettings>

bool ProxySettings::store() const
{
    // The password first: when it cannot be kept, nothing changes, so the stored choice never
    // names a proxy whose password went missing.
    if (choice == 2 && !password.isEmpty() && !MSecretStore::write(MSecretStore::proxyPasswordKey(), password))
        return false;
    QSettings settings;
    settings.beginGroup(QStringLiteral("Proxy"));
    settings.setValue(QStringLiteral("ProxyChoice"), choice);
    settings.remove(QStringLiteral("Design"));
    if (choice != 2)
        return true;
    settings.setValue(QStringLiteral("HostName"), hostName);
    settings.setValue(QStringLiteral("Port"), port);
    settings.setValue(QStringLiteral("Type"), type);
    settings.setValue(QStringLiteral("UserName"), userName);
    if (password.isEmpty())
        MSecretStore::remove(MSecretStore::proxyPasswordKey());
    return true;
}
