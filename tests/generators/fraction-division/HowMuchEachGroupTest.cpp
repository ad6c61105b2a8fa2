/*
 * Exercises a generator of fraction division questions that ask for the amount in one group, from
 * its settings to the printed page. One settings struct is pushed through the dialog, through
 * stored records and into the directions, and fdEachSame compares what comes back. The sweep hands
 * generated questions to fdEachGroupCheck, which works the answer out again from the numbers shown
 * and returns a text naming the first fault, or an empty text when it finds none. The signature
 * and print tests seed the random numbers first, so that their draws repeat.
 */
#include "app/window/MainWindow.h"
#include "core/model/MException.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/assignment/MDocument.h"
#include "generators/fraction-division/MFractionDivisionHowMuchEachGroupGenerator.h"
#include "graphs/MMathList.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/fraction-division/FractionDivisionWordChecks.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QElapsedTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

using zvtest::ExactRational;
using EachGroupFields = FractionDivisionWordFields;

class FdEachGroup : public zvtest::TopicTest
{
};

// Compares the raw bytes of the whole struct, so a field added later is covered without touching
// this helper. It also means that the struct must stay plain data without padding, since padding
// bytes would be compared too.
bool fdEachSame(const EachGroupFields& a, const EachGroupFields& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(FdEachGroup, GeneratorAndDialogExchangeTheFields)
{
    MFractionDivisionHowMuchEachGroupGenerator set;
    // The positional values throughout these tests run: provide, multiplication equation, division
    // equation, wording, representation, fraction form, common denominators, number of groups,
    // amount in each group, total amount. A field inserted in the middle shifts every such list.
    EXPECT_TRUE(fdEachSame(set.fields, { 1, 0, 0, 2, 0, 0, 0, 0, 0, 0 }));
    MFractionDivisionHowMuchEachGroupOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    set.fields = { 2, 1, 0, 0, 3, 1, 1, 1, 1, 1 };
    set.optionsToDialog();
    zvtest::showAndExpose(d);
    EXPECT_TRUE(zvtest::widget<QRadioButton>(d, "radioButtonRepresentDoubleNumberLine")->isChecked());
    EXPECT_TRUE(zvtest::widget<QRadioButton>(d, "radioButtonWordingHowManyInEachGroupIfSplit")->isChecked());
    EXPECT_TRUE(zvtest::widget<QRadioButton>(d, "radioButtonProvideFullRepresentation")->isChecked());
    EXPECT_TRUE(zvtest::widget<QCheckBox>(d, "checkBoxAllowCommonDenominators")->isChecked());
    // Choosing the bare division after the dialog was filled must also drop the multiplication
    // equation, because that wording admits no equations. So the fields read back below differ in
    // two places: the equation goes from 1 to 0 and the wording from 0 to 3.
    zvtest::clickIndicator(zvtest::widget<QRadioButton>(d, "radioButtonWordingJustMath"));
    EXPECT_TRUE(zvtest::waitForSamplesOf(d));
    EXPECT_TRUE(zvtest::saveSheet(d->grab().toImage(), QStringLiteral("fraction-division-each-group-samples.png")));
    set.optionsFromDialog();
    EXPECT_TRUE(fdEachSame(set.fields, { 2, 0, 0, 3, 3, 1, 1, 1, 1, 1 }));
}

TEST_F(FdEachGroup, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MFractionDivisionHowMuchEachGroupGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 0, 1, 1, 1, 2, 1, 1, 1, 0, 1 };
    // After two leading integers the tail holds the fields in the order of the struct, the three
    // check box flags as single bytes and the others as 32-bit integers. The bytes are written out
    // by hand so that a change of the stored layout fails here, even if saving and loading still
    // agree with each other.
    const QByteArray tail
        = zvtest::Bytes().i32(1).i32(1).i32(0).u8(1).u8(1).i32(1).i32(2).i32(1).u8(1).i32(1).i32(0).i32(1);
    const QByteArray record = zvtest::storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    struct Case
    {
        QByteArray tail;
        EachGroupFields expected;
        const char* why;
    };
    // The expected values show two stages of loading. Single values are held to their range first,
    // as in the first case, where provide 7 becomes 2, wording -4 becomes 0 and the group kind 2
    // becomes 1. The other cases store values that are in range but contradict each other, and
    // loading settles the combination, for instance by raising a whole amount to a unit fraction
    // when the total is a fraction and the groups are whole.
    const Case cases[] = {
        { zvtest::Bytes().i32(1).i32(0).i32(7).u8(0).u8(1).i32(-4).i32(9).i32(3).u8(0).i32(2).i32(5).i32(-3),
            { 2, 0, 1, 0, 3, 1, 0, 1, 2, 0 }, "each value into its range" },
        { zvtest::Bytes().i32(1).i32(0).i32(1).u8(1).u8(1).i32(3).i32(0).i32(0).u8(1).i32(0).i32(0).i32(0),
            { 1, 0, 0, 3, 0, 0, 0, 0, 0, 0 }, "the bare division has no equations, whole kinds no common denominators" },
        { zvtest::Bytes().i32(1).i32(0).i32(1).u8(0).u8(0).i32(2).i32(0).i32(0).u8(0).i32(0).i32(0).i32(1),
            { 1, 0, 0, 2, 0, 0, 0, 0, 1, 1 }, "a fraction over whole groups is no whole amount" },
        { zvtest::Bytes().i32(1).i32(0).i32(1).u8(0).u8(0).i32(2).i32(0).i32(0).u8(1).i32(1).i32(1).i32(0),
            { 1, 0, 0, 2, 0, 0, 0, 1, 0, 0 }, "a whole over fractional groups is no unit fraction" },
        { zvtest::Bytes().i32(1).i32(0).i32(1).u8(0).u8(0).i32(2).i32(0).i32(0).u8(1).i32(1).i32(2).i32(1),
            { 1, 0, 0, 2, 0, 0, 0, 1, 2, 1 }, "no common denominators with a non-unit amount" },
    };
    for (const Case& c : cases) {
        MFractionDivisionHowMuchEachGroupGenerator loaded;
        zvtest::loadSet(loaded, zvtest::withTail(record, tail.size(), c.tail));
        EXPECT_TRUE(fdEachSame(loaded.fields, c.expected)) << c.why;
        // Matching the expected fields is not enough: the settled kinds must also leave the
        // generator something to draw, or a loaded set could not build a question.
        EXPECT_TRUE(fractionDivisionKindsAdmitProblem(loaded.fields)) << c.why;
    }

    zvtest::expectNewerAndCutRecordsRefused<MFractionDivisionHowMuchEachGroupGenerator>(record, tail);
}

