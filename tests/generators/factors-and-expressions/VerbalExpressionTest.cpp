#include "core/model/MException.h"
#include "generators/factors-and-expressions/MVerbalExpressionMSGenerator.h"
#include "generators/factors-and-expressions/MVerbalExpressionMSNumericGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include "tests/generators/ChoiceChecks.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/expressions/ExpressionOracle.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <cstring>
#include <gtest/gtest.h>

#include <algorithm>

namespace {


class VerbalExpression : public zvtest::TopicTest
{
};

// ---- the test's own reading of a phrase -------------------------------------------------

// What a phrase says, read from its words alone: the phrase code, the operation and the two
// operands of the expression it stands for, each a number or a variable.
struct VerbalMeaning
{
    int code = -1;
    QChar op;       // + - * / ^
    QString left;   // digits, or one letter
    QString right;
    QString xText;  // the operands as the phrase names them (X and Y of the vocabulary)
    QString yText;
};

struct VerbalPattern
{
    int code;
    const char* regex;
    char op;
    // Which capture is X and which Y (0 for a constant operand of the expression).
    int xCapture;
    int yCapture;
    const char* constant; // the right operand when the phrase has only X
};

// In the order they are tried: the longer forms first, so "raised to the power of" is never
// read as something else.
const VerbalPattern kVerbalPatterns[] = {
    { 17, "^(.+) raised to the power of (.+)$", '^', 1, 2, nullptr },
    { 14, "^(.+) squared$", '^', 1, 0, "2" },
    { 15, "^(.+) cubed$", '^', 1, 0, "3" },
    { 13, "^half of (.+)$", '/', 1, 0, "2" },
    { 6, "^twice (.+)$", '*', 1, 0, "2" },
    { 3, "^the sum of (.+) and (.+)$", '+', 1, 2, nullptr },
    { 4, "^the product of (.+) and (.+)$", '*', 1, 2, nullptr },
    { 8, "^the difference of (.+) and (.+)$", '-', 1, 2, nullptr },
    { 11, "^the quotient of (.+) and (.+)$", '/', 1, 2, nullptr },
    { 0, "^(.+) increased by (.+)$", '+', 1, 2, nullptr },
    { 1, "^(.+) more than (.+)$", '+', 2, 1, nullptr },
    { 2, "^(.+) plus (.+)$", '+', 1, 2, nullptr },
    { 5, "^(.+) times (.+)$", '*', 1, 2, nullptr },
    { 7, "^(.+) decreased by (.+)$", '-', 1, 2, nullptr },
    { 9, "^(.+) less than (.+)$", '-', 2, 1, nullptr },
    { 10, "^(.+) minus (.+)$", '-', 1, 2, nullptr },
    { 12, "^(.+) divided by (.+)$", '/', 1, 2, nullptr },
};

// "a number" is n; a letter is itself; anything else must be digits.
QString verbalOperandTerm(const QString& words)
{
    if (words == QLatin1String("a number"))
        return QStringLiteral("n");
    static const QRegularExpression term(QStringLiteral("^([a-z]|[0-9]+)$"));
    return term.match(words).hasMatch() ? words : QString();
}

std::optional<VerbalMeaning> verbalMeaningOf(const QString& phrase)
{
    for (const VerbalPattern& p : kVerbalPatterns) {
        const QRegularExpressionMatch m = QRegularExpression(QLatin1String(p.regex)).match(phrase);
        if (!m.hasMatch())
            continue;
        VerbalMeaning meaning;
        meaning.code = p.code;
        meaning.op = QLatin1Char(p.op);
        meaning.xText = m.captured(p.xCapture);
        meaning.yText = p.yCapture ? m.captured(p.yCapture) : QString();
        const QString x = verbalOperandTerm(meaning.xText);
        const QString y = p.yCapture ? verbalOperandTerm(meaning.yText) : QLatin1String(p.constant);
        if (x.isEmpty() || y.isEmpty())
            return std::nullopt;
        // "twice X" is 2 times X: the constant comes first.
        meaning.left = p.code == 6 ? y : x;
        meaning.right = p.code == 6 ? x : y;
        return meaning;
    }
    return std::nullopt;
}

std::optional<zvtest::Rational> verbalTermValue(const QString& term, const zvtest::Rational& variableValue)
{
    if (term.at(0).isLetter())
        return variableValue;
    return zvtest::Rational::make(term.toLongLong(), 1);
}

// The meaning's value with every variable at v, by the test's own rational arithmetic.
std::optional<zvtest::Rational> verbalMeaningValue(const VerbalMeaning& m, const zvtest::Rational& v)
{
    const auto a = verbalTermValue(m.left, v);
    const auto b = verbalTermValue(m.right, v);
    if (!a || !b)
        return std::nullopt;
    switch (m.op.toLatin1()) {
    case '+': return zvtest::add(*a, *b);
    case '-': return zvtest::add(*a, zvtest::Rational { -b->num, b->den });
    case '*': return zvtest::multiply(*a, *b);
    case '/': return zvtest::divide(*a, *b);
    default: return zvtest::power(*a, *b);
    }
}

QString verbalInputText(const MExpression& e)
{
    CString text;
    e.toInputText(text);
    return text.ToQString();
}

QString verbalItemText(const MMathObject* item)
{
    return item && item->type() == MMathObject::Text && item->text() ? item->text()->ToQString() : QString();
}

const MExpression* verbalExpressionOf(const MMathList& list)
{
    const MMathObject* item = list.itemAt(0);
    return list.count() == 1 && item && item->type() == MMathObject::Expression ? item->expression() : nullptr;
}

// The variable values a phrase's expression is compared at; none is 0, so quotients by the
// variable have a value.
const zvtest::Rational kVerbalPoints[] = { { 2, 1 }, { 3, 1 }, { 7, 1 }, { -4, 1 }, { 1, 2 }, { 11, 3 } };

// Whether the expression has the meaning's value at every point (the variable, whatever its
// letter, set to each point).
QString verbalValueMismatch(const MExpression& e, const VerbalMeaning& m)
{
    const QString text = verbalInputText(e);
    for (const zvtest::Rational& v : kVerbalPoints) {
        zvtest::Values values;
        for (const QChar c : zvtest::variablesOf(text))
            values.insert(c, v);
        const auto got = zvtest::evaluate(text, values).value;
        const auto want = verbalMeaningValue(m, v);
        if (!got || !want || !(*got == *want))
            return QStringLiteral("%1 at %2 is not %3").arg(text, v.text(), want ? want->text() : QStringLiteral("?"));
    }
    return {};
}

// A numeric expression read back as one operation of two numbers, "7 + 9" or "(2) ^ 5": the
// engine writes a difference as a sum with the second operand negated.
std::optional<VerbalMeaning> verbalNumericForm(const QString& inputText)
{
    QString t = inputText;
    t.remove(QLatin1Char(' ')).remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    static const QRegularExpression negated(QStringLiteral("^(\\d+)\\+-1\\*(\\d+)$"));
    t.replace(negated, QStringLiteral("\\1-\\2"));
    static const QRegularExpression form(QStringLiteral("^(\\d+)([-+*/^])(\\d+)$"));
    const QRegularExpressionMatch m = form.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    VerbalMeaning v;
    v.left = m.captured(1);
    v.op = m.captured(2).at(0);
    v.right = m.captured(3);
    return v;
}

bool verbalSameForm(const VerbalMeaning& a, const VerbalMeaning& b)
{
    if (a.op != b.op)
        return false;
    if (a.left == b.left && a.right == b.right)
        return true;
    // Sums and products in the other order say the same.
    return (a.op == QLatin1Char('+') || a.op == QLatin1Char('*')) && a.left == b.right && a.right == b.left;
}

// The range checks of the vocabulary's numbers, on the phrase's own numbers.
QString verbalNumbersOutOfRange(const VerbalMeaning& m, bool numeric)
{
    const auto num = [](const QString& s) { return s.isEmpty() || s.at(0).isLetter() ? -1 : s.toInt(); };
    const int x = num(m.xText);
    const int y = num(m.yText);
    const int g = m.code <= 3 ? 0 : m.code <= 6 ? 1 : m.code <= 10 ? 2 : m.code <= 13 ? 3 : 4;
    const auto in = [](int v, int lo, int hi) { return v < 0 || (v >= lo && v <= hi); };
    bool ok = true;
    if (g <= 1)
        ok = in(x, 2, 12) && (m.code == 6 || in(y, 5, 12));
    else if (g == 2)
        ok = in(x, 10, 30) && in(y, 3, 29) && (x < 0 || y < 0 || y < x);
    else if (g == 3)
        ok = m.code == 13 ? (x < 0 || (x % 2 == 0 && in(x, 4, 24))) : (in(y, 2, 8) && (x < 0 || y < 0 || x % y == 0));
    else if (m.code == 14)
        ok = in(x, 2, 10);
    else if (m.code == 15)
        ok = in(x, 2, 5);
    else
        ok = numeric ? in(x, 2, 10) && in(y, 2, 6) && std::pow(x, y) <= 100 : in(y, 2, 10);
    return ok ? QString() : QStringLiteral("numbers out of range");
}

// The one operation of a choice's expression: the engine writes a difference as a sum with
// its second operand negated.
QChar verbalOperationOf(const QString& inputText)
{
    QString t = inputText;
    t.remove(QLatin1Char(' ')).remove(QLatin1Char('('));
    for (const char* op : { "^", "/", "+-1*", "*", "+" }) {
        if (t.contains(QLatin1String(op)))
            return QLatin1Char(std::strcmp(op, "+-1*") == 0 ? '-' : op[0]);
    }
    return {};
}

// Everything a question of either topic must be: its one phrase read by the test, the answer
// equal to the phrase's meaning, every wrong choice wrong, one expression and all five
// different, no two wrong choices of one operation but the phrase's own operands reversed
// (always there when their order matters), the signature made of the phrase's own code and numbers, the lead text of the topic.
QString verbalCheck(MExpQuestion& q, bool numeric, qint32 kind, const VerbalPhraseFields& f, int variableStyle)
{
    const MMathList& shown = q.getQuestion();
    if (shown.count() != 1)
        return QStringLiteral("not one text item");
    const QString phrase = verbalItemText(shown.itemAt(0));
    const auto meaning = verbalMeaningOf(phrase);
    if (!meaning)
        return QStringLiteral("unreadable phrase \"%1\"").arg(phrase);
    if (!VerbalPhrases::enabledPhrases(f).contains(meaning->code))
        return QStringLiteral("phrase %1 is not enabled").arg(meaning->code);
    const bool hasVariable = meaning->left.at(0).isLetter() || meaning->right.at(0).isLetter();
    if (hasVariable == numeric)
        return numeric ? QStringLiteral("a variable in a numeric phrase") : QStringLiteral("no variable");
    if (!numeric && (variableStyle == 1) != phrase.contains(QLatin1String("a number")))
        return QStringLiteral("variable not written as the style asks");
    if (const QString range = verbalNumbersOutOfRange(*meaning, numeric); !range.isEmpty())
        return range;
    const QString lead = numeric ? QStringLiteral("Write as a numeric expression: ")
                                 : QStringLiteral("Write as an algebraic expression: ");
    if (q.leadText().ToQString() != lead || q.showsLeadText())
        return QStringLiteral("lead text");

    const auto numberOf = [](const QString& words) { return words.isEmpty() || words.at(0).isLetter() ? 0 : words.toInt(); };
    // The Y of the one-operand phrases is fixed by the phrase.
    const int fixedY = meaning->code == 6 || meaning->code == 13 || meaning->code == 14 ? 2 : meaning->code == 15 ? 3 : -1;
    const QList<qint32> want { kind, meaning->code, 0, numberOf(meaning->xText),
        fixedY >= 0 ? fixedY : numberOf(meaning->yText), 6, 0 };
    const auto& sig = q.signature();
    if (QList<qint32>(sig.begin(), sig.end()) != want)
        return QStringLiteral("signature");

    const int count = q.choiceCount();
    if (count != 5)
        return QStringLiteral("%1 choices").arg(count);
    if (const QString distinct = zvtest::choicesDistinct(q, count); !distinct.isEmpty())
        return distinct;
    QList<QChar> wrongOperations;
    for (int i = 0; i < count; ++i) {
        const MMathList& choice = q.choice(i);
        const MExpression* e = verbalExpressionOf(choice);
        if (i == q.answerIndex()) {
            if (!e)
                return QStringLiteral("the answer is not one expression");
            if (const QString bad = verbalValueMismatch(*e, *meaning); !bad.isEmpty())
                return QStringLiteral("answer: ") + bad;
            if (numeric) {
                const auto form = verbalNumericForm(verbalInputText(*e));
                if (!form || !verbalSameForm(*form, *meaning))
                    return QStringLiteral("answer %1 is not the phrase's operation").arg(verbalInputText(*e));
            }
            continue;
        }
        if (!e)
            return QStringLiteral("wrong choice %1 is not one expression").arg(i);
        // A wrong choice reads the phrase's letter some other way: a number alone (2/2 beside
        // half of b) is no reading of it.
        const QString wrongText = verbalInputText(*e);
        if (!numeric && std::none_of(wrongText.cbegin(), wrongText.cend(), [](QChar c) { return c.isLetter(); }))
            return QStringLiteral("wrong choice %1 holds no letter").arg(wrongText);
        wrongOperations << verbalOperationOf(verbalInputText(*e));
        if (numeric) {
            const auto form = verbalNumericForm(verbalInputText(*e));
            if (form && verbalSameForm(*form, *meaning))
                return QStringLiteral("wrong choice %1 is the answer").arg(verbalInputText(*e));
            // A slip of this phrase joins its own two numbers: "11 / 2" for "the sum of 9 and
            // 11" brings in a number the phrase never says.
            QStringList wrongNumbers { form ? form->left : QString(), form ? form->right : QString() };
            QStringList phraseNumbers { meaning->left, meaning->right };
            wrongNumbers.sort();
            phraseNumbers.sort();
            if (wrongNumbers != phraseNumbers)
                return QStringLiteral("wrong choice %1 is not made of the phrase's numbers %2")
                    .arg(wrongText, phraseNumbers.join(QLatin1String(", ")));
        } else if (verbalValueMismatch(*e, *meaning).isEmpty()) {
            return QStringLiteral("wrong choice %1 equals the answer").arg(verbalInputText(*e));
        }
    }
    if ((meaning->op == QLatin1Char('-') || meaning->op == QLatin1Char('/')) && wrongOperations.count(meaning->op) != 1)
        return QStringLiteral("not one wrong choice of the phrase's own operation");
    // Numbers may give one value under two operations (4 + 12 is 4 squared), so that a numeric
    // choice must sometimes repeat an operation; never while a letter keeps them apart.
    const QSet<QChar> operations(wrongOperations.cbegin(), wrongOperations.cend());
    if (operations.size() < (numeric ? 3 : 4) || operations.contains(QChar()))
        return QStringLiteral("wrong choices of too few operations: %1").arg(zvtest::choiceTexts(q).join(QLatin1String("; ")));
    return {};
}

// How the spoken text of a numeric answer writes a cross.
const QString kVerbalCross = QStringLiteral("xx");

// ---- the phrase frame -------------------------------------------------------------------

// Every phrase of the vocabulary says in words what its expression is, with X a variable
// and Y a number: the test reads the words and compares values; the unknown code falls back.
TEST_F(VerbalExpression, EveryPhraseReadsAsItsExpression)
{
    VerbalOperand k;
    k.text = CString("k");
    k.expression = MExpression("k");
    const VerbalOperand four = VerbalOperand::number(4);
    for (const int code : VerbalPhrases::kPhraseCodes) {
        SCOPED_TRACE(code);
        const VerbalPhrase p = VerbalPhrases::buildPhrase(code, k, four);
        const auto meaning = verbalMeaningOf(p.text.ToQString());
        ASSERT_TRUE(meaning.has_value()) << p.text.ToQString().toStdString();
        EXPECT_EQ(meaning->code, code);
        EXPECT_EQ(verbalValueMismatch(p.expression, *meaning), QString());
    }
    // The words of "more than" and "less than" put Y first, the expression keeps X first.
    EXPECT_EQ(VerbalPhrases::buildPhrase(9, k, four).text.ToQString(), QStringLiteral("4 less than k"));
    EXPECT_EQ(VerbalPhrases::buildPhrase(1, four, k).text.ToQString(), QStringLiteral("k more than 4"));
    const VerbalPhrase unknown = VerbalPhrases::buildPhrase(16, four, k);
    EXPECT_EQ(unknown.text.ToQString(), QStringLiteral("UNDEFINED PHRASE (ERROR 59)"));
    EXPECT_EQ(verbalInputText(unknown.expression), QStringLiteral("4"));
}

// The other operation is never of the phrase's own group and never 16; 17 comes only from
// the rare branch and never for a power.
TEST_F(VerbalExpression, OtherOperationsAreOfOtherGroups)
{
    zvSrand(5);
    for (const int code : VerbalPhrases::kPhraseCodes) {
        int seventeen = 0;
        for (int i = 0; i < 400; ++i) {
            const int other = VerbalPhrases::pickOtherPhrase(code);
            ASSERT_NE(VerbalPhrases::groupOf(other), VerbalPhrases::groupOf(code)) << code;
            ASSERT_TRUE(other >= 0 && other <= 17 && other != 16) << other;
            seventeen += other == 17;
        }
        EXPECT_LT(seventeen, 40) << code;
    }
}

// ---- the stored records -----------------------------------------------------------------

QByteArray verbalTail(qint32 schema, qint32 questionType, std::initializer_list<qint32> fields)
{
    zvtest::Bytes b;
    b.i32(schema).i32(questionType);
    for (const qint32 v : fields)
        b.i32(v);
    return b;
}

TEST_F(VerbalExpression, StoredRecordsGoldenRoundTripNewerAndClamped)
{
    {
        MVerbalExpressionMSGenerator set;
        set.setMultipleChoice(true);
        set.fields.m_bMoreThan = 1;
        set.fields.m_bToTheNth = 1;
        set.fields.m_bQuotient = 0;
        set.fields.m_nVariableStyle = 1;
        const QByteArray tail = verbalTail(1, 1, { 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1 });
        const QByteArray record = zvtest::storedRoundTrip(set, tail);
        ASSERT_FALSE(record.isEmpty());

        // Out of range values come back in range; no phrase at all falls back to the sum.
        MVerbalExpressionMSGenerator clamped;
        zvtest::loadSet(clamped, zvtest::withTail(record, tail.size(),
            verbalTail(1, 7, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -3, 9 })));
        EXPECT_TRUE(clamped.isMultipleChoice());
        EXPECT_EQ(VerbalPhrases::enabledPhrases(clamped.fields), QList<int>({ 3 }));
        EXPECT_EQ(clamped.fields.m_nVariableStyle, 1);
        zvSrand(3);
        std::unique_ptr<MExpQuestion> q(clamped.makeQuestion());
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q->signature().at(1), 3);

