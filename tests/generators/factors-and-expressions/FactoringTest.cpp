/*
 * Tests the factoring question generator and its options dialog against arithmetic worked out
 * separately here, so an error in the generator or the engine cannot confirm itself. Small helpers
 * test primes by trial division, list divisors, and read a factor list or a factorization back
 * into numbers. The sweep feeds what a question displays through those helpers and compares the
 * result with the number asked about. Other tests cover the dialog, the stored settings, the
 * wording, the factor list with an intruder, signatures and the printed key. Where random draws
 * matter, tests seed the generator first so that a failure can be repeated.
 */
#include "core/model/MException.h"
#include "core/util/RandomHelpers.h"
#include "generators/factors-and-expressions/MFactoringSixthGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using zvtest::widget;

class Factoring : public zvtest::TopicTest
{
};

// --- the test's own arithmetic, never the generator's or the engine's ---

bool factoringTestIsPrime(qint64 k)
{
    // Zero, one and negative numbers count as not prime, so a stray 1 or 0 among the factors is
    // reported instead of passing unnoticed.
    if (k < 2)
        return false;
    // Trying d up to the square root is enough, because a composite number has a divisor no larger
    // than that. The bound must include equality: for 49 the loop has to reach d = 7, or 49 would
    // pass as prime.
    for (qint64 d = 2; d * d <= k; ++d) {
        if (k % d == 0)
            return false;
    }
    return true;
}

// Every divisor of n, found by trying each number from 1 to n.
std::vector<int> factoringTestDivisors(int n)
{
    // For n below 1 the loop never runs and the list is empty. For 12 it gives 1, 2, 3, 4, 6, 12,
    // already increasing, so it can be compared directly with a list read from a choice.
    std::vector<int> all;
    for (int d = 1; d <= n; ++d) {
        if (n % d == 0)
            all.push_back(d);
    }
    return all;
}

// "1, 2, 3" as numbers; empty when the text is not such a list.
std::vector<int> factoringTestList(const CString* text)
{
    std::vector<int> numbers;
    // A null text gives the same empty result as an unreadable one, so callers need a single check
    // for both.
    if (!text)
        return numbers;
    for (const QString& part : text->ToQString().split(QStringLiteral(", "))) {
        bool ok = false;
        const int v = part.toInt(&ok);
        // One bad part discards the whole list, so "1, 2, x" never passes as the shorter list 1,
        // 2. An empty text also ends here, since splitting it leaves one empty part that is not a
        // number.
        if (!ok)
            return {};
        numbers.push_back(v);
    }
    return numbers;
}

// A factorization read back as its (prime, exponent) factors in written order; empty with
// why set when the expression is not a product of primes (or prime powers, when allowed)
// with the sign asked for.
struct FactoringTestFactor
{
    qint64 base;
    // 1 for a plain number, so 2 × 3 and 2^2 × 3 can be multiplied back by the same loop.
    qint64 exponent;
};
std::vector<FactoringTestFactor> factoringTestFactors(
    const MExpression& e, bool powersAllowed, int sign, QString& why)
{
    std::vector<FactoringTestFactor> factors;
    qint64 v = 0;
    // A bare number is a complete factorization by itself, as 7 is for 7. Whether it is prime is
    // not decided here but in factoringTestProduct, which sees the factors in order. A leaf that
    // is not an integer falls through to the last branch and is refused.
    if (e.kind == MExpression::Leaf && e.asInteger(v)) {
        factors.push_back({ v, 1 });
    } else if (e.kind == MExpression::Power && powersAllowed && e.childCount() == 2) {
        qint64 b = 0;
        qint64 k = 0;
        // An exponent of 1 is refused, because a prime used once must be written plainly: 2^2 × 3
        // and not 2^2 × 3^1.
        if (!e.childAt(0)->asInteger(b) || !e.childAt(1)->asInteger(k) || k < 2)
            why = QStringLiteral("a power that is not a prime to an exponent of 2 or more");
        factors.push_back({ b, k });
    } else if (e.kind == MExpression::Product) {
        // The sign is compared at each product, nested ones included, so a tree that mixes cross
        // and dot is refused.
        if (e.productSignStyle != sign)
            why = QStringLiteral("product sign style %1, not %2").arg(e.productSignStyle).arg(sign);
        // Nested products are flattened in written order: 2 × (2 × 3) gives 2, 2, 3. The loop
        // stops once a reason is set, so a later item cannot overwrite the first one found.
        for (int i = 0; i < e.childCount() && why.isEmpty(); ++i) {
            for (const FactoringTestFactor& f : factoringTestFactors(*e.childAt(i), powersAllowed, sign, why))
                factors.push_back(f);
        }
    } else {
        why = QStringLiteral("an item that is neither a number, a power nor a product");
    }
    // Factors gathered before a failure are dropped, so a caller never multiplies part of a
    // factorization.
    return why.isEmpty() ? factors : std::vector<FactoringTestFactor> {};
}

