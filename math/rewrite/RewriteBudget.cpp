/*
 * Opens, draws on and closes the work budget that a thread keeps for its rewrites. The outermost
 * holder sizes the allowance and resets the spent flag; nested entries add depth and draw one unit
 * each, while joined holders leave the state alone. A refusal inside takes effect when the
 * outermost holder is destroyed, which clears its node, so holders must end in reverse order of
 * construction.
 */
#include "math/rewrite/RewriteBudget.h"

#include "math/rewrite/ThreadBudgetState.h"
#include "math/tree/MExpression.h"

namespace {

// One budget per thread: generators rewrite on worker threads, each its own trees. Its units
// are entries and charges.
thread_local ThreadBudgetState t_rewriteBudget;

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
    , m_outermost(false)
    , m_joined(opening == Opening::Joined)
{
    ThreadBudgetState& s = t_rewriteBudget;
    if (m_joined) {
        m_allowed = !s.spent;
        return;
    }
    // The allowance is worked out only at depth 0: a tree of 10 nodes gets 100000 + 4000 * 10 =
    // 140000 units. Nested entries can therefore pass 0.
    m_outermost = s.enter([nodes] { return allowanceFor(nodes); });
    if (!s.spent && opening == Opening::Entry) {
        // An entry nested too deep is drawn and refused, as one past the allowance is.
        if (s.depth > kMaxDepth) {
            ++s.drawn;
            s.spent = true;
        } else {
            s.drawThrough(1);
        }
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
    const ThreadBudgetState& s = t_rewriteBudget;
    return s.depth == 0 ? kUnbounded : s.limit - s.used;
}

int RewriteBudget::depth()
{
    return t_rewriteBudget.depth;
}

bool RewriteBudget::charge(long units)
{
    return t_rewriteBudget.depth == 0 || t_rewriteBudget.drawThrough(units);
}

RewriteBudget::~RewriteBudget()
{
    if (m_joined)
        return;
    // An operation has no node to clear, so its caller must ask spent() before the holder goes:
    // leave() resets the flag.
    if (t_rewriteBudget.leave(m_outermost) && m_node)
        m_node->clear();
}
