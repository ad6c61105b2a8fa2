/*
 * Stores the factors of a monomial in one inline slot or an owned heap block and supplies the
 * arithmetic, queries, text output and archiving built on them. Variables keep the order in which
 * they first appear; the lists are not sorted. Appending only clears the normal-form flag, and
 * operations that need merged exponents call normalize, which rewrites subscripts, folds repeated
 * variables into their first occurrence and drops zero exponents. Const queries either work on a
 * normalised copy or read the factors exactly as stored, so x·x and x² can give them different
 * answers. Code that changes exponents or subscripts in place must clear the flag itself, because
 * normalize returns at once while it is set.
 */
#include "math/numbers/MVariableList.h"

#include "core/model/CArchive.h"
#include "core/model/CString.h"
#include "core/model/MException.h"
#include "core/model/ArchiveChecks.h"
#include "math/numbers/ExponentArithmetic.h"
#include "math/tree/MExpression.h"
#include "math/objects/MMathObject.h"
#include "math/numbers/MNumber.h"
#include "math/printing/MathText.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <utility>

namespace {

// A stored list starts with either this marker or, in the oldest form, directly with its count. A
// count cannot be negative, so the reader can tell the two apart from the first integer.
constexpr qint32 kListMarker = -100;
constexpr qint32 kListVersion = 2;
// Smallest stored factor: symbol byte and exponent (oldest form); a full record adds
// its version and the object flag.
constexpr qint64 kOldestFactorBytes = 5;
constexpr qint64 kFactorRecordBytes = 13;
// An exponent of exactly 1000 is still written out as repetitions; 1001 is the first to use the
// power form.
constexpr qint32 kMaxRepeatedFactors = 1000;

bool isBare(const MVariableFactor& f, char symbol)
{
    // A symbol with a subscript is a different variable: e_1 is not the constant e, so the skip
    // flags do not leave it out.
    return f.symbol == symbol && !f.attached;
}

bool isSkipped(const MVariableFactor& f, bool skipE, bool skipPi)
{
    return (skipE && isBare(f, 'e')) || (skipPi && isBare(f, 1));
}

} // namespace

// Starts with a live inline slot and switches to the heap only for two or more factors. The new
// capacity is the other list's count, not its capacity, so a heap list that has shrunk to one
// factor is copied back into the inline form.
MVariableList::MVariableList(const MVariableList& other)
    : m_normalized(other.m_normalized)
    , m_inline()
{
    if (other.m_count > 1) {
        // The inline slot must be ended before m_heap is written, because both occupy the same
        // union storage.
        releaseSlots();
        m_heap = new MVariableFactor[other.m_count];
        m_capacity = quint32(other.m_count);
    }
    std::copy(other.factorSlots(), other.factorSlots() + other.m_count, factorSlots());
    m_count = other.m_count;
}

// No union member is started here; takeSlots either constructs the inline slot or sets the heap
// pointer.
MVariableList::MVariableList(MVariableList&& other) noexcept
    : m_normalized(other.m_normalized)
{
    takeSlots(other);
}

MVariableList& MVariableList::operator=(const MVariableList& other)
{
    if (this == &other)
        return *this;
    // Storage is replaced only when it is too small; a larger block is kept and reused. After a
    // replacement the old count is 0, so the loop below has no leftover slots to reset.
    if (other.m_count > int(m_capacity)) {
        releaseSlots();
        m_heap = new MVariableFactor[other.m_count];
        m_capacity = quint32(other.m_count);
        m_count = 0;
    }
    std::copy(other.factorSlots(), other.factorSlots() + other.m_count, factorSlots());
    // Slots past the new count keep no subscript objects alive.
    for (int i = other.m_count; i < m_count; ++i)
        factorSlots()[i] = MVariableFactor();
    m_count = other.m_count;
    m_normalized = other.m_normalized;
    return *this;
}

MVariableList& MVariableList::operator=(MVariableList&& other) noexcept
{
    // The own slots must be released before takeSlots, which overwrites the union without looking
    // at what it holds. The self check keeps a list from releasing the very factors it is about to
    // take.
    if (this != &other) {
        releaseSlots();
        m_normalized = other.m_normalized;
        takeSlots(other);
    }
    return *this;
}

MVariableList::~MVariableList()
{
    releaseSlots();
}

