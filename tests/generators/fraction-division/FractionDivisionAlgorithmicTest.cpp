#include "core/model/MException.h"
#include "core/util/RandomHelpers.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "generators/fraction-division/MFractionDivisionAlgorithmicGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "tests/generators/ExactRational.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/fraction-division/FractionDivisionWordChecks.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QRegularExpression>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <cstring>
#include <numeric>
#include <optional>
#include <gtest/gtest.h>

using namespace zvtest;

namespace {

class FractionDivisionAlgorithmicTopic : public TopicTest
{
};

using FdAlgFields = FractionDivisionAlgorithmicFields;

// One number as the list writes it, numerator and denominator unreduced: the form (lowest
// terms, improper or mixed) is judged from what is written.
struct FdAlgPart
{
    qint64 num = 0;
    qint64 den = 1;

    bool whole() const { return den == 1; }
    bool belowOne() const { return num < den; }
};

// One number as the page writes it: its value and how it is written.
struct FdAlgWritten
{
    ExactRational value;
    bool mixed = false;    // a whole part followed by a proper fraction
    bool improper = false; // one fraction whose numerator is at least its denominator
};

// Reads "n" or "n/d" (one expression of the list, by its input text) exactly.
std::optional<FdAlgPart> fdAlgReadPart(const QString& text)
{
    static const QRegularExpression part(QStringLiteral("^\\s*\\(?(\\d+)\\)?\\s*(?:/\\s*\\(?(\\d+)\\)?)?\\s*$"));
    const auto m = part.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const qint64 n = m.captured(1).toLongLong();
    const qint64 d = m.captured(2).isEmpty() ? 1 : m.captured(2).toLongLong();
    if (d == 0)
        return std::nullopt;
    return FdAlgPart { n, d };
}

// The numbers of a line in order, split at the texts between them (operators), with those
// texts trimmed; a fault text when something cannot be read.
struct FdAlgLine
{
    QList<FdAlgWritten> numbers;
    QStringList between;
    QString fault;
};

FdAlgLine fdAlgReadLine(const MMathList& list)
{
    FdAlgLine line;
    QList<FdAlgPart> parts;
    const auto finish = [&]() {
        if (parts.isEmpty())
            return;
        FdAlgWritten w;
        if (parts.size() == 1) {
            const FdAlgPart p = parts.at(0);
            if (!p.whole() && std::gcd(p.num, p.den) != 1)
                line.fault = QStringLiteral("%1/%2 not in lowest terms").arg(p.num).arg(p.den);
            w.value = ExactRational(p.num, p.den);
            w.improper = !p.whole() && p.num >= p.den;
        } else if (parts.size() == 2 && parts.at(0).whole() && !parts.at(1).whole() && parts.at(1).belowOne()) {
            const FdAlgPart f = parts.at(1);
            if (std::gcd(f.num, f.den) != 1)
                line.fault = QStringLiteral("%1/%2 not in lowest terms").arg(f.num).arg(f.den);
            w.value = ExactRational(parts.at(0).num) + ExactRational(f.num, f.den);
            w.mixed = true;
        } else {
            line.fault = QStringLiteral("a number of %1 parts").arg(parts.size());
        }
        line.numbers << w;
        parts.clear();
    };
    const int lines = std::max(1, list.lineCount());
    for (int l = 0; l < lines; ++l) {
        const MMathList* row = list.lineCount() > 0 ? const_cast<MMathList&>(list).line(l) : &list;
        if (!row)
            continue;
        for (int i = 0; i < row->count(); ++i) {
            const MMathObject* item = row->itemAt(i);
            if (const CString* t = item->text()) {
                // Plain text: whole numbers from 1,000 up (with their commas) and the signs
                // between the numbers.
                static const QRegularExpression token(QStringLiteral("\\d{1,3}(?:,\\d{3})+|\\d+|\\S"));
                for (auto it = token.globalMatch(t->ToQString()); it.hasNext();) {
                    const QString s = it.next().captured();
                    if (s.at(0).isDigit()) {
                        parts << FdAlgPart { QString(s).remove(QLatin1Char(',')).toLongLong(), 1 };
                    } else {
                        finish();
                        line.between << s;
                    }
                }
                continue;
            }
            const auto part = fdAlgReadPart(item->toInputText().ToQString());
            if (!part) {
                line.fault = QStringLiteral("cannot read \"%1\"").arg(item->toInputText().ToQString());
                return line;
            }
            parts << *part;
        }
    }
    finish();
    return line;
}

// What a number of a kind must be (0 whole, 1 unit fraction, 2 fraction below 1 whose
// numerator is not 1, 3 fraction above 1; quotient kinds 0 whole, 1 below 1, 2 above 1).
bool fdAlgOperandOfKind(const ExactRational& v, int kind)
{
    switch (kind) {
    case 0: return v.whole();
    case 1: return !v.whole() && v.num == 1;
    case 2: return !v.whole() && v < ExactRational(1) && v.num != 1;
    default: return !v.whole() && !(v < ExactRational(1));
    }
}
bool fdAlgQuotientOfKind(const ExactRational& v, int kind)
{
    switch (kind) {
    case 0: return v.whole();
    case 1: return !v.whole() && v < ExactRational(1);
    default: return !v.whole() && !(v < ExactRational(1));
    }
}

// The written form agrees with the setting: numbers above 1 mixed or improper, others plain.
QString fdAlgFormFault(const FdAlgWritten& w, int fractionForm, bool alwaysImproper)
{
    const bool aboveOne = !w.value.whole() && !(w.value < ExactRational(1));
    if (!aboveOne)
        return w.mixed || w.improper ? QStringLiteral("%1 written oddly").arg(w.value.text()) : QString();
    const bool wantImproper = alwaysImproper || fractionForm == 1;
    if (wantImproper ? !w.improper : !w.mixed)
        return QStringLiteral("%1 not written %2").arg(w.value.text(), wantImproper ? "improper" : "mixed");
    return {};
}

const char* const kFdAlgDividendButtons[4] = { "radioButtonDividendWholeNumber", "radioButtonDividendUnitFraction",
    "radioButtonDividendFractionLessThanOne", "radioButtonDividendFractionGreaterThanOne" };
const char* const kFdAlgDivisorButtons[4] = { "radioButtonDivisorWholeNumber", "radioButtonDivisorUnitFraction",
    "radioButtonDivisorFractionLessThanOne", "radioButtonDivisorFractionGreaterThanOne" };
const char* const kFdAlgQuotientButtons[3] = { "radioButtonQuotientWholeNumber",
    "radioButtonQuotientFractionLessThanOne", "radioButtonQuotientFractionGreaterThanOne" };

// Which quotient buttons are enabled, as "110".
QString fdAlgQuotientsEnabled(QWidget* d)
{
    QString s;
    for (const char* name : kFdAlgQuotientButtons)
        s += widget<QRadioButton>(d, name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

TEST_F(FractionDivisionAlgorithmicTopic, DialogPresetsEnablingSizeAndExchange)
{
    MFractionDivisionAlgorithmicGenerator set;
    MFractionDivisionAlgorithmicOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Dividing Fractions"));
    set.fields = { 6, 1, 1, 1, 2, 3, 3 };
    set.setMultipleChoice(true);
    set.optionsToDialog();
    showAndExpose(d);
    auto* slider = widget<QSlider>(d, "numRange");
    auto* range = widget<QLabel>(d, "rangeLabel");
    EXPECT_EQ(slider->maximum(), 9);
    EXPECT_EQ(slider->value(), 6);
    EXPECT_EQ(range->text(), QStringLiteral("35"));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxMultiplicationEquation")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxAllowCommonDenominators")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonFractionsImproper")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonQuotientFractionGreaterThanOne")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonDivisorFractionGreaterThanOne")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonDividendFractionGreaterThanOne")->isChecked());
    EXPECT_EQ(widget<QCheckBox>(d, "checkBoxMultiplicationEquation")->text(),
        QStringLiteral("Also show multiplication by reciprocal of divisor"));
    EXPECT_EQ(widget<QLabel>(d, "label")->text(), QStringLiteral("\u00F7"));
    EXPECT_TRUE(waitForSamplesOf(d));
    QTest::qWait(200); // the preview paints the samples after they arrive
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("fraction-division-algorithmic-dialog.png")));

    for (const auto& [position, text] : { std::pair { 0, "9" }, std::pair { 9, "50" }, std::pair { 3, "20" } }) {
        slider->setValue(position);
        slider->setSliderDown(true);
        slider->setSliderDown(false);
        QCoreApplication::processEvents();
        EXPECT_EQ(range->text(), QLatin1String(text)) << position;
        EXPECT_EQ(d->fields.numberSize, position);
    }

    auto* mixed = widget<QRadioButton>(d, "radioButtonFractionsMixed");
    auto* common = widget<QCheckBox>(d, "checkBoxAllowCommonDenominators");
    struct Preset
    {
        const char* button;
        FdAlgFields expected;
        const char* quotients;
        bool formsEnabled;
        bool commonEnabled;
    };
    for (const Preset& p : { Preset { "easy", { 1, 1, 1, 0, 0, 1, 1 }, "111", false, false },
             Preset { "medium", { 1, 1, 1, 0, 1, 2, 1 }, "010", false, true },
             Preset { "hard", { 1, 1, 0, 0, 2, 3, 3 }, "111", true, true } }) {
        QTest::mouseClick(d->findChild<QPushButton*>(QLatin1String(p.button)), Qt::LeftButton);
        EXPECT_EQ(std::memcmp(&d->fields, &p.expected, sizeof p.expected), 0) << p.button;
        EXPECT_EQ(fdAlgQuotientsEnabled(d), QLatin1String(p.quotients)) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, kFdAlgQuotientButtons[p.expected.quotientKind])->isChecked()) << p.button;
        EXPECT_EQ(mixed->isEnabled(), p.formsEnabled) << p.button;
        EXPECT_EQ(common->isEnabled(), p.commonEnabled) << p.button;
        EXPECT_FALSE(common->isChecked()) << p.button;
        EXPECT_EQ(range->text(), QStringLiteral("10")) << p.button;
    }
    EXPECT_TRUE(mixed->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked()) << "presets keep the question type";

    // A whole quotient cannot come from a unit fraction over a fraction above 1: the quotient
    // moves to the first kind still offered.
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("easy")), Qt::LeftButton);
    clickIndicator(widget<QRadioButton>(d, kFdAlgDivisorButtons[3]));
    EXPECT_EQ(fdAlgQuotientsEnabled(d), QStringLiteral("010"));
    EXPECT_TRUE(widget<QRadioButton>(d, kFdAlgQuotientButtons[1])->isChecked());
    EXPECT_EQ(d->fields.quotientKind, 1);
    EXPECT_TRUE(mixed->isEnabled());

    // A whole-number dividend clears and disables the common-denominator box; two fractions
    // below 1 enable it again, still clear.
    clickIndicator(widget<QRadioButton>(d, kFdAlgDivisorButtons[2]));
    clickIndicator(common);
    EXPECT_TRUE(common->isChecked());
    clickIndicator(widget<QRadioButton>(d, kFdAlgDividendButtons[0]));
    EXPECT_FALSE(common->isChecked());
    EXPECT_FALSE(common->isEnabled());
    EXPECT_EQ(fdAlgQuotientsEnabled(d), QStringLiteral("101"));
    clickIndicator(widget<QRadioButton>(d, kFdAlgDividendButtons[2]));
    EXPECT_TRUE(common->isEnabled());
    EXPECT_FALSE(common->isChecked());
    EXPECT_FALSE(mixed->isEnabled());

    EXPECT_TRUE(waitForSamplesOf(d));
    set.optionsFromDialog();
    const FdAlgFields expected { 1, 1, 0, 0, 0, 2, 2 };
    EXPECT_EQ(std::memcmp(&set.fields, &expected, sizeof expected), 0);
    EXPECT_EQ(set.answerType(), 1);
}

