#pragma once

#include <memory>

class MDocument;
class MStandardGenerator;

// A set of the topic registered under that class name, with its first settings and the given
// answer type, holding up to `count` questions made and accepted one by one on this thread.
// A topic whose first settings allow fewer different questions ends when its attempts run
// out, as it does for a teacher. Null when the topic is not registered.
std::unique_ptr<MStandardGenerator> makeTopicSet(const char* className, int count, int answerType);

// Replaces the document's content with one set of `questionsPerSet` of every offered topic,
// drawn with the seed.
void fillWithTopicSets(MDocument& doc, int questionsPerSet, int seed);