// A union member is not destroyed automatically, so the inline slot needs its explicit destructor
// call. m_capacity keeps its old value: until the caller installs new storage, factorSlots()
// points at ended or freed memory and must not be used.
void MVariableList::releaseSlots()
{
    if (usesInlineSlot())
        m_inline.~MVariableFactor();
    else
        delete[] m_heap;
    m_count = 0;
}

// Precondition: this list holds no live storage, either because it is being constructed or because
// releaseSlots has just run. The normal-form flag is not transferred; the callers copy it.
void MVariableList::takeSlots(MVariableList& other) noexcept
{
    m_count = std::exchange(other.m_count, 0);
    m_capacity = other.m_capacity;
    if (other.usesInlineSlot()) {
        // The other's inline slot stays alive after the move, so that list can still be reused or
        // destroyed with count 0.
        new (&m_inline) MVariableFactor(std::move(other.m_inline));
        return;
    }
    m_heap = other.m_heap;
    // The block now belongs to this list. The other must go back to capacity 1 with a newly
    // constructed slot, or both destructors would delete the same block.
    other.m_capacity = 1;
    new (&other.m_inline) MVariableFactor();
}

// Resetting the used slots lets go of their subscript objects, while the capacity is kept for
// reuse. An empty list is in normal form, so the flag is set.
void MVariableList::clear()
{
    for (int i = 0; i < m_count; ++i)
        factorSlots()[i] = MVariableFactor();
    m_count = 0;
    m_normalized = 1;
}

// The capacity must be at least 2 and no smaller than the count, since capacity 1 means the inline
// slot. Both callers ensure this: reserve asks for more than the current capacity, and append asks
// for 2 or double.
void MVariableList::growTo(int capacity)
{
    auto* grown = new MVariableFactor[capacity];
    std::move(factorSlots(), factorSlots() + m_count, grown);
    // releaseSlots sets m_count to 0, so the count is saved across it. The release also has to
    // come before m_heap is set, as the pointer may share its bytes with the inline slot.
    const int count = m_count;
    releaseSlots();
    m_heap = grown;
    m_capacity = quint32(capacity);
    m_count = count;
}

void MVariableList::reserve(int n)
{
    if (n > int(m_capacity))
        growTo(n);
}

void MVariableList::append(const MVariableFactor& factor)
{
    // The copy is made before growTo can move the slots, so factor may refer to an element of this
    // same list.
    append(MVariableFactor(factor));
}

void MVariableList::append(MVariableFactor&& factor)
{
    // Capacity goes 1, 2, 4, 8 and so on, so repeated appends do not reallocate each time.
    if (m_count == int(m_capacity))
        growTo(m_capacity < 2 ? 2 : int(m_capacity) * 2);
    factorSlots()[m_count++] = std::move(factor);
    m_normalized = 0;
}

MVariableFactor MVariableList::factorAt(int index) const
{
    if (index < 0 || index >= m_count)
        return MVariableFactor();
    return factorSlots()[index];
}

// Compacts in place and keeps the order: with exponents 2, 0, 3 the third factor moves to the
// second slot, the third slot is reset and the count becomes 2.
void MVariableList::removeZeroExponents()
{
    int kept = 0;
    for (int i = 0; i < m_count; ++i) {
        if (factorSlots()[i].exponent == 0)
            continue;
        if (kept != i)
            factorSlots()[kept] = std::move(factorSlots()[i]);
        ++kept;
    }
    for (int i = kept; i < m_count; ++i)
        factorSlots()[i] = MVariableFactor();
    m_count = kept;
}

