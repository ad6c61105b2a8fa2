/*
 * Tests the word problems on greatest common factors and least common multiples, from the dialog
 * and the stored record to a printed worksheet. Story texts are compared with fixed sentences,
 * then a sweep over the settings reads story, numbers and unit back out of each question's text
 * and recomputes the answer independently. Story numbers 0 to 4 ask for a common factor and 10 to
 * 18 for a common multiple, and the signature carries that number, so a test can pick out one
 * story. The remaining tests cover the units preference, sets without repeats, draws that cannot
 * succeed, and the answer key.
 */
#include "app/window/MainWindow.h"
#include "core/model/MException.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "generators/factors-and-expressions/MGCFLCMWordProblemsGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/document/GeneratorTestSupport.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/rational-numbers/CoordinatePlaneTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>
#include <chrono>
#include <iostream>
#include <memory>
#include <numeric>
#include <set>

using namespace zvtest;

namespace {

using GcfWordFields = GCFLCMWordProblemsFields;
using GcfWordNumbers = MGCFLCMWordProblemsGenerator::StoryNumbers;

class GcfLcmWordProblems : public TopicTest
{
};

TEST_F(GcfLcmWordProblems, DialogExchangesItsRadioGroupsAndPresetsResetCountAndSize)
{
    MGCFLCMWordProblemsGenerator set;
    MGCFLCMWordProblemsOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("GCF and LCM Word Problems"));
    EXPECT_EQ(d->width(), 838);
    EXPECT_GE(d->height(), 418);
    // The defaults as the dialog first shows them.
    showAndExpose(d);
    EXPECT_TRUE(widget<QRadioButton>(d, "checkBoxTwoNumbers")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonNumberSizeSmall")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityGCF")->isChecked());
    EXPECT_EQ(widget<QRadioButton>(d, "radioButtonComplexityEither")->text(), QStringLiteral("Either"));

    // Stored settings reach the controls.
    set.fields = { 1, 1, 2 };
    set.optionsToDialog();
    // The window is already showing, so updateData(false) follows optionsToDialog before the
    // controls are read.
    d->updateData(false);
    EXPECT_TRUE(widget<QRadioButton>(d, "checkBoxThreeNumbers")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonNumberSizeLarge")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityEither")->isChecked());

    // Clicks reach the fields; nothing is ever disabled.
    clickIndicator(widget<QRadioButton>(d, "checkBoxTwoNumbers"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityLCM"));
    // Clicks are read from the dialog's own fields; the set's fields are compared only after
    // optionsFromDialog at the end.
    EXPECT_EQ(d->fields.numberCount, 0);
    EXPECT_EQ(d->fields.complexity, 1);
    for (const char* name : { "checkBoxTwoNumbers", "checkBoxThreeNumbers", "radioButtonNumberSizeSmall",
             "radioButtonNumberSizeLarge", "radioButtonComplexityGCF", "radioButtonComplexityLCM",
             "radioButtonComplexityEither" })
        EXPECT_TRUE(widget<QRadioButton>(d, name)->isEnabled()) << name;

    // Multiple choice is picked before the presets run, so that the check after the loop can show
    // they left it alone.
    clickIndicator(widget<QRadioButton>(d, "multipleChoice"));
    struct Preset
    {
        const char* button;
        int complexity;
        const char* checked;
    };
    // The order gives each preset something to change: complexity is 1 from the click above, then
    // goes to 2, 1 and 0.
    for (const Preset& p : { Preset { "hard", 2, "radioButtonComplexityEither" },
             Preset { "medium", 1, "radioButtonComplexityLCM" }, Preset { "easy", 0, "radioButtonComplexityGCF" } }) {
        // Only the teacher picks three or larger numbers: each preset sets them back.
        clickIndicator(widget<QRadioButton>(d, "checkBoxThreeNumbers"));
        clickIndicator(widget<QRadioButton>(d, "radioButtonNumberSizeLarge"));
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_EQ(d->fields.numberCount, 0) << p.button;
        EXPECT_EQ(d->fields.numberSize, 0) << p.button;
        EXPECT_EQ(d->fields.complexity, p.complexity) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "checkBoxTwoNumbers")->isChecked()) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonNumberSizeSmall")->isChecked()) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, p.checked)->isChecked()) << p.button;
    }
    EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked()) << "no preset touches the answer type";
    // Easy ran last and left two small numbers and GCF. These two clicks change count and
    // complexity, so the set must read back 1, 0 and 2, with the size still from the preset.
    clickIndicator(widget<QRadioButton>(d, "checkBoxThreeNumbers"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityEither"));
    EXPECT_TRUE(waitForSamplesOf(d));
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("gcf-lcm-word-problems-dialog.png")));

    set.optionsFromDialog();
    EXPECT_EQ(set.fields.numberCount, 1);
    EXPECT_EQ(set.fields.numberSize, 0);
    EXPECT_EQ(set.fields.complexity, 2);
    EXPECT_TRUE(set.isMultipleChoice());
}

