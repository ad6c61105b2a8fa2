/*
 * Tests the generator of exponent questions from the outside: its dialog, stored record,
 * directions, signatures and the questions it draws. The helpers take a question apart again.
 * readQuestion recovers base and exponent from the question's items alone, rangeFailure holds them
 * against the settings, and answerFailure compares an answer with the power worked out by repeated
 * multiplication. Values pass through the input text of an expression and the oracle's evaluate,
 * so the expected numbers come from the oracle's own exact arithmetic. The checks return an empty
 * string for success and a message otherwise, and a wrong choice must fail the same answerFailure
 * that the right one passes.
 */
#include "core/model/MException.h"
#include "generators/expressions/MExponentsMSGenerator.h"
#include "graphs/MMathList.h"
#include "math/numbers/MNumber.h"
#include "math/numbers/MTerm.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/expressions/ExpressionOracle.h"
#include "tests/generators/rational-numbers/CoordinatePlaneTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtGui/QPageSize>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <cstring>
#include <gtest/gtest.h>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace exponents_test {

using namespace zvtest;

namespace {

class Exponents : public TopicTest
{
};

// The spaces belong to the signs: items are compared with these strings whole, so a sign without
// its spaces is not recognised.
const QString kTimes = QStringLiteral(" \u00D7 ");
const QString kDivided = QStringLiteral(" \u00F7 ");

QString inputTextOf(const MExpression& e)
{
    CString text;
    e.toInputText(text);
    return text.ToQString();
}

// A null item and an item of another type both give an empty string, so callers can compare the
// result without looking at the type first.
QString textOf(const MMathObject* item)
{
    return item && item->type() == MMathObject::Text && item->text() ? item->text()->ToQString() : QString();
}

// The pointer is borrowed from the item. Null stands for anything that is not an expression, which
// lets the readers below test kind and presence in one step.
const MExpression* expressionOf(const MMathObject* item)
{
    return item && item->type() == MMathObject::Expression ? item->expression() : nullptr;
}

// Drops the oracle's message: text it cannot read and text without a value, such as a division by
// zero, both become nullopt.
std::optional<Rational> valueOfText(const QString& text) { return evaluate(text).value; }

std::optional<Rational> valueOfExpression(const MExpression* e)
{
    // Goes by way of the written input text, so 3/2 in the engine's tree is parsed and reduced
    // afresh by the oracle.
    return e ? valueOfText(inputTextOf(*e)) : std::nullopt;
}

// b^n by repeated multiplication.
std::optional<Rational> powerByProducts(const Rational& base, int exponent)
{
    // Starting from 1 makes exponent 0 give 1 without a case of its own. For 3/2 and 3 the product
    // runs 1, 3/2, 9/4, 27/8. The loop ends early once multiply refuses a result that is too
    // large.
    std::optional<Rational> product = Rational { 1, 1 };
    for (int i = 0; i < exponent && product; ++i)
        product = multiply(*product, base);
    return product;
}

// A power item written as b^n with a whole exponent: its base value and exponent.
struct ReadPower
{
    std::optional<Rational> base;
    // -1 means that no exponent has been read. readWords starts from it and refuses the text if it
    // is still there at the end.
    int exponent = -1;
    // The base as written. readRepeatedProduct holds the factors against this text, where equal
    // values written differently would count as different.
    QString baseText;
};

std::optional<ReadPower> readPower(const MMathObject* item)
{
    const MExpression* e = expressionOf(item);
    if (!e || e->kind != MExpression::Power || e->children.size() != 2)
        return std::nullopt;
    // The exponent is a whole expression of its own, so it is evaluated before it is tested: a
    // denominator other than 1 means it is no count of factors.
    const auto exponent = valueOfExpression(e->childAt(1));
    if (!exponent || exponent->den != 1)
        return std::nullopt;
    ReadPower p { valueOfExpression(e->childAt(0)), static_cast<int>(exponent->num), inputTextOf(*e->childAt(0)) };
    if (!p.base)
        return std::nullopt;
    return p;
}

// Items from..to-1 of a list as one text the oracle reads: expressions bracketed, the
// printed signs as operators.
QString joinedInput(const MMathList& list, int from, int to)
{
    // The brackets keep a fraction in one piece beside a division sign: (9/4)/(3/2) is 3/2, while
    // 9/4/3/2 would be worked from the left to 3/8. An item that is neither an expression nor one
    // of the two signs empties the result, which evaluate then refuses.
    QString text;
    for (int i = from; i < to; ++i) {
        const MMathObject* item = list.itemAt(i);
        if (const MExpression* e = expressionOf(item))
            text += QLatin1Char('(') + inputTextOf(*e) + QLatin1Char(')');
        else if (textOf(item) == kTimes)
            text += QLatin1Char('*');
        else if (textOf(item) == kDivided)
            text += QLatin1Char('/');
        else
            return {};
    }
    return text;
}

// A repeated product b × b × … of items from..to-1: its factor and the number of factors.
std::optional<ReadPower> readRepeatedProduct(const MMathList& list, int from, int to)
{
    // n factors have n - 1 signs between them, 2n - 1 items in all, so an empty range or an even
    // number of items cannot be a product.
    if (to <= from || (to - from) % 2 == 0)
        return std::nullopt;
    ReadPower p;
    const MExpression* first = expressionOf(list.itemAt(from));
    if (!first)
        return std::nullopt;
    p.baseText = inputTextOf(*first);
    p.base = valueOfText(p.baseText);
    // Factors sit at even distances from the start and signs at odd ones. Every factor must be
    // written like the first, so 3/2 × 1 1/2 is refused although the values agree.
    for (int i = from; i < to; ++i) {
        if ((i - from) % 2) {
            if (textOf(list.itemAt(i)) != kTimes)
                return std::nullopt;
        } else {
            const MExpression* e = expressionOf(list.itemAt(i));
            if (!e || inputTextOf(*e) != p.baseText)
                return std::nullopt;
        }
    }
    // Five items, b × b × b, give (5 + 1) / 2 = 3 factors; a single item gives exponent 1.
    p.exponent = (to - from + 1) / 2;
    return p;
}

// Compares whole items and returns the first match, or -1 when there is none.
int indexOfText(const MMathList& list, const QString& text)
{
    for (int i = 0; i < list.count(); ++i) {
        if (textOf(list.itemAt(i)) == text)
            return i;
    }
    return -1;
}

// Looks at how the number is written, since its value cannot tell: 3 3/8 and 27/8 evaluate alike.
// Null counts as not mixed.
bool isMixedNumber(const MExpression* e)
{
    return e && e->kind == MExpression::Leaf && e->term.coefficient().kind == MNumber::Mixed;
}

// The position in the list is the digit itself. Any other word, "ten" included, gives -1, which
// readWords takes as unreadable.
int digitWord(const QString& word)
{
    static const QStringList words { "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine" };
    return words.indexOf(word);
}

// The base and exponent a question in words names: "five cubed", "five raised to the power
// of three", "five to the third power".
std::optional<ReadPower> readWords(const QString& text)
{
    static const QStringList ordinals { "zeroth", "first", "second", "third", "fourth", "fifth", "sixth", "seventh",
        "eighth", "ninth" };
    // The text may have been joined from several items, so doubled spaces are dropped before words
    // are counted.
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty() || digitWord(words.first()) < 0)
        return std::nullopt;
    ReadPower p { Rational { digitWord(words.first()), 1 }, -1, words.first() };
    // What follows the base must match one pattern completely: one word, six words for "raised to
    // the power of three", or four for "to the third power". The position in ordinals is the
    // exponent, so "third" gives 3.
    const QStringList rest = words.mid(1);
    if (rest == QStringList { "squared" })
        p.exponent = 2;
    else if (rest == QStringList { "cubed" })
        p.exponent = 3;
    else if (rest.size() == 6 && rest.mid(0, 5).join(' ') == QLatin1String("raised to the power of"))
        p.exponent = digitWord(rest.at(5));
    else if (rest.size() == 4 && rest.at(0) == QLatin1String("to") && rest.at(1) == QLatin1String("the")
        && rest.at(3) == QLatin1String("power"))
        p.exponent = static_cast<int>(ordinals.indexOf(rest.at(2)));
    // Catches both a phrase that fits no pattern and one whose exponent word is not in the lists,
    // because indexOf gives -1 as well.
    if (p.exponent < 0)
        return std::nullopt;
    return p;
}

