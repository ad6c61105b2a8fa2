#include "core/model/ArchiveStoreMap.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Addresses as a save meets them: the elements of one array, a few bytes apart.
std::vector<const void*> addresses(const std::vector<double>& values)
{
    std::vector<const void*> out;
    for (const double& v : values)
        out.push_back(&v);
    return out;
}

} // namespace

TEST(ArchiveStoreMap, FindsEveryIndexThroughGrowthAndReplaces)
{
    const std::vector<double> values(100000);
    const std::vector<const void*> keys = addresses(values);
    ArchiveStoreMap map;
    EXPECT_EQ(map.find(nullptr), 0);
    EXPECT_EQ(map.find(keys[0]), -1);
    for (std::size_t i = 0; i < keys.size(); ++i)
        map.insert(keys[i], int(i) + 1);
    for (std::size_t i = 0; i < keys.size(); i += 7)
        ASSERT_EQ(map.find(keys[i]), int(i) + 1) << i;
    map.insert(keys[5], 42);
    EXPECT_EQ(map.find(keys[5]), 42);
    EXPECT_EQ(map.find(&values.back() + 1), -1);
    map.insert(nullptr, 9);
    EXPECT_EQ(map.find(nullptr), 0);
}

// A table a finished map hands on to the next one of the thread must come back empty:
// an entry left from the earlier archive would write a back reference to an object the
// new archive never wrote.
TEST(ArchiveStoreMap, ATableHandedOnKeepsNothingOfItsFormerArchive)
{
    const std::vector<double> values(60000);
    const std::vector<const void*> keys = addresses(values);
    for (int round = 0; round < 3; ++round) {
        auto first = std::make_unique<ArchiveStoreMap>();
        for (std::size_t i = 0; i < keys.size(); ++i)
            first->insert(keys[i], int(i) + 1);
        first.reset();

        ArchiveStoreMap second;
        for (std::size_t i = 0; i < keys.size(); i += 2)
            second.insert(keys[i], int(i) + 7);
        for (std::size_t i = 0; i < keys.size(); ++i)
            ASSERT_EQ(second.find(keys[i]), i % 2 == 0 ? int(i) + 7 : -1) << round << " " << i;
    }
}
