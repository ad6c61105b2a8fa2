#include "document/assignment/MDocument.h"

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MLayoutBox.h"
#include "core/util/MGlobalObject.h"
#include "core/util/NumericUtils.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/assignment/MFlowResumePoints.h"
#include "document/layout/MPageCursor.h"
#include <QtGui/QPageSize>
#include <algorithm>
#include <atomic>
#include <cmath>

std::function<int(double, int)> MDocument::lengthQuery;

namespace {

// Null means that document() gives the application's own document.
std::atomic<MDocument*> standingIn { nullptr };

} // namespace

MDocument& MGlobalObject::document()
{
    if (MDocument* standIn = standingIn.load(std::memory_order_acquire))
        return *standIn;
    // Built on first use rather than with this object, so that it reads loaded preferences
    // and does not depend on the order of static construction across layers.
    static MDocument theDocument(nullptr);
    return theDocument;
}

MDocument::StandIn::StandIn(MDocument* standIn)
    : m_previous(standingIn.load(std::memory_order_acquire))
{
    // With null the pointer stays as it was, and the destructor then stores back the same value.
    if (standIn)
        standingIn.store(standIn, std::memory_order_release);
}

MDocument::StandIn::~StandIn() { standingIn.store(m_previous, std::memory_order_release); }

namespace {

MGenerator* setAtPosition(const CObList& list, ListPosition pos)
{
    return static_cast<MGenerator*>(list.GetAt(pos));
}

// Walks every set in page order.
template <class F> void forEachSet(const CObList& sets, F&& f)
{
    for (ListPosition pos = sets.GetHeadPosition(); pos;)
        f(static_cast<MGenerator*>(sets.GetNext(pos)));
}

// Walks every question of every set; stops early when f returns false.
template <class F> bool forEachQuestion(const CObList& sets, F&& f)
{
    for (ListPosition pos = sets.GetHeadPosition(); pos;) {
        const auto* set = static_cast<const MGenerator*>(sets.GetNext(pos));
        for (int i = 0; i < set->questionCount(); ++i) {
            if (!f(set->questionAt(i)))
                return false;
        }
    }
    return true;
}

// An inch is 25.4 mm or 1440 twips, so Letter's 215.9 mm gives 12240 and A4's 210 mm gives 11906
// after rounding.
int twipsFromMm(double mm) { return roundToInt(mm * 1440.0 / 25.4); }

} // namespace

// The values of the last notification start at the preferences, so a first markChanged on the
// preferred standard paper does not report a page setup change.
MDocument::MDocument(QObject* parent)
    : QObject(parent)
    , m_lastPageSizeId(theGlobalObject.preferences.DefaultPageSize)
    , m_lastOrientation(theGlobalObject.preferences.DefaultPageOrientation)
{
}

MDocument::~MDocument()
{
    deleteQuestionSets();
    changedObservers.clear();
    pageSetupObservers.clear();
}

void MDocument::deleteQuestionSets()
{
    // Each set is taken off the list before it is deleted, so the list never holds a pointer to a
    // deleted set.
    while (!questionSets.IsEmpty())
        delete static_cast<MGenerator*>(questionSets.RemoveHead());
}

void MDocument::reset()
{
    deleteQuestionSets();
    const MPreferences& preferences = theGlobalObject.preferences;
    if (preferences.DefaultPageSize != m_pageSizeId) {
        m_pageSizeId = preferences.DefaultPageSize;
        updatePageSize();
    }
    // Assigned directly, without clearing layouts, because no set is left to hold one.
    m_orientation = preferences.DefaultPageOrientation;
    m_desiredMargins = MIntRect(preferences.Left, preferences.Top, preferences.Right, preferences.Bottom);
    m_tightLayout = preferences.TightLayout;
    m_answersRevealed = 1;
    m_startNumber = 1;
    m_modified = false;
    m_pageCount = 1;
    m_heading = preferences.makeHeading();
    m_columnCount = 2;
    m_exportMode = false;
    m_loadError = 0;
}

MGenerator* MDocument::questionSetAt(int index) const
{
    const ListPosition pos = questionSets.FindIndex(index);
    Q_ASSERT(pos);
    return pos ? setAtPosition(questionSets, pos) : nullptr;
}

