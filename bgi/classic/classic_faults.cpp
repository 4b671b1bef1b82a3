// The program's (char far *)0xB8000000L is a flat address nothing is
// mapped at: without a word it would be a bare segmentation fault.
#include "bgi/classic/classic_faults.h"

#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace classic {

namespace {

struct sigaction previousAction;

char* hex(char* out, uintptr_t value, int digits) {
    for (int i = digits - 1; i >= 0; --i) *out++ = "0123456789ABCDEF"[(value >> (i * 4)) & 0xF];
    return out;
}

char* text(char* out, const char* s) {
    const size_t n = std::strlen(s);
    std::memcpy(out, s, n);
    return out + n;
}

// Only what a signal handler may call: write, sigaction.
void onFault(int, siginfo_t* info, void*) {
    const auto address = reinterpret_cast<uintptr_t>(info->si_addr);
    if (address > 0xFFFF && address <= 0xFFFFFFFFu) {
        const uintptr_t segment = address >> 16, offset = address & 0xFFFF;
        char line[256];
        char* p = text(line, "lumora: the program reached address 0x");
        p = hex(p, address, 8);
        p = text(p, ", the far pointer ");
        p = hex(p, segment, 4);
        *p++ = ':';
        p = hex(p, offset, 4);
        p = text(p, " written as a number; far pointers are made with MK_FP(0x");
        p = hex(p, segment, 4);
        p = text(p, ", 0x");
        p = hex(p, offset, 4);
        p = text(p, ")\n");
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line, static_cast<size_t>(p - line));
    }
    // The faulting access runs again and meets what was there before.
    sigaction(SIGSEGV, &previousAction, nullptr);
}

}  // namespace

void explainFarPointerFaults() {
    struct sigaction action {};
    action.sa_sigaction = onFault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    sigaction(SIGSEGV, &action, &previousAction);
}

}  // namespace classic
