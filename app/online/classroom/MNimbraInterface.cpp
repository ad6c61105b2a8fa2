/*
 * Talks to the classroom service: signs a teacher in, keeps the web token fresh, and handles
 * images, assignments and courses. A request is built by makeRequest(), goes out through send()
 * and comes back to a replyFinished slot, which reads it with readReply() and, except for the
 * token refresh, reports through a done signal. parseWebToken() turns the token into tokenExpiry,
 * and isSignedIn() and the refresh timer go by that time alone. restoreSignIn() connects the
 * timer, so it has to run before automatic refresh can work. signOut() is the common way back to
 * an empty state.
 */
#include "app/online/classroom/MNimbraInterface.h"

#include "app/online/net/MNetworkRequestHelper.h"
#include "app/online/net/MRefusedReply.h"
#include "app/online/net/NetworkReplies.h"
#include "app/state/MSecretStore.h"
#include "core/util/ByteUtils.h"
#include "core/util/MGlobalObject.h"
#include "core/util/ServiceUrl.h"
#include "core/util/TextPredicates.h"
#include "document/online/MNimbraImage.h"
#include "document/online/NimbraSigning.h"
#include <QtCore/QDate>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QSettings>
#include <QtNetwork/QHttpMultiPart>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <algorithm>
#include <iterator>
#include <limits>

