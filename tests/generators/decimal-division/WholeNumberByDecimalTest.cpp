/*
 * Tests the generator for questions that divide a whole number by a decimal, from its options
 * dialog through stored records to the questions it makes. The dialog tests click real widgets and
 * then read both the widgets and the fields behind them, since the two must agree after each
 * correction. The record test loads out-of-range values and expects the combinations the dialog
 * would settle on. The remaining tests set the fields directly and seed the random numbers, then
 * check the arithmetic, the signatures and the way an impossible setting ends.
 */
#include "core/model/MException.h"
#include "document/MExpQuestion.h"
#include "generators/decimal-division/MDivisionWholeNumberByDecimalGenerator.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/decimal-division/DecimalDivisorChecks.h"
#include "tests/generators/decimal-division/DivisionChecks.h"
#include "tests/generators/rational-numbers/CoordinatePlaneTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <cstring>
#include <gtest/gtest.h>

using namespace zvtest;
using namespace divisioncheck;

namespace {

// The draw step on its own.
class WholeByDecimalDraws : public MDivisionWholeNumberByDecimalGenerator
{
public:
    using MDivisionWholeNumberByDecimalGenerator::drawDivision;
};

class WholeNumberByDecimal : public TopicTest
{
};


TEST_F(WholeNumberByDecimal, DialogKeepsItsChoicesConsistentAndPresetsKeepTheLayoutSwitches)
{
    // The steps form one long session: each click starts from the state the previous ones left, so
    // reordering them changes what later lines should expect.
    MDivisionWholeNumberByDecimalGenerator set;
    MDivisionWholeNumberByDecimalOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Dividing Whole Numbers by Decimals"));
    EXPECT_EQ(d->objectName(), QStringLiteral("MDivisionWholeNumberByDecimalOptions"));
    EXPECT_GE(d->width(), 992);
    EXPECT_GE(d->height(), 646);
    showAndExpose(d);
    auto* slider = widget<QSlider>(d, "sliderNumDigitsDividend");
    auto* count = widget<QLabel>(d, "rangeLabel");
    ASSERT_TRUE(slider && count);
    // The field and slider hold the digit count less one: position 2 reads "3", and the top
    // position 7 reads "8".
    EXPECT_EQ(count->text(), QStringLiteral("3"));
    EXPECT_EQ(slider->maximum(), 7);
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonQuotientsEither")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonStrategy3")->isChecked());
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonStrategyAny")->isEnabled()) << "complete the calculation";
    EXPECT_EQ(widget<QRadioButton>(d, "radioButtonDigitsDivisorOption4")->text(), QStringLiteral("0.XY"));
    EXPECT_EQ(widget<QCheckBox>(d, "checkBoxAllowZeros")->text(), QStringLiteral("Allow 0 digits in middle of quotient"));

    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Home);
    // The comparison keeps running the event loop until the label matches or time runs out, so the
    // label need not change within the key press itself.
    QTRY_COMPARE(count->text(), QStringLiteral("1"));
    QTest::keyClick(slider, Qt::Key_End);
    QTRY_COMPARE(count->text(), QStringLiteral("8"));
    EXPECT_EQ(d->fields.numDigitsDividend, 7);

    // A hundredths divisor leaves only whole quotients; a tenths divisor offers all three.
    clickIndicator(widget<QRadioButton>(d, "radioButtonDigitsDivisorOption2"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonQuotientsWhole")->isChecked());
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonQuotientsDecimal")->isEnabled());
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonQuotientsEither")->isEnabled());
    // Quotient kinds are 0 for whole, 1 for one decimal place and 2 for either.
    EXPECT_EQ(d->fields.quotients, 0);
    clickIndicator(widget<QRadioButton>(d, "radioButtonDigitsDivisorOption3"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonQuotientsDecimal")->isEnabled());
    // The hundredths divisor moved the choice to whole quotients, so decimal has to be picked
    // again once it is enabled.
    clickIndicator(widget<QRadioButton>(d, "radioButtonQuotientsDecimal"));
    EXPECT_EQ(d->fields.quotients, 1);

    // Partial quotients lock the trailing zeros on; no layout leaves both switches idle.
    clickIndicator(widget<QRadioButton>(d, "radioButtonStrategy2"));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxShowRightZeros")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxShowRightZeros")->isEnabled());
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityFindProduct"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonStrategyAny"));
    // Strategy 3 in the fields is the "Any" button, which asks for no particular layout; the first
    // strategy button is stored as 0.
    EXPECT_EQ(d->fields.strategy, 3);
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxDashLine")->isEnabled());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxShowRightZeros")->isEnabled());
    clickIndicator(widget<QRadioButton>(d, "radioButtonStrategy3"));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxDashLine")->isEnabled());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxShowRightZeros")->isEnabled());
    clickIndicator(widget<QCheckBox>(d, "checkBoxDashLine"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonStrategyAny"));
    // Completing a calculation needs a layout: "Any" gives way to partial quotients on top.
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityComplete"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonStrategy1")->isChecked());
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonStrategyAny")->isEnabled());
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityFindProduct"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonStrategyAny"));
    // Moves the divisor to 0.XY beforehand, so the presets below have a divisor choice to replace.
    clickIndicator(widget<QRadioButton>(d, "radioButtonDigitsDivisorOption4"));

    // Presets: numDigits, divisor, quotients, zeros, complexity; strategy and switches stay.
    struct Preset
    {
        const char* button;
        DecimalDivisorFields expected;
    };
    // The presets run one after another without a reset. Hard and medium find the product (last
    // field 1) and so keep strategy 3, "Any"; easy completes the calculation (last field 0), which
    // forces strategy 0. Easy has to come last, because the checks after the loop read the state
    // it leaves.
    for (const Preset& p : { Preset { "hard", { 2, 2, 2, 3, 0, 0, 1, 1 } }, Preset { "medium", { 2, 0, 2, 3, 0, 0, 1, 1 } },
             Preset { "easy", { 2, 0, 2, 0, 0, 0, 1, 0 } } }) {
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        // Comparing the whole struct also covers the fields a preset must leave alone.
        EXPECT_EQ(std::memcmp(&d->fields, &p.expected, sizeof p.expected), 0) << p.button;
    }
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonStrategy1")->isChecked()) << "Easy completes, so no \"Any\"";
    EXPECT_TRUE(waitForSamplesOf(d));
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("generators-whole-by-decimal-dialog.png")));

    // The set's own fields take up the dialog's choices only through this call; until then the
    // clicks have changed the dialog's copy.
    set.optionsFromDialog();
    EXPECT_EQ(set.fields.strategy, 0);
    EXPECT_EQ(set.fields.showRightZeros, 1);
}

