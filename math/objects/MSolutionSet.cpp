/*
 * Stores a set of solutions in one of three states: a finite list, all reals except a list, or all
 * reals. Both list forms use the same nodes, so m_state decides whether a node is a member or a
 * gap. Union and difference build their answer in a local set and pass it on through takeResult,
 * as does reading an archive. contains and solutionAt move a cursor that removeCurrent acts on.
 * Changes to the nodes, the state or the empty text drop the cached layout box, which draw fills
 * again.
 */
#include "math/objects/MSolutionSet.h"

#include "core/model/CArchive.h"
#include "core/model/MException.h"
#include "core/drawing/MathFonts.h"
#include "core/util/NumericUtils.h"
#include "core/drawing/StretchedDelimiters.h"
#include "core/drawing/TextMeasure.h"
#include "core/model/ArchiveChecks.h"
#include "math/tree/MExpression.h"
#include "math/printing/MathText.h"

#include <QtGui/QFont>

#include <algorithm>
#include <limits>

// A value with its multiplicity, which append stores as -1 when the set does not count
// multiplicities. Nodes are allocated one by one, so a pointer to a value survives growth of the
// vector but not removal of its node.
struct MSolutionSet::Node
{
    Node(const MExpression& v, qint32 m)
        : value(v)
        , multiplicity(m)
    {
    }
    MExpression value;
    qint32 multiplicity;
};

