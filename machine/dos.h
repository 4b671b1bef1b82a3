// DOS and C library services of the emulated PC.
#pragma once
#include <cstdint>
#include <string_view>

namespace machine {

// system(): a null command reports whether a command interpreter exists
// (non-zero when COMSPEC names an executable file); "cls" clears the text
// screen as the internal command does.  The interpreter itself (the command
// equal to getenv("COMSPEC")) runs interactively, anything else through
// the host's /bin/sh -c, in the current folder, on a pseudo-terminal of its
// own whose screen is the text screen (sized to the text mode in force) and
// whose keyboard is the BIOS buffer, while the host keeps its window alive.
// An EXIT command (any spelling but the shell's own "exit") ends the shell
// that runs it.  It ends when the command does, or when the host requests
// quitting: then its terminal is hung up and what is left of it killed
// after two seconds.  Returns the command's exit status (128 + signal when
// killed), or -1 when it cannot run; an interpreter that cannot run shows
// why on the screen for two seconds of machine time first.  Where no
// process can run (a browser build) there is no interpreter and every
// command but "cls" returns -1.
int system(const char* command);

// True while system() waits for a command, or shows why it could not run
// one: the host's keepAlive() is then the program's wait for input.
bool systemWaiting();

// For a host that feeds scripted input: while system() runs a command,
// waits (real time, at most two seconds) until the command has gone quiet,
// meaning every process of the terminal's foreground group asleep waiting
// for terminal input, none of the input sent unread (where that cannot be
// seen: no traffic on its terminal for 50 ms) and no output on its way.  Once a
// wait has run out, the command counts as busy and the next waits end at
// once, until something passes on its terminal again (a key sent to it,
// output).  Its output meanwhile reaches the screen.  True at once when no command runs;
// false when the command has ended, whose end system() must take before
// any more input is given.
bool waitChildQuiet();

// The process environment, but for COMSPEC, which DOS always has: the
// host's COMSPEC; unset, the login shell ($SHELL, else /bin/sh); set but
// empty, none (null); none either where no process can run.
const char* getenv(const char* name);

// Bytes the program could still allocate: the machine's memory
// (Settings::memorySize) less what its C++ heap allocations now hold.
uint32_t coreleft();

// Standard output: to the emulated screen at the cursor (BIOS teletype),
// and to the process's standard output unless the host shows the screen.
void writeStdout(std::string_view text);
// Standard error: the same screen, and the process's standard error
// unless the host shows the screen.
void writeStderr(std::string_view text);

}  // namespace machine
