// The question-set list below the topic list, and the commands on whole question sets
// that its context menu and shortcuts offer.
#include "app/window/MainWindow.h"

#include "app/services/DialogSeams.h"
#include "app/views/MScreenAssignment.h"
#include "app/window/MainWindowForm.h"
#include "core/util/MGlobalObject.h"
#include "document/MGenerator.h"
#include "document/MReadOnlyGenerator.h"
#include "document/MRegenerateThreadController.h"
#include "document/assignment/MDocument.h"
#include "document/commands/DocumentGeneration.h"
#include <QtGui/QAction>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <algorithm>

namespace {

// The set actions in the order they are made, with their shortcuts.
struct SetActionRow
{
    const char* text;
    // A row has room for two shortcuts; a slot holding kNoKey is skipped when the action is built,
    // so rows with no shortcut or only one use the same layout.
    QKeyCombination shortcuts[2];
    void (MainWindow::*slot)();
};

constexpr QKeyCombination kNoKey = QKeyCombination(Qt::NoModifier, Qt::Key_unknown);

// The position of a row is the index of its action in m_setActions, and the SetModify, SetMoveUp
// and similar enumerators address actions by that index. Rows and enumerators must therefore stay
// in the same order, or the context menu would enable and disable the wrong commands.
const SetActionRow kSetActionRows[MainWindow::SetActionCount] = {
    { "Change options for this set", { kNoKey, kNoKey }, &MainWindow::onSetModify },
    { "Regenerate this set", { Qt::ALT | Qt::Key_8, kNoKey }, &MainWindow::onSetRegenerate },
    { "Delete this set", { Qt::ALT | Qt::Key_Delete, kNoKey }, &MainWindow::onSetDelete },
    { "Change the directions", { kNoKey, kNoKey }, &MainWindow::onSetChangeDirections },
    { "Change to free response", { Qt::ALT | Qt::Key_F, kNoKey }, &MainWindow::onSetToFreeResponse },
    { "Change to multiple choice", { Qt::ALT | Qt::Key_M, kNoKey }, &MainWindow::onSetToMultipleChoice },
    { "Scramble questions", { Qt::ALT | Qt::Key_Q, kNoKey }, &MainWindow::onSetScrambleQuestions },
    { "Scramble choices", { Qt::ALT | Qt::Key_C, kNoKey }, &MainWindow::onSetScrambleChoices },
    { "Increase space", { Qt::ALT | Qt::Key_Plus, Qt::ALT | Qt::Key_Equal }, &MainWindow::onSetIncreaseSpace },
    { "Decrease space", { Qt::ALT | Qt::Key_Minus, kNoKey }, &MainWindow::onSetDecreaseSpace },
    { "Move up", { Qt::ALT | Qt::Key_Up, kNoKey }, &MainWindow::onSetMoveUp },
    { "Move down", { Qt::ALT | Qt::Key_Down, kNoKey }, &MainWindow::onSetMoveDown },
    { "Highlight these questions\tShift-Click", { kNoKey, kNoKey }, &MainWindow::onSetHighlight },
};

// Separators of the context menu fall after these actions.
constexpr int kSeparatorsAfter[] = { MainWindow::SetChangeDirections, MainWindow::SetScrambleChoices,
    MainWindow::SetDecreaseSpace, MainWindow::SetMoveDown };

// A twip is 1/1440 inch, so one step is a tenth of an inch; the decrease command passes the same
// value negated.
constexpr int kSpaceStepTwips = 144;

// The line holds a bare pointer to its set and does not own it. Null comes back for a null item as
// well as for an item without a stored set, so callers need one check for both.
MGenerator* setOfItem(const QListWidgetItem* item)
{
    return item ? item->data(Qt::UserRole).value<MGenerator*>() : nullptr;
}

// The text, for example a count of 12 followed by the description, is also what
// updateQuestionSetList compares to tell whether a line is still up to date.
QString setLineText(const MGenerator* set)
{
    return QStringLiteral("%1 \u00D7 %2").arg(set->questionCount()).arg(set->getDescription().ToQString());
}

bool isReadOnlySet(MGenerator* set) { return dynamic_cast<MReadOnlyGenerator*>(set) != nullptr; }

} // namespace

