/*
 * Keeps callbacks in the order added and runs them in one pass; a removal just empties its entry,
 * and the next add drops the empties.
 */
#include "document/assignment/MCallbackList.h"

#include <algorithm>

std::int64_t MCallbackList::add(Callback callback)
{
    std::erase_if(m_entries, [](const Entry& entry) { return !entry.callback; });
    m_entries.push_back({ ++m_lastId, std::move(callback) });
    return m_lastId;
}

void MCallbackList::remove(std::int64_t id)
{
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; });
    if (it != m_entries.end())
        it->callback = nullptr;
}

void MCallbackList::notifyAll()
{
    if (m_blocked)
        return;
    // Only the entries present now run; a callback may add entries and so move the vector.
    const size_t n = m_entries.size();
    for (size_t i = 0; i < n && i < m_entries.size(); ++i) {
        // A copy, because the callback may empty its own entry or grow the vector while it runs,
        // which would destroy the function being called.
        Callback callback = m_entries[i].callback;
        if (callback)
            callback();
    }
}

std::vector<std::int64_t> MCallbackList::ids() const
{
    std::vector<std::int64_t> result;
    for (const Entry& entry : m_entries)
        result.push_back(entry.id);
    return result;
}