// This topic adds no sentence of its own: never an "Express your answer as", whatever the kinds.
TEST_F(FdEachGroup, DirectionsNameWhatToWriteAndDrawOnly)
{
    MFractionDivisionHowMuchEachGroupGenerator set;
    struct Case
    {
        EachGroupFields f;
        const char* directions;
    };
    // With a diagram, provide picks the phrase: 0 asks to sketch it, 1 to complete it, and 2 adds
    // a sentence that it is provided. Without a diagram provide has no effect, as the first case
    // shows with provide 1. Amount kinds vary between the cases because they must not change the
    // text.
    const Case cases[] = {
        { { 1, 0, 0, 2, 0, 0, 0, 1, 2, 1 }, "Solve each problem." },
        { { 1, 1, 1, 2, 1, 1, 0, 0, 1, 1 },
            "For each problem, write a multiplication equation and a division equation, complete the tape diagram, "
            "and then solve." },
        { { 2, 0, 0, 3, 3, 1, 0, 1, 0, 0 }, "Solve each problem.  A double number line is provided." },
        { { 0, 0, 1, 0, 2, 0, 0, 1, 2, 0 }, "For each problem, write a division equation, sketch a number line, and then solve." },
    };
    for (const Case& c : cases) {
        set.fields = c.f;
        set.setDirections();
        EXPECT_EQ(set.directions().ToQString(), QLatin1String(c.directions));
        EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Dividing Fractions - How Much in Each Group/Time?"));
    }
}

// The units the word problems measure in, singular and plural.
bool fdEachUnitIs(const QString& unit, bool singular)
{
    static const char* const pairs[][2] = { { "cup", "cups" }, { "gallon", "gallons" }, { "liter", "liters" },
        { "foot", "feet" }, { "meter", "meters" }, { "bag", "bags" }, { "pack", "packs" }, { "mile", "miles" },
        { "kilometer", "kilometers" }, { "hour", "hours" } };
    for (const auto& p : pairs) {
        if (unit == QLatin1String(p[singular ? 0 : 1]))
            return true;
    }
    return false;
}

