// The kernel's allocation hooks.  They are weak, so a program that defines
// its own _graphgetmem and _graphfreemem, as classic programs may, gets
// them called instead.
#include <cstdlib>

#include "bgi/graphics.h"

extern "C" {

__attribute__((weak)) void* _graphgetmem(unsigned size) { return std::malloc(size != 0 ? size : 1); }

__attribute__((weak)) void _graphfreemem(void* ptr, unsigned size) {
    (void)size;
    std::free(ptr);
}

}
