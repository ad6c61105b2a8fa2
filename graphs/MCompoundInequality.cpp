/*
 * Splits a typed compound inequality into two MInequality parts and a join code, then answers
 * questions about the pair by asking both parts. The join code gates the output: with a code other
 * than And or Or, drawing gives an empty box and no inequality is written. draw, text and
 * toInputText go through the same cases in the same order (no join, chain, equal parts, two parts
 * with a word between), so a change to one form belongs in all three. isChained makes the second
 * choice, and operator== and hash must stay in step.
 */
#include "graphs/MCompoundInequality.h"

#include "core/model/CArchive.h"
#include "core/model/CString.h"
#include "core/model/MException.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MPoint.h"
#include "core/drawing/MathFonts.h"
#include "core/drawing/TextMeasure.h"
#include "core/model/ArchiveChecks.h"
#include "math/tree/MExpression.h"
#include "math/printing/MathText.h"

#include <QtGui/QFont>

#include <algorithm>

ZV_IMPLEMENT_SERIAL(MCompoundInequality, "CObject", 1)

namespace {

// Written ahead of the fields and handed to readSchema on loading, so this number and the field
// order in Serialize have to change together.
constexpr qint32 kCompoundInequalitySchema = 1;

bool isJoinCode(int code)
{
    return code == MCompoundInequality::And || code == MCompoundInequality::Or;
}

// The first of the spellings found in the text, -1 when none is.
int findFirstSpelling(const CString& text, std::initializer_list<const char*> spellings)
{
    // The order of the list decides, not the place in the text: with " or " listed first, a later
    // " or " wins over an earlier " OR ".
    for (const char* s : spellings) {
        const int at = text.Find(s);
        if (at >= 0)
            return at;
    }
    return -1;
}

CString inputTextOf(const MExpression& e)
{
    CString out;
    e.toInputText(out);
    return out;
}

} // namespace

// The equals part of a relation plays no role, so < and <= agree, while < with >= does not.
bool sameDirection(const MInequality& a, const MInequality& b)
{
    return (a.isLess() && b.isLess()) || (a.isGreater() && b.isGreater());
}

// ---------------------------------------------------------------- construction

MCompoundInequality::MCompoundInequality()
    : m_first(MExpression::one(), MInequality::Less, MExpression::one())
    , m_second(MExpression::one(), MInequality::Greater, MExpression::one())
{
}

// The middle side b is stored twice, as the right of the first part and the left of the second;
// isChained later compares these two copies. The join is left at its And initializer.
MCompoundInequality::MCompoundInequality(
    const MExpression& a, int r1, const MExpression& b, int r2, const MExpression& c)
    : m_first(a, r1, b)
    , m_second(b, r2, c)
{
}

MCompoundInequality::MCompoundInequality(const MInequality& first, int join, const MInequality& second)
    : m_first(first)
    , m_second(second)
    , m_join(isJoinCode(join) ? join : NoJoin)
{
}

MCompoundInequality::MCompoundInequality(const CString& text)
    : m_join(NoJoin)
{
    const int orAt = findFirstSpelling(text, { " or ", " OR ", " Or " });
    // "or" is looked for first because it binds more loosely: in "a and b or c" the split falls at
    // "or". A word at index 0 has nothing to its left and does not count as a split.
    const int andAt = orAt > 0 ? -1 : findFirstSpelling(text, { " and ", " AND ", " And " });
    if (orAt > 0) {
        m_first = MInequality(text.Left(orAt).data());
        // The offset 4 skips the whole word with both blanks; " and " below needs 5.
        m_second = MInequality(text.Mid(orAt + 4).data());
        m_join = Or;
    } else if (andAt > 0) {
        m_first = MInequality(text.Left(andAt).data());
        m_second = MInequality(text.Mid(andAt + 5).data());
        m_join = And;
    } else {
        // The chain a < b <= c: the first sign starts the second inequality, the next sign
        // (a '>' preferred) ends the first one.
        const int p = text.FindOneOf("<>");
        // A sign at index 0 would leave the first inequality without a left side.
        if (p > 0) {
            int q = text.Find('>', p + 1);
            if (q < 0)
                q = text.Find('<', p + 1);
            // With a single sign there is no chain, and the join stays NoJoin.
            if (q >= 0) {
                // Traced for "1 <= x < 5": p is 2 and q is 7. The character before q is a blank,
                // so the first part is "1 <= x ". The character after p is '=', so the second part
                // starts at 4 and reads " x < 5". An '=' standing just before the second sign is
                // cut from the first part, since it belongs to that sign.
                const int firstLength = text.GetAt(q - 1) == '=' ? q - 1 : q;
                const int secondStart = p + 1 < text.GetLength() && text.GetAt(p + 1) == '=' ? p + 2 : p + 1;
                m_first = MInequality(text.Left(firstLength).data());
                m_second = MInequality(text.Mid(secondStart).data());
                m_join = And;
            }
        }
    }
    // The parts are parsed before they are checked, so a side that fails to parse takes the join
    // away but leaves both parts as read.
    if (!isValid())
        m_join = NoJoin;
}

