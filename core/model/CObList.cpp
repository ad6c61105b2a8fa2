#include "core/model/CObList.h"

#include <QtCore/QList>
#include <utility>

#include "core/model/CArchive.h"
#include "core/model/MException.h"

CPtrList::~CPtrList()
{
    RemoveAll();
}

CPtrListNode* CPtrList::linkNew(void* value, CPtrListNode* prev, CPtrListNode* next)
{
    auto* node = new CPtrListNode { value, next, prev };
    (prev ? prev->next : m_head) = node;
    (next ? next->prev : m_tail) = node;
    ++m_count;
    return node;
}

ListPosition CPtrList::AddHead(void* value)
{
    return linkNew(value, nullptr, m_head);
}

ListPosition CPtrList::AddTail(void* value)
{
    return linkNew(value, m_tail, nullptr);
}

void CPtrList::AddHead(CPtrList* other)
{
    if (!other)
        return;
    // The count is taken first so that adding a list to itself stops after one copy.
    const int n = other->m_count;
    ListPosition pos = other->m_tail;
    for (int i = 0; i < n && pos; ++i) {
        void* value = pos->data;
        pos = pos->prev;
        AddHead(value);
    }
}

void CPtrList::swap(CPtrList& other) noexcept
{
    std::swap(m_head, other.m_head);
    std::swap(m_tail, other.m_tail);
    std::swap(m_count, other.m_count);
}

void CPtrList::AddTail(CPtrList* other)
{
    if (!other)
        return;
    const int n = other->m_count;
    ListPosition pos = other->m_head;
    for (int i = 0; i < n && pos; ++i) {
        void* value = pos->data;
        pos = pos->next;
        AddTail(value);
    }
}

ListPosition CPtrList::InsertAfter(ListPosition pos, void* value)
{
    if (!pos)
        return AddTail(value);
    return linkNew(value, pos, pos->next);
}

ListPosition CPtrList::InsertBefore(ListPosition pos, void* value)
{
    if (!pos)
        return AddHead(value);
    return linkNew(value, pos->prev, pos);
}

void*& CPtrList::GetNext(ListPosition& pos) const
{
    CPtrListNode* node = pos;
    pos = node->next;
    return node->data;
}

void*& CPtrList::GetPrev(ListPosition& pos) const
{
    CPtrListNode* node = pos;
    pos = node->prev;
    return node->data;
}

ListPosition CPtrList::Find(const void* value, ListPosition after) const
{
    for (ListPosition pos = after ? after->next : m_head; pos; pos = pos->next) {
        if (pos->data == value)
            return pos;
    }
    return nullptr;
}

ListPosition CPtrList::FindIndex(int n) const
{
    if (n < 0 || n >= m_count)
        return nullptr;
    if (n > m_count / 2) {
        ListPosition pos = m_tail;
        for (int i = m_count - n - 1; i > 0; --i)
            pos = pos->prev;
        return pos;
    }
    ListPosition pos = m_head;
    for (int i = n; i > 0; --i)
        pos = pos->next;
    return pos;
}

void CPtrList::RemoveAt(ListPosition pos)
{
    if (!pos)
        return;
    (pos->prev ? pos->prev->next : m_head) = pos->next;
    (pos->next ? pos->next->prev : m_tail) = pos->prev;
    delete pos;
    --m_count;
}

void* CPtrList::RemoveHead()
{
    if (!m_head)
        return nullptr;
    void* value = m_head->data;
    RemoveAt(m_head);
    return value;
}

void* CPtrList::RemoveTail()
{
    if (!m_tail)
        return nullptr;
    void* value = m_tail->data;
    RemoveAt(m_tail);
    return value;
}

void CPtrList::RemoveAll()
{
    for (CPtrListNode* node = m_head; node;) {
        CPtrListNode* next = node->next;
        delete node;
        node = next;
    }
    m_head = m_tail = nullptr;
    m_count = 0;
}

ZV_IMPLEMENT_SERIAL(CObList, "CObject", 0)

CObList::~CObList() = default;

void CObList::Serialize(CArchive& ar)
{
    serializeImpl(ar, false);
}

void CObList::SerializeOwned(CArchive& ar)
{
    serializeImpl(ar, true);
}

void CObList::serializeImpl(CArchive& ar, bool owned)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<unsigned>(m_count));
        for (ListPosition pos = m_head; pos; pos = pos->next)
            ar.WriteObject(static_cast<const CObject*>(pos->data));
        return;
    }
    // Every element costs at least its two-byte tag.
    const unsigned count = ar.ReadCheckedCount(2);
    if (!owned) {
        // A list does not own its elements, but when a later element is refused, the
        // elements this read created have no other holder yet: nobody could delete them.
        // Those still unclaimed are taken out and deleted; references to objects read
        // before the list stay with whoever holds them.
        QList<CObject*> created;
        try {
            for (unsigned i = 0; i < count; ++i) {
                CObject* element = ar.ReadObject();
                if (element && ar.LastReadCreatedObject())
                    created.append(element);
                AddTail(element);
            }
        } catch (...) {
            for (CObject* element : ar.ClaimOwnership(created)) {
                for (ListPosition pos = Find(element); pos; pos = Find(element))
                    RemoveAt(pos);
                ar.DeleteLoaded(element);
            }
            throw;
        }
        return;
    }
    // The holder will own each element, but a list inside the list would hand it only the
    // inner list and not what that holds, so none is a valid element here.
    const int countBefore = m_count;
    try {
        for (unsigned i = 0; i < count; ++i) {
            AddTail(ar.ReadOwnedObject());
            if (dynamic_cast<CObList*>(GetAt(m_tail)))
                MArchiveCorruptData().raise();
        }
    } catch (...) {
        while (m_count > countBefore)
            ar.DeleteLoaded(RemoveTail());
        throw;
    }
}
