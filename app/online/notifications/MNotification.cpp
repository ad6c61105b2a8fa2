/*
 * Turns the bytes of an XML feed into MNotification entries and picks one of them to show.
 * parseNotificationsFeed walks the root's children and hands each Notification element to
 * MNotification::parse, which judges an entry by itself: field syntax and required fields.
 * selectNotification then tests the accepted entries against an environment through isEligible,
 * which also recomputes the check codes of the URLs. A malformed entry costs just that entry,
 * while malformed XML costs the whole feed. The parsing functions share one forward-moving
 * QXmlStreamReader, so each must leave it on the end tag of the element it was given.
 */
#include "app/online/notifications/MNotification.h"

#include "core/model/CString.h"
#include <QtCore/QByteArray>
#include <QtCore/QCryptographicHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QXmlStreamReader>

namespace {

// Reads the element's own text, skipping child elements, trimmed.
QString elementText(QXmlStreamReader& reader)
{
    // Text is collected at depth 0 alone: an element holding x, a child holding y, then z yields
    // xz. An XML error makes atEnd() true and ends the loop; parseNotificationsFeed finds that
    // error later.
    QString text;
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
        } else if (token == QXmlStreamReader::EndElement) {
            // The field's own end tag. Stopping on it lets the caller's readNextStartElement()
            // move to the next sibling.
            if (depth == 0)
                break;
            --depth;
        } else if (depth == 0 && (token == QXmlStreamReader::Characters)) {
            text += reader.text();
        }
    }
    return text.trimmed();
}

QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

bool readFeedDate(const QString& text, QDate& date)
{
    // Three spellings are tried in turn: Qt's text form, month-day-year (3-7-2024 is 7 March) and
    // ISO (2024-03-07). The caller's date is written on success alone, so a failed read leaves its
    // old value.
    QDate read = QDate::fromString(text, Qt::TextDate);
    if (!read.isValid())
        read = QDate::fromString(text, QStringLiteral("M-d-yyyy"));
    if (!read.isValid())
        read = QDate::fromString(text, Qt::ISODate);
    if (!read.isValid())
        return false;
    date = read;
    return true;
}

bool readFeedVersion(const QString& text, MVersion& version)
{
    // One to four groups of digits: 10 and 10.2.1 pass, 10. and 1.2.3.4.5 do not. Matched text is
    // plain ASCII, so the Latin-1 conversion below loses nothing.
    static const QRegularExpression pattern(QStringLiteral("^\\d+(\\.\\d+){0,3}$"));
    if (!pattern.match(text).hasMatch())
        return false;
    MVersion read;
    if (!read.parse(text.toLatin1().constData()))
        return false;
    version = read;
    return true;
}

// The audiences a feed may name besides "all".
int audienceCode(const QString& text)
{
    const QString word = text.trimmed().toLower();
    if (word == QLatin1String("all"))
        return 0;
    if (word == QLatin1String("school"))
        return 1;
    if (word == QLatin1String("home"))
        return 2;
    // Distinct from 0, so an unknown word fails the field instead of opening the entry to every
    // audience.
    return -1;
}

QString audienceName(int code)
{
    return code == 1 ? QStringLiteral("school") : code == 2 ? QStringLiteral("home") : QStringLiteral("all");
}

QString platformName(int code)
{
    switch (code) {
    case 0:
        return QStringLiteral("All");
    case 1:
        return QStringLiteral("Win");
    case 2:
        return QStringLiteral("Mac");
    default:
        return QStringLiteral("Unknown");
    }
}

