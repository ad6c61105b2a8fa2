// How a question set places its directions and questions on the pages through the page
// cursor, and its answer-key entries.
#include "document/MGenerator.h"

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MLayoutBox.h"
#include "core/util/MGlobalObject.h"
#include "core/util/NumericUtils.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "document/layout/MPageCursor.h"
#include "graphs/MMathList.h"
#include <QtCore/QHashFunctions>
#include <QtCore/QList>
#include <algorithm>

namespace {

// Space between the directions and the first question.
constexpr int kSpaceUnderDirections = 200;

// The directions set as bold text wrapped at the width, with their box (height including
// the space under them).
MLayoutBox directionsBlock(MMathList& list, const CString& text, int wrapWidth, MDrawContext& dc)
{
    // The list belongs to the caller, so the text set and measured here can be drawn later from
    // the same list. The last argument of layout is 1 for measuring; the callers pass 0 to draw.
    list.setText(text, wrapWidth, &dc);
    list.setTextWeight(700);
    MLayoutBox box;
    MIntPoint pen;
    list.layout(&box, &dc, &pen, 1);
    box.grow(0, kSpaceUnderDirections, 0);
    return box;
}

// A filter of 0 lets every page through; another value lets through that page alone.
bool pageAllows(int pageFilter, int page) { return pageFilter == 0 || pageFilter == page; }

MIntSize measureQuestion(MExpQuestion& q, MDrawContext& dc)
{
    MIntSize size;
    q.printQuestion(size, dc, MIntPoint(0, 0), true, true, false);
    return size;
}

void drawQuestion(MExpQuestion& q, MDrawContext& dc, const MIntPoint& at)
{
    MIntSize size;
    q.printQuestion(size, dc, at, false, true, false);
}

} // namespace

// Counts the questions that share one printing of the directions: this set's, plus those of the
// sets from next on until the directions first differ. With 1 question here, 2 in a next set with
// equal directions and then a set with others, the result is 3. Without a next set it is this
// set's own count.
int MGenerator::directionsRunQuestionCount(MGenerator* next) const
{
    int count = questionCount();
    const CString directions = effectiveDirections();
    const CObList& sets = theGlobalObject.document().questionSets;
    ListPosition pos = next ? sets.Find(next) : nullptr;
    while (pos) {
        const auto* set = static_cast<const MGenerator*>(sets.GetNext(pos));
        if (set->effectiveDirections() != directions)
            break;
        count += set->questionCount();
    }
    return count;
}

bool MGenerator::tightBlockStartsAtRowTop(const MPageCursor& cursor, MGenerator* next)
{
    // A run of 1 could also be an empty set followed by a set with one question, so this set's own
    // count is tested as well.
    if (directionsRunQuestionCount(next) != 1 || !hasDirections() || questionCount() == 0)
        return false;
    MDrawContext dc;
    dc.setTwipsMapping(0, 1.0);
    // The trial works on a copy of the cursor, so asking the question does not move the real one.
    MPageCursor probe(cursor);
    MIntSize block = printTightBlock(dc, probe, 0, true);
    const bool atTop = cursor.wouldStartAtRowTop(&block);
    probe.invalidate();
    return atTop;
}

// Decides whether the directions and the single question are placed as one narrow block. That
// happens when the block would start at the top of a row still open, or when the next set's block
// would do so after this one. Tight layout must be on, and the next set, if there is one, must
// have different directions of its own.
bool MGenerator::takesTightBlock(const MPageCursor& cursor, bool sameDirections, MGenerator* next)
{
    if (sameDirections || !hasDirections() || questionCount() == 0)
        return false;
    if (theGlobalObject.document().tightLayout() != 1)
        return false;
    if (next && (!next->hasDirections() || next->effectiveDirections() == effectiveDirections()))
        return false;
    if (!cursor.rowIsClosed() && tightBlockStartsAtRowTop(cursor, next))
        return true;
    // The next set's directions are known to differ here, so the run is this set alone and the
    // test asks for exactly one question.
    if (!next || directionsRunQuestionCount(next) != 1)
        return false;
    MDrawContext dc;
    dc.setTwipsMapping(0, 1.0);
    MPageCursor afterThis(cursor);
    MIntSize block = printTightBlock(dc, afterThis, 0, true);
    MIntPoint position;
    // The copied cursor is moved past this set's block first, so the next set is judged from where
    // it would really begin.
    afterThis.place(block, position, MPageCursor::ByWidth);
    const CObList& sets = theGlobalObject.document().questionSets;
    ListPosition pos = sets.Find(next);
    // GetNext steps the position on to the set after next; it is null at the end of the list, and
    // the run of next then ends with itself.
    if (pos)
        sets.GetNext(pos);
    MGenerator* afterNext = pos ? static_cast<MGenerator*>(sets.GetAt(pos)) : nullptr;
    const bool nextAtTop = next->tightBlockStartsAtRowTop(afterThis, afterNext);
    afterThis.invalidate();
    return nextAtTop;
}