// Totals and counts: 0 whole, 1 not whole.
bool fdEachWholeKindIs(const ExactRational& r, qint32 kind)
{
    // A mixed number counts as not whole here just as a proper fraction does, so 1 1/2 groups is
    // kind 1.
    return r.whole() == (kind == 0);
}

// Amounts: 0 whole, 1 unit fraction, 2 proper fraction with a numerator from 2.
bool fdEachAmountKindIs(const ExactRational& r, qint32 kind)
{
    switch (kind) {
    case 0: return r.whole();
    case 1: return r.num == 1 && r.den > 1;
    default: return r.num > 1 && !r.whole() && r < ExactRational(1);
    }
}

// The question's own two numbers give the answer: the total over the number of groups, the
// total being the one the answer times the other makes (in the story's order where the
// wording fixes it). The diagram counts back to them: its boxes of the unit fraction make the
// total, the shaded ones the amount in each group, and the groups are boxes over shaded ones.
QString fdEachGroupCheck(const EachGroupFields& f, MExpQuestion& q)
{
    const MMathList stem = q.getQuestion();
    // Only the first two numbers are used, so the question has to state the total and the groups
    // before any other number.
    const QList<ExactRational> shown = zvtest::fdwNumbersIn(stem);
    if (shown.size() < 2)
        return QStringLiteral("the question shows %1 numbers").arg(shown.size());
    const MMathList answer = q.choice(q.answerIndex());
    const QList<ExactRational> answered = zvtest::fdwNumbersIn(answer);
    if (answered.size() != 1)
        return QStringLiteral("the answer shows %1 numbers").arg(answered.size());
    const ExactRational amount = answered.first();
    // Take the total as named first, then swap if the story proves otherwise. With 1 1/2 groups
    // named first, 1 1/3 second and the answer 8/9, the product 8/9 × 1 1/3 is 32/27 and not 1
    // 1/2, so the roles swap. The division below still has to confirm the result, 1 1/3 ÷ 1 1/2 =
    // 8/9, so a wrong answer is not hidden by the swap.
    ExactRational total = shown.at(0);
    ExactRational groups = shown.at(1);
    // "X times what equals Y?" names the groups first; a story may name either first.
    if (f.wording == EachGroupTimesWhatEquals || (f.wording == EachGroupWordProblems && !(amount * groups == total)))
        std::swap(total, groups);
    if (!(total / groups == amount))
        return QStringLiteral("answer is not %1 / %2").arg(total.text(), groups.text());
    // The kinds can be judged only now, when it is settled which number is the total and which the
    // groups.
    if (!fdEachWholeKindIs(total, f.totalAmount) || !fdEachWholeKindIs(groups, f.numberOfGroups)
        || !fdEachAmountKindIs(amount, f.amountInEachGroup))
        return QStringLiteral("kinds of %1 / %2 = %3 differ from the settings").arg(total.text(), groups.text(), amount.text());
    if (!amount.whole() && (f.fractionForm == 1) != zvtest::fdwWritesImproper(answer) && ExactRational(1) < amount)
        return QStringLiteral("answer not in the fraction form asked for");

    const QString unit = zvtest::fdwAnswerUnit(answer);
    if (f.wording != EachGroupWordProblems && !unit.isEmpty())
        return QStringLiteral("unit \"%1\" outside a word problem").arg(unit);
    // An amount up to and including 1 takes the singular, as in 3/4 cup or 1 cup, and a larger one
    // the plural.
    if (f.wording == EachGroupWordProblems && !fdEachUnitIs(unit, !(ExactRational(1) < amount)))
        return QStringLiteral("unit \"%1\" after %2").arg(unit, amount.text());

    const zvtest::FdwDiagram d = zvtest::fdwReadDiagram(q);
    const auto value = [](const ExactRational& r) { return double(r.num) / double(r.den); };
    // Equations are drawn as figures as well, so figures without a diagram are a fault only when
    // no equation was asked for.
    if (f.representation == 0 && d.figures > 0 && !f.multiplicationEquation && !f.divisionEquation)
        return QStringLiteral("figures without a diagram or equations");
    if (f.representation == 1) {
        if (d.boxes < 3 || d.boxes > 20 || d.shaded < 1)
            return QStringLiteral("tape of %1 boxes, %2 shaded").arg(d.boxes).arg(d.shaded);
        // The box size comes from the total and the counted boxes, not from the generator. For 1
        // 1/3 ÷ 1 1/2 = 8/9, a tape of 12 boxes gives 1/9 a box; 8 shaded boxes make 8/9, and 12
        // over 8 gives back the 1 1/2 groups. The size must also stand as a label.
        const ExactRational unitFraction = total / ExactRational(d.boxes);
        if (!(unitFraction * ExactRational(d.shaded) == amount) || !(ExactRational(d.boxes, d.shaded) == groups)
            || !d.labels(value(unitFraction)))
            return QStringLiteral("tape of %1 boxes, %2 shaded, is not %3 in %4 groups of %5")
                .arg(d.boxes).arg(d.shaded).arg(total.text(), groups.text(), amount.text());
    }
    if (f.representation >= 2 && !(d.labels(value(total)) && d.labels(value(amount))))
        return QStringLiteral("the line's labels miss %1 or %2").arg(total.text(), amount.text());
    // The second line of the double number line counts groups, so it needs the 1 that stands for
    // one group beside the number of groups.
    if (f.representation == 3 && !(d.labels(value(groups)) && d.labels(1)))
        return QStringLiteral("the group line's labels miss %1 or 1").arg(groups.text());

    const int count = q.choiceCount();
    const QString distinct = zvtest::choicesDistinct(q, count);
    if (!distinct.isEmpty())
        return distinct;
    // Comparing values catches a wrong choice that is written differently but equals the answer,
    // such as 2/4 beside 1/2.
    for (int i = 0; i < count; ++i) {
        const QList<ExactRational> wrong = zvtest::fdwNumbersIn(q.choice(i));
        if (i != q.answerIndex() && wrong.size() == 1 && wrong.first() == amount)
            return QStringLiteral("wrong choice %1 has the answer's value").arg(i);
    }
    return {};
}

