#pragma once

#include <memory>
#include <type_traits>

class MCone;
class MCylinder;
class MPrism;
class MPyramid;

// The drawings of solids that read badly, as the question generators judge them, and the
// one place where a solid with a random view is drawn again until it reads well. Every
// redraw has a cap: a view that never reads well ends in failure, not in an endless loop.
namespace solidlegibility {

constexpr int kRedrawAttempts = 50;

// A base side nearly along the lateral edges (within 8 degrees).
bool readsBadly(const MPrism& prism);
// The least rise of the apex of a pyramid over a four-sided base beyond that base, as a share
// of the base's drawn depth along the line from the base's middle to the apex: below it the
// lateral edges read as the base's diagonals and the solid as a flat quadrilateral.
constexpr double kLeastApexRise = 0.35;

// Two base vertices seen from the apex within 12 degrees, the apex over the base, or, over a
// four-sided base, an apex that rises too little beyond it.
bool readsBadly(const MPyramid& pyramid);
bool readsBadly(const MCylinder& cylinder);
bool readsBadly(const MCone& cone);

// A new solid from make (which returns an owned pointer), drawn again while it reads badly;
// null when none of the attempts reads well, or at once when make gives nothing or a solid
// whose measures were refused (no elements), which no redraw mends.
template <class Make>
std::unique_ptr<std::remove_pointer_t<std::invoke_result_t<Make&>>> drawLegible(
    Make make, int attempts = kRedrawAttempts)
{
    for (int i = 0; i < attempts; ++i) {
        std::unique_ptr<std::remove_pointer_t<std::invoke_result_t<Make&>>> solid(make());
        if (!solid || solid->elements.IsEmpty())
            return nullptr;
        if (!readsBadly(*solid))
            return solid;
    }
    return nullptr;
}

} // namespace solidlegibility
