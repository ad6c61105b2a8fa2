/*
 * Checks MExpressionList as a plain container of pointers: growth, copying, moving, appending,
 * removal and reordering. Small ids name the items; listOf builds a list from them, nodes builds
 * the expected vector, and items reads a list back for comparison. The fake addresses work only
 * while these operations, the destructor included, never look behind a pointer.
 */
#include "math/tree/MExpressionList.h"

#include <gtest/gtest.h>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace mexpression_list_test {

namespace {

// The list only stores and moves pointers, so distinct fake addresses stand in for nodes.
MExpression* node(int i)
{
    // Id 0 maps to 0x1000, so the ids used here stay distinct from one another and from null.
    return reinterpret_cast<MExpression*>(0x1000 + 16 * i);
}

std::vector<MExpression*> items(const MExpressionList& list)
{
    return { list.begin(), list.end() };
}

// A negative id pushes a null pointer; nodes below follows the same convention.
MExpressionList listOf(std::initializer_list<int> ids)
{
    MExpressionList list;
    for (int i : ids)
        list.push(i < 0 ? nullptr : node(i));
    return list;
}

std::vector<MExpression*> nodes(std::initializer_list<int> ids)
{
    std::vector<MExpression*> v;
    for (int i : ids)
        v.push_back(i < 0 ? nullptr : node(i));
    return v;
}

} // namespace

TEST(MExpressionList, GrowsByFourFromTheInlineSlots)
{
    MExpressionList list;
    EXPECT_EQ(list.slotCapacity(), 2);
    EXPECT_TRUE(list.isEmpty());
    // Two items fit the inline slots. The third push raises the capacity to 6 and the seventh to
    // 10.
    const int expectedCapacity[] = { 2, 2, 6, 6, 6, 6, 10, 10 };
    for (int i = 0; i < 8; ++i) {
        list.push(node(i));
        EXPECT_EQ(list.slotCapacity(), expectedCapacity[i]) << "after push " << i + 1;
    }
    EXPECT_EQ(items(list), nodes({ 0, 1, 2, 3, 4, 5, 6, 7 }));

    MExpressionList reserved;
    reserved.push(node(1));
    // reserve gives exactly the number asked for, without rounding up to a growth step, and a
    // smaller request later does not shrink it.
    reserved.reserve(5);
    EXPECT_EQ(reserved.slotCapacity(), 5);
    reserved.reserve(3);
    EXPECT_EQ(reserved.slotCapacity(), 5);
    EXPECT_EQ(items(reserved), nodes({ 1 }));
}

TEST(MExpressionList, CopyAndMove)
{
    const MExpressionList small = listOf({ 1, 2 });
    const MExpressionList big = listOf({ 1, 2, 3, 4, 5, 6, 7 });

    MExpressionList copy(big);
    EXPECT_EQ(copy.slotCapacity(), 7); // exactly the count
    EXPECT_EQ(items(copy), items(big));
    MExpressionList smallCopy(small);
    // Two items fit the inline slots, so the capacity of the copy stays at 2.
    EXPECT_EQ(smallCopy.slotCapacity(), 2);

    MExpressionList assigned = listOf({ 9 });
    assigned = big;
    EXPECT_EQ(items(assigned), items(big));
    assigned = small; // shrinking keeps the block
    EXPECT_EQ(items(assigned), items(small));
    EXPECT_EQ(assigned.slotCapacity(), 7);
    // Self-assignment must not clear or release the slots before they are read.
    assigned = assigned;
    EXPECT_EQ(items(assigned), items(small));

    MExpressionList source(big);
    MExpressionList moved(std::move(source));
    EXPECT_EQ(items(moved), items(big));
    EXPECT_EQ(source.size(), 0);
    // The source falls back to its two inline slots. If it kept the block it gave away, two lists
    // would write to and release the same memory.
    EXPECT_EQ(source.slotCapacity(), 2);
    source.push(node(42)); // the emptied list is usable again
    EXPECT_EQ(items(source), nodes({ 42 }));

    MExpressionList inlineSource(small);
    MExpressionList target(big);
    // Inline slots lie inside the source object and cannot be handed over like a block, so their
    // contents have to be copied. The capacity of the target drops from 7 to 2.
    target = std::move(inlineSource);
    EXPECT_EQ(items(target), items(small));
    EXPECT_EQ(target.slotCapacity(), 2);
    EXPECT_EQ(inlineSource.size(), 0);
    // This overwrites the first slot of the source, which would show up in the target if it still
    // pointed there.
    inlineSource.push(node(5));
    EXPECT_EQ(items(target), items(small)); // no shared slots with the source
}