// Builds the context menu and the shortcuts from kSetActionRows. It creates a new menu and new
// actions each time it runs, so it is meant to run once, after the form exists, because it also
// connects the list widget.
void MainWindow::setupQuestionSetMenu()
{
    m_pSetMenu = new QMenu(this);
    for (int i = 0; i < SetActionCount; ++i) {
        const SetActionRow& row = kSetActionRows[i];
        auto* action = new QAction(tr(row.text), this);
        QList<QKeySequence> keys;
        for (QKeyCombination key : row.shortcuts)
            if (key != kNoKey)
                keys << QKeySequence(key);
        if (!keys.isEmpty()) {
            // "Increase space" gets two sequences here, so both the plus key and the equals key
            // work with Alt.
            action->setShortcuts(keys);
            action->setShortcutVisibleInContextMenu(true);
        }
        connect(action, &QAction::triggered, this, row.slot);
        // The action belongs to the window as well as to the menu; without this its shortcut would
        // not work while the menu is closed.
        addAction(action);
        m_setActions[i] = action;
        m_pSetMenu->addAction(action);
        // Changing the directions depends on the directionsEditor hook. It is tested here and
        // again when the context menu closes, so a hook installed later takes effect only after a
        // menu has been shown.
        if (i == SetChangeDirections)
            action->setEnabled(static_cast<bool>(directionsEditor));
        if (std::find(std::begin(kSeparatorsAfter), std::end(kSeparatorsAfter), i) != std::end(kSeparatorsAfter))
            m_pSetMenu->addSeparator();
    }
    QListWidget* list = m_form->currentGenerators;
    // The activated item is not passed on: onSetModify takes the current line, as the other set
    // commands do.
    connect(list, &QListWidget::itemActivated, this, [this] { onSetModify(); });
    // Without this policy the list would not emit customContextMenuRequested.
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this, &MainWindow::questionSetContextMenu);
}

MGenerator* MainWindow::currentQuestionSet() const { return setOfItem(m_form->currentGenerators->currentItem()); }

// Brings the lines in step with the document while keeping every item whose set and text are
// unchanged. Kept items are taken out of the widget, so clear() deletes just the outdated ones,
// and then all go back in document order. If set A grows from 5 to 6 questions while B is current,
// A gets a new item and B keeps its own and becomes current again.
void MainWindow::updateQuestionSetList()
{
    QListWidget* list = m_form->currentGenerators;
    MDocument& doc = theGlobalObject.document();
    // Items are taken, cleared and added below, and listeners must not react to the current line
    // jumping about meanwhile.
    const QSignalBlocker block(list);
    if (doc.questionSetCount() == 0) {
        list->clear();
        return;
    }
    // Remembered before the loop, since taking the current item out makes the widget choose
    // another one.
    QListWidgetItem* current = list->currentItem();
    QList<QListWidgetItem*> items;
    for (int i = 0; i < doc.questionSetCount(); ++i) {
        MGenerator* set = doc.questionSetAt(i);
        const QString text = setLineText(set);
        QListWidgetItem* reused = nullptr;
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem* item = list->item(row);
            // Both must match: two sets can show the same text, and one set can change its text.
            if (item->text() == text && setOfItem(item) == set) {
                reused = list->takeItem(row);
                break;
            }
        }
        if (!reused) {
            reused = new QListWidgetItem(text);
            reused->setToolTip(text);
            reused->setData(Qt::UserRole, QVariant::fromValue(set));
        }
        items << reused;
    }
    list->clear();
    for (QListWidgetItem* item : items)
        list->addItem(item);
    // If the current item was outdated, clear() has deleted it and the pointer is only compared,
    // not followed. New items were allocated while the old one still existed, so none can have its
    // address. In that case no line is made current here, and keepRow is what puts a row back.
    if (items.contains(current))
        list->setCurrentItem(current);
}