// The number a factorization stands for, checking that it is written as asked: primes in
// increasing order, each repeated (complexity 1) or once with its exponent (complexity 2).
// 0 with why set otherwise.
qint64 factoringTestProduct(const MMathObject* item, int complexity, int symbol, QString& why)
{
    const MExpression* e = item ? item->expression() : nullptr;
    if (!e) {
        why = QStringLiteral("not an expression");
        return 0;
    }
    const int sign = symbol == 0 ? MExpression::ProductCross : MExpression::ProductDot;
    // Powers are accepted for complexity 2 alone, so 2^2 × 3 is refused when the question asks for
    // no exponents.
    const std::vector<FactoringTestFactor> factors = factoringTestFactors(*e, complexity == 2, sign, why);
    qint64 product = 1;
    // Starts at 0, below every prime, so the first factor always passes the order check.
    qint64 previous = 0;
    for (const FactoringTestFactor& f : factors) {
        // Without exponents a repeat is allowed, so 2, 2, 3 passes. With exponents each prime may
        // appear once, so 2 × 2 × 3 fails at the second 2 and must be written 2^2 × 3.
        if (!factoringTestIsPrime(f.base))
            why = QStringLiteral("factor %1 is not prime").arg(f.base);
        else if (complexity == 1 ? f.base < previous : f.base <= previous)
            why = QStringLiteral("factor %1 out of order").arg(f.base);
        previous = f.base;
        for (qint64 k = 0; k < f.exponent; ++k)
            product *= f.base;
    }
    // An empty factor list gives 0 and not the starting product of 1, so nothing read cannot be
    // taken for a factorization of 1.
    return why.isEmpty() && !factors.empty() ? product : 0;
}

