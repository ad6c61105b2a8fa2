/*
 * Runs the document-wide commands on small assignments and checks the resulting question counts,
 * directions and flags: scaling, regenerating, formatting, changing shared directions and editing
 * a set through its options dialog. Nothing waits for a user. PromptRecorder supplies the answers
 * to questions and keeps the messages, while DialogScript plays the options dialog through the
 * static hook SumOptions::answer. Both must be in place before the command under test is called,
 * and their records are read afterwards.
 */
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/MReadOnlyGenerator.h"
#include "document/assignment/MDocument.h"
#include "tests/document/assignment/DocumentTestSupport.h"
#include "tests/document/file/AssignmentTestSupport.h"

#include <gtest/gtest.h>

using namespace zvtest;

namespace {

class DocumentCommandsTest : public DocumentTest
{
protected:
    // Gives the number of questions in each set, in document order, so one comparison covers both
    // the sizes and the number of sets.
    std::vector<int> counts()
    {
        std::vector<int> result;
        for (int i = 0; i < doc().questionSetCount(); ++i)
            result.push_back(doc().questionSetAt(i)->questionCount());
        return result;
    }

    // Puts the read-only copy straight into the document's list, which is why it has to renumber
    // the document itself.
    MReadOnlyGenerator* addReadOnlySet(int count)
    {
        auto source = makeSumSet(count, 8);
        MReadOnlyGenerator* copy = source->makeReadOnlyCopy();
        doc().questionSets.AddTail(copy);
        doc().renumber();
        return copy;
    }
};

} // namespace

TEST_F(DocumentCommandsTest, ScalingSharesTheQuestionsInProportion)
{
    zvSrand(5);
    struct Row
    {
        std::vector<int> before;
        int wanted;
        std::vector<int> after;
    };
    const Row rows[] = {
        { { 10, 5 }, 30, { 20, 10 } },
        { { 10, 5 }, 4, { 3, 1 } },
        { { 1, 1, 1 }, 4, { 2, 1, 1 } },
    };
    for (const Row& row : rows) {
        // The fixture's document is shared by all rows, so each one has to start from an empty
        // list.
        doc().deleteQuestionSets();
        for (int n : row.before)
            addSet(n);
        EXPECT_TRUE(doc().scaleQuestionCounts(row.wanted));
        EXPECT_EQ(counts(), row.after);
    }
}

TEST_F(DocumentCommandsTest, ReadOnlySetsOnlyShrinkAndLimitsCountThem)
{
    addSet(4);
    addReadOnlySet(6);
    int current = 0;
    int minimum = 0;
    int maximum = 0;
    // With 4 live and 6 read-only questions, the minimum of 2 is one question per set. The maximum
    // of 106 is 100 plus the 6 read-only ones; in the next test, 2 read-only questions give 102 in
    // the same way.
    doc().scaleLimits(current, minimum, maximum);
    EXPECT_EQ(current, 10);
    EXPECT_EQ(minimum, 2);
    EXPECT_EQ(maximum, 106);
    // Halving 10 to 5 turns 4 and 6 into 2 and 3. A read-only set can lose questions this way, and
    // it must still be a read-only set afterwards.
    ASSERT_TRUE(doc().scaleQuestionCounts(5));
    EXPECT_EQ(counts(), (std::vector<int> { 2, 3 }));
    EXPECT_NE(dynamic_cast<MReadOnlyGenerator*>(doc().questionSetAt(1)), nullptr);
}

