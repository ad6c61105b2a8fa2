/*
 * Checks the generator of questions on the commutative, associative and identity properties of
 * addition and multiplication: its dialog, stored record, wording, questions and signatures. Most
 * question checks turn a question back into text, and the sweep then works out the property from
 * that text alone, so the generator's own idea of the answer is never the yardstick. A property is
 * a number from 0 to 5 throughout, addition first, and the same number indexes the check boxes,
 * the names and the enabled flags. Settings are written as eight values in a fixed order: number
 * size, the six property flags, then the question type, where 0 asks whether an example matches a
 * named property and 1 asks for its name.
 */
#include "core/model/MException.h"
#include "generators/factors-and-expressions/MPropertiesOfNumbersGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/expressions/ExpressionOracle.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <cstring>
#include <gtest/gtest.h>

using namespace zvtest;

namespace {

class PropertiesOfNumbersTopic : public TopicTest
{
};

using PropsFields = PropertiesOfNumbersFields;

// Listed in property order, so that entry p belongs to the same property as kPropsNames.at(p) and
// flag p in propsEnabled. Reordering one of the three without the others makes the tests compare
// different properties.
const char* const kPropsCheckBoxes[6] = { "checkBoxPropertyAdditionCommutative", "checkBoxPropertyAdditionAssociative",
    "checkBoxPropertyAdditionIdentity", "checkBoxPropertyMultiplicationCommutative",
    "checkBoxPropertyMultiplicationAssociative", "checkBoxPropertyMultiplicationIdentity" };

// The full names as questions and answers print them. The sweep looks them up by exact text, so a
// change of wording in the generator has to be made here too.
const QStringList kPropsNames { QStringLiteral("Commutative Property of Addition"),
    QStringLiteral("Associative Property of Addition"), QStringLiteral("Identity Property of Addition"),
    QStringLiteral("Commutative Property of Multiplication"), QStringLiteral("Associative Property of Multiplication"),
    QStringLiteral("Identity Property of Multiplication") };

// p has to be 0 to 5, since it indexes the array directly. The sweep meets this by returning on
// the -1 of propsClassify before it asks here.
bool propsEnabled(const PropsFields& f, int p)
{
    const qint32 flags[6] = { f.additionCommutative, f.additionAssociative, f.additionIdentity,
        f.multiplicationCommutative, f.multiplicationAssociative, f.multiplicationIdentity };
    return flags[p] != 0;
}

// A line as the page writes it: each text item as it stands, each number by its input text.
QString propsLineText(const MMathList& line)
{
    QString text;
    for (int i = 0; i < line.count(); ++i) {
        const MMathObject* item = line.itemAt(i);
        text += item->text() ? item->text()->ToQString() : item->toInputText().ToQString();
    }
    return text;
}

// One side of an example: its numbers in order and where the parentheses group them
// (0 none, 1 the first two, 2 the last two).
struct PropsSide
{
    QList<int> numbers;
    int grouped = 0;
};

PropsSide propsReadSide(const QString& side)
{
    // For "(2 + 3) + 4" this gives the numbers 2, 3, 4 and grouped 1; for "2 + (3 + 4)" it gives
    // the same numbers and grouped 2. Only the ends of the side are looked at for parentheses,
    // which is enough for three numbers with one pair.
    PropsSide s;
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    for (auto it = digits.globalMatch(side); it.hasNext();)
        s.numbers << it.next().captured().toInt();
    // Splitting at the equals sign can leave a space at either end, which would hide a parenthesis
    // from the two tests below.
    const QString t = side.trimmed();
    if (t.startsWith(QLatin1Char('(')))
        s.grouped = 1;
    else if (t.endsWith(QLatin1Char(')')))
        s.grouped = 2;
    return s;
}

// Which property relates the two sides of an example, worked out from the example alone;
// -1 when none does. Also checks that both sides have the same value by the test's own
// exact reader.
int propsClassify(const QString& example, QString& fault)
{
    const QStringList sides = example.split(QLatin1Char('='));
    if (sides.size() != 2) {
        fault = QStringLiteral("not one equation");
        return -1;
    }
    const bool plus = example.contains(QLatin1Char('+'));
    const bool times = example.contains(QChar(0x00D7));
    // Equal flags mean that both signs are present or neither is; either way there is no single
    // operation to classify.
    if (plus == times) {
        fault = QStringLiteral("not one operation");
        return -1;
    }
    const auto left = evaluate(sides.at(0));
    const auto right = evaluate(sides.at(1));
    // A side the reader can't evaluate counts as a difference too. The two emptiness tests come
    // first because the comparison dereferences both values.
    if (!left.value || !right.value || !(*left.value == *right.value)) {
        fault = QStringLiteral("the two sides differ");
        return -1;
    }
    const PropsSide l = propsReadSide(sides.at(0));
    const PropsSide r = propsReadSide(sides.at(1));
    // The result is base plus 0 for commutative, 1 for associative and 2 for identity. So an
    // addition gives 0 to 2 and a multiplication 3 to 5; for example "7 × 1 = 7" gives 3 + 2 = 5.
    const int base = plus ? 0 : 3;
    const int identity = plus ? 0 : 1;
    // Two equal numbers are turned down, because "4 + 4 = 4 + 4" looks the same whether or not the
    // numbers were swapped and so shows nothing.
    if (l.numbers.size() == 2 && r.numbers.size() == 2 && !l.grouped && !r.grouped && l.numbers.at(0) == r.numbers.at(1)
        && l.numbers.at(1) == r.numbers.at(0) && l.numbers.at(0) != l.numbers.at(1))
        return base;
    // The numbers must keep their order and only the parentheses may move, as in "(2 + 3) + 4 = 2
    // + (3 + 4)". A side without parentheses fails here even though its value is right.
    if (l.numbers.size() == 3 && l.numbers == r.numbers && l.grouped && r.grouped && l.grouped != r.grouped)
        return base + 1;
    // The identity element may stand on either side of the sign, but the lone number has to be on
    // the right of the equals sign: "0 + 5 = 5" passes, "5 = 0 + 5" does not.
    if (l.numbers.size() == 2 && r.numbers.size() == 1 && !l.grouped
        && ((l.numbers.at(0) == identity && l.numbers.at(1) == r.numbers.at(0))
            || (l.numbers.at(1) == identity && l.numbers.at(0) == r.numbers.at(0))))
        return base + 2;
    fault = QStringLiteral("no property relates the sides");
    return -1;
}

QString propsChoiceText(MExpQuestion& q, int i) { return propsLineText(q.choice(i)); }

TEST_F(PropertiesOfNumbersTopic, DialogShowsSizePropertiesPresetsAndItsSettings)
{
    MPropertiesOfNumbersGenerator set;
    MPropertiesOfNumbersOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Properties of Addition and Multiplication"));
    EXPECT_EQ(d->width(), 972);
    // Size position 6, the flags for properties 1, 3 and 5, and question type 0. The alternating
    // flags would expose two neighbouring check boxes wired to each other's field.
    set.fields = { 6, 0, 1, 0, 1, 0, 1, 0 };
    set.setMultipleChoice(true);
    set.optionsToDialog();
    showAndExpose(d);
    auto* slider = widget<QSlider>(d, "horizontalSlider");
    auto* range = widget<QLabel>(d, "rangeLabel");
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 9);
    EXPECT_EQ(slider->value(), 6);
    EXPECT_EQ(range->text(), QStringLiteral("35"));
    for (int p = 0; p < 6; ++p)
        EXPECT_EQ(widget<QCheckBox>(d, kPropsCheckBoxes[p])->isChecked(), p % 2 == 1) << kPropsCheckBoxes[p];
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityApply")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked());
    EXPECT_EQ(widget<QCheckBox>(d, "checkBoxPropertyAdditionCommutative")->text(), QStringLiteral("Commutative "));
    EXPECT_EQ(widget<QCheckBox>(d, "checkBoxPropertyMultiplicationCommutative")->text(), QStringLiteral("Commutative"));
    EXPECT_EQ(widget<QRadioButton>(d, "radioButtonComplexityIdentify")->text(), QStringLiteral("Identify the property"));
    EXPECT_TRUE(waitForSamplesOf(d));
    QTest::qWait(200); // the preview paints the samples after they arrive
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("properties-of-numbers-dialog.png")));

    // The label shows the largest number of each position.
    for (const auto& [position, text] : { std::pair { 0, "9" }, std::pair { 9, "75" }, std::pair { 4, "25" } }) {
        // Pressing and releasing the handle after setting the value makes the slider emit its
        // pressed and released signals, as at the end of a real drag.
        slider->setValue(position);
        slider->setSliderDown(true);
        slider->setSliderDown(false);
        QCoreApplication::processEvents();
        EXPECT_EQ(range->text(), QLatin1String(text)) << position;
        EXPECT_EQ(d->fields.numberSize, position);
    }

    // Clearing every property brings back the first; clearing that one alone checks it again.
    for (int p : { 1, 3, 5 })
        clickIndicator(widget<QCheckBox>(d, kPropsCheckBoxes[p]));
    auto* first = widget<QCheckBox>(d, kPropsCheckBoxes[0]);
    EXPECT_TRUE(first->isChecked());
    EXPECT_EQ(d->fields.additionCommutative, 1);
    clickIndicator(first);
    EXPECT_TRUE(first->isChecked());
    for (int p = 1; p < 6; ++p)
        EXPECT_FALSE(widget<QCheckBox>(d, kPropsCheckBoxes[p])->isChecked()) << kPropsCheckBoxes[p];
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityIdentify"));
    EXPECT_EQ(d->fields.complexity, 1);

    struct Preset
    {
        const char* button;
        PropsFields expected;
        const char* range;
    };
    // Each preset is expected to choose the identify type, so the other type is selected first;
    // otherwise the first preset's check of the radio button would pass without any change.
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityApply"));
    for (const Preset& p : { Preset { "medium", { 1, 0, 0, 0, 1, 1, 1, 1 }, "10" },
             Preset { "hard", { 4, 1, 1, 1, 1, 1, 1, 1 }, "25" }, Preset { "easy", { 1, 1, 1, 1, 0, 0, 0, 1 }, "10" } }) {
        QTest::mouseClick(d->findChild<QPushButton*>(QLatin1String(p.button)), Qt::LeftButton);
        // Comparing the bytes covers the whole settings struct at once, so a field that a preset
        // leaves at its earlier value shows up.
        EXPECT_EQ(std::memcmp(&d->fields, &p.expected, sizeof p.expected), 0) << p.button;
        EXPECT_EQ(range->text(), QLatin1String(p.range)) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityIdentify")->isChecked()) << p.button;
    }
    EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked()) << "presets keep the question type";
    EXPECT_TRUE(waitForSamplesOf(d));
    // The easy preset ran last, so copying the dialog back into the set has to give the table's
    // defaults.
    set.optionsFromDialog();
    const PropsFields defaults = kPropertiesOfNumbersTable.defaults();
    EXPECT_EQ(std::memcmp(&set.fields, &defaults, sizeof defaults), 0);
}

