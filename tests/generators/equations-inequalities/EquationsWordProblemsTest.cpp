#include "app/window/MainWindow.h"
#include "core/model/MException.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "generators/equations-inequalities/MEquationsWordProblemsGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MBinaryRelation.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/document/GeneratorTestSupport.h"
#include "tests/generators/ExactRational.h"
#include "tests/generators/ChoiceChecks.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/rational-numbers/CoordinatePlaneTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>
#include <chrono>
#include <iostream>
#include <memory>
#include <numeric>
#include <optional>
#include <set>
#include <tuple>
#include <variant>

namespace EquationsWordProblemsTest {

using namespace zvtest;
using EqWordFields = EquationsWordProblemsFields;

class EquationsWordProblems : public TopicTest
{
};

// "12", "3.75", "-2": a plain decimal number.
std::optional<ExactRational> eqWordDecimal(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^(-?)(\\d+)(?:\\.(\\d+))?$"));
    const auto m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    qint64 den = 1;
    for (int i = 0; i < m.captured(3).size(); ++i)
        den *= 10;
    const qint64 num = m.captured(2).toLongLong() * den + (m.captured(3).isEmpty() ? 0 : m.captured(3).toLongLong());
    return ExactRational(m.captured(1).isEmpty() ? num : -num, den);
}

// A small reader of the input text of numbers and one-step equations in x: numbers,
// x, + - * /, parentheses and juxtaposition (3x, 2(x)); a mixed number is a whole number
// next to a fraction, 2 3/4.
class EqWordReader
{
public:
    EqWordReader(QString text, ExactRational x) : m_text(std::move(text)), m_x(x) { m_text.remove(QLatin1Char(' ')); }
    // Mixed numbers need the blank between their parts: read them before the blanks go.
    static QString joinMixedNumbers(QString text)
    {
        static const QRegularExpression mixed(QStringLiteral("(\\d+)\\s+(\\d+)\\s*/\\s*(\\d+)"));
        return text.replace(mixed, QStringLiteral("(\\1+\\2/\\3)"));
    }
    std::optional<ExactRational> read()
    {
        auto v = sum();
        if (!v || m_at != m_text.size())
            return std::nullopt;
        return v;
    }

private:
    std::optional<ExactRational> sum()
    {
        auto v = product();
        while (v && m_at < m_text.size() && (peek() == '+' || peek() == '-')) {
            const QChar op = m_text[m_at++];
            auto w = product();
            if (!w)
                return std::nullopt;
            v = op == '+' ? *v + *w : *v - *w;
        }
        return v;
    }
    std::optional<ExactRational> product()
    {
        auto v = factor();
        while (v && m_at < m_text.size()) {
            const QChar c = peek();
            if (c == '*' || c == '/') {
                ++m_at;
                auto w = factor();
                if (!w || (c == '/' && w->num == 0))
                    return std::nullopt;
                v = c == '*' ? *v * *w : *v / *w;
            } else if (c == '(' || c == 'x') {
                auto w = factor();
                if (!w)
                    return std::nullopt;
                v = *v * *w;
            } else {
                break;
            }
        }
        return v;
    }
    std::optional<ExactRational> factor()
    {
        if (m_at >= m_text.size())
            return std::nullopt;
        const QChar c = peek();
        if (c == '-') {
            ++m_at;
            auto v = factor();
            return v ? std::optional(ExactRational(0) - *v) : std::nullopt;
        }
        if (c == 'x') {
            ++m_at;
            return m_x;
        }
        if (c == '(') {
            ++m_at;
            auto v = sum();
            if (!v || m_at >= m_text.size() || peek() != ')')
                return std::nullopt;
            ++m_at;
            return v;
        }
        const qsizetype start = m_at;
        while (m_at < m_text.size() && (peek().isDigit() || peek() == '.'))
            ++m_at;
        return start == m_at ? std::nullopt : eqWordDecimal(m_text.mid(start, m_at - start));
    }
    QChar peek() const { return m_text[m_at]; }

