#pragma once

#include "generators/expressions/MExponentsMSOptions.h"
#include "generators/frame/MTopicGenerator.h"
#include <memory>

class MExpression;

// Questions on one power b^n: write it from words or from a repeated product, write it as
// a repeated product, judge whether a second expression equals it, or find its value.
class MExponentsMSGenerator : public MTopicGenerator<MExponentsMSOptions>
{
    ZV_DECLARE_SERIAL(MExponentsMSGenerator)

public:
    static constexpr qint32 kKindCode = 746;

    MExponentsMSGenerator();
    ~MExponentsMSGenerator() override;

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    QString widerChoiceSetting() const override;
    MMathList makeWrongAnswer() override;

    MExponentsMSOptions* dialog() { return options(); }

    // The number words the question texts use; any other value gives "ten" / "tenth".
    static const char* cardinalWord(int n);
    static const char* ordinalWord(int n);

private:
    // False when no usable fraction came within the cap.
    bool makeBase(MExpression& base) const;
    int makeExponent() const;
    MMathList makeQuestionList(const MExpression& base, int exponent, bool equivalent) const;
    MMathList makeAnswerList(const MExpression& base, int exponent, bool equivalent) const;
    // Appends an expression equal to base^exponent written another way.
    static void makeEquivalentForm(const MExpression& base, int exponent, MMathList& list);
    // base^exponent worked out, in the number kind the settings ask for.
    MExpression valueOf(const MExpression& base, int exponent) const;

    // Of the last build, for the wrong answers; never stored.
    std::unique_ptr<MExpression> questionBase;
    qint32 questionExponent = 2;
    bool questionEquivalent = false;
    bool wideRanges = true;
};
