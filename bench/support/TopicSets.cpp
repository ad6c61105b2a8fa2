/*
 * Builds question sets from topic class names, singly or as a whole document. makeTopicSet finds
 * the class at run time, sets its options and fills it, and the caller owns the result.
 * fillWithTopicSets seeds once, then releases each set into the document's list.
 */
#include "bench/support/TopicSets.h"

#include "core/model/RuntimeClassRegistry.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/MQueryOptions.h"
#include "document/MStandardGenerator.h"
#include "document/assignment/MDocument.h"
#include "tests/generators/OfferedTopics.h"

#include <QtCore/QMetaObject>
#include <QtCore/QObject>

std::unique_ptr<MStandardGenerator> makeTopicSet(const char* className, int count, int answerType,
                                                 const char* presetSlot)
{
    const CRuntimeClass* topic = findRuntimeClass(CString(className));
    if (!topic)
        return nullptr;
    std::unique_ptr<MStandardGenerator> set(dynamic_cast<MStandardGenerator*>(topic->CreateObject()));
    if (!set)
        return nullptr;
    if (presetSlot) {
        // The slot is called by its bare name, without parentheses; if the dialog has no such
        // slot, invokeMethod returns false and the result is null.
        auto* dialog = dynamic_cast<QObject*>(set->optionsDialog());
        if (!dialog || !QMetaObject::invokeMethod(dialog, presetSlot))
            return nullptr;
        set->optionsFromDialog();
    }
    set->setAnswerType(answerType);
    // Refused questions count as attempts: with count 20 the loop ends after 200, however few were
    // accepted.
    for (int attempt = 0, made = 0; made < count && attempt < 10 * count; ++attempt) {
        MExpQuestion* q = set->makeQuestion();
        if (!q)
            break;
        if (set->acceptQuestion(q))
            ++made;
        else
            delete q;
    }
    return set;
}

void fillWithTopicSets(MDocument& doc, int questionsPerSet, int seed)
{
    doc.reset();
    zvSrand(seed);
    for (const char* name : zvtest::kOfferedTopics) {
        if (std::unique_ptr<MStandardGenerator> set = makeTopicSet(name, questionsPerSet, 1))
            doc.questionSets.AddTail(set.release());
    }
    doc.renumber();
}
