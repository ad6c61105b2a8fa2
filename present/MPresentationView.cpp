/*
 * Shows one to four questions of the open document in a maximised window, with zoom, moves between
 * questions and switches for numbers, directions, lines and answers. The first question number,
 * the layout and the candidate questions decide what each pane shows, and refreshPanes carries
 * that state and the switches into the panes. Tool bar actions, filtered key presses and document
 * changes change the state and then refresh the panes and the enabled actions. Settings are read
 * at the end of construction and written on closing, when the document also gets its earlier
 * answers state back.
 */
#include "present/MPresentationView.h"

#include "app/services/ColorSchemeWatch.h"
#include "app/widgets/NumberInputDialog.h"
#include "app/widgets/StoredWindowGeometry.h"
#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/MReadOnlyGenerator.h"
#include "document/assignment/MDocument.h"
#include "present/MPresentationViewForm.h"
#include "present/MPresentationViewWidget.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QShortcut>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QAbstractSlider>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

namespace {

// The view keeps no reference of its own and asks the global object each time. The change observer
// is added and removed through this function too, so both calls must reach the same document.
MDocument& presentedDocument()
{
    return theGlobalObject.document();
}

// A stored value, or the default when it is missing or unreadable.
int storedInt(const QSettings& settings, const char* key, int fallback)
{
    bool ok = false;
    // The fallback given to value() covers a missing key; the ok flag covers a stored value that
    // does not convert, such as the text "abc".
    const int value = settings.value(QLatin1String(key), fallback).toInt(&ok);
    return ok ? value : fallback;
}

// The scroll area that holds a pane.
QScrollArea* areaOf(const MPresentationViewWidget* pane)
{
    // The walk goes up through all ancestors because a scroll area puts its content inside a
    // viewport widget, so the area is not the direct parent. A null pane gives null.
    for (QWidget* up = pane ? pane->parentWidget() : nullptr; up; up = up->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(up))
            return area;
    return nullptr;
}

// Both halves of a splitter are given this size. QSplitter fits the sizes to the room it has, so
// the ratio counts and equal values mean an even split.
constexpr int kSplitterStart = 2000;
// Highest slider position. With 25 percent a step above 100, position 24 stands for 700 percent.
constexpr int kZoomSteps = 24;

} // namespace

