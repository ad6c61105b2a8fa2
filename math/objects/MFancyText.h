#pragma once

#include "core/model/CObject.h"
#include "core/model/CString.h"
#include "core/drawing/MPrintable.h"

class QFont;
class QString;

// A run of text in one style (bold, italic, underline, overline; size in points; family;
// colour 0xBBGGRR), laid out like any printable and written for the web as a styled span.
class MFancyText : public CObject, public MPrintable
{
    ZV_DECLARE_SERIAL(MFancyText)

public:
    enum StyleBit : int
    {
        Bold = 1,
        Italic = 2,
        Underline = 4,
        Overline = 8
    };

    MFancyText();
    MFancyText(const CString& text, int styleFlags, int pointSize, const CString& fontFamily, int textColor);
    MFancyText(const CString& text, const QFont& font);
    MFancyText(const MFancyText& other);
    MFancyText& operator=(const MFancyText& other);
    ~MFancyText() override;

    bool operator==(const MFancyText& other) const;
    CString getText() const { return text; }
    static MFancyText makeUnparsed(const CString& text);
    bool isUnparsedStyle() const;
    QFont font() const;

    void Serialize(CArchive& ar) override;
    MLayoutBox* layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly) override;
    bool canWriteText(int notation) const override;
    CString delimitedText(int notation) const override;
    // The small formula of three symbol-font runs; empty for every other run.
    CString symbolMathText(int notation) const;

    CString text;
    qint32 styleFlags = Bold | Italic;
    qint32 pointSize = 12;
    CString fontFamily = "Times New Roman";
    qint32 textColor = 0;

private:
    // The text as it is laid out; in the Symbol face, as the codes the face draws.
    QString shownText(bool symbolFace) const;
};
