// Two ratios chosen for each complexity and compared by the six methods: every method's
// drawing must tell the same greater ratio as exact integer arithmetic.

#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/model/CString.h"
#include "core/util/IntegerUtils.h"
#include "core/util/RandomHelpers.h"
#include "figures/MLabel.h"
#include "figures/MPointElement.h"
#include "figures/MShape.h"
#include "figures/MSimpleEllipse.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/MMathList.h"
#include "kit/ratios/RatioComparisons.h"
#include "math/numbers/MNumber.h"
#include "math/objects/MBinaryRelation.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include "tests/kit/diagrams/PairSheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace ratio_comparisons_test {

namespace {

using Owned = std::unique_ptr<MShape>;

// An expression that is not a whole number is reported as a failure here, but the run goes on,
// because EXPECT does not stop the test.
int comparedInt(const MExpression& e)
{
    int v = 0;
    EXPECT_TRUE(e.asInteger(v));
    return v;
}

// -1: the first ratio is smaller, 0 equal, 1 greater.
int exactOrder(std::int64_t a1, std::int64_t b1, std::int64_t a2, std::int64_t b2)
{
    // Cross products avoid division and rounding. The sign is that of a1/b1 - a2/b2 as long as
    // both second terms are positive: 3:4 against 5:6 gives 3*6 - 5*4 = -2, so -1.
    const std::int64_t d = a1 * b2 - a2 * b1;
    return (d > 0) - (d < 0);
}

// Turns the requested relation into the sign exactOrder uses, so the two can be compared directly.
// A relation that names neither ratio as greater counts as equal.
int orderOfRelation(int relation)
{
    return relation == SecondRatioGreater ? -1 : relation == FirstRatioGreater ? 1 : 0;
}

// One drawn pair in two forms: the expressions handed to the figure makers, and whole-number
// copies under the same names in capitals for exact arithmetic. The capitals hold 0 until readInts
// has run, while k1 and k2 are filled directly by the draw.
struct Compared
{
    MExpression a1, b1, a2, b2, p1, q1, p2, q2;
    int k1 = 0, k2 = 0;
    int A1 = 0, B1 = 0, A2 = 0, B2 = 0, P1 = 0, Q1 = 0, P2 = 0, Q2 = 0;

