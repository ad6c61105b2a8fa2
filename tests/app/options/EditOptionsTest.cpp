#include "app/services/DialogSeams.h"
#include "document/MExpQuestion.h"
#include "document/MRegenerateThreadController.h"
#include "tests/app/options/TallyTopic.h"
#include <QtCore/QThreadPool>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <algorithm>
#include <gtest/gtest.h>

using namespace zvtest;

namespace {

// The teacher: sets the range to 40..41 and carrying on, types the quantity unless it is
// empty, then presses the button; the dialog's result goes back to the set.
struct Teacher
{
    const char* button;
    QString quantity;
    int seenQuantity = -2;
    QString seenButtonText {};

    int operator()(QDialog* d)
    {
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        auto* dialog = static_cast<MQueryOptionsDialog*>(d);
        if (dialog->samplesPending()) {
            QSignalSpy spy(dialog, &MQueryOptionsDialog::samplesFinished);
            spy.wait(10000);
        }
        seenQuantity = dialog->quantity;
        seenButtonText = d->findChild<QPushButton*>(QStringLiteral("addContinue"))->text();
        d->findChild<QSpinBox*>(QStringLiteral("high"))->setValue(41);
        d->findChild<QSpinBox*>(QStringLiteral("low"))->setValue(40);
        auto* carry = d->findChild<QCheckBox*>(QStringLiteral("carry"));
        QTest::mouseClick(carry, Qt::LeftButton, {}, QPoint(6, carry->height() / 2));
        if (!quantity.isNull())
            d->findChild<QLineEdit*>(QStringLiteral("quantity"))->setText(quantity);
        QTest::mouseClick(d->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
        return d->result();
    }
};

class EditOptionsTest : public testing::Test
{
protected:
    void TearDown() override { QThreadPool::globalInstance()->waitForDone(); }
};

TEST_F(EditOptionsTest, AcceptedOptionsRegenerateTheSet)
{
    struct Case
    {
        const char* button;
        int result;
    };
    // Slow samples: the button is pressed while the pass for the ticked box is under way.
    TallySwitches switches;
    TallyGenerator::buildDelayMs = 30;
    for (const Case& c : { Case { "ok", 1 }, Case { "addContinue", 909 } }) {
        TallyGenerator set;
        Teacher teacher { .button = c.button, .quantity = QStringLiteral("3") };
        ScopedSeam seam(DialogSeams::exec, std::function<int(QDialog*)>(std::ref(teacher)));
        EXPECT_EQ(set.editOptions(0, 1, 0, CString("Add && Continue")), c.result) << c.button;
        EXPECT_EQ(teacher.seenButtonText, QStringLiteral("Add && Continue"));
        EXPECT_EQ(set.fields.low, 40);
        EXPECT_EQ(set.fields.carry, 1);
        ASSERT_EQ(set.questionCount(), 3);
        for (int i = 0; i < 3; ++i) {
            // The signature holds the two addends after the kind.
            const auto& signature = set.questionAt(i)->signature();
            EXPECT_TRUE(signature[1] >= 40 && signature[2] >= 40) << signature[1] << " + " << signature[2];
        }
        EXPECT_EQ(set.directions(), CString("Add. Carry where needed."));
    }
}

TEST_F(EditOptionsTest, DirectionsAndDescriptionComeFromTheCopyThatMadeTheQuestions)
{
    // Several copies, of which a step-by-step run uses only the first; the others keep the
    // directions the set had when it was copied.
    struct PoolSize
    {
        int saved = QThreadPool::globalInstance()->maxThreadCount();
        PoolSize() { QThreadPool::globalInstance()->setMaxThreadCount(std::max(saved, 3)); }
        ~PoolSize() { QThreadPool::globalInstance()->setMaxThreadCount(saved); }
    } pool;
    TallyGenerator set;
    // The set's directions and description change while the run is under way, as a late
    // hand-back would change them; the idle copies then differ from the set without following
    // its options.
    const std::function<void(MRegenerateThreadController&)> run = [&set](MRegenerateThreadController& controller) {
        set.setGeneratedDirections("Add. Carry where needed.");
        set.setDescription("Sums");
        controller.startSync();
        controller.finishSets();
    };
    ScopedSeam regenerate(MGenerator::regenerateWithProgress, run);
    Teacher teacher { .button = "ok", .quantity = QStringLiteral("3") };
    ScopedSeam seam(DialogSeams::exec, std::function<int(QDialog*)>(std::ref(teacher)));
    ASSERT_EQ(set.editOptions(0, 1, 0, CString("Add && Continue")), 1);
    ASSERT_EQ(set.fields.carry, 1);
    EXPECT_EQ(set.directions(), CString("Add. Carry where needed."));
    EXPECT_EQ(set.getDescription(), CString("Adding Two Numbers"));
}

TEST_F(EditOptionsTest, CancelKeepsTheSetAsItWas)
{
    TallyGenerator set;
    {
        Teacher first { "ok", QStringLiteral("2") };
        ScopedSeam seam(DialogSeams::exec, std::function<int(QDialog*)>(std::ref(first)));
        ASSERT_EQ(set.editOptions(0, 1, 0, CString("Add && Continue")), 1);
    }
    set.fields.carry = 0;
    set.setGeneratedDirections("Find each sum.");
    MExpQuestion* kept = set.questionAt(0);

    // Slow samples: Cancel comes while the pass for the ticked box is under way, and that
    // pass must not reach the set afterwards.
    TallySwitches switches;
    TallyGenerator::buildDelayMs = 30;
    Teacher second { "cancel", {} };
    ScopedSeam seam(DialogSeams::exec, std::function<int(QDialog*)>(std::ref(second)));
    EXPECT_EQ(set.editOptions(1, 1, -1, CString("Edit && Continue")), 0);
    EXPECT_EQ(second.seenQuantity, 2) << "a quantity below 0 shows the set's count";
    EXPECT_EQ(second.seenButtonText, QStringLiteral("Edit && Continue"));
    EXPECT_EQ(set.questionCount(), 2);
    EXPECT_EQ(set.questionAt(0), kept);
    EXPECT_EQ(set.fields.carry, 0);
    EXPECT_EQ(set.dialog()->fields.carry, 0) << "the dialog gets the set's options back";
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(set.directions(), CString("Find each sum."));
}

TEST_F(EditOptionsTest, NoQuantityChangesNothing)
{
    TallyGenerator set;
    Teacher teacher { .button = "addContinue", .quantity = QStringLiteral("0") };
    ScopedSeam seam(DialogSeams::exec, std::function<int(QDialog*)>(std::ref(teacher)));
    // The button is disabled for 0, so the click does nothing and the dialog stays open;
    // the teacher's answer is the result it has, 0.
    EXPECT_EQ(set.editOptions(0, 1, 0, CString("Add && Continue")), 0);
    EXPECT_EQ(set.questionCount(), 0);
    EXPECT_EQ(set.fields.low, 1);
}

} // namespace
