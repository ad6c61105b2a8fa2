/*
 * Advances a sorted index subset from its right end; with count 5, {0, 3, 4} becomes {1, 2, 3}.
 */
#include "math/numbers/SplittingSubsets.h"

#include <cstddef>

bool nextCombination(std::vector<int>& subset, int count)
{
    const int s = int(subset.size());
    int i = s - 1;
    while (i >= 0 && subset[std::size_t(i)] == count - s + i)
        --i;
    if (i < 0)
        return false;
    ++subset[std::size_t(i)];
    for (int j = i + 1; j < s; ++j)
        subset[std::size_t(j)] = subset[std::size_t(j - 1)] + 1;
    return true;
}
