#include "generators/fraction-division/MFractionDivisionWhatFractionOfAGroupGenerator.h"

#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "kit/diagrams/DiagramPairs.h"
#include "kit/diagrams/MGroupedTapeDiagram.h"
#include "kit/values/ValueForm.h"
#include "kit/words/FractionDivisionChoosers.h"
#include "kit/words/WordProblemTexts.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

ZV_IMPLEMENT_SERIAL(MFractionDivisionWhatFractionOfAGroupGenerator, "CObject", 1)

namespace {

// Answers and equations are laid out at this width, whatever the page.
constexpr int kWhatFractionListWidth = 8640;
// The factored simplification: one reduced fraction.
constexpr int kWhatFractionSimplification = 601;
constexpr int kWhatFractionRed = 255;
// alignCorner's code for the top-left corner of the bounds.
constexpr int kWhatFractionTopLeft = 4;

enum WhatFractionRepresent : int
{
    WhatFractionNoDiagram = 0,
    WhatFractionTape = 1,
    WhatFractionDoubleLine = 2
};

// The whole numbers a positive value is written with: a whole number itself; a fraction's
// numerator and denominator, as an improper fraction and as a mixed number with its whole part.
std::vector<qint64> whatFractionWrittenNumbers(const MExpression& value)
{
    double v = 0;
    if (!value.evaluate(v, 'x', 0))
        return {};
    v = std::abs(v);
    for (qint64 d = 1; d <= 1000; ++d) {
        const double n = v * static_cast<double>(d);
        if (std::abs(n - std::round(n)) > 1e-7)
            continue;
        const qint64 numerator = std::llround(n);
        if (d == 1)
            return { numerator };
        std::vector<qint64> numbers { numerator, d };
        if (numerator > d)
            numbers.insert(numbers.end(), { numerator / d, numerator % d });
        return numbers;
    }
    return {};
}

// The kit's wording code for each wording setting: "What fraction of", "What times", a word
// problem, the bare quotient.
int whatFractionWordingCode(int wording)
{
    static constexpr int kCodes[4] = { WordingHowMany, WordingWhatTimes, WordingWordProblem, WordingBareDivision };
    return kCodes[std::clamp(wording, 0, 3)];
}

// The equations below the diagram in red, where only the answers show them.
void addWhatFractionEquations(const WhatFractionOfAGroupFields& f, const CString& multiplication,
    const CString& division, MShape& work, MShape& answer)
{
    MMathList equations;
    if (f.multiplicationEquation)
        equations.setText(multiplication, kWhatFractionListWidth, nullptr);
    if (f.divisionEquation) {
        MMathList second;
        second.setText(division, kWhatFractionListWidth, nullptr);
        if (equations.isEmpty())
            equations = std::move(second);
        else
            equations.appendLine(second);
    }
    // Below the lower edge of both figures, a tenth of the taller one apart: the answer
    // figure may hang below the work figure (the bracket under a tape), so their heights
    // alone do not say where the drawing ends.
    int lowest = 0;
    int tallest = 0;
    for (const MShape* figure : { &work, &answer }) {
        const MIntSize size = figure->size();
        if (size.cy <= 0)
            continue;
        lowest = std::min(lowest, figure->boundingRect(MIntPoint(0, 0)).bottom);
        tallest = std::max(tallest, size.cy);
    }
    auto shape = std::make_unique<MShape>();
    shape->addLabelCopy(MLabel(equations, MPoint(0, 0), MLabel::AnchorCentreX | MLabel::AnchorCentreY, CString()));
    shape->alignCorner(kWhatFractionTopLeft);
    MShape::setColorRecursive(shape.get(), kWhatFractionRed, nullptr, 1);
    shape->translate(0, lowest - 0.1 * tallest);
    answer.addElement(shape.release());
}

} // namespace

MFractionDivisionWhatFractionOfAGroupGenerator::MFractionDivisionWhatFractionOfAGroupGenerator()
    : MTopicGenerator(kWhatFractionOfAGroupTable, kKindCode, WrongAnswersFromBuilder)
{
}

bool MFractionDivisionWhatFractionOfAGroupGenerator::drawProblem(MExpression& whole, MExpression& fraction,
    MExpression& part, MExpression& partInUnits, MExpression& wholeInUnits, MExpression& unit,
    MMathList& unitList) const
{
    // The whole is a whole number 2..9, a fraction below 1 (when the part is a fraction too,
    // since a part of a proper fraction is never whole) or one from 1 to 10; the count of
    // units in the whole keeps the diagram between 3 and 20 boxes.
    const int wholeKind = fields.amountInOneGroup == 0 ? 0 : fields.totalAmount != 0 ? 3 : 4;
    MExpression spare;
    return chooseFractionDivisionProblem(1, wholeKind, true, fields.totalAmount != 0, WhatFractionOfAGroup,
        fields.allowCommonDenominators ? 1 : 0, whole, fraction, part, partInUnits, wholeInUnits, unit, spare,
        unitList);
}

