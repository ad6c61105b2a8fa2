#include "math/numbers/SplittingSubsets.h"

bool nextCombination(std::vector<int>& subset, int count)
{
    const int s = int(subset.size());
    int i = s - 1;
    while (i >= 0 && subset[size_t(i)] == count - s + i)
        --i;
    if (i < 0)
        return false;
    ++subset[size_t(i)];
    for (int j = i + 1; j < s; ++j)
        subset[size_t(j)] = subset[size_t(j - 1)] + 1;
    return true;
}
