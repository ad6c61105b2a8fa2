#pragma once

// The per-thread state of a work budget that the outermost entry on a thread opens and the
// entries nested inside it draw on (RewriteBudget, AnalysisBudget). Each budget keeps one of
// these per thread and says itself what an entry costs and when its nesting is too deep.
struct ThreadBudgetState
{
    int depth = 0;      // entries open on this thread
    long used = 0;      // units drawn from the allowance open
    long limit = 0;     // what the outermost entry allowed
    bool spent = false; // set once an entry or a draw was refused, until the outermost leaves
    long drawn = 0;     // units drawn on this thread so far, by every budget of the kind

    // Counts an entry in; the outermost one opens a fresh allowance. allowance() is called
    // only then, as sizing a budget walks the tree. Answers whether the entry is outermost.
    template <typename Allowance>
    bool enter(Allowance&& allowance)
    {
        const bool outermost = depth == 0;
        if (outermost) {
            used = 0;
            spent = false;
            limit = allowance();
        }
        ++depth;
        return outermost;
    }

    // Counts an entry out. Answers whether it was the outermost and left the budget spent;
    // the outermost leaves the thread free for the next budget either way.
    bool leave(bool outermost)
    {
        --depth;
        const bool leftSpent = outermost && spent;
        if (outermost)
            spent = false;
        return leftSpent;
    }

    // Draws units only when they fit, so what was drawn is what was let through.
    bool drawWithin(long units)
    {
        if (!spent && used + units > limit)
            spent = true;
        if (!spent) {
            used += units;
            drawn += units;
        }
        return !spent;
    }

    // Draws units, then finds the budget spent when they went past it: the draw that runs
    // the budget out counts, and what remains reads below zero.
    bool drawThrough(long units)
    {
        if (!spent) {
            used += units;
            drawn += units;
            if (used > limit)
                spent = true;
        }
        return !spent;
    }
};
