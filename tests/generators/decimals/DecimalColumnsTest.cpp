#include "core/model/MException.h"
#include "core/util/RandomHelpers.h"
#include "figures/MFixedCharacterGrid.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "generators/decimals/DecimalColumnSteps.h"
#include "generators/decimals/MDecimalAdditionGenerator.h"
#include "generators/decimals/MDecimalSubtractionGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MFancyText.h"
#include "math/objects/MMathObject.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/rational-numbers/CoordinatePlaneTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtGui/QPageSize>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace decimal_columns_test {

using namespace zvtest;

namespace {

// --- The test's own decimal arithmetic: numbers as integers scaled by a power of ten ------

struct Scaled
{
    quint64 value = 0; // the digits without the point
    int decimals = 0;
    bool valid = false;
};

Scaled scaledOf(QString text)
{
    Scaled s;
    text = text.trimmed();
    if (text.isEmpty() || text.count(QLatin1Char('.')) > 1)
        return s;
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    s.decimals = point < 0 ? 0 : int(text.size() - point - 1);
    for (QChar c : text) {
        if (c == QLatin1Char('.'))
            continue;
        if (!c.isDigit())
            return s;
        s.value = s.value * 10 + quint64(c.digitValue());
    }
    s.valid = text.size() <= 20;
    return s;
}

quint64 powerOfTen(int n)
{
    quint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

quint64 scaledTo(const Scaled& s, int decimals) { return s.value * powerOfTen(decimals - s.decimals); }

// Same value, whatever trailing zeros either text has.
bool sameValue(const Scaled& a, const Scaled& b)
{
    const int k = std::max(a.decimals, b.decimals);
    return scaledTo(a, k) == scaledTo(b, k);
}

// The number as the answer writes it: no trailing zeros after the point, one 0 before it.
QString decimalText(quint64 value, int decimals)
{
    QString digits = QString::number(value).rightJustified(decimals + 1, QLatin1Char('0'));
    QString text = digits.left(digits.size() - decimals) + QLatin1Char('.') + digits.right(decimals);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

// Digits from the first non-zero one to the last.
int significantDigits(quint64 v)
{
    while (v > 0 && v % 10 == 0)
        v /= 10;
    int count = 0;
    for (; v > 0; v /= 10)
        ++count;
    return count;
}

// Digit i (0 the lowest) of a scaled value.
int digitAt(quint64 value, int i) { return int(value / powerOfTen(i) % 10); }

// --- What a question shows, read back from its lists and figures ------------------------

QString plainText(const MMathList& list) { return list.toInputText().ToQString(); }

struct ColumnLabel
{
    QString name;
    QString text;
    double x = 0;
    bool inAnswer = false;
};

// The colour the label's text is drawn in (0xBBGGRR).
int labelTextColor(MLabel& label)
{
    MMathObject* item = label.content().count() == 1 ? label.content().itemAt(0) : nullptr;
    return item && item->fancyText() ? item->fancyText()->textColor : -1;
}

struct ColumnLayoutShown
{
    QString top, bottom;               // as the description gives them (aligned)
    QMap<int, QString> topDigits;      // grid column -> digit
    QMap<int, QString> bottomDigits;
    QMap<QPair<int, int>, QString> marks; // (row, column) -> regrouping mark
    int marksInWork = 0;
    QList<ColumnLabel> result;         // result digits, leftmost first
    int crossOuts = 0;
    int crossOutsInWork = 0;
    QList<int> digitColumns;           // grid columns of the digits, rightmost first
    int answerNotRed = 0;              // answer-shape labels drawn in another colour
};

void readColumnLabels(MShape* shape, bool inAnswer, const char* resultWord, ColumnLayoutShown& shown)
{
    if (!shape)
        return;
    static const QRegularExpression at(QStringLiteral("^(FirstAddend|SecondAddend|Regrouping) at (\\d+), (\\d+)$"));
    for (MLabel* label : shape->labelList()) {
        if (inAnswer && labelTextColor(*label) != 255)
            ++shown.answerNotRed;
        const QString name = label->name.ToQString();
        const QString text = plainText(label->content());
        const QRegularExpressionMatch m = at.match(name);
        if (m.hasMatch()) {
            const int row = m.captured(2).toInt();
            const int col = m.captured(3).toInt();
            if (m.captured(1) == QLatin1String("FirstAddend"))
                shown.topDigits.insert(col, text);
            else if (m.captured(1) == QLatin1String("SecondAddend"))
                shown.bottomDigits.insert(col, text);
            else {
                shown.marks.insert({ row, col }, text);
                shown.marksInWork += inAnswer ? 0 : 1;
            }
            continue;
        }
        if (name.startsWith(QLatin1String(resultWord)) && !name.endsWith(QLatin1String("Decimal")))
            shown.result << ColumnLabel { name, text, label->position.x, inAnswer };
    }
    for (MSimpleLineSegment* s : shape->simpleSegmentList()) {
        if (s->name.ToQString().startsWith(QLatin1String("Cross out"))) {
            ++shown.crossOuts;
            shown.crossOutsInWork += inAnswer ? 0 : 1;
        }
    }
}

bool readColumnLayout(MExpQuestion& q, const char* resultWord, const char* opWord, ColumnLayoutShown& shown)
{
    MShape* work = q.workShape();
    if (!work)
        return false;
    const QString description = work->descriptionText.ToQString();
    const QString lead = QStringLiteral("A vertical %1 layout: ").arg(QLatin1String(
        std::strcmp(opWord, "plus") == 0 ? "addition" : "subtraction"));
    const QString op = QStringLiteral(" %1 ").arg(QLatin1String(opWord));
    if (!description.startsWith(lead) || !description.endsWith(QLatin1Char('.')) || !description.contains(op))
        return false;
    const QString body = description.mid(lead.size(), description.size() - lead.size() - 1);
    shown.top = body.section(op, 0, 0);
    shown.bottom = body.section(op, 1);
    readColumnLabels(work, false, resultWord, shown);
    readColumnLabels(q.answerShape(), true, resultWord, shown);
    std::sort(shown.result.begin(), shown.result.end(),
        [](const ColumnLabel& a, const ColumnLabel& b) { return a.x < b.x; });
    shown.digitColumns = shown.topDigits.keys();
    std::reverse(shown.digitColumns.begin(), shown.digitColumns.end());
    return true;
}

// The red layout already holds the result: printing the answer text beside it as well
// would show a teacher the result twice.
QString resultPrintedTwice(const MExpQuestion& q)
{
    if (!q.alwaysShowWorkShape())
        return QStringLiteral("the layout is not shown in multiple choice");
    if (q.stillShowAnswerWithWorkShape())
        return QStringLiteral("the result is printed again beside its layout");
    return {};
}

// The digit columns of an aligned operand: its digits rightmost first, blanks as -1.
QList<int> operandColumns(const QString& aligned)
{
    QList<int> digits;
    for (qsizetype i = aligned.size() - 1; i >= 0; --i) {
        const QChar c = aligned.at(i);
        if (c == QLatin1Char('.'))
            continue;
        digits << (c.isDigit() ? c.digitValue() : -1);
    }
    return digits;
}

// The operand digits the layout writes match the aligned operand, column by column.
QString checkOperandDigits(const QMap<int, QString>& labels, const QList<int>& columns, const QString& aligned)
{
    const QList<int> digits = operandColumns(aligned);
    if (digits.size() != columns.size())
        return QStringLiteral("%1 digit columns for '%2'").arg(columns.size()).arg(aligned);
    for (int i = 0; i < digits.size(); ++i) {
        const QString shown = labels.value(columns[i]);
        const bool blank = digits[i] < 0;
        if (blank ? !(shown.isEmpty() || shown == QLatin1String("0")) : shown != QString::number(digits[i]))
            return QStringLiteral("column %1 of '%2' shows '%3'").arg(i).arg(aligned, shown);
    }
    return {};
}

// Every wrong choice is a number of another value than the answer and of every other choice,
// with one digit of the answer changed to 1..9.
QString checkColumnChoices(MExpQuestion& q, const QString& answer)
{
    const int count = q.choiceCount();
    QList<Scaled> values;
    for (int i = 0; i < count; ++i) {
        const QString text = plainText(q.choice(i));
        const Scaled v = scaledOf(text);
        if (!v.valid)
            return QStringLiteral("choice %1 '%2' is no number").arg(i).arg(text);
        for (int j = 0; j < i; ++j) {
            if (sameValue(values[j], v))
                return QStringLiteral("choices %1 and %2 have one value").arg(j).arg(i);
        }
        values << v;
        if (i == q.answerIndex())
            continue;
        if (text.size() != answer.size())
            return QStringLiteral("wrong choice '%1' is not one digit off '%2'").arg(text, answer);
        int changed = 0;
        for (int k = 0; k < text.size(); ++k) {
            if (text[k] == answer[k])
                continue;
            ++changed;
            if (text[k] < QLatin1Char('1') || text[k] > QLatin1Char('9'))
                return QStringLiteral("wrong choice '%1' has a changed digit %2").arg(text).arg(text[k]);
        }
        if (changed != 1)
            return QStringLiteral("wrong choice '%1' changes %2 digits of '%3'").arg(text).arg(changed).arg(answer);
    }
    return {};
}

// Whether g regrouping columns meet the level: the shared shares of "some" and "lots".
bool levelMet(int level, int g, int columns, bool additionSmall)
{
    const double share = double(g) / columns;
    switch (level) {
    case 0: return g == 0;
    case 1: return g == 1;
    case 2: return (additionSmall && g == 2) || (share >= 0.1 && share < 0.26);
    case 3: return (additionSmall && g == 3) || (share > 0.34 && share <= 0.67);
    default: return g == columns;
    }
}

// How the question's numbers are read: the horizontal line's two texts, or the layout.
QString readLine(MExpQuestion& q, const QString& op, QString& first, QString& second)
{
    const MMathList shown = q.getQuestion();
    if (shown.count() != 3 || q.workShape())
        return QStringLiteral("the line form holds %1 items").arg(shown.count());
    first = plainText(MMathList(*shown.itemAt(0)));
    second = plainText(MMathList(*shown.itemAt(2)));
    if (!plainText(MMathList(*shown.itemAt(1))).contains(op))
        return QStringLiteral("no '%1' between the numbers").arg(op);
    return {};
}

// The result labels of a layout are the full-width result, and exactly the parts the form
// hides sit in the answer shape.
// The complete form hides the leading digits down to the first non-zero one of the digit
// columns, and a carry's digit written left of them (firstColumn 1).
QString checkResultLabels(const ColumnLayoutShown& shown, const QString& fullWidth, int complexity, int firstColumn)
{
    if (shown.answerNotRed > 0)
        return QStringLiteral("%1 labels of the answer shape are not red").arg(shown.answerNotRed);
    QString digits;
    for (const ColumnLabel& l : shown.result)
        digits += l.text;
    if (digits != fullWidth)
        return QStringLiteral("the layout's result reads %1, not %2").arg(digits, fullWidth);
    int leading = firstColumn;
    while (leading < fullWidth.size() && fullWidth[leading] == QLatin1Char('0'))
        ++leading;
    for (int i = 0; i < shown.result.size(); ++i) {
        const bool hidden = complexity == 1 || i <= leading;
        if (shown.result[i].inAnswer != hidden)
            return QStringLiteral("result digit %1 of %2 %3 the answer shape")
                .arg(i)
                .arg(fullWidth, hidden ? QStringLiteral("is missing from") : QStringLiteral("is wrongly in"));
    }
    const int marksHidden = shown.marks.size() - shown.marksInWork;
    if (complexity == 1 ? (shown.marksInWork != 0 || shown.crossOutsInWork != 0)
                        : (marksHidden != 0 || shown.crossOutsInWork != shown.crossOuts))
        return QStringLiteral("regrouping marks on the wrong side for form %1").arg(complexity);
    return {};
}

// --- Addition: the sum by the test's arithmetic, its carries column by column ------------

QString checkAdditionQuestion(const DecimalColumnFields& f, MExpQuestion& q)
{
    const int n = f.digitsIndex + 4;
    QString first, second, answer = plainText(q.choice(q.answerIndex()));
    ColumnLayoutShown shown;
    if (f.complexity == 2) {
        const QString bad = readLine(q, QStringLiteral("+"), first, second);
        if (!bad.isEmpty())
            return bad;
    } else {
        if (!readColumnLayout(q, "Sum", "plus", shown))
            return QStringLiteral("no addition layout");
        if (const QString twice = resultPrintedTwice(q); !twice.isEmpty())
            return twice;
        first = shown.top;
        second = shown.bottom;
    }
    const Scaled a = scaledOf(first), b = scaledOf(second);
    // A number whose last digits were zeros may be written whole; the sum never is.
    if (!a.valid || !b.valid || a.value == 0 || b.value == 0)
        return QStringLiteral("operands '%1' and '%2'").arg(first, second);
    const int k = std::max(a.decimals, b.decimals);
    const quint64 x = scaledTo(a, k), y = scaledTo(b, k);
    const QString sum = decimalText(x + y, k);
    if (answer != sum)
        return QStringLiteral("%1 + %2 is %3, not %4").arg(first, second, sum, answer);
    if (!sum.contains(QLatin1Char('.')))
        return QStringLiteral("a whole-number sum %1").arg(sum);

    // The carries, column by column, and how many columns could carry.
    int width = 0;
    for (quint64 v = std::max(x, y); v > 0; v /= 10)
        ++width;
    width = std::max(width, k + 1);
    QList<bool> carryInto(width + 1, false);
    int carries = 0;
    for (int i = 0, carry = 0; i < width; ++i) {
        const int s = digitAt(x, i) + digitAt(y, i) + carry;
        carry = s >= 10 ? 1 : 0;
        carries += carry;
        carryInto[i + 1] = carry != 0;
    }
    for (const quint64 v : { x, y }) {
        if (significantDigits(v) > n)
            return QStringLiteral("an operand of %1 has more than %2 digits").arg(first + QLatin1String(", ") + second).arg(n);
    }
    if (f.highPlaceMode != 3 && f.lowPlaceMode != 3) {
        if (!levelMet(f.regroupLevel, carries, n - f.lowPlaceMode, n - f.lowPlaceMode < 6))
            return QStringLiteral("%1 carries for level %2").arg(carries).arg(f.regroupLevel);
    } else {
        bool met = false;
        for (int low = 0; low <= 2; ++low)
            met = met || levelMet(f.regroupLevel, carries, n - low, n - low < 6);
        if (!met)
            return QStringLiteral("%1 carries for level %2 under any mode").arg(carries).arg(f.regroupLevel);
    }
    if (f.complexity == 2)
        return checkColumnChoices(q, answer);

    // The layout, digit by digit: the operands, a carry mark over each column that takes
    // one, the full sum, and the parts the form hides in the answer shape.
    const int columns = int(shown.digitColumns.size());
    for (const auto& [aligned, labels] : { std::pair { shown.top, shown.topDigits }, std::pair { shown.bottom, shown.bottomDigits } }) {
        const QString bad = checkOperandDigits(labels, shown.digitColumns, aligned);
        if (!bad.isEmpty())
            return bad;
    }
    int marks = 0;
    for (int i = 1; i <= columns; ++i) {
        if (!carryInto[i])
            continue;
        const int col = i < columns ? shown.digitColumns[i] : 1;
        if (shown.marks.value({ 3, col }) != QLatin1String("1"))
            return QStringLiteral("no carry mark over digit column %1").arg(i);
        ++marks;
    }
    if (marks != shown.marks.size() || marks != carries)
        return QStringLiteral("%1 carry marks for %2 carries").arg(shown.marks.size()).arg(carries);
    QString fullWidth;
    for (int i = columns - (carryInto[columns] ? 0 : 1); i >= 0; --i)
        fullWidth += QString::number(digitAt(x + y, i));
    const QString bad = checkResultLabels(shown, fullWidth, f.complexity, carryInto[columns] ? 1 : 0);
    return bad.isEmpty() ? checkColumnChoices(q, answer) : bad;
}

// --- Subtraction: the difference and each borrow, with the marks the layout writes ---------

QString checkSubtractionQuestion(const DecimalColumnFields& f, MExpQuestion& q)
{
    const int d = f.digitsIndex + 4;
    QString first, second, answer = plainText(q.choice(q.answerIndex()));
    ColumnLayoutShown shown;
    if (f.complexity == 2) {
        const QString bad = readLine(q, QStringLiteral("-"), first, second);
        if (!bad.isEmpty())
            return bad;
    } else {
        if (!readColumnLayout(q, "Difference", "minus", shown))
            return QStringLiteral("no subtraction layout");
        if (const QString twice = resultPrintedTwice(q); !twice.isEmpty())
            return twice;
        first = shown.top;
        second = shown.bottom;
    }
    const Scaled a = scaledOf(first), b = scaledOf(second);
    if (!a.valid || !b.valid)
        return QStringLiteral("operands '%1' and '%2'").arg(first, second);
    const int k = std::max(a.decimals, b.decimals);
    const quint64 x = scaledTo(a, k), y = scaledTo(b, k);
    if (x <= y)
        return QStringLiteral("%1 is not larger than %2").arg(first, second);
    const QString difference = decimalText(x - y, k);
    if (answer != difference)
        return QStringLiteral("%1 - %2 is %3, not %4").arg(first, second, difference, answer);
    if (!difference.contains(QLatin1Char('.')))
        return QStringLiteral("a whole-number difference %1").arg(difference);

    int width = 0;
    for (quint64 v = x; v > 0; v /= 10)
        ++width;
    width = std::max(width, k + 1);
    // Borrows column by column: into column i (taken by it) and out of it.
    QList<bool> borrowIn(width + 1, false), borrowOut(width, false);
    int borrows = 0;
    for (int i = 0; i < width; ++i) {
        const int t = digitAt(x, i) - (borrowIn[i] ? 1 : 0);
        borrowOut[i] = t < digitAt(y, i);
        borrowIn[i + 1] = borrowOut[i];
        borrows += borrowIn[i] ? 1 : 0;
    }
    bool met = false;
    for (int low = 0; low <= 2; ++low) {
        if (f.lowPlaceMode != 3 && low != f.lowPlaceMode)
            continue;
        met = met || borrows == (low == 2 ? d - 2 : d - 1)
            || (f.regroupLevel < 4 && levelMet(f.regroupLevel, borrows, d, false));
    }
    if (!met)
        return QStringLiteral("%1 borrows for level %2 in %3 columns").arg(borrows).arg(f.regroupLevel).arg(d);
    if (f.complexity == 2)
        return checkColumnChoices(q, answer);

    const int columns = int(shown.digitColumns.size());
    for (const auto& [aligned, labels] : { std::pair { shown.top, shown.topDigits }, std::pair { shown.bottom, shown.bottomDigits } }) {
        const QString bad = checkOperandDigits(labels, shown.digitColumns, aligned);
        if (!bad.isEmpty())
            return bad;
    }
    // Each lending column shows its digit less one (10 for a 0 that lends on), each column
    // that borrows its digit plus ten; a digit crossed out for every mark written over it.
    int marks = 0, crosses = 0;
    for (int i = 0; i < columns; ++i) {
        const int t = digitAt(x, i);
        const int col = shown.digitColumns[i];
        QString row3, row4;
        if (borrowIn[i]) {
            row3 = QString::number(t == 0 ? 10 : t - 1);
            if (borrowOut[i])
                row4 = QString::number(t + 9);
        } else if (borrowOut[i]) {
            row3 = QString::number(t + 10);
        }
        if (shown.marks.value({ 3, col }) != row3 || shown.marks.value({ 4, col }) != row4)
            return QStringLiteral("column %1 of %2 shows marks '%3' '%4', not '%5' '%6'")
                .arg(i)
                .arg(shown.top, shown.marks.value({ 3, col }), shown.marks.value({ 4, col }), row3, row4);
        marks += (row3.isEmpty() ? 0 : 1) + (row4.isEmpty() ? 0 : 1);
        crosses += (row3.isEmpty() ? 0 : 1) + (row4.isEmpty() ? 0 : 1);
    }
    if (marks != shown.marks.size() || crosses != shown.crossOuts)
        return QStringLiteral("%1 marks and %2 cross-outs where %3 and %4 belong")
            .arg(shown.marks.size())
            .arg(shown.crossOuts)
            .arg(marks)
            .arg(crosses);
    // The worked difference, as a number is written: no zero ahead of its ones digit.
    QString worked;
    for (int i = columns - 1; i >= 0; --i) {
        if (worked.isEmpty() && i > k && digitAt(x - y, i) == 0)
            continue;
        worked += QString::number(digitAt(x - y, i));
    }
    const QString bad = checkResultLabels(shown, worked, f.complexity, 0);
    return bad.isEmpty() ? checkColumnChoices(q, answer) : bad;
}

// --- What differs between the two topics ----------------------------------------------------

template <class Generator> struct ColumnTopic;
template <> struct ColumnTopic<MDecimalAdditionGenerator>
{
    static constexpr const char* title = "Decimal Addition";
    static constexpr const char* formName = "MDecimalAdditionOptions";
    static constexpr int height = 676;
    static constexpr const char* solve = "Find each sum.";
    static constexpr const char* complete = "Complete the calculation to find the sum.";
    static constexpr const char* picture = "decimal-addition";
    static constexpr const char* highAny = "radioButtonHighPVAny";
    static const MOptionTable<DecimalColumnFields>& table() { return kDecimalAdditionTable; }
    static QString check(const DecimalColumnFields& f, MExpQuestion& q) { return checkAdditionQuestion(f, q); }
};
template <> struct ColumnTopic<MDecimalSubtractionGenerator>
{
    static constexpr const char* title = "Decimal Subtraction";
    static constexpr const char* formName = "MDecimalSubtractionOptions";
    static constexpr int height = 650;
    static constexpr const char* solve = "Find each difference.";
    static constexpr const char* complete = "Complete the calculation to find the difference.";
    static constexpr const char* picture = "decimal-subtraction";
    static constexpr const char* highAny = "radioButtonHighPVSubtrahendAny";
    static const MOptionTable<DecimalColumnFields>& table() { return kDecimalSubtractionTable; }
    static QString check(const DecimalColumnFields& f, MExpQuestion& q) { return checkSubtractionQuestion(f, q); }
};

template <class Generator> class DecimalColumns : public TopicTest
{
};

using DecimalColumnTopics = testing::Types<MDecimalAdditionGenerator, MDecimalSubtractionGenerator>;
TYPED_TEST_SUITE(DecimalColumns, DecimalColumnTopics);

QCheckBox* columnBox(QWidget* d, const char* name) { return d->findChild<QCheckBox*>(QLatin1String(name)); }
QRadioButton* columnRadio(QWidget* d, const char* name) { return d->findChild<QRadioButton*>(QLatin1String(name)); }

QString placesTicked(QWidget* d)
{
    QString ticked;
    for (const char* name : { "checkBoxPVThousdandths", "checkBoxPVHundredths", "checkBoxPVTenths", "checkBoxPVOnes",
             "checkBoxPVTens", "checkBoxPVHundredsUp" })
        ticked += columnBox(d, name)->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return ticked;
}

TYPED_TEST(DecimalColumns, DialogShowsCountsKeepsAPlaceAndPresetsKeepTheQuestionType)
{
    using Topic = ColumnTopic<TypeParam>;
    TypeParam set;
    auto* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QLatin1String(Topic::title));
    EXPECT_EQ(d->objectName(), QLatin1String(Topic::formName));
    EXPECT_EQ(d->width(), 992);
    EXPECT_GE(d->height(), Topic::height);
    set.optionsToDialog();
    showAndExpose(d);

    auto* digits = widget<QSlider>(d, "sliderNumDigits");
    auto* regroup = widget<QSlider>(d, "sliderRegroup");
    auto* count = widget<QLabel>(d, "rangeLabel");
    auto* word = widget<QLabel>(d, "regroupLabel");
    ASSERT_TRUE(digits && regroup && count && word);
    EXPECT_EQ(digits->maximum(), 12);
    EXPECT_EQ(regroup->maximum(), 4);
    EXPECT_EQ(count->text(), QStringLiteral("5")) << "a new set has 5 digits";
    EXPECT_EQ(word->text(), QStringLiteral("None"));
    EXPECT_EQ(placesTicked(d), QStringLiteral("001000"));
    EXPECT_TRUE(columnRadio(d, "radioButtonHighPVSame")->isChecked());
    EXPECT_TRUE(columnRadio(d, "radioButtonLowPVSame")->isChecked());
    EXPECT_TRUE(columnRadio(d, "radioButtonComplexitySolveVertical")->isChecked());
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("%1-dialog.png").arg(QLatin1String(Topic::picture))));

