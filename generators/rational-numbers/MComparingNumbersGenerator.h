#pragma once

#include "generators/rational-numbers/MComparingNumbersOptions.h"
#include "generators/frame/MTopicGenerator.h"

class MExpression;
class MInequality;
class MLineGraph;
class MShape;

// Questions comparing two different signed numbers, given as text, as dots on a labelled
// number line or as dots named by letters: the greater, the lesser, the one farther from
// 0, an inequality judged, completed or written.
class MComparingNumbersGenerator : public MTopicGenerator<MComparingNumbersOptions>
{
    ZV_DECLARE_SERIAL(MComparingNumbersGenerator)

public:
    static constexpr qint32 kKindCode = 736;
    // Draws of a second number (or letter) that must differ from the first before the
    // build starts over.
    static constexpr int kMaxRedraws = 100;

    MComparingNumbersGenerator();

    // The line with the two numbers' dots; with letters, each letter stands above its dot.
    static MShape* numberLineFigure(MLineGraph& line, const MExpression& a, const MExpression& b,
        const MExpression* firstLetter, const MExpression* secondLetter, int sizeAndOrientation);

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    MComparingNumbersOptions* dialog() { return options(); }

private:
    // The answer and candidates, answering with the numbers themselves.
    void numberAnswer(MMathList& answer, const MInequality& numbers);
    // The same, answering with the letters that name the dots.
    void letterAnswer(MMathList& answer, const MInequality& numbers, const MInequality& letters);
    void answerWith(MMathList& answer, const MInequality& numbers, const MInequality& shown, const MMathList& first,
        const MMathList& second);
};
