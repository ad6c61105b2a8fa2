#pragma once

#include <QtCore/QtGlobal>

class MExpression;

// The child list of an expression node, and the scratch lists of factors the rewriting
// passes build. Most nodes have at most two children, so two slots live inside the list
// itself, sharing their room with the pointer to a heap block, and such nodes never allocate.
//
// The list never owns the expressions it points to: the node that holds it deletes its
// children. It owns only its heap block of slots. Indices out of range are ignored
// (result 0 or null).
class MExpressionList
{
public:
    MExpressionList();
    ~MExpressionList();
    // Copies the pointers, not the expressions.
    MExpressionList(const MExpressionList& other);
    MExpressionList& operator=(const MExpressionList& other);
    // Takes over the other list's slots; the other list is left empty with its inline slots.
    MExpressionList(MExpressionList&& other) noexcept;
    MExpressionList& operator=(MExpressionList&& other) noexcept;

    int size() const { return count; }
    int slotCapacity() const { return capacity; }
    bool isEmpty() const { return count == 0; }
    MExpression* const* begin() const { return slotArray(); }
    MExpression* const* end() const { return slotArray() + count; }
    // Null for an index out of range. Every walk over a tree reads its children through
    // here, so it is kept inline.
    MExpression* at(int index) const { return index >= 0 && index < count ? slotArray()[index] : nullptr; }
    MExpression* operator[](int index) const { return at(index); }

    void push(MExpression* item)
    {
        if (count == capacity)
            grow();
        slotArray()[count++] = item;
    }
    void appendAll(const MExpressionList& other);
    void reserve(int n);
    void clear() { count = 0; }
    int removeAt(int index);
    int remove(const MExpression* item);
    // Stores the new pointer in the slot; returns the old one (the caller now owns it).
    MExpression* takeAt(int index, MExpression* newItem);
    void nullAt(int index);
    void compact();
    void moveToFront(int index);

    // Replaces the node at index by its children, in order. The node is not deleted and
    // still lists its children: its owner must clear that list before deleting it.
    void spliceChildren(int index);
    // These two delete the expressions they drop.
    void deleteAll();
    void deleteAt(int index);
    // For a list of product factors: negates the first leaf's coefficient, or puts a new
    // leaf -1 in front when there is no leaf. Always 1.
    int negateFactors();
    // The factors as one expression, adopting the pointers: a new leaf 1 for none, the
    // item itself for one, else a new product. The caller owns the result.
    MExpression* toProduct() const;
    // Powers with exponent 1 become their base in place; 1 when any did.
    int dropExponentOne();
    // Deletes items equal to 1 and powers x^0 (x not 0), then compacts; 1 when any went.
    int dropUnitItems();

    // Whether a power in the first list and one in the second have equal bases and
    // exponents with a common term holding a variable.
    static bool hasMatchingPowers(const MExpressionList& first, const MExpressionList& second);

private:
    static constexpr int kInlineSlots = 2;
    qint32 capacity; // kInlineSlots for the inline slots; a heap block is always larger
    qint32 count;
    union
    {
        MExpression* inlineSlots[kInlineSlots];
        MExpression** heapItems; // owned by the list
    };

    bool usesInlineSlots() const { return capacity == kInlineSlots; }
    MExpression** slotArray() { return usesInlineSlots() ? inlineSlots : heapItems; }
    MExpression* const* slotArray() const { return usesInlineSlots() ? inlineSlots : heapItems; }
    void resetToInline();
    // Room for one more item.
    void grow();
    // Moves the items to a heap block of exactly newCapacity slots.
    void regrow(int newCapacity);
    void takeOver(MExpressionList& other);
};
