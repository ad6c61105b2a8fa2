#include "core/model/RuntimeClassRegistry.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/MStandardGenerator.h"
#include "document/assignment/MDocument.h"
#include "tests/generators/FigureTopics.h"

#include <QtCore/QByteArray>
#include <gtest/gtest.h>
#include <memory>

namespace figuretopicsfiletest {

// A set of up to `count` questions of the topic with its first settings.
void addTopicSet(MDocument& doc, const char* className, int count, int answerType)
{
    const CRuntimeClass* topic = findRuntimeClass(CString(className));
    ASSERT_NE(topic, nullptr) << className;
    std::unique_ptr<MStandardGenerator> set(dynamic_cast<MStandardGenerator*>(topic->CreateObject()));
    ASSERT_NE(set, nullptr) << className;
    set->setAnswerType(answerType);
    for (int attempt = 0; set->questionCount() < count && attempt < 10 * count; ++attempt) {
        MExpQuestion* q = set->makeQuestion();
        if (!q)
            break;
        if (!set->acceptQuestion(q))
            delete q;
    }
    ASSERT_GT(set->questionCount(), 0) << className;
    doc.questionSets.AddTail(set.release());
}

} // namespace figuretopicsfiletest

using namespace figuretopicsfiletest;

TEST(FigureTopicsFile, ReopenedAssignmentSavesTheSameBytes)
{
    // Saved in export mode, which leaves out the time of saving: a reopened assignment holds
    // the same questions exactly when its second save gives the bytes of the first.
    for (int answerType : { 0, 1 }) {
        SCOPED_TRACE(answerType);
        zvSrand(11 + answerType);
        MDocument doc;
        doc.reset();
        for (const char* name : zvtest::kFigureTopics)
            addTopicSet(doc, name, 3, answerType);
        doc.renumber();
        doc.setExportMode(true);
        QByteArray first;
        ASSERT_TRUE(doc.saveToBytes(first));

        MDocument reopened;
        reopened.reset();
        ASSERT_TRUE(reopened.loadFromBytes(first));
        EXPECT_EQ(reopened.questionSetCount(), doc.questionSetCount());
        EXPECT_EQ(reopened.questionCount(), doc.questionCount());
        reopened.setExportMode(true);
        QByteArray second;
        ASSERT_TRUE(reopened.saveToBytes(second));
        EXPECT_EQ(second.size(), first.size());
        EXPECT_TRUE(second == first);
        EXPECT_EQ(reopened.writePayload(), doc.writePayload());
    }
}
