// The real main of a classic program: runs the program's own main, renamed
// lumora_classic_program by the classic headers, under the host, with its
// standard streams on the emulated console.
//
// In C the renamed main is the plain symbol whatever its parameters; in C++
// it is one of two overloads, int () or int (int, char**).  All three are
// weak references, so whichever the program defined is the one called.
#include <cstdio>
#include <cstdlib>

#include "bgi/classic/classic_console.h"
#include "bgi/classic/classic_faults.h"
#include "bgi/classic/classic_services.h"
#include "host/host.h"
#include "machine/far_pointers.h"
#include "machine/interrupt_vectors.h"
#include "machine/machine.h"

extern "C" int cProgram(int, char**) __asm__("lumora_classic_program") __attribute__((weak));
extern int cxxProgramWithArguments(int, char**) __asm__("_Z22lumora_classic_programiPPc") __attribute__((weak));
extern int cxxProgram() __asm__("_Z22lumora_classic_programv") __attribute__((weak));

namespace {

// Set while the program's statics are initialised, before main runs.
bool programReturnsVoid = false;
bool running = false;

// The program is over, by returning or by exit(): what it printed last
// stays in view until the user has seen it.
void finish() {
    if (!running) return;
    running = false;
    classic::flushConsole();
    machine::sayIfGraphicsWindowWritten();
    // The original handlers come back as DOS restored them at the end.
    machine::restoreVectors();
    if (machine::Host* h = machine::host()) h->programEnded();
    classic::endConsole();
}

int callProgram(int argc, char** argv) {
    if (cProgram == nullptr && cxxProgramWithArguments == nullptr && cxxProgram == nullptr) {
        std::fprintf(stderr, "lumora: the program has no main (include a classic header such as <graphics.h> before it)\n");
        return 1;
    }
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        std::atexit(finish);
    }
    running = true;
    classic::explainFarPointerFaults();
    classic::installServices();
    classic::buildProgramPrefix(argc, argv);
    classic::beginConsole();
    int status;
    if (cProgram != nullptr) status = cProgram(argc, argv);
    else if (cxxProgramWithArguments != nullptr) status = cxxProgramWithArguments(argc, argv);
    else status = cxxProgram();
    finish();
    return status;
}

// A void main leaves no exit code behind: what is in the return register
// is whatever its last call left there.
int runProgram(int argc, char** argv) {
    const int code = callProgram(argc, argv);
    return programReturnsVoid ? 0 : code;
}

}  // namespace

extern "C" int lumora_classic_note_main(int returnsVoid) {
    programReturnsVoid = returnsVoid != 0;
    return 0;
}

int main(int argc, char** argv) { return host::run(argc, argv, runProgram); }
