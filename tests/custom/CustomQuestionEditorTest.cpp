// The editor of a teacher's own question, with its real widgets offscreen: the controls and
// their exchange with the set, typing with highlighting and the live sample, text that does
// not parse, the graph buttons, the examples, the locked mode and pictures of the editor.

#include "app/widgets/MDirectionsEdit.h"
#include "app/services/AppServices.h"
#include "app/forms/OptionsForm.h"
#include "app/services/DialogSeams.h"
#include "app/state/ColorSchemePalette.h"
#include "app/widgets/MResizingPlainTextEdit.h"
#include "core/drawing/MIntRect.h"
#include "core/model/CString.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "custom/CustomQuestionText.h"
#include "custom/MCustomQuestionGenerator.h"
#include "custom/MCustomQuestionOptions.h"
#include "document/MExpQuestion.h"
#include "document/MQuestionPrintable.h"
#include "document/MRegenerateThreadController.h"
#include "document/assignment/MDocument.h"
#include "graphs/MMathList.h"
#include "graphs/MVerticalList.h"
#include "math/numbers/MNumber.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include "tests/core/RecordingPaintSink.h"
#include "tests/support/TestSupport.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QThreadPool>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QImage>
#include <QtGui/QPageSize>
#include <QtGui/QTextBlock>
#include <QtGui/QTextLayout>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace customquestioneditortest {

// The order is question, answer, then choices A to D, the same as in kConfig, so one index names a
// has-graph button and its configure button. The fields count the choices alone: choice C is index
// 4 here and choiceHasGraph[2] there.
const char* const kHasGraph[] = { "addGraph", "answerHasGraph", "choiceAHasGraph", "choiceBHasGraph", "choiceCHasGraph",
    "choiceDHasGraph" };
const char* const kConfig[] = { "configGraph", "answerConfigGraph", "choiceAConfigGraph", "choiceBConfigGraph",
    "choiceCConfigGraph", "choiceDConfigGraph" };

// Finds a widget by its type and object name. A missing one is recorded as a failure under its
// name, but EXPECT_TRUE does not end the test, so the null pointer still goes back to the caller.
template <class W> W* child(QWidget* editor, const char* name)
{
    W* found = editor->findChild<W*>(QLatin1String(name));
    EXPECT_TRUE(found) << name;
    return found;
}

// Samples are made asynchronously and announced by samplesFinished. The spy is set up only while
// some are pending: with none on the way, it would wait the full ten seconds for a signal that had
// already gone out. The event loop does not run between the check and the spy.
void waitForSamples(MQueryOptionsDialog* dialog)
{
    if (dialog->samplesPending()) {
        QSignalSpy spy(dialog, &MQueryOptionsDialog::samplesFinished);
        EXPECT_TRUE(spy.wait(10000));
    }
    // The preview lays the arrived sample out on the next pass of the event loop.
    QCoreApplication::processEvents();
}

// Builds the list that a text is expected to become, so that a test can compare a sample's content
// through isEqual instead of through a picture. The width is the one the text is laid out in, such
// as the document's column width for a question.
MMathList typed(const char* text, int width)
{
    MMathList list;
    list.setText(CString(text), width, nullptr);
    return list;
}

// Replaces what an edit holds by typing, as a teacher does.
void retype(QPlainTextEdit* edit, const QString& text)
{
    // The keys go through the widget's own event handling, so the editor reacts as it does to a
    // user. Delete takes away the selected text first; with an empty new text no further key is
    // sent, which is how the tests leave an edit empty.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Sets up what the editor's tests share across the process: the random seed, the colour scheme,
// the help address and the way regenerations run. A test makes its own set, usually opens the
// editor through showEditor, changes the controls and then compares the editor's fields, its
// sample or the set. The regeneration seam is replaced for as long as the fixture lives.
class CustomQuestionEditor : public testing::Test
{
protected:
    void SetUp() override
    {
        // Seeding before each test keeps its random draws from depending on which tests ran
        // earlier.
        zvSrand(11);
        ZQt::setColorScheme(ZQt::ColorScheme::Light);
        // Help pages are opened only on the https site the settings name.
        theGlobalObject.productInfo.helpSiteAddress = QStringLiteral("https://help.test.example/");
    }
    void TearDown() override
    {
        // The pool is emptied first and the events are delivered after that, since work that is
        // just ending may still post some to this thread. In the other order they would be left
        // for the next test. The sets and editors local to the test are already destroyed at this
        // point.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        ZQt::setColorScheme(ZQt::ColorScheme::Light);
    }

    // The set's editor on screen, its controls loaded from the set and its sample made.
    MCustomQuestionOptions* showEditor(MCustomQuestionGenerator& set)
    {
        // The set hands out its dialog through a base type; if it is not this editor, the null
        // result makes the caller's ASSERT_TRUE end the test. The tests use the pointer while the
        // set lives and do not delete it.
        auto* editor = dynamic_cast<MCustomQuestionOptions*>(set.optionsDialog());
        if (!editor)
            return nullptr;
        // The controls are loaded before the window is shown, so the sample waited for below is
        // made from the set's content and not from an empty editor.
        set.optionsToDialog();
        editor->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(editor));
        waitForSamples(editor);
        return editor;
    }

    // Regenerations run on the spot, without the progress dialog.
    ScopedSeam<std::function<void(MRegenerateThreadController&)>> m_regenerate { MGenerator::regenerateWithProgress,
        [](MRegenerateThreadController& controller) {
            // startSync does the work in this thread, and finishSets then completes the sets, so
            // the caller finds them regenerated when the seam returns.
            controller.startSync();
            controller.finishSets();
        } };
};

TEST_F(CustomQuestionEditor, AFreshEditorShowsItsDefaultsAndOneSample)
{
    MCustomQuestionGenerator set;
    set.fields.questionText = "How many sides has a square?";
    set.fields.answerText = "4";
    MCustomQuestionOptions* editor = showEditor(set);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(child<QRadioButton>(editor, "freeResponse")->isChecked());
    EXPECT_EQ(child<QComboBox>(editor, "wrapping")->currentText(), QStringLiteral("Wrap to half-page"));
    // With its has-graph button off, a configure button must be disabled, since there is no graph
    // to set up. The six pairs are the question's, the answer's and those of the four choices.
    for (int i = 0; i < 6; ++i) {
        auto* has = child<QToolButton>(editor, kHasGraph[i]);
        EXPECT_TRUE(has->isCheckable() && !has->isChecked()) << kHasGraph[i];
        EXPECT_FALSE(child<QToolButton>(editor, kConfig[i])->isEnabled()) << kConfig[i];
    }
    EXPECT_EQ(editor->textEdit(0)->toPlainText(), QStringLiteral("How many sides has a square?"));
    EXPECT_EQ(editor->textEdit(0)->minimumLines(), 5);
    EXPECT_EQ(editor->textEdit(0)->maximumLines(), 8);
    EXPECT_EQ(editor->textEdit(2)->placeholderText(), QStringLiteral("Choices"));
    // Each answer and choice edit fills the width its group leaves beside its graph buttons.
    for (int i = 1; i < MCustomQuestionOptions::kTextEdits; ++i) {
        QWidget* group = editor->textEdit(i)->parentWidget();
        EXPECT_GT(editor->textEdit(i)->width(), group->width() * 3 / 4) << i;
        EXPECT_EQ(editor->textEdit(i)->height(), editor->textEdit(i)->sizeHint().height()) << i;
        EXPECT_LT(editor->textEdit(i)->height(), editor->textEdit(0)->height() / 2) << "one line, the question five";
    }
    EXPECT_EQ(editor->quantity, 1) << "the editor always asks for one question";
    EXPECT_EQ(editor->sampleCount(), 1);
    ASSERT_TRUE(editor->sample(0));
    EXPECT_FALSE(editor->sample(1));
    // A new set wraps to half the page, so the expected list is laid out in the width of a column.
    EXPECT_TRUE(editor->sample(0)->getQuestion().isEqual(
        typed("How many sides has a square?", theGlobalObject.document().columnDrawingWidth())));
    EXPECT_TRUE(editor->isEditorShown());

    // Tab visits the texts in reading order, each after the controls above it.
    const QStringList wanted { "example", "configGraph", "questionText", "answerText", "answerConfigGraph",
        "choiceAText", "choiceBText", "choiceCText", "choiceDText" };
    QStringList visited;
    QWidget* w = editor;
    // The focus chain is a ring through the widgets of the window, including the inner parts of
    // compound ones. Names that are not wanted are passed over and a repeated one is taken once.
    // The limit of 200 steps ends the walk if a wanted name never turns up, and the comparison
    // then shows which one is missing.
    for (int steps = 0; steps < 200 && visited.size() < wanted.size(); ++steps) {
        w = w->nextInFocusChain();
        if (wanted.contains(w->objectName()) && !visited.contains(w->objectName()))
            visited << w->objectName();
    }
    EXPECT_EQ(visited, wanted);

    QList<QUrl> opened;
    // Takes the place of the desktop's browser until the end of the test: it records the address
    // and reports success, so the click on Help opens nothing outside the program.
    ScopedSeam browser(DesktopSeams::openUrl, std::function<bool(const QUrl&)>([&](const QUrl& url) {
        opened << url;
        return true;
    }));
    child<QPushButton>(editor, "help")->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].toString().endsWith(QLatin1String("custom-question"))) << opened[0].toString().toStdString();
    editor->reject();
    EXPECT_FALSE(editor->isEditorShown());
}

