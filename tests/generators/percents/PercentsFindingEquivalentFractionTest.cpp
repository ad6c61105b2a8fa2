/*
 * Checks percent questions that turn a part over a whole into a fraction over 100, along with
 * their dialog, stored record, signatures and printed pages. A question's words are parsed back
 * into a part and a whole, and the percent is worked out afresh from those two numbers in exact
 * fractions. checkQuestion holds the settings and the choices against that percent, then passes on
 * to checkDiagram, which rebuilds the conversion steps from the figures' descriptions. Both return
 * an empty string when all is well and otherwise a text naming the first rule broken. Tests that
 * draw questions themselves set the random seed first.
 */
#include "app/window/MainWindow.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MShape.h"
#include "generators/percents/MPercentsFindingEquivalentFractionGenerator.h"
#include "generators/percents/PercentTopicSteps.h"
#include "graphs/MMathList.h"
#include "tests/generators/percents/PercentTextReading.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/generators/ExactRational.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace pct_equivalent_test {

using namespace zvtest;
using Fields = PercentsFindingEquivalentFractionFields;
using Generator = MPercentsFindingEquivalentFractionGenerator;

class PercentsEquivalentFractionTopic : public TopicTest
{
};

// Compares raw bytes, so a flag loaded as 7 would differ from one loaded as 1 even though both
// read as set. The stored record test leans on this to see that flags are normalised.
bool sameFields(const Fields& a, const Fields& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Prints the values in the order of the brace lists used in the tests, so a failure can be held
// against the expected list directly: { 2, 1, 0, 1, 1, 1, 2 } prints as {2 1011 1 2}.
QString fieldsText(const Fields& f)
{
    return QStringLiteral("{%1 %2%3%4%5 %6 %7}")
        .arg(f.provideEquation)
        .arg(f.scenarioJustNumbers)
        .arg(f.scenarioMoney)
        .arg(f.scenarioSurveys)
        .arg(f.scenarioAttempts)
        .arg(f.percentRange)
        .arg(f.complexity);
}

// Matches digits with thousands commas, then optional decimals, then an optional denominator, as
// in 1,250 or 0.5 or 3/4. The inner groups do not capture, so each use adds exactly one group to a
// pattern; the group numbers and back references below count on that.
const QString kNumber = QStringLiteral("(\\d[\\d,]*(?:\\.\\d+)?(?:\\s*/\\s*\\d+)?)");

// What a question gives: its context (0 bare numbers, 1 coupon, 2 survey, 3 attempts), the
// part and the whole, read from its words. Context -1 when the words are none of the four.
struct GivenNumbers
{
    // Stays -1 when no sentence matches, so callers must test it before they use it as an index or
    // trust the two numbers.
    int context = -1;
    ExactRational part;
    ExactRational whole;
};

GivenNumbers givenNumbers(const QString& text)
{
    struct Form
    {
        // Also the index into the scenario flags that checkQuestion lists, so the numbering here
        // and the order there must stay in step.
        int context;
        const char* pattern;
        // True when the sentence names the whole before the part. "What percent of 50 is 20?"
        // gives 50 first, so 50 is the whole; "20 out of 50" gives the part first.
        bool wholeFirst;
    };
    // In these patterns groups 1 and 2 are the two numbers. In the survey sentence, groups 3 and 4
    // are the people asked and the thing preferred, and the back references make the closing
    // question repeat both words exactly.
    static const Form forms[] = {
        { 0, "^What percent of (N) is (N)\\?$", true },
        { 1,
            "^The regular price of a [a-z ]+ is \\$(N)\\. \\S+ purchases the [a-z ]+ with a coupon and ends up "
            "paying \\$(N) less\\. For what percent off is the coupon\\?$",
            true },
        { 2,
            "^A survey shows that (N) out of (N) (students|people) prefer ([a-zA-Z ]+) over [a-zA-Z ]+\\. What percent "
            "of \\3 said they prefer \\4\\?$",
            false },
        { 3,
            "^\\S+ made (N) out of (N) (free throw|ring toss|field goal|penalty kick) attempts\\. What percent "
            "did (he|she) make\\?$",
            false },
    };
    // Built once, on first use, because the sweep runs this for many questions. The list keeps the
    // order of the forms, so a match at index i belongs to form i.
    static const QList<QRegularExpression> patterns = [] {
        QList<QRegularExpression> out;
        for (const Form& form : forms)
            out << QRegularExpression(QString::fromLatin1(form.pattern).replace(QStringLiteral("(N)"), kNumber));
        return out;
    }();
    for (int i = 0; i < patterns.size(); ++i) {
        const QRegularExpressionMatch m = patterns.at(i).match(text);
        if (m.hasMatch()) {
            const ExactRational first = exactNumber(m.captured(1)), second = exactNumber(m.captured(2));
            const Form& form = forms[i];
            return { form.context, form.wholeFirst ? second : first, form.wholeFirst ? first : second };
        }
    }
    // No sentence fitted: the default context of -1 tells the caller so.
    return {};
}

// One conversion step a/b → c/d of the diagrams, read from their descriptions; the result
// is missing where the question leaves it blank and its answer figure fills it in.
struct ConversionStep
{
    // Stands for a/b with top and bottom both multiplied or divided by the factor, giving c/d.
    // While hasResult is false, c and d hold only default values and must not be compared.
    ExactRational a, b, factor, c, d;
    bool times = true;
    bool hasResult = false;
};

// Walks the figure from the top down, adding a shape's own description before those of its
// children, so the texts come out in drawing order. Children that are not shapes arrive as null
// from the cast and end at the guard below.
void collectDescriptions(const MShape* shape, QStringList& out)
{
    if (!shape)
        return;
    if (!shape->descriptionText.IsEmpty())
    {
        // Removes the space before a full stop or comma, turning "100 ." into "100.", because the
        // patterns that read these texts expect the punctuation directly after the number.
        static const QRegularExpression beforeStop(QStringLiteral("\\s+([.,])"));
        out << shape->descriptionText.ToQString().simplified().replace(beforeStop, QStringLiteral("\\1"));
    }
    // The first null element marks the end of the children; no count is needed.
    for (int i = 0; MGeometryElement* child = shape->elementAt(i); ++i)
        collectDescriptions(dynamic_cast<MShape*>(child), out);
}

// The steps the work and answer figures describe between them, in order.
QList<ConversionStep> conversionSteps(const MExpQuestion& q)
{
    static const QString n = kNumber, sign = QStringLiteral("(times|divided by)");
    // A step shown with its result. Groups 1 and 2 are a/b, 3 the sign, 4 the factor, 5 and 6 the
    // result. The number pattern may first swallow the comma before "equals", but it gives it back
    // when the rest fails to match, so the factor is read without it.
    static const QRegularExpression complete(QStringLiteral("the fraction %1 over %1, with top and bottom each %2 %1, equals "
                                                     "%1 over %1\\.$")
                                          .replace(QStringLiteral("%1"), n)
                                          .replace(QStringLiteral("%2"), sign));
    // A step whose numbers all appear in the answer figure. The order differs from the form above:
    // top, sign, factor, then bottom, sign, factor. So a is group 1, the factor 3, b group 4, and
    // the result groups 7 and 8.
    static const QRegularExpression values(
        QStringLiteral("filled into the equivalent-fraction diagram: %1 %2 %1 over %1 %2 %1, equals %1 over %1\\.$")
            .replace(QStringLiteral("%1"), n)
            .replace(QStringLiteral("%2"), sign));
    // A step with its result left as blank boxes. It cannot be taken for a complete step, since "a
    // blank box" is no number.
    static const QRegularExpression blankResult(
        QStringLiteral("the fraction %1 over %1, with top and bottom each %2 %1, equals a blank box over a blank box")
            .replace(QStringLiteral("%1"), n)
            .replace(QStringLiteral("%2"), sign));
    // The result alone, as the answer figure supplies it for a blank step. The pattern for filled
    // in values does not match this text, because that one needs a sign right after the first
    // number.
    static const QRegularExpression result(
        QStringLiteral("final answer filled into the equivalent-fraction diagram: %1 over %1\\.$").replace(QStringLiteral("%1"), n));

    QStringList texts;
    // The work figure comes first, so its blank steps are listed before the results that the
    // answer figure supplies.
    collectDescriptions(q.workShape(), texts);
    collectDescriptions(q.answerShape(), texts);
    QList<ConversionStep> steps;
    QList<std::pair<ExactRational, ExactRational>> results;
    for (const QString& t : texts) {
        QRegularExpressionMatch m;
        if ((m = complete.match(t)).hasMatch())
            steps << ConversionStep { exactNumber(m.captured(1)), exactNumber(m.captured(2)), exactNumber(m.captured(4)),
                exactNumber(m.captured(5)), exactNumber(m.captured(6)), m.captured(3) == QLatin1String("times"), true };
        else if ((m = values.match(t)).hasMatch())
            steps << ConversionStep { exactNumber(m.captured(1)), exactNumber(m.captured(4)), exactNumber(m.captured(3)),
                exactNumber(m.captured(7)), exactNumber(m.captured(8)), m.captured(2) == QLatin1String("times"), true };
        else if ((m = blankResult.match(t)).hasMatch())
            steps << ConversionStep { exactNumber(m.captured(1)), exactNumber(m.captured(2)), exactNumber(m.captured(4)),
                {}, {}, m.captured(3) == QLatin1String("times"), false };
        else if ((m = result.match(t)).hasMatch())
            results << std::pair { exactNumber(m.captured(1)), exactNumber(m.captured(2)) };
    }
    // Hands the loose results to the blank steps in the order both were found. A step left without
    // one keeps hasResult false, and checkDiagram then rejects it.
    for (ConversionStep& s : steps) {
        if (!s.hasResult && !results.isEmpty()) {
            std::tie(s.c, s.d) = results.takeFirst();
            s.hasResult = true;
        }
    }
    return steps;
}

// The diagram converts part/whole to percent/100 in the steps the complexity names, each
// step right by the question's own numbers.
QString checkDiagram(const Fields& f, const MExpQuestion& q, const GivenNumbers& given, const ExactRational& percent)
{
    // With no equation asked for, both figures must be absent; a single one is already wrong.
    if (f.provideEquation == PercentNoEquation)
        return q.workShape() || q.answerShape() ? QStringLiteral("a diagram nobody asked for") : QString();
    if (!q.workShape() || !q.answerShape())
        return QStringLiteral("a work or answer figure is missing");
    const QList<ConversionStep> steps = conversionSteps(q);
    // Only dividing and then multiplying takes two steps, as in 12/30 to 4/10 to 40/100. The other
    // two complexities reach 100 in one.
    const int expected = f.complexity == PercentDivideThenMultiplyWhole ? 2 : 1;
    if (steps.size() != expected)
        return QStringLiteral("%1 conversion steps described").arg(steps.size());
    for (int i = 0; i < steps.size(); ++i) {
        const ConversionStep& s = steps.at(i);
        // A single step multiplies or divides as the complexity says; in the two-step form the
        // first divides and the second, at index 1, multiplies.
        const bool times = f.complexity == PercentMultiplyWhole || (f.complexity == PercentDivideThenMultiplyWhole && i == 1);
        if (!s.hasResult || s.times != times)
            return QStringLiteral("step %1 is not a %2").arg(i).arg(times ? "multiplication" : "division");
        // The result is recalculated from the step's own a, b and factor, so a diagram with a
        // wrong number in it fails even when its start and end look right. For 3/20 times 5 this
        // gives 15/100.
        const ExactRational c = times ? s.a * s.factor : s.a / s.factor;
        const ExactRational d = times ? s.b * s.factor : s.b / s.factor;
        if (c != s.c || d != s.d)
            return QStringLiteral("step %1: %2/%3 by %4 is not %5/%6")
                .arg(i)
                .arg(s.a.text(), s.b.text(), s.factor.text(), s.c.text(), s.d.text());
        // A factor of 1 would leave the fraction unchanged, and a fractional one would not be a
        // step a student can follow, so whole factors from 2 up are required.
        if (!s.factor.whole() || s.factor < ExactRational(2))
            return QStringLiteral("step %1 factor %2").arg(i).arg(s.factor.text());
        // The second step must take up the very fraction the first produced, not merely an equal
        // one: after 4/10 it may not go on from 2/5.
        if (i > 0 && (s.a != steps.at(i - 1).c || s.b != steps.at(i - 1).d))
            return QStringLiteral("the steps do not join");
    }
    // Top and bottom are compared separately, so a reduced form of the question's fraction is
    // refused: for 12 out of 30 the diagram must begin at 12/30, not 2/5.
    if (steps.first().a != given.part || steps.first().b != given.whole)
        return QStringLiteral("the diagram starts from %1/%2").arg(steps.first().a.text(), steps.first().b.text());
    if (steps.last().c != percent || steps.last().d != ExactRational(100))
        return QStringLiteral("the diagram ends at %1/%2").arg(steps.last().c.text(), steps.last().d.text());
    return {};
}

// The complexity is used as an index without a check, so it must be 0, 1 or 2.
bool wholeOfComplexity(qint32 complexity, qint64 whole)
{
    // Index 0 holds divisors of 100, which one multiplication brings to 100. Index 1 holds
    // multiples of 100, which one division brings there. Index 2 holds wholes that need both: 75
    // divided by 3 is 25, and 25 times 4 is 100.
    static const QList<qint64> wholes[3] = { { 10, 20, 25, 50 }, { 200, 300 }, { 30, 40, 60, 75, 150 } };
    return wholes[complexity].contains(whole);
}

// A percent's value read from a choice "35 %": the number, and whether it ends with "%".
bool percentOfChoice(const MMathList& choice, ExactRational& value)
{
    const QString text = flatText(choice);
    // Only the %1 is filled in by arg; the percent sign before the end anchor has no digit after
    // it and stays as a literal sign. The value is left untouched when the text does not match.
    static const QRegularExpression percentText(QStringLiteral("^%1 ?%$").arg(kNumber));
    const QRegularExpressionMatch m = percentText.match(text);
    if (!m.hasMatch())
        return false;
    value = exactNumber(m.captured(1));
    return true;
}

// Everything a question must be, worked out from the numbers its words show.
QString checkQuestion(const Fields& f, MExpQuestion& q)
{
    const QString text = flatText(q.getQuestion());
    const GivenNumbers given = givenNumbers(text);
    if (given.context < 0)
        return QStringLiteral("unknown words \"%1\"").arg(text);
    // Listed in the order of the context numbers, so the context read from the words picks the
    // flag that must be set.
    const qint32 allowed[4] = { f.scenarioJustNumbers, f.scenarioMoney, f.scenarioSurveys, f.scenarioAttempts };
    if (!allowed[given.context])
        return QStringLiteral("context %1 is not enabled").arg(given.context);
    if (!given.whole.whole() || !wholeOfComplexity(f.complexity, given.whole.num))
        return QStringLiteral("whole %1 for complexity %2").arg(given.whole.text()).arg(f.complexity);

    // The percent, and the range and steps it must keep.
    const ExactRational percent = given.part / given.whole * ExactRational(100);
    // The grid the percents lie on: 1/10 below one percent, otherwise 10/10, that is 1. So 0.3 is
    // three steps and passes, while 0.35 is three and a half and fails.
    const ExactRational step(f.percentRange == PercentBelowOne ? 1 : 10, 10);
    // The ends stop short of 0, 1 and 100 percent, so none of these can be an answer. The two
    // upper ranges run from 2 to 98 and from 102 to 198.
    const bool inRange = f.percentRange == PercentBelowOne ? percent > ExactRational(0) && percent < ExactRational(1)
        : f.percentRange == PercentOneToHundred           ? percent >= ExactRational(2) && percent <= ExactRational(98)
                                                          : percent >= ExactRational(102) && percent <= ExactRational(198);
    if (!inRange || !(percent / step).whole())
        return QStringLiteral("percent %1 outside range %2").arg(percent.text()).arg(f.percentRange);

    const int count = q.choiceCount();
    const QString distinct = choicesDistinct(q, count);
    if (!distinct.isEmpty())
        return distinct;
    for (int i = 0; i < count; ++i) {
        ExactRational value;
        if (!percentOfChoice(q.choice(i), value))
            return QStringLiteral("choice %1 \"%2\" is no percent").arg(i).arg(flatText(q.choice(i)));
        // The marked choice must equal the percent exactly and is then left out of the tests for
        // wrong choices, where a distance of zero is an error.
        if (i == q.answerIndex()) {
            if (value != percent)
                return QStringLiteral("answer %1, expected %2").arg(value.text(), percent.text());
            continue;
        }
        // A wrong percent lies one to five steps away and still reads as the range allows.
        const ExactRational away = (value - percent) / step;
        // For an answer of 98% a choice of 99% passes but 100% does not. For 102% a choice of 99%
        // is accepted, since above 100% only 0 and 100 are ruled out as values.
        const bool fits = value > ExactRational(0) && value != ExactRational(100)
            && (f.percentRange != PercentBelowOne || value < ExactRational(1))
            && (f.percentRange != PercentOneToHundred || value < ExactRational(100));
        if (!away.whole() || away == ExactRational(0) || away < ExactRational(-5) || away > ExactRational(5) || !fits)
            return QStringLiteral("wrong choice %1 for %2").arg(value.text(), percent.text());
    }
    return checkDiagram(f, q, given, percent);
}

TEST_F(PercentsEquivalentFractionTopic, DialogPresetsRangeRuleAndExchange)
{
    Generator set;
    MPercentsFindingEquivalentFractionOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Finding Percents with Equivalent Fractions"));
    // The defaults: no equation, the three word problems without bare numbers, 1% to 100%, and
    // multiplying the whole.
    EXPECT_TRUE(sameFields(set.fields, Fields { 0, 0, 1, 1, 1, 1, 0 }));
    for (const auto& [name, text] : std::initializer_list<std::pair<const char*, const char*>> {
             { "radioButtonProvideNothing", "No" }, { "radioButtonProvideBlank", "No, but include with answer sheet" },
             { "radioButtonProvideWorkArea", "Equation with blanks" },
             { "radioButtonProvideFullRepresentation", "Full equation" },
             { "radioButtonComplexityOneStepMultiply", "Multiply whole to get 100" },
             { "radioButtonComplexityOneStepDivide", "Divide whole to get 100" },
             { "radioButtonComplexityTwoStep", "Divide then multiply whole to get 100" } })
        EXPECT_EQ(widget<QRadioButton>(d, name)->text(), QLatin1String(text)) << name;

    // A stored word problem above 100% is cleared as soon as the dialog shows it.
    set.fields = { 2, 0, 1, 0, 1, 2, 1 };
    // Set on the generator rather than in the dialog, so the checked radio button below shows that
    // the question type is carried across too.
    set.setMultipleChoice(true);
    set.optionsToDialog();
    showAndExpose(d);
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonProvideWorkArea")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonPercentGreaterThan100")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityOneStepDivide")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked());
    const char* const wordProblems[] = { "checkBoxScenarioMoney", "checkBoxScenarioSurveys", "checkBoxScenarioAttempts" };
    for (const char* name : wordProblems) {
        EXPECT_FALSE(widget<QCheckBox>(d, name)->isChecked()) << name;
        EXPECT_FALSE(widget<QCheckBox>(d, name)->isEnabled()) << name;
    }
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxScenarioJustNumbers")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxScenarioJustNumbers")->isEnabled());
    EXPECT_TRUE(sameFields(d->fields, Fields { 2, 1, 0, 0, 0, 2, 1 })) << fieldsText(d->fields).toStdString();

    // Back to 1% to 100%: the word problems are offered again, still unchecked.
    clickIndicator(widget<QRadioButton>(d, "radioButtonPercent1To100"));
    for (const char* name : wordProblems) {
        EXPECT_TRUE(widget<QCheckBox>(d, name)->isEnabled()) << name;
        EXPECT_FALSE(widget<QCheckBox>(d, name)->isChecked()) << name;
    }
    // The last scenario cannot go: bare numbers come back at once.
    clickIndicator(widget<QCheckBox>(d, "checkBoxScenarioSurveys"));
    // Surveys were ticked just before, so bare numbers are not the last scenario now and can be
    // unticked. Unticking surveys next leaves none, which is what brings bare numbers back.
    clickIndicator(widget<QCheckBox>(d, "checkBoxScenarioJustNumbers"));
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxScenarioJustNumbers")->isChecked());
    clickIndicator(widget<QCheckBox>(d, "checkBoxScenarioSurveys"));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxScenarioJustNumbers")->isChecked());
    EXPECT_EQ(d->fields.scenarioJustNumbers, 1);
    EXPECT_EQ(d->fields.scenarioSurveys, 0);
    // Below 1% clears them the same way.
    clickIndicator(widget<QCheckBox>(d, "checkBoxScenarioAttempts"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonPercentLessThan1"));
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxScenarioAttempts")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxScenarioAttempts")->isEnabled());
    EXPECT_TRUE(waitForSamplesOf(d));
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("generators-percents-equivalent-fraction-dialog.png")));

    // Each preset chooses the word problems, 1% to 100% and its steps; what is provided and
    // the question type stay.
    struct Preset
    {
        const char* button;
        Fields expected;
    };
    // The medium preset comes last on purpose: its fields are the ones expected after the exchange
    // at the end of the test.
    for (const Preset& p : { Preset { "hard", { 3, 0, 1, 1, 1, 1, 2 } }, Preset { "easy", { 3, 0, 1, 1, 1, 1, 0 } },
             Preset { "medium", { 3, 0, 1, 1, 1, 1, 1 } } }) {
        // Each round starts from a full equation and a range above 100%, which clears the word
        // problems. The preset must therefore restore range and scenarios itself, while the full
        // equation must survive.
        clickIndicator(widget<QRadioButton>(d, "radioButtonProvideFullRepresentation"));
        clickIndicator(widget<QRadioButton>(d, "radioButtonPercentGreaterThan100"));
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_TRUE(sameFields(d->fields, p.expected)) << p.button << " " << fieldsText(d->fields).toStdString();
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonPercent1To100")->isChecked()) << p.button;
        EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxScenarioMoney")->isEnabled()) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked()) << p.button;
    }
    EXPECT_TRUE(waitForSamplesOf(d));
    set.optionsFromDialog();
    EXPECT_TRUE(sameFields(set.fields, Fields { 3, 0, 1, 1, 1, 1, 1 }));
    EXPECT_TRUE(set.isMultipleChoice());
}

