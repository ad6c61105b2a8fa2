// Framework cost of making questions, and wall time of many sets on 1..8 threads.
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/MRegenerateThreadController.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include "tests/document/GeneratorTestSupport.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QThreadPool>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

using zvtest::SumGenerator;

namespace {

// A question set's build step alone, for subtracting from the full cost below.
class BuildOnly : public SumGenerator
{
public:
    bool build() { return rebuildQuestion(false); }
};

// A heavier build step, closer to a real topic: expand (ax + b)^5 for the answer and two
// wrong expansions for the choices, all through the expression engine.
class ExpansionGenerator : public SumGenerator
{
    ZV_DECLARE_SERIAL(ExpansionGenerator)

public:
    void buildQuestion(bool answerOnly) override
    {
        // 20 × 40 distinct questions, so 200 of them come without stalling.
        const int a = randomInt(1, 20);
        const int b = randomInt(-20, 20, true);
        m_answerContent = MMathList(MMathObject(expanded(a, b)));
        if (answerOnly)
            return;
        m_questionContent = MMathList(MMathObject(MExpression(binomial(a, b).c_str())));
        m_signatureInts = { a, b, 0, 0, 0, 0 };
        addCandidate(MMathList(MMathObject(expanded(a, -b))));
        addCandidate(MMathList(MMathObject(expanded(b < 0 ? -b : b, a))));
    }
    bool build() { return rebuildQuestion(false); }

private:
    static std::string binomial(int a, int b)
    {
        // Formatted in one piece: GCC 12 misreads the bounds of a chain of string additions.
        char text[48];
        std::snprintf(text, sizeof text, "(%dx%+d)^5", a, b);
        return text;
    }
    static MExpression expanded(int a, int b)
    {
        MExpression e(binomial(a, b).c_str());
        e.transform(600, nullptr);
        return e;
    }
};
ZV_IMPLEMENT_SERIAL(ExpansionGenerator, "MModernGenerator", 1)

void BM_BuildStepOnly(benchmark::State& state)
{
    BuildOnly g;
    zvSrand(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(g.build());
}
BENCHMARK(BM_BuildStepOnly);

void BM_ExpansionBuildStepOnly(benchmark::State& state)
{
    ExpansionGenerator g;
    zvSrand(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(g.build());
}
BENCHMARK(BM_ExpansionBuildStepOnly)->Unit(benchmark::kMicrosecond);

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

double processSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// 16 sets of 200 questions of a topic, ready to start; the loop ends at finished, as the
// progress dialog's does (not by polling).
template <class Topic> struct SixteenSets
{
    SixteenSets()
    {
        for (int i = 0; i < 16; ++i) {
            sets.push_back(std::make_unique<Topic>());
            controller->addJob(sets.back().get(), 200);
        }
        QObject::connect(controller.get(), &MGeneratorThreadController::finished, &loop, &QEventLoop::quit,
            Qt::QueuedConnection);
    }
    std::vector<std::unique_ptr<Topic>> sets;
    std::unique_ptr<MRegenerateThreadController> controller = std::make_unique<MRegenerateThreadController>(true);
    QEventLoop loop;
};

// Wall time of 16 sets of 200 questions on the given number of threads (1, 2, 4, 8), with the
// speed-up over one thread and the processor time of all threads against one thread's.
template <class Topic> void runSixteenSetsOf200(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(0));
    const int saved = QThreadPool::globalInstance()->maxThreadCount();
    QThreadPool::globalInstance()->setMaxThreadCount(threads);
    // Processor time of all threads together: on a busy machine the wall time says little
    // about scaling, while a hand-over that costs more with more threads shows up here.
    double processorSeconds = 0;
    // The GUI thread's closing step alone: it finishes only the sets the run left short (none
    // here), the workers finish each set they fill.
    double finishSeconds = 0;
    double wallSeconds = 0;
    // Batches handed to workers: one lock round each.
    double batches = 0;
    // The first runs of a topic pay one-time set-up: tables, fonts on every worker thread, and
    // the growth of each worker thread's allocation arena to what a whole run needs (on this
    // machine a page-by-page mprotect, some 300 us a call). The pool hands a one-thread run to
    // its threads in turn, so a one-thread figure taken cold would pay that growth on each of
    // them. Warm them all first: one run on eight threads, then one on each thread alone.
    static bool warm = false;
    if (!warm) {
        for (const int warmThreads : { 8, 1, 1, 1, 1, 1, 1, 1, 1 }) {
            QThreadPool::globalInstance()->setMaxThreadCount(warmThreads);
            SixteenSets<Topic> run;
            run.controller->start();
            run.loop.exec();
        }
        QThreadPool::globalInstance()->setMaxThreadCount(threads);
        warm = true;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<SixteenSets<Topic>>();
        auto& controller = run->controller;
        auto& loop = run->loop;
        zvtest::RunLog log;
        zvtest::recordRun(*controller, log);
        state.ResumeTiming();
        const double before = processSeconds();
        QElapsedTimer wall;
        wall.start();
        controller->start();
        loop.exec();
        QElapsedTimer finishing;
        finishing.start();
        controller->finishSets();
        finishSeconds += finishing.nsecsElapsed() / 1e9;
        processorSeconds += processSeconds() - before;
        batches += controller->batchCount();
        wallSeconds += wall.nsecsElapsed() / 1e9;
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    QThreadPool::globalInstance()->setMaxThreadCount(saved);
    const double runs = double(state.iterations());
    const double wallMs = state.iterations() > 0 ? wallSeconds * 1000.0 / runs : 0;
    const double cpuMs = processorSeconds * 1000.0 / runs;
    // The curve against this process's own one-thread run (the thread counts run in rising
    // order): both ends measured under the same load.
    static std::map<std::string, std::pair<double, double>> oneThread; // topic: wall ms, cpu ms
    auto& base = oneThread[typeid(Topic).name()];
    if (threads == 1)
        base = { wallMs, cpuMs };
    if (base.first > 0 && wallMs > 0) {
        state.counters["speedup"] = benchmark::Counter(base.first / wallMs);
        state.counters["of_ideal"] = benchmark::Counter(base.first / wallMs / threads);
        state.counters["cpu_vs_one_thread"] = benchmark::Counter(cpuMs / base.second);
    }
    state.counters["all_threads_cpu_ms"] = benchmark::Counter(cpuMs);
    // Flat across thread counts when nothing is shared between workers, however loaded the
    // machine: the load-independent sign of scaling.
    state.counters["cpu_us_per_question"] = benchmark::Counter(processorSeconds * 1e6 / (runs * 16 * 200));
    state.counters["batches"] = benchmark::Counter(batches / runs);
    state.counters["finish_ms"] = benchmark::Counter(finishSeconds * 1000.0 / runs);
}

void BM_SixteenSetsOf200(benchmark::State& state) { runSixteenSetsOf200<SumGenerator>(state); }
BENCHMARK(BM_SixteenSetsOf200)->RangeMultiplier(2)->Range(1, 8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SixteenExpansionSetsOf200(benchmark::State& state) { runSixteenSetsOf200<ExpansionGenerator>(state); }
BENCHMARK(BM_SixteenExpansionSetsOf200)->RangeMultiplier(2)->Range(1, 8)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
