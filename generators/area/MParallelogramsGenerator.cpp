/*
 * Builds questions on a parallelogram's area, or on its base or height when the area is given.
 * buildQuestion calls fillQuestion, which draws measures and a figure until the labels no longer
 * collide, then uses that figure or a sentence as the question and sets the answer. Both figure
 * builders follow one path: drawDimensions, startFigure for the outline and altitude, the main
 * labels, then finishFigure. The measures stay in members afterwards, and makeWrongAnswer reads
 * them, so it needs a finished build first.
 */
#include "generators/area/MParallelogramsGenerator.h"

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
#include "kit/values/DrawLimit.h"
#include "kit/values/QuestionValues.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <algorithm>
#include <cmath>
#include <numbers>

ZV_IMPLEMENT_SERIAL(MParallelogramsGenerator, "CObject", 1)

namespace {

constexpr int kParallelogramRed = 255;
// A figure whose labels still collide after this many new draws gives the question up.
constexpr int kMaxFigureDraws = 50;

MLabel parallelogramValueLabel(double value, const CString& unit, bool red)
{
    MLabel label = makeValueLabel(value, unit, 9, 0);
    if (red)
        label.setTextColor(kParallelogramRed);
    return label;
}

MLabel parallelogramUnknownLabel(const CString& unit, bool red)
{
    MLabel label = unknownMeasureLabel(unit);
    if (red)
        label.setTextColor(kParallelogramRed);
    return label;
}

} // namespace

MParallelogramsGenerator::MParallelogramsGenerator()
    : MTopicGenerator(kParallelogramsTable, kKindCode, WrongAnswersFromBuilder)
{
}

// Defined here because the header only forward-declares MParallelogram, and unique_ptr needs the
// complete type to delete it.
MParallelogramsGenerator::~MParallelogramsGenerator() = default;

bool MParallelogramsGenerator::drawDimensions()
{
    const ParallelogramsFields& f = fields;
    const int limit = largestNumberForSize(f.sizeIndex);
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        m_base = randomAreaMeasure(limit, f.integersOnly != 0 || randomChance(50));
        const bool baseWhole = m_base == std::floor(m_base);
        // A base with a fraction forces a whole height; integersOnly makes both whole.
        m_height = randomAreaMeasure(limit, f.integersOnly != 0 || !baseWhole || randomChance(50));
        const double ratio = m_base / m_height;
        // Very flat or very tall shapes are drawn again: base 20 with height 4 has ratio 5 and is
        // rejected.
        if (ratio > 4 || ratio < 0.25)
            continue;
        // The side starts above the height, which keeps the value given to asin below 1. With
        // height 6 the range is 7 to 12; side 8 gives asin(0.75), about 48.6 degrees, which passes
        // the angle limits.
        m_side = randomInt(toInt32(m_height + 1), toInt32(std::max(2 * m_height, m_height + 1)));
        m_angle = std::asin(m_height / m_side) * 180 / std::numbers::pi;
        if (m_angle < 23 || m_angle > 63)
            continue;
        // Unless asked otherwise, the altitude from the top's left end lands on the base.
        if (!f.hardDecompose && std::cos(m_angle * std::numbers::pi / 180) * m_side > 0.95 * m_base)
            continue;
        // At most one factor has a tenth, so the area has at most one decimal place.
        m_area = roundToFraction(m_base * m_height, 10);
        return true;
    }
    return false;
}

// Replacing m_figure destroys the previous figure and its altitude, so a pointer returned by an
// earlier call must not be used again. Both builders check the result for null.
MLineSegment* MParallelogramsGenerator::startFigure()
{
    m_figure = std::make_unique<MParallelogram>(m_base, m_angle, m_side, CString());
    scaleAreaFigure(*m_figure);
    return m_figure->addAltitude(2, 1);
}

