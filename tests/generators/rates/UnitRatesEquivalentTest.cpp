#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "generators/rates/MUnitRatesEquivalentGenerator.h"
#include "graphs/MMathList.h"
#include "kit/diagrams/DiagramPairs.h"
#include "math/objects/MMathObject.h"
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
#include <cstring>
#include <gtest/gtest.h>
#include <numeric>
#include <optional>

namespace unit_rates_test {

using namespace zvtest;

class UnitRatesEquivalentTopic : public TopicTest
{
};

using UrFields = UnitRatesEquivalentFields;

bool urSame(const UrFields& a, const UrFields& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

QString urMarkup(const MMathList& list)
{
    return list.toInputMarkup().ToQString();
}

// The words as one line: math brackets dropped and every run of blanks one blank.
QString urFlat(const MMathList& list)
{
    QString text = urMarkup(list);
    static const QRegularExpression math(QStringLiteral("\\[\\s*([^\\]]*?)\\s*\\]"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    text.replace(math, QStringLiteral("\\1"));
    text.replace(QRegularExpression(QStringLiteral("\\s*/\\s*")), QStringLiteral("/"));
    return text.replace(blanks, QStringLiteral(" ")).trimmed();
}

// The amounts a flat text states, in order: whole numbers, decimals, fractions and mixed
// numbers, with or without a dollar sign.
QList<ExactRational> urAmounts(const QString& flat)
{
    static const QRegularExpression number(QStringLiteral("(\\d+) (\\d+)/(\\d+)|(\\d+)/(\\d+)|(\\d+)\\.(\\d+)|(\\d+)"));
    QList<ExactRational> out;
    for (auto it = number.globalMatch(flat); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            out << ExactRational(m.captured(1).toLongLong())
                    + ExactRational(m.captured(2).toLongLong(), m.captured(3).toLongLong());
        } else if (!m.captured(4).isEmpty()) {
            out << ExactRational(m.captured(4).toLongLong(), m.captured(5).toLongLong());
        } else if (!m.captured(6).isEmpty()) {
            qint64 scale = 1;
            for (int i = 0; i < m.captured(7).size(); ++i)
                scale *= 10;
            out << ExactRational(m.captured(6).toLongLong() * scale + m.captured(7).toLongLong(), scale);
        } else {
            out << ExactRational(m.captured(8).toLongLong());
        }
    }
    return out;
}

bool urWholeFrom(const ExactRational& v, qint64 low, qint64 high)
{
    return v.whole() && v.num >= low && v.num <= high;
}

// The unit rates each kind of number allows: q from 2 to 10; a half, a quarter, three quarters,
// q and a half or a quarter below 10, 9 1/2 and 9 3/4; tenths, q and some tenths below 10.
bool urUnitRateOfKind(const ExactRational& u, qint32 numbers)
{
    if (numbers == UnitRatesFractions) {
        if (u == ExactRational(1, 2) || u == ExactRational(1, 4) || u == ExactRational(3, 4))
            return true;
        if (u.den != 2 && u.den != 4)
            return false;
        const ExactRational rest = u - ExactRational(u.num / u.den);
        return (rest == ExactRational(1, 2) || rest == ExactRational(1, 4)) ? u.num / u.den >= 2 && u.num / u.den <= 9
                                                                            : u == ExactRational(39, 4);
    }
    if (numbers == UnitRatesDecimals)
        return !u.whole() && (u.den == 10 || u.den == 5 || u.den == 2) && u > ExactRational(0) && u < ExactRational(10);
    return urWholeFrom(u, 2, 10);
}

// What the question is about, read from its words.
std::optional<qint32> urScenarioOf(const QString& text)
{
    if (text.contains(QStringLiteral("per dollar")) || text.contains(QStringLiteral("can you buy")))
        return UnitRatesHowMany;
    if (text.contains(QStringLiteral("cost")) || text.contains(QStringLiteral("At a price of")))
        return UnitRatesPrice;
    if (text.contains(QStringLiteral("how far")) || text.contains(QStringLiteral("What is the speed")))
        return UnitRatesSpeed;
    if (text.contains(QStringLiteral("how long")) || text.contains(QStringLiteral("What is the pace")))
        return UnitRatesPace;
    return std::nullopt;
}

bool urScenarioEnabled(const UrFields& f, qint32 scenario)
{
    const qint32 flags[4] = { f.scenarioPrice, f.scenarioHowMany, f.scenarioSpeed, f.scenarioHowFar };
    return flags[scenario] != 0;
}

// The values of every label of a figure and its parts that holds one amount alone.
void urLabelAmounts(MGeometryElement* e, QList<ExactRational>& out)
{
    if (!e)
        return;
    if (auto* label = dynamic_cast<MLabel*>(e)) {
        const QString flat = urFlat(label->content());
        static const QRegularExpression alone(QStringLiteral("^\\$?[\\d./ ]+$"));
        if (alone.match(flat).hasMatch())
            out += urAmounts(flat);
    }
    if (auto* shape = dynamic_cast<MShape*>(e)) {
        for (int i = 0; MGeometryElement* child = shape->elementAt(i); ++i)
            urLabelAmounts(child, out);
    }
}

// The pairs the question states, as (amount of A, amount of B): the given pair and the asked
// one, with the asked amount itself worked out here from the given rate.
struct UrWorked
{
    ExactRational a1, b1, a2, b2;
    ExactRational answer;
    ExactRational unitRate; // the amount of the side that is not 1 in the unit pair
    ExactRational given; // m, the given pair over the unit pair
    ExactRational asked; // o
};

// The pairs of a question from the amounts of its text, by scenario and complexity. In the
// unit pair, price and speed have 1 unit of B, how many and pace 1 unit of A.
QString urWork(qint32 scenario, qint32 complexity, const QList<ExactRational>& n, UrWorked& w)
{
    const int expected = complexity == UnitRatesFindUnitRateSolve ? 3 : 2;
    if (n.size() != expected)
        return QStringLiteral("%1 amounts in the question").arg(n.size());
    const bool unitB = scenario == UnitRatesPrice || scenario == UnitRatesSpeed;
    // The given pair, in the order the text names it: price and how many name B first.
    const bool bFirst = scenario == UnitRatesPrice || scenario == UnitRatesHowMany;
    if (complexity == UnitRatesGivenUnitRateSolve) {
        w.given = ExactRational(1);
        // "At a rate of u per unit, ... for/in o units": price, speed give A per 1 B;
        // how many, pace give B per 1 A.
        w.unitRate = n[0];
        w.asked = n[1];
        w.a1 = unitB ? n[0] : ExactRational(1);
        w.b1 = unitB ? ExactRational(1) : n[0];
    } else {
        w.a1 = bFirst ? n[1] : n[0];
        w.b1 = bFirst ? n[0] : n[1];
        w.given = unitB ? w.b1 : w.a1;
        w.unitRate = unitB ? w.a1 / w.b1 : w.b1 / w.a1;
        w.asked = complexity == UnitRatesFindUnitRate ? ExactRational(1) : n[2];
    }
    const ExactRational unitA = unitB ? w.unitRate : ExactRational(1);
    const ExactRational unitBAmount = unitB ? ExactRational(1) : w.unitRate;
    w.a2 = unitA * w.asked;
    w.b2 = unitBAmount * w.asked;
    w.answer = scenario == UnitRatesHowMany || scenario == UnitRatesPace ? w.b2 : w.a2;
    return {};
}

// The number a long division's digit labels of that name write, the first met the lowest
// digit: the kit adds the quotient and dividend digits from the right.
void urDigitsNamed(MGeometryElement* e, const QString& name, qint64& value, qint64& place)
{
    if (!e)
        return;
    if (auto* label = dynamic_cast<MLabel*>(e); label && e->name.ToQString().startsWith(name)) {
        value += urFlat(label->content()).toLongLong() * place;
        place *= 10;
    }
    if (auto* shape = dynamic_cast<MShape*>(e)) {
        for (int i = 0; MGeometryElement* child = shape->elementAt(i); ++i)
            urDigitsNamed(child, name, value, place);
    }
}

// A long division finds the unit rate: its quotient digits are the unit rate's, and its
// dividend digits the quotient times the whole number of units given.
QString urCheckLongDivision(const QList<MShape*>& figures, const UrWorked& w)
{
    qint64 quotient = 0, dividend = 0, quotientPlace = 1, dividendPlace = 1;
    for (MShape* s : figures) {
        urDigitsNamed(s, QStringLiteral("Top Quotient Digit"), quotient, quotientPlace);
        urDigitsNamed(s, QStringLiteral("Dividend Digit"), dividend, dividendPlace);
    }
    ExactRational scaled = w.unitRate;
    while (!scaled.whole() && scaled.den <= 1000)
        scaled = scaled * ExactRational(10);
    if (!scaled.whole() || scaled.num != quotient)
        return QStringLiteral("long division quotient %1 for %2").arg(quotient).arg(w.unitRate.text());
    if (!w.given.whole() || dividend != quotient * w.given.num)
        return QStringLiteral("long division dividend %1 for %2 x %3").arg(dividend).arg(quotient).arg(w.given.text());
    return {};
}

// Everything a question must be, worked out from the amounts its text shows.
QString urCheck(const UrFields& f, MExpQuestion& q)
{
    MMathList shown = q.getQuestion();
    const QString text = urFlat(shown);
    const std::optional<qint32> scenario = urScenarioOf(text);
    if (!scenario)
        return QStringLiteral("no scenario in \"%1\"").arg(text);
    if (!urScenarioEnabled(f, *scenario))
        return QStringLiteral("scenario %1 is not enabled").arg(*scenario);
    const bool money = *scenario == UnitRatesPrice || *scenario == UnitRatesHowMany;
    if ((f.numbers == UnitRatesFractions) == text.contains(QLatin1Char('$')) && money)
        return QStringLiteral("money written %1 a dollar sign")
            .arg(f.numbers == UnitRatesFractions ? "with" : "without");
    UrWorked w;
    const QString worked = urWork(*scenario, f.complexity, urAmounts(text), w);
    if (!worked.isEmpty())
        return worked;
    if (!urUnitRateOfKind(w.unitRate, f.numbers))
        return QStringLiteral("unit rate %1 of numbers %2").arg(w.unitRate.text()).arg(f.numbers);
    switch (f.complexity) {
    case UnitRatesGivenUnitRateSolve:
        if (!urWholeFrom(w.asked, 2, 9))
            return QStringLiteral("asked multiple %1").arg(w.asked.text());
        break;
    case UnitRatesFindUnitRate:
        if (!urWholeFrom(w.given, 2, 9))
            return QStringLiteral("given multiple %1").arg(w.given.text());
        break;
    default:
        if (!urWholeFrom(w.given, 2, 9) || !urWholeFrom(w.asked, 2, 9) || w.given == w.asked
            || std::gcd(w.given.num, w.asked.num) != 1)
            return QStringLiteral("multiples %1 and %2").arg(w.given.text(), w.asked.text());
        break;
    }

    // Every choice: the answer's value only in the answer, all distinct.
    const int count = q.choiceCount();
    const QString distinct = choicesDistinct(q, count);
    if (!distinct.isEmpty())
        return distinct;
    for (int i = 0; i < count; ++i) {
        const QString choice = urFlat(q.choice(i));
        const QList<ExactRational> values = urAmounts(choice);
        if (values.size() != 1)
            return QStringLiteral("choice %1 \"%2\" states %3 amounts").arg(i).arg(choice).arg(values.size());
        if ((i == q.answerIndex()) != (values.first() == w.answer))
            return QStringLiteral("choice %1 \"%2\", answer %3").arg(i).arg(choice, w.answer.text());
    }

    // The answer's words: money with a dollar sign unless the numbers are fractions, a unit
    // rate "per" the other side's unit as the question names it.
    const QString key = urFlat(q.choice(q.answerIndex()));
    const bool moneyAnswer = *scenario == UnitRatesPrice;
    if (moneyAnswer && f.numbers != UnitRatesFractions) {
        if (!key.startsWith(QLatin1Char('$')))
            return QStringLiteral("money answer \"%1\"").arg(key);
        if (!w.answer.whole() && !QRegularExpression(QStringLiteral("^\\$\\d+\\.\\d\\d\\b")).match(key).hasMatch())
            return QStringLiteral("cents of \"%1\"").arg(key);
    }
    if (f.complexity == UnitRatesFindUnitRate) {
        const QRegularExpressionMatch in
            = QRegularExpression(QStringLiteral("What is the (?:unit price|unit rate|speed|pace) in (.+) per (.+)\\?$"))
                  .match(text);
        if (!in.hasMatch() || !key.endsWith(QStringLiteral(" per ") + in.captured(2)))
            return QStringLiteral("unit rate answer \"%1\"").arg(key);
        const bool unitWordShown = !(moneyAnswer && f.numbers != UnitRatesFractions);
        if (unitWordShown && w.answer != ExactRational(1) && !key.contains(in.captured(1) + QStringLiteral(" per ")))
            return QStringLiteral("unit rate answer \"%1\" without \"%2\"").arg(key, in.captured(1));
    } else if (key.contains(QStringLiteral(" per "))) {
        return QStringLiteral("a rate \"%1\" answers an amount").arg(key);
    }

    // The representation, placed as provided, with the given and asked amounts among its
    // labels where a table or double number line shows them.
    const QList<MShape*> figures = questionFigures(q, shown);
    if (f.representation == UnitRatesNoRepresentation)
        return figures.isEmpty() ? QString() : QStringLiteral("a figure without a representation");
    const bool full = f.provide == ProvideFullRepresentation;
    if (full == (q.workShape() != nullptr) || figures.isEmpty())
        return QStringLiteral("the representation is not placed as provided");
    if (f.representation == UnitRatesDoubleNumberLine || f.representation == UnitRatesTable) {
        QList<ExactRational> labels;
        for (MShape* s : figures)
            urLabelAmounts(s, labels);
        for (const ExactRational& v : { w.a1, w.b1, w.a2, w.b2 }) {
            if (!labels.contains(v))
                return QStringLiteral("the representation lacks %1").arg(v.text());
        }
    }
    if (f.representation == UnitRatesDecimalDivision)
        return urCheckLongDivision(figures, w);
    return {};
}

TEST_F(UnitRatesEquivalentTopic, DialogKeepsItsRulesAndPresetsSetOnlyTheirFields)
{
    MUnitRatesEquivalentGenerator set;
    MUnitRatesEquivalentOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Unit Rates and Equivalent Rates"));
    EXPECT_EQ(d->width(), 992);
    EXPECT_GE(d->height(), 612);
    EXPECT_TRUE(urSame(set.fields, UrFields { 1, 0, 1, 1, 1, 1, 0, 0 }));
    set.fields = { 0, 2, 0, 1, 0, 0, 4, 1 };
    set.setMultipleChoice(true);
    set.optionsToDialog();
    showAndExpose(d);
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonRepresentDecimalDivision")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonProvideBlank")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonNumbersDecimals")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityFindUnitRate")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxScenarioHowMany")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxScenarioPrice")->isChecked());

    // The last scenario cannot go: "Find the cost" comes back.
    clickIndicator(widget<QCheckBox>(d, "checkBoxScenarioHowMany"));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxScenarioPrice")->isChecked());
    EXPECT_EQ(d->fields.scenarioPrice, 1);
    EXPECT_EQ(d->fields.scenarioHowMany, 0);

    // Decimal division only finds a unit rate: another question moves the choice to "None",
    // which leaves nothing to provide.
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityFindUnitRateSolve"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonRepresentAny")->isChecked());
    EXPECT_EQ(d->fields.representation, UnitRatesNoRepresentation);
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonRepresentDecimalDivision")->isEnabled());
    for (const char* name :
        { "radioButtonProvideBlank", "radioButtonProvideWorkArea", "radioButtonProvideFullRepresentation" })
        EXPECT_FALSE(widget<QRadioButton>(d, name)->isEnabled()) << name;
    EXPECT_EQ(d->fields.provide, 0) << "the provide choice is kept";
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityFindUnitRate"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonRepresentDecimalDivision")->isEnabled());
    clickIndicator(widget<QRadioButton>(d, "radioButtonRepresentGraph"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonProvideWorkArea")->isEnabled());
    clickIndicator(widget<QRadioButton>(d, "radioButtonProvideFullRepresentation"));
    EXPECT_EQ(d->fields.provide, 2);
    EXPECT_TRUE(waitForSamplesOf(d));
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("generators-rates-unit-dialog.png")));

    // The Tab key: the representations, what is provided, the numbers, the scenarios, the
    // question.
    const QStringList tabOrder { "radioButtonRepresentAny", "radioButtonRepresentDoubleNumberLine",
        "radioButtonRepresentTable", "radioButtonRepresentGraph", "radioButtonRepresentDecimalDivision",
        "radioButtonProvideBlank", "radioButtonProvideWorkArea", "radioButtonProvideFullRepresentation",
        "radioButtonNumbersIntegers", "radioButtonNumbersFractions", "radioButtonNumbersDecimals",
        "checkBoxScenarioPrice", "checkBoxScenarioHowMany", "checkBoxScenarioSpeed", "checkBoxScenarioHowFar",
        "radioButtonComplexityGivenUnitRateSolve", "radioButtonComplexityFindUnitRate",
        "radioButtonComplexityFindUnitRateSolve" };
    QStringList visited;
    for (QWidget* w = widget<QWidget>(d, "radioButtonRepresentAny"); w && visited.size() < tabOrder.size();
         w = w->nextInFocusChain()) {
        if (tabOrder.contains(w->objectName()))
            visited << w->objectName();
    }
    EXPECT_EQ(visited, tabOrder);

    // Each preset over fractions, two scenarios and a graph printed whole: the numbers, the
    // scenarios and the question change; the representation and what is provided stay.
    struct Preset
    {
        const char* button;
        qint32 complexity;
    };
    for (const Preset& p : { Preset { "hard", 2 }, Preset { "easy", 0 }, Preset { "medium", 1 } }) {
        clickIndicator(widget<QRadioButton>(d, "radioButtonNumbersFractions"));
        clickIndicator(widget<QCheckBox>(d, "checkBoxScenarioSpeed"));
        clickIndicator(widget<QRadioButton>(d, "radioButtonRepresentGraph"));
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_TRUE(urSame(d->fields, UrFields { 2, 0, 1, 1, 1, 1, 3, p.complexity })) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonNumbersIntegers")->isChecked()) << p.button;
        EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxScenarioSpeed")->isChecked()) << p.button;
    }
    EXPECT_TRUE(waitForSamplesOf(d));
    set.optionsFromDialog();
    EXPECT_TRUE(urSame(set.fields, UrFields { 2, 0, 1, 1, 1, 1, 3, 1 }));
    EXPECT_TRUE(set.isMultipleChoice());
}

