#pragma once

class CArchive;
class MTriangle;

// The measures the solids with nets are built from: what makes a solid at all, and the
// random turn of a triangular base.
namespace solidmeasures {

// More sides than this make a base no question draws and a net too fine to read; a stored
// count beyond it is damage.
constexpr int kMaxSideCount = 64;

bool isRegularBase(int sideCount, double sideLength);
// Three positive lengths that close a triangle with some area.
bool isTriangle(double a, double b, double c);
// Sets the bisector at vertex 1 upright, then swings it by up to a third of that angle.
int randomTriangleTurn(const MTriangle& triangle);
// 0 (an empty object) or 3..kMaxSideCount; anything else is refused as damaged.
int readSideCount(CArchive& ar);

} // namespace solidmeasures
