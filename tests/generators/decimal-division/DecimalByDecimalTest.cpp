#include "core/model/MException.h"
#include "document/MExpQuestion.h"
#include "generators/decimal-division/MDivisionDecimalByDecimalGenerator.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/decimal-division/DecimalDivisorChecks.h"
#include "tests/generators/decimal-division/DivisionChecks.h"
#include "tests/generators/rational-numbers/CoordinatePlaneTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QElapsedTimer>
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
class DecimalByDecimalDraws : public MDivisionDecimalByDecimalGenerator
{
public:
    using MDivisionDecimalByDecimalGenerator::drawDivision;
};

class DecimalByDecimal : public TopicTest
{
};


TEST_F(DecimalByDecimal, DialogLeavesOutQuotientsAOneDigitDividendCannotGive)
{
    MDivisionDecimalByDecimalGenerator set;
    MDivisionDecimalByDecimalOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Dividing Decimals by Decimals"));
    EXPECT_EQ(d->objectName(), QStringLiteral("MDivisionDecimalByDecimalOptions"));
    EXPECT_GE(d->width(), 992);
    EXPECT_GE(d->height(), 672);
    showAndExpose(d);
    auto* slider = widget<QSlider>(d, "sliderNumDigitsDividend");
    auto* count = widget<QLabel>(d, "rangeLabel");
    ASSERT_TRUE(slider && count);
    EXPECT_EQ(count->text(), QStringLiteral("3"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonQuotientsWhole")->isChecked());
    EXPECT_EQ(widget<QRadioButton>(d, "radioButtonQuotientsDecimalHard")->text(), QStringLiteral("Decimal, hard"));

    // A one-digit dividend over "X.Y": only the kinds with zeros after the dividend remain.
    clickIndicator(widget<QRadioButton>(d, "radioButtonDigitsDivisorOption3"));
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Home);
    QTRY_COMPARE(count->text(), QStringLiteral("1"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonQuotientsDecimalMedium")->isChecked());
    EXPECT_EQ(d->fields.quotients, 2);
    for (const char* out : { "radioButtonQuotientsWhole", "radioButtonQuotientsDecimalEasy", "radioButtonQuotientsAny" })
        EXPECT_FALSE(widget<QRadioButton>(d, out)->isEnabled()) << out;
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonQuotientsDecimalHard")->isEnabled());

    // Over "0.0X" whole quotients come back; easy decimals and "any" stay out.
    clickIndicator(widget<QRadioButton>(d, "radioButtonDigitsDivisorOption2"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonQuotientsWhole")->isEnabled());
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonQuotientsDecimalEasy")->isEnabled());
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonQuotientsAny")->isEnabled());
    clickIndicator(widget<QRadioButton>(d, "radioButtonQuotientsWhole"));
    EXPECT_EQ(d->fields.quotients, 0);
    clickIndicator(widget<QRadioButton>(d, "radioButtonDigitsDivisorOption1"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonQuotientsAny")->isEnabled());
    clickIndicator(widget<QRadioButton>(d, "radioButtonQuotientsAny"));
    QTest::keyClick(slider, Qt::Key_End);
    QTRY_COMPARE(count->text(), QStringLiteral("8"));
    EXPECT_EQ(d->fields.quotients, 4);

    // "Any" strategy only with "Find the quotient"; Hard keeps it, Easy cannot.
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityFindProduct"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonStrategyAny"));
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxShowRightZeros")->isEnabled());
    struct Preset
    {
        const char* button;
        DecimalDivisorFields expected;
    };
    for (const Preset& p : { Preset { "hard", { 2, 0, 2, 3, 0, 1, 0, 1 } }, Preset { "medium", { 2, 0, 0, 3, 0, 1, 0, 1 } },
             Preset { "easy", { 2, 0, 0, 0, 0, 1, 1, 0 } } }) {
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_EQ(std::memcmp(&d->fields, &p.expected, sizeof p.expected), 0) << p.button;
    }
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonStrategy1")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxShowRightZeros")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("generators-decimal-by-decimal-dialog.png")));

    set.optionsFromDialog();
    EXPECT_EQ(set.fields.quotients, 0);
    EXPECT_EQ(set.fields.strategy, 0);
}

TEST_F(DecimalByDecimal, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MDivisionDecimalByDecimalGenerator set;
    set.fields = { 5, 3, 4, 1, 1, 1, 1, 1 };
    const QByteArray tail = Bytes().i32(1).i32(0).i32(5).i32(3).i32(4).i32(1).u8(1).u8(1).u8(1).i32(1);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    struct Case
    {
        QByteArray tail;
        DecimalDivisorFields expected;
    };
    // Sets no build could ever finish come back as the dialog corrects them.
    const Case cases[] = {
        { Bytes().i32(1).i32(0).i32(0).i32(2).i32(0).i32(2).u8(0).u8(1).u8(0).i32(0), { 0, 2, 2, 2, 0, 1, 0, 0 } },
        { Bytes().i32(1).i32(0).i32(0).i32(1).i32(4).i32(0).u8(0).u8(1).u8(0).i32(1), { 0, 1, 2, 0, 0, 1, 1, 1 } },
        { Bytes().i32(1).i32(1).i32(12).i32(-1).i32(9).i32(3).u8(1).u8(0).u8(0).i32(0), { 7, 0, 4, 0, 1, 0, 1, 0 } },
    };
    for (const Case& c : cases) {
        MDivisionDecimalByDecimalGenerator clamped;
        loadSet(clamped, withTail(record, tail.size(), c.tail));
        EXPECT_EQ(std::memcmp(&clamped.fields, &c.expected, sizeof c.expected), 0) << toHex(c.tail);
    }

    expectNewerAndCutRecordsRefused<MDivisionDecimalByDecimalGenerator>(record, tail);
}

// Every answer times the divisor gives the dividend exactly; the dividend shows the chosen
// count of significant digits and at least one decimal; the quotient's last digit stands as
// many places beyond the dividend's as the chosen kind asks; layouts work out row by row.
TEST_F(DecimalByDecimal, SweepQuotientsTimesDivisorsAreTheDividendsAndLayoutsWorkOut)
{
    MDivisionDecimalByDecimalGenerator set;
    const auto combos = sampleSettings(kDivisionDecimalByDecimalTable, 24, 728);
    sweepQuestions<MDivisionDecimalByDecimalGenerator, DecimalDivisorFields>(set, combos, 7280,
        [](const DecimalDivisorFields& f, MExpQuestion& q) -> QString {
            Scaled dividend, divisor, quotient;
            const QString failure = decimalDivisorFailure(f, q, dividend, divisor, quotient);
            if (!failure.isEmpty())
                return failure;
            if (dividend.places < 1 || dividend.significant != f.numDigitsDividend + 1)
                return QStringLiteral("the dividend does not show %1 significant digits and a decimal").arg(f.numDigitsDividend + 1);
            // How many places the quotient's last digit stands right of the dividend's, once
            // the divisor's places have moved into the dividend.
            const int beyond = quotient.places - dividend.places + divisor.places;
            const bool whole = quotient.places == 0;
            const bool fits = f.quotients == 0 ? whole
                : f.quotients <= 3            ? !whole && beyond == f.quotients - 1
                                              : whole || (beyond >= 0 && beyond <= 2);
            if (!fits)
                return QStringLiteral("a quotient %1 places beyond the dividend for kind %2").arg(beyond).arg(f.quotients);
            return {};
        });
}

TEST_F(DecimalByDecimal, EqualQuestionsShareASignatureAndSetsHoldDistinctOnes)
{
    MDivisionDecimalByDecimalGenerator set;
    // One-digit dividends over 0.X with whole quotients: 2 × 2 … 4 × 2, six divisions.
    set.fields = { 0, 0, 0, 2, 0, 1, 0, 1 };
    zvSrand(23);
    QHash<QString, QList<qint32>> seen;
    collectSignaturesByText(set, 200, seen);
    EXPECT_EQ(seen.size(), 6);
    EXPECT_EQ(distinctSignatureCount(seen), seen.size());

    set.fields = kDivisionDecimalByDecimalTable.defaults();
    fillSet(set, 30);
    ASSERT_EQ(set.questionCount(), 30);
    QSet<QList<qint32>> signatures;
    for (int i = 0; i < 30; ++i)
        signatures.insert(QList<qint32>(set.questionAt(i)->signature().begin(), set.questionAt(i)->signature().end()));
    EXPECT_EQ(signatures.size(), 30);
}

// No two-digit divisor times a quotient is a one-digit dividend: a set asked for that
// directly (a file cannot, loading corrects it) gives up its draws and asks to start again.
TEST_F(DecimalByDecimal, ASettingNoDrawCanSatisfyGivesUpCleanly)
{
    DecimalByDecimalDraws set;
    set.fields = { 0, 2, 0, 2, 0, 1, 0, 1 };
    zvSrand(3);
    QElapsedTimer clock;
    clock.start();
    DecimalDivision division;
    EXPECT_FALSE(set.drawDivision(division));
    EXPECT_LT(clock.elapsed(), 5000);
}

} // namespace
