/*
 * Checks the GCF and LCM question sets from three sides: their option dialogs, their stored
 * records and the questions they draw. Both topics share one dialog walk and one question checker,
 * which take the differences as a table row or as function arguments. The checker takes no answer
 * from the generator: it reads the numbers back from the question's own list, works out the answer
 * with the standard library and compares choices and signature with it. Tests that call
 * makeQuestion themselves seed the random numbers first, so their counts repeat from run to run.
 */
#include "core/model/MException.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/MRegenerateThreadController.h"
#include "generators/factors-and-expressions/MGCFSixthGenerator.h"
#include "generators/factors-and-expressions/MLCMSixthGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <numeric>
#include <set>

using namespace zvtest;

namespace {

class GcfLcmTopics : public TopicTest
{
};

// The whole number a one-item list holds; false for anything else.
bool gcfLcmWholeNumber(const MMathList& list, int& out)
{
    const MExpression* e = list.singleExpression();
    return e && e->asInteger(out);
}

// The numbers a question shows, read from its list: number, ", ", number ... Empty when the
// list has another shape.
QList<int> gcfLcmShownNumbers(const MExpQuestion& q)
{
    const MMathList list = q.getQuestion();
    QList<int> numbers;
    for (int i = 0; i < list.count(); ++i) {
        const MMathObject* item = list.itemAt(i);
        // Three numbers make five items: 12 at 0, ", " at 1, 18 at 2, ", " at 3 and 30 at 4. Odd
        // places must hold exactly the separator and even places an integer; anything else
        // discards what was read so far.
        if (i % 2 == 1) {
            if (!item->text() || *item->text() != CString(", "))
                return {};
            continue;
        }
        int value = 0;
        if (!item->expression() || !item->expression()->asInteger(value))
            return {};
        numbers << value;
    }
    // An odd count means the list ends in a number. An empty list or one with a trailing separator
    // has an even count and gives the empty result.
    return list.count() % 2 == 1 ? numbers : QList<int>();
}

// The largest number of each slider position, as the dialog's scale reads.
int gcfLcmLargest(int numberSize)
{
    // numberSize is used as the index, so it must lie in 0..7: position 5 gives 80 and position 7
    // gives 200.
    static const int largest[] = { 20, 30, 40, 50, 60, 80, 100, 200 };
    return largest[numberSize];
}

// A wrong choice made from the answer A: a number from 2 below A (proper divisors among
// them) or 2 to 5 times A.
bool gcfLcmPlausibleWrong(int w, int answer)
{
    // For answer 12 this accepts 2 to 11 and 24, 36, 48 and 60. For answer 1 the first half cannot
    // hold, leaving 2 to 5. The answer must not be 0, as it is the divisor.
    return (w >= 2 && w < answer) || (w % answer == 0 && w / answer >= 2 && w / answer <= 5);
}

// What both topics' questions must satisfy, checked from the numbers the question shows;
// answerOf and relatedOf compute with std::gcd and std::lcm only.
QString gcfLcmCheck(const GCFLCMFields& f, MExpQuestion& q, qint32 kindCode, const char* prefix,
    const std::function<int(const QList<int>&)>& answerOf,
    const std::function<QList<int>(const QList<int>&)>& relatedOf)
{
    // An empty string means the question passed; otherwise the text names the first fault and the
    // later checks do not run. A question of the wrong shape arrives here as an empty list and is
    // reported as 0 numbers shown.
    const QList<int> numbers = gcfLcmShownNumbers(q);
    const int n = f.complexity == 0 ? 2 : 3;
    if (numbers.size() != n)
        return QStringLiteral("%1 numbers shown, %2 expected").arg(numbers.size()).arg(n);
    for (int v : numbers) {
        if (v < 2 || v > gcfLcmLargest(f.numberSize))
            return QStringLiteral("%1 outside 2..%2").arg(v).arg(gcfLcmLargest(f.numberSize));
    }
    if (std::set<int>(numbers.begin(), numbers.end()).size() != static_cast<size_t>(n))
        return QStringLiteral("two numbers are equal");

    const int answer = answerOf(numbers);
    int shown = 0;
    if (!gcfLcmWholeNumber(q.choice(q.answerIndex()), shown) || shown != answer)
        return QStringLiteral("answer is not %1").arg(answer);
    const QString distinct = choicesDistinct(q, MExpQuestion::kChoicePlaces);
    if (!distinct.isEmpty())
        return distinct;
    QList<int> choices;
    for (int i = 0; i < MExpQuestion::kChoicePlaces; ++i) {
        int v = 0;
        if (!gcfLcmWholeNumber(q.choice(i), v))
            return QStringLiteral("choice %1 is not a whole number").arg(i);
        if (i != q.answerIndex())
            choices << v;
    }
    // A related value that equals the answer cannot be a wrong choice, so it is not demanded. For
    // the LCM of 8 and 9 the product 72 is the answer itself, which leaves only the GCF 1 to look
    // for.
    QList<int> related = relatedOf(numbers);
    related.removeAll(answer);
    for (int r : related) {
        if (!choices.contains(r))
            return QStringLiteral("related value %1 is not offered").arg(r);
    }
    for (int w : choices) {
        if (w == answer)
            return QStringLiteral("a wrong choice is the answer");
        if (!related.contains(w) && !gcfLcmPlausibleWrong(w, answer))
            return QStringLiteral("wrong choice %1 is not made from %2").arg(w).arg(answer);
    }

    // Sorting largest first makes the expected signature independent of the order shown: 12, 18,
    // 30 gives the kind code, 300, 30, 0, 18, 0, 12, and the pair 12, 18 gives the kind code, 200,
    // 18, 0, 12, 0, 0.
    QList<int> sorted = numbers;
    std::sort(sorted.begin(), sorted.end(), std::greater<int>());
    const MQuestion::Signature expected { kindCode, 100 * (f.complexity + 2), sorted.at(0), 0, sorted.at(1), 0,
        n == 3 ? sorted.at(2) : 0 };
    if (q.signature() != expected)
        return QStringLiteral("signature does not follow the sorted numbers");
    if (q.leadText() != CString(prefix) || q.showsLeadText())
        return QStringLiteral("prefix text");
    return {};
}

int gcfLcmGcdOf(const QList<int>& v)
{
    // Starts from 0 because gcd(0, a) is a: 12, 18, 30 runs through 12, 6, 6. An empty list gives
    // 0.
    return std::accumulate(v.begin(), v.end(), 0, [](int a, int b) { return std::gcd(a, b); });
}
int gcfLcmLcmOf(const QList<int>& v)
{
    return std::accumulate(v.begin(), v.end(), 1, [](int a, int b) { return std::lcm(a, b); });
}
// Numbers stop at 200, so three of them multiply to at most 8,000,000 and stay within an int.
int gcfLcmProductOf(const QList<int>& v) { return std::accumulate(v.begin(), v.end(), 1, std::multiplies<int>()); }

// ---- dialogs

struct GcfLcmDialogRow
{
    const char* title;
    const char* sizeLabel;
    bool hasGcfOne;
    // Easy, Medium, Hard.
    GCFLCMFields presets[3];
};

template <class Set> void gcfLcmDialogWalk(const GcfLcmDialogRow& row, const QString& picture)
{
    Set set;
    MGCFLCMOptions* options = set.dialog();
    // A failed ASSERT leaves this function only, so the other topic's dialog is still walked.
    ASSERT_NE(options, nullptr);
    QWidget* d = options;
    EXPECT_EQ(options->windowTitle(), QLatin1String(row.title));
    EXPECT_EQ(d->width(), 838);
    EXPECT_GE(d->height(), 372);
    EXPECT_EQ(widget<QLabel>(d, row.sizeLabel)->text(), QStringLiteral("Size of numbers:"));
    EXPECT_EQ(d->findChild<QCheckBox*>(QStringLiteral("checkBoxAllowGCFOne")) != nullptr, row.hasGcfOne);
    auto* largest = widget<QLabel>(d, "rangeLabel");

    // The stored values reach the controls.
    set.fields = { 5, row.hasGcfOne ? 1 : 0, 1 };
    set.setMultipleChoice(true);
    set.optionsToDialog();
    showAndExpose(d);
    auto* slider = widget<QSlider>(d, "numRange");
    EXPECT_EQ(slider->maximum(), 7);
    EXPECT_EQ(slider->value(), 5);
    EXPECT_EQ(largest->text(), QStringLiteral("80"));
    EXPECT_TRUE(widget<QRadioButton>(d, "IDC_THREE")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked());
    if (row.hasGcfOne) {
        EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxAllowGCFOne")->isChecked());
    }

    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_End);
    EXPECT_TRUE(QTest::qWaitFor([&] { return largest->text() == QLatin1String("200"); }, 2000))
        << largest->text().toStdString();
    QTest::keyClick(slider, Qt::Key_Home);
    EXPECT_TRUE(QTest::qWaitFor([&] { return largest->text() == QLatin1String("20"); }, 2000))
        << largest->text().toStdString();

