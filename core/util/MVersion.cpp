#include "core/util/MVersion.h"

#include "core/model/CString.h"
#include <QtCore/QString>
#include <QtCore/QStringList>

bool MVersion::parse(const char* text)
{
    const QStringList parts = QString::fromUtf8(text ? text : "").split(QLatin1Char('.'));
    if (parts.isEmpty() || parts.size() > 4)
        return false;
    int values[4] = { 0, 0, 0, 0 };
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        const uint value = parts[i].toUInt(&ok);
        // toUInt accepts a leading '+' and blanks; a version is digits only.
        if (!ok || parts[i].isEmpty() || !parts[i].front().isDigit() || !parts[i].back().isDigit()
            || value > 0x7FFFFFFFu)
            return false;
        values[i] = static_cast<int>(value);
    }
    major = values[0];
    minor = values[1];
    build = values[2];
    revision = values[3];
    return true;
}

CString MVersion::print(int parts) const
{
    CString text;
    const int needed = revision != 0 ? 4 : build != 0 ? 3 : minor != 0 ? 2 : 1;
    const int count = needed > parts ? needed : parts;
    if (count > 4) {
        text.Format("Error MVersion::print(%i) (%i, %i, %i, %i)", parts, major, minor, build, revision);
        return text;
    }
    parts = count;
    if (parts <= 1)
        text.Format("%i", major);
    else if (parts == 2)
        text.Format("%i.%02i", major, minor);
    else if (parts == 3)
        text.Format("%i.%02i.%02i", major, minor, build);
    else
        text.Format("%i.%02i.%02i.%02i", major, minor, build, revision);
    return text;
}
