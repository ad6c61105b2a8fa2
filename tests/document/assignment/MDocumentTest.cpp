/*
 * Exercises the document's state apart from page flow: reset from the preferences, notification,
 * numbering, setters, queries and page geometry. Setters only store, and markChanged reports: it
 * compares the page settings with those last notified, calls the page observers when they differ
 * and then the change observers. Places on the page are in twips with y growing upwards, so they
 * have negative y.
 */
#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "document/layout/MPageCursor.h"
#include "tests/document/assignment/DocumentTestSupport.h"

#include <QtCore/QStringList>

using zvtest::DocumentTest;
using zvtest::SumGenerator;

namespace {

// Also lists the numbers of unnumbered questions, so it is called only on sets whose questions are
// all numbered.
QList<int> numbersOf(const MGenerator& set)
{
    QList<int> numbers;
    for (int i = 0; i < set.questionCount(); ++i)
        numbers.append(set.questionAt(i)->number());
    return numbers;
}

} // namespace

class DocumentCore : public DocumentTest
{
};

TEST_F(DocumentCore, ResetTakesThePreferencesAndForgetsTheSets)
{
    MPreferences& p = theGlobalObject.preferences;
    p.DefaultPageSize = 7;
    p.DefaultPageOrientation = 1;
    p.Left = 100;
    p.Top = 200;
    p.Right = 300;
    p.Bottom = 400;
    p.TightLayout = 1;
    p.Title = "Review";
    addSet(3);
    // The column count 1, start number 9 and load error 2 differ from the 2, 1 and 0 expected
    // after reset, so a field that reset passed over would show.
    doc().setColumnCount(1);
    doc().setStartNumber(9);
    doc().markChanged(true);
    doc().setLoadError(2);

    doc().reset();
    EXPECT_EQ(doc().questionSetCount(), 0);
    EXPECT_EQ(doc().pageSizeId(), 7);
    // The size stays 210 by 297 although the orientation is 1: turning the page is left to
    // pageSizeTwips.
    EXPECT_EQ(doc().pageSizeMm(), QSizeF(210, 297));
    EXPECT_EQ(doc().orientation(), 1);
    EXPECT_EQ(doc().desiredMargins(), MIntRect(100, 200, 300, 400));
    EXPECT_EQ(doc().tightLayout(), 1);
    EXPECT_EQ(doc().answersRevealed(), 1);
    EXPECT_EQ(doc().startNumber(), 1);
    EXPECT_FALSE(doc().isModified());
    EXPECT_EQ(doc().pageCount(), 1);
    EXPECT_EQ(doc().heading(), p.makeHeading());
    EXPECT_EQ(doc().columnCount(), 2);
    EXPECT_EQ(doc().loadError(), 0);
    // The notified id 0 still differs from the new id 7, so the next markChanged has a page change
    // to report.
    EXPECT_EQ(doc().lastPageSizeId(), 0) << "reset leaves the notified page settings behind";
}

TEST_F(DocumentCore, ObserversAreNotifiedOncePerChangeInOrder)
{
    QStringList calls;
    doc().changedObservers.add([&] { calls << "changed"; });
    doc().pageSetupObservers.add([&] { calls << "page"; });

    doc().markChanged(true);
    EXPECT_EQ(calls, QStringList { "changed" });
    EXPECT_TRUE(doc().isModified());

    calls.clear();
    doc().setOrientation(1);
    // The first call sees the new orientation, fires page before changed and records the setting,
    // so the second fires changed alone.
    doc().markChanged(true);
    doc().markChanged(true);
    EXPECT_EQ(calls, (QStringList { "page", "changed", "changed" }));

    calls.clear();
    theGlobalObject.preferences.DefaultPageSize = 1;
    doc().reset();
    EXPECT_TRUE(calls.isEmpty()) << "reset notifies nobody";
    // Passing false still notifies; the argument only sets the modified state.
    doc().markChanged(false);
    EXPECT_EQ(calls, (QStringList { "page", "changed" })) << "the paper size changed since the last notification";

    calls.clear();
    doc().changedObservers.setBlocked(true);
    doc().pageSetupObservers.setBlocked(true);
    // The size goes from 1 to 0 while both lists are blocked. markChanged records the 0 even so,
    // and the later call finds no difference to report.
    doc().setPageSizeCode(0);
    doc().markChanged(true);
    EXPECT_TRUE(calls.isEmpty());
    doc().changedObservers.setBlocked(false);
    doc().pageSetupObservers.setBlocked(false);
    doc().markChanged(true);
    EXPECT_EQ(calls, QStringList { "changed" }) << "a blocked notification still records the page settings";
}

