#pragma once

#include <QtCore/QList>

class CString;
class MDrawContext;
class MIntPoint;
class MLayoutBox;
class QByteArray;

// The interface of all visible content: measured and drawn through a drawing context,
// written as LaTeX (notation 0) or AsciiMath (notation 1).
//
// Layout contract: lengths are logical units of the context (twips, y up); the pen position
// is the item's left edge and baseline; with measureOnly nonzero nothing is drawn and the
// position stays put, otherwise the item is drawn there and the position's x advances by the
// width. Pen, brush and font changes are undone before returning; transform changes are
// bracketed by save and restore. layout returns the result pointer it was given.
class MPrintable
{
public:
    MPrintable() = default;
    virtual ~MPrintable();

    virtual MLayoutBox* layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly) = 0;
    virtual bool canWriteText(int notation) const;
    // Notation 2 picks the shorter of the two delimited forms (ties go to LaTeX).
    virtual CString delimitedText(int notation) const;
    virtual CString text(int notation) const;
    // The contained printables; the list owns none of them.
    virtual QList<MPrintable*> subItems() const;
    virtual int maxDigits() const;
    virtual int maxDecimalPlaces() const;

    // The box on a fresh measuring context with the twips mapping, at pen position (0, 0).
    MLayoutBox measure();
    // The box measure would give, when the printable still holds it from an earlier
    // measuring; false when it must be laid out. Spares building a context for nothing.
    virtual bool cachedMeasure(MLayoutBox& box) const;

    // A picture with an exact margin on every side, at zoomPercent / 100 × 96 dots per inch,
    // put on the clipboard; false when it is too large or the clipboard refused it.
    bool copyToClipboard(int zoomPercent, double marginInches);
    // The compact SVG document of the printable.
    QByteArray toSvg();

protected:
    MPrintable(const MPrintable&) = default;
    MPrintable& operator=(const MPrintable&) = default;
};

// The overrides of a printable that lays itself out, writes its own text and names its parts.
// A class writes this once beside its serial declaration and states only what else differs
// (delimitedText, maxDigits, maxDecimalPlaces).
#define ZV_DECLARE_PRINTABLE                                                                                      \
    MLayoutBox* layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly) override; \
    bool canWriteText(int notation) const override;                                                              \
    CString text(int notation) const override;                                                                   \
    QList<MPrintable*> subItems() const override;