TEST_F(FractionDivisionAlgorithmicTopic, StoredRecordGoldenRoundTripNewerAndSettled)
{
    MFractionDivisionAlgorithmicGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 4, 1, 1, 1, 2, 2, 3 };
    const QByteArray tail = Bytes().i32(1).i32(1).i32(4).u8(1).i32(1).u8(1).i32(2).i32(2).i32(3);
    MFractionDivisionAlgorithmicGenerator back;
    const QByteArray record = storedRoundTrip(set, tail, back);
    ASSERT_FALSE(record.isEmpty());
    EXPECT_EQ(std::memcmp(&back.fields, &set.fields, sizeof set.fields), 0);

    // What a file holds is clamped, then settled by the dialog's own rules: an index outside
    // the slider's, a quotient the kinds cannot give, common denominators for a whole number.
    const struct
    {
        QByteArray tail;
        FdAlgFields expected;
    } settled[] = {
        { Bytes().i32(1).i32(0).i32(40).u8(7).i32(-3).u8(1).i32(9).i32(-1).i32(8), { 9, 1, 0, 0, 2, 0, 3 } },
        { Bytes().i32(1).i32(0).i32(-2).u8(0).i32(5).u8(1).i32(0).i32(3).i32(1), { 0, 0, 1, 1, 1, 3, 1 } },
        { Bytes().i32(1).i32(0).i32(2).u8(0).i32(0).u8(1).i32(2).i32(1).i32(0), { 2, 0, 0, 0, 0, 1, 0 } },
    };
    for (const auto& c : settled) {
        MFractionDivisionAlgorithmicGenerator loaded;
        loadSet(loaded, withTail(record, tail.size(), c.tail));
        EXPECT_EQ(std::memcmp(&loaded.fields, &c.expected, sizeof c.expected), 0) << toHex(c.tail);
        std::unique_ptr<MExpQuestion> q(loaded.makeQuestion());
        EXPECT_NE(q, nullptr) << "settled settings make questions";
    }

    expectNewerAndCutRecordsRefused<MFractionDivisionAlgorithmicGenerator>(record, tail);
}

