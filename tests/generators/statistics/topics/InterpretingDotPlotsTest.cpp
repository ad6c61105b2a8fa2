/*
 * Checks the dot plot question generator through its options dialog, its stored records and the
 * questions it makes. The core is a reader and a checker: readDotQuestion turns the chart
 * description and the sentence back into columns, a kind of interval and bounds, and
 * checkDotQuestion counts the dots afresh and compares the result with the question's choices. The
 * sweep runs that checker over sampled settings, while the extent test uses the reader alone.
 * Reader and checker report trouble as a text, and an empty text means the question passed. Seeds
 * are set before questions are drawn directly, so a failure can be repeated.
 */
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MShape.h"
#include "generators/statistics/topics/MInterpretingDotPlotsGenerator.h"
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
namespace interpreting_dot_plots_test {

using namespace zvtest;

using Fields = InterpretingDotPlotsFields;
using Generator = MInterpretingDotPlotsGenerator;

class InterpretingDotPlots : public TopicTest
{
};

// Flattens the settings so that one comparison covers them all. The order is size, equal, at most,
// at least, bounded, complexity; the six-number lists in the tests below follow it, so a change of
// order here must be carried into them.
std::array<int, 6> dotFieldsArray(const Fields& f)
{
    return { f.dataSetSize, f.intervalEqual, f.intervalLessThanEqual, f.intervalGreaterThanEqual, f.intervalClosed,
        f.complexity };
}

// Runs as one sequence on a single dialog: the clicks, the presets and the exchange with the
// generator each start from the state the step before left behind.
TEST_F(InterpretingDotPlots, DialogDefaultsIntervalRulePresetsAndExchange)
{
    Generator set;
    auto* d = static_cast<MInterpretingDotPlotsOptions*>(set.optionsDialog());
    showAndExpose(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Interpreting Dot Plots"));
    EXPECT_EQ(dotFieldsArray(d->fields), (std::array<int, 6> { 0, 1, 1, 1, 0, 0 }));
    for (const char* on : { "smallSize", "radioButtonComplexityHowMany", "freeResponse" })
        EXPECT_TRUE(widget<QRadioButton>(d, on)->isChecked()) << on;
    const std::pair<const char*, const char*> boxes[] = { { "checkBoxIntervalEqual", "Equal to" },
        { "checkBoxIntervalLessThanEqual", "Less than or equal to" },
        { "checkBoxIntervalGreaterThanEqual", "Greater than or equal to" }, { "checkBoxIntervalClosed", "Bounded" } };
    for (const auto& [name, text] : boxes)
        EXPECT_EQ(widget<QCheckBox>(d, name)->text(), QLatin1String(text)) << name;
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxIntervalClosed")->isChecked());
    EXPECT_EQ(widget<QRadioButton>(d, "radioButtonComplexityWhatPercent")->text(), QStringLiteral("What percent?"));

    // Turning one kind off leaves it off; turning the last one off asks about single values.
    clickIndicator(widget<QCheckBox>(d, "checkBoxIntervalLessThanEqual"));
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxIntervalLessThanEqual")->isChecked());
    clickIndicator(widget<QCheckBox>(d, "checkBoxIntervalGreaterThanEqual"));
    clickIndicator(widget<QCheckBox>(d, "checkBoxIntervalEqual"));
    // Bounded starts unticked, so Equal is the last kind still on when it is clicked, and it has
    // to be ticked afterwards.
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxIntervalEqual")->isChecked());
    EXPECT_EQ(dotFieldsArray(d->fields), (std::array<int, 6> { 0, 1, 0, 0, 0, 0 }));

    // Each preset sets every topic field and keeps the question type and the quantity.
    clickIndicator(widget<QRadioButton>(d, "multipleChoice"));
    // Taken before the presets are pressed, so that the loop can tell whether one of them changed
    // it.
    const QString quantity = widget<QLineEdit>(d, "quantity")->text();
    struct Preset
    {
        const char* button;
        std::array<int, 6> expected;
        const char* complexity;
    };
    for (const Preset& p : { Preset { "medium", { 1, 1, 1, 1, 1, 1 }, "radioButtonComplexityWhatPercent" },
             Preset { "hard", { 2, 1, 1, 1, 1, 2 }, "radioButtonComplexityEither" },
             Preset { "easy", { 0, 1, 1, 1, 0, 0 }, "radioButtonComplexityHowMany" } }) {
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_EQ(dotFieldsArray(d->fields), p.expected) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, p.complexity)->isChecked()) << p.button;
        // Position 4 of the expected list is the bounded kind, the one tick that differs between
        // the presets: off for easy, on for medium and hard.
        EXPECT_EQ(widget<QCheckBox>(d, "checkBoxIntervalClosed")->isChecked(), p.expected[4] != 0) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked()) << p.button;
        EXPECT_EQ(widget<QLineEdit>(d, "quantity")->text(), quantity) << p.button;
    }

    // The loop ends on easy, so pressing hard again gives the generator values that differ from
    // its defaults; a copy that did nothing would show.
    QTest::mouseClick(widget<QPushButton>(d, "hard"), Qt::LeftButton);
    set.optionsFromDialog();
    EXPECT_EQ(dotFieldsArray(set.fields), (std::array<int, 6> { 2, 1, 1, 1, 1, 2 }));
    EXPECT_TRUE(set.isMultipleChoice());
    // The way back uses values unlike those of the hard preset the dialog still holds. The widgets
    // are looked at after updateData(false), not straight after optionsToDialog.
    set.fields = { 1, 0, 0, 1, 1, 1 };
    set.optionsToDialog();
    d->updateData(false);
    EXPECT_TRUE(widget<QRadioButton>(d, "mediumSize")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxIntervalEqual")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxIntervalClosed")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));
}

