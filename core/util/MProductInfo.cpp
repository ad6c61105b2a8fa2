#include "core/util/MProductInfo.h"

#include <QtCore/QCoreApplication>

#ifndef ZV_PROGRAM_VERSION
#error "ZV_PROGRAM_VERSION comes from the project version in CMake"
#endif

void MProductInfo::setUp()
{
    fullName = "Quintara Grade 6 Math";
    shortName = QCoreApplication::translate("ProgramInfo", "Grade6", "Abbreviation for Quintara Grade 6 Math");
    version = MVersion();
    version.parse(ZV_PROGRAM_VERSION);
    organisationName = QStringLiteral("Zavo Software");
    organisationDomain = QStringLiteral("zavo-software.example");
    webSiteHost = QStringLiteral("www.zavo-software.example");
    helpSiteAddress = QStringLiteral("https://help.zavo-software.example/");
    bannerWord = "Worksheets";

    QCoreApplication::setOrganizationName(organisationName);
    QCoreApplication::setOrganizationDomain(organisationDomain);
    QCoreApplication::setApplicationName(fullName.ToQString());
}