void MParallelogramsGenerator::finishFigure(double gap)
{
    if (fields.extraSide)
        m_figure->addSideLabel(1, parallelogramValueLabel(m_side, m_unit, false), gap, 40, 0);
    if (randomChance(50))
        m_figure->reflectInYAxis();
    if (fields.rotation) {
        // The second chance is taken only when the first fails, so the outcomes are nearly even:
        // 33% turn by 90, 33.5% (half of the remaining 67%) by -90, and 33.5% stay as drawn.
        if (randomChance(33))
            m_figure->rotate(MPoint(0, 0), 90);
        else if (randomChance(50))
            m_figure->rotate(MPoint(0, 0), -90);
    }
}

bool MParallelogramsGenerator::buildAreaFigure()
{
    if (!drawDimensions())
        return false;
    // An area question has no missing length; this clears what an earlier build may have left.
    m_missing = 0;
    MLineSegment* altitude = startFigure();
    if (!altitude)
        return false;
    const double gap = fields.tickMarks ? 50 : 0;
    m_figure->addSideLabel(4, parallelogramValueLabel(m_base, m_unit, false), gap, 40, 0);
    altitude->addSideLabel(parallelogramValueLabel(m_height, m_unit, true), 1, 0.5, 0, 40, CString(), 0);
    finishFigure(gap);
    // The flag is true only when side and base are equal, that is, when all four sides have one
    // length.
    if (fields.tickMarks)
        m_figure->addSideTicks(1, 0, m_side == m_base);
    return true;
}

bool MParallelogramsGenerator::buildMissingValueFigure()
{
    if (!drawDimensions())
        return false;
    m_heightMissing = randomChance(50);
    m_missing = m_heightMissing ? m_height : m_base;
    MLineSegment* altitude = startFigure();
    if (!altitude)
        return false;
    const double gap = fields.tickMarks ? 100 : 0;
    const MLabel baseLabel = m_heightMissing ? parallelogramValueLabel(m_base, m_unit, false)
                                             : parallelogramUnknownLabel(m_unit, false);
    const MLabel heightLabel = m_heightMissing ? parallelogramUnknownLabel(m_unit, true)
                                               : parallelogramValueLabel(m_height, m_unit, true);
    m_figure->addSideLabel(4, baseLabel, gap, 40, 0);
    altitude->addSideLabel(heightLabel, 1, 0.5, 0, 40, CString(), 0);
    finishFigure(gap);

    // Added after finishFigure, so the mirror and turn made there are not applied to the caption.
    addAreaCaption(*m_figure, m_area, m_unit);

    if (fields.tickMarks)
        m_figure->addSideTicks(1, 0, m_side == m_base);
    return true;
}

bool MParallelogramsGenerator::fillQuestion()
{
    m_unit = randomLengthUnit();
    bool clear = false;
    for (int draw = 0; draw < kMaxFigureDraws && !clear; ++draw) {
        m_figure.reset();
        // A false result ends the build at once, since drawDimensions has already used up its own
        // draws or no altitude was made. Only colliding labels lead to another round, with new
        // measures but the same unit.
        if (!(fields.find == 1 ? buildMissingValueFigure() : buildAreaFigure()))
            return false;
        clear = !m_figure->labelsCollide(0, 0);
    }
    if (!clear)
        return false;

    // Lengths are multiplied by ten so that a tenth survives in an integer: a height of 4.5
    // becomes 45.
    m_signatureInts = { roundToInt(10 * m_side), roundToInt(10 * m_height), roundToInt(10 * m_base),
        toInt32(m_side), 0, 0 };

    // A word problem goes through the same figure draw and label test, because its measures come
    // from there.
    if (fields.provide == 1) {
        writeWordProblem();
    } else {
        m_questionContent = MMathList(MMathObject(static_cast<const MShape&>(*m_figure)));
    }
    m_figure.reset();

    if (fields.find == 1) {
        m_answerContent = lengthAnswer(m_missing, m_unit);
    } else {
        m_answerContent = areaAnswer(m_area, m_unit);
        // These products use the extra side in place of the height or the base: with base 10,
        // height 6 and side 8 the answer is 60 and the candidates are 80 and 48.
        if (fields.extraSide) {
            addCandidate(areaAnswer(roundToFraction(m_side * m_base, 10), m_unit));
            addCandidate(areaAnswer(roundToFraction(m_side * m_height, 10), m_unit));
        }
    }
    return true;
}

