/*
 * Checks the order-of-operations topic from its options dialog and stored record down to the
 * single values its builder draws. The central path draws a question's expression into a recording
 * sink, turns the recorded texts back into one line, evaluates that line exactly and compares the
 * value with the marked answer. A second path walks the expression tree and evaluates each
 * operation node on its own. The helpers at the top serve both paths and return an empty string
 * for no fault, so a check can pass on the first fault it meets. Tests that draw numbers directly
 * seed the generator with zvSrand first, which keeps their counts repeatable.
 */
#include "core/drawing/SymbolEncoding.h"
#include "core/drawing/TextMeasure.h"
#include "core/model/MException.h"
#include "generators/factors-and-expressions/MNumericExpressionsAndOOGenerator.h"
#include "generators/factors-and-expressions/OrderOfOperationsBuilder.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include "tests/core/RecordingPaintSink.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/expressions/ExpressionOracle.h"
#include "tests/support/TestSupport.h"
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

class NumericExpressionsTopic : public TopicTest
{
};

using OrderOpsFields = NumericExpressionsAndOOFields;

// The expression in the form that evaluate() reads. Answers, wrong choices and single steps go
// through here; the question itself is read from its drawing instead, so that the two sides of the
// comparison do not share one text.
QString orderOpsInputText(const MExpression& e)
{
    CString text;
    e.toInputText(text);
    return text.ToQString();
}

// What the page writes for the expression, read left to right: each text the drawing puts
// down, an exponent (a run in a smaller face) marked with ^. Quotients are drawn with the
// division sign, so that the reading is one line; the stacked form writes the same tree.
QString orderOpsDrawnText(const MExpression& shown)
{
    // Work on a copy: the inline quotient style must not reach the question's own expression,
    // which the caller goes on to examine.
    MExpression e(shown);
    e.setPrintStyle(MExpression::QuotientInline, false);
    MMathList list { MMathObject(e) };
    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    RecordingPaintSink sink;
    context.setPaintSink(&sink);
    MIntPoint pen(0, 0);
    MLayoutBox box;
    list.layout(&box, &context, &pen, 0);
    QString text;
    int baseSize = 0;
    for (const RecordingPaintSink::Call& call : sink.calls) {
        if (call.kind != RecordingPaintSink::Call::TextAt && call.kind != RecordingPaintSink::Call::TextInRect)
            continue;
        // QFont::pixelSize() is -1 for a font set in points, so the point size times 20 stands in
        // for it. The sizes are only compared with one another, so the unit does not matter as
        // long as one drawing uses the same kind throughout.
        const int size = call.font.pixelSize() > 0 ? call.font.pixelSize() : qRound(call.font.pointSizeF() * 20);
        // The first text drawn sets the normal size. This holds because an expression opens with
        // an operand or a parenthesis, never with an exponent.
        if (baseSize == 0)
            baseSize = size;
        // Each smaller run gets its own ^, so 3 squared plus 4 reads as 3^2+4. The sweep counts
        // these marks as the number of squares, which needs an exponent to arrive as one run.
        if (size < baseSize)
            text += QLatin1Char('^');
        // Operators drawn in a symbol font arrive as that font's codes; without the conversion
        // neither evaluate() nor the count of division signs would recognise them.
        text += isSymbolFont(call.font) ? symbolCodesToUnicode(call.text) : call.text;
    }
    return text;
}

// The numbers a reading shows, in order (an exponent counts as a number).
QList<int> orderOpsNumbers(const QString& reading)
{
    QList<int> numbers;
    // Digits only, with no sign: in 12-3 the minus is an operator, so the numbers are 12 and 3.
    // For 2^2+5 the list is 2, 2, 5.
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    for (auto it = digits.globalMatch(reading); it.hasNext();)
        numbers << it.next().captured().toInt();
    return numbers;
}

// Relies on the fraction being in lowest terms with a positive denominator; 4/2 kept as such would
// not count as whole.
bool orderOpsIsWhole(const Rational& r) { return r.den == 1; }

