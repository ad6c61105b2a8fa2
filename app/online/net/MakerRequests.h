#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

class QNetworkReply;
class QObject;

// The requests of the update check, the update wizard and the notifications check to the
// maker's web and download hosts, and the rules their addresses must pass. Every host comes
// from the product record, which reads it from the settings.
namespace MakerRequests {

// Only https is fetched or opened. The tests against the plain local server clear it, and
// test the refusal with it set.
extern bool httpsOnly;

// http on the maker's web host or download host with the path, built from its parts; empty
// when the host is not configured or the path does not begin with "/" (a path of the update
// file must never name a host of its own).
QUrl webSiteUrl(const QString& path);
QUrl downloadHostUrl(const QString& path);

// https (or http while httpsOnly is clear), with a host.
bool mayFetch(const QUrl& url);
// A page of the maker's own web site that may be opened in the browser: fetchable by the
// rule above and on the maker's web host (host and port as configured).
bool isMakersPage(const QUrl& url);

// Raises the URL to https unless the "UseHttps" preference forbids it, refuses it when the
// result may not be fetched, and issues the GET on the shared network access manager with
// the User-Agent of the purpose word, the transfer timeout and a body aborted past maxBytes
// or past its deadline (negative: the usual request deadline). The reply becomes a child of
// owner. Null when no request was made.
QNetworkReply* get(const QUrl& url, const QString& purpose, QObject* owner, qint64 maxBytes, int deadlineMs = -1);

} // namespace MakerRequests
