/*
 * Checks the histogram question generator through its options dialog, its stored records and the
 * questions it makes. readHistogramQuestion rebuilds the bars, the kind of interval and the bounds
 * from the chart description and the sentence, and checkHistogramQuestion adds up the bars inside
 * the interval and compares the result with the question's choices. Because bounds must fall on
 * bar edges, a bar is either wholly inside or wholly outside, so the counts can be worked out
 * without the single values. Both functions return an empty text on success and a description of
 * the mismatch otherwise.
 */
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "generators/statistics/topics/MInterpretingHistogramsGenerator.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/statistics/topics/InterpretingTestSupport.h"
#include "tests/support/NamedWidget.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>
#include <array>
#include <memory>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace interpreting_histograms_test {

using namespace zvtest;

using Fields = InterpretingHistogramsFields;
using Generator = MInterpretingHistogramsGenerator;

class InterpretingHistograms : public TopicTest
{
};

// Flattens the settings for comparison in the order size, less than, at least, bounded,
// complexity. The five-number lists in the tests below depend on this order.
std::array<int, 5> histogramFieldsArray(const Fields& f)
{
    return { f.dataSetSize, f.intervalLessThan, f.intervalGreaterThanEqual, f.intervalBounded, f.complexity };
}

// One dialog is carried through the defaults, the clicks, the presets and the exchange with the
// generator, so each stage builds on the state left by the one before.
TEST_F(InterpretingHistograms, DialogDefaultsIntervalRulePresetsAndExchange)
{
    Generator set;
    auto* d = static_cast<MInterpretingHistogramsOptions*>(set.optionsDialog());
    showAndExpose(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Interpreting Histograms"));
    EXPECT_EQ(histogramFieldsArray(d->fields), (std::array<int, 5> { 0, 1, 1, 0, 0 }));
    for (const char* on : { "smallSize", "radioButtonComplexityHowMany", "freeResponse" })
        EXPECT_TRUE(widget<QRadioButton>(d, on)->isChecked()) << on;
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxIntervalLessThan")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxIntervalGreaterThanEqual")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxInterval")->isChecked());
    EXPECT_EQ(widget<QCheckBox>(d, "checkBoxInterval")->text(), QStringLiteral("Bounded"));
    EXPECT_EQ(widget<QRadioButton>(d, "largeSize")->text(), QStringLiteral("Large"));
    // The complexity group stands below the options group, not inside it.
    EXPECT_EQ(widget<QWidget>(d, "groupBox_Options")->findChild<QWidget*>(QStringLiteral("groupBox_Complexity")), nullptr);

    // "Less than" alone may go when another kind stays; with none left it comes back.
    clickIndicator(widget<QCheckBox>(d, "checkBoxIntervalLessThan"));
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxIntervalLessThan")->isChecked());
    clickIndicator(widget<QCheckBox>(d, "checkBoxIntervalGreaterThanEqual"));
    // Bounded is off by default, so unticking "at least" leaves no kind at all. "Less than" then
    // ticks itself again although it was not the box clicked.
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxIntervalLessThan")->isChecked());
    EXPECT_EQ(histogramFieldsArray(d->fields), (std::array<int, 5> { 0, 1, 0, 0, 0 }));

    clickIndicator(widget<QRadioButton>(d, "multipleChoice"));
    // Remembered before the presets so that the loop can show they leave it alone.
    const QString quantity = widget<QLineEdit>(d, "quantity")->text();
    struct Preset
    {
        const char* button;
        std::array<int, 5> expected;
        const char* size;
    };
    for (const Preset& p : { Preset { "medium", { 1, 1, 1, 1, 1 }, "mediumSize" },
             Preset { "hard", { 2, 1, 1, 1, 2 }, "largeSize" }, Preset { "easy", { 0, 1, 1, 0, 0 }, "smallSize" } }) {
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_EQ(histogramFieldsArray(d->fields), p.expected) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, p.size)->isChecked()) << p.button;
        // Position 3 of the expected list is the bounded kind, which easy leaves off and the other
        // two presets turn on.
        EXPECT_EQ(widget<QCheckBox>(d, "checkBoxInterval")->isChecked(), p.expected[3] != 0) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked()) << p.button;
        EXPECT_EQ(widget<QLineEdit>(d, "quantity")->text(), quantity) << p.button;
    }

    // The loop ends on easy, which equals the defaults; medium differs in size, bounded and
    // complexity, so a copy to the generator that did nothing would be noticed.
    QTest::mouseClick(widget<QPushButton>(d, "medium"), Qt::LeftButton);
    set.optionsFromDialog();
    EXPECT_EQ(histogramFieldsArray(set.fields), (std::array<int, 5> { 1, 1, 1, 1, 1 }));
    EXPECT_TRUE(set.isMultipleChoice());
    // Sent the other way with values unlike medium, so the widgets checked below must have
    // changed.
    set.fields = { 2, 0, 0, 1, 2 };
    set.optionsToDialog();
    d->updateData(false);
    EXPECT_TRUE(widget<QRadioButton>(d, "largeSize")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxIntervalLessThan")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityEither")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));
}

