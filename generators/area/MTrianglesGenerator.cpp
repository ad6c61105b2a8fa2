#include "generators/area/MTrianglesGenerator.h"

#include "core/util/MGlobalObject.h"
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "document/assignment/MDocument.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MTriangle.h"
#include "generators/area/AreaFigureSteps.h"
#include "graphs/GeometryNotation.h"
#include "kit/values/DrawLimit.h"
#include "kit/values/QuestionValues.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <cmath>
#include <numbers>

ZV_IMPLEMENT_SERIAL(MTrianglesGenerator, "CObject", 1)

namespace {

constexpr int kTriangleRed = 255;
// A figure whose labels still collide after this many new draws gives the question up.
constexpr int kMaxTriangleFigureDraws = 50;

double triangleDegrees(double radians) { return radians * 180 / std::numbers::pi; }

double triangleRadians(double degrees) { return degrees * std::numbers::pi / 180; }

} // namespace

MTrianglesGenerator::MTrianglesGenerator()
    : MTopicGenerator(kTrianglesTable, kKindCode, WrongAnswersFromBuilder)
{
}

MTrianglesGenerator::~MTrianglesGenerator() = default;

bool MTrianglesGenerator::chooseDimensions()
{
    const TrianglesFields& f = fields;
    const int limit = largestNumberForSize(f.numRange);
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        const bool baseWhole = f.integersOnly != 0 || randomChance(50);
        m_base = randomAreaMeasure(limit, baseWhole);
        m_height = randomAreaMeasure(limit, f.integersOnly != 0 || !baseWhole || randomChance(50));
        const double ratio = m_base / m_height;
        if (ratio > 3 || ratio < 0.33)
            continue;
        m_sideLength = randomInt(toInt32(m_height + 1), toInt32(m_height * 1.5));
        m_baseAngle = triangleDegrees(std::asin(m_height / m_sideLength));
        if (m_baseAngle < 23 || m_baseAngle > 63)
            continue;
        const double cosine = std::cos(triangleRadians(m_baseAngle));
        const double third
            = std::sqrt(m_sideLength * m_sideLength + m_base * m_base - 2 * m_base * m_sideLength * cosine);
        // Round-off can carry the sine a hair past 1 when the apex stands over vertex 3.
        m_angle3 = triangleDegrees(std::asin(std::clamp(std::sin(triangleRadians(m_baseAngle)) * m_sideLength / third, -1.0, 1.0)));
        if (m_sideLength * cosine > m_base)
            m_angle3 = 180 - m_angle3;
        // Near-right angles would be taken for right ones; exact right angles are shown.
        if (m_angle3 > 81 && m_angle3 < 99 && !nearlyEqual(m_angle3, 90, 4))
            continue;
        if (!f.allowOppositeNotOverBase && m_angle3 > 90)
            continue;
        m_area = m_base * m_height * 0.5;
        if (f.integersOnly && !isNearlyInteger(m_area, 400))
            continue;
        if (!isNearlyInteger(m_area * 10, 400))
            continue;
        m_area = roundToFraction(m_area, 10);
        return true;
    }
    return false;
}

MLineSegment* MTrianglesGenerator::startFigure()
{
    // Vertex 1 at the origin, the apex (vertex 2) at the height above the base, vertex 3 at
    // the base's far end: side 1 is the slanted side, side 3 the base. A right angle at vertex 3
    // puts the apex exactly over it, so that the figure's angle there is 90 to the last digit.
    if (nearlyEqual(m_angle3, 90, 4))
        m_figure = std::make_unique<MTriangle>(MPoint(0, 0), MPoint(m_base, m_height), MPoint(m_base, 0), CString());
    else
        m_figure = std::make_unique<MTriangle>(m_base, m_baseAngle, m_sideLength, CString());
    m_scale = scaleAreaFigure(*m_figure);
    if (m_scale <= 0)
        return nullptr;
    if (fields.labelExtraSide)
        m_figure->addSideLabel(1, makeValueLabel(m_sideLength, m_unit, 9, 0), 0, 40, 0);
    return dynamic_cast<MLineSegment*>(m_figure->addAltitudeFromPoint2(1));
}

