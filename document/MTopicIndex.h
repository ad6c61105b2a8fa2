#pragma once

#include "core/model/CString.h"
#include <QtCore/QString>
#include <memory>
#include <vector>

// One topic of the alphabetical topic list: the text shown and the class name of the
// question-set generator that makes its sets (resolved through the class registry).
class MTopicIndexEntry
{
public:
    MTopicIndexEntry(const QString& title, const CString& className);

    QString title;
    CString className;
};

// A heading of the topic list with the topics under it. The class name is empty for a
// heading that is no topic itself.
class MTopicIndexGroup
{
public:
    MTopicIndexGroup(const QString& title, const CString& className);
    ~MTopicIndexGroup();
    MTopicIndexGroup(const MTopicIndexGroup&) = delete;
    MTopicIndexGroup& operator=(const MTopicIndexGroup&) = delete;

    void addEntry(const QString& title, const CString& className);
    // By title in the user's collation; entries with equal titles keep their order.
    void sortEntries();

    // In insertion order until sorted; the group owns them.
    const std::vector<std::unique_ptr<MTopicIndexEntry>>& entries() const { return m_entries; }

    QString title;
    CString className;

private:
    std::vector<std::unique_ptr<MTopicIndexEntry>> m_entries;
};
