/*
 * Tests two ordering generators, plain numbers and numbers with absolute values, with the same
 * test bodies, each run once per generator; a small traits struct holds what differs.
 * checkOrdering is the centre: it reads the question's list in place, turns the values into whole
 * sixtieths so that comparisons are exact, then judges the choices by the order of those values.
 * Its helpers hand back pointers into the lists they read, so those lists must stay alive. The
 * last tests call the drawing, signature and answer steps directly, without a dialog.
 */
#include "core/model/MException.h"
#include "generators/number-lines/MOrderingAbsoluteValuesGenerator.h"
#include "generators/number-lines/MOrderingNumbersGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/rational-numbers/CoordinatePlaneTestSupport.h"
#include "tests/generators/rational-numbers/QuestionReading.h"
#include "tests/support/TestSupport.h"
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <cmath>
#include <gtest/gtest.h>

using namespace zvtest;

namespace {

// What differs between the two topics.
template <class Generator> struct OrderingTopic;
// The general template has no body, so using a test with a generator that has no specialisation
// fails to compile. The title is expected both as the dialog's window title and as the set's
// description.
template <> struct OrderingTopic<MOrderingNumbersGenerator>
{
    static constexpr const char* title = "Ordering Numbers";
    static constexpr const char* formName = "MOrderingNumbersOptions";
    static constexpr bool bars = false;
};
// With bars set, checkOrdering demands at least one number in absolute value bars and at most half
// of them; for the plain topic it demands none.
template <> struct OrderingTopic<MOrderingAbsoluteValuesGenerator>
{
    static constexpr const char* title = "Ordering with Absolute Values";
    static constexpr const char* formName = "MOrderingAbsoluteValuesOptions";
    static constexpr bool bars = true;
};

template <class Generator> class Ordering : public TopicTest
{
};

using OrderingTopics = testing::Types<MOrderingNumbersGenerator, MOrderingAbsoluteValuesGenerator>;
// Runs the typed tests below once for each generator in the list. The two at the end are plain
// tests, as they need no generator.
TYPED_TEST_SUITE(Ordering, OrderingTopics);

QCheckBox* boxOf(QWidget* d, const char* name) { return d->findChild<QCheckBox*>(QLatin1String(name)); }
// Integers, mixed, improper, decimals as checked in the dialog.
QString kindsChecked(QWidget* d)
{
    // One digit per kind in the order of the names, so "0110" means mixed and improper fractions
    // without integers or decimals.
    QString kinds;
    for (const char* name : { "checkBoxNumbersIntegers", "checkBoxNumbersMixedFractions",
             "checkBoxNumbersImproperFractions", "checkBoxNumbersDecimals" })
        kinds += boxOf(d, name)->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return kinds;
}

TYPED_TEST(Ordering, DialogShowsTheCountKeepsAKindAndPresetsKeepTheTerminology)
{
    using Topic = OrderingTopic<TypeParam>;
    TypeParam set;
    auto* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QLatin1String(Topic::title));
    EXPECT_EQ(d->objectName(), QLatin1String(Topic::formName));
    EXPECT_EQ(d->width(), 972);
    EXPECT_GE(d->height(), 580);
    showAndExpose(d);