TEST_F(DocumentCommandsTest, ScalingRefusalsAndNothingToDo)
{
    addSet(3);
    addReadOnlySet(2);
    PromptRecorder prompts;
    // The document already has 5 questions, so this returns false without a message. Only the two
    // calls after it, one below the minimum of 2 and one above the maximum of 102, produce the two
    // messages counted below.
    EXPECT_FALSE(doc().scaleQuestionCounts(5));
    EXPECT_FALSE(doc().scaleQuestionCounts(0));
    EXPECT_FALSE(doc().scaleQuestionCounts(103));
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_EQ(prompts.messages[0].title, QStringLiteral("Quantity Too Low"));
    EXPECT_EQ(prompts.messages[0].text,
        QStringLiteral("The minimum number of questions that you can scale to is 2.\n"
                       "Shorten the assignment by deleting some question sets and then try again."));
    EXPECT_EQ(prompts.messages[1].title, QStringLiteral("Quantity Too High"));
    EXPECT_TRUE(prompts.messages[1].text.startsWith(
        QStringLiteral("You can only scale the number of questions into the range 2 to 102.\n")));
    // The refused calls must leave both sets at their old sizes.
    EXPECT_EQ(counts(), (std::vector<int> { 3, 2 }));

    // Sets without numbered questions give no proportions: nothing happens.
    doc().deleteQuestionSets();
    doc().questionSets.AddTail(new SumGenerator);
    EXPECT_FALSE(doc().scaleQuestionCounts(4));
    EXPECT_EQ(counts(), (std::vector<int> { 0 }));
    EXPECT_FALSE(MDocument().scaleQuestionCounts(4));
}

// Regenerating replaces the sums of a live set but keeps its question count and its spacing.
// Read-only sets stay as they are, and a document holding nothing else makes the command return
// false.
TEST_F(DocumentCommandsTest, RegenerateAllLeavesReadOnlySetsAlone)
{
    zvSrand(9);
    SumGenerator* live = addSet(5);
    MReadOnlyGenerator* readOnly = addReadOnlySet(2);
    live->setSpaceAfter(700);
    // The signatures are saved as strings beforehand, because the questions they describe are
    // replaced.
    const std::string liveBefore = questionSignatures(*live);
    const std::string readOnlyBefore = questionSignatures(*readOnly);
    EXPECT_TRUE(doc().regenerateAll(true));
    EXPECT_EQ(live->questionCount(), 5);
    EXPECT_NE(questionSignatures(*live), liveBefore);
    // The spacing was set before regenerating, so finding it on the last new question shows that
    // it was carried over.
    EXPECT_EQ(live->questionAt(4)->spaceAfter(), 700);
    EXPECT_EQ(questionSignatures(*readOnly), readOnlyBefore);

    doc().deleteQuestionSets();
    addReadOnlySet(2);
    EXPECT_FALSE(doc().regenerateAll(true));
}

TEST_F(DocumentCommandsTest, FormatChoicesAndSpacingReachEveryQuestion)
{
    SumGenerator* a = addSet(2);
    SumGenerator* b = addSet(3);
    doc().setAnswerFormat(MQuestion::MultipleChoice);
    EXPECT_TRUE(doc().allSetsHaveAnswerFormat(MQuestion::MultipleChoice));
    // Passing 10 has to leave every set in multiple choice.
    doc().setAnswerFormat(10);
    EXPECT_TRUE(doc().allSetsHaveAnswerFormat(MQuestion::MultipleChoice));
    doc().setChoicesShown(3);
    EXPECT_EQ(b->questionAt(2)->choicesShown(), 3);
    doc().setSpaceAfter(250);
    EXPECT_EQ(a->spaceAfter(), 250);
    EXPECT_EQ(doc().commonSpaceAfter(), 250);
    // With no sets to work on, the command must simply do nothing.
    MDocument empty;
    empty.setAnswerFormat(MQuestion::FreeResponse);
    EXPECT_EQ(empty.questionCount(), 0);
}