TEST_F(DocumentCore, RenumberRunsOnFromTheStartNumber)
{
    SumGenerator* first = addSet(3);
    SumGenerator* second = addSet(2);
    doc().setStartNumber(5);
    doc().renumber();
    EXPECT_EQ(numbersOf(*first), (QList<int> { 5, 6, 7 }));
    EXPECT_EQ(numbersOf(*second), (QList<int> { 8, 9 }));

    // With the middle question left out, the first set uses 5 and 6, and the second goes on with 7
    // and 8 instead of 8 and 9.
    first->questionAt(1)->setNumbered(false);
    doc().renumber();
    EXPECT_EQ(numbersOf(*second), (QList<int> { 7, 8 })) << "only numbered questions take numbers";

    EXPECT_EQ(doc().questionCount(), 5);
    EXPECT_EQ(doc().findQuestionSet(second->questionAt(1)), second);
    EXPECT_EQ(doc().findQuestionByNumber(8), second->questionAt(1));
    second->questionAt(0)->setNumber(5);
    EXPECT_EQ(doc().findQuestionByNumber(5), first->questionAt(0)) << "the first of two equal numbers";
    EXPECT_EQ(doc().findQuestionByNumber(99), nullptr);
}

TEST_F(DocumentCore, SettersRefuseNoChangeAndOutOfRange)
{
    SumGenerator* set = addSet(2);
    MExpQuestion* q = set->questionAt(0);
    // Marks the cached layout valid by hand to show which call drops it: 3 is out of range and 2
    // is the current value, so only 1 does.
    q->setLayoutValid();

    EXPECT_FALSE(doc().setColumnCount(3));
    EXPECT_FALSE(doc().setColumnCount(2));
    EXPECT_TRUE(q->layoutValid()) << "a refused column count clears no cache";
    EXPECT_TRUE(doc().setColumnCount(1));
    EXPECT_FALSE(q->layoutValid());
    EXPECT_EQ(doc().columnCount(), 1);

    EXPECT_FALSE(doc().setDesiredMargins(doc().desiredMargins()));
    EXPECT_TRUE(doc().setDesiredMargins(MIntRect(1, 2, 3, 4)));

    // This is a copy, so the document keeps its heading until setHeading hands the edited one
    // back.
    MHeading edited = doc().heading();
    edited.title = "Other";
    doc().setHeading(edited);
    EXPECT_EQ(doc().heading().title, CString("Other"));
    doc().setVersionNumber(4);
    EXPECT_EQ(doc().heading().version, 4);
    EXPECT_FALSE(doc().isModified()) << "setters only store";
}

TEST_F(DocumentCore, ToggleAnswersReachesEverySetWithoutMarkingTheDocument)
{
    SumGenerator* a = addSet(2);
    SumGenerator* b = addSet(1);
    doc().setAnswersRevealed(true);
    EXPECT_FALSE(doc().toggleAnswers());
    EXPECT_EQ(doc().answersRevealed(), 0);
    EXPECT_FALSE(a->questionAt(1)->answersRevealed());
    EXPECT_FALSE(b->questionAt(0)->answersRevealed());
    EXPECT_FALSE(doc().isModified());
    EXPECT_TRUE(doc().toggleAnswers());
    EXPECT_TRUE(b->questionAt(0)->answersRevealed());
}

