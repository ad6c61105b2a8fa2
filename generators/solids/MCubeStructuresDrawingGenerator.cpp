#include "generators/solids/MCubeStructuresDrawingGenerator.h"
#include "generators/solids/MCubeStructuresOptions.h"

#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "figures/MShape.h"
#include "graphs/MMathList.h"
#include "kit/solids/MCubeStructure.h"
#include "kit/values/DrawLimit.h"

#include <QtCore/QCoreApplication>
#include <algorithm>
#include <memory>

ZV_IMPLEMENT_SERIAL(MCubeStructuresDrawingGenerator, "CObject", 1)

namespace {

// Drawing modes of the kit's isometric drawing.
constexpr int kDotsOnly = 0;
constexpr int kCubesOnly = 1;
constexpr int kCubesOnDots = 2;
// Width of a drawing among the choices, in twips (the paper to sketch on is 4200 wide).
constexpr double kChoiceWidth = 2800;
// The question's own space after it: its dot paper is drawn with it, so the gap under the
// paper is the gap before the next question, as under any figure (50 twips put the last row
// of dots against the next question's text).
constexpr int kSketchSpaceAfter = 250;
// Prism kinds of the kit.
constexpr int kCube = 0;
constexpr int kSquarePrism = 1;
constexpr int kThreeSidesPrism = 2;

int prismVolume(int a, int b, int c)
{
    return a * b * c;
}

int prismSurfaceArea(int a, int b, int c)
{
    return 2 * (a * b + a * c + b * c);
}

const char* unitWord(int n)
{
    return n == 1 ? "unit" : "units";
}

// The structure drawn into a new shape in that mode, only the cubes in sight unless all.
std::unique_ptr<MShape> drawStructure(const MCubeStructure& structure, int mode, bool allCubes, bool red)
{
    auto shape = std::make_unique<MShape>();
    structure.drawIsometric(mode, allCubes, red, shape.get());
    return shape;
}

// A drawing among the choices: the blue cubes in sight on their dot paper, at the choices'
// width. Cubes hidden behind others would only add ink under ink.
MMathList choiceDrawing(const MCubeStructure& structure)
{
    std::unique_ptr<MShape> drawing = drawStructure(structure, kCubesOnDots, false, false);
    drawing->scaleToWidth(kChoiceWidth);
    MMathList list;
    list.appendShape(drawing.release());
    return list;
}

} // namespace

MCubeStructuresDrawingGenerator::MCubeStructuresDrawingGenerator()
    : MTopicGenerator(kCubeStructuresDrawingTable, kKindCode, WrongAnswersFromBuilder)
{
}

MCubeStructuresDrawingGenerator::~MCubeStructuresDrawingGenerator() = default;

int MCubeStructuresDrawingGenerator::gridDots(qint32 gridSize)
{
    // The same dot paper as the volume and surface area drawings.
    return cubeStructuresGridDots(gridSize);
}

void MCubeStructuresDrawingGenerator::buildQuestion(bool answerOnly)
{
    if (!buildPrismQuestion(m_questionContent, m_answerContent)) {
        requestRestart();
        return;
    }
    if (!answerOnly)
        setSpaceAfter(kSketchSpaceAfter);
}

