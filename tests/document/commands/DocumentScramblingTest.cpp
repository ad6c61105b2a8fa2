/*
 * Checks the commands that reorder an assignment: scrambling across all sets or within runs of
 * equal directions, merging like sets, grouping by directions, and making printed versions.
 * Questions are followed by address, so a test can tell that the same objects moved and that each
 * kept its directions. Fixed random seeds make the scrambles repeatable. The last test saves the
 * document, scrambles it into further versions, and loads the saved bytes to get the first one
 * back.
 */
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "tests/document/assignment/DocumentTestSupport.h"
#include "tests/document/file/AssignmentTestSupport.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <gtest/gtest.h>

using namespace zvtest;

namespace {

class DocumentScramblingTest : public DocumentTest
{
protected:
    // A set whose options differ from every other set's, so that no two are alike.
    SumGenerator* addDistinctSet(int count, const char* directions)
    {
        SumGenerator* set = addSet(count, directions);
        // Without a value of its own, a set made with the same directions would count as like
        // another and could be merged with it. The first set gets 201, the next 202.
        set->high = ++m_distinct;
        return set;
    }

    // Copies the directions out as strings, so the result stays valid after sets are merged or
    // deleted.
    std::vector<std::string> directionsInOrder()
    {
        std::vector<std::string> result;
        for (int i = 0; i < doc().questionSetCount(); ++i)
            result.push_back(doc().questionSetAt(i)->effectiveDirections().data());
        return result;
    }

    // Every question with the directions of the set that holds it.
    QHash<const MExpQuestion*, std::string> questionDirections()
    {
        QHash<const MExpQuestion*, std::string> result;
        for (int i = 0; i < doc().questionSetCount(); ++i) {
            const MGenerator* set = doc().questionSetAt(i);
            for (int q = 0; q < set->questionCount(); ++q)
                result.insert(set->questionAt(q), set->effectiveDirections().data());
        }
        return result;
    }

private:
    int m_distinct = 200;
};

} // namespace

// One question, or none, leaves nothing to reorder and returns false. Six questions in a single
// set can be scrambled, and that set must remain the same object with all six.
TEST_F(DocumentScramblingTest, NothingToScrambleInOneQuestion)
{
    addSet(1);
    EXPECT_FALSE(doc().scrambleAllQuestions());
    EXPECT_FALSE(doc().scrambleByDirections());
    EXPECT_EQ(doc().questionSetCount(), 1);
    doc().deleteQuestionSets();
    EXPECT_FALSE(doc().scrambleAllQuestions());
    SumGenerator* only = addSet(6);
    EXPECT_TRUE(doc().scrambleAllQuestions());
    ASSERT_EQ(doc().questionSetCount(), 1);
    EXPECT_EQ(doc().questionSetAt(0), only);
    EXPECT_EQ(only->questionCount(), 6);
}

TEST_F(DocumentScramblingTest, AcrossTheAssignmentEveryQuestionKeepsItsDirections)
{
    zvSrand(3);
    addDistinctSet(6, "A.");
    addDistinctSet(6, "B.");
    const auto before = questionDirections();
    ASSERT_TRUE(doc().scrambleAllQuestions());
    EXPECT_EQ(questionDirections(), before);
    EXPECT_EQ(doc().questionCount(), 12);
    // More than two sets shows that the questions were really mixed: moving only within or between
    // the two original sets would leave two.
    EXPECT_GT(doc().questionSetCount(), 2);
    // Runs alternate: no two neighbouring sets came from the same set.
    const auto order = directionsInOrder();
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_NE(order[i], order[i - 1]) << i;
    // No set may be left behind empty once its questions have moved elsewhere.
    for (int i = 0; i < doc().questionSetCount(); ++i)
        EXPECT_GT(doc().questionSetAt(i)->questionCount(), 0);
    // Scrambling has to renumber, so the first question in the new order is number 1.
    EXPECT_EQ(doc().questionSetAt(0)->questionAt(0)->number(), 1);
}

TEST_F(DocumentScramblingTest, LikeSetsMergeAndOthersDoNot)
{
    SumGenerator* first = addSet(2, "Add.");
    SumGenerator* twin = addSet(3, "Add.");
    addSet(1, "Other.");
    // Computed before merging, while both sets still exist. The merged set must hold the first
    // set's questions followed by the twin's.
    const std::string expected = questionSignatures(*first) + questionSignatures(*twin);
    // A start number of its own must not stop the twin from merging, and it must not survive the
    // merge: 2 + 3 questions come first, so the next set starts at 6, not 41 or beyond.
    twin->setStartNumber(40);
    ASSERT_TRUE(doc().mergeAllLikeSets());
    ASSERT_EQ(doc().questionSetCount(), 2);
    EXPECT_EQ(doc().questionSetAt(0), first);
    EXPECT_EQ(questionSignatures(*first), expected);
    EXPECT_EQ(doc().questionSetAt(1)->questionAt(0)->number(), 6);
    // No like sets are left, so a second call returns false.
    EXPECT_FALSE(doc().mergeAllLikeSets());
}

