/*
 * Draws a square grid and places on it the flattened faces of a box or triangular prism, either as
 * a net that folds up or as a deliberately wrong arrangement. addNet chooses the builder for the
 * solid; the builder draws random edge lengths, joins faces edge to edge and returns a number that
 * encodes what it chose. centreOnGrid then accepts or refuses the arrangement, and a refused one
 * is discarded and drawn again. All of this works at one unit per grid square. shape rescales the
 * grid and passes it to the caller, so nets have to be added before that call.
 */
#include "kit/solids/MNetGrid.h"

#include "core/drawing/MIntRect.h"
#include "core/model/CString.h"
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolygon.h"
#include "kit/values/DrawLimit.h"

#include <algorithm>
#include <memory>

namespace {

// The values index the face arrays, so their order must match the list built in addPrismNet and
// the array given to arrangeBoxFaces. With edges l, h and m, the A pair is l by h, the B pair l by
// m and the C pair h by m.
enum NetFace
{
    FaceA1,
    FaceA2,
    FaceB1,
    FaceB2,
    FaceC1,
    FaceC2,
    NetFaceCount
};

enum NetSide
{
    NetAbove = 0,
    NetBelow = 1,
    NetLeftOf = 2,
    NetRightOf = 3
};

// Puts one face on the given side of a reference face. Steps run in order, and the reference must
// already be in position, since its bounds decide where the new face goes.
struct NetStep
{
    int face;
    int side;
    int reference;
};

// The steps after B1 above A1, and the face that a "face too few" arrangement leaves out.
struct NetLayout
{
    int number;
    NetStep steps[4];
    // No step of the same row uses this face as its reference, so it can be dropped without
    // stranding another face. Row 5 leaves out FaceB2 rather than FaceC1 because FaceB2 hangs on
    // FaceC1. Rows with -1 are drawn with all six faces.
    int leftOut;
};

// clang-format off
const NetLayout kNetLayouts[] = {
    { 1, { { FaceA2, NetAbove, FaceB1 }, { FaceB2, NetAbove, FaceA2 }, { FaceC1, NetLeftOf, FaceB2 }, { FaceC2, NetRightOf, FaceB2 } }, FaceC1 },
    { 2, { { FaceA2, NetAbove, FaceB1 }, { FaceB2, NetAbove, FaceA2 }, { FaceC1, NetLeftOf, FaceB2 }, { FaceC2, NetRightOf, FaceA2 } }, FaceC1 },
    { 3, { { FaceA2, NetAbove, FaceB1 }, { FaceB2, NetAbove, FaceA2 }, { FaceC1, NetLeftOf, FaceB2 }, { FaceC2, NetRightOf, FaceB1 } }, FaceC1 },
    { 4, { { FaceA2, NetAbove, FaceB1 }, { FaceB2, NetAbove, FaceA2 }, { FaceC1, NetLeftOf, FaceB2 }, { FaceC2, NetRightOf, FaceA1 } }, FaceC1 },
    { 5, { { FaceC2, NetRightOf, FaceB1 }, { FaceA2, NetAbove, FaceC2 }, { FaceC1, NetAbove, FaceA2 }, { FaceB2, NetRightOf, FaceC1 } }, FaceB2 },
    { 6, { { FaceC2, NetRightOf, FaceB1 }, { FaceA2, NetAbove, FaceC2 }, { FaceC1, NetAbove, FaceA2 }, { FaceB2, NetRightOf, FaceA2 } }, FaceC1 },
    { 7, { { FaceC2, NetRightOf, FaceB1 }, { FaceA2, NetAbove, FaceC2 }, { FaceC1, NetAbove, FaceA2 }, { FaceB2, NetRightOf, FaceC2 } }, FaceC1 },
    { 8, { { FaceC2, NetRightOf, FaceB1 }, { FaceA2, NetAbove, FaceC2 }, { FaceB2, NetRightOf, FaceA2 }, { FaceC1, NetAbove, FaceB2 } }, FaceC1 },
    { 9, { { FaceA2, NetAbove, FaceB1 }, { FaceB2, NetAbove, FaceA2 }, { FaceC1, NetLeftOf, FaceA2 }, { FaceC2, NetRightOf, FaceA2 } }, FaceC2 },
    { 10, { { FaceA2, NetAbove, FaceB1 }, { FaceB2, NetAbove, FaceA2 }, { FaceC1, NetLeftOf, FaceA2 }, { FaceC2, NetRightOf, FaceB1 } }, FaceC2 },
    { 11, { { FaceA2, NetAbove, FaceB1 }, { FaceC2, NetRightOf, FaceA2 }, { FaceB2, NetAbove, FaceC2 }, { FaceC1, NetAbove, FaceB2 } }, FaceC1 },
    { 21, { { FaceA2, NetAbove, FaceB1 }, { FaceB2, NetAbove, FaceA2 }, { FaceC1, NetRightOf, FaceB2 }, { FaceC2, NetRightOf, FaceA1 } }, -1 },
    { 22, { { FaceA2, NetAbove, FaceB1 }, { FaceB2, NetAbove, FaceA2 }, { FaceC1, NetRightOf, FaceB2 }, { FaceC2, NetRightOf, FaceB1 } }, -1 },
    { 23, { { FaceA2, NetAbove, FaceB1 }, { FaceB2, NetAbove, FaceA2 }, { FaceC1, NetRightOf, FaceB2 }, { FaceC2, NetRightOf, FaceC1 } }, -1 },
};
// clang-format on

const NetLayout& netLayout(int number)
{
    for (const NetLayout& layout : kNetLayouts)
        if (layout.number == number)
            return layout;
    // An unknown number falls back to layout 1, so callers get a usable row without checking.
    return kNetLayouts[0];
}

constexpr int kNetBlue = 0xFF0000;
constexpr int kNetFillAlpha = 16;
constexpr int kNetOutlineWidth = 20;

int netFaceColor(int faceKind)
{
    switch (faceKind) {
    case 0:
        return kNetBlue;
    case 1:
        return 0x00FF00;
    case 2:
        return 0x0000FF;
    default:
        return 0x03F2FD;
    }
}

// Fill under outline, so the outline stays crisp over the translucent colour.
void addNetFacePolygons(const MPoint* corners, int count, int color, MShape* figure)
{
    auto* fill = new MSimplePolygon(1, CString());
    auto* outline = new MSimplePolygon(0, CString());
    for (int i = 0; i < count; ++i) {
        fill->addPoint(corners[i]);
        outline->addPoint(corners[i]);
    }
    fill->style = MElementStyle(color, 0, 0);
    // The alpha has to be set after the style is assigned, because that assignment replaces the
    // whole style.
    fill->style.setColor(color, kNetFillAlpha);
    outline->style = MElementStyle(color, kNetOutlineWidth, 0);
    figure->addElement(fill);
    figure->addElement(outline);
}

MShape* newNetFace(double w, double h)
{
    auto* face = new MShape();
    MNetGrid::addRectangleFace(w, h, 0, face);
    return face;
}

// A value in [low, high] other than the excluded ones; false when the draw cap ran out.
bool drawOtherEdge(int low, int high, int excludedA, int excludedB, int& out)
{
    // The cap ends the search when every value in the range is excluded, such as 1 to 2 without 1
    // and 2. On failure out still holds an excluded value and must not be used.
    for (int attempt = 0; attempt < kMaxKitDraws; ++attempt) {
        out = randomInt(low, high);
        if (out != excludedA && out != excludedB)
            return true;
    }
    return false;
}

} // namespace

