#pragma once

#include <atomic>

// The teacher's notation choices that math layout reads. Question threads read them while
// the preferences dialog may write them, hence atomics.
class MPreferences
{
public:
    enum GreatIntNotation : int
    {
        GreatIntSingleBracket = 1,
        GreatIntHollowBracket = 2,
        GreatIntFloor = 3
    };
    enum CombinatoricsNotation : int
    {
        CombinatoricsSubscript = 0,
        CombinatoricsFunction = 1
    };

    std::atomic<int> GreatIntStyle { GreatIntFloor };
    std::atomic<int> CombinatoricsStyle { CombinatoricsSubscript };
    // 0 bold vector variables, 1 arrows.
    std::atomic<int> VectorStyle { 1 };
};

extern MPreferences thePreferences;