    void readInts()
    {
        A1 = comparedInt(a1);
        B1 = comparedInt(b1);
        A2 = comparedInt(a2);
        B2 = comparedInt(b2);
        P1 = comparedInt(p1);
        Q1 = comparedInt(q1);
        P2 = comparedInt(p2);
        Q2 = comparedInt(q2);
    }
};

// When the choice fails, the capitals of c are left unread, so callers assert on the result before
// they use any of them.
bool drawCompared(int relation, int complexity, Compared& c)
{
    if (!chooseComparedRatios(relation, c.a1, c.b1, c.a2, c.b2, c.p1, c.q1, c.p2, c.q2, c.k1, c.k2, complexity))
        return false;
    c.readInts();
    return true;
}

// Expects the whole line of work in a single label. The result refers into that label, so the
// figure has to stay alive while the line is being read.
const MMathList& comparisonLine(MShape& figure)
{
    const QList<MLabel*> labels = figure.labelList();
    EXPECT_EQ(labels.size(), 1);
    return labels.first()->content();
}

// The two results of a line of work that scales both ratios to one denominator.
std::optional<int> commonDenominatorOrder(const MMathList& line, int first, int second)
{
    // A missing item and an item that is not an expression both end as an empty result. That still
    // fails the caller's check, since an empty optional is not equal to any order.
    const MExpression* r1 = line.itemAt(first) ? line.itemAt(first)->expression() : nullptr;
    const MExpression* r2 = line.itemAt(second) ? line.itemAt(second)->expression() : nullptr;
    if (!r1 || !r2)
        return std::nullopt;
    MExpression n1, d1, n2, d2;
    int N1, D1, N2, D2;
    // The conversions come before D1 != D2 so that the integers, which start uninitialised, are
    // compared only once they have been filled. Equal denominators are required because the next
    // step looks at the numerators alone: 9/12 against 10/12 gives -1.
    if (!r1->numerator(n1) || !r1->denominator(d1) || !r2->numerator(n2) || !r2->denominator(d2) || !n1.asInteger(N1)
        || !d1.asInteger(D1) || !n2.asInteger(N2) || !d2.asInteger(D2) || D1 != D2)
        return std::nullopt;
    return (N1 > N2) - (N1 < N2);
}

// The number shown after the quotient (an integer alone, "= value" or "≈ value").
std::optional<double> shownDecimal(const MMathObject& item)
{
    // The forms are tried in turn: a plain expression, then the right side of an approximation,
    // then the right side of an equation. The value is the one a reader sees, including its
    // rounding.
    double v = 0;
    if (item.expression() && item.expression()->evaluate(v, 0, 0.0))
        return v;
    if (item.approximation() && item.approximation()->right.evaluate(v, 0, 0.0))
        return v;
    if (item.equation() && item.equation()->right.evaluate(v, 0, 0.0))
        return v;
    return std::nullopt;
}

// The line must have exactly five items, with the two quotients at places 1 and 4. Because the
// shown values are compared, a rounding that made two different ratios look alike would come out
// as 0 and disagree with the exact order.
std::optional<int> decimalOrder(const MMathList& line)
{
    if (line.count() != 5)
        return std::nullopt;
    const std::optional<double> r1 = shownDecimal(*line.itemAt(1));
    const std::optional<double> r2 = shownDecimal(*line.itemAt(4));
    if (!r1 || !r2)
        return std::nullopt;
    return (*r1 > *r2) - (*r1 < *r2);
}

// The other terms at a pair of equal terms: a larger second term means a smaller ratio.
int orderAtMatch(std::int64_t first1, std::int64_t second1, std::int64_t first2, std::int64_t second2)
{
    // With equal first terms the seconds decide in reverse: 12:16 against 12:15 gives -1.
    // Otherwise the second terms are taken to be equal and the first terms decide: 9:12 against
    // 10:12 also gives -1. The caller must therefore pass terms that match in at least one place.
    if (first1 == first2)
        return (second1 < second2) - (second1 > second2);
    return (first1 > first2) - (first1 < first2);
}

// The order the rings of the two lines tell, or nothing when no tick is ringed.
std::optional<int> numberLineOrder(MShape& figure, const Compared& c)
{
    // The tick numbers found ringed, kept separately for each line in the order its elements are
    // stored.
    std::vector<int> ringed[2];
    for (int line = 0; line < 2; ++line) {
        auto* shape = dynamic_cast<MShape*>(figure.elementAt(line));
        const int k = line == 0 ? c.k1 : c.k2;
        for (int i = 0; shape && i < shape->elements.GetCount(); ++i)
            if (auto* ring = dynamic_cast<MSimpleEllipse*>(shape->elementAt(i))) {
                const MIntRect r = ring->boundingRect(MIntPoint(0, 0));
                // Turns the ring's centre back into a tick number: 250 is tick 0 and 3600 further
                // on is tick k. With k = 4, a centre at 2050 gives 1800 / 3600 * 4 = 2. Rounding
                // absorbs the small shift that comes from integer rectangle edges.
                const double x = (r.left + r.right) / 2.0 - 250;
                ringed[line].push_back(int(std::lround(x / 3600 * k)));
            }
    }
    // Both lines need a ring, because one ringed tick alone has nothing to be compared with.
    if (ringed[0].empty() || ringed[1].empty())
        return std::nullopt;
    const int i = ringed[0].front(), j = ringed[1].front();
    // The ringed ticks must really share a term, for orderAtMatch relies on it and would otherwise
    // compare first terms that belong to different second terms. For 3:4 and 5:6, ticks 3 and 2
    // match on 12.
    EXPECT_TRUE(std::int64_t(i) * c.P1 == std::int64_t(j) * c.P2 || std::int64_t(i) * c.Q1 == std::int64_t(j) * c.Q2)
        << i << " " << j;
    return orderAtMatch(std::int64_t(i) * c.P1, std::int64_t(i) * c.Q1, std::int64_t(j) * c.P2, std::int64_t(j) * c.Q2);
}

// Rows of a table figure: the labels after the two titles, two per row.
std::vector<std::pair<int, int>> tableRows(MShape& table)
{
    // A pair whose cells are not both whole numbers is left out, which then shows up as a wrong
    // row count in tableOrder.
    std::vector<std::pair<int, int>> rows;
    const QList<MLabel*> labels = table.labelList();
    for (int i = 2; i + 1 < labels.size(); i += 2) {
        const MExpression* x = labels[i]->content().itemAt(0)->expression();
        const MExpression* y = labels[i + 1]->content().itemAt(0)->expression();
        int X = 0, Y = 0;
        if (x && y && x->asInteger(X) && y->asInteger(Y))
            rows.emplace_back(X, Y);
    }
    return rows;
}

// Reads the order from the filled rows, as numberLineOrder does from the rings. The figure must
// hold the two tables as its first two elements.
std::optional<int> tableOrder(MShape& figure, const Compared& c)
{
    auto* first = dynamic_cast<MShape*>(figure.elementAt(0));
    auto* second = dynamic_cast<MShape*>(figure.elementAt(1));
    if (!first || !second)
        return std::nullopt;
    const auto rows1 = tableRows(*first), rows2 = tableRows(*second);
    // Each table should have one filled row for each multiple up to its multiplier, the title row
    // not counted.
    EXPECT_EQ(int(rows1.size()), c.k1);
    EXPECT_EQ(int(rows2.size()), c.k2);
    // The first pair of rows with an equal term decides. For 3:4 with three rows and 5:6 with two,
    // the match is 9:12 against 10:12, which gives -1.
    for (const auto& [x1, y1] : rows1)
        for (const auto& [x2, y2] : rows2)
            if (x1 == x2 || y1 == y2)
                return orderAtMatch(x1, y1, x2, y2);
    return std::nullopt;
}

// Recovers the order from the directions in which the two series of points leave the origin, so it
// needs no shared term and works at each complexity.
std::optional<int> graphOrder(MShape& figure, const Compared& c)
{
    auto* graph = dynamic_cast<MGeometryGraph*>(&figure);
    if (!graph)
        return std::nullopt;
    // Points are kept in the order they were added, the first series before the second, which is
    // what lets index k1 below land in the second series.
    std::vector<MPoint> points;
    for (int i = 0; i < graph->elements.GetCount(); ++i)
        if (auto* p = dynamic_cast<MPointElement*>(graph->elementAt(i))) {
            MPoint at = p->position;
            points.push_back(graph->toPlane(at));
        }
    // Points outside the plane are not added; both series' first points always fit.
    if (int(points.size()) < 2 || points.size() < size_t(c.k1 + 1))
        return std::nullopt;
    const MPoint one = points[0];
    const MPoint two = points[size_t(c.k1)];
    // The cross product of the two points has the same form as exactOrder, with x as first term
    // and y as second: (3, 4) and (5, 6) give -2. The tolerance lets small errors from the
    // conversion to plane coordinates count as equal.
    const double d = one.x * two.y - two.x * one.y;
    return (d > 1e-6) - (d < -1e-6);
}

// One complexity per test, so that the seven samples run side by side.
class RatioComparisonSample : public ::testing::TestWithParam<int>
{
};

// Feeds one random pair to the six makers and reads the order back from each drawing. The leading
// argument of a maker selects which half shows the work: with 2 it is read from the question, with
// 0 or 1 from the answer.
TEST_P(RatioComparisonSample, SixMethodsAgreeWithExactComparison)
{
    constexpr int kPairs = 1000;
    const int complexity = GetParam();
    {
        // A fixed seed for each complexity makes a failing pair come back on the next run,
        // whichever tests ran before.
        zvSrand(1234u + unsigned(complexity));
        for (int n = 0; n < kPairs; ++n) {
            const int relation = n % 3;
            Compared c;
            // A fatal check, since the makers and comparisons below need a complete pair.
            ASSERT_TRUE(drawCompared(relation, complexity, c)) << n;
            const int exact = exactOrder(c.A1, c.B1, c.A2, c.B2);
            // Checks the draw itself first, so that a wrongly chosen pair is not blamed on a
            // drawing method.
            ASSERT_EQ(exact, orderOfRelation(relation)) << c.A1 << ":" << c.B1 << " " << c.A2 << ":" << c.B2;

            MShape *q = nullptr, *a = nullptr;
            makeCommonDenominatorComparison(2, "1st ratio", "2nd ratio", "", "", "", "", "", "", c.a1, c.b1, c.a2,
                c.b2, q, a);
            // The makers hand over their figures through q and a, and ownership is taken at once
            // so that both are freed at the end of the pass.
            Owned commonQuestion(q), commonAnswer(a);
            EXPECT_EQ(commonDenominatorOrder(comparisonLine(*commonQuestion), 5, 12), exact);

            // Cleared before each further call: if a maker left a pointer unset, the old value
            // would get a second owner and be deleted twice.
            q = a = nullptr;
            makeLcmComparison(0, "1st ratio", "2nd ratio", "", "", "", "", "", "", c.a1, c.b1, c.a2, c.b2, q, a);
            Owned lcmQuestion(q), lcmAnswer(a);
            // The two scaled results stand two places later than in the common denominator line.
            EXPECT_EQ(commonDenominatorOrder(comparisonLine(*lcmAnswer), 7, 14), exact);

            q = a = nullptr;
            makeDecimalDivisionComparison(
                1, "1st ratio", "2nd ratio", "", "", "", "", "", "", c.a1, c.b1, c.a2, c.b2, q, a);
            Owned decimalQuestion(q), decimalAnswer(a);
            EXPECT_EQ(decimalOrder(comparisonLine(*decimalAnswer)), exact);

            q = a = nullptr;
            // The graph, the lines and the tables are built from p, q and the multipliers, whereas
            // the three written methods take the compared terms a and b.
            makeGraphComparison(0, c.k1, c.k2, "1st", "2nd", "Apples", "Pears", c.p1, c.q1, c.p2, c.q2, q, a);
            Owned graphQuestion(q), graphAnswer(a);
            EXPECT_EQ(graphOrder(*graphAnswer, c), exact);

            // Lines and tables find the identical term wherever the complexity promises one.
            q = a = nullptr;
            makeDoubleNumberLineComparison(
                0, c.k1, c.k2, "Apples", "Pears", "Apples", "Pears", c.p1, c.q1, c.p2, c.q2, q, a);
            Owned lineQuestion(q), lineAnswer(a);
            const std::optional<int> lines = numberLineOrder(*lineAnswer, c);
            q = a = nullptr;
            makeTableComparison(2, c.k1, c.k2, "Apples", "Pears", "Apples", "Pears", c.p1, c.q1, c.p2, c.q2, q, a);
            Owned tableQuestion(q), tableAnswer(a);
            const std::optional<int> tables = tableOrder(*tableQuestion, c);
            if (complexity != RatioMultiplyConsequents || exact == 0) {
                // Finding nothing fails here too, because an empty optional does not equal an int.
                EXPECT_EQ(lines, exact);
                EXPECT_EQ(tables, exact);
            } else {
                // Different ratios share no term to ring here; the cross products decide.
                EXPECT_EQ(lines, std::nullopt);
                EXPECT_EQ(tables, std::nullopt);
            }
        }
    }
}

// The upper end of Range is exclusive, hence the + 1 that brings in the last complexity.
INSTANTIATE_TEST_SUITE_P(EveryComplexity, RatioComparisonSample,
    ::testing::Range(int(RatioNoWork), int(RatioMultiplyConsequents) + 1));

// Checks the chosen numbers without any drawing. The loop uses only the two unequal relations,
// because the bounds on the quotient below make no sense for equal ratios.
TEST(RatioComparisons, ChoicesKeepToTheirComplexity)
{
    constexpr int kDraws = 300;
    for (int complexity = RatioNoWork; complexity <= RatioMultiplyConsequents; ++complexity) {
        SCOPED_TRACE(complexity);
        zvSrand(77u + unsigned(complexity));
        for (int n = 0; n < kDraws; ++n) {
            const int relation = n % 2 == 0 ? SecondRatioGreater : FirstRatioGreater;
            Compared c;
            ASSERT_TRUE(drawCompared(relation, complexity, c));
            // Whether a term is already common to the ratios as shown, and whether one is common
            // to their base ratios. The complexities differ mainly in these two answers.
            const bool share = c.A1 == c.A2 || c.B1 == c.B2;
            const bool baseShare = c.P1 == c.P2 || c.Q1 == c.Q2;
            // The greater ratio over the smaller, num / den, kept from 1.01 to 1.5 on integers:
            // the bound itself (9:7 against 6:7) is a quotient doubles put a shade past 1.5.
            const bool second = relation == SecondRatioGreater;
            // Cross multiplication keeps the quotient whole. With 3:4 against 5:6 the second is
            // greater: num = 5*4 = 20, den = 6*3 = 18, and both 2000 >= 1818 and 40 <= 54 hold.
            const long long num = second ? 1LL * c.A2 * c.B1 : 1LL * c.A1 * c.B2;
            const long long den = second ? 1LL * c.B2 * c.A1 : 1LL * c.B1 * c.A2;
            EXPECT_GE(100 * num, 101 * den) << num << "/" << den;
            EXPECT_LE(2 * num, 3 * den) << num << "/" << den;
            EXPECT_EQ(std::gcd(c.P1, c.Q1), 1);
            switch (complexity) {
            case RatioNoWork:
                EXPECT_TRUE(share);
                // With multipliers of at least 1, a sum of 2 means that both are 1.
                EXPECT_EQ(c.k1 + c.k2, 2);
                break;
            case RatioMultiplyOne:
            case RatioMultiplyBoth:
                EXPECT_FALSE(share);
                EXPECT_TRUE(std::int64_t(c.k1) * c.P1 == std::int64_t(c.k2) * c.P2
                    || std::int64_t(c.k1) * c.Q1 == std::int64_t(c.k2) * c.Q2);
                // Comparing two truths checks both cases at once: RatioMultiplyOne must have a
                // multiplier of 1 and RatioMultiplyBoth must not.
                EXPECT_EQ(complexity == RatioMultiplyOne, c.k1 == 1 || c.k2 == 1);
                EXPECT_GE(c.k1 + c.k2, 4);
                EXPECT_LE(c.k1 + c.k2, 7);
                break;
            case RatioDivideOne:
            case RatioDivideBoth:
                // The shared term appears only after dividing: 6:8 and 9:15 have none, but divided
                // by 2 and 3 they become 3:4 and 3:5.
                EXPECT_FALSE(share);
                EXPECT_TRUE(baseShare);
                EXPECT_EQ(c.A1, c.k1 * c.P1);
                EXPECT_EQ(c.B2, c.k2 * c.Q2);
                // Equal multipliers would leave the shared term in plain sight: 3:4 and 3:5 both
                // doubled are 6:8 and 6:10.
                if (complexity == RatioDivideOne)
                    EXPECT_TRUE(c.k1 == 1 || c.k2 == 1);
                else
                    EXPECT_NE(c.k1, c.k2);
                break;
            default:
                EXPECT_FALSE(share);
                if (complexity == RatioMultiplyConsequents) {
                    // Without a common base term, the first rows of the two tables cannot match.
                    EXPECT_FALSE(baseShare);
                    EXPECT_GE(c.P1, 13);
                }
                break;
            }
        }
    }
    // Equivalent ratios at complexity 2: two different multipliers of one base ratio.
    zvSrand(5);
    for (int n = 0; n < 50; ++n) {
        Compared c;
        ASSERT_TRUE(drawCompared(RatiosEquivalent, RatioMultiplyBoth, c));
        EXPECT_EQ(c.P1, c.P2);
        EXPECT_EQ(c.Q1, c.Q2);
        // Equal multipliers would show the same ratio twice. From 3:4, multipliers 2 and 3 give
        // 6:8 and 9:12, whose cross products are both 72.
        EXPECT_NE(c.k1, c.k2);
        EXPECT_GE(std::min(c.k1, c.k2), 2);
        EXPECT_LE(std::max(c.k1, c.k2), 4);
        EXPECT_EQ(exactOrder(c.A1, c.B1, c.A2, c.B2), 0);
    }
}

// Pins the exact layout that the sampling test relies on by index, using fixed small ratios.
TEST(RatioComparisons, LinesOfWorkAndTheirPlaceByProvide)
{
    MShape *q = nullptr, *a = nullptr;
    makeLcmComparison(1, "1st ratio", "2nd ratio", "", "", "", "", "", "", MExpression(MNumber(3)),
        MExpression(MNumber(4)), MExpression(MNumber(5)), MExpression(MNumber(6)), q, a);
    Owned question(q), answer(a);
    EXPECT_TRUE(question->labelList().isEmpty());
    const MMathList& line = comparisonLine(*answer);
    // Fatal, because the lines below reach items by their place.
    ASSERT_EQ(line.count(), 15);
    EXPECT_EQ(std::string(static_cast<const char*>(*line.itemAt(0)->text())), "LCM of 4 and 6 is 12");
    EXPECT_EQ(std::string(static_cast<const char*>(*line.itemAt(2)->text())), "1st ratio:  ");
    // Each ratio is scaled by the LCM over its own second term: 12 / 4 = 3 gives 3/3, and 12 / 6 =
    // 2 gives 2/2 for the other.
    EXPECT_TRUE(MExpression::isEqual(*line.itemAt(5)->expression(), MExpression("3/3")));
    EXPECT_TRUE(MExpression::isEqual(*line.itemAt(12)->expression(), MExpression("2/2")));
    EXPECT_EQ(answer->labelList().first()->style.packedColor(), 255);

    // Second terms that are not whole numbers have no LCM: nothing is drawn.
    MShape *nq = nullptr, *na = nullptr;
    makeLcmComparison(1, "1st", "2nd", "", "", "", "", "", "", MExpression(MNumber(3)), MExpression("1/2"),
        MExpression(MNumber(5)), MExpression(MNumber(0)), nq, na);
    EXPECT_EQ(nq, nullptr);
    EXPECT_EQ(na, nullptr);

    MShape *tq = nullptr, *ta = nullptr;
    makeTableComparison(1, 2, 3, "Apples", "Pears", "Apples", "Pears", MExpression(MNumber(2)),
        MExpression(MNumber(3)), MExpression(MNumber(1)), MExpression(MNumber(2)), tq, ta);
    Owned tableQuestion(tq), tableAnswer(ta);
    // Only the titles stay in each question table; each answer lists rows 2 onward.
    EXPECT_EQ(dynamic_cast<MShape*>(tableQuestion->elementAt(0))->labelList().size(), 2);
    EXPECT_EQ(dynamic_cast<MShape*>(tableQuestion->elementAt(1))->labelList().size(), 2);
    // Three rows of two values for the second ratio; the answer table does not repeat the titles.
    EXPECT_EQ(dynamic_cast<MShape*>(tableAnswer->elementAt(1))->labelList().size(), 6);
    const std::string answerText
        = static_cast<const char*>(dynamic_cast<MShape*>(tableAnswer->elementAt(0))->descriptionText);
    // Row numbers start at 2 because the titles count as row 1.
    EXPECT_NE(answerText.find("Row 2: 2, 3.  Row 3: 4, 6."), std::string::npos) << answerText;
}

TEST(RatioComparisons, SheetOfTheSixMethods)
{
    // One pair in both forms: 6:8 reduces to 3:4, while 9:10 is already reduced. The multipliers 3
    // and 1 used below turn 3:4 into 9:12, which meets 9:10 at the first term.
    const MExpression a1(MNumber(6)), b1(MNumber(8)), a2(MNumber(9)), b2(MNumber(10));
    const MExpression p1(MNumber(3)), q1(MNumber(4)), p2(MNumber(9)), q2(MNumber(10));
    std::vector<PairSheetRow> rows;
    // Takes ownership of both figures, so q and a must not be used again until they are reset.
    const auto add = [&](const QString& title, MShape* q, MShape* a) { rows.push_back({ title, Owned(q), Owned(a) }); };
    for (int provide : { 1, 2 }) {
        MShape *q = nullptr, *a = nullptr;
        makeDoubleNumberLineComparison(provide, 3, 1, "Apples", "Pears", "Apples", "Pears", p1, q1, p2, q2, q, a);
        add(QStringLiteral("double number lines (provide %1)").arg(provide), q, a);
        q = a = nullptr;
        makeTableComparison(provide, 3, 1, "Apples", "Pears", "Apples", "Pears", p1, q1, p2, q2, q, a);
        add(QStringLiteral("tables (provide %1)").arg(provide), q, a);
        q = a = nullptr;
        makeGraphComparison(provide, 3, 1, "1st", "2nd", "Apples", "Pears", p1, q1, p2, q2, q, a);
        add(QStringLiteral("graph (provide %1)").arg(provide), q, a);
    }
    MShape *q = nullptr, *a = nullptr;
    makeCommonDenominatorComparison(1, "1st ratio", "2nd ratio", "", "", "", "", "", "", a1, b1, a2, b2, q, a);
    add(QStringLiteral("common denominator"), q, a);
    q = a = nullptr;
    makeLcmComparison(2, "1st ratio", "2nd ratio", "", "", "", "", "", "", a1, b1, a2, b2, q, a);
    add(QStringLiteral("LCM (provide 2)"), q, a);
    q = a = nullptr;
    makeDecimalDivisionComparison(1, "1st ratio", "2nd ratio", "", "", "", "", "", "", a1, b1, a2, b2, q, a);
    add(QStringLiteral("decimal division"), q, a);
    // The one assertion is that the sheet gets saved; the drawings themselves are not compared
    // with anything.
    EXPECT_TRUE(savePairSheet(rows, QStringLiteral("kit-ratio-comparisons.png")));
}

} // namespace

} // namespace ratio_comparisons_test
