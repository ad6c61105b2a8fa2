#pragma once

#include "graphs/MMathList.h"
#include "math/tree/MExpression.h"

#include <QtCore/QList>

#include <functional>
#include <optional>

// The wrong choices of one fraction-division question as they are made, one at a time: first
// the mistakes a student makes with the division's own numbers (the wrong way round, the
// multiplication in its place) where they keep the key's form, then the answers of fresh
// problems. It remembers what the choices made so far hold, so that a key written with two
// of the question's numbers gets a wrong choice that is too, and no value comes twice.
class FractionDivisionWrongChoices
{
public:
    // A new question: key = dividend ÷ divisor, written improper with keepImproper; a wrong
    // value may reach reachFactor × the largest of the three.
    void start(const MExpression& dividend, const MExpression& divisor, const MExpression& key, bool keepImproper,
        double reachFactor);

    double reach() const { return m_reach; }

    // The next mistake with the division's own numbers that stands beside the key, taken as
    // a choice; false when none is left. Without the wrong way round where the directions ask
    // for the answer's form: written improper it is told apart from the key by its form.
    bool nextSlip(bool withoutWrongWayRound, MExpression& wrong, bool& writtenImproper);

    // The answer of a fresh problem from draw (nullopt when no more can be drawn), taken as a
    // choice: the first of `draws` that fits beside the key, or after `fittingDraws` the best
    // found so far, or the best of all. With withinReach a value past reach() is passed over.
    // Nullopt when nothing was drawn.
    std::optional<MExpression> freshAnswer(
        int draws, int fittingDraws, bool withinReach, const std::function<std::optional<MExpression>()>& draw);

    // Now and then, one problem in twenty, a small number of the answer's kind in its place
    // (a whole number 2 to 9, or a unit fraction of one), transformed with mode.
    static void nowAndThenSmall(MExpression& quotient, int mode);

private:
    void take(const MExpression& wrong, bool writtenImproper);

    MExpression m_dividend;
    MExpression m_divisor;
    MExpression m_key;
    bool m_keepImproper = false;
    double m_reach = 0;
    // The numbers a student reads in the dividend and the divisor as written.
    QList<qint64> m_story;
    int m_slipsTried = 0;
    // Whether a wrong choice made so far is written with two of the question's numbers, and
    // the values of the key and of the wrong choices made.
    bool m_storyWrongMade = false;
    QList<double> m_taken;
};
