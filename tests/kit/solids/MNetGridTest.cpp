// Nets on a grid: every drawn cube arrangement is checked by rolling a die over it (an
// independent fold test, itself checked against the eleven cube nets), the face counts of
// the wrong arrangements, prism faces against their code, and the grid that is handed out.

#include "kit/solids/MNetGrid.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/util/RandomHelpers.h"
#include "figures/MShape.h"
#include "figures/MSimplePolygon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

using Cell = std::pair<int, int>;

// Rolls a die from square to square over the arrangement; it folds into a cube exactly when
// every square lands on a different face of the die.
bool foldsIntoCube(const std::vector<Cell>& cells)
{
    if (cells.size() != 6)
        return false;
    const std::set<Cell> squares(cells.begin(), cells.end());
    if (squares.size() != 6)
        return false;
    struct Die
    {
        int down, north, east;
    };
    std::map<Cell, Die> placed;
    std::vector<Cell> queue { cells.front() };
    placed[cells.front()] = Die { 0, 1, 2 };
    for (size_t i = 0; i < queue.size(); ++i) {
        const Cell at = queue[i];
        const Die d = placed[at];
        const std::pair<Cell, Die> moves[4] = {
            { { at.first + 1, at.second }, { d.east, d.north, 5 - d.down } },
            { { at.first - 1, at.second }, { 5 - d.east, d.north, d.down } },
            { { at.first, at.second + 1 }, { d.north, 5 - d.down, d.east } },
            { { at.first, at.second - 1 }, { 5 - d.north, d.down, d.east } },
        };
        for (const auto& [next, die] : moves)
            if (squares.count(next) && !placed.count(next)) {
                placed[next] = die;
                queue.push_back(next);
            }
    }
    if (placed.size() != 6)
        return false;
    std::set<int> faces;
    for (const auto& [cell, die] : placed)
        faces.insert(die.down);
    return faces.size() == 6;
}

struct Face
{
    MIntRect bounds;
    int corners = 0;
};

// The faces of the arrangement in grid squares, before the grid is scaled.
std::vector<Face> facesOf(const MNetGrid& builder)
{
    std::vector<Face> faces;
    if (builder.net->elements.GetCount() == 0)
        return faces;
    auto* arrangement = dynamic_cast<MShape*>(builder.net->elementAt(0));
    for (ListPosition pos = arrangement->elements.GetHeadPosition(); pos; pos = pos->next) {
        auto* face = static_cast<MShape*>(pos->data);
        auto* outline = dynamic_cast<MSimplePolygon*>(face->elementAt(1));
        faces.push_back({ face->boundingRect(MIntPoint()), outline ? outline->points.count() : 0 });
    }
    return faces;
}

// Unit cells of an arrangement of squares of side m.
std::vector<Cell> cubeCells(const std::vector<Face>& faces, int m)
{
    std::vector<Cell> cells;
    for (const Face& f : faces) {
        EXPECT_EQ(f.bounds.right - f.bounds.left, m);
        EXPECT_EQ(f.bounds.top - f.bounds.bottom, m);
        cells.push_back({ f.bounds.left / m, f.bounds.bottom / m });
    }
    return cells;
}

MIntRect unionOf(const std::vector<Face>& faces)
{
    MIntRect all = faces.front().bounds;
    for (const Face& f : faces) {
        all.left = std::min(all.left, f.bounds.left);
        all.right = std::max(all.right, f.bounds.right);
        all.bottom = std::min(all.bottom, f.bounds.bottom);
        all.top = std::max(all.top, f.bounds.top);
    }
    return all;
}

std::vector<Cell> cellsOf(std::initializer_list<Cell> list)
{
    return std::vector<Cell>(list);
}

} // namespace

TEST(NetGrid, FoldTestKnowsTheElevenCubeNets)
{
    // clang-format off
    const std::vector<Cell> nets[] = {
        // A row of four with one square above and one below.
        cellsOf({ {0,1},{1,1},{2,1},{3,1},{0,2},{0,0} }), cellsOf({ {0,1},{1,1},{2,1},{3,1},{0,2},{1,0} }),
        cellsOf({ {0,1},{1,1},{2,1},{3,1},{0,2},{2,0} }), cellsOf({ {0,1},{1,1},{2,1},{3,1},{0,2},{3,0} }),
        cellsOf({ {0,1},{1,1},{2,1},{3,1},{1,2},{1,0} }), cellsOf({ {0,1},{1,1},{2,1},{3,1},{1,2},{2,0} }),
        // Two, three and one.
        cellsOf({ {0,2},{1,2},{1,1},{2,1},{3,1},{1,0} }), cellsOf({ {0,2},{1,2},{1,1},{2,1},{3,1},{2,0} }),
        cellsOf({ {0,2},{1,2},{1,1},{2,1},{3,1},{3,0} }),
        // Two, two and two; three and three.
        cellsOf({ {0,2},{1,2},{1,1},{2,1},{2,0},{3,0} }), cellsOf({ {0,1},{1,1},{2,1},{2,0},{3,0},{4,0} }),
    };
    const std::vector<Cell> nonNets[] = {
        cellsOf({ {0,0},{1,0},{2,0},{0,1},{1,1},{2,1} }),     // a 2 by 3 block
        cellsOf({ {0,0},{1,0},{2,0},{3,0},{0,1},{3,1} }),     // both flaps on one side meet
        cellsOf({ {0,0},{1,0},{2,0},{3,0},{4,0},{2,1} }),     // a row of five
        cellsOf({ {0,1},{1,1},{2,1},{1,0},{1,2},{0,2} }),     // a square holds two corners of the cross
        cellsOf({ {0,0},{1,0},{2,0},{3,0},{1,1} }),           // five squares
    };
    // clang-format on
    for (const auto& net : nets) {
        EXPECT_TRUE(foldsIntoCube(net)) << net[5].first << "," << net[5].second;
    }
    for (const auto& cells : nonNets) {
        EXPECT_FALSE(foldsIntoCube(cells));
    }
}

