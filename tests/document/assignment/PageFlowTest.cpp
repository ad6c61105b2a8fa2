/*
 * Tests how a document flows its heading, directions and questions over pages, with the answer key
 * after them. layoutPages returns the length as a fraction, 1.5 being a page and a half, while
 * renderPage draws a chosen page into a TextRecorder; the placements they leave are what the tests
 * compare and the hit tests answer from. Fitting and spreading then change the space after
 * questions to reach a wanted length. The last tests count how often each set is walked, to check
 * that a continued layout equals one from the top without repeating earlier sets.
 */
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MathFonts.h"
#include "core/drawing/TextMeasure.h"
#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/MPlacement.h"
#include "document/assignment/MDocument.h"
#include "document/assignment/MFlowResumePoints.h"
#include "document/layout/MPageCursor.h"
#include "tests/document/assignment/DocumentTestSupport.h"

#include <cmath>
#include <functional>

using zvtest::SumGenerator;
using zvtest::TextRecorder;

namespace {

// Renders one page through a measuring context and records the texts drawn on it.
TextRecorder renderOnePage(MDocument& doc, int page, bool oddOnly = false, bool withKey = true)
{
    // Passes neither a cursor nor resume points, so each call lays the flow out from the top. Key
    // pages are counted on from the worksheet's, which makes the worksheet's page count plus 1 the
    // first key page.
    TextRecorder drawn;
    MDrawContext dc;
    dc.setTwipsMapping(0, 1.0);
    dc.setPaintSink(&drawn);
    doc.renderPage(dc, page, oddOnly, withKey, nullptr);
    return drawn;
}

QList<MExpQuestion*> allQuestions(const MDocument& doc)
{
    QList<MExpQuestion*> all;
    for (int s = 0; s < doc.questionSetCount(); ++s) {
        for (int i = 0; i < doc.questionSetAt(s)->questionCount(); ++i)
            all.append(doc.questionSetAt(s)->questionAt(i));
    }
    return all;
}

// Prints at the origin without a paint sink, so only the size is of use. The height takes in the
// question's space after, so the spacing has to be set before measuring.
int measuredHeight(MExpQuestion& q)
{
    MDrawContext dc;
    dc.setTwipsMapping(0, 1.0);
    MIntSize size;
    q.printQuestion(size, dc, MIntPoint(), true, true, false);
    return size.cy;
}

} // namespace

class PageFlow : public zvtest::DocumentTest
{
};