// Every operation node the nested manner made: all but the leaves and the -1 × x that
// writes a subtraction. The first operation is the one without such a node below it.
void orderOpsSteps(const MExpression& e, QList<const MExpression*>& steps, bool& hasStepBelow)
{
    hasStepBelow = false;
    if (e.kind == MExpression::Leaf)
        return;
    // A subtraction such as 5 - 3 is a sum of 5 and the product -1 × 3. That inner product is no
    // operation of its own, and counting it would make 5 - 3 look like two steps.
    const bool negation = e.kind == MExpression::Product && e.childCount() == 2 && e.childAt(0)->isLeaf()
        && orderOpsInputText(*e.childAt(0)) == QStringLiteral("-1");
    // Only the negation case uses this result, since any other operation reports true for itself.
    // For 5 - 3 the product -1 × 3 reports false and the sum stays a first operation; for 5 - (2 ×
    // 3) the inner 2 × 3 reports true through the negation.
    bool below = false;
    for (int i = 0; i < e.childCount(); ++i) {
        bool childBelow = false;
        orderOpsSteps(*e.childAt(i), steps, childBelow);
        below = below || childBelow || (e.childAt(i)->kind != MExpression::Leaf && !negation);
    }
    if (negation) {
        hasStepBelow = below;
        return;
    }
    // Added after the children have been walked, so inner steps come before the steps that use
    // them. The pointers refer into the caller's tree and are valid only while it lives.
    steps << &e;
    hasStepBelow = true;
}

// The answer the settings allow: not 0, below the answer limit in size, above 0 when asked,
// whole when asked, else halves or thirds with a numerator below the limit of the size.
QString orderOpsAnswerFault(const OrderOpsFields& f, const Rational& a)
{
    const int limit = OrderOfOperationsBuilder::answerLimitFor(f.numRangeAnswers);
    const __int128 size = a.num < 0 ? -a.num : a.num;
    if (a.num == 0)
        return QStringLiteral("answer 0");
    // Compared by multiplying out, which avoids any rounding. With a limit of 10, 7/2 gives 7
    // against 20 and passes, while 10/1 gives 10 against 10 and is refused: the limit itself is
    // already too large.
    if (size >= limit * a.den)
        return QStringLiteral("answer %1 not below %2").arg(a.text()).arg(limit);
    if (f.positiveAnswers && a.num < 0)
        return QStringLiteral("negative answer %1").arg(a.text());
    if (f.integerAnswer && !orderOpsIsWhole(a))
        return QStringLiteral("answer %1 not whole").arg(a.text());
    // Two limits meet here: the value is bounded by the size of the answers, but a fraction's
    // numerator by the size of the numbers. So 11/2 is refused at the smallest number size and
    // allowed at the next, even with the same answer limit.
    if (!orderOpsIsWhole(a) && (a.den > 3 || size >= OrderOfOperationsBuilder::numeratorLimitFor(f.numRange)))
        return QStringLiteral("answer %1 is not a small half or third").arg(a.text());
    return {};
}

OrderOpsFields orderOpsDefaults() { return kNumericExpressionsAndOOTable.defaults(); }

