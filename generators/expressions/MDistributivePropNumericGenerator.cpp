/*
 * Builds whole-number questions on the distributive property, such as 8 + 12 = 4(2 + 3), with one
 * value boxed or with the sum alone to be factored. buildQuestion draws a seed and distinct
 * multipliers, multiplies them into products, then takes the true greatest common factor back out.
 * It stores the factor, the inner terms and the answer in members, and makeWrongAnswer alters
 * those, so a build has to come first. A draw that fails or repeats asks for a restart and returns
 * early.
 */
#include "generators/expressions/MDistributivePropNumericGenerator.h"

#include "core/util/RandomHelpers.h"
#include "kit/values/QuestionValues.h"
#include "math/numbers/MTerm.h"
#include "math/objects/MBinaryRelation.h"
#include "math/objects/MMathObject.h"
#include <algorithm>
#include <array>
#include <functional>

ZV_IMPLEMENT_SERIAL(MDistributivePropNumericGenerator, "CObject", 1)

namespace distnum {

constexpr int kExpandedForm = 600;
constexpr int kFactoredForm = 601;
constexpr unsigned char kBoxSymbol = 31;
// Every draw-again loop below ends within a few draws for any setting the dialog allows;
// the cap only keeps a damaged setting from spinning.
constexpr int kDrawCap = 1000;

// Gives the number as a double for comparisons against limits such as 1.5 or 2.5, which fall
// between whole numbers and so need no exact equality.
double valueOf(const MExpression& e)
{
    double v = 0;
    e.evaluate(v, 0, 0);
    return v;
}

MExpression box() { return MExpression(MTerm(kBoxSymbol, 1, 1)); }

// The terms joined left to right by sums, the last by a difference when subtracting.
MExpression joined(const QList<MExpression>& terms, bool subtractLast)
{
    // The list must not be empty, since the first term starts the result. With 8, 12, 4 and
    // subtractLast the result is 8 + 12 - 4; earlier joins stay sums.
    MExpression out(terms.first());
    for (int i = 1; i < terms.size(); ++i) {
        MExpression next;
        if (subtractLast && i == terms.size() - 1)
            out.difference(next, terms.at(i));
        else
            MExpression::makeSum(out, next, terms.at(i));
        out = std::move(next);
    }
    return out;
}

// Keeps the product unexpanded, as in 4(2 + 3). Passing the box as the factor or among the terms
// gives the fill-in forms.
MExpression timesSum(const MExpression& factor, const QList<MExpression>& terms, bool subtractLast)
{
    MExpression out;
    MExpression::makeProduct(factor, out, joined(terms, subtractLast));
    return out;
}

// The stored value moved one down or up, drawn again while below floor; false when the cap
// ran out.
bool nudged(const MExpression& stored, double floor, MExpression& out)
{
    for (int draw = 0; draw < kDrawCap; ++draw) {
        // The middle option is off, so k - 1 is -1 or 1 and the value really moves. With floor
        // 1.5, a stored 2 can only become 3, because 1 is refused and drawn again.
        const int k = randomEnabledOption3(true, false, true);
        MExpression v;
        MExpression::makeSum(stored, v, MExpression(k - 1));
        v.transform(kFactoredForm, nullptr);
        if (valueOf(v) >= floor) {
            out = std::move(v);
            return true;
        }
    }
    return false;
}

} // namespace distnum

MDistributivePropNumericGenerator::MDistributivePropNumericGenerator()
    : MTopicGenerator(kDistributivePropNumericTable, kKindCode, WrongAnswersFromBuilder)
{
}

int MDistributivePropNumericGenerator::numberRangeLimit(qint32 numberRangeIndex)
{
    // The eight entries match the positions 0 to 7 allowed by the options table; a new slider
    // position needs changes in the table, here and in the bound below.
    static constexpr std::array<int, 8> limits { 20, 30, 40, 50, 60, 80, 100, 200 };
    return numberRangeIndex >= 0 && numberRangeIndex < 8 ? limits[numberRangeIndex] : 13;
}