// The pages of questions of equal height flowing after the heading and one directions
// block, worked out row by row: each row takes `columns` questions, and a row that does not
// fit below the last begins a page.
TEST_F(PageFlow, BreaksFollowTheColumnsAndSpacing)
{
    for (const int columns : { 1, 2 }) {
        for (const int spacing : { 0, 480, 2000 }) {
            doc().reset();
            doc().setColumnCount(columns);
            SumGenerator* set = addSet(30);
            set->setSpaceAfter(spacing);
            doc().renumber();
            const double pages = doc().layoutPages(false, false);

            // Page height less two margins of 720: 15840 - 1440 = 14400 twips for the flow.
            const int usable = 15840 - 2 * 720;
            MLayoutBox headingBox;
            MDrawContext dc;
            dc.setTwipsMapping(0, 1.0);
            MIntPoint origin;
            doc().heading().layout(&headingBox, &dc, &origin, 1);
            const int h = measuredHeight(*set->questionAt(0));
            for (MExpQuestion* q : allQuestions(doc()))
                ASSERT_EQ(measuredHeight(*q), h) << "the model needs questions of one height";
            renderOnePage(doc(), 1); // records the directions block
            const int directions = set->directionsPlacement().size.cy;
            ASSERT_GT(directions, 200);

            int page = 1;
            // Only page 1 starts below the heading and the directions; on later pages used starts
            // at 0.
            int used = headingBox.height() + directions;
            for (int i = 0; i < 30; i += columns) {
                // A row that ends exactly on the bottom margin still fits. The space after counts
                // as part of the row: with 1000 twips left, a question of 600 with a spacing of
                // 480 needs 1080 and goes to the next page.
                if (used + h > usable) {
                    ++page;
                    used = 0;
                }
                // The questions of a row share one y, and x steps by the 10800 twips between the
                // margins divided by the columns: of two columns the second begins at 720 + 5400 =
                // 6120. The min covers a last row that is not full.
                for (int k = i; k < std::min(30, i + columns); ++k) {
                    const MPlacement& placed = set->questionAt(k)->placement();
                    EXPECT_EQ(placed.page, page) << columns << " columns, spacing " << spacing << ", question " << k;
                    EXPECT_EQ(placed.position.y, -720 - used) << columns << " columns, spacing " << spacing << ", question " << k;
                    EXPECT_EQ(placed.position.x, 720 + (k - i) * (10800 / columns));
                }
                used += h;
            }
            EXPECT_EQ(doc().pageCount(), page);
            // used still holds the height taken on the last page: on page 2 with 7200 used, the
            // length is 1 + 7200 / 14400 = 1.5.
            EXPECT_NEAR(pages, page - 1 + double(used) / usable, 1e-9);
            // The second argument adds the worksheet to what the first asks for: 3 gives the
            // worksheet or nothing, 2 twice the worksheet's pages or once, and 0 the worksheet
            // with the key or the key alone. An unknown choice such as 7 gives 0.
            EXPECT_EQ(doc().pageCount(3, true), page);
            EXPECT_EQ(doc().pageCount(2, true), 2 * page);
            EXPECT_EQ(doc().pageCount(2, false), page);
            EXPECT_EQ(doc().pageCount(3, false), 0);
            EXPECT_EQ(doc().pageCount(7, true), 0);
            const int withKey = doc().pageCount(0, true);
            EXPECT_GT(withKey, page) << "the key begins a page of its own";
            EXPECT_EQ(doc().pageCount(0, false), withKey - page);
            EXPECT_LE(doc().pageCount(1, true), withKey);
        }
    }
}

TEST_F(PageFlow, DirectionsStayWithTheirFirstQuestion)
{
    SumGenerator* first = addSet(1, "Add.");
    SumGenerator* second = addSet(4, "Add these numbers.");
    // Space the first question so that the second set's directions would just fit at the
    // bottom of page 1 but its first question would not.
    doc().layoutPages(false, false);
    renderOnePage(doc(), 1);
    const int directions = second->directionsPlacement().size.cy;
    const MPlacement& q1 = first->questionAt(0)->placement();
    // The distance from the end of the first question down to the bottom margin at -15120. The
    // space added below leaves the height of the directions plus 50: with a room of 12000 and
    // directions of 400 it is 11550, and the 450 left hold the directions but no question after
    // them.
    const int room = (q1.position.y - q1.size.cy) - (-(15840 - 720));
    first->questionAt(0)->addSpaceAfter(room - directions - 50);
    doc().layoutPages(false, false);
    for (int page = 1; page <= doc().pageCount(); ++page)
        renderOnePage(doc(), page);
    EXPECT_EQ(second->questionAt(0)->placement().page, 2);
    EXPECT_EQ(second->directionsPlacement().page, 2);
    EXPECT_EQ(second->directionsPlacement().position.y, -720);

    MIntRect rect;
    MGenerator* hit = nullptr;
    // 80 twips right of the left margin and 10 below the top margin, where the directions now
    // begin page 2.
    const MIntPoint inDirections(800, -730);
    EXPECT_TRUE(doc().hitTestDirections(2, inDirections, rect, hit));
    EXPECT_EQ(hit, second);
    // Both sets now show the same directions, and the hit test has to notice this at once, without
    // a new layout.
    second->setGeneratedDirections("Add.");
    EXPECT_FALSE(doc().hitTestDirections(2, inDirections, rect, hit)) << "equal directions are not printed again";
}