namespace {

constexpr qint32 kNewestSchema = 2;
// Far more solutions than any question lists; a larger count marks a corrupt record.
constexpr qint32 kMaxStoredSolutions = 100000;
// The smallest stored expression: the older node form's five integers.
constexpr qint64 kMinStoredExpressionBytes = 5 * 4;

const char* const kAllRealsText = "{ All real numbers. }";
const char* const kAllRealsExceptText = "All reals except ";
const char* const kDefaultEmptyText = "No solution.";

// Multiplicities come from files too; adding two of them must not overflow.
qint32 addMultiplicities(qint32 a, qint32 b)
{
    // Widening before the addition keeps the sum exact, and the clamp then pins it: 2147483647 + 1
    // stays 2147483647.
    const qint64 sum = qint64(a) + qint64(b);
    return qint32(std::clamp<qint64>(sum, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

CString multiplicityText(const char* format, int multiplicity)
{
    CString s;
    s.Format(format, multiplicity);
    return s;
}

} // namespace

MSolutionSet::MSolutionSet()
    : m_emptyText(kDefaultEmptyText)
{
}

MSolutionSet::MSolutionSet(const MSolutionSet& other)
    : MPrintable(other)
{
    copyFrom(other);
}

MSolutionSet& MSolutionSet::operator=(const MSolutionSet& other)
{
    if (this != &other)
        copyFrom(other);
    return *this;
}

// Defined here, where Node is a complete type, because destroying the owned nodes needs it.
MSolutionSet::~MSolutionSet() = default;

// Makes new nodes and resets the cursor and cached box instead of copying them. The old nodes go
// first, so copying a set from itself would lose them; operator= tests for that.
void MSolutionSet::copyFrom(const MSolutionSet& other)
{
    deleteList();
    m_nodes.reserve(other.m_nodes.size());
    for (const auto& n : other.m_nodes)
        m_nodes.push_back(std::make_unique<Node>(n->value, n->multiplicity));
    m_state = other.m_state;
    m_countMultiplicity = other.m_countMultiplicity;
    m_emptyText = other.m_emptyText;
}

// Swaps the nodes, so none is copied, but result ends up holding the old nodes under its own
// state. Pass a temporary whose contents are no longer needed afterwards.
void MSolutionSet::takeResult(MSolutionSet& result)
{
    m_nodes.swap(result.m_nodes);
    m_cursor = -1;
    m_layoutCached = 0;
    m_state = result.m_state;
    m_countMultiplicity = result.m_countMultiplicity;
    m_emptyText = result.m_emptyText;
}

void MSolutionSet::clear()
{
    deleteList();
    m_state = List;
}

void MSolutionSet::deleteList()
{
    m_nodes.clear();
    m_cursor = -1;
    m_layoutCached = 0;
}

// Moving between List and ExceptList keeps the nodes and reverses their meaning: {1, 2} becomes
// all reals except 1 and 2. An unknown state is refused before anything changes.
int MSolutionSet::setState(int newState)
{
    if (newState != AllReals && newState != ExceptList && newState != List)
        return 0;
    if (newState == AllReals)
        deleteList();
    m_state = newState;
    m_layoutCached = 0;
    return 1;
}

// Allowed only on an empty list, because nodes already stored carry multiplicities written under
// the old setting.
int MSolutionSet::setCountMultiplicity(int flag)
{
    if (!m_nodes.empty() || m_state != List)
        return 0;
    m_countMultiplicity = flag != 0;
    return 1;
}

void MSolutionSet::setEmptyText(const CString& text)
{
    m_emptyText = text;
    m_layoutCached = 0;
}

// ---------------------------------------------------------------- elements

bool MSolutionSet::solutionAt(int index, MExpression& out)
{
    // A good index also moves the cursor, so removeCurrent then deletes the solution just fetched.
    // A bad one leaves out and the cursor alone.
    if (index < 0 || index >= count())
        return false;
    m_cursor = index;
    out = m_nodes[size_t(index)]->value;
    return true;
}

int MSolutionSet::multiplicityAt(int index) const
{
    if (index < 0 || index >= count())
        return 0;
    return m_nodes[size_t(index)]->multiplicity;
}

int MSolutionSet::indexOf(const MExpression& value) const
{
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        if (MExpression::isEqual(m_nodes[i]->value, value))
            return int(i);
    }
    return -1;
}

// A miss sets the cursor to -1, so a following removeCurrent does nothing instead of deleting an
// earlier find.
bool MSolutionSet::contains(const MExpression& value)
{
    m_cursor = indexOf(value);
    return m_cursor >= 0;
}

// Tests membership of the set, whereas contains only searches the nodes: for all reals except 3,
// includes gives false for 3 and contains gives true.
bool MSolutionSet::includes(const MExpression& value) const
{
    switch (m_state) {
    case List:
        return indexOf(value) >= 0;
    case ExceptList:
        return indexOf(value) < 0;
    case AllReals:
        return true;
    default:
        return false;
    }
}

// Does not look for an equal value; add does that. Returns 2 for the first node and 1 for later
// ones.
int MSolutionSet::append(const MExpression& value, int multiplicity)
{
    const bool wasEmpty = m_nodes.empty();
    m_nodes.push_back(std::make_unique<Node>(value, m_countMultiplicity ? multiplicity : -1));
    m_layoutCached = 0;
    return wasEmpty ? 2 : 1;
}

// Returns 1 when the set is all reals, 2 for an except list, 3 for a new list entry, and 0 when
// the value was already listed or the state is unknown.
int MSolutionSet::add(const MExpression& value, int multiplicity)
{
    switch (m_state) {
    case AllReals:
        return 1;
    case ExceptList: {
        // Adding a value to an except list closes a gap, so its node goes. With no gap left the
        // set becomes all reals.
        const int at = indexOf(value);
        if (at >= 0)
            removeAt(at);
        if (m_nodes.empty())
            setState(AllReals);
        return 2;
    }
    case List: {
        const int at = indexOf(value);
        if (at < 0) {
            append(value, multiplicity);
            return 3;
        }
        if (m_countMultiplicity) {
            Node& node = *m_nodes[size_t(at)];
            node.multiplicity = addMultiplicities(node.multiplicity, multiplicity);
            m_layoutCached = 0;
        }
        return 0;
    }
    default:
        return 0;
    }
}

// index must be in range. The cursor follows its node: at 2 it drops to 1 when node 0 goes. When
// its own node goes it stays and names the next one, or becomes -1 if there is none.
void MSolutionSet::removeAt(int index)
{
    m_nodes.erase(m_nodes.begin() + index);
    if (m_cursor > index)
        --m_cursor;
    else if (m_cursor == index && m_cursor >= count())
        m_cursor = -1;
    m_layoutCached = 0;
}

int MSolutionSet::removeCurrent()
{
    if (m_cursor < 0 || m_cursor >= count())
        return 0;
    removeAt(m_cursor);
    return 1;
}

void MSolutionSet::removeImaginary()
{
    if (m_state != List)
        return;
    // Runs backwards, so an erase shifts only nodes already tested.
    for (int i = count() - 1; i >= 0; --i) {
        if (m_nodes[size_t(i)]->value.isImaginary())
            removeAt(i);
    }
}

// ---------------------------------------------------------------- set algebra

void MSolutionSet::unionOf(const MSolutionSet& other, MSolutionSet& result) const
{
    // Filled aside and handed over at the end, so result may be this set or other.
    MSolutionSet out;
    out.m_countMultiplicity = m_countMultiplicity && other.m_countMultiplicity;
    const MSolutionSet* except = nullptr;
    const MSolutionSet* list = nullptr;
    if (m_state == AllReals || other.m_state == AllReals) {
        out.m_state = AllReals;
    } else if (m_state == List && other.m_state == List) {
        out = *this;
        for (const auto& n : other.m_nodes)
            out.add(n->value, other.m_countMultiplicity ? n->multiplicity : 1);
    } else if (m_state == ExceptList && other.m_state == ExceptList) {
        out = *this;
        // Only a number missing from both sets is missing from the union: except {1, 2} joined
        // with except {2, 3} is except {2}.
        for (int i = out.count() - 1; i >= 0; --i) {
            if (other.indexOf(out.m_nodes[size_t(i)]->value) < 0)
                out.removeAt(i);
        }
        if (out.m_nodes.empty())
            out.setState(AllReals);
    } else if (m_state == ExceptList && other.m_state == List) {
        except = this;
        list = &other;
    } else if (m_state == List && other.m_state == ExceptList) {
        except = &other;
        list = this;
    }
    if (except) {
        // Listed values close gaps: except {1, 2} joined with {2, 5} is except {1}, and 5 was a
        // member already.
        out = *except;
        for (int i = out.count() - 1; i >= 0; --i) {
            if (list->indexOf(out.m_nodes[size_t(i)]->value) >= 0)
                out.removeAt(i);
        }
        if (out.m_nodes.empty())
            out.setState(AllReals);
    }
    result.takeResult(out);
}

void MSolutionSet::differenceOf(const MSolutionSet& other, MSolutionSet& result) const
{
    MSolutionSet out;
    out.m_countMultiplicity = m_countMultiplicity && other.m_countMultiplicity;
    if (other.m_state == ExceptList) {
        // Taking away all reals except E leaves the members of E that this set includes: {1, 2, 5}
        // less except {2, 7} is {2}.
        for (const auto& n : other.m_nodes) {
            if (!includes(n->value))
                continue;
            const int mine = m_state == List ? indexOf(n->value) : -1;
            const int multiplicity = out.m_countMultiplicity && mine >= 0 ? m_nodes[size_t(mine)]->multiplicity : 1;
            out.append(n->value, multiplicity);
        }
    } else if (other.m_state == List) {
        out = *this;
        for (const auto& n : other.m_nodes) {
            if (!out.includes(n->value))
                continue;
            // The first value taken from all reals starts an except list, and later ones extend
            // it. Because includes is asked of out, a value listed twice in other makes only one
            // gap.
            if (out.m_state == AllReals) {
                out.m_state = ExceptList;
                out.append(n->value, 1);
            } else if (out.m_state == ExceptList) {
                out.append(n->value, 1);
            } else if (out.m_state == List) {
                out.removeAt(out.indexOf(n->value));
            }
        }
    }
    result.takeResult(out);
}

// Uses the rule that A without (A without B) is the intersection, so differenceOf deals with the
// mix of states. For {1, 2, 3} and {2, 3} the first step leaves {1} and the second {2, 3}.
void MSolutionSet::intersectionOf(MSolutionSet& result, const MSolutionSet& a, const MSolutionSet& b)
{
    MSolutionSet aMinusB;
    a.differenceOf(b, aMinusB);
    a.differenceOf(aMinusB, result);
}

void MSolutionSet::unionWith(const MSolutionSet& other)
{
    MSolutionSet result;
    unionOf(other, result);
    takeResult(result);
}

void MSolutionSet::subtract(const MSolutionSet& other)
{
    MSolutionSet result;
    differenceOf(other, result);
    takeResult(result);
}

// All reals pass through unchanged whatever the bounds, and an except list is refused. The test
// !(low < high) also refuses a NaN bound. For a list, out must be another set, because it is
// cleared before the nodes are read.
bool MSolutionSet::valuesInRange(double low, bool lowClosed, double high, bool highClosed, MSolutionSet& out) const
{
    if (m_state == AllReals) {
        out = *this;
        return true;
    }
    if (m_state != List || !(low < high))
        return false;
    out.clear();
    for (const auto& n : m_nodes) {
        MSolutionSet values;
        if (!n->value.integerValuesInRange(low, lowClosed, high, highClosed, values))
            continue;
        MSolutionSet joined;
        // The union merges equal values coming from different solutions. takeResult leaves the
        // previous contents in joined, which ends with this pass.
        out.unionOf(values, joined);
        out.takeResult(joined);
    }
    return true;
}

bool MSolutionSet::restrictToRange(double low, bool lowClosed, double high, bool highClosed)
{
    MSolutionSet fresh;
    if (!valuesInRange(low, lowClosed, high, highClosed, fresh))
        return false;
    takeResult(fresh);
    return true;
}

// Only a closed end is loosened by nearlyEqual; an open end uses the bare comparison. With low 2
// closed and high 5 open, 2 is inside and 5 is not.
bool inInterval(double value, double low, bool lowClosed, double high, bool highClosed)
{
    const bool aboveLow = value > low || (lowClosed && nearlyEqual(value, low, 4));
    const bool belowHigh = value < high || (highClosed && nearlyEqual(value, high, 4));
    return aboveLow && belowHigh;
}

// ---------------------------------------------------------------- queries

bool MSolutionSet::operator==(const MSolutionSet& other) const
{
    if (m_state != other.m_state || count() != other.count())
        return false;
    // Order is ignored, and used lets a node of other match only once. {1, 1, 2} and {1, 2, 2}
    // have equal counts, but the second 1 finds no free partner, so they differ.
    std::vector<bool> used(other.m_nodes.size(), false);
    for (const auto& mine : m_nodes) {
        bool matched = false;
        for (size_t j = 0; j < other.m_nodes.size() && !matched; ++j) {
            const Node& theirs = *other.m_nodes[j];
            if (!used[j] && theirs.multiplicity == mine->multiplicity
                && MExpression::isEqual(theirs.value, mine->value)) {
                used[j] = true;
                matched = true;
            }
        }
        if (!matched)
            return false;
    }
    return true;
}

bool MSolutionSet::containsKind(int kind) const
{
    return std::any_of(m_nodes.begin(), m_nodes.end(), [kind](const auto& n) { return n->value.containsKind(kind); });
}

bool MSolutionSet::isInvalid() const
{
    return std::any_of(m_nodes.begin(), m_nodes.end(), [](const auto& n) { return !n->value.isWellFormed(); });
}

bool MSolutionSet::largestMagnitude(double& out) const
{
    if (m_nodes.empty())
        return false;
    double best = 0;
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        double v = 0;
        if (!m_nodes[i]->value.largestMagnitude(v))
            return false;
        if (i == 0 || v > best)
            best = v;
    }
    out = best;
    return true;
}

// Sorting makes the result independent of node order, in line with operator==. Node values 2 and 5
// are taken as 5, 2 and give 5 * 3 + 2 = 17. An except list is multiplied by -3 modulo 2^32 to set
// it apart from the plain list.
quint32 MSolutionSet::hash() const
{
    if (m_state == AllReals)
        return 314159u;
    quint32 h = 99;
    if (!m_nodes.empty()) {
        std::vector<int> values;
        values.reserve(m_nodes.size());
        for (const auto& n : m_nodes) {
            quint32 v = MExpression::hash(n->value);
            if (m_countMultiplicity)
                v += quint32(n->multiplicity);
            values.push_back(int(v));
        }
        sortIntsDescending(values.data(), int(values.size()));
        h = 0;
        for (int v : values)
            h = h * 3u + quint32(v);
    }
    if (m_state == List)
        return h;
    if (m_state == ExceptList)
        return h * quint32(-3);
    return 0;
}

bool MSolutionSet::multiplicityShown(int index) const
{
    return m_state == List && m_countMultiplicity && m_nodes[size_t(index)]->multiplicity > 1;
}

// The empty text is for plain lists only; an except list without nodes still prints its prefix and
// a pair of empty braces.
CString MSolutionSet::toDescriptionText() const
{
    if (m_state == AllReals)
        return kAllRealsText;
    if (m_state != List && m_state != ExceptList)
        return "# Illegal meaning-Error 87 #";
    if (m_state == List && m_nodes.empty())
        return m_emptyText;
    CString out = "{";
    for (int i = 0; i < count(); ++i) {
        if (i > 0)
            out += ", ";
        // The description writer rewrites its tree; the set's own solutions stay untouched.
        MExpression copy(m_nodes[size_t(i)]->value);
        CString part;
        copy.toDescriptionText(part, true, 0);
        out += part;
        if (multiplicityShown(i))
            out += multiplicityText(" mult. %i", m_nodes[size_t(i)]->multiplicity);
    }
    out += "}";
    return m_state == ExceptList ? CString(kAllRealsExceptText) + out : out;
}

CString MSolutionSet::toInputText() const
{
    if (m_state == AllReals)
        return kAllRealsText;
    if (m_state != List && m_state != ExceptList)
        return "ERROR 33.112";
    if (m_state == List && m_nodes.empty())
        return "NO SOLUTIONS";
    CString out = "{";
    for (int i = 0; i < count(); ++i) {
        if (i > 0)
            out += ", ";
        CString part;
        m_nodes[size_t(i)]->value.toInputText(part);
        out += part;
        if (multiplicityShown(i))
            out += multiplicityText(" mult. %i", m_nodes[size_t(i)]->multiplicity);
    }
    out += "}";
    return m_state == ExceptList ? CString(kAllRealsExceptText) + out : out;
}

void MSolutionSet::clearLayoutCache()
{
    for (auto& n : m_nodes)
        n->value.clearLayoutCache();
}

// ---------------------------------------------------------------- layout

MLayoutBox* MSolutionSet::layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly)
{
    if (!result || !context || !position)
        return result;
    *result = draw(*context, *position, defaultMathFont(), measureOnly != 0);
    return result;
}

