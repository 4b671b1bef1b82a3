// DOS and C library services of the emulated PC.
#pragma once
#include <cstdint>
#include <string_view>

namespace machine {

// system(): a null command reports whether a command interpreter exists
// (non-zero when COMSPEC names one); "cls" clears the text screen as the
// internal command does; anything else runs through the host's shell on
// the terminal Lumora was started from, while the host keeps the window
// alive.  Returns the command's exit status, or -1 when it cannot run.
int system(const char* command);

// The process environment.
const char* getenv(const char* name);

// Bytes the program could still allocate: the machine's memory
// (Settings::memorySize) less what its C++ heap allocations now hold.
uint32_t coreleft();

// Standard output: to the emulated screen at the cursor (BIOS teletype) and
// to the process's standard output.
void writeStdout(std::string_view text);

}  // namespace machine