TEST_F(PageFlow, APageFilterDrawsOnlyItsPageButPlacesEverything)
{
    addSet(40);
    const int pages = int(std::ceil(doc().layoutPages(false, false)));
    ASSERT_GE(pages, 2);
    const TextRecorder page2 = renderOnePage(doc(), 2, false, false);
    QList<MExpQuestion*> onPage2;
    doc().questionsOnPage(2, onPage2);
    ASSERT_FALSE(onPage2.isEmpty());
    int numbersDrawn = 0;
    for (const TextRecorder::Text& t : page2.texts) {
        // A question's number is drawn as a text of its own, closed by a bracket and two spaces,
        // so dropping three characters leaves the bare number to look the question up by.
        if (t.text.endsWith(QStringLiteral(")  "))) {
            ++numbersDrawn;
            MExpQuestion* q = doc().findQuestionByNumber(t.text.chopped(3).toInt());
            ASSERT_NE(q, nullptr);
            EXPECT_EQ(q->placement().page, 2) << t.text.toStdString();
        }
    }
    // The lookup above shows that no foreign question is drawn; the equal count shows that none of
    // the page's own is missing.
    EXPECT_EQ(numbersDrawn, onPage2.size());
    for (MExpQuestion* q : allQuestions(doc()))
        EXPECT_GE(q->placement().page, 1) << "every question is placed";

    MExpQuestion* hit = nullptr;
    MIntRect rect;
    const MPlacement& p = onPage2.first()->placement();
    EXPECT_TRUE(doc().hitTestQuestion(2, MIntPoint(p.position.x + 10, p.position.y - 10), rect, hit));
    EXPECT_EQ(hit, onPage2.first());
}

TEST_F(PageFlow, PageNumbersAppearOnceThereAreTwoPages)
{
    addSet(2);
    doc().layoutPages(false, false);
    ASSERT_EQ(doc().pageCount(), 1);
    EXPECT_EQ(renderOnePage(doc(), 1).find("-1-"), nullptr);

    addSet(60, "Add again.");
    const int pages = int(std::ceil(doc().layoutPages(false, false)));
    ASSERT_GE(pages, 2);
    const TextRecorder second = renderOnePage(doc(), 2);
    const TextRecorder::Text* number = second.find("-2-");
    ASSERT_NE(number, nullptr);
    MDrawContext dc;
    dc.setTwipsMapping(0, 1.0);
    MIntPoint pen;
    // Measures the number in the font expected of it, the default one scaled by five sixths. The
    // box then gives its place: centred between the margins, with its descent resting on the
    // bottom one.
    const MLayoutBox box = layoutText(dc, scaledFont(defaultMathFont(), 5, 6), "-2-", pen, true);
    const MIntRect area = doc().pageRect();
    EXPECT_EQ(number->y, area.bottom + box.descent()) << "its lowest point lies on the bottom margin";
    EXPECT_EQ(number->x, (area.left + area.right - box.width()) / 2);
    // The key starts on a fresh page: a worksheet of 2.3 pages is rounded up to 3, and the key
    // begins on page 4.
    const QString keyPage = QStringLiteral("-%1-").arg(pages + 1);
    EXPECT_NE(renderOnePage(doc(), pages + 1).find(keyPage), nullptr) << "the key continues the numbering";

    // The preference is read when a page is drawn, so the numbers vanish without a new layout.
    theGlobalObject.preferences.PageNum = 0;
    EXPECT_EQ(renderOnePage(doc(), 2).find("-2-"), nullptr);
}

TEST_F(PageFlow, AnswerKeyFollowsOnANewPage)
{
    addSet(6);
    MHeading heading = doc().heading();
    // The spaces and the tab around the title have to be trimmed before it is put into the key's
    // title.
    heading.title = "  Fractions\t";
    heading.version = 2;
    heading.includeVersion = true;
    doc().setHeading(heading);
    const int pages = int(std::ceil(doc().layoutPages(false, false)));
    TextRecorder key = renderOnePage(doc(), pages + 1);
    const TextRecorder::Text* title = key.find("Answers to");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, QStringLiteral("Answers to Fractions (ID: 2)"));
    EXPECT_NE(key.find("1)  "), nullptr);
    EXPECT_NE(key.find("2)  "), nullptr);
    EXPECT_EQ(renderOnePage(doc(), pages).find("Answers to"), nullptr);

    const TextRecorder odd = renderOnePage(doc(), pages + 1, true);
    EXPECT_NE(odd.find("3)  "), nullptr);
    EXPECT_EQ(odd.find("2)  "), nullptr) << "even entries are left out";
    EXPECT_EQ(odd.find("6)  "), nullptr);

    // Without a title the key is titled with the word alone, never "Answers to " and nothing.
    heading.title = " ";
    // A title of blanks counts as none, yet the version is still added while its switch is on.
    doc().setHeading(heading);
    key = renderOnePage(doc(), pages + 1);
    ASSERT_NE(key.find("Answers"), nullptr);
    EXPECT_EQ(key.find("Answers")->text, QStringLiteral("Answers (ID: 2)"));
    heading.includeVersion = false;
    doc().setHeading(heading);
    key = renderOnePage(doc(), pages + 1);
    ASSERT_NE(key.find("Answers"), nullptr);
    EXPECT_EQ(key.find("Answers")->text, QStringLiteral("Answers"));
}