// The prompt of the jump command, held in a static function object so that it can be replaced. It
// receives the current number and the lowest and highest allowed ones, and returns the number to
// go to.
std::function<int(QWidget*, const QString&, int, int, int)> MPresentationView::askJumpTarget
    = [](QWidget* parent, const QString& label, int value, int minimum, int maximum) {
          // Cancelled, the question shown stays.
          int chosen = value;
          askNumberInRange(parent, QString(), label, chosen, minimum, maximum,
              Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
          return chosen;
      };

// The order matters: the form must exist before slots are connected and widgets inserted, the
// document's answers state must be saved before the panes are first filled, and the settings are
// read last because applying them runs the slots and refreshes the panes.
MPresentationView::MPresentationView(QWidget* parent, int firstNumber)
    : QMainWindow(parent)
    , m_form(std::make_unique<MPresentationViewForm>())
    , m_watcher(this, this)
{
    MPresentationViewForm& f = *m_form;
    f.setupUi(this);
    // Connects the slots named on_object_signal to the form's objects of that name, which setupUi
    // has just created. Renaming such a slot or its action drops the connection without a compile
    // error.
    QMetaObject::connectSlotsByName(this);

    // Takes the tool bar's show and hide entry out of the window's context menu, so the commands
    // cannot be hidden from there.
    f.toolBar->toggleViewAction()->setVisible(false);
    updateForDarkLightMode();
    connect(&m_watcher, &MSystemWatcher::paletteChanged, this, &MPresentationView::updateForDarkLightMode);
    f.menuBar->installEventFilter(this);
    // The window's own keys as well, for when it holds the focus itself.
    installEventFilter(this);
    f.toolBar->setIconSize(theGlobalObject.preferences.toolbarIconSize());

    // Each widget below is inserted directly before the regenerate action, so they end up in the
    // order of insertion: spacer, slider, percentage, separator.
    auto* spacer = new QLabel(QStringLiteral("  "), f.toolBar);
    spacer->setAccessibleName(QStringLiteral("Spacer1"));
    f.toolBar->insertWidget(f.actionRegenerate, spacer);
    m_zoomSlider = new QSlider(Qt::Horizontal, f.toolBar);
    m_zoomSlider->setRange(0, kZoomSteps);
    m_zoomSlider->setMaximumWidth(120);
    m_zoomSlider->setMaximumHeight(120);
    m_zoomSlider->setMinimumWidth(50);
    m_zoomSlider->setToolTip(tr("Zoom"));
    f.toolBar->insertWidget(f.actionRegenerate, m_zoomSlider);
    m_zoomLabel = new QLabel(f.toolBar);
    m_zoomLabel->setAlignment(Qt::AlignCenter);
    // Wide enough for the largest zoom, so the tool bar does not shift as the zoom changes.
    m_zoomLabel->setText(QStringLiteral("  888% "));
    m_zoomLabel->setMinimumWidth(m_zoomLabel->sizeHint().width());
    m_zoomLabel->setMaximumHeight(m_zoomLabel->sizeHint().height());
    m_zoomLabel->clear();
    f.toolBar->insertWidget(f.actionRegenerate, m_zoomLabel);
    f.toolBar->insertSeparator(f.actionRegenerate);

    connect(m_zoomSlider, &QSlider::valueChanged, this, &MPresentationView::onZoomChanged);
    connect(f.toolBar, &QToolBar::orientationChanged, this, &MPresentationView::onToolbarOrientationChanged);
    m_zoomSlider->setFocusPolicy(Qt::StrongFocus);
    m_zoomSlider->setAccessibleName(tr("Zoom"));
    // With the focus on the slider, the arrow, page, Home and End keys would otherwise move the
    // slider itself; the filter gives them their meaning for the window.
    m_zoomSlider->installEventFilter(this);

    // Has to come before readSettings, since filling the panes applies the answers switch to the
    // questions shown. closeEvent hands this value back to the document.
    m_savedAnswers = presentedDocument().answersRevealed() != 0;
    setWindowTitle(QString());
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowMaximizeButtonHint);
    setWindowState(Qt::WindowMaximized);

    connect(f.splitter, &QSplitter::splitterMoved, this, &MPresentationView::on_splitterMoved);
    connect(f.splitter_2, &QSplitter::splitterMoved, this, &MPresentationView::on_splitterMoved);
    // Zero counts as no particular question and starts the view at number 1.
    m_firstNumber = firstNumber == 0 ? 1 : firstNumber;
    // Without the fill a frame would not paint its own window colour, and the paper colour set by
    // setFrameBackground would not show.
    for (QFrame* frame : { f.frameTL, f.frameTR, f.frameBL, f.frameBR })
        frame->setAutoFillBackground(true);
    // Shift with the wheel scrolls a pane sideways, for a part wider than the pane.
    for (MPresentationViewWidget* pane : { f.questionWidgetTL, f.questionWidgetTR, f.questionWidgetBL, f.questionWidgetBR })
        if (QScrollArea* area = areaOf(pane))
            area->viewport()->installEventFilter(this);

    // Every command from the keyboard: each button takes the focus and runs its action on
    // Return; the tab order follows the tool bar.
    QWidget* previous = nullptr;
    auto chain = [&previous](QWidget* widget) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    };
    // The null entry marks the place of the zoom slider, which is a widget without an action.
    const QAction* const tabOrder[] = { f.actionPrint, f.actionShowNumbers, f.actionShowDirections, f.actionShowLines,
        f.actionShowAnswers, f.actionAutoHide, nullptr, f.actionRegenerate, f.actionPrevious, f.actionJump,
        f.actionNext, f.actionShowOneQuestion, f.actionShowTwoQuestionsLeftRight, f.actionShowTwoQuestionsTopBottom,
        f.actionShowThreeQuestions, f.actionShowFourQuestions };
    for (QAction* action : { f.actionPrint, f.actionShowNumbers, f.actionShowDirections, f.actionShowLines,
             f.actionShowAnswers, f.actionAutoHide, f.actionRegenerate, f.actionDiscard, f.actionReplace, f.actionAdd,
             f.actionPrevious, f.actionNext, f.actionJump, f.actionShowOneQuestion, f.actionShowTwoQuestionsLeftRight,
             f.actionShowTwoQuestionsTopBottom, f.actionShowThreeQuestions, f.actionShowFourQuestions }) {
        QWidget* button = f.toolBar->widgetForAction(action);
        // An action that has no widget on the tool bar gets no focus and no Return shortcut.
        if (!button)
            continue;
        button->setFocusPolicy(Qt::StrongFocus);
        button->installEventFilter(this);
        // The widget context makes the shortcut work only while this very button has the focus.
        // With a window-wide context the same Return key on all these buttons would be ambiguous
        // and trigger none of them.
        auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Return), button);
        shortcut->setContext(Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, action, &QAction::trigger);
    }
    for (const QAction* action : tabOrder) {
        QWidget* widget = action ? f.toolBar->widgetForAction(const_cast<QAction*>(action)) : m_zoomSlider;
        if (widget)
            chain(widget);
    }

    // The callback captures this window, so the id is kept for the destructor, which must remove
    // the callback before the window is gone.
    m_docChangedId = presentedDocument().changedObservers.add([this] { onDocumentChanged(); });

    // Sets the visibility of the navigation actions first, because updateNavigation and moveTo
    // both read it to tell whether moves are allowed.
    showNavigationActions(true);
    readSettings();

    // The slider signals only a change of value. A stored zoom of 0 equals its initial position
    // and sends nothing, so the label and the panes are set here in any case.
    onZoomChanged(m_zoomSlider->value());
    updateNavigation();
    updateRegenerateAction();
    watchColorScheme(this);
}

