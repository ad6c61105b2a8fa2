/*
 * Draws a whole number and a sum of terms, and turns them into a factored and an expanded form of
 * one expression. buildQuestion() shows one form or both, as the complexity setting asks, and
 * keeps the expanded coefficients by slot. For distributing and factoring, makeWrongAnswer()
 * spoils those kept coefficients, so it has to follow a build that succeeded. A draw that cannot
 * be used requests a restart and returns at once.
 */
#include "generators/expressions/MDistributivePropertyMSGenerator.h"

#include "core/util/RandomHelpers.h"
#include "math/objects/MMathObject.h"
#include <algorithm>
#include <cstdlib>
#include <numeric>

ZV_IMPLEMENT_SERIAL(MDistributivePropertyMSGenerator, "CObject", 1)

namespace distalg {

constexpr int kExpandedForm = 600;
constexpr int kFactoredForm = 601;
// Every draw-again loop below succeeds with a fixed chance per draw for any setting the
// dialog allows (at worst about 1 in 11); the cap only keeps a damaged setting from
// spinning, and a question that meets it is built again from the start.
constexpr int kDrawCap = 64;

bool isZero(const MExpression& e) { return MExpression::isEqual(e, MExpression(0)); }

MExpression productOf(const MExpression& a, const MExpression& b)
{
    MExpression out;
    MExpression::makeProduct(a, out, b);
    return out;
}

// Adds term to a result that is still 0 by taking its place.
void addTerm(MExpression& result, bool& empty, const MExpression& term)
{
    if (empty) {
        result = term;
        empty = false;
        return;
    }
    MExpression sum;
    MExpression::makeSum(result, sum, term);
    result = std::move(sum);
}

} // namespace distalg

MDistributivePropertyMSGenerator::MDistributivePropertyMSGenerator()
    : MTopicGenerator(kDistributivePropertyMSTable, kKindCode, WrongAnswersFromBuilder)
{
}

// Decimals run from 1.1 to 9.9 and are never whole, because the tenths start at 1. For fractions
// the chances are nested, each applying to what the earlier ones left: 20%, then 25% of 80%, then
// 33% of 60%, and so on, which gives each of the five fractions about a fifth.
MExpression MDistributivePropertyMSGenerator::specialCoefficient() const
{
    if (fields.coefficients == 3) {
        const int tenths = randomInt(1, 9);
        const int units = randomInt(1, 9);
        return MExpression(units + tenths / 10.0);
    }
    int num = 3;
    int den = 4;
    if (randomChance(20)) {
        num = 1;
        den = 2;
    } else if (randomChance(25)) {
        num = 1;
        den = 3;
    } else if (randomChance(33)) {
        num = 2;
        den = 3;
    } else if (randomChance(50)) {
        num = 1;
        den = 4;
    }
    MExpression out;
    MExpression::makeQuotient(MExpression(num), out, MExpression(den));
    return out;
}

// Works on a copy, so the mixed numbers made for display never reach the kept coefficients, which
// the wrong answers still calculate with. Slots 1, 2, 3 and then 0 are joined, so 12 in slot 1 and
// -15 in slot 0 give the x term first and the constant last.
MExpression MDistributivePropertyMSGenerator::assembled(const Coefficients& c) const
{
    Coefficients shown = c;
    if (fields.coefficients == 1) {
        for (MExpression& e : shown)
            MExpression::toMixedNumbersRandomly(e, 100);
    }
    MExpression result(0);
    bool empty = true;
    for (int slot = 1; slot <= 3; ++slot) {
        if (!distalg::isZero(shown[slot]))
            distalg::addTerm(result, empty, distalg::productOf(shown[slot], variables[slot - 1]));
    }
    if (!distalg::isZero(shown[0]))
        distalg::addTerm(result, empty, shown[0]);
    return result;
}

MDistributivePropertyMSGenerator::Coefficients MDistributivePropertyMSGenerator::keptCoefficients() const
{
    return { expandedConstant, expandedCoefficients[0], expandedCoefficients[1], expandedCoefficients[2] };
}

