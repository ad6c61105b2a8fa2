#include "app/widgets/MDirectionsEdit.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MLabel.h"
#include "figures/MPointElement.h"
#include "figures/MShape.h"
#include "generators/statistics/topics/MRepresentingDataDotPlotsGenerator.h"
#include "graphs/MMathList.h"
#include "tests/generators/ExactRational.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/statistics/charts/ChartReading.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QMap>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace drawing_dot_plots_test {

using namespace zvtest;

namespace {

using Fields = RepresentingDataFields;
using Counts = QMap<qint64, int>;

class DrawingDotPlots : public TopicTest
{
};

MRepresentingDataDotPlotsOptions* dialogOf(MRepresentingDataDotPlotsGenerator& set)
{
    return static_cast<MRepresentingDataDotPlotsOptions*>(set.optionsDialog());
}

std::array<int, 4> asArray(const Fields& f) { return { f.sortValues, f.dataSetSize, f.presentation, f.complexity }; }

// The topic's four settings, in stored order.
Fields dpFields(int sortValues, int dataSetSize, int presentation, int complexity)
{
    Fields f {};
    f.sortValues = sortValues;
    f.dataSetSize = dataSetSize;
    f.presentation = presentation;
    f.complexity = complexity;
    return f;
}

TEST_F(DrawingDotPlots, DialogDefaultsTextsPresetsAndExchange)
{
    MRepresentingDataDotPlotsGenerator set;
    MRepresentingDataDotPlotsOptions* d = dialogOf(set);
    showAndExpose(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Drawing Dot Plots"));
    EXPECT_EQ(asArray(d->fields), (std::array<int, 4> { 1, 1, 0, 0 }));
    for (const char* on : { "sortValues", "mediumSize", "justNumbers", "radioButtonComplexityComplete", "freeResponse" })
        EXPECT_TRUE(widget<QAbstractButton>(d, on)->isChecked()) << on;

    struct Text
    {
        const char* name;
        const char* text;
    };
    for (const Text& t : { Text { "groupBox_Options", "Options" }, Text { "groupBox", "Size of data set" },
             Text { "groupBox_2", "Presentation" }, Text { "groupBox_Complexity", "Complexity" } })
        EXPECT_EQ(widget<QGroupBox>(d, t.name)->title(), QLatin1String(t.text)) << t.name;
    for (const Text& t : { Text { "smallSize", "Small" }, Text { "mediumSize", "Medium" }, Text { "largeSize", "Large" },
             Text { "justNumbers", "List of numbers" }, Text { "tabular", "Tabular" }, Text { "either", "Either" },
             Text { "sortValues", "Sort the data" }, Text { "radioButtonComplexityComplete", "Complete the dot plot" },
             Text { "radioButtonComplexityDraw", "Draw a dot plot" } }) {
        EXPECT_EQ(widget<QAbstractButton>(d, t.name)->text(), QLatin1String(t.text)) << t.name;
        EXPECT_TRUE(widget<QAbstractButton>(d, t.name)->isEnabled()) << t.name;
    }
    // The three radio groups are exclusive within themselves only.
    for (const char* name : { "largeSize", "either", "radioButtonComplexityDraw" })
        clickIndicator(widget<QRadioButton>(d, name));
    clickIndicator(widget<QCheckBox>(d, "sortValues"));
    EXPECT_EQ(asArray(d->fields), (std::array<int, 4> { 0, 2, 2, 1 }));
    for (const char* off : { "mediumSize", "justNumbers", "radioButtonComplexityComplete" })
        EXPECT_FALSE(widget<QRadioButton>(d, off)->isChecked()) << off;

    // Each preset sets the four topic fields and keeps the quantity, the answer format and
    // the directions; none of them asks for drawing the whole plot.
    clickIndicator(widget<QRadioButton>(d, "multipleChoice"));
    widget<QLineEdit>(d, "quantity")->setText(QStringLiteral("7"));
    widget<MDirectionsEdit>(d, "directions")->setText(QStringLiteral("Plot these."));
    struct Preset
    {
        const char* button;
        std::array<int, 4> expected;
        const char* size;
        const char* presentation;
    };
    for (const Preset& p : { Preset { "easy", { 0, 0, 0, 0 }, "smallSize", "justNumbers" },
             Preset { "hard", { 0, 2, 2, 0 }, "largeSize", "either" },
             Preset { "medium", { 1, 1, 0, 0 }, "mediumSize", "justNumbers" } }) {
        clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityDraw"));
        clickIndicator(widget<QRadioButton>(d, "tabular"));
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_EQ(asArray(d->fields), p.expected) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, p.size)->isChecked()) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, p.presentation)->isChecked()) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityComplete")->isChecked()) << p.button;
        EXPECT_EQ(widget<QCheckBox>(d, "sortValues")->isChecked(), p.expected[0] != 0) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked()) << p.button;
        EXPECT_EQ(widget<QLineEdit>(d, "quantity")->text(), QStringLiteral("7")) << p.button;
        EXPECT_EQ(widget<MDirectionsEdit>(d, "directions")->text(), QStringLiteral("Plot these.")) << p.button;
    }

    // The generator takes the dialog's values over, and gives its own back.
    set.optionsFromDialog();
    EXPECT_EQ(asArray(set.fields), (std::array<int, 4> { 1, 1, 0, 0 }));
    EXPECT_TRUE(set.isMultipleChoice());
    set.fields = dpFields(0, 0, 1, 1);
    set.optionsToDialog();
    d->updateData(false);
    for (const char* on : { "smallSize", "tabular", "radioButtonComplexityDraw" })
        EXPECT_TRUE(widget<QRadioButton>(d, on)->isChecked()) << on;
    EXPECT_FALSE(widget<QCheckBox>(d, "sortValues")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));
}