    QString m_text;
    ExactRational m_x;
    qsizetype m_at = 0;
};

QString eqWordInput(const MExpression& e)
{
    CString text;
    e.toInputText(text);
    return text.ToQString();
}

std::optional<ExactRational> eqWordNumber(const QString& inputText)
{
    return EqWordReader(EqWordReader::joinMixedNumbers(inputText), {}).read();
}

// Whether the equation's two sides agree at x.
bool eqWordHolds(const MEquation& e, ExactRational x)
{
    auto left = EqWordReader(EqWordReader::joinMixedNumbers(eqWordInput(e.left)), x).read();
    auto right = EqWordReader(EqWordReader::joinMixedNumbers(eqWordInput(e.right)), x).read();
    return left && right && *left == *right;
}

// "$12", "$3.50".
std::optional<ExactRational> eqWordMoney(const QString& text)
{
    return text.startsWith(QLatin1Char('$')) ? eqWordDecimal(text.mid(1)) : std::nullopt;
}

int eqWordNumberWord(const QString& word)
{
    static const QStringList words { "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
        "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen",
        "twenty" };
    return int(words.indexOf(word.toLower()));
}

// The value and unit of an answer's last line: "$15", or the number, a blank and the unit.
struct EqWordValue
{
    ExactRational value;
    QString unit; // empty for money
};

std::optional<EqWordValue> eqWordValueLine(const MMathList& line)
{
    if (line.count() == 1 && line.itemAt(0)->text()) {
        auto money = eqWordMoney(line.itemAt(0)->text()->ToQString());
        return money ? std::optional(EqWordValue { *money, {} }) : std::nullopt;
    }
    if (line.count() != 3 || !line.itemAt(0)->expression() || !line.itemAt(1)->text() || !line.itemAt(2)->text()
        || *line.itemAt(1)->text() != " ")
        return std::nullopt;
    auto v = eqWordNumber(eqWordInput(*line.itemAt(0)->expression()));
    return v ? std::optional(EqWordValue { *v, line.itemAt(2)->text()->ToQString() }) : std::nullopt;
}

// What the story tells, read from its words alone: the numbers f and g of the equations
// and the answer, each worked out here.
struct EqWordStory
{
    ExactRational f, g, s;
    QString unitPlural, unitSingular; // empty for money
};

QList<ExactRational> eqWordMatches(const QString& text, const QRegularExpression& pattern, int group = 1)
{
    QList<ExactRational> out;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const QString token = it.next().captured(group);
        if (auto v = token.startsWith(QLatin1Char('$')) ? eqWordMoney(token) : eqWordNumber(token))
            out << *v;
    }
    return out;
}