TEST_F(PercentsEquivalentFractionTopic, StoredRecordGoldenRoundTripNewerAndClamped)
{
    Generator set;
    set.setMultipleChoice(true);
    set.fields = { 2, 1, 0, 1, 1, 1, 2 };
    // The last seven values are the fields in their order: 2, the flags 1 0 1 1, then 1 and 2. A
    // change in the order or width of what is stored shows up here.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(2).u8(1).u8(0).u8(1).u8(1).i32(1).i32(2);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    struct Clamped
    {
        QByteArray tail;
        Fields expected;
    };
    // Out of range values come back in range; a word problem outside 1% to 100% is cleared
    // and bare numbers stand in; with no scenario at all bare numbers come back; any byte
    // but 0 reads as set.
    for (const Clamped& c : { Clamped { Bytes().i32(1).i32(0).i32(9).u8(0).u8(1).u8(1).u8(0).i32(-3).i32(7),
                                  { 3, 1, 0, 0, 0, 0, 2 } },
             Clamped { Bytes().i32(1).i32(0).i32(-1).u8(0).u8(0).u8(0).u8(0).i32(1).i32(-1), { 0, 1, 0, 0, 0, 1, 0 } },
             Clamped { Bytes().i32(1).i32(0).i32(1).u8(0).u8(7).u8(0).u8(0).i32(5).i32(1), { 1, 1, 0, 0, 0, 2, 1 } },
             Clamped { Bytes().i32(1).i32(0).i32(1).u8(0).u8(2).u8(0).u8(0).i32(1).i32(1), { 1, 0, 1, 0, 0, 1, 1 } } }) {
        Generator clamped;
        // The dialog is fetched before the load, so the last comparison in this loop tests that
        // loading updates a dialog that already exists.
        ASSERT_NE(clamped.dialog(), nullptr);
        loadSet(clamped, withTail(record, tail.size(), c.tail));
        // In the first case 9 becomes 3, -3 becomes 0 and 7 becomes 2. Range 0 is below 1%, so
        // both word problems go and bare numbers are switched on.
        EXPECT_TRUE(sameFields(clamped.fields, c.expected)) << toHex(c.tail) << " " << fieldsText(clamped.fields).toStdString();
        EXPECT_TRUE(sameFields(clamped.dialog()->fields, c.expected)) << "a load fills its dialog";
    }
    expectNewerAndCutRecordsRefused<Generator>(record, tail);
}

