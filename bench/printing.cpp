// Printing several versions of an assignment to PDF through the main window's print core,
// next to a plain PDF writer that draws the same number of pages and text lines.
#include "app/dialogs/MPrintOptionsDlg.h"
#include "app/window/MainWindow.h"
#include "bench/support/DocumentBenchmarkMain.h"
#include "bench/support/SumAssignment.h"
#include "core/util/MGlobalObject.h"
#include "document/assignment/MDocument.h"

#include <QtCore/QBuffer>
#include <QtGui/QFont>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <ctime>

namespace {

constexpr int kVersions = 10;

// Thirty questions in three sets with different directions.
MDocument& thirtyQuestions()
{
    MDocument& doc = theGlobalObject.document();
    if (doc.questionCount() == 30)
        return doc;
    fillWithSumSets(doc, 3, 10, 1);
    doc.setAnswersRevealed(false);
    return doc;
}

MainWindow& window()
{
    static MainWindow* shown = new MainWindow; // lives until the program ends
    return *shown;
}

// A Letter page written to memory, as the print core's target and the baseline's.
struct MemoryPdf
{
    QBuffer out;
    QPdfWriter writer { &out };
    MemoryPdf()
    {
        out.open(QIODevice::WriteOnly);
        writer.setPageSize(QPageSize(QPageSize::Letter));
    }
};

// Ten versions of the worksheet with its answer sheet; each further version scrambles the
// questions within their sets (state.range(0) 0) or regenerates them (1).
void BM_PrintTenVersionsToPdf(benchmark::State& state)
{
    MDocument& doc = thirtyQuestions();
    MainWindow& main = window();
    MPrintOptionsDlg options(&main);
    options.findChild<QLineEdit*>(QStringLiteral("numVersions"))->setText(QString::number(kVersions));
    options.findChild<QCheckBox*>(QStringLiteral("regenQuestions"))->setChecked(state.range(0) == 1);
    options.findChild<QCheckBox*>(QStringLiteral("scrambleQuestions"))->setChecked(state.range(0) == 0);
    const int perVersion = doc.pageCount(options.printKind(), true);
    qint64 bytes = 0;
    for (auto _ : state) {
        MemoryPdf pdf;
        main.printDocument(&pdf.writer, options, 1, 0);
        bytes = pdf.out.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["pages"] = perVersion * kVersions;
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_PrintTenVersionsToPdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same number of pages, and per page as many text lines as a version prints (every
// question, every answer entry, the directions, the heading and the key title), in the
// three faces the assignment uses, straight through a painter.
class PlainPdf
{
public:
    PlainPdf(MDocument& doc, MainWindow& main)
    {
        MPrintOptionsDlg options(&main);
        pages = doc.pageCount(options.printKind(), true) * kVersions;
        lines = (2 * doc.questionCount() + doc.questionSetCount() + 6) * kVersions;
        regular.setPixelSize(40);
        bold = regular;
        bold.setBold(true);
        symbol.setPixelSize(40);
    }

    qint64 print() const
    {
        const int perPage = (lines + pages - 1) / pages;
        MemoryPdf pdf;
        QPainter painter(&pdf.writer);
        int drawn = 0;
        for (int page = 0; page < pages; ++page) {
            if (page > 0)
                pdf.writer.newPage();
            for (int i = 0; i < perPage && drawn < lines; ++i, ++drawn) {
                const int y = 200 + i * 60;
                if (drawn % 20 == 0) {
                    painter.setFont(bold);
                    painter.drawText(200, y, QStringLiteral("Find each sum."));
                    continue;
                }
                painter.setFont(regular);
                painter.drawText(200, y, QStringLiteral("%1)  %2").arg(drawn % 30 + 1).arg(drawn % 60));
                painter.setFont(symbol);
                painter.drawText(500, y, QStringLiteral("+"));
                painter.setFont(regular);
                painter.drawText(560, y, QString::number(drawn % 17));
            }
        }
        painter.end();
        return pdf.out.size();
    }

    int pages = 0;

private:
    int lines = 0;
    QFont regular { QStringLiteral("Times New Roman") };
    QFont bold;
    QFont symbol { QStringLiteral("Symbol") };
};

void BM_PlainPdfSamePages(benchmark::State& state)
{
    const PlainPdf plain(thirtyQuestions(), window());
    for (auto _ : state)
        benchmark::DoNotOptimize(plain.print());
    state.counters["pages"] = plain.pages;
}
BENCHMARK(BM_PlainPdfSamePages)->Unit(benchmark::kMillisecond);

// The processor time of this thread: on a loaded machine the print and its reference are
// compared by the work they do, not by how long they waited for a core.
double threadCpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// Ten scrambled versions against the plain writer over the same pages, both timed in every
// iteration: print_per_plain is what the print core adds around the PDF writer.
void BM_PrintAgainstPlainPdf(benchmark::State& state)
{
    MDocument& doc = thirtyQuestions();
    MainWindow& main = window();
    MPrintOptionsDlg options(&main);
    options.findChild<QLineEdit*>(QStringLiteral("numVersions"))->setText(QString::number(kVersions));
    options.findChild<QCheckBox*>(QStringLiteral("regenQuestions"))->setChecked(false);
    options.findChild<QCheckBox*>(QStringLiteral("scrambleQuestions"))->setChecked(true);
    const PlainPdf plain(doc, main);
    double printSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        double start = threadCpuSeconds();
        {
            MemoryPdf pdf;
            main.printDocument(&pdf.writer, options, 1, 0);
            benchmark::DoNotOptimize(pdf.out.size());
        }
        printSeconds += threadCpuSeconds() - start;
        start = threadCpuSeconds();
        benchmark::DoNotOptimize(plain.print());
        plainSeconds += threadCpuSeconds() - start;
    }
    const double n = double(state.iterations());
    state.counters["print_ms"] = 1e3 * printSeconds / n;
    state.counters["plain_ms"] = 1e3 * plainSeconds / n;
    state.counters["print_per_plain"] = printSeconds / std::max(plainSeconds, 1e-12);
    state.counters["pages"] = plain.pages;
}
BENCHMARK(BM_PrintAgainstPlainPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runDocumentBenchmarks(argc, argv, [] {
        theGlobalObject.productInfo.setBuildEdition();
        theGlobalObject.productInfo.setEdition(theGlobalObject.productInfo.edition);
    });
}