    // The sliders' keys move them; the labels follow.
    digits->setFocus();
    QTest::keyClick(digits, Qt::Key_End);
    QTRY_COMPARE(count->text(), QStringLiteral("16"));
    QTest::keyClick(digits, Qt::Key_Home);
    QTRY_COMPARE(count->text(), QStringLiteral("4"));
    regroup->setFocus();
    const char* words[] = { "None", "One ", "Some", "Lots", "Max " };
    for (int level = 1; level <= 4; ++level) {
        QTest::keyClick(regroup, Qt::Key_Right);
        QTRY_COMPARE(word->text(), QLatin1String(words[level]));
    }
    EXPECT_EQ(d->fields.regroupLevel, 4);

    // Unticking the only place value ticks tenths again.
    clickIndicator(columnBox(d, "checkBoxPVTenths"));
    EXPECT_EQ(placesTicked(d), QStringLiteral("001000"));

    clickIndicator(d->template findChild<QAbstractButton*>(QStringLiteral("multipleChoice")));
    struct Preset
    {
        const char* button;
        const char* places;
        const char* count;
        const char* word;
        const char* high;
        const char* low;
    };
    for (const Preset& p : { Preset { "hard", "111111", "6", "Lots", Topic::highAny, "radioButtonLowPVAny" },
             Preset { "medium", "011100", "5", "One ", "radioButtonHighPVSame", "radioButtonLowPVSame" },
             Preset { "easy", "001000", "5", "None", "radioButtonHighPVSame", "radioButtonLowPVSame" } }) {
        clickIndicator(columnRadio(d, "radioButtonSolveComplexityHorizontal"));
        QTest::mouseClick(d->template findChild<QPushButton*>(QLatin1String(p.button)), Qt::LeftButton);
        EXPECT_EQ(placesTicked(d), QLatin1String(p.places)) << p.button;
        EXPECT_EQ(count->text(), QLatin1String(p.count)) << p.button;
        EXPECT_EQ(word->text(), QLatin1String(p.word)) << p.button;
        EXPECT_TRUE(columnRadio(d, p.high)->isChecked()) << p.button;
        EXPECT_TRUE(columnRadio(d, p.low)->isChecked()) << p.button;
        EXPECT_TRUE(columnRadio(d, "radioButtonComplexitySolveVertical")->isChecked()) << p.button;
        EXPECT_TRUE(regroup->isEnabled()) << p.button;
        EXPECT_TRUE(columnRadio(d, "multipleChoice")->isChecked()) << p.button << " keeps the question type";
    }
    EXPECT_TRUE(waitForSamplesOf(d));