TEST_F(GcfLcmWordProblems, StoredRecordGoldenRoundTripNewerClampedAndCut)
{
    MGCFLCMWordProblemsGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 1, 0, 2 };
    // Expected end of the record: 1, the answer type 1, then numberCount 1, numberSize 0 and
    // complexity 2. The answer type comes before the settings here.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(1).i32(0).i32(2);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    MGCFLCMWordProblemsGenerator clamped;
    // Each setting is outside its range: the answer type 7 ends as multiple choice, count 5 as 1,
    // size -2 as 0 and complexity 9 as 2.
    loadSet(clamped, withTail(record, tail.size(), Bytes().i32(1).i32(7).i32(5).i32(-2).i32(9)));
    EXPECT_TRUE(clamped.isMultipleChoice());
    EXPECT_EQ(clamped.fields.numberCount, 1);
    EXPECT_EQ(clamped.fields.numberSize, 0);
    EXPECT_EQ(clamped.fields.complexity, 2);

    expectNewerAndCutRecordsRefused<MGCFLCMWordProblemsGenerator>(record, tail);
    MGCFLCMWordProblemsGenerator cut;
    // The last value is left off, four instead of five, so the load has to throw when it runs out
    // of data.
    EXPECT_THROW(loadSet(cut, withTail(record, tail.size(), Bytes().i32(1).i32(0).i32(1).i32(1))), MArchiveException);
}

TEST_F(GcfLcmWordProblems, DirectionsAndDescriptionFollowTheComplexity)
{
    MGCFLCMWordProblemsGenerator set;
    const char* const descriptions[] = { "GCF Word Problems", "LCM Word Problems", "GCF and LCM Word Problems" };
    for (int complexity = 0; complexity < 3; ++complexity) {
        set.fields.complexity = complexity;
        // The field is written directly, so setDirections is called before the directions are
        // read. They stay the same for each complexity; only the description changes.
        set.setDirections();
        EXPECT_EQ(set.directions().ToQString(), QStringLiteral("Solve each problem."));
        EXPECT_EQ(set.getDescription().ToQString(), QLatin1String(descriptions[complexity]));
    }
}

