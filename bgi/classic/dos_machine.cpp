// The machine from C (classic_machine.h): ports, far pointers, peek and
// poke, the vector table, the pseudo-registers' interrupt calls.
#define LUMORA_NO_CLASSIC_MAIN
#define LUMORA_NO_CLASSIC_NAMES
#include "bgi/classic/dos.h"

#include "bgi/classic/classic_poll.h"
#include "bgi/classic/classic_services.h"
#include "machine/bios.h"
#include "machine/far_pointers.h"
#include "machine/interrupt_controller.h"
#include "machine/interrupt_vectors.h"
#include "machine/machine_entry.h"
#include "machine/ports.h"
#include "machine/video_state.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <cstddef>
#include <cstdlib>

// MK_FP's address constants (classic_machine.h) reach text memory by its
// place in the adapter's state.
static_assert(offsetof(machine::detail::VgaState, text) == LUMORA_TEXT_MEMORY_OFFSET);
static_assert(sizeof machine::detail::VgaState::text == LUMORA_TEXT_MEMORY_MASK + 1);
static_assert(machine::detail::kLowMemorySize == 0xA0000);

namespace {

machine::InterruptHandler toMachine(lumora_interrupt_handler h) { return reinterpret_cast<machine::InterruptHandler>(h); }
lumora_interrupt_handler fromMachine(machine::InterruptHandler h) { return reinterpret_cast<lumora_interrupt_handler>(h); }

int (*breakHandler)(void) = nullptr;

// DOS's int 23h with the program's handler: going on is its choice, the
// end is DOS's (the exit status of a break is 0).
void breakEntry() {
    if (breakHandler != nullptr && breakHandler() == 0) std::exit(0);
}

}  // namespace

unsigned _psp = 0x1000;  // declared extern "C" by dos.h

void classic::buildProgramPrefix(int argc, char** argv) {
    constexpr uint16_t kEnvironment = 0x0FF0;
    const uint16_t psp = uint16_t(_psp);
    for (uint16_t i = 0; i < 0x100; ++i) machine::pokeb(psp, i, 0);
    machine::pokeb(psp, 0, 0xCD);
    machine::pokeb(psp, 1, 0x20);
    machine::poke(psp, 2, 0xA000);
    machine::poke(psp, 0x2C, kEnvironment);
    // The environment: no variables (an empty string ends them), a count
    // of 1, and the program's name as DOS gave it.
    std::string name = "C:\\PROGRAM.EXE";
    if (argc > 0 && argv[0] != nullptr) {
        const char* base = std::strrchr(argv[0], '/');
        name = "C:\\" + std::string(base ? base + 1 : argv[0]);
        for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
    }
    name.resize(std::min<size_t>(name.size(), 0xF0 - 6));
    machine::poke(kEnvironment, 0, 0);
    machine::poke(kEnvironment, 2, 1);
    for (size_t i = 0; i <= name.size(); ++i)
        machine::pokeb(kEnvironment, uint16_t(4 + i), i < name.size() ? uint8_t(name[i]) : 0);
    std::string tail;
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) tail += std::string(" ") + argv[i];
    tail.resize(std::min<size_t>(tail.size(), 126));
    machine::pokeb(psp, 0x80, uint8_t(tail.size()));
    for (size_t i = 0; i < tail.size(); ++i) machine::pokeb(psp, uint16_t(0x81 + i), uint8_t(tail[i]));
    machine::pokeb(psp, uint16_t(0x81 + tail.size()), 0x0D);
}

extern "C" const unsigned char _osmajor = 5;
extern "C" const unsigned char _osminor = 0;
extern "C" const unsigned _version = 0x0005;

namespace {

// DOS's flag calls through int 21h: AX in, the registers out.
union REGS dosFlagCall(unsigned ax, unsigned char dl) {
    union REGS r = {};
    r.x.ax = static_cast<uint16_t>(ax);
    r.h.dl = dl;
    intdos(&r, &r);
    return r;
}

}  // namespace

extern "C" int getcbrk(void) { return dosFlagCall(0x3300, 0).h.dl; }

extern "C" unsigned getpsp(void) { return dosFlagCall(0x6200, 0).x.bx; }

extern "C" int setcbrk(int cbrkvalue) {
    dosFlagCall(0x3301, cbrkvalue != 0 ? 1 : 0);
    return cbrkvalue;
}

