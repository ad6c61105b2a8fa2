#include "core/model/MException.h"
#include "core/util/RandomHelpers.h"
#include "generators/factors-and-expressions/MIntegerDivisionGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/decimal-division/DivisionChecks.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <climits>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <numeric>

namespace integerdivisiontest {

using namespace zvtest;
using namespace divisioncheck;
using Fields = IntegerDivisionFields;

class IntegerDivision : public TopicTest
{
};

// The draws alone, for settings that no dialog or file can give.
class IntegerDivisionDraws : public MIntegerDivisionGenerator
{
public:
    bool buildOnce()
    {
        m_current = std::make_unique<MExpQuestion>();
        m_restart = false;
        buildQuestion(false);
        return !restartRequested();
    }
};

bool sameFields(const Fields& a, const Fields& b)
{
    return std::memcmp(&a, &b, sizeof(Fields)) == 0;
}

// One answer as the page writes it: the quotient, then " " and a fraction when there is a
// remainder. The fraction's numerator and denominator are read from its input text.
struct IntegerDivisionAnswer
{
    Wide quotient = 0;
    bool hasFraction = false;
    qint64 numerator = 0;
    qint64 denominator = 0;
};

QString readIntegerDivisionAnswer(const MMathList& list, IntegerDivisionAnswer& out)
{
    out = {};
    Scaled quotient;
    if (list.count() < 1 || !list.itemAt(0)->text() || !readPlainNumber(list.itemAt(0)->text()->ToQString(), quotient)
        || quotient.places != 0)
        return QStringLiteral("the answer does not start with a whole number");
    out.quotient = quotient.digits;
    if (list.count() == 1)
        return {};
    if (list.count() != 3 || !list.itemAt(1)->text() || *list.itemAt(1)->text() != " " || !list.itemAt(2)->expression())
        return QStringLiteral("the answer is not a quotient, a space and a fraction");
    CString input;
    list.itemAt(2)->expression()->toInputText(input);
    static const QRegularExpression fraction(QStringLiteral("^\\(?([0-9]+)\\)?/\\(?([0-9]+)\\)?$"));
    const auto m = fraction.match(input.ToQString().remove(QLatin1Char(' ')));
    if (!m.hasMatch())
        return QStringLiteral("'%1' is not a fraction").arg(input.ToQString());
    out.hasFraction = true;
    out.numerator = m.captured(1).toLongLong();
    out.denominator = m.captured(2).toLongLong();
    return {};
}

int divisorDigitsAsked(const Fields& f)
{
    return f.divisorDigits + 1;
}

QString quotientDigitsFault(const Fields& f, Wide quotient)
{
    const QString digits = QString::number(quint64(quotient));
    if (digits.startsWith(QLatin1Char('0')) || digits.endsWith(QLatin1Char('0')))
        return QStringLiteral("the quotient starts or ends with 0");
    if (!f.allowZeros && digits.contains(QLatin1Char('0')))
        return QStringLiteral("a 0 inside the quotient");
    return {};
}

// A wrong choice: the quotient with another last digit (1 to 9), and a fraction k/divisor in
// lowest terms exactly when the answer has one; not the answer's value.
QString wrongChoiceFault(const MMathList& choice, const IntegerDivisionAnswer& right, Wide divisor)
{
    IntegerDivisionAnswer wrong;
    QString fault = readIntegerDivisionAnswer(choice, wrong);
    if (!fault.isEmpty())
        return QStringLiteral("wrong choice: ") + fault;
    if (wrong.quotient / 10 != right.quotient / 10 || wrong.quotient % 10 == 0)
        return QStringLiteral("a wrong choice is not a slip in the quotient's last digit");
    if (wrong.hasFraction != right.hasFraction)
        return QStringLiteral("a wrong choice has a fraction where the answer has none, or none where it has one");
    if (wrong.hasFraction) {
        const auto d = qint64(divisor);
        if (std::gcd(wrong.numerator, wrong.denominator) != 1 || d % wrong.denominator != 0
            || wrong.numerator >= wrong.denominator || wrong.numerator < 1)
            return QStringLiteral("a wrong fraction is not k/divisor in lowest terms");
    }
    if (wrong.quotient == right.quotient && wrong.numerator == right.numerator
        && wrong.denominator == right.denominator)
        return QStringLiteral("a wrong choice equals the answer");
    return {};
}

// Everything about one question, computed here from the numbers the question shows.
QString checkIntegerDivision(const Fields& f, MExpQuestion& q)
{
    Scaled dividend, divisor;
    if (!readDivisionQuestion(q, dividend, divisor) || dividend.places != 0 || divisor.places != 0)
        return QStringLiteral("the question is not a division of two whole numbers");
    if (dividend.significant != f.dividendDigitsOffset + divisorDigitsAsked(f) + 1)
        return QStringLiteral("a dividend of %1 digits").arg(dividend.significant);
    const Wide d = divisor.digits;
    if (divisor.significant != divisorDigitsAsked(f) || d < 2 || d % 10 == 0)
        return QStringLiteral("divisor of the wrong form");
    IntegerDivisionAnswer answer;
    QString fault = readIntegerDivisionAnswer(q.choice(q.answerIndex()), answer);
    if (!fault.isEmpty())
        return fault;
    if (answer.quotient * d > dividend.digits)
        return QStringLiteral("quotient times divisor is more than the dividend");
    const Wide remainder = dividend.digits - answer.quotient * d;
    if (remainder >= d)
        return QStringLiteral("the remainder is not below the divisor");
    if ((f.remainders == 0 && remainder != 0) || (f.remainders == 1 && remainder == 0))
        return QStringLiteral("a remainder where none is asked for, or none where one is");
    if (remainder % 10 == 0 && remainder != 0)
        return QStringLiteral("the remainder ends in 0");
    if (answer.hasFraction != (remainder != 0))
        return QStringLiteral("the fraction does not follow the remainder");
    if (answer.hasFraction
        && (std::gcd(answer.numerator, answer.denominator) != 1
            || Wide(answer.numerator) * d != remainder * Wide(answer.denominator)))
        return QStringLiteral("the fraction is not remainder/divisor in lowest terms");
    fault = quotientDigitsFault(f, answer.quotient);
    if (fault.isEmpty())
        fault
            = checkLongDivision(q, answer.quotient, d, 0, f.strategy, f.complexity, f.showRightZeros, false, remainder);
    if (!fault.isEmpty())
        return fault;
    if (q.answerFormat() != MQuestion::MultipleChoice)
        return q.spaceAfter() > 400 && q.spaceAfter() < 1400 ? QString() : QStringLiteral("space after free response");
    if (q.spaceAfter() != 250)
        return QStringLiteral("space after multiple choice");
    fault = choicesDistinct(q, q.choiceCount());
    for (int i = 0; i < q.choiceCount() && fault.isEmpty(); ++i) {
        if (i != q.answerIndex())
            fault = wrongChoiceFault(q.choice(i), answer, d);
    }
    return fault;
}

TEST_F(IntegerDivision, DialogKeepsItsControlsConsistent)
{
    MIntegerDivisionGenerator set;
    MIntegerDivisionOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Long Division with Remainders"));
    EXPECT_EQ(d->width(), 992);
    EXPECT_GE(d->height(), 592);
    set.optionsToDialog();
    showAndExpose(d);
    EXPECT_EQ(widget<QLabel>(d, "rangeLabel")->text(), QStringLiteral("4"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonStrategy3")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonDigitsDivisorOne")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonRemaindersNo")->isChecked());
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonStrategyAny")->isEnabled()) << "completing needs a layout";
    EXPECT_EQ(widget<QSlider>(d, "sliderNumDigitsDividend")->maximum(), 7);

    // The label counts the dividend's digits: the slider, the divisor's digits and one.
    struct Length
    {
        int slider;
        const char* divisorButton;
        const char* shown;
    };
    for (const Length& l :
        { Length { 0, "radioButtonDigitsDivisorOne", "2" }, Length { 7, "radioButtonDigitsDivisor3", "11" },
            Length { 7, "radioButtonDigitsDivisor2", "10" }, Length { 3, "radioButtonDigitsDivisor3", "7" } }) {
        widget<QSlider>(d, "sliderNumDigitsDividend")->setValue(l.slider);
        clickIndicator(widget<QRadioButton>(d, l.divisorButton));
        EXPECT_EQ(widget<QLabel>(d, "rangeLabel")->text(), QLatin1String(l.shown)) << l.slider << l.divisorButton;
    }

    // Partial quotients are written with their zeros: the switch is checked and locked.
    clickIndicator(widget<QRadioButton>(d, "radioButtonStrategy1"));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxShowRightZeros")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxShowRightZeros")->isEnabled());
    clickIndicator(widget<QRadioButton>(d, "radioButtonStrategy3"));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxShowRightZeros")->isEnabled());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxShowRightZeros")->isChecked()) << "unlocked, still checked";
    clickIndicator(widget<QCheckBox>(d, "checkBoxShowRightZeros"));
    EXPECT_EQ(d->fields.showRightZeros, 0);

    // "Any" only for finding the quotient; it locks the switch without changing it, and
    // completing again takes partial quotients on top.
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityFindProduct"));
    ASSERT_TRUE(widget<QRadioButton>(d, "radioButtonStrategyAny")->isEnabled());
    clickIndicator(widget<QRadioButton>(d, "radioButtonStrategyAny"));
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxShowRightZeros")->isEnabled());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxShowRightZeros")->isChecked());
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityComplete"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonStrategy1")->isChecked());
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonStrategyAny")->isEnabled());
    EXPECT_EQ(d->fields.strategy, 0);

    // Presets set the lengths, the remainders, the zeros and the complexity, never the
    // strategy or the trailing zeros; Easy while "Any" is chosen takes partial quotients on top.
    clickIndicator(widget<QCheckBox>(d, "checkBoxAllowZeros"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonRemaindersEither"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonStrategy3"));
    struct Preset
    {
        const char* button;
        Fields expected;
    };
    for (const Preset& p :
        { Preset { "hard", { 2, 0, 1, 2, 1, 0, 1 } }, Preset { "medium", { 2, 0, 0, 2, 1, 0, 1 } } }) {
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_TRUE(sameFields(d->fields, p.expected)) << p.button;
    }
    clickIndicator(widget<QRadioButton>(d, "radioButtonStrategyAny"));
    QTest::mouseClick(widget<QPushButton>(d, "easy"), Qt::LeftButton);
    EXPECT_TRUE(sameFields(d->fields, { 2, 0, 0, 0, 1, 0, 0 }));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonStrategy1")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxAllowZeros")->isChecked());
    EXPECT_EQ(widget<QLabel>(d, "rangeLabel")->text(), QStringLiteral("4"));
    EXPECT_TRUE(waitForSamplesOf(d));
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("generators-integer-division-dialog.png")));
    set.optionsFromDialog();
    EXPECT_TRUE(sameFields(set.fields, d->fields));
}

