#pragma once

#include "generators/decimals/DecimalColumnSteps.h"
#include "generators/decimals/MDecimalColumnOptions.h"
#include "generators/frame/MTopicGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"

// The generator both column topics share: a topic draws its two numbers and works out the
// result (composeQuestion); this base adds the space after, the wrong results (one digit of
// the result changed) and the directions of the topic's words.
template <class Options> class MDecimalColumnGenerator : public MTopicGenerator<Options>
{
public:
    // Digits per number: 4 to 16.
    int digitCount() const { return decimalColumnDigitCount(this->fields); }

    void buildQuestion(bool answerOnly) override
    {
        if (!composeQuestion())
            return;
        this->m_answerContent = MMathList(MMathObject(lastAnswer));
        // The answer's own height even under a layout: the answer key writes the result
        // below the question.
        if (!answerOnly)
            this->setSpaceAfter(standardSpaceAfter(this->answerType() != 0, nullptr, this->m_answerContent));
    }

    void setDirections() override
    {
        this->setDescription(CString(m_description));
        this->setGeneratedDirections(CString(this->fields.complexity == 0 ? m_completeDirections : m_solveDirections));
    }

    MMathList makeWrongAnswer() override
    {
        CString wrong;
        if (!makeDecimalColumnWrongResult(lastAnswer, this->fields.complexity, wrong)) {
            this->requestRestart();
            return MMathList();
        }
        return MMathList(MMathObject(wrong));
    }

    Options* dialog() { return this->options(); }

    // The result of the last question built, for its wrong choices; never stored.
    CString lastAnswer;

protected:
    MDecimalColumnGenerator(const MOptionTable<DecimalColumnFields>& table, qint32 kindCode, const char* description,
        const char* solveDirections, const char* completeDirections)
        : MTopicGenerator<Options>(table, kindCode, MRestartGenerator::WrongAnswersFromBuilder)
        , m_description(description)
        , m_solveDirections(solveDirections)
        , m_completeDirections(completeDirections)
    {
    }

    // Draws the numbers, fills the question (text or layout) and sets lastAnswer and the
    // signature; false after asking for a restart.
    virtual bool composeQuestion() = 0;

private:
    const char* m_description;
    const char* m_solveDirections;
    const char* m_completeDirections;
};
