#include "core/model/ArchiveStoreMap.h"

#include <cstring>
#include <utility>

namespace {

// A kept table is at most this many slots (8 MB): enough for a few hundred figure questions
// in one save, and no more held for good by a thread that once saved a huge document.
constexpr quint32 kMostKeptSlots = 1u << 19;
// A kept table serves a growth to no less than an eighth of its size, so that a small nested
// record does not clear megabytes for a few entries.
constexpr quint32 kMostOversize = 8;

} // namespace

struct ArchiveStoreMap::KeptTable
{
    std::unique_ptr<Slot[]> table;
    quint32 size = 0;
};

ArchiveStoreMap::KeptTable& ArchiveStoreMap::kept()
{
    thread_local KeptTable table;
    return table;
}

ArchiveStoreMap::~ArchiveStoreMap()
{
    if (m_heap)
        keepTable(std::move(m_heap), m_mask + 1);
}

void ArchiveStoreMap::grow()
{
    const quint32 oldSize = m_mask + 1;
    quint32 newSize = 2 * oldSize;
    std::unique_ptr<Slot[]> old = std::move(m_heap);
    // Leaving the inline table, its entries are read where they are: it is not written again.
    const Slot* from = old ? old.get() : m_inline;
    m_heap = takeTable(newSize);
    m_slots = m_heap.get();
    m_mask = newSize - 1;
    m_count = 0;
    for (quint32 i = 0; i < oldSize; ++i) {
        if (from[i].key)
            place(from[i].key, from[i].index);
    }
    if (old)
        keepTable(std::move(old), oldSize);
}

std::unique_ptr<ArchiveStoreMap::Slot[]> ArchiveStoreMap::takeTable(quint32& size)
{
    KeptTable& spare = kept();
    if (spare.table && spare.size >= size && spare.size / kMostOversize <= size) {
        size = spare.size;
        spare.size = 0;
        return std::move(spare.table);
    }
    return std::make_unique<Slot[]>(size);
}

void ArchiveStoreMap::keepTable(std::unique_ptr<Slot[]> table, quint32 size)
{
    KeptTable& spare = kept();
    if (size > kMostKeptSlots || size <= spare.size)
        return;
    std::memset(static_cast<void*>(table.get()), 0, sizeof(Slot) * size);
    spare.table = std::move(table);
    spare.size = size;
}
