/*
 * Tests the box plot question generator by solving its questions a second time, from the data and
 * from the words and choices a student sees. In the sweep, checkQuestion takes the current data
 * set from the generator, works out the summary with exact fractions, reads the question's text,
 * plot and choices back, and compares them with what they should be. A fault travels back as a
 * text and an empty text means a pass. Since the data come from the generator and not from the
 * question, a question has to be checked while its own data set is still the current one. Other
 * tests cover the dialog, the stored record, the wording of each topic and the signatures.
 */
#include "core/model/MException.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MShape.h"
#include "generators/statistics/topics/MInterpretingBoxPlotsGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include "tests/generators/ExactRational.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/NamedWidget.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtTest/QTest>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace interpreting_box_plots_test {

using namespace zvtest;
using Generator = MInterpretingBoxPlotsGenerator;

namespace {

// Adds nothing to TopicTest; it gives the tests below a suite name of their own.
class InterpretingBoxPlots : public TopicTest
{
};

// ---- the test's own reading of a question

// The number and the text after it that an answer or choice list holds ("180", " inches").
struct ReadValue
{
    // Turns true only after the whole list has been read, so number and rest mean something only
    // when it is set; a refused list can leave them half filled.
    bool ok = false;
    int number = 0;
    QString rest;
};

// Expects a whole number first and nothing but text after it. A list that begins with something
// else, or has a formula further on, comes back with ok still false.
ReadValue readValue(const MMathList& list)
{
    ReadValue v;
    const MMathObject* first = list.itemAt(0);
    if (!first || !first->expression() || !first->expression()->asInteger(v.number))
        return v;
    // Starts at 1 because item 0 is the number; the null after the last item ends the loop.
    for (int i = 1; const MMathObject* item = list.itemAt(i); ++i) {
        if (!item->text())
            return v;
        v.rest += item->text()->ToQString();
    }
    v.ok = true;
    return v;
}

// The words below the plot, lines joined by one blank.
QString questionWords(const MExpQuestion& q)
{
    // A copy of the list is kept in a local so that the line and item pointers taken below stay
    // valid while they are read.
    MMathList shown = q.getQuestion();
    QStringList lines;
    for (int l = 1; l < shown.lineCount(); ++l) {
        QString line;
        const MMathList* items = shown.line(l);
        for (int i = 0; const MMathObject* item = items->itemAt(i); ++i) {
            // Items without text are passed over here, while readValue refuses them.
            if (item->text())
                line += item->text()->ToQString();
        }
        lines << line;
    }
    // simplified() also turns the double blank between two sentences into one, so the checks can
    // compare with single blanks.
    return lines.join(QLatin1Char(' ')).simplified();
}

// The plot's description, from the one figure on the question's first line.
QString plotDescription(const MExpQuestion& q)
{
    MMathList shown = q.getQuestion();
    const QList<MShape*> figures = lineFigures(*shown.line(0));
    // No figure, or more than one, gives an empty description, which then fails the plot
    // comparison in checkQuestion.
    return figures.size() == 1 ? figures.at(0)->description(1).ToQString() : QString();
}

// The five-number summary of a sorted list of whole numbers, quartiles as medians of the
// halves with the middle value left out for an odd count.
struct BoxNumbers
{
    // Declared before the five values and filled by the initializer list, so the constructor body
    // can sort it and read the summary from it.
    std::vector<ExactRational> sorted;
    ExactRational minimum, q1, median, q3, maximum;

    // Median of the count values that start at first. v must be sorted and count at least 1, since
    // a count of 0 would index before the start. Five values from index 0 give v[2]; four give the
    // mean of v[1] and v[2].
    static ExactRational middleOf(const std::vector<ExactRational>& v, size_t first, size_t count)
    {
        if (count % 2 == 1)
            return v[first + count / 2];
        return (v[first + count / 2 - 1] + v[first + count / 2]) / ExactRational(2);
    }

