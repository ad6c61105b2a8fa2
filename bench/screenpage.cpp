// Rendering one screen page of a dense assignment at 100 % zoom: the paper, the marks and
// the document's drawing of the page, as a page widget does after every change it shows.
// Painting itself copies the finished pixmap and is measured beside it.
#include "app/views/MScreenAssignment.h"
#include "app/views/MScreenPage.h"
#include "bench/support/DocumentBenchmarkMain.h"
#include "bench/support/SumAssignment.h"
#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"

#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Widgets must go before the application object: main lets the view go at the end.
std::unique_ptr<MScreenAssignment> view;

// Eighty questions in four sets on Letter paper in two columns: page 1 is full.
MScreenAssignment& denseView()
{
    if (view)
        return *view;
    MDocument& doc = theGlobalObject.document();
    fillWithSumSets(doc, 4, 20, 3);
    doc.setPageSizeCode(QPageSize::Letter);
    doc.markChanged(false);
    view = std::make_unique<MScreenAssignment>();
    view->setZoom(100);
    return *view;
}

void BM_RenderScreenPage(benchmark::State& state)
{
    MScreenAssignment& view = denseView();
    MScreenPage* page = view.pageWidget(1);
    QList<MExpQuestion*> onPage;
    theGlobalObject.document().questionsOnPage(1, onPage);
    if (state.range(0) != 0)
        view.selectPageExclusive(1);
    for (auto _ : state)
        page->renderPage();
    view.clearSelectedQuestions();
    state.counters["questions on page"] = double(onPage.size());
    state.counters["pages/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderScreenPage)->Arg(0)->Arg(1)->ArgName("selected")->Unit(benchmark::kMillisecond);

void BM_PaintScreenPage(benchmark::State& state)
{
    MScreenPage* page = denseView().pageWidget(1);
    QImage target(page->sizeHint(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        page->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_PaintScreenPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runDocumentBenchmarks(argc, argv, {}, [] { view.reset(); });
}
