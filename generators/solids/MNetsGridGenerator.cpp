#include "generators/solids/MNetsGridGenerator.h"

#include "core/util/RandomHelpers.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "graphs/MMathList.h"
#include "kit/diagrams/MDiagramMaker.h"
#include "kit/solids/MNetGrid.h"
#include "kit/solids/SquareUnitAnswer.h"
#include "kit/values/DrawLimit.h"
#include "math/objects/MMathObject.h"
#include "math/tree/ExpressionUtils.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

ZV_IMPLEMENT_SERIAL(MNetsGridGenerator, "CObject", 1)

namespace {

enum NetsGridSide
{
    NetsGridAbove = 0,
    NetsGridBelow = 1,
    NetsGridLeftOf = 2,
    NetsGridRightOf = 3
};

// The figure is drawn this wide on the page, whatever the net.
constexpr double kNetsGridFigureWidth = 4200;

std::unique_ptr<MShape> netsGridRectangleFace(int width, int height)
{
    auto face = std::make_unique<MShape>();
    MNetGrid::addRectangleFace(width, height, 0, face.get());
    return face;
}

std::unique_ptr<MShape> netsGridCopyOfFace(const MShape& face)
{
    return std::unique_ptr<MShape>(MShape::copyOfShape(face));
}

// The net holds the faces in array order, so later faces draw over earlier ones.
void netsGridCollectFaces(std::array<std::unique_ptr<MShape>, 6>& faces, int count, MShape& net)
{
    for (int i = 0; i < count; ++i)
        net.addElement(faces[i].release());
}

// A value from low to high other than the excluded ones (which lie in that range and differ),
// each of the others as likely, in one draw.
int netsGridRandomIntOtherThan(int low, int high, std::initializer_list<int> excluded)
{
    int value = randomInt(low, high - int(excluded.size()));
    std::vector<int> sorted(excluded);
    std::sort(sorted.begin(), sorted.end());
    for (int e : sorted)
        if (value >= e)
            ++value;
    return value;
}

// The mirror lines of the triangles: y = x and y = -x.
const MSimpleLineSegment& netsGridDiagonal()
{
    static const MSimpleLineSegment line(-1, -1, 1, 1, CString());
    return line;
}

const MSimpleLineSegment& netsGridAntiDiagonal()
{
    static const MSimpleLineSegment line(-1, 1, 1, -1, CString());
    return line;
}

} // namespace

MNetsGridGenerator::MNetsGridGenerator()
    : MTopicGenerator(kNetsGridTable, kKindCode, WrongAnswersFromBuilder)
    , unitWord("units")
{
}

MNetsGridGenerator::~MNetsGridGenerator() = default;

void MNetsGridGenerator::attachFace(const Faces& faces, int moving, int anchor, int side)
{
    MNetGrid::placeFace(*faces[moving], *faces[anchor], side);
}

MMathList& MNetsGridGenerator::polyhedronNameAnswer(MMathList& out, int index)
{
    static const char* const kNames[]
        = { "Cube", "Square prism", "Rectangular prism", "Triangular prism", "Square pyramid", "Triangular pyramid" };
    out.clear();
    const char* name = nullptr;
    if (index >= Cube && index <= TriangularPyramid)
        name = kNames[index];
    else if (index == PentagonalOrHexagonalSolid)
        name = randomChance(25) ? "Pentagonal prism"
            : randomChance(33)  ? "Pentagonal pyramid"
            : randomChance(50)  ? "Hexagonal prism"
                                : "Hexagonal pyramid";
    if (name)
        out.append(MMathObject(CString(name)));
    return out;
}

