#pragma once

#include "generators/equations-inequalities/MInequalitiesTrueOrFalseOptions.h"
#include "generators/frame/MTopicGenerator.h"
#include <optional>

class MExpression;

// One-variable inequalities made from one or two small numbers, at most one operation and a
// random relation: whether a numeric inequality holds, or whether a value is a solution.
class MInequalitiesTrueOrFalseGenerator : public MTopicGenerator<MInequalitiesTrueOrFalseOptions>
{
    ZV_DECLARE_SERIAL(MInequalitiesTrueOrFalseGenerator)

public:
    static constexpr qint32 kKindCode = 760;

    MInequalitiesTrueOrFalseGenerator();

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    QString widerChoiceSetting() const override;
    MMathList makeWrongAnswer() override;

    MInequalitiesTrueOrFalseOptions* dialog() { return options(); }

    // Whether left REL right holds, decided on the engine's exact numbers (so that a sum of
    // tenths equal to the other side is equal, not a hair off); nothing when the difference of
    // the sides is not one real number.
    static std::optional<bool> exactlyHolds(const MExpression& left, int relation, const MExpression& right);

private:
    // False when a draw-again loop reached its cap (the build then starts over).
    bool buildInequalityQuestion();

    // Of the last build; never stored.
    char variableLetter = 'x';
};
