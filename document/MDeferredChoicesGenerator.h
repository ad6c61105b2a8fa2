#pragma once

#include "document/MGenerator.h"

class MMathList;

// Keeps the candidate wrong answers a topic gathers while it builds a question.
class MDeferredChoicesGenerator : public MGenerator
{
public:
    MDeferredChoicesGenerator();
    ~MDeferredChoicesGenerator() override;

    // Appends a copy.
    void addCandidate(const MMathList& candidate);
    void clearCandidates();
    int candidateCount() const { return m_candidates.GetCount(); }
    // Owned by this generator; null outside 0..count-1.
    const MMathList* candidateAt(int index) const;
    // Offers the candidates to the question's places from filled on, while filled is below
    // 5. Modes: 1 in order, 2 in random order, 3 in order and 4 in random order each with
    // the percent chance.
    void fillChoicesFromCandidates(int& filled, MExpQuestion* question, int mode, int percent);

private:
    CObList m_candidates; // of MMathList*, owned
};
