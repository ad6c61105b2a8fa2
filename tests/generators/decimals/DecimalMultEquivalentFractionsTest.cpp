#include "core/model/MException.h"
#include "document/MExpQuestion.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "generators/decimals/MDecimalMultEquivalentFractionsGenerator.h"
#include "graphs/MMathList.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/rational-numbers/QuestionReading.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace decimal_mult_equivalent_fractions_test {

using namespace zvtest;

namespace {

using Fields = DecimalMultEquivalentFractionsFields;

class DecimalMultEquivalentFractions : public TopicTest
{
};

// A decimal read from its digits: value = digits / 10^places, exactly.
struct Scaled
{
    qint64 digits = 0;
    int places = 0;
};

std::optional<Scaled> readDecimal(QString text)
{
    text.remove(QLatin1Char(','));
    static const QRegularExpression shape(QStringLiteral("^(\\d+)(?:\\.(\\d+))?$"));
    const auto m = shape.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    Scaled s;
    s.places = static_cast<int>(m.captured(2).size());
    s.digits = (m.captured(1) + m.captured(2)).toLongLong();
    return s;
}

qint64 tenTo(int k)
{
    qint64 p = 1;
    while (k-- > 0)
        p *= 10;
    return p;
}

// Both at the same number of places, so that equal values compare equal.
bool sameValue(const Scaled& a, const Scaled& b)
{
    const int places = std::max(a.places, b.places);
    return a.digits * tenTo(places - a.places) == b.digits * tenTo(places - b.places);
}

// The written form of a value: no trailing zeros after the point, no point for a whole.
bool writtenPlainly(const QString& text)
{
    return !text.contains(QLatin1Char('.')) || (!text.endsWith(QLatin1Char('0')) && !text.endsWith(QLatin1Char('.')));
}

// Which kind of multiplier (0 to 4) or multiplicand (0 to 4) a factor's text is; -1 for none.
int multiplierKind(const QString& t)
{
    static const QRegularExpression kinds[] = { QRegularExpression(QStringLiteral("^[2-9]$")),
        QRegularExpression(QStringLiteral("^[2-9][1-9]$")), QRegularExpression(QStringLiteral("^[2-9][1-9][1-9]$")),
        QRegularExpression(QStringLiteral("^0\\.[2-9]$")), QRegularExpression(QStringLiteral("^[2-9]\\.[1-9]$")) };
    for (int k = 0; k < 5; ++k) {
        if (kinds[k].match(t).hasMatch())
            return k;
    }
    return -1;
}

int multiplicandKind(const QString& t)
{
    const QStringList units { QStringLiteral("0.1"), QStringLiteral("0.01"), QStringLiteral("0.001"),
        QStringLiteral("0.0001") };
    if (units.contains(t))
        return static_cast<int>(units.indexOf(t));
    return QRegularExpression(QStringLiteral("^0\\.[2-9]$")).match(t).hasMatch() ? 4 : -1;
}

bool multiplierAllowed(const Fields& f, int k)
{
    const qint32 flags[] = { f.multiplierOneDigitInteger, f.multiplierTwoDigitInteger, f.multiplierThreeDigitInteger,
        f.multiplierOneDigitDecimal, f.multiplierTwoDigitDecimal };
    return k >= 0 && flags[k];
}

bool multiplicandAllowed(const Fields& f, int k)
{
    const qint32 flags[] = { f.multiplicandTenth, f.multiplicandHundredth, f.multiplicandThousandth,
        f.multiplicandTenThousandths, f.multiplicandOneDigitDecimal };
    return k >= 0 && flags[k];
}

// The text of the diagram piece of that name (its labels' plain texts); empty when absent.
QString pieceText(MShape* figure, const char* name)
{
    auto* piece = dynamic_cast<MShape*>(MShape::findElement(figure, CString(name), 0));
    if (!piece)
        return {};
    QString text;
    for (MLabel* label : piece->labelList())
        text += plainText(label->content());
    return text;
}

// The denominator of a factor as the diagram writes it: 10^places, or none for a whole number.
QString denominatorText(const Scaled& s) { return s.places == 0 ? QString() : QString::number(tenTo(s.places)); }

QString plainDigits(QString text) { return text.remove(QLatin1Char(',')); }

TEST_F(DecimalMultEquivalentFractions, DialogKeepsAFactorOfEachKindAndPresetsKeepTheSymbol)
{
    MDecimalMultEquivalentFractionsGenerator set;
    MDecimalMultEquivalentFractionsOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Decimal Multiplication with Equivalent Fractions"));
    EXPECT_EQ(d->width(), 972);
    EXPECT_GE(d->height(), 498);
    set.fields = { 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 2 };
    set.setMultipleChoice(true);
    set.optionsToDialog();
    showAndExpose(d);
    EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxMultiplierTwoDigitInteger")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxMultiplierOneDigitInteger")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxMultiplicandThousandth")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonSymbolDot")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonFindProductAnyMethod")->isChecked());
    EXPECT_EQ(widget<QRadioButton>(d, "radioButtonSymbolX")->text(), QStringLiteral("\u00D7"));

    // Clearing the last box of a group brings the group's first box back.
    clickIndicator(widget<QCheckBox>(d, "checkBoxMultiplierTwoDigitInteger"));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxMultiplierOneDigitInteger")->isChecked());
    EXPECT_EQ(d->fields.multiplierOneDigitInteger, 1);
    EXPECT_EQ(d->fields.multiplierTwoDigitInteger, 0);
    clickIndicator(widget<QCheckBox>(d, "checkBoxMultiplicandThousandth"));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxMultiplicandTenth")->isChecked());
    EXPECT_EQ(d->fields.multiplicandTenth, 1);
    clickIndicator(widget<QRadioButton>(d, "radioButtonFindProductEquivalentFractions"));
    EXPECT_EQ(d->fields.complexity, 1);

    struct Preset
    {
        const char* button;
        Fields expected;
    };
    for (const Preset& p : { Preset { "hard", { 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1, 1 } },
             Preset { "easy", { 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 0 } },
             Preset { "medium", { 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1 } } }) {
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_EQ(std::memcmp(&d->fields, &p.expected, sizeof p.expected), 0) << p.button;
    }
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonSymbolDot")->isChecked()) << "no preset touches the symbol";
    EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked()) << "nor the question type";
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxMultiplicandTenThousandths")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("generators-dialog-decimal-equivalent-fractions.png")));

    set.optionsFromDialog();
    EXPECT_EQ(set.fields.complexity, 1);
    EXPECT_EQ(set.fields.symbol, 1);
    EXPECT_EQ(set.fields.multiplicandOneDigitDecimal, 0);
}

