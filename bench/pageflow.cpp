// Flowing an assignment of 200 questions in 10 sets onto pages, and printing its pages to
// PDF next to a plain PDF writer that draws the same number of text lines.
#include "bench/support/SumAssignment.h"
#include "core/drawing/MDrawContext.h"
#include "core/util/MGlobalObject.h"
#include "document/MGenerator.h"
#include "document/assignment/MDocument.h"

#include <QtCore/QBuffer>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <benchmark/benchmark.h>

namespace {

// Ten sets of twenty questions; neighbouring sets have different directions.
MDocument& sampleAssignment()
{
    MDocument& doc = theGlobalObject.document();
    if (doc.questionCount() == 200)
        return doc;
    fillWithSumSets(doc, 10, 20, 1);
    doc.setAnswersRevealed(false);
    return doc;
}

void BM_FlowWithCachedQuestions(benchmark::State& state)
{
    MDocument& doc = sampleAssignment();
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.layoutPages(false, false));
    state.counters["pages"] = doc.pageCount();
    state.counters["flows/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FlowWithCachedQuestions)->Unit(benchmark::kMillisecond);

// Every question measured afresh, as after a change of columns or spacing.
void BM_FlowAfterLayoutChange(benchmark::State& state)
{
    MDocument& doc = sampleAssignment();
    for (auto _ : state) {
        for (int s = 0; s < doc.questionSetCount(); ++s)
            doc.questionSetAt(s)->clearLayoutCache();
        benchmark::DoNotOptimize(doc.layoutPages(false, false));
    }
    state.counters["flows/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FlowAfterLayoutChange)->Unit(benchmark::kMillisecond);

int printedPages(MDocument& doc) { return doc.pageCount(0, true); }

// A Letter page without margins written to memory: the assignment and both baselines print
// onto the same target, so only the drawing differs between them.
struct MemoryPdf
{
    QBuffer out;
    QPdfWriter writer { &out };
    MemoryPdf()
    {
        out.open(QIODevice::WriteOnly);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    }
};

void BM_PrintAllPagesToPdf(benchmark::State& state)
{
    MDocument& doc = sampleAssignment();
    doc.layoutPages(false, false);
    const int pages = printedPages(doc);
    for (auto _ : state) {
        MemoryPdf pdf;
        QPdfWriter& writer = pdf.writer;
        MDrawContext dc(&writer);
        dc.setTwipsMapping(0, 1.0);
        doc.printPages(dc, 1, pages, false, true);
        dc.end();
        benchmark::DoNotOptimize(pdf.out.size());
    }
    state.counters["pages"] = pages;
    state.counters["pages/s"] = benchmark::Counter(double(state.iterations()) * pages, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrintAllPagesToPdf)->Unit(benchmark::kMillisecond);

// The same pages and as many text lines as the assignment prints (every question, every
// answer entry, the directions, the heading and the key title), drawn straight through
// a painter.
void BM_PlainPdfBaseline(benchmark::State& state)
{
    MDocument& doc = sampleAssignment();
    doc.layoutPages(false, false);
    const int pages = printedPages(doc);
    const int lines = 2 * doc.questionCount() + doc.questionSetCount() + 5 + 1;
    const int perPage = (lines + pages - 1) / pages;
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(40);
    for (auto _ : state) {
        MemoryPdf pdf;
        QPdfWriter& writer = pdf.writer;
        QPainter painter(&writer);
        painter.setFont(font);
        int drawn = 0;
        for (int page = 0; page < pages; ++page) {
            if (page > 0)
                writer.newPage();
            for (int i = 0; i < perPage && drawn < lines; ++i, ++drawn)
                painter.drawText(200, 200 + i * 60, QStringLiteral("%1)  %2 + %3 =").arg(drawn + 1).arg(drawn % 60).arg(drawn % 17));
        }
        painter.end();
        benchmark::DoNotOptimize(pdf.out.size());
    }
    state.counters["lines"] = lines;
    state.counters["pages/s"] = benchmark::Counter(double(state.iterations()) * pages, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainPdfBaseline)->Unit(benchmark::kMillisecond);

// The same lines drawn the way the assignment draws them: numbers and operands in the
// regular face, operators in the symbol face, one bold line per set's directions. The fonts
// embedded then match the assignment's, which separates the cost of the fonts from the
// cost of the flow.
void BM_PlainPdfBaselineSameFonts(benchmark::State& state)
{
    MDocument& doc = sampleAssignment();
    doc.layoutPages(false, false);
    const int pages = printedPages(doc);
    const int lines = 2 * doc.questionCount() + doc.questionSetCount() + 5 + 1;
    const int perPage = (lines + pages - 1) / pages;
    QFont regular(QStringLiteral("Times New Roman"));
    regular.setPixelSize(40);
    QFont bold(regular);
    bold.setBold(true);
    QFont symbol(QStringLiteral("Symbol"));
    symbol.setPixelSize(40);
    for (auto _ : state) {
        MemoryPdf pdf;
        QPdfWriter& writer = pdf.writer;
        QPainter painter(&writer);
        int drawn = 0;
        for (int page = 0; page < pages; ++page) {
            if (page > 0)
                writer.newPage();
            for (int i = 0; i < perPage && drawn < lines; ++i, ++drawn) {
                const int y = 200 + i * 60;
                if (drawn % 20 == 0) {
                    painter.setFont(bold);
                    painter.drawText(200, y, QStringLiteral("Find each sum."));
                    continue;
                }
                painter.setFont(regular);
                painter.drawText(200, y, QStringLiteral("%1)  %2").arg(drawn + 1).arg(drawn % 60));
                painter.setFont(symbol);
                painter.drawText(500, y, QStringLiteral("+"));
                painter.setFont(regular);
                painter.drawText(560, y, QString::number(drawn % 17));
                painter.setFont(symbol);
                painter.drawText(660, y, QStringLiteral("="));
            }
        }
        painter.end();
        benchmark::DoNotOptimize(pdf.out.size());
    }
    state.counters["lines"] = lines;
    state.counters["pages/s"] = benchmark::Counter(double(state.iterations()) * pages, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainPdfBaselineSameFonts)->Unit(benchmark::kMillisecond);

} // namespace