namespace {

// A name of its own: unity builds put this file in one batch with others.
const QString kOnlineSettingsGroup = QStringLiteral("Nimbra");

QString storedKey(const char* name)
{
    // For "email" this gives "Nimbra/email", the same entry that eraseStoredValue() reaches
    // through its settings group; the two must stay in step.
    return kOnlineSettingsGroup + QLatin1Char('/') + QLatin1String(name);
}

QString secretKey()
{
    return storedKey("token");
}

// The service's paths by request index.
const char* const kServicePaths[] = { "/assignment_/queryimages", "/assignment_/uploadimages", "/assignment_/post",
    "/authentication_/signin", "/account_/refreshtoken", "/faculty_/zavogetcourses", "/faculty_/zavoaddcourse" };

// Whole seconds from now to the time, counted toward zero; 0 for no time.
qint64 secondsUntil(const QDateTime& time)
{
    // The division drops the fraction, so a time 900 ms ahead already gives 0, which the callers
    // treat as expired.
    return time.isValid() ? QDateTime::currentDateTime().msecsTo(time) / 1000 : 0;
}

// The latest expiry claim read: the end of year 9999, where dates stop.
constexpr qint64 kLatestExpirySeconds = 253402300799;

QByteArray compactJson(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QHttpPart jsonPart(const QByteArray& disposition, const QByteArray& body)
{
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    part.setHeader(QNetworkRequest::ContentDispositionHeader, QString::fromLatin1(disposition));
    part.setBody(body);
    return part;
}

QByteArray hexSignature(const QByteArray& bytes)
{
    return nimbraSignature(bytes).toHex();
}

} // namespace

std::function<bool(MNimbraInterface&)>& MNimbraInterface::signInDialogRunner()
{
    // Reached through a function so that a higher layer may set it while statics start.
    static std::function<bool(MNimbraInterface&)> hook;
    return hook;
}
// Asked by send() only when the address is not https. The default answer refuses plain http.
std::function<bool()> MNimbraInterface::plainHttpAllowed = [] { return false; };

MNimbraInterface::MNimbraInterface(QObject* parent)
    : QObject(parent)
{
    // One firing starts at most one refresh. The outcome of that refresh decides whether and when
    // the timer runs again, so requests do not pile up.
    refreshTimer.setSingleShot(true);
}

MNimbraInterface::~MNimbraInterface()
{
    // Ending the object is not a sign-out: the secret store is left alone, so restoreSignIn() can
    // find the saved token at the next start.
    wipeString(token);
    wipeUserDetails();
}

// ---- requests -------------------------------------------------------------------------

QString MNimbraInterface::userAgent()
{
    const MProductInfo& product = theGlobalObject.productInfo;
    // All three texts go into one arg() call, which fills the places in a single pass. A percent
    // sign inside one of them is therefore not taken for a placeholder.
    return QStringLiteral("%1 v%2 on %3")
        .arg(product.editionCode().ToQString(), product.version.print(2).ToQString(),
            operatingSystemDescription().ToQString());
}

QJsonObject MNimbraInterface::baseJson()
{
    return QJsonObject { { QStringLiteral("AppInfo"), theGlobalObject.productInfo.toJson() } };
}

QNetworkRequest MNimbraInterface::makeRequest(int index) const
{
    // Where SSL is missing the address is plain http, which send() refuses. A host setting
    // that is not a plain host name gives no address, and send() refuses that too.
    const QString scheme = MNetworkRequestHelper::sslSupported() ? QStringLiteral("https") : QStringLiteral("http");
    // An index outside the table falls back to the root path instead of reading past its end.
    const QString path = index >= 0 && index < static_cast<int>(std::size(kServicePaths))
        ? QLatin1String(kServicePaths[index])
        : QStringLiteral("/");
    QNetworkRequest request(serviceUrl(scheme, theGlobalObject.productInfo.classroomApiHost, path));
    request.setRawHeader(
        "Zavo-Client", QStringLiteral("%1 Desktop/%2.%3").arg(theGlobalObject.osName).arg(1).arg(1).toLatin1());
    // Sign-in is the request that obtains the token, so it carries none. Other requests take the
    // token as it is at this moment; a later refresh does not change a request already built.
    if (index != kSignInPath)
        request.setRawHeader("Authorization", QByteArray("Bearer ") + token.toLatin1());
    return request;
}

// Gives back a reply object in every branch, refusals included, so callers can connect to its
// finished signal without a null check and handle refusals in the same slot as real answers.
QNetworkReply* MNimbraInterface::send(
    QNetworkRequest request, Verb verb, const QByteArray& body, QHttpMultiPart* multipart, qint64 maxReplyBytes)
{
    MNetworkRequestHelper::prepareRequest(request);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
    QNetworkAccessManager* manager = theGlobalObject.networkManager;
    const bool secure = request.url().scheme() == QLatin1String("https") || plainHttpAllowed();
    const auto operation
        = verb == Verb::Get ? QNetworkAccessManager::GetOperation : QNetworkAccessManager::PostOperation;
    QNetworkReply* reply = nullptr;
    // Tested first because an empty address has no https scheme either and would otherwise be
    // refused with the wrong explanation.
    if (request.url().isEmpty())
        reply = new MRefusedReply(
            request, operation, QStringLiteral("The classroom service's host is not a host name"));
    else if (!secure)
        reply
            = new MRefusedReply(request, operation, QStringLiteral("The classroom service is reached only over https"));
    else if (!manager)
        reply = new MRefusedReply(request, operation, QStringLiteral("No network"));
    else if (verb == Verb::Get)
        reply = manager->get(request);
    else if (multipart)
        reply = manager->post(request, multipart);
    else
        reply = manager->post(request, body);
    // The parts must outlive the transfer, so the reply becomes their owner and they are freed
    // with it. This also covers a refused reply, which never passes them to the network manager.
    if (multipart)
        multipart->setParent(reply);
    guardReply(reply, maxReplyBytes, MNetworkRequestHelper::requestDeadlineMs);
    return reply;
}

// Works only inside a slot called by a reply's signal, since it relies on sender(); otherwise it
// returns null and the slots give up. The deletion waits for the event loop, so the slot can still
// read the reply it gets here.
QNetworkReply* MNimbraInterface::finishedReply()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (reply)
        reply->deleteLater();
    return reply;
}

MNimbraActionResult MNimbraInterface::resultFromReply(QNetworkReply* reply)
{
    MNimbraActionResult result;
    // On a network error only the text is filled in; httpStatus and contentType keep their
    // defaults, so a caller that needs the status must ask the reply.
    if (reply->error() != QNetworkReply::NoError) {
        result.failed = true;
        result.errorText = replyFailureText(reply);
        return result;
    }
    result.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Other statuses that Qt does not report as errors still fail here: a 204 becomes "HTTP Code
    // 204".
    if (result.httpStatus != 200 && result.httpStatus != 201) {
        result.failed = true;
        result.errorText = QStringLiteral("HTTP Code %1").arg(result.httpStatus);
    }
    // Parameters and letter case are dropped so that readReply() can compare plainly:
    // "Application/JSON; charset=utf-8" becomes "application/json".
    result.contentType
        = QString::fromLatin1(reply->rawHeader("Content-Type")).section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    return result;
}