    const char* buttons[] = { "easy", "medium", "hard" };
    // Medium has to come last, because the size read back at the end is compared with presets[1].
    for (int p : { 2, 0, 1 }) {
        clickIndicator(widget<QRadioButton>(d, "IDC_THREE"));
        QTest::mouseClick(widget<QPushButton>(d, buttons[p]), Qt::LeftButton);
        EXPECT_EQ(std::memcmp(&options->fields, &row.presets[p], sizeof(GCFLCMFields)), 0) << buttons[p];
        EXPECT_EQ(widget<QRadioButton>(d, "IDC_THREE")->isChecked(), row.presets[p].complexity == 1) << buttons[p];
        EXPECT_EQ(largest->text(), QString::number(gcfLcmLargest(row.presets[p].numberSize))) << buttons[p];
        if (row.hasGcfOne) {
            EXPECT_EQ(widget<QCheckBox>(d, "checkBoxAllowGCFOne")->isChecked(), row.presets[p].allowGCFOne == 1);
        }
    }
    EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked()) << "no preset touches the question type";

    // Three numbers: the samples follow.
    clickIndicator(widget<QRadioButton>(d, "IDC_THREE"));
    EXPECT_EQ(options->fields.complexity, 1);
    ASSERT_TRUE(waitForSamplesOf(d));
    int samples = 0;
    for (int slot = 0; slot < options->sampleCount(); ++slot) {
        // A slot may be empty, so null is skipped, and the count afterwards makes sure that at
        // least one sample was looked at.
        if (MExpQuestion* sample = options->sample(slot)) {
            ++samples;
            EXPECT_EQ(gcfLcmShownNumbers(*sample).size(), 3);
        }
    }
    EXPECT_GT(samples, 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(saveSheet(d->grab().toImage(), picture));

    // Only now do the dialog's values go back to the set: three numbers from the last click, the
    // size from the medium preset and the answer type from the start of the walk.
    set.optionsFromDialog();
    EXPECT_EQ(set.fields.complexity, 1);
    EXPECT_EQ(set.fields.numberSize, row.presets[1].numberSize);
    EXPECT_TRUE(set.isMultipleChoice());
}

