/*
 * Shows an assignment as a column of page widgets and turns the mouse into selection, reordering,
 * editing and hover outlines. The document does the layout and the hit tests in page twips, and
 * pageHitPoint and pageToViewPoint convert between those and view pixels. A change to the document
 * arrives in docChanged, which prunes the selection, matches the number of page widgets and
 * redraws them. Once the pages on screen have their pictures, a timer draws their neighbours one
 * at a time within the picture budget. The last entry of m_selection is the anchor from which a
 * Shift range runs.
 */
#include "app/views/MScreenAssignment.h"

#include "app/views/MScreenPage.h"
#include "app/window/MainWindow.h"
#include "core/drawing/MIntRect.h"
#include "core/util/MGlobalObject.h"
#include "core/util/NumericUtils.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/assignment/MDocument.h"
#include <QtCore/QSet>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QLinearGradient>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QScrollArea>
#include <algorithm>

namespace {

// A twips rectangle (y up) in the form the pages take their marks.
QRect markRect(const MIntRect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

} // namespace

MScreenAssignment::MScreenAssignment(QWidget* parent)
    : QWidget(parent)
{
    m_pPagesLayout = new QVBoxLayout;
    m_pPagesLayout->setSpacing(10);
    m_pPagesLayout->setContentsMargins(0, 0, 0, 0);
    auto* centring = new QHBoxLayout;
    centring->addStretch();
    centring->addLayout(m_pPagesLayout);
    centring->addStretch();
    centring->setContentsMargins(10, 10, 10, 10);
    setLayout(centring);

    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Assignment view"));
    // Sets m_pDoc, which the next line needs to register its observer.
    setDocument(&theGlobalObject.document());
    m_docChangedId = m_pDoc->changedObservers.add([this] { docChanged(); });
    createActions();
    m_aheadTimer.setSingleShot(true);
    // An interval of zero fires once the event loop has dealt with what is waiting, so drawing
    // ahead gives way to input and painting.
    m_aheadTimer.setInterval(0);
    connect(&m_aheadTimer, &QTimer::timeout, this, &MScreenAssignment::drawAheadStep);
}

MScreenAssignment::~MScreenAssignment()
{
    if (m_pDoc)
        m_pDoc->changedObservers.remove(m_docChangedId);
    // The override cursor belongs to the whole application and would outlive the view if a drag
    // were still under way.
    if (m_bOverrideCursor)
        QGuiApplication::restoreOverrideCursor();
    // The pages leave the zoom list and the document's page-settings list while both live.
    while (QLayoutItem* item = m_pPagesLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

int MScreenAssignment::pageWidgetCount() const { return m_pPagesLayout->count(); }

// Pages count from 1 and layout items from 0. A number out of range gives null, which redrawPage,
// setOutline and drawAheadStep rely on instead of checking the range themselves.
MScreenPage* MScreenAssignment::pageWidget(int page) const
{
    if (page < 1 || page > m_pPagesLayout->count())
        return nullptr;
    return static_cast<MScreenPage*>(m_pPagesLayout->itemAt(page - 1)->widget());
}

// --- Pages ---------------------------------------------------------------------------------

void MScreenAssignment::syncPageWidgets()
{
    // A document gets at least one page widget, even if its layout reports no pages; without a
    // document there are none.
    const int n = m_pDoc ? std::max(1, ceilToInt(m_pDoc->layoutPages(true, false))) : 0;
    int count = m_pPagesLayout->count();
    if (count == n)
        return;
    // The view is hidden while pages come and go, to spare a layout pass for each. Hiding takes
    // the keyboard focus away, so both states are noted here and put back below.
    const bool wasHidden = isHidden();
    const bool hadFocus = hasFocus();
    hide();
    for (; count < n; ++count)
        m_pPagesLayout->addWidget(new MScreenPage(count + 1, m_pDoc, this));
    // Pages leave from the end, so those that stay keep the numbers 1 to n they were created with.
    for (; count > n; --count) {
        QLayoutItem* item = m_pPagesLayout->takeAt(count - 1);
        delete item->widget();
        delete item;
    }
    if (!wasHidden)
        show();
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
}

QRect MScreenAssignment::shownRect() const
{
    // Qt's own visible region weighs every page against every other, which grows with the
    // assignment; the scroll area's viewport and the window above it are what clip the view.
    if (!isVisible())
        return {};
    QRect shown = rect();
    QPoint offset; // from the widget in hand to the view
    // Climbs to the window and cuts the view's rectangle by each parent's, moved into view
    // coordinates. With the view at y = -500 in a viewport 300 high, the offset becomes 500 and
    // the rows 500 to 799 remain.
    for (const QWidget* w = this; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        offset -= w->pos();
        shown &= w->parentWidget()->rect().translated(offset);
    }
    return shown;
}

// Gives the first and last page showing, both included and counted from 1. When nothing shows,
// first is greater than last, so a loop from one to the other does nothing.
std::pair<int, int> MScreenAssignment::pagesOnScreen() const
{
    const QRect shown = shownRect();
    const int count = m_pPagesLayout->count();
    if (shown.isEmpty() || count == 0)
        return { 1, 0 };
    // The pages stand one below the other: two searches find those in the window, however
    // long the assignment.
    const auto firstBelow = [&](int y, bool bottoms) {
        // Binary search for the first page whose bottom (or top) edge is at or below y; count + 1
        // means there is none.
        int low = 1;
        int high = count + 1;
        while (low < high) {
            const int mid = low + (high - low) / 2;
            const QRect page = pageWidget(mid)->geometry();
            if ((bottoms ? page.bottom() : page.top()) < y)
                low = mid + 1;
            else
                high = mid;
        }
        return low;
    };
    // With pages at 10 to 1009, 1020 to 2019, 2030 to 3029 and 3040 onwards, and 1500 to 2500
    // showing, the first bottom at or past 1500 is page 2's and the first top at or past 2501 is
    // page 4's, which gives 2 and 3.
    return { firstBelow(shown.top(), true), firstBelow(shown.bottom() + 1, false) - 1 };
}

void MScreenAssignment::drawAheadWhenIdle() { m_aheadTimer.start(); }

// Draws at most one page and restarts the timer, so that events are handled between two pages. The
// chain ends when the neighbours have current pictures, the budget is full or a page on screen is
// still unpainted.
void MScreenAssignment::drawAheadStep()
{
    const auto [first, last] = pagesOnScreen();
    if (first > last)
        return;
    // The pages on screen first: one still to be painted restarts the steps when it is.
    for (int page = first; page <= last; ++page) {
        if (!pageWidget(page)->hasCurrentPicture())
            return;
    }
    for (int distance = 1; distance <= kPagesAhead; ++distance) {
        // The page below comes before the one above at each distance: with 4 and 5 on screen the
        // order is 6, 3, 7, 2, as far as kPagesAhead reaches. Numbers off either end give null and
        // are skipped.
        for (const int page : { last + distance, first - distance }) {
            MScreenPage* widget = pageWidget(page);
            if (!widget || widget->hasCurrentPicture())
                continue;
            // A budget that holds no more than the pages on screen draws nothing ahead.
            if (!m_pictureBudget.hasRoomAhead(widget->pictureBytes()))
                return;
            widget->renderAhead();
            m_aheadTimer.start();
            return;
        }
    }
}

void MScreenAssignment::redrawPage(int page)
{
    if (MScreenPage* widget = pageWidget(page))
        widget->redraw();
}

void MScreenAssignment::redrawPagesOf(const QList<MExpQuestion*>& questions)
{
    // A set, so a page holding several of the questions is redrawn once.
    QSet<int> pages;
    for (const MExpQuestion* q : questions)
        pages.insert(q->placement().page);
    for (int page : pages)
        redrawPage(page);
}

// Lends out the resume points kept in this view; the caller does not own them. The result is null
// while the application's document is not the one shown here, and the points start afresh when the
// answers are revealed or hidden.
MFlowResumePoints* MScreenAssignment::screenFlow()
{
    if (!m_pDoc || &theGlobalObject.document() != m_pDoc)
        return nullptr;
    const bool revealed = m_pDoc->answersRevealed() != 0;
    if (revealed != m_flowRevealed) {
        m_flow = MFlowResumePoints();
        m_flowRevealed = revealed;
    }
    return &m_flow;
}

void MScreenAssignment::redrawAllPages()
{
    // Resume points from before the change no longer fit, so they go before any page draws again.
    // The outline is placed without a refresh because the pages are redrawn right after.
    m_flow = MFlowResumePoints();
    placeHoverOutline(false);
    for (int page = 1; page <= m_pPagesLayout->count(); ++page)
        redrawPage(page);
}

void MScreenAssignment::outlineAt(const QPoint& at, bool refresh)
{
    const MPagePoint p = pageHitPoint(at);
    const MIntPoint point(p.x, p.y);
    MScreenPage* page = pageAt(at);
    MIntRect itemRect;
    MGenerator* set = nullptr;
    MExpQuestion* hovered = nullptr;
    // The tests stop at the first hit, which leaves its rectangle in itemRect; a heading therefore
    // wins over directions, and directions over a question.
    const bool onItem = page && m_pDoc
        && (m_pDoc->hitTestHeading(p.page, point, itemRect) || m_pDoc->hitTestDirections(p.page, point, itemRect, set)
            || m_pDoc->hitTestQuestion(p.page, point, itemRect, hovered));
    if (onItem)
        setOutline(page, markRect(itemRect), refresh);
    else
        setOutline(nullptr, QRect(), refresh);
}

void MScreenAssignment::setOutline(MScreenPage* page, const QRect& rect, bool refresh)
{
    // Only the page last outlined can hold an outline: a scroll or a move of the mouse
    // touches two pages at most, however long the assignment.
    MScreenPage* old = pageWidget(m_nOutlinedPage);
    if (old && old != page)
        old->clearOutlineRect(refresh);
    // The page is remembered by number, not by pointer: if it has been removed since, pageWidget
    // gives null instead of a dangling pointer. 0 stands for no outline.
    m_nOutlinedPage = page ? page->pageNumber() : 0;
    if (page)
        page->setOutlineRect(rect, refresh);
}

void MScreenAssignment::placeHoverOutline(bool refresh)
{
    // The view, or a page on it, is under the mouse as Qt last tracked it; a dialog or a
    // scroll bar over it takes the mouse away.
    if (isVisible() && underMouse()) {
        const QPoint at = mapFromGlobal(QCursor::pos());
        if (rect().contains(at)) {
            outlineAt(at, refresh);
            return;
        }
    }
    setOutline(nullptr, QRect(), refresh);
}

void MScreenAssignment::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // A scroll: the pages to draw ahead are those beside the new window, once it is painted.
    m_aheadTimer.stop();
    // Scrolling moves the view beneath a mouse that stands still and sends no move event, so the
    // outline has to be placed again here.
    placeHoverOutline(true);
}

void MScreenAssignment::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_aheadTimer.stop();
    placeHoverOutline(true);
}

void MScreenAssignment::clearAllOutlineRects() { setOutline(nullptr, QRect(), true); }

void MScreenAssignment::clearAllDragDropIndicatorRects()
{
    for (int page = 1; page <= m_pPagesLayout->count(); ++page)
        pageWidget(page)->clearDragDropIndicatorRect();
}

void MScreenAssignment::setDocument(MDocument* pDoc)
{
    if (pDoc == m_pDoc)
        return;
    m_pDoc = pDoc;
    syncPageWidgets();
    redrawAllPages();
    updateGeometry();
}

void MScreenAssignment::setZoom(int zoom)
{
    // A zoom outside 1 to 1000 is ignored, not brought into range.
    if (zoom == m_nZoom || zoom < 1 || zoom > 1000)
        return;
    m_nZoom = zoom;
    // Hidden, every page changes its size without a layout pass of its own.
    const bool wasHidden = isHidden();
    const bool hadFocus = hasFocus();
    hide();
    m_zoomList.notifyAll();
    if (!wasHidden)
        show();
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
}

void MScreenAssignment::docChanged()
{
    // Questions that no longer belong to a set leave the selection. Going backwards keeps the
    // indexes still to be visited valid after a removal.
    for (qsizetype i = m_selection.size() - 1; i >= 0; --i) {
        if (!m_pDoc->findQuestionSet(m_selection.at(i)))
            m_selection.removeAt(i);
    }
    // A drag whose question has gone is called off, so that a later move or release does not use
    // it.
    if (m_pDragQuestion && !m_pDoc->findQuestionSet(m_pDragQuestion)) {
        m_pDragQuestion = nullptr;
        m_bDragging = false;
    }
    // The pages drawn ahead are stale now as well; the steps start again once the pages on
    // screen show the change.
    m_aheadTimer.stop();
    syncPageWidgets();
    redrawAllPages();
    update();
}

// --- Selection -----------------------------------------------------------------------------

void MScreenAssignment::clearSelectedQuestions()
{
    const QList<MExpQuestion*> old = m_selection;
    m_selection.clear();
    redrawPagesOf(old);
}

void MScreenAssignment::selectQuestionAdditional(MExpQuestion* pQuestion)
{
    // A question already selected keeps its place, so this does not make it the anchor; a new one
    // goes last and does.
    if (!pQuestion || m_selection.contains(pQuestion))
        return;
    m_selection.append(pQuestion);
    redrawPage(pQuestion->placement().page);
}

void MScreenAssignment::selectQuestionExclusive(MExpQuestion* pQuestion)
{
    if (!pQuestion)
        return;
    // The earlier selection is kept for the redraw, because its pages must lose their marks as
    // well.
    QList<MExpQuestion*> affected = m_selection;
    m_selection = { pQuestion };
    affected.append(pQuestion);
    redrawPagesOf(affected);
    setAccessibleDescription(tr("Question %1 selected").arg(pQuestion->number()));
}

void MScreenAssignment::selectQuestionsExclusive(const QList<MExpQuestion*>& newSelection, MExpQuestion* pPutLast)
{
    QList<MExpQuestion*> affected = m_selection;
    m_selection.clear();
    for (MExpQuestion* q : newSelection) {
        if (q && !m_selection.contains(q))
            m_selection.append(q);
    }
    // pPutLast is taken out before it is appended, so it ends up last, as the anchor, without
    // appearing twice.
    if (pPutLast) {
        m_selection.removeAll(pPutLast);
        m_selection.append(pPutLast);
    }
    affected.append(m_selection);
    redrawPagesOf(affected);
}

void MScreenAssignment::selectSetAdditional(MGenerator* pGenerator)
{
    if (!pGenerator)
        return;
    // Only the newly selected questions are collected, so pages on which nothing changed are not
    // redrawn.
    QList<MExpQuestion*> added;
    for (int i = 0; i < pGenerator->questionCount(); ++i) {
        MExpQuestion* q = pGenerator->questionAt(i);
        if (!m_selection.contains(q)) {
            m_selection.append(q);
            added.append(q);
        }
    }
    redrawPagesOf(added);
}

void MScreenAssignment::selectSetExclusive(MGenerator* pGenerator)
{
    if (!pGenerator || pGenerator->questionCount() == 0)
        return;
    QList<MExpQuestion*> questions;
    for (int i = 0; i < pGenerator->questionCount(); ++i)
        questions.append(pGenerator->questionAt(i));
    selectQuestionsExclusive(questions);
}

// Fills range with the questions between the anchor and pQuestion, both included. False means the
// caller has nothing left to do: pQuestion is null or is the anchor itself, or the selection was
// empty and pQuestion has just been selected here.
bool MScreenAssignment::rangeFromLastSelected(MExpQuestion* pQuestion, QList<MExpQuestion*>& range)
{
    if (!pQuestion)
        return false;
    if (m_selection.isEmpty()) {
        selectQuestionAdditional(pQuestion);
        return false;
    }
    const MExpQuestion* anchor = m_selection.last();
    if (anchor == pQuestion)
        return false;
    // The range runs upwards whichever end is the anchor: from anchor 7 to question 3 it is 3, 4,
    // 5, 6, 7. Numbers without a question are skipped.
    const int low = std::min(anchor->number(), pQuestion->number());
    const int high = std::max(anchor->number(), pQuestion->number());
    for (int n = low; n <= high; ++n) {
        if (MExpQuestion* q = m_pDoc->findQuestionByNumber(n))
            range.append(q);
    }
    return true;
}

void MScreenAssignment::selectFromLastToGivenExclusive(MExpQuestion* pQuestion)
{
    QList<MExpQuestion*> range;
    // Passing pQuestion as the last one makes it the next anchor: going from 7 to 3 leaves 4, 5,
    // 6, 7, 3 selected, and another Shift click counts from 3.
    if (rangeFromLastSelected(pQuestion, range))
        selectQuestionsExclusive(range, pQuestion);
}

void MScreenAssignment::selectFromLastToGivenAdditional(MExpQuestion* pQuestion)
{
    QList<MExpQuestion*> range;
    if (!rangeFromLastSelected(pQuestion, range))
        return;
    for (MExpQuestion* q : range) {
        if (q != pQuestion)
            selectQuestionAdditional(q);
    }
    // The question may have been selected before, in which case it moves to the end to become the
    // anchor.
    m_selection.removeAll(pQuestion);
    m_selection.append(pQuestion);
    redrawPage(pQuestion->placement().page);
}

void MScreenAssignment::selectPageAdditional(int nPage)
{
    QList<MExpQuestion*> onPage;
    m_pDoc->questionsOnPage(nPage, onPage);
    bool added = false;
    // Appends directly instead of calling selectQuestionAdditional, which would redraw the same
    // page for each question.
    for (MExpQuestion* q : onPage) {
        if (!m_selection.contains(q)) {
            m_selection.append(q);
            added = true;
        }
    }
    if (added)
        redrawPage(nPage);
}

void MScreenAssignment::selectPageExclusive(int nPage)
{
    QList<MExpQuestion*> onPage;
    m_pDoc->questionsOnPage(nPage, onPage);
    // A page without questions gives an empty list, which clears the selection.
    selectQuestionsExclusive(onPage);
}

void MScreenAssignment::deselectQuestion(MExpQuestion* pQuestion)
{
    if (!m_selection.removeOne(pQuestion))
        return;
    redrawPage(pQuestion->placement().page);
}

void MScreenAssignment::toggleSelection(MExpQuestion* pQuestion)
{
    if (m_selection.contains(pQuestion))
        deselectQuestion(pQuestion);
    else
        selectQuestionAdditional(pQuestion);
}

// --- Coordinates and scrolling -------------------------------------------------------------

MScreenPage* MScreenAssignment::pageAt(const QPoint& viewPoint) const
{
    // Null in the gaps between pages and in the margins, where childAt finds no page widget.
    return qobject_cast<MScreenPage*>(childAt(viewPoint));
}

// Coordinates are twips only when the point lies on a page. Elsewhere they stay view pixels and
// page keeps its initial value, so look at page before reading them as twips.
MPagePoint MScreenAssignment::pageHitPoint(const QPoint& viewPoint) const
{
    MPagePoint hit;
    if (MScreenPage* page = pageAt(viewPoint)) {
        const QPoint local = viewPoint - page->pos();
        const MIntPoint twips = page->widgetToTwips(local.x(), local.y());
        hit.page = page->pageNumber();
        hit.x = twips.x;
        hit.y = twips.y;
    } else {
        hit.x = viewPoint.x();
        hit.y = viewPoint.y();
    }
    return hit;
}

// The way back from pageHitPoint for a point on a page. If the page has no widget, the twips come
// back unconverted.
QPoint MScreenAssignment::pageToViewPoint(int page, const MIntPoint& twips) const
{
    MScreenPage* widget = pageWidget(page);
    if (!widget)
        return QPoint(twips.x, twips.y);
    return widget->twipsToWidget(twips) + widget->pos();
}

QRect MScreenAssignment::questionViewRect(const MExpQuestion* question) const
{
    const MPlacement& placed = question->placement();
    const MIntRect box = placed.rect();
    const QPoint topLeft = pageToViewPoint(placed.page, MIntPoint(box.left, box.top));
    const QPoint bottomRight = pageToViewPoint(placed.page, MIntPoint(box.right, box.bottom));
    // Twips run upwards and widget pixels downwards, so normalized() makes sure the corners end up
    // in order with a positive size.
    return QRect(topLeft, bottomRight).normalized();
}

void MScreenAssignment::ensureVisible(MExpQuestion* pQuestion)
{
    if (pQuestion)
        ensureVisible(questionViewRect(pQuestion));
}

void MScreenAssignment::ensureVisible(MGenerator* pGenerator)
{
    if (!pGenerator || pGenerator->questionCount() == 0)
        return;
    // Starts as a null rectangle, which the union ignores, so the result covers just the
    // questions.
    QRect bounds;
    for (int i = 0; i < pGenerator->questionCount(); ++i)
        bounds |= questionViewRect(pGenerator->questionAt(i));
    ensureVisible(bounds);
}

void MScreenAssignment::ensureVisible(const QRect& rect)
{
    // Inside a scroll area the view's parent is the viewport and the grandparent the area itself;
    // anywhere else there is nothing to scroll.
    QWidget* viewport = parentWidget();
    auto* area = viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
    if (!area)
        return;
    QRect target = rect;
    // A rectangle taller than the window shows its top.
    if (target.height() > viewport->height())
        target.setHeight(viewport->height());
    const QPoint centre = target.center();
    // A vertical margin of half the viewport centres the target: for a centre at 2000 and a height
    // of 600, the rows from about 1700 to 2300 come into view, as far as the scroll range allows.
    area->ensureVisible(centre.x(), centre.y(), target.width() / 2 + 20, viewport->height() / 2);
}

// --- Mouse ---------------------------------------------------------------------------------

void MScreenAssignment::tellMainWindowSetOf(MExpQuestion* question)
{
    if (!m_pMainWindow)
        return;
    // The window's question-set list answers this slot once it offers it.
    if (m_pMainWindow->metaObject()->indexOfSlot("selectGenerator(MGenerator*)") < 0)
        return;
    if (MGenerator* set = m_pDoc->findQuestionSet(question))
        QMetaObject::invokeMethod(m_pMainWindow, "selectGenerator", Q_ARG(MGenerator*, set));
}

// Opens what lies under the mouse: the heading, a set's directions or the one selected question. A
// double click on empty space opens nothing, since its first press, without Shift, has cleared the
// selection.
void MScreenAssignment::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!m_pDoc || !m_pMainWindow)
        return;
    const QPoint at(int(event->position().x()), int(event->position().y()));
    const MPagePoint p = pageHitPoint(at);
    const MIntPoint point(p.x, p.y);
    MIntRect rect;
    MGenerator* set = nullptr;
    if (m_pDoc->hitTestHeading(p.page, point, rect)) {
        m_pMainWindow->on_actionModifyHeading_triggered();
        clearAllOutlineRects();
    } else if (m_pDoc->hitTestDirections(p.page, point, rect, set) && set) {
        // Sets that follow with the same directions change with it, without a question.
        m_pMainWindow->changeSetDirections(set, true);
        clearAllOutlineRects();
    } else if (m_selection.size() == 1) {
        // The first press of the double click selected the question.
        onActionQuestionEdit();
    }
}

