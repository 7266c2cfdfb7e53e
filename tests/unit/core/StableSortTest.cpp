/*
 * Sorts small item lists with InsertionSort and compares each result with a hand-ordered list, the
 * letter in an item telling equal keys apart.
 */
#include "core/StableSort.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

TEST(StableSortTest, SortsByKeyAndKeepsEqualKeysInTheirOrder)
{
    using Item = std::pair<int, std::string>;
    // Only the number is compared, so 2a and 2c tie, and nothing but their input order can put 2a
    // first.
    const auto byKey = [](const Item& a, const Item& b) { return a.first < b.first; };
    const struct
    {
        std::vector<Item> items, sorted;
    } cases[] = {
        {{}, {}},
        {{{1, "a"}}, {{1, "a"}}},
        {{{2, "a"}, {1, "b"}, {2, "c"}, {0, "d"}, {1, "e"}},
         {{0, "d"}, {1, "b"}, {1, "e"}, {2, "a"}, {2, "c"}}},
        {{{3, "a"}, {2, "b"}, {1, "c"}}, {{1, "c"}, {2, "b"}, {3, "a"}}},
    };
    for (const auto& c : cases)
    {
        std::vector<Item> items = c.items;
        InsertionSort(items.begin(), items.end(), byKey);
        EXPECT_EQ(items, c.sorted);
    }
}
