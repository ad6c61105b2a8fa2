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
    std::vector<int> counts()
    {
        std::vector<int> result;
        for (int i = 0; i < doc().questionSetCount(); ++i)
            result.push_back(doc().questionSetAt(i)->questionCount());
        return result;
    }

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
    doc().scaleLimits(current, minimum, maximum);
    EXPECT_EQ(current, 10);
    EXPECT_EQ(minimum, 2);
    EXPECT_EQ(maximum, 106);
    ASSERT_TRUE(doc().scaleQuestionCounts(5));
    EXPECT_EQ(counts(), (std::vector<int> { 2, 3 }));
    EXPECT_NE(dynamic_cast<MReadOnlyGenerator*>(doc().questionSetAt(1)), nullptr);
}

TEST_F(DocumentCommandsTest, ScalingRefusalsAndNothingToDo)
{
    addSet(3);
    addReadOnlySet(2);
    PromptRecorder prompts;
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
    EXPECT_EQ(counts(), (std::vector<int> { 3, 2 }));

    // Sets without numbered questions give no proportions: nothing happens.
    doc().deleteQuestionSets();
    doc().questionSets.AddTail(new SumGenerator);
    EXPECT_FALSE(doc().scaleQuestionCounts(4));
    EXPECT_EQ(counts(), (std::vector<int> { 0 }));
    EXPECT_FALSE(MDocument().scaleQuestionCounts(4));
}

TEST_F(DocumentCommandsTest, RegenerateAllLeavesReadOnlySetsAlone)
{
    zvSrand(9);
    SumGenerator* live = addSet(5);
    MReadOnlyGenerator* readOnly = addReadOnlySet(2);
    live->setSpaceAfter(700);
    const std::string liveBefore = questionSignatures(*live);
    const std::string readOnlyBefore = questionSignatures(*readOnly);
    EXPECT_TRUE(doc().regenerateAll(true));
    EXPECT_EQ(live->questionCount(), 5);
    EXPECT_NE(questionSignatures(*live), liveBefore);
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
    doc().setAnswerFormat(10);
    EXPECT_TRUE(doc().allSetsHaveAnswerFormat(MQuestion::MultipleChoice));
    doc().setChoicesShown(3);
    EXPECT_EQ(b->questionAt(2)->choicesShown(), 3);
    doc().setSpaceAfter(250);
    EXPECT_EQ(a->spaceAfter(), 250);
    EXPECT_EQ(doc().commonSpaceAfter(), 250);
    MDocument empty;
    empty.setAnswerFormat(MQuestion::FreeResponse);
    EXPECT_EQ(empty.questionCount(), 0);
}

TEST_F(DocumentCommandsTest, SharedDirectionsFollowTheAnswer)
{
    struct Row
    {
        const char* name;
        QList<bool> answers;
        bool dontAsk;
        std::vector<const char*> after;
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
    EXPECT_FALSE(doc().changeSharedDirections(doc().questionSetAt(1), "Same.", "Same.", false));
}
