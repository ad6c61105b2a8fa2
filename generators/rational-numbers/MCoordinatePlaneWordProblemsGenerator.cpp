/*
 * Wraps a right-angled closed path in one of three stories, a fence, a city walk or a drone
 * flight, and asks for its length. The path, its placement, its drawing and the answers come from
 * the static methods of MCoordinatePlaneShapesGenerator, with this generator passed in to take
 * restart requests. buildProblem picks the story and unit first, then makes the path, and writes
 * the text once the path is accepted. The length and unit it keeps at the end feed
 * makeWrongAnswer.
 */
#include "generators/rational-numbers/MCoordinatePlaneWordProblemsGenerator.h"

#include "core/drawing/MPoint.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "figures/MPolygon.h"
#include "figures/MSimplePolygon.h"
#include "generators/rational-numbers/MCoordinatePlaneShapesGenerator.h"
#include "kit/values/QuestionValues.h"
#include "math/objects/MMathObject.h"

#include <cmath>

ZV_IMPLEMENT_SERIAL(MCoordinatePlaneWordProblemsGenerator, "CObject", 1)

namespace {

constexpr int kPathBlue = 0xFF0000;

// The values are drawn by number in buildProblem, so a new situation also needs a wider range
// there and its own branch for the unit and the text.
enum PathSituation
{
    GardenFence = 0,
    CityWalk = 1,
    DroneFlight = 2
};

// Items first..last of the list (clamped to it), copied.
MMathList listItems(const MMathList& list, int first, int last)
{
    MMathList part;
    // A range that starts past the end gives an empty list.
    for (int i = std::max(first, 0); i <= last && i < list.count(); ++i)
        part.append(*list.itemAt(i));
    return part;
}

} // namespace

MCoordinatePlaneWordProblemsGenerator::MCoordinatePlaneWordProblemsGenerator()
    : MTopicGenerator(kCoordinatePlaneWordProblemsTable, 744, WrongAnswersFromBuilder)
{
}

MCoordinatePlaneWordProblemsGenerator::~MCoordinatePlaneWordProblemsGenerator() = default;

void MCoordinatePlaneWordProblemsGenerator::buildQuestion(bool answerOnly)
{
    // Fills m_answerContent, which the spacing below reads.
    buildProblem();
    if (!answerOnly)
        setSpaceAfter(standardSpaceAfter(answerType() != 0, nullptr, m_answerContent));
}