// Typed math is shown in bold, and the sample follows each change of the text.
TEST_F(CustomQuestionEditor, TypingHighlightsTheMathAndTheSampleFollows)
{
    MCustomQuestionGenerator set;
    MCustomQuestionOptions* editor = showEditor(set);
    ASSERT_TRUE(editor);
    MResizingPlainTextEdit* question = editor->textEdit(0);
    // The keys go to the edit without its being cleared first, since the set, and with it the
    // editor, starts without a question.
    QTest::keyClicks(question, QStringLiteral("Is [2+3] five?"));
    waitForSamples(editor);
    EXPECT_EQ(set.fields.questionText, CString()) << "the set keeps its text until the editor is accepted";
    EXPECT_EQ(editor->fields.questionText, CString("Is [2+3] five?"));
    ASSERT_TRUE(editor->sample(0));
    EXPECT_TRUE(editor->sample(0)->getQuestion().isEqual(
        typed("Is [2+3] five?", theGlobalObject.document().columnDrawingWidth())));

    // The highlighting is read from the format ranges of the first block's layout. In "Is [2+3]
    // five?" the opening bracket is at index 3 and the math is five characters long with both
    // brackets, so one bold range { 3, 5 } is expected.
    QList<std::pair<int, int>> bold;
    for (const QTextLayout::FormatRange& range : question->document()->firstBlock().layout()->formats()) {
        if (range.format.fontWeight() == QFont::Bold)
            bold.append({ range.start, range.length });
    }
    EXPECT_EQ(bold, (QList<std::pair<int, int>> { { 3, 5 } }));

    // The answer's text reaches the sample too.
    QTest::keyClicks(editor->textEdit(1), QStringLiteral("Yes"));
    // The new text starts another sample, so the one read below is fetched again after the wait
    // and not kept from before.
    waitForSamples(editor);
    ASSERT_TRUE(editor->sample(0));
    // A free response sample also holds its answer as a choice, found through answerIndex().
    EXPECT_TRUE(editor->sample(0)->choice(editor->sample(0)->answerIndex()).isEqual(typed("Yes", 8640)));
    editor->reject();
}

// A mixed number typed in the editor is one number on the sample, as typed and valued as such;
// the fraction beside it stays a fraction.
TEST_F(CustomQuestionEditor, AMixedNumberIsTypedAsTheTeacherWritesIt)
{
    MCustomQuestionGenerator set;
    MCustomQuestionOptions* editor = showEditor(set);
    ASSERT_TRUE(editor);
    retype(editor->textEdit(0), QStringLiteral("Maria ate [3/4] of a pizza and Sam ate [2 1/2] pizzas, or [-2 1/2] less."));
    retype(editor->textEdit(1), QStringLiteral("[3 1/4] pizzas"));
    waitForSamples(editor);
    ASSERT_TRUE(editor->sample(0));
    std::vector<std::pair<int, double>> numbers; // kind and value of each number on the sample
    // Goes down into the lines of vertical lists, because math inside a laid-out text may stand in
    // a line and not at the top level. Items without an expression, such as plain words, and those
    // that give no value are skipped. It is a std::function because it calls itself.
    const std::function<void(const MMathList&)> collect = [&](const MMathList& list) {
        for (int i = 0; i < list.count(); ++i) {
            if (const MVerticalList* lines = list.itemAt(i)->verticalList()) {
                for (int line = 0; line < lines->lineCount(); ++line)
                    collect(*lines->lineAt(line));
            }
            const MExpression* e = list.itemAt(i)->expression();
            double value = 0;
            if (!e || !e->evaluate(value, 0, 0))
                continue;
            // A leaf is recorded with the kind of its number, and a larger expression with -1. So
            // "2 1/2" must be one leaf of kind Mixed and value 2.5; read as 2 times 1/2 it would
            // give -1 and 1. "3/4" is expected as -1 and 0.75.
            numbers.push_back({ e->kind == MExpression::Leaf ? e->term.coefficient().kind : -1, value });
        }
    };
    // The question is collected before the answer, which gives the order of the expected numbers:
    // three from the question, then 3.25 from the answer.
    collect(editor->sample(0)->getQuestion());
    collect(editor->sample(0)->choice(editor->sample(0)->answerIndex()));
    const std::vector<std::pair<int, double>> expected { { -1, 0.75 }, { int(MNumber::Mixed), 2.5 },
        { int(MNumber::Mixed), -2.5 }, { int(MNumber::Mixed), 3.25 } };
    EXPECT_EQ(numbers, expected);
    EXPECT_TRUE(editor->markUnreadTexts());
    EXPECT_TRUE(zvtest::saveSheet(editor->grab().toImage(), QStringLiteral("custom-question-mixed-number.png")));
    editor->reject();
}

// Typed into the editor, a negative fraction or term in brackets keeps them on the sample.
TEST_F(CustomQuestionEditor, BracketsTypedRoundANegativeFractionOrTermStay)
{
    MCustomQuestionGenerator set;
    MCustomQuestionOptions* editor = showEditor(set);
    ASSERT_TRUE(editor);
    retype(editor->textEdit(0), QStringLiteral("Find [5 + (-1/2)] and [3 + (-2x)]."));
    retype(editor->textEdit(1), QStringLiteral("[4 1/2]"));
    waitForSamples(editor);
    ASSERT_TRUE(editor->sample(0));
    MMathList question = editor->sample(0)->getQuestion();
    // Blanks are removed before the comparison, which also joins "and" to its neighbours. The
    // drawn minus is U+2212, and a fraction's bar is no character, so "-1/2" reads as the minus
    // followed by "12". The parentheses round it are what the test is about.
    EXPECT_TRUE(drawnText(question).remove(QLatin1Char(' ')).contains(QStringLiteral("5+(\u221212)and3+(\u22122x)")))
        << drawnText(question).toStdString();
    editor->reject();
}

// Where a text fails: every case agrees with the parser on whether the text holds unread math,
// and only a text past the length limit gives no list.
TEST_F(CustomQuestionEditor, TheUnreadPartOfATextIsFound)
{
    struct Case
    {
        QString text;
        qsizetype start;
        qsizetype length;
    };
    const QString accented(2001, QChar(0xE9)); // two bytes each: the 2001st passes 4000
    // A start counts from 0 at the opening bracket, and -1 with length 0 means nothing unread.
    // Only the first bad part is reported, as the fourth row shows. An unclosed bracket runs to
    // the end: 23 characters less the 9 before it are 14. In the nested row the inner bracket does
    // not end the math, so all 8 characters from 7 on are marked.
    const Case cases[] = {
        { QStringLiteral("No math here"), -1, 0 },
        { QStringLiteral("What is [2+3]?"), -1, 0 },
        { QStringLiteral("What is [)(]?"), 8, 4 },
        { QStringLiteral("Good [1+1], bad [)(] and [)(]"), 16, 4 },
        { QStringLiteral("Unclosed [)( to the end"), 9, 14 },
        { QStringLiteral("A literal \\[)( is text"), -1, 0 },
        { QStringLiteral("Nested [[1]+)(]"), 7, 8 },
        { QString(4000, QLatin1Char('a')), -1, 0 },
        { QString(4001, QLatin1Char('a')), 4000, 1 },
        { accented, 2000, 1 },
    };
    for (const Case& c : cases) {
        const CustomQuestionText::UnreadSpan span = CustomQuestionText::findUnread(c.text);
        EXPECT_EQ(span.start, c.start) << c.text.left(40).toStdString();
        EXPECT_EQ(span.length, c.length) << c.text.left(40).toStdString();
        MMathList list;
        const bool tooLong = CustomQuestionText::isTooLong(c.text);
        // Bad math does not make parseTyped fail: it still gives a list, in which holdsUnreadMath
        // finds the trouble. A text past the limit gives no list to look at, so the two ways of
        // judging are compared only for shorter ones.
        EXPECT_EQ(CustomQuestionText::parseTyped(list, CString(c.text), 8640), !tooLong) << c.text.left(40).toStdString();
        if (!tooLong)
            EXPECT_EQ(span.isEmpty(), !CustomQuestionText::holdsUnreadMath(list)) << c.text.left(40).toStdString();
    }
}

