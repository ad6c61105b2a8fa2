#pragma once

#include "core/model/CString.h"
#include "generators/frame/MTopicGenerator.h"
#include "generators/ratios/MRatiosCompareOptions.h"
#include "math/tree/MExpression.h"

// Two ratios to compare, drawn so that a chosen amount of work (multiplying or dividing one
// or both) brings them to a shared term: bare ratios, or two people's collections, paint
// mixtures or drink recipes. The student says which is greater or lesser (darker or lighter,
// stronger or weaker) and, where equivalent pairs are allowed, first whether the two are the
// same; double number lines, tables, a graph or a worked comparison (common denominators,
// the least common multiple, decimal division) may go with it.
class MRatiosCompareGenerator : public MTopicGenerator<MRatiosCompareOptions>
{
    ZV_DECLARE_SERIAL(MRatiosCompareGenerator)

public:
    static constexpr qint32 kKindCode = 704;

    enum Scenario : int
    {
        PlainScenario = 0,
        CollectionsScenario = 1,
        PaintScenario = 2,
        RecipesScenario = 3
    };

    MRatiosCompareGenerator();

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    // Every choice comes from the build; a question whose choices collide is drawn again.
    MMathList makeWrongAnswer() override;

    MRatiosCompareOptions* dialog() { return options(); }

private:
    // The words of one story, drawn for the scenario.
    struct Story
    {
        CString name1;
        CString name2;
        CString firstSingular; // the first term's unit word: "apple", "can of red paint", "lemon"
        CString firstPlural;
        CString secondSingular;
        CString secondPlural;
        CString container; // collections: "basket of fruit", with its verb
        CString verb;
        CString mixed; // paint: the colour both mixtures make
        CString drink; // recipes, with the flavour it tastes of
        CString flavour;
    };
    // The two ratios shown, their base ratios and the multipliers the figures step through.
    struct Pair
    {
        MExpression r1a, r1b, r2a, r2b;
        MExpression a, b, c, d;
        int m1 = 1;
        int m2 = 1;
    };

    // False when a picker came back empty-handed.
    bool drawStory(int scenario, Story& story) const;
    CString questionText(int scenario, const Story& story, const Pair& pair, bool flip) const;
    // The answer, and the other choices as candidates.
    void makeChoices(int scenario, const Story& story, const Pair& pair, int outcome, bool flip);
    void attachRepresentation(const Story& story, const Pair& pair);
};