TEST_F(Factoring, DialogShowsItsSettingsPresetsAndTheLargestNumber)
{
    MFactoringSixthGenerator set;
    MFactoringSixthOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Factoring"));
    EXPECT_EQ(d->width(), 838);
    EXPECT_GE(d->height(), 450);
    // The values stand in the order symbol, complexity, numberSize, usePrimes: here the dot, no
    // exponents, slider position 6 and no primes.
    set.fields = { 1, 1, 6, 0 };
    set.optionsToDialog();
    zvtest::showAndExpose(d);
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonSymbolDot")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "IDC_NOEXPONENTS")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "IDC_USEPRIME")->isChecked());
    auto* slider = widget<QSlider>(d, "numRange");
    EXPECT_EQ(slider->maximum(), 7);
    EXPECT_EQ(slider->value(), 6);
    auto* largest = widget<QLabel>(d, "rangeLabel");
    EXPECT_EQ(largest->text(), QStringLiteral("75"));

    // A factor list has no multiplication sign: the sign is disabled but keeps its choice.
    zvtest::clickIndicator(widget<QRadioButton>(d, "IDC_ALLFACTORS"));
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonSymbolDot")->isEnabled());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonSymbolDot")->isChecked());
    zvtest::clickIndicator(widget<QRadioButton>(d, "IDC_PRIMEPOWER"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radionButtonSymbolCross")->isEnabled());
    EXPECT_EQ(d->fields.complexity, 2);

    // The stored field is the slider position, not the number it stands for, so the label and the
    // field are checked separately: position 4 is stored as 4 and shown as 30.
    for (const auto& [position, shown] : { std::pair { 0, "10" }, std::pair { 4, "30" }, std::pair { 7, "100" } }) {
        slider->setValue(position);
        QTest::mouseRelease(slider, Qt::LeftButton);
        d->optionsChanged();
        EXPECT_EQ(largest->text(), QLatin1String(shown));
        EXPECT_EQ(d->fields.numberSize, position);
    }

    // Presets set the complexity and primes and put the slider back to 30; the sign stays.
    slider->setValue(1);
    d->optionsChanged();
    struct Preset
    {
        const char* button;
        FactoringFields expected;
    };
    // The slider was moved to 1 beforehand, so the first preset shows that it returns to 4. Medium
    // comes last because the checks after the loop expect its state, with primes switched back on
    // after easy turned them off.
    for (const Preset& p : { Preset { "hard", { 1, 2, 4, 1 } }, Preset { "easy", { 1, 0, 4, 0 } },
             Preset { "medium", { 1, 1, 4, 1 } } }) {
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        // Compares the whole struct bytewise, which works only while FactoringFields has no
        // padding. The leading 1 in each expected value is the dot, which no preset may change.
        EXPECT_EQ(std::memcmp(&d->fields, &p.expected, sizeof p.expected), 0) << p.button;
        EXPECT_EQ(largest->text(), QStringLiteral("30")) << p.button;
    }
    EXPECT_TRUE(widget<QCheckBox>(d, "IDC_USEPRIME")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonSymbolDot")->isChecked());
    EXPECT_TRUE(zvtest::waitForSamplesOf(d));
    EXPECT_TRUE(zvtest::saveSheet(d->grab().toImage(), QStringLiteral("generators-factoring-dialog.png")));

    // The set was given usePrimes 0 at the start and medium turns it on, so the 1 checked below is
    // what shows that the dialog's state reached the set.
    set.optionsFromDialog();
    EXPECT_EQ(set.fields.complexity, 1);
    EXPECT_EQ(set.fields.usePrimes, 1);
    EXPECT_EQ(set.fields.symbol, 1);
}

TEST_F(Factoring, StoredRecordGoldenRoundTripNewerClampedAndShort)
{
    MFactoringSixthGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 1, 2, 7, 1 };
    // The last four values are the fields in their struct order: 1, 2, 7, 1.
    const QByteArray tail = zvtest::Bytes().i32(1).i32(1).i32(1).i32(2).i32(7).i32(1);
    const QByteArray record = zvtest::storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // Values no dialog could make come back inside its ranges.
    MFactoringSixthGenerator clamped;
    // The last four values each lie outside their range: -4 becomes 0, 9 becomes 2, 12 becomes 7
    // and 7 becomes 1. A question is then made to show that the corrected settings can be used.
    zvtest::loadSet(
        clamped, zvtest::withTail(record, tail.size(), zvtest::Bytes().i32(1).i32(0).i32(-4).i32(9).i32(12).i32(7)));
    EXPECT_EQ(clamped.fields.symbol, 0);
    EXPECT_EQ(clamped.fields.complexity, 2);
    EXPECT_EQ(clamped.fields.numberSize, 7);
    EXPECT_EQ(clamped.fields.usePrimes, 1);
    EXPECT_EQ(clamped.largestNumber(), 100);
    std::unique_ptr<MExpQuestion> q(clamped.makeQuestion());
    ASSERT_NE(q, nullptr);

    zvtest::expectNewerAndCutRecordsRefused<MFactoringSixthGenerator>(record, tail);
}

TEST_F(Factoring, DirectionsDescriptionAndLeadTextFollowTheComplexity)
{
    MFactoringSixthGenerator set;
    // Must come before the loop, since once a question has been made the text is the one for its
    // complexity.
    EXPECT_EQ(set.directions().ToQString(), QStringLiteral("DIRECTIONS NOT SET"));
    struct Case
    {
        const char* lead;
        const char* directions;
        const char* description;
    };
    // Indexed by complexity, so the order matters. Texts are compared exactly, including the
    // double space between sentences and the space at the end of the second description.
    const Case cases[] = {
        { "List all factors: ", "List all factors of each.", "Finding All Factors of a Number" },
        { "Write the prime factorization, without exponents: ",
            "Write the prime factorization of each.  Do not use exponents.", "Prime Factorization Without Exponents " },
        { "Write the prime-power factorization: ", "Write the prime-power factorization of each.",
            "Prime-Power Factorization" },
    };
    zvSrand(3);
    for (int complexity = 0; complexity < 3; ++complexity) {
        set.fields.complexity = complexity;
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q->leadText().ToQString(), QLatin1String(cases[complexity].lead));
        EXPECT_FALSE(q->showsLeadText()) << "the directions already say it";
        EXPECT_EQ(set.directions().ToQString(), QLatin1String(cases[complexity].directions));
        EXPECT_EQ(set.getDescription().ToQString(), QLatin1String(cases[complexity].description));
    }
}

