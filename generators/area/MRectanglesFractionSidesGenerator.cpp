/*
 * Builds questions on a rectangle whose sides are whole numbers or fractions, asking for its area
 * or for one missing side, as a labelled figure or as a word problem. The unit and the unknown
 * side are drawn first, then a pair of sides that fits the settings, and from these shared members
 * come the question, the answer and the optional worked solution. Wrong answers are made
 * afterwards from the same members and from the list of measures already shown, so they must
 * follow a successful build. A build that fails at any stage asks for a restart instead of leaving
 * half a question.
 */
#include "generators/area/MRectanglesFractionSidesGenerator.h"

#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "figures/MLabel.h"
#include "figures/MQuadrilaterals.h"
#include "generators/area/AreaFigureSteps.h"
#include "generators/area/FractionSideSteps.h"
#include "kit/values/DrawLimit.h"
#include "kit/values/QuestionValues.h"
#include "math/objects/MMathObject.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>

ZV_IMPLEMENT_SERIAL(MRectanglesFractionSidesGenerator, "CObject", 1)

namespace {

// A figure whose labels still collide after this many new pairs of sides gives the question up.
constexpr int kRectangleFigureDraws = 50;

using RectangleMeasure = FractionSideMeasure;

// A side as numerator and denominator. Whole sides start at 2, so a whole side never has length 1;
// with a largest number of 3 they are 2 or 3.
RectangleMeasure rectangleSide(int largest, bool whole)
{
    if (whole)
        return { randomInt(2, largest), 1 };
    return randomFractionSideMeasure(largest);
}

} // namespace

MRectanglesFractionSidesGenerator::MRectanglesFractionSidesGenerator()
    : MTopicGenerator(kRectanglesFractionSidesTable, kKindCode, WrongAnswersFromBuilder)
{
}

MRectanglesFractionSidesGenerator::~MRectanglesFractionSidesGenerator() = default;

// Settings 0 to 6 give 3 to 9, and a setting outside that range gives 5, the same as setting 2.
// chooseSides() also uses the result as the upper limit of whole sides.
int MRectanglesFractionSidesGenerator::maxDenominator(int numRange)
{
    return numRange >= 0 && numRange <= 6 ? numRange + 3 : 5;
}

// One fractional side on its own, without the tests of area and pair that chooseSides() applies.
MExpression MRectanglesFractionSidesGenerator::randomSideLength(int numRange)
{
    const RectangleMeasure side = randomFractionSideMeasure(maxDenominator(numRange));
    return fractionSideValue(side.n, side.d);
}

// The value followed by its unit. A fractions setting of 0 writes mixed numbers and 1 improper
// fractions; the wrong answers go through here too, so they are styled like the right one.
MMathList MRectanglesFractionSidesGenerator::measureAnswer(const MExpression& value, const CString& unit, int fractions)
{
    return fractionSideTextList(formatString("%s %s", fractionStyleText(value, fractions).data(), unit.data()));
}

// The same for an area; the escaped bytes are the UTF-8 form of the raised 2 after the unit.
MMathList MRectanglesFractionSidesGenerator::measureAreaAnswer(
    const MExpression& value, const CString& unit, int fractions)
{
    return fractionSideTextList(
        formatString("%s %s\xC2\xB2", fractionStyleText(value, fractions).data(), unit.data()));
}

// Makes one wrong choice per call. False means that this candidate was refused and out was left
// untouched; the caller decides what happens next. The list must already hold the right answer,
// since a size of 1 is how the first wrong choice is recognised.
bool MRectanglesFractionSidesGenerator::wrongMeasureAnswer(const MExpression& answer, bool isArea, const CString& unit,
    int fractions, std::vector<MExpression>& shown, MMathList& out, bool keepSideOfOne)
{
    const MExpression wrong = wrongFractionMeasure(answer);
    // Written as mixed numbers, the first wrong choice lies on the answer's side of 1 where a
    // step reaches it, so that the answer is never the one mixed number among fractions (1 1/8
    // beside 7/8, 5/8 and 3/4) nor the other way round.
    if (keepSideOfOne && fractions == 0 && shown.size() == 1 && wrongFractionMeasureCrossesOne(answer, wrong))
        return false;
    // Comes after the test above, so a candidate refused for lying on the other side of 1 is never
    // offered to the list.
    if (!offerWrongFractionMeasure(shown, wrong))
        return false;
    out = isArea ? measureAreaAnswer(wrong, unit, fractions) : measureAnswer(wrong, unit, fractions);
    return true;
}

