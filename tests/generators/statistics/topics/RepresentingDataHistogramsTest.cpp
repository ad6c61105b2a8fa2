/*
 * Tests the histogram topic by reading finished figures back into numbers and comparing them with
 * the values the question shows. shownThousandths reads the data list, readHistogram reads bin
 * edges and bar heights from a chart, and checkHistogramQuestion joins the two for the sweep test.
 * The checks return an empty string when nothing is wrong and otherwise the reason. Because
 * checkHistogramQuestion also reads the generator's current data set, a question has to be checked
 * before the generator makes the next one. The remaining tests cover the dialog, the stored
 * record, the directions and the answer's colours.
 */
#include "core/drawing/MDrawContext.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "document/MExpQuestion.h"
#include "figures/MElementStyle.h"
#include "figures/MGeometryElement.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "figures/MSimplePolyLine.h"
#include "figures/MSimplePolygon.h"
#include "generators/statistics/topics/MRepresentingDataHistogramsGenerator.h"
#include "graphs/MMathList.h"
#include "tests/generators/ExactRational.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/statistics/charts/ChartReading.h"
#include "tests/generators/statistics/topics/SummarySignatureOracle.h"
#include "tests/support/TestSupport.h"
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace representing_data_histograms_test {

using namespace zvtest;
using Fields = RepresentingDataFields;
using zvtest::ExactRational;

class RepresentingDataHistograms : public TopicTest
{
};

// The cast is unchecked: it relies on this generator's optionsDialog() giving a
// MRepresentingDataHistogramsOptions.
MRepresentingDataHistogramsOptions* histogramDialogOf(MRepresentingDataHistogramsGenerator& set)
{
    return static_cast<MRepresentingDataHistogramsOptions*>(set.optionsDialog());
}

// Fixes the order that the expected arrays below rely on: { 2, 0, 0, 2, 0 } means size 2,
// unsorted, not limited to whole numbers, presentation 2, complexity 0. Arrays compare as a whole,
// so one assertion covers all five settings.
std::array<int, 5> histogramFieldsOf(const Fields& f)
{
    return { f.dataSetSize, f.sortValues, f.integersOnly, f.presentation, f.complexity };
}

// The values the question's data list shows, in the list's order, each in thousandths (the
// data sets hold no finer values: sales tax rates such as 4.225 are the finest).
std::vector<qint64> shownThousandths(const MShape& list, bool named)
{
    std::vector<qint64> values;
    for (const QString& text : chartread::dataListValueTexts(list, named)) {
        double v = 0;
        // A text that does not read as a number is dropped without a report, so it can only show
        // up later, in the count or bar checks. Rounding matters because 4.225 * 1000 may fall a
        // hair beside 4225 in a double, and later comparisons are between whole thousandths.
        if (chartread::readNumber(text, v))
            values.push_back(std::llround(v * 1000));
    }
    return values;
}

// A histogram read back from its figure: the bin edges under the axis and the bar heights in
// twips; empty edges when the figure is no histogram of touching bars on even bins.
struct DrawnHistogram
{
    // A chart of n bars has n + 1 edges; heights[k] belongs to the bin from edges[k] to edges[k +
    // 1].
    std::vector<double> edges;
    std::vector<double> heights;
};

// Finds the parts by their numbered names, from 1 up to the first number that is missing. An empty
// bin therefore needs a bar of its own, of no height: without one the reading would stop there and
// the edges would outnumber the bars.
DrawnHistogram readHistogram(MShape& chart)
{
    DrawnHistogram out;
    double right = 0;
    for (int k = 1; MSimplePolygon* bar = chartread::polygonNamed(chart, QStringLiteral("Bar %1").arg(k)); ++k) {
        const chartread::Box box = chartread::boxOf(*bar);
        // Each bar must begin where the one before it ended; the first has no neighbour to its
        // left. The tolerance of 0.01 only absorbs rounding.
        if (k > 1 && std::abs(box.left - right) > 0.01)
            return {};
        right = box.right;
        out.heights.push_back(box.top - box.bottom);
    }
    for (int e = 1; MLabel* label = chartread::labelNamed(chart, QStringLiteral("Category %1").arg(e)); ++e) {
        double edge = 0;
        if (!chartread::readNumber(chartread::labelText(*label), edge))
            return {};
        out.edges.push_back(edge);
    }
    // Five bars need six edge labels; any other number means that a bar or a label was not found.
    if (out.heights.empty() || out.edges.size() != out.heights.size() + 1)
        return {};
    // The first bin's width is the measure for all the others: edges 10, 20, 30, 45 are refused
    // because the last bin is 15 wide and not 10.
    for (size_t k = 1; k + 1 < out.edges.size(); ++k) {
        if (std::abs((out.edges[k + 1] - out.edges[k]) - (out.edges[1] - out.edges[0])) > 1e-9)
            return {};
    }
    return out;
}

// Checks the two leading codes first, then hands the five summary numbers to the oracle, which
// works from the shown values and not from the generator's data. Thousandths become fractions,
// 4225 / 1000 for 4.225, so the values enter without floating-point error.
QString histogramSignatureMismatch(const MQuestion::Signature& s, const std::vector<qint64>& thousandths)
{
    if (s[0] != MRepresentingDataHistogramsGenerator::kKindCode || s[1] != 3)
        return QStringLiteral("signature opens %1, %2").arg(s[0]).arg(s[1]);
    std::vector<ExactRational> values;
    for (qint64 t : thousandths)
        values.push_back(ExactRational(t, 1000));
    return summaryoracle::summaryMismatch(values, { s[2], s[3], s[4], s[5], s[6] });
}

// Lays out a copy, so the question's own choice is left as it was. The height feeds the expected
// space after a drawing question.
int laidOutHeight(const MMathList& answer)
{
    MMathList copy(answer);
    MDrawContext context;
    MLayoutBox box;
    MIntPoint position;
    copy.layout(&box, &context, &position, 1);
    return box.height();
}

// Goes down into nested shapes, and a nested shape must carry the colour itself as well as its
// parts. A figure without elements passes, so the caller counts the overlay's bars and outlines
// first.
bool everyElementRed(MShape& figure)
{
    for (int i = 0; MGeometryElement* e = figure.elementAt(i); ++i) {
        if (e->style.packedColor() != 255)
            return false;
        if (auto* sub = dynamic_cast<MShape*>(e); sub && !everyElementRed(*sub))
            return false;
    }
    return true;
}

// Keeps the order of the figure's label list, so comparing two results also compares the order of
// their labels.
QStringList labelTexts(const MShape& figure)
{
    QStringList texts;
    for (MLabel* label : figure.labelList())
        texts << chartread::labelText(*label);
    return texts;
}

// Every part of one question checked from the numbers its data list shows: the bins the
// histogram draws must hold the shown values in proportion to its bars.
QString checkHistogramQuestion(const MRepresentingDataHistogramsGenerator& set, const Fields& f, MExpQuestion& q)
{
    const MMathList question = q.getQuestion();
    MShape* list = question.singleShape();
    if (!list)
        return QStringLiteral("the question is not one data list");
    // Presentation 0 demands data without item names and 1 demands names; 2 accepts either. The
    // names come from the generator's data set, so q must be the question it made last.
    const bool named = !set.dataSet.m_itemNames.isEmpty();
    if ((f.presentation == 0 && named) || (f.presentation == 1 && !named))
        return QStringLiteral("presentation %1 gave named=%2").arg(f.presentation).arg(named);
    const std::vector<qint64> values = shownThousandths(*list, named);
    // Each size allows three counts, from its low number to two more: size 1 gives 15, 16 or 17
    // values.
    const int low[] = { 9, 15, 21 };
    if (int(values.size()) < low[f.dataSetSize] || int(values.size()) > low[f.dataSetSize] + 2)
        return QStringLiteral("%1 values shown").arg(values.size());
    if (f.sortValues && !std::is_sorted(values.begin(), values.end()))
        return QStringLiteral("the values are not sorted");
    if (f.integersOnly && !std::all_of(values.begin(), values.end(), [](qint64 t) { return t % 1000 == 0; }))
        return QStringLiteral("a value is not whole");

    MShape* answer = q.choice(q.answerIndex()).singleShape();
    const DrawnHistogram drawn = answer ? readHistogram(*answer) : DrawnHistogram {};
    if (drawn.edges.empty())
        return QStringLiteral("the answer is no histogram");
    // At most ten bins fit 2 inches at 265 twips each.
    if (drawn.heights.size() > 10)
        return QStringLiteral("%1 bins").arg(drawn.heights.size());
    // Bins include their lower edge and exclude their upper one: with edges 10, 20, 30 the value
    // 20 counts in the second bin. Edges are rounded to thousandths so that a value lying on an
    // edge is compared exactly.
    std::vector<int> counts(drawn.heights.size(), 0);
    for (qint64 t : values) {
        for (size_t k = 0; k < counts.size(); ++k) {
            if (std::llround(drawn.edges[k] * 1000) <= t && t < std::llround(drawn.edges[k + 1] * 1000))
                ++counts[k];
        }
    }
    int counted = 0;
    for (int c : counts)
        counted += c;
    // A value below the first edge, or equal to or above the last one, falls in no bin and leaves
    // the total short.
    if (counted != int(values.size()))
        return QStringLiteral("the bins hold %1 of %2 values").arg(counted).arg(values.size());
    // The scale of the count axis is not read. The tallest bar is taken to stand for the largest
    // count and the others are scaled by it: heights 400 and 800 with a largest count of 4 give 2
    // and 4. readHistogram has already ruled out an empty list of bars, which max_element could
    // not handle.
    const int most = *std::max_element(counts.begin(), counts.end());
    const double tallest = *std::max_element(drawn.heights.begin(), drawn.heights.end());
    for (size_t k = 0; k < counts.size(); ++k) {
        if (std::abs(drawn.heights[k] / tallest * most - counts[k]) > 0.01)
            return QStringLiteral("bar %1 stands for %2 values").arg(k + 1).arg(counts[k]);
    }
    const QStringList texts = labelTexts(*answer);
    for (const CString& frame : { set.dataSet.m_strTitle, set.dataSet.m_strValueLabel, CString("Count") }) {
        // A data set may have no title or value label; an empty text is not looked for.
        if (!frame.IsEmpty() && !texts.contains(frame.ToQString()))
            return QStringLiteral("the histogram lacks the text ") + frame.ToQString();
    }
    if (const QString wrong = histogramSignatureMismatch(q.signature(), values); !wrong.isEmpty())
        return wrong;

    const QString distinct = choicesDistinct(q, 5);
    if (!distinct.isEmpty())
        return distinct;
    // Wrong choices have to read as proper histograms too, with touching bars and even bins,
    // though their bars are not compared with the data.
    for (int i = 0; i < 5; ++i) {
        MShape* wrong = q.choice(i).singleShape();
        if (i != q.answerIndex() && (!wrong || readHistogram(*wrong).edges.empty()))
            return QStringLiteral("choice %1 is no histogram").arg(i);
    }

    const bool mc = set.answerType() != 0;
    if (f.complexity == 0) {
        MShape* work = q.workShape();
        MShape* overlay = q.answerShape();
        if (!work || !overlay)
            return QStringLiteral("completing a histogram needs a work and an answer figure");
        // The overlay holds one bar and one outline for each bin and nothing more: with 6 bins,
        // elements 0 to 11 exist and element 12 must not. An outline's name also starts with "Bar
        // ", so the element's type has to tell the two apart.
        const int bins = int(drawn.heights.size());
        int bars = 0, outlines = 0;
        for (int i = 0; MGeometryElement* e = overlay->elementAt(i); ++i) {
            bars += dynamic_cast<MSimplePolygon*>(e) && e->name.ToQString().startsWith(QLatin1String("Bar ")) ? 1 : 0;
            outlines += dynamic_cast<MSimplePolyLine*>(e) && e->name.ToQString().startsWith(QLatin1String("Bar Outline ")) ? 1 : 0;
        }
        if (bars != bins || outlines != bins || overlay->elementAt(2 * bins))
            return QStringLiteral("overlay holds %1 bars and %2 outlines of %3").arg(bars).arg(outlines).arg(bins);
        if (!everyElementRed(*overlay))
            return QStringLiteral("overlay not red");
        // All red, yet each bar's outline stands apart from its fill, so that neighbouring
        // bars of one height stay two bars.
        for (int k = 1; k <= bins; ++k) {
            const MSimplePolygon* bar = chartread::polygonNamed(*overlay, QStringLiteral("Bar %1").arg(k));
            const MGeometryElement* edge = MShape::findElement(overlay, CString(QStringLiteral("Bar Outline %1").arg(k)), 0);
            // Compares the whole colour, since everyElementRed has already found the packed
            // colours equal; what may still differ is the opacity.
            if (bar && edge && bar->style.color == edge->style.color)
                return QStringLiteral("bar %1 is filled with its outline's colour").arg(k);
        }
        if (chartread::polygonNamed(*work, QStringLiteral("Bar 1")))
            return QStringLiteral("work figure keeps a bar");
        // The student completes the work figure, so it must keep the same texts in the same order
        // as the answer.
        if (labelTexts(*work) != texts)
            return QStringLiteral("work figure lost a text");
    } else if (q.workShape() || q.answerShape()) {
        return QStringLiteral("drawing a histogram has no work or answer figure");
    }
    // A multiple-choice question that nearly fills a page keeps less space after it.
    const int want = mc ? 360 : f.complexity == 0 ? 250 : laidOutHeight(q.choice(q.answerIndex())) + 540;
    // For multiple choice 360 is an upper limit; the free-response forms must match exactly.
    if (mc ? q.spaceAfter() > want : q.spaceAfter() != want)
        return QStringLiteral("space after %1, not %2").arg(q.spaceAfter()).arg(want);
    return {};
}

TEST_F(RepresentingDataHistograms, DialogTextsAndPresets)
{
    MRepresentingDataHistogramsGenerator set;
    MRepresentingDataHistogramsOptions* d = histogramDialogOf(set);
    showAndExpose(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Drawing Histograms"));
    EXPECT_EQ(histogramFieldsOf(d->fields), (std::array<int, 5> { 0, 1, 1, 0, 0 }));
    EXPECT_EQ(widget<QRadioButton>(d, "radioButtonComplexityComplete")->text(), QStringLiteral("Complete the histogram"));
    EXPECT_EQ(widget<QRadioButton>(d, "radioButtonComplexityDraw")->text(), QStringLiteral("Draw a histogram"));
    EXPECT_EQ(widget<QCheckBox>(d, "checkBoxIntegersOnly")->text(), QStringLiteral("Integers only"));

    // Moves both settings off what the presets are expected to show or keep: each preset must
    // bring back completing but leave multiple choice alone.
    clickIndicator(widget<QRadioButton>(d, "multipleChoice"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityDraw"));
    struct Preset
    {
        const char* button;
        std::array<int, 5> expected;
    };
    // Hard then Easy sets both check boxes again; no preset chooses drawing.
    for (const Preset& p : { Preset { "hard", { 2, 0, 0, 2, 0 } }, Preset { "easy", { 0, 1, 1, 0, 0 } },
             Preset { "medium", { 1, 1, 1, 0, 0 } } }) {
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_EQ(histogramFieldsOf(d->fields), p.expected) << p.button;
        EXPECT_EQ(widget<QCheckBox>(d, "sortValues")->isChecked(), p.expected[1] != 0) << p.button;
        EXPECT_EQ(widget<QCheckBox>(d, "checkBoxIntegersOnly")->isChecked(), p.expected[2] != 0) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityComplete")->isChecked()) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked()) << p.button;
    }
    // The clicks change the dialog's fields; the generator's own are checked only after this call,
    // and then hold the last preset, medium.
    set.optionsFromDialog();
    EXPECT_EQ(histogramFieldsOf(set.fields), (std::array<int, 5> { 1, 1, 1, 0, 0 }));
    EXPECT_TRUE(set.isMultipleChoice());
    EXPECT_TRUE(waitForSamplesOf(d));
}

TEST_F(RepresentingDataHistograms, StoredRecordGoldenRoundTripNewerRefusedAndClamped)
{
    MRepresentingDataHistogramsGenerator set;
    set.fields = { 1, 1, 0, 1, 1 };
    const QByteArray tail = Bytes().i32(1).i32(0).i32(1).u8(1).u8(0).i32(1).i32(1);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // Out-of-range numbers go to the nearest allowed one: size -2 becomes 0, presentation 3
    // becomes 2 and complexity -1 becomes 0. The flag byte 2 reads as 1.
    MRepresentingDataHistogramsGenerator clamped;
    loadSet(clamped, withTail(record, tail.size(), Bytes().i32(1).i32(1).i32(-2).u8(0).u8(2).i32(3).i32(-1)));
    EXPECT_EQ(histogramFieldsOf(clamped.fields), (std::array<int, 5> { 0, 0, 1, 2, 0 }));
    EXPECT_TRUE(clamped.isMultipleChoice());

    expectNewerAndCutRecordsRefused<MRepresentingDataHistogramsGenerator>(record, tail);
}

TEST_F(RepresentingDataHistograms, DescriptionAndDirectionsFollowTheComplexity)
{
    MRepresentingDataHistogramsGenerator set;
    const std::pair<int, const char*> rows[] = { { 0, "Complete the histogram for each data set." },
        { 1, "Draw a histogram for each data set." } };
    for (const auto& [complexity, directions] : rows) {
        set.fields.complexity = complexity;
        // The directions are set again after each change of complexity, while the description
        // stays the same for both.
        set.setDirections();
        EXPECT_STREQ(set.getDescription().data(), "Drawing Histograms");
        EXPECT_STREQ(set.directions().data(), directions);
    }
}

// Unlike box plots, histograms take data with outliers or a small range; the title is the
// data set's own even where it has a chart or quantity title.
TEST_F(RepresentingDataHistograms, AcceptsAnyDataThatFitsTheBins)
{
    zvSrand(790);
    MRepresentingDataHistogramsGenerator set;
    set.fields.presentation = 2;
    bool outlier = false;
    bool narrow = false;
    // Stops as soon as both kinds of data have turned up, not necessarily in the same question;
    // 120 questions without both fail the test.
    for (int i = 0; i < 120 && !(outlier && narrow); ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        const MStatisticsData& v = set.dataSet.m_data;
        outlier = outlier || !v.outliers(true).isEmpty();
        narrow = narrow || v.range() < 8;
        MShape* answer = q->choice(q->answerIndex()).singleShape();
        ASSERT_TRUE(answer);
        EXPECT_TRUE(labelTexts(*answer).contains(set.dataSet.m_strTitle.ToQString()));
    }
    EXPECT_TRUE(outlier);
    EXPECT_TRUE(narrow);
}

TEST_F(RepresentingDataHistograms, SweepChecksEveryHistogramFromTheShownData)
{
    MRepresentingDataHistogramsGenerator set;
    const QList<Fields> combos = sampleSettings(kRepresentingDataHistogramsTable, 12, 790);
    // The lambda holds the generator by reference, because the check needs the data set belonging
    // to the question just made.
    sweepQuestions<MRepresentingDataHistogramsGenerator, Fields>(
        set, combos, 790, [&set](const Fields& f, MExpQuestion& q) { return checkHistogramQuestion(set, f, q); });
}

TEST_F(RepresentingDataHistograms, AnsweredSheetOfBothForms)
{
    zvSrand(91);
    MRepresentingDataHistogramsGenerator set;
    QList<MExpQuestion*> shown;
    // Owns the questions while the shown list holds plain pointers to them, so it has to live
    // until the sheet has been drawn.
    std::vector<std::unique_ptr<MExpQuestion>> owned;
    for (const Fields& f : { Fields { 0, 1, 1, 0, 0 }, Fields { 1, 0, 0, 1, 1 }, Fields { 2, 1, 0, 2, 0 } }) {
        set.fields = f;
        owned.emplace_back(set.makeQuestion());
        ASSERT_TRUE(owned.back());
        shown << owned.back().get();
    }
    expectAnsweredSheet(shown, QStringLiteral("representing-data-histograms-answered.png"));
}

// An answer printed in red is one colour throughout: its bars become a wash under their red
// outlines, or neighbouring bars would print as one block.
TEST_F(RepresentingDataHistograms, ARedAnswerHistogramKeepsItsBarsApart)
{
    zvSrand(91);
    MRepresentingDataHistogramsGenerator set;
    set.fields = Fields { 1, 0, 0, 1, 1 };
    std::unique_ptr<MExpQuestion> q(set.makeQuestion());
    ASSERT_NE(q, nullptr);
    // Colours a copy, which leaves the question's own answer unchanged.
    MMathList answer(q->choice(q->answerIndex()));
    answer.colorRed();
    MShape* chart = answer.singleShape();
    ASSERT_NE(chart, nullptr);
    int bars = 0;
    for (int k = 1; const MGeometryElement* bar = MShape::findElement(chart, formatString("Bar %i", k), 0); ++k) {
        const MGeometryElement* outline = MShape::findElement(chart, formatString("Bar Outline %i", k), 0);
        ASSERT_NE(outline, nullptr) << "bar " << k;
        // Fill and outline share the same red and differ only in alpha, the fill being the more
        // transparent.
        EXPECT_EQ(bar->style.color.rgb(), outline->style.color.rgb()) << "bar " << k << " is red like its outline";
        EXPECT_LT(bar->style.color.alpha(), outline->style.color.alpha()) << "bar " << k;
        ++bars;
    }
    // The loop ends at the first missing bar, so without this a chart with no bars, or with no
    // neighbours to keep apart, would pass.
    EXPECT_GT(bars, 1);
}

} // namespace representing_data_histograms_test