TEST_F(InterpretingDotPlots, StoredRecordGoldenRoundTripNewerRefusedAndClamped)
{
    Generator set;
    set.setMultipleChoice(true);
    // The expected bytes below spell these values out by hand: a leading 1, then 1 for multiple
    // choice, size 2, the four kinds as 0 1 0 1, and complexity 1. A reordered or resized field
    // therefore fails even if writing and reading still agree with each other.
    set.fields = { 2, 0, 1, 0, 1, 1 };
    // The interval kinds are one byte each.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(2).u8(0).u8(1).u8(0).u8(1).i32(1);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // Out of range values come back in range; no interval kind asks about single values; any
    // nonzero byte reads as ticked.
    Generator clamped;
    // Size 9 comes down to 2 and complexity -3 comes up to 0. The four zero bytes leave no kind
    // ticked, so equal is switched on, which is the second number of the expected list.
    loadSet(clamped, withTail(record, tail.size(), Bytes().i32(1).i32(0).i32(9).u8(0).u8(0).u8(0).u8(0).i32(-3)));
    EXPECT_EQ(dotFieldsArray(clamped.fields), (std::array<int, 6> { 2, 1, 0, 0, 0, 0 }));
    EXPECT_FALSE(clamped.isMultipleChoice());
    Generator nonzero;
    loadSet(nonzero, withTail(record, tail.size(), Bytes().i32(1).i32(1).i32(0).u8(0).u8(7).u8(0).u8(0).i32(2)));
    EXPECT_EQ(dotFieldsArray(nonzero.fields), (std::array<int, 6> { 0, 0, 1, 0, 0, 2 }));
    // Settings that had to be repaired must still be able to produce a question.
    std::unique_ptr<MExpQuestion> q(clamped.makeQuestion());
    EXPECT_TRUE(q);

    expectNewerAndCutRecordsRefused<Generator>(record, tail);
}

// --- the correctness sweep: every answer worked again from the plot and the sentence

struct DotReading
{
    // Each plotted value with the dots above it, ascending.
    QList<std::pair<int, int>> columns;
    // What the sentence asks for: 0 at most, 1 exactly, 2 at least, 3 between two bounds, and -1
    // while no known wording has been found. The numbers index the table of allowed kinds in
    // checkDotQuestion.
    int kind = -1;
    // The whole numbers of the sentence in reading order: one for kinds 0 to 2, lower then upper
    // for kind 3.
    QList<int> bounds;
};

// Fills the reading from what the question shows, not from the generator's own data. It appends to
// the lists, so each call needs a fresh DotReading. The result is empty on success and otherwise
// says what could not be read.
QString readDotQuestion(MExpQuestion& q, DotReading& r, QString& sentence)
{
    const QString description = interpretingChartDescription(q);
    // "3 dots above 12" is stored as value 12 with 3 dots. The pattern accepts a decimal part so
    // that 12.5 is caught whole and reported below, instead of passing as 12.
    static const QRegularExpression column(QStringLiteral("(\\d+) dots? above (-?\\d+(?:\\.\\d+)?)"));
    for (auto it = column.globalMatch(description); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        bool whole = false;
        const int value = m.captured(2).toInt(&whole);
        if (!whole)
            return QStringLiteral("a plotted value %1 is not whole").arg(m.captured(2));
        r.columns.append({ value, m.captured(1).toInt() });
    }
    if (r.columns.size() < 4)
        return QStringLiteral("plot '%1'").arg(description);
    sentence = interpretingSentence(q);
    static const QRegularExpression number(QStringLiteral("\\b(\\d+)\\b"));
    for (auto it = number.globalMatch(sentence); it.hasNext();)
        r.bounds.append(it.next().captured(1).toInt());
    const auto has = [&sentence](std::initializer_list<const char*> words) {
        for (const char* w : words) {
            if (sentence.contains(QLatin1String(w)))
                return true;
        }
        return false;
    };
    // Two-sided wordings have to be tried first: "at least 4 but no more than 9" also contains "at
    // least" and would otherwise be read as kind 2.
    if (has({ "no more than", "through" }))
        r.kind = 3;
    else if (has({ "at most", "or smaller", "or fewer", "or lower", "or less", "or younger" }))
        r.kind = 0;
    else if (has({ "at least", "or larger", "or more", "or higher", "or older" }))
        r.kind = 2;
    else if (has({ "exactly", "exact age", "shoes of size" }))
        r.kind = 1;
    // The count of numbers is checked too, so a stray number elsewhere in the sentence is reported
    // rather than taken for a bound.
    if (r.kind < 0 || r.bounds.size() != (r.kind == 3 ? 2 : 1))
        return QStringLiteral("sentence '%1'").arg(sentence);
    return {};
}

