#include "generators/area/MTrianglesFractionSidesGenerator.h"

#include "core/drawing/MPoint.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MTriangle.h"
#include "generators/area/AreaFigureSteps.h"
#include "generators/area/FractionSideSteps.h"
#include "generators/area/MRectanglesFractionSidesGenerator.h"
#include "graphs/MMathList.h"
#include "kit/values/DrawLimit.h"
#include "kit/values/QuestionValues.h"
#include "math/objects/MMathObject.h"

#include <QtCore/QCoreApplication>

#include <cmath>
#include <numbers>

ZV_IMPLEMENT_SERIAL(MTrianglesFractionSidesGenerator, "CObject", 1)

namespace {

using RectanglesSteps = MRectanglesFractionSidesGenerator;

// The expanded normal form: one integer, or one fraction in lowest terms.
constexpr int kTfsNormalForm = 600;
// Triangles print larger than the rectangles: their larger extent ends at 2203.2 twips.
constexpr double kTfsShrink = 0.9;
// A figure whose labels still collide after this many new draws gives the question up.
constexpr int kTfsMaxFigureDraws = 50;
// A right base angle always passes the base-angle draw, so its cap is only a guard.
constexpr int kTfsMaxAngleDraws = 200;

MExpression tfsSimplified(MExpression value)
{
    value.transform(kTfsNormalForm, nullptr);
    return value;
}

MExpression tfsProduct(const MExpression& a, const MExpression& b)
{
    MExpression out;
    MExpression::makeProduct(a, out, b);
    return tfsSimplified(out);
}

MExpression tfsQuotient(const MExpression& a, const MExpression& b)
{
    MExpression out;
    MExpression::makeQuotient(a, out, b);
    return tfsSimplified(out);
}

double tfsNumber(const MExpression& value)
{
    double out = 0;
    return value.evaluate(out, 0, 0) ? out : 0;
}

double tfsRadians(double degrees) { return degrees * std::numbers::pi / 180; }

// A whole measure 2..largest, or a whole part with a proper fraction, drawn as
// RectanglesSteps::randomSideLength draws it.
FractionSideMeasure tfsMeasure(bool whole, int numRange)
{
    const int largest = RectanglesSteps::maxDenominator(numRange);
    if (whole)
        return { randomInt(2, largest), 1 };
    return randomFractionSideMeasure(largest);
}

// The measure as a question shows it.
MExpression tfsValue(const FractionSideMeasure& m)
{
    return m.d == 1 ? MExpression(static_cast<int>(m.n)) : fractionSideValue(m.n, m.d);
}

// A base angle of 30 to 90 degrees that leaves the triangle far from right-angled at the
// other end of the base. The arcsine there gives that angle when it is acute and its
// supplement when it is obtuse, so angles within 10 degrees of a right angle on either side
// are refused alike; a right base angle always passes (the far angle is then at most about
// 63.4 degrees, the base being at least half the height).
int tfsBaseAngle(double base, double height)
{
    for (int tries = 0; tries < kTfsMaxAngleDraws; ++tries) {
        const int alpha = 10 * randomInt(3, 9);
        const double slanted = height / std::sin(tfsRadians(alpha));
        const double third = std::sqrt(slanted * slanted + base * base - 2 * slanted * base * std::cos(tfsRadians(alpha)));
        if (std::asin(std::min(1.0, height / third)) * 180 / std::numbers::pi <= 80)
            return alpha;
    }
    return 90;
}

// Work lines write every number as an improper fraction, whatever the setting.
CString tfsWorkText(const MExpression& value) { return fractionStyleText(value, 1); }

} // namespace

MTrianglesFractionSidesGenerator::MTrianglesFractionSidesGenerator()
    : MTopicGenerator(kTrianglesFractionSidesTable, kKindCode, WrongAnswersFromBuilder)
{
}

MTrianglesFractionSidesGenerator::~MTrianglesFractionSidesGenerator() = default;

const MExpression& MTrianglesFractionSidesGenerator::askedMeasure() const
{
    return m_baseUnknown ? m_baseValue : m_heightValue;
}

CString MTrianglesFractionSidesGenerator::numberText(const MExpression& value) const
{
    return fractionStyleText(value, fields.fractions);
}

bool MTrianglesFractionSidesGenerator::chooseBaseAndHeight(MExpression& base, MExpression& height, MExpression& area) const
{
    const TrianglesFractionSidesFields& f = fields;
    // Most draws are refused, and settings that allow few triangles refuse every draw of a
    // question the set cannot take: the tests are exact arithmetic on the drawn fractions, and
    // the measures become expressions only once kept.
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        FractionSideMeasure b;
        FractionSideMeasure h;
        if (f.baseHeight == 0) {
            b = tfsMeasure(true, f.numRange);
            h = tfsMeasure(true, f.numRange);
        } else if (f.baseHeight == 1) {
            const bool baseWhole = randomChance(50);
            b = tfsMeasure(baseWhole, f.numRange);
            h = tfsMeasure(!baseWhole, f.numRange);
        } else {
            b = tfsMeasure(false, f.numRange);
            h = tfsMeasure(false, f.numRange);
        }
        if (!fractionSideMeasureOfKind(fractionSideProduct(fractionSideProduct(b, h), { 1, 2 }), f.area))
            continue;
        // Neither measure more than twice the other, so that 2 itself passes.
        if (b.n * h.d > 2 * h.n * b.d || h.n * b.d > 2 * b.n * h.d)
            continue;
        base = tfsValue(b);
        height = tfsValue(h);
        area = tfsQuotient(tfsProduct(base, height), MExpression(2));
        return true;
    }
    return false;
}

