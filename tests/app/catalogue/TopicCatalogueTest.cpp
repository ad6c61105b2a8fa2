/*
 * Checks the topic catalogue in its two forms: the flat suggested order, whose rows are told apart
 * only by their text and class name, and the grouped index. Exact counts catch a lost or doubled
 * topic, and the last test ties the two together by looking up the topics of the first in the
 * second.
 */
#include "app/catalogue/TopicCatalogue.h"
#include "document/MTopicIndex.h"
#include <QtCore/QSet>
#include <gtest/gtest.h>

namespace {

TEST(TopicCatalogue, SuggestedOrderIsEighteenChaptersOfNinetyThreeTopics)
{
    const QList<TopicCatalogue::Row> rows = TopicCatalogue::suggestedOrder();
    // 18 headings, 93 topics and 18 closing blanks make 129 rows.
    ASSERT_EQ(rows.size(), 129);
    EXPECT_EQ(rows.first().text, QStringLiteral("Ratios")) << "no blank before the first heading";
    EXPECT_TRUE(rows.last().text.isEmpty());
    int headings = 0;
    int topics = 0;
    int blanks = 0;
    QStringList hangers;
    for (int i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        if (row.text.isEmpty()) {
            ++blanks;
            EXPECT_TRUE(row.className.IsEmpty());
        } else if (row.text.startsWith(QStringLiteral("   "))) {
            // Three leading spaces are what marks a topic; a heading starts at the margin.
            ++topics;
            EXPECT_FALSE(row.className.IsEmpty()) << row.text.toStdString();
            // Two topics share this title, so only the class name tells them apart, and their
            // order is checked as well.
            if (row.text == QStringLiteral("   Hanger diagrams"))
                hangers << row.className.ToQString();
        } else {
            ++headings;
            EXPECT_TRUE(row.className.IsEmpty());
            EXPECT_TRUE(i == 0 || rows[i - 1].text.isEmpty()) << "a blank ends every chapter";
        }
    }
    EXPECT_EQ(headings, 18);
    EXPECT_EQ(topics, 93);
    EXPECT_EQ(blanks, 18);
    EXPECT_EQ(hangers, QStringList({ "MEquationsHangerDiagramsGenerator", "MInequalitiesHangerDiagramsGenerator" }));
}

TEST(TopicCatalogue, IndexReachesEveryTopicThroughItsChapterGroup)
{
    const auto groups = TopicCatalogue::topicIndex();
    ASSERT_EQ(groups.size(), 76u);
    int single = 0;
    int entries = 0;
    QSet<QString> titles;
    QSet<QString> reached;
    bool lowerCase = false;
    for (const auto& group : groups) {
        EXPECT_FALSE(titles.contains(group->title)) << "group titles differ";
        titles.insert(group->title);
        // A group is either a topic itself, with a class name and no entries, or a container
        // without a class name. Of the 76 groups 56 are single, which leaves 20 to hold the 117
        // entries.
        if (group->entries().empty()) {
            ++single;
            EXPECT_FALSE(group->className.IsEmpty());
        } else {
            EXPECT_TRUE(group->className.IsEmpty());
        }
        for (const auto& entry : group->entries()) {
            ++entries;
            reached.insert(entry->className.ToQString());
            lowerCase = lowerCase || entry->title == QStringLiteral("Ratios, part-part-whole");
        }
    }
    EXPECT_EQ(single, 56);
    EXPECT_EQ(entries, 117);
    EXPECT_TRUE(lowerCase);
    // Only entries count as reached, so a suggested topic that existed solely as a single group
    // would fail here.
    for (const auto& row : TopicCatalogue::suggestedOrder())
        if (!row.className.IsEmpty())
            EXPECT_TRUE(reached.contains(row.className.ToQString())) << row.text.toStdString();
    EXPECT_TRUE(TopicCatalogue::allClassNames().contains(CString("MCustomQuestionGenerator")));
}

} // namespace
