#include "core/model/MException.h"
#include "generators/expressions/MDistributivePropertyMSGenerator.h"
#include "graphs/MMathList.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/expressions/ExpressionOracle.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <chrono>
#include <cstring>
#include <numeric>
#include <set>
#include <gtest/gtest.h>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace distributive_property_mstest {

using namespace zvtest;

namespace {

class DistributivePropertyMS : public TopicTest
{
};

QString listText(const MMathList& list) { return list.toInputText().ToQString(); }

const char* const kCoefficientButtons[] = { "radioButtonWholeNumber", "radioButtonMixedFraction",
    "radioButtonImproperFraction", "radioButtonDecimal" };

// The coefficients of a linear expression read off by evaluating it: the constant at 0, then
// each variable's at 1 with the others at 0. Empty when the text cannot be evaluated.
std::optional<QList<Rational>> linearCoefficients(const QString& text, const QString& letters)
{
    Values at;
    for (const QChar c : letters)
        at.insert(c, { 0, 1 });
    const auto constant = evaluate(text, at).value;
    if (!constant)
        return std::nullopt;
    QList<Rational> out { *constant };
    for (const QChar c : letters) {
        Values one = at;
        one.insert(c, { 1, 1 });
        const auto v = evaluate(text, one).value;
        if (!v)
            return std::nullopt;
        out << *add(*v, { -constant->num, constant->den });
    }
    return out;
}

__int128 gcdOfWhole(const QList<Rational>& values)
{
    __int128 g = 0;
    for (const Rational& r : values) {
        if (r.den != 1)
            return 0;
        __int128 a = r.num < 0 ? -r.num : r.num;
        while (a != 0) {
            const __int128 t = g % a;
            g = a;
            a = t;
        }
    }
    return g;
}

// "G (inner)": the whole number in front and the text inside the parentheses.
bool splitFactored(const QString& text, qint64& factor, QString& inner)
{
    static const QRegularExpression form(QStringLiteral("^(\\d+) ?\\((.*)\\)$"));
    const auto m = form.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    factor = m.captured(1).toLongLong();
    inner = m.captured(2);
    return true;
}

TEST_F(DistributivePropertyMS, DialogGreysTheCoefficientsOutForFactoring)
{
    MDistributivePropertyMSGenerator set;
    MDistributivePropertyMSOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Distributive Property"));
    EXPECT_GE(d->width(), 972);
    EXPECT_GE(d->height(), 472);
    set.optionsToDialog();
    showAndExpose(d);
    for (const char* on : { "radioButtonWholeNumber", "radioButtonOperationAdditionOnly", "radioButtonTwoTerms",
             "radioButtonComplexityDetermineIfEquivalent", "freeResponse" })
        EXPECT_TRUE(widget<QRadioButton>(d, on)->isChecked()) << on;

    clickIndicator(widget<QRadioButton>(d, "radioButtonDecimal"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonOperationAny"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonAnyTerms"));
    EXPECT_EQ(d->fields.coefficients, 3);
    EXPECT_EQ(d->fields.operations, 2);
    EXPECT_EQ(d->fields.numTerms, 3);

    clickIndicator(widget<QRadioButton>(d, "radioButtonFindEquivalentReverse"));
    EXPECT_EQ(d->fields.coefficients, 0);
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonWholeNumber")->isChecked());
    for (const char* name : kCoefficientButtons)
        EXPECT_FALSE(widget<QRadioButton>(d, name)->isEnabled()) << name;
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("distributive-algebraic-dialog.png")));
    clickIndicator(widget<QRadioButton>(d, "radioButtonFindEquivalent"));
    for (const char* name : kCoefficientButtons)
        EXPECT_TRUE(widget<QRadioButton>(d, name)->isEnabled()) << name;
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonWholeNumber")->isChecked());

    clickIndicator(widget<QRadioButton>(d, "multipleChoice"));
    struct Preset
    {
        const char* button;
        DistributivePropertyMSFields expected;
        bool coefficientsEnabled;
    };
    for (const Preset& p : { Preset { "hard", { 0, 0, 0, 2 }, false }, Preset { "medium", { 0, 0, 0, 1 }, true },
             Preset { "easy", { 0, 0, 0, 0 }, true } }) {
        clickIndicator(widget<QRadioButton>(d, "radioButtonFourTerms"));
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_EQ(std::memcmp(&d->fields, &p.expected, sizeof p.expected), 0) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonTwoTerms")->isChecked()) << p.button;
        EXPECT_EQ(widget<QRadioButton>(d, "radioButtonDecimal")->isEnabled(), p.coefficientsEnabled) << p.button;
    }
    EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked()) << "no preset touches the answer type";
    EXPECT_TRUE(waitForSamplesOf(d));
    set.optionsFromDialog();
    EXPECT_EQ(set.fields.complexity, 0);
    EXPECT_TRUE(set.isMultipleChoice());

    // Samples with mixed numbers and with decimals, subtracted terms and four terms, for a
    // person to look at.
    for (const char* kind : { "radioButtonMixedFraction", "radioButtonDecimal" }) {
        clickIndicator(widget<QRadioButton>(d, "radioButtonFindEquivalent"));
        clickIndicator(widget<QRadioButton>(d, "radioButtonOperationSubtraction"));
        clickIndicator(widget<QRadioButton>(d, "radioButtonAnyTerms"));
        clickIndicator(widget<QRadioButton>(d, kind));
        EXPECT_TRUE(waitForSamplesOf(d));
        EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("distributive-algebraic-%1.png").arg(QLatin1String(kind))));
    }
}

