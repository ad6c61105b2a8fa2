#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QUrl>

class QJsonObject;
class QNetworkReply;

// Requests to the maker's signed-request service carry a fresh identifier and time and an
// HMAC-SHA256 of their exact body under a key shared with the service. The key and the host
// are configuration: settings "SignedRequestService/SigningKey" (base64) and
// "SignedRequestService/Host".

// Adds "requestId" and "timestamp" to the object, then gives its compact JSON as the body
// and the Authorization value that signs those bytes.
void signRequest(QJsonObject* object, QByteArray& authorization, QByteArray& body);

// Signs the object and posts it over https to the service's "desktop" path through the
// shared manager. The reply belongs to the caller; it fails at once when there is no manager.
QNetworkReply* postSignedRequest(QJsonObject* object, const QString& userAgent);

// "https://host/desktop" of the service, built from its parts; empty when the host setting is
// not a plain host name.
QUrl signedRequestUrl();