TEST_F(DrawingDotPlots, StoredRecordGoldenRoundTripNewerRefusedAndClamped)
{
    MRepresentingDataDotPlotsGenerator set;
    set.setMultipleChoice(true);
    set.fields = dpFields(0, 2, 1, 1);
    // The sort box is one byte; the other fields are 32-bit ints.
    const QByteArray tail = Bytes().i32(1).i32(1).u8(0).i32(2).i32(1).i32(1);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // Values no control can hold come back in range, and questions come.
    MRepresentingDataDotPlotsGenerator clamped;
    loadSet(clamped, withTail(record, tail.size(), Bytes().i32(1).i32(0).u8(1).i32(9).i32(-3).i32(4)));
    EXPECT_EQ(asArray(clamped.fields), (std::array<int, 4> { 1, 2, 0, 1 }));
    EXPECT_FALSE(clamped.isMultipleChoice());
    std::unique_ptr<MExpQuestion> q(clamped.makeQuestion());
    EXPECT_TRUE(q);

    expectNewerAndCutRecordsRefused<MRepresentingDataDotPlotsGenerator>(record, tail);
}

TEST_F(DrawingDotPlots, DirectionsFollowTheComplexity)
{
    MRepresentingDataDotPlotsGenerator set;
    for (int complexity : { 0, 1 }) {
        set.fields.complexity = complexity;
        set.setDirections();
        EXPECT_STREQ(set.getDescription().data(), "Drawing Dot Plots");
        EXPECT_STREQ(set.directions().data(), complexity ? "Draw a dot plot for each data set."
                                                         : "Use the number line to make a dot plot for each data set.");
    }
}

// --- reading a question back as the student sees it

// The dots of a figure at any depth; the speck that anchors an answer overlay is no dot.
void dpCollectDots(const MShape& figure, QList<const MPointElement*>& dots)
{
    for (int i = 0; MGeometryElement* e = figure.elementAt(i); ++i) {
        if (const auto* dot = dynamic_cast<const MPointElement*>(e)) {
            if (dot->style.width >= 100)
                dots << dot;
        } else if (const auto* inner = dynamic_cast<const MShape*>(e)) {
            dpCollectDots(*inner, dots);
        }
    }
}

// A dot plot as drawn: how many dots stand over each whole number of its line and how far
// apart neighbouring whole numbers stand.
struct DpPlot
{
    Counts counts;
    double unitTwips = 0;
};

