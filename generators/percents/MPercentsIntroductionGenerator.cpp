/*
 * Builds questions that pair a whole percent with a hundred-square grid or a tape of boxes, and
 * draws their wrong choices. buildQuestion picks the percent, drops a repeat, then puts percent
 * and figure on the question or answer side as the complexity asks. It clears offeredWrongPercents
 * and leaves the percent in currentPercent; makeWrongAnswer reads both and adds each choice it
 * makes, so it needs a finished build first. Both methods share chooseLayout for tape layouts and
 * makeFigures for the drawing.
 */
#include "generators/percents/MPercentsIntroductionGenerator.h"

#include "core/model/CString.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MShape.h"
#include "generators/percents/PercentTopicSteps.h"
#include "graphs/MMathList.h"
#include "kit/diagrams/DiagramPairs.h"
#include "kit/diagrams/MPercentGrid.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <QtCore/QCoreApplication>
#include <algorithm>

ZV_IMPLEMENT_SERIAL(MPercentsIntroductionGenerator, "CObject", 1)

namespace {

// Caps the draw of a wrong percent; every percent from 1 to 99 has valid neighbours within
// a few steps, so the cap is met only when the choices asked for outnumber the percents.
constexpr int kIntroductionMaxDraws = 200;

MMathList introductionPercentList(int percent)
{
    MMathList list { MMathObject(MExpression(percent)) };
    list.append(MMathObject("%"));
    return list;
}

MMathList introductionFigureList(std::unique_ptr<MShape> figure)
{
    MMathList list;
    // The list is handed a raw pointer, so the unique_ptr gives up ownership here; with no figure
    // the list stays empty.
    if (figure)
        list.appendShape(figure.release());
    return list;
}

} // namespace

MPercentsIntroductionGenerator::MPercentsIntroductionGenerator()
    : MTopicGenerator(kPercentsIntroductionTable, kKindCode, WrongAnswersFromBuilder)
{
}

void MPercentsIntroductionGenerator::chooseLayout(int& boxes, int& shaded)
{
    // Each later chance applies to what the earlier ones left. Read as percentages, they give 2
    // boxes 20%, 4 boxes 25% of the remaining 80%, which is 20%, and 5 and 10 boxes 30% each.
    if (randomChance(20)) {
        boxes = 2;
        shaded = 1;
    } else if (randomChance(25)) {
        boxes = 4;
        // The flags stand for 0, 1, 2 and 3 shaded boxes. Two is off because 2 of 4 is the same
        // 50% as 1 of 2.
        shaded = randomEnabledOption4(false, true, false, true);
    } else if (randomChance(50)) {
        boxes = 5;
        shaded = randomEnabledOption5(false, true, true, true, true);
    } else {
        boxes = 10;
        // Leaves 1, 3, 7 and 9 of 10. The even counts reduce to fifths and 5 reduces to a half, so
        // allowing them would give a percent a second layout.
        shaded = randomEnabledOption10(false, true, false, true, false, false, false, true, false, true);
    }
}

void MPercentsIntroductionGenerator::makeFigures(int provide, int percent, int boxes, int shaded, bool largeSquares,
    std::unique_ptr<MShape>& figure, std::unique_ptr<MShape>& overlay) const
{
    // The grid is drawn from percent alone and the tape from boxes and shaded alone, so a caller
    // must pass values that agree, such as 75 with 3 of 4.
    if (fields.representation == 0) {
        if (provide == ProvideFullRepresentation) {
            // The full picture has no overlay, so only the shaded grid is built.
            figure.reset(MPercentGrid(percent).build(3, largeSquares, false, false));
            overlay.reset();
            return;
        }
        makePercentGridDiagrams(provide, percent, largeSquares, false, figure, overlay);
        return;
    }
    const MMathList noLabels { MMathObject(CString()) };
    // Both start null, so a figure that isn't made leaves its owner empty when the pointers are
    // taken over below.
    MShape* question = nullptr;
    MShape* answer = nullptr;
    makeRatioTapeDiagrams(true, true, false, false, 0, provide, noLabels, noLabels, MExpression(shaded),
        MExpression(boxes), CString(), CString(), question, answer);
    figure.reset(question);
    overlay.reset(answer);
}

