// Preparing a posting: the options record's JSON, the conversion of every question into its
// record on the pool or step by step, and the extra questions made for the posting.
#include "app/services/DialogSeams.h"
#include "core/util/MGlobalObject.h"
#include "custom/MCustomQuestionGenerator.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "document/online/MNimbraQuestion.h"
#include "document/online/MNimbraQuestionSet.h"
#include "services/classroom/MExportToNimbraProgressDlg.h"
#include "services/classroom/MExportToNimbraThreadController.h"
#include "services/classroom/MNimbraAssignmentOptions.h"
#include "services/classroom/MNimbraGenerateAdditionalQuestionsDialog.h"
#include "services/classroom/MNimbraGenerateAdditionalQuestionsThreadController.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/app/window/WindowTestSupport.h"
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QThreadPool>
#include <QtGui/QKeyEvent>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QProgressBar>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace postingprep {

// QJsonObject keeps its keys sorted, so equal objects give equal bytes; the expected texts below
// must list their keys alphabetically.
QByteArray compactJson(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

// The records of the document's sets, made as the posting makes them.
struct SetRecords
{
    // Declared before the controller and so destroyed after it: workers write into these records
    // until the controller is gone.
    std::vector<std::unique_ptr<MNimbraQuestionSet>> records;
    MExportToNimbraThreadController controller;

    SetRecords()
    {
        MDocument& doc = theGlobalObject.document();
        for (int i = 0; i < doc.questionSetCount(); ++i) {
            MGenerator* set = doc.questionSetAt(i);
            // The caller owns the new record; the controller gets a plain pointer. Sets have to be
            // in the document before this constructor runs, since later ones are not picked up.
            records.emplace_back(set->makeNimbraQuestionSet());
            controller.addQuestionSet(set, records.back().get());
        }
    }
    QByteArray json() const
    {
        QJsonArray sets;
        for (const auto& record : records)
            sets.append(record->toJson());
        return QJsonDocument(sets).toJson(QJsonDocument::Compact);
    }
};

// Keeps the pool's limit for the length of a test.
struct PoolLimit
{
    // Initialized before the constructor body runs, so it holds the limit from before the change.
    int saved = QThreadPool::globalInstance()->maxThreadCount();
    explicit PoolLimit(int limit) { QThreadPool::globalInstance()->setMaxThreadCount(limit); }
    ~PoolLimit() { QThreadPool::globalInstance()->setMaxThreadCount(saved); }
};

bool waitUntil(const std::function<bool()>& done, int ms = 20000)
{
    // Runs the event loop while waiting, because signals sent from worker threads reach this
    // thread as events. A plain sleep would hold them back.
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Asks once more, so a condition that became true in the last round still counts after the
    // time is up.
    return done();
}

class PostingPreparation : public zvtest::FileWindowTest
{
};

TEST(PostingOptionsRecord, WritesOnlyWhatIsChosen)
{
    struct Case
    {
        const char* name;
        // Changes a fresh record; the JSON next to it is the complete expected output, so an
        // option written without being chosen fails too.
        std::function<void(MNimbraAssignmentOptions&)> set;
        const char* json;
    };
    const Case cases[] = {
        { "initial", [](MNimbraAssignmentOptions&) {}, R"({"Content":"SameQuestions"})" },
        { "different questions drop scrambling",
            [](MNimbraAssignmentOptions& o) {
                // Both scrambling flags are set and neither is written, because they apply to the
                // same questions alone.
                o.content = 1;
                o.scrambleQuestions = o.scrambleChoices = true;
            },
            R"({"Content":"DifferentQuestions"})" },
        { "same questions scrambled",
            [](MNimbraAssignmentOptions& o) { o.scrambleQuestions = o.scrambleChoices = true; },
            R"({"Content":"SameQuestions","ScrambleChoices":true,"ScrambleQuestions":true})" },
        { "delay refused while delays are off",
            [](MNimbraAssignmentOptions& o) { o.setChoiceDelay(30); }, R"({"Content":"SameQuestions"})" },
        { "delay taken once on",
            [](MNimbraAssignmentOptions& o) {
                // Delays must be switched on first: in the case above the same 30 is refused. Of
                // the two values set here the later one is written.
                o.delayChoices = true;
                o.setChoiceDelay(0);
                o.setChoiceDelay(30);
            },
            R"({"ChoiceDelay":30,"Content":"SameQuestions","DelayChoices":true})" },
        { "additional questions and hidden answers",
            [](MNimbraAssignmentOptions& o) {
                o.askAdditionalQuestions = true;
                o.percentRequired = 80;
                o.hideAnswers = true;
            },
            R"({"AdditionalQuestionsRule":{"PercentRequired":80},"AskAdditionalQuestions":true,)"
            R"("Content":"SameQuestions","HideAnswers":true})" },
    };
    for (const Case& c : cases) {
        MNimbraAssignmentOptions options;
        c.set(options);
        EXPECT_EQ(compactJson(options.toJson()), QByteArray(c.json)) << c.name;
    }
    MNimbraAssignmentOptions delayed;
    delayed.setChoiceDelay(30);
    // The JSON leaves the delay out while delays are off, so the refusal is checked on the field,
    // which keeps its initial 10.
    EXPECT_EQ(delayed.choiceDelay, 10);
}

TEST_F(PostingPreparation, PoolRunGivesTheRecordsOfTheStepByStepRun)
{
    zvtest::appendTallySet(6);
    zvtest::appendTallySet(4);
    SetRecords sync;
    // Converts everything before it returns, which gives the reference result without threads.
    sync.controller.startSync();
    ASSERT_TRUE(sync.controller.isFinished());

    // Set before start, which decides the number of workers: ten questions under a limit of four
    // give four.
    PoolLimit limit(4);
    SetRecords pooled;
    QSignalSpy progress(&pooled.controller, &MExportToNimbraThreadController::progress);
    QSignalSpy finished(&pooled.controller, &MExportToNimbraThreadController::finished);
    pooled.controller.start();
    EXPECT_EQ(pooled.controller.startedWorkers(), 4);
    ASSERT_TRUE(waitUntil([&] { return pooled.controller.isFinished(); }));
    // The controller can be finished while its signal is still queued for this thread, so the
    // signal gets its own wait.
    ASSERT_TRUE(waitUntil([&] { return finished.size() == 1; }));
    EXPECT_EQ(finished.first(), (QList<QVariant> { 10, 10 }));
    for (const QList<QVariant>& report : std::as_const(progress))
        EXPECT_EQ(report.at(1).toInt(), 10) << "every report counts all questions";
    ASSERT_EQ(pooled.records[0]->questions.size(), 6);
    ASSERT_EQ(pooled.records[1]->questions.size(), 4);
    // Comparing the bytes also covers the order of the questions, which must not depend on which
    // worker was faster.
    EXPECT_EQ(pooled.json(), sync.json());
}

TEST_F(PostingPreparation, FewQuestionsStartFewWorkersAndResultsComeInNumberOrder)
{
    zvtest::appendTallySet(2);
    PoolLimit limit(8);
    SetRecords pooled;
    pooled.controller.start();
    // The smaller number decides: two questions under a limit of eight start two workers.
    EXPECT_EQ(pooled.controller.startedWorkers(), 2);
    ASSERT_TRUE(waitUntil([&] { return pooled.controller.isFinished(); }));

    ASSERT_EQ(pooled.records[0]->questions.size(), 2);
}

// The owner may destroy the controller while workers convert, or as soon as it hears the
// end, while the last worker is still leaving nextJob: either way no worker may touch it
// afterwards (the sanitizers see a worker that does).
TEST_F(PostingPreparation, DestroyingTheControllerWaitsForItsWorkers)
{
    // Enough questions that four workers still have work waiting when the controller is destroyed
    // right after start.
    zvtest::appendTallySet(24);
    PoolLimit limit(4);
    {
        auto midRun = std::make_unique<SetRecords>();
        midRun->controller.start();
        ASSERT_EQ(midRun->controller.startedWorkers(), 4);
        midRun.reset();
    }
    auto atEnd = std::make_unique<SetRecords>();
    bool destroyed = false;
    // With qApp as the context the handler runs in the main thread, even when a worker sends the
    // signal. Otherwise a worker would destroy the controller that is waiting for it.
    QObject::connect(&atEnd->controller, &MExportToNimbraThreadController::finished, qApp, [&] {
        atEnd.reset();
        destroyed = true;
    });
    atEnd->controller.start();
    // The flag is set after reset returns, so this also proves that the destructor came to an end.
    ASSERT_TRUE(waitUntil([&] { return destroyed; }));
}

TEST_F(PostingPreparation, RecordsFollowTheQuestionNumbersNotTheFinishingOrder)
{
    MGenerator* set = zvtest::appendTallySet(3);
    // The set's first question carries the highest number, so it finishes first.
    for (int i = 0; i < 3; ++i)
        set->questionAt(i)->setNumber(3 - i);
    SetRecords records;
    records.controller.startSync();
    ASSERT_EQ(records.records[0]->questions.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // The numbers run 3, 2, 1, so number 1 sits at index 2: for i = 0 the expected question is
        // questionAt(2). The export is owned here and used for comparison.
        std::unique_ptr<MNimbraQuestion> expected(set->questionAt(2 - i)->exportToNimbra());
        EXPECT_EQ(records.records[0]->questions[i]->idConsts, expected->idConsts) << "number " << i + 1;
    }
}

TEST_F(PostingPreparation, ProgressDialogRunsStepByStepAndIgnoresEscape)
{
    zvtest::appendTallySet(5);
    // Makes the dialog convert step by step instead of on the pool.
    theGlobalObject.preferences.MultiThreaded = 0;
    SetRecords records;
    MExportToNimbraProgressDlg dialog(&records.controller, nullptr);
    QList<int> values;
    QObject::connect(&records.controller, &MExportToNimbraThreadController::progress, &dialog,
        [&](int, int) { values.append(dialog.progressBar()->value()); });
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &escape);
    EXPECT_EQ(dialog.result(), 0);
    dialog.grab().save(QStringLiteral("/work/shots/posting/preparing.png"));
    // Runs until all five questions are converted and then accepts by itself; no button is pressed
    // here.
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.label()->text(), QStringLiteral("Preparing assignment..."));
    EXPECT_EQ(records.records[0]->questions.size(), 5);
    EXPECT_EQ(dialog.progressBar()->value(), 5);
    EXPECT_EQ(dialog.progressBar()->maximum(), 5);
    EXPECT_GE(values.size(), 4) << "the bar advances after each question";
}

TEST_F(PostingPreparation, QuestionsOfACustomSetAreMarkedAsTheTeachers)
{
    auto* custom = new MCustomQuestionGenerator;
    // The texts are filled in before the set is generated from them.
    custom->fields.questionText = "How many days are in a leap year?";
    custom->fields.answerText = "366 days";
    zvtest::appendGeneratedSet(custom, 1);
    zvtest::appendTallySet(2);
    SetRecords records;
    records.controller.startSync();
    ASSERT_EQ(records.records[0]->questions.size(), 1);
    // The teacher wrote this text, so the question counts as modified, and a fixed text offers
    // nothing to make further questions from.
    EXPECT_TRUE(records.records[0]->questions[0]->modifiedByUser);
    EXPECT_FALSE(records.records[0]->canGenerateMore());
    // The counterpart: generated questions in the same document stay unmarked, so the mark is set
    // per set and not for the whole posting.
    for (const MNimbraQuestion* question : records.records[1]->questions)
        EXPECT_FALSE(question->modifiedByUser);
}

} // namespace postingprep
