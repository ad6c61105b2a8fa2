#include "app/window/MainWindow.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MShape.h"
#include "generators/percents/MPercentsFindingAnyGenerator.h"
#include "generators/percents/PercentTopicSteps.h"
#include "graphs/MMathList.h"
#include "tests/generators/percents/PercentTextReading.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/generators/ExactRational.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QElapsedTimer>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <cstring>
#include <gtest/gtest.h>

namespace pct_formulas_test {

using namespace zvtest;
using Fields = PercentsFindingAnyFields;
using Generator = MPercentsFindingAnyGenerator;

class PercentsFormulasTopic : public TopicTest
{
};

bool sameFields(const Fields& a, const Fields& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

QString fieldsText(const Fields& f)
{
    return QStringLiteral("{%1 %2%3%4%5 %6 %7 %8}")
        .arg(f.provideEquation)
        .arg(f.scenarioJustNumbers)
        .arg(f.scenarioMoney)
        .arg(f.scenarioSurveys)
        .arg(f.scenarioAttempts)
        .arg(f.percentRange)
        .arg(f.numberKind)
        .arg(f.complexity);
}

// x to the nearest multiple of step, halves up (x positive).
ExactRational nearest(const ExactRational& x, const ExactRational& step)
{
    const ExactRational halfUp = x / step + ExactRational(1, 2);
    return ExactRational(halfUp.num / halfUp.den) * step;
}

// An exact decimal with exactly that many places, as a rounded answer reads.
QString fixedText(const ExactRational& x, int places)
{
    qint64 scale = 1;
    for (int i = 0; i < places; ++i)
        scale *= 10;
    const ExactRational scaled = x * ExactRational(scale);
    if (!scaled.whole())
        return QStringLiteral("not on %1 places: %2").arg(places).arg(x.text());
    const QString digits = QString::number(scaled.num).rightJustified(places + 1, QLatin1Char('0'));
    return digits.left(digits.size() - places) + QLatin1Char('.') + digits.right(places);
}

const QString kNumber = QStringLiteral("(\\d[\\d,]*(?:\\.\\d+)?)");

// What a question says: its context (0 bare numbers, 1 coupon, 2 survey, 3 attempts), what it
// asks (0 percent, 1 part, 2 whole), the two numbers it gives and the unit of its count.
// Context -1 when the words are none of the twelve forms.
struct Problem
{
    int context = -1;
    int asked = -1;
    ExactRational part, percent, whole;
    QString singular, plural;
};

Problem readProblem(const QString& text)
{
    // Which two of part (P), percent (R) and whole (W) each form gives, in the order of its
    // numbers; a unit group gives the counted things.
    struct Form
    {
        int context;
        int asked;
        const char* pattern;
        const char* given; // two of P, R, W in the order the numbers come
        int unitGroup;     // capture group of the unit, 0 for none
    };
    static const Form forms[] = {
        { 0, 0, "^What percent of (N) is (N)\\?$", "WP", 0 },
        { 0, 1, "^What is (N)% of (N)\\?$", "RW", 0 },
        { 0, 2, "^(N)% of what number is (N)\\?$", "RP", 0 },
        { 1, 0,
            "^The regular price of a ([a-z ]+) is \\$(N)\\. \\S+ purchases the \\1 with a coupon and ends up paying "
            "\\$(N) less\\. For what percent off is the coupon\\?$",
            "-WP", 0 },
        { 1, 1,
            "^The regular price of a ([a-z ]+) is \\$(N)\\. \\S+ purchases the \\1 with a coupon for (N)% off\\. How "
            "much did (?:he|she) save\\?$",
            "-WR", 0 },
        { 1, 2,
            "^Using a (N)% off coupon, \\S+ purchases a [a-z ]+ and ends up saving \\$(N)\\. What was the regular "
            "price\\?$",
            "RP", 0 },
        { 2, 0,
            "^A survey shows that (N) out of (N) (students|people) prefer ([a-zA-Z ]+) over [a-zA-Z ]+\\. What "
            "percent of \\3 said they prefer \\4\\?$",
            "PW", 3 },
        { 2, 1,
            "^A survey shows that (N)% of (students|people) prefer ([a-zA-Z ]+) over [a-zA-Z ]+\\. If (N) \\2 "
            "participated in the survey, how many \\2 said they prefer \\3\\?$",
            "R--W", 2 },
        { 2, 2,
            "^A survey shows that (N)% of (students|people) prefer ([a-zA-Z ]+) over [a-zA-Z ]+\\. If (N) "
            "(?:students?|people|person) said they prefer \\3, how many \\2 participated in the survey\\?$",
            "R--P", 2 },
        { 3, 0,
            "^\\S+ made (N) out of (N) (free throw|ring toss|field goal|penalty kick) attempts\\. What percent did "
            "(?:he|she) make\\?$",
            "PW", 3 },
        { 3, 1,
            "^\\S+ attempted (N) (free throws|ring tosses|field goals|penalty kicks) and made (N)% of them\\. How "
            "many \\2 did (?:he|she) make\\?$",
            "W-R", 2 },
        { 3, 2,
            "^\\S+ made (N)% of (?:his|her) (free throw|ring toss|field goal|penalty kick) attempts\\. If (?:he|she) "
            "made (N) \\2(?:s|es)?, how many did (?:he|she) attempt\\?$",
            "R-P", 2 },
    };
    static const QList<QRegularExpression> patterns = [] {
        QList<QRegularExpression> out;
        for (const Form& form : forms)
            out << QRegularExpression(QString::fromLatin1(form.pattern).replace(QStringLiteral("(N)"), kNumber));
        return out;
    }();
    for (int i = 0; i < patterns.size(); ++i) {
        const QRegularExpressionMatch m = patterns.at(i).match(text);
        if (!m.hasMatch())
            continue;
        const Form& form = forms[i];
        Problem p;
        p.context = form.context;
        p.asked = form.asked;
        for (int g = 0; form.given[g]; ++g) {
            ExactRational* slot = form.given[g] == 'P' ? &p.part
                : form.given[g] == 'R'                 ? &p.percent
                : form.given[g] == 'W'                 ? &p.whole
                                                       : nullptr;
            if (slot)
                *slot = exactNumber(m.captured(g + 1));
        }
        if (form.context == 1)
            p.singular = QStringLiteral("dollar"), p.plural = QStringLiteral("dollars");
        else if (form.unitGroup > 0) {
            const QString unit = m.captured(form.unitGroup);
            static const QHash<QString, std::pair<const char*, const char*>> units {
                { "students", { "student", "students" } }, { "people", { "person", "people" } },
                { "free throw", { "free throw", "free throws" } }, { "free throws", { "free throw", "free throws" } },
                { "ring toss", { "ring toss", "ring tosses" } }, { "ring tosses", { "ring toss", "ring tosses" } },
                { "field goal", { "field goal", "field goals" } }, { "field goals", { "field goal", "field goals" } },
                { "penalty kick", { "penalty kick", "penalty kicks" } },
                { "penalty kicks", { "penalty kick", "penalty kicks" } } };
            const auto names = units.value(unit);
            p.singular = QString::fromLatin1(names.first);
            p.plural = QString::fromLatin1(names.second);
        }
        return p;
    }
    return {};
}

// The steps a value is rounded to (a tenth, a hundredth below 1%), and its places.
int roundedPlaces(const Fields& f) { return f.percentRange == PercentBelowOne ? 2 : 1; }
ExactRational roundingStep(const Fields& f) { return ExactRational(1, f.percentRange == PercentBelowOne ? 100 : 10); }

// The asked value worked out from the two given: part/whole × 100, percent/100 × whole or
// part × 100/percent; rounded where the settings round (the given percent is the rounded one).
ExactRational askedValue(const Fields& f, const Problem& p)
{
    const ExactRational hundred(100);
    const ExactRational exact = p.asked == PercentAskedPercent ? p.part / p.whole * hundred
        : p.asked == PercentAskedPart                          ? p.percent / hundred * p.whole
                                                               : p.part * hundred / p.percent;
    return f.numberKind == PercentDecimalsRounded ? nearest(exact, roundingStep(f)) : exact;
}

// A choice as the answer writes it: the value with "%" for a percent, "$" and cents for money,
// else the value and its unit (none for bare numbers). Empty when it reads otherwise.
bool readChoice(const Fields& f, const Problem& p, const QString& text, ExactRational& value)
{
    QRegularExpression form;
    if (p.asked == PercentAskedPercent)
        form.setPattern(QStringLiteral("^%1 ?%$").arg(kNumber));
    else if (p.context == 1)
        form.setPattern(QStringLiteral("^\\$%1$").arg(kNumber));
    else
        form.setPattern(QStringLiteral("^%1(?: (%2|%3))?$")
                            .arg(kNumber, QRegularExpression::escape(p.singular), QRegularExpression::escape(p.plural)));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return false;
    value = exactNumber(m.captured(1));
    // The unit agrees with the count; bare numbers carry none; a rounded value shows its places.
    if (p.asked != PercentAskedPercent && p.context != 1) {
        const QString unit = value == ExactRational(1) ? p.singular : p.plural;
        if (m.captured(2) != unit)
            return false;
    }
    if (p.context == 1 && !value.whole() && m.captured(1).section(QLatin1Char('.'), 1).size() != 2)
        return false;
    if (f.numberKind == PercentDecimalsRounded && p.context != 1)
        return m.captured(1) == fixedText(value, roundedPlaces(f));
    return true;
}

// The percent range and the kind of numbers the settings ask for, shown by the given numbers.
QString checkNumbers(const Fields& f, const Problem& p)
{
    const ExactRational hundred(100);
    // The percent as the problem has it: given, or exactly part/whole where it is asked.
    const ExactRational percent = p.asked == PercentAskedPercent ? p.part / p.whole * hundred : p.percent;
    const bool rounded = f.numberKind == PercentDecimalsRounded;
    const bool inRange = f.percentRange == PercentBelowOne ? percent > ExactRational(0) && percent < ExactRational(1)
        : f.percentRange == PercentOneToHundred            ? percent >= ExactRational(1) && percent < hundred
                                                           : percent > hundred && percent < ExactRational(200);
    if (!inRange)
        return QStringLiteral("percent %1 outside range %2").arg(percent.text()).arg(f.percentRange);
    const ExactRational gridStep = f.numberKind == PercentIntegersOnly ? ExactRational(1) : roundingStep(f);
    const bool onGrid = (percent / gridStep).whole();
    if ((rounded && p.asked == PercentAskedPercent) ? (percent * ExactRational(10000)).whole() : !onGrid)
        return QStringLiteral("percent %1 is not of number kind %2").arg(percent.text()).arg(f.numberKind);

    // A given whole: 9 to 99, or tenths of those where the numbers are decimals above 1%
    // (always for short decimals, half the time where they are rounded).
    if (p.asked != PercentAskedWhole) {
        const bool tenths = f.percentRange != PercentBelowOne && f.numberKind != PercentIntegersOnly;
        const bool whole = f.percentRange == PercentBelowOne || f.numberKind != PercentSomeDecimals;
        const auto from9To99 = [](const ExactRational& x) {
            return x.whole() && x >= ExactRational(9) && x <= ExactRational(99);
        };
        if (!(whole && from9To99(p.whole)) && !(tenths && from9To99(p.whole * ExactRational(10))))
            return QStringLiteral("whole %1 for settings %2").arg(p.whole.text(), fieldsText(f));
    }
    if (p.asked != PercentAskedPart && !(p.part * (f.percentRange == PercentBelowOne ? hundred : ExactRational(10))).whole())
        return QStringLiteral("part %1 has too many places").arg(p.part.text());
    return {};
}

// How far a wrong percent may lie from the true one: five of the range's steps.
ExactRational wrongPercentStep(const Fields& f)
{
    if (f.percentRange != PercentBelowOne)
        return ExactRational(1);
    return ExactRational(1, f.numberKind == PercentDecimalsRounded ? 100 : 10);
}

// The equation read from the work and answer figures: a × (b over c) = d, where d may be the
// answer figure's value alone.
struct Equation
{
    ExactRational a, b, c, d;
    bool whole = false;
};

void collectDescriptions(const MShape* shape, QStringList& out)
{
    if (!shape)
        return;
    if (!shape->descriptionText.IsEmpty()) {
        static const QRegularExpression beforeStop(QStringLiteral("\\s+([.,%])"));
        out << shape->descriptionText.ToQString().simplified().replace(beforeStop, QStringLiteral("\\1"));
    }
    for (int i = 0; MGeometryElement* child = shape->elementAt(i); ++i)
        collectDescriptions(dynamic_cast<MShape*>(child), out);
}

QString checkEquation(const Fields& f, const MExpQuestion& q, const Problem& p, const ExactRational& answer)
{
    if (f.provideEquation == PercentNoEquation)
        return q.workShape() || q.answerShape() ? QStringLiteral("an equation nobody asked for") : QString();
    if (!q.workShape() || !q.answerShape())
        return QStringLiteral("a work or answer figure is missing");
    if (!q.alwaysShowWorkShape() || !q.stillShowAnswerWithWorkShape())
        return QStringLiteral("the equation does not show with the choices and the answer");
    QStringList texts;
    collectDescriptions(q.workShape(), texts);
    collectDescriptions(q.answerShape(), texts);
    const QString all = texts.join(QLatin1Char('\n'));
    const QString n = kNumber;
    static const QRegularExpression full(QStringLiteral("unit-conversion diagram: %1 times the fraction %1 over %1, "
                                                        "equals (?:%1|a blank box labeled)%?\\.")
                                             .replace(QStringLiteral("%1"), n));
    static const QRegularExpression values(
        QStringLiteral("filled into the unit-conversion diagram: %1 times %1 over %1, equals %1\\.").replace(
            QStringLiteral("%1"), n));
    static const QRegularExpression result(
        QStringLiteral("final answer filled into the unit-conversion diagram: %1%?\\.").replace(QStringLiteral("%1"), n));
    static const QRegularExpression blank(QStringLiteral("^A blank work area for a unit conversion\\.$"));
    static const QRegularExpression boxes(QStringLiteral("^A unit-conversion diagram with blank boxes for the values"));

    Equation e;
    QRegularExpressionMatch m;
    const QString work = texts.value(0);
    switch (f.provideEquation) {
    case PercentEquationInKeyOnly:
        if (!blank.match(work).hasMatch() || !(m = full.match(all)).hasMatch() || m.captured(4).isEmpty())
            return QStringLiteral("key-only equation reads \"%1\"").arg(all);
        break;
    case PercentEquationWithBlanks:
        if (!boxes.match(work).hasMatch() || !(m = values.match(all)).hasMatch())
            return QStringLiteral("equation with blanks reads \"%1\"").arg(all);
        break;
    default: {
        QRegularExpressionMatch r;
        if (!(m = full.match(work)).hasMatch() || !m.captured(4).isEmpty() || !(r = result.match(all)).hasMatch())
            return QStringLiteral("full equation reads \"%1\"").arg(all);
        e.d = exactNumber(r.captured(1));
        break;
    }
    }
    e.a = exactNumber(m.captured(1));
    e.b = exactNumber(m.captured(2));
    e.c = exactNumber(m.captured(3));
    if (!m.captured(4).isEmpty())
        e.d = exactNumber(m.captured(4));

    // The order of the values by what is asked, from the question's own numbers.
    const ExactRational hundred(100);
    const ExactRational percent = p.asked == PercentAskedPercent ? answer : p.percent;
    const ExactRational part = p.asked == PercentAskedPart ? answer : p.part;
    const ExactRational whole = p.asked == PercentAskedWhole ? answer : p.whole;
    const ExactRational expected[3][4] = { { hundred, part, whole, percent }, { whole, percent, hundred, part },
        { part, hundred, percent, whole } };
    const ExactRational* x = expected[p.asked];
    if (e.a != x[0] || e.b != x[1] || e.c != x[2] || e.d != x[3])
        return QStringLiteral("equation %1 × %2/%3 = %4 for \"%5\"").arg(e.a.text(), e.b.text(), e.c.text(), e.d.text(), all);
    // The equation works: exactly, or to the rounding step where the numbers are rounded.
    const ExactRational worked = e.a * e.b / e.c;
    if (f.numberKind == PercentDecimalsRounded ? nearest(worked, roundingStep(f)) != e.d : worked != e.d)
        return QStringLiteral("the equation %1 × %2/%3 does not give %4").arg(e.a.text(), e.b.text(), e.c.text(), e.d.text());
    return {};
}

// Everything a question must be, worked out from the numbers its words show.
QString checkQuestion(const Fields& f, MExpQuestion& q)
{
    const QString text = flatText(q.getQuestion());
    const Problem p = readProblem(text);
    if (p.context < 0)
        return QStringLiteral("unknown words \"%1\"").arg(text);
    const qint32 allowed[4] = { f.scenarioJustNumbers, f.scenarioMoney, f.scenarioSurveys, f.scenarioAttempts };
    if (!allowed[p.context] || p.asked != f.complexity)
        return QStringLiteral("context %1 asking %2 for settings %3").arg(p.context).arg(p.asked).arg(fieldsText(f));
    const QString numbers = checkNumbers(f, p);
    if (!numbers.isEmpty())
        return numbers;

    const ExactRational answer = askedValue(f, p);
    const int count = q.choiceCount();
    const QString distinct = choicesDistinct(q, count);
    if (!distinct.isEmpty())
        return distinct;
    for (int i = 0; i < count; ++i) {
        const QString choice = flatText(q.choice(i));
        ExactRational value;
        if (!readChoice(f, p, choice, value))
            return QStringLiteral("choice %1 \"%2\" does not read as an answer").arg(i).arg(choice);
        if (i == q.answerIndex()) {
            if (value != answer)
                return QStringLiteral("answer \"%1\", expected %2").arg(choice, answer.text());
            continue;
        }
        if (value == answer)
            return QStringLiteral("wrong choice \"%1\" is the answer").arg(choice);
        if (p.asked == PercentAskedPercent) {
            const ExactRational away = (value - answer) / wrongPercentStep(f);
            const bool fits = value > ExactRational(0) && value != ExactRational(100)
                && (f.percentRange != PercentBelowOne || value < ExactRational(1))
                && (f.percentRange != PercentOneToHundred || value < ExactRational(100));
            if (!away.whole() || away < ExactRational(-5) || away > ExactRational(5) || !fits)
                return QStringLiteral("wrong percent %1 for %2").arg(value.text(), answer.text());
            continue;
        }
        // A wrong part or whole moves in whole steps or tenths from the answer, so it keeps
        // the answer's places; a wrong part is never 0, nor 1 or more below 1%.
        const ExactRational places(f.percentRange == PercentBelowOne ? 100 : 10);
        if (!(value * places).whole())
            return QStringLiteral("wrong value %1 has too many places").arg(value.text());
        if (p.asked == PercentAskedPart
            && (value == ExactRational(0) || (f.percentRange == PercentBelowOne && value >= ExactRational(1))))
            return QStringLiteral("wrong part %1").arg(value.text());
    }
    return checkEquation(f, q, p, answer);
}

TEST_F(PercentsFormulasTopic, DialogShowsItsControlsAndStartValues)
{
    Generator set;
    MPercentsFindingAnyOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Solving Percent Problems with Formulas"));
    EXPECT_TRUE(sameFields(set.fields, Fields { 0, 0, 1, 1, 1, 1, 0, 0 })) << fieldsText(set.fields).toStdString();
    for (const auto& [name, text] : std::initializer_list<std::pair<const char*, const char*>> {
             { "groupBox_3", "Provide equation" }, { "groupBox", "Percent range" }, { "groupBox_2", "Scenarios" },
             { "groupBox_4", "Percents and numbers" }, { "groupBoxComplexity", "Complexity" } })
        EXPECT_EQ(widget<QGroupBox>(d, name)->title(), QLatin1String(text)) << name;
    for (const auto& [name, text] : std::initializer_list<std::pair<const char*, const char*>> {
             { "radioButtonProvideNothing", "No" }, { "radioButtonProvideBlank", "No, but include with answer sheet" },
             { "radioButtonProvideWorkArea", "Equation with blanks" },
             { "radioButtonProvideFullRepresentation", "Full equation" },
             { "radioButtonNumbersIntegers", "Integers only" }, { "radioButtonNumbersDecimals", "Some decimals" },
             { "radioButtonNumbersDecimalsRounding", "Decimals, require rounding" },
             { "radioButtonComplexityFindPercentDivision", "Find the percent" },
             { "radioButtonComplexityFindPart", "Find the part" }, { "radioButtonComplecityFindWhole", "Find the whole" } })
        EXPECT_EQ(widget<QRadioButton>(d, name)->text(), QLatin1String(text)) << name;

    set.optionsToDialog();
    showAndExpose(d);
    for (const char* name : { "radioButtonProvideNothing", "radioButtonPercent1To100", "radioButtonNumbersIntegers",
             "radioButtonComplexityFindPercentDivision", "freeResponse" })
        EXPECT_TRUE(widget<QRadioButton>(d, name)->isChecked()) << name;
    for (const char* name : { "checkBoxScenarioMoney", "checkBoxScenarioSurveys", "checkBoxScenarioAttempts" })
        EXPECT_TRUE(widget<QCheckBox>(d, name)->isChecked() && widget<QCheckBox>(d, name)->isEnabled()) << name;
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxScenarioJustNumbers")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));
}

// Stories only for whole-number percents from 1% to 100%; never whole numbers below 1%;
// never no scenario at all; the presets choose stories, 1% to 100% and what is asked, and
// leave the equation and the kind of numbers.
TEST_F(PercentsFormulasTopic, DialogRulesPresetsAndExchange)
{
    Generator set;
    MPercentsFindingAnyOptions* d = set.dialog();
    set.optionsToDialog();
    showAndExpose(d);
    const char* const stories[] = { "checkBoxScenarioMoney", "checkBoxScenarioSurveys", "checkBoxScenarioAttempts" };
    const auto expectStories = [&](bool enabled, bool checked, const char* when) {
        for (const char* name : stories) {
            EXPECT_EQ(widget<QCheckBox>(d, name)->isEnabled(), enabled) << name << " " << when;
            EXPECT_EQ(widget<QCheckBox>(d, name)->isChecked(), checked) << name << " " << when;
        }
    };

    clickIndicator(widget<QRadioButton>(d, "radioButtonPercentLessThan1"));
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonNumbersIntegers")->isEnabled());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonNumbersDecimals")->isChecked());
    expectStories(false, false, "below 1%");
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxScenarioJustNumbers")->isChecked());
    EXPECT_TRUE(sameFields(d->fields, Fields { 0, 1, 0, 0, 0, 0, 1, 0 })) << fieldsText(d->fields).toStdString();

