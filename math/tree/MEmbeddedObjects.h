#pragma once

#include <memory>

class MEvaluation;
class MExpVector2D;
class MExpVector3D;
class MIntegral;
class MMatrix;
class MSummation;
class MVectorVar;

// The objects a node of an object kind owns (matrix, summation, integral, evaluation bar,
// vectors). Few nodes hold one, so a node keeps them in this part, allocated only when one is
// set, rather than a pointer for each inside every node. At most the object of the node's
// kind is present. Its destructor is in MExpressionEmbedded.cpp, where the objects are known.
struct MEmbeddedObjects
{
    MEmbeddedObjects() = default;
    MEmbeddedObjects(const MEmbeddedObjects&) = delete;
    MEmbeddedObjects& operator=(const MEmbeddedObjects&) = delete;
    ~MEmbeddedObjects();

    std::unique_ptr<MMatrix> matrix;
    std::unique_ptr<MSummation> summation;
    std::unique_ptr<MIntegral> integral;
    std::unique_ptr<MEvaluation> evaluation;
    std::unique_ptr<MVectorVar> vectorVar;
    std::unique_ptr<MExpVector2D> vector2D;
    std::unique_ptr<MExpVector3D> vector3D;
};
