/*
 * Tests the decimal multiplication topic from its options dialog to the questions it makes. The
 * core is a chain of checkers: the question's text yields two factors, the product is worked out
 * again from them on integers, and the answer, the work and answer figures and the wrong choices
 * are all held to that product. A checker returns an empty string when it finds nothing to object
 * to, otherwise the first reason, which the sweep receives for the settings at hand. The dialog
 * and stored record tests compare the settings as one block of memory, so their expected lists
 * follow the order of the fields.
 */
#include "core/model/MException.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MShape.h"
#include "generators/decimals/MDecimalMultiplicationGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/decimals/DecimalProductChecks.h"
#include "tests/support/TestSupport.h"
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <gtest/gtest.h>
#include <cstring>
#include <memory>

using namespace zvtest;
using namespace decimaltest;

namespace {

class DecimalMultiplication : public TopicTest
{
};

// The plain texts of the question's items, in order.
QStringList multiplicationItems(MExpQuestion& q)
{
    // Kept in a local because the line pointers taken from it are used throughout the loop.
    MMathList question = q.getQuestion();
    QStringList items;
    for (int l = 0; l < question.lineCount(); ++l) {
        MMathList* line = question.line(l);
        for (int i = 0; line && i < line->count(); ++i) {
            const CString* text = line->itemAt(i)->text();
            // An item without text still takes its place in the list, so that the positions and
            // the item count checked later stay true.
            items << (text ? text->ToQString() : QStringLiteral("<not text>"));
        }
    }
    return items;
}

// A choice has to be a single text item. Other shapes give a marker in place of a number, which
// then shows up in the caller's message.
QString choiceText(MExpQuestion& q, int i)
{
    const MMathList& choice = q.choice(i);
    if (choice.count() != 1 || !choice.itemAt(0)->text())
        return QStringLiteral("<not one text>");
    return choice.itemAt(0)->text()->ToQString();
}

// What the multiplicand settings allow of one multiplicand of count digits.
QString checkMultiplicand(const DecimalMultiplicationFields& f, const QString& text, int count)
{
    QString digits = text;
    // The zero before the point is not one of the counted digits, so 0.45 is treated as the two
    // digits 45.
    const bool belowOne = digits.startsWith(QLatin1String("0."));
    if (belowOne)
        digits.remove(0, 2);
    // Looked up after the leading "0." is gone: 4.5 still has a point here, 0.45 has none but is
    // marked as below one, and 45 has neither, which is how a whole number is told apart below.
    const bool point = digits.contains(QLatin1Char('.'));
    digits.remove(QLatin1Char('.'));
    if (digits.size() != count)
        return QStringLiteral("%1 has not %2 digits").arg(text).arg(count);
    // Zeros at either end are refused whatever the settings say; the zero digit setting governs
    // inner ones only, as in 4.05.
    if (digits.front() == QLatin1Char('0') || digits.back() == QLatin1Char('0'))
        return QStringLiteral("%1 begins or ends with 0").arg(text);
    if (!f.allowZeroDigits && digits.contains(QLatin1Char('0')))
        return QStringLiteral("%1 has a zero digit").arg(text);
    if (!point && !belowOne && !f.allowIntegerMultiplicands)
        return QStringLiteral("%1 is whole").arg(text);
    // A one-digit factor such as 0.7 passes even with this setting off.
    if (belowOne && !f.allowMultiplicandsLessThanOne && count > 1)
        return QStringLiteral("%1 is below one").arg(text);
    return {};
}

// The order matters: each stage relies on what the one before has established, from the written
// form to the factors, the product, the figures and last the choices. The settings passed must be
// those the question was made with, since nearly every rule depends on them.
QString checkMultiplicationQuestion(const DecimalMultiplicationFields& f, MExpQuestion& q)
{
    const QStringList items = multiplicationItems(q);
    const bool dot = f.multiplicationSign == 1;
    // One blank before what follows: the multiplication's own, or that of the " = " after it.
    QString asked = items.value(0);
    if (asked.endsWith(QLatin1Char(' ')) == (f.complexity == 0))
        return QStringLiteral("the multiplication '%1' and the blank after it").arg(asked);
    // The blank was confirmed just above. It has to go before the closing parenthesis is looked
    // for and before the second factor is read.
    if (f.complexity != 0)
        asked.chop(1);
    QStringList factors;
    if (dot) {
        if (!asked.startsWith(QLatin1Char('(')) || !asked.endsWith(QLatin1Char(')')))
            return QStringLiteral("'%1' is not in parentheses").arg(asked);
        // Dropping the outer parentheses of "(1.2) · (3.5)" leaves "1.2) · (3.5", which splits on
        // the inner signs into 1.2 and 3.5.
        factors = asked.mid(1, asked.size() - 2).split(QStringLiteral(") \u00B7 ("));
    } else {
        factors = asked.split(QStringLiteral(" \u00D7 "));
    }
    if (factors.size() != 2)
        return QStringLiteral("'%1' is not two factors").arg(asked);
    const QString& first = factors[0];
    const QString& second = factors[1];

    // Digit counts: together the setting's total, the first never shorter.
    const int t = f.numDigits + 3;
    // Copies, because the factors' own texts are needed unchanged later for the product and the
    // layout.
    QString d1 = first;
    QString d2 = second;
    for (QString* d : { &d1, &d2 }) {
        if (d->startsWith(QLatin1String("0.")))
            d->remove(0, 2);
        d->remove(QLatin1Char('.'));
    }
    // With the setting at 2 the total is 5, which only a split of 3 and 2 satisfies. A second
    // factor of one digit is accepted just for the smallest total, 3.
    if (d1.size() + d2.size() != t || d1.size() < d2.size() || (t > 3 && d2.size() < 2))
        return QStringLiteral("digit counts %1 and %2 for %3 digits").arg(d1.size()).arg(d2.size()).arg(t);
    for (const auto& [text, count] : { std::pair { first, int(d1.size()) }, std::pair { second, int(d2.size()) } }) {
        const QString why = checkMultiplicand(f, text, count);
        if (!why.isEmpty())
            return why;
    }
    // Each factor may be whole by itself when the settings allow it, but then the other must carry
    // the point.
    if (!first.contains(QLatin1Char('.')) && !second.contains(QLatin1Char('.')))
        return QStringLiteral("both multiplicands whole");

    // The product from the test's own integers: every place of both factors kept.
    ScaledNumber a, b, answer;
    if (!readScaled(first, a) || !readScaled(second, b))
        return QStringLiteral("unreadable factors");
    const QString answerText = choiceText(q, q.answerIndex());
    if (!readScaled(answerText, answer))
        return QStringLiteral("unreadable answer '%1'").arg(answerText);
    // Digits and places are compared separately, not the value. For 1.2 × 3.5 the integers give 12
    // × 35 = 420 with two places, so the answer has to read 4.20; 4.2 would be refused.
    if (answer.digits != a.digits * b.digits || answer.places != a.places + b.places)
        return QStringLiteral("answer %1 for %2 times %3").arg(answerText, first, second);

    // When only the point is to be placed, the question also prints the product's digits: for 4.20
    // the items are the multiplication, " = " and 420.
    if (f.complexity == 0) {
        QString digits = answerText;
        digits.remove(QLatin1Char('.'));
        if (items.size() != 3 || items[1] != QLatin1String(" = ") || items[2] != digits)
            return QStringLiteral("place-the-point items: %1").arg(items.join(QLatin1Char('|')));
    } else if (items.size() != 1) {
        return QStringLiteral("%1 question items").arg(items.size());
    }

    // Placing the point needs no worked layout, and strategy 4, "Any", prescribes none. In both
    // cases the question must carry no figures at all.
    const bool layout = f.complexity != 0 && f.strategy != 4;
    MShape* work = q.workShape();
    MShape* shown = q.answerShape();
    if (!layout) {
        if (work || shown)
            return QStringLiteral("a figure without a layout");
    } else {
        if (!work || !shown)
            return QStringLiteral("no work or answer figure");
        for (const MLabel* l : shown->labelList()) {
            // The packed value 255 is the red that marks what the key adds.
            if (l->style.packedColor() != 255)
                return QStringLiteral("answer label %1 is not red").arg(l->name.ToQString());
        }
        // Strategies 0 to 3 combine two choices. The odd ones multiply integers, and those from 2
        // up set the other flag handed to the layout check, so 1 is integers with expanded partial
        // products.
        const bool integers = f.strategy == 1 || f.strategy == 3;
        // A layout to be completed has its grid in the work figure; when the student starts from
        // nothing, the grid comes with the answer.
        const MFixedCharacterGrid* grid = findGrid(f.complexity == 1 ? work : shown);
        if (!grid)
            return QStringLiteral("no grid");
        // Both figures are read together, because in a layout to be completed the given rows are
        // in one and the missing rows in the other.
        const ReadLayout read = readLayout(*grid, { work, shown });
        const QString why = checkMultiplicationLayout(read, first, second, f.strategy >= 2, integers);
        if (!why.isEmpty())
            return QStringLiteral("layout: ") + why;
        // The work figure must still exist here, as checked above, but hold no elements.
        if (f.complexity == 2 && work->elementCount() != 0)
            return QStringLiteral("the work figure is not empty");
        if (f.complexity == 1) {
            // The student writes the last partial product and the product, nothing else.
            for (const MLabel* l : work->labelList()) {
                const QString name = l->name.ToQString();
                if (name.startsWith(QLatin1String("Last Partial Product")) || name.startsWith(QLatin1String("Product ")))
                    return QStringLiteral("the work shows %1").arg(name);
            }
            // The partial products' points stay with their digits.
            for (const MLabel* l : shown->labelList()) {
                const QString name = l->name.ToQString();
                if (!name.startsWith(QLatin1String("Last Partial Product")) && !name.startsWith(QLatin1String("Product ")))
                    return QStringLiteral("the answer holds %1").arg(name);
            }
        }
    }

    // Wrong choices: wrong by value, different from one another by value.
    const QString distinct = choicesDistinct(q, q.choiceCount());
    if (!distinct.isEmpty())
        return distinct;
    QList<ScaledNumber> values;
    for (int i = 0; i < q.choiceCount(); ++i) {
        ScaledNumber v;
        if (!readScaled(choiceText(q, i), v))
            return QStringLiteral("unreadable choice '%1'").arg(choiceText(q, i));
        // Compared by value because different texts can be the same number: 1.5 and 1.50 may not
        // both be offered.
        for (const ScaledNumber& earlier : values) {
            if (sameValue(v, earlier))
                return QStringLiteral("choice %1 repeats a value").arg(choiceText(q, i));
        }
        // The answer joins the list before it is skipped below, so a wrong choice equal to it is
        // caught whichever of the two comes first.
        values << v;
        if (i == q.answerIndex())
            continue;
        QString wrongDigits = choiceText(q, i);
        QString rightDigits = answerText;
        wrongDigits.remove(QLatin1Char('.'));
        rightDigits.remove(QLatin1Char('.'));
        // Here wrong choices only move the point, perhaps adding zeros. For the answer 4.20 both
        // 42.0 and 4200 begin with 420 and pass. Texts with a leading zero, such as 0.420, are
        // left out because their digits no longer line up.
        if (f.complexity == 0 && !wrongDigits.startsWith(QLatin1Char('0')) && !rightDigits.startsWith(QLatin1Char('0'))
            && wrongDigits.left(rightDigits.size()) != rightDigits)
            return QStringLiteral("wrong choice %1 has other digits than %2").arg(choiceText(q, i), answerText);
        // In the other complexities the digits are altered and the length stays: 4.30 can stand
        // beside 4.20, but 42.00 cannot.
        if (f.complexity != 0 && choiceText(q, i).size() != answerText.size())
            return QStringLiteral("wrong choice %1 is not %2 with digits changed").arg(choiceText(q, i), answerText);
    }
    return {};
}

// One dialog is carried through all the steps, so each expectation builds on the clicks before it
// and the steps cannot be reordered freely.
TEST_F(DecimalMultiplication, DialogEnablesStrategiesByComplexityAndPresetsKeepTheirFields)
{
    MDecimalMultiplicationGenerator set;
    auto* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Decimal Multiplication"));
    EXPECT_GE(d->width(), 992);
    set.optionsToDialog();
    showAndExpose(d);
    auto* any = widget<QRadioButton>(d, "radioButtonStrategyAny");
    // The buttons count from 1 and the field from 0, so this button stands for strategy 1.
    auto* integersExpanded = widget<QRadioButton>(d, "radioButtonStrategy2");
    EXPECT_TRUE(integersExpanded->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityPlaceDecimal")->isChecked());
    EXPECT_EQ(widget<QLabel>(d, "rangeLabel")->text(), QStringLiteral("5"));
    // Placing the point needs no strategy: every one is off, the choice kept.
    for (const char* name : { "radioButtonStrategy1", "radioButtonStrategy2", "radioButtonStrategy3",
             "radioButtonStrategy4", "radioButtonStrategyAny" })
        EXPECT_FALSE(widget<QRadioButton>(d, name)->isEnabled()) << name;

    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityFindProduct"));
    EXPECT_TRUE(any->isEnabled());
    clickIndicator(any);
    EXPECT_EQ(d->fields.strategy, 4);
    // Completing a layout with "Any" takes integers with expanded partial products.
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityComplete"));
    EXPECT_EQ(d->fields.strategy, 1);
    EXPECT_TRUE(integersExpanded->isChecked());
    EXPECT_FALSE(any->isEnabled());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonStrategy3")->isEnabled());

    // The slider's ends show 3 and 10 digits.
    auto* slider = widget<QSlider>(d, "sliderNumDigits");
    for (const auto& [value, shown] : { std::pair { 7, "10" }, std::pair { 0, "3" } }) {
        slider->setValue(value);
        // Setting the value from code does not emit the release signal, so the test sends it
        // itself before reading the label.
        emit slider->sliderReleased();
        EXPECT_EQ(widget<QLabel>(d, "rangeLabel")->text(), QLatin1String(shown));
    }

    // These three choices differ from what the presets expect, so the checks below can tell a
    // field that was reset from one that was never touched.
    clickIndicator(widget<QRadioButton>(d, "radioButtonStrategy3"));
    clickIndicator(widget<QCheckBox>(d, "checkBoxAllowZeroDigits"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonMultiplicationSignDot"));
    struct Preset
    {
        const char* button;
        DecimalMultiplicationFields expected;
    };
    // Easy keeps the strategy the teacher chose; Medium and Hard take integers, expanded.
    for (const Preset& p : { Preset { "easy", { 2, 2, 0, 0, 0, 0, 0 } }, Preset { "hard", { 2, 1, 0, 0, 0, 0, 2 } },
             Preset { "medium", { 2, 1, 0, 0, 0, 0, 1 } } }) {
        // Easy has to be clicked first: the strategy 2 it is expected to keep comes from the click
        // above, and either other preset replaces it with 1. Medium comes last and leaves the
        // state checked at the end.
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_EQ(std::memcmp(&d->fields, &p.expected, sizeof p.expected), 0) << p.button;
    }
    EXPECT_EQ(widget<QLabel>(d, "rangeLabel")->text(), QStringLiteral("5"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonMultiplicationSignX")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxAllowZeroDigits")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));
    // Events still waiting may ask for new samples, so they are run and the wait repeated before
    // the picture is taken.
    QCoreApplication::processEvents();
    EXPECT_TRUE(waitForSamplesOf(d));
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("generators-decimal-multiplication-dialog.png")));

    // Only now are the dialog's settings taken back into the generator; the values are those of
    // the last preset.
    set.optionsFromDialog();
    EXPECT_EQ(set.fields.complexity, 1);
    EXPECT_EQ(set.fields.strategy, 1);
}

TEST_F(DecimalMultiplication, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MDecimalMultiplicationGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 5, 3, 1, 0, 1, 1, 2 };
    // After two leading numbers come the seven settings in field order, the three flags as single
    // bytes and the others as 32-bit integers.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(5).i32(3).u8(1).u8(0).u8(1).i32(1).i32(2);
    const QByteArray record = storedRoundTrip(set, tail);
    // Stops here on failure, since the altered and cut records below are built from this one.
    ASSERT_FALSE(record.isEmpty());

