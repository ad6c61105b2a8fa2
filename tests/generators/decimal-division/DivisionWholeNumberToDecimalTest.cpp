/*
 * Tests the topic that divides whole numbers into decimal quotients, from its settings to its
 * finished questions. The dialog and the stored record are each given inconsistent settings and
 * must arrive at the same kind of corrected fields. Questions made from sampled settings are then
 * read back from their texts and checked with integer arithmetic that owes nothing to the
 * generator. The seeds are fixed, and every braced Fields list follows one order: dividend digits,
 * divisor digits, quotient place, strategy, dash line, right zeros, allowed zeros, complexity.
 */
#include "core/model/MException.h"
#include "core/util/RandomHelpers.h"
#include "generators/decimal-division/MDivisionWholeNumberToDecimalGenerator.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/decimal-division/DivisionChecks.h"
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

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace division_whole_number_to_decimal_test {

using namespace zvtest;
using namespace divisioncheck;

namespace {

using Fields = DivisionWholeNumberToDecimalFields;

class DivisionWholeNumberToDecimal : public TopicTest
{
};

// Makes drawDivision callable from a test, so that fields set directly reach the draw without the
// corrections that loading or the dialog would apply first.
class WholeToDecimalDraws : public MDivisionWholeNumberToDecimalGenerator
{
public:
    using MDivisionWholeNumberToDecimalGenerator::drawDivision;
};


TEST_F(DivisionWholeNumberToDecimal, DialogKeepsItsControlsConsistent)
{
    MDivisionWholeNumberToDecimalGenerator set;
    MDivisionWholeNumberToDecimalOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Dividing Whole Numbers that Result in Decimals"));
    EXPECT_EQ(d->width(), 992);
    EXPECT_GE(d->height(), 618);
    // A stored set that completes without a layout opens on partial quotients on top.
    set.fields = { 4, 1, 2, 3, 1, 0, 1, 0 };
    // The fields hold strategy 3 with complexity 0 and right zeros off. The dialog must move to
    // the first strategy, and that choice in turn checks and locks the right zeros, which is why
    // two controls differ from the stored set.
    set.optionsToDialog();
    showAndExpose(d);
    EXPECT_EQ(widget<QLabel>(d, "rangeLabel")->text(), QStringLiteral("5"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonDigitsDivisor2")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonQuotientThousandth")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonStrategy1")->isChecked());
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonStrategyAny")->isEnabled());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxShowRightZeros")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxShowRightZeros")->isEnabled());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxAllowZeros")->isChecked());

    // A one-digit dividend by a two-digit divisor cannot end in thousandths.
    widget<QSlider>(d, "sliderNumDigitsDividend")->setValue(0);
    // Slider and field count from 0 while the label shows the real number of digits, so 0 reads as
    // 1 here, just as 4 read as 5 above.
    d->optionsChanged();
    EXPECT_EQ(widget<QLabel>(d, "rangeLabel")->text(), QStringLiteral("1"));
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonQuotientThousandth")->isEnabled());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonQuotientHundredth")->isChecked());
    clickIndicator(widget<QRadioButton>(d, "radioButtonDigitsDivisorOne"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonQuotientThousandth")->isEnabled());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonQuotientHundredth")->isChecked()) << "the earlier choice stays gone";

    // Any is disabled while completing, so finding the quotient has to be chosen first. With Any
    // there is no single layout to adjust, and both layout switches lock.
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityFindProduct"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonStrategyAny"));
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxDashLine")->isEnabled());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxShowRightZeros")->isEnabled());
    EXPECT_EQ(d->fields.strategy, 3);

    struct Preset
    {
        const char* button;
        Fields expected;
    };
    // The order matters: hard and medium must leave strategy 3 alone, while easy switches to
    // completing and so forces strategy 0. With easy first, the other two would no longer start
    // from Any. Right zeros are 1 in all three although the set began with 0, because the partial
    // quotients shown at opening turned them on and presets do not touch that switch.
    for (const Preset& p : { Preset { "hard", { 2, 0, 1, 3, 1, 1, 0, 1 } }, Preset { "medium", { 2, 0, 0, 3, 1, 1, 0, 1 } },
             Preset { "easy", { 2, 0, 0, 0, 1, 1, 0, 0 } } }) {
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        // Comparing bytes covers the whole struct at once. A field added later would be zero in
        // these lists until they are extended.
        EXPECT_EQ(std::memcmp(&d->fields, &p.expected, sizeof p.expected), 0) << p.button;
    }
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonStrategy1")->isChecked()) << "Easy completes, so Any gave way";
    EXPECT_TRUE(waitForSamplesOf(d));
    set.optionsFromDialog();
    EXPECT_EQ(std::memcmp(&set.fields, &d->fields, sizeof(Fields)), 0);
}