    // Settings given to the dialog show in its controls, and come back when it is accepted.
    set.fields = { 7, 2, 1, 0, 0, 1, 0, 1, 2, 2, 0 };
    set.optionsToDialog();
    d->updateData(false);
    EXPECT_EQ(digits->value(), 7);
    EXPECT_EQ(count->text(), QStringLiteral("11"));
    EXPECT_EQ(word->text(), QStringLiteral("Some"));
    EXPECT_EQ(placesTicked(d), QStringLiteral("100101"));
    EXPECT_TRUE(columnRadio(d, "radioButtonComplexityCompleteCalculation")->isChecked());
    const DecimalColumnFields shown = d->fields;
    set.fields = Topic::table().defaults();
    set.optionsFromDialog();
    EXPECT_EQ(std::memcmp(&set.fields, &shown, sizeof shown), 0);
}

// Four digits with both numbers shifted two places leave no column two non-zero digits: the
// regrouping slider goes to none and locks until the digits or the modes change.
TEST(DecimalColumnsDialog, AdditionLocksRegroupingWhereNoColumnCanRegroup)
{
    MDecimalAdditionGenerator set;
    auto* d = set.dialog();
    set.fields.regroupLevel = 3;
    set.optionsToDialog();
    showAndExpose(d);
    auto* digits = widget<QSlider>(d, "sliderNumDigits");
    auto* regroup = widget<QSlider>(d, "sliderRegroup");
    clickIndicator(columnRadio(d, "radioButtonHighPVDifferByTwo"));
    clickIndicator(columnRadio(d, "radioButtonLowPVAny"));
    EXPECT_TRUE(regroup->isEnabled());
    digits->setFocus();
    QTest::keyClick(digits, Qt::Key_Home);
    QTRY_VERIFY(!regroup->isEnabled());
    EXPECT_EQ(regroup->value(), 0);
    EXPECT_EQ(widget<QLabel>(d, "regroupLabel")->text(), QStringLiteral("None"));
    QTest::keyClick(digits, Qt::Key_Right);
    QTRY_VERIFY(regroup->isEnabled());
    EXPECT_EQ(regroup->value(), 0) << "unlocking leaves the level where the lock put it";
    EXPECT_TRUE(waitForSamplesOf(d));
}

