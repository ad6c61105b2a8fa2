/*
 * Implements a small addition topic whose settings live in one table of fields and whose builds
 * can be slowed, limited, balanced or widened through static atomics that worker threads read
 * while they build. The fields travel between the archive, the generator and the options dialog,
 * and loading an archive ends by bringing the dialog into line. A build draws two terms and fills
 * in the answer, the question, the signature and two wrong candidates; a build that gives no
 * question sets m_restart and returns early. The switches are shared by all generators in the
 * process, so a test that changes them has to put them back.
 */
#include "tests/app/options/TallyTopic.h"

#include "core/model/ArchiveChecks.h"
#include "core/util/RandomHelpers.h"
#include "document/MQuestion.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include <QtCore/QScopeGuard>
#include <QtCore/QThread>
#include <algorithm>

using namespace zvtest;

ZV_IMPLEMENT_SERIAL(TallyGenerator, "MModernGenerator", 1)

std::atomic<int> TallyGenerator::buildDelayMs { 0 };
std::atomic<int> TallyGenerator::buildsRunning { 0 };
std::atomic<int> TallyGenerator::questionsLeft { -1 };
std::atomic<int> TallyGenerator::trailingBlanks { 0 };
std::atomic<bool> TallyGenerator::balanceOrder { false };
std::atomic<bool> TallyGenerator::lateRepeats { false };

// The upper end gives way, not the lower: low 30 with high 20 becomes 30 to 30.
void zvtest::tallyRules(TallyFields& f) { f.high = std::max(f.high, f.low); }

TallyOptions::TallyOptions() : MTableQueryOptions(kTallyTable)
{
    using namespace zvform;
    build(QStringLiteral("MTallyOptions"), QStringLiteral("Tallies"),
        {
            group(QStringLiteral("rangeGroup"), QStringLiteral("Numbers"),
                { labelled(QStringLiteral("Smallest:"), spin(QStringLiteral("low"))),
                    labelled(QStringLiteral("Largest:"), spin(QStringLiteral("high"))),
                    check(QStringLiteral("carry"), QStringLiteral("Allow carrying")) }),
            group(QStringLiteral("styleGroup"), QStringLiteral("Style"),
                { radio(QStringLiteral("dots"), QStringLiteral("Dots"), QStringLiteral("style")),
                    radio(QStringLiteral("bars"), QStringLiteral("Bars"), QStringLiteral("style")),
                    radio(QStringLiteral("words"), QStringLiteral("Words"), QStringLiteral("style")),
                    labelled(QStringLiteral("Order:"),
                        combo(QStringLiteral("order"),
                            { QStringLiteral("Any"), QStringLiteral("Increasing"), QStringLiteral("Decreasing") })),
                    labelled(QStringLiteral("Spread:"), slider(QStringLiteral("spread"))),
                    labelled(QStringLiteral("Most terms:"), lineEdit(QStringLiteral("maxTerms"))) }),
        });
}

void TallyOptions::setEasyOptions()
{
    fields.low = 1;
    fields.high = 10;
}

void TallyOptions::setMediumOptions()
{
    fields.low = 10;
    fields.high = 50;
}

void TallyOptions::setHardOptions()
{
    fields.low = 50;
    fields.high = 99;
    fields.carry = 1;
}

TallyGenerator::TallyGenerator() { m_kindCode = 702; }

// The base class's part comes first, then the version number 1, the multiple-choice setting and
// the table's fields. Both branches must keep this order, or old and new archives stop matching.
void TallyGenerator::Serialize(CArchive& ar)
{
    MGenerator::Serialize(ar);
    if (ar.IsStoring()) {
        ar << qint32(1) << m_multipleChoice;
        kTallyTable.store(ar, fields);
        return;
    }
    readSchema(ar, 1);
    requireArchiveBytes(ar, 4);
    ar >> m_multipleChoice;
    kTallyTable.load(ar, fields);
    optionsToDialog();
}

void TallyGenerator::optionsToDialog()
{
    // The dialog may not have been created; then the fields simply stay in the generator.
    if (auto* d = static_cast<TallyOptions*>(existingOptionsDialog()))
        d->fields = fields;
    answerTypeToDialog();
}

void TallyGenerator::optionsFromDialog()
{
    if (auto* d = static_cast<TallyOptions*>(existingOptionsDialog()))
        fields = d->fields;
    answerTypeFromDialog();
}

void TallyGenerator::buildQuestion(bool answerOnly)
{
    // Counted before the delay, so that a test can see the build while it sleeps. The guard counts
    // it down again on every way out, the early returns included.
    ++buildsRunning;
    const auto ended = qScopeGuard([] { --buildsRunning; });
    if (const int delay = buildDelayMs.load())
        QThread::msleep(static_cast<unsigned long>(delay));
    // Workers build at once: a question is claimed in one step, so that no more than the
    // count left are built however the threads interleave. Below zero, every build succeeds.
    int left = questionsLeft.load();
    // A failed exchange reloads left, so the loop tests the current count again. With 1 left and
    // two workers, one swaps it to 0 and goes on with left still 1, while the other reads 0 and
    // restarts. An answer-only build claims nothing but still fails at 0.
    while (left > 0 && !answerOnly && !questionsLeft.compare_exchange_weak(left, left - 1)) {
    }
    if (left == 0) {
        m_restart = true;
        return;
    }
    int a = randomInt(fields.low, fields.high);
    int b = randomInt(fields.low, fields.high);
    // Equal terms count as not ascending. A range of one value is kept out because a < b could
    // never hold there, and the drawing loop below would not end when an ascending pair is wanted.
    if (balanceOrder && !answerOnly && fields.low < fields.high) {
        const auto ascending = [](const MQuestion::Signature& held) { return held[1] < held[2] ? 0 : 1; };
        const bool wantAscending = leastHeldCase(2, ascending) == 0;
        while ((a < b) != wantAscending) {
            a = randomInt(fields.low, fields.high);
            b = randomInt(fields.low, fields.high);
        }
        // As the topics that balance cases do, a repeat is dropped before it is built.
        m_signatureInts = { a, b, 0, 0, 0, 0 };
        if (!lateRepeats && repeatsHeldQuestion()) {
            m_restart = true;
            return;
        }
    }
    // The answer comes before the question because an answer-only build stops right after it.
    m_answerContent = MMathList(MMathObject(MExpression(a + b)));
    if (answerOnly)
        return;
    m_questionContent = MMathList(MMathObject(
        CString(QStringLiteral("%1 + %2 =").arg(a).arg(b) + QString(trailingBlanks.load(), QLatin1Char('_')))));
    m_signatureInts = { a, b, 0, 0, 0, 0 };
    // The candidates miss the sum by one on either side: 3 + 4 offers 8 and 6.
    addCandidate(MMathList(MMathObject(MExpression(a + b + 1))));
    addCandidate(MMathList(MMathObject(MExpression(a + b - 1))));
}

void TallyGenerator::setDirections()
{
    setGeneratedDirections(fields.carry ? "Add. Carry where needed." : "Find each sum.");
    setDescription("adding two numbers");
}
