#pragma once

#include "core/drawing/MIntRect.h"
#include "core/model/CObList.h"
#include "core/model/CString.h"

class CArchive;

// An assignment as the two older file layouts hold it: version 1, a bare archive of the
// question-set list followed by fixed fields, and version 2, the magic numbers, a version
// field of 1 and a keyed list. Read only; every save uses the current format.
class MMFCDocument : public CObject
{
    ZV_DECLARE_SERIAL(MMFCDocument)

public:
    MMFCDocument();
    ~MMFCDocument() override;
    MMFCDocument(const MMFCDocument&) = delete;
    MMFCDocument& operator=(const MMFCDocument&) = delete;

    // The reading is done by load.
    void Serialize(CArchive&) override {}
    void setDefaults();

    // Reads a version 1 or 2 assignment; false for anything else, with an error logged only
    // when the file has that layout and fails to read (another layout is no failure here).
    bool load(CArchive& ar);

    CObList questionSets; // of MGenerator*, owned until moved out
    qint32 answersRevealed = 0;
    qint32 startNumber = 1;
    MIntSize physicalPageSize;
    MIntSize pageSize;
    qint16 paperSizeCode = 1;
    qint16 orientation = 1; // 1 portrait, 2 landscape
    MIntRect desiredMargins;
    MIntRect minMargins;
    CString subtitle;
    CString title;
    CString nameLabel;
    CString dateLabel;
    CString periodLabel;
    CString additionalLabel;
    qint32 docVersion = 1;
    qint32 includeNameLine = 0;
    qint32 includeDateLine = 0;
    qint32 includePeriodLine = 0;
    qint32 includeAdditionalField = 0;
    qint32 includeVersion = 0;

private:
    void deleteSets();
    bool loadV2(CArchive& ar, const char* source, int fileLevel);
    void serializeV1(CArchive& ar);
};
