#include "math/rewrite/RewriteBudget.h"

#include "math/tree/MExpression.h"

namespace {

// One budget per thread: generators rewrite on worker threads, each its own trees.
struct RewriteBudgetState
{
    int depth = 0;
    long entries = 0;
    long entryLimit = 0;
    bool spent = false;
};

thread_local RewriteBudgetState t_rewriteBudget;

} // namespace

RewriteBudget::RewriteBudget(MExpression& node)
    : m_node(node)
    , m_outermost(t_rewriteBudget.depth == 0)
{
    RewriteBudgetState& s = t_rewriteBudget;
    if (m_outermost) {
        s.entries = 0;
        s.spent = false;
        s.entryLimit = kBaseEntries + kEntriesPerNode * long(node.nodeCount());
    }
    ++s.depth;
    if (!s.spent && (s.depth > kMaxDepth || ++s.entries > s.entryLimit))
        s.spent = true;
    m_allowed = !s.spent;
}

bool RewriteBudget::charge(long units)
{
    RewriteBudgetState& s = t_rewriteBudget;
    if (s.depth == 0)
        return true;
    if (!s.spent) {
        s.entries += units;
        if (s.entries > s.entryLimit)
            s.spent = true;
    }
    return !s.spent;
}

RewriteBudget::~RewriteBudget()
{
    RewriteBudgetState& s = t_rewriteBudget;
    --s.depth;
    if (m_outermost && s.spent) {
        s.spent = false;
        m_node.clear();
    }
}