bool MTrianglesFractionSidesGenerator::drawMeasures(MExpression& base, MExpression& height, MExpression& area)
{
    if (!chooseBaseAndHeight(base, height, area))
        return false;
    // Asked for the base or for the height, one triangle makes two questions: the measures
    // shown differ. So do its measures in another unit.
    const qint32 asked = fields.complexity == 0 ? 0 : m_baseUnknown ? 1 : 2;
    m_signatureInts = { static_cast<qint32>(MExpression::hash(base)), static_cast<qint32>(MExpression::hash(height)),
        asked, unitSignature(m_unit), 0, 0 };
    // A triangle the set already holds is refused anyway; refusing it here costs no figure.
    return !repeatsHeldQuestion();
}

void MTrianglesFractionSidesGenerator::startFigure(
    const MExpression& base, double slantedSide, int baseAngle, bool baseUnknown, const CString& name)
{
    m_figure = std::make_unique<MTriangle>(tfsNumber(base), baseAngle, slantedSide, name);
    scaleAreaFigure(*m_figure, kTfsShrink);
    m_figure->addSideLabel(3, measureLabel(baseUnknown ? nullptr : &base, 0), 0, 40, 0);
}

MLabel MTrianglesFractionSidesGenerator::measureLabel(const MExpression* value, int color) const
{
    return value ? fractionMeasureLabel(*value, m_unit, fields.fractions, color) : unknownMeasureLabel(m_unit);
}

MLabel* MTrianglesFractionSidesGenerator::addHeightLabel(const MExpression* height, int baseAngle)
{
    const bool rightBaseAngle = baseAngle == 90;
    const MLabel label = measureLabel(height, rightBaseAngle ? 0 : kFractionSideRed);
    if (rightBaseAngle) {
        MLabel* placed = m_figure->addSideLabel(1, label, 0, 40, 0);
        m_figure->addRightAngleBrackets(1, kFractionSideRed, 1e-11);
        return placed;
    }
    // The apex lies h above the line of the base, so the altitude from it is the height; it
    // meets an extension of the base when the apex leans past the far end.
    auto* altitude = dynamic_cast<MLineSegment*>(m_figure->addAltitudeFromPoint2(1));
    if (!altitude)
        return nullptr;
    return altitude->addSideLabel(label, 1, 0.6, 0, 40, CString(), 0);
}

void MTrianglesFractionSidesGenerator::buildAreaFigure(
    const MExpression& base, const MExpression& height, double slantedSide, int baseAngle)
{
    startFigure(base, slantedSide, baseAngle, false, CString());
    addHeightLabel(&height, baseAngle);
    if (randomChance(50))
        m_figure->reflectInYAxis();
}

void MTrianglesFractionSidesGenerator::buildMissingMeasureFigure(const MExpression& base, const MExpression& height,
    const MExpression& area, double slantedSide, int baseAngle, bool baseUnknown)
{
    startFigure(base, slantedSide, baseAngle, baseUnknown, CString("ATriangle"));
    MLabel* heightLabel = addHeightLabel(baseUnknown ? &height : nullptr, baseAngle);
    // The unknown height is red on the altitude like the known one.
    if (heightLabel && !baseUnknown && baseAngle != 90)
        heightLabel->setTextColor(kFractionSideRed);
    addAreaCaption(*m_figure, area, m_unit, fields.fractions);
}

void MTrianglesFractionSidesGenerator::writeWordProblem()
{
    const char* unit = m_unit.data();
    CString text;
    if (fields.complexity == 0) {
        text = formatString("A triangle has a base of %s %s and a height of %s %s.  What is the area of the triangle?",
            numberText(m_baseValue).data(), unit, numberText(m_heightValue).data(), unit);
    } else if (m_baseUnknown) {
        text = formatString("A triangle has a height of %s %s and an area of %s %s².  What is the base of the triangle?",
            numberText(m_heightValue).data(), unit, numberText(m_areaValue).data(), unit);
    } else {
        text = formatString("A triangle has a base of %s %s and an area of %s %s².  What is the height of the triangle?",
            numberText(m_baseValue).data(), unit, numberText(m_areaValue).data(), unit);
    }
    m_questionContent = MMathList();
    m_questionContent.setText(text, theGlobalObject.document().columnDrawingWidth(), nullptr);
}