// The story of the scenario, or a failure text.
std::variant<EqWordStory, QString> eqWordReadStory(int scenario, const QString& story)
{
    static const QRegularExpression money(QStringLiteral("(\\$\\d+(?:\\.\\d\\d)?)"));
    static const QRegularExpression bracket(QStringLiteral("\\[([^\\]]*)\\]"));
    static const QRegularExpression digits(QStringLiteral("(?<![\\w.$])(\\d+(?:\\.\\d+)?)(?![\\w.])"));
    static const QRegularExpression yearsWords(QStringLiteral("(\\w+) years"));
    const auto r = [](qint64 n) { return ExactRational(n); };
    EqWordStory st;
    switch (scenario) {
    case 0:
    case 1:
    case 7: {
        const auto m = eqWordMatches(story, money);
        if (m.size() != 2)
            return QStringLiteral("%1 money amounts").arg(m.size());
        st.f = m[0];
        st.g = m[1];
        st.s = scenario == 7 ? m[1] + m[0] : m[1] - m[0];
        if (scenario != 1 && !story.contains(QLatin1String(scenario == 7 ? "pa" : "was given")))
            return QStringLiteral("not the story told");
        return st;
    }
    case 2:
    case 8: {
        const auto d = eqWordMatches(story, digits);
        if (d.size() != 2)
            return QStringLiteral("%1 distances").arg(d.size());
        const bool km = story.contains(QStringLiteral("kilometers"));
        st.unitPlural = st.unitSingular = km ? QStringLiteral("kilometers") : QStringLiteral("miles");
        if (!story.contains(QLatin1String(scenario == 2 ? " more than " : " less than ")))
            return QStringLiteral("not the race told");
        st.f = d[0];
        st.g = d[1];
        st.s = scenario == 2 ? d[1] - d[0] : d[1] + d[0];
        return st;
    }
    case 3:
    case 9: {
        const auto t = eqWordMatches(story, digits);
        int years = -1;
        for (auto it = yearsWords.globalMatch(story); it.hasNext() && years < 0;)
            years = eqWordNumberWord(it.next().captured(1));
        if (t.size() != 1 || years < 4 || years > 20)
            return QStringLiteral("age or years not told");
        st.f = r(years);
        st.g = t[0];
        st.s = scenario == 3 ? t[0] - r(years) : t[0] + r(years);
        st.unitPlural = scenario == 3 ? QStringLiteral("years old") : QStringLiteral("years");
        st.unitSingular = scenario == 3 ? QStringLiteral("year old") : QStringLiteral("year");
        return st;
    }
    case 4:
    case 6: {
        const auto a = eqWordMatches(story, bracket);
        if (a.size() != 2)
            return QStringLiteral("%1 amounts").arg(a.size());
        if (!story.contains(QLatin1String(scenario == 4 ? "How many more cups" : "How many extra cups")))
            return QStringLiteral("not the recipe told");
        st.f = scenario == 4 ? a[1] : a[0];
        st.g = scenario == 4 ? a[0] : a[1];
        st.s = st.g - st.f;
        st.unitPlural = QStringLiteral("cups");
        st.unitSingular = QStringLiteral("cup");
        return st;
    }
    case 5: {
        const auto n = eqWordMatches(story, digits);
        if (n.size() != 2)
            return QStringLiteral("%1 counts").arg(n.size());
        if (n[0].den != 1 || n[0].num % 5 != 0 || n[0].num < 35 || n[0].num > 80 || n[1].num < 4)
            return QStringLiteral("prizes won or left out of range");
        st.f = n[1];
        st.g = n[0];
        st.s = n[0] - n[1];
        for (const char* prize : { "lollipop", "piece of gum", "super bouncy ball" }) {
            const QString plural = prize == QLatin1String("piece of gum") ? QStringLiteral("pieces of gum")
                                                                         : QLatin1String(prize) + QLatin1Char('s');
            if (story.contains(plural)) {
                st.unitPlural = plural;
                st.unitSingular = QLatin1String(prize);
            }
        }
        return st;
    }
    case 101: {
        const auto m = eqWordMatches(story, money);
        static const QRegularExpression count(QStringLiteral("\\b(three|four|five|six|seven|eight|nine|ten)\\b"));
        const auto c = count.match(story);
        if (m.size() != 1 || !c.hasMatch())
            return QStringLiteral("total or count not told");
        st.f = m[0];
        st.g = r(eqWordNumberWord(c.captured(1)));
        st.s = st.f / st.g;
        return st;
    }
    case 102: {
        const auto m = eqWordMatches(story, money);
        if (m.size() != 2)
            return QStringLiteral("%1 money amounts").arg(m.size());
        // The money spent is three or more packages' worth, so it is the larger amount.
        st.f = m[0] < m[1] ? m[1] : m[0];
        st.g = m[0] < m[1] ? m[0] : m[1];
        st.s = st.f / st.g;
        for (const auto& [goods, one, many] : { std::tuple { "diapers", "package", "packages" },
                 std::tuple { "tissues", "box", "boxes" }, std::tuple { "cereal", "box", "boxes" },
                 std::tuple { "envelopes", "box", "boxes" }, std::tuple { "batteries", "pack", "packs" } }) {
            if (story.contains(QLatin1String(goods), Qt::CaseInsensitive)) {
                st.unitPlural = QLatin1String(many);
                st.unitSingular = QLatin1String(one);
            }
        }
        return st;
    }
    case 103: {
        const auto m = eqWordMatches(story, money);
        const auto share = eqWordMatches(story, bracket);
        if (m.size() != 1 || share.size() != 1 || !story.startsWith(QStringLiteral("Your ")))
            return QStringLiteral("gift or share not told");
        if (!(share[0] < r(1)) || share[0].num < 1 || share[0].den < 3 || share[0].den > 10)
            return QStringLiteral("share %1").arg(share[0].text());
        st.f = m[0];
        st.g = share[0];
        st.s = st.f / st.g;
        return st;
    }
    default: return QStringLiteral("unknown scenario %1").arg(scenario);
    }
}

bool eqWordScenarioAllowed(const EqWordFields& f, int scenario)
{
    const bool family0 = scenario <= 9;
    if ((f.equationType == 0 && !family0) || (f.equationType == 1 && family0))
        return false;
    switch (f.numberType) {
    case 1:
    case 2: return scenario == 4 || scenario == 6 || scenario == 103;
    case 3: return QList<int> { 0, 1, 2, 8, 101, 102 }.contains(scenario);
    default: return scenario != 103;
    }
}

// The question's story, each wrapped line on a line of its own, with each math item written
// as its input text in brackets.
QString eqWordStoryLines(const MExpQuestion& q)
{
    MMathList story = q.getQuestion();
    QStringList lines;
    for (int i = 0; i < story.lineCount(); ++i)
        lines << story.line(i)->toInputMarkup().ToQString();
    return lines.join(QLatin1Char('\n'));
}

QString eqWordStoryText(const MExpQuestion& q)
{
    return eqWordStoryLines(q).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QStringLiteral("[ "), QStringLiteral("[")).replace(QStringLiteral(" ]"), QStringLiteral("]"));
}

