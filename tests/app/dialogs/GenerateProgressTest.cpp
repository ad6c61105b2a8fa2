#include "app/dialogs/MGenerateProgress.h"
#include "app/dialogs/MRegenerateFailedDlg.h"
#include "app/services/DialogSeams.h"
#include "app/state/ColorSchemePalette.h"
#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "document/MRegenerateThreadController.h"
#include "document/assignment/MDocument.h"
#include "tests/app/options/TallyTopic.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QScopeGuard>
#include <QtCore/QThreadPool>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>
#include <string>

using namespace zvtest;

namespace {

class GenerateProgressTest : public testing::Test
{
protected:
    void SetUp() override { m_multiThreaded = theGlobalObject.preferences.MultiThreaded; }
    void TearDown() override
    {
        theGlobalObject.preferences.MultiThreaded = m_multiThreaded;
        QThreadPool::globalInstance()->waitForDone();
    }

private:
    int m_multiThreaded = 1;
};

// Answers every "Possibilities Exhausted" question with the next of the given results and
// records what each one said.
struct ExhaustedAnswers
{
    QList<int> results;
    QStringList texts;

    int operator()(QDialog* d)
    {
        auto* failed = qobject_cast<MRegenerateFailedDlg*>(d);
        EXPECT_NE(failed, nullptr);
        if (!failed || results.isEmpty())
            return 0;
        texts.append(failed->label()->text());
        return results.takeFirst();
    }
};

QString expectedExhaustedText(int n)
{
    return QStringLiteral("Only %1 unique question(s) could be generated.\n\nThis must be near the theoretical maximum "
                          "for the selected options.  To generate more questions, relax the options or keep trying.")
        .arg(n);
}

} // namespace

TEST_F(GenerateProgressTest, ShownNumberStopsAtTheTotal)
{
    struct Case
    {
        int done, total;
        const char* label;
    };
    const Case cases[] = {
        { 0, 10, "Generating question #1 of 10..." },
        { 9, 10, "Generating question #10 of 10..." },
        { 10, 10, "Generating question #10 of 10..." },
        { 0, 0, "Generating question #0 of 0..." },
    };
    MRegenerateThreadController controller(true);
    MGenerateProgress dialog(&controller, nullptr, true);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Generating..."));
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    for (const Case& c : cases) {
        dialog.onProgress(c.done, c.total);
        EXPECT_EQ(dialog.label()->text(), QLatin1String(c.label)) << c.done << " of " << c.total;
        EXPECT_EQ(dialog.progressBar()->maximum(), c.total);
        EXPECT_EQ(dialog.progressBar()->value(), c.done);
    }
}

// Both modes: the dialog starts the run when shown, closes itself at the end, never asks
// to retry, and the run is completed (shuffled and numbered from the start number).
TEST_F(GenerateProgressTest, CompleteRunClosesTheDialogWithoutAsking)
{
    for (const int multiThreaded : { 1, 0 }) {
        theGlobalObject.preferences.MultiThreaded = multiThreaded;
        TallyGenerator set;
        set.setStartNumber(3);
        MRegenerateThreadController controller(true);
        controller.addJob(&set, 12);
        ExhaustedAnswers answers;
        ScopedSeam seam(DialogSeams::exec, std::function<int(QDialog*)>(std::ref(answers)));
        MGenerateProgress dialog(&controller, nullptr, true);
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, &dialog, [&dialog] { dialog.done(-1); });
        watchdog.start(30000);
        EXPECT_EQ(dialog.exec(), QDialog::Accepted) << multiThreaded;
        EXPECT_TRUE(answers.texts.isEmpty());
        EXPECT_EQ(controller.done(), 12);
        ASSERT_EQ(set.questionCount(), 12);
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(set.questionAt(i)->number(), 3 + i);
        EXPECT_NE(controller.oldQuestions(&set), nullptr);
    }
}

