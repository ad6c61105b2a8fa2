/*
 * Tests the seeded generator and the random helpers around it: ranges, weighted choices, shuffles,
 * divisors and normal values. zvSrand() sets the state of the calling thread and zvRand() advances
 * it, so the same seed gives the same sequence again. Where a single draw cannot be predicted,
 * loops check bounds, collect the values seen, or compare frequencies with a tolerance. Shuffled
 * list objects stay owned by the test, and the list only refers to them.
 */
#include "core/util/RandomHelpers.h"
#include "core/model/CObList.h"
#include "core/model/CString.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

// Reseeds the calling thread, so a sequence already running there is lost.
std::vector<int> drawSequence(unsigned seed, int n)
{
    zvSrand(seed);
    std::vector<int> v;
    for (int i = 0; i < n; ++i)
        v.push_back(zvRand());
    return v;
}

// A stored object that only carries an id, to watch the list order.
class Tagged : public CObject
{
public:
    explicit Tagged(int id)
        : id(id)
    {
    }
    int id;
};

} // namespace

TEST(RandomHelpers, GeneratorFollowsTheRunTimeContract)
{
    // The classic sequence for seed 1.
    EXPECT_EQ(drawSequence(1, 4), (std::vector<int> { 41, 18467, 6334, 26500 }));
    const std::vector<int> many = drawSequence(12345, 1000);
    EXPECT_TRUE(std::all_of(many.begin(), many.end(), [](int v) { return v >= 0 && v <= kRandMax; }));
}

TEST(RandomHelpers, EachThreadHasItsOwnRepeatableState)
{
    zvSrand(99);
    const int mainFirst = zvRand();
    std::vector<int> a, b;
    // Each thread writes only its own vector, and both are read after join(). With one shared
    // state the two runs could mix and differ.
    std::thread t1([&] { a = drawSequence(777, 50); });
    std::thread t2([&] { b = drawSequence(777, 50); });
    t1.join();
    t2.join();
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, drawSequence(777, 50));
    // Other threads' draws leave this thread's state alone.
    zvSrand(99);
    EXPECT_EQ(zvRand(), mainFirst);
}

TEST(RandomHelpers, RandomIntRangesAndNonZero)
{
    zvSrand(3);
    EXPECT_EQ(randomInt(5, 5, true), 5);
    // A reversed range gives its first bound. In the next line zero comes back although it is
    // excluded, as nothing else is left to draw.
    EXPECT_EQ(randomInt(7, 3, false), 7);
    EXPECT_EQ(randomInt(0, 0, true), 0);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = randomInt(-2, 2, true);
        ASSERT_NE(v, 0);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int> { -2, -1, 1, 2 }));
    // A range wider than the int type neither overflows nor leaves its bounds.
    for (int i = 0; i < 100; ++i) {
        const int v = randomInt(INT_MIN, INT_MAX, true);
        ASSERT_NE(v, 0);
        // One draw adds at most kRandMax to the lower bound, so a very wide range is reached only
        // at its low end.
        ASSERT_LE(v, INT_MIN + kRandMax);
    }
    EXPECT_FALSE(randomChance(0));
    EXPECT_TRUE(randomChance(100));
}

TEST(RandomHelpers, WeightedChoices)
{
    zvSrand(11);
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(weightedChoice2(0, 5, 10, 20), 20);
    // -99 stands for weights that are negative or sum to zero. A caller cannot tell it from a
    // choice whose own value is -99.
    EXPECT_EQ(weightedChoice3(0, 0, 0, 1, 2, 3), -99);
    EXPECT_EQ(weightedChoice2(-1, 5, 1, 2), -99);
    EXPECT_EQ(weightedChoice4(1, 1, -1, 1, 1, 2, 3, 4), -99);
    EXPECT_EQ(weightedChoice2(INT_MAX, INT_MAX, 1, 2), 1); // a total past the int range does not overflow

    std::map<int, int> counts;
    const int n = 20000;
    for (int i = 0; i < n; ++i)
        ++counts[weightedChoice4(1, 2, 0, 7, 100, 200, 300, 400)];
    // count() looks without changing the map, whereas counts[300] would insert the key.
    EXPECT_EQ(counts.count(300), 0u);
    // The weights sum to 10, which gives shares of 0.1, 0.2 and 0.7. The tolerance is about six
    // standard deviations or more for 20000 draws, so a chance failure is very unlikely.
    EXPECT_NEAR(counts[100] / double(n), 0.1, 0.02);
    EXPECT_NEAR(counts[200] / double(n), 0.2, 0.02);
    EXPECT_NEAR(counts[400] / double(n), 0.7, 0.02);
}

