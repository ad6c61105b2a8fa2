/*
 * Checks number-line word problems by reading each question back from what it shows and comparing
 * that with the settings that produced it. A figure becomes a ShownLine through lineOf, a sentence
 * becomes a situation and a signed value through situationOf and statedValue, and the sweep
 * demands that the two agree. The tables of sentences and lines are the test's own and are indexed
 * by situation: 0 temperature, 1 elevation, 2 profit or loss. The check helpers return an empty
 * string for success and a message otherwise. The remaining tests cover the dialog, the stored
 * record, exact texts, signatures and rendered sheets.
 */
#include "core/model/MException.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/TextMeasure.h"
#include "figures/MShape.h"
#include "figures/MSimpleCircle.h"
#include "generators/number-lines/MPointsOnNumberLineWordGenerator.h"
#include "graphs/MMathList.h"
#include "graphs/MVerticalList.h"
#include "math/objects/MMathObject.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/rational-numbers/QuestionReading.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QLineF>
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtCore/QThreadPool>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>
#include <gtest/gtest.h>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace points_on_number_line_word_test {

using namespace zvtest;
using Fields = PointsOnNumberLineWordFields;

namespace {

// Adds nothing to TopicTest but the suite name. The sweep further down needs a fixture of its own
// because it takes a parameter.
class PointsOnNumberLineWord : public TopicTest
{
};

// What a number-line figure shows, read from its parts: the values of its ticks and where
// its dot sits as a value, by proportion between the end ticks (either axis, so upright
// lines read the same).
struct ShownLine
{
    // Ascending once lineOf has sorted them. The methods below take the first and last entries as
    // the ends of the line and the first two as the tick step, so they must not be called on an
    // unsorted list.
    QList<int> ticks;
    // Keyed by tick value, so a centre is found whatever order the figure holds its ticks in, and
    // first() and last() of the map are the two ends.
    QMap<int, QPointF> tickCentres;
    // The three dot lists run in parallel: entry k of each one describes the same dot.
    QList<QPointF> dots;
    QList<int> dotColors;
    QList<int> dotAlphas;

    // Gives the value at dot k by linear proportion between the end ticks. On a line from -10 to
    // 25, a dot three sevenths of the way along reads -10 + 3/7 * 35 = 5. The result is NaN when
    // there are fewer than two ticks or no dot k.
    double dotValue(int k = 0) const
    {
        if (ticks.size() < 2 || k >= dots.size())
            return NAN;
        const int lo = ticks.first();
        const int hi = ticks.last();
        const QPointF a = tickCentres.value(lo);
        const QPointF b = tickCentres.value(hi);
        // The axis with the larger distance between the end ticks is the one measured along, which
        // also keeps the divisor below away from zero as long as the two ends stand apart.
        const bool upright = std::fabs(b.y() - a.y()) > std::fabs(b.x() - a.x());
        const double t = upright ? (dots.at(k).y() - a.y()) / (b.y() - a.y()) : (dots.at(k).x() - a.x()) / (b.x() - a.x());
        return lo + t * (hi - lo);
    }

    // How far the dot stands off the line through the end ticks, in twips.
    double dotOffAxis(int k = 0) const
    {
        const QPointF a = tickCentres.value(ticks.first());
        const QPointF b = tickCentres.value(ticks.last());
        const QPointF d = dots.at(k);
        const double length = QLineF(a, b).length();
        // The cross product of the line's direction with the vector to the dot, divided by the
        // line's length, is the perpendicular distance. There is no range check here: dotTick asks
        // dotValue first, and its NaN covers a missing dot or too few ticks.
        return std::fabs((b.x() - a.x()) * (a.y() - d.y()) - (a.x() - d.x()) * (b.y() - a.y())) / length;
    }

