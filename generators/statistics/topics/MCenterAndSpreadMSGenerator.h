#pragma once

#include <QtCore/QStringList>

#include "generators/frame/MTopicGenerator.h"
#include "generators/statistics/data/MRealWorldData.h"
#include "generators/statistics/topics/MCenterAndSpreadMSOptions.h"

#include <QtCore/QList>

#include <vector>

// The center and spread of one data set shown as a list, a table, a dot plot, a bar or line
// graph or a frequency table: the answer gives the statistics the settings ask for.
class MCenterAndSpreadMSGenerator : public MTopicGenerator<MCenterAndSpreadMSOptions>
{
    ZV_DECLARE_SERIAL(MCenterAndSpreadMSGenerator)

public:
    static constexpr qint32 kKindCode = 791;
    // What a question shows; 3 is never drawn.
    enum DisplayKind : int
    {
        ListOfNumbers = 0,
        TableOfValues = 1,
        DotPlot = 2,
        BarGraph = 4,
        LineGraph = 5,
        FrequencyTable = 6,
    };
    // Values above this make a display too wide or a statistic too long for the grade.
    static constexpr double kValueCeiling = 100;

    MCenterAndSpreadMSGenerator();
    ~MCenterAndSpreadMSGenerator() override;

    // A question whose build is thrown away (its wrong answers could not be made, say) takes
    // no place among the recent sets: only made questions count.
    MExpQuestion* makeQuestion() override;
    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    // The answer for a value list: the asked statistics as a series. flagged is set when the
    // list has too many modes to be asked about. Sets the space after each question.
    MMathList makeStatisticsAnswer(const MStatisticsData& values, bool& flagged);
    // Whether the list has too many modes to be asked about (drawn for three).
    bool refusesModes(const MStatisticsData& values) const;
    // The asked statistics of the list as a series; sets the space after each question.
    MMathList statisticsAnswer(const MStatisticsData& values);
    // The asked statistics' texts, one a line: equal exactly when the answers are.
    CString statisticsKey(const MStatisticsData& values) const;

    // Whether a draw may take the catalogue's set: only sets whose values mostly stay within
    // the ceiling are drawn.
    static bool setWithinCeiling(int setId);

    MCenterAndSpreadMSOptions* dialog() { return options(); }
    int displayKind() const { return m_displayKind; }
    const QList<int>& recentDataSetIds() const { return m_recentDataSetIds; }

private:
    // Fills the data set for the display; false when no draw within the cap suits it.
    bool drawDataSet();
    // Rounds a drawn set as the options round the shown data (whole values for whole-number
    // data and dot plots); false when its mean is not whole where a whole mean is asked.
    bool roundDrawnSet();
    // One draw of a set of count values from the display's source, before any test.
    bool drawCandidate(int count, int labelledPercent, bool series);
    // Whether the display can show the drawn set well.
    bool displaySuits() const;
    // The display as one figure; sets the restart flag when it cannot show the set.
    MMathList makeDataDisplay();

    MRealWorldData m_data;
    int m_displayKind = ListOfNumbers;
    // The ids of the last five questions' sets, newest first.
    QList<int> m_recentDataSetIds;
    // The set the last build shows; the wrong answers redraw m_data.
    int m_shownSetId = 0;
    int m_questionWidth = 0;
    // The statistics of the choices placed in the question being built, the right one first.
    std::vector<CString> m_offeredStatistics;
    // The right choice's lines as written, and how many wrong choices hold each of them.
    QStringList m_keyLines;
    std::vector<int> m_keyLineShares;
    int m_questionHeight = 0;
};
