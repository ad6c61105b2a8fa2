/*
 * Gathers copies of candidate answers in a list of owned pointers and later offers them to a
 * question's free places.
 */
#include "document/MDeferredChoicesGenerator.h"

#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "graphs/MMathList.h"

MDeferredChoicesGenerator::MDeferredChoicesGenerator() = default;

MDeferredChoicesGenerator::~MDeferredChoicesGenerator() { clearCandidates(); }

void MDeferredChoicesGenerator::addCandidate(const MMathList& candidate) { m_candidates.AddTail(new MMathList(candidate)); }

const MMathList* MDeferredChoicesGenerator::candidateAt(int index) const
{
    if (index < 0 || index >= m_candidates.GetCount())
        return nullptr;
    return static_cast<const MMathList*>(m_candidates.GetAt(m_candidates.FindIndex(index)));
}

void MDeferredChoicesGenerator::clearCandidates()
{
    while (!m_candidates.IsEmpty())
        delete m_candidates.RemoveHead();
}

void MDeferredChoicesGenerator::fillChoicesFromCandidates(int& filled, MExpQuestion* question, int mode, int percent)
{
    if (filled >= MExpQuestion::kChoicePlaces)
        return;
    // The shuffle reorders the stored list itself, so candidateAt gives other candidates for the
    // same index afterwards.
    if (mode == 2 || mode == 4)
        m_candidates.Shuffle();
    const bool byChance = mode == 3 || mode == 4;
    for (ListPosition pos = m_candidates.GetHeadPosition(); pos && filled < MExpQuestion::kChoicePlaces;) {
        const auto* candidate = static_cast<const MMathList*>(m_candidates.GetNext(pos));
        if (byChance && !randomChance(percent))
            continue;
        // A refused candidate leaves filled as it was. If place 2 refuses one because it equals
        // choice 0, the next candidate is offered place 2 again.
        if (question->setChoice(filled, *candidate, false))
            ++filled;
    }
}