TEST_F(PercentsEquivalentFractionTopic, DirectionsAndDescription)
{
    Generator set;
    // The two settings differ in equation, scenarios, range and complexity, yet must give the same
    // directions and description.
    for (const Fields& f : { Fields { 0, 1, 0, 0, 0, 0, 0 }, Fields { 3, 0, 1, 1, 1, 1, 2 } }) {
        set.fields = f;
        set.setDirections();
        EXPECT_EQ(set.directions().ToQString(), QStringLiteral("Solve each problem."));
        EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Finding Percents with Equivalent Fractions"));
    }
}

// Every answer is part/whole as a percent, worked out from the numbers the words show; the
// whole suits the complexity, the percent its range, every wrong choice lies a few steps off
// within the range, and each diagram step converts by its own numbers to percent/100.
TEST_F(PercentsEquivalentFractionTopic, SweepAnswersFollowFromThePartAndWhole)
{
    Generator set;
    sweepQuestions<Generator, Fields>(set, sampleSettings(kPercentsFindingEquivalentFractionTable, 40, 710), 7101,
        checkQuestion);
}

// Each range and complexity reaches its whole extent: every whole the complexity allows and
// the smallest and largest percent of the range.
TEST_F(PercentsEquivalentFractionTopic, RangesAndWholesReachTheirExtent)
{
    Generator set;
    zvSrand(7102);
    struct Row
    {
        Fields fields;
        QSet<qint64> wholes;
        ExactRational lowest, highest;
    };
    for (const Row& r : { Row { { 0, 0, 1, 1, 1, 1, 0 }, { 10, 20, 25, 50 }, ExactRational(2), ExactRational(98) },
             Row { { 0, 1, 0, 0, 0, 0, 1 }, { 200, 300 }, ExactRational(1, 10), ExactRational(9, 10) },
             Row { { 0, 1, 0, 0, 0, 2, 2 }, { 30, 40, 60, 75, 150 }, ExactRational(102), ExactRational(198) } }) {
        set.fields = r.fields;
        QSet<qint64> wholes;
        // Both starting values lie outside what can be drawn, with 198 the largest percent
        // allowed, so the first question replaces them.
        ExactRational lowest(1000), highest(0);
        for (int i = 0; i < 1000; ++i) {
            // The caller owns a made question, so it is held in a smart pointer and freed at the
            // end of each round.
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_NE(q, nullptr);
            const GivenNumbers given = givenNumbers(flatText(q->getQuestion()));
            ASSERT_GE(given.context, 0) << flatText(q->getQuestion()).toStdString();
            wholes.insert(given.whole.num);
            const ExactRational percent = given.part / given.whole * ExactRational(100);
            lowest = std::min(lowest, percent);
            highest = std::max(highest, percent);
        }
        // Compares whole sets, so a whole that should not occur fails just as one that was missed.
        EXPECT_EQ(wholes, r.wholes) << fieldsText(r.fields).toStdString();
        EXPECT_EQ(lowest, r.lowest) << fieldsText(r.fields).toStdString();
        EXPECT_EQ(highest, r.highest) << fieldsText(r.fields).toStdString();
    }
}

