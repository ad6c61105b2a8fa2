#include "app/options/MSampleMaker.h"

#include "core/drawing/MathFonts.h"
#include "core/drawing/TextMeasure.h"
#include "core/util/RandomHelpers.h"
#include "core/util/ThreadHandover.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/MQuestion.h"
#include "document/assignment/MDocument.h"
#include "graphs/MMathList.h"
#include <QtCore/QList>
#include <QtCore/QThreadPool>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

// What a worker shares with the maker. The worker owns the copy; questions wait in `made`
// until the GUI thread takes them, and the run deletes any it never took. The standard
// mutex and condition, not Qt's, so that the thread sanitizer sees every hand-over.
struct MSampleRun
{
    ~MSampleRun() { qDeleteAll(made); }

    std::unique_ptr<MGenerator> copy;
    int count = 0;
    int paneWidth = 0;
    unsigned seed = 1;
    std::atomic<bool> cancelled { false };
    std::mutex mutex;
    std::condition_variable idle;     // signalled when a question is no longer being made
    MSampleMaker* receiver = nullptr; // guarded by mutex; null once the maker let go
    bool generating = false;          // guarded by mutex: a question is being made now
    QList<MExpQuestion*> made;        // guarded by mutex; owned until taken
    int delivered = 0;                // GUI thread only
    bool done = false;                // guarded by mutex
    QString directions;               // guarded by mutex, set when done
};

namespace {

// Wakes the receiver on its own thread. Called with the run's mutex held, so the receiver
// cannot be let go meanwhile; a posted call dies with the receiver if it is destroyed first.
// The call carries nothing: the sanitizer cannot follow data through Qt's event queue, so
// everything the worker hands over goes through the run's mutex, which deliverMade takes.
void pokeReceiver(MSampleMaker* receiver)
{
    QMetaObject::invokeMethod(receiver, "deliverMade", Qt::QueuedConnection);
}

// A sample that shows what an earlier one showed is made again, a few times at most: a
// teacher judges the options by four different questions, as a set would hold them. Where the
// options allow fewer than four, the repeat is kept rather than the preview left short.
constexpr int kTriesAgainstARepeat = 4;

struct ShownSample
{
    MQuestion::Signature signature;
    quint64 seen = 0;
};

bool repeatsAShownSample(const MExpQuestion& question, const QList<ShownSample>& shown)
{
    const MQuestion::Signature signature = question.signature();
    const quint64 seen = question.seenCode();
    return std::any_of(shown.begin(), shown.end(),
        [&](const ShownSample& s) { return s.signature == signature || s.seen == seen; });
}

// A free-response answer shown under its sample wraps so that it is no wider than the pane
// from the question's left, where the page would have it on one line.
void wrapAnswerTo(MExpQuestion& question, int width)
{
    const int index = question.answerIndex();
    if (question.answerFormat() != MQuestion::FreeResponse || index < 0 || index >= MExpQuestion::kChoicePlaces)
        return;
    // Shown under the question, an answer stands three fifths-lines in from its left.
    const int indent = 3 * threeFifthsLineHeight(defaultMathFont());
    MMathList answer(question.choice(index));
    if (width <= indent || answer.measure().width() + indent <= width)
        return;
    answer.wrapToWidth(width - indent, nullptr);
    answer.clearLayoutCache(1);
    question.setChoice(index, std::move(answer), true);
}

} // namespace

MSampleMaker::MSampleMaker(QObject* parent) : QObject(parent) {}

MSampleMaker::~MSampleMaker() { cancel(); }

void MSampleMaker::cancel()
{
    if (!m_run)
        return;
    m_run->cancelled = true;
    {
        // A question being made reads the document its set belongs to (page size, margins),
        // which the GUI thread may change as soon as the maker lets go: wait for that one
        // question to end. A run not started yet stops before it makes anything.
        std::unique_lock lock(m_run->mutex);
        m_run->receiver = nullptr;
        m_run->idle.wait(lock, [this] { return !m_run->generating; });
    }
    m_run.reset();
}

void MSampleMaker::start(std::unique_ptr<MGenerator> copy, int count, int paneWidth)
{
    cancel();
    auto run = std::make_shared<MSampleRun>();
    run->copy = std::move(copy);
    run->count = count;
    run->paneWidth = paneWidth;
    run->seed = static_cast<unsigned>(zvRand());
    run->receiver = this;
    m_run = run;
    zvStartHandedOver(*QThreadPool::globalInstance(), [run] {
        zvSrand(run->seed);
        // The text starts right of the question's number; the widest number is the last.
        const MDocument::TextWidthLimit narrow(
            run->paneWidth > 0 ? std::max(1, run->paneWidth - MExpQuestion::numberRoom(run->count)) : 0);
        QList<ShownSample> shown;
        for (int i = 0; i < run->count && run->copy && !run->cancelled; ++i) {
            {
                std::lock_guard lock(run->mutex);
                if (!run->receiver)
                    return;
                run->generating = true;
            }
            MExpQuestion* question = run->copy->generateQuestion();
            for (int again = 0; question && again < kTriesAgainstARepeat && !run->cancelled
                 && repeatsAShownSample(*question, shown);
                 ++again) {
                delete question;
                question = run->copy->generateQuestion();
            }
            if (question) {
                shown.append({ question->signature(), question->seenCode() });
                if (run->paneWidth > 0)
                    wrapAnswerTo(*question, run->paneWidth);
            }
            std::lock_guard lock(run->mutex);
            run->generating = false;
            run->idle.notify_all();
            if (!run->receiver) {
                delete question;
                return;
            }
            if (!question)
                break;
            run->made.append(question);
            pokeReceiver(run->receiver);
        }
        std::lock_guard lock(run->mutex);
        run->done = true;
        if (run->copy)
            run->directions = run->copy->directions().ToQString();
        if (run->receiver)
            pokeReceiver(run->receiver);
    });
}

void MSampleMaker::deliverMade()
{
    // A wake-up from an abandoned run finds the current run, or none: only the current
    // run's questions are ever taken, and taking them early does no harm.
    const std::shared_ptr<MSampleRun> run = m_run;
    if (!run)
        return;
    QList<MExpQuestion*> arrived;
    bool done = false;
    QString directions;
    {
        std::lock_guard lock(run->mutex);
        arrived.swap(run->made);
        done = run->done;
        directions = run->directions;
    }
    for (MExpQuestion* question : arrived) {
        // A slot that disconnected or a receiver that stopped listening must not leak it.
        if (receivers(SIGNAL(sampleMade(int, MExpQuestion*))) == 0 || run != m_run) {
            delete question;
            continue;
        }
        emit sampleMade(run->delivered++, question);
    }
    if (done && run == m_run) {
        m_run.reset();
        emit finished(run->delivered, directions);
    }
}
