#pragma once

#include "math/numbers/MVariableFactor.h"

#include <QtCore/QList>

#include <vector>

class CArchive;
class CString;
class MExpression;
class MDrawContext;
class MIntPoint;
class MLayoutBox;
class MPrintable;
class QFont;

// The variable part of a monomial: factors in the order each variable first entered.
// Lists are never sorted; x·y and y·x are different lists that compare equal.
// Normal form (flag set): no zero exponent and no variable twice. It is restored lazily:
// appending clears the flag, and the operations that need it normalise first.
class MVariableList
{
public:
    // The mode every caller of this engine passes when it normalises on the fly.
    static constexpr int kShortestForm = 604;
    // Levels of subscripts that normalize brings to one form (x_(1+1) is x_2); subscripts
    // within subscripts stay as given.
    static constexpr int kNormalizedSubscriptLevels = 1;

    MVariableList() : m_inline() {}
    MVariableList(const MVariableList& other);
    MVariableList(MVariableList&& other) noexcept;
    MVariableList& operator=(const MVariableList& other);
    MVariableList& operator=(MVariableList&& other) noexcept;
    ~MVariableList();

    int count() const { return m_count; }
    int capacity() const { return int(m_capacity); }
    bool isNormalized() const { return m_normalized != 0; }
    // Normalising would change nothing: no subscripts to rewrite, no symbol twice, no
    // exponent 0. Freshly read terms mostly are so and need no normalised copy.
    bool normalizesToItself() const;
    // The factor in place; index must be in 0..count-1.
    const MVariableFactor& operator[](int index) const { return factorSlots()[index]; }

    void clear();
    void reserve(int n);
    void append(const MVariableFactor& factor);
    void append(MVariableFactor&& factor);
    // A copy, or an empty factor for an index outside the list.
    MVariableFactor factorAt(int index) const;

    void normalize(int mode);
    MVariableList& operator*=(const MVariableList& other);
    bool operator==(const MVariableList& other) const;
    bool operator!=(const MVariableList& other) const { return !(*this == other); }

    // Least common multiple: every variable of other with the larger exponent.
    void mergeMax(const MVariableList& other);
    // Divides both lists by their common part; afterwards no variable occurs in both.
    void cancelCommon(MVariableList& other);
    // Every exponent e becomes index - (e mod index): what completes an index-th power.
    MVariableList complementExponents(int index) const;
    // True when every exponent divides by index; out holds the quotient exponents
    // (only the factors visited so far when false).
    bool rootOf(int index, MVariableList& out) const;

    // Replaces the exponent of the same variable (0 removes it) or appends the factor.
    // 1 when the list changed.
    int setFactor(const MVariableFactor& factor);
    int setExponent(char symbol, int exponent);
    // The exponent of the same variable (also stored into the factor), 0 when absent.
    int exponentOf(MVariableFactor& factor);
    // The first factor with the largest positive exponent, or an empty factor.
    MVariableFactor highestPowerFactor(bool skipE) const;

    int countVariables(bool skipE, bool skipPi) const;
    int degree(bool skipE) const;
    // The symbols in list order (normalised first), e and pi left out as flagged.
    std::vector<char> symbols(bool skipE, bool skipPi);
    // Copies of the factors, leaving out e, pi and zero exponents as flagged.
    std::vector<MVariableFactor> factorArray(bool skipE, bool skipPi, bool skipZero) const;

    bool hasVariable(char symbol) const;
    bool hasAttachedObjects() const;
    bool allExponentsEven() const;
    bool isSingle(char symbol, int exponent) const;
    bool hasExponentAtLeast(int n);
    bool containsKind(int kind) const;
    // Every factor is flat (true for an empty list).
    bool isFlat() const;
    // A subscript expression holds a summation, limit or integral.
    bool hasBigOperator() const;

    // Substitutes into every attached expression; the list is then no longer normal.
    void substitute(char symbol, const MExpression& value);

    // Symbols do not enter: x²y and a²b hash alike.
    quint32 hash() const;

    // The printable parts of the subscripts, in factor order; the subscripts own them.
    QList<MPrintable*> subItems() const;
    // The most digits of any exponent other than 1 (and of a subscript's numbers).
    int maxDigits() const;
    int maxDecimalPlaces() const;

    // LaTeX (notation other than 1) or AsciiMath.
    CString toMathText(int notation) const;
    bool canWriteText(int notation) const;

    // The linear text of the input language: each factor written exponent times so the
    // term parser rebuilds the power by repetition.
    CString toDescriptionText() const;
    // Box of the symbols with their subscripts and exponents; the position advances only
    // when drawing.
    void layout(MLayoutBox& box, MDrawContext& context, MIntPoint& position, const QFont& font, bool measureOnly) const;

private:
    // Most terms hold one variable, so one slot lives inside the list and such a list never
    // allocates: capacity 1 is that slot, a larger capacity a heap block the list owns.
    bool usesInlineSlot() const { return m_capacity == 1; }
    MVariableFactor* factorSlots() { return usesInlineSlot() ? &m_inline : m_heap; }
    const MVariableFactor* factorSlots() const { return usesInlineSlot() ? &m_inline : m_heap; }
    void growTo(int capacity);
    // Frees the heap block (or ends the inline slot); the list is left without storage.
    void releaseSlots();
    // Takes the other's slots; the other is left empty with its inline slot.
    void takeSlots(MVariableList& other) noexcept;
    void removeZeroExponents();

    qint32 m_count = 0;
    quint32 m_capacity : 31 = 1; // slots, the first m_count in use
    quint32 m_normalized : 1 = 1;
    union
    {
        MVariableFactor m_inline;
        MVariableFactor* m_heap; // owned, new[] of m_capacity
    };
};

CArchive& operator<<(CArchive& ar, const MVariableList& list);
CArchive& operator>>(CArchive& ar, MVariableList& list);