// Checks in order the transport and status, the size, the content type and the JSON itself; the
// first failure decides the error text. A document passed in empty stays null on failure. Success
// means some valid JSON document, so the caller must still test whether it is an object or an
// array.
MNimbraActionResult MNimbraInterface::readReply(QNetworkReply* reply, QJsonDocument& document, QByteArray* failedBody)
{
    MNimbraActionResult result = resultFromReply(reply);
    // A reply that was aborted (timed out, grew too large) has no body left to read.
    const std::optional<QByteArray> body
        = reply->isOpen() ? readReplyBody(reply, kMaxReplyBytes) : std::optional<QByteArray>(QByteArray());
    // The body of a failed reply is handed out unparsed for sign-in, where the service can name a
    // next step in it.
    if (result.failed) {
        if (failedBody && body)
            *failedBody = *body;
        return result;
    }
    if (!body) {
        result.failed = true;
        result.errorText = QStringLiteral("Reply too large");
    } else if (result.contentType != QLatin1String("application/json")) {
        // A page from something in the way (a captive portal, a proxy) is no answer of the
        // service, whatever its status.
        result.failed = true;
        result.errorText = QStringLiteral("Reply is not JSON (%1)").arg(result.contentType);
    } else {
        QJsonParseError error {};
        document = QJsonDocument::fromJson(*body, &error);
        if (document.isNull()) {
            result.failed = true;
            result.errorText = error.errorString();
        }
    }
    return result;
}

void MNimbraInterface::queryImages(const QList<QByteArray>& hashes)
{
    QJsonArray names;
    // Hashes are raw bytes, which JSON cannot hold, so they travel as URL-style Base64 text.
    // replyFinishedQueryImages() decodes with the same alphabet and gets bytes back.
    for (const QByteArray& hash : hashes)
        names.append(toBase64UrlText(hash));
    QJsonObject body = baseJson();
    body.insert(QStringLiteral("ImageHash"), names);
    QNetworkRequest request = makeRequest(kQueryImagesPath);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    connect(send(request, Verb::Post, compactJson(body)), &QNetworkReply::finished, this,
        &MNimbraInterface::replyFinishedQueryImages);
}

void MNimbraInterface::replyFinishedQueryImages()
{
    QNetworkReply* reply = finishedReply();
    if (!reply)
        return;
    QJsonDocument document;
    MNimbraActionResult result = readReply(reply, document);
    QList<QByteArray> needed;
    if (!result.failed) {
        if (!document.isObject()) {
            result.failed = true;
            result.errorText = QStringLiteral("Reply is not a JSON object");
        } else {
            // A missing NeededImages, or one that is not an array, reads as an empty array: the
            // query then succeeds with no images needed.
            for (const QJsonValue& name : document.object().value(QLatin1String("NeededImages")).toArray())
                needed.append(QByteArray::fromBase64(
                    name.toString().toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
        }
    }
    emit doneQueryImages(result, needed);
}

void MNimbraInterface::uploadImages(const QHash<QByteArray, MNimbraImage*>& images)
{
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    // The application details, which other POST requests carry in their JSON body, need a part of
    // their own here.
    multipart->append(jsonPart(R"(form-data; name="details")", compactJson(baseJson())));
    for (auto it = images.cbegin(); it != images.cend(); ++it) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("image/svg+xml"));
        // The stored bytes are already compressed and are sent as they are, so the part has to
        // declare the encoding beside its SVG type.
        part.setRawHeader("Content-Encoding", "gzip");
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
            QStringLiteral(R"(form-data; name="math-image"; filename="%1")").arg(toBase64UrlText(it.key())));
        // A null image still produces a part under its name, with an empty body.
        part.setBody(it.value() ? it.value()->gzippedSvg : QByteArray());
        multipart->append(part);
    }
    connect(send(makeRequest(kUploadImagesPath), Verb::Post, QByteArray(), multipart), &QNetworkReply::finished, this,
        &MNimbraInterface::replyFinishedUploadImages);
}