MPresentationView::~MPresentationView()
{
    presentedDocument().changedObservers.remove(m_docChangedId);
    // closeEvent deletes the candidates as well; a window destroyed without being closed still has
    // them here. After a close the pointers are null and this does nothing.
    deleteCandidates();
}

int MPresentationView::paneCountOf(int layout)
{
    // Layouts 1 and 2 both hold two questions, side by side and one above the other. Values
    // outside 0 to 3 count as four panes, in agreement with setProblemSetup.
    switch (layout) {
    case 0:
        return 1;
    case 1:
    case 2:
        return 2;
    case 3:
        return 3;
    default:
        return 4;
    }
}

bool MPresentationView::canRegenerate(const MGenerator* set)
{
    // New questions can be made for a set that exists, is not read-only and does not consist of
    // custom questions. A null set gives false, so callers may pass the result of a failed lookup.
    return set && !dynamic_cast<const MReadOnlyGenerator*>(set) && !set->isCustomQuestionSet();
}

MPresentationViewWidget* MPresentationView::pane(int k) const
{
    // Panes are counted from 1 in reading order. Pane 2 depends on the layout: in layout 2 it is
    // the bottom left one, since the top right one is hidden, and in the others it is the top
    // right one. Numbers outside 1 to 4 give null.
    switch (k) {
    case 1:
        return m_form->questionWidgetTL;
    case 2:
        return m_layout == 2 ? m_form->questionWidgetBL : m_form->questionWidgetTR;
    case 3:
        return m_form->questionWidgetBL;
    case 4:
        return m_form->questionWidgetBR;
    default:
        return nullptr;
    }
}

// --- Panes ---------------------------------------------------------------------------------

void MPresentationView::refreshPanes()
{
    MDocument& doc = presentedDocument();
    const int count = paneCount();
    for (int k = 1; k <= count; ++k) {
        // A candidate takes precedence over the document's question at the same place. With first
        // number 5 and three panes, the lookups are for 5, 6 and 7.
        MQuestion* question = m_candidates[k - 1];
        if (!question)
            question = doc.findQuestionByNumber(m_firstNumber + k - 1);
        // The question may be null when the numbers run past the end of the document; the pane is
        // then given null instead of keeping its last question.
        pane(k)->setQuestion(question);
    }
    const MPresentationViewForm& f = *m_form;
    // The switches go to all four panes, hidden ones included, so a pane that a later layout
    // brings into view already agrees with the tool bar.
    for (MPresentationViewWidget* widget :
        { f.questionWidgetTL, f.questionWidgetTR, f.questionWidgetBL, f.questionWidgetBR }) {
        widget->setPrintNumber(f.actionShowNumbers->isChecked());
        widget->showAnswers(f.actionShowAnswers->isChecked());
        widget->showLines(f.actionShowLines->isChecked());
    }
    // Called directly as well as by the toggle, because the directions depend on the questions
    // shown and must be looked up again whenever those change.
    on_actionShowDirections_toggled(f.actionShowDirections->isChecked());
}