// OK on a text that cannot be read says what is wrong and where, and keeps the editor open with
// everything as typed; the set keeps its own text until a readable one is accepted.
TEST_F(CustomQuestionEditor, TextThatCannotBeReadIsRefusedWithItsCause)
{
    MCustomQuestionGenerator set;
    set.fields.questionText = "Old question";
    QStringList messages;
    ScopedSeam<std::function<void(QWidget*, int, const QString&, const QString&)>> said(DialogSeams::message,
        [&messages](QWidget*, int, const QString&, const QString& text) { messages.append(text); });
    // A row with an answer tests the answer's text, the others the question's. The messages count
    // characters from 1 while the spans count from 0: the bracket after "Simplify " has index 9
    // and is reported as character 10. For the text that is too long, the message names character
    // 4001 and quotes 40 characters.
    const struct
    {
        QString question;
        QString answer;
        QString message;
    } refused[] = {
        { QStringLiteral("Simplify [(2 + 3 * 4]."), QString(),
            QStringLiteral("The question can not be read from character 10 on (\"[(2 + 3 * 4]\"): a \"(\" is not "
                           "closed by a \")\".") },
        { QStringLiteral("What is [2//3]?"), QString(),
            QStringLiteral("The question can not be read from character 9 on (\"[2//3]\"): a number or letter is "
                           "left out after the \"/\".") },
        { QStringLiteral("[4**/2] and [3+/5]"), QString(),
            QStringLiteral("The question can not be read from character 1 on (\"[4**/2]\"): a number or letter is "
                           "left out after the \"*\".") },
        { QStringLiteral("Fine [1+1]"), QStringLiteral("[3+/5]"),
            QStringLiteral("The answer can not be read from character 1 on (\"[3+/5]\"): a number or letter is left "
                           "out after the \"+\".") },
        { QStringLiteral("Add [2 ++ 3]."), QString(),
            QStringLiteral("The question can not be read from character 5 on (\"[2 ++ 3]\"): two signs stand side by "
                           "side in \"++\": type one of them, or put a negative number in brackets, as in 5 + (-3).") },
        { QStringLiteral("Fine [1+1]"), QStringLiteral("[1,000]"),
            QStringLiteral("The answer can not be read from character 1 on (\"[1,000]\"): a comma stands inside the "
                           "number \"1,000\": a thousand is typed 1000, and the comma of a point is followed by a "
                           "blank, as in (1, 5).") },
        { QStringLiteral("Sam ate [3 1/4 pizzas]."), QString(),
            QStringLiteral("The question can not be read from character 9 on (\"[3 1/4 pizzas]\"): the word "
                           "\"pizzas\" would print as letters multiplied together: words go outside the brackets, "
                           "as in [5] pizzas.") },
        { QString(5000, QLatin1Char('a')), QString(),
            QStringLiteral("The question can not be read from character 4001 on (\"%1\"): the text is too long: it "
                           "may hold at most 4000 characters (an accented letter counts as two), and it holds 5000.")
                .arg(QString(40, QLatin1Char('a'))) },
    };
    int accepted = -1;
    // Runs where the dialog would run modally, so it has to show the editor itself and return the
    // dialog's result. The refused texts are tried one after another in the same open editor, and
    // a readable question and answer then close it.
    const std::function<int(QDialog*)> teacher = [&](QDialog* d) {
        d->show();
        auto* editor = static_cast<MCustomQuestionOptions*>(d);
        waitForSamples(editor);
        for (const auto& c : refused) {
            if (c.question.size() > 100)
                editor->textEdit(0)->setPlainText(c.question); // typing it key by key only costs time
            else
                retype(editor->textEdit(0), c.question);
            // A row without an answer of its own gets a readable one, since OK on an empty answer
            // would ask about that instead.
            retype(editor->textEdit(1), c.answer.isEmpty() ? QStringLiteral("x") : c.answer);
            // Cleared before each press of OK, so the comparison below also proves that one
            // refusal gives exactly one message.
            messages.clear();
            QTest::mouseClick(child<QPushButton>(d, "ok"), Qt::LeftButton);
            EXPECT_TRUE(d->isVisible()) << c.question.left(40).toStdString();
            EXPECT_EQ(messages, QStringList { c.message });
            EXPECT_EQ(editor->textEdit(0)->toPlainText(), c.question) << "nothing typed is lost";
            const int field = c.answer.isEmpty() ? 0 : 1;
            EXPECT_EQ(editor->focusWidget(), editor->textEdit(field)) << "the text that can not be read takes the focus";
            EXPECT_FALSE(editor->textEdit(field)->toolTip().isEmpty());
            // The loop variable refers to the array's own elements, so comparing addresses picks
            // out the first row, and one picture is saved.
            if (&c == &refused[0])
                EXPECT_TRUE(zvtest::saveSheet(editor->grab().toImage(), QStringLiteral("custom-question-refused.png")));
        }
        retype(editor->textEdit(0), QStringLiteral("Sam ate [2 1/2] pizzas"));
        retype(editor->textEdit(1), QStringLiteral("[2 1/2]"));
        messages.clear();
        QTest::mouseClick(child<QPushButton>(d, "ok"), Qt::LeftButton);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
        accepted = d->result();
        return d->result();
    };
    ScopedSeam seam(DialogSeams::exec, teacher);
    // The seam calls the function above from inside editOptions, which returns 1 for an accepted
    // editor. Only then does "Old question" give way to the text typed last.
    EXPECT_EQ(set.editOptions(0, 1, 0, CString("Add && Continue")), 1);
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(set.fields.questionText, CString("Sam ate [2 1/2] pizzas"));
}

