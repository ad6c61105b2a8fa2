#pragma once

#include <mutex>
#include <thread>
#include <unordered_map>

class QFont;

// One font cell per thread, so layout on a worker thread never shares a QFont with the
// interface thread (QFont is not safe to share between threads).
class MThreadFontStore
{
public:
    MThreadFontStore() = default;
    ~MThreadFontStore();
    MThreadFontStore(const MThreadFontStore&) = delete;
    MThreadFontStore& operator=(const MThreadFontStore&) = delete;

    // The calling thread's cell, null until the thread puts a font there. The store owns the
    // font in a cell and deletes it when the thread ends, so short-lived worker threads do not
    // leave fonts behind.
    QFont*& slot();
    int slotCount() const;

private:
    friend struct MThreadFontSlotRelease;
    void release(std::thread::id thread);

    mutable std::mutex m_mutex;
    // Node-based: a cell's address stays valid while other threads add theirs.
    std::unordered_map<std::thread::id, QFont*> m_slots;
};

// The calling thread's cell of the application's font store.
QFont*& threadFontSlot();
