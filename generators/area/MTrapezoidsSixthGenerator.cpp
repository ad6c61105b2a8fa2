#include "generators/area/MTrapezoidsSixthGenerator.h"

#include "core/drawing/MPoint.h"
#include "core/util/MGlobalObject.h"
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "document/assignment/MDocument.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MSimpleLineSegment.h"
#include "generators/area/AreaFigureSteps.h"
#include "graphs/GeometryNotation.h"
#include "graphs/MMathList.h"
#include "kit/values/DrawLimit.h"
#include "kit/values/QuestionValues.h"
#include "math/objects/MMathObject.h"

#include <QtCore/QList>
#include <algorithm>
#include <cmath>
#include <iterator>

ZV_IMPLEMENT_SERIAL(MTrapezoidsSixthGenerator, "CObject", 1)

namespace {

constexpr int kTrapezoidRed = 255;
constexpr int kLabelMode = '(';
// A figure whose labels still collide after this many new draws gives the question up.
constexpr int kMaxTrapezoidFigureDraws = 50;

MLabel trapezoidLabel(double value, const CString& unit)
{
    return makeValueLabel(value, unit, 9, 0);
}

void labelSide(MLineSegment& side, double value, const CString& unit, int leftSide, double t)
{
    side.addSideLabel(trapezoidLabel(value, unit), leftSide, t, 0, kLabelMode, CString(), 0);
}

// The height on the altitude from the point at t along the top base, coloured as part of the
// worked cut.
void addHeightOnAltitude(MTrapezoid& figure, double t, double height, const CString& unit, int leftSide)
{
    MLineSegment* altitude = figure.addAltitude(t, 1, 1.0);
    if (!altitude)
        return;
    MLabel label = trapezoidLabel(height, unit);
    label.setTextColor(kTrapezoidRed);
    // Between the altitude and a side close to it the measure would be wedged against that
    // side: it tries the altitude's other side, then lower and higher along it, where the
    // triangle cut off beside it is wider, and takes the first place with room to spare; where
    // none has, the first that at least keeps clear.
    struct Place
    {
        int left;
        double t;
    };
    const Place places[] = { { leftSide, 0.5 }, { !leftSide, 0.5 }, { leftSide, 0.7 }, { !leftSide, 0.7 },
        { leftSide, 0.3 }, { !leftSide, 0.3 } };
    constexpr int kRoomToSpare = 3 * MShape::kLeastLabelClearance;
    // The altitude the measure stands beside is not one it may be wedged against.
    const MPoint top = altitude->startPoint();
    const MPoint foot = altitude->endPoint();
    const auto clearBy = [&](const MLabel& placed, int clearance) {
        const QList<MSimpleLineSegment*> lines = figure.simpleSegmentList();
        return std::none_of(lines.begin(), lines.end(), [&](const MSimpleLineSegment* line) {
            const bool own = (line->startPoint == top && line->endPoint == foot)
                || (line->startPoint == foot && line->endPoint == top);
            return !own && placed.crossesSegment(*line, 0, clearance);
        });
    };
    int fallback = -1;
    for (int i = 0; i < int(std::size(places)); ++i) {
        MLabel* placed = altitude->addSideLabel(label, places[i].left, places[i].t, 0, kLabelMode, CString(), 0);
        if (clearBy(*placed, kRoomToSpare))
            return;
        if (fallback < 0 && clearBy(*placed, MShape::kLeastLabelClearance))
            fallback = i;
        altitude->deleteElement(placed);
    }
    const Place& kept = places[std::max(fallback, 0)];
    altitude->addSideLabel(label, kept.left, kept.t, 0, kLabelMode, CString(), 0);
}

bool isRightAngleAt(const MTrapezoid& figure, int vertex) { return nearlyEqual(figure.angleAt(vertex), 90, 4); }

} // namespace

MTrapezoidsSixthGenerator::MTrapezoidsSixthGenerator()
    : MTopicGenerator(kTrapezoidsTable, kKindCode, WrongAnswersFromBuilder)
{
}

MTrapezoidsSixthGenerator::~MTrapezoidsSixthGenerator() = default;