QString dpReadPlot(const MShape& figure, DpPlot& plot)
{
    const std::optional<chartread::AxisReading> axis = chartread::readAxis(figure);
    if (!axis)
        return QStringLiteral("no number line");
    plot.unitTwips = axis->scale;
    QList<const MPointElement*> dots;
    dpCollectDots(figure, dots);
    // A column of k dots stands k dots high: the stack is whole, with no dot twice.
    QMap<qint64, QSet<int>> levels;
    for (const MPointElement* dot : dots) {
        const double value = axis->valueAt(dot->position.x);
        const double whole = std::round(value);
        if (std::abs(value - whole) > axis->tolerance())
            return QStringLiteral("a dot at %1 is off the whole numbers").arg(value);
        ++plot.counts[qint64(whole)];
        levels[qint64(whole)].insert(int(std::round(dot->position.y)));
    }
    for (auto it = levels.cbegin(); it != levels.cend(); ++it) {
        if (it.value().size() != plot.counts.value(it.key()))
            return QStringLiteral("dots over %1 overlap").arg(it.key());
    }
    return {};
}

// The data as the list shows them, in list order, and whether each value has a name (a
// plain list has its title as its one text that is no number).
struct DpData
{
    QList<qint64> values;
    bool named = false;
};

QString dpReadList(const MShape& list, DpData& data)
{
    int words = 0;
    for (const QStringList& row : chartread::textRows(list)) {
        for (const QString& text : row) {
            double v = 0;
            words += chartread::readNumber(text, v) ? 0 : 1;
        }
    }
    data.named = words > 1;
    for (const QString& text : chartread::dataListValueTexts(list, data.named)) {
        double v = 0;
        if (!chartread::readNumber(text, v) || v != std::floor(v))
            return QStringLiteral("value '%1'").arg(text);
        data.values << qint64(v);
    }
    return {};
}

Counts dpCounts(const QList<qint64>& values)
{
    Counts counts;
    for (qint64 v : values)
        ++counts[v];
    return counts;
}

// Rounded half away from zero, as the signature rounds.
qint64 dpRounded(const ExactRational& x)
{
    const qint64 sign = x < ExactRational(0) ? -1 : 1;
    const ExactRational magnitude = x * ExactRational(sign);
    const qint64 floor = magnitude.num / magnitude.den;
    const bool up = magnitude - ExactRational(floor) >= ExactRational(1, 2);
    return sign * (floor + (up ? 1 : 0));
}

// The six signature numbers after the kind code, worked from the values alone: 0, then the
// count and minimum, the maximum, the median, the mean and the population spread, in hundredths.
std::array<qint64, 6> dpSignature(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    const qint64 n = values.size();
    ExactRational sum;
    for (qint64 v : values)
        sum = sum + ExactRational(v);
    const ExactRational mean = sum / ExactRational(n);
    const ExactRational median = n % 2 ? ExactRational(values.at(n / 2))
                                       : (ExactRational(values.at(n / 2 - 1)) + ExactRational(values.at(n / 2))) / ExactRational(2);
    ExactRational squares;
    for (qint64 v : values)
        squares = squares + (ExactRational(v) - mean) * (ExactRational(v) - mean);
    const ExactRational variance = squares / ExactRational(n);
    const double spread = std::sqrt(double(variance.num) / double(variance.den));
    const ExactRational hundred(100);
    return { 0, n * 10000 + values.first() * 100, values.last() * 100, dpRounded(median * hundred),
        dpRounded(mean * hundred), qint64(std::llround(spread * 100)) };
}

// The plot's width, in inches, for a data list of that width in twips: 0.75 inch narrower
// than a list wider than 3 inches, else 2.25 inches. A finished plot is never wider than the
// width that gives every whole number a dot and 25 twips; a line the student completes by
// hand keeps the whole width, whatever the range.
double dpPlotInches(int listTwips, qint64 low, qint64 high, bool completed)
{
    const double listInches = listTwips / 1440.0;
    const double allowed = listInches > 3 ? listInches - 0.75 : 2.25;
    const double natural = double((high - low) * 25 + (high - low + 1) * 180) / 1440;
    return completed ? allowed : std::min(allowed, natural);
}