// Expressions appear in square brackets and texts as they are, which keeps the two apart in
// failure messages. The signature test also uses it to read a verdict.
QString listText(const MMathList& list)
{
    QString text;
    for (int i = 0; i < list.count(); ++i) {
        if (const MExpression* e = expressionOf(list.itemAt(i)))
            text += QLatin1Char('[') + inputTextOf(*e) + QLatin1Char(']');
        else
            text += textOf(list.itemAt(i));
    }
    return text;
}

// The power a question is about, read from the question alone, and for the equivalence form
// whether the other expression has the same value.
struct ReadQuestion
{
    ReadPower power;
    // Has a meaning for the pair form only and stays false for the others.
    bool equivalent = false;
    // While this is not empty, power has not been filled in and its base must not be used.
    QString error;
};

ReadQuestion readQuestion(const ExponentsMSFields& f, const MMathList& q)
{
    ReadQuestion r;
    std::optional<ReadPower> p;
    // Form 0 is words, 1 a repeated product, 3 a pair of expressions. Forms 2 and 4 both show a
    // single power and share the default branch.
    switch (f.complexity) {
    case 0: {
        QString words;
        for (int i = 0; i < q.count(); ++i)
            words += textOf(q.itemAt(i));
        p = readWords(words);
        break;
    }
    case 1: p = readRepeatedProduct(q, 0, q.count()); break;
    case 3: {
        // Without the separator p stays empty, and the common check after the switch reports the
        // question as unreadable.
        const int at = indexOfText(q, QStringLiteral(" and "));
        if (at < 0)
            break;
        // The power may stand on either side but must be a single item: item 0 with " and " at 1,
        // or the last item right after " and ". If both sides are single powers, the left one is
        // taken.
        const bool powerFirst = at == 1 && readPower(q.itemAt(0));
        p = readPower(q.itemAt(powerFirst ? 0 : at + 1));
        if (!p || (!powerFirst && at + 2 != q.count()))
            return { {}, false, QStringLiteral("no single power beside \" and \"") };
        // The side that is not the power can be several items, such as b × b × b, and is evaluated
        // as one text.
        const QString other = powerFirst ? joinedInput(q, at + 1, q.count()) : joinedInput(q, 0, at);
        const auto otherValue = valueOfText(other);
        const auto powerValue = powerByProducts(*p->base, p->exponent);
        if (!otherValue || !powerValue)
            return { {}, false, QStringLiteral("cannot read the other expression '%1'").arg(other) };
        // Equivalent means equal in value, however the other side is written.
        r.equivalent = *otherValue == *powerValue;
        break;
    }
    default:
        if (q.count() == 1)
            p = readPower(q.itemAt(0));
        break;
    }
    if (!p)
        r.error = QStringLiteral("cannot read the power in '%1'").arg(listText(q));
    else
        r.power = *p;
    return r;
}

