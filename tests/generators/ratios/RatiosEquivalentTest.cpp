#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "generators/ratios/MRatiosEquivalentGenerator.h"
#include "kit/diagrams/DiagramPairs.h"
#include "graphs/MMathList.h"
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
#include <algorithm>
#include <cstring>
#include <functional>
#include <numeric>
#include <gtest/gtest.h>

namespace {

using namespace zvtest;

class RatiosEquivalentTopic : public TopicTest
{
};

using EqrFields = RatiosEquivalentFields;

QString eqrMarkup(const MMathList& list) { return list.toInputMarkup().ToQString(); }

// The question's words as one line: the wrapping undone, math brackets dropped and every run
// of blanks one blank.
QString eqrFlat(const MMathList& list)
{
    QString text = eqrMarkup(list);
    static const QRegularExpression math(QStringLiteral("\\[\\s*([^\\]]*?)\\s*\\]"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    text.replace(math, QStringLiteral("\\1"));
    // A ratio may wrap after its colon.
    return text.replace(blanks, QStringLiteral(" ")).replace(QStringLiteral(": "), QStringLiteral(":")).trimmed();
}

// The numbers of a marked-up text in order, whether written as math ("[ 3 / 4 ]") or as
// plain digits in a sentence. The empty box of a missing term is no number.
QList<ExactRational> eqrNumbers(const QString& markup)
{
    static const QRegularExpression number(QStringLiteral("(\\d+)(?:\\s*/\\s*(\\d+))?"));
    QList<ExactRational> out;
    for (auto it = number.globalMatch(markup); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out << ExactRational(m.captured(1).toLongLong(), m.captured(2).isEmpty() ? 1 : m.captured(2).toLongLong());
    }
    return out;
}

// The words of an answer "3 cans of red paint, 4 cans of blue paint" (or "2 walls"): each
// count with the text that follows it.
QList<std::pair<qint64, QString>> eqrCountedWords(const QString& markup)
{
    static const QRegularExpression counted(QStringLiteral("\\[?\\s*(\\d+)\\s*\\]?\\s*([^,\\[\\]\\d]*)"));
    QList<std::pair<qint64, QString>> out;
    for (auto it = counted.globalMatch(markup); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out << std::pair { m.captured(1).toLongLong(), m.captured(2).trimmed() };
    }
    return out;
}

// Whether a missing-term question asks box : A2, so that its given ratio is B1 : A1.
bool eqrBoxFirst(const QString& markup)
{
    static const QRegularExpression digit(QStringLiteral("\\d"));
    const qsizetype box = markup.indexOf(QStringLiteral("BOX"));
    return box >= 0 && box < markup.lastIndexOf(digit);
}

bool eqrWholeFrom2To9(const ExactRational& m) { return m.whole() && m.num >= 2 && m.num <= 9; }

// The multiplier the settings allow: a whole number 2..9, 1 / (2..9), or a proper fraction of
// two numbers from 2..9.
bool eqrMultiplierOfKind(const ExactRational& m, qint32 kind)
{
    switch (kind) {
    case EquivalentWholeMultiplier: return eqrWholeFrom2To9(m);
    case EquivalentUnitFractionMultiplier: return m.num == 1 && m.den >= 2 && m.den <= 9;
    default: return m.num >= 2 && m.num < m.den && m.den <= 9;
    }
}

// The values of every label of a figure and its parts that holds one number alone (titles
// such as "1st term" are no values).
void eqrLabelNumbers(MGeometryElement* e, QList<ExactRational>& out)
{
    if (!e)
        return;
    static const QRegularExpression alone(QStringLiteral("^\\[?\\s*\\d+\\s*\\]?$"));
    if (auto* label = dynamic_cast<MLabel*>(e)) {
        const QString markup = eqrMarkup(label->content()).trimmed();
        if (alone.match(markup).hasMatch())
            out += eqrNumbers(markup);
    }
    if (auto* shape = dynamic_cast<MShape*>(e)) {
        for (int i = 0; MGeometryElement* child = shape->elementAt(i); ++i)
            eqrLabelNumbers(child, out);
    }
}

// A table's or double number line's values are the multiples k·a of one column and k·b of
// the other, for the base a : b the question's own numbers reduce to; both the given and the
// equivalent ratio are among them.
QString eqrCheckMultiples(const QList<MShape*>& figures, qint64 a, qint64 b, const ExactRational& a1,
    const ExactRational& a2)
{
    QList<ExactRational> values;
    for (MShape* s : figures)
        eqrLabelNumbers(s, values);
    if (!values.contains(a1) || !values.contains(a2))
        return QStringLiteral("the representation lacks %1 or %2").arg(a1.text(), a2.text());
    for (const ExactRational& v : values) {
        if (!v.whole() || (v.num % a != 0 && v.num % b != 0))
            return QStringLiteral("value %1 is no multiple of %2 or %3").arg(v.text()).arg(a).arg(b);
    }
    return {};
}

// Everything a question must be, worked out from the numbers its text shows.
QString eqrCheck(const EqrFields& f, MExpQuestion& q)
{
    MMathList shown = q.getQuestion();
    const QString text = eqrFlat(shown);
    const QList<ExactRational> n = eqrNumbers(text);
    const bool paint = text.contains(QStringLiteral("paint"));
    const bool recipe = text.contains(QStringLiteral("A recipe for a batch of"));
    const bool story = paint || recipe;
    if ((paint && !f.usePaint) || (recipe && !f.useRecipes) || (!story && !f.usePlainLanguage))
        return QStringLiteral("a scenario that is not enabled");

    // The given ratio comes first (in the swapped missing-term form second term first).
    const bool swapped = f.complexity == EquivalentFindMissingTerm && !story && eqrBoxFirst(text);
    const int expected[4] = { 3, 4, 3, 2 };
    if (n.size() != expected[f.complexity])
        return QStringLiteral("%1 numbers in the question").arg(n.size());
    const ExactRational a1 = swapped ? n[1] : n[0];
    const ExactRational b1 = swapped ? n[0] : n[1];
    for (const ExactRational& v : n) {
        if (f.complexity == EquivalentFindRatio && &v == &n[2])
            continue;
        if (!v.whole() || v.num < 1 || v.num >= 30)
            return QStringLiteral("term %1 outside 1..29").arg(v.text());
    }
    const qint64 g = std::gcd(a1.num, b1.num);
    const qint64 a = a1.num / g, b = b1.num / g;
    if (a == b || a > 10 || b > 10)
        return QStringLiteral("base ratio %1 : %2").arg(a).arg(b);

    // The multiplier, from the question's numbers.
    ExactRational m;
    switch (f.complexity) {
    case EquivalentFindRatio: m = n[2]; break;
    case EquivalentFindMultiplier:
        m = n[2] / n[0];
        if (n[3] / n[1] != m)
            return QStringLiteral("the two ratios are not equivalent");
        break;
    case EquivalentFindMissingTerm: m = n[2] / a1; break;
    default: m = ExactRational(1, g); break;
    }
    if (!eqrMultiplierOfKind(m, f.multiplierKind))
        return QStringLiteral("multiplier %1 is not of kind %2").arg(m.text()).arg(f.multiplierKind);
    if (f.complexity == EquivalentFindMultiplier) {
        const QString asked = story ? (m.whole() ? QStringLiteral("How many") : QStringLiteral("What fraction"))
                                    : (m.whole() ? QStringLiteral("integer") : QStringLiteral("fraction"));
        if (!text.contains(asked))
            return QStringLiteral("does not ask \"%1\"").arg(asked);
    }
    if (recipe && f.complexity == EquivalentFindMissingTerm
        && !text.contains(m < ExactRational(1) ? QStringLiteral("smaller") : QStringLiteral("larger")))
        return QStringLiteral("a recipe that is not smaller or larger as scaled");

    // The answer, worked out independently.
    QList<ExactRational> answer;
    switch (f.complexity) {
    case EquivalentFindRatio: answer = { a1 * m, b1 * m }; break;
    case EquivalentFindMultiplier: answer = { m }; break;
    case EquivalentFindMissingTerm: answer = { b1 * n[2] / a1 }; break;
    default: answer = { ExactRational(a), ExactRational(b) }; break;
    }
    const int count = q.choiceCount();
    const QString distinct = choicesDistinct(q, count);
    if (!distinct.isEmpty())
        return distinct;
    // A ratio of two numbers the question writes (9 cups and 3 teaspoons for a recipe of 9
    // cups made 3 times) is matched to the story without solving, unless the key is one too.
    const auto written = [&n](const QList<ExactRational>& terms) {
        return terms.size() == 2 && std::all_of(terms.cbegin(), terms.cend(), [&n](const ExactRational& t) {
            return std::any_of(n.cbegin(), n.cend(), [&t](const ExactRational& v) { return v.whole() && v == t; });
        });
    };
    for (int i = 0; i < count; ++i) {
        const QString choice = eqrMarkup(q.choice(i));
        const QList<ExactRational> values = eqrNumbers(choice);
        if (i == q.answerIndex() ? values != answer : values == answer || values.size() != answer.size())
            return QStringLiteral("choice %1 \"%2\", answer %3").arg(i).arg(choice, answer.first().text());
        if (i != q.answerIndex() && written(values) && !written(answer))
            return QStringLiteral("wrong choice %1 \"%2\" is made of the question's numbers").arg(i).arg(choice);
    }

    // The measure words: singular for a count of 1, as the question's plural otherwise.
    const QString key = eqrMarkup(q.choice(q.answerIndex()));
    if (story && f.complexity != EquivalentFindMultiplier) {
        for (const auto& [countValue, word] : eqrCountedWords(key)) {
            if (word.isEmpty() || (countValue == 1) == text.contains(QStringLiteral("many %1").arg(word)))
                return QStringLiteral("measure word \"%1\" for %2").arg(word).arg(countValue);
        }
    }
    if (story && f.complexity == EquivalentFindMultiplier) {
        const QString word = paint ? (m.whole() ? QStringLiteral("walls") : QStringLiteral("of a wall"))
                                   : (m.whole() ? QStringLiteral("batches") : QStringLiteral("of a batch"));
        if (!key.endsWith(word))
            return QStringLiteral("multiplier answer \"%1\"").arg(key);
    }

    // The representation, placed as provided.
    const QList<MShape*> figures = questionFigures(q, shown);
    if (f.representation == EquivalentNoRepresentation)
        return figures.isEmpty() ? QString() : QStringLiteral("a figure without a representation");
    const bool full = f.provideMode == ProvideFullRepresentation;
    if (full == (q.workShape() != nullptr) || figures.isEmpty())
        return QStringLiteral("the representation is not placed as provided");
    if (f.representation == EquivalentDoubleNumberLine || f.representation == EquivalentTable) {
        const ExactRational given = swapped ? n[1] : n[0];
        const ExactRational target = given * m;
        return eqrCheckMultiples(figures, a, b, given, target);
    }
    return {};
}

TEST_F(RatiosEquivalentTopic, DialogKeepsItsRulesAndPresetsSetOnlyTheirFields)
{
    MRatiosEquivalentGenerator set;
    MRatiosEquivalentOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Equivalent Ratios"));
    EXPECT_EQ(d->width(), 1083);
    EXPECT_GE(d->height(), 664);
    const EqrFields defaults { 1, 0, 1, 1, 0, 0, 0 };
    EXPECT_EQ(std::memcmp(&set.fields, &defaults, sizeof defaults), 0);
    set.fields = { 2, 1, 0, 0, 4, 1, 2 };
    set.setMultipleChoice(true);
    set.optionsToDialog();
    showAndExpose(d);
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonUseTable")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonProvideFullRepresentation")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonDivisionThenMultiplication")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonFindMultiplier")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxScenarioPlainRatioLanguage")->isChecked());

    // The last scenario cannot go: plain language comes back.
    clickIndicator(widget<QCheckBox>(d, "checkBoxScenarioPlainRatioLanguage"));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxScenarioPlainRatioLanguage")->isChecked());
    EXPECT_EQ(d->fields.usePlainLanguage, 1);

    // No representation: nothing to provide, and the choice is kept for its return.
    clickIndicator(widget<QRadioButton>(d, "radioButtonUseAny"));
    for (const char* name :
        { "radioButtonProvideBlank", "radioButtonProvideWorkArea", "radioButtonProvideFullRepresentation" })
        EXPECT_FALSE(widget<QRadioButton>(d, name)->isEnabled()) << name;
    clickIndicator(widget<QRadioButton>(d, "radioButtonUseDoubleNumberLine"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonProvideWorkArea")->isEnabled());
    EXPECT_EQ(d->fields.provideMode, 2);

    // Batches and tapes count whole copies: a fraction multiplier becomes a whole one.
    clickIndicator(widget<QRadioButton>(d, "radioButtonUseBatch"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonMultiplication")->isChecked());
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonDivisionThenMultiplication")->isEnabled());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonDivision")->isEnabled());
    clickIndicator(widget<QRadioButton>(d, "radioButtonUseGraph"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonDivisionThenMultiplication")->isEnabled());
    clickIndicator(widget<QRadioButton>(d, "radioButtonDivisionThenMultiplication"));

    // Simplifying always divides: 1 / whole number, and no multiplier to choose, even over
    // a tape diagram that has just dropped the fraction multiplier.
    clickIndicator(widget<QRadioButton>(d, "radioButtonUseBarDiagram"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonFindSimplifiedRatio"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonDivision")->isChecked());
    for (const char* name :
        { "radioButtonMultiplication", "radioButtonDivision", "radioButtonDivisionThenMultiplication" })
        EXPECT_FALSE(widget<QRadioButton>(d, name)->isEnabled()) << name;
    EXPECT_EQ(d->fields.multiplierKind, EquivalentUnitFractionMultiplier);
    clickIndicator(widget<QRadioButton>(d, "radioButtonFindMissingTerm"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonDivision")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonMultiplication")->isEnabled());
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonDivisionThenMultiplication")->isEnabled());
    EXPECT_TRUE(waitForSamplesOf(d));
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("generators-ratios-equivalent-dialog.png")));

    struct Preset
    {
        const char* button;
        EqrFields expected;
    };
    // Each preset over a fraction multiplier with only plain language: representation and
    // what it provides stay (a table, full).
    for (const Preset& p : { Preset { "hard", { 2, 0, 1, 1, 4, 2, 0 } }, Preset { "easy", { 2, 0, 1, 1, 4, 0, 0 } },
             Preset { "medium", { 2, 0, 1, 1, 4, 1, 0 } } }) {
        clickIndicator(widget<QRadioButton>(d, "radioButtonUseTable"));
        clickIndicator(widget<QRadioButton>(d, "radioButtonProvideFullRepresentation"));
        clickIndicator(widget<QRadioButton>(d, "radioButtonFindSimplifiedRatio"));
        clickIndicator(widget<QCheckBox>(d, "checkBoxScenarioPlainRatioLanguage"));
        clickIndicator(widget<QCheckBox>(d, "checkBoxScenarioPaint"));
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_EQ(std::memcmp(&d->fields, &p.expected, sizeof p.expected), 0) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonMultiplication")->isChecked()) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonDivisionThenMultiplication")->isEnabled()) << p.button;
    }
    EXPECT_TRUE(waitForSamplesOf(d));
    set.optionsFromDialog();
    const EqrFields accepted { 2, 0, 1, 1, 4, 1, 0 };
    EXPECT_EQ(std::memcmp(&set.fields, &accepted, sizeof accepted), 0);
    EXPECT_TRUE(set.isMultipleChoice());
}

TEST_F(RatiosEquivalentTopic, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MRatiosEquivalentGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 0, 1, 0, 1, 5, 2, 2 };
    const QByteArray tail = Bytes().i32(1).i32(1).i32(0).u8(1).u8(0).u8(1).i32(5).i32(2).i32(2);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    struct Clamped
    {
        QByteArray tail;
        EqrFields expected;
    };
    // Out of range values come back in range; no scenario gives plain language; a batch
    // diagram takes a whole multiplier; simplifying always divides, whatever is drawn.
    for (const Clamped& c : { Clamped { Bytes().i32(1).i32(0).i32(7).u8(0).u8(0).u8(0).i32(-2).i32(9).i32(5),
                                  { 2, 1, 0, 0, 0, 3, 1 } },
             Clamped { Bytes().i32(1).i32(0).i32(-1).u8(0).u8(1).u8(0).i32(1).i32(2).i32(2), { 0, 0, 1, 0, 1, 2, 0 } },
             Clamped { Bytes().i32(1).i32(0).i32(1).u8(0).u8(0).u8(1).i32(2).i32(3).i32(2), { 1, 0, 0, 1, 2, 3, 1 } } }) {
        MRatiosEquivalentGenerator clamped;
        ASSERT_NE(clamped.dialog(), nullptr);
        loadSet(clamped, withTail(record, tail.size(), c.tail));
        EXPECT_EQ(std::memcmp(&clamped.fields, &c.expected, sizeof c.expected), 0) << toHex(c.tail);
        EXPECT_EQ(clamped.dialog()->fields.multiplierKind, c.expected.multiplierKind) << "a load fills its dialog";
    }
    expectNewerAndCutRecordsRefused<MRatiosEquivalentGenerator>(record, tail);
}

