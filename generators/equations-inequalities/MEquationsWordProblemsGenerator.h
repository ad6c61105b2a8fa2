#pragma once

#include "core/model/CString.h"
#include "generators/equations-inequalities/MEquationsWordProblemsOptions.h"
#include "generators/frame/MTopicGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MBinaryRelation.h"
#include "math/tree/MExpression.h"
#include <QtCore/QList>

// Short stories about one person (money received or spent, a race, an age, a recipe, prizes,
// a purchase, a present paid in part) that lead to a one-step equation in x. The answer gives
// three equivalent equations, the solved equation and the value with its unit, or, when the
// student only solves, the value alone. A wrong choice with equations is built from the
// story's own numbers by a student's mistake (the other operation, the numbers in each
// other's places, or the right equation solved by the wrong step); a wrong value alone is the
// answer of another story of the same kind with new numbers.
class MEquationsWordProblemsGenerator : public MTopicGenerator<MEquationsWordProblemsOptions>
{
    ZV_DECLARE_SERIAL(MEquationsWordProblemsGenerator)

public:
    static constexpr qint32 kKindCode = 759;

    MEquationsWordProblemsGenerator();

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    MEquationsWordProblemsOptions* dialog() { return options(); }

    // Two amounts drawn by kind until they differ (compared by value): the first of
    // firstLow..10, the second of secondLow..10, each with its value × 1000. False when every
    // draw within the kit's cap gave equal amounts or a draw failed.
    static bool drawUnequalAmounts(int kind, int firstLow, int secondLow, int high, MExpression& first,
        int& firstScaled, MExpression& second, int& secondScaled);
    // A numerator of 2..denominator - 1 coprime with the denominator; false when none came
    // within the kit's cap.
    static bool drawCoprimeNumerator(int denominator, int& numerator);

private:
    // The story of the current scenario: fills the text and sets f, g and the solution s;
    // false when a draw failed. The frame forms the equations from f and g.
    bool tellStory(MMathList& text, MExpression& f, MExpression& g, MExpression& s);
    bool moneyReceivedStory(MMathList& text, MExpression& f, MExpression& g, MExpression& s, bool asksReceived);
    bool raceStory(MMathList& text, MExpression& f, MExpression& g, MExpression& s, bool lessThan);
    bool ageStory(MMathList& text, MExpression& f, MExpression& g, MExpression& s, bool past);
    bool recipeStory(MMathList& text, MExpression& f, MExpression& g, MExpression& s, bool extra);
    bool prizesStory(MMathList& text, MExpression& f, MExpression& g, MExpression& s);
    bool purchaseStory(MMathList& text, MExpression& f, MExpression& g, MExpression& s);
    bool itemPriceStory(MMathList& text, MExpression& f, MExpression& g, MExpression& s);
    bool packagesStory(MMathList& text, MExpression& f, MExpression& g, MExpression& s);
    bool presentStory(MMathList& text, MExpression& f, MExpression& g, MExpression& s);

    // A new story of the current scenario and its answer list; false when a draw failed.
    bool storyAndAnswer(MMathList& text, MMathList& answer, quint32& firstEquationHash);
    // The answer list of three equivalent equations and their solution s, both brought to
    // the printed form of the number type.
    MMathList answerList(MEquation (&e)[3], MExpression& s) const;
    // The wrong choices of the question's story, from its numbers, in a random order.
    void makeStoryWrongAnswers();
    // Whether the choice ends on a value no choice of the question has yet; if so, the value
    // is counted as given.
    bool givesNewValue(const MMathList& choice);
    // The kind randomNumber draws for the number type.
    int numberKind() const;
    // Sets the unit's words unless the question already has them: a wrong answer's story
    // keeps the right story's unit, written for its own value.
    void chooseUnitWord(const char* plural, const char* singular);
    // The text laid out to the column width; a wrong answer's story is never shown, so it
    // is not laid out.
    void setStoryText(MMathList& text, const CString& story) const;
    void wrapStory(MMathList& text) const;

    // Of the question being built, for its wrong answers; never stored.
    CString personName;
    CString pronoun;
    CString possessive;
    CString capitalizedPronoun;
    CString unitSingular;
    CString unitPlural;
    // The solution of the story told last, and the question's own: a wrong answer's story
    // must not come to the answer's value by other numbers.
    MExpression toldSolution;
    MExpression answerSolution;
    // The two numbers of the story's equation (x + p = q, x - p = q or p x = q), told last
    // and the question's own.
    MExpression toldP;
    MExpression toldQ;
    MExpression answerP;
    MExpression answerQ;
    QList<MMathList> storyWrongAnswers;
    bool storyWrongAnswersMade = false;
    // The values the question's choices end on so far, the key's first: two choices of one
    // value are one answer offered twice, whatever their equations.
    QList<CString> givenValues;
    int scenario = -1;
    int family = 0;
    bool tellingWrongAnswer = false;
};