void MParallelogramsGenerator::writeWordProblem()
{
    const char* shape = "parallelogram";
    const char* unit = m_unit.data();
    CString text;
    if (fields.find == 1) {
        // The base is asked for when it is the missing value; the height is given then.
        const bool askBase = nearlyEqual(m_missing, m_base);
        // If base and height are equal, the text asks for the base even when m_heightMissing is
        // set; the two values agree, so the answer still fits.
        const char* asked = askBase ? "base" : "height";
        const char* given = askBase ? "height" : "base";
        const double givenValue = askBase ? m_height : m_base;
        if (fields.extraSide) {
            text = formatString("A %s has a %s of %g %s, sides of %g %s, and an area of %g %s².  What is the %s of the %s?",
                shape, given, givenValue, unit, m_side, unit, m_area, unit, asked, shape);
        } else {
            text = formatString("A %s has a %s of %g %s and an area of %g %s².  What is the %s of the %s?", shape, given,
                givenValue, unit, m_area, unit, asked, shape);
        }
    } else {
        const double base = roundToFraction(m_base, 10);
        if (fields.extraSide) {
            text = formatString("A %s has a base of %g %s, sides of %g %s, and a height of %g %s.  What is the area of the %s?",
                shape, base, unit, m_side, unit, m_height, unit, shape);
        } else {
            text = formatString("A %s has a base of %g %s and a height of %g %s.  What is the area of the %s?", shape,
                base, unit, m_height, unit, shape);
        }
    }
    m_questionContent = MMathList();
    m_questionContent.setText(text, theGlobalObject.document().columnDrawingWidth(), nullptr);
}

void MParallelogramsGenerator::buildQuestion(bool answerOnly)
{
    if (!fillQuestion()) {
        m_figure.reset();
        requestRestart();
        return;
    }
    if (!answerOnly)
        setStandardSpaceAfter();
}

MMathList MParallelogramsGenerator::makeWrongAnswer()
{
    double value = m_missing;
    // An area question with the extra side starts from the true area in 33% of cases and otherwise
    // from one of the two products with the side, evenly split. Without that side it starts from
    // the area.
    if (fields.find != 1) {
        if (!fields.extraSide || randomChance(33))
            value = m_area;
        else
            value = randomChance(50) ? m_base * m_side : m_height * m_side;
    }
    MExpression wrong(value);
    wrong.perturbByPercent(10, 5, 40, true);
    // On success evaluate puts the altered number in value. A failure, or a result below 0.5 after
    // rounding, becomes 1, so zero and negative measures are not offered.
    if (!wrong.evaluate(value, 0, 0))
        value = 1;
    value = roundToFraction(value, 10);
    if (value < 0.5)
        value = 1;
    return fields.find == 1 ? lengthAnswer(value, m_unit) : areaAnswer(value, m_unit);
}

void MParallelogramsGenerator::setDirections()
{
    const bool missing = fields.find == 1;
    setDescription(missing ? "Finding Missing Values of Parallelograms" : "Finding Areas of Parallelograms");
    const char* text = missing ? "Find the missing value for each parallelogram." : "Find the area of each parallelogram.";
    // Tested first, so the word-problem text wins even when tick marks are also set.
    if (fields.provide == 1)
        text = "Solve each problem.";
    else if (fields.tickMarks)
        text = missing ? "Find the missing value for each shape." : "Find the area of each shape.";
    setGeneratedDirections(CString(text));
}
