/*
 * Checks the helpers that build inequality questions: the wrong-answer candidates and their order,
 * the number lines drawn for them, and the random boundaries and relations. The small functions at
 * the top turn expressions and inequalities into plain text, so a test can compare a whole
 * candidate list or set of boundaries at once. Candidates pile up in an owner object, so a test
 * takes a fresh owner for each list it compares. Tests of random output seed the generator first,
 * then draw often enough to see every expected value or to bound a frequency.
 */
#include "core/util/RandomHelpers.h"
#include "figures/MShape.h"
#include "generators/equations-inequalities/MEquationsTrueOrFalseGenerator.h"
#include "generators/equations-inequalities/MInequalityAnswerHelpers.h"
#include "graphs/MMathList.h"
#include "math/objects/MBinaryRelation.h"
#include "math/objects/MMathObject.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/expressions/ExpressionOracle.h"
#include <QtCore/QMap>
#include <QtCore/QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace InequalityAnswerHelpersTest {

using namespace zvtest;

// Any topic generator serves as the owner of the candidates.
using CandidateOwner = MEquationsTrueOrFalseGenerator;

QString ineqHelpInput(const MExpression& e)
{
    CString out;
    e.toInputText(out);
    return out.ToQString();
}

// "x>=3"-style text of an inequality, read from its parts.
QString ineqHelpText(const MInequality& inequality)
{
    // Keyed by the relation codes that the tests below also use as bare numbers. An unknown code
    // prints as "?", which no expected text contains, so it fails the comparison instead of
    // passing unnoticed.
    static const QMap<int, QString> signs { { 40, QStringLiteral("<") }, { 50, QStringLiteral(">") },
        { 60, QStringLiteral("<=") }, { 70, QStringLiteral(">=") } };
    QString text = ineqHelpInput(inequality.left) + signs.value(inequality.relation(), QStringLiteral("?"))
        + ineqHelpInput(inequality.right);
    // Spaces are dropped so that the expected texts do not depend on how the input form is spaced.
    return text.remove(QLatin1Char(' '));
}

// The first item of a list's last line (of the list itself when it is one line).
const MMathObject* ineqHelpLastLineItem(const MMathList& list)
{
    const int lines = list.lineCount();
    MMathList* last = lines > 1 ? const_cast<MMathList&>(list).line(lines - 1) : nullptr;
    if (last)
        return last->count() > 0 ? last->itemAt(0) : nullptr;
    return list.count() > 0 ? list.itemAt(0) : nullptr;
}

// The inequalities the owner's candidates show: the one item, or the item of the last line.
QStringList ineqHelpCandidateTexts(const CandidateOwner& owner)
{
    QStringList texts;
    for (int i = 0; i < owner.candidateCount(); ++i) {
        const MMathList* c = owner.candidateAt(i);
        const MMathObject* item = c ? ineqHelpLastLineItem(*c) : nullptr;
        // A candidate without an inequality still takes its place in the result, so the later
        // texts keep their positions and the mismatch shows up where it happened.
        texts << (item && item->inequality() ? ineqHelpText(*item->inequality()) : QStringLiteral("(none)"));
    }
    return texts;
}

// The exact value of a boundary as the engine writes it, as "n/d" text.
QString ineqHelpExact(const MExpression& e)
{
    // Going through the evaluated value makes different spellings of one number equal: 2.5 and 5/2
    // both give "5/2". Text that has no value gives "?".
    const auto v = evaluate(ineqHelpInput(e)).value;
    return v ? v->text() : QStringLiteral("?");
}

MLineGraph ineqHelpLine(int min, int max, double inches)
{
    MLineGraph line;
    line.setRange(min, max, inches);
    return line;
}

class InequalityAnswerHelpers : public TopicTest
{
};

