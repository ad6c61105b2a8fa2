#pragma once

#include "app/views/MPagePictureBudget.h"
#include "document/assignment/MFlowResumePoints.h"
#include "document/assignment/MCallbackList.h"
#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>
#include <cstdint>
#include <functional>
#include <utility>

class MDocument;
class MExpQuestion;
class MGenerator;
class MIntPoint;
class MainWindow;
class MScreenPage;
class QAction;
class QMenu;
class QVBoxLayout;

// Slots take questions and sets by pointer; the meta-object needs no more than that.
Q_DECLARE_OPAQUE_POINTER(MExpQuestion*)
Q_DECLARE_OPAQUE_POINTER(MGenerator*)

// A hit on the view: the page (from 1; -1 outside every page) and the point of that page in
// twips, origin at the paper's top-left corner, y up.
struct MPagePoint
{
    int page = -1;
    int x = 0;
    int y = 0;
};

// The assignment on screen: every page of the document one above the other, centred over a
// grey gradient. It owns the question selection, turns the mouse into selection changes,
// hover outlines and dragging a question to another place in its set, and follows the
// document only through the document's change list. It has no signals: it tells the main
// window, and the document through MDocument::markChanged.
//
// The selection holds pointers into the document in selection order; the last is the anchor
// of Shift ranges. Whoever replaces questions behind the view's back clears it first.
class MScreenAssignment : public QWidget
{
    Q_OBJECT
public:
    // The commands on the selected questions, in the order the view makes them.
    enum QuestionAction : int
    {
        QuestionChangeOptions,
        QuestionChangeDirections,
        QuestionEdit,
        QuestionRegenerate,
        QuestionMoveUp,
        QuestionMoveDown,
        QuestionDelete,
        QuestionToFreeResponse,
        QuestionToMultipleChoice,
        QuestionScrambleChoices,
        QuestionIncreaseSpace,
        QuestionDecreaseSpace,
        QuestionPresentationMode,
        QuestionExport,
        QuestionContext,
        QuestionNext,
        QuestionPrevious,
        QuestionActionCount
    };

    explicit MScreenAssignment(QWidget* parent = nullptr);
    ~MScreenAssignment() override;

    QAction* questionAction(QuestionAction which) const { return m_questionActions[which]; }
    // Null until the menu first opened.
    QMenu* contextMenu() const { return m_pContextMenu; }
    // Fills the question menu for the selection and sets the commands' enabled states.
    void updateContextMenu();
    // Runs the question menu at a global position; replaced by tests.
    static std::function<void(QMenu* menu, const QPoint& at)> contextMenuRunner;

    // The main window (not owned) is told the set of the question last clicked.
    void setMainWindow(MainWindow* mainWindow) { m_pMainWindow = mainWindow; }

    const QList<MExpQuestion*>& selectedQuestions() const { return m_selection; }
    int zoom() const { return m_nZoom; }
    MCallbackList& zoomList() { return m_zoomList; }
    int pageWidgetCount() const;
    // The page widget of a page number (from 1), or null.
    MScreenPage* pageWidget(int page) const;

