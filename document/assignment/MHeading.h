#pragma once

#include "core/drawing/MPrintable.h"
#include "core/model/CObject.h"
#include "core/model/CString.h"

class MMFCDocument;

// The block at the top of the first worksheet page: two title lines at the top left, and at
// the top right the lines where a student writes a name, a date, a class period and one
// further field, with the assignment's version number. The document owns one.
class MHeading : public CObject, public MPrintable
{
    ZV_DECLARE_SERIAL(MHeading)

public:
    // Empty texts, version 1 and every line switched off: a heading read from a record that
    // lacks a key keeps a defined value for it.
    MHeading();
    MHeading(const MHeading& other);
    MHeading& operator=(const MHeading& other);
    ~MHeading() override;

    bool operator==(const MHeading& other) const;
    bool operator!=(const MHeading& other) const { return !(*this == other); }

    // Takes the texts, the version and the show flags of a document read from an old file.
    // Defined with the reader of those files.
    void setFromLegacyDocument(const MMFCDocument& legacy);

    void Serialize(CArchive& ar) override;

    // Lays the heading out at the top of the printable area of the current document; the
    // position is not used. The box is the width reached and the height down to the space
    // under the heading, with no descent.
    MLayoutBox* layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly) override;

    // The two right-aligned lines as they are printed (empty when nothing is shown).
    QString nameLineText() const;
    QString dateLineText() const;

    CString subtitle;
    CString title;
    CString nameLabel;
    CString dateLabel;
    CString periodLabel;
    CString additionalLabel;
    qint32 version = 1;
    bool includeName = false;
    bool includeDate = false;
    bool includePeriod = false;
    bool includeAdditional = false;
    bool includeVersion = false;
};
