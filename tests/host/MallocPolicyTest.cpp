#include "host/MallocPolicy.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kEveryBlockInItsOwnMapping = 0;
constexpr int kRefused = 10;
constexpr int kABlockCameFromTheHeap = 11;
constexpr int kAFreedMappingStayed = 12;

// Allocates, touches and frees a block twice the policy's size a few times; whether each one
// had a mapping of its own (the allocator's count of mapped bytes grows by its size while it
// lives and drops back when it is freed). Runs in a child process: the setting is
// process-wide and cannot be undone.
int largeBlocks(bool applyPolicy) {
    if (applyPolicy && !MallocPolicy::apply()) {
        return kRefused;
    }
    const std::size_t size = 2 * MallocPolicy::kOwnMappingFrom;
    for (int round = 0; round < 4; ++round) {
        const std::size_t before = mallinfo2().hblkhd;
        void* block = std::malloc(size);
        std::memset(block, round, size);
        const std::size_t during = mallinfo2().hblkhd;
        std::free(block);
        if (during < before + size) {
            return kABlockCameFromTheHeap;
        }
        if (mallinfo2().hblkhd != before) {
            return kAFreedMappingStayed;
        }
    }
    return kEveryBlockInItsOwnMapping;
}

TEST(MallocPolicyDeathTest, LargeBlocksKeepTheirOwnMappingsAfterTheFirstIsFreed) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator replaces the C library's and ignores the setting";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        bool applyPolicy;
        int exitCode;
    };
    // Without the policy the allocator raises its threshold when the first block is freed,
    // so the next one comes from the heap: the check sees the difference.
    for (const Case c :
         {Case{true, kEveryBlockInItsOwnMapping}, Case{false, kABlockCameFromTheHeap}}) {
        EXPECT_EXIT(std::exit(largeBlocks(c.applyPolicy)), ::testing::ExitedWithCode(c.exitCode),
                    "")
            << (c.applyPolicy ? "with" : "without") << " the policy";
    }
}

}  // namespace