    // Back to 1% to 100% with integers: the stories are offered again, still unchecked.
    clickIndicator(widget<QRadioButton>(d, "radioButtonPercent1To100"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonNumbersIntegers")->isEnabled());
    expectStories(false, false, "1% to 100% with decimals");
    clickIndicator(widget<QRadioButton>(d, "radioButtonNumbersIntegers"));
    expectStories(true, false, "1% to 100% with integers");
    // Above 100% the stories go even with integers; so do decimals of either kind.
    for (const char* choice :
        { "radioButtonPercentGreaterThan100", "radioButtonNumbersDecimals", "radioButtonNumbersDecimalsRounding" }) {
        clickIndicator(widget<QRadioButton>(d, "radioButtonPercent1To100"));
        clickIndicator(widget<QRadioButton>(d, "radioButtonNumbersIntegers"));
        clickIndicator(widget<QCheckBox>(d, "checkBoxScenarioSurveys"));
        EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxScenarioSurveys")->isChecked());
        clickIndicator(widget<QRadioButton>(d, choice));
        expectStories(false, false, choice);
        EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxScenarioJustNumbers")->isChecked()) << choice;
    }
    // The last scenario cannot go: bare numbers come back at once.
    clickIndicator(widget<QCheckBox>(d, "checkBoxScenarioJustNumbers"));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxScenarioJustNumbers")->isChecked());

    // The presets set 1% to 100% and the stories, which the rounding then clears again.
    struct Preset
    {
        const char* button;
        Fields expected;
    };
    clickIndicator(widget<QRadioButton>(d, "radioButtonProvideWorkArea"));
    clickIndicator(widget<QRadioButton>(d, "multipleChoice"));
    for (const Preset& p : { Preset { "hard", { 2, 1, 0, 0, 0, 1, 2, 2 } }, Preset { "easy", { 2, 1, 0, 0, 0, 1, 2, 0 } },
             Preset { "medium", { 2, 1, 0, 0, 0, 1, 2, 1 } } }) {
        clickIndicator(widget<QRadioButton>(d, "radioButtonPercentGreaterThan100"));
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_TRUE(sameFields(d->fields, p.expected)) << p.button << " " << fieldsText(d->fields).toStdString();
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonPercent1To100")->isChecked()) << p.button;
        expectStories(false, false, p.button);
    }
    // With integers they check the stories and leave bare numbers off.
    clickIndicator(widget<QRadioButton>(d, "radioButtonNumbersIntegers"));
    QTest::mouseClick(widget<QPushButton>(d, "hard"), Qt::LeftButton);
    EXPECT_TRUE(sameFields(d->fields, Fields { 2, 0, 1, 1, 1, 1, 0, 2 })) << fieldsText(d->fields).toStdString();
    expectStories(true, true, "hard with integers");
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplecityFindWhole")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("generators-percents-formulas-dialog.png")));
    set.optionsFromDialog();
    EXPECT_TRUE(sameFields(set.fields, Fields { 2, 0, 1, 1, 1, 1, 0, 2 }));
    EXPECT_TRUE(set.isMultipleChoice());

    // What a stored set holds shows in the controls, with the rules applied.
    set.fields = { 3, 0, 1, 0, 0, 2, 2, 1 };
    set.optionsToDialog();
    d->hide();
    showAndExpose(d);
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonProvideFullRepresentation")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonPercentGreaterThan100")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonNumbersDecimalsRounding")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityFindPart")->isChecked());
    EXPECT_TRUE(sameFields(d->fields, Fields { 3, 1, 0, 0, 0, 2, 2, 1 })) << fieldsText(d->fields).toStdString();
    EXPECT_TRUE(waitForSamplesOf(d));
}

