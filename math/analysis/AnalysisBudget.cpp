#include "math/analysis/AnalysisBudget.h"

#include "math/rewrite/ThreadBudgetState.h"
#include "math/tree/MExpression.h"

namespace {

// One analysis per thread: planes are drawn on the GUI thread and on generator workers.
thread_local ThreadBudgetState t_analysisBudget;

long nodesOf(const MExpression& tree, const MExpression* other)
{
    return long(tree.nodeCount()) + (other ? other->nodeCount() : 0);
}

} // namespace

AnalysisBudget::AnalysisBudget(const MExpression& tree, const MExpression* other, long units)
    : m_rewrites(RewriteBudget::forOperation(tree, other))
    , m_outermost(t_analysisBudget.enter([&] { return allowanceFor(nodesOf(tree, other)); }))
{
    if (t_analysisBudget.depth > kMaxDepth)
        t_analysisBudget.spent = true;
    m_allowed = draw(units);
}

AnalysisBudget::~AnalysisBudget()
{
    t_analysisBudget.leave(m_outermost);
}

bool AnalysisBudget::charge(long units)
{
    return t_analysisBudget.depth == 0 || draw(units);
}

bool AnalysisBudget::draw(long units)
{
    // Units are drawn only for work that is let through, so what was drawn is what was done.
    t_analysisBudget.drawWithin(units);
    return !spent();
}

bool AnalysisBudget::spent()
{
    return t_analysisBudget.depth > 0 && (t_analysisBudget.spent || RewriteBudget::spent());
}

long AnalysisBudget::drawn()
{
    return t_analysisBudget.drawn;
}