MLayoutBox MSolutionSet::drawElements(MDrawContext& context, MIntPoint& pen, const QFont& font, bool measureOnly)
{
    MLayoutBox box;
    for (int i = 0; i < count(); ++i) {
        MLayoutBox part;
        m_nodes[size_t(i)]->value.draw(part, context, pen, font, false, false, false, measureOnly, false);
        box += part;
        if (multiplicityShown(i)) {
            const CString mult = multiplicityText(" mult. %i", m_nodes[size_t(i)]->multiplicity);
            box += layoutText(context, font, mult.ToQString(), pen, measureOnly);
        }
        if (i + 1 < count())
            box += layoutText(context, font, QStringLiteral(", "), pen, measureOnly);
    }
    return box;
}

MLayoutBox MSolutionSet::draw(MDrawContext& context, MIntPoint& pen, const QFont& font, bool measureOnly)
{
    // A repeated measuring call is answered from the stored box. A painting call has to go on,
    // since the content must still be drawn.
    if (measureOnly && m_layoutCached)
        return m_layoutBox;
    MLayoutBox box;
    if (m_state == AllReals) {
        box = layoutText(context, font, QString::fromLatin1(kAllRealsText), pen, measureOnly);
    } else if (m_state == List && m_nodes.empty()) {
        box = layoutText(context, font, m_emptyText.ToQString(), pen, measureOnly);
    } else if (m_state == List || m_state == ExceptList) {
        if (m_state == ExceptList)
            box = layoutText(context, font, QString::fromLatin1(kAllRealsExceptText), pen, measureOnly);
        // Measuring moves a copy of the pen, so the opening brace still starts at the right place.
        MIntPoint probe = pen;
        const MLayoutBox inside = drawElements(context, probe, font, true);
        const QFont braces = symbolFont(font, QFont::StyleNormal);
        box += layoutStretchedText(context, braces, QStringLiteral("{"), pen, inside, true, measureOnly, 18, 0.0);
        box += drawElements(context, pen, font, measureOnly);
        box += layoutStretchedText(context, braces, QStringLiteral("}"), pen, inside, true, measureOnly, 18, 0.0);
    }
    // Painting after measuring returns the box stored earlier. A new method that changes what is
    // shown must set m_layoutCached to 0, or measuring goes on giving the old size.
    if (!m_layoutCached) {
        m_layoutBox = box;
        m_layoutCached = 1;
    }
    return m_layoutBox;
}

