#include "generators/area/MKitesGenerator.h"

#include <QtCore/QCoreApplication>

#include "core/drawing/MPoint.h"
#include "core/util/MGlobalObject.h"
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "document/assignment/MDocument.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MQuadrilaterals.h"
#include "generators/area/AreaFigureSteps.h"
#include "graphs/GeometryNotation.h"
#include "graphs/MMathList.h"
#include "kit/values/QuestionValues.h"
#include "math/objects/MMathObject.h"

#include <array>

ZV_IMPLEMENT_SERIAL(MKitesGenerator, "CObject", 1)

namespace {

// Draws of diagonals, and of figures whose labels might overlap, before the build gives up
// and the framework starts the question again.
constexpr int kMaxKiteDiagonalDraws = 200;
constexpr int kMaxKiteFigureDraws = 40;

// Labels of the figure: 9-point black value labels with the unit, beside the middle of a
// dimension line drawn along the diagonal from t1 to t2.
void addMeasure(MLineSegment& diagonal, double value, const CString& unit, double t1, double t2, int side, double offset)
{
    diagonal.addDimensionLine(makeValueLabel(value, unit, 9, 0), t1, t2, side, 0.5, offset, 40, 0);
}

} // namespace

MKitesGenerator::MKitesGenerator()
    : MTopicGenerator(kKitesTable, kKindCode, WrongAnswersFromBuilder)
{
}

int MKitesGenerator::largestNumber(int sizeIndex)
{
    static constexpr std::array<int, 8> kLargest { 8, 10, 12, 14, 16, 20, 25, 50 };
    if (sizeIndex < 0 || sizeIndex >= static_cast<int>(kLargest.size()))
        return 13;
    return kLargest[static_cast<size_t>(sizeIndex)];
}

void MKitesGenerator::buildQuestion(bool answerOnly)
{
    if (!fillQuestion()) {
        requestRestart();
        return;
    }
    if (!answerOnly)
        setStandardSpaceAfter();
}

bool MKitesGenerator::fillQuestion()
{
    unit = randomLengthUnit();
    const int limit = largestNumber(fields.sizeIndex);
    const bool rhombus = fields.allowRhombuses != 0 && randomChance(10);
    const bool described = fields.findAreaGiven != 0 && fields.findAreaGiven != 1;

    // A set holds few different kites at small sizes: a repeat is dropped before its figure
    // is drawn.
    const auto chooseNewDiagonals = [&] {
        if (!chooseDiagonals(limit, rhombus))
            return false;
        // A drawn kite shows where its axis is crossed; a sentence names only the diagonals.
        // The same kite in another unit is another question.
        m_signatureInts = { roundToInt(10 * axisDiagonal), described ? 0 : roundToInt(10 * axisSplit),
            roundToInt(10 * crossDiagonal), fields.findAreaGiven, unitSignature(unit), 0 };
        return !repeatsHeldQuestion();
    };
    std::unique_ptr<MKite> figure;
    if (described) {
        if (!chooseNewDiagonals())
            return false;
    } else {
        for (int draw = 0; draw < kMaxKiteFigureDraws && !figure; ++draw) {
            if (!chooseNewDiagonals())
                return false;
            figure = makeFigure(rhombus);
            if (figure && figure->labelsCollide(0, 0))
                figure.reset();
        }
        if (!figure)
            return false;
    }

    area = axisDiagonal * crossDiagonal * 0.5;

    if (described) {
        const char* shape = rhombus ? "rhombus" : "kite";
        const CString text = formatString("A %s has diagonals of %g %s and %g %s.  What is the area of the %s?", shape,
            axisDiagonal, unit.data(), crossDiagonal, unit.data(), shape);
        m_questionContent.setText(text, theGlobalObject.document().columnDrawingWidth(), nullptr);
    } else {
        m_questionContent = MMathList();
        m_questionContent.appendOwned(new MMathObject(figure.release()));
    }
    m_answerContent = areaAnswer(area, unit);
    return true;
}

QString MKitesGenerator::widerChoiceSetting() const
{
    // Each pair of diagonals up to the largest number makes a question (with each crossing
    // point, when drawn).
    if (fields.sizeIndex >= 7)
        return QString();
    return QCoreApplication::translate("MKitesGenerator", "choose a larger \"Size of numbers\"");
}

