#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class MGenerator;
class MNimbraImage;
class MNimbraQuestion;
class QJsonObject;

// One question set's record for the online classroom. The set fills every field but the
// two question lists (MGenerator::makeNimbraQuestionSet); the posting fills the lists.
class MNimbraQuestionSet
{
public:
    explicit MNimbraQuestionSet(MGenerator* generator);
    ~MNimbraQuestionSet();
    MNimbraQuestionSet(const MNimbraQuestionSet&) = delete;
    MNimbraQuestionSet& operator=(const MNimbraQuestionSet&) = delete;

    // Whether the set's class can only be posted as free response.
    static bool isFreeResponseOnlyClass(const QString& className);

    void collectImages(QHash<QByteArray, MNimbraImage*>& table) const;
    // Files every question under the set's settings followed by its identity, numbering
    // the questions on from counter.
    void addToIdentityTable(QHash<QByteArray, QList<int>>& table, int& counter) const;
    // The running numbers of the questions that cannot be offered as multiple choice.
    void listFreeResponseOnly(QStringList& numbers, int& counter) const;
    bool canGenerateMore() const;
    // Takes ownership.
    void addAdditionalQuestion(MNimbraQuestion* question);

    QJsonObject toJson() const;
    // The style members read the live preferences at the moment of writing.
    QJsonObject preferencesJson() const;

    MGenerator* generator; // not owned: the document's set
    QString className;
    QByteArray settings;
    QString directions;
    QString description;
    QString originalProduct;
    qint32 numChoices = 0;
    QList<MNimbraQuestion*> questions;           // owned, in ascending question number
    QList<MNimbraQuestion*> additionalQuestions; // owned
    bool modifiedByUser = false;
    bool usesGreatestInt = false;
    bool usesCombinatorics = false;
    bool usesVectors = false;
    bool usesLineThickness = false;
    qint32 noneOfThese = 0;
    qint32 units = 0;
    qint32 variablePreference = 0;
};
