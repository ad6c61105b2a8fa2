#pragma once

class CString;

// Names and counts of the solids the solid-geometry topics ask about. Kinds 1 to 6 are
// prisms, 7 to 11 pyramids, 12 to 14 cylinder, cone and sphere.

// The solid's name; "Error Q52" for a kind outside 1..14.
CString polyhedronName(int kind);
// Name, face, edge and vertex counts and the list of faces of the polyhedra 1 to 3 and 5 to
// 11; false, the outputs untouched, for any other kind.
bool polyhedronFacts(int kind, CString& name, int& faces, int& edges, int& vertices, CString& faceList);
