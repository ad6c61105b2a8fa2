// The expression engine side by side with GiNaC on the same inputs, in one run: both are
// timed in the same iteration, one after the other, so a loaded machine slows them alike.
// The reported time is the engine's; "ginac_us" is GiNaC's time per iteration and "ratio"
// the engine's time over GiNaC's. The stored-size rows report the bytes of the engine's
// archive form of an expanded result against GiNaC's archive of the same expression, raw and
// as an assignment file stores them (zlib at the default level). A closing note after the
// table gathers the ratios (run with --benchmark_repetitions for medians).
#include "core/model/CArchive.h"
#include "math/tree/MExpression.h"

#include <benchmark/benchmark.h>
#include <ginac/ginac.h>

#include <QtCore/QByteArray>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double secondsOf(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void sideBySide(benchmark::State& state, const std::function<void()>& engine, const std::function<void()>& ginac)
{
    double engineSeconds = 0;
    double ginacSeconds = 0;
    for (auto _ : state) {
        const double e = secondsOf(engine);
        ginacSeconds += secondsOf(ginac);
        engineSeconds += e;
        state.SetIterationTime(e);
    }
    state.counters["ginac_us"] = benchmark::Counter(ginacSeconds * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = ginacSeconds > 0 ? engineSeconds / ginacSeconds : 0.0;
}

// One symbol table for every GiNaC input, so x in one text is x in every other.
struct GinacSymbols
{
    GiNaC::symbol x { "x" };
    GiNaC::symbol y { "y" };
    GiNaC::symtab table() const
    {
        GiNaC::symtab t;
        t["x"] = x;
        t["y"] = y;
        return t;
    }
};

const GinacSymbols& symbols()
{
    static const GinacSymbols s;
    return s;
}

GiNaC::ex ginacParse(const std::string& text)
{
    GiNaC::parser reader(symbols().table());
    return reader(text);
}

// ---------------------------------------------------------------- expansion rows

// The same input for both sides, written in the syntax both read. GiNaC remembers on a
// node that it is expanded, so its input node is copied afresh, without that mark, in
// every iteration; the engine copies its parsed input likewise.
std::string binomialPower(int n)
{
    return "(x+1)^" + std::to_string(n);
}

std::string trinomialPower(int n)
{
    return "(x+y+1)^" + std::to_string(n);
}

std::string linearFactors(int n)
{
    std::string text;
    for (int i = 0; i < n; ++i)
        text += i % 2 ? "(x-1)" : "(x+1)";
    // GiNaC reads no implicit products.
    std::string explicitText;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i > 0 && text[i] == '(' && text[i - 1] == ')')
            explicitText += '*';
        explicitText += text[i];
    }
    return explicitText;
}

std::string distinctLinearFactors(int n)
{
    const char* const forms[] = { "(x+y)", "(x-y)", "(x+1)", "(y-1)", "(x-1)", "(y+1)", "(2*x+y)", "(x-2*y)" };
    std::string text;
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            text += '*';
        text += forms[i % 8];
    }
    return text;
}

std::string powerTermBinomial(int n)
{
    return "(2^x+1)^" + std::to_string(n);
}

void expansionRow(benchmark::State& state, const std::string& text)
{
    const MExpression engineInput(text.c_str());
    const GiNaC::ex ginacInput = ginacParse(text);
    bool legal = true;
    sideBySide(
        state,
        [&] {
            MExpression e(engineInput);
            e.transform(600, nullptr);
            legal = e.kind != MExpression::Illegal;
            benchmark::DoNotOptimize(e.kind);
        },
        [&] {
            const GiNaC::ex input(
                GiNaC::ex_to<GiNaC::basic>(ginacInput).duplicate()->clearflag(GiNaC::status_flags::expanded));
            benchmark::DoNotOptimize(input.expand().nops());
        });
    // An illegal engine result (a coefficient past the engine's number range) is found
    // quickly; the ratio of such a row says nothing about expansion.
    state.counters["engine_legal"] = legal ? 1 : 0;
}

void BM_BinomialPower(benchmark::State& state)
{
    expansionRow(state, binomialPower(int(state.range(0))));
}
BENCHMARK(BM_BinomialPower)->Arg(4)->Arg(8)->Arg(12)->Arg(16)->Arg(20)->Arg(24)->Arg(32)->Arg(33)->Arg(34)->Arg(40)->Arg(64)->UseManualTime();

