// A teacher's own question in the assignment: printed with its answer key, saved and opened
// again, and a topic's plain-text question edited from the assignment view.

#include "app/services/DialogSeams.h"
#include "app/views/MScreenAssignment.h"
#include "app/window/MainWindow.h"
#include "app/window/MainWindowForm.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "custom/MCustomQuestionGenerator.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/MRegenerateThreadController.h"
#include "document/assignment/MDocument.h"
#include "graphs/MMathList.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/app/window/WindowTestSupport.h"
#include "tests/custom/ScriptedCustomEditor.h"
#include "tests/support/TestSupport.h"

#include <QtCore/QDir>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace customquestionwindowtest {

using namespace zvtest;

using CustomQuestionWindow = FileWindowTest;

MDocument& doc() { return theGlobalObject.document(); }

// A custom set of one question typed with the texts, free response or multiple choice.
MCustomQuestionGenerator* appendCustomSet(const char* question, const char* answer,
    std::array<const char*, 4> choices, bool multipleChoice)
{
    auto* set = new MCustomQuestionGenerator;
    set->fields.questionText = question;
    set->fields.answerText = answer;
    for (int i = 0; i < 4; ++i)
        set->fields.choiceText[i] = choices[i];
    set->fields.multipleChoice = multipleChoice ? 1 : 0;
    set->fields.pageWrap = 1;
    appendGeneratedSet(set, 1);
    return set;
}

// Typed questions print on the sheet as typed, and the free-response answers stand in the
// key; pictures of the pages are left beside the test program.
TEST_F(CustomQuestionWindow, PrintedWithTheAnswerKey)
{
    MainWindow window;
    doc().setColumnCount(1);
    zvSrand(5);
    appendCustomSet("How many days are in a leap year?", "366 days", { "", "", "", "" }, false);
    appendCustomSet("[4] is between [-sqrt(9)] and [3^2]", "True", { "False", "", "", "" }, true);
    appendCustomSet("Solve [x + 12 = 30] for [x].", "[x = 18]", { "[x = 42]", "", "", "" }, false);

    const QString text = printedText(window, 0, 0, QStringLiteral("custom-questions-page")).simplified();
    for (const char* typed : { "How many days are in a leap year?", "is between", "for" })
        EXPECT_TRUE(text.contains(QLatin1String(typed))) << typed;
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0);
    expectAnswersInKey(text.mid(key), { QStringLiteral("366 days"), QStringLiteral("x = 18") });
    EXPECT_FALSE(text.mid(0, key).contains(QLatin1String("366"))) << "the answer only in the key";
    EXPECT_TRUE(text.mid(0, key).contains(QLatin1String("False"))) << "the multiple-choice choices on the sheet";
}

// The question wraps at the width of a page column, or of the whole page.
TEST_F(CustomQuestionWindow, TheQuestionWrapsToHalfOrWholePage)
{
    MCustomQuestionGenerator set;
    set.fields.questionText = "A long question that runs on and on, well past the width of one column of the page.";
    std::unique_ptr<MExpQuestion> half(set.makeQuestion());
    set.fields.pageWrap = 1;
    std::unique_ptr<MExpQuestion> whole(set.makeQuestion());
    ASSERT_TRUE(half && whole);
    MMathList halfText = half->getQuestion();
    MMathList wholeText = whole->getQuestion();
    EXPECT_LT(wholeText.measure().height(), halfText.measure().height());
    EXPECT_LE(halfText.measure().width(), doc().columnDrawingWidth());
    EXPECT_GT(wholeText.measure().width(), doc().columnDrawingWidth());
}

TEST_F(CustomQuestionWindow, SavedAndOpenedAgainByteForByte)
{
    MainWindow window;
    MCustomQuestionGenerator* set =
        appendCustomSet("Which is prime?", "[7]", { "[4]", "[6]", "[8]", "[9]" }, true);
    set->fields.questionHasGraph = 1;
    doc().markChanged(true);
    const QByteArray before = doc().exportBytes();
    const QString path = QDir(testTempDir()).filePath(QStringLiteral("custom-question.zv-qg6"));
    ASSERT_TRUE(doc().saveToFile(path));

    doc().reset();
    ASSERT_TRUE(window.loadAssignment(path));
    ASSERT_EQ(doc().questionSetCount(), 1);
    auto* opened = dynamic_cast<MCustomQuestionGenerator*>(doc().questionSetAt(0));
    ASSERT_TRUE(opened) << "the set comes back as the teacher's own set";
    EXPECT_EQ(opened->fields.questionText, CString("Which is prime?"));
    EXPECT_EQ(opened->fields.questionHasGraph, 1);
    EXPECT_EQ(doc().exportBytes(), before);
}

// Edit on a topic's plain-text question opens the editor on it; what the editor gives back
// replaces the question in one undo step, stamped as changed by the teacher.
TEST_F(CustomQuestionWindow, EditingATopicQuestionFromTheView)
{
    MainWindow window;
    window.resize(1200, 900);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    appendTallySet(3);
    doc().markChanged(true);
    MScreenAssignment* view = window.form()->scrollAreaWidgetContents;
    QAction* edit = view->questionAction(MScreenAssignment::QuestionEdit);
    MExpQuestion* q = doc().findQuestionByNumber(2);
    ASSERT_TRUE(q && q->isCustomEditable());

    // The new question is made on the spot, without the progress dialog.
    ScopedSeam<std::function<void(MRegenerateThreadController&)>> regenerate { MGenerator::regenerateWithProgress,
        [](MRegenerateThreadController& controller) {
            controller.startSync();
            controller.finishSets();
        } };
    ScopedCustomEditor editors;
    int runs = 0;
    qint32 locked = 0;
    editors.script = [&](ScriptedCustomEditor& editor) {
        ++runs;
        locked = editor.locked;
        editor.quantity = 1;
        editor.fields.questionText = "Edited by hand: [40 + 2] =";
        editor.fields.answerText = "[42]";
    };
    view->selectQuestionsExclusive({ q });
    view->updateContextMenu();
    EXPECT_TRUE(edit->isEnabled());
    const QByteArray before = doc().exportBytes();
    const int steps = window.undoCount();
    edit->trigger();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(locked, 1);
    MMathList typed;
    typed.setText(CString("Edited by hand: [40 + 2] ="), doc().columnDrawingWidth(), nullptr);
    EXPECT_TRUE(q->getQuestion().isEqual(typed));
    EXPECT_EQ(q->modificationStatus(), MQuestion::ChangedByTeacher);
    EXPECT_EQ(window.undoCount(), steps + 1);
    window.form()->action(QStringLiteral("actionUndo"))->trigger();
    EXPECT_EQ(doc().exportBytes(), before);

    // Cancelled, nothing changes and no step is taken.
    editors.result = 0;
    q = doc().findQuestionByNumber(2);
    view->selectQuestionsExclusive({ q });
    const int stepsAfterUndo = window.undoCount();
    edit->trigger();
    EXPECT_EQ(doc().exportBytes(), before);
    EXPECT_EQ(window.undoCount(), stepsAfterUndo);
}

} // namespace customquestionwindowtest
