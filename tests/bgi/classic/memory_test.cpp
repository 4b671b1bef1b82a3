// The far heap of alloc.h and malloc.h, counted against the machine's
// memory as the program's C++ allocations are.
#define LUMORA_NO_CLASSIC_MAIN
#include <alloc.h>
#include <malloc.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "machine/machine.h"
#include "machine/program_heap.h"

namespace {

class FarHeap : public ::testing::Test {
protected:
    // Small enough for a test to exhaust, and large enough for the 50000-byte block below.
    static constexpr uint32_t kMemory = 200000;
    void SetUp() override {
        machine::Settings settings;
        settings.memorySize = kMemory;
        std::string error;
        ASSERT_TRUE(machine::reset(settings, &error)) << error;
        machine::countProgramHeap(true);
    }
    // Counting stops with the test, so allocations made between tests are not charged to the
    // machine.
    void TearDown() override { machine::countProgramHeap(false); }
};

TEST_F(FarHeap, WhatTheBlocksHoldComesOffCoreleftUntilFreed) {
    const unsigned long before = coreleft();
    EXPECT_EQ(farcoreleft(), before);
    void* block = farmalloc(50000);
    ASSERT_NE(block, nullptr);
    std::memset(block, 0xAB, 50000);  // all of it is the program's
    // Together the two limits allow the block a cost of 50000 to 50063 bytes, leaving room for
    // bookkeeping without fixing its size.
    EXPECT_LE(coreleft(), before - 50000);
    EXPECT_GT(coreleft(), before - 50000 - 64) << "little beyond the block itself";
    farfree(block);
    EXPECT_EQ(coreleft(), before);
}

TEST_F(FarHeap, ARequestBeyondTheMachinesMemoryFails) {
    EXPECT_EQ(farmalloc(kMemory + 1), nullptr);
    // Leaves at most 1000 bytes, so the two requests for 2000 bytes below must fail although each
    // is far under kMemory.
    void* most = farmalloc(coreleft() - 1000);
    ASSERT_NE(most, nullptr);
    EXPECT_EQ(farmalloc(2000), nullptr) << "what is left is less";
    EXPECT_EQ(farcalloc(1000, 2), nullptr);
    // A failed farrealloc leaves the old block allocated, so it must still be freed.
    EXPECT_EQ(farrealloc(most, kMemory), nullptr);
    farfree(most);
    EXPECT_EQ(farcalloc(~0ul / 2, 4), nullptr) << "count times size overflowing";
    EXPECT_EQ(farmalloc(0), nullptr);
    farfree(nullptr);
}

TEST_F(FarHeap, CallocZeroesAndReallocKeepsTheContents) {
    auto* zeros = static_cast<unsigned char*>(farcalloc(100, 3));
    ASSERT_NE(zeros, nullptr);
    for (int i = 0; i < 300; ++i) ASSERT_EQ(zeros[i], 0) << i;
    farfree(zeros);

    auto* text = static_cast<char*>(farmalloc(6));
    ASSERT_NE(text, nullptr);
    std::memcpy(text, "hello", 6);
    const unsigned long small = coreleft();
    text = static_cast<char*>(farrealloc(text, 30000));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "hello");
    // The old 6 bytes may be given back, so growing to 30000 has to cost at least 29994 more.
    EXPECT_LE(coreleft(), small - 30000 + 6);
    text = static_cast<char*>(farrealloc(text, 3));
    ASSERT_NE(text, nullptr);
    // Three bytes leave no room for the terminating zero, hence memcmp.
    EXPECT_EQ(std::memcmp(text, "hel", 3), 0);
    // The block is gone after this, so text must not be used or freed again.
    EXPECT_EQ(farrealloc(text, 0), nullptr) << "size 0 frees";
    // With a null pointer farrealloc acts as farmalloc.
    void* fresh = farrealloc(nullptr, 10);
    EXPECT_NE(fresh, nullptr);
    farfree(fresh);
}

}  // namespace