TEST_F(PropertiesOfNumbersTopic, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MPropertiesOfNumbersGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 7, 0, 1, 0, 0, 1, 1, 0 };
    // In the settings part of the record the number size is the third integer, the six properties
    // follow as one byte each, and the question type is the closing integer. The values match the
    // fields set above: 7, then 0 1 0 0 1 1, then 0.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(7).u8(0).u8(1).u8(0).u8(0).u8(1).u8(1).i32(0);
    MPropertiesOfNumbersGenerator back;
    const QByteArray record = storedRoundTrip(set, tail, back);
    ASSERT_FALSE(record.isEmpty());
    MPropertiesOfNumbersOptions* d = back.dialog();
    ASSERT_NE(d, nullptr);
    back.optionsToDialog();
    showAndExpose(d);
    EXPECT_EQ(widget<QLabel>(d, "rangeLabel")->text(), QStringLiteral("40"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityApply")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));

    // Out-of-range values are clamped; a record with no property asks the first.
    const struct
    {
        QByteArray tail;
        PropsFields expected;
    } clampedCases[] = {
        { Bytes().i32(1).i32(0).i32(12).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).i32(5), { 9, 1, 0, 0, 0, 0, 0, 1 } },
        { Bytes().i32(1).i32(3).i32(-4).u8(0).u8(0).u8(1).u8(0).u8(0).u8(0).i32(-1), { 0, 0, 0, 1, 0, 0, 0, 0 } },
    };
    // In the first case size 12 becomes 9, type 5 becomes 1, and the empty property list turns on
    // property 0. In the second, size -4 and type -1 both become 0, while property 0 stays off
    // because property 2 is on. Both tails have the layout of the original one, so they can take
    // its place at the end of the record.
    for (const auto& c : clampedCases) {
        MPropertiesOfNumbersGenerator clamped;
        loadSet(clamped, withTail(record, tail.size(), c.tail));
        EXPECT_EQ(std::memcmp(&clamped.fields, &c.expected, sizeof c.expected), 0);
    }

    expectNewerAndCutRecordsRefused<MPropertiesOfNumbersGenerator>(record, tail);
}

