#pragma once

#include "core/model/CString.h"

#include <memory>

class MExpression;
class MShape;

// One step of a conversion by dimensional analysis on one line: a a_unit × (b b_unit over
// c c_unit) = d d_unit (3 feet × 12 inches / 1 foot = 36 inches). A plain record made per
// question; never stored. Generators find the pieces by name ("a_v", "a_u", "Mult", "b_v",
// "b_u", "b", "Div", "c_v", "c_u", "c", "QuotientWithConversion", "PEqual", "d_v", "d_u")
// and the blank boxes ("Box1", "Box2N", "Box2D", "Box3").
class MUnitConversionDiagram
{
public:
    MUnitConversionDiagram(const MExpression& cValue, const MExpression& bValue, const MExpression& aValue,
        const MExpression& dValue, const CString& cUnit, const CString& bUnit, const CString& aUnit,
        const CString& dUnit, const CString& relation);
    ~MUnitConversionDiagram();

    // Parts: 0 blank work area, 1 full diagram, 2 blank boxes for the values, 3 the values
    // that fill them, 4 the result as a blank box, 5 the result value alone. Any other part
    // gives the full diagram without a description. A new "Dimensional Analysis Diagram"
    // the caller owns.
    MShape* build(int part) const;

    // Owned.
    std::unique_ptr<MExpression> cValue;
    std::unique_ptr<MExpression> bValue;
    std::unique_ptr<MExpression> aValue;
    std::unique_ptr<MExpression> dValue;
    CString cUnit;
    CString bUnit;
    CString aUnit;
    CString dUnit;
    CString relation;
};
