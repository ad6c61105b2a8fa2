/*
 * Builds topic headings with their entries, each a title paired with a class name; a group is
 * ordered only when sortEntries runs.
 */
#include "document/MTopicIndex.h"

#include <algorithm>

MTopicIndexEntry::MTopicIndexEntry(const QString& title, const CString& className)
    : title(title)
    , className(className)
{
}

MTopicIndexGroup::MTopicIndexGroup(const QString& title, const CString& className)
    : title(title)
    , className(className)
{
}

MTopicIndexGroup::~MTopicIndexGroup() = default;

void MTopicIndexGroup::addEntry(const QString& entryTitle, const CString& entryClassName)
{
    m_entries.push_back(std::make_unique<MTopicIndexEntry>(entryTitle, entryClassName));
}

void MTopicIndexGroup::sortEntries()
{
    // An entry added after sorting stays at the end until the next sort.
    std::stable_sort(m_entries.begin(), m_entries.end(),
        [](const auto& a, const auto& b) { return QString::localeAwareCompare(a->title, b->title) < 0; });
}
