#pragma once

#include "document/MGeneratorThreadController.h"
#include <QtCore/QHash>
#include <memory>

class CObList;

// Replaces the questions of each job's set: the first question that comes back for a set
// moves its questions aside, the new ones fill it, and the set is finished: its questions
// shuffled, renumbered and given the old spacing and format, and the set takes the directions
// and description that its copies made from its options. A set is finished on the worker that
// fills it, or by finishSets after the run when the run leaves it short. The old questions die
// with the controller.
class MRegenerateThreadController : public MGeneratorThreadController
{
    Q_OBJECT

public:
    explicit MRegenerateThreadController(bool copyLayout);
    ~MRegenerateThreadController() override;

    bool acceptQuestion(MGenerator* generator, MExpQuestion* question) override;
    // On the GUI thread once the run is over and no retry follows: the sets the run did not
    // fill (the filled ones were finished as they filled).
    void finishSets();
    void finishRun() override;

    bool copyLayout() const { return m_copyLayout; }
    // The questions a set had before this run, or null when it received none.
    const CObList* oldQuestions(MGenerator* generator) const;

protected:
    void finishJob(MGeneratorJob& job) override;

private:
    void finishSet(const MGeneratorJob& job);

    bool m_copyLayout;
    // Workers on different sets reach acceptQuestion at once: the lists are shared.
    mutable AdaptiveMutex m_oldQuestionsMutex;
    QHash<MGenerator*, CObList*> m_oldQuestions; // owned lists with owned questions
};