TEST_F(UnitRatesEquivalentTopic, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MUnitRatesEquivalentGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 2, 1, 1, 0, 1, 0, 4, 1 };
    const QByteArray tail = Bytes().i32(1).i32(1).i32(2).i32(1).u8(1).u8(0).u8(1).u8(0).i32(4).i32(1);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    struct Clamped
    {
        QByteArray tail;
        UrFields expected;
    };
    // Out of range values come back in range; no scenario gives "Find the cost"; decimal
    // division with a question other than finding the unit rate gives no representation.
    for (const Clamped& c : { Clamped { Bytes().i32(1).i32(0).i32(9).i32(-4).u8(0).u8(0).u8(0).u8(0).i32(7).i32(-1),
                                  { 2, 0, 1, 0, 0, 0, 0, 0 } },
             Clamped { Bytes().i32(1).i32(0).i32(1).i32(2).u8(0).u8(0).u8(0).u8(1).i32(4).i32(0),
                 { 1, 2, 0, 0, 0, 1, 0, 0 } },
             Clamped { Bytes().i32(1).i32(0).i32(0).i32(1).u8(0).u8(1).u8(1).u8(0).i32(4).i32(2),
                 { 0, 1, 0, 1, 1, 0, 0, 2 } },
             Clamped { Bytes().i32(1).i32(0).i32(0).i32(1).u8(0).u8(1).u8(1).u8(0).i32(4).i32(1),
                 { 0, 1, 0, 1, 1, 0, 4, 1 } } }) {
        MUnitRatesEquivalentGenerator clamped;
        ASSERT_NE(clamped.dialog(), nullptr);
        loadSet(clamped, withTail(record, tail.size(), c.tail));
        EXPECT_TRUE(urSame(clamped.fields, c.expected)) << toHex(c.tail);
        EXPECT_TRUE(urSame(clamped.dialog()->fields, c.expected)) << "a load fills its dialog";
    }
    expectNewerAndCutRecordsRefused<MUnitRatesEquivalentGenerator>(record, tail);
}