TEST(NetGrid, CubeNetsFoldAndStayCentredOnTheGrid)
{
    zvSrand(9120);
    std::set<int> layouts;
    for (int n = 0; n < 300; ++n) {
        MNetGrid builder(16);
        const int code = builder.addNet(0, 0);
        ASSERT_GT(code, 0);
        const int m = code % 10;
        EXPECT_TRUE(m == 2 || m == 3) << code;
        EXPECT_EQ(code / 10 % 10, m);
        EXPECT_EQ(code / 100 % 10, m);
        layouts.insert(code / 1000);
        const std::vector<Face> faces = facesOf(builder);
        ASSERT_EQ(faces.size(), 6u);
        EXPECT_TRUE(foldsIntoCube(cubeCells(faces, m))) << "layout " << code / 1000;
        // Inside 14 by 14 squares, centred, a free square at least at the left and bottom.
        const MIntRect all = unionOf(faces);
        const int width = all.right - all.left;
        const int height = all.top - all.bottom;
        EXPECT_LE(width, 14);
        EXPECT_LE(height, 14);
        EXPECT_EQ(all.left, (14 - width) / 2 + 1);
        EXPECT_EQ(all.bottom, (14 - height) / 2 + 1);
    }
    EXPECT_EQ(layouts.size(), 11u);
}

TEST(NetGrid, WrongArrangementsNeverFold)
{
    zvSrand(2);
    std::set<int> counts;
    std::set<int> misplaced;
    for (int n = 0; n < 200; ++n) {
        MNetGrid tooFewOrMany(16);
        const int code = tooFewOrMany.addNet(0, 1);
        const std::vector<Face> faces = facesOf(tooFewOrMany);
        EXPECT_TRUE(faces.size() == 5 || faces.size() == 7) << faces.size();
        // The code tells a face too many (100000) and a face too few (200000) from the net.
        EXPECT_EQ(code / 100000, faces.size() == 7 ? 1 : 2) << code;
        counts.insert(int(faces.size()));
        if (faces.size() == 7) {
            // The extra face is attached last, to the left of the first face.
            EXPECT_EQ(faces[6].bounds.right, faces[0].bounds.left);
            EXPECT_EQ(faces[6].bounds.top, faces[0].bounds.top);
        }
        EXPECT_FALSE(foldsIntoCube(cubeCells(faces, code % 10)));

        MNetGrid wrongPlace(16);
        const int wrongCode = wrongPlace.addNet(0, 2);
        const std::vector<Face> six = facesOf(wrongPlace);
        ASSERT_EQ(six.size(), 6u);
        misplaced.insert(wrongCode / 1000);
        EXPECT_FALSE(foldsIntoCube(cubeCells(six, wrongCode % 10))) << wrongCode;
        // Both C faces (the last two) lie right of the column of four.
        EXPECT_GE(six[4].bounds.left, six[0].bounds.right);
        EXPECT_GE(six[5].bounds.left, six[0].bounds.right);
    }
    EXPECT_EQ(counts, (std::set<int> { 5, 7 }));
    EXPECT_EQ(misplaced, (std::set<int> { 21, 22, 23 }));
}

TEST(NetGrid, PrismFacesMatchTheirCode)
{
    zvSrand(11);
    for (int kind : { 1, 2 })
        for (int n = 0; n < 100; ++n) {
            MNetGrid builder(16);
            const int code = builder.addNet(kind, 0);
            ASSERT_GT(code, 0);
            // An edge of 10 squares carries into the layout digit of the code.
            const int m = code % 10, h = code / 10 % 10, l = code / 100 % 10 == 0 ? 10 : code / 100 % 10;
            if (kind == 1) {
                EXPECT_TRUE(h == l && m != l) << code;
            } else {
                EXPECT_TRUE(l != h && m != h && m != l) << code;
            }
            EXPECT_LE(2 * (m + h), 14);
            std::multiset<std::pair<int, int>> sizes;
            for (const Face& f : facesOf(builder)) {
                const int a = f.bounds.right - f.bounds.left, b = f.bounds.top - f.bounds.bottom;
                sizes.insert({ std::min(a, b), std::max(a, b) });
            }
            auto side = [](int a, int b) { return std::make_pair(std::min(a, b), std::max(a, b)); };
            EXPECT_EQ(sizes,
                (std::multiset<std::pair<int, int>> {
                    side(l, h), side(l, h), side(l, m), side(l, m), side(h, m), side(h, m) }))
                << code;
        }
}