// Draws pairs until one has an area of the wanted kind and passes the pair test, then stores it
// with its signature. False means either that the draws ran out or that the set already holds the
// question. The unit and lengthUnknown must be drawn beforehand, because the signature includes
// them.
bool MRectanglesFractionSidesGenerator::chooseSides()
{
    const RectanglesFractionSidesFields& f = fields;
    const int largest = maxDenominator(f.numRange);
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        RectangleMeasure length;
        RectangleMeasure width;
        if (f.lengthWidth == 0) {
            length = rectangleSide(largest, true);
            width = rectangleSide(largest, true);
        } else if (f.lengthWidth == 1) {
            // One coin for both sides, so exactly one of them is drawn as a whole number.
            const bool lengthWhole = randomChance(50);
            length = rectangleSide(largest, lengthWhole);
            width = rectangleSide(largest, !lengthWhole);
        } else {
            length = rectangleSide(largest, false);
            width = rectangleSide(largest, false);
        }
        // The area is tested before anything is stored, so a refused pair leaves the members as
        // they were.
        const RectangleMeasure area = fractionSideProduct(length, width);
        if (!fractionSideMeasureOfKind(area, f.area) || !keepFractionSidePair(length, width))
            continue;
        // Stored before the signature is made, because the hashes below read these members.
        lengthValue = fractionSideValue(length.n, length.d);
        widthValue = fractionSideValue(width.n, width.d);
        areaValue = fractionSideValue(area.n, area.d);
        // Asked for the length or for the width, one rectangle makes two questions: the
        // measures shown differ. So do its measures in another unit.
        const qint32 asked = f.complexity == 0 ? 0 : lengthUnknown ? 1 : 2;
        // The area needs no place of its own, as it follows from the two sides. For an area
        // question the asked value is 0 whichever way the coin for lengthUnknown fell, so that
        // coin cannot make one rectangle look like two questions.
        m_signatureInts = { static_cast<qint32>(MExpression::hash(lengthValue)),
            static_cast<qint32>(MExpression::hash(widthValue)), asked, unitSignature(unit), 0, 0 };
        // A rectangle the set already holds is refused anyway; refusing it here costs no figure.
        return !repeatsHeldQuestion();
    }
    return false;
}

// Starts a new figure from the stored sides: a parallelogram with an angle of 90 degrees. The
// decimal values serve the drawing only; the labels are written from the exact ones.
void MRectanglesFractionSidesGenerator::startFigure()
{
    double length = 0;
    double width = 0;
    lengthValue.evaluate(length, 0, 0.0);
    widthValue.evaluate(width, 0, 0.0);
    figure = std::make_unique<MParallelogram>(length, 90.0, width, CString());
    scaleAreaFigure(*figure);
}

// Side 3 lies opposite side 1, which carries the width, so levelling it keeps the length from
// lying the same way in every figure. The labels of the sides must be on before this is called.
void MRectanglesFractionSidesGenerator::turnFigureAtRandom()
{
    if (randomChance(50)) {
        figure->levelSide(3);
        figure->reflectInYAxis();
    }
}

void MRectanglesFractionSidesGenerator::buildAreaFigure()
{
    startFigure();
    figure->addSideLabel(4, fractionMeasureLabel(lengthValue, unit, fields.fractions, 0), 0, 40, 0);
    figure->addSideLabel(1, fractionMeasureLabel(widthValue, unit, fields.fractions, 0), 0, 40, 0);
    turnFigureAtRandom();
}

