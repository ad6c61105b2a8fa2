/*
 * Tests the options dialog frame from two sides. The small FrameOptions and FrameGenerator pair
 * checks layout, rules, enabling, the stored record and the exchange of fields, while loops over
 * kOfferedTopics check captions, wording, directions and screen fit in the dialogs of the offered
 * topics. Those loops make each topic by class name through TopicSet, which owns the set and
 * reaches the dialog through it. Tests that look at samples or at the finished layout show the
 * dialog and wait for its samples first.
 */
#include "app/forms/OptionsForm.h"
#include "app/catalogue/TopicCatalogue.h"
#include "document/MTopicIndex.h"
#include "app/options/MQueryOptionsDialog.h"
#include "core/model/MException.h"
#include "core/model/RuntimeClassRegistry.h"
#include "document/MGenerator.h"
#include "document/MRestartGenerator.h"
#include "tests/generators/OfferedTopics.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/frame/FrameTopic.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QElapsedTimer>
#include <QtCore/QRegularExpression>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <gtest/gtest.h>

using namespace zvtest;

namespace {

// Adds nothing to TopicTest but a suite name of its own.
class OptionsFrame : public TopicTest
{
};

TEST_F(OptionsFrame, TopicControlsSitInTheOptionsGroupAndFurtherGroupsFollow)
{
    FrameOptions dialog;
    EXPECT_EQ(dialog.objectName(), QStringLiteral("FrameOptions"));
    EXPECT_EQ(dialog.optionsForm().form.root().objectName(), QStringLiteral("FrameOptions"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Frame Topic"));
    // The first size, or the least the layout needs.
    EXPECT_EQ(dialog.width(), 900);
    EXPECT_GE(dialog.height(), 500);

    ZvWidget* options = dialog.node(QStringLiteral("groupBoxOptions"));
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->text(), QStringLiteral("Options"));
    EXPECT_EQ(widget<QGroupBox>(&dialog, "groupBoxOptions")->title(), QStringLiteral("Options"));
    for (const char* name : { "radioSmall", "radioLarge", "checkIntegers", "checkDecimals" }) {
        ZvWidget* n = dialog.node(QLatin1String(name));
        ASSERT_NE(n, nullptr) << name;
        bool inside = false;
        // Climbs the whole chain of parents, because the size buttons sit in groupBoxSize and are
        // not direct children of the options group.
        for (ZvWidget* p = n->parent(); p; p = p->parent())
            inside = inside || p == options;
        EXPECT_TRUE(inside) << name;
        EXPECT_NE(n->boundWidget(), nullptr) << name;
    }
    // The complexity group follows the options group in the same column.
    ZvWidget* complexity = dialog.node(QStringLiteral("groupBoxComplexity"));
    ASSERT_NE(complexity, nullptr);
    ASSERT_EQ(complexity->parent(), options->parent());
    const auto& siblings = options->parent()->children();
    EXPECT_EQ(siblings.indexOf(complexity), siblings.indexOf(options) + 1);

    // Question type: the named group, free response checked in both copies.
    ZvWidget* free = dialog.node(QStringLiteral("freeResponse"));
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->radioGroup(), QStringLiteral("questionTypeGroup"));
    // Copies the fields to the widgets, so the free response button below shows the dialog's
    // answerType.
    dialog.updateData(false);
    EXPECT_TRUE(widget<QRadioButton>(&dialog, "freeResponse")->isChecked());
    // The topic gave its radio buttons no group name, so each group is named after the box that
    // holds it. Size and complexity therefore stay separate choices.
    EXPECT_EQ(dialog.node(QStringLiteral("radioSmall"))->radioGroup(), QStringLiteral("auto:groupBoxSize#0"));
    EXPECT_EQ(dialog.node(QStringLiteral("radioForm2"))->radioGroup(), QStringLiteral("auto:groupBoxComplexity#0"));
}

TEST_F(OptionsFrame, ChangesPassTheRulesAndDependentControlsFollow)
{
    FrameOptions dialog;
    showAndExpose(&dialog);
    auto* small = widget<QRadioButton>(&dialog, "radioSmall");
    auto* large = widget<QRadioButton>(&dialog, "radioLarge");
    EXPECT_TRUE(small->isEnabled());

    // Large is clicked while the number line is still chosen. The checks below need a size other
    // than 0, or they couldn't tell a kept value from a reset one.
    clickIndicator(large);
    clickIndicator(widget<QRadioButton>(&dialog, "radioForm2"));
    EXPECT_EQ(dialog.fields.form, 1);
    EXPECT_FALSE(small->isEnabled());
    EXPECT_FALSE(large->isEnabled());
    EXPECT_TRUE(large->isChecked()) << "a disabled control keeps its value";
    clickIndicator(widget<QRadioButton>(&dialog, "radioForm1"));
    EXPECT_TRUE(large->isEnabled());
    EXPECT_EQ(dialog.fields.size, 1);

    // Unchecking the last kind checks the first again at once.
    auto* integers = widget<QCheckBox>(&dialog, "checkIntegers");
    ASSERT_TRUE(integers->isChecked());
    // Decimals is off by default, so this click leaves no kind at all. frameRules sets integers
    // back to 1, and the box has to show that as well as the field.
    clickIndicator(integers);
    EXPECT_TRUE(integers->isChecked());
    EXPECT_EQ(dialog.fields.integers, 1);

    // A preset sets its fields, leaves the others and updates the enabling.
    QTest::mouseClick(widget<QPushButton>(&dialog, "hard"), Qt::LeftButton);
    // Hard sets form to 2 and decimals to 1 but doesn't name size, so Large stays checked from the
    // clicks above, and is disabled because form is no longer 0.
    EXPECT_EQ(dialog.fields.form, 2);
    EXPECT_TRUE(widget<QCheckBox>(&dialog, "checkDecimals")->isChecked());
    EXPECT_TRUE(large->isChecked());
    EXPECT_FALSE(large->isEnabled());
    EXPECT_TRUE(waitForSamplesOf(&dialog));
}

TEST_F(OptionsFrame, StoredRecordHasOneByteBoolsAndLoadsThroughTheRules)
{
    FrameGenerator set;
    set.setMultipleChoice(true);
    // The order is size, integers, decimals, form. Integers may be 0 here because decimals is 1,
    // so the rule has nothing to correct on loading.
    set.fields = { 1, 0, 1, 2 };
    const QByteArray record = storeSet(set);
    // The second number is the question type, 1 for multiple choice, followed by size, integers,
    // decimals and form. With one byte for each check box the tail is 4 * 4 + 2 = 18 bytes long.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(1).u8(0).u8(1).i32(2);
    ASSERT_TRUE(record.endsWith(tail)) << toHex(record.right(tail.size()));

    FrameGenerator back;
    loadSet(back, record);
    EXPECT_TRUE(back.isMultipleChoice());
    EXPECT_EQ(back.fields.size, 1);
    EXPECT_EQ(back.fields.integers, 0);
    EXPECT_EQ(back.fields.decimals, 1);
    EXPECT_EQ(back.fields.form, 2);

    // Values no dialog gives: out of range, no kind at all, a question type of 7.
    FrameGenerator clamped;
    // Only the tail is replaced, so the rest of the record stays valid. Size -4 comes back as 0
    // and form 99 as 2, the two zero check boxes make frameRules set integers to 1, and question
    // type 7 is read as multiple choice.
    loadSet(clamped, withTail(record, tail.size(), Bytes().i32(1).i32(7).i32(-4).u8(0).u8(0).i32(99)));
    EXPECT_TRUE(clamped.isMultipleChoice());
    EXPECT_EQ(clamped.fields.size, 0);
    EXPECT_EQ(clamped.fields.integers, 1);
    EXPECT_EQ(clamped.fields.form, 2);

    expectNewerAndCutRecordsRefused<FrameGenerator>(record, tail);
}

TEST_F(OptionsFrame, DialogAndSetExchangeTheFields)
{
    FrameGenerator set;
    set.fields = { 1, 1, 1, 1 };
    set.setMultipleChoice(true);
    FrameOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    // Carries the question type along with the fields: answerType is 1 for multiple choice and 0
    // for free response.
    set.optionsToDialog();
    EXPECT_EQ(d->fields.form, 1);
    EXPECT_EQ(d->answerType, 1);
    // Changes the dialog's copy alone; the set takes the new values over in optionsFromDialog.
    d->fields = { 0, 0, 1, 2 };
    d->answerType = 0;
    set.optionsFromDialog();
    EXPECT_EQ(set.fields.form, 2);
    EXPECT_EQ(set.fields.integers, 0);
    EXPECT_FALSE(set.isMultipleChoice());
}

// The captions every topic's dialog shows on the presets and the question type, by object name.
constexpr std::pair<const char*, const char*> kTopicCaptions[] = {
    { "presetsGroup", "Preset Choices" },
    { "easy", "&Easy" },
    { "medium", "&Medium" },
    { "hard", "&Hard" },
    { "typeGroup", "Question Type" },
    { "freeResponse", "&Free response" },
    { "multipleChoice", "Multiple &choice" },
};

// Boxes and buttons keep their caption under different calls, so both types are tried.
// qobject_cast passes null through, so a missing widget ends at the placeholder text, which equals
// no caption in the table and fails the comparison instead of crashing.
QString shownCaption(QWidget* dialog, const char* name)
{
    QWidget* w = dialog->findChild<QWidget*>(QLatin1String(name));
    if (auto* box = qobject_cast<QGroupBox*>(w))
        return box->title();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    return QStringLiteral("(no widget)");
}

// A topic's set made by class name, as the topic list makes it, with its options dialog.
struct TopicSet
{
    // Takes ownership of the new object. If it is not an MGenerator the cast leaves set null,
    // which the loops over the topics assert against before they ask for the dialog.
    explicit TopicSet(const char* className)
        : set(dynamic_cast<MGenerator*>(findRuntimeClass(CString(className))->CreateObject()))
    {
    }
    // Needs a non-null set. The result is null when the set's dialog is not an
    // MQueryOptionsDialog.
    MQueryOptionsDialog* dialog() { return dynamic_cast<MQueryOptionsDialog*>(set->optionsDialog()); }
    std::unique_ptr<MGenerator> set;
};

// Waits for an animated click (a mnemonic clicks its button that way) to land.
bool waitUntil(const std::function<bool()>& done)
{
    // Polls about every 20 ms for up to 5 seconds, and qWait handles events in between so the
    // click can finish. The condition is asked once more at the end, so it must bear being called
    // repeatedly.
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000)
        QTest::qWait(20);
    return done();
}