// On a question, a plain left press selects it alone and may begin a drag, Control toggles it,
// Shift selects the range from the anchor, and both keys add that range to the selection. A right
// press opens the menu.
void MScreenAssignment::mousePressEvent(QMouseEvent* event)
{
    const QPoint at(int(event->position().x()), int(event->position().y()));
    const MPagePoint p = pageHitPoint(at);
    const MIntPoint point(p.x, p.y);
    MIntRect rect;
    MExpQuestion* question = nullptr;
    const bool onQuestion = m_pDoc->hitTestQuestion(p.page, point, rect, question) && question;
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool shift = mods.testFlag(Qt::ShiftModifier);
    const bool control = mods.testFlag(Qt::ControlModifier);

    if (event->button() == Qt::LeftButton) {
        if (onQuestion) {
            if (shift && !control) {
                if (m_selection.isEmpty())
                    selectQuestionAdditional(question);
                else if (m_selection.last() != question)
                    selectFromLastToGivenExclusive(question);
            } else if (shift && control) {
                if (m_selection.isEmpty())
                    selectQuestionAdditional(question);
                else if (m_selection.last() != question)
                    selectFromLastToGivenAdditional(question);
            } else if (control) {
                toggleSelection(question);
            } else {
                selectQuestionExclusive(question);
                m_bDragging = true;
                m_pDragQuestion = question;
            }
            tellMainWindowSetOf(question);
            return;
        }
        const Qt::KeyboardModifiers keys = QGuiApplication::keyboardModifiers();
        MIntRect itemRect;
        MGenerator* set = nullptr;
        // Off the questions, a left press clears the selection unless Shift is down. Shift then
        // takes the questions of the page, and Control with it adds them, but on the heading or
        // the directions the selection is cleared all the same.
        if (!keys.testFlag(Qt::ShiftModifier) || m_pDoc->hitTestHeading(p.page, point, itemRect)
            || m_pDoc->hitTestDirections(p.page, point, itemRect, set)) {
            clearSelectedQuestions();
        } else if (keys.testFlag(Qt::ControlModifier)) {
            selectPageAdditional(p.page);
        } else {
            selectPageExclusive(p.page);
        }
        return;
    }

    if (event->button() == Qt::RightButton) {
        // A right press during a drag is ignored, so that neither the selection nor the menu gets
        // in its way.
        if (m_bDragging)
            return;
        if (!onQuestion) {
            clearSelectedQuestions();
            return;
        }
        // A question that is already selected leaves a multiple selection as it is, so the menu
        // opens on the whole of it.
        if (!m_selection.contains(question))
            selectQuestionExclusive(question);
        tellMainWindowSetOf(question);
        updateContextMenu();
        contextMenuRunner(m_pContextMenu, mapToGlobal(at));
    }
}