TEST_F(InterpretingHistograms, StoredRecordGoldenRoundTripNewerRefusedAndClamped)
{
    Generator set;
    set.fields = { 1, 1, 0, 1, 2 };
    // Written out by hand: a leading 1, then 0 for free response, size 1, one byte for each of the
    // three kinds as 1 0 1, and complexity 2. Comparing with fixed bytes catches a layout change
    // that a mere round trip would miss.
    const QByteArray tail = Bytes().i32(1).i32(0).i32(1).u8(1).u8(0).u8(1).i32(2);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    Generator clamped;
    // The 5 in the multiple choice place reads as on, size -1 becomes 0 and complexity 4 becomes
    // 2. With the three kinds at zero, "less than" is switched on.
    loadSet(clamped, withTail(record, tail.size(), Bytes().i32(1).i32(5).i32(-1).u8(0).u8(0).u8(0).i32(4)));
    EXPECT_EQ(histogramFieldsArray(clamped.fields), (std::array<int, 5> { 0, 1, 0, 0, 2 }));
    EXPECT_TRUE(clamped.isMultipleChoice());
    std::unique_ptr<MExpQuestion> q(clamped.makeQuestion());
    EXPECT_TRUE(q);

    expectNewerAndCutRecordsRefused<Generator>(record, tail);
}

// --- the correctness sweep: every answer worked again from the bars and the sentence

struct HistogramBar
{
    double low;
    double high;
    // Zero for an interval the description gives as "no bar".
    int count;
};

struct HistogramReading
{
    // Listed from left to right with empty intervals kept; without them neighbours would not meet
    // and an inner edge could go missing.
    QList<HistogramBar> bars;
    // 0 asks for less than a bound, 1 for at least a bound, 2 for both together, and -1 means the
    // wording was not recognised. The checker uses it as an index, and the numbering is not that
    // of the dot plot tests.
    int kind = -1;
    QList<double> bounds;
    // The bounds as printed, in step with the numeric list, kept because the thousands commas are
    // gone from the numbers.
    QStringList boundTexts;
};

// Works from the visible description and sentence alone. It appends to the reading, so the caller
// passes a fresh one, and it returns an empty text when everything was understood.
QString readHistogramQuestion(MExpQuestion& q, HistogramReading& r, QString& sentence)
{
    const QString description = interpretingChartDescription(q);
    // "10 to 20: 4" gives a bar from 10 to 20 with count 4, and "20 to 30: no bar" gives the same
    // kind of entry with count 0.
    static const QRegularExpression bar(QStringLiteral("(-?\\d+(?:\\.\\d+)?) to (-?\\d+(?:\\.\\d+)?): (no bar|\\d+)"));
    for (auto it = bar.globalMatch(description); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        r.bars.append({ m.captured(1).toDouble(), m.captured(2).toDouble(),
            m.captured(3) == QLatin1String("no bar") ? 0 : m.captured(3).toInt() });
    }
    // Three bars are the fewest that have two inner edges, which a bounded question needs.
    if (r.bars.size() < 3 || r.bars.size() > 10)
        return QStringLiteral("%1 bars in '%2'").arg(r.bars.size()).arg(description);
    for (int i = 1; i < r.bars.size(); ++i) {
        // Exact comparison of doubles is sound here, as both sides are parsed from the same
        // decimal notation.
        if (r.bars.at(i).low != r.bars.at(i - 1).high)
            return QStringLiteral("bars apart in '%1'").arg(description);
    }
    sentence = interpretingSentence(q);
    // Bounds: "45,000" grouped in thousands, or whole numbers.
    static const QRegularExpression number(QStringLiteral("\\b(\\d{1,3}(?:,\\d{3})+|\\d+)\\b"));
    // The grouped form stands first in the pattern; with plain digits alone, "45,000" would fall
    // apart into 45 and 0 and look like two bounds.
    for (auto it = number.globalMatch(sentence); it.hasNext();) {
        QString text = it.next().captured(1);
        // Must come before the next line, which strips the commas from this same string in place.
        r.boundTexts.append(text);
        r.bounds.append(text.remove(QLatin1Char(',')).toDouble());
    }
    const bool atLeast = sentence.contains(QLatin1String("at least"));
    const bool below = sentence.contains(QLatin1String("less than")) || sentence.contains(QLatin1String("lower than"));
    // Both phrases together mean a bounded interval, so that case is decided before the one-sided
    // ones.
    r.kind = atLeast && below ? 2 : below ? 0 : atLeast ? 1 : -1;
    if (r.kind < 0 || r.bounds.size() != (r.kind == 2 ? 2 : 1))
        return QStringLiteral("sentence '%1'").arg(sentence);
    return {};
}

