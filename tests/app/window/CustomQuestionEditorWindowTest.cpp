// The teacher's own question through the real editor, from the main window: the topic list
// entry adds a custom set, and Edit on a topic's plain-text question changes it in one step.

#include "app/services/DialogSeams.h"
#include "app/views/MScreenAssignment.h"
#include "app/widgets/MResizingPlainTextEdit.h"
#include "app/window/MainWindow.h"
#include "app/window/MainWindowForm.h"
#include "core/util/MGlobalObject.h"
#include "custom/MCustomQuestionGenerator.h"
#include "custom/MCustomQuestionOptions.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/MRegenerateThreadController.h"
#include "document/assignment/MDocument.h"
#include "graphs/MMathList.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/app/window/WindowTestSupport.h"

#include <QtGui/QAction>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidgetItem>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace customquestioneditorwindowtest {

using namespace zvtest;

using CustomQuestionEditorWindow = FileWindowTest;

MDocument& doc() { return theGlobalObject.document(); }

// The teacher at the real editor: types each text into its edit in place of what it held,
// then presses the button. Records the editor's state as it opened.
struct Teacher
{
    QStringList texts {}; // question, answer, then wrong choices; missing ones are left alone
    const char* button = "ok";
    int runs = 0;
    bool wrapShown = true;
    QString questionShown {};

    // Takes the place of the dialog's exec, so it has to show the editor itself and hand back a
    // result. That result comes from the button really clicked, which lets one functor play both
    // an accepting and a cancelling teacher.
    int operator()(QDialog* d)
    {
        ++runs;
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        auto* editor = dynamic_cast<MCustomQuestionOptions*>(d);
        EXPECT_TRUE(editor) << "the real editor runs";
        if (!editor)
            return 0;
        // Sample questions may still be in the making when the editor opens; typing starts once
        // they are finished, or after ten seconds at the latest.
        if (editor->samplesPending()) {
            QSignalSpy spy(editor, &MQueryOptionsDialog::samplesFinished);
            spy.wait(10000);
        }
        // Both readings come before the typing loop, which would overwrite the question the editor
        // opened with.
        wrapShown = !editor->findChild<QComboBox*>(QStringLiteral("wrapping"))->isHidden();
        questionShown = editor->textEdit(0)->toPlainText();
        for (int i = 0; i < texts.size(); ++i) {
            MResizingPlainTextEdit* edit = editor->textEdit(i);
            // Selecting everything and pressing Delete empties the edit first, so the typed text
            // replaces the old one instead of joining it.
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, texts[i]);
        }
        QTest::mouseClick(d->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
        return d->result();
    }
};

// While an object of this class lives, regeneration runs to its end inside the call, with no
// progress dialog to wait for. Create it before the command that makes the question.
class RegenerateOnTheSpot
{
public:
    ScopedSeam<std::function<void(MRegenerateThreadController&)>> seam { MGenerator::regenerateWithProgress,
        [](MRegenerateThreadController& controller) {
            // The questions are made first, in this thread; finishSets then completes the sets
            // from them.
            controller.startSync();
            controller.finishSets();
        } };
};

