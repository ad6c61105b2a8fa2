#pragma once

#include "generators/number-lines/MOrderingOptions.h"
#include "generators/number-lines/OrderingSteps.h"
#include "generators/frame/MTopicGenerator.h"
#include <algorithm>

// The generator both ordering topics share: settings, stored record, build, answer list,
// wrong orders and directions. A topic gives its dialog, kind code, description and
// whether some numbers are written inside absolute-value bars.
template <class Options> class MOrderingGenerator : public MTopicGenerator<Options>
{
public:
    // How many numbers a question lists: 4 to 10.
    int numberCount() const { return orderingNumberCount(this->fields); }

    void buildQuestion(bool answerOnly) override
    {
        OrderingDraw draw;
        if (!drawOrderingNumbers(this->fields, m_withBars, draw)) {
            this->requestRestart();
            return;
        }
        this->m_questionContent = orderingQuestion(draw);
        this->m_answerContent = orderingAnswer(draw.sorted, draw.count, this->fields.complexity);
        std::copy_n(draw.sorted.begin(), draw.count, sortedNumbers.begin());
        this->m_signatureInts = orderingSignature(draw, this->fields.complexity);
        if (!answerOnly)
            this->setStandardSpaceAfter();
    }

    void setDirections() override
    {
        this->setDescription(CString(m_description));
        this->setGeneratedDirections(orderingDirections(this->fields));
    }

    MMathList makeWrongAnswer() override { return swappedOrder(this->fields, sortedNumbers); }

    Options* dialog() { return this->options(); }

    // The numbers of the last question built, ascending by value (the first numberCount
    // entries); what the wrong orders are made from. Rebuilt by every build, never stored.
    OrderingSlots sortedNumbers;

protected:
    MOrderingGenerator(
        qint32 kindCode, MRestartGenerator::WrongAnswerMode choiceSource, const char* description, bool withBars)
        : MTopicGenerator<Options>(kOrderingTable, kindCode, choiceSource)
        , m_description(description)
        , m_withBars(withBars)
    {
        sortedNumbers.fill(MExpression(0));
    }

private:
    const char* m_description;
    bool m_withBars;
};
