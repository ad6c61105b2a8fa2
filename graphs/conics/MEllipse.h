#pragma once

#include "graphs/conics/MConicAxes.h"
#include "graphs/conics/MConicSection.h"

// The ellipse A x² + C y² + D x + E y + F = 0, A and C of the same sign; a circle written this
// way is a valid ellipse. Drawn as one ellipse when it lies inside the window.
class MEllipse : public MConicSection
{
    ZV_DECLARE_SERIAL(MEllipse)

public:
    MEllipse();
    ~MEllipse() override;

    void Serialize(CArchive& ar) override;

    bool isValid() override;
    bool fitsWindow(int n) override;
    CString typeName() override;
    MEquation standardForm() override;
    MExpression eccentricity() override;
    MGeometryElement* drawOnGraph(MGeometryGraph* graph) override;
    MGeometryGraph* makeFittedGraph(double size) override;

    MExpression xSemiAxisSquared();
    MExpression xSemiAxis();
    MExpression ySemiAxisSquared();
    MExpression ySemiAxis();
    MExpression focalDistance();
    MOrderedPair centre();
    bool isMajorAxisHorizontal();

private:
    MConicAxes m_axes;
};
