/*
 * Tests the box plot generator by recomputing each question's statistics from the numbers its data
 * list shows and comparing them with the drawn figures. checkBoxPlotQuestion ties the helpers
 * together: shown texts become exact rationals, FiveNumbers derives the quartiles from them, and
 * readBoxPlot turns drawn positions back into axis values. Exact arithmetic serves the data rules,
 * while comparisons with drawings allow the axis tolerance. The generator keeps the data of its
 * latest question in dataSet, so a question has to be checked before the same generator makes
 * another. Further tests cover the options dialog, the stored record, the directions, shuffling
 * and an answered sheet.
 */
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MElementStyle.h"
#include "figures/MPointElement.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "generators/statistics/topics/MRepresentingDataBoxPlotsGenerator.h"
#include "graphs/MMathList.h"
#include "tests/generators/ExactRational.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/statistics/charts/ChartReading.h"
#include "tests/generators/statistics/topics/SummarySignatureOracle.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QSet>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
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
namespace representing_data_box_plots_test {

using namespace zvtest;
using Fields = RepresentingDataFields;

class RepresentingDataBoxPlots : public TopicTest
{
};

// The cast is unchecked and relies on this generator's dialog being of this type.
MRepresentingDataBoxPlotsOptions* dialogOf(MRepresentingDataBoxPlotsGenerator& set)
{
    return static_cast<MRepresentingDataBoxPlotsOptions*>(set.optionsDialog());
}

// Lets a whole group of settings be compared in one expectation. The expected arrays in the tests
// follow this order: size, sorting, integers only, presentation, complexity.
std::array<int, 5> asArray(const Fields& f)
{
    return { f.dataSetSize, f.sortValues, f.integersOnly, f.presentation, f.complexity };
}

double toDouble(const ExactRational& r) { return double(r.num) / double(r.den); }

// A number as a data list writes it ("1,234.56", "-7"), exactly; nothing for other text.
std::optional<ExactRational> exactNumber(QString text)
{
    // Grouping commas go first, so that they count neither as digits nor as decimal places.
    text.remove(QLatin1Char(','));
    bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QString digits = point < 0 ? text : text.left(point) + text.mid(point + 1);
    // At most 15 digits are taken, which keeps toLongLong and the power of ten below well inside
    // 64 bits.
    if (digits.isEmpty() || digits.size() > 15)
        return std::nullopt;
    for (QChar c : digits) {
        if (!c.isDigit())
            return std::nullopt;
    }
    // The denominator gets one factor of ten per decimal place: "1234.56" has two, so the value is
    // 123456 / 100.
    qint64 den = 1;
    for (qsizetype i = point < 0 ? 0 : text.size() - point - 1; i > 0; --i)
        den *= 10;
    const ExactRational value(digits.toLongLong(), den);
    return negative ? ExactRational(0) - value : value;
}

// The values a data list shows, in the list's order, exactly.
std::vector<ExactRational> shownValues(const MShape& list, bool named)
{
    // Text that does not parse as a number is left out, so it shows up as a lower count, which the
    // caller compares with the size setting.
    std::vector<ExactRational> values;
    for (const QString& text : chartread::dataListValueTexts(list, named)) {
        if (auto v = exactNumber(text))
            values.push_back(*v);
    }
    return values;
}

// The test's own five numbers and outliers of a list (quartiles by the halves method, fences
// at 1.5 IQR).
struct FiveNumbers
{
    ExactRational minimum, q1, median, q3, maximum;
    bool outliers = false;

    // The median of the count values starting at index first, in a list already sorted. An odd
    // count has a middle value; an even one takes the mean of the middle two. The count must not
    // be zero.
    static ExactRational middleOf(const std::vector<ExactRational>& sorted, size_t first, size_t count)
    {
        if (count % 2 == 1)
            return sorted[first + count / 2];
        return (sorted[first + count / 2 - 1] + sorted[first + count / 2]) / ExactRational(2);
    }

