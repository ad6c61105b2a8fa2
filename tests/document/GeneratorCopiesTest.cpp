/*
 * Checks which parts of a set's state two kinds of bytes depend on. Those from getSettings() must
 * follow the topic's options alone, while settingsSnapshot() must also change with the directions.
 * In both tests the sets hold different numbers of questions, so equal bytes show that questions
 * have no part in them.
 */
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "tests/document/GeneratorTestSupport.h"

#include <gtest/gtest.h>

using zvtest::SumGenerator;

namespace {

void fillSet(MGenerator& g, int count)
{
    // A refused question stays with the caller, and the limit of 50 tries per wanted question ends
    // the loop if draws keep repeating.
    for (int guard = 0; g.questionCount() < count && guard < 50 * count; ++guard) {
        MExpQuestion* q = g.generateQuestion();
        if (!g.acceptQuestion(q))
            delete q;
    }
    ASSERT_EQ(g.questionCount(), count);
}

} // namespace

TEST(GeneratorCopies, SettingsBytesStandForTheOptionsAlone)
{
    SumGenerator a;
    SumGenerator b;
    fillSet(a, 3);
    fillSet(b, 5);
    a.setGeneratedDirections("Add.");
    b.setCustomDirections("Add them up.", true);
    a.setDescription("one");
    b.setDescription("two");
    // Set after the filling, so held questions must take the new numbers too: the first becomes
    // 40.
    b.setStartNumber(40);
    b.setSpaceAfter(1200);
    const QByteArray settings = a.getSettings();
    EXPECT_FALSE(settings.isEmpty()) << "the topic's own fields";
    EXPECT_EQ(settings, b.getSettings());

    SumGenerator other;
    other.high = 99;
    EXPECT_NE(settings, other.getSettings());

    // The set is left as it was.
    EXPECT_EQ(b.questionCount(), 5);
    EXPECT_EQ(b.startNumber(), 40);
    EXPECT_EQ(b.questionAt(0)->number(), 40);
    EXPECT_EQ(b.spaceAfter(), 1200);
    EXPECT_EQ(b.effectiveDirections(), CString("Add them up."));
    EXPECT_EQ(b.getDescription(), CString("two"));
}

TEST(GeneratorCopies, SnapshotKeepsEverythingButQuestionsAndNumbers)
{
    SumGenerator a;
    SumGenerator b;
    fillSet(a, 2);
    a.setStartNumber(7);
    a.setGeneratedDirections("Add.");
    b.setGeneratedDirections("Add.");
    a.setDescription("sums");
    b.setDescription("sums");
    EXPECT_EQ(a.settingsSnapshot(), b.settingsSnapshot());
    b.setGeneratedDirections("Sum.");
    EXPECT_NE(a.settingsSnapshot(), b.settingsSnapshot());
    EXPECT_EQ(a.questionCount(), 2);
    EXPECT_EQ(a.startNumber(), 7);
}
