#include "core/drawing/MDrawContext.h"
#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "document/layout/MPageCursor.h"
#include "graphs/MMathList.h"
#include <QtCore/QList>
#include <cmath>
#include <iterator>
#include "tests/document/assignment/DocumentTestSupport.h"

using zvtest::SumGenerator;
using zvtest::TextRecorder;

namespace {

void renderFirstPage(MDocument& doc)
{
    MDrawContext dc;
    dc.setTwipsMapping(0, 1.0);
    doc.renderPage(dc, 1, false, false, nullptr);
}

} // namespace

class SetPrinting : public zvtest::DocumentTest
{
};

TEST_F(SetPrinting, TightBlocksStandSideBySide)
{
    SumGenerator* a = addSet(1, "Add.");
    SumGenerator* b = addSet(1, "Sum these.");
    SumGenerator* c = addSet(4, "Find each sum.");

    renderFirstPage(doc());
    const int looseB = b->questionAt(0)->placement().position.y;
    EXPECT_LT(looseB, a->questionAt(0)->placement().position.y) << "without tight layout every set starts a row";

    doc().setTightLayout(1);
    renderFirstPage(doc());
    const MPlacement& qa = a->questionAt(0)->placement();
    const MPlacement& qb = b->questionAt(0)->placement();
    EXPECT_EQ(qa.position.y, qb.position.y) << "the two one-question sets share a row";
    EXPECT_EQ(qa.position.x, 720);
    EXPECT_EQ(qb.position.x, 720 + 5400);
    EXPECT_EQ(a->directionsPlacement().position.y, qa.position.y + a->directionsPlacement().size.cy)
        << "each question hangs below its own directions";
    EXPECT_EQ(b->directionsPlacement().position.x, qb.position.x);
    EXPECT_LT(c->directionsPlacement().position.y, qa.position.y) << "a longer set starts a full-width row";
    EXPECT_EQ(c->directionsPlacement().position.x, 720);

    // Equal directions run on: the second set prints none, and its question continues the
    // first set's row as one more question under the same directions.
    b->setGeneratedDirections("Add.");
    b->directionsPlacement().clear();
    renderFirstPage(doc());
    EXPECT_EQ(a->directionsRunQuestionCount(b), 2);
    EXPECT_EQ(b->directionsPlacement().page, 0) << "no directions printed";
    EXPECT_EQ(b->questionAt(0)->placement().position.y, a->questionAt(0)->placement().position.y);
    EXPECT_EQ(b->questionAt(0)->placement().position.x, 720 + 5400);
}

TEST_F(SetPrinting, AnswerEntriesSkipEvenNumbersWhenAskedAndRecordNothing)
{
    SumGenerator* set = addSet(5);
    MPageCursor cursor = doc().makePageCursor();
    MDrawContext dc;
    dc.setTwipsMapping(0, 1.0);
    set->printAnswers(dc, cursor, 0, true);
    const int rowBottomOdd = cursor.rowBottom();
    MPageCursor all = doc().makePageCursor();
    set->printAnswers(dc, all, 0, false);
    EXPECT_LE(all.rowBottom(), rowBottomOdd);
    EXPECT_NE(all.x(), cursor.x()) << "five entries and three do not end in the same column";
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(set->questionAt(i)->placement().page, 0) << "answer entries record no placement";
}

// Answers of very different widths and heights (a long word answer, a stacked fraction) still
// stand in one column grid: answer N is in column (N - 1) mod the column count, every column
// starts at one x, and the entries of a row share one baseline. A set whose grid does not
// match the row the set before it left open begins a row of its own.
TEST_F(SetPrinting, AnswerKeyEntriesKeepOneGridAndOneBaselinePerRow)
{
    SumGenerator* before = addSet(1);
    SumGenerator* set = addSet(14);
    const char* const answers[] = { "60", "$60", "[3/4]", "a much longer answer in words than the others", "[x^2]" };
    for (int i = 0; i < set->questionCount(); ++i) {
        MExpQuestion* q = set->questionAt(i);
        MMathList answer;
        answer.parseMarkup(CString(answers[i % std::size(answers)]));
        ASSERT_TRUE(q->setChoice(q->answerIndex(), answer, true)) << i;
        q->setAnswerFormat(MQuestion::FreeResponse);
    }
    MDrawContext dc;
    dc.setTwipsMapping(0, 1.0);
    TextRecorder drawn;
    dc.setPaintSink(&drawn);
    MPageCursor cursor = doc().makePageCursor();
    before->printAnswers(dc, cursor, 0, false);
    set->printAnswers(dc, cursor, 0, false);

    // The entry of answer N is the text drawn as "N)  ", after the set before's one entry.
    QList<const TextRecorder::Text*> entries;
    for (const TextRecorder::Text& t : drawn.texts) {
        if (t.text.endsWith(QStringLiteral(")  ")))
            entries << &t;
    }
    ASSERT_EQ(entries.size(), 15);
    entries.removeFirst();
    QList<int> columnX;
    for (const TextRecorder::Text* e : entries) {
        if (!columnX.contains(e->x))
            columnX << e->x;
    }
    const int columns = int(columnX.size());
    ASSERT_GE(columns, 1);
    EXPECT_LT(columns, 4) << "the long answer leaves room for fewer columns";
    EXPECT_EQ(entries.first()->x, doc().pageRect().left) << "the set's grid begins its own row";
    for (int n = 0; n < int(entries.size()); ++n) {
        EXPECT_EQ(entries[n]->x, columnX[n % columns]) << "answer " << n + 1;
        EXPECT_EQ(entries[n]->y, entries[n - n % columns]->y) << "answer " << n + 1 << " on its row's baseline";
    }
    const int key = int(std::ceil(doc().layoutPages(false, false))) + 1;
    EXPECT_TRUE(zvtest::savePagePicture(doc(), key, QStringLiteral("answer-key-grid.png")));
}
