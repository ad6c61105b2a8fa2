// Saving and opening three assignments, beside the bare compression step of the same payload:
// the file's own work is the payload writer and reader around qCompress. Argument 0 is 200
// multiple-choice sums, argument 1 a set of 30 of every offered topic (figures, planes and
// number lines as teachers make them), argument 2 the twelve topics whose questions carry
// coordinate planes, number lines and diagrams, some 330 questions.
#include "bench/support/TopicSets.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/MReadOnlyGenerator.h"
#include "document/MStandardGenerator.h"
#include "document/assignment/MDocument.h"
#include "tests/document/GeneratorTestSupport.h"
#include "tests/generators/FigureTopics.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>
#include <memory>
#include <vector>

using zvtest::SumGenerator;

namespace {

// Ten multiple-choice sets of twenty questions.
std::unique_ptr<MDocument> assignmentOf200()
{
    auto document = std::make_unique<MDocument>();
    document->reset();
    zvSrand(7);
    for (int s = 0; s < 10; ++s) {
        auto* set = new SumGenerator;
        set->high = 200 + s;
        set->setMultipleChoice(true);
        set->optionsToDialog();
        while (set->questionCount() < 20) {
            MExpQuestion* q = set->generateQuestion();
            if (!set->acceptQuestion(q))
                delete q;
        }
        document->questionSets.AddTail(set);
    }
    document->renumber();
    return document;
}

std::unique_ptr<MDocument> assignmentOfTopics()
{
    auto document = std::make_unique<MDocument>();
    fillWithTopicSets(*document, 30, 7);
    return document;
}

std::unique_ptr<MDocument> assignmentOfFigureTopics()
{
    auto document = std::make_unique<MDocument>();
    document->reset();
    zvSrand(7);
    for (const char* name : zvtest::kFigureTopics) {
        if (std::unique_ptr<MStandardGenerator> set = makeTopicSet(name, 30, 1))
            document->questionSets.AddTail(set.release());
    }
    document->renumber();
    return document;
}

std::unique_ptr<MDocument> assignmentFor(const benchmark::State& state)
{
    switch (state.range(0)) {
    case 0:
        return assignmentOf200();
    case 1:
        return assignmentOfTopics();
    default:
        return assignmentOfFigureTopics();
    }
}

int questionCountOf(const MDocument& document)
{
    int count = 0;
    for (ListPosition pos = document.questionSets.GetHeadPosition(); pos;)
        count += static_cast<const MGenerator*>(document.questionSets.GetNext(pos))->questionCount();
    return count;
}

void BM_SaveToBytes(benchmark::State& state)
{
    auto document = assignmentFor(state);
    QByteArray bytes;
    for (auto _ : state)
        document->saveToBytes(bytes);
    state.counters["file_bytes"] = double(bytes.size());
    state.counters["questions"] = double(questionCountOf(*document));
}
BENCHMARK(BM_SaveToBytes)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_SaveToFile(benchmark::State& state)
{
    auto document = assignmentFor(state);
    const QString path = QDir::tempPath() + QStringLiteral("/zv-bench-assignment.zva");
    for (auto _ : state)
        document->saveToFile(path);
    QFile::remove(path);
}
BENCHMARK(BM_SaveToFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LoadFromBytes(benchmark::State& state)
{
    QByteArray bytes;
    assignmentFor(state)->saveToBytes(bytes);
    MDocument document;
    document.reset();
    for (auto _ : state)
        document.loadFromBytes(bytes);
}
BENCHMARK(BM_LoadFromBytes)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The least an open can cost beyond inflating: the same questions built again in memory by
// copying them, with no reading at all, and the copies freed as an open frees the questions
// it replaces.
void BM_CopyQuestions(benchmark::State& state)
{
    auto document = assignmentFor(state);
    std::vector<const MExpQuestion*> questions;
    for (ListPosition pos = document->questionSets.GetHeadPosition(); pos;) {
        const auto* set = static_cast<MGenerator*>(document->questionSets.GetNext(pos));
        for (int i = 0; i < set->questionCount(); ++i)
            questions.push_back(set->questionAt(i));
    }
    std::vector<std::unique_ptr<MExpQuestion>> copies(questions.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < questions.size(); ++i)
            copies[i] = std::make_unique<MExpQuestion>(*questions[i]);
        benchmark::ClobberMemory();
    }
    state.counters["questions"] = double(questions.size());
}
BENCHMARK(BM_CopyQuestions)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Read-only copies holding duplicates of every question: what saving made before the copies
// held the sets' own questions while writing, measured here beside the save itself.
void BM_ReadOnlyCopiesWithDuplicates(benchmark::State& state)
{
    auto document = assignmentFor(state);
    for (auto _ : state) {
        for (ListPosition pos = document->questionSets.GetHeadPosition(); pos;)
            delete static_cast<MGenerator*>(document->questionSets.GetNext(pos))->makeReadOnlyCopy();
    }
}
BENCHMARK(BM_ReadOnlyCopiesWithDuplicates)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CompressPayload(benchmark::State& state)
{
    auto document = assignmentFor(state);
    const QByteArray payload = document->writePayload();
    QByteArray packed;
    for (auto _ : state)
        packed = qCompress(payload);
    state.counters["payload_bytes"] = double(payload.size());
    state.counters["payload_per_question"] = double(payload.size()) / std::max(1, questionCountOf(*document));
    state.counters["compressed_bytes"] = double(packed.size());
}
BENCHMARK(BM_CompressPayload)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_UncompressPayload(benchmark::State& state)
{
    const QByteArray packed = qCompress(assignmentFor(state)->writePayload());
    for (auto _ : state)
        benchmark::DoNotOptimize(qUncompress(packed));
}
BENCHMARK(BM_UncompressPayload)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The processor time of this thread, page faults included: on a loaded machine the open and
// its floor are compared by the work they do, not by how long they waited for a core.
double threadCpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// The questions of a document, in page order.
std::vector<const MExpQuestion*> questionsOf(const MDocument& document)
{
    std::vector<const MExpQuestion*> questions;
    for (ListPosition pos = document.questionSets.GetHeadPosition(); pos;) {
        const auto* set = static_cast<const MGenerator*>(document.questionSets.GetNext(pos));
        for (int i = 0; i < set->questionCount(); ++i)
            questions.push_back(set->questionAt(i));
    }
    return questions;
}

// Opening the figure topics against its floor, both in every iteration and timed in processor
// time of this thread: inflating the
// payload and building the same questions by copying them, freed as an open frees the
// questions it replaces. Reports both and their ratio, and the payload bytes per question of
// each topic (the payload of a document holding that set alone, less that of an empty one).
void BM_OpenAgainstFloor(benchmark::State& state)
{
    auto document = assignmentOfFigureTopics();
    QByteArray file;
    document->saveToBytes(file);
    const QByteArray packed = document->compressedPayload();
    const std::vector<const MExpQuestion*> questions = questionsOf(*document);
    std::vector<std::unique_ptr<MExpQuestion>> copies(questions.size());
    MDocument opened;
    opened.reset();
    double openSeconds = 0;
    double floorSeconds = 0;
    for (auto _ : state) {
        double start = threadCpuSeconds();
        opened.loadFromBytes(file);
        openSeconds += threadCpuSeconds() - start;
        start = threadCpuSeconds();
        benchmark::DoNotOptimize(qUncompress(packed));
        for (std::size_t i = 0; i < questions.size(); ++i)
            copies[i] = std::make_unique<MExpQuestion>(*questions[i]);
        benchmark::ClobberMemory();
        floorSeconds += threadCpuSeconds() - start;
    }
    const double n = double(state.iterations());
    state.counters["open_ms"] = 1e3 * openSeconds / n;
    state.counters["floor_ms"] = 1e3 * floorSeconds / n;
    state.counters["open_per_floor"] = openSeconds / std::max(floorSeconds, 1e-12);
    state.counters["questions"] = double(questions.size());
    const QByteArray payload = document->writePayload();
    state.counters["payload_per_question"] = double(payload.size()) / std::max<std::size_t>(1, questions.size());
    state.counters["file_per_question"] = double(file.size()) / std::max<std::size_t>(1, questions.size());

    MDocument empty;
    empty.reset();
    const qsizetype emptyPayload = empty.writePayload().size();
    while (!document->questionSets.IsEmpty()) {
        std::unique_ptr<MGenerator> set(static_cast<MGenerator*>(document->questionSets.RemoveHead()));
        empty.questionSets.AddTail(set.get());
        const qsizetype bytes = empty.writePayload().size() - emptyPayload;
        empty.questionSets.RemoveAll();
        const QString name = QString::fromLatin1(set->GetRuntimeClass()->className());
        state.counters[name.mid(1).chopped(9).toStdString() + "_per_question"]
            = double(bytes) / std::max(1, set->questionCount());
    }
}
BENCHMARK(BM_OpenAgainstFloor)->Unit(benchmark::kMillisecond);

// Saving against its reference, both timed in processor time of this thread in every
// iteration: the whole save to bytes, and qCompress of the same payload alone. save_per_compress
// is what the file adds around compression (the payload writer and the container).
void BM_SaveAgainstCompress(benchmark::State& state)
{
    auto document = assignmentFor(state);
    const QByteArray payload = document->writePayload();
    QByteArray bytes;
    double saveSeconds = 0;
    double compressSeconds = 0;
    for (auto _ : state) {
        double start = threadCpuSeconds();
        document->saveToBytes(bytes);
        saveSeconds += threadCpuSeconds() - start;
        start = threadCpuSeconds();
        benchmark::DoNotOptimize(qCompress(payload));
        compressSeconds += threadCpuSeconds() - start;
    }
    const double n = double(state.iterations());
    state.counters["save_ms"] = 1e3 * saveSeconds / n;
    state.counters["compress_ms"] = 1e3 * compressSeconds / n;
    state.counters["save_per_compress"] = saveSeconds / std::max(compressSeconds, 1e-12);
    state.counters["questions"] = double(questionCountOf(*document));
}
BENCHMARK(BM_SaveAgainstCompress)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The resident memory of this process in kB, from the kernel's own count of its pages.
double residentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? double(fields[1].toLongLong()) * double(sysconf(_SC_PAGESIZE)) / 1024.0 : 0;
}

