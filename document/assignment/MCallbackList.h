#pragma once

#include <functional>
#include <vector>

// Callbacks run in the order they were added, unless the list is blocked.
class MCallbackList
{
public:
    using Callback = std::function<void()>;

    void add(Callback callback);
    // A callback that adds another does not run the new one in the same pass.
    void notifyAll();
    void setBlocked(bool blocked) { m_blocked = blocked; }
    bool isBlocked() const { return m_blocked; }
    void clear() { m_callbacks.clear(); }
    int count() const { return static_cast<int>(m_callbacks.size()); }

private:
    std::vector<Callback> m_callbacks;
    bool m_blocked = false;
};