MNetGrid::MNetGrid(int gridSize)
    : size(gridSize)
{
    grid = new MShape(CString("The Grid"));
    // A grid of size squares needs size + 1 lines each way, hence the inclusive bound.
    for (int i = 0; i <= size; ++i) {
        grid->addElement(new MSimpleLineSegment(i, 0, i, size, CString()));
        grid->addElement(new MSimpleLineSegment(0, i, size, i, CString()));
    }
    // Added after the lines so that nets are drawn over them. The grid holds this shape, so the
    // pointer is good only as long as the grid is.
    net = new MShape();
    grid->addElement(net);
}

MNetGrid::~MNetGrid()
{
    // Once shape has handed the grid out, the caller owns it and deleting it here would free it
    // twice.
    if (!m_gridTaken)
        delete grid;
}

MShape* MNetGrid::shape()
{
    // Widths are measured with their bounds counted inclusively, which at one unit per
    // square would leave a 16-square grid a seventeenth short; scaling up first makes that
    // unit negligible.
    grid->scale(1000);
    grid->scaleToWidth(4200);
    if (grid->descriptionText.IsEmpty())
        grid->descriptionText = CString("A grid showing a flattened arrangement of faces (a possible net of a solid).");
    m_gridTaken = true;
    return grid;
}

void MNetGrid::addRectangleFace(double w, double h, int faceKind, MShape* figure)
{
    const MPoint corners[4] = { MPoint(0, 0), MPoint(0, h), MPoint(w, h), MPoint(w, 0) };
    addNetFacePolygons(corners, 4, netFaceColor(faceKind), figure);
}

