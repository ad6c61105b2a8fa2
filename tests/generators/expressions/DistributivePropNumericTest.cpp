/*
 * Checks the numeric distributive property generator from four sides: its dialog, its stored
 * record, its limits and directions, and the questions it makes. The question checks work from
 * text: a question or choice becomes input text, from which the helpers below read the whole
 * numbers or which the test's evaluator turns into an exact value. Form 3 shows a bare sum to
 * factor, while forms 0 to 2 show an equation with one box. The sweep therefore splits by form,
 * then brings both paths together on one list of products.
 */
#include "core/model/MException.h"
#include "generators/expressions/MDistributivePropNumericGenerator.h"
#include "graphs/MMathList.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/expressions/ExpressionOracle.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <cstring>
#include <set>
#include <numeric>
#include <gtest/gtest.h>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace distributive_prop_numeric_test {

using namespace zvtest;

namespace {

class DistributivePropNumeric : public TopicTest
{
};

// The helpers below depend on this text form: a subtraction is written as "-1 *" and the missing
// value as BOX.
QString textOf(const MMathList& list) { return list.toInputText().ToQString(); }

// The whole numbers a text writes, in order (the -1 of a subtraction is left out).
QList<qint64> wholeNumbersIn(QString text)
{
    // This must go before the digits are matched. Otherwise 12 + -1 * 6 would read as 12, 1, 6 and
    // a sum of two would count as three. Only the local copy of the text changes.
    text.remove(QStringLiteral("-1 *"));
    QList<qint64> out;
    // The pattern takes digits without a sign, so the numbers returned are magnitudes. A caller
    // that cares about a minus sign has to look for it in the text.
    static const QRegularExpression number(QStringLiteral("\\d+"));
    for (auto it = number.globalMatch(text); it.hasNext();)
        out << it.next().captured().toLongLong();
    return out;
}

qint64 gcdOf(const QList<qint64>& values)
{
    // gcd(0, v) is v, so starting at 0 lets the first value set the result: 12 and 18 go 0, 12, 6.
    // An empty list gives 0.
    qint64 g = 0;
    for (qint64 v : values)
        g = std::gcd(g, v);
    return g;
}

// Evaluates one side of an equation with the box standing for a whole number. The result is empty
// when the text cannot be evaluated, so callers test it before reading it.
std::optional<Rational> valueWithBox(const QString& text, qint64 box)
{
    return evaluate(text, { { QChar(kBoxVariable), { box, 1 } } }).value;
}

// The steps share one dialog and build on each other: the answer type clicked before the presets
// is still expected after them, and is then read back into the set.
TEST_F(DistributivePropNumeric, DialogShowsTheLimitAndPresetsSetTheTopicFields)
{
    MDistributivePropNumericGenerator set;
    MDistributivePropNumericOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Distributive Property, Numeric"));
    EXPECT_GE(d->width(), 838);
    EXPECT_GE(d->height(), 414);
    auto* limit = widget<QLabel>(d, "rangeLabel");
    EXPECT_EQ(limit->text(), QStringLiteral("(±5)")) << "until the dialog is first shown";
    set.optionsToDialog();
    showAndExpose(d);
    EXPECT_EQ(widget<QSlider>(d, "numRange")->value(), 2);
    EXPECT_EQ(widget<QSlider>(d, "numRange")->maximum(), 7);
    // Slider position 2 is the third limit in the table, 40.
    EXPECT_EQ(limit->text(), QStringLiteral("40"));
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxAllowNegatives")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexity3")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "numbersTwo")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "freeResponse")->isChecked());

    auto* slider = widget<QSlider>(d, "numRange");
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_End);
    // End moves the slider to position 7, whose limit is 200, and Home below to position 0, whose
    // limit is 20. The label is polled for up to two seconds instead of being read at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return limit->text() == QLatin1String("200"); }, 2000)) << limit->text().toStdString();
    QTest::keyClick(slider, Qt::Key_Home);
    EXPECT_TRUE(QTest::qWaitFor([&] { return limit->text() == QLatin1String("20"); }, 2000)) << limit->text().toStdString();
    clickIndicator(widget<QRadioButton>(d, "numbersThree"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexity2"));
    // The stored choices count from 0, so three numbers is index 1 and the second form is index 1.
    EXPECT_EQ(d->fields.termsIndex, 1);
    EXPECT_EQ(d->fields.questionForm, 1);
    clickIndicator(widget<QRadioButton>(d, "multipleChoice"));

    struct Preset
    {
        const char* button;
        // The values stand in record order: range index, negatives, question form, terms index.
        // Hard is therefore limit index 3 (50), subtraction allowed, form 3, two numbers.
        DistributivePropNumericFields expected;
        const char* limit;
    };
    for (const Preset& p : { Preset { "hard", { 3, 1, 3, 0 }, "50" }, Preset { "medium", { 2, 1, 2, 0 }, "40" },
             Preset { "easy", { 2, 0, 0, 0 }, "40" } }) {
        // Three numbers is chosen again before each preset, so finding two numbers checked
        // afterwards shows that this preset reset it and not the one before.
        clickIndicator(widget<QRadioButton>(d, "numbersThree"));
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        // The whole struct is compared, so a field the preset should leave at a given value is
        // checked along with those it changes.
        EXPECT_EQ(std::memcmp(&d->fields, &p.expected, sizeof p.expected), 0) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "numbersTwo")->isChecked()) << p.button;
        EXPECT_EQ(limit->text(), QLatin1String(p.limit)) << p.button;
    }
    // Easy runs last, so its form 0 is the one still selected here and copied back into the set
    // below.
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexity1")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked()) << "no preset touches the answer type";
    EXPECT_TRUE(waitForSamplesOf(d));
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("distributive-numeric-dialog.png")));

    set.optionsFromDialog();
    EXPECT_EQ(set.fields.questionForm, 0);
    EXPECT_TRUE(set.isMultipleChoice());

    // Samples with three numbers and subtraction, the box among the inner terms.
    clickIndicator(widget<QRadioButton>(d, "numbersThree"));
    clickIndicator(widget<QCheckBox>(d, "checkBoxAllowNegatives"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexity2"));
    EXPECT_TRUE(waitForSamplesOf(d));
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("distributive-numeric-samples.png")));
}