TEST_F(UnitRatesEquivalentTopic, DirectionsNameTheRepresentationAndWhatIsProvided)
{
    MUnitRatesEquivalentGenerator set;
    struct Row
    {
        qint32 representation;
        qint32 provide;
        const char* directions;
    };
    for (const Row& r :
        { Row { 0, 1, "Solve each problem." }, Row { 4, 2, "Solve each problem." }, Row { 4, 0, "Solve each problem." },
            Row { 1, 0,
                "For each problem, sketch a double number line to represent the equivalent rates and then solve the "
                "problem." },
            Row { 1, 2, "Solve each problem.  A double number line representing the equivalent rates is provided." },
            Row { 2, 1,
                "For each problem, complete the table to represent the equivalent rates and then solve the problem." },
            Row { 2, 0,
                "For each problem, create a table to represent the equivalent rates and then solve the problem." },
            Row { 3, 0,
                "For each problem, plot points on a graph to represent the equivalent rates and then solve the "
                "problem." },
            Row { 3, 1,
                "For each problem, plot points on the graph to represent the equivalent rates and then solve the "
                "problem." },
            Row { 3, 2, "Solve each problem.  A graph representing the equivalent rates is provided." } }) {
        set.fields.representation = r.representation;
        set.fields.provide = r.provide;
        set.setDirections();
        EXPECT_EQ(set.directions().ToQString(), QLatin1String(r.directions)) << r.representation << "/" << r.provide;
        EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Unit Rates and Equivalent Rates"));
    }
}