// What an open question keeps resident: a set of 30 of every offered topic is saved, the made
// document freed and the heap handed back, then the file opened; the growth of the resident
// memory over the open, per question. Heap bytes per question beside it (the allocator's own
// count, which pages shared with other data do not blur), what the open freed but left
// resident, and the peak of the whole program.
void BM_ResidentPerOpenQuestion(benchmark::State& state)
{
    QByteArray file;
    int questions = 0;
    {
        auto document = assignmentOfTopics();
        document->saveToBytes(file);
        questions = questionCountOf(*document);
    }
    double residentGrowth = 0;
    double heapGrowth = 0;
    double heldFree = 0;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        const double residentBefore = residentKb();
        const double heapBefore = double(mallinfo2().uordblks);
        state.ResumeTiming();
        auto opened = std::make_unique<MDocument>();
        opened->reset();
        opened->loadFromBytes(file);
        state.PauseTiming();
        const double residentAfter = residentKb();
        residentGrowth += residentAfter - residentBefore;
        heapGrowth += double(mallinfo2().uordblks) - heapBefore;
        malloc_trim(0);
        heldFree += residentAfter - residentKb();
        opened.reset();
        state.ResumeTiming();
    }
    const double n = std::max<double>(1, double(state.iterations())) * std::max(1, questions);
    state.counters["resident_kb_per_question"] = residentGrowth / n;
    state.counters["heap_bytes_per_question"] = heapGrowth / n;
    // Freed during the open but still resident until the allocator is asked to hand it back:
    // the reader's transient buffers, which a teacher pays for beside the document itself.
    state.counters["freed_resident_kb_per_question"] = heldFree / n;
    state.counters["questions"] = double(questions);
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_resident_mb"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_ResidentPerOpenQuestion)->Iterations(3)->Unit(benchmark::kMillisecond);

