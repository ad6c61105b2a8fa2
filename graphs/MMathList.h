#pragma once

#include "core/model/CObList.h"
#include "core/model/CObject.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MPrintable.h"
#include <QtCore/QByteArray>
#include <QtCore/QtGlobal>

class CArchive;
class CString;
class MApproximation;
class MCompoundInequality;
class MDrawContext;
class MEquation;
class MExpression;
class MInequality;
class MIntPoint;
class MMathObject;
class MShape;
struct MTransformOptions;
class MVerticalList;

// The content container: an ordered row of math items measured, drawn, compared, hashed,
// stored and written as text as one unit. A list is flat, or multi-line when it holds
// exactly one vertical-list item whose lines are lists again.
// Trims a bracket group and the blanks just inside its brackets.
CString normalizeBracketText(const CString& text);

class MMathList : public CObject, public MPrintable
{
    ZV_DECLARE_SERIAL(MMathList)

public:
    MMathList();
    MMathList(const MMathList& other);
    MMathList(MMathList&& other) noexcept;
    explicit MMathList(const MMathObject& item);
    // Rows of lines no wider than the width (twips).
    MMathList(const MVerticalList& lines, int width);
    ~MMathList() override;

    MMathList& operator=(const MMathList& other);
    MMathList& operator=(MMathList&& other) noexcept;
    // One plain-text item holding the string unchanged; no markup is read.
    MMathList& operator=(const CString& text);

    void Serialize(CArchive& ar) override;
    // Stores or loads the list as an embedded field, without a class record.
    static CArchive& serializeTo(CArchive& ar, MMathList& list);

    // Adding and removing items; each leaves the layout cache invalid.
    void append(const MMathObject& item);
    // The list owns the item from here on.
    void appendOwned(MMathObject* item);
    // A new figure item that takes ownership of the figure.
    void appendShape(MShape* shape);
    void appendList(const MMathList& other);
    void clear();
    void appendLine(const MMathList& other);
    // The other list's items handed over to the new line without a copy; the other list is
    // left empty. It must not be this list or one of its lines.
    void appendLine(MMathList&& other);
    void appendToLastLine(const MMathList& other);

    int count() const { return m_items.GetCount(); }
    bool isEmpty() const { return m_items.IsEmpty(); }
    // Null when out of range; owned by the list.
    MMathObject* itemAt(int index) const;
    int lineCount() const;
    // Line n, created (with the lines before it) when missing. Owned by the vertical list
    // inside the list's only item; valid until the list's items change.
    MMathList* line(int index);

    // The payload of the only item when it is of the named kind, else null; owned by the item.
    MExpression* singleExpression() const;
    MEquation* singleEquation() const;
    MInequality* singleInequality() const;
    MCompoundInequality* singleCompoundInequality() const;
    MShape* singleShape() const;
    MApproximation* singleApproximation() const;

    ZV_DECLARE_PRINTABLE
    CString delimitedText(int notation) const override;
    bool cachedMeasure(MLayoutBox& box) const override;

    CString toInputText() const;
    // Markup that reads back to the list: each math item a bracket group of its input text.
    CString toInputMarkup() const;
    CString toDescriptionText() const;
    CString accessibleText(int notation) const;
    // Whether the spoken text says the item by its written words rather than by the item's own
    // spoken form (a figure's description); a figure said by its description need not be
    // described again by whoever already holds the spoken text.
    static bool spokenAsWords(const MMathObject& item);
    // An item said by its words: as the page shows it, without the page's markup, and a
    // formula's relations by their signs.
    static CString spokenWords(const MMathObject& item);

    bool isEqual(const MMathList& other) const;
    bool operator==(const MMathList& other) const { return isEqual(other); }
    bool operator!=(const MMathList& other) const { return !isEqual(other); }
    quint32 hash() const;

    bool containsKind(int kind) const;
    bool hasInvalidItem() const;
    bool hasLineArt() const;
    bool hasMathContent() const;
    bool largestMagnitude(double& value) const;
    bool canEditAsText(int topLevel) const;

    void setTextSize(int size);
    void setTextWeight(int weight);
    void setTextColor(int color);
    void setItalic(int on);
    void setUnderline(int on);
    void resetTextStyle();
    void colorRed();
    void transformAll(int mode, MTransformOptions* options);
    void clearLayoutCache(int deep);

    // Marked-up text: plain words with bracket groups for math and geometry references.
    // Replaces the items by the text wrapped to maxWidth twips; a null context measures with
    // a new measuring context.
    void setText(const CString& text, int maxWidth, MDrawContext* context);
    // Appends the items of the text without wrapping.
    void parseMarkup(const CString& text);
    // Appends the items of one bracket group, brackets included.
    void appendBracketItem(const CString& group);
    // Each appends the notation of its keyword and returns true when the group has that
    // form and a name; otherwise it appends nothing and returns false.
    bool appendLineNotation(const CString& group);
    bool appendRayNotation(const CString& group);
    bool appendSegmentNotation(const CString& group);
    bool appendArcNotation(const CString& group);
    bool appendAngleNotation(const CString& group);
    bool appendCircleNotation(const CString& group);
    bool appendTriangleNotation(const CString& group);
    // Re-flows the items into lines no wider than maxWidth.
    void wrapToWidth(int maxWidth, MDrawContext* context);
    // The lines as a series "a, b and c", flowed into rows.
    static MMathList joinWithAnd(const MVerticalList& lines, int maxWidth);
    // The names the statistics topics call these by: the series, and the row builder that
    // joins whole pieces while a row stays within maxWidth (a wider piece stands alone).
    static MMathList joinAsSeries(const MVerticalList& lines, int maxWidth) { return joinWithAnd(lines, maxWidth); }
    static MMathList flowLines(const MVerticalList& pieces, int maxWidth) { return MMathList(pieces, maxWidth); }
    void trimLeadingSpaces();

    // The measured box grown to the painted pixels on the right, top and bottom.
    MLayoutBox inkBox();
    // The painted area as inkRect(0) finds it, kept per thread for content drawn again.
    MIntRect inkExtent();
    // The painted area, in layout units relative to the layout origin with y up, found on a
    // rendering through the twips mapping at the given scale (one unit per pixel for 0).
    MIntRect inkRect(double scale);

    bool layoutValid() const { return m_layoutValid != 0; }

private:
    // The item that holds the list's vertical list when the list is multi-line, else null.
    MMathObject* verticalListItem() const;
    const void* singlePayload(int kind) const;
    // Renders the list on white with a margin of 50 layout units, through the twips mapping
    // at the scale, or one unit per pixel when the scale is 0; the measured box and the
    // layout-to-pixel mapping come back too. The image may lie on the thread's ink canvas,
    // which is lent to one image at a time.
    class QImage renderForInk(double scale, MLayoutBox& box, class QTransform& toPixels);
    void deleteItems();
    // The other list's measured box and ink, where it has them.
    void takeCachedLayout(const MMathList& other);

    CObList m_items; // of MMathObject*, owned
    qint32 m_layoutValid = 0;
    MLayoutBox m_cachedBox;
    // The ink found for the box kept: it goes when the box is measured again or the drawing
    // changes (an underline), and holds only under the settings it was found with.
    bool m_inkValid = false;
    MIntRect m_cachedInk;
    QByteArray m_inkSettings;
};
