#pragma once

#include <QtCore/QString>

// What the proxy settings dialog stores under group "Proxy". The password goes to the
// secret store, never into the settings.
struct ProxySettings
{
    int choice = 1; // 0 none, 1 the system's, 2 the custom proxy below
    QString hostName;
    uint port = 0;
    int type = 0; // 0 SOCKS5, else HTTP
    QString userName;
    QString password;

    // Writes the settings (the custom proxy's fields only for choice 2); an older scrambled
    // password is removed. False, with nothing written, when the password could not be kept.
    bool store() const;
};
