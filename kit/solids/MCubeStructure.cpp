/*
 * Builds figures of unit cubes that fit on isometric dot paper, then measures, draws and describes
 * them. The structure is one list of cells plus the grid size; a cell has a column x, a floor
 * height y, a layer z and a flag for the half column between two whole ones. On paper a step in y
 * and a step in z look the same, so fitting and hiding both work with y + z. Builders empty the
 * list and lay cubes without regard to the paper's edge; the generating methods then test the fit
 * and draw again until it holds or the cap is reached. Moving, measuring and drawing work on
 * whatever the list holds at that time.
 */
#include "kit/solids/MCubeStructure.h"

#include "core/drawing/MPoint.h"
#include "core/model/CString.h"
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "figures/MShape.h"
#include "figures/MSimpleCircle.h"
#include "figures/MSimplePolygon.h"
#include "kit/values/DrawLimit.h"
#include "math/tree/MExpression.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

// Isometric paper: a cube's slanted edges rise 30 degrees, so a half column is cos 30 of an
// edge and a dot row is one edge, and every edge of a drawn cube has the same length. A half
// column of the square root of one half would draw the vertical edges 1.15 times the others.
constexpr double kIsoColumn = 1.7320508075688772; // the square root of 3
// Half of kIsoColumn. The two must change together, or half columns no longer fall midway between
// whole ones.
constexpr double kIsoHalf = 0.8660254037844386;
// Colours are written 0xBBGGRR, so the high byte is blue and the low byte red.
constexpr int kIsoBlue = 0xFF0000;
constexpr int kIsoRed = 0x0000FF;

// The four floor steps switch between whole and half columns, so two equal steps are needed to
// change x by 1. From the whole cell (0, 0) one step back right is the half cell (0, 0) and the
// next the whole cell (1, 1). Front left undoes back right, and back left undoes front right.
MCubeCell cubeBackRight(const MCubeCell& c)
{
    return c.half ? MCubeCell { c.x + 1, c.y + 1, c.z, false } : MCubeCell { c.x, c.y, c.z, true };
}

MCubeCell cubeFrontRight(const MCubeCell& c)
{
    return c.half ? MCubeCell { c.x + 1, c.y, c.z, false } : MCubeCell { c.x, c.y - 1, c.z, true };
}

MCubeCell cubeFrontLeft(const MCubeCell& c)
{
    return c.half ? MCubeCell { c.x, c.y, c.z, false } : MCubeCell { c.x - 1, c.y - 1, c.z, true };
}

MCubeCell cubeBackLeft(const MCubeCell& c)
{
    return c.half ? MCubeCell { c.x, c.y + 1, c.z, false } : MCubeCell { c.x - 1, c.y, c.z, true };
}

MCubeCell cubeAbove(const MCubeCell& c, int levels = 1)
{
    return MCubeCell { c.x, c.y, c.z + levels, c.half };
}

// The highest x (and y + z) a cube may reach on a grid of n dots.
int cubeLimit(int n, const MCubeCell& c)
{
    // A half cell is drawn half a column further right and half a row higher, so its last place is
    // one lower. With 5 dots, whole cells go up to 4 and half cells up to 3.
    return c.half ? n - 2 : n - 1;
}

// Stem and arm sizes of the flat and upright L and T; false when the cap ran out.
bool drawLOrTSizes(int n, bool isT, int& stem, int& leftArm, int& rightArm)
{
    // Length of the crossbar including the cube it shares with the stem, so the two arms add up to
    // t - 1.
    int t = 0;
    bool drawn = false;
    for (int attempt = 0; attempt < kMaxKitDraws && !drawn; ++attempt) {
        stem = randomInt(2, 2 * n - 4);
        t = randomInt(3, 2 * n - 4);
        // For n = 5 the stem is 2 to 6 and the bar 3 to 6 cubes long, and pairs adding up to more
        // than 9 are drawn again. This does not yet promise a fit; generate still tests the
        // finished shape.
        drawn = stem + t <= 2 * n - 1;
    }
    if (!drawn)
        return false;
    if (isT) {
        // Leaves at least one cube for each side: a bar of 5 with a left arm of 3 gets a right arm
        // of 1.
        leftArm = randomInt(1, t - 2);
        rightArm = t - leftArm - 1;
    } else if (randomChance(50)) {
        // An L is a T with one arm of length 0, so the same two builders serve both.
        leftArm = 0;
        rightArm = t - 1;
    } else {
        leftArm = t - 1;
        rightArm = 0;
    }
    return true;
}

// A value in [low, high] other than the excluded ones; false when the cap ran out.
bool drawCubeEdgeOtherThan(int low, int high, int excludedA, int excludedB, int& out)
{
    // The cap also ends the search when the range holds nothing but excluded values. A caller with
    // one value to exclude passes it twice.
    for (int attempt = 0; attempt < kMaxKitDraws; ++attempt) {
        out = randomInt(low, high);
        if (out != excludedA && out != excludedB)
            return true;
    }
    return false;
}