void MPresentationView::on_actionShowDirections_toggled(bool bChecked)
{
    const MPresentationViewForm& f = *m_form;
    // All four panes are cleared first, so a pane without a question or set, or one outside the
    // layout, does not keep the directions of an earlier question.
    for (MPresentationViewWidget* widget :
        { f.questionWidgetTL, f.questionWidgetTR, f.questionWidgetBL, f.questionWidgetBR })
        widget->setDirections(CString());
    if (!bChecked)
        return;
    // A candidate comes from the set of the document's question under it, so that set's
    // directions hold for it too.
    MDocument& doc = presentedDocument();
    for (int k = 1; k <= paneCount(); ++k) {
        const MExpQuestion* question = doc.findQuestionByNumber(m_firstNumber + k - 1);
        if (const MGenerator* set = question ? doc.findQuestionSet(question) : nullptr)
            pane(k)->setDirections(set->effectiveDirections());
    }
}

void MPresentationView::on_actionShowNumbers_toggled(bool bChecked)
{
    const MPresentationViewForm& f = *m_form;
    for (MPresentationViewWidget* widget :
        { f.questionWidgetTL, f.questionWidgetTR, f.questionWidgetBL, f.questionWidgetBR })
        widget->setPrintNumber(bChecked ? 1 : 0);
}

void MPresentationView::on_actionShowLines_toggled(bool bChecked)
{
    const MPresentationViewForm& f = *m_form;
    for (MPresentationViewWidget* widget :
        { f.questionWidgetTL, f.questionWidgetTR, f.questionWidgetBL, f.questionWidgetBR })
        widget->showLines(bChecked);
}

void MPresentationView::on_actionShowAnswers_toggled(bool bChecked)
{
    const MPresentationViewForm& f = *m_form;
    for (MPresentationViewWidget* widget :
        { f.questionWidgetTL, f.questionWidgetTR, f.questionWidgetBL, f.questionWidgetBR })
        widget->showAnswers(bChecked);
}

void MPresentationView::onDocumentChanged()
{
    // The document may have gained, lost or replaced questions, so the panes look theirs up again
    // by number, and the actions are then enabled by what exists now.
    refreshPanes();
    updateNavigation();
    updateRegenerateAction();
}

// --- Layouts -------------------------------------------------------------------------------

void MPresentationView::setProblemSetup(int setup)
{
    MPresentationViewForm& f = *m_form;
    // Must be set before refreshPanes, which takes the pane count and the meaning of pane 2 from
    // it.
    m_layout = setup;
    for (QSplitter* splitter : { f.splitter_3, f.splitter, f.splitter_2 })
        splitter->setSizes({ kSplitterStart, kSplitterStart });
    // Layouts 0 to 3 show chosen frames; anything else, 4 included, shows all four. For layout 2,
    // only the top left and bottom left frames remain.
    const bool known = setup >= 0 && setup <= 3;
    f.frameTL->show();
    f.frameTR->setVisible(!known || setup == 1 || setup == 3);
    f.frameBL->setVisible(!known || setup == 2 || setup == 3);
    f.frameBR->setVisible(!known);
    // The second splitter is hidden together with both right-hand frames, so in layouts 0 and 2
    // the left side can take the full width.
    f.splitter_2->setVisible(!known || setup == 1 || setup == 3);
    QAction* const layoutActions[] = { f.actionShowOneQuestion, f.actionShowTwoQuestionsLeftRight,
        f.actionShowTwoQuestionsTopBottom, f.actionShowThreeQuestions, f.actionShowFourQuestions };
    for (int i = 0; i < 5; ++i)
        layoutActions[i]->setChecked(i == setup);
    refreshPanes();
    updateRegenerateAction();
}

void MPresentationView::on_actionShowOneQuestion_triggered()
{
    setProblemSetup(0);
}

