// A classic program's standard streams on the emulated console.
#pragma once

namespace classic {

// From here on the program's stdin, stdout and stderr, and C++'s cin,
// cout, cerr and clog, are the console: output at the BIOS cursor
// (machine::writeStdout, writeStderr), input from the keyboard as DOS's
// buffered line input.  A line of standard error that starts with
// "lumora: " (the host's own messages) goes to the process's standard
// error instead.  endConsole puts the streams back.
void beginConsole();
void endConsole();

// Flushes what the program wrote before it waits for a key.
void flushConsole();

}  // namespace classic