void MNimbraInterface::replyFinishedUploadImages()
{
    QNetworkReply* reply = finishedReply();
    if (!reply)
        return;
    QJsonDocument document;
    // The content of the answer is not used, but it must still be valid JSON for the upload to
    // count as done.
    emit doneUploadImages(readReply(reply, document));
}

void MNimbraInterface::postAssignment(const QJsonObject& assignment, const QByteArray& fileBytes)
{
    QJsonObject body = baseJson();
    body.insert(QStringLiteral("Assignment"), assignment);
    // Serialised once, because the signature below must cover exactly the bytes that are sent. Any
    // change to the body has to come before this line.
    const QByteArray bytes = compactJson(body);
    QNetworkRequest request = makeRequest(kPostAssignmentPath);
    request.setRawHeader("Zavo-HMAC", hexSignature(bytes));
    QNetworkReply* reply = nullptr;
    // Without a file the JSON is the whole body; with one, the same signed bytes become the first
    // part of a form. The header signature covers the JSON alone in both cases.
    if (fileBytes.isEmpty()) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        reply = send(request, Verb::Post, bytes);
    } else {
        // No content type is set on the request here: the network manager writes it for a
        // multipart body, together with the boundary that separates the parts.
        auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        multipart->append(jsonPart(R"(form-data; name="json_assignment")", bytes));
        QHttpPart file;
        file.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
        // The file is named by the signature of its own bytes, in hexadecimal, so the name follows
        // from the content and not from the teacher's file name.
        file.setHeader(QNetworkRequest::ContentDispositionHeader,
            QStringLiteral(R"(form-data; name="original_assignment"; filename="%1")")
                .arg(QString::fromLatin1(hexSignature(fileBytes))));
        file.setBody(fileBytes);
        multipart->append(file);
        reply = send(request, Verb::Post, QByteArray(), multipart);
    }
    connect(reply, &QNetworkReply::finished, this, &MNimbraInterface::replyFinishedPostAssignment);
}

void MNimbraInterface::replyFinishedPostAssignment()
{
    QNetworkReply* reply = finishedReply();
    if (!reply)
        return;
    QJsonDocument document;
    emit donePostAssignment(readReply(reply, document));
}

void MNimbraInterface::requestCourseList()
{
    connect(send(makeRequest(kCourseListPath), Verb::Get, QByteArray(), nullptr, kMaxCourseListBytes),
        &QNetworkReply::finished, this, &MNimbraInterface::replyFinishedUpdateCourseList);
}

void MNimbraInterface::replyFinishedUpdateCourseList()
{
    QNetworkReply* reply = finishedReply();
    if (!reply)
        return;
    QJsonDocument document;
    const MNimbraActionResult result = readReply(reply, document);
    // Only a list replaces the list. A failed refresh may mean the token no longer speaks for
    // the teacher whose courses are kept, so they are not shown any longer.
    const bool success = !result.failed && document.isArray();
    if (success) {
        courseList.replaceFromJson(document.array());
    } else {
        theGlobalObject.log.log(MLogFile::Warning, "Course list not updated: %s",
            (result.failed ? result.errorText : QStringLiteral("reply is not a list")).toLocal8Bit().constData());
        clearCourses();
    }
    // The list has its final content by now. After a failure, coursesCleared has already been sent
    // before this signal.
    emit doneUpdateCourseList(success);
}

void MNimbraInterface::addCourse(
    const QString& title, const QDate& startDate, const QString& cloneFrom, int numSemesters)
{
    QJsonObject body = baseJson();
    // Midnight at the start of that day in local time, as milliseconds since 1970. In a UTC zone,
    // 2 January 1970 gives 86400000. A double holds such numbers exactly.
    body.insert(QStringLiteral("start"), static_cast<double>(startDate.startOfDay().toMSecsSinceEpoch()));
    body.insert(QStringLiteral("title"), title);
    // The key is left out altogether when there is no course to clone.
    if (!cloneFrom.isEmpty())
        body.insert(QStringLiteral("cloneFrom"), cloneFrom);
    body.insert(QStringLiteral("numSemesters"), numSemesters);
    QNetworkRequest request = makeRequest(kAddCoursePath);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    connect(send(request, Verb::Post, compactJson(body)), &QNetworkReply::finished, this,
        &MNimbraInterface::replyFinishedAddCourse);
}