TEST_F(DecimalMultEquivalentFractions, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MDecimalMultEquivalentFractionsGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 2 };
    const QByteArray record = storeSet(set);
    const QByteArray tail
        = Bytes().i32(1).i32(1).u8(1).u8(0).u8(1).u8(0).u8(1).u8(0).u8(1).u8(0).u8(1).u8(0).i32(1).i32(2);
    ASSERT_TRUE(record.endsWith(tail)) << toHex(record.right(tail.size()));

    MDecimalMultEquivalentFractionsGenerator back;
    loadSet(back, record);
    EXPECT_EQ(storeSet(back), record);

    // Any nonzero byte is on; numbers outside their radio groups are pulled in; a group with
    // no kind left gets its first kind, as the dialog would show it.
    MDecimalMultEquivalentFractionsGenerator clamped;
    loadSet(clamped,
        withTail(record, tail.size(),
            Bytes().i32(1).i32(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(7).u8(0).u8(0).u8(0).i32(9).i32(-4)));
    const Fields expected { 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0 };
    EXPECT_EQ(std::memcmp(&clamped.fields, &expected, sizeof expected), 0);

    expectNewerAndCutRecordsRefused<MDecimalMultEquivalentFractionsGenerator>(record, tail);
}

TEST_F(DecimalMultEquivalentFractions, DirectionsFollowTheComplexity)
{
    MDecimalMultEquivalentFractionsGenerator set;
    const char* const texts[] = {
        "For each problem, decimals have been converted to equivalent fractions for you.  Complete the work to find "
        "the product in decimal form.",
        "Find each product in decimal form.",
        "Find each product in decimal form.",
    };
    for (int complexity = 0; complexity < 3; ++complexity) {
        set.fields.complexity = complexity;
        set.setDirections();
        EXPECT_EQ(set.directions().ToQString(), QLatin1String(texts[complexity]));
        EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Decimal Multiplication with Equivalent Fractions"));
    }
}