        zvtest::expectNewerAndCutRecordsRefused<MVerbalExpressionMSGenerator>(record, tail);
    }
    {
        MVerbalExpressionMSNumericGenerator set;
        EXPECT_EQ(set.spaceAfter(), 750);
        EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Writing Numeric Expressions"));
        set.fields.m_nMultiplicationSymbol = 1;
        const QByteArray tail = verbalTail(1, 0, { 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1 });
        ASSERT_FALSE(zvtest::storedRoundTrip(set, tail).isEmpty());
    }
}

// ---- questions --------------------------------------------------------------------------

TEST_F(VerbalExpression, AlgebraicSweepAnswersMeanTheirPhrases)
{
    MVerbalExpressionMSGenerator set;
    const auto combos = zvtest::sampleSettings(kVerbalExpressionMSTable, 24, 751);
    zvtest::sweepQuestions<MVerbalExpressionMSGenerator, VerbalExpressionMSFields>(set, combos, 7511,
        [](const VerbalExpressionMSFields& f, MExpQuestion& q) {
            return verbalCheck(q, false, MVerbalExpressionMSGenerator::kKindCode, f, f.m_nVariableStyle);
        });
}

TEST_F(VerbalExpression, NumericSweepAnswersAreThePhrasesUnevaluated)
{
    MVerbalExpressionMSNumericGenerator set;
    const auto combos = zvtest::sampleSettings(kVerbalExpressionMSNumericTable, 24, 745);
    zvtest::sweepQuestions<MVerbalExpressionMSNumericGenerator, VerbalExpressionMSNumericFields>(set, combos, 7451,
        [](const VerbalExpressionMSNumericFields& f, MExpQuestion& q) {
            return verbalCheck(q, true, MVerbalExpressionMSNumericGenerator::kKindCode, f, 0);
        });
}

