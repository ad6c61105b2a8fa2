#include "app/views/MPagePictureBudget.h"

#include "app/views/MScreenPage.h"

MPagePictureBudget::MPagePictureBudget(qint64 bytes)
    : m_budget(bytes)
{
}

void MPagePictureBudget::hold(MScreenPage* page, qint64 bytes)
{
    release(page);
    m_order.push_back({ page, bytes });
    m_where[page] = std::prev(m_order.end());
    m_held += bytes;
    enforce(page);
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

void MPagePictureBudget::setBudget(qint64 bytes)
{
    m_budget = bytes;
    enforce(nullptr);
}

void MPagePictureBudget::enforce(const MScreenPage* keep)
{
    for (auto it = m_order.begin(); m_held > m_budget && it != m_order.end();) {
        MScreenPage* page = it->page;
        ++it;
        // dropPicture releases the page here, which erases only its own entry.
        if (page != keep && !page->isOnScreen())
            page->dropPicture();
    }
}