// Each answer is the product of the two factors the question shows, computed here on their
// digits; the diagram writes the factors as fractions over powers of ten in question order
// and its red part holds the product fraction and the decimal; every wrong choice is the
// product with its point moved 1 to 4 places, above 0.00011, and no two choices are equal in
// value.
TEST_F(DecimalMultEquivalentFractions, SweepProductsFractionsAndShiftedPoints)
{
    MDecimalMultEquivalentFractionsGenerator set;
    const auto combos = sampleSettings(kDecimalMultEquivalentFractionsTable, 24, 721);
    sweepQuestions<MDecimalMultEquivalentFractionsGenerator, Fields>(set, combos, 7210,
        [](const Fields& f, MExpQuestion& q) -> QString {
            static const QRegularExpression times(QStringLiteral("^(\\S+) \u00D7 (\\S+)$"));
            static const QRegularExpression dot(QStringLiteral("^\\((\\S+)\\) \u00B7 \\((\\S+)\\)$"));
            const QString question = plainText(q.getQuestion());
            const auto m = (f.symbol ? dot : times).match(question);
            if (!m.hasMatch())
                return QStringLiteral("question \"%1\" is not written with the chosen sign").arg(question);
            const QString left = m.captured(1), right = m.captured(2);
            if (!writtenPlainly(left) || !writtenPlainly(right))
                return QStringLiteral("a factor keeps trailing zeros");
            const bool inOrder = multiplierAllowed(f, multiplierKind(left)) && multiplicandAllowed(f, multiplicandKind(right));
            const bool swapped = multiplierAllowed(f, multiplierKind(right)) && multiplicandAllowed(f, multiplicandKind(left));
            if (!inOrder && !swapped)
                return QStringLiteral("factors of kinds the settings do not allow");
            const auto x = readDecimal(left), y = readDecimal(right);
            if (!x || !y)
                return QStringLiteral("factors are not decimals");
            const Scaled product { x->digits * y->digits, x->places + y->places };

            const MMathList& answerList = q.choice(q.answerIndex());
            const QString answerText = answerList.toInputText().ToQString();
            const auto answer = readDecimal(answerText);
            if (!answer || !sameValue(*answer, product))
                return QStringLiteral("answer %1 is not the product").arg(answerText);
            if (!writtenPlainly(answerText))
                return QStringLiteral("answer %1 keeps trailing zeros").arg(answerText);

            const int count = q.choiceCount();
            QList<Scaled> values;
            for (int i = 0; i < count; ++i) {
                const QString text = q.choice(i).toInputText().ToQString();
                const auto v = readDecimal(text);
                if (!v)
                    return QStringLiteral("choice \"%1\" is not a decimal").arg(text);
                for (const Scaled& earlier : values) {
                    if (sameValue(earlier, *v))
                        return QStringLiteral("two choices have the value %1").arg(text);
                }
                values << *v;
                if (i == q.answerIndex())
                    continue;
                // v = product × 10^k or product / 10^k, k from 1 to 4.
                bool shifted = false;
                for (int k = 1; k <= 4 && !shifted; ++k) {
                    shifted = sameValue(*v, { product.digits * tenTo(k), product.places })
                        || sameValue(*v, { product.digits, product.places + k });
                }
                if (!shifted)
                    return QStringLiteral("wrong choice %1 is not the point moved").arg(text);
                const int places = std::max(v->places, 5);
                if (v->digits * tenTo(places - v->places) <= 11 * tenTo(places - 5))
                    return QStringLiteral("wrong choice %1 at or below 0.00011").arg(text);
            }

            MShape* work = q.workShape();
            MShape* red = q.answerShape();
            if (f.complexity == 2)
                return work || red ? QStringLiteral("a figure for any strategy") : QString();
            if (!work || !red || !q.alwaysShowWorkShape() || !q.stillShowAnswerWithWorkShape())
                return QStringLiteral("work and answer figures with both flags expected");
            for (MLabel* label : red->labelList()) {
                if (label->style.color.rgb() != QColor(255, 0, 0).rgb())
                    return QStringLiteral("an answer label is not red");
            }
            const QString productTop = QString::number(product.digits);
            const QString productBottom = QString::number(tenTo(product.places));
            if (plainDigits(pieceText(red, "e")) != productTop || plainDigits(pieceText(red, "f_v")) != productBottom)
                return QStringLiteral("product fraction %1/%2, expected %3/%4")
                    .arg(pieceText(red, "e"), pieceText(red, "f_v"), productTop, productBottom);
            const auto decimal = readDecimal(pieceText(red, "Decimal"));
            if (!decimal || !sameValue(*decimal, product))
                return QStringLiteral("decimal %1 in the diagram").arg(pieceText(red, "Decimal"));
            // The factors as fractions, in question order: in the given work, or in the red
            // diagram when the work area is blank.
            MShape* factors = f.complexity == 0 ? work : red;
            if (f.complexity == 1 && !work->labelList().isEmpty())
                return QStringLiteral("the blank work area holds labels");
            if (plainDigits(pieceText(factors, "a")) != QString::number(x->digits)
                || plainDigits(pieceText(factors, "b")) != denominatorText(*x)
                || plainDigits(pieceText(factors, "c")) != QString::number(y->digits)
                || plainDigits(pieceText(factors, "d")) != denominatorText(*y))
                return QStringLiteral("factors drawn as %1/%2 and %3/%4")
                    .arg(pieceText(factors, "a"), pieceText(factors, "b"), pieceText(factors, "c"),
                        pieceText(factors, "d"));
            return {};
        });
}

