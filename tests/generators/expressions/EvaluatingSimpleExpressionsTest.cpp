/*
 * Checks a generator whose questions show an algebraic expression and give values for its letters,
 * with the tests' own evaluator as the judge. Questions are judged from their text:
 * readEvaluatingQuestion splits it into expression and values, and evaluatingQuestionFault works
 * the expression out again and returns the first broken rule as text, or an empty string. The
 * sweeps hand that function over as a callback, so a new rule belongs there rather than in a test.
 * The remaining tests cover the options dialog, the stored record, the directions and the
 * signatures. They write settings as brace lists by position, so the order of the fields struct
 * matters throughout.
 */
#include "core/model/MException.h"
#include "generators/expressions/MEvaluatingSimpleExpressionsGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/expressions/ExpressionOracle.h"
#include "tests/generators/rational-numbers/CoordinatePlaneTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <array>
#include <cstring>
#include <gtest/gtest.h>

using namespace zvtest;

namespace {

// Adds nothing to TopicTest; it gives these tests a suite name of their own.
class EvaluatingSimpleExpressions : public TopicTest
{
};

// The steps build on each other: the three-letter part needs the one-step setting loaded at the
// start, and the closing checks read what the last preset, easy, left behind.
TEST_F(EvaluatingSimpleExpressions, DialogKeepsThreeLettersOffOneStepAndPresets)
{
    MEvaluatingSimpleExpressionsGenerator set;
    MEvaluatingSimpleExpressionsOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Evaluating Algebraic Expressions"));
    EXPECT_EQ(d->width(), 892);
    EXPECT_GE(d->height(), 620);
    // By position: exponents, positive answers, whole answers, number size, number format,
    // division notation, steps, variables. The last five are zero-based choices, so steps 0 means
    // one step, variables 1 means two letters and size 3 is the label "1 to 15". The checks below
    // find these values again in the widgets.
    set.fields = { 1, 0, 0, 3, 2, 0, 0, 1 };
    set.setMultipleChoice(true);
    set.optionsToDialog();
    showAndExpose(d);
    auto* slider = widget<QSlider>(d, "numRange");
    auto* range = widget<QLabel>(d, "rangeLabel");
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 5);
    EXPECT_EQ(slider->value(), 3);
    EXPECT_EQ(range->text(), QStringLiteral("1 to 15"));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxExponents")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxPositiveAnswers")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonMixedNumbers")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonFractionLineNotation")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonOneStep")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonTwoVariables")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));
    QTest::qWait(200); // the preview paints the samples after they arrive
    d->grab().save(QFileInfo(QCoreApplication::applicationFilePath()).absolutePath()
        + QStringLiteral("/evaluating-expressions-dialog.png"));

    // Three letters need two operations; fewer letters free one step again, steps kept.
    clickIndicator(widget<QRadioButton>(d, "radioButtonThreeVariables"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonTwoSteps")->isChecked());
    // The stored value counts from zero, so 1 stands for two steps.
    EXPECT_EQ(d->fields.steps, 1);
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonOneStep")->isEnabled());
    clickIndicator(widget<QRadioButton>(d, "radioButtonOneVariable"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonOneStep")->isEnabled());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonTwoSteps")->isChecked());

    // Position 3 is left out because its label, "1 to 15", was checked when the dialog opened.
    const struct
    {
        int position;
        const char* text;
    } sizes[] = { { 0, "1 to 4" }, { 1, "1 to 6" }, { 2, "1 to 10" }, { 4, "1 to 20" }, { 5, "1 to 30" } };
    for (const auto& s : sizes) {
        slider->setValue(s.position);
        // Setting the value alone is not a drag. Pressing and letting go makes Qt emit
        // sliderPressed and sliderReleased, as a user's mouse would, and the event loop then runs
        // whatever was queued before the label is read.
        slider->setSliderDown(true);
        slider->setSliderDown(false);
        QCoreApplication::processEvents();
        EXPECT_EQ(range->text(), QLatin1String(s.text));
    }

    struct Preset
    {
        const char* button;
        EvaluatingSimpleExpressionsFields expected;
    };
    // All three presets expect number size 0, whole numbers and the division symbol. None has
    // three letters, so one step must be enabled after each of them.
    for (const Preset& p : { Preset { "hard", { 1, 0, 0, 0, 0, 1, 2, 1 } },
             Preset { "medium", { 0, 0, 1, 0, 0, 1, 2, 0 } }, Preset { "easy", { 0, 1, 1, 0, 0, 1, 1, 0 } } }) {
        // Moves the slider off position 0 first, so that the "1 to 4" expected below has to come
        // from the preset and not from the pass before.
        slider->setValue(4);
        QTest::mouseClick(d->findChild<QPushButton*>(QLatin1String(p.button)), Qt::LeftButton);
        EXPECT_EQ(std::memcmp(&d->fields, &p.expected, sizeof p.expected), 0) << p.button;
        EXPECT_EQ(range->text(), QStringLiteral("1 to 4")) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonDivisionSymbolNotation")->isChecked()) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonOneStep")->isEnabled()) << p.button;
    }
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonIntegers")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));
    set.optionsFromDialog();
    // These are the easy preset's values, now copied from the dialog into the set.
    EXPECT_EQ(set.fields.steps, 1);
    EXPECT_EQ(set.fields.positiveAnswers, 1);
}