// Without regrouping the subtrahend cannot end a place lower: choosing none moves the lowest
// place back to "same" and offers the two choices again only when regrouping returns.
TEST(DecimalColumnsDialog, SubtractionWithoutRegroupingKeepsTheLowestPlacesTogether)
{
    MDecimalSubtractionGenerator set;
    auto* d = set.dialog();
    set.fields.regroupLevel = 2;
    set.optionsToDialog();
    showAndExpose(d);
    auto* regroup = widget<QSlider>(d, "sliderRegroup");
    auto* lower = columnRadio(d, "radioButtonLowPVSubtrahendLower");
    auto* any = columnRadio(d, "radioButtonLowPVAny");
    EXPECT_TRUE(lower->isEnabled() && any->isEnabled());
    clickIndicator(any);
    regroup->setFocus();
    QTest::keyClick(regroup, Qt::Key_Home);
    QTRY_VERIFY(!lower->isEnabled());
    EXPECT_FALSE(any->isEnabled());
    EXPECT_TRUE(columnRadio(d, "radioButtonLowPVSame")->isChecked());
    EXPECT_EQ(d->fields.lowPlaceMode, 0);
    clickIndicator(columnRadio(d, "radioButtonLowPVMinuendLower"));
    QTest::keyClick(regroup, Qt::Key_Right);
    QTRY_VERIFY(lower->isEnabled());
    EXPECT_TRUE(any->isEnabled());
    EXPECT_TRUE(columnRadio(d, "radioButtonLowPVMinuendLower")->isChecked()) << "the choice stays";
    EXPECT_TRUE(waitForSamplesOf(d));
}

