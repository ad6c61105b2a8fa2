/*
 * Turns a table of real-world limits into word problems answered by a number line, a written
 * inequality or both. buildQuestion draws a scenario, its units and a value on a tick, then writes
 * the sentence, the answer, the figures and the candidate wrong answers. It keeps the blank line,
 * tick step, range and value in members, which makeWrongAnswer and answerFor read, so a question
 * must have been built before either is called. When a draw cannot be used, the code requests a
 * restart and returns at once. The complexity setting picks the form of the answer and also the
 * wording in setDirections.
 */
#include "generators/equations-inequalities/MInequalitiesWordProblemsGenerator.h"

#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "generators/equations-inequalities/MInequalityAnswerHelpers.h"
#include "generators/number-lines/NumberLineFigures.h"
#include "kit/values/DrawLimit.h"
#include "kit/values/QuestionValues.h"
#include "math/objects/MBinaryRelation.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <algorithm>
#include <memory>

ZV_IMPLEMENT_SERIAL(MInequalitiesWordProblemsGenerator, "CObject", 1)

namespace {

// The sentence's closing words and the numbers that go with them: the number line runs from 0
// to axisMaximum and the value lies in low..high.
struct IneqWordUnits
{
    // Null when the row has no such variant. The text carries no leading space, because the
    // sentence format adds one after the number.
    const char* closing;
    int axisMaximum;
    int low;
    int high;
};

// One real-world limit. A row with a customary variant asks the units preference which to use;
// a row with a second opening tells of a boy (his) where the first tells of a girl (her).
struct IneqWordScenario
{
    // Ends in a space or in a sign such as $, because the number follows it directly.
    const char* opening;
    const char* secondOpening;
    IneqWordUnits metric;
    // Left as {} where the row has one set of units only; buildQuestion recognises that by the
    // null closing and uses metric, whatever units that slot holds.
    IneqWordUnits customary;
    // The relation x has to the limit in the case the sentence describes. It is not always what is
    // permitted: the row about ticketed drivers uses > because it describes those who exceed the
    // limit.
    int relation;
};

constexpr int kGe = MInequality::GreaterOrEqual;
constexpr int kLe = MInequality::LessOrEqual;
constexpr int kGt = MInequality::Greater;
constexpr int kLt = MInequality::Less;

// The row index is drawn from 0 to kScenarioCount - 1, so the constant and the number of rows must
// stay equal: a missing row would be filled with null texts. A new row also needs a multiple of
// its line's coarse tick step within low..high, or each draw of it ends in a restart.
constexpr IneqWordScenario kIneqWordScenarios[MInequalitiesWordProblemsGenerator::kScenarioCount] = {
    { "To get a driver's license in a certain country, you must be at least ", nullptr,
        { "years old.", 20, 16, 18 }, {}, kGe },
    { "To ride a roller coaster, you must be at least ", nullptr, { "centimeters tall.", 150, 110, 140 },
        { "inches tall.", 60, 45, 55 }, kGe },
    { "To pass a swim test, you must swim at least ", nullptr, { "meters.", 100, 25, 100 },
        { "yards.", 100, 25, 100 }, kGe },
    { "To make the cross-country team, you must run at least ", nullptr,
        { "kilometers without stopping.", 10, 2, 6 }, { "miles without stopping.", 10, 2, 6 }, kGe },
    { "A building permit states that an office tower may be no taller than ", nullptr, { "meters.", 80, 40, 60 },
        { "feet.", 200, 120, 180 }, kLe },
    { "Drivers are required to maintain a speed at or below the speed limit of ", nullptr,
        { "kilometers per hour.", 100, 30, 80 }, { "miles per hour.", 80, 20, 60 }, kLe },
    { "Drivers will be ticketed if they exceed the speed limit of ", nullptr, { "kilometers per hour.", 100, 30, 80 },
        { "miles per hour.", 80, 20, 60 }, kGt },
    { "If it is at least ", nullptr,
        { "degrees Fahrenheit outside, the class can go outdoors for recess.", 60, 10, 30 }, {}, kGe },
    { "If it is below ", nullptr,
        { "degrees Fahrenheit outside, the class must stay indoors for recess.", 60, 10, 30 }, {}, kLt },
    { "Factory workers are allowed to work up to ", nullptr, { "hours per day.", 14, 9, 12 }, {}, kLe },
    { "An airline allows bags weighing ", nullptr, { "kilograms or less.", 40, 20, 30 },
        { "pounds or less.", 80, 30, 60 }, kLe },
    { "School will be closed if it snows ", nullptr, { "centimeters or more.", 20, 8, 18 },
        { "inches or more.", 10, 3, 8 }, kGe },
    { "School will be open if it snows less than ", nullptr, { "centimeters.", 20, 8, 18 }, { "inches.", 10, 3, 8 },
        kLt },
    { "A plant requires at least ", nullptr, { "hours of direct sun per day.", 10, 3, 7 }, {}, kGe },
    { "The summer reading program requires that you read at least ", nullptr, { "minutes per day.", 100, 20, 60 }, {},
        kGe },
    { "Your piano teacher recommends that you practice at least ", nullptr, { "minutes per day.", 100, 20, 60 }, {},
        kGe },
    { "A doctor recommends that a girl limits her screen time to a maximum of ",
        "A doctor recommends that a boy limits his screen time to a maximum of ", { "minutes per day.", 80, 20, 50 },
        {}, kLe },
    { "A hot air balloon will launch if the wind speed is below ", nullptr, { "kilometers per hour.", 20, 9, 13 },
        { "miles per hour.", 10, 6, 8 }, kLt },
    { "All books at a book sale cost $", nullptr, { "or less.", 10, 3, 8 }, {}, kLe },
    { "Each student must complete at least ", nullptr,
        { "hours of community service in order to graduate.", 100, 30, 80 }, {}, kGe },
    { "A doctor recommends her patient drinks at least ", "A doctor recommends his patient drinks at least ",
        { "cups of water per day.", 20, 11, 15 }, {}, kGe },
    { "A doctor recommends her patient gets at least ", "A doctor recommends his patient gets at least ",
        { "hours of sleep per night.", 20, 8, 10 }, {}, kGe },
    { "A job posting specifies that at least ", nullptr, { "years of experience is required.", 10, 2, 5 }, {}, kGe },
    { "A drawbridge must open for any boat that is at least ", nullptr, { "meters tall.", 10, 4, 8 },
        { "feet tall.", 40, 16, 24 }, kGe },
    { "Boats that are no taller than ", nullptr, { "meters can pass under a bridge.", 10, 4, 8 },
        { "feet can pass under a bridge.", 40, 16, 24 }, kLe },
};

// Line lengths in inches, as handed to setRange. The length has a say in the ticks, and so in
// which values can be drawn.
constexpr double kIneqWordSmallLine = 2.25;
constexpr double kIneqWordLargeLine = 6.5;
// How far below the number line the written inequality stands in the answer figure.
constexpr int kIneqWordInequalityDrop = 400;

// A multiple of step in low..high; false when the kit's cap of draws found none.
bool ineqWordDrawMultiple(int low, int high, int step, int& out)
{
    // Draws and rejects, so each multiple in the range is equally likely if randomInt is even. A
    // range may hold none: with step 5, 16..18 lies between 15 and 20, and the cap is what ends
    // the loop. The step must not be 0.
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        out = randomInt(low, high);
        if (out % step == 0)
            return true;
    }
    return false;
}

} // namespace

