/*
 * Builds word problems on a number line and their wrong choices. buildQuestion picks a situation,
 * sets up its line, draws a value on a tick and then makes either a plot problem, whose answer is
 * a figure, or a find problem, whose answer is text. The line, its ends, the tick step, the label
 * spacing and the value stay in members, and makeWrongAnswer draws from them, so it needs a
 * finished build before it. When a figure fails, a question repeats or the draws run out, the code
 * asks for a restart instead of returning something half built.
 */
#include "generators/number-lines/MPointsOnNumberLineWordGenerator.h"

#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "generators/number-lines/NumberLineFigures.h"
#include "generators/rational-numbers/NumberLineDots.h"
#include "generators/rational-numbers/NumberLineNumbers.h"
#include "kit/values/DrawLimit.h"
#include "kit/words/NumberTexts.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <QtCore/QCoreApplication>
#include <cmath>
#include <memory>

ZV_IMPLEMENT_SERIAL(MPointsOnNumberLineWordGenerator, "CObject", 1)

namespace {

// The ends of each situation's line; the tick step follows from the line's length.
struct WordLineRange
{
    int minimum;
    int maximum;
};
// Indexed by Scenario, so the order must be temperature, elevation, profit or loss.
constexpr WordLineRange kWordLineRanges[] = { { -10, 25 }, { -200, 400 }, { -2000, 3000 } };

// The literal is split before the C because C is a hex digit and would otherwise be read as part
// of the escape \xB0.
const char* const kWordTemperatureLead = "The number line can be used to represent a temperature in \xC2\xB0" "C.  ";
const char* const kWordElevationLead = "The number line can be used to represent an elevation relative to sea level in meters.  ";
const char* const kWordProfitLead = "The number line can be used to represent a company's profit in dollars.  ";
const char* const kWordProfitLossLead = "The number line can be used to represent a company's profit or loss in dollars.  ";

// As every other page writes numbers in words: "−2,000", the minus sign and separators.
CString wordValueText(int value) { return numberTextWithSeparators(MExpression(value)); }

// "$2,000" and "−$2,000": the sign before the dollar sign.
CString wordMoneyText(int value)
{
    // The sign is whatever the signed text has in front of the magnitude, so its length need not
    // be known. For -2000 the texts are "−2,000" and "2,000": the part before the magnitude is
    // "−", and "$2,000" follows it. For a positive value that part is empty.
    const CString magnitude = wordValueText(std::abs(value));
    const CString signedText = wordValueText(value);
    return signedText.Left(signedText.GetLength() - magnitude.GetLength()) + "$" + magnitude;
}

} // namespace

MPointsOnNumberLineWordGenerator::MPointsOnNumberLineWordGenerator()
    : MTopicGenerator(kPointsOnNumberLineWordTable, kKindCode, WrongAnswersFromBuilder)
{
}

MPointsOnNumberLineWordGenerator::~MPointsOnNumberLineWordGenerator() = default;

// In words the sign is carried by "above" or "below", "profit" or "loss", so the number itself is
// the magnitude: -5 gives "5°C below the freezing point". With the minus sign wording the signed
// number stands alone, as in "−5°C".
CString MPointsOnNumberLineWordGenerator::answerText(int wording, int scenario, int value)
{
    const CString v = wordValueText(value);
    const CString a = wordValueText(std::abs(value));
    const bool words = wording == 1;
    switch (scenario) {
    case Temperature:
        if (!words)
            return v + "\xC2\xB0" "C";
        // Zero needs a phrase of its own, since the test for a positive value further down would
        // call it "below".
        if (value == 0)
            return "exactly at the freezing point";
        return a + "\xC2\xB0" "C " + (value > 0 ? "above" : "below") + " the freezing point";
    case Elevation:
        if (!words)
            return std::abs(value) == 1 ? v + " meter" : v + " meters";
        if (value == 0)
            return "exactly at sea level";
        return (std::abs(value) == 1 ? CString("1 meter ") : a + " meters ") + (value > 0 ? "above" : "below")
            + " sea level";
    // ProfitLoss lands here, as does a scenario outside the enum.
    default:
        if (!words)
            return wordMoneyText(value);
        if (value == 0)
            return "break even, no profit or loss for the day";
        return "$" + a + (value > 0 ? " profit" : " loss");
    }
}