bool MDistributivePropNumericGenerator::randomFactor(int divisor, MExpression& out, int& value) const
{
    // The draw reports its value in thousandths, so 7 arrives as 7000 and is divided back. The
    // integer division of the limit rounds down, which keeps the later product within the limit.
    int scaled = 0;
    if (!randomNumberScaled(out, 1, numberRangeLimit() / divisor, RandomInteger, scaled, true, 1))
        return false;
    value = scaled / 1000;
    return true;
}

void MDistributivePropNumericGenerator::buildQuestion(bool answerOnly)
{
    const bool three = fields.termsIndex == 1;
    // Allowing negatives only turns the last plus into a minus, in half of the questions; the
    // products themselves stay positive.
    const bool s = fields.allowNegatives && randomChance(50);

    MExpression seed;
    int r = 0;
    // A quarter of the limit caps the seed so that enough multipliers remain. With limit 20 the
    // seed is at most 5, and 20 / 5 leaves 2, 3 and 4, just enough for three different ones.
    if (!randomFactor(4, seed, r)) {
        requestRestart();
        return;
    }
    QList<MExpression> multipliers;
    QList<int> multiplierValues;
    const int count = three ? 3 : 2;
    bool distinct = false;
    // The whole set is drawn again when two multipliers match, so the products, and later the
    // inner terms, all differ.
    for (int draw = 0; draw < distnum::kDrawCap && !distinct; ++draw) {
        multipliers.clear();
        multiplierValues.clear();
        for (int i = 0; i < count; ++i) {
            MExpression m;
            int v = 0;
            if (!randomFactor(r, m, v)) {
                requestRestart();
                return;
            }
            multipliers << m;
            multiplierValues << v;
        }
        distinct = true;
        for (int i = 0; i < count; ++i) {
            for (int j = 0; j < i; ++j)
                distinct = distinct && MExpression::isNotEqual(multipliers.at(i), multipliers.at(j));
        }
    }
    if (!distinct) {
        requestRestart();
        return;
    }

    QList<MExpression> products;
    QList<int> productValues;
    for (const MExpression& m : multipliers) {
        MExpression p(m);
        p.appendFactor(seed);
        p.transform(distnum::kExpandedForm, nullptr);
        int v = 0;
        p.asInteger(v);
        products << p;
        productValues << v;
    }
    // Sorting makes 8 + 12 and 12 + 8 count as the same question. The signature holds only the two
    // largest products, so three-number questions that differ just in the smallest one also match.
    // It has to be set before the repeat check.
    QList<int> sorted = productValues;
    std::sort(sorted.begin(), sorted.end(), std::greater<int>());
    m_signatureInts = { (fields.termsIndex + 2) * 100, sorted.at(0), 0, sorted.at(1), 0, fields.questionForm + 1 };
    if (repeatsHeldQuestion()) {
        requestRestart();
        return;
    }

    // The seed need not be the greatest common factor: seed 4 with multipliers 2 and 4 gives 8 and
    // 16, whose factor is 8, leaving 1 and 2 inside. Hence it is computed from the products, pair
    // by pair for three.
    MExpression g;
    MExpression::greatestCommonFactor(g, products.at(0), products.at(1));
    if (three) {
        MExpression all;
        MExpression::greatestCommonFactor(all, g, products.at(2));
        g = std::move(all);
    }
    QList<MExpression> inner;
    for (const MExpression& p : products) {
        MExpression q;
        MExpression::makeQuotient(p, q, g);
        q.transform(distnum::kFactoredForm, nullptr);
        inner << q;
    }

    const MExpression expanded = distnum::joined(products, s);
    const MExpression factored = distnum::timesSum(g, inner, s);
    MExpression answer;
    switch (fields.questionForm) {
    case 0: {
        const int at = three ? (randomChance(33) ? 0 : randomChance(33) ? 1 : 2) : (randomChance(50) ? 0 : 1);
        answer = products.at(at);
        QList<MExpression> shown = products;
        shown[at] = distnum::box();
        m_questionContent = MMathList(MMathObject(MEquation(factored, distnum::joined(shown, s))));
        break;
    }
    case 1: {
        // For three terms, 33 percent and then half of the rest give each position about a third.
        const int at = three ? (randomChance(33) ? 0 : randomChance(50) ? 1 : 2) : (randomChance(50) ? 0 : 1);
        answer = inner.at(at);
        QList<MExpression> shown = inner;
        shown[at] = distnum::box();
        m_questionContent = MMathList(MMathObject(MEquation(expanded, distnum::timesSum(g, shown, s))));
        break;
    }
    case 2:
        // A sum that comes to 0 (1 + 2 - 3) would let any number fill the box.
        if (distnum::valueOf(expanded) == 0) {
            // Two products always differ, so only three with a subtraction can get here.
            requestRestart();
            return;
        }
        answer = g;
        m_questionContent = MMathList(MMathObject(MEquation(expanded, distnum::timesSum(distnum::box(), inner, s))));
        break;
    default:
        answer = factored;
        m_questionContent = MMathList(MMathObject(expanded));
        break;
    }
    m_answerContent = MMathList(MMathObject(answer));

    // Kept for the wrong answers, which must use the same terms and the same sign as the question.
    answerExpression = answer;
    firstTerm = inner.at(0);
    secondTerm = inner.at(1);
    // The 0 stands in for a missing third term; it cannot equal an inner term, which is at least
    // 1, so the comparisons in wrongFactoredForm work for two terms as well.
    thirdTerm = three ? inner.at(2) : MExpression(0);
    outerFactor = g;
    usedSubtraction = s;

    if (!answerOnly)
        setStandardSpaceAfter();
}

