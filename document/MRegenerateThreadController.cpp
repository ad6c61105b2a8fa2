#include "document/MRegenerateThreadController.h"

#include "core/model/CObList.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"

MRegenerateThreadController::MRegenerateThreadController(bool copyLayout)
    : MGeneratorThreadController(nullptr)
    , m_copyLayout(copyLayout)
{
}

MRegenerateThreadController::~MRegenerateThreadController()
{
    stopWorkers();
    for (auto it = m_oldQuestions.cbegin(); it != m_oldQuestions.cend(); ++it)
        it.key()->endBulkAccept();
    for (CObList* list : std::as_const(m_oldQuestions)) {
        while (!list->IsEmpty())
            delete list->RemoveHead();
        delete list;
    }
}

bool MRegenerateThreadController::acceptQuestion(MGenerator* generator, MExpQuestion* question)
{
    // The set itself is the caller's to touch (its lock is held); only the table is shared.
    // The set takes questions in bulk from the moment its old ones go aside until it is
    // finished, so only its first question of the run needs the table.
    if (!generator->isBulkAccepting()) {
        QMutexLocker lock(&m_oldQuestionsMutex);
        if (!m_oldQuestions.contains(generator)) {
            auto* aside = new CObList;
            m_oldQuestions.insert(generator, aside);
            lock.unlock();
            generator->detachQuestions(*aside);
            generator->beginBulkAccept();
        }
    }
    // The worker has run the validity test on its copy; the set refuses duplicates.
    if (generator->acceptValidQuestion(question))
        return true;
    delete question;
    return false;
}

const CObList* MRegenerateThreadController::oldQuestions(MGenerator* generator) const
{
    QMutexLocker lock(&m_oldQuestionsMutex);
    return m_oldQuestions.value(generator);
}

void MRegenerateThreadController::finishRun()
{
    finishSets();
}

void MRegenerateThreadController::finishJob(MGeneratorJob& job)
{
    finishSet(job);
}

void MRegenerateThreadController::finishSets()
{
    // The sets the run filled were finished on their workers already.
    for (const MGeneratorJob* job : jobs()) {
        if (!job->finished)
            finishSet(*job);
    }
}

void MRegenerateThreadController::finishSet(const MGeneratorJob& job)
{
    MGenerator* set = job.generator;
    // The copies ran the topic's steps, which set the directions and description from the
    // options; the set takes them. Only a copy that made an accepted question counts: an
    // idle copy still holds what its set had when it was copied, and the set's own may have
    // been changed meanwhile.
    if (job.lastMaker)
        set->takeGeneratedTexts(*job.lastMaker);
    // A set that received no question keeps the questions it had.
    const CObList* old = oldQuestions(set);
    if (!old)
        return;
    set->endBulkAccept();
    set->shuffleQuestions();
    set->copySpacingAndFormat(m_copyLayout ? old : nullptr);
}