extern "C" int getverify(void) { return dosFlagCall(0x5400, 0).h.al; }

extern "C" void setverify(int value) { dosFlagCall(value != 0 ? 0x2E01 : 0x2E00, 0); }

extern "C" void ctrlbrk(int (*handler)(void)) {
    const machine::MachineEntry entered;
    classic::installServices();
    breakHandler = handler;
    machine::setProgramVector(0x23, handler != nullptr ? breakEntry : nullptr);
}

extern "C" unsigned char inportb(unsigned short port) {
    const machine::MachineEntry entered;
    // A program polling the keyboard controller or waiting for the retrace
    // is looking at the machine, as kbhit does: the look's time passes and
    // the host gets its chance (not from inside a handler, which a host
    // call is running already).
    const bool looking = port == 0x60 || port == 0x64 || port == 0x3DA || port == 0x3BA;
    if (looking && !machine::inInterruptContext()) classic::look();
    return machine::inp(port);
}

extern "C" void outportb(unsigned short port, unsigned char value) {
    const machine::MachineEntry entered;
    machine::outp(port, value);
}

extern "C" int inport(unsigned short port) {
    const machine::MachineEntry entered;
    return machine::inp(port) | machine::inp(static_cast<uint16_t>(port + 1)) << 8;
}

extern "C" void outport(unsigned short port, int value) {
    const machine::MachineEntry entered;
    machine::outpw(port, static_cast<uint16_t>(value));
}

extern "C" int inp(unsigned short port) { return inportb(port); }

extern "C" int outp(unsigned short port, int value) {
    outportb(port, static_cast<unsigned char>(value));
    return value & 0xFF;
}

extern "C" unsigned inpw(unsigned short port) { return static_cast<unsigned>(inport(port)) & 0xFFFF; }

extern "C" unsigned outpw(unsigned short port, unsigned value) {
    outport(port, static_cast<int>(value));
    return value & 0xFFFF;
}

extern "C" void* lumora_mk_fp(unsigned segment, unsigned offset) {
    return machine::farPointer(static_cast<uint16_t>(segment), static_cast<uint16_t>(offset));
}

extern "C" unsigned lumora_fp_seg(const volatile void* p) { return machine::farSegment(const_cast<const void*>(p)); }
extern "C" unsigned lumora_fp_off(const volatile void* p) { return machine::farOffset(const_cast<const void*>(p)); }

extern "C" int peek(unsigned segment, unsigned offset) {
    return static_cast<int16_t>(machine::peek(static_cast<uint16_t>(segment), static_cast<uint16_t>(offset)));
}

extern "C" char peekb(unsigned segment, unsigned offset) {
    return static_cast<char>(machine::peekb(static_cast<uint16_t>(segment), static_cast<uint16_t>(offset)));
}

extern "C" void poke(unsigned segment, unsigned offset, int value) {
    machine::poke(static_cast<uint16_t>(segment), static_cast<uint16_t>(offset), static_cast<uint16_t>(value));
}

extern "C" void pokeb(unsigned segment, unsigned offset, char value) {
    machine::pokeb(static_cast<uint16_t>(segment), static_cast<uint16_t>(offset), static_cast<uint8_t>(value));
}

extern "C" lumora_interrupt_handler getvect(int interruptno) {
    classic::installServices();
    return fromMachine(machine::vectorEntry(interruptno & 0xFF));
}

extern "C" void setvect(int interruptno, lumora_interrupt_handler handler) {
    const machine::MachineEntry entered;
    classic::installServices();
    machine::setProgramVector(interruptno & 0xFF, toMachine(handler));
}

extern "C" void disable(void) { machine::disableInterrupts(); }

extern "C" void enable(void) {
    const machine::MachineEntry entered;
    machine::enableInterrupts();
}

extern "C" void geninterrupt(int n) {
    const machine::MachineEntry entered;
    classic::installServices();
    machine::callInterrupt(n & 0xFF);
}

extern "C" void segread(struct SREGS* segs) {
    // Code, data and stack as the windows their own objects lie in.
    static const int data = 0;
    const int stack = 0;
    segs->cs = static_cast<unsigned short>(machine::farSegment(reinterpret_cast<const void*>(&segread)));
    segs->ds = segs->es = static_cast<unsigned short>(machine::farSegment(&data));
    segs->ss = static_cast<unsigned short>(machine::farSegment(&stack));
}
