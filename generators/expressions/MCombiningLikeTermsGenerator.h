#pragma once

#include "generators/expressions/MCombiningLikeTermsOptions.h"
#include "generators/frame/MTopicGenerator.h"
#include "math/tree/MExpression.h"
#include <QtCore/QSet>
#include <QtCore/QString>
#include <array>
#include <utility>

// A random sum of two to nine terms in up to three letters, at least one letter occurring
// twice: either combined into one term per letter and a constant, or shown beside a combined
// form (right, or wrong in one number) to be judged equivalent or not.
class MCombiningLikeTermsGenerator : public MTopicGenerator<MCombiningLikeTermsOptions>
{
    ZV_DECLARE_SERIAL(MCombiningLikeTermsGenerator)

public:
    static constexpr qint32 kKindCode = 753;

    MCombiningLikeTermsGenerator();

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    MCombiningLikeTermsOptions* dialog() { return options(); }

private:
    // The constant, then the coefficient of each letter.
    using Sums = std::array<MExpression, 4>;
    using Letters = std::array<MExpression, 3>;

    // One term per letter with a coefficient that is not 0, in letter order, then the constant.
    MExpression buildCombinedExpression(Sums sums, const Letters& letters) const;
    // The combined form with one number (single) or two to five numbers moved by 1 to 3,
    // never onto 0; with combinedOnly one number of a sum of two or more terms moves.
    // The sum moved and by how much go to slip when it is given.
    MExpression makeNonEquivalent(bool single, Sums sums, const Letters& letters, bool combinedOnly = false,
        std::pair<int, int>* slip = nullptr) const;
    // How many of the numbers the question writes the combined form writes, with the sum p
    // moved by offset (none moved when p is -1).
    int questionNumbersKept(int p, qint64 offset) const;

    // Of the last build, for the wrong answers; never stored.
    Sums combinedSums;
    Letters variables;
    // How many of the question's terms each sum took.
    std::array<int, 4> termCounts {};
    // Each sum's exact value (numerator, denominator), the numbers a student reads in the
    // question's coefficients, and the wrong choices made for the question so far.
    std::array<std::pair<qint64, qint64>, 4> sumValues {};
    QSet<QString> questionNumbers;
    int wrongChoicesMade = 0;
};
