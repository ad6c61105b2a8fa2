/*
 * Fills one group with titles that repeat, sorts it, and checks both the order of the titles and
 * that entries with equal titles stay in the order they were added.
 */
#include "document/MTopicIndex.h"

#include <QtCore/QHash>
#include <gtest/gtest.h>

TEST(MTopicIndexGroup, SortsByTitleKeepingEqualTitlesInInsertionOrder)
{
    MTopicIndexGroup group(QStringLiteral("Ratios"), CString());
    // Enough entries with repeated titles that an unstable sort would reorder some.
    const QString titles[] = { QStringLiteral("Unit Rates"), QStringLiteral("area"), QStringLiteral("Comparing"),
        QStringLiteral("Équivalent") };
    constexpr int count = 60;
    // 7 and 4 share no factor, so the titles come in the cycle 0, 3, 2, 1 and each gets 15 of the
    // 60 entries. The class name records the insertion index.
    for (int i = 0; i < count; ++i)
        group.addEntry(titles[(i * 7) % 4], CString(QString::number(i)));
    ASSERT_EQ(group.entries().size(), size_t(count));
    EXPECT_EQ(group.entries()[1]->className, "1") << "insertion order until sorted";

    group.sortEntries();
    const auto& entries = group.entries();
    ASSERT_EQ(entries.size(), size_t(count));
    QHash<QString, int> lastOfTitle;
    for (size_t i = 0; i < entries.size(); ++i) {
        const int index = entries[i]->className.ToQString().toInt();
        if (i > 0) {
            EXPECT_LE(QString::localeAwareCompare(entries[i - 1]->title, entries[i]->title), 0) << i;
        }
        // The default of -1 lets index 0 pass as the first of its title.
        EXPECT_GT(index, lastOfTitle.value(entries[i]->title, -1)) << "equal titles keep their order";
        lastOfTitle[entries[i]->title] = index;
    }
    EXPECT_EQ(group.title, QStringLiteral("Ratios"));
    EXPECT_TRUE(group.className.IsEmpty());
}
