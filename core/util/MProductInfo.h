#pragma once

#include "core/model/CString.h"
#include "core/util/MVersion.h"
#include <QtCore/QString>

// The record of this build: the edition's names, the program version and the addresses
// of the maker's sites. The addresses are configuration values kept here in one place.
class MProductInfo
{
public:
    // Fills the record for this build's edition and names the application, which keys
    // the settings store from then on.
    void setUp();

    CString fullName;        // "Quintara Grade 6 Math"
    QString shortName;       // translated in the context "ProgramInfo"
    MVersion version;
    QString organisationName;
    QString organisationDomain;
    QString webSiteHost;     // asked for the system proxy
    QString helpSiteAddress; // the help pages' fragments are appended to it
    CString bannerWord;      // the middle word of the log's start banner
};