MMathList MFractionDivisionWhatFractionOfAGroupGenerator::makeAnswerList(const MExpression& fraction, bool improper) const
{
    MMathList list;
    list.setText(wordProblemNumberText(fraction, improper || fields.fractionStyle == 1), kWhatFractionListWidth, nullptr);
    if (!groupWord.IsEmpty() && groupWord != "group") {
        list.append(MMathObject(CString(" ")));
        list.append(MMathObject(whatFractionAnswerWords(groupWord)));
    }
    return list;
}

void MFractionDivisionWhatFractionOfAGroupGenerator::buildQuestion(bool answerOnly)
{
    const WhatFractionOfAGroupFields& f = fields;
    MExpression whole, fraction, part, partInUnits, wholeInUnits, unit;
    MMathList unitList;
    if (!drawProblem(whole, fraction, part, partInUnits, wholeInUnits, unit, unitList)) {
        requestRestart();
        return;
    }
    m_signatureInts = { qint32(MExpression::hash(whole)), qint32(MExpression::hash(fraction)), 0, 0, 0, 0 };
    if (repeatsHeldQuestion()) {
        requestRestart();
        return;
    }

    CString unitSingular, unitPlural, groupPlural, groupSingular, substance, multiplication, division, question;
    if (!fractionDivisionQuestionText(whatFractionWordingCode(f.wording), WhatFractionOfAGroup, f.fractionStyle == 1,
            whole, fraction, part, unitSingular, unitPlural, groupPlural, groupSingular, substance, multiplication,
            division, question)) {
        requestRestart();
        return;
    }
    groupWord = groupSingular;
    storyWhole = whole;
    storyPart = part;
    storyFraction = fraction;
    storyWrongsMade = 0;
    m_questionContent.setText(question, theGlobalObject.document().pageDrawingWidth(), nullptr);
    m_answerContent = makeAnswerList(fraction);

    std::unique_ptr<MShape> work;
    std::unique_ptr<MShape> answer;
    if (f.represent == WhatFractionTape) {
        makeFractionTapeDiagrams(false, f.fractionStyle == 0, true, 1, f.provide, unitList, partInUnits, wholeInUnits,
            unitSingular, unitPlural, shortTapeGroupNoun(groupWord), substance, work, answer);
    } else if (f.represent == WhatFractionDoubleLine) {
        int boxes = 0;
        int shaded = 0;
        wholeInUnits.asInteger(boxes);
        partInUnits.asInteger(shaded);
        CString label = groupPlural;
        if (f.wording == 0) {
            CString wholeText;
            whole.toInputText(wholeText);
            label += CString(" of ") + wholeText;
        }
        // Each step of the lower line is 1/boxes of a group, kept as F ÷ shaded.
        MExpression step;
        MExpression::makeQuotient(fraction, step, MExpression(shaded));
        MShape* q = nullptr;
        MShape* a = nullptr;
        makeFractionDoubleNumberLineDiagrams(
            f.provide, boxes, shaded, unit, step, unitPlural, label, false, false, true, true, true, 1, q, a);
        work.reset(q);
        answer.reset(a);
    }

    const bool equations = f.multiplicationEquation || f.divisionEquation;
    if (equations) {
        if (!work)
            work = std::make_unique<MShape>();
        if (!answer)
            answer = std::make_unique<MShape>();
        addWhatFractionEquations(f, multiplication, division, *work, *answer);
    }

    const bool diagram = f.represent != WhatFractionNoDiagram && work;
    if (diagram && f.provide == ProvideFullRepresentation) {
        // The whole diagram belongs to the question: below its text, after an empty line.
        const int lines = m_questionContent.lineCount();
        if (MMathList* blank = m_questionContent.line(lines))
            blank->append(MMathObject(CString()));
        if (MMathList* figureLine = m_questionContent.line(lines + 1))
            figureLine->appendShape(work.release());
        m_questionContent.clearLayoutCache(1);
        if (equations)
            work = std::make_unique<MShape>();
        else
            answer.reset();
    }
    if (work && answer) {
        m_current->setWorkShape(work.release());
        m_current->setAnswerShape(answer.release());
        m_current->setAlwaysShowWorkShape(1);
        m_current->setStillShowAnswerWithWorkShape(1);
    }

    if (!answerOnly)
        setSpaceAfter(standardSpaceAfter(answerType() != 0, nullptr, m_answerContent));
}