void MNimbraInterface::replyFinishedAddCourse()
{
    QNetworkReply* reply = finishedReply();
    if (!reply)
        return;
    QJsonDocument document;
    const MNimbraActionResult result = readReply(reply, document);
    // A course is added only as the service described it, never as an empty record.
    const bool success = !result.failed && document.isObject();
    // Unlike a failed list refresh, a failure here leaves the known courses in place.
    if (success)
        courseList.appendFromJson(document.object());
    else
        theGlobalObject.log.log(MLogFile::Warning, "Course not added: %s",
            (result.failed ? result.errorText : QStringLiteral("reply is not a course")).toLocal8Bit().constData());
    emit doneAddCourse(success);
}

// ---- sign-in --------------------------------------------------------------------------

void MNimbraInterface::signIn(const QString& givenEmail, const QString& password)
{
    // Clears the earlier teacher's token, details and courses first, so a failed attempt does not
    // leave that teacher signed in. It also sets m_restored, which makes a keyring answer still on
    // its way count as outdated.
    signOut();
    if (theGlobalObject.preferences.NimbraRememberEmail != 0) {
        // The new address is kept in memory only, and the stored one is erased; saveSignIn()
        // writes it back later.
        email = givenEmail;
        eraseStoredValue(QStringLiteral("email"));
    }
    QNetworkRequest request = makeRequest(kSignInPath);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QString sentEmail = transformCredential(givenEmail);
    QString sentPassword = transformCredential(password);
    QNetworkReply* reply = nullptr;
    if (sentEmail.isEmpty() || sentPassword.isEmpty()) {
        theGlobalObject.log.log(MLogFile::Warning, "Sign-in not sent: the credential matrix is not configured");
        // Nothing is sent, yet the refusal takes the same slot as a real answer, so the caller
        // still receives doneSignIn, with NotConfigured as the next step.
        reply = new MRefusedReply(
            request, QNetworkAccessManager::PostOperation, QStringLiteral("Credential matrix not configured"));
    } else {
        QJsonObject body = baseJson();
        body.insert(QStringLiteral("email"), sentEmail);
        body.insert(QStringLiteral("password"), sentPassword);
        body.insert(QStringLiteral("userType"), QStringLiteral("faculty"));
        QByteArray bytes = compactJson(body);
        reply = send(request, Verb::Post, bytes);
        wipeBytes(bytes);
        // The object's own storage of the password is overwritten before it is freed.
        for (int length = 1; length <= 19; ++length)
            body.insert(QStringLiteral("password"), QString(length, QLatin1Char('-')));
    }
    wipeString(sentPassword);
    wipeString(sentEmail);
    connect(reply, &QNetworkReply::finished, this, &MNimbraInterface::replyFinishedSignIn);
}

MNimbraInterface::SignInNextStep MNimbraInterface::readSignInNextStep(int httpStatus, const QByteArray& body)
{
    if (httpStatus != 400)
        return None;
    // A body that is not a JSON object yields an empty object here, so the step is no string and
    // the answer is None. Step names not listed below end the same way.
    const QJsonValue step = QJsonDocument::fromJson(body).object().value(QLatin1String("nextStep"));
    if (!step.isString())
        return None;
    if (step.toString() == QLatin1String("sign-in-on-web"))
        return SignInOnWeb;
    if (step.toString() == QLatin1String("update-app"))
        return UpdateApp;
    return None;
}

