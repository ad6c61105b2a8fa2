#include "app/window/MainWindow.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/TextMeasure.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "generators/statistics/topics/MRepresentingDataBoxPlotsGenerator.h"
#include "generators/statistics/topics/MRepresentingDataHistogramsGenerator.h"
#include "graphs/MMathList.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/statistics/charts/ChartReading.h"
#include "tests/support/TestSupport.h"
#include <QtGui/QImage>
#include <gtest/gtest.h>
#include <set>

namespace representing_data_print_test {

using namespace zvtest;

using RepresentingDataPrint = FileWindowTest;

template <class Set> void appendDrawingSet(const RepresentingDataFields& fields, bool multipleChoice, int count)
{
    auto* set = new Set;
    set->fields = fields;
    set->setAnswerType(multipleChoice ? 1 : 0);
    appendGeneratedSet(set, count);
}

// Box plots and histograms to complete and to draw, printed with the key after the
// worksheet: the directions stand on the sheet and each free-response answer chart, known by
// its title, in the key (multiple choice keys give letters); pictures of the pages and of the first answers in context are left beside the
// test program for a person to look at.
TEST_F(RepresentingDataPrint, DirectionsOnTheSheetAndChartsInTheKey)
{
    MainWindow window;
    MDocument& doc = theGlobalObject.document();
    zvSrand(7930);
    appendDrawingSet<MRepresentingDataBoxPlotsGenerator>({ 0, 1, 1, 0, 0 }, false, 3);
    appendDrawingSet<MRepresentingDataBoxPlotsGenerator>({ 1, 0, 1, 1, 1 }, false, 2);
    appendDrawingSet<MRepresentingDataHistogramsGenerator>({ 0, 1, 1, 2, 0 }, false, 3);
    appendDrawingSet<MRepresentingDataHistogramsGenerator>({ 2, 0, 0, 0, 1 }, true, 2);

    const QString text = printedText(window, 0, 0, QStringLiteral("generators-representing-data-page")).simplified();
    for (const char* directions : { "Use the number line to make a box plot for each data set.",
             "Draw a box plot for each data set.", "Complete the histogram for each data set.",
             "Draw a histogram for each data set." })
        EXPECT_TRUE(text.contains(QLatin1String(directions))) << directions;
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0);
    // No two questions of a set share a signature: equal data summaries are one question.
    for (int s = 0; s < doc.questionSetCount(); ++s) {
        std::set<MQuestion::Signature> signatures;
        for (int k = 0; k < doc.questionSetAt(s)->questionCount(); ++k)
            signatures.insert(doc.questionSetAt(s)->questionAt(k)->signature());
        EXPECT_EQ(int(signatures.size()), doc.questionSetAt(s)->questionCount()) << "set " << s;
    }
    QStringList titles;
    for (int s = 0; s < 3; ++s) {
        for (int k = 0; k < doc.questionSetAt(s)->questionCount(); ++k) {
            MExpQuestion* q = doc.questionSetAt(s)->questionAt(k);
            MShape* chart = q->choice(q->answerIndex()).singleShape();
            ASSERT_TRUE(chart);
            MLabel* title = chartread::labelNamed(*chart, QStringLiteral("Chart Title Label"));
            ASSERT_TRUE(title);
            titles << chartread::labelText(*title);
        }
    }
    EXPECT_EQ(titles.size(), 8);
    expectAnswersInKey(text.mid(key), titles);
    expectAnsweredSheet(firstQuestionOfEachSet(), QStringLiteral("generators-representing-data-context.png"));
}


// Where the key prints a drawn chart: the room it reserves (its measured size) holds every
// mark of the chart, its bottom axis name with its descent included, so the title of the
// chart under it starts clear of it.
TEST_F(RepresentingDataPrint, AnswerChartsDrawWithinTheRoomTheKeyReserves)
{
    zvSrand(7931);
    appendDrawingSet<MRepresentingDataHistogramsGenerator>({ 0, 1, 1, 2, 0 }, false, 2);
    appendDrawingSet<MRepresentingDataBoxPlotsGenerator>({ 1, 0, 1, 1, 1 }, false, 2);
    MDocument& doc = theGlobalObject.document();
    for (int s = 0; s < doc.questionSetCount(); ++s) {
        for (int k = 0; k < doc.questionSetAt(s)->questionCount(); ++k) {
            MExpQuestion* q = doc.questionSetAt(s)->questionAt(k);
            MIntSize room;
            {
                MDrawContext measuring;
                measuring.setTwipsMapping(0, 1.0);
                q->printAnswer(room, measuring, MIntPoint(0, 0), true);
            }
            constexpr int kMargin = 100;
            QImage sheet(room.cx / 15 + 2 * kMargin, room.cy / 15 + 2 * kMargin, QImage::Format_RGB32);
            sheet.fill(Qt::white);
            {
                MDrawContext dc(&sheet);
                dc.setTwipsMapping(0, 1.0);
                MIntPoint origin(kMargin, kMargin);
                dc.deviceToLogical(origin);
                MIntSize drawn;
                q->printAnswer(drawn, dc, origin, false);
            }
            int top = 0, bottom = 0, left = 0, right = 0;
            imageInkMargins(sheet, top, bottom, left, right, 0xFFFFFFFFu);
            EXPECT_GE(top, kMargin - 1) << "set " << s << ", answer " << k;
            // The words of a chart are measured to their ink; the room goes on past the bottom
            // name's baseline by at least a text line's descent (some two points).
            EXPECT_GE(bottom, kMargin + 3) << "set " << s << ", answer " << k << ": ink ends "
                                           << bottom - kMargin << " pixels above the room's bottom";
        }
    }
}

} // namespace representing_data_print_test