TEST_F(CustomQuestionEditorWindow, TheTopicListEntryAddsACustomSetThroughTheEditor)
{
    MainWindow window;
    RegenerateOnTheSpot regenerate;
    // The test owns the item and passes it straight to the slot, so no list has to hold it.
    std::unique_ptr<QListWidgetItem> item(
        window.makeTopicItem(QStringLiteral("Enter your own question"), CString("MCustomQuestionGenerator")));

    Teacher cancelling { { QStringLiteral("Never added") }, "cancel" };
    {
        // std::function copies what it is given. Without std::ref the copy would count the run,
        // and cancelling.runs would stay 0 here.
        ScopedSeam seam(DialogSeams::exec, std::function<int(QDialog*)>(std::ref(cancelling)));
        window.on_listWidget_itemActivated(item.get());
    }
    EXPECT_EQ(cancelling.runs, 1);
    EXPECT_EQ(doc().questionSetCount(), 0);

    // Two texts fill the question and the answer; the wrong choices stay as the editor had them.
    Teacher teacher { { QStringLiteral("Solve [x + 12 = 30] for [x]."), QStringLiteral("[x = 18]") } };
    ScopedSeam seam(DialogSeams::exec, std::function<int(QDialog*)>(std::ref(teacher)));
    window.on_listWidget_itemActivated(item.get());
    EXPECT_EQ(teacher.runs, 1);
    EXPECT_TRUE(teacher.wrapShown);
    ASSERT_EQ(doc().questionSetCount(), 1);
    auto* set = dynamic_cast<MCustomQuestionGenerator*>(doc().questionSetAt(0));
    ASSERT_TRUE(set);
    EXPECT_EQ(set->fields.questionText, CString("Solve [x + 12 = 30] for [x]."));
    ASSERT_EQ(set->questionCount(), 1);
    // A new set wraps at the column, so the expected text is laid out at columnDrawingWidth. The
    // edited question further down is compared at the page width instead.
    MMathList typed;
    typed.setText(CString("Solve [x + 12 = 30] for [x]."), doc().columnDrawingWidth(), nullptr);
    EXPECT_TRUE(set->questionAt(0)->getQuestion().isEqual(typed));
    EXPECT_TRUE(window.isWindowModified());
}

// Edit on a topic's question opens the real editor locked on it; what is typed replaces the
// question in one undo step, and undo gives the assignment back.
TEST_F(CustomQuestionEditorWindow, EditingATopicQuestionInTheEditor)
{
    MainWindow window;
    window.resize(1200, 900);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    RegenerateOnTheSpot regenerate;
    appendTallySet(3);
    // The set went straight into the document, not through a command, so the change is marked by
    // hand before the undo count is read.
    doc().markChanged(true);
    MScreenAssignment* view = window.form()->scrollAreaWidgetContents;
    QAction* edit = view->questionAction(MScreenAssignment::QuestionEdit);
    MExpQuestion* q = doc().findQuestionByNumber(2);
    ASSERT_TRUE(q && q->isCustomEditable());
    // Taken now because the edit replaces the question's text.
    const QString before = q->questionInputText().ToQString();

    Teacher teacher { { QStringLiteral("Edited by hand: [40 + 2] ="), QStringLiteral("[42]") } };
    ScopedSeam seam(DialogSeams::exec, std::function<int(QDialog*)>(std::ref(teacher)));
    // The action follows the selection: select first, then update the menu, then ask whether Edit
    // is enabled.
    view->selectQuestionsExclusive({ q });
    view->updateContextMenu();
    ASSERT_TRUE(edit->isEnabled());
    // Bytes and step count are read right before the trigger, so the comparisons below measure the
    // edit alone.
    const QByteArray bytes = doc().exportBytes();
    const int steps = window.undoCount();
    edit->trigger();
    EXPECT_EQ(teacher.runs, 1);
    EXPECT_EQ(teacher.questionShown, before) << "the editor opens on the question";
    EXPECT_FALSE(teacher.wrapShown) << "locked";
    // The same q is read after the edit, so the question must change in place. After the undo only
    // the bytes are compared, and q is not used again.
    MMathList typed;
    typed.setText(CString("Edited by hand: [40 + 2] ="), doc().pageDrawingWidth(), nullptr);
    EXPECT_TRUE(q->getQuestion().isEqual(typed)) << "laid out across the whole page";
    EXPECT_EQ(q->modificationStatus(), MQuestion::ChangedByTeacher);
    EXPECT_EQ(window.undoCount(), steps + 1);
    window.form()->action(QStringLiteral("actionUndo"))->trigger();
    EXPECT_EQ(doc().exportBytes(), bytes);
}

} // namespace customquestioneditorwindowtest
