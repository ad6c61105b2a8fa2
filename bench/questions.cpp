// Framework cost of making questions, and wall time of many sets on 1..8 threads.
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/MRegenerateThreadController.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include "tests/document/GeneratorTestSupport.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QThread>
#include <QtCore/QThreadPool>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdint>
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

// One run of 16 sets of 200 on the given number of threads, timed from start to finished.
struct RunFigures
{
    double wallSeconds = 0;
    // Of all the process's threads together.
    double processorSeconds = 0;
    double finishSeconds = 0;
    // Batches handed to workers: one lock round each.
    double batches = 0;
};

// The pool's thread count is read when jobs are added, so it is set before the run is made.
template <class Topic> std::unique_ptr<SixteenSets<Topic>> prepareRun(int threads)
{
    QThreadPool::globalInstance()->setMaxThreadCount(threads);
    return std::make_unique<SixteenSets<Topic>>();
}

template <class Topic> RunFigures timeRun(SixteenSets<Topic>& run)
{
    RunFigures figures;
    const double before = processSeconds();
    QElapsedTimer wall;
    wall.start();
    run.controller->start();
    run.loop.exec();
    // The GUI thread's closing step alone: it finishes only the sets the run left short (none
    // here), the workers finish each set they fill.
    QElapsedTimer finishing;
    finishing.start();
    run.controller->finishSets();
    figures.finishSeconds = finishing.nsecsElapsed() / 1e9;
    figures.processorSeconds = processSeconds() - before;
    figures.batches = run.controller->batchCount();
    figures.wallSeconds = wall.nsecsElapsed() / 1e9;
    return figures;
}

// Wall time of runs on the given number of threads (1, 2, 4, 8), with the speed-up over one
// thread and the processor time of all threads against one thread's. The thread counts run
// in rising order, and the curve is taken against this process's own one-thread run of the
// same work (by key), so both ends are measured under the same load.
//
// The runs are not paired with one-thread runs in between: the C library's allocator makes
// a one-thread run that follows an eight-thread run (and so inherits eight arenas' freed
// memory) a quarter cheaper than one in a row of its own kind, which reads as a cost of
// threads that no steady use ever pays.
template <class Run> void measureCurve(benchmark::State& state, const std::string& key, int threads, const Run& run)
{
    // Processor time of all threads together: on a busy machine the wall time says little
    // about scaling, while a hand-over that costs more with more threads shows up here.
    RunFigures total;
    for (auto _ : state) {
        const RunFigures figures = run(threads);
        total.wallSeconds += figures.wallSeconds;
        total.processorSeconds += figures.processorSeconds;
        total.finishSeconds += figures.finishSeconds;
        total.batches += figures.batches;
        state.SetIterationTime(figures.wallSeconds);
    }
    const double runs = std::max(1.0, double(state.iterations()));
    const double wallMs = total.wallSeconds * 1000.0 / runs;
    const double cpuMs = total.processorSeconds * 1000.0 / runs;
    static std::map<std::string, std::pair<double, double>> oneThread; // key: wall ms, cpu ms
    auto& base = oneThread[key];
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
    state.counters["cpu_us_per_question"] = benchmark::Counter(cpuMs * 1000.0 / (16 * 200));
    if (total.batches > 0) {
        state.counters["batches"] = benchmark::Counter(total.batches / runs);
        state.counters["finish_ms"] = benchmark::Counter(total.finishSeconds * 1000.0 / runs);
    }
}

template <class Topic> void runSixteenSetsOf200(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(0));
    const int saved = QThreadPool::globalInstance()->maxThreadCount();
    // The first runs of a topic pay one-time set-up: tables, fonts on every worker thread, and
    // the growth of each worker thread's allocation arena to what a whole run needs (on this
    // machine a page-by-page mprotect, some 300 us a call). The pool hands a one-thread run to
    // its threads in turn, so a one-thread figure taken cold would pay that growth on each of
    // them. Warm them all first: one run on eight threads, then one on each thread alone.
    static bool warm = false;
    if (!warm) {
        for (const int warmThreads : { 8, 1, 1, 1, 1, 1, 1, 1, 1 })
            timeRun(*prepareRun<Topic>(warmThreads));
        warm = true;
    }
    measureCurve(state, typeid(Topic).name(), threads, [](int count) {
        auto run = prepareRun<Topic>(count);
        zvtest::RunLog log;
        zvtest::recordRun(*run->controller, log);
        return timeRun(*run);
    });
    QThreadPool::globalInstance()->setMaxThreadCount(saved);
}

// The machine's own ceiling for the curves above: 3,200 pieces of work that share nothing,
// each as busy with small allocations as a question and, by its second argument, about as
// long as a cheap (12 rounds) or a heavy (100 rounds) one, handed out by one atomic counter to
// threads of a pool that has fallen idle, as a generation's has. A program that scales
// perfectly reaches this curve and no further. Where idle processors are slow to wake (a
// virtual machine's are, by milliseconds), it stays well under 1 for short runs, and the
// program's own curve is best read against it.
double ceilingPiece(std::uint64_t seed, int rounds)
{
    std::uint64_t x = seed * 0x9E3779B97F4A7C15ull + 1;
    double sum = 0;
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::unique_ptr<std::uint64_t[]>> blocks;
        for (int i = 0; i < 24; ++i) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            const size_t words = 2 + x % 24;
            blocks.emplace_back(new std::uint64_t[words]);
            for (size_t w = 0; w < words; ++w)
                blocks.back()[w] = x + w;
        }
        for (const auto& block : blocks)
            sum += double(block[0] & 0xFF);
    }
    return sum;
}

void BM_MachineCeiling(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(0));
    const int rounds = static_cast<int>(state.range(1));
    QThreadPool pool;
    pool.setMaxThreadCount(8);
    measureCurve(state, "ceiling/" + std::to_string(rounds), threads, [&pool, rounds](int count) {
        // Let the pool's threads fall idle, as they are when a teacher starts a generation.
        QThread::msleep(2);
        std::atomic<int> next { 0 };
        std::atomic<std::uint64_t> checksum { 0 };
        RunFigures figures;
        const double before = processSeconds();
        QElapsedTimer wall;
        wall.start();
        for (int t = 0; t < count; ++t)
            pool.start([&] {
                double local = 0;
                for (int piece; (piece = next.fetch_add(1, std::memory_order_relaxed)) < 16 * 200;)
                    local += ceilingPiece(std::uint64_t(piece), rounds);
                checksum.fetch_add(std::uint64_t(local), std::memory_order_relaxed);
            });
        pool.waitForDone();
        figures.wallSeconds = wall.nsecsElapsed() / 1e9;
        figures.processorSeconds = processSeconds() - before;
        benchmark::DoNotOptimize(checksum.load());
        return figures;
    });
}
BENCHMARK(BM_MachineCeiling)
    ->ArgsProduct({ { 1, 2, 4, 8 }, { 12, 100 } })
    ->ArgNames({ "threads", "rounds" })
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

void BM_SixteenSetsOf200(benchmark::State& state) { runSixteenSetsOf200<SumGenerator>(state); }
BENCHMARK(BM_SixteenSetsOf200)->RangeMultiplier(2)->Range(1, 8)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_SixteenExpansionSetsOf200(benchmark::State& state) { runSixteenSetsOf200<ExpansionGenerator>(state); }
BENCHMARK(BM_SixteenExpansionSetsOf200)->RangeMultiplier(2)->Range(1, 8)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