// Exactly one of the two labelled sides shows its value and the other is marked as unknown, as
// lengthUnknown says; the area supplies the second known measure.
void MRectanglesFractionSidesGenerator::buildMissingMeasureFigure()
{
    startFigure();
    const int fractions = fields.fractions;
    figure->addSideLabel(4,
        lengthUnknown ? unknownMeasureLabel(unit) : fractionMeasureLabel(lengthValue, unit, fractions, 0), 0, 40, 0);
    figure->addSideLabel(1,
        lengthUnknown ? fractionMeasureLabel(widthValue, unit, fractions, 0) : unknownMeasureLabel(unit), 0, 40, 0);
    turnFigureAtRandom();
    // Added after the turn, so the caption is not turned or mirrored with the rectangle.
    addAreaCaption(*figure, areaValue, unit, fractions);
}

// Gives the two known measures and asks for the third. The numbers follow the chosen fraction
// style, unlike those of the worked solution.
void MRectanglesFractionSidesGenerator::writeWordProblem()
{
    const int fractions = fields.fractions;
    const CString length = fractionStyleText(lengthValue, fractions);
    const CString width = fractionStyleText(widthValue, fractions);
    const CString area = fractionStyleText(areaValue, fractions);
    CString text;
    if (fields.complexity == 0) {
        text = formatString(
            "A rectangle has a length of %s %s and a width of %s %s.  What is the area of the rectangle?",
            length.data(), unit.data(), width.data(), unit.data());
    } else if (lengthUnknown) {
        text = formatString(
            "A rectangle has a width of %s %s and an area of %s %s\xC2\xB2.  What is the length of the rectangle?",
            width.data(), unit.data(), area.data(), unit.data());
    } else {
        text = formatString(
            "A rectangle has a length of %s %s and an area of %s %s\xC2\xB2.  What is the width of the rectangle?",
            length.data(), unit.data(), area.data(), unit.data());
    }
    // Starts from an empty list, then sets the text to the width of a document column.
    m_questionContent = MMathList();
    m_questionContent.setText(text, theGlobalObject.document().columnDrawingWidth(), nullptr);
}

// Starts from the area formula and puts the known numbers in. For a missing side it goes on to a
// division and then to a product with the reciprocal: area 1/2 and width 3/4 give 1/2 = [l] × 3/4,
// [l] = 1/2 ÷ 3/4 and [l] = 1/2 × 4/3.
MMathList MRectanglesFractionSidesGenerator::workedSolution() const
{
    // The working always shows improper fractions, whatever the setting.
    const auto number = [](const MExpression& v) { return fractionStyleText(v, 1); };
    MMathList work = fractionSideTextList(CString("[A] = [l] \xC3\x97 [w]"));
    QList<CString> lines;
    if (fields.complexity == 0) {
        lines << formatString("[A] = %s \xC3\x97 %s", number(lengthValue).data(), number(widthValue).data());
    } else {
        const MExpression& known = lengthUnknown ? widthValue : lengthValue;
        qint64 n = 0;
        qint64 d = 1;
        fractionSideParts(known, n, d);
        const CString area = number(areaValue);
        const CString side = number(known);
        // Numerator and denominator change places: 3/4 becomes 4/3, and a whole side of 3 becomes
        // 1/3.
        const CString reciprocal = number(fractionSideValue(d, n));
        if (lengthUnknown) {
            lines << formatString("%s = [l] \xC3\x97 %s", area.data(), side.data())
                  << formatString("[l] = %s \xC3\xB7 %s", area.data(), side.data())
                  << formatString("[l] = %s \xC3\x97 %s", area.data(), reciprocal.data());
        } else {
            lines << formatString("%s = %s \xC3\x97 [w]", area.data(), side.data())
                  << formatString("[w] = %s \xC3\xB7 %s", area.data(), side.data())
                  << formatString("[w] = %s \xC3\x97 %s", area.data(), reciprocal.data());
        }
    }
    for (const CString& line : lines)
        work.appendLine(fractionSideTextList(line));
    return work;
}

