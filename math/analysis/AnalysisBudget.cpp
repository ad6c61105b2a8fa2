#include "math/analysis/AnalysisBudget.h"

#include "math/tree/MExpression.h"

namespace {

// One analysis per thread: planes are drawn on the GUI thread and on generator workers.
struct AnalysisBudgetState
{
    int depth = 0;
    long units = 0;
    long limit = 0;
    bool spent = false;
    long drawn = 0;
};

thread_local AnalysisBudgetState t_analysisBudget;

long nodesOf(const MExpression& tree, const MExpression* other)
{
    return long(tree.nodeCount()) + (other ? other->nodeCount() : 0);
}

} // namespace

AnalysisBudget::AnalysisBudget(const MExpression& tree, const MExpression* other, long units)
    : m_rewrites(RewriteBudget::forOperation(tree, other))
    , m_outermost(t_analysisBudget.depth == 0)
{
    AnalysisBudgetState& s = t_analysisBudget;
    if (m_outermost) {
        s.units = 0;
        s.spent = false;
        s.limit = allowanceFor(nodesOf(tree, other));
    }
    ++s.depth;
    if (s.depth > kMaxDepth)
        s.spent = true;
    m_allowed = draw(units);
}

AnalysisBudget::~AnalysisBudget()
{
    AnalysisBudgetState& s = t_analysisBudget;
    --s.depth;
    if (m_outermost)
        s.spent = false;
}

bool AnalysisBudget::charge(long units)
{
    return t_analysisBudget.depth == 0 || draw(units);
}

bool AnalysisBudget::draw(long units)
{
    // Units are drawn only for work that is let through, so what was drawn is what was done.
    AnalysisBudgetState& s = t_analysisBudget;
    if (!s.spent && s.units + units > s.limit)
        s.spent = true;
    if (!s.spent) {
        s.units += units;
        s.drawn += units;
    }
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
