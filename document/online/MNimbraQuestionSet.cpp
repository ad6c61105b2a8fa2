/*
 * Turns one question set and its questions into a JSON record, and supplies the lists that go with
 * it: pictures, question identities and the numbers of questions limited to free response. The
 * walks over the questions pass a table or a running counter from the caller, so several sets can
 * add to the same one. Additional questions appear in the pictures and the JSON but are not
 * numbered.
 */
#include "document/online/MNimbraQuestionSet.h"

#include "core/util/MGlobalObject.h"
#include "core/util/NumericUtils.h"
#include "document/MGenerator.h"
#include "document/MReadOnlyGenerator.h"
#include "document/online/MNimbraQuestion.h"
#include "document/online/NimbraSigning.h"
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

MNimbraQuestionSet::MNimbraQuestionSet(MGenerator* set)
    : generator(set)
{
}

MNimbraQuestionSet::~MNimbraQuestionSet()
{
    qDeleteAll(questions);
    qDeleteAll(additionalQuestions);
}

bool MNimbraQuestionSet::isFreeResponseOnlyClass(const QString& name)
{
    // Names are compared exactly, so a class derived from one of these is not recognised unless
    // its own name is listed.
    static const char* const constructions[] = { "MConstructLineSegmentsGenerator", "MConstructMediansGenerator",
        "MConstructPerpBisectorGenerator", "MConstructTrianglesGenerator", "MConstructAltitudesGenerator",
        "MConstructAngleBisectorGenerator", "MConstructAnglesGenerator", "MConstructCirclesGenerator" };
    for (const char* construction : constructions)
        if (name == QLatin1String(construction))
            return true;
    return false;
}

void MNimbraQuestionSet::collectImages(QHash<QByteArray, MNimbraImage*>& table) const
{
    for (const MNimbraQuestion* question : questions)
        question->collectImages(table);
    for (const MNimbraQuestion* question : additionalQuestions)
        question->collectImages(table);
}

void MNimbraQuestionSet::addToIdentityTable(QHash<QByteArray, QList<int>>& table, int& counter) const
{
    // Questions with the same settings and identity share one entry: if the first and third of a
    // set are equal and the counter starts at 0, their list holds 1 and 3.
    for (const MNimbraQuestion* question : questions)
        table[settings + question->idConsts].append(++counter);
}

void MNimbraQuestionSet::listFreeResponseOnly(QStringList& numbers, int& counter) const
{
    const bool wholeSet = isFreeResponseOnlyClass(className);
    for (const MNimbraQuestion* question : questions) {
        // The counter advances for unlisted questions too, which keeps these numbers in step with
        // those of addToIdentityTable when both start from the same value.
        ++counter;
        if (wholeSet || !question->choicesDistinct)
            numbers.append(QString::number(counter));
    }
}

bool MNimbraQuestionSet::canGenerateMore() const
{
    // The null test has to come first, since the last condition calls into the generator.
    // Read-only and custom sets are turned down as well.
    return generator && !dynamic_cast<const MReadOnlyGenerator*>(generator) && !generator->isCustomQuestionSet();
}

void MNimbraQuestionSet::addAdditionalQuestion(MNimbraQuestion* question) { additionalQuestions.append(question); }

QJsonObject MNimbraQuestionSet::preferencesJson() const
{
    const MPreferences& live = theGlobalObject.preferences;
    QJsonObject object;
    object.insert(QStringLiteral("NumChoices"), numChoices);
    // Zero means there is nothing to state for this preference, so the key is left out rather than
    // written with a default.
    if (units != 0)
        object.insert(QStringLiteral("Units"), MPreferences::unitsName(units));
    if (variablePreference != 0)
        object.insert(QStringLiteral("VariablePreference"), MPreferences::variablePreferenceName(variablePreference));
    if (noneOfThese != 0)
        object.insert(QStringLiteral("NoneOfThese"), MPreferences::noneOfTheseName(noneOfThese));
    // The flag recorded in the set decides whether the style is mentioned, while its value comes
    // from the global preferences, so changing those between two calls can change the JSON.
    if (usesGreatestInt)
        object.insert(QStringLiteral("GreatestIntStyle"), MPreferences::greatIntStyleName(live.GreatIntStyle));
    if (usesCombinatorics)
        object.insert(
            QStringLiteral("CombinatoricsStyle"), MPreferences::combinatoricsStyleName(live.CombinatoricsStyle));
    if (usesVectors)
        object.insert(QStringLiteral("VectorNotationStyle"), MPreferences::vectorStyleName(live.VectorStyle));
    // A factor of 1.25 is written as "125".
    if (usesLineThickness) {
        // Rounded half away from zero, written as a string.
        object.insert(
            QStringLiteral("LineThicknessFactor"), QString::number(roundToInt(live.LineThickness.load() * 100.0)));
    }
    return object;
}

QJsonObject MNimbraQuestionSet::toJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("ClassName"), className);
    object.insert(QStringLiteral("Directions"), directions);
    object.insert(QStringLiteral("Description"), description);
    object.insert(QStringLiteral("Settings"), toBase64UrlText(settings));
    object.insert(QStringLiteral("Preferences"), preferencesJson());
    if (modifiedByUser)
        object.insert(QStringLiteral("ModifiedByUser"), true);
    if (!originalProduct.isEmpty())
        object.insert(QStringLiteral("OriginalProduct"), originalProduct);
    QJsonArray list;
    for (const MNimbraQuestion* question : questions)
        list.append(question->toJson());
    object.insert(QStringLiteral("Question"), list);
    // Unlike "Question", which is written even as an empty array, this key appears only when there
    // is something to list.
    if (!additionalQuestions.isEmpty()) {
        QJsonArray extra;
        for (const MNimbraQuestion* question : additionalQuestions)
            extra.append(question->toJson());
        object.insert(QStringLiteral("AdditionalQuestions"), extra);
    }
    return object;
}