// Checks one choice against the story: its value and unit, and for write-and-solve its three
// equations and the solved equation. Empty when it answers the story.
QString eqWordCheckAnswer(const EqWordFields& f, const EqWordStory& st, const MMathList& choice)
{
    MMathList answer = choice;
    const int lines = f.complexity == 0 ? 3 : 1;
    if (f.complexity == 0 && answer.lineCount() != 3)
        return QStringLiteral("%1 lines").arg(answer.lineCount());
    const auto value = eqWordValueLine(lines == 1 ? answer : *answer.line(2));
    if (!value)
        return QStringLiteral("value line unreadable");
    // Every choice writes the unit for its own value ("1 cup" beside "6 cups").
    const bool one = value->value == ExactRational(1);
    const QString unit = st.unitPlural.isEmpty() ? QString() : (one ? st.unitSingular : st.unitPlural);
    if (value->unit != unit)
        return QStringLiteral("unit \"%1\", expected \"%2\"").arg(value->unit, unit);
    if (!(value->value == st.s))
        return QStringLiteral("value %1, expected %2").arg(value->value.text(), st.s.text());
    if (f.complexity == 1)
        return {};
    MMathList* equations = answer.line(0);
    if (equations->count() != 5 || !equations->itemAt(1)->text() || *equations->itemAt(1)->text() != "  or  "
        || !equations->itemAt(3)->text() || *equations->itemAt(3)->text() != "  or  ")
        return QStringLiteral("equations not joined by \"  or  \"");
    for (int i : { 0, 2, 4 }) {
        const MEquation* e = equations->itemAt(i)->equation();
        if (!e || !eqWordHolds(*e, st.s) || eqWordHolds(*e, st.s + ExactRational(1)))
            return QStringLiteral("equation %1 does not fix x at %2").arg(i / 2 + 1).arg(st.s.text());
    }
    // The first equation is told with the story's own two numbers.
    const MEquation* first = equations->itemAt(0)->equation();
    const QString firstText =
        EqWordReader::joinMixedNumbers(first->toInputText().ToQString()).remove(QLatin1Char(' '));
    static const QRegularExpression leaf(QStringLiteral("\\d+(?:\\.\\d+)?(?:/\\d+)?"));
    QList<ExactRational> told;
    for (auto it = leaf.globalMatch(firstText); it.hasNext();)
        told << *eqWordNumber(it.next().captured());
    ExactRational sum = ExactRational(0);
    for (const ExactRational& v : told)
        sum = sum + v;
    if (!(sum == st.f + st.g))
        return QStringLiteral("first equation %1 does not hold the story's %2 and %3")
            .arg(firstText, st.f.text(), st.g.text());
    const MEquation* solved = answer.line(1)->singleEquation();
    if (!solved || eqWordInput(solved->left) != QLatin1String("x") || !eqWordHolds(*solved, st.s))
        return QStringLiteral("no x = %1").arg(st.s.text());
    return {};
}

TEST_F(EquationsWordProblems, DialogShowsDefaultsPresetsResetTheOptionsAndNothingIsDisabled)
{
    MEquationsWordProblemsGenerator set;
    MEquationsWordProblemsOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Equations Word Problems"));
    EXPECT_EQ(d->width(), 972);
    EXPECT_GE(d->height(), 472);
    showAndExpose(d);
    for (const char* name : { "radioButtonEquationAddSubtract", "radioButtonWholeNumber", "radioButtonComplexityWriteAndSolve" })
        EXPECT_TRUE(widget<QRadioButton>(d, name)->isChecked()) << name;
    const std::pair<const char*, const char*> titles[] = { { "groupBoxOptions", "Options" }, { "groupBox", "Equations" },
        { "groupBox_3", "Number type" }, { "groupBoxComplexity", "Complexity" } };
    for (const auto& [name, title] : titles)
        EXPECT_EQ(widget<QGroupBox>(d, name)->title(), QLatin1String(title)) << name;
    const char* const radios[] = { "radioButtonEquationAddSubtract", "radioButtonEquationMultiplyDivide",
        "radioButtonEquationEither", "radioButtonWholeNumber", "radioButtonMixedFraction", "radioButtonImproperFraction",
        "radioButtonDecimal", "radioButtonComplexityWriteAndSolve", "radioButtonComplexitySolve" };
    const char* const texts[] = { "Addition / subtraction", "Multiplication / division", "Either", "Whole number",
        "Mixed number", "Improper fraction", "Decimal", "Write an equation and solve", "Solve" };
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(widget<QRadioButton>(d, radios[i])->text(), QLatin1String(texts[i])) << radios[i];

    // Stored settings reach the controls.
    set.fields = { 2, 3, 1 };
    set.optionsToDialog();
    d->updateData(false);
    for (const char* name : { "radioButtonEquationEither", "radioButtonDecimal", "radioButtonComplexitySolve" })
        EXPECT_TRUE(widget<QRadioButton>(d, name)->isChecked()) << name;

    // Every preset sets all three groups and leaves the answer type alone; none picks
    // "Either", improper fractions, decimals or "Solve".
    clickIndicator(widget<QRadioButton>(d, "multipleChoice"));
    struct EqWordPreset
    {
        const char* button;
        EqWordFields fields;
        const char* equations;
        const char* numbers;
    };
    for (const EqWordPreset& p : { EqWordPreset { "hard", { 1, 0, 0 }, "radioButtonEquationMultiplyDivide", "radioButtonWholeNumber" },
             EqWordPreset { "medium", { 0, 1, 0 }, "radioButtonEquationAddSubtract", "radioButtonMixedFraction" },
             EqWordPreset { "easy", { 0, 0, 0 }, "radioButtonEquationAddSubtract", "radioButtonWholeNumber" } }) {
        clickIndicator(widget<QRadioButton>(d, "radioButtonEquationEither"));
        clickIndicator(widget<QRadioButton>(d, "radioButtonImproperFraction"));
        clickIndicator(widget<QRadioButton>(d, "radioButtonComplexitySolve"));
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_EQ(d->fields.equationType, p.fields.equationType) << p.button;
        EXPECT_EQ(d->fields.numberType, p.fields.numberType) << p.button;
        EXPECT_EQ(d->fields.complexity, 0) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, p.equations)->isChecked()) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, p.numbers)->isChecked()) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityWriteAndSolve")->isChecked()) << p.button;
    }
    EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked()) << "no preset touches the answer type";

    // Clicks reach the fields; no choice disables another.
    clickIndicator(widget<QRadioButton>(d, "radioButtonEquationEither"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonImproperFraction"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexitySolve"));
    for (const char* name : radios)
        EXPECT_TRUE(widget<QRadioButton>(d, name)->isEnabled()) << name;
    EXPECT_TRUE(waitForSamplesOf(d));
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("equations-word-problems-dialog.png")));
    set.optionsFromDialog();
    EXPECT_EQ(set.fields.equationType, 2);
    EXPECT_EQ(set.fields.numberType, 2);
    EXPECT_EQ(set.fields.complexity, 1);
    EXPECT_TRUE(set.isMultipleChoice());
}