void MDistributivePropertyMSGenerator::buildQuestion(bool answerOnly)
{
    m_choiceCount = fields.complexity == 0 ? 2 : 5;
    const int n = fields.numTerms == 3 ? randomInt(1, 3) + 1 : fields.numTerms + 2;
    // Four terms must end in a constant, since there are only three variables. With two terms the
    // last is a constant half the time, with three about two times in three.
    const bool lastIsConstant = n == 2 ? !randomChance(50) : n == 3 ? !randomChance(33) : true;
    const char* letters = randomChance(33) ? "xyz" : randomChance(50) ? "mnp" : "abc";
    for (int i = 0; i < 3; ++i) {
        const char letter[2] = { letters[i], 0 };
        variables[i] = MExpression(letter);
    }
    const int s = fields.operations <= 1 ? fields.operations : randomInt(0, 1);
    const MExpression k(randomInt(2, 9));

    // The terms are drawn first and built once a draw has what the settings require.
    struct DrawnTerm
    {
        bool minus;
        MExpression coefficient;
    };
    QList<DrawnTerm> drawnTerms;
    bool drawn = false;
    for (int attempt = 0; attempt < distalg::kDrawCap && !drawn; ++attempt) {
        drawnTerms.clear();
        bool subtracted = false;
        bool special = false;
        for (int i = 0; i < n; ++i) {
            const bool minus = i >= 1 && s == 1 && randomChance(25);
            subtracted = subtracted || minus;
            if (fields.coefficients != 0 && randomChance(20)) {
                drawnTerms.append({ minus, specialCoefficient() });
                special = true;
            } else {
                drawnTerms.append({ minus, MExpression(randomInt(2, 9)) });
            }
        }
        // A draw passes only if a required subtraction and a required fraction or decimal both
        // turned up. Two terms are the hardest case: 0.25 for the one possible minus times 0.36
        // for at least one special coefficient is 0.09.
        drawn = !(s == 1 && !subtracted) && !(fields.coefficients != 0 && !special);
    }
    if (!drawn) {
        requestRestart();
        return;
    }

    Coefficients expanded;
    MExpression inner;
    for (int i = 0; i < n; ++i) {
        const DrawnTerm& t = drawnTerms.at(i);
        // The last term goes to slot 0 when it is a constant; otherwise term i belongs to variable
        // i + 1. Slots that no term fills must compare equal to 0, or assembled() would show them.
        const int slot = i == n - 1 && lastIsConstant ? 0 : std::min(i + 1, 3);
        const MExpression term = slot == 0 ? t.coefficient : distalg::productOf(t.coefficient, variables[slot - 1]);
        if (i == 0) {
            inner = term;
        } else {
            MExpression next;
            if (t.minus)
                inner.difference(next, term);
            else
                MExpression::makeSum(inner, next, term);
            inner = std::move(next);
        }
        // The sign is folded into the coefficient: 3(4x - 5) stores 12 in slot 1 and -15 in slot
        // 0. The first term is never subtracted, so slot 1 is always positive.
        expanded[slot] = distalg::productOf(k, t.coefficient);
        if (t.minus) {
            MExpression negated;
            MExpression::makeNegation(expanded[slot], negated);
            expanded[slot] = std::move(negated);
        }
    }
    for (MExpression& c : expanded)
        c.transform(distalg::kFactoredForm, nullptr);
    // The inner coefficients are drawn independently and may share a factor of their own, as in
    // 3(4x + 6), so with whole numbers the product still goes through the factoring transform.
    // Fractions and decimals stay as drawn.
    MExpression factored = distalg::productOf(k, inner);
    if (fields.coefficients == 0)
        factored.transform(distalg::kFactoredForm, nullptr);
    // The kept state first: the wrong partner of an equivalence question is made from it.
    expandedConstant = expanded[0];
    for (int i = 0; i < 3; ++i)
        expandedCoefficients[i] = expanded[i + 1];
    const MExpression expansion = assembled(expanded);

    switch (fields.complexity) {
    case 0: {
        const bool factoredFirst = randomChance(50);
        const bool equivalent = randomChance(50);
        MExpression partner = expansion;
        // One moved coefficient is enough to make the two forms differ, because a move is never by
        // 0.
        if (!equivalent && !wrongExpanded(1, partner)) {
            requestRestart();
            return;
        }
        m_questionContent = MMathList(MMathObject(factoredFirst ? factored : partner));
        m_questionContent.append(MMathObject("  and  "));
        m_questionContent.append(MMathObject(factoredFirst ? partner : factored));
        m_answerContent = CString(equivalent ? "Equivalent" : "Not equivalent");
        break;
    }
    case 1:
        m_questionContent = MMathList(MMathObject(factored));
        m_answerContent = MMathList(MMathObject(expansion));
        break;
    default:
        m_questionContent = MMathList(MMathObject(expansion));
        m_answerContent = MMathList(MMathObject(factored));
        break;
    }

    // The hash covers the whole question, so it must be taken after the content is set and before
    // the repeat check.
    m_signatureInts = { static_cast<qint32>(m_questionContent.hash()), fields.complexity + 1, 0, 0, 0, 0 };
    if (repeatsHeldQuestion()) {
        requestRestart();
        return;
    }
    if (!answerOnly)
        setStandardSpaceAfter();
}

