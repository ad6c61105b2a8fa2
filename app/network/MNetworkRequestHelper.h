#pragma once

#include <QtCore/QUrl>
#include <functional>

// Builds a request to the maker's services. Callers fill the members, then ask for https.
class MNetworkRequestHelper
{
public:
    QUrl url;
    // The request carries a password, a token or personal data.
    bool carriesCredentials = false;

    // Switches the URL to https unless the "UseHttps" preference is 2 or SSL is missing;
    // true when it switched. A request that carries credentials is always switched, so it
    // fails without SSL instead of travelling in the clear.
    bool upgradeToHttps();

    // Whether the platform has SSL; tests replace it.
    static std::function<bool()> sslSupported;
};
