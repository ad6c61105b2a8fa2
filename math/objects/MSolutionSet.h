#pragma once

#include "core/model/CString.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MPrintable.h"

#include <QtCore/QtGlobal>
#include <memory>
#include <vector>

class CArchive;
class MDrawContext;
class MExpression;
class MIntPoint;
class QFont;

// The answer of an equation: the listed solutions (each with a multiplicity), all real
// numbers, or all real numbers except the listed values. The set owns its solutions.
class MSolutionSet : public MPrintable
{
public:
    enum State : int
    {
        ExceptList = -2,
        AllReals = -1,
        List = -3
    };

    MSolutionSet();
    MSolutionSet(const MSolutionSet& other);
    MSolutionSet& operator=(const MSolutionSet& other);
    ~MSolutionSet() override;

    // Empties the list and returns to state -3; the multiplicity flag and empty text stay.
    void clear();
    void deleteList();
    // Accepts -1, -2 and -3 only (-1 also empties the list).
    int setState(int newState);
    int state() const { return m_state; }
    // Takes effect only on an empty list in state -3.
    int setCountMultiplicity(int flag);
    bool countsMultiplicity() const { return m_countMultiplicity != 0; }
    const CString& emptyText() const { return m_emptyText; }
    void setEmptyText(const CString& text);

    int count() const { return int(m_nodes.size()); }
    bool solutionAt(int index, MExpression& out);
    // The stored multiplicity (-1 when the set does not count them); 0 past the end.
    int multiplicityAt(int index) const;
    bool contains(const MExpression& value);
    // Whether the value belongs to the set, whatever its state.
    bool includes(const MExpression& value) const;
    int append(const MExpression& value, int multiplicity);
    int add(const MExpression& value, int multiplicity);
    int removeCurrent();
    void removeImaginary();

    // Set algebra: each result is rebuilt; the operands stay as they are.
    void unionOf(const MSolutionSet& other, MSolutionSet& result) const;
    void differenceOf(const MSolutionSet& other, MSolutionSet& result) const;
    static void intersectionOf(MSolutionSet& result, const MSolutionSet& a, const MSolutionSet& b);
    void unionWith(const MSolutionSet& other);
    void subtract(const MSolutionSet& other);
    // General solutions with one integer parameter become their values inside the range.
    bool restrictToRange(double low, bool lowClosed, double high, bool highClosed);
    bool valuesInRange(double low, bool lowClosed, double high, bool highClosed, MSolutionSet& out) const;

    bool operator==(const MSolutionSet& other) const;
    bool operator!=(const MSolutionSet& other) const { return !(*this == other); }
    bool containsKind(int kind) const;
    bool isInvalid() const;
    bool largestMagnitude(double& out) const;
    // Wrapping 32-bit digest that does not depend on the order of the list.
    quint32 hash() const;
    CString toDescriptionText() const;
    CString toInputText() const;
    void clearLayoutCache();

    ZV_DECLARE_PRINTABLE
    MLayoutBox draw(MDrawContext& context, MIntPoint& pen, const QFont& font, bool measureOnly);
    MLayoutBox drawElements(MDrawContext& context, MIntPoint& pen, const QFont& font, bool measureOnly);
    CString delimitedText(int notation) const override;
    CString elementsText(int notation, bool delimited) const;
    int maxDecimalPlaces() const override;

    void write(CArchive& ar) const;
    void read(CArchive& ar);

private:
    struct Node;
    int indexOf(const MExpression& value) const;
    void removeAt(int index);
    void copyFrom(const MSolutionSet& other);
    void takeResult(MSolutionSet& result);
    bool multiplicityShown(int index) const;

    std::vector<std::unique_ptr<Node>> m_nodes;
    // Position left by the last search or walk; -1 when unset.
    int m_cursor = -1;
    int m_layoutCached = 0;
    MLayoutBox m_layoutBox;
    qint32 m_state = List;
    qint32 m_countMultiplicity = 0;
    CString m_emptyText;
};

// Whether value lies in the range; closed ends accept values nearly equal to them.
bool inInterval(double value, double low, bool lowClosed, double high, bool highClosed);

CArchive& operator<<(CArchive& ar, const MSolutionSet& set);
CArchive& operator>>(CArchive& ar, MSolutionSet& set);
