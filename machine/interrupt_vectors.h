// The interrupt vector table as programs change it: a program's handler
// for a vector replaces the machine's built-in service, for the program's
// own calls (int86, geninterrupt), the machine's calls (int 1Ch from the
// timer's 08h, 1Bh and 23h on Ctrl+Break) and the hardware interrupts
// (interrupt_controller.h).  A handler takes and leaves its registers in
// `lumora_cpu` (pseudo_registers.h).
//
// What a handler may do: read and write its own variables, the ports, the
// machine's memory through far pointers, peek/poke, call the handler it
// replaced, disable/enable.  It runs inside whatever machine call let the
// interrupt in, or (machine_entry.h) on the machine's watch thread while the
// program spins in its own code, so, as the era's rules said, it must not
// call DOS, the BIOS's waiting services, conio, stdio, the graphics
// kernel or delay.
#pragma once
#include <cstdint>

namespace machine {

using InterruptHandler = void (*)();

// Installs `handler` for vector n (0-255); null puts the built-in back.
void setProgramVector(int n, InterruptHandler handler);
// What vector n calls: the program's handler, or the built-in service's
// entry (which a program calls to chain to it).  Never null.
InterruptHandler vectorEntry(int n);
// True when a program's handler is installed for vector n.
bool programVectorSet(int n);
// Every vector back to the built-in service: the program ended.
void restoreVectors();

// Calls interrupt n with lumora_cpu as its registers, through the table.
void callInterrupt(int n);
// Runs vector n's built-in service with lumora_cpu (what its entry does).
void callBuiltinService(int n);

// A service of a layer above for a vector the machine has none of (the
// classic runtime's int 21h and 1Ah).  Registers as lumora_cpu.
using BuiltinService = void (*)();
void setBuiltinService(int n, BuiltinService service);

}  // namespace machine
