#pragma once

#include "math/objects/MOrderedPair.h"
#include "math/tree/MExpression.h"

// The derived values of a conic with two semi-axes (hyperbola, ellipse), each filled on first
// use and flagged; never stored, cleared by construction and loading.
struct MConicAxes
{
    MExpression xSemiAxis;
    MExpression xSemiAxisSquared;
    MExpression ySemiAxis;
    MExpression ySemiAxisSquared;
    MExpression focalDistance;
    MOrderedPair centre;
    qint32 xSemiAxisCached = 0;
    qint32 xSemiAxisSquaredCached = 0;
    qint32 ySemiAxisCached = 0;
    qint32 ySemiAxisSquaredCached = 0;
    qint32 focalDistanceCached = 0;
    qint32 centreCached = 0;

    void clear()
    {
        xSemiAxisCached = xSemiAxisSquaredCached = ySemiAxisCached = ySemiAxisSquaredCached = focalDistanceCached
            = centreCached = 0;
    }
};
