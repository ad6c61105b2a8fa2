#include "document/MExpQuestion.h"
#include "tests/document/GeneratorTestSupport.h"
#include "tests/document/file/AssignmentTestSupport.h"

#include <gtest/gtest.h>

using namespace zvtest;

TEST(GeneratorCopies, SettingsTellOptionsApartAndLeaveTheSetAsItWas)
{
    auto a = makeSumSet(3, 1);
    auto b = makeSumSet(2, 2);
    b->setStartNumber(7);
    b->setEditedDirections("Add.");
    b->setDescription("Other");
    b->setSpaceAfter(100);
    const std::string questionsBefore = questionSignatures(*b);

    EXPECT_EQ(a->getSettings(), b->getSettings());
    EXPECT_FALSE(a->getSettings().isEmpty());
    EXPECT_EQ(questionSignatures(*b), questionsBefore);
    EXPECT_EQ(b->startNumber(), 7);
    EXPECT_EQ(b->effectiveDirections(), CString("Add."));
    EXPECT_EQ(b->spaceAfter(), 100);

    b->high = 400;
    EXPECT_NE(a->getSettings(), b->getSettings());
}

TEST(GeneratorCopies, SnapshotsIgnoreQuestionsAndStartNumberButNotDirections)
{
    auto a = makeSumSet(3, 1);
    auto b = makeSumSet(1, 2);
    b->setStartNumber(40);
    EXPECT_EQ(a->settingsSnapshot(), b->settingsSnapshot());
    EXPECT_EQ(b->startNumber(), 40);
    EXPECT_EQ(b->questionCount(), 1);
    b->setEditedDirections("Something else.");
    EXPECT_NE(a->settingsSnapshot(), b->settingsSnapshot());
}
