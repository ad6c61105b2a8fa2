/*
 * Checks the pointer list's linking, searching, bulk copying and swapping, then the object list's
 * runtime class record and its loading through an archive. Several tests build a short list from
 * addresses in one shared array and compare it with an expected sequence through a helper that
 * walks the links both ways. Positions returned while adding are kept and used later, which relies
 * on nodes staying put while the list changes around them.
 */
#include "core/model/CArchive.h"
#include "core/model/CObList.h"
#include "core/model/CString.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Only the addresses serve as list elements; the values are never read.
int g[8];

// Returns the elements from head to tail. GetNext and GetPrev return the value at pos and move pos
// on, to null past the end, so an empty list skips both loops.
std::vector<void*> contents(const CPtrList& list)
{
    std::vector<void*> out;
    for (ListPosition pos = list.GetHeadPosition(); pos;)
        out.push_back(list.GetNext(pos));
    // The backward walk must agree, or a link was left stale.
    std::vector<void*> back;
    for (ListPosition pos = list.GetTailPosition(); pos;)
        back.insert(back.begin(), list.GetPrev(pos));
    EXPECT_EQ(out, back);
    EXPECT_EQ(int(out.size()), list.GetCount());
    return out;
}

TEST(PtrList, EmptyListEdges)
{
    CPtrList list;
    EXPECT_EQ(list.RemoveHead(), nullptr);
    EXPECT_EQ(list.RemoveTail(), nullptr);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.FindIndex(0), nullptr);
    EXPECT_EQ(list.Find(&g[0]), nullptr);
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
}

TEST(PtrList, AddingInsertingAndRemovingKeepLinksAndCount)
{
    CPtrList list;
    ListPosition b = list.AddTail(&g[1]);
    list.AddHead(&g[0]);
    list.AddTail(&g[3]);
    // The list is 0, 1, 3 here. This makes it 0, 1, 2, 3, and the next call puts 4 before the old
    // head, so the head must move too.
    list.InsertAfter(b, &g[2]);
    list.InsertBefore(list.GetHeadPosition(), &g[4]);
    EXPECT_EQ(contents(list), (std::vector<void*> { &g[4], &g[0], &g[1], &g[2], &g[3] }));

    // The position b still names the node of &g[1] after the insertions, so this unlinks from the
    // middle, while the next two calls unlink at the ends.
    list.RemoveAt(b);
    EXPECT_EQ(list.RemoveHead(), &g[4]);
    EXPECT_EQ(list.RemoveTail(), &g[3]);
    EXPECT_EQ(contents(list), (std::vector<void*> { &g[0], &g[2] }));

    list.SetAt(list.GetHeadPosition(), &g[5]);
    EXPECT_EQ(list.GetValueAt(list.GetHeadPosition()), &g[5]);
    list.RemoveAll();
    EXPECT_EQ(contents(list), std::vector<void*>());
    EXPECT_EQ(list.m_head, nullptr);
    EXPECT_EQ(list.m_tail, nullptr);
}

TEST(PtrList, FindIndexFromBothEnds)
{
    CPtrList list;
    for (int i = 0; i < 5; ++i)
        list.AddTail(&g[i]);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(list.GetValueAt(list.FindIndex(i)), &g[i]) << i;
    EXPECT_EQ(list.FindIndex(4), list.m_tail);
    EXPECT_EQ(list.FindIndex(5), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);
}

TEST(PtrList, FindStartsAfterTheGivenPosition)
{
    CPtrList list;
    ListPosition first = list.AddTail(&g[0]);
    list.AddTail(&g[1]);
    ListPosition second = list.AddTail(&g[0]);
    EXPECT_EQ(list.Find(&g[0]), first);
    // The search leaves out the given node, so passing each hit back in visits duplicates in turn
    // until null.
    EXPECT_EQ(list.Find(&g[0], first), second);
    EXPECT_EQ(list.Find(&g[0], second), nullptr);
}

TEST(PtrList, AddingWholeListsKeepsTheirOrder)
{
    CPtrList front;
    front.AddTail(&g[0]);
    front.AddTail(&g[1]);
    CPtrList list;
    list.AddTail(&g[2]);
    list.AddHead(&front);
    EXPECT_EQ(contents(list), (std::vector<void*> { &g[0], &g[1], &g[2] }));
    list.AddTail(&front);
    EXPECT_EQ(contents(list), (std::vector<void*> { &g[0], &g[1], &g[2], &g[0], &g[1] }));
    EXPECT_EQ(contents(front), (std::vector<void*> { &g[0], &g[1] }));

    // A list added to itself is copied once.
    front.AddHead(&front);
    EXPECT_EQ(contents(front), (std::vector<void*> { &g[0], &g[1], &g[0], &g[1] }));
    // Doubles 4 elements to 8. A copy loop that ran until the growing list ended would never stop.
    front.AddTail(&front);
    EXPECT_EQ(front.GetCount(), 8);
}

TEST(PtrList, SwappingHandsOverTheNodesWhole)
{
    CPtrList list;
    list.AddTail(&g[0]);
    const ListPosition second = list.AddTail(&g[1]);
    CPtrList other;
    other.AddTail(&g[2]);
    list.swap(other);
    EXPECT_EQ(contents(list), (std::vector<void*> { &g[2] }));
    EXPECT_EQ(contents(other), (std::vector<void*> { &g[0], &g[1] }));
    // The node itself moved: a position taken before still walks its new list.
    ListPosition pos = second;
    EXPECT_EQ(other.GetPrev(pos), &g[1]);
    EXPECT_EQ(other.GetAt(pos), &g[0]);
    // Removing the tail through its new owner must pull that list's tail back to the one node
    // left.
    other.RemoveAt(second);
    EXPECT_EQ(contents(other), (std::vector<void*> { &g[0] }));
    EXPECT_EQ(other.GetTailPosition(), other.GetHeadPosition());

    CPtrList empty;
    list.swap(empty);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_EQ(contents(empty), (std::vector<void*> { &g[2] }));
}

TEST(ObList, RecordAndFactory)
{
    const CRuntimeClass* cls = CObList().GetRuntimeClass();
    EXPECT_EQ(cls, &CObList::classCObList);
    EXPECT_TRUE(cls->GetClassName() == "CObList");
    EXPECT_TRUE(cls->GetBaseClassName() == "CObject");
    EXPECT_EQ(cls->schema(), 0);
    std::unique_ptr<CObject> made(cls->CreateObject());
    auto* list = dynamic_cast<CObList*>(made.get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), 0);
    // A plain pointer list has no record of its own and reports the one of CObject.
    EXPECT_EQ(CPtrList().GetRuntimeClass(), &CObject::classCObject);
}

TEST(ObList, LoadingAppendsToWhatTheListHolds)
{
    CObList source;
    CObList stored;
    stored.AddTail(static_cast<CObject*>(&source)); // one element, not the list's elements
    QByteArray bytes;
    {
        CArchive ar(&bytes, CArchive::store);
        stored.Serialize(ar);
        ar.Close();
    }
    CObList target;
    // The cast selects the overload for a single element; the null then marks what was there
    // before loading.
    target.AddTail(static_cast<CObject*>(nullptr));
    CArchive ar(&bytes, CArchive::load);
    target.Serialize(ar);
    ASSERT_EQ(target.GetCount(), 2);
    EXPECT_EQ(target.GetAt(target.m_head), nullptr);
    // Loading created a new object, which has to be freed here once it is off the list.
    std::unique_ptr<CObject> loaded(target.RemoveTail());
    EXPECT_NE(dynamic_cast<CObList*>(loaded.get()), nullptr);
}

} // namespace