int MNetsGridGenerator::buildBoxNet(int solid, bool creativeNets, MShape& net)
{
    const int most = gridSize - 6;
    int l = 0, w = 0, h = 0;
    bool fits = false;
    // The column of four faces, two of each of w and h, must stand within the grid's margin.
    for (int draw = 0; draw < kMaxKitDraws && !fits; ++draw) {
        if (solid == Cube) {
            l = w = h = randomInt(2, most);
        } else if (solid == SquarePrism) {
            w = randomInt(2, most);
            l = w;
            h = netsGridRandomIntOtherThan(1, most, { w });
        } else {
            l = randomInt(1, most);
            w = netsGridRandomIntOtherThan(1, most, { l });
            h = netsGridRandomIntOtherThan(1, most, { l, w });
        }
        fits = 2 * (w + h) <= gridSize - 2;
    }
    if (!fits)
        return -1;

    Faces faces { netsGridRectangleFace(l, w), nullptr, netsGridRectangleFace(l, h), nullptr,
        netsGridRectangleFace(w, h), nullptr };
    for (int i : { 1, 3, 5 })
        faces[i] = netsGridCopyOfFace(*faces[i - 1]);
    int layout = creativeNets ? randomInt(1, 11) : 9;
    MShape* const placed[6]
        = { faces[0].get(), faces[1].get(), faces[2].get(), faces[3].get(), faces[4].get(), faces[5].get() };
    MNetGrid::arrangeBoxFaces(placed, layout);
    netsGridCollectFaces(faces, 6, net);
    // Drawn on every net so that the draws do not depend on the layout; the two symmetric
    // layouts look the same mirrored.
    if (randomChance(50) && layout != 1 && layout != 9) {
        net.reflectInXAxis();
        layout += 100;
    }
    m_signatureInts[2] = l + 100 * w;
    m_signatureInts[3] = h;
    m_signatureInts[4] = layout;
    return 2 * (l * w + l * h + w * h);
}

int MNetsGridGenerator::buildTriangularPrismNet(bool creativeNets, MShape& net)
{
    // The right triangle 3-4-5, its legs b along the x axis and c upright.
    int b = 4, c = 3;
    const int d = 5;
    if (randomChance(50))
        std::swap(b, c);
    const int f = randomInt(1, gridSize - 2 * std::min(b, c) - 2);

    enum
    {
        LegC,
        LegB,
        Hypotenuse,
        LeftEnd,
        RightEnd
    };
    Faces faces { netsGridRectangleFace(f, c), netsGridRectangleFace(f, b), netsGridRectangleFace(f, d),
        std::make_unique<MShape>(), nullptr, nullptr };
    MNetGrid::addTriangleFace(b, c, faces[LeftEnd].get());
    faces[RightEnd] = netsGridCopyOfFace(*faces[LeftEnd]);
    attachFace(faces, LegB, LegC, NetsGridAbove);
    attachFace(faces, Hypotenuse, LegB, NetsGridAbove);

    // Each end triangle meets the column along leg c (beside the first rectangle) or leg b
    // (beside the second), turned so that its right angle lies where those two rectangles meet.
    int code = 0;
    if (creativeNets && randomChance(50)) {
        faces[LeftEnd]->reflectInXAxis();
        attachFace(faces, LeftEnd, LegC, NetsGridLeftOf);
        code += 1;
    } else {
        faces[LeftEnd]->reflect(netsGridAntiDiagonal());
        attachFace(faces, LeftEnd, LegB, NetsGridLeftOf);
    }
    if (creativeNets && randomChance(50)) {
        faces[RightEnd]->reflectInYAxis();
        faces[RightEnd]->reflectInXAxis();
        attachFace(faces, RightEnd, LegC, NetsGridRightOf);
        code += 100;
    } else {
        faces[RightEnd]->reflect(netsGridDiagonal());
        faces[RightEnd]->reflectInXAxis();
        attachFace(faces, RightEnd, LegB, NetsGridRightOf);
    }
    netsGridCollectFaces(faces, 5, net);
    m_signatureInts[2] = b + 100 * c;
    m_signatureInts[3] = f;
    m_signatureInts[4] = code;
    return (b + c + d) * f + b * c;
}

int MNetsGridGenerator::buildSquarePyramidNet(MShape& net)
{
    // Every draw fits: the net is b + 2t squares wide and tall, at most the grid less its margin.
    const int b = 2 * randomInt(1, (gridSize - 4) / 4);
    const int t = randomInt(b / 2 + 1, (gridSize - b - 2) / 2);

    enum
    {
        Base,
        Up,
        Down,
        Left,
        Right
    };
    Faces faces { netsGridRectangleFace(b, b), std::make_unique<MShape>(), nullptr, nullptr, nullptr, nullptr };
    MNetGrid::addIsoscelesTriangleFace(b, t, faces[Up].get());
    for (int i : { Down, Left, Right })
        faces[i] = netsGridCopyOfFace(*faces[Up]);
    attachFace(faces, Up, Base, NetsGridAbove);
    faces[Down]->reflectInXAxis();
    attachFace(faces, Down, Base, NetsGridBelow);
    faces[Left]->reflect(netsGridAntiDiagonal());
    attachFace(faces, Left, Base, NetsGridLeftOf);
    faces[Right]->reflect(netsGridDiagonal());
    attachFace(faces, Right, Base, NetsGridRightOf);
    netsGridCollectFaces(faces, 5, net);
    m_signatureInts[2] = b;
    m_signatureInts[3] = t;
    m_signatureInts[4] = 0;
    return b * (b + 2 * t);
}