TEST_F(GcfLcmTopics, DialogsShowTheLargestNumberExchangeTheirFieldsAndApplyPresets)
{
    gcfLcmDialogWalk<MGCFSixthGenerator>(
        { "Greatest Common Factor", "label_6", true, { { 2, 0, 0 }, { 3, 0, 0 }, { 4, 1, 0 } } },
        QStringLiteral("gcf-dialog.png"));
    gcfLcmDialogWalk<MLCMSixthGenerator>(
        { "Least Common Multiple", "label_7", false, { { 2, 0, 0 }, { 4, 0, 0 }, { 4, 0, 1 } } },
        QStringLiteral("lcm-dialog.png"));
}

// ---- stored records

TEST_F(GcfLcmTopics, StoredRecordsGoldenRoundTripNewerTruncatedAndClamped)
{
    {
        MGCFSixthGenerator set;
        set.setMultipleChoice(true);
        set.fields = { 5, 1, 1 };
        // Expected end of the record: 1, numberSize 5, allowGCFOne as a single byte, complexity 1
        // and the answer type 1 for multiple choice.
        const QByteArray tail = Bytes().i32(1).i32(5).u8(1).i32(1).i32(1);
        const QByteArray record = storedRoundTrip(set, tail);
        ASSERT_FALSE(record.isEmpty());

        // Loading pushes the clamped values into an open dialog.
        MGCFSixthGenerator clamped;
        // The dialog is made before the load; one first made afterwards would not show that
        // loading updates it.
        ASSERT_NE(clamped.dialog(), nullptr);
        // Each setting lies outside its range: 12 comes down to 7, 2 to 1, -3 goes up to 0 and the
        // answer type 7 ends as multiple choice.
        loadSet(clamped, withTail(record, tail.size(), Bytes().i32(1).i32(12).u8(2).i32(-3).i32(7)));
        EXPECT_EQ(clamped.fields.numberSize, 7);
        EXPECT_EQ(clamped.fields.allowGCFOne, 1);
        EXPECT_EQ(clamped.fields.complexity, 0);
        EXPECT_TRUE(clamped.isMultipleChoice());
        EXPECT_EQ(std::memcmp(&clamped.dialog()->fields, &clamped.fields, sizeof(GCFLCMFields)), 0);
        EXPECT_EQ(clamped.dialog()->answerType, 1);

        expectNewerAndCutRecordsRefused<MGCFSixthGenerator>(record, tail);
    }
    {
        MLCMSixthGenerator set;
        set.fields = { 6, 0, 1 };
        // The LCM record has no allowGCFOne byte, so complexity follows numberSize directly; the
        // closing 0 is the answer type.
        const QByteArray tail = Bytes().i32(1).i32(6).i32(1).i32(0);
        const QByteArray record = storedRoundTrip(set, tail);
        ASSERT_FALSE(record.isEmpty());

        MLCMSixthGenerator clamped;
        loadSet(clamped, withTail(record, tail.size(), Bytes().i32(1).i32(-1).i32(9).i32(1)));
        EXPECT_EQ(clamped.fields.numberSize, 0);
        EXPECT_EQ(clamped.fields.complexity, 1);
        EXPECT_TRUE(clamped.isMultipleChoice());

        expectNewerAndCutRecordsRefused<MLCMSixthGenerator>(record, tail);
    }
}