MCompoundInequality::MCompoundInequality(const MCompoundInequality& other)
    : CObject()
    , MPrintable()
    , m_first(other.m_first)
    , m_second(other.m_second)
    , m_join(other.m_join)
{
}

MCompoundInequality& MCompoundInequality::operator=(const MCompoundInequality& other)
{
    if (this != &other) {
        m_first = other.m_first;
        m_second = other.m_second;
        m_join = other.m_join;
    }
    return *this;
}

MCompoundInequality::~MCompoundInequality() = default;

// ---------------------------------------------------------------- stored form

void MCompoundInequality::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kCompoundInequalitySchema << m_first << m_second << m_join;
        return;
    }
    readSchema(ar, kCompoundInequalitySchema);
    // Decoded aside, so a refused record leaves the object as it was.
    MInequality first, second;
    ar >> first >> second;
    // The join is a 4-byte integer, so its bytes are asked for before it is read.
    requireArchiveBytes(ar, 4);
    qint32 join = 0;
    ar >> join;
    m_first = first;
    m_second = second;
    // Unlike the constructor, loading keeps an unknown code as it is. Code that depends on a
    // usable join must therefore ask isJoinCode, not compare with NoJoin.
    m_join = join;
}

// ---------------------------------------------------------------- queries

bool MCompoundInequality::isValid() const
{
    return isJoinCode(m_join) && m_first.left.isValid() && m_first.right.isValid() && m_second.left.isValid()
        && m_second.right.isValid();
}

bool MCompoundInequality::isChained() const
{
    // Two inequalities entered apart also qualify: 1 < x and x <= 5 share x and is shown as 1 < x
    // <= 5, while x > 1 and x < 5 stays in two parts because the directions differ.
    return m_join == And && sameDirection(m_first, m_second) && !MExpression::isNotEqual(m_first.right, m_second.left);
}

bool MCompoundInequality::hasInvalidSide() const
{
    return m_first.isInvalid() || m_second.isInvalid();
}

bool MCompoundInequality::isFlat() const
{
    return m_first.isFlat() && m_second.isFlat();
}

bool MCompoundInequality::containsKind(int kind) const
{
    return m_first.containsKind(kind) || m_second.containsKind(kind);
}

bool MCompoundInequality::largestMagnitude(double& out) const
{
    double a = 0, b = 0;
    // When either part has no value, out is left untouched.
    if (!m_first.largestMagnitude(a) || !m_second.largestMagnitude(b))
        return false;
    out = std::max(a, b);
    return true;
}

void MCompoundInequality::clearLayoutCache()
{
    m_first.clearLayoutCache();
    m_second.clearLayoutCache();
}

bool MCompoundInequality::operator==(const MCompoundInequality& other) const
{
    if (m_join != other.m_join)
        return false;
    // Only the order of the parts is forgiven here; whether two single inequalities match is up to
    // their own comparison.
    return (m_first == other.m_first && m_second == other.m_second)
        || (m_first == other.m_second && m_second == other.m_first);
}