void MNetGrid::addTriangleFace(double w, double h, MShape* figure)
{
    const MPoint corners[3] = { MPoint(0, 0), MPoint(w, h), MPoint(w, 0) };
    addNetFacePolygons(corners, 3, kNetBlue, figure);
}

void MNetGrid::addIsoscelesTriangleFace(int base, int height, MShape* figure)
{
    // The halving is integer division, which keeps the apex on a grid corner: a base of 5 puts it
    // at x = 2.
    const MPoint corners[3] = { MPoint(0, 0), MPoint(base / 2, height), MPoint(base, 0) };
    addNetFacePolygons(corners, 3, kNetBlue, figure);
}

MNetGrid::FaceBounds MNetGrid::faceBounds(const MShape& element)
{
    // Bounds are whole twips; at a thousand twips a square they keep the corners exact.
    std::unique_ptr<MShape> copy(MShape::copyOfShape(element));
    copy->scale(1000);
    const MIntRect r = copy->boundingRect(MIntPoint());
    FaceBounds b;
    b.left = roundToInt(r.left / 1000.0);
    b.top = roundToInt(r.top / 1000.0);
    b.right = roundToInt(r.right / 1000.0);
    b.bottom = roundToInt(r.bottom / 1000.0);
    return b;
}

// Mirrors the face in the line y = x, so a w by h face becomes h by w. Its position changes too:
// corners (2, 3) and (5, 4) move to (3, 2) and (4, 5).
void MNetGrid::transposeFace(MShape& face)
{
    face.reflect(MSimpleLineSegment(0, 0, 1, 1, CString()));
}

// Joins the face to the anchor along a shared edge, turning it first if the edge lengths differ.
// Faces above or below line up at the left, faces beside line up at the top. A 2 by 3 face put
// above a 3 by 4 anchor is turned to 3 by 2. Any other side value leaves the face where it is.
void MNetGrid::placeFace(MShape& face, const MShape& anchor, int side)
{
    const FaceBounds ref = faceBounds(anchor);
    if (side == NetAbove || side == NetBelow) {
        if (ref.width() != faceBounds(face).width())
            transposeFace(face);
        // Measured again because transposing moves the face as well as swapping its sides.
        const FaceBounds f = faceBounds(face);
        const int dy = side == NetAbove ? ref.top - f.bottom : ref.bottom - f.top;
        face.translate(ref.left - f.left, dy);
    } else if (side == NetLeftOf || side == NetRightOf) {
        if (ref.height() != faceBounds(face).height())
            transposeFace(face);
        const FaceBounds f = faceBounds(face);
        const int dx = side == NetLeftOf ? ref.left - f.right : ref.right - f.left;
        face.translate(dx, ref.top - f.top);
    }
}

void MNetGrid::attachFace(MShape* face, const MShape& reference, int side, MShape& arrangement)
{
    placeFace(*face, reference, side);
    arrangement.addElement(face);
}

// Only positions the caller's six faces and adds them to no shape. The clamp keeps to layouts 1 to
// 11, so the arrangements numbered from 21 cannot be reached from here.
void MNetGrid::arrangeBoxFaces(MShape* const faces[6], int layout)
{
    placeFace(*faces[FaceB1], *faces[FaceA1], NetAbove);
    for (const NetStep& step : netLayout(std::clamp(layout, 1, 11)).steps)
        placeFace(*faces[step.face], *faces[step.reference], step.side);
}

