#pragma once

#include "core/model/CString.h"
#include "generators/frame/MTopicGenerator.h"
#include "generators/solids/MNetsGridOptions.h"
#include "math/tree/MExpression.h"

#include <array>
#include <memory>

class MShape;

// The net of a cube, a square or rectangular prism, a triangular prism or a square pyramid
// drawn on a 16 by 16 grid of unit squares, possibly turned: the question asks for the name of
// the polyhedron it folds into or for its surface area in square units.
class MNetsGridGenerator : public MTopicGenerator<MNetsGridOptions>
{
    ZV_DECLARE_SERIAL(MNetsGridGenerator)

public:
    static constexpr qint32 kKindCode = 779;
    // Squares along each side of the grid.
    static constexpr int gridSize = 16;

    // The solid index of the builders, the names and the signature; the names also know a
    // triangular pyramid and "one of the pentagonal or hexagonal solids".
    enum Solid : int
    {
        Cube = 0,
        SquarePrism = 1,
        RectangularPrism = 2,
        TriangularPrism = 3,
        SquarePyramid = 4,
        TriangularPyramid = 5,
        PentagonalOrHexagonalSolid = 6
    };

    MNetsGridGenerator();
    ~MNetsGridGenerator() override;

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    // The name of the solid of that index as one text item ("Cube" ... "Triangular pyramid";
    // index 6 one of the four pentagonal and hexagonal solids at random); any other index
    // leaves the list empty. Replaces what out held and returns it.
    static MMathList& polyhedronNameAnswer(MMathList& out, int index);

    MNetsGridOptions* dialog() { return options(); }

private:
    using Faces = std::array<std::unique_ptr<MShape>, 6>;

    // Moves the moving face beside the anchor face: side 0 above, 1 below, 2 left, 3 right.
    static void attachFace(const Faces& faces, int moving, int anchor, int side);

    // Fills the question and answer lists and the signature; false when no net was found
    // within the draw cap, or the set already holds this question.
    bool buildNetQuestion();
    // Each draws its solid's measures and layout, puts the faces into net (empty on entry) in
    // grid units, sets signature ints 3 to 5 and gives the surface area in square units, or
    // -1 when the measures found no fit within the draw cap.
    int buildBoxNet(int solid, bool creativeNets, MShape& net);
    int buildTriangularPrismNet(bool creativeNets, MShape& net);
    int buildSquarePyramidNet(MShape& net);

    // Of the question built last; the wrong answers read them.
    MExpression answerValue;
    CString unitWord;
    bool cubeOrSquarePrism = false;
};