// The mode matters only to the transform of subscripts; merging and dropping factors is the same
// for every mode.
void MVariableList::normalize(int mode)
{
    if (m_normalized)
        return;
    // Subscripts come first: x_(1+1) and x_2 must merge as one variable. A subscript is a
    // name: one that the transform cannot hold (x_[1/0]) keeps the form it was given, so that
    // the variable stays equal to itself and its text reads back as it. A transform passes
    // over a term several times, and each pass normalised the subscripts inside it again: the
    // work grew threefold with every level of subscripts within subscripts (x_1x_1x_1...,
    // which reads as nested ones, took seconds at a dozen levels). Only the outer level is
    // normalised; subscripts within subscripts keep the form they were given.
    thread_local int subscriptDepth = 0;
    if (subscriptDepth < kNormalizedSubscriptLevels) {
        // The guard restores the depth even if transform throws. While it is alive, a normalize
        // call reached from transform on this thread skips its own subscripts and only merges
        // factors.
        struct Level
        {
            Level() { ++subscriptDepth; }
            ~Level() { --subscriptDepth; }
        } level;
        for (int j = 0; j < m_count; ++j) {
            MExpression* e = factorSlots()[j].attached ? factorSlots()[j].attached->expression() : nullptr;
            if (!e || !e->isValid())
                continue;
            // transform works in place, so the given form is saved first and moved back if the
            // result is no longer valid.
            MExpression given(*e);
            e->transform(mode, nullptr);
            if (!e->isValid())
                e->moveFrom(given);
        }
    }
    // Later occurrences are folded into the earliest one, so x²·y·x³ becomes x⁵·y. The folded
    // factor gets exponent 0, which keeps it from being matched again and marks it for removal.
    for (int j = 0; j < m_count; ++j) {
        MVariableFactor& fj = factorSlots()[j];
        if (fj.exponent == 0)
            continue;
        for (int k = j + 1; k < m_count; ++k) {
            MVariableFactor& fk = factorSlots()[k];
            if (fk.exponent != 0 && fj.isSameVariable(fk)) {
                // The sum may pass through 0 without ending the inner loop: x²·x⁻²·x³ goes 2, 0, 3
                // and leaves x³.
                fj.exponent = addExponents(fj.exponent, fk.exponent);
                fk.exponent = 0;
            }
        }
    }
    removeZeroExponents();
    m_normalized = 1;
}

MVariableList& MVariableList::operator*=(const MVariableList& other)
{
    // Shortcut for a single factor times the same variable, such as x²·x³, without a copy or a
    // normalising pass. If the exponents cancel, the list becomes empty, which stands for 1.
    if (m_count == 1 && other.m_count == 1 && factorSlots()[0].isSameVariable(other.factorSlots()[0])) {
        factorSlots()[0].exponent = addExponents(factorSlots()[0].exponent, other.factorSlots()[0].exponent);
        if (factorSlots()[0].exponent == 0)
            clear();
        m_normalized = 1;
        return *this;
    }
    // Copy first: other may be this list.
    const MVariableList source(other);
    reserve(m_count + source.m_count);
    for (int i = 0; i < source.m_count; ++i)
        append(source.factorSlots()[i]);
    normalize(kShortestForm);
    return *this;
}

// Neither operand is changed; a list without the normal-form flag is normalised in a local copy.
bool MVariableList::operator==(const MVariableList& other) const
{
    MVariableList copyA, copyB;
    const MVariableList* a = this;
    const MVariableList* b = &other;
    if (!a->m_normalized) {
        copyA = *a;
        copyA.normalize(kShortestForm);
        a = &copyA;
    }
    if (!b->m_normalized) {
        copyB = *b;
        copyB.normalize(kShortestForm);
        b = &copyB;
    }
    if (a->m_count != b->m_count)
        return false;
    // Without subscripts on either side the symbol alone identifies a variable, which saves the
    // full comparison.
    const bool bySymbol = !a->hasAttachedObjects() && !b->hasAttachedObjects();
    // Searching in one direction is enough: the counts are equal and no variable occurs twice in
    // normal form, so if each factor of a has its match in b, nothing in b is left over.
    for (int i = 0; i < a->m_count; ++i) {
        const MVariableFactor& f = a->factorSlots()[i];
        const MVariableFactor* match = nullptr;
        for (int j = 0; j < b->m_count && !match; ++j) {
            const MVariableFactor& g = b->factorSlots()[j];
            if (bySymbol ? g.symbol == f.symbol : g.isSameVariable(f))
                match = &g;
        }
        if (!match || match->exponent != f.exponent)
            return false;
    }
    return true;
}

// For x²y and x³z the result is x³yz. Exponents are compared as stored and only the first match is
// raised, so both lists should already have their repeated variables merged.
void MVariableList::mergeMax(const MVariableList& other)
{
    // The copy keeps the source stable when other is this list.
    const MVariableList source(other);
    for (int i = 0; i < source.m_count; ++i) {
        const MVariableFactor& g = source.factorSlots()[i];
        bool found = false;
        for (int j = 0; j < m_count; ++j) {
            if (factorSlots()[j].isSameVariable(g)) {
                factorSlots()[j].exponent = std::max(factorSlots()[j].exponent, g.exponent);
                found = true;
                break;
            }
        }
        if (!found)
            append(g);
    }
}

