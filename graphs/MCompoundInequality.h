#pragma once

#include "core/model/CObject.h"
#include "core/drawing/MPrintable.h"
#include "math/objects/MBinaryRelation.h"

#include <QtCore/QtGlobal>

class CArchive;
class CString;
class MDrawContext;
class MExpression;
class MIntPoint;
class MLayoutBox;
class QFont;

// Two inequalities joined by "and" or "or", such as 1 < x <= 5 or x < -2 or x > 3: one
// answer that is written, read back, compared, hashed, drawn and stored as a unit.
// A join code of 0 marks text that did not form one; such an object is still stored and
// loaded, but it draws nothing and has no text.
class MCompoundInequality : public CObject, public MPrintable
{
    ZV_DECLARE_SERIAL(MCompoundInequality)

public:
    enum Join : qint32
    {
        NoJoin = 0,
        And = 55,
        Or = 56
    };

    // 1 < 1 and 1 > 1: valid, never satisfied.
    MCompoundInequality();
    // The chain a r1 b r2 c, joined by "and".
    MCompoundInequality(const MExpression& a, int r1, const MExpression& b, int r2, const MExpression& c);
    // A join code other than And or Or is kept as NoJoin.
    MCompoundInequality(const MInequality& first, int join, const MInequality& second);
    // Typed text: "... or ...", "... and ..." or a chain "a < b <= c"; NoJoin when the text
    // is none of these or a side does not parse.
    explicit MCompoundInequality(const CString& text);
    MCompoundInequality(const MCompoundInequality& other);
    MCompoundInequality& operator=(const MCompoundInequality& other);
    ~MCompoundInequality() override;

    void Serialize(CArchive& ar) override;

    const MInequality& first() const { return m_first; }
    const MInequality& second() const { return m_second; }
    qint32 join() const { return m_join; }

    bool isValid() const;
    // "and" of two inequalities in the same direction that share the middle side.
    bool isChained() const;
    // Either inequality has a side that is not well formed.
    bool hasInvalidSide() const;
    bool isInvalid() const { return hasInvalidSide(); }
    bool isFlat() const;
    bool containsKind(int kind) const;
    bool largestMagnitude(double& out) const;
    void clearLayoutCache();

    // The parts match in either order, and so must the join: "and" and "or" of the same
    // parts are different answers, which multiple-choice options must keep apart.
    bool operator==(const MCompoundInequality& other) const;
    bool operator!=(const MCompoundInequality& other) const { return !(*this == other); }
    // Equal objects hash alike: an "or" hashes the same whichever part comes first.
    quint32 hash() const;
    // Whether the compound holds with the variable bound to the value. The variable comes
    // first here, unlike MInequality::holdsAt.
    bool holdsAt(const MExpression& variable, const MExpression& value) const;

    // ---- printable
    ZV_DECLARE_PRINTABLE
    MLayoutBox draw(MDrawContext& context, MIntPoint& pen, const QFont& font, bool measureOnly);

    // ---- texts
    CString toInputText() const;
    // The input text in brackets, as math-list markup reads it back.
    CString toDescriptionText() const;

private:
    MInequality m_first;
    MInequality m_second;
    qint32 m_join = And;
};

// Both relations of the less kind (<, <=) or both of the greater kind (>, >=).
bool sameDirection(const MInequality& a, const MInequality& b);
