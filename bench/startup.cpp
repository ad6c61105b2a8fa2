// Start-up against a bare QMainWindow in the same run (offscreen unless a platform is set),
// measured two ways. In one process: from constructing the window to its being exposed,
// which leaves out everything a program pays once (the platform plugin, fonts, styles).
// As whole processes: from starting the program to the end of its window's first paint,
// which is what a teacher waits for; this binary runs itself as the child, once as a bare
// window, once through the program's own entry, and once as a reference window: the main
// window's kinds and numbers of widgets, its size, icons and topic texts, built from Qt's own
// classes with none of the program's logic. The reference tells what the toolkit needs to
// show such a window, so the program's own share is the distance to it. The "ratio" counters
// are each measurement's time over the bare window's.
#include "app/catalogue/TopicCatalogue.h"
#include "app/main/ProgramEntry.h"
#include "app/main/ZavoApplication.h"
#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "document/MTopicIndex.h"
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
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

// A letter-sized sheet of paper at full zoom with the view's margin around it, and the lines
// of an empty assignment's heading in the page's serif face.
class ReferencePaper : public QWidget
{
public:
    ReferencePaper() { setFixedSize(840, 1080); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(12, 12, 816, 1056, Qt::white);
        QFont serif(QStringLiteral("Times New Roman"));
        serif.setPixelSize(16);
        painter.setFont(serif);
        painter.drawText(QPoint(78, 60), QStringLiteral("Grade6"));
        painter.drawText(QPoint(420, 60), QStringLiteral("Name________________"));
        serif.setPixelSize(24);
        painter.setFont(serif);
        painter.drawText(QPoint(78, 95), QStringLiteral("Assignment"));
    }
};

// The reference window: the main window's menus, tool bar, dock and page built from Qt alone.
void buildReferenceWindow(QMainWindow& window)
{
    const char* menus[] = { "&File", "Edit", "View", "Modify", "Utilities", "Zavo Works", "Help" };
    for (const char* title : menus) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(title));
        for (int i = 1; i <= 8; ++i)
            menu->addAction(QStringLiteral("Command %1...").arg(i));
    }

    // Every light tool bar picture, through Qt's own SVG icon plug-in.
    QToolBar* toolBar = window.addToolBar(QStringLiteral("Main"));
    toolBar->setIconSize(QSize(16, 16));
    const QDir pictures(QStringLiteral(":/res/Toolbar"));
    const QStringList files = pictures.entryList({ QStringLiteral("*.svg") });
    for (const QString& file : files) {
        if (!file.endsWith(QLatin1String("Dark.svg")))
            toolBar->addAction(QIcon(pictures.filePath(file)), file.chopped(4));
    }
    toolBar->addWidget(new QLabel(QStringLiteral("Zoom:")));
    auto* zoom = new QComboBox;
    zoom->addItems({ QStringLiteral("100%"), QStringLiteral("150%") });
    toolBar->addWidget(zoom);
    auto* length = new QComboBox;
    length->addItem(QStringLiteral("Desired Length"));
    length->setEnabled(false);
    toolBar->addWidget(length);
    toolBar->addWidget(new QLabel(QStringLiteral("Columns:")));
    auto* columns = new QComboBox;
    columns->addItems({ QStringLiteral("1"), QStringLiteral("2") });
    toolBar->addWidget(columns);

    // The dock: filter, order, the topics in index order (headings italic), the length box
    // with its three buttons and the list of sets.
    auto* dock = new QDockWidget(&window);
    auto* contents = new QWidget;
    auto* dockLayout = new QVBoxLayout(contents);
    auto* splitter = new QSplitter(Qt::Vertical, contents);
    auto* upper = new QWidget(splitter);
    auto* upperLayout = new QVBoxLayout(upper);
    auto* filterRow = new QHBoxLayout;
    auto* filter = new QLineEdit;
    filter->setPlaceholderText(QStringLiteral("Filter"));
    filter->setClearButtonEnabled(true);
    filterRow->addWidget(filter);
    auto* order = new QComboBox;
    order->addItems({ QStringLiteral("Index Order"), QStringLiteral("Suggested Order") });
    filterRow->addWidget(order);
    upperLayout->addLayout(filterRow);
    auto* topics = new QListWidget;
    for (const auto& group : TopicCatalogue::topicIndex()) {
        auto* heading = new QListWidgetItem(group->title, topics);
        if (group->className.IsEmpty()) {
            QFont italic = heading->font();
            italic.setItalic(true);
            heading->setFont(italic);
        }
        for (const auto& entry : group->entries())
            new QListWidgetItem(QStringLiteral("   ") + entry->title, topics);
    }
    upperLayout->addWidget(topics);
    auto* lower = new QWidget(splitter);
    auto* lowerLayout = new QVBoxLayout(lower);
    auto* lengthBox = new QGroupBox;
    auto* lengthLayout = new QVBoxLayout(lengthBox);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("0.01 pages")));
    for (const char* name : { "Make Shorter", "Make Longer", "Dist Dead Space" }) {
        auto* button = new QToolButton;
        button->setIcon(QIcon(pictures.filePath(QLatin1String(name) + QStringLiteral(".svg"))));
        buttons->addWidget(button);
    }
    lengthLayout->addLayout(buttons);
    lengthLayout->addWidget(new QLabel(QStringLiteral("0 question(s)")));
    lowerLayout->addWidget(lengthBox);
    lowerLayout->addWidget(new QLabel(QStringLiteral("Current question sets (0):")));
    lowerLayout->addWidget(new QListWidget);
    dockLayout->addWidget(splitter);
    dock->setWidget(contents);
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);

    auto* scrollArea = new QScrollArea;
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scrollArea->setWidget(new ReferencePaper);
    window.setCentralWidget(scrollArea);
}