TEST_F(NumericExpressionsTopic, DialogShowsSizesPresetsAndItsSettings)
{
    MNumericExpressionsAndOOGenerator set;
    MNumericExpressionsAndOOOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Numeric Expressions and the Order of Operations"));
    EXPECT_EQ(d->width(), 892);
    EXPECT_GE(d->height(), 640);
    // The sizes are slider positions and steps is the number of operations less two: position 2
    // shows as 8, position 4 as 25, and steps 6 checks the button for eight. The values differ
    // from the defaults, so a control that was never filled in would show up.
    set.fields = { 1, 1, 0, 0, 2, 4, 1, 0, 6, 2 };
    set.setMultipleChoice(true);
    set.optionsToDialog();
    showAndExpose(d);
    auto* numbers = widget<QSlider>(d, "numRange");
    auto* answers = widget<QSlider>(d, "numRangeAnswers");
    auto* numbersLabel = widget<QLabel>(d, "rangeLabel");
    auto* answersLabel = widget<QLabel>(d, "rangeLabelAnswers");
    EXPECT_EQ(numbers->maximum(), 5);
    EXPECT_EQ(answers->maximum(), 5);
    EXPECT_EQ(numbers->value(), 2);
    EXPECT_EQ(numbersLabel->text(), QStringLiteral("8"));
    EXPECT_EQ(answersLabel->text(), QStringLiteral("25"));
    for (const char* on : { "checkBoxExponents", "checkBoxMoreDivision" })
        EXPECT_TRUE(widget<QCheckBox>(d, on)->isChecked()) << on;
    for (const char* off : { "checkBoxPositiveAnswers", "checkBoxIntegerAnswer" })
        EXPECT_FALSE(widget<QCheckBox>(d, off)->isChecked()) << off;
    for (const char* checked : { "multipleChoice", "radioButtonMultiplicationDot", "radioButtonFractionLineNotation",
             "radioButtonEightSteps", "radioButtonParensYes" })
        EXPECT_TRUE(widget<QRadioButton>(d, checked)->isChecked()) << checked;
    EXPECT_EQ(widget<QCheckBox>(d, "checkBoxExponents")->text(), QStringLiteral("Allow exponents (positive base only)"));
    EXPECT_TRUE(waitForSamplesOf(d));
    QTest::qWait(200); // the preview paints the samples after they arrive
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("numeric-expressions-dialog.png")));

    // Each slider shows the number its position stands for.
    const struct
    {
        QSlider* slider;
        QLabel* label;
        int position;
        const char* text;
    } sizes[] = { { numbers, numbersLabel, 5, "20" }, { numbers, numbersLabel, 0, "5" }, { numbers, numbersLabel, 3, "10" },
        { answers, answersLabel, 5, "100" }, { answers, answersLabel, 0, "5" }, { answers, answersLabel, 1, "6" } };
    for (const auto& s : sizes) {
        s.slider->setValue(s.position);
        // Setting the slider down and up again makes Qt emit sliderPressed and sliderReleased, as
        // a drag by hand would, in addition to the valueChanged from setValue.
        s.slider->setSliderDown(true);
        s.slider->setSliderDown(false);
        QCoreApplication::processEvents();
        EXPECT_EQ(s.label->text(), QLatin1String(s.text));
    }
    clickIndicator(widget<QRadioButton>(d, "radioButtonNineSteps"));
    EXPECT_EQ(d->fields.steps, 7);

    struct Preset
    {
        const char* button;
        OrderOpsFields expected;
    };
    // The loop above left the sliders at 3 and 1 and the dot and fraction line are still chosen,
    // so the first preset has to change all of them. Easy comes last on purpose of the closing
    // check, which expects the table's defaults.
    for (const Preset& p : { Preset { "hard", { 1, 0, 0, 1, 0, 3, 0, 1, 5, 1 } },
             Preset { "medium", { 1, 0, 1, 1, 0, 3, 0, 1, 4, 0 } }, Preset { "easy", { 0, 0, 1, 1, 0, 3, 0, 1, 2, 0 } } }) {
        QTest::mouseClick(d->findChild<QPushButton*>(QLatin1String(p.button)), Qt::LeftButton);
        // memcmp compares every byte of the struct, so this works only while the fields leave no
        // padding between them.
        EXPECT_EQ(std::memcmp(&d->fields, &p.expected, sizeof p.expected), 0) << p.button;
        EXPECT_EQ(numbersLabel->text(), QStringLiteral("5")) << p.button;
        EXPECT_EQ(answersLabel->text(), QStringLiteral("10")) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonMultiplicationCross")->isChecked()) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonDivisionSymbolNotation")->isChecked()) << p.button;
    }
    EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked()) << "presets keep the question type";
    EXPECT_TRUE(waitForSamplesOf(d));
    set.optionsFromDialog();
    const OrderOpsFields defaults = orderOpsDefaults();
    EXPECT_EQ(std::memcmp(&set.fields, &defaults, sizeof defaults), 0);
}

