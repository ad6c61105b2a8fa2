/*
 * Appends each set to the document first and fills it there, question by question; numbering waits
 * until the last set is in.
 */
#include "bench/support/SumAssignment.h"

#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "tests/document/GeneratorTestSupport.h"

void fillWithSumSets(MDocument& doc, int sets, int questionsPerSet, int seed)
{
    doc.reset();
    zvSrand(seed);
    for (int s = 0; s < sets; ++s) {
        auto* set = new zvtest::SumGenerator;
        doc.questionSets.AddTail(set);
        // A refused question also uses up one of the 1000 tries, so a set can end short.
        for (int guard = 0; set->questionCount() < questionsPerSet && guard < 1000; ++guard) {
            MExpQuestion* q = set->generateQuestion();
            if (!set->acceptQuestion(q))
                delete q;
        }
        set->setGeneratedDirections(s % 2 ? "Find each sum." : "Add the numbers.");
    }
    doc.renumber();
}