void MPresentationView::on_actionShowTwoQuestionsLeftRight_triggered()
{
    setProblemSetup(1);
}

void MPresentationView::on_actionShowTwoQuestionsTopBottom_triggered()
{
    setProblemSetup(2);
}

void MPresentationView::on_actionShowThreeQuestions_triggered()
{
    setProblemSetup(3);
}

void MPresentationView::on_actionShowFourQuestions_triggered()
{
    setProblemSetup(4);
}

void MPresentationView::on_splitterMoved()
{
    // The slot serves both splitters and learns from sender() which one was dragged, so it has an
    // effect only when run by their signal. The other one then gets the same sizes, which keeps
    // the dividers aligned.
    auto* moved = qobject_cast<QSplitter*>(sender());
    QSplitter* other = moved == m_form->splitter ? m_form->splitter_2 : m_form->splitter;
    if (!moved || (moved != m_form->splitter && moved != m_form->splitter_2))
        return;
    // Keeps the other splitter silent while it is adjusted, so that it cannot call this slot back.
    const QSignalBlocker blocker(other);
    other->setSizes(moved->sizes());
}

// --- Moves ---------------------------------------------------------------------------------

void MPresentationView::hideAnswersIfAutoHide()
{
    // Unchecking the action runs its toggled slot, which hides the answers in the panes; nothing
    // more is needed here.
    if (m_form->actionAutoHide->isChecked() && m_form->actionShowAnswers->isChecked())
        m_form->actionShowAnswers->setChecked(false);
}

void MPresentationView::moveTo(int target)
{
    // New questions stand for the document's questions under their panes and go into those
    // questions' sets; moving would put other questions under them, so there is no move
    // until they are discarded, put in place or added.
    if (!m_form->actionNext->isVisible())
        return;
    // A number without a question leaves everything as it is. The keys rely on this check, as they
    // ask for the next or previous number without testing the ends.
    if (!presentedDocument().findQuestionByNumber(target))
        return;
    // Comes before the new questions are put into the panes, because refreshPanes would otherwise
    // show them with their answers.
    hideAnswersIfAutoHide();
    m_firstNumber = target;
    refreshPanes();
    updateNavigation();
    updateRegenerateAction();
    // The questions start at their top left, whatever part of the last ones was in view.
    scrollPanes(QAbstractSlider::SliderToMinimum, Qt::Vertical | Qt::Horizontal);
}

void MPresentationView::scrollPanes(int action, Qt::Orientations bars)
{
    const auto sliderAction = static_cast<QAbstractSlider::SliderAction>(action);
    // Only the panes of the current layout scroll, all by the same action, so they move together.
    // A pane outside a scroll area is passed over.
    for (int k = 1; k <= paneCount(); ++k) {
        if (QScrollArea* area = areaOf(pane(k))) {
            if (bars.testFlag(Qt::Vertical))
                area->verticalScrollBar()->triggerAction(sliderAction);
            if (bars.testFlag(Qt::Horizontal))
                area->horizontalScrollBar()->triggerAction(sliderAction);
        }
    }
}

bool MPresentationView::wheelSideways(QObject* viewport, QWheelEvent* wheel)
{
    // Handles a vertical turn made with Shift. A wheel event that already has a horizontal part is
    // left to the normal handling.
    if (!wheel->modifiers().testFlag(Qt::ShiftModifier) || wheel->angleDelta().x() != 0)
        return false;
    // The event filter also sits on the menu bar, the slider, the buttons and the window, so the
    // object must prove to be the viewport of a scroll area. A maximum of 0 means that there is
    // nothing to scroll sideways.
    auto* area = qobject_cast<QScrollArea*>(viewport->parent());
    if (!area || area->viewport() != viewport || area->horizontalScrollBar()->maximum() == 0)
        return false;
    // The bar takes the wheel's turn as a plain one: with Shift it would move a page at once.
    QWheelEvent plain(wheel->position(), wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
        wheel->buttons(), wheel->modifiers() & ~Qt::ShiftModifier, wheel->phase(), wheel->inverted(), wheel->source());
    // sendEvent delivers at once, so the event can live on the stack. The result is true even at
    // the end of the bar, which keeps the pane from scrolling vertically instead.
    QCoreApplication::sendEvent(area->horizontalScrollBar(), &plain);
    return true;
}

