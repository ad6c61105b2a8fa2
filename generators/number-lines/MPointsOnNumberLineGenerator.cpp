/*
 * Makes questions about a single number on a number line, either reading the number at a dot or
 * plotting a given number. buildQuestion draws a number, builds the figures from it and keeps the
 * line, tick step, value and offered values as members. makeWrongAnswer works from that state, so
 * it needs a finished buildQuestion before it. Random draws are bounded, and when they run out or
 * a figure cannot be made, a restart is requested instead of an answer being forced.
 */
#include "generators/number-lines/MPointsOnNumberLineGenerator.h"

#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "generators/number-lines/NumberLineFigures.h"
#include "generators/rational-numbers/NumberLineDots.h"
#include "generators/rational-numbers/NumberLineNumbers.h"
#include "graphs/MLineGraph.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include <QtCore/QCoreApplication>
#include <algorithm>
#include <cmath>

ZV_IMPLEMENT_SERIAL(MPointsOnNumberLineGenerator, "CObject", 1)

namespace {

// The factored simplification: one reduced number.
constexpr int kPointsSimplifyMode = 601;

double pointValueOf(const MExpression& e)
{
    double v = 0;
    e.evaluate(v, 'x', 0);
    return v;
}

} // namespace

MPointsOnNumberLineGenerator::MPointsOnNumberLineGenerator()
    : MTopicGenerator(kPointsOnNumberLineTable, kKindCode, WrongAnswersFromBuilder)
    , value(std::make_unique<MExpression>(0))
    , numberLine(std::make_unique<MLineGraph>())
{
}

// Defined where MExpression and MLineGraph are complete types, as unique_ptr needs in order to
// delete them.
MPointsOnNumberLineGenerator::~MPointsOnNumberLineGenerator() = default;

// Picks a tick, gives it a sign and, for kinds above 3, adds a fraction part. It returns false
// with out untouched when every draw was rejected.
bool MPointsOnNumberLineGenerator::makeNumber(
    int step, int ticks, bool allowZero, bool allowPositive, int numbers, int labels, MExpression& out)
{
    const bool whole = numbers <= 3;
    for (int draw = 0; draw < kMaxNumberDraws; ++draw) {
        // Fraction kinds give up the outermost tick to leave room for the part added later: with
        // step 2 and 5 ticks, whole numbers reach 10 but the others start from at most 8. The
        // inner max keeps the range from being empty when there is one tick.
        const int t = randomInt(1, whole ? ticks : std::max(1, ticks - 1));
        int f = step * t;
        if (!allowPositive || !randomChance(30)) {
            f = -f;
            // Zero can come up only on this negative branch, so it replaces a negative number and
            // never a positive one.
            if (allowZero && randomChance(4))
                f = 0;
        }
        // Those ticks keep their numbers on a line labelled only near 0.
        if (labels == 1 && (f == -step || f == 0 || f == step))
            continue;
        // Zero stays a plain 0 even for the fraction kinds.
        out = whole || f == 0 ? MExpression(f) : wholeWithFractionPart(f, numbers);
        return true;
    }
    // Reached, for example, when labels is 1 and there is a single tick, since each draw is then
    // -step, 0 or step.
    return false;
}

// Draws on a copy, so the kept line stays as buildQuestion left it for the next choice. The result
// may be null, and the caller takes it over.
MShape* MPointsOnNumberLineGenerator::lineWithDot(double at) const
{
    MLineGraph line(*numberLine);
    MShape* figure = numberLineWithDots(line, { at }, {}, fields.sizeAndOrientation);
    if (figure && fields.labels == 1)
        moveLabelsAwayFromZero(*figure, halfRange, tickStep, nullptr);
    return figure;
}

void MPointsOnNumberLineGenerator::buildQuestion(bool answerOnly)
{
    halfRange = numberLineHalfRange(fields.numbers);
    numberLine = std::make_unique<MLineGraph>();
    numberLine->setRange(-halfRange, halfRange, numberLineLength(fields.sizeAndOrientation));
    // Read after setRange, and kept at 1 or more because it divides halfRange below: a half range
    // of 10 with step 2 gives 5 ticks on each side of 0.
    tickStep = std::max(1, numberLine->coarseTickStep());
    const int ticks = std::max(1, halfRange / tickStep);

    MExpression x;
    if (!makeNumber(tickStep, ticks, fields.allowZero, fields.allowPositiveNumbers, fields.numbers, fields.labels, x)) {
        requestRestart();
        return;
    }
    const double v = pointValueOf(x);
    // The task is part of the signature, so the same number may be asked once to find and once to
    // plot. It has to be set before the repeat check, which comes ahead of the costlier figures.
    m_signatureInts = { static_cast<qint32>(MExpression::hash(x)), 0, 0, 0, 0, fields.complexity + 1 };
    if (repeatsHeldQuestion()) {
        requestRestart();
        return;
    }

    MLineGraph line(*numberLine);
    std::unique_ptr<MShape> full(numberLineWithDots(line, { v }, {}, fields.sizeAndOrientation));
    if (!full) {
        requestRestart();
        return;
    }
    // A find question shows the full figure itself; a plot question shows a copy without the
    // dot and answers with the full figure.
    const bool plot = fields.complexity == 1;
    // For a find question full is empty after the move, so its later uses must stay under plot.
    // The copy is taken before any labels move, which is why each figure then has its own labels
    // moved.
    std::unique_ptr<MShape> work = plot ? std::make_unique<MShape>(*full) : std::move(full);
    auto answer = std::make_unique<MShape>();
    if (fields.labels == 1) {
        if (plot)
            moveLabelsAwayFromZero(*full, halfRange, tickStep, nullptr);
        moveLabelsAwayFromZero(*work, halfRange, tickStep, answer.get());
    }

    if (plot) {
        m_questionContent = MMathList(MMathObject(x));
        moveDotsInto(*work, *answer);
        m_answerContent.appendShape(full.release());
    } else {
        m_answerContent = MMathList(MMathObject(x));
        // The line with its dot is the question itself here, so it has to be shown whatever the
        // setting for work figures.
        m_current->setAlwaysShowWorkShape(1);
        m_current->setStillShowAnswerWithWorkShape(1);
    }
    // Must follow moveDotsInto, or the dot would not be in the overlay yet to be coloured.
    colorAnswerOverlayRed(*answer);
    m_current->setWorkShape(work.release());
    m_current->setAnswerShape(answer.release());

    *value = x;
    numericValue = v;
    // Drops the values of the previous question and starts with the right answer, so a wrong
    // choice equal to it counts as already offered.
    m_offeredValues.assign(1, v);
    if (!answerOnly) {
        const bool fractions = fields.numbers == 4 || fields.numbers == 5;
        setSpaceAfter(answerType() != 0 || fields.complexity == 1 ? 250 : fractions ? 1000 : 500);
    }
}

