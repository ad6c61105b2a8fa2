#pragma once

#include "math/rewrite/RewriteBudget.h"

class MExpression;

// Bounds the work of finding where an expression is undefined. The excluded values of an
// expression are found by solving its parts, and solving a factor (a power, a logarithm, an
// absolute value) makes new equations whose own excluded values are searched in turn, so on a
// typed line such as a tower of powers the calls multiply level by level. The outermost of
// MExpression::findDiscontinuities, MExpression::excludedValues and MEquation::solve on a
// thread opens one budget of depth and of units, sized by the tree it is given; the nested
// entries draw on it (a solve the nodes of its equation, a part searched for excluded values
// one unit, a candidate tested the nodes of what it is put into). All the rewrites of the
// analysis share one RewriteBudget operation.
//
// Once the budget, or the rewrites' one, is spent, every further entry is refused, and every
// entry that ends with it spent reports that it could not say (a solve fails, excluded values
// are no list, the discontinuity search answers false), so work cut short never passes for a
// result. A plane then draws the curve without its marks.
class AnalysisBudget
{
public:
    // Opens the budget for an analysis of tree (and other), or joins the one open; either way
    // the entry draws its units.
    AnalysisBudget(const MExpression& tree, const MExpression* other, long units);
    ~AnalysisBudget();
    AnalysisBudget(const AnalysisBudget&) = delete;
    AnalysisBudget& operator=(const AnalysisBudget&) = delete;

    // False when the entry is refused: the caller returns its failure at once.
    bool allows() const { return m_allowed; }

    // Draws units for work inside an entry that makes no nested one (a candidate tested).
    // False once the budget is spent; outside an analysis it answers true.
    static bool charge(long units);

    // Whether the analysis under way on this thread has run out, its rewrites included. An
    // entry asks it last, so that nothing refused below it reads as an answer.
    static bool spent();

    // Units drawn on this thread so far, by every analysis. Tests measure work by it.
    static long drawn();

    // What one analysis allows a tree of this many nodes.
    static long allowanceFor(long nodes) { return kBaseUnits + kUnitsPerNode * nodes; }

    // Nesting of entries deeper than this is refused: the walk over the tree is one level a
    // node, and each solve below it adds its own; a level of both costs well under 2 KB of
    // stack in a sanitized debug build, and the rewrites inside run on top of it.
    static constexpr int kMaxDepth = 500;
    // The plane's own functions and the graphs in the tests draw under ten units a node; the
    // rest is margin. A tower of powers draws a solve at every level for each level above.
    static constexpr long kBaseUnits = 200;
    static constexpr long kUnitsPerNode = 20;

private:
    static bool draw(long units);

    RewriteBudget m_rewrites;
    bool m_outermost;
    bool m_allowed;
};