TEST_F(PercentsFormulasTopic, StoredRecordGoldenRoundTripNewerAndClamped)
{
    Generator set;
    set.setMultipleChoice(true);
    set.fields = { 2, 1, 0, 0, 0, 2, 1, 2 };
    const QByteArray tail = Bytes().i32(1).i32(1).i32(2).u8(1).u8(0).u8(0).u8(0).i32(2).i32(1).i32(2);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    struct Clamped
    {
        QByteArray tail;
        Fields expected;
    };
    // Out-of-range values come back in range; whole numbers below 1% become short decimals;
    // stories with decimals or outside 1% to 100% are cleared and bare numbers stand in; any
    // byte but 0 reads as set.
    for (const Clamped& c : {
             Clamped { Bytes().i32(1).i32(0).i32(9).u8(0).u8(1).u8(1).u8(0).i32(-3).i32(0).i32(7),
                 { 3, 1, 0, 0, 0, 0, 1, 2 } },
             Clamped { Bytes().i32(1).i32(0).i32(-1).u8(0).u8(0).u8(0).u8(0).i32(1).i32(5).i32(-1),
                 { 0, 1, 0, 0, 0, 1, 2, 0 } },
             Clamped { Bytes().i32(1).i32(0).i32(1).u8(0).u8(7).u8(0).u8(9).i32(1).i32(0).i32(1),
                 { 1, 0, 1, 0, 1, 1, 0, 1 } },
             Clamped { Bytes().i32(1).i32(0).i32(1).u8(0).u8(1).u8(1).u8(1).i32(1).i32(1).i32(1),
                 { 1, 1, 0, 0, 0, 1, 1, 1 } } }) {
        Generator clamped;
        ASSERT_NE(clamped.dialog(), nullptr);
        loadSet(clamped, withTail(record, tail.size(), c.tail));
        EXPECT_TRUE(sameFields(clamped.fields, c.expected)) << toHex(c.tail) << " " << fieldsText(clamped.fields).toStdString();
        EXPECT_TRUE(sameFields(clamped.dialog()->fields, c.expected)) << "a load fills its dialog";
    }
    expectNewerAndCutRecordsRefused<Generator>(record, tail);
}