TEST_F(EvaluatingSimpleExpressions, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MEvaluatingSimpleExpressionsGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 1, 0, 1, 4, 3, 0, 2, 2 };
    // The settings follow in field order after two leading integers: three flags of one byte each,
    // then five integers. A change to this layout breaks the comparison with the stored bytes.
    const QByteArray tail = Bytes().i32(1).i32(1).u8(1).u8(0).u8(1).i32(4).i32(3).i32(0).i32(2).i32(2);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // Builds a tail of the same shape as the golden one. Its exponent byte is 7 and both rows
    // below expect 1, so a flag byte above 1 has to be read back as plain 1.
    const auto stored = [](int positive, std::array<qint32, 5> ints) {
        Bytes b;
        b.i32(1).i32(0).u8(7).u8(positive).u8(0);
        for (qint32 v : ints)
            b.i32(v);
        return QByteArray(b);
    };
    struct Case
    {
        QByteArray tail;
        EvaluatingSimpleExpressionsFields expected;
    };
    // In the first row 9, -1, 5, 3 and -2 come back as 5, 0, 1, 2 and 0, each the nearest end of
    // its field's range. In the second row only the steps change, from 0 to 1.
    const Case cases[] = {
        { stored(0, { 9, -1, 5, 3, -2 }), { 1, 0, 0, 5, 0, 1, 2, 0 } },
        // Three letters cannot stand in one operation: the steps move up as the dialog moves them.
        { stored(1, { 0, 1, 1, 0, 2 }), { 1, 1, 0, 0, 1, 1, 1, 2 } },
    };
    for (const Case& c : cases) {
        MEvaluatingSimpleExpressionsGenerator clamped;
        loadSet(clamped, withTail(record, tail.size(), c.tail));
        EXPECT_EQ(std::memcmp(&clamped.fields, &c.expected, sizeof c.expected), 0) << toHex(c.tail);
    }

    // A set stored with three letters and one step shows two steps, one step disabled.
    MEvaluatingSimpleExpressionsGenerator shown;
    // The index picks the second row above, so a row inserted before it would change which record
    // the dialog opens.
    loadSet(shown, withTail(record, tail.size(), cases[1].tail));
    MEvaluatingSimpleExpressionsOptions* opened = shown.dialog();
    shown.optionsToDialog(); // as opening the set's options does
    showAndExpose(opened);
    EXPECT_TRUE(widget<QRadioButton>(shown.dialog(), "radioButtonTwoSteps")->isChecked());
    EXPECT_FALSE(widget<QRadioButton>(shown.dialog(), "radioButtonOneStep")->isEnabled());
    EXPECT_TRUE(waitForSamplesOf(shown.dialog()));

    expectNewerAndCutRecordsRefused<MEvaluatingSimpleExpressionsGenerator>(record, tail);
}