bool MPointsOnNumberLineGenerator::drawWrongNumber(MExpression& wrong)
{
    // The sign slip: -3 gives 3, even where positive numbers are switched off. It skips the
    // distance tests below; for an answer of 0 it gives 0 again, which makeWrongAnswer recognises
    // as offered.
    if (randomChance(30)) {
        MExpression::makeNegation(*value, wrong);
        wrong.transform(kPointsSimplifyMode, nullptr);
        return true;
    }
    // Now and then a positive choice is let in although the setting excludes them. This is settled
    // once for all the draws below.
    const bool positive = fields.allowPositiveNumbers || randomChance(10);
    // Far enough from the answer and from 0 to be told apart on the line.
    for (int draw = 0; draw < kMaxNumberDraws; ++draw) {
        if (!makeNumber(tickStep, std::max(1, halfRange / tickStep), fields.allowZero, positive, fields.numbers,
                fields.labels, wrong))
            return false;
        const double w = pointValueOf(wrong);
        // With an answer of -2.5, a draw of -3 is only 0.5 away and is drawn again, while -3.5
        // passes. The second test also rejects 0 itself, even when allowZero is set.
        if (std::fabs(w - numericValue) >= 0.6 && std::fabs(w) >= 0.2)
            return true;
    }
    return false;
}

MMathList MPointsOnNumberLineGenerator::makeWrongAnswer()
{
    // The frame refuses a choice equal to one it holds and asks again; a number already
    // offered is drawn again here instead, before its figure is built.
    MExpression wrong;
    double w = 0;
    for (int draw = 0;; ++draw) {
        if (!drawWrongNumber(wrong)) {
            requestRestart();
            return {};
        }
        w = pointValueOf(wrong);
        // The values are doubles worked out from expressions, so they are compared with a small
        // tolerance.
        const bool offered = std::any_of(
            m_offeredValues.begin(), m_offeredValues.end(), [w](double o) { return std::fabs(o - w) < 1e-9; });
        // The last draw is accepted even if it repeats, which leaves the refusal to the frame and
        // keeps this loop finite.
        if (!offered || draw + 1 == kMaxNumberDraws)
            break;
    }
    m_offeredValues.push_back(w);
    if (fields.complexity == 0)
        return MMathList(MMathObject(wrong));
    MMathList choice;
    // Without a figure the choice goes back empty, with the restart already requested.
    if (MShape* figure = lineWithDot(w))
        choice.appendShape(figure);
    else
        requestRestart();
    return choice;
}

// Suggests one change at a time, in a fixed order. The line size matters because its length goes
// into setRange, ahead of the tick step being read.
QString MPointsOnNumberLineGenerator::widerChoiceSetting() const
{
    // Each number of the range at a tick makes one question.
    if (!fields.allowPositiveNumbers)
        return QCoreApplication::translate("MPointsOnNumberLineGenerator", "allow positive numbers");
    if (fields.sizeAndOrientation != 1)
        return QCoreApplication::translate(
            "MPointsOnNumberLineGenerator", "choose \"Large, horizontal\" under \"Number line size and orientation\"");
    return QCoreApplication::translate("MPointsOnNumberLineGenerator", "choose a wider range under \"Numbers\"");
}

void MPointsOnNumberLineGenerator::setDirections()
{
    if (fields.complexity == 1) {
        setDescription("Plotting Numbers on a Number Line");
        setGeneratedDirections(CString("For each problem, represent the number by plotting a point on the number line."));
        return;
    }
    setDescription("Finding Numbers on a Number Line");
    const char* text = "For each problem, find the number that is represented by the point on the number line.";
    // Whole numbers sit exactly on a tick and can be read off, so they keep the plain wording;
    // these kinds fall between ticks and ask for an estimate in a stated form.
    if (fields.numbers == 4 || fields.numbers == 5)
        text = "For each problem, estimate the number that is represented by the point on the number line.  "
               "Express your answer as an improper fraction.";
    else if (fields.numbers == 6 || fields.numbers == 7)
        text = "For each problem, estimate the number that is represented by the point on the number line.  "
               "Express your answer as a decimal to the nearest tenth.";
    setGeneratedDirections(CString(text));
}