// Every answer follows from the question's own amounts: the rate applied to the asked amount,
// the given pair divided down to its unit rate, or both in turn; the unit rate and multiples
// are of the kinds the settings allow, and tables and number lines hold both pairs.
TEST_F(UnitRatesEquivalentTopic, SweepAnswersFollowFromTheAmountsShown)
{
    MUnitRatesEquivalentGenerator set;
    // The long division, which only a unit rate to find allows, with each kind of number and
    // each provide setting.
    QList<UrFields> combos = sampleSettings(kUnitRatesEquivalentTable, 40, 705);
    combos << UrFields { 0, 0, 1, 1, 1, 1, 4, 1 } << UrFields { 1, 1, 1, 1, 1, 1, 4, 1 }
           << UrFields { 2, 2, 1, 1, 1, 1, 4, 1 } << UrFields { 1, 2, 1, 1, 1, 1, 4, 1 };
    sweepQuestions<MUnitRatesEquivalentGenerator, UrFields>(set, combos, 7051, urCheck);
}

// The sentences of each scenario and question, as the page shows them.
TEST_F(UnitRatesEquivalentTopic, QuestionTextsOfEachScenario)
{
    MUnitRatesEquivalentGenerator set;
    zvSrand(7052);
    const QString money = QStringLiteral("\\$\\d+(\\.\\d\\d)?");
    const QString fruit = QStringLiteral("(pound|kilogram)s? of \\w+");
    struct Row
    {
        UrFields fields;
        QString pattern;
    };
    const QList<Row> rows {
        { { 0, 0, 1, 0, 0, 0, 0, 0 },
            QStringLiteral("^At a price of %1 per %2, what is the cost of [2-9] %2\\?$").arg(money, fruit) },
        { { 0, 2, 1, 0, 0, 0, 0, 1 },
            QStringLiteral("^The cost of \\d %2 is %1\\. What is the unit price in dollars per %2\\?$")
                .arg(money, fruit) },
        { { 0, 0, 1, 0, 0, 0, 0, 2 },
            QStringLiteral("^The cost of \\d %2 is %1\\. At this rate, what is the cost of \\d %2\\?$")
                .arg(money, fruit) },
        { { 0, 1, 0, 1, 0, 0, 0, 0 },
            QStringLiteral("^At a rate of [\\d /]+ %1 per dollar, how many %1 can you buy for [2-9] dollars\\?$")
                .arg(fruit) },
        { { 0, 0, 0, 1, 0, 0, 0, 1 },
            QStringLiteral("^The cost of \\d+ %2 is %1\\. What is the unit rate in %2 per dollar\\?$")
                .arg(money, fruit) },
        { { 0, 0, 0, 1, 0, 0, 0, 2 },
            QStringLiteral("^The cost of \\d+ %2 is %1\\. At this rate, how many %2 can you buy for %1\\?$")
                .arg(money, fruit) },
        { { 0, 0, 0, 0, 1, 0, 0, 0 },
            QStringLiteral(
                "^At a constant speed of \\d+ \\w+ per \\w+, how far will an? [\\w -]+ travel in [2-9] \\w+\\?$") },
        { { 0, 2, 0, 0, 1, 0, 0, 1 },
            QStringLiteral(
                "^An? [\\w -]+ travels [\\d.]+ \\w+ in \\d \\w+ at a constant speed\\. What is the speed in \\w+ "
                "per \\w+\\?$") },
        { { 0, 0, 0, 0, 1, 0, 0, 2 },
            QStringLiteral(
                "^An? [\\w -]+ travels \\d+ \\w+ in \\d \\w+ at a constant speed\\. At this rate, how far will "
                "the [\\w -]+ travel in \\d \\w+\\?$") },
        { { 0, 0, 0, 0, 0, 1, 0, 0 },
            QStringLiteral(
                "^At a constant pace of \\d+ \\w+ per \\w+, how long will it take an? [\\w -]+ to travel [2-9] "
                "\\w+\\?$") },
        { { 0, 1, 0, 0, 0, 1, 0, 1 },
            QStringLiteral(
                "^An? [\\w -]+ travels \\d \\w+ in [\\d /]+ \\w+ at a constant speed\\. What is the pace in \\w+ "
                "per \\w+\\?$") },
        { { 0, 0, 0, 0, 0, 1, 0, 2 },
            QStringLiteral(
                "^An? [\\w -]+ travels \\d \\w+ in \\d+ \\w+ at a constant speed\\. At this rate, how long will "
                "it take for the [\\w -]+ to travel \\d \\w+\\?$") },
    };
    for (const Row& r : rows) {
        set.fields = r.fields;
        for (int i = 0; i < 5; ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_NE(q, nullptr);
            const QString text = urFlat(q->getQuestion());
            EXPECT_TRUE(QRegularExpression(r.pattern).match(text).hasMatch()) << text.toStdString();
        }
    }
}