TEST_F(DocumentScramblingTest, GroupingByDirections)
{
    for (const char* d : { "X.", "Y.", "X.", "Y." })
        addDistinctSet(1, d);
    // Sets gather behind the first one with the same directions, so X, Y, X, Y becomes X, X, Y, Y,
    // numbered 1 to 4. X, X, Y is already in order, so the later call reports no change.
    EXPECT_TRUE(doc().groupByDirections());
    EXPECT_EQ(directionsInOrder(), (std::vector<std::string> { "X.", "X.", "Y.", "Y." }));
    EXPECT_EQ(doc().questionSetAt(3)->questionAt(0)->number(), 4);

    doc().deleteQuestionSets();
    for (const char* d : { "X.", "X.", "Y." })
        addDistinctSet(1, d);
    EXPECT_FALSE(doc().groupByDirections());
}

TEST_F(DocumentScramblingTest, MergedSetsGroupByGeneratedDirections)
{
    SumGenerator* a = addDistinctSet(1, "X.");
    SumGenerator* b = addDistinctSet(1, "Y.");
    SumGenerator* c = addDistinctSet(1, "X.");
    // The edited text hides "X." from the effective directions, yet this set must still be placed
    // beside the first one, because grouping here goes by the generated text.
    c->setEditedDirections("Custom.");
    doc().groupMergedSets();
    EXPECT_EQ(doc().questionSetAt(0), a);
    EXPECT_EQ(doc().questionSetAt(1), c);
    EXPECT_EQ(doc().questionSetAt(2), b);
}

TEST_F(DocumentScramblingTest, ByDirectionsScramblesOnlyWithinRuns)
{
    zvSrand(12);
    addDistinctSet(5, "X.");
    addDistinctSet(5, "X.");
    SumGenerator* y = addDistinctSet(4, "Y.");
    // Remembers the questions of the last set by address, to check afterwards that none was
    // exchanged with the sets before it.
    QList<const MExpQuestion*> yQuestions;
    for (int q = 0; q < y->questionCount(); ++q)
        yQuestions.append(y->questionAt(q));
    const auto before = questionDirections();
    ASSERT_TRUE(doc().scrambleByDirections());
    EXPECT_EQ(questionDirections(), before);
    const auto order = directionsInOrder();
    EXPECT_EQ(order.back(), "Y.");
    // A run of one set is scrambled in place, so the set object itself stays.
    EXPECT_EQ(doc().questionSetAt(doc().questionSetCount() - 1), y);
    // Its own questions, perhaps in another order.
    ASSERT_EQ(y->questionCount(), 4);
    for (int q = 0; q < 4; ++q)
        EXPECT_TRUE(yQuestions.contains(y->questionAt(q)));
    // The number of X. sets after scrambling is left open; only the final set may have other
    // directions. Writing i + 1 < size avoids the unsigned wraparound that size - 1 would give for
    // an empty list.
    for (size_t i = 0; i + 1 < order.size(); ++i)
        EXPECT_EQ(order[i], "X.");
}

TEST_F(DocumentScramblingTest, PrintedVersionsAreRestoredExactly)
{
    zvSrand(44);
    addDistinctSet(4, "A.");
    addDistinctSet(3, "B.");
    doc().setAnswerFormat(MQuestion::MultipleChoice);
    doc().setVersionNumber(1);
    // Taken after the format and version are set, so these bytes describe the full state to return
    // to. They serve for comparison, while the saved copy below is what gets loaded.
    const QByteArray original = doc().exportBytes();
    QByteArray copy;
    ASSERT_TRUE(doc().saveToBytes(copy));

    QStringList versionFiles;
    for (int version = 2; version <= 3; ++version) {
        // Each version is made from the document as the previous pass left it, so the changes add
        // up until the saved copy is loaded.
        doc().prepareNextVersion(1 | 2 | 16);
        doc().setVersionNumber(version);
        EXPECT_EQ(doc().questionCount(), 7);
        const QString path = testTempDir() + QStringLiteral("/Review v%1.zva").arg(version);
        ASSERT_TRUE(doc().saveToFile(path));
        versionFiles << path;
    }
    EXPECT_NE(doc().exportBytes(), original);
    ASSERT_TRUE(doc().loadFromBytes(copy));
    EXPECT_EQ(doc().heading().version, 1);
    // Comparing as hex keeps a failure message readable.
    EXPECT_EQ(toHex(doc().exportBytes()), toHex(original));
    // Restoring the document must not remove the version files written along the way.
    for (const QString& path : versionFiles)
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();

    // These options are tried one at a time, and each must keep the total of 4 + 3 questions.
    doc().prepareNextVersion(4);
    EXPECT_EQ(doc().questionCount(), 7);
    doc().prepareNextVersion(8);
    EXPECT_EQ(doc().questionCount(), 7);
}