bool MNetGrid::centreOnGrid(MShape& arrangement, int size)
{
    const FaceBounds b = faceBounds(arrangement);
    // Leaves at least one free square on each side of the arrangement.
    if (b.width() > size - 2 || b.height() > size - 2)
        return false;
    // Splits the spare squares evenly in whole steps. With size 16 and bounds from 0 to 5, dx is
    // (16 - 5 - 2) / 2 + 1 = 5, leaving 5 squares on the left and 6 on the right.
    const int dx = (size + b.left - b.right - 2) / 2 - b.left + 1;
    const int dy = (size + b.bottom - b.top - 2) / 2 - b.bottom + 1;
    arrangement.translate(dx, dy);
    return true;
}

// Returns the builder's code, or -1 with the net unchanged. A builder failure ends the search at
// once, while an arrangement that is merely too big for the grid leads to another draw.
int MNetGrid::addNet(int solidKind, int variant)
{
    auto work = std::make_unique<MShape>();
    for (int attempt = 0; attempt < kMaxKitDraws; ++attempt) {
        // Clears the faces of a refused attempt, which would otherwise stay under the new ones.
        work->deleteAllElements();
        const int code
            = solidKind == 3 ? addTriangularPrismNet(variant, *work) : addPrismNet(solidKind, variant, *work);
        if (code < 0)
            return -1;
        if (!centreOnGrid(*work, size))
            continue;
        net->addElement(work.release());
        return code;
    }
    return -1;
}

int MNetGrid::addPrismNet(int kind, int variant, MShape& arrangement) const
{
    // The smallest cube has edge 2 and a column of four faces 8 squares high, which with a free
    // square at each end needs a grid of 10.
    if (size < 10)
        return -1;
    const int g = size - 6;
    int l = 0, h = 0, m = 0;
    bool drawn = false;
    for (int attempt = 0; attempt < kMaxKitDraws && !drawn; ++attempt) {
        // Kind 0 is a cube, kind 1 has two equal edges and a different third, and any other kind
        // has three different edges.
        if (kind == 0) {
            m = randomInt(2, g);
            l = h = m;
        } else if (kind == 1) {
            l = randomInt(2, g);
            if (!drawOtherEdge(1, g, l, l, m))
                return -1;
            h = l;
        } else {
            l = randomInt(1, g);
            if (!drawOtherEdge(1, g, l, l, h) || !drawOtherEdge(1, g, h, l, m))
                return -1;
        }
        // A column of two A and two B faces is 2 * (m + h) high. On a 16 grid, m = 3 and h = 4
        // give 14 and just fit. Layouts of another outline are left to centreOnGrid to check.
        drawn = 2 * (m + h) <= size - 2;
    }
    if (!drawn)
        return -1;

    int layoutNumber = 0;
    bool extraFace = false;
    bool faceLeftOut = false;
    if (variant == 0) {
        layoutNumber = randomInt(1, 11);
    } else if (variant == 1) {
        layoutNumber = randomInt(1, 11);
        extraFace = randomChance(50);
        faceLeftOut = !extraFace;
    } else {
        // These layouts put both C faces to the right of the four-face column, so its left end
        // stays open and the solid cannot close.
        layoutNumber = randomInt(21, 23);
    }

    MShape* faces[NetFaceCount] = {
        newNetFace(l, h),
        newNetFace(l, h),
        newNetFace(l, m),
        newNetFace(l, m),
        newNetFace(h, m),
        newNetFace(h, m),
    };
    MShape* extra = extraFace ? newNetFace(h, m) : nullptr;
    arrangement.addElement(faces[FaceA1]);
    attachFace(faces[FaceB1], *faces[FaceA1], NetAbove, arrangement);
    const NetLayout& layout = netLayout(layoutNumber);
    for (int s = 0; s < 4; ++s) {
        const NetStep& step = layout.steps[s];
        if (faceLeftOut && step.face == layout.leftOut) {
            // Not yet added to the arrangement, so it has to be freed here.
            delete faces[step.face];
            continue;
        }
        attachFace(faces[step.face], *faces[step.reference], step.side, arrangement);
    }
    // None of layouts 1 to 11 puts a face to the left of FaceA1, so the extra one has that place
    // free.
    if (extra)
        attachFace(extra, *faces[FaceA1], NetLeftOf, arrangement);
    // A face too many or too few is marked apart from the net of the same layout and edges, so
    // the two never pass for the same question.
    return m + 10 * h + 100 * l + 1000 * layoutNumber + (extraFace ? 100000 : 0) + (faceLeftOut ? 200000 : 0);
}