TEST_F(OptionsFrame, EveryTopicDialogCaptionsItsPresetsAndQuestionTypeWithMnemonics)
{
    for (const char* className : kOfferedTopics) {
        SCOPED_TRACE(className);
        TopicSet topic(className);
        ASSERT_NE(topic.set, nullptr);
        MQueryOptionsDialog* dialog = topic.dialog();
        ASSERT_NE(dialog, nullptr);
        // The ampersands are part of the compared text, so a caption that has the right words but
        // lost its mnemonic fails too.
        for (const auto& [name, caption] : kTopicCaptions)
            EXPECT_EQ(shownCaption(dialog, name), QLatin1String(caption)) << name;
    }
}

// Words a teacher or a student would stop at, wherever a topic shows or prints a text.
QString wordFault(const QString& text)
{
    // Static, so the patterns are built once and not for each text. The lookahead in the second
    // lets "greater than or less than 5" pass, and the third starts at a lower case word, so
    // "Part-Part-Whole" passes while "part-Part-Whole" does not.
    static const std::pair<QRegularExpression, const char*> faults[] = {
        // A whole number and a fraction written together is a mixed number.
        { QRegularExpression(QStringLiteral("mixed fraction"), QRegularExpression::CaseInsensitiveOption),
            "\"mixed fraction\" for a mixed number" },
        // "greater than or less 25%": the comparison lost its "than".
        { QRegularExpression(QStringLiteral("\\b(greater|less|more|fewer) than or (greater|less|more|fewer)\\b(?! than)")),
            "a comparison without its \"than\"" },
        // "part-Part-Whole": a capital inside a word joined by hyphens.
        { QRegularExpression(QStringLiteral("\\b[a-z]+-[A-Z][a-z]")), "a capital inside a hyphenated word" },
    };
    // The first pattern that matches decides the message; an empty result means no fault.
    for (const auto& [pattern, what] : faults) {
        if (pattern.match(text).hasMatch())
            return QStringLiteral("%1: \"%2\"").arg(QLatin1String(what), text);
    }
    return QString();
}

