#pragma once

#include "core/model/CString.h"
#include <QtCore/QList>
#include <QtCore/QString>
#include <memory>
#include <vector>

class MTopicIndexGroup;
using MTopicGroup = MTopicIndexGroup;

// The edition's topics, compiled in: every title (translated in the context "MainWindow"
// when asked for) with the class name of its question generator. Class names are never
// translated; a class that is not registered in this build is still listed here.
namespace TopicCatalogue {

// One row of the suggested order: a chapter heading (no class, not indented), a topic
// (three blanks in front of the title) or the blank row after each chapter.
struct Row
{
    QString text;
    CString className;
};

// 18 chapters, each a heading, its topics and a blank row: 129 rows.
QList<Row> suggestedOrder();
// 76 groups in no particular order: 56 single-topic groups and 20 heading groups.
std::vector<std::unique_ptr<MTopicGroup>> topicIndex();
// Every distinct generator class name either arrangement names, in first-seen order.
QList<CString> allClassNames();

} // namespace TopicCatalogue
