/*
 * Holds coordinate pairs and tuples of expressions, and draws, writes, hashes, compares and
 * archives them. These operations ask the expressions for their part and join the answers with
 * brackets and commas. Drawing goes from layout to draw, which measures the inside first and then
 * places bracket, entries and bracket on one shared position. A pair can also name its quadrant
 * and produce random neighbours or altered versions of itself. The tuple owns its entries as one
 * array, and resize changes the array and its count together.
 */
#include "math/objects/MOrderedPair.h"

#include "core/model/CArchive.h"
#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MLayoutBox.h"
#include "core/model/MException.h"
#include "core/drawing/MPoint.h"
#include "core/drawing/MathFonts.h"
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "core/drawing/StretchedDelimiters.h"
#include "core/drawing/TextMeasure.h"
#include "math/numbers/MNumber.h"
#include "math/numbers/MTerm.h"
#include "math/printing/MathText.h"

#include <QtCore/QString>
#include <QtGui/QFont>
#include <algorithm>
#include <utility>

ZV_IMPLEMENT_SERIAL(MOrderedPair, "CObject", 1)
ZV_IMPLEMENT_SERIAL(MOrderedNTuple, "CObject", 1)

namespace {

constexpr qint32 kPairSchema = 1;
constexpr qint32 kTupleSchema = 1;
constexpr int kExpandedForm = 600;
// The smallest expression record (see the expression archive), and a count far beyond any
// tuple the program builds: a stored count past either is a corrupt record.
constexpr qint64 kMinExpressionBytes = 5 * 4;
constexpr qint32 kMaxStoredEntries = 100000;

// Serves the pair and the tuple alike. Lower schema numbers pass, so whoever raises a schema must
// keep the older layout readable in the calling Serialize.
void readPairSchema(CArchive& ar, qint32 newest)
{
    qint32 schema = 0;
    ar >> schema;
    if (schema > newest)
        throwLoadingFutureVersion();
}

// Absorbs rounding left by evaluating an expression, so a coordinate that amounts to zero is not
// given a sign.
bool isNearlyZero(double v)
{
    return nearlyEqual(v, 0.0, 4);
}

bool isZero(const MExpression& e)
{
    return MExpression::isEqual(e, MExpression::zero());
}

// Parentheses around an inside text: AsciiMath always plain, LaTeX stretched unless every
// part is one line high.
CString parenthesised(int notation, const CString& inside, bool flat)
{
    if (notation == 1 || flat)
        return joinMathText3(notation, "(", inside, ")");
    return joinMathText3(notation, "\\left(", inside, "\\right)");
}

CString inputText(const MExpression& e)
{
    CString out;
    e.toInputText(out);
    return out;
}

CString descriptionText(const MExpression& e)
{
    // The description writer tidies the tree it writes; the caller's stays as it is.
    MExpression copy(e);
    CString out;
    copy.toDescriptionText(out, false, 0);
    return out;
}

// x + step × k in expanded canonical form.
MExpression shifted(const MExpression& base, const MExpression& step, int k)
{
    // The make functions take their result as the second argument. With base 2, step 1/2 and k 3
    // the product is 3/2 and the sum 7/2.
    MExpression product;
    MExpression::makeProduct(step, product, MExpression(k));
    MExpression sum;
    MExpression::makeSum(base, sum, product);
    sum.transform(kExpandedForm, nullptr);
    return sum;
}

MExpression plusInt(const MExpression& base, int k)
{
    MExpression sum;
    MExpression::makeSum(base, sum, MExpression(k));
    sum.transform(kExpandedForm, nullptr);
    return sum;
}

MExpression negated(const MExpression& e)
{
    MExpression out;
    MExpression::makeNegation(e, out);
    out.transform(kExpandedForm, nullptr);
    return out;
}

} // namespace

// ------------------------------------------------------------------------- MOrderedPair

MOrderedPair::MOrderedPair()
    : x(0)
    , y(0)
{
}

