#pragma once

#include <vector>

class MExpression;
struct MTransformOptions;

// Products of sums that were multiplied out and refused: a coefficient that cannot be held,
// or a rewrite budget spent on the way. A caller works one expression over and over (every
// transform, the derivative, the rationality query, the text read back), and each of these
// would meet the same doomed product again and pay for it in full. Multiplying out is a
// pure function of the sums as stored (every field a rewrite reads), the options and the
// budget left, so a refusal seen once is a refusal again: the same units are drawn and the
// product is refused without the work. Each thread keeps its own few.
class ExpansionRefusals
{
public:
    // True when multiplying these sums with these options was refused before and is refused
    // again now: the budget has been drawn as the refused attempt drew it (spent, when that
    // one spent it).
    static bool refusedBefore(const std::vector<const MExpression*>& sums, const MTransformOptions* options);

    // Records a refused attempt that drew units from a budget that had remaining left
    // (unbounded outside a rewrite) when it began, and whether it ended by spending it.
    static void remember(const std::vector<const MExpression*>& sums, const MTransformOptions* options, long units,
        long remaining, bool budgetSpent);

    // Sums whose terms multiply to fewer products than this are not remembered.
    static constexpr long kMinProducts = 512;
};