void MPresentationView::on_actionPrevious_triggered()
{
    moveTo(m_firstNumber - 1);
}

void MPresentationView::on_actionNext_triggered()
{
    // One question at a time, whatever the layout: with four panes on 1 to 4, the next step shows
    // 2 to 5.
    moveTo(m_firstNumber + 1);
}

void MPresentationView::on_actionJump_triggered()
{
    MDocument& doc = presentedDocument();
    const int first = doc.startNumber();
    // The last number is inclusive: a document that starts at 5 and has 10 questions offers 5 to
    // 14.
    const int last = first + doc.questionCount() - 1;
    const QString label = QStringLiteral("Jump to problem # (") + QString::number(first) + QLatin1Char('-')
        + QString::number(last) + QStringLiteral("):");
    const int target = askJumpTarget(this, label, m_firstNumber, first, last);
    if (target != 0)
        moveTo(target);
}

// Looks one question ahead and one back, so Previous is off at the first question and Next at the
// last. It depends on m_firstNumber and the visibility of the actions, and has to run after either
// changes.
void MPresentationView::updateNavigation()
{
    MPresentationViewForm& f = *m_form;
    MDocument& doc = presentedDocument();
    // Hidden actions stay disabled, so their shortcuts do nothing.
    f.actionPrevious->setEnabled(f.actionPrevious->isVisible() && doc.findQuestionByNumber(m_firstNumber - 1));
    f.actionNext->setEnabled(f.actionNext->isVisible() && doc.findQuestionByNumber(m_firstNumber + 1));
    f.actionJump->setEnabled(f.actionJump->isVisible() && doc.questionCount() > 1);
}

void MPresentationView::updateRegenerateAction()
{
    MDocument& doc = presentedDocument();
    bool any = false;
    // One pane whose set can make new questions is enough, so the search stops at the first. The
    // document's questions are asked, not the candidates, since the sets belong to them.
    for (int k = 0; k < paneCount() && !any; ++k) {
        const MExpQuestion* question = doc.findQuestionByNumber(m_firstNumber + k);
        any = question && canRegenerate(doc.findQuestionSet(question));
    }
    m_form->actionRegenerate->setEnabled(any);
}

// Switches between two states of the tool bar: moving and choosing layouts, or deciding about new
// questions. The visibility set here is also what moveTo tests before it allows a move.
void MPresentationView::showNavigationActions(bool navigation)
{
    MPresentationViewForm& f = *m_form;
    for (QAction* action :
        { f.actionPrevious, f.actionNext, f.actionJump, f.actionShowOneQuestion, f.actionShowTwoQuestionsLeftRight,
            f.actionShowTwoQuestionsTopBottom, f.actionShowThreeQuestions, f.actionShowFourQuestions }) {
        action->setVisible(navigation);
        action->setEnabled(navigation);
    }
    for (QAction* action : { f.actionDiscard, f.actionReplace, f.actionAdd }) {
        action->setVisible(!navigation);
        action->setEnabled(!navigation);
    }
    // The loop above enabled the navigation actions without regard to the position, so those with
    // nowhere to go are turned off again.
    if (navigation)
        updateNavigation();
}

void MPresentationView::deleteCandidates()
{
    // The loop variable refers to the array entry itself, so the entry becomes null and not a
    // copy. refreshPanes reads null as no candidate and shows the document's question.
    for (MExpQuestion*& candidate : m_candidates) {
        delete candidate;
        candidate = nullptr;
    }
}

// --- Zoom and keys -------------------------------------------------------------------------

void MPresentationView::onZoomChanged(int value)
{
    // Slider position 0 is 100 percent and each step adds 25, so position 7 gives 275 percent.
    const int zoom = 100 + 25 * value;
    m_zoomLabel->setText(QString::asprintf(" %i%%", zoom));
    const MPresentationViewForm& f = *m_form;
    for (MPresentationViewWidget* widget :
        { f.questionWidgetTL, f.questionWidgetTR, f.questionWidgetBL, f.questionWidgetBR })
        widget->setZoom(zoom);
}