TEST(NetGrid, TriangularPrismFaces)
{
    zvSrand(5);
    for (int n = 0; n < 100; ++n) {
        for (int variant : { 0, 1, 2 }) {
            MNetGrid builder(16);
            const int code = builder.addNet(3, variant);
            ASSERT_GT(code, 0);
            const std::vector<Face> faces = facesOf(builder);
            int triangles = 0;
            for (const Face& f : faces)
                triangles += f.corners == 3;
            const bool rcOut = code / 400000 % 2 == 1;
            const bool t1Out = code >= 800000;
            if (variant == 1) {
                // Exactly one face is missing: the long rectangle or a triangle.
                EXPECT_EQ(faces.size(), 4u) << code;
                EXPECT_NE(rcOut, t1Out) << code;
                EXPECT_EQ(triangles, t1Out ? 1 : 2);
            } else {
                EXPECT_EQ(faces.size(), 5u);
                EXPECT_EQ(triangles, 2);
                EXPECT_EQ(code % 1000000 >= 200000, variant == 2) << code;
            }
            const int legs = code / 10 % 100;
            EXPECT_TRUE(legs == 34 || legs == 43) << "a 3-4-5 triangle on a grid of 16";
        }
    }
}

TEST(NetGrid, HandedOutGrid)
{
    MNetGrid builder(16);
    EXPECT_EQ(builder.grid->elements.GetCount(), 2 * 17 + 1) << "lines, then the net container last";
    EXPECT_EQ(builder.grid->elementAt(34), builder.net);
    ASSERT_GT(builder.addNet(0, 0), 0);
    std::unique_ptr<MShape> grid(builder.shape());
    EXPECT_EQ(grid->name, CString("The Grid"));
    EXPECT_NEAR(grid->size().cx, 4200, 1) << "16 squares of 4200 / 16 twips, not 4200 / 17";
    EXPECT_EQ(
        grid->descriptionText, CString("A grid showing a flattened arrangement of faces (a possible net of a solid)."));

    MNetGrid described(16);
    described.grid->descriptionText = CString("Kept.");
    std::unique_ptr<MShape> kept(described.shape());
    EXPECT_EQ(kept->descriptionText, CString("Kept."));

    // A grid too small for any prism refuses the request instead of drawing for ever.
    MNetGrid small(8);
    EXPECT_EQ(small.addNet(0, 0), -1);
    EXPECT_EQ(small.net->elements.GetCount(), 0);
}

TEST(NetGrid, FaceBuildersFillUnderAnOutlineInTheKindsColour)
{
    // Kind, packed colour 0xBBGGRR: blue, green, red, and yellow for any other kind.
    const std::pair<int, int> kinds[] = { { 0, 0xFF0000 }, { 1, 0x00FF00 }, { 2, 0x0000FF }, { 7, 0x03F2FD } };
    for (const auto& [kind, colour] : kinds) {
        MShape face;
        MNetGrid::addRectangleFace(3, 2, kind, &face);
        ASSERT_EQ(face.elements.GetCount(), 2);
        auto* fill = dynamic_cast<MSimplePolygon*>(face.elementAt(0));
        auto* outline = dynamic_cast<MSimplePolygon*>(face.elementAt(1));
        ASSERT_TRUE(fill && outline);
        EXPECT_TRUE(fill->filled && !outline->filled);
        EXPECT_EQ(fill->style.packedColor(), colour) << kind;
        EXPECT_EQ(fill->style.color.alpha(), 16);
        EXPECT_EQ(fill->style.width, 0);
        EXPECT_EQ(outline->style.packedColor(), colour) << kind;
        EXPECT_EQ(outline->style.color.alpha(), 255);
        EXPECT_EQ(outline->style.width, 20);
        MPoint corner;
        ASSERT_EQ(outline->points.count(), 4);
        outline->points.get(2, corner);
        EXPECT_EQ(corner, MPoint(3, 2));
    }

    // An odd base puts the apex on the whole square left of its middle.
    MShape triangle;
    MNetGrid::addIsoscelesTriangleFace(5, 4, &triangle);
    auto* outline = dynamic_cast<MSimplePolygon*>(triangle.elementAt(1));
    ASSERT_TRUE(outline);
    ASSERT_EQ(outline->points.count(), 3);
    const MPoint expected[3] = { MPoint(0, 0), MPoint(2, 4), MPoint(5, 0) };
    for (int i = 0; i < 3; ++i) {
        MPoint p;
        outline->points.get(i, p);
        EXPECT_EQ(p, expected[i]) << i;
    }
    EXPECT_EQ(outline->style.packedColor(), 0xFF0000);
}