TEST(RandomHelpers, WeightedIndex)
{
    const quint32 onlyLast[] = { 0, 0, 7 };
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(randomWeightedIndex(onlyLast, 3), 2);
    const quint32 none[] = { 0, 0 };
    // Without a usable weight the index is 0, the same as a real choice of the first entry.
    // Callers who care must check the weights themselves.
    EXPECT_EQ(randomWeightedIndex(none, 2), 0);
    EXPECT_EQ(randomWeightedIndex(onlyLast, 0), 0);
    EXPECT_EQ(randomWeightedIndex(nullptr, 3), 0);

    const quint32 quarter[] = { 1, 3 };
    int ones = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i)
        ones += randomWeightedIndex(quarter, 2);
    EXPECT_NEAR(ones / double(n), 0.75, 0.02);

    // The draw from running sums chooses by the same weights: a zero weight is never chosen,
    // and the boundary of each running sum belongs to the next index.
    const quint32 sums[] = { 1, 1, 2, 2, 6 };
    // The running sums stand for weights 1, 0, 1, 0 and 4 with a total of 6; an entry of weight 0
    // repeats the sum before it.
    std::array<int, 5> counts {};
    for (int i = 0; i < n; ++i)
        ++counts.at(randomIndexFromRunningSums(sums, 5));
    EXPECT_EQ(counts[1], 0);
    EXPECT_EQ(counts[3], 0);
    EXPECT_NEAR(counts[0] / double(n), 1 / 6.0, 0.02);
    EXPECT_NEAR(counts[2] / double(n), 1 / 6.0, 0.02);
    EXPECT_NEAR(counts[4] / double(n), 4 / 6.0, 0.02);
    const quint32 noSums[] = { 0, 0 };
    EXPECT_EQ(randomIndexFromRunningSums(noSums, 2), 0);
    EXPECT_EQ(randomIndexFromRunningSums(nullptr, 2), 0);
}

TEST(RandomHelpers, RisingWeights)
{
    EXPECT_EQ(randomIntRisingWeights(3, 3), 3);
    // A reversed range gives 0 here, whereas randomInt() returns its first bound.
    EXPECT_EQ(randomIntRisingWeights(4, 2), 0);
    std::array<int, 3> counts {};
    const int n = 30000;
    for (int i = 0; i < n; ++i) {
        const int v = randomIntRisingWeights(10, 12);
        ASSERT_GE(v, 10);
        ASSERT_LE(v, 12);
        ++counts[static_cast<size_t>(v - 10)];
    }
    // The weights rise by one from the lower bound: 1, 2 and 3 out of 6 for 10, 11 and 12.
    EXPECT_NEAR(counts[0] / double(n), 1 / 6.0, 0.02);
    EXPECT_NEAR(counts[1] / double(n), 2 / 6.0, 0.02);
    EXPECT_NEAR(counts[2] / double(n), 3 / 6.0, 0.02);
    // The widest range needs no table of weights.
    const int v = randomIntRisingWeights(INT_MIN, INT_MAX);
    EXPECT_GE(v, INT_MIN);
}

TEST(RandomHelpers, ShuffleIsAFairPermutation)
{
    int one[] = { 42 };
    shuffleInts(one, 1);
    EXPECT_EQ(one[0], 42);

    std::map<std::array<int, 3>, int> counts;
    const int n = 6000;
    for (int i = 0; i < n; ++i) {
        std::array<int, 3> v { 1, 2, 3 };
        shuffleInts(v.data(), 3);
        ++counts[v];
    }
    ASSERT_EQ(counts.size(), 6u);
    // 6000 runs over 6 orders give about 1000 each, and 200 is roughly seven standard deviations.
    for (const auto& [perm, count] : counts)
        EXPECT_NEAR(count, n / 6, 200) << perm[0] << perm[1] << perm[2];

    std::vector<int> big(1000);
    for (int i = 0; i < 1000; ++i)
        big[static_cast<size_t>(i)] = i;
    shuffleInts(big.data(), 1000);
    std::vector<int> sorted(big);
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(sorted[static_cast<size_t>(i)], i);
    // A fair shuffle could leave the order as it was, but with 1000 values that chance is
    // negligible.
    EXPECT_NE(big, sorted);
}