MMathList MDistributivePropNumericGenerator::makeWrongAnswer()
{
    return fields.questionForm == 3 ? wrongFactoredForm() : wrongNumber();
}

MMathList MDistributivePropNumericGenerator::wrongNumber()
{
    for (int draw = 0; draw < distnum::kDrawCap; ++draw) {
        // The seventh option is off, so k - 6 runs from -6 to 6 without 0. For the answer 4, an
        // offset of -1 gives 3 and is kept, while -2 gives 2 and is drawn again.
        const int k = randomEnabledOption13(true, true, true, true, true, true, false, true, true, true, true, true, true);
        MExpression w;
        MExpression::makeSum(answerExpression, w, MExpression(k - 6));
        w.transform(distnum::kExpandedForm, nullptr);
        if (distnum::valueOf(w) >= 2.5)
            return MMathList(MMathObject(w));
    }
    requestRestart();
    return {};
}

MMathList MDistributivePropNumericGenerator::wrongFactoredForm()
{
    const bool three = fields.termsIndex == 1;
    MExpression g(outerFactor);
    MExpression q1(firstTerm);
    MExpression q2(secondTerm);
    MExpression q3(thirdTerm);
    // Values carry over from a rejected pass, but each nudge starts from the stored term, so none
    // drifts more than 1 from the right one.
    for (int pass = 0; pass < distnum::kDrawCap; ++pass) {
        bool drawn = true;
        if (randomChance(75))
            drawn = distnum::nudged(outerFactor, 1.5, g);
        if (drawn && randomChance(50))
            drawn = distnum::nudged(firstTerm, 1.5, q1);
        if (drawn && randomChance(50))
            drawn = distnum::nudged(secondTerm, 1.5, q2);
        if (drawn && three && randomChance(50))
            drawn = distnum::nudged(thirdTerm, 1.5, q3);
        if (!drawn)
            break;
        // The real inner terms all differ, so a form with two equal ones, such as 4(3 + 3), is
        // drawn again.
        if (MExpression::isEqual(q1, q2) || MExpression::isEqual(q1, q3) || MExpression::isEqual(q2, q3))
            continue;
        QList<MExpression> inner { q1, q2 };
        if (three)
            inner << q3;
        // A form with the sum's own value (6(1 + 4) for 12 + 18) compares equal to the answer,
        // so the choice filling refuses it like the answer itself.
        return MMathList(MMathObject(distnum::timesSum(g, inner, usedSubtraction)));
    }
    requestRestart();
    return {};
}

void MDistributivePropNumericGenerator::setDirections()
{
    setDescription("Distributive Property, Numeric");
    // Form 3 asks for the whole factored expression; the other three show an equation with a box.
    setGeneratedDirections(CString(fields.questionForm == 3
            ? "Apply the distributive property to factor out the GCF and create an equivalent expression."
            : "The distributive property is being applied.  Find the missing value to complete the work."));
}