void MScreenAssignment::setDragCursor(Qt::CursorShape shape)
{
    // Qt stacks override cursors. The view keeps at most one on the stack, taking its old one off
    // before setting another shape, so the single restore on release is enough.
    if (m_bOverrideCursor) {
        const QCursor* current = QGuiApplication::overrideCursor();
        if (current && current->shape() == shape)
            return;
        QGuiApplication::restoreOverrideCursor();
    }
    QGuiApplication::setOverrideCursor(QCursor(shape));
    m_bOverrideCursor = true;
}

void MScreenAssignment::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const MPagePoint p = pageHitPoint(at);
    const MIntPoint point(p.x, p.y);
    MScreenPage* page = pageAt(at);
    MIntRect rect;
    MExpQuestion* target = nullptr;
    const bool onQuestion = m_pDoc->hitTestQuestion(p.page, point, rect, target) && target;

    if (m_bDragging && m_pDragQuestion) {
        // A question can be dropped only on another question of its own set; mouseReleaseEvent
        // applies the same test before it moves anything.
        if (onQuestion && target != m_pDragQuestion && page
            && m_pDoc->findQuestionSet(target) == m_pDoc->findQuestionSet(m_pDragQuestion)) {
            setDragCursor(Qt::DragMoveCursor);
            page->setDragDropIndicator(markRect(rect), target->number(), m_pDragQuestion->number());
        } else {
            setDragCursor(Qt::ForbiddenCursor);
            clearAllDragDropIndicatorRects();
        }
    }

    outlineAt(at, true);
}

