// Extra questions made for a posting: how many each set asks for, which are kept, and the
// dialog that reports a shortfall.
#include "app/services/DialogSeams.h"
#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/online/MNimbraQuestion.h"
#include "document/online/MNimbraQuestionSet.h"
#include "services/classroom/MNimbraGenerateAdditionalQuestionsDialog.h"
#include "services/classroom/MNimbraGenerateAdditionalQuestionsThreadController.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/app/window/WindowTestSupport.h"
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QProgressBar>
#include <gtest/gtest.h>
#include <memory>

namespace extraquestions {

using IdentityTable = QHash<QByteArray, QList<int>>;

// A set record holding the exported records of its set's questions, filed in the table.
std::unique_ptr<MNimbraQuestionSet> recordOf(MGenerator* set, IdentityTable& table)
{
    // The set hands over a bare pointer, so it is wrapped at once and the record is freed with its
    // last owner.
    std::unique_ptr<MNimbraQuestionSet> record(set->makeNimbraQuestionSet());
    for (int i = 0; i < set->questionCount(); ++i)
        record->questions.append(set->questionAt(i)->exportToNimbra());
    // The counter starts again at 0 for each record, even when two records share one table.
    int counter = 0;
    // Filing comes after the loop, because a record without its questions would have no identities
    // to file, and later duplicate checks look them up in this table.
    record->addToIdentityTable(table, counter);
    return record;
}

class AdditionalQuestions : public zvtest::FileWindowTest
{
};

TEST_F(AdditionalQuestions, WantedCountsFollowTheChoicesWithAFloorOfFive)
{
    // The controllers work on this table through its address, so it is declared first and outlives
    // them.
    IdentityTable table;
    auto eight = recordOf(zvtest::appendTallySet(8), table);
    auto two = recordOf(zvtest::appendTallySet(2), table);
    struct Case
    {
        bool different, additional;
        int wantedOfEight, wantedOfTwo;
    };
    // The numbers fit three extras per question for the first choice and one for the second: 8
    // questions give 24 or 8, and both give 32. For 2 questions the second choice alone gives 2,
    // raised to 5. With both on, the result is 6 + 2 = 8, so the floor applies to the sum and not
    // to each part, which would give 11.
    for (const Case& c : { Case { true, true, 32, 8 }, Case { true, false, 24, 6 }, Case { false, true, 8, 5 } }) {
        MNimbraGenerateAdditionalQuestionsThreadController controller(&table, c.different, c.additional);
        controller.addQuestionSet(eight.get());
        controller.addQuestionSet(two.get());
        // An assertion, since the lines below index both jobs.
        ASSERT_EQ(controller.jobs().size(), 2);
        EXPECT_EQ(controller.jobs()[0]->wanted, c.wantedOfEight) << c.different << c.additional;
        EXPECT_EQ(controller.jobs()[1]->wanted, c.wantedOfTwo) << c.different << c.additional;
    }
}

TEST_F(AdditionalQuestions, KeepsOnlyQuestionsOfANewIdentity)
{
    IdentityTable table;
    MGenerator* set = zvtest::appendTallySet(4);
    auto record = recordOf(set, table);
    MNimbraGenerateAdditionalQuestionsThreadController controller(&table, false, true);
    controller.addQuestionSet(record.get());

    // A copy of a question of the document.
    EXPECT_FALSE(controller.acceptQuestion(set, new MExpQuestion(*set->questionAt(2))));
    // A refused question must leave the record as it was.
    EXPECT_TRUE(record->additionalQuestions.isEmpty());

    // A new question is kept and numbered from 1001; a second copy of it is not.
    MExpQuestion* fresh = nullptr;
    // The generator may repeat a question of the document, so it is asked until an identity is not
    // yet in the table. The limit of 200 keeps a generator that yields nothing new from hanging
    // the test.
    for (int guard = 0; guard < 200 && !fresh; ++guard) {
        std::unique_ptr<MExpQuestion> q(set->generateQuestion());
        std::unique_ptr<MNimbraQuestion> exported(q->exportToNimbra());
        if (q && !table.contains(record->settings + exported->idConsts))
            fresh = q.release();
    }
    ASSERT_TRUE(fresh);
    // Copied before the original is handed over, because from then on the test no longer owns it.
    auto twin = std::make_unique<MExpQuestion>(*fresh);
    EXPECT_TRUE(controller.acceptQuestion(set, fresh));
    ASSERT_EQ(record->additionalQuestions.size(), 1);
    // A key is the set's settings followed by the question's constants, so the same constants
    // under other settings count as a different question. The value lists the numbers filed under
    // that key, here just the first extra.
    EXPECT_EQ(table.value(record->settings + record->additionalQuestions[0]->idConsts), QList<int> { 1001 });
    // The twin has the key that was filed a moment ago, so accepted extras block later copies just
    // as the document's own questions do.
    EXPECT_FALSE(controller.acceptQuestion(set, twin.release()));
    EXPECT_EQ(record->additionalQuestions.size(), 1);
    // Extra questions travel in the set's JSON.
    EXPECT_EQ(record->toJson().value(QStringLiteral("AdditionalQuestions")).toArray().size(), 1);
}

TEST_F(AdditionalQuestions, DialogCountsUpAndReportsAShortfall)
{
    IdentityTable table;
    MGenerator* set = zvtest::appendTallySet(8);
    set->setDescription(CString("Adding tallies"));
    auto record = recordOf(set, table);
    // Eight questions with only the first choice on want 8 x 3 = 24, the total used in the texts
    // below.
    MNimbraGenerateAdditionalQuestionsThreadController controller(&table, true, false);
    controller.addQuestionSet(record.get());

    MNimbraGenerateAdditionalQuestionsDialog dialog(nullptr);
    dialog.setController(&controller);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &escape);
    EXPECT_EQ(dialog.result(), 0) << "Escape does nothing";

