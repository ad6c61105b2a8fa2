#pragma once

#include "graphs/conics/MConicSection.h"
#include "math/objects/MOrderedPair.h"

// The circle A x² + A y² + D x + E y + F = 0. Radius and centre are derived on first use and
// kept until the object is destroyed or loaded again.
class MConicCircle : public MConicSection
{
    ZV_DECLARE_SERIAL(MConicCircle)

public:
    MConicCircle();
    ~MConicCircle() override;

    void Serialize(CArchive& ar) override;

    bool isValid() override;
    bool fitsWindow(int n) override;
    CString typeName() override;
    MEquation standardForm() override;
    MExpression eccentricity() override;
    MGeometryElement* drawOnGraph(MGeometryGraph* graph) override;
    MGeometryGraph* makeFittedGraph(double size) override;

    MOrderedPair centre();
    MExpression radius();
    MExpression radiusSquared();

private:
    MExpression m_radius;
    MExpression m_radiusSquared;
    MOrderedPair m_centre;
    qint32 m_radiusCached = 0;
    qint32 m_radiusSquaredCached = 0;
    qint32 m_centreCached = 0;
};