void MNimbraInterface::replyFinishedSignIn()
{
    QNetworkReply* reply = finishedReply();
    if (!reply)
        return;
    QJsonDocument document;
    QByteArray failedBody;
    const MNimbraActionResult result = readReply(reply, document, &failedBody);
    bool success = false;
    SignInNextStep nextStep = None;
    // Covers refusals made by signIn() and by send() alike, so a bad host or a missing network
    // manager also ends as NotConfigured.
    if (qobject_cast<MRefusedReply*>(reply)) {
        // Refused here before it was sent: the password was never checked.
        nextStep = NotConfigured;
        theGlobalObject.log.log(MLogFile::Warning, "Sign-in not sent: %s", reply->errorString().toLocal8Bit().constData());
    } else if (result.failed) {
        // Qt reports 4xx statuses as errors, so the result holds 0: ask the reply itself.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Only a refusal from the service says anything about the email and password.
        const bool refused = status == 400 || status == 401 || status == 403;
        // For example, a 400 naming "update-app" gives UpdateApp, a 401 gives None, and a 500 or a
        // timeout gives NotAnswered.
        nextStep = refused ? readSignInNextStep(status, failedBody) : NotAnswered;
        theGlobalObject.log.log(MLogFile::Warning, "Sign-in failed: %s", result.errorText.toLocal8Bit().constData());
    } else {
        wipeString(token);
        // A reply without a Token text leaves the token empty, which parseWebToken() turns down.
        token = document.object().value(QLatin1String("Token")).toString();
        m_restored = true;
        // parseWebToken() emits signedIn itself, before the user details are read. Code that needs
        // the names should wait for doneSignIn, which comes after them.
        if (parseWebToken()) {
            scheduleRefresh();
            readUserDetails(document.object());
            success = true;
        } else {
            // An unusable token is no sign-in and is not kept.
            wipeString(token);
        }
    }
    wipeBytes(failedBody);
    emit doneSignIn(success, nextStep);
}

void MNimbraInterface::readUserDetails(const QJsonObject& json)
{
    // Wiped first so that a key missing from the reply leaves its field empty instead of keeping
    // an earlier value.
    wipeUserDetails();
    const std::pair<const char*, QString*> fields[]
        = { { "FirstName", &firstName }, { "LastName", &lastName }, { "Location", &location }, { "Phone", &phone } };
    for (const auto& [key, field] : fields)
        if (json.contains(QLatin1String(key)))
            *field = json.value(QLatin1String(key)).toString();
}

void MNimbraInterface::wipeUserDetails()
{
    for (QString* field : { &firstName, &lastName, &location, &phone })
        wipeString(*field);
}

// Can be called in any state, signed in or not. It empties memory and the secret store before
// emitting signedOut, so listeners see the finished state; coursesCleared comes just before it.
void MNimbraInterface::signOut()
{
    // Marks the sign-in state as decided, so that a keyring answer arriving later is ignored and
    // does not bring the old token back.
    m_restored = true;
    wipeString(token);
    tokenExpiry = QDateTime();
    wipeUserDetails();
    refreshTimer.stop();
    MSecretStore::remove(secretKey());
    clearCourses();
    emit signedOut();
}

// Needs nothing of its own, as signOut() already clears the courses.
void MNimbraInterface::signOutAndClearCourses() { signOut(); }

void MNimbraInterface::clearCourses()
{
    courseList.clear();
    emit coursesCleared();
}

bool MNimbraInterface::showSignInDialog()
{
    // Calling an empty std::function throws, so with no dialog installed the answer is simply
    // false.
    return signInDialogRunner() && signInDialogRunner()(*this);
}

void MNimbraInterface::restoreSignIn()
{
    // The unique connection keeps a second call from making each timeout send two refresh
    // requests.
    connect(&refreshTimer, &QTimer::timeout, this, &MNimbraInterface::jwtRefreshTriggered, Qt::UniqueConnection);
    QSettings settings;
    email = settings.value(storedKey("email")).toString();
    // An older store kept the token in the clear settings; it moves to the secret store.
    if (settings.contains(storedKey("token"))) {
        QString old = settings.value(storedKey("token")).toString();
        // The old entry goes only when it is empty or the secret store reports the write as done.
        // Otherwise it stays, and the move is tried again at the next call.
        if (old.isEmpty() || MSecretStore::write(secretKey(), old))
            eraseStoredValue(QStringLiteral("token"));
        wipeString(old);
    }
    // Set before the read is started and cleared first in the callback, so isRestoringSignIn() is
    // right even when the callback returns early.
    m_restoring = true;
    MSecretStore::readLater(secretKey(), this, [this](const QString& stored) {
        m_restoring = false;
        // The teacher signed in or out while the keyring was asked: that is the newer word.
        if (m_restored)
            return;
        m_restored = true;
        wipeString(token);
        token = stored;
        // A missing, malformed or expired token ends in signOut(), which also removes it from the
        // secret store. Listeners thus hear either signedIn or signedOut once the stored token has
        // been looked at.
        if (parseWebToken())
            scheduleRefresh();
        else
            signOut();
    });
}

