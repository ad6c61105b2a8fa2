/*
 * Builds questions on the magnitude of one signed number, shown as a dot on a number line, as the
 * bare number or between absolute-value bars. buildQuestion draws the number with makeNumber,
 * shows it in the form that complexity selects and answers with its simplified magnitude. It also
 * leaves tickStep and halfRange behind for makeWrongAnswer, which draws from the same range. On a
 * line, the range has to be set before the tick step is read, because the number is drawn in
 * multiples of that step.
 */
#include "generators/rational-numbers/MAbsoluteValueGenerator.h"

#include "core/util/RandomHelpers.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "generators/rational-numbers/NumberLineDots.h"
#include "generators/rational-numbers/NumberLineNumbers.h"
#include "graphs/GeometryNotation.h"
#include "graphs/MLineGraph.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include <QtCore/QCoreApplication>

ZV_IMPLEMENT_SERIAL(MAbsoluteValueGenerator, "CObject", 1)

namespace {

// The factored simplification: one reduced number.
constexpr int kSimplifyMode = 601;

} // namespace

MAbsoluteValueGenerator::MAbsoluteValueGenerator()
    : MTopicGenerator(kAbsoluteValueTable, kKindCode, WrongAnswersFromBuilder)
{
}

// Draws a multiple of step, then its sign. For the kinds with a part below 1 the largest multiple
// is one step short, so that the part does not carry the number past the range: step 1 and steps
// 10 give wholes 1 to 9. The zero draw comes last and replaces the number whatever its sign.
void MAbsoluteValueGenerator::makeNumber(
    int step, int steps, bool allowZero, bool allowPositive, int numbers, MExpression& out)
{
    const bool whole = numbers <= 3;
    const int t = randomInt(1, whole ? steps : std::max(1, steps - 1));
    int v = step * t;
    if (!allowPositive || randomChance(50))
        v = -v;
    out = whole ? MExpression(v) : wholeWithFractionPart(v, numbers);
    if (allowZero && randomChance(2))
        out = MExpression(0);
}

// The number holds no variable, so evaluating it with x at 0 simply gives its value as a double,
// which places the dot.
MShape* MAbsoluteValueGenerator::numberLineFigure(MLineGraph& line, const MExpression& number, int sizeAndOrientation)
{
    double value = 0;
    number.evaluate(value, 'x', 0);
    return numberLineWithDots(line, { value }, { makeItalicLabel('A', 9, 0) }, sizeAndOrientation);
}

void MAbsoluteValueGenerator::buildQuestion(bool answerOnly)
{
    const int h = numberLineHalfRange(fields.numbers);
    MExpression x(0);
    MLineGraph line;
    if (fields.complexity >= 2) {
        tickStep = 1;
        makeNumber(1, h, fields.allowZero, fields.allowPositiveNumbers, fields.numbers, x);
    } else {
        line.setRange(-h, h, numberLineLength(fields.sizeAndOrientation));
        tickStep = std::max(1, line.coarseTickStep());
        // Whole numbers land on ticks: a half range of 10 with a tick step of 2 allows 5 steps, so
        // the magnitudes are 2, 4, 6, 8 and 10.
        makeNumber(tickStep, std::max(1, h / tickStep), fields.allowZero, fields.allowPositiveNumbers, fields.numbers, x);
    }
    halfRange = h;
    m_signatureInts = { static_cast<qint32>(MExpression::hash(x)), fields.complexity + 1, 0, 0, 0, 0 };
    // A repeat leaves before any content or candidate of this draw is set.
    if (repeatsHeldQuestion()) {
        requestRestart();
        return;
    }
    if (fields.complexity == 2) {
        m_questionContent = MMathList(MMathObject(x));
    } else if (fields.complexity > 2) {
        MExpression bars;
        MExpression::makeAbs(bars, x);
        m_questionContent = MMathList(MMathObject(bars));
    } else {
        m_questionContent.clear();
        m_questionContent.appendShape(numberLineFigure(line, x, fields.sizeAndOrientation));
    }

    // makeAbs writes its result into the first argument, makeNegation below into the second. A
    // drawn -7 gives the answer 7 and the candidate -7.
    MExpression magnitude;
    MExpression::makeAbs(magnitude, x);
    magnitude.transform(kSimplifyMode, nullptr);
    m_answerContent = MMathList(MMathObject(magnitude));
    // The negated magnitude is the likely slip; for 0 it would be the answer again.
    if (!MExpression::isEqual(magnitude, MExpression::zero())) {
        MExpression negated;
        MExpression::makeNegation(magnitude, negated);
        addCandidate(MMathList(MMathObject(negated)));
    }

    if (!answerOnly)
        setStandardSpaceAfter();
}

// Zero and both signs are allowed here whatever the settings say, so that negative-only questions
// still get positive choices.
MMathList MAbsoluteValueGenerator::makeWrongAnswer()
{
    MExpression z;
    makeNumber(tickStep, std::max(1, halfRange / tickStep), true, true, fields.numbers, z);
    return MMathList(MMathObject(z));
}

// The first setting that applies is named. With positive numbers off, each magnitude occurs with
// one sign only, so that setting comes first.
QString MAbsoluteValueGenerator::widerChoiceSetting() const
{
    // Each number of the range makes one question; on a line, only the numbers at its ticks.
    if (!fields.allowPositiveNumbers)
        return QCoreApplication::translate("MAbsoluteValueGenerator", "allow positive numbers");
    if (fields.complexity < 2 && fields.sizeAndOrientation == 0)
        return QCoreApplication::translate("MAbsoluteValueGenerator", "choose \"Large\" under \"Number line size\"");
    return QCoreApplication::translate("MAbsoluteValueGenerator", "choose a wider range under \"Numbers\"");
}

// The wording must follow both the question form and the number kind: kinds 4 and 5 ask for a
// fraction, 6 and 7 for a decimal. Complexity 3 keeps the initial text.
void MAbsoluteValueGenerator::setDirections()
{
    setDescription("Absolute Values");
    const bool fractions = fields.numbers == 4 || fields.numbers == 5;
    const bool decimals = fields.numbers == 6 || fields.numbers == 7;
    const char* text = "Find the value of each expression.";
    switch (fields.complexity) {
    case 0:
        text = fractions ? "Estimate how far point [A] is from 0.  Express your answer as an improper fraction."
            : decimals   ? "Estimate how far point [A] is from 0.  Express your answer as a decimal to the nearest tenth."
                         : "How far is point [A] from 0?";
        break;
    case 1:
        text = fractions ? "Estimate the absolute value of point [A].  Express your answer as an improper fraction."
            : decimals   ? "Estimate the absolute value of point [A].  Express your answer as a decimal to the nearest tenth."
                         : "What is the absolute value of point [A]?";
        break;
    case 2: text = "Find the absolute value of each number."; break;
    default: break;
    }
    setGeneratedDirections(CString(text));
}
