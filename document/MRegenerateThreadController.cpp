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
    }
    if (generator->acceptQuestion(question))
        return true;
    delete question;
    return false;
}

const CObList* MRegenerateThreadController::oldQuestions(MGenerator* generator) const
{
    return m_oldQuestions.value(generator);
}

void MRegenerateThreadController::finishSets()
{
    for (auto it = m_oldQuestions.cbegin(); it != m_oldQuestions.cend(); ++it) {
        MGenerator* set = it.key();
        set->shuffleQuestions();
        set->copySpacingAndFormat(m_copyLayout ? it.value() : nullptr);
    }
}