TEST_F(DistributivePropNumeric, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MDistributivePropNumericGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 5, 1, 3, 1 };
    // The tail is 21 bytes: the schema, the multiple choice flag, then the four fields. Only the
    // negatives flag takes a single byte; the others take four.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(5).u8(1).i32(3).i32(1);
    const QByteArray record = storedRoundTrip(set, tail);
    // The steps below build altered records from this one, so an empty record ends the test here.
    ASSERT_FALSE(record.isEmpty());

    // Schema 0 reads alike; values a damaged file holds come back inside the dialog's ranges.
    MDistributivePropNumericGenerator clamped;
    // Range 12 comes down to 7, negatives 2 becomes 1, form -1 rises to 0 and terms 9 becomes 1.
    loadSet(clamped, withTail(record, tail.size(), Bytes().i32(0).i32(0).i32(12).u8(2).i32(-1).i32(9)));
    EXPECT_EQ(clamped.fields.numberRangeIndex, 7);
    EXPECT_EQ(clamped.fields.allowNegatives, 1);
    EXPECT_EQ(clamped.fields.questionForm, 0);
    EXPECT_EQ(clamped.fields.termsIndex, 1);
    EXPECT_FALSE(clamped.isMultipleChoice());

    expectNewerAndCutRecordsRefused<MDistributivePropNumericGenerator>(record, tail);
}

TEST_F(DistributivePropNumeric, LimitsAndDirections)
{
    const int limits[] = { 20, 30, 40, 50, 60, 80, 100, 200 };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(MDistributivePropNumericGenerator::numberRangeLimit(i), limits[i]);
    // An index just past either end of the table gives 13, a value that none of the eight
    // positions has.
    EXPECT_EQ(MDistributivePropNumericGenerator::numberRangeLimit(8), 13);
    EXPECT_EQ(MDistributivePropNumericGenerator::numberRangeLimit(-1), 13);

    MDistributivePropNumericGenerator set;
    // One set is reused for all forms, so setDirections has to replace the directions of the form
    // before.
    for (int form = 0; form < 4; ++form) {
        set.fields.questionForm = form;
        set.setDirections();
        EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Distributive Property, Numeric"));
        EXPECT_EQ(set.directions().ToQString(),
            form == 3 ? QStringLiteral("Apply the distributive property to factor out the GCF and create an equivalent expression.")
                      : QStringLiteral("The distributive property is being applied.  Find the missing value to complete the work."));
    }
}

