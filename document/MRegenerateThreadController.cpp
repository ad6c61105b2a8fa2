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
    if (!m_oldQuestions.contains(generator)) {
        auto* aside = new CObList;
        generator->detachQuestions(*aside);
        m_oldQuestions.insert(generator, aside);
        generator->beginBulkAccept();
    }
    // The worker has run the validity test on its copy; the set refuses duplicates.
    if (generator->acceptValidQuestion(question))
        return true;
    delete question;
    return false;
}

const CObList* MRegenerateThreadController::oldQuestions(MGenerator* generator) const
{
    return m_oldQuestions.value(generator);
}

void MRegenerateThreadController::finishRun() { finishSets(); }

void MRegenerateThreadController::finishSets()
{
    // The copies ran the topic's steps, which set the directions and description from the
    // options; the sets take them. Only a copy that made an accepted question counts: an
    // idle copy still holds what its set had when it was copied, and the set's own may have
    // been changed meanwhile.
    for (const MGeneratorJob* job : jobs()) {
        if (job->lastMaker)
            job->generator->takeGeneratedTexts(*job->lastMaker);
    }
    for (auto it = m_oldQuestions.cbegin(); it != m_oldQuestions.cend(); ++it) {
        MGenerator* set = it.key();
        set->endBulkAccept();
        set->shuffleQuestions();
        set->copySpacingAndFormat(m_copyLayout ? it.value() : nullptr);
    }
}
