#include "document/assignment/MCallbackList.h"

void MCallbackList::add(Callback callback)
{
    if (callback)
        m_callbacks.push_back(std::move(callback));
}

void MCallbackList::notifyAll()
{
    if (m_blocked)
        return;
    const std::vector<Callback> pass = m_callbacks;
    for (const Callback& callback : pass)
        callback();
}