TEST_F(PageFlow, FittingReachesTheTargetPages)
{
    struct Case
    {
        double target;
    } cases[] = { { 2.0 }, { 1.5 }, { 3.0 } };
    for (const Case& c : cases) {
        doc().reset();
        addSet(20);
        addSet(10, "Add again.");
        ASSERT_TRUE(doc().fitToPageCount(c.target, false));
        // Fitting may end less than 0.1 page short of the target but not beyond it: for 1.5 a
        // length of 1.45 passes and counts as 2 pages. The 1e-9 only allows for rounding.
        const double pages = doc().layoutPages(false, false);
        EXPECT_LE(pages, c.target + 1e-9) << c.target;
        EXPECT_GT(pages, c.target - 0.1) << c.target;
        EXPECT_EQ(doc().pageCount(), int(std::ceil(c.target)));
    }

    // Out of reach: the spacing stops at a page height and the search ends.
    doc().reset();
    addSet(2);
    ASSERT_TRUE(doc().fitToPageCount(20, false));
    EXPECT_LT(doc().layoutPages(false, false), 20);
    // Two questions cannot fill 20 pages, so the search has to give up. The bound works out at
    // 14152 twips, a little under the 14400 that the flow has on a page.
    EXPECT_LE(doc().questionSetAt(0)->spaceAfter(), 15840 - 1440 - 298 + 50);
}

TEST_F(PageFlow, FittingAsksWhenTheWorksheetIsAlreadyLonger)
{
    addSet(120);
    doc().questionSetAt(0)->setSpaceAfter(700);
    const QList<int> before = doc().saveSpacing();
    double shortest = 0;
    int offered = 0;
    int answer = 0;
    // The query is a static member and the lambda captures locals by reference, so it must not
    // outlive this test. restore is declared after those locals and is therefore destroyed first,
    // also when an ASSERT leaves the test early.
    MDocument::lengthQuery = [&](double s, int o) {
        shortest = s;
        offered = o;
        // 0 cancels, 910 takes the shortest length and 911 the offered number of pages. answer is
        // captured by reference, so setting it below changes the next reply.
        return answer;
    };
    struct Restore
    {
        ~Restore() { MDocument::lengthQuery = nullptr; }
    } restore;

    ASSERT_TRUE(doc().fitToPageCount(1, true));
    EXPECT_EQ(doc().saveSpacing(), before) << "cancelling leaves the spacing as it was";
    ASSERT_GT(shortest, 1);
    const int whole = int(std::ceil(shortest));
    // A shortest length within 0.1 of the next whole page gets one page more on offer, as there
    // would be hardly any space to share out: 4.95 offers 6, while 4.4 offers 5.
    EXPECT_EQ(offered, std::abs(shortest - whole) < 0.1 ? whole + 1 : whole);

    answer = 910;
    doc().fitToPageCount(1, true);
    EXPECT_EQ(doc().commonSpaceAfter(), 0) << "the shortest length keeps no spacing";

    answer = 911;
    doc().fitToPageCount(1, true);
    EXPECT_EQ(doc().pageCount(), offered);
    EXPECT_GT(doc().layoutPages(false, false), offered - 0.1);

    doc().questionSetAt(0)->setSpaceAfter(700);
    doc().fitToPageCount(1, false);
    EXPECT_EQ(doc().commonSpaceAfter(), 0) << "without asking the shortest length stays";
}