TEST_F(WholeNumberByDecimal, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MDivisionWholeNumberByDecimalGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 4, 2, 1, 2, 1, 0, 1, 1 };
    // Two leading integers come first, then the eight fields in the struct's order: four integers,
    // three single bytes and a last integer. Changing the order or a width breaks this expected
    // record.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(4).i32(2).i32(1).i32(2).u8(1).u8(0).u8(1).i32(1);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // Out of range, a hundredths divisor with decimal quotients, "no layout" to complete and
    // partial quotients without their zeros: each comes back as the dialog would have it.
    struct Case
    {
        QByteArray tail;
        DecimalDivisorFields expected;
    };
    // In the first case -3 becomes 0, 9 becomes 3, strategy 4 becomes 3, the byte 5 becomes 1 and
    // the last field 2 becomes 1; the quotient kind 7 ends as 0 because divisor 3 is 0.XY, also
    // hundredths. In the second, strategy 3 falls to 0 since the calculation is to be completed,
    // and that layout turns the trailing zeros on. In the third, strategy 1 does the same to them.
    const Case cases[] = {
        { Bytes().i32(1).i32(0).i32(-3).i32(9).i32(7).i32(4).u8(5).u8(1).u8(0).i32(2), { 0, 3, 0, 3, 1, 1, 0, 1 } },
        { Bytes().i32(1).i32(0).i32(9).i32(1).i32(1).i32(3).u8(0).u8(1).u8(0).i32(0), { 7, 1, 0, 0, 0, 1, 1, 0 } },
        { Bytes().i32(1).i32(0).i32(2).i32(0).i32(2).i32(1).u8(0).u8(0).u8(0).i32(1), { 2, 0, 2, 1, 0, 0, 1, 1 } },
    };
    for (const Case& c : cases) {
        MDivisionWholeNumberByDecimalGenerator clamped;
        loadSet(clamped, withTail(record, tail.size(), c.tail));
        EXPECT_EQ(std::memcmp(&clamped.fields, &c.expected, sizeof c.expected), 0) << toHex(c.tail);
    }

    expectNewerAndCutRecordsRefused<MDivisionWholeNumberByDecimalGenerator>(record, tail);
}