TEST_F(DistributivePropertyMS, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MDistributivePropertyMSGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 2, 1, 3, 1 };
    const QByteArray tail = Bytes().i32(1).i32(1).i32(2).i32(1).i32(3).i32(1);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    struct Case
    {
        QByteArray tail;
        DistributivePropertyMSFields expected;
    };
    const Case cases[] = {
        // Schema 0 reads alike; out-of-range values come back inside the dialog's ranges.
        { Bytes().i32(0).i32(0).i32(9).i32(-4).i32(7).i32(1), { 3, 0, 3, 1 } },
        // Factoring keeps whole coefficients, as the dialog does.
        { Bytes().i32(1).i32(0).i32(3).i32(2).i32(0).i32(2), { 0, 2, 0, 2 } },
        { Bytes().i32(1).i32(0).i32(1).i32(1).i32(1).i32(99), { 0, 1, 1, 2 } },
    };
    for (const Case& c : cases) {
        MDistributivePropertyMSGenerator loaded;
        loadSet(loaded, withTail(record, tail.size(), c.tail));
        EXPECT_EQ(std::memcmp(&loaded.fields, &c.expected, sizeof c.expected), 0) << toHex(c.tail);
    }

    expectNewerAndCutRecordsRefused<MDistributivePropertyMSGenerator>(record, tail);
}

TEST_F(DistributivePropertyMS, DirectionsFollowTheForm)
{
    MDistributivePropertyMSGenerator set;
    const char* const texts[] = { "Determine if the two expressions are equivalent.",
        "Distribute to create an equivalent expression.",
        "Apply the distributive property to factor out the GCF and create an equivalent expression." };
    for (int form = 0; form < 3; ++form) {
        set.fields.complexity = form;
        set.setDirections();
        EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Distributive Property, Algebraic"));
        EXPECT_EQ(set.directions().ToQString(), QLatin1String(texts[form]));
    }
}

