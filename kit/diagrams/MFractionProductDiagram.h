#pragma once

#include <memory>

class MExpression;
class MShape;

// Two decimals multiplied as fractions on one line: a/b × c/d = e/f = decimal (3/10 × 7/10
// = 21/100 = 0.21). A plain record made per question; never stored. Generators find the
// pieces by name ("a", "b", "FirstDiv", "Quotient1", "Mult", "c", "d", "SecondDiv",
// "Quotient2", "PEqual", "e", "f_v", "ThirdDiv", "Quotient3", "PEqual2", "Decimal") and the
// blank boxes ("Box1" … "Box6").
class MFractionProductDiagram
{
public:
    MFractionProductDiagram(const MExpression& firstNumerator, const MExpression& firstDenominator,
        const MExpression& secondNumerator, const MExpression& secondDenominator, bool middleDot, double decimalValue);
    ~MFractionProductDiagram();

    // Parts: 0 blank work area, 1 full diagram, 2 blank boxes for every value, 3 the full
    // diagram without a description, 4 product and decimal as blank boxes, 5 the values that
    // fill the boxes of part 4. Any other part gives the full diagram without a description.
    // A new "Equivalent fraction diagram" the caller owns.
    MShape* build(int part) const;

    // Owned.
    std::unique_ptr<MExpression> firstNumerator;
    std::unique_ptr<MExpression> firstDenominator;
    std::unique_ptr<MExpression> secondNumerator;
    std::unique_ptr<MExpression> secondDenominator;
    bool middleDot = false;
    double decimalValue = 0;
};
