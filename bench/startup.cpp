// Start-up against a bare QMainWindow in the same run (offscreen unless a platform is set),
// measured two ways. In one process: from constructing the window to its being exposed,
// which leaves out everything a program pays once (the platform plugin, fonts, styles).
// As whole processes: from starting the program to the end of its window's first paint,
// which is what a teacher waits for; this binary runs itself as the child, once as a bare
// window and once through the program's own entry. The "ratio" counters are each
// measurement's time over the bare window's.
#include "app/main/ProgramEntry.h"
#include "app/main/ZavoApplication.h"
#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr char kChildOption[] = "--startup-child=";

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

// Ends the child once the first paint of its main window has finished: the quit is queued
// behind the paint cycle that delivered the first paint event.
class FirstPaintWatcher : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && qobject_cast<QMainWindow*>(watched)) {
            m_seen = true;
            QTimer::singleShot(0, [] {
                std::fputs("shown\n", stdout);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

int runChild(const QByteArray& kind, int argc, char** argv)
{
    if (kind == "bare") {
        QApplication application(argc, argv);
        FirstPaintWatcher watcher;
        application.installEventFilter(&watcher);
        QMainWindow window;
        window.show();
        return QApplication::exec();
    }
    if (kind == "prepare") {
        // The settings store of this run (its own configuration folder, set by the parent),
        // written once before the timed starts: no update or notification check reaches the
        // network. The product set-up names the store the program reads.
        QApplication application(argc, argv);
        theGlobalObject.productInfo.setUp();
        theGlobalObject.preferences.setDefaults();
        theGlobalObject.preferences.AutoCheckForUpdates = 0;
        theGlobalObject.preferences.ShowNotifications = 0;
        theGlobalObject.preferences.save();
        return 0;
    }
    // The program's entry, as a teacher starts it.
    ZavoApplication application(argc, argv);
    FirstPaintWatcher watcher;
    application.installEventFilter(&watcher);
    return runProgram(application);
}

double g_bareProcessSeconds = 0;

double processTimeToShown(benchmark::State& state, const char* kind)
{
    QTemporaryDir configuration;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configuration.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), configuration.path());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString self = QCoreApplication::applicationFilePath();
    const QStringList arguments{QString::fromLatin1(kChildOption) + QLatin1String(kind)};
    if (qstrcmp(kind, "program") == 0) {
        QProcess prepare;
        prepare.setProcessEnvironment(environment);
        prepare.start(self, {QString::fromLatin1(kChildOption) + QStringLiteral("prepare")});
        if (!prepare.waitForFinished(30000) || prepare.exitCode() != 0) {
            state.SkipWithError("the settings store could not be prepared");
            return 0;
        }
    }
    double total = 0;
    for (auto _ : state) {
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        QElapsedTimer timer;
        timer.start();
        child.start(self, arguments);
        bool shown = false;
        while (!shown && child.waitForReadyRead(10000))
            shown = child.readAllStandardOutput().contains("shown");
        const double seconds = timer.nsecsElapsed() / 1e9;
        state.PauseTiming();
        child.waitForFinished(10000);
        state.ResumeTiming();
        if (!shown) {
            state.SkipWithError("the child never showed its window");
            return 0;
        }
        state.SetIterationTime(seconds);
        total += seconds;
    }
    return total / static_cast<double>(state.iterations());
}

void BM_BareProcessShown(benchmark::State& state)
{
    g_bareProcessSeconds = processTimeToShown(state, "bare");
}

void BM_ProgramProcessShown(benchmark::State& state)
{
    const double seconds = processTimeToShown(state, "program");
    if (g_bareProcessSeconds > 0)
        state.counters["ratio"] = seconds / g_bareProcessSeconds;
}

BENCHMARK(BM_BareProcessShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ProgramProcessShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && qstrncmp(argv[1], kChildOption, sizeof(kChildOption) - 1) == 0)
        return runChild(QByteArray(argv[1] + sizeof(kChildOption) - 1), 1, argv);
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