// Judges one question against the settings it was made with. The cheap checks on wording come
// first, then the bounds, then the recount; the first mismatch is returned as text.
QString checkDotQuestion(const Fields& f, MExpQuestion& q)
{
    DotReading r;
    QString sentence;
    const QString read = readDotQuestion(q, r, sentence);
    if (!read.isEmpty())
        return read;
    const bool percent = sentence.startsWith(QLatin1String("What percent of "));
    if (!percent && !sentence.startsWith(QLatin1String("How many ")))
        return QStringLiteral("opening of '%1'").arg(sentence);
    // Complexity 0 allows counts alone, 1 allows percents alone, and 2 accepts either opening.
    if ((f.complexity == 0 && percent) || (f.complexity == 1 && !percent))
        return QStringLiteral("complexity %1 asked '%2'").arg(f.complexity).arg(sentence);
    // Ordered by the kind numbers of DotReading, with at most before equal, unlike dotFieldsArray.
    const bool allowed[] = { f.intervalLessThanEqual != 0, f.intervalEqual != 0, f.intervalGreaterThanEqual != 0,
        f.intervalClosed != 0 };
    if (!allowed[r.kind])
        return QStringLiteral("interval kind %1 is not ticked: '%2'").arg(r.kind).arg(sentence);
    if (sentence.contains(QLatin1String("hack")) && !sentence.contains(QLatin1String("hacky sack")))
        return QStringLiteral("spelling in '%1'").arg(sentence);

    // Bounds: kind 1 asks about a plotted value other than 1; the others never about the
    // smallest or the largest.
    const int smallest = r.columns.first().first;
    // Taking the ends of the list relies on the description naming its columns in ascending order.
    const int largest = r.columns.last().first;
    if (largest - smallest > 16)
        return QStringLiteral("a plot spanning %1 to %2").arg(smallest).arg(largest);
    int n = 0;
    int c = 0;
    bool boundPlotted = false;
    for (const auto& [value, dots] : r.columns) {
        n += dots;
        const int v = r.bounds.first();
        // With 2 dots above 3, 1 above 4, 3 above 5 and 3 above 6, "at most 4" counts 2 + 1 = 3 of
        // 9, or 33.3%. Bounds 4 and 5 include both ends and count 1 + 3 = 4 of 9.
        const bool in = r.kind == 0 ? value <= v : r.kind == 1 ? value == v : r.kind == 2 ? value >= v : value >= v && value <= r.bounds.last();
        if (in)
            c += dots;
        // Tests the first bound alone, so the upper bound of a kind 3 question may stand at a
        // value without dots.
        boundPlotted = boundPlotted || value == v;
    }
    if (!boundPlotted || (r.kind == 1 && r.bounds.first() == 1))
        return QStringLiteral("bound %1 of kind %2").arg(r.bounds.first()).arg(r.kind);
    for (int b : r.bounds) {
        if (r.kind != 1 && (b <= smallest || b >= largest))
            return QStringLiteral("bound %1 at the end of %2 to %3").arg(b).arg(smallest).arg(largest);
    }
    if (r.kind == 3 && r.bounds.first() >= r.bounds.last())
        return QStringLiteral("bounds out of order in '%1'").arg(sentence);
    // The smallest number of values for each size; up to two more are accepted, so small sets hold
    // 9 to 11, medium 15 to 17 and large 21 to 23.
    const int wanted[] = { 9, 15, 21 };
    if (n < wanted[f.dataSetSize] || n > wanted[f.dataSetSize] + 2)
        return QStringLiteral("%1 values for size %2").arg(n).arg(f.dataSetSize);

    QList<double> values;
    // Writes the columns out as single values, so 3 dots above 5 become 5, 5, 5, the flat list the
    // summary is computed from.
    for (const auto& [value, dots] : r.columns) {
        for (int i = 0; i < dots; ++i)
            values.append(value);
    }
    const auto& sig = q.signature();
    const QList<qint32> summary = interpretingSummaryInts(values);
    // Entry 0 is the kind code and entries 2 to 6 must equal the summary of the plotted values.
    // Entry 1 is not compared here.
    if (sig.size() != 7 || sig[0] != Generator::kKindCode || QList<qint32>(sig.begin() + 2, sig.end()) != summary)
        return QStringLiteral("the signature does not sum the plotted values up");
    return checkInterpretingChoices(q, percent, c, n, 6);
}