TEST_F(FractionDivisionAlgorithmicTopic, DirectionsAndLargestNumbers)
{
    MFractionDivisionAlgorithmicGenerator set;
    const struct
    {
        int quotientKind;
        int fractionForm;
        const char* directions;
    } cases[] = {
        { 0, 1, "Find each quotient." },
        { 1, 0, "Find each quotient." },
        { 2, 0, "Find each quotient.  Express your answer as a mixed number." },
        { 2, 1, "Find each quotient.  Express your answer as an improper fraction." },
    };
    for (const auto& c : cases) {
        set.fields.quotientKind = c.quotientKind;
        set.fields.fractionForm = c.fractionForm;
        set.setDirections();
        EXPECT_EQ(set.directions().ToQString(), QLatin1String(c.directions));
        EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Dividing Fractions"));
    }
    const int largest[] = { 5, 9, 10, 15, 20, 25, 30, 35, 40, 45, 50, 5 };
    for (int index = -1; index <= 10; ++index)
        EXPECT_EQ(MFractionDivisionAlgorithmicGenerator::largestNumber(index), largest[index + 1]) << index;
}

// Every question is read back as the page writes it and worked out with the test's own
// exact fractions: the answer is dividend ÷ divisor, the three numbers are of the chosen
// kinds and sizes and written in the chosen form, the red equation multiplies the dividend by
// the divisor's reciprocal, and every wrong choice is a different wrong number.
TEST_F(FractionDivisionAlgorithmicTopic, SweepEveryAnswerIsTheQuotient)
{
    MFractionDivisionAlgorithmicGenerator set;
    const auto combos = sampleSettings(kFractionDivisionAlgorithmicTable, 24, 716);
    sweepQuestions<MFractionDivisionAlgorithmicGenerator, FdAlgFields>(set, combos, 71601,
        [](const FdAlgFields& f, MExpQuestion& q) -> QString {
            const FdAlgLine question = fdAlgReadLine(q.getQuestion());
            if (!question.fault.isEmpty())
                return question.fault;
            if (question.numbers.size() != 2 || question.between != QStringList { QStringLiteral("\u00F7") })
                return QStringLiteral("not one division");
            const ExactRational dividend = question.numbers.at(0).value;
            const ExactRational divisor = question.numbers.at(1).value;
            const ExactRational quotient = dividend / divisor;
            const qint64 limit = MFractionDivisionAlgorithmicGenerator::largestNumber(f.numberSize);
            if (!fdAlgOperandOfKind(dividend, f.dividendKind) || !fdAlgOperandOfKind(divisor, f.divisorKind)
                || !fdAlgQuotientOfKind(quotient, f.quotientKind))
                return QStringLiteral("kinds %1 %2 %3").arg(dividend.text(), divisor.text(), quotient.text());
            if (divisor.num > limit || divisor.den > limit || dividend.den > limit)
                return QStringLiteral("a number above %1").arg(limit);
            if (f.quotientKind == 0 && quotient.num > limit)
                return QStringLiteral("quotient above %1").arg(limit);
            if (f.quotientKind == 2 && (limit % quotient.den != 0 || quotient.num / quotient.den > limit))
                return QStringLiteral("quotient %1 is not a whole up to %2 and a part of it").arg(quotient.text()).arg(limit);
            if (!f.allowCommonDenominators && !dividend.whole() && !divisor.whole() && dividend.den == divisor.den)
                return QStringLiteral("common denominator %1").arg(dividend.den);
            for (const FdAlgWritten& w : question.numbers) {
                const QString form = fdAlgFormFault(w, f.fractionForm, false);
                if (!form.isEmpty())
                    return form;
            }

            const FdAlgLine answer = fdAlgReadLine(q.choice(q.answerIndex()));
            if (!answer.fault.isEmpty() || answer.numbers.size() != 1 || !answer.between.isEmpty())
                return QStringLiteral("answer unreadable %1").arg(answer.fault);
            if (!(answer.numbers.at(0).value == quotient))
                return QStringLiteral("answer %1, expected %2").arg(answer.numbers.at(0).value.text(), quotient.text());
            const QString form = fdAlgFormFault(answer.numbers.at(0), f.fractionForm, false);
            if (!form.isEmpty())
                return form;

            MShape* red = q.answerShape();
            if (!f.multiplicationEquation) {
                if (red || q.workShape())
                    return QStringLiteral("a figure without the equation");
            } else {
                if (!red || !q.workShape() || q.workShape()->elementCount() != 0 || !q.alwaysShowWorkShape()
                    || !q.stillShowAnswerWithWorkShape())
                    return QStringLiteral("an empty work figure and the red equation expected");
                const QList<MLabel*> labels = red->labelList();
                if (labels.size() != 1 || labels.at(0)->style.color.rgb() != QColor(255, 0, 0).rgb())
                    return QStringLiteral("one red label expected");
                const FdAlgLine eq = fdAlgReadLine(labels.at(0)->content());
                if (!eq.fault.isEmpty() || eq.numbers.size() != 3
                    || eq.between != QStringList { QStringLiteral("\u00D7"), QStringLiteral("=") })
                    return QStringLiteral("equation unreadable %1").arg(eq.fault);
                const ExactRational reciprocal = ExactRational(1) / divisor;
                if (!(eq.numbers.at(0).value == dividend) || !(eq.numbers.at(1).value == reciprocal)
                    || !(eq.numbers.at(2).value == quotient) || !(dividend * reciprocal == quotient))
                    return QStringLiteral("equation %1 × %2 = %3")
                        .arg(eq.numbers.at(0).value.text(), eq.numbers.at(1).value.text(), eq.numbers.at(2).value.text());
                for (const FdAlgWritten& w : eq.numbers) {
                    const QString eqForm = fdAlgFormFault(w, f.fractionForm, true);
                    if (!eqForm.isEmpty())
                        return QStringLiteral("equation: ") + eqForm;
                }
            }
            if (q.spaceAfter() != usualSpaceAfter(q, q.answerFormat() == MQuestion::MultipleChoice))
                return QStringLiteral("space after %1").arg(q.spaceAfter());

            if (q.answerFormat() == MQuestion::MultipleChoice) {
                const QString distinct = choicesDistinct(q, 5);
                if (!distinct.isEmpty())
                    return distinct;
                QList<ExactRational> values;
                for (int i = 0; i < 5; ++i) {
                    const FdAlgLine c = fdAlgReadLine(q.choice(i));
                    if (!c.fault.isEmpty() || c.numbers.size() != 1)
                        return QStringLiteral("choice %1 unreadable").arg(i);
                    const ExactRational v = c.numbers.at(0).value;
                    if (values.contains(v))
                        return QStringLiteral("choice %1 repeats %2").arg(i).arg(v.text());
                    values << v;
                    if (f.quotientKind == 0 && !v.whole())
                        return QStringLiteral("choice %1 is not whole").arg(v.text());
                    // The division the wrong way round is written improper, as the student
                    // who slips so writes it.
                    const QString choiceForm
                        = fdAlgFormFault(c.numbers.at(0), f.fractionForm, v == divisor / dividend);
                    if (!choiceForm.isEmpty())
                        return QStringLiteral("choice: ") + choiceForm;
                }
                if (values.count(quotient) != 1)
                    return QStringLiteral("the quotient is not one choice");
            }
            return {};
        });
}