void MScreenAssignment::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    // The right mouse press has already opened the menu in mousePressEvent, so only the keyboard's
    // request is answered here.
    if (event->reason() == QContextMenuEvent::Keyboard)
        onActionQuestionContext();
}

void MScreenAssignment::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    clearAllOutlineRects();
}

void MScreenAssignment::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_bDragging && m_pDragQuestion && event->button() == Qt::LeftButton) {
        const QPoint at = event->position().toPoint();
        const MPagePoint p = pageHitPoint(at);
        MIntRect rect;
        MExpQuestion* target = nullptr;
        MGenerator* set = m_pDoc->findQuestionSet(m_pDragQuestion);
        if (m_pDoc->hitTestQuestion(p.page, MIntPoint(p.x, p.y), rect, target) && target
            && target != m_pDragQuestion && set && m_pDoc->findQuestionSet(target) == set) {
            // The numbers are settled and the drag is over before markChanged runs, so whatever
            // that call sets off finds the new order and no drag in progress.
            set->moveQuestion(m_pDragQuestion, target);
            m_pDoc->renumber();
            m_bDragging = false;
            m_pDragQuestion = nullptr;
            m_pDoc->markChanged(true);
        }
    }
    // Runs whether or not the drop moved a question, so a drag given up over a forbidden place
    // also gets the normal cursor back.
    if (m_bOverrideCursor) {
        QGuiApplication::restoreOverrideCursor();
        m_bOverrideCursor = false;
    }
    clearAllDragDropIndicatorRects();
    m_bDragging = false;
    m_pDragQuestion = nullptr;
}

void MScreenAssignment::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    // Both ends share the same y, so the shading runs sideways. At a width of 1000 it goes from x
    // = 100 to 899, and the strips outside keep the end colours.
    QLinearGradient gradient(r.left() + r.width() / 10, r.top(), r.right() - r.width() / 10, r.top());
    if (theGlobalObject.isDarkScheme()) {
        gradient.setColorAt(0, QColor(50, 50, 50));
        gradient.setColorAt(1, QColor(30, 30, 30));
    } else {
        gradient.setColorAt(0, QColor(200, 200, 200));
        gradient.setColorAt(1, QColor(160, 160, 160));
    }
    painter.fillRect(r, gradient);
}