TEST(RandomHelpers, ListShuffleKeepsEveryElement)
{
    // Declared before the lists, so the objects are destroyed after them and the stored pointers
    // stay valid.
    std::vector<std::unique_ptr<Tagged>> owned;
    CObList single;
    owned.push_back(std::make_unique<Tagged>(0));
    single.AddTail(owned.back().get());
    single.Shuffle();
    ASSERT_EQ(single.GetCount(), 1);
    EXPECT_EQ(single.GetAt(single.GetHeadPosition()), owned[0].get());

    CObList list;
    for (int i = 1; i <= 20; ++i) {
        owned.push_back(std::make_unique<Tagged>(i));
        list.AddTail(owned.back().get());
    }
    list.Shuffle();
    ASSERT_EQ(list.GetCount(), 20);
    std::vector<int> ids;
    // GetNext() returns the element at pos and moves pos on, so the loop has no step of its own.
    // The cast holds because only Tagged objects were added.
    for (ListPosition pos = list.GetHeadPosition(); pos;)
        ids.push_back(static_cast<Tagged*>(list.GetNext(pos))->id);
    std::vector<int> sorted(ids);
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(sorted[static_cast<size_t>(i)], i + 1);
    EXPECT_NE(ids, sorted);
}

TEST(RandomHelpers, EnabledOptions)
{
    zvSrand(8);
    // With no option enabled the result is 0, which is also the index of the first option.
    EXPECT_EQ(randomEnabledOption4(false, false, false, false), 0);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(randomEnabledOption4(false, false, true, false), 2);
        ASSERT_EQ(randomEnabledOption18(false, false, false, false, false, false, false, false, false, false, false,
                      false, false, false, false, false, false, true),
            17);
        seen.insert(randomEnabledOption5(true, false, true, false, true));
    }
    EXPECT_EQ(seen, (std::set<int> { 0, 2, 4 }));
}

TEST(RandomHelpers, Divisors)
{
    zvSrand(21);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        // With 1 excluded, a prime has only itself left.
        ASSERT_EQ(randomDivisor(7, false), 7);
        seen.insert(randomDivisor(12, true));
    }
    EXPECT_EQ(seen, (std::set<int> { 1, 2, 3, 4, 6, 12 }));
    EXPECT_EQ(randomDivisor(1, true), 1);
    // A negative number has no divisors drawn from it and gives 1.
    EXPECT_EQ(randomDivisor(-6, true), 1);
    EXPECT_EQ(randomDivisor(2147483647, false), 2147483647); // a large prime without a long loop
    std::set<int> square;
    for (int i = 0; i < 300; ++i)
        square.insert(randomDivisor(49, false));
    EXPECT_EQ(square, (std::set<int> { 7, 49 }));
}

TEST(RandomHelpers, RemoveListItemKeepsTheEnds)
{
    zvSrand(4);
    EXPECT_STREQ(removeRandomListItem("a, b").data(), "a, b");
    EXPECT_STREQ(removeRandomListItem("a").data(), "a");
    // Only inner items may go: three entries leave just b to remove, four leave b or c, and a list
    // of one or two stays as it is.
    EXPECT_STREQ(removeRandomListItem("a, b, c").data(), "a, c");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(removeRandomListItem("a, b, c, d").data());
    EXPECT_EQ(seen, (std::set<std::string> { "a, c, d", "a, b, d" }));
}

TEST(RandomHelpers, NormalValues)
{
    zvSrand(17);
    // With a spread of 0 only the rounding remains: 12.3 / 0.5 is 24.6, which rounds to 25, and 25
    // * 0.5 is 12.5.
    EXPECT_DOUBLE_EQ(randomNormalRounded(0, 12.3, 0.5), 12.5);
    double sum = 0;
    const int n = 5000;
    for (int i = 0; i < n; ++i) {
        const double v = randomNormalRounded(10, 50, 1);
        ASSERT_EQ(v, std::trunc(v));
        sum += v;
    }
    // The mean of 5000 values with a spread of 10 has a standard error of about 0.14, so a
    // tolerance of 1 leaves wide room.
    EXPECT_NEAR(sum / n, 50, 1);
}