MIntSize MGenerator::printTightBlock(MDrawContext& dc, MPageCursor& cursor, int pageFilter, bool measureOnly)
{
    // The block is wrapped to fit half the page. A printable width of 10800 gives 5400 - 200 =
    // 5200, and 35/40 of that is 4550.
    const int wrap = mulDiv(theGlobalObject.document().printableSize().cx / 2 - 200, 35, 40);
    MMathList directions;
    const MLayoutBox d = directionsBlock(directions, effectiveDirections(), wrap, dc);
    MExpQuestion* first = questionAt(0);
    const MIntSize q = measureQuestion(*first, dc);
    MIntSize block(std::max(d.width(), q.cx), d.height() + q.cy);
    // Measuring ends before the cursor is touched, so callers that only want the size must place
    // the block themselves.
    if (measureOnly)
        return block;
    MIntPoint position;
    // One place call for both parts keeps the directions and the question together. The page is
    // read afterwards, because placing may move on to another page.
    cursor.place(block, position, MPageCursor::ByWidth);
    const int page = cursor.currentPage();
    if (pageAllows(pageFilter, page)) {
        MLayoutBox drawn;
        MIntPoint pen(position.x, position.y - d.ascent());
        directions.layout(&drawn, &dc, &pen, 0);
        directionsPlacement() = MPlacement { position, MIntSize(d.width(), d.height()), page };
    }
    // Heights are subtracted because y falls down the page. From here on this name hides the
    // method questionAt, which is why the first question was fetched earlier.
    const MIntPoint questionAt(position.x, position.y - d.height());
    // The question's place is recorded even when the filter leaves its page undrawn.
    first->placement().position = questionAt;
    first->placement().page = page;
    if (pageAllows(pageFilter, page))
        drawQuestion(*first, dc, questionAt);
    return block;
}

// Questions on pages the filter rejects are still measured and placed, so the cursor takes the
// same path whichever page is drawn. The returned height is the sum of the directions and the
// questions, even when questions stand side by side; the width is that of the directions, or 0
// without them, unless the tight block was used.
MIntSize MGenerator::printQuestions(
    MDrawContext& dc, MPageCursor& cursor, bool sameDirections, int pageFilter, MGenerator* next)
{
    MIntSize result(0, 0);
    if (questionCount() == 0)
        return result;
    if (takesTightBlock(cursor, sameDirections, next))
        return printTightBlock(dc, cursor, pageFilter, false);

    if (!sameDirections && hasDirections()) {
        const int wrap = mulDiv(theGlobalObject.document().printableSize().cx, 35, 40);
        MMathList directions;
        const MLayoutBox box = directionsBlock(directions, effectiveDirections(), wrap, dc);
        // The directions never end a page alone.
        const MIntSize first = measureQuestion(*questionAt(0), dc);
        // Directions 600 high and a first question 900 high need 1500 together; if that does not
        // fit, a new page starts before the directions are placed.
        MIntSize withFirst(box.width(), box.height() + first.cy);
        if (!cursor.fitsOnCurrentPage(withFirst, MPageCursor::FullWidth))
            cursor.newPage();
        MIntSize size(box.width(), box.height());
        MIntPoint position;
        cursor.place(size, position, MPageCursor::FullWidth);
        if (pageAllows(pageFilter, cursor.currentPage())) {
            MMathList drawnList;
            const MLayoutBox again = directionsBlock(drawnList, effectiveDirections(), wrap, dc);
            MLayoutBox drawn;
            MIntPoint pen(position.x, position.y - again.ascent());
            drawnList.layout(&drawn, &dc, &pen, 0);
            directionsPlacement() = MPlacement { position, MIntSize(box.width(), box.height()), cursor.currentPage() };
        }
        result = MIntSize(box.width(), box.height());
    }

    // In list order: a set merged from many holds thousands, and finding each by its index
    // would walk the list again for every one.
    for (ListPosition pos = m_questions.GetHeadPosition(); pos;) {
        auto* q = static_cast<MExpQuestion*>(m_questions.GetNext(pos));
        MIntSize size = measureQuestion(*q, dc);
        // The height is kept before the call because place takes the size by reference and may
        // change it.
        const int height = size.cy;
        MIntPoint position;
        cursor.place(size, position, MPageCursor::ByWidth);
        q->placement().position = position;
        q->placement().page = cursor.currentPage();
        if (pageAllows(pageFilter, cursor.currentPage()))
            drawQuestion(*q, dc, position);
        result.cy += height;
    }
    return result;
}