// Stores a field; an empty value keeps the default. False with the field's message.
bool readNotificationField(MNotification& entry, const QString& name, const QString& value, QString& error)
{
    if (value.isEmpty())
        return true;
    bool ok = true;
    // A name that matches no branch reaches the final return true, so unknown elements are
    // ignored. Element names match case-sensitively, while the words of ForLicenseTypes and
    // Platform are lower-cased first.
    if (name == QLatin1String("ID")) {
        const int id = value.toInt(&ok, 10);
        if (!ok || id < 1) {
            error = QStringLiteral("ID must be a positive integer, not ") + quoted(value);
            return false;
        }
        entry.id = id;
    } else if (name == QLatin1String("ImageURL")) {
        // Stored unjudged: parse() tests the image URL once all fields are read, and the check
        // codes are compared in isEligible().
        entry.imageUrl = QUrl(value, QUrl::TolerantMode);
    } else if (name == QLatin1String("hURL")) {
        entry.imageUrlCode = value;
    } else if (name == QLatin1String("Image2xResURL")) {
        entry.image2xUrl = QUrl(value, QUrl::TolerantMode);
    } else if (name == QLatin1String("hImage2xResURL")) {
        entry.image2xUrlCode = value;
    } else if (name == QLatin1String("ClickURL")) {
        entry.clickUrl = QUrl(value, QUrl::TolerantMode);
    } else if (name == QLatin1String("hClickURL")) {
        entry.clickUrlCode = value;
    } else if (name == QLatin1String("StartDate")) {
        if (!readFeedDate(value, entry.startDate)) {
            error = QStringLiteral("StartDate is not a recognized date: ") + quoted(value);
            return false;
        }
    } else if (name == QLatin1String("EndDate")) {
        if (!readFeedDate(value, entry.endDate)) {
            error = QStringLiteral("EndDate is not a recognized date: ") + quoted(value);
            return false;
        }
    } else if (name == QLatin1String("ForProducts")) {
        // A sum of editionBit() values. 0 is accepted here, yet such an entry matches no edition
        // and can't become eligible.
        const int mask = value.toInt(&ok, 10);
        if (!ok) {
            error = QStringLiteral("ForProducts must be an integer, not ") + quoted(value);
            return false;
        }
        entry.productMask = mask;
    } else if (name == QLatin1String("ForLicenseTypes")) {
        const int code = audienceCode(value);
        if (code < 0) {
            error = QStringLiteral("ForLicenseTypes is not recognized: ") + quoted(value);
            return false;
        }
        entry.audience = code;
    } else if (name == QLatin1String("MinVersion")) {
        if (!readFeedVersion(value, entry.minVersion)) {
            error = QStringLiteral("MinVersion is not a version number: ") + quoted(value);
            return false;
        }
    } else if (name == QLatin1String("MaxVersion")) {
        if (!readFeedVersion(value, entry.maxVersion)) {
            error = QStringLiteral("MaxVersion is not a version number: ") + quoted(value);
            return false;
        }
    } else if (name == QLatin1String("Platform")) {
        const QString word = value.toLower();
        if (word == QLatin1String("all"))
            entry.platform = 0;
        else if (word == QLatin1String("win"))
            entry.platform = 1;
        else if (word == QLatin1String("mac"))
            entry.platform = 2;
        else {
            error = QStringLiteral("Platform is not recognized: ") + quoted(value);
            return false;
        }
    }
    return true;
}

} // namespace

int MNotification::editionBit(int edition)
{
    // Indexed by edition; the bits are not in index order. ForProducts = 65 (0x41) means editions
    // 1 and 3. Any other index gives 0, which fails the mask test in isEligible(), whereas the
    // default mask 2047 covers all seven bits.
    static const int bits[] = { 0, 0x40, 0x02, 0x01, 0x08, 0x04, 0x20, 0x10 };
    return edition >= 1 && edition <= 7 ? bits[edition] : 0;
}

bool MNotification::parse(QXmlStreamReader& reader, QString* error)
{
    // Fields absent from the feed must hold their defaults, even if this object was parsed into
    // before.
    reset();
    QString first;
    while (reader.readNextStartElement()) {
        const QString name = reader.name().toString();
        const QString value = elementText(reader);
        QString message;
        // Reading goes on after a bad field so that the reader still arrives at the entry's end
        // tag; the first message is the one kept.
        if (!readNotificationField(*this, name, value, message) && first.isEmpty())
            first = message;
    }
    if (first.isEmpty()) {
        // Required fields are tested only if no field failed, so a malformed ID reports its own
        // message rather than a missing one. The other fields have defaults or may stay empty.
        if (id < 1)
            first = QStringLiteral("ID is missing");
        else if (!isAbsoluteHttpUrl(imageUrl))
            first = QStringLiteral("ImageURL is missing or is not an absolute http(s) URL");
        else if (imageUrlCode.isEmpty())
            first = QStringLiteral("hURL is missing");
    }
    if (error)
        *error = first;
    return first.isEmpty();
}

bool MNotification::isEligible(const MNotificationEnvironment& environment, QString* reason) const
{
    auto fail = [reason](const QString& text) {
        if (reason)
            *reason = text;
        return false;
    };
    // IDs must rise over time: an entry whose ID is at or below the last one shown is refused for
    // good. With nothing shown yet the limit is 0, which each parsed ID exceeds.
    if (id <= environment.lastShownId)
        return fail(QStringLiteral("ID %1 is not above the last shown ID %2").arg(id).arg(environment.lastShownId));
    if (!isAbsoluteHttpUrl(imageUrl))
        return fail(QStringLiteral("Image URL is not an absolute http(s) URL"));
    // Both end dates belong to the window, so an entry with equal dates runs for one day. The
    // version range below includes its bounds too.
    if (environment.today < startDate || environment.today > endDate)
        return fail(QStringLiteral("Today is outside %1 to %2")
                        .arg(startDate.toString(Qt::ISODate), endDate.toString(Qt::ISODate)));
    if (audience != 0 && audience != environment.audience)
        return fail(QStringLiteral("For the %1 audience only").arg(audienceName(audience)));
    if ((productMask & editionBit(environment.edition)) == 0)
        return fail(QStringLiteral("Not for this product (ForProducts = %1)").arg(productMask));
    if (environment.version < minVersion || environment.version > maxVersion)
        return fail(QStringLiteral("For versions %1 to %2 only")
                        .arg(minVersion.print(2).ToQString(), maxVersion.print(2).ToQString()));
    if (platform != 0 && platform != environment.platform)
        return fail(QStringLiteral("For %1 only").arg(platformName(platform)));
    // The code is recomputed from the parsed URL and must match exactly, dashes and letter case
    // included. Hashing comes last, so entries refused by the tests above cost none.
    const QString imageCode = checkCodeOfUrl(imageUrl);
    if (imageUrlCode != imageCode)
        return fail(QStringLiteral("Wrong hash for image URL.  Should be ") + imageCode);
    // Optional URLs need a code only when present; a code without its URL is ignored.
    if (!image2xUrl.isEmpty()) {
        const QString code = checkCodeOfUrl(image2xUrl);
        if (image2xUrlCode != code)
            return fail(QStringLiteral("Wrong hash for 2x res image URL.  Should be ") + code);
    }
    if (!clickUrl.isEmpty()) {
        const QString code = checkCodeOfUrl(clickUrl);
        if (clickUrlCode != code)
            return fail(QStringLiteral("Wrong hash for click URL.  Should be ") + code);
    }
    return true;
}