// The worked price example: $3 a pound, 4 pounds, $12; fractions name dollars in words.
TEST_F(UnitRatesEquivalentTopic, MoneyReadsWithADollarSignOrInWords)
{
    MUnitRatesEquivalentGenerator set;
    zvSrand(7053);
    set.fields = { 0, 0, 1, 0, 0, 0, 0, 0 };
    bool sawWorked = false;
    for (int i = 0; i < 60 && !sawWorked; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        const QString text = urFlat(q->getQuestion());
        if (text.startsWith(QStringLiteral("At a price of $3 per ")) && text.contains(QStringLiteral(" cost of 4 "))) {
            EXPECT_EQ(urFlat(q->choice(q->answerIndex())), QStringLiteral("$12"));
            sawWorked = true;
        }
    }
    EXPECT_TRUE(sawWorked);

    set.fields = { 0, 1, 1, 0, 0, 0, 0, 1 };
    for (int i = 0; i < 10; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        const QString text = urFlat(q->getQuestion());
        EXPECT_FALSE(text.contains(QLatin1Char('$'))) << text.toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral(" is [\\d /]+ dollars\\.")).match(text).hasMatch())
            << text.toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[\\d /]+ dollars? per (pound|kilogram) of \\w+$"))
                        .match(urFlat(q->choice(q->answerIndex())))
                        .hasMatch())
            << urFlat(q->choice(q->answerIndex())).toStdString();
    }
}

