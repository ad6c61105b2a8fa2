// Plotting on the coordinate plane: a rational function with its hole, asymptotes and
// description, the shading of a two-inequality system, and typed command lines whose
// analysis once grew without bound, each on a fresh 20 by 20 plane.
#include "graphs/MGeometryGraph.h"
#include "math/objects/MBinaryRelation.h"
#include "math/tree/MExpression.h"

#include <benchmark/benchmark.h>

#include <iterator>

namespace {

void BM_PlotRationalWithMarks(benchmark::State& state)
{
    const MExpression f("(x^2 - 1)/(x - 2)");
    for (auto _ : state) {
        MGeometryGraph plane(-10, 10, -10, 10, 2880, 2880, CString("G"));
        benchmark::DoNotOptimize(plane.plotFunction(f, 0xAA0000, 0xFF0000, 1, 1, 1, 1, 0.01, nullptr));
    }
}
BENCHMARK(BM_PlotRationalWithMarks);

// The shading alone: the common region under y < x + 2 and above y > x^2 - 4.
void BM_ShadeTwoInequalityRegion(benchmark::State& state)
{
    const MExpression bounds[] = { MExpression("x + 2"), MExpression("x^2 - 4") };
    const int sides[] = { 1, 0 };
    for (auto _ : state) {
        MGeometryGraph plane(-10, 10, -10, 10, 2880, 2880, CString("G"));
        benchmark::DoNotOptimize(plane.shadeBoundedRegion(bounds, sides, 2, -10, 10, 1, 0xFF, 50));
    }
}
BENCHMARK(BM_ShadeTwoInequalityRegion);

// The whole system: both boundaries sampled and styled, the region shaded, the description.
void BM_PlotTwoInequalitySystem(benchmark::State& state)
{
    const MInequality system[] = { MInequality("y<x+2"), MInequality("y>x^2-4") };
    for (auto _ : state) {
        MGeometryGraph plane(-10, 10, -10, 10, 2880, 2880, CString("G"));
        benchmark::DoNotOptimize(
            plane.plotSystemOfInequalities(system, 2, 0xAA0000, 0xFF0000, 0xFF, 50, 1, 1, 1, 0.01, 0));
    }
}
BENCHMARK(BM_PlotTwoInequalitySystem);

// Typed lines: towers of powers whose excluded values solve one another, powers whose
// factored forms are large, a continued fraction, and a plain rational line for scale.
const char* const kTypedLines[] = {
    "y = (x^2 - 1)/(x - 2)",
    "x^-x ^x^-66 ^x^-^- ^x^x ^-x ",
    "y - *y --x-x^5x^403 - - x^- ",
    "x^6/x^26-x^1x^^11x^2^11",
    "x^6/x^26-x^1x^^11x^2^13",
    "x^-x^-x^-x^-x^-x^-x^-x^-x^-x^-x^-x^-x^-x^-x^-x^-x",
    "1/(x-1/(x-1/(x-1/(x-1/(x-1/(x-1/(x-1/(x-1))))))))",
};

void BM_PlotTypedCommand(benchmark::State& state)
{
    const CString line(kTypedLines[state.range(0)]);
    state.SetLabel(kTypedLines[state.range(0)]);
    for (auto _ : state) {
        MGeometryGraph plane(-10, 10, -10, 10, 2880, 2880, CString("G"));
        CString error;
        benchmark::DoNotOptimize(plane.plotCommand(line, 0xAA0000, 1.0, CString("F"), error));
    }
}
BENCHMARK(BM_PlotTypedCommand)->DenseRange(0, int(std::size(kTypedLines)) - 1)->Unit(benchmark::kMillisecond);

} // namespace