// Nothing typed is lost without a word: an empty question is refused, an empty answer is
// kept only when the teacher says so, and an answer typed beside the answer drawn on the graph
// shows on the page with its answer.
TEST_F(CustomQuestionEditor, AnEmptyQuestionOrAnswerIsNeverTakenWithoutAWord)
{
    QStringList messages;
    ScopedSeam<std::function<void(QWidget*, int, const QString&, const QString&)>> said(DialogSeams::message,
        [&messages](QWidget*, int, const QString&, const QString& text) { messages.append(text); });
    QStringList asked;
    // The reply to the yes or no box. The seam captures it by reference, so changing it between
    // two presses of OK turns the same empty answer from refused to kept.
    bool keep = false;
    ScopedSeam<std::function<bool(QWidget*, const QString&, const QString&)>> ask(DialogSeams::askYesNo,
        [&](QWidget*, const QString&, const QString& text) {
            asked.append(text);
            return keep;
        });
    MCustomQuestionGenerator set;
    set.fields.questionText = "Old question";
    set.fields.answerText = "4";
    const std::function<int(QDialog*)> teacher = [&](QDialog* d) {
        d->show();
        auto* editor = static_cast<MCustomQuestionOptions*>(d);
        waitForSamples(editor);
        // Two blanks and no letter: a question made of blanks counts as empty.
        retype(editor->textEdit(0), QStringLiteral("  "));
        QTest::mouseClick(child<QPushButton>(d, "ok"), Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(messages, QStringList { QStringLiteral("The question is empty: type the question, or add a "
                                                         "graph to it, before it goes on the sheet.") });
        EXPECT_EQ(editor->focusWidget(), editor->textEdit(0));
        EXPECT_TRUE(asked.isEmpty());

        messages.clear();
        retype(editor->textEdit(0), QStringLiteral("Name a prime number."));
        retype(editor->textEdit(1), QString());
        // The focus is put on the question on purpose: when the answer has it after No, the editor
        // must have moved it there.
        editor->textEdit(0)->setFocus();
        QTest::mouseClick(child<QPushButton>(d, "ok"), Qt::LeftButton);
        EXPECT_TRUE(d->isVisible()) << "No keeps the editor open";
        EXPECT_EQ(asked.size(), 1);
        EXPECT_EQ(editor->focusWidget(), editor->textEdit(1));
        EXPECT_TRUE(messages.isEmpty());
        keep = true;
        // Nothing has changed in the editor since the last press; only the reply is now Yes. The
        // second entry in asked shows that the earlier No was not remembered.
        QTest::mouseClick(child<QPushButton>(d, "ok"), Qt::LeftButton);
        EXPECT_EQ(asked.size(), 2);
        return d->result();
    };
    {
        ScopedSeam seam(DialogSeams::exec, teacher);
        EXPECT_EQ(set.editOptions(0, 1, 0, CString("Add && Continue")), 1);
    }
    EXPECT_EQ(set.fields.questionText, CString("Name a prime number."));
    EXPECT_TRUE(set.fields.answerText.IsEmpty());

    // The answer drawn on the graph needs no words; typed beside it, it is on the answer page.
    set.fields.questionText = "Plot the point [(2, 1)].";
    set.fields.answerText = "[(2, 1)]";
    set.fields.questionHasGraph = 1;
    // The reset comes before the settings made on the graph, so that they stand: the graph is no
    // part of the question and its first answer element draws the point.
    set.fields.questionGraph.reset();
    set.fields.questionGraph.partOfQuestion = 0;
    set.fields.questionGraph.answerElements.at(0)->command = "(2, 1)";
    asked.clear();
    messages.clear();
    const std::function<int(QDialog*)> accepts = [&](QDialog* d) {
        d->show();
        auto* editor = static_cast<MCustomQuestionOptions*>(d);
        waitForSamples(editor);
        QTest::mouseClick(child<QPushButton>(d, "ok"), Qt::LeftButton);
        return d->result();
    };
    ScopedSeam seam(DialogSeams::exec, accepts);
    EXPECT_EQ(set.editOptions(0, 1, 0, CString("Add && Continue")), 1);
    // Makes a question from the set's fields, numbers it, reveals its answer and draws it on a
    // sheet. It gives a null picture when no question is made. The question is held by a
    // unique_ptr, because makeQuestion hands it over to the caller.
    const auto answerPage = [&set] {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        EXPECT_TRUE(q);
        if (!q)
            return QImage();
        q->setNumber(1);
        q->setAnswersRevealed(1);
        MQuestionPrintable printable(*q);
        return zvtest::drawOnSheet(printable, printable.measure(), 120, 1.0);
    };
    const QImage typedAnswer = answerPage();
    EXPECT_TRUE(zvtest::saveSheet(typedAnswer, QStringLiteral("custom-question-answer-on-graph.png")));
    set.fields.answerText = "";
    // The typed answer is gone and only the graph's element is left. The editor must accept that
    // at the first press, with neither a message nor the box about an empty answer.
    EXPECT_EQ(set.editOptions(0, 1, 0, CString("Add && Continue")), 1);
    EXPECT_TRUE(asked.isEmpty() && messages.isEmpty()) << "the answer on the graph is an answer";
    EXPECT_NE(typedAnswer, answerPage()) << "the typed answer shows beside the one on the graph";
}

// Whatever is typed, the editor marks exactly the texts the set cannot parse or would print as
// other mathematics than typed, and a huge paste
// is marked from the length limit on without holding the editor up.
TEST_F(CustomQuestionEditor, AnyTypedTextIsMarkedAsTheSetWouldParseIt)
{
    MCustomQuestionGenerator set;
    MCustomQuestionOptions* editor = showEditor(set);
    ASSERT_TRUE(editor);
    // Built from what the parser reacts to: brackets, signs, digits, the letters of "sqrt", a
    // blank and the backslash that makes a bracket literal. The accented letter adds a character
    // of more than one byte.
    const QString alphabet = QStringLiteral("[]\\()+-*/^=<>,.x2 9sqrt|{}é");
    int unreadSeen = 0;
    for (int draw = 0; draw < zvtest::sampleRuns(60, 2000); ++draw) {
        QString text;
        const int length = randomInt(0, 24, false);
        for (int i = 0; i < length; ++i)
            text += alphabet.at(randomInt(0, int(alphabet.size()) - 1, false));
        // The remainder takes the question, the answer and the choices by turns, so the marks are
        // tried in each kind of edit.
        MResizingPlainTextEdit* edit = editor->textEdit(draw % MCustomQuestionOptions::kTextEdits);
        edit->setPlainText(text);
        const bool allRead = editor->markUnreadTexts();
        MMathList list;
        EXPECT_TRUE(CustomQuestionText::parseTyped(list, CString(text), 8640)) << text.toStdString();
        // These texts have at most 24 characters, so length is no cause for a mark. What remains
        // is math that cannot be parsed and math that would print as something else, and the
        // editor has to mark a text for either.
        const bool parses = !CustomQuestionText::holdsUnreadMath(list) && !CustomQuestionText::printsAsOther(text);
        EXPECT_EQ(edit->extraSelections().isEmpty(), parses) << text.toStdString();
        EXPECT_EQ(allRead, parses) << text.toStdString();
        unreadSeen += parses ? 0 : 1;
        // markUnreadTexts gives one result for the whole editor. It can be compared with this one
        // text only because the other edits are empty, so the edit is emptied before the next draw
        // takes another.
        edit->clear();
    }
    // If the draws gave nothing but readable texts, the comparisons above would pass without
    // trying a mark.
    EXPECT_GT(unreadSeen, 0) << "the sweep reaches text that does not parse";

    QElapsedTimer clock;
    clock.start();
    // Fifteen characters repeated 5000 times make 75000. The first bad math already stands at
    // index 10, yet the one mark expected runs from 4000 to the end: being too long comes before
    // what the math says.
    const QString pasted = QStringLiteral("[1+2] and [)(] ").repeated(5000);
    editor->textEdit(0)->setPlainText(pasted);
    waitForSamples(editor);
    EXPECT_FALSE(editor->markUnreadTexts());
    const QList<QTextEdit::ExtraSelection> marks = editor->textEdit(0)->extraSelections();
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(marks[0].cursor.selectionStart(), 4000);
    EXPECT_EQ(marks[0].cursor.selectionEnd(), pasted.size());
    EXPECT_FALSE(editor->sample(0)) << "no sample of a text too long";
    // Swallows the message of the refusal, which would otherwise open a box and hold the test up
    // at accept().
    ScopedSeam<std::function<void(QWidget*, int, const QString&, const QString&)>> quiet(
        DialogSeams::message, [](QWidget*, int, const QString&, const QString&) {});
    editor->accept();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_LT(clock.elapsed(), 20000);
    editor->reject();
}

// The set's content goes into the controls when the editor opens and comes back when it is
// accepted; cancelled, the set keeps its own and the editor gets it back.
TEST_F(CustomQuestionEditor, ContentIsExchangedWithTheSet)
{
    MCustomQuestionGenerator set;
    // A reference into the set, so the checks after editOptions see what the editor wrote back.
    MCustomQuestionFields& f = set.fields;
    f.multipleChoice = 1;
    f.pageWrap = 1;
    f.questionText = "Which is prime?";
    f.answerText = "[7]";
    f.choiceText = { "[4]", "[6]", "[8]", "" };
    f.choiceHasGraph[2] = 1;
    f.choiceGraph[2].below = 0;

    // The accepted round must come first, since the cancelled one opens on what it left. Both make
    // the same clicks: in the second round the click on answerHasGraph turns the graph off that
    // the first turned on, and Cancel has to bring it back.
    for (const char* button : { "ok", "cancel" }) {
        QStringList seen;
        const std::function<int(QDialog*)> teacher = [&](QDialog* d) {
            d->show();
            auto* editor = static_cast<MCustomQuestionOptions*>(d);
            waitForSamples(editor);
            // What the editor shows is gathered before anything is changed: the question type, the
            // index of the wrap, the six texts, then the has-graph buttons that are on and the
            // configure buttons that are enabled.
            seen << (child<QRadioButton>(d, "multipleChoice")->isChecked() ? "multiple choice" : "free response")
                 << QString::number(child<QComboBox>(d, "wrapping")->currentIndex());
            for (int i = 0; i < MCustomQuestionOptions::kTextEdits; ++i)
                seen << editor->textEdit(i)->toPlainText();
            for (int i = 0; i < 6; ++i) {
                if (child<QToolButton>(d, kHasGraph[i])->isChecked())
                    seen << kHasGraph[i];
                if (child<QToolButton>(d, kConfig[i])->isEnabled())
                    seen << kConfig[i];
            }
            QTest::mouseClick(child<QRadioButton>(d, "freeResponse"), Qt::LeftButton);
            child<QComboBox>(d, "wrapping")->setCurrentIndex(0);
            // The fourth wrong choice is empty in the first round, so the typed text becomes its
            // whole content.
            QTest::keyClicks(editor->textEdit(5), QStringLiteral("[9]"));
            child<QToolButton>(d, "choiceCHasGraph")->click();
            child<QToolButton>(d, "answerHasGraph")->click();
            QTest::mouseClick(child<QPushButton>(d, button), Qt::LeftButton);
            return d->result();
        };
        ScopedSeam seam(DialogSeams::exec, teacher);
        const bool ok = QLatin1String(button) == QLatin1String("ok");
        // 1 stands for an accepted editor and 0 for a cancelled one.
        EXPECT_EQ(set.editOptions(0, 0, -1, CString("Add && Continue")), ok ? 1 : 0);
        const QStringList shownFirst { "multiple choice", "1", "Which is prime?", "[7]", "[4]", "[6]", "[8]", "",
            "choiceCHasGraph", "choiceCConfigGraph" };
        if (ok) {
            EXPECT_EQ(seen, shownFirst);
            EXPECT_EQ(f.multipleChoice, 0);
            EXPECT_EQ(f.pageWrap, 0);
            EXPECT_EQ(f.choiceText[3], CString("[9]"));
            EXPECT_EQ(f.choiceHasGraph[2], 0);
            EXPECT_EQ(f.answerHasGraph, 1);
            EXPECT_EQ(f.choiceGraph[2].below, 0) << "unchecking keeps the graph";
        } else {
            // The second run opens on what the first accepted, and Cancel keeps it.
            EXPECT_EQ(seen, (QStringList { "free response", "0", "Which is prime?", "[7]", "[4]", "[6]", "[8]", "[9]",
                                "answerHasGraph", "answerConfigGraph" }));
            EXPECT_EQ(f.multipleChoice, 0);
            EXPECT_EQ(f.choiceText[3], CString("[9]"));
            EXPECT_EQ(f.answerHasGraph, 1);
            // The editor outlives Cancel, and its fields must be the set's again: the answer's
            // graph, turned off by the click in this round, is on.
            auto* editor = dynamic_cast<MCustomQuestionOptions*>(set.existingOptionsDialog());
            ASSERT_TRUE(editor);
            EXPECT_EQ(editor->fields.answerHasGraph, 1) << "the editor gets the set's content back";
            EXPECT_EQ(editor->fields.choiceText[3], CString("[9]"));
        }
    }
}

// A has-graph button enables its configure button and refreshes the sample; the configure
// buttons go through the graph dialogs' seams, and only an accepted dialog changes the graph.
TEST_F(CustomQuestionEditor, GraphButtonsAndTheGraphDialogSeams)
{
    MCustomQuestionGenerator set;
    set.fields.questionText = "Pick the graph.";
    set.fields.answerText = "A";
    set.fields.choiceText = { "B", "C", "D", "E" };
    MCustomQuestionOptions* editor = showEditor(set);
    ASSERT_TRUE(editor);
    auto* has = child<QToolButton>(editor, "choiceCHasGraph");
    auto* config = child<QToolButton>(editor, "choiceCConfigGraph");
    // Set up before the click, so that the signal of the sample started by it cannot be missed.
    QSignalSpy refreshed(editor, &MQueryOptionsDialog::samplesFinished);
    has->click();
    EXPECT_TRUE(config->isEnabled());
    EXPECT_EQ(editor->fields.choiceHasGraph[2], 1);
    EXPECT_TRUE(refreshed.wait(10000));

    // By default the buttons open the insert-graph dialogs; cancelled, they change nothing.
    QStringList opened;
    {
        ScopedSeam cancel(DialogSeams::exec, std::function<int(QDialog*)>([&](QDialog* d) {
            opened << QString::fromLatin1(d->metaObject()->className());
            return int(QDialog::Rejected);
        }));
        config->click();
        // addGraph turns the question's graph on, which enables configGraph; without it the next
        // click would fall on a disabled button. It opens no dialog itself, so three clicks give
        // two names in the list.
        child<QToolButton>(editor, "addGraph")->click();
        child<QToolButton>(editor, "configGraph")->click();
    }
    EXPECT_EQ(opened, QStringList({ "MAddGraphToChoiceDlg", "MAddGraphToQuestionDlg" }));
    EXPECT_EQ(editor->fields.choiceGraph[2].below, 1);

    struct Case
    {
        bool accepted;
        qint32 below;
    };
    // In both rounds the seam writes 0 to the graph it is given. After a refusal the editor must
    // still hold 1, so the change may reach its fields only when the seam returns true. The
    // refused round goes first, while the value is still 1.
    for (const Case c : { Case { false, 1 }, Case { true, 0 } }) {
        int runs = 0;
        ScopedSeam seam(MCustomQuestionOptions::editChoiceGraph,
            std::function<bool(QWidget*, MUserChoiceGraph&)>([&](QWidget* parent, MUserChoiceGraph& graph) {
                ++runs;
                EXPECT_EQ(parent, editor);
                graph.below = 0;
                return c.accepted;
            }));
        // A sample still pending from an earlier change would make samplesPending() true below
        // whatever this click did, so it is waited out first.
        waitForSamples(editor);
        refreshed.clear();
        config->click();
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(editor->fields.choiceGraph[2].below, c.below);
        EXPECT_EQ(editor->samplesPending(), c.accepted) << "only an accepted graph remakes the sample";
    }
    qint32 questionGraphParts = -1;
    // The question's graph has a seam of its own, with another graph type. The accepted change
    // must arrive in the editor's fields.
    ScopedSeam seam(MCustomQuestionOptions::editQuestionGraph,
        std::function<bool(QWidget*, MUserQuestionGraph&)>([&](QWidget*, MUserQuestionGraph& graph) {
            graph.partOfQuestion = 0;
            return true;
        }));
    child<QToolButton>(editor, "configGraph")->click();
    questionGraphParts = editor->fields.questionGraph.partOfQuestion;
    EXPECT_EQ(questionGraphParts, 0);

    // The form layer's notice of a node change does what the widgets' signals do.
    ZvWidget* choiceA = editor->optionsForm().node(QStringLiteral("choiceAHasGraph"));
    auto* choiceAButton = child<QToolButton>(editor, "choiceAHasGraph");
    {
        // With its signals blocked, the button becomes checked without the editor hearing of it,
        // so the configure button stays disabled. formWidgetChanged then reports the node and does
        // the rest.
        const QSignalBlocker quiet(choiceAButton);
        choiceAButton->setChecked(true);
    }
    EXPECT_FALSE(child<QToolButton>(editor, "choiceAConfigGraph")->isEnabled());
    editor->formWidgetChanged(choiceA, 0);
    EXPECT_TRUE(child<QToolButton>(editor, "choiceAConfigGraph")->isEnabled());

    // Unchecked, the configure button is disabled again and the graph is kept.
    waitForSamples(editor);
    has->click();
    EXPECT_FALSE(config->isEnabled());
    EXPECT_EQ(editor->fields.choiceHasGraph[2], 0);
    EXPECT_EQ(editor->fields.choiceGraph[2].below, 0);
    const int examplesBefore = MCustomQuestionOptions::lastExample;
    int asked = 0;
    // Counts the boxes and replies Yes, since the count is above 0 from the first one on.
    ScopedSeam<std::function<bool(QWidget*, const QString&, const QString&)>> replace(DialogSeams::askYesNo,
        [&asked](QWidget*, const QString&, const QString&) { return ++asked > 0; });
    // Reporting the example node with 1 has the effect of pressing the Example button: the box is
    // asked for and another example is drawn.
    editor->formWidgetChanged(editor->optionsForm().node(QStringLiteral("example")), 1);
    EXPECT_EQ(asked, 1) << "the typed question is replaced only when the teacher says so";
    EXPECT_NE(MCustomQuestionOptions::lastExample, examplesBefore);
    editor->reject();
}

// Each example differs from the two drawn before it; all but the last clear the graphs and
// the directions and leave the question type and the wrap alone.
TEST_F(CustomQuestionEditor, ExamplesNeverRepeatTheTwoBefore)
{
    MCustomQuestionGenerator set;
    set.fields.multipleChoice = 1;
    set.fields.pageWrap = 1;
    set.fields.answerHasGraph = 1;
    MCustomQuestionOptions* editor = showEditor(set);
    ASSERT_TRUE(editor);
    auto* example = child<QPushButton>(editor, "example");
    // The directions typed before each press are replaced once the teacher says so.
    ScopedSeam<std::function<bool(QWidget*, const QString&, const QString&)>> replace(
        DialogSeams::askYesNo, [](QWidget*, const QString&, const QString&) { return true; });
    // Begins with the two numbers kept in static members, which earlier editors in this process
    // may have set, so even the first press is compared with the draws before it.
    QList<int> drawn { MCustomQuestionOptions::previousExample, MCustomQuestionOptions::lastExample };
    for (int press = 0; press < 30; ++press) {
        // Without directions typed anew before each press, the check that they are empty
        // afterwards would prove nothing from the second press on.
        child<MDirectionsEdit>(editor, "directions")->setText(QStringLiteral("Typed directions"));
        example->click();
        const int n = MCustomQuestionOptions::lastExample;
        ASSERT_TRUE(n >= 1 && n <= 10);
        EXPECT_NE(n, drawn[drawn.size() - 1]);
        EXPECT_NE(n, drawn[drawn.size() - 2]);
        drawn.append(n);
        EXPECT_TRUE(child<QRadioButton>(editor, "multipleChoice")->isChecked());
        EXPECT_EQ(child<QComboBox>(editor, "wrapping")->currentIndex(), 1);
        EXPECT_TRUE(child<MDirectionsEdit>(editor, "directions")->text().isEmpty());
        // Index 0 is the question's own button: only example 10 comes with a graph, and on no
        // other text. The answer's graph, on when the editor opened, must be off after the first
        // press.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(child<QToolButton>(editor, kHasGraph[i])->isChecked(), n == 10 && i == 0) << n << kHasGraph[i];
        if (n == 8) {
            EXPECT_EQ(editor->textEdit(0)->toPlainText(), QStringLiteral("[4] is between [-sqrt(9)] and [3^2]"));
            EXPECT_EQ(editor->textEdit(2)->toPlainText(), QStringLiteral("False"));
            EXPECT_TRUE(editor->textEdit(3)->toPlainText().isEmpty());
        }
        EXPECT_TRUE(editor->markUnreadTexts()) << "example " << n << " parses";
    }
    // The thirty presses above need not have drawn example 10, and the last one rarely ends on it.
    // So up to 200 more are made until it is the one shown, and the assertion ends the test if it
    // never comes.
    for (int press = 0; press < 200 && MCustomQuestionOptions::lastExample != 10; ++press)
        example->click();
    ASSERT_EQ(MCustomQuestionOptions::lastExample, 10);
    const MUserQuestionGraph& g = editor->fields.questionGraph;
    EXPECT_EQ(editor->fields.questionHasGraph, 1);
    EXPECT_EQ(g.partOfQuestion, 0);
    EXPECT_EQ(g.always, 1);
    EXPECT_EQ(g.settings.labelAxes, 0);
    EXPECT_EQ(g.questionElements.at(0)->command, CString("circle(-1, 4, 3)"));
    EXPECT_EQ(g.questionElements.at(1)->command, CString("x/4"));
    EXPECT_EQ(g.answerElements.at(0)->command, CString("circle(1, -4, 3)"));
    EXPECT_TRUE(child<QToolButton>(editor, "configGraph")->isEnabled());
    waitForSamples(editor);
    EXPECT_TRUE(editor->sample(0)) << "the graph example makes a sample";
    editor->reject();
}

// Locked, the editor stands for a topic's question: laid out across the page, no graphs, no
// directions, no examples; the title says the question was changed.
TEST_F(CustomQuestionEditor, LockedModeHidesWhatATopicQuestionCannotHave)
{
    MCustomQuestionGenerator set;
    set.fields.questionText = "What is [3 + 4]?";
    set.fields.answerText = "[7]";
    set.fields.lastModified = QDateTime::currentDateTime();
    // The lock is set before showEditor asks for the editor, so that it is already locked when its
    // controls are loaded and shown.
    set.lockEditor();
    MCustomQuestionOptions* editor = showEditor(set);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->windowTitle(), theGlobalObject.productInfo.translatedFullName + QStringLiteral(" (Modified)"));
    auto* wrapping = child<QComboBox>(editor, "wrapping");
    EXPECT_EQ(wrapping->currentText(), QStringLiteral("Wrap to whole page"));
    // The set was made with the default wrap to half the page; the lock overrides it in the
    // editor's fields as well as in the hidden control.
    EXPECT_EQ(editor->fields.pageWrap, 1);
    EXPECT_TRUE(wrapping->isHidden());
    QStringList hidden;
    // A hidden control puts its own name in the list and a visible one the word "shown", so a
    // failed comparison tells which of the two it was. isHidden() asks for the widget's own state,
    // independent of its parents.
    for (const char* name : { "example", "directions" })
        hidden << (editor->findChild<QWidget*>(QLatin1String(name))->isHidden() ? name : "shown");
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(child<QToolButton>(editor, kHasGraph[i])->isHidden()) << kHasGraph[i];
        EXPECT_TRUE(child<QToolButton>(editor, kConfig[i])->isHidden()) << kConfig[i];
    }
    EXPECT_EQ(hidden, QStringList({ "example", "directions" }));
    for (const char* name : { "help", "ok", "cancel", "freeResponse", "insertSymbol", "insertMath" })
        EXPECT_FALSE(editor->findChild<QWidget*>(QLatin1String(name))->isHidden()) << name;
    editor->reject();
}