    MPagePoint pageHitPoint(const QPoint& viewPoint) const;
    QPoint pageToViewPoint(int page, const MIntPoint& twips) const;
    // Adds or removes page widgets until there is one per page of the laid-out document.
    void syncPageWidgets();
    // The memory the pages' pictures may hold together.
    MPagePictureBudget& pictureBudget() { return m_pictureBudget; }
    // Where each set's part of the flow began on the pages drawn so far, so that the next
    // page drawn continues from the set that reaches it instead of laying out every set
    // above it; null while another document stands in for the view's (a print run).
    MFlowResumePoints* screenFlow();
    // How many pages above and below those on screen are drawn ahead while the window is
    // idle, so that the next step of a scroll shows a page already drawn.
    static constexpr int kPagesAhead = 2;
    // The part of the view its window shows, in the view's coordinates: empty when hidden.
    // Found through the few widgets above the view, never through the pages.
    QRect shownRect() const;
    // The first and last page on screen (from 1); first > last when none is.
    std::pair<int, int> pagesOnScreen() const;
    // A page on screen has been painted: the pages beside it are drawn at the next idle
    // moments, one a step, unless a scroll or a change comes first.
    void drawAheadWhenIdle();

public slots:
    void clearSelectedQuestions();
    void selectQuestionAdditional(MExpQuestion* pQuestion);
    void selectQuestionExclusive(MExpQuestion* pQuestion);
    void selectQuestionsExclusive(const QList<MExpQuestion*>& newSelection, MExpQuestion* pPutLast = nullptr);
    void selectSetAdditional(MGenerator* pGenerator);
    void selectSetExclusive(MGenerator* pGenerator);
    void selectFromLastToGivenExclusive(MExpQuestion* pQuestion);
    void selectFromLastToGivenAdditional(MExpQuestion* pQuestion);
    void selectPageAdditional(int nPage);
    void selectPageExclusive(int nPage);
    void deselectQuestion(MExpQuestion* pQuestion);
    void toggleSelection(MExpQuestion* pQuestion);
    void ensureVisible(MGenerator* pGenerator);
    void ensureVisible(MExpQuestion* pQuestion);
    void ensureVisible(const QRect& rect);
    void clearAllOutlineRects();
    void clearAllDragDropIndicatorRects();
    void redrawAllPages();
    void setDocument(MDocument* pDoc);
    // 1 to 1000 percent; other values and the current one are ignored.
    void setZoom(int zoom);
    void docChanged();
    // Commands on the selected questions (MScreenAssignmentCommands.cpp).
    void onActionQuestionChangeOptions();
    void onActionQuestionChangeDirections();
    void onActionQuestionEdit();
    void onActionQuestionMoveUp();
    void onActionQuestionMoveDown();
    void onActionQuestionRegen();
    void onActionQuestionDelete();
    void onActionQuestionToFreeResponse();
    void onActionQuestionToMultipleChoice();
    void onActionQuestionScrambleChoices();
    void onActionQuestionIncreaseSpace();
    void onActionQuestionDecreaseSpace();
    void onActionQuestionPresentationMode();
    void onActionQuestionExport();
    void onActionQuestionContext();
    void onActionQuestionNext();
    void onActionQuestionPrevious();

private slots:
    void onContextMenuHidden();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // On the heading: the heading dialog; on a set's directions: the directions dialog.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // The Menu key opens the selected question's menu, as Shift+F10 does; the mouse's menu
    // comes with its press. Neither reaches the window, whose own menu is not this view's.
    void contextMenuEvent(QContextMenuEvent* event) override;
    // The pointer went to the toolbar, the topic list or off the window: no outline stays.
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Scrolling moves the view and a new layout resizes it: what is under the still mouse
    // changes, and the hover outline follows.
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void drawAheadStep();
    void redrawPage(int page);
    // Outlines the heading, directions or question at a point of the view, on its page only;
    // refresh false leaves the pages to be drawn by the caller.
    void outlineAt(const QPoint& at, bool refresh);
    // The outline for where the mouse stands now, or none when it is not over the view. The
    // layout changes without the mouse moving, so every change places the outline afresh.
    void placeHoverOutline(bool refresh);
    // The outline on that page (null: none), taken off the page that held it.
    void setOutline(MScreenPage* page, const QRect& rect, bool refresh);
    void redrawPagesOf(const QList<MExpQuestion*>& questions);
    QRect questionViewRect(const MExpQuestion* question) const;
    MScreenPage* pageAt(const QPoint& viewPoint) const;
    void setDragCursor(Qt::CursorShape shape);
    void tellMainWindowSetOf(MExpQuestion* question);
    void createActions();
    // The one selected question, or null when none or several are selected.
    MExpQuestion* singleSelected() const;
    // Moves the one selected question onto the place of its neighbour in the set, step
    // numbers away.
    void moveSelectedQuestion(int step);
    void spaceSelected(int twips);
    void changeSelectedFormat(int format);
    // Tells the teacher which questions Regenerate left as they were.
    void reportUnchangedQuestions(const QList<MExpQuestion*>& unchanged);
    // Selects the question (from outside the current selection) and scrolls to it.
    void stepTo(MExpQuestion* question);
    // The questions numbered from the last selected to pQuestion, both included, for a range
    // selection. False when there is none: no question, the question is the last selected,
    // or nothing was selected, and the question alone is selected then.
    bool rangeFromLastSelected(MExpQuestion* pQuestion, QList<MExpQuestion*>& range);

    MainWindow* m_pMainWindow = nullptr; // not owned
    QVBoxLayout* m_pPagesLayout;      // owned through the widget's layout
    MDocument* m_pDoc = nullptr;      // not owned
    QList<MExpQuestion*> m_selection;
    int m_nZoom = 100;
    bool m_bDragging = false;
    MExpQuestion* m_pDragQuestion = nullptr;
    int m_nOutlinedPage = 0; // the page that may hold the hover outline; 0: none
    bool m_bOverrideCursor = false;
    std::int64_t m_docChangedId = 0;
    MCallbackList m_zoomList;
    // The destructor deletes the pages, which release their pictures, while this lives.
    MPagePictureBudget m_pictureBudget;
    QTimer m_aheadTimer;
    // Dropped whenever what the pages show may have changed (redrawAllPages, which every
    // change reaches) and when the answers are shown or hidden without one, as a print
    // run does for its answer copy.
    MFlowResumePoints m_flow;
    bool m_flowRevealed = false;
    QAction* m_questionActions[QuestionActionCount] = {}; // children of the view
    QMenu* m_pContextMenu = nullptr;                       // child of the view
};
