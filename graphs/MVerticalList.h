#pragma once

#include "core/model/CObList.h"
#include "core/model/CObject.h"
#include "core/drawing/MPrintable.h"
#include <QtCore/QtGlobal>

class CArchive;
class CString;
class MDrawContext;
class MIntPoint;
class MLayoutBox;
class MMathList;
class MMathObject;

// Lines of math stacked top to bottom, left-aligned, optionally between stretched
// delimiters: the multi-line form of a math list.
class MVerticalList : public CObject, public MPrintable
{
    ZV_DECLARE_SERIAL(MVerticalList)

public:
    // Which delimiters stand left and right of the stack.
    enum Surround : qint32
    {
        SURROUND_NONE = 0,
        PAREN_BOTH = 1,
        PAREN_LEFT = 2,
        PAREN_RIGHT = 3,
        BRACE_BOTH = 4,
        BRACE_LEFT = 5,
        BRACE_RIGHT = 6,
        BRACKET_RIGHT = 7,
        BRACKET_LEFT = 8,
        BRACKET_BOTH = 9,
        BRACKET_PAREN = 10,
        PAREN_BRACKET = 11,
    };

    MVerticalList();
    MVerticalList(const MVerticalList& other);
    MVerticalList& operator=(const MVerticalList&) = delete;
    ~MVerticalList() override;

    void Serialize(CArchive& ar) override;

    void addLine(const MMathList& line);
    void addLine(const MMathObject& item);
    int lineCount() const { return m_lines.GetCount(); }
    // Owned by the vertical list; null when there is no such line.
    MMathList* lineAt(int index) const;
    // With create set, empty lines are appended first until the index exists.
    MMathList* lineAt(int index, bool create);
    // False, target untouched, when there is no such line.
    bool copyLine(int index, MMathList& target) const;

    qint32 delimiterKind() const { return m_delimiterKind; }
    void setDelimiterKind(int kind) { m_delimiterKind = kind; }
    qint32 delimiterColor() const { return m_delimiterColor; }
    qint32 lineGap() const { return m_lineGap; }

    void setTextColor(int color);
    void colorRed();
    void setTextSize(int size);
    void setTextWeight(int weight);
    void setItalic(int on);
    void setUnderline(int on);
    void clearLayoutCache();

    // Colour and gap do not take part.
    bool isEqual(const MVerticalList& other) const;
    bool containsKind(int kind) const;
    bool hasInvalidItem() const;
    bool hasLineArt() const;
    bool hasMathContent() const;
    bool largestMagnitude(double& value) const;
    quint32 hash() const;
    CString toDescriptionText() const;
    bool canEditAsText() const;

    ZV_DECLARE_PRINTABLE
    CString delimitedText(int notation) const override;

private:
    template <class F> bool anyLine(F&& f) const;
    template <class F> void forEachLine(F&& f) const;
    void deleteLines();

    CObList m_lines; // of MMathList*, owned
    qint32 m_delimiterKind = SURROUND_NONE;
    qint32 m_delimiterColor = 0;
    qint32 m_lineGap = 0;
};