// The copy operations are written out by hand: a new field must be added here, in operator=, in
// operator== and in Serialize, or it gets lost.
MOrderedPair::MOrderedPair(const MOrderedPair& other)
    : CObject()
    , MPrintable()
    , x(other.x)
    , y(other.y)
{
}

namespace {

// The opening bracket of a pair or tuple. A point's name stands right before its coordinates
// (G(1, 5)), and an italic capital reaches the end of its advance where the bracket's ink
// begins: a third of a space keeps the two apart.
MLayoutBox openingBracket(
    MDrawContext& context, MIntPoint& position, const QFont& font, const MLayoutBox& inside, bool measureOnly)
{
    const int lead = measureSpaceWidth(context, font) / 3;
    if (!measureOnly)
        position.x += lead;
    MLayoutBox box = layoutParenthesis(context, position, font, inside, true, measureOnly);
    // The width includes the lead in both modes, while position moves by it only when painting.
    // Without this the measured pair would be narrower than the painted one.
    box.setWidth(box.width() + lead);
    return box;
}

} // namespace

MOrderedPair::MOrderedPair(const MExpression& x, const MExpression& y)
    : x(x)
    , y(y)
{
}

MOrderedPair::MOrderedPair(const MPoint& point)
    : x(MTerm(MNumber(point.x, 0)))
    , y(MTerm(MNumber(point.y, 0)))
{
}

MOrderedPair& MOrderedPair::operator=(const MOrderedPair& other)
{
    if (this != &other) {
        x = other.x;
        y = other.y;
    }
    return *this;
}

MOrderedPair::~MOrderedPair() = default;

void MOrderedPair::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kPairSchema << x << y;
        return;
    }
    readPairSchema(ar, kPairSchema);
    ar >> x >> y;
}

bool MOrderedPair::operator==(const MOrderedPair& other) const
{
    return MExpression::isEqual(x, other.x) && MExpression::isEqual(y, other.y);
}

MLayoutBox* MOrderedPair::layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly)
{
    *result = draw(*context, *position, defaultMathFont(), measureOnly != 0);
    return result;
}

// draw calls this twice, to measure and then to place the coordinates. Both runs must take the
// same steps, or the brackets will not fit what they enclose.
MLayoutBox MOrderedPair::drawElements(MDrawContext& context, MIntPoint& position, const QFont& font, bool measureOnly)
{
    MLayoutBox box;
    x.draw(box, context, position, font, false, false, false, measureOnly, false);
    box += layoutText(context, font, QStringLiteral(", "), position, measureOnly);
    MLayoutBox second;
    y.draw(second, context, position, font, false, false, false, measureOnly, false);
    box += second;
    return box;
}

// The inside is measured before anything is placed, because both brackets take their size from its
// box. The three boxes are then added in reading order to give the result.
MLayoutBox MOrderedPair::draw(MDrawContext& context, MIntPoint& position, const QFont& font, bool measureOnly)
{
    const MLayoutBox inside = drawElements(context, position, font, true);
    MLayoutBox box = openingBracket(context, position, font, inside, measureOnly);
    box += drawElements(context, position, font, measureOnly);
    box += layoutParenthesis(context, position, font, inside, false, measureOnly);
    return box;
}

bool MOrderedPair::canWriteText(int notation) const
{
    return x.canWriteText(notation) && y.canWriteText(notation);
}

CString MOrderedPair::text(int notation) const
{
    const CString inside = joinMathText3(notation, x.text(notation), ",", y.text(notation));
    return parenthesised(notation, inside, x.isFlat() && y.isFlat());
}

QList<MPrintable*> MOrderedPair::subItems() const
{
    // The list hands out the coordinates for reading; it owns neither.
    return { const_cast<MExpression*>(&x), const_cast<MExpression*>(&y) };
}

CString MOrderedPair::toDescriptionText() const
{
    return "[(" + descriptionText(x) + ", " + descriptionText(y) + ")]";
}

