/*
 * Turns an angle's three points into degrees; an inner 70 becomes 290 when reflex is nonzero.
 */
#include "figures/MAngleRecord.h"

#include "core/util/GeometryUtils.h"

double MAngleRecord::degrees() const
{
    const double inner = angleAtVertex(first, vertex, third);
    return reflex ? 360 - inner : inner;
}
