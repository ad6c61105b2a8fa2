/*
 * Copies and archives five extra fields on top of what MShape holds. Reading has to follow the
 * writing order exactly: shape, schema, value, number, then the three vectors.
 */
#include "figures/solids/M3DGraph.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "figures/solids/SolidMarks.h"

ZV_IMPLEMENT_SERIAL(M3DGraph, "MShape", 1)

namespace {

constexpr int kGraph3DSchema = 1;

} // namespace

M3DGraph::M3DGraph(const CString& name)
    : MShape(name)
{
}

M3DGraph::M3DGraph(const M3DGraph& other)
    : MShape(other)
    , value(other.value)
    , number(other.number)
    , first(other.first)
    , second(other.second)
    , third(other.third)
{
}

M3DGraph::~M3DGraph() = default;

void M3DGraph::Serialize(CArchive& ar)
{
    MShape::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kGraph3DSchema << value << number;
    } else {
        readSchema(ar, kGraph3DSchema);
        value = solidmarks::readFiniteDouble(ar);
        // Covers number alone, since value has already been read.
        requireArchiveBytes(ar, 4);
        ar >> number;
    }
    // The vectors stand outside the branch because their Serialize works in both directions.
    first.Serialize(ar);
    second.Serialize(ar);
    third.Serialize(ar);
}
