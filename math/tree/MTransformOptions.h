#pragma once

#include <QtCore/QtGlobal>

// The knobs of the rewrite passes. A null record everywhere means these defaults; the
// depth budget is the one field the passes change while they run (lowered on entry,
// restored on exit), so a record must not be shared between concurrent transforms.
struct MTransformOptions
{
    // 0 keeps a constant fractional exponent p/q instead of writing the q-th root.
    qint32 fractionalExponentsToRoots = 1;
    // (ab)^n becomes a^n b^n.
    qint32 distributePowersOverProducts = 0;
    // A monomial base that is not a bare variable is raised term by term.
    qint32 raiseTermsToPowers = 0;
    // 0 leaves powers of sums alone.
    qint32 expandPowersOfSums = 1;
    // Mode for tidying a summed exponent or other inner part; 0 lets the pass choose.
    qint32 exponentMode = 0;
    // Remaining nesting depth of simplify and factor; -1 is unlimited, 0 makes the node illegal.
    qint32 depthBudget = -1;
    // Keeps compound quotients uncancelled, splits powers of quotients when factoring and
    // leaves rationalised results marked as not yet simplified.
    qint32 keepQuotientFactors = 0;
    qint32 rationalizeDenominators = 1;
    // An odd power taken out of an even root is wrapped in an absolute value.
    qint32 absOnEvenRoots = 1;
    // Passed to integer-polynomial factoring: quadratic factors may carry a linear term.
    qint32 quadraticFactorsWithLinearTerm = 1;
};