// Each change starts from the kept coefficient, not from an earlier change, so a slot picked twice
// still ends 1 to 3 away from the truth. Changes count picks, not different slots, which is why 5
// may be asked for with four slots. From 12x - 15, a move of 2 on slot 1 gives 14x - 15.
bool MDistributivePropertyMSGenerator::wrongExpanded(int changes, MExpression& out) const
{
    const Coefficients start = keptCoefficients();
    Coefficients changed = start;
    int made = 0;
    for (int draw = 0; draw < distalg::kDrawCap && made < changes; ++draw) {
        const int slot = randomInt(0, 3);
        if (distalg::isZero(start[slot]))
            continue;
        MExpression v;
        // A move that lands on 0, such as 3 - 3, would drop the term from the sum, so it is drawn
        // again. These redraws use up the outer loop's counter too, which keeps both loops under
        // one cap.
        do {
            const int d = randomEnabledOption7(true, true, true, false, true, true, true) - 3;
            MExpression::makeSum(start[slot], v, MExpression(d));
            v.transform(distalg::kExpandedForm, nullptr);
        } while (distalg::isZero(v) && ++draw < distalg::kDrawCap);
        if (distalg::isZero(v))
            return false;
        changed[slot] = std::move(v);
        ++made;
    }
    if (made < changes)
        return false;
    out = assembled(changed);
    return true;
}

// Divides the expansion by its GCF and puts another factor outside, so the inner sum is right and
// the product is not. For 12x - 15 the GCF is 3, and a factor of 5 gives 5(4x - 5).
bool MDistributivePropertyMSGenerator::wrongFactored(MExpression& out) const
{
    const Coefficients c = keptCoefficients();
    std::array<int, 4> whole {};
    for (int i = 0; i < 4; ++i) {
        // Only whole coefficients have a GCF to get wrong; the rules keep factoring to them.
        if (!c[i].asInteger(whole[i]))
            return false;
    }
    // Empty slots borrow this value in the GCF below, which changes nothing because it is itself
    // one of the coefficients. It is above 0, since slot 1 is.
    const int largest = *std::max_element(whole.begin(), whole.end());
    int g = 0;
    for (int v : whole)
        g = std::gcd(g, std::abs(v == 0 ? largest : v));
    int h = 0;
    // The factor lies up to 5 either side of the GCF but never on it. Results below 2 are drawn
    // again: with a GCF of 3, the factors left are 2 and 4 to 8.
    for (int draw = 0; draw < distalg::kDrawCap && h < 2; ++draw)
        h = g + randomEnabledOption11(true, true, true, true, true, false, true, true, true, true, true) - 5;
    if (h < 2 || g == 0)
        return false;
    MExpression quotient;
    MExpression::makeQuotient(assembled(c), quotient, MExpression(g));
    MExpression::makeProduct(quotient, out, MExpression(h));
    out.transform(distalg::kFactoredForm, nullptr);
    return true;
}

MMathList MDistributivePropertyMSGenerator::makeWrongAnswer()
{
    MExpression wrong;
    switch (fields.complexity) {
    case 0: {
        MMathList text;
        text = CString(randomChance(50) ? "Equivalent" : "Not equivalent");
        return text;
    }
    case 1:
        if (wrongExpanded(randomInt(2, 5), wrong))
            return MMathList(MMathObject(wrong));
        break;
    default:
        if (wrongFactored(wrong))
            return MMathList(MMathObject(wrong));
        break;
    }
    // Reached when no wrong form could be made; the empty list goes back together with the restart
    // request.
    requestRestart();
    return {};
}

void MDistributivePropertyMSGenerator::setDirections()
{
    setDescription("Distributive Property, Algebraic");
    const char* text = "Apply the distributive property to factor out the GCF and create an equivalent expression.";
    if (fields.complexity == 0)
        text = "Determine if the two expressions are equivalent.";
    else if (fields.complexity == 1)
        text = "Distribute to create an equivalent expression.";
    setGeneratedDirections(CString(text));
}