// The target receives the new polygon. A filled face is a wash of colour, an unfilled one the
// outline.
void addIsoFace(MShape& target, const MPoint (&corners)[4], int color, int alpha, int width, bool filled)
{
    auto* face = new MSimplePolygon(filled ? 1 : 0, CString());
    face->points.reserve(4);
    for (const MPoint& p : corners)
        face->addPoint(p);
    face->style.setColor(color, alpha).setWidth(width).setLineStyle(0);
    target.addElement(face);
}

void drawIsoCube(MShape& target, const MCubeCell& c, int color)
{
    // (x0, y0) is the lowest corner, where the left and right faces meet at the bottom. The half
    // cell (1, 2) in layer 1 has x0 = 1.5 × 1.732 + 0.866, about 3.46, and y0 = 2 + 1 + 0.5 = 3.5,
    // which is a dot of the paper.
    const double x0 = (c.x + 0.5) * kIsoColumn + (c.half ? kIsoHalf : 0);
    const double y0 = c.y + c.z + (c.half ? 0.5 : 0);
    const double s = kIsoHalf;
    const MPoint left[4] = { MPoint(x0 - s, y0 + 0.5), MPoint(x0, y0), MPoint(x0, y0 + 1), MPoint(x0 - s, y0 + 1.5) };
    const MPoint right[4] = { MPoint(x0, y0), MPoint(x0 + s, y0 + 0.5), MPoint(x0 + s, y0 + 1.5), MPoint(x0, y0 + 1) };
    const MPoint top[4]
        = { MPoint(x0 - s, y0 + 1.5), MPoint(x0, y0 + 1), MPoint(x0 + s, y0 + 1.5), MPoint(x0, y0 + 2) };
    // White first, so cubes behind are covered; then the shades; then the edges.
    addIsoFace(target, top, 0xFFFFFF, 255, 0, true);
    addIsoFace(target, left, 0xFFFFFF, 255, 0, true);
    addIsoFace(target, right, 0xFFFFFF, 255, 0, true);
    addIsoFace(target, left, color, 32, 0, true);
    addIsoFace(target, right, color, 64, 0, true);
    addIsoFace(target, top, color, 16, 0, true);
    addIsoFace(target, left, color, 255, 20, false);
    addIsoFace(target, right, color, 255, 20, false);
    addIsoFace(target, top, color, 255, 20, false);
}

} // namespace

MCubeStructure::MCubeStructure(int size)
    : gridSize(size)
{
}

MCubeStructure::~MCubeStructure() = default;

void MCubeStructure::clear()
{
    cubes.clear();
}

void MCubeStructure::addCube(const MCubeCell& cube)
{
    // A cube already present is skipped, since a duplicate would count twice in the volume and
    // give wrong neighbour counts.
    if (std::find(cubes.begin(), cubes.end(), cube) == cubes.end())
        cubes.push_back(cube);
}

// For builders that visit each floor cell once: the search for an equal cube would make a
// large solid cube (thousands of cubes, most of them drawn only to be found too big for the
// grid) cost quadratic time.
void MCubeStructure::addColumnOnNewCell(const MCubeCell& floor, int height)
{
    for (int k = 0; k < height; ++k)
        cubes.push_back(cubeAbove(floor, k));
}

// --- Building blocks ----------------------------------------------------------------------

void MCubeStructure::buildTower(int h)
{
    clear();
    for (int k = 0; k < h; ++k)
        addCube(MCubeCell { 0, 0, k, false });
}

// A row of k cubes covers k + 1 half columns, so 2n - 1 is the longest that fits. With n = 5, the
// ninth cube is the whole cell (4, 4), exactly at the limit.
void MCubeStructure::buildRow(int k)
{
    clear();
    MCubeCell c;
    for (int i = 0; i < k; ++i, c = cubeBackRight(c))
        addCube(c);
}

void MCubeStructure::buildWall(int minimum)
{
    clear();
    const int n = gridSize;
    const int h = randomInt(minimum, n - 1);
    // The width may still be too large for the height. With n = 5 and h = 4 it can be 5, whose
    // last foot is the whole cell (2, 2); its top cube then has y + z = 5, above the limit of 4,
    // and generate draws again.
    const int w = randomInt(minimum, 2 * n - h - 1);
    MCubeCell foot;
    for (int i = 0; i < w; ++i, foot = cubeBackRight(foot))
        for (int k = 0; k < h; ++k)
            addCube(cubeAbove(foot, k));
}