TEST_F(PageFlow, SpreadingFillsAPageAndLeavesOthersAlone)
{
    addSet(8);
    doc().layoutPages(false, false);
    const QList<int> before = doc().saveSpacing();
    doc().spreadPage(2, 1.0);
    EXPECT_EQ(doc().saveSpacing(), before) << "no question on page 2";

    doc().respace(-1);
    // respace changes the spacing; the placements read below follow only after a new layout.
    doc().layoutPages(false, false);
    EXPECT_EQ(doc().pageCount(), 1);
    QList<MExpQuestion*> onPage;
    doc().questionsOnPage(1, onPage);
    int lowest = 0;
    for (MExpQuestion* q : onPage)
        lowest = std::min(lowest, q->placement().position.y - q->placement().size.cy);
    const int bottom = doc().pageRect().bottom;
    // The space is shared out in whole twips, so less than one twip per question may be left over:
    // with 8 questions the gap lies between 74 and 81.
    EXPECT_GE(lowest - bottom, 74) << "the reserve stays";
    EXPECT_LT(lowest - bottom, 74 + int(onPage.size())) << "and the rest is filled";
}

TEST_F(PageFlow, PagesWithoutRoomEndTheirWalk)
{
    addSet(12);
    // These margins add up to 14000 across and 18000 down, more than the 12240 by 15840 page, so
    // no printable room is left. The walk still has to end, and with a finite length.
    doc().setDesiredMargins(MIntRect(7000, 9000, 7000, 9000));
    EXPECT_TRUE(std::isfinite(doc().layoutPages(true, false)));
    EXPECT_TRUE(doc().fitToPageCount(2.5, false));
    // Nothing fits, so each of the 12 questions takes at least one page to itself.
    EXPECT_GE(doc().pageCount(0, true), 12);

    doc().setDesiredMargins(MIntRect(720, 720, 720, 720));
    doc().setPageSizeCode(31); // no valid size: the cursor keeps its defaults
    EXPECT_TRUE(std::isfinite(doc().layoutPages(false, false)));
    EXPECT_TRUE(doc().fitToPageCount(3, false));

    doc().setPageSizeCode(0);
    // NaN compares false with every number, so a search cannot rely on reaching the target to
    // stop. The other two lie below and far above any length the spacing can give.
    for (const double target : { std::nan(""), -2.0, 1e12 })
        EXPECT_TRUE(doc().fitToPageCount(target, false)) << target;
}

namespace {

// A set of sums that counts how often the flow walks it.
class WalkedSumSet : public SumGenerator
{
public:
    MIntSize printQuestions(
        MDrawContext& dc, MPageCursor& cursor, bool sameDirections, int pageFilter, MGenerator* next) override
    {
        // Worksheet and key walks share one counter, so a single layout with the key can count a
        // set twice.
        ++walks;
        return SumGenerator::printQuestions(dc, cursor, sameDirections, pageFilter, next);
    }
    void printAnswers(MDrawContext& dc, MPageCursor& cursor, int pageFilter, bool oddOnly) override
    {
        ++walks;
        SumGenerator::printAnswers(dc, cursor, pageFilter, oddOnly);
    }
    int walks = 0;
};

// A set of sums joined to the end of the document, with the directions it shows.
WalkedSumSet* addWalkedSet(MDocument& doc, int questions, const char* directions)
{
    auto* set = new WalkedSumSet;
    doc.questionSets.AddTail(set);
    // A refused question still belongs to the caller and is deleted here, while an accepted one
    // stays with the set. The guard ends the loop after 500 tries, in which case the set holds
    // fewer questions than asked for.
    for (int guard = 0; set->questionCount() < questions && guard < 500; ++guard) {
        MExpQuestion* q = set->generateQuestion();
        if (!set->acceptQuestion(q))
            delete q;
    }
    set->setGeneratedDirections(directions);
    return set;
}

// Where the last layout put every directions block and question.
QList<MPlacement> placements(MDocument& doc)
{
    QList<MPlacement> all;
    for (int s = 0; s < doc.questionSetCount(); ++s) {
        MGenerator* set = doc.questionSetAt(s);
        // An empty set or one without directions has no block in the flow, and a placement left
        // from earlier would spoil the comparison.
        if (set->questionCount() > 0 && set->hasDirections())
            all.append(set->directionsPlacement());
        for (int i = 0; i < set->questionCount(); ++i)
            all.append(set->questionAt(i)->placement());
    }
    return all;
}

// The order counts as well: equal texts drawn in another order do not match.
bool sameTexts(const TextRecorder& a, const TextRecorder& b)
{
    if (a.texts.size() != b.texts.size())
        return false;
    for (qsizetype i = 0; i < a.texts.size(); ++i) {
        const TextRecorder::Text& x = a.texts[i];
        const TextRecorder::Text& y = b.texts[i];
        if (x.x != y.x || x.y != y.y || x.text != y.text)
            return false;
    }
    return true;
}

bool samePlacements(const QList<MPlacement>& a, const QList<MPlacement>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].page != b[i].page || a[i].position != b[i].position)
            return false;
    }
    return true;
}

} // namespace