// x >= 3 with negative numbers allowed: the other relations on 3, then all four on -3; a
// boundary of 0, positive numbers only or a member without the opposite give the first three.
TEST_F(InequalityAnswerHelpers, RelationCandidatesComeInTheFixedOrder)
{
    const MInequality correct = inequalityOfX(MInequality::GreaterOrEqual, MExpression(3));
    {
        CandidateOwner owner;
        // The order is >, >=, <, <= with the correct relation left out of the first group. For
        // x>=3 that leaves >, <, <= on 3, followed by all four on -3.
        addRelationAndOppositeCandidates(owner, correct, false);
        EXPECT_EQ(ineqHelpCandidateTexts(owner),
            QStringList({ "x>3", "x<3", "x<=3", "x>-3", "x>=-3", "x<-3", "x<=-3" }));
    }
    {
        CandidateOwner owner;
        addRelationAndOppositeCandidates(owner, correct, true);
        EXPECT_EQ(ineqHelpCandidateTexts(owner), QStringList({ "x>3", "x<3", "x<=3" }));
    }
    {
        CandidateOwner owner;
        // The opposite of 0 is 0 again, so a second group would only repeat inequalities on the
        // same boundary.
        addRelationAndOppositeCandidates(owner, inequalityOfX(MInequality::Less, MExpression(0)), false);
        EXPECT_EQ(ineqHelpCandidateTexts(owner), QStringList({ "x>0", "x>=0", "x<=0" }));
    }
    struct Case
    {
        int relation;
        QStringList expected;
    };
    // Each relation takes a turn as the correct one, which shows that it alone drops out and the
    // rest keep their order: 60 removes <= and leaves >, >=, <.
    for (const Case& c : { Case { 50, { "x>=5/2", "x<5/2", "x<=5/2" } }, Case { 70, { "x>5/2", "x<5/2", "x<=5/2" } },
             Case { 40, { "x>5/2", "x>=5/2", "x<=5/2" } }, Case { 60, { "x>5/2", "x>=5/2", "x<5/2" } } }) {
        CandidateOwner owner;
        MExpression half;
        // The result goes into the middle argument, between numerator and denominator, so this
        // gives 5/2.
        MExpression::makeQuotient(MExpression(5), half, MExpression(2));
        addRelationCandidates(owner, inequalityOfX(c.relation, half));
        EXPECT_EQ(ineqHelpCandidateTexts(owner), c.expected) << c.relation;
    }
    // A fraction's opposite is one tidy number.
    CandidateOwner owner;
    MExpression half;
    MExpression::makeQuotient(MExpression(7), half, MExpression(2));
    addRelationAndOppositeCandidates(owner, inequalityOfX(MInequality::Less, half), false);
    // The first three candidates are those on 7/2 itself; skipping them leaves the four on the
    // opposite.
    EXPECT_EQ(ineqHelpCandidateTexts(owner).mid(3), QStringList({ "x>-7/2", "x>=-7/2", "x<-7/2", "x<=-7/2" }));
}

