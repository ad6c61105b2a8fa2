#include "core/drawing/MThreadFontStore.h"

#include "core/util/MGlobalObject.h"
#include <QtGui/QFont>

// Lives in thread-local storage: its destructor runs as the thread ends and frees that
// thread's cell.
struct MThreadFontSlotRelease
{
    MThreadFontStore* store = nullptr;
    ~MThreadFontSlotRelease()
    {
        if (store)
            store->release(std::this_thread::get_id());
    }
};

MThreadFontStore::~MThreadFontStore()
{
    for (auto& cell : m_slots)
        delete cell.second;
}

QFont*& MThreadFontStore::slot()
{
    thread_local MThreadFontSlotRelease release;
    std::lock_guard<std::mutex> lock(m_mutex);
    release.store = this;
    return m_slots.try_emplace(std::this_thread::get_id(), nullptr).first->second;
}

int MThreadFontStore::slotCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_slots.size());
}

void MThreadFontStore::release(std::thread::id thread)
{
    QFont* font = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_slots.find(thread);
        if (it == m_slots.end())
            return;
        font = it->second;
        m_slots.erase(it);
    }
    delete font;
}

QFont*& threadFontSlot()
{
    // The lookup takes the store's lock; a thread asks once and keeps the cell's address.
    thread_local QFont** cell = nullptr;
    if (!cell)
        cell = &theGlobalObject.fontStore.slot();
    return *cell;
}