TEST_F(CustomQuestionEditor, LargeToolbarIconsAreShownSmaller)
{
    // The preference is shared by the whole process, so it is put back at the end. A new editor is
    // built in each round after the preference is set: 0 must give icons of 16 pixels a side and 1
    // icons of 24.
    const int saved = theGlobalObject.preferences.LargeToolbarIcons.load();
    for (const auto& [large, side] : { std::pair { 0, 16 }, std::pair { 1, 24 } }) {
        theGlobalObject.preferences.LargeToolbarIcons = large;
        MCustomQuestionOptions editor;
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(child<QToolButton>(&editor, kHasGraph[i])->iconSize(), QSize(side, side)) << large;
            EXPECT_EQ(child<QToolButton>(&editor, kConfig[i])->iconSize(), QSize(side, side)) << large;
        }
        EXPECT_FALSE(child<QToolButton>(&editor, "addGraph")->icon().isNull());
    }
    theGlobalObject.preferences.LargeToolbarIcons = saved;
}

// The palette inserts into the text control that last lost the focus.
TEST_F(CustomQuestionEditor, TheLastTextControlLeftIsRemembered)
{
    MCustomQuestionOptions editor;
    EXPECT_EQ(editor.lastTextControl(), nullptr);
    // Sends the focus event straight to the widget, so the editor need not be shown or have the
    // active window for the test to work.
    const auto leave = [](QWidget* widget) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(widget, &out);
    };
    leave(editor.textEdit(1));
    EXPECT_EQ(editor.lastTextControl(), editor.textEdit(1));
    leave(child<QComboBox>(&editor, "wrapping"));
    EXPECT_EQ(editor.lastTextControl(), editor.textEdit(1)) << "other controls are no text controls";
    // The directions edit is a widget of another class than the question's texts, but it counts as
    // a text control too.
    leave(child<MDirectionsEdit>(&editor, "directions"));
    EXPECT_EQ(editor.lastTextControl(), child<MDirectionsEdit>(&editor, "directions"));
}