// Each form as the choices show it: the number line alone, or the line with the inequality
// on the line below; the ray blue with its dot open or closed and pointing the right way.
TEST_F(InequalityAnswerHelpers, NumberLineFormsDrawTheRayOfEachRelation)
{
    const MLineGraph base = ineqHelpLine(0, 20, 2.25);
    struct Case
    {
        int relation;
        const char* sentence;
    };
    for (const Case& c : { Case { 50, "a shaded ray from an open circle at 4 extending right" },
             Case { 70, "a shaded ray from a closed circle at 4 extending right" },
             Case { 40, "a shaded ray from an open circle at 4 extending left" },
             Case { 60, "a shaded ray from a closed circle at 4 extending left" } }) {
        const MInequality s = inequalityOfX(c.relation, MExpression(4));
        for (int size : { 0, 1 }) {
            const MMathList line = makeInequalityNumberLine(s, base, size);
            ASSERT_EQ(line.count(), 1);
            MShape* figure = line.itemAt(0)->shape();
            ASSERT_NE(figure, nullptr);
            // The element found is part of the figure held by the list made in this pass, so the
            // pointer is good only until the pass ends.
            auto* ray = dynamic_cast<MShape*>(MShape::findElement(figure, CString("Intervals"), 0));
            ASSERT_NE(ray, nullptr);
            EXPECT_TRUE(ray->descriptionText.ToQString().contains(QLatin1String(c.sentence)))
                << ray->descriptionText.ToQString().toStdString();
            // The two relations that include the boundary, <= and >=, take the closed dot.
            const bool closed = c.relation == 60 || c.relation == 70;
            EXPECT_EQ(MShape::findElement(ray, CString(closed ? "Closed Circle" : "Open Circle"), 0) != nullptr, true);
            EXPECT_EQ(ray->style.color, MElementStyle::colorFromPacked(0xFF0000));
            auto* axis = MShape::findElement(figure, CString("Line Graph"), 0);
            ASSERT_NE(axis, nullptr);
            EXPECT_EQ(axis->style.color, MElementStyle::colorFromPacked(0x000000));
            // One base line serves all the drawings, so a ray added to it would turn up in the
            // next figure too.
            EXPECT_EQ(base.intervalCount(), 0) << "the base line stays blank";
        }
    }

    CandidateOwner owner;
    // With x>6 as the correct answer, the candidates are x>=6, x<6 and x<=6, in that order.
    addRelationNumberLineAndInequalityCandidates(owner, inequalityOfX(MInequality::Greater, MExpression(6)), base, 0);
    ASSERT_EQ(owner.candidateCount(), 3);
    const MMathList* both = owner.candidateAt(0);
    ASSERT_EQ(both->lineCount(), 2);
    MMathList* top = const_cast<MMathList*>(both)->line(0);
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->count(), 1);
    EXPECT_NE(top->itemAt(0)->shape(), nullptr);
    ASSERT_NE(ineqHelpLastLineItem(*both)->inequality(), nullptr);
    EXPECT_EQ(ineqHelpText(*ineqHelpLastLineItem(*both)->inequality()), QStringLiteral("x>=6"));
    // The candidate must equal, as a whole list, what inequalityInForm builds directly for x>=6,
    // so the two ways of making a choice stay in step.
    EXPECT_EQ(*both, inequalityInForm(inequalityOfX(MInequality::GreaterOrEqual, MExpression(6)),
                         InequalityForm::NumberLineAndInequality, base, 0));
    EXPECT_FALSE(*owner.candidateAt(0) == *owner.candidateAt(1)) << "the dot or the ray differs";

    CandidateOwner lines;
    // The line from -5 to 5 has room for both 2 and -2: three candidates on 2 and four on -2 make
    // seven.
    addRelationAndOppositeNumberLineCandidates(lines, inequalityOfX(MInequality::Less, MExpression(2)),
        ineqHelpLine(-5, 5, 6.5), 1, false);
    ASSERT_EQ(lines.candidateCount(), 7);
    for (int i = 0; i < 7; ++i) {
        ASSERT_EQ(lines.candidateAt(i)->count(), 1);
        EXPECT_NE(lines.candidateAt(i)->itemAt(0)->shape(), nullptr);
    }
}

