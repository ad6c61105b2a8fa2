#pragma once

#include "core/CObject.h"
#include <QtCore/QtGlobal>
#include <memory>

class CString;

// The holder of one math item with a small text style. This build carries the empty
// holder and the plain text run; the other payload kinds join as their classes arrive,
// and a stored record of a kind this build cannot hold is refused rather than misread.
class MMathObject : public CObject
{
    ZV_DECLARE_SERIAL(MMathObject)

public:
    enum Type : qint32
    {
        Empty = 8,
        Expression = 108,
        Text = 508
    };

    MMathObject();
    explicit MMathObject(const CString& text);
    explicit MMathObject(const char* text);
    MMathObject(const MMathObject& other);
    MMathObject& operator=(const MMathObject& other);
    ~MMathObject() override;

    void Serialize(CArchive& ar) override;

    // Deletes the payload and resets the style.
    void clear();
    qint32 type() const { return m_type; }
    // The text of a text run, null for any other kind.
    const CString* text() const { return m_text.get(); }

    // Two empty holders are unequal; text runs compare their bytes.
    bool operator==(const MMathObject& other) const;
    bool operator!=(const MMathObject& other) const { return !(*this == other); }

    bool containsKind(int kind) const;
    bool hasDescriptionText() const;
    CString toDescriptionText() const;
    CString toInputText() const;

    // Stored as a magnitude.
    void setTextSize(int size);
    qint32 textSize() const { return m_textSize; }

private:
    void copyFrom(const MMathObject& other);

    qint32 m_type = Empty;
    std::unique_ptr<CString> m_text;
    qint32 m_textSize = 0;
    qint32 m_textColor = 0;
    qint32 m_weight = 400;
    qint32 m_italic = 0;
    qint32 m_underline = 0;
};