// How many different questions a single phrase allows, and that a set asking for more stops
// there with every signature different.
TEST_F(VerbalExpression, SinglePhraseSetsStopAtTheQuestionsThereAre)
{
    struct Case
    {
        bool numeric;
        int code;
        int style;
        int distinct;
    };
    const Case cases[] = {
        { false, 1, 1, 8 }, { false, 6, 0, 1 }, { false, 13, 1, 1 }, { false, 15, 0, 1 }, { false, 17, 0, 9 },
        { true, 6, 0, 10 }, { true, 13, 0, 11 }, { true, 14, 0, 8 }, { true, 15, 0, 4 },
    };
    // Twice 2 and 2 squared are not asked: every sum, product and power of 2 and 2 is 4, so
    // they have no four wrong choices of values unlike theirs.
    const auto only = [](VerbalPhraseFields& f, int code) {
        f = VerbalPhraseFields {};
        qint32* switches[18] = { &f.m_bIncreasedBy, &f.m_bMoreThan, &f.m_bPlus, &f.m_bSum, &f.m_bProduct, &f.m_bTimes,
            &f.m_bTwice, &f.m_bDecreasedBy, &f.m_bDifference, &f.m_bLessThan, &f.m_bMinus, &f.m_bQuotient,
            &f.m_bDividedBy, &f.m_bHalf, &f.m_bSquared, &f.m_bCubed, nullptr, &f.m_bToTheNth };
        *switches[code] = 1;
    };
    zvSrand(17);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.numeric ? "numeric " : "algebraic ") << c.code);
        std::unique_ptr<MRestartGenerator> set;
        if (c.numeric) {
            auto* s = new MVerbalExpressionMSNumericGenerator;
            only(s->fields, c.code);
            s->fields.m_nMultiplicationSymbol = c.style;
            set.reset(s);
        } else {
            auto* s = new MVerbalExpressionMSGenerator;
            only(s->fields, c.code);
            s->fields.m_nVariableStyle = c.style;
            set.reset(s);
        }
        QHash<QString, QList<qint32>> seen;
        zvtest::collectSignaturesByText(*set, 150, seen);
        // Letters change the text but not the signature: count signatures.
        EXPECT_EQ(zvtest::distinctSignatureCount(seen), c.distinct);
    }
}