void MVariableList::cancelCommon(MVariableList& other)
{
    // A list divided by itself is 1. Both references name the same object, so this case cannot go
    // through the pairwise loop.
    if (&other == this) {
        clear();
        return;
    }
    normalize(kShortestForm);
    other.normalize(kShortestForm);
    bool zeroHere = false;
    bool zeroThere = false;
    for (int i = 0; i < m_count; ++i) {
        MVariableFactor& f = factorSlots()[i];
        for (int j = 0; j < other.m_count; ++j) {
            MVariableFactor& g = other.factorSlots()[j];
            if (f.exponent == 0 || g.exponent == 0 || !f.isSameVariable(g))
                continue;
            const qint32 a = f.exponent;
            const qint32 b = g.exponent;
            // The smaller exponent is taken from both sides: x⁵ against x² leaves x³ here and
            // nothing in other. Every matched pair leaves at least one exponent at 0.
            if (a < b) {
                g.exponent = subtractExponents(b, a);
                f.exponent = 0;
            } else if (a > b) {
                f.exponent = subtractExponents(a, b);
                g.exponent = 0;
            } else {
                f.exponent = 0;
                g.exponent = 0;
            }
            zeroHere |= f.exponent == 0;
            zeroThere |= g.exponent == 0;
        }
    }
    if (zeroHere) {
        // The flag is still set from the normalising above, so it has to be cleared or normalize
        // would return without removing the zeros.
        m_normalized = 0;
        normalize(kShortestForm);
    }
    if (zeroThere) {
        other.m_normalized = 0;
        other.normalize(kShortestForm);
    }
}

MVariableList MVariableList::complementExponents(int index) const
{
    MVariableList result(*this);
    result.normalize(kShortestForm);
    // No index completes a power of index 0 or below; the list stays as it is.
    if (index < 1)
        return result;
    // With index 3, exponent 4 becomes 2, since 4 + 2 = 6. An exponent that already divides by the
    // index becomes the index itself, not 0. The remainder keeps the sign of the exponent, so -1
    // becomes 4, and -1 + 4 = 3.
    for (int i = 0; i < result.m_count; ++i)
        result.factorSlots()[i].exponent = subtractExponents(index, result.factorSlots()[i].exponent % index);
    result.m_normalized = 0;
    result.normalize(kShortestForm);
    return result;
}

// With index 2, x⁴y² gives x²y, while x⁴y³ returns false with x² already in out. An empty list has
// a root, the empty list. out is cleared before this list is read, so it must be a different list.
bool MVariableList::rootOf(int index, MVariableList& out) const
{
    out.clear();
    if (index < 1)
        return false;
    MVariableList copy(*this);
    copy.normalize(kShortestForm);
    for (int i = 0; i < copy.m_count; ++i) {
        const MVariableFactor& f = copy.factorSlots()[i];
        if (f.exponent % index != 0)
            return false;
        MVariableFactor root(f);
        root.exponent = f.exponent / index;
        out.append(std::move(root));
    }
    return true;
}

// A match returns 1 even if the exponent already had the given value; 0 is returned only when
// asked to remove a variable that is absent.
int MVariableList::setFactor(const MVariableFactor& factor)
{
    normalize(kShortestForm);
    for (int i = 0; i < m_count; ++i) {
        if (!factorSlots()[i].isSameVariable(factor))
            continue;
        if (factor.exponent != 0) {
            factorSlots()[i].exponent = factor.exponent;
        } else {
            // Shifting the following factors down keeps the list order, and the freed last slot is
            // reset so that it holds no subscript.
            for (int k = i; k + 1 < m_count; ++k)
                factorSlots()[k] = std::move(factorSlots()[k + 1]);
            factorSlots()[--m_count] = MVariableFactor();
        }
        return 1;
    }
    if (factor.exponent == 0)
        return 0;
    append(factor);
    return 1;
}

int MVariableList::setExponent(char symbol, int exponent)
{
    // The null subscript restricts this to the bare symbol: setting x leaves x_1 alone.
    return setFactor(MVariableFactor(symbol, exponent, nullptr));
}

// Not const, because the list is normalised first; after that at most one factor can match. The
// incoming exponent is ignored and overwritten, also with 0 when the variable is absent.
int MVariableList::exponentOf(MVariableFactor& factor)
{
    normalize(kShortestForm);
    factor.exponent = 0;
    for (int i = 0; i < m_count; ++i) {
        if (factorSlots()[i].isSameVariable(factor)) {
            factor.exponent = factorSlots()[i].exponent;
            break;
        }
    }
    return factor.exponent;
}