// Makes the line of the given set current; if no line holds it, the current line stays as it is.
void MainWindow::selectGenerator(MGenerator* set)
{
    QListWidget* list = m_form->currentGenerators;
    for (int row = 0; row < list->count(); ++row) {
        if (setOfItem(list->item(row)) == set) {
            list->setCurrentRow(row);
            return;
        }
    }
}

// Enables the actions that suit the clicked set, shows the menu, then enables them again for the
// shortcuts.
void MainWindow::questionSetContextMenu(const QPoint& position)
{
    QListWidget* list = m_form->currentGenerators;
    QListWidgetItem* item = list->itemAt(position);
    MGenerator* set = setOfItem(item);
    // A click on the empty area below the last line has no item, so no menu appears.
    if (!set)
        return;
    // The menu's commands work on the current line, so the clicked line has to become current
    // before the menu opens.
    list->setCurrentItem(item);
    const int row = list->row(item);
    const bool readOnly = isReadOnlySet(set);
    m_setActions[SetModify]->setEnabled(!readOnly);
    m_setActions[SetRegenerate]->setEnabled(!readOnly);
    m_setActions[SetScrambleQuestions]->setEnabled(set->questionCount() > 1);
    // With three lines, row 0 can only move down, row 2 can only move up, and row 1 can do both.
    m_setActions[SetMoveUp]->setEnabled(row > 0);
    m_setActions[SetMoveDown]->setEnabled(row < list->count() - 1);
    if (set->isConstructionOrInduction() || set->allChoicesUnfilled()) {
        for (int which : { SetToMultipleChoice, SetToFreeResponse, SetScrambleChoices })
            m_setActions[which]->setEnabled(false);
    } else {
        // Formats 8 and 9 are the values set by the multiple choice and free response commands. A
        // conversion is offered unless every question already has that format, so a mixed set
        // offers both; scrambling choices needs at least one question that is not in format 9.
        m_setActions[SetToMultipleChoice]->setEnabled(!set->allHaveAnswerFormat(8));
        m_setActions[SetToFreeResponse]->setEnabled(!set->allHaveAnswerFormat(9));
        m_setActions[SetScrambleChoices]->setEnabled(!set->allHaveAnswerFormat(9));
    }
    // The position is relative to the list's viewport, hence the mapping from there. With the
    // default runner a chosen command has finished when this returns and may have deleted the set,
    // so neither set nor item may be used below.
    runSetMenu(list->viewport()->mapToGlobal(position));
    // The shortcuts act on whatever line is current next; the commands check their set.
    for (QAction* action : m_setActions)
        action->setEnabled(true);
    m_setActions[SetChangeDirections]->setEnabled(static_cast<bool>(directionsEditor));
}

void MainWindow::runSetMenu(const QPoint& globalPosition) { setMenuRunner(m_pSetMenu, globalPosition); }

// The default runner blocks until the menu closes, which questionSetContextMenu relies on when it
// resets the actions afterwards. As a static function object it can be replaced for all windows at
// once.
std::function<void(QMenu*, const QPoint&)> MainWindow::setMenuRunner = [](QMenu* menu, const QPoint& at) {
    menu->exec(at);
};

// Returns true when the caller must stop, after telling the user why. Callers test for a null set
// first, since a null set counts as not read-only here.
bool MainWindow::refuseReadOnlySet(MGenerator* set)
{
    if (!isReadOnlySet(set))
        return false;
    DialogSeams::message(this, 1, QCoreApplication::translate("MReadOnlyGeneratorDlg", "Read-Only Question Set"),
        QCoreApplication::translate("MReadOnlyGeneratorDlg",
            "This question set was created in a different program.  The questions in it cannot be regenerated in "
            "this program."));
    return true;
}

// Makes a row remembered before a change current again. The range is checked against the present
// list, so -1 or a row that no longer exists leaves the current line alone.
void MainWindow::keepRow(int row)
{
    QListWidget* list = m_form->currentGenerators;
    if (row >= 0 && row < list->count())
        list->setCurrentRow(row);
}