// Every combination of kinds the dialog leaves, at the smallest and the largest size, makes
// questions: the generator never asks the kit for numbers it cannot find.
TEST_F(FractionDivisionAlgorithmicTopic, EveryOfferedCombinationMakesQuestions)
{
    MFractionDivisionAlgorithmicGenerator set;
    zvSrand(7162);
    for (int dividend = 0; dividend < 4; ++dividend) {
        for (int divisor = 0; divisor < 4; ++divisor) {
            for (int quotient = 0; quotient < 3; ++quotient) {
                if (!fractionDivisionQuotientOffered(dividend, divisor, quotient))
                    continue;
                for (int size : { 0, 9 }) {
                    set.fields = { size, 0, 0, 0, quotient, divisor, dividend };
                    std::unique_ptr<MExpQuestion> q(set.makeQuestion());
                    EXPECT_NE(q, nullptr) << dividend << " / " << divisor << " = " << quotient << " at " << size;
                }
            }
        }
    }
}

// Kinds that no draw can satisfy (a whole quotient of a unit fraction over a fraction above
// 1), which only code that skips the rules can ask for, end the question cleanly.
TEST_F(FractionDivisionAlgorithmicTopic, KindsThatCannotBeMetEndCleanly)
{
    MFractionDivisionAlgorithmicGenerator set;
    set.fields = { 1, 0, 0, 0, 0, 3, 1 };
    zvSrand(7165);
    std::unique_ptr<MExpQuestion> q(set.makeQuestion());
    EXPECT_EQ(q, nullptr);
}