void MPresentationView::onToolbarOrientationChanged(Qt::Orientation o)
{
    m_zoomSlider->setOrientation(o);
    // Length and thickness change places with the orientation, so the slider stays 50 to 120 long
    // and 19 thick on a vertical tool bar too.
    if (o == Qt::Horizontal) {
        m_zoomSlider->setMaximumSize(120, 19);
        m_zoomSlider->setMinimumSize(50, 19);
    } else {
        m_zoomSlider->setMaximumSize(19, 120);
        m_zoomSlider->setMinimumSize(19, 50);
    }
}

// Gives the window one set of keys, whichever of the watched widgets has the focus. True means the
// event ends here; the rest goes on to the base class and then to the widget.
bool MPresentationView::eventFilter(QObject* object, QEvent* event)
{
    // After Alt is pressed and released the menu bar holds the keyboard focus with nothing
    // open; the keys belong to the window again.
    if (object == m_form->menuBar && event->type() == QEvent::Paint && m_form->menuBar->hasFocus()
        && !m_form->menuBar->activeAction())
        setFocus(Qt::OtherFocusReason);
    if (event->type() == QEvent::Wheel && wheelSideways(object, static_cast<QWheelEvent*>(event)))
        return true;
    if (event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(object, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool alt = key->modifiers().testFlag(Qt::AltModifier);
    switch (key->key()) {
    case Qt::Key_Escape:
        close();
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_Up:
        // The slider keeps the value within its range, so a step beyond either end changes nothing
        // and needs no test here.
        m_zoomSlider->setValue(m_zoomSlider->value() + 1);
        return true;
    case Qt::Key_Minus:
    case Qt::Key_Down:
        m_zoomSlider->setValue(m_zoomSlider->value() - 1);
        return true;
    case Qt::Key_Right:
        // Left and Right move between questions, and with Alt they change the zoom as Up and Down
        // do.
        if (alt)
            m_zoomSlider->setValue(m_zoomSlider->value() + 1);
        else
            moveTo(m_firstNumber + 1);
        return true;
    case Qt::Key_Left:
        if (alt)
            m_zoomSlider->setValue(m_zoomSlider->value() - 1);
        else
            moveTo(m_firstNumber - 1);
        return true;
    case Qt::Key_PageDown:
        scrollPanes(QAbstractSlider::SliderPageStepAdd);
        return true;
    case Qt::Key_PageUp:
        scrollPanes(QAbstractSlider::SliderPageStepSub);
        return true;
    case Qt::Key_Home:
        scrollPanes(QAbstractSlider::SliderToMinimum);
        return true;
    case Qt::Key_End:
        scrollPanes(QAbstractSlider::SliderToMaximum);
        return true;
    default:
        return QMainWindow::eventFilter(object, event);
    }
}

// --- Scheme --------------------------------------------------------------------------------

void MPresentationView::setFrameBackground(const QColor& color)
{
    // Starts from the application's palette for frames, so the other colours follow the style. The
    // window colour is set for all colour groups, so an inactive window keeps the same paper.
    QPalette palette = QApplication::palette("QFrame");
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(color));
    for (QFrame* frame : { m_form->frameTL, m_form->frameTR, m_form->frameBL, m_form->frameBR })
        frame->setPalette(palette);
}

void MPresentationView::updateForDarkLightMode()
{
    const bool dark = theGlobalObject.isDarkScheme();
    MPresentationViewForm& f = *m_form;
    f.setIconScheme(dark);
    // The panes stay light, as paper.
    setFrameBackground(dark ? QColor(240, 240, 240) : QColor(255, 255, 255));
}

// --- Settings and closing ------------------------------------------------------------------

void MPresentationView::readSettings()
{
    MPresentationViewForm& f = *m_form;
    QSettings settings;
    settings.beginGroup(QStringLiteral("Isolate"));
    const int autoHide = storedInt(settings, "AutoHideAnswer", 1);
    const int printAnswer = storedInt(settings, "PrintAnswer", 0);
    // Sets the layout and fills the panes a first time. The switches set below reach the panes
    // through their toggled slots.
    setProblemSetup(storedInt(settings, "N-up", 0));
    // Anything but landscape reads as portrait, so that choosing landscape is remembered.
    m_printOrientation = storedInt(settings, "DefaultPrintOrientation", 0) == 0 ? 0 : 1;
    // Runs onZoomChanged if the value differs from the current one. The slider limits a stored
    // number outside 0 to 24 to the nearer end.
    m_zoomSlider->setValue(storedInt(settings, "Size", 7));
    f.actionShowNumbers->setChecked(storedInt(settings, "PrintNumber", 1) != 0);
    f.actionShowDirections->setChecked(storedInt(settings, "PrintDirections", 1) != 0);
    // With automatic hiding on, the window opens with the answers hidden even if they were showing
    // when it was last closed.
    f.actionShowAnswers->setChecked(autoHide == 0 && printAnswer != 0);
    f.actionAutoHide->setChecked(autoHide != 0);
    f.actionShowLines->setChecked(storedInt(settings, "DrawLines", 1) != 0);
    // A switch stored off toggles nothing, so the panes are given every switch once more.
    refreshPanes();
    settings.beginGroup(QStringLiteral("Window"));
    StoredWindowGeometry::restore(*this, settings.value(QStringLiteral("Geometry")).toByteArray());
    // The version 0 must equal the one given to saveState in writeSettings, or the stored state is
    // refused.
    restoreState(settings.value(QStringLiteral("State")).toByteArray(), 0);
    settings.endGroup();
    settings.endGroup();
    // The window itself is not shown yet, so isVisible would be false in any case. isVisibleTo
    // tells whether the restored state has hidden the bar itself.
    if (!f.toolBar->isVisibleTo(this))
        f.toolBar->show();
    // A tool bar that the restored state has left in none of the four areas is docked at the top.
    const Qt::ToolBarArea area = toolBarArea(f.toolBar);
    if (area != Qt::LeftToolBarArea && area != Qt::RightToolBarArea && area != Qt::TopToolBarArea
        && area != Qt::BottomToolBarArea)
        addToolBar(Qt::TopToolBarArea, f.toolBar);
}

// Writes the keys that readSettings reads, under the same nested groups, so a renamed key or group
// must change in both. Switches are stored as 1 or 0 and the zoom as the slider position, not the
// percentage.
void MPresentationView::writeSettings()
{
    const MPresentationViewForm& f = *m_form;
    QSettings settings;
    settings.beginGroup(QStringLiteral("Isolate"));
    settings.setValue(QStringLiteral("PrintNumber"), f.actionShowNumbers->isChecked() ? 1 : 0);
    settings.setValue(QStringLiteral("PrintDirections"), f.actionShowDirections->isChecked() ? 1 : 0);
    settings.setValue(QStringLiteral("PrintAnswer"), f.actionShowAnswers->isChecked() ? 1 : 0);
    settings.setValue(QStringLiteral("AutoHideAnswer"), f.actionAutoHide->isChecked() ? 1 : 0);
    settings.setValue(QStringLiteral("DrawLines"), f.actionShowLines->isChecked() ? 1 : 0);
    settings.setValue(QStringLiteral("Size"), m_zoomSlider->value());
    settings.setValue(QStringLiteral("N-up"), m_layout);
    settings.setValue(QStringLiteral("DefaultPrintOrientation"), m_printOrientation);
    settings.beginGroup(QStringLiteral("Window"));
    settings.setValue(QStringLiteral("Geometry"), saveGeometry());
    settings.setValue(QStringLiteral("State"), saveState(0));
    settings.endGroup();
    settings.endGroup();
}

void MPresentationView::closeEvent(QCloseEvent* event)
{
    // Comes first, while the switches and the window geometry are still as the user left them.
    writeSettings();
    // The panes gave every question they showed the answers switch; the document's own
    // state puts them back.
    presentedDocument().setAnswersRevealed(m_savedAnswers);
    // Candidates not taken over by now belong to this window and go with it.
    deleteCandidates();
    event->accept();
}

namespace {

// The main window (a lower layer) opens the presentation through its hook.
const bool presentationHooked = [] {
    // Runs while the program's static objects are initialised, as part of computing the constant.
    // The constant's value has no use of its own; it gives the assignment a place to happen.
    MainWindow::presentationOpener() = [](QWidget* parent, int firstNumber) {
        auto* window = new MPresentationView(parent, firstNumber);
        // No pointer to the window is kept, so it must delete itself once closeEvent has accepted
        // the close.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    };
    return true;
}();

} // namespace