MInequalitiesWordProblemsGenerator::MInequalitiesWordProblemsGenerator()
    : MTopicGenerator(kInequalitiesWordProblemsTable, kKindCode, WrongAnswersFromBuilder)
{
}

MMathList MInequalitiesWordProblemsGenerator::answerFor(const MInequality& inequality) const
{
    // Indexed by complexity. The order differs from that of the InequalityForm enumerators, so a
    // cast of the setting would give the wrong form.
    static constexpr InequalityForm kForms[] = { InequalityForm::NumberLine, InequalityForm::Inequality,
        InequalityForm::NumberLineAndInequality };
    // The clamp keeps a setting outside 0..2 from reading past the array. The line is the one kept
    // by buildQuestion, which makes a wrong choice match the question's own axis.
    return inequalityInForm(inequality, kForms[std::clamp(fields.complexity, 0, 2)], numberLine, fields.numberLineSize);
}

void MInequalitiesWordProblemsGenerator::buildQuestion(bool answerOnly)
{
    const InequalitiesWordProblemsFields& f = fields;
    const int s = randomInt(0, kScenarioCount - 1);
    const IneqWordScenario& row = kIneqWordScenarios[s];
    // The preference is asked only when the row has a customary variant; otherwise the metric slot
    // is used without a call.
    const IneqWordUnits& units = row.customary.closing && chooseUnitSystem() != 1 ? row.customary : row.metric;
    // The chance is drawn only for rows with two openings, and each of the two then comes up half
    // the time.
    const char* opening = row.secondOpening && !randomChance(50) ? row.secondOpening : row.opening;

    // A written inequality is judged on the long line's finer ticks, whatever the size says.
    const bool large = f.numberLineSize == 1 || f.complexity == 1;
    // Starting from a fresh graph drops the range and any intervals of the question built before.
    numberLine = MLineGraph();
    numberLine.setRange(0, units.axisMaximum, large ? kIneqWordLargeLine : kIneqWordSmallLine);
    // Read after setRange, since it depends on the range and length. The lower bound of 1 keeps
    // the remainder test and the divisions in makeWrongAnswer from dividing by 0.
    tickStep = std::max(1, numberLine.coarseTickStep());
    valueMin = units.low;
    valueMax = units.high;
    if (!ineqWordDrawMultiple(units.low, units.high, tickStep, value)) {
        requestRestart();
        return;
    }
    // Holds the value, the scenario and the form asked for, but neither the units nor the his or
    // her wording. A swim test of 50 meters and one of 50 yards therefore count as the same
    // question.
    m_signatureInts = { static_cast<qint32>(MExpression::hash(MExpression(value))), s, 0, 0, 0, f.complexity + 1 };
    // Few scenario and value pairs fill a set: most draws of a long set repeat one.
    if (repeatsHeldQuestion()) {
        requestRestart();
        return;
    }

    CString valueText;
    MExpression(value).toInputText(valueText);
    CString sentence;
    // Only one space is added, after the number: the book sale row with value 5 gives "All books
    // at a book sale cost $5 or less."
    sentence.Format("%s%s %s", opening, valueText.data(), units.closing);
    const MDocument& document = theGlobalObject.document();
    // The page width is needed only when a large number line is really shown. A written inequality
    // keeps to the column even if the stored size says large.
    m_questionContent.setText(sentence,
        f.numberLineSize == 1 && f.complexity != 1 ? document.pageDrawingWidth() : document.columnDrawingWidth(), nullptr);

    const MInequality inequality = inequalityOfX(row.relation, MExpression(value));
    if (f.complexity == 1) {
        m_answerContent = MMathList(MMathObject(inequality));
        addRelationCandidates(*this, inequality);
    } else {
        // Held by a smart pointer, because makeInequalityFigure hands over ownership, and null
        // means the line could not be drawn.
        std::unique_ptr<MShape> full(makeInequalityFigure(inequality, numberLine, f.numberLineSize));
        if (!full) {
            requestRestart();
            return;
        }
        // The student's line is blank; the key draws the ray (and the inequality) over it in red.
        auto work = std::make_unique<MShape>(*full);
        // Work and answer are split out of one copy of the figure, so the key's overlay falls on
        // the student's line. The copy has to be taken before full is released into the answer
        // content below.
        auto answer = std::make_unique<MShape>();
        moveDotsInto(*work, *answer);
        m_answerContent = MMathList(MMathObject(full.release()));
        if (f.complexity == 2) {
            auto label = std::make_unique<MShape>();
            label->addElement(new MLabel(MMathList(MMathObject(inequality)), MPoint(0, 0),
                MLabel::AnchorCentreX | MLabel::AnchorCentreY, CString()));
            // The label is created around the origin, so it is first lined up with the left edge
            // of the work figure and then moved down.
            work->alignLeftEdge(*label);
            label->translate(0, -kIneqWordInequalityDrop);
            answer->addElement(label.release());
            // Puts the inequality on a second line, the same layout inequalityInForm gives the
            // candidates and wrong choices, so the right answer does not stand out by its shape.
            m_answerContent.appendLine(MMathList(MMathObject(inequality)));
            addRelationNumberLineAndInequalityCandidates(*this, inequality, numberLine, f.numberLineSize);
        } else {
            addRelationNumberLineCandidates(*this, inequality, numberLine, f.numberLineSize);
        }
        // Comes after the label has been added, so that the written inequality is coloured along
        // with the ray.
        colorAnswerOverlayRed(*answer);
        m_current->setWorkShape(work.release());
        m_current->setAnswerShape(answer.release());
    }

    // The larger gap is used only when answerType() is 0 and the inequality is to be written; with
    // a number line, or another answer type, 250 is used.
    if (!answerOnly)
        setSpaceAfter(answerType() != 0 || f.complexity != 1 ? 250 : 500);
}