// Stacks three rectangles of heights a, b and c, the sides of a right-angled triangle, and puts a
// triangle on each side of the column. Variant 2 turns one triangle the wrong way, and variant 1
// leaves out either the third rectangle or the first triangle.
int MNetGrid::addTriangularPrismNet(int variant, MShape& arrangement) const
{
    int c = 5, legA = 3, legB = 4;
    // The 6, 8, 10 column is 24 squares high and needs 26 with its margins.
    if (size >= 26 && randomChance(33)) {
        c = 10;
        legA = 6;
        legB = 8;
    }
    if (randomChance(50))
        std::swap(legA, legB);
    const int a = legA;
    const int b = legB;
    // Allows for the narrowest placement, where both triangles stick out by the shorter leg. Wider
    // ones may be refused by centreOnGrid: on a 16 grid with a = 3 and b = 4, w can be 8, but two
    // triangles 4 wide then make 16.
    const int longest = size - 2 * std::min(a, b) - 2;
    if (longest < 1)
        return -1;
    const int w = randomInt(1, longest);
    const bool wrong = variant == 2;

    MShape* ra = newNetFace(w, a);
    MShape* rb = newNetFace(w, b);
    MShape* rc = newNetFace(w, c);
    auto* t1 = new MShape();
    addTriangleFace(b, a, t1);
    auto* t2 = new MShape();
    addTriangleFace(b, a, t2);

    arrangement.addElement(ra);
    rb->translate(0, a);
    arrangement.addElement(rb);
    bool rcLeftOut = false;
    if (variant == 1 && randomChance(50)) {
        rcLeftOut = true;
        delete rc;
        rc = nullptr;
    } else {
        rc->translate(0, a + b);
        arrangement.addElement(rc);
    }

    const FaceBounds raBounds = faceBounds(*ra);
    const FaceBounds rbBounds = faceBounds(*rb);
    // Moves a triangle beside the column: its right edge on the column's left edge, or its
    // left edge on the column's right edge, its top level with the given top.
    auto placeLeft = [](MShape& t, int top) {
        const FaceBounds f = faceBounds(t);
        t.translate(0 - f.right, top - f.top);
    };
    auto placeRight = [w](MShape& t, int top) {
        const FaceBounds f = faceBounds(t);
        t.translate(w - f.left, top - f.top);
    };
    const MSimpleLineSegment diagonal(-1, -1, 1, 1, CString());
    const MSimpleLineSegment antiDiagonal(-1, 1, 1, -1, CString());

    // Chooses which rectangle each triangle touches: at 4 both are beside rb, at 1 both beside ra,
    // and at 2 or 3 the first is beside ra and the second beside rb.
    const int p = randomInt(1, 4);
    if (p == 4) {
        if (wrong) {
            t1->reflect(diagonal);
            t1->reflectInYAxis();
        } else {
            t1->reflect(antiDiagonal);
        }
        placeLeft(*t1, rbBounds.top);
    } else {
        // The flip brings the right angle up to the corner where ra meets rb, so that the free leg
        // b can fold onto rb. Without it that leg faces the side of length c and the triangle
        // cannot close the end.
        if (!wrong)
            t1->reflectInXAxis();
        placeLeft(*t1, raBounds.top);
    }
    if (p == 1) {
        t2->reflectInYAxis();
        t2->reflectInXAxis();
        placeRight(*t2, raBounds.top);
    } else {
        t2->reflect(diagonal);
        t2->reflectInXAxis();
        placeRight(*t2, rbBounds.top);
    }

    const bool t1LeftOut = variant == 1 && !rcLeftOut;
    if (t1LeftOut)
        delete t1;
    else
        arrangement.addElement(t1);
    arrangement.addElement(t2);

    int placement = p;
    // The mirrored forms add 100 to the placement, so they get codes of their own.
    if (p == 2 || p == 3 || wrong) {
        arrangement.reflectInYAxis();
        placement = p + 100;
    }
    // For example w = 4, b = 4, a = 3 and placement 1 give 1344. Placements reach at most 104, so
    // that part stays below the 200000 of the first flag.
    return w + 10 * b + 100 * a + 1000 * placement + (wrong ? 200000 : 0) + (rcLeftOut ? 400000 : 0)
        + (t1LeftOut ? 800000 : 0);
}