    auto* slider = widget<QSlider>(d, "horizontalSliderNumberCount");
    auto* count = widget<QLabel>(d, "labelNumberCount");
    ASSERT_TRUE(slider && count);
    // The slider holds an index, four less than the count: 2 stands for 6 numbers, and its range
    // of 0 to 6 for 4 to 10.
    EXPECT_EQ(slider->value(), 2);
    EXPECT_EQ(slider->maximum(), 6);
    EXPECT_EQ(count->text(), QStringLiteral("6"));
    EXPECT_EQ(kindsChecked(d), QStringLiteral("1000"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonSignEither")->isChecked());
    EXPECT_TRUE(boxOf(d, "checkBoxAllowZero")->isChecked());
    EXPECT_FALSE(boxOf(d, "checkBoxAscendingDescendingTerminology")->isChecked());
    EXPECT_EQ(boxOf(d, "checkBoxAscendingDescendingTerminology")->text(),
        QStringLiteral("Use \"ascending/descending\" terminology"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexity1")->isChecked());

    // The slider's keys move it; the label follows once the change is taken in.
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Home);
    // Waits for the label instead of reading it at once, because it is updated a little after the
    // key press.
    QTRY_COMPARE(count->text(), QStringLiteral("4"));
    EXPECT_EQ(d->fields.numberCountIndex, 0);
    QTest::keyClick(slider, Qt::Key_End);
    QTRY_COMPARE(count->text(), QStringLiteral("10"));
    // The dialog shows 10 by now; the set still has its first count, since nothing has been taken
    // over from the dialog.
    EXPECT_EQ(set.numberCount(), 6) << "the set keeps its own copy until the dialog is accepted";

    // Unchecking the only kind brings integers back at once.
    clickIndicator(boxOf(d, "checkBoxNumbersIntegers"));
    EXPECT_EQ(kindsChecked(d), QStringLiteral("1000"));
    EXPECT_EQ(d->fields.numbersIntegers, 1);

    // Switched on before the presets run: they must leave it as it is, and only a value other than
    // the default can show that.
    clickIndicator(boxOf(d, "checkBoxAscendingDescendingTerminology"));
    struct Preset
    {
        const char* button;
        const char* kinds;
    };
    // Easy comes last because the dialog already starts with its kinds, "1000": tried first, it
    // would pass even if the button did nothing.
    for (const Preset& p : { Preset { "medium", "0001" }, Preset { "hard", "0110" }, Preset { "easy", "1000" } }) {
        // These four steps take the controls away from their defaults, so the preset has something
        // to restore. The click on zero is a toggle and works as one because the preset before
        // left the box checked.
        QTest::keyClick(slider, Qt::Key_End);
        clickIndicator(widget<QRadioButton>(d, "radioButtonSignNegative"));
        clickIndicator(boxOf(d, "checkBoxAllowZero"));
        clickIndicator(widget<QRadioButton>(d, "radioButtonComplexity4"));
        // The word template is needed because the type of d depends on the type parameter.
        QTest::mouseClick(d->template findChild<QPushButton*>(QLatin1String(p.button)), Qt::LeftButton);
        EXPECT_EQ(kindsChecked(d), QLatin1String(p.kinds)) << p.button;
        EXPECT_EQ(slider->value(), 2) << p.button;
        EXPECT_EQ(count->text(), QStringLiteral("6")) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonSignEither")->isChecked()) << p.button;
        EXPECT_TRUE(boxOf(d, "checkBoxAllowZero")->isChecked()) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexity1")->isChecked()) << p.button;
        EXPECT_TRUE(boxOf(d, "checkBoxAscendingDescendingTerminology")->isChecked()) << p.button << " keeps it";
    }
    EXPECT_TRUE(waitForSamplesOf(d));

    set.optionsFromDialog();
    EXPECT_EQ(set.fields.ascendingDescendingTerminology, 1);
    EXPECT_EQ(set.numberCount(), 6);

    // Settings given to the dialog show in its controls.
    set.fields = { 5, 0, 1, 0, 1, 1, 0, 0, 2 };
    set.optionsToDialog();
    // Two steps are needed: the call above fills the dialog's fields, and this one carries them
    // into the controls.
    d->updateData(false);
    EXPECT_EQ(slider->value(), 5);
    EXPECT_EQ(count->text(), QStringLiteral("9"));
    EXPECT_EQ(kindsChecked(d), QStringLiteral("0101"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonSignNegative")->isChecked());
    EXPECT_FALSE(boxOf(d, "checkBoxAllowZero")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexity3")->isChecked());
}

TYPED_TEST(Ordering, StoredRecordGoldenRoundTripNewerCutAndClamped)
{
    TypeParam set;
    set.setMultipleChoice(true);
    set.fields = { 6, 0, 1, 1, 0, 1, 0, 1, 3 };
    // Schema and question type, then the settings in the struct's order: the count, four bytes for
    // the kinds, the sign, two bytes for zero and terminology, and the complexity. Five 4-byte
    // numbers and six single bytes make 26.
    const QByteArray tail =
        Bytes().i32(1).i32(1).i32(6).u8(0).u8(1).u8(1).u8(0).i32(1).u8(0).u8(1).i32(3);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // A count past ten numbers, no kind, a sign and an order past their last choices are
    // brought back to what the dialog allows, and the set still makes its questions.
    TypeParam clamped;
    // Traced: count index 40 becomes 6, which is ten numbers; with the four kinds at 0, integers
    // come back; sign -3 becomes 0 and complexity 9 becomes 3.
    loadSet(clamped,
        withTail(record, tail.size(), Bytes().i32(1).i32(0).i32(40).u8(0).u8(0).u8(0).u8(0).i32(-3).u8(1).u8(1).i32(9)));
    EXPECT_EQ(clamped.fields.numberCountIndex, 6);
    EXPECT_EQ(clamped.numberCount(), 10);
    EXPECT_EQ(clamped.fields.numbersIntegers, 1);
    EXPECT_EQ(clamped.fields.sign, 0);
    EXPECT_EQ(clamped.fields.complexity, 3);
    zvSrand(5);
    std::unique_ptr<MExpQuestion> q(clamped.makeQuestion());
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->getQuestion().count(), 19) << "ten numbers and nine commas";

    expectNewerAndCutRecordsRefused<TypeParam>(record, tail);
}

TYPED_TEST(Ordering, DirectionsByComplexityAndTerminology)
{
    TypeParam set;
    // Rows are the complexities, columns the terminology. Rows 0 and 1 ask for rising order and
    // rows 2 and 3 for falling; the odd ones also want the symbol between the numbers.
    const char* expected[4][2] = {
        { "Order the numbers from least to greatest.", "Write the numbers in ascending order." },
        { "Order the numbers from least to greatest.  Use the < symbol in between each sorted number.",
            "Write the numbers in ascending order.  Use the < symbol in between each sorted number." },
        { "Order the numbers from greatest to least.", "Write the numbers in descending order." },
        { "Order the numbers from greatest to least.  Use the > symbol in between each sorted number.",
            "Write the numbers in descending order.  Use the > symbol in between each sorted number." },
    };
    for (int c = 0; c < 4; ++c) {
        for (int terms = 0; terms < 2; ++terms) {
            set.fields.complexity = c;
            set.fields.ascendingDescendingTerminology = terms;
            // Must follow both assignments: the text is worked out from the settings here.
            set.setDirections();
            EXPECT_EQ(set.directions().ToQString(), QLatin1String(expected[c][terms])) << c << terms;
        }
    }
    EXPECT_EQ(set.getDescription().ToQString(), QLatin1String(OrderingTopic<TypeParam>::title));
}

// Every number these topics draw is a whole number of sixtieths (halves, thirds, quarters,
// tenths): the exact value in sixtieths, or a flag when it is not one.
bool sixtieths(const MExpression& e, qint64& out)
{
    // 2/3 gives 40, 0.3 gives 18 and 1.75 gives 105. The tolerance takes up the rounding of
    // doubles, and NaN or infinity is refused before it can reach the conversion. On false, out is
    // left as it was.
    const double v = valueOf(e) * 60;
    if (!std::isfinite(v) || std::fabs(v - std::round(v)) > 1e-6)
        return false;
    out = std::llround(v);
    return true;
}

// A list of numbers joined by one separator: the numbers, or a failure text.
QString readList(const MMathList& list, const QString& separator, QList<const MExpression*>& numbers)
{
    // Numbers stand at the even places and separators at the odd ones, so four numbers make seven
    // items. The pointers collected lead into the list given, which has to outlive them.
    numbers.clear();
    for (int i = 0; i < list.count(); ++i) {
        const MMathObject* item = list.itemAt(i);
        if (i % 2 == 0) {
            if (!item || !item->expression())
                return QStringLiteral("item %1 is not a number").arg(i);
            numbers << item->expression();
        } else if (plainText(MMathList(*item)) != separator) {
            return QStringLiteral("item %1 is not \"%2\"").arg(i).arg(separator);
        }
    }
    // A list of proper form has an odd count. An empty one is refused here as well, since its
    // count is even.
    return list.count() % 2 == 1 ? QString() : QStringLiteral("the list ends in a separator");
}

// Whether the values run strictly up (or down) the list.
bool strictlyOrdered(const QList<qint64>& values, bool ascending)
{
    // Equal neighbours count as out of order in both directions. A list of one number or none
    // passes.
    for (int k = 1; k < values.size(); ++k) {
        if (ascending ? values[k] <= values[k - 1] : values[k] >= values[k - 1])
            return false;
    }
    return true;
}

// The place of each written number of the choice among the question's; -1 when foreign.
QList<int> placesAmong(const QList<const MExpression*>& choice, const QList<const MExpression*>& shown)
{
    // With 3, -1, 2 shown, the choice -1, 2, 3 gives 1, 2, 0. A place already taken is passed
    // over, so a number listed twice but shown once gets -1 the second time.
    QList<int> places;
    for (const MExpression* c : choice) {
        int at = -1;
        for (int k = 0; k < shown.size() && at < 0; ++k) {
            if (MExpression::isEqual(*c, *shown[k]) && !places.contains(k))
                at = k;
        }
        places << at;
    }
    return places;
}

template <class Generator> QString checkOrdering(const OrderingFields& f, MExpQuestion& q)
{
    // Returns the first failure as text, or an empty string. The question's numbers are checked
    // first, because the choices are then judged by their values.
    const bool withBars = OrderingTopic<Generator>::bars;
    const int n = f.numberCountIndex + 4;
    // The numbers are read in place: the list must outlive the pointers.
    const MMathList question = q.getQuestion();
    QList<const MExpression*> shown;
    QString failure = readList(question, QStringLiteral(", "), shown);
    if (!failure.isEmpty())
        return QStringLiteral("question: ") + failure;
    if (shown.size() != n)
        return QStringLiteral("%1 numbers shown, not %2").arg(shown.size()).arg(n);

    const bool integersOnly = f.numbersIntegers && !f.numbersMixedFractions && !f.numbersImproperFractions && !f.numbersDecimals;
    // The limit in sixtieths. Integers of either sign reach n, those of one sign 2n, so that one
    // side of zero still has enough of them: four of either sign stay within 240, that is -4 to 4,
    // and ten of one sign within 1200. The other kinds stay below 5 or 10.
    const qint64 largest = 60 * (integersOnly ? (f.sign == 2 ? n : 2 * n) : (f.sign == 2 ? 5 : 10));
    QList<qint64> values;
    int barred = 0;
    for (const MExpression* e : shown) {
        qint64 v = 0;
        if (!sixtieths(*e, v))
            return QStringLiteral("a number is no whole number of sixtieths");
        // The value read is the one with the bars applied, so it can only fail to be positive when
        // the number inside is 0.
        const bool bars = e->kind == MExpression::Abs;
        barred += bars ? 1 : 0;
        if (bars && v <= 0)
            return QStringLiteral("a number in bars is not positive");
        if (v == 0 && !f.allowZero)
            return QStringLiteral("0 without allowZero");
        // Integers may sit on the limit itself; fractions and decimals must stay inside it.
        if (integersOnly ? (v % 60 != 0 || std::abs(v) > largest) : std::abs(v) >= largest)
            return QStringLiteral("%1/60 is outside the range").arg(v);
        // Numbers in bars are exempt: their value is positive whatever sign was asked for.
        if (!bars && ((f.sign == 0 && v < 0) || (f.sign == 1 && v > 0)))
            return QStringLiteral("%1/60 has the wrong sign").arg(v);
        values << v;
    }
    // The half is rounded down: up to 2 of 4, 3 of 7 or 5 of 10 numbers may stand in bars.
    if (withBars ? (barred < 1 || barred > n / 2) : barred != 0)
        return QStringLiteral("%1 numbers in bars").arg(barred);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < i; ++j) {
            // 0.2 is 12 sixtieths. So 1/3 and 1/4, at 20 and 15, are too close, while 1/2 and 3/4,
            // at 30 and 45, are not. This also rules out two equal values, such as 3 and a barred
            // -3.
            if (std::abs(values[i] - values[j]) < 12)
                return QStringLiteral("values %1/60 and %2/60 are less than 0.2 apart").arg(values[j]).arg(values[i]);
        }
    }
    // Either direction is refused, whichever was asked for: a list already in order would leave
    // nothing, or only a reversal, to do.
    if (strictlyOrdered(values, true) || strictlyOrdered(values, false))
        return QStringLiteral("the numbers are shown in order");
    // When either sign is asked for without zero, both must turn up. The topic with bars is left
    // out, since its barred numbers are positive in value anyway.
    if (!withBars && f.sign == 2 && !f.allowZero
        && (std::all_of(values.begin(), values.end(), [](qint64 v) { return v > 0; })
            || std::all_of(values.begin(), values.end(), [](qint64 v) { return v < 0; })))
        return QStringLiteral("one sign only");

    // Complexities 0 and 1 go from least to greatest, 2 and 3 the other way.
    const bool ascending = f.complexity <= 1;
    const QString separator = f.complexity == 1 ? QStringLiteral(" < ")
        : f.complexity == 3                     ? QStringLiteral(" > ")
                                                : QStringLiteral(", ");
    const int count = q.choiceCount();
    if (count < 2)
        return QStringLiteral("%1 choices").arg(count);
    failure = choicesDistinct(q, count);
    if (!failure.isEmpty())
        return failure;
    QList<int> answerPlaces;
    for (int i = 0; i < count; ++i) {
        QList<const MExpression*> listed;
        failure = readList(q.choice(i), separator, listed);
        if (!failure.isEmpty())
            return QStringLiteral("choice %1: ").arg(i) + failure;
        // Looked up by place and not by value alone, so a choice has to use the same numbers as
        // the question, with none left out or repeated.
        const QList<int> places = placesAmong(listed, shown);
        if (listed.size() != n || places.contains(-1))
            return QStringLiteral("choice %1 does not list the question's numbers as written").arg(i);
        QList<qint64> order;
        for (int k : places)
            order << values[k];
        const bool right = strictlyOrdered(order, ascending);
        // Fails in both directions: an answer that is out of order, and another choice that
        // happens to be in order.
        if (right != (i == q.answerIndex()))
            return QStringLiteral("choice %1 is %2").arg(i).arg(right ? "in order but not the answer" : "the answer but out of order");
        if (i == q.answerIndex())
            answerPlaces = places;
    }
    // A wrong order is the answer with two numbers exchanged.
    for (int i = 0; i < count; ++i) {
        if (i == q.answerIndex())
            continue;
        QList<const MExpression*> listed;
        // The result can be ignored here: the first pass has already returned if a choice could
        // not be read.
        readList(q.choice(i), separator, listed);
        const QList<int> places = placesAmong(listed, shown);
        int differ = 0;
        for (int k = 0; k < n; ++k)
            differ += places[k] != answerPlaces[k] ? 1 : 0;
        // One exchange changes two places: from 2, 5, 7, 9 to 2, 7, 5, 9 only the second and third
        // differ. More than that would be an order too easily seen to be wrong.
        if (differ != 2)
            return QStringLiteral("choice %1 moves %2 numbers").arg(i).arg(differ);
    }
    return {};
}

TYPED_TEST(Ordering, SweepAnswersInExactOrderAndWrongOrdersNearMisses)
{
    TypeParam set;
    auto combos = sampleSettings(kOrderingTable, 24, 37);
    // The hardest draws: ten mixed numbers and fractions of either sign, and ten of one sign.
    combos << OrderingFields { 6, 0, 1, 1, 0, 2, 0, 0, 3 } << OrderingFields { 6, 1, 0, 0, 0, 0, 1, 0, 1 }
           << OrderingFields { 6, 0, 0, 0, 1, 2, 0, 1, 2 } << OrderingFields { 0, 1, 0, 0, 0, 2, 0, 0, 0 };
    // The seed is fixed, so both topics meet the same settings and a failure can be run again.
    sweepQuestions<TypeParam, OrderingFields>(set, combos, 3701, checkOrdering<TypeParam>);
}

TYPED_TEST(Ordering, SameFirstFiveSameSignatureAndSetsHoldDistinctQuestions)
{
    OrderingDraw a;
    a.count = 6;
    // Gives -2, -1, 0, 1, 2, 3. Changing the sixth number to 9 must leave the signature alone,
    // while changing the fifth from 2 to 8 must alter it.
    for (int k = 0; k < 6; ++k)
        a.shown[k] = MExpression(k - 2);
    OrderingDraw b = a;
    b.shown[5] = MExpression(9);
    EXPECT_EQ(orderingSignature(a, 1), orderingSignature(b, 1)) << "only the first five count";
    // The second argument is part of the signature too: the same numbers under another value must
    // not count as the same question.
    EXPECT_NE(orderingSignature(a, 1), orderingSignature(a, 2));
    b.shown[4] = MExpression(8);
    EXPECT_NE(orderingSignature(a, 1), orderingSignature(b, 1));

    zvSrand(11);
    TypeParam set;
    set.fields.numberCountIndex = 0; // four integers of -4..4: the most alike questions
    fillSet(set, 30);
    ASSERT_EQ(set.questionCount(), 30);
    QSet<QString> signatures;
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(set.questionAt(i)->signature()[0], TypeParam::kKindCode);
        const auto& s = set.questionAt(i)->signature();
        // The bytes are turned into text so that a set can count them: 30 entries at the end mean
        // no two questions share a signature.
        signatures.insert(QString::fromStdString(toHex(QByteArray(reinterpret_cast<const char*>(s.data()), 28))));
    }
    EXPECT_EQ(signatures.size(), 30);
}

TEST(OrderingSteps, AnswerListsJoinTheNumbersInTheAskedDirection)
{
    // The input is in rising order for all four complexities; orderingAnswer has to turn it round
    // itself for the last two.
    OrderingSlots sorted;
    sorted[0] = MExpression(-3);
    sorted[1] = MExpression(1);
    sorted[2] = MExpression(4);
    sorted[3] = MExpression(7);
    sorted[4] = MExpression(99); // past the count: never listed
    const char* expected[4] = { "-3, 1, 4, 7", "-3 < 1 < 4 < 7", "7, 4, 1, -3", "7 > 4 > 1 > -3" };
    for (int c = 0; c < 4; ++c) {
        const MMathList list = orderingAnswer(sorted, 4, c);
        QString text;
        for (int i = 0; i < list.count(); ++i) {
            const MMathObject* item = list.itemAt(i);
            // Numbers are written by value and separators as they stand, so the comparison covers
            // the order, the symbols and the spaces around them.
            text += item->expression() ? QString::number(valueOf(*item->expression())) : plainText(MMathList(*item));
        }
        EXPECT_EQ(text, QLatin1String(expected[c])) << c;
    }
}

TEST(OrderingSteps, ValuesExactlyTwoTenthsApartAreAccepted)
{
    // Ten positive decimals from 0.1 to 9.9: pairs such as 1.3 and 1.1, whose difference in
    // doubles falls just below 0.2, are far enough apart and must turn up.
    OrderingFields f = kOrderingTable.defaults();
    f.numbersIntegers = 0;
    f.numbersDecimals = 1;
    f.sign = 0;
    f.numberCountIndex = 6;
    zvSrand(3);
    int exactlyTwoTenths = 0;
    // Ten numbers make 45 pairs, so 200 rounds look at 9,000 of them.
    for (int round = 0; round < 200; ++round) {
        OrderingDraw draw;
        ASSERT_TRUE(drawOrderingNumbers(f, false, draw));
        for (int i = 0; i < draw.count; ++i) {
            for (int j = 0; j < i; ++j) {
                const double gap = std::fabs(valueOf(draw.shown[i]) - valueOf(draw.shown[j]));
                // Rounded to tenths before comparing, since 1.3 - 1.1 comes out as
                // 0.19999999999999996: it counts as 2 here, while a gap of one tenth gives 1 and
                // fails.
                EXPECT_GE(std::lround(gap * 10), 2);
                // Having passed the line above, a gap under 0.2 can only be two tenths that fell
                // short in doubles.
                exactlyTwoTenths += gap < 0.2 ? 1 : 0;
            }
        }
    }
    // Without this the test could pass on draws that never held such a pair, as they would if the
    // generator compared the raw difference with 0.2.
    EXPECT_GT(exactlyTwoTenths, 0);
}

} // namespace