// Compares one question with the settings it was made under: first opening, kind and number
// format, then the bounds, then the recount from the bars. The first mismatch ends the check.
QString checkHistogramQuestion(const Fields& f, MExpQuestion& q)
{
    HistogramReading r;
    QString sentence;
    const QString read = readHistogramQuestion(q, r, sentence);
    if (!read.isEmpty())
        return read;
    const bool percent = sentence.startsWith(QLatin1String("What percent of "));
    if (!percent && !sentence.startsWith(QLatin1String("How many ")))
        return QStringLiteral("opening of '%1'").arg(sentence);
    if ((f.complexity == 0 && percent) || (f.complexity == 1 && !percent))
        return QStringLiteral("complexity %1 asked '%2'").arg(f.complexity).arg(sentence);
    // Indexed by the kind from the reading, so the order here must match its numbering.
    const bool allowed[] = { f.intervalLessThan != 0, f.intervalGreaterThanEqual != 0, f.intervalBounded != 0 };
    if (!allowed[r.kind])
        return QStringLiteral("interval kind %1 is not ticked: '%2'").arg(r.kind).arg(sentence);
    // Money and masses group their thousands; the other bounds are plain whole numbers.
    const bool money = sentence.contains(QLatin1Char('$')) || sentence.contains(QLatin1String("cars weigh"));
    for (int i = 0; i < r.bounds.size(); ++i) {
        // A comma has to be there exactly when it is due: $45,000 needs one, $800 must not have
        // one, and a bound of 1990 in a sentence without money or masses must stay plain.
        if (r.boundTexts.at(i).contains(QLatin1Char(',')) != (money && r.bounds.at(i) >= 1000))
            return QStringLiteral("grouping of the bounds in '%1'").arg(sentence);
    }
    if (sentence.contains(QLatin1String("$")) && sentence.count(QLatin1Char('$')) != r.bounds.size())
        return QStringLiteral("a bound without its dollar sign in '%1'").arg(sentence);

    // Every bound is a bar's lower edge other than the first bar's.
    for (double b : r.bounds) {
        bool edge = false;
        // Starting at the second bar leaves out the left end of the chart, and the right end is no
        // bar's lower edge. An accepted bound therefore has at least one interval on either side.
        for (int i = 1; i < r.bars.size(); ++i)
            edge = edge || r.bars.at(i).low == b;
        if (!edge)
            return QStringLiteral("bound %1 is no inner edge").arg(b);
    }
    if (r.kind == 2 && r.bounds.first() >= r.bounds.last())
        return QStringLiteral("bounds out of order in '%1'").arg(sentence);
    int n = 0;
    int c = 0;
    for (const HistogramBar& bar : r.bars) {
        n += bar.count;
        // With bars 10 to 20 holding 2, 20 to 30 holding 4 and 30 to 40 holding 3, "less than 20"
        // counts 2 of 9 and "at least 20" counts 7. "At least 20 but less than 30" counts 4 of 9,
        // or 44.4%.
        const bool in = r.kind == 0 ? bar.high <= r.bounds.first()
            : r.kind == 1           ? bar.low >= r.bounds.first()
                                    : bar.low >= r.bounds.first() && bar.high <= r.bounds.last();
        if (in)
            c += bar.count;
    }
    // Smallest number of values by size, with up to two more accepted: 9 to 11, 15 to 17 and 21 to
    // 23.
    const int wanted[] = { 9, 15, 21 };
    if (n < wanted[f.dataSetSize] || n > wanted[f.dataSetSize] + 2)
        return QStringLiteral("%1 values for size %2").arg(n).arg(f.dataSetSize);
    const auto& sig = q.signature();
    // The bars show how many values fall in an interval but not which ones, so the rest of the
    // signature cannot be recomputed from the chart; its length and kind code are what is checked.
    if (sig.size() != 7 || sig[0] != Generator::kKindCode)
        return QStringLiteral("the signature has no kind code");
    return checkInterpretingChoices(q, percent, c, n, 8);
}