TYPED_TEST(DecimalColumns, StoredRecordGoldenRoundTripNewerAndClamped)
{
    TypeParam set;
    set.setMultipleChoice(true);
    set.fields = { 5, 3, 1, 0, 1, 0, 0, 1, 3, 2, 2 };
    const QByteArray tail = Bytes().i32(1).i32(1).i32(5).i32(3).u8(1).u8(0).u8(1).u8(0).u8(0).u8(1).i32(3).i32(2).i32(2);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // Out of range values come back in range; no place value means tenths.
    TypeParam clamped;
    loadSet(clamped, withTail(record, tail.size(),
        Bytes().i32(1).i32(0).i32(13).i32(9).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).i32(-4).i32(7).i32(5)));
    const DecimalColumnFields expected { 12, 4, 0, 0, 1, 0, 0, 0, 0, 3, 2 };
    EXPECT_EQ(std::memcmp(&clamped.fields, &expected, sizeof expected), 0)
        << clamped.fields.digitsIndex << " " << clamped.fields.regroupLevel << " " << clamped.fields.highPlaceMode;
    EXPECT_EQ(clamped.digitCount(), 16);

    expectNewerAndCutRecordsRefused<TypeParam>(record, tail);
}

// The combinations no dialog makes fall back as the dialog would settle them.
TEST(DecimalColumnsRecords, ImpossibleCombinationsFromAFileAreSettledAsTheDialogSettlesThem)
{
    MDecimalAdditionGenerator addition;
    const QByteArray record = storeSet(addition);
    const int tailSize = 7 * 4 + 6;
    // Four digits, both numbers shifted by two (or any), regrouping wanted: none is possible.
    loadSet(addition, withTail(record, tailSize,
        Bytes().i32(1).i32(0).i32(0).i32(4).u8(0).u8(0).u8(1).u8(0).u8(0).u8(0).i32(2).i32(3).i32(1)));
    EXPECT_EQ(addition.fields.regroupLevel, 0);
    EXPECT_EQ(addition.fields.highPlaceMode, 2);

    MDecimalSubtractionGenerator subtraction;
    const QByteArray subtractionRecord = storeSet(subtraction);
    // No regrouping with the subtrahend ending lower: the lowest places become the same.
    for (int low : { 1, 3 }) {
        loadSet(subtraction, withTail(subtractionRecord, tailSize,
            Bytes().i32(1).i32(0).i32(1).i32(0).u8(0).u8(0).u8(1).u8(0).u8(0).u8(0).i32(0).i32(low).i32(1)));
        EXPECT_EQ(subtraction.fields.lowPlaceMode, 0) << low;
    }
    loadSet(subtraction, withTail(subtractionRecord, tailSize,
        Bytes().i32(1).i32(0).i32(1).i32(0).u8(0).u8(0).u8(1).u8(0).u8(0).u8(0).i32(0).i32(2).i32(1)));
    EXPECT_EQ(subtraction.fields.lowPlaceMode, 2) << "the minuend may still end lower";
}

