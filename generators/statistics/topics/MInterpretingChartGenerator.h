#pragma once

#include "core/util/MGlobalObject.h"
#include "document/assignment/MDocument.h"
#include "generators/frame/MTopicGenerator.h"
#include "generators/statistics/data/MRealWorldData.h"
#include "generators/statistics/topics/InterpretingChartSteps.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"

#include <memory>

// The question frame of the interpreting topics: a chart of a real-world data set, then one
// question on it, how many of the values (or what percent of them) lie in an interval. A
// topic draws its data and chart (drawChart) and asks its question of them (askQuestion);
// the frame draws the count, asks for the percent or the count, words the answer and its
// wrong neighbours, signs the question and sets the directions.
template <class Options> class MInterpretingChartGenerator : public MTopicGenerator<Options>
{
public:
    void buildQuestion(bool answerOnly) override
    {
        std::unique_ptr<MShape> chart;
        for (int draw = 0; draw < kMaxChartDraws && !chart; ++draw)
            chart = drawChart(interpretingValueCount(this->fields.dataSetSize));
        if (!chart) {
            this->requestRestart();
            return;
        }
        const bool percent = interpretingAsksPercent(this->fields.complexity);
        const InterpretingAsk ask = askQuestion(percent);
        m_answer = InterpretingAnswer(percent, ask.count, m_data.m_data.count());

        this->m_questionContent = MMathList(MMathObject(static_cast<const MShape&>(*chart)));
        MMathList words;
        words.setText(ask.text, theGlobalObject.document().columnDrawingWidth(), nullptr);
        this->m_questionContent.appendLine(words);
        this->m_answerContent = m_answer.list();
        this->m_signatureInts = interpretingSignature(m_marker, m_data, m_data.m_data, ask, percent);
        if (!answerOnly)
            this->setStandardSpaceAfter();
    }

    MMathList makeWrongAnswer() override
    {
        MMathList wrong = m_answer.wrongAnswer(m_largestPercentStep);
        if (wrong.isEmpty())
            this->requestRestart();
        return wrong;
    }

    void setDirections() override
    {
        this->setDescription(m_description);
        this->setGeneratedDirections(CString(m_directions));
    }

protected:
    // Draws before one question gives up: a chart that does not suit its data is drawn again
    // with a new count, and a data set unfit for the topic is drawn again with the same count.
    static constexpr int kMaxChartDraws = 50;
    static constexpr int kMaxDataDraws = 100;

    // marker: the topic's first signature number; largestPercentStep: the farthest a wrong
    // percent lies from the answer, in whole percent.
    MInterpretingChartGenerator(const MOptionTable<typename Options::FieldsType>& table, qint32 kindCode, qint32 marker,
        int largestPercentStep, const char* description, const char* directions)
        : MTopicGenerator<Options>(table, kindCode, MRestartGenerator::WrongAnswersFromBuilder)
        , m_marker(marker)
        , m_largestPercentStep(largestPercentStep)
        , m_description(description)
        , m_directions(directions)
    {
    }

    // Fills m_data with count values and gives the chart drawn of them; null when no data
    // set within the cap gives a chart that suits it.
    virtual std::unique_ptr<MShape> drawChart(int count) = 0;
    // Draws the interval of the question on the chart just drawn, counts the values in it and
    // words the question with the opening that percent asks for.
    virtual InterpretingAsk askQuestion(bool percent) = 0;

    // The data set of the question being built.
    MRealWorldData m_data;

private:
    InterpretingAnswer m_answer;
    qint32 m_marker;
    int m_largestPercentStep;
    const char* m_description;
    const char* m_directions;
};