TEST_F(PercentsFormulasTopic, DirectionsNameTheRounding)
{
    Generator set;
    struct Row
    {
        Fields fields;
        const char* directions;
    };
    for (const Row& r : { Row { { 0, 0, 1, 1, 1, 1, 0, 0 }, "Solve each problem." },
             Row { { 0, 1, 0, 0, 0, 0, 1, 2 }, "Solve each problem." },
             Row { { 0, 1, 0, 0, 0, 1, 2, 1 }, "Solve each problem.  Round your answers to the nearest tenth." },
             Row { { 0, 1, 0, 0, 0, 2, 2, 0 }, "Solve each problem.  Round your answers to the nearest tenth percent." },
             Row { { 0, 1, 0, 0, 0, 0, 2, 0 },
                 "Solve each problem.  Round your answers to the nearest hundredth percent." },
             Row { { 0, 1, 0, 0, 0, 0, 2, 2 }, "Solve each problem.  Round your answers to the nearest hundredth." } }) {
        set.fields = r.fields;
        set.setDirections();
        EXPECT_EQ(set.directions().ToQString(), QLatin1String(r.directions)) << fieldsText(r.fields).toStdString();
        EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Solving Percent Problems with Formulas"));
    }
}

// Every answer is worked out from the two numbers the words give, exactly or rounded as the
// settings say from the given (rounded) percent; the numbers keep their range and kind, every
// wrong choice is wrong, and the equation holds the question's numbers in the order of what is
// asked and works.
TEST_F(PercentsFormulasTopic, SweepAnswersFollowFromTheGivenNumbers)
{
    Generator set;
    sweepQuestions<Generator, Fields>(set, sampleSettings(kPercentsFindingAnyTable, 48, 712), 7121, checkQuestion);
}