// ---------------------------------------------------------------- text forms

bool MSolutionSet::canWriteText(int notation) const
{
    if (m_state == AllReals)
        return true;
    if (m_state != List && m_state != ExceptList)
        return false;
    return std::all_of(
        m_nodes.begin(), m_nodes.end(), [notation](const auto& n) { return n->value.canWriteText(notation); });
}

CString MSolutionSet::elementsText(int notation, bool delimited) const
{
    // Notation 2 picks the shorter of the LaTeX and AsciiMath forms, and LaTeX wins a tie.
    // Delimiters and braces count too: 8 characters in flat LaTeX, 4 in AsciiMath. An empty string
    // marks a form that cannot be written, since a written one has at least its braces.
    if (notation == 2) {
        const CString latex = canWriteText(0) ? elementsText(0, true) : CString();
        const CString ascii = canWriteText(1) ? elementsText(1, true) : CString();
        if (latex.IsEmpty())
            return ascii;
        if (ascii.IsEmpty())
            return latex;
        return ascii.GetLength() < latex.GetLength() ? ascii : latex;
    }
    const int ascii = notation == 1 ? 1 : 0;
    CString joined;
    for (int i = 0; i < count(); ++i) {
        CString element = m_nodes[size_t(i)]->value.text(notation);
        if (multiplicityShown(i)) {
            const int m = m_nodes[size_t(i)]->multiplicity;
            if (ascii)
                element = joinMathText(
                    notation, element, joinMathText(notation, "\\ ", wrapMathText(1, multiplicityText("mult. %i", m))));
            else
                element = joinMathText(notation, element, wrapMathText(0, multiplicityText(" mult. %i", m)));
        }
        joined = i == 0 ? element : joinMathText3(notation, joined, ",", element);
    }
    if (ascii) {
        const CString braced = "{" + joined + "}";
        return delimited ? "`" + braced + "`" : braced;
    }
    const bool flat = std::all_of(m_nodes.begin(), m_nodes.end(), [](const auto& n) { return n->value.isFlat(); });
    const CString braced = flat ? "\\{" + joined + "\\}" : "\\left\\{" + joined + "\\right\\}";
    return delimited ? "\\(" + braced + "\\)" : braced;
}