TEST_F(FdEachGroup, SweepAnswersComeFromTheQuestionsOwnNumbers)
{
    MFractionDivisionHowMuchEachGroupGenerator set;
    // The sampled combinations are drawn from the settings table, so a new setting has to be
    // entered there to be swept.
    const auto combos = zvtest::sampleSettings(kFractionDivisionHowMuchEachGroupTable, 16, 715);
    zvtest::sweepQuestions<MFractionDivisionHowMuchEachGroupGenerator, EachGroupFields>(set, combos, 7151, fdEachGroupCheck);
}

TEST_F(FdEachGroup, SameNumbersSameSignatureAndSetsHoldDistinctQuestions)
{
    MFractionDivisionHowMuchEachGroupGenerator set;
    set.fields.wording = EachGroupBareDivision; // the numbers alone tell questions apart
    zvSrand(19);
    QHash<QString, QList<qint32>> seen;
    zvtest::collectSignaturesByText(set, 80, seen);
    EXPECT_GT(seen.size(), 10);
    EXPECT_EQ(zvtest::distinctSignatureCount(seen), seen.size());

    // A set never holds two questions of one signature.
    set.fields.wording = EachGroupWordProblems;
    set.fields.totalAmount = 1;
    set.fields.amountInEachGroup = 1;
    std::set<MQuestion::Signature> signatures;
    // An accepted question belongs to the set, while a refused one stays with the caller and is
    // deleted here. The guard ends the loop after 400 tries, so a set that cannot fill up fails
    // the count below instead of running on.
    for (int guard = 0; set.questionCount() < 12 && guard < 400; ++guard) {
        MExpQuestion* q = set.generateQuestion();
        if (q && !set.acceptQuestion(q))
            delete q;
    }
    ASSERT_EQ(set.questionCount(), 12);
    for (int k = 0; k < set.questionCount(); ++k)
        signatures.insert(set.questionAt(k)->signature());
    EXPECT_EQ(signatures.size(), 12);
}