// Each range reaches near both its ends (its very ends, 2% and 98% for example, come once in
// a few hundred draws); a part asked of a rounded percent that comes out whole still shows
// its tenth.
TEST_F(PercentsFormulasTopic, RangesReachTheirEndsAndRoundedAnswersKeepTheirPlaces)
{
    Generator set;
    zvSrand(7122);
    struct Row
    {
        Fields fields;
        ExactRational lowest, highest, within;
    };
    for (const Row& r : { Row { { 0, 1, 0, 0, 0, 0, 1, 0 }, ExactRational(2, 100), ExactRational(98, 100), ExactRational(1, 10) },
             Row { { 0, 1, 0, 0, 0, 1, 0, 0 }, ExactRational(2), ExactRational(98), ExactRational(5) },
             Row { { 0, 1, 0, 0, 0, 2, 1, 0 }, ExactRational(102), ExactRational(198), ExactRational(5) } }) {
        set.fields = r.fields;
        ExactRational lowest(1000), highest(0);
        for (int i = 0; i < 400; ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_NE(q, nullptr);
            const Problem p = readProblem(flatText(q->getQuestion()));
            ASSERT_EQ(p.context, 0) << flatText(q->getQuestion()).toStdString();
            const ExactRational percent = p.part / p.whole * ExactRational(100);
            lowest = std::min(lowest, percent);
            highest = std::max(highest, percent);
        }
        EXPECT_GE(lowest, r.lowest) << fieldsText(r.fields).toStdString();
        EXPECT_LE(lowest, r.lowest + r.within) << fieldsText(r.fields).toStdString();
        EXPECT_LE(highest, r.highest) << fieldsText(r.fields).toStdString();
        EXPECT_GE(highest, r.highest - r.within) << fieldsText(r.fields).toStdString();
    }

    // Find the part with rounding: whole 9 and 22.2% give 1.998, answered 2.0.
    set.fields = { 3, 1, 0, 0, 0, 1, 2, 1 };
    bool sawWholeAnswer = false;
    for (int i = 0; i < 600 && !sawWholeAnswer; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        const QString answer = flatText(q->choice(q->answerIndex()));
        sawWholeAnswer = answer.endsWith(QStringLiteral(".0"));
    }
    EXPECT_TRUE(sawWholeAnswer) << "a whole rounded answer shows its tenth";
}