// The first failure of an answer (or a would-be answer) to the power b^n, empty when it
// answers it: its written form, and the value where one is asked.
QString answerFailure(const ExponentsMSFields& f, const MMathList& a, const ReadQuestion& read)
{
    const ReadPower& p = read.power;
    const auto value = powerByProducts(*p.base, p.exponent);
    if (!value)
        return QStringLiteral("no value");
    // The number of leading items that make up the written form. When a value is asked for, the
    // joint and the value behind it are taken off first.
    int end = a.count();
    // The value form returns from here, so alsoEvaluate has no effect on it: the value is the
    // whole answer and must be one expression.
    if (f.complexity == 4) {
        const MExpression* e = a.count() == 1 ? expressionOf(a.itemAt(0)) : nullptr;
        // Both sides are optionals, so an expression that cannot be read differs from the value
        // and fails too.
        if (!e || valueOfExpression(e) != value)
            return QStringLiteral("'%1' is not %2").arg(listText(a), value->text());
        // Only an improper value that is not whole has to be mixed: 27/8 must read 3 3/8, while
        // 4/9 and 4 stay as they are.
        if (f.baseType == 1 && value->den != 1 && value->num > value->den && !isMixedNumber(e))
            return QStringLiteral("'%1' is not a mixed number").arg(listText(a));
        if (f.baseType == 2 && isMixedNumber(e))
            return QStringLiteral("'%1' is a mixed number").arg(listText(a));
        return {};
    }
    // A pair that is not equivalent has no common value to write, so its answer is the verdict
    // alone even with alsoEvaluate set.
    const bool valueAsked = f.alsoEvaluate && (f.complexity != 3 || read.equivalent);
    if (valueAsked) {
        // For "3 × 3 × 3 = 27" there are seven items: end becomes 5, item 5 is " = " and item 6
        // the value, which leaves items 0 to 4 as the product.
        end = a.count() - 2;
        const QString joint = f.complexity == 3 ? QStringLiteral(", ") : QStringLiteral(" = ");
        if (end < 1 || textOf(a.itemAt(end)) != joint || valueOfExpression(expressionOf(a.itemAt(end + 1))) != value)
            return QStringLiteral("'%1' does not end with%2%3").arg(listText(a), joint, value->text());
    }
    switch (f.complexity) {
    case 3: {
        const QString verdict = read.equivalent ? QStringLiteral("Equivalent") : QStringLiteral("Not equivalent");
        // Requiring exactly one item before the value also rejects "Not equivalent" with a value
        // added, because end then still counts all the items.
        if (end != 1 || textOf(a.itemAt(0)) != verdict)
            return QStringLiteral("'%1' is not %2").arg(listText(a), verdict);
        return {};
    }
    case 2: {
        // Five factors where four are asked for fail on the count, the right count of another
        // factor on the base.
        const auto product = readRepeatedProduct(a, 0, end);
        if (!product || product->exponent != p.exponent || product->base != p.base)
            return QStringLiteral("'%1' is not %2 factors of %3").arg(listText(a)).arg(p.exponent).arg(p.base->text());
        return {};
    }
    default: {
        // Serves words and repeated products, whose answer is a power. It has to be written as
        // one, so 5 alone does not answer "five to the first power".
        const auto power = end == 1 ? readPower(a.itemAt(0)) : std::nullopt;
        if (!power || power->exponent != p.exponent || power->base != p.base)
            return QStringLiteral("'%1' is not %2 ^ %3").arg(listText(a), p.base->text()).arg(p.exponent);
        return {};
    }
    }
}