QUrl MNotification::imageUrlForRatio(double devicePixelRatio) const
{
    // A ratio of 1.5 still gets the ordinary picture, as does any ratio when the entry has no 2x
    // picture.
    return !image2xUrl.isEmpty() && devicePixelRatio >= 2.0 ? image2xUrl : imageUrl;
}

bool isAbsoluteHttpUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

// The display text may differ from the spelling in the feed, for example in percent escapes, so a
// code made from the raw spelling may not match.
QString checkCodeOfUrl(const QUrl& url) { return checkCodeOfString(url.toDisplayString()); }

QString checkCodeOfString(const QString& text) { return checkCodeOfBytes(text.toUtf8()); }

QString checkCodeOfBytes(const QByteArray& bytes)
{
    // 32 letters and digits that cannot be mistaken for one another; each code character
    // takes five bits of one digest byte.
    static const char alphabet[] = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
    // The first 16 of the 32 digest bytes are used. A byte 0xE3 gives 0xE3 & 0x1F = 3, hence the
    // character 5.
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    QString code = QStringLiteral("ZC");
    for (int i = 0; i < 16; ++i) {
        // Dashes go before characters 4, 8 and 12; none follows the ZC prefix.
        if (i > 0 && i % 4 == 0)
            code += QLatin1Char('-');
        code += QLatin1Char(alphabet[static_cast<unsigned char>(digest[i]) & 0x1F]);
    }
    return code;
}

bool parseNotificationsFeed(
    const QByteArray& bytes, QList<MNotification>& entries, QString* error, QStringList* skipped)
{
    // Lists passed in are emptied first, so results of an earlier feed can't mix with this one.
    entries.clear();
    if (skipped)
        skipped->clear();
    QXmlStreamReader reader(bytes);
    QString problem;
    if (!reader.readNextStartElement()) {
        problem = reader.hasError() ? reader.errorString() : QStringLiteral("No root element");
    } else if (reader.name() != QLatin1String("CurrentNotifications")) {
        problem = QStringLiteral("Root element is <%1>, not <CurrentNotifications>").arg(reader.name().toString());
    } else {
        while (reader.readNextStartElement()) {
            if (reader.name() != QLatin1String("Notification")) {
                // Moves past the whole unknown element; otherwise the loop would descend into its
                // children.
                reader.skipCurrentElement();
                continue;
            }
            MNotification entry;
            QString entryError;
            // The entry's ID is 0 in the skipped line when the ID itself was missing or malformed.
            if (entry.parse(reader, &entryError))
                entries.append(entry);
            else if (skipped)
                skipped->append(QStringLiteral("Notification %1: %2").arg(entry.id).arg(entryError));
        }
        // The loop also ends on an XML error, and an entry cut off by it may already have been
        // accepted. Hence the test here and the clearing below, which drops the entries read
        // before the error.
        if (reader.hasError())
            problem = QStringLiteral("Line %1: %2").arg(reader.lineNumber()).arg(reader.errorString());
    }
    if (problem.isEmpty())
        return true;
    entries.clear();
    if (error)
        *error = problem;
    return false;
}

int selectNotification(const QList<MNotification>& entries, const MNotificationEnvironment& environment,
    int& eligibleCount, QStringList* reasons)
{
    // Taking the lowest ID shows pending entries in ID order: with 5 and 7 eligible, 5 goes first,
    // and once it is recorded as shown, 7 is next. The strict comparison keeps the earlier of two
    // equal IDs.
    int selected = -1;
    eligibleCount = 0;
    for (int i = 0; i < entries.size(); ++i) {
        QString reason;
        if (!entries[i].isEligible(environment, &reason)) {
            if (reasons)
                reasons->append(QStringLiteral("Notification %1 not eligible: %2").arg(entries[i].id).arg(reason));
            continue;
        }
        ++eligibleCount;
        if (selected < 0 || entries[i].id < entries[selected].id)
            selected = i;
    }
    return selected;
}