TEST_F(IntegerDivision, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MIntegerDivisionGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 5, 2, 2, 1, 1, 1, 1 };
    const QByteArray tail = Bytes().i32(1).i32(1).i32(5).i32(2).i32(2).i32(1).u8(1).u8(1).i32(1);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    struct Case
    {
        QByteArray stored;
        Fields expected;
    };
    const Case cases[] = {
        // Out of range everywhere, the dividend's length among them.
        { Bytes().i32(1).i32(0).i32(INT_MAX).i32(9).i32(-1).i32(9).u8(2).u8(7).i32(5), { 7, 2, 0, 3, 1, 1, 1 } },
        { Bytes().i32(1).i32(0).i32(INT_MIN).i32(-3).i32(7).i32(-2).u8(0).u8(0).i32(-1), { 0, 0, 2, 0, 1, 0, 0 } },
        // Completing without a layout; standard layout keeps its switch as stored.
        { Bytes().i32(1).i32(0).i32(2).i32(0).i32(0).i32(3).u8(0).u8(0).i32(0), { 2, 0, 0, 0, 1, 0, 0 } },
        { Bytes().i32(1).i32(0).i32(2).i32(1).i32(1).i32(2).u8(0).u8(1).i32(0), { 2, 1, 1, 2, 0, 1, 0 } },
    };
    for (const Case& c : cases) {
        MIntegerDivisionGenerator clamped;
        loadSet(clamped, withTail(record, tail.size(), c.stored));
        EXPECT_TRUE(sameFields(clamped.fields, c.expected)) << toHex(c.stored);
    }

    // A length read from a file is settled before it sizes a draw: the longest dividends.
    MIntegerDivisionGenerator huge;
    loadSet(huge, withTail(record, tail.size(), cases[0].stored));
    EXPECT_EQ(huge.dividendDigits(), 11);
    std::unique_ptr<MExpQuestion> q(huge.makeQuestion());
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(checkIntegerDivision(huge.fields, *q), QString());

    expectNewerAndCutRecordsRefused<MIntegerDivisionGenerator>(record, tail);
}