void MPercentsIntroductionGenerator::buildQuestion(bool answerOnly)
{
    const PercentsIntroductionFields& f = fields;
    int boxes = 100;
    int shaded = 0;
    if (f.percentKind == 1)
        shaded = randomInt(1, 99);
    else
        chooseLayout(boxes, shaded);
    // Dividing first loses nothing, since 2, 4, 5, 10 and 100 all divide 100: 3 of 4 boxes gives
    // 25 * 3 = 75.
    const int percent = 100 / boxes * shaded;
    offeredWrongPercents.clear();
    // The box count needs no place here, because the percent fixes the tape layout: 75 can come
    // only from 3 of 4.
    m_signatureInts = { percent, percent, 100, f.complexity, f.representation, 0 };
    // A set holds few different percents: a repeat is dropped before its figures are drawn.
    if (repeatsHeldQuestion()) {
        requestRestart();
        return;
    }

    std::unique_ptr<MShape> figure;
    std::unique_ptr<MShape> overlay;
    if (f.complexity == 0) {
        m_questionContent = introductionPercentList(percent);
        makeFigures(ProvideWorkArea, percent, boxes, shaded, true, figure, overlay);
        m_current->setWorkShape(figure.release());
        m_current->setAnswerShape(overlay.release());
        // Both pointers are empty after the releases above, so this second build fills them afresh
        // with an already shaded figure for the answer.
        makeFigures(ProvideFullRepresentation, percent, boxes, shaded, false, figure, overlay);
        m_answerContent = introductionFigureList(std::move(figure));
    } else {
        makeFigures(ProvideFullRepresentation, percent, boxes, shaded, true, figure, overlay);
        m_questionContent = introductionFigureList(std::move(figure));
        m_answerContent = introductionPercentList(percent);
    }
    currentPercent = percent;
    if (!answerOnly)
        setStandardSpaceAfter();
}

MMathList MPercentsIntroductionGenerator::makeWrongAnswer()
{
    const PercentsIntroductionFields& f = fields;
    // With offsets of 1 to 5 either way, wrong percents lie 5 to 25 away for multiples of 5%, and
    // 1 to 5 away for any integer.
    const int step = f.percentKind == 0 ? 5 : 1;
    // A tape shows the percent of its own layout, whatever percent was drawn.
    const bool tape = f.complexity != 1 && f.representation != 0;
    int boxes = 100;
    int shaded = 0;
    int shown = 0;
    // A choice that shows the answer's percent or one offered already would be refused after
    // its figure is built; it is drawn again before that.
    for (int draw = 0;; ++draw) {
        if (draw == kIntroductionMaxDraws) {
            requestRestart();
            return MMathList(MMathObject(""));
        }
        // From 90 in steps of 5, an offset of 3 gives 105, which is drawn again; such a miss also
        // counts towards the cap.
        const int wrong = currentPercent + step * drawPercentOffset();
        if (wrong < 1 || wrong > 99)
            continue;
        boxes = 100;
        shaded = wrong;
        // The layout replaces the percent just drawn, so a tape's wrong choice may lie further
        // from the answer than the offsets reach. This is why the comparison below uses shown and
        // not wrong.
        if (tape)
            chooseLayout(boxes, shaded);
        shown = 100 / boxes * shaded;
        if (shown != currentPercent
            && std::find(offeredWrongPercents.begin(), offeredWrongPercents.end(), shown)
                == offeredWrongPercents.end())
            break;
    }
    offeredWrongPercents.push_back(shown);
    if (f.complexity == 1)
        return introductionPercentList(shown);

    std::unique_ptr<MShape> figure;
    std::unique_ptr<MShape> overlay;
    makeFigures(ProvideFullRepresentation, shown, boxes, shaded, false, figure, overlay);
    return introductionFigureList(std::move(figure));
}

QString MPercentsIntroductionGenerator::widerChoiceSetting() const
{
    // Multiples of 5% come from a few simple layouts only.
    return QCoreApplication::translate("MPercentsIntroductionGenerator", "choose \"Any integer\" under \"Percents\"");
}

void MPercentsIntroductionGenerator::setDirections()
{
    setGeneratedDirections(fields.complexity == 0 ? "Shade each figure to represent the given percent."
                                                  : "What percent of each figure is shaded?");
    setDescription("Introduction to Percents");
}