// Every answer is checked from the question's own numbers with the test's reader: the box
// filled with the answer makes the two sides equal and no other number does; the outer
// factor is the greatest common divisor of the products, which stay within the limit; a
// factored answer multiplies back to the products shown. Wrong choices are wrong.
TEST_F(DistributivePropNumeric, SweepAnswersFollowFromTheNumbersShown)
{
    MDistributivePropNumericGenerator set;
    auto combos = sampleSettings(kDistributivePropNumericTable, 24, 750);
    // Each form with three numbers and subtraction, in free response and multiple choice.
    for (int form = 0; form < 4; ++form)
        combos << DistributivePropNumericFields { 6, 1, form, 1 } << DistributivePropNumericFields { 6, 1, form, 1 };
    // The check returns an empty text for a good question and otherwise the first fault it meets.
    // Later checks lean on earlier ones, for instance on list sizes already confirmed, so their
    // order matters.
    sweepQuestions<MDistributivePropNumericGenerator, DistributivePropNumericFields>(set, combos, 7501,
        [](const DistributivePropNumericFields& f, MExpQuestion& q) -> QString {
            const QString shown = textOf(q.getQuestion());
            const QString answer = textOf(q.choice(q.answerIndex()));
            const int limit = MDistributivePropNumericGenerator::numberRangeLimit(f.numberRangeIndex);
            const int count = f.termsIndex == 1 ? 3 : 2;
            if (!f.allowNegatives && shown.contains(QLatin1Char('-')))
                return QStringLiteral("subtraction without negatives allowed");
            // Both branches fill these two, so the count and range checks further down serve all
            // forms.
            QList<qint64> products;
            std::optional<Rational> expandedValue;
            if (f.questionForm == 3) {
                if (shown.contains(QLatin1Char('=')) || shown.contains(QLatin1String("BOX")))
                    return QStringLiteral("the factoring form shows an equation");
                products = wholeNumbersIn(shown);
                expandedValue = evaluate(shown).value;
                const QList<qint64> factored = wholeNumbersIn(answer);
                // A factored answer holds the outer factor and one number per term: 12 + 18 gives
                // 6(2 + 3), read as 6, 2, 3. This size check also keeps the indexing in the loop
                // below within range.
                if (factored.size() != count + 1 || factored.first() != gcdOf(products))
                    return QStringLiteral("the answer does not factor out the GCF %1").arg(gcdOf(products));
                for (int i = 0; i < count; ++i) {
                    if (factored.first() * factored.at(i + 1) != products.value(i))
                        return QStringLiteral("inner term %1 does not multiply back").arg(i + 1);
                }
                // The numbers above carry no signs, so 12 - 18 and 6(2 + 3) would pass up to here.
                // Comparing values catches a wrong sign.
                const QString differ = disagreement(shown, answer);
                if (!differ.isEmpty())
                    return differ;
            } else {
                const QStringList sides = shown.split(QLatin1Char('='));
                if (sides.size() != 2 || shown.count(QLatin1String("BOX")) != 1)
                    return QStringLiteral("not an equation with one box");
                const QList<qint64> a = wholeNumbersIn(answer);
                // The minus needs its own test because wholeNumbersIn drops it.
                if (a.size() != 1 || answer.contains(QLatin1Char('-')))
                    return QStringLiteral("the answer is not one whole number");
                const qint64 box = a.first();
                const auto left = valueWithBox(sides.at(0), box);
                const auto right = valueWithBox(sides.at(1), box);
                if (!left || !right || !(*left == *right))
                    return QStringLiteral("the answer does not balance the equation");
                // With the box written once in sums and products, each side changes linearly with
                // it. Balancing at two different numbers would mean balancing at all of them, as
                // in BOX(1 + 2 - 3) = 6 + 12 - 18, so one extra number is enough.
                const auto otherLeft = valueWithBox(sides.at(0), box + 1);
                const auto otherRight = valueWithBox(sides.at(1), box + 1);
                if (otherLeft && otherRight && *otherLeft == *otherRight)
                    return QStringLiteral("the box is not determined");
                // The expanded side: on the right for the missing product, else on the left.
                QString expanded = sides.at(f.questionForm == 0 ? 1 : 0);
                // Filling in the answer puts a missing product back among the others: in 6(1 + 2)
                // = 6 + BOX with answer 12, the products read are 6 and 12.
                expanded.replace(QLatin1String("BOX"), QString::number(box));
                products = wholeNumbersIn(expanded);
                expandedValue = evaluate(expanded).value;
                QString factoredSide = sides.at(f.questionForm == 0 ? 0 : 1);
                factoredSide.replace(QLatin1String("BOX"), QString::number(box));
                // The outer factor is the first number on its side. In form 2 it is the box
                // itself, which is why the box is filled in before reading.
                if (wholeNumbersIn(factoredSide).value(0) != gcdOf(products))
                    return QStringLiteral("the outer factor is not the GCF %1").arg(gcdOf(products));
            }
            if (products.size() != count)
                return QStringLiteral("%1 products instead of %2").arg(products.size()).arg(count);
            for (qint64 p : products) {
                // The limit applies to each product's size without its sign, not to the total of
                // the sum.
                if (p > limit || p < 4)
                    return QStringLiteral("product %1 outside 4..%2").arg(p).arg(limit);
            }
            if (q.answerFormat() != MQuestion::MultipleChoice)
                return {};
            const QString distinct = choicesDistinct(q, q.choiceCount());
            if (!distinct.isEmpty())
                return distinct;
            // Both branches have already refused an answer without numbers, so there is a first
            // one to take. It is used only for the box forms.
            const qint64 right = wholeNumbersIn(answer).first();
            for (int i = 0; i < q.choiceCount(); ++i) {
                if (i == q.answerIndex())
                    continue;
                const QString wrong = textOf(q.choice(i));
                if (f.questionForm == 3) {
                    const auto v = evaluate(wrong).value;
                    // Equal value rules a choice out even when its factor is not the GCF: for 12 +
                    // 18, 3(4 + 6) is also 30 and would be reported, while 6(2 + 4) is 36 and
                    // passes.
                    if (!v || (expandedValue && *v == *expandedValue))
                        return QStringLiteral("wrong choice %1 has the sum's value").arg(wrong);
                } else {
                    const QList<qint64> w = wholeNumbersIn(wrong);
                    // A wrong number must be at least 3 and lie within 6 of the answer without
                    // equalling it: for 5, that allows 3, 4 and 6 to 11.
                    if (w.size() != 1 || w.first() < 3 || w.first() == right || std::abs(w.first() - right) > 6)
                        return QStringLiteral("wrong choice %1 for %2").arg(wrong).arg(right);
                }
            }
            return {};
        });
}