void MCoordinatePlaneWordProblemsGenerator::buildProblem()
{
    const CoordinatePlaneWordProblemsFields& f = fields;
    const int situation = randomInt(0, 2);
    CString unit;
    // The unit is settled once, because the question, the axis labels and the answer have to
    // agree. Blocks belong to no unit system, so the city walk does not ask for one.
    if (situation == GardenFence)
        unit = chooseUnitSystem() == 1 ? "meters" : "yards";
    else if (situation == CityWalk)
        unit = "blocks";
    else
        unit = chooseUnitSystem() == 1 ? "kilometers" : "miles";

    MPolygon path;
    const int type = randomEnabledOption4(f.verticesFour, f.verticesSix, f.verticesEight, f.verticesTen);
    int length = MCoordinatePlaneShapesGenerator::makeRectilinearPolygon(*this, type, path);
    // An empty path means that the draws ran out and a restart is already requested.
    if (path.count == 0)
        return;
    if (std::abs(path.perimeter() - length) > 0.2)
        requestRestart();
    MShape::setColorRecursive(&path, kPathBlue, nullptr, 1);
    // No shading is passed: a story is about the path, not the area inside it.
    MCoordinatePlaneShapesGenerator::placeBuiltPolygon(
        *this, path, nullptr, f.verticesAlwaysInQuadrant1 != 0, f.planeSize == 1);
    // The path was doubled for the large plane, so its length follows: 16 becomes 32.
    if (f.planeSize == 1)
        length *= 2;
    // Set before the check below, so that the check sees this path and not the previous one.
    m_signatureInts = polygonSignature(path);
    // A path given up, or one the set holds, goes before its story and plane are built.
    if (restartRequested() || repeatsHeldQuestion()) {
        requestRestart();
        return;
    }
    path.style.setWidth(20);
    path.style.setColor(kPathBlue, 255);
    path.propagateStyle();

    CString name, pronoun, possessive;
    randomPerson(name, pronoun, possessive);
    const MMathList vertices = path.vertexCoordinateList("ABCDEFGHIJKLMNOP", CString(), 1);
    // Entry A is the letter and its pair; the others follow the separator after it.
    const MMathList firstVertex = listItems(vertices, 0, 1);
    const MMathList otherVertices = listItems(vertices, 3, vertices.count() - 1);
    const auto text = [this](const CString& piece) { m_questionContent.append(MMathObject(piece)); };
    m_questionContent.clear();
    if (situation == GardenFence) {
        text(name + " needs to enclose a garden with a fence.  The fence posts will be placed at the following "
                    "coordinates:  ");
        m_questionContent.appendList(vertices);
        text(".  How many " + unit + " of fence does " + pronoun + " need?");
    } else if (situation == CityWalk) {
        // The walk ends where it began, so the answer includes the side from the last vertex back
        // to A. A path round a 3 by 5 rectangle is 16 blocks, not the 11 walked by the time D is
        // reached. The drone story works the same way.
        text("A city's street grid is made up of identically sized blocks.  " + name
            + " explored the city by foot, starting and ending at " + possessive + " hotel at ");
        m_questionContent.appendList(firstVertex);
        text(".  " + capitalizeFirst(pronoun) + " visited sights at the following coordinates in alphabetical order: ");
        m_questionContent.appendList(otherVertices);
        text(".  How many blocks did " + pronoun + " walk? ");
    } else {
        text("A drone is programmed to fly to a series of locations in the savannah.  At each location, it will stop "
             "to take a picture of any wildlife.  The drone starts and ends at coordinate ");
        m_questionContent.appendList(firstVertex);
        text(".  The drone is programmed to fly to the following coordinates in alphabetical order: ");
        m_questionContent.appendList(otherVertices);
        text(".  How many " + unit + " will the drone fly?");
    }
    // Wrapping comes after the last piece, since the line breaks depend on the whole text.
    m_questionContent.wrapToWidth(theGlobalObject.document().columnDrawingWidth(), nullptr);

    PolygonPlaneLayout layout;
    const int reach = f.planeSize == 1 ? 20 : 10;
    layout.windowMin = f.verticesAlwaysInQuadrant1 ? 0 : -reach / 2;
    layout.windowMax = layout.windowMin + reach;
    // Kilometers are shortened on the axes alone; the question and the answer keep the full word.
    const CString axisUnit = unit == "kilometers" ? CString("km") : unit;
    layout.xAxisLabel = formatString("          x (%s)", axisUnit.data());
    layout.yAxisLabel = formatString("y (%s)", axisUnit.data());
    layout.complexity = f.complexity;
    // With a complexity of 0 the path shows on the question's plane; otherwise it is left to the
    // answer shape.
    MCoordinatePlaneShapesGenerator::placePolygonOnPlane(*this, *m_current, path, nullptr, layout);

    // Kept for makeWrongAnswer, so wrong answers carry the same unit as the right one.
    lastPerimeter = MExpression(length);
    unitWord = unit;
    m_answerContent = MCoordinatePlaneShapesGenerator::perimeterAnswer(lastPerimeter, unitWord);
}

void MCoordinatePlaneWordProblemsGenerator::setDirections()
{
    setDescription("Coordinate Plane Word Problems");
    setGeneratedDirections("Solve each problem.");
}

MMathList MCoordinatePlaneWordProblemsGenerator::makeWrongAnswer()
{
    return MCoordinatePlaneShapesGenerator::perimeterWrongAnswer(lastPerimeter, unitWord);
}