TEST_F(PropertiesOfNumbersTopic, DirectionsTitleAndNames)
{
    MPropertiesOfNumbersGenerator set;
    set.fields.complexity = 0;
    set.setDirections();
    EXPECT_EQ(set.directions().ToQString(),
        QStringLiteral("For each problem, state whether or not the example matches the property."));
    EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Properties of Addition and Multiplication"));
    set.fields.complexity = 1;
    set.setDirections();
    EXPECT_EQ(set.directions().ToQString(), QStringLiteral("For each problem, identify the property."));
    // The loop runs one past each end: -1 and 6 both get the last name, at index 5.
    for (int p = -1; p <= 6; ++p)
        EXPECT_EQ(propsLineText(MPropertiesOfNumbersGenerator::propertyName(p)), kPropsNames.at(p >= 0 && p < 6 ? p : 5));
    // Entry position + 1 belongs to a position, so the first and last entries are for -1 and 10,
    // which lie outside the slider's range of 0 to 9 and both give 5.
    const int largest[] = { 5, 9, 10, 15, 20, 25, 30, 35, 40, 50, 75, 5 };
    for (int position = -1; position <= 10; ++position)
        EXPECT_EQ(MPropertiesOfNumbersGenerator::largestNumberFor(position), largest[position + 1]) << position;
}