    // Out of range values come back in range; completing with "Any" takes a layout; any
    // nonzero byte is a set flag.
    MDecimalMultiplicationGenerator clamped;
    // Strategy 4 is valid by itself and turns into 1 only because the complexity, stored last, is
    // 1. The digit setting 12 is pulled down to 7, which means 7 + 3 = 10 digits in total.
    loadSet(clamped, withTail(record, tail.size(), Bytes().i32(1).i32(0).i32(12).i32(4).u8(7).u8(0).u8(0).i32(-2).i32(1)));
    const DecimalMultiplicationFields expected { 7, 1, 1, 0, 0, 0, 1 };
    EXPECT_EQ(std::memcmp(&clamped.fields, &expected, sizeof expected), 0);
    EXPECT_EQ(clamped.totalDigits(), 10);

    expectNewerAndCutRecordsRefused<MDecimalMultiplicationGenerator>(record, tail);
}

TEST_F(DecimalMultiplication, DirectionsFollowComplexityAndStrategy)
{
    MDecimalMultiplicationGenerator set;
    struct Case
    {
        int complexity;
        int strategy;
        const char* directions;
    };
    // Placing the point ignores the strategy. When work is completed, the two integer strategies
    // also mention the decimal point, while strategy 2 does not.
    for (const Case& c : {
             Case { 0, 3, "For each problem, place the decimal point in the correct location to complete the product." },
             Case { 1, 1,
                 "For each problem, find the product by completing the integer multiplication and placing the decimal "
                 "point." },
             Case { 1, 3,
                 "For each problem, find the product by completing the integer multiplication and placing the decimal "
                 "point." },
             Case { 1, 2, "For each problem, complete the work to find the product." },
             Case { 2, 4, "Find each product." } }) {
        set.fields.complexity = c.complexity;
        set.fields.strategy = c.strategy;
        // The directions are built on request, so this call has to follow each change of the
        // fields.
        set.setDirections();
        EXPECT_EQ(set.directions().ToQString(), QString::fromUtf8(c.directions)) << c.complexity << "/" << c.strategy;
        EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Decimal Multiplication"));
    }
}

// Every answer is the product of the question's own factors computed on integers, every
// layout reads back row by row to the test's partial products, and wrong choices are wrong
// and distinct by value.
TEST_F(DecimalMultiplication, SweepAnswersLayoutsAndChoicesAgreeWithTheFactors)
{
    MDecimalMultiplicationGenerator set;
    sweepQuestions<MDecimalMultiplicationGenerator, DecimalMultiplicationFields>(set,
        sampleSettings(kDecimalMultiplicationTable, 32, 723), 7231,
        [](const DecimalMultiplicationFields& f, MExpQuestion& q) { return checkMultiplicationQuestion(f, q); });
}

TEST_F(DecimalMultiplication, SameFactorsSameSignature)
{
    MDecimalMultiplicationGenerator set;
    // The smallest total, three digits, leaves the fewest factor pairs, so repeated questions are
    // likelier among the 400 draws.
    set.fields.numDigits = 0;
    zvSrand(17);
    QHash<QString, QList<qint32>> seen;
    collectSignaturesByText(set, 400, seen);
    // The map is keyed by question text, so its size is the number of different questions met.
    EXPECT_EQ(distinctSignatureCount(seen), seen.size()) << "different factors, different signatures";
}

} // namespace
