/*
 * Supplies the behaviour that drawn elements share, on top of operations each class must provide
 * itself, such as drawing, bounds, moving and reflecting. Measuring, aligning, placing and the
 * signature start from getBounds, and the aligning and placing calls end in the virtual translate,
 * so their results are only as good as those two. Placement measures first and then moves the
 * other element. Name and style are stored and read back here, while the description is transient.
 */
#include "figures/MGeometryElement.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/model/MException.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MPoint.h"
#include "core/util/NumericUtils.h"
#include "core/util/TextUtils.h"
#include "figures/MSimpleLineSegment.h"

#include <QtCore/QByteArray>

namespace {

constexpr int kElementSchema = 1;
const char* const kBlanks = " \t\n";

// Most elements are unnamed and undescribed: their empty texts stay on the shared empty
// buffer instead of each owning a byte, which made copying and building figures of many
// elements mostly allocation.
CString textCopy(const CString& text)
{
    return text.IsEmpty() ? CString() : text;
}

CString trimmed(const CString& text)
{
    CString result = textCopy(text);
    result.TrimLeft(kBlanks);
    result.TrimRight(kBlanks);
    return result;
}

bool isAnswerColor(const QColor& c)
{
    return c.red() == 200 && c.green() == 0 && c.blue() == 0;
}

} // namespace

MGeometryElement::MGeometryElement(const CString& name)
    : name(trimmed(name))
{
}

// The life token is not copied: the copy starts with its own, so a watch taken on the original
// expires with the original.
MGeometryElement::MGeometryElement(const MGeometryElement& other)
    : CObject()
    , MPrintable(other)
    , style(other.style)
    , name(textCopy(other.name))
    , descriptionText(textCopy(other.descriptionText))
{
}

MGeometryElement& MGeometryElement::operator=(const MGeometryElement& other)
{
    if (this != &other) {
        style = other.style;
        name = other.name;
        descriptionText = other.descriptionText;
    }
    return *this;
}

MGeometryElement::~MGeometryElement() = default;

void MGeometryElement::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kElementSchema << name;
        style.Serialize(ar);
        return;
    }
    readSchema(ar, kElementSchema);
    ar >> name;
    style.Serialize(ar);
    // The archive holds no description, so text left from an earlier use of this object would
    // otherwise describe the wrong element.
    descriptionText = CString();
}

CString MGeometryElement::description(int showAnswers) const
{
    if (showAnswers == 0 && isAnswerColor(style.color))
        return CString();
    return descriptionText;
}

void MGeometryElement::translate(const MPoint& by)
{
    translate(by.x, by.y);
}

MIntRect MGeometryElement::boundingRect(MIntPoint origin) const
{
    int left = 0, right = 0, bottom = 0, top = 0;
    if (!getBounds(origin, left, right, bottom, top, 0))
        return MIntRect();
    // getBounds fills left, right, bottom, top, but the rectangle takes left, top, right, bottom;
    // a mix-up would still compile.
    return MIntRect(left, top, right, bottom);
}

// Both end bounds count, so a span from 0 to 100 measures 101 twips. A single point measures 1 by
// 1, which keeps it distinct from the 0 by 0 returned without bounds.
MIntSize MGeometryElement::size() const
{
    int left = 0, right = 0, bottom = 0, top = 0;
    if (!getBounds(MIntPoint(0, 0), left, right, bottom, top, 0))
        return MIntSize(0, 0);
    // Bounds of the int range make a span past it; the conversion helper keeps that defined.
    return MIntSize(toInt32(double(right) - left + 1), toInt32(double(top) - bottom + 1));
}

void MGeometryElement::alignCorner(int corner)
{
    // Each bound becomes a double before its sign changes, since negating the smallest int would
    // overflow. With left 10 and bottom 20, corner 1 moves the element by (-10, -20); a corner
    // outside 1 to 4 moves nothing.
    const MIntRect r = boundingRect(MIntPoint(0, 0));
    switch (corner) {
    case 1:
        translate(-double(r.left), -double(r.bottom));
        break;
    case 2:
        translate(-double(r.right), -double(r.bottom));
        break;
    case 3:
        translate(-double(r.right), -double(r.top));
        break;
    case 4:
        translate(-double(r.left), -double(r.top));
        break;
    default:
        break;
    }
}

// Only the four bounds enter the code: left 0, bottom 0, right 100 and top 50 give 7000 * 100 + 50
// = 700050. A class whose pictures can differ within the same bounds has to override this to tell
// them apart.
qint32 MGeometryElement::signature() const
{
    const MIntRect r = boundingRect(MIntPoint(0, 0));
    // Wraps on overflow: the code only has to be equal for equal pictures.
    const quint32 s
        = quint32(r.left) * 10300000u + quint32(r.bottom) * 115000u + quint32(r.right) * 7000u + quint32(r.top);
    return static_cast<qint32>(s);
}