CString MSolutionSet::text(int notation) const
{
    if (m_state == List && !m_nodes.empty())
        return elementsText(notation, false);
    return CString();
}

CString MSolutionSet::delimitedText(int notation) const
{
    // The texts for all reals and for an empty list are prose, so they are escaped for HTML and
    // get no math delimiters. The except prefix likewise stays outside the delimiters.
    switch (m_state) {
    case AllReals:
        return escapeMathHtml(kAllRealsText);
    case List:
        return m_nodes.empty() ? escapeMathHtml(m_emptyText) : elementsText(notation, true);
    case ExceptList:
        return CString(kAllRealsExceptText) + elementsText(notation, true);
    default:
        return CString();
    }
}

QList<MPrintable*> MSolutionSet::subItems() const
{
    QList<MPrintable*> items;
    for (const auto& n : m_nodes)
        items.append(&n->value);
    return items;
}

int MSolutionSet::maxDecimalPlaces() const
{
    int best = 0;
    for (const auto& n : m_nodes)
        best = std::max(best, n->value.maxDecimalPlaces());
    return best;
}

// ---------------------------------------------------------------- archive form

void MSolutionSet::write(CArchive& ar) const
{
    // read takes the fields in exactly this order, so a change here needs a new schema number and
    // a matching branch there.
    ar << kNewestSchema << m_state << m_countMultiplicity << m_emptyText << qint32(count());
    for (const auto& n : m_nodes)
        ar << n->value << n->multiplicity;
}

