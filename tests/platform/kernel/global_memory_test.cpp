#include <gtest/gtest.h>

#include <cstring>

#include "platform/host.h"
#include "platform/memory.h"

namespace {

constexpr BYTE kPoison = 0xA5;

bool AllBytesAre(const BYTE* data, DWORD from, DWORD to, BYTE value) {
    for (DWORD i = from; i < to; ++i) {
        if (data[i] != value) return false;
    }
    return true;
}

TEST(GlobalMemory, ZeroInitAllocationLocksToZeroedBytes) {
    HGLOBAL block = GlobalAlloc(GHND, 100000);
    ASSERT_TRUE(block);
    EXPECT_EQ(GlobalSize(block), 100000u);
    auto* data = static_cast<BYTE*>(GlobalLock(block));
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(AllBytesAre(data, 0, 100000, 0));
    GlobalUnlock(block);
    EXPECT_FALSE(GlobalFree(block));
}

TEST(GlobalMemory, LockCountsNest) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
    ASSERT_TRUE(block);
    EXPECT_EQ(GlobalLock(block), GlobalLock(block));
    EXPECT_TRUE(GlobalUnlock(block));   // still locked once
    EXPECT_FALSE(GlobalUnlock(block));  // count reached zero
    EXPECT_FALSE(GlobalUnlock(block));  // not locked at all
    GlobalFree(block);
}

TEST(GlobalMemory, FreedAndForeignHandlesAreRefused) {
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, 8);
    ASSERT_TRUE(block);
    EXPECT_FALSE(GlobalFree(block));
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_FALSE(GlobalReAlloc(block, 16, GMEM_MOVEABLE));
    EXPECT_EQ(GlobalFree(block), block);  // a stale handle cannot be freed twice
    EXPECT_EQ(GlobalLock(HGLOBAL()), nullptr);
}

TEST(GlobalMemory, ReAllocKeepsContentsAndZeroFillsGrowth) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 1000);
    auto* data = static_cast<BYTE*>(GlobalLock(block));
    std::memset(data, kPoison, 1000);
    GlobalUnlock(block);

    // Shrink, then grow past the old size: the regrown bytes must be zero,
    // even though the storage behind them once held the poison.
    ASSERT_EQ(GlobalReAlloc(block, 10, GMEM_MOVEABLE), block);
    EXPECT_EQ(GlobalSize(block), 10u);
    ASSERT_EQ(GlobalReAlloc(block, 5000000, GMEM_MOVEABLE | GMEM_ZEROINIT), block);
    EXPECT_EQ(GlobalSize(block), 5000000u);
    data = static_cast<BYTE*>(GlobalLock(block));
    EXPECT_TRUE(AllBytesAre(data, 0, 10, kPoison));
    EXPECT_TRUE(AllBytesAre(data, 10, 5000000, 0));
    GlobalUnlock(block);
    GlobalFree(block);
}

// A coarse pass shrinks the engine's block and the next grows it back. The
// poison fills the block first; whatever survives the shrink must survive the
// regrowth, and the regrown bytes are zero when GMEM_ZEROINIT asks for it.
TEST(GlobalMemory, ShrinkThenGrowKeepsContentsAndZeroFillsAsFlagged) {
    struct Case {
        DWORD initial, shrunk, grown;
        UINT growFlags;
        DWORD poisoned;  // bytes written before the shrink (huge blocks stay mostly untouched)
        bool staysPut;   // growth within the kept storage leaves the block where it is
    };
    constexpr DWORD kHuge = DWORD(300) << 20;  // above the size a shrunk block keeps
    const Case cases[] = {
        {1 << 20, 1 << 17, 1 << 20, GMEM_MOVEABLE | GMEM_ZEROINIT, 1 << 20, true},
        {1 << 20, 1 << 17, 1 << 20, GMEM_MOVEABLE, 1 << 20, true},
        {1 << 20, 1 << 17, 3 << 19, GMEM_MOVEABLE | GMEM_ZEROINIT, 1 << 20, false},   // past the storage
        {1 << 20, 1 << 19, 40 << 20, GMEM_MOVEABLE | GMEM_ZEROINIT, 1 << 20, false},  // into a mapping of its own
        {40 << 20, 1 << 20, 200 << 20, GMEM_MOVEABLE, 40 << 20, false},               // a mapping grown
        {54000000, 1000, 54000000, GMEM_MOVEABLE | GMEM_ZEROINIT, 54000000, true},
        {kHuge, 4096, 8192, GMEM_MOVEABLE | GMEM_ZEROINIT, 4096, false},  // gives the storage back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.initial << " -> " << c.shrunk << " -> " << c.grown);
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, c.initial);
        ASSERT_TRUE(block);
        auto* before = static_cast<BYTE*>(GlobalLock(block));
        std::memset(before, kPoison, c.poisoned);
        GlobalUnlock(block);

        ASSERT_EQ(GlobalReAlloc(block, c.shrunk, GMEM_MOVEABLE), block);
        EXPECT_EQ(GlobalSize(block), c.shrunk);
        ASSERT_EQ(GlobalReAlloc(block, c.grown, c.growFlags), block);
        EXPECT_EQ(GlobalSize(block), c.grown);
        auto* after = static_cast<BYTE*>(GlobalLock(block));
        if (c.staysPut) {
            EXPECT_EQ(after, before);
        }
        EXPECT_TRUE(AllBytesAre(after, 0, c.shrunk, kPoison));
        if ((c.growFlags & GMEM_ZEROINIT) != 0) {
            EXPECT_TRUE(AllBytesAre(after, c.shrunk, c.grown, 0));
        }
        GlobalUnlock(block);
        GlobalFree(block);
    }
}

class GlobalMemoryCap : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = platform::Options();
        platform::HostOptions capped = saved_;
        capped.memoryCap = 4096;
        platform::SetOptions(capped);
    }
    void TearDown() override { platform::SetOptions(saved_); }

private:
    platform::HostOptions saved_;
};

TEST_F(GlobalMemoryCap, GlobalCompactAnswersTheLargestBlockThatCanBeHad) {
    EXPECT_EQ(GlobalCompact(0), 4096u);
    EXPECT_EQ(GlobalCompact(1u << 20), 4096u);
    platform::HostOptions huge = platform::Options();
    huge.memoryCap = std::uint64_t(8) << 30;  // more than a block size can say
    platform::SetOptions(huge);
    EXPECT_EQ(GlobalCompact(0), 0xFFFFFFFFu);
}

TEST_F(GlobalMemoryCap, BlockOverTheCapFails) {
    EXPECT_FALSE(GlobalAlloc(GHND, 4097));
    HGLOBAL block = GlobalAlloc(GHND, 4096);
    ASSERT_TRUE(block);
    static_cast<BYTE*>(GlobalLock(block))[0] = kPoison;
    GlobalUnlock(block);

    EXPECT_FALSE(GlobalReAlloc(block, 4097, GHND));
    EXPECT_EQ(GlobalSize(block), 4096u);  // the old block is unchanged
    EXPECT_EQ(static_cast<BYTE*>(GlobalLock(block))[0], kPoison);
    GlobalUnlock(block);
    GlobalFree(block);
}

TEST(GlobalMemory, ImpossibleSizeFailsCleanly) {
    EXPECT_FALSE(GlobalAlloc(GHND, 0xFFFFFFFF));  // over the default 1 GiB cap
}

}  // namespace
