// The 8259A interrupt controller and the CPU's interrupt flag
// (interrupt_controller.h).
#include "machine/interrupt_controller.h"

#include "machine/interrupt_vectors.h"
#include "machine/keyboard_controller.h"
#include "machine/pseudo_registers.h"

namespace machine {
namespace {

struct Controller {
    uint8_t mask = 0xB8;  // what the BIOS leaves: timer, keyboard, cascade and diskette open
    uint8_t requests = 0;
    uint8_t inService = 0;
    uint8_t vectorBase = 0x08;
    bool readInService = false;  // OCW3: port 20h reads ISR, else IRR
    int initWord = 0;            // 0: operating; 2-4: the ICW awaited next
    bool needsIcw4 = false;
};

Controller pic;
bool cpuInterrupts = true;
thread_local int interruptDepth = 0;

constexpr uint16_t kInterruptFlag = 0x0200;

// The IRQ that may be delivered now, or -1.
int deliverable() {
    if (!cpuInterrupts || pic.initWord != 0) return -1;
    const uint8_t pending = uint8_t(pic.requests & ~pic.mask);
    for (int irq = 0; irq < 8; ++irq) {
        const uint8_t bit = uint8_t(1u << irq);
        if (pic.inService & bit) return -1;  // this or a higher priority is in service
        if (pending & bit) return irq;
    }
    return -1;
}

void deliver(int irq) {
    const uint8_t bit = uint8_t(1u << irq);
    pic.requests = uint8_t(pic.requests & ~bit);
    pic.inService = uint8_t(pic.inService | bit);
    if (irq == 1) detail::loadNextKeyboardCode();
    // The CPU pushes flags and return address and clears IF; the handler's
    // iret brings them back, so the interrupted code sees its registers.
    const lumora_cpu_registers interrupted = lumora_cpu;
    lumora_cpu.flags = uint16_t(lumora_cpu.flags & ~kInterruptFlag);
    cpuInterrupts = false;
    {
        const InterruptContext context;
        callInterrupt(pic.vectorBase + irq);
    }
    lumora_cpu = interrupted;
    cpuInterrupts = true;
    // The keyboard's next code is a new request once this one was taken.
    if (irq == 1 && detail::keyboardCodeWaiting()) pic.requests = uint8_t(pic.requests | 2);
}

}  // namespace

void disableInterrupts() {
    cpuInterrupts = false;
    lumora_cpu.flags = uint16_t(lumora_cpu.flags & ~kInterruptFlag);
}

void enableInterrupts() {
    cpuInterrupts = true;
    lumora_cpu.flags = uint16_t(lumora_cpu.flags | kInterruptFlag);
    detail::deliverInterrupts();
}

bool interruptsEnabled() { return cpuInterrupts; }

InterruptContext::InterruptContext() { ++interruptDepth; }
InterruptContext::~InterruptContext() { --interruptDepth; }
bool inInterruptContext() { return interruptDepth > 0; }

namespace detail {

void raiseIrq(int irq) {
    pic.requests = uint8_t(pic.requests | (1u << (irq & 7)));
    deliverInterrupts();
}

void deliverInterrupts() {
    // A bound on one round, so a handler that keeps raising what it serves
    // (a keyboard command from inside int 09h) cannot hold the caller.
    for (int round = 0; round < 4096; ++round) {
        const int irq = deliverable();
        if (irq < 0) return;
        deliver(irq);
    }
}

void interruptControllerOut(uint16_t port, uint8_t value) {
    if (port == 0x20) {
        if (value & 0x10) {  // ICW1: initialisation starts
            pic.initWord = 2;
            pic.needsIcw4 = (value & 1) != 0;
            pic.mask = 0, pic.inService = 0, pic.requests = 0;
            return;
        }
        if ((value & 0x18) == 0x08) {  // OCW3
            if (value & 2) pic.readInService = (value & 1) != 0;
            return;
        }
        // OCW2: end of interrupt, non-specific (20h) or specific (60h + IRQ).
        if ((value & 0xE0) == 0x20) {
            for (int irq = 0; irq < 8; ++irq)
                if (pic.inService & (1u << irq)) {
                    pic.inService = uint8_t(pic.inService & ~(1u << irq));
                    break;
                }
        } else if ((value & 0xE0) == 0x60) {
            pic.inService = uint8_t(pic.inService & ~(1u << (value & 7)));
        }
        deliverInterrupts();
        return;
    }
    switch (pic.initWord) {
    case 2:
        pic.vectorBase = uint8_t(value & 0xF8);
        pic.initWord = 3;  // ICW3 (the cascade) follows on the AT's pair
        return;
    case 3: pic.initWord = pic.needsIcw4 ? 4 : 0; return;
    case 4: pic.initWord = 0; return;
    default:
        pic.mask = value;  // OCW1
        deliverInterrupts();
        return;
    }
}

uint8_t interruptControllerIn(uint16_t port) {
    if (port == 0x21) return pic.mask;
    return pic.readInService ? pic.inService : pic.requests;
}

void resetInterruptController() {
    pic = Controller{};
    cpuInterrupts = true;
    lumora_cpu = lumora_cpu_registers{};
    lumora_cpu.flags = kInterruptFlag;
}

}  // namespace detail
}  // namespace machine