TEST_F(InterpretingDotPlots, SweepAnswersFromThePlotAndTheSentence)
{
    Generator set;
    const QList<Fields> combos = sampleSettings(kInterpretingDotPlotsTable, 24, 787);
    sweepQuestions<Generator, Fields>(set, combos, 788, checkDotQuestion);
}

// Every interval kind, both unit systems of the heights and the sets with a wording turn up;
// the rest never do.
TEST_F(InterpretingDotPlots, KindsAndDataSetsReachTheirExtent)
{
    Generator set;
    set.fields = { 1, 1, 1, 1, 1, 2 };
    zvSrand(7871);
    QSet<int> kinds;
    QSet<QString> subjects;
    static const QRegularExpression subject(QStringLiteral("^(?:How many|What percent of) (\\w+)"));
    for (int i = 0; i < 400; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        DotReading r;
        QString sentence;
        // Reading must succeed before the kind and the subject are collected, or a question that
        // could not be read would add a kind of -1.
        ASSERT_EQ(readDotQuestion(*q, r, sentence), QString());
        kinds.insert(r.kind);
        subjects.insert(subject.match(sentence).captured(1));
    }
    EXPECT_EQ(kinds, (QSet<int> { 0, 1, 2, 3 }));
    // The sets are compared for equality, so a subject that is missing fails just as an unexpected
    // one does. Only the first word after the opening is kept, which is why "hacky" stands alone.
    EXPECT_EQ(subjects, (QSet<QString> { "World", "people", "women", "men", "hacky", "students", "hockey", "runners",
                            "workers", "books" }));
}

// Different questions never share a signature, the same question always has the same, and a
// set of thirty of the smallest data sets fills without a refused repeat it could not replace.
TEST_F(InterpretingDotPlots, SignatureNamesTheQuestionAndASetFills)
{
    Generator set;
    set.fields = { 0, 1, 1, 1, 1, 2 };
    zvSrand(7872);
    // The plot shows every value, so what it and the sentence say is the whole question.
    QHash<QString, QList<qint32>> signatureByText;
    QHash<QList<qint32>, QString> textBySignature;
    for (int i = 0; i < sampleRuns(300, 20000); ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        const QList<qint32> sig(q->signature().begin(), q->signature().end());
        const QString text = interpretingChartDescription(*q) + QLatin1Char('\n') + interpretingSentence(*q);
        // On the first meeting the lookup falls back to the value it is compared with and passes;
        // on a repeat it yields the stored one. The next line does the same in the other
        // direction, so together they demand a one-to-one match.
        EXPECT_EQ(signatureByText.value(text, sig), sig) << text.toStdString();
        EXPECT_EQ(textBySignature.value(sig, text), text) << "two questions share a signature";
        signatureByText.insert(text, sig);
        textBySignature.insert(sig, text);
    }
    // Guards against an empty success: had the generator repeated a few questions, the comparisons
    // above would have proved little.
    EXPECT_GT(signatureByText.size(), 250);

    int made = 0;
    for (int attempt = 0; attempt < 200 && made < 30; ++attempt) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        // An accepted question is released because the set keeps it from then on; a refused one is
        // deleted with its pointer. The questions drawn above were not offered to the set, so they
        // cannot count as repeats here.
        if (set.acceptQuestion(q.get()) == 1) {
            q.release();
            ++made;
        }
    }
    EXPECT_EQ(made, 30);
}

TEST_F(InterpretingDotPlots, DirectionsSpaceAfterAndAnAnsweredSheet)
{
    Generator set;
    set.setDirections();
    EXPECT_STREQ(set.getDescription().data(), "Interpreting Dot Plots");
    EXPECT_STREQ(set.directions().data(), "For each problem, use the dot plot to answer the question.");
    zvSrand(7873);
    // The two settings lie far apart: small sets with counts and no bounded kind, then large sets
    // with percents and all four kinds.
    expectUsualSpaceAndAnsweredSheet(set, QList<Fields> { { 0, 1, 1, 1, 0, 0 }, { 2, 1, 1, 1, 1, 1 } },
        QStringLiteral("generators-interpreting-dot-plots-answered.png"), 2);
}

} // namespace interpreting_dot_plots_test