TEST_F(EvaluatingSimpleExpressions, DirectionsAndRangeFollowTheSettings)
{
    MEvaluatingSimpleExpressionsGenerator set;
    // The field is one less than the number of letters, so only 0 takes the singular "value".
    for (int v = 0; v <= 2; ++v) {
        set.fields.variables = v;
        set.setDirections();
        EXPECT_EQ(set.directions().ToQString(),
            v == 0 ? QStringLiteral("Evaluate each using the given value.") : QStringLiteral("Evaluate each using the given values."));
        EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Evaluating Algebraic Expressions"));
    }
    // Indexed by number size, with the same upper ends as the slider's labels. Low and high start
    // at 0, so the call has to write both to pass.
    const int highs[] = { 4, 6, 10, 15, 20, 30 };
    for (int size = 0; size < 6; ++size) {
        set.fields.numberSize = size;
        int low = 0;
        int high = 0;
        set.givenValueRange(low, high);
        EXPECT_EQ(low, 1);
        EXPECT_EQ(high, highs[size]);
    }
}

// The shown expression and the given values, read from the question's text.
struct EvaluatingReading
{
    QString expression;
    Values values;
    QList<QString> givenTexts; // in order, each "x = 2"
    // Empty when the question could be read; otherwise the other members are empty and must not be
    // used.
    QString error;
};

// Takes "x + y; use x = 2, and y = 3" apart into the expression "x + y" and the texts "x = 2" and
// "y = 3". Turning ", and " into ", " first lets one split serve any number of values.
EvaluatingReading readEvaluatingQuestion(MExpQuestion& q)
{
    EvaluatingReading r;
    const QString text = q.getQuestion().toInputText().ToQString();
    const qsizetype use = text.indexOf(QStringLiteral("; use "));
    if (use < 0)
        return { {}, {}, {}, QStringLiteral("no \"; use \"") };
    r.expression = text.left(use);
    QString rest = text.mid(use + 6);
    rest.replace(QStringLiteral(", and "), QStringLiteral(", "));
    r.givenTexts = rest.split(QStringLiteral(", "));
    for (const QString& given : r.givenTexts) {
        const QStringList sides = given.split(QStringLiteral(" = "));
        // The left side must be a single letter and the right side must evaluate without any
        // letters. Everything else gives an Evaluation with no value, which the next check
        // reports.
        const Evaluation v = sides.size() == 2 && sides.at(0).size() == 1 ? evaluate(sides.at(1)) : Evaluation {};
        if (!v.value)
            return { {}, {}, {}, QStringLiteral("cannot read \"%1\"").arg(given) };
        r.values.insert(sides.at(0).at(0), *v.value);
    }
    return r;
}

// Expects lowest terms: 4/2 would not count as whole.
bool evaluatingIsWhole(const Rational& r) { return r.den == 1; }