// Splits by scenario, wording and zero just as answerText does, so a new situation has to be added
// to both and to findSentence. An elevation of -150 reads "an elevation of −150 meters" in wording
// 0 and "150 meters below sea level" in wording 1.
CString MPointsOnNumberLineWordGenerator::plotSentence(int wording, int scenario, int value)
{
    const CString v = wordValueText(value);
    const CString a = wordValueText(std::abs(value));
    const bool words = wording == 1;
    switch (scenario) {
    case Temperature:
        if (!words)
            return CString(kWordTemperatureLead) + "Plot a point to represent " + v + "\xC2\xB0" "C.";
        if (value == 0)
            return CString(kWordTemperatureLead) + "Plot a point to represent the freezing point.";
        return CString(kWordTemperatureLead) + "Plot a point to represent " + a + "\xC2\xB0" "C "
            + (value > 0 ? "above" : "below") + " the freezing point.";
    case Elevation:
        if (!words)
            return CString(kWordElevationLead) + "Plot a point to represent an elevation of " + v + " meters.";
        if (value == 0)
            return CString(kWordElevationLead) + "Plot a point to represent an elevation of exactly sea level.";
        return CString(kWordElevationLead) + "Plot a point to represent " + a + " meters " + (value > 0 ? "above" : "below")
            + " sea level.";
    default:
        // With a minus sign a loss is told as a negative profit, so this lead speaks of profit
        // only; the worded forms use the lead that names both.
        if (!words)
            return CString(kWordProfitLead) + "Plot a point to represent a profit of " + wordMoneyText(value) + ".";
        if (value == 0)
            return CString(kWordProfitLossLead) + "Plot a point to represent 'breaking even' (no profit or loss).";
        return CString(kWordProfitLossLead) + "Plot a point to represent a " + (value > 0 ? "profit" : "loss") + " of $" + a
            + ".";
    }
}

// Gets no value, so the text cannot give the answer away. In wording 1 it tells the student to use
// above or below, except for money, where the question itself asks for a profit or loss.
CString MPointsOnNumberLineWordGenerator::findSentence(int wording, int scenario)
{
    const bool words = wording == 1;
    switch (scenario) {
    case Temperature:
        return words ? "The point on the number line represents a temperature in \xC2\xB0" "C.  What temperature is "
                       "represented?  Express your answer in \xC2\xB0" "C above or below the freezing point."
                     : "The point on the number line represents a temperature in \xC2\xB0" "C.  What temperature is "
                       "represented?";
    case Elevation:
        return words ? "The point on the number line represents an elevation relative to sea level in meters.  What "
                       "elevation is represented?  Express your answer in meters above or below sea level."
                     : "The point on the number line represents an elevation relative to sea level in meters.  What "
                       "elevation is represented?";
    default:
        return words ? "The point on the number line represents a company's profit or loss in dollars.  What profit "
                       "or loss is represented?"
                     : "The point on the number line represents a company's profit in dollars.  What profit is "
                       "represented?";
    }
}

int MPointsOnNumberLineWordGenerator::drawValue(bool zeroAllowed, bool positivesAllowed) const
{
    // The chances apply one after the other: with both settings on, 0 comes up in 1 percent, a
    // positive value in 20 percent of the rest (19.8) and a negative one in the remaining 79.2.
    if (zeroAllowed && randomChance(1))
        return 0;
    if (positivesAllowed && randomChance(20))
        return tickStep * randomInt(1, lineMaximum / tickStep);
    // Integer division rounds towards 0, which keeps the value inside the line even if an end is
    // not on a multiple of the step: -10 with step 4 gives factors -2 to -1, so -8 or -4. The step
    // must not exceed either end, or the range of factors would be empty.
    return tickStep * randomInt(lineMinimum / tickStep, -1);
}

MShape* MPointsOnNumberLineWordGenerator::lineWithDot(int value) const
{
    // The stored line is the base of the question and of its wrong choices, so the dot goes on a
    // copy.
    MLineGraph line(numberLine);
    MShape* figure = numberLineWithDots(line, { static_cast<double>(value) }, {}, fields.sizeAndOrientation);
    if (figure)
        keepTickLabelsEvery(*figure, lineMinimum, lineMaximum, tickStep, labelSpacing);
    return figure;
}