// What the settings allow of the base and the exponent.
QString rangeFailure(const ExponentsMSFields& f, const MExpQuestion& q, const ReadPower& p)
{
    // Bases and exponents run up to 9 only where nobody has to work out the value. Otherwise they
    // stop at 5 and 4, so the largest whole power is 5^4 = 625 rather than 9^9 = 387420489.
    const bool wide = f.complexity != 4 && !f.alsoEvaluate;
    const int high = wide ? 9 : 5;
    const Rational& b = *p.base;
    // Exponents 0 and 1 depend on their own check boxes alone; the range from 2 upwards applies to
    // the rest.
    if (p.exponent == 0 ? !f.allowPowersOfZero : p.exponent == 1 ? !f.allowPowersOfOne
            : p.exponent < 2 || p.exponent > (wide ? 9 : 4))
        return QStringLiteral("exponent %1").arg(p.exponent);
    switch (f.baseType) {
    case 0:
        if (b.den != 1 || b.num < 2 || b.num > high)
            return QStringLiteral("whole base %1").arg(b.text());
        break;
    case 1:
    case 2: {
        // The value is in lowest terms, so a denominator of 1 means the fraction was really a
        // whole number. The upper limit is on the denominator: at 5, the base 7/5 passes here and
        // 5/7 does not.
        if (b.den == 1 || b.den > high || b.num < 1)
            return QStringLiteral("fraction base %1").arg(b.text());
        if (f.complexity == 0)
            break;
        // The question's own base (of its power, else its first factor): mixed exactly when
        // improper and asked for.
        const MMathList& list = q.getQuestion();
        // Taken from the question's items because the value in p no longer shows whether the base
        // was written as a mixed number.
        const MExpression* item = nullptr;
        for (int i = 0; i < list.count() && !item; ++i) {
            if (const MExpression* e = expressionOf(list.itemAt(i)); e && e->kind == MExpression::Power)
                item = e->childAt(0);
        }
        // A repeated product holds no power, so its first factor shows how the base is written.
        if (!item)
            item = expressionOf(list.itemAt(0));
        const bool improper = b.num > b.den;
        // With base type 1, 3/2 must be written 1 1/2 but 2/3 stays a fraction. With base type 2
        // neither may be mixed.
        if (isMixedNumber(item) != (f.baseType == 1 && improper))
            return QStringLiteral("base %1 written as '%2'").arg(b.text(), item ? inputTextOf(*item) : QString());
        break;
    }
    default: {
        // The base in tenths: 1.5 arrives as 3/2 and gives 3 * 10 / 2 = 15. The division is exact
        // for the denominators let through below.
        const __int128 tenths = b.num * 10 / b.den;
        // One decimal place in lowest terms leaves a denominator of 10, 5 or 2, as in 13/10, 6/5
        // and 3/2. A whole number has 1 and is refused.
        if (b.den != 10 && b.den != 5 && b.den != 2)
            return QStringLiteral("decimal base %1").arg(b.text());
        // Decimal bases run from 1.1 to 9.9 whether or not the value is asked for; high is not
        // used here.
        if (tenths < 11 || tenths > 99 || tenths % 10 == 0)
            return QStringLiteral("decimal base %1").arg(b.text());
        break;
    }
    }
    return {};
}

