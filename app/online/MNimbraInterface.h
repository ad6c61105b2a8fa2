#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <functional>

class QNetworkReply;
class QNetworkRequest;

// The client of the online classroom service, as far as start-up and the preferences
// need it: the stored sign-in (token and e-mail), its expiry, its refresh before it runs
// out, and sign-out.
class MNimbraInterface : public QObject
{
    Q_OBJECT
public:
    explicit MNimbraInterface(QObject* parent = nullptr);
    ~MNimbraInterface() override;

    // At start-up: the stored token and e-mail; signed in while the token is valid, else
    // signed out.
    void restoreSignIn();
    // At close: keeps what the preferences allow. Before restoreSignIn nothing was read, so
    // nothing is written: what is stored stays as it was.
    void saveSignIn();
    // After an accepted preferences edit: forgets the e-mail or the stored token as asked.
    void applyPreferences();
    void signOut();
    bool isSignedIn() const;
    // Reads the expiry from the token; true when it is still valid.
    bool parseWebToken();
    // Arms the refresh timer 20 minutes before the expiry (at once when less is left);
    // signs out when the token has run out.
    void scheduleRefresh();

    // The request of that row of the service's path table, over https, with the client
    // header and, except for signing in, the bearer token.
    QNetworkRequest makeRequest(int index) const;
    static QString userAgent();
    // Sends a GET; by default on the shared network access manager (null without one).
    // Tests replace it with a stand-in reply.
    static std::function<QNetworkReply*(const QNetworkRequest&)> sendGet;

    QString token; // a secret: kept in the secret store, wiped when dropped
    QString email;
    QDateTime tokenExpiry;
    QTimer refreshTimer; // single shot

    // Path table rows used here.
    static constexpr int kSignInPath = 3;
    static constexpr int kRefreshTokenPath = 4;
    // A refresh that fails is tried again after this while enough of the token is left.
    static constexpr int kRefreshRetryMs = 120000;
    static constexpr qint64 kMaxReplyBytes = 1024 * 1024;

public slots:
    void jwtRefreshTriggered();
    void replyFinishedRefreshToken();

signals:
    void signedIn();
    void signedOut();

private:
    // Overwrites the stored value before the key goes, so it does not linger on disk.
    static void eraseStoredValue(const QString& key);
    void failToken(const QString& message);

    bool m_restored = false;
};
