/*
 * Keeps the pictures of the view's pages within a byte budget by having pages off screen drop
 * theirs, from the front of a list. The list, the page-to-entry map and the running total must
 * change together, which hold and release see to.
 */
#include "app/views/MPagePictureBudget.h"

#include "app/views/MScreenPage.h"
#include <iterator>

MPagePictureBudget::MPagePictureBudget(qint64 bytes)
    : m_budget(bytes)
{
}

void MPagePictureBudget::hold(MScreenPage* page, qint64 bytes, bool ahead)
{
    // A page drawing anew replaces its old entry; otherwise its bytes would count twice.
    release(page);
    const auto at = m_order.insert(ahead ? m_order.begin() : m_order.end(), { page, bytes, ahead });
    m_where[page] = at;
    m_held += bytes;
    enforce(page, ahead);
}

void MPagePictureBudget::shown(MScreenPage* page)
{
    const auto found = m_where.find(page);
    if (found == m_where.end())
        return;
    found->second->ahead = false;
    // splice moves the node without copying it, so the iterator kept in m_where stays valid.
    m_order.splice(m_order.end(), m_order, found->second);
}

void MPagePictureBudget::release(MScreenPage* page)
{
    const auto found = m_where.find(page);
    if (found == m_where.end())
        return;
    m_held -= found->second->bytes;
    m_order.erase(found->second);
    m_where.erase(found);
}

bool MPagePictureBudget::hasRoomAhead(qint64 bytes) const
{
    // Bounded by the budget: no more pictures are held than fit in it, plus those on screen.
    qint64 kept = bytes;
    // Pictures shown earlier but now off screen are left out, as enforce can drop them to make
    // room.
    for (const Entry& entry : m_order) {
        if (entry.ahead || entry.page->isOnScreen())
            kept += entry.bytes;
    }
    return kept <= m_budget;
}

void MPagePictureBudget::setBudget(qint64 bytes)
{
    m_budget = bytes;
    enforce(nullptr, false);
}

void MPagePictureBudget::enforce(const MScreenPage* keep, bool keepAhead)
{
    for (auto it = m_order.begin(); m_held > m_budget && it != m_order.end();) {
        const Entry entry = *it;
        ++it;
        // dropPicture releases the page here, which erases only its own entry.
        if (entry.page != keep && !(keepAhead && entry.ahead) && !entry.page->isOnScreen())
            entry.page->dropPicture();
    }
}
