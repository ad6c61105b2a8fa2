#include "core/util/MProductInfo.h"

#include "core/util/MGlobalObject.h"
#include "core/util/ServiceUrl.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QJsonObject>
#include <QtCore/QSettings>
#include <QtCore/QSysInfo>

#ifndef ZV_PROGRAM_VERSION
#error "ZV_PROGRAM_VERSION comes from the project version in CMake"
#endif

namespace {

// The first extension is the one offered for saving, and a null second one means there is no
// other. Null fileCode and pageCode mark a row without update names.
struct EditionRow
{
    const char* fullName;
    const char* shortName;
    const char* key;
    const char* extensions[2];
    const char* fileCode;
    const char* pageCode;
    const char* code;
};

// Index 1 to 7; the last row stands for every other index.
constexpr EditionRow kEditions[] = {
    { "Quintara Grade 6 Math", "Grade 6 Math", "zv-qg6", { "zv-qg6", nullptr }, "QG6", "qg6", "G6" },
    { "Quintara Pre-Algebra", "Pre-Algebra", "zv-qpa", { "zv-qpa", "qpa" }, "QPA", "qpa", "PA" },
    { "Quintara Algebra 1", "Algebra 1", "zv-qa1", { "zv-qa1", "qa1" }, "QA1", "qa1", "A1" },
    { "Quintara Geometry", "Geometry", "zv-qg", { "zv-qg", "qg" }, "QGE", "qge", "GE" },
    { "Quintara Algebra 2", "Algebra 2", "zv-qa2", { "zv-qa2", "qa2" }, "QA2", "qa2", "A2" },
    { "Quintara Precalculus", "Precalculus", "zv-qpc", { "zv-qpc", nullptr }, "QPC", "qpc", "PC" },
    { "Quintara Calculus", "Calculus", "zv-qc", { "zv-qc", nullptr }, "QCA", "qca", "CA" },
    { "Unknown product", "Unknown product", "zv-err", { nullptr, nullptr }, nullptr, nullptr, "" },
};
constexpr int kEditionCount = 7;

// Configuration of the installation.
constexpr const char* kVariantLetter = "R";
constexpr const char* kVariantWord = "retail";
constexpr const char* kAgentProgram = "Zavo Worksheets";
constexpr const char* kAgentPlatform = "Linux";
constexpr const char* kPlatformName = "Win32";

const EditionRow& editionRow(int index)
{
    return (index >= 1 && index <= kEditionCount) ? kEditions[index - 1] : kEditions[kEditionCount];
}

QString translatedEditionName(int index)
{
    return QCoreApplication::translate("ProgramInfo", editionRow(index).fullName);
}

QStringList editionExtensions(int index)
{
    QStringList list;
    for (const char* extension : editionRow(index).extensions)
        if (extension)
            list << QString::fromLatin1(extension);
    return list;
}

} // namespace

// The order matters: setEdition needs the edition number and, for the update page, the web host,
// and the application name needs the full name that setEdition fills in.
void MProductInfo::setUp()
{
    setBuildEdition();
    shortName = QCoreApplication::translate("ProgramInfo", "Grade6", "Abbreviation for Quintara Grade 6 Math");
    organisationName = QStringLiteral("Zavo Software");
    organisationDomain = QStringLiteral("zavo-software.example");
    bannerWord = "Worksheets";

    // Set before readServiceAddresses, whose QSettings object locates its store by these names.
    QCoreApplication::setOrganizationName(organisationName);
    QCoreApplication::setOrganizationDomain(organisationDomain);
    readServiceAddresses();
    setEdition(edition);
    // Uses the untranslated name, so the settings location does not change with the interface
    // language. Altering that name in the table would move the store.
    QCoreApplication::setApplicationName(fullName.ToQString());
}

void MProductInfo::readServiceAddresses()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Services"));
    // The built-in address stands in for a missing key only; a key stored as blank gives an empty
    // address.
    auto read = [&settings](const char* key, const char* builtIn) {
        return settings.value(QLatin1String(key), QLatin1String(builtIn)).toString().trimmed();
    };
    webSiteHost = read("WebSiteHost", "www.zavo-software.example");
    downloadHost = read("DownloadHost", "downloads.zavo-software.example");
    helpSiteAddress = read("HelpSiteAddress", "https://help.zavo-software.example/");
    classroomSiteAddress = read("ClassroomSiteAddress", "https://classroom.zavo-software.example/");
    classroomApiHost = read("ClassroomApiHost", "api.classroom.zavo-software.example");
    classroomWebHost = read("ClassroomWebHost", "classroom.zavo-software.example");
    classroomFacultyHost = read("ClassroomFacultyHost", "faculty.classroom.zavo-software.example");
}

void MProductInfo::setBuildEdition()
{
    edition = 1;
    version = MVersion();
    version.parse(ZV_PROGRAM_VERSION);
}