TEST_F(RatiosEquivalentTopic, DirectionsNameTheRepresentationAndWhatIsProvided)
{
    MRatiosEquivalentGenerator set;
    struct Row
    {
        qint32 representation;
        qint32 provide;
        const char* directions;
    };
    for (const Row& r : { Row { 0, 2, "Solve each ratio problem." },
             Row { 1, 0,
                 "For each problem, sketch a batch diagram to represent the equivalent ratios and then solve the ratio "
                 "problem." },
             Row { 2, 1,
                 "For each problem, complete the tape diagram to represent the equivalent ratios and then solve the "
                 "ratio problem." },
             Row { 3, 2,
                 "Solve each ratio problem.  A double number line representing the equivalent ratios is provided." },
             Row { 4, 0,
                 "For each problem, create a table to represent the equivalent ratios and then solve the ratio "
                 "problem." },
             Row { 5, 1,
                 "For each problem, plot points on the graph to represent the equivalent ratios and then solve the "
                 "ratio problem." },
             Row { 5, 2, "Solve each ratio problem.  A graph representing the equivalent ratios is provided." } }) {
        set.fields.representation = r.representation;
        set.fields.provideMode = r.provide;
        set.setDirections();
        EXPECT_EQ(set.directions().ToQString(), QLatin1String(r.directions));
        EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Equivalent Ratios"));
    }
}