QCheckBox* checkOf(QWidget* d, const char* name) { return d->findChild<QCheckBox*>(QLatin1String(name)); }

// The order is that of the stored values: the index of a name is its baseType.
const char* const kBaseRadios[] = { "radioButtonWholeNumber", "radioButtonMixedFraction",
    "radioButtonImproperFraction", "radioButtonDecimal" };
// Likewise the index of a name is its complexity, so kFormRadios[4] is the value form.
const char* const kFormRadios[] = { "radioButtonGivenVerbalWriteUsingAnExponent",
    "radioButtonComplexityWriteUsingExponent", "radioButtonComplexityWriteUsingRepeatedMultiplication",
    "radioButtonComplexityDetermineIfEquivalent", "radioButtonComplexityJustEvaluate" };

// The steps build on each other: each click starts from the state the last one left, so moving a
// block changes what the later expectations mean.
TEST_F(Exponents, DialogStartsAtTheDefaultsAndItsRulesFollowTheForm)
{
    MExponentsMSGenerator set;
    MExponentsMSOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Numeric Expressions with Exponents"));
    EXPECT_EQ(d->width(), 972);
    EXPECT_GE(d->height(), 550);
    set.optionsToDialog();
    showAndExpose(d);
    EXPECT_TRUE(widget<QRadioButton>(d, "freeResponse")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonWholeNumber")->isChecked());
    EXPECT_TRUE(checkOf(d, "checkBoxAllowPowersOfZero")->isChecked());
    EXPECT_TRUE(checkOf(d, "checkBoxAllowPowersOfOne")->isChecked());
    EXPECT_FALSE(checkOf(d, "checkBoxAlsoEvaluate")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, kFormRadios[0])->isChecked());
    // Words spell out whole bases only.
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(widget<QRadioButton>(d, kBaseRadios[i])->isEnabled()) << kBaseRadios[i];
    EXPECT_TRUE(waitForSamplesOf(d));

    // A repeated product has no form for exponents 0 and 1: both boxes clear and grey out,
    // and the other bases become available.
    clickIndicator(widget<QRadioButton>(d, kFormRadios[2]));
    EXPECT_FALSE(checkOf(d, "checkBoxAllowPowersOfZero")->isChecked());
    EXPECT_FALSE(checkOf(d, "checkBoxAllowPowersOfOne")->isEnabled());
    EXPECT_EQ(d->fields.allowPowersOfZero, 0);
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonDecimal")->isEnabled());
    clickIndicator(widget<QRadioButton>(d, "radioButtonImproperFraction"));
    clickIndicator(checkOf(d, "checkBoxAlsoEvaluate"));
    EXPECT_EQ(d->fields.baseType, 2);
    EXPECT_EQ(d->fields.alsoEvaluate, 1);

    // The value form: the boxes come back, still off; "Also, evaluate" greys out, kept.
    clickIndicator(widget<QRadioButton>(d, kFormRadios[4]));
    EXPECT_TRUE(checkOf(d, "checkBoxAllowPowersOfZero")->isEnabled());
    EXPECT_FALSE(checkOf(d, "checkBoxAllowPowersOfZero")->isChecked());
    EXPECT_FALSE(checkOf(d, "checkBoxAlsoEvaluate")->isEnabled());
    EXPECT_TRUE(checkOf(d, "checkBoxAlsoEvaluate")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonImproperFraction")->isChecked());

    // Back to words: whole numbers again.
    clickIndicator(widget<QRadioButton>(d, kFormRadios[0]));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonWholeNumber")->isChecked());
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonImproperFraction")->isEnabled());
    EXPECT_EQ(d->fields.baseType, 0);

    struct Preset
    {
        const char* button;
        ExponentsMSFields expected;
    };
    // The values stand in the order baseType, allowPowersOfZero, allowPowersOfOne, alsoEvaluate,
    // complexity. "easy" has to come last, since the checks after the loop expect its words form
    // with exponent 1 allowed.
    for (const Preset& p : { Preset { "hard", { 0, 0, 0, 1, 2 } }, Preset { "medium", { 0, 0, 0, 0, 1 } },
             Preset { "easy", { 0, 1, 1, 0, 0 } } }) {
        QTest::mouseClick(d->findChild<QPushButton*>(QLatin1String(p.button)), Qt::LeftButton);
        EXPECT_EQ(std::memcmp(&d->fields, &p.expected, sizeof p.expected), 0) << p.button;
        // Of the three presets only "easy" uses words. The other two use forms with a repeated
        // product, which keep the box greyed out.
        EXPECT_EQ(checkOf(d, "checkBoxAllowPowersOfOne")->isEnabled(), p.expected.complexity == 0) << p.button;
    }
    EXPECT_TRUE(checkOf(d, "checkBoxAllowPowersOfOne")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));
    d->hide();

    // The dialog shows what the set holds and gives back what it shows.
    set.setMultipleChoice(true);
    // Differs from the "easy" preset still showing in the dialog in every field but
    // allowPowersOfZero, so a control left unset by optionsToDialog shows up.
    set.fields = { 3, 1, 0, 1, 4 };
    set.optionsToDialog();
    showAndExpose(d);
    EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonDecimal")->isChecked());
    EXPECT_TRUE(checkOf(d, "checkBoxAllowPowersOfZero")->isChecked());
    EXPECT_FALSE(checkOf(d, "checkBoxAllowPowersOfOne")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, kFormRadios[4])->isChecked());
    clickIndicator(widget<QRadioButton>(d, "radioButtonMixedFraction"));
    EXPECT_TRUE(waitForSamplesOf(d));
    set.optionsFromDialog();
    // Base type 1 comes from the click, while alsoEvaluate 1 and form 4 must come back as they
    // went in.
    EXPECT_EQ(set.fields.baseType, 1);
    EXPECT_EQ(set.fields.alsoEvaluate, 1);
    EXPECT_EQ(set.fields.complexity, 4);
    EXPECT_EQ(set.answerType(), 1);
}