// The signature names the four amounts, the representation and the scenario: a text seen
// twice brings the same signature, and different texts never share one.
TEST_F(UnitRatesEquivalentTopic, SignatureNamesTheAmountsAndAFullSetEndsCleanly)
{
    MUnitRatesEquivalentGenerator set;
    set.fields = { 0, 0, 0, 1, 0, 0, 2, 0 };
    zvSrand(7054);
    QHash<QString, QList<qint32>> byAmounts;
    for (int i = 0; i < 150; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        QStringList amounts;
        for (const ExactRational& v : urAmounts(urFlat(q->getQuestion())))
            amounts << v.text();
        const QString key = amounts.join(QLatin1Char(','));
        const auto& signature = q->signature();
        const QList<qint32> sig(signature.begin(), signature.end());
        EXPECT_EQ(sig.at(0), MUnitRatesEquivalentGenerator::kKindCode);
        EXPECT_EQ(byAmounts.value(key, sig), sig) << key.toStdString();
        byAmounts.insert(key, sig);
    }
    EXPECT_EQ(distinctSignatureCount(byAmounts), byAmounts.size());

    // Nine rates by eight multiples: a set asking for more ends without hanging.
    int made = 0;
    for (; made < 200; ++made) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        if (!q)
            break;
        ASSERT_EQ(set.acceptQuestion(q.get()), 1);
        q.release();
    }
    EXPECT_LT(made, 200);
    EXPECT_GT(made, 40);
}