// Each example is read back as the page writes it: its two sides have the same value by the
// test's own reader, the property that relates them is worked out from the numbers and the
// parentheses alone, and it is the enabled property the answer names (identify) or the one
// the answer says matches (Yes) or does not (No).
TEST_F(PropertiesOfNumbersTopic, SweepEveryExampleIsItsPropertyAndTheAnswerNamesIt)
{
    MPropertiesOfNumbersGenerator set;
    const auto combos = sampleSettings(kPropertiesOfNumbersTable, 16, 747);
    // The function returns an empty string for a good question and otherwise a description of what
    // is wrong with it.
    sweepQuestions<MPropertiesOfNumbersGenerator, PropsFields>(set, combos, 74701,
        [](const PropsFields& f, MExpQuestion& q) -> QString {
            MMathList question = q.getQuestion();
            const bool match = f.complexity == 0;
            QString example;
            QString named;
            if (match) {
                // A match question has the example on its first line, an empty second line, and
                // the property's name with a question mark on the third.
                if (question.lineCount() != 3)
                    return QStringLiteral("%1 lines").arg(question.lineCount());
                example = propsLineText(*question.line(0));
                if (!example.startsWith(QStringLiteral("Example:  ")))
                    return QStringLiteral("no \"Example:\"");
                // The prefix just checked is ten characters long, counting its two spaces.
                example = example.mid(10);
                if (!propsLineText(*question.line(1)).isEmpty())
                    return QStringLiteral("second line not empty");
                named = propsLineText(*question.line(2));
                if (!named.endsWith(QLatin1Char('?')))
                    return QStringLiteral("no question mark");
                named.chop(1);
            } else {
                example = propsLineText(question);
            }
            QString fault;
            const int p = propsClassify(example, fault);
            if (p < 0)
                return QStringLiteral("\"%1\": %2").arg(example, fault);
            if (!propsEnabled(f, p))
                return QStringLiteral("\"%1\" shows a property not enabled").arg(example);
            static const QRegularExpression digits(QStringLiteral("\\d+"));
            QList<int> numbers;
            for (auto it = digits.globalMatch(example); it.hasNext();) {
                const int n = it.next().captured().toInt();
                // The list keeps each number above 1 once, for the limit check below. A 0 or 1 is
                // accepted only when p is 2 or 5, the identity properties, where p % 3 is 2; a
                // repeated larger number falls through both branches without a fault.
                if (n > 1 && !numbers.contains(n))
                    numbers << n;
                else if (n < 2 && p % 3 != 2)
                    return QStringLiteral("\"%1\" has %2").arg(example).arg(n);
            }
            const int largest = MPropertiesOfNumbersGenerator::largestNumberFor(f.numberSize);
            for (int n : numbers) {
                if (n > largest)
                    return QStringLiteral("%1 above %2").arg(n).arg(largest);
            }
            // The right answer is read through the choice list whatever the answer format; the
            // number and wording of the choices are checked further down for multiple choice only.
            const QString answer = propsChoiceText(q, q.answerIndex());
            if (match) {
                const int namedIndex = kPropsNames.indexOf(named);
                if (namedIndex < 0)
                    return QStringLiteral("names \"%1\"").arg(named);
                const QString expected = namedIndex == p ? QStringLiteral("Yes") : QStringLiteral("No");
                if (answer != expected)
                    return QStringLiteral("\"%1\" for %2 answered %3").arg(example, named, answer);
            } else if (answer != kPropsNames.at(p)) {
                return QStringLiteral("\"%1\" answered %2").arg(example, answer);
            }

            if (q.answerFormat() == MQuestion::MultipleChoice) {
                const int count = q.choiceCount();
                // An identify question offers five of the six names. Since the choices must be
                // distinct and each must be a known name, exactly one property is left out.
                if (count != (match ? 2 : 5))
                    return QStringLiteral("%1 choices").arg(count);
                const QString distinct = choicesDistinct(q, count);
                if (!distinct.isEmpty())
                    return distinct;
                for (int i = 0; i < count; ++i) {
                    const QString c = propsChoiceText(q, i);
                    const bool known = match ? (c == QLatin1String("Yes") || c == QLatin1String("No")) : kPropsNames.contains(c);
                    if (!known)
                        return QStringLiteral("choice \"%1\"").arg(c);
                }
            }
            return {};
        });
}

