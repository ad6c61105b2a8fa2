#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QUrlQuery;

// Describes one GET to the maker's services: callers fill the members, ask for https when
// they want it, then issue the request. The builder lives only as long as the call that
// issues it; the reply belongs to the caller.
class MNetworkRequestHelper : public QObject
{
    Q_OBJECT
public:
    // Null stands for the application's shared manager, looked up when the request goes out.
    explicit MNetworkRequestHelper(QNetworkAccessManager* manager = nullptr);
    ~MNetworkRequestHelper() override;

    QNetworkAccessManager* manager = nullptr; // not owned
    QUrl url;
    QString userName;
    QString password;
    QString userAgent;
    // Replaces the URL's query just before the request goes out; may stay null.
    std::unique_ptr<QUrlQuery> query;
    // The request carries a password, a token or personal data.
    bool carriesCredentials = false;
    // A reply whose body grows past this is aborted while it arrives.
    qint64 maxReplyBytes = kDefaultMaxReplyBytes;
    // A reply that has not finished this long after it was issued is aborted.
    int deadlineMs = requestDeadlineMs;

    // Switches the URL to https unless the "UseHttps" preference is 2 or SSL is missing;
    // true when it switched. A request that carries credentials is always switched, so it
    // fails without SSL instead of travelling in the clear.
    bool upgradeToHttps();

    // Issues the GET; null for an empty or invalid URL. A request with a user name and a
    // password over anything but https is not sent: the reply then fails at once.
    QNetworkReply* get();

    // "Basic " and the Base64 of "user:password" (RFC 7617).
    static QByteArray basicAuthorization(const QString& userName, const QString& password);

    // What every request of the program gets before it goes out: the transfer timeout, and
    // redirects followed only to the same scheme, host and port, so that a credential or a
    // body never reaches a host it was not meant for.
    static void prepareRequest(QNetworkRequest& request);

    // A transfer that stalls this long ends with the timeout error; tests shorten it.
    static int transferTimeoutMs;
    // Every request ends within this, however slowly its answer arrives; tests shorten it.
    static int requestDeadlineMs;
    static constexpr qint64 kDefaultMaxReplyBytes = qint64(64) * 1024 * 1024;

    // Whether the platform has SSL; tests replace it.
    static std::function<bool()> sslSupported;
};