// The divisor and the quotient name the exercise: the same text always brings the same
// signature and different texts different ones. The first settings (a unit fraction over a
// unit fraction up to 10 with a whole quotient) have eight exercises: a set asking more
// fills with each of them once and then ends cleanly.
TEST_F(FractionDivisionAlgorithmicTopic, SignaturesAndAFullSetEndsCleanly)
{
    MFractionDivisionAlgorithmicGenerator set;
    set.fields = { 1, 0, 0, 1, 1, 2, 2 };
    zvSrand(7163);
    QHash<QString, QList<qint32>> seen;
    collectSignaturesByText(set, 200, seen);
    EXPECT_GT(seen.size(), 20);
    EXPECT_EQ(distinctSignatureCount(seen), seen.size());

    MFractionDivisionAlgorithmicGenerator small;
    QSet<QString> texts;
    int accepted = 0;
    for (;;) {
        std::unique_ptr<MExpQuestion> q(small.makeQuestion());
        if (!q)
            break;
        texts.insert(q->getQuestion().toInputText().ToQString());
        ASSERT_EQ(small.acceptQuestion(q.get()), 1);
        q.release();
        ASSERT_LT(++accepted, 100) << "a set of eight exercises never ends";
    }
    EXPECT_EQ(accepted, 8);
    EXPECT_EQ(texts.size(), 8);
}

