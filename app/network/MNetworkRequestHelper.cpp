/*
 * Rewrites a request's URL scheme to https in place; carriesCredentials is tested first, so it
 * overrides both the preference and missing SSL.
 */
#include "app/network/MNetworkRequestHelper.h"

#include "core/util/MGlobalObject.h"
#include <QtNetwork/QSslSocket>

std::function<bool()> MNetworkRequestHelper::sslSupported = [] { return QSslSocket::supportsSsl(); };

bool MNetworkRequestHelper::upgradeToHttps()
{
    if (!carriesCredentials && (theGlobalObject.preferences.UseHttps == 2 || !sslSupported()))
        return false;
    url.setScheme(QStringLiteral("https"));
    return true;
}