CString MOrderedPair::toInputText() const
{
    return "(" + inputText(x) + ", " + inputText(y) + ")";
}

// The factor makes order count: coordinate hashes 2 and 3 give 13, swapped they give 17. Unsigned
// overflow simply wraps.
quint32 MOrderedPair::hash() const
{
    return MExpression::hash(x) * 5u + MExpression::hash(y);
}

bool MOrderedPair::containsKind(int kind) const
{
    return x.containsKind(kind) || y.containsKind(kind);
}

bool MOrderedPair::isInvalid() const
{
    return !x.isWellFormed() || !y.isWellFormed();
}

bool MOrderedPair::largestMagnitude(double& out) const
{
    double a = 0, b = 0;
    if (!x.largestMagnitude(a) || !y.largestMagnitude(b))
        return false;
    out = std::max(a, b);
    return true;
}

void MOrderedPair::clearLayoutCache()
{
    x.clearLayoutCache();
    y.clearLayoutCache();
}

// Starting j after i compares each two pairs once and no pair with itself. A count of 0 or 1 gives
// false without reading the array.
bool MOrderedPair::hasDuplicates(const MOrderedPair* pairs, int count)
{
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j)
            if (pairs[i] == pairs[j])
                return true;
    return false;
}

// The axis tests must come before the sign tests, which take anything not above zero as negative.
// For (-2, 3) neither axis test holds, vx > 0 fails and vy > 0 holds, giving II.
CString MOrderedPair::locationName() const
{
    double vx = 0, vy = 0;
    if (!x.evaluate(vx, 0, 0) || !y.evaluate(vy, 0, 0))
        return CString();
    const bool xZero = isNearlyZero(vx);
    const bool yZero = isNearlyZero(vy);
    if (xZero && yZero)
        return "origin";
    if (xZero)
        return "y-axis";
    if (yZero)
        return "x-axis";
    if (vx > 0)
        return vy > 0 ? "I" : "IV";
    return vy > 0 ? "II" : "III";
}

void MOrderedPair::randomNearby(MOrderedPair& out, double distance, const MExpression& step) const
{
    double v = 1;
    if (!step.evaluate(v, 0, 0) || isNearlyZero(v))
        v = 1;
    else
        v = std::abs(v);
    // Grid steps allowed each way: distance 6 with step 2 gives 3, so a coordinate moves by at
    // most 6. Distance 1 with step 4 rounds to 0 and is raised to 1, since the loop below could
    // otherwise draw only zeros and would never end.
    const int n = std::max(1, roundToInt(std::abs(distance) / v));
    int i = 0, j = 0;
    // With n >= 1 each draw has a nonzero choice, so this ends.
    do {
        i = randomInt(-n, n);
        j = randomInt(-n, n);
    } while (i == 0 && j == 0);
    // Both results are finished before out is written, so out may be this pair and step may be one
    // of its coordinates.
    MExpression nx = shifted(x, step, i);
    MExpression ny = shifted(y, step, j);
    out.x = std::move(nx);
    out.y = std::move(ny);
}

// Works on copies and repeats until a change is made. Changes can pile up in one pass: (2, 5) may
// be swapped to (5, 2) and then negated to (-5, 2).
void MOrderedPair::randomVariant(int maxShift)
{
    MExpression vx(x);
    MExpression vy(y);
    // Every pass draws the final shift with a fixed chance, and that shift ends the passes.
    for (bool changed = false; !changed;) {
        // Swapping equal coordinates, like negating a zero below, would alter nothing yet set
        // changed and end the loop, so those cases are skipped.
        if (randomChance(25) && MExpression::isNotEqual(vx, vy)) {
            std::swap(vx, vy);
            changed = true;
        }
        if (randomChance(20) && !isZero(vx)) {
            vx = negated(vx);
            changed = true;
        }
        if (randomChance(20) && !isZero(vy)) {
            vy = negated(vy);
            changed = true;
        }
        if (randomChance(15)) {
            vx = plusInt(vx, randomInt(-maxShift, maxShift, true));
            changed = true;
        }
        if (randomChance(15)) {
            vy = plusInt(vy, randomInt(-maxShift, maxShift, true));
            break;
        }
    }
    x = std::move(vx);
    y = std::move(vy);
}