// The placeholders of each story take the story's own values in its own order.
TEST_F(GcfLcmWordProblems, StoriesFillTheirPlaceholdersInTheirOwnOrder)
{
    // Three numbers to tell and their common factor 6. The factor must not show up in a text, and
    // a two-number story must leave out the 30.
    const GcfWordNumbers n { 12, 18, 30, 6 };
    struct Case
    {
        int story;
        bool three;
        // Visible in the stacking story, number 12: blocks in centimeters when true, boxes in
        // inches when false. Story 10 is told with true and shows no trace of it.
        bool metric;
        const char* text;
        const char* unit;
    };
    const Case cases[] = {
        { 0, false, false,
            "Ana is assembling first aid kits.  She has 12 bandages and 18 gauze pads.  She wants to divide the supplies "
            "evenly to assemble the greatest number of identical kits, with no leftover supplies.  How many kits can "
            "she assemble?",
            "kits" },
        { 4, true, false,
            "Ana is making fruit baskets.  She has 12 oranges, 18 apples, and 30 pears.  She wants to divide the fruit "
            "evenly to make the greatest number of identical baskets, with no leftover fruit.  How many baskets can "
            "she make?",
            "fruit baskets" },
        { 10, true, true,
            "Ana is buying cups, plates, and forks for a party.  The cups come in packs of 12, the plates come in packs "
            "of 18, and the forks come in packs of 30.  She wants to purchase the fewest cups, plates, and forks "
            "possible, but wants to have the same number of each.  How many cups, plates, and forks does she need to "
            "buy?",
            "cups, plates, and forks" },
        { 11, false, false,
            "Ana is scheduling chores.  She will mop the floors every 12 days and dust the furniture every 18 days.  If "
            "she did both chores today, in how many days will she do both on the same day again?",
            "days" },
        { 12, false, true,
            "Ana is stacking blocks in two stacks.  The first stack has blocks that are 12 centimeters tall.  The "
            "second stack has blocks that are 18 centimeters tall.  What is the shortest height at which both stacks "
            "will have the same height?",
            "centimeters" },
        { 12, true, false,
            "Ana is stacking boxes in three stacks.  The first stack has boxes that are 12 inches tall.  The second "
            "stack has boxes that are 18 inches tall.  The third stack has boxes that are 30 inches tall.  What is the "
            "shortest height at which all three stacks will have the same height?",
            "inches" },
        { 17, true, false,
            "Three digital photo frames are set next to each other.  The first is configured to change photos every 12 "
            "seconds.  The second is configured to 18 seconds and the third is configured to 30 seconds.  If all three "
            "were just turned on, in how many seconds will they all change pictures at the same time?",
            "seconds" },
        { 18, false, false,
            "Ana is buying matching nuts and bolts from the hardware store.  The nuts come in packs of 12 and the bolts "
            "come in packs of 18.  She wants to purchase the fewest nuts and bolts possible, but wants to have the same "
            "number of each.  How many nuts and bolts does she need to buy?",
            "nuts and bolts" },
    };
    for (const Case& c : cases) {
        // storyText and storyUnit get the same three story arguments, since the unit too can
        // depend on them: story 10 gives "cups, plates, and forks" for three numbers.
        EXPECT_STREQ(MGCFLCMWordProblemsGenerator::storyText(c.story, c.three, c.metric, "Ana", "she", n).data(), c.text)
            << c.story;
        EXPECT_STREQ(MGCFLCMWordProblemsGenerator::storyUnit(c.story, c.three, c.metric).data(), c.unit) << c.story;
    }
}

// The story told and its unit word, read from the question's words alone.
struct GcfWordStoryKind
{
    const char* phrase;
    bool commonFactor;
    const char* unit;
};
// Seventeen phrases stand for fourteen stories: the party, stacking and nuts-and-bolts stories
// have two entries each, as their wording and unit change with the count or the units. The phrases
// must stay distinct enough that a text contains just one, because the first match is taken.
const GcfWordStoryKind kGcfWordStoryKinds[] = {
    { "first aid kits", true, "kits" },
    { "goody bags", true, "goody bags" },
    { "making bouquets", true, "bouquets" },
    { "gift bags for a raffle", true, "gift bags" },
    { "making fruit baskets", true, "fruit baskets" },
    { "cups and plates for a party", false, "cups and plates" },
    { "cups, plates, and forks for a party", false, "cups, plates, and forks" },
    { "scheduling chores", false, "days" },
    { "centimeters tall", false, "centimeters" },
    { "inches tall", false, "inches" },
    { "tour company", false, "minutes" },
    { "cafeteria", false, "school days" },
    { "community center", false, "days" },
    { "cicada", false, "years" },
    { "photo frames", false, "seconds" },
    { "matching nuts and bolts", false, "nuts and bolts" },
    { "matching nuts, bolts, and washers", false, "nuts, bolts, and washers" },
};

const GcfWordStoryKind* gcfWordStoryOf(const QString& text)
{
    // The result points into the constant table, or is null when no phrase fits, which the sweep
    // reports as an unknown story.
    for (const GcfWordStoryKind& kind : kGcfWordStoryKinds) {
        if (text.contains(QLatin1String(kind.phrase)))
            return &kind;
    }
    return nullptr;
}

// The choice's number and unit when it is the number, a space and the unit word as three items.
bool gcfWordChoiceParts(const MMathList& choice, int& value, QString& unit)
{
    if (choice.count() != 3)
        return false;
    const MExpression* number = choice.itemAt(0)->expression();
    const CString* space = choice.itemAt(1)->text();
    const CString* word = choice.itemAt(2)->text();
    // The null tests come before space is dereferenced. value may already be written when a later
    // part fails, so callers use it only after true.
    if (!number || !number->asInteger(value) || !space || *space != " " || !word)
        return false;
    unit = word->ToQString();
    return true;
}