// Every answer checked from the number the question shows: the factor list against every
// divisor found by trial division, a factorization by multiplying it back, in the form and
// with the sign asked for. Wrong choices are distinct, of the same form and never right.
TEST_F(Factoring, SweepAnswersAreCheckedByTrialDivisionAndWrongChoicesAreWrong)
{
    MFactoringSixthGenerator set;
    const auto combos = zvtest::sampleSettings(kFactoringTable, 24, 729);
    // The callback returns an empty string for a correct question, or else the first reason it
    // fails.
    zvtest::sweepQuestions<MFactoringSixthGenerator, FactoringFields>(set, combos, 7291,
        [](const FactoringFields& f, MExpQuestion& q) -> QString {
            const MMathList question = q.getQuestion();
            const MExpression* shown = question.singleExpression();
            int n = 0;
            if (!shown || !shown->asInteger(n))
                return QStringLiteral("the question is not one whole number");
            const int largest = factoringLargestNumber(f.numberSize);
            // The lower limit is half the largest number, rounded down, but never under 6: a
            // largest of 75 allows 37 to 75, while 10 allows 6 to 10 and not 5.
            if (n < largest / 2 || n > largest || n < 6)
                return QStringLiteral("%1 outside %2..%3").arg(n).arg(largest / 2).arg(largest);
            if (!f.usePrimes && factoringTestIsPrime(n))
                return QStringLiteral("prime %1 without primes").arg(n);
            const std::vector<int> divisors = factoringTestDivisors(n);
            const int count = q.answerFormat() == MQuestion::MultipleChoice ? q.choiceCount() : 1;
            if (count > 1) {
                const QString distinct = zvtest::choicesDistinct(q, count);
                if (!distinct.isEmpty())
                    return distinct;
            }
            // With multiple choice each place is visited. In free response the loop runs once, at
            // the answer's own place.
            for (int i = 0; i < (count > 1 ? count : 1); ++i) {
                const int place = count > 1 ? i : q.answerIndex();
                const bool isAnswer = place == q.answerIndex();
                const MMathList& choice = q.choice(place);
                if (choice.count() != 1)
                    return QStringLiteral("choice %1 holds %2 items").arg(place).arg(choice.count());
                const MMathObject* item = choice.itemAt(0);
                if (f.complexity == 0) {
                    const std::vector<int> listed = factoringTestList(item->text());
                    if (listed.empty())
                        return QStringLiteral("choice %1 is not a list of numbers").arg(place);
                    // Strict order also rules out a repeated factor.
                    for (size_t k = 1; k < listed.size(); ++k) {
                        if (listed[k] <= listed[k - 1])
                            return QStringLiteral("choice %1 is not in increasing order").arg(place);
                    }
                    // One comparison covers both faults: an answer that misses a factor, and a
                    // wrong choice that happens to be right. For 12, the list 1, 2, 3, 4, 6, 12
                    // must stand at the answer's place and nowhere else.
                    if (isAnswer != (listed == divisors))
                        return isAnswer ? QStringLiteral("the answer is not every factor of %1").arg(n)
                                        : QStringLiteral("wrong choice %1 lists every factor").arg(place);
                } else {
                    QString why;
                    const qint64 product = factoringTestProduct(item, f.complexity, f.symbol, why);
                    // Form is checked for wrong choices too, so a composite factor or the wrong
                    // sign cannot give one away.
                    if (!why.isEmpty())
                        return QStringLiteral("choice %1: %2").arg(place).arg(why);
                    if (isAnswer != (product == n))
                        return isAnswer ? QStringLiteral("the answer multiplies to %1, not %2").arg(product).arg(n)
                                        : QStringLiteral("wrong choice %1 multiplies to %2").arg(place).arg(n);
                    // A wrong choice factors a number near the question's: 3 × 61 for 16 is
                    // dropped on sight.
                    if (product > 2 * n)
                        return QStringLiteral("wrong choice %1 multiplies to %2, far from %3").arg(place).arg(product).arg(n);
                }
            }
            return {};
        });
}

