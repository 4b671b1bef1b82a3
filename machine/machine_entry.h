// Who runs machine code.  Interrupts reach a program when it calls into the
// machine; a program spinning on a variable its handler sets (while
// (ticks < 18);) calls nothing.  So while a program handler is installed
// for a hardware interrupt, a watch thread looks every 5 ms of real time:
// when the program has not entered the machine since its last look (and
// has run meanwhile: a program the system did not let run is not
// spinning), the thread enters it itself and lets the host move on (Host::spinning: the
// runner takes its next step, the window catches its clock up), which
// delivers the interrupts that come due, on that thread.
//
// Entering is what MachineEntry marks: the calls a program makes into the
// machine take it (int86, the ports, the polls of the classic runtime), so
// the watch thread never runs beside them.  The graphics kernel's drawing
// does not: a program that draws for more than two looks with no other
// call may have the host moved on during a drawing call.
#pragma once

namespace machine {

class MachineEntry {
public:
    MachineEntry();
    ~MachineEntry();
    MachineEntry(const MachineEntry&) = delete;
    MachineEntry& operator=(const MachineEntry&) = delete;
};

namespace detail {
void startSpinWatch();
void stopSpinWatch();
}  // namespace detail

}  // namespace machine