void MTrianglesFractionSidesGenerator::addWorkedSolution()
{
    QList<CString> lines { CString("[A] = [1/2] × [b] × [h]") };
    const CString areaText = tfsWorkText(m_areaValue);
    const char* area = areaText.data();
    if (fields.complexity == 0) {
        lines << formatString("[A] = [1/2] × %s × %s", tfsWorkText(m_baseValue).data(), tfsWorkText(m_heightValue).data());
    } else {
        // The known measure is halved, then the equation is divided by that half, which is
        // multiplying by its reciprocal.
        const MExpression& known = m_baseUnknown ? m_heightValue : m_baseValue;
        const MExpression half = tfsQuotient(known, MExpression(2));
        const MExpression reciprocal = tfsQuotient(MExpression(1), half);
        const CString knownText = tfsWorkText(known);
        const CString halfText = tfsWorkText(half);
        const CString reciprocalText = tfsWorkText(reciprocal);
        if (m_baseUnknown) {
            lines << formatString("%s = [1/2] × [b] × %s", area, knownText.data())
                  << formatString("%s = [b] × %s", area, halfText.data())
                  << formatString("[b] = %s ÷ %s", area, halfText.data())
                  << formatString("[b] = %s × %s", area, reciprocalText.data());
        } else {
            lines << formatString("%s = [1/2] × %s × [h]", area, knownText.data())
                  << formatString("%s = %s × [h]", area, halfText.data())
                  << formatString("[h] = %s ÷ %s", area, halfText.data())
                  << formatString("[h] = %s × %s", area, reciprocalText.data());
        }
    }
    MMathList work = fractionSideTextList(lines.first());
    for (qsizetype i = 1; i < lines.size(); ++i)
        work.appendLine(fractionSideTextList(lines.at(i)));
    attachWorkedSolution(*m_current, work);
}

bool MTrianglesFractionSidesGenerator::buildTriangleQuestion()
{
    m_unit = randomLengthUnit();
    m_baseUnknown = randomChance(50);
    MExpression base;
    MExpression height;
    MExpression area;
    if (fields.provide != 0) {
        if (!drawMeasures(base, height, area))
            return false;
    } else {
        bool clear = false;
        for (int draw = 0; draw < kTfsMaxFigureDraws && !clear; ++draw) {
            m_figure.reset();
            if (!drawMeasures(base, height, area))
                return false;
            const double b = tfsNumber(base);
            const double h = tfsNumber(height);
            const int alpha = tfsBaseAngle(b, h);
            const double slanted = h / std::sin(tfsRadians(alpha));
            if (fields.complexity == 0)
                buildAreaFigure(base, height, slanted, alpha);
            else
                buildMissingMeasureFigure(base, height, area, slanted, alpha, m_baseUnknown);
            clear = !m_figure->labelsCollide(0, 0);
        }
        if (!clear)
            return false;
    }

    m_areaValue = area;
    m_baseValue = base;
    m_heightValue = height;

    if (fields.provide != 0) {
        writeWordProblem();
    } else {
        m_questionContent = MMathList(MMathObject(static_cast<const MShape&>(*m_figure)));
        m_figure.reset();
    }

    if (fields.complexity == 0)
        m_answerContent = RectanglesSteps::measureAreaAnswer(m_areaValue, m_unit, fields.fractions);
    else
        m_answerContent = RectanglesSteps::measureAnswer(askedMeasure(), m_unit, fields.fractions);
    m_shownMeasures.assign(1, fields.complexity == 0 ? m_areaValue : askedMeasure());

    if (fields.showWork)
        addWorkedSolution();
    return true;
}

void MTrianglesFractionSidesGenerator::buildQuestion(bool answerOnly)
{
    if (!buildTriangleQuestion()) {
        m_figure.reset();
        requestRestart();
        return;
    }
    // The worked solution is drawn in red where answers show, so the space after follows the
    // answer alone.
    if (!answerOnly)
        setSpaceAfter(standardSpaceAfter(answerType() != 0, nullptr, m_answerContent));
}

MMathList MTrianglesFractionSidesGenerator::makeWrongAnswer()
{
    const bool findArea = fields.complexity == 0;
    MMathList wrong;
    if (!RectanglesSteps::wrongMeasureAnswer(
            findArea ? m_areaValue : askedMeasure(), findArea, m_unit, fields.fractions, m_shownMeasures, wrong, true))
        refuseRepeatedWrongAnswer();
    return wrong;
}

QString MTrianglesFractionSidesGenerator::widerChoiceSetting() const
{
    return fractionSideWiderChoice(fields.numRange, fields.baseHeight,
        QCoreApplication::translate("MTrianglesFractionSidesGenerator", "Base and height"));
}

void MTrianglesFractionSidesGenerator::setDirections()
{
    setDescription("Triangles with Fraction Side Lengths");
    const char* text = "Solve each problem.";
    if (fields.provide == 0)
        text = fields.complexity == 0 ? "Find the area of each triangle." : "Find the missing measure for each triangle.";
    setGeneratedDirections(CString(text));
}