// Two equal stamps mean the same set, directions, questions in the same order and sizes, apart
// from hash collisions. Positions and pages are not included. 0 is kept for a set with a question
// whose layout is not valid, so a hash that happens to be 0 is returned as 1.
quint64 MGenerator::layoutStamp() const
{
    const CString directions = effectiveDirections();
    size_t h = qHashMulti(0x5eedu, static_cast<const void*>(this), directions.ToQString(), questionCount());
    for (ListPosition pos = m_questions.GetHeadPosition(); pos;) {
        const auto* q = static_cast<const MExpQuestion*>(m_questions.GetNext(pos));
        if (!q->layoutValid())
            return 0;
        const MIntSize& size = q->placement().size;
        h = qHashMulti(h, q->serial(), size.cx, size.cy);
    }
    return h == 0 ? 1 : quint64(h);
}

void MGenerator::printAnswers(MDrawContext& dc, MPageCursor& cursor, int pageFilter, bool oddOnly)
{
    // A teacher marking papers looks for answer N by its place: the set's entries share one
    // column width (that of its widest entry), and the entries of a row share one baseline.
    struct Entry
    {
        MExpQuestion* question;
        int ascent;
        int depth; // below the baseline
    };
    QList<Entry> entries;
    int columnWidth = 0;
    for (ListPosition pos = m_questions.GetHeadPosition(); pos;) {
        auto* q = static_cast<MExpQuestion*>(m_questions.GetNext(pos));
        if (oddOnly && q->number() % 2 == 0)
            continue;
        MIntSize size;
        // This first pass only measures: the column width and the row baselines must be known
        // before an entry can be drawn.
        q->printAnswer(size, dc, MIntPoint(0, 0), true);
        const int ascent = q->answerAscent(dc);
        // An entry 300 high with its baseline 200 below its top has a depth of 100.
        entries.append({ q, ascent, size.cy - ascent });
        columnWidth = std::max(columnWidth, size.cx);
    }
    if (entries.isEmpty())
        return;

    // Margins wider than the page leave no usable width: one entry a row then.
    const int usable = cursor.usableWidth();
    // A usable width of 10000 and a widest entry of 3000 give 3 columns with a step of 3333, so
    // the spare width is shared among the columns.
    const int columns = std::max(1, usable / columnWidth);
    const int step = std::max(1, usable / columns);
    const int right = cursor.pageWidth() - cursor.rightMargin();
    // The entries go on in the row the previous set left open only where they fall on their
    // own grid; elsewhere a block of no height closes that row.
    if (cursor.x() > cursor.leftMargin() && (cursor.x() - cursor.leftMargin()) % step != 0) {
        // With a step of 3333, an open row at offset 3333 is continued, while one at offset 5000
        // is closed.
        MIntSize closing(0, 0);
        MIntPoint unused;
        cursor.place(closing, unused, MPageCursor::FullWidth);
    }
    for (qsizetype first = 0; first < entries.size();) {
        // If not even one step fits, the entry wraps and a full row is available. Otherwise the
        // rest of the row counts: at offset 3333 of 10000, 6667 / 3333 leaves room for 2. The
        // minimum of 1 makes sure the loop advances.
        const int roomInRow = std::max(1, cursor.x() + step > right ? columns : (right - cursor.x()) / step);
        const qsizetype last = std::min<qsizetype>(entries.size(), first + roomInRow);
        int ascent = 0;
        int depth = 0;
        for (qsizetype k = first; k < last; ++k) {
            // The largest ascent and the largest depth may come from different entries, so the row
            // can be higher than each entry in it.
            ascent = std::max(ascent, entries[k].ascent);
            depth = std::max(depth, entries[k].depth);
        }
        for (qsizetype k = first; k < last; ++k) {
            // Entries of a row are all placed with the same size, whatever their own, which keeps
            // them on the grid.
            MIntSize size(columnWidth, ascent + depth);
            MIntPoint position;
            cursor.place(size, position, MPageCursor::ByWidth);
            if (pageAllows(pageFilter, cursor.currentPage())) {
                MIntSize drawn;
                // A shorter entry starts lower by the difference in ascent: with 300 for the row
                // and 200 for the entry, it is drawn 100 further down and the baselines meet.
                entries[k].question->printAnswer(
                    drawn, dc, MIntPoint(position.x, position.y - (ascent - entries[k].ascent)), false);
            }
        }
        first = last;
    }
}