TEST(MExpressionList, AppendAll)
{
    MExpressionList list = listOf({ 1, 2 });
    list.appendAll(listOf({ 3, 4, 5 }));
    // The capacity goes straight to the total of 2 + 3, not to the 6 that single pushes would
    // reach.
    EXPECT_EQ(list.slotCapacity(), 5);
    EXPECT_EQ(items(list), nodes({ 1, 2, 3, 4, 5 }));
    // Source and target are the same list here. Growing can move the slots being read, and the
    // count rises while items are added, so copying must neither use the old block after its
    // release nor run to the new count.
    list.appendAll(list);
    EXPECT_EQ(items(list), nodes({ 1, 2, 3, 4, 5, 1, 2, 3, 4, 5 }));
}

TEST(MExpressionList, RemovingAndReplacingSlots)
{
    MExpressionList list = listOf({ 1, 2, 3, 2, 4 });
    // The result is 1 when a slot was removed and 0 when the index is out of range; later items
    // move down by one.
    EXPECT_EQ(list.removeAt(1), 1);
    EXPECT_EQ(items(list), nodes({ 1, 3, 2, 4 }));
    EXPECT_EQ(list.removeAt(4), 0);
    EXPECT_EQ(list.removeAt(-1), 0);
    // The first of the two equal pointers went with removeAt above, so this call takes the last
    // one and the next finds none.
    EXPECT_EQ(list.remove(node(2)), 1);
    EXPECT_EQ(items(list), nodes({ 1, 3, 4 }));
    EXPECT_EQ(list.remove(node(2)), 0);

    EXPECT_EQ(list.takeAt(1, node(8)), node(3));
    // Index 3 is past the end, so null comes back and the replacement is not stored; it still
    // belongs to the caller.
    EXPECT_EQ(list.takeAt(3, node(9)), nullptr);
    EXPECT_EQ(items(list), nodes({ 1, 8, 4 }));
    EXPECT_EQ(list.at(2), node(4));
    EXPECT_EQ(list.at(3), nullptr);
    EXPECT_EQ(list.at(-1), nullptr);

    list.clear();
    EXPECT_TRUE(list.isEmpty());
}

TEST(MExpressionList, CompactKeepsOrder)
{
    MExpressionList list = listOf({ 1, 2, 3, 4, 5, 6 });
    // nullAt blanks a slot without moving the others, so 3 and 5 still refer to the original
    // positions. Only compact closes the gaps.
    list.nullAt(0);
    list.nullAt(3);
    list.nullAt(5);
    list.nullAt(6); // out of range: ignored
    list.compact();
    EXPECT_EQ(items(list), nodes({ 2, 3, 5 }));
    list.compact();
    EXPECT_EQ(items(list), nodes({ 2, 3, 5 }));
}

TEST(MExpressionList, MoveToFront)
{
    MExpressionList list = listOf({ 1, 2, 3, 4 });
    // The items before index 2 move up by one and keep their order; a swap with the first slot
    // would give 3, 2, 1, 4.
    list.moveToFront(2);
    EXPECT_EQ(items(list), nodes({ 3, 1, 2, 4 }));
    // Index 0 is already in front, 4 is one past the end and -1 lies before the start.
    for (int ignored : { 0, 4, -1 }) {
        list.moveToFront(ignored);
        EXPECT_EQ(items(list), nodes({ 3, 1, 2, 4 })) << ignored;
    }
    list.moveToFront(3);
    EXPECT_EQ(items(list), nodes({ 4, 3, 1, 2 }));
}

} // namespace mexpression_list_test
