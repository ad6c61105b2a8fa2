// What a listener hears of a teacher's own question typed in the real editor (offscreen): a
// typed relation is said by its sign, as a generated question's relation is.

#include "core/model/CString.h"
#include "app/services/DialogSeams.h"
#include "app/widgets/MResizingPlainTextEdit.h"
#include "core/util/RandomHelpers.h"
#include "custom/MCustomQuestionGenerator.h"
#include "custom/MCustomQuestionOptions.h"
#include "document/MExpQuestion.h"
#include "document/MRegenerateThreadController.h"
#include "generators/equations-inequalities/MInequalitiesOneStepGenerator.h"
#include "tests/support/TestSupport.h"

#include <QtCore/QStringList>
#include <QtCore/QThreadPool>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QPlainTextEdit>
#include <gtest/gtest.h>

#include <memory>

namespace customquestionspokentest {

using namespace zvtest;

// Fixture that types into the editor's own fields and reads back the sample's accessible text.
// Sample making is put on the calling thread by the seam below, so a test can wait for it in a
// known order.
class CustomQuestionSpoken : public testing::Test
{
protected:
    // A fixed seed lets the run of generated inequalities repeat, so the count checked at the end
    // of the second test does not hang on chance.
    void SetUp() override { zvSrand(3); }
    void TearDown() override
    {
        // The workers finish first and their posted events are delivered after; the other way
        // round, an event posted late could arrive once the fixture is gone.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }

    // The sample's spoken text once the teacher has typed the question and its answer.
    static QString heardAfterTyping(MCustomQuestionOptions* editor, const QString& question, const QString& answer,
        bool answerShown)
    {
        // Field 0 takes the question and field 1 the answer.
        retypeInto(editor->textEdit(0), question);
        retypeInto(editor->textEdit(1), answer);
        // The spy is set up only while samples are still due. If they were already done, the
        // signal would have passed and the wait would run its full ten seconds and fail.
        if (editor->samplesPending()) {
            QSignalSpy spy(editor, &MQueryOptionsDialog::samplesFinished);
            EXPECT_TRUE(spy.wait(10000));
        }
        QCoreApplication::processEvents();
        MExpQuestion* sample = editor->sample(0);
        // A missing sample gives a text that equals no expected one, so the case fails with a
        // message instead of crashing on a null pointer.
        if (!sample)
            return QStringLiteral("(no sample)");
        sample->setAnswersRevealed(answerShown ? 1 : 0);
        return QString::fromUtf8(sample->accessibleText().data());
    }

    // The old text is selected and deleted before typing, so the cases can share one editor
    // without the last question running into the next.
    static void retypeInto(QPlainTextEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // As a member the seam spans the whole test: regeneration starts synchronously and its sets
    // are finished before the call returns, with no progress window.
    ScopedSeam<std::function<void(MRegenerateThreadController&)>> m_regenerate { MGenerator::regenerateWithProgress,
        [](MRegenerateThreadController& controller) {
            controller.startSync();
            controller.finishSets();
        } };
};

TEST_F(CustomQuestionSpoken, ATypedRelationIsSaidByItsSign)
{
    MCustomQuestionGenerator set;
    auto* editor = dynamic_cast<MCustomQuestionOptions*>(set.optionsDialog());
    ASSERT_TRUE(editor);
    set.optionsToDialog();
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));

    struct Case
    {
        const char* question;
        const char* answer;
        bool answerShown;
        const char* heard;
    };
    const Case cases[] = {
        { "[x < 8]", "Yes", false, "`x<8`" },
        { "[x > 8]", "Yes", false, "`x>8`" },
        { "[x <= 8]", "Yes", false, "`x<=8`" },
        { "[x >= 8]", "Yes", false, "`x>=8`" },
        { "[x = 8]", "Yes", false, "`x=8`" },
        { "Solve [2x + 1 < 9].", "[x < 4]", false, "Solve `2x+1<9`." },
        { "Solve [2x + 1 < 9].", "[x < 4]", true, "Solve `2x+1<9`.  Answer:  `x<4`" },
        { "Is [-3 < -1 <= 0] true?", "Yes", false, "Is `-3<-1<=0` true?" },
        // Words that hold the letters are words, however the formula beside them changes.
        { "The salt costs [p < 5] dollars.", "Yes", false, "The salt costs `p<5` dollars." },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(heardAfterTyping(editor, QString::fromUtf8(c.question), QString::fromUtf8(c.answer), c.answerShown)
                      .toStdString(),
            c.heard)
            << c.question << (c.answerShown ? " (answer shown)" : "");
    }
    editor->reject();
}

// A generated inequality says its relation the same way: one heard text for "<" and "<=" as
// for ">" and ">=".
TEST_F(CustomQuestionSpoken, AGeneratedInequalitySaysItsRelationByItsSign)
{
    MInequalitiesOneStepGenerator set;
    int lessThan = 0;
    for (int i = 0; i < 40; ++i) {
        std::unique_ptr<MExpQuestion> q(set.generateQuestion());
        ASSERT_TRUE(q);
        q->setAnswersRevealed(1);
        const QString heard = QString::fromUtf8(q->accessibleText().data());
        // Every second piece between backticks is a formula.
        const QStringList pieces = heard.split(QLatin1Char('`'));
        // Splitting "Solve `x<4`." gives "Solve ", "x<4" and ".", so the formulas stand at the odd
        // indexes and the prose is left out of the check.
        for (qsizetype p = 1; p < pieces.size(); p += 2) {
            EXPECT_FALSE(pieces[p].contains(QStringLiteral("lt"))) << heard.toStdString();
            lessThan += pieces[p].contains(QLatin1Char('<')) ? 1 : 0;
        }
    }
    // Without this the loop could pass on forty questions that hold no smaller-than sign at all.
    EXPECT_GT(lessThan, 0) << "some question asks for a smaller number";
}

} // namespace customquestionspokentest