    // The tick the dot stands on, when it sits on the axis within a quarter of a tick step
    // of one (positions are whole twips); NaN otherwise.
    double dotTick(int k = 0) const
    {
        const double v = dotValue(k);
        // The order of these conditions matters, since dotOffAxis may only run once a dot and two
        // ticks are known to exist. The 100 twips allowed off the axis are 5 points.
        if (std::isnan(v) || ticks.size() < 2 || dotOffAxis(k) > 100)
            return NAN;
        // With a step of 5 the limit is 1.25: a dot read as 14.2 counts as the tick 15, while one
        // read as 13 belongs to no tick. The step comes from the first pair alone, so it holds for
        // evenly spaced ticks, which checkTicks verifies separately.
        const double quarter = (ticks.at(1) - ticks.at(0)) / 4.0;
        for (int t : ticks) {
            // The tick's whole number is returned, not the measured value, so callers can compare
            // the result with == against a value read from text.
            if (std::fabs(v - t) < quarter)
                return t;
        }
        return NAN;
    }
};

// Dividing by 2.0 keeps half twips. The element is measured from the origin, and readLine passes
// no offset down, so parts of nested shapes are read in the same coordinates as top-level ones.
QPointF centreOf(const MGeometryElement& e)
{
    const MIntRect r = e.boundingRect(MIntPoint(0, 0));
    return { (r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0 };
}

// Walks the figure and its nested shapes depth first and adds what it finds to out, so the caller
// starts with an empty ShownLine. Ticks and dots are recognised by element name alone: renaming
// those elements in the figure would make every line read as empty.
void readLine(const MShape& figure, ShownLine& out)
{
    // The value is part of the name: "x = -10 Tick" gives -10. The sign is an ASCII hyphen here,
    // unlike the minus sign U+2212 used in the sentences.
    static const QRegularExpression tickName(QStringLiteral("^x = (-?\\d+) Tick$"));
    for (int i = 0; MGeometryElement* e = figure.elementAt(i); ++i) {
        const QString name = e->name.ToQString();
        const auto m = tickName.match(name);
        if (m.hasMatch()) {
            out.ticks << m.captured(1).toInt();
            out.tickCentres.insert(m.captured(1).toInt(), centreOf(*e));
        } else if (name == QLatin1String("Closed Circle")) {
            // A dot is a closed interval from v to v: both of its end circles stand there.
            const QPointF at = centreOf(*e);
            // Only the dot read last is compared, which is enough when the two end circles of one
            // interval follow each other. A second dot elsewhere is still added, so the checks for
            // exactly one dot can fail on it.
            if (!out.dots.isEmpty() && QLineF(out.dots.last(), at).length() < 1)
                continue;
            out.dots << at;
            const QColor c = e->style.color;
            // Red goes into the low byte and blue into the high one, so pure red reads as 255 and
            // pure blue as 0xFF0000. The sweep compares against these two numbers.
            out.dotColors << (c.red() | c.green() << 8 | c.blue() << 16);
            out.dotAlphas << c.alpha();
        }
        // Done for every element, named or not, because ticks and dots may sit several shapes
        // deep.
        if (auto* sub = dynamic_cast<MShape*>(e))
            readLine(*sub, out);
    }
}

// A null figure gives an empty ShownLine, whose dotTick is NaN, so callers can pass a shape that
// may be absent and let the later checks report it.
ShownLine lineOf(const MShape* figure)
{
    ShownLine line;
    if (figure)
        readLine(*figure, line);
    // Elements come in drawing order, while dotValue and dotTick rely on ascending ticks.
    std::sort(line.ticks.begin(), line.ticks.end());
    return line;
}

// The words of a list: its text items in order, joined by one blank where the wrapping
// broke a line.
QString wordsOf(const MMathList& list)
{
    QString text;
    // A std::function, not a plain auto lambda, because the body calls itself by name for the
    // lines of a vertical list. Items that are neither text nor a vertical list, such as the
    // figure, add nothing, so a line holding only a figure has no words.
    const std::function<void(const MMathList&)> walk = [&](const MMathList& l) {
        for (int i = 0; i < l.count(); ++i) {
            const MMathObject* item = l.itemAt(i);
            if (item->type() == MMathObject::Text)
                text += item->toInputText().ToQString() + QLatin1Char(' ');
            else if (item->verticalList())
                for (int n = 0; MMathList* line = item->verticalList()->lineAt(n); ++n)
                    walk(*line);
        }
    };
    walk(list);
    return text.trimmed();
}

// The situation a problem tells of, by its own first sentence; -1 when none fits.
int situationOf(const QString& words)
{
    // The index returned here selects the row in kTexts, kExpectedLines and the sweep's array of
    // enabled scenarios, so the order of all four must stay the same.
    if (words.contains(QStringLiteral("temperature in \u00B0C.")))
        return 0;
    if (words.contains(QStringLiteral("elevation relative to sea level in meters.")))
        return 1;
    // Matches both wordings, "profit in dollars" and "profit or loss in dollars", since the phrase
    // stops before they part.
    if (words.contains(QStringLiteral("company's profit")))
        return 2;
    return -1;
}

// The signed value a phrase states ("12°C below the freezing point", "−$500", "$500 loss",
// "exactly at sea level"), read without the generator; NaN when it states none.
double statedValue(const QString& phrase)
{
    // Covers the plot sentence that ends in "represent the freezing point." and has no number.
    // "15°C above the freezing point." contains the same words, hence the test for above and
    // below.
    if (phrase.contains(QLatin1String("freezing point.")) && !phrase.contains(QLatin1String("above"))
        && !phrase.contains(QLatin1String("below")))
        return 0; // "the freezing point"
    // Must come before the sign is worked out: "break even, no profit or loss for the day"
    // contains "loss" but states zero. "break" also matches the 'breaking even' of the plot
    // sentence.
    if (phrase.contains(QLatin1String("exactly")) || phrase.contains(QLatin1String("break")))
        return 0;
    // Accepts either a hyphen or U+2212, then an optional dollar sign, then digits with commas.
    // "−$2,000" captures the minus and "2,000", which becomes -2000.
    static const QRegularExpression number(QStringLiteral("([-\u2212]?)\\$?(\\d[\\d,]*)"));
    const auto m = number.match(phrase);
    if (!m.hasMatch())
        return NAN;
    const double magnitude = m.captured(2).remove(QLatin1Char(',')).toDouble();
    // The sign comes either from a minus or from a word: "−$500" and "$500 loss" both give -500.
    // "loss" counts anywhere in the phrase, so a caller must not pass a sentence that merely
    // mentions "profit or loss".
    const bool negative = !m.captured(1).isEmpty() || phrase.contains(QLatin1String("below"))
        || phrase.contains(QLatin1String("loss"));
    return negative ? -magnitude : magnitude;
}

// The problems' own sentences, by situation: the find question in each wording, and the
// first sentence of a plot problem in each wording.
struct SituationTexts
{
    // Both arrays are indexed by the wording setting: 0 for signed numbers, 1 for above, below,
    // profit and loss in words.
    const char* find[2];
    const char* plotLead[2];
};
const SituationTexts kTexts[] = {
    { { "The point on the number line represents a temperature in \u00B0C.  What temperature is represented?",
          "The point on the number line represents a temperature in \u00B0C.  What temperature is represented?  "
          "Express your answer in \u00B0C above or below the freezing point." },
        { "The number line can be used to represent a temperature in \u00B0C.",
            "The number line can be used to represent a temperature in \u00B0C." } },
    { { "The point on the number line represents an elevation relative to sea level in meters.  What elevation is "
        "represented?",
          "The point on the number line represents an elevation relative to sea level in meters.  What elevation is "
          "represented?  Express your answer in meters above or below sea level." },
        { "The number line can be used to represent an elevation relative to sea level in meters.",
            "The number line can be used to represent an elevation relative to sea level in meters." } },
    { { "The point on the number line represents a company's profit in dollars.  What profit is represented?",
          "The point on the number line represents a company's profit or loss in dollars.  What profit or loss is "
          "represented?" },
        { "The number line can be used to represent a company's profit in dollars.",
            "The number line can be used to represent a company's profit or loss in dollars." } },
};

// Each situation's line by the test's own table: ends, and the tick step on the short and long line.
struct ExpectedLine
{
    // Both steps divide the distance between the ends and also land on 0, so the ends and 0 are
    // ticks on every line. Temperature, for example, has 8 ticks at step 5 and 36 at step 1.
    int lo, hi, shortStep, longStep;
};
// Rows follow situationOf: temperature, elevation, profit.
constexpr ExpectedLine kExpectedLines[] = { { -10, 25, 5, 1 }, { -200, 400, 50, 20 }, { -2000, 3000, 500, 200 } };

// Only size 1 is the long line; 0 and the upright 2 share the short step. Whole lists are
// compared, so a missing, extra or doubled tick fails even when both ends are right.
QString checkTicks(const ShownLine& line, int situation, int size)
{
    const ExpectedLine& e = kExpectedLines[situation];
    const int step = size == 1 ? e.longStep : e.shortStep;
    QList<int> expected;
    for (int v = e.lo; v <= e.hi; v += step)
        expected << v;
    // The message uses value() instead of at(), so a figure without any ticks is reported as 0..0
    // with a count of 0 and does not trip an index check.
    if (line.ticks != expected)
        return QStringLiteral("ticks %1..%2 (%3 of them) instead of %4..%5 every %6")
            .arg(line.ticks.value(0)).arg(line.ticks.value(line.ticks.size() - 1)).arg(line.ticks.size())
            .arg(e.lo).arg(e.hi).arg(step);
    return {};
}

// A value shown on a line must sit on one of its ticks, inside the settings' signs.
QString checkValueOnLine(double v, const ShownLine& line, const Fields& f, bool problemValue)
{
    // Has to come first, because a NaN must not reach the cast to int below.
    if (std::isnan(v))
        return QStringLiteral("no value on a tick");
    const double nearest = std::round(v);
    if (std::fabs(v - nearest) > 1e-9 || !line.ticks.contains(static_cast<int>(nearest)))
        return QStringLiteral("%1 is not on a tick").arg(v);
    // Zero passes only as the problem's own value and only with allowZero set. As a wrong choice
    // it is refused whatever the settings say.
    if (nearest == 0 && (!problemValue || !f.allowZero))
        return QStringLiteral("zero");
    // The sign setting binds the problem's value only, so a wrong choice may be positive even when
    // positive problems are switched off.
    if (problemValue && nearest > 0 && !f.allowPositiveNumbers)
        return QStringLiteral("positive value %1").arg(nearest);
    return {};
}

TEST_F(PointsOnNumberLineWord, DialogExchangesItsSettingsAndKeepsOneScenario)
{
    MPointsOnNumberLineWordGenerator set;
    MPointsOnNumberLineWordOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Number Line Word Problems"));
    EXPECT_EQ(d->width(), 972);
    EXPECT_GE(d->height(), 548);
    // Before the first load every check box of the form is clear.
    for (const char* name : { "checkBoxAllowZero", "checkBoxAllowPositiveNumbers", "checkBoxScenarioTemperature",
             "checkBoxScenarioElevation", "checkBoxScenarioProfitLoss" })
        EXPECT_FALSE(widget<QCheckBox>(d, name)->isChecked()) << name;
    EXPECT_EQ(widget<QCheckBox>(d, "checkBoxScenarioTemperature")->text(), QStringLiteral("Temperature in Celsius"));
    EXPECT_EQ(widget<QRadioButton>(d, "radioButtonWordingAboveBelowEtc")->text(), QStringLiteral("\"Below\"/\"Loss\""));

    // The order of the fields is size, zero, positive numbers, temperature, elevation, profit or
    // loss, wording, complexity. Nearly every value here differs from the blank form, so a control
    // that is not filled in shows up below.
    set.fields = { 2, 1, 0, 0, 1, 0, 1, 1 };
    set.optionsToDialog();
    showAndExpose(d);
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonSmallVertical")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxAllowZero")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxAllowPositiveNumbers")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxScenarioElevation")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxScenarioTemperature")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonWordingAboveBelowEtc")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityPlotOnNumberLine")->isChecked());

    // Clearing the last scenario, whichever it is, brings the temperatures back at once.
    for (const char* last : { "checkBoxScenarioElevation", "checkBoxScenarioProfitLoss", "checkBoxScenarioTemperature" }) {
        for (const char* name : { "checkBoxScenarioTemperature", "checkBoxScenarioElevation", "checkBoxScenarioProfitLoss" }) {
            auto* box = widget<QCheckBox>(d, name);
            // Clears the other scenarios first, so that the box under test is the one being worked
            // on when it is clicked off below.
            if (box->isChecked() && QLatin1String(name) != QLatin1String(last))
                clickIndicator(box);
        }
        auto* lastBox = widget<QCheckBox>(d, last);
        if (!lastBox->isChecked())
            clickIndicator(lastBox);
        clickIndicator(lastBox);
        EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxScenarioTemperature")->isChecked()) << last;
        // The dialog's own fields are read straight after the click, without optionsFromDialog, so
        // they have to follow the check boxes at once.
        EXPECT_EQ(d->fields.scenarioTemperature, 1) << last;
        EXPECT_EQ(d->fields.scenarioElevation + d->fields.scenarioProfitLoss, 0) << last;
    }

    // The presets turn every scenario on and keep the line.
    struct Preset
    {
        const char* button;
        Fields expected;
    };
    // The three differ only in the last two fields: hard uses words and plotting, medium uses
    // words and reading, easy uses signed numbers and reading. Each one turns zero off and
    // positives on, the opposite of what was loaded above, while size 2 must survive. Medium comes
    // last, and the checks after the loop depend on that.
    for (const Preset& p : { Preset { "hard", { 2, 0, 1, 1, 1, 1, 1, 1 } }, Preset { "easy", { 2, 0, 1, 1, 1, 1, 0, 0 } },
             Preset { "medium", { 2, 0, 1, 1, 1, 1, 1, 0 } } }) {
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        // Comparing the bytes of the whole record covers all fields at once, including the size
        // that the preset must leave alone.
        EXPECT_EQ(std::memcmp(&d->fields, &p.expected, sizeof p.expected), 0) << p.button;
    }
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonSmallVertical")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxScenarioProfitLoss")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonWordingAboveBelowEtc")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));

    set.optionsFromDialog();
    const Fields medium { 2, 0, 1, 1, 1, 1, 1, 0 };
    EXPECT_EQ(std::memcmp(&set.fields, &medium, sizeof medium), 0);
    set.setDirections();
    EXPECT_EQ(set.directions().ToQString(), QStringLiteral("Solve each problem."));
    EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Number Line Word Problems"));
}

