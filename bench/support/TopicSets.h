#pragma once

#include <memory>

class MDocument;
class MStandardGenerator;

// A set of the topic registered under that class name, with its first settings and the given
// answer type, holding up to `count` questions made and accepted one by one on this thread.
// A topic whose first settings allow fewer different questions ends when its attempts run
// out, as it does for a teacher. Null when the topic is not registered.
// With a preset slot ("setHardOptions", say) the dialog's preset is taken first, as a teacher
// who pressed that button and OK would have it.
std::unique_ptr<MStandardGenerator> makeTopicSet(const char* className, int count, int answerType,
                                                 const char* presetSlot = nullptr);

// Replaces the document's content with one set of `questionsPerSet` of every offered topic,
// drawn with the seed.
void fillWithTopicSets(MDocument& doc, int questionsPerSet, int seed);