MMathList MFractionDivisionWhatFractionOfAGroupGenerator::makeWrongAnswer()
{
    std::vector<qint64> told = whatFractionWrittenNumbers(storyWhole);
    for (qint64 n : whatFractionWrittenNumbers(storyPart))
        told.push_back(n);
    const auto writtenWithTold = [&told](const MExpression& value) {
        std::vector<qint64> written = whatFractionWrittenNumbers(value);
        std::sort(written.begin(), written.end());
        written.erase(std::unique(written.begin(), written.end()), written.end());
        return std::count_if(written.begin(), written.end(),
                   [&told](qint64 n) { return std::find(told.begin(), told.end(), n) != told.end(); })
            >= 2;
    };
    // The story's own numbers divided the wrong way round (the whole over the part), and
    // what is left of the whole over the whole: the mistakes a student makes with these
    // numbers, so that the key is not the one choice made of them. A value not in the key's
    // form (a whole number beside a fraction), past five wholes, or one the choices hold
    // already leaves the choice to another story's answer.
    // Where the key is itself written with the story's numbers (1/2 for 1 1/2 miles of 3),
    // also the part's whole units over the whole (1/3), so that it is not the one such choice.
    const bool keyOfTold = writtenWithTold(storyFraction);
    while (storyWrongsMade < (keyOfTold ? 3 : 2)) {
        const int made = storyWrongsMade++;
        MExpression wrong;
        if (made == 0) {
            MExpression::makeQuotient(storyWhole, wrong, storyPart);
        } else if (made == 2) {
            double part = 0;
            if (!storyPart.evaluate(part, 'x', 0) || part < 1 || std::floor(part) == part)
                continue;
            MExpression::makeQuotient(MExpression(static_cast<int>(std::floor(part))), wrong, storyWhole);
        } else {
            MExpression left;
            storyWhole.difference(left, storyPart);
            MExpression::makeQuotient(left, wrong, storyWhole);
        }
        wrong.transform(kWhatFractionSimplification, nullptr);
        double value = 0;
        if (!wrong.evaluate(value, 'x', 0) || value <= 0 || value > 5 || valueForm(wrong) != valueForm(storyFraction))
            continue;
        // The numbers divided the wrong way round are shown as the student writes them, the
        // story's two numbers over each other.
        return makeAnswerList(wrong, made == 0);
    }
    MExpression whole, fraction, part, partInUnits, wholeInUnits, unit;
    MMathList unitList;
    if (!drawProblem(whole, fraction, part, partInUnits, wholeInUnits, unit, unitList)) {
        requestRestart();
        return {};
    }
    // Now and then a unit fraction, the answer of a student who counts only one part.
    if (randomChance(5))
        MExpression::makeQuotient(MExpression(1), fraction, MExpression(randomInt(2, 9)));
    // Another story's answer written with two of this story's own numbers (1/4 beside a story
    // of 1 1/4 cups) is no mistake with them, and a student matching numbers is drawn to it
    // alone: the nearest fraction of its form written without them stands in its place, found
    // without a draw, so that the questions after it are drawn as before.
    double drawn = 0;
    if (!writtenWithTold(fraction) || !fraction.evaluate(drawn, 'x', 0))
        return makeAnswerList(fraction);
    const ValueForm form = valueForm(fraction);
    MExpression nearest;
    double nearestDistance = -1;
    for (int d = 2; d <= 12; ++d) {
        for (int n = 1; n <= 5 * d; ++n) {
            if (std::gcd(n, d) != 1)
                continue;
            const double distance = std::abs(static_cast<double>(n) / d - drawn);
            if (nearestDistance >= 0 && distance >= nearestDistance)
                continue;
            MExpression candidate;
            MExpression::makeQuotient(MExpression(n), candidate, MExpression(d));
            candidate.transform(kWhatFractionSimplification, nullptr);
            if (valueForm(candidate) != form || writtenWithTold(candidate)
                || !MExpression::isNotEqual(candidate, storyFraction))
                continue;
            nearest = candidate;
            nearestDistance = distance;
        }
    }
    return makeAnswerList(nearestDistance >= 0 ? nearest : fraction);
}

void MFractionDivisionWhatFractionOfAGroupGenerator::setDirections()
{
    const WhatFractionOfAGroupFields& f = fields;
    const char* equation = f.multiplicationEquation && f.divisionEquation
        ? "write a multiplication equation and a division equation"
        : f.multiplicationEquation ? "write a multiplication equation"
        : f.divisionEquation       ? "write a division equation"
                                   : "";
    const bool tape = f.represent == WhatFractionTape;
    const char* diagram = "";
    const char* note = "";
    if (f.represent != WhatFractionNoDiagram) {
        switch (f.provide) {
        case ProvideNothing: diagram = tape ? "sketch a tape diagram" : "sketch a double number line"; break;
        case ProvideWorkArea: diagram = tape ? "complete the tape diagram" : "complete the double number line"; break;
        default: note = tape ? "A tape diagram is provided." : "A double number line is provided."; break;
        }
    }
    CString text;
    if (!*equation && !*diagram) {
        text = "Solve each problem.";
    } else {
        text = "For each problem, ";
        if (*equation && *diagram)
            text += CString(equation) + ", " + diagram;
        else
            text += *equation ? equation : diagram;
        text += ", and then solve.";
    }
    if (*note)
        text += CString("  ") + note;
    setGeneratedDirections(text);
    setDescription("Dividing Fractions - What Fraction of a Whole?");
}