// Wrong percents lie one to five of the range's steps from the true one and stay in the
// range; a story's answer of one takes the singular; a coupon's answer is money.
TEST_F(PercentsFormulasTopic, WrongChoicesAndUnits)
{
    Generator set;
    zvSrand(7123);
    set.setAnswerType(1);
    set.fields = { 0, 0, 1, 1, 1, 1, 0, 1 };
    bool sawSingular = false, sawMoney = false;
    for (int i = 0; i < 1500 && !(sawSingular && sawMoney); ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        const QString answer = flatText(q->choice(q->answerIndex()));
        sawMoney |= answer.startsWith(QLatin1Char('$'));
        static const QRegularExpression one(QStringLiteral("^1 (student|person|free throw|ring toss|field goal|penalty kick)$"));
        sawSingular |= one.match(answer).hasMatch();
        const QString failure = checkQuestion(set.fields, *q);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    }
    EXPECT_TRUE(sawSingular);
    EXPECT_TRUE(sawMoney);
}

// The signature names the part, percent, whole, what is asked and the context: the same
// numbers give the same signature, different numbers different ones.
TEST_F(PercentsFormulasTopic, SignatureNamesTheNumbers)
{
    Generator set;
    set.fields = { 0, 1, 1, 1, 1, 1, 0, 1 };
    zvSrand(7124);
    QHash<QString, QList<qint32>> byNumbers;
    for (int i = 0; i < 300; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        const Problem p = readProblem(flatText(q->getQuestion()));
        const QString key = QStringLiteral("%1:%2%/%3").arg(p.context).arg(p.percent.text(), p.whole.text());
        const auto& signature = q->signature();
        const QList<qint32> sig(signature.begin(), signature.end());
        EXPECT_EQ(sig.at(0), Generator::kKindCode);
        EXPECT_EQ(sig.at(5), PercentAskedPart);
        EXPECT_EQ(sig.at(6), p.context);
        EXPECT_EQ(byNumbers.value(key, sig), sig) << key.toStdString();
        byNumbers.insert(key, sig);
    }
    EXPECT_EQ(distinctSignatureCount(byNumbers), byNumbers.size());
}

