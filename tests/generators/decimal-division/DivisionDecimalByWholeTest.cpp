#include "core/model/MException.h"
#include "core/util/RandomHelpers.h"
#include "generators/decimal-division/MDivisionDecimalByWholeGenerator.h"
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
namespace division_decimal_by_whole_test {

using namespace zvtest;
using namespace divisioncheck;

namespace {

using Fields = DivisionDecimalByWholeFields;

class DivisionDecimalByWhole : public TopicTest
{
};

// The draw alone, for settings that no dialog or file can give.
class DecimalByWholeDraws : public MDivisionDecimalByWholeGenerator
{
public:
    using MDivisionDecimalByWholeGenerator::drawDivision;
};


TEST_F(DivisionDecimalByWhole, DialogKeepsItsControlsConsistent)
{
    MDivisionDecimalByWholeGenerator set;
    MDivisionDecimalByWholeOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Dividing Decimals by Whole Numbers"));
    EXPECT_EQ(d->width(), 992);
    EXPECT_GE(d->height(), 646);
    set.optionsToDialog();
    showAndExpose(d);
    EXPECT_EQ(widget<QLabel>(d, "rangeLabel")->text(), QStringLiteral("3"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonStrategy3")->isChecked());
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonStrategyAny")->isEnabled()) << "completing needs a layout";

    // Partial quotients are written with their zeros: the switch is checked and locked.
    clickIndicator(widget<QRadioButton>(d, "radioButtonStrategy2"));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxShowRightZeros")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxShowRightZeros")->isEnabled());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxDashLine")->isEnabled());
    clickIndicator(widget<QRadioButton>(d, "radioButtonStrategy3"));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxShowRightZeros")->isEnabled());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxShowRightZeros")->isChecked()) << "unlocked, still checked";

    // "Any" only for finding the quotient; completing again takes partial quotients on top.
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityFindProduct"));
    ASSERT_TRUE(widget<QRadioButton>(d, "radioButtonStrategyAny")->isEnabled());
    clickIndicator(widget<QRadioButton>(d, "radioButtonStrategyAny"));
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxDashLine")->isEnabled());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxShowRightZeros")->isEnabled());
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityComplete"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonStrategy1")->isChecked());
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonStrategyAny")->isEnabled());
    EXPECT_EQ(d->fields.strategy, 0);

    // A one-digit dividend is below one; by a two-digit divisor its quotient ends further right.
    widget<QSlider>(d, "sliderNumDigitsDividend")->setValue(0);
    d->optionsChanged();
    EXPECT_EQ(widget<QLabel>(d, "rangeLabel")->text(), QStringLiteral("1"));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxAllowDividendsLessThanOne")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxAllowDividendsLessThanOne")->isEnabled());
    clickIndicator(widget<QRadioButton>(d, "radioButtonDigitsDivisor2"));
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonQuotientSame")->isEnabled());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonQuotientOneRight")->isChecked());
    widget<QSlider>(d, "sliderNumDigitsDividend")->setValue(7);
    d->optionsChanged();
    EXPECT_EQ(widget<QLabel>(d, "rangeLabel")->text(), QStringLiteral("8"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonQuotientSame")->isEnabled());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxAllowDividendsLessThanOne")->isEnabled());

    // Presets leave the strategy and both layout switches alone.
    clickIndicator(widget<QCheckBox>(d, "checkBoxDashLine"));
    struct Preset
    {
        const char* button;
        Fields expected;
    };
    for (const Preset& p : { Preset { "hard", { 2, 0, 1, 0, 0, 1, 0, 0, 1 } },
             Preset { "medium", { 2, 0, 0, 0, 0, 1, 0, 0, 1 } }, Preset { "easy", { 2, 0, 0, 0, 0, 1, 0, 0, 0 } } }) {
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_EQ(std::memcmp(&d->fields, &p.expected, sizeof p.expected), 0) << p.button;
    }
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonQuotientSame")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));
    set.optionsFromDialog();
    EXPECT_EQ(std::memcmp(&set.fields, &d->fields, sizeof(Fields)), 0);
}

TEST_F(DivisionDecimalByWhole, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MDivisionDecimalByWholeGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 5, 1, 2, 1, 0, 1, 1, 1, 1 };
    const QByteArray tail = Bytes().i32(1).i32(1).i32(5).i32(1).i32(2).i32(1).u8(0).u8(1).u8(1).u8(1).i32(1);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    struct Case
    {
        QByteArray stored;
        Fields expected;
    };
    const Case cases[] = {
        // Out of range: a three-digit divisor, quotient place 5, strategy 9, bytes of 2.
        { Bytes().i32(1).i32(0).i32(12).i32(2).i32(5).i32(9).u8(2).u8(0).u8(2).u8(0).i32(1),
            { 7, 1, 2, 3, 1, 0, 1, 0, 1 } },
        // Completing without a layout; partial quotients without their zeros.
        { Bytes().i32(1).i32(0).i32(2).i32(0).i32(0).i32(3).u8(1).u8(0).u8(0).u8(0).i32(0),
            { 2, 0, 0, 0, 1, 1, 0, 0, 0 } },
        // A one-digit dividend by a two-digit divisor ending where the dividend does.
        { Bytes().i32(1).i32(0).i32(0).i32(1).i32(0).i32(2).u8(1).u8(0).u8(0).u8(0).i32(-4),
            { 0, 1, 1, 2, 1, 0, 1, 0, 0 } },
    };
    for (const Case& c : cases) {
        MDivisionDecimalByWholeGenerator clamped;
        loadSet(clamped, withTail(record, tail.size(), c.stored));
        EXPECT_EQ(std::memcmp(&clamped.fields, &c.expected, sizeof(Fields)), 0) << toHex(c.stored);
    }

    expectNewerAndCutRecordsRefused<MDivisionDecimalByWholeGenerator>(record, tail);
}