bool MNimbraInterface::isRestoringSignIn() const { return m_restoring; }

void MNimbraInterface::saveSignIn()
{
    // Until the stored token has been read, the one in memory is empty, and saving it would delete
    // the stored sign-in.
    if (!m_restored)
        return;
    // With automatic sign-out on, the token is not written, so it lasts no longer than the program
    // runs.
    if (theGlobalObject.preferences.NimbraAutoSignOut == 0) {
        if (token.isEmpty())
            MSecretStore::remove(secretKey());
        else
            MSecretStore::write(secretKey(), token);
    }
    if (theGlobalObject.preferences.NimbraRememberEmail != 0)
        QSettings().setValue(storedKey("email"), email);
}

void MNimbraInterface::applyPreferences()
{
    // The copy in memory goes too, not just the stored one. Turning the preference on writes
    // nothing here; that is left to saveSignIn().
    if (theGlobalObject.preferences.NimbraRememberEmail == 0) {
        wipeString(email);
        eraseStoredValue(QStringLiteral("email"));
    }
    // Only the stored copy is removed: the teacher stays signed in for the present session.
    if (theGlobalObject.preferences.NimbraAutoSignOut != 0)
        MSecretStore::remove(secretKey());
}

void MNimbraInterface::scheduleRefresh()
{
    const qint64 seconds = secondsUntil(tokenExpiry);
    if (seconds <= 0) {
        signOut();
        return;
    }
    // A token valid for longer than the timer can count is refreshed at the timer's limit.
    const qint64 delay = seconds > 1200 ? (seconds - 1200) * 1000 : 0;
    // Refresh is due 1200 seconds before expiry: with 3600 seconds left the timer runs 2400
    // seconds, and with 1200 or fewer it fires at once. The timer counts milliseconds in an int,
    // which ends at just under 25 days, hence the cap.
    refreshTimer.start(static_cast<int>(std::min<qint64>(delay, std::numeric_limits<int>::max())));
}

void MNimbraInterface::jwtRefreshTriggered()
{
    // The timer can fire late, for instance after the computer slept, and an expired token cannot
    // vouch for its own renewal.
    if (secondsUntil(tokenExpiry) <= 0) {
        signOut();
        return;
    }
    connect(send(makeRequest(kRefreshTokenPath), Verb::Get), &QNetworkReply::finished, this,
        &MNimbraInterface::replyFinishedRefreshToken);
}

void MNimbraInterface::replyFinishedRefreshToken()
{
    QNetworkReply* reply = finishedReply();
    if (!reply)
        return;
    QJsonDocument document;
    const MNimbraActionResult result = readReply(reply, document);
    const QJsonObject object = document.object();
    // A failed reply, or one without a Token, leaves the old token and its expiry untouched, so
    // refreshFailed() can try again. Once the new token has replaced the old one there is no way
    // back: if it is malformed, parseWebToken() clears the expiry and refreshFailed() signs out.
    if (!result.failed && object.contains(QLatin1String("Token"))) {
        wipeString(token);
        token = object.value(QLatin1String("Token")).toString();
        if (parseWebToken()) {
            scheduleRefresh();
            return;
        }
    }
    refreshFailed();
}

// With 130 seconds or more left, the old token stays in use and the timer is set for another try;
// with 129 the teacher is signed out. A cleared expiry counts as 0 seconds and so also signs out.
void MNimbraInterface::refreshFailed()
{
    // Too little time for another try: the sign-in ends now rather than claiming to be
    // signed out while the token still counts.
    if (secondsUntil(tokenExpiry) < 130) {
        theGlobalObject.log.log(MLogFile::Warning, "Web token refresh failed; signing out");
        signOut();
    } else {
        refreshTimer.start(kRefreshRetryMs);
    }
}

