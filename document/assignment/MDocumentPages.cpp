// How the assignment becomes pages: the flow of heading, question sets and answer key
// through one page cursor, the page count, printing, and the spacing that stretches the
// assignment to a number of pages.
#include "document/assignment/MDocument.h"

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MathFonts.h"
#include "core/drawing/TextMeasure.h"
#include "core/model/CString.h"
#include "core/util/MGlobalObject.h"
#include "core/util/NumericUtils.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/assignment/MFlowResumePoints.h"
#include "document/assignment/MHeading.h"
#include "document/layout/MPageCursor.h"
#include <QtCore/QCoreApplication>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QPagedPaintDevice>
#include <algorithm>
#include <cmath>

namespace {

// Every page is laid out as if the whole flow were drawn; this page holds nothing.
constexpr int kPageBeyondTheFlow = 9999;
constexpr int kLengthCancel = 0;
constexpr int kLengthKeepShortest = 910;
constexpr int kLengthRoundUp = 911;

QString documentText(const char* text) { return QCoreApplication::translate("MDocument", text); }

// The wait cursor while the spacing is searched, when there is a screen to show it on.
class WaitCursor
{
public:
    WaitCursor() : m_shown(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (m_shown)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (m_shown)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_shown;
};

// The title the answers carry: after the assignment's title, or, when it has none, the word
// alone, so that no title reads "Answers to " with nothing after it.
QString answersTitle(const MHeading& heading, bool withVersion)
{
    CString title = heading.title;
    title.Trim(" \t");
    if (title.IsEmpty())
        return withVersion ? documentText("Answers (ID: %1)").arg(heading.version) : documentText("Answers");
    return withVersion ? documentText("Answers to %1 (ID: %2)").arg(title.ToQString()).arg(heading.version)
                       : documentText("Answers to %1").arg(title.ToQString());
}

int wholePages(double pages) { return ceilToInt(pages); }

int lowestBottom(const QList<MExpQuestion*>& questions)
{
    int lowest = 0;
    for (const MExpQuestion* q : questions)
        lowest = std::min(lowest, q->placement().position.y - q->placement().size.cy);
    return lowest;
}

} // namespace

void MDocument::renderPage(
    MDrawContext& ctx, int page, bool oddAnswersOnly, bool withKey, MPageCursor* cursor, MFlowResumePoints* resume)
{
    renderCopy(ctx, page, oddAnswersOnly, withKey, cursor, m_heading, {}, resume);
}

void MDocument::renderCopy(MDrawContext& ctx, int page, bool oddAnswersOnly, bool withKey, MPageCursor* cursor,
    MHeading& shownHeading, MSheetNumbering numbering, MFlowResumePoints* resume)
{
    MPageCursor fresh = makePageCursor();
    MPageCursor& walk = cursor ? *cursor : fresh;
    placeHeading(ctx, walk, shownHeading, page);

    const MIntRect area = pageRect();
    // The pages of a worksheet that runs over pages are numbered wherever they print, a part
    // printed alone too, even when that part is one page.
    const int sheetPages = numbering.pageCount > 0 ? numbering.pageCount : m_pageCount;
    if (theGlobalObject.preferences.PageNum != 0 && (sheetPages > 1 || m_pageCount > 1)
        && page >= numbering.firstPage) {
        const QFont font = scaledFont(defaultMathFont(), 5, 6);
        const QString text = QStringLiteral("-%1-").arg(page - numbering.firstPage + 1);
        MIntPoint probe;
        const MLayoutBox box = layoutText(ctx, font, text, probe, true);
        MIntPoint pen((area.left + area.right - box.width()) / 2, area.bottom + box.descent());
        layoutText(ctx, font, text, pen, false);
    }

    // A walk that passed this page before continues from the set that reaches it.
    using Resume = MFlowResumePoints;
    const Resume::Point* fromKey = resume && withKey ? resume->before(Resume::Answers, page) : nullptr;
    const Resume::Point* fromSet = resume && !fromKey ? resume->before(Resume::Questions, page) : nullptr;
    CString lastDirections;
    ListPosition pos = fromKey ? nullptr : questionSets.GetHeadPosition();
    int index = 0;
    if (fromSet) {
        walk = fromSet->cursor;
        lastDirections = fromSet->lastDirections;
        pos = fromSet->set;
        index = fromSet->index;
    }
    for (; pos && walk.currentPage() <= page; ++index) {
        const ListPosition setPos = pos;
        const MPageCursor before = walk;
        const CString directionsBefore = lastDirections;
        auto* set = static_cast<MGenerator*>(questionSets.GetNext(pos));
        const CString directions = set->effectiveDirections();
        set->printQuestions(ctx, walk, directions == lastDirections, page, nextSet(pos));
        if (set->questionCount() > 0)
            lastDirections = directions;
        if (resume)
            resume->record(Resume::Questions, index, setPos, before, directionsBefore, set->layoutStamp());
    }
    if (resume && !pos)
        resume->record(Resume::Questions, index, nullptr, walk, lastDirections, 0);

    if (fromKey) {
        walk = fromKey->cursor;
        renderKeySets(ctx, walk, page, oddAnswersOnly, fromKey->set, fromKey->index, resume);
        return;
    }
    if (!withKey || walk.currentPage() > page)
        return;
    placeKeyTitle(ctx, walk, page);
    renderKeySets(ctx, walk, page, oddAnswersOnly, questionSets.GetHeadPosition(), 0, resume);
}

void MDocument::placeHeading(MDrawContext& ctx, MPageCursor& walk, MHeading& shownHeading, int page)
{
    // The heading stands at the top of page 1; later pages are laid out as if it were there.
    MLayoutBox headingBox;
    MIntPoint origin(0, 0);
    shownHeading.layout(&headingBox, &ctx, &origin, page != 1 ? 1 : 0);
    MIntSize headingSize = headingBox.toSize();
    MIntPoint placed;
    walk.place(headingSize, placed, MPageCursor::FullWidth);
}

void MDocument::placeKeyTitle(MDrawContext& ctx, MPageCursor& walk, int page)
{
    walk.newPage();
    // The key is titled after the assignment itself, whatever the copy above shows.
    const QString keyTitle = answersTitle(m_heading, m_heading.includeVersion);
    const QFont large = largeMathFont();
    MIntPoint probe;
    const MLayoutBox titleBox = layoutText(ctx, large, keyTitle, probe, true);
    MIntSize titleSize = titleBox.toSize();
    MIntPoint placed;
    walk.place(titleSize, placed, MPageCursor::FullWidth);
    if (walk.currentPage() == page) {
        const MIntRect area = pageRect();
        MIntPoint pen(area.left + (area.right - area.left - titleBox.width()) / 2, placed.y - titleBox.ascent());
        layoutText(ctx, large, keyTitle, pen, false);
    }
    MIntSize gap(titleBox.width(), titleBox.height() / 2);
    walk.place(gap, placed, MPageCursor::FullWidth);
}

void MDocument::renderKeySets(MDrawContext& ctx, MPageCursor& walk, int page, bool oddAnswersOnly, ListPosition pos,
    int index, MFlowResumePoints* resume)
{
    for (; pos && walk.currentPage() <= page; ++index) {
        const ListPosition setPos = pos;
        const MPageCursor before = walk;
        auto* set = static_cast<MGenerator*>(questionSets.GetNext(pos));
        set->printAnswers(ctx, walk, page, oddAnswersOnly);
        if (resume)
            resume->record(MFlowResumePoints::Answers, index, setPos, before, CString(), set->layoutStamp());
    }
    if (resume && !pos)
        resume->record(MFlowResumePoints::Answers, index, nullptr, walk, CString(), 0);
}

int MDocument::keepUnchangedFlow(int part, const MPageCursor& start)
{
    using Resume = MFlowResumePoints;
    const auto flowPart = Resume::Part(part);
    MFlowResumePoints& flow = *m_flow;
    const Resume::Point* first = flow.at(flowPart, 0);
    if (first && !(first->cursor == start)) {
        // The key begins on a new page: a worksheet grown or shrunk by whole pages moves it.
        MPageCursor moved = first->cursor;
        const int delta = start.currentPage() - moved.currentPage();
        moved.shiftPages(delta);
        if (moved == start)
            flow.shiftPages(flowPart, delta);
    }
    if (!first || !(first->cursor == start)) {
        flow.keepFirst(flowPart, 0);
        return 0;
    }
    // The sets before the first one that is not as it was laid out end where they ended.
    int unchanged = 0;
    ListPosition pos = questionSets.GetHeadPosition();
    for (; pos; ++unchanged) {
        const Resume::Point* point = flow.at(flowPart, unchanged);
        if (!point || point->set != pos || point->stamp != static_cast<MGenerator*>(questionSets.GetAt(pos))->layoutStamp())
            break;
        questionSets.GetNext(pos);
    }
    const Resume::Point* end = flow.at(flowPart, unchanged);
    if (!pos && end && !end->set) {
        flow.keepFirst(flowPart, unchanged + 1);
        return unchanged + 1;
    }
    int kept = end && end->set == pos ? unchanged + 1 : unchanged;
    // A set standing as a tight block looks at the set after it and counts the questions of
    // the run of equal directions after that one, asking only whether there is exactly one.
    // The sets before a change whose count may reach it go again.
    if (part == Resume::Questions && m_tightLayout == 1 && unchanged > 0) {
        const auto setAt = [&](int i) { return static_cast<MGenerator*>(questionSets.GetAt(flow.at(flowPart, i)->set)); };
        int firstStale = unchanged - 1;
        int counted = 0;
        for (int k = unchanged - 1; k >= 1; --k) {
            counted += setAt(k)->questionCount();
            if (counted > 1
                || (k < unchanged - 1 && setAt(k)->effectiveDirections() != setAt(k + 1)->effectiveDirections()))
                break;
            firstStale = k - 1;
        }
        kept = std::min(kept, firstStale + 1);
    }
    flow.keepFirst(flowPart, kept);
    return kept;
}

void MDocument::renderScreenPage(MDrawContext& ctx, int page, MFlowResumePoints* resume)
{
    renderPage(ctx, page, false, true, nullptr, resume);
}

double MDocument::layoutPages(bool withKey, bool oddAnswersOnly)
{
    MDrawContext measuring;
    measuring.setTwipsMapping(0, 1.0);
    MPageCursor cursor = makePageCursor();
    if (oddAnswersOnly) {
        renderPage(measuring, kPageBeyondTheFlow, oddAnswersOnly, withKey, &cursor);
    } else {
        // The flow goes on from the first set that changed since the last layout: a step
        // costs what it changed, not the assignment.
        if (!m_flow || m_flowTightLayout != m_tightLayout)
            m_flow = std::make_unique<MFlowResumePoints>();
        m_flowTightLayout = m_tightLayout;
        MPageCursor start = makePageCursor();
        placeHeading(measuring, start, m_heading, kPageBeyondTheFlow);
        keepUnchangedFlow(MFlowResumePoints::Questions, start);
        renderPage(measuring, kPageBeyondTheFlow, false, false, &cursor, m_flow.get());
        if (withKey) {
            placeKeyTitle(measuring, cursor, kPageBeyondTheFlow);
            keepUnchangedFlow(MFlowResumePoints::Answers, cursor);
            cursor = makePageCursor();
            renderPage(measuring, kPageBeyondTheFlow, false, true, &cursor, m_flow.get());
        }
    }
    const double pages = cursor.pagesUsed();
    if (!withKey) {
        m_pageCount = wholePages(pages);
        m_worksheetPages = pages;
    }
    return pages;
}

int MDocument::pageCount(int kind, bool includeWorksheet)
{
    int pages = 0;
    switch (kind) {
    case 0:
        pages = wholePages(layoutPages(true, false));
        break;
    case 1:
        pages = wholePages(layoutPages(true, true));
        break;
    case 2:
        // The copy is measured first: the worksheet's layout is the one the view keeps.
        pages = answerCopyPages();
        pages += wholePages(layoutPages(false, false));
        break;
    case 3:
        pages = wholePages(layoutPages(false, false));
        break;
    default:
        return 0;
    }
    if (!includeWorksheet)
        pages -= wholePages(layoutPages(false, false));
    return pages;
}

MHeading MDocument::printedHeading() const
{
    // Pages printed with their answers shown are the answer copy of "answers in context": the
    // worksheet's questions again, so its heading carries the answer key's title to tell the
    // two apart. The heading shows the version itself, so the title leaves it out.
    MHeading shown = m_heading;
    if (m_answersRevealed != 0)
        shown.title = CString(answersTitle(m_heading, false));
    return shown;
}

int MDocument::answerCopyPages()
{
    // Laid out as it prints: its longer title may take a line more than the worksheet's and
    // push the last questions onto a further page.
    const bool revealed = m_answersRevealed != 0;
    setAnswersRevealed(true);
    MHeading shown = printedHeading();
    MDrawContext measuring;
    measuring.setTwipsMapping(0, 1.0);
    MPageCursor cursor = makePageCursor();
    renderCopy(measuring, kPageBeyondTheFlow, false, false, &cursor, shown);
    setAnswersRevealed(revealed);
    return wholePages(cursor.pagesUsed());
}

void MDocument::printPages(
    MDrawContext& ctx, int first, int last, bool oddAnswersOnly, bool noBreakBeforeFirst, MSheetNumbering numbering)
{
    if (ctx.painter() && !dynamic_cast<QPagedPaintDevice*>(ctx.painter()->device()))
        return;
    MHeading shown = printedHeading();
    // The pages go out in order: each continues the flow where the last one left it.
    MFlowResumePoints resume;
    for (int page = first; page <= last; ++page) {
        if (printProgress && !printProgress(page))
            return;
        if (!(page == first && noBreakBeforeFirst))
            ctx.newPage();
        renderCopy(ctx, page, oddAnswersOnly, true, nullptr, shown, numbering, &resume);
    }
}

// --- Spacing -----------------------------------------------------------------------------

QList<int> MDocument::saveSpacing() const
{
    QList<int> spacing;
    for (ListPosition pos = questionSets.GetHeadPosition(); pos;) {
        const auto* set = static_cast<const MGenerator*>(questionSets.GetNext(pos));
        for (int i = 0; i < set->questionCount(); ++i)
            spacing.append(set->questionAt(i)->spaceAfter());
    }
    return spacing;
}

void MDocument::restoreSpacing(const QList<int>& spacing)
{
    qsizetype next = 0;
    for (ListPosition pos = questionSets.GetHeadPosition(); pos;) {
        const auto* set = static_cast<const MGenerator*>(questionSets.GetNext(pos));
        for (int i = 0; i < set->questionCount() && next < spacing.size(); ++i)
            set->questionAt(i)->setSpaceAfter(spacing[next++]);
    }
}

void MDocument::spreadPage(int page, double fraction)
{
    QList<MExpQuestion*> onPage;
    questionsOnPage(page, onPage);
    if (onPage.isEmpty())
        return;
    const MIntRect area = pageRect();
    const int height = std::abs(area.bottom - area.top);
    const int reserve = std::max(roundToInt(height * (1.0 - fraction)), 74);
    const int gap = lowestBottom(onPage) - area.bottom - reserve;
    const int per = gap / int(onPage.size());
    if (per == 0)
        return;
    for (MExpQuestion* q : onPage)
        q->addSpaceAfter(per);
    layoutPages(false, false);

    // With two columns only the questions of one column move the bottom.
    const int gapAfter = lowestBottom(onPage) - area.bottom - reserve;
    const int moved = (gap - gapAfter) / per;
    if (moved == 0)
        return;
    for (MExpQuestion* q : onPage)
        q->addSpaceAfter(gapAfter / moved);
    layoutPages(false, false);
}

void MDocument::respace(int count)
{
    if (count <= 0)
        count = wholePages(layoutPages(false, false));
    for (int page = 1; page <= count; ++page)
        spreadPage(page, 1.0);
}

bool MDocument::fitToPageCount(double target, bool ask)
{
    WaitCursor wait;
    const QList<int> kept = saveSpacing();
    auto addToEverySet = [this](int twips) {
        for (ListPosition pos = questionSets.GetHeadPosition(); pos;)
            static_cast<MGenerator*>(questionSets.GetNext(pos))->addSpaceAfter(twips);
    };
    for (ListPosition pos = questionSets.GetHeadPosition(); pos;)
        static_cast<MGenerator*>(questionSets.GetNext(pos))->setSpaceAfter(0);
    double pages = layoutPages(false, false);

    if (pages >= target) {
        if (!ask)
            return true;
        int offered = wholePages(pages);
        if (std::abs(pages - offered) < 0.1)
            ++offered;
        const int answer = lengthQuery ? lengthQuery(pages, offered) : kLengthKeepShortest;
        if (answer == kLengthCancel) {
            restoreSpacing(kept);
            return true;
        }
        if (answer != kLengthRoundUp)
            return true;
        target = offered;
    }

    // Grow in coarse steps up to a page's height, then back in fine steps. The way back
    // never takes more than was added, so a target out of reach ends at the nearest fit
    // instead of stepping on for ever.
    const MIntSize paper = pageSizeTwips();
    const int limit = paper.cy - m_desiredMargins.bottom - m_desiredMargins.top - 298;
    int added = 0;
    while (target > pages && added < limit) {
        addToEverySet(50);
        added += 50;
        pages = layoutPages(false, false);
    }
    while (pages > target && added > 0) {
        addToEverySet(-5);
        added -= 5;
        pages = layoutPages(false, false);
    }

    const int whole = toInt32(target + 0.0005);
    const int count = whole > 0 ? whole : wholePages(layoutPages(false, false));
    for (int page = 1; page <= count; ++page)
        spreadPage(page, 1.0);
    if (!nearlyEqual(double(whole), target))
        spreadPage(whole + 1, target - whole);
    return true;
}
