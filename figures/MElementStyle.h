#pragma once

#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QPen>

#include <memory>

class CArchive;
class CString;

// The look of one drawing element: colour, line width in twips and a style word that selects
// dash pattern (bits 0-3), cap (bits 8-11) and join (bits 12-15). The colour also tells an
// element's role in a question (work, arc, answer, auxiliary). A plain value: every drawn
// element holds one, and files keep it as fields of the element, never as an object.
class MElementStyle
{
public:
    MElementStyle();
    MElementStyle(const QColor& color, int width, unsigned styleBits);
    // Colour packed as 0xBBGGRR, opaque.
    MElementStyle(int packedColor, int width, unsigned styleBits);
    MElementStyle(const MElementStyle& other);
    MElementStyle& operator=(const MElementStyle& other);
    ~MElementStyle();

    void Serialize(CArchive& ar);

    // Colour, width and style word; the working pen and brush are not compared.
    bool operator==(const MElementStyle& other) const;
    bool operator!=(const MElementStyle& other) const { return !(*this == other); }

    void reset();

    MElementStyle& setColor(int packedColor, int alpha);
    MElementStyle& setColor(const QColor& newColor);
    MElementStyle& setWidth(int twips);
    MElementStyle& setLineStyle(unsigned bits);
    MElementStyle& scaleWidth(double factor);

    // The pen of the style, width given or the style's (when not above 0), times the
    // line-thickness factor of the preferences.
    QPen pen(int widthOverride = 0) const;
    QBrush brush() const;

    // "10 x Black x Solid-Miter-Round"
    CString describe() const;
    CString colorName() const;
    CString styleName() const;

    int packedColor() const;
    // Pure red, packed: the colour of right-angle brackets and other answer marks.
    static constexpr int kPackedRed = 0x0000FF;
    // Paper laid over a figure to hide what lies under it (the axis inside an open circle):
    // near-white, so that no recolouring of the figure takes it for ink.
    static constexpr int kPackedPaper = 0xFFFEFE;
    // A colour packed as 0xBBGGRR (red in the low byte).
    static QColor colorFromPacked(int packed, int alpha = 255);

    // The role styles recognised by equality.
    static MElementStyle workStyle();
    static MElementStyle arcStyle();
    static MElementStyle answerStyle();
    static MElementStyle auxiliaryStyle();

    // A bare pattern gets a flat cap and a miter join; -1 means the plain default word.
    static unsigned normalizedStyleBits(unsigned bits);

    QColor color;
    int width = 10;
    unsigned styleBits = 0x2000;
private:
    struct WorkingTools;
    // Properties the style word does not select keep what the pen last had, so the pen is
    // kept between calls. Made by the first pen or brush asked for: until then both are the
    // plain ones of the colour, and an element that is never drawn pays one pointer for them.
    WorkingTools& workingTools() const;
    mutable std::unique_ptr<WorkingTools> m_working;
};
