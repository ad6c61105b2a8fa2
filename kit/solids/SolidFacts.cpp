/*
 * Looks up the name and counts of a solid in one constant table, by a kind number that starts at
 * 1. Both public functions go through solidRow, which turns a kind into a row or null. A row whose
 * face list is null still has a name, but polyhedronFacts refuses it.
 */
#include "kit/solids/SolidFacts.h"

#include "core/model/CString.h"

#include <iterator>

namespace {

struct SolidRow
{
    const char* name;
    int faces;
    int edges;
    int vertices;
    // Null where the counts are not given.
    const char* faceList;
};

// By kind, from 1.
constexpr SolidRow kSolidRows[] = {
    { "triangular prism", 5, 9, 6, "2 triangles, 3 rectangles" },
    { "square prism", 6, 12, 8, "2 squares, 4 rectangles" },
    { "rectangular prism", 6, 12, 8, "6 rectangles" },
    { "trapezoidal prism", 0, 0, 0, nullptr },
    { "pentagonal prism", 7, 15, 10, "2 pentagons, 5 rectangles" },
    { "hexagonal prism", 8, 18, 12, "2 hexagons, 6 rectangles" },
    { "triangular pyramid", 4, 6, 4, "4 triangles" },
    { "square pyramid", 5, 8, 5, "1 square, 4 triangles" },
    { "rectangular pyramid", 5, 8, 5, "1 rectangle, 4 triangles" },
    { "pentagonal pyramid", 6, 10, 6, "1 pentagon, 5 triangles" },
    { "hexagonal pyramid", 7, 12, 7, "1 hexagon, 6 triangles" },
    { "cylinder", 0, 0, 0, nullptr },
    { "cone", 0, 0, 0, nullptr },
    { "sphere", 0, 0, 0, nullptr },
};

const SolidRow* solidRow(int kind)
{
    // Kind 1 is row 0 and kind 14 is row 13; the range test keeps kind 0 from pointing before the
    // table.
    return kind >= 1 && kind <= static_cast<int>(std::size(kSolidRows)) ? &kSolidRows[kind - 1] : nullptr;
}

} // namespace

CString polyhedronName(int kind)
{
    const SolidRow* row = solidRow(kind);
    return row ? CString(row->name) : CString("Error Q52");
}

bool polyhedronFacts(int kind, CString& name, int& faces, int& edges, int& vertices, CString& faceList)
{
    const SolidRow* row = solidRow(kind);
    // Kinds 4 and 12 to 14 stop here, so their zero counts do not reach a caller.
    if (!row || !row->faceList)
        return false;
    name = row->name;
    faces = row->faces;
    edges = row->edges;
    vertices = row->vertices;
    faceList = row->faceList;
    return true;
}