bool MNimbraInterface::isSignedIn() const
{
    // Compares with the clock at each call, so the answer turns false at expiry even if no timer
    // has fired.
    return tokenExpiry.isValid() && tokenExpiry > QDateTime::currentDateTime();
}

// Derives tokenExpiry from the current token and tells whether the token can be used. It must run
// after each change of the token, since the expiry does not follow by itself. A false result
// leaves the token in place; callers decide whether to wipe it or sign out.
bool MNimbraInterface::parseWebToken()
{
    // Reset first, so the early returns below cannot leave the expiry of a previous token
    // standing.
    tokenExpiry = QDateTime();
    if (token.isEmpty())
        return false;
    const QStringList parts = token.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    // A web token is three texts joined by dots, with the claims in the middle. Empty parts are
    // kept in the count, so "a.b." still has three.
    if (parts.size() < 3) {
        failToken(QStringLiteral("Token has unexpected format, %1 part(s)").arg(parts.size()));
        return false;
    }
    QByteArray claimsText
        = QByteArray::fromBase64(parts[1].toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(claimsText, &error);
    // Wiped right after parsing, ahead of the early returns, so that none of them skips it.
    wipeBytes(claimsText);
    // The claims are the token's payload: the log names what is wrong, never what they hold.
    if (!document.isObject()) {
        failToken(QStringLiteral("Failed to decode part[1] of token: %1").arg(error.errorString()));
        return false;
    }
    const QJsonObject claims = document.object();
    if (!claims.contains(QLatin1String("exp"))) {
        failToken(QStringLiteral("Failed to find exp in part[1] of token"));
        return false;
    }
    // Whole seconds in 64 bits, so that expiries after January 2038 read as they are.
    const QJsonValue exp = claims.value(QLatin1String("exp"));
    const double number = exp.toDouble(-1);
    // The range is tested before the casts, because converting a double too large for the integer
    // is undefined. The last test refuses fractions: 1.5 casts to 1, which differs. The upper
    // limit also keeps the multiplication by 1000 below from overflowing.
    const qint64 seconds = exp.isDouble() && number >= 0 && number <= kLatestExpirySeconds
            && number == static_cast<double>(static_cast<qint64>(number))
        ? static_cast<qint64>(number)
        : -1;
    if (seconds < 0) {
        failToken(QStringLiteral("Didn't understand exp value '%1'").arg(exp.isString() ? exp.toString() : QString()));
        return false;
    }
    // One second before the claimed expiry.
    tokenExpiry = QDateTime::fromMSecsSinceEpoch(seconds * 1000 - 1000);
    // An expired token is refused with its past expiry left set; isSignedIn() is false all the
    // same.
    if (tokenExpiry < QDateTime::currentDateTime())
        return false;
    theGlobalObject.log.log(
        MLogFile::Information, "Web token valid until %s", tokenExpiry.toString(Qt::ISODate).toLocal8Bit().constData());
    // Sent for each accepted token, so listeners hear it after a sign-in, after a restore and
    // again after a refresh; they must cope with repeats.
    emit signedIn();
    return true;
}

// Overwrites the entry, empties it and then removes it. Each step is followed by sync(), because
// QSettings may otherwise hold the changes in memory and write out only the last one.
void MNimbraInterface::eraseStoredValue(const QString& key)
{
    QSettings settings;
    settings.beginGroup(kOnlineSettingsGroup);
    settings.setValue(key, QStringLiteral("--------------------------------"));
    settings.sync();
    settings.setValue(key, QString());
    settings.sync();
    settings.remove(key);
    settings.sync();
}

// Clearing the expiry is what makes isSignedIn() false; the token text itself is left to the
// caller of parseWebToken().
void MNimbraInterface::failToken(const QString& message)
{
    tokenExpiry = QDateTime();
    theGlobalObject.log.log(
        MLogFile::Warning, "%s -- %s", "MNimbraInterface::parseWebToken", message.toLocal8Bit().constData());
}