TEST_F(Exponents, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MExponentsMSGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 2, 0, 0, 1, 3 };
    // The last five values are the fields in their own order: base type 2, both power flags off,
    // alsoEvaluate on, form 3.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(2).u8(0).u8(0).u8(1).i32(3);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // Out of range: clamped; a combination no dialog makes: settled as the dialog would.
    struct Case
    {
        QByteArray stored;
        ExponentsMSFields expected;
    };
    // The first two rows go past the ends: base type 9 becomes 3, flag 7 becomes 1, form -1
    // becomes 0. The third has a repeated product with exponents 0 and 1 allowed, and both flags
    // are cleared. The fourth has words with decimals, and the base goes back to whole.
    const Case cases[] = {
        { Bytes().i32(1).i32(0).i32(9).u8(2).u8(0).u8(7).i32(12), { 3, 1, 0, 1, 4 } },
        { Bytes().i32(0).i32(0).i32(-4).u8(1).u8(1).u8(0).i32(-1), { 0, 1, 1, 0, 0 } },
        { Bytes().i32(1).i32(0).i32(2).u8(1).u8(1).u8(0).i32(1), { 2, 0, 0, 0, 1 } },
        { Bytes().i32(1).i32(0).i32(3).u8(1).u8(0).u8(1).i32(0), { 0, 1, 0, 1, 0 } },
    };
    for (const Case& c : cases) {
        MExponentsMSGenerator loaded;
        loadSet(loaded, withTail(record, tail.size(), c.stored));
        EXPECT_EQ(std::memcmp(&loaded.fields, &c.expected, sizeof c.expected), 0) << toHex(c.stored);
    }

    expectNewerAndCutRecordsRefused<MExponentsMSGenerator>(record, tail);
}

TEST_F(Exponents, DirectionsFollowTheForm)
{
    MExponentsMSGenerator set;
    struct Case
    {
        int complexity;
        bool alsoEvaluate;
        const char* directions;
    };
    // The value form takes no "Then evaluate." even with alsoEvaluate set. The two spaces between
    // sentences are part of the expected text.
    const Case cases[] = {
        { 0, false, "Write each verbal expression as a numeric expression." },
        { 0, true, "Write each verbal expression as a numeric expression.  Then evaluate." },
        { 1, true, "Write each repeated multiplication as a power.  Then evaluate." },
        { 2, false, "Write each power as a repeated multiplication." },
        { 3, false, "Determine if the two expressions are equivalent." },
        { 3, true,
            "Determine if the two expressions are equivalent.  If the two expressions are equivalent, evaluate and "
            "write the answer." },
        { 4, true, "Evaluate." },
    };
    for (const Case& c : cases) {
        set.fields.complexity = c.complexity;
        set.fields.alsoEvaluate = c.alsoEvaluate;
        // One set serves all the cases, so the directions have to be made again after its fields
        // change.
        set.setDirections();
        EXPECT_EQ(set.directions().ToQString(), QLatin1String(c.directions));
        EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Numeric Expressions with Exponents"));
    }
}

