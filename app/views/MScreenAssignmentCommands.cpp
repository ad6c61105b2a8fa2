// The commands on the selected questions: the view's actions with their shortcuts, the
// question context menu, and what each command does to the document. A command that changes
// the document announces it once, which is one undo step.
#include "app/views/MScreenAssignment.h"

#include "app/services/DialogSeams.h"
#include "app/window/MainWindow.h"
#include "core/drawing/MIntRect.h"
#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/MReadOnlyGenerator.h"
#include "document/assignment/MDocument.h"
#include <QtCore/QDateTime>
#include <QtGui/QAccessible>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <algorithm>

// QMenu::exec runs its own event loop, so with this default the caller gets control back once the
// menu has closed. A replacement receives the menu already filled and the position in global
// coordinates.
std::function<void(QMenu*, const QPoint&)> MScreenAssignment::contextMenuRunner = [](QMenu* menu, const QPoint& at) {
    menu->exec(at);
};

namespace {

// What createActions needs to build one command. The row carries no id: its place in the table is
// its QuestionAction value.
struct QuestionActionRow
{
    // Kept untranslated and passed through tr() when the action is made. Null gives an action with
    // an empty text, for a command that is never listed in the menu.
    const char* text;
    // The first key is the primary shortcut, the one a menu shows; the second is an alternative,
    // or kNoQuestionKey where there is none.
    QKeyCombination keys[2];
    void (MScreenAssignment::*slot)();
};

// Marks an unused key slot. createActions compares with it and leaves the slot out, so it never
// becomes a shortcut.
constexpr QKeyCombination kNoQuestionKey = QKeyCombination(Qt::NoModifier, Qt::Key_unknown);
// In twips, 1440 to the inch: one step is a tenth of an inch, and three increases add 432 twips.
constexpr int kQuestionSpaceStep = 144;

// Rows must stand in the order of the QuestionAction enum, because row i becomes
// m_questionActions[i]; a row out of place would give a command another one's text, keys and slot.
// A surplus row does not compile, but a missing one does and leaves a last row with a null slot.
// The F11 after the tab is only text for the menu's shortcut column: that row sets no key of its
// own.
const QuestionActionRow kQuestionActionRows[MScreenAssignment::QuestionActionCount] = {
    { "Change options for set", { Qt::KeypadModifier | Qt::Key_Enter, QKeyCombination(Qt::Key_Return) },
      &MScreenAssignment::onActionQuestionChangeOptions },
    { "Change directions for set", { QKeyCombination(Qt::Key_I), kNoQuestionKey },
      &MScreenAssignment::onActionQuestionChangeDirections },
    { "Edit", { QKeyCombination(Qt::Key_E), kNoQuestionKey }, &MScreenAssignment::onActionQuestionEdit },
    { "Regenerate", { QKeyCombination(Qt::Key_Space), kNoQuestionKey }, &MScreenAssignment::onActionQuestionRegen },
    { "Move up", { QKeyCombination(Qt::Key_U), kNoQuestionKey }, &MScreenAssignment::onActionQuestionMoveUp },
    { "Move down", { QKeyCombination(Qt::Key_D), kNoQuestionKey }, &MScreenAssignment::onActionQuestionMoveDown },
    { "Delete", { QKeyCombination(Qt::Key_Delete), kNoQuestionKey }, &MScreenAssignment::onActionQuestionDelete },
    { "Change to free response", { QKeyCombination(Qt::Key_F), kNoQuestionKey },
      &MScreenAssignment::onActionQuestionToFreeResponse },
    { "Change to multiple-choice", { QKeyCombination(Qt::Key_M), kNoQuestionKey },
      &MScreenAssignment::onActionQuestionToMultipleChoice },
    { "Scramble choices", { QKeyCombination(Qt::Key_S), kNoQuestionKey },
      &MScreenAssignment::onActionQuestionScrambleChoices },
    { "Increase space", { QKeyCombination(Qt::Key_Plus), QKeyCombination(Qt::Key_Equal) },
      &MScreenAssignment::onActionQuestionIncreaseSpace },
    { "Decrease space", { QKeyCombination(Qt::Key_Minus), kNoQuestionKey },
      &MScreenAssignment::onActionQuestionDecreaseSpace },
    { "Show in presentation mode\tF11", { kNoQuestionKey, kNoQuestionKey },
      &MScreenAssignment::onActionQuestionPresentationMode },
    { "Export to clipboard as bitmap", { QKeyCombination(Qt::Key_X), kNoQuestionKey },
      &MScreenAssignment::onActionQuestionExport },
    { nullptr, { Qt::ShiftModifier | Qt::Key_F10, kNoQuestionKey }, &MScreenAssignment::onActionQuestionContext },
    { "Next question", { QKeyCombination(Qt::Key_Right), kNoQuestionKey }, &MScreenAssignment::onActionQuestionNext },
    { "Previous question", { QKeyCombination(Qt::Key_Left), kNoQuestionKey },
      &MScreenAssignment::onActionQuestionPrevious },
};

// The order the actions join the view, which decides which of two equal shortcuts wins.
constexpr MScreenAssignment::QuestionAction kQuestionActionOrder[] = {
    MScreenAssignment::QuestionChangeOptions, MScreenAssignment::QuestionChangeDirections,
    MScreenAssignment::QuestionEdit, MScreenAssignment::QuestionMoveUp, MScreenAssignment::QuestionMoveDown,
    MScreenAssignment::QuestionRegenerate, MScreenAssignment::QuestionDelete,
    MScreenAssignment::QuestionToFreeResponse, MScreenAssignment::QuestionToMultipleChoice,
    MScreenAssignment::QuestionScrambleChoices, MScreenAssignment::QuestionIncreaseSpace,
    MScreenAssignment::QuestionDecreaseSpace, MScreenAssignment::QuestionPresentationMode,
    MScreenAssignment::QuestionExport, MScreenAssignment::QuestionContext, MScreenAssignment::QuestionNext,
    MScreenAssignment::QuestionPrevious,
};

// A null set gives false here, as if it could be edited, so the commands test for null before they
// ask.
bool isReadOnlyQuestionSet(const MGenerator* set) { return dynamic_cast<const MReadOnlyGenerator*>(set) != nullptr; }

// The question numbered step away from the given one, when it is in the same set.
MExpQuestion* neighbourInSet(const MDocument& doc, const MExpQuestion* question, int step)
{
    // Numbers run on through the document across its sets, so the next number may belong to
    // another set. With a set holding questions 4 to 6, a step of +1 from 5 finds 6, while from 6
    // it finds 7 in the following set and the result is null.
    MExpQuestion* other = doc.findQuestionByNumber(question->number() + step);
    if (!other || other == question)
        return nullptr;
    // Comparing the sets is what stops a move at the first and last question of a set.
    MGenerator* set = doc.findQuestionSet(question);
    return set && doc.findQuestionSet(other) == set ? other : nullptr;
}

} // namespace

