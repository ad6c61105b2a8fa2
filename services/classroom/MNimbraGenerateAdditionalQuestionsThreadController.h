#pragma once

#include "core/util/AdaptiveMutex.h"
#include "document/MGeneratorThreadController.h"
#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QStringList>

class MNimbraQuestionSet;

// Makes extra questions for a posting, so that students can get different or further
// questions. Every new question becomes its service record at once and is kept only when
// no question of the same identity exists in the assignment or among the extras so far.
class MNimbraGenerateAdditionalQuestionsThreadController : public MGeneratorThreadController
{
    Q_OBJECT
public:
    // The identity table belongs to the posting and outlives the controller.
    MNimbraGenerateAdditionalQuestionsThreadController(QHash<QByteArray, QList<int>>* identityTable,
        bool differentQuestions, bool additionalQuestions, QObject* parent = nullptr);
    ~MNimbraGenerateAdditionalQuestionsThreadController() override;

    // On the GUI thread before the run; the record stays the posting's.
    void addQuestionSet(MNimbraQuestionSet* record);
    bool acceptQuestion(MGenerator* generator, MExpQuestion* question) override;
    // One line per short set: "<description> -- Missing <n> of <wanted>".
    QStringList missingReport() const;

    double factor() const { return m_factor; }

private:
    // Workers on different sets reach acceptQuestion at once: the identities and numbers
    // of all sets are shared.
    AdaptiveMutex m_identityMutex;
    QHash<QByteArray, QList<int>>* m_identityTable; // not owned, under m_identityMutex
    QHash<MGenerator*, MNimbraQuestionSet*> m_setRecords; // not owned
    double m_factor;
    int m_nextNumber = 1001; // under m_identityMutex
};