// The change starts at set 1 and may spread to the sets right after it that have the same old
// directions. A yes changes sets 1 to 3; set 5 also says "Old." but stays, because "Other." at
// index 4 ends the run. A no changes set 1 alone, and the call still returns true.
TEST_F(DocumentCommandsTest, SharedDirectionsFollowTheAnswer)
{
    struct Row
    {
        const char* name;
        QList<bool> answers;
        bool dontAsk;
        std::vector<const char*> after;
        // A single question covers the whole run, however many sets are in it.
        int questionsAsked;
    };
    const Row rows[] = {
        { "yes", { true }, false, { "Add.", "New.", "New.", "New.", "Other.", "Old." }, 1 },
        { "no", { false }, false, { "Add.", "New.", "Old.", "Old.", "Other.", "Old." }, 1 },
        { "without asking", {}, true, { "Add.", "New.", "New.", "New.", "Other.", "Old." }, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        doc().deleteQuestionSets();
        for (const char* directions : { "Add.", "Old.", "Old.", "Old.", "Other.", "Old." })
            addSet(1, directions);
        PromptRecorder prompts;
        prompts.answers = row.answers;
        EXPECT_TRUE(doc().changeSharedDirections(doc().questionSetAt(1), "Old.", "New.", row.dontAsk));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(doc().questionSetAt(i)->effectiveDirections(), CString(row.after[size_t(i)])) << i;
        EXPECT_EQ(prompts.questions.size(), row.questionsAsked);
    }
    // Equal old and new directions are no change, so the call returns false.
    EXPECT_FALSE(doc().changeSharedDirections(doc().questionSetAt(1), "Same.", "Same.", false));
}

namespace {

// Answers the options dialogs of a test in turn: records the button label and quantity each
// dialog was given, runs the step before answering, and cancels once the answers run out.
struct DialogScript
{
    // The result is what the dialog returns. In these tests 0 cancels, 1 accepts and ends, and 909
    // accepts and continues with a copy. The optional function runs first and may alter the dialog
    // or the document, as a user could while the dialog is open.
    struct Step
    {
        int result;
        std::function<void(SumOptions&)> before;
    };
    QList<Step> steps;
    QStringList labels;
    QList<int> quantities;

    int operator()(SumOptions& dialog)
    {
        // Recording comes before the check for remaining steps, so a dialog the test did not plan
        // for still shows up in the counts.
        labels << dialog.addAndContinueText;
        quantities << dialog.quantity;
        if (steps.isEmpty())
            return 0;
        // The step is taken off the list before its function runs, so the script has already moved
        // on by then.
        const Step step = steps.takeFirst();
        if (step.before)
            step.before(dialog);
        return step.result;
    }
};

// Installs a script for as long as this object lives. It holds a reference, so the test can read
// the script's records, and the script must therefore be declared first to outlive it. Clearing
// the hook on destruction keeps later tests from calling a script that is gone.
class ScriptedDialogs
{
public:
    explicit ScriptedDialogs(DialogScript& script) { SumOptions::answer = std::ref(script); }
    ~ScriptedDialogs() { SumOptions::answer = nullptr; }
    // A copy would clear the hook when it was destroyed, while the first object was still in use.
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;
};

} // namespace

// The first dialog edits the set itself, and each later one offers a copy. In "edit, add, add,
// cancel" the first 909 applies the edit, the next two each insert a copy, and 0 drops the last
// offer: sizes 2, 3, 3, 3 after four dialogs. "edit, cancel" still returns true, because the edit
// was applied before the cancel.
TEST_F(DocumentCommandsTest, EditingASetRunsItsDialogAndAddsEachContinuedCopy)
{
    struct Row
    {
        const char* name;
        QList<int> results;
        bool changed;
        std::vector<int> counts;
        int dialogsRun;
    };
    const Row rows[] = {
        { "cancel", { 0 }, false, { 2, 3 }, 1 },
        { "ok", { 1 }, true, { 2, 3 }, 1 },
        { "edit, add, add, cancel", { 909, 909, 909, 0 }, true, { 2, 3, 3, 3 }, 4 },
        { "edit, cancel", { 909, 0 }, true, { 2, 3 }, 2 },
        { "edit, ok", { 909, 1 }, true, { 2, 3, 3 }, 2 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        doc().deleteQuestionSets();
        addSet(2);
        SumGenerator* edited = addSet(3);
        // Copies take the document's flag, not the set's.
        edited->setAnswersRevealed(1 - doc().answersRevealed());
        DialogScript script;
        for (int result : row.results)
            script.steps.append({ result, nullptr });
        ScriptedDialogs answering(script);
        EXPECT_EQ(doc().editQuestionSet(edited), row.changed);
        EXPECT_EQ(counts(), row.counts);
        EXPECT_EQ(script.labels.size(), row.dialogsRun);
        // Qt shows a doubled ampersand in a button label as a single one. value(0) gives an empty
        // string if no dialog ran, so the check fails without an index error.
        EXPECT_EQ(script.labels.value(0), QStringLiteral("Edit && Continue"));
        for (int i = 1; i < script.labels.size(); ++i) {
            EXPECT_EQ(script.labels[i], QStringLiteral("Add && Continue")) << i;
            EXPECT_EQ(script.quantities[i], 3) << "a copy starts from the count of the set it came from";
        }
        // Editing works on the same object in the same place, and copies go after it, so the loop
        // over copies starts at index 2.
        EXPECT_EQ(doc().questionSetAt(1), edited);
        for (int i = 2; i < doc().questionSetCount(); ++i) {
            MGenerator* copy = doc().questionSetAt(i);
            EXPECT_NE(dynamic_cast<SumGenerator*>(copy), nullptr);
            EXPECT_EQ(copy->answersRevealed(), doc().answersRevealed());
            // The questions inside a copy must follow the document's flag too, not just the set
            // that holds them.
            EXPECT_EQ(int(copy->questionAt(0)->answersRevealed()), doc().answersRevealed());
        }
    }
}

TEST_F(DocumentCommandsTest, EditingRefusesReadOnlySetsAndOffersNewDirectionsToTheFollowingSets)
{
    DialogScript script;
    ScriptedDialogs answering(script);
    EXPECT_FALSE(doc().editQuestionSet(nullptr));
    EXPECT_FALSE(doc().editQuestionSet(addReadOnlySet(2)));
    EXPECT_TRUE(script.labels.isEmpty()) << "a read-only set's dialog is never run";

    doc().deleteQuestionSets();
    SumGenerator* edited = addSet(1, "Add.");
    addSet(1, "Add.");
    addSet(1, "Add.");
    addSet(1, "Other.");
    // Stands in for a user who types new directions and then presses OK.
    script.steps.append({ 1, [](SumOptions& dialog) {
                             dialog.customDirections = "Add these.";
                             dialog.useCustomDirections = 1;
                         } });
    PromptRecorder prompts;
    prompts.answers = { true };
    EXPECT_TRUE(doc().editQuestionSet(edited));
    EXPECT_EQ(prompts.questions.size(), 1);
    // The edited set and the two after it shared "Add.", so one yes changes all three, while
    // "Other." keeps its text.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(doc().questionSetAt(i)->effectiveDirections(), CString("Add these.")) << i;
    EXPECT_EQ(doc().questionSetAt(3)->effectiveDirections(), CString("Other."));
}

// The set a copy came from may leave the document while the copy's dialog is open: the
// copy is then dropped with the message, never inserted elsewhere or leaked.
TEST_F(DocumentCommandsTest, ACopyWhoseSourceLeftTheDocumentIsDropped)
{
    addSet(1);
    SumGenerator* edited = addSet(2);
    DialogScript script;
    // The first step applies the edit and opens the dialog for a copy. The second takes the source
    // set out of the list and then accepts, so the copy has no place to go.
    script.steps.append({ 909, nullptr });
    script.steps.append({ 1, [this](SumOptions&) {
                             // RemoveAt takes the pointer out of the list without deleting the
                             // set, which leaves the test to delete it.
                             doc().questionSets.RemoveAt(doc().questionSets.Find(doc().questionSetAt(1)));
                         } });
    ScriptedDialogs answering(script);
    PromptRecorder prompts;
    // The result is true because the edit itself succeeded. The set is deleted only after this
    // returns, since the command may still use it until then.
    EXPECT_TRUE(doc().editQuestionSet(edited));
    delete edited;
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].kind, DocumentPrompts::Warning);
    EXPECT_EQ(prompts.messages[0].title, QStringLiteral("Error 21786"));
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("Failed to insert new generator into list."));
    EXPECT_EQ(counts(), std::vector<int> { 1 });
}