// The examples a teacher would try first: 12 in each form and sign, and a prime.
TEST_F(Factoring, TwelveAndAPrimeAreAnsweredAsWritten)
{
    MFactoringSixthGenerator set;
    struct Case
    {
        FactoringFields fields;
        int number;
        const char* latex;
    };
    // 12 is drawn at L = 15 (7 to 15), 7 at L = 10 with primes (6 to 10).
    const Case cases[] = {
        { { 0, 1, 1, 0 }, 12, "2\\times 2\\times 3" },
        { { 1, 1, 1, 0 }, 12, "2\\cdot 2\\cdot 3" },
        { { 0, 2, 1, 0 }, 12, "2^2\\times 3" },
        { { 0, 2, 0, 1 }, 7, "7" },
    };
    for (const Case& c : cases) {
        set.fields = c.fields;
        bool found = false;
        // The test does not set the number, so it tries seeds until the wanted one is drawn.
        // Seeding before each question makes the search the same on every run.
        for (unsigned seed = 1; seed < 400 && !found; ++seed) {
            zvSrand(seed);
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_NE(q, nullptr);
            if (set.number() != c.number)
                continue;
            found = true;
            const CString latex = q->choice(q->answerIndex()).singleExpression()->text(0);
            // Blanks are removed from both sides, so spacing in the LaTeX does not matter but the
            // order, signs and exponents do.
            EXPECT_EQ(latex.ToQString().remove(QLatin1Char(' ')), QString::fromLatin1(c.latex).remove(QLatin1Char(' ')));
        }
        // Without this check, a number that was never drawn would let the case pass with nothing
        // compared.
        EXPECT_TRUE(found) << c.number;
    }
    set.fields = { 0, 0, 1, 0 };
    for (unsigned seed = 1; seed < 400; ++seed) {
        zvSrand(seed);
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        if (set.number() == 12) {
            EXPECT_EQ(q->choice(q->answerIndex()).itemAt(0)->text()->ToQString(), QStringLiteral("1, 2, 3, 4, 6, 12"));
            break;
        }
    }
}