MGenerator* MDocument::nextSet(ListPosition pos) const { return pos ? setAtPosition(questionSets, pos) : nullptr; }

void MDocument::renumber()
{
    // Starting at 1, sets with 5, 3 and 4 numbered questions begin at 1, 6 and 9. A set without
    // numbered questions passes its start number on to the next.
    int number = m_startNumber;
    forEachSet(questionSets, [&](MGenerator* set) {
        set->setStartNumber(number);
        number += set->numberedQuestionCount();
    });
}

void MDocument::markChanged(bool modified)
{
    // Stored before any observer runs, so that observers read the new flag.
    m_modified = modified;
    // The page footers read the worksheet's page count; an observer may draw a page before
    // anyone else lays the changed assignment out (an opened file's page 1 lost its "-1-").
    layoutPages(false, false);
    if (m_pageSizeId != m_lastPageSizeId || m_orientation != m_lastOrientation
        || (m_pageSizeId == QPageSize::Custom && m_pageSizeMm != m_lastPageSizeMm))
        pageSetupObservers.notifyAll();
    // Updated between the two notifications: page setup observers can still read the former paper
    // id and orientation, while change observers already find the current ones.
    m_lastPageSizeId = m_pageSizeId;
    m_lastOrientation = m_orientation;
    m_lastPageSizeMm = m_pageSizeMm;
    changedObservers.notifyAll();
}

// --- Setters -----------------------------------------------------------------------------

void MDocument::setPageSizeCode(int id)
{
    if (id == m_pageSizeId)
        return;
    m_pageSizeId = id;
    updatePageSize();
}

void MDocument::setCustomPageSize(const QSizeF& mm)
{
    // Kept under any paper id. Unless the custom id is set, updatePageSize arrives at the same
    // size as before and the layouts survive.
    m_customPageSizeMm = mm;
    updatePageSize();
}

void MDocument::setOrientation(int orientation)
{
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    clearQuestionLayouts();
}

bool MDocument::setDesiredMargins(const MIntRect& margins)
{
    if (margins == m_desiredMargins)
        return false;
    m_desiredMargins = margins;
    clearQuestionLayouts();
    return true;
}

bool MDocument::setColumnCount(int count)
{
    // A count such as 3 is refused and the old one kept; the result tells whether anything
    // changed.
    if ((count != 1 && count != 2) || count == m_columnCount)
        return false;
    m_columnCount = count;
    clearQuestionLayouts();
    return true;
}

void MDocument::clearQuestionLayouts()
{
    forEachSet(questionSets, [](MGenerator* set) { set->clearLayoutCache(); });
}

void MDocument::setTightLayout(int value) { m_tightLayout = value; }
void MDocument::setStartNumber(int number) { m_startNumber = number; }
void MDocument::setVersionNumber(int number) { m_heading.version = number; }

void MDocument::setHeading(const MHeading& heading)
{
    if (heading != m_heading)
        m_heading = heading;
}

void MDocument::setAnswersRevealed(bool revealed)
{
    m_answersRevealed = revealed ? 1 : 0;
    forEachSet(questionSets, [&](MGenerator* set) { set->setAnswersRevealed(m_answersRevealed); });
}

bool MDocument::toggleAnswers()
{
    // The sets are told as well, and the result is the new state, not the former one.
    setAnswersRevealed(m_answersRevealed == 0);
    return m_answersRevealed != 0;
}

// --- Queries -----------------------------------------------------------------------------

int MDocument::questionCount() const
{
    int count = 0;
    forEachSet(questionSets, [&](MGenerator* set) { count += set->questionCount(); });
    return count;
}

int MDocument::nonEmptySetCount() const
{
    int count = 0;
    forEachSet(questionSets, [&](MGenerator* set) { count += set->questionCount() > 0 ? 1 : 0; });
    return count;
}

