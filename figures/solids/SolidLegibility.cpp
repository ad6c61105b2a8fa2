#include "figures/solids/SolidLegibility.h"

#include "figures/solids/MPrism.h"
#include "figures/solids/MPyramid.h"
#include "figures/solids/MRoundSolids.h"

namespace solidlegibility {

bool readsBadly(const MPrism& prism)
{
    return prism.hasBaseSideAlongEdges(8);
}

bool readsBadly(const MPyramid& pyramid)
{
    return pyramid.hasNarrowAngle(12) || pyramid.isApexOverBase();
}

bool readsBadly(const MCylinder& cylinder)
{
    return cylinder.areEllipsesTooClose();
}

bool readsBadly(const MCone& cone)
{
    return cone.isApexOverBase();
}

} // namespace solidlegibility