TEST_F(EquationsWordProblems, StoredRecordGoldenRoundTripNewerClampedAndCut)
{
    MEquationsWordProblemsGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 2, 3, 1 };
    const QByteArray tail = Bytes().i32(1).i32(1).i32(2).i32(3).i32(1);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    MEquationsWordProblemsGenerator clamped;
    loadSet(clamped, withTail(record, tail.size(), Bytes().i32(1).i32(0).i32(9).i32(-4).i32(7)));
    EXPECT_FALSE(clamped.isMultipleChoice());
    EXPECT_EQ(clamped.fields.equationType, 2);
    EXPECT_EQ(clamped.fields.numberType, 0);
    EXPECT_EQ(clamped.fields.complexity, 1);
    EXPECT_EQ(clamped.dialog()->fields.numberType, 0) << "the load reaches the dialog";

    expectNewerAndCutRecordsRefused<MEquationsWordProblemsGenerator>(record, tail);
    MEquationsWordProblemsGenerator cut;
    EXPECT_THROW(loadSet(cut, withTail(record, tail.size(), Bytes().i32(1).i32(0).i32(1).i32(1))), MArchiveException);
}

TEST_F(EquationsWordProblems, DirectionsFollowTheComplexity)
{
    MEquationsWordProblemsGenerator set;
    const char* const directions[] = { "Write an equation to represent each scenario.  Then solve to answer the question.",
        "Solve each problem." };
    for (int complexity = 0; complexity < 2; ++complexity) {
        set.fields.complexity = complexity;
        set.setDirections();
        EXPECT_EQ(set.directions().ToQString(), QLatin1String(directions[complexity]));
        EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Equations Word Problems"));
    }
}