// Each answer is checked by the test's own reader at whole and fraction points: an
// expansion or factoring equals what is shown, "Equivalent" only when the two forms agree,
// a factored answer has the GCF of the expanded coefficients in front and nothing common
// left inside, and every wrong choice disagrees with the question.
TEST_F(DistributivePropertyMS, SweepAnswersAreEquivalentAndWrongChoicesAreNot)
{
    MDistributivePropertyMSGenerator set;
    auto combos = sampleSettings(kDistributivePropertyMSTable, 14, 755);
    // Each form in free response and multiple choice.
    for (int form = 0; form < 3; ++form)
        combos << DistributivePropertyMSFields { form == 2 ? 0 : 1, 2, 3, form } << DistributivePropertyMSFields { 0, 2, 3, form };
    sweepQuestions<MDistributivePropertyMSGenerator, DistributivePropertyMSFields>(set, combos, 7551,
        [](const DistributivePropertyMSFields& f, MExpQuestion& q) -> QString {
            const QString shown = listText(q.getQuestion());
            const QString answer = listText(q.choice(q.answerIndex()));
            if (f.operations == 0 && shown.contains(QLatin1Char('-')))
                return QStringLiteral("subtraction with addition only");
            const bool multipleChoice = q.answerFormat() == MQuestion::MultipleChoice;
            if (multipleChoice) {
                const QString distinct = choicesDistinct(q, q.choiceCount());
                if (!distinct.isEmpty())
                    return distinct;
            }
            // The factored form: shown, the answer, or one of the pair.
            QString factored = f.complexity == 1 ? shown : answer;
            if (f.complexity == 0) {
                const QStringList pair = shown.split(QStringLiteral("  and  "));
                if (pair.size() != 2)
                    return QStringLiteral("not two expressions");
                const bool agree = disagreement(pair.at(0), pair.at(1), 3).isEmpty();
                if (answer != QLatin1String(agree ? "Equivalent" : "Not equivalent"))
                    return QStringLiteral("the pair %1 equivalent").arg(agree ? "is" : "is not");
                if (multipleChoice
                    && (q.choiceCount() != 2
                        || listText(q.choice(1 - q.answerIndex())) != QLatin1String(agree ? "Not equivalent" : "Equivalent")))
                    return QStringLiteral("the choices are not the two texts");
                qint64 front = 0;
                QString rest;
                factored = splitFactored(pair.at(0), front, rest) ? pair.at(0) : pair.at(1);
            } else {
                const QString differ = disagreement(shown, answer, 5);
                if (!differ.isEmpty())
                    return differ;
                if (multipleChoice) {
                    for (int i = 0; i < q.choiceCount(); ++i) {
                        if (i != q.answerIndex() && disagreement(shown, listText(q.choice(i)), 7).isEmpty())
                            return QStringLiteral("wrong choice %1 is equivalent").arg(listText(q.choice(i)));
                    }
                }
            }
            qint64 outer = 0;
            QString inner;
            if (!splitFactored(factored, outer, inner))
                return QStringLiteral("%1 is not a whole number times a sum").arg(factored);
            const QString letters = variablesOf(inner);
            const auto innerCoefficients = linearCoefficients(inner, letters);
            if (!innerCoefficients)
                return QStringLiteral("cannot read %1").arg(inner);
            int terms = 0;
            bool special = false;
            for (const Rational& c : *innerCoefficients) {
                if (c.num == 0)
                    continue;
                ++terms;
                special = special || c.den != 1;
                if (f.coefficients == 3 && c.den != 1 && c.den != 10 && c.den != 5 && c.den != 2)
                    return QStringLiteral("coefficient %1 is no decimal").arg(c.text());
            }
            const int wanted = f.numTerms == 3 ? 0 : f.numTerms + 2;
            if (terms < 2 || terms > 4 || (wanted != 0 && terms != wanted))
                return QStringLiteral("%1 terms inside").arg(terms);
            if (f.coefficients == 0) {
                // The GCF of every expanded term stands in front; nothing common is left.
                QList<Rational> expanded;
                for (const Rational& c : *innerCoefficients)
                    expanded << *multiply(c, { outer, 1 });
                if (gcdOfWhole(*innerCoefficients) != 1 || gcdOfWhole(expanded) != outer)
                    return QStringLiteral("%1 does not have the GCF in front").arg(factored);
            } else if (!special) {
                return QStringLiteral("no fraction or decimal coefficient inside %1").arg(inner);
            }
            if (multipleChoice && f.complexity == 2) {
                for (int i = 0; i < q.choiceCount(); ++i) {
                    qint64 h = 0;
                    QString rest;
                    if (i != q.answerIndex()
                        && (!splitFactored(listText(q.choice(i)), h, rest) || h < 2 || h == outer || std::abs(h - outer) > 5))
                        return QStringLiteral("wrong factor in %1").arg(listText(q.choice(i)));
                }
            }
            return {};
        });
}

// The signature hashes the question's normalised forms, which leave the letters and the
// order of the terms out: 7(8m + 5n) and 7(5x + 8y) count as one question. A text seen twice
// brings its signature again, and a set holds no two questions of one signature.
TEST_F(DistributivePropertyMS, EqualQuestionsShareASignatureAndSetsHoldDistinctOnes)
{
    MDistributivePropertyMSGenerator set;
    set.fields = { 0, 0, 0, 1 };
    zvSrand(55);
    QHash<QString, QList<qint32>> seen;
    collectSignaturesByText(set, 80, seen);
    EXPECT_GT(distinctSignatureCount(seen), 40);

    std::set<MQuestion::Signature> held;
    for (int i = 0; i < 30; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr) << i;
        EXPECT_TRUE(held.insert(q->signature()).second) << listText(q->getQuestion()).toStdString();
        ASSERT_EQ(set.acceptQuestion(q.get()), 1) << i;
        q.release();
    }
}

// A setting no dialog can make (one term, which can never be subtracted, with subtraction
// required) ends with no question instead of drawing for ever. It takes a few seconds under
// the sanitizers: every rebuild the frame allows runs its capped draws to the end.
TEST_F(DistributivePropertyMS, AnUnsatisfiableSettingEndsCleanly)
{
    MDistributivePropertyMSGenerator set;
    set.fields = { 0, 1, -1, 1 };
    zvSrand(3);
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<MExpQuestion> q(set.makeQuestion());
    EXPECT_EQ(q, nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

} // namespace

} // namespace distributive_property_mstest
