#pragma once

#include "core/model/CString.h"
#include "core/drawing/MPrintable.h"
#include "math/tree/MExpression.h"

#include <QtCore/QtGlobal>
#include <memory>

class CArchive;
class MDrawContext;
class MIntPoint;
class MLayoutBox;
class MSolutionSet;
class QFont;
struct MTransformOptions;
struct MValueInterval;

// Two expressions joined by a relation sign. Stored only inside their holders, so none of
// the relations is a CObject.
class MBinaryRelation : public MPrintable
{
public:
    MBinaryRelation() = default;
    MBinaryRelation(const MBinaryRelation& other);
    MBinaryRelation(const MExpression& leftSide, const MExpression& rightSide);
    MBinaryRelation& operator=(const MBinaryRelation& other);
    ~MBinaryRelation() override;

    bool canWriteText(int notation) const override;
    QList<MPrintable*> subItems() const override;
    int maxDecimalPlaces() const override;

    bool isFlat() const;
    bool isInvalid() const;
    bool containsKind(int kind) const;
    // Of the sum left + right, e and pi left out as the flags say.
    int countVariables(bool leaveOutE, bool leaveOutPi) const;
    std::unique_ptr<char[]> listVariables(int& count, bool leaveOutE, bool leaveOutPi) const;
    bool largestMagnitude(double& out) const;
    void clearLayoutCache();
    void transform(int mode, MTransformOptions* options);

    MExpression left;
    MExpression right;

protected:
    // The relation's layout: left side, the sign text set in the symbol face, right side.
    MLayoutBox drawRelation(MDrawContext& context, MIntPoint& pen, const QFont& font, const QString& sign,
        bool measureOnly, MExpression& leftSide, MExpression& rightSide);
    CString describe(const char* sign) const;
    CString inputText(const char* sign) const;
};

class MEquation : public MBinaryRelation
{
public:
    MEquation() = default;
    MEquation(const MEquation& other) = default;
    MEquation(const MExpression& leftSide, const MExpression& rightSide);
    // Splits at the one '=' outside quotes, parentheses and brackets; otherwise 0 = 0.
    explicit MEquation(const char* text);
    MEquation& operator=(const MEquation& other) = default;
    ~MEquation() override;

    void reset();
    bool operator==(const MEquation& other) const;

    MLayoutBox* layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly) override;
    virtual MLayoutBox draw(MDrawContext& context, MIntPoint& pen, const QFont& font, bool measureOnly);
    CString text(int notation) const override;
    virtual CString toDescriptionText() const;
    virtual CString toInputText() const;
    // Alike for an equation and its mirror.
    virtual quint32 hash() const;

    // For its one variable; 0 when it cannot be solved, and the out set is then left as it was
    // given. An equation whose variable is gone (0x = 0, 1 = 0) holds for all values or none.
    int solve(MSolutionSet& out, const MValueInterval* range, int excludeUndefined) const;
    // Candidates of a plain list that do not satisfy the equation; 0 when it cannot test.
    int extraneousSolutions(const MSolutionSet& candidates, MSolutionSet& rejected) const;
    // out becomes variable^n = expression; 0 when the variable cannot be isolated so.
    int isolateVariable(char symbol, MEquation& out, int mode) const;

protected:
    void setFromText(const char* text);
};

class MApproximation : public MEquation
{
public:
    MApproximation() = default;
    MApproximation(const MApproximation& other) = default;
    MApproximation(const MExpression& leftSide, const MExpression& rightSide);
    // "~=" or "=~" past the first character; otherwise 0 = 0.
    explicit MApproximation(const char* text);
    MApproximation& operator=(const MApproximation& other) = default;
    ~MApproximation() override;

    MLayoutBox* layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly) override;
    MLayoutBox draw(MDrawContext& context, MIntPoint& pen, const QFont& font, bool measureOnly) override;
    CString text(int notation) const override;
    CString toDescriptionText() const override;
    CString toInputText() const override;
    quint32 hash() const override;
};

class MInequality : public MBinaryRelation
{
public:
    enum Relation : int
    {
        Less = 40,
        Greater = 50,
        LessOrEqual = 60,
        GreaterOrEqual = 70,
        Unknown = 80,
        NotEqual = 100
    };

    MInequality();
    MInequality(const MInequality& other) = default;
    // Codes other than the five relations are kept as 80.
    MInequality(const MExpression& leftSide, int relationCode, const MExpression& rightSide);
    // Spaces removed, then split at the first '<' or '>' past the first character; else 0 <= 0.
    explicit MInequality(const char* text);
    MInequality& operator=(const MInequality& other) = default;
    ~MInequality() override;

    void reset();
    bool operator==(const MInequality& other) const;
    int relation() const { return m_relation; }
    // Only 40, 50, 60 and 70 are taken.
    void setRelation(int code);
    bool isLess() const;
    bool isGreater() const;
    bool isInclusive() const;
    int isLessDirection(int& out) const;
    bool isValid() const;
    // a < b becomes b > a.
    void swapSides();
    // a < b becomes a > b.
    void reverseRelation();

    bool canWriteText(int notation) const override;
    MLayoutBox* layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly) override;
    MLayoutBox draw(MDrawContext& context, MIntPoint& pen, const QFont& font, bool measureOnly);
    CString text(int notation) const override;
    CString toDescriptionText() const;
    CString toInputText() const;
    // Alike for a < b and b > a.
    quint32 hash() const;
    // 2 when the constant inequality holds, 1 when it fails, 0 when it cannot be decided.
    int constantTruth() const;
    bool isTrue() const { return constantTruth() == 2; }
    bool holdsAt(const MExpression& value, const MExpression& variable) const;
    // One-variable linear inequality as variable, relation, value; out untouched when false.
    bool solveLinear(MInequality& out) const;

    void write(CArchive& ar) const;
    void read(CArchive& ar);

private:
    qint32 m_relation = LessOrEqual;
};

// The sign of a relation code as drawn (a Unicode string), and as description text; "?" for
// codes outside the table.
QString relationGlyph(int code);
CString relationText(int code);

CArchive& operator<<(CArchive& ar, const MEquation& equation);
CArchive& operator>>(CArchive& ar, MEquation& equation);
CArchive& operator<<(CArchive& ar, const MApproximation& approximation);
CArchive& operator>>(CArchive& ar, MApproximation& approximation);
CArchive& operator<<(CArchive& ar, const MInequality& inequality);
CArchive& operator>>(CArchive& ar, MInequality& inequality);