// An open editor's graph icons follow a change of the colour scheme.
TEST_F(CustomQuestionEditor, GraphIconsFollowTheColourScheme)
{
    MCustomQuestionOptions editor;
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    // Averages the gray of the icon's pixels, from 0 for black to 255 for white, over those more
    // than half opaque, so the transparent ground and faint edges do not count. An icon with
    // nothing drawn gives -1, which the check on the light value catches.
    const auto inkGray = [&editor] {
        const QImage icon = child<QToolButton>(&editor, "addGraph")->icon().pixmap(16, 16).toImage();
        long sum = 0;
        long inked = 0;
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                const QRgb pixel = icon.pixel(x, y);
                if (qAlpha(pixel) > 128) {
                    sum += qGray(pixel);
                    ++inked;
                }
            }
        }
        return inked > 0 ? sum / inked : -1;
    };
    const long light = inkGray();
    ZQt::setColorScheme(ZQt::ColorScheme::Dark);
    // Gives the open editor a chance to handle the change of scheme before its icon is read again.
    QCoreApplication::processEvents();
    const long dark = inkGray();
    EXPECT_GE(light, 0);
    EXPECT_GT(dark, light + 100) << "light lines on the dark scheme";
}

// Pictures of the editor in both schemes, beside the test program.
TEST_F(CustomQuestionEditor, PicturesInTheLightAndTheDarkScheme)
{
    QList<QRgb> backgrounds;
    for (const auto& [scheme, name] : { std::pair { ZQt::ColorScheme::Light, "custom-question-editor-light.png" },
             std::pair { ZQt::ColorScheme::Dark, "custom-question-editor-dark.png" } }) {
        // The scheme is set before the editor is built. One round makes one picture, the light one
        // first, and the last check relies on that order.
        ZQt::setColorScheme(scheme);
        MCustomQuestionGenerator set;
        set.fields.multipleChoice = 1;
        set.fields.questionText = "[4] is between [-sqrt(9)] and [3^2]";
        set.fields.answerText = "True";
        set.fields.choiceText[0] = "False";
        set.fields.choiceHasGraph[1] = 1;
        MCustomQuestionOptions* editor = showEditor(set);
        ASSERT_TRUE(editor);
        EXPECT_TRUE(editor->sample(0)) << name;
        const QImage picture = editor->grab().toImage();
        EXPECT_TRUE(zvtest::saveSheet(picture, QLatin1String(name)));
        // A point two pixels from the left edge at half the height, where the window's own
        // background is expected and not a control. Its gray is compared between the two schemes.
        backgrounds.append(picture.pixel(2, picture.height() / 2));
        editor->reject();
    }
    EXPECT_GT(qGray(backgrounds[0]), qGray(backgrounds[1])) << "the dark editor is darker";
}