void MCubeStructure::buildFlatRectangle(int p, int q)
{
    clear();
    // Starting p / 2 up leaves room for the fall of a row towards the front right. For p = 3 the
    // first row is whole (0, 1), half (0, 0), whole (1, 0), so its lowest cell is exactly on the
    // bottom edge.
    MCubeCell rowStart { 0, p / 2, 0, false };
    for (int r = 0; r < q; ++r, rowStart = cubeBackRight(rowStart)) {
        MCubeCell c = rowStart;
        for (int i = 0; i < p; ++i, c = cubeFrontRight(c))
            addCube(c);
    }
}

// Uses the rectangle's floor plan with m cubes on each cell. Large edges run off the paper: with n
// = 5, an edge of 3 reaches exactly the top limit, while 4 and 5 are turned down by fits.
void MCubeStructure::buildSolidCube(int m)
{
    clear();
    // Rows step back-right and cells within a row front-right: two independent directions.
    MCubeCell rowStart { 0, m / 2, 0, false };
    for (int r = 0; r < m; ++r, rowStart = cubeBackRight(rowStart)) {
        MCubeCell c = rowStart;
        for (int i = 0; i < m; ++i, c = cubeFrontRight(c))
            addColumnOnNewCell(c, m);
    }
}

void MCubeStructure::buildStaircase()
{
    clear();
    const int s = randomInt(3, gridSize - 1);
    MCubeCell foot;
    // Column k is k cubes high, so s steps take s × (s + 1) / 2 cubes, 6 for three steps.
    for (int k = 1; k <= s; ++k, foot = cubeBackRight(foot))
        for (int level = 0; level < k; ++level)
            addCube(cubeAbove(foot, level));
}

void MCubeStructure::buildFlatLOrT(int stem, int leftArm, int rightArm)
{
    clear();
    MCubeCell c;
    // After the loop c is one step past the stem; last keeps the end cube from which both arms
    // start.
    MCubeCell last = c;
    for (int i = 0; i < stem; ++i, c = cubeBackRight(c)) {
        addCube(c);
        last = c;
    }
    MCubeCell arm = last;
    for (int i = 0; i < rightArm; ++i) {
        arm = cubeFrontRight(arm);
        addCube(arm);
    }
    // The second arm starts again from the stem's end and runs opposite to the first, so together
    // they form one straight bar. A long left arm can reach a negative x, which fits turns down.
    arm = last;
    for (int i = 0; i < leftArm; ++i) {
        arm = cubeBackLeft(arm);
        addCube(arm);
    }
}

// Lays the bar first, leaving out the joining cell, then hangs the stem down from that cell. The
// bar is therefore on top until turnOver reverses the shape.
void MCubeStructure::buildUprightLOrT(int stem, int leftArm, int rightArm)
{
    clear();
    MCubeCell c;
    for (int i = 0; i < leftArm; ++i, c = cubeBackRight(c))
        addCube(c);
    const MCubeCell skipped = c;
    c = cubeBackRight(c);
    for (int i = 0; i < rightArm; ++i, c = cubeBackRight(c))
        addCube(c);
    for (int k = 0; k < stem; ++k)
        addCube(cubeAbove(skipped, -k));
    // The stem went below the floor, with layers 0, -1 and -2 for a stem of 3. Raising everything
    // by 2 brings its foot to layer 0, which turnOver counts on when it looks for the highest
    // layer from 0 up.
    int lowest = 0;
    for (const MCubeCell& cube : cubes)
        lowest = std::min(lowest, cube.z);
    for (MCubeCell& cube : cubes)
        cube.z -= lowest;
}

void MCubeStructure::buildCornerTower(int c, int a, int b)
{
    clear();
    MCubeCell cell;
    // The longer arm leads up to the corner and the shorter one comes forward from it. Neither
    // includes the corner cube, which belongs to the tower, so lengths 3 and 1 with a height of 4
    // make 8 cubes.
    for (int i = 0; i < std::max(a, b); ++i, cell = cubeBackRight(cell))
        addCube(cell);
    const MCubeCell corner = cell;
    for (int k = 0; k < c; ++k)
        addCube(cubeAbove(corner, k));
    cell = corner;
    for (int i = 0; i < std::min(a, b); ++i) {
        cell = cubeFrontRight(cell);
        addCube(cell);
    }
}

void MCubeStructure::buildPrism(int p1, int p2, int p3)
{
    clear();
    // Rows step back-right and cells within a row back-left: two independent directions.
    MCubeCell rowStart;
    for (int r = 0; r < p2; ++r, rowStart = cubeBackRight(rowStart)) {
        MCubeCell c = rowStart;
        for (int i = 0; i < p1; ++i, c = cubeBackLeft(c))
            addColumnOnNewCell(c, p3);
    }
    // Rows to the back left run into negative columns, so the prism is moved until its smallest x
    // and y are 0. It may still be too large for the paper; tryPrism tests that.
    const Margins m = margins();
    translate(roundToInt(-m.left), roundToInt(-m.bottom));
}

