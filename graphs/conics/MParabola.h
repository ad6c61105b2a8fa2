#pragma once

#include "graphs/conics/MConicSection.h"

class MOrderedPair;

// The parabola with one squared term: A x² + D x + E y + F = 0 (axis parallel to the y axis,
// "vertical") or C y² + E y + D x + F = 0 ("horizontal"). Nothing is cached: every derived
// value is recomputed from the coefficients.
class MParabola : public MConicSection
{
    ZV_DECLARE_SERIAL(MParabola)

public:
    MParabola();
    ~MParabola() override;

    void Serialize(CArchive& ar) override;

    bool isValid() override;
    bool fitsWindow(int n) override;
    CString typeName() override;
    MEquation standardForm() override;
    MExpression eccentricity() override;
    MGeometryElement* drawOnGraph(MGeometryGraph* graph) override;
    MGeometryGraph* makeFittedGraph(double size) override;

    bool isVertical() const;
    bool opensUp() const;
    bool opensRight() const;
    // (A x² + D x + F) / (−E) and (C y² + E y + F) / (−D), from the evaluated coefficients.
    double yAt(double x) const;
    double xAt(double y) const;
    // The real roots at the height y (resp. at x); outputs unchanged when invalid.
    void xValuesAt(double y, double& first, double& second);
    void yValuesAt(double x, double& first, double& second);
    MOrderedPair vertex();

private:
    // −A / E (vertical) or −C / D (horizontal), normalised: the factor of the vertex form.
    MExpression openingFactor() const;
};
