// The interrupt controller (an 8259A at ports 20h/21h) and the CPU's
// interrupt flag.  IRQ 0 is the timer's channel 0, IRQ 1 the keyboard
// controller; the vectors are base + IRQ (base 08h unless the program
// re-initialises the controller).  A request is delivered when the CPU's
// interrupts are enabled, its IRQ is not masked (port 21h) and no IRQ of
// the same or higher priority is in service; it stays in service until an
// end of interrupt (20h to port 20h), so a handler that neither sends one
// nor calls the handler it replaced gets no more of its interrupts, as on
// the PC.  While a handler runs the CPU's interrupts are off unless it
// calls enable(); the interrupted registers come back when it returns.
//
// Requests are delivered when they happen (time moved, a key came) and
// whenever they become deliverable (end of interrupt, unmask, enable).
#pragma once
#include <cstdint>

namespace machine {

void disableInterrupts();  // cli: requests wait
void enableInterrupts();   // sti: waiting requests are delivered
bool interruptsEnabled();

// Code the machine runs as an interrupt (an IRQ's handler, the mouse's
// event handler) is inside a host call already: what it calls must not
// let the host in again.
class InterruptContext {
public:
    InterruptContext();
    ~InterruptContext();
    InterruptContext(const InterruptContext&) = delete;
    InterruptContext& operator=(const InterruptContext&) = delete;
};
bool inInterruptContext();

}  // namespace machine

namespace machine::detail {

void raiseIrq(int irq);
void deliverInterrupts();
void interruptControllerOut(uint16_t port, uint8_t value);
uint8_t interruptControllerIn(uint16_t port);
void resetInterruptController();

}  // namespace machine::detail
