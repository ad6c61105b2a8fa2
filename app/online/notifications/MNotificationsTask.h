#pragma once

// moc cannot read <compare>, which the version record needs.
#ifndef Q_MOC_RUN
#include "app/online/notifications/MNotification.h"
#endif
#include <QtCore/QObject>
#include <QtGui/QPixmap>

class QNetworkReply;

// One notifications check at start-up: fetches the maker's feed, selects at most one entry,
// fetches its picture, remembers the entry and sets the date of the next check. finished()
// is emitted exactly once.
class MNotificationsTask : public QObject
{
    Q_OBJECT
public:
    enum Outcome : qint32
    {
        NotFinished = 0,
        CannotConnect = 1,
        XmlInvalid = 2,
        NothingToShow = 3,
        ImageUnavailable = 4,
        Success = 5
    };

    explicit MNotificationsTask(QObject* parent);
    ~MNotificationsTask() override;

    void begin();
    // The feed: the maker's web host, "/notifications/notifications.xml"; fetched over https
    // only.
    static QUrl feedUrl();
    // The program's audience value, tested against an entry's ForLicenseTypes.
    static constexpr int kAudience = 1;
    // A feed and a picture are small; more than this is not read.
    static constexpr qint64 kMaxFeedBytes = 1024 * 1024;
    static constexpr qint64 kMaxImageBytes = 8 * 1024 * 1024;

    Outcome outcome() const { return m_outcome; }
    const QPixmap& picture() const { return m_picture; }
    const MNotification& notification() const { return m_notification; }
    QUrl clickUrl() const { return m_notification.clickUrl; }

signals:
    void finished();

private:
    void feedReplyFinished(QNetworkReply* reply);
    void imageReplyFinished(QNetworkReply* reply, bool twice);
    void end(Outcome outcome);

    MNotification m_notification;
    QPixmap m_picture;
    Outcome m_outcome = NotFinished;
};
