#include "core/model/MException.h"
#include "generators/expressions/MCombiningLikeTermsGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "tests/generators/ChoiceChecks.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/expressions/ExpressionOracle.h"
#include "tests/generators/rational-numbers/CoordinatePlaneTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <array>
#include <cstring>
#include <gtest/gtest.h>

using namespace zvtest;

namespace {

class CombiningLikeTerms : public TopicTest
{
};

QString likeTermsTextOf(const MMathObject* item) { return item ? MMathList(*item).toInputText().ToQString() : QString(); }

// The constant and the coefficient of each letter of a sum, read by evaluating it: at 0 for
// the constant, at 1 for one letter (the others 0) for that letter's coefficient.
struct LikeTermsNumbers
{
    QList<Rational> numbers; // the constant, then the letters in order
    QString error;
};

LikeTermsNumbers likeTermsNumbersOf(const QString& text, const QString& letters)
{
    LikeTermsNumbers out;
    Values at;
    for (QChar l : letters)
        at.insert(l, { 0, 1 });
    const Evaluation constant = evaluate(text, at);
    if (!constant.value)
        return { {}, constant.error };
    out.numbers << *constant.value;
    for (QChar l : letters) {
        Values one = at;
        one.insert(l, { 1, 1 });
        const Evaluation v = evaluate(text, one);
        if (!v.value)
            return { {}, v.error };
        out.numbers << *add(*v.value, { -constant.value->num, constant.value->den });
    }
    return out;
}

TEST_F(CombiningLikeTerms, DialogFollowsTheTermCountAndPresets)
{
    MCombiningLikeTermsGenerator set;
    MCombiningLikeTermsOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Combining Like Terms"));
    EXPECT_EQ(d->width(), 972);
    EXPECT_GE(d->height(), 590);
    set.fields = { 1, 3, 6, 2, 1 };
    set.optionsToDialog();
    showAndExpose(d);
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonMixedFraction")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonOperationAny")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonEightTerms")->isChecked()) << "index 6 sits in the second column";
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonThreeVariables")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityCombineLineTerms")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));
    QTest::qWait(200); // the preview paints the samples after they arrive
    d->grab().save(QFileInfo(QCoreApplication::applicationFilePath()).absolutePath()
        + QStringLiteral("/combining-like-terms-dialog.png"));

    const auto enabled = [d](const char* name) { return widget<QRadioButton>(d, name)->isEnabled(); };
    // Two terms hold one letter only.
    clickIndicator(widget<QRadioButton>(d, "radioButtonTwoTerms"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonOneVariable")->isChecked());
    EXPECT_EQ(d->fields.numVariables, 0);
    EXPECT_FALSE(enabled("radioButtonTwoVariables") || enabled("radioButtonThreeVariables") || enabled("radioButtonAnyVariables"));
    EXPECT_TRUE(enabled("radioButtonOneVariable"));
    // Three terms hold at most two; Any steps down to Two.
    clickIndicator(widget<QRadioButton>(d, "radioButtonNineTerms"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonAnyVariables"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonThreeTerms"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonTwoVariables")->isChecked());
    EXPECT_EQ(d->fields.numVariables, 1);
    EXPECT_TRUE(enabled("radioButtonTwoVariables"));
    EXPECT_FALSE(enabled("radioButtonThreeVariables") || enabled("radioButtonAnyVariables"));
    // Back to four: every choice again, the current one kept.
    clickIndicator(widget<QRadioButton>(d, "radioButtonFourTerms"));
    EXPECT_TRUE(enabled("radioButtonThreeVariables") && enabled("radioButtonAnyVariables"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonTwoVariables")->isChecked());

    struct Preset
    {
        const char* button;
        CombiningLikeTermsFields expected;
    };
    for (const Preset& p : { Preset { "hard", { 0, 1, 5, 2, 1 } }, Preset { "medium", { 0, 0, 2, 1, 1 } },
             Preset { "easy", { 0, 0, 2, 1, 0 } } }) {
        QTest::mouseClick(d->findChild<QPushButton*>(QLatin1String(p.button)), Qt::LeftButton);
        EXPECT_EQ(std::memcmp(&d->fields, &p.expected, sizeof p.expected), 0) << p.button;
        EXPECT_TRUE(enabled("radioButtonTwoVariables") && enabled("radioButtonThreeVariables")
            && enabled("radioButtonAnyVariables"))
            << p.button;
    }
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonFourTerms")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityDetermineIfEquivalent")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));
    set.optionsFromDialog();
    EXPECT_EQ(set.fields.complexity, 0);
    EXPECT_EQ(set.fields.numTerms, 2);
}

TEST_F(CombiningLikeTerms, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MCombiningLikeTermsGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 3, 2, 7, 3, 1 };
    const QByteArray tail = Bytes().i32(1).i32(1).i32(3).i32(2).i32(7).i32(3).i32(1);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    struct Case
    {
        std::array<qint32, 5> stored;
        CombiningLikeTermsFields expected;
    };
    const Case cases[] = {
        { { 9, -4, 12, 7, 5 }, { 3, 0, 7, 3, 1 } },
        // Two terms cannot hold two letters, three terms not three: the loop would never end.
        { { 0, 0, 0, 2, 0 }, { 0, 0, 0, 0, 0 } },
        { { 1, 1, 1, 3, 1 }, { 1, 1, 1, 1, 1 } },
        { { 1, 1, 1, 1, 1 }, { 1, 1, 1, 1, 1 } },
    };
    for (const Case& c : cases) {
        MCombiningLikeTermsGenerator clamped;
        Bytes b;
        b.i32(0).i32(0);
        for (qint32 v : c.stored)
            b.i32(v);
        loadSet(clamped, withTail(record, tail.size(), b));
        EXPECT_EQ(std::memcmp(&clamped.fields, &c.expected, sizeof c.expected), 0) << c.stored[2] << "," << c.stored[3];
    }

    expectNewerAndCutRecordsRefused<MCombiningLikeTermsGenerator>(record, tail);
}

TEST_F(CombiningLikeTerms, DirectionsFollowTheForm)
{
    MCombiningLikeTermsGenerator set;
    set.fields.complexity = 0;
    set.setDirections();
    EXPECT_EQ(set.directions().ToQString(), QStringLiteral("Determine if the two expressions are equivalent."));
    set.fields.complexity = 1;
    set.setDirections();
    EXPECT_EQ(set.directions().ToQString(), QStringLiteral("Combine the like terms to create an equivalent expression."));
    EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Combining Like Terms"));
}

// Each question is checked with the test's own evaluator: a combined form equals the sum at
// points, holds each letter once and follows the operations asked for; an equivalence
// partner is right exactly when the answer says so, and a wrong partner differs from the
// combined form in one number by 1 to 3; wrong choices are not equivalent and distinct.
TEST_F(CombiningLikeTerms, SweepEveryAnswerHoldsAtPoints)
{
    MCombiningLikeTermsGenerator set;
    const auto combos = sampleSettings(kCombiningLikeTermsTable, 24, 753);
    sweepQuestions<MCombiningLikeTermsGenerator, CombiningLikeTermsFields>(set, combos, 7531,
        [](const CombiningLikeTermsFields& f, MExpQuestion& q) -> QString {
            const MMathList& shown = q.getQuestion();
            const QString answer = q.choice(q.answerIndex()).toInputText().ToQString();
            QString sum = likeTermsTextOf(shown.itemAt(0));
            QString partner;
            if (f.complexity == 0) {
                if (shown.count() != 3 || likeTermsTextOf(shown.itemAt(1)) != QStringLiteral("  and  "))
                    return QStringLiteral("not two expressions joined by \"and\"");
                partner = likeTermsTextOf(shown.itemAt(2));
                // The sum is the side with more terms.
                if (sum.count(QLatin1Char('+')) < partner.count(QLatin1Char('+')))
                    std::swap(sum, partner);
            } else {
                partner = answer;
            }
            const QString letters = variablesOf(sum);
            if (f.numVariables <= 2 && letters.size() != f.numVariables + 1)
                return QStringLiteral("%1 letters, not %2").arg(letters.size()).arg(f.numVariables + 1);
            const LikeTermsNumbers right = likeTermsNumbersOf(sum, letters);
            if (!right.error.isEmpty())
                return right.error;
            if (std::all_of(right.numbers.begin(), right.numbers.end(), [](const Rational& r) { return r.num == 0; }))
                return QStringLiteral("everything cancels");
            for (const Rational& r : right.numbers) {
                if ((f.coefficients == 1 || f.coefficients == 2) && r.den >= 30)
                    return QStringLiteral("combined denominator %1").arg(static_cast<qint64>(r.den));
                if (f.operations == 1 && r.num < 0)
                    return QStringLiteral("the answer subtracts");
            }
            if (f.operations == 2
                && std::none_of(right.numbers.begin(), right.numbers.end(), [](const Rational& r) { return r.num <= -r.den; }))
                return QStringLiteral("the answer does not subtract");
            if ((f.operations == 1 || f.operations == 2) && !sum.contains(QStringLiteral("-1")))
                return QStringLiteral("the question does not subtract");

            const int choices = q.choiceCount();
            if (f.complexity == 0) {
                const bool equivalent = disagreement(sum, partner).isEmpty();
                if (answer != (equivalent ? QStringLiteral("Equivalent") : QStringLiteral("Not equivalent")))
                    return QStringLiteral("answered %1").arg(answer);
                if (!equivalent) {
                    const LikeTermsNumbers moved = likeTermsNumbersOf(partner, letters);
                    if (!moved.error.isEmpty())
                        return moved.error;
                    int changed = 0;
                    for (int i = 0; i < right.numbers.size(); ++i) {
                        if (moved.numbers.at(i) == right.numbers.at(i))
                            continue;
                        ++changed;
                        const auto step = add(moved.numbers.at(i), { -right.numbers.at(i).num, right.numbers.at(i).den });
                        if (moved.numbers.at(i).num == 0 || step->den != 1 || step->num == 0 || step->num < -3 || step->num > 3)
                            return QStringLiteral("partner number moved to %1").arg(moved.numbers.at(i).text());
                    }
                    if (changed != 1)
                        return QStringLiteral("partner differs in %1 numbers").arg(changed);
                }
                if (choices != 2)
                    return QStringLiteral("%1 choices").arg(choices);
            } else {
                const QString wrong = disagreement(sum, answer);
                if (!wrong.isEmpty())
                    return wrong;
                for (QChar l : letters) {
                    if (answer.count(l) > 1)
                        return QStringLiteral("%1 occurs twice in the answer").arg(l);
                }
                for (int i = 0; i < choices && q.answerFormat() == MQuestion::MultipleChoice; ++i) {
                    if (i != q.answerIndex() && disagreement(sum, q.choice(i).toInputText().ToQString()).isEmpty())
                        return QStringLiteral("wrong choice %1 is equivalent").arg(i);
                }
            }
            return q.answerFormat() == MQuestion::MultipleChoice ? choicesDistinct(q, choices) : QString();
        });
}

// Three terms in two letters leave one letter a lone term: every wrong choice copies it and
// errs in the sum of the other two, so the key is not the one choice keeping the question's
// numbers.
TEST_F(CombiningLikeTerms, WrongChoicesCopyTheLoneTerm)
{
    MCombiningLikeTermsGenerator set;
    set.fields = { 0, 0, 1, 1, 1 };
    set.setAnswerType(1);
    zvSrand(23);
    fillSet(set, 20);
    ASSERT_EQ(set.questionCount(), 20);
    for (int n = 0; n < set.questionCount(); ++n) {
        MExpQuestion& q = *set.questionAt(n);
        const QString sum = likeTermsTextOf(q.getQuestion().itemAt(0));
        const QString letters = variablesOf(sum);
        const LikeTermsNumbers right = likeTermsNumbersOf(sum, letters);
        ASSERT_TRUE(right.error.isEmpty()) << right.error.toStdString();
        for (int i = 0; i < q.choiceCount(); ++i) {
            const LikeTermsNumbers choice = likeTermsNumbersOf(q.choice(i).toInputText().ToQString(), letters);
            ASSERT_TRUE(choice.error.isEmpty()) << choice.error.toStdString();
            for (int k = 0; k < letters.size(); ++k) {
                if (sum.count(letters.at(k)) == 1)
                    EXPECT_TRUE(choice.numbers.at(k + 1) == right.numbers.at(k + 1))
                        << sum.toStdString() << " choice " << q.choice(i).toInputText().ToQString().toStdString();
            }
        }
    }
}

// A sum of like terms may happen to equal a number the question shows (6x - 3x is 3x beside
// a 4y): the key then keeps two of the question's numbers, and so does the first wrong choice,
// which every page shows, wherever a slip can, so the key is not the one choice made of them.
TEST_F(CombiningLikeTerms, TheKeyIsNotTheOneChoiceKeepingTheQuestionsNumbers)
{
    // Three terms in two letters, subtracting in the question.
    MCombiningLikeTermsGenerator set;
    set.fields = { 0, 1, 1, 1, 1 };
    set.setAnswerType(1);
    zvSrand(29);
    fillSet(set, 20);
    ASSERT_EQ(set.questionCount(), 20);
    int keyKeeps = 0;
    for (int n = 0; n < set.questionCount(); ++n) {
        MExpQuestion& q = *set.questionAt(n);
        const QString asked = q.getQuestion().toDescriptionText().ToQString();
        const QStringList shown = shownChoiceTexts(q, false);
        // Beside choices of no numbers, a key that keeps two is alone.
        const QStringList beside { shown.at(q.answerIndex()), QStringLiteral("x"), QStringLiteral("y") };
        keyKeeps += keyStoryNumberFaults(asked, beside, 0).isEmpty() ? 0 : 1;
        const QStringList faults = keyStoryNumberFaults(asked, shown, q.answerIndex());
        EXPECT_TRUE(faults.isEmpty()) << asked.toStdString() << ": " << shown.join(QLatin1String("; ")).toStdString();
    }
    EXPECT_GT(keyKeeps, 0);
}

// The signature is the hash of the question as the engine hashes it, which counts letters
// alike: equal questions share one, and even the smallest term counts leave enough different
// ones to fill a set of thirty.
TEST_F(CombiningLikeTerms, EqualQuestionsShareASignatureAndSetsCanFill)
{
    MCombiningLikeTermsGenerator set;
    set.fields = { 0, 0, 1, 1, 1 }; // three whole-number terms in two letters
    zvSrand(11);
    QHash<QString, QList<qint32>> seen;
    collectSignaturesByText(set, 600, seen);
    EXPECT_LT(seen.size(), 600) << "repeats were drawn";

    fillSet(set, 30);
    ASSERT_EQ(set.questionCount(), 30);
    QSet<QList<qint32>> signatures;
    for (int i = 0; i < 30; ++i)
        signatures.insert(QList<qint32>(set.questionAt(i)->signature().begin(), set.questionAt(i)->signature().end()));
    EXPECT_EQ(signatures.size(), 30);
}

// Settings the rules never let through (two terms, three letters) must still end.
TEST_F(CombiningLikeTerms, ImpossibleSettingsGiveUpCleanly)
{
    MCombiningLikeTermsGenerator set;
    set.fields = { 0, 0, 0, 2, 1 };
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<MExpQuestion> q(set.makeQuestion());
    EXPECT_EQ(q, nullptr);
    EXPECT_LT(clock.elapsed(), 60000);
}

} // namespace
