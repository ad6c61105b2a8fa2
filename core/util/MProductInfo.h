#pragma once

#include "core/model/CString.h"
#include "core/util/MVersion.h"
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QJsonObject;

// A kind of file the file dialogs offer: its display name and extensions without "*.".
struct MFileType
{
    QString name;
    QStringList extensions;
};

// The record of this build: the edition and everything that differs between editions
// (names, file extensions, file-dialog filters, update names), the program version and the
// addresses of the maker's sites. The edition table in MProductInfo.cpp is the only place
// that knows the seven editions; the addresses are configuration values kept there too.
class MProductInfo
{
public:
    // Fills the record for this build's edition and names the application, which keys
    // the settings store from then on.
    void setUp();
    // The edition index and version of this build: the only difference between editions.
    void setBuildEdition();
    // Names, key, update names, filters and file types of the edition (1 to 7).
    void setEdition(int index);
    // The addresses of the maker's services, from the settings group "Services"
    // ("WebSiteHost", "DownloadHost", "HelpSiteAddress", "ClassroomSiteAddress",
    // "ClassroomApiHost", "ClassroomWebHost", "ClassroomFacultyHost"), each defaulting to the
    // built-in address. The update page follows the web host at setEdition.
    void readServiceAddresses();

    // The table's two letters and the installation's variant letter ("G6" + variant).
    CString editionCode() const;
    // What the maker's services are told about the program: "OS", "Product", "ProductVer".
    QJsonObject toJson() const;
    QString userAgent(const QString& purpose) const;
    // "ARM64" for arm64, "x64" for x86_64 (either case), otherwise empty.
    static QString architectureName(const QString& qtArchitecture);
    static QString buildArchitecture();
    static QString cpuArchitecture();
    static QString platformName();
    // Every "*.xyz" of a filter text; a pattern ends at a blank, "(" or ")".
    static QStringList extractPatterns(const QString& filter);

    int edition = 0;             // 1 to 7; 0 before set-up
    CString fullName;            // "Quintara Grade 6 Math"
    QString translatedFullName;  // translated in the context "ProgramInfo"
    CString editionShortName;    // "Grade 6 Math"
    QString translatedEditionShortName;
    QString shortName;           // the heading's subtitle abbreviation, context "ProgramInfo"
    MVersion version;
    QString editionKey;          // the extension this edition writes ("zv-qg6")
    QString openFilter;          // Open and Merge
    QString saveFilter;          // Save As
    QStringList knownExtensions; // every extension of the open filter's edition entries
    QList<MFileType> fileTypes;
    QString updateFile;
    QString updatePage;
    QString organisationName;
    QString organisationDomain;
    QString webSiteHost;     // asked for the system proxy
    QString downloadHost;    // where the installers lie
    QString classroomApiHost; // the online classroom service's requests go there
    QString classroomWebHost;     // the service's web site, where teachers sign in once
    QString classroomFacultyHost; // the service's pages for teachers (sign-up)
    QString helpSiteAddress; // the help pages' fragments are appended to it
    QString classroomSiteAddress; // the online classroom service's web site, https
    CString bannerWord;      // the middle word of the log's start banner
};