TEST_F(InterpretingHistograms, SweepAnswersFromTheBarsAndTheSentence)
{
    Generator set;
    const QList<Fields> combos = sampleSettings(kInterpretingHistogramsTable, 24, 789);
    sweepQuestions<Generator, Fields>(set, combos, 790, checkHistogramQuestion);
}

// Every interval kind and every data set with a wording turns up, three bars too; with three
// bars a bounded question counts the middle bar alone.
TEST_F(InterpretingHistograms, KindsDataSetsAndThreeBarsReachTheirExtent)
{
    Generator set;
    zvSrand(7891);
    QSet<QString> subjects;
    int threeBars = 0;
    static const QRegularExpression subject(QStringLiteral("^(?:How many|What percent of) (\\w+)"));
    // The remainder gives each of the three sizes 150 questions. Bounded is the one kind ticked
    // and complexity is 0, so a kind other than 2 below is a failure.
    for (int i = 0; i < 450; ++i) {
        // Test scores spread too widely for ten bars in most large sets; every size is asked.
        set.fields = { i % 3, 0, 0, 1, 0 };
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        HistogramReading r;
        QString sentence;
        ASSERT_EQ(readHistogramQuestion(*q, r, sentence), QString());
        ASSERT_EQ(r.kind, 2);
        subjects.insert(subject.match(sentence).captured(1));
        if (r.bars.size() == 3) {
            ++threeBars;
            // Three bars have just two inner edges, the lower edges of the second and third bars,
            // so the bounds can be no others.
            EXPECT_EQ(r.bounds, (QList<double> { r.bars.at(1).low, r.bars.at(2).low })) << sentence.toStdString();
        }
    }
    // Shows that the comparison inside the loop was reached at least once.
    EXPECT_GT(threeBars, 0);
    EXPECT_EQ(subjects, (QSet<QString> { "people", "men", "students", "households", "years", "months", "homes", "cars" }));
}

// Different questions never share a signature; bars alike over different values do not make
// questions alike. A set of thirty fills.
TEST_F(InterpretingHistograms, SignatureNamesTheQuestionAndASetFills)
{
    Generator set;
    set.fields = { 0, 1, 1, 1, 2 };
    zvSrand(7892);
    // Checked from signature to text only. Different values can fill the same bars, so one picture
    // and sentence may rightly come with several signatures.
    QHash<QList<qint32>, QString> textBySignature;
    for (int i = 0; i < sampleRuns(300, 20000); ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        const QList<qint32> sig(q->signature().begin(), q->signature().end());
        const QString text = interpretingChartDescription(*q) + QLatin1Char('\n') + interpretingSentence(*q);
        EXPECT_EQ(textBySignature.value(sig, text), text) << "two questions share a signature";
        textBySignature.insert(sig, text);
    }

    int made = 0;
    for (int attempt = 0; attempt < 200 && made < 30; ++attempt) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        // The pointer gives up an accepted question, which now belongs to the set, and deletes a
        // refused one. Up to 200 tries are allowed for the thirty, so some refusals as repeats are
        // tolerated.
        if (set.acceptQuestion(q.get()) == 1) {
            q.release();
            ++made;
        }
    }
    EXPECT_EQ(made, 30);
}

TEST_F(InterpretingHistograms, DirectionsSpaceAfterAndAnAnsweredSheet)
{
    Generator set;
    set.setDirections();
    EXPECT_STREQ(set.getDescription().data(), "Interpreting Histograms");
    EXPECT_STREQ(set.directions().data(), "For each problem, use the histogram to answer the question.");
    zvSrand(7893);
    // The sheet pairs small sets asked for counts with large sets asked for percents, the second
    // with the bounded kind as well.
    expectUsualSpaceAndAnsweredSheet(set, QList<Fields> { { 0, 1, 1, 0, 0 }, { 2, 1, 1, 1, 1 } },
        QStringLiteral("generators-interpreting-histograms-answered.png"), 2);
}

} // namespace interpreting_histograms_test