// Whole-number percents below 1% do not exist; settings that ask for them anyway (never from
// the dialog or a file) end the build cleanly instead of drawing forever.
TEST_F(PercentsFormulasTopic, WholePercentsBelowOnePercentEndCleanly)
{
    Generator set;
    set.fields = { 0, 1, 0, 0, 0, 0, 0, 0 };
    zvSrand(7125);
    std::unique_ptr<MExpQuestion> q(set.makeQuestion());
    EXPECT_EQ(q, nullptr);
}

TEST_F(PercentsFormulasTopic, UsualSpaceAfterAndAnsweredSheet)
{
    Generator set;
    zvSrand(7126);
    expectUsualSpaceAndAnsweredSheet(set,
        QList<Fields> { { 0, 0, 1, 1, 1, 1, 0, 0 }, { 1, 1, 0, 0, 0, 0, 1, 1 }, { 2, 0, 1, 1, 1, 1, 0, 2 },
            { 3, 1, 0, 0, 0, 2, 2, 0 }, { 3, 1, 0, 0, 0, 1, 2, 1 } },
        QStringLiteral("generators-percents-formulas-answered.png"), 2);
}

using PercentsFormulasPrint = FileWindowTest;

// A set of each way of providing the equation printed with its key, to a PDF and pictures
// beside the test program for a person to look at: the directions and the words on the
// sheet, each answer in the key, the sign of a rounded equation.
TEST_F(PercentsFormulasPrint, SetsPrintWithTheirAnswersInTheKey)
{
    MainWindow window;
    zvSrand(7127);
    const std::pair<Fields, bool> sets[] = { { { 0, 0, 1, 1, 1, 1, 0, 0 }, false },
        { { 1, 1, 0, 0, 0, 0, 1, 1 }, false }, { { 2, 0, 1, 1, 1, 1, 0, 2 }, false },
        { { 3, 1, 0, 0, 0, 1, 2, 1 }, true } };
    QStringList answers;
    for (const auto& [fields, multipleChoice] : sets) {
        auto* set = new Generator;
        set->fields = fields;
        set->setAnswerType(multipleChoice ? 1 : 0);
        appendGeneratedSet(set, 3);
        ASSERT_EQ(set->questionCount(), 3);
        for (int i = 0; i < set->questionCount(); ++i) {
            MExpQuestion* q = set->questionAt(i);
            if (!multipleChoice)
                answers << flatText(q->choice(q->answerIndex())).remove(QLatin1Char(' '));
        }
    }
    const QString text = printedText(window, 0, 0, QStringLiteral("generators-percents-formulas-page"));
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0) << "an answer key follows the worksheet";
    const QString sheet = text.left(key).simplified();
    EXPECT_TRUE(sheet.contains(QStringLiteral("Solve each problem.  Round your answers to the nearest tenth.").simplified()))
        << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("What was the regular price?"))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QChar(0x2248))) << "the rounded equation reads approximately equal";
    expectAnswersInKey(text.mid(key), answers);

    const QString inContext = printedText(window, 0, 2, QStringLiteral("generators-percents-formulas-in-context-page"));
    EXPECT_TRUE(inContext.contains(QStringLiteral("What is")));
    expectAnsweredSheet(firstQuestionOfEachSet(), QStringLiteral("generators-percents-formulas-context.png"));
}

} // namespace pct_formulas_test