TEST_F(NumericExpressionsTopic, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MNumericExpressionsAndOOGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 1, 0, 1, 0, 4, 2, 1, 0, 7, 2 };
    // The second number is the answer type, 1 here because the set is multiple choice. Then come
    // the four switches as single bytes and the six numbers as 32-bit integers, in the order of
    // the fields; a change in order or width breaks files already saved.
    const QByteArray tail
        = Bytes().i32(1).i32(1).u8(1).u8(0).u8(1).u8(0).i32(4).i32(2).i32(1).i32(0).i32(7).i32(2);
    MNumericExpressionsAndOOGenerator back;
    const QByteArray record = storedRoundTrip(set, tail, back);
    ASSERT_FALSE(record.isEmpty());
    // The loaded set's dialog opens on the stored options (the framework hands them over
    // before it shows the dialog).
    MNumericExpressionsAndOOOptions* d = back.dialog();
    ASSERT_NE(d, nullptr);
    back.optionsToDialog();
    showAndExpose(d);
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonNineSteps")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonMultiplicationDot")->isChecked());
    EXPECT_EQ(widget<QLabel>(d, "rangeLabel")->text(), QStringLiteral("15"));
    EXPECT_TRUE(waitForSamplesOf(d));

    const auto stored = [](std::array<qint32, 6> ints) {
        Bytes b;
        // Switch bytes other than 0 and 1 must load as plain 1, so 3 and 9 both become 1. The
        // answer type is 0 here, against 1 in the original record, which shows that the replaced
        // tail was really read.
        b.i32(1).i32(0).u8(3).u8(0).u8(0).u8(9);
        for (qint32 v : ints)
            b.i32(v);
        return QByteArray(b);
    };
    MNumericExpressionsAndOOGenerator clamped;
    loadSet(clamped, withTail(record, tail.size(), stored({ 9, -2, 4, -1, 12, 3 })));
    // Each number goes to the nearest end of its range: 9 to 5, -2 to 0, 4 to 1, -1 to 0, 12 to 7
    // and 3 to 2. These ends are also the last positions of the dialog's controls, so a loaded set
    // can always be shown.
    const OrderOpsFields expected { 1, 0, 0, 1, 5, 0, 1, 0, 7, 2 };
    EXPECT_EQ(std::memcmp(&clamped.fields, &expected, sizeof expected), 0);
    EXPECT_EQ(clamped.answerType(), 0);

    expectNewerAndCutRecordsRefused<MNumericExpressionsAndOOGenerator>(record, tail);
}

TEST_F(NumericExpressionsTopic, DirectionsAndTitle)
{
    MNumericExpressionsAndOOGenerator set;
    set.setDirections();
    EXPECT_EQ(set.directions().ToQString(), QStringLiteral("Evaluate each expression."));
    EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Numeric Expressions and the Order of Operations"));
}

// The acceptance test and the size tables, on values written out by hand.
TEST_F(NumericExpressionsTopic, AnswerTestRefusesTheLimitZeroAndHardFractions)
{
    struct Case
    {
        const char* value;
        int numRange;
        int numRangeAnswers;
        bool integer;
        bool positive;
        bool rejected;
    };
    // The texts are parsed into expressions, and the test is on their value: 12-12 must be refused
    // as 0 although no 0 is written in it.
    const Case cases[] = {
        { "9", 0, 3, true, true, false },
        { "10", 0, 3, true, true, true },   // the limit itself
        { "-10", 0, 3, true, false, true },
        { "-9", 0, 3, true, false, false },
        { "-9", 0, 3, true, true, true },
        { "12-12", 0, 5, true, false, true },
        { "7/2", 0, 3, true, true, true },  // not whole
        { "7/2", 0, 3, false, true, false },
        { "7/2", 0, 0, false, true, false }, // 3.5 below 5
        { "11/2", 0, 3, false, true, true }, // numerator past 10
        { "11/2", 1, 3, false, true, false },
        { "5/4", 5, 5, false, true, true },  // quarters never
        { "-7/3", 0, 3, false, false, false },
        { "24", 5, 4, true, true, false },
        { "25", 5, 4, true, true, true },
    };
    for (const Case& c : cases) {
        // Only the two sizes are taken from the row. The whole and positive demands go in as
        // arguments and override the defaults, in which both are on; otherwise 7/2 could never be
        // accepted.
        OrderOpsFields f = orderOpsDefaults();
        f.numRange = c.numRange;
        f.numRangeAnswers = c.numRangeAnswers;
        const OrderOfOperationsBuilder builder(f);
        EXPECT_EQ(builder.isAnswerRejected(c.integer, c.positive, MExpression(c.value)), c.rejected)
            << c.value << " at sizes " << c.numRange << ", " << c.numRangeAnswers;
    }

    // Both tables are indexed by slider position. They agree up to position 3 and part after it,
    // 15 and 20 against 25 and 100, so mixing them up would go unnoticed at the small sizes.
    const int largest[] = { 5, 6, 8, 10, 15, 20 };
    const int answers[] = { 5, 6, 8, 10, 25, 100 };
    for (int s = 0; s < 6; ++s) {
        OrderOpsFields f = orderOpsDefaults();
        f.numRange = s;
        f.numRangeAnswers = s;
        const OrderOfOperationsBuilder builder(f);
        int low = 0;
        int high = 0;
        builder.operandRange(low, high);
        // The range reported starts at 1, although the pairs drawn in the next test start at 2.
        EXPECT_EQ(low, 1);
        EXPECT_EQ(high, largest[s]);
        builder.answerLimit(high);
        EXPECT_EQ(high, answers[s]);
    }
}