CString MGeometryElement::dump(int depth) const
{
    CString line;
    for (int i = 0; i < depth; ++i)
        line += " |";
    line += " ";
    if (!name.IsEmpty()) {
        line += name;
        line += " ";
    }
    line += "(";
    line += CString(GetRuntimeClass()->className());
    line += ")";
    if (style == MElementStyle::workStyle())
        line += "  - Work Element";
    if (style == MElementStyle::arcStyle())
        line += "  - Arc Element";
    if (style == MElementStyle::answerStyle())
        line += "  - Answer Element";
    if (style == MElementStyle::auxiliaryStyle())
        line += "  - Auxiliary Element";
    if (isCompositeFigure())
        line += "\t *" + style.describe() + "*";
    else
        line += "\t [" + style.describe() + "]";
    // Writing the archive form does not change the element; ToByteArray is only not const.
    const QByteArray bytes = const_cast<MGeometryElement*>(this)->ToByteArray(false);
    line += formatString("   %i bytes", int(bytes.size()));
    line += "\n";
    return line;
}

bool MGeometryElement::overlaps(const MGeometryElement& other, int margin, int ink) const
{
    // These start unset and getBounds leaves them untouched on failure, so they may be read only
    // once both calls have succeeded.
    int l1, r1, b1, t1, l2, r2, b2, t2;
    if (!getBounds(MIntPoint(0, 0), l1, r1, b1, t1, ink) || !other.getBounds(MIntPoint(0, 0), l2, r2, b2, t2, ink))
        return false;
    return boundsMeet(MIntRect(l1, t1, r1, b1), MIntRect(l2, t2, r2, b2), margin);
}

bool MGeometryElement::boundsMeet(const MIntRect& a, const MIntRect& b, int margin)
{
    // 64-bit: growing a bound at the edge of the int range must not overflow.
    const qint64 m = margin;
    // Both boxes grow, so a gap of up to twice the margin still counts, and the boxes must meet on
    // both axes. With margin 10, a right edge at 100 meets a left edge at 120 (110 <= 110) but not
    // one at 121.
    return qint64(a.left) - m <= qint64(b.right) + m && qint64(b.left) - m <= qint64(a.right) + m
        && qint64(a.bottom) - m <= qint64(b.top) + m && qint64(b.bottom) - m <= qint64(a.top) + m;
}

void MGeometryElement::setName(const CString& newName)
{
    name = trimmed(newName);
}

// The text is compared as given, while setName trims: after setName("A ") the name is "A", and a
// search for "A " fails.
bool MGeometryElement::hasName(const CString& text, int ignoreCase) const
{
    if (ignoreCase)
        return name.CompareNoCase(text) == 0;
    return name == text;
}

void MGeometryElement::alignLeftEdge(MGeometryElement& other) const
{
    const MIntRect mine = boundingRect(MIntPoint(0, 0));
    const MIntRect theirs = other.boundingRect(MIntPoint(0, 0));
    other.translate(double(mine.left) - theirs.left, 0);
}

void MGeometryElement::alignTopEdge(MGeometryElement& other) const
{
    alignTopEdgeTo(boundingRect(MIntPoint(0, 0)), other);
}

void MGeometryElement::alignTopEdgeTo(const MIntRect& anchor, MGeometryElement& other)
{
    const MIntRect theirs = other.boundingRect(MIntPoint(0, 0));
    other.translate(0, double(anchor.top) - theirs.top);
}

void MGeometryElement::placeRight(MGeometryElement& other, double gap) const
{
    placeRightOf(boundingRect(MIntPoint(0, 0)), other, gap);
}

// Lines up the vertical centres, then sets the left edge at the anchor's right edge plus the gap.
// For an anchor with top 100, bottom 0, right 200 and an element with top 40, bottom 0, left 10, a
// gap of 20 gives moves of 30 up and 210 right. The halving drops an odd half twip.
void MGeometryElement::placeRightOf(const MIntRect& anchor, MGeometryElement& other, double gap)
{
    MIntRect theirs = other.boundingRect(MIntPoint(0, 0));
    // 64-bit sums: four int bounds can pass the int range before halving.
    const qint64 dy = (qint64(anchor.top) + anchor.bottom - theirs.top - theirs.bottom) / 2;
    other.translate(0, double(dy));
    theirs = other.boundingRect(MIntPoint(0, 0));
    other.translate(double(anchor.right) - theirs.left + gap, 0);
}

void MGeometryElement::placeBelow(MGeometryElement& other, double gap) const
{
    MIntRect mine = boundingRect(MIntPoint(0, 0));
    MIntRect theirs = other.boundingRect(MIntPoint(0, 0));
    const qint64 dx = (qint64(mine.left) + mine.right - theirs.left - theirs.right) / 2;
    other.translate(double(dx), 0);
    // Both are measured afresh, because the sideways move would also change this element's bounds
    // if the other were part of it.
    mine = boundingRect(MIntPoint(0, 0));
    theirs = other.boundingRect(MIntPoint(0, 0));
    other.translate(0, double(mine.bottom) - theirs.top - gap);
}

void MGeometryElement::reflectInXAxis()
{
    reflect(MSimpleLineSegment(0, 0, 1000, 0, CString()));
}

void MGeometryElement::reflectInYAxis()
{
    reflect(MSimpleLineSegment(0, 0, 0, 1000, CString()));
}

MLayoutBox* MGeometryElement::layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly)
{
    MIntSize extent;
    draw(&extent, context, position, measureOnly);
    // The position advances only when painting, and after draw has used it as the offset: x = 100
    // with an extent of 40 becomes 140. A measuring pass leaves it alone, so painting can start
    // from the same place.
    if (!measureOnly)
        position->x = toInt32(double(position->x) + extent.cx);
    *result = MLayoutBox(extent.cx, extent.cy, extent.cy);
    return result;
}
