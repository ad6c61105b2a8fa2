#pragma once

#include "core/model/CString.h"
#include "generators/frame/MTopicGenerator.h"
#include "generators/ratios/MRatiosEquivalentOptions.h"
#include "math/tree/MExpression.h"

// Two equivalent ratios scaled from one base ratio a : b: the given ratio a·d : b·d and the
// equivalent ratio a·c : b·c, linked by the multiplier c / d. The student finds the
// equivalent ratio, the multiplier or a missing term, or simplifies the given ratio, told in
// bare ratios or as a paint or recipe story, with a batch diagram, tape diagram, double
// number line, table or graph to sketch, complete or read.
class MRatiosEquivalentGenerator : public MTopicGenerator<MRatiosEquivalentOptions>
{
    ZV_DECLARE_SERIAL(MRatiosEquivalentGenerator)

public:
    static constexpr qint32 kKindCode = 702;

    MRatiosEquivalentGenerator();

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    MRatiosEquivalentOptions* dialog() { return options(); }

private:
    // The given scale d and the target scale c of the multiplier kind: d = 1 and c from 2..9
    // for a whole multiplier, c = 1 and d from 2..9 for 1 / d, else coprime d > c from 2..9.
    // False, the outs unchanged, at the draw cap.
    bool drawScales(int& givenScale, int& targetScale) const;
    // The sentence of the question in the scenario's words, which it sets.
    CString questionText(int a1, int b1, int a2, int b2, const MExpression& multiplier);
    CString paintText(int a1, int b1, int a2, int b2, const MExpression& multiplier);
    CString recipeText(int a1, int b1, int a2, int b2, const MExpression& multiplier);
    // The answer line of the multiplier, the equivalent ratio and its second term in the
    // scenario and words of the last question.
    MMathList answerFor(const MExpression& multiplier, int a2, int b2) const;
    // The measure word of a count of the first (or second) term.
    CString measureWord(int count, bool first) const;
    void attachRepresentation(int a, int b, int givenScale, int targetScale);

    // Of the last build, for the wrong answers; never stored.
    MExpression baseFirst;
    MExpression baseSecond;
    qint32 givenScale = 0;
    qint32 targetScale = 0;
    qint32 scenario = 0;
    CString firstWordSingular;
    CString secondWordSingular;
    CString firstWordPlural;
    CString secondWordPlural;
    CString wholeCountWord;
    CString partCountWord;
};