// Each question is read back from its own items (number words, the factors of a repeated
// product, the power, the other expression of a pair) and its answer checked against b^n
// worked out by repeated multiplication; every wrong choice fails the same check.
TEST_F(Exponents, SweepAnswersArePowersWorkedOutFromTheQuestion)
{
    MExponentsMSGenerator set;
    auto combos = sampleSettings(kExponentsMSTable, 16, 46);
    // Every form with every kind of base, whatever the sample drew; the check boxes as sampled.
    const qsizetype sampled = combos.size();
    for (int form = 0; form < 5; ++form) {
        for (int baseType = 0; baseType < 4; ++baseType) {
            // A copy, because combos grows in this loop. The index wraps at the number sampled
            // before the loop began, so only sampled settings are reused and never the ones
            // appended here.
            ExponentsMSFields f = combos.at((form * 4 + baseType) % sampled);
            f.complexity = form;
            f.baseType = baseType;
            // Has to follow the two overrides, which also pair words with fractions and decimals.
            // rangeFailure would otherwise look for a kind of base that words cannot name.
            kExponentsMSTable.clamp(f);
            combos << f;
        }
    }
    sweepQuestions<MExponentsMSGenerator, ExponentsMSFields>(set, combos, 4601,
        [](const ExponentsMSFields& f, MExpQuestion& q) -> QString {
            // The order matters: the range and answer checks use the base without testing it, so
            // an unreadable question must return first.
            const ReadQuestion read = readQuestion(f, q.getQuestion());
            if (!read.error.isEmpty())
                return read.error;
            const QString range = rangeFailure(f, q, read.power);
            if (!range.isEmpty())
                return range;
            const QString answer = answerFailure(f, q.choice(q.answerIndex()), read);
            if (!answer.isEmpty())
                return answer;
            if (q.answerFormat() != MQuestion::MultipleChoice)
                return {};
            const int count = q.choiceCount();
            // A pair has just its two verdicts to choose from; the other forms offer five choices.
            if (count != (f.complexity == 3 ? 2 : 5))
                return QStringLiteral("%1 choices").arg(count);
            const QString distinct = choicesDistinct(q, count);
            if (!distinct.isEmpty())
                return distinct;
            for (int i = 0; i < count; ++i) {
                // An empty message here means that this choice is right as well, which would leave
                // the question with two answers.
                if (i != q.answerIndex() && answerFailure(f, q.choice(i), read).isEmpty())
                    return QStringLiteral("wrong choice %1 '%2' answers the question").arg(i).arg(listText(q.choice(i)));
            }
            return {};
        });
}

// The same power in the same form is the same question, whatever else was drawn; a set of
// the twelve powers the value form has without exponents 0 and 1 holds each once, and then
// making another gives up instead of drawing for ever.
TEST_F(Exponents, SamePowerSameSignatureAndAFullSetEndsCleanly)
{
    MExponentsMSGenerator set;
    set.fields = { 0, 0, 0, 0, 4 }; // bases 2 to 5, exponents 2 to 4
    zvSrand(746);
    QHash<QString, QList<qint32>> seen;
    // Nothing is accepted into the set during these draws. 150 of them are expected to meet all 4
    // × 3 = 12 powers, each with one signature that no other power shares.
    collectSignaturesByText(set, 150, seen);
    EXPECT_EQ(seen.size(), 12);
    EXPECT_EQ(distinctSignatureCount(seen), seen.size());

    for (int i = 0; i < 12; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr) << i;
        ASSERT_EQ(set.acceptQuestion(q.get()), 1) << i;
        // Once accepted, the question belongs to the set, so the pointer must let go of it. Up to
        // then a failed assertion still frees it.
        q.release();
    }
    std::unique_ptr<MExpQuestion> more(set.makeQuestion());
    EXPECT_EQ(more, nullptr);

    // In the pair form the verdict is part of the question.
    MExponentsMSGenerator pairs;
    pairs.fields = { 0, 0, 0, 1, 3 };
    QHash<QString, QList<qint32>> verdicts;
    for (int i = 0; i < 200; ++i) {
        std::unique_ptr<MExpQuestion> q(pairs.makeQuestion());
        ASSERT_NE(q, nullptr);
        // Three letters are enough to tell the verdicts apart and cut off the value that follows
        // "Equivalent". Place 4 of the signature holds the verdict flag.
        verdicts[listText(q->choice(q->answerIndex())).left(3)] << q->signature().at(4);
    }
    // Both verdicts must have turned up, or one of the loops below would check nothing.
    ASSERT_EQ(verdicts.size(), 2);
    for (qint32 flag : verdicts.value(QStringLiteral("Equ")))
        EXPECT_EQ(flag, 1);
    for (qint32 flag : verdicts.value(QStringLiteral("Not")))
        EXPECT_EQ(flag, 0);
}