void MTrapezoidsSixthGenerator::buildQuestion(bool answerOnly)
{
    if (!buildTrapezoidQuestion()) {
        requestRestart();
        return;
    }
    if (!answerOnly)
        setStandardSpaceAfter();
}

bool MTrapezoidsSixthGenerator::buildTrapezoidQuestion()
{
    lengthUnit = randomLengthUnit();
    const int largest = largestNumberForSize(fields.numRange);
    const bool described = fields.complexity == MTrapezoidsSixthOptions::kDescription;
    ShapeKind shapeKind = AnyLegs;
    if (fields.complexity == 0)
        shapeKind = OneLegUpright;
    else if (fields.complexity == 1 || fields.complexity == 2)
        shapeKind = BothLegsSlanted;

    // A set holds few different trapezoids at small sizes: a repeat is dropped before its
    // figure is drawn. A sentence does not say where the top base sits, so two sentences with
    // the same numbers are the same question whatever the offset drawn.
    const auto chooseNewDimensions = [&] {
        if (!chooseDimensions(largest, shapeKind))
            return false;
        m_signatureInts = { roundToInt(10 * topBase), roundToInt(10 * height), roundToInt(10 * bottomBase),
            described ? 0 : roundToInt(10 * leftOffset), fields.complexity, 0 };
        return !repeatsHeldQuestion();
    };
    std::unique_ptr<MTrapezoid> figure;
    if (described) {
        if (!chooseNewDimensions())
            return false;
    } else {
        for (int draw = 0; draw < kMaxTrapezoidFigureDraws && !figure; ++draw) {
            if (!chooseNewDimensions())
                return false;
            figure = buildTrapezoidFigure();
            if (figure && figure->labelsCollide(0, 0))
                figure.reset();
        }
        if (!figure)
            return false;
    }

    area = (topBase + bottomBase) * height * 0.5;

    m_questionContent = MMathList();
    if (described) {
        const char* unit = lengthUnit.data();
        const CString text = formatString(
            "A trapezoid has bases of %g %s and %g %s, and a height of %g %s.  What is the area of the trapezoid?",
            bottomBase, unit, topBase, unit, height, unit);
        m_questionContent.setText(text, theGlobalObject.document().columnDrawingWidth(), nullptr);
    } else {
        m_questionContent.appendOwned(new MMathObject(figure.release()));
    }
    m_answerContent = areaAnswer(area, lengthUnit);
    return true;
}

bool MTrapezoidsSixthGenerator::chooseDimensions(int largest, ShapeKind shapeKind)
{
    bool found = false;
    for (int draw = 0; draw < kMaxKitDraws && !found; ++draw) {
        const int a = randomInt(3, largest);
        const int b = randomInt(3, largest);
        const double ratio = static_cast<double>(a) / b;
        found = ratio >= 0.25 && ratio <= 4;
        bottomBase = std::max(a, b);
        height = std::min(a, b);
    }
    if (!found)
        return false;

    // Slanted legs need the top base two units shorter than the bottom one at least.
    found = false;
    for (int draw = 0; draw < kMaxKitDraws && !found; ++draw) {
        topBase = roundToFraction(randomInt(25, 50) * bottomBase / 100, 1);
        found = shapeKind != BothLegsSlanted || topBase < bottomBase - 1;
    }
    if (!found)
        return false;

    if (fields.integersOnly) {
        const bool topEven = std::fmod(topBase, 2) == 0;
        const bool bottomEven = std::fmod(bottomBase, 2) == 0;
        if (topEven != bottomEven)
            bottomBase += 1;
    }

    const int d = toInt32(bottomBase - topBase);
    int k = 0;
    switch (shapeKind) {
    case BothLegsSlanted:
        k = randomInt(1, d - 1);
        break;
    case AnyLegs:
        k = randomInt(0, d);
        break;
    case OneLegUpright:
        k = randomChance(50) ? 0 : d;
        break;
    }
    leftOffset = d - k;
    rightOffset = k;
    return true;
}

