// Versions of an assignment: shuffled choices and questions, merged like sets, sets grouped
// by their directions, and the preparation of each further printed version.
#include "document/assignment/MDocument.h"

#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/MReadOnlyGenerator.h"
#include "document/MRegenerateThreadController.h"
#include "document/commands/DocumentGeneration.h"
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>

namespace {

// Reorders, merges and regroups question sets to make further versions of an assignment. The
// methods move the set pointers out of a CObList and back into it, so a set taken out must be put
// back or deleted, and questions pass between sets by detachQuestions and adoptQuestions. The two
// helpers that take a list as a parameter leave renumbering to their callers. prepareNextVersion
// chains the steps according to its flags.
MGenerator* scrambleSetAt(const CObList& sets, ListPosition pos) { return static_cast<MGenerator*>(sets.GetAt(pos)); }

// Leaves the list empty and the caller responsible for the sets.
QList<MGenerator*> takeSetsForScramble(CObList& sets)
{
    QList<MGenerator*> taken;
    while (!sets.IsEmpty())
        taken.append(static_cast<MGenerator*>(sets.RemoveHead()));
    return taken;
}

// One set holding exactly one question, or no sets: nothing can move.
bool nothingToScramble(const CObList& sets)
{
    return sets.IsEmpty() || (sets.GetCount() == 1 && scrambleSetAt(sets, sets.GetHeadPosition())->questionCount() == 1);
}

QString directionsInForce(const MGenerator* set) { return QString::fromUtf8(set->effectiveDirections().data()); }

} // namespace

void MDocument::scrambleChoices()
{
    if (questionCount() == 0)
        return;
    for (ListPosition pos = questionSets.GetHeadPosition(); pos; questionSets.GetNext(pos))
        scrambleSetAt(questionSets, pos)->scrambleChoices();
}

bool MDocument::scrambleWithinSets()
{
    bool changed = false;
    for (ListPosition pos = questionSets.GetHeadPosition(); pos; questionSets.GetNext(pos)) {
        MGenerator* set = scrambleSetAt(questionSets, pos);
        if (set->questionCount() > 1 && set->shuffleQuestions())
            changed = true;
    }
    if (changed)
        renumber();
    return changed;
}

// Sets with equal settings snapshots are joined into the first of them, which keeps its place. For
// A, B, A the last set hands its questions to the first and is deleted, leaving A, B.
bool MDocument::mergeLikeSets(CObList& sets)
{
    bool merged = false;
    QHash<QByteArray, MGenerator*> firstWithSettings;
    for (ListPosition pos = sets.GetHeadPosition(); pos;) {
        // Kept because GetNext moves pos on before the set may be removed; pos then stays on a
        // node that is still in the list.
        const ListPosition here = pos;
        MGenerator* set = static_cast<MGenerator*>(sets.GetNext(pos));
        // Custom questions are each their own: never alike.
        if (set->isCustomQuestionSet())
            continue;
        const QByteArray snapshot = set->settingsSnapshot();
        MGenerator* first = firstWithSettings.value(snapshot);
        if (!first) {
            firstWithSettings.insert(snapshot, set);
            continue;
        }
        CObList questions;
        set->detachQuestions(questions);
        first->adoptQuestions(questions);
        sets.RemoveAt(here);
        delete set;
        merged = true;
    }
    return merged;
}

bool MDocument::mergeAllLikeSets()
{
    const bool merged = mergeLikeSets(questionSets);
    if (merged)
        renumber();
    return merged;
}

// Shuffles the questions of the whole list, then rebuilds sets around the new order. If A holds
// a1, a2 and B holds b1, the order a1, b1, a2 gives A, B and a copy of A, while a2, a1, b1 gives
// just A and B.
bool MDocument::scrambleAcrossSets(CObList& sets)
{
    if (nothingToScramble(sets))
        return false;
    mergeLikeSets(sets);

    struct Pair
    {
        MExpQuestion* question;
        MGenerator* set;
    };
    QList<Pair> pairs;
    const QList<MGenerator*> taken = takeSetsForScramble(sets);
    for (MGenerator* set : taken) {
        CObList questions;
        set->detachQuestions(questions);
        while (!questions.IsEmpty())
            pairs.append({ static_cast<MExpQuestion*>(questions.RemoveHead()), set });
    }
    for (int i = 0; i + 1 < pairs.size(); ++i) {
        const int j = randomInt(i, int(pairs.size()) - 1);
        if (j != i)
            std::swap(pairs[i], pairs[j]);
    }

    QSet<MGenerator*> used;
    MGenerator* previous = nullptr;
    MGenerator* lastAppended = nullptr;
    for (const Pair& pair : pairs) {
        CObList one;
        one.AddTail(pair.question);
        // Neighbours from one set stay together. They join lastAppended rather than pair.set,
        // because the latest piece may be a copy.
        if (pair.set == previous) {
            lastAppended->adoptQuestions(one);
        } else if (used.contains(pair.set)) {
            // Questions of one set that end up apart go into copies with the same settings.
            MGenerator* copy = pair.set->cloneForThreads(1).value(0);
            copy->adoptQuestions(one);
            sets.AddTail(copy);
            lastAppended = copy;
        } else {
            used.insert(pair.set);
            pair.set->adoptQuestions(one);
            sets.AddTail(pair.set);
            lastAppended = pair.set;
        }
        previous = pair.set;
    }
    // A set without questions produced no pair and was not put back in the list, so it is deleted
    // here.
    for (MGenerator* set : taken) {
        if (!used.contains(set))
            delete set;
    }
    return true;
}