// Every answer times the divisor is the dividend, on integers scaled by powers of ten; the
// numbers have the shapes the settings ask for; every line of the layout holds the digits
// computed here; wrong choices are last-digit slips of other values.
TEST_F(DivisionDecimalByWhole, SweepQuotientsTimesDivisorsAreTheDividends)
{
    MDivisionDecimalByWholeGenerator set;
    const auto combos = sampleSettings(kDivisionDecimalByWholeTable, 16, 726);
    sweepQuestions<MDivisionDecimalByWholeGenerator, Fields>(set, combos, 7260,
        [](const Fields& f, MExpQuestion& q) -> QString {
            Scaled dividend, divisor, quotient;
            if (!readDivisionQuestion(q, dividend, divisor))
                return QStringLiteral("the question is not a division of two plain numbers");
            if (!readPlainNumber(answerText(q), quotient))
                return QStringLiteral("the answer is not a plain number");
            if (divisor.places != 0 || divisor.significant != f.digitsDivisor + 1 || divisor.digits % 10 == 0
                || divisor.digits == 1)
                return QStringLiteral("divisor of the wrong form");
            if (dividend.places == 0 || dividend.digits % 10 == 0 || dividend.significant != f.numDigitsDividend + 1)
                return QStringLiteral("dividend of the wrong form");
            if (quotient.places == 0 || quotient.digits % 10 == 0)
                return QStringLiteral("quotient of the wrong form");
            if (quotient.digits * divisor.digits * power10(dividend.places) != dividend.digits * power10(quotient.places))
                return QStringLiteral("quotient times divisor is not the dividend");
            const int shift = quotient.places - dividend.places;
            if (shift != f.quotientPlace && !(f.quotientPlace == 2 && shift == 3))
                return QStringLiteral("the quotient ends %1 places right of the dividend").arg(shift);
            const bool belowOne = dividend.digits < power10(dividend.places);
            if (!f.allowDividendsLessThanOne && (belowOne || dividend.places > f.numDigitsDividend))
                return QStringLiteral("dividend below one or with too many decimals");
            const QString digits = QString::number(quint64(quotient.digits));
            const QString inner = digits.mid(1, digits.size() - 2);
            if (!f.allowZeros && inner.contains(QLatin1Char('0')))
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

TEST_F(DivisionDecimalByWhole, SameDivisionSameSignatureAndSetsHoldDistinctQuestions)
{
    // A one-digit dividend and quotient by a one-digit divisor: 0.d or 0.0d from the six
    // products 4, 6, 8, 6, 9, 8 of digits 2 to 4 that stay below ten.
    MDivisionDecimalByWholeGenerator set;
    set.fields = { 0, 0, 0, 3, 1, 0, 1, 0, 1 };
    zvSrand(11);
    QHash<QString, QList<qint32>> seen;
    collectSignaturesByText(set, 120, seen);
    EXPECT_EQ(seen.size(), 12);
    EXPECT_EQ(distinctSignatureCount(seen), seen.size());
}

TEST_F(DivisionDecimalByWhole, SettingsWithoutAnyDivisionEndTheDrawCleanly)
{
    DecimalByWholeDraws set;
    set.fields = { 0, 1, 0, 2, 1, 0, 1, 0, 0 }; // what the rules never let stand
    DecimalDivision division;
    zvSrand(3);
    EXPECT_FALSE(set.drawDivision(division));
}

// Each strategy, completing the last step and finding the quotient, with the answers shown
// in red, for a person to look at.
TEST_F(DivisionDecimalByWhole, PictureOfAnsweredLayouts)
{
    const Fields rows[] = {
        Fields { 2, 0, 0, 2, 1, 0, 0, 0, 0 },
        Fields { 3, 1, 1, 0, 0, 1, 0, 1, 0 },
        Fields { 1, 0, 2, 1, 1, 1, 1, 0, 0 },
        Fields { 2, 1, 2, 2, 0, 1, 1, 0, 1 },
    };
    EXPECT_TRUE(saveOneAnsweredPerRow<MDivisionDecimalByWholeGenerator>(rows, QStringLiteral("division-decimal-by-whole-answers.png")));
}

} // namespace

} // namespace division_decimal_by_whole_test
