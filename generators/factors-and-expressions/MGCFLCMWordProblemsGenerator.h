#pragma once

#include "core/model/CString.h"
#include "generators/factors-and-expressions/MGCFLCMWordProblemsOptions.h"
#include "generators/frame/MTopicGenerator.h"

// Short stories about two or three whole numbers whose answer is their greatest common
// factor (supplies shared out into the most identical kits) or their least common multiple
// (packs bought until the counts match, events that meet again), given with the story's
// unit word: "12 kits".
class MGCFLCMWordProblemsGenerator : public MTopicGenerator<MGCFLCMWordProblemsOptions>
{
    ZV_DECLARE_SERIAL(MGCFLCMWordProblemsGenerator)

public:
    static constexpr qint32 kKindCode = 732;

    // The numbers of one story in the order they were drawn (c is 0 for two numbers) and
    // their greatest common factor or least common multiple.
    struct StoryNumbers
    {
        int a = 0;
        int b = 0;
        int c = 0;
        int answer = 0;
    };

    MGCFLCMWordProblemsGenerator();

    // Different numbers of low..high whose greatest common factor is at least 6 and is
    // neither the first nor the second. False when no draw within the kit's cap suits.
    static bool drawCommonFactorNumbers(int low, int high, bool three, StoryNumbers& out);
    // A first number of 4..high and others of low..high, all different, whose least common
    // multiple is below 100, is none of them and is not their product. False when no draw
    // within the kit's cap suits.
    static bool drawCommonMultipleNumbers(int low, int high, bool three, StoryNumbers& out);
    // A number within 5 of the answer, not the answer and not below 4; false when none
    // within the kit's cap.
    static bool drawWrongAnswer(int answer, int& out);

    // The story of that code (0..4 common factor, 10..18 common multiple) and its unit word;
    // metric decides the stacks of story 12.
    static CString storyText(int story, bool three, bool metric, const CString& name, const CString& pronoun,
        const StoryNumbers& numbers);
    static CString storyUnit(int story, bool three, bool metric);

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    MGCFLCMWordProblemsOptions* dialog() { return options(); }

private:
    // Of the last build, for its wrong answers; never stored.
    qint32 m_answer = 0;
    CString m_unit;
};
