// Time from constructing the main window to its being shown, against a bare QMainWindow in
// the same run (offscreen unless a platform is set). The "ratio" counter of the main window
// is its time over the bare window's.
#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include <QtCore/QElapsedTimer>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <benchmark/benchmark.h>

namespace {

double g_bareSeconds = 0;

void waitUntilExposed(QWidget& window)
{
    QElapsedTimer guard;
    guard.start();
    while ((!window.windowHandle() || !window.windowHandle()->isExposed()) && guard.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

template <class Window> double timeToShown(benchmark::State& state, bool startup)
{
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        Window window;
        if constexpr (std::is_same_v<Window, MainWindow>) {
            if (startup) {
                QCoreApplication::processEvents(); // the queued settings load
                window.applicationStartup();
            }
        } else {
            window.show();
        }
        waitUntilExposed(window);
        const double seconds = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        total += seconds;
        state.PauseTiming();
        window.hide();
        state.ResumeTiming();
    }
    return total / static_cast<double>(state.iterations());
}

void BM_BareMainWindowShown(benchmark::State& state)
{
    g_bareSeconds = timeToShown<QMainWindow>(state, false);
}

void BM_MainWindowShown(benchmark::State& state)
{
    const double seconds = timeToShown<MainWindow>(state, true);
    if (g_bareSeconds > 0)
        state.counters["ratio"] = seconds / g_bareSeconds;
}

BENCHMARK(BM_BareMainWindowShown)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MainWindowShown)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // A store of its own, so the benchmark never reads or writes the teacher's settings.
    QCoreApplication::setOrganizationName(QStringLiteral("Zavo Software Benchmarks"));
    theGlobalObject.productInfo.setBuildEdition();
    theGlobalObject.productInfo.setEdition(theGlobalObject.productInfo.edition);
    theGlobalObject.preferences.setDefaults();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
