#pragma once

#include "generators/number-lines/MPointsOnNumberLineWordOptions.h"
#include "generators/frame/MTopicGenerator.h"
#include "graphs/MLineGraph.h"

#include <map>

class MShape;

// Word problems about a temperature, an elevation or a company's profit or loss on a number
// line scaled for the situation: the student reads the value at a dot and states it in the
// situation's words, or plots a value a sentence gives. Negative values are written with a
// minus sign or in words ("below sea level", "loss").
class MPointsOnNumberLineWordGenerator : public MTopicGenerator<MPointsOnNumberLineWordOptions>
{
    ZV_DECLARE_SERIAL(MPointsOnNumberLineWordGenerator)

public:
    static constexpr qint32 kKindCode = 734;

    enum Scenario : int
    {
        Temperature = 0,
        Elevation = 1,
        ProfitLoss = 2
    };

    MPointsOnNumberLineWordGenerator();
    ~MPointsOnNumberLineWordGenerator() override;

    // How a find problem's answer states the value in the situation's words ("5°C below the
    // freezing point", "-$500", "exactly at sea level").
    static CString answerText(int wording, int scenario, int value);
    // The problem's text: for a plot problem the situation, then the value to plot in the
    // wording's form; for a find problem the situation and what to state.
    static CString plotSentence(int wording, int scenario, int value);
    static CString findSentence(int wording, int scenario);

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    QString widerChoiceSetting() const override;
    MMathList makeWrongAnswer() override;

    MPointsOnNumberLineWordOptions* dialog() { return options(); }

private:
    // A value on the last built line: 0 one time in a hundred when zero is allowed, else a
    // positive tick one time in five when positives are allowed, else a negative tick.
    int drawValue(bool zeroAllowed, bool positivesAllowed) const;
    // A copy of the last built line with a dot at the value: the line's figure, labelled at
    // every labelSpacing-th tick, then the dot's ("Intervals"); null when the line cannot be drawn.
    MShape* lineWithDot(int value) const;

    // Working state of the question built last, for the wrong answers; never stored.
    double numericValue = 0;
    qint32 tickStep = 1;
    qint32 lineMinimum = -10;
    qint32 lineMaximum = 25;
    qint32 scenario = Temperature;
    MLineGraph numberLine;
    // Labels stand at every this many ticks of the last built line, so that they do not run
    // into each other on the short lines of hundreds and thousands.
    qint32 labelSpacing = 1;
    // That spacing by situation and line size, measured on the first line of each kind.
    std::map<int, int> labelSpacings;
    // The wrong lines of the last plot problem by their value: the choice filler draws the
    // few values of a short line again and again, and each line is built once.
    std::map<int, MMathList> wrongLines;
};
