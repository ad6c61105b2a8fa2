#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// Callbacks run in the order they were added, unless the list is blocked. A registrant that
// can die before the list keeps the id of its entry and removes it.
class MCallbackList
{
public:
    using Callback = std::function<void()>;

    // Ids are 1, 2, 3 ... and never reused. Entries emptied by remove are dropped here.
    std::int64_t add(Callback callback);
    // Empties the entry's callback; an unknown id does nothing.
    void remove(std::int64_t id);
    // A callback that adds another does not run the new one in the same pass.
    void notifyAll();
    void setBlocked(bool blocked) { m_blocked = blocked; }
    bool isBlocked() const { return m_blocked; }
    void clear() { m_entries.clear(); }
    int count() const { return static_cast<int>(m_entries.size()); }
    std::vector<std::int64_t> ids() const;

private:
    struct Entry
    {
        std::int64_t id;
        Callback callback;
    };
    std::vector<Entry> m_entries;
    std::int64_t m_lastId = 0;
    bool m_blocked = false;
};