// Every answer is worked out here from the numbers the story tells (exact rationals); the
// three equations fix x at that answer and the first holds the story's own numbers; the
// scenario fits the settings; wrong choices are wrong, distinct and in the story's unit.
TEST_F(EquationsWordProblems, SweepAnswersFollowFromTheToldNumbers)
{
    MEquationsWordProblemsGenerator set;
    // Every pair of equations and numbers, which between them tell every story; the test
    // command takes one complexity for each pair, the deep sweep both.
    const bool deep = sweepQuestionsPerSetting() > kSweepQuestionsPerSetting;
    QList<EqWordFields> combos;
    for (int e = 0; e < 3; ++e)
        for (int n = 0; n < 4; ++n)
            for (int c = 0; c < 2; ++c)
                if (deep || c == (e + n) % 2)
                    combos << EqWordFields { e, n, c };
    QSet<int> scenariosSeen;
    QHash<QString, int> families;
    qint64 checked = 0;
    sweepQuestions<MEquationsWordProblemsGenerator, EqWordFields>(set, combos, 760,
        [&](const EqWordFields& f, MExpQuestion& q) -> QString {
            ++checked;
            const int scenario = q.signature()[2];
            scenariosSeen.insert(scenario);
            const MQuestion::Signature& sig = q.signature();
            if (sig[0] != 759 || sig[3] != 0 || sig[4] != 0 || sig[5] != 0 || sig[6] != 0)
                return QStringLiteral("signature is not the kind code, the equation's hash and the scenario");
            if (!eqWordScenarioAllowed(f, scenario))
                return QStringLiteral("scenario %1 does not fit the settings").arg(scenario);
            if (f.equationType == 2)
                ++families[scenario <= 9 ? QStringLiteral("add") : QStringLiteral("multiply")];
            const QString text = eqWordStoryText(q);
            if (text.contains(QLatin1Char('%')))
                return QStringLiteral("a placeholder is left");
            static const QRegularExpression oneSpace(QStringLiteral("[.?] (?=[A-Z])"));
            if (eqWordStoryLines(q).contains(oneSpace))
                return QStringLiteral("one space after a full stop");
            const auto read = eqWordReadStory(scenario, text);
            if (const QString* failure = std::get_if<QString>(&read))
                return *failure;
            const EqWordStory& st = std::get<EqWordStory>(read);
            if (!(ExactRational(0) < st.s))
                return QStringLiteral("answer %1 not positive").arg(st.s.text());
            if (f.numberType == 3) {
                // Money keeps its cents, a race's distances one decimal.
                static const QRegularExpression cents(QStringLiteral("\\$\\d+\\.\\d(?!\\d)"));
                if (text.contains(cents))
                    return QStringLiteral("money without both decimals");
            }
            const QString answerFailure = eqWordCheckAnswer(f, st, q.choice(q.answerIndex()));
            if (!answerFailure.isEmpty())
                return QStringLiteral("answer: ") + answerFailure;

            if (q.answerFormat() == MQuestion::FreeResponse)
                return q.spaceAfter() == usualSpaceAfter(q, false) ? QString() : QStringLiteral("space after");
            if (q.spaceAfter() != 250)
                return QStringLiteral("space after %1").arg(q.spaceAfter());
            const QString distinct = choicesDistinct(q, q.choiceCount());
            if (!distinct.isEmpty())
                return distinct;
            for (int i = 0; i < q.choiceCount(); ++i) {
                if (i == q.answerIndex())
                    continue;
                // A wrong choice answers another story of the same kind: it does not answer this one.
                const QString wrong = eqWordCheckAnswer(f, st, q.choice(i));
                if (wrong.isEmpty())
                    return QStringLiteral("choice %1 answers the story too").arg(i);
                if (wrong.startsWith(QStringLiteral("unit")) || wrong.contains(QStringLiteral("unreadable")))
                    return QStringLiteral("choice %1: %2").arg(i).arg(wrong);
            }
            return {};
        });
    std::cout << "[ sweep    ] " << checked << " questions checked" << std::endl;
    EXPECT_EQ(scenariosSeen.size(), 13u);
    EXPECT_GT(families.value(QStringLiteral("add")), 0);
    EXPECT_GT(families.value(QStringLiteral("multiply")), 0);
}

// Every choice writes its unit for its own value ("1 cup", "6 cups"), and no wrong choice
// reaches the right value by other numbers.
TEST_F(EquationsWordProblems, WrongChoicesAgreeWithTheirUnitsAndMissTheAnswer)
{
    MEquationsWordProblemsGenerator set;
    set.setAnswerType(1);
    zvSrand(1042);
    for (const EqWordFields& f : { EqWordFields { 0, 0, 0 }, EqWordFields { 0, 1, 0 }, EqWordFields { 2, 0, 1 } }) {
        set.fields = f;
        for (int i = 0; i < 120; ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_NE(q, nullptr);
            const QStringList faults = choiceFaults(*q);
            EXPECT_EQ(faults, QStringList()) << choiceTexts(*q).join(QLatin1String(" | ")).toStdString();
        }
    }
}

// A story of fractions whose numbers come out whole has a key without a fraction: a wrong
// choice shown beside it is without one too, or the key is the one choice a student picks
// by its form.
TEST_F(EquationsWordProblems, AWholeKeyOfAFractionStoryHasAWholeWrongChoiceBesideIt)
{
    MEquationsWordProblemsGenerator set;
    set.setAnswerType(1);
    zvSrand(2026);
    int wholeKeys = 0;
    for (const EqWordFields& f : { EqWordFields { 0, 1, 0 }, EqWordFields { 0, 2, 0 } }) {
        set.fields = f;
        for (int i = 0; i < 800; ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_NE(q, nullptr);
            const QStringList shown = shownChoiceTexts(*q, false);
            if (shown[q->answerIndex()].contains(QLatin1Char('/')))
                continue;
            ++wholeKeys;
            EXPECT_EQ(keyFormFaults(shown, shownChoiceTexts(*q, true), q->answerIndex()).join(QLatin1String("; ")), QString())
                << eqWordStoryText(*q).toStdString() << "\n" << shown.join(QLatin1String("\n")).toStdString();
        }
    }
    std::cout << "whole keys " << wholeKeys << std::endl;
    EXPECT_GT(wholeKeys, 0);
}

