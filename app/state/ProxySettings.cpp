#include "app/state/ProxySettings.h"

#include "app/state/MSecretStore.h"
#include <QtCore/QSettings>

bool ProxySettings::store() const
{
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
    if (password.isEmpty()) {
        MSecretStore::remove(MSecretStore::proxyPasswordKey());
        return true;
    }
    return MSecretStore::write(MSecretStore::proxyPasswordKey(), password);
}