// The cross is on the answer and on every bare wrong expression when chosen, and nowhere
// with the dot; 2 raised to the power of 6 occurs, 3 to the 5th never does.
TEST_F(VerbalExpression, NumericMultiplicationSymbolAndLargestPower)
{
    MVerbalExpressionMSNumericGenerator set;
    set.fields = kVerbalExpressionMSNumericTable.defaults();
    set.fields.m_bSum = set.fields.m_bDifference = set.fields.m_bQuotient = 0;
    set.fields.m_bTwice = 1;
    zvSrand(23);
    for (const int symbol : { 0, 1 }) {
        set.fields.m_nMultiplicationSymbol = symbol;
        for (int i = 0; i < 20; ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_NE(q, nullptr);
            const MExpression* answer = verbalExpressionOf(q->choice(q->answerIndex()));
            ASSERT_NE(answer, nullptr);
            const QString spoken = q->choice(q->answerIndex()).accessibleText(1).ToQString();
            EXPECT_EQ(spoken.contains(kVerbalCross), symbol == 0) << spoken.toStdString();
        }
    }
    set.fields = kVerbalExpressionMSNumericTable.defaults();
    set.fields.m_bSum = set.fields.m_bDifference = set.fields.m_bQuotient = set.fields.m_bProduct = 0;
    set.fields.m_bToTheNth = 1;
    QHash<QString, QList<qint32>> seen;
    zvtest::collectSignaturesByText(set, 300, seen);
    bool sixtyFour = false;
    for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
        const auto meaning = verbalMeaningOf(it.key());
        ASSERT_TRUE(meaning.has_value()) << it.key().toStdString();
        EXPECT_LE(std::pow(meaning->left.toInt(), meaning->right.toInt()), 100) << it.key().toStdString();
        sixtyFour |= it.key() == QLatin1String("2 raised to the power of 6");
    }
    EXPECT_TRUE(sixtyFour);
}

