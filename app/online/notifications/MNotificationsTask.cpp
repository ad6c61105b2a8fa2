/*
 * Runs one notification check as a chain of asynchronous steps. begin() requests the feed,
 * feedReplyFinished() parses it, selects an entry and requests its picture, and
 * imageReplyFinished() decodes that picture. Each path, failed or not, leaves through end(), which
 * records the outcome and emits finished(). The date of the next check is set as soon as the
 * feed's fate is known, whereas the shown ID is saved only after the picture has loaded.
 */
#include "app/online/notifications/MNotificationsTask.h"

#include "app/online/net/NetworkReplies.h"
#include "app/online/net/MakerRequests.h"
#include "core/util/MGlobalObject.h"
#include <QtCore/QSettings>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtWidgets/QWidget>

namespace {

const char* outcomeWord(MNotificationsTask::Outcome outcome)
{
    switch (outcome) {
    case MNotificationsTask::CannotConnect:
        return "CannotConnect";
    case MNotificationsTask::XmlInvalid:
        return "XmlInvalid";
    case MNotificationsTask::NothingToShow:
        return "NothingToShow";
    case MNotificationsTask::ImageUnavailable:
        return "ImageUnavailable";
    case MNotificationsTask::Success:
        return "Success";
    default:
        return "";
    }
}

// Read into lastShownId before selecting and written after a picture loads, both through the
// application's default QSettings store.
const QString kLastShownKey = QStringLiteral("Notifications/LastNotificationReceived");

double pictureRatio()
{
    // The main window's screen counts first, because screens may differ in ratio; the primary
    // screen and then 1.0 stand in when there is no window or screen.
    if (QWidget* window = theGlobalObject.mainWindow)
        if (QScreen* screen = window->screen())
            return screen->devicePixelRatio();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return screen->devicePixelRatio();
    return 1.0;
}

QString replyErrorText(QNetworkReply* reply) { return replyFailureText(reply); }

} // namespace

MNotificationsTask::MNotificationsTask(QObject* parent)
    : QObject(parent)
{
}

MNotificationsTask::~MNotificationsTask() = default;

QUrl MNotificationsTask::feedUrl() { return MakerRequests::webSiteUrl(QStringLiteral("/notifications/notifications.xml")); }

void MNotificationsTask::begin()
{
    theGlobalObject.log.log(MLogFile::Information, "Beginning notifications task");
    QNetworkReply* reply = MakerRequests::get(feedUrl(), QStringLiteral("Notification check"), this, kMaxFeedBytes);
    // Without a reply the task ends inside this call, so finished() can be emitted before begin()
    // returns. Connect to the signal before calling begin().
    if (!reply) {
        theGlobalObject.preferences.setNextNotificationCheck(QDate::currentDate().addDays(2));
        end(CannotConnect);
        return;
    }
    // Passing this as context drops the connection if the task is destroyed first, so the lambda
    // can't run on a dead object.
    connect(reply, &QNetworkReply::finished, this, [this, reply] { feedReplyFinished(reply); });
}

void MNotificationsTask::feedReplyFinished(QNetworkReply* reply)
{
    // Deferred, because this runs within the reply's own signal and the body is still read below.
    reply->deleteLater();
    MPreferences& prefs = theGlobalObject.preferences;
    MLogFile& log = theGlobalObject.log;
    const QDate today = QDate::currentDate();
    if (!replySucceeded(reply)) {
        log.log(MLogFile::Information, "Error getting notification file: %s", replyErrorText(reply).toUtf8().constData());
        prefs.setNextNotificationCheck(today.addDays(2));
        end(CannotConnect);
        return;
    }
    QList<MNotification> entries;
    QString error;
    QStringList skipped;
    const std::optional<QByteArray> body = readReplyBody(reply, kMaxFeedBytes);
    if (!body)
        error = QStringLiteral("The file is larger than %1 bytes").arg(kMaxFeedBytes);
    // The test of body comes first, so an oversized feed is reported with the error set above and
    // the empty optional is not dereferenced.
    if (!body || !parseNotificationsFeed(*body, entries, &error, &skipped)) {
        log.log(MLogFile::Warning, "Notification file is invalid: %s", error.toUtf8().constData());
        prefs.setNextNotificationCheck(today.addDays(2));
        end(XmlInvalid);
        return;
    }
    for (const QString& line : skipped)
        log.log(MLogFile::Warning, "Notification skipped: %s", line.toUtf8().constData());

    // The platform keeps its default of 1; the other fields are filled here.
    MNotificationEnvironment environment;
    environment.edition = theGlobalObject.productInfo.edition;
    environment.audience = kAudience;
    environment.version = theGlobalObject.productInfo.version;
    environment.today = today;
    environment.lastShownId = QSettings().value(kLastShownKey, 0).toInt();
    int eligible = 0;
    QStringList reasons;
    const int selected = selectNotification(entries, environment, eligible, &reasons);
    for (const QString& reason : reasons)
        log.log(MLogFile::Debug, "%s", reason.toUtf8().constData());
    // With two or more eligible entries another is still waiting, so the next check is tomorrow;
    // with none or one it is in two days. A failed picture request does not alter this date.
    prefs.setNextNotificationCheck(today.addDays(eligible < 2 ? 2 : 1));
    log.log(MLogFile::Information, "%s notifications in file, %s eligible", QByteArray::number(entries.size()).constData(),
        QByteArray::number(eligible).constData());
    if (selected < 0) {
        end(NothingToShow);
        return;
    }
    m_notification = entries[selected];
    const QUrl pictureUrl = m_notification.imageUrlForRatio(pictureRatio());
    // Settled now and carried by the lambda, since the picture's bytes alone do not tell which of
    // the two URLs they came from.
    const bool twice = !m_notification.image2xUrl.isEmpty() && m_notification.image2xUrl == pictureUrl;
    QNetworkReply* imageReply = MakerRequests::get(pictureUrl, QStringLiteral("Notification getting image"), this, kMaxImageBytes);
    if (!imageReply) {
        end(ImageUnavailable);
        return;
    }
    connect(imageReply, &QNetworkReply::finished, this, [this, imageReply, twice] { imageReplyFinished(imageReply, twice); });
}

void MNotificationsTask::imageReplyFinished(QNetworkReply* reply, bool twice)
{
    reply->deleteLater();
    QPixmap picture;
    const std::optional<QByteArray> body = replySucceeded(reply) ? readReplyBody(reply, kMaxImageBytes) : std::nullopt;
    if (body && picture.loadFromData(*body)) {
        // A 600 by 400 pixel picture then takes up 300 by 200 device-independent pixels.
        if (twice)
            picture.setDevicePixelRatio(2.0);
        m_picture = picture;
        // Saved only for a decoded picture, so after a failed download the same entry can still be
        // selected at a later check.
        QSettings().setValue(kLastShownKey, m_notification.id);
        end(Success);
        return;
    }
    theGlobalObject.log.log(
        MLogFile::Warning, "Error getting notification image: %s", replyErrorText(reply).toUtf8().constData());
    end(ImageUnavailable);
}

void MNotificationsTask::end(Outcome outcome)
{
    // Set before finished() is emitted, so that connected slots read the final outcome.
    m_outcome = outcome;
    theGlobalObject.log.log(MLogFile::Information, "Notifications task finished: %s", outcomeWord(outcome));
    emit finished();
}