bool MCubeStructure::removeCubeWithNeighbours(int count)
{
    if (cubes.empty())
        return false;
    // Cubes are tried at random and the search gives up at the cap, because a structure may hold
    // no cube with this number of neighbours.
    for (int attempt = 0; attempt < kMaxKitDraws; ++attempt) {
        const int index = randomInt(0, int(cubes.size()) - 1);
        if (neighbours(cubes[index]) == count) {
            cubes.erase(cubes.begin() + index);
            return true;
        }
    }
    return false;
}

// --- Generating ---------------------------------------------------------------------------

bool MCubeStructure::buildKind(int shapeKind)
{
    const int n = gridSize;
    int stem = 0, leftArm = 0, rightArm = 0;
    // Kinds that break out of the switch share the mirroring and turning at the end; those that
    // return have finished their own. A false result is one failed attempt for generate, and the
    // list may then hold an unfinished shape. Numbers outside 0 to 10 give a solid cube.
    switch (shapeKind) {
    case 0:
        buildTower(randomInt(2, n));
        return true;
    case 1:
        buildRow(randomInt(2, 2 * n - 1));
        if (randomChance(50))
            mirror();
        return true;
    case 2:
        buildWall(2);
        if (randomChance(50))
            mirror();
        return true;
    case 3: {
        const int p = randomInt(2, n);
        buildFlatRectangle(p, randomInt(2, 2 * n - p - 1));
        return true;
    }
    case 4:
    case 5:
    case 6:
    case 7: {
        const bool isT = shapeKind == 6 || shapeKind == 7;
        if (!drawLOrTSizes(n, isT, stem, leftArm, rightArm))
            return false;
        if (shapeKind == 4 || shapeKind == 6)
            buildUprightLOrT(stem, leftArm, rightArm);
        else
            buildFlatLOrT(stem, leftArm, rightArm);
        break;
    }
    case 8: {
        if (randomChance(50)) {
            const int p = randomInt(3, n);
            buildFlatRectangle(p, randomInt(3, 2 * n - p - 1));
        } else {
            buildWall(3);
        }
        // In a full rectangle or wall at least 3 cubes each way, a corner cube has 2 neighbours,
        // an edge cube 3 and an inner cube 4. The gap is therefore at a corner or along an edge,
        // never inside.
        return removeCubeWithNeighbours(randomChance(50) ? 2 : 3);
    }
    case 9:
        buildStaircase();
        break;
    case 10: {
        int c = 0, a = 0, b = 0;
        bool drawn = false;
        for (int attempt = 0; attempt < kMaxKitDraws && !drawn; ++attempt) {
            c = randomInt(2, n);
            // Tower height and arm lengths all differ from each other. A grid of 2 has no third
            // length to offer, so the search runs to its cap and the kind fails.
            if (!drawCubeEdgeOtherThan(1, n, c, c, b) || !drawCubeEdgeOtherThan(1, n, b, c, a))
                return false;
            // The corner lies half the longer arm up, and this keeps the tower's top below the
            // edge when the corner is a whole cell. An odd arm ends on a half cell with a lower
            // limit: n = 5, c = 4 and an arm of 3 pass here but reach y + z = 4 where 3 is
            // allowed, and fits turns them down.
            drawn = n >= c + std::max(a / 2, b / 2);
        }
        if (!drawn)
            return false;
        buildCornerTower(c, a, b);
        if (randomChance(50))
            turnOver();
        if (randomChance(50))
            mirror();
        return true;
    }
    default:
        buildSolidCube(randomInt(2, n));
        return true;
    }
    // The L, T and staircase shapes may also be mirrored and turned over.
    if (randomChance(50))
        mirror();
    if (randomChance(50))
        turnOver();
    return true;
}

// Builds a new random shape of the kind until one fits. On failure the list is emptied, so no
// shape that runs off the paper is left behind.
bool MCubeStructure::generate(int shapeKind)
{
    for (int attempt = 0; attempt < kMaxKitDraws; ++attempt)
        if (buildKind(shapeKind) && fits())
            return true;
    clear();
    return false;
}

// The edges are used as given, with the first running to the back left and the second to the back
// right. With n = 5, 2 × 2 × 4 just fits, while 2 × 3 × 4 rises half a row too high and leaves the
// structure empty.
bool MCubeStructure::tryPrism(int firstEdge, int secondEdge, int height)
{
    buildPrism(firstEdge, secondEdge, height);
    if (fits())
        return true;
    clear();
    return false;
}

