#pragma once

#include "generators/frame/MTopicGenerator.h"
#include "generators/percents/MPercentsIntroductionOptions.h"

#include <memory>
#include <vector>

class MShape;

// A whole-number percent beside a 10 by 10 grid or a one-row tape of 2, 4, 5 or 10 boxes:
// the student shades the figure for a given percent, or reads the percent off a shaded one.
class MPercentsIntroductionGenerator : public MTopicGenerator<MPercentsIntroductionOptions>
{
    ZV_DECLARE_SERIAL(MPercentsIntroductionGenerator)

public:
    static constexpr qint32 kKindCode = 708;

    MPercentsIntroductionGenerator();

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    QString widerChoiceSetting() const override;
    MMathList makeWrongAnswer() override;

    MPercentsIntroductionOptions* dialog() { return options(); }

    // A tape layout in lowest terms for the multiples of 5%: boxes (2, 4, 5 or 10) and how
    // many of them are shaded, so that each of the eleven percents has exactly one layout.
    static void chooseLayout(int& boxes, int& shaded);

private:
    // The figure of the percent in its representation: the grid of the first percent
    // squares, or the tape of the given boxes with the first shaded ones (provide 1 a blank
    // figure and the shading as its answer overlay, 2 the shaded figure and no overlay).
    void makeFigures(int provide, int percent, int boxes, int shaded, bool largeSquares,
        std::unique_ptr<MShape>& figure, std::unique_ptr<MShape>& overlay) const;

    // The percent of the last build and the percents its wrong answers show, for the
    // wrong answers; never stored.
    int currentPercent = 0;
    std::vector<int> offeredWrongPercents;
};