bool MCubeStructuresDrawingGenerator::buildPrismQuestion(MMathList& question, MMathList& answer)
{
    const CubeStructuresDrawingFields& f = fields;
    gridDimension = gridDots(f.gridSize);
    MCubeStructure structure(gridDimension);

    const bool cube = f.complexity == SketchCubeFromVolume || f.complexity == SketchCubeFromSurfaceArea;
    int kind = kThreeSidesPrism;
    if (cube)
        kind = kCube;
    else if (f.allowSquarePrisms && randomChance(20))
        kind = kSquarePrism;
    int sideA = 0, sideB = 0, height = 0;
    if (!structure.makeRandomPrism(kind, sideA, sideB, height))
        return false;
    m_signatureInts = { sideA, sideB, height, 0, 0, 0 };
    // A repeat of a held question costs no drawings.
    if (repeatsHeldQuestion())
        return false;

    const int volume = prismVolume(sideA, sideB, height);
    const int surfaceArea = prismSurfaceArea(sideA, sideB, height);
    structure.center();
    std::unique_ptr<MShape> paper = drawStructure(structure, kDotsOnly, false, false);
    std::unique_ptr<MShape> sketch = drawStructure(structure, kCubesOnly, false, true);

    CString sentence;
    switch (f.complexity) {
    case SketchCubeFromVolume:
        sentence.Format("Sketch a cube that has a volume of %d cubic %s.", volume, unitsWord.data());
        break;
    case SketchCubeFromSurfaceArea:
        sentence.Format("Sketch a cube that has a surface area of %d square %s.", surfaceArea, unitsWord.data());
        break;
    case SketchPrismFromVolumeAndSurfaceArea:
        sentence.Format(
            "Sketch a rectangular prism that has a volume of %d cubic %s and a surface area of %d square %s.", volume,
            unitsWord.data(), surfaceArea, unitsWord.data());
        break;
    default:
        if (kind == kSquarePrism && sideA == sideB)
            sentence.Format("Sketch a square prism with base side lengths of %d %s and a height of %d %s.", sideA,
                unitWord(sideA), height, unitWord(height));
        else
            // Two different base sides of a square prism: its height equals one of them.
            sentence.Format("Sketch a %s prism with base side lengths of %d %s and %d %s, and a height of %d %s.",
                kind == kSquarePrism ? "square" : "rectangular", sideA, unitWord(sideA), sideB, unitWord(sideB), height,
                unitWord(height));
        break;
    }
    question.setText(sentence, theGlobalObject.document().columnDrawingWidth(), nullptr);
    answer = choiceDrawing(structure);
    m_current->setWorkShape(paper.release());
    m_current->setAnswerShape(sketch.release());

    answerSideA = sideA;
    answerSideB = sideB;
    answerHeight = height;
    usedMeasures.assign(1, { volume, surfaceArea });
    return true;
}

MMathList MCubeStructuresDrawingGenerator::makeWrongAnswer()
{
    MCubeStructure structure(gridDimension);
    const auto nearby = [](int side) {
        return randomChance(20) ? side + randomEnabledOption5(true, true, false, true, true) - 2 : side;
    };
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        const int a = nearby(answerSideA);
        const int b = nearby(answerSideB);
        const int c = nearby(answerHeight);
        // Wrong prisms keep every side below the dot count, whatever the right one has.
        const auto usable = [this](int side) { return side >= 1 && side <= gridDimension - 1; };
        if (!usable(a) || !usable(b) || !usable(c))
            continue;
        const std::pair<int, int> measures { prismVolume(a, b, c), prismSurfaceArea(a, b, c) };
        if (std::find(usedMeasures.begin(), usedMeasures.end(), measures) != usedMeasures.end())
            continue;
        if (!structure.tryPrism(a, b, c))
            continue;
        usedMeasures.push_back(measures);
        structure.center();
        return choiceDrawing(structure);
    }
    // Settings that leave no other prism near the answer: the question is made again.
    requestRestart();
    return MMathList();
}

QString MCubeStructuresDrawingGenerator::widerChoiceSetting() const
{
    // A cube has one side to draw, from 2 to 3, 4 or 5 by the paper: a larger paper adds one
    // cube at most, while a prism has three sides.
    if (fields.complexity == SketchCubeFromVolume || fields.complexity == SketchCubeFromSurfaceArea)
        return QCoreApplication::translate("MCubeStructuresDrawingGenerator",
            "choose \"Given side lengths, sketch a rectangular prism\" under \"Complexity\"");
    // The dot paper bounds the sides a sketch may have.
    if (fields.gridSize < 2)
        return QCoreApplication::translate("MCubeStructuresDrawingGenerator", "choose a larger size under \"Size\"");
    return QString();
}

void MCubeStructuresDrawingGenerator::setDirections()
{
    setDescription("Isometric Sketching");
    setGeneratedDirections("Use the provided isometric grid for your sketch.");
}
