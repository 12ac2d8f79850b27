#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "platform/LargePages.h"

namespace quillmere::platform {
namespace {

// Sizes on either side of where arrays leave the heap, and ones that are not
// a whole number of large pages: every byte must be there to write and read
// back, and freeing must give back exactly what was taken.
TEST(LargePages, EveryByteOfAnAllocationIsUsable) {
    for (const std::size_t bytes :
         {std::size_t{1}, std::size_t{4096}, (std::size_t{1} << 20) - 1, std::size_t{1} << 20,
          (std::size_t{5} << 20) + 123, std::size_t{9} << 20}) {
        auto* data = static_cast<unsigned char*>(AllocateLarge(bytes));
        ASSERT_NE(data, nullptr) << bytes;
        for (std::size_t i = 0; i < bytes; ++i) data[i] = static_cast<unsigned char>(i * 7);
        bool same = true;
        for (std::size_t i = 0; i < bytes; ++i) same = same && data[i] == static_cast<unsigned char>(i * 7);
        EXPECT_TRUE(same) << bytes;
        FreeLarge(data, bytes);
    }
}

// A vector that grows from the heap onto large pages and back keeps its
// elements at each step.
TEST(LargePages, AVectorKeepsItsElementsAcrossEveryMove) {
    std::vector<std::uint32_t, LargePageAllocator<std::uint32_t>> values;
    const std::uint32_t count = 3u << 20;  // 12 MiB
    for (std::uint32_t i = 0; i < count; ++i) values.push_back(i);
    EXPECT_EQ(values.size(), count);
    EXPECT_EQ(std::accumulate(values.begin(), values.end(), std::uint64_t{0}),
              std::uint64_t{count} * (count - 1) / 2);
    values.resize(1000);
    values.shrink_to_fit();
    for (std::uint32_t i = 0; i < 1000; ++i) ASSERT_EQ(values[i], i);
}

}  // namespace
}  // namespace quillmere::platform
