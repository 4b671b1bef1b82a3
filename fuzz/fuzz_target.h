// What every fuzz target defines: one input in, 0 out.  libFuzzer calls it
// in the clang build; replay_main.cpp calls it for saved inputs.
#pragma once
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// An invariant of the code under test broke: report it and abort, so the
// fuzzer saves the input and the replay fails.
[[noreturn]] void broken(const char* what);

// A folder of its own for the process, made the current folder and emptied
// (the targets that read or write files work in it); removed at exit.
void enterScratchFolder();

}  // namespace fuzz
