#include "app/online/classroom/MNimbraCourse.h"

#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <cctype>
#include <cmath>

namespace {

// Milliseconds since the epoch, fraction cut toward zero. A number beyond what a date can
// hold reads as the epoch, as any member of the wrong type does.
QDateTime courseDateFromJson(const QJsonValue& value)
{
    const double ms = value.isDouble() ? std::trunc(value.toDouble()) : 0.0;
    constexpr double kLimit = 8.64e15; // the ECMAScript date range, far inside qint64
    return QDateTime::fromMSecsSinceEpoch(std::fabs(ms) <= kLimit ? static_cast<qint64>(ms) : 0);
}

// Hexadecimal digits to bytes; other characters are skipped.
QByteArray hexDigitsToBytes(const QString& text)
{
    QByteArray digits;
    for (const QChar c : text)
        if (c.unicode() < 128 && std::isxdigit(c.unicode()))
            digits.append(static_cast<char>(c.unicode()));
    return QByteArray::fromHex(digits);
}

qint32 courseStatusFromText(const QString& text)
{
    struct Name
    {
        const char* service;
        qint32 status;
    };
    // The order of comparison is the service's own.
    static const Name names[] = { { "DELETED", MNimbraCourse::Deleted }, { "EXPIRED", MNimbraCourse::Expired },
        { "ACTIVE", MNimbraCourse::Active }, { "FUTURE", MNimbraCourse::Future },
        { "ARCHIVED", MNimbraCourse::Archived } };
    for (const Name& name : names)
        if (text.compare(QLatin1String(name.service), Qt::CaseInsensitive) == 0)
            return name.status;
    return MNimbraCourse::Unknown;
}

} // namespace

MNimbraCourse::MNimbraCourse(const QJsonObject& json)
{
    if (json.contains(QLatin1String("courseId")))
        courseId = json.value(QLatin1String("courseId")).toString();
    if (json.contains(QLatin1String("title")))
        title = json.value(QLatin1String("title")).toString();
    if (json.contains(QLatin1String("teacherId")))
        teacherId = hexDigitsToBytes(json.value(QLatin1String("teacherId")).toString());
    if (json.contains(QLatin1String("expirationDate")))
        expirationDate = courseDateFromJson(json.value(QLatin1String("expirationDate")));
    if (json.contains(QLatin1String("startDate")))
        startDate = courseDateFromJson(json.value(QLatin1String("startDate")));
    courseStatus = courseStatusFromText(json.value(QLatin1String("courseStatus")).toString());
}

QString courseStatusText(qint32 status)
{
    switch (status) {
    case MNimbraCourse::Active:
        return QStringLiteral("Active");
    case MNimbraCourse::Future:
        return QStringLiteral("Future");
    case MNimbraCourse::Archived:
        return QStringLiteral("Archived");
    case MNimbraCourse::Expired:
        return QStringLiteral("Expired");
    case MNimbraCourse::Deleted:
        return QStringLiteral("Deleted");
    default:
        return QStringLiteral("Unknown");
    }
}
