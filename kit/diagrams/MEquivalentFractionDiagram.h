#pragma once

#include "core/model/CString.h"

#include <memory>

class MExpression;
class MShape;

// A fraction turned into an equivalent one: (a × k) over (c × k) = e over f, each value with
// an optional unit, or with "÷" when the top and bottom are divided. A plain record made per
// question; never stored. Generators find the pieces by name ("a_v", "a_u", "a", "Mult",
// "b_v", "b", "axb", "c_v", "c_u", "c", "Mult2", "d_v", "d", "cxd", "Div",
// "QuotientWithConversion", "PEqual", "e_v", "e_u", "e", "f_v", "f_u", "f", "Div2",
// "Quotient2") and the blank boxes ("Box1" … "Box5").
class MEquivalentFractionDiagram
{
public:
    // Without multiply the factor given is the multiplier (1/3); the record keeps and shows
    // its reciprocal (3) with "÷".
    MEquivalentFractionDiagram(const MExpression& aValue, const MExpression& cValue, const MExpression& eValue,
        const MExpression& fValue, const CString& aUnit, const CString& cUnit, const CString& eUnit,
        const CString& fUnit, const MExpression& factor, bool multiply, const CString& relation);
    ~MEquivalentFractionDiagram();

    // Parts: 0 blank work area, 1 full diagram, 2 blank boxes for the values, 3 the values
    // that fill them, 4 the result as blank boxes, 5 the result values alone. Any other part
    // gives the full diagram without a description. A new "Equivalent fraction diagram" the
    // caller owns.
    MShape* build(int part) const;

    // Owned.
    std::unique_ptr<MExpression> aValue;
    std::unique_ptr<MExpression> cValue;
    std::unique_ptr<MExpression> eValue;
    std::unique_ptr<MExpression> fValue;
    std::unique_ptr<MExpression> factor;
    CString aUnit;
    CString cUnit;
    CString eUnit;
    CString fUnit;
    bool multiply = true;
    CString relation;
};