// Every quotient times its divisor plus the remainder is the dividend, with the remainder
// below the divisor and written as a fraction in lowest terms; the numbers have the shapes
// the settings ask for; every line of the layout holds the digits computed here; wrong
// choices are wrong, distinct, and slips of the quotient's last digit or of the fraction.
TEST_F(IntegerDivision, SweepQuotientTimesDivisorPlusRemainderIsTheDividend)
{
    MIntegerDivisionGenerator set;
    QList<Fields> combos = sampleSettings(kIntegerDivisionTable, 24, 724);
    // The extremes: the shortest and the longest dividends, and divisors of 2 with remainders.
    combos << Fields { 0, 0, 1, 2, 0, 0, 0 } << Fields { 7, 2, 1, 1, 1, 1, 0 } << Fields { 7, 0, 2, 0, 1, 1, 1 };
    sweepQuestions<MIntegerDivisionGenerator, Fields>(set, combos, 7240, checkIntegerDivision);
}

TEST_F(IntegerDivision, DirectionsFollowComplexityAndRemainders)
{
    const QString remainderSentence = QStringLiteral(
        "  If the division results in a remainder, show the remainder as a fraction in your final answer.");
    struct Row
    {
        qint32 complexity;
        qint32 remainders;
        QString directions;
    };
    const Row rows[] = {
        { 0, 0, QStringLiteral("Complete the work to find the quotient.") },
        { 1, 0, QStringLiteral("Find each quotient.") },
        { 0, 1, QStringLiteral("Complete the work to find the quotient.") + remainderSentence },
        { 1, 2, QStringLiteral("Find each quotient.") + remainderSentence },
    };
    for (const Row& r : rows) {
        MIntegerDivisionGenerator set;
        set.fields.complexity = r.complexity;
        set.fields.remainders = r.remainders;
        set.setDirections();
        EXPECT_EQ(set.directions().ToQString(), r.directions);
        EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Long Division with Remainders"));
    }
}