std::unique_ptr<MTrapezoid> MTrapezoidsSixthGenerator::buildTrapezoidFigure()
{
    const double leg = leftOffset == 0 ? height : height / std::sin(std::atan(height / leftOffset));
    auto figure = std::make_unique<MTrapezoid>(bottomBase, height, leg, topBase, 0, CString());
    if (figure->count != 4)
        return nullptr;
    scaleAreaFigure(*figure);

    MLineSegment& bottom = *figure->side(4);
    // Side 4 runs from the bottom-right corner (t 0) to the bottom-left one (t 1): the middles
    // of its right, middle and left pieces.
    const double rightMiddle = rightOffset / 2 / bottomBase;
    const double topMiddle = (topBase / 2 + rightOffset) / bottomBase;
    const double leftMiddle = (leftOffset / 2 + topBase + rightOffset) / bottomBase;
    const auto addBottomDimension = [&] {
        bottom.addDimensionLine(trapezoidLabel(bottomBase, lengthUnit), 0, 1, 1, 0.5, 0, 0, kLabelMode);
    };

    switch (fields.complexity) {
    case 0:
        labelSide(bottom, topBase, lengthUnit, 1, topMiddle);
        if (leftOffset > rightOffset) {
            labelSide(bottom, leftOffset, lengthUnit, 1, leftMiddle);
            addHeightOnAltitude(*figure, 0, height, lengthUnit, 1);
        } else {
            labelSide(bottom, rightOffset, lengthUnit, 1, rightMiddle);
            addHeightOnAltitude(*figure, 1, height, lengthUnit, 0);
        }
        break;
    case 1:
        labelSide(bottom, leftOffset, lengthUnit, 1, leftMiddle);
        labelSide(bottom, topBase, lengthUnit, 1, topMiddle);
        labelSide(bottom, rightOffset, lengthUnit, 1, rightMiddle);
        addHeightOnAltitude(*figure, 0, height, lengthUnit, 1);
        figure->addAltitude(1, 1, 1.0);
        break;
    case 2:
        addBottomDimension();
        // Only the larger side triangle is cut off; on a tie the right one is.
        if (leftOffset > rightOffset) {
            labelSide(bottom, leftOffset, lengthUnit, 0, leftMiddle);
            addHeightOnAltitude(*figure, 0, height, lengthUnit, 1);
        } else {
            labelSide(bottom, rightOffset, lengthUnit, 0, rightMiddle);
            addHeightOnAltitude(*figure, 1, height, lengthUnit, 0);
        }
        break;
    default:
        // An upright leg is the height itself, marked and labelled in black.
        if (isRightAngleAt(*figure, 1) || isRightAngleAt(*figure, 4)) {
            const bool leftUpright = isRightAngleAt(*figure, 1);
            figure->addRightAngleBracket(leftUpright ? 1 : 4, 1.0, kTrapezoidRed);
            labelSide(*figure->side(leftUpright ? 1 : 3), height, lengthUnit, 1, 0.5);
            labelSide(bottom, bottomBase, lengthUnit, 1, 0.5);
        } else {
            addBottomDimension();
            addHeightOnAltitude(*figure, figure->angleAt(1) > 80 ? 0.5 : 0, height, lengthUnit, 1);
        }
        break;
    }
    figure->addSideLabel(2, trapezoidLabel(topBase, lengthUnit), 0, kLabelMode, 0);
    if (fields.allowRotation && randomChance(50))
        figure->rotate(MPoint(0, 0), 180);
    return figure;
}

MMathList MTrapezoidsSixthGenerator::makeWrongAnswer()
{
    const std::optional<double> guess = perturbedMeasureGuess(randomChance(50) ? area * 2 : area, 10);
    if (!guess) {
        requestRestart();
        return {};
    }
    return areaAnswer(*guess, lengthUnit);
}

void MTrapezoidsSixthGenerator::setDirections()
{
    setDescription("Finding Areas of Trapezoids");
    const bool described = fields.complexity == MTrapezoidsSixthOptions::kDescription;
    setGeneratedDirections(CString(described ? "Solve each problem." : "Find the area of each trapezoid."));
}
