// A teacher's large assignment in the window's view: 30, 300 and 3,000 questions in sets of
// 30 of ten topics in turn (five with figures, five without), each step timed with the
// repaint of what is on screen. Every step should cost in proportion to what it changes:
// compare each size with the one ten times smaller. The view is scrolled through once before
// the steps that change the assignment, as a teacher who paged through it first.
//
// Run by hand, e.g. bench_largeassignment --benchmark_filter=3000
#include "app/views/MScreenAssignment.h"
#include "app/window/MUndoRedoWindow.h"
#include "bench/support/DocumentBenchmarkMain.h"
#include "bench/support/TopicSets.h"
#include "core/drawing/MDrawContext.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MStandardGenerator.h"
#include "document/assignment/MDocument.h"
#include "tests/generators/FigureTopics.h"
#include "tests/generators/OfferedTopics.h"

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPageSize>
#include <QtGui/QPdfWriter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPerSet = 30;
constexpr int kSizes[] = { 30, 300, 3000 };

// The resident and peak sizes of this process in MB, from the kernel's own account.
double procStatusMb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// The ten topics in turn: the first five figure topics and the first five offered topics
// that carry no figure.
std::vector<const char*> mixedTopics()
{
    std::vector<const char*> topics(std::begin(zvtest::kFigureTopics), std::begin(zvtest::kFigureTopics) + 5);
    for (const char* name : zvtest::kOfferedTopics) {
        if (topics.size() == 10)
            break;
        const bool figure = std::any_of(std::begin(zvtest::kFigureTopics), std::end(zvtest::kFigureTopics),
            [name](const char* f) { return std::strcmp(f, name) == 0; });
        if (!figure)
            topics.push_back(name);
    }
    return topics;
}

// One set of each of the ten topics, made once, each stored alone; larger assignments
// repeat these sets, read back from their stored form, so that building 3,000 questions
// stays quick.
const std::vector<QByteArray>& paletteSets()
{
    static std::vector<QByteArray> stored;
    if (!stored.empty())
        return stored;
    zvSrand(140);
    for (const char* name : mixedTopics()) {
        std::unique_ptr<MStandardGenerator> set = makeTopicSet(name, kPerSet, 1);
        if (!set)
            continue;
        MDocument alone;
        alone.reset();
        alone.questionSets.AddTail(set.release());
        alone.renumber();
        QByteArray bytes;
        alone.saveToBytes(bytes);
        stored.push_back(bytes);
    }
    return stored;
}

// Appends `sets` sets of the palette, the topics in turn, to the end of the document.
void appendPaletteSets(MDocument& doc, int sets)
{
    const std::vector<QByteArray>& palette = paletteSets();
    for (int i = 0; i < sets; ++i) {
        MDocument copy;
        copy.loadFromBytes(palette[std::size_t(doc.questionSetCount()) % palette.size()]);
        while (!copy.questionSets.IsEmpty())
            doc.questionSets.AddTail(copy.questionSets.RemoveHead());
    }
}

// The window's view of the application's document, shown in a scroll area of a laptop
// screen's size.
struct Window
{
    QScrollArea scroll;
    MScreenAssignment* view = new MScreenAssignment; // owned by the scroll area
    MUndoRedoWindow history;
    int questions = 0;
    double scrolledMb = 0;

    Window()
    {
        scroll.setWidget(view);
        scroll.setWidgetResizable(true);
        scroll.resize(1000, 800);
        view->setDocument(&theGlobalObject.document());
        scroll.show();
    }

    MDocument& doc() { return theGlobalObject.document(); }

    void fill(int count)
    {
        doc().reset();
        appendPaletteSets(doc(), count / kPerSet);
        doc().renumber();
        announce();
        history.resetUndo();
        questions = count;
        scrolledMb = 0;
    }

    // As the main window does after a change: the document tells its observers, the view
    // follows, and the screen is painted.
    void announce()
    {
        doc().markChanged(true);
        paint();
    }

    // A teacher's change: scrambled within the sets, announced and kept in the history.
    void scrambleAsStep()
    {
        doc().scrambleWithinSets();
        announce();
        history.saveUndoState();
    }

    void paint()
    {
        view->syncPageWidgets();
        QApplication::processEvents();
        scroll.viewport()->repaint();
    }

    void scrollThrough()
    {
        QScrollBar* bar = scroll.verticalScrollBar();
        const int step = std::max(1, scroll.viewport()->height());
        for (int y = 0; y <= bar->maximum() + step; y += step) {
            bar->setValue(y);
            scroll.viewport()->repaint();
        }
        bar->setValue(0);
        paint();
    }
};

std::unique_ptr<Window> window;

Window& windowOf(int questions)
{
    if (!window)
        window = std::make_unique<Window>();
    if (window->questions != questions)
        window->fill(questions);
    return *window;
}

