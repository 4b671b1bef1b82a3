// One run of a program under a host, from the moment the program needs the
// machine to its end: the script, the machine's reset, the runner or the
// window (the page in the browser build), the quit signals.  host::run
// opens one around the program; a program with its own main gets one when
// it first needs the machine (own_main.cpp) and closes it at exit.
#pragma once
#include <memory>

#include "machine/machine.h"

namespace host {

class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Reads the script and the settings, resets the machine and installs
    // the host.  Returns 0 when the program may run, else the exit code
    // (1: no machine or window, 2: a bad script), the reason on stderr.
    int open();
    // Takes the host away again and says what the runner and the quit
    // signals have to say about the run.
    void close();
    bool isOpen() const { return open_; }

private:
    struct Hosts;
    std::unique_ptr<Hosts> hosts_;
    bool open_ = false;
};

// The session a program runs in, or null.
Session* currentSession();

}  // namespace host
