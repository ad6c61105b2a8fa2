#pragma once

#include "core/model/CString.h"
#include "generators/area/MParallelogramsOptions.h"
#include "generators/frame/MTopicGenerator.h"

#include <memory>

class MLineSegment;
class MParallelogram;

// The area of a parallelogram from its base and height, or the base or height from the
// area: a figure with the measures labelled, or a sentence.
class MParallelogramsGenerator : public MTopicGenerator<MParallelogramsOptions>
{
    ZV_DECLARE_SERIAL(MParallelogramsGenerator)

public:
    static constexpr qint32 kKindCode = 769;

    MParallelogramsGenerator();
    ~MParallelogramsGenerator() override;

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    MParallelogramsOptions* dialog() { return options(); }

private:
    // False when no draw within the cap suits the settings.
    bool drawDimensions();
    bool buildAreaFigure();
    bool buildMissingValueFigure();
    // The figure of the drawn measures at its printed size, with its altitude (returned; owned
    // by the figure).
    MLineSegment* startFigure();
    // The extra side's label, then a mirror and a turn at random.
    void finishFigure(double gap);
    // False when the settings admit no question or the labels keep colliding.
    bool fillQuestion();
    void writeWordProblem();

    // Of the question being built; the wrong answers read them after the build.
    CString m_unit;
    double m_base = 0;
    double m_height = 0;
    double m_side = 0;
    double m_angle = 0;
    double m_area = 0;
    double m_missing = 0;
    // Whether the height, rather than the base, is the missing value.
    bool m_heightMissing = false;
    std::unique_ptr<MParallelogram> m_figure;
};