// Kind 0 has three equal edges, kind 1 exactly two equal, kind 2 three different ones, and other
// kinds three different ones of at least 2. The result arguments are written only on success.
bool MCubeStructure::makeRandomPrism(int prismKind, int& firstEdge, int& secondEdge, int& height)
{
    const int n = gridSize;
    for (int attempt = 0; attempt < kMaxKitDraws; ++attempt) {
        int e1 = 0, e2 = 0, h = 0;
        bool drawn = true;
        switch (prismKind) {
        case 0:
            e1 = e2 = h = randomInt(2, n);
            break;
        case 1:
            e1 = randomInt(1, n);
            // The equal pair is either the two floor edges or the height and a floor edge, so the
            // odd edge may stand upright or lie on the floor.
            if (randomChance(50)) {
                e2 = e1;
                drawn = drawCubeEdgeOtherThan(1, n, e1, e1, h);
            } else {
                h = e1;
                drawn = drawCubeEdgeOtherThan(1, n, e1, e1, e2);
            }
            break;
        case 2:
            e1 = randomInt(1, n);
            drawn = drawCubeEdgeOtherThan(1, n, e1, e1, e2) && drawCubeEdgeOtherThan(1, n, e1, e2, h);
            break;
        default:
            e1 = randomInt(2, n);
            drawn = drawCubeEdgeOtherThan(2, n, e1, e1, e2) && drawCubeEdgeOtherThan(2, n, e1, e2, h);
            break;
        }
        // Leaves the attempt loop, not just this attempt: a value search that used its whole cap
        // ends the method with an empty structure.
        if (!drawn)
            break;
        // Kinds 0 to 2 report the floor edges in ascending order, while the last kind keeps them
        // as drawn. The swap comes before building, so the reported edges match the cubes.
        if (prismKind != 3 && prismKind >= 0 && prismKind <= 2 && e2 < e1)
            std::swap(e1, e2);
        if (tryPrism(e1, e2, h)) {
            firstEdge = e1;
            secondEdge = e2;
            height = h;
            return true;
        }
    }
    clear();
    return false;
}

// --- Transforms and measures --------------------------------------------------------------

void MCubeStructure::mirror()
{
    // Whole and half cells reflect about the same vertical middle line because each uses its own
    // limit. With n = 5, whole column 1 goes to 3 and half column 1 to 2. Fitting does not change,
    // and a second call restores the structure.
    for (MCubeCell& c : cubes)
        c.x = cubeLimit(gridSize, c) - c.x;
}

// Reverses the picture's height by changing floor and layer together. With n = 5 and a highest
// layer of 2, a whole cube at y = 1, z = 2 ends at y = 1, z = 0, so its y + z goes from 3 to 4 - 3
// = 1. A structure that fitted still fits, though y alone may become negative.
void MCubeStructure::turnOver()
{
    for (MCubeCell& c : cubes)
        c.y = cubeLimit(gridSize, c) - c.y;
    int highest = 0;
    for (const MCubeCell& c : cubes)
        highest = std::max(highest, c.z);
    if (highest > 0)
        for (MCubeCell& c : cubes) {
            c.z = highest - c.z;
            c.y -= highest;
        }
}

// The cubes stay moved even when the result is false; a caller that needs the old place must move
// them back. Whole steps leave the half flags as they are.
bool MCubeStructure::translate(int dx, int dy)
{
    for (MCubeCell& c : cubes) {
        c.x += dx;
        c.y += dy;
    }
    return fits();
}

bool MCubeStructure::fits() const
{
    for (const MCubeCell& c : cubes) {
        const int limit = cubeLimit(gridSize, c);
        // Height on the paper is y + z, so a negative y is accepted when the layer makes up for
        // it. An empty structure passes.
        if (c.x < 0 || c.x > limit || c.y + c.z < 0 || c.y + c.z > limit)
            return false;
    }
    return true;
}

// Counts the cubes that share a face with this one, out of six possible. Each count searches the
// whole list up to six times.
int MCubeStructure::neighbours(const MCubeCell& cube) const
{
    const MCubeCell around[6] = { cubeAbove(cube, 1), cubeAbove(cube, -1), cubeBackRight(cube), cubeFrontRight(cube),
        cubeFrontLeft(cube), cubeBackLeft(cube) };
    int count = 0;
    for (const MCubeCell& c : around)
        count += std::find(cubes.begin(), cubes.end(), c) != cubes.end() ? 1 : 0;
    return count;
}