// The scrolled view holds its page pictures: the steps after it meet them as a teacher does.
Window& scrolledWindowOf(int questions)
{
    Window& w = windowOf(questions);
    if (w.scrolledMb == 0) {
        const double before = procStatusMb("VmRSS");
        w.scrollThrough();
        w.scrolledMb = std::max(0.001, procStatusMb("VmRSS") - before);
    }
    return w;
}

void BM_ScrollThrough(benchmark::State& state)
{
    Window& w = windowOf(int(state.range(0)));
    const double before = procStatusMb("VmRSS");
    for (auto _ : state)
        w.scrollThrough();
    w.scrolledMb = std::max(0.001, procStatusMb("VmRSS") - before);
    state.counters["pages"] = w.view->pageWidgetCount();
    state.counters["MB added"] = w.scrolledMb;
    state.counters["peak MB"] = procStatusMb("VmHWM");
}

void BM_AddSet(benchmark::State& state)
{
    Window& w = scrolledWindowOf(int(state.range(0)));
    for (auto _ : state) {
        appendPaletteSets(w.doc(), 1);
        w.doc().renumber();
        w.announce();
        w.history.saveUndoState();
        state.PauseTiming();
        delete w.doc().questionSets.RemoveTail();
        w.doc().renumber();
        w.announce();
        w.history.resetUndo();
        state.ResumeTiming();
    }
}

void BM_ShowAnswers(benchmark::State& state)
{
    Window& w = scrolledWindowOf(int(state.range(0)));
    for (auto _ : state) {
        w.doc().setAnswersRevealed(w.doc().answersRevealed() == 0);
        w.announce();
    }
    w.doc().setAnswersRevealed(false);
    w.announce();
}

void BM_Regenerate(benchmark::State& state)
{
    Window& w = scrolledWindowOf(int(state.range(0)));
    for (auto _ : state) {
        w.doc().regenerateAll(false);
        w.announce();
        w.history.saveUndoState();
    }
}

void BM_Scramble(benchmark::State& state)
{
    Window& w = scrolledWindowOf(int(state.range(0)));
    for (auto _ : state)
        w.scrambleAsStep();
}

void BM_Undo(benchmark::State& state)
{
    Window& w = scrolledWindowOf(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        w.scrambleAsStep();
        state.ResumeTiming();
        w.history.onUndo();
        w.paint();
    }
}

void BM_Redo(benchmark::State& state)
{
    Window& w = scrolledWindowOf(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        w.scrambleAsStep();
        w.history.onUndo();
        w.paint();
        state.ResumeTiming();
        w.history.onRedo();
        w.paint();
    }
}

QString benchFile()
{
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("large.zva"));
}

void BM_Save(benchmark::State& state)
{
    Window& w = scrolledWindowOf(int(state.range(0)));
    for (auto _ : state) {
        w.doc().saveToFile(benchFile());
        w.doc().markChanged(false);
        w.paint();
    }
}

void BM_Open(benchmark::State& state)
{
    Window& w = scrolledWindowOf(int(state.range(0)));
    w.doc().saveToFile(benchFile());
    for (auto _ : state) {
        QFile file(benchFile());
        file.open(QIODevice::ReadOnly);
        w.doc().loadFromBytes(file.readAll());
        w.doc().markChanged(false);
        w.paint();
    }
    w.history.resetUndo();
}

void BM_PrintToPdf(benchmark::State& state)
{
    Window& w = scrolledWindowOf(int(state.range(0)));
    const int pages = w.doc().pageCount(0, true);
    for (auto _ : state) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QPdfWriter writer(&out);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        MDrawContext dc(&writer);
        dc.setTwipsMapping(0, 1.0);
        w.doc().printPages(dc, 1, pages, false, true);
        dc.end();
        benchmark::DoNotOptimize(out.size());
    }
    state.counters["pages"] = pages;
}

void registerSteps()
{
    using Step = void (*)(benchmark::State&);
    const std::pair<const char*, Step> steps[] = {
        { "ScrollThrough", BM_ScrollThrough },
        { "AddSet", BM_AddSet },
        { "ShowAnswers", BM_ShowAnswers },
        { "Regenerate", BM_Regenerate },
        { "Scramble", BM_Scramble },
        { "Undo", BM_Undo },
        { "Redo", BM_Redo },
        { "Save", BM_Save },
        { "Open", BM_Open },
        { "PrintToPdf", BM_PrintToPdf },
    };
    // Sizes outermost, so that each assignment is built once. The same few rounds at every
    // size: a step's first round meets cold caches (layouts after an open, pages not yet
    // drawn) and later ones warm caches, so sizes timed over different numbers of rounds do
    // not compare.
    for (int size : kSizes) {
        for (const auto& [name, step] : steps) {
            const std::string label = std::string("BM_") + name + "/" + std::to_string(size);
            benchmark::RegisterBenchmark(label.c_str(), step)
                ->Arg(size)
                ->Iterations(3)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    return runDocumentBenchmarks(argc, argv, registerSteps, [] { window.reset(); });
}