// Every answer follows from the question's own numbers: the multiplier applied to both terms,
// the quotient of the ratios, the proportion's missing term, the ratio over its greatest
// common divisor; the multiplier is of the kind chosen and every table value and number-line
// tick a multiple of the base ratio.
TEST_F(RatiosEquivalentTopic, SweepAnswersFollowFromTheRatiosShown)
{
    MRatiosEquivalentGenerator set;
    sweepQuestions<MRatiosEquivalentGenerator, EqrFields>(
        set, sampleSettings(kRatiosEquivalentTable, 40, 702), 7021, eqrCheck);
}

// The texts the question forms are told with, in each scenario.
TEST_F(RatiosEquivalentTopic, QuestionTextsOfEachScenario)
{
    MRatiosEquivalentGenerator set;
    zvSrand(7022);
    struct Row
    {
        EqrFields fields;
        const char* pattern;
    };
    for (const Row& r : {
             Row { { 0, 1, 0, 0, 0, 0, 0 },
                 "^Find the ratio equivalent to \\d+:\\d+ that results when both terms are multiplied by [2-9]\\.$" },
             Row { { 0, 1, 0, 0, 0, 1, 1 },
                 "^Find the fraction that when multiplied by both terms in \\d+:\\d+ makes the equivalent ratio "
                 "\\d+:\\d+\\?$" },
             Row { { 0, 1, 0, 0, 0, 2, 0 },
                 "^Find the missing term that makes (\\d+:\\d+ and \\d+:BOX|\\d+:\\d+ and BOX:\\d+) equivalent "
                 "ratios\\.$" },
             Row { { 0, 1, 0, 0, 0, 3, 1 }, "^Simplify the ratio \\d+:\\d+\\.$" },
             Row { { 0, 0, 1, 0, 0, 0, 1 },
                 "^\\w+ mixed \\d+ cans? of \\w+ paint with \\d+ cans? of \\w+ paint to make enough \\w+ paint to "
                 "cover a wall\\. \\w+ wants to paint 1 / \\d of an identical wall with the same \\w+\\. How many "
                 "cans of \\w+ paint and how many cans of \\w+ paint does \\w+ need\\?$" },
             Row { { 0, 0, 1, 0, 0, 1, 0 },
                 "^\\w+ mixed .* to make the same \\w+\\. How many identical walls can be covered with \\w+'s? "
                 "paint\\?$" },
             Row { { 0, 0, 1, 0, 0, 2, 0 },
                 "^\\w+ mixed .* to make \\w+ paint\\. \\w+ wants to use \\d+ cans? of \\w+ paint to make the same "
                 "\\w+\\. How many cans of \\w+ paint does \\w+ need\\?$" },
             Row { { 0, 0, 0, 1, 0, 0, 1 },
                 "^A recipe for a batch of [\\w ]+ calls for \\d+ .+ and \\d+ .+\\. A baker wants to make 1 / \\d of a "
                 "batch\\. How many .+ and how many .+ should s?he use\\?$" },
             Row { { 0, 0, 0, 1, 0, 1, 0 },
                 "^A recipe .* A baker instead uses \\d+ .+ and \\d+ .+\\. How many batches did s?he make\\?$" },
             Row { { 0, 0, 0, 1, 0, 2, 2 },
                 "^A recipe for a batch of [\\w ]+ calls for \\d+ .+ and \\d+ .+\\. A baker wants to make a smaller "
                 "quantity by using \\d+ .+ instead\\. How many .+ should s?he use\\?$" },
             Row { { 0, 0, 0, 1, 0, 3, 1 },
                 "^A recipe .* A baker wants to make the smallest quantity possible, without dividing measurements "
                 "into fractions\\. How many .+ and how many .+ should s?he use\\?$" } }) {
        set.fields = r.fields;
        for (int i = 0; i < 5; ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_NE(q, nullptr);
            const QString text = eqrFlat(q->getQuestion());
            EXPECT_TRUE(QRegularExpression(QLatin1String(r.pattern)).match(text).hasMatch()) << text.toStdString();
        }
    }
}

