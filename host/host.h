// Where a Lumora program runs: the real main of every executable is
//   int main(int argc, char** argv) { return host::run(argc, argv, program); }
#pragma once

namespace host {

// Resets the machine from the environment's settings, then runs `program`
// under the scenario runner when LUMORA_SCRIPT names a script, else in an
// SDL2 window, and returns the program's exit code.  Exit code 1: the
// machine or the window cannot start; 2: the script cannot be read or has
// a bad line (nothing runs); 3: the program ignored the end of the script.
int run(int argc, char** argv, int (*program)(int, char**));

}  // namespace host
