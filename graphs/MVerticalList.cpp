/*
 * Stacks lists of math content one below the other, with optional delimiters around the stack, and
 * measures, draws, stores and writes them as text. The list owns its lines, and most operations
 * are a walk that passes the request on to each line, stopping early where a single answer
 * decides. Layout measures the stack before the left delimiter, since the glyphs are stretched to
 * its size, and then draws the lines and the right delimiter. Text output uses the same measuring
 * to note how far the first line's ascent departs from a fixed height.
 */
#include "graphs/MVerticalList.h"

#include "core/model/CArchive.h"
#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MathFonts.h"
#include "core/util/NumericUtils.h"
#include "core/drawing/StretchedDelimiters.h"
#include "graphs/LargestMagnitude.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "core/model/ArchiveChecks.h"

#include <QtGui/QColor>
#include <QtGui/QPen>

#include <memory>
#include <vector>

ZV_IMPLEMENT_SERIAL(MVerticalList, "CObject", 1)

namespace {

// Schema 2 added the delimiter kind and colour, schema 3 the line gap; loading still accepts the
// earlier forms.
constexpr qint32 kVerticalListSchema = 3;
constexpr unsigned kMaxStoredLines = 1u << 20;

MMathList* lineOf(ListPosition pos)
{
    return static_cast<MMathList*>(pos->data);
}

// The delimiter glyphs of a surround kind; empty where that side has none (kinds 12 and
// up, and any unknown kind, draw nothing).
struct Delimiters
{
    const char* left;
    const char* right;
};

// An unknown kind, which a stored record may carry, gives two empty glyphs, so layout reserves no
// width for it.
Delimiters delimitersOf(int kind)
{
    switch (kind) {
    case MVerticalList::PAREN_BOTH:
        return { "(", ")" };
    case MVerticalList::PAREN_LEFT:
        return { "(", "" };
    case MVerticalList::PAREN_RIGHT:
        return { "", ")" };
    case MVerticalList::BRACE_BOTH:
        return { "{", "}" };
    case MVerticalList::BRACE_LEFT:
        return { "{", "" };
    case MVerticalList::BRACE_RIGHT:
        return { "", "}" };
    case MVerticalList::BRACKET_RIGHT:
        return { "", "]" };
    case MVerticalList::BRACKET_LEFT:
        return { "[", "" };
    case MVerticalList::BRACKET_BOTH:
        return { "[", "]" };
    case MVerticalList::BRACKET_PAREN:
        return { "[", ")" };
    case MVerticalList::PAREN_BRACKET:
        return { "(", "]" };
    default:
        return { "", "" };
    }
}

// The offset of the tag form, in units of a 274-twip line: ".25", "-.50", "-1.00".
CString offsetText(double v)
{
    CString t;
    t.Format("%.2f", v);
    // Drops the zero before the point but keeps the sign: 0.25 becomes .25 and -0.50 becomes -.50,
    // while -1.00 stays as it is.
    if (t.StartsWith("0."))
        t = t.Mid(1);
    else if (t.StartsWith("-0."))
        t = CString("-") + t.Mid(2);
    return t;
}

} // namespace

MVerticalList::MVerticalList() = default;

MVerticalList::MVerticalList(const MVerticalList& other)
    : CObject()
    , MPrintable()
    , m_delimiterKind(other.m_delimiterKind)
    , m_delimiterColor(other.m_delimiterColor)
    , m_lineGap(other.m_lineGap)
{
    // Each line is copied into a new object, because both lists delete their own lines.
    other.forEachLine([&](const MMathList& line) { m_lines.AddTail(new MMathList(line)); });
}

MVerticalList::~MVerticalList()
{
    deleteLines();
}

void MVerticalList::deleteLines()
{
    // Each line leaves the list before it is deleted, so the list ends empty and can be filled
    // again, as loading does.
    while (!m_lines.IsEmpty())
        delete static_cast<MMathList*>(m_lines.RemoveHead());
}

template <class F> void MVerticalList::forEachLine(F&& f) const
{
    for (ListPosition pos = m_lines.m_head; pos; pos = pos->next)
        f(*lineOf(pos));
}

template <class F> bool MVerticalList::anyLine(F&& f) const
{
    for (ListPosition pos = m_lines.m_head; pos; pos = pos->next)
        if (f(*lineOf(pos)))
            return true;
    return false;
}

