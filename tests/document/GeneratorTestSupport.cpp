/*
 * Supplies a sum generator whose build can be told to fail or to drop repeats, together with a
 * recorder for a controller's signals. recordRun connects the signals to a RunLog, and
 * waitForFinished then runs the event loop, because queued signals reach the log only while events
 * are processed. recordRun therefore has to come before the run starts, or early signals are
 * missed. The counters made and fullBuilds are static and nothing here resets them, so a count
 * means something only against a value read beforehand.
 */
#include "tests/document/GeneratorTestSupport.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/MGeneratorThreadController.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>

using namespace zvtest;

ZV_IMPLEMENT_SERIAL(SumGenerator, "MModernGenerator", 1)

std::atomic<int> SumOptions::made { 0 };
std::function<int(SumOptions&)> SumOptions::answer;
std::atomic<int> SumGenerator::fullBuilds { 0 };

SumOptions::SumOptions() { ++made; }
SumOptions::~SumOptions() = default;

SumGenerator::SumGenerator()
{
    m_kindCode = 701;
}

void SumGenerator::Serialize(CArchive& ar)
{
    MGenerator::Serialize(ar);
    if (ar.IsStoring()) {
        ar << qint32(1) << m_multipleChoice << qint32(low) << qint32(high) << qint32(behaviour);
        return;
    }
    readSchema(ar, 1);
    // The schema number is already read, so the 16 bytes are the four values that follow at 4
    // bytes each, in the order the storing branch wrote them.
    requireArchiveBytes(ar, 16);
    ar >> m_multipleChoice >> low >> high >> behaviour;
    optionsToDialog();
}

void SumGenerator::optionsToDialog() { answerTypeToDialog(); }
void SumGenerator::optionsFromDialog() { answerTypeFromDialog(); }

void SumGenerator::buildQuestion(bool answerOnly)
{
    if (behaviour == NeverSucceeds) {
        m_restart = true;
        return;
    }
    const int a = randomInt(low, high);
    const int b = randomInt(low, high);
    m_answerContent = MMathList(MMathObject(MExpression(a + b)));
    // An answer-only build stops with just the answer set; it leaves the question text and the
    // signature alone and does not count in fullBuilds.
    if (answerOnly)
        return;
    m_questionContent = MMathList(MMathObject(CString(QStringLiteral("%1 + %2 =").arg(a).arg(b))));
    m_signatureInts = { a, b, 0, 0, 0, 0 };
    if (behaviour == DropsHeldRepeats && repeatsHeldQuestion()) {
        requestRestart();
        return;
    }
    // Counted for the behaviour that watches it only: every worker writing one shared counter
    // would make the cheap sums, which the scaling benchmark times, wait on each other.
    if (behaviour == DropsHeldRepeats)
        ++fullBuilds;
    addCandidate(MMathList(MMathObject(MExpression(a + b + 1))));
    addCandidate(MMathList(MMathObject(MExpression(a + b - 1))));
}

void SumGenerator::setDirections()
{
    setGeneratedDirections("Find each sum.");
    setDescription("adding two numbers");
}

void zvtest::recordRun(MGeneratorThreadController& controller, RunLog& log)
{
    QObject::connect(
        &controller, &MGeneratorThreadController::progress, &log.receiver,
        [&log](int d, int t) { log.progress.append({ d, t }); }, Qt::QueuedConnection);
    QObject::connect(
        &controller, &MGeneratorThreadController::finished, &log.receiver,
        [&log](int d, int t) { log.finished.append({ d, t }); }, Qt::QueuedConnection);
}

bool zvtest::waitForFinished(const RunLog& log, int count, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (log.finished.size() < count && timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    // A last pass delivers signals queued during the final sleep, so a run that ends right at the
    // timeout still counts.
    QCoreApplication::processEvents();
    return log.finished.size() >= count;
}
