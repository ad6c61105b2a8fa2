// Saving and opening two assignments, beside the bare compression step of the same payload:
// the file's own work is the payload writer and reader around qCompress. Argument 0 is 200
// multiple-choice sums, argument 1 a set of 30 of every offered topic (figures, planes and
// number lines as teachers make them).
#include "bench/support/TopicSets.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/MReadOnlyGenerator.h"
#include "document/assignment/MDocument.h"
#include "tests/document/GeneratorTestSupport.h"

#include <QtCore/QDir>
#include <benchmark/benchmark.h>
#include <algorithm>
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

std::unique_ptr<MDocument> assignmentFor(const benchmark::State& state)
{
    return state.range(0) == 0 ? assignmentOf200() : assignmentOfTopics();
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
BENCHMARK(BM_SaveToBytes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_LoadFromBytes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_CopyQuestions)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_CompressPayload)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_UncompressPayload(benchmark::State& state)
{
    const QByteArray packed = qCompress(assignmentFor(state)->writePayload());
    for (auto _ : state)
        benchmark::DoNotOptimize(qUncompress(packed));
}
BENCHMARK(BM_UncompressPayload)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