// The boundaries each numbers-and-range choice gives on its line, every one of them seen.
TEST_F(InequalityAnswerHelpers, BoundariesStayInsideTheirLine)
{
    struct Case
    {
        int numbersRange;
        bool positive;
        double inches;
        // The tick step the set-up is expected to choose, not an input to it.
        int tickStep;
        QStringList expected;
    };
    // Counts in halves by steps of two, so an odd start gives no whole numbers: from -7 to 7 it
    // lists -7/2, -5/2 and so on up to 7/2.
    const auto halves = [](int from, int to) {
        QStringList out;
        for (int n = from; n <= to; n += 2)
            out << (n % 2 == 0 ? QString::number(n / 2) : QStringLiteral("%1/2").arg(n));
        return out;
    };
    // Leaves out 0, because the draws below are made with zero not allowed.
    const auto wholes = [](int from, int to, int step) {
        QStringList out;
        for (int n = from; n <= to; n += step) {
            if (n != 0)
                out << QString::number(n);
        }
        return out;
    };
    QStringList thirdsAndQuarters;
    for (int m = -3; m <= 3; ++m) {
        if (m == 0)
            continue;
        // Takes the nearest third and quarter on both sides of a whole number: 1 gives 2/3, 4/3,
        // 3/4 and 5/4. As 0 is skipped, 1/3 and 1/4 are not expected.
        for (int d : { 3, 4 }) {
            thirdsAndQuarters << Rational::make(m * d - 1, d)->text() << Rational::make(m * d + 1, d)->text();
        }
    }
    QStringList tenths;
    for (int m = -3; m <= 3; ++m) {
        // Neighbouring whole numbers share tenths, 3/2 being reached from both 1 and 2, so the
        // list holds repeats until it becomes a set below.
        for (int k = 1; k <= 9 && m != 0; ++k)
            tenths << Rational::make(m * 10 - k, 10)->text() << Rational::make(m * 10 + k, 10)->text();
    }
    const QList<Case> cases {
        { 0, false, 2.25, 1, wholes(-4, 4, 1) },
        { 0, true, 2.25, 1, wholes(1, 9, 1) },
        { 1, true, 2.25, 2, wholes(2, 18, 2) },
        { 1, false, 6.5, 1, wholes(-9, 9, 1) },
        { 3, false, 2.25, 10, wholes(-40, 40, 10) },
        { 4, true, 2.25, 1, halves(1, 17) },
        { 4, false, 6.5, 1, halves(-7, 7) },
        { 5, false, 2.25, 1, thirdsAndQuarters },
        { 7, false, 2.25, 1, tenths },
    };
    zvSrand(119);
    for (const Case& c : cases) {
        InequalityQuestionLine kept;
        setUpInequalityLine(kept, c.numbersRange, c.positive, c.inches);
        ASSERT_EQ(kept.tickStep, c.tickStep) << c.numbersRange;
        // The line is two half ranges long either way: choice 0 runs from 0 to 10 with positive
        // numbers only, and from -5 to 5 otherwise.
        EXPECT_EQ(kept.baseLine.min(), c.positive ? 0 : -kept.halfRange);
        EXPECT_EQ(kept.baseLine.max(), c.positive ? 2 * kept.halfRange : kept.halfRange);
        QSet<QString> seen;
        // The number of draws grows with the list so that rare values turn up as well: 8 expected
        // values give 196 draws.
        const int draws = 12 * int(c.expected.size()) + 100;
        for (int i = 0; i < draws; ++i) {
            MExpression v;
            ASSERT_TRUE(randomInequalityBound(kept.tickStep, kept.ticksInHalfRange(), false, c.positive, c.numbersRange, v));
            const QString text = ineqHelpInput(v);
            EXPECT_EQ(text.contains(QLatin1Char('.')), c.numbersRange >= 6) << text.toStdString();
            seen.insert(ineqHelpExact(v));
        }
        const QSet<QString> expected(c.expected.begin(), c.expected.end());
        // Equality of the sets checks both directions: no boundary outside the list was drawn, and
        // none in it was missed.
        EXPECT_EQ(seen, expected) << "range " << c.numbersRange << (c.positive ? " positive" : "");
    }
}

