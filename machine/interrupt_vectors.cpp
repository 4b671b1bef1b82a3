// The vector table: program handlers over the built-in services, and the
// CPU's registers they share (interrupt_vectors.h, pseudo_registers.h).
#include "machine/interrupt_vectors.h"

#include <array>
#include <cstddef>
#include <utility>

#include "machine/far_pointers.h"
#include "machine/interrupt_controller.h"
#include "machine/keyboard_controller.h"
#include "machine/machine_entry.h"
#include "machine/pseudo_registers.h"
#include "machine/registers.h"
#include "machine/bios.h"
#include "machine/detail.h"

extern "C" {
struct lumora_cpu_registers lumora_cpu = {};
}

namespace machine {
namespace {

std::array<InterruptHandler, 256> programHandlers{};
std::array<BuiltinService, 256> layerServices{};

// The vectors whose interrupts come from hardware: a program handler for
// one of them needs the watch thread (machine_entry.h) when it spins.
bool hardwareVector(int n) { return (n >= 0x08 && n <= 0x0F) || n == 0x1C || n == 0x1B || n == 0x23; }

// The machine's register services through their REGS form.
void registerService(int n) {
    REGS r{};
    r.x.ax = lumora_cpu.ax, r.x.bx = lumora_cpu.bx, r.x.cx = lumora_cpu.cx, r.x.dx = lumora_cpu.dx;
    r.x.si = lumora_cpu.si, r.x.di = lumora_cpu.di;
    SREGS s;
    s.es = farPointer(lumora_cpu.es, lumora_cpu.dx);
    detail::runService(n, r, s);
    lumora_cpu.ax = r.x.ax, lumora_cpu.bx = r.x.bx, lumora_cpu.cx = r.x.cx, lumora_cpu.dx = r.x.dx;
    lumora_cpu.si = r.x.si, lumora_cpu.di = r.x.di;
    lumora_cpu.flags = uint16_t(r.x.cflag ? lumora_cpu.flags | 1 : lumora_cpu.flags & ~1);
    if (n == 0x10 && s.es != nullptr && s.es != farPointer(lumora_cpu.es, lumora_cpu.dx)) {
        // A far pointer handed back (1130h: ES:BP).
        lumora_cpu.es = farSegment(s.es);
        lumora_cpu.bp = farOffset(s.es);
    }
}

void endOfInterrupt() { detail::interruptControllerOut(0x20, 0x20); }

void builtin(int n) {
    if (layerServices[std::size_t(n)]) {
        layerServices[std::size_t(n)]();
        return;
    }
    switch (n) {
    case 0x08:  // the timer: the user's tick hook, then the end of interrupt
        callInterrupt(0x1C);
        endOfInterrupt();
        return;
    case 0x09:
        detail::builtinKeyboardInterrupt();
        endOfInterrupt();
        return;
    case 0x1B: callInterrupt(0x23); return;
    case 0x10:
    case 0x16:
    case 0x33: registerService(n); return;
    default:
        // The controller's other IRQs: nothing to serve but their end.
        if (n >= 0x08 && n <= 0x0F) endOfInterrupt();
        return;
    }
}

template <int N>
void builtinEntry() {
    builtin(N);
}

template <std::size_t... I>
constexpr std::array<InterruptHandler, 256> builtinEntries(std::index_sequence<I...>) {
    return {&builtinEntry<int(I)>...};
}
constexpr std::array<InterruptHandler, 256> kBuiltinEntries = builtinEntries(std::make_index_sequence<256>());

// The vector as the table in memory shows it: the program's handler as a
// far pointer, the built-in one in the BIOS's segment.
void storeVector(int n) {
    uint16_t segment = 0xF000, offset = uint16_t(0xFF00 + n);
    if (InterruptHandler h = programHandlers[std::size_t(n)]) {
        const void* p = reinterpret_cast<const void*>(h);
        segment = farSegment(p), offset = farOffset(p);
    }
    poke(0, uint16_t(n * 4), offset);
    poke(0, uint16_t(n * 4 + 2), segment);
}

}  // namespace

void setProgramVector(int n, InterruptHandler handler) {
    if (n < 0 || n > 255) return;
    // A program that installs the built-in entry it got from vectorEntry
    // puts the built-in back.
    if (handler == kBuiltinEntries[std::size_t(n)]) handler = nullptr;
    programHandlers[std::size_t(n)] = handler;
    storeVector(n);
    if (handler && hardwareVector(n)) detail::startSpinWatch();
}

InterruptHandler vectorEntry(int n) {
    if (n < 0 || n > 255) return kBuiltinEntries[0];
    InterruptHandler h = programHandlers[std::size_t(n)];
    return h ? h : kBuiltinEntries[std::size_t(n)];
}

bool programVectorSet(int n) { return n >= 0 && n <= 255 && programHandlers[std::size_t(n)] != nullptr; }

void restoreVectors() {
    detail::stopSpinWatch();
    for (int n = 0; n < 256; ++n) {
        programHandlers[std::size_t(n)] = nullptr;
        storeVector(n);
    }
}

void callInterrupt(int n) {
    const MachineEntry entered;
    vectorEntry(n & 0xFF)();
}

void callBuiltinService(int n) { builtin(n & 0xFF); }

void setBuiltinService(int n, BuiltinService service) {
    if (n >= 0 && n <= 255) layerServices[std::size_t(n)] = service;
}

}  // namespace machine
