#pragma once

#include "core/util/RandomHelpers.h"
#include "generators/frame/MTopicGenerator.h"
#include "generators/rates/MProportionalEquationOptions.h"
#include "generators/rates/ProportionalEquationSteps.h"
#include "graphs/MMathList.h"

#include <algorithm>
#include <vector>

// The generator both proportional-equation topics share: the amounts, the scenario, the
// signature, the equation, the table and graph figures, the answer and its wrong answers. A
// topic gives its dialog, kind code and description, and tells the problem in its words.
template <class Options> class MProportionalEquationGenerator : public MTopicGenerator<Options>
{
public:
    void buildQuestion(bool answerOnly) override
    {
        const ProportionalEquationFields& f = this->fields;
        ProportionalAmounts p;
        if (!drawProportionalAmounts(f.providedRatio, p)) {
            this->requestRestart();
            return;
        }
        // The table's rules keep a scenario on, so the draw never comes back empty.
        const int scenario = randomEnabledOption3(false, f.scenarioFirst != 0, f.scenarioSecond != 0);
        this->m_signatureInts = proportionalSignature(p, scenario);
        if (this->repeatsHeldQuestion()) {
            this->requestRestart();
            return;
        }
        CString text;
        ProportionalWords words;
        if (!makeProblemText(scenario, p, text, words)) {
            this->requestRestart();
            return;
        }
        setProblemText(this->m_questionContent, text);
        placeProportionalFigures(*this->m_current, f.complexity, p, words);
        this->m_answerContent = proportionalAnswerList(f.complexity, p, words);
        m_last = p;
        m_words = words;
        m_offered.assign(1, amountsKey(p));
        if (!answerOnly)
            this->setSpaceAfter(standardSpaceAfter(
                this->answerType() != 0 || f.complexity != ProportionalSolveForOneValue, nullptr, this->m_answerContent));
    }

    void setDirections() override
    {
        this->setGeneratedDirections(CString("Solve each problem."));
        this->setDescription(CString(m_description));
    }

    MMathList makeWrongAnswer() override
    {
        if (m_last.a == 0)
            return {};
        // Amounts offered already make the same table, graph and equation, which the choices
        // would refuse: they are drawn again before any figure is built, and the question is
        // made again when no other amounts come.
        ProportionalAmounts wrong;
        for (int draw = 0; draw < MRestartGenerator::kWrongAnswerAttempts; ++draw) {
            if (!proportionalWrongAmounts(this->fields.complexity, this->fields.providedRatio,
                    static_cast<int>(m_offered.size()) - 1, m_last, wrong))
                return {};
            const quint32 key = amountsKey(wrong);
            if (std::find(m_offered.begin(), m_offered.end(), key) == m_offered.end()) {
                m_offered.push_back(key);
                return proportionalAnswerList(this->fields.complexity, wrong, m_words);
            }
        }
        this->requestRestart();
        return {};
    }

    Options* dialog() { return this->options(); }

protected:
    MProportionalEquationGenerator(const MOptionTable<ProportionalEquationFields>& table, qint32 kindCode,
        const char* description)
        : MTopicGenerator<Options>(table, kindCode, MRestartGenerator::WrongAnswersFromBuilder)
        , m_description(description)
    {
    }

    // The problem of scenario 1 or 2 in the topic's words, with its follow-up for the
    // complexity, and the words and letters of its quantities; false when no words suit.
    virtual bool makeProblemText(int scenario, const ProportionalAmounts& p, CString& text, ProportionalWords& words) = 0;

private:
    // Every amount is below 30, so a byte holds each.
    static quint32 amountsKey(const ProportionalAmounts& p)
    {
        return quint32(p.a) | quint32(p.b) << 8 | quint32(p.m) << 16 | quint32(p.n) << 24;
    }

    const char* m_description;
    // Of the last build, for its wrong answers; never stored.
    ProportionalAmounts m_last;
    ProportionalWords m_words;
    // The amounts of the answers offered in this question, the right ones first.
    std::vector<quint32> m_offered;
};