TEST_F(PointsOnNumberLineWord, StoredRecordGoldenRoundTripNewerCutAndClamped)
{
    MPointsOnNumberLineWordGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 1, 1, 0, 1, 0, 1, 1, 0 };
    // The last eight values are the fields in order: size, the two number flags and three scenario
    // flags as single bytes, then wording and complexity. Changing the order or width of a field
    // breaks this expected tail, and with it the reading of stored sets.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(1).u8(1).u8(0).u8(1).u8(0).u8(1).i32(1).i32(0);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // A size beyond the vertical line, no scenario, a wording and form out of range.
    MPointsOnNumberLineWordGenerator clamped;
    // Swaps the tail for one with bad values: size 9 becomes 2, wording 4 becomes 1, complexity -2
    // becomes 0, and the three cleared scenarios turn into temperature alone. The valid flags for
    // zero and positives must come through unchanged.
    loadSet(clamped, withTail(record, tail.size(), Bytes().i32(1).i32(3).i32(9).u8(0).u8(1).u8(0).u8(0).u8(0).i32(4).i32(-2)));
    const Fields expected { 2, 0, 1, 1, 0, 0, 1, 0 };
    EXPECT_EQ(std::memcmp(&clamped.fields, &expected, sizeof expected), 0);
    EXPECT_TRUE(clamped.isMultipleChoice());
    std::unique_ptr<MExpQuestion> q(clamped.makeQuestion());
    ASSERT_TRUE(q);
    // Temperature is the only scenario left after loading, so the question can tell of nothing
    // else.
    EXPECT_EQ(situationOf(wordsOf(q->getQuestion())), 0);

    expectNewerAndCutRecordsRefused<MPointsOnNumberLineWordGenerator>(record, tail);
}