bool MDocument::scrambleAllQuestions()
{
    const bool scrambled = scrambleAcrossSets(questionSets);
    if (scrambled)
        renumber();
    return scrambled;
}

// Shuffles within runs of consecutive sets that have the same directions, so questions do not
// leave their run. Directions A, A, B, A make three runs; the last A is not joined to the first
// two.
bool MDocument::scrambleByDirections()
{
    if (nothingToScramble(questionSets))
        return false;
    CObList result;
    CObList run;
    QString runDirections;
    auto flushRun = [&] {
        scrambleAcrossSets(run);
        while (!run.IsEmpty())
            result.AddTail(run.RemoveHead());
    };
    while (!questionSets.IsEmpty()) {
        auto* set = static_cast<MGenerator*>(questionSets.RemoveHead());
        if (!run.IsEmpty() && directionsInForce(set) != runDirections)
            flushRun();
        runDirections = directionsInForce(set);
        run.AddTail(set);
    }
    // The loop flushes a run when the next one begins, so the last run is still waiting here.
    flushRun();
    while (!result.IsEmpty())
        questionSets.AddTail(result.RemoveHead());
    renumber();
    return true;
}

// Moves each set behind the last one with the same directions, keeping the order within a group.
// A, B, A becomes A, A, B and returns true; A, A, B stays and returns false, since its second A
// already follows the tail.
bool MDocument::groupByDirections()
{
    bool moved = false;
    CObList grouped;
    QHash<QString, ListPosition> lastOfGroup;
    while (!questionSets.IsEmpty()) {
        auto* set = static_cast<MGenerator*>(questionSets.RemoveHead());
        const QString key = directionsInForce(set);
        const auto found = lastOfGroup.constFind(key);
        if (found != lastOfGroup.cend() && *found != grouped.GetTailPosition()) {
            lastOfGroup[key] = grouped.InsertAfter(*found, set);
            moved = true;
        } else {
            lastOfGroup[key] = grouped.AddTail(set);
        }
    }
    while (!grouped.IsEmpty())
        questionSets.AddTail(grouped.RemoveHead());
    renumber();
    return moved;
}

// Compares directions() and not the effective directions used by groupByDirections. Each first set
// pulls its later matches up behind it, and numbering is left as it was.
void MDocument::groupMergedSets()
{
    CObList result;
    while (!questionSets.IsEmpty()) {
        auto* first = static_cast<MGenerator*>(questionSets.RemoveHead());
        result.AddTail(first);
        for (ListPosition pos = questionSets.GetHeadPosition(); pos;) {
            const ListPosition here = pos;
            auto* set = static_cast<MGenerator*>(questionSets.GetNext(pos));
            if (set->directions() == first->directions()) {
                questionSets.RemoveAt(here);
                result.AddTail(set);
            }
        }
    }
    while (!result.IsEmpty())
        questionSets.AddTail(result.RemoveHead());
}

// The flags are independent bits: 6 shuffles choices (2) and questions within sets (4).
// Regenerating comes first, as new questions would replace those already shuffled. The last
// renumber runs whatever the flags are.
void MDocument::prepareNextVersion(int flags)
{
    if (flags & 1) {
        MRegenerateThreadController controller(true);
        for (ListPosition pos = questionSets.GetHeadPosition(); pos; questionSets.GetNext(pos)) {
            MGenerator* set = scrambleSetAt(questionSets, pos);
            if (!dynamic_cast<MReadOnlyGenerator*>(set))
                controller.addJob(set, set->questionCount());
        }
        runDocumentGeneration(controller, false);
    }
    if (flags & 2)
        scrambleChoices();
    if (flags & 4)
        scrambleWithinSets();
    if (flags & 8)
        scrambleByDirections();
    if ((flags & 16) && scrambleAcrossSets(questionSets))
        renumber();
    renumber();
}