    // Takes its own copy, so the caller's values keep the order in which they are shown. At least
    // two values are needed, since each half must hold one.
    explicit FiveNumbers(std::vector<ExactRational> sorted)
    {
        std::sort(sorted.begin(), sorted.end());
        const size_t n = sorted.size();
        minimum = sorted.front();
        maximum = sorted.back();
        median = middleOf(sorted, 0, n);
        // With an odd count the median belongs to neither half. For nine values, q1 is the mean of
        // sorted[1] and sorted[2], and q3 starts at index 9 - 4 = 5 and is the mean of sorted[6]
        // and sorted[7]. For ten values the halves hold five each, giving sorted[2] and sorted[7].
        q1 = middleOf(sorted, 0, n / 2);
        q3 = middleOf(sorted, n - n / 2, n / 2);
        const ExactRational reach = (q3 - q1) * ExactRational(3, 2);
        // The comparisons are strict, so a value exactly on a fence is no outlier. With q1 = 10
        // and q3 = 14 the reach is 6 and the fences lie at 4 and 20.
        outliers = minimum < q1 - reach || maximum > q3 + reach;
    }

    ExactRational range() const { return maximum - minimum; }
};

// The five numbers a drawn box plot shows, read off its number line.
struct DrawnBoxPlot
{
    double minimum = 0, q1 = 0, median = 0, q3 = 0, maximum = 0, tolerance = 0;
};

// Looks up the parts by name and converts their x positions through the plot's own axis. The
// result is empty when the axis or a part is missing, when a part has another element type, or
// when a whisker does not end at its dot.
std::optional<DrawnBoxPlot> readBoxPlot(MShape& plot)
{
    const auto axis = chartread::readAxis(plot);
    // The casts below also pass on a null from a failed lookup, so one test after them covers both
    // an absent part and one of the wrong type.
    auto find = [&plot](const char* name) { return MShape::findElement(&plot, CString(name), 0); };
    auto* box = dynamic_cast<MRectangle*>(find("Box"));
    auto* median = dynamic_cast<MSimpleLineSegment*>(find("Median"));
    auto* left = dynamic_cast<MSimpleLineSegment*>(find("Left Whisker"));
    auto* right = dynamic_cast<MSimpleLineSegment*>(find("Right Whisker"));
    auto* low = dynamic_cast<MPointElement*>(find("Min Value"));
    auto* high = dynamic_cast<MPointElement*>(find("Max Value"));
    if (!axis || !box || !median || !left || !right || !low || !high)
        return std::nullopt;
    DrawnBoxPlot d;
    d.minimum = axis->valueAt(low->position.x);
    // Vertices 1 and 3 are opposite corners, so the smaller x is the left edge and the larger the
    // right, whichever way round the rectangle was built.
    d.q1 = axis->valueAt(std::min(box->vertex(1).x, box->vertex(3).x));
    d.median = axis->valueAt(median->startPoint.x);
    d.q3 = axis->valueAt(std::max(box->vertex(1).x, box->vertex(3).x));
    d.maximum = axis->valueAt(high->position.x);
    // The tolerance travels with the numbers because it depends on this plot's axis; each choice
    // is later judged by its own.
    d.tolerance = axis->tolerance();
    // The whiskers run from the box to the end dots.
    if (std::abs(axis->valueAt(left->endPoint.x) - d.minimum) > d.tolerance
        || std::abs(axis->valueAt(right->endPoint.x) - d.maximum) > d.tolerance)
        return std::nullopt;
    return d;
}

// The kind code, the variant, then the summary of the shown values.
QString signatureMismatch(const MQuestion::Signature& s, const std::vector<ExactRational>& values)
{
    if (s[0] != MRepresentingDataBoxPlotsGenerator::kKindCode || s[1] != 0)
        return QStringLiteral("signature opens %1, %2").arg(s[0]).arg(s[1]);
    // Slots 2 to 6 hold the summary, which is compared with the exact shown values and not with
    // the generator's stored data.
    return summaryoracle::summaryMismatch(values, { s[2], s[3], s[4], s[5], s[6] });
}

// Lays the answer out and takes the height of the resulting box. checkBoxPlotQuestion needs it to
// work out the space expected after a free-response drawing question.
int answerHeight(const MMathList& answer)
{
    MMathList copy(answer);
    MDrawContext context;
    MLayoutBox box;
    MIntPoint position;
    copy.layout(&box, &context, &position, 1);
    return box.height();
}

// Goes down into nested shapes, so a part inside a group counts as well. Once one element fails,
// the result stays false. A figure without elements passes, so the caller checks the part names
// first.
bool allRed(MShape& figure)
{
    bool red = true;
    for (int i = 0; MGeometryElement* e = figure.elementAt(i); ++i) {
        // The packed value 255 has only the lowest byte set, which is taken here as full red.
        red = red && e->style.packedColor() == 255;
        if (auto* sub = dynamic_cast<MShape*>(e))
            red = red && allRed(*sub);
    }
    return red;
}

// Every part of one question checked from the numbers its data list shows.
QString checkBoxPlotQuestion(const MRepresentingDataBoxPlotsGenerator& set, const Fields& f, MExpQuestion& q)
{
    // The checks run in order from data to drawing: the shown list, its suitability, the answer
    // figure, the signature, the wrong choices, then the extra figures and spacing. The first
    // failure is returned as text, and an empty string means that all passed.
    const MMathList question = q.getQuestion();
    MShape* list = question.singleShape();
    if (!list)
        return QStringLiteral("the question is not one data list");
    // The item names come from the generator's current data set, so q must be the question it made
    // last.
    const bool named = !set.dataSet.m_itemNames.isEmpty();
    // Presentation 0 demands a plain list and 1 a list with names; with 2 both are accepted.
    if ((f.presentation == 0 && named) || (f.presentation == 1 && !named))
        return QStringLiteral("presentation %1 gave named=%2").arg(f.presentation).arg(named);
    const std::vector<ExactRational> values = shownValues(*list, named);
    // Each size allows three counts: 9 to 11, 15 to 17 or 21 to 23. The test also guarantees
    // FiveNumbers enough values.
    const int low[] = { 9, 15, 21 };
    if (int(values.size()) < low[f.dataSetSize] || int(values.size()) > low[f.dataSetSize] + 2)
        return QStringLiteral("%1 values shown").arg(values.size());
    if (f.sortValues && !std::is_sorted(values.begin(), values.end()))
        return QStringLiteral("the values are not sorted");

    // Equal neighbours would leave a whisker or the right part of the box without width. A first
    // quartile equal to the median is not refused here.
    const FiveNumbers five(values);
    if (five.outliers || five.range() < ExactRational(8) || five.q1 == five.minimum || five.q3 == five.median
        || five.q3 == five.maximum)
        return QStringLiteral("the data do not suit a box plot");
    if (f.integersOnly) {
        if (!std::all_of(values.begin(), values.end(), [](const ExactRational& v) { return v.whole(); }))
            return QStringLiteral("a value is not whole");
        // Whole values alone do not make whole quartiles: a middle pair of 4 and 7 gives 5.5.
        // Together with the lower limit above, the range of whole-number data must lie between 8
        // and 24.
        if (five.range() > ExactRational(24) || !five.q1.whole() || !five.median.whole() || !five.q3.whole())
            return QStringLiteral("whole-number data with range %1 or quartiles not whole").arg(five.range().text());
    }

    // The correct choice holds the finished plot for free response too, so this part does not
    // depend on the question type.
    MShape* answer = q.choice(q.answerIndex()).singleShape();
    if (!answer)
        return QStringLiteral("the answer is not one figure");
    const auto drawn = readBoxPlot(*answer);
    if (!drawn)
        return QStringLiteral("the answer is no box plot");
    const double shown[] = { toDouble(five.minimum), toDouble(five.q1), toDouble(five.median), toDouble(five.q3),
        toDouble(five.maximum) };
    const double read[] = { drawn->minimum, drawn->q1, drawn->median, drawn->q3, drawn->maximum };
    // Both arrays run minimum, q1, median, q3, maximum, so the index in the message names the
    // part, with 2 for the median.
    for (int i = 0; i < 5; ++i) {
        if (std::abs(shown[i] - read[i]) > drawn->tolerance)
            return QStringLiteral("five-number part %1 drawn at %2, not %3").arg(i).arg(read[i]).arg(shown[i]);
    }
    if (const QString wrong = signatureMismatch(q.signature(), values); !wrong.isEmpty())
        return wrong;

    // The wrong box plots: distinct, whole box plots in order, of a range of at least 8, never
    // below the question's minimum. (Parts closer than the drawing shows may still differ.)
    const QString distinct = choicesDistinct(q, 5);
    // This and the loop below run before the question type is looked at, so free-response
    // questions must carry five valid choices as well.
    if (!distinct.isEmpty())
        return distinct;
    for (int i = 0; i < 5; ++i) {
        if (i == q.answerIndex())
            continue;
        MShape* wrong = q.choice(i).singleShape();
        const auto w = wrong ? readBoxPlot(*wrong) : std::nullopt;
        if (!w)
            return QStringLiteral("choice %1 is no box plot").arg(i);
        const double t = w->tolerance;
        // Each comparison gives way by the tolerance, since the positions are read from a drawing.
        // The range gives way by twice that, as both of its ends may be off: with a tolerance of
        // 0.1, a range of 7.8 still passes. There is no upper limit tied to the question's
        // maximum.
        if (w->minimum < shown[0] - t || w->q1 < w->minimum - t || w->median < w->q1 - t || w->q3 < w->median - t
            || w->maximum < w->q3 - t || w->maximum - w->minimum < 8 - 2 * t)
            return QStringLiteral("choice %1 has an unsuitable box plot").arg(i);
    }

    const bool mc = set.answerType() != 0;
    // Completing a plot splits it in two: the work figure shows the number line without the plot,
    // and the answer figure holds just the plot parts. Drawing one from nothing must have neither
    // figure.
    if (f.complexity == 0) {
        MShape* work = q.workShape();
        MShape* overlay = q.answerShape();
        if (!work || !overlay)
            return QStringLiteral("completing a box plot needs a work and an answer figure");
        QStringList names;
        for (int i = 0; MGeometryElement* e = overlay->elementAt(i); ++i)
            names << e->name.ToQString();
        // Sorting makes the comparison independent of the order in which the parts were added, so
        // the expected names must stay alphabetical. A missing, extra or repeated part makes the
        // lists differ.
        names.sort();
        if (names != QStringList { "Box", "Left Whisker", "Max Value", "Median", "Min Value", "Right Whisker" })
            return QStringLiteral("overlay holds ") + names.join(QLatin1Char(','));
        if (!allRed(*overlay))
            return QStringLiteral("overlay not red");
        // A part left in the work figure would give away some of the answer.
        for (const char* part : { "Box", "Median", "Left Whisker", "Right Whisker", "Min Value", "Max Value" }) {
            if (MShape::findElement(work, CString(part), 0))
                return QStringLiteral("work figure keeps ") + QLatin1String(part);
        }
        if (!chartread::readAxis(*work))
            return QStringLiteral("work figure lost its number line");
    } else if (q.workShape() || q.answerShape()) {
        return QStringLiteral("drawing a box plot has no work or answer figure");
    }
    // A multiple-choice question that nearly fills a page keeps less space after it.
    const int want = mc ? 360 : f.complexity == 0 ? 250 : answerHeight(q.choice(q.answerIndex())) + 540;
    // Multiple choice treats 360 as an upper limit, while free response must match exactly: 250
    // for completing, or the answer height plus 540 for drawing, so an answer 200 high needs 740.
    if (mc ? q.spaceAfter() > want : q.spaceAfter() != want)
        return QStringLiteral("space after %1, not %2").arg(q.spaceAfter()).arg(want);
    return {};
}

// Follows the settings both ways between controls, dialog fields and generator. The steps build on
// each other, because each starts from the state the clicks before it left.
TEST_F(RepresentingDataBoxPlots, DialogDefaultsPresetsAndExchange)
{
    MRepresentingDataBoxPlotsGenerator set;
    MRepresentingDataBoxPlotsOptions* d = dialogOf(set);
    showAndExpose(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Drawing Box Plots"));
    EXPECT_EQ(asArray(d->fields), (std::array<int, 5> { 0, 1, 1, 0, 0 }));
    for (const char* on : { "smallSize", "justNumbers", "sortValues", "checkBoxIntegersOnly",
             "radioButtonComplexityComplete", "freeResponse" })
        EXPECT_TRUE(widget<QAbstractButton>(d, on)->isChecked()) << on;
    const std::pair<const char*, const char*> texts[] = { { "smallSize", "Small" }, { "mediumSize", "Medium" },
        { "largeSize", "Large" }, { "justNumbers", "List of numbers" }, { "tabular", "Tabular" },
        { "either", "Either" }, { "sortValues", "Sort the data" }, { "checkBoxIntegersOnly", "Integers only" },
        { "radioButtonComplexityComplete", "Complete the box plot" },
        { "radioButtonComplexityDraw", "Draw a box plot" } };
    for (const auto& [name, text] : texts) {
        EXPECT_EQ(widget<QAbstractButton>(d, name)->text(), QLatin1String(text)) << name;
        EXPECT_TRUE(widget<QAbstractButton>(d, name)->isEnabled()) << name;
    }
    EXPECT_EQ(widget<QGroupBox>(d, "groupBox")->title(), QStringLiteral("Size of data set"));
    EXPECT_EQ(widget<QGroupBox>(d, "groupBox_2")->title(), QStringLiteral("Presentation"));
    EXPECT_EQ(widget<QGroupBox>(d, "groupBox_Complexity")->title(), QStringLiteral("Complexity"));

    // The controls reach the fields, each radio group as the index of its checked button.
    clickIndicator(widget<QRadioButton>(d, "largeSize"));
    // The check box was on by default, so one click on it turns sorting off. Integers only is left
    // alone and stays 1 in the expected array.
    clickIndicator(widget<QRadioButton>(d, "tabular"));
    clickIndicator(widget<QCheckBox>(d, "sortValues"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityDraw"));
    EXPECT_EQ(asArray(d->fields), (std::array<int, 5> { 2, 0, 1, 1, 1 }));
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityComplete"));
    EXPECT_EQ(d->fields.complexity, 0);

    // The presets set only their fields: the question type stays.
    clickIndicator(widget<QRadioButton>(d, "multipleChoice"));
    struct Preset
    {
        const char* button;
        std::array<int, 5> expected;
    };
    // In this order each click has something to change: easy undoes the large, unsorted, tabular
    // state, hard switches presentation and complexity, and medium brings only the complexity
    // back.
    for (const Preset& p : { Preset { "easy", { 0, 1, 1, 0, 0 } }, Preset { "hard", { 0, 1, 1, 2, 1 } },
             Preset { "medium", { 0, 1, 1, 2, 0 } } }) {
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_EQ(asArray(d->fields), p.expected) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "smallSize")->isChecked()) << p.button;
        EXPECT_EQ(widget<QRadioButton>(d, "either")->isChecked(), p.expected[3] == 2) << p.button;
        EXPECT_EQ(widget<QRadioButton>(d, "radioButtonComplexityDraw")->isChecked(), p.expected[4] == 1) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked()) << p.button;
    }

    // After medium, hard gives the dialog values that differ from the generator's defaults, so the
    // expectations show that optionsFromDialog really copied them.
    QTest::mouseClick(widget<QPushButton>(d, "hard"), Qt::LeftButton);
    set.optionsFromDialog();
    EXPECT_EQ(asArray(set.fields), (std::array<int, 5> { 0, 1, 1, 2, 1 }));
    EXPECT_TRUE(set.isMultipleChoice());
    // In the other direction every field differs from what the dialog holds, apart from none being
    // left to chance: size, both check boxes, presentation and complexity all change.
    set.fields = { 1, 0, 0, 1, 0 };
    set.optionsToDialog();
    d->updateData(false);
    for (const char* on : { "mediumSize", "tabular", "radioButtonComplexityComplete" })
        EXPECT_TRUE(widget<QRadioButton>(d, on)->isChecked()) << on;
    EXPECT_FALSE(widget<QCheckBox>(d, "sortValues")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxIntegersOnly")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));
}

TEST_F(RepresentingDataBoxPlots, StoredRecordGoldenRoundTripNewerRefusedAndClamped)
{
    MRepresentingDataBoxPlotsGenerator set;
    set.setMultipleChoice(true);
    // The two check boxes get different values, so swapping their bytes in the record would be
    // noticed.
    set.fields = { 2, 0, 1, 2, 1 };
    // Schema, question type, size, the two check boxes as single bytes, presentation, complexity.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(2).u8(0).u8(1).i32(2).i32(1);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // Values no control can hold come back in range (a nonzero byte reads as set).
    MRepresentingDataBoxPlotsGenerator clamped;
    // The replacement tail has the same 22-byte layout. Size 9 comes down to 2, byte 7 becomes 1,
    // presentation -3 rises to 0 and complexity 4 drops to 1. Question type 0 turns multiple
    // choice off.
    loadSet(clamped, withTail(record, tail.size(), Bytes().i32(1).i32(0).i32(9).u8(7).u8(0).i32(-3).i32(4)));
    EXPECT_EQ(asArray(clamped.fields), (std::array<int, 5> { 2, 1, 0, 0, 1 }));
    EXPECT_FALSE(clamped.isMultipleChoice());
    // The corrected settings must also be usable, so a question is made from them.
    std::unique_ptr<MExpQuestion> q(clamped.makeQuestion());
    EXPECT_TRUE(q);

    expectNewerAndCutRecordsRefused<MRepresentingDataBoxPlotsGenerator>(record, tail);
}

TEST_F(RepresentingDataBoxPlots, DescriptionAndDirectionsFollowTheComplexity)
{
    MRepresentingDataBoxPlotsGenerator set;
    const std::pair<int, const char*> rows[] = { { 0, "Use the number line to make a box plot for each data set." },
        { 1, "Draw a box plot for each data set." } };
    for (const auto& [complexity, directions] : rows) {
        set.fields.complexity = complexity;
        // The directions are read only after setDirections has run for the new complexity; the
        // description must be the same for both.
        set.setDirections();
        EXPECT_STREQ(set.getDescription().data(), "Drawing Box Plots");
        EXPECT_STREQ(set.directions().data(), directions);
    }
}

// With sorting off, the values come in shuffled order: some question shows them unsorted.
TEST_F(RepresentingDataBoxPlots, UnsortedDataComeShuffled)
{
    // The fixed seed makes the run repeatable. A shuffle may happen to land in order, so one
    // sorted list proves nothing; up to eight questions are tried, and the first unsorted one ends
    // the loop.
    zvSrand(793);
    MRepresentingDataBoxPlotsGenerator set;
    set.fields.sortValues = 0;
    bool unsorted = false;
    for (int i = 0; i < 8 && !unsorted; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        // These are the generator's stored values, which belong to the question just made, so they
        // are examined before the next one replaces them.
        const QList<double>& v = set.dataSet.m_data.values();
        unsorted = !std::is_sorted(v.begin(), v.end());
    }
    EXPECT_TRUE(unsorted);
}

TEST_F(RepresentingDataBoxPlots, SweepChecksEveryBoxPlotFromTheShownData)
{
    MRepresentingDataBoxPlotsGenerator set;
    // The sample of settings and the sweep both use the seed 793.
    const QList<Fields> combos = sampleSettings(kRepresentingDataBoxPlotsTable, 12, 793);
    // The lambda captures the same generator that the sweep is given, because the check reads its
    // current data set and answer type.
    sweepQuestions<MRepresentingDataBoxPlotsGenerator, Fields>(
        set, combos, 793, [&set](const Fields& f, MExpQuestion& q) { return checkBoxPlotQuestion(set, f, q); });
}

TEST_F(RepresentingDataBoxPlots, AnsweredSheetOfBothForms)
{
    zvSrand(94);
    MRepresentingDataBoxPlotsGenerator set;
    QList<MExpQuestion*> shown;
    // The list holds plain pointers for the sheet, while this vector owns the questions and keeps
    // them alive until the sheet has been checked.
    std::vector<std::unique_ptr<MExpQuestion>> owned;
    // The three settings cover each data size and each presentation once, and both complexities:
    // completing a small and a large plot, and drawing a medium one.
    for (const Fields& f : { Fields { 0, 1, 1, 0, 0 }, Fields { 1, 0, 0, 1, 1 }, Fields { 2, 1, 1, 2, 0 } }) {
        set.fields = f;
        owned.emplace_back(set.makeQuestion());
        ASSERT_TRUE(owned.back());
        shown << owned.back().get();
    }
    expectAnsweredSheet(shown, QStringLiteral("representing-data-box-plots-answered.png"));
}

} // namespace representing_data_box_plots_test
