#include "generators/number-lines/MOppositesGenerator.h"

#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "generators/number-lines/NumberLineFigures.h"
#include "generators/rational-numbers/NumberLineDots.h"
#include "generators/rational-numbers/NumberLineNumbers.h"
#include "graphs/GeometryNotation.h"
#include "graphs/MLineGraph.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include <QtCore/QCoreApplication>
#include <cmath>
#include <algorithm>

ZV_IMPLEMENT_SERIAL(MOppositesGenerator, "CObject", 1)

namespace {

// The factored simplification makes one reduced number; the expanded one is used before
// the inner minus sign is put in parentheses.
constexpr int kOppositesFactored = 601;
constexpr int kOppositesExpanded = 600;
// The answer text stands this far under the line (twips).
constexpr int kOppositesAnswerDrop = 600;

MExpression simplifiedOpposite(const MExpression& s)
{
    MExpression opposite;
    MExpression::makeNegation(s, opposite);
    opposite.transform(kOppositesFactored, nullptr);
    return opposite;
}

} // namespace

MOppositesGenerator::MOppositesGenerator()
    : MTopicGenerator(kOppositesTable, kKindCode, WrongAnswersFromBuilder), numberLine(std::make_unique<MLineGraph>())
{
}

MOppositesGenerator::~MOppositesGenerator() = default;

void MOppositesGenerator::makeNumber(
    int step, int steps, bool allowZero, int complexity, int numbers, MExpression& out, int near, int spread)
{
    const bool whole = numbers <= 3;
    const int top = whole ? steps : std::max(1, steps - 1);
    const int t = near > 0 ? randomInt(std::max(1, near - spread), std::min(top, near + spread)) : randomInt(1, top);
    int v = step * t;
    if (complexity == 0 && randomChance(50))
        v = -v;
    out = whole ? MExpression(v) : wholeWithFractionPart(v, numbers);
    if (complexity != 0) {
        // -(-v): the inner negative in parentheses, so that it reads as one number.
        MExpression inner;
        MExpression::makeNegation(out, inner);
        inner.transform(kOppositesExpanded, nullptr);
        inner.setPrintStyle(MExpression::NegativeInParentheses, false);
        MExpression::makeNegation(inner, out);
    }
    if (allowZero && randomChance(2))
        out = MExpression(0);
}

MShape* MOppositesGenerator::numberLineFigure(
    MLineGraph& line, const MExpression& number, int complexity, int sizeAndOrientation)
{
    double value = 0;
    number.evaluate(value, 'x', 0);
    if (complexity == 1)
        return numberLineWithDots(line, { value }, {}, sizeAndOrientation);
    // A is the given number, B its opposite.
    return numberLineWithDots(line, { value, -value }, { makeItalicLabel('A', 9, 0), makeItalicLabel('B', 9, 0) },
        sizeAndOrientation);
}

MMathList MOppositesGenerator::answerText(const MExpression& number, int complexity)
{
    MExpression s(number);
    s.transform(kOppositesFactored, nullptr);
    if (complexity == 0)
        return MMathList(MMathObject(simplifiedOpposite(s)));
    if (complexity == 1)
        return MMathList(MMathObject(s));
    MMathList both(MMathObject("Simplified: "));
    both.append(MMathObject(s));
    both.append(MMathObject(", Opposite: "));
    both.append(MMathObject(simplifiedOpposite(s)));
    return both;
}

MMathList MOppositesGenerator::choiceFor(const MExpression& number)
{
    MMathList choice = answerText(number, fields.complexity);
    if (fields.alsoPlot) {
        MLineGraph line(*numberLine);
        // The figure goes straight into a new last line: the wrong-answer loop builds many
        // of these, and each copy of a labelled line costs as much as drawing it anew.
        MShape* figure = numberLineFigure(line, number, fields.complexity, fields.sizeAndOrientation);
        if (MMathList* last = figure ? choice.line(choice.lineCount()) : nullptr)
            last->appendShape(figure);
        else
            delete figure;
    }
    return choice;
}