// Every answer is the greatest common factor or least common multiple of the numbers the
// story tells, computed here by the standard library, with the story's unit; the numbers lie
// in their ranges and make a question worth asking; wrong choices are near, wrong, distinct
// and in the same unit; the signature names the story and its numbers.
TEST_F(GcfLcmWordProblems, SweepAnswersAreTheCommonFactorOrMultipleOfTheToldNumbers)
{
    MGCFLCMWordProblemsGenerator set;
    QList<GcfWordFields> combos;
    // Two counts, two sizes and three complexities make twelve combinations, so each setting is
    // met with each other one.
    for (int count = 0; count < 2; ++count)
        for (int size = 0; size < 2; ++size)
            for (int complexity = 0; complexity < 3; ++complexity)
                combos << GcfWordFields { count, size, complexity };
    // Finds the numbers in the order told. This needs the stories to write other quantities as
    // words, such as "Three digital photo frames"; a digit elsewhere in a text would raise the
    // count.
    static const QRegularExpression numberPattern(QStringLiteral("\\d+"));
    QSet<int> storiesSeen;
    qint64 checked = 0;
    sweepQuestions<MGCFLCMWordProblemsGenerator, GcfWordFields>(set, combos, 1123,
        [&](const GcfWordFields& f, MExpQuestion& q) -> QString {
            ++checked;
            const QString text = shownText(q.getQuestion());
            if (text.contains(QLatin1Char('%')))
                return QStringLiteral("a placeholder is left");
            const GcfWordStoryKind* kind = gcfWordStoryOf(text);
            if (!kind)
                return QStringLiteral("no known story");
            // Complexity 0 allows only factor stories and 1 only multiple stories; 2 accepts
            // either.
            if ((f.complexity == 0 && !kind->commonFactor) || (f.complexity == 1 && kind->commonFactor))
                return QStringLiteral("story of the other kind");
            QList<int> n;
            for (auto it = numberPattern.globalMatch(text); it.hasNext();)
                n << it.next().captured().toInt();
            const int count = f.numberCount == 1 ? 3 : 2;
            if (n.size() != count)
                return QStringLiteral("%1 numbers told").arg(n.size());
            if (n[0] == n[1] || (count == 3 && (n[2] == n[0] || n[2] == n[1])))
                return QStringLiteral("numbers repeat");
            int expected = 0;
            if (kind->commonFactor) {
                const int low = f.numberSize ? 40 : 10, high = f.numberSize ? 90 : 40;
                for (int v : n) {
                    if (v < low || v > high)
                        return QStringLiteral("%1 outside %2..%3").arg(v).arg(low).arg(high);
                }
                expected = std::gcd(n[0], n[1]);
                if (count == 3)
                    expected = std::gcd(expected, n[2]);
                // 12 and 18 give 6 and pass. 12 and 24 give 12, which is one of the numbers told,
                // and 10 and 15 give 5, below the minimum of 6.
                if (expected < 6 || expected == n[0] || expected == n[1])
                    return QStringLiteral("common factor %1 not worth asking").arg(expected);
            } else {
                const int low = f.numberSize ? 16 : 4, high = f.numberSize ? 30 : 15;
                // The first number may go down to 4 even with the larger numbers, while the others
                // keep to 16..30: 6 and 16 are allowed there and meet at 48.
                if (n[0] < 4 || n[0] > high)
                    return QStringLiteral("first number %1 outside 4..%2").arg(n[0]).arg(high);
                for (int k = 1; k < count; ++k) {
                    if (n[k] < low || n[k] > high)
                        return QStringLiteral("%1 outside %2..%3").arg(n[k]).arg(low).arg(high);
                }
                expected = std::lcm(n[0], n[1]);
                qint64 product = qint64(n[0]) * n[1];
                if (count == 3) {
                    expected = std::lcm(expected, n[2]);
                    product *= n[2];
                }
                // Refuses answers that need no real work: 8 and 16 meet at 16, a number already
                // told, and 5 and 16 meet at 80, their plain product. 6 and 16 pass, with 48
                // against a product of 96.
                if (expected >= 100 || n.contains(expected) || expected == product)
                    return QStringLiteral("common multiple %1 not worth asking").arg(expected);
            }
            int value = 0;
            QString unit;
            if (!gcfWordChoiceParts(q.choice(q.answerIndex()), value, unit))
                return QStringLiteral("answer is not number, space, unit");
            if (value != expected)
                return QStringLiteral("answer %1, expected %2").arg(value).arg(expected);
            if (unit != QLatin1String(kind->unit))
                return QStringLiteral("unit \"%1\", expected \"%2\"").arg(unit, QLatin1String(kind->unit));

            // The signature keeps the numbers in the order told, not sorted. Fruit baskets with
            // 12, 18 and 30 under Either give 732, 4, 12, 18, 30, 0, 3; with two numbers the fifth
            // place is 0.
            const MQuestion::Signature& s = q.signature();
            const bool storyMatches = kind->commonFactor ? s[1] >= 0 && s[1] <= 4 : s[1] >= 10 && s[1] <= 18;
            storiesSeen.insert(s[1]);
            if (s[0] != 732 || !storyMatches || s[2] != n[0] || s[3] != n[1] || s[4] != (count == 3 ? n[2] : 0)
                || s[5] != 0 || s[6] != f.complexity + 1)
                return QStringLiteral("signature does not name the story and its numbers");

            // A free-response question ends its checks here: it needs more than 400 of space after
            // it, while multiple choice must have exactly 250 and goes on to its choices.
            if (q.answerFormat() == MQuestion::FreeResponse)
                return q.spaceAfter() > 400 ? QString() : QStringLiteral("no room to write the answer");
            if (q.spaceAfter() != 250)
                return QStringLiteral("space after %1").arg(q.spaceAfter());
            const QString distinct = choicesDistinct(q, q.choiceCount());
            if (!distinct.isEmpty())
                return distinct;
            for (int i = 0; i < q.choiceCount(); ++i) {
                if (i == q.answerIndex())
                    continue;
                int wrong = 0;
                QString wrongUnit;
                if (!gcfWordChoiceParts(q.choice(i), wrong, wrongUnit) || wrongUnit != unit)
                    return QStringLiteral("choice %1 is not a number of the answer's unit").arg(i);
                // Wrong choices stay within 5 of the answer and never below 4, so for 6 they are
                // 4, 5 and 7 to 11.
                if (wrong == expected || wrong < 4 || std::abs(wrong - expected) > 5)
                    return QStringLiteral("wrong choice %1 for %2").arg(wrong).arg(expected);
            }
            return {};
        });
    std::cout << "[ sweep    ] " << checked << " questions checked" << std::endl;
    // Every story is told somewhere in the sweep.
    EXPECT_EQ(storiesSeen.size(), 14);
}

