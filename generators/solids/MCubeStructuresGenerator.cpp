#include "generators/solids/MCubeStructuresGenerator.h"

#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "figures/MShape.h"
#include "graphs/MMathList.h"
#include "kit/solids/MCubeStructure.h"
#include "kit/values/DrawLimit.h"
#include "kit/words/WordProblemTexts.h"
#include "math/tree/ExpressionUtils.h"

#include <memory>

ZV_IMPLEMENT_SERIAL(MCubeStructuresGenerator, "CObject", 1)

namespace {

// The structure kinds of the kit each group draws from, first and last.
constexpr int kCubeGroupKinds[4][2] = { { 0, 1 }, { 2, 3 }, { 4, 5 }, { 6, 10 } };

// Answer lines wrap at the width every topic's answers use.
constexpr int kCubeAnswerWidth = 8640;

// A wrong measure: the right one moved by up to spread either way, never 3 or less, so that
// no choice is a structure too small to draw, and the right one itself only with mayKeep
// while kept is 0 (which it then counts). False when the cap ran out (it cannot, as every
// measure is at least 2 and spread at least 10, but the loop is bounded all the same).
bool cubeWrongMeasure(const MExpression& right, int spread, bool mayKeep, int& kept, MExpression& out)
{
    const MExpression three(3);
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        const int move = randomInt(-spread, spread);
        if (move == 0 && (!mayKeep || kept > 0))
            continue;
        MExpression::makeSum(right, out, MExpression(move));
        out.transform(600, nullptr);
        if (!expressionAtMost(out, three)) {
            kept += move == 0;
            return true;
        }
    }
    return false;
}

} // namespace

MCubeStructuresGenerator::MCubeStructuresGenerator()
    : MTopicGenerator(kCubeStructuresTable, kKindCode, WrongAnswersFromBuilder), m_unit("units")
{
}

MCubeStructuresGenerator::~MCubeStructuresGenerator() = default;

bool MCubeStructuresGenerator::buildStructureQuestion(MMathList& question, MMathList& answer)
{
    const CubeStructuresFields& f = fields;
    const int group = randomEnabledOption4(
        f.rowsStacks != 0, f.rectangularPrisms != 0, f.irregularStructures != 0, f.irregularStructuresHard != 0);
    const int kind = randomInt(kCubeGroupKinds[group][0], kCubeGroupKinds[group][1]);

    MCubeStructure structure(cubeStructuresGridDots(f.gridSize));
    if (!structure.generate(kind))
        return false;
    // Taken where the structure stands at the grid's lower left, so the same structure at
    // another place on the paper is a repeat, a mirrored or turned one is not.
    qint32 signature[6] = { 0, 0, 0, 0, 0, 0 };
    structure.signature(signature);
    std::copy(std::begin(signature), std::end(signature), m_signatureInts.begin());
    if (repeatsHeldQuestion())
        return false;

    if (f.showGrid)
        structure.placeRandomly();
    // Scaled with the whole paper in it, so without dots the cubes keep their size on it.
    auto figure = std::make_unique<MShape>(CString());
    structure.drawIsometric(f.showGrid ? 2 : 1, true, false, figure.get());
    structure.volumeAndSurfaceArea(m_volume, m_surfaceArea);
    m_keptVolumes = 0;
    m_keptSurfaceAreas = 0;
    m_wrongChoicesMade = 0;
    m_cubes = structure.cubes;

    // No words: the directions say what to find.
    question.clear();
    question.appendShape(figure.release());
    answer = formatAnswer(m_volume, m_surfaceArea);
    return true;
}

void MCubeStructuresGenerator::buildQuestion(bool answerOnly)
{
    if (!buildStructureQuestion(m_questionContent, m_answerContent)) {
        requestRestart();
        return;
    }
    if (!answerOnly)
        setStandardSpaceAfter();
}

MMathList MCubeStructuresGenerator::formatAnswer(const MExpression& volume, const MExpression& surfaceArea) const
{
    const CString v = wordProblemNumberText(volume, false);
    const CString s = wordProblemNumberText(surfaceArea, false);
    MMathList out;
    switch (fields.complexity) {
    case CubeStructuresVolume:
        out.setText(formatString("%s %s³", v.data(), m_unit.data()), kCubeAnswerWidth, nullptr);
        break;
    case CubeStructuresSurfaceArea:
        out.setText(formatString("%s %s²", s.data(), m_unit.data()), kCubeAnswerWidth, nullptr);
        break;
    default: {
        MMathList line;
        line.setText(formatString("%s %s %s³", "Volume: ", v.data(), m_unit.data()), kCubeAnswerWidth, nullptr);
        out.appendList(line);
        line.setText(
            formatString("%s %s %s²", "Surface Area: ", s.data(), m_unit.data()), kCubeAnswerWidth, nullptr);
        out.appendLine(line);
        break;
    }
    }
    return out;
}

MMathList MCubeStructuresGenerator::makeWrongAnswer()
{
    // Both measures are always drawn, so the draws do not depend on what is asked.
    // A wrong choice that keeps one right measure is a slip in the other, for one choice each
    // after the first three (which a page showing three gives alone): more would let the
    // measure most choices share mark the key.
    const bool mayKeep = m_wrongChoicesMade >= 2;
    MExpression volume, surfaceArea;
    if (!cubeWrongMeasure(m_volume, 10, mayKeep, m_keptVolumes, volume)
        || !cubeWrongMeasure(m_surfaceArea, 20, mayKeep, m_keptSurfaceAreas, surfaceArea)) {
        requestRestart();
        return {};
    }
    ++m_wrongChoicesMade;
    return formatAnswer(volume, surfaceArea);
}

void MCubeStructuresGenerator::setDirections()
{
    setDescription("Volume and Surface Area using Isometric Drawings");
    const char* find = "Find the volume and surface area of each structure.";
    if (fields.complexity == CubeStructuresVolume)
        find = "Find the volume of each structure.";
    else if (fields.complexity == CubeStructuresSurfaceArea)
        find = "Find the surface area of each structure.";
    setGeneratedDirections(formatString("%s  Each cube represents one cubic unit.", find));
}
