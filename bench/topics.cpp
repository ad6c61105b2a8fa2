// A set of 30 questions of each offered topic with its first settings, as multiple choice,
// made and laid out (question and answer measured) on one core. Target: under 30 ms per set.
#include "core/drawing/MDrawContext.h"
#include "core/model/CArchive.h"
#include "core/model/RuntimeClassRegistry.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/MRestartGenerator.h"
#include "tests/generators/OfferedTopics.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kSetSize = 30;

void BM_TopicSetOf30WithLayout(benchmark::State& state)
{
    const char* name = zvtest::kOfferedTopics[state.range(0)];
    state.SetLabel(name);
    const CRuntimeClass* topic = findRuntimeClass(CString(name));
    if (!topic) {
        state.SkipWithError("topic not registered");
        return;
    }
    zvSrand(30);
    MDrawContext context;
    int lastMade = 0;
    for (auto _ : state) {
        std::unique_ptr<MRestartGenerator> set(dynamic_cast<MRestartGenerator*>(topic->CreateObject()));
        set->setAnswerType(1);
        int made = 0;
        for (int attempt = 0; made < kSetSize && attempt < 10 * kSetSize; ++attempt) {
            MExpQuestion* q = set->makeQuestion();
            if (!q)
                break;
            if (set->acceptQuestion(q))
                ++made;
            else
                delete q;
        }
        for (int i = 0; i < set->questionCount(); ++i) {
            MIntSize size;
            set->questionAt(i)->printQuestion(size, context, MIntPoint(0, 0), true, true, false);
            set->questionAt(i)->printAnswer(size, context, MIntPoint(0, 0), true);
            benchmark::DoNotOptimize(size);
        }
        benchmark::DoNotOptimize(made);
        lastMade = made;
    }
    // A topic's first settings may allow fewer than 30 different questions; the set then
    // ends after the attempts run out, as it does for a teacher.
    state.counters["questions"] = lastMade;
}
BENCHMARK(BM_TopicSetOf30WithLayout)->DenseRange(0, static_cast<int>(std::size(zvtest::kOfferedTopics)) - 1)->Unit(benchmark::kMillisecond);

} // namespace