void BM_TrinomialPower(benchmark::State& state)
{
    expansionRow(state, trinomialPower(int(state.range(0))));
}
BENCHMARK(BM_TrinomialPower)->Arg(4)->Arg(8)->Arg(13)->Arg(16)->Arg(20)->UseManualTime();

void BM_LinearFactors(benchmark::State& state)
{
    expansionRow(state, linearFactors(int(state.range(0))));
}
BENCHMARK(BM_LinearFactors)->Arg(8)->Arg(16)->Arg(20)->Arg(24)->UseManualTime();

void BM_DistinctLinearFactors(benchmark::State& state)
{
    expansionRow(state, distinctLinearFactors(int(state.range(0))));
}
BENCHMARK(BM_DistinctLinearFactors)->Arg(8)->Arg(16)->Arg(24)->UseManualTime();

void BM_PowerTermBinomial(benchmark::State& state)
{
    expansionRow(state, powerTermBinomial(int(state.range(0))));
}
BENCHMARK(BM_PowerTermBinomial)->Arg(8)->Arg(13)->Arg(16)->Arg(24)->Arg(30)->UseManualTime();

// ---------------------------------------------------------------- parsing and evaluation

// Question texts of the length generators compose, with the products written out.
constexpr const char* kTexts[] = {
    "3*(x-2)^2+1/(2*x)",
    "2*x^2-3*x+1",
    "(x+1)*(x-1)",
    "-4*x^3+2*x-7",
    "5/(x+3)-2/x",
    "sqrt(x+9)*2",
    "abs(2*x-5)+3",
    "(2*x+1)^3/4",
    "7-3*(x+2)^2",
    "x^2/(x^2+1)",
};

// Each iteration runs every text once on each side.
void textRow(benchmark::State& state, const std::function<void(const char*)>& engine,
    const std::function<void(const GiNaC::parser&, const char*)>& ginac)
{
    GiNaC::parser reader(symbols().table());
    sideBySide(
        state,
        [&] {
            for (const char* text : kTexts)
                engine(text);
        },
        [&] {
            for (const char* text : kTexts)
                ginac(reader, text);
        });
    state.SetItemsProcessed(state.iterations() * std::size(kTexts));
}

void BM_Parse(benchmark::State& state)
{
    textRow(
        state, [](const char* text) { benchmark::DoNotOptimize(MExpression(text).kind); },
        [](const GiNaC::parser& reader, const char* text) {
            benchmark::DoNotOptimize(const_cast<GiNaC::parser&>(reader)(text).nops());
        });
}
BENCHMARK(BM_Parse)->UseManualTime();

// The engine's canonical form is one quotient of expanded polynomials with their common
// factors cancelled; GiNaC's expand leaves a sum of fractions as it is, so its side brings
// the text to numerator and denominator and expands both, to keep the same result.
void BM_ParseExpand(benchmark::State& state)
{
    textRow(
        state,
        [](const char* text) {
            MExpression e(text);
            e.transform(600, nullptr);
            benchmark::DoNotOptimize(e.kind);
        },
        [](const GiNaC::parser& reader, const char* text) {
            const GiNaC::ex parts = const_cast<GiNaC::parser&>(reader)(text).numer_denom();
            const GiNaC::ex result = parts.op(0).expand() / parts.op(1).expand();
            benchmark::DoNotOptimize(result.nops());
        });
}
BENCHMARK(BM_ParseExpand)->UseManualTime();

void BM_ParseEvaluate(benchmark::State& state)
{
    const GiNaC::symbol& x = symbols().x;
    textRow(
        state,
        [](const char* text) {
            double value = 0;
            benchmark::DoNotOptimize(MExpression(text).evaluate(value, 'x', 1.5));
            benchmark::DoNotOptimize(value);
        },
        [&x](const GiNaC::parser& reader, const char* text) {
            const GiNaC::ex e = const_cast<GiNaC::parser&>(reader)(text);
            const GiNaC::ex value = GiNaC::evalf(e.subs(x == GiNaC::numeric(3, 2)));
            benchmark::DoNotOptimize(GiNaC::ex_to<GiNaC::numeric>(value).to_double());
        });
}
BENCHMARK(BM_ParseEvaluate)->UseManualTime();

// ---------------------------------------------------------------- stored size

