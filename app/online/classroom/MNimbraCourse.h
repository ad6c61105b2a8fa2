#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>

class QJsonObject;

// A course of the online classroom service, as the service describes it.
class MNimbraCourse
{
public:
    enum Status : qint32
    {
        Active = 0,
        Future = 1,
        Archived = 2,
        Expired = 3,
        Deleted = 4,
        Unknown = 5,
    };

    MNimbraCourse() = default;
    // Members of another JSON type read as empty texts or the epoch; an unknown status text
    // reads as Unknown.
    explicit MNimbraCourse(const QJsonObject& json);

    QString courseId;
    QString title;
    QDateTime expirationDate; // local time; invalid when the service gave none
    QDateTime startDate;
    QByteArray teacherId;
    qint32 courseStatus = Unknown;
};

// The fixed English word shown for a status ("Active" … "Unknown").
QString courseStatusText(qint32 status);
