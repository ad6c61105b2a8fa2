/*
 * Stores pointers in two inline slots or in a heap block, the two sharing one union, with capacity
 * alone telling which is live. A change of storage therefore has to keep capacity and the union in
 * step, and slotArray must be asked again after anything that may regrow. The later methods also
 * edit, create or delete the expressions themselves.
 */
#include "math/tree/MExpressionList.h"

#include "math/tree/MExpression.h"

#include <algorithm>

MExpressionList::MExpressionList()
{
    resetToInline();
}

MExpressionList::~MExpressionList()
{
    if (!usesInlineSlots())
        delete[] heapItems;
}

void MExpressionList::resetToInline()
{
    capacity = kInlineSlots;
    count = 0;
    inlineSlots[0] = inlineSlots[1] = nullptr;
}

MExpressionList::MExpressionList(const MExpressionList& other)
{
    resetToInline();
    if (other.count > capacity) {
        heapItems = new MExpression*[other.count];
        capacity = other.count;
    }
    std::copy(other.begin(), other.end(), slotArray());
    count = other.count;
}

MExpressionList& MExpressionList::operator=(const MExpressionList& other)
{
    if (this == &other)
        return *this;
    if (capacity < other.count) {
        // The old items are overwritten, so the new block starts empty.
        count = 0;
        regrow(other.count);
    }
    std::copy(other.begin(), other.end(), slotArray());
    count = other.count;
    return *this;
}

MExpressionList::MExpressionList(MExpressionList&& other) noexcept
{
    resetToInline();
    takeOver(other);
}

MExpressionList& MExpressionList::operator=(MExpressionList&& other) noexcept
{
    if (this == &other)
        return *this;
    if (!usesInlineSlots())
        delete[] heapItems;
    resetToInline();
    takeOver(other);
    return *this;
}

// Expects this list to be in its inline state with no heap block, since the pointer is overwritten
// without a delete. Resetting other at the end leaves the block with one owner, so other's
// destructor does not free it.
void MExpressionList::takeOver(MExpressionList& other)
{
    if (other.usesInlineSlots()) {
        std::copy(other.inlineSlots, other.inlineSlots + kInlineSlots, inlineSlots);
    } else {
        heapItems = other.heapItems;
        capacity = other.capacity;
    }
    count = other.count;
    other.resetToInline();
}

// newCapacity must be above two and at least count, as a block of two slots would be taken for
// inline storage. The items are copied out before heapItems is written, because that write
// overlays the inline slots, and capacity changes last because the test for freeing the old block
// reads it.
void MExpressionList::regrow(int newCapacity)
{
    MExpression** block = new MExpression*[newCapacity];
    std::copy(slotArray(), slotArray() + count, block);
    if (!usesInlineSlots())
        delete[] heapItems;
    heapItems = block;
    capacity = newCapacity;
}

// Repeated pushes take the capacity through 2, 6, 10, 15 and 22.
void MExpressionList::grow()
{
    // Most lists hold two or three children, so a short list grows by a small step; a long
    // one (a polynomial written out in thousands of terms) grows by half again, so appending
    // stays amortised constant time instead of copying the whole list every few pushes.
    regrow(capacity + std::max(4, capacity / 2));
}

void MExpressionList::appendAll(const MExpressionList& other)
{
    const int total = count + other.count;
    // other may be this list: its items are read from the block after it has grown.
    const int n = other.count;
    reserve(total);
    std::copy(other.begin(), other.begin() + n, slotArray() + count);
    count = total;
}

void MExpressionList::reserve(int n)
{
    if (capacity < n)
        regrow(n);
}

int MExpressionList::removeAt(int index)
{
    if (index < 0 || index >= count)
        return 0;
    std::copy(slotArray() + index + 1, slotArray() + count, slotArray() + index);
    --count;
    return 1;
}

int MExpressionList::remove(const MExpression* item)
{
    const auto found = std::find(slotArray(), slotArray() + count, item);
    return found == slotArray() + count ? 0 : removeAt(int(found - slotArray()));
}

