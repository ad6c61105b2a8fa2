#pragma once

#include <QtCore/QtGlobal>

class MGeometryElement;
class MShape;

// A flattened arrangement of the faces of a prism on a square grid: a true net, or an
// arrangement that cannot fold into the solid (a face too few, a face too many, or six faces
// in a wrong place). Coordinates are grid squares until shape() scales the grid to its page
// width. A builder for one question, never stored: addNet once, then shape once.
class MNetGrid
{
public:
    explicit MNetGrid(int size);
    // Deletes the grid unless shape() has handed it out.
    ~MNetGrid();
    MNetGrid(const MNetGrid&) = delete;
    MNetGrid& operator=(const MNetGrid&) = delete;

    // solidKind 0 cube, 1 square prism, 2 rectangular prism, 3 triangular prism; variant 0 a
    // net, 1 a face too few or too many, 2 six faces in a wrong place. Centres the arrangement
    // on the grid and returns its code for duplicate detection, or -1, adding nothing, when no
    // draw fits the grid within the kit's draw cap (grids below 10 squares never fit a prism).
    int addNet(int solidKind, int variant);
    // The grid scaled to 4200 twips wide, with its description; the caller owns it from now.
    MShape* shape();

    // Face builders shared with the net generators: a faint fill and an outline polygon
    // appended to the figure, in the colour of the face kind: 0 blue, 1 green, 2 red, any
    // other yellow.
    static void addRectangleFace(double w, double h, int faceKind, MShape* figure);
    // The right triangle (0,0), (w,h), (w,0): horizontal leg w, vertical leg h on the right.
    static void addTriangleFace(double w, double h, MShape* figure);
    // The isosceles triangle (0,0), (base/2, height), (base,0), the apex halved as integers.
    static void addIsoscelesTriangleFace(int base, int height, MShape* figure);

    // Moves face beside anchor (side 0 above, 1 below, 2 left of it, 3 right of it), first
    // transposing it when the sides that are to meet differ in length: above or below, its
    // left edge on the anchor's left edge; left or right, its top level with the anchor's top.
    static void placeFace(MShape& face, const MShape& anchor, int side);
    // Moves the six faces of a box (two of each size, in pairs: the base pair, then the pairs
    // beside the base's long and short edges) into one of the eleven box nets, layout 1 to 11:
    // the second face of the middle pair goes above the first base face, the rest follow.
    static void arrangeBoxFaces(MShape* const faces[6], int layout);
    // Moves an arrangement in whole squares so that it stands centred on a grid of size
    // squares with at least one free square on every side (an odd spare square goes right or
    // up); false, leaving it where it was, when it is wider or taller than size - 2 squares.
    static bool centreOnGrid(MShape& arrangement, int size);

    // Owned by this builder until shape() hands it out; owns net.
    MShape* grid = nullptr;
    // The container inside grid that receives the finished arrangement.
    MShape* net = nullptr;
    qint32 size = 0;

private:
    struct FaceBounds
    {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        int width() const { return right - left; }
        int height() const { return top - bottom; }
    };

    static FaceBounds faceBounds(const MShape& element);
    static void transposeFace(MShape& face);
    // Side 0 above the reference, 1 below, 2 left of it, 3 right of it; then appends face
    // (owned from then on) to the arrangement.
    static void attachFace(MShape* face, const MShape& reference, int side, MShape& arrangement);
    // Each builds into the empty arrangement and returns its code, or -1 when the edge draw
    // found nothing that fits within the draw cap.
    int addPrismNet(int kind, int variant, MShape& arrangement) const;
    int addTriangularPrismNet(int variant, MShape& arrangement) const;

    bool m_gridTaken = false;
};