// The whole part of each margin is the number of steps the structure can move that way. The small
// fraction records whether a whole or a half cell stands at that edge; rounding drops it, but
// center lets it settle ties. The bottom is measured by y alone, the top by y + z.
MCubeStructure::Margins MCubeStructure::margins() const
{
    const int n = gridSize;
    Margins m;
    // An empty list has no first cube to start the extremes from, so fixed margins are returned.
    if (cubes.empty()) {
        m.left = m.bottom = n + 0.04;
        m.right = m.top = n - 0.99;
        return m;
    }
    int minX = cubes.front().x, minY = cubes.front().y, maxX = minX, maxHeight = cubes.front().y + cubes.front().z;
    for (const MCubeCell& c : cubes) {
        minX = std::min(minX, c.x);
        minY = std::min(minY, c.y);
        maxX = std::max(maxX, c.x);
        maxHeight = std::max(maxHeight, c.y + c.z);
    }
    bool wholeAtLeft = false, wholeAtBottom = false, halfAtRight = false, halfAtTop = false;
    for (const MCubeCell& c : cubes) {
        wholeAtLeft |= !c.half && c.x == minX;
        wholeAtBottom |= !c.half && c.y == minY;
        halfAtRight |= c.half && c.x == maxX;
        halfAtTop |= c.half && c.y + c.z == maxHeight;
    }
    m.left = minX + (wholeAtLeft ? 0.02 : 0.04);
    m.bottom = minY + (wholeAtBottom ? 0.02 : 0.04);
    // A half cell in the last column reaches half a column further than a whole one, so there is
    // one step less to the right. The same holds for the top.
    m.right = halfAtRight ? n - maxX - 2 + 0.03 : n - maxX - 1 + 0.01;
    m.top = halfAtTop ? n - maxHeight - 2 + 0.03 : n - maxHeight - 1 + 0.01;
    return m;
}

void MCubeStructure::center()
{
    const Margins m = margins();
    // The fractions tip a tie towards the roomier side. A whole and a half cell in column 0 with n
    // = 5 have margins 0.02 and 3.03, so the shift is 1.505, rounded to 2. With the half cell in
    // column 0 and the whole one in column 1 they are 0.04 and 3.01, and 1.485 rounds to 1.
    translate(roundToInt((m.right - m.left) * 0.5), roundToInt((m.top - m.bottom) * 0.5));
}

void MCubeStructure::placeRandomly()
{
    const Margins m = margins();
    translate(randomInt(roundToInt(-m.left), roundToInt(m.right)), randomInt(roundToInt(-m.bottom), roundToInt(m.top)));
}

void MCubeStructure::volumeAndSurfaceArea(MExpression& volume, MExpression& surfaceArea) const
{
    int area = 0;
    // A shared face is missing from both cubes that touch there, so each cube takes off its own
    // side of it. Two joined cubes give 5 + 5 = 10.
    for (const MCubeCell& c : cubes)
        area += 6 - neighbours(c);
    volume = MExpression(int(cubes.size()));
    surfaceArea = MExpression(area);
}

void MCubeStructure::signature(qint32 out[6]) const
{
    // Only the first slot is preset. With fewer than six cubes some slots are not written and keep
    // what the caller put there, so the caller must set them before comparing signatures.
    out[0] = 0;
    const Margins m = margins();
    // Moving the cells to the lower left first makes the signature independent of where the
    // structure stands on the paper.
    const int dx = roundToInt(-m.left);
    const int dy = roundToInt(-m.bottom);
    const int n = gridSize;
    std::vector<MCubeCell> found;
    for (const MCubeCell& c : cubes) {
        const MCubeCell moved { c.x + dx, c.y + dy, c.z, c.half };
        if (moved.x >= 0 && moved.x < n && moved.y >= 0 && moved.y < n && moved.z >= 0 && moved.z < n)
            found.push_back(moved);
    }
    // The visiting order: x outermost, then y, then z, a whole cube before a half one.
    std::sort(found.begin(), found.end(), [](const MCubeCell& a, const MCubeCell& b) {
        return std::tie(a.x, a.y, a.z, a.half) < std::tie(b.x, b.y, b.z, b.half);
    });
    const int count = int(cubes.size());
    const int middle = (count - 1) / 2;
    for (int k = 0; k < int(found.size()); ++k) {
        const MCubeCell& c = found[k];
        // With n = 5, the half cell (1, 2) in layer 1 gives (5 × 1 + 2) × 5 + 2 × 1 + 1 = 38.
        const qint64 value = (qint64(n) * c.z + c.y) * n + 2 * qint64(c.x) + (c.half ? 1 : 0);
        // The first matching test wins, so a small structure fills fewer slots. With 3 cubes, the
        // second is also last but one and the middle one, yet it goes to slot 1, and slots 3 to 5
        // stay untouched.
        int slot = -1;
        if (k == 0)
            slot = 0;
        else if (k == 1)
            slot = 1;
        else if (k == count - 1)
            slot = 2;
        else if (k == count - 2)
            slot = 3;
        else if (k == middle)
            slot = 4;
        else if (k == middle + 1)
            slot = 5;
        if (slot >= 0)
            out[slot] = qint32(value);
    }
}

