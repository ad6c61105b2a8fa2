/*
 * Tests whether a wrong choice holds anything and brings the content's 0-or-1 switches into range.
 */
#include "custom/MCustomQuestionFields.h"

#include <algorithm>

bool MCustomQuestionFields::anyChoiceFilled() const
{
    for (int i = 0; i < kWrongChoices; ++i) {
        if (choiceFilled(i))
            return true;
    }
    return false;
}

void MCustomQuestionFields::keepWithinRules()
{
    // A stored 7 becomes 1 and -3 becomes 0.
    const auto flag = [](qint32& value) { value = std::clamp<qint32>(value, 0, 1); };
    flag(multipleChoice);
    flag(pageWrap);
    flag(questionHasGraph);
    flag(answerHasGraph);
    for (qint32& attached : choiceHasGraph)
        flag(attached);
}
