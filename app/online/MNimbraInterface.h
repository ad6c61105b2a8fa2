#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>

// The client of the online classroom service, as far as start-up and the preferences
// need it: the stored sign-in (token and e-mail), its expiry and sign-out. The requests
// to the service join it with the online services.
class MNimbraInterface : public QObject
{
    Q_OBJECT
public:
    explicit MNimbraInterface(QObject* parent = nullptr);
    ~MNimbraInterface() override;

    // At start-up: the stored token and e-mail; signed in while the token is valid, else
    // signed out.
    void restoreSignIn();
    // At close: keeps what the preferences allow.
    void saveSignIn();
    // After an accepted preferences edit: forgets the e-mail or the stored token as asked.
    void applyPreferences();
    void signOut();
    bool isSignedIn() const;
    // Reads the expiry from the token; true when it is still valid.
    bool parseWebToken();

    QString token; // a secret: kept in the secret store, wiped when dropped
    QString email;
    QDateTime tokenExpiry;

signals:
    void signedIn();
    void signedOut();

private:
    // Overwrites the stored value before the key goes, so it does not linger on disk.
    static void eraseStoredValue(const QString& key);
    void failToken(const QString& message);
};