TYPED_TEST(DecimalColumns, DirectionsFollowTheForm)
{
    using Topic = ColumnTopic<TypeParam>;
    TypeParam set;
    for (int complexity : { 0, 1, 2 }) {
        set.fields.complexity = complexity;
        set.setDirections();
        EXPECT_EQ(set.directions().ToQString(), QLatin1String(complexity == 0 ? Topic::complete : Topic::solve));
        EXPECT_EQ(set.getDescription().ToQString(), QLatin1String(Topic::title));
    }
}

// Every answer is the result the test works out on scaled integers from the numbers the
// question shows; each layout shows those numbers, every regrouping mark and every result
// digit where the columns put them, with what the form hides in the answer shape; wrong
// choices are other values, one digit off.
TYPED_TEST(DecimalColumns, SweepAnswersAndLayoutsAreRightDigitByDigit)
{
    using Topic = ColumnTopic<TypeParam>;
    TypeParam set;
    const auto combos = sampleSettings(Topic::table(), 24, 57);
    sweepQuestions<TypeParam, DecimalColumnFields>(
        set, combos, 5701, [](const DecimalColumnFields& f, MExpQuestion& q) { return Topic::check(f, q); });
}

// The same two numbers are the same question, whatever else differs; different numbers make
// different signatures.
TYPED_TEST(DecimalColumns, SameNumbersSameSignatureAndSetsHoldDistinctQuestions)
{
    TypeParam set;
    set.fields = { 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 2 }; // four tenths digits on one line
    zvSrand(11);
    QHash<QString, QList<qint32>> seen;
    collectSignaturesByText(set, 80, seen);
    EXPECT_GT(seen.size(), 40);
    EXPECT_EQ(distinctSignatureCount(seen), seen.size());
    for (const QList<qint32>& sig : std::as_const(seen))
        EXPECT_EQ(sig.value(0), TypeParam::kKindCode);
}