// The first open in a process of its own, whose code and allocator are cold: this program
// again, asked through the environment to open one file once and write the time (wall, the
// benchmark's own, and processor time as a counter).
constexpr const char* kFreshOpenFile = "ZV_BENCH_FRESH_OPEN_FILE";

void openOnceInThisProcess(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::exit(2);
    const QByteArray bytes = file.readAll();
    MDocument document;
    document.reset();
    QElapsedTimer timer;
    timer.start();
    rusage before {};
    getrusage(RUSAGE_THREAD, &before);
    const double start = threadCpuSeconds();
    const bool ok = document.loadFromBytes(bytes);
    const double cpu = threadCpuSeconds() - start;
    rusage after {};
    getrusage(RUSAGE_THREAD, &after);
    std::printf("fresh_open_ns=%lld fresh_open_cpu_ns=%lld fresh_open_faults=%ld\n",
        static_cast<long long>(timer.nsecsElapsed()), static_cast<long long>(cpu * 1e9),
        after.ru_minflt - before.ru_minflt + after.ru_majflt - before.ru_majflt);
    std::exit(ok ? 0 : 3);
}

void BM_FreshProcessOpen(benchmark::State& state)
{
    if (qEnvironmentVariableIsSet(kFreshOpenFile))
        openOnceInThisProcess(qEnvironmentVariable(kFreshOpenFile));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("figures.zva"));
    {
        QByteArray bytes;
        assignmentOfFigureTopics()->saveToBytes(bytes);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            state.SkipWithError("cannot write the file");
            return;
        }
    }
    double cpuSeconds = 0;
    long long faults = 0;
    for (auto _ : state) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kFreshOpenFile), path);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--benchmark_filter=BM_FreshProcessOpen") });
        if (!child.waitForFinished(60000) || child.exitCode() != 0) {
            state.SkipWithError("the child did not open the file");
            return;
        }
        const QByteArray out = child.readAllStandardOutput();
        const qsizetype at = out.indexOf("fresh_open_ns=");
        if (at < 0) {
            state.SkipWithError("the child did not report its open");
            return;
        }
        state.SetIterationTime(out.mid(at + 14).split(' ').value(0).toLongLong() * 1e-9);
        const qsizetype cpuAt = out.indexOf("fresh_open_cpu_ns=");
        cpuSeconds += cpuAt < 0 ? 0 : out.mid(cpuAt + 18).split(' ').value(0).toLongLong() * 1e-9;
        const qsizetype faultsAt = out.indexOf("fresh_open_faults=");
        faults += faultsAt < 0 ? 0 : out.mid(faultsAt + 18).trimmed().toLongLong();
    }
    const double n = std::max<double>(1, double(state.iterations()));
    state.counters["open_cpu_ms"] = 1e3 * cpuSeconds / n;
    state.counters["page_faults"] = double(faults) / n;
}
BENCHMARK(BM_FreshProcessOpen)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