TEST_F(DocumentCore, QueriesOverSetsAndQuestions)
{
    // Without questions the two all-of queries hold, while commonSpaceAfter gives -1, which also
    // stands for spacings that differ.
    EXPECT_EQ(doc().commonSpaceAfter(), -1) << "no question";
    EXPECT_TRUE(doc().allSetsHaveAnswerFormat(8));
    EXPECT_TRUE(doc().onlyCustomOrReadOnlySets());
    SumGenerator* a = addSet(2);
    // The empty set takes index 1, so the set with one question is questionSetAt(2).
    doc().questionSets.AddTail(new SumGenerator); // empty
    addSet(1);
    EXPECT_EQ(doc().nonEmptySetCount(), 2);
    EXPECT_FALSE(doc().onlyCustomOrReadOnlySets());
    a->setSpaceAfter(300);
    doc().questionSetAt(2)->setSpaceAfter(300);
    EXPECT_EQ(doc().commonSpaceAfter(), 300);
    a->questionAt(1)->setSpaceAfter(200);
    EXPECT_EQ(doc().commonSpaceAfter(), -1);
    const int format = a->questionAt(0)->answerFormat();
    EXPECT_TRUE(doc().allSetsHaveAnswerFormat(format));
    // Picks 8 or 9, whichever is not in use, so the formats differ whatever the generator starts
    // with.
    a->questionAt(0)->setAnswerFormat(format == 8 ? 9 : 8);
    EXPECT_FALSE(doc().allSetsHaveAnswerFormat(format));
}

TEST(DocumentGeometry, PageSizesMarginsAndDrawingWidths)
{
    zvtest::SettingsGuard guard;
    MDocument d;
    // Worked for the first case: 12240 - 972 - 720 = 10548 printable, 10548 - 1152 = 9396 for the
    // page and 10548 / 2 - 1152 = 4122 for a column. Orientation 1 swaps width and height, as in
    // the second case. In the third a column would get 7000 / 2 - 1152 = 2348, but 3168 is
    // expected, so a narrow column is held at a minimum.
    struct Case
    {
        int id, orientation;
        MIntRect margins;
        MIntSize page, printable;
        int pageWidth, columnWidth;
    } cases[] = {
        { 0, 0, MIntRect(972, 576, 720, 432), MIntSize(12240, 15840), MIntSize(10548, 14832), 9396, 4122 },
        { 7, 1, MIntRect(0, 0, 0, 0), MIntSize(16838, 11906), MIntSize(16838, 11906), 15686, 7267 },
        { 1, 0, MIntRect(2620, 720, 2620, 720), MIntSize(12240, 20160), MIntSize(7000, 18720), 5848, 3168 },
    };
    for (const Case& c : cases) {
        d.setPageSizeCode(c.id);
        d.setOrientation(c.orientation);
        d.setDesiredMargins(c.margins);
        EXPECT_EQ(d.pageSizeTwips(), c.page) << c.id;
        EXPECT_EQ(d.printableSize(), c.printable) << c.id;
        EXPECT_EQ(d.pageDrawingWidth(), c.pageWidth) << c.id;
        EXPECT_EQ(d.columnDrawingWidth(), c.columnWidth) << c.id;
        // For the first case the rectangle is 972, -576, 11520, -15408.
        EXPECT_EQ(d.pageRect(), MIntRect(c.margins.left, -c.margins.top, c.page.cx - c.margins.right,
                                    c.margins.bottom - c.page.cy));
        const MPageCursor cursor = d.makePageCursor();
        EXPECT_EQ(cursor.pageWidth(), c.page.cx);
        EXPECT_EQ(cursor.rowTop(), -c.margins.top);
        EXPECT_EQ(cursor.x(), c.margins.left);
    }
    MDocument fresh;
    EXPECT_EQ(fresh.pageSizeId(), 31);
    fresh.updatePageSize();
    EXPECT_FALSE(fresh.pageSizeMm().isValid()) << "the custom size has none";
    EXPECT_EQ(fresh.makePageCursor().pageWidth(), 11520) << "a cursor of an invalid size keeps its defaults";
}

TEST_F(DocumentCore, HeadingIsHitOnlyOnTheFirstPage)
{
    MIntRect rect;
    const MIntRect area = doc().pageRect();
    const MIntPoint inside(area.left + 10, area.top - 10);
    EXPECT_FALSE(doc().hitTestHeading(2, inside, rect));
    ASSERT_TRUE(doc().hitTestHeading(1, inside, rect));
    EXPECT_EQ(rect.left, area.left);
    EXPECT_EQ(rect.top, area.top);
    EXPECT_EQ(rect.right, area.right) << "placed full width";
    // Ten twips under the heading's bottom, so the hit area has to end with the heading.
    EXPECT_FALSE(doc().hitTestHeading(1, MIntPoint(area.left + 10, rect.bottom - 10), rect));
}
