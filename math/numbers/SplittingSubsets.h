#pragma once

#include <cstddef>
#include <numeric>
#include <utility>
#include <vector>

// What a trial made of one subset of the parts.
enum class SubsetTrial { Next, Split, GiveUp };

// The next subset of `count` indices of the same size, in lexicographic order (start from
// 0, 1, ..., size - 1); false after the last.
bool nextCombination(std::vector<int>& subset, int count);

// Recombination of factors found in an image: walks the subsets of the parts, smallest first
// and each size in lexicographic order, up to half of them (the other half is the complement).
// trial(subset, parts) answers Split when the subset's product is a true factor; those parts
// then leave and the walk goes on at the same size over the rest. False when a trial gives up.
template <typename Part, typename Trial>
bool walkSplittingSubsets(std::vector<Part>& parts, Trial&& trial)
{
    for (int s = 1; 2 * s <= int(parts.size());) {
        std::vector<int> subset(static_cast<std::size_t>(s));
        std::iota(subset.begin(), subset.end(), 0);
        bool split = false;
        do {
            const SubsetTrial outcome = trial(std::as_const(subset), std::as_const(parts));
            if (outcome == SubsetTrial::GiveUp)
                return false;
            if (outcome == SubsetTrial::Split) {
                for (auto it = subset.rbegin(); it != subset.rend(); ++it)
                    parts.erase(parts.begin() + *it);
                split = true;
            }
        } while (!split && nextCombination(subset, int(parts.size())));
        if (!split)
            ++s;
    }
    return true;
}
