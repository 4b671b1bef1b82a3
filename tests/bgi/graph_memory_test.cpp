// A program's own _graphgetmem and _graphfreemem are what the kernel calls
// for its graphics buffer (this executable defines them).
#include <cstdlib>

#include "tests/bgi/bgi_fixture.h"

namespace {
int allocations = 0, frees = 0;
unsigned lastSize = 0, freedSize = 0;
bool refuse = false;
}  // namespace

extern "C" void* _graphgetmem(unsigned size) {
    ++allocations;
    lastSize = size;
    return refuse ? nullptr : std::malloc(size);
}

extern "C" void _graphfreemem(void* ptr, unsigned size) {
    ++frees;
    freedSize = size;
    std::free(ptr);
}

namespace {

using bgi_test::KernelTest;

TEST_F(KernelTest, ProgramsAllocatorGivesTheGraphicsBuffer) {
    EXPECT_GE(allocations, 1);
    EXPECT_EQ(lastSize, 4096u);
    closegraph();
    EXPECT_EQ(frees, allocations);
    EXPECT_EQ(freedSize, 4096u);
}

TEST_F(KernelTest, NoMemoryForTheGraphicsBufferFailsInitgraph) {
    closegraph();
    refuse = true;
    int d = VGA, m = VGAHI;
    initgraph(&d, &m, "");
    refuse = false;
    EXPECT_EQ(d, grNoLoadMem);
    EXPECT_EQ(graphresult(), grNoLoadMem);
    putpixel(0, 0, 1);
    EXPECT_EQ(graphresult(), grNoInitGraph);
}

}  // namespace
