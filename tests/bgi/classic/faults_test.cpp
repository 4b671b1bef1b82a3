// A far pointer written as a number crashes the program, as it must on a
// flat machine, but not without a word on what it was.
#include <gtest/gtest.h>

#include <cstdint>

#include "bgi/classic/classic_faults.h"

namespace {

// Uninstrumented, so that the store itself faults (not the sanitizer's look
// at its shadow), as in a program built without it.
__attribute__((no_sanitize("address"))) void store(uintptr_t address) {
    *reinterpret_cast<volatile char*>(address) = 'A';
}

TEST(ClassicFaults, AFarPointerWrittenAsANumberIsNamedBeforeTheCrash) {
    EXPECT_DEATH(
        {
            classic::explainFarPointerFaults();
            store(0xB8000000u);
        },
        "address 0xB8000000, the far pointer B800:0000 written as a number; far pointers are made with "
        "MK_FP\\(0xB800, 0x0000\\)");
}

}  // namespace
