#pragma once

#include <QtCore/QtGlobal>
#include <cstdint>
#include <memory>

// The index a storing archive gave each object and class it wrote, found by address. A save
// looks up and inserts once for every object it writes (every point of every figure), and
// every nested record is an archive of its own: a small table lives inside the map, and a
// larger one is a flat array probed in place, with no allocation per entry. The largest
// table a thread let go (up to a bound) is kept cleared for the next save, whose top archive
// holds an entry for every point written: a fresh table of that size costs more in page
// faults and zeroing than all the look-ups made in it. The null address always has index 0.
class ArchiveStoreMap
{
public:
    ArchiveStoreMap() = default;
    ~ArchiveStoreMap();
    ArchiveStoreMap(const ArchiveStoreMap&) = delete;
    ArchiveStoreMap& operator=(const ArchiveStoreMap&) = delete;

    // The index stored for the address, or -1 when it has none.
    int find(const void* key) const
    {
        if (!key)
            return 0;
        for (quint32 at = slotOf(key);; at = (at + 1) & m_mask) {
            const Slot& slot = m_slots[at];
            if (slot.key == key)
                return slot.index;
            if (!slot.key)
                return -1;
        }
    }

    // Gives the address its index, replacing one it had.
    void insert(const void* key, int index)
    {
        if (!key)
            return;
        if (2 * (m_count + 1) > m_mask + 1)
            grow();
        place(key, index);
    }

private:
    struct Slot
    {
        const void* key;
        int index;
    };
    static constexpr quint32 kInlineSlots = 16;
    struct KeptTable;
    static KeptTable& kept();

    quint32 slotOf(const void* key) const
    {
        // Fibonacci hashing of the address: objects lie a few dozen bytes apart, and the
        // multiplication spreads their low bits over the high ones that are kept.
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        return quint32((bits * 0x9E3779B97F4A7C15ull) >> 32) & m_mask;
    }

    void place(const void* key, int index)
    {
        for (quint32 at = slotOf(key);; at = (at + 1) & m_mask) {
            Slot& slot = m_slots[at];
            if (slot.key == key) {
                slot.index = index;
                return;
            }
            if (!slot.key) {
                slot = { key, index };
                ++m_count;
                return;
            }
        }
    }

    void grow();
    // A cleared table of at least `size` slots, the kept one when it is not far larger; its
    // slot count goes back in `size`.
    static std::unique_ptr<Slot[]> takeTable(quint32& size);
    // Keeps a table for a later archive of this thread, cleared, when it beats the one kept.
    static void keepTable(std::unique_ptr<Slot[]> table, quint32 size);

    Slot m_inline[kInlineSlots] {};
    std::unique_ptr<Slot[]> m_heap; // the table once it outgrows m_inline
    Slot* m_slots = m_inline;       // m_inline or m_heap
    quint32 m_mask = kInlineSlots - 1;
    quint32 m_count = 0;
};