TEST_F(GcfLcmWordProblems, StackingStoryFollowsTheUnitsPreference)
{
    SettingsGuard guard;
    MGCFLCMWordProblemsGenerator set;
    // Complexity 1 keeps the draws to multiple stories, where stacking belongs.
    set.fields = { 0, 0, 1 };
    zvSrand(12);
    for (const auto& [units, word] : { std::pair { 1, "centimeters" }, std::pair { 2, "inches" } }) {
        theGlobalObject.preferences.Units = units;
        int stacks = 0;
        // Stops at five stacking questions. The cap of 400 draws ends the loop if the story is too
        // rare, and the count after it then fails.
        for (int i = 0; i < 400 && stacks < 5; ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_TRUE(q);
            // Place 1 of the signature is the story number; 12 is the stacking story.
            if (q->signature()[1] != 12)
                continue;
            ++stacks;
            const QString text = shownText(q->getQuestion());
            EXPECT_TRUE(text.contains(QStringLiteral("%1 tall").arg(QLatin1String(word)))) << text.toStdString();
            EXPECT_TRUE(text.contains(QLatin1String(units == 1 ? "stacking blocks" : "stacking boxes")));
            EXPECT_TRUE(shownText(q->choice(q->answerIndex())).endsWith(QLatin1String(word)));
        }
        EXPECT_EQ(stacks, 5) << word;
    }
}

TEST_F(GcfLcmWordProblems, ASetOfTheNarrowestSettingsHoldsDistinctQuestions)
{
    MGCFLCMWordProblemsGenerator set;
    set.fields = { 1, 1, 2 };
    zvSrand(31);
    fillSet(set, 30);
    ASSERT_EQ(set.questionCount(), 30);
    // Equal signatures collapse into one entry, so 30 entries mean 30 different questions.
    std::set<MQuestion::Signature> signatures;
    for (int i = 0; i < set.questionCount(); ++i)
        signatures.insert(set.questionAt(i)->signature());
    EXPECT_EQ(signatures.size(), 30u);
}

