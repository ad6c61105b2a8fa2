// Cube structures: every kind on every grid size is checked in an independent model (a plain
// cube lattice where faces are counted directly, and the drawn outline against the dot
// grid), plus the transforms, the signature slots and which cubes an isometric drawing shows.

#include "kit/solids/MCubeStructure.h"
#include "core/drawing/MIntRect.h"
#include "core/util/RandomHelpers.h"
#include "core/drawing/MPoint.h"
#include "figures/MShape.h"
#include "figures/MSimpleCircle.h"
#include "figures/MSimplePolygon.h"
#include "math/tree/MExpression.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

namespace {

using Lattice = std::array<int, 3>;

// A cube's place in a plain lattice: a steps back-right and c steps front-right from the
// origin cell, z layers up.
Lattice latticeOf(const MCubeCell& cube)
{
    const int half = cube.half ? 1 : 0;
    return { cube.x + cube.y + half, cube.x - cube.y, cube.z };
}

struct Counted
{
    int volume = 0;
    int area = 0;
    bool connected = false;
};

Counted countFaces(const std::vector<MCubeCell>& cubes)
{
    std::set<Lattice> cells;
    for (const MCubeCell& c : cubes)
        cells.insert(latticeOf(c));
    Counted counted;
    counted.volume = int(cells.size());
    const Lattice steps[6] = { { 1, 0, 0 }, { -1, 0, 0 }, { 0, 1, 0 }, { 0, -1, 0 }, { 0, 0, 1 }, { 0, 0, -1 } };
    for (const Lattice& cell : cells)
        for (const Lattice& s : steps)
            counted.area += cells.count({ cell[0] + s[0], cell[1] + s[1], cell[2] + s[2] }) ? 0 : 1;
    std::set<Lattice> reached;
    std::vector<Lattice> queue;
    if (!cells.empty()) {
        queue.push_back(*cells.begin());
        reached.insert(queue.front());
    }
    for (size_t i = 0; i < queue.size(); ++i)
        for (const Lattice& s : steps) {
            const Lattice next { queue[i][0] + s[0], queue[i][1] + s[1], queue[i][2] + s[2] };
            if (cells.count(next) && reached.insert(next).second)
                queue.push_back(next);
        }
    counted.connected = reached.size() == cells.size();
    return counted;
}

int integerOf(const MExpression& e)
{
    int v = -1;
    EXPECT_TRUE(e.asInteger(v));
    return v;
}

// Every drawn cube lies inside the rectangle that the dot grid spans.
bool drawnInsideGrid(const MCubeStructure& s)
{
    const double column = 1.7320508075688772, half = 0.8660254037844386, eps = 1e-6;
    for (const MCubeCell& c : s.cubes) {
        const double x0 = (c.x + 0.5) * column + (c.half ? half : 0);
        const double y0 = c.y + c.z + (c.half ? 0.5 : 0);
        if (x0 - half < -eps || x0 + half > s.gridSize * column + eps || y0 < -eps || y0 + 2 > s.gridSize + 1 + eps)
            return false;
    }
    return true;
}

int countOf(const MShape& figure, bool circles)
{
    int count = 0;
    for (ListPosition pos = figure.elements.GetHeadPosition(); pos; pos = pos->next) {
        auto* e = static_cast<MGeometryElement*>(pos->data);
        count += circles ? dynamic_cast<MSimpleCircle*>(e) != nullptr : dynamic_cast<MSimplePolygon*>(e) != nullptr;
    }
    return count;
}

} // namespace

TEST(CubeStructure, EveryKindFitsAndMeasuresLikeTheLattice)
{
    zvSrand(9102);
    for (int n : { 5, 7, 9, 13 })
        for (int kind = 0; kind <= 11; ++kind)
            for (int draw = 0, draws = zvtest::sampleRuns(5, 15); draw < draws; ++draw) {
                MCubeStructure s(n);
                ASSERT_TRUE(s.generate(kind)) << "kind " << kind << " grid " << n;
                EXPECT_TRUE(drawnInsideGrid(s)) << "kind " << kind << " grid " << n;
                const std::set<Lattice> distinct = [&s] {
                    std::set<Lattice> cells;
                    for (const MCubeCell& c : s.cubes)
                        cells.insert(latticeOf(c));
                    return cells;
                }();
                EXPECT_EQ(distinct.size(), s.cubes.size()) << "no cube twice";
                MExpression volume, area;
                s.volumeAndSurfaceArea(volume, area);
                const Counted counted = countFaces(s.cubes);
                EXPECT_EQ(integerOf(volume), counted.volume);
                EXPECT_EQ(integerOf(area), counted.area) << "kind " << kind;
                EXPECT_TRUE(counted.connected) << "kind " << kind << " grid " << n;
                // Turned-over structures reach rows below 0 (their height keeps them on the
                // grid); the drawing still shows every cube.
                MShape drawing;
                s.drawIsometric(1, true, false, &drawing);
                EXPECT_EQ(countOf(drawing, false), 9 * int(s.cubes.size())) << "kind " << kind;
                s.placeRandomly();
                EXPECT_TRUE(drawnInsideGrid(s)) << "placed at random, kind " << kind;
                s.center();
                EXPECT_TRUE(drawnInsideGrid(s)) << "centred, kind " << kind;
            }
}