// Every answer times the divisor gives the dividend exactly; the dividend is a whole number
// of the chosen digit count; the quotient is of the chosen kind; the layout (when there is
// one) is the division with both points moved, every row as the test works it out.
TEST_F(WholeNumberByDecimal, SweepQuotientsTimesDivisorsAreTheDividendsAndLayoutsWorkOut)
{
    MDivisionWholeNumberByDecimalGenerator set;
    const auto combos = sampleSettings(kDivisionWholeNumberByDecimalTable, 24, 727);
    sweepQuestions<MDivisionWholeNumberByDecimalGenerator, DecimalDivisorFields>(set, combos, 7270,
        [](const DecimalDivisorFields& f, MExpQuestion& q) -> QString {
            // The check fills these three in, so they are read only once it has reported no
            // failure.
            Scaled dividend, divisor, quotient;
            const QString failure = decimalDivisorFailure(f, q, dividend, divisor, quotient);
            if (!failure.isEmpty())
                return failure;
            // With the field at 2, 375 passes, while 37.5 fails for its decimal place and 370 for
            // its final zero.
            if (dividend.places != 0 || dividend.significant != f.numDigitsDividend + 1 || dividend.digits % 10 == 0)
                return QStringLiteral("the dividend is not a whole number of %1 digits ending in 1 to 9").arg(f.numDigitsDividend + 1);
            // Kind 2 accepts a whole quotient or one decimal place; more than one place fails for
            // each kind.
            if ((f.quotients == 0 && quotient.places != 0) || (f.quotients == 1 && quotient.places != 1) || quotient.places > 1)
                return QStringLiteral("a quotient with %1 places for kind %2").arg(quotient.places).arg(f.quotients);
            return {};
        });
}

TEST_F(WholeNumberByDecimal, DecimalQuotientsOfOneDigitDivisorsEndInFive)
{
    MDivisionWholeNumberByDecimalGenerator set;
    set.fields = { 0, 0, 1, 3, 0, 1, 0, 1 };
    zvSrand(5);
    for (int i = 0; i < 40; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        Scaled dividend, divisor, quotient;
        ASSERT_EQ(decimalDivisorFailure(set.fields, *q, dividend, divisor, quotient), QString());
        // A dividend N over 0.d equals 10N/d. Only d = 4 with odd N (3 / 0.4 = 7.5) or d = 8 with
        // N = 2 or 6 (6 / 0.8 = 7.5) leaves exactly one decimal place; other divisors give whole
        // or endless quotients, and 1 / 0.8 = 1.25 has a place too many.
        EXPECT_TRUE(divisor.digits == 4 || divisor.digits == 8) << quint64(divisor.digits);
        // The digits are held without the point, so 7.5 is 75 here.
        EXPECT_EQ(quint64(quotient.digits % 10), 5u);
        EXPECT_EQ(dividend.significant, 1);
    }
}

TEST_F(WholeNumberByDecimal, EqualQuestionsShareASignatureAndSetsHoldDistinctOnes)
{
    MDivisionWholeNumberByDecimalGenerator set;
    set.fields = { 0, 0, 0, 2, 0, 1, 0, 1 }; // one-digit dividends over 0.X: few divisions
    zvSrand(17);
    QHash<QString, QList<qint32>> seen;
    collectSignaturesByText(set, 300, seen);
    // Dividends 1 to 9 over 0.1 to 0.9 allow at most 81 divisions, so 300 draws must repeat some.
    EXPECT_LT(seen.size(), 300) << "repeats were drawn";
    // As many signatures as texts means no two different questions share one.
    EXPECT_EQ(distinctSignatureCount(seen), seen.size());

    set.fields = kDivisionWholeNumberByDecimalTable.defaults();
    fillSet(set, 30);
    ASSERT_EQ(set.questionCount(), 30);
    QSet<QList<qint32>> signatures;
    for (int i = 0; i < 30; ++i)
        signatures.insert(QList<qint32>(set.questionAt(i)->signature().begin(), set.questionAt(i)->signature().end()));
    EXPECT_EQ(signatures.size(), 30);
}

// A hundredths divisor can never give a decimal quotient; only a file could ask for it, and
// loading corrects it, but a build asked directly still ends, asking to be made again.
TEST_F(WholeNumberByDecimal, ASettingNoDrawCanSatisfyGivesUpCleanly)
{
    // The subclass makes the draw step callable, so the setting reaches it without the correction
    // that loading applies.
    WholeByDecimalDraws set;
    set.fields = { 2, 1, 1, 2, 0, 1, 0, 1 };
    zvSrand(3);
    for (int i = 0; i < 20; ++i) {
        DecimalDivision division;
        EXPECT_FALSE(set.drawDivision(division));
    }
}

} // namespace