// A set whose fields were given no phrase (never through the dialog or a file) gives up
// cleanly instead of looping.
TEST_F(VerbalExpression, NoPhraseEndsCleanly)
{
    MVerbalExpressionMSGenerator set;
    set.fields = VerbalExpressionMSFields {};
    std::unique_ptr<MExpQuestion> q(set.makeQuestion());
    EXPECT_EQ(q, nullptr);
}

// ---- the dialogs ------------------------------------------------------------------------

const char* const kVerbalPhraseBoxes[] = { "IDC_SUM", "IDC_MORETHAN", "IDC_INCREASEDBY", "IDC_PLUS", "IDC_QUOTIENT",
    "IDC_DIVIDEDBY", "IDC_HALF", "IDC_DIFFERENCE", "IDC_LESSTHAN", "IDC_DECREASEDBY", "IDC_MINUS", "IDC_PRODUCT",
    "IDC_TIMES", "IDC_TWICE", "IDC_SQUARED", "IDC_CUBED", "IDC_TOTHENTH" };

// Which boxes are ticked, in field order.
QString verbalTicked(QWidget* d)
{
    QString ticked;
    for (const char* name : kVerbalPhraseBoxes)
        ticked += zvtest::widget<QCheckBox>(d, name)->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return ticked;
}