QStringList shownTexts(QWidget* dialog)
{
    // findChildren searches all levels below the dialog, and QAbstractButton covers radio buttons,
    // check boxes and push buttons alike. The directions field is not among these types, so the
    // caller checks the directions separately.
    QStringList texts { dialog->windowTitle() };
    for (QLabel* label : dialog->findChildren<QLabel*>())
        texts << label->text();
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        texts << button->text();
    for (QGroupBox* box : dialog->findChildren<QGroupBox*>())
        texts << box->title();
    return texts;
}

// The topic list, each topic's dialog, and the directions each value of each of its options
// gives (one at a time from the dialog as it opens).
TEST_F(OptionsFrame, TopicsSayTheirWordsRight)
{
    QStringList faults;
    // Gathers the faults instead of failing on the first, so that one run lists them for all
    // topics.
    const auto check = [&](const QString& where, const QString& text) {
        const QString fault = wordFault(text);
        if (!fault.isEmpty())
            faults << where + QStringLiteral(": ") + fault;
    };
    for (const auto& group : TopicCatalogue::topicIndex()) {
        check(QStringLiteral("topic list"), group->title);
        for (const auto& entry : group->entries())
            check(QStringLiteral("topic list"), entry->title);
    }
    for (const auto& row : TopicCatalogue::suggestedOrder())
        check(QStringLiteral("topic list"), row.text);

    for (const char* className : kOfferedTopics) {
        TopicSet topic(className);
        ASSERT_NE(topic.set, nullptr) << className;
        MQueryOptionsDialog* dialog = topic.dialog();
        ASSERT_NE(dialog, nullptr) << className;
        // Null for a topic of another kind; its directions are then read as they stand after
        // optionsFromDialog.
        auto* restart = dynamic_cast<MRestartGenerator*>(topic.set.get());
        const QString where = QLatin1String(className);
        for (const QString& text : shownTexts(dialog))
            check(where, text);
        // First the set's options go to the dialog's fields, then the fields go to the widgets.
        // Both must happen before the opening state is recorded below.
        topic.set->optionsToDialog();
        dialog->updateData(false);
        QList<QAbstractButton*> options;
        for (QRadioButton* radio : dialog->findChildren<QRadioButton*>())
            options << radio;
        for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
            options << box;
        // opened[i] belongs to options[i]; the restoring loop relies on the two lists keeping the
        // same order.
        QList<bool> opened;
        for (QAbstractButton* option : options)
            opened << option->isChecked();
        for (QAbstractButton* option : options) {
            // A checked radio button in an exclusive group can't be unchecked this way, so its
            // turn checks the directions of the opening choice. Any other radio button takes the
            // choice over from its group.
            option->setChecked(!option->isChecked());
            // A choice travels from the widgets to the dialog's fields and on to the set. The
            // directions have to be made after that, or they would describe the option before.
            dialog->updateData(true);
            topic.set->optionsFromDialog();
            if (restart)
                restart->setDirections();
            check(where + QStringLiteral(" with ") + option->objectName(), topic.set->directions().ToQString());
            // Back as the dialog opened: a radio button by checking the one that was.
            for (int i = 0; i < options.size(); ++i) {
                // Check boxes are set either way. A radio button that was off needs no call, since
                // its group clears it when the former choice is checked again.
                if (opened[i] || qobject_cast<QCheckBox*>(options[i]))
                    options[i]->setChecked(opened[i]);
            }
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Each topic's dialog as it opens: its directions whole in the field under the samples (no
// line scrolled out of sight), and the dialog inside the screen it opens on.
TEST_F(OptionsFrame, EveryTopicDialogShowsItsWholeDirectionsAndFitsTheScreen)
{
    for (const char* className : kOfferedTopics) {
        SCOPED_TRACE(className);
        TopicSet topic(className);
        ASSERT_NE(topic.set, nullptr);
        MQueryOptionsDialog* dialog = topic.dialog();
        ASSERT_NE(dialog, nullptr);
        topic.set->optionsToDialog();
        showAndExpose(dialog);
        ASSERT_TRUE(waitForSamplesOf(dialog));
        EXPECT_TRUE(settleLayout(dialog)); // the layout as the teacher sees it
        auto* directions = dialog->findChild<QPlainTextEdit*>(QStringLiteral("directions"));
        ASSERT_NE(directions, nullptr) << "the directions wrap in the pane";
        const QString text = topic.set->directions().ToQString();
        // An empty text would never need scrolling, so without this the scroll bar check below
        // could pass with nothing shown.
        EXPECT_FALSE(text.isEmpty());
        EXPECT_EQ(directions->toPlainText(), text);
        EXPECT_TRUE(directions->isVisible());
        // A maximum of 0 means the field has nothing to scroll to, so every wrapped line is in
        // view.
        EXPECT_EQ(directions->verticalScrollBar()->maximum(), 0) << text.toStdString();
        const QRect available = dialog->screen()->availableGeometry();
        // frameGeometry includes the title bar and borders, and availableGeometry leaves out space
        // the desktop reserves, such as a task bar. The whole window has to fit, not just its
        // contents.
        EXPECT_TRUE(available.contains(dialog->frameGeometry()))
            << dialog->frameGeometry().width() << "x" << dialog->frameGeometry().height() << " on "
            << available.width() << "x" << available.height();
        // Leaves the screen to the next topic's dialog.
        dialog->hide();
    }
}

TEST_F(OptionsFrame, MnemonicsReachThePresetsAndTheQuestionType)
{
    TopicSet topic("MAbsoluteValueGenerator");
    MQueryOptionsDialog* dialog = topic.dialog();
    ASSERT_NE(dialog, nullptr);
    showAndExpose(dialog);
    // Qt matches a button's mnemonic only in the active window, so the keys below would be lost if
    // the dialog were merely visible.
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    ASSERT_TRUE(waitForSamplesOf(dialog));

    // The Hard preset asks the last form, Easy the first, Medium the second.
    auto* hardest = widget<QRadioButton>(dialog, "radioButtonComplexity4");
    auto* first = widget<QRadioButton>(dialog, "radioButtonComplexity1");
    auto* second = widget<QRadioButton>(dialog, "radioButtonComplexity2");
    // Each preset asks for a different form than the one pressed before it, so the waits for Easy
    // and Medium can't be met by the state left behind.
    QTest::keyClick(dialog, Qt::Key_H, Qt::AltModifier);
    EXPECT_TRUE(waitUntil([&] { return hardest->isChecked(); })) << "Alt+H";
    QTest::keyClick(dialog, Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(waitUntil([&] { return first->isChecked(); })) << "Alt+E";
    QTest::keyClick(dialog, Qt::Key_M, Qt::AltModifier);
    EXPECT_TRUE(waitUntil([&] { return second->isChecked(); })) << "Alt+M";

    auto* multiple = widget<QRadioButton>(dialog, "multipleChoice");
    auto* free = widget<QRadioButton>(dialog, "freeResponse");
    // The mnemonic is the c of "choice", because Alt+M already belongs to the Medium preset.
    QTest::keyClick(dialog, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(waitUntil([&] { return multiple->isChecked(); })) << "Alt+C";
    // The button and the field are waited for separately, so a failure tells a lost click from a
    // choice that never reached answerType.
    EXPECT_TRUE(waitUntil([&] { return dialog->answerType == 1; })) << "the choice reaches the field";
    QTest::keyClick(dialog, Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(waitUntil([&] { return free->isChecked() && dialog->answerType == 0; })) << "Alt+F";
    // The picture should show finished samples, so it waits until none is pending and the first
    // one exists.
    ASSERT_TRUE(waitUntil([&] { return !dialog->samplesPending() && dialog->sample(0); }));
    EXPECT_TRUE(saveSheet(dialog->grab().toImage(), QStringLiteral("generators-frame-captions.png")));
    dialog->hide();
}

} // namespace
