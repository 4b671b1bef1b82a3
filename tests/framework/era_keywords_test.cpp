// The framework's and the kernel's headers leave the era's memory-model and
// calling-convention keywords alone: only the classic headers define them,
// so here they are ordinary names.
#include "bgi/graphics.h"
#include "framework/streams/fpstream.h"
#include "framework/tv.h"

#include <gtest/gtest.h>

TEST(EraKeywords, AreOrdinaryNamesOutsideTheClassicHeaders) {
    const int far = 1, near = 2, huge = 3, cdecl = 4, pascal = 5, interrupt = 6, _loadds = 7, _saveregs = 8;
    const int _far = 10, _near = 20, _huge = 30, _cdecl = 40, _pascal = 50, _interrupt = 60;
    EXPECT_EQ(far + near + huge + cdecl + pascal + interrupt + _loadds + _saveregs, 36);
    EXPECT_EQ(_far + _near + _huge + _cdecl + _pascal + _interrupt, 210);
}