// The signature names the four terms, the representation and the scenario; a set holding
// every question the settings allow ends without hanging.
TEST_F(RatiosEquivalentTopic, SignatureNamesTheTermsAndAFullSetEndsCleanly)
{
    MRatiosEquivalentGenerator set;
    set.fields = { 0, 1, 0, 0, 0, 2, 0 }; // plain language: the same terms, two forms
    zvSrand(7023);
    QHash<QString, QList<qint32>> byTerms;
    for (int i = 0; i < 150; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        QList<ExactRational> n = eqrNumbers(eqrMarkup(q->getQuestion()));
        ASSERT_EQ(n.size(), 3);
        if (eqrBoxFirst(eqrMarkup(q->getQuestion())))
            std::swap(n[0], n[1]);
        const QString key = QStringLiteral("%1:%2=%3").arg(n[0].text(), n[1].text(), n[2].text());
        const auto& signature = q->signature();
        const QList<qint32> sig(signature.begin(), signature.end());
        EXPECT_EQ(byTerms.value(key, sig), sig) << key.toStdString();
        byTerms.insert(key, sig);
    }
    EXPECT_EQ(distinctSignatureCount(byTerms), byTerms.size());

    // Whole multipliers over a base with both terms below 30 / c: few enough to exhaust.
    set.fields = { 0, 1, 0, 0, 0, 0, 0 };
    int made = 0;
    for (; made < 400; ++made) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        if (!q)
            break;
        ASSERT_EQ(set.acceptQuestion(q.get()), 1);
        q.release();
    }
    EXPECT_LT(made, 400);
    EXPECT_GT(made, 30);
}

