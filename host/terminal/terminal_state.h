// The terminal Lumora runs in, taken over and given back: raw mode (every
// key, Ctrl+C, Ctrl+Z and Ctrl+\ included, reaches the program), the
// alternate screen, mouse reporting, bracketed paste and the fuller
// keyboard protocol on start; all of it put back on every way out: the
// normal end, exit(), a crash (the report then lands on a usable
// terminal), the second quit signal.  SIGTSTP from outside suspends with
// the terminal given back; on SIGCONT it is taken again and the screen is
// to be drawn anew.
#pragma once
#include <string>

namespace host::terminal {

class TerminalState {
public:
    TerminalState() = default;
    TerminalState(const TerminalState&) = delete;
    TerminalState& operator=(const TerminalState&) = delete;
    ~TerminalState() { release(); }

    // Takes over the terminal on `inFd` (its modes) and `outFd` (what is
    // written).  False with `error` set when `inFd` is no terminal.
    bool take(int inFd, int outFd, std::string* error);
    // What is written on top of the basic take-over (the keyboard protocol
    // once the terminal is known to have it), undone on the way out by
    // `leave`.  Both are kept for the signal handlers, so they are fixed
    // strings.
    void setExtra(const std::string& enter, const std::string& leave);
    // Gives the terminal back (idempotent).
    void release();
    bool taken() const;
    // The give-back alone, safe in a signal handler.
    static void giveBackFromSignal();

    // Since the last call: the terminal's size changed / we were resumed
    // after a stop (the terminal is raw again, its contents unknown).
    static bool takeResized();
    static bool takeResumed();

    // Columns and rows now, and the text area's size in pixels when the
    // terminal reports it (else 0).
    bool size(int* columns, int* rows, int* pixelWidth, int* pixelHeight) const;

    // The bytes written on start and on leaving.
    static const char* enterSequence();
    static const char* leaveSequence();
};

}  // namespace host::terminal
