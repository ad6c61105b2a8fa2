#pragma once

#include "core/model/CObject.h"

// One link of a CPtrList; a position is a pointer to one. Each node is its own heap
// block, so a position stays valid until that node is removed.
struct CPtrListNode
{
    void* data = nullptr;
    CPtrListNode* next = nullptr;
    CPtrListNode* prev = nullptr;
};
// A null position means a walk has run off either end.
using ListPosition = CPtrListNode*;

// A doubly linked list of untyped pointers. The list owns its nodes only, never what
// the elements point to.
class CPtrList : public CObject
{
public:
    CPtrList() = default;
    ~CPtrList() override;
    // Copies would share nodes; lists are handed over whole with swap.
    CPtrList(const CPtrList&) = delete;
    CPtrList& operator=(const CPtrList&) = delete;

    int GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

    ListPosition AddHead(void* value);
    ListPosition AddTail(void* value);
    // Puts the other list's elements in front, in their own order.
    void AddHead(CPtrList* other);
    void AddTail(CPtrList* other);
    // A null position inserts at the matching end of the list.
    ListPosition InsertAfter(ListPosition pos, void* value);
    ListPosition InsertBefore(ListPosition pos, void* value);

    ListPosition GetHeadPosition() const { return m_head; }
    ListPosition GetTailPosition() const { return m_tail; }
    void*& GetNext(ListPosition& pos) const;
    void* GetNextValue(ListPosition& pos) const { return GetNext(pos); }
    void*& GetPrev(ListPosition& pos) const;
    void*& GetAt(ListPosition pos) const { return pos->data; }
    void* GetValueAt(ListPosition pos) const { return pos->data; }
    void SetAt(ListPosition pos, void* value) { pos->data = value; }

    // Searches from the node after `after` (from the head when null); the node at
    // `after` itself is not tested.
    ListPosition Find(const void* value, ListPosition after = nullptr) const;
    // Null when n is outside 0..count-1; walks from the nearer end.
    ListPosition FindIndex(int n) const;

    void RemoveAt(ListPosition pos);
    // The removed element, or null when the list is empty.
    void* RemoveHead();
    void* RemoveTail();
    void RemoveAll();
    // Exchanges the two lists' nodes whole: no node is made or freed, and every position
    // stays valid, now in the other list.
    void swap(CPtrList& other) noexcept;

    // Plain fields, read directly by the code that walks the list.
    CPtrListNode* m_head = nullptr;
    CPtrListNode* m_tail = nullptr;
    int m_count = 0;

private:
    CPtrListNode* linkNew(void* value, CPtrListNode* prev, CPtrListNode* next);
};

// The CPtrList of CObject pointers, storable in archives. It does not own its objects:
// every class that keeps children in one deletes them itself.
class CObList : public CPtrList
{
    ZV_DECLARE_SERIAL(CObList)
public:
    CObList() = default;
    ~CObList() override;

    ListPosition AddHead(CObject* value) { return CPtrList::AddHead(value); }
    ListPosition AddTail(CObject* value) { return CPtrList::AddTail(value); }
    // These add the other list's elements; to add a list as one element, pass it as CObject*.
    void AddHead(CObList* other) { CPtrList::AddHead(other); }
    void AddTail(CObList* other) { CPtrList::AddTail(other); }
    ListPosition InsertAfter(ListPosition pos, CObject* value) { return CPtrList::InsertAfter(pos, value); }
    ListPosition InsertBefore(ListPosition pos, CObject* value) { return CPtrList::InsertBefore(pos, value); }

    CObject* GetNext(ListPosition& pos) const { return static_cast<CObject*>(CPtrList::GetNext(pos)); }
    CObject* GetNextValue(ListPosition& pos) const { return GetNext(pos); }
    CObject* GetPrev(ListPosition& pos) const { return static_cast<CObject*>(CPtrList::GetPrev(pos)); }
    CObject* GetAt(ListPosition pos) const { return static_cast<CObject*>(pos->data); }
    CObject* GetValueAt(ListPosition pos) const { return GetAt(pos); }
    void SetAt(ListPosition pos, CObject* value) { CPtrList::SetAt(pos, value); }
    ListPosition Find(const CObject* value, ListPosition after = nullptr) const { return CPtrList::Find(value, after); }
    CObject* RemoveHead() { return static_cast<CObject*>(CPtrList::RemoveHead()); }
    CObject* RemoveTail() { return static_cast<CObject*>(CPtrList::RemoveTail()); }

    // Loading appends shared references: the elements may also be held elsewhere, and
    // whoever owns them must be clear from the stream's other readers.
    void Serialize(CArchive& ar) override;
    // For lists whose holder owns the elements: loading reads each element as an owned
    // object and, when the stream turns out bad, deletes the elements it added before
    // passing the exception on. Storing is the same as Serialize.
    void SerializeOwned(CArchive& ar);

    // Puts the elements in random order.
    void Shuffle();

private:
    void serializeImpl(CArchive& ar, bool owned);
};
