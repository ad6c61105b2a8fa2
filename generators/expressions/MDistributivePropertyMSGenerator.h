#pragma once

#include "generators/expressions/MDistributivePropertyMSOptions.h"
#include "generators/frame/MTopicGenerator.h"
#include "math/tree/MExpression.h"
#include <array>

// The distributive property with variables: a whole number times a sum of two to four terms
// and its expansion. A question asks whether two forms are equivalent, to distribute, or to
// factor the greatest common factor out of the expansion.
class MDistributivePropertyMSGenerator : public MTopicGenerator<MDistributivePropertyMSOptions>
{
    ZV_DECLARE_SERIAL(MDistributivePropertyMSGenerator)

public:
    static constexpr qint32 kKindCode = 755;

    MDistributivePropertyMSGenerator();

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    MDistributivePropertyMSOptions* dialog() { return options(); }

private:
    // Coefficients by slot: 0 the constant, 1 to 3 the first to third variable.
    using Coefficients = std::array<MExpression, 4>;

    MExpression specialCoefficient() const;
    // The expanded form: the variable terms in order, then the constant; zero slots left out.
    MExpression assembled(const Coefficients& c) const;
    // The expansion with changes coefficients moved by 1 to 3; false when the cap ran out.
    bool wrongExpanded(int changes, MExpression& out) const;
    // The expansion with a factor other than its GCF outside; false when it cannot be made.
    bool wrongFactored(MExpression& out) const;

    // Of the last build, for the wrong answers; never stored.
    MExpression expandedConstant;
    std::array<MExpression, 3> expandedCoefficients;
    std::array<MExpression, 3> variables;

    Coefficients keptCoefficients() const;
};
