#pragma once

#include "core/util/MVersion.h"
#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

class QByteArray;
class QXmlStreamReader;

// What an entry of the notifications feed is tested against, made once per feed.
struct MNotificationEnvironment
{
    int edition = 0;        // the product record's edition index
    int audience = 0;       // the program's audience value
    MVersion version;       // the running program's
    int platform = 1;       // this program is platform 1
    QDate today;
    int lastShownId = 0;    // the ID of the last notification shown
};

// One entry of the maker's notifications feed: a picture with an optional link, a date
// window and the audience it is meant for. The feed comes from outside: every field is
// checked, and every URL must carry the check code the feed's tool wrote beside it.
struct MNotification
{
    qint32 id = 0;
    QUrl imageUrl;
    QString imageUrlCode;
    QUrl image2xUrl;
    QString image2xUrlCode;
    QUrl clickUrl;
    QString clickUrlCode;
    QDate startDate { 2000, 1, 1 };
    QDate endDate { 2050, 1, 1 };
    qint32 productMask = 2047;
    qint32 audience = 0;
    MVersion minVersion { 1, 0, 0, 0 };
    MVersion maxVersion { 10, 0, 0, 0 };
    qint32 platform = 0;

    void reset() { *this = MNotification(); }
    // Reads the entry whose start element the reader stands on; false with the first error.
    bool parse(QXmlStreamReader& reader, QString* error);
    // True when the entry may be shown; otherwise the reason of the first failed test.
    bool isEligible(const MNotificationEnvironment& environment, QString* reason) const;
    QUrl imageUrlForRatio(double devicePixelRatio) const;

    // The edition bit of ForProducts for an edition index (0 for an unknown one).
    static int editionBit(int edition);
};

// A valid URL whose scheme is http or https and whose host is not empty.
bool isAbsoluteHttpUrl(const QUrl& url);
// The check code of a URL: "ZC" and four groups of four characters joined by "-" (21 in
// all), from the SHA-256 of the URL's display text. The tool that writes the feed uses the same function.
QString checkCodeOfUrl(const QUrl& url);
QString checkCodeOfString(const QString& text);
QString checkCodeOfBytes(const QByteArray& bytes);

// Reads a feed. True for a valid feed: the accepted entries in document order, and one line
// per skipped entry. False with the reason and no entries otherwise.
bool parseNotificationsFeed(
    const QByteArray& bytes, QList<MNotification>& entries, QString* error, QStringList* skipped);

// The entry to show: the lowest eligible ID, the earlier of equal ones; -1 when none is
// eligible. eligibleCount receives how many are; reasons, one line per entry that is not.
int selectNotification(const QList<MNotification>& entries, const MNotificationEnvironment& environment,
    int& eligibleCount, QStringList* reasons);