// The same factors in the same order are the same question; with one kind on each side a set
// holds each of the sixteen questions once, and then asking for another gives up.
TEST_F(DecimalMultEquivalentFractions, SameFactorsSameSignatureAndAFullSetEndsCleanly)
{
    MDecimalMultEquivalentFractionsGenerator set;
    set.fields = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 2 }; // 2 to 9 times 0.1, either order
    zvSrand(721);
    QHash<QString, QList<qint32>> seen;
    collectSignaturesByText(set, 200, seen);
    EXPECT_EQ(seen.size(), 16);
    EXPECT_EQ(distinctSignatureCount(seen), seen.size());

    for (int i = 0; i < 16; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr) << i;
        ASSERT_EQ(set.acceptQuestion(q.get()), 1) << i;
        q.release();
    }
    std::unique_ptr<MExpQuestion> more(set.makeQuestion());
    EXPECT_EQ(more, nullptr);
}

// Multiple choice leaves 250 twips; free response leaves room for the answer below its work
// figure, more than the figure alone would get.
TEST_F(DecimalMultEquivalentFractions, SpaceAfterFollowsTheQuestionType)
{
    MDecimalMultEquivalentFractionsGenerator set;
    set.fields.complexity = 0;
    zvSrand(5);
    for (int type : { 1, 0 }) {
        set.setAnswerType(type);
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        ASSERT_NE(q->workShape(), nullptr);
        if (type == 1)
            EXPECT_EQ(set.spaceAfter(), 250);
        else
            EXPECT_GT(set.spaceAfter(), 400);
    }
}

// A question of each complexity, in free response and in multiple choice, as the key prints
// them with answers shown, for a person to look at: the red product fraction and decimal in
// the given work, the red diagram over the blank work area, the red choice.
TEST_F(DecimalMultEquivalentFractions, KeyInContextRendersToPng)
{
    MDecimalMultEquivalentFractionsGenerator set;
    zvSrand(72);
    std::vector<std::unique_ptr<MExpQuestion>> owned;
    QList<MExpQuestion*> questions;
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
    expectAnsweredSheet(questions, QStringLiteral("decimal-equivalent-fractions-key.png"));
}

} // namespace

} // namespace decimal_mult_equivalent_fractions_test
