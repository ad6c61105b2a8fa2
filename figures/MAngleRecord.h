#pragma once

#include "core/drawing/MPoint.h"

#include <QtCore/QtGlobal>

// An angle at a vertex between the rays to two points, handed around by value.
class MAngleRecord
{
public:
    MAngleRecord() = default;
    MAngleRecord(const MPoint& first, const MPoint& vertex, const MPoint& third, int reflex)
        : first(first)
        , vertex(vertex)
        , third(third)
        , reflex(reflex)
    {
    }

    // The inner angle, 0..180, or what it leaves of a full turn when reflex is set.
    double degrees() const;

    MPoint first;
    MPoint vertex;
    MPoint third;
    qint32 reflex = 0;
};