QString dpCheckQuestion(const Fields& f, MExpQuestion& q)
{
    const MMathList questionText = q.getQuestion();
    const QList<MShape*> shown = lineFigures(questionText);
    if (shown.size() != 1)
        return QStringLiteral("the question shows %1 figures").arg(shown.size());
    DpData data;
    QString failure = dpReadList(*shown.first(), data);
    if (!failure.isEmpty())
        return failure;
    const int n = int(data.values.size());
    const int low = f.dataSetSize == 0 ? 9 : f.dataSetSize == 1 ? 15 : 21;
    if (n < low || n > low + 2)
        return QStringLiteral("%1 values for size %2").arg(n).arg(f.dataSetSize);
    if ((f.presentation == 0 && data.named) || (f.presentation == 1 && !data.named))
        return QStringLiteral("presentation %1 shows %2").arg(f.presentation).arg(data.named ? "names" : "numbers");
    if (f.sortValues && !std::is_sorted(data.values.begin(), data.values.end()))
        return QStringLiteral("the values are not sorted");
    const Counts expected = dpCounts(data.values);
    const qint64 minimum = expected.firstKey();
    const qint64 maximum = expected.lastKey();

    const auto& sig = q.signature();
    const std::array<qint64, 6> mine = dpSignature(data.values);
    if (sig.size() != 7 || sig[0] != MRepresentingDataDotPlotsGenerator::kKindCode)
        return QStringLiteral("signature kind");
    for (int i = 0; i < 6; ++i) {
        if (sig[i + 1] != mine[i])
            return QStringLiteral("signature number %1 is %2, worked %3").arg(i + 1).arg(sig[i + 1]).arg(mine[i]);
    }

    // The answer plot: one dot per value over its whole number, on a line from the least to
    // the greatest value, as wide as the list allows, with room for the dots.
    const QList<MShape*> answerFigures = lineFigures(q.choice(q.answerIndex()));
    if (answerFigures.size() != 1)
        return QStringLiteral("the answer holds %1 figures").arg(answerFigures.size());
    DpPlot answer;
    failure = dpReadPlot(*answerFigures.first(), answer);
    if (!failure.isEmpty())
        return QStringLiteral("answer: ") + failure;
    if (answer.counts != expected)
        return QStringLiteral("the answer's dots do not match the data");
    const double inches = dpPlotInches(shown.first()->size().cx, minimum, maximum, f.complexity == 0);
    if (std::abs(answer.unitTwips - inches * 1440 / double(maximum - minimum)) > 2)
        return QStringLiteral("%1 twips a unit, expected a %2-inch line").arg(answer.unitTwips).arg(inches);
    if (answer.unitTwips < 194.5)
        return QStringLiteral("crowded at %1 twips a unit").arg(answer.unitTwips);

    // Completing the plot: the question's line carries no dots; the red overlay carries them
    // all, over the same whole numbers once laid on that line.
    if (f.complexity == 0) {
        if (!q.workShape() || !q.answerShape())
            return QStringLiteral("no line to complete");
        QList<const MPointElement*> workDots;
        dpCollectDots(*q.workShape(), workDots);
        if (!workDots.isEmpty())
            return QStringLiteral("the line to complete shows %1 dots").arg(workDots.size());
        QList<const MPointElement*> overlayDots;
        dpCollectDots(*q.answerShape(), overlayDots);
        for (const MPointElement* dot : overlayDots) {
            if (dot->style.packedColor() != 255)
                return QStringLiteral("an answer dot is not red");
        }
        MShape both;
        both.addShapeCopy(*q.workShape());
        both.addShapeCopy(*q.answerShape());
        DpPlot completed;
        failure = dpReadPlot(both, completed);
        if (!failure.isEmpty() || completed.counts != expected)
            return QStringLiteral("the completed line does not show the data ") + failure;
        // The line sits under its title as the answer's plot does: line and dots together
        // take the plot's own room, with no band of nothing above or below.
        const MIntSize plotSize = answerFigures.first()->size();
        if (both.size().cx != plotSize.cx || both.size().cy != plotSize.cy)
            return QStringLiteral("line and dots take %1 x %2 twips, the plot %3 x %4")
                .arg(both.size().cx).arg(both.size().cy).arg(plotSize.cx).arg(plotSize.cy);
    } else if (q.workShape() || q.answerShape()) {
        return QStringLiteral("a figure to draw from nothing");
    }

    // Four wrong plots, different from the answer and from one another, none below the
    // question's least value, in free response too.
    const QString distinct = choicesDistinct(q, 5);
    if (!distinct.isEmpty())
        return distinct;
    QList<Counts> seen { expected };
    for (int i = 0; i < 5; ++i) {
        if (i == q.answerIndex())
            continue;
        const QList<MShape*> figures = lineFigures(q.choice(i));
        DpPlot wrong;
        if (figures.size() != 1 || !(failure = dpReadPlot(*figures.first(), wrong)).isEmpty())
            return QStringLiteral("wrong choice %1: %2").arg(i).arg(failure);
        if (seen.contains(wrong.counts))
            return QStringLiteral("wrong choice %1 repeats the dots of an earlier plot").arg(i);
        if (wrong.counts.firstKey() < minimum)
            return QStringLiteral("wrong choice %1 has a value below the least").arg(i);
        if (wrong.unitTwips < 194.5)
            return QStringLiteral("wrong choice %1 is crowded").arg(i);
        seen << wrong.counts;
    }

    // Space after the question: 360 in multiple choice, 250 beside a line to complete, else
    // the answer's own height and 540.
    int space = 250;
    if (q.answerFormat() == 8) {
        space = 360;
    } else if (f.complexity == 1) {
        MMathList answerList = q.choice(q.answerIndex());
        MDrawContext context;
        MLayoutBox box;
        MIntPoint at;
        answerList.layout(&box, &context, &at, 1);
        space = box.height() + 540;
    }
    // A multiple-choice question that nearly fills a page keeps only the room left on it.
    const bool pageFitted = q.answerFormat() == 8 && q.spaceAfter() >= 0 && q.spaceAfter() < space;
    if (q.spaceAfter() != space && !pageFitted)
        return QStringLiteral("space after %1, expected %2").arg(q.spaceAfter()).arg(space);
    return {};
}