namespace {

// Answers the question boxes that open while it lives as a teacher does: reads each box's
// text and presses its button, the replies in turn (No once they run out).
class QuestionBoxes
{
public:
    // A message box runs an event loop of its own, and the line of the test that opened it does
    // not go on until it closes. The answer therefore has to come from a timer, which looks every
    // 10 ms. The timer is a member, so its connection ends with the object the lambda points to.
    explicit QuestionBoxes(QList<QMessageBox::StandardButton> replies = {}) : m_replies(std::move(replies))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Another modal widget, or a box not yet on screen, is left alone until a later tick.
            if (!box || !box->isVisible())
                return;
            // The text is taken before the click, which closes the box.
            asked << box->text();
            const QMessageBox::StandardButton reply = m_replies.isEmpty() ? QMessageBox::No : m_replies.takeFirst();
            QTest::mouseClick(box->button(reply), Qt::LeftButton);
        });
        m_timer.start();
    }

    QStringList asked;

private:
    QList<QMessageBox::StandardButton> m_replies;
    QTimer m_timer;
};

// Takes a copy of the question, the answer and the choices in the editor's order, so that a test
// can tell with one comparison whether a press changed any of them.
QStringList editTexts(MCustomQuestionOptions* editor)
{
    QStringList texts;
    for (int i = 0; i < MCustomQuestionOptions::kTextEdits; ++i)
        texts << editor->textEdit(i)->toPlainText();
    return texts;
}

} // namespace

// Example browses freely over what it put in itself, but what the teacher typed is replaced,
// or thrown away by Escape or the window's close button, only once the teacher says so.
TEST_F(CustomQuestionEditor, TypedWorkIsReplacedOrThrownAwayOnlyWhenTheTeacherSaysSo)
{
    MCustomQuestionGenerator set;
    MCustomQuestionOptions* editor = showEditor(set);
    ASSERT_TRUE(editor);
    auto* example = child<QPushButton>(editor, "example");
    {
        // Each step has its boxes in a block of its own. So one timer at a time does the
        // answering, and the list of texts holds just the boxes of that step.
        QuestionBoxes boxes;
        QTest::mouseClick(example, Qt::LeftButton);
        const QString first = editor->textEdit(0)->toPlainText();
        EXPECT_FALSE(first.isEmpty());
        QTest::mouseClick(example, Qt::LeftButton);
        EXPECT_NE(editor->textEdit(0)->toPlainText(), first);
        EXPECT_TRUE(boxes.asked.isEmpty()) << "an example left as it was put is nothing typed";
    }
    retype(editor->textEdit(0), QStringLiteral("How many sides has a hexagon?"));
    retype(editor->textEdit(1), QStringLiteral("6"));
    retype(editor->textEdit(2), QStringLiteral("5"));
    // Kept to compare with after each refusal. Within this test the name hides the function that
    // parses a text.
    const QStringList typed = editTexts(editor);
    const int shownExample = MCustomQuestionOptions::lastExample;
    {
        QuestionBoxes boxes({ QMessageBox::No });
        QTest::mouseClick(example, Qt::LeftButton);
        ASSERT_EQ(boxes.asked.size(), 1);
        EXPECT_TRUE(boxes.asked[0].startsWith(QStringLiteral("Replace what is typed with an example?")))
            << boxes.asked[0].toStdString();
        EXPECT_EQ(editTexts(editor), typed);
        // A refused replacement must not use up an example either, so the number drawn last is
        // unchanged.
        EXPECT_EQ(MCustomQuestionOptions::lastExample, shownExample);
    }
    {
        // One reply for Escape and one for the window's close button: both ways out must ask the
        // same question and, after No, leave the editor open with its texts.
        QuestionBoxes boxes({ QMessageBox::No, QMessageBox::No });
        QTest::keyClick(editor->textEdit(1), Qt::Key_Escape);
        EXPECT_TRUE(editor->isVisible());
        editor->close();
        EXPECT_TRUE(editor->isVisible());
        ASSERT_EQ(boxes.asked.size(), 2);
        EXPECT_EQ(boxes.asked[0],
            QStringLiteral("Close the editor and throw away what was typed in it since it opened?"));
        EXPECT_EQ(boxes.asked[1], boxes.asked[0]);
        EXPECT_EQ(editTexts(editor), typed);
    }
    {
        QuestionBoxes boxes({ QMessageBox::Yes });
        QTest::mouseClick(example, Qt::LeftButton);
        EXPECT_EQ(boxes.asked.size(), 1);
        EXPECT_NE(editTexts(editor), typed);
    }
    // The example just accepted counts as nothing typed, so a text has to be changed again before
    // Escape has a reason to ask.
    retype(editor->textEdit(1), QStringLiteral("Typed again"));
    {
        QuestionBoxes boxes({ QMessageBox::Yes });
        QTest::keyClick(editor->textEdit(1), Qt::Key_Escape);
        EXPECT_EQ(boxes.asked.size(), 1);
        EXPECT_FALSE(editor->isVisible());
    }
    EXPECT_TRUE(set.fields.questionText.IsEmpty()) << "thrown away, the set keeps its own";
    // Opened again and left untouched, Escape closes it at once.
    editor = showEditor(set);
    {
        QuestionBoxes boxes;
        QTest::keyClick(editor->textEdit(0), Qt::Key_Escape);
        EXPECT_TRUE(boxes.asked.isEmpty());
        EXPECT_FALSE(editor->isVisible());
    }
}

// A question shows as many choices as the preference says: the typed wrong choices that do
// not fit are named under the choices, and the sheet leaves out just those.
TEST_F(CustomQuestionEditor, WrongChoicesNoQuestionShowsAreNamedUnderTheChoices)
{
    // The number of choices is a preference of the whole process; the test runs through 4, 3 and 5
    // and puts the saved value back at its end.
    const int savedChoices = theGlobalObject.preferences.NumChoices.load();
    theGlobalObject.preferences.NumChoices = 4;
    MCustomQuestionGenerator set;
    set.fields.multipleChoice = 1;
    set.fields.questionText = "Which is prime?";
    set.fields.answerText = "7";
    set.fields.choiceText = { "4", "6", "8", "" };
    MCustomQuestionOptions* editor = showEditor(set);
    ASSERT_TRUE(editor);
    auto* note = child<QLabel>(editor, "choicesLeftOut");
    ASSERT_TRUE(note);
    // Three wrong choices and the answer make up the four that are shown, so nothing is left out
    // yet. The fourth wrong choice, typed next, is one too many.
    EXPECT_FALSE(note->isVisible());
    retype(editor->textEdit(5), QStringLiteral("9"));
    // The note follows the typing by itself but need not be there at once, so it is waited for, up
    // to three seconds.
    EXPECT_TRUE(QTest::qWaitFor([note] { return note->isVisible(); }, 3000));
    EXPECT_EQ(note->text(),
        QStringLiteral("A question shows 4 choices (Preferences, Multiple Choice, Number of Choices): the answer and 3 wrong "
                       "choices, so choice 4 is left out."));
    EXPECT_TRUE(zvtest::saveSheet(editor->grab().toImage(), QStringLiteral("custom-question-choice-left-out.png")));

    // The sheet leaves out the choice named, and only it.
    waitForSamples(editor);
    // Brings the editor's content into the set without closing the editor, since makeQuestion
    // works from the set.
    set.optionsFromDialog();
    // One question could have the right choices by chance, so twelve are made. The shown choices
    // are matched by their parsed content and sorted, because their order is not what is tested. A
    // choice that matched none of the five texts would leave the list short.
    for (int made = 0; made < 12; ++made) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        ASSERT_EQ(q->choicesShown(), 4);
        QStringList shown;
        for (int i = 0; i < q->choicesShown(); ++i) {
            MMathList choice;
            ASSERT_TRUE(q->getChoice(i, choice));
            for (const char* text : { "7", "4", "6", "8", "9" })
                if (choice.isEqual(typed(text, 1 << 20)))
                    shown << QLatin1String(text);
        }
        shown.sort();
        EXPECT_EQ(shown, QStringList({ "4", "6", "7", "8" }));
    }

    theGlobalObject.preferences.NumChoices = 3;
    // Nothing was typed after the preference changed, so the texts are judged anew by hand, which
    // also brings the note up to date. With 3 choices, the answer leaves room for two wrong ones,
    // and choices 3 and 4 are named.
    editor->markUnreadTexts();
    EXPECT_EQ(note->text(),
        QStringLiteral("A question shows 3 choices (Preferences, Multiple Choice, Number of Choices): the answer and 2 wrong "
                       "choices, so choices 3 and 4 are left out."));
    QTest::mouseClick(child<QRadioButton>(editor, "freeResponse"), Qt::LeftButton);
    EXPECT_FALSE(note->isVisible()) << "a free response question shows no choices";
    QTest::mouseClick(child<QRadioButton>(editor, "multipleChoice"), Qt::LeftButton);
    EXPECT_TRUE(note->isVisible());
    // Five choices hold the answer and all four wrong ones, so the note must go.
    theGlobalObject.preferences.NumChoices = 5;
    editor->markUnreadTexts();
    EXPECT_FALSE(note->isVisible());
    theGlobalObject.preferences.NumChoices = savedChoices;
    editor->reject();
}