// Works in two passes: the actions are built and stored by enum value, then added to the view in
// the order of kQuestionActionOrder. Merging the passes would change which of two equal shortcuts
// wins.
void MScreenAssignment::createActions()
{
    for (int i = 0; i < QuestionActionCount; ++i) {
        const QuestionActionRow& row = kQuestionActionRows[i];
        auto* action = new QAction(row.text ? tr(row.text) : QString(), this);
        QList<QKeySequence> keys;
        for (QKeyCombination key : row.keys)
            if (key != kNoQuestionKey)
                keys << QKeySequence(key);
        if (!keys.isEmpty()) {
            action->setShortcuts(keys);
            // The keys act only while the view itself has the focus. Many are bare letters, Space
            // or Delete, which would otherwise be taken from text fields elsewhere in the window.
            action->setShortcutContext(Qt::WidgetShortcut);
            // Relies on the enum order: the commands after QuestionExport (context menu, next,
            // previous) are not menu entries. A new menu command has to go before them to show its
            // key.
            action->setShortcutVisibleInContextMenu(i <= QuestionExport);
        }
        connect(action, &QAction::triggered, this, row.slot);
        m_questionActions[i] = action;
    }
    // Adding an action to the widget is what makes its shortcut work there; being a child of the
    // view is not enough.
    for (QuestionAction which : kQuestionActionOrder)
        addAction(m_questionActions[which]);
    // Until their windows are part of the program these two offer nothing.
    m_questionActions[QuestionChangeDirections]->setEnabled(static_cast<bool>(MainWindow::directionsEditor));
    // updateContextMenu repeats both checks each time, so an editor or opener installed later is
    // picked up when the menu is next filled.
    m_questionActions[QuestionPresentationMode]->setEnabled(static_cast<bool>(MainWindow::presentationOpener()));
}