// A page of each form with answers shown, for a person to look at: mixed and improper
// numbers, the red equation beside the answer, multiple choice.
TEST_F(FractionDivisionAlgorithmicTopic, APageOfQuestionsWithAnswers)
{
    MFractionDivisionAlgorithmicGenerator set;
    zvSrand(7164);
    QList<MExpQuestion*> shown;
    std::vector<std::unique_ptr<MExpQuestion>> owned;
    for (const FdAlgFields& f : { FdAlgFields { 1, 1, 0, 0, 2, 3, 3 }, FdAlgFields { 1, 1, 1, 0, 2, 3, 3 },
             FdAlgFields { 1, 0, 0, 0, 0, 1, 1 } }) {
        set.fields = f;
        for (int mc : { 0, 1 }) {
            set.setAnswerType(mc);
            for (int i = 0; i < 2; ++i) {
                std::unique_ptr<MExpQuestion> q(set.makeQuestion());
                ASSERT_NE(q, nullptr);
                shown << q.get();
                owned.push_back(std::move(q));
            }
        }
    }
    expectAnsweredSheet(shown, QStringLiteral("fraction-division-algorithmic-questions.png"));
}

// The quotient's parts are the operands' after cancelling (3/2 ÷ 5/8 = 2 2/5): a wrong choice,
// a mistake with the operands first, is made of them too, and in the key's form.
TEST_F(FractionDivisionAlgorithmicTopic, NoShownChoiceTellsTheKeyByItsNumbersOrItsForm)
{
    const QString fault = fdwFirstGiveawayAtHard("MFractionDivisionAlgorithmicGenerator", { 3575, 9397, 5419 });
    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
}

} // namespace