// Mode 0 gives blank dot paper, mode 1 the cubes without paper, and other modes the cubes on the
// paper. Everything is laid out in units of one cube edge and scaled at the end, so the elements
// the target already holds are scaled too.
void MCubeStructure::drawIsometric(int mode, bool allCubes, bool highlight, MShape* target) const
{
    if (!target)
        return;
    const int n = gridSize;
    const CString dotName("IsoDot");
    const auto addDot = [target, &dotName](double x, double y) {
        auto* dot = new MSimpleCircle(x, y, 0.01, dotName);
        dot->style.setWidth(20);
        target->addElement(dot);
    };
    if (mode == 1) {
        // The cubes alone are scaled as if they stood on their dot paper, so that they lie
        // exactly over it; the paper's four outermost dots give it its extent.
        addDot(0, 0.5);
        addDot(n * kIsoColumn, 0.5);
        addDot(kIsoHalf, 0);
        addDot(kIsoHalf, n + 1);
    } else {
        // The paper has n + 1 whole columns with dots half a row up and, between them, n half
        // columns with one dot more. The two conditions leave out the dots beyond each kind's
        // range.
        for (int i = 0; i <= n + 1; ++i)
            for (int j = 0; j <= n; ++j) {
                if (i != n + 1)
                    addDot(j * kIsoColumn, i + 0.5);
                if (j != n)
                    addDot(j * kIsoColumn + kIsoHalf, i);
            }
    }

    if (mode != 0) {
        std::vector<MCubeCell> drawn;
        if (allCubes) {
            drawn = cubes;
        } else {
            // The highest cube at each drawn place; the cubes exactly behind it are hidden.
            std::vector<MCubeCell> order = cubes;
            // Highest layer first, so the cube nearest the viewer claims a place. The cells (0, 0)
            // in layer 1 and (0, 1) in layer 0 are drawn at the same spot, and the second is
            // dropped.
            std::sort(order.begin(), order.end(), [](const MCubeCell& a, const MCubeCell& b) {
                return std::tie(b.z, b.y, a.x, b.half) < std::tie(a.z, a.y, b.x, a.half);
            });
            for (const MCubeCell& c : order) {
                const bool hidden = std::any_of(drawn.begin(), drawn.end(),
                    [&c](const MCubeCell& t) { return t.x == c.x && t.y + t.z == c.y + c.z && t.half == c.half; });
                if (!hidden)
                    drawn.push_back(c);
            }
        }
        // Back to front: layers upward, rows from the back, columns from the left, the half
        // column before the whole one.
        std::sort(drawn.begin(), drawn.end(), [](const MCubeCell& a, const MCubeCell& b) {
            // The order matters because each cube's white faces paint over what was drawn earlier.
            // A half cell lies behind the whole cell with the same x and y, so it must come first.
            return std::tie(a.z, b.y, a.x, b.half) < std::tie(b.z, a.y, b.x, a.half);
        });
        const int color = highlight ? kIsoRed : kIsoBlue;
        for (const MCubeCell& c : drawn)
            drawIsoCube(*target, c, color);
    }

    // Widths are measured with their bounds counted inclusively, which at one unit per dot
    // row would leave the drawing an eighth short of its width; scaling up first makes that
    // unit negligible.
    target->scale(1000);
    target->scaleToWidth(4200);
    // The four dots are taken out only after scaling, since the width was measured from them.
    // Without them, a small structure would be enlarged to the full width and no longer match its
    // dot paper.
    if (mode == 1)
        target->moveElementsNamed<MSimpleCircle>(CString("IsoDot"), 1, nullptr);
    // A description the caller set beforehand is kept.
    if (target->descriptionText.IsEmpty())
        target->descriptionText = mode == 0 ? CString("A blank isometric dot grid.") : describe();
}