int MDocument::commonSpaceAfter() const
{
    // -1 stands for no question seen yet. Spaces of 120, 120 and 60 stop the walk at the third
    // question and give -1; with no questions the walk completes and common is still -1.
    int common = -1;
    const bool shared = forEachQuestion(questionSets, [&](const MExpQuestion* q) {
        if (common >= 0 && q->spaceAfter() != common)
            return false;
        common = q->spaceAfter();
        return true;
    });
    return shared ? common : -1;
}

MGenerator* MDocument::findQuestionSet(const MQuestion* question) const
{
    for (ListPosition pos = questionSets.GetHeadPosition(); pos;) {
        auto* set = static_cast<MGenerator*>(questionSets.GetNext(pos));
        if (set->containsQuestion(question))
            return set;
    }
    return nullptr;
}

MExpQuestion* MDocument::findQuestionByNumber(int number) const
{
    for (ListPosition pos = questionSets.GetHeadPosition(); pos;) {
        if (MExpQuestion* found = static_cast<MGenerator*>(questionSets.GetNext(pos))->findQuestionByNumber(number))
            return found;
    }
    return nullptr;
}

void MDocument::questionsOnPage(int page, QList<MExpQuestion*>& list) const
{
    list.clear();
    forEachQuestion(questionSets, [&](const MExpQuestion* q) {
        // Goes by the placement stored in the question, so the answer is as current as the layout
        // that set it.
        if (q->placement().page == page)
            list.append(const_cast<MExpQuestion*>(q));
        return true;
    });
}

bool MDocument::allSetsHaveAnswerFormat(int format) const
{
    // True for a document without questions, as no question contradicts it.
    return forEachQuestion(questionSets, [&](const MExpQuestion* q) { return q->answerFormat() == format; });
}

bool MDocument::anyCanSwitchToMultipleChoice() const
{
    bool any = false;
    forEachSet(questionSets, [&](MGenerator* set) { any = any || set->anyCanSwitchToMultipleChoice(); });
    return any;
}

bool MDocument::onlyCustomOrReadOnlySets() const
{
    // Stays true when there are no sets at all.
    bool only = true;
    forEachSet(questionSets, [&](MGenerator* set) {
        only = only && (set->isCustomQuestionSet() || set->getClassName() == "MReadOnlyGenerator");
    });
    return only;
}

// --- Hit tests ---------------------------------------------------------------------------

bool MDocument::hitTestQuestion(int page, const MIntPoint& point, MIntRect& rect, MExpQuestion*& question) const
{
    for (ListPosition pos = questionSets.GetHeadPosition(); pos;) {
        if (static_cast<MGenerator*>(questionSets.GetNext(pos))->hitTestQuestion(page, point, rect, question))
            return true;
    }
    return false;
}

bool MDocument::hitTestDirections(int page, const MIntPoint& point, MIntRect& rect, MGenerator*& set) const
{
    // Only a set whose directions differ from those of the last set holding questions has
    // its directions block printed.
    CString kept;
    // With directions A, A, B the first and third sets are tested. An empty set leaves kept alone,
    // but a set that has questions and no directions clears it, so in A, none, A the last block
    // counts as printed again.
    for (ListPosition pos = questionSets.GetHeadPosition(); pos;) {
        auto* candidate = static_cast<MGenerator*>(questionSets.GetNext(pos));
        const CString directions = candidate->effectiveDirections();
        if (!directions.IsEmpty() && directions != kept && candidate->hitTestDirections(page, point, rect)) {
            set = candidate;
            return true;
        }
        if (candidate->questionCount() > 0)
            kept = directions;
    }
    return false;
}

bool MDocument::hitTestHeading(int page, const MIntPoint& point, MIntRect& rect)
{
    // The heading stands on page 1. No rectangle is stored for it, so it is laid out and placed
    // afresh below to find where it lies.
    if (page != 1)
        return false;
    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    MPageCursor cursor = makePageCursor();
    MLayoutBox box;
    MIntPoint origin;
    m_heading.layout(&box, &context, &origin, 1);
    MIntSize size = box.toSize();
    MIntPoint placed;
    cursor.place(size, placed, MPageCursor::FullWidth);
    // The y axis points up, so the bottom edge is the top minus the height.
    const MIntRect area(placed.x, placed.y, placed.x + size.cx, placed.y - size.cy);
    if (!area.contains(point))
        return false;
    rect = area;
    return true;
}