TEST_F(RatiosEquivalentTopic, UsualSpaceAfterAndAnsweredSheet)
{
    MRatiosEquivalentGenerator set;
    zvSrand(7024);
    expectUsualSpaceAndAnsweredSheet(set,
        QList<EqrFields> { { 1, 1, 1, 1, 1, 0, 0 }, { 0, 0, 1, 0, 2, 1, 1 }, { 1, 0, 0, 1, 3, 2, 2 },
            { 1, 1, 0, 0, 4, 3, 1 }, { 2, 0, 1, 1, 5, 0, 1 } },
        QStringLiteral("generators-ratios-equivalent-answered.png"), 2);
}

class RatiosEquivalentPrint : public FileWindowTest
{
};

// A set of each representation printed with its answer key, to a PDF and pictures beside the
// test program for a person to look at: the directions on the sheet, each answer in the key.
TEST_F(RatiosEquivalentPrint, SetsPrintWithTheirAnswerKey)
{
    MainWindow window;
    zvSrand(7025);
    const EqrFields kinds[] = { { 1, 1, 0, 0, 0, 3, 1 }, { 1, 0, 1, 0, 1, 0, 0 }, { 0, 0, 0, 1, 2, 1, 1 },
        { 1, 1, 1, 1, 3, 2, 2 }, { 1, 0, 1, 1, 4, 0, 1 }, { 2, 1, 0, 0, 5, 1, 0 }, { 2, 0, 0, 1, 2, 2, 0 },
        { 2, 0, 1, 0, 1, 0, 1 } };
    QStringList answers;
    for (const EqrFields& k : kinds) {
        auto* set = new MRatiosEquivalentGenerator;
        set->fields = k;
        set->setAnswerType(0);
        appendGeneratedSet(set, 3);
        ASSERT_EQ(set->questionCount(), 3);
        for (int i = 0; i < set->questionCount(); ++i) {
            MExpQuestion* q = set->questionAt(i);
            answers << eqrMarkup(q->choice(q->answerIndex())).remove(QRegularExpression(QStringLiteral("[\\[\\] ]")));
        }
    }
    const QString text = printedText(window, 0, 0, QStringLiteral("generators-ratios-equivalent-page"));
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0);
    for (const char* d : { "Solve each ratio problem.", "complete the batch diagram", "sketch a tape diagram",
             "complete the double number line", "complete the table",
             "A graph representing the equivalent ratios is provided." })
        EXPECT_TRUE(text.left(key).contains(QLatin1String(d))) << d;
    QString keyText = text.mid(key);
    keyText.remove(QRegularExpression(QStringLiteral("\\s")));
    for (const QString& a : answers) {
        if (!a.contains(QLatin1Char('/')))
            EXPECT_TRUE(keyText.contains(a)) << a.toStdString() << " in the key";
    }
    printedText(window, 0, 2, QStringLiteral("generators-ratios-equivalent-in-context-page"));
}

} // namespace