// Every setting, one option value at a time beside the others: what the page shows of the
// choices, with the value each ends on (its last line).
template <typename Check>
void eqWordEverySetting(MEquationsWordProblemsGenerator& set, quint32 seed, int questions, Check check)
{
    set.setAnswerType(1);
    for (int e = 0; e < 3; ++e) {
        for (int n = 0; n < 4; ++n) {
            for (int c = 0; c < 2; ++c) {
                set.fields = { e, n, c };
                zvSrand(seed + quint32(e * 8 + n * 2 + c));
                for (int i = 0; i < questions; ++i) {
                    std::unique_ptr<MExpQuestion> q(set.makeQuestion());
                    ASSERT_NE(q, nullptr);
                    const QStringList shown = shownChoiceTexts(*q, false);
                    QStringList values;
                    for (const QString& choice : shown)
                        values << choice.split(QLatin1Char('\n')).last();
                    check(set.fields, *q, shown, values);
                }
            }
        }
    }
}

// Two shown choices of one value are one answer offered twice (the story's own equation
// solved by a mistaken step beside the mistaken equation that gives the same value; two
// quotients that round to the same cents), whatever their equations.
TEST_F(EquationsWordProblems, NoTwoShownChoicesEndOnOneValue)
{
    MEquationsWordProblemsGenerator set;
    eqWordEverySetting(set, 3140, 120,
        [](const EqWordFields& f, MExpQuestion& q, const QStringList& shown, const QStringList& values) {
            EXPECT_EQ(QSet<QString>(values.begin(), values.end()).size(), values.size())
                << f.equationType << f.numberType << f.complexity << "\n" << eqWordStoryText(q).toStdString() << "\n"
                << shown.join(QLatin1String("\n--\n")).toStdString();
        });
}

// A key of whole dollars has a wrong choice of whole dollars shown beside it: among rounded
// cents ($7.11, $0.11) it is the one a student picks by its form.
TEST_F(EquationsWordProblems, AWholeMoneyKeyHasAWholeMoneyWrongChoiceBesideIt)
{
    MEquationsWordProblemsGenerator set;
    static const QRegularExpression wholeMoney(QStringLiteral(R"(^\$\d+$)"));
    int wholeKeys = 0;
    eqWordEverySetting(set, 3150, 120,
        [&](const EqWordFields& f, MExpQuestion& q, const QStringList& shown, const QStringList& values) {
            // A story of decimals comes to whole dollars only where its cents agree, and every
            // mistake with its numbers keeps cents: no whole wrong choice is made of them.
            if (f.numberType == 3 || !values[q.answerIndex()].contains(wholeMoney))
                return;
            ++wholeKeys;
            int alike = 0;
            for (int i = 0; i < values.size(); ++i)
                alike += i != q.answerIndex() && values[i].contains(wholeMoney);
            EXPECT_GT(alike, 0) << f.equationType << f.numberType << f.complexity << "\n"
                                << eqWordStoryText(q).toStdString() << "\n"
                                << shown.join(QLatin1String("\n--\n")).toStdString();
            EXPECT_EQ(keyFormFaults(shown, shownChoiceTexts(q, true), q.answerIndex()).join(QLatin1String("; ")), QString())
                << eqWordStoryText(q).toStdString() << "\n" << shown.join(QLatin1String("\n--\n")).toStdString();
        });
    EXPECT_GT(wholeKeys, 0);
}

// A story of decimals whose key comes out whole ($19.17 less $11.17), or whose mistakes do,
// still has wrong choices built from its own numbers: else the key is the one choice that
// holds them.
TEST_F(EquationsWordProblems, ADecimalStoryBuildsItsWrongChoicesFromItsOwnNumbers)
{
    MEquationsWordProblemsGenerator set;
    set.setAnswerType(1);
    set.fields = { 2, 3, 0 };
    zvSrand(2027);
    for (int i = 0; i < 200; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        const QString text = q->getQuestion().toDescriptionText().ToQString();
        const QStringList shown = shownChoiceTexts(*q, false);
        EXPECT_EQ(keyStoryNumberFaults(text, shown, q->answerIndex()).join(QLatin1String("; ")), QString())
            << eqWordStoryText(*q).toStdString() << "\n" << shown.join(QLatin1String("\n")).toStdString();
    }
}