// Turns cells into rows, places and layers counted from 1, then joins equal neighbours at three
// levels: places into runs, rows with the same places, and layers with the same rows. Counting
// starts from the lowest row and place of the whole structure, not of each layer, so equal layer
// texts mean cubes directly above one another.
CString MCubeStructure::describe() const
{
    // On the paper one floor direction rises to the right (back right) and the other falls to
    // the right (front right); a cell's steps along each are these two sums of its place.
    struct Place
    {
        int row = 0;
        int place = 0;
        int layer = 0;
    };
    std::vector<Place> places;
    places.reserve(cubes.size());
    for (const MCubeCell& c : cubes)
        places.push_back(Place { c.x - c.y, c.x + c.y + (c.half ? 1 : 0), c.z });
    if (places.empty())
        return CString("An isometric drawing with no cubes.");
    int firstRow = places.front().row, firstPlace = places.front().place, firstLayer = places.front().layer;
    int lastLayer = firstLayer;
    for (const Place& p : places) {
        firstRow = std::min(firstRow, p.row);
        firstPlace = std::min(firstPlace, p.place);
        firstLayer = std::min(firstLayer, p.layer);
        lastLayer = std::max(lastLayer, p.layer);
    }
    // The grouping below depends on this order: it expects the cubes of a layer together, those of
    // a row together, and places ascending.
    std::sort(places.begin(), places.end(),
        [](const Place& a, const Place& b) { return std::tie(a.layer, a.row, a.place) < std::tie(b.layer, b.row, b.place); });

    // "in row 1 at places 1 to 3, in row 2 at place 2" for one layer.
    struct RowPlaces
    {
        int number = 0;
        CString places;
    };
    const auto layerText = [&](int layer, int& count) {
        std::vector<RowPlaces> rows;
        count = 0;
        for (size_t i = 0; i < places.size();) {
            if (places[i].layer != layer) {
                ++i;
                continue;
            }
            const int row = places[i].row;
            CString runs;
            int inRow = 0;
            while (i < places.size() && places[i].layer == layer && places[i].row == row) {
                const int start = places[i].place;
                int end = start;
                ++i;
                ++inRow;
                // Extends the run while the next place follows directly. Places 1, 2, 3 and 5
                // become "1 to 3 and 5", while a run of two is said as "1 and 2".
                while (i < places.size() && places[i].layer == layer && places[i].row == row
                    && places[i].place == end + 1) {
                    ++end;
                    ++i;
                    ++inRow;
                }
                if (!runs.IsEmpty())
                    runs += " and ";
                const int from = start - firstPlace + 1;
                const int to = end - firstPlace + 1;
                runs += to == from ? formatString("%i", from)
                                   : formatString(to == from + 1 ? "%i and %i" : "%i to %i", from, to);
            }
            count += inRow;
            rows.push_back({ row - firstRow + 1, formatString("at place%s ", inRow == 1 ? "" : "s") + runs });
        }
        // Neighbouring rows that hold the same places are said together: "rows 1 to 4 at
        // places 1 to 7".
        CString text;
        for (size_t r = 0; r < rows.size();) {
            size_t last = r;
            // Rows are joined only when their numbers follow each other, so an empty row between
            // two equal ones keeps them apart.
            while (last + 1 < rows.size() && rows[last + 1].number == rows[last].number + 1 && rows[last + 1].places == rows[r].places)
                ++last;
            if (!text.IsEmpty())
                text += ", ";
            const int from = rows[r].number;
            const int to = rows[last].number;
            text += (from == to ? formatString("row %i ", from)
                                : formatString(to == from + 1 ? "rows %i and %i " : "rows %i to %i ", from, to))
                + rows[r].places;
            r = last + 1;
        }
        return text;
    };

    const int layers = lastLayer - firstLayer + 1;
    const int total = int(cubes.size());
    if (layers == 1) {
        // One layer needs no layer count or layer sentence; one unbroken row needs no places.
        int count = 0;
        const CString cells = layerText(firstLayer, count);
        if (total == 1)
            return CString("An isometric drawing of one unit cube.");
        // The list is sorted, so if first and last share a row, the whole layer does. A span equal
        // to the number of cubes then means there is no gap.
        if (places.front().row == places.back().row && places.back().place - places.front().place + 1 == total)
            return formatString("An isometric drawing of one row of %i unit cubes, running up to the right.", total);
        return formatString("An isometric drawing of one layer of %i unit cubes: ", total) + cells
            + " (rows run up to the right, counted from the back left; places along a row from the front left).";
    }
    CString text = formatString("An isometric drawing of a structure of %i unit cube%s in %i layer%s.",
        int(cubes.size()), cubes.size() == 1 ? "" : "s", layers, layers == 1 ? "" : "s");
    text += "  Rows run up to the right and are counted from the back left; places are counted along a row from "
            "the front left.";
    for (int layer = firstLayer; layer <= lastLayer;) {
        int count = 0;
        const CString cells = layerText(layer, count);
        // Equal layers above one another are said once.
        int top = layer;
        for (int next = layer + 1; next <= lastLayer; ++next) {
            int nextCount = 0;
            // Comparing the finished texts is enough, because they name every row and place. The
            // first different layer ends the group, so equal layers with another between them are
            // described separately.
            if (layerText(next, nextCount) != cells)
                break;
            top = next;
        }
        const int from = layer - firstLayer + 1;
        const int to = top - firstLayer + 1;
        const CString which = from == to ? (from == 1 ? CString("The bottom layer") : formatString("Layer %i", from))
                                         : formatString(to == from + 1 ? "Layers %i and %i" : "Layers %i to %i", from, to);
        text += "  " + which
            + formatString(" %s %i cube%s: ", from == to ? "has" : "each have", count, count == 1 ? "" : "s") + cells
            + ".";
        // Continues above the joined layers, so none is described twice.
        layer = top + 1;
    }
    return text;
}
