#include "present/MPresentationView.h"

#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/assignment/MDocument.h"
#include "present/MPresentationViewForm.h"
#include <QtGui/QAction>
#include <array>
#include <utility>

// New questions like the presented ones ("candidates"), made one at a time by the shown
// questions' own sets on the GUI thread, and the three ways out of them. The view owns the
// candidates until a set takes one; whatever no set takes is deleted on the spot. Replace and
// Add announce their change once, so the main window keeps each as one undo step.

namespace {

// A set that can make only the question already shown keeps its last try after this many.
constexpr int kCandidateTries = 20;

MDocument& presented()
{
    return theGlobalObject.document();
}

// A candidate with the document question and the set it stands for, all found before the
// first change: a change can move the numbers that the others are found by.
struct CandidatePlace
{
    MExpQuestion* candidate = nullptr; // the view's until a set takes it
    MExpQuestion* shown = nullptr; // the document's
    MGenerator* set = nullptr; // the document's
};

// A set's build writes its directions and description afresh; making candidates is no
// change of the assignment, so the set gets its own texts back.
class SetTextsKept
{
public:
    explicit SetTextsKept(MGenerator& set)
        : m_set(set)
        , m_directions(set.directions())
        , m_description(set.getDescription())
    {
    }
    ~SetTextsKept()
    {
        m_set.setGeneratedDirections(m_directions);
        m_set.setDescription(m_description);
    }
    SetTextsKept(const SetTextsKept&) = delete;
    SetTextsKept& operator=(const SetTextsKept&) = delete;

private:
    MGenerator& m_set;
    const CString m_directions;
    const CString m_description;
};

} // namespace

void MPresentationView::on_actionRegenerate_triggered()
{
    showNavigationActions(false);
    MDocument& doc = presented();
    for (int k = 1; k <= paneCount(); ++k) {
        const int number = m_firstNumber + k - 1;
        const MExpQuestion* shown = doc.findQuestionByNumber(number);
        MGenerator* set = shown ? doc.findQuestionSet(shown) : nullptr;
        if (!canRegenerate(set))
            continue;
        MExpQuestion*& slot = m_candidates[k - 1];
        const SetTextsKept kept(*set);
        for (int attempt = 0; attempt < kCandidateTries; ++attempt) {
            delete slot;
            slot = set->generateQuestion();
            if (!slot)
                break;
            slot->setNumber(number);
            if (!slot->hasSameSignature(*shown))
                break;
        }
    }
    hideAnswersIfAutoHide();
    refreshPanes();
}

void MPresentationView::on_actionDiscard_triggered()
{
    showNavigationActions(true);
    deleteCandidates();
    refreshPanes();
}

namespace {

// Takes every candidate out of its slot, with what it stands for.
std::array<CandidatePlace, 4> takeCandidates(std::array<MExpQuestion*, 4>& held, int firstNumber, int paneCount)
{
    MDocument& doc = presented();
    std::array<CandidatePlace, 4> places {};
    for (int k = 1; k <= 4; ++k) {
        CandidatePlace& place = places[k - 1];
        place.candidate = std::exchange(held[k - 1], nullptr);
        if (!place.candidate || k > paneCount)
            continue;
        place.shown = doc.findQuestionByNumber(firstNumber + k - 1);
        place.set = place.shown ? doc.findQuestionSet(place.shown) : nullptr;
    }
    return places;
}

} // namespace

void MPresentationView::on_actionReplace_triggered()
{
    showNavigationActions(true);
    MDocument& doc = presented();
    const bool answers = doc.answersRevealed() != 0;
    bool changed = false;
    for (CandidatePlace& place : takeCandidates(m_candidates, m_firstNumber, paneCount())) {
        if (place.set && place.set->replaceQuestion(place.shown, place.candidate))
            changed = true;
        else
            delete place.candidate;
    }
    // The panes gave the shown questions the answers switch; the new ones follow the
    // document too.
    doc.setAnswersRevealed(answers);
    if (changed)
        doc.markChanged(true);
    refreshPanes();
}

void MPresentationView::on_actionAdd_triggered()
{
    showNavigationActions(true);
    MDocument& doc = presented();
    const bool answers = doc.answersRevealed() != 0;
    bool changed = false;
    for (CandidatePlace& place : takeCandidates(m_candidates, m_firstNumber, paneCount())) {
        if (place.set && place.set->acceptQuestion(place.candidate))
            changed = true;
        else
            delete place.candidate;
    }
    doc.setAnswersRevealed(answers);
    if (changed) {
        // The sets after a grown one move up.
        doc.renumber();
        doc.markChanged(true);
    }
    refreshPanes();
    updateNavigation();
}