TEST_F(IntegerDivision, SameDivisionSameSignatureAndDifferentDivisionsDifferent)
{
    // Two-digit dividends by one-digit divisors, with and without remainders: few enough
    // divisions that many repeat, and a remainder never tells two questions apart.
    MIntegerDivisionGenerator set;
    set.fields = { 0, 0, 2, 3, 1, 1, 1 };
    zvSrand(11);
    QHash<QString, QList<qint32>> seen;
    collectSignaturesByText(set, 400, seen);
    EXPECT_LT(seen.size(), 400) << "no division came twice";
    EXPECT_EQ(distinctSignatureCount(seen), seen.size());
}

TEST_F(IntegerDivision, SettingsWithoutAnyDivisionEndTheDrawCleanly)
{
    // A dividend shorter than any division can give, and a divisor of no digits, which no
    // remainder can stay below: what the clamp never lets stand.
    IntegerDivisionDraws set;
    zvSrand(3);
    set.fields = { -3, 0, 0, 2, 0, 0, 0 };
    EXPECT_FALSE(set.buildOnce());
    set.fields = { 2, -1, 1, 2, 0, 0, 0 };
    CString quotient, divisor, remainder;
    EXPECT_FALSE(set.drawDigitStrings(quotient, divisor, remainder));
}

// Each strategy with remainders, completing the last step and finding the quotient, with
// the answers shown in red, for a person to look at.
TEST_F(IntegerDivision, PictureOfAnsweredLayouts)
{
    const Fields rows[] = {
        Fields { 2, 0, 1, 2, 0, 0, 0 },
        Fields { 2, 1, 1, 0, 1, 1, 0 },
        Fields { 1, 0, 1, 1, 1, 0, 0 },
        Fields { 3, 2, 1, 2, 1, 1, 1 },
        Fields { 2, 0, 1, 3, 0, 0, 1 },
    };
    EXPECT_TRUE(saveOneAnsweredPerRow<MIntegerDivisionGenerator>(rows, QStringLiteral("integer-division-answers.png")));
}

} // namespace integerdivisiontest
