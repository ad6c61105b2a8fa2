/*
 * Drives a generator's options dialog through its real controls and checks what reaches its
 * fields, its sample questions and its result code. Data goes from the dialog's fields to the
 * controls and comes back on OK or on an explicit updateData call. Samples are built on worker
 * threads, so a test waits for them before reading a slot or leaving the dialog behind. Controls
 * are looked up by the names the form declares them under. Static knobs on TallyGenerator slow the
 * building down, make it fail or widen the questions, and the fixture drains the thread pool after
 * each test.
 */
#include "app/widgets/MDirectionsEdit.h"
#include "app/forms/OptionsForm.h"
#include "app/options/MPreviewWidget.h"
#include "app/options/MQuestionWidget.h"
#include "app/services/DialogSeams.h"
#include "core/model/CArchive.h"
#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "tests/app/options/TallyTopic.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QElapsedTimer>
#include <QtCore/QThreadPool>
#include <QtGui/QScreen>
#include <QtWidgets/QLayout>
#include <QtGui/QWheelEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtGui/QWindow>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include "tests/support/NamedWidget.h"
#include <gtest/gtest.h>

using namespace zvtest;

namespace {

// Shown and exposed, so that clicks reach the controls.
void showDialog(QWidget* dialog)
{
    dialog->show();
    // A window that never gets exposed marks the test as failed but does not stop it, so later
    // failures in the same test may just follow from this one.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
}

// Check boxes and radio buttons answer clicks on their indicator and text only, which the
// middle of a wide one may miss.
void clickBox(QAbstractButton* box)
{
    // Six pixels in from the left edge at half height lands on the indicator in a left-to-right
    // layout, however wide the layout has stretched the box.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Returns true at once when nothing is pending. The spy counts signals from its own creation on,
// so a run that had already ended would otherwise cost the full ten seconds and come back as
// false. False means the wait timed out.
bool waitForSamples(MQueryOptionsDialog* dialog)
{
    if (!dialog->samplesPending())
        return true;
    QSignalSpy spy(dialog, &MQueryOptionsDialog::samplesFinished);
    return spy.wait(10000);
}

// Every test ends with the sample workers gone, so none outlives what it reads.
class OptionsDialogTest : public testing::Test
{
protected:
    // Runs after the test body has destroyed its locals and before the fixture's own members go,
    // so workers still running at the end of a test finish while switches is alive.
    void TearDown() override { QThreadPool::globalInstance()->waitForDone(); }
    TallySwitches switches;
};

// Walks the field table instead of a fixed list, so a field added to the table without a control
// on the form fails here by name. The second half sends one set of values in each direction.
TEST_F(OptionsDialogTest, DeclaredControlsBindAndExchangeBothWays)
{
    TallyOptions dialog;
    for (const auto& f : kTallyTable.fields()) {
        const QString name = QLatin1String(f.name);
        ZvWidget* node = dialog.optionsForm().node(name);
        // A radio group has no node under the field's own name, so its first button stands for it.
        // QList::value gives null for an empty group, which the ASSERT below reports instead of
        // crashing.
        if (!node)
            node = dialog.form().radioGroup(name).value(0);
        ASSERT_NE(node, nullptr) << f.name;
        ASSERT_NE(node->boundWidget(), nullptr) << f.name;
    }
    // The lookup by widget tree and the lookup by form must end at the same node.
    EXPECT_EQ(findFormNode(&dialog, QStringLiteral("carry")), dialog.optionsForm().node(QStringLiteral("carry")));
    EXPECT_EQ(widget<QSpinBox>(&dialog, "high")->maximum(), 99);
    EXPECT_EQ(widget<QSlider>(&dialog, "spread")->maximum(), 10);

    // Field → control.
    dialog.fields = { 5, 40, 1, 2, 1, 7, 4 };
    // False copies fields to controls, true copies controls to fields. The values above are, in
    // order, low, high, carry, style, order, spread and maxTerms.
    dialog.updateData(false);
    EXPECT_EQ(widget<QSpinBox>(&dialog, "low")->value(), 5);
    EXPECT_EQ(widget<QSpinBox>(&dialog, "high")->value(), 40);
    EXPECT_TRUE(widget<QCheckBox>(&dialog, "carry")->isChecked());
    // The style number is the button's place in its group: 2 is words here, and 0 is dots further
    // down.
    EXPECT_TRUE(widget<QRadioButton>(&dialog, "words")->isChecked());
    EXPECT_EQ(widget<QComboBox>(&dialog, "order")->currentIndex(), 1);
    EXPECT_EQ(widget<QSlider>(&dialog, "spread")->value(), 7);
    EXPECT_EQ(widget<QLineEdit>(&dialog, "maxTerms")->text(), QStringLiteral("4"));

    // Control → field, by the user's hand.
    showDialog(&dialog);
    clickBox(widget<QRadioButton>(&dialog, "dots"));
    // The box was checked by the 1 loaded above, so a single click clears it and carry comes back
    // as 0.
    clickBox(widget<QCheckBox>(&dialog, "carry"));
    widget<QComboBox>(&dialog, "order")->setCurrentIndex(2);
    widget<QSpinBox>(&dialog, "low")->setValue(12);
    widget<QSlider>(&dialog, "spread")->setValue(2);
    widget<QLineEdit>(&dialog, "maxTerms")->setText(QStringLiteral("3"));
    dialog.updateData(true);
    EXPECT_EQ(dialog.fields.style, 0);
    EXPECT_EQ(dialog.fields.carry, 0);
    EXPECT_EQ(dialog.fields.order, 2);
    EXPECT_EQ(dialog.fields.low, 12);
    EXPECT_EQ(dialog.fields.spread, 2);
    EXPECT_EQ(dialog.fields.maxTerms, 3);
}

// The same limits have to hold on two ways in: values read from the controls and values read from
// an archive.
TEST_F(OptionsDialogTest, ControlsAndFilesAreHeldToTheSameRanges)
{
    TallyOptions dialog;
    dialog.updateData(false);
    // A line edit has no range of its own, and spin boxes may disagree with each other.
    widget<QLineEdit>(&dialog, "maxTerms")->setText(QStringLiteral("90"));
    // Both numbers are legal for their own spin box and wrong only as a pair. Low wins: 80 and 30
    // come back as 80 and 80, with high raised to meet it.
    widget<QSpinBox>(&dialog, "low")->setValue(80);
    widget<QSpinBox>(&dialog, "high")->setValue(30);
    dialog.updateData(true);
    EXPECT_EQ(dialog.fields.maxTerms, 6);
    EXPECT_EQ(dialog.fields.low, 80);
    EXPECT_EQ(dialog.fields.high, 80);

    // A stored set with values no dialog would give loads clamped by the same table.
    TallyGenerator stored;
    // Each value lies outside its range on one side or the other: low 0 becomes 1, high -5 becomes
    // 1, carry 7 becomes 1, style 9 becomes 2, order -1 becomes 0, spread 50 becomes 10 and
    // maxTerms 1 becomes 2.
    stored.fields = { 0, -5, 7, 9, -1, 50, 1 };
    QByteArray bytes;
    {
        // The inner scope ends the storing archive before a second one opens on the same bytes.
        CArchive ar(&bytes, CArchive::store);
        stored.Serialize(ar);
        ar.Close();
    }
    TallyGenerator loaded;
    CArchive ar(&bytes, CArchive::load);
    loaded.Serialize(ar);
    ar.Close();
    EXPECT_EQ(loaded.fields.low, 1);
    EXPECT_EQ(loaded.fields.high, 1);
    EXPECT_EQ(loaded.fields.carry, 1);
    EXPECT_EQ(loaded.fields.style, 2);
    EXPECT_EQ(loaded.fields.order, 0);
    EXPECT_EQ(loaded.fields.spread, 10);
    EXPECT_EQ(loaded.fields.maxTerms, 2);
}

// Follows the quantity field through empty, zero, valid, refused letter and too large, checking
// the buttons and the hint after each. The order matters, because each step starts from the text
// the last one left.
TEST_F(OptionsDialogTest, CommonControlsAndQuantityLimits)
{
    TallyGenerator generator;
    TallyOptions* dialog = generator.dialog();
    ASSERT_EQ(dialog->generator, &generator);
    // Zero stands for no quantity yet and shows as an empty field, not as the digit 0.
    dialog->quantity = 0;
    showDialog(dialog);
    EXPECT_EQ(widget<QLabel>(dialog, "numQuestionsLabel")->text(), QStringLiteral("Number of questions:"));
    EXPECT_EQ(widget<QPushButton>(dialog, "easy")->text(), QStringLiteral("Easy"));
    EXPECT_EQ(widget<QRadioButton>(dialog, "multipleChoice")->text(), QStringLiteral("Multiple choice"));
    EXPECT_EQ(widget<QGroupBox>(dialog, "typeGroup")->title(), QStringLiteral("Question type"));
    EXPECT_EQ(widget<QScrollArea>(dialog, "preview")->accessibleName(), QStringLiteral("Question preview"));
    EXPECT_FALSE(widget<QPushButton>(dialog, "addContinue")->isVisible());

    auto* quantity = widget<QLineEdit>(dialog, "quantity");
    auto* ok = widget<QPushButton>(dialog, "ok");
    auto* addContinue = widget<QPushButton>(dialog, "addContinue");
    auto* hint = widget<QLabel>(dialog, "quantityHint");
    EXPECT_TRUE(quantity->text().isEmpty());
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(hint->isVisible()) << "an empty field asks plainly enough";
    QTest::keyClicks(quantity, QStringLiteral("0"));
    EXPECT_FALSE(ok->isEnabled());
    // The button is hidden in this test, but its enabled state has to follow the quantity all the
    // same.
    EXPECT_FALSE(addContinue->isEnabled());
    EXPECT_TRUE(hint->isVisible()) << "a grey OK says why";
    EXPECT_EQ(hint->text(), QStringLiteral("Enter 1 to 99"));
    quantity->clear();
    EXPECT_FALSE(hint->isVisible());
    QTest::keyClicks(quantity, QStringLiteral("12"));
    EXPECT_FALSE(hint->isVisible());
    // A letter is refused, and the refusal is said rather than swallowed.
    QTest::keyClicks(quantity, QStringLiteral("x"));
    EXPECT_EQ(quantity->text(), QStringLiteral("12"));
    EXPECT_TRUE(hint->isVisible());
    EXPECT_TRUE(ok->isEnabled());
    // Backspace leaves 1 and the typed 2 makes it 12 again. The number ends where it was, so it is
    // the accepted edit, not a new value, that takes the hint away.
    QTest::keyClick(quantity, Qt::Key_Backspace);
    QTest::keyClicks(quantity, QStringLiteral("2"));
    EXPECT_FALSE(hint->isVisible()) << "the hint goes with the next change that OK takes";
    // A number past the range stays as typed and is refused as 0 is: Enter adds nothing,
    // least of all the first digits of it.
    quantity->clear();
    // Typed digit by digit, the text passes through 1 and 10, which are in range, before it goes
    // past 99. The buttons must follow the final text and not the last number that was valid.
    QTest::keyClicks(quantity, QStringLiteral("10000"));
    EXPECT_EQ(quantity->text(), QStringLiteral("10000"));
    EXPECT_TRUE(hint->isVisible());
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(addContinue->isEnabled());
    EXPECT_TRUE(saveSheet(dialog->grab().toImage(), QStringLiteral("options-dialog-quantity-hint.png")));
    QTest::keyClick(quantity, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    // Checked besides visibility, so that an Enter which set the result without closing the window
    // would also be caught.
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    waitForSamples(dialog);
}

// Shows that opening the dialog returns before the samples exist, and that the finished ones reach
// both the dialog's slots and the preview.
TEST_F(OptionsDialogTest, SamplesArriveWithoutBlockingTheGuiThread)
{
    // With a delay of 100 ms for each of four samples, building them inside show() would take at
    // least 400 ms, which is the limit tested below.
    TallyGenerator::buildDelayMs = 100;
    TallyGenerator generator;
    TallyOptions* dialog = generator.dialog();
    generator.optionsToDialog();
    QElapsedTimer timer;
    timer.start();
    dialog->show();
    EXPECT_LT(timer.elapsed(), 100 * 4);
    // Read before the test enters the event loop, while the first run is still going and the slots
    // are empty.
    EXPECT_TRUE(dialog->samplesPending());
    EXPECT_EQ(dialog->sample(0), nullptr);
    ASSERT_TRUE(waitForSamples(dialog));
    for (int slot = 0; slot < 4; ++slot) {
        MExpQuestion* sample = dialog->sample(slot);
        ASSERT_NE(sample, nullptr) << slot;
        EXPECT_EQ(sample->number(), slot + 1);
        EXPECT_TRUE(sample->answersRevealed());
        // The preview points at the dialog's own sample object, not at a copy, so the two must be
        // filled and cleared together.
        EXPECT_EQ(dialog->preview()->questionWidget(slot)->question(), sample);
        EXPECT_GT(dialog->preview()->questionWidget(slot)->sizeHint().height(), 0);
    }
    EXPECT_EQ(generator.questionCount(), 0) << "samples never join the set";
    EXPECT_EQ(widget<MDirectionsEdit>(dialog, "directions")->text(), QStringLiteral("Find each sum."));
}

TEST_F(OptionsDialogTest, SamplesFollowTheControlsNotTheSet)
{
    TallyGenerator generator;
    TallyOptions* dialog = generator.dialog();
    generator.optionsToDialog();
    showDialog(dialog);
    ASSERT_TRUE(waitForSamples(dialog));
    clickBox(widget<QCheckBox>(dialog, "carry"));
    // This wait also succeeds when the click started nothing. The changed directions below are
    // what prove that new samples were made from the new setting.
    ASSERT_TRUE(waitForSamples(dialog));
    EXPECT_EQ(generator.fields.carry, 0) << "the set keeps its options until OK";
    EXPECT_EQ(widget<MDirectionsEdit>(dialog, "directions")->text(), QStringLiteral("Add. Carry where needed."));
    EXPECT_EQ(widget<MDirectionsEdit>(dialog, "directions")->textCursor().position(), 0) << "directions read from their first word";
    // Directions that come from the generator do not count as the user's own, even though they
    // changed the text of the edit.
    EXPECT_EQ(dialog->useCustomDirections, 0);
}

TEST_F(OptionsDialogTest, ClosingWhileSamplesAreMadeIsSafe)
{
    // Slow enough that a busy machine still closes the dialog mid-run.
    TallyGenerator::buildDelayMs = 300;
    // The passes differ in how much is in flight: none, one or two extra runs, followed by a wait
    // of 0, 10 or 20 ms. All of these are far shorter than the 300 ms delay, so samples are still
    // pending at the close.
    for (int pass = 0; pass < 3; ++pass) {
        auto generator = std::make_unique<TallyGenerator>();
        TallyOptions* dialog = generator->dialog();
        showDialog(dialog);
        // Abandon a run or two in flight, then close with another one going.
        for (int i = 0; i < pass; ++i)
            dialog->updateExamples();
        QTest::qWait(10 * pass);
        EXPECT_TRUE(dialog->samplesPending());
        dialog->reject();
        // The set is destroyed while workers may still be building from its options. The dialog
        // pointer came from the set and is not used after this.
        generator.reset();
        // Delivers whatever was queued for the closed dialog, so a late result aimed at a
        // destroyed object would show up here and not in some later test.
        QCoreApplication::processEvents();
    }
}

TEST_F(OptionsDialogTest, AFailingGeneratorLeavesTheLaterSlotsEmpty)
{
    // One question can be made and the next attempt fails, so slot 0 fills and slots 1 to 3 stay
    // null.
    TallyGenerator::questionsLeft = 1;
    TallyGenerator generator;
    TallyOptions* dialog = generator.dialog();
    // Created before the dialog is shown, so even a run that ends during showDialog is counted.
    // The ASSERT below accepts a signal that has already come as well as one still to come.
    QSignalSpy finished(dialog, &MQueryOptionsDialog::samplesFinished);
    showDialog(dialog);
    ASSERT_TRUE(finished.count() > 0 || finished.wait(20000));
    // The signal carries the number of samples that were made, here 1 and not the number of slots.
    EXPECT_EQ(finished.last().at(0).toInt(), 1);
    EXPECT_NE(dialog->sample(0), nullptr);
    for (int slot = 1; slot < 4; ++slot)
        EXPECT_EQ(dialog->sample(slot), nullptr) << slot;
}

// A preset changes some fields and must start from what the controls show now, not from the values
// the dialog was opened with.
TEST_F(OptionsDialogTest, PresetsStartFromTheControls)
{
    // Slow enough that the run started by the preset is still pending when the test looks.
    TallyGenerator::buildDelayMs = 50;
    TallyGenerator generator;
    TallyOptions* dialog = generator.dialog();
    showDialog(dialog);
    waitForSamples(dialog);
    clickBox(widget<QCheckBox>(dialog, "carry"));
    widget<QComboBox>(dialog, "order")->setCurrentIndex(2);
    widget<QSpinBox>(dialog, "low")->setValue(30);
    QTest::mouseClick(widget<QPushButton>(dialog, "easy"), Qt::LeftButton);
    // Easy replaces the 30 just entered with its own range of 1 to 10, while carry and order keep
    // what was set by hand.
    EXPECT_EQ(widget<QSpinBox>(dialog, "low")->value(), 1);
    EXPECT_EQ(widget<QSpinBox>(dialog, "high")->value(), 10);
    EXPECT_TRUE(widget<QCheckBox>(dialog, "carry")->isChecked()) << "fields the preset leaves alone keep the controls' values";
    EXPECT_EQ(widget<QComboBox>(dialog, "order")->currentIndex(), 2);
    EXPECT_TRUE(dialog->samplesPending());
    ASSERT_TRUE(waitForSamples(dialog));
    MMathList answer;
    ASSERT_TRUE(dialog->sample(0)->getChoice(dialog->sample(0)->answerIndex(), answer));
    QTest::mouseClick(widget<QPushButton>(dialog, "hard"), Qt::LeftButton);
    EXPECT_EQ(widget<QSpinBox>(dialog, "low")->value(), 50);
    waitForSamples(dialog);
}

TEST_F(OptionsDialogTest, ResultsOfOkAddAndContinueAndCancel)
{
    struct Case
    {
        const char* button; // null: the window is closed
        int result;
        // Whether the edited value reaches the dialog's fields; leaving by Cancel or by closing
        // the window must drop it.
        bool stored;
    };
    const Case cases[] = {
        { "ok", 1, true },
        { "addContinue", 909, true },
        { "cancel", 0, false },
        { nullptr, 0, false },
    };
    for (const Case& c : cases) {
        TallyGenerator generator;
        TallyOptions* dialog = generator.dialog();
        generator.optionsToDialog();
        dialog->quantity = 5;
        dialog->showAddAndContinue = 1;
        // Qt reads a single ampersand in a button text as a shortcut mark, so a literal one is
        // written twice, and text() returns it doubled.
        dialog->addAndContinueText = QStringLiteral("Edit && Continue");
        // Stands in for the modal loop, which would block the test: the function shows the dialog,
        // edits it, leaves it in the way the case asks and hands back the result. It captures the
        // case by reference, which holds because the seam lives for one pass of the loop.
        ScopedSeam seam(DialogSeams::exec, std::function<int(QDialog*)>([&c](QDialog* d) {
            showDialog(d);
            EXPECT_EQ(widget<QPushButton>(d, "addContinue")->text(), QStringLiteral("Edit && Continue"));
            EXPECT_TRUE(widget<QPushButton>(d, "addContinue")->isVisible());
            // 77 is a marker. The check after exec looks for it in the fields to tell a stored
            // edit from a dropped one.
            widget<QSpinBox>(d, "high")->setValue(77);
            if (c.button)
                QTest::mouseClick(widget<QPushButton>(d, c.button), Qt::LeftButton);
            else
                d->close();
            return d->result();
        }));
        EXPECT_EQ(dialog->exec(), c.result) << (c.button ? c.button : "close");
        EXPECT_EQ(dialog->fields.high == 77, c.stored) << (c.button ? c.button : "close");
        EXPECT_EQ(dialog->quantity, 5);
        waitForSamples(dialog);
    }
}

// A set keeps its dialog while it lives: a closed dialog holds no samples, no pictures of
// them and no native window (its backing store), and shows all of them again when opened.
TEST_F(OptionsDialogTest, AClosedDialogLetsGoOfWhatOnlyAShownOneNeeds)
{
    TallyGenerator generator;
    TallyOptions* dialog = generator.dialog();
    generator.optionsToDialog();
    dialog->quantity = 5;
    // Both passes use the same dialog, so the second also proves that it can be opened again after
    // its window and samples were let go.
    for (const char* button : { "ok", "cancel" }) {
        showDialog(dialog);
        ASSERT_TRUE(waitForSamples(dialog));
        for (int slot = 0; slot < 4; ++slot)
            ASSERT_NE(dialog->preview()->questionWidget(slot)->question(), nullptr) << button << slot;
        QTest::mouseClick(widget<QPushButton>(dialog, button), Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible()) << button;
        for (int slot = 0; slot < 4; ++slot) {
            EXPECT_EQ(dialog->sample(slot), nullptr) << button << slot;
            // The preview has to let go together with the slot, or its widget would keep a pointer
            // to a sample that is gone.
            EXPECT_EQ(dialog->preview()->questionWidget(slot)->question(), nullptr) << button << slot;
        }
        // A null window handle means that the native window was destroyed and not merely hidden.
        EXPECT_EQ(dialog->windowHandle(), nullptr) << button;
    }
    showDialog(dialog);
    ASSERT_TRUE(waitForSamples(dialog));
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_NE(dialog->preview()->questionWidget(slot)->question(), nullptr) << slot;
    EXPECT_GT(dialog->grab().width(), 0);
    dialog->reject();
}

TEST_F(OptionsDialogTest, StandardDialogExchangesQuantityAndAnswerType)
{
    TallyGenerator generator;
    TallyOptions* dialog = generator.dialog();
    dialog->quantity = 7;
    dialog->answerType = 1;
    // Nothing calls updateData here: showing the dialog is what carries the quantity and answer
    // type into the controls, and OK is what reads them back.
    showDialog(dialog);
    EXPECT_EQ(widget<QLineEdit>(dialog, "quantity")->text(), QStringLiteral("7"));
    EXPECT_TRUE(widget<QRadioButton>(dialog, "multipleChoice")->isChecked());
    ASSERT_TRUE(waitForSamples(dialog));
    EXPECT_EQ(dialog->sample(0)->answerFormat(), MQuestion::MultipleChoice);
    clickBox(widget<QRadioButton>(dialog, "freeResponse"));
    widget<QLineEdit>(dialog, "quantity")->setText(QStringLiteral("12"));
    QTest::mouseClick(widget<QPushButton>(dialog, "ok"), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), 1);
    EXPECT_EQ(dialog->answerType, 0);
    EXPECT_EQ(dialog->quantity, 12);
    waitForSamples(dialog);
}

TEST_F(OptionsDialogTest, EditedDirectionsAreMarkedInEitherScheme)
{
    // The palette belongs to the whole application, so it is kept here and put back below. The
    // checks in between are EXPECTs, which carry on after a failure; a failed ASSERT would return
    // early and leave the dark palette to later tests.
    const QPalette saved = QApplication::palette();
    TallyGenerator generator;
    TallyOptions* dialog = generator.dialog();
    showDialog(dialog);
    ASSERT_TRUE(waitForSamples(dialog));
    auto* directions = widget<MDirectionsEdit>(dialog, "directions");
    directions->setText(QStringLiteral("Add these."));
    EXPECT_EQ(dialog->useCustomDirections, 1);
    EXPECT_EQ(dialog->customDirections, CString("Add these."));
    EXPECT_TRUE(directions->styleSheet().contains(QStringLiteral("#FFFAE0")));

    QPalette dark = saved;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, Qt::white);
    QApplication::setPalette(dark);
    // Lets the palette change reach the edit, which must choose its mark again without any change
    // to the text.
    QCoreApplication::processEvents();
    EXPECT_TRUE(directions->styleSheet().contains(QStringLiteral("#0069B4"))) << directions->styleSheet().toStdString();
    QApplication::setPalette(saved);
    QCoreApplication::processEvents();

    // This is the text the generator itself gives for the current options. Typing it back counts
    // as no edit, so the flag, the stored text and the mark all go.
    directions->setText(QStringLiteral("Find each sum."));
    EXPECT_EQ(dialog->useCustomDirections, 0);
    EXPECT_TRUE(dialog->customDirections.IsEmpty());
    EXPECT_TRUE(directions->styleSheet().isEmpty());
}

TEST_F(OptionsDialogTest, MoreSamplesByKeyboard)
{
    TallyGenerator generator;
    TallyOptions* dialog = generator.dialog();
    showDialog(dialog);
    ASSERT_TRUE(waitForSamples(dialog));
    MExpQuestion* before = dialog->sample(0);
    auto* more = widget<QLabel>(dialog, "moreExamples");
    // A QLabel takes no focus by default; with StrongFocus it can be reached by Tab as well as by
    // a click.
    EXPECT_EQ(more->focusPolicy(), Qt::StrongFocus);
    QTest::keyClick(more, Qt::Key_Space);
    EXPECT_EQ(dialog->sample(0), nullptr) << "the old samples are cleared at once";
    ASSERT_TRUE(waitForSamples(dialog));
    // Slots fill in order, so a sample in the last one shows that the new run was complete.
    EXPECT_NE(dialog->sample(3), nullptr);
    (void)before;
}

// Gives tests the wrapping a short screen would trigger.
class WrappableTally : public TallyOptions
{
public:
    using MQueryOptionsDialog::wrapOptionsInScrollArea;
};

TEST_F(OptionsDialogTest, OptionGroupsScrollWhileTheButtonRowStays)
{
    WrappableTally dialog;
    showDialog(&dialog);
    // Relies on showing the dialog not having wrapped the groups already, so the plain test form
    // has to fit the screen the tests run on.
    ASSERT_TRUE(dialog.wrapOptionsInScrollArea());
    EXPECT_FALSE(dialog.wrapOptionsInScrollArea()) << "wraps once";
    QScrollArea* area = dialog.optionsScrollArea();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->widget()->isAncestorOf(widget<QGroupBox>(&dialog, "rangeGroup")));
    EXPECT_FALSE(area->widget()->isAncestorOf(widget<QPushButton>(&dialog, "ok")));
    EXPECT_FALSE(area->widget()->isAncestorOf(widget<QScrollArea>(&dialog, "preview")));

