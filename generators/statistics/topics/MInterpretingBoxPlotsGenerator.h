#pragma once

#include "document/MOptionTable.h"
#include "generators/frame/MOnePassTopicGenerator.h"
#include "generators/statistics/data/MRealWorldData.h"
#include "generators/statistics/topics/MInterpretingBoxPlotsOptions.h"
#include "graphs/MMathList.h"
#include <array>

// Questions that read a box-and-whisker plot of 21 to 23 whole-number values of one of eight
// data topics: a value of the five-number summary, the range or interquartile range, the
// value about 25, 50 or 75 percent of the data lie above or below, or the percent or count of
// the data in a range. Each question is made in one pass of makeQuestion: the data are drawn
// again until the plot shows five different, readable summary values, and the wrong choices
// are the topic's look-alike values.
class MInterpretingBoxPlotsGenerator : public MOnePassTopicGenerator<MInterpretingBoxPlotsOptions, InterpretingBoxPlotsFields>
{
    ZV_DECLARE_SERIAL(MInterpretingBoxPlotsGenerator)

public:
    static constexpr qint32 kKindCode = 792;
    // Caps of the draw-again loops. A data draw passes its checks within a few hundred tries
    // for every topic and nearly every plot is readable; the caps keep a fault from spinning,
    // and makeQuestion then gives up with null.
    static constexpr int kDataDrawCap = 20000;
    static constexpr int kPlotDrawCap = 100;
    static constexpr int kWrongChoiceCap = 1000;

    // The data-set ids of the eight data topics.
    enum DataTopic : qint32
    {
        HeightsTopic = 104,
        TestScoresTopic = 106,
        RaceTimesTopic = 108,
        HitsTopic = 105,
        ShoeSizesTopic = 103,
        BooksTopic = 300,
        PushUpsTopic = 301,
        CupsOfWaterTopic = 302,
    };

    MInterpretingBoxPlotsGenerator();

    // One complete question owned by the caller; null when a draw ran out of its cap.
    MExpQuestion* makeQuestion() override;

    MInterpretingBoxPlotsOptions* dialog() { return static_cast<MInterpretingBoxPlotsOptions*>(optionsDialog()); }
    const MOptionTable<InterpretingBoxPlotsFields>& table() const { return kInterpretingBoxPlotsTable; }

    // The data set of the last question made (sorted ascending), its unit text and, for a
    // count question, the people count.
    const MRealWorldData& dataSet() const { return m_data; }
    const CString& unitText() const { return m_unitText; }
    int peopleCount() const { return m_peopleCount; }

    // The question texts of each data topic (a data-set id; any other id gets the shoe-size
    // wording). part: 0..4 minimum, Q1, median, Q3, maximum.
    static CString fiveNumberText(int part, int topic);
    // part: 0 the range, 1 the interquartile range.
    static CString rangeText(int part, int topic);
    // part: 0 Q1, 1 the median, 2 Q3; draws whether the question looks above or below it.
    static CString approximateQuartileText(int part, int topic);
    // kind: the comparison kind 0..9 (0 exactly fewer than the minimum, 1 exactly more than
    // the maximum, 2, 4, 6 about fewer than, 3, 5, 7 about more than, 8 no more than the
    // maximum, 9 at least the minimum). The unit text has a place only in the height and
    // race-time texts.
    static CString percentText(int kind, int topic, int threshold, const CString& unitText);
    static CString countText(int kind, int topic, int threshold, int peopleCount, const CString& unitText);

private:
    // Fills the data set: whole values that suit a plot (no outliers, minimum 2 or more, a
    // range of 8 to 24, whole quartiles, no quartile on an extreme, median apart from Q3).
    // False when no draw passed within the cap.
    bool drawBoxPlotData();
    // The plot in the question list, then the question text below it, the answer list and
    // the signature ints. False when a draw ran out of its cap.
    bool buildBoxPlotQuestion();
    // The question text and the answer list of the complexity, from the current data set.
    void makeQuestionTextAndAnswer(int complexity, CString& text, MMathList& answer);
    // One wrong choice for the current question: another value of the same kind, drawn as a
    // cascade of chances.
    MMathList makeWrongChoice();
    // The number followed by " " and the unit text, when there is one.
    MMathList valueWithUnit(int value) const;

    MRealWorldData m_data;
    // Minimum, Q1, median, Q3 and maximum of the data set, whole numbers by its checks.
    std::array<int, 5> m_summary {};
    MMathList m_questionContent;
    MMathList m_answerContent;
    qint32 m_signatureInts[6] {};
    int m_complexity = 0;
    CString m_unitText;
    CString m_unitSingular;
    int m_peopleCount = 0;
};