TEST_F(EquationsWordProblems, RacesFollowTheUnitsPreference)
{
    SettingsGuard guard;
    MEquationsWordProblemsGenerator set;
    set.fields = { 0, 3, 1 };
    zvSrand(23);
    for (const auto& [units, word] : { std::pair { 1, "kilometers" }, std::pair { 2, "miles" } }) {
        theGlobalObject.preferences.Units = units;
        int races = 0;
        for (int i = 0; i < 400 && races < 6; ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_TRUE(q);
            if (q->signature()[2] != 2 && q->signature()[2] != 8)
                continue;
            ++races;
            const QString text = eqWordStoryText(*q);
            EXPECT_TRUE(text.contains(QLatin1String(word))) << text.toStdString();
            EXPECT_FALSE(text.contains(QLatin1String(units == 1 ? "miles" : "kilometers"))) << text.toStdString();
            for (int c = 0; c < q->choiceCount(); ++c)
                EXPECT_TRUE(q->choice(c).toInputText().ToQString().endsWith(QLatin1String(word)));
        }
        EXPECT_EQ(races, 6) << word;
    }
}

// A set holds distinct questions, and the capped draws give up when nothing can suit.
TEST_F(EquationsWordProblems, SetsHoldDistinctQuestionsAndDrawsThatCannotSucceedGiveUp)
{
    MEquationsWordProblemsGenerator set;
    set.fields = { 1, 0, 0 };
    zvSrand(31);
    fillSet(set, 30);
    ASSERT_EQ(set.questionCount(), 30);
    std::set<MQuestion::Signature> signatures;
    for (int i = 0; i < set.questionCount(); ++i) {
        signatures.insert(set.questionAt(i)->signature());
        EXPECT_GE(set.questionAt(i)->signature()[2], 101);
    }
    EXPECT_EQ(signatures.size(), 30u);

    const auto start = std::chrono::steady_clock::now();
    MExpression first, second;
    int firstScaled = 0, secondScaled = 0;
    EXPECT_FALSE(MEquationsWordProblemsGenerator::drawUnequalAmounts(3, 3, 3, 3, first, firstScaled, second, secondScaled));
    int numerator = 0;
    EXPECT_FALSE(MEquationsWordProblemsGenerator::drawCoprimeNumerator(2, numerator)) << "no numerator below 2";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    ASSERT_TRUE(MEquationsWordProblemsGenerator::drawCoprimeNumerator(3, numerator));
    EXPECT_EQ(numerator, 2);
}

using EquationsWordProblemsPrint = FileWindowTest;

// Sets of both complexities added to a worksheet, printed with the answer key to a PDF and
// to pictures beside the test program for a person to look at.
TEST_F(EquationsWordProblemsPrint, SetsPrintWithTheirAnswersInTheKey)
{
    MainWindow window;
    MDocument& doc = theGlobalObject.document();
    doc.setColumnCount(2);
    zvSrand(1759);
    QStringList answers;
    for (const auto& [fields, multipleChoice] : { std::pair { EqWordFields { 2, 0, 0 }, false },
             std::pair { EqWordFields { 2, 1, 0 }, false }, std::pair { EqWordFields { 2, 3, 1 }, true } }) {
        auto* set = new MEquationsWordProblemsGenerator;
        set->fields = fields;
        set->setAnswerType(multipleChoice ? 1 : 0);
        appendGeneratedSet(set, 6);
        ASSERT_EQ(set->questionCount(), 6);
        for (int i = 0; i < set->questionCount(); ++i) {
            MExpQuestion* q = set->questionAt(i);
            MMathList answer = q->choice(q->answerIndex());
            if (!multipleChoice && fields.complexity == 0 && fields.numberType == 0)
                answers << answer.line(1)->toInputText().ToQString();
        }
    }

    for (const int answerFormat : { 0, 2 }) {
        const QString text = printedText(window, 0, answerFormat,
            QStringLiteral("generators-equations-word-problems-%1").arg(answerFormat == 0 ? "key" : "context"));
        if (answerFormat != 0)
            continue;
        const qsizetype key = text.indexOf(QStringLiteral("Answers"));
        ASSERT_GT(key, 0) << "an answer key follows the worksheet";
        EXPECT_TRUE(text.left(key).contains(QStringLiteral("Then solve to answer the question.")));
        QString keyText = text.mid(key);
        keyText.remove(QRegularExpression(QStringLiteral("\\s")));
        for (QString a : answers) {
            a.remove(QRegularExpression(QStringLiteral("\\s")));
            a.replace(QLatin1Char('-'), QChar(0x2212));
            EXPECT_TRUE(keyText.contains(a) || keyText.contains(a.replace(QChar(0x2212), QLatin1Char('-'))))
                << a.toStdString() << " in the key";
        }
    }
}

} // namespace EquationsWordProblemsTest