void MTrianglesGenerator::labelAltitude(MLineSegment& altitude, MLabel label, double t)
{
    // The altitude runs down from the apex, so its left is vertex 3's side. The label goes
    // there when the foot lies nearer vertex 1 or beyond vertex 3, or when the altitude is
    // side 2 itself: always where there is more room.
    const bool sideTwo = &altitude == m_figure->side2();
    const double footFromVertex1 = m_figure->side1()->length() / m_scale * std::cos(triangleRadians(m_baseAngle));
    const bool vertex3Side = m_base * 0.5 > footFromVertex1 || m_figure->angle3() >= 90 || sideTwo;
    if (!sideTwo && &altitude != m_figure->side1())
        label.setTextColor(kTriangleRed);
    altitude.addSideLabel(label, vertex3Side ? 1 : 0, t, 0, 40, CString(), 0);
}

bool MTrianglesGenerator::buildAreaFigure()
{
    if (!chooseDimensions())
        return false;
    MLineSegment* altitude = startFigure();
    if (!altitude)
        return false;
    m_figure->addSideLabel(3, makeValueLabel(m_base, m_unit, 9, 0), 0, 40, 0);
    labelAltitude(*altitude, makeValueLabel(m_height, m_unit, 9, 0), 0.6);
    if (randomChance(50))
        m_figure->reflectInYAxis();
    if (fields.allowRotation && randomChance(50))
        m_figure->levelSideReversed(randomInt(1, 2));
    return true;
}

bool MTrianglesGenerator::buildMissingValueFigure()
{
    if (!chooseDimensions())
        return false;
    MLineSegment* altitude = startFigure();
    if (!altitude)
        return false;
    const bool heightMissing = randomChance(50);
    m_missingValue = heightMissing ? m_height : m_base;
    m_figure->addSideLabel(
        3, heightMissing ? makeValueLabel(m_base, m_unit, 9, 0) : unknownMeasureLabel(m_unit), 0, 40, 0);
    labelAltitude(*altitude, heightMissing ? unknownMeasureLabel(m_unit) : makeValueLabel(m_height, m_unit, 9, 0), 0.65);
    if (randomChance(50))
        m_figure->reflectInYAxis();
    if (fields.allowRotation && randomChance(50))
        m_figure->levelRandomSide(30);
    addAreaCaption(*m_figure, m_area, m_unit);
    return true;
}

bool MTrianglesGenerator::buildContent()
{
    m_unit = randomLengthUnit();
    bool clear = false;
    for (int draw = 0; draw < kMaxTriangleFigureDraws && !clear; ++draw) {
        m_figure.reset();
        m_height = m_base = m_scale = m_area = m_missingValue = 0;
        if (!(fields.find == 1 ? buildMissingValueFigure() : buildAreaFigure()))
            return false;
        clear = !m_figure->labelsCollide(0, 0);
    }
    if (!clear)
        return false;

    // A figure shows the slanted side's slope even when it is not labelled; a sentence does not.
    const bool sideShown = fields.labelExtraSide == 1 || fields.provide == 0;
    // Asked for the base or for the height, one triangle makes two questions (a sentence asks
    // for the base whenever the two are equal); so do its measures in another unit.
    const qint32 asked = fields.find != 1 ? 0 : nearlyEqual(m_missingValue, m_base) ? 1 : 2;
    m_signatureInts = { roundToInt(10 * m_height), roundToInt(10 * m_base),
        sideShown ? roundToInt(10 * m_sideLength) : 0, asked, unitSignature(m_unit), 0 };

    if (fields.provide == 1)
        writeWordProblem();
    else
        m_questionContent = MMathList(MMathObject(static_cast<const MShape&>(*m_figure)));
    m_figure.reset();

    if (fields.find == 1) {
        m_answerContent = lengthAnswer(m_missingValue, m_unit);
        return true;
    }
    m_answerContent = areaAnswer(m_area, m_unit);
    if (fields.labelExtraSide) {
        const auto rounded = [this](double value) {
            return fields.integersOnly ? double(roundToInt(value)) : roundToFraction(value, 10);
        };
        addCandidate(areaAnswer(rounded(m_base * m_sideLength / 2), m_unit));
        addCandidate(areaAnswer(rounded(m_height * m_sideLength / 2), m_unit));
    } else {
        // Forgetting to halve the product.
        addCandidate(areaAnswer(m_area * 2, m_unit));
    }
    return true;
}