// The Symbol menu's characters are text: typed inside the math, OK and the mark say they go
// outside the brackets, and what the math takes in their place.
TEST_F(CustomQuestionEditor, ASymbolMenuCharacterInsideTheMathIsSaidToGoOutside)
{
    QStringList messages;
    ScopedSeam<std::function<void(QWidget*, int, const QString&, const QString&)>> said(DialogSeams::message,
        [&messages](QWidget*, int, const QString&, const QString& text) { messages.append(text); });
    MCustomQuestionGenerator set;
    MCustomQuestionOptions* editor = showEditor(set);
    ASSERT_TRUE(editor);
    retype(editor->textEdit(1), QStringLiteral("3"));
    const struct
    {
        QString symbol;
        QString cause;
    } cases[] = {
        { QStringLiteral("÷"), QStringLiteral("\"÷\" from the Symbol menu goes outside the brackets; inside them, "
                                              "divide with \"/\"") },
        { QStringLiteral("×"), QStringLiteral("\"×\" from the Symbol menu goes outside the brackets; inside them, "
                                              "multiply with \"*\"") },
        { QStringLiteral("°"), QStringLiteral("\"°\" from the Symbol menu goes outside the brackets") },
    };
    for (const auto& c : cases) {
        // The question is put together in three steps: typed up to the gap, the character from the
        // menu, then the rest. So the character arrives the way it does for a user.
        retype(editor->textEdit(0), QStringLiteral("What is [6 "));
        editor->textEdit(1)->setFocus(); // the question is the text last left
        QAction* entry = nullptr;
        // The menu's entries are found by the character in their data and not by their label.
        for (QAction* action : editor->symbolMenu()->actions())
            if (action->data().toString() == c.symbol)
                entry = action;
        ASSERT_TRUE(entry) << c.symbol.toStdString();
        entry->trigger();
        QTest::keyClicks(editor->textEdit(0), QStringLiteral(" 2]?"));
        const QString question = QStringLiteral("What is [6 %1 2]?").arg(c.symbol);
        // Proves that the menu entry put its character at the cursor of the question and that the
        // rest was typed behind it, before the messages are judged.
        ASSERT_EQ(editor->textEdit(0)->toPlainText(), question);
        messages.clear();
        QTest::mouseClick(child<QPushButton>(editor, "ok"), Qt::LeftButton);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(messages,
            QStringList { QStringLiteral("The question can not be read from character 9 on (\"[6 %1 2]\"): %2.")
                              .arg(c.symbol, c.cause) });
        // The cause in the mark's tool tip has the same words as the one in the message of OK.
        EXPECT_EQ(editor->textEdit(0)->toolTip(), QStringLiteral("The part marked in red can not be read: %1.").arg(c.cause));
    }
    // Outside the brackets each prints as typed.
    retype(editor->textEdit(0), QStringLiteral("What is 6 ÷ 2, 6 × 2 and 30°?"));
    messages.clear();
    QTest::mouseClick(child<QPushButton>(editor, "ok"), Qt::LeftButton);
    EXPECT_TRUE(messages.isEmpty());
}


// A question taller than the room between the page's margins would run off the sheet and the
// key with nothing said: OK refuses it with the reason and keeps what was typed, and takes
// it once it fits.
TEST_F(CustomQuestionEditor, AQuestionTallerThanThePageIsRefusedAtOk)
{
    MDocument& doc = theGlobalObject.document();
    // The paper, orientation and margins belong to the document shared by the process, so they are
    // saved here and put back after the last check.
    const int savedPaper = doc.pageSizeId();
    const int savedOrientation = doc.orientation();
    const MIntRect savedMargins = doc.desiredMargins();
    doc.setPageSizeCode(QPageSize::Letter);
    doc.setOrientation(0);
    QStringList messages;
    ScopedSeam<std::function<void(QWidget*, int, const QString&, const QString&)>> said(DialogSeams::message,
        [&messages](QWidget*, int, const QString&, const QString& text) { messages.append(text); });
    MIntRect margins;
    // A Letter page is 11 inches high, and the message below must say that 10.0 are left. So 720
    // is half an inch, at the top and at the bottom.
    margins.left = margins.top = margins.right = margins.bottom = 720;
    doc.setDesiredMargins(margins);
    // A line a sentence: too tall at either wrap. The same sentences run on: too tall at half
    // the page's width, and taken at the whole width.
    const QString sentence = QStringLiteral("A train leaves at [9] and goes [60] miles an hour for [3] hours.");
    QString tall;
    QString runOn;
    // The sentence has 64 characters and takes 65 with its line break or blank, so the loop stops
    // after 60 of them, at 3900. The closing question brings the text to 3918. It has to stay
    // within 4000, or OK would refuse it for its length and not for its height.
    while (tall.size() + sentence.size() < 3900) {
        tall += sentence + QLatin1Char('\n');
        runOn += sentence + QLatin1Char(' ');
    }
    tall += QStringLiteral("How far did it go?");
    runOn += QStringLiteral("How far did it go?");
    ASSERT_LE(tall.size(), 4000);
    MCustomQuestionGenerator set;
    int accepted = -1;
    const std::function<int(QDialog*)> teacher = [&](QDialog* d) {
        d->show();
        auto* editor = static_cast<MCustomQuestionOptions*>(d);
        waitForSamples(editor);
        editor->textEdit(0)->setPlainText(tall); // typing it key by key only costs time
        retype(editor->textEdit(1), QStringLiteral("180 miles"));
        // 0 wraps to half the page and 1 to the whole page; with a line break after each sentence
        // the text is too tall at both.
        for (const int wrap : { 0, 1 }) {
            child<QComboBox>(d, "wrapping")->setCurrentIndex(wrap);
            messages.clear();
            QTest::mouseClick(child<QPushButton>(d, "ok"), Qt::LeftButton);
            EXPECT_TRUE(d->isVisible()) << "wrap " << wrap;
            EXPECT_EQ(messages.size(), 1) << "wrap " << wrap;
            // The count has already failed in this case; going on to the next wrap avoids reading
            // a message that is not there.
            if (messages.isEmpty())
                continue;
            EXPECT_TRUE(messages[0].startsWith(QStringLiteral("The question is taller than a page: laid out it is ")))
                << messages[0].toStdString();
            EXPECT_TRUE(messages[0].contains(QStringLiteral("and a page of this assignment holds 10.0 in between its "
                                                            "margins")))
                << messages[0].toStdString();
            EXPECT_EQ(editor->textEdit(0)->toPlainText(), tall) << "nothing typed is lost";
            EXPECT_EQ(editor->focusWidget(), editor->textEdit(0));
        }
        // The same sentences without line breaks can share lines. At half the width they are still
        // refused; after the switch to the whole width below, the unchanged text must be accepted,
        // so the height depends on the chosen wrap.
        editor->textEdit(0)->setPlainText(runOn);
        child<QComboBox>(d, "wrapping")->setCurrentIndex(0);
        messages.clear();
        QTest::mouseClick(child<QPushButton>(d, "ok"), Qt::LeftButton);
        EXPECT_EQ(messages.size(), 1);
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(zvtest::saveSheet(d->grab().toImage(), QStringLiteral("custom-question-too-tall.png")));
        child<QComboBox>(d, "wrapping")->setCurrentIndex(1);
        messages.clear();
        QTest::mouseClick(child<QPushButton>(d, "ok"), Qt::LeftButton);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
        accepted = d->result();
        return d->result();
    };
    {
        ScopedSeam seam(DialogSeams::exec, teacher);
        EXPECT_EQ(set.editOptions(0, 1, 0, CString("Add && Continue")), 1);
    }
    EXPECT_EQ(accepted, 1);
    // The set holds the text accepted last, and nothing of the taller one that was refused.
    EXPECT_EQ(set.fields.questionText, CString(runOn));
    doc.setDesiredMargins(savedMargins);
    doc.setPageSizeCode(savedPaper);
    doc.setOrientation(savedOrientation);
}

} // namespace customquestioneditortest