bool MNetsGridGenerator::buildNetQuestion()
{
    const NetsGridFields& f = fields;
    const int solid = randomEnabledOption5(
        f.cube != 0, f.squarePrism != 0, f.rectangularPrism != 0, f.triangularPrism != 0, f.squarePyramid != 0);
    auto net = std::make_unique<MShape>();
    int surfaceArea = -1;
    for (int draw = 0; draw < kMaxKitDraws && surfaceArea < 0; ++draw) {
        net->deleteAllElements();
        if (solid == TriangularPrism)
            surfaceArea = buildTriangularPrismNet(f.creativeNets != 0, *net);
        else if (solid == SquarePyramid)
            surfaceArea = buildSquarePyramidNet(*net);
        else
            surfaceArea = buildBoxNet(solid, f.creativeNets != 0, *net);
        if (surfaceArea < 0)
            return false;
        // Too wide or too tall for the grid: new measures and a new layout.
        if (!MNetGrid::centreOnGrid(*net, gridSize))
            surfaceArea = -1;
    }
    if (surfaceArea < 0)
        return false;

    // A pyramid's net looks the same turned, so it is never turned.
    const int quarterTurns = solid == SquarePyramid ? 0 : randomInt(0, 3);
    m_signatureInts[0] = solid;
    m_signatureInts[1] = surfaceArea;
    m_signatureInts[5] = quarterTurns;
    if (repeatsHeldQuestion())
        return false;

    // The faces draw over the grid lines. Bounds count their last twip, which at one unit a
    // square would leave the grid a seventeenth short of its width: scaled up first, that
    // unit is lost in the rounding.
    MShape* figure = MDiagramMaker().shapeGrid(gridSize);
    figure->addElement(net.release());
    figure->scale(1000);
    figure->scaleToWidth(kNetsGridFigureWidth);
    if (quarterTurns > 0)
        figure->rotate(figure->centre(), 90.0 * quarterTurns);
    m_questionContent.clear();
    m_questionContent.appendShape(figure);

    answerValue = MExpression(surfaceArea);
    cubeOrSquarePrism = solid == Cube || solid == SquarePrism;
    if (f.complexity == NetsGridSurfaceArea)
        squareUnitAnswer(m_answerContent, answerValue, unitWord);
    else
        polyhedronNameAnswer(m_answerContent, solid);
    return true;
}

void MNetsGridGenerator::buildQuestion(bool answerOnly)
{
    if (!buildNetQuestion()) {
        requestRestart();
        return;
    }
    if (!answerOnly)
        setStandardSpaceAfter();
}

MMathList MNetsGridGenerator::makeWrongAnswer()
{
    MMathList out;
    if (fields.complexity != NetsGridSurfaceArea) {
        // Never a cube or square prism, and never a rectangular prism for those two.
        return polyhedronNameAnswer(
            out, randomInt(cubeOrSquarePrism ? TriangularPrism : RectangularPrism, PentagonalOrHexagonalSolid));
    }
    // Up to 5 square units either way, never the answer itself, never 6 or less.
    const MExpression six(6);
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        const int offset = randomEnabledOption11(true, true, true, true, true, false, true, true, true, true, true) - 5;
        MExpression candidate;
        MExpression::makeSum(answerValue, candidate, MExpression(offset));
        candidate.transform(600, nullptr);
        if (!expressionAtMost(candidate, six))
            return squareUnitAnswer(out, candidate, unitWord);
    }
    requestRestart();
    return out;
}

void MNetsGridGenerator::setDirections()
{
    setDescription("Nets and Surface Area of Polyhedra on a Grid");
    setGeneratedDirections(CString(fields.complexity == NetsGridSurfaceArea
            ? "Find the surface area of the polyhedron that can be assembled from each net.  Each square on the "
              "grid represents one square unit."
            : "Name the polyhedron that can be assembled from each net."));
}