// Commands that need exactly one question start here; null covers both an empty and a multiple
// selection, so one test in the caller handles both.
MExpQuestion* MScreenAssignment::singleSelected() const
{
    return m_selection.size() == 1 ? m_selection.first() : nullptr;
}

// Rebuilds the menu from nothing for the current selection. The enabled states are set on the same
// action objects that carry the shortcuts, so what is greyed out here also stops answering to its
// key.
void MScreenAssignment::updateContextMenu()
{
    // The menu is made once and reused, which keeps the aboutToHide connection single.
    if (!m_pContextMenu) {
        m_pContextMenu = new QMenu(this);
        connect(m_pContextMenu, &QMenu::aboutToHide, this, &MScreenAssignment::onContextMenuHidden);
    } else {
        // Removes the entries but does not destroy the question actions, since the view owns them;
        // the old separators belong to the menu and are deleted.
        m_pContextMenu->clear();
    }

    bool anyMultipleChoice = false;
    bool anySpace = false;
    bool anyCanSwitch = false;
    // The distinct sets behind the selection: three questions from one set count as one set.
    QList<MGenerator*> sets;
    for (const MExpQuestion* q : std::as_const(m_selection)) {
        anyMultipleChoice = anyMultipleChoice || q->answerFormat() == MQuestion::MultipleChoice;
        anySpace = anySpace || q->spaceAfter() > 0;
        anyCanSwitch = anyCanSwitch || q->canSwitchToMultipleChoice();
        MGenerator* set = m_pDoc->findQuestionSet(q);
        if (set && !sets.contains(set))
            sets.append(set);
    }
    // With nothing selected the loop does not run and allReadOnly stays true, which disables
    // Regenerate; Change options is then off because the number of sets is 0.
    bool someReadOnly = false;
    bool allReadOnly = true;
    for (const MGenerator* set : std::as_const(sets)) {
        someReadOnly = someReadOnly || isReadOnlyQuestionSet(set);
        allReadOnly = allReadOnly && isReadOnlyQuestionSet(set);
    }

    // These three stay false unless exactly one question is selected, so Edit and both moves are
    // off for a multiple selection.
    bool mayEdit = false;
    bool canMoveUp = false;
    bool canMoveDown = false;
    if (MExpQuestion* q = singleSelected()) {
        // A set of the teacher's own questions is edited through its options; a topic's
        // question whose content is plain math text, in the same editor.
        const MGenerator* set = m_pDoc->findQuestionSet(q);
        mayEdit = set && !isReadOnlyQuestionSet(set) && (set->isCustomQuestionSet() || q->isCustomEditable());
        canMoveUp = neighbourInSet(*m_pDoc, q, -1) != nullptr;
        canMoveDown = neighbourInSet(*m_pDoc, q, +1) != nullptr;
    }

    QAction** a = m_questionActions;
    for (QuestionAction which : { QuestionChangeOptions, QuestionChangeDirections, QuestionEdit, QuestionMoveUp,
                                  QuestionMoveDown, QuestionRegenerate, QuestionDelete })
        m_pContextMenu->addAction(a[which]);
    m_pContextMenu->addSeparator();
    for (QuestionAction which : { QuestionToFreeResponse, QuestionToMultipleChoice, QuestionScrambleChoices })
        m_pContextMenu->addAction(a[which]);
    m_pContextMenu->addSeparator();
    m_pContextMenu->addAction(a[QuestionIncreaseSpace]);
    m_pContextMenu->addAction(a[QuestionDecreaseSpace]);
    // Presentation and export are listed for a single question only; for several the menu ends
    // with the spacing commands.
    if (singleSelected()) {
        m_pContextMenu->addSeparator();
        m_pContextMenu->addAction(a[QuestionPresentationMode]);
        m_pContextMenu->addAction(a[QuestionExport]);
    }

    a[QuestionMoveUp]->setEnabled(canMoveUp);
    a[QuestionMoveDown]->setEnabled(canMoveDown);
    a[QuestionChangeOptions]->setEnabled(sets.size() == 1 && !someReadOnly);
    a[QuestionEdit]->setEnabled(mayEdit);
    // One set that can be edited is enough: the command itself skips the questions of read-only
    // sets.
    a[QuestionRegenerate]->setEnabled(!allReadOnly);
    a[QuestionToFreeResponse]->setEnabled(anyMultipleChoice);
    a[QuestionScrambleChoices]->setEnabled(anyMultipleChoice);
    a[QuestionToMultipleChoice]->setEnabled(anyCanSwitch);
    a[QuestionDecreaseSpace]->setEnabled(anySpace);
    a[QuestionChangeDirections]->setEnabled(static_cast<bool>(MainWindow::directionsEditor));
    a[QuestionPresentationMode]->setEnabled(static_cast<bool>(MainWindow::presentationOpener()));
}

