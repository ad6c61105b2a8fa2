// What a statistics question does with its data before any chart: choose a data set of the
// wanted size, cut it, shuffle and sort it, and summarise it (the signature and the statistics
// the questions ask about). Target: under 1 ms per data set. Also the one-time cost of
// parsing every stored table, paid on first use rather than at start-up.
#include "core/util/RandomHelpers.h"
#include "generators/statistics/data/MRealWorldData.h"
#include "generators/statistics/data/StatisticsTables.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <benchmark/benchmark.h>

namespace {

enum Group
{
    kItem,
    kSample,
    kSeries,
    kLargestDensity, // set 115: the widest grid of the drawn sets
};

void summarise(const MRealWorldData& data)
{
    int signature[5];
    data.m_data.summarySignature(signature[0], signature[1], signature[2], signature[3], signature[4]);
    benchmark::DoNotOptimize(signature);
    double statistics[] = {data.m_data.quartile(1), data.m_data.quartile(3), data.m_data.meanAbsoluteDeviation(),
        data.m_data.range(), static_cast<double>(data.m_data.modes().size())};
    benchmark::DoNotOptimize(statistics);
}

void BM_ChooseCutSummarise(benchmark::State& state)
{
    const int group = static_cast<int>(state.range(0));
    zvSrand(67);
    MRealWorldData data;
    for (auto _ : state) {
        const int count = randomInt(21, 23);
        bool ok = false;
        switch (group) {
        case kItem:
            ok = data.chooseSet(count, 100, -1);
            break;
        case kSample:
            ok = data.chooseSet(count, 0, -1);
            break;
        case kSeries:
            ok = data.chooseSeries(count, -1);
            break;
        default:
            ok = data.chooseSet(count, 0, 115);
            break;
        }
        if (!ok) {
            state.SkipWithError("no data set");
            return;
        }
        data.shuffle();
        data.sortByValue();
        summarise(data);
    }
}
BENCHMARK(BM_ChooseCutSummarise)->Arg(kItem)->Arg(kSample)->Arg(kSeries)->Arg(kLargestDensity)
    ->Unit(benchmark::kMicrosecond);

void BM_ParseEveryStoredTable(benchmark::State& state)
{
    const QDir folder(QStringLiteral(":/statistics"));
    QList<QByteArray> texts;
    for (const QString& file : folder.entryList({QStringLiteral("*.csv")})) {
        QFile f(folder.filePath(file));
        if (f.open(QIODevice::ReadOnly))
            texts.append(f.readAll());
    }
    if (texts.isEmpty()) {
        state.SkipWithError("no stored tables");
        return;
    }
    for (auto _ : state) {
        for (const QByteArray& text : texts) {
            StatisticsTable table;
            QString problem;
            benchmark::DoNotOptimize(parseStatisticsTable(text, table, problem));
        }
    }
}
BENCHMARK(BM_ParseEveryStoredTable)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