// A setting no draw can meet (read past the dialog's rules) ends the build with a restart
// instead of drawing for ever; the framework's own cap then ends the question.
TYPED_TEST(DecimalColumns, AnUnmeetableSettingGivesUpCleanly)
{
    TypeParam set;
    if constexpr (std::is_same_v<TypeParam, MDecimalAdditionGenerator>) {
        // Four digits, the first number two places lower and the second ending two higher:
        // no column holds two digits, so none can carry, yet every column should.
        set.fields = { 0, 4, 0, 0, 1, 0, 0, 0, 2, 2, 2 };
    } else {
        // No borrowing while the minuend ends in 0 under a non-zero digit: the last column
        // always borrows, and all sixteen borrowing is out of reach.
        set.fields = { 12, 0, 0, 0, 1, 0, 0, 0, 0, 1, 2 };
    }
    zvSrand(3);
    set.buildQuestion(false);
    EXPECT_TRUE(set.restartRequested());
}

// The wrong results of a known answer: the complete form changes the leading significant
// digit by 1 to 4, the solve forms a non-zero digit from the third character on by one.
TEST(DecimalColumnsWrongResults, ChangeTheDigitTheFormAsksAbout)
{
    struct Case
    {
        const char* answer;
        int complexity;
        QSet<QString> results;
    };
    const Case cases[] = {
        { "9.03", 0, { "5.03", "6.03", "7.03", "8.03" } },
        { "1.0375", 0, { "2.0375", "3.0375", "4.0375", "5.0375" } },
        { "0.05", 0, { "0.01", "0.02", "0.03", "0.04", "0.06", "0.07", "0.08", "0.09" } },
        { "12.5", 1, { "12.4", "12.6" } },
        { "0.5", 2, { "0.4", "0.6" } },
        { "3.09", 1, { "3.08" } },
    };
    zvSrand(5);
    for (const Case& c : cases) {
        QSet<QString> made;
        for (int i = 0; i < 200; ++i) {
            CString wrong;
            ASSERT_TRUE(makeDecimalColumnWrongResult(CString(c.answer), c.complexity, wrong)) << c.answer;
            made.insert(wrong.ToQString());
        }
        EXPECT_EQ(made, c.results) << c.answer << " form " << c.complexity;
    }
}