int runChild(const QByteArray& kind, int argc, char** argv)
{
    if (kind == "bare" || kind == "reference") {
        QApplication application(argc, argv);
        FirstPaintWatcher watcher;
        application.installEventFilter(&watcher);
        QMainWindow window;
        if (kind == "bare") {
            window.show();
        } else {
            buildReferenceWindow(window);
            window.showMaximized(); // as the program first starts
        }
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

double processTimeToShown(benchmark::State& state, const char* kind, const QString& sessionBus = {})
{
    QTemporaryDir configuration;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!sessionBus.isEmpty())
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sessionBus);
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

void timeAgainstBare(benchmark::State& state, const char* kind, const QString& sessionBus = {})
{
    const double seconds = processTimeToShown(state, kind, sessionBus);
    if (g_bareProcessSeconds > 0)
        state.counters["ratio"] = seconds / g_bareProcessSeconds;
}

void BM_ReferenceWindowProcessShown(benchmark::State& state) { timeAgainstBare(state, "reference"); }

void BM_ProgramProcessShown(benchmark::State& state) { timeAgainstBare(state, "program"); }

// On a desktop a session bus is there, and with it the keyring the sign-in is read from,
// which may keep a caller waiting for seconds: the program started on a bus of its own must
// show its window as soon as without one. The bus runs for the whole measurement, so its own
// start is not timed.
void BM_ProgramProcessShownOnSessionBus(benchmark::State& state)
{
    QProcess bus;
    bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                              QStringLiteral("--print-address=1")});
    QString address;
    if (bus.waitForStarted(5000) && bus.waitForReadyRead(5000))
        address = QString::fromLocal8Bit(bus.readLine()).trimmed();
    if (address.isEmpty()) {
        state.SkipWithError("no session bus could be started (dbus-daemon)");
    } else {
        timeAgainstBare(state, "program", address);
    }
    bus.terminate();
    bus.waitForFinished(5000);
}

BENCHMARK(BM_BareProcessShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ReferenceWindowProcessShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ProgramProcessShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ProgramProcessShownOnSessionBus)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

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
