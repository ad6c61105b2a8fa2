/*
 * Decides how many additional questions each question set should get and which generated ones are
 * kept. addQuestionSet registers a set and queues its job; acceptQuestion is then offered each
 * result and keeps it only when its identity is not yet in the table shared by all sets. After a
 * run, missingReport lists the jobs that fell short.
 */
#include "services/classroom/MNimbraGenerateAdditionalQuestionsThreadController.h"

#include "core/util/NumericUtils.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/online/MNimbraQuestion.h"
#include "document/online/MNimbraQuestionSet.h"
#include <algorithm>
#include <memory>

namespace {

// The additional questions raise the factor only when students get different questions; otherwise
// it is 1.0 whatever that flag says.
double questionsWantedPerQuestion(bool differentQuestions, bool additionalQuestions)
{
    if (differentQuestions)
        return additionalQuestions ? 4.0 : 3.0;
    return 1.0;
}

} // namespace

MNimbraGenerateAdditionalQuestionsThreadController::MNimbraGenerateAdditionalQuestionsThreadController(
    QHash<QByteArray, QList<int>>* identityTable, bool differentQuestions, bool additionalQuestions, QObject* parent)
    : MGeneratorThreadController(parent)
    , m_identityTable(identityTable)
    , m_factor(questionsWantedPerQuestion(differentQuestions, additionalQuestions))
{
}

MNimbraGenerateAdditionalQuestionsThreadController::~MNimbraGenerateAdditionalQuestionsThreadController()
{
    // No worker may reach acceptQuestion while the members go.
    stopWorkers();
}

void MNimbraGenerateAdditionalQuestionsThreadController::addQuestionSet(MNimbraQuestionSet* record)
{
    // The set is registered before its job is added, because acceptQuestion turns down a question
    // whose generator it cannot find.
    m_setRecords.insert(record->generator, record);
    // At least 5 are requested, so that small sets get some variety too: with a factor of 3, a set
    // of 4 questions wants 12, while a set of 1 would want 3 and is raised to 5.
    const int wanted = std::max(5, ceilToInt(static_cast<double>(record->questions.size()) * m_factor));
    addJob(record->generator, wanted);
}

bool MNimbraGenerateAdditionalQuestionsThreadController::acceptQuestion(MGenerator* generator, MExpQuestion* question)
{
    MNimbraQuestionSet* record = m_setRecords.value(generator);
    // Takes ownership at once, so the question is freed on every way out, including the
    // rejections.
    std::unique_ptr<MExpQuestion> made(question);
    if (!record)
        return false;
    std::unique_ptr<MNimbraQuestion> exported(made->exportToNimbra());
    made.reset();
    // The settings are part of the key, so equal constants under different settings count as
    // different questions.
    const QByteArray key = record->settings + exported->idConsts;
    {
        // The check and the insertion share one lock; otherwise two workers with the same key
        // could both find it absent and both keep their question. The lock also covers
        // m_nextNumber, which advances only for accepted questions.
        QMutexLocker lock(&m_identityMutex);
        if (m_identityTable->contains(key))
            return false;
        m_identityTable->insert(key, QList<int> { m_nextNumber++ });
    }
    // The record is the set's, whose lock the caller holds.
    record->addAdditionalQuestion(exported.release());
    return true;
}

QStringList MNimbraGenerateAdditionalQuestionsThreadController::missingReport() const
{
    QStringList lines;
    for (const MGeneratorJob* job : jobs()) {
        // A job that wanted 12 and made 9 is reported as "Missing 3 of 12"; complete jobs add no
        // line, so an empty list means nothing is missing.
        if (job->done < job->wanted)
            lines.append(QStringLiteral("%1 -- Missing %2 of %3")
                             .arg(QString::fromUtf8(job->generator->getDescription().data()))
                             .arg(job->wanted - job->done)
                             .arg(job->wanted));
    }
    return lines;
}
