#pragma once

#include "core/model/CObject.h"
#include "core/drawing/MPrintable.h"
#include "math/tree/MExpression.h"

#include <QtCore/QtGlobal>
#include <memory>

class CString;
class MPoint;
class QFont;

// A point (x, y) with expression coordinates, drawn in stretched parentheses.
class MOrderedPair : public CObject, public MPrintable
{
    ZV_DECLARE_SERIAL(MOrderedPair)

public:
    MOrderedPair();
    MOrderedPair(const MOrderedPair& other);
    MOrderedPair(const MExpression& x, const MExpression& y);
    // Each coordinate becomes the decimal number of the point's coordinate.
    explicit MOrderedPair(const MPoint& point);
    MOrderedPair& operator=(const MOrderedPair& other);
    ~MOrderedPair() override;

    void Serialize(CArchive& ar) override;

    // Both coordinates equal in normal form.
    bool operator==(const MOrderedPair& other) const;
    bool operator!=(const MOrderedPair& other) const { return !(*this == other); }

    ZV_DECLARE_PRINTABLE
    MLayoutBox draw(MDrawContext& context, MIntPoint& position, const QFont& font, bool measureOnly);

    CString toDescriptionText() const;
    CString toInputText() const;
    // Exchanging the coordinates changes the hash.
    quint32 hash() const;
    bool containsKind(int kind) const;
    bool isInvalid() const;
    // Both coordinates must report a value; the larger one is given.
    bool largestMagnitude(double& out) const;
    void clearLayoutCache();

    // Two equal pairs anywhere in the array.
    static bool hasDuplicates(const MOrderedPair* pairs, int count);
    // "origin", "x-axis", "y-axis" or a quadrant numeral "I" to "IV"; empty when a coordinate
    // has no value.
    CString locationName() const;
    // A different pair on the grid of the step around this one, at most about distance away.
    void randomNearby(MOrderedPair& out, double distance, const MExpression& step) const;
    // Changes the pair in place the way a careless student would: swapped, a sign lost, or a
    // coordinate shifted by at most maxShift.
    void randomVariant(int maxShift);

    MExpression x;
    MExpression y;

private:
    MLayoutBox drawElements(MDrawContext& context, MIntPoint& position, const QFont& font, bool measureOnly);
};

// (a, b, c, ...) with any number of expression entries.
class MOrderedNTuple : public CObject, public MPrintable
{
    ZV_DECLARE_SERIAL(MOrderedNTuple)

public:
    MOrderedNTuple();
    MOrderedNTuple(const MOrderedNTuple& other);
    MOrderedNTuple(const MExpression& a, const MExpression& b, const MExpression& c);
    MOrderedNTuple& operator=(const MOrderedNTuple& other);
    ~MOrderedNTuple() override;

    void Serialize(CArchive& ar) override;

    // Same count and equal entries; two empty tuples are equal.
    bool operator==(const MOrderedNTuple& other) const;
    bool operator!=(const MOrderedNTuple& other) const { return !(*this == other); }

    int count() const { return m_count; }
    // Null outside 0 <= index < count.
    const MExpression* element(int index) const;
    // Replaces the entries by n zeros (none for n <= 0).
    void resize(int n);
    // 0 for an index outside the tuple.
    int setElement(int index, const MExpression& value);
    void setTriple(const MExpression& a, const MExpression& b, const MExpression& c);
    // 1 with the pair filled when the tuple has exactly two entries; 0 and the pair untouched
    // otherwise.
    int toOrderedPair(MOrderedPair& out) const;

    ZV_DECLARE_PRINTABLE
    MLayoutBox draw(MDrawContext& context, MIntPoint& position, const QFont& font, bool measureOnly);

    CString toInputText() const;
    CString toDescriptionText() const;
    // Depends on the order of the entries; 0 when empty.
    quint32 hash() const;
    bool containsKind(int kind) const;
    bool isInvalid() const;
    bool largestMagnitude(double& out) const;
    void clearLayoutCache();

private:
    MLayoutBox drawElements(MDrawContext& context, MIntPoint& position, bool measureOnly);

    std::unique_ptr<MExpression[]> m_elements; // null when empty
    qint32 m_count = 0;
};