// --- Page geometry -----------------------------------------------------------------------

void MDocument::updatePageSize()
{
    const QSizeF before = m_pageSizeMm;
    switch (m_pageSizeId) {
    case QPageSize::Letter:
        m_pageSizeMm = QSizeF(215.9, 279.4);
        break;
    case QPageSize::A4:
        m_pageSizeMm = QSizeF(210.0, 297.0);
        break;
    case QPageSize::Legal:
        m_pageSizeMm = QSizeF(215.9, 355.6);
        break;
    default:
        // An id Qt does not know has no size, nor has Custom until its size is given.
        if (m_pageSizeId == QPageSize::Custom)
            m_pageSizeMm = m_customPageSizeMm.isEmpty() ? QSizeF() : m_customPageSizeMm;
        else if (m_pageSizeId >= 0 && m_pageSizeId <= QPageSize::LastPageSize)
            m_pageSizeMm = QPageSize::size(QPageSize::PageSizeId(m_pageSizeId), QPageSize::Millimeter);
        else
            m_pageSizeMm = QSizeF();
        break;
    }
    // Compares sizes, not ids: a custom paper with the measurements of the former one keeps the
    // cached layouts.
    if (m_pageSizeMm != before)
        clearQuestionLayouts();
}

MIntSize MDocument::pageSizeTwips() const
{
    MIntSize size(twipsFromMm(m_pageSizeMm.width()), twipsFromMm(m_pageSizeMm.height()));
    // The stored size is portrait, so landscape swaps here: Letter's 12240 by 15840 becomes 15840
    // by 12240.
    if (m_orientation == 1)
        std::swap(size.cx, size.cy);
    return size;
}

MIntRect MDocument::pageRect() const
{
    const MIntSize page = pageSizeTwips();
    const MIntRect& m = m_desiredMargins;
    // Top and bottom are negative because y falls from 0 at the paper's top edge. Portrait Letter
    // with margins of 720 gives 720, -720, 11520, -15120.
    return MIntRect(m.left, -m.top, page.cx - m.right, m.bottom - page.cy);
}

MIntSize MDocument::printableSize() const
{
    const MIntSize page = pageSizeTwips();
    const MIntRect& m = m_desiredMargins;
    // The same Letter page leaves 10800 by 14400. Nothing is clamped, so margins wider than the
    // paper give a negative size.
    return MIntSize(page.cx - m.right - m.left, page.cy - m.bottom - m.top);
}

namespace {

// Per thread: a sample maker's worker sets it while the GUI thread prints at the page's width.
thread_local int t_textWidthLimit = 0;

int heldToTextWidthLimit(int width) { return t_textWidthLimit > 0 ? std::min(width, t_textWidthLimit) : width; }

} // namespace

MDocument::TextWidthLimit::TextWidthLimit(int twips)
    : m_previous(t_textWidthLimit)
{
    // A negative width becomes 0, meaning no limit. An inner limit replaces the outer one, even
    // with a wider value, until its destructor puts the outer one back; they must therefore end in
    // reverse order.
    t_textWidthLimit = std::max(0, twips);
}

MDocument::TextWidthLimit::~TextWidthLimit() { t_textWidthLimit = m_previous; }

// A printable width of 10800 gives 9648. Widths under 4320 count as 4320, so the result is at
// least 3168 before the thread's limit is applied.
int MDocument::pageDrawingWidth() const { return heldToTextWidthLimit(std::max(printableSize().cx, 4320) - 1152); }

int MDocument::columnDrawingWidth() const
{
    // Half the printable width, whatever the column count is: 10800 gives 5400 and then 4248. The
    // floor applies to the half, so a narrow page yields 3168 here too.
    return heldToTextWidthLimit(std::max(printableSize().cx / 2, 4320) - 1152);
}

MPageCursor MDocument::makePageCursor() const
{
    MPageCursor cursor;
    // The cursor gets the paper as oriented together with the margins, so later changes to the
    // settings need a new cursor.
    cursor.setPage(pageSizeTwips(), m_desiredMargins);
    return cursor;
}