TEST_F(VerbalExpression, AlgebraicDialogPresetsLastPhraseAndVariableStyle)
{
    MVerbalExpressionMSGenerator set;
    MVerbalExpressionMSOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Writing Algebraic Expressions"));
    EXPECT_EQ(d->width(), 930);
    EXPECT_GE(d->height(), 568);
    set.fields.m_nVariableStyle = 1;
    set.setMultipleChoice(true);
    set.optionsToDialog();
    zvtest::showAndExpose(d);
    EXPECT_EQ(verbalTicked(d), QStringLiteral("10001001000100000"));
    EXPECT_TRUE(zvtest::widget<QRadioButton>(d, "IDC_VARTEXT")->isChecked());
    EXPECT_EQ(zvtest::widget<QCheckBox>(d, "IDC_TOTHENTH")->text(), QStringLiteral("X raised to the power of Y"));

    // "a number" reaches the samples before OK.
    ASSERT_TRUE(zvtest::waitForSamplesOf(d));
    for (int i = 0; i < d->sampleCount(); ++i) {
        ASSERT_NE(d->sample(i), nullptr);
        EXPECT_TRUE(verbalItemText(d->sample(i)->getQuestion().itemAt(0)).contains(QLatin1String("a number")));
    }

    // Hard, then Easy: the four "the" phrases, a letter, multiple choice kept.
    QTest::mouseClick(zvtest::widget<QPushButton>(d, "hard"), Qt::LeftButton);
    EXPECT_EQ(verbalTicked(d), QStringLiteral("11111111111111111"));
    EXPECT_TRUE(zvtest::widget<QRadioButton>(d, "IDC_VARLETTER")->isChecked());
    zvtest::clickIndicator(zvtest::widget<QRadioButton>(d, "IDC_VARTEXT"));
    QTest::mouseClick(zvtest::widget<QPushButton>(d, "medium"), Qt::LeftButton);
    EXPECT_EQ(verbalTicked(d), QStringLiteral("10011101001110000"));
    QTest::mouseClick(zvtest::widget<QPushButton>(d, "easy"), Qt::LeftButton);
    EXPECT_EQ(verbalTicked(d), QStringLiteral("10001001000100000"));
    EXPECT_TRUE(zvtest::widget<QRadioButton>(d, "IDC_VARLETTER")->isChecked());
    EXPECT_TRUE(zvtest::widget<QRadioButton>(d, "multipleChoice")->isChecked());

    // Unticking the last phrase ticks the sum again at once.
    for (const char* name : { "IDC_SUM", "IDC_QUOTIENT", "IDC_DIFFERENCE" })
        zvtest::clickIndicator(zvtest::widget<QCheckBox>(d, name));
    EXPECT_EQ(verbalTicked(d), QStringLiteral("00000000000100000"));
    zvtest::clickIndicator(zvtest::widget<QCheckBox>(d, "IDC_PRODUCT"));
    EXPECT_EQ(verbalTicked(d), QStringLiteral("10000000000000000"));
    zvtest::clickIndicator(zvtest::widget<QCheckBox>(d, "IDC_TWICE"));
    ASSERT_TRUE(zvtest::waitForSamplesOf(d));

    set.optionsFromDialog();
    EXPECT_EQ(VerbalPhrases::enabledPhrases(set.fields), QList<int>({ 3, 6 }));
    EXPECT_EQ(set.fields.m_nVariableStyle, 0);
    EXPECT_TRUE(set.isMultipleChoice());
}

