#pragma once

#include "app/online/classroom/MNimbraActionResult.h"
#include "app/online/classroom/MNimbraCourseList.h"
#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <functional>

class MNimbraImage;
class QDate;
class QHttpMultiPart;
class QJsonDocument;
class QNetworkReply;
class QNetworkRequest;

// The client of the online classroom service: sign-in with its web token (kept in the
// secret store, refreshed before it runs out), the teacher's courses, and the requests that
// post an assignment. One instance, owned by the application state object. Every operation
// returns at once; its answer comes as one done signal. Nothing is retried but the token
// refresh.
class MNimbraInterface : public QObject
{
    Q_OBJECT
public:
    // Why a sign-in failed, as the service tells it.
    enum SignInNextStep
    {
        None = 0,
        SignInOnWeb = 1, // the account must sign in once on the service's web site
        UpdateApp = 2, // this program version is too old for the service
        // The request never left this computer: the service's keys or host are not set up,
        // or there is no secure network. Nothing is known about the account.
        NotConfigured = 3,
        // The request went out but the service gave no verdict on the account: no answer,
        // no answer in time, or an answer that is not a refusal of the credentials.
        NotAnswered = 4,
    };
    Q_ENUM(SignInNextStep)

    explicit MNimbraInterface(QObject* parent = nullptr);
    ~MNimbraInterface() override;

    // Content requests.
    void queryImages(const QList<QByteArray>& hashes);
    // The images stay the caller's; their bytes are copied into the request.
    void uploadImages(const QHash<QByteArray, MNimbraImage*>& images);
    void postAssignment(const QJsonObject& assignment, const QByteArray& fileBytes);
    void requestCourseList();
    void addCourse(const QString& title, const QDate& startDate, const QString& cloneFrom, int numSemesters);

    // Sign-in. The password is wiped here once it is sent; the caller wipes its own copies.
    void signIn(const QString& email, const QString& password);
    // Forgets the account: the token, the user details and the courses. A sign-in starts
    // with it, so nothing of one teacher is left for the next.
    void signOut();
    // The sign-out command.
    void signOutAndClearCourses();
    bool isSignedIn() const;
    // Runs the sign-in dialog over the main window; true when it ended signed in.
    bool showSignInDialog();

    // At start-up: the stored token and e-mail; signed in while the token is valid, else
    // signed out. The keyring may take seconds to answer, so the token arrives later from
    // the event loop (at once where no keyring is asked); until then the client counts as
    // signed out. A sign-in or sign-out meanwhile wins over what the keyring then says.
    void restoreSignIn();
    // Whether the stored token is still being read.
    bool isRestoringSignIn() const;
    // At close: keeps what the preferences allow. Before the stored sign-in was read (or the
    // teacher signed in or out) nothing is written: what is stored stays as it was.
    void saveSignIn();
    // After an accepted preferences edit: forgets the e-mail or the stored token as asked.
    void applyPreferences();
    // Reads the expiry from the token; true when it is still valid.
    bool parseWebToken();
    // Arms the refresh timer 20 minutes before the expiry (at once when less is left);
    // signs out when the token has run out.
    void scheduleRefresh();

    // The request of that row of the service's path table, with the client header and,
    // except for signing in, the bearer token.
    QNetworkRequest makeRequest(int index) const;
    static QString userAgent();
    // A body holding only "AppInfo", the program's description.
    static QJsonObject baseJson();
    static MNimbraActionResult resultFromReply(QNetworkReply* reply);
    // Reads a finished reply into the document. A body that is not JSON, or JSON that does
    // not parse, fails even with an accepted status. The raw body of a failed reply goes to
    // failedBody when one is given.
    static MNimbraActionResult readReply(
        QNetworkReply* reply, QJsonDocument& document, QByteArray* failedBody = nullptr);
    static SignInNextStep readSignInNextStep(int httpStatus, const QByteArray& body);

    // Runs the sign-in dialog; installed by the layer that has the dialog. Unset, no dialog
    // opens and the client stays as it is.
    static std::function<bool(MNimbraInterface& client)>& signInDialogRunner();
    // Tests talk to a local server over plain http; the program never sends the service's
    // requests, which all carry a credential, over anything but https.
    static std::function<bool()> plainHttpAllowed;

    QString firstName; // the user details of the last sign-in; wiped on sign-out
    QString lastName;
    QString location;
    QString phone;
    MNimbraCourseList courseList;
    QString token; // a secret: kept in the secret store, wiped when dropped
    QString email;
    QDateTime tokenExpiry; // one second before the token's claim; invalid while signed out
    QTimer refreshTimer; // single shot

    // Rows of the service's path table.
    enum PathIndex
    {
        kQueryImagesPath = 0,
        kUploadImagesPath = 1,
        kPostAssignmentPath = 2,
        kSignInPath = 3,
        kRefreshTokenPath = 4,
        kCourseListPath = 5,
        kAddCoursePath = 6,
    };
    // A refresh that fails is tried again after this while enough of the token is left.
    static constexpr int kRefreshRetryMs = 120000;
    // No reply of the service comes near this; a longer one is refused unread.
    static constexpr qint64 kMaxReplyBytes = 4 * 1024 * 1024;
    // The longest course list read (MNimbraCourseList::kMaxCourses) at about a kilobyte a
    // course; a longer reply is no list of a teacher's courses.
    static constexpr qint64 kMaxCourseListBytes = 2 * 1024 * 1024;

public slots:
    void replyFinishedQueryImages();
    void replyFinishedUploadImages();
    void replyFinishedPostAssignment();
    void replyFinishedSignIn();
    void replyFinishedRefreshToken();
    void jwtRefreshTriggered();
    void replyFinishedUpdateCourseList();
    void replyFinishedAddCourse();

signals:
    void doneQueryImages(MNimbraActionResult result, QList<QByteArray> neededImages);
    void doneUploadImages(MNimbraActionResult result);
    void donePostAssignment(MNimbraActionResult result);
    void doneSignIn(bool success, MNimbraInterface::SignInNextStep nextStep);
    void signedIn();
    void signedOut();
    void doneUpdateCourseList(bool success);
    void doneAddCourse(bool success);
    // The course records were deleted (the account changed, or the list could not be
    // loaded): every pointer into the list is gone.
    void coursesCleared();

private:
    // Sends through the shared manager. A request that is not over https is refused: its
    // reply fails from the event loop without touching the network. The multipart body
    // becomes the reply's child.
    enum class Verb
    {
        Get,
        Post,
    };
    QNetworkReply* send(QNetworkRequest request, Verb verb, const QByteArray& body = QByteArray(),
        QHttpMultiPart* multipart = nullptr, qint64 maxReplyBytes = kMaxReplyBytes);
    // The reply that finished, scheduled for deletion; null when the sender is not one.
    QNetworkReply* finishedReply();
    void readUserDetails(const QJsonObject& json);
    void wipeUserDetails();
    // Overwrites the stored value before the key goes, so it does not linger on disk.
    static void eraseStoredValue(const QString& key);
    void failToken(const QString& message);
    void clearCourses();
    void refreshFailed();

    // The sign-in state is known: the stored token was read, or the teacher signed in or out.
    bool m_restored = false;
    bool m_restoring = false;
};