TEST_F(PointsOnNumberLineWord, AnswerTextsStateTheValueInTheSituationsWords)
{
    struct Case
    {
        int wording, scenario, value;
        const char* text;
    };
    // answerText is called directly, so the cases can use values that are on no line, such as 1
    // and -1, which check the singular "meter". The others cover the minus in front of the dollar
    // sign, the comma in thousands and the special zero phrases.
    const Case cases[] = {
        { 0, 0, -5, "\u22125\u00B0C" },
        { 0, 0, 0, "0\u00B0C" },
        { 1, 0, 15, "15\u00B0C above the freezing point" },
        { 1, 0, -10, "10\u00B0C below the freezing point" },
        { 1, 0, 0, "exactly at the freezing point" },
        { 0, 1, -150, "\u2212150 meters" },
        { 0, 1, -1, "\u22121 meter" },
        { 0, 1, 1, "1 meter" },
        { 0, 1, 0, "0 meters" },
        { 1, 1, 350, "350 meters above sea level" },
        { 1, 1, -40, "40 meters below sea level" },
        { 1, 1, -1, "1 meter below sea level" },
        { 1, 1, 0, "exactly at sea level" },
        { 0, 2, -500, "\u2212$500" },
        { 0, 2, 0, "$0" },
        { 0, 2, 2400, "$2,400" },
        { 0, 2, -2000, "\u2212$2,000" },
        { 1, 2, -500, "$500 loss" },
        { 1, 2, 600, "$600 profit" },
        { 1, 2, 0, "break even, no profit or loss for the day" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(MPointsOnNumberLineWordGenerator::answerText(c.wording, c.scenario, c.value).ToQString(),
            QString::fromUtf8(c.text))
            << c.wording << " " << c.scenario << " " << c.value;
}

// Every problem, read back from what it shows: the situation among the chosen ones, the
// situation's line with its ticks, the dot on a tick within the settings' signs, and the
// answer stating the dot's value (find) or the dot of the answer at the value the sentence
// asks for (plot); wrong choices other values on the line, never 0, all distinct.
// Run as two halves, find and plot problems, 1,000 questions each.
class PointsOnNumberLineWordSweep : public testing::TestWithParam<int>
{
protected:
    // Waits for tasks still running in the global pool, so that nothing started by one half of the
    // sweep runs on into the next test.
    void TearDown() override { QThreadPool::globalInstance()->waitForDone(); }
};

TEST_P(PointsOnNumberLineWordSweep, AnswersMatchTheDotsAndTheSentences)
{
    MPointsOnNumberLineWordGenerator set;
    auto combos = sampleSettings(kPointsOnNumberLineWordTable, 12, 111 + GetParam());
    // Overrides the sampled complexity so that each half holds one question form only. The
    // parameter also shifts both seeds, so the halves do not draw the same sequence.
    for (Fields& f : combos)
        f.complexity = GetParam();
    sweepQuestions<MPointsOnNumberLineWordGenerator, Fields>(set, combos, 11112 + GetParam(),
        [](const Fields& f, MExpQuestion& q) -> QString {
            // Kept in a local for the whole check, because the figure pointer taken from its last
            // line is used again for the labels near the end.
            MMathList shown = q.getQuestion();
            const QString words = wordsOf(shown);
            const int situation = situationOf(words);
            if (situation < 0)
                return QStringLiteral("no situation in \"%1\"").arg(words);
            const int enabled[] = { f.scenarioTemperature, f.scenarioElevation, f.scenarioProfitLoss };
            if (!enabled[situation])
                return QStringLiteral("situation %1 was not chosen").arg(situation);
            const bool words1 = f.wording == 1;
            const SituationTexts& texts = kTexts[situation];
            // A wrapped line opens without the blank at its break, so the sentences are
            // compared word by word.
            if (f.complexity == 0 && words.simplified() != QString::fromUtf8(texts.find[f.wording]).simplified())
                return QStringLiteral("find sentence \"%1\"").arg(words);
            if (f.complexity == 1
                && !words.simplified().startsWith(
                    (QString::fromUtf8(texts.plotLead[f.wording]) + QStringLiteral("  Plot a point to represent")).simplified()))
                return QStringLiteral("plot sentence \"%1\"").arg(words);
            const MMathList& answer = q.choice(q.answerIndex());
            double value = NAN;
            ShownLine line;
            MShape* shownFigure = nullptr; // the line the student reads or plots on
            if (f.complexity == 0) {
                if (q.workShape() || q.answerShape())
                    return QStringLiteral("a find problem has a work or answer shape");
                const int lines = shown.lineCount();
                // A find question ends in an empty line followed by the figure's line, with at
                // least one line of sentence above them. The count is checked first so that
                // neither index can go negative.
                MMathList* blank = lines >= 3 ? shown.line(lines - 2) : nullptr;
                MMathList* last = lines >= 3 ? shown.line(lines - 1) : nullptr;
                if (!blank || !last || !last->singleShape() || !wordsOf(*blank).isEmpty())
                    return QStringLiteral("the line does not follow an empty line");
                shownFigure = last->singleShape();
                line = lineOf(shownFigure);
                value = line.dotTick();
                if (line.dots.size() != 1 || line.dotColors.value(0) != 0xFF0000 || line.dotAlphas.value(0) != 128)
                    return QStringLiteral("not one half-transparent blue dot");
                const QString stated = plainText(answer);
                // NaN is unequal to everything, itself included, so a dot off the ticks or an
                // answer without a number fails here too.
                if (statedValue(stated) != value)
                    return QStringLiteral("answer \"%1\" for a dot at %2").arg(stated).arg(value);
                const char* unit = situation == 0 ? "\u00B0C" : situation == 1 ? "meter" : "$";
                // Zero is exempt because "break even, no profit or loss for the day" names no
                // unit. "meter" matches the singular and the plural.
                if (value != 0 && !stated.contains(QString::fromUtf8(unit)))
                    return QStringLiteral("answer \"%1\" lacks its unit").arg(stated);
                if (words1 && (stated.contains(QLatin1Char('-')) || stated.contains(QChar(0x2212))))
                    return QStringLiteral("a minus sign in the word answer \"%1\"").arg(stated);
                if (!words1 && (stated.contains(QLatin1String("below")) || stated.contains(QLatin1String("loss"))
                                   || stated.contains(QLatin1String("above"))))
                    return QStringLiteral("words in the minus-sign answer \"%1\"").arg(stated);
            } else {
                const int at = words.indexOf(QLatin1String("Plot a point to represent"));
                if (at < 0)
                    return QStringLiteral("no plot sentence");
                // The lead sentence has to be cut off before the value is read. In the word form
                // it says "profit or loss", which would turn "a profit of $600" into -600.
                const QString asked = words.mid(at);
                value = statedValue(asked);
                if (asked.contains(QLatin1Char('-')))
                    return QStringLiteral("a hyphen for the minus sign in \"%1\"").arg(asked);
                const bool minus = asked.contains(QChar(0x2212));
                // In words a minus is never allowed; with signed numbers it must be there exactly
                // when the value is negative. "−$500" passes for wording 0, "a loss of $500" for
                // wording 1.
                if (words1 ? minus : minus != (value < 0))
                    return QStringLiteral("plot sentence \"%1\" for wording %2").arg(asked).arg(f.wording);
                shownFigure = q.workShape();
                // Three figures are compared from here on: the empty line the student plots on,
                // the shape with the red key dot, and the answer choice, which shows the line with
                // its dot.
                const ShownLine work = lineOf(shownFigure);
                const ShownLine red = lineOf(q.answerShape());
                line = lineOf(answer.singleShape());
                if (!work.dots.isEmpty() || work.ticks.isEmpty())
                    return QStringLiteral("the work line is missing or shows the dot");
                if (red.dots.size() != 1 || red.dotColors.value(0) != 255 || red.dotAlphas.value(0) != 128)
                    return QStringLiteral("the key is not one half-transparent red dot");
                if (line.ticks != work.ticks || line.dots.size() != 1)
                    return QStringLiteral("the answer is not the work line with one dot");
                if (line.dotTick() != value)
                    return QStringLiteral("answer dot at %1 for \"%2\"").arg(line.dotValue()).arg(asked);
                // The red dot stands where the answer's dot does on the work line.
                ShownLine keyOnWork = work;
                // The key is laid over the student's line, so its dot is measured against the
                // ticks of that line and not against any ticks of its own.
                keyOnWork.dots = red.dots;
                if (keyOnWork.dotTick() != value)
                    return QStringLiteral("the red dot stands at %1").arg(keyOnWork.dotValue());
            }
            QString failure = checkTicks(line, situation, f.sizeAndOrientation);
            if (failure.isEmpty())
                failure = checkValueOnLine(value, line, f, true);
            if (!failure.isEmpty())
                return failure;
            // Readable: labels stay 2 points apart, and the ends and 0 carry theirs. The labels
            // depend on the line alone, so each kind of line is looked at once.
            static QSet<int> linesLookedAt;
            // Size and complexity together reach at most 2 * 2 + 1 = 5, so the sum is unique for
            // each kind. Elevation on the upright line as a plot problem gives 10 + 4 + 1 = 15.
            const int lineKind = situation * 10 + f.sizeAndOrientation * 2 + f.complexity;
            if (!linesLookedAt.contains(lineKind)) {
                linesLookedAt.insert(lineKind);
                if (shownFigure->labelsOverlap(20, 0))
                    return QStringLiteral("tick labels run into each other");
                for (int v : { line.ticks.first(), 0, line.ticks.last() }) {
                    if (!tickLabelled(*shownFigure, v))
                        return QStringLiteral("tick %1 has no label").arg(v);
                }
            }
            // checkTicks has passed by now, so the map cannot be empty. On an upright line both
            // end ticks share one x position, to within a twip.
            const bool upright = std::fabs(line.tickCentres.first().x() - line.tickCentres.last().x()) < 1;
            if (upright != (f.sizeAndOrientation == 2))
                return QStringLiteral("orientation does not follow the setting");

            const int count = q.choiceCount();
            // Only multiple-choice questions have wrong choices to look at; for any other format
            // the problem has passed.
            if (q.answerFormat() != MQuestion::MultipleChoice)
                return {};
            const QString distinct = choicesDistinct(q, count);
            if (!distinct.isEmpty())
                return distinct;
            for (int i = 0; i < count; ++i) {
                if (i == q.answerIndex())
                    continue;
                double wrong = NAN;
                // A find choice is text and must name a tick of the line shown, so the problem's
                // own line is the default. A plot choice brings a figure of its own and replaces
                // it.
                ShownLine wrongLine = line;
                if (f.complexity == 0) {
                    wrong = statedValue(plainText(q.choice(i)));
                } else {
                    wrongLine = lineOf(q.choice(i).singleShape());
                    wrong = wrongLine.dotTick();
                }
                QString bad = checkValueOnLine(wrong, wrongLine, f, false);
                if (bad.isEmpty() && wrong == value)
                    bad = QStringLiteral("has the answer's value");
                if (!bad.isEmpty())
                    return QStringLiteral("wrong choice %1: %2").arg(i).arg(bad);
            }
            return {};
        });
}

// The parameter is the complexity: 0 runs the find problems, 1 the plot problems.
INSTANTIATE_TEST_SUITE_P(Forms, PointsOnNumberLineWordSweep, testing::Values(0, 1));

// Sentences as the settings ask for them, read back with their exact texts.
TEST_F(PointsOnNumberLineWord, SentencesFollowTheWordingAndTheSign)
{
    MPointsOnNumberLineWordGenerator set;
    set.fields = { 0, 1, 1, 0, 0, 1, 0, 1 };
    // A fixed seed keeps the 200 questions the same on each run, so whether the two sentences
    // below turn up does not change from run to run.
    zvSrand(5);
    QSet<QString> plotProfit;
    for (int i = 0; i < 200; ++i) {
        // Alternates the wording, which gives each form 100 questions to produce the value -500, a
        // tick of the short profit line.
        set.fields.wording = i % 2;
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        plotProfit.insert(wordsOf(q->getQuestion()));
    }
    EXPECT_TRUE(plotProfit.contains(QStringLiteral("The number line can be used to represent a company's profit in "
                                                   "dollars.  Plot a point to represent a profit of \u2212$500.")));
    // The same value as above in the other wording: the minus sign is gone and the noun changes
    // from profit to loss.
    EXPECT_TRUE(plotProfit.contains(QStringLiteral("The number line can be used to represent a company's profit or "
                                                   "loss in dollars.  Plot a point to represent a loss of $500.")));

    // Every other plot sentence form, zero ones included, with two blanks between sentences.
    struct Case
    {
        int wording, scenario, value;
        const char* text;
    };
    // plotSentence is called directly, so each form is reached without waiting for a random draw.
    // In words each situation has its own phrase for zero, while with signed numbers it stays a
    // plain "$0".
    const Case cases[] = {
        { 0, 0, -5, "The number line can be used to represent a temperature in \u00B0C.  Plot a point to represent \u22125\u00B0C." },
        { 1, 0, 15, "The number line can be used to represent a temperature in \u00B0C.  Plot a point to represent 15\u00B0C "
                    "above the freezing point." },
        { 1, 0, -10, "The number line can be used to represent a temperature in \u00B0C.  Plot a point to represent "
                     "10\u00B0C below the freezing point." },
        { 1, 0, 0, "The number line can be used to represent a temperature in \u00B0C.  Plot a point to represent the "
                   "freezing point." },
        { 0, 1, -150, "The number line can be used to represent an elevation relative to sea level in meters.  Plot a "
                      "point to represent an elevation of \u2212150 meters." },
        { 1, 1, 350, "The number line can be used to represent an elevation relative to sea level in meters.  Plot a "
                     "point to represent 350 meters above sea level." },
        { 1, 1, -40, "The number line can be used to represent an elevation relative to sea level in meters.  Plot a "
                     "point to represent 40 meters below sea level." },
        { 1, 1, 0, "The number line can be used to represent an elevation relative to sea level in meters.  Plot a "
                   "point to represent an elevation of exactly sea level." },
        { 0, 2, 0, "The number line can be used to represent a company's profit in dollars.  Plot a point to represent "
                   "a profit of $0." },
        { 1, 2, 600, "The number line can be used to represent a company's profit or loss in dollars.  Plot a point to "
                     "represent a profit of $600." },
        { 1, 2, 0, "The number line can be used to represent a company's profit or loss in dollars.  Plot a point to "
                   "represent 'breaking even' (no profit or loss)." },
    };
    for (const Case& c : cases)
        EXPECT_EQ(MPointsOnNumberLineWordGenerator::plotSentence(c.wording, c.scenario, c.value).ToQString(),
            QString::fromUtf8(c.text))
            << c.wording << " " << c.scenario << " " << c.value;
}

// The signature is the value and the question form: equal values give equal signatures
// across situations (the long elevation and profit lines share -200, 200 and 400), so a set
// never holds the same value twice in one form.
TEST_F(PointsOnNumberLineWord, SignaturesFollowTheValueAcrossSituations)
{
    MPointsOnNumberLineWordGenerator set;
    set.fields = kPointsOnNumberLineWordTable.defaults();
    // The long line is needed for values to meet across situations. On the short lines, with steps
    // of 5, 50 and 500, the three have only 0 in common.
    set.fields.sizeAndOrientation = 1;
    zvSrand(9);
    QHash<int, QList<qint32>> byValue;
    QHash<int, QSet<int>> situationsOf;
    for (int i = 0; i < 400; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        MMathList shown = q->getQuestion();
        const double v = lineOf(shown.line(shown.lineCount() - 1)->singleShape()).dotTick();
        // Stops here on a NaN, which has no whole number to round to. dotTick already returns a
        // whole tick, so the rounding below only changes the type.
        ASSERT_FALSE(std::isnan(v));
        const int value = static_cast<int>(std::lround(v));
        const auto& s = q->signature();
        // Copied out, because the question and its signature are gone at the end of each pass
        // while byValue keeps the list for later comparison.
        const QList<qint32> sig(s.begin(), s.end());
        EXPECT_EQ(sig.at(0), MPointsOnNumberLineWordGenerator::kKindCode);
        EXPECT_EQ(sig.at(6), 1) << "a find problem signs with complexity + 1";
        if (byValue.contains(value)) {
            EXPECT_EQ(byValue.value(value), sig) << value;
        }
        byValue.insert(value, sig);
        situationsOf[value].insert(situationOf(wordsOf(shown)));
    }
    // Makes sure some value really came up in more than one situation; otherwise the equality
    // check in the loop would have proved nothing across situations.
    EXPECT_TRUE(std::any_of(situationsOf.begin(), situationsOf.end(), [](const QSet<int>& s) { return s.size() > 1; }));
    // The other direction: there are as many different signatures as values, so no two values
    // share one.
    EXPECT_EQ(distinctSignatureCount(byValue), byValue.size());

    // The plot form of a value signs differently from its find form.
    set.fields.complexity = 1;
    // Only the complexity has changed, so the form entry moves from 1 to 2.
    std::unique_ptr<MExpQuestion> plot(set.makeQuestion());
    ASSERT_TRUE(plot);
    EXPECT_EQ(plot->signature().at(6), 2);
}

// A sheet of problems on every kind of line for a person to look at: short, long and upright
// lines, find problems with their answers, plot problems with the student's line, the
// answer line and the red key dot. The checks only make sure ink landed.
TEST_F(PointsOnNumberLineWord, SheetOfEveryLineRendersToPng)
{
    MPointsOnNumberLineWordGenerator set;
    zvSrand(21);
    for (int size : { 0, 1, 2 }) {
        MMathList page;
        for (int complexity : { 0, 1 }) {
            for (int scenario = 0; scenario < 3; ++scenario) {
                // Exactly one scenario is on, so each of the three appears on every page. The
                // wording alternates with size plus scenario: size 0 gives 0, 1, 0 and size 1
                // gives 1, 0, 1, so both wordings show on each sheet.
                set.fields = { size, 0, 1, scenario == 0, scenario == 1, scenario == 2, (size + scenario) % 2, complexity };
                std::unique_ptr<MExpQuestion> q(set.makeQuestion());
                ASSERT_TRUE(q);
                page.appendLine(q->getQuestion());
                // True for plot problems only. Such a problem must bring an answer shape as well,
                // since that one is copied below without a test of its own.
                if (q->workShape()) {
                    MMathList work;
                    // A copy, because the question is destroyed at the end of the pass while the
                    // page is drawn only after all six problems are on it.
                    work.appendShape(new MShape(*q->workShape()));
                    page.appendLine(work);
                    MMathList key;
                    key.appendShape(new MShape(*q->answerShape()));
                    page.appendLine(key);
                }
                page.appendLine(q->choice(q->answerIndex()));
                page.appendLine(MMathList(MMathObject(CString(" "))));
            }
        }
        const MLayoutBox box = page.measure();
        const QImage image = drawOnSheet(page, box, 360, 1);
        int top = 0, bottom = 0, left = 0, right = 0;
        imageInkMargins(image, top, bottom, left, right, 0xFFFFFFFFu);
        EXPECT_LT(top, image.height() / 4);
        EXPECT_TRUE(saveSheet(image, QStringLiteral("points-on-number-line-word-sheet-%1.png").arg(size)));
    }
}

// Plot problems as the key prints them, answers shown: the student's line with the red dot
// laid over it, on each kind of line.
TEST_F(PointsOnNumberLineWord, PlotKeyRendersToPng)
{
    MPointsOnNumberLineWordGenerator set;
    zvSrand(34);
    // The questions are kept because they are printed twice: once to learn the size of the image,
    // then again to draw on it.
    std::vector<std::unique_ptr<MExpQuestion>> questions;
    int width = 0;
    int height = 0;
    for (int size : { 0, 1, 2 }) {
        set.fields = { size, 0, 1, 1, 1, 1, 1, 1 };
        questions.emplace_back(set.makeQuestion());
        ASSERT_TRUE(questions.back());
        questions.back()->setAnswersRevealed(1);
        MDrawContext measuring;
        measuring.setTwipsMapping(0, 1.0);
        MIntSize size2;
        // Same call as in the drawing pass below except for the context, the position and the
        // first flag, which is true here and false there. The remaining flags must match, or the
        // measured height would not fit what is drawn.
        questions.back()->printQuestion(size2, measuring, MIntPoint(0, 0), true, true, false);
        width = std::max(width, size2.cx);
        // Questions are stacked, so heights add up while the widest one sets the width.
        height += size2.cy;
    }
    const int margin = 360;
    const double scale = 2;
    // Twips become pixels at 15 to the pixel, times the scale. A content width of 9000 gives (9000
    // + 720) * 2 / 15 = 1296 pixels. The context below must use the same scale, or the drawing
    // would not fill the image as planned.
    QImage image(int((width + 2 * margin) * scale / 15), int((height + 2 * margin) * scale / 15), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        MDrawContext context(&image);
        context.setTwipsMapping(0, scale);
        int y = margin;
        for (auto& q : questions) {
            MIntSize drawn;
            // y grows down the sheet here, while the position passed on is negative below the top
            // edge, hence the minus sign. Each question starts where the one before it ended.
            q->printQuestion(drawn, context, MIntPoint(margin, -y), false, true, false);
            y += drawn.cy;
        }
        // Ends the drawing before the pixels are read and the image is saved.
        context.end();
    }
    // Red ink landed: the key's dots.
    bool red = false;
    for (int yy = 0; yy < image.height() && !red; ++yy) {
        for (int xx = 0; xx < image.width() && !red; ++xx) {
            const QColor c = image.pixelColor(xx, yy);
            // A half-transparent red over white comes out near (255, 127, 127), so green and blue
            // are allowed up to 150. White fails on green and blue, black lines and text fail on
            // red.
            red = c.red() > 200 && c.green() < 150 && c.blue() < 150;
        }
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(saveSheet(image, QStringLiteral("points-on-number-line-word-key.png")));
}

} // namespace

} // namespace points_on_number_line_word_test