    // Needs at least two values, or the halves are empty; checkQuestion lets only 21 to 23 through
    // before it builds one.
    explicit BoxNumbers(std::vector<ExactRational> values) : sorted(std::move(values))
    {
        std::sort(sorted.begin(), sorted.end());
        const size_t n = sorted.size();
        minimum = sorted.front();
        maximum = sorted.back();
        median = middleOf(sorted, 0, n);
        // With 21 values each half has 10: q1 is the mean of sorted[4] and sorted[5], the median
        // is sorted[10], and the upper half starts at 21 - 10 = 11, which leaves the median out.
        // With 22 values the halves have 11 each and meet at index 11, with nothing left out.
        q1 = middleOf(sorted, 0, n / 2);
        q3 = middleOf(sorted, n - n / 2, n / 2);
    }
    // Ascending order, which the checks for different neighbours rely on.
    std::vector<ExactRational> five() const { return { minimum, q1, median, q3, maximum }; }
};

// The division drops any fraction, so callers make sure first that the value is whole.
int asInt(const ExactRational& r)
{
    return static_cast<int>(r.num / r.den);
}

// round(x) half away from zero for x >= 0, exactly.
qint64 roundedHalfUp(const ExactRational& x)
{
    // Adds one half and divides down in integers: 5/2 gives (10 + 2) / 4 = 3, and 7/3 gives (14 +
    // 3) / 6 = 2.
    return (2 * x.num + x.den) / (2 * x.den);
}

// round(sqrt(x)) for x >= 0: the r with (2r - 1)^2 <= 4x < (2r + 1)^2.
qint64 roundedRoot(const ExactRational& x)
{
    // The floating-point root only says where to search; the exact comparisons below decide. For x
    // = 25/4 the root is exactly 2.5: r = 2 fails because x is not below 25/4, and r = 3 is taken.
    const qint64 guess = std::llround(std::sqrt(double(x.num) / double(x.den)));
    for (qint64 r = std::max<qint64>(0, guess - 2); r <= guess + 2; ++r) {
        const ExactRational low((2 * r - 1) * (2 * r - 1), 4);
        const ExactRational high((2 * r + 1) * (2 * r + 1), 4);
        // The lower bound is skipped for r = 0, because (-1)^2 / 4 = 1/4 would turn away an x of
        // 0.
        if ((r == 0 || low <= x) && x < high)
            return r;
    }
    // Reached only when no r within two of the guess fits; no rounded root is negative, so the
    // value marks a failure.
    return -1;
}

// The wording the sweep reads each topic by: the noun of a five-number question, the plural
// of a range question and the plural of the people or things counted.
struct TopicWords
{
    // The data set's m_nSetId, by which wordsOf finds the row.
    int id;
    const char* summaryNoun;
    const char* plural;
    const char* who;
};
// One row for each of the eight data topics the sweep expects to meet. The words are compared with
// the question's text letter by letter, so a change of wording in the generator has to be made
// here as well.
const TopicWords kTopicWords[] = {
    { 104, "height", "heights", "men" },
    { 106, "test score", "test scores", "students" },
    { 108, "time", "times", "runners" },
    { 105, "number of hits", "hits", "rounds" },
    { 103, "shoe size", "shoe sizes", "women" },
    { 300, "number of books read", "books read", "students" },
    { 301, "number of push-ups completed", "push-ups completed", "athletes" },
    { 302, "number of cups of water drunk", "cups of water drunk", "people" },
};
// Null for an id without a row, which checkQuestion reports as a fault.
const TopicWords* wordsOf(int id)
{
    for (const TopicWords& w : kTopicWords) {
        if (w.id == id)
            return &w;
    }
    return nullptr;
}

// The comparison a percent or count question makes, read from its words: -2 at most, -1
// fewer than, 1 more than, 2 at least; 0 when none is found.
int comparisonOf(const QString& text)
{
    // The phrases that include the threshold are tried first because they contain the strict ones:
    // "no more than" holds "more than" and "61 or below" holds "below". In the opposite order both
    // would be read as strict.
    for (const char* w : { "no more than", "no taller than", "or below", "or under", "or fewer", "or smaller" }) {
        if (text.contains(QLatin1String(w)))
            return -2;
    }
    for (const char* w : { "at least", "or above", "or over", "or more", "or larger" }) {
        if (text.contains(QLatin1String(w)))
            return 2;
    }
    // Safe to look for the bare words now, since "or below" and "or under" have already returned.
    for (const char* w : { "fewer than", "shorter than", "below", "under", "smaller than" }) {
        if (text.contains(QLatin1String(w)))
            return -1;
    }
    for (const char* w : { "more than", "taller than", "above", "over", "larger than" }) {
        if (text.contains(QLatin1String(w)))
            return 1;
    }
    return 0;
}

// Gives runs of digits in the order they stand in the text, without any sign. A count question
// such as "300 people ... fewer than 9 cups" gives 300 and then 9, and checkQuestion relies on
// that order.
QList<int> integersIn(const QString& text)
{
    QList<int> numbers;
    // Static, so the pattern is compiled once and not for each question of the sweep.
    static const QRegularExpression number(QStringLiteral("\\d+"));
    for (auto it = number.globalMatch(text); it.hasNext();)
        numbers << it.next().captured().toInt();
    return numbers;
}

// The percent of the data a question's comparison with threshold t covers. Exact questions
// are counted on the data; approximate ones are read off the plot as a reader does: a
// quarter of the data lies between neighbouring values of the five-number summary.
QString expectedPercent(const BoxNumbers& box, const QString& text, int t, int& percent)
{
    // An empty return means percent has been set; on a fault the text says why and percent is left
    // as it was.
    const int relation = comparisonOf(text);
    if (relation == 0)
        return QStringLiteral("no comparison in \"%1\"").arg(text);
    const ExactRational threshold(t);
    if (text.contains(QLatin1String("Approximately, "))) {
        if (relation != -1 && relation != 1)
            return QStringLiteral("an approximate question that is not strict");
        // Stays -1 when the threshold is none of the three quartiles, since the plot gives no
        // share for other values.
        int below = -1;
        if (threshold == box.q1)
            below = 25;
        else if (threshold == box.median)
            below = 50;
        else if (threshold == box.q3)
            below = 75;
        if (below < 0)
            return QStringLiteral("approximate threshold %1 is no quartile").arg(t);
        // For a threshold at the third quartile, "fewer than" gives 75 and "more than" gives 100 -
        // 75 = 25.
        percent = relation < 0 ? below : 100 - below;
        return {};
    }
    // An exact share can be read from the plot only at the ends of the whiskers, where the data
    // begin and stop.
    if (threshold != box.minimum && threshold != box.maximum)
        return QStringLiteral("exact threshold %1 is no extreme").arg(t);
    qint64 covered = 0;
    // Goes through the values themselves, so ties with the threshold count or not as the wording
    // says: "at least" the minimum covers all of them, "fewer than" the minimum none.
    for (const ExactRational& v : box.sorted) {
        const bool in = relation == -2 ? v <= threshold
            : relation == -1           ? v < threshold
            : relation == 1            ? v > threshold
                                       : v >= threshold;
        covered += in ? 1 : 0;
    }
    const ExactRational share = ExactRational(100 * covered, qint64(box.sorted.size()));
    // Keeps asInt from cutting a fraction off. More than the minimum of 21 different values would
    // be 20 of 21, about 95.2 percent, and is refused.
    if (!share.whole())
        return QStringLiteral("an exact share that is not whole");
    percent = asInt(share);
    return {};
}

// Everything one question must satisfy, worked from its own data set and words.
QString checkQuestion(Generator& set, const InterpretingBoxPlotsFields& f, MExpQuestion& q)
{
    // Belongs to the generator, not to q, so q must be the question this data set was drawn for.
    const MRealWorldData& data = set.dataSet();
    const TopicWords* words = wordsOf(data.m_nSetId);
    if (!words)
        return QStringLiteral("data set %1 is no topic").arg(data.m_nSetId);
    const QList<double>& values = data.m_data.values();
    const int n = static_cast<int>(values.size());
    if (n < 21 || n > 23)
        return QStringLiteral("%1 values").arg(n);
    std::vector<ExactRational> exact;
    // Tested before the cast, which would silently drop a fraction and make the exact sums below
    // describe other data.
    for (double v : values) {
        if (v != std::floor(v))
            return QStringLiteral("value %1 is not whole").arg(v);
        exact.push_back(ExactRational(static_cast<qint64>(v)));
    }
    if (!std::is_sorted(values.begin(), values.end()))
        return QStringLiteral("values are not sorted");

    // The data suit the plot.
    const BoxNumbers box(exact);
    const std::vector<ExactRational> five = box.five();
    if (box.minimum < ExactRational(2))
        return QStringLiteral("minimum below 2");
    const ExactRational range = box.maximum - box.minimum;
    if (range < ExactRational(8) || ExactRational(24) < range)
        return QStringLiteral("range %1").arg(range.text());
    // A quartile can be the mean of two neighbours and end in one half. From here on the summary
    // goes through asInt, which would lose that half.
    for (const ExactRational& v : five) {
        if (!v.whole())
            return QStringLiteral("summary value %1 is not whole").arg(v.text());
    }
    // Strictly rising values give the choices of a summary question five different numbers, and
    // let a threshold match just one quartile.
    for (size_t i = 1; i < five.size(); ++i) {
        if (!(five[i - 1] < five[i]))
            return QStringLiteral("summary values %1 and %2 are not different").arg(i - 1).arg(i);
    }
    // One and a half times the box's width. With quartiles 10 and 14 the fence is 6, so extremes
    // from 4 to 20 pass; a value right on the fence is no outlier.
    const ExactRational fence = (box.q3 - box.q1) * ExactRational(3, 2);
    if (box.minimum < box.q1 - fence || box.q3 + fence < box.maximum)
        return QStringLiteral("an outlier");

    // The plot shows the summary; whiskers run to the extremes.
    const QString description = plotDescription(q);
    // The second placeholder stands twice and one arg() fills both, as the first quartile ends the
    // whisker and begins the box. The third quartile is passed before the median because the
    // numbers follow the sentence.
    const QString expectedPlot = QStringLiteral("the left whisker runs from %1 to %2; the box runs from %2 to %3 with "
                                                "the median line at %4; the right whisker runs to %5.")
                                     .arg(asInt(box.minimum))
                                     .arg(asInt(box.q1))
                                     .arg(asInt(box.q3))
                                     .arg(asInt(box.median))
                                     .arg(asInt(box.maximum));
    if (!description.contains(expectedPlot) || description.contains(QLatin1String("outlier")))
        return QStringLiteral("plot \"%1\"").arg(description);
    if (!description.contains(data.quantityTitle().ToQString()))
        return QStringLiteral("plot title");

    // The signature: 3, then count and minimum, maximum, median, mean and population standard
    // deviation in hundredths.
    ExactRational sum;
    for (const ExactRational& v : exact)
        sum = sum + v;
    const ExactRational mean = sum / ExactRational(n);
    ExactRational squares;
    for (const ExactRational& v : exact)
        squares = squares + (v - mean) * (v - mean);
    // Divides by n and not n - 1, as the population deviation asks.
    const ExactRational variance = squares / ExactRational(n);
    // Multiplying the variance by 10000 under the root gives the deviation in hundredths: a
    // variance of 6.25 becomes 62500, whose root is 250. In the third entry, 22 values with a
    // minimum of 5 give 220500.
    const MQuestion::Signature signature { Generator::kKindCode, 3, n * 10000 + 100 * asInt(box.minimum),
        100 * asInt(box.maximum), 100 * asInt(box.median), int(roundedHalfUp(mean * ExactRational(100))),
        int(roundedRoot(variance * ExactRational(10000))) };
    if (q.signature() != signature)
        return QStringLiteral("signature");

    // The unit of the answers of the first three kinds of question.
    QString unit;
    // Heights come in two units, and the title of the quantity tells which one this data set uses.
    // Topics other than heights and times keep an empty unit and answer with a bare number.
    if (data.m_nSetId == 104)
        unit = data.quantityTitle().ToQString().contains(QLatin1String("Inches")) ? QStringLiteral(" inches")
                                                                                   : QStringLiteral(" centimeters");
    else if (data.m_nSetId == 108)
        unit = QStringLiteral(" minutes");

    const QString text = questionWords(q);
    const ReadValue answer = readValue(q.choice(q.answerIndex()));
    if (!answer.ok)
        return QStringLiteral("answer unreadable");
    const QString distinct = choicesDistinct(q, MExpQuestion::kChoicePlaces);
    if (!distinct.isEmpty())
        return distinct;
    QList<ReadValue> wrong;
    for (int i = 0; i < MExpQuestion::kChoicePlaces; ++i) {
        if (i != q.answerIndex())
            wrong << readValue(q.choice(i));
    }

    // Each case below sets expected and allowedWrong, and changes expectedRest when the answer
    // does not carry the topic's unit. The comparisons after the switch are shared by the five
    // kinds.
    int expected = 0;
    QString expectedRest = unit;
    QList<int> allowedWrong;
    // When true, the wrong choices must use up every allowed value but the answer; otherwise they
    // only have to come from the allowed ones.
    bool wrongAreTheOthers = false;
    const QList<int> summary { asInt(box.minimum), asInt(box.q1), asInt(box.median), asInt(box.q3), asInt(box.maximum) };
    switch (f.complexity) {
    case 0: {
        static const char* parts[] = { "minimum", "first quartile", "median", "third quartile", "maximum" };
        int part = -1;
        for (int k = 0; k < 5; ++k) {
            // The whole sentence must match, so "quartile" alone cannot be taken for the wrong one
            // of the two.
            if (text == QStringLiteral("What is the %1 %2?").arg(QLatin1String(parts[k]), QLatin1String(words->summaryNoun)))
                part = k;
        }
        if (part < 0)
            return QStringLiteral("five-number text \"%1\"").arg(text);
        expected = summary.at(part);
        allowedWrong = summary;
        break;
    }
    case 1:
        if (text == QStringLiteral("What is the range of %1?").arg(QLatin1String(words->plural)))
            expected = asInt(range);
        else if (text == QStringLiteral("What is the interquartile range of %1?").arg(QLatin1String(words->plural)))
            expected = asInt(box.q3 - box.q1);
        else
            return QStringLiteral("range text \"%1\"").arg(text);
        // The ten differences between two summary values. For 4, 10, 12, 14 and 20 the range is 16
        // and the interquartile range 4, while 2, 6, 8 and 10 are among the wrong answers allowed.
        for (int hi = 1; hi < 5; ++hi) {
            for (int lo = 0; lo < hi; ++lo)
                allowedWrong << summary.at(hi) - summary.at(lo);
        }
        // The numbers 5 to 10 are accepted too, because the differences can coincide and leave too
        // few distinct wrong choices.
        allowedWrong << 5 << 6 << 7 << 8 << 9 << 10;
        break;
    case 2: {
        static const QRegularExpression form(QStringLiteral("^Approximately (\\d+)% of (\\w+) .* what (.+)\\?$"));
        const QRegularExpressionMatch m = form.match(text);
        if (!m.hasMatch() || m.captured(2) != QLatin1String(words->who))
            return QStringLiteral("approximate-value text \"%1\"").arg(text);
        const int p = m.captured(1).toInt();
        const int relation = comparisonOf(text);
        // The value that p percent lie above (relation 1) or below (-1).
        const int below = relation < 0 ? p : 100 - p;
        if ((relation != 1 && relation != -1) || (below != 25 && below != 50 && below != 75))
            return QStringLiteral("approximate-value text \"%1\"").arg(text);
        // Quarters below the value serve as its index in summary: "75% of students read more than"
        // leaves 25 below, and 25 / 25 = 1 is the first quartile.
        expected = summary.at(below / 25);
        allowedWrong = summary;
        break;
    }
    case 3: {
        // The threshold has to be the only number in a percent question; a second one would make
        // numbers.at(0) doubtful.
        const QList<int> numbers = integersIn(text);
        if (numbers.size() != 1 || !text.contains(QLatin1String(words->who)))
            return QStringLiteral("percent text \"%1\"").arg(text);
        const QString fault = expectedPercent(box, text, numbers.at(0), expected);
        if (!fault.isEmpty())
            return fault;
        // The unit begins with a blank, so this looks for the threshold and its unit together, as
        // in "170 centimeters".
        if (!unit.isEmpty() && !text.contains(QStringLiteral("%1%2").arg(numbers.at(0)).arg(unit)))
            return QStringLiteral("no unit after the threshold");
        expectedRest = QStringLiteral("%");
        allowedWrong = { 0, 25, 50, 75, 100 };
        wrongAreTheOthers = true;
        break;
    }
    default: {
        const QList<int> numbers = integersIn(text);
        if (numbers.size() != 2 || !text.contains(QLatin1String(words->who)))
            return QStringLiteral("count text \"%1\"").arg(text);
        const int people = numbers.at(0);
        // A multiple of 100 keeps each quarter whole: a quarter of 300 is 75.
        if (people < 200 || people > 500 || people % 100 != 0)
            return QStringLiteral("%1 people").arg(people);
        int percent = 0;
        const QString fault = expectedPercent(box, text, numbers.at(1), percent);
        if (!fault.isEmpty())
            return fault;
        expected = asInt(ExactRational(people * percent, 100));
        // A count of people has no unit, even when the threshold in the question does.
        expectedRest.clear();
        allowedWrong = { 0, people / 4, people / 2, people * 3 / 4, people };
        wrongAreTheOthers = true;
        break;
    }
    }
    // "1 minute", "1 inch": a unit after one is said in the singular.
    const auto restAfter = [&](int number) {
        // Only answers that carry the topic's unit change. A percent sign or an empty rest comes
        // back as it is.
        if (expectedRest != unit || unit.isEmpty() || (number != 1 && number != -1))
            return expectedRest;
        // " inches" loses two letters and becomes " inch"; " minutes" and " centimeters" lose only
        // the s.
        return unit.endsWith(QLatin1String("ches")) ? unit.chopped(2) : unit.chopped(1);
    };
    if (answer.number != expected || answer.rest != restAfter(expected))
        return QStringLiteral("answer %1\"%2\", expected %3\"%4\"")
            .arg(answer.number)
            .arg(answer.rest)
            .arg(expected)
            .arg(restAfter(expected));
    // Starts as the allowed values without the answer and loses each wrong choice found. For an
    // answer of 25 percent, 0, 50, 75 and 100 must all be struck out.
    QList<int> others = allowedWrong;
    others.removeAll(expected);
    for (const ReadValue& w : wrong) {
        if (!w.ok || w.rest != restAfter(w.number) || w.number == expected || !allowedWrong.contains(w.number))
            return QStringLiteral("wrong choice %1\"%2\"").arg(w.number).arg(w.rest);
        others.removeAll(w.number);
    }
    if (wrongAreTheOthers && !others.isEmpty())
        return QStringLiteral("the wrong choices are not the other four values");
    return {};
}

// Every kind of question in both forms.
QList<InterpretingBoxPlotsFields> everyComplexityTwice()
{
    // Gives 0, 0, 1, 1 and so on up to 4, 4. The two entries of a pair are equal, as the fields
    // given here say nothing about the form of the answer.
    QList<InterpretingBoxPlotsFields> combos;
    for (int c = 0; c < 5; ++c)
        combos << InterpretingBoxPlotsFields { c } << InterpretingBoxPlotsFields { c };
    return combos;
}

// ---- dialog

TEST_F(InterpretingBoxPlots, DialogDefaultsPresetsAndExchange)
{
    Generator set;
    MInterpretingBoxPlotsOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    showAndExpose(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Interpreting Box Plots"));
    EXPECT_EQ(widget<QGroupBox>(d, "radioButtonComplexityFindMinQuartileMaxGivenPercents")->title(),
        QStringLiteral("Complexity"));
    // Ordered by complexity, so the index of a name is the value its button must set; the third is
    // the one checked at the start.
    const char* radios[] = { "radioButtonComplexityFindMinQuartileMaxGivenTerms", "radioButtonComplexityFindRangeIQR",
        "radioButton", "radioButtonComplexityFindPercent", "radioButtonComplexityFindNumber" };
    EXPECT_EQ(widget<QRadioButton>(d, "radioButton")->text(),
        QStringLiteral("Find the approximate value greater than or less than 25%, 50%, or 75%"));
    EXPECT_EQ(widget<QRadioButton>(d, "radioButtonComplexityFindNumber")->text(),
        QStringLiteral("Find the approximate or exact count for a range of values"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButton")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "freeResponse")->isChecked());
    EXPECT_EQ(d->fields.complexity, 2);

    // Each button selects its kind of question.
    for (int k = 0; k < 5; ++k) {
        clickIndicator(widget<QRadioButton>(d, radios[k]));
        EXPECT_EQ(d->fields.complexity, k) << radios[k];
    }

    // Presets choose among the approximate value, percent and count questions only, and
    // leave the question type alone.
    clickIndicator(widget<QRadioButton>(d, "multipleChoice"));
    // Starting from the first button makes each preset prove a change, as none of them selects 0.
    // "medium" comes last and leaves complexity 3 in place for the sample and exchange checks
    // below.
    for (const auto& [button, complexity] : { std::pair { "hard", 4 }, { "easy", 2 }, { "medium", 3 } }) {
        clickIndicator(widget<QRadioButton>(d, radios[0]));
        QTest::mouseClick(widget<QPushButton>(d, button), Qt::LeftButton);
        EXPECT_EQ(d->fields.complexity, complexity) << button;
        EXPECT_TRUE(widget<QRadioButton>(d, radios[complexity])->isChecked()) << button;
        EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked()) << button;
    }

    // The samples follow the dialog: percent questions answer with a percent.
    ASSERT_TRUE(waitForSamplesOf(d));
    int samples = 0;
    for (int slot = 0; slot < d->sampleCount(); ++slot) {
        // A slot without a question is skipped, and the count afterwards makes sure that the loop
        // checked at least one.
        if (MExpQuestion* sample = d->sample(slot)) {
            ++samples;
            EXPECT_EQ(readValue(sample->choice(sample->answerIndex())).rest, QStringLiteral("%"));
        }
    }
    EXPECT_GT(samples, 0);
    // Lets pending layout and paint events run before the dialog is grabbed as a picture.
    QCoreApplication::processEvents();
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("interpreting-box-plots-dialog.png")));

    set.optionsFromDialog();
    EXPECT_EQ(set.fields.complexity, 3);
    EXPECT_TRUE(set.isMultipleChoice());
    // The other direction: the set is changed first, optionsToDialog carries the values to the
    // dialog, and updateData(false) shows them in its buttons.
    set.fields.complexity = 1;
    set.setMultipleChoice(false);
    set.optionsToDialog();
    d->updateData(false);
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityFindRangeIQR")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "freeResponse")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));
}

// ---- stored record

TEST_F(InterpretingBoxPlots, StoredRecordGoldenRoundTripNewerCutAndClamped)
{
    Generator set;
    set.setMultipleChoice(true);
    set.fields.complexity = 3;
    // The last two numbers are the question type, 1 for multiple choice, and the complexity. The
    // records built below change just these two and keep the first.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(3);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    struct Clamped
    {
        qint32 questionType, complexity;
        bool multipleChoice;
        qint32 expected;
    };
    // A complexity outside 0 to 4 is moved to the nearer end, 9 to 4 and -2 to 0. A question type
    // of 5 loads as multiple choice, and the last row holds valid values that must pass unchanged.
    for (const Clamped& c : { Clamped { 0, 9, false, 4 }, Clamped { 5, -2, true, 0 }, Clamped { 1, 1, true, 1 } }) {
        Generator loaded;
        // The dialog has to exist before the record is loaded, so that the push into it can be
        // seen.
        ASSERT_NE(loaded.dialog(), nullptr);
        loadSet(loaded, withTail(record, tail.size(), Bytes().i32(1).i32(c.questionType).i32(c.complexity)));
        EXPECT_EQ(loaded.fields.complexity, c.expected) << c.complexity;
        EXPECT_EQ(loaded.isMultipleChoice(), c.multipleChoice) << c.questionType;
        // Loading pushes the settings into the dialog.
        EXPECT_EQ(loaded.dialog()->fields.complexity, c.expected);
        EXPECT_EQ(loaded.dialog()->answerType, c.multipleChoice ? 1 : 0);
    }
    expectNewerAndCutRecordsRefused<Generator>(record, tail);
}

// ---- question texts

TEST_F(InterpretingBoxPlots, QuestionTextsOfEachTopic)
{
    struct Row
    {
        CString made;
        const char* expected;
    };
    const CString cm("centimeters");
    const CString none;
    // Kinds 0, 1, 8 and 9 give exact wordings, while 2, 3, 5, 6 and 7 open with "Approximately".
    // Ids without a topic, here 999, 7 and 0, fall back to shoe sizes. Some rows pass a unit to a
    // topic that has none, such as minutes for push-ups, and expect it left out.
    const Row rows[] = {
        { Generator::fiveNumberText(1, 300), "What is the first quartile number of books read?" },
        { Generator::fiveNumberText(4, 301), "What is the maximum number of push-ups completed?" },
        { Generator::fiveNumberText(0, 104), "What is the minimum height?" },
        { Generator::fiveNumberText(3, 999), "What is the third quartile shoe size?" },
        { Generator::rangeText(0, 302), "What is the range of cups of water drunk?" },
        { Generator::rangeText(1, 108), "What is the interquartile range of times?" },
        { Generator::percentText(0, 300, 4, none), "What percent of students read fewer than 4 books?" },
        { Generator::percentText(5, 301, 12, CString("minutes")),
            "Approximately, what percent of athletes completed more than 12 push-ups?" },
        { Generator::percentText(9, 104, 170, cm), "What percent of men are at least 170 centimeters tall?" },
        { Generator::percentText(8, 106, 61, none), "What percent of students scored 61 or below?" },
        { Generator::percentText(6, 108, 30, CString("minutes")),
            "Approximately, what percent of runners finished in under 30 minutes?" },
        { Generator::percentText(1, 105, 18, none), "What percent of rounds had more than 18 hits?" },
        { Generator::percentText(8, 7, 9, cm), "What percent of women wear shoes of size 9 or smaller?" },
        { Generator::countText(2, 302, 9, 300, none),
            "300 people reported how many cups of water they drank last week.  Approximately, how many people drank "
            "fewer than 9 cups of water?" },
        { Generator::countText(9, 104, 65, 200, CString("inches")),
            "The heights of 200 men were measured.  How many men are at least 65 inches tall?" },
        { Generator::countText(8, 108, 41, 500, CString("minutes")),
            "500 runners competed in a race.  How many runners finished in 41 minutes or under?" },
        { Generator::countText(3, 105, 7, 400, none),
            "400 rounds of hacky sack were played.  Approximately, how many rounds had more than 7 hits?" },
        { Generator::countText(0, 106, 41, 200, none), "200 students took a standardized test.  How many students scored below 41?" },
        { Generator::countText(7, 0, 6, 300, cm),
            "The shoe sizes of 300 women were recorded.  Approximately, how many women wear shoes of size larger than 6?" },
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.made.ToQString(), QString::fromUtf8(row.expected));

    // Both wordings of an approximate value, with one percent sign.
    struct Approximate
    {
        int part;
        int topic;
        const char* upper;
        const char* lower;
    };
    // A fixed seed makes the random choice of wording the same on each run.
    zvSrand(792);
    // Parts 0, 1 and 2 are the first quartile, the median and the third quartile. At part 0, 75
    // percent lie above and 25 below; at part 2 it is the other way round.
    for (const Approximate& a :
        { Approximate { 0, 300, "Approximately 75% of students read more than what number of books?",
              "Approximately 25% of students read fewer than what number of books?" },
            Approximate { 2, 104, "Approximately 25% of men are taller than what height?",
                "Approximately 75% of men are shorter than what height?" },
            Approximate { 1, 103, "Approximately 50% of women wear shoes larger than what size?",
                "Approximately 50% of women wear shoes smaller than what size?" } }) {
        QSet<QString> seen;
        for (int i = 0; i < 40; ++i)
            seen.insert(Generator::approximateQuartileText(a.part, a.topic).ToQString());
        // Comparing whole sets demands that both wordings turn up within the 40 draws and that no
        // third one does.
        EXPECT_EQ(seen, (QSet<QString> { QString::fromUtf8(a.upper), QString::fromUtf8(a.lower) })) << a.topic;
    }
}

// ---- correctness

TEST_F(InterpretingBoxPlots, SweepEveryAnswerFromTheQuestionsOwnData)
{
    Generator set;
    std::map<int, int> topics;
    sweepQuestions<Generator, InterpretingBoxPlotsFields>(set, everyComplexityTwice(), 7920,
        [&](const InterpretingBoxPlotsFields& f, MExpQuestion& q) {
            // Counts the questions by data set id, so the size of the map afterwards tells how
            // many topics were drawn.
            ++topics[set.dataSet().m_nSetId];
            return checkQuestion(set, f, q);
        });
    EXPECT_EQ(topics.size(), 8u) << "every data topic is drawn";
    EXPECT_EQ(set.directions(), CString("For each problem, use the box plot to answer the question."));
    EXPECT_EQ(set.getDescription(), CString("Interpreting Box Plots"));
}

// The same data always give the same signature; different data share one only when their
// summaries agree, the rare case a summary cannot tell apart.
TEST_F(InterpretingBoxPlots, SignaturesFollowTheData)
{
    Generator set;
    // One kind of question is enough, because the signature is built from the data and holds no
    // complexity.
    set.fields.complexity = 0;
    zvSrand(79);
    // One map for each direction: from the data to their signature, and from a signature to the
    // data last seen with it.
    QHash<QString, QList<qint32>> byData;
    QHash<QList<qint32>, QList<double>> bySignature;
    for (int i = 0; i < 300; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        // The signature reads the values, not their order: a set shown shuffled is the same data.
        QList<double> sorted = set.dataSet().m_data.values();
        std::sort(sorted.begin(), sorted.end());
        QStringList values;
        for (double v : sorted)
            values << QString::number(v);
        const QString key = values.join(QLatin1Char(' '));
        const QList<qint32> signature(q->signature().begin(), q->signature().end());
        // Only data that have come up before can be compared; a first appearance is just stored.
        if (byData.contains(key)) {
            EXPECT_EQ(byData.value(key), signature) << key.toStdString();
        }
        byData.insert(key, signature);
        // Different data under one signature are accepted only if sortedSummary gives the same
        // result for both lists.
        if (bySignature.contains(signature) && bySignature.value(signature) != sorted)
            EXPECT_EQ(sortedSummary(bySignature.value(signature)), sortedSummary(sorted)) << key.toStdString();
        bySignature.insert(signature, sorted);
    }
}

// Hands the shared helper one entry for each of the five kinds, without the doubling the sweep
// uses.
TEST_F(InterpretingBoxPlots, UsualSpaceAfterAndAnAnsweredSheet)
{
    zvSrand(7921);
    Generator set;
    QList<InterpretingBoxPlotsFields> forms;
    for (int c = 0; c < 5; ++c)
        forms << InterpretingBoxPlotsFields { c };
    expectUsualSpaceAndAnsweredSheet(set, forms, QStringLiteral("interpreting-box-plots-answered.png"), 1);
}

} // namespace

} // namespace interpreting_box_plots_test
