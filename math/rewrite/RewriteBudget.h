#pragma once

class MExpression;

// Bounds the work of one rewrite, whatever the input. The passes call one another (factor
// a sum, simplify the factors, factor again), and a pair of rules that undo each other
// would otherwise recurse until the stack runs out or loop for ever. Every entry of
// transform, simplify and factor holds one of these: the outermost entry on a thread opens
// a budget of nesting depth and of entries, sized by its tree, and the nested ones draw on
// it. Once it is spent, every further entry is refused and the outermost node becomes
// illegal, so a generator rejects the question instead of the program hanging.
//
// An operation that is no rewrite itself but runs several (a derivative, a comparison, a
// query that simplifies copies, reading text whose calls normalise their arguments) opens
// the budget for all of them with forOperation: otherwise each rewrite it runs would be
// outermost and bring an allowance of its own, and the operation's work would have no bound.
class RewriteBudget
{
public:
    explicit RewriteBudget(MExpression& node);
    // The budget of an operation on one tree or a pair, or on a text of that many characters.
    // Inside a rewrite, or another operation, it draws on the budget already open and costs
    // nothing itself. When it is spent, the rewrites inside are refused (their nodes become
    // illegal); what the operation makes of that is its own affair.
    static RewriteBudget forOperation(const MExpression& tree, const MExpression* other = nullptr);
    static RewriteBudget forOperation(long size);
    ~RewriteBudget();
    RewriteBudget(const RewriteBudget&) = delete;
    RewriteBudget& operator=(const RewriteBudget&) = delete;

    // False once the budget is spent: the caller makes its node illegal and returns.
    bool allows() const { return m_allowed; }

    // Draws units from the budget of the rewrite under way on this thread, for loops that
    // make no nested entry (pairwise comparisons of terms). False once it is spent: the
    // caller stops its loop, and the outermost node becomes illegal as for any entry.
    // Outside a rewrite there is nothing to bound, and it answers true.
    static bool charge(long units);
    // The same for arithmetic that makes no entry at all (the products, divisions and trials
    // of factoring over the integers): an entry's worth is this many coefficient operations,
    // so a step on large polynomials, or one repeated in a search, is bounded like the rest.
    static constexpr long kOperationsPerEntry = 256;
    static bool chargeOperations(long operations) { return charge(operations / kOperationsPerEntry + 1); }

    // True while the budget open on this thread is spent: an operation asks it before it takes
    // what its refused rewrites left for a result.
    static bool spent();

    // Units drawn on this thread so far, by every budget: entries and charges. Tests measure
    // an operation's work by it.
    static long drawn();

    // Units the budget under way still allows (below 0 once its entries ran out); no bound
    // outside a rewrite. With the nesting depth, all that decides whether work of a known
    // cost is allowed.
    static long remaining();
    static int depth();
    static constexpr long kUnbounded = 0x7fffffffffffffffL;

    // What one outermost budget allows a tree of this many nodes.
    static long allowanceFor(long nodes) { return kBaseEntries + kEntriesPerNode * nodes; }

    // Nesting deeper than this is refused. A level costs about 2 KB of stack in a sanitized
    // debug build, so this stays far from the end of a worker thread's stack while leaving
    // room for the deepest text the parser accepts.
    static constexpr int kMaxDepth = 1500;
    // Entries allowed to one outermost rewrite: a fixed part for the work a small tree can
    // legitimately grow into (writing out a power of a sum), and a part per node. Entries
    // grow dearer as a runaway rewrite grows its trees: with 400,000 a refused rewrite could
    // take 0.6 s (Release) before it gave up; every topic fits well within this.
    static constexpr long kBaseEntries = 100000;
    static constexpr long kEntriesPerNode = 4000;

private:
    enum class Opening { Entry, Operation, Joined };
    RewriteBudget(MExpression* node, long nodes, Opening opening);

    MExpression* m_node;
    bool m_outermost;
    bool m_allowed;
    bool m_joined;
};
