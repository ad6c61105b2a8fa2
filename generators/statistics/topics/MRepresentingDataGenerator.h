#pragma once

#include "figures/MShape.h"
#include "generators/frame/MTopicGenerator.h"
#include "generators/statistics/data/MRealWorldData.h"
#include "generators/statistics/topics/MRepresentingDataOptions.h"
#include "generators/statistics/topics/RepresentingDataSteps.h"
#include <algorithm>
#include <memory>

// The generator the topics in which the student draws a chart of a data set share: the data
// set of the question being built, the data list the question shows, the values the wrong
// charts are made from, the signature, directions and space after. A topic draws and checks
// its data, builds its chart and says which of the chart's parts make the red answer.
template <class Options> class MRepresentingDataGenerator : public MTopicGenerator<Options>
{
public:
    Options* dialog() { return this->options(); }

    void setDirections() override
    {
        this->setDescription(CString(m_description));
        this->setGeneratedDirections(CString(this->fields.complexity == 0 ? m_completeDirections : m_drawDirections));
    }

    // The data set of the question last built (its values as shown), and the values the last
    // wrong chart was made from. Working state, never stored.
    MRealWorldData dataSet;
    MStatisticsData workingValues;

protected:
    struct Texts
    {
        const char* description;
        const char* completeDirections;
        const char* drawDirections;
    };

    MRepresentingDataGenerator(const MOptionTable<RepresentingDataFields>& table, qint32 kindCode, const Texts& texts)
        : MTopicGenerator<Options>(table, kindCode, MRestartGenerator::WrongAnswersFromBuilder)
        , m_description(texts.description)
        , m_completeDirections(texts.completeDirections)
        , m_drawDirections(texts.drawDirections)
    {
    }

    // Draws a set of the count the size asks for (the presentation deciding between named
    // items and plain numbers) until accept takes its values, rounded to whole numbers when
    // asked. False, after a bounded number of draws, when none was taken.
    template <class Accept> bool chooseValues(int count, bool wholeNumbers, Accept accept)
    {
        constexpr int kMaxDraws = 400;
        const int percent = representing_data::itemPercent(this->fields.presentation);
        for (int draw = 0; draw < kMaxDraws; ++draw) {
            if (!dataSet.chooseSet(count, percent, -1))
                continue;
            if (wholeNumbers)
                dataSet.m_data.roundAll(1);
            if (accept(dataSet.m_data))
                return true;
        }
        return false;
    }

    // Arranges the chosen values as the settings ask and makes their data list the question.
    void showDataList()
    {
        representing_data::arrangeValues(dataSet, this->fields.sortValues != 0);
        this->m_questionContent.appendShape(representing_data::dataListFigure(dataSet, &m_dataListSize));
    }

    // The chart is the answer. To complete it, the student gets a copy without the parts
    // moveAnswerParts(work, answer) takes out, which the answer shows in red; the copy says
    // what is drawn of it, the chart's blank description, and not the answer.
    template <class MoveParts>
    void answerWithChart(std::unique_ptr<MShape> chart, const CString& blankDescription, MoveParts moveAnswerParts)
    {
        if (this->fields.complexity == 0) {
            auto work = std::make_unique<MShape>(*chart);
            work->descriptionText = blankDescription;
            auto answer = std::make_unique<MShape>(CString());
            moveAnswerParts(*work, *answer);
            representing_data::setWorkAndAnswer(*this->m_current, std::move(work), std::move(answer));
        }
        this->m_answerContent.appendShape(chart.release());
    }

    // What every build ends with: the values the wrong charts start from, the signature and,
    // unless only the answer is wanted, the space after.
    void finishBuild(int variant, bool answerOnly)
    {
        workingValues = dataSet.m_data;
        m_deviation = dataSet.m_data.standardDeviation();
        m_minimum = dataSet.m_data.minimum();
        const auto s = representing_data::dataSignature(variant, dataSet.m_data);
        std::copy(s.begin(), s.end(), this->m_signatureInts.begin());
        if (!answerOnly) {
            this->setSpaceAfter(representing_data::spaceAfterDrawing(
                this->answerType() != 0, this->fields.complexity, this->m_answerContent));
        }
    }

    // A wrong chart: the working values are moved on by noise until chart(values) gives a
    // chart of them (an empty list refuses them). When none comes within a bounded number of
    // draws the question is made again from new data.
    template <class Chart> MMathList wrongChart(bool wholeNumbers, Chart chart)
    {
        constexpr int kMaxWrongDraws = 200;
        for (int draw = 0; draw < kMaxWrongDraws; ++draw) {
            representing_data::disturbValues(workingValues, dataSet.m_data, m_deviation, m_minimum, wholeNumbers);
            MMathList made = chart(workingValues);
            if (!made.isEmpty())
                return made;
        }
        this->requestRestart();
        return {};
    }

    // The laid-out size of the question's data list.
    MIntSize dataListSize() const { return m_dataListSize; }

private:
    const char* m_description;
    const char* m_completeDirections;
    const char* m_drawDirections;
    MIntSize m_dataListSize;
    double m_deviation = 0;
    double m_minimum = 0;
};
