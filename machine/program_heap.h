// The program's own C++ heap: what its allocations through operator new
// currently hold, as requested, so that coreleft() falls when the program
// allocates and rises when it frees.  program_heap.cpp replaces the global
// operator new and delete of every executable that links the machine.
#pragma once
#include <cstdint>

namespace machine {

// Bytes the counted allocations now hold.
uint64_t programHeapBytes();

// Counting is off until the host starts the program (and in unit tests
// until one turns it on); allocations made while it is off never count,
// even when they are freed later.  Only the thread that turns it on counts:
// the program's; other threads belong to the host's libraries.
void countProgramHeap(bool on);

// While one lives on a thread, that thread's allocations are the host's
// (the window's frame, the runner's pictures) and do not count.
class HostAllocations {
public:
    HostAllocations();
    ~HostAllocations();
    HostAllocations(const HostAllocations&) = delete;
    HostAllocations& operator=(const HostAllocations&) = delete;
};

}  // namespace machine