    // The wheel over a combo box without focus leaves it alone and reaches the area.
    auto* combo = widget<QComboBox>(&dialog, "order");
    // Squeezed to 200 pixels so that the wrapped groups have something to scroll.
    dialog.resize(dialog.width(), 200);
    QCoreApplication::processEvents();
    const QPoint at = combo->rect().center();
    // A delta of -120 is one notch down, which would normally move a combo box on to its next
    // entry. The index staying at 0 shows that the event was left alone.
    QWheelEvent wheel(at, combo->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(combo, &wheel);
    EXPECT_EQ(combo->currentIndex(), 0);
    waitForSamples(&dialog);
}

// The test form with many more groups than a screen holds.
class TallTallyOptions : public MTableQueryOptions<TallyFields>
{
public:
    // Declares twelve groups of two check boxes each, from extra0Group to extra11Group, and a last
    // one with the order combo. Table fields such as low and high get no control in this form, and
    // the dialog has to open without them.
    TallTallyOptions() : MTableQueryOptions(kTallyTable)
    {
        using namespace zvform;
        QList<ZvNodeDecl> groups;
        for (int i = 0; i < 12; ++i) {
            const QString name = QStringLiteral("extra%1").arg(i);
            groups.append(group(name + QStringLiteral("Group"), QStringLiteral("More %1").arg(i),
                { check(name + QStringLiteral("a"), QStringLiteral("One")), check(name + QStringLiteral("b"), QStringLiteral("Two")) }));
        }
        groups.append(group(QStringLiteral("last"), QStringLiteral("Last"),
            { combo(QStringLiteral("order"), { QStringLiteral("Any"), QStringLiteral("Up") }) }));
        build(QStringLiteral("MTallTallyOptions"), QStringLiteral("Tall"), groups);
    }
};

TEST_F(OptionsDialogTest, ATallDialogFitsTheScreen)
{
    // Declared before the dialog so that it is destroyed after it. The other way round, the parent
    // would delete a child that lives on the stack.
    QWidget mainWindow;
    mainWindow.setGeometry(100, 100, 400, 300);
    TallTallyOptions dialog;
    // The flags are passed along because setParent with the parent alone would turn the dialog
    // into a plain child widget inside the main window.
    dialog.setParent(&mainWindow, dialog.windowFlags());
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // On a screen tall enough for the whole form the checks below would prove nothing, so the test
    // stops here instead.
    ASSERT_GT(dialog.layout()->totalMinimumSize().height(), available.height()) << "the form must be too tall to start with";
    showDialog(&dialog);
    QScrollArea* area = dialog.optionsScrollArea();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->widget()->isAncestorOf(widget<QGroupBox>(&dialog, "extra11Group")));
    EXPECT_FALSE(area->widget()->isAncestorOf(widget<QPushButton>(&dialog, "ok")));
    EXPECT_LE(dialog.height(), available.height());
    EXPECT_TRUE(available.contains(dialog.geometry())) << "placed inside the screen";
    waitForSamples(&dialog);
    EXPECT_TRUE(saveSheet(dialog.grab().toImage(), QStringLiteral("options-dialog-short-screen.png")));
}