// After a change the layout goes on from the first set the change reaches: what it gives is
// what a layout from the top gives, and the sets before the change are not walked again.
TEST_F(PageFlow, ALayoutAfterAChangeGoesOnFromTheSetItReaches)
{
    struct Change
    {
        const char* name;
        int set; // the first set the change touches
        std::function<void(MDocument&)> apply;
    };
    const QList<Change> changes = {
        { "nothing (a save)", 1000, [](MDocument&) {} },
        { "a set added at the end", 24, [](MDocument& d) { addWalkedSet(d, 9, "Add."); } },
        // The last two sets hold one question each: a tight block before them counts on
        // the run the new set joins.
        { "a set joining the last run", 24, [](MDocument& d) { addWalkedSet(d, 9, "Find each sum."); } },
        { "a set in the middle spaced", 12, [](MDocument& d) { d.questionSetAt(12)->setSpaceAfter(900); } },
        { "a set in the middle removed", 8,
            [](MDocument& d) {
                // The list holds plain pointers, so the set is deleted by hand, and this has to
                // happen while pos can still reach it.
                const ListPosition pos = d.questionSets.FindIndex(8);
                delete static_cast<MGenerator*>(d.questionSets.GetAt(pos));
                d.questionSets.RemoveAt(pos);
            } },
        { "a set's directions edited", 17, [](MDocument& d) { d.questionSetAt(17)->setGeneratedDirections("Sum."); } },
        { "the last set emptied", 23, [](MDocument& d) { d.questionSetAt(23)->deleteLastQuestion(); } },
    };
    for (const int tight : { 0, 1 }) {
        for (const Change& change : changes) {
            SCOPED_TRACE(testing::Message() << change.name << ", tight layout " << tight);
            doc().reset();
            doc().setTightLayout(tight);
            // Set 23 holds a single question, so deleting its last one empties it, and it shows
            // the same directions as the set that the joining case adds after it.
            for (int s = 0; s < 24; ++s) {
                // Sets of one question stand as tight blocks beside their directions.
                addWalkedSet(doc(), s % 4 == 1 || s >= 22 ? 1 : 9, s % 3 == 0 || s == 23 ? "Find each sum." : "Add.");
            }
            doc().renumber();
            // Both kinds of layout, without and with the key, run before the change, so that each
            // has an earlier result to go on from.
            doc().layoutPages(false, false);
            doc().layoutPages(true, false);

            change.apply(doc());
            doc().renumber();
            for (int s = 0; s < doc().questionSetCount(); ++s)
                static_cast<WalkedSumSet*>(doc().questionSetAt(s))->walks = 0;
            // Reports the change as an edit would; even then the sets before it must not be walked
            // again.
            doc().markChanged(true);
            const double keyPages = doc().layoutPages(true, false);
            const double pages = doc().layoutPages(false, false);
            // Copied now, because the layouts from the top further down write the placements anew.
            const QList<MPlacement> continued = placements(doc());

            // Sets up to three before the change may look at it (a tight block looks past
            // the set after it, along its run of equal directions).
            const int quiet = std::min(change.set, doc().questionSetCount()) - 3;
            // For the case that changes nothing, quiet is min(1000, 24) - 3 = 21, so sets 0 to 20
            // must stay unwalked; spacing set 12 gives 9, which covers sets 0 to 8.
            for (int s = 0; s < doc().questionSetCount(); ++s) {
                const int walks = static_cast<WalkedSumSet*>(doc().questionSetAt(s))->walks;
                if (s < quiet)
                    EXPECT_EQ(walks, 0) << "set " << s << " lies before the change";
                else
                    EXPECT_LE(walks, 4) << "set " << s;
            }

            MDrawContext measuring;
            measuring.setTwipsMapping(0, 1.0);
            // Page 9999 lies past the end, so the whole flow is placed while no page is drawn, and
            // without resume points it starts at the first set. The cursor passed in then tells
            // the length.
            MPageCursor fromTop = doc().makePageCursor();
            doc().renderPage(measuring, 9999, false, false, &fromTop);
            // Compared exactly and not within a tolerance: a continued layout has to arrive at the
            // very same number as one from the top.
            EXPECT_EQ(pages, fromTop.pagesUsed());
            EXPECT_EQ(doc().pageCount(), int(std::ceil(fromTop.pagesUsed())));
            EXPECT_TRUE(samePlacements(continued, placements(doc())));
            MPageCursor keyFromTop = doc().makePageCursor();
            doc().renderPage(measuring, 9999, false, true, &keyFromTop);
            EXPECT_EQ(keyPages, keyFromTop.pagesUsed());
        }
    }
}