void MainWindow::onSetHighlight()
{
    MGenerator* set = currentQuestionSet();
    if (!set)
        return;
    m_form->scrollAreaWidgetContents->selectSetExclusive(set);
    m_form->scrollAreaWidgetContents->ensureVisible(set);
}

void MainWindow::on_currentGenerators_clicked(const QModelIndex& index)
{
    Q_UNUSED(index) // the clicked line is the current one
    const Qt::KeyboardModifiers held = QGuiApplication::keyboardModifiers();
    MGenerator* set = currentQuestionSet();
    // Shift is required: Shift alone selects just this set's questions, Ctrl+Shift adds them to
    // the selection, and a plain click or Ctrl alone does nothing more here.
    if (!(held & Qt::ShiftModifier) || !set)
        return;
    MScreenAssignment* view = m_form->scrollAreaWidgetContents;
    if (held & Qt::ControlModifier)
        view->selectSetAdditional(set);
    else
        view->selectSetExclusive(set);
    view->ensureVisible(set);
}

void MainWindow::onSetModify()
{
    MGenerator* set = currentQuestionSet();
    if (!set || refuseReadOnlySet(set))
        return;
    // The set's questions may be replaced: the view lets go of them first.
    m_form->scrollAreaWidgetContents->clearSelectedQuestions();
    MDocument& doc = theGlobalObject.document();
    // A false result leaves the numbering and the changed mark alone, though the view's selection
    // has been cleared by then.
    if (doc.editQuestionSet(set)) {
        doc.renumber();
        doc.markChanged(true);
    }
}

// Generates the set's questions again, asking for as many as it has now.
void MainWindow::onSetRegenerate()
{
    MGenerator* set = currentQuestionSet();
    if (!set || refuseReadOnlySet(set))
        return;
    const int row = m_form->currentGenerators->currentRow();
    // The questions are about to be replaced, so the view must drop its selection before the
    // controller runs.
    m_form->scrollAreaWidgetContents->clearSelectedQuestions();
    MRegenerateThreadController controller(true);
    controller.addJob(set, set->questionCount());
    runDocumentGeneration(controller, true);
    MDocument& doc = theGlobalObject.document();
    doc.renumber();
    doc.markChanged(true);
    keepRow(row);
}

// Removes the current set at once, without asking. The order matters: the current line moves away,
// the view drops its selection, the document unlinks the set, and only then is it deleted.
void MainWindow::onSetDelete()
{
    MGenerator* set = currentQuestionSet();
    if (!set)
        return;
    QListWidget* list = m_form->currentGenerators;
    const int row = list->currentRow();
    // The next line becomes current, or the previous one when the last is deleted: of three lines,
    // row 2 gives way to row 1. For a single line the result is -1, which means no current line.
    // Moving now lets updateQuestionSetList keep the neighbour current.
    list->setCurrentRow(row + 1 < list->count() ? row + 1 : row - 1);
    m_form->scrollAreaWidgetContents->clearSelectedQuestions();
    MDocument& doc = theGlobalObject.document();
    if (ListPosition pos = doc.questionSets.Find(set))
        doc.questionSets.RemoveAt(pos);
    delete set;
    doc.renumber();
    doc.markChanged(true);
}

void MainWindow::onSetChangeDirections() { changeSetDirections(currentQuestionSet(), false); }

void MainWindow::onSetToFreeResponse() { changeCurrentSet([](MGenerator* set) { set->setAnswerFormat(9); }); }

void MainWindow::onSetToMultipleChoice() { changeCurrentSet([](MGenerator* set) { set->setAnswerFormat(8); }); }

void MainWindow::onSetScrambleChoices() { changeCurrentSet([](MGenerator* set) { set->scrambleChoices(); }); }

void MainWindow::onSetIncreaseSpace()
{
    changeCurrentSet([](MGenerator* set) { set->addSpaceAfter(kSpaceStepTwips); });
}