// Kinds that admit no problem (a file cannot hold them: loading settles them) end the build
// at once instead of drawing for ever.
TEST_F(FdEachGroup, KindsThatAdmitNoProblemGiveUpCleanly)
{
    MFractionDivisionHowMuchEachGroupGenerator set;
    // The first kinds ask for whole groups of a whole amount with a fractional total, but whole
    // times whole is whole. The second ask for a whole total from p/q groups, q at least 2, of 1/b
    // each: that is p/(qb), and q does not divide p, so it is no whole number.
    const EachGroupFields impossible[] = { { 1, 0, 0, 2, 1, 0, 0, 0, 0, 1 }, { 1, 0, 0, 2, 1, 0, 0, 1, 1, 0 } };
    for (const EachGroupFields& f : impossible) {
        set.fields = f;
        QElapsedTimer clock;
        clock.start();
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        EXPECT_EQ(q, nullptr);
        EXPECT_LT(clock.elapsed(), 5000);
    }
}

using FdEachGroupPrint = zvtest::FileWindowTest;

// Sets of the topic with each diagram, printed with the answer key, to a PDF and to pictures
// beside the test program for a person to look at.
TEST_F(FdEachGroupPrint, SetsPrintWithTheirAnswerKey)
{
    MainWindow window;
    zvSrand(715);
    const EachGroupFields sets[] = {
        { 1, 1, 1, 2, 1, 0, 0, 0, 1, 1 },
        { 1, 0, 1, 0, 2, 0, 0, 0, 0, 0 },
        { 1, 1, 0, 2, 3, 1, 0, 1, 2, 1 },
        { 2, 0, 0, 3, 1, 0, 0, 1, 0, 0 },
    };
    // The sets are kept by pointer so that their answers can be read after all of them were added;
    // nothing here deletes them.
    QList<MGenerator*> added;
    for (const EachGroupFields& f : sets) {
        auto* set = new MFractionDivisionHowMuchEachGroupGenerator;
        set->fields = f;
        zvtest::appendGeneratedSet(set, 3);
        added << set;
        ASSERT_EQ(set->questionCount(), 3);
    }
    QStringList answers;
    for (MGenerator* set : added) {
        for (int k = 0; k < set->questionCount(); ++k) {
            MExpQuestion* q = set->questionAt(k);
            const QList<ExactRational> a = zvtest::fdwNumbersIn(q->choice(q->answerIndex()));
            // Only whole answers are looked for in the key, each written as number, bracket and
            // value: question 2 with the answer 4 becomes "2)4". The second and fourth sets have
            // whole amounts, so there are some to find.
            if (a.size() == 1 && a.first().whole())
                answers << QStringLiteral("%1)%2").arg(q->number()).arg(a.first().num);
        }
    }

    // The key after the sheet (checked as text), then the answers in context (in red).
    for (const int format : { 0, 2 }) {
        const QString text = zvtest::printedText(window, 0, format,
            format == 0 ? QStringLiteral("fraction-division-each-group")
                        : QStringLiteral("fraction-division-each-group-in-context"));
        if (format != 0)
            continue;
        // Both phrases are directions: the first comes from the set with provide 2 and a tape, the
        // second from the set with provide 1 and the double number line.
        EXPECT_TRUE(text.contains(QStringLiteral("A tape diagram is provided.")));
        EXPECT_TRUE(text.contains(QStringLiteral("complete the double number line")));
        const qsizetype key = text.indexOf(QStringLiteral("Answers"));
        // Searching must start at the key's heading, since the text before it belongs to the
        // question sheet and could match by chance.
        ASSERT_GT(key, 0);
        QString keyText = text.mid(key);
        // Blanks go because the expected entries are built without any, whatever spacing the
        // printed key has.
        keyText.remove(QLatin1Char(' '));
        // Without this the loop below would pass with nothing to look for.
        EXPECT_FALSE(answers.isEmpty());
        for (const QString& a : answers)
            EXPECT_TRUE(keyText.contains(a)) << a.toStdString() << " in the key";
    }
}

// Another story's answer written with two of this story's numbers (2/3 beside 1 1/3 ÷ 1 1/2 =
// 8/9) is the one choice a student matching numbers picks; a key made of the story's numbers
// has a wrong choice that is too (the seeds drew such choices at first).
TEST_F(FdEachGroup, NoShownChoiceTellsTheKeyByItsNumbersOrItsForm)
{
    const QString fault = zvtest::fdwFirstGiveawayAtHard(
        "MFractionDivisionHowMuchEachGroupGenerator", { 5331, 2580, 8691 });
    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
}

} // namespace