TEST_F(DivisionWholeNumberToDecimal, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MDivisionWholeNumberToDecimalGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 6, 1, 1, 2, 0, 1, 1, 1 };
    // From the third value on, the tail holds the fields in their declared order: four 32-bit
    // integers, three one-byte switches, then the complexity as a 32-bit integer. A change to this
    // layout breaks the comparison.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(6).i32(1).i32(1).i32(2).u8(0).u8(1).u8(1).i32(1);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    struct Case
    {
        QByteArray stored;
        Fields expected;
    };
    // In the first case -1 becomes 0, the divisor's 2 becomes 1, the bytes of 2 become 1 and the
    // complexity 7 becomes 1. Place 3 ends at 1 rather than 2, since thousandths are refused for a
    // one-digit dividend by a two-digit divisor. In the second, completing turns strategy 3 into
    // 0, and only that new strategy requires the right zeros, so the strategy has to be settled
    // before the switch.
    const Case cases[] = {
        // A three-digit divisor (which no dialog offers), place 3, bytes of 2.
        { Bytes().i32(1).i32(0).i32(-1).i32(2).i32(3).i32(2).u8(2).u8(0).u8(2).i32(7), { 0, 1, 1, 2, 1, 0, 1, 1 } },
        // Completing without a layout; partial quotients on the side without their zeros.
        { Bytes().i32(1).i32(0).i32(3).i32(0).i32(2).i32(3).u8(0).u8(0).u8(0).i32(0), { 3, 0, 2, 0, 0, 1, 0, 0 } },
        { Bytes().i32(1).i32(0).i32(3).i32(0).i32(2).i32(1).u8(1).u8(0).u8(0).i32(1), { 3, 0, 2, 1, 1, 1, 0, 1 } },
    };
    for (const Case& c : cases) {
        MDivisionWholeNumberToDecimalGenerator clamped;
        loadSet(clamped, withTail(record, tail.size(), c.stored));
        EXPECT_EQ(std::memcmp(&clamped.fields, &c.expected, sizeof(Fields)), 0) << toHex(c.stored);
    }

    expectNewerAndCutRecordsRefused<MDivisionWholeNumberToDecimalGenerator>(record, tail);
}

// The whole-number dividend is the quotient times the divisor, on integers scaled by powers
// of ten; the quotient ends in the chosen place; every line of the layout holds the digits
// computed here; wrong choices are last-digit slips of other values.
TEST_F(DivisionWholeNumberToDecimal, SweepQuotientsTimesDivisorsAreTheDividends)
{
    MDivisionWholeNumberToDecimalGenerator set;
    const auto combos = sampleSettings(kDivisionWholeNumberToDecimalTable, 16, 725);
    sweepQuestions<MDivisionWholeNumberToDecimalGenerator, Fields>(set, combos, 7250,
        [](const Fields& f, MExpQuestion& q) -> QString {
            Scaled dividend, divisor, quotient;
            if (!readDivisionQuestion(q, dividend, divisor))
                return QStringLiteral("the question is not a division of two plain numbers");
            if (!readPlainNumber(answerText(q), quotient))
                return QStringLiteral("the answer is not a plain number");
            // The digit fields count from 0, so 0 asks for a one-digit divisor. Dividing by 1 or
            // by a multiple of ten is refused.
            if (divisor.places != 0 || divisor.significant != f.digitsDivisor + 1 || divisor.digits % 10 == 0
                || divisor.digits == 1)
                return QStringLiteral("divisor of the wrong form");
            // Unlike the divisor, the dividend may end in zeros: 300 passes as a three-digit
            // number.
            if (dividend.places != 0 || QString::number(quint64(dividend.digits)).size() != f.numDigitsDividend + 1)
                return QStringLiteral("dividend of the wrong form");
            // Place 0 means tenths, hence the added 1. The last digit must not be 0, or the
            // quotient would really end further left.
            if (quotient.places != f.quotientPlace + 1 || quotient.digits % 10 == 0)
                return QStringLiteral("the quotient does not end in the chosen place");
            // Both sides stay whole, so no rounding can hide an error: for 3 ÷ 4 = 0.75 the digits
            // 75 times 4 give 300, which is 3 times 10^2.
            if (quotient.digits * divisor.digits != dividend.digits * power10(quotient.places))
                return QStringLiteral("quotient times divisor is not the dividend");
            const QString digits = QString::number(quint64(quotient.digits));
            // Only digits between the first and the last count: 2.05 has digits 205 and is
            // rejected for its middle 0, while 0.05 has the single digit 5 and passes, its leading
            // zeros being lost in the integer.
            if (!f.allowZeros && digits.mid(1, digits.size() - 2).contains(QLatin1Char('0')))
                return QStringLiteral("a 0 inside the quotient");
            const QString layout = checkLongDivision(q, quotient.digits, divisor.digits, quotient.places, f.strategy,
                f.complexity, f.showRightZeros, f.dashLine);
            if (!layout.isEmpty())
                return layout;
            if (q.answerFormat() == MQuestion::MultipleChoice)
                return q.spaceAfter() == 250 ? checkLastDigitSlips(q) : QStringLiteral("space after");
            return q.spaceAfter() > 400 ? QString() : QStringLiteral("space after");
        });
}

