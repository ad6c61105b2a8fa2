// Framework cost of making questions, and wall time of many sets on 1..8 threads.
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/MRegenerateThreadController.h"
#include "tests/document/GeneratorTestSupport.h"

#include <QtCore/QThreadPool>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using zvtest::SumGenerator;

namespace {

// A question set's build step alone, for subtracting from the full cost below.
class BuildOnly : public SumGenerator
{
public:
    bool build() { return rebuildQuestion(false); }
};

void BM_BuildStepOnly(benchmark::State& state)
{
    BuildOnly g;
    zvSrand(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(g.build());
}
BENCHMARK(BM_BuildStepOnly);

// generateQuestion (build, signature, choices, shuffle, title case, "None of these")
// plus acceptQuestion (validity, de-duplication against up to 200 questions, numbering).
void BM_MakeAndAccept(benchmark::State& state)
{
    zvSrand(1);
    auto g = std::make_unique<SumGenerator>();
    g->setMultipleChoice(true);
    g->optionsToDialog();
    theGlobalObject.preferences.NoneOfThese = 1;
    for (auto _ : state) {
        MExpQuestion* q = g->generateQuestion();
        if (!g->acceptQuestion(q))
            delete q;
        if (g->questionCount() == 200) {
            state.PauseTiming();
            g = std::make_unique<SumGenerator>();
            g->setMultipleChoice(true);
            g->optionsToDialog();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_MakeAndAccept);

void BM_CloneForThreads(benchmark::State& state)
{
    SumGenerator g;
    for (auto _ : state) {
        const QList<MGenerator*> copies = g.cloneForThreads(1);
        qDeleteAll(copies);
    }
}
BENCHMARK(BM_CloneForThreads);

void BM_SixteenSetsOf200(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(0));
    const int saved = QThreadPool::globalInstance()->maxThreadCount();
    QThreadPool::globalInstance()->setMaxThreadCount(threads);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::unique_ptr<SumGenerator>> sets;
        auto controller = std::make_unique<MRegenerateThreadController>(true);
        for (int i = 0; i < 16; ++i) {
            sets.push_back(std::make_unique<SumGenerator>());
            controller->addJob(sets.back().get(), 200);
        }
        zvtest::RunLog log;
        zvtest::recordRun(*controller, log);
        state.ResumeTiming();
        controller->start();
        zvtest::waitForFinished(log, 1, 600000);
        controller->finishSets();
        state.PauseTiming();
        controller.reset();
        sets.clear();
        state.ResumeTiming();
    }
    QThreadPool::globalInstance()->setMaxThreadCount(saved);
}
BENCHMARK(BM_SixteenSetsOf200)->DenseRange(1, 8)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