TEST_F(UnitRatesEquivalentTopic, UsualSpaceAfterAndAnsweredSheet)
{
    MUnitRatesEquivalentGenerator set;
    zvSrand(7055);
    expectUsualSpaceAndAnsweredSheet(set,
        QList<UrFields> { { 1, 0, 1, 1, 1, 1, 1, 0 }, { 0, 1, 1, 1, 1, 1, 2, 2 }, { 1, 2, 1, 1, 1, 1, 3, 1 },
            { 1, 0, 1, 1, 1, 1, 4, 1 }, { 2, 1, 1, 1, 1, 1, 2, 0 } },
        QStringLiteral("generators-rates-unit-answered.png"), 2);
}

class UnitRatesEquivalentPrint : public FileWindowTest
{
};

// Sets of each representation printed with their answer key, to a PDF and pictures beside the
// test program for a person to look at: the directions on the sheet, each answer in the key.
TEST_F(UnitRatesEquivalentPrint, SetsPrintWithTheirAnswerKey)
{
    MainWindow window;
    zvSrand(7056);
    const UrFields kinds[] = { { 1, 0, 1, 1, 1, 1, 0, 0 }, { 0, 0, 1, 1, 1, 1, 1, 2 }, { 1, 2, 1, 1, 1, 1, 2, 1 },
        { 1, 1, 1, 1, 1, 1, 3, 2 }, { 1, 2, 1, 1, 1, 1, 4, 1 }, { 2, 0, 1, 1, 1, 1, 2, 0 } };
    QStringList answers;
    for (const UrFields& k : kinds) {
        auto* set = new MUnitRatesEquivalentGenerator;
        set->fields = k;
        set->setAnswerType(0);
        appendGeneratedSet(set, 3);
        ASSERT_EQ(set->questionCount(), 3);
        for (int i = 0; i < set->questionCount(); ++i) {
            MExpQuestion* q = set->questionAt(i);
            const QString answer = urFlat(q->choice(q->answerIndex()));
            if (!answer.contains(QLatin1Char('/')))
                answers << answer;
        }
    }
    const QString text = printedText(window, 0, 0, QStringLiteral("generators-rates-unit-page"));
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0);
    const QString sheet = text.left(key).simplified();
    for (const char* d : { "Solve each problem.", "sketch a double number line to represent the equivalent rates",
             "complete the table to represent the equivalent rates",
             "plot points on the graph to represent the equivalent rates",
             "A table representing the equivalent rates is provided." })
        EXPECT_TRUE(sheet.contains(QLatin1String(d))) << d;
    expectAnswersInKey(text.mid(key), answers);
    printedText(window, 0, 2, QStringLiteral("generators-rates-unit-in-context-page"));
}

} // namespace unit_rates_test