QByteArray engineBytes(const MExpression& e)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    ar << e;
    ar.Close();
    return bytes;
}

std::string ginacBytes(const GiNaC::ex& e)
{
    GiNaC::archive ar;
    ar.archive_ex(e, "e");
    std::ostringstream out;
    out << ar;
    return out.str();
}

// The time is that of writing the archive form; the counters compare the sizes.
void storedSizeRow(benchmark::State& state, const std::string& text)
{
    MExpression engineResult(text.c_str());
    engineResult.transform(600, nullptr);
    const GiNaC::ex ginacResult = ginacParse(text).expand();
    QByteArray engineStored;
    std::string ginacStored;
    sideBySide(
        state, [&] { engineStored = engineBytes(engineResult); }, [&] { ginacStored = ginacBytes(ginacResult); });
    const QByteArray ginacRaw(ginacStored.data(), qsizetype(ginacStored.size()));
    const double engineZlib = double(qCompress(engineStored).size());
    const double ginacZlib = double(qCompress(ginacRaw).size());
    state.counters["engine_bytes"] = double(engineStored.size());
    state.counters["ginac_bytes"] = double(ginacRaw.size());
    state.counters["size_ratio"] = double(engineStored.size()) / double(ginacRaw.size());
    state.counters["engine_zlib"] = engineZlib;
    state.counters["ginac_zlib"] = ginacZlib;
    state.counters["zlib_ratio"] = engineZlib / ginacZlib;
    state.counters["engine_terms"] = double(engineResult.kind == MExpression::Sum ? engineResult.childCount() : 1);
    state.counters["engine_legal"] = engineResult.kind != MExpression::Illegal ? 1 : 0;
}

void BM_StoredBinomialPower(benchmark::State& state)
{
    storedSizeRow(state, binomialPower(int(state.range(0))));
}
BENCHMARK(BM_StoredBinomialPower)->Arg(8)->Arg(16)->Arg(24)->Arg(32)->Arg(34)->UseManualTime();

void BM_StoredTrinomialPower(benchmark::State& state)
{
    storedSizeRow(state, trinomialPower(int(state.range(0))));
}
BENCHMARK(BM_StoredTrinomialPower)->Arg(4)->Arg(8)->Arg(16)->UseManualTime();

void BM_StoredLinearFactors(benchmark::State& state)
{
    storedSizeRow(state, linearFactors(int(state.range(0))));
}
BENCHMARK(BM_StoredLinearFactors)->Arg(24)->UseManualTime();

void BM_StoredDistinctLinearFactors(benchmark::State& state)
{
    storedSizeRow(state, distinctLinearFactors(int(state.range(0))));
}
BENCHMARK(BM_StoredDistinctLinearFactors)->Arg(8)->Arg(16)->UseManualTime();

// ---------------------------------------------------------------- kept expressions

// The heap a kept expression holds: many expanded results made one by one and kept, as a
// document keeps its answers, measured by the allocator's count of bytes in use around the
// making. The time is that of making them; the counters compare the bytes per expression.
constexpr int kKeptExpressions = 500;

double heapBytesInUse() { return double(mallinfo2().uordblks); }

void keptSizeRow(benchmark::State& state, const std::string& text)
{
    double engineBytes = 0;
    double ginacBytes = 0;
    sideBySide(
        state,
        [&] {
            const double before = heapBytesInUse();
            std::vector<MExpression> kept;
            kept.reserve(kKeptExpressions);
            for (int i = 0; i < kKeptExpressions; ++i) {
                kept.emplace_back(text.c_str());
                kept.back().transform(600, nullptr);
            }
            engineBytes = (heapBytesInUse() - before) / kKeptExpressions;
        },
        [&] {
            const double before = heapBytesInUse();
            std::vector<GiNaC::ex> kept;
            kept.reserve(kKeptExpressions);
            for (int i = 0; i < kKeptExpressions; ++i)
                kept.push_back(ginacParse(text).expand());
            ginacBytes = (heapBytesInUse() - before) / kKeptExpressions;
        });
    state.counters["engine_bytes_per_kept"] = engineBytes;
    state.counters["ginac_bytes_per_kept"] = ginacBytes;
    state.counters["kept_ratio"] = ginacBytes > 0 ? engineBytes / ginacBytes : 0.0;
}

