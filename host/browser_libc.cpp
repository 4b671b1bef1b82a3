// What emscripten's C library lacks and the machine asks for: sysinfo(),
// which DOS's coreleft() falls back on.  The page's memory is what the
// WebAssembly heap can still grow by.
#include <emscripten/heap.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <cstring>

extern "C" int sysinfo(struct sysinfo* info) {
    std::memset(info, 0, sizeof *info);
    const size_t max = emscripten_get_heap_max();
    const size_t used = reinterpret_cast<size_t>(sbrk(0));
    info->totalram = max;
    info->freeram = max > used ? max - used : 0;
    info->mem_unit = 1;
    return 0;
}
