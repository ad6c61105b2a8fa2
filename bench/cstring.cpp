#include "core/model/CString.h"

#include <benchmark/benchmark.h>

#include <string>

// Building a long text from short pieces: exact growth reallocates on every append
// unless the caller reserves first.
static void appendPieces(benchmark::State& state, bool reserve)
{
    const int pieces = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CString s;
        if (reserve)
            s.Reserve(pieces * 6 + 1);
        for (int i = 0; i < pieces; ++i)
            s += "x + 1,";
        benchmark::DoNotOptimize(s.data());
    }
    state.SetItemsProcessed(state.iterations() * pieces);
}

static void BM_AppendShortPieces(benchmark::State& state)
{
    appendPieces(state, false);
}

static void BM_AppendShortPiecesReserved(benchmark::State& state)
{
    appendPieces(state, true);
}

BENCHMARK(BM_AppendShortPieces)->Arg(16)->Arg(256)->Arg(4096);
BENCHMARK(BM_AppendShortPiecesReserved)->Arg(16)->Arg(256)->Arg(4096);

// Typical question and log texts: short results that fit the stack pass.
static void BM_FormatShort(benchmark::State& state)
{
    CString s;
    int i = 0;
    for (auto _ : state) {
        s.Format("%i/%i = %g (%s)", i, i + 7, i / 7.0, "fraction");
        benchmark::DoNotOptimize(s.data());
        ++i;
    }
}
BENCHMARK(BM_FormatShort);

// Results longer than the stack pass take the second, measured pass.
static void BM_FormatLong(benchmark::State& state)
{
    CString s;
    const CString piece(std::string(400, 'q').c_str());
    for (auto _ : state) {
        s.Format("<p>%s</p><p>%i</p>", piece.data(), 12345);
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_FormatLong);

BENCHMARK_MAIN();