void BM_KeptBinomialPower(benchmark::State& state)
{
    keptSizeRow(state, binomialPower(int(state.range(0))));
}
BENCHMARK(BM_KeptBinomialPower)->Arg(4)->Arg(8)->Arg(16)->UseManualTime();

void BM_KeptTrinomialPower(benchmark::State& state)
{
    keptSizeRow(state, trinomialPower(int(state.range(0))));
}
BENCHMARK(BM_KeptTrinomialPower)->Arg(4)->Arg(8)->UseManualTime();

// ---------------------------------------------------------------- closing note

// The console output, then a closing note with the figures the targets speak of: the median
// ratio of every expansion row (over the repetitions asked for) and the largest of them, and
// the largest stored-size ratios, raw and compressed. A row whose engine result was refused
// says nothing about expansion and is named apart.
class ClosingNoteReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // The median the library reports stands for its repetitions (alone when only
            // aggregates are reported); single runs are gathered and their median taken here.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((run.run_type != Run::RT_Iteration && !median) || run.error_occurred)
                continue;
            const std::string row = run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
            if (m_rows.find(row) == m_rows.end())
                m_order.push_back(row);
            Row& r = m_rows[row];
            if (median && !r.fromMedian) {
                r.values.clear();
                r.fromMedian = true;
            }
            if (median || !r.fromMedian) {
                for (const auto& [name, counter] : run.counters)
                    r.values[name].push_back(counter.value);
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::FILE* out = stdout;
        std::fprintf(out, "\nClosing note (medians over the repetitions; target 1.5 for each):\n");
        Worst time { "", 0 };
        Worst size { "", 0 };
        Worst zlib { "", 0 };
        Worst kept { "", 0 };
        for (const std::string& row : m_order) {
            const Row& r = m_rows[row];
            const bool refused = r.has("engine_legal") && r.median("engine_legal") < 1;
            if (r.has("size_ratio") && refused) {
                std::fprintf(out, "  %-36s refused by the engine (no expanded result to store)\n", row.c_str());
                continue;
            }
            if (r.has("size_ratio")) {
                const double raw = r.median("size_ratio");
                const double packed = r.median("zlib_ratio");
                std::fprintf(out, "  %-36s stored %.2fx raw, %.2fx compressed\n", row.c_str(), raw, packed);
                size.note(row, raw);
                zlib.note(row, packed);
                continue;
            }
            if (r.has("kept_ratio")) {
                const double ratio = r.median("kept_ratio");
                std::fprintf(out, "  %-36s kept %.2fx GiNaC's heap bytes (%.0f against %.0f)\n", row.c_str(), ratio,
                    r.median("engine_bytes_per_kept"), r.median("ginac_bytes_per_kept"));
                kept.note(row, ratio);
                continue;
            }
            if (!r.has("ratio") || !r.has("engine_legal"))
                continue;
            const double ratio = r.median("ratio");
            if (refused) {
                std::fprintf(out, "  %-36s refused by the engine (%.2fx, not an expansion)\n", row.c_str(), ratio);
                continue;
            }
            std::fprintf(out, "  %-36s %.2fx GiNaC's time\n", row.c_str(), ratio);
            time.note(row, ratio);
        }
        if (!time.row.empty())
            std::fprintf(out, "Largest expansion ratio: %.2fx (%s)\n", time.value, time.row.c_str());
        if (!size.row.empty()) {
            std::fprintf(out, "Largest stored-size ratio: %.2fx raw (%s), %.2fx compressed (%s)\n", size.value,
                size.row.c_str(), zlib.value, zlib.row.c_str());
        }
        if (!kept.row.empty())
            std::fprintf(out, "Largest kept-expression ratio: %.2fx (%s)\n", kept.value, kept.row.c_str());
        std::fflush(out);
    }

private:
    struct Row
    {
        std::map<std::string, std::vector<double>> values;
        bool fromMedian = false;
        bool has(const std::string& name) const { return values.count(name) > 0; }
        double median(const std::string& name) const
        {
            std::vector<double> v = values.at(name);
            std::sort(v.begin(), v.end());
            const size_t n = v.size();
            return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
        }
    };
    struct Worst
    {
        std::string row;
        double value;
        void note(const std::string& r, double v)
        {
            if (row.empty() || v > value) {
                row = r;
                value = v;
            }
        }
    };
    std::map<std::string, Row> m_rows;
    std::vector<std::string> m_order;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ClosingNoteReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