// Whole quotients at the smallest sizes: always 4 / 2 at the first size, and each of 4 / 2,
// 6 / 2 and 6 / 3 at the second; operands from 2 to the largest, every value drawn.
TEST_F(NumericExpressionsTopic, DrawsStayInTheirRanges)
{
    zvSrand(748);
    for (int size : { 0, 1 }) {
        OrderOpsFields f = orderOpsDefaults();
        f.numRange = size;
        const OrderOfOperationsBuilder builder(f);
        QSet<QString> pairs;
        QSet<int> operands;
        // With at most three pairs and five operands to find, 300 rounds are ample for each to
        // turn up, and the fixed seed makes the outcome the same on every run.
        for (int i = 0; i < 300; ++i) {
            int left = 0;
            int right = 0;
            builder.randomDivisiblePair(left, right);
            pairs << QStringLiteral("%1/%2").arg(left).arg(right);
            builder.randomOperandPair(left, right);
            EXPECT_NE(left, right);
            operands << left << right;
        }
        const QSet<QString> expected = size == 0 ? QSet<QString> { QStringLiteral("4/2") }
                                                 : QSet<QString> { QStringLiteral("4/2"), QStringLiteral("6/2"), QStringLiteral("6/3") };
        EXPECT_EQ(pairs, expected);
        // 2 to 5 makes four values and 2 to 6 makes five.
        EXPECT_EQ(operands.size(), size == 0 ? 4 : 5);
        EXPECT_EQ(*std::min_element(operands.begin(), operands.end()), 2);
    }
}

// A nested build either shows parentheses or asks for the question to be made again; the
// value each build gives with its expression is the expression's value.
TEST_F(NumericExpressionsTopic, BuildsKnowTheirValueAndNestedOnesShowParentheses)
{
    zvSrand(7481);
    OrderOpsFields f = orderOpsDefaults();
    f.numRangeAnswers = 0;
    f.numRange = 4;
    int restarts = 0;
    for (int i = 0; i < 300; ++i) {
        // A new builder for each round, so that a restart asked for in one round cannot still be
        // standing in the next.
        OrderOfOperationsBuilder builder(f);
        const bool exponents = i % 2 == 0;
        const bool integer = i % 3 != 0;
        OrderOpsFraction flatValue;
        const MExpression flat = builder.buildFlatExpression(2 + i % 8, exponents, i % 5 == 0, integer, flatValue);
        const auto flatRead = evaluate(orderOpsInputText(flat)).value;
        ASSERT_TRUE(flatRead);
        // Numerator and denominator are compared separately, so the builder has to hand back its
        // value in lowest terms with the sign on top; 4/2 for 2 would fail here.
        EXPECT_TRUE(flatRead->num == flatValue.num && flatRead->den == flatValue.den) << orderOpsInputText(flat).toStdString();

        OrderOpsFraction value;
        const MExpression e = builder.buildNestedExpression(2 + i % 3, exponents, false, integer, value);
        CString shown;
        e.toMathText(shown, 1, 0, 0, 0, 0, 0);
        // A build that asks for a restart is thrown away by its caller, so neither its parentheses
        // nor its value is held to anything.
        if (builder.restartRequested()) {
            ++restarts;
            continue;
        }
        EXPECT_GE(shown.Find("(", 0), 0) << shown.data();
        const auto read = evaluate(orderOpsInputText(e)).value;
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->num == value.num && read->den == value.den) << shown.data();
    }
    EXPECT_GT(restarts, 0) << "some two-operation builds show no parenthesis";
    EXPECT_LT(restarts, 300);
}