// The three forms of each topic with their answers, drawn for a person to look at.
TYPED_TEST(DecimalColumns, FormsDrawnWithTheirAnswers)
{
    using Topic = ColumnTopic<TypeParam>;
    TypeParam set;
    set.fields = Topic::table().defaults();
    set.fields.digitsIndex = 2;
    set.fields.regroupLevel = 3;
    set.fields.pvOnes = 1;
    set.fields.pvTens = 1;
    set.fields.highPlaceMode = 3;
    set.fields.lowPlaceMode = 3;
    const DocumentPage letter(QPageSize::Letter, 0, 720);
    zvSrand(23);
    std::vector<std::unique_ptr<MExpQuestion>> made;
    QList<MExpQuestion*> questions;
    for (int complexity : { 0, 1, 2 }) {
        set.fields.complexity = complexity;
        for (int i = 0; i < 2; ++i) {
            made.emplace_back(set.makeQuestion());
            ASSERT_NE(made.back(), nullptr);
            EXPECT_EQ(Topic::check(set.fields, *made.back()), QString());
            questions << made.back().get();
        }
    }
    EXPECT_TRUE(saveQuestionSheet(questions, QStringLiteral("%1-forms.png").arg(QLatin1String(Topic::picture))));
}

} // namespace

} // namespace decimal_columns_test
