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
    long drawn = 0;
};

thread_local RewriteBudgetState t_rewriteBudget;

} // namespace

RewriteBudget::RewriteBudget(MExpression& node)
    : RewriteBudget(&node, t_rewriteBudget.depth == 0 ? node.nodeCount() : 0, Opening::Entry)
{
}

RewriteBudget RewriteBudget::forOperation(const MExpression& tree, const MExpression* other)
{
    if (t_rewriteBudget.depth > 0)
        return RewriteBudget(nullptr, 0, Opening::Joined);
    return RewriteBudget(nullptr, long(tree.nodeCount()) + (other ? other->nodeCount() : 0), Opening::Operation);
}

RewriteBudget RewriteBudget::forOperation(long size)
{
    return RewriteBudget(nullptr, size, t_rewriteBudget.depth > 0 ? Opening::Joined : Opening::Operation);
}

RewriteBudget::RewriteBudget(MExpression* node, long nodes, Opening opening)
    : m_node(node)
    , m_outermost(t_rewriteBudget.depth == 0)
    , m_joined(opening == Opening::Joined)
{
    RewriteBudgetState& s = t_rewriteBudget;
    if (m_joined) {
        m_allowed = !s.spent;
        return;
    }
    if (m_outermost) {
        s.entries = 0;
        s.spent = false;
        s.entryLimit = allowanceFor(nodes);
    }
    ++s.depth;
    if (!s.spent && opening == Opening::Entry) {
        ++s.drawn;
        if (s.depth > kMaxDepth || ++s.entries > s.entryLimit)
            s.spent = true;
    }
    m_allowed = !s.spent;
}

bool RewriteBudget::spent()
{
    return t_rewriteBudget.depth > 0 && t_rewriteBudget.spent;
}

long RewriteBudget::drawn()
{
    return t_rewriteBudget.drawn;
}

long RewriteBudget::remaining()
{
    const RewriteBudgetState& s = t_rewriteBudget;
    return s.depth == 0 ? kUnbounded : s.entryLimit - s.entries;
}

int RewriteBudget::depth()
{
    return t_rewriteBudget.depth;
}

bool RewriteBudget::charge(long units)
{
    RewriteBudgetState& s = t_rewriteBudget;
    if (s.depth == 0)
        return true;
    if (!s.spent) {
        s.entries += units;
        s.drawn += units;
        if (s.entries > s.entryLimit)
            s.spent = true;
    }
    return !s.spent;
}

RewriteBudget::~RewriteBudget()
{
    if (m_joined)
        return;
    RewriteBudgetState& s = t_rewriteBudget;
    --s.depth;
    if (m_outermost && s.spent) {
        s.spent = false;
        if (m_node)
            m_node->clear();
    }
}