// ----------------------------------------------------------------------- MOrderedNTuple

MOrderedNTuple::MOrderedNTuple() = default;

MOrderedNTuple::MOrderedNTuple(const MOrderedNTuple& other)
    : CObject()
    , MPrintable()
{
    *this = other;
}

MOrderedNTuple::MOrderedNTuple(const MExpression& a, const MExpression& b, const MExpression& c)
{
    setTriple(a, b, c);
}

// Without the self test, resize would destroy the entries about to be copied. The array is built
// anew even when the counts agree, so earlier element pointers become invalid.
MOrderedNTuple& MOrderedNTuple::operator=(const MOrderedNTuple& other)
{
    if (this == &other)
        return *this;
    resize(other.m_count);
    for (int i = 0; i < m_count; ++i)
        m_elements[i] = other.m_elements[i];
    return *this;
}

MOrderedNTuple::~MOrderedNTuple() = default;

// Keeps the rule that m_elements is null exactly when m_count is 0. The count drops to 0 before
// the new array is requested, so a failed allocation leaves a valid empty tuple.
void MOrderedNTuple::resize(int n)
{
    m_elements.reset();
    m_count = 0;
    if (n <= 0)
        return;
    m_elements = std::make_unique<MExpression[]>(size_t(n));
    m_count = n;
}

// The pointer refers into the tuple's own array and is good only until the next resize,
// assignment, setTriple or load.
const MExpression* MOrderedNTuple::element(int index) const
{
    return index >= 0 && index < m_count ? &m_elements[index] : nullptr;
}

int MOrderedNTuple::setElement(int index, const MExpression& value)
{
    if (index < 0 || index >= m_count)
        return 0;
    m_elements[index] = value;
    return 1;
}

void MOrderedNTuple::setTriple(const MExpression& a, const MExpression& b, const MExpression& c)
{
    // The arguments may be entries of this tuple: copy them before the entries go.
    MExpression ca(a), cb(b), cc(c);
    resize(3);
    m_elements[0] = std::move(ca);
    m_elements[1] = std::move(cb);
    m_elements[2] = std::move(cc);
}

int MOrderedNTuple::toOrderedPair(MOrderedPair& out) const
{
    if (m_count != 2)
        return 0;
    out.x = m_elements[0];
    out.y = m_elements[1];
    return 1;
}

void MOrderedNTuple::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kTupleSchema << m_count;
        for (int i = 0; i < m_count; ++i)
            ar << m_elements[i];
        return;
    }
    readPairSchema(ar, kTupleSchema);
    resize(0);
    qint32 count = 0;
    ar >> count;
    // Tested before resize, so a damaged count cannot cause a huge allocation. With 100 bytes left
    // in a buffered archive at most 100 / 20 = 5 entries are accepted; an unbuffered archive is
    // held to the fixed cap alone.
    if (count < 0 || count > kMaxStoredEntries
        || (ar.IsBuffered() && count > ar.BytesRemaining() / kMinExpressionBytes))
        MArchiveCorruptData().raise();
    resize(count);
    for (int i = 0; i < m_count; ++i)
        ar >> m_elements[i];
}

bool MOrderedNTuple::operator==(const MOrderedNTuple& other) const
{
    if (m_count != other.m_count)
        return false;
    for (int i = 0; i < m_count; ++i)
        if (!MExpression::isEqual(m_elements[i], other.m_elements[i]))
            return false;
    return true;
}

MLayoutBox* MOrderedNTuple::layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly)
{
    *result = draw(*context, *position, defaultMathFont(), measureOnly != 0);
    return result;
}

