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
        delete[] items;
}

void MExpressionList::resetToInline()
{
    capacity = 2;
    count = 0;
    items = inlineSlots;
    inlineSlots[0] = inlineSlots[1] = nullptr;
}

MExpressionList::MExpressionList(const MExpressionList& other)
{
    resetToInline();
    if (other.count > capacity) {
        items = new MExpression*[other.count];
        capacity = other.count;
    }
    std::copy(other.items, other.items + other.count, items);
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
    std::copy(other.items, other.items + other.count, items);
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
        delete[] items;
    resetToInline();
    takeOver(other);
    return *this;
}

void MExpressionList::takeOver(MExpressionList& other)
{
    if (other.usesInlineSlots()) {
        std::copy(other.inlineSlots, other.inlineSlots + 2, inlineSlots);
    } else {
        items = other.items;
        capacity = other.capacity;
    }
    count = other.count;
    other.resetToInline();
}

void MExpressionList::regrow(int newCapacity)
{
    MExpression** block = new MExpression*[newCapacity];
    std::copy(items, items + count, block);
    if (!usesInlineSlots())
        delete[] items;
    items = block;
    capacity = newCapacity;
}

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
    std::copy(other.items, other.items + n, items + count);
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
    std::copy(items + index + 1, items + count, items + index);
    --count;
    return 1;
}

int MExpressionList::remove(const MExpression* item)
{
    const auto found = std::find(items, items + count, item);
    return found == items + count ? 0 : removeAt(int(found - items));
}

MExpression* MExpressionList::takeAt(int index, MExpression* newItem)
{
    if (index < 0 || index >= count)
        return nullptr;
    MExpression* old = items[index];
    items[index] = newItem;
    return old;
}

void MExpressionList::nullAt(int index)
{
    if (index >= 0 && index < count)
        items[index] = nullptr;
}

void MExpressionList::compact()
{
    count = int(std::remove(items, items + count, nullptr) - items);
}

void MExpressionList::moveToFront(int index)
{
    if (index <= 0 || index >= count)
        return;
    std::rotate(items, items + index, items + index + 1);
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
    const int grow = k - 1;
    reserve(count + grow);
    for (int i = count - 1; i > index; --i)
        items[i + grow] = items[i];
    for (int i = 0; i < k; ++i)
        items[index + i] = inner.at(i);
    count += grow;
}

void MExpressionList::deleteAll()
{
    for (int i = count - 1; i >= 0; --i)
        delete items[i];
    count = 0;
}

void MExpressionList::deleteAt(int index)
{
    if (index < 0 || index >= count)
        return;
    delete items[index];
    removeAt(index);
}

int MExpressionList::negateFactors()
{
    for (int i = 0; i < count; ++i) {
        MExpression* f = items[i];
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
        return items[0];
    auto* product = new MExpression(MExpression::Product, nullptr, nullptr);
    product->children.appendAll(*this);
    product->markChanged();
    return product;
}

int MExpressionList::dropExponentOne()
{
    int changed = 0;
    for (int i = 0; i < count; ++i) {
        MExpression* f = items[i];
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
        MExpression* f = items[i];
        if (!f)
            continue;
        const bool unit = f->isLeafEqualTo(1);
        const bool zeroPower = f->kind == MExpression::Power && f->childCount() == 2 && f->childAt(1)->isLeafEqualTo(0)
            && !f->childAt(0)->isLeafEqualTo(0);
        if (unit || zeroPower) {
            delete f;
            items[i] = nullptr;
            removed = 1;
        }
    }
    if (removed)
        compact();
    return removed;
}