void MainWindow::onSetDecreaseSpace()
{
    changeCurrentSet([](MGenerator* set) { set->addSpaceAfter(-kSpaceStepTwips); });
}

// Shared path of the commands that alter a set in place. It does not renumber, so the change
// passed in must leave the number and order of questions alone. Read-only sets are accepted, as
// only editing and regenerating refuse them.
void MainWindow::changeCurrentSet(const std::function<void(MGenerator*)>& change)
{
    MGenerator* set = currentQuestionSet();
    if (!set)
        return;
    const int row = m_form->currentGenerators->currentRow();
    change(set);
    theGlobalObject.document().markChanged(true);
    keepRow(row);
}

void MainWindow::onSetScrambleQuestions()
{
    MGenerator* set = currentQuestionSet();
    if (!set)
        return;
    const int row = m_form->currentGenerators->currentRow();
    if (set->questionCount() > 1) {
        // Shuffles again while the result is 0; the limit of 100 attempts ends the loop for a set
        // that keeps returning 0.
        for (int attempt = 0; attempt < 100 && set->shuffleQuestions() == 0; ++attempt) {
        }
        theGlobalObject.document().markChanged(true);
    }
    keepRow(row);
}

void MainWindow::onSetMoveUp() { moveCurrentSet(-1); }

void MainWindow::onSetMoveDown() { moveCurrentSet(1); }

// Moves the current set past one neighbour. The sign of step picks the side, but its value is also
// added to the row at the end, so it must be -1 or 1. With A, B, C and B current, -1 finds A,
// unlinks B and inserts it before A, giving B, A, C with row 0 current.
void MainWindow::moveCurrentSet(int step)
{
    MGenerator* set = currentQuestionSet();
    if (!set)
        return;
    MDocument& doc = theGlobalObject.document();
    const ListPosition pos = doc.questionSets.Find(set);
    if (!pos)
        return;
    // The neighbour is looked up before RemoveAt, because pos can no longer be used to step
    // through the list after that.
    ListPosition neighbour = pos;
    if (step < 0)
        doc.questionSets.GetPrev(neighbour);
    else
        doc.questionSets.GetNext(neighbour);
    // The first set has nothing before it and the last nothing after it; the document then stays
    // unmarked.
    if (!neighbour)
        return;
    const int row = m_form->currentGenerators->currentRow();
    doc.questionSets.RemoveAt(pos);
    if (step < 0)
        doc.questionSets.InsertBefore(neighbour, set);
    else
        doc.questionSets.InsertAfter(neighbour, set);
    doc.renumber();
    doc.markChanged(true);
    keepRow(row + step);
}

void MainWindow::onSetDragAndDrop(const QModelIndex&, int sourceStart, int, const QModelIndex&, int destinationRow)
{
    // The set that leaves the source row is the one put back: the current line may differ
    // from the dragged one, and moving another set would lose one and list one twice.
    MDocument& doc = theGlobalObject.document();
    // Rows serve directly as positions in questionSets, so the document must still have the order
    // the list had before the drag.
    const ListPosition from = doc.questionSets.FindIndex(sourceStart);
    if (!from)
        return;
    CObject* set = doc.questionSets.GetAt(from);
    doc.questionSets.RemoveAt(from);
    // destinationRow counts rows before the move, so on a downward move the removal shifts the
    // target by one. Dragging row 0 of A, B, C, D to destination 3 leaves B, C, D; index 3 - 2 = 1
    // is C, and inserting after it gives B, C, A, D. An upward move needs no correction: row 2 to
    // destination 0 puts C before A.
    if (sourceStart < destinationRow) {
        if (ListPosition after = doc.questionSets.FindIndex(destinationRow - 2))
            doc.questionSets.InsertAfter(after, set);
        else
            doc.questionSets.AddHead(set);
    } else {
        if (ListPosition before = doc.questionSets.FindIndex(destinationRow))
            doc.questionSets.InsertBefore(before, set);
        else
            doc.questionSets.AddTail(set);
    }
    doc.renumber();
    doc.markChanged(true);
}