TEST(CubeStructure, TowersAndSolidCubes)
{
    zvSrand(1);
    std::set<int> heights;
    for (int draw = 0; draw < 60; ++draw) {
        MCubeStructure tower(5);
        ASSERT_TRUE(tower.generate(0));
        MExpression volume, area;
        tower.volumeAndSurfaceArea(volume, area);
        const int h = integerOf(volume);
        heights.insert(h);
        EXPECT_EQ(integerOf(area), 4 * h + 2);
        for (const MCubeCell& c : tower.cubes) {
            EXPECT_EQ(c.x, 0);
        }

        MCubeStructure cube(7);
        ASSERT_TRUE(cube.generate(11));
        cube.volumeAndSurfaceArea(volume, area);
        const int m = int(std::lround(std::cbrt(integerOf(volume))));
        EXPECT_EQ(m * m * m, integerOf(volume));
        EXPECT_EQ(integerOf(area), 6 * m * m);
    }
    EXPECT_EQ(heights, (std::set<int> { 2, 3, 4, 5 }));
}

TEST(CubeStructure, TransformsUndoThemselvesAndCentringKeepsABalancedStructure)
{
    zvSrand(3);
    for (int kind : { 4, 5, 9, 10 }) {
        MCubeStructure s(9);
        ASSERT_TRUE(s.generate(kind));
        const std::vector<MCubeCell> before = s.cubes;
        s.mirror();
        s.mirror();
        EXPECT_EQ(s.cubes, before) << kind;
        s.turnOver();
        s.turnOver();
        EXPECT_EQ(s.cubes, before) << kind;
    }
    MCubeStructure tower(5);
    tower.cubes = { { 2, 0, 0, false }, { 2, 0, 1, false } };
    const MCubeStructure::Margins m = tower.margins();
    EXPECT_DOUBLE_EQ(m.left, 2.02);
    EXPECT_DOUBLE_EQ(m.right, 2.01);
    tower.center();
    EXPECT_EQ(tower.cubes[0].x, 2);
    EXPECT_EQ(tower.cubes[0].y, 1) << "moved up into the middle";
}

TEST(CubeStructure, RandomPrismsHaveTheirEdges)
{
    zvSrand(4);
    for (int kind : { 0, 1, 2, 3 })
        for (int draw = 0; draw < 30; ++draw) {
            MCubeStructure s(9);
            int e1 = 0, e2 = 0, h = 0;
            ASSERT_TRUE(s.makeRandomPrism(kind, e1, e2, h));
            EXPECT_EQ(int(s.cubes.size()), e1 * e2 * h);
            EXPECT_TRUE(drawnInsideGrid(s));
            EXPECT_EQ(countFaces(s.cubes).area, 2 * (e1 * e2 + e1 * h + e2 * h));
            if (kind == 0) {
                EXPECT_TRUE(e1 == e2 && e2 == h && e1 >= 2);
            }
            if (kind == 1) {
                EXPECT_EQ(int(e1 == e2) + int(e2 == h) + int(e1 == h), 1) << "exactly two equal edges";
            }
            if (kind >= 2) {
                EXPECT_TRUE(e1 != e2 && e2 != h && e1 != h);
            }
            if (kind <= 2) {
                EXPECT_LE(e1, e2);
            }
            if (kind == 3) {
                EXPECT_GE(std::min({ e1, e2, h }), 2);
            }
        }
    MCubeStructure tooBig(5);
    EXPECT_FALSE(tooBig.tryPrism(5, 5, 5));
    EXPECT_TRUE(tooBig.cubes.empty());
    // A grid with room for nothing ends the draw and reports it instead of drawing for ever.
    MCubeStructure tiny(1);
    EXPECT_FALSE(tiny.generate(3));
    EXPECT_TRUE(tiny.cubes.empty());
    int e1 = 0, e2 = 0, h = 0;
    EXPECT_FALSE(tiny.makeRandomPrism(0, e1, e2, h));
}