// Seed 3 with multipliers 2 and 4: 6 + 12 = 6(1 + 2); a sum of three that comes to 0 is
// never asked for its GCF, whose box any number would fill.
TEST_F(DistributivePropNumeric, SignaturesKeepTheTwoLargestProducts)
{
    MDistributivePropNumericGenerator set;
    // This is the smallest limit, 20, with subtraction, the outer factor missing and three
    // numbers, so the possible questions run out quickly.
    set.fields = { 0, 1, 2, 1 };
    zvSrand(75);
    int made = 0;
    std::set<MQuestion::Signature> signatures;
    for (;;) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        if (!q)
            break;
        const QString shown = textOf(q->getQuestion());
        // In this form the box is on the right, so the left side shows all three products.
        const QList<qint64> p = wholeNumbersIn(shown.section(QLatin1Char('='), 0, 0));
        ASSERT_EQ(p.size(), 3) << shown.toStdString();
        QList<qint64> sorted = p;
        std::sort(sorted.begin(), sorted.end(), std::greater<qint64>());
        const MQuestion::Signature sig = q->signature();
        // The smallest product is left out: 6 + 12 + 18 is expected to carry 18 and 12. Signs are
        // left out too, so sums that differ only in those respects count as the same question.
        EXPECT_EQ(sig, (MQuestion::Signature { 750, 300, qint32(sorted.at(0)), 0, qint32(sorted.at(1)), 0, 3 }))
            << shown.toStdString();
        EXPECT_EQ(signatures.count(sig), 0u) << shown.toStdString();
        EXPECT_NE(evaluate(shown.section(QLatin1Char('='), 0, 0)).value, (Rational { 0, 1 })) << shown.toStdString();
        signatures.insert(sig);
        // The question is released only after the set has accepted it, because the set then holds
        // it. If it is refused, the assertion leaves the test and the pointer still frees it.
        ASSERT_EQ(set.acceptQuestion(q.get()), 1) << shown.toStdString();
        q.release();
        // This bound also ends the loop if the generator never runs out of questions.
        ASSERT_LT(++made, 200) << "the products up to 20 cannot make this many questions";
    }
    // Every question the small range allows came, then the set ended cleanly.
    EXPECT_GT(made, 5);
}

} // namespace

} // namespace distributive_prop_numeric_test