TEST_F(GenerateProgressTest, EscapeDoesNotCloseTheDialog)
{
    theGlobalObject.preferences.MultiThreaded = 1;
    TallySwitches switches;
    TallyGenerator::buildDelayMs = 400; // the run is still under way when Escape comes
    TallyGenerator set;
    MRegenerateThreadController controller(true);
    controller.addJob(&set, 4);
    MGenerateProgress dialog(&controller, nullptr, false);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_LT(controller.done(), 4);
    // The end of the run closes it.
    EXPECT_TRUE(QTest::qWaitFor([&dialog] { return !dialog.isVisible(); }, 20000));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(set.questionCount(), 4);
}

// Only four distinct sums exist; ten are wanted. The first short finish asks, "Keep
// trying..." runs another pass with the dialog still up, OK then accepts the four.
TEST_F(GenerateProgressTest, ShortRunOffersAnotherPassThenAcceptsWhatWasMade)
{
    theGlobalObject.preferences.MultiThreaded = 1;
    TallyGenerator set;
    set.fields.low = 1;
    set.fields.high = 2;
    set.setStartNumber(1);
    MRegenerateThreadController controller(true);
    controller.addJob(&set, 10);
    ExhaustedAnswers answers { { MRegenerateFailedDlg::kKeepTrying, 1 }, {} };
    ScopedSeam seam(DialogSeams::exec, std::function<int(QDialog*)>(std::ref(answers)));
    MGenerateProgress dialog(&controller, nullptr, true);
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(answers.texts, (QStringList { expectedExhaustedText(4), expectedExhaustedText(4) }));
    EXPECT_EQ(controller.stallTimeout(), 3000) << "one retry pass ran";
    EXPECT_EQ(dialog.label()->text(), QStringLiteral("Generating question #5 of 10..."));
    ASSERT_EQ(set.questionCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(set.questionAt(i)->number(), 1 + i);
}

TEST_F(GenerateProgressTest, ShortRunWithoutRetryIsAcceptedSilently)
{
    theGlobalObject.preferences.MultiThreaded = 0;
    TallyGenerator set;
    TallySwitches switches;
    TallyGenerator::questionsLeft = 0; // every build fails
    MRegenerateThreadController controller(true);
    controller.addJob(&set, 3);
    ExhaustedAnswers answers;
    ScopedSeam seam(DialogSeams::exec, std::function<int(QDialog*)>(std::ref(answers)));
    MGenerateProgress dialog(&controller, nullptr, false);
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(answers.texts.isEmpty());
    EXPECT_EQ(controller.done(), 0);
}

// Builds that stop succeeding after two questions end the run short by time, not by the set's
// repeat check: the notice says that no further question was found, never that two is near
// the most the options allow.
TEST_F(GenerateProgressTest, ShortRunOfFailedBuildsSaysNoQuestionWasFound)
{
    for (const int multiThreaded : { 1, 0 }) {
        theGlobalObject.preferences.MultiThreaded = multiThreaded;
        TallyGenerator set;
        TallySwitches switches;
        TallyGenerator::questionsLeft = 2;
        // The two questions never repeat each other, and a loaded machine's slow first builds
        // do not pass for the time without a new question.
        set.fields.low = 1;
        set.fields.high = 99;
        MRegenerateThreadController controller(true);
        controller.setStallTimeout(2000);
        controller.addJob(&set, 6);
        ExhaustedAnswers answers { { 1 }, {} };
        ScopedSeam seam(DialogSeams::exec, std::function<int(QDialog*)>(std::ref(answers)));
        MGenerateProgress dialog(&controller, nullptr, true);
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
        EXPECT_EQ(set.questionCount(), 2);
        EXPECT_EQ(answers.texts,
            QStringList { QStringLiteral("Only 2 unique question(s) could be generated.\n\nNo further question that "
                                         "meets the selected options, with wrong choices that all differ, was found "
                                         "in the time allowed.  To generate more questions, relax the options or "
                                         "keep trying.") })
            << multiThreaded;
    }
}

// Sums of 1 to 3 (three of nine have the smaller term first) and of 1 to 9 (36 of 81): asked
// about as often, the set ends when the first kind runs out, holding about as many of the
// other kind, which is not yet spent. The notice names the balance, never the most the options
// allow. Where the build makes its repeats in full and the set refuses them, a working copy
// must count only what the set took: counting the refused ones too, it took the first kind
// for the more asked, turned to the other and filled the set with it.
// The sums to 3 ask one more than there are: threaded, the workers' first batches are built
// before any of them hears what the set took, and on a loaded machine they can bring all nine
// at once; the set must still end short with the notice. Only the sums to 9 have more of the
// other kind than the workers can add while the set turns.
TEST_F(GenerateProgressTest, ShortRunOfABalanceOfCasesSaysSo)
{
    struct Case
    {
        int high, asked;
        bool lateRepeats;
    };
    const Case cases[] = { { 3, 10, false }, { 3, 10, true }, { 9, 90, true } };
    // Few workers, so that what they add at once while the set turns is small against the
    // nine sums of the other kind it must not take.
    const int poolSize = QThreadPool::globalInstance()->maxThreadCount();
    QThreadPool::globalInstance()->setMaxThreadCount(4);
    const auto restorePool = qScopeGuard([poolSize] { QThreadPool::globalInstance()->setMaxThreadCount(poolSize); });
    for (const Case& c : cases) {
        for (const int multiThreaded : { 1, 0 }) {
            const std::string where = "sums to " + std::to_string(c.high) + (c.lateRepeats ? ", late repeats" : "")
                + (multiThreaded ? ", threaded" : ", step by step");
            theGlobalObject.preferences.MultiThreaded = multiThreaded;
            TallyGenerator set;
            TallySwitches switches;
            TallyGenerator::balanceOrder = true;
            TallyGenerator::lateRepeats = c.lateRepeats;
            set.fields.low = 1;
            set.fields.high = c.high;
            MRegenerateThreadController controller(true);
            // Only the run of refusals ends the set, however loaded the machine is.
            controller.setStallTimeout(600000);
            controller.addJob(&set, c.asked);
            ExhaustedAnswers answers { { 1 }, {} };
            ScopedSeam seam(DialogSeams::exec, std::function<int(QDialog*)>(std::ref(answers)));
            MGenerateProgress dialog(&controller, nullptr, true);
            EXPECT_EQ(dialog.exec(), QDialog::Accepted);
            int ascending = 0;
            for (int i = 0; i < set.questionCount(); ++i) {
                const auto& signature = set.questionAt(i)->signature();
                ascending += signature[1] < signature[2] ? 1 : 0;
            }
            const int others = set.questionCount() - ascending;
            EXPECT_EQ(ascending, c.high * (c.high - 1) / 2) << where;
            // Workers that take their counts at once may each add one of the other kind.
            EXPECT_LE(others, ascending + controller.threadCount()) << where;
            EXPECT_LT(set.questionCount(), c.asked) << where;
            EXPECT_EQ(answers.texts.join(QStringLiteral("\n--\n")).toStdString(),
                QStringLiteral("Only %1 unique question(s) could be generated.\n\nThe set asks each kind of question "
                               "about as often, and no new question of the kind it holds fewest of was found.  To "
                               "generate more questions, relax the options or keep trying.")
                    .arg(set.questionCount())
                    .toStdString())
                << where;
        }
    }
}

TEST_F(GenerateProgressTest, ExhaustedDialogEndsWithTheCodeOfEitherButton)
{
    struct Case
    {
        QDialogButtonBox::StandardButton button;
        bool keyboard;
        int code;
    };
    const Case cases[] = {
        { QDialogButtonBox::Retry, false, 56 },
        { QDialogButtonBox::Ok, false, 1 },
        { QDialogButtonBox::Retry, true, 56 },
        { QDialogButtonBox::Ok, true, 1 },
    };
    for (const Case& c : cases) {
        MRegenerateFailedDlg dialog(nullptr);
        dialog.setNumGenerated(7);
        QPushButton* button = dialog.buttonBox()->button(c.button);
        ASSERT_NE(button, nullptr);
        QTimer::singleShot(0, &dialog, [&] {
            if (c.keyboard) {
                button->setFocus();
                QTest::keyClick(button, Qt::Key_Space);
            } else {
                QTest::mouseClick(button, Qt::LeftButton);
            }
        });
        EXPECT_EQ(dialog.exec(), c.code) << int(c.button) << c.keyboard;
    }
    MRegenerateFailedDlg dialog(nullptr);
    QTimer::singleShot(0, &dialog, [&dialog] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(dialog.exec(), 0);
}

TEST_F(GenerateProgressTest, ExhaustedDialogTexts)
{
    MRegenerateFailedDlg dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Possibilities Exhausted"));
    QPushButton* retry = dialog.buttonBox()->button(QDialogButtonBox::Retry);
    EXPECT_EQ(retry->text(), QStringLiteral("Keep trying..."));
    EXPECT_GT(retry->minimumWidth(), retry->sizeHint().width());
    dialog.setNumGenerated(7);
    EXPECT_EQ(dialog.label()->text(), expectedExhaustedText(7));
    EXPECT_EQ(dialog.accessibleName(),
        QStringLiteral("Possibilities exhausted. ") + expectedExhaustedText(7).replace(QStringLiteral("\n\n"), " "));
}

// The application's runners put the dialog in front of every generation of the document
// layer and leave the run completed.
TEST_F(GenerateProgressTest, InstalledRunnersShowTheDialog)
{
    const auto savedSet = MGenerator::regenerateWithProgress;
    const auto savedDocument = MDocument::generationRunner;
    MGenerateProgress::install();
    theGlobalObject.preferences.MultiThreaded = 1;
    TallySwitches switches;
    TallyGenerator::buildDelayMs = 50; // the dialog is up before the run can end
    TallyGenerator set;
    set.setStartNumber(1);
    QString seen;
    MRegenerateThreadController controller(true);
    controller.addJob(&set, 5);
    QTimer::singleShot(0, [&seen] {
        if (QWidget* modal = QApplication::activeModalWidget())
            seen = modal->objectName();
    });
    MGenerator::regenerateWithProgress(controller);
    MGenerator::regenerateWithProgress = savedSet;
    MDocument::generationRunner = savedDocument;
    EXPECT_EQ(seen, QStringLiteral("MGenerateProgress"));
    ASSERT_EQ(set.questionCount(), 5);
    EXPECT_EQ(set.questionAt(4)->number(), 5);
}

TEST_F(GenerateProgressTest, DrawsBothDialogs)
{
    for (const bool dark : { false, true }) {
        ZQt::setColorScheme(dark ? ZQt::ColorScheme::Dark : ZQt::ColorScheme::Light);
        QCoreApplication::processEvents();
        const QString scheme = dark ? QStringLiteral("-dark") : QString();
        MRegenerateThreadController controller(true);
        MGenerateProgress progress(&controller, nullptr, true);
        progress.onProgress(6, 10);
        progress.adjustSize();
        EXPECT_TRUE(saveSheet(progress.grab().toImage(), QStringLiteral("generate-progress%1.png").arg(scheme)));
        MRegenerateFailedDlg failed(nullptr);
        failed.setNumGenerated(7);
        failed.adjustSize();
        EXPECT_TRUE(saveSheet(failed.grab().toImage(), QStringLiteral("possibilities-exhausted%1.png").arg(scheme)));
    }
    ZQt::setColorScheme(ZQt::ColorScheme::Light);
    QCoreApplication::processEvents();
}
