/*
 * Supplies the wrong answers of one question, first from mistakes made with its own numbers, then
 * from the answers of freshly drawn problems. A call to start sets the key, the limits and the
 * story's numbers, and must come before the others and again for each question. Both sources
 * record what they hand out through take, so later fresh answers are ranked against all earlier
 * choices.
 */
#include "generators/fraction-division/FractionDivisionWrongChoices.h"

#include "core/util/RandomHelpers.h"
#include "generators/fraction-division/FractionDivisionWordSteps.h"

#include <algorithm>
#include <initializer_list>

void FractionDivisionWrongChoices::start(const MExpression& dividend, const MExpression& divisor,
    const MExpression& key, bool keepImproper, double reachFactor)
{
    m_dividend = dividend;
    m_divisor = divisor;
    m_key = key;
    m_keepImproper = keepImproper;
    m_reach = 0;
    // The reach is the largest of the three values times the factor: for 3/4 ÷ 1/2 = 3/2 and a
    // factor of 2 it is 3. A value that cannot be evaluated is left out.
    for (const MExpression* value : { &key, &divisor, &dividend }) {
        double v = 0;
        if (value->evaluate(v, 'x', 0))
            m_reach = std::max(m_reach, reachFactor * v);
    }
    m_story
        = fractionDivisionWrittenParts(dividend, keepImproper) + fractionDivisionWrittenParts(divisor, keepImproper);
    m_slipsTried = 0;
    m_storyWrongMade = false;
    m_taken.clear();
    double keyValue = 0;
    // The key counts as taken from the start, so a fresh answer equal to it gets the lowest rank.
    if (key.evaluate(keyValue, 'x', 0))
        m_taken << keyValue;
}

void FractionDivisionWrongChoices::take(const MExpression& wrong, bool writtenImproper)
{
    // The first test is needed because the second is also true for a key that shares too few
    // numbers to demand anything.
    if (fractionDivisionSharedParts(m_key, m_keepImproper, m_story, true) >= 2
        && fractionDivisionMadeOfStoryAsKey(wrong, writtenImproper, m_key, m_keepImproper, m_story))
        m_storyWrongMade = true;
    double value = 0;
    if (wrong.evaluate(value, 'x', 0))
        m_taken << value;
}

bool FractionDivisionWrongChoices::nextSlip(bool withoutWrongWayRound, MExpression& wrong, bool& writtenImproper)
{
    while (m_slipsTried < 2) {
        // Advanced before the slip is tested, so a refused or skipped slip is not tried again on a
        // later call.
        const int slip = m_slipsTried++;
        if (slip == 0 && withoutWrongWayRound)
            continue;
        writtenImproper = m_keepImproper;
        if (fractionDivisionSlip(slip, m_dividend, m_divisor, m_key, m_keepImproper, m_reach, wrong, writtenImproper)) {
            take(wrong, writtenImproper);
            return true;
        }
    }
    return false;
}

std::optional<MExpression> FractionDivisionWrongChoices::freshAnswer(
    int draws, int fittingDraws, bool withinReach, const std::function<std::optional<MExpression>()>& draw)
{
    const bool wantStory = !m_storyWrongMade && fractionDivisionSharedParts(m_key, m_keepImproper, m_story, true) >= 2;
    // The best stands in when none fits (or a later draw finds the kit's cap run out): first
    // one that fits but for the question's numbers, then one that is no choice yet, then the
    // first drawn.
    std::optional<MExpression> standIn;
    int standInRank = -1;
    for (int d = 0; d < draws; ++d) {
        std::optional<MExpression> quotient = draw();
        if (!quotient)
            break;
        double value = 0;
        if (withinReach && quotient->evaluate(value, 'x', 0) && value > m_reach)
            continue;
        const int rank = fractionDivisionFreshWrongRank(*quotient, m_key, m_keepImproper, m_story, m_taken, wantStory);
        if (rank == 3) {
            take(*quotient, m_keepImproper);
            return quotient;
        }
        // Strictly greater, so the earliest answer of a rank is kept.
        if (rank > standInRank) {
            standIn = std::move(quotient);
            standInRank = rank;
        }
        if (d >= fittingDraws && standIn)
            break;
    }
    if (standIn)
        take(*standIn, m_keepImproper);
    return standIn;
}

void FractionDivisionWrongChoices::nowAndThenSmall(MExpression& quotient, int mode)
{
    if (!randomChance(5))
        return;
    // A whole number is replaced by a whole number and a fraction by a unit fraction, so the
    // quotient keeps its form.
    if (quotient.isInteger())
        quotient = MExpression(randomInt(2, 9));
    else
        MExpression::makeQuotient(MExpression(1), quotient, MExpression(randomInt(2, 9)));
    quotient.transform(mode, nullptr);
}