// The signature names the part, percent, whole, complexity and context; a set that holds
// every question its settings allow (31 below 1% over the wholes 10 to 50) ends cleanly.
TEST_F(PercentsEquivalentFractionTopic, SignatureNamesTheNumbersAndAFullSetEndsCleanly)
{
    Generator set;
    set.fields = { 0, 1, 1, 1, 1, 1, 1 };
    zvSrand(7103);
    // Remembers the signature seen for each combination of context, part and whole, to test both
    // directions: equal numbers give equal signatures, and different numbers give different ones.
    QHash<QString, QList<qint32>> byNumbers;
    for (int i = 0; i < 200; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        const GivenNumbers given = givenNumbers(flatText(q->getQuestion()));
        const QString key = QStringLiteral("%1:%2/%3").arg(given.context).arg(given.part.text(), given.whole.text());
        const auto& signature = q->signature();
        const QList<qint32> sig(signature.begin(), signature.end());
        EXPECT_EQ(sig.at(0), Generator::kKindCode);
        EXPECT_EQ(sig.at(5), 1);
        EXPECT_EQ(sig.at(6), given.context);
        // For a key not seen before, the lookup falls back to the signature itself and the check
        // passes; for a known key it must equal the stored one.
        EXPECT_EQ(byNumbers.value(key, sig), sig) << key.toStdString();
        byNumbers.insert(key, sig);
    }
    // Were two keys to share a signature, there would be fewer distinct signatures than keys.
    EXPECT_EQ(distinctSignatureCount(byNumbers), byNumbers.size());

    set.fields = { 1, 1, 0, 0, 0, 0, 0 };
    int made = 0;
    // A null question is the expected end. The limit of 100 keeps the loop finite if that end
    // never comes, and the count below then fails.
    for (; made < 100; ++made) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        if (!q)
            break;
        ASSERT_EQ(set.acceptQuestion(q.get()), 1);
        // Released only after the set has accepted the question and taken it over; without this it
        // would be deleted twice.
        q.release();
    }
    EXPECT_EQ(made, 31);
}

