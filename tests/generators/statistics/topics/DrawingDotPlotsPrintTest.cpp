#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "generators/statistics/topics/MRepresentingDataDotPlotsGenerator.h"
#include "graphs/MMathList.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/statistics/charts/ChartReading.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>

namespace drawing_dot_plots_print_test {

using namespace zvtest;

using DrawingDotPlotsPrint = FileWindowTest;

void appendDotPlotSet(int sortValues, int dataSetSize, int presentation, int complexity, int count)
{
    auto* set = new MRepresentingDataDotPlotsGenerator;
    set->fields.sortValues = sortValues;
    set->fields.dataSetSize = dataSetSize;
    set->fields.presentation = presentation;
    set->fields.complexity = complexity;
    set->setAnswerType(0);
    appendGeneratedSet(set, count);
}

// The words of a figure a reader sees (its titles and axis label), blanks removed.
QStringList plotWords(const MShape& figure)
{
    QStringList words;
    for (MLabel* label : figure.labelList()) {
        QString text = chartread::labelText(*label);
        double number = 0;
        if (text.isEmpty() || chartread::readNumber(text, number))
            continue;
        words << text.remove(QLatin1Char(' '));
    }
    return words;
}

// Plots to draw from nothing and lines to complete, printed with the key after the worksheet:
// the directions stand on the sheet, and every drawn plot's title and axis label in the key;
// pictures of the pages are left beside the test program for a person to look at.
TEST_F(DrawingDotPlotsPrint, DirectionsOnTheSheetAndDrawnPlotsInTheKey)
{
    MainWindow window;
    MDocument& doc = theGlobalObject.document();
    zvSrand(788);
    appendDotPlotSet(1, 0, 0, 1, 4);
    appendDotPlotSet(0, 1, 1, 0, 3);

    QString text = printedText(window, 0, 0, QStringLiteral("generators-drawing-dot-plots-page"));
    text.remove(QLatin1Char(' '));
    for (const char* directions : { "Drawadotplotforeachdataset.", "Usethenumberlinetomakeadotplotforeachdataset." })
        EXPECT_TRUE(text.contains(QLatin1String(directions))) << directions;
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0);
    const QString answers = text.mid(key);
    int words = 0;
    for (int k = 0; k < doc.questionSetAt(0)->questionCount(); ++k) {
        MExpQuestion* q = doc.questionSetAt(0)->questionAt(k);
        const QList<MShape*> figures = lineFigures(q->choice(q->answerIndex()));
        ASSERT_EQ(figures.size(), 1);
        for (const QString& word : plotWords(*figures.first())) {
            EXPECT_TRUE(answers.contains(word)) << word.toStdString();
            ++words;
        }
    }
    EXPECT_GE(words, 4) << "every drawn plot has a title";
}

} // namespace drawing_dot_plots_print_test