void MTrianglesGenerator::writeWordProblem()
{
    const char* unit = m_unit.data();
    CString text;
    if (fields.find == 1) {
        // The base is asked for when it is the missing value; the height is given then.
        const bool askBase = nearlyEqual(m_missingValue, m_base);
        const char* asked = askBase ? "base" : "height";
        const char* given = askBase ? "height" : "base";
        const double givenValue = askBase ? m_height : m_base;
        if (fields.labelExtraSide) {
            text = formatString("A triangle has a %s of %g %s, a side length of %g %s, and an area of %g %s².  "
                                "What is the %s of the triangle?",
                given, givenValue, unit, m_sideLength, unit, m_area, unit, asked);
        } else {
            text = formatString("A triangle has a %s of %g %s and an area of %g %s².  What is the %s of the triangle?",
                given, givenValue, unit, m_area, unit, asked);
        }
    } else {
        const double base = roundToFraction(m_base, 10);
        if (fields.labelExtraSide) {
            text = formatString("A triangle has a base of %g %s, a height of %g %s, and a side length of %g %s.  "
                                "What is the area of the triangle?",
                base, unit, m_height, unit, m_sideLength, unit);
        } else {
            text = formatString("A triangle has a base of %g %s and a height of %g %s.  What is the area of the triangle?",
                base, unit, m_height, unit);
        }
    }
    m_questionContent = MMathList();
    m_questionContent.setText(text, theGlobalObject.document().columnDrawingWidth(), nullptr);
}

void MTrianglesGenerator::buildQuestion(bool answerOnly)
{
    if (!buildContent()) {
        m_figure.reset();
        requestRestart();
        return;
    }
    if (!answerOnly)
        setStandardSpaceAfter();
}

MMathList MTrianglesGenerator::makeWrongAnswer()
{
    double value = m_missingValue;
    if (fields.find != 1) {
        if (fields.labelExtraSide) {
            if (randomChance(33))
                value = m_area;
            else
                value = randomChance(50) ? m_base * m_sideLength * 0.5 : m_height * m_sideLength * 0.5;
        } else {
            value = randomChance(50) ? m_area * 2 : m_area;
        }
    }
    value = perturbedMeasureGuess(value, fields.integersOnly ? 1 : 10).value_or(1.0);
    return fields.find == 1 ? lengthAnswer(value, m_unit) : areaAnswer(value, m_unit);
}

QString MTrianglesGenerator::widerChoiceSetting() const
{
    // Each base, height (and slanted side, where it shows) up to the largest number makes a
    // question.
    if (fields.numRange < 8)
        return QCoreApplication::translate("MTrianglesGenerator", "choose a larger \"Size of numbers\"");
    if (fields.integersOnly != 0)
        return QCoreApplication::translate("MTrianglesGenerator", "uncheck \"Integers only\"");
    return QString();
}

void MTrianglesGenerator::setDirections()
{
    const bool missing = fields.find == 1;
    setDescription(missing ? "Finding Missing Values of Triangles" : "Finding Areas of Triangles");
    const char* text = missing ? "Find the missing value for each triangle." : "Find the area of each triangle.";
    if (fields.provide == 1)
        text = "Solve each problem.";
    setGeneratedDirections(CString(text));
}
