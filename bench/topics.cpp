// A set of each offered topic with its first settings, as multiple choice, made and laid out
// (question and answer measured) on one core, in the two sizes a teacher meets: the default
// set of 30 and a long set of 200. Targets: under 30 ms for 30, under 200 ms for 200.
#include "bench/support/TopicSets.h"
#include "core/drawing/MDrawContext.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/MRestartGenerator.h"
#include "tests/generators/OfferedTopics.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

void BM_TopicSetWithLayout(benchmark::State& state)
{
    const char* name = zvtest::kOfferedTopics[state.range(0)];
    const int setSize = static_cast<int>(state.range(1));
    state.SetLabel(name);
    zvSrand(30);
    MDrawContext context;
    int lastMade = 0;
    for (auto _ : state) {
        std::unique_ptr<MRestartGenerator> set = makeTopicSet(name, setSize, 1);
        if (!set) {
            state.SkipWithError("topic not registered");
            return;
        }
        for (int i = 0; i < set->questionCount(); ++i) {
            MIntSize size;
            set->questionAt(i)->printQuestion(size, context, MIntPoint(0, 0), true, true, false);
            set->questionAt(i)->printAnswer(size, context, MIntPoint(0, 0), true);
            benchmark::DoNotOptimize(size);
        }
        lastMade = set->questionCount();
    }
    // A topic's first settings may allow fewer questions than asked; the set then ends after
    // the attempts run out, as it does for a teacher.
    state.counters["questions"] = lastMade;
}
BENCHMARK(BM_TopicSetWithLayout)
    ->ArgsProduct({ benchmark::CreateDenseRange(0, static_cast<int>(std::size(zvtest::kOfferedTopics)) - 1, 1), { 30, 200 } })
    ->ArgNames({ "topic", "set" })
    ->Unit(benchmark::kMillisecond);

} // namespace