    // The label shows the question being worked on, one more than the number done, so 0 done reads
    // #1. At 24 of 24 it stays at #24 instead of going on to #25.
    dialog.onProgress(0, 24);
    EXPECT_EQ(dialog.status()->text(), QStringLiteral("Generating additional question #1 of 24..."));
    dialog.onProgress(24, 24);
    EXPECT_EQ(dialog.status()->text(), QStringLiteral("Generating additional question #24 of 24..."));
    dialog.grab().save(QStringLiteral("/work/shots/posting/additional-questions.png"));

    // Three short: the box names the set and the missing count, and its answers decide.
    controller.jobs()[0]->done = 21;
    struct Answer
    {
        int button;
        int result;
    };
    for (const Answer& a : { Answer { QMessageBox::Ok, QDialog::Accepted }, Answer { QMessageBox::Cancel, 0 } }) {
        QString details, informative;
        // Stands in for running the message box: it reads the texts while the box exists and
        // returns the chosen button as if it had been clicked.
        ScopedSeam<std::function<int(QDialog*)>> seam(DialogSeams::exec, [&](QDialog* shown) {
            auto* box = qobject_cast<QMessageBox*>(shown);
            details = box->detailedText();
            informative = box->informativeText();
            box->grab().save(QStringLiteral("/work/shots/posting/additional-shortfall.png"));
            return a.button;
        });
        // A value that neither answer produces, so the 0 expected after Cancel has to be set by
        // the call and cannot be left over from an earlier step.
        dialog.setResult(-1);
        dialog.onFinished(21, 24);
        EXPECT_EQ(details, QStringLiteral("Adding tallies -- Missing 3 of 24"));
        EXPECT_EQ(informative, QStringLiteral("Generated 21 of 24."));
        EXPECT_EQ(dialog.result(), a.result);
    }
}

TEST_F(AdditionalQuestions, GenerationRunsBehindTheDialogStepByStep)
{
    // Set before the dialog runs, so that generation does without worker threads.
    theGlobalObject.preferences.MultiThreaded = 0;
    IdentityTable table;
    auto record = recordOf(zvtest::appendTallySet(3), table);
    MNimbraGenerateAdditionalQuestionsThreadController controller(&table, false, true);
    controller.addQuestionSet(record.get());
    MNimbraGenerateAdditionalQuestionsDialog dialog(nullptr);
    dialog.setController(&controller);
    // No seam is set here, so the dialog really runs and has to close itself once the job is
    // complete.
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(record->additionalQuestions.size(), 5);
    // Three questions want 3 extras, raised to the floor of 5. The table counts distinct keys, so
    // any repeat would leave it below 3 + 5 = 8.
    EXPECT_EQ(table.size(), 8) << "three of the document and five extra, all distinct";
}

} // namespace extraquestions
