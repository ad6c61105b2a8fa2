#pragma once

#include "core/model/CObject.h"
#include "core/drawing/MPrintable.h"
#include <QtCore/QtGlobal>
#include <memory>

class CString;
class MExpression;
class MMathList;
class QFont;

// An expression marked for evaluation: at a value, f(x)(x = 2) (kind 1), or from a lower to an
// upper limit, f(x)|_a^b (kind 2), as an antiderivative is evaluated between limits. Complete
// when it has the expression, the value or lower limit, and a known kind; an incomplete
// object gives the empty answer of every operation.
class MEvaluation : public CObject, public MPrintable
{
    ZV_DECLARE_SERIAL(MEvaluation)

public:
    enum Kind : qint32
    {
        AtValue = 1,
        FromTo = 2
    };

    MEvaluation();
    // Kind 2 between a and b.
    MEvaluation(const MExpression& expression, const MExpression& a, const MExpression& b);
    // The given kind with one value (or lower limit) and no upper limit.
    MEvaluation(const MExpression& expression, const MExpression& value, int kind);
    // The keyword form: eval [f] at [x = 2], or eval [f] from [a] to [b], optionally in square
    // brackets, "evaluate" for "eval". Text of any other shape gives an incomplete object.
    explicit MEvaluation(const CString& text);
    MEvaluation(const MEvaluation& other);
    MEvaluation& operator=(const MEvaluation& other);
    ~MEvaluation() override;

    void Serialize(CArchive& ar) override;
    // Deletes the parts; kind 1.
    void clear();

    qint32 kind() const { return m_kind; }
    // Owned by the object; null when absent.
    MExpression* expression() const { return m_expression.get(); }
    MMathList* fromList() const { return m_fromList.get(); }
    MMathList* toList() const { return m_toList.get(); }

    bool isComplete() const;
    bool isValid() const;
    // True when either object is incomplete.
    bool operator==(const MEvaluation& other) const;
    bool operator!=(const MEvaluation& other) const { return !(*this == other); }
    quint32 hash() const;
    bool containsKind(int kind) const;
    bool largestMagnitude(double& out) const;
    bool isFlat() const;
    bool isValueFlat() const;
    void clearLayoutCache();

    // A list holding exactly the equation v = value with a single variable v on the left.
    static bool extractBound(const MMathList* list, MExpression& variable, MExpression& value);
    bool canEvaluate() const;
    // F(b) - F(a) for kind 2; false when the limits do not say what to substitute.
    bool evaluateInto(MExpression& out) const;
    bool evaluate(double& out, char variable, double value) const;

    ZV_DECLARE_PRINTABLE
    MLayoutBox draw(MDrawContext& context, MIntPoint& position, const QFont& font, bool measureOnly);
    CString toDescriptionText() const;
    CString toInputText() const;

private:
    void copyFrom(const MEvaluation& other);
    // The keyword form with described parts, which descriptions show in brackets.
    CString keywordDescription() const;
    bool bothLimitsAreExpressions() const;
    MLayoutBox drawAtValue(MDrawContext& context, MIntPoint& position, const QFont& font, bool measureOnly);
    MLayoutBox drawFromTo(MDrawContext& context, MIntPoint& position, const QFont& font, bool measureOnly);

    qint32 m_kind = AtValue;
    std::unique_ptr<MExpression> m_expression;
    std::unique_ptr<MMathList> m_fromList;
    std::unique_ptr<MMathList> m_toList;
};
