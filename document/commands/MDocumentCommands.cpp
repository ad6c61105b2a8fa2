// Commands that act on the whole assignment: scaling to a number of questions, regenerating,
// answer formats, choices, spacing and shared directions.
#include "document/assignment/MDocument.h"

#include "core/util/NumericUtils.h"
#include "document/DocumentPrompts.h"
#include "document/MGenerator.h"
#include "document/MReadOnlyGenerator.h"
#include "document/MRegenerateThreadController.h"
#include "document/commands/DocumentGeneration.h"
#include <QtCore/QCoreApplication>
#include <algorithm>
#include <cmath>
#include <vector>

// Scales, regenerates and edits the question sets of an assignment. Scaling and regenerating queue
// a job for each set that is not read-only and pass the controller to runDocumentGeneration, which
// uses the generationRunner hook defined here if one is installed. Scaling first builds ScaleEntry
// rows, so limits and shares are settled before a set changes. The format, choice and spacing
// commands pass one value down the list, while the directions and edit commands depend on the
// order of the sets.
std::function<void(MGeneratorThreadController&, bool)> MDocument::generationRunner;

namespace {

QString commandText(const char* text) { return QCoreApplication::translate("MDocument", text); }

MGenerator* commandSetAt(const CObList& sets, ListPosition pos) { return static_cast<MGenerator*>(sets.GetAt(pos)); }

// One row of the scaling plan: share is the exact fractional target, wanted the whole number to
// make. A share that is non-zero from the start marks a set whose count is not scaled.
struct ScaleEntry
{
    MGenerator* set;
    bool readOnly;
    int current;
    int minimum;
    int maximum;
    double share;
    int wanted = 0;
};

std::vector<ScaleEntry> scaleEntries(const CObList& sets)
{
    std::vector<ScaleEntry> entries;
    for (ListPosition pos = sets.GetHeadPosition(); pos; sets.GetNext(pos)) {
        MGenerator* set = commandSetAt(sets, pos);
        const bool readOnly = dynamic_cast<MReadOnlyGenerator*>(set) != nullptr;
        const bool custom = set->isCustomQuestionSet();
        const int current = set->numberedQuestionCount();
        // The minimum is 1 throughout. A custom set may hold one question at most, a read-only set
        // can shrink but not grow, and other sets go up to 100.
        entries.push_back({ set, readOnly, current, 1, custom ? 1 : (readOnly ? current : 100), custom ? 1.0 : 0.0 });
    }
    return entries;
}

// The set whose share the next step moves least away from (first on ties); -1 when no set
// may take the step.
int closestStep(const std::vector<ScaleEntry>& entries, int step)
{
    int best = -1;
    double bestDistance = 0;
    for (int i = 0; i < int(entries.size()); ++i) {
        const ScaleEntry& e = entries[size_t(i)];
        // A set at its bound in the direction of the step is passed over. An empty read-only set,
        // with maximum 0 and wanted clamped to 1, can move neither way.
        if (step > 0 ? e.wanted >= e.maximum : e.wanted <= e.minimum)
            continue;
        // Dividing by the share makes the error relative. With shares 2.4 and 12.4 at 2 and 12, a
        // step up costs 0.6 / 2.4 = 0.25 against 0.6 / 12.4 = 0.05, so the second set takes it.
        const double distance = std::abs(e.share - (e.wanted + step)) / e.share;
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

void runDocumentGeneration(MRegenerateThreadController& controller, bool allowRetry)
{
    if (controller.total() < 1)
        return;
    if (MDocument::generationRunner)
        MDocument::generationRunner(controller, allowRetry);
    else
        controller.startSync();
    controller.finishSets();
}

// An empty list gives three zeros. An ordinary set with 10 questions, a custom one with 1 and a
// read-only one with 5 give current 16, minimum 3 and maximum 100 + 1 + 5 = 106.
void MDocument::scaleLimits(int& current, int& minimum, int& maximum) const
{
    current = minimum = maximum = 0;
    for (const ScaleEntry& e : scaleEntries(questionSets)) {
        current += e.current;
        minimum += e.minimum;
        maximum += e.maximum;
    }
}

// Rounds each proportional share, corrects the sum one question at a time, then applies the plan.
// Three sets of 5 scaled to 20 have shares of 6.67 and round to 7 each, 21 in all; the tie goes to
// the first set, giving 6, 7 and 7. Returns false when the request is refused or changes nothing.
bool MDocument::scaleQuestionCounts(int wanted)
{
    if (questionSets.IsEmpty())
        return false;
    std::vector<ScaleEntry> entries = scaleEntries(questionSets);
    int total = 0;
    int lo = 0;
    int hi = 0;
    scaleLimits(total, lo, hi);
    // With no numbered question there is nothing to share out in proportion.
    if (total == wanted || total == 0)
        return false;
    if (wanted < lo) {
        DocumentPrompts::show(DocumentPrompts::Information, commandText("Quantity Too Low"),
            commandText("The minimum number of questions that you can scale to is %1.").arg(lo) + QLatin1Char('\n')
                + commandText("Shorten the assignment by deleting some question sets and then try again."));
        return false;
    }
    if (wanted > hi) {
        DocumentPrompts::show(DocumentPrompts::Information, commandText("Quantity Too High"),
            commandText("You can only scale the number of questions into the range %1 to %2.").arg(lo).arg(hi)
                + QLatin1Char('\n') + commandText("Custom questions cannot be duplicated.") + QLatin1Char('\n')
                + commandText("Question sets from other programs can only be shortened."));
        return false;
    }

    const double factor = double(wanted) / double(total);
    int sum = 0;
    for (ScaleEntry& e : entries) {
        if (nearlyEqual(e.share, 0.0)) {
            e.share = factor * e.current;
            e.wanted = int(std::round(e.share));
            // An empty set has no proportion, but closestStep divides by the share; 0.75 keeps
            // that division defined.
            if (nearlyEqual(e.share, 0.0))
                e.share = 0.75;
            // At most the maximum, then at least the minimum: an empty read-only set has a
            // maximum below its minimum.
            e.wanted = std::max(std::min(e.wanted, e.maximum), e.minimum);
        } else {
            e.wanted = e.current;
        }
        sum += e.wanted;
    }
    // Rounding and clamping can miss the total in either direction. At most one of the two loops
    // runs, as this one stops exactly at the wanted total.
    for (; sum < wanted; ++sum) {
        const int i = closestStep(entries, +1);
        if (i < 0) {
            DocumentPrompts::show(DocumentPrompts::Information, commandText("Scaling Error 1"),
                commandText("Unable to make that many questions."));
            return true;
        }
        ++entries[size_t(i)].wanted;
    }
    for (; sum > wanted; --sum) {
        const int i = closestStep(entries, -1);
        if (i < 0) {
            DocumentPrompts::show(DocumentPrompts::Information, commandText("Scaling Error 2"),
                commandText("Unable to make so few questions."));
            return true;
        }
        --entries[size_t(i)].wanted;
    }

    MRegenerateThreadController controller(true);
    for (const ScaleEntry& e : entries) {
        if (!e.readOnly) {
            controller.addJob(e.set, e.wanted);
            continue;
        }
        // Read-only sets get no job, so they are cut from the end here. A refused deletion must
        // leave the loop, or it would not finish.
        while (e.set->questionCount() > e.wanted) {
            if (!e.set->deleteLastQuestion()) {
                DocumentPrompts::show(DocumentPrompts::Information, commandText("Scaling Error 3"),
                    commandText("Failed to shorten read-only question set."));
                break;
            }
        }
    }
    runDocumentGeneration(controller, true);
    return true;
}

// Queues each set that is not read-only with its present count, so sizes are kept. The result says
// whether one of those sets held questions, not whether generation succeeded.
bool MDocument::regenerateAll(bool allowRetry)
{
    MRegenerateThreadController controller(true);
    bool anyHeldQuestions = false;
    for (ListPosition pos = questionSets.GetHeadPosition(); pos; questionSets.GetNext(pos)) {
        MGenerator* set = commandSetAt(questionSets, pos);
        if (dynamic_cast<MReadOnlyGenerator*>(set))
            continue;
        anyHeldQuestions = anyHeldQuestions || set->questionCount() > 0;
        controller.addJob(set, set->questionCount());
    }
    runDocumentGeneration(controller, allowRetry);
    return anyHeldQuestions;
}

void MDocument::setAnswerFormat(int format)
{
    if ((format != 8 && format != 9) || questionCount() == 0)
        return;
    for (ListPosition pos = questionSets.GetHeadPosition(); pos; questionSets.GetNext(pos))
        commandSetAt(questionSets, pos)->setAnswerFormat(format);
}

void MDocument::setChoicesShown(int count)
{
    for (ListPosition pos = questionSets.GetHeadPosition(); pos; questionSets.GetNext(pos))
        commandSetAt(questionSets, pos)->setChoicesShown(count);
}

void MDocument::setSpaceAfter(int twips)
{
    for (ListPosition pos = questionSets.GetHeadPosition(); pos; questionSets.GetNext(pos))
        commandSetAt(questionSets, pos)->setSpaceAfter(twips);
}

// Changes the set and the unbroken run of sets after it that still show the old directions. With
// A, A, B, A, changing the first to C gives C, C, B, A. Returns false if the set is not in the
// list, and true once the set itself has changed, even if the user declines the rest.
bool MDocument::changeSharedDirections(
    MGenerator* set, const CString& oldDirections, const CString& newDirections, bool dontAsk)
{
    if (oldDirections == newDirections)
        return false;
    bool changed = false;
    bool asked = false;
    ListPosition pos = questionSets.GetHeadPosition();
    while (pos && commandSetAt(questionSets, pos) != set)
        questionSets.GetNext(pos);
    if (!pos)
        return false;
    set->setEditedDirections(newDirections);
    changed = true;
    for (questionSets.GetNext(pos); pos; questionSets.GetNext(pos)) {
        MGenerator* next = commandSetAt(questionSets, pos);
        if (next->effectiveDirections() != oldDirections)
            break;
        if (!asked && !dontAsk) {
            if (!DocumentPrompts::ask(commandText("Shared Directions"),
                    commandText("Do you also want to change the directions for the question sets after this one "
                                "that have been sharing its directions?")))
                break;
            asked = true;
        }
        next->setEditedDirections(newDirections);
    }
    return changed;
}

// Result 1 accepts and ends, 909 accepts and goes on with a copy, and others cancel the current
// dialog. After 909, 909 and a cancel, the set and one copy are in the list, the second copy is
// deleted, and the result is still true.
bool MDocument::editQuestionSet(MGenerator* set)
{
    if (!set || dynamic_cast<MReadOnlyGenerator*>(set))
        return false;
    CString label(commandText("Edit && Continue"));
    int count = -1;
    bool changed = false;
    MGenerator* current = set;
    MGenerator* insertAfter = nullptr; // the set a copy joins behind
    while (true) {
        // Read before the dialog can change them: changeSharedDirections needs the old text to
        // recognise the sets that shared it.
        const CString oldDirections = current->effectiveDirections();
        int result = current->editOptions(1, 1, count, label);
        if (result != 1 && result != 909)
            break;
        if (current == set) {
            if (current->effectiveDirections() != oldDirections && current->usesCustomDirections())
                changeSharedDirections(current, oldDirections, current->effectiveDirections(), false);
        } else {
            ListPosition pos = questionSets.GetHeadPosition();
            while (pos && commandSetAt(questionSets, pos) != insertAfter)
                questionSets.GetNext(pos);
            if (!pos) {
                DocumentPrompts::show(DocumentPrompts::Warning, QStringLiteral("Error 21786"),
                    QStringLiteral("Failed to insert new generator into list."));
                break;
            }
            questionSets.InsertAfter(pos, current);
        }
        changed = true;
        if (result != 909)
            return true;
        label = CString(commandText("Add && Continue"));
        CObject* copied = cloneObject(current);
        auto* copy = dynamic_cast<MGenerator*>(copied);
        if (!copy) {
            delete copied;
            return true;
        }
        // The count must be read before the cloned questions are detached; it is passed to the
        // next dialog. Detached questions have no owner and are deleted here.
        count = copy->questionCount();
        CObList dropped;
        copy->detachQuestions(dropped);
        while (!dropped.IsEmpty())
            delete dropped.RemoveHead();
        copy->setAnswersRevealed(m_answersRevealed);
        insertAfter = current;
        current = copy;
    }
    // A copy whose dialog was not accepted never joined the list.
    if (current != set && !questionSets.Find(current))
        delete current;
    return changed;
}