// Can be called again for another edition, since the lists are cleared before they are refilled.
// The index is kept as given, even when it is unknown.
void MProductInfo::setEdition(int index)
{
    edition = index;
    const EditionRow& row = editionRow(index);
    fullName = row.fullName;
    translatedFullName = QCoreApplication::translate("ProgramInfo", row.fullName);
    editionShortName = row.shortName;
    translatedEditionShortName = QCoreApplication::translate("ProgramInfo", row.shortName);
    editionKey = QString::fromLatin1(row.key);
    if (row.fileCode) {
        // Edition 1 gives "/updates/QG6-R.txt" here and the path "/update/qg6retailupdates.html"
        // below.
        updateFile = QStringLiteral("/updates/%1-%2.txt").arg(QLatin1String(row.fileCode), QLatin1String(kVariantLetter));
        updatePage = serviceUrl(QStringLiteral("https"), webSiteHost,
            QStringLiteral("/update/%1%2updates.html").arg(QLatin1String(row.pageCode), QLatin1String(kVariantWord)))
                         .toString();
    } else {
        updateFile.clear();
    }

    // One element more than there are editions, so that the edition number is the index; element 0
    // stays unused.
    QString shortEntry[kEditionCount + 1];
    QString longEntry[kEditionCount + 1];
    for (int i = 1; i <= kEditionCount; ++i) {
        QStringList patterns;
        for (const QString& extension : editionExtensions(i))
            patterns << QStringLiteral("*.") + extension;
        const QString name = translatedEditionName(i);
        // The short entry shows the first extension, the long one all of them: for edition 2,
        // untranslated, "Quintara Pre-Algebra (*.zv-qpa)" and "Quintara Pre-Algebra (*.zv-qpa
        // *.qpa)".
        shortEntry[i] = name + QStringLiteral(" (") + patterns.value(0) + QLatin1Char(')');
        longEntry[i] = name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    const bool known = index >= 1 && index <= kEditionCount;
    saveFilter = known ? shortEntry[index] : QString();
    openFilter = known ? longEntry[index] : QString();
    // The current edition stands first with its long entry, and the others follow in table order
    // with their short ones.
    for (int i = 1; i <= kEditionCount; ++i) {
        if (i == index)
            continue;
        // With an unknown index the filter is still empty here, and a leading ";;" would add a
        // blank entry.
        if (!openFilter.isEmpty())
            openFilter += QStringLiteral(";;");
        openFilter += shortEntry[i];
    }
    // Taken before the two closing entries are appended; otherwise "*.*" would count as a known
    // extension. The other editions contribute just their first extension.
    const QStringList patterns = extractPatterns(openFilter);
    knownExtensions.clear();
    for (const QString& pattern : patterns)
        knownExtensions << pattern.mid(2);
    const QString allOurs = QCoreApplication::translate("ProgramInfo", "All Zavo Software files");
    openFilter += QStringLiteral(";;") + allOurs + QStringLiteral(" (") + patterns.join(QLatin1Char(' '))
        + QStringLiteral(")");
    openFilter += QStringLiteral(";;") + QCoreApplication::translate("ProgramInfo", "All files") + QStringLiteral(" (*.*)");

    fileTypes.clear();
    if (known)
        fileTypes.append({ translatedEditionName(index), editionExtensions(index) });
    // Unlike the open filter, these entries carry both extensions of the other editions.
    for (int i = 1; i <= kEditionCount; ++i)
        if (i != index)
            fileTypes.append({ translatedEditionName(i), editionExtensions(i) });
    fileTypes.append({ allOurs, knownExtensions });
}

CString MProductInfo::editionCode() const
{
    CString code = editionRow(edition).code;
    return code + CString(kVariantLetter);
}

QJsonObject MProductInfo::toJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("OS"), theGlobalObject.osName);
    // Cuts off the variant letter: "G6R" becomes "G6".
    object.insert(QStringLiteral("Product"), editionCode().ToQString().left(2));
    object.insert(QStringLiteral("ProductVer"), version.toNumber());
    return object;
}

QString MProductInfo::userAgent(const QString& purpose) const
{
    // All arguments go into one arg call, so a "%2" inside the purpose is not replaced in a later
    // pass.
    return QStringLiteral("%1 for %2 (%3 v%4 %5)")
        .arg(purpose, fullName.ToQString(), QLatin1String(kAgentProgram), version.print(2).ToQString(),
             QLatin1String(kAgentPlatform));
}

QString MProductInfo::architectureName(const QString& qtArchitecture)
{
    if (qtArchitecture.compare(QLatin1String("arm64"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("ARM64");
    if (qtArchitecture.compare(QLatin1String("x86_64"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("x64");
    return {};
}

// Names what the program was compiled for, while cpuArchitecture names the machine it runs on; the
// two can differ under emulation.
QString MProductInfo::buildArchitecture()
{
    return architectureName(QSysInfo::buildCpuArchitecture());
}

QString MProductInfo::cpuArchitecture()
{
    return architectureName(QSysInfo::currentCpuArchitecture());
}

QString MProductInfo::platformName()
{
    return QString::fromLatin1(kPlatformName);
}

// Scans from left to right and keeps order and duplicates: "A (*.zv-qa1 *.qa1)" gives "*.zv-qa1"
// and "*.qa1".
QStringList MProductInfo::extractPatterns(const QString& filter)
{
    QStringList result;
    qsizetype at = filter.indexOf(QLatin1String("*."));
    while (at >= 0) {
        qsizetype end = at + 2;
        while (end < filter.size() && filter[end] != QLatin1Char(' ') && filter[end] != QLatin1Char('(')
               && filter[end] != QLatin1Char(')'))
            ++end;
        // A "*." directly followed by a blank, a parenthesis or the end of the text has no
        // extension and is skipped.
        if (end > at + 2)
            result << filter.mid(at, end - at);
        // The search resumes at least two characters further on, so the loop ends even on an empty
        // pattern.
        at = filter.indexOf(QLatin1String("*."), end > at + 2 ? end : at + 2);
    }
    return result;
}