bool MKitesGenerator::chooseDiagonals(int limit, bool rhombus)
{
    const int half = limit / 2;
    for (int draw = 0; draw < kMaxKiteDiagonalDraws; ++draw) {
        axisDiagonal = 2 * randomInt(2, half);
        crossDiagonal = 2 * randomInt(2, half);
        if (fields.integersOnly == 0 && randomChance(50)) {
            // Each diagonal one longer or one shorter: odd lengths, halves ending in .5.
            axisDiagonal += randomEnabledOption3(true, false, true) - 1;
            crossDiagonal += randomEnabledOption3(true, false, true) - 1;
        }
        const double ratio = axisDiagonal / crossDiagonal;
        if (rhombus) {
            axisSplit = axisDiagonal * 0.5;
        } else {
            const int tenths = randomChance(50) ? randomInt(3, 4) : randomInt(6, 7);
            axisSplit = roundToFraction(tenths / 10.0 * axisDiagonal, 1);
            // A kite crossed at the middle of its axis would be a rhombus.
            if (nearlyEqual(axisSplit, axisDiagonal * 0.5, 4))
                continue;
        }
        if (ratio > 4 || ratio < (rhombus ? 1.25 : 0.25))
            continue;
        return true;
    }
    return false;
}

std::unique_ptr<MKite> MKitesGenerator::makeFigure(bool rhombus)
{
    auto figure = std::make_unique<MKite>(axisDiagonal, crossDiagonal, axisSplit, 0, 0, CString());
    if (figure->count != 4)
        return nullptr;
    drawingScale = scaleAreaFigure(*figure);
    figure->addSideTicks(1, 255, rhombus);
    MLineSegment* axis = figure->addDiagonal(1);
    MLineSegment* cross = figure->addDiagonal(2);

    const int axisSide = crossDiagonal <= axisDiagonal ? 1 : 0;
    const double axisOffset = figure->diagonalLength(2) * 0.5;
    const double crossOffset = axisSplit * drawingScale;
    if (fields.findAreaGiven == 0) {
        const double split = axisSplit / axisDiagonal;
        addMeasure(*axis, axisSplit, unit, 0, split, axisSide, axisOffset);
        addMeasure(*axis, axisDiagonal - axisSplit, unit, split, 1, axisSide, axisOffset);
        addMeasure(*cross, crossDiagonal * 0.5, unit, 0.5, 1, 0, crossOffset);
        addMeasure(*cross, crossDiagonal * 0.5, unit, 0, 0.5, 0, crossOffset);
    } else {
        addMeasure(*axis, axisDiagonal, unit, 0, 1, axisSide, axisOffset);
        addMeasure(*cross, crossDiagonal, unit, 0, 1, 0, crossOffset);
    }

    // The axis diagonal runs at half the angle at vertex 1 from the x axis: lay it flat, then
    // point it one of four ways.
    figure->rotate(MPoint(0, 0), 90.0 * randomInt(0, 3) - figure->angleAt(1) / 2);
    const MPoint v2 = figure->vertex(2);
    const MPoint v4 = figure->vertex(4);
    const MPoint crossing((v2.x + v4.x) / 2, (v2.y + v4.y) / 2);
    figure->addRightAngleBracket(MPoint(crossing.x, crossing.y + 1), crossing, MPoint(crossing.x + 1, crossing.y), 1.0, 255, CString());
    return figure;
}

MMathList MKitesGenerator::makeWrongAnswer()
{
    const std::optional<double> guess = perturbedMeasureGuess(randomChance(50) ? area * 2 : area, 10);
    if (!guess) {
        requestRestart();
        return {};
    }
    return areaAnswer(*guess, unit);
}

void MKitesGenerator::setDirections()
{
    setDescription("Finding Areas of Kites");
    const char* text = "Find the area of each kite.";
    if (fields.findAreaGiven == 2)
        text = "Solve each problem.";
    else if (fields.allowRhombuses == 1)
        text = "Find the area of each shape.";
    setGeneratedDirections(CString(text));
}