void MOppositesGenerator::buildQuestion(bool answerOnly)
{
    const OppositesFields& f = fields;
    halfRange = numberLineHalfRange(f.numbers);
    MExpression x(0);
    if (f.alsoPlot) {
        numberLine->setRange(-halfRange, halfRange, numberLineLength(f.sizeAndOrientation));
        tickStep = std::max(1, numberLine->coarseTickStep());
        makeNumber(tickStep, std::max(1, halfRange / tickStep), f.allowZero, f.complexity, f.numbers, x);
    } else {
        tickStep = 1;
        makeNumber(1, halfRange, f.allowZero, f.complexity, f.numbers, x);
    }
    m_signatureInts = { static_cast<qint32>(MExpression::hash(x)), f.complexity + 1, 0, 0, 0, 0 };
    double keyValue = 0;
    x.evaluate(keyValue, 'x', 0);
    keySteps = std::max(1, static_cast<int>(std::lround(std::abs(keyValue) / std::max(1, tickStep))));
    wrongSpread = 2;
    wrongDraws = 0;
    zeroOffered = keyValue == 0;
    // A handful of numbers fill a set: most draws of a long set repeat one.
    if (repeatsHeldQuestion()) {
        requestRestart();
        return;
    }
    if (f.alsoPlot) {
        MLineGraph line(*numberLine);
        std::unique_ptr<MShape> work(numberLineFigure(line, x, f.complexity, f.sizeAndOrientation));
        if (!work) {
            requestRestart();
            return;
        }
        // The question shows the bare labelled line; the dots and their letters are the answer.
        auto answer = std::make_unique<MShape>();
        moveDotsInto(*work, *answer);
        auto text = std::make_unique<MShape>();
        text->addElement(new MLabel(answerText(x, f.complexity), MPoint(0, 0),
            MLabel::AnchorCentreX | MLabel::AnchorCentreY, CString()));
        work->alignLeftEdge(*text);
        text->translate(0, -kOppositesAnswerDrop);
        answer->addElement(text.release());
        colorAnswerOverlayRed(*answer);
        m_current->setWorkShape(work.release());
        m_current->setAnswerShape(answer.release());
    }
    m_answerContent = choiceFor(x);
    // The answer for the opposite number: the given number itself for complexity 0, the
    // wrong sign for 1, the two parts swapped for 2; on a line A and B change places.
    MExpression y;
    MExpression::makeNegation(x, y);
    addCandidate(choiceFor(y));

    m_questionContent = MMathList(MMathObject(x));
    if (!answerOnly)
        setStandardSpaceAfter();
}

MMathList MOppositesGenerator::makeWrongAnswer()
{
    // A student misreads the number by a step or two, never by the whole line: 46 for -(-8)
    // is no one's answer. The window widens only when its numbers are used up: after a dozen
    // draws for each of its numbers, so that a number left in it is all but surely met first
    // (a window of three numbers at the line's end is not left after a dozen draws in all).
    const int steps = std::max(1, halfRange / tickStep);
    const int top = fields.numbers <= 3 ? steps : std::max(1, steps - 1);
    const int window = std::max(1, std::min(top, keySteps + wrongSpread) - std::max(1, keySteps - wrongSpread) + 1);
    if (++wrongDraws > 12 * window * (fields.complexity == 0 ? 2 : 1)) {
        // Before the window widens, the double negative taken to cancel to nothing: next to
        // -(-1) the window holds only 2 and 3, and 4 is as far from the key as 1 is from it.
        if (fields.complexity == 1 && !zeroOffered) {
            zeroOffered = true;
            return choiceFor(MExpression(0));
        }
        ++wrongSpread;
        wrongDraws = 1;
    }
    MExpression z;
    makeNumber(tickStep, steps, false, fields.complexity, fields.numbers, z, keySteps, wrongSpread);
    return choiceFor(z);
}

QString MOppositesGenerator::widerChoiceSetting() const
{
    // Each number of the range makes one question.
    return QCoreApplication::translate("MOppositesGenerator", "choose a wider range under \"Numbers\"");
}

void MOppositesGenerator::setDirections()
{
    static const char* const kPlotBoth = "  Then, plot the provided number and its opposite on the number line.  "
                                         "Label the provided number as [A] and its opposite as [B].";
    const char* description = "Opposites of Numbers with Double Negatives";
    const char* directions = "Simplify the number and then find its opposite.";
    const char* plot = kPlotBoth;
    if (fields.complexity == 0) {
        description = "Opposites of Numbers";
        directions = "Find the opposite of the number.";
    } else if (fields.complexity == 1) {
        description = "Simplifying Double Negatives";
        directions = "Simplify the number.";
        plot = "  Then, plot the number on the number line.";
    }
    setDescription(description);
    CString text(directions);
    if (fields.alsoPlot)
        text += plot;
    setGeneratedDirections(text);
}