// ---- correctness

TEST_F(GcfLcmTopics, SweepGreatestCommonFactorsAreRightAndChoicesWrongAndDistinct)
{
    MGCFSixthGenerator set;
    const auto combos = sampleSettings(kGCFSixthTable, 16, 730);
    sweepQuestions<MGCFSixthGenerator, GCFLCMFields>(set, combos, 7301, [](const GCFLCMFields& f, MExpQuestion& q) {
        // The LCM has to be among the wrong choices. For 12 and 18 the answer is 6 and 36 must be
        // offered; being six times the answer, it passes only as a related value.
        const QString fault = gcfLcmCheck(f, q, MGCFSixthGenerator::kKindCode, "Find the GCF: ", gcfLcmGcdOf,
            [](const QList<int>& v) { return QList<int> { gcfLcmLcmOf(v) }; });
        if (!fault.isEmpty())
            return fault;
        // Without a GCF of 1 the numbers share a factor of 2 or more.
        if (!f.allowGCFOne && gcfLcmGcdOf(gcfLcmShownNumbers(q)) < 2)
            return QStringLiteral("greatest common factor 1 without the switch");
        // The lambda's return type is deduced, so an explicit QString is needed where a bare {}
        // would not compile.
        return QString();
    });
    EXPECT_EQ(set.directions(), CString("Find the GCF of each."));
    EXPECT_EQ(set.getDescription(), CString("Finding the GCF"));
}

TEST_F(GcfLcmTopics, SweepLeastCommonMultiplesAreRightAndChoicesWrongAndDistinct)
{
    MLCMSixthGenerator set;
    const auto combos = sampleSettings(kLCMSixthTable, 16, 731);
    sweepQuestions<MLCMSixthGenerator, GCFLCMFields>(set, combos, 7311, [](const GCFLCMFields& f, MExpQuestion& q) {
        return gcfLcmCheck(f, q, MLCMSixthGenerator::kKindCode, "Find the LCM: ", gcfLcmLcmOf,
            [](const QList<int>& v) { return QList<int> { gcfLcmGcdOf(v), gcfLcmProductOf(v) }; });
    });
    EXPECT_EQ(set.directions(), CString("Find the LCM of each."));
    EXPECT_EQ(set.getDescription(), CString("Finding the LCM"));
}

// A multiple that is one of the numbers asks for nothing new: only the few questions allowed
// it may be such a set, where without the redraw about a third of the pairs would be.
TEST_F(GcfLcmTopics, LeastCommonMultipleRarelyEqualsOneOfTheNumbers)
{
    for (int complexity : { 0, 1 }) {
        MLCMSixthGenerator set;
        set.fields = { 2, 0, complexity };
        zvSrand(731 + complexity);
        int equal = 0;
        const int draws = 600;
        for (int i = 0; i < draws; ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_NE(q, nullptr);
            const QList<int> numbers = gcfLcmShownNumbers(*q);
            // The LCM equals a told number when that number is a multiple of the rest: 6 and 18
            // give 18 and count, 12 and 18 give 36 and do not.
            equal += numbers.contains(gcfLcmLcmOf(numbers)) ? 1 : 0;
        }
        EXPECT_GT(equal, 0) << "the allowed few do occur";
        // The product is taken before the division, so the limits are whole: fewer than 48 of 600
        // for pairs and fewer than 78 for three numbers.
        EXPECT_LT(equal, draws * (complexity == 0 ? 8 : 13) / 100) << complexity;
    }
}