// Every question of a sample of the settings the dialog allows: the value of the expression
// as the page writes it, worked out exactly by the test's own reader, is the answer; the
// expression has the operations, operands, divisions, squares and parentheses the settings
// ask for; the answer is one the settings allow; each wrong choice lies within 6 of it, is
// not 0 (nor below 0 when answers are positive) and differs from every other choice.
TEST_F(NumericExpressionsTopic, SweepAnswersAreTheValuesOfTheExpressionsShown)
{
    MNumericExpressionsAndOOGenerator set;
    const auto combos = sampleSettings(kNumericExpressionsAndOOTable, 16, 748);
    sweepQuestions<MNumericExpressionsAndOOGenerator, OrderOpsFields>(set, combos, 74801,
        [](const OrderOpsFields& f, MExpQuestion& q) -> QString {
            const MMathList question = q.getQuestion();
            const MExpression* e = question.singleExpression();
            if (!e)
                return QStringLiteral("no expression");
            // Reading the drawing catches what the tree would hide: if (2 + 3) × 4 were drawn
            // without its parentheses, the page would say 14 while the tree still gave 20.
            const QString reading = orderOpsDrawnText(*e);
            const Evaluation shown = evaluate(reading);
            if (!shown.value)
                return QStringLiteral("cannot read \"%1\": %2").arg(reading, shown.error);
            const MExpression* answerItem = q.choice(q.answerIndex()).singleExpression();
            if (!answerItem)
                return QStringLiteral("no answer");
            const auto answer = evaluate(orderOpsInputText(*answerItem)).value;
            if (!answer || !(*answer == *shown.value))
                return QStringLiteral("\"%1\" is %2, not the answer").arg(reading, shown.value->text());
            const QString fault = orderOpsAnswerFault(f, *answer);
            if (!fault.isEmpty())
                return fault;
            if (!f.integerAnswer && !orderOpsIsWhole(*answer) && answerItem->kind != MExpression::Quotient)
                return QStringLiteral("a fraction answer is not written as one");

            // What the expression is made of.
            const QList<int> numbers = orderOpsNumbers(reading);
            // Steps s stands for s + 2 operations, and each takes one number more than the last: s
            // + 3 in all. A square counts as an operation with its exponent as the extra number,
            // so 2 + 3 × 4 and 2^2 + 3 both fit steps 0.
            if (numbers.size() != f.steps + 3)
                return QStringLiteral("\"%1\" has %2 numbers for %3 operations").arg(reading).arg(numbers.size()).arg(f.steps + 2);
            const int largest = OrderOfOperationsBuilder::largestOperandFor(f.numRange);
            for (int n : numbers) {
                if (n < 2 || n > largest)
                    return QStringLiteral("operand %1 outside 2 to %2").arg(n).arg(largest);
            }
            const qsizetype squares = reading.count(QLatin1Char('^'));
            if (!f.exponents && squares > 0)
                return QStringLiteral("a square without exponents");
            const qsizetype divisions = reading.count(QChar(0x00F7));
            if (!f.moreDivision && divisions > 1)
                return QStringLiteral("%1 divisions").arg(divisions);
            // Of the three values of parens, 0 forbids parentheses and 2 demands them; 1 leaves
            // both open and is not checked.
            const bool parentheses = reading.contains(QLatin1Char('('));
            if (f.parens == 0 && parentheses)
                return QStringLiteral("parentheses in \"%1\"").arg(reading);
            CString ascii;
            e->toMathText(ascii, 1, 0, 0, 0, 0, 0);
            if (f.parens == 2 && ascii.Find("(", 0) < 0)
                return QStringLiteral("no parentheses in \"%1\"").arg(reading);

            // Each step: never 0; whole when asked (every quotient of a flat expression, every
            // step of a nested one); later nested steps below the answer limit in size;
            // squares only of a base above 0.
            QList<const MExpression*> steps;
            bool below = false;
            orderOpsSteps(*e, steps, below);
            // With parens 1 the setting does not tell which manner built the expression, so the
            // parentheses shown decide which rules apply to its steps.
            const bool nested = ascii.Find("(", 0) >= 0;
            const int limit = OrderOfOperationsBuilder::answerLimitFor(f.numRangeAnswers);
            for (const MExpression* s : steps) {
                const QString text = orderOpsInputText(*s);
                const auto v = evaluate(text).value;
                if (!v)
                    return QStringLiteral("step %1 has no value").arg(text);
                if (s->kind == MExpression::Power && s->childAt(0)->kind == MExpression::Power)
                    return QStringLiteral("a square of a square");
                if (s->kind == MExpression::Power) {
                    const auto base = evaluate(orderOpsInputText(*s->childAt(0))).value;
                    if (!base || base->num <= 0)
                        return QStringLiteral("square of %1").arg(orderOpsInputText(*s->childAt(0)));
                }
                if (!nested) {
                    if (f.integerAnswer && s->kind == MExpression::Quotient && !orderOpsIsWhole(*v))
                        return QStringLiteral("quotient %1 not whole").arg(text);
                    continue;
                }
                if (v->num == 0)
                    return QStringLiteral("step %1 is 0").arg(text);
                if (f.integerAnswer && !orderOpsIsWhole(*v))
                    return QStringLiteral("step %1 not whole").arg(text);
                // An operation on plain numbers only is exempt from the limit. In (4 × 5) - 12
                // with a limit of 10, the 20 is allowed as a first operation, while a later step
                // reaching 20 is a fault. The inner lists are thrown away; only the flag matters.
                bool firstOperation = true;
                for (int i = 0; i < s->childCount(); ++i) {
                    bool deeper = false;
                    QList<const MExpression*> inner;
                    orderOpsSteps(*s->childAt(i), inner, deeper);
                    firstOperation = firstOperation && !deeper;
                }
                const __int128 size = v->num < 0 ? -v->num : v->num;
                if (!firstOperation && size >= limit * v->den)
                    return QStringLiteral("step %1 reaches the limit %2").arg(text).arg(limit);
            }

            const int count = q.choiceCount();
            if (q.answerFormat() == MQuestion::MultipleChoice) {
                const QString distinct = choicesDistinct(q, count);
                if (!distinct.isEmpty())
                    return distinct;
                for (int i = 0; i < count; ++i) {
                    if (i == q.answerIndex())
                        continue;
                    const MExpression* item = q.choice(i).singleExpression();
                    const auto w = item ? evaluate(orderOpsInputText(*item)).value : std::nullopt;
                    if (!w)
                        return QStringLiteral("wrong choice %1 unreadable").arg(i);
                    // Wrong choice minus answer, by adding the negated answer. The gap must be
                    // whole, so a fraction keeps its denominator: beside 7/2 a choice of 9/2 is 1
                    // away and fits, but 4 is 1/2 away and gives the answer away by its form.
                    const auto gap = add(*w, Rational { -answer->num, answer->den });
                    if (!gap || gap->den != 1 || gap->num == 0 || gap->num > 6 || gap->num < -6)
                        return QStringLiteral("wrong choice %1 is %2 from the answer").arg(w->text(), gap ? gap->text() : QString());
                    if (w->num == 0 || (f.positiveAnswers && w->num < 0))
                        return QStringLiteral("wrong choice %1").arg(w->text());
                }
            }
            return {};
        });
}