// Pages laid out one after another continue the flow from the set that reaches each page:
// every page, worksheet and key, draws the same texts at the same places as the page laid
// out from the top, and the sets that ended before a page are not walked for it again.
TEST_F(PageFlow, ContinuedPagesMatchPagesLaidOutFromTheTop)
{
    doc().reset();
    QList<WalkedSumSet*> sets;
    for (int s = 0; s < 24; ++s) {
        // Runs of equal directions, so that a set continued on a page keeps or shows them.
        sets.append(addWalkedSet(doc(), 9, s % 3 == 0 ? "Find each sum." : "Add."));
    }
    doc().renumber();
    const int pages = int(std::ceil(doc().layoutPages(true, false)));
    const int worksheet = int(std::ceil(doc().layoutPages(false, false)));
    ASSERT_GE(worksheet, 3);
    // The key begins on page worksheet + 1, so it needs a second page before any key page can be a
    // continued one.
    ASSERT_GT(pages, worksheet + 1) << "the key needs pages of its own for the test";

    // One object goes through the pages in rising order, so that each page can start from what the
    // earlier ones recorded.
    MFlowResumePoints resume;
    for (WalkedSumSet* set : sets)
        set->walks = 0;
    for (int page = 1; page <= pages; ++page) {
        TextRecorder continued;
        MDrawContext dc;
        dc.setTwipsMapping(0, 1.0);
        dc.setPaintSink(&continued);
        doc().renderPage(dc, page, false, true, nullptr, &resume);
        EXPECT_TRUE(sameTexts(continued, renderOnePage(doc(), page))) << "page " << page;
        // Two empty pages would match as well, so the comparison alone is not enough.
        EXPECT_FALSE(continued.texts.isEmpty()) << "page " << page;
    }
    // renderOnePage above also walks the sets, from the top for each page. The counts are
    // therefore cleared and the worksheet is drawn again without the comparison, starting from
    // fresh resume points.
    for (WalkedSumSet* set : sets)
        set->walks = 0;
    MFlowResumePoints again;
    for (int page = 1; page <= worksheet; ++page) {
        MDrawContext dc;
        dc.setTwipsMapping(0, 1.0);
        doc().renderPage(dc, page, false, false, nullptr, &again);
    }
    // From the top, the first set would be walked once per page.
    EXPECT_LE(sets.first()->walks, 1);
    int walks = 0;
    for (WalkedSumSet* set : sets)
        walks += set->walks;
    // The allowance of two walks a page covers sets that run over a page end and are walked for
    // both pages. With 3 pages the bound is 24 + 6 = 30, where walking all 24 sets for each page
    // would make 72.
    EXPECT_LE(walks, int(sets.size()) + 2 * worksheet) << "each set is walked for the pages it reaches";
}
