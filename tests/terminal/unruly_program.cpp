// A program that leaves badly, to see the terminal given back anyway: it
// shows a line, waits for a key, then (by its first argument) aborts,
// is sent SIGSEGV, faults, or polls on without ever quitting.
#include <sys/mman.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

#include "host/host.h"
#include "machine/machine.h"
#include "machine/registers.h"

namespace {

bool keyWaiting() {
    machine::REGS r{};
    r.h.ah = 0x01;
    machine::int86(0x16, &r, &r);
    return r.x.cflag == 0;
}

void show(const char* text) {
    for (const char* c = text; *c; ++c) {
        machine::REGS r{};
        r.h.ah = 0x0E;
        r.h.al = uint8_t(*c);
        machine::int86(0x10, &r, &r);
    }
}

int unruly(int argc, char** argv) {
    const char* how = argc > 1 ? argv[1] : "";
    show("unruly program ready");
    while (!keyWaiting()) {
    }
    if (std::strcmp(how, "abort") == 0) std::abort();
    if (std::strcmp(how, "segv") == 0) std::raise(SIGSEGV);
    if (std::strcmp(how, "fault") == 0) {
        // A page that may not be read: a real fault, which repeats its
        // instruction after a handler returns.
        void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        return *static_cast<volatile int*>(page);
    }
    for (;;) keyWaiting();  // never looks at the quit request
}

}  // namespace

int main(int argc, char** argv) { return host::run(argc, argv, unruly); }