// layout takes no font and the commas use the default math font, so the font handed to draw
// reaches only the brackets and the empty tuple's text.
MLayoutBox MOrderedNTuple::drawElements(MDrawContext& context, MIntPoint& position, bool measureOnly)
{
    MLayoutBox box;
    for (int i = 0; i < m_count; ++i) {
        MLayoutBox entry;
        m_elements[i].layout(&entry, &context, &position, measureOnly);
        box += entry;
        if (i + 1 < m_count)
            box += layoutText(context, defaultMathFont(), QStringLiteral(", "), position, measureOnly);
    }
    return box;
}

MLayoutBox MOrderedNTuple::draw(MDrawContext& context, MIntPoint& position, const QFont& font, bool measureOnly)
{
    if (m_count == 0)
        return layoutText(context, font, QStringLiteral("(Empty N-Tuple)"), position, measureOnly);
    const MLayoutBox inside = drawElements(context, position, true);
    MLayoutBox box = openingBracket(context, position, font, inside, measureOnly);
    box += drawElements(context, position, measureOnly);
    box += layoutParenthesis(context, position, font, inside, false, measureOnly);
    return box;
}

// Ask this before calling text, which does not test for an empty tuple and would return bare
// parentheses.
bool MOrderedNTuple::canWriteText(int notation) const
{
    if (m_count == 0)
        return false;
    for (int i = 0; i < m_count; ++i)
        if (!m_elements[i].canWriteText(notation))
            return false;
    return true;
}

// Joins from the left, so a and b are combined first and c is added to the result. One entry that
// is not flat stretches the LaTeX brackets.
CString MOrderedNTuple::text(int notation) const
{
    CString inside;
    bool flat = true;
    for (int i = 0; i < m_count; ++i) {
        inside = i == 0 ? m_elements[i].text(notation)
                        : joinMathText3(notation, inside, ",", m_elements[i].text(notation));
        flat = flat && m_elements[i].isFlat();
    }
    return parenthesised(notation, inside, flat);
}

QList<MPrintable*> MOrderedNTuple::subItems() const
{
    QList<MPrintable*> items;
    for (int i = 0; i < m_count; ++i)
        items.append(&m_elements[i]);
    return items;
}

CString MOrderedNTuple::toInputText() const
{
    if (m_count == 0)
        return "(Empty n-tuple)";
    CString out("(");
    for (int i = 0; i < m_count; ++i) {
        if (i > 0)
            out += ", ";
        out += inputText(m_elements[i]);
    }
    out += ")";
    return out;
}

CString MOrderedNTuple::toDescriptionText() const
{
    return "[" + toInputText() + "]";
}

// The running value is multiplied by -3 modulo 2^32 at each entry, which makes position matter:
// entry hashes 2 then 3 give 3 - 6, while 3 then 2 give 2 - 9.
quint32 MOrderedNTuple::hash() const
{
    quint32 h = 0;
    for (int i = 0; i < m_count; ++i)
        h = MExpression::hash(m_elements[i]) - 3u * h;
    return h;
}

bool MOrderedNTuple::containsKind(int kind) const
{
    for (int i = 0; i < m_count; ++i)
        if (m_elements[i].containsKind(kind))
            return true;
    return false;
}

bool MOrderedNTuple::isInvalid() const
{
    for (int i = 0; i < m_count; ++i)
        if (!m_elements[i].isWellFormed())
            return true;
    return false;
}

bool MOrderedNTuple::largestMagnitude(double& out) const
{
    if (m_count == 0)
        return false;
    double best = 0;
    for (int i = 0; i < m_count; ++i) {
        double v = 0;
        if (!m_elements[i].largestMagnitude(v))
            return false;
        // The first value is taken as it is, not compared with the initial 0, so the result is one
        // of the values the entries reported.
        best = i == 0 ? v : std::max(best, v);
    }
    out = best;
    return true;
}

void MOrderedNTuple::clearLayoutCache()
{
    for (int i = 0; i < m_count; ++i)
        m_elements[i].clearLayoutCache();
}