MExpression* MExpressionList::takeAt(int index, MExpression* newItem)
{
    if (index < 0 || index >= count)
        return nullptr;
    MExpression* old = slotArray()[index];
    slotArray()[index] = newItem;
    return old;
}

void MExpressionList::nullAt(int index)
{
    if (index >= 0 && index < count)
        slotArray()[index] = nullptr;
}

void MExpressionList::compact()
{
    // std::remove keeps the remaining items in order, and the capacity stays.
    count = int(std::remove(slotArray(), slotArray() + count, nullptr) - slotArray());
}

void MExpressionList::moveToFront(int index)
{
    if (index <= 0 || index >= count)
        return;
    std::rotate(slotArray(), slotArray() + index, slotArray() + index + 1);
}

// ---------------------------------------------------------------- operations on the nodes

void MExpressionList::spliceChildren(int index)
{
    MExpression* node = at(index);
    if (!node)
        return;
    const MExpressionList& inner = node->children;
    const int k = inner.size();
    if (k == 0) {
        removeAt(index);
        return;
    }
    // The node's own slot takes one child, so k - 1 more are needed. The tail moves from its end
    // backwards so that no item is overwritten before it is read: in [a, N, b] with three children
    // under N, b goes from slot 2 to 4 and the children fill 1 to 3.
    const int grow = k - 1;
    reserve(count + grow);
    for (int i = count - 1; i > index; --i)
        slotArray()[i + grow] = slotArray()[i];
    for (int i = 0; i < k; ++i)
        slotArray()[index + i] = inner.at(i);
    count += grow;
}

void MExpressionList::deleteAll()
{
    for (int i = count - 1; i >= 0; --i)
        delete slotArray()[i];
    count = 0;
}

void MExpressionList::deleteAt(int index)
{
    if (index < 0 || index >= count)
        return;
    delete slotArray()[index];
    removeAt(index);
}

// Changes one factor only, as negating a second would restore the product's sign. In [x^2, 3, y]
// the power is passed over and 3 becomes -3; an empty list becomes [-1].
int MExpressionList::negateFactors()
{
    for (int i = 0; i < count; ++i) {
        MExpression* f = slotArray()[i];
        if (f && f->kind == MExpression::Leaf) {
            f->term.setCoefficient(f->term.coefficient().negated());
            f->markChanged();
            return 1;
        }
    }
    push(new MExpression(-1));
    moveToFront(count - 1);
    return 1;
}

MExpression* MExpressionList::toProduct() const
{
    if (count == 0)
        return new MExpression(1);
    if (count == 1)
        return slotArray()[0];
    auto* product = new MExpression(MExpression::Product, nullptr, nullptr);
    // Both lists hold the same pointers from here on, so the items must not be deleted through
    // this one as well.
    product->children.appendAll(*this);
    product->markChanged();
    return product;
}

int MExpressionList::dropExponentOne()
{
    int changed = 0;
    for (int i = 0; i < count; ++i) {
        MExpression* f = slotArray()[i];
        if (f && f->kind == MExpression::Power && f->childCount() == 2 && f->childAt(1)->isLeafEqualTo(1)) {
            f->replaceByChild(0);
            changed = 1;
        }
    }
    return changed;
}

int MExpressionList::dropUnitItems()
{
    int removed = 0;
    for (int i = 0; i < count; ++i) {
        MExpression* f = slotArray()[i];
        if (!f)
            continue;
        const bool unit = f->isLeafEqualTo(1);
        // 0^0 is kept, because it has no value and dropping it would make it count as 1.
        const bool zeroPower = f->kind == MExpression::Power && f->childCount() == 2 && f->childAt(1)->isLeafEqualTo(0)
            && !f->childAt(0)->isLeafEqualTo(0);
        if (unit || zeroPower) {
            delete f;
            // The slot is only emptied here, since closing the gap at once would shift the next
            // item under an index already passed.
            slotArray()[i] = nullptr;
            removed = 1;
        }
    }
    if (removed)
        compact();
    return removed;
}