// Samples far wider than the screen show whole in the preview, scaled to its width as a
// print preview would: no sideways scrolling, every sample inside the pane and as tall as
// its scale makes it.
TEST_F(OptionsDialogTest, WideSamplesAreScaledToThePane)
{
    TallyGenerator::trailingBlanks = 400;
    TallyGenerator generator;
    TallyOptions* dialog = generator.dialog();
    generator.optionsToDialog();
    showDialog(dialog);
    ASSERT_TRUE(waitForSamples(dialog));
    QCoreApplication::processEvents();
    auto* area = widget<QScrollArea>(dialog, "preview");
    ASSERT_NE(area, nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Both widths are worked out before the first resize, so the second pass is 120 pixels
    // narrower than the dialog's original width.
    for (const int width : { dialog->width(), dialog->width() - 120 }) {
        dialog->resize(width, dialog->height());
        // Gives the new size time to pass through the layouts before anything is measured.
        QTest::qWait(20);
        const int pane = area->viewport()->width();
        EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << width;
        EXPECT_LE(dialog->preview()->width(), pane) << width;
        for (int slot = 0; slot < dialog->sampleCount(); ++slot) {
            MQuestionWidget* shown = dialog->preview()->questionWidget(slot);
            const QSize natural = shown->naturalSize();
            ASSERT_GT(natural.width(), screen.width()) << "the sample must be wider than the screen";
            EXPECT_LE(shown->geometry().right(), pane) << width << " sample " << slot;
            // Guards against fitting the pane by shrinking too far: a sample has to use at least
            // half of the width there is.
            EXPECT_GE(shown->width(), pane / 2) << width << " sample " << slot;
            // Width and height must shrink by the same factor. For example, a sample of 3000 by
            // 200 shown 600 wide has a scale of 0.2 and should be 40 high, give or take 2 pixels
            // for rounding.
            const double scale = double(shown->width()) / natural.width();
            EXPECT_NEAR(shown->height(), natural.height() * scale, 2) << width << " sample " << slot;
        }
    }
    EXPECT_TRUE(saveSheet(dialog->grab().toImage(), QStringLiteral("options-dialog-wide-samples.png")));
}

// A picture for a person to look at: the dialog with the test form and its samples.
TEST_F(OptionsDialogTest, PictureOfTheDialog)
{
    TallyGenerator generator;
    TallyOptions* dialog = generator.dialog();
    dialog->quantity = 10;
    dialog->showAddAndContinue = 1;
    showDialog(dialog);
    ASSERT_TRUE(waitForSamples(dialog));
    QCoreApplication::processEvents();
    const QImage picture = dialog->grab().toImage();
    // Little more than a check that something was drawn; the saved image is there to be judged by
    // eye.
    EXPECT_GT(picture.width(), 300);
    EXPECT_TRUE(saveSheet(picture, QStringLiteral("options-dialog.png")));
}

} // namespace