// The question's own numbers checked with the test's evaluator: the answer is the shown
// expression at the given values; values, answers and wrong choices keep to the kinds and
// bounds the settings ask for. Empty when right.
QString evaluatingQuestionFault(const EvaluatingSimpleExpressionsFields& f, MExpQuestion& q)
{
    const EvaluatingReading r = readEvaluatingQuestion(q);
    if (!r.error.isEmpty())
        return r.error;
    const QString letters = variablesOf(r.expression);
    // A letter given twice is kept once in the values, so the second comparison also catches a
    // repeated letter that leaves another without a value.
    if (letters.size() != f.variables + 1 || r.values.size() != letters.size())
        return QStringLiteral("letters %1, %2 values").arg(letters).arg(r.values.size());
    const int bound = evaluatingGivenValueBound(f.numberSize);
    const QChar first = r.givenTexts.at(0).at(0);
    for (auto it = r.values.cbegin(); it != r.values.cend(); ++it) {
        const Rational v = it.value();
        // Only the first value given takes the chosen number format; the others must be whole.
        // With mixed numbers and two letters, "x = 1 1/2, y = 3" is what passes.
        const int kind = it.key() == first ? f.numberFormat : 0;
        // A fraction is a numerator up to twice its denominator, so it may lie below 1.
        const bool below = kind == 3 ? v.num <= 0 : v.num < v.den;
        // Compares by multiplying out, so nothing is rounded: with a bound of 4, the value 9/2
        // fails because 9 is more than 8.
        if (below || v.num > bound * v.den)
            return QStringLiteral("%1 = %2 outside 1 to %3").arg(it.key()).arg(v.text()).arg(bound);
        // Whole values belong to kind 0 and to no other kind. A whole value of 1 is refused too,
        // although the range shown starts at 1.
        if ((kind == 0) != evaluatingIsWhole(v) || (kind == 0 && v.num == 1))
            return QStringLiteral("%1 = %2 is not of kind %3").arg(it.key()).arg(v.text()).arg(kind);
        if ((kind == 2 || kind == 3) && v.den > 7)
            return QStringLiteral("denominator of %1").arg(v.text());
        // Allows up to three decimal places: 1/8 is 0.125 and passes, 1/3 does not.
        if (kind == 1 && 1000 % v.den != 0)
            return QStringLiteral("%1 is no decimal").arg(v.text());
    }
    if (!f.allowExponents && r.expression.contains(QLatin1Char('^')))
        return QStringLiteral("a power");
    // Captures the number or letters right after a caret, past an opening parenthesis if there is
    // one. A letter is looked up among the given values, so "x ^ y" passes only where y is 2 or 3.
    static const QRegularExpression exponent(QStringLiteral("\\^ \\(?([0-9a-z]+)"));
    for (auto m = exponent.globalMatch(r.expression); m.hasNext();) {
        const QString e = m.next().captured(1);
        const Evaluation value = evaluate(e, r.values);
        if (!value.value || !(*value.value == Rational { 2, 1 } || *value.value == Rational { 3, 1 }))
            return QStringLiteral("exponent %1").arg(e);
    }

    const Evaluation expected = evaluate(r.expression, r.values);
    if (!expected.value)
        return expected.error;
    const Rational x = *expected.value;
    // The answer is evaluated without values, so it has to be a plain number, and it is compared
    // exactly.
    const Evaluation answer = evaluate(q.choice(q.answerIndex()).toInputText().ToQString());
    if (!answer.value || !(*answer.value == x))
        return QStringLiteral("answer is not %1").arg(x.text());
    const double value = static_cast<double>(x.num) / static_cast<double>(x.den);
    // Refuses answers closer to 0 than 0.1, 0 itself included. Both outer limits are exclusive:
    // -23/4 passes and -6 does not, and a fraction just above the answer bound is still accepted.
    if (std::fabs(value) < 0.1 || value >= evaluatingAnswerBound(f.numberSize) + 1 || value <= -6)
        return QStringLiteral("answer %1 out of bounds").arg(x.text());
    if (f.positiveAnswers && x.num < 0)
        return QStringLiteral("negative answer");
    if (f.integerAnswers && !evaluatingIsWhole(x))
        return QStringLiteral("answer not whole");
    // Stricter than for the given values: an answer of 1/4 passes, while 1/8 would need a third
    // place.
    if (f.numberFormat == 1 && 100 % x.den != 0)
        return QStringLiteral("more than two decimal places");
    // For whole and fraction formats a fractional answer needs a denominator below 10 and a
    // numerator below 50, so 49/9 passes and 2/11 does not. Decimals and mixed numbers are exempt
    // here.
    if ((f.numberFormat == 0 || f.numberFormat == 3) && !evaluatingIsWhole(x)
        && (x.den >= 10 || (x.num < 0 ? -x.num : x.num) >= 50))
        return QStringLiteral("fraction %1 too large").arg(x.text());

    if (q.answerFormat() != MQuestion::MultipleChoice)
        return {};
    // Where the expression divides, a fraction's reciprocal (the quotient taken the wrong way
    // round) is one wrong choice.
    const bool divides = q.getQuestion().itemAt(0)->expression()->containsKind(MExpression::Quotient);
    // An answer of 2/3 calls for 3/2 among the choices. 1/3 does not, since its reciprocal is a
    // whole number, and neither does a whole answer.
    bool reciprocalWanted = divides && f.numberFormat != 1 && x.den > 1 && (x.num < -1 || x.num > 1)
        && (!f.positiveAnswers || x.num > 0);
    // Keeps the sign in the numerator: -2/3 turns into -3/2 with a denominator of 2, not -2.
    const Rational reciprocal { x.num < 0 ? -x.den : x.den, x.num < 0 ? -x.num : x.num };
    for (int i = 0; i < q.choiceCount(); ++i) {
        if (i == q.answerIndex())
            continue;
        const Evaluation w = evaluate(q.choice(i).toInputText().ToQString());
        if (!w.value)
            return w.error;
        if (reciprocalWanted && *w.value == reciprocal) {
            // Clearing the flag lets the reciprocal through once. A second copy falls to the
            // distance check below and fails, because such a fraction never differs from its
            // reciprocal by a whole number.
            reciprocalWanted = false;
            continue;
        }
        // Wrong choice minus answer. For 5/2 the choice 9/2 is 2 away and passes, while 3 is only
        // 1/2 away and fails.
        const auto diff = add(*w.value, { -x.num, x.den });
        if (!diff || diff->den != 1 || diff->num == 0 || diff->num < -6 || diff->num > 6)
            return QStringLiteral("wrong choice %1 is neither the answer moved by 1 to 6 nor its reciprocal").arg(w.value->text());
        if (f.positiveAnswers && w.value->num < 0)
            return QStringLiteral("negative wrong choice");
    }
    // The flag is still set only if no choice in the loop matched the reciprocal.
    if (reciprocalWanted)
        return QStringLiteral("no wrong choice is the reciprocal %1").arg(reciprocal.text());
    return choicesDistinct(q, q.choiceCount());
}