// The strict comparison lets the first of several equal exponents win. Factors are read as stored,
// so x·x counts as two factors of exponent 1.
MVariableFactor MVariableList::highestPowerFactor(bool skipE) const
{
    const MVariableFactor* best = nullptr;
    for (int i = 0; i < m_count; ++i) {
        const MVariableFactor& f = factorSlots()[i];
        if (f.exponent <= 0 || (skipE && isBare(f, 'e')))
            continue;
        if (!best || f.exponent > best->exponent)
            best = &f;
    }
    return best ? *best : MVariableFactor();
}

// Counts stored factors without normalising, so x·x counts as 2.
int MVariableList::countVariables(bool skipE, bool skipPi) const
{
    int n = 0;
    for (int i = 0; i < m_count; ++i)
        n += isSkipped(factorSlots()[i], skipE, skipPi) ? 0 : 1;
    return n;
}

// With skipE, e²x³y has degree 4. Only the bare e can be left out; pi counts like any other
// symbol, and negative exponents lower the sum.
int MVariableList::degree(bool skipE) const
{
    qint32 sum = 0;
    for (int i = 0; i < m_count; ++i) {
        if (!(skipE && isBare(factorSlots()[i], 'e')))
            sum = addExponents(sum, factorSlots()[i].exponent);
    }
    return sum;
}

// Subscripts are dropped from the result, so x_1 and x_2 each contribute an 'x' and a symbol may
// appear more than once.
std::vector<char> MVariableList::symbols(bool skipE, bool skipPi)
{
    normalize(kShortestForm);
    std::vector<char> out;
    out.reserve(m_count);
    for (int i = 0; i < m_count; ++i) {
        if (!isSkipped(factorSlots()[i], skipE, skipPi))
            out.push_back(factorSlots()[i].symbol);
    }
    return out;
}

std::vector<MVariableFactor> MVariableList::factorArray(bool skipE, bool skipPi, bool skipZero) const
{
    std::vector<MVariableFactor> out;
    for (int i = 0; i < m_count; ++i) {
        const MVariableFactor& f = factorSlots()[i];
        if (!isSkipped(f, skipE, skipPi) && !(skipZero && f.exponent == 0))
            out.push_back(f);
    }
    return out;
}

// A cheap check that may answer false for a list that would not change: with a subscript, only
// running the transform could tell. Comparing symbols alone is enough here, since a factor with a
// subscript already ends in false.
bool MVariableList::normalizesToItself() const
{
    if (m_normalized)
        return true;
    for (int j = 0; j < m_count; ++j) {
        const MVariableFactor& fj = factorSlots()[j];
        if (fj.attached || fj.exponent == 0)
            return false;
        for (int k = j + 1; k < m_count; ++k) {
            if (factorSlots()[k].symbol == fj.symbol)
                return false;
        }
    }
    return true;
}

// x_1 does not count as x, whereas a stored x with exponent 0 does.
bool MVariableList::hasVariable(char symbol) const
{
    for (int i = 0; i < m_count; ++i) {
        if (isBare(factorSlots()[i], symbol))
            return true;
    }
    return false;
}

bool MVariableList::hasAttachedObjects() const
{
    for (int i = 0; i < m_count; ++i) {
        if (factorSlots()[i].attached)
            return true;
    }
    return false;
}

bool MVariableList::allExponentsEven() const
{
    for (int i = 0; i < m_count; ++i) {
        // Compared with 0 rather than 1 because the remainder of a negative odd exponent is -1.
        if (factorSlots()[i].exponent % 2 != 0)
            return false;
    }
    return true;
}

bool MVariableList::isSingle(char symbol, int exponent) const
{
    return m_count == 1 && factorSlots()[0].symbol == symbol && factorSlots()[0].exponent == exponent;
}

bool MVariableList::hasExponentAtLeast(int n)
{
    // Repeated factors must be merged first, so that x·x is found as a power of 2.
    normalize(kShortestForm);
    for (int i = 0; i < m_count; ++i) {
        if (factorSlots()[i].exponent >= n)
            return true;
    }
    return false;
}