TEST_F(DivisionWholeNumberToDecimal, SmallCasesAndDistinctSignatures)
{
    // One-digit dividends by one-digit divisors, in hundredths: 1 ÷ 4, 3 ÷ 4, 5 ÷ 4 ... the
    // products of a quotient of up to three digits and a divisor that are a digit and two zeros.
    MDivisionWholeNumberToDecimalGenerator set;
    set.fields = { 0, 0, 1, 3, 1, 0, 1, 1 };
    zvSrand(5);
    QHash<QString, QList<qint32>> seen;
    collectSignaturesByText(set, 200, seen);
    QSet<QString> expected;
    // The quotient is counted in hundredths, so 75 times 4 gives 300 and the text "3 ÷ 4 ".
    // Starting at 10 loses nothing, as smaller quotients give products of at most 81. Skipping
    // multiples of 10 leaves out quotients that end in tenths. Seven questions remain: 1, 3, 5, 7
    // and 9 by 4, and 2 and 6 by 8.
    for (int quotient = 10; quotient < 1000; ++quotient) {
        for (int divisor = 2; divisor <= 9; ++divisor) {
            const int product = quotient * divisor;
            if (quotient % 10 != 0 && product % 100 == 0 && product < 1000)
                expected.insert(QStringLiteral("%1 \u00F7 %2 ").arg(product / 100).arg(divisor));
        }
    }
    EXPECT_EQ(seen.size(), expected.size());
    for (const QString& text : expected)
        EXPECT_TRUE(seen.contains(text)) << text.toStdString();
    EXPECT_EQ(distinctSignatureCount(seen), seen.size());
}

TEST_F(DivisionWholeNumberToDecimal, SettingsWithoutAnyDivisionEndTheDrawCleanly)
{
    WholeToDecimalDraws set;
    // Loading would lower the place from 2 to 1 for these digit counts. Set directly, the fields
    // keep it, and the draw must give up and return false instead of searching forever.
    set.fields = { 0, 1, 2, 2, 1, 0, 0, 0 }; // what the rules never let stand
    DecimalDivision division;
    zvSrand(3);
    EXPECT_FALSE(set.drawDivision(division));
}

// Each strategy, completing the last step and finding the quotient, with the answers shown
// in red, for a person to look at.
TEST_F(DivisionWholeNumberToDecimal, PictureOfAnsweredLayouts)
{
    // The first three rows complete the work with strategies 2, 0 and 1, and the last finds the
    // quotient with strategy 2. Rows go into the generator as they stand, so a new one has to be
    // consistent already, such as keeping right zeros on for strategies 0 and 1. A row that yields
    // no question fails the test.
    const Fields rows[] = {
        Fields { 0, 0, 1, 2, 1, 0, 0, 0 },
        Fields { 2, 1, 0, 0, 0, 1, 1, 0 },
        Fields { 1, 0, 2, 1, 1, 1, 0, 0 },
        Fields { 3, 0, 1, 2, 0, 1, 0, 1 },
    };
    EXPECT_TRUE(saveOneAnsweredPerRow<MDivisionWholeNumberToDecimalGenerator>(rows, QStringLiteral("division-whole-to-decimal-answers.png")));
}

} // namespace

} // namespace division_whole_number_to_decimal_test