void MSolutionSet::read(CArchive& ar)
{
    requireArchiveBytes(ar, 4);
    qint32 schema = 0;
    ar >> schema;
    if (schema > kNewestSchema)
        throwLoadingFutureVersion();
    // Decoded aside, so a refused record never leaves this set half replaced.
    MSolutionSet loaded;
    requireArchiveBytes(ar, 4);
    ar >> loaded.m_state;
    // Older records hold neither field, so the values of a newly constructed set stay in place.
    if (schema >= 2) {
        requireArchiveBytes(ar, 4);
        ar >> loaded.m_countMultiplicity;
        ar >> loaded.m_emptyText;
    }
    requireArchiveBytes(ar, 4);
    qint32 n = 0;
    ar >> n;
    // Least size of one solution: 20 bytes in the older form, 24 with the multiplicity of schema
    // 2. With 240 bytes left in a buffered archive, a schema 2 record may claim at most 10
    // solutions.
    const qint64 perSolution = kMinStoredExpressionBytes + (schema >= 2 ? 4 : 0);
    if (n < 0 || n > kMaxStoredSolutions || (ar.IsBuffered() && n > ar.BytesRemaining() / perSolution))
        MArchiveCorruptData().raise();
    for (qint32 i = 0; i < n; ++i) {
        MExpression value;
        ar >> value;
        qint32 multiplicity = 1;
        if (schema >= 2) {
            requireArchiveBytes(ar, 4);
            ar >> multiplicity;
        }
        // append goes by the counting flag loaded above: when it is off, the multiplicity just
        // read is replaced by -1.
        loaded.append(value, multiplicity);
    }
    takeResult(loaded);
}

CArchive& operator<<(CArchive& ar, const MSolutionSet& set)
{
    set.write(ar);
    return ar;
}

CArchive& operator>>(CArchive& ar, MSolutionSet& set)
{
    set.read(ar);
    return ar;
}