// The signature follows the example alone: in a match set the same example asked about
// different properties is the same question, and an identify question on that example is
// not (the question type leads the signature).
TEST_F(PropertiesOfNumbersTopic, SignaturesFollowTheExample)
{
    MPropertiesOfNumbersGenerator set;
    // Only the identity property of addition at size position 0, whose largest number is 9. With 2
    // to 9 on either side of the zero that makes 8 × 2 = 16 examples.
    set.fields = { 0, 0, 0, 1, 0, 0, 0, 0 };
    zvSrand(7471);
    QHash<QString, QList<qint32>> byExample;
    QSet<QString> questions;
    for (int i = 0; i < 300; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        MMathList question = q->getQuestion();
        const QString example = propsLineText(*question.line(0));
        questions.insert(example + propsLineText(*question.line(2)));
        const auto& s = q->signature();
        const QList<qint32> sig(s.begin(), s.end());
        // The comparison has to come before the insert, which replaces the signature stored for
        // the same example.
        if (byExample.contains(example))
            EXPECT_EQ(byExample.value(example), sig) << example.toStdString();
        byExample.insert(example, sig);
    }
    EXPECT_EQ(byExample.size(), 16);
    // More pairs of example and name than examples means that at least one example was asked about
    // under two names, so the comparison in the loop has really been put to the test.
    EXPECT_GT(questions.size(), byExample.size());
    // Sixteen distinct signatures for sixteen examples: no two examples share one.
    EXPECT_EQ(distinctSignatureCount(byExample), 16);

    set.fields.complexity = 1;
    zvSrand(7471);
    QHash<QString, QList<qint32>> identify;
    collectSignaturesByText(set, 300, identify);
    EXPECT_EQ(distinctSignatureCount(identify), 16);
    for (const QList<qint32>& sig : std::as_const(identify)) {
        for (const QList<qint32>& other : std::as_const(byExample))
            EXPECT_NE(sig, other);
    }
}

// A set of the fewest questions (one identity property on 2 to 9: sixteen examples) fills
// with each of them and then ends cleanly rather than drawing forever.
TEST_F(PropertiesOfNumbersTopic, AFullSetEndsCleanly)
{
    MPropertiesOfNumbersGenerator set;
    set.fields = { 0, 0, 0, 0, 0, 0, 1, 1 };
    zvSrand(7473);
    int accepted = 0;
    for (;;) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        if (!q)
            break;
        // The set has to accept each question before the next is drawn, as it can only run out by
        // knowing what it already holds.
        ASSERT_EQ(set.acceptQuestion(q.get()), 1);
        // Once accepted, the question is no longer the test's to delete, so the pointer lets go of
        // it without destroying it.
        q.release();
        // The limit turns a set that never runs out into a failure instead of an endless loop.
        ASSERT_LT(++accepted, 100) << "a set of sixteen examples never ends";
    }
    EXPECT_EQ(accepted, 16);
}

TEST_F(PropertiesOfNumbersTopic, SpaceAfterAndAPageOfEachType)
{
    MPropertiesOfNumbersGenerator set;
    zvSrand(7472);
    // One setting for each question type, both with all six properties on: size position 1 for
    // matching, and position 9, the largest numbers, for identifying.
    expectUsualSpaceAndAnsweredSheet(set,
        QList<PropsFields> { PropsFields { 1, 1, 1, 1, 1, 1, 1, 0 }, PropsFields { 9, 1, 1, 1, 1, 1, 1, 1 } },
        QStringLiteral("properties-of-numbers-types.png"));
}

} // namespace