MMathList MInequalitiesWordProblemsGenerator::makeWrongAnswer()
{
    // Every relation at the question's own value is the answer or a candidate already, so a
    // wrong choice needs another value; a range holding a single tick has none.
    const int firstTick = (valueMin + tickStep - 1) / tickStep;
    // The first tick rounds up and the last rounds down, so both lie inside the range. With
    // 25..100 and step 20 they are 2 and 5, standing for 40, 60, 80 and 100.
    const int lastTick = valueMax / tickStep;
    int w = value;
    if (lastTick > firstTick) {
        // Redraws while the value is still the question's own; the cap ends the search if luck
        // never changes it.
        for (int draw = 0; draw < kMaxKitDraws && w == value; ++draw) {
            if (!ineqWordDrawMultiple(valueMin, valueMax, tickStep, w))
                break;
        }
    }
    // Reached when the range has one tick or when the draws kept returning the same value. The
    // empty list goes back together with the restart request.
    if (w == value) {
        requestRestart();
        return {};
    }
    // The starting value is the outcome when all three chances below fail; the chances are those
    // of randomInequalityRelation(false). The true relation may come up, which does no harm
    // because the value differs.
    int relation = MInequality::LessOrEqual;
    if (randomChance(25))
        relation = MInequality::Greater;
    else if (randomChance(33))
        relation = MInequality::Less;
    else if (randomChance(50))
        relation = MInequality::GreaterOrEqual;
    return answerFor(inequalityOfX(relation, MExpression(w)));
}

void MInequalitiesWordProblemsGenerator::setDirections()
{
    // The texts for both tasks are the defaults, so complexity 2 needs no branch; the branches
    // replace them for a single task.
    const char* kind = ", Graphing and Writing Inequalities";
    const char* directions
        = "For each problem, complete the number line and write an inequality to represent the described scenario.";
    if (fields.complexity == 0) {
        kind = ", Graphing";
        directions = "For each problem, complete the number line to represent the described scenario.";
    } else if (fields.complexity == 1) {
        kind = ", Writing Inequalities";
        directions = "For each problem, write an inequality to represent the described scenario.";
    }
    setDescription(CString("Inequalities Word Problems") + kind);
    setGeneratedDirections(CString(directions));
}
