/*
 * Checks how a list of callbacks hands out ids, skips removed entries, stays silent while blocked
 * and copes with a callback that adds to the list it is being called from.
 */
#include "document/assignment/MCallbackList.h"
#include <QtCore/QStringList>
#include <gtest/gtest.h>

namespace {

TEST(MCallbackList, IdsAreNeverReusedAndRemovedEntriesGoAtTheNextAdd)
{
    MCallbackList list;
    QStringList calls;
    EXPECT_EQ(list.add([&] { calls << "1"; }), 1);
    EXPECT_EQ(list.add([&] { calls << "2"; }), 2);
    EXPECT_EQ(list.add([&] { calls << "3"; }), 3);
    list.remove(2);
    list.remove(99); // unknown: nothing happens
    list.notifyAll();
    EXPECT_EQ(calls, QStringList({ "1", "3" })) << "an emptied entry is skipped";
    EXPECT_EQ(list.ids(), (std::vector<std::int64_t> { 1, 2, 3 })) << "kept until the next add";
    EXPECT_EQ(list.add([&] { calls << "4"; }), 4);
    EXPECT_EQ(list.ids(), (std::vector<std::int64_t> { 1, 3, 4 }));
}

TEST(MCallbackList, BlockedListCallsNothingThenEveryCallbackOnce)
{
    MCallbackList list;
    int a = 0;
    int b = 0;
    list.add([&] { ++a; });
    list.add([&] { ++b; });
    list.setBlocked(true);
    list.notifyAll();
    EXPECT_EQ(a + b, 0);
    list.setBlocked(false);
    list.notifyAll();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST(MCallbackList, CallbackAddingAnEntryDoesNotRunItInTheSamePass)
{
    MCallbackList list;
    int added = 0;
    // The outer callback adds to the list while notifyAll is still walking it, so the pass has to
    // survive the list growing and end with the entries it began with.
    list.add([&] { list.add([&] { ++added; }); });
    list.notifyAll();
    EXPECT_EQ(added, 0);
    EXPECT_EQ(list.count(), 2);
}

} // namespace