void MPointsOnNumberLineWordGenerator::buildQuestion(bool answerOnly)
{
    const PointsOnNumberLineWordFields& f = fields;
    // The result indexes kWordLineRanges and is used as a Scenario, so the arguments must keep the
    // order of the enum. pointsOnNumberLineWordRules sees to it that at least one is on.
    scenario = randomEnabledOption3(f.scenarioTemperature, f.scenarioElevation, f.scenarioProfitLoss);
    const WordLineRange& range = kWordLineRanges[scenario];
    numberLine = MLineGraph();
    numberLine.setRange(range.minimum, range.maximum, numberLineLength(f.sizeAndOrientation));
    // At least 1, because drawValue divides by the step.
    tickStep = std::max(1, numberLine.coarseTickStep());
    lineMinimum = numberLine.min();
    lineMaximum = numberLine.max();
    // Back to 1 so that the first lineWithDot below keeps its labels; the spacing has to be
    // measured on a fully labelled line.
    labelSpacing = 1;
    // The cache is keyed by value alone, so lines from an earlier question, perhaps with another
    // range, must not survive.
    wrongLines.clear();

    const int value = drawValue(f.allowZero, f.allowPositiveNumbers);
    numericValue = value;
    m_signatureInts = { static_cast<qint32>(MExpression::hash(MExpression(value))), 0, 0, 0, 0, f.complexity + 1 };
    // Checked before a figure is drawn, so a repeated question costs little.
    if (repeatsHeldQuestion()) {
        requestRestart();
        return;
    }
    std::unique_ptr<MShape> full(lineWithDot(value));
    if (!full) {
        requestRestart();
        return;
    }
    // Where labels have room depends on the line alone: measured once per line kind.
    const int lineKind = scenario * 3 + f.sizeAndOrientation;
    // Sizes run from 0 to 2, so three keys per scenario never collide: elevation on a small
    // vertical line is 1 * 3 + 2 = 5.
    auto spacing = labelSpacings.find(lineKind);
    if (spacing == labelSpacings.end())
        spacing = labelSpacings.emplace(lineKind, tickLabelSpacing(*full, lineMinimum, lineMaximum, tickStep)).first;
    labelSpacing = spacing->second;
    // This figure was drawn before the spacing was known, so it is thinned here; the wrong lines
    // get the same spacing inside lineWithDot.
    keepTickLabelsEvery(*full, lineMinimum, lineMaximum, tickStep, labelSpacing);
    const MDocument& document = theGlobalObject.document();
    // The large line spans the page, so its text may wrap at the page width as well; the other two
    // sizes stay within a column.
    const int wrapWidth = f.sizeAndOrientation == 1 ? document.pageDrawingWidth() : document.columnDrawingWidth();

    if (f.complexity == 1) {
        m_questionContent.setText(plotSentence(f.wording, scenario, value), wrapWidth, nullptr);
        // The student's line has no dot; the key shows it in red, each part keeping its alpha.
        auto work = std::make_unique<MShape>(*full);
        // Three figures come out of one: the full line with its dot for the answer content, the
        // copy without the dot for the student, and the dot alone as overlay. The copy has to be
        // made before full is released, and only the overlay turns red.
        auto answer = std::make_unique<MShape>();
        moveDotsInto(*work, *answer);
        colorAnswerOverlayRed(*answer);
        m_answerContent.clear();
        m_answerContent.appendShape(full.release());
        m_current->setWorkShape(work.release());
        m_current->setAnswerShape(answer.release());
    } else {
        m_questionContent.setText(findSentence(f.wording, scenario), wrapWidth, nullptr);
        // An empty line, then the line with its dot; the figure moves into the list uncopied.
        const int lines = m_questionContent.lineCount();
        if (MMathList* blank = m_questionContent.line(lines))
            blank->append(MMathObject(CString()));
        // If there is no such list, full is not released and frees the figure itself.
        if (MMathList* figureLine = m_questionContent.line(lines + 1))
            figureLine->appendShape(full.release());
        m_questionContent.clearLayoutCache(1);
        m_answerContent = MMathList(MMathObject(answerText(f.wording, scenario, value)));
    }

    // Only a find problem with answer type 0 gets the larger space.
    if (!answerOnly)
        setSpaceAfter(answerType() != 0 || f.complexity == 1 ? 250 : 500);
}

MMathList MPointsOnNumberLineWordGenerator::makeWrongAnswer()
{
    const PointsOnNumberLineWordFields& f = fields;
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        // Without positive values in the problems, one wrong choice in ten may still be one.
        const bool positives = f.allowPositiveNumbers || randomChance(10);
        const int value = drawValue(f.allowZero, positives);
        // Both values are whole numbers, so the first test drops just the answer itself and the
        // second just 0. Zero is therefore no wrong choice, even where the settings allow it.
        if (std::fabs(value - numericValue) < 0.6 || std::abs(value) < 0.2)
            continue;
        if (f.complexity != 1)
            return MMathList(MMathObject(answerText(f.wording, scenario, value)));
        auto known = wrongLines.find(value);
        if (known == wrongLines.end()) {
            MShape* figure = lineWithDot(value);
            if (!figure)
                break;
            MMathList choice;
            choice.appendShape(figure);
            // The list is kept in the cache and returned by value, so a later draw of the same
            // number gets its own list without building the line again.
            known = wrongLines.emplace(value, std::move(choice)).first;
        }
        return known->second;
    }
    // Reached when the draws are used up or a line could not be drawn; the empty list is only a
    // placeholder beside the restart request.
    requestRestart();
    return {};
}

QString MPointsOnNumberLineWordGenerator::widerChoiceSetting() const
{
    // Each scenario's values at the ticks of its line make one question each.
    if (!fields.allowPositiveNumbers)
        return QCoreApplication::translate("MPointsOnNumberLineWordGenerator", "allow positive numbers");
    // Asked only once positive values are allowed. A longer line is suggested before more
    // scenarios.
    if (fields.sizeAndOrientation != 1)
        return QCoreApplication::translate("MPointsOnNumberLineWordGenerator",
            "choose \"Large, horizontal\" under \"Number line size and orientation\"");
    return QCoreApplication::translate("MPointsOnNumberLineWordGenerator", "choose more scenarios under \"Scenarios\"");
}

void MPointsOnNumberLineWordGenerator::setDirections()
{
    setDescription("Number Line Word Problems");
    setGeneratedDirections("Solve each problem.");
}