void MVerticalList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVerticalListSchema;
        m_lines.Serialize(ar);
        ar << m_delimiterKind << m_delimiterColor << m_lineGap;
        return;
    }
    const qint32 schema = readSchema(ar, kVerticalListSchema);
    const unsigned n = ar.ReadCheckedCount(2, kMaxStoredLines);
    // Lines are read aside under unique pointers: if a later read raises, those already read are
    // freed and this list keeps its old lines and settings.
    std::vector<std::unique_ptr<MMathList>> read;
    for (unsigned i = 0; i < n; ++i) {
        read.emplace_back(ar.ReadOwnedAs<MMathList>());
        // Every walk over the lines dereferences them.
        if (!read.back())
            MArchiveCorruptData().raise();
    }
    // Zero stands for what an older record lacks: no delimiters, black, no gap.
    qint32 kind = 0, color = 0, gap = 0;
    if (schema >= 2)
        ar >> kind >> color;
    if (schema >= 3)
        ar >> gap;
    // Nothing is read from the archive after this point, so the old lines can go.
    deleteLines();
    for (auto& line : read)
        m_lines.AddTail(line.release());
    m_delimiterKind = kind;
    m_delimiterColor = color;
    m_lineGap = gap;
}

void MVerticalList::addLine(const MMathList& line)
{
    m_lines.AddTail(new MMathList(line));
}

void MVerticalList::addLine(const MMathObject& item)
{
    m_lines.AddTail(new MMathList(item));
}

MMathList* MVerticalList::lineAt(int index) const
{
    ListPosition pos = m_lines.FindIndex(index);
    return pos ? lineOf(pos) : nullptr;
}

MMathList* MVerticalList::lineAt(int index, bool create)
{
    // Fills the list up to the index with empty lines: index 3 in a list of one line adds three. A
    // negative index adds none.
    if (create && index >= 0)
        while (m_lines.GetCount() <= index)
            m_lines.AddTail(new MMathList);
    return lineAt(index);
}

bool MVerticalList::copyLine(int index, MMathList& target) const
{
    const MMathList* line = lineAt(index);
    if (!line)
        return false;
    target = *line;
    return true;
}

void MVerticalList::setTextColor(int color)
{
    forEachLine([&](MMathList& line) { line.setTextColor(color); });
    // The delimiters belong to no line, so their colour is set here as well.
    m_delimiterColor = color;
}

void MVerticalList::colorRed()
{
    forEachLine([](MMathList& line) { line.colorRed(); });
    // Colours are 0xBBGGRR, so 255 is full red.
    m_delimiterColor = 255;
}

void MVerticalList::setTextSize(int size)
{
    forEachLine([&](MMathList& line) { line.setTextSize(size); });
}

void MVerticalList::setTextWeight(int weight)
{
    forEachLine([&](MMathList& line) { line.setTextWeight(weight); });
}

void MVerticalList::setItalic(int on)
{
    forEachLine([&](MMathList& line) { line.setItalic(on); });
}

void MVerticalList::setUnderline(int on)
{
    forEachLine([&](MMathList& line) { line.setUnderline(on); });
}

void MVerticalList::clearLayoutCache()
{
    forEachLine([](MMathList& line) { line.clearLayoutCache(1); });
}

bool MVerticalList::isEqual(const MVerticalList& other) const
{
    // Equal counts let the loop below advance both positions together without testing the second
    // for null. Delimiter colour and line gap take no part in the comparison.
    if (lineCount() != other.lineCount() || m_delimiterKind != other.m_delimiterKind)
        return false;
    ListPosition b = other.m_lines.m_head;
    for (ListPosition a = m_lines.m_head; a; a = a->next, b = b->next)
        if (!lineOf(a)->isEqual(*lineOf(b)))
            return false;
    return true;
}

bool MVerticalList::containsKind(int kind) const
{
    return anyLine([&](const MMathList& line) { return line.containsKind(kind); });
}

bool MVerticalList::hasInvalidItem() const
{
    return anyLine([](const MMathList& line) { return line.hasInvalidItem(); });
}

bool MVerticalList::hasLineArt() const
{
    return anyLine([](const MMathList& line) { return line.hasLineArt(); });
}

bool MVerticalList::hasMathContent() const
{
    return anyLine([](const MMathList& line) { return line.hasMathContent(); });
}

bool MVerticalList::largestMagnitude(double& value) const
{
    return largestMagnitudeOf<MMathList>(m_lines, value);
}

quint32 MVerticalList::hash() const
{
    quint32 h = 0;
    // Order matters, and unsigned arithmetic wraps: line hashes 5 then 7 give 7 - 15, stored as
    // 4294967288, while 7 then 5 give 5 - 21, stored as 4294967280. An empty list gives 0.
    forEachLine([&](const MMathList& line) { h = line.hash() - 3u * h; });
    return h;
}

CString MVerticalList::toDescriptionText() const
{
    CString s;
    forEachLine([&](const MMathList& line) {
        // The first line is recognised by its address, not its content, so an empty first line
        // still gets a line break after it.
        if (&line != lineOf(m_lines.m_head))
            s += "\r\n";
        s += line.toDescriptionText();
    });
    return s;
}

bool MVerticalList::canEditAsText() const
{
    // A list without lines passes when it has no delimiters.
    return m_delimiterKind == 0 && !anyLine([](const MMathList& line) { return !line.canEditAsText(0); });
}