// About one boundary in 25 is 0 with allow zero, a plain 0; a wrong boundary never is, and
// keeps 0.6 away from the true one.
TEST_F(InequalityAnswerHelpers, ZeroBoundariesAndWrongInequalities)
{
    zvSrand(1190);
    for (int range : { 0, 4, 6 }) {
        int zeros = 0;
        // One in 25 of 2500 draws is about 100 zeros, which the limits of 60 and 145 surround. The
        // 300 draws of the other choices only have to show that a zero occurs.
        const int draws = range == 6 ? 2500 : 300;
        for (int i = 0; i < draws; ++i) {
            MExpression v;
            ASSERT_TRUE(randomInequalityBound(1, 5, true, false, range, v));
            if (ineqHelpExact(v) == QStringLiteral("0")) {
                ++zeros;
                EXPECT_TRUE(v.isInteger()) << ineqHelpInput(v).toStdString();
            }
        }
        EXPECT_GT(zeros, 0) << range;
        if (range == 6) {
            EXPECT_GT(zeros, 60);
            EXPECT_LT(zeros, 145);
        }
    }
    QSet<int> zeroRelations;
    for (int i = 0; i < 200; ++i)
        zeroRelations.insert(randomInequalityRelation(true));
    // With true passed, only > and >= may come up.
    EXPECT_EQ(zeroRelations, QSet<int>({ 50, 70 }));
    QMap<int, int> relations;
    for (int i = 0; i < 10000; ++i)
        ++relations[randomInequalityRelation(false)];
    // The tolerance of 250 is more than five standard deviations for 10000 draws at about one in
    // four, so it allows for chance but not for a lost relation.
    EXPECT_NEAR(relations[50], 2500, 250);
    EXPECT_NEAR(relations[40], 2475, 250);
    EXPECT_NEAR(relations[70], 2512, 250);
    EXPECT_NEAR(relations[60], 2512, 250);

    for (int range : { 1, 4, 7 }) {
        InequalityQuestionLine kept;
        setUpInequalityLine(kept, range, false, 2.25);
        // The boundary is kept both as an expression and as a number; the two are set together so
        // that they agree.
        kept.boundary = MExpression(2);
        kept.boundaryValue = 2.0;
        for (int i = 0; i < 300; ++i) {
            MInequality wrong;
            ASSERT_TRUE(randomWrongInequality(kept, true, false, range, wrong));
            const auto value = evaluate(ineqHelpInput(wrong.right)).value;
            ASSERT_TRUE(value);
            const Rational gap = *add(*value, *Rational::make(-2, 1));
            const __int128 absGap = gap.num < 0 ? -gap.num : gap.num;
            // Whole-number arithmetic keeps the limit exact: 13/5 is 3/5 away from 2 and gives 30
            // >= 30, which passes, while 5/2 gives 10 >= 12 and fails.
            EXPECT_GE(absGap * 10, 6 * gap.den) << ineqHelpText(wrong).toStdString();
            EXPECT_NE(value->num, 0);
            EXPECT_EQ(ineqHelpInput(wrong.left), QStringLiteral("x"));
        }
    }
    // A line with no room for a boundary gives up rather than looping.
    MExpression untouched(7);
    // With a single tick in the half range, the only tick strictly inside the ends is 0, which is
    // not allowed here. The output argument must then keep its old value.
    EXPECT_FALSE(randomInequalityBound(1, 1, false, false, 0, untouched));
    EXPECT_EQ(ineqHelpInput(untouched), QStringLiteral("7"));
    InequalityQuestionLine cramped;
    // A tick step as long as the half range leaves the same lack of room, and the failure has to
    // come back through randomWrongInequality too.
    cramped.tickStep = 5;
    cramped.halfRange = 5;
    MInequality none;
    EXPECT_FALSE(randomWrongInequality(cramped, false, false, 0, none));
}

TEST_F(InequalityAnswerHelpers, HalfRangesOfEachChoice)
{
    const int expected[] = { 5, 10, 20, 50, 5, 5, 5, 5 };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(inequalityHalfRange(i), expected[i]) << i;
    // Choices outside 0 to 7 fall back to 50 on either side.
    EXPECT_EQ(inequalityHalfRange(-1), 50);
    EXPECT_EQ(inequalityHalfRange(8), 50);
}

} // namespace InequalityAnswerHelpersTest