// Each kind of wrong answer within its bounds: primes (and 1) get smaller numbers and
// multiples, never a divisor; composites also get proper divisors.
TEST_F(GcfLcmTopics, WrongAnswersAreDivisorsSmallerNumbersOrSmallMultiples)
{
    zvSrand(17);
    for (int answer : { 1, 2, 7, 12, 36 }) {
        bool prime = answer > 1;
        for (int d = 2; d * d <= answer; ++d)
            prime = prime && answer % d != 0;
        std::set<int> seen;
        for (int i = 0; i < 400; ++i)
            seen.insert(MGCFLCMGenerator::makeFactorWrongAnswer(answer));
        // For the answer 2 this lets 2 itself through, so a value from makeFactorWrongAnswer still
        // has to be compared with the answer before it serves as a wrong choice.
        for (int w : seen) {
            // The smaller-number draw gives 2 when nothing lies between 2 and the answer.
            const bool smaller = w >= 2 && (w < answer || w == 2);
            const bool multiple = w % answer == 0 && w / answer >= 2 && w / answer <= 5;
            EXPECT_TRUE(smaller || multiple) << answer << " gave " << w;
        }
        for (int m = 2; m <= 5; ++m)
            EXPECT_TRUE(seen.count(answer * m)) << answer << " never gave " << answer * m;
        // The answer 1 is not prime either but has no smaller divisor, so the size test keeps it
        // out; 12 must have given 2, 3, 4 or 6 at least once.
        if (answer > 2 && !prime) {
            EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](int w) { return w < answer && answer % w == 0; }))
                << answer << " never gave a proper divisor";
        }
    }
}

// The same numbers in another order are the same question; different numbers never share a
// signature, and a set whose options allow fewer questions than asked ends with all of them.
TEST_F(GcfLcmTopics, SignaturesFollowTheNumbersAndASmallRangeEndsCleanly)
{
    MGCFSixthGenerator set;
    set.fields = { 0, 0, 0 }; // numbers up to 20
    zvSrand(5);
    QHash<QString, QList<qint32>> bySorted;
    for (int i = 0; i < 400; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        QList<int> numbers = gcfLcmShownNumbers(*q);
        std::sort(numbers.begin(), numbers.end());
        const QString key = QStringLiteral("%1 %2").arg(numbers.at(0)).arg(numbers.at(1));
        const QList<qint32> sig(q->signature().begin(), q->signature().end());
        if (bySorted.contains(key)) {
            EXPECT_EQ(bySorted.value(key), sig) << key.toStdString();
        }
        bySorted.insert(key, sig);
    }
    EXPECT_EQ(distinctSignatureCount(bySorted), bySorted.size());

    // Every pair of different numbers up to 20 that are multiples of one c in 2..5.
    std::set<std::pair<int, int>> possible;
    // a starts at 2, so c itself is not one of the numbers, and a < b matches the ascending keys.
    // For c = 5 the pairs are 10 15, 10 20 and 15 20. The set keeps a pair reached through two
    // values of c once, which leaves 45.
    for (int c = 2; c <= 5; ++c) {
        for (int a = 2; a <= 20 / c; ++a) {
            for (int b = a + 1; b <= 20 / c; ++b)
                possible.insert({ a * c, b * c });
        }
    }
    for (auto it = bySorted.cbegin(); it != bySorted.cend(); ++it) {
        const QStringList pair = it.key().split(QLatin1Char(' '));
        EXPECT_TRUE(possible.count({ pair.at(0).toInt(), pair.at(1).toInt() })) << it.key().toStdString();
    }
    EXPECT_GE(bySorted.size(), static_cast<qsizetype>(possible.size()) - 5) << "400 draws meet nearly every pair";

    MRegenerateThreadController controller(true);
    // 200 questions are asked for, far more than the 45 that differ, so the job has to end short.
    // finishSets comes before the count is read.
    controller.addJob(&set, 200);
    controller.startSync();
    controller.finishSets();
    EXPECT_LE(set.questionCount(), static_cast<int>(possible.size()));
    EXPECT_GT(set.questionCount(), static_cast<int>(possible.size()) / 2);
}

} // namespace