// The enabled states the menu set stay and govern the shortcuts, apart from the two
// format changes.
void MScreenAssignment::onContextMenuHidden()
{
    // Their states describe the selection the menu was opened for. Left disabled, their keys would
    // stay dead after another question is selected, until the menu is filled again.
    m_questionActions[QuestionToFreeResponse]->setEnabled(true);
    m_questionActions[QuestionToMultipleChoice]->setEnabled(true);
    // The shortcuts need the focus on the view, so it is taken back when the menu goes; the event
    // below also tells screen readers where the focus is.
    setFocus(Qt::OtherFocusReason);
    QAccessibleEvent focus(this, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

void MScreenAssignment::onActionQuestionContext()
{
    MExpQuestion* q = singleSelected();
    if (!q)
        return;
    updateContextMenu();
    // The placement is in twips on its page with y pointing up, the view in pixels with y pointing
    // down. Both corners are converted first and averaged afterwards: corners at (100, 40) and
    // (500, 120) in the view open the menu at (300, 80).
    const MIntRect box = q->placement().rect();
    const QPoint topLeft = pageToViewPoint(q->placement().page, MIntPoint(box.left, box.top));
    const QPoint bottomRight = pageToViewPoint(q->placement().page, MIntPoint(box.right, box.bottom));
    const QPoint middle((topLeft.x() + bottomRight.x()) / 2, (topLeft.y() + bottomRight.y()) / 2);
    contextMenuRunner(m_pContextMenu, mapToGlobal(middle));
}

// --- Commands on the set of the selected question --------------------------------------------

void MScreenAssignment::onActionQuestionChangeOptions()
{
    MExpQuestion* q = singleSelected();
    // No single question gives a null set, so the test below also covers an empty or multiple
    // selection.
    MGenerator* set = q ? m_pDoc->findQuestionSet(q) : nullptr;
    if (!set || isReadOnlyQuestionSet(set))
        return;
    // The set's questions are made anew: the selection lets go of them first.
    clearSelectedQuestions();
    // When this returns false the document is neither renumbered nor announced, but the selection
    // stays cleared. After a change the renumbering comes first, so that whoever follows the
    // change list finds the new numbers.
    if (m_pDoc->editQuestionSet(set)) {
        m_pDoc->renumber();
        m_pDoc->markChanged(true);
    }
    clearAllOutlineRects();
}

void MScreenAssignment::onActionQuestionChangeDirections()
{
    MExpQuestion* q = singleSelected();
    MGenerator* set = q ? m_pDoc->findQuestionSet(q) : nullptr;
    // The run of following sets that shared the old text changes too, without a question.
    if (set && m_pMainWindow)
        m_pMainWindow->changeSetDirections(set, true);
    clearAllOutlineRects();
}

void MScreenAssignment::onActionQuestionEdit()
{
    MExpQuestion* q = singleSelected();
    MGenerator* set = q ? m_pDoc->findQuestionSet(q) : nullptr;
    if (!set || isReadOnlyQuestionSet(set))
        return;
    // In a topic's set only the chosen question is edited, in place: the selection can stay and no
    // number changes. A set of the teacher's own questions takes the path below, the same as
    // Change options.
    if (!set->isCustomQuestionSet()) {
        if (q->isCustomEditable() && q->editAsCustomQuestion()) {
            q->setModificationTime(QDateTime::currentDateTime());
            m_pDoc->markChanged(true);
        }
        clearAllOutlineRects();
        return;
    }
    clearSelectedQuestions();
    if (m_pDoc->editQuestionSet(set)) {
        m_pDoc->renumber();
        m_pDoc->markChanged(true);
    }
    clearAllOutlineRects();
}

// --- Moving and stepping -----------------------------------------------------------------

void MScreenAssignment::moveSelectedQuestion(int step)
{
    MExpQuestion* q = singleSelected();
    // The target is found by number, so a step of -1 from question 5 aims at the place of question
    // 4. Null at the edge of the set ends the command before anything is changed or announced.
    MExpQuestion* target = q ? neighbourInSet(*m_pDoc, q, step) : nullptr;
    if (!target)
        return;
    clearAllOutlineRects();
    // The set cannot be null here: neighbourInSet has already found it for the same question.
    m_pDoc->findQuestionSet(q)->moveQuestion(q, target);
    m_pDoc->renumber();
    m_pDoc->markChanged(true);
    ensureVisible(q);
    if (m_pMainWindow)
        m_pMainWindow->saveAssignmentScrollPosition();
}

void MScreenAssignment::onActionQuestionMoveUp() { moveSelectedQuestion(-1); }

void MScreenAssignment::onActionQuestionMoveDown() { moveSelectedQuestion(+1); }

void MScreenAssignment::stepTo(MExpQuestion* question)
{
    // The question must not be null; both callers pass one they have just found.
    ensureVisible(question);
    selectQuestionExclusive(question);
    if (m_pMainWindow)
        m_pMainWindow->saveAssignmentScrollPosition();
}

void MScreenAssignment::onActionQuestionNext()
{
    if (m_selection.isEmpty()) {
        // Numbering need not begin at 1, so the first question is looked up by the document's
        // start number.
        selectQuestionExclusive(m_pDoc->findQuestionByNumber(m_pDoc->startNumber()));
        return;
    }
    clearAllOutlineRects();
    // Counts from the question selected first, not the one last clicked: with 7 and then 3
    // selected, the step goes to 8. At the end of the document nothing is found and the selection
    // stays.
    if (MExpQuestion* next = m_pDoc->findQuestionByNumber(m_selection.first()->number() + 1))
        stepTo(next);
}

void MScreenAssignment::onActionQuestionPrevious()
{
    // Unlike Next, this has no starting point of its own and does nothing without a selection.
    if (m_selection.isEmpty())
        return;
    clearAllOutlineRects();
    if (MExpQuestion* previous = m_pDoc->findQuestionByNumber(m_selection.first()->number() - 1))
        stepTo(previous);
}

// --- Replacing and deleting ----------------------------------------------------------------

void MScreenAssignment::onActionQuestionRegen()
{
    if (m_selection.isEmpty())
        return;
    clearAllOutlineRects();
    // The old questions are freed as they are replaced: the selection is rebuilt from what the
    // sets hand back and never drawn in between.
    const QList<MExpQuestion*> chosen = m_selection;
    m_selection.clear();
    QList<MExpQuestion*> replaced;
    QList<MExpQuestion*> unchanged;
    for (MExpQuestion* q : chosen) {
        // Questions skipped here are not added to the replaced list, so those of read-only sets
        // drop out of the selection.
        MGenerator* set = m_pDoc->findQuestionSet(q);
        if (!set || isReadOnlyQuestionSet(set))
            continue;
        // Returns the question now standing in that place; the same pointer back means that no
        // different one was found. After a replacement q must not be used again.
        MExpQuestion* now = set->regenerateQuestion(q);
        replaced.append(now);
        if (now == q)
            unchanged.append(q);
    }
    m_pDoc->renumber();
    // Must be set before markChanged, whose listeners may look at the selection, and after the
    // loop, when every pointer in it is current.
    m_selection = replaced;
    m_pDoc->markChanged(true);
    if (!unchanged.isEmpty())
        reportUnchangedQuestions(unchanged);
}

// A question whose set found no different one stays as it was; without a word the teacher
// would take the command for one that did nothing.
void MScreenAssignment::reportUnchangedQuestions(const QList<MExpQuestion*>& unchanged)
{
    // The selection is in the order of clicking, so the numbers are sorted, as integers and not as
    // text: 10, 2, 9 is reported as "2, 9, 10".
    QList<int> sorted;
    for (const MExpQuestion* q : unchanged)
        sorted << q->number();
    std::sort(sorted.begin(), sorted.end());
    QStringList numbers;
    for (int n : sorted)
        numbers << QString::number(n);
    const QString which = unchanged.size() == 1
        ? tr("No different question could be generated for question %1.").arg(numbers.first())
        : tr("No different questions could be generated for questions %1.").arg(numbers.join(QStringLiteral(", ")));
    QWidget* parent = m_pMainWindow ? static_cast<QWidget*>(m_pMainWindow) : this;
    DialogSeams::message(parent, 1, tr("Regenerate"),
        which + QStringLiteral("\n\n")
            + tr("The options of the question set may allow no other question.  To get new questions, relax the "
                 "options."));
}

void MScreenAssignment::onActionQuestionDelete()
{
    if (m_selection.isEmpty())
        return;
    clearAllOutlineRects();
    // The loop works on a copy, because the view must hold no pointer to a question that is being
    // freed.
    const QList<MExpQuestion*> chosen = m_selection;
    m_selection.clear();
    for (MExpQuestion* q : chosen) {
        MGenerator* set = m_pDoc->findQuestionSet(q);
        // Goes on to remove the set only when the question was deleted and was its last. With both
        // questions of a set chosen, the first pass leaves one and continues; the second leaves
        // none and the set goes too.
        if (!set || !set->deleteQuestion(q) || set->questionCount() > 0)
            continue;
        // The set leaves the document's list before it is deleted, so the lookup for the next
        // chosen question never meets a freed set.
        if (ListPosition pos = m_pDoc->questionSets.Find(set))
            m_pDoc->questionSets.RemoveAt(pos);
        delete set;
    }
    m_pDoc->renumber();
    m_pDoc->markChanged(true);
}

// --- Formats, choices and spacing ----------------------------------------------------------

void MScreenAssignment::changeSelectedFormat(int format)
{
    if (m_selection.isEmpty())
        return;
    clearAllOutlineRects();
    QList<MGenerator*> sets;
    for (MExpQuestion* q : std::as_const(m_selection)) {
        // Free response is set outright, multiple choice only tried. The outcome is not looked at,
        // so one question that cannot switch does not hold up the others.
        if (format == MQuestion::FreeResponse)
            q->setAnswerFormat(format);
        else
            q->trySetAnswerFormat(format);
        MGenerator* set = m_pDoc->findQuestionSet(q);
        if (set && !sets.contains(set))
            sets.append(set);
    }
    // A set takes the format as its own only when the whole set was chosen.
    for (MGenerator* set : std::as_const(sets)) {
        // Stops at the first question that is not selected. With four of a set's five questions
        // chosen, those four are changed and the set keeps its own format.
        bool whole = true;
        for (int i = 0; i < set->questionCount() && whole; ++i)
            whole = m_selection.contains(set->questionAt(i));
        if (whole)
            set->setAnswerFormat(format);
    }
    m_pDoc->markChanged(true);
}

void MScreenAssignment::onActionQuestionToFreeResponse() { changeSelectedFormat(MQuestion::FreeResponse); }

void MScreenAssignment::onActionQuestionToMultipleChoice() { changeSelectedFormat(MQuestion::MultipleChoice); }

void MScreenAssignment::onActionQuestionScrambleChoices()
{
    if (m_selection.isEmpty())
        return;
    clearAllOutlineRects();
    for (MExpQuestion* q : std::as_const(m_selection))
        q->shuffleChoices(false);
    m_pDoc->markChanged(true);
}

// Shared by both spacing commands: a positive amount widens the space after each selected
// question, a negative one narrows it.
void MScreenAssignment::spaceSelected(int twips)
{
    if (m_selection.isEmpty())
        return;
    clearAllOutlineRects();
    for (MExpQuestion* q : std::as_const(m_selection))
        q->addSpaceAfter(twips);
    m_pDoc->markChanged(true);
}

void MScreenAssignment::onActionQuestionIncreaseSpace() { spaceSelected(kQuestionSpaceStep); }

void MScreenAssignment::onActionQuestionDecreaseSpace() { spaceSelected(-kQuestionSpaceStep); }

// --- Looking at a question -----------------------------------------------------------------

void MScreenAssignment::onActionQuestionPresentationMode()
{
    // The slot is public and can be called while its action is disabled, so it checks for the
    // opener itself.
    if (m_selection.isEmpty() || !MainWindow::presentationOpener())
        return;
    // Hands over a number, not a pointer; with several questions selected it is that of the one
    // selected first.
    MainWindow::presentationOpener()(this, m_selection.first()->number());
}

void MScreenAssignment::onActionQuestionExport()
{
    // Does nothing for an empty or multiple selection. The document is not changed, so nothing is
    // announced.
    if (MExpQuestion* q = singleSelected())
        q->copyPictureToClipboard(400);
}