// Every answer is the shown expression worked out by the test's own evaluator at the given
// values; values, answers and wrong choices keep to the kinds and bounds the settings ask for.
TEST_F(EvaluatingSimpleExpressions, SweepAnswersAreTheValuesAtTheGivenNumbers)
{
    MEvaluatingSimpleExpressionsGenerator set;
    const auto combos = sampleSettings(kEvaluatingSimpleExpressionsTable, 24, 752);
    sweepQuestions<MEvaluatingSimpleExpressionsGenerator, EvaluatingSimpleExpressionsFields>(
        set, combos, 7521, evaluatingQuestionFault);
}

// A mixed number's whole part may be drawn as large as the bound itself; the value given must
// still lie within the range the dialog shows (1 to 4 here).
TEST_F(EvaluatingSimpleExpressions, MixedNumberValuesStayWithinTheShownRange)
{
    MEvaluatingSimpleExpressionsGenerator set;
    // Thirty copies of one setting: mixed numbers, size 0, one letter, one step. Repeating it
    // gives the draw many chances to reach the bound, where 4 1/2 would be reported as outside 1
    // to 4.
    const QList<EvaluatingSimpleExpressionsFields> mixed(30, { 0, 0, 0, 0, 2, 0, 0, 0 });
    sweepQuestions<MEvaluatingSimpleExpressionsGenerator, EvaluatingSimpleExpressionsFields>(
        set, mixed, 7522, evaluatingQuestionFault);
}

// The signature is the shown expression's hash (which counts letters alike): the same
// expression with other values repeats, and there are still enough for a set of thirty.
TEST_F(EvaluatingSimpleExpressions, SignatureIsTheShownExpressions)
{
    MEvaluatingSimpleExpressionsGenerator set;
    set.fields = { 0, 1, 1, 5, 0, 1, 0, 0 }; // one operation, x and a number up to 30
    zvSrand(5);
    QHash<QString, QList<qint32>> byExpression;
    QSet<QString> questions;
    for (int i = 0; i < 400; ++i) {
        // The test owns each question and drops it at the end of the pass without accepting it
        // into the set, so repeated expressions can turn up here.
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        const EvaluatingReading r = readEvaluatingQuestion(*q);
        const auto& s = q->signature();
        // Copied into a list so that signatures can be compared, kept in the hash and counted in a
        // set.
        const QList<qint32> sig(s.begin(), s.end());
        // The first sighting of an expression records its signature and later ones must match it.
        // Different expressions may still share one, so the reverse is not checked.
        if (byExpression.contains(r.expression)) {
            EXPECT_EQ(byExpression.value(r.expression), sig) << r.expression.toStdString();
        }
        byExpression.insert(r.expression, sig);
        questions.insert(q->getQuestion().toInputText().ToQString());
    }
    // The question text includes the values, so more texts than expressions means some expression
    // returned with other values. Without this, the comparison in the loop might only have seen
    // identical questions.
    EXPECT_GT(questions.size(), byExpression.size()) << "one expression came with different values";

    fillSet(set, 30);
    ASSERT_EQ(set.questionCount(), 30);
    QSet<QList<qint32>> signatures;
    for (int i = 0; i < 30; ++i)
        signatures.insert(QList<qint32>(set.questionAt(i)->signature().begin(), set.questionAt(i)->signature().end()));
    // Thirty different signatures among thirty questions means that no two in the filled set share
    // one.
    EXPECT_EQ(signatures.size(), 30);
}

} // namespace
