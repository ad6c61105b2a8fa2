#pragma once

#include <QtCore/QtGlobal>

class QJsonObject;

// The teacher's choices for one posting to the online classroom: how questions vary
// between students, delayed choices, additional questions and hidden answers.
class MNimbraAssignmentOptions
{
public:
    MNimbraAssignmentOptions() = default;

    // Takes the delay only while delayed choices are on and the value is positive.
    void setChoiceDelay(qint32 seconds);
    QJsonObject toJson() const;

    qint32 content = 0; // 0 every student gets the same questions, 1 different questions
    bool scrambleQuestions = false;
    bool scrambleChoices = false;
    bool delayChoices = false;
    qint32 choiceDelay = 10; // seconds
    bool askAdditionalQuestions = false;
    qint32 percentRequired = 0; // of a set's designed length
    bool hideAnswers = false;
};
