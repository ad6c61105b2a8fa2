// A set of each offered topic with its first settings, in free response and in multiple
// choice, made and laid out (question and answer measured) on one core, in the two sizes a
// teacher meets: the default set of 30 and a long set of 200. Targets: under 30 ms for 30,
// under 200 ms for 200.
#include "bench/support/TopicSets.h"
#include "core/drawing/MDrawContext.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "core/model/RuntimeClassRegistry.h"
#include "document/MRegenerateThreadController.h"
#include "document/MRestartGenerator.h"
#include "tests/generators/FigureTopics.h"
#include "tests/generators/OfferedTopics.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

// The processor time of this thread: on a loaded machine a set is judged by the work it does,
// not by how long it waited for a core.
double threadCpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// The processor milliseconds a set took and their ratio to the target a teacher should not
// wait beyond (30 ms for 30 questions, 200 ms for 200): of_target above 1 misses it.
void reportAgainstTarget(benchmark::State& state, double cpuSeconds, int targetMs)
{
    const double ms = 1e3 * cpuSeconds / std::max<double>(1, double(state.iterations()));
    state.counters["cpu_ms"] = ms;
    state.counters["of_target"] = ms / targetMs;
}

// The answer types a set is made in, as labels: free response (0) and multiple choice (1).
const char* const kFormLabels[] = { " free response", " multiple choice" };

// Every question and answer of the set measured, as the page flow measures them.
void layOut(const MStandardGenerator& set, MDrawContext& context)
{
    for (int i = 0; i < set.questionCount(); ++i) {
        MIntSize size;
        set.questionAt(i)->printQuestion(size, context, MIntPoint(0, 0), true, true, false);
        set.questionAt(i)->printAnswer(size, context, MIntPoint(0, 0), true);
        benchmark::DoNotOptimize(size);
    }
}

void BM_TopicSetWithLayout(benchmark::State& state)
{
    const char* name = zvtest::kOfferedTopics[state.range(0)];
    const int setSize = static_cast<int>(state.range(1));
    const int answerType = static_cast<int>(state.range(2));
    state.SetLabel(std::string(name) + kFormLabels[answerType]);
    zvSrand(30);
    MDrawContext context;
    int lastMade = 0;
    double cpuSeconds = 0;
    for (auto _ : state) {
        const double start = threadCpuSeconds();
        std::unique_ptr<MStandardGenerator> set = makeTopicSet(name, setSize, answerType);
        if (!set) {
            state.SkipWithError("topic not registered");
            return;
        }
        layOut(*set, context);
        cpuSeconds += threadCpuSeconds() - start;
        lastMade = set->questionCount();
    }
    // A topic's first settings may allow fewer questions than asked; the set then ends after
    // the attempts run out, as it does for a teacher.
    state.counters["questions"] = lastMade;
    reportAgainstTarget(state, cpuSeconds, setSize == 30 ? 30 : 200);
}
BENCHMARK(BM_TopicSetWithLayout)
    ->ArgsProduct({ benchmark::CreateDenseRange(0, static_cast<int>(std::size(zvtest::kOfferedTopics)) - 1, 1), { 30, 200 },
        { 0, 1 } })
    ->ArgNames({ "topic", "set", "form" })
    ->Unit(benchmark::kMillisecond);

// The same with each of a topic's presets (easy, medium, hard): the hardest draws the largest
// figures or the most wrong-answer candidates for many topics.
const char* const kPresetSlots[] = { "setEasyOptions", "setMediumOptions", "setHardOptions" };

void BM_TopicSetPreset(benchmark::State& state)
{
    const char* name = zvtest::kOfferedTopics[state.range(0)];
    const char* preset = kPresetSlots[state.range(1)];
    const int answerType = static_cast<int>(state.range(2));
    state.SetLabel(std::string(name) + " " + preset + kFormLabels[answerType]);
    zvSrand(30);
    MDrawContext context;
    int lastMade = 0;
    double cpuSeconds = 0;
    for (auto _ : state) {
        const double start = threadCpuSeconds();
        std::unique_ptr<MStandardGenerator> set = makeTopicSet(name, 30, answerType, preset);
        if (!set) {
            state.SkipWithError("topic not registered or without the preset");
            return;
        }
        layOut(*set, context);
        cpuSeconds += threadCpuSeconds() - start;
        lastMade = set->questionCount();
    }
    state.counters["questions"] = lastMade;
    reportAgainstTarget(state, cpuSeconds, 30);
}
BENCHMARK(BM_TopicSetPreset)
    ->ArgsProduct({ benchmark::CreateDenseRange(0, static_cast<int>(std::size(zvtest::kOfferedTopics)) - 1, 1), { 0, 1, 2 },
        { 0, 1 } })
    ->ArgNames({ "topic", "preset", "form" })
    ->Unit(benchmark::kMillisecond);

const char* const kCannotFillTopics[] = { "MAbsoluteValueGenerator", "MOppositesGenerator",
    "MPointsOnNumberLineGenerator", "MPointsOnNumberLineWordGenerator", "MFractionDivisionAlgorithmicGenerator",
    "MPercentsIntroductionGenerator", "MCubeFormulaGenerator" };

// A set of 30 asked of a topic whose first settings allow fewer different questions, made by
// the thread controller as the add dialog makes it: the time until the teacher hears how many
// could be made. The run of repeats must end it at once, not after seconds of attempts.
void BM_SetTheOptionsCannotFill(benchmark::State& state)
{
    const char* name = kCannotFillTopics[state.range(0)];
    state.SetLabel(name);
    const CRuntimeClass* topic = findRuntimeClass(CString(name));
    if (!topic) {
        state.SkipWithError("topic not registered");
        return;
    }
    int made = 0;
    for (auto _ : state) {
        std::unique_ptr<MRestartGenerator> set(dynamic_cast<MRestartGenerator*>(topic->CreateObject()));
        MRegenerateThreadController controller(true);
        controller.addJob(set.get(), 30);
        controller.startSync();
        made = set->questionCount();
    }
    state.counters["questions"] = made;
}
BENCHMARK(BM_SetTheOptionsCannotFill)->DenseRange(0, static_cast<int>(std::size(kCannotFillTopics)) - 1)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a set spends telling its questions apart: every accepted question's signature, read
// once, over a set of 30 of each topic whose questions carry planes, lines and diagrams (the
// largest records to read). Fresh copies each round, as a signature is kept once read.
void BM_SeenCodeSetOf30(benchmark::State& state)
{
    const char* name = zvtest::kFigureTopics[state.range(0)];
    state.SetLabel(name);
    zvSrand(30);
    std::unique_ptr<MStandardGenerator> set = makeTopicSet(name, 30, 1);
    if (!set) {
        state.SkipWithError("topic not registered");
        return;
    }
    double cpuSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::unique_ptr<MExpQuestion>> copies;
        for (int i = 0; i < set->questionCount(); ++i)
            copies.push_back(std::make_unique<MExpQuestion>(*set->questionAt(i)));
        state.ResumeTiming();
        const double start = threadCpuSeconds();
        for (const auto& q : copies)
            benchmark::DoNotOptimize(q->seenCode());
        cpuSeconds += threadCpuSeconds() - start;
    }
    state.counters["questions"] = set->questionCount();
    state.counters["cpu_ms"] = 1e3 * cpuSeconds / std::max<double>(1, double(state.iterations()));
}
BENCHMARK(BM_SeenCodeSetOf30)
    ->DenseRange(0, static_cast<int>(std::size(zvtest::kFigureTopics)) - 1)
    ->Unit(benchmark::kMillisecond);

} // namespace