// Bounds that admit no story end the draws with false, promptly, instead of looping.
TEST_F(GcfLcmWordProblems, DrawsThatCannotSucceedGiveUp)
{
    zvSrand(5);
    GcfWordNumbers n;
    const auto start = std::chrono::steady_clock::now();
    // The tries are 10 and 11, which share only 1; then a single value, which cannot give
    // different numbers; then numbers from 50 up, whose next multiple is already 100 or more.
    EXPECT_FALSE(MGCFLCMWordProblemsGenerator::drawCommonFactorNumbers(10, 11, false, n)) << "no factor of 6";
    EXPECT_FALSE(MGCFLCMWordProblemsGenerator::drawCommonFactorNumbers(12, 12, true, n)) << "no second number";
    EXPECT_FALSE(MGCFLCMWordProblemsGenerator::drawCommonMultipleNumbers(50, 60, false, n)) << "no multiple below 100";
    int wrong = 0;
    // Wrong answers lie within 5 of the answer, here -105 to -95, and must be at least 4, so none
    // exists.
    EXPECT_FALSE(MGCFLCMWordProblemsGenerator::drawWrongAnswer(-100, wrong)) << "nothing from 4 up nearby";
    // One limit covers the four failing draws together.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // The smallest answers still find their wrong choices.
    ASSERT_TRUE(MGCFLCMWordProblemsGenerator::drawWrongAnswer(6, wrong));
    EXPECT_TRUE(wrong >= 4 && wrong <= 11 && wrong != 6);
    // A draw that succeeds also fills the answer, which must be the common factor of the three
    // numbers.
    ASSERT_TRUE(MGCFLCMWordProblemsGenerator::drawCommonFactorNumbers(10, 40, true, n));
    EXPECT_EQ(n.answer, std::gcd(std::gcd(n.a, n.b), n.c));
}

using GcfLcmWordProblemsPrint = FileWindowTest;

// A set of each kind added as a teacher's accepted dialog adds it, printed with the answer
// key to a PDF and to pictures beside the test program for a person to look at.
TEST_F(GcfLcmWordProblemsPrint, SetsPrintWithTheirAnswersInTheKey)
{
    MainWindow window;
    MDocument& doc = theGlobalObject.document();
    doc.setColumnCount(2);
    zvSrand(1127);
    QStringList answers;
    for (const auto& [fields, multipleChoice] :
        { std::pair { GcfWordFields { 0, 0, 2 }, false }, std::pair { GcfWordFields { 1, 1, 2 }, true } }) {
        // Not deleted here: the set goes to appendGeneratedSet and is read through the same
        // pointer afterwards.
        auto* set = new MGCFLCMWordProblemsGenerator;
        set->fields = fields;
        // Fields and answer type are set before appendGeneratedSet, which draws the six questions
        // from them.
        set->setAnswerType(multipleChoice ? 1 : 0);
        appendGeneratedSet(set, 6);
        ASSERT_EQ(set->questionCount(), 6);
        for (int i = 0; i < set->questionCount(); ++i) {
            MExpQuestion* q = set->questionAt(i);
            // Answers are kept for the free-response set only, as the question number, a
            // parenthesis and the text, for example "3)12 kits".
            if (!multipleChoice)
                answers << QStringLiteral("%1)").arg(q->number()) + shownText(q->choice(q->answerIndex()));
        }
    }

    // The key after the worksheet, then the answers in context (red) for the pictures.
    for (const int answerFormat : { 0, 2 }) {
        const QString text = printedText(window, 0, answerFormat,
            QStringLiteral("generators-gcf-lcm-word-problems-%1").arg(answerFormat == 0 ? "key" : "context"));
        // Answers in context have no separate key to search; that pass is made for its pictures.
        if (answerFormat != 0)
            continue;
        // indexOf gives -1 when the heading is missing, and 0 would mean no worksheet stands
        // before the key, so both fail.
        const qsizetype key = text.indexOf(QStringLiteral("Answers"));
        ASSERT_GT(key, 0) << "an answer key follows the worksheet";
        EXPECT_TRUE(text.left(key).contains(QStringLiteral("Solve each problem.")));
        QString keyText = text.mid(key);
        // Spaces are dropped on both sides, since text taken from a printed page may space words
        // differently: "3)12 kits" is searched as "3)12kits". The loop copies each answer because
        // remove changes the string.
        keyText.remove(QLatin1Char(' '));
        for (QString a : answers)
            EXPECT_TRUE(keyText.contains(a.remove(QLatin1Char(' ')))) << a.toStdString() << " in the key";
    }
}

} // namespace
