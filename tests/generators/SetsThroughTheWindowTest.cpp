// Question sets as a teacher fills them through the window: every line of the set list names
// its set, whatever filled it, and a set whose options allow fewer distinct questions than
// were asked for ends at once with the number they allow.
#include "app/dialogs/MGenerateProgress.h"
#include "app/dialogs/MRegenerateFailedDlg.h"
#include "app/services/DialogSeams.h"
#include "app/window/MainWindow.h"
#include "app/window/MainWindowForm.h"
#include "core/util/MGlobalObject.h"
#include "document/MGenerator.h"
#include "document/MGeneratorThreadController.h"
#include "document/MRegenerateThreadController.h"
#include "document/assignment/MDocument.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/app/window/WindowTestSupport.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <gtest/gtest.h>

using namespace zvtest;

namespace {


QStringList setLines(MainWindow& window)
{
    QStringList lines;
    QListWidget* list = window.form()->currentGenerators;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

QString setLine(int count, const char* description)
{
    return QStringLiteral("%1 \u00D7 %2").arg(count).arg(QLatin1String(description));
}

// The notice for n questions, naming the setting that widens the topic's choice.
QString exhaustedText(int n, const QString& setting = QStringLiteral("relax the options"))
{
    return QStringLiteral("Only %1 unique question(s) could be generated.\n\nThis must be near the theoretical maximum "
                          "for the selected options.  To generate more questions, %2 or keep trying.")
        .arg(n)
        .arg(setting);
}

// Answers the window's dialogs as a teacher would: a topic's options dialog gets the quantity
// and then a click on the next button named ("ok" when none is left); "Possibilities
// Exhausted" is read and answered with OK.
struct SetTeacher
{
    int quantity = 30;
    QStringList buttons;
    // Applied to each options dialog before its button is clicked, when set.
    std::function<void(QDialog*)> choose;
    QStringList exhausted;
    // "Keep trying..." up to this many times more while the message says fewer than
    // expected were made; then OK.
    int keepTrying = 0;
    int expected = 0;
    QString setting = QStringLiteral("relax the options");

    int operator()(QDialog* d)
    {
        d->show();
        if (auto* failed = qobject_cast<MRegenerateFailedDlg*>(d)) {
            exhausted << failed->label()->text();
            const bool again = keepTrying > 0 && exhausted.last() != exhaustedText(expected, setting);
            keepTrying -= again ? 1 : 0;
            QTest::mouseClick(
                failed->buttonBox()->button(again ? QDialogButtonBox::Retry : QDialogButtonBox::Ok), Qt::LeftButton);
            return d->result();
        }
        EXPECT_TRUE(waitForSamplesOf(d));
        d->findChild<QLineEdit*>(QStringLiteral("quantity"))->setText(QString::number(quantity));
        if (choose)
            choose(d);
        const QString button = buttons.isEmpty() ? QStringLiteral("ok") : buttons.takeFirst();
        QTest::mouseClick(d->findChild<QPushButton*>(button), Qt::LeftButton);
        return d->result();
    }
};

// Every generation runs behind the real progress dialog, as the application installs it; the
// watch notes for each run how many questions it drew (accepted or not), the longest run of
// refused ones a job ended with against the run that stops a job, and the time.
struct RunWatch
{
    struct Run
    {
        int draws = 0;
        int refusedRun = 0;
        int refusedRunLimit = 0;
        qint64 milliseconds = 0;
    };
    QList<Run> runs;
    // When above 0, the time a job may go without a new question, in place of the usual.
    qint64 stallTimeout = 0;

    void run(MGeneratorThreadController& controller, bool allowRetry)
    {
        if (stallTimeout > 0)
            controller.setStallTimeout(stallTimeout);
        QElapsedTimer timer;
        timer.start();
        MGenerateProgress::run(controller, allowRetry);
        Run r;
        r.milliseconds = timer.elapsed();
        for (const MGeneratorJob* job : controller.jobs()) {
            r.draws += job->done + job->failures;
            r.refusedRun = std::max(r.refusedRun, job->refusedRun);
            r.refusedRunLimit = std::max(r.refusedRunLimit, controller.refusedRunLimit(job->done));
        }
        runs << r;
    }
};

class SetsThroughTheWindow : public FileWindowTest
{
protected:
    void addTopic(MainWindow& window, const char* className)
    {
        std::unique_ptr<QListWidgetItem> item(window.makeTopicItem(QStringLiteral("topic"), CString(className)));
        window.on_listWidget_itemActivated(item.get());
    }

    SetTeacher teacher;
    RunWatch watch;
    ScopedSeam<std::function<int(QDialog*)>> dialogs { DialogSeams::exec, std::ref(teacher) };
    ScopedSeam<std::function<void(MRegenerateThreadController&)>> setRuns { MGenerator::regenerateWithProgress,
        [this](MRegenerateThreadController& c) { watch.run(c, true); } };
    ScopedSeam<std::function<void(MGeneratorThreadController&, bool)>> documentRuns { MDocument::generationRunner,
        [this](MGeneratorThreadController& c, bool allowRetry) { watch.run(c, allowRetry); } };
};

TEST_F(SetsThroughTheWindow, EveryLineNamesItsSet)
{
    MainWindow window;
    const QString absolute = setLine(10, "Absolute Values");
    const QString opposites = setLine(8, "Opposites of Numbers");

    teacher.quantity = 10;
    addTopic(window, "MAbsoluteValueGenerator");
    EXPECT_EQ(setLines(window), QStringList({ absolute }));

    // Add & Continue, then Cancel in the dialog that comes again for the next set.
    teacher.quantity = 8;
    teacher.buttons = QStringList({ "addContinue", "cancel" });
    addTopic(window, "MOppositesGenerator");
    EXPECT_EQ(setLines(window), QStringList({ absolute, opposites }));

    window.on_actionUndo_triggered();
    EXPECT_EQ(setLines(window), QStringList({ absolute }));
    window.on_actionRedo_triggered();
    EXPECT_EQ(setLines(window), QStringList({ absolute, opposites }));

    // A set whose name was lost (as an earlier build stored it) is named again by Regenerate.
    doc().questionSetAt(1)->setDescription(CString());
    doc().markChanged(true);
    ASSERT_EQ(setLines(window).value(1), QString::fromUtf8("8 \u00D7 "));
    window.form()->currentGenerators->setCurrentRow(1);
    window.setAction(MainWindow::SetRegenerate)->trigger();
    EXPECT_EQ(setLines(window), QStringList({ absolute, opposites }));

    const QString path = QDir(testTempDir()).filePath(QStringLiteral("named-sets.zv-qg6"));
    ScopedSeam save(DialogSeams::saveFileName,
        std::function<QString(QWidget*, const QString&, const QString&, const QString&)>(
            [&](QWidget*, const QString&, const QString&, const QString&) { return path; }));
    ASSERT_TRUE(window.on_actionSave_triggered());
    doc().reset();
    ASSERT_TRUE(window.loadAssignment(path));
    EXPECT_EQ(setLines(window), QStringList({ absolute, opposites }));
    EXPECT_TRUE(teacher.exhausted.isEmpty());

    // The window with its named sets, for a person to look at.
    window.resize(1200, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
    EXPECT_TRUE(saveSheet(window.grab().toImage(), QStringLiteral("generators-named-sets.png")));
}

// Options that allow four sums, thirty asked for: the run ends once the repeats have run long
// against the four, without waiting for the time without a new question (made too long here
// to end anything), and says how many there are.
TEST_F(SetsThroughTheWindow, RunOfRepeatsEndsASetTheOptionsCannotFill)
{
    MainWindow window;
    watch.stallTimeout = 600000;
    teacher.choose = [](QDialog* d) {
        d->findChild<QSpinBox*>(QStringLiteral("low"))->setValue(1);
        d->findChild<QSpinBox*>(QStringLiteral("high"))->setValue(2);
    };
    addTopic(window, "TallyGenerator");
    ASSERT_EQ(doc().questionSetCount(), 1);
    EXPECT_EQ(doc().questionSetAt(0)->questionCount(), 4);
    EXPECT_EQ(teacher.exhausted, QStringList({ exhaustedText(4) }));
    ASSERT_EQ(watch.runs.size(), 1);
    const RunWatch::Run& run = watch.runs.first();
    EXPECT_GE(run.refusedRun, run.refusedRunLimit);
    EXPECT_LE(run.refusedRun, run.refusedRunLimit + QThread::idealThreadCount() * MGeneratorThreadController::kMaxBatch);
    std::printf("4 of 30 sums in %d draws, %lld ms\n", run.draws, static_cast<long long>(run.milliseconds));
}

// With their first options these topics allow fewer distinct questions than the 30 asked
// for; each set ends with all of them and the message says how many, and which setting
// gives more. (Where one draw takes
// milliseconds, as under the sanitizers, the time without a new question may end a run before
// its rarest question came up; the teacher then keeps trying, as the message suggests.)
TEST_F(SetsThroughTheWindow, TopicsThatCannotFillThirtySayHowManyTheyMade)
{
    struct Topic
    {
        const char* className;
        int distinct;
        const char* setting;
    };
    const Topic topics[] = {
        { "MAbsoluteValueGenerator", 11, "choose \"Large\" under \"Number line size\"" },
        { "MOppositesGenerator", 10, "choose a wider range under \"Numbers\"" },
        { "MPointsOnNumberLineGenerator", 20, "choose a wider range under \"Numbers\"" },
        { "MPointsOnNumberLineWordGenerator", 29,
            "choose \"Large, horizontal\" under \"Number line size and orientation\"" },
        { "MCubeFormulaGenerator", 6, "choose a figure, a net or a measure under \"Given\"" },
    };
    MainWindow window;
    for (const Topic& topic : topics) {
        SCOPED_TRACE(topic.className);
        doc().reset();
        teacher.exhausted.clear();
        teacher.keepTrying = 2;
        teacher.expected = topic.distinct;
        teacher.setting = QString::fromUtf8(topic.setting);
        watch.runs.clear();
        addTopic(window, topic.className);
        ASSERT_EQ(doc().questionSetCount(), 1);
        const int made = doc().questionSetAt(0)->questionCount();
        EXPECT_EQ(made, topic.distinct);
        ASSERT_FALSE(teacher.exhausted.isEmpty());
        EXPECT_EQ(teacher.exhausted.last(), exhaustedText(made, teacher.setting));
        const RunWatch::Run& run = watch.runs.first();
        std::printf("%s: %d of 30 in %d draws, %lld ms, %lld asked to keep trying\n", topic.className, made,
            run.draws, static_cast<long long>(run.milliseconds), static_cast<long long>(teacher.exhausted.size() - 1));
    }
}

} // namespace
