/*
 * Turns the choices for one posting into JSON, writing a switch only when it is on and applies; an
 * absent key stands for the rest.
 */
#include "services/classroom/MNimbraAssignmentOptions.h"

#include <QtCore/QJsonObject>

void MNimbraAssignmentOptions::setChoiceDelay(qint32 seconds)
{
    // The flag has to be set before this call. With the flag off, or with 0 seconds, the earlier
    // value stays, which is 10 at first.
    if (delayChoices && seconds > 0)
        choiceDelay = seconds;
}

QJsonObject MNimbraAssignmentOptions::toJson() const
{
    QJsonObject object;
    const bool same = content == 0;
    object.insert(QStringLiteral("Content"), same ? QStringLiteral("SameQuestions") : QStringLiteral("DifferentQuestions"));
    // Scrambling only means something when every student gets the same questions.
    if (same && scrambleQuestions)
        object.insert(QStringLiteral("ScrambleQuestions"), true);
    if (same && scrambleChoices)
        object.insert(QStringLiteral("ScrambleChoices"), true);
    if (askAdditionalQuestions) {
        object.insert(QStringLiteral("AskAdditionalQuestions"), true);
        object.insert(QStringLiteral("AdditionalQuestionsRule"),
            QJsonObject { { QStringLiteral("PercentRequired"), percentRequired } });
    }
    // The delay goes out only beside its flag, since choiceDelay holds a number even when unused.
    if (delayChoices) {
        object.insert(QStringLiteral("DelayChoices"), true);
        object.insert(QStringLiteral("ChoiceDelay"), choiceDelay);
    }
    if (hideAnswers)
        object.insert(QStringLiteral("HideAnswers"), true);
    return object;
}