TEST_F(DrawingDotPlots, SweepDataPlotsAndWrongChoicesFromTheQuestionsOwnNumbers)
{
    MRepresentingDataDotPlotsGenerator set;
    const QList<Fields> combos = sampleSettings(kRepresentingDataDotPlotsTable, 16, 788);
    sweepQuestions<MRepresentingDataDotPlotsGenerator, Fields>(set, combos, 789, dpCheckQuestion);
}

// Two questions with the same data always share a signature; two whose data differ share one
// only when their summaries agree (count, least, greatest and median, besides the rounded mean
// and spread), the rare case a summary cannot tell apart.
TEST_F(DrawingDotPlots, QuestionsShareASignatureOnlyWhenTheirDataAreAlike)
{
    zvSrand(7);
    MRepresentingDataDotPlotsGenerator set;
    set.fields.dataSetSize = 0;
    QHash<QList<qint64>, QList<qint32>> seen;
    QHash<QList<qint32>, QList<qint64>> bySignature;
    for (int i = 0; i < 80; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        const MMathList questionText = q->getQuestion();
        const QList<MShape*> shown = lineFigures(questionText);
        ASSERT_EQ(shown.size(), 1);
        DpData data;
        ASSERT_EQ(dpReadList(*shown.first(), data), QString());
        std::sort(data.values.begin(), data.values.end());
        const QList<qint32> sig(q->signature().begin(), q->signature().end());
        if (seen.contains(data.values))
            EXPECT_EQ(seen.value(data.values), sig);
        seen.insert(data.values, sig);
        ASSERT_FALSE(data.values.isEmpty());
        if (bySignature.contains(sig) && bySignature.value(sig) != data.values)
            EXPECT_EQ(sortedSummary(bySignature.value(sig)), sortedSummary(data.values)) << "different data, one signature";
        bySignature.insert(sig, data.values);
    }
}

TEST_F(DrawingDotPlots, AnsweredSheetOfBothFormsAndBothPresentations)
{
    zvSrand(21);
    MRepresentingDataDotPlotsGenerator set;
    QList<MExpQuestion*> shown;
    std::vector<std::unique_ptr<MExpQuestion>> owned;
    for (const Fields& f : { dpFields(1, 0, 0, 0), dpFields(0, 1, 1, 0), dpFields(1, 2, 2, 1) }) {
        set.fields = f;
        for (int mc : { 0, 1 }) {
            set.setAnswerType(mc);
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_NE(q, nullptr);
            shown << q.get();
            owned.push_back(std::move(q));
        }
    }
    expectAnsweredSheet(shown, QStringLiteral("drawing-dot-plots-answered.png"));
}

} // namespace

} // namespace drawing_dot_plots_test