MLayoutBox* MVerticalList::layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly)
{
    // The stack first, measured line by line, so the delimiters know its size.
    MLayoutBox stack;
    int widest = 0;
    bool first = true;
    forEachLine([&](MMathList& line) {
        MIntPoint origin;
        MLayoutBox b;
        // The first line's baseline serves the whole stack, so a further line adds its height and
        // the gap to both height and descent. With a first line of height 300 and descent 80, a
        // second of height 280 and a gap of 20, the stack has height 600 and descent 380.
        line.layout(&b, context, &origin, 1);
        if (first)
            stack = b;
        else
            stack.grow(0, m_lineGap + b.height(), m_lineGap + b.height());
        widest = qMax(widest, b.width());
        first = false;
    });
    stack.setWidth(widest);

    const Delimiters d = delimitersOf(m_delimiterKind);
    // Relies on the brace kinds having consecutive values.
    const bool braces = m_delimiterKind >= BRACE_BOTH && m_delimiterKind <= BRACE_RIGHT;
    // Braces reach 15 % above the stack; brackets and parentheses match it.
    const MLayoutBox target = braces ? MLayoutBox(widest, stack.height() * 230 / 200, stack.descent()) : stack;
    auto delimiter = [&](const char* glyph, MIntPoint& pen) {
        if (!*glyph)
            return 0;
        // Save and restore keep the delimiter colour from reaching the lines drawn between the two
        // glyphs.
        context->save();
        if (!measureOnly) {
            QPen p = context->pen();
            p.setColor(
                QColor(m_delimiterColor & 0xFF, (m_delimiterColor >> 8) & 0xFF, (m_delimiterColor >> 16) & 0xFF));
            context->setPen(p);
        }
        const MLayoutBox b = layoutStretchedText(
            *context, defaultMathFont(), QString::fromLatin1(glyph), pen, target, !braces, measureOnly, 15, 0);
        context->restore();
        return b.width();
    };

    MIntPoint pen = *position;
    // The pen is passed by reference, and the lines below start at the x it has after this call.
    const int leftWidth = delimiter(d.left, pen);
    if (!measureOnly) {
        // Each further baseline sits below the previous line's descent, the gap and its own ascent.
        int y = pen.y;
        int previousDescent = 0;
        first = true;
        forEachLine([&](MMathList& line) {
            MIntPoint origin;
            MLayoutBox b;
            // Measured before drawing, because the baseline depends on this line's own ascent.
            // With y up, a previous descent of 80, a gap of 20 and an ascent of 200 put the
            // baseline 300 lower.
            line.layout(&b, context, &origin, 1);
            if (!first)
                y -= previousDescent + m_lineGap + b.ascent();
            // A fresh pen for each line, so that drawing one does not shift the start of the next.
            MIntPoint linePen(pen.x, y);
            line.layout(&b, context, &linePen, 0);
            previousDescent = b.descent();
            first = false;
        });
    }
    MIntPoint rightPen(pen.x + widest, pen.y);
    const int rightWidth = delimiter(d.right, rightPen);

    *result = stack;
    result->setWidth(leftWidth + widest + rightWidth);
    // Measuring leaves the caller's position alone; drawing moves it past the right delimiter.
    if (!measureOnly)
        position->x += leftWidth + widest + rightWidth;
    return result;
}

bool MVerticalList::canWriteText(int notation) const
{
    // The text forms carry neither delimiters nor a gap, so a list with either is refused.
    if (m_delimiterKind != 0 || m_lineGap != 0)
        return false;
    return !anyLine([&](const MMathList& line) { return !line.canWriteText(notation); });
}

CString MVerticalList::text(int notation) const
{
    // Empty for several lines as well as for none; only delimitedText can write a stack.
    return lineCount() == 1 ? lineOf(m_lines.m_head)->text(notation) : CString();
}

CString MVerticalList::delimitedText(int notation) const
{
    if (lineCount() == 1)
        return lineOf(m_lines.m_head)->delimitedText(notation);
    if (lineCount() == 0)
        return CString();
    const MLayoutBox box = const_cast<MVerticalList*>(this)->measure();
    // An ascent of 216 gives offset 0 and a plain V tag. An ascent of 353 gives -137 / 274, or
    // -0.5, written as -.50 inside the tag.
    const double v = roundToFraction((216 - box.ascent()) / 274.0, 100);
    CString s = nearlyEqual(v, 0.0, 4) ? CString("<V>") : CString("<V") + offsetText(v) + ">";
    forEachLine([&](const MMathList& line) { s += CString("<L>") + line.delimitedText(notation) + "</L>"; });
    s += "</V>";
    return s;
}

QList<MPrintable*> MVerticalList::subItems() const
{
    QList<MPrintable*> all;
    forEachLine([&](const MMathList& line) { all += line.subItems(); });
    return all;
}