TEST_F(Exponents, WordsAndMixedValues)
{
    EXPECT_STREQ(MExponentsMSGenerator::cardinalWord(0), "zero");
    // Numbers beyond the word list still get a word: 12 gives "ten" here, and -1 gives "tenth"
    // below.
    EXPECT_STREQ(MExponentsMSGenerator::cardinalWord(12), "ten");
    EXPECT_STREQ(MExponentsMSGenerator::ordinalWord(2), "second");
    EXPECT_STREQ(MExponentsMSGenerator::ordinalWord(-1), "tenth");

    // A value form question on 3/2 cubed: 3 3/8 as a mixed number, 27/8 as a fraction.
    for (int baseType : { 1, 2 }) {
        MExponentsMSGenerator set;
        set.fields = { baseType, 0, 0, 0, 4 };
        zvSrand(3);
        bool met = false;
        // The questions are not accepted, so the set never fills up and drawing can go on until
        // 3/2 cubed appears.
        for (int i = 0; i < 2000 && !met; ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_NE(q, nullptr);
            const auto p = readPower(q->getQuestion().itemAt(0));
            ASSERT_TRUE(p.has_value());
            if (*p->base != Rational { 3, 2 } || p->exponent != 3)
                continue;
            met = true;
            const MExpression* value = expressionOf(q->choice(q->answerIndex()).itemAt(0));
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(valueOfExpression(value), (Rational { 27, 8 }));
            EXPECT_EQ(isMixedNumber(value), baseType == 1);
        }
        // Without this the test would pass when the power never came up in 2000 draws.
        EXPECT_TRUE(met) << baseType;
    }
}

// One question of each form, with the bases that print as stacked fractions, mixed numbers
// and decimals, drawn as the page shows it (question, then with its answer, then the key) for
// a person to look at.
TEST_F(Exponents, EachFormIsDrawnForAPerson)
{
    const ExponentsMSFields settings[] = { { 0, 1, 1, 1, 0 }, { 1, 0, 0, 1, 1 }, { 2, 0, 0, 1, 2 }, { 1, 0, 0, 1, 3 },
        { 2, 0, 0, 0, 3 }, { 3, 0, 0, 1, 3 }, { 1, 1, 1, 0, 4 }, { 3, 0, 0, 0, 4 } };
    // These vectors own the sets and questions until the sheet is saved. Being declared first, the
    // sets are destroyed after the questions.
    std::vector<std::unique_ptr<MExponentsMSGenerator>> sets;
    std::vector<std::unique_ptr<MExpQuestion>> questions;
    // Plain pointers, which stay valid as the vector grows because only the owning pointers move.
    QList<MExpQuestion*> sheet;
    const DocumentPage letter(QPageSize::Letter, 0, 720);
    zvSrand(4602);
    for (const ExponentsMSFields& f : settings) {
        sets.push_back(std::make_unique<MExponentsMSGenerator>());
        sets.back()->fields = f;
        // The count before this question is added alternates the answer type: 0 for the first, 1
        // for the second, and so on.
        sets.back()->setAnswerType(questions.size() % 2);
        questions.emplace_back(sets.back()->makeQuestion());
        ASSERT_NE(questions.back(), nullptr);
        sheet << questions.back().get();
    }
    EXPECT_TRUE(saveQuestionSheet(sheet, QStringLiteral("exponents-forms.png")));
}

} // namespace

} // namespace exponents_test