TEST(CubeStructure, SignatureSlots)
{
    MCubeStructure pair(5);
    pair.cubes = { { 1, 2, 0, false }, { 1, 2, 0, true } };
    qint32 codes[6] = { -7, -7, -7, -7, -7, -7 };
    pair.signature(codes);
    // Moved to the left and bottom edges first: (0, 0, 0) whole then half.
    EXPECT_EQ(codes[0], 0);
    EXPECT_EQ(codes[1], 1);
    for (int i = 2; i < 6; ++i) {
        EXPECT_EQ(codes[i], -7) << "slot " << i << " is left alone";
    }

    // Where a structure sits on the grid does not change its signature; its shape does.
    MCubeStructure row(7), moved(7), other(7);
    row.cubes = { { 0, 0, 0, false }, { 0, 0, 0, true }, { 1, 1, 0, false }, { 1, 1, 1, false } };
    moved.cubes = row.cubes;
    moved.translate(2, 1);
    other.cubes = { { 0, 0, 0, false }, { 0, 0, 0, true }, { 1, 1, 0, false }, { 1, 1, 0, true } };
    qint32 a[6] = {}, b[6] = {}, c[6] = {};
    row.signature(a);
    moved.signature(b);
    other.signature(c);
    EXPECT_TRUE(std::equal(a, a + 6, b));
    EXPECT_FALSE(std::equal(a, a + 6, c));
}

// On isometric paper a cube's edges are all one length and neighbouring dots stand one edge
// apart all round: a stretched grid draws cubes taller than they are wide.
TEST(CubeStructure, IsometricCubesHaveEqualEdgesOnAnEquilateralDotGrid)
{
    MCubeStructure s(3);
    s.cubes = { { 1, 0, 0, false } };
    MShape drawn;
    s.drawIsometric(2, true, false, &drawn);
    QList<double> edges;
    QList<MPoint> dots;
    for (int k = 0; const MGeometryElement* e = drawn.elementAt(k); ++k) {
        if (const auto* dot = dynamic_cast<const MSimpleCircle*>(e))
            dots << dot->centre;
        const auto* face = dynamic_cast<const MSimplePolygon*>(e);
        if (!face || face->points.count() != 4)
            continue;
        for (int i = 0; i < 4; ++i)
            edges << face->points.at(i)->distanceTo(*face->points.at((i + 1) % 4));
    }
    ASSERT_EQ(edges.size(), 9 * 4);
    const auto [shortest, longest] = std::minmax_element(edges.begin(), edges.end());
    EXPECT_NEAR(*longest / *shortest, 1.0, 1e-6);
    // The nearest neighbours of a dot inside the grid: six, each one edge away.
    const MPoint middle = dots.at(dots.size() / 2);
    int neighbours = 0;
    for (const MPoint& d : dots)
        neighbours += std::abs(d.distanceTo(middle) - *shortest) < 1e-3 * *shortest;
    EXPECT_EQ(neighbours, 6);
}

TEST(CubeStructure, IsometricDrawingsShowTheVisibleCubes)
{
    struct Case
    {
        std::vector<MCubeCell> cubes;
        int visible;
    };
    const Case cases[] = {
        // The second cube lies exactly behind the first.
        { { { 0, 0, 1, false }, { 0, 1, 0, false } }, 1 },
        // Side by side both show.
        { { { 0, 0, 0, false }, { 0, 0, 0, true } }, 2 },
        // A 2 by 2 by 2 block hides one cube behind its front top corner.
        { {}, 7 },
    };
    for (const Case& c : cases) {
        MCubeStructure s(5);
        if (c.cubes.empty()) {
            ASSERT_TRUE(s.tryPrism(2, 2, 2));
        } else
            s.cubes = c.cubes;
        MShape visible, all;
        s.drawIsometric(1, false, false, &visible);
        s.drawIsometric(1, true, false, &all);
        EXPECT_EQ(countOf(visible, false), 9 * c.visible);
        EXPECT_EQ(countOf(all, false), 9 * int(s.cubes.size()));
        EXPECT_EQ(countOf(visible, true), 0) << "mode 1 draws no dots";
        // Hidden cubes are still part of the structure the drawing shows.
        EXPECT_EQ(visible.descriptionText, s.describe());
        // Mode 1 is mode 2 at the same scale with the dots taken away.
        MShape dotted;
        s.drawIsometric(2, false, false, &dotted);
        EXPECT_NEAR(dotted.size().cx, 4200, 1);
        const int dots = countOf(dotted, true);
        EXPECT_EQ(dots, 6 * 6 + 7 * 5);
        ASSERT_EQ(visible.elements.GetCount(), dotted.elements.GetCount() - dots);
        for (int k = 0; k < visible.elements.GetCount(); ++k) {
            const MIntRect mine = visible.elementAt(k)->boundingRect(MIntPoint());
            const MIntRect same = dotted.elementAt(dots + k)->boundingRect(MIntPoint());
            EXPECT_EQ(mine.left, same.left) << k;
            EXPECT_EQ(mine.top, same.top) << k;
            EXPECT_EQ(mine.right, same.right) << k;
            EXPECT_EQ(mine.bottom, same.bottom) << k;
        }
    }

    MCubeStructure s(5);
    s.cubes = { { 0, 0, 0, false } };
    MShape blank, dotted;
    s.drawIsometric(0, true, false, &blank);
    EXPECT_EQ(countOf(blank, false), 0) << "mode 0 draws only dots";
    EXPECT_EQ(countOf(blank, true), 6 * 6 + 7 * 5);
    EXPECT_EQ(blank.descriptionText, CString("A blank isometric dot grid."));
    s.drawIsometric(2, true, true, &dotted);
    EXPECT_EQ(countOf(dotted, false), 9);
    EXPECT_EQ(countOf(dotted, true), 6 * 6 + 7 * 5);
    auto* edge = dynamic_cast<MSimplePolygon*>(dotted.elementAt(countOf(dotted, true) + 8));
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->style.packedColor() & 0xFFFFFF, 0x0000FF) << "highlighted cubes are red";
    EXPECT_EQ(edge->style.width, 20);
}