TEST_F(PercentsEquivalentFractionTopic, UsualSpaceAfterAndAnsweredSheet)
{
    Generator set;
    zvSrand(7104);
    // Between them the five settings cover the four ways of providing the equation, the three
    // ranges and the three complexities. Word problems appear only with 1% to 100%, as the dialog
    // requires.
    expectUsualSpaceAndAnsweredSheet(set,
        QList<Fields> { { 0, 0, 1, 1, 1, 1, 0 }, { 1, 1, 0, 0, 0, 0, 1 }, { 2, 0, 1, 1, 1, 1, 2 },
            { 3, 1, 0, 0, 0, 2, 0 }, { 3, 0, 1, 0, 1, 1, 2 } },
        QStringLiteral("generators-percents-equivalent-fraction-answered.png"), 2);
}

using PercentsEquivalentFractionPrint = FileWindowTest;

// A set of each way of providing the equation printed with its key, to a PDF and pictures
// beside the test program for a person to look at: the directions and the words on the sheet,
// each percent in the key.
TEST_F(PercentsEquivalentFractionPrint, SetsPrintWithTheirAnswersInTheKey)
{
    MainWindow window;
    zvSrand(7105);
    const std::pair<Fields, bool> sets[] = { { { 0, 0, 1, 1, 1, 1, 0 }, false }, { { 1, 1, 0, 0, 0, 0, 1 }, false },
        { { 2, 0, 1, 1, 1, 1, 2 }, false }, { { 3, 1, 0, 0, 0, 2, 2 }, true } };
    QStringList answers;
    for (const auto& [fields, multipleChoice] : sets) {
        auto* set = new Generator;
        set->fields = fields;
        set->setAnswerType(multipleChoice ? 1 : 0);
        appendGeneratedSet(set, 3);
        ASSERT_EQ(set->questionCount(), 3);
        for (int i = 0; i < set->questionCount(); ++i) {
            MExpQuestion* q = set->questionAt(i);
            // Only the sets with written answers add to the list looked for in the key. Spaces are
            // dropped, so "35 %" is listed as "35%".
            if (!multipleChoice)
                answers << flatText(q->choice(q->answerIndex())).remove(QLatin1Char(' '));
        }
    }
    const QString text = printedText(window, 0, 0, QStringLiteral("generators-percents-equivalent-fraction-page"));
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0) << "an answer key follows the worksheet";
    // Line breaks become single spaces, so a sentence that wraps on the page is still found.
    const QString sheet = text.left(key).simplified();
    EXPECT_TRUE(sheet.contains(QStringLiteral("Solve each problem.")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("What percent of"))) << sheet.toStdString();
    expectAnswersInKey(text.mid(key), answers);

    // The answers in context, red, for a person to look at: on the sheets and one of each set.
    const QString inContext =
        printedText(window, 0, 2, QStringLiteral("generators-percents-equivalent-fraction-in-context-page"));
    EXPECT_TRUE(inContext.contains(QStringLiteral("What percent of")));
    expectAnsweredSheet(firstQuestionOfEachSet(), QStringLiteral("generators-percents-equivalent-fraction-context.png"));
}

} // namespace pct_equivalent_test