bool MVariableList::containsKind(int kind) const
{
    for (int i = 0; i < m_count; ++i) {
        if (factorSlots()[i].containsKind(kind))
            return true;
    }
    return false;
}

bool MVariableList::isFlat() const
{
    for (int i = 0; i < m_count; ++i) {
        if (!factorSlots()[i].isFlat())
            return false;
    }
    return true;
}

bool MVariableList::hasBigOperator() const
{
    static constexpr int kBigOperatorKinds[] = { 19, 29, 37 };
    for (int i = 0; i < m_count; ++i) {
        const MMathObject* o = factorSlots()[i].attached;
        // Only subscripts of the Expression type are searched; a subscript that is some other kind
        // of object does not count.
        if (!o || o->type() != MMathObject::Expression)
            continue;
        for (int kind : kBigOperatorKinds) {
            if (o->containsKind(kind))
                return true;
        }
    }
    return false;
}

// A product does not depend on the factor order, so xy and yx hash alike, as their equality
// requires. Exponents are taken as stored: x² gives 55 but x·x gives 53 · 53 = 2809, so lists must
// be normalised before their hashes are compared. Each multiplier is odd, so the product cannot
// collapse to 0 when it wraps.
quint32 MVariableList::hash() const
{
    quint32 h = 1;
    for (int i = 0; i < m_count; ++i)
        h *= 2u * static_cast<quint32>(factorSlots()[i].exponent) + 51u;
    return h;
}

// The returned pointers are borrowed, so they must not be used after the subscripts have been
// changed or destroyed.
QList<MPrintable*> MVariableList::subItems() const
{
    QList<MPrintable*> items;
    for (int i = 0; i < m_count; ++i) {
        if (const MMathObject* o = factorSlots()[i].attached)
            items += o->subItems();
    }
    return items;
}

int MVariableList::maxDigits() const
{
    int most = 0;
    for (const MPrintable* item : subItems())
        most = std::max(most, item->maxDigits());
    for (int i = 0; i < m_count; ++i) {
        // An exponent of 1 is not written, so its digit does not count.
        if (factorSlots()[i].exponent != 1)
            most = std::max(most, integerDigitCount(factorSlots()[i].exponent));
    }
    return most;
}

int MVariableList::maxDecimalPlaces() const
{
    int most = 0;
    for (const MPrintable* item : subItems())
        most = std::max(most, item->maxDecimalPlaces());
    return most;
}

CString MVariableList::toMathText(int notation) const
{
    CString out;
    for (int i = 0; i < m_count; ++i) {
        const MVariableFactor& f = factorSlots()[i];
        // Pieces normally go through joinMathText. Only for notation 1 is a plain d with exponent
        // 1, followed by x, y, z or t, joined to it directly.
        const CString piece = f.toMathText(notation);
        // "dx" must stay one unit for AsciiMath renderers.
        const bool differential = notation == 1 && i > 0
            && (f.symbol == 'x' || f.symbol == 'y' || f.symbol == 'z' || f.symbol == 't')
            && factorSlots()[i - 1].symbol == 'd' && factorSlots()[i - 1].exponent == 1 && !factorSlots()[i - 1].attached;
        if (i == 0 || differential)
            out += piece;
        else
            out = joinMathText(notation, out, piece);
    }
    return out;
}

bool MVariableList::canWriteText(int notation) const
{
    for (int i = 0; i < m_count; ++i) {
        if (!factorSlots()[i].canWriteText(notation))
            return false;
    }
    return true;
}