quint32 MCompoundInequality::hash() const
{
    quint32 h1 = m_first.hash();
    quint32 h2 = m_second.hash();
    switch (m_join) {
    case And:
        // A sum is the same in either order, as operator== demands.
        return h1 + h2;
    case Or:
        // Putting the larger hash first makes the difference independent of order: 3 and 10 give
        // (10 - 3) * 7 = 49 either way. The arithmetic is unsigned, so overflow wraps.
        if (qint32(h1) < qint32(h2))
            std::swap(h1, h2);
        return (h1 - h2) * 7u;
    case NoJoin:
        // Objects without a join share one hash even when their parts differ, and operator== tells
        // them apart.
        return 0xFFFFFFFFu;
    default:
        return 99u;
    }
}

bool MCompoundInequality::holdsAt(const MExpression& variable, const MExpression& value) const
{
    switch (m_join) {
    case And:
        // The arguments change places on the way down. Both have the same type, so the compiler
        // would not notice a mix-up.
        return m_first.holdsAt(value, variable) && m_second.holdsAt(value, variable);
    case Or:
        return m_first.holdsAt(value, variable) || m_second.holdsAt(value, variable);
    default:
        return false;
    }
}

// ---------------------------------------------------------------- printable

MLayoutBox* MCompoundInequality::layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly)
{
    // With any of the three pointers null nothing is drawn, and result comes back as it was given.
    if (result && context && position)
        *result = draw(*context, *position, defaultMathFont(), measureOnly != 0);
    return result;
}

MLayoutBox MCompoundInequality::draw(MDrawContext& context, MIntPoint& pen, const QFont& font, bool measureOnly)
{
    MLayoutBox box;
    if (!isJoinCode(m_join))
        return box;
    if (isChained()) {
        // The same pen passes through the calls from left to right, so their order is the reading
        // order. The first part already ends with the shared middle side, which leaves the second
        // sign and the last side to add.
        box += m_first.draw(context, pen, font, measureOnly);
        const QString sign = QLatin1Char(' ') + relationGlyph(m_second.relation()) + QLatin1Char(' ');
        box += layoutText(context, symbolFont(font, QFont::StyleNormal), sign, pen, measureOnly);
        MLayoutBox right;
        m_second.right.draw(right, context, pen, font, false, false, false, measureOnly, false);
        return box += right;
    }
    // Equal parts say the same thing under either join, so one of them is enough.
    if (m_first == m_second)
        return m_first.draw(context, pen, font, measureOnly);
    box += m_first.draw(context, pen, font, measureOnly);
    const QString word = m_join == And ? QStringLiteral(" and ") : QStringLiteral(" or ");
    box += layoutText(context, font, word, pen, measureOnly);
    return box += m_second.draw(context, pen, font, measureOnly);
}

bool MCompoundInequality::canWriteText(int notation) const
{
    return isValid() && m_first.canWriteText(notation) && m_second.canWriteText(notation);
}

CString MCompoundInequality::text(int notation) const
{
    if (!isJoinCode(m_join))
        return CString();
    if (isChained()) {
        return joinMathText3(notation, m_first.text(notation), relationSymbolText(notation == 1, m_second.relation()),
            m_second.right.text(notation));
    }
    if (m_first == m_second)
        return m_first.text(notation);
    const char* word = m_join == And ? "and" : "or";
    // Notation 1 gets the bare word; otherwise the blanks are part of the wrapped text.
    const CString joined = notation == 1 ? CString(word) : wrapMathText(0, CString(" ") + word + " ");
    return joinMathText3(notation, m_first.text(notation), joined, m_second.text(notation));
}

QList<MPrintable*> MCompoundInequality::subItems() const
{
    return m_first.subItems() + m_second.subItems();
}

// ---------------------------------------------------------------- texts

CString MCompoundInequality::toInputText() const
{
    // An object without a join has no text, whatever its parts say.
    if (!isJoinCode(m_join))
        return "ERROR 197.7";
    if (isChained())
        return m_first.toInputText() + " " + relationText(m_second.relation()) + " " + inputTextOf(m_second.right);
    if (m_first == m_second)
        return m_first.toInputText();
    // The blanks and lower case matter: the text constructor finds the join by these exact
    // spellings.
    return m_first.toInputText() + (m_join == And ? " and " : " or ") + m_second.toInputText();
}

CString MCompoundInequality::toDescriptionText() const
{
    return "[" + toInputText() + "]";
}