// The intruder is one number below m that does not divide it, in its place among m's
// factors; below 3 there is none to slip in.
TEST_F(Factoring, AFactorListWithAnIntruderHoldsEveryFactorAndOneNonFactor)
{
    zvSrand(11);
    // Covers primes, squares, numbers with many factors and a negative, whose factors are those of
    // 12. For 3 the only possible intruder is 2.
    for (int m : { 3, 4, 6, 7, 12, 36, 97, 100, -12 }) {
        const int a = std::abs(m);
        for (int draw = 0; draw < 40; ++draw) {
            const CString text = divisorsTextWithIntruder(m);
            const std::vector<int> listed = factoringTestList(&text);
            std::vector<int> intruders;
            for (size_t k = 0; k < listed.size(); ++k) {
                if (k > 0) {
                    ASSERT_LT(listed[k - 1], listed[k]) << text.ToQString().toStdString();
                }
                if (a % listed[k] != 0)
                    intruders.push_back(listed[k]);
            }
            ASSERT_EQ(intruders.size(), 1u) << text.ToQString().toStdString();
            EXPECT_GE(intruders[0], 2);
            EXPECT_LT(intruders[0], a);
            // With strict order and a single intruder, this count proves that no factor is
            // missing: 12 has six factors, so a list of seven with one intruder must hold all six.
            EXPECT_EQ(listed.size(), factoringTestDivisors(a).size() + 1);
        }
    }
    for (int m : { -1, 0, 1, 2 })
        EXPECT_EQ(divisorsTextWithIntruder(m).ToQString(), QStringLiteral("0")) << m;
}

// Same number and complexity, same signature; L = 10 without primes has exactly 6, 8, 9 and
// 10, and a set holding all four makes no fifth question but ends cleanly.
TEST_F(Factoring, SignaturesTellNumbersApartAndAFullRangeEndsCleanly)
{
    MFactoringSixthGenerator set;
    set.fields = { 0, 1, 0, 0 };
    zvSrand(5);
    QHash<QString, QList<qint32>> seen;
    zvtest::collectSignaturesByText(set, 80, seen);
    EXPECT_EQ(seen.size(), 4);
    EXPECT_EQ(zvtest::distinctSignatureCount(seen), seen.size());
    set.fields.usePrimes = 1;
    // Emptied so that the five counted next were all made with primes allowed, not carried over
    // from the first round.
    seen.clear();
    zvtest::collectSignaturesByText(set, 80, seen);
    EXPECT_EQ(seen.size(), 5) << "7 joins them";

    set.fields.usePrimes = 0;
    // Primes are off again, or 7 would be left as a fifth number. The limit of 200 ends the loop
    // if the set never fills, and the next check then fails.
    for (int made = 0; made < 200 && set.questionCount() < 4; ++made)
        set.acceptQuestion(set.makeQuestion());
    ASSERT_EQ(set.questionCount(), 4);
    std::unique_ptr<MExpQuestion> fifth(set.makeQuestion());
    EXPECT_EQ(fifth, nullptr);
}

// A question of each complexity with each sign, free response and multiple choice, as the key
// prints them with answers shown, for a person to look at: the list or product in red.
TEST_F(Factoring, KeyInContextRendersToPng)
{
    MFactoringSixthGenerator set;
    set.fields.usePrimes = 1;
    set.fields.numberSize = 7;
    zvSrand(729);
    // Owns the questions until the picture is drawn, since the list passed to the renderer holds
    // plain pointers.
    std::vector<std::unique_ptr<MExpQuestion>> owned;
    QList<MExpQuestion*> questions;
    // One value drives both sign and answer type: 0 is the cross with free response, 1 the dot
    // with multiple choice. That gives six questions in all.
    for (int type : { 0, 1 }) {
        for (int complexity : { 0, 1, 2 }) {
            set.fields.complexity = complexity;
            set.fields.symbol = type;
            set.setAnswerType(type);
            owned.emplace_back(set.makeQuestion());
            ASSERT_NE(owned.back(), nullptr);
            questions << owned.back().get();
        }
    }
    const QImage image = zvtest::questionsWithAnswersShown(questions);
    EXPECT_TRUE(zvtest::hasRedInk(image));
    EXPECT_TRUE(zvtest::saveSheet(image, QStringLiteral("generators-factoring-key.png")));
}

} // namespace