// x³y becomes "xxxy", while keywords need separators: pi²x becomes "PI*PI*x".
CString MVariableList::toDescriptionText() const
{
    CString out;
    // Does nothing at the start of the text or after an existing '*', so the branches below can
    // ask for a separator without checking whether one is already there.
    auto separate = [&out] {
        if (!out.IsEmpty() && !out.EndsWith("*"))
            out += '*';
    };
    for (int i = 0; i < m_count; ++i) {
        const MVariableFactor& f = factorSlots()[i];
        const bool special = isSpecialSymbolCode(static_cast<unsigned char>(f.symbol));
        const bool further = i + 1 < m_count;
        const CString subscript = f.subscriptInputText();
        // An open underscore subscript swallows the rest of the term when read back, so
        // its repetitions are kept apart like separate factors.
        const bool open = subscript.GetLength() > 1 && subscript.GetAt(0) == '_' && subscript.GetAt(1) != '['
            && subscript.GetAt(1) != '"';
        if (f.exponent > kMaxRepeatedFactors) {
            // An exponent read from a file could ask for billions of repetitions; past the
            // cap the factor keeps the bounded power form of the input language.
            separate();
            // The exponent is above 1 here, so toInputText adds the power itself.
            if (subscript.IsEmpty()) {
                out += f.toInputText();
            } else {
                // The subscript's own input text may hold operators; the bracket keeps the
                // power on the whole subscripted symbol.
                CString power;
                power.Format("^%i", f.exponent);
                out += "(" + (special ? CString(specialSymbolKeyword(f.symbol)) : CString(f.symbol)) + subscript + ")"
                    + power;
            }
            if (further)
                separate();
            continue;
        }
        // Room for every repetition at once: a power written as up to a thousand letters
        // would otherwise grow the text once per letter.
        const char* keyword = special ? specialSymbolKeyword(f.symbol) : nullptr;
        // Upper estimate for one repetition: the symbol or keyword, its subscript and the
        // separators. PI without a subscript counts as 2 + 1 + 0 + 1 = 4 characters.
        const qint64 piece = (keyword ? qint64(std::strlen(keyword)) + 1 : 1) + subscript.GetLength() + 1;
        // Computed in 64 bits and clamped, because a long subscript times up to 1000 repetitions
        // could exceed an int.
        out.Reserve(int(std::min<qint64>(out.GetLength() + f.exponent * piece + 1, INT_MAX - 1)));
        for (qint32 r = 0; r < f.exponent; ++r) {
            if (special) {
                separate();
                out += specialSymbolKeyword(f.symbol);
            } else {
                out += f.symbol;
            }
            if (!subscript.IsEmpty()) {
                out += subscript;
                // With the open subscript "_1", x_1² is written "x_1*x_1". A closed one such as
                // "_[a]" needs no separator between repetitions when no other factor follows.
                if (further || (open && r + 1 < f.exponent))
                    separate();
            }
        }
        if (special && further)
            separate();
    }
    return out;
}

CArchive& operator<<(CArchive& ar, const MVariableList& list)
{
    // operator>> depends on this order: marker, version, count, then the factor records.
    ar << kListMarker << kListVersion << qint32(list.count());
    for (int i = 0; i < list.count(); ++i)
        ar << list[i];
    return ar;
}

// Reads both layouts: the marked one with full factor records, and the oldest, where the first
// integer is the count and each factor is just symbol and exponent. The list is cleared first, so
// a failure midway leaves the factors read so far.
CArchive& operator>>(CArchive& ar, MVariableList& list)
{
    list.clear();
    qint32 first = 0;
    requireArchiveBytes(ar, 4);
    ar >> first;
    qint32 version = 1;
    qint32 count = first;
    if (first == kListMarker) {
        requireArchiveBytes(ar, 8);
        ar >> version;
        if (version > kListVersion)
            throwLoadingFutureVersion();
        ar >> count;
    }
    // Every factor takes bytes of the stream, so a count the stream cannot hold is corrupt
    // and must not size an allocation.
    const qint64 perFactor = version >= 2 ? kFactorRecordBytes : kOldestFactorBytes;
    // Dividing the remaining bytes avoids an overflowing multiplication. With 100 bytes left and
    // 13 per record at most 7 factors fit, so a count of 8 is rejected.
    if (count < 0 || count > ar.BytesRemaining() / perFactor)
        MArchiveCorruptData().raise();
    list.reserve(count);
    for (qint32 i = 0; i < count; ++i) {
        MVariableFactor f;
        if (version >= 2) {
            ar >> f;
        } else {
            ar >> f.symbol >> f.exponent;
        }
        // append clears the normal-form flag, so repeated variables or zero exponents from the
        // stream stay until the list is next normalised.
        list.append(std::move(f));
    }
    return ar;
}

// Only subscripts are rewritten; a factor whose own symbol is the one being substituted stays in
// the list.
void MVariableList::substitute(char symbol, const MExpression& value)
{
    for (int j = 0; j < m_count; ++j) {
        if (MExpression* e = factorSlots()[j].attached ? factorSlots()[j].attached->expression() : nullptr)
            e->substitute(symbol, value);
    }
    // Two variables may have become the same: replacing n by 2 in x_n·x_2 gives x_2 twice, which
    // the next normalize has to merge.
    m_normalized = 0;
}