// The same expression always has the same signature (expressions the engine takes for the
// same, such as 2 + 3 and 3 + 2, share one); a set of the fewest settings fills with every
// different question it has and then ends cleanly rather than drawing forever.
TEST_F(NumericExpressionsTopic, SameExpressionSameSignatureAndAFullSetEndsCleanly)
{
    MNumericExpressionsAndOOGenerator set;
    set.fields = orderOpsDefaults();
    // Steps 0 is two operations; with answers below 5 and operands of 2 to 5 the supply of
    // different questions is small enough to run out.
    set.fields.steps = 0;
    set.fields.numRangeAnswers = 0;
    zvSrand(7482);
    QHash<QString, QList<qint32>> seen;
    collectSignaturesByText(set, 200, seen);
    const qsizetype distinct = distinctSignatureCount(seen);
    EXPECT_GT(distinct, 10);

    int accepted = 0;
    for (;;) {
        // No question back means that the set found nothing new to offer, which is the clean end
        // this loop waits for.
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        if (!q)
            break;
        ASSERT_EQ(set.acceptQuestion(q.get()), 1);
        // Once accepted, the question belongs to the set, so the pointer lets go of it. The check
        // comes before this, so a refused question is still freed here.
        q.release();
        ASSERT_LT(++accepted, 1000) << "a set of two operations on 2 to 5 never ends";
    }
    // A set that is full must hold at least as many questions as the 200 free draws showed to be
    // different; fewer means that it gave up too early.
    EXPECT_GE(accepted, distinct);
}

TEST_F(NumericExpressionsTopic, SpaceAfterAndAPageOfEachForm)
{
    MNumericExpressionsAndOOGenerator set;
    zvSrand(7483);
    // One form for each setting of parens: the defaults have none, the second demands them and the
    // third allows either.
    const QList<OrderOpsFields> forms {
        orderOpsDefaults(),
        { 1, 1, 0, 0, 2, 4, 1, 0, 4, 2 }, // nested, fraction line, fractional answers
        { 1, 0, 0, 1, 0, 3, 0, 1, 5, 1 }, // Hard
    };
    expectUsualSpaceAndAnsweredSheet(set, forms, QStringLiteral("numeric-expressions-forms.png"));
}

} // namespace