// A listener builds the structure from its description: cubes by layer, row and place, the same
// wherever the structure stands on the paper, and different for structures that differ.
TEST(CubeStructure, DescriptionSaysEachLayersRowsAndPlaces)
{
    MCubeStructure block(6);
    ASSERT_TRUE(block.tryPrism(2, 2, 2));
    EXPECT_EQ(block.describe(),
        CString("An isometric drawing of a structure of 8 unit cubes in 2 layers.  Rows run up to the right and are "
                "counted from the back left; places are counted along a row from the front left.  Layers 1 and 2 "
                "each have 4 cubes: rows 1 and 2 at places 1 and 2."));

    // One cube more on top of the front left column, or the same cube at the back: both seen.
    MCubeStructure front(6), back(6);
    front.cubes = { { 0, 0, 0, false }, { 0, 0, 1, false }, { 0, 0, 0, true } };
    back.cubes = { { 0, 0, 0, false }, { 0, 0, 0, true }, { 0, 0, 1, true } };
    EXPECT_EQ(front.describe(),
        CString("An isometric drawing of a structure of 3 unit cubes in 2 layers.  Rows run up to the right and are "
                "counted from the back left; places are counted along a row from the front left.  The bottom layer "
                "has 2 cubes: row 1 at places 1 and 2.  Layer 2 has 1 cube: row 1 at place 1."));
    EXPECT_NE(front.describe(), back.describe());

    MCubeStructure moved(6);
    moved.cubes = front.cubes;
    ASSERT_TRUE(moved.translate(2, 1));
    EXPECT_EQ(moved.describe(), front.describe());

    // An upright T hangs its arms over empty places: said by layer, never as column heights.
    MCubeStructure tee(6);
    tee.cubes = { { 0, 0, 1, false }, { 0, 0, 1, true }, { 1, 1, 1, false }, { 0, 0, 0, true } };
    EXPECT_NE(tee.describe().Find("The bottom layer has 1 cube: row 1 at place 2.", 0), -1) << tee.describe().data();
    EXPECT_NE(tee.describe().Find("Layer 2 has 3 cubes: row 1 at places 1 to 3.", 0), -1) << tee.describe().data();
}

// One layer is said in one sentence, without a layer count or a layer of its own; what tells two
// flat structures apart (which row, which places) stays.
TEST(CubeStructure, OneLayerIsSaidShort)
{
    MCubeStructure row(6), ell(6), single(6);
    row.cubes = { { 0, 0, 0, false }, { 0, 0, 0, true }, { 1, 1, 0, false } };
    ell.cubes = { { 0, 0, 0, false }, { 0, 0, 0, true }, { 1, 0, 0, false } };
    single.cubes = { { 2, 1, 0, true } };
    EXPECT_EQ(row.describe(), CString("An isometric drawing of one row of 3 unit cubes, running up to the right."));
    EXPECT_EQ(ell.describe(),
        CString("An isometric drawing of one layer of 3 unit cubes: row 1 at places 1 and 2, row 2 at place 2 (rows "
                "run up to the right, counted from the back left; places along a row from the front left)."));
    EXPECT_EQ(single.describe(), CString("An isometric drawing of one unit cube."));
    // A line of cubes across the rows, and a block: rows that hold the same places are said once.
    MCubeStructure across(6), block(6);
    across.cubes = { { 0, 1, 0, false }, { 0, 0, 0, true }, { 1, 0, 0, false } };
    ASSERT_TRUE(block.tryPrism(3, 2, 1));
    EXPECT_NE(across.describe().Find(": rows 1 to 3 at place 1 (", 0), -1) << across.describe().data();
    EXPECT_NE(block.describe().Find("of one layer of 6 unit cubes: rows 1 to ", 0), -1) << block.describe().data();
}
