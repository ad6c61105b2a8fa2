#pragma once

#include "core/model/CString.h"
#include "generators/area/MTrapezoidsSixthOptions.h"
#include "generators/frame/MTopicGenerator.h"

#include <memory>

class MTrapezoid;

// The area of a trapezoid with whole bases and height: a figure cut into a rectangle and
// right triangles, partly cut, or plain with its bases and height marked, or one sentence.
// The answer is half the sum of the bases times the height in square units.
class MTrapezoidsSixthGenerator : public MTopicGenerator<MTrapezoidsSixthOptions>
{
    ZV_DECLARE_SERIAL(MTrapezoidsSixthGenerator)

public:
    static constexpr qint32 kKindCode = 772;

    MTrapezoidsSixthGenerator();
    ~MTrapezoidsSixthGenerator() override;

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    MTrapezoidsSixthOptions* dialog() { return options(); }

private:
    // How the legs may stand: both slanting by a unit at least, either way, or one upright.
    enum ShapeKind
    {
        BothLegsSlanted = 0,
        AnyLegs = 1,
        OneLegUpright = 2
    };

    // False when the settings admit no question or the labels keep colliding.
    bool buildTrapezoidQuestion();
    // Draws the bases, the height and how the top base sits over the bottom one; false when
    // a bounded number of draws finds none the rules accept.
    bool chooseDimensions(int largest, ShapeKind shapeKind);
    // The figure of the current measures at its printed size, labelled as the complexity asks
    // and perhaps turned; owned by the caller.
    std::unique_ptr<MTrapezoid> buildTrapezoidFigure();

    // Of the question being built; the wrong answers read them after the build. Each holds a
    // whole number; the bottom base is the left offset, the top base and the right offset.
    CString lengthUnit;
    double bottomBase = 0;
    double height = 0;
    double topBase = 0;
    double leftOffset = 0;
    double rightOffset = 0;
    double area = 0;
};
