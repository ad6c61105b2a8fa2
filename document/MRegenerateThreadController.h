#pragma once

#include "document/MGeneratorThreadController.h"
#include <QtCore/QHash>
#include <memory>

class CObList;

// Replaces the questions of each job's set: the first question that comes back for a set
// moves its questions aside, the new ones fill it, and finishSets shuffles, renumbers and
// gives them the old spacing and format, and each set takes the directions and description
// that its copies made from its options. The old questions die with the controller.
class MRegenerateThreadController : public MGeneratorThreadController
{
    Q_OBJECT

public:
    explicit MRegenerateThreadController(bool copyLayout);
    ~MRegenerateThreadController() override;

    bool acceptQuestion(MGenerator* generator, MExpQuestion* question) override;
    // On the GUI thread once the run is over and no retry follows.
    void finishSets();
    void finishRun() override;

    bool copyLayout() const { return m_copyLayout; }
    // The questions a set had before this run, or null when it received none.
    const CObList* oldQuestions(MGenerator* generator) const;

private:
    bool m_copyLayout;
    QHash<MGenerator*, CObList*> m_oldQuestions; // owned lists with owned questions
};