// Returns false when no usable question came out; buildQuestion() then clears up. The unit and the
// unknown side are drawn once, before the sides, and stay the same through all redraws of the
// figure.
bool MRectanglesFractionSidesGenerator::buildRectangleQuestion()
{
    unit = randomLengthUnit();
    lengthUnknown = randomChance(50);
    if (fields.provide != 0) {
        if (!chooseSides())
            return false;
        writeWordProblem();
    } else {
        bool clear = false;
        // Colliding labels are cured by drawing new sides, not by moving the labels. A failure of
        // chooseSides() ends the search at once, without using up the remaining draws.
        for (int draw = 0; draw < kRectangleFigureDraws && !clear; ++draw) {
            figure.reset();
            if (!chooseSides())
                return false;
            if (fields.complexity == 0)
                buildAreaFigure();
            else
                buildMissingMeasureFigure();
            clear = !figure->labelsCollide(0, 0);
        }
        if (!clear)
            return false;
        // The figure is released only after the content has been made from it.
        m_questionContent = MMathList(MMathObject(static_cast<const MShape&>(*figure)));
        figure.reset();
    }

    if (fields.complexity == 0)
        m_answerContent = measureAreaAnswer(areaValue, unit, fields.fractions);
    else
        m_answerContent = measureAnswer(lengthUnknown ? lengthValue : widthValue, unit, fields.fractions);
    // The list begins again with the right answer alone, dropping the measures of the question
    // before. It has to be the same value that makeWrongAnswer() picks as the answer.
    shownMeasures.assign(1, fields.complexity == 0 ? areaValue : (lengthUnknown ? lengthValue : widthValue));

    if (fields.showWork)
        attachWorkedSolution(*m_current, workedSolution());
    return true;
}

void MRectanglesFractionSidesGenerator::buildQuestion(bool answerOnly)
{
    // A failed build may leave a figure behind, so it is dropped here, and the spacing below is
    // skipped because there is no finished answer to measure.
    if (!buildRectangleQuestion()) {
        figure.reset();
        requestRestart();
        return;
    }
    // Only the answer text counts: the worked solution is an answer figure of its own.
    if (!answerOnly)
        setSpaceAfter(standardSpaceAfter(answerType() != 0, nullptr, m_answerContent));
}

// When the candidate is refused the returned list is empty, and the refusal is reported through
// refuseRepeatedWrongAnswer().
MMathList MRectanglesFractionSidesGenerator::makeWrongAnswer()
{
    const bool isArea = fields.complexity == 0;
    const MExpression& answer = isArea ? areaValue : (lengthUnknown ? lengthValue : widthValue);
    MMathList wrong;
    if (!wrongMeasureAnswer(answer, isArea, unit, fields.fractions, shownMeasures, wrong))
        refuseRepeatedWrongAnswer();
    return wrong;
}

// Both settings passed on limit the pairs chooseSides() can draw: numRange through the largest
// number, lengthWidth through which sides are whole.
QString MRectanglesFractionSidesGenerator::widerChoiceSetting() const
{
    return fractionSideWiderChoice(fields.numRange, fields.lengthWidth,
        QCoreApplication::translate("MRectanglesFractionSidesGenerator", "Length and width"));
}

// Word problems ask their own question in the text, so they get a general direction; only figures
// need one that names what to find.
void MRectanglesFractionSidesGenerator::setDirections()
{
    setDescription("Rectangles with Fraction Side Lengths");
    const char* text = "Solve each problem.";
    if (fields.provide == 0)
        text = fields.complexity == 0 ? "Find the area of each rectangle." : "Find the missing measure for each rectangle.";
    setGeneratedDirections(CString(text));
}