TEST_F(VerbalExpression, NumericDialogKeepsTheSymbolAndItReachesTheSamples)
{
    MVerbalExpressionMSNumericGenerator set;
    MVerbalExpressionMSNumericOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Writing Numeric Expressions"));
    set.fields.m_bSum = set.fields.m_bDifference = set.fields.m_bQuotient = 0; // products only
    set.optionsToDialog();
    zvtest::showAndExpose(d);
    EXPECT_TRUE(zvtest::widget<QRadioButton>(d, "radioButtonMultiplicationSymbolCross")->isChecked());
    EXPECT_EQ(zvtest::widget<QRadioButton>(d, "radioButtonMultiplicationSymbolCross")->text(),
        QStringLiteral("Multiplication answers use \u00D7"));
    const auto answersShowCross = [d]() {
        int crosses = 0;
        for (int i = 0; i < d->sampleCount(); ++i) {
            MExpQuestion* s = d->sample(i);
            crosses += s && s->choice(s->answerIndex()).accessibleText(1).ToQString().contains(kVerbalCross);
        }
        return crosses;
    };
    ASSERT_TRUE(zvtest::waitForSamplesOf(d));
    EXPECT_EQ(answersShowCross(), d->sampleCount());
    zvtest::clickIndicator(zvtest::widget<QRadioButton>(d, "radioButtonMultiplicationSymbolDot"));
    ASSERT_TRUE(zvtest::waitForSamplesOf(d));
    EXPECT_EQ(answersShowCross(), 0);

    QTest::mouseClick(zvtest::widget<QPushButton>(d, "hard"), Qt::LeftButton);
    EXPECT_EQ(verbalTicked(d), QStringLiteral("11111111111111111"));
    EXPECT_TRUE(zvtest::widget<QRadioButton>(d, "radioButtonMultiplicationSymbolDot")->isChecked());
    QTest::mouseClick(zvtest::widget<QPushButton>(d, "easy"), Qt::LeftButton);
    EXPECT_TRUE(zvtest::widget<QRadioButton>(d, "radioButtonMultiplicationSymbolDot")->isChecked());
    for (const char* name : { "IDC_SUM", "IDC_QUOTIENT", "IDC_DIFFERENCE", "IDC_PRODUCT" })
        zvtest::clickIndicator(zvtest::widget<QCheckBox>(d, name));
    EXPECT_EQ(verbalTicked(d), QStringLiteral("10000000000000000"));
    ASSERT_TRUE(zvtest::waitForSamplesOf(d));
    set.optionsFromDialog();
    EXPECT_EQ(set.fields.m_nMultiplicationSymbol, 1);
    EXPECT_EQ(VerbalPhrases::enabledPhrases(set.fields), QList<int>({ 3 }));
}

} // namespace
